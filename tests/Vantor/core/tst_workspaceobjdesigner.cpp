// The designer's forms of the project object and the project tag, against the
// runtime's, and the project file they write read by the runtime.
#include "kernel/items/conditionobj.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/userobj.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/model/gvtextsearch.h"

#include "projectjson.h"

#include <QtTest>

#include <memory>

namespace
{
// Runs the independent encoder/decoder of the project file.
QByteArray tool(const QStringList &args)
{
    // An empty result stands for failure: the script did not start, ran over 30 seconds or
    // returned a non-zero exit code. Its error text goes to the test log, and callers check for
    // the empty array.
    QProcess p;
    p.start("/usr/bin/python3", QStringList{GV_TEST_DATA_DIR "/dcp_tool.py"} + args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        qWarning() << p.readAllStandardError();
        return QByteArray();
    }
    return p.readAllStandardOutput();
}

QJsonObject decode(const QString &path)
{
    // A failed run gives empty bytes, which parse to a null document and so to an empty object.
    // Callers check isEmpty() first, or two failed decodes would compare as equal.
    return QJsonDocument::fromJson(tool({"read", path})).object();
}

QByteArray fileBytes(const QString &path)
{
    // A file that can't be opened reads as empty, the same as a file of no bytes.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Both names get the same text, so a test that needs them to differ sets them itself. The caller
// receives a bare pointer, which the tests here pass on to AddParam and do not delete.
CGVParamObj *namedTag(const QString &name, int kind = CGVParamObj::KindRealTime, int math = 1)
{
    auto *t = new CGVParamObj;
    t->m_strName = t->m_strTagName = name;
    t->m_nKind = kind;
    t->m_nNumber58 = math;
    return t;
}

// The designer forms for the life of one test function.
struct DesignerForms
{
    // The switch is static, so it affects every project and tag in the process. Declare the guard
    // before the objects it is meant for: they are then built and destroyed while it is still on.
    // The destructor sets false and not the earlier value, so guards can't be nested.
    explicit DesignerForms(bool on) { CWorkSpaceObj::SetDesignerForms(on); }
    ~DesignerForms() { CWorkSpaceObj::SetDesignerForms(false); }
};

// Records the lines of the project-wide search as "source|text|kind".
struct RecordingHost : GVTextSearchHost
{
    // The search finds its host through this static pointer, so the host must exist before a
    // search starts. Clearing it in the destructor keeps a later search from reaching a dead stack
    // object.
    RecordingHost() { GVTextSearchHost::SetCurrent(this); }
    ~RecordingHost() override { GVTextSearchHost::SetCurrent(nullptr); }
    void AddIssue(const QString &source, const QString &text, int type, int kind, const QString &detail) override
    {
        // Source and text are filled in together, then the kind takes the place that is left: "Tag
        // Name", "PumpA" and 2 give "Tag Name|PumpA|2". The line is stored before the checks,
        // since a failed QCOMPARE leaves only this method and the test goes on.
        lines << QStringLiteral("%1|%2|%3").arg(source, text).arg(kind);
        QCOMPARE(type, 0);
        QVERIFY(detail.isEmpty());
    }
    QStringList lines;
};

// Scripts, tags "Level", "PumpA", " pumpB " and conditions on them.
void fillSearchProject(CWorkSpaceObj &project)
{
    project.m_strStartScript = QStringLiteral("Pump = 1");
    project.m_strTimerScript = QStringLiteral("Level = Level + 1");
    project.m_strExitScript = QStringLiteral("");
    // The blanks around "pumpB" are there to show trimming: the tests expect the name to be
    // reported without them.
    for (const char *n : {"Level", "PumpA", " pumpB "})
        project.AddParam(namedTag(QLatin1String(n)));
    auto *one = new CConditionObj;
    one->m_strExpression = QStringLiteral("Level > 50");
    one->m_strResult = QStringLiteral(" PumpA,1 ");
    project.AddCondition(one);
    auto *two = new CConditionObj;
    // This expression contains the word the tests look for, yet no expected line mentions it. It
    // shows that of these conditions' texts the result is searched and the expression is not.
    two->m_strExpression = QStringLiteral("Pump");
    project.AddCondition(two);
    // Filling the project may mark it as changed. Clearing the flag here lets the tests tell what
    // the search or the replacement alone did to it.
    project.m_bModified = false;
}

QByteArray tagBytes(const CGVParamObj &tag)
{
    // The fixed stream format keeps the bytes independent of the Qt the test is built with.
    // Whoever reads them back must set the same one, as tagReader does.
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setVersion(QDataStream::Qt_5_12);
    s << tag;
    return out;
}
}

// One object serves the whole run, so the temporary directory is shared by all test functions.
// File names such as "ref.dcp" are used by more than one of them, and each test writes its own
// copy before reading it.
class TestWorkSpaceObjDesigner : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_dir.isValid()); }
    // Runs after every data row, even when a failed check has left the test early. findParamByName
    // depends on this, as it sets the switch without a guard.
    void cleanup() { CWorkSpaceObj::SetDesignerForms(false); }

    void isVarHostTag_data();
    void isVarHostTag();
    void findParamByName_data();
    void findParamByName();
    void findInScripts_data();
    void findInScripts();
    void replaceInScripts();
    void addParam_data();
    void addParam();
    void tagConstructor();
    void tagReader_data();
    void tagReader();
    void resetDefaults();
    void failedReadLeavesDesignerDefaults();
    void designerFileThroughTheRuntime();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

