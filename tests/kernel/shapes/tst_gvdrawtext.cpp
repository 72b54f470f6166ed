/*
 * Checks how a text shape lays out, draws, measures and hit-tests its text. The pixel tests draw
 * black text on a white image whose origin is moved to the centre, then reduce the image to the
 * bounds of its dark pixels or to the top rows of its text lines. These are compared with
 * positions computed from font metrics or with a second drawing that must look the same. The frame
 * decides where the text goes, so a test picks the alignment when it makes the frame. The
 * remaining tests need no drawing and check rectangles, sizes and hits directly.
 */
#include "kernel/items/gvsetofbyte.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/shapes/gvtextshape.h"
#include "kernel/view/gvxpaintinforec.h"

#include "tests/kernel/geometry/gvptestformat.h"
#include "tests/kernel/painter/paintertesthelpers.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtGui/QTextOption>
#include <QtWidgets/QTextEdit>
#include <QtTest/QtTest>

#include <cmath>
#include <memory>

namespace {

// Side of the frame and of the image in draw, so the image's centre is also the frame's centre.
const int kSize = 200;

// A size in pixels does not depend on the device's resolution, which keeps the expected positions
// the same on any screen.
QFont testFont(int pixels = 30)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixels);
    return f;
}

// A text frame of (0, 0, 200, 200): its anchor area is (10, 10, 190, 190),
// so relative to the centre the text starts at x -90 and ends at 89.
std::unique_ptr<CGVTextShape> textFrame(unsigned h = 0, unsigned v = 0)
{
    std::unique_ptr<CGVTextShape> s(new CGVTextShape(16u, GVPRect(0, 0, kSize, kSize)));
    s->SetTextHorzAlignment(h);
    s->SetTextVertAlignment(v);
    return s;
}

// The text drawn with gv_draw_text in black around the image's centre.
QImage draw(const CGVTextShape& s, const QString& text, int flags = 0, const QFont& font = testFont())
{
    // White background and black pen give isInk the contrast it relies on.
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    p.translate(kSize / 2, kSize / 2);
    const QTransform before = p.worldTransform();
    const QFont fontBefore = p.font();
    // The rectangle passed here is much narrower than the anchor area, and the tests still find
    // left-aligned text at x -90: the frame's area sets the position, not this argument.
    s.gv_draw_text(font, QRectF(-40, -15, 80, 30), flags, nullptr, text, nullptr, 0, nullptr, 0, &p);
    // The renderer leaves the painter as it found it.
    if (p.worldTransform() != before || p.font() != fontBefore)
        qFatal("painter state changed");
    p.end();
    return image;
}

// The threshold is the middle of the grey scale, so faint antialiased fringes do not count and the
// bounds stay close to the solid glyph.
bool isInk(QRgb c)
{
    return qGray(c) < 128;
}

// An image without ink yields the null rectangle, as uniting starts from one; tests for "nothing
// drawn" depend on that. As usual with QRect, right and bottom are the last pixels inside.
QRect inkBounds(const QImage& image)
{
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isInk(image.pixel(x, y)))
                r |= QRect(x, y, 1, 1);
    return r;
}

// The first row of every band of rows that holds ink.
QList<int> bandTops(const QImage& image)
{
    QList<int> tops;
    bool inBand = false;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < image.width() && !ink; ++x)
            ink = isInk(image.pixel(x, y));
        // A row opens a band only if the row above had no ink; an empty row closes it again.
        if (ink && !inBand)
            tops << y;
        inBand = ink;
    }
    return tops;
}

// The text frame painted through the shape painter.
QImage paintShape(const CGVTextShape& s, const GVXPaintInfoRec& info = GVXPaintInfoRec())
{
    QImage image = Canvas(kSize * 2, kSize * 2);
    PaintOnShapePainter(image, [&](FXPainter& painter) { s.Paint(painter, info); });
    return image;
}

} // namespace

