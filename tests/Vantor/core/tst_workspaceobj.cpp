#include "kernel/items/conditionobj.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/passwordhash.h"
#include "Vantor/core/userobj.h"
#include "Vantor/core/workspacehost.h"
#include "Vantor/core/workspaceobj.h"
#include "Vantor/history/dataunit.h"

#include "projectjson.h"

#include <QtTest>

// Turns a tagged value into JSON for comparison. nKind says which member holds the value, so no
// other member is looked at; an unknown kind gives an object with the kind alone.
QJsonObject projectjson::value(const FANY &v)
{
    QJsonObject o{{"kind", v.nKind}};
    switch (v.nKind) {
    case 0: o["value"] = v.bVal; break;
    case 1: o["value"] = text(v.strVal); break;
    case 2: o["value"] = v.nVal; break;
    case 3: o["value"] = double(v.fVal); break;
    case 4: o["value"] = v.dVal; break;
    // Keeps the low 24 bits, so 0xff112233 becomes 0x112233 and a difference in the top byte does
    // not count.
    case 5: o["value"] = int(quint32(v.crVal) & 0xffffff); break;
    // Written as signed: 0xffffffff appears as -1, and the other side of the comparison must use
    // the same form.
    case 6: o["value"] = qint32(v.dwVal); break;
    default: break;
    }
    return o;
}

namespace
{
// Stands in for the runtime's main window.
class TestHost : public CWorkSpaceHost
{
public:
    // The host owns the records it was given. The tags in the other list belong to the project and
    // are not deleted here.
    ~TestHost() override { qDeleteAll(saved); }
    QList<CGVParamObj *> &GetHistoryParams() override { return tags; }
    bool SaveAnalogData(const QList<CDataUnit *> &records) override
    {
        // Records pile up over several calls, so a test that looks at one step must empty the list
        // first or count from the end.
        saved += records;
        return true;
    }
    QList<CGVParamObj *> tags;
    QList<CDataUnit *> saved;
};

// Runs the independent encoder/decoder; its standard output.
QByteArray tool(const QStringList &args)
{
    // An empty result means failure: a timeout after 30 seconds or an exit code other than 0.
    // Callers therefore test isEmpty() before they use the output.
    QProcess p;
    p.start("/usr/bin/python3", QStringList{GV_TEST_DATA_DIR "/dcp_tool.py"} + args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        qWarning() << p.readAllStandardError();
        return QByteArray();
    }
    return p.readAllStandardOutput();
}

// A failed run gives an empty object, because an empty text is no valid JSON document.
QJsonObject toolJson(const QStringList &args)
{
    return QJsonDocument::fromJson(tool(args)).object();
}

// A file that cannot be opened looks the same as an empty one.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QVERIFY returns from this helper alone; the failure is recorded, but the calling test runs on.
// The data is flushed when f goes out of scope.
void writeBytes(const QString &path, const QByteArray &data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// The tag belongs to the caller until AddParam() takes it. The live value is set directly, so the
// previous value keeps its initial state; decodeFrames() relies on that. The save flag decides
// whether the history functions produce records for the tag.
CGVParamObj *makeTag(int id, const QString &name, double value, bool save = true)
{
    auto *t = new CGVParamObj;
    t->m_nID = id;
    t->m_strTagName = t->m_strName = name;
    t->m_nKind = CGVParamObj::KindRealTime;
    t->m_bSaveData = save;
    t->m_dCurrentValue = value;
    return t;
}

// A project writer whose stream fails halfway.
class FailingProject : public CWorkSpaceObj
{
public:
    // Puts eight bytes into the stream before it reports failure, so the save has already begun
    // when it must be abandoned.
    bool WriteData(QDataStream &s) override
    {
        s << qint32(1) << qint32(2);
        return false;
    }
};
}

class TestWorkSpaceObj : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function. The folder is made once with the test object, so files from
    // earlier tests are still there, and names such as ref.dcp are simply written again.
    void init() { QVERIFY(m_dir.isValid()); }

