/*
 * Exercises the named line and fill items, along with string items, through stored records,
 * scaling, comparison, text presentation and name uniqueness. The table-driven slots mostly carry
 * ItemFactory functions rather than items, so each row builds fresh items that the running test
 * owns. Record tests compare with hex fixtures and read items back from them. lineEndUniqueness()
 * works on the item pool of a CGVDataModel, where the order of Put and Remove decides the answers.
 */
#include "fixture.h"
#include "itemtesthelpers.h"

#include "kernel/items/fany.h"
#include "kernel/items/gvitempool.h"
#include "kernel/items/xnameditems.h"
#include "kernel/model/gvdatamodel.h"

#include <QtTest/QtTest>

namespace {

// Inserts the x, y pairs as normal points in list order. The 16, 16 passed to the constructor add
// no points: a polygon built from them alone serves as the empty outline in lineEndUniqueness().
YPLXPolygon outline(std::initializer_list<std::pair<int, int>> pts)
{
    YPLXPolygon poly(16, 16);
    quint16 i = 0;
    for (auto p : pts)
        poly.Insert(i++, GVPPoint(p.first, p.second), XPOLY_NORMAL);
    return poly;
}

// The last point differs from the first, which leaves the outline open. The uniqueness test relies
// on that gap.
YPLXPolygon openArrow()
{
    return outline({{0, 0}, {10, 20}, {-10, 20}});
}

// The same triangle with its first point repeated at the end, so it needs no closing.
YPLXPolygon closedArrow()
{
    return outline({{0, 0}, {10, 20}, {-10, 20}, {0, 0}});
}

YPLXGradient sunGradient()
{
    // No two arguments are equal, so a field swapped or lost in a record shows up when the
    // gradients are compared.
    return YPLXGradient(GVPColor(0xFF8000), GVPColor(0x0000FF), YPLXGradientStyle(2), 900, 30, 70, 10, 90, 80, 16);
}

} // namespace

class tst_XNamedItems : public QObject
{
    Q_OBJECT

private slots:
    void records_data();
    void records();
    void colourWithIndexCarriesNoValue();
    void hatchTakesTheHighBytes();
    void gradientVersions();
    void floatTransparenceVersion0ReadsNothing();
    void dashScaling_data();
    void dashScaling();
    void equality_data();
    void equality();
    void presentation_data();
    void presentation();
    void putValueDropsTheIndex();
    void lineEndUniqueness();
};

void tst_XNamedItems::records_data()
{
    QTest::addColumn<ItemFactory>("make");
    QTest::addColumn<QString>("fixture");
    // The lambda is wrapped in ItemFactory explicitly because QTestData checks each cell against
    // the type of its column, and a bare lambda has a type of its own.
    QTest::newRow("line colour Red") << ItemFactory([] { return new XLineColorItem(QStringLiteral("Red"), 0xFF0000); })
                                     << "item_linecolor_red";
    QTest::newRow("hatch") << ItemFactory([] {
        return new XFillHatchItem(nullptr, YPLXHatch(0x123456, YPLXHatchStyle(1), 30, 450));
    }) << "item_hatch";
    QTest::newRow("gradient version 1") << ItemFactory([] {
        return new XFillGradientItem(QStringLiteral("Sun"), sunGradient());
    }) << "item_gradient_v1";
    QTest::newRow("floating transparence") << ItemFactory([] {
        return new XFillFloatTransparenceItem(nullptr, GVDefaultGradient(), 1);
    }) << "item_floattrans_v1";
    QTest::newRow("dash") << ItemFactory([] {
        // The dot length is -3 converted to unsigned long, which wraps to the top of the range.
        // The row pins how such a length is stored and read back.
        return new XLineDashItem(QStringLiteral("Fine"),
                                 YPLXDash(YPLXDashStyle(2), 3, static_cast<unsigned long>(-3L), 1, 40, 15));
    }) << "item_dash";
    QTest::newRow("line start arrow") << ItemFactory([] {
        return new XLineStartItem(QStringLiteral("Arrow"), openArrow());
    }) << "item_linestart_arrow";
    QTest::newRow("layer name") << ItemFactory([] { return new CGVLayerNameItem(QStringLiteral("Layer 1")); })
                                << "item_string";
}

void tst_XNamedItems::records()
{
    QFETCH(ItemFactory, make);
    QFETCH(QString, fixture);
    std::unique_ptr<GVPPoolItem> item(make()), back;
    const QByteArray expected = hexFixture(fixture.toLatin1().constData());
    checkRecord(*item, expected, &back);
    // A failed check inside the helper returns only from the helper, so the test has to stop here
    // itself before it uses back, which may still be null.
    if (QTest::currentTestFailed())
        return;
    QVERIFY(*back == *item);
}

