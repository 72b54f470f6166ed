#pragma once

// Serial slaves that answer late, or send a stray reply just before the
// right one, over a socat pseudo-terminal pair. Two tags on neighbouring
// addresses are read in turn, so that a reply taken for the wrong request
// would show as the other tag's value.

#include "modbuspeers.h"
#include "modbustesttag.h"

#include "Vantor/drivers/comport.h"

#include <QtTest/QtTest>

namespace latereplies {

inline quint16 word(TestTag &tag)
{
    const QByteArray b = tag.readBytes(2);
    return quint16(uchar(b[0]) | uchar(b[1]) << 8);
}

inline void addRows(bool everyDelay)
{
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<int>("late");  // requests answered late
    QTest::addColumn<int>("stale"); // answers with a stray reply in front
    QTest::addColumn<int>("replyTimeoutMs");
    QTest::addColumn<bool>("everyReadGood");
    const QList<int> below = everyDelay ? QList<int>{120, 210, 320, 600} : QList<int>{320};
    for (int delay : below)
        QTest::addRow("%d ms late, time-out 100 ms", delay) << delay << 1 << 0 << 100 << false;
    const QList<int> above = everyDelay ? QList<int>{120, 600} : QList<int>{600};
    for (int delay : above)
        QTest::addRow("%d ms late, time-out %d ms", delay, delay + 200) << delay << 1 << 0 << delay + 200 << true;
    QTest::newRow("stray reply in front") << 0 << 0 << 1 << 0 << false;
}

// Runs one row against a slave on the far end of the pair.
template <class Protocol>
void readInTurn(const peers::SerialPair &pair, const QString &framer, const QString &area, int first, int second,
                quint16 firstValue, quint16 secondValue)
{
    QFETCH(int, delayMs);
    QFETCH(int, late);
    QFETCH(int, stale);
    QFETCH(int, replyTimeoutMs);
    QFETCH(bool, everyReadGood);

    peers::Process slave;
    QVERIFY(slave.start(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral(GV_TEST_DATA_DIR "/late_slave.py"), pair.far(), QStringLiteral("--framer"),
                         framer, QStringLiteral("--delay"), QString::number(delayMs), QStringLiteral("--late"),
                         QString::number(late), QStringLiteral("--stale"), QString::number(stale)},
                        "ready"));
    SerialPortReMappingTestAccess::map(QStringLiteral("COM45"), pair.near());
    ComPort port;
    QVERIFY(port.open(QStringLiteral("COM45"), {"19200", "8", "N", "1"}));
    Protocol protocol;
    protocol.setPort(&port);
    protocol.setReplyTimeoutMs(replyTimeoutMs);

    TestTag tags[2] = {TestTag(area, TAG_DT_WORD16, first), TestTag(area, TAG_DT_WORD16, second)};
    const quint16 values[2] = {firstValue, secondValue};
    QList<bool> good;
    QStringList wrong;
    for (int i = 0; i < 8; ++i) {
        TestTag &tag = tags[i % 2];
        const bool ok = protocol.readData(&tag.tag) == 1;
        good.append(ok);
        if (ok && word(tag) != values[i % 2])
            wrong.append(QStringLiteral("read %1: %2").arg(i).arg(word(tag), 4, 16, QLatin1Char('0')));
    }
    QCOMPARE(wrong, QStringList());
    if (everyReadGood) {
        QVERIFY(!good.contains(false));
    } else {
        QVERIFY(!good.first());             // the late or doubled answer is refused
        QVERIFY(good.at(6) && good.at(7)); // and the line recovers
    }
}

} // namespace latereplies