    void readsTheReferenceFile();
    void writesItBackByteForByte();
    void writtenFileDecodesIndependently();
    void defaultProjectFile();
    void clearTextPasswordIsHashedOnSave();
    void startPages();
    void findParamByName_data();
    void findParamByName();
    void findParamByNameFollowsTheTagList();
    void findUserByName_data();
    void findUserByName();
    void findByIdAndCondition();
    void listFlags();
    void encodeFrames_data();
    void encodeFrames();
    void encodeFrameBytes();
    void decodeFrames_data();
    void decodeFrames();
    void hourDataAtMidnight();
    void statisticRecords();
    void saveFailureKeepsOldFile();
    void saveToUnwritablePath();
    void corruptFile_data();
    void corruptFile();
    void missingFile();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void TestWorkSpaceObj::readsTheReferenceFile()
{
    // One run both writes the file and prints its contents as JSON, so the expected values come
    // from the tool and not from the code under test.
    const QJsonObject expected = toolJson({"write", path("ref.dcp")});
    QVERIFY(!expected.isEmpty());
    CWorkSpaceObj project;
    QVERIFY2(project.OpenDocument(path("ref.dcp")), qPrintable(project.LastError()));
    QJsonObject got = projectjson::project(project);
    // Reading makes the live value the initial value and the connection
    // "localhost"; the reference file holds them that way already.
    const QString diff = projectjson::firstDifference(got, expected);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));

    const CGVParamObj *tag = project.Params().at(0);
    // A tag starts out at its initial value after loading.
    QCOMPARE(tag->m_dCurrentValue, tag->m_dInitValue);
    // Passwords are case-sensitive to the last letter, and a user without a password is accepted
    // with an empty one.
    QVERIFY(project.Users().at(0)->CheckPassword("op-secret"));
    QVERIFY(!project.Users().at(0)->CheckPassword("op-secreT"));
    QVERIFY(project.Users().at(1)->CheckPassword(""));
    // Loading counts as a change of the tag list.
    QVERIFY(project.m_bParamChanged);
}

void TestWorkSpaceObj::writesItBackByteForByte()
{
    // This call is for the file; its output is checked just to catch a failed run.
    QVERIFY(!tool({"write", path("ref.dcp")}).isEmpty());
    CWorkSpaceObj project;
    QVERIFY(project.OpenDocument(path("ref.dcp")));
    QVERIFY2(project.SaveDocument(path("out.dcp")), qPrintable(project.LastError()));
    const QByteArray in = fileBytes(path("ref.dcp")), out = fileBytes(path("out.dcp"));
    QCOMPARE(out.size(), in.size());
    // Compared as hex, so a difference can be read in the test log.
    QCOMPARE(out.toHex(), in.toHex());
}

void TestWorkSpaceObj::writtenFileDecodesIndependently()
{
    CWorkSpaceObj project;
    project.m_strProjectName = QString();            // null, not empty
    project.m_strTextB = QString("");
    project.m_clrSecond = QColor(1, 2, 3, 4);
    project.m_nStationRole = 2;
    project.m_strBackupAddress = "10.0.0.2";
    auto *com = new ComDevice;
    com->m_strName = "MODBUSRTU_A";
    com->m_strPortSettings = "COM1|9600|8|1|N|0";
    // 1.5, 2.5 and 4.25 have exact binary forms, so they come back without rounding and can be
    // compared for equality.
    com->m_fStopBits = 1.5f;
    com->m_nNumber8 = 25;
    project.Devices().insert(com);
    auto *net = new NetDevice;
    net->m_strName = "MODBUSTCP_B";
    net->m_strAddress = "127.0.0.1";
    net->m_nPort = 502;
    project.Devices().insert(net);
    auto *user = new CUserObj;
    user->m_strName = "Op";
    user->SetPassword("pw");
    user->m_nRestrictPages = 1;
    user->m_strAllowPages = "Main&Alarms";
    project.AddUser(user);
    auto *condition = new CConditionObj;
    condition->m_strExpression = "T1 > 3";
    condition->m_nConditionType = 1;
    condition->m_strAction = "T2 = 1";
    project.AddCondition(condition);
    CGVParamObj *tag = makeTag(7, "T1", 0);
    // Kind 4 selects dVal, as in projectjson::value() above.
    tag->m_Value.nKind = 4;
    tag->m_Value.dVal = 2.5;
    tag->m_dInitValue = 4.25;
    tag->m_strUnit = "°C";
    project.AddParam(tag);
    project.AddParam(new CGVParamObj);   // a fresh tag: null texts, default value

    QVERIFY(project.SaveDocument(path("mine.dcp")));
    const QJsonObject decoded = toolJson({"read", path("mine.dcp")});
    QVERIFY(!decoded.isEmpty());
    // Compares the project in memory with what the tool read from the file, so an error made alike
    // in saving and loading cannot hide.
    const QString diff = projectjson::firstDifference(projectjson::project(project), decoded);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    const QString stored = decoded["users"].toArray()[0].toObject()["password"].toString();
    // The file holds a hash, which the tool checks by itself: the right password passes, and a
    // change of case fails.
    QCOMPARE(tool({"verify", stored, "pw"}).trimmed(), QByteArray("ok"));
    QCOMPARE(tool({"verify", stored, "pW"}).trimmed(), QByteArray("bad"));
}