void tst_XNamedItems::colourWithIndexCarriesNoValue()
{
    // An item with an index stores the index and its name but not its colour. Red with index 3
    // therefore comes back as index 3, the name Red and the colour 0x000000.
    XLineColorItem item(3L, GVPColor(0xFF0000));
    item.SetName(QStringLiteral("Red"));
    const QByteArray expected = hexFixture("item_linecolor_index3");
    QCOMPARE(storeRecord(item).toHex(), expected.toHex());
    auto back = createFrom(item, expected);
    auto& colour = static_cast<XLineColorItem&>(*back);
    QCOMPARE(colour.GetIndex(), 3);
    QCOMPARE(quint32(colour.GetValue()), 0x000000u);
    QCOMPARE(colour.GetName(), QStringLiteral("Red"));
}

void tst_XNamedItems::hatchTakesTheHighBytes()
{
    // Default values are enough here, since the item only serves to read the record.
    XFillHatchItem def;
    auto back = createFrom(def, hexFixture("item_hatch_lowbytes"));
    QCOMPARE(quint32(static_cast<XFillHatchItem&>(*back).GetValue().aColor), 0x123456u);
}

void tst_XNamedItems::gradientVersions()
{
    XFillGradientItem def;
    QCOMPARE(def.GetVersion(0), quint16(1));
    bool atEnd = false;
    auto v0 = createFrom(def, hexFixture("item_gradient_v0"), 0, &atEnd);
    QVERIFY(atEnd);
    // A version 0 record has no step count, so the field ends up 0 while the end intensity is
    // still read as 80. The atEnd check shows that the reader stops exactly at the end of the
    // shorter record.
    QCOMPARE(static_cast<XFillGradientItem&>(*v0).GetValue().nStepCount, quint16(0));
    QCOMPARE(static_cast<XFillGradientItem&>(*v0).GetValue().nIntensEnd, quint16(80));
    auto v1 = createFrom(def, hexFixture("item_gradient_v1"), 1, &atEnd);
    QVERIFY(atEnd);
    QCOMPARE(static_cast<XFillGradientItem&>(*v1).GetValue(), sunGradient());
}

void tst_XNamedItems::floatTransparenceVersion0ReadsNothing()
{
    // Given a gradient and a flag of its own, so that a copy of it can be recognised below.
    XFillFloatTransparenceItem def(nullptr, sunGradient(), 1);
    QByteArray bytes = hexFixture("item_floattrans_v1");
    QDataStream in(bytes);
    std::unique_ptr<GVPPoolItem> copy(def.Create(in, 0));
    // Position 0 means no byte was consumed although the stream holds a full record. The new item
    // can then only have taken its contents from def, which the comparison confirms.
    QCOMPARE(in.device()->pos(), qint64(0));
    QVERIFY(*copy == def);
}

void tst_XNamedItems::dashScaling_data()
{
    // The cells need their L suffix: QTestData accepts only the exact column type, and a plain 3
    // would be an int.
    QTest::addColumn<long>("length");
    QTest::addColumn<long>("mul");
    QTest::addColumn<long>("div");
    QTest::addColumn<long>("expected");
    // Halves round away from zero: 3 x 1 / 2 is 1.5 and gives 2, -3 x 1 / 2 gives -2, and 5 x 2 /
    // 4 is 2.5 and gives 3. Plain integer division would cut these to 1, -1 and 2.
    QTest::newRow("-3 x 1/2 rounds away from zero") << -3L << 1L << 2L << -2L;
    QTest::newRow("3 x 1/2") << 3L << 1L << 2L << 2L;
    QTest::newRow("5 x 2/4") << 5L << 2L << 4L << 3L;
    // A zero divisor skips the division, so 5 x 3 stays 15.
    QTest::newRow("divisor 0 leaves the product") << 5L << 3L << 0L << 15L;
}

