#include "toolboxfilekit.h"

#include "kernel/geometry/gvmessagebox.h"
#include "kernel/items/gvglobal.h"

#include <QtCore/QRandomGenerator>
#include <QtTest/QtTest>

// ReadData over every truncation of a toolbox file and over files with a
// few bytes changed: it never reads past the data, and a file it refuses
// leaves the page exactly as it was. GV_FUZZ_ROUNDS sets the number of
// mutated files (default 1500).
class tst_ToolBoxFileFuzz : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void truncated();
    void mutated();

private:
    // Reads the bytes into a page holding one symbol; false on a fault.
    bool readInto(const QByteArray &bytes, QString &why);
    QByteArray m_file;
};

void tst_ToolBoxFileFuzz::initTestCase()
{
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    GVInit();
    GVSetMessageBoxHook([](const QString &, int) { return 0x00000400; });
    CGVToolBoxWnd page;
    FillPage(page);
    m_file = PageBytes(page);
    QVERIFY(m_file.size() > 500);
}

bool tst_ToolBoxFileFuzz::readInto(const QByteArray &bytes, QString &why)
{
    CGVToolBoxWnd page;
    page.addItem(MakeSymbol(QStringLiteral("Kept"), 1));
    const QByteArray was = PageBytes(page);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream in(&buffer);
    page.ReadData(in);
    const bool refused = in.status() != QDataStream::Ok;
    gfxCache.ClearAndClean();
    if (refused != !page.LoadError().isEmpty()) {
        why = QStringLiteral("the stream's status and the load error disagree");
        return false;
    }
    if (refused && PageBytes(page) != was) {
        why = QStringLiteral("a refused file changed the page: ") + page.LoadError();
        return false;
    }
    if (!refused) {
        // What was read writes again without fault.
        if (PageBytes(page).isEmpty()) {
            why = QStringLiteral("a page read cleanly does not write");
            return false;
        }
    }
    return true;
}

void tst_ToolBoxFileFuzz::truncated()
{
    int accepted = 0;
    for (int n = 0; n < m_file.size(); ++n) {
        QString why;
        CGVToolBoxWnd page;
        QVERIFY2(readInto(m_file.left(n), why), qPrintable(QStringLiteral("%1 bytes: %2").arg(n).arg(why)));
        QBuffer buffer;
        buffer.setData(m_file.left(n));
        buffer.open(QIODevice::ReadOnly);
        QDataStream in(&buffer);
        page.ReadData(in);
        if (in.status() == QDataStream::Ok)
            ++accepted;
    }
    // No shorter file is a whole one.
    QCOMPARE(accepted, 0);
    QString why;
    QVERIFY2(readInto(m_file, why), qPrintable(why));
}

void tst_ToolBoxFileFuzz::mutated()
{
    QRandomGenerator random(81);
    const int rounds = qEnvironmentVariableIsSet("GV_FUZZ_ROUNDS") ? qEnvironmentVariableIntValue("GV_FUZZ_ROUNDS") : 1500;
    for (int round = 0; round < rounds; ++round) {
        QByteArray bytes = m_file;
        const int changes = 1 + int(random.bounded(4));
        for (int c = 0; c < changes; ++c) {
            const int at = int(random.bounded(bytes.size()));
            switch (random.bounded(3)) {
            case 0:
                bytes[at] = char(random.bounded(256));
                break;
            case 1:
                bytes[at] = char(0xFF);
                break;
            default:
                bytes[at] = char(bytes.at(at) ^ (1 << random.bounded(8)));
                break;
            }
        }
        QString why;
        QVERIFY2(readInto(bytes, why), qPrintable(QStringLiteral("round %1: %2").arg(round).arg(why)));
    }
}

QTEST_MAIN(tst_ToolBoxFileFuzz)
#include "tst_toolboxfilefuzz.moc"