void TestWorkSpaceObj::defaultProjectFile()
{
    CWorkSpaceObj fresh;
    QVERIFY(fresh.SaveDocument(path("new.dcp")));
    const QByteArray bytes = fileBytes(path("new.dcp"));
    // No devices: the file starts with int32 0, then "none".
    QVERIFY(bytes.startsWith(QByteArray::fromHex("00000000" "00000008" "006e006f006e0065")));
    // The page background RGB 217, 217, 217 and the invalid second colour.
    QVERIFY(bytes.contains(QByteArray::fromHex("01ffffd9d9d9d9d9d90000" "00ffff0000000000000000")));

    CWorkSpaceObj read;
    // Set before loading to show that the text from the file replaces it.
    read.m_strTextA = "changed";
    QVERIFY(read.OpenDocument(path("new.dcp")));
    const QString diff = projectjson::firstDifference(projectjson::project(read),
                                                      projectjson::project(fresh));
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    // An empty text comes back as empty and not as null; the file format keeps the two apart.
    QVERIFY(!read.m_strTextB.isNull() && read.m_strTextB.isEmpty());
    QVERIFY(!read.m_clrSecond.isValid());
    QCOMPARE(read.m_clrPageBack, QColor(217, 217, 217));
}

void TestWorkSpaceObj::clearTextPasswordIsHashedOnSave()
{
    // The tool writes a file in the older form, with passwords as plain text.
    QVERIFY(!tool({"legacy", path("legacy.dcp")}).isEmpty());
    CWorkSpaceObj project;
    QVERIFY(project.OpenDocument(path("legacy.dcp")));
    CUserObj *op = project.FindUserByName("op");
    QVERIFY(op);
    // Loading alone changes nothing: the clear text stays in memory and can be checked against
    // until the project is saved.
    QCOMPARE(op->GetPassword(), QString("op-secret"));   // as the old file holds it
    QVERIFY(op->CheckPassword("op-secret"));
    QVERIFY(!op->CheckPassword("op-secret "));
    QVERIFY(!op->CheckPassword(""));

    QVERIFY(project.SaveDocument(path("upgraded.dcp")));
    const QJsonObject decoded = toolJson({"read", path("upgraded.dcp")});
    const QString stored = decoded["users"].toArray()[0].toObject()["password"].toString();
    QVERIFY2(stored.startsWith("pbkdf2-sha256$"), qPrintable(stored));
    QVERIFY(!stored.contains("op-secret"));
    QCOMPARE(tool({"verify", stored, "op-secret"}).trimmed(), QByteArray("ok"));
    // The layout is unchanged apart from the password text.
    const QJsonObject original = toolJson({"read", path("legacy.dcp")});
    // Replace one password in the old contents and compare everything, so any other change made by
    // the save would show. The JSON containers return copies, so each level must be stored back
    // into the one above it.
    QJsonObject patched = original;
    QJsonArray users = patched["users"].toArray();
    QJsonObject first = users[0].toObject();
    first["password"] = stored;
    users[0] = first;
    patched["users"] = users;
    QCOMPARE(decoded, patched);

    CWorkSpaceObj again;
    QVERIFY(again.OpenDocument(path("upgraded.dcp")));
    // The new hash must still accept the old password after a further load. The name is asked in
    // another case here, which the lookup ignores.
    QVERIFY(again.FindUserByName("Op")->CheckPassword("op-secret"));
}

void TestWorkSpaceObj::startPages()
{
    CWorkSpaceObj project;
    // With no start pages set, the main page is used.
    QCOMPARE(project.StartPages(), QStringList{"main.pvg"});
    // Names are separated by bars, and the bar at the end does not add an empty page.
    project.m_strStartPages = "One.pvg|Two.pvg|";
    QCOMPARE(project.StartPages(), (QStringList{"One.pvg", "Two.pvg"}));
}

// Blanks and tabs at the ends and the case of letters are ignored on both sides, stored and asked.
// Blanks inside a name count. An empty name can be found if a tag has one, unlike in the user
// lookup.
void TestWorkSpaceObj::findParamByName_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("found");
    QTest::newRow("other case, trailing blank") << " Pump1" << "PUMP1 " << true;
    QTest::newRow("leading blanks and tab") << "Pump1" << "  \tpump1" << true;
    QTest::newRow("inner blank differs") << "Pump1" << "Pump 1" << false;
    QTest::newRow("other name") << "Pump1" << "Pump2" << false;
    QTest::newRow("empty asks empty name") << "" << "" << true;
}

void TestWorkSpaceObj::findParamByName()
{
    QFETCH(QString, stored);
    QFETCH(QString, asked);
    QFETCH(bool, found);
    CWorkSpaceObj project;
    // Comes first in the list, so an answer that is merely the first tag would be wrong.
    project.AddParam(makeTag(1, "Other", 0));
    CGVParamObj *tag = makeTag(2, stored, 0);
    project.AddParam(tag);
    QCOMPARE(project.FindParamByName(asked), found ? tag : nullptr);
}

