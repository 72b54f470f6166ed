/*
 * Checks how tag definitions are filled from project data: IoDataTag from a CGVParamObj,
 * SysDataTag and TmpDataTag from JSON objects. Much of that data is packed into comma-separated
 * descriptors in which the position of an item decides its meaning. The tests set one descriptor,
 * call LoadData and compare the resulting fields. They also pin the common rule for a wrong number
 * of items: the descriptor is ignored as a whole and the fields keep their defaults.
 */
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/iodatatag.h"
#include "Vantor/core/sysdatatag.h"
#include "Vantor/core/tmpdatatag.h"

#include <QtTest/QtTest>

namespace {

// A connection descriptor of 15 items with one item replaced.
QString connection(int item = -1, const QString &text = QString())
{
    // Position decides the field: 3 is the device name, 4 the permission (读写 is read and write), 5
    // the device address, 6 and 8 the maximum and minimum, 7 the register area, 9 the register
    // address, 10 the initial value, 11 the data type, 12 the scale, 13 the offset and 14 the
    // address in the frame. Items 0 to 2 are flags.
    QStringList items = {"1", "0", "1", "ModbusRTU_1", "读写", "3", "100.5", "AO", "-20",
                         "40001", "7.5", "Word16", "0.1", "2", "4"};
    // With the default of -1 the valid descriptor stays as it is. A replacement text must not
    // contain a comma, or the item count would change too.
    if (item >= 0)
        items[item] = text;
    return items.join(',');
}

// The order is that of the items in an analog alarm descriptor: the key at index i receives item
// i. Reordering the names breaks the comparison in alarmDescriptor().
const char *const kAnalogKeys[] = {"IsAlarm", "Mode", "HShow", "HHShow", "LShow", "LLShow", "POffsetShow",
                                   "NOffsetShow", "FixValue", "Attribute", "HValue", "HHValue", "LValue",
                                   "LLValue", "POffsetValue", "NOffsetValue", "Level"};

} // namespace

class tst_TagDefinitions : public QObject
{
    Q_OBJECT

private slots:
    void constructionDefaults();
    void ioTagFromProjectTag();
    void connectionDescriptor_data();
    void connectionDescriptor();
    void alarmDescriptor_data();
    void alarmDescriptor();
    void archiveDescriptor_data();
    void archiveDescriptor();
    void sysTagFromJson();
    void tmpTagFromJson();
};

// Uses isNull and not isEmpty for the texts, so a default must be a QString never assigned, not
// merely an empty one.
void tst_TagDefinitions::constructionDefaults()
{
    IoDataTag t;
    QCOMPARE(t.m_nLength, 0);
    QCOMPARE(t.m_eDataType, TAG_DT_NONE);
    QVERIFY(t.m_strID.isNull());
    QVERIFY(t.m_strName.isNull());
    QVERIFY(t.m_strDeviceName.isNull());
    QCOMPARE(t.m_ePermission, PERMISSION_READWRITE);
    QVERIFY(t.m_alarmSettings.isEmpty());
    QVERIFY(t.m_functions.GetFuncObjects().isEmpty());
}

