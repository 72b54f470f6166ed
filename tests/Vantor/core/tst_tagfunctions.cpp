/*
 * Checks the small functions a tag definition can carry, from parsing their text to running them
 * when a tag is read or changed. Some tests call Function directly; the others read or write a
 * DBTagObject and let its listener run the functions. Tags are registered in the static maps of
 * RealTimeDB, which init() and cleanup() have to keep separate between tests, and writes meant for
 * a device show up in the FakeVendor's queue.
 */
#include "Vantor/core/dbtagobject.h"
#include "Vantor/core/dbtagobject_event_listener.h"
#include "Vantor/core/function.h"
#include "Vantor/core/realtimedb.h"
#include "Vantor/core/runtimeevent.h"
#include "Vantor/core/tag.h"

#include "fakevendor.h"
#include "recordinghost.h"

#include <QtTest/QtTest>

namespace {

const QString kRead = QStringLiteral("变量被读取前");
const QString kChanged = QStringLiteral("变量值被修改");

// "name(arg|arg)kinds-trigger" for every parsed function.
QStringList describe(const Function &f)
{
    // Arguments are joined with '|' and not with a comma, so the result shows where the parser
    // split them. Each argument then adds its kind: "F(a|b)CC-t" stands for two arguments, both of
    // kind C.
    QStringList out;
    for (const FuncObjectItem *item : f.GetFuncObjects()) {
        QStringList args, kinds;
        for (const TArgItem &a : item->arguments) {
            args.append(a.text);
            kinds.append(a.kind);
        }
        // The names and texts go in through one arg() call, which replaces all markers in a single
        // pass, so a percent sign in an argument is not taken for a marker.
        out.append(QStringLiteral("%1(%2)%3-%4").arg(item->name, args.join('|'), kinds.join(QString()), item->trigger));
    }
    return out;
}

// Sets the raw text and parses it too, since assigning m_strFunction alone does not fill
// m_functions.
Tag *withFunctions(const QString &text)
{
    auto *def = new Tag;
    def->m_strFunction = text;
    def->m_functions.LoadFuncObjects(text);
    return def;
}

} // namespace

class tst_TagFunctions : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void parse_data();
    void parse();
    void exec_data();
    void exec();
    void beforeReadCopiesSourceIntoReadTag();
    void beforeReadOfItselfEnds();
    void listenerRunsFunctionsByTagType_data();
    void listenerRunsFunctionsByTagType();
    void valueChangedEventRunsFunctions();

private:
    DBTagObject *addTag(const QString &name, eTagDataType type, const QVariant &value, Tag *definition = nullptr,
                        eTagType tagType = TAG_TYPE_IO);

    RecordingHost m_host;
    FakeVendor *m_vendor = nullptr;
};

// Registers a tag under two keys: the database finds it by id, such as "id_A", while function
// texts use the plain name "A", which varNameMapId translates. A tag missing from either map would
// not be found by a test that uses that key.
DBTagObject *tst_TagFunctions::addTag(const QString &name, eTagDataType type, const QVariant &value,
                                      Tag *definition, eTagType tagType)
{
    const QString id = QStringLiteral("id_") + name;
    auto *tag = new DBTagObject(id, type, PERMISSION_READWRITE, 8, value, tagType, definition);
    m_vendor->addTag(id);
    tag->SetVendor(m_vendor);
    // Reads and changes of the tag reach its functions through this listener.
    tag->addListener(new DBTagObject_Event_Listener);
    RealTimeDB::rtdb.insert(id, tag);
    RealTimeDB::varNameMapId.insert(name, id);
    return tag;
}

void tst_TagFunctions::init()
{
    // Qt Test calls init() and cleanup() around each data row as well, so each row starts with an
    // empty queue.
    m_vendor = new FakeVendor;
}

void tst_TagFunctions::cleanup()
{
    // The tags go before the vendor because they were given a pointer to it. The maps are static
    // and outlive the test object, so they must be cleared or the next row would find deleted
    // tags.
    qDeleteAll(RealTimeDB::rtdb);
    RealTimeDB::rtdb.clear();
    RealTimeDB::varNameMapId.clear();
    delete m_vendor;
}