void TestWorkSpaceObj::findParamByNameFollowsTheTagList()
{
    // Lookups go through a name index: it must answer as a walk of the
    // list would after every change to the tags.
    CWorkSpaceObj project;
    CGVParamObj *first = makeTag(1, "Pump", 0);
    // Equal to the first name apart from case, so it stays hidden behind the first tag until that
    // one is removed.
    CGVParamObj *twin = makeTag(2, "PUMP", 0);
    CGVParamObj *valve = makeTag(3, QStringLiteral("Ventil_\u00c4"), 0);
    project.AddParam(first);
    project.AddParam(twin);
    QCOMPARE(project.FindParamByName("pump"), first); // the first of equal names
    // Asked before the tag exists: the miss must not be remembered, because the same name has to
    // be found right after AddParam(). The pair of umlauts shows that case is ignored beyond ASCII
    // as well.
    QVERIFY(!project.FindParamByName(QStringLiteral("ventil_\u00e4")));
    project.AddParam(valve);
    QCOMPARE(project.FindParamByName(QStringLiteral(" VENTIL_\u00e4")), valve);
    QVERIFY(!project.FindParamByName("T1>90")); // an expression names no tag

    project.RemoveParam(first);
    // Removing the first of two equal names has to bring up the second, so its index entry may not
    // simply vanish.
    QCOMPARE(project.FindParamByName("Pump"), twin);

    // A rename the project hears of, and one it does not: the old name is
    // gone and the new one found either way.
    twin->m_strName = "Motor";
    QVERIFY(!project.FindParamByName("PUMP"));
    QCOMPARE(project.FindParamByName("motor"), twin);
    valve->m_strName = "Fan";
    // Tells the project of the rename; this has to give the same answers as the silent one above.
    project.ParamRenamed();
    QCOMPARE(project.FindParamByName("fan"), valve);
    QVERIFY(!project.FindParamByName(QStringLiteral("Ventil_\u00c4")));

    project.ClearAllParam();
    QVERIFY(!project.FindParamByName("motor"));

    // Tags read from a file replace the indexed ones.
    CWorkSpaceObj saved;
    saved.AddParam(makeTag(9, "Level", 0));
    QByteArray bytes;
    {
        // The inner block ends the stream before the bytes are read back.
        QDataStream out(&bytes, QIODevice::WriteOnly);
        QVERIFY(saved.WriteData(out));
    }
    project.AddParam(makeTag(4, "Speed", 0));
    // This lookup uses the index before the load, so stale entries would show up below.
    QVERIFY(project.FindParamByName("speed"));
    QDataStream in(bytes);
    QVERIFY(project.ReadData(in));
    QVERIFY(!project.FindParamByName("speed"));
    QCOMPARE(project.FindParamByName("level")->m_nID, 9);
}

// The index is the position in the user list, and -1 means that no user is expected. A text that
// is empty or just blanks finds nobody.
void TestWorkSpaceObj::findUserByName_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<int>("index");
    QTest::newRow("leading blanks, other case") << "   oPERATOR" << 1;
    QTest::newRow("exact") << "Admin" << 0;
    QTest::newRow("blanks only") << "   " << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("unknown") << "Guest" << -1;
}

void TestWorkSpaceObj::findUserByName()
{
    QFETCH(QString, asked);
    QFETCH(int, index);
    CWorkSpaceObj project;
    for (const char *name : {"Admin", "Operator"}) {
        auto *u = new CUserObj;
        u->m_strName = name;
        project.AddUser(u);
    }
    QCOMPARE(project.FindUserByName(asked), index < 0 ? nullptr : project.Users().at(index));
}

void TestWorkSpaceObj::findByIdAndCondition()
{
    CWorkSpaceObj project;
    project.AddParam(makeTag(5, "A", 0));
    project.AddParam(makeTag(5, "B", 0));
    // Two tags share id 5; the one added first is returned.
    QCOMPARE(project.FindParamByID(5)->m_strName, QString("A"));
    QVERIFY(!project.FindParamByID(6));
    auto *u = new CUserObj;
    u->m_nID = 9;
    project.AddUser(u);
    QCOMPARE(project.FindUserByID(9), u);
    QVERIFY(!project.FindUserByID(0));
    auto *c = new CConditionObj;
    // Despite its name, the lookup compares the action text. It ignores case and outer blanks, but
    // the blanks around the equals sign count.
    c->m_strAction = "Valve = 1";
    project.AddCondition(c);
    QCOMPARE(project.FindConditionByCondition(" valve = 1 "), c);
    QVERIFY(!project.FindConditionByCondition("Valve=1"));
}