// The expected answer is 1 only when three things hold together: the word equals the name exactly,
// the kind is 1 and the math option is not zero. Each row with 0 breaks just one of them.
void TestWorkSpaceObjDesigner::isVarHostTag_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("math");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("expected");

    QTest::newRow("global with math tables") << 1 << 1 << "Level" << 1;
    QTest::newRow("math option any non-zero") << 1 << 7 << "Level" << 1;
    QTest::newRow("global without math tables") << 1 << 0 << "Level" << 0;
    QTest::newRow("real-time tag") << 0 << 1 << "Level" << 0;
    QTest::newRow("system tag") << 2 << 1 << "Level" << 0;
    QTest::newRow("other letter case") << 1 << 1 << "level" << 0;
    QTest::newRow("leading blank") << 1 << 1 << " Level" << 0;
    QTest::newRow("trailing blank") << 1 << 1 << "Level " << 0;
    QTest::newRow("part of the name") << 1 << 1 << "Lev" << 0;
    QTest::newRow("empty word") << 1 << 1 << "" << 0;
}

void TestWorkSpaceObjDesigner::isVarHostTag()
{
    QFETCH(int, kind);
    QFETCH(int, math);
    QFETCH(QString, word);
    QFETCH(int, expected);

    // One expected value serves both settings of the switch, so this lookup must not differ
    // between designer and runtime, unlike FindParamByName.
    for (bool designer : {true, false}) {
        DesignerForms forms(designer);
        CWorkSpaceObj project;
        // A second global tag stands first in the list, so the lookup has to go past a tag that
        // qualifies in everything but its name.
        project.AddParam(namedTag("Pump", CGVParamObj::KindGlobal));
        project.AddParam(namedTag("Level", kind, math));
        QCOMPARE(project.IsVarHostTag(word), expected);
    }
}

void TestWorkSpaceObjDesigner::findParamByName_data()
{
    QTest::addColumn<QString>("name");
    // The two columns show the two rules. The designer wants the stored name letter for letter;
    // the runtime ignores case and outer blanks on both sides and takes the first tag that fits.
    QTest::addColumn<int>("designer");   // index in the tag list, -1 none
    QTest::addColumn<int>("runtime");

    // Tags: "Level", " Pump", "flow", "Flow".
    QTest::newRow("exact") << "Level" << 0 << 0;
    QTest::newRow("other letter case") << "LEVEL" << -1 << 0;
    QTest::newRow("leading blank") << " Level" << -1 << 0;
    QTest::newRow("trailing blank") << "Level " << -1 << 0;
    QTest::newRow("stored blank, given too") << " Pump" << 1 << 1;
    QTest::newRow("stored blank, not given") << "Pump" << -1 << 1;
    // "Flow" equals only the tag at index 3, which the designer finds. Without regard to case the
    // runtime already stops at "flow", index 2.
    QTest::newRow("case decides between two") << "Flow" << 3 << 2;
    QTest::newRow("the first of two") << "flow" << 2 << 2;
    QTest::newRow("none") << "Speed" << -1 << -1;
    QTest::newRow("empty") << "" << -1 << -1;
}