void tst_TagFunctions::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("functions");

    QTest::newRow("two functions, blanks kept in arguments")
        << QStringLiteral("SetValueToVariable(Pump1, 1)-变量值被修改;GetVariableValue(Level2)-变量被读取前")
        << QStringList({"SetValueToVariable(Pump1| 1)CC-变量值被修改", "GetVariableValue(Level2)C-变量被读取前"});
    // The dash separates the call from its trigger, so "-5" gives the piece one dash too many.
    // That piece is dropped as a whole and parsing goes on after the semicolon.
    QTest::newRow("a dash in the arguments skips the piece")
        << QStringLiteral("SetValueToVariable(Pump1, -5)-变量值被修改;GetVariableValue(A)-变量被读取前")
        << QStringList({"GetVariableValue(A)C-变量被读取前"});
    QTest::newRow("empty text") << QString() << QStringList();
    QTest::newRow("empty pieces are skipped") << QStringLiteral(";;") << QStringList();
    QTest::newRow("blank argument text gives no arguments") << QStringLiteral("Beep(  )-x") << QStringList({"Beep()-x"});
    // The argument starting with 变量 gets kind V; the plain B beside it gets kind C. The text is
    // kept in full in both cases.
    QTest::newRow("variable arguments") << QStringLiteral("SetVariableToVariable(变量A,B)-变量值被修改")
                                        << QStringList({"SetVariableToVariable(变量A|B)VC-变量值被修改"});
    QTest::newRow("no parentheses") << QStringLiteral("Beep-t") << QStringList({"Beep()-t"});
    QTest::newRow("trigger kept unchanged") << QStringLiteral("F(a)- t ") << QStringList({"F(a)C- t "});
}

void tst_TagFunctions::parse()
{
    QFETCH(QString, text);
    QFETCH(QStringList, functions);
    Function f;
    f.LoadFuncObjects(QStringLiteral("Old(x)-y")); // replaced, not appended to
    f.LoadFuncObjects(text);
    QCOMPARE(describe(f), functions);
}

// Event type 2 is the one that matches the trigger 变量值被修改 (value changed). The result is true even
// where nothing ran, so the value of Pump1 and the queue show whether a function had an effect.
void tst_TagFunctions::exec_data()
{
    QTest::addColumn<QString>("functions");
    QTest::addColumn<int>("eventType");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("pump");   // Pump1's value text afterwards
    QTest::addColumn<QStringList>("queued");

    QTest::newRow("set a constant") << QStringLiteral("SetValueToVariable(Pump1, 1)-变量值被修改") << 2 << true
                                    << "1" << QStringList({"id_Pump1"});
    // Both functions match; had the second one run as well, Pump1 would end at 2.
    QTest::newRow("only the first matching function runs")
        << QStringLiteral("SetValueToVariable(Pump1,1)-变量值被修改;SetValueToVariable(Pump1,2)-变量值被修改") << 2 << true
        << "1" << QStringList({"id_Pump1"});
    // Beep has the right trigger but is not carried out, and it does not use up the single run
    // either.
    QTest::newRow("other names are passed over")
        << QStringLiteral("Beep(1)-变量值被修改;SetValueToVariable(Pump1,3)-变量值被修改") << 2 << true << "3"
        << QStringList({"id_Pump1"});
    QTest::newRow("other trigger does not run") << QStringLiteral("SetValueToVariable(Pump1,3)-变量被读取前") << 2
                                                << true << "0" << QStringList();
    QTest::newRow("unknown tag changes nothing") << QStringLiteral("SetValueToVariable(Nobody,3)-变量值被修改") << 2
                                                 << true << "0" << QStringList();
    QTest::newRow("event type 3 runs nothing") << QStringLiteral("SetValueToVariable(Pump1,3)-变量值被修改") << 3
                                               << false << "0" << QStringList();
    // The first argument is the target and the second the source: Pump1 takes the 40 of Level2.
    // The blank in front of Level2, which the parser keeps, does not hinder the lookup.
    QTest::newRow("copy a tag to a tag") << QStringLiteral("SetVariableToVariable(Pump1, Level2)-变量值被修改") << 2
                                         << true << "40" << QStringList({"id_Pump1"});
    QTest::newRow("missing argument changes no tag") << QStringLiteral("SetValueToVariable(Pump1)-变量值被修改") << 2
                                                     << true << "0" << QStringList();
}

void tst_TagFunctions::exec()
{
    QFETCH(QString, functions);
    QFETCH(int, eventType);
    QFETCH(bool, result);
    QFETCH(QString, pump);
    QFETCH(QStringList, queued);

    DBTagObject *a = addTag(QStringLiteral("A"), TAG_DT_LONG32, QVariant(0));
    addTag(QStringLiteral("Pump1"), TAG_DT_WORD16, QVariant(0u));
    addTag(QStringLiteral("Level2"), TAG_DT_WORD16, QVariant(40u));
    Function f;
    f.LoadFuncObjects(functions);
    // Runs the functions directly, with A merely as the source of the event. A has no definition
    // of its own, so no other function interferes.
    QCOMPARE(f.ExecFunctions(RuntimeEvent(a, EventType(eventType), QVariant(1))), result);
    QCOMPARE(RealTimeDB::GetDataString(QStringLiteral("id_Pump1")), pump);
    QCOMPARE(m_vendor->queuedIds(), queued);
}

