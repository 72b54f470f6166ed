/*
 * Drives a live tag with device bytes and with runtime values, and checks what each path changes:
 * the tag's value, its separate write value, the linked CGVParamObj, the host's change list and
 * the events listeners get. Table-driven tests pair a _data slot with a slot that runs once per
 * row. The slots share one recording host, so a test clears it just before the step whose notices
 * it counts. The thread tests join the port thread first and run the event loop by hand
 * afterwards, which separates immediate effects from queued ones.
 */
#include "Vantor/core/dbtagobject.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/lindreltime.h"
#include "Vantor/core/runtimeevent.h"
#include "Vantor/core/tag.h"

#include "recordinghost.h"

#include <QtTest/QtTest>

#include <functional>
#include <thread>

namespace {

// Turns spaced hex text into raw bytes. Numeric device values in these tests are little-endian, so
// "25 00" is 0x0025, or 37.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Calls a function for every event it receives.
class CallbackListener : public Listener
{
public:
    // The callbacks passed in capture test locals by reference, so those locals must still exist
    // whenever the tag fires.
    explicit CallbackListener(std::function<void(const RuntimeEvent &)> f) : m_f(std::move(f)) {}
    void performed(RuntimeEvent event) override { m_f(event); }

private:
    std::function<void(const RuntimeEvent &)> m_f;
};

} // namespace

class tst_DBTagObject : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void fullConstructor();
    void deviceBytes_data();
    void deviceBytes();
    void projectTagTakesDeviceValue_data();
    void projectTagTakesDeviceValue();
    void onlyRealTimeProjectTagsAreWritten();
    void unchangedDeviceValueChangesNothing();
    void runtimeWriteShowsInProjectTag();
    void runtimeValue_data();
    void runtimeValue();
    void beforeReadListenerMayReplaceValue();
    void beforeReadOfItselfDoesNotRecurse();
    void byteGettersFollowValueAndWriteValue();
    void portThreadUpdateReachesProjectTagOnGuiThread();
    void deletedTagDropsQueuedUpdate();
    void valueChangeNotice_data();
    void valueChangeNotice();

private:
    // Lives as long as the test object, so changes recorded by one slot stay in the list until
    // some slot clears it.
    RecordingHost m_host;
};

void tst_DBTagObject::defaults()
{
    DBTagObject t;
    QCOMPARE(t.GetID(), QString());
    QCOMPARE(t.GetDataType(), TAG_DT_BIT1);
    QCOMPARE(t.GetPermissionType(), PERMISSION_READWRITE);
    QCOMPARE(t.GetLength(), 0);
    QCOMPARE(t.GetTagType(), TAG_TYPE_DEFAULT);
    QVERIFY(!t.GetTagDefinition());
    QVERIFY(!t.GetVendor());
    QVERIFY(!t.GetParamObj());
    QVERIFY(!t.GetWriteData().isValid());
    const QVariant v = t.GetData();
    // An invalid QVariant also converts to 0, so the type check is what proves that a new tag
    // holds a real integer.
    QCOMPARE(v.userType(), int(QMetaType::Int));
    QCOMPARE(v.toInt(), 0);
}

void tst_DBTagObject::fullConstructor()
{
    auto *def = new Tag;
    // QPointer turns null when its object is destroyed, which lets the check after the inner scope
    // see that the definition went with the tag.
    QPointer<Tag> guard(def);
    {
        DBTagObject t(QStringLiteral("T7"), TAG_DT_FLOAT, PERMISSION_WRITEONLY, 4, QVariant(2.5), TAG_TYPE_IO, def);
        QCOMPARE(t.GetID(), QStringLiteral("T7"));
        QCOMPARE(t.GetDataType(), TAG_DT_FLOAT);
        QCOMPARE(t.GetPermissionType(), PERMISSION_WRITEONLY);
        QCOMPARE(t.GetLength(), 4);
        QCOMPARE(t.GetTagType(), TAG_TYPE_IO);
        QCOMPARE(t.GetTagDefinition(), def);
        QCOMPARE(t.GetData(), QVariant(2.5));
        QVERIFY(!t.GetWriteData().isValid());
        QVERIFY(!t.GetVendor());
        QVERIFY(!t.parent());
    }
    QVERIFY(guard.isNull()); // the live tag owns its definition
}