void TestWorkSpaceObjDesigner::findParamByName()
{
    QFETCH(QString, name);
    QFETCH(int, designer);
    QFETCH(int, runtime);

    CWorkSpaceObj project;
    for (const char *n : {"Level", " Pump", "flow", "Flow"})
        project.AddParam(namedTag(n));
    // Turns an expected index into the project's own pointer, with null for -1, so the comparison
    // proves which tag was found and not just that the names agree.
    auto at = [&](int i) { return i < 0 ? nullptr : project.Params().at(i); };

    // The same project is asked under both settings, so the switch must take effect at each call
    // and not when the project is built.
    CWorkSpaceObj::SetDesignerForms(true);
    QCOMPARE(project.FindParamByName(name), at(designer));
    CWorkSpaceObj::SetDesignerForms(false);
    QCOMPARE(project.FindParamByName(name), at(runtime));
    // And back: the runtime's name index leaves the designer's walk alone.
    CWorkSpaceObj::SetDesignerForms(true);
    QCOMPARE(project.FindParamByName(name), at(designer));
}

// Scripts first, then tag names (trimmed), then the condition texts after
// their type; a regular expression, case by the host's switch.
void TestWorkSpaceObjDesigner::findInScripts_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<QStringList>("lines");
    // The last number is the kind of the place found: 1 for a script, 2 for a tag name, 3 for a
    // condition. Case is ignored here, so "pump" also finds "Pump = 1" and "PumpA".
    QTest::newRow("pump, any case") << "pump" << true
                                    << QStringList{"Start Script|Pump = 1|1", "Tag Name|PumpA|2",
                                                   "Tag Name|pumpB|2", "Condition|PumpA,1|3"};
    QTest::newRow("Pump, case counts") << "Pump" << false
                                       << QStringList{"Start Script|Pump = 1|1", "Tag Name|PumpA|2",
                                                      "Condition|PumpA,1|3"};
    // The anchors need the whole text to match. The tag name "Level" does, while the timer script
    // "Level = Level + 1" does not, so one line is left.
    QTest::newRow("an expression") << "^Lev.l$" << true << QStringList{"Tag Name|Level|2"};
    // A pattern that can't be compiled and an empty one both report nothing. An empty expression
    // would otherwise match every text.
    QTest::newRow("invalid expression") << "(" << true << QStringList{};
    QTest::newRow("empty pattern") << "" << true << QStringList{};
}

void TestWorkSpaceObjDesigner::findInScripts()
{
    QFETCH(QString, pattern);
    QFETCH(bool, ignoreCase);
    QFETCH(QStringList, lines);
    RecordingHost host;
    // Case is a setting of the host and not an argument of FindInScripts, so it has to be set
    // before the call.
    host.SetIgnoreCase(ignoreCase);
    CWorkSpaceObj project;
    fillSearchProject(project);
    project.FindInScripts(pattern);
    QCOMPARE(host.lines, lines);
    QVERIFY(!project.IsModified());
    QCOMPARE(project.m_strStartScript, QStringLiteral("Pump = 1"));
}

// Each replacement is reported with its new text; a renamed tag has both
// names changed and is found by its new name at once.
void TestWorkSpaceObjDesigner::replaceInScripts()
{
    RecordingHost host;
    CWorkSpaceObj project;
    fillSearchProject(project);
    // Looks the tag up under its old name before the replacement. If that fills a name index, an
    // index left stale by the renaming would fail the two lookups further down.
    QVERIFY(project.FindParamByName(QStringLiteral("PumpA")));
    // The group takes at most one word character. In "Pump = 1" a blank follows, so it is empty
    // and gives "Motor = 1"; in "PumpA" it holds the A and gives "MotorA". The lower-case pattern
    // matches both, so case is ignored here.
    project.ReplaceInScripts(QStringLiteral("pump(\\w?)"), QStringLiteral("Motor\\1"));
    // Every replacement has kind 7, whatever its place. The condition result is reported as "Tag
    // Script" here, though the search calls it "Condition".
    QCOMPARE(host.lines, (QStringList{"Start Script|Motor = 1|7", "Tag Name|MotorA|7", "Tag Name|MotorB|7",
                                      "Tag Script|MotorA,1|7"}));
    QCOMPARE(project.m_strStartScript, QStringLiteral("Motor = 1"));
    QCOMPARE(project.m_strTimerScript, QStringLiteral("Level = Level + 1"));
    CGVParamObj *renamed = project.Params().at(1);
    QCOMPARE(renamed->m_strName, QStringLiteral("MotorA"));
    QCOMPARE(renamed->m_strTagName, QStringLiteral("MotorA"));
    QCOMPARE(project.FindParamByName(QStringLiteral("MotorA")), renamed);
    QVERIFY(!project.FindParamByName(QStringLiteral("PumpA")));
    // The stored result was " PumpA,1 ", so a replacement also drops the outer blanks. The second
    // condition's expression would match the pattern but stays as it was.
    QCOMPARE(project.Conditions().at(0)->m_strResult, QStringLiteral("MotorA,1"));
    QCOMPARE(project.Conditions().at(1)->m_strExpression, QStringLiteral("Pump"));
    QVERIFY(project.IsModified());
}