// Loads a complete tag and checks the fields one by one, so a shift in the descriptor's positions
// shows up at the first field that moved.
void tst_TagDefinitions::ioTagFromProjectTag()
{
    CGVParamObj p;
    p.m_strIDText = QStringLiteral("T100");
    p.m_strTagName = QStringLiteral("Tank");
    p.m_strDefDescription = QStringLiteral("tank level");
    p.m_strUnit = QStringLiteral("m");
    p.m_strIOConnect = connection();
    p.m_strFunction = QStringLiteral("GetVariableValue(Level2)-变量被读取前");
    p.m_strComment = QStringLiteral("north");
    IoDataTag t;
    t.LoadData(&p);
    QCOMPARE(t.m_strID, QStringLiteral("T100"));
    QCOMPARE(t.m_strName, QStringLiteral("Tank"));
    QCOMPARE(t.m_strDescription, QStringLiteral("tank level"));
    QCOMPARE(t.m_strUnit, QStringLiteral("m"));
    QCOMPARE(t.m_strFunction, p.m_strFunction);
    QCOMPARE(t.m_strComments, QStringLiteral("north"));
    // The function text is kept as written and also parsed, here into one function object.
    QCOMPARE(t.m_functions.GetFuncObjects().size(), 1);

    QVERIFY(t.m_bFlag1);
    QVERIFY(!t.m_bFlag2);
    QVERIFY(t.m_bFlag3);
    QCOMPARE(t.m_strDeviceName, QStringLiteral("ModbusRTU_1"));
    QCOMPARE(t.m_ePermission, PERMISSION_READWRITE);
    QCOMPARE(t.m_nDeviceAddress, 3);
    QCOMPARE(t.m_dMaxValue, 100.5);
    QCOMPARE(t.m_strRegisterArea, QStringLiteral("AO"));
    QCOMPARE(t.m_dMinValue, -20.0);
    QCOMPARE(t.m_nRegisterAddress, 40001);
    QCOMPARE(t.m_dInitializeValue, 7.5);
    // Item 11 sets both types. The length is not in the descriptor; it follows from the type, 2
    // bytes for Word16.
    QCOMPARE(t.m_eDataType, TAG_DT_WORD16);
    QCOMPARE(t.m_eDeviceDataType, TAG_DT_WORD16);
    QCOMPARE(t.m_nLength, 2);
    QCOMPARE(t.m_dScale, 0.1);
    QCOMPARE(t.m_nOffset, 2);
    QCOMPARE(t.m_nInFrameAddress, 4);

    // A fresh tag is loaded from the same object without its function text, so the first tag's
    // parsed functions cannot leak into the result.
    p.m_strFunction.clear();
    IoDataTag none;
    none.LoadData(&p);
    QVERIFY(none.m_functions.GetFuncObjects().isEmpty());
}

// Permissions are numbers here: 0 is read and write, 1 read only (只读) and 2 write only (只写). In an
// ignored descriptor the 0 is the default and not a parsed value.
void tst_TagDefinitions::connectionDescriptor_data()
{
    QTest::addColumn<QString>("descriptor");
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("permission");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("address");

    QTest::newRow("14 items are ignored") << connection().section(',', 0, 13) << QString() << 0 << 0 << 0 << 0;
    // The added comma creates a sixteenth, empty item, which is enough to reject the whole
    // descriptor.
    QTest::newRow("16 items are ignored") << connection() + "," << QString() << 0 << 0 << 0 << 0;
    QTest::newRow("read only") << connection(4, "只读") << "ModbusRTU_1" << 1 << 5 << 2 << 40001;
    QTest::newRow("write only") << connection(4, "只写") << "ModbusRTU_1" << 2 << 5 << 2 << 40001;
    // Text that is present but unknown gives read only, whereas an ignored descriptor leaves the
    // default of read and write.
    QTest::newRow("unknown permission is read only") << connection(4, "abc") << "ModbusRTU_1" << 1 << 5 << 2 << 40001;
    // An unknown type gives type 0 and length 0 but does not reject the descriptor: device and
    // address are still taken.
    QTest::newRow("lower-case type is unknown") << connection(11, "float") << "ModbusRTU_1" << 0 << 0 << 0 << 40001;
    QTest::newRow("String is 256 bytes") << connection(11, "String") << "ModbusRTU_1" << 0 << 13 << 256 << 40001;
    QTest::newRow("DwordDword64 is 8 bytes") << connection(11, "DwordDword64") << "ModbusRTU_1" << 0 << 9 << 8 << 40001;
    // The number is parsed as a whole, so "4x1" gives 0 and not the leading 4.
    QTest::newRow("unparsed number is 0") << connection(9, "4x1") << "ModbusRTU_1" << 0 << 5 << 2 << 0;
    QTest::newRow("empty device name") << connection(3, "") << "" << 0 << 5 << 2 << 40001;
    QTest::newRow("three commas are four items") << ",,," << QString() << 0 << 0 << 0 << 0;
}