// The caption renderer checked by pixels, the text-area rectangles, the
// text-area hit test and the frame's painting.
class tst_GVDrawText : public QObject
{
    Q_OBJECT

private slots:
    // Runs once after the last test, when the shapes the tests made are already destroyed.
    void cleanupTestCase() { CGVDrawShape::FreeGlobalDrawObjectItemPool(); }
    void linePitch_data();
    void linePitch();
    void sameImage_data();
    void sameImage();
    void lineFeedsMakeLines();
    void singleLineJoinsLines();
    void emptyTextDrawsNothing();
    void firstBaselineAtTheTop();
    void horizontalAlignment_data();
    void horizontalAlignment();
    void widthsFollowTheFontAndTheDevice_data();
    void widthsFollowTheFontAndTheDevice();
    void verticalCentring();
    void linesOfTallFontArePitchApart();
    void paintTurnsByWholeDegrees();
    void paintDrawsNothing_data();
    void paintDrawsNothing();
    void anchorRect_data();
    void anchorRect();
    void editArea();
    void editAreaKeepsModelLimit_data();
    void editAreaKeepsModelLimit();
    void hitTest_data();
    void hitTest();
    void textSizeStaysZero();
    void sizingNeverChangesTheFrame();
};

// The pitch starts at 25 or at the leading if that is larger, and grows to the tallest line met so
// far. The total adds the pitch as it stands at each line, so the order of the heights matters.
void tst_GVDrawText::linePitch_data()
{
    QTest::addColumn<QList<int>>("heights");
    QTest::addColumn<int>("leading");
    QTest::addColumn<int>("pitch");
    QTest::addColumn<int>("total");
    // The first line adds the minimum of 25, the second raises the pitch to 30: 25 + 30 = 55.
    QTest::newRow("14 then 30, small leading") << (QList<int>() << 14 << 30) << 3 << 30 << 55;
    // The same heights the other way round: the first line already sets 30 and the low second line
    // does not bring it down, so 30 + 30 = 60.
    QTest::newRow("30 then 14 keeps the maximum") << (QList<int>() << 30 << 14) << 3 << 30 << 60;
    // 40 exceeds both heights, so each line adds 40.
    QTest::newRow("large leading starts the pitch") << (QList<int>() << 14 << 30) << 40 << 40 << 80;
    // Without lines the pitch still reports its minimum, while the block has no height.
    QTest::newRow("no lines") << QList<int>() << 0 << 25 << 0;
}

void tst_GVDrawText::linePitch()
{
    QFETCH(QList<int>, heights);
    QFETCH(int, leading);
    QFETCH(int, pitch);
    QFETCH(int, total);
    int t = 0, h = 0;
    CGVTextShape::ImpLayoutLines(heights, leading, t, h);
    QCOMPARE(t, pitch);
    QCOMPARE(h, total);
    // The first baseline lies (2t)/3 + 1 below the block's top: 21 for 30.
    if (pitch == 30)
        QCOMPARE((2 * t) / 3 + 1, 21);
}

// Each row names two inputs that must give the same pixels, so the handling of control characters
// and flags is tested without computing a position.
void tst_GVDrawText::sameImage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("same");
    QTest::addColumn<int>("sameFlags");
    QTest::newRow("carriage return is a blank") << "A\rB" << 0 << "A B" << 0;
    // The character and what follows it are dropped.
    QTest::newRow("U+009C cuts the text") << QString("AB") + QChar(0x9C) + "CD" << 0 << "AB" << 0;
    // 0x100 asks for a single line, and the line feed then takes the width of a blank instead of
    // starting a line.
    QTest::newRow("line feed under single line") << "A\nB" << 0x100 << "A B" << 0;
    QTest::newRow("show mnemonic drops the ampersand") << "&File" << 0x800 << "File" << 0;
    QTest::newRow("hide mnemonic drops it too") << "&File" << 0x8000 << "File" << 0;
    // The doubled sign is the way to show one ampersand while mnemonics are being processed.
    QTest::newRow("double ampersand becomes one") << "a&&b" << 0x800 << "a&b" << 0;
    QTest::newRow("tab is a blank") << "A\tB" << 0 << "A B" << 0;
}

void tst_GVDrawText::sameImage()
{
    QFETCH(QString, text);
    QFETCH(int, flags);
    QFETCH(QString, same);
    QFETCH(int, sameFlags);
    auto s = textFrame();
    QCOMPARE(draw(*s, text, flags), draw(*s, same, sameFlags));
}

