#include "Vantor/core/messagequeue.h"

#include <QtTest/QtTest>

#include <atomic>
#include <thread>
#include <vector>

namespace {

tagMsgData message(qint32 code, const QByteArray &data)
{
    tagMsgData m;
    m.code = code;
    m.data = data;
    return m;
}

} // namespace

class tst_MessageQueue : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { MessageQueue::deleteInstance(); }
    void oneInstanceUntilDeleted();
    void queueLifecycle_data();
    void queueLifecycle();
    void messagesComeOutInOrder();
    void readLeavesOutputWhenNothingTaken_data();
    void readLeavesOutputWhenNothingTaken();
    void queuesAreSeparate();
    void threadsSendAndReadWithoutLoss();
};

void tst_MessageQueue::oneInstanceUntilDeleted()
{
    MessageQueue *first = MessageQueue::getInstance();
    QCOMPARE(MessageQueue::getInstance(), first);
    qint32 id = 1;
    QVERIFY(first->registMsgQueue(id));
    MessageQueue::deleteInstance();
    // A new instance starts empty.
    QVERIFY(!MessageQueue::getInstance()->sendMsg(id, message(1, "x")));
}

void tst_MessageQueue::queueLifecycle_data()
{
    // Steps: r register, s send, d remove; expected results in order.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("results");
    QTest::newRow("send to unregistered") << "s" << "0";
    QTest::newRow("register then send") << "rs" << "11";
    QTest::newRow("register twice keeps messages") << "rsrs" << "1101";
    QTest::newRow("send after removal") << "rsds" << "1110";
    QTest::newRow("remove unregistered") << "d" << "0";
    QTest::newRow("remove twice") << "rdd" << "110";
    QTest::newRow("register again after removal") << "rdrs" << "1111";
}

void tst_MessageQueue::queueLifecycle()
{
    QFETCH(QString, steps);
    QFETCH(QString, results);
    MessageQueue *queues = MessageQueue::getInstance();
    const qint32 id = 42;
    QString got;
    for (QChar step : steps) {
        bool ok = false;
        if (step == QLatin1Char('r'))
            ok = queues->registMsgQueue(id);
        else if (step == QLatin1Char('s'))
            ok = queues->sendMsg(id, message(7, "m"));
        else
            ok = queues->removeMsgQueue(id);
        got += ok ? QLatin1Char('1') : QLatin1Char('0');
    }
    QCOMPARE(got, results);
    if (steps == QLatin1String("rsrs")) {
        // Both messages survived the second registration.
        tagMsgData out;
        QVERIFY(queues->readMsg(id, out));
        QVERIFY(queues->readMsg(id, out));
        QVERIFY(!queues->readMsg(id, out));
    }
}

void tst_MessageQueue::messagesComeOutInOrder()
{
    MessageQueue *queues = MessageQueue::getInstance();
    const qint32 id = 3;
    QVERIFY(queues->registMsgQueue(id));
    for (int i = 0; i < 5; ++i)
        QVERIFY(queues->sendMsg(id, message(i, QByteArray::number(i * 11))));
    for (int i = 0; i < 5; ++i) {
        tagMsgData out;
        QVERIFY(queues->readMsg(id, out));
        QCOMPARE(out.code, i);
        QCOMPARE(out.data, QByteArray::number(i * 11));
    }
}

void tst_MessageQueue::readLeavesOutputWhenNothingTaken_data()
{
    QTest::addColumn<bool>("registered");
    QTest::newRow("empty queue") << true;
    QTest::newRow("no queue") << false;
}

void tst_MessageQueue::readLeavesOutputWhenNothingTaken()
{
    QFETCH(bool, registered);
    MessageQueue *queues = MessageQueue::getInstance();
    const qint32 id = 9;
    if (registered)
        QVERIFY(queues->registMsgQueue(id));
    tagMsgData out = message(-5, "preset");
    QVERIFY(!queues->readMsg(id, out));
    QCOMPARE(out.code, -5);
    QCOMPARE(out.data, QByteArray("preset"));
}

void tst_MessageQueue::queuesAreSeparate()
{
    MessageQueue *queues = MessageQueue::getInstance();
    const qint32 a = 1, b = 2;
    QVERIFY(queues->registMsgQueue(a));
    QVERIFY(queues->registMsgQueue(b));
    QVERIFY(queues->sendMsg(a, message(10, "to a")));
    tagMsgData out;
    QVERIFY(!queues->readMsg(b, out));
    QVERIFY(queues->removeMsgQueue(b));
    QVERIFY(queues->readMsg(a, out));
    QCOMPARE(out.data, QByteArray("to a"));
}

void tst_MessageQueue::threadsSendAndReadWithoutLoss()
{
    MessageQueue *queues = MessageQueue::getInstance();
    const qint32 id = 5;
    QVERIFY(queues->registMsgQueue(id));
    const int senders = 4, perSender = 500;
    std::vector<std::thread> threads;
    for (int s = 0; s < senders; ++s) {
        threads.emplace_back([=] {
            for (int i = 0; i < perSender; ++i)
                MessageQueue::getInstance()->sendMsg(id, message(s, QByteArray::number(i)));
        });
    }
    // Each sender's messages arrive in its own order.
    QVector<int> next(senders, 0);
    int taken = 0;
    bool inOrder = true;
    QElapsedTimer clock;
    clock.start();
    while (taken < senders * perSender && clock.elapsed() < 10000) {
        tagMsgData out;
        if (!queues->readMsg(id, out))
            continue;
        inOrder = inOrder && out.data.toInt() == next[out.code];
        ++next[out.code];
        ++taken;
    }
    for (std::thread &t : threads)
        t.join();
    QCOMPARE(taken, senders * perSender);
    QVERIFY(inOrder);
}

QTEST_GUILESS_MAIN(tst_MessageQueue)
#include "tst_messagequeue.moc"
