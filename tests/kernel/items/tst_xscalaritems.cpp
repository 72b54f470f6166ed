/*
 * Data-driven Qt Test cases for the small value items: signed and unsigned integers, flags and
 * enums. Most rows carry an ItemFactory, a callable that builds a new item, so a test owns what it
 * creates and works on it through the base class GVPPoolItem. The tests then scale, clone,
 * compare, store and reload the items, or pass their values through FANY. The record tests compare
 * bytes with named hex fixtures, so a change in the stored form shows up there.
 */
#include "fixture.h"
#include "itemtesthelpers.h"
#include "testvalues.h"

#include "kernel/items/fany.h"
#include "kernel/items/xscalaritems.h"

#include <QtTest/QtTest>

class tst_XScalarItems : public QObject
{
    Q_OBJECT

private slots:
    void scaleMetrics_data();
    void scaleMetrics();
    void clonesKeepTheirClass_data();
    void clonesKeepTheirClass();
    void int32EqualityNeverHolds();
    void equalityAndCompare_data();
    void equalityAndCompare();
    void records_data();
    void records();
    void lineJointVersions();
    void createTypeDefaults_data();
    void createTypeDefaults();
    void queryAndPutValue();
    void presentation_data();
    void presentation();
    void enumPositions();
};

void tst_XScalarItems::scaleMetrics_data()
{
    QTest::addColumn<ItemFactory>("make");
    QTest::addColumn<long>("mul");
    QTest::addColumn<long>("div");
    QTest::addColumn<qint32>("expected");

    // The lambda is wrapped in ItemFactory because each lambda has a type of its own, which would
    // not match the column.
    QTest::newRow("width 1000 x 3/2") << ItemFactory([] { return new XLineWidthItem(1000L); }) << 3L << 2L << 1500;
    // Half the divisor is added before dividing, also for negative values: (-3000 + 1) / 2 is
    // -2999 / 2, and integer division cuts this to -1499.
    QTest::newRow("width -1000 x 3/2 adds the half divisor") << ItemFactory([] { return new XLineWidthItem(-1000L); })
                                                              << 3L << 2L << -1499;
    // A divisor of 0 skips the division, leaving the product 7 * 5.
    QTest::newRow("width 7 x 5/0 stays undivided") << ItemFactory([] { return new XLineWidthItem(7L); }) << 5L << 0L << 35;
    // The product 4000000000 is above the int32 maximum of 2147483647, and this item then becomes
    // 0. The radius item below treats the same product differently.
    QTest::newRow("width beyond int32 gives 0") << ItemFactory([] { return new XLineWidthItem(2000000000L); }) << 2L
                                                << 1L << 0;
    QTest::newRow("radius 0 stays 0") << ItemFactory([] { return new GVXEckenradiusItem(0); }) << 7L << 3L << 0;
    QTest::newRow("radius 0 stays 0 with divisor 0") << ItemFactory([] { return new GVXEckenradiusItem(0); }) << 7L
                                                     << 0L << 0;
    // 4000000000 - 4294967296 = -294967296: the product wraps instead of becoming 0.
    QTest::newRow("radius keeps the low 32 bits") << ItemFactory([] { return new GVXEckenradiusItem(2000000000); })
                                                  << 2L << 1L << -294967296;
    // (10 * 1 + 1) / 2 is 11 / 2, cut to 5.
    QTest::newRow("transform reference 10 x 1/2") << ItemFactory([] { return new GVXTransformRef1XItem(10); }) << 1L
                                                  << 2L << 5;
}

void tst_XScalarItems::scaleMetrics()
{
    QFETCH(ItemFactory, make);
    QFETCH(long, mul);
    QFETCH(long, div);
    QFETCH(qint32, expected);
    std::unique_ptr<GVPPoolItem> item(make());
    QVERIFY(item->HasMetrics());
    // The result is 1 in all rows, including those with divisor 0 or a product that is too large,
    // so it does not report such cases.
    QCOMPARE(item->ScaleMetrics(mul, div), 1);
    // The cast is unchecked, so a new row must use an item derived from CGVCntInt32Item.
    QCOMPARE(static_cast<CGVCntInt32Item*>(item.get())->GetValue(), expected);
}

void tst_XScalarItems::clonesKeepTheirClass_data()
{
    QTest::addColumn<ItemFactory>("make");
    QTest::addColumn<bool>("metrics");
    QTest::newRow("line end width") << ItemFactory([] { return new XLineEndWidthItem(200L); }) << true;
    QTest::newRow("transform reference") << ItemFactory([] { return new GVXTransformRef1XItem(10); }) << true;
    QTest::newRow("circle end angle") << ItemFactory([] { return new GVXCircEndAngleItem(36000); }) << false;
    QTest::newRow("plain int32") << ItemFactory([] { return new CGVXInt32Item(1234, 5); }) << false;
}