void tst_DBTagObject::deviceBytes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("Short16 FF FF is -1") << 4 << 2 << hex("FF FF 00 00 00 00 00 00") << QVariant(-1);
    QTest::newRow("Char8 80 is 128") << 2 << 1 << hex("80 00 00 00 00 00 00 00") << QVariant(128);
    // Little-endian, the bytes are 0x00000001FFFFFFFF. Reading only the low four would lose the 1
    // in the upper half.
    QTest::newRow("LongLong64 uses all eight bytes") << 8 << 8 << hex("FF FF FF FF 01 00 00 00")
                                                     << QVariant(qlonglong(0x1FFFFFFFFLL));
    // The four bytes are 0x3FC00000, which is 1.5 as an IEEE single.
    QTest::newRow("Float") << 10 << 4 << hex("00 00 C0 3F 00 00 00 00") << QVariant(1.5f);
    // Eight bytes are offered but the tag's length is 3, so the rest, "defgh", must be left out.
    QTest::newRow("String of the tag's length") << 13 << 3 << QByteArray("abcdefgh") << QVariant(QByteArray("abc"));
    QTest::newRow("block tag keeps its value") << 15 << 8 << hex("01 02 03 04 05 06 07 08") << QVariant(42);
}

void tst_DBTagObject::deviceBytes()
{
    QFETCH(int, type);
    QFETCH(int, length);
    QFETCH(QByteArray, bytes);
    QFETCH(QVariant, expected);
    DBTagObject t(QStringLiteral("D"), eTagDataType(type), PERMISSION_READWRITE, length, QVariant(42), TAG_TYPE_IO, nullptr);
    m_host.clear();
    t.SetData(bytes);
    // QVariant can compare equal across numeric types, so the type is checked separately from the
    // value.
    QCOMPARE(t.GetData().userType(), expected.userType());
    QCOMPARE(t.GetData(), expected);
    // The starting value 42 differs from the expected value of every row below type 15, so each of
    // those must give exactly one notice. The block row keeps 42 and must give none.
    QCOMPARE(m_host.changes(), type >= 15 ? QStringList() : QStringList({"D"}));
    QVERIFY(!t.GetWriteData().isValid()); // device reads never touch the write value
}

// The valueKind column picks the typed member the checks look at: 0 is bVal, 1 strVal, 2 nVal, 3
// fVal and 4 dVal. The live column is the number before it is fitted to that member.
void tst_DBTagObject::projectTagTakesDeviceValue_data()
{
    QTest::addColumn<int>("dataType");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("valueKind");
    QTest::addColumn<double>("live");
    QTest::addColumn<QString>("member"); // the typed member, as text

    QTest::newRow("bit 0 to 1 on a digital tag") << 1 << hex("01") << 0 << 1.0 << "1";
    QTest::newRow("word 37 on a digital tag is 1") << 5 << hex("25 00") << 0 << 1.0 << "1";
    QTest::newRow("Short16 -1 on a digital tag is 1") << 4 << hex("FF FF") << 0 << 1.0 << "1";
    // The bytes are the double 0x4132D68700000000, which is 1234567. Text keeps six significant
    // digits, hence 1.23457e+06, while the numeric members keep the full value.
    QTest::newRow("double on a text tag, 6 digits") << 11 << hex("00 00 00 00 87 D6 32 41") << 1 << 1234567.0 << "1.23457e+06";
    // Truncation goes toward zero, so -2.7 becomes -2 where rounding down would give -3. The live
    // value is written as double(-2.7f) because the single is not exactly -2.7.
    QTest::newRow("float on an integer tag truncates") << 10 << hex("CD CC 2C C0") << 2 << double(-2.7f) << "-2";
    // Eight FF bytes are 2^64 - 1 as an unsigned number, far above the int range, so the integer
    // member must stop at 2147483647 while the live value stays huge.
    QTest::newRow("huge value on an integer tag saturates") << 9 << hex("FF FF FF FF FF FF FF FF") << 2
                                                            << 18446744073709551615.0 << "2147483647";
    QTest::newRow("Long32 on a float tag") << 6 << hex("FE FF FF FF") << 3 << -2.0 << "-2";
    QTest::newRow("Dword32 on a double tag") << 7 << hex("FF FF FF FF") << 4 << 4294967295.0 << "4294967295";
}