void TestWorkSpaceObj::listFlags()
{
    CWorkSpaceObj project;
    // A new project reports its tags as changed but is not itself modified.
    QVERIFY(project.m_bParamChanged);
    QVERIFY(!project.IsModified());
    // Cleared by hand before each step, since a flag that is already set would prove nothing.
    project.m_bParamChanged = false;
    CGVParamObj *tag = makeTag(1, "A", 0);
    project.AddParam(tag);
    QVERIFY(project.m_bParamChanged);
    project.m_bParamChanged = false;
    project.RemoveParam(tag);
    QVERIFY(project.m_bParamChanged);
    QVERIFY(project.Params().isEmpty());
    project.AddCondition(new CConditionObj);
    QVERIFY(project.IsModified());
    // The cursor is where the next frame starts. Emptying the list must set it back to 0, or it
    // would point past the end.
    project.m_nEncodeCursor = 5;
    project.ClearAllParam();
    QCOMPARE(project.m_nEncodeCursor, 0);
}

// A frame is a 16-byte header plus 6 bytes per tag, for at most 200 tags: 16 + 200 * 6 = 1216, 16
// + 50 * 6 = 316, and 22 for a single tag.
void TestWorkSpaceObj::encodeFrames_data()
{
    QTest::addColumn<int>("tags");
    QTest::addColumn<QList<int>>("lengths");
    QTest::newRow("450 tags: 200, 200, 50, then again")
        << 450 << QList<int>{1216, 1216, 316, 1216};
    // After a full frame the cursor stands exactly at the end of the list. The next call finds
    // nothing left, gives length 0 and starts over. A frame that is not full starts over at once,
    // so 450 tags have no empty frame in between.
    QTest::newRow("exactly 200: full, nothing, full") << 200 << QList<int>{1216, 0, 1216};
    QTest::newRow("one tag every time") << 1 << QList<int>{22, 22};
    QTest::newRow("no tags") << 0 << QList<int>{0, 0};
}

void TestWorkSpaceObj::encodeFrames()
{
    QFETCH(int, tags);
    QFETCH(QList<int>, lengths);
    CWorkSpaceObj project;
    TestHost host;
    project.SetHost(&host);
    for (int i = 0; i < tags; ++i) {
        project.AddParam(makeTag(i + 1, QString("T%1").arg(i), i));
        host.tags.append(project.Params().last());
    }
    // Id expected in the first record of the next frame. With 450 tags it runs 1, 201, 401 and
    // then back to 1, since 601 is past the end.
    int firstId = 1;
    for (int expected : lengths) {
        char buffer[4096] = {};
        int length = 0;
        project.EncodeData(buffer, length);
        QCOMPARE(length, expected);
        if (length) {
            // The records begin at byte 16, each with the low 16 bits of the id first.
            QCOMPARE(qFromLittleEndian<quint16>(buffer + 16), quint16(firstId));
            // Skipped for an empty frame, so with 200 tags the third frame is again expected to
            // start at id 1.
            firstId = firstId + 200 > tags ? 1 : firstId + 200;
        }
    }
}

void TestWorkSpaceObj::encodeFrameBytes()
{
    CWorkSpaceObj project;
    TestHost host;
    project.SetHost(&host);
    project.AddParam(makeTag(0x12345, "A", 1.5));   // only the low 16 bits travel
    project.AddParam(makeTag(2, "B", -2.0));
    host.tags = project.Params();
    char buffer[4096] = {};
    int length = 0;
    project.EncodeData(buffer, length);
    QCOMPARE(length, 28);
    // 0c00 is the payload length, 12 bytes for two records. Ids and values are little-endian:
    // 0x12345 is cut to 0x2345 and sent as 45 23, and 1.5 as a 32-bit float is 0x3fc00000, sent as
    // 00 00 c0 3f.
    QCOMPARE(QByteArray(buffer, length).toHex(),
             QByteArray("f471f45b00000000" "61" "00" "0200" "0000" "0c00"
                        "4523" "0000c03f" "0200" "000000c0"));
    // The list shrank below the cursor: start again, nothing written.
    project.m_nEncodeCursor = 5;
    length = 0;
    project.EncodeData(buffer, length);
    QCOMPARE(length, 0);
    QCOMPARE(project.m_nEncodeCursor, 0);
}

