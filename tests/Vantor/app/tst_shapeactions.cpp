/*
 * Checks how the action text of a shape is run. RunShapeActions takes entries separated by '#',
 * each a code and an argument separated by a comma, and calls the matching method of a
 * ShapeActionHost. The table test passes a RecordingHost, which performs nothing and writes each
 * call down, then compares the whole list. The last two tests leave the host out and call
 * OpenShapeLink and StartShapeProgram directly, with a URL handler and a small script to catch the
 * effect.
 */
#include "Vantor/app/shapeactions.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtTest/QtTest>

// The action list of a released shape: which entries run, in which order,
// with which arguments.
class tst_ShapeActions : public QObject
{
    Q_OBJECT

public slots:
    // Has to be a slot because QDesktopServices calls it by name. It is kept out of the private
    // slots, which Qt Test would run as test cases.
    void handleUrl(const QUrl &url) { m_urls << url; }

private slots:
    void actionList_data();
    void actionList();
    void linkGoesToTheDesktopHandler();
    void programGetsAnArgumentListNotAShell();

private:
    QList<QUrl> m_urls;
};

namespace {

// Notes each action as a word and its argument. MayQuit is a question and not an action, so it
// leaves no entry in calls.
class RecordingHost : public ShapeActionHost
{
public:
    void OpenLink(const QString &l) override { calls << "link " + l; }
    void OpenPages(const QString &p) override { calls << "open " + p; }
    void StartProgram(const QString &p) override { calls << "run " + p; }
    void ShowDialogPage(const QString &p) override { calls << "dialog " + p; }
    bool MayQuit() const override { return mayQuit; }
    void Quit() override { calls << QStringLiteral("quit"); }
    void ClosePages(const QString &p) override { calls << "close " + p; }
    void EnterNumber(const QString &t) override { calls << "number " + t; }
    void EnterText(const QString &t) override { calls << "text " + t; }
    void WriteTag(const QString &t, double v) override { calls << QStringLiteral("write %1=%2").arg(t).arg(v); }
    void AcceptDialog() override { calls << QStringLiteral("accept"); }
    bool mayQuit = true;
    QStringList calls;
};

} // namespace

void tst_ShapeActions::actionList_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("mayQuit");
    QTest::addColumn<QStringList>("calls");

    QTest::newRow("open a page") << "12,Page2.pvg" << true << QStringList{"open Page2.pvg"};
    // An empty argument still reaches OpenPages, unlike the codes in the row "empty arguments do
    // nothing".
    QTest::newRow("open with empty argument still asks") << "12," << true << QStringList{"open "};
    QTest::newRow("number entry before the page") << "17,Level#12,Page2.pvg" << true
                                                   << QStringList{"number Level", "open Page2.pvg"};
    // Nothing after a permitted quit runs. In the next row MayQuit says no, so the 15 is passed
    // over and the 12 behind it still opens its page.
    QTest::newRow("quit ends the list") << "15,0#12,Main.pvg" << true << QStringList{"quit"};
    QTest::newRow("quit without exit right does nothing") << "15,0#12,Main.pvg" << false
                                                          << QStringList{"open Main.pvg"};
    QTest::newRow("write 42") << "19,Pump@42" << true << QStringList{"write Pump=42"};
    QTest::newRow("write a fraction") << "19,Pump@-2.5" << true << QStringList{"write Pump=-2.5"};
    // Text that is not a number is written as 0, while an empty value, as in the next row, writes
    // nothing at all.
    QTest::newRow("write non-number writes 0") << "19,Pump@abc" << true << QStringList{"write Pump=0"};
    QTest::newRow("write without value") << "19,Pump@" << true << QStringList{};
    QTest::newRow("write without tag") << "19,@42" << true << QStringList{};
    QTest::newRow("write without separator") << "19,Pump" << true << QStringList{};
    // The argument must split at '@' into exactly two parts, neither of them empty; 1@2 makes
    // three.
    QTest::newRow("write with three parts") << "19,Pump@1@2" << true << QStringList{};
    QTest::newRow("code 1 is a tag assignment, not an action") << "1,5#12,P" << true << QStringList{"open P"};
    // The entries 9, 21 and 99 are passed over without ending the list, so the 20 at the end still
    // accepts.
    QTest::newRow("codes outside 10-20 skipped") << "9,a#21,b#99,c#20,x" << true << QStringList{"accept"};
    QTest::newRow("first part not a number") << "ab,x#Tag1,3" << true << QStringList{};
    // An entry needs exactly two parts. "12" has one and is skipped, and so is "12,a,b" in the
    // next row; the entry after each still runs.
    QTest::newRow("one part skipped, rest runs") << "12#16,Alarm.pvg" << true << QStringList{"close Alarm.pvg"};
    QTest::newRow("three parts skipped") << "12,a,b#14,Dlg.pvg" << true << QStringList{"dialog Dlg.pvg"};
    QTest::newRow("empty entries skipped") << "##10,example.org##" << true << QStringList{"link example.org"};
    QTest::newRow("empty arguments do nothing")
        << "10,#11,#13,#14,#17,#18,#19," << true << QStringList{};
    // Code 11 ends in OpenLink just as 10 does, and "A|B" is handed over whole, not split into
    // pages here.
    QTest::newRow("all the rest in order")
        << "11,http://a#13,/bin/true#14,D.pvg#16,A|B#17,T1#18,T2#20,0" << true
        << QStringList{"link http://a", "run /bin/true", "dialog D.pvg", "close A|B", "number T1", "text T2", "accept"};
    QTest::newRow("mixed with a tag assignment") << "Level,Level+1#12,P" << true << QStringList{"open P"};
    // Only the first two characters count as the code, so "123" runs as 12.
    QTest::newRow("code read from two digits") << "123,P" << true << QStringList{"open P"};
    QTest::newRow("empty text") << "" << true << QStringList{};
}