void tst_XScalarItems::clonesKeepTheirClass()
{
    QFETCH(ItemFactory, make);
    QFETCH(bool, metrics);
    std::unique_ptr<GVPPoolItem> item(make());
    std::unique_ptr<GVPPoolItem> copy(item->Clone());
    // Catches a derived class that inherits Clone() from its base, which would lose its own type
    // in the copy.
    QVERIFY(copy->Type() == item->Type());
    QCOMPARE(copy->GetPropId(), item->GetPropId());
    // A clone starts with no references, whatever the count of its source.
    QCOMPARE(copy->GetRefCount(), size_t(0));
    QCOMPARE(bool(copy->HasMetrics()), metrics);
    // Only the rows with metrics are scaled. The source is read after the copy has been doubled,
    // so 400 against 2 * 200 also proves that the source did not change.
    if (metrics) {
        copy->ScaleMetrics(2, 1);
        QCOMPARE(static_cast<CGVCntInt32Item*>(copy.get())->GetValue(),
                 2 * static_cast<CGVCntInt32Item*>(item.get())->GetValue());
    }
}

// Item sets and pools rely on this: every put of a signed 32-bit item counts
// as a change and gets its own pool copy.
void tst_XScalarItems::int32EqualityNeverHolds()
{
    XLineWidthItem a(5L);
    std::unique_ptr<GVPPoolItem> b(a.Clone());
    // Not even an item compared with itself is equal, so == cannot be used to look for one of
    // these items.
    QVERIFY(!(a == a));
    QVERIFY(!(a == *b));
    QVERIFY(a != *b);
    // Compare still sees equal values and returns 0. It is the call to use when the value matters.
    QCOMPARE(a.Compare(*b), 0);
    CGVCntInt32Item base(1002, 5);
    QVERIFY(!(base == base));
}

void tst_XScalarItems::equalityAndCompare_data()
{
    QTest::addColumn<ItemFactory>("left");
    QTest::addColumn<ItemFactory>("right");
    QTest::addColumn<bool>("equal");
    QTest::addColumn<int>("compare");

    // Flags are compared by their stored number: 1 and 2 both mean true but are not equal.
    QTest::newRow("bool 1 vs 2 differ") << ItemFactory([] { return new XFillBackgroundItem(1); })
                                        << ItemFactory([] { return new XFillBackgroundItem(2); }) << false << -1;
    // The sign is the reverse of the usual one: -1 means that the item passed in is the lower, 1
    // that it is the higher.
    QTest::newRow("bool true vs false") << ItemFactory([] { return new CGVXBoolItem(7, 1); })
                                        << ItemFactory([] { return new CGVXBoolItem(7, 0); }) << false << -1;
    QTest::newRow("bool false vs true") << ItemFactory([] { return new CGVXBoolItem(7, 0); })
                                        << ItemFactory([] { return new CGVXBoolItem(7, 1); }) << false << 1;
    QTest::newRow("bool equal") << ItemFactory([] { return new CGVXBoolItem(7, 1); })
                                << ItemFactory([] { return new CGVXBoolItem(7, 1); }) << true << 0;
    QTest::newRow("uint16 other lower") << ItemFactory([] { return new XLineTransparenceItem(50); })
                                        << ItemFactory([] { return new XLineTransparenceItem(10); }) << false << -1;
    QTest::newRow("uint16 other higher") << ItemFactory([] { return new XLineTransparenceItem(10); })
                                         << ItemFactory([] { return new XLineTransparenceItem(50); }) << false << 1;
    QTest::newRow("uint16 equal") << ItemFactory([] { return new XLineTransparenceItem(10); })
                                  << ItemFactory([] { return new XLineTransparenceItem(10); }) << true << 0;
    // Read as signed, 0x80000000 would be negative and so lower than 1, and the result would be 1
    // instead of -1.
    QTest::newRow("uint32 unsigned order") << ItemFactory([] { return new CGVXUInt32Item(9, 0x80000000u); })
                                           << ItemFactory([] { return new CGVXUInt32Item(9, 1); }) << false << -1;
    QTest::newRow("enum equal values, compare does not order")
        << ItemFactory([] { return new XFillStyleItem(YPLXFillStyle(3)); })
        << ItemFactory([] { return new XFillStyleItem(YPLXFillStyle(3)); }) << true << 0;
    // For enums Compare gives 0 even when the values differ, so only == tells them apart.
    QTest::newRow("enum different values") << ItemFactory([] { return new XLineStyleItem(YPLXLineStyle(1)); })
                                           << ItemFactory([] { return new XLineStyleItem(YPLXLineStyle(2)); })
                                           << false << 0;
}