void TestWorkSpaceObj::decodeFrames_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QList<double>>("values");
    const QByteArray magic = QByteArray::fromHex("f471f45b00000000");
    // Builds a 16-byte header: 8 bytes of magic, 6 fixed bytes and the payload length, low byte
    // first. The length is given apart from the records so that rows can make the two disagree.
    auto frame = [&](quint16 payload, const QByteArray &records) {
        QByteArray f = magic + QByteArray::fromHex("6100020000") + QByteArray(1, 0);
        f += char(payload & 0xff);
        f += char(payload >> 8);
        return f + records;
    };
    const QByteArray one = QByteArray::fromHex("0100" "00002041");   // id 1 = 10
    const QByteArray two = QByteArray::fromHex("0200" "0000a0c0");   // id 2 = -5
    const QByteArray unknown = QByteArray::fromHex("0900" "00000040");
    QTest::newRow("two records") << frame(12, one + two) << QList<double>{10, -5};
    // The record after the unknown one must still be read, so skipping has to move on by a full
    // record.
    QTest::newRow("unknown id skipped") << frame(12, unknown + two) << QList<double>{1, -5};
    // Just whole records of 6 bytes count: 13 / 6 gives 2 and 11 / 6 gives 1, with the rest
    // ignored.
    QTest::newRow("length 13 is two records") << frame(13, one + two) << QList<double>{10, -5};
    QTest::newRow("length 11 is one record") << frame(11, one + two) << QList<double>{10, 2};
    QByteArray bad = frame(12, one + two);
    bad[3] = 0;
    QTest::newRow("wrong magic ignored") << bad << QList<double>{1, 2};
    // 600 bytes would be 100 records, but the buffer holds one. The size passed to DecodeData()
    // must limit the reading, not the length in the header.
    QTest::newRow("length beyond the buffer stops at its end")
        << frame(600, one) << QList<double>{10, 2};
    // These 8 bytes carry the right magic but are too few to hold the length field.
    QTest::newRow("shorter than a header") << magic << QList<double>{1, 2};
}

void TestWorkSpaceObj::decodeFrames()
{
    QFETCH(QByteArray, frame);
    QFETCH(QList<double>, values);
    CWorkSpaceObj project;
    project.AddParam(makeTag(1, "A", 1));
    project.AddParam(makeTag(2, "B", 2));
    project.DecodeData(frame.constData(), frame.size());
    for (int i = 0; i < 2; ++i) {
        const CGVParamObj *tag = project.Params().at(i);
        QCOMPARE(tag->m_dCurrentValue, values[i]);
        // A decoded record moves the old live value, i + 1, into the previous one. A tag that the
        // frame did not reach still has 0 there.
        QCOMPARE(tag->m_dPrevValue, tag->m_dCurrentValue == i + 1 ? 0.0 : double(i + 1));
    }
}

void TestWorkSpaceObj::hourDataAtMidnight()
{
    CWorkSpaceObj project;
    TestHost host;
    project.SetHost(&host);
    project.AddParam(makeTag(1, "A", 3));
    project.AddParam(makeTag(2, "NoHistory", 4, false));
    project.AddParam(makeTag(3, "B", 5));
    host.tags = project.Params();
    host.tags[0]->m_fMinutes[1] = 2;
    host.tags[0]->m_fMinutes[3] = 4;
    // Midnight is stored twice: as hour 24 of the day that ended and as hour 0 of the new one. As
    // 2024 is a leap year, the day before 1 March is 29 February.
    project.SaveHourData(2024, 3, 1, 0);
    QCOMPARE(host.saved.size(), 4);
    const QList<QList<int>> dates{{2024, 2, 29, 24}, {2024, 2, 29, 24}, {2024, 3, 1, 0},
                                  {2024, 3, 1, 0}};
    // One full round of tags per date, with the tag that keeps no history left out of both.
    const QStringList names{"A", "B", "A", "B"};
    const QList<double> values{3, 5, 3, 5};
    for (int i = 0; i < 4; ++i) {
        const CDataUnit *u = host.saved[i];
        QCOMPARE(u->m_nType, int(CDataUnit::HourValue));
        QCOMPARE((QList<int>{u->m_nYear, u->m_nMonth, u->m_nDay, u->m_nHour}), dates[i]);
        QCOMPARE(u->m_strName, names[i]);
        QCOMPARE(u->m_dValue, values[i]);
        QCOMPARE(u->m_nMinute, 0);
    }
    // Freed and cleared together; otherwise the host's destructor would delete the records again.
    qDeleteAll(host.saved);
    host.saved.clear();
    // Any other hour gives one record per saved tag, with the date unchanged.
    project.SaveHourData(2024, 3, 1, 13);
    QCOMPARE(host.saved.size(), 2);
    QCOMPARE(host.saved[0]->m_nHour, 13);
    QCOMPARE(host.saved[0]->m_nDay, 1);
}