void tst_XNamedItems::dashScaling()
{
    QFETCH(long, length);
    QFETCH(long, mul);
    QFETCH(long, div);
    QFETCH(long, expected);
    // The same length goes into all three length fields, so one row checks each of them. The
    // fields are unsigned, hence the cast here and the cast back to long before comparing.
    XLineDashItem dash(nullptr, YPLXDash(YPLXDashStyle(0), 2, static_cast<unsigned long>(length), 3,
                                         static_cast<unsigned long>(length), static_cast<unsigned long>(length)));
    QVERIFY(dash.HasMetrics());
    QCOMPARE(dash.ScaleMetrics(mul, div), 1);
    QCOMPARE(long(dash.GetValue().nDotLen), expected);
    QCOMPARE(long(dash.GetValue().nDashLen), expected);
    QCOMPARE(long(dash.GetValue().nDistance), expected);
    // Dot and dash counts are not lengths and must not scale.
    QCOMPARE(dash.GetValue().nDots, quint16(2));
    QCOMPARE(dash.GetValue().nDashes, quint16(3));

    XFillHatchItem hatch(nullptr, YPLXHatch(0, YPLXHatchStyle(0), length, 450));
    hatch.ScaleMetrics(mul, div);
    QCOMPARE(hatch.GetValue().nDistance, expected);
    // Of the hatch only the distance scales; the angle stays at 450.
    QCOMPARE(hatch.GetValue().nAngle, 450L);
}

void tst_XNamedItems::equality_data()
{
    QTest::addColumn<ItemFactory>("left");
    QTest::addColumn<ItemFactory>("right");
    QTest::addColumn<bool>("equal");
    QTest::newRow("same colour, names differ") << ItemFactory([] { return new XFillColorItem(QStringLiteral("a"), 1); })
                                               << ItemFactory([] { return new XFillColorItem(QStringLiteral("b"), 1); })
                                               << false;
    QTest::newRow("same colour and name") << ItemFactory([] { return new XFillColorItem(QStringLiteral("a"), 1); })
                                          << ItemFactory([] { return new XFillColorItem(QStringLiteral("a"), 1); })
                                          << true;
    // The 1L picks the constructor that takes an index, where the rows above pass a name.
    QTest::newRow("indexes differ") << ItemFactory([] { return new XFillColorItem(1L, 1); })
                                    << ItemFactory([] { return new XFillColorItem(2L, 1); }) << false;
    // The outlines differ only in the repeated first point, which is enough to make the items
    // unequal.
    QTest::newRow("outlines differ") << ItemFactory([] { return new XLineEndItem(QString(), openArrow()); })
                                     << ItemFactory([] { return new XLineEndItem(QString(), closedArrow()); })
                                     << false;
    QTest::newRow("floating transparence flags differ")
        << ItemFactory([] { return new XFillFloatTransparenceItem(nullptr, sunGradient(), 1); })
        << ItemFactory([] { return new XFillFloatTransparenceItem(nullptr, sunGradient(), 0); }) << false;
    QTest::newRow("texts equal") << ItemFactory([] { return new CGVXStringItem(1184, QStringLiteral("t")); })
                                 << ItemFactory([] { return new CGVXStringItem(1184, QStringLiteral("t")); }) << true;
}

void tst_XNamedItems::equality()
{
    QFETCH(ItemFactory, left);
    QFETCH(ItemFactory, right);
    QFETCH(bool, equal);
    std::unique_ptr<GVPPoolItem> a(left()), b(right());
    // Both sides are base class references, so the comparison has to reach the real item class to
    // see names, indexes, outlines and flags.
    QCOMPARE(*a == *b, equal);
}

void tst_XNamedItems::presentation_data()
{
    QTest::addColumn<ItemFactory>("make");
    QTest::addColumn<int>("kind");
    // The expected column is the return value of GetPresentation and text is the string
    // afterwards. A 0 goes with "before", the text set in advance, which shows that the item left
    // it alone.
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("text");
    QTest::newRow("gradient kind 3 gives the name")
        << ItemFactory([] { return new XFillGradientItem(QStringLiteral("Sun"), sunGradient()); }) << 3 << 3 << "Sun";
    QTest::newRow("gradient kind 1 leaves the text")
        << ItemFactory([] { return new XFillGradientItem(QStringLiteral("Sun"), sunGradient()); }) << 1 << 0
        << "before";
    QTest::newRow("string item gives its text") << ItemFactory([] {
        return new CGVXStringItem(9, QStringLiteral("t"));
    }) << 1 << 2 << "t";
    QTest::newRow("line colour leaves the text") << ItemFactory([] {
        return new XLineColorItem(QStringLiteral("Red"), 0xFF0000);
    }) << 2 << 0 << "before";
    QTest::newRow("colour base gives the name") << ItemFactory([] {
        return new XColorItem(9, QStringLiteral("Red"), 0xFF0000);
    }) << 1 << 2 << "Red";
}

