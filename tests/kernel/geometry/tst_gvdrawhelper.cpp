/*
 * Checks the non-geometric helpers: rounding, string lists, number parsing, page names, text
 * files, message boxes and the drawing context. The table-driven tests pair a _data slot with a
 * slot of the same name, which runs once per row. Two registrations are shared state: the page
 * folder provider and the message box hook. The tests that set them point them at locals and take
 * them back before those locals go out of scope.
 */
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/gvdrawhelper.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/geometry/gvpagefolder.h"
#include "kernel/geometry/gvprect.h"
#include "kernel/geometry/gvstringhelpers.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QTextCodec>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QMessageBox>

namespace {

// Lets allPages() choose the folder that GetAllPages reads. It is registered by pointer, so it has
// to stay alive until another provider or null is registered.
class TestPageFolder : public GVPageFolderProvider
{
public:
    QString m_aPath;
    QString GetPvgPath() const override { return m_aPath; }
};

// Holds a position and nothing else, so that is all compareStops has to order by.
struct TestStop
{
    double position;
};

} // namespace

class tst_GVDrawHelper : public QObject
{
    Q_OBJECT

private slots:
    void roundValue_data();
    void roundValue();
    void joinSplit_data();
    void joinSplit();
    void isStrEq_data();
    void isStrEq();
    void getCoord_data();
    void getCoord();
    void maxDrawPageNum_data();
    void maxDrawPageNum();
    void textFiles();
    void writeStringReportsFailure();
    void allPages();
    void messageBoxes();
    void drawContext();
    void stops();
};

// Halves go away from zero on both sides. Adding 0.5 and casting would turn -2.5 into -2, where
// the row expects -3.
void tst_GVDrawHelper::roundValue_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("half up") << 2.5 << 3;
    QTest::newRow("negative half away") << -2.5 << -3;
    QTest::newRow("just below half") << -0.49 << 0;
    QTest::newRow("positive half") << 0.5 << 1;
}

void tst_GVDrawHelper::roundValue()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    // The static member and the free function must give the same result for the same row.
    QCOMPARE(CGVDrawHelper::RoundValue(value), expected);
    QCOMPARE(RoundValue(value), expected);
}

// The rows are used in both directions. Empty parts count: "a;;b" has three parts, and an empty
// text has one part, not none.
void tst_GVDrawHelper::joinSplit_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("text");
    QTest::newRow("three items") << QStringList{"a", "b", "c"} << "a;b;c";
    QTest::newRow("single item") << QStringList{"a"} << "a";
    QTest::newRow("empty inner part") << QStringList{"a", "", "b"} << "a;;b";
    QTest::newRow("empty text is one empty part") << QStringList{""} << "";
}

void tst_GVDrawHelper::joinSplit()
{
    QFETCH(QStringList, list);
    QFETCH(QString, text);
    // The outputs start with old content to show that a call replaces it and does not append.
    QString aOut = "old";
    QCOMPARE(GVStringArrayToString(list, ";", aOut), text);
    QStringList aParts{"old"};
    QCOMPARE(GVStringToStringArray(text, ";", aParts), list.size());
    QCOMPARE(aParts, list);
    // An empty list joins to the same text as a list with one empty string, so this case cannot
    // survive a round trip and is checked in one direction.
    QStringList aNone;
    QCOMPARE(GVStringArrayToString(aNone, ";", aOut), QString());
}

void tst_GVDrawHelper::isStrEq_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("equal");
    QTest::newRow("blanks and case") << " Tag1 " << "tag1" << true;
    QTest::newRow("inner blank differs") << "tag 1" << "tag1" << false;
    QTest::newRow("tabs and newlines trimmed") << "\tPUMP_2\n" << "pump_2" << true;
    QTest::newRow("prefix is not equal") << "tank" << "tanks" << false;
    QTest::newRow("only blanks") << "   " << "" << true;
    // '[' (0x5B) and '{' (0x7B) differ by the same 0x20 as 'A' and 'a', so folding case by that
    // bit alone would make these two equal.
    QTest::newRow("punctuation is not case") << "a[" << "A{" << false;
    QTest::newRow("non-ASCII case") << QString::fromUtf8(" \xc3\x84rger") << QString::fromUtf8("\xc3\xa4RGER ") << true;
    QTest::newRow("non-ASCII differs") << QString::fromUtf8("\xc3\xa4") << "a" << false;
    QTest::newRow("Chinese names") << QString::fromUtf8("\xe6\xb0\xb4\xe4\xbd\x8d") << QString::fromUtf8(" \xe6\xb0\xb4\xe4\xbd\x8d") << true;
}

