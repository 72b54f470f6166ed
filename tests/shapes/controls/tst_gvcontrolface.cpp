/*
 * Tests the static helpers that derive a control's font, inner box and SVG from the properties of
 * its shape. Each test sets up a bare CGVDrawShape, calls the helper and compares the result with
 * a table row, so no real control is needed. The rows sit around the limits: the weight where bold
 * begins, the smallest hosted font, thin and odd line widths, and a shape smaller than its insets.
 */
#include "kernel/geometry/gvprect.h"
#include "kernel/items/gvpropids.h"
#include "kernel/shape/gvdrawshape.h"
#include "shapes/controls/gvcontrolface.h"

#include <QtGui/QFont>
#include <QtTest/QtTest>
#include <QtWidgets/QWidget>

Q_DECLARE_METATYPE(GVPRect)

// The font and the inner box every hosted editor and control takes from its
// shape's properties.
class tst_GVControlFace : public QObject
{
    Q_OBJECT

private slots:
    void font_data();
    void font();
    void insideLine_data();
    void insideLine();
    void svg_data();
    void svg();
};

void tst_GVControlFace::font_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("hosted");
    QTest::addColumn<int>("points");
    // flags: 1 italic, 2 underline, 4 strike-out
    QTest::newRow("plain") << 10 << 400 << 0 << false << 10;
    QTest::newRow("bold italic") << 10 << 700 << 1 << false << 10;
    QTest::newRow("weight 500 is normal") << 10 << 500 << 2 << false << 10;
    // 501 is the first weight that counts as bold. Flags 6 is 2 + 4, so underline and strike-out
    // are set and italic is not.
    QTest::newRow("underlined and struck") << 9 << 501 << 6 << true << 9;
    QTest::newRow("small without host") << 4 << 400 << 0 << false << 4;
    // With a host 4 points are raised to 6, while the 9 points above stay 9; without a host 4 is
    // kept.
    QTest::newRow("small with host") << 4 << 400 << 7 << true << 6;
}

void tst_GVControlFace::font()
{
    QFETCH(int, size);
    QFETCH(int, weight);
    QFETCH(int, flags);
    QFETCH(bool, hosted);
    QFETCH(int, points);
    CGVDrawShape shape;
    shape.PutPropStringValue(P_ID_FONT_FACENAME, QStringLiteral("DejaVu Serif"));
    shape.PutPropIntValue(P_ID_FONT_POINTSIZE, size);
    shape.PutPropIntValue(P_ID_FONT_WEIGHT, weight);
    // The style flags are stored as the yes/no values the property sheet writes.
    shape.PutPropBoolValue(P_ID_FONT_ITALIC, (flags & 1) ? 1 : 0);
    shape.PutPropBoolValue(P_ID_FONT_UNDERLINE, (flags & 2) ? 1 : 0);
    shape.PutPropBoolValue(P_ID_FONT_STRIKEOUT, (flags & 4) ? 1 : 0);
    const QFont font = GVControlFace::Font(shape, hosted);
    QCOMPARE(font.family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(font.pointSize(), points);
    // QFont has its own weight scale, on which 75 is bold and 50 normal; weights between are not
    // passed on.
    QCOMPARE(font.weight(), weight > 500 ? 75 : 50);
    QCOMPARE(font.italic(), (flags & 1) != 0);
    QCOMPARE(font.underline(), (flags & 2) != 0);
    QCOMPARE(font.strikeOut(), (flags & 4) != 0);
}

void tst_GVControlFace::insideLine_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<GVPRect>("inside");
    QTest::newRow("no line keeps one each side") << 0 << GVPRect(11, 21, 99, 49);
    QTest::newRow("width 1") << 1 << GVPRect(11, 21, 99, 49);
    QTest::newRow("width 2") << 2 << GVPRect(11, 21, 99, 49);
    // Half of 7 rounded down is 3, so left and top move in by 3 (10 to 13) and right and bottom by
    // the other 4 (100 to 96).
    QTest::newRow("odd width gives the rest right and bottom") << 7 << GVPRect(13, 23, 96, 46);
    QTest::newRow("width 8") << 8 << GVPRect(14, 24, 96, 46);
}

void tst_GVControlFace::insideLine()
{
    QFETCH(int, width);
    QFETCH(GVPRect, inside);
    CGVDrawShape shape;
    shape.PutPropIntValue(P_ID_LINE_WIDTH, width);
    // InsideLine changes the rectangle in place.
    GVPRect rect(10, 20, 100, 50);
    GVControlFace::InsideLine(shape, rect);
    QCOMPARE(rect, inside);
}

// The SVG of a control face: the frame, and the fill black when no
// background is set; a shape too small for the inner rectangles gets them
// at zero size, never a negative one.
void tst_GVControlFace::svg_data()
{
    QTest::addColumn<GVPRect>("snap");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("fill");
    // Width is right minus left, 110 - 10 = 100. The inner frame lies 4 inside on each side, 100 -
    // 8 = 92, and the inner fill 2 inside, 100 - 4 = 96.
    QTest::newRow("plain")
        << GVPRect(10, 20, 110, 70)
        << "\n<rect x=\"10\" y=\"20\" width=\"100\" height=\"50\" fill=\"none\"/>"
           "\n<rect x=\"14\" y=\"24\" width=\"92\" height=\"42\" fill=\"none\"/>"
        << "\n<rect x=\"10\" y=\"20\" width=\"100\" height=\"50\" a/>"
           "\n<rect x=\"12\" y=\"22\" width=\"96\" height=\"46\" a fill=\"rgb(0,0,0)\"";
    // The shape is 6 by 3. Insets of 4 would leave -2 by -5, which becomes 0 by 0; insets of 2
    // leave 2 by -1, which becomes 2 by 0. The corner still moves in by the full inset.
    QTest::newRow("too small inside")
        << GVPRect(10, 20, 16, 23)
        << "\n<rect x=\"10\" y=\"20\" width=\"6\" height=\"3\" fill=\"none\"/>"
           "\n<rect x=\"14\" y=\"24\" width=\"0\" height=\"0\" fill=\"none\"/>"
        << "\n<rect x=\"10\" y=\"20\" width=\"6\" height=\"3\" a/>"
           "\n<rect x=\"12\" y=\"22\" width=\"2\" height=\"0\" a fill=\"rgb(0,0,0)\"";
}

void tst_GVControlFace::svg()
{
    QFETCH(GVPRect, snap);
    QFETCH(QString, frame);
    QFETCH(QString, fill);
    CGVDrawShape shape;
    shape.NbcSetSnapRect(snap);
    QString out;
    GVControlFace::SvgFrame(shape, out, 0);
    QCOMPARE(out, frame);
    // Emptied so that the fill is compared without the frame.
    out.clear();
    GVControlFace::SvgFrameFill(shape, out, QStringLiteral(" a"), QString());
    // Only the beginning is compared, because the table text stops right after the black fill of
    // the inner rectangle.
    QVERIFY2(out.startsWith(fill), qPrintable(out));
}

QTEST_MAIN(tst_GVControlFace)
#include "tst_gvcontrolface.moc"