void tst_GVDrawText::lineFeedsMakeLines()
{
    auto s = textFrame();
    const QImage two = draw(*s, QStringLiteral("H\nH"));
    QCOMPARE(bandTops(two).size(), 2);
    // Without the mnemonic flag the ampersand stays.
    QVERIFY(draw(*s, QStringLiteral("&File")) != draw(*s, QStringLiteral("File")));
    const QImage three = draw(*s, QStringLiteral("H\n\nH"));
    const QList<int> tops = bandTops(three);
    QCOMPARE(tops.size(), 2);
    // An empty line still takes its place.
    QCOMPARE(tops[1] - tops[0], 2 * (bandTops(two)[1] - bandTops(two)[0]));
}

void tst_GVDrawText::singleLineJoinsLines()
{
    auto s = textFrame();
    const QImage one = draw(*s, QStringLiteral("H\nH"), 0x100);
    QCOMPARE(bandTops(one).size(), 1);
    // Two letters and the blank between them are wider than two letters, which shows that the
    // second was set beside the first and not over it.
    QVERIFY(inkBounds(one).width() > inkBounds(draw(*s, QStringLiteral("H"))).width() * 2);
}

void tst_GVDrawText::emptyTextDrawsNothing()
{
    auto s = textFrame();
    QVERIFY(inkBounds(draw(*s, QString())).isNull());
    // The cut at the first character leaves an empty text, which must behave like one.
    QVERIFY(inkBounds(draw(*s, QString(QChar(0x9C)))).isNull());
}

void tst_GVDrawText::firstBaselineAtTheTop()
{
    // Vertical alignment 0: the block starts at the anchor area's top, -90
    // from the centre; the baseline is (2t)/3 + 1 below it.
    auto s = textFrame(0, 0);
    const QFont font = testFont();
    // A one-pixel image is enough for a painter to give the metrics of the same kind of device the
    // text is drawn on.
    QImage probe(1, 1, QImage::Format_ARGB32);
    QPainter p(&probe);
    p.setFont(font);
    // The same minimum of 25 as in the line pitch.
    const int t = qMax(25, p.fontMetrics().height());
    p.end();
    const QRect ink = inkBounds(draw(*s, QStringLiteral("H"), 0, font));
    // With t at 30 this gives 100 - 90 + 20 + 1 = 31.
    const int baseline = kSize / 2 - 90 + (2 * t) / 3 + 1;
    // H has no part below the baseline, so its last inked row is the one just above it.
    QCOMPARE(ink.bottom(), baseline - 1);
    QVERIFY(std::abs(ink.left() - (kSize / 2 - 90)) <= 3);
}

void tst_GVDrawText::horizontalAlignment_data()
{
    QTest::addColumn<unsigned>("h");
    QTest::addColumn<int>("edge");
    QTest::newRow("left: from the anchor's left edge") << 0u << 0;
    QTest::newRow("centre: about the middle") << 1u << 1;
    QTest::newRow("right: to the anchor's right edge") << 2u << 2;
    QTest::newRow("block counts as left") << 3u << 0;
}

// Finds the pen position from the measured width and the frame's area, then compares it with the
// leftmost ink.
void tst_GVDrawText::horizontalAlignment()
{
    QFETCH(unsigned, h);
    QFETCH(int, edge);
    auto s = textFrame(h, 0);
    QImage probe(1, 1, QImage::Format_ARGB32);
    QPainter p(&probe);
    p.setFont(testFont());
    const int w = p.fontMetrics().horizontalAdvance(QStringLiteral("HHH"));
    p.end();
    const QRect ink = inkBounds(draw(*s, QStringLiteral("HHH")));
    int start = kSize / 2 - 90;
    if (edge == 1)
        start = kSize / 2 + int(0 - 0.5 * w);
    else if (edge == 2)
        start = kSize / 2 + 89 - w;
    // Ink starts within the glyph's side bearing of the pen position.
    QVERIFY2(ink.left() >= start && ink.left() <= start + 4,
             qPrintable(QString("ink at %1, pen at %2").arg(ink.left()).arg(start)));
}