void tst_TagDefinitions::connectionDescriptor()
{
    QFETCH(QString, descriptor);
    QFETCH(QString, device);
    QFETCH(int, permission);
    QFETCH(int, type);
    QFETCH(int, length);
    QFETCH(int, address);
    CGVParamObj p;
    p.m_strIOConnect = descriptor;
    IoDataTag t;
    t.LoadData(&p);
    QCOMPARE(t.m_strDeviceName, device);
    QCOMPARE(int(t.m_ePermission), permission);
    QCOMPARE(int(t.m_eDataType), type);
    QCOMPARE(int(t.m_eDeviceDataType), type);
    QCOMPARE(t.m_nLength, length);
    QCOMPARE(t.m_nRegisterAddress, address);
}

// The signal class and the item count must agree, 17 for Analog and 9 for Digital; otherwise no
// settings are stored. The kind is then 0, the same as for Analog, so the stored settings are what
// tells the two cases apart.
void tst_TagDefinitions::alarmDescriptor_data()
{
    QTest::addColumn<QString>("signalClass");
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("keys");

    QStringList analog;
    for (const char *k : kAnalogKeys)
        analog.append(QLatin1String(k));
    QTest::newRow("Analog with 17 items") << "Analog" << 17 << 0 << analog;
    QTest::newRow("Digital with 9 items") << "Digital" << 9 << 1
        << QStringList({"IsAlarm", "Mode", "Description", "FalseShow", "TrueShow", "NormalValue", "TrueValue",
                        "Level", "Attribute"});
    QTest::newRow("Analog with 9 items stores nothing") << "Analog" << 9 << 0 << QStringList();
    QTest::newRow("Digital with 17 items stores nothing") << "Digital" << 17 << 0 << QStringList();
    QTest::newRow("class compared exactly") << "analog" << 17 << 0 << QStringList();
}

void tst_TagDefinitions::alarmDescriptor()
{
    QFETCH(QString, signalClass);
    QFETCH(int, items);
    QFETCH(int, kind);
    QFETCH(QStringList, keys);
    QStringList values;
    // Numbered values v0, v1 and so on make a value stored under the wrong key visible.
    for (int i = 0; i < items; ++i)
        values.append(QStringLiteral("v%1").arg(i));
    CGVParamObj p;
    p.m_strSignalClass = signalClass;
    p.m_strAlarm = values.join(',');
    IoDataTag t;
    t.LoadData(&p);
    QCOMPARE(t.m_nAlarmKind, kind);
    // The size is compared first because value() returns an empty string for a missing key;
    // together the checks rule out both missing and extra entries.
    QCOMPARE(t.m_alarmSettings.size(), keys.size());
    for (int i = 0; i < keys.size(); ++i)
        QCOMPARE(t.m_alarmSettings.value(keys.at(i)), values.at(i));
}

// The third item picks the save mode: 周期存盘 (periodic) is 0, 变位存盘 (on change) is 1 and 整点存盘 (on the
// hour) is 2. Seven items are needed. The second item has no column and is not checked.
void tst_TagDefinitions::archiveDescriptor_data()
{
    QTest::addColumn<QString>("descriptor");
    QTest::addColumn<bool>("flag1");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("flag3");
    QTest::addColumn<double>("value1");
    QTest::addColumn<double>("value2");
    QTest::newRow("periodic") << "1,0,周期存盘,12,1,2.5,3" << true << 0 << 12 << true << 2.5 << 3.0;
    // The number "x" does not parse and becomes 0, as does the empty sixth item.
    QTest::newRow("on change") << "0,1,变位存盘,x,0,,-1" << false << 1 << 0 << false << 0.0 << -1.0;
    // Only "1" has set a flag in these rows; the word "true" in the fifth item reads as false.
    QTest::newRow("on the hour, empty value is 0") << "1,1,整点存盘,5,true,,4" << true << 2 << 5 << false << 0.0 << 4.0;
    QTest::newRow("unknown mode is periodic") << "1,1,daily,5,1,1,1" << true << 0 << 5 << true << 1.0 << 1.0;
    // The first item is "1", yet the flag stays false, which shows that nothing is taken from a
    // short descriptor.
    QTest::newRow("6 items are ignored") << "1,1,整点存盘,5,1,1" << false << 0 << 0 << false << 0.0 << 0.0;
}