void tst_ShapeActions::actionList()
{
    QFETCH(QString, text);
    QFETCH(bool, mayQuit);
    QFETCH(QStringList, calls);
    RecordingHost host;
    host.mayQuit = mayQuit;
    RunShapeActions(text, host);
    // Comparing the whole list checks the order and also that no other call was made.
    QCOMPARE(host.calls, calls);
}

void tst_ShapeActions::linkGoesToTheDesktopHandler()
{
    // Takes the place of the desktop's browser for http links, so the URL arrives in m_urls and
    // nothing is opened.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "handleUrl");
    OpenShapeLink(QStringLiteral("example.org/help"));
    // Removed before the comparisons, because a failing one returns at once and would leave the
    // handler set.
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QCOMPARE(m_urls.size(), 1);
    QCOMPARE(m_urls.first(), QUrl(QStringLiteral("http://example.org/help")));
}

void tst_ShapeActions::programGetsAnArgumentListNotAShell()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A path that a shell would split and substitute.
    const QString folder = dir.path() + QStringLiteral("/a b;touch pwned $(id)");
    QVERIFY(QDir().mkpath(folder));
    const QString program = folder + QStringLiteral("/prog.sh");
    const QString out = dir.path() + QStringLiteral("/out.txt");
    {
        // The block closes the script before it is started; Linux does not execute a file that is
        // still open for writing.
        QFile f(program);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The script writes the number of its arguments and the first one. Only %1 is filled in by
        // arg(); the two %s are left for printf.
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s:[%s]' \"$#\" \"$1\" > '%1'\n").arg(out).toUtf8());
    }
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(StartShapeProgram(program));
    // The program runs on its own after the call returns, so its output is waited for. The size is
    // checked too, as the shell creates the file before printf fills it.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out) && QFileInfo(out).size() > 0, 5000);
    QFile f(out);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The program gets exactly one argument, and it is empty.
    QCOMPARE(f.readAll(), QByteArray("1:[]"));
    // Had a shell read the path, touch would have made pwned in its working folder; both likely
    // places are checked.
    QVERIFY(!QFile::exists(dir.path() + QStringLiteral("/pwned")));
    QVERIFY(!QFile::exists(QStringLiteral("pwned")));

    // A program that does not exist is reported by the return value.
    QVERIFY(!StartShapeProgram(dir.path() + QStringLiteral("/missing")));
}

QTEST_MAIN(tst_ShapeActions)
#include "tst_shapeactions.moc"