// Each row changes one thing that affects the width: size, spacing, weight or resolution.
void tst_GVDrawText::widthsFollowTheFontAndTheDevice_data()
{
    QTest::addColumn<QFont>("before");
    QTest::addColumn<QFont>("font");
    QTest::addColumn<int>("dpi");
    QFont spaced = testFont();
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    QFont bold = testFont();
    bold.setBold(true);
    QFont points(QStringLiteral("Liberation Sans"));
    points.setPointSize(12);
    QTest::newRow("another size") << testFont(30) << testFont(20) << 96;
    QTest::newRow("letter spacing") << testFont() << spaced << 96;
    QTest::newRow("bold") << testFont() << bold << 96;
    // Needs a font in points, because a pixel size would give the same width at both resolutions.
    QTest::newRow("twice the resolution") << points << points << 192;
}

// A line drawn before in another font or on another device is measured for
// the one it is drawn in: right-aligned, its width places it.
void tst_GVDrawText::widthsFollowTheFontAndTheDevice()
{
    QFETCH(QFont, before);
    QFETCH(QFont, font);
    QFETCH(int, dpi);
    // One shape serves both drawings, so a width kept from the first would shift the second. Right
    // alignment makes that visible, as the left end of the ink then depends on the width.
    auto s = textFrame(2, 0);
    const QString text = QStringLiteral("Hmm HH");
    auto drawAt = [&](const QFont& f, int resolution) {
        QImage image(kSize, kSize, QImage::Format_ARGB32);
        // The resolution is stored in dots per metre, and an inch is 0.0254 m: 96 becomes 3780. It
        // is set before the painter starts, so that the painter's metrics follow it.
        image.setDotsPerMeterX(qRound(resolution / 0.0254));
        image.setDotsPerMeterY(qRound(resolution / 0.0254));
        image.fill(Qt::white);
        QPainter p(&image);
        p.setFont(f);
        p.setPen(Qt::black);
        p.translate(kSize / 2, kSize / 2);
        s->gv_draw_text(f, QRectF(-40, -15, 80, 30), 0, nullptr, text, nullptr, 0, nullptr, 0, &p);
        const int width = p.fontMetrics().horizontalAdvance(text);
        p.end();
        return qMakePair(image, width);
    };
    const auto first = drawAt(before, 96);
    const auto then = drawAt(font, dpi);
    // If both widths were equal, a stale one could not be told from a fresh one and the check
    // below would prove nothing.
    QVERIFY(first.second != then.second);
    const QRect ink = inkBounds(then.first);
    const int start = kSize / 2 + 89 - then.second;
    QVERIFY2(ink.left() >= start && ink.left() <= start + 4,
             qPrintable(QString("ink at %1, pen at %2").arg(ink.left()).arg(start)));
}

void tst_GVDrawText::verticalCentring()
{
    auto centred = textFrame(1, 1);
    const QRect ink = inkBounds(draw(*centred, QStringLiteral("H")));
    const QRect top = inkBounds(draw(*textFrame(1, 0), QStringLiteral("H")));
    // One line in a 180 high area leaves much room above it when centred, so a distance of more
    // than 40 rows cannot come from rounding.
    QVERIFY(ink.top() > top.top() + 40);
    // Bottom alignment centres like alignment 1.
    QCOMPARE(draw(*textFrame(1, 2), QStringLiteral("H\nH")), draw(*centred, QStringLiteral("H\nH")));
}

void tst_GVDrawText::linesOfTallFontArePitchApart()
{
    auto s = textFrame();
    const QFont font = testFont(40);
    QImage probe(1, 1, QImage::Format_ARGB32);
    QPainter p(&probe);
    p.setFont(font);
    const int height = p.fontMetrics().height();
    p.end();
    // Above the minimum, so the pitch has to come from the font and not from the fixed 25.
    QVERIFY(height > 25);
    const QList<int> tops = bandTops(draw(*s, QStringLiteral("H\nH"), 0, font));
    QCOMPARE(tops.size(), 2);
    QCOMPARE(tops[1] - tops[0], height);
}