void tst_TagDefinitions::archiveDescriptor()
{
    QFETCH(QString, descriptor);
    QFETCH(bool, flag1);
    QFETCH(int, mode);
    QFETCH(int, number);
    QFETCH(bool, flag3);
    QFETCH(double, value1);
    QFETCH(double, value2);
    CGVParamObj p;
    p.m_strArchive = descriptor;
    IoDataTag t;
    t.LoadData(&p);
    QCOMPARE(t.m_bArchive1, flag1);
    QCOMPARE(t.m_nSaveMode, mode);
    QCOMPARE(t.m_nArchiveNumber, number);
    QCOMPARE(t.m_bArchive3, flag3);
    QCOMPARE(t.m_dArchiveValue1, value1);
    QCOMPARE(t.m_dArchiveValue2, value2);
}

void tst_TagDefinitions::sysTagFromJson()
{
    const QJsonObject json{{"sID", "S1"}, {"sName", "Clock"}, {"sUnit", "s"},
                           {"sProjectConverter", "SetValueToVariable(A,1)-变量值被修改"}};
    SysDataTag t;
    t.LoadData(json);
    QCOMPARE(t.m_strID, QStringLiteral("S1"));
    QCOMPARE(t.m_strName, QStringLiteral("Clock"));
    QCOMPARE(t.m_strUnit, QStringLiteral("s"));
    QCOMPARE(t.m_strDescription, QString()); // missing member
    // The JSON names no data type; the tag is a String one with length 0, not the 256 that the
    // type name brings in an I/O descriptor.
    QCOMPARE(t.m_eDataType, TAG_DT_STRING);
    QCOMPARE(t.m_nLength, 0);
    QCOMPARE(t.m_functions.GetFuncObjects().size(), 1);
}

// The attribute text holds the permission followed by four numbers, and the empty third item
// becomes 0. Alarm and archive descriptors follow the same layout as for I/O tags.
void tst_TagDefinitions::tmpTagFromJson()
{
    QStringList alarm;
    for (int i = 0; i < 9; ++i)
        alarm.append(QString::number(i));
    const QJsonObject json{{"sID", "M1"}, {"sActionScope", "all"}, {"sDataAttribute", "只写,1,,3.5,-4"},
                           {"sDataType", "Digital"}, {"sAlarm", alarm.join(',')},
                           {"sArchiveFile", "1,1,变位存盘,9,1,0.5,0.25"}};
    TmpDataTag t;
    t.LoadData(json);
    QCOMPARE(t.m_strID, QStringLiteral("M1"));
    // "Digital" in sDataType selects the alarm layout and does not become the data type, which is
    // String.
    QCOMPARE(t.m_eDataType, TAG_DT_STRING);
    QCOMPARE(t.m_strActionScope, QStringLiteral("all"));
    QCOMPARE(t.m_ePermission, PERMISSION_WRITEONLY);
    QCOMPARE(t.m_dAttribute1, 1.0);
    QCOMPARE(t.m_dAttribute2, 0.0);
    QCOMPARE(t.m_dAttribute3, 3.5);
    QCOMPARE(t.m_dAttribute4, -4.0);
    QCOMPARE(t.m_nAlarmKind, 1);
    // TrueValue is the seventh key of the digital layout, index 6, and the items were filled with
    // their own index.
    QCOMPARE(t.m_alarmSettings.value("TrueValue"), QStringLiteral("6"));
    QCOMPARE(t.m_nSaveMode, 1);
    QCOMPARE(t.m_dArchiveValue2, 0.25);

    // Three items instead of five: although the text starts with 只写 (write only), the permission
    // stays at read and write.
    TmpDataTag bad;
    bad.LoadData(QJsonObject{{"sDataAttribute", "只写,1,2"}});
    QCOMPARE(bad.m_ePermission, PERMISSION_READWRITE);
    QCOMPARE(bad.m_dAttribute1, 0.0);
}

QTEST_MAIN(tst_TagDefinitions)
#include "tst_tagdefinitions.moc"
