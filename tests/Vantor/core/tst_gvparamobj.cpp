/*
 * Checks how a tag object is streamed to bytes and back, copied, filled from XML elements, and
 * turned into averages and daily statistics. Small helpers at the top produce the bytes, read them
 * back and build one-element XML, so a slot can send a tag through write and read and inspect the
 * second tag. Table-driven slots fetch rows from the _data slot of the same name. The statistics
 * slots create a project first and never pass it to the tag, yet the results follow that project's
 * span and minute, so the project must exist before Statics is called.
 */
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/workspaceobj.h"

#include <QDomDocument>
#include <QtTest>

namespace
{
// A tag just constructed, field by field from the file layout.
const char *const FreshTagHex =
    "ffffffffffffffff00000000"                       // items 1, 2 null, item 3
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"
    "00000000"                                       // item 14 empty
    "0000000000000001"                               // value: kind 0, true
    "0000000000000000"                               // description, other
    "000000640000000000000000405900000000000000"     // kind 100, limits 0 and 100, no alarm
    "00000000000000004062c0000000000000000000"       // low-low 0, high-high 150, switches
    "00000000000000000000000000"                     // id 0, save data, initial 0
    "c0c387800000000040c38780000000000000000001"     // range -9999 to 9999, cycle, step 1
    "00000012006c006f00630061006c0068006f0073007400000000ffffffff00000000"
    "000000000000000000000000000000000000000000000000000000000000000000"
    "000000000000000000000000000000000000"           // device, type, addresses, flags
    "00000000000001f600000000000000000000000100000001";

// No stream version is set here or in read, so both sides use the default format of the Qt library
// in use and agree with each other.
QByteArray write(const CGVParamObj &tag)
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s << tag;
    return out;
}

// The result is the stream status after the whole tag was taken. A record that ends too soon gives
// false, so check the result before looking at the tag.
bool read(const QByteArray &bytes, CGVParamObj &tag)
{
    QDataStream s(bytes);
    s >> tag;
    return s.status() == QDataStream::Ok;
}

// The text goes in as a child text node, which is what QDomElement::text() collects. The element
// has to be appended to the document before the return, because documentElement() finds only a
// node that is in the tree.
QDomElement element(const QString &name, const QString &text)
{
    QDomDocument doc;
    QDomElement e = doc.createElement(name);
    e.appendChild(doc.createTextNode(text));
    doc.appendChild(e);
    return doc.documentElement();
}
}

class TestGVParamObj : public QObject
{
    Q_OBJECT

private slots:
    void freshTagStreamForm();
    void nullTextsStayNull();
    void readingFixesNameConnectionAndLiveValue();
    void copyLeavesOwnFields();
    void loadXml_data();
    void loadXml();
    void loadXmlValueKind_data();
    void loadXmlValueKind();
    void hourAverage_data();
    void hourAverage();
    void fiveMinuteAverage_data();
    void fiveMinuteAverage();
    void secondSamples();
    void statics();
    void staticsOutsideTheWindow();
};

// Pins the stored layout. Adding, dropping, reordering or resizing a streamed field, or changing a
// constructor default, alters the hex text and fails here.
void TestGVParamObj::freshTagStreamForm()
{
    CGVParamObj tag;
    QCOMPARE(write(tag).toHex(), QByteArray(FreshTagHex));
}

void TestGVParamObj::nullTextsStayNull()
{
    CGVParamObj tag;
    CGVParamObj back;
    // The target starts with a text of its own, so the null check shows that reading overwrites it
    // and does not merely leave a new tag alone.
    back.m_strUnit = "x";
    QVERIFY(read(write(tag), back));
    for (const QString *text : {&back.m_strIDText, &back.m_strSignalClass, &back.m_strTagName,
                                &back.m_strUnit, &back.m_strComment, &back.m_strText12})
        QVERIFY(text->isNull());
    // The name copy takes item 4, so it is null now as well.
    QVERIFY(back.m_strName.isNull());
    // Items 1 to 3 take 12 bytes and the ten null texts after them 40, so the first 52 bytes, 104
    // hex digits, equal those of a fresh tag. Item 14 was an empty text, length 00000000, and is
    // now written as ffffffff, the mark QDataStream uses for a null string.
    const QByteArray again = write(back);
    QCOMPARE(again.left(52).toHex(), QByteArray(FreshTagHex).left(104));
    QCOMPARE(again.mid(52, 4).toHex(), QByteArray("ffffffff"));
}