void TestWorkSpaceObjDesigner::addParam_data()
{
    QTest::addColumn<bool>("designer");
    QTest::addColumn<QString>("firstText");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("storedFirstText");
    QTest::addColumn<int>("storedKind");

    QTest::newRow("first text from the name") << true << "" << 1 << "Level" << 1;
    QTest::newRow("first text kept") << true << "Shown" << 1 << "Shown" << 1;
    // Under the designer forms AddParam takes 100 off a kind of 100 or more, once: 102 becomes 2,
    // 250 becomes 150, and 99 stays 99. The runtime stores the kind as given.
    QTest::newRow("system handed as 102") << true << "" << 102 << "Level" << 2;
    QTest::newRow("global handed as 101") << true << "" << 101 << "Level" << 1;
    QTest::newRow("a new tag's 100") << true << "" << 100 << "Level" << 0;
    QTest::newRow("only one 100 off") << true << "" << 250 << "Level" << 150;
    QTest::newRow("below 100 kept") << true << "" << 99 << "Level" << 99;
    QTest::newRow("runtime copies nothing") << false << "" << 1 << "" << 1;
    QTest::newRow("runtime keeps 102") << false << "" << 102 << "" << 102;
}

void TestWorkSpaceObjDesigner::addParam()
{
    QFETCH(bool, designer);
    QFETCH(QString, firstText);
    QFETCH(int, kind);
    QFETCH(QString, storedFirstText);
    QFETCH(int, storedKind);

    DesignerForms forms(designer);
    CWorkSpaceObj project;
    // With one tag already present, the checks can tell that the new one is appended at the end.
    // Adding it may set the flags, so they are cleared before the call under test.
    project.AddParam(namedTag("Pump"));
    project.m_bParamChanged = false;
    project.m_bModified = false;

    auto *tag = new CGVParamObj;
    tag->m_strName = "Level";
    tag->m_strTagName = firstText;
    tag->m_nKind = kind;
    project.AddParam(tag);

    QCOMPARE(project.Params().size(), 2);
    // The list holds the very pointer that was handed in, so changes AddParam makes to the names
    // or the kind show in the caller's tag too.
    QCOMPARE(project.Params().last(), tag);
    QCOMPARE(tag->m_strTagName, storedFirstText);
    QCOMPARE(tag->m_strName, QString("Level"));
    QCOMPARE(tag->m_nKind, storedKind);
    QVERIFY(project.m_bParamChanged);
    // In the runtime rows the first text is still empty at this point, so the tag can only be
    // found through m_strName.
    QCOMPARE(project.FindParamByName("Level"), tag);
}

void TestWorkSpaceObjDesigner::tagConstructor()
{
    // The constructor looks at the switch, so this tag must be built before the guard turns the
    // designer forms on.
    CGVParamObj runtime;
    QCOMPARE(runtime.m_strConnectDB, QString("localhost"));

    DesignerForms forms(true);
    CGVParamObj designer;
    QCOMPARE(designer.m_strConnectDB, QString("127.0.0.1"));
    QCOMPARE(designer.m_nPort, 502);
    QCOMPARE(designer.m_nNumber58, 1);
    QCOMPARE(designer.m_nNumber59, 1);
    QVERIFY(designer.m_strTagName.isEmpty() && designer.m_strName.isEmpty());
    // Every other stored field as the runtime's new tag has it.
    runtime.m_strConnectDB = designer.m_strConnectDB;
    // Compared as hex so that a mismatch prints as readable text. The address was made equal just
    // before, which leaves any other stored difference to show up here.
    QCOMPARE(tagBytes(designer).toHex(), tagBytes(runtime).toHex());

    // A copy keeps the designer's address; added, a new tag is Real Time.
    std::unique_ptr<CGVParamObj> copy(designer.Copy());
    QCOMPARE(copy->m_strConnectDB, QString("127.0.0.1"));
    CWorkSpaceObj project;
    auto *added = new CGVParamObj;
    added->m_strName = "Fresh";
    project.AddParam(added);
    QCOMPARE(added->m_nKind, int(CGVParamObj::KindRealTime));
    QCOMPARE(added->m_strTagName, QString("Fresh"));
}