void tst_DBTagObject::projectTagTakesDeviceValue()
{
    QFETCH(int, dataType);
    QFETCH(QByteArray, bytes);
    QFETCH(int, valueKind);
    QFETCH(double, live);
    QFETCH(QString, member);

    CGVParamObj param;
    param.m_nKind = CGVParamObj::KindRealTime;
    param.m_Value.nKind = valueKind;
    // No row expects -5, so finding the live value here afterwards proves that the previous value
    // was written as well.
    param.m_dPrevValue = -5;
    DBTagObject t(QStringLiteral("P"), eTagDataType(dataType), PERMISSION_READWRITE, bytes.size(), QVariant(0),
                  TAG_TYPE_IO, nullptr);
    t.SetParamObj(&param);
    t.SetData(bytes);

    QCOMPARE(param.m_dCurrentValue, live);
    QCOMPARE(param.m_dPrevValue, live);
    // dVal is filled for every kind, in addition to the member the kind selects, and the update
    // must leave the kind itself alone.
    QCOMPARE(param.m_Value.dVal, live);
    QCOMPARE(param.m_Value.nKind, valueKind);
    QString got;
    switch (valueKind) {
    case 0: got = QString::number(param.m_Value.bVal); break;
    case 1: got = param.m_Value.strVal; break;
    case 2: got = QString::number(param.m_Value.nVal); break;
    case 3: got = QString::number(double(param.m_Value.fVal)); break;
    // Fixed notation prints 4294967295 in full. The default format has six digits and would give
    // 4.29497e+09.
    default: got = QString::number(param.m_Value.dVal, 'f', 0); break;
    }
    QCOMPARE(got, member);
}

void tst_DBTagObject::onlyRealTimeProjectTagsAreWritten()
{
    CGVParamObj param;
    param.m_nKind = CGVParamObj::KindGlobal;
    param.m_Value.nKind = 4;
    // 9 differs from the 5 the device sends, so it shows whether the project tag was touched. The
    // live tag still takes the 5 and still notifies the host.
    param.m_dCurrentValue = 9;
    DBTagObject t(QStringLiteral("G"), TAG_DT_WORD16, PERMISSION_READWRITE, 2, QVariant(0), TAG_TYPE_IO, nullptr);
    t.SetParamObj(&param);
    m_host.clear();
    t.SetData(hex("05 00"));
    QCOMPARE(t.GetData(), QVariant(5u));
    QCOMPARE(param.m_dCurrentValue, 9.0);
    QCOMPARE(m_host.changes(), QStringList({"G"}));
}

void tst_DBTagObject::unchangedDeviceValueChangesNothing()
{
    CGVParamObj param;
    param.m_nKind = CGVParamObj::KindRealTime;
    param.m_Value.nKind = 4;
    DBTagObject t(QStringLiteral("U"), TAG_DT_WORD16, PERMISSION_READWRITE, 2, QVariant(), TAG_TYPE_IO, nullptr);
    t.SetParamObj(&param);
    t.SetData(hex("07 00"));
    QCOMPARE(param.m_dCurrentValue, 7.0);

    param.m_dCurrentValue = 99; // another writer, e.g. a page entry
    m_host.clear();
    // The new value is compared with the live tag's own value, 7, and not with the project tag's
    // 99. Since 7 equals 7, nothing is passed on and the other writer's 99 survives.
    t.SetData(hex("07 00"));
    QCOMPARE(param.m_dCurrentValue, 99.0);
    QVERIFY(m_host.changes().isEmpty());
}

// An operator's write sets the live value; the project's tag follows at
// once, as the device reading the same value back is no change.
void tst_DBTagObject::runtimeWriteShowsInProjectTag()
{
    CGVParamObj param;
    param.m_nKind = CGVParamObj::KindRealTime;
    param.m_Value.nKind = 4;
    DBTagObject t(QStringLiteral("W"), TAG_DT_WORD16, PERMISSION_READWRITE, 2, QVariant(), TAG_TYPE_IO, nullptr);
    t.SetParamObj(&param);
    t.SetData(hex("01 00"));
    QCOMPARE(param.m_dCurrentValue, 1.0);
    t.SetData(QVariant(0.0), false);
    QCOMPARE(param.m_dCurrentValue, 0.0);
    t.SetData(hex("00 00"));
    QCOMPARE(param.m_dCurrentValue, 0.0);

    // A value that is no number leaves the project's tag alone.
    param.m_dCurrentValue = 5;
    // The live tag accepts the text, but it has no numeric form, so the 5 set above must still be
    // there.
    t.SetData(QVariant(QStringLiteral("on")), false);
    QCOMPARE(param.m_dCurrentValue, 5.0);
}

// The columns follow three separate rules. The host message depends on whether the value differs,
// the listener event depends on notify alone, and the write value is set only when notify is
// false. Going from 3 to 4 with notify thus gives a message and an event but leaves the write
// value invalid.
void tst_DBTagObject::runtimeValue_data()
{
    QTest::addColumn<QVariant>("start");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("notify");
    QTest::addColumn<bool>("message");
    QTest::addColumn<bool>("event");
    QTest::addColumn<QVariant>("writeValue");

    QTest::newRow("same value without notify sets the write value only")
        << QVariant(3) << QVariant(3) << false << false << false << QVariant(3);
    QTest::newRow("new value without notify") << QVariant(3) << QVariant(4) << false << true << false << QVariant(4);
    QTest::newRow("new value with notify fires, keeps write value")
        << QVariant(3) << QVariant(4) << true << true << true << QVariant();
    QTest::newRow("same value with notify still fires") << QVariant(3) << QVariant(3) << true << false << true << QVariant();
}