void TestGVParamObj::readingFixesNameConnectionAndLiveValue()
{
    CGVParamObj tag;
    // The two names differ on purpose: after reading, both must hold the tag name, so the
    // separately set "Other" is lost.
    tag.m_strTagName = "Pump";
    tag.m_strName = "Other";
    tag.m_strConnectDB = "db.example";
    tag.m_dInitValue = 12.5;
    // The live value 99 must not come back. A tag that was just read starts from its initial
    // value, here 12.5.
    tag.m_dCurrentValue = 99;
    tag.m_strDBTag = "dbtag";
    CGVParamObj back;
    QVERIFY(read(write(tag), back));
    QCOMPARE(back.m_strName, QString("Pump"));
    QCOMPARE(back.m_strTagName, QString("Pump"));
    QCOMPARE(back.m_strConnectDB, QString("localhost"));
    QCOMPARE(back.m_dCurrentValue, 12.5);
    QCOMPARE(back.m_strDBTag, QString("dbtag"));
    // A short record fails the stream.
    CGVParamObj cut;
    QVERIFY(!read(write(tag).left(100), cut));
}

// Copy is partial. Settings and the live value go along, while the ID, connection, alarm and
// archive texts, the database tag, the previous value and the minute samples start as in a new
// tag. A new field needs a decision on which side it belongs.
void TestGVParamObj::copyLeavesOwnFields()
{
    CGVParamObj src;
    src.m_strIDText = "id";
    src.m_strSignalClass = "Analog";
    src.m_nNumber3 = 3;
    src.m_strTagName = "T";
    src.m_strIOConnect = "io";
    src.m_strAlarm = "al";
    src.m_strArchive = "ar";
    src.m_strText11 = "11";
    src.m_strText12 = "12";
    src.m_strFunction = "fn";
    src.m_strName = "T";
    src.m_Value = FANY(QString("v"));
    src.m_nID = 7;
    src.m_strDBTag = "db";
    src.m_nNumber59 = 9;
    src.m_dCurrentValue = 4;
    src.m_dPrevValue = 3;
    src.m_fMinutes[0] = 1;

    // The caller owns the tag that Copy returns; the scoped pointer deletes it even when a check
    // below ends the slot early.
    QScopedPointer<CGVParamObj> copy(src.Copy());
    QCOMPARE(copy->m_nNumber3, 3);
    QCOMPARE(copy->m_strTagName, QString("T"));
    QCOMPARE(copy->m_strFunction, QString("fn"));
    QCOMPARE(copy->m_Value.strVal, QString("v"));
    QCOMPARE(copy->m_nID, 7);
    QCOMPARE(copy->m_nNumber59, 9);
    QCOMPARE(copy->m_dCurrentValue, 4.0);
    for (const QString *text : {&copy->m_strIDText, &copy->m_strSignalClass,
                                &copy->m_strIOConnect, &copy->m_strAlarm, &copy->m_strArchive,
                                &copy->m_strText11, &copy->m_strText12})
        QVERIFY(text->isNull());
    // This asks for less than the isNull checks above: a null text and an empty one both pass.
    QVERIFY(copy->m_strDBTag.isEmpty());
    QCOMPARE(copy->m_dPrevValue, 0.0);
    QCOMPARE(copy->m_fMinutes[0], 0.0f);
}

// The field column is a key into the map that loadXml builds, not an XML name, so a new key has to
// be added in both places.
void TestGVParamObj::loadXml_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("name copy") << "TagName" << "Flow" << "name" << QVariant("Flow");
    QTest::newRow("kind") << "TagVariableType" << "2" << "kind" << QVariant(2);
    QTest::newRow("high limit") << "TagHighValue" << "80.25" << "high" << QVariant(80.25);
    QTest::newRow("alarm switch") << "TagWarning" << "1" << "warning" << QVariant(true);
    QTest::newRow("id") << "TagUniqueID" << "30001" << "id" << QVariant(30001);
    QTest::newRow("safety zone") << "strSafetyZone" << "4" << "zone" << QVariant(4);
    QTest::newRow("device") << "DevName" << "MODBUSRTU_1" << "device" << QVariant("MODBUSRTU_1");
    QTest::newRow("port") << "Port" << "1502" << "port" << QVariant(1502);
    QTest::newRow("live value") << "TagCurrentValue" << "7.5" << "live" << QVariant(7.5);
    // The test puts 12 into the register address first, so the expected 0 proves that unreadable
    // text is stored as 0 and does not leave the old number.
    QTest::newRow("number not a number") << "RegAddr" << "x" << "reg" << QVariant(0);
    QTest::newRow("unknown element changes nothing") << "Whatever" << "5" << "high"
                                                     << QVariant(100.1);
}