void TestWorkSpaceObjDesigner::tagReader_data()
{
    QTest::addColumn<bool>("designer");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("connectDB");
    QTest::addColumn<double>("current");

    // The designer's reader keeps the stored name and leaves the current value alone. The
    // runtime's takes the first text as the name and the initial value as the current one. Neither
    // keeps the stored address "db.example".
    QTest::newRow("designer") << true << "Stored name" << "127.0.0.1" << 7.0;
    QTest::newRow("runtime") << false << "First text" << "localhost" << 4.5;
}

void TestWorkSpaceObjDesigner::tagReader()
{
    QFETCH(bool, designer);
    QFETCH(QString, name);
    QFETCH(QString, connectDB);
    QFETCH(double, current);

    // The two names differ on purpose and the address is one that neither form sets, so each
    // result shows where the reader took it from.
    CGVParamObj written;
    written.m_strTagName = "First text";
    written.m_strName = "Stored name";
    written.m_strConnectDB = "db.example";
    written.m_dInitValue = 4.5;
    written.m_nKind = 1;
    written.m_strUnit = "bar";
    written.m_nRegAddr = 40001;
    written.m_nNumber58 = 0;
    const QByteArray bytes = tagBytes(written);

    DesignerForms forms(designer);
    CGVParamObj read;
    // A value set before reading: 7 survives if the reader doesn't touch the field, while the
    // runtime form replaces it with the initial value 4.5.
    read.m_dCurrentValue = 7;
    QDataStream s(bytes);
    s.setVersion(QDataStream::Qt_5_12);
    s >> read;
    QCOMPARE(s.status(), QDataStream::Ok);
    // The reader must use up the record exactly. Tags follow one another in a stream, so a
    // leftover byte would shift everything after it.
    QVERIFY(s.atEnd());
    QCOMPARE(read.m_strName, name);
    QCOMPARE(read.m_strConnectDB, connectDB);
    QCOMPARE(read.m_dCurrentValue, current);
    // The same widths and order for everything else.
    QCOMPARE(read.m_strTagName, QString("First text"));
    QCOMPARE(read.m_dInitValue, 4.5);
    QCOMPARE(read.m_nKind, 1);
    QCOMPARE(read.m_strUnit, QString("bar"));
    QCOMPARE(read.m_nRegAddr, 40001);
    QCOMPARE(read.m_nNumber58, 0);
}