void tst_DBTagObject::runtimeValue()
{
    QFETCH(QVariant, start);
    QFETCH(QVariant, value);
    QFETCH(bool, notify);
    QFETCH(bool, message);
    QFETCH(bool, event);
    QFETCH(QVariant, writeValue);

    DBTagObject t(QStringLiteral("R"), TAG_DT_LONG32, PERMISSION_READWRITE, 4, start, TAG_TYPE_IO, nullptr);
    QList<QPair<int, QVariant>> seen;
    t.addListener(new CallbackListener([&](const RuntimeEvent &e) {
        // GetData raises EVENT_BEFORE_READ on the same listeners, so the checks below would add
        // entries to the list without this filter.
        if (e.getType() == EVENT_VALUE_CHANGED) {
            // A failing QCOMPARE returns from the lambda only. The test is still marked as failed,
            // but the code after SetData goes on running.
            QCOMPARE(e.getObj(), static_cast<void *>(&t));
            seen.append({int(e.getType()), e.getData()});
        }
    }));
    m_host.clear();
    t.SetData(value, notify);
    QCOMPARE(t.GetData(), value);
    QCOMPARE(t.GetWriteData(), writeValue);
    QCOMPARE(m_host.changes(), message ? QStringList({"R"}) : QStringList());
    QCOMPARE(seen.size(), event ? 1 : 0);
    if (event)
        QCOMPARE(seen.first().second, value);
}

void tst_DBTagObject::beforeReadListenerMayReplaceValue()
{
    DBTagObject t(QStringLiteral("B"), TAG_DT_DOUBLE, PERMISSION_READWRITE, 8, QVariant(1.0), TAG_TYPE_IO, nullptr);
    QVariant offered;
    t.addListener(new CallbackListener([&](const RuntimeEvent &e) {
        if (e.getType() == EVENT_BEFORE_READ) {
            offered = e.getData();
            // GetData raises the event first and picks up the value afterwards, so the 8.0 set
            // here is what the caller gets, while the event itself still carries the old 1.0.
            t.SetData(QVariant(8.0), false);
        }
    }));
    QCOMPARE(t.GetData(), QVariant(8.0));
    QCOMPARE(offered, QVariant(1.0));
}

void tst_DBTagObject::beforeReadOfItselfDoesNotRecurse()
{
    DBTagObject t(QStringLiteral("S"), TAG_DT_DOUBLE, PERMISSION_READWRITE, 8, QVariant(1.0), TAG_TYPE_IO, nullptr);
    int calls = 0;
    t.addListener(new CallbackListener([&](const RuntimeEvent &e) {
        if (e.getType() == EVENT_BEFORE_READ) {
            ++calls;
            // The inner GetData must return the value without raising the event again, or this
            // listener would call itself without end. The first read turns 1 into 2 and the second
            // turns 2 into 3, with one call each.
            t.SetData(QVariant(t.GetData().toDouble() + 1), false);
        }
    }));
    QCOMPARE(t.GetData(), QVariant(2.0));
    QCOMPARE(calls, 1);
    QCOMPARE(t.GetData(), QVariant(3.0)); // the next read raises it again
    QCOMPARE(calls, 2);
}

void tst_DBTagObject::byteGettersFollowValueAndWriteValue()
{
    DBTagObject t(QStringLiteral("W"), TAG_DT_BIT1, PERMISSION_READWRITE, 1, QVariant(0), TAG_TYPE_IO, nullptr);
    t.SetData(QVariant(1), false);
    QCOMPARE(t.GetWriteDataBytes(), hex("01"));
    // With notify set, only the live value goes to 0. The write value keeps the 1 from the step
    // before, so the two byte getters must now differ.
    t.SetData(QVariant(0), true); // value only
    QCOMPARE(t.GetDataBytes(), hex("00"));
    QCOMPARE(t.GetWriteDataBytes(), hex("01"));

    DBTagObject big(QStringLiteral("L"), TAG_DT_LONGLONG64, PERMISSION_READWRITE, 8, QVariant(0), TAG_TYPE_IO, nullptr);
    // This number needs more than the 53 bits a double holds exactly, so a detour through double
    // would change the low bytes.
    big.SetData(hex("FF FF FF FF 12 34 56 78"));
    QCOMPARE(big.GetDataBytes(), hex("FF FF FF FF 12 34 56 78"));
    big.SetData(QVariant(qlonglong(-1)), false);
    QCOMPARE(big.GetWriteDataBytes(), hex("FF FF FF FF FF FF FF FF"));
}