void tst_XScalarItems::equalityAndCompare()
{
    QFETCH(ItemFactory, left);
    QFETCH(ItemFactory, right);
    QFETCH(bool, equal);
    QFETCH(int, compare);
    std::unique_ptr<GVPPoolItem> a(left()), b(right());
    QCOMPARE(*a == *b, equal);
    QCOMPARE(a->Compare(*b), compare);
}

void tst_XScalarItems::records_data()
{
    QTest::addColumn<ItemFactory>("make");
    QTest::addColumn<QString>("fixture");
    QTest::newRow("line style 2") << ItemFactory([] { return new XLineStyleItem(YPLXLineStyle(2)); })
                                  << "item_linestyle2";
    QTest::newRow("line width -5") << ItemFactory([] { return new XLineWidthItem(-5L); }) << "item_linewidth_neg5";
    QTest::newRow("bool flag 2") << ItemFactory([] { return new XLineEndCenterItem(2); }) << "item_bool2";
    // 40000 does not fit a signed 16-bit number; taken as one, it would turn into -25536.
    QTest::newRow("transparence 40000") << ItemFactory([] { return new XFillTransparenceItem(40000); })
                                        << "item_transparence_40000";
    QTest::newRow("line joint 1") << ItemFactory([] { return new XLineJointItem(YPLXLineJoint(1)); })
                                  << "item_linejoint1";
}

void tst_XScalarItems::records()
{
    QFETCH(ItemFactory, make);
    QFETCH(QString, fixture);
    std::unique_ptr<GVPPoolItem> item(make()), back;
    const QByteArray expected = hexFixture(fixture.toLatin1().constData());
    checkRecord(*item, expected, &back);
    // A failed check inside a helper leaves the helper but not this function. Without this return,
    // the next line could use an item that was never created.
    if (QTest::currentTestFailed())
        return;
    // Stores the reloaded item again, in the version the original reports, and expects the same
    // bytes: reading must lose nothing that writing needs.
    QCOMPARE(storeRecord(*back, item->GetVersion(0)), expected);
}

void tst_XScalarItems::lineJointVersions()
{
    XLineJointItem def;
    QCOMPARE(def.GetVersion(0), quint16(1));
    const QByteArray bytes = hexFixture("item_linejoint1");
    // The same bytes are read twice. Version 0 does not yield the stored 1 but 4, the value
    // CreateType also gives; version 1 yields the stored value.
    auto v0 = createFrom(def, bytes, 0);
    auto v1 = createFrom(def, bytes, 1);
    QCOMPARE(static_cast<XLineJointItem&>(*v0).GetEnumValue(), quint16(4));
    QCOMPARE(static_cast<XLineJointItem&>(*v1).GetEnumValue(), quint16(1));
}

void tst_XScalarItems::createTypeDefaults_data()
{
    QTest::addColumn<ItemFactory>("make");
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("value");
    QTest::newRow("line style") << ItemFactory(&XLineStyleItem::CreateType) << 1000 << 1;
    QTest::newRow("line width") << ItemFactory(&XLineWidthItem::CreateType) << 1002 << 0;
    QTest::newRow("start width") << ItemFactory(&XLineStartWidthItem::CreateType) << 1006 << 200;
    QTest::newRow("line joint") << ItemFactory(&XLineJointItem::CreateType) << 1011 << 4;
    QTest::newRow("fill style") << ItemFactory(&XFillStyleItem::CreateType) << 1018 << 1;
    QTest::newRow("circle kind") << ItemFactory(&GVXCircKindItem::CreateType) << 1172 << 0;
    QTest::newRow("step count") << ItemFactory(&XGradientStepCountItem::CreateType) << 1024 << 0;
    QTest::newRow("fill background") << ItemFactory(&XFillBackgroundItem::CreateType) << 1043 << 0;
    // The base of the 16-bit family can be created too, with property id 0 and value 0.
    QTest::newRow("family base") << ItemFactory(&CGVCntUInt16Item::CreateType) << 0 << 0;
}

void tst_XScalarItems::createTypeDefaults()
{
    QFETCH(ItemFactory, make);
    QFETCH(int, which);
    QFETCH(int, value);
    std::unique_ptr<GVPPoolItem> item(make());
    QVERIFY(item);
    QCOMPARE(int(item->GetPropId()), which);
    FANY v;
    QVERIFY(item->QueryValue(v, 0));
    // Flag items answer with kind 0 and put their value in bVal, the others in nVal. Choosing by
    // kind lets one int column serve all rows.
    QCOMPARE(v.nKind == 0 ? v.bVal : v.nVal, value);
    // The two enum base classes create nothing and return null. This does not depend on the row
    // and is simply repeated for each.
    QVERIFY(!GVPEnumItem::CreateType());
    QVERIFY(!CntEnumItem::CreateType());
}

