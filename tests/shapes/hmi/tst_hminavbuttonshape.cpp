/*
 * Drives the navigation bar through its item list, value and mouse handlers, and checks both its
 * state and its pixels. Painting is the hub: it lays out the item rectangles and sets m_nSelected
 * from the current value, so tests paint before they read a rectangle or expect a selection. A
 * click goes the other way, from a point to an item to the value, and the next paint then shows
 * what the value really became.
 */
#include "shapes/hmi/hminavbuttonshape.h"

#include "kernel/items/gvpropids.h"
#include "hmipanelfixture.h"

#include <QtTest/QtTest>

namespace {

const quint32 kBar = 0x00FF00;

CHMINavButtonShape* makeBar(CHMINavButtonShape& nav, const QString& items)
{
    nav.NbcSetLogicRect(GVPRect(10, 10, 210, 190));
    nav.SetChoiceList(items);
    // The range takes in -1 and 3, values that select no item, without clamping them.
    nav.SetMinValue(-10);
    nav.SetMaxValue(10);
    // barIn looks for pixels equal to kBar, so both shadow colours get that one colour and nothing
    // else set here uses it.
    nav.SetShadowColor(kBar);
    nav.SetShadowPatternColor(kBar);
    nav.SetBrushType(0);
    return &nav;
}

// Whether the bar colour shows inside the item's rectangle.
bool barIn(const QImage& image, const QRectF& item)
{
    // Item rectangles count from the shape's own corner, which makeBar puts at (10, 10) in the
    // image.
    const QRect r = item.toRect().translated(10, 10);
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (x >= 0 && y >= 0 && x < image.width() && y < image.height() && Rgb(image, x, y) == kBar)
                return true;
    return false;
}

} // namespace

// The navigation bar: its items, the selection by value, the click.
class tst_HmiNavButtonShape : public QObject
{
    Q_OBJECT

private slots:
    void items_data();
    void items();
    void valueSelects_data();
    void valueSelects();
    void clickSelectsAndWrites();
    void clickOutsideTheItemsDoesNothing();
    void disabledBarTakesNoClick();
    void horizontalItemWidths_data();
    void horizontalItemWidths();
    void initStep_data();
    void initStep();
    void customProperties();
};

void tst_HmiNavButtonShape::items_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("an empty line is dropped") << "A\n\nB" << QStringList{ "A", "B" };
    QTest::newRow("a blank line is an item") << "A\n \nB" << QStringList{ "A", " ", "B" };
    QTest::newRow("carriage returns") << "A\r\nB\rC" << QStringList{ "A", "B", "C" };
    QTest::newRow("untrimmed") << " A \n" << QStringList{ " A " };
    QTest::newRow("empty") << "" << QStringList{};
}

void tst_HmiNavButtonShape::items()
{
    QFETCH(QString, text);
    QFETCH(QStringList, items);
    CHMINavButtonShape nav;
    nav.SetChoiceList(text);
    nav.InitItems();
    QStringList got;
    for (const auto& item : qAsConst(nav.m_lstItems))
        got << item.first;
    QCOMPARE(got, items);
}

void tst_HmiNavButtonShape::valueSelects_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("selected");
    QTest::newRow("1.9 selects item 1") << 1.9 << 1;
    QTest::newRow("-0.5 selects item 0") << -0.5 << 0;
    // The value is truncated towards zero to give the index, so 1.9 gives 1 and -0.5 gives 0. It
    // is not limited to the item count: with three items, 3 stays 3 and no item shows the bar.
    QTest::newRow("2 selects the last") << 2.0 << 2;
    QTest::newRow("-1 selects none") << -1.0 << -1;
    QTest::newRow("3 is past the items") << 3.0 << 3;
}