void tst_GVDrawText::paintTurnsByWholeDegrees()
{
    auto s = textFrame(1, 1);
    s->SetFaceName(QStringLiteral("Liberation Sans"));
    s->NbcSetText(QStringLiteral("Tank"));
    // Puts the frame at (100, 100, 300, 300), with its middle on the canvas centre, the point it
    // is then turned around.
    s->NbcMove(GVPSize(100, 100));
    const QImage flat = paintShape(*s);
    QVERIFY(!inkBounds(flat).isNull());
    // Angles are in hundredths of a degree: 4550 is 45.5 degrees, and dividing by 18000 turns it
    // into radians.
    s->NbcRotate(GVPPoint(200, 200), 4550, std::sin(4550 * M_PI / 18000), std::cos(4550 * M_PI / 18000));
    const QImage turned = paintShape(*s);
    QVERIFY(turned != flat);
    // The same frame, snap rectangle and sine with a rotation of 4500
    // draws the same: the text turns by whole degrees.
    CGVTextShape t;
    t = *s;
    // Written straight into the geometry, since NbcRotate would also change the rectangle and the
    // stored sine, and these must stay equal for the comparison.
    t.m_aGeo.rotation = 4500;
    QCOMPARE(t.GetSnapRect(), s->GetSnapRect());
    QCOMPARE(paintShape(t), turned);
    // The initial text angle adds to the rotation before truncating.
    t.m_aGeo.rotation = 4400;
    // 4400 + 199 = 4599, which truncates to 45 degrees and matches the turned image; without the
    // added angle it is 44 and must differ.
    t.SetInitRotate(199);
    QCOMPARE(paintShape(t), turned);
    t.SetInitRotate(0);
    QVERIFY(paintShape(t) != turned);
}

void tst_GVDrawText::paintDrawsNothing_data()
{
    QTest::addColumn<int>("why");
    QTest::newRow("label hidden") << 0;
    QTest::newRow("invisible") << 1;
    QTest::newRow("text in edit") << 2;
    QTest::newRow("placeholder in the master-page pass") << 3;
}

void tst_GVDrawText::paintDrawsNothing()
{
    QFETCH(int, why);
    auto s = textFrame(1, 1);
    s->NbcSetText(QStringLiteral("Tank"));
    // The text must show up first, otherwise the empty image at the end could have another cause.
    QVERIFY(!inkBounds(paintShape(*s)).isNull());
    GVXPaintInfoRec info;
    std::unique_ptr<QTextEdit> edit;
    switch (why) {
    case 0: s->SetWithLabelShow(0); break;
    case 1: s->SetVisible(0); break;
    case 2:
        edit.reset(new QTextEdit);
        // A live edit box on the shape is enough to suppress its own text; the widget is never
        // shown.
        s->m_pEditBox = edit.get();
        break;
    default:
        // This case takes both settings: the placeholder mark on the shape and the master-page
        // mode in the paint info.
        s->m_bPlaceholder = 1;
        info.nPaintMode = GVX_PAINTMODE_MASTERPAGE;
        break;
    }
    QVERIFY(inkBounds(paintShape(*s, info)).isNull());
    // The widget was declared after the shape and is destroyed before it, so the shape must let go
    // of the pointer first.
    s->m_pEditBox = nullptr;
}

// The area is the frame less an inset of 10 on each side, with special handling for frames too
// small for both insets.
void tst_GVDrawText::anchorRect_data()
{
    QTest::addColumn<GVPRect>("frame");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<GVPRect>("anchor");
    QTest::newRow("100 x 50") << GVPRect(0, 0, 100, 50) << 0 << GVPRect(10, 10, 90, 40);
    // Both insets meet at 10, and the right and bottom edges are pushed on to 11, so the area is
    // not left without extent.
    QTest::newRow("20 x 20 keeps one unit") << GVPRect(0, 0, 20, 20) << 0 << GVPRect(10, 10, 11, 11);
    // The left edge lands at 10 and the right one at 5; they swap places instead of leaving a
    // negative width.
    QTest::newRow("15 x 15 reorders crossed insets") << GVPRect(0, 0, 15, 15) << 0 << GVPRect(5, 5, 10, 10);
    // The corner (10, 10) turns to (10, -10), and the area keeps its unturned size of 80 x 30 from
    // there.
    QTest::newRow("turned 90 moves the corner") << GVPRect(0, 0, 100, 50) << 9000 << GVPRect(10, -10, 90, 20);
}

void tst_GVDrawText::anchorRect()
{
    QFETCH(GVPRect, frame);
    QFETCH(int, rotation);
    QFETCH(GVPRect, anchor);
    CGVTextShape s(16u, frame);
    s.NbcRotate(GVPPoint(0, 0), rotation, std::sin(rotation * M_PI / 18000), std::cos(rotation * M_PI / 18000));
    GVPRect got;
    s.TakeTextAnchorRect(got);
    QCOMPARE(got, anchor);
}