void TestWorkSpaceObjDesigner::resetDefaults()
{
    // The reference file gives every setting a value of its own.
    QVERIFY(!tool({"write", path("ref.dcp")}).isEmpty());
    DesignerForms forms(true);
    CWorkSpaceObj project;
    QVERIFY2(project.OpenDocument(path("ref.dcp")), qPrintable(project.LastError()));
    // The file must bring in users, or the later check that ResetDefaults removes them would pass
    // without proving anything.
    QVERIFY(!project.Users().isEmpty());
    const int devices = project.Devices().list().size();
    const int conditions = project.Conditions().size();
    const int tags = project.Params().size();
    // These are set to the opposite of what is expected after the reset, so a call that left them
    // alone would fail.
    project.m_bModified = true;
    project.m_bParamChanged = false;
    project.m_strTextUnsaved = "changed";

    project.ResetDefaults();

    // The reset removes the users and restores settings but keeps devices, conditions and tags,
    // whose counts were taken before.
    QVERIFY(project.Users().isEmpty());
    QCOMPARE(project.Devices().list().size(), devices);
    QCOMPARE(project.Conditions().size(), conditions);
    QCOMPARE(project.Params().size(), tags);
    QVERIFY(!project.m_bModified);
    QVERIFY(project.m_bParamChanged);
    QCOMPARE(project.m_strTextUnsaved, QString("none"));
    QCOMPARE(project.StartPages(), QStringList{"Main.pvg"});

    // The settings as the independent decoder reads them from the saved file.
    QVERIFY(project.SaveDocument(path("reset.dcp")));
    const QJsonObject decoded = decode(path("reset.dcp"));
    QVERIFY(!decoded.isEmpty());
    // Colours in the order QDataStream writes a QColor: spec, alpha, red, green, blue, padding.
    // Each 8-bit channel is widened to 16 bits by multiplying by 257, so 217 becomes 0xD9D9.
    const QJsonArray grey{1, 0xFFFF, 0xD9D9, 0xD9D9, 0xD9D9, 0};
    const QJsonArray white{1, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0};
    // The project name and the station address still carry the reference file's "set-" texts, so a
    // reset keeps these two. A new setting needs its default added here.
    const QJsonObject expected{
        {"textA", "none"}, {"projectName", "set-projectName"}, {"startPages", "Main.pvg"},
        {"flagA", false}, {"textB", ""}, {"textC", ""}, {"textD", ""}, {"pageBack", grey},
        {"second", white}, {"author", "Your Name"}, {"textE", ""}, {"scriptLib", ""},
        {"textF", ""}, {"company", "You Company"}, {"stationAddress", "set-stationAddress"},
        {"pageWidth", 800}, {"pageHeight", 500}, {"flagB", true}, {"flagC", false},
        {"flagD", false}, {"flagE", false}, {"flagF", false}, {"flagG", true},
        {"flagH", false}, {"flagI", true}, {"runWidth", 800}, {"runHeight", 500},
        {"fullScreen", false}, {"stayOnTop", false}, {"flagJ", true}, {"flagK", true},
        {"startScript", ""}, {"timerScript", ""}, {"collectInterval", 500},
        {"exitScript", ""}, {"noContextMenu", false}, {"numberA", 0}, {"numberB", 0},
        {"loopCount", 50}, {"refreshInterval", 500}, {"flagL", true},
        {"startExpression", ""}, {"timerExpression", ""}, {"exitExpression", ""},
        {"blinkInterval", 500}, {"saveAlarms", true}, {"saveHistory", true},
        {"numberC", 1000}, {"numberD", 200}, {"keepPages", true}, {"numberE", 1},
        {"flagM", false}, {"numberF", 0}, {"serverAddress", "127.0.0.1"},
        {"serverPort", 2018}, {"backupAddress", "127.0.0.1"}, {"backupPort", 2019},
        {"stationRole", 1}};
    const QString diff = projectjson::firstDifference(decoded["settings"], expected, "settings");
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    QVERIFY(decoded["users"].toArray().isEmpty());
}