void tst_XNamedItems::presentation()
{
    QFETCH(ItemFactory, make);
    QFETCH(int, kind);
    QFETCH(int, expected);
    QFETCH(QString, text);
    std::unique_ptr<GVPPoolItem> item(make());
    QString out = QStringLiteral("before");
    QCOMPARE(item->GetPresentation(GVPXItemPresentation(kind), GVPMapUnit(9), GVPMapUnit(9), out, nullptr), expected);
    QCOMPARE(out, text);
    CGVXStringItem a(9, QStringLiteral("x")), b(9, QStringLiteral("x"));
    // Compare answers 1 for equal texts, unlike string functions that answer 0.
    QCOMPARE(a.Compare(b), 1);
}

void tst_XNamedItems::putValueDropsTheIndex()
{
    XFillColorItem colour(4L, GVPColor(0));
    FANY v;
    // Kind 5 marks a value that carries its colour in crVal. QueryValue below answers with the
    // same kind.
    v.nKind = 5;
    v.crVal = 0x123456;
    QVERIFY(colour.PutValue(v, 0));
    // The item started with index 4. Setting a colour directly replaces that with -1, the mark for
    // no index, so the item now stands for its own value.
    QCOMPARE(colour.GetIndex(), -1);
    QCOMPARE(quint32(colour.GetValue()), 0x123456u);
    FANY q;
    QVERIFY(colour.QueryValue(q, 0));
    QCOMPARE(q.nKind, 5);
}

void tst_XNamedItems::lineEndUniqueness()
{
    CGVDataModel model;
    // The pool belongs to the model, so the model has to outlive each use of this reference.
    CGVItemPool& pool = *model.GetItemPool();

    // An open outline comes back closed, as a new item.
    XLineStartItem open(QStringLiteral("Arrow"), openArrow());
    // The answer is either the item itself or a new item that the caller must delete. Only a new
    // item may go into a unique_ptr, as the others live on the stack; calls expected to answer
    // with the item itself just compare the pointer.
    std::unique_ptr<GVNameOrIndex> closed(open.checkForUniqueItem(&model));
    QVERIFY(closed.get() != &open);
    const YPLXPolygon& poly = static_cast<XLineStartItem&>(*closed).GetValue();
    // Closing repeats the first point: three points become four, with (0, 0) again at index 3.
    QCOMPARE(poly.GetPointCount(), quint16(4));
    QCOMPARE(poly[3].x, 0);
    QCOMPARE(poly[3].y, 0);
    QCOMPARE(closed->GetName(), QStringLiteral("Arrow"));

    // Without a model the item stands as it is.
    QVERIFY(open.checkForUniqueItem(nullptr) == &open);

    // An unnamed outline matching no named item is the item itself.
    XLineStartItem unnamed(QString(), closedArrow());
    // The test has put nothing into the pool yet. The same item gets a different answer further
    // down, once a named match is there.
    QVERIFY(unnamed.checkForUniqueItem(&model) == &unnamed);

    // A pooled line end named Arrow with another outline takes the name away.
    const GVPPoolItem& otherEnd = pool.Put(XLineEndItem(QStringLiteral("Arrow"), outline({{0, 0}, {5, 5}, {0, 0}})));
    XLineStartItem named(QStringLiteral("Arrow"), closedArrow());
    std::unique_ptr<GVNameOrIndex> renamed(named.checkForUniqueItem(&model));
    QVERIFY(renamed.get() != &named);
    QVERIFY(renamed->GetName().isEmpty());
    // Has to go before the next step, or the name Arrow would still stand for the other outline
    // while the pool is searched again.
    pool.Remove(otherEnd);

    // An unnamed outline equal to a pooled named start outline takes its name.
    const GVPPoolItem& pooled = pool.Put(XLineStartItem(QStringLiteral("Arrow"), closedArrow()));
    // The four points of unnamed match the pooled outline, so the result is a new item carrying
    // the pooled name; unnamed itself is not the answer this time.
    std::unique_ptr<GVNameOrIndex> found(unnamed.checkForUniqueItem(&model));
    QVERIFY(found.get() != &unnamed);
    QCOMPARE(found->GetName(), QStringLiteral("Arrow"));
    pool.Remove(pooled);

    // An empty outline with a name loses the name.
    XLineEndItem empty(QStringLiteral("None"), YPLXPolygon(16, 16));
    std::unique_ptr<GVNameOrIndex> cleared(empty.checkForUniqueItem(&model));
    QVERIFY(cleared.get() != &empty);
    QVERIFY(cleared->GetName().isEmpty());

    // Dashes and the fill values answer with themselves.
    XLineDashItem dash;
    QVERIFY(dash.checkForUniqueItem(&model) == &dash);
}

QTEST_MAIN(tst_XNamedItems)
#include "tst_xnameditems.moc"