// A text frame limits editing to its anchor area, with a fixed width of 80 and a height from 0 to
// 30.
void tst_GVDrawText::editArea()
{
    CGVTextShape s(16u, GVPRect(0, 0, 100, 50));
    GVPSize minSize, maxSize;
    GVPRect anchor, minRect;
    s.TakeTextEditArea(&minSize, &maxSize, &anchor, &minRect);
    QCOMPARE(anchor, GVPRect(10, 10, 90, 40));
    QCOMPARE(maxSize, GVPSize(80, 30));
    QCOMPARE(minSize, GVPSize(80, 0));
    QCOMPARE(minRect, GVPRect(10, 10, 90, 40));
    // Each output is optional, and a null pointer is simply not filled.
    s.TakeTextEditArea(nullptr, nullptr, nullptr, nullptr);
    // A shape that is no text frame may grow to the paper.
    CGVTextShape other(GVPRect(0, 0, 100, 50));
    other.TakeTextEditArea(&minSize, &maxSize, nullptr, nullptr);
    QCOMPARE(maxSize, GVPSize(1000000, 1000000));
    QCOMPARE(minSize, GVPSize(80, 0));
}

// The model's largest shape size replaces the paper in each direction it
// sets; a text frame keeps its own size whatever the limit.
void tst_GVDrawText::editAreaKeepsModelLimit_data()
{
    QTest::addColumn<QSize>("limit");
    QTest::addColumn<bool>("frame");
    QTest::addColumn<QSize>("maxSize");
    QTest::newRow("no limit") << QSize(0, 0) << false << QSize(1000000, 1000000);
    QTest::newRow("both") << QSize(3000, 2000) << false << QSize(3000, 2000);
    // A zero in the limit means no limit in that direction, so the height falls back to 1000000.
    QTest::newRow("width only") << QSize(3000, 0) << false << QSize(3000, 1000000);
    QTest::newRow("height only") << QSize(0, 2000) << false << QSize(1000000, 2000);
    QTest::newRow("text frame") << QSize(3000, 2000) << true << QSize(80, 30);
}

void tst_GVDrawText::editAreaKeepsModelLimit()
{
    QFETCH(QSize, limit);
    QFETCH(bool, frame);
    QFETCH(QSize, maxSize);
    // Declared before the shape, so it is destroyed after it and the shape's model pointer stays
    // valid throughout.
    CGVDataModel model;
    QCOMPARE(model.GetMaxObjSize().cx, 0);
    QCOMPARE(model.GetMaxObjSize().cy, 0);
    model.SetMaxObjSize(GVPSize(limit));
    QCOMPARE(model.GetMaxObjSize().cx, limit.width());
    std::unique_ptr<CGVTextShape> s(frame ? new CGVTextShape(16u, GVPRect(0, 0, 100, 50))
                                          : new CGVTextShape(GVPRect(0, 0, 100, 50)));
    s->SetModel(&model);
    GVPSize minSize, got;
    s->TakeTextEditArea(&minSize, &got, nullptr, nullptr);
    QCOMPARE(QSize(got.cx, got.cy), maxSize);
    QCOMPARE(QSize(minSize.cx, minSize.cy), QSize(80, 0));
}

void tst_GVDrawText::hitTest_data()
{
    QTest::addColumn<GVPRect>("frame");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("shear");
    QTest::addColumn<GVPPoint>("point");
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<bool>("hit");
    const GVPRect r(0, 0, 100, 50);
    QTest::newRow("inside") << r << 0 << 0 << GVPPoint(50, 25) << 0 << true;
    QTest::newRow("on the edge") << r << 0 << 0 << GVPPoint(100, 50) << 0 << true;
    QTest::newRow("outside") << r << 0 << 0 << GVPPoint(101, 25) << 0 << false;
    // The tolerance of 3 would reach x 102, but a frame of real width is tested by its exact
    // edges.
    QTest::newRow("tolerance does not widen a wide frame") << r << 0 << 0 << GVPPoint(102, 25) << 3 << false;
    // With left and right both at 10 there is no width to hit, so here the tolerance opens a band:
    // 13 is its last hit and 14 is outside.
    QTest::newRow("thin frame, inside the band") << GVPRect(10, 0, 10, 50) << 0 << 0 << GVPPoint(13, 25) << 3 << true;
    QTest::newRow("thin frame, past the band") << GVPRect(10, 0, 10, 50) << 0 << 0 << GVPPoint(14, 25) << 3 << false;
    // The inside point (50, 25) turned by 90 degrees around the origin; the next row tries it
    // unturned and must miss.
    QTest::newRow("turned 90") << r << 9000 << 0 << GVPPoint(25, -50) << 0 << true;
    QTest::newRow("turned 90, unturned spot") << r << 9000 << 0 << GVPPoint(50, 25) << 0 << false;
    QTest::newRow("shear is ignored") << r << 0 << 2000 << GVPPoint(95, 45) << 0 << true;
}