void TestWorkSpaceObj::statisticRecords()
{
    CWorkSpaceObj project;
    TestHost host;
    project.SetHost(&host);
    project.AddParam(makeTag(1, "A", 12));
    project.AddParam(makeTag(2, "Skip", 4, false));
    host.tags = project.Params();
    CGVParamObj *a = host.tags[0];
    a->m_fDayMax = 20;
    a->m_fDayMin = 1;
    a->m_fDayAvg = 8;
    // Two samples within the five minutes before 8:15; the other three stay at 0.
    a->m_fMinutes[10] = 6;
    a->m_fMinutes[12] = 8;

    project.SaveMinuteData(2025, 6, 7, 8, 9);
    project.SaveCurveData(2025, 6, 7, 8, 15);
    project.SaveDayStatistic(2025, 6, 7);
    // "Z" is no tag of the project. Name, type and value are taken as given, without a lookup.
    project.SaveNewRealData("Z", 2025, 6, 7, 8, 9, 1.25, 42);
    QCOMPARE(host.saved.size(), 4);
    const CDataUnit *minute = host.saved[0], *curve = host.saved[1], *day = host.saved[2],
                    *real = host.saved[3];
    QCOMPARE(minute->m_nType, 4);
    QCOMPARE(minute->m_nMinute, 9);
    QCOMPARE(minute->m_dValue, 12.0);
    QCOMPARE(curve->m_nType, 3);
    // (6 + 8) / 2 = 7: the empty samples are left out, since dividing by five would give 2.8.
    QCOMPARE(curve->m_dValue, 7.0);   // minute samples 10 to 14
    QCOMPARE(day->m_nType, 1);
    // The day record carries the maximum, minimum and average; the live value of 12 does not go
    // into m_dValue.
    QCOMPARE((QList<double>{day->m_dMax, day->m_dMin, day->m_dAvg, day->m_dValue}),
             (QList<double>{20, 1, 8, 0}));
    QCOMPARE((QList<int>{day->m_nYear, day->m_nMonth, day->m_nDay, day->m_nHour}),
             (QList<int>{2025, 6, 7, 0}));
    QCOMPARE(real->m_strName, QString("Z"));
    QCOMPARE(real->m_nType, 42);
    QCOMPARE(real->m_dValue, 1.25);

    // Closing the day: the live value becomes the day value, the rest restarts.
    project.InitDayStatistic(8);
    QCOMPARE(a->m_fDayValue, 12.0f);
    QCOMPARE((QList<float>{a->m_fDayMax, a->m_fDayMin, a->m_fDayAvg}), (QList<float>{0, 0, 0}));
    QCOMPARE(a->m_nStatDay, 8);
    a->m_dCurrentValue = 15;
    project.SaveDayStatistic(2025, 6, 8);
    // The day's increase is the live value less the day value kept at the last close: 15 - 12 = 3.
    QCOMPARE(host.saved.last()->m_dAccu, 3.0);

    // Without a host nothing is produced and nothing leaks.
    CWorkSpaceObj alone;
    alone.SaveNewRealData("Z", 2025, 6, 7, 8, 9, 1, 5);
    alone.SaveHourData(2025, 6, 7, 0);
}

void TestWorkSpaceObj::saveFailureKeepsOldFile()
{
    // A folder of its own, so the listing below sees this test's files and no others.
    QVERIFY(QDir(m_dir.path()).mkdir("keep"));
    const QByteArray old("previous project");
    writeBytes(path("keep/p.dcp"), old);
    FailingProject project;
    QVERIFY(!project.SaveDocument(path("keep/p.dcp")));
    QVERIFY(!project.LastError().isEmpty());
    // The old contents must survive, so the target may not be opened for writing before the new
    // data is complete.
    QCOMPARE(fileBytes(path("keep/p.dcp")), old);
    // No half-written file is left beside it either.
    QCOMPARE(QDir(path("keep")).entryList(QDir::Files | QDir::Hidden), QStringList{"p.dcp"});
}

void TestWorkSpaceObj::saveToUnwritablePath()
{
    writeBytes(path("plain"), "x");
    CWorkSpaceObj project;
    QVERIFY(!project.SaveDocument(path("plain/sub.dcp")));   // a file is no folder
    QVERIFY(!project.LastError().isEmpty());
    // A folder that does not exist is not created by saving.
    QVERIFY(!project.SaveDocument(path("missing/sub.dcp")));
    // A folder with the target's name must neither be replaced nor removed.
    QVERIFY(QDir(m_dir.path()).mkdir("folder.dcp"));
    QVERIFY(!project.SaveDocument(path("folder.dcp")));
    QVERIFY(QFileInfo(path("folder.dcp")).isDir());
}