void tst_GVDrawHelper::isStrEq()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, equal);
    QCOMPARE(IsStrEq(a, b), equal);
}

// consumed is the offset of the returned pointer. One blank after the number is taken with it:
// "12.5e-1" is 7 characters and the blank makes 8. A comma is left in place, so "-.5,2" gives 3.
// In "7e," the e is taken although no digits follow, which gives 2. "NaN x" yields 0.0 and moves
// on by 4, while "nanx" moves by 0.
void tst_GVDrawHelper::getCoord_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("consumed");
    QTest::newRow("exponent and blank") << QByteArray("12.5e-1 3") << 1.25 << 8;
    QTest::newRow("sign and bare fraction") << QByteArray("-.5,2") << -0.5 << 3;
    QTest::newRow("nan then blank") << QByteArray("NaN x") << 0.0 << 4;
    QTest::newRow("nan glued is no number") << QByteArray("nanx") << 0.0 << 0;
    QTest::newRow("e without digits") << QByteArray("7e,") << 7.0 << 2;
    QTest::newRow("plus sign") << QByteArray("+42") << 42.0 << 3;
}

void tst_GVDrawHelper::getCoord()
{
    QFETCH(QByteArray, text);
    QFETCH(double, value);
    QFETCH(int, consumed);
    double v = -1;
    // The leading :: is required, because the plain name would find this test slot instead of the
    // global function. v starts at -1, so an expected 0.0 proves that the call wrote it.
    const char* pEnd = ::getCoord(text.constData(), v);
    QCOMPARE(v, value);
    QCOMPARE(int(pEnd - text.constData()), consumed);
}

// The result is the highest number after the prefix plus one: 1 and 12 give 13, and Other7 does
// not count. The prefix has to start the name. Names with no number or a negative one are passed
// over, so a list holding nothing else gives 1, as an empty list does.
void tst_GVDrawHelper::maxDrawPageNum_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("expected");
    QTest::newRow("largest plus one") << QStringList{"Page1", "Page12", "Other7"} << 13;
    QTest::newRow("empty list") << QStringList{} << 1;
    QTest::newRow("bare prefix") << QStringList{"Page"} << 1;
    QTest::newRow("prefix anywhere") << QStringList{"MyPage3"} << 1;
    QTest::newRow("negative tail ignored") << QStringList{"Page", "Page-1"} << 1;
    QTest::newRow("zero and negative beside a number") << QStringList{"Page0", "Page-4", "Page2"} << 3;
}

void tst_GVDrawHelper::maxDrawPageNum()
{
    QFETCH(QStringList, names);
    QFETCH(int, expected);
    QCOMPARE(CGVDrawHelper::getMaxDrawPageNum(names, "Page"), expected);
}

void tst_GVDrawHelper::textFiles()
{
    QTemporaryDir aDir;
    const QString aFile = aDir.filePath("t.txt");
    // A missing file reads as an empty string, and a null codec is accepted.
    QCOMPARE(CGVDrawHelper::readString(aDir.filePath("missing.txt"), nullptr), QString());
    // The literals are split because a hex escape takes every hex digit that follows: "\xbcbe"
    // would swallow the letters b and e. The text must use characters that all three codecs can
    // encode, or the round trip would lose them.
    const QString aText = QString::fromUtf8("Kessel \xc3\xbc" "ber 80\xc2\xb0" "C\nline 2");
    for (const char* pCodec : {"UTF-8", "GBK", "ISO-8859-1"}) {
        QTextCodec* pC = QTextCodec::codecForName(pCodec);
        QVERIFY(pC);
        QVERIFY(CGVDrawHelper::writeString(aFile, aText, pC));
        QCOMPARE(CGVDrawHelper::readString(aFile, pC), aText);
    }
    // This text is shorter than the one already in the file, so the old tail must be gone for the
    // read to match.
    QVERIFY(CGVDrawHelper::writeString(aFile, "short", nullptr));
    QCOMPARE(CGVDrawHelper::readString(aFile, nullptr), QString("short"));
}

void tst_GVDrawHelper::writeStringReportsFailure()
{
    QTemporaryDir aDir;
    QVERIFY(!CGVDrawHelper::writeString(aDir.filePath("no/such/dir/t.txt"), "x", nullptr));
    QVERIFY(!CGVDrawHelper::writeString(aDir.path(), "x", nullptr)); // a folder
    // On Linux this device opens normally and then refuses the data for lack of space, so the
    // failure shows up while writing and not on opening. Systems without it skip the check.
    if (QFile::exists("/dev/full"))
        QVERIFY(!CGVDrawHelper::writeString("/dev/full", QString(100000, 'x'), nullptr));
}