void tst_DBTagObject::portThreadUpdateReachesProjectTagOnGuiThread()
{
    CGVParamObj param;
    param.m_nKind = CGVParamObj::KindRealTime;
    param.m_Value.nKind = 4;
    DBTagObject t(QStringLiteral("Q"), TAG_DT_WORD16, PERMISSION_READWRITE, 2, QVariant(0), TAG_TYPE_IO, nullptr);
    t.SetParamObj(&param);
    m_host.clear();
    // Both updates come from a thread other than the one that runs the test. Joining it before any
    // check means the reads below cannot race with the writes.
    std::thread port([&] {
        t.SetData(hex("0A 00"));
        t.SetData(hex("0B 00"));
    });
    port.join();
    // The live tag has the value at once; the project tag gets it on the GUI thread.
    QCOMPARE(t.GetData(), QVariant(11u));
    // Nothing has run the event loop yet, so the project tag is still at its initial 0 although
    // the host already has both notices.
    QCOMPARE(param.m_dCurrentValue, 0.0);
    QCOMPARE(m_host.changes(), QStringList({"Q", "Q"}));
    // Delivers what the port thread queued. Whether the project tag gets one update or two, it
    // must end on the later value, 0x0B or 11.
    QCoreApplication::processEvents();
    QCOMPARE(param.m_dCurrentValue, 11.0);
    QCOMPARE(param.m_dPrevValue, 11.0);
}

void tst_DBTagObject::deletedTagDropsQueuedUpdate()
{
    CGVParamObj param;
    param.m_nKind = CGVParamObj::KindRealTime;
    param.m_Value.nKind = 4;
    auto *t = new DBTagObject(QStringLiteral("X"), TAG_DT_WORD16, PERMISSION_READWRITE, 2, QVariant(0), TAG_TYPE_IO, nullptr);
    t->SetParamObj(&param);
    std::thread port([&] { t->SetData(hex("05 00")); });
    port.join();
    // The update for value 5 is still waiting when the tag goes away. Running the event loop next
    // must neither touch the deleted tag nor write the project tag.
    delete t;
    QCoreApplication::processEvents();
    QCOMPARE(param.m_dCurrentValue, 0.0);

    // A project tag deleted first is simply not written.
    auto *gone = new CGVParamObj;
    gone->m_nKind = CGVParamObj::KindRealTime;
    DBTagObject t2(QStringLiteral("Y"), TAG_DT_WORD16, PERMISSION_READWRITE, 2, QVariant(0), TAG_TYPE_IO, nullptr);
    t2.SetParamObj(gone);
    std::thread port2([&] { t2.SetData(hex("06 00")); });
    port2.join();
    delete gone;
    QCoreApplication::processEvents();
    // The live tag's link has to clear itself when the project tag is deleted. A stale pointer
    // would make the queued update write to freed memory.
    QVERIFY(!t2.GetParamObj());
}

// The ids column is what the host should record for a message. The prefix match is case-sensitive,
// and repeated prefixes are stripped until only the id is left.
void tst_DBTagObject::valueChangeNotice_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("ids");
    QTest::newRow("notice gives the id") << "VALUE_CHANGE T1" << QStringList({"T1"});
    QTest::newRow("every prefix is removed") << "VALUE_CHANGE VALUE_CHANGE T2" << QStringList({"T2"});
    QTest::newRow("other case is ignored") << "value_change T1" << QStringList();
    QTest::newRow("other messages are ignored") << "START" << QStringList();
}

void tst_DBTagObject::valueChangeNotice()
{
    QFETCH(QString, message);
    QFETCH(QStringList, ids);
    m_host.clear();
    LindrelTime::doMessage(message);
    QCOMPARE(m_host.changes(), ids);

    RuntimeHost::setInstance(nullptr); // without a host the notice goes nowhere
    LindrelTime::doMessage(message);
    // The host is put back before the last check because a failing QCOMPARE returns at once and
    // would leave later code without a host.
    RuntimeHost::setInstance(&m_host);
    QCOMPARE(m_host.changes(), ids);
}

// The application object this macro creates is needed by the tests that call processEvents.
QTEST_MAIN(tst_DBTagObject)
#include "tst_dbtagobject.moc"