void TestGVParamObj::loadXml()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    CGVParamObj tag;
    tag.m_dHighValue = 100.1;   // not a float: must keep its precision
    tag.m_nRegAddr = 12;
    tag.LoadXml(element(name, text));
    // Collects the fields after loading under the keys the rows use. A key missing here yields an
    // invalid QVariant, which makes the row fail instead of passing unnoticed.
    const QMap<QString, QVariant> fields{
        {"name", tag.m_strName},     {"kind", tag.m_nKind},       {"high", tag.m_dHighValue},
        {"warning", tag.m_bWarning}, {"id", tag.m_nID},           {"zone", tag.m_nSafetyZone},
        {"device", tag.m_strDevName}, {"port", tag.m_nPort},      {"live", tag.m_dCurrentValue},
        {"reg", tag.m_nRegAddr}};
    QCOMPARE(fields.value(field), value);
    // Loading one element must not disturb another field. Had 100.1 passed through a float, it
    // would be about 100.0999985 and fail this exact comparison.
    if (field != "high")
        QCOMPARE(tag.m_dHighValue, 100.1);
}

void TestGVParamObj::loadXmlValueKind_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::newRow("boolean") << "0" << 0;
    QTest::newRow("text") << "1" << 1;
    QTest::newRow("integer") << "2" << 2;
    QTest::newRow("float") << "3" << 3;
    QTest::newRow("double") << "4" << 4;
    QTest::newRow("colour kind") << "5" << 5;
    QTest::newRow("kind 6") << "6" << 6;
    // The expected 2 is the kind the test sets before loading, so 7 is refused and the old kind
    // stays.
    QTest::newRow("7 leaves it") << "7" << 2;
    QTest::newRow("not a number is kind 0") << "x" << 0;
}

void TestGVParamObj::loadXmlValueKind()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    CGVParamObj tag;
    // Starting from kind 2 with content 42 separates two effects: text "2" keeps the kind but
    // resets the content to 0, whereas "7" must leave the kind as it is.
    tag.m_Value.nKind = 2;
    tag.m_Value.nVal = 42;
    tag.LoadXml(element("PropertyValueType", text));
    QCOMPARE(tag.m_Value.nKind, kind);
    if (text == "2")
        QCOMPARE(tag.m_Value.nVal, 0);   // the kind's default content
    // Covers both "0" and "x". The default content of the boolean kind is true, held as 1.
    if (kind == 0)
        QCOMPARE(tag.m_Value.bVal, 1);
    if (kind == 1)
        QVERIFY(tag.m_Value.strVal.isNull());
}

void TestGVParamObj::hourAverage_data()
{
    QTest::addColumn<QList<float>>("samples");
    QTest::addColumn<float>("average");
    // (2 + 4) / 2 = 3. Counting the two zeros as samples would give 1.5.
    QTest::newRow("zeros ignored") << QList<float>{0, 2, 0, 4} << 3.0f;
    QTest::newRow("none: the live value") << QList<float>{} << 9.5f;
    QTest::newRow("tiny counts as zero") << QList<float>{0.000001f, 6} << 6.0f;
    // (-2 + 4) / 2 = 1, so a sample is dropped for being close to zero and not for being below it.
    QTest::newRow("negative values count") << QList<float>{-2, 4} << 1.0f;
}

void TestGVParamObj::hourAverage()
{
    QFETCH(QList<float>, samples);
    CGVParamObj tag;
    tag.m_dCurrentValue = 9.5;
    // Minutes that are not filled stay 0 and so drop out of the average. With an empty list
    // nothing is left and the live value 9.5 is returned.
    for (int i = 0; i < samples.size(); ++i)
        tag.m_fMinutes[i] = samples[i];
    QTEST(tag.GetHourAvg(), "average");
}