void tst_GVDrawHelper::allPages()
{
    // The entry already in the list must survive the calls below: with no provider, with a folder
    // that does not exist yet, and with real pages.
    QStringList aNames{"Kept"};
    GVPageFolderProvider::Register(nullptr);
    CGVDrawHelper::GetAllPages(aNames);
    QCOMPARE(aNames, QStringList{"Kept"});

    QTemporaryDir aDir;
    TestPageFolder aFolder;
    // The trailing slash matters, since the file names are appended to this path directly.
    aFolder.m_aPath = aDir.filePath("pagefiles/");
    GVPageFolderProvider::Register(&aFolder);
    CGVDrawHelper::GetAllPages(aNames);
    QCOMPARE(aNames, QStringList{"Kept"});

    QDir().mkpath(aFolder.m_aPath);
    for (const char* pName : {"main.pvg", "Alarm.pvg", "b.PVG", "notes.txt", "Zeta.pvg"}) {
        QFile f(aFolder.m_aPath + pName);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    CGVDrawHelper::GetAllPages(aNames);
    // New names are appended behind Kept, without their extension and sorted regardless of case; a
    // case-sensitive sort would put Zeta before b. The extension test ignores case too, so b.PVG
    // is listed and notes.txt is not.
    QCOMPARE(aNames, (QStringList{"Kept", "Alarm", "b", "main", "Zeta"}));
    GVPageFolderProvider::Register(nullptr);
}

void tst_GVDrawHelper::messageBoxes()
{
    QStringList aSeen;
    QList<int> aButtons;
    int nAnswer = QMessageBox::No;
    // nAnswer is captured by reference, so changing it later changes the next answer without a new
    // hook.
    GVSetMessageBoxHook([&](const QString& rText, int nButtons) {
        aSeen << rText;
        aButtons << nButtons;
        return nAnswer;
    });
    QCOMPARE(AfxMessageBox("Delete?"), int(QMessageBox::No));
    nAnswer = QMessageBox::Yes;
    // 16384 is the value of QMessageBox::Yes, written out to pin the number that callers receive.
    QCOMPARE(AfxMessageBox("Really?"), 16384);
    AfxMessageBox1("Loaded");
    // An empty hook replaces the lambda before the locals it refers to go away.
    GVSetMessageBoxHook(GVMessageBoxHook());
    QCOMPARE(aSeen, (QStringList{"Delete?", "Really?", "Loaded"}));
    QCOMPARE(aButtons, (QList<int>{QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes | QMessageBox::No,
                                   QMessageBox::Yes}));
    QCOMPARE(gvDefaultComboItem, QString("List item0\r\nList item1\r\nList item2\r\nList item3"));
}

void tst_GVDrawHelper::drawContext()
{
    QImage aImage(4, 4, QImage::Format_RGB32);
    aImage.fill(Qt::white);
    {
        CDC aDC(&aImage);
        QVERIFY(aDC.isActive());
        aDC.fillRect(0, 0, 2, 2, Qt::black);
    }
    // A 2 by 2 fill from the origin covers pixels 0 and 1 in both directions, so (1, 1) is black
    // and (2, 2) keeps the white background.
    QCOMPARE(aImage.pixel(1, 1), qRgb(0, 0, 0));
    QCOMPARE(aImage.pixel(2, 2), qRgb(255, 255, 255));
    CDC aIdle;
    QVERIFY(!aIdle.isActive());
    // The block comes from the global operator new, so GVMemFree has to accept memory allocated
    // that way.
    GVMemFree(::operator new(64));
    CFile aFile;
    QVERIFY(aFile.fileName().isEmpty());
}

void tst_GVDrawHelper::stops()
{
    // The order is strict: a stop is not before itself. A NaN position makes the comparison false,
    // as comparisons with NaN are.
    const TestStop a{0.2}, b{0.7}, n{qQNaN()};
    QVERIFY(compareStops(&a, &b));
    QVERIFY(!compareStops(&b, &a));
    QVERIFY(!compareStops(&a, &a));
    QVERIFY(!compareStops(&a, &n));
}

QTEST_MAIN(tst_GVDrawHelper)
#include "tst_gvdrawhelper.moc"