void tst_XScalarItems::queryAndPutValue()
{
    XFillTransparenceItem t(40000);
    FANY v;
    QVERIFY(t.QueryValue(v, 0));
    QCOMPARE(v.nKind, 2);
    QCOMPARE(v.nVal, 40000);

    // PutValue takes the family's member whatever the value's kind.
    FANY s(QStringLiteral("x"));
    // The value is made from a string and its number set by hand. The item takes that number and
    // keeps the low 16 bits: 0x12345 becomes 0x2345.
    s.nVal = 0x12345;
    QVERIFY(t.PutValue(s, 0));
    QCOMPARE(t.GetValue(), quint16(0x2345));

    XFillBackgroundItem b(0);
    FANY on(5);
    QVERIFY(b.PutValue(on, 0));
    // A flag keeps the number it is given, so 5 is not reduced to 1 and comes back as 5 from
    // QueryValue.
    QCOMPARE(b.GetValue(), 5);
    // v still holds kind 2 from the first query, so the check for 0 also shows that QueryValue
    // overwrites the kind.
    QVERIFY(b.QueryValue(v, 0));
    QCOMPARE(v.nKind, 0);
    QCOMPARE(v.bVal, 5);

    XLineStyleItem style;
    // Enums are cut to 16 bits as well: 0x10002 becomes 2.
    QVERIFY(style.PutValue(intV(0x10002), 0));
    QCOMPARE(style.GetEnumValue(), quint16(2));
}

void tst_XScalarItems::presentation_data()
{
    QTest::addColumn<ItemFactory>("make");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("textCleared");
    QTest::newRow("start centre item leaves the text") << ItemFactory([] { return new XLineStartCenterItem(1); })
                                                       << 3 << 0 << false;
    // Unlike the start centre item above, which returns 0 and does not touch the text, this one
    // empties it and returns 2.
    QTest::newRow("bool item empties the text") << ItemFactory([] { return new CGVXBoolItem(7, 1); }) << 3 << 2
                                                << true;
    QTest::newRow("step count passes kind 3") << ItemFactory([] { return new XGradientStepCountItem(4); }) << 3 << 3
                                              << false;
    // The step count item returns kind 3 unchanged but answers kind 1 with 0, while the angle item
    // below hands back even kind 5.
    QTest::newRow("step count refuses kind 1") << ItemFactory([] { return new XGradientStepCountItem(4); }) << 1 << 0
                                               << false;
    QTest::newRow("angle passes any kind") << ItemFactory([] { return new GVXCircStartAngleItem(90); }) << 5 << 5
                                           << false;
    QTest::newRow("line width") << ItemFactory([] { return new XLineWidthItem(1L); }) << 3 << 0 << false;
    QTest::newRow("circle kind passes the kind") << ItemFactory([] { return new GVXCircKindItem(2); }) << 4 << 4
                                                 << false;
}

void tst_XScalarItems::presentation()
{
    QFETCH(ItemFactory, make);
    QFETCH(int, kind);
    QFETCH(int, expected);
    QFETCH(bool, textCleared);
    std::unique_ptr<GVPPoolItem> item(make());
    // The text must not start empty, or a cleared text could not be told from an untouched one.
    QString text = QStringLiteral("before");
    QCOMPARE(item->GetPresentation(GVPXItemPresentation(kind), GVPMapUnit(9), GVPMapUnit(9), text, nullptr), expected);
    QCOMPARE(text.isEmpty(), textCleared);
}

void tst_XScalarItems::enumPositions()
{
    XFillStyleItem fill;
    QCOMPARE(fill.GetValueCount(), quint16(5));
    // 65535 is the answer for a value outside the count. For values inside it, such as 3, the
    // position equals the value.
    QCOMPARE(fill.GetPosByValue(7), quint16(65535));
    QCOMPARE(fill.GetPosByValue(3), quint16(3));
    // A value outside the count is kept and streamed unchanged.
    fill.SetEnumValue(9);
    auto back = createFrom(fill, storeRecord(fill));
    QCOMPARE(static_cast<XFillStyleItem&>(*back).GetEnumValue(), quint16(9));
    QCOMPARE(XLineStyleItem().GetValueCount(), quint16(3));
    QCOMPARE(GVXCircKindItem().GetValueCount(), quint16(4));
}

// Defines main() for this test class, so it cannot be linked into one program with another test
// that does the same.
QTEST_MAIN(tst_XScalarItems)
#include "tst_xscalaritems.moc"