void tst_GVDrawText::hitTest()
{
    QFETCH(GVPRect, frame);
    QFETCH(int, rotation);
    QFETCH(int, shear);
    QFETCH(GVPPoint, point);
    QFETCH(int, tolerance);
    QFETCH(bool, hit);
    CGVTextShape s(GVPRect(0, 0, 1, 1));
    // Makes the shape a text frame by its flag alone, as the constructor used here does not; other
    // shapes without text are not hit.
    s.m_nTextFlags = GVP_TEXT_FRAME;
    s.m_rcText = frame;
    s.NbcShear(GVPPoint(frame.left, frame.top), shear, std::tan(shear * M_PI / 18000), 0);
    // Restores the row's rectangle after the shear, so the hit is tested against exactly that
    // frame with the shear angle still set.
    s.m_rcText = frame;
    s.NbcRotate(GVPPoint(0, 0), rotation, std::sin(rotation * M_PI / 18000), std::cos(rotation * M_PI / 18000));
    QCOMPARE(s.CheckHit(point, quint16(tolerance)) == &s, hit);
    // The hit tests for the shape and for its text area must agree in each row.
    QCOMPARE(s.CheckTextEditHit(point, quint16(tolerance)) == &s, hit);
}

// Starts from a stale size and a raised dirty flag: the call has to answer (0, 0) and lower the
// flag.
void tst_GVDrawText::textSizeStaysZero()
{
    CGVTextShape s(16u, GVPRect(0, 0, 100, 50));
    s.m_szTextSize = GVPSize(5, 5);
    s.m_nTextFlags |= GVP_TEXT_SIZEDIRTY;
    QCOMPARE(s.GetTextSize(), GVPSize(0, 0));
    QVERIFY(!(s.m_nTextFlags & GVP_TEXT_SIZEDIRTY));
    // A shape that is neither a text frame nor has a paragraph is never hit.
    CGVTextShape other(GVPRect(0, 0, 100, 50));
    QVERIFY(!other.CheckHit(GVPPoint(5, 5), 0));
    // Nor one whose layer is not shown.
    GVSetOfByte none;
    std::memset(none.aData, 0, sizeof none.aData);
    QVERIFY(!s.CheckHit(GVPPoint(5, 5), 0, &none));
}

// A text too long for the frame is the case in which automatic sizing would act; the calls must
// report 0 and leave the rectangle alone.
void tst_GVDrawText::sizingNeverChangesTheFrame()
{
    CGVTextShape s(16u, GVPRect(0, 0, 100, 50));
    s.NbcSetText(QStringLiteral("a much longer text than fits into the frame"));
    GVPRect r = s.m_rcText;
    QCOMPARE(s.AdjustTextFrameWidthAndHeight(r), 0);
    QCOMPARE(s.NbcAdjustTextFrameWidthAndHeight(), 0);
    QCOMPARE(s.AdjustTextFrameWidthAndHeight(), 0);
    QCOMPARE(s.m_rcText, GVPRect(0, 0, 100, 50));
    // The setter reports success although the getter still answers 0 afterwards, so a caller
    // cannot take its result as proof that growing is on.
    QCOMPARE(s.NbcSetAutoGrowHeight(1), 1);
    QCOMPARE(s.IsAutoGrowHeight(), 0);
    s.FitFrameToTextSize();
    QCOMPARE(s.m_rcText, GVPRect(0, 0, 100, 50));
}

QTEST_MAIN(tst_GVDrawText)
#include "tst_gvdrawtext.moc"