void TestWorkSpaceObjDesigner::failedReadLeavesDesignerDefaults()
{
    QVERIFY(!tool({"write", path("ref.dcp")}).isEmpty());
    QByteArray cut = fileBytes(path("ref.dcp"));
    // Drops the second half, so of 101 bytes 50 go and 51 stay. Reading starts normally and then
    // runs out of data.
    cut.chop(cut.size() / 2);
    QFile f(path("cut.dcp"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(cut);
    f.close();

    // After a failed open nothing half read may remain: the lists are empty and the settings are
    // those of a new project, which differ with the switch.
    for (bool designer : {true, false}) {
        DesignerForms forms(designer);
        CWorkSpaceObj project;
        QVERIFY(!project.OpenDocument(path("cut.dcp")));
        QVERIFY(project.Params().isEmpty() && project.Users().isEmpty());
        QVERIFY(project.Devices().list().isEmpty());
        // The designer's new project, or the runtime's as before.
        QCOMPARE(project.m_bFullScreen, !designer);
        QCOMPARE(project.m_nServerPort, designer ? 2018 : 2016);
        QCOMPARE(project.m_strStartPages, QString(designer ? "Main.pvg" : "main.pvg"));
        // An unset QColor is invalid, which is how the runtime leaves this colour, while the
        // designer gives it a real one.
        QCOMPARE(project.m_clrSecond.isValid(), designer);
    }
}

void TestWorkSpaceObjDesigner::designerFileThroughTheRuntime()
{
    const QString designerFile = path("designer.dcp"), runtimeFile = path("runtime.dcp"),
                  againFile = path("again.dcp");
    {
        // The guard ends with this block, so the next one opens the file under the runtime's
        // forms.
        DesignerForms forms(true);
        CWorkSpaceObj project;
        project.Reset();
        project.m_strProjectName = "Line 3";
        project.m_strStartScript = "app.ShowMsg('start');";
        auto *user = new CUserObj;
        user->m_strName = "Op";
        user->SetPassword("pw");
        project.AddUser(user);
        auto *condition = new CConditionObj;
        condition->m_strExpression = "Level > 3";
        condition->m_strAction = "Pump = 1";
        project.AddCondition(condition);
        auto *level = new CGVParamObj;   // only the name, as the tag editor fills it
        level->m_strName = "Level";
        // Handed in as 101 and stored by AddParam as 1, which the runtime then reads back as a
        // global tag.
        level->m_nKind = 101;
        level->m_Value.nKind = 4;
        level->m_dInitValue = 2.5;
        project.AddParam(level);
        auto *pump = new CGVParamObj;
        pump->m_strName = pump->m_strTagName = "Pump";
        // The degree sign lies outside ASCII, so the unit also checks that such text survives
        // writing and reading.
        pump->m_strUnit = "°C";
        pump->m_strDevName = "MODBUSTCP_1";
        pump->m_nRegAddr = 40010;
        project.AddParam(pump);
        project.AddParam(new CGVParamObj);   // the designer's untouched new tag
        QVERIFY2(project.SaveDocument(designerFile), qPrintable(project.LastError()));
    }
    {
        CWorkSpaceObj runtime;
        QVERIFY2(runtime.OpenDocument(designerFile), qPrintable(runtime.LastError()));
        QCOMPARE(runtime.Params().size(), 3);
        // The lower-case name is found because the runtime ignores case. The current value is 2.5
        // because its reader copies the initial value.
        QCOMPARE(runtime.FindParamByName("level")->m_dCurrentValue, 2.5);
        QCOMPARE(runtime.FindParamByName("Level")->m_nKind, int(CGVParamObj::KindGlobal));
        QVERIFY(runtime.SaveDocument(runtimeFile));
    }
    const QByteArray designerBytes = fileBytes(designerFile);
    const QByteArray runtimeBytes = fileBytes(runtimeFile);
    QCOMPARE(runtimeBytes.size(), designerBytes.size());

    // Field by field through the independent decoder: only the database
    // address, which each program's reader sets for itself, differs.
    QJsonObject fromDesigner = decode(designerFile);
    const QJsonObject fromRuntime = decode(runtimeFile);
    QVERIFY(!fromDesigner.isEmpty() && !fromRuntime.isEmpty());
    QJsonArray tags = fromDesigner["tags"].toArray();
    QCOMPARE(tags.size(), 3);
    for (int i = 0; i < tags.size(); ++i) {
        // JSON values are copies, so the changed tag must be put back into the array, and the
        // array into the object, before the comparison sees it.
        QJsonObject t = tags[i].toObject();
        QCOMPARE(t["connectDB"].toString(), QString("127.0.0.1"));
        // The runtime's reader takes the name from the first text. Only when both are equal, as
        // AddParam made them for "Level", does its file keep the same name. The untouched tag has
        // both empty.
        QCOMPARE(t.value("name"), t.value("tagName"));
        t["connectDB"] = "localhost";
        tags[i] = t;
    }
    fromDesigner["tags"] = tags;
    const QString diff = projectjson::firstDifference(fromRuntime, fromDesigner);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));

    // The runtime's own bytes come back unchanged, and so do the designer's
    // once it reads what the runtime wrote.
    {
        CWorkSpaceObj runtime;
        QVERIFY(runtime.OpenDocument(runtimeFile));
        QVERIFY(runtime.SaveDocument(againFile));
        QCOMPARE(fileBytes(againFile).toHex(), runtimeBytes.toHex());
    }
    {
        DesignerForms forms(true);
        CWorkSpaceObj designer;
        QVERIFY(designer.OpenDocument(runtimeFile));
        QVERIFY(designer.SaveDocument(againFile));
        QCOMPARE(fileBytes(againFile).toHex(), designerBytes.toHex());
    }
}

// Runs with a core application only, so no display is needed. The class is declared in a source
// file, which is why its moc output has to be included below.
QTEST_GUILESS_MAIN(TestWorkSpaceObjDesigner)
#include "tst_workspaceobjdesigner.moc"