void tst_TagFunctions::beforeReadCopiesSourceIntoReadTag()
{
    // A starts at 1.0. The trigger 变量被读取前 (before the variable is read) fetches 40 from Level2
    // before the read returns, so the old value is never seen.
    addTag(QStringLiteral("A"), TAG_DT_DOUBLE, QVariant(1.0), withFunctions(QStringLiteral("GetVariableValue(Level2)-变量被读取前")));
    addTag(QStringLiteral("Level2"), TAG_DT_WORD16, QVariant(40u));
    QCOMPARE(RealTimeDB::GetDataString(QStringLiteral("id_A")), QStringLiteral("40"));
    QCOMPARE(RealTimeDB::GetData(QStringLiteral("id_A")), QVariant(40.0));
    QVERIFY(m_vendor->queuedIds().isEmpty()); // in memory only
}

void tst_TagFunctions::beforeReadOfItselfEnds()
{
    // A reads B before it is read, and B reads A: the cycle is cut.
    addTag(QStringLiteral("A"), TAG_DT_WORD16, QVariant(1u), withFunctions(QStringLiteral("GetVariableValue(B)-变量被读取前")));
    // B did not exist when A's text was parsed. That works because names are looked up when a
    // function runs.
    addTag(QStringLiteral("B"), TAG_DT_WORD16, QVariant(2u), withFunctions(QStringLiteral("GetVariableValue(A)-变量被读取前")));
    // With the nested read of A returning its stored 1, B takes over that 1 and hands it back, so
    // A still reads 1 and not B's own 2.
    QCOMPARE(RealTimeDB::GetDataString(QStringLiteral("id_A")), QStringLiteral("1"));
    // The shortest cycle: C names itself and must keep its 3.
    addTag(QStringLiteral("C"), TAG_DT_WORD16, QVariant(3u), withFunctions(QStringLiteral("GetVariableValue(C)-变量被读取前")));
    QCOMPARE(RealTimeDB::GetDataString(QStringLiteral("id_C")), QStringLiteral("3"));
}

// Types 0, 1 and 2 run their functions and type 3 does not. A tag without a definition has no
// functions and must be readable all the same.
void tst_TagFunctions::listenerRunsFunctionsByTagType_data()
{
    QTest::addColumn<int>("tagType");
    QTest::addColumn<bool>("withDefinition");
    QTest::addColumn<bool>("runs");
    QTest::newRow("engine tag") << 0 << true << true;
    QTest::newRow("default tag") << 1 << true << true;
    QTest::newRow("type 2") << 2 << true << true;
    QTest::newRow("type 3") << 3 << true << false;
    QTest::newRow("no definition") << 0 << false << false;
}

void tst_TagFunctions::listenerRunsFunctionsByTagType()
{
    QFETCH(int, tagType);
    QFETCH(bool, withDefinition);
    QFETCH(bool, runs);
    Tag *def = withDefinition ? withFunctions(QStringLiteral("SetValueToVariable(Pump1,5)-变量被读取前")) : nullptr;
    DBTagObject *a = addTag(QStringLiteral("A"), TAG_DT_WORD16, QVariant(0u), def, eTagType(tagType));
    addTag(QStringLiteral("Pump1"), TAG_DT_WORD16, QVariant(0u));
    // The returned value does not matter here; the read is made for its side effect on Pump1.
    a->GetData();
    QCOMPARE(RealTimeDB::GetDataString(QStringLiteral("id_Pump1")), runs ? QStringLiteral("5") : QStringLiteral("0"));
}

void tst_TagFunctions::valueChangedEventRunsFunctions()
{
    // The blanks around the name stay in the parsed argument and are ignored when the tag is
    // looked up.
    DBTagObject *a = addTag(QStringLiteral("A"), TAG_DT_WORD16, QVariant(0u),
                            withFunctions(QStringLiteral("SetValueToVariable( Pump1 , 1)-变量值被修改")));
    addTag(QStringLiteral("Pump1"), TAG_DT_BIT1, QVariant(0u));
    RealTimeDB::SetData(QStringLiteral("id_A"), QVariant(4u)); // the database never notifies
    QCOMPARE(RealTimeDB::GetDataString(QStringLiteral("id_Pump1")), QStringLiteral("0"));
    // The true asks for the change event, which makes A's function set Pump1 to 1.
    a->SetData(QVariant(5u), true);
    QCOMPARE(RealTimeDB::GetDataString(QStringLiteral("id_Pump1")), QStringLiteral("1"));
    // A was written twice, with 4 and with 5, yet its id is listed once, ahead of the Pump1 write
    // that followed from it.
    QCOMPARE(m_vendor->queuedIds(), QStringList({"id_A", "id_Pump1"}));
}

QTEST_MAIN(tst_TagFunctions)
#include "tst_tagfunctions.moc"