void TestGVParamObj::fiveMinuteAverage_data()
{
    QTest::addColumn<int>("minute");
    QTest::addColumn<float>("average");
    QTest::newRow("not a multiple of five: live value") << 7 << 9.5f;
    // The window wraps into the end of the hour. Sample 57 is left at 0, so the average is (55 +
    // 56 + 58 + 59) / 4 = 57; with the zero counted it would be 45.6.
    QTest::newRow("minute 0: samples 55 to 59, zeros ignored") << 0 << 57.0f;
    QTest::newRow("minute 10: samples 5 to 9") << 10 << 7.0f;
    QTest::newRow("minute 30: all zero, live value") << 30 << 9.5f;
    // 65 and -5 are both multiples of five, so these two rows exercise the range check and not the
    // one for multiples.
    QTest::newRow("out of the hour: live value") << 65 << 9.5f;
    QTest::newRow("negative: live value") << -5 << 9.5f;
}

void TestGVParamObj::fiveMinuteAverage()
{
    QFETCH(int, minute);
    CGVParamObj tag;
    tag.m_dCurrentValue = 9.5;
    for (int i : {5, 6, 7, 8, 9, 55, 56, 58, 59})
        tag.m_fMinutes[i] = float(i);   // sample 57 stays 0
    QTEST(tag.GetFiveMinAvg(minute), "average");
}

void TestGVParamObj::secondSamples()
{
    CGVParamObj tag;
    // One value more than the buffer holds: the 1 falls out at the front, leaving the oldest, 2,
    // at index 0 and the newest, 601, at index 599.
    for (int v = 1; v <= 601; ++v) {
        tag.m_dCurrentValue = v;
        tag.Fresh1S();
    }
    QCOMPARE(tag.m_fSeconds[0], 2.0f);
    QCOMPARE(tag.m_fSeconds[599], 601.0f);
}

void TestGVParamObj::statics()
{
    CWorkSpaceObj project;
    // The span covers the whole day, so the outcome does not depend on the hour at which the test
    // runs.
    project.SetStatisticSpan(0, 24);
    // Minute 61 of the day is 01:01, so the sample belongs in slot 61 - 60 = 1 of the minute
    // buffer.
    project.m_nMinuteOfDay = 61;
    CGVParamObj tag;
    tag.m_dCurrentValue = 10;
    tag.Statics();
    QCOMPARE(tag.m_fDayMax, 10.0f);
    QCOMPARE(tag.m_fDayMin, 10.0f);
    QCOMPARE(tag.m_nCount, 1);
    QCOMPARE(tag.m_fDayAvg, 10.0f);
    QCOMPARE(tag.m_nMinuteMarker, 61);
    QCOMPARE(tag.m_fMinutes[1], 10.0f);

    // Same minute: only the extremes move.
    tag.m_dCurrentValue = 4;
    tag.Statics();
    QCOMPARE(tag.m_fDayMin, 4.0f);
    QCOMPARE(tag.m_nCount, 1);
    QCOMPARE(tag.m_fMinutes[1], 10.0f);

    // Next minute: the running average, kept inside the day's range.
    project.m_nMinuteOfDay = 62;
    // The minute marker moves from 61 to 62, so the value counts: (10 + 4) / 2 = 7, which lies
    // between the day's minimum 4 and maximum 10.
    tag.Statics();
    QCOMPARE(tag.m_nCount, 2);
    QCOMPARE(tag.m_fDayAvg, 7.0f);
    QCOMPARE(tag.m_fMinutes[2], 4.0f);

    // A value near zero counts for neither the minimum nor the average.
    project.m_nMinuteOfDay = 63;
    tag.m_dCurrentValue = 0.00005;
    tag.Statics();
    QCOMPARE(tag.m_fDayMin, 4.0f);
    QCOMPARE(tag.m_nCount, 2);
}

void TestGVParamObj::staticsOutsideTheWindow()
{
    CWorkSpaceObj project;
    // The span is built around the current hour because the window is checked against the real
    // clock, not against m_nMinuteOfDay.
    const int hour = QTime::currentTime().hour();
    project.SetStatisticSpan(hour + 1, hour + 2);   // the window has not begun
    CGVParamObj tag;
    tag.m_dCurrentValue = 10;
    tag.Statics();
    QCOMPARE(tag.m_fDayMax, 0.0f);
    QCOMPARE(tag.m_nCount, 0);
    // The end hour is already outside the span. At midnight this becomes 0 to 0, which is empty as
    // well.
    project.SetStatisticSpan(0, hour);   // ended at this hour
    tag.Statics();
    QCOMPARE(tag.m_fDayMax, 0.0f);
}

QTEST_MAIN(TestGVParamObj)
#include "tst_gvparamobj.moc"