void tst_HmiNavButtonShape::valueSelects()
{
    QFETCH(double, value);
    QFETCH(int, selected);
    CHMINavButtonShape nav;
    makeBar(nav, QStringLiteral("One\nTwo\nThree"));
    nav.SetCurrentValue(value);
    const QImage image = PaintShape(nav, 220, 200);
    QCOMPARE(nav.m_nSelected, selected);
    QCOMPARE(nav.m_lstItems.size(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(barIn(image, nav.m_lstItems.at(i).second), i == selected);
}

void tst_HmiNavButtonShape::clickSelectsAndWrites()
{
    CHMINavButtonShape nav;
    makeBar(nav, QStringLiteral("One\nTwo\nThree"));
    nav.SetMaxValue(1);
    PaintShape(nav, 220, 200);
    const QRectF third = nav.m_lstItems.at(2).second;
    nav.OnLButtonDown(0, CPoint(50, 10 + int(third.center().y())));
    nav.OnLButtonUp(0, CPoint(50, 10 + int(third.center().y())));
    // The release selects item 2 at once and writes 2 as the value, but the maximum of 1 cuts that
    // down. m_nSelected and the value therefore disagree until the next paint derives the
    // selection anew.
    QCOMPARE(nav.m_nSelected, 2);
    // Clamped to the maximum: the second item shows selected.
    QCOMPARE(nav.GetCurrentValue(), 1.0);
    QCOMPARE(nav.m_press.mousePressed, 0);
    const QImage image = PaintShape(nav, 220, 200);
    QCOMPARE(nav.m_nSelected, 1);
    QVERIFY(barIn(image, nav.m_lstItems.at(1).second));
}

void tst_HmiNavButtonShape::clickOutsideTheItemsDoesNothing()
{
    CHMINavButtonShape nav;
    makeBar(nav, QStringLiteral("One\nTwo"));
    // Before the first paint there are no rectangles.
    nav.OnLButtonUp(0, CPoint(20, 20));
    QCOMPARE(nav.m_nSelected, -1);
    PaintShape(nav, 220, 200);
    // This point is 175 down in the 180 high bar, below both items. A hit on the second item would
    // have written 1.
    nav.OnLButtonUp(0, CPoint(20, 185));
    QCOMPARE(nav.GetCurrentValue(), 0.0);
}

void tst_HmiNavButtonShape::disabledBarTakesNoClick()
{
    CHMINavButtonShape nav;
    makeBar(nav, QStringLiteral("One\nTwo"));
    nav.PutPropBoolValue(P_ID_DISABLED, 1);
    // A disabled bar still lays out its items when painted, so the click below aims at a real
    // rectangle and is refused for the property alone.
    PaintShape(nav, 220, 200);
    const QRectF second = nav.m_lstItems.at(1).second;
    nav.OnLButtonUp(0, CPoint(50, 10 + int(second.center().y())));
    QCOMPARE(nav.m_nSelected, 0);
    QCOMPARE(nav.GetCurrentValue(), 0.0);
}

void tst_HmiNavButtonShape::horizontalItemWidths_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("extra");
    QTest::newRow("style 0: text + spacing") << 0 << 20;
    QTest::newRow("style 3: text + 20 + spacing") << 3 << 40;
    QTest::newRow("style 6: text + spacing") << 6 << 20;
}

void tst_HmiNavButtonShape::horizontalItemWidths()
{
    QFETCH(int, style);
    QFETCH(int, extra);
    CHMINavButtonShape nav;
    makeBar(nav, QStringLiteral("A\nLongest"));
    nav.SetHorzShow(1);
    nav.SetCheckStyle(style);
    PaintShape(nav, 220, 200);
    // The widest text sets the width of both items, so "A" gets as much room as "Longest". In the
    // horizontal layout each item also takes the bar's full height of 180.
    const int text = QFontMetrics(nav.GetDrawFont()).horizontalAdvance(QStringLiteral("Longest"));
    QCOMPARE(nav.m_lstItems.at(0).second, QRectF(0, 0, text + extra, 180));
    QCOMPARE(nav.m_lstItems.at(1).second.x(), double(text + extra));
}

void tst_HmiNavButtonShape::initStep_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("step");
    QTest::newRow("0") << 0 << 1;
    QTest::newRow("1") << 1 << 2;
    QTest::newRow("3") << 3 << 2;
    // The step does not grow evenly: 1 and 3 share the step 2, and 4 already jumps to 4.
    QTest::newRow("4") << 4 << 4;
    QTest::newRow("9") << 9 << 5;
}

void tst_HmiNavButtonShape::initStep()
{
    QFETCH(int, n);
    QFETCH(int, step);
    QCOMPARE(CHMINavButtonShape::initStep(n), step);
}

void tst_HmiNavButtonShape::customProperties()
{
    CHMINavButtonShape nav;
    QCOMPARE(nav.GetCheckStyle(), 0);
    QCOMPARE(nav.IsHorzShow(), 0);
    QCOMPARE(nav.IsHitBoxRight(), 0);
    nav.SetHitBoxRight(1);
    QCOMPARE(nav.IsHitBoxRight(), 1);
    // The index is stored as the style and the text as the state type, here without DoInit having
    // run.
    nav.DoSubMenuChange(7, QStringLiteral("Style8"));
    QCOMPARE(nav.GetCheckStyle(), 7);
    QCOMPARE(nav.GetStateType(), QStringLiteral("Style8"));
}

QTEST_MAIN(tst_HmiNavButtonShape)
#include "tst_hminavbuttonshape.moc"