// Most rows state cut and offset directly. Two values are worked out in the test: a cut of -2
// drops the last ten bytes, and an offset of -3 means the place of the user count.
void TestWorkSpaceObj::corruptFile_data()
{
    QTest::addColumn<int>("cut");        // keep this many bytes; -1 keeps all
    QTest::addColumn<int>("offset");     // overwrite 4 bytes here; -1 for none
    QTest::addColumn<quint32>("word");
    QTest::newRow("empty file") << 0 << -1 << 0u;
    QTest::newRow("three bytes") << 3 << -1 << 0u;
    QTest::newRow("cut in the devices") << 100 << -1 << 0u;
    QTest::newRow("cut in the settings") << 1500 << -1 << 0u;
    QTest::newRow("cut in the tags") << 5000 << -1 << 0u;
    QTest::newRow("cut before the station settings") << -2 << -1 << 0u;
    QTest::newRow("device count huge") << -1 << 0 << 0x7fffffffu;
    QTest::newRow("device count negative") << -1 << 0 << 0xfffffff0u;
    // Text is stored in units of two bytes, so a length of 3 cannot be right.
    QTest::newRow("text length odd") << -1 << 12 << 0x00000003u;
    QTest::newRow("text length huge") << -1 << 12 << 0x7ffffff0u;
    // 0xffffffff would be a valid length, QDataStream's mark for a null text, so another value
    // with the top bit set serves as the negative one.
    QTest::newRow("text length negative") << -1 << 12 << 0x80000000u;
    QTest::newRow("user count negative") << -1 << -3 << 0xffffffffu;
    QTest::newRow("user count huge") << -1 << -3 << 0x10000000u;
}

void TestWorkSpaceObj::corruptFile()
{
    QFETCH(int, cut);
    QFETCH(int, offset);
    QFETCH(quint32, word);
    QVERIFY(!tool({"write", path("ref.dcp")}).isEmpty());
    QByteArray data = fileBytes(path("ref.dcp"));
    if (offset == -3) {
        // The user count follows the devices and the settings: encode the same
        // project without users, conditions and tags and step back over the
        // three zero counts and the station settings.
        CWorkSpaceObj copy;
        QVERIFY(copy.OpenDocument(path("ref.dcp")));
        copy.ClearAllUser();
        copy.ClearAllCondition();
        copy.ClearAllParam();
        QBuffer b;
        b.open(QIODevice::WriteOnly);
        QDataStream s(&b);
        copy.WriteData(s);
        // Size of the station settings at the end of the file: four 32-bit numbers, then two texts
        // of 4 length bytes plus 2 bytes per character. With both addresses empty this is 24.
        const int station = 4 * 4 + 4 + 2 * copy.m_strServerAddress.size() + 4
                            + 2 * copy.m_strBackupAddress.size();
        // The three zero counts take 12 bytes, so with a station part of 24 the user count lies 36
        // bytes before the end of the short copy. The bytes before it match the full file, so the
        // offset holds there too.
        offset = b.data().size() - 3 * 4 - station;
        // Makes sure that the computed place really holds the count; a change of the file layout
        // would be noticed here.
        QCOMPARE(qFromBigEndian<qint32>(data.constData() + offset), 2);   // the two users
    }
    if (cut == -2)
        cut = data.size() - 10;
    if (cut >= 0)
        data.truncate(cut);
    // Big-endian, the byte order that QDataStream uses by default.
    if (offset >= 0)
        qToBigEndian<quint32>(word, data.data() + offset);
    writeBytes(path("bad.dcp"), data);

    CWorkSpaceObj project;
    // Contents from before the load, to show that a failed load does not leave old data behind or
    // mix it with new.
    project.AddParam(makeTag(1, "Before", 0));
    project.m_strProjectName = "Before";
    QVERIFY(!project.OpenDocument(path("bad.dcp")));
    QVERIFY(!project.LastError().isEmpty());
    // The parts read before the error must go as well, not just those that came after it.
    QVERIFY(project.Params().isEmpty());
    QVERIFY(project.Users().isEmpty());
    QVERIFY(project.Conditions().isEmpty());
    QVERIFY(project.Devices().list().isEmpty());
    CWorkSpaceObj fresh;
    // A failed load ends in the same state as a new project, default settings included.
    QCOMPARE(projectjson::project(project), projectjson::project(fresh));
}

void TestWorkSpaceObj::missingFile()
{
    CWorkSpaceObj project;
    project.AddUser(new CUserObj);
    // The default is 1, so the check at the end shows that the settings are reset even when no
    // file could be opened.
    project.m_nStationRole = 0;
    QVERIFY(!project.OpenDocument(path("no-such.dcp")));
    // The message names the file that was asked for.
    QVERIFY(project.LastError().contains("no-such.dcp"));
    QVERIFY(project.Users().isEmpty());
    QCOMPARE(project.m_nStationRole, 1);
}

QTEST_MAIN(TestWorkSpaceObj)
#include "tst_workspaceobj.moc"
