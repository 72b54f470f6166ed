/*
 * Paints a flow node and a flow text card into images and reads pixels back to check where boxes,
 * lines and text land. paintShape prepares a shape and returns its image; at, inkRows and
 * inkBounds then search that image by colour. The lines helper gives the shapes red lines and blue
 * text, so red stands for geometry and blue for writing. Two tests need no image: one reads two
 * flags from new shapes, the other compares the card's height with its row count.
 */
#include "kernel/items/gvpropids.h"
#include "kernel/view/gvxpaintinforec.h"
#include "shapes/hmi/gvflownodeshape.h"
#include "shapes/hmi/gvflowtextitemshape.h"
#include "tests/kernel/painter/paintertesthelpers.h"

#include <QtGui/QFontMetrics>
#include <QtTest/QtTest>

namespace {

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kWhite = qRgb(255, 255, 255);

// DoPreProp runs before Paint, so a test can set properties and paint without preparing the shape
// itself. One logic unit comes out as one pixel, which lets the tests use shape coordinates as
// image coordinates.
QImage paintShape(CGVDrawShape& shape, int w, int h)
{
    shape.DoPreProp();
    QImage image = Canvas(w, h);
    PaintOnShapePainter(image, [&](FXPainter& painter) { shape.Paint(painter, GVXPaintInfoRec()); });
    return image;
}

// Forces alpha to 255, the value qRgb gives, so a comparison with the constants above rests on
// red, green and blue alone.
QRgb at(const QImage& image, int x, int y)
{
    return image.pixel(x, y) | 0xFF000000u;
}

// The rows of `box` holding pixels of colour.
QList<int> inkRows(const QImage& image, const QRect& box, QRgb colour)
{
    // Filled from top to bottom with one entry per row, so last() is the lowest row with ink. The
    // match is exact: a blended edge pixel does not count.
    QList<int> rows;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (at(image, x, y) == colour) {
                rows << y;
                break;
            }
    return rows;
}

// The smallest rectangle around the matching pixels. It stays null, with left() at 0, when no
// pixel matches.
QRect inkBounds(const QImage& image, const QRect& box, QRgb colour)
{
    QRect bounds;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (at(image, x, y) == colour)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

void lines(CGVDrawShape& shape)
{
    shape.SetLineColor(GVPColor(0xFF0000));
    shape.SetLineWidth(1);
    // With brush type 0 the inside of the shapes stays white, so a white pixel shows that nothing
    // was drawn there.
    shape.SetBrushType(0);
    shape.SetFontColor(GVPColor(0x0000FF));
}

} // namespace

// The flow node and the flow text card, painted into images.
class tst_HmiFlowShapes : public QObject
{
    Q_OBJECT

private slots:
    void placedFlowShapesKeepSizeAndAngle();
    void nodeBoxIsNarrowedAndRounded();
    void nodeTextIsCentred();
    void cardTitleRowsAndSeparator();
    void cardRowLines();
    void cardEmptyPartsAreRows();
    void updateItemPos_data();
    void updateItemPos();
};

void tst_HmiFlowShapes::placedFlowShapesKeepSizeAndAngle()
{
    CGVFlowNodeShape node;
    CGVFlowTextItemShape card;
    for (CGVDrawShape* s : std::initializer_list<CGVDrawShape*>{ &node, &card }) {
        QVERIFY(s->m_bResizeProtect);
        QVERIFY(s->m_bNoRotate);
    }
}

// The box is 15 narrower than the logic rectangle on either side: for x from 0 to 200 the upright
// edges stand at 15 and 185, while top and bottom keep y 0 and 60.
void tst_HmiFlowShapes::nodeBoxIsNarrowedAndRounded()
{
    CGVFlowNodeShape node;
    node.NbcSetLogicRect(GVPRect(0, 0, 200, 60));
    lines(node);
    const QImage image = paintShape(node, 220, 80);
    QCOMPARE(at(image, 15, 30), kRed);
    QCOMPARE(at(image, 185, 30), kRed);
    QCOMPARE(at(image, 14, 30), kWhite);
    QCOMPARE(at(image, 100, 0), kRed);
    QCOMPARE(at(image, 100, 60), kRed);
    // Rounded with radius 15: the corner itself stays empty.
    QCOMPARE(at(image, 16, 1), kWhite);
    // The arc's centre is (170, 45); this point is 14 off both ways, about 19.8 away and so beyond
    // the radius.
    QCOMPARE(at(image, 184, 59), kWhite);
    // No text: nothing but the box.
    QCOMPARE(inkRows(image, image.rect(), kBlue).size(), 0);
}

void tst_HmiFlowShapes::nodeTextIsCentred()
{
    CGVFlowNodeShape node;
    node.NbcSetLogicRect(GVPRect(0, 0, 200, 60));
    lines(node);
    node.NbcSetText(QStringLiteral("PUMP"));
    node.SetTextHorzAlignment(1);
    node.SetTextVertAlignment(1);
    const QImage image = paintShape(node, 220, 80);
    const QRect ink = inkBounds(image, image.rect(), kBlue);
    QVERIFY(!ink.isNull());
    node.DoPreProp();
    // Measured with the font the shape itself draws with, fetched after DoPreProp. The tolerances
    // below leave room for blended edge pixels, which inkBounds passes over.
    const QFontMetrics fm(node.GetDrawFont());
    QVERIFY(qAbs(ink.width() - fm.boundingRect(QStringLiteral("PUMP")).width()) <= 2);
    QVERIFY2(qAbs((ink.left() + ink.right()) / 2 - 100) <= 2, qPrintable(QString::number(ink.left())));
    QVERIFY2(qAbs((ink.top() + ink.bottom()) / 2 - 30) <= 3, qPrintable(QString::number(ink.top())));
}

void tst_HmiFlowShapes::cardTitleRowsAndSeparator()
{
    CGVFlowTextItemShape card;
    card.NbcSetLogicRect(GVPRect(10, 20, 210, 220));
    lines(card);
    card.SetObjectCaption(QStringLiteral("TITLE"));
    // The @ parts the list into rows, here AB and CD.
    card.PutPropStringValue(P_ID_EXT_CHOICELIST, QStringLiteral("AB@CD"));
    // Put although it is empty: the separator is expected below, whereas cardRowLines leaves this
    // property alone and expects none at that height.
    card.PutPropStringValue(CGVFlowTextItemShape::kSecondListProp, QString());
    const QImage image = paintShape(card, 240, 260);
    // Title line at 40 from x 2 to w - 2, the separator 10 below the rows
    // (rows end at 50 + 2 x 30 = 110).
    QCOMPARE(at(image, 10 + 2, 20 + 40), kRed);
    QCOMPARE(at(image, 10 + 198, 20 + 40), kRed);
    QCOMPARE(at(image, 10 + 1, 20 + 40), kWhite);
    QCOMPARE(at(image, 10 + 100, 20 + 120), kRed);
    QCOMPARE(at(image, 10 + 100, 20 + 80), kWhite);
    QCOMPARE(at(image, 10 + 100, 20 + 110), kWhite);
    // Each row's capitals stand on its baseline: 50 + the title font's
    // height for the first, 80 + the item font's for the second.
    QFont title;
    title.setWeight(75);
    title.setPixelSize(20);
    card.DoPreProp();
    const int firstBase = 20 + 50 + QFontMetrics(title).height();
    const int secondBase = 20 + 80 + QFontMetrics(card.GetDrawFont()).height();
    // Starts just below the title line, which keeps the blue caption out, and ends two rows below
    // the baseline, so a text set too low shows up in last() instead of being cut off.
    const QList<int> first = inkRows(image, QRect(10 + 30, 20 + 41, 150, firstBase - 20 - 41 + 3), kBlue);
    QVERIFY(!first.isEmpty());
    QCOMPARE(first.last(), firstBase - 1);
    const QList<int> second = inkRows(image, QRect(10 + 30, firstBase + 1, 150, secondBase - firstBase + 2), kBlue);
    QVERIFY(!second.isEmpty());
    QCOMPARE(second.last(), secondBase - 1);
    // Row texts start one row height in from the left edge.
    QVERIFY(inkBounds(image, QRect(10, 20 + 41, 200, 100), kBlue).left() >= 10 + 30);
}

void tst_HmiFlowShapes::cardRowLines()
{
    CGVFlowTextItemShape card;
    card.NbcSetLogicRect(GVPRect(0, 0, 200, 200));
    lines(card);
    // With item lines on, a line closes each row: 50 + 30 = 80 and 50 + 60 = 110.
    card.m_nItemLines = 1;
    card.PutPropStringValue(P_ID_EXT_CHOICELIST, QStringLiteral("AB@CD"));
    const QImage image = paintShape(card, 220, 220);
    QCOMPARE(at(image, 100, 80), kRed);
    QCOMPARE(at(image, 100, 110), kRed);
    QCOMPARE(at(image, 100, 120), kWhite);
}

void tst_HmiFlowShapes::cardEmptyPartsAreRows()
{
    CGVFlowTextItemShape card;
    card.NbcSetLogicRect(GVPRect(0, 0, 200, 300));
    lines(card);
    card.PutPropStringValue(P_ID_EXT_CHOICELIST, QStringLiteral("A@@B"));
    card.PutPropStringValue(CGVFlowTextItemShape::kSecondListProp, QStringLiteral("C"));
    const QImage image = paintShape(card, 220, 320);
    // Three rows end at 50 + 90 = 140: the separator at 150, the second
    // list's row from 160.
    QCOMPARE(at(image, 100, 150), kRed);
    QVERIFY(!inkRows(image, QRect(30, 161, 100, 40), kBlue).isEmpty());
    // The empty middle part keeps its band from 80 to 110 but puts no text in it.
    QVERIFY(inkRows(image, QRect(30, 81, 100, 28), kBlue).isEmpty());
}

// The height is 80 + 30 x (rows of both lists): 50 above the first list, 10 on either side of the
// separator and 10 at the bottom. Three rows and one give 200, so a top of 100 ends at 300.
void tst_HmiFlowShapes::updateItemPos_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    QTest::newRow("three rows, empty second list") << "a@b@c" << "" << 100 << 300;
    QTest::newRow("both empty: one part each") << "" << "" << 0 << 140;
    QTest::newRow("empty parts count") << "a@@b" << "x@y" << 10 << 240;
}

void tst_HmiFlowShapes::updateItemPos()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, top);
    QFETCH(int, bottom);
    CGVFlowTextItemShape card;
    // The starting height of 50 fits none of the cases, so the bottom can match only once
    // UpdateItemPos has set it. The other three edges must stay put.
    card.NbcSetLogicRect(GVPRect(5, top, 205, top + 50));
    card.PutPropStringValue(P_ID_EXT_CHOICELIST, first);
    card.PutPropStringValue(CGVFlowTextItemShape::kSecondListProp, second);
    card.UpdateItemPos();
    QCOMPARE(card.GetSnapRect(), GVPRect(5, top, 205, bottom));
}

QTEST_MAIN(tst_HmiFlowShapes)
#include "tst_hmiflowshapes.moc"
