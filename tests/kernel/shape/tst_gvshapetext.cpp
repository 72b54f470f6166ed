/*
 * Tests the text side of CGVDrawShape: splitting text into lines, measuring it, placing a label
 * along a polyline, building the drawing font and editing through a QTextEdit laid over the shape.
 * A slot ending in _data fills a table, and the slot of the same name runs once per row, fetching
 * the columns by name. Expected text sizes come from Qt's font metrics for the same font, not from
 * fixed pixel counts. The drawing font depends on call order: setters reach it after DoPreProp.
 * The edit box tests follow the box from DoStartShowEdit to its end, which comes from WhenEndEdit,
 * a restart or the deletion of its parent widget.
 */
#include "kernel/items/gvpropids.h"
#include "kernel/shape/gvdrawshape.h"

#include "tests/kernel/shape/shapetestkit.h"

#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QFontMetricsF>
#include <QtGui/QTextOption>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QWidget>

#include <memory>

// QTest keeps table cells as metatype values, so GVPPoint must be declared before addColumn and
// QFETCH can carry it. Qt then handles QList<GVPPoint> without a declaration of its own.
Q_DECLARE_METATYPE(GVPPoint)

class tst_GVShapeText : public QObject
{
    Q_OBJECT

private slots:
    void createTextArray_data();
    void createTextArray();
    void textSizeLines_data();
    void textSizeLines();
    void textSizeWidthIsWidestLine();
    void textSizeOfEmptyText();
    void textHeight_data();
    void textHeight();
    void adjustTextSize();
    void measuringNeverPaintsOnTheHost();
    void trueTextSizeUsesTheShapeFont();
    void nextLine_data();
    void nextLine();
    void labelPoint_data();
    void labelPoint();
    void labelPointOfNoPoints();
    void drawFontFromCache();
    void editBoxShowsOverTheShape();
    void editBoxWithoutHost();
    void editBoxOperationsWithoutBox();
    void editBoxSurvivesItsHost();
    void restartingEditReplacesTheBox();
    void reformatReportsAResize();
};

void tst_GVShapeText::createTextArray_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("align"); // -1: no option
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("CR LF gives two lines, CR a space") << QStringLiteral("a\r\nb") << -1
                                                       << QStringList{ QStringLiteral("a "), QStringLiteral("b") };
    // U+009C cuts off everything after it, the later line feed included, so neither "c" nor "d"
    // turns up as a line.
    QTest::newRow("U+009C ends the text") << QStringLiteral("ab") + QChar(0x9C) + QStringLiteral("c\nd") << -1
                                          << QStringList{ QStringLiteral("ab") };
    QTest::newRow("no line break, one line") << QStringLiteral("plain text") << -1
                                             << QStringList{ QStringLiteral("plain text") };
    QTest::newRow("empty lines kept") << QStringLiteral("a\n\nb") << -1
                                      << QStringList{ QStringLiteral("a"), QString(), QStringLiteral("b") };
    // This row and the four after it split the same text, so the option alone decides. The tab
    // survives with left alignment, or with right alignment when the text runs right to left;
    // otherwise one space replaces it.
    QTest::newRow("tab without option is a space") << QStringLiteral("a\tb") << -1
                                                    << QStringList{ QStringLiteral("a b") };
    QTest::newRow("tab kept when left-aligned") << QStringLiteral("a\tb") << int(Qt::AlignLeft)
                                                << QStringList{ QStringLiteral("a\tb") };
    // The added 0x10000 is this table's own mark for right-to-left text. The test takes it off
    // again before it sets the alignment.
    QTest::newRow("tab kept when right-aligned, right to left") << QStringLiteral("a\tb") << int(Qt::AlignRight) + 0x10000
                                                               << QStringList{ QStringLiteral("a\tb") };
    QTest::newRow("tab is a space when right-aligned") << QStringLiteral("a\tb") << int(Qt::AlignRight)
                                                       << QStringList{ QStringLiteral("a b") };
    QTest::newRow("tab is a space when centred") << QStringLiteral("a\tb") << int(Qt::AlignHCenter)
                                                 << QStringList{ QStringLiteral("a b") };
    QTest::newRow("empty text is one empty line") << QString() << -1 << QStringList{ QString() };
}

void tst_GVShapeText::createTextArray()
{
    QFETCH(QString, text);
    QFETCH(int, align);
    QFETCH(QStringList, lines);

    // A negative align still builds an option here, but the call below then passes a null pointer
    // instead. For a marked value the alignment set here is provisional and is replaced in the
    // branch below.
    QTextOption option{ Qt::Alignment(align < 0 ? 0 : align) };
    option.setTabStopDistance(40); // tabs are expanded only with a tab stop
    if (align >= 0x10000) {
        option.setAlignment(Qt::Alignment(align - 0x10000));
        option.setTextDirection(Qt::RightToLeft);
    }
    // The list starts with a leftover entry, so a CreateTextArray that appended instead of
    // replacing would fail the comparison.
    QStringList out{ QStringLiteral("stale") };
    CGVDrawShape::CreateTextArray(out, text, align < 0 ? nullptr : &option);
    QCOMPARE(out, lines);
}

void tst_GVShapeText::textSizeLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<int>("lines");

    QTest::newRow("single line, small font") << QStringLiteral("Tank 1") << 9 << 1;
    QTest::newRow("single line, large font") << QStringLiteral("Tank 1") << 40 << 1;
    QTest::newRow("three lines") << QStringLiteral("a\nbb\nccc") << 12 << 3;
    QTest::newRow("CR LF lines") << QStringLiteral("a\r\nb") << 12 << 2;
}

void tst_GVShapeText::textSizeLines()
{
    QFETCH(QString, text);
    QFETCH(int, pointSize);
    QFETCH(int, lines);

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(pointSize);
    const QFontMetricsF fm(font);
    // The expected line step is the larger of line spacing and height, at least 25, rounded up
    // after that choice. A font with spacing 18.6 and height 18.2 gives 25, so three lines come to
    // 75; a spacing of 46.6 gives 47.
    const int step = int(std::ceil(qMax(qMax(fm.lineSpacing(), fm.height()), 25.0)));

    CGVDrawShape shape;
    // The first argument and the option are null and the rectangle is empty, so the size has to
    // come from the font and the text.
    const GVPSize size = shape.GetTextSize(nullptr, font, QRect(), text, nullptr);
    // One line is one line high; a large font is never cut to the floor.
    QCOMPARE(size.cy, step * lines);
    QVERIFY(size.cy >= fm.height() * lines);
}

void tst_GVShapeText::textSizeWidthIsWidestLine()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(12);
    const QFontMetricsF fm(font);
    CGVDrawShape shape;
    // The widest line stands in the middle, so measuring just the first or the last line would
    // give too small a width.
    QString text = QStringLiteral("ab\nwide line here\nx");
    const GVPSize size = shape.GetTextSize(nullptr, font, QRect(), text, nullptr);
    // The expected width is the advance of that one line, rounded up so that a fraction of a pixel
    // is not cut off.
    QCOMPARE(size.cx, int(std::ceil(fm.horizontalAdvance(QStringLiteral("wide line here")))));
}

void tst_GVShapeText::textSizeOfEmptyText()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(12);
    CGVDrawShape shape;
    QString text;
    const GVPSize size = shape.GetTextSize(nullptr, font, QRect(), text, nullptr);
    QCOMPARE(size.cx, 0);
    // Empty text follows another rule than one line of text: the height is the font's own, with
    // the fraction dropped and no floor of 25. A height of 18.6 gives 18 here, where a one-line
    // text in the same font would give 25.
    QCOMPARE(size.cy, int(QFontMetricsF(font).height()));
}

void tst_GVShapeText::textHeight_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    // The result is checked against a range of lines because the place where text wraps depends on
    // the font's metrics.
    QTest::addColumn<int>("minLines");
    QTest::addColumn<int>("maxLines");

    QTest::newRow("single line") << QStringLiteral("Pump") << 400 << 1 << 1;
    QTest::newRow("empty text is one line") << QString() << 400 << 1 << 1;
    // The text has six words, so the upper limit of 6 stands for one word on each line.
    QTest::newRow("wraps at the width") << QStringLiteral("one two three four five six") << 60 << 3 << 6;
    QTest::newRow("line feeds") << QStringLiteral("a\nb\nc") << 400 << 3 << 3;
}

void tst_GVShapeText::textHeight()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(int, minLines);
    QFETCH(int, maxLines);

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(10);
    const QFontMetrics fm(font);
    CGVDrawShape shape;
    const int h = shape.GetTextHeight(nullptr, width, font, text);
    // Lines may be stacked by line spacing or by font height. The lower bound therefore uses the
    // spacing and the upper bound the larger of the two. The measured height is printed on
    // failure, since the bounds alone would not show how far off it was.
    QVERIFY2(h >= fm.lineSpacing() * minLines && h <= qMax(fm.height(), fm.lineSpacing()) * maxLines, qPrintable(QString::number(h)));
}

void tst_GVShapeText::adjustTextSize()
{
    CGVDrawShape shape;
    // The rectangle starts 380 high, far more than one line needs, so the test sees it shrink.
    // AdjustTextSize must move the bottom edge alone: with a font height of 22 the bottom would go
    // from 400 to 42.
    shape.NbcSetSnapRect(GVPRect(10, 20, 210, 400));
    shape.SetFaceName(QStringLiteral("DejaVu Sans"));
    shape.SetPointSize(14);
    shape.SetEditText(QStringLiteral("Line"));
    shape.AdjustTextSize();

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(14);
    const GVPRect r = shape.GetSnapRect();
    QCOMPARE(r.left, 10);
    QCOMPARE(r.top, 20);
    QCOMPARE(r.right, 210);
    QCOMPARE(r.bottom - r.top, QFontMetrics(font).height());
}

namespace {
// The list is at file level because qInstallMessageHandler takes a plain function pointer, which
// cannot carry state of its own.
QStringList s_warnings;
void keepWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    // Debug output is let through unrecorded; a message of another type counts as a complaint and
    // fails the test.
    if (type != QtDebugMsg)
        s_warnings << text;
}
} // namespace

// Measuring uses font metrics only: a painter opened on a widget outside its
// paint event would complain.
void tst_GVShapeText::measuringNeverPaintsOnTheHost()
{
    QWidget host;
    host.resize(300, 200);
    host.show();
    CGVDrawShape shape;
    shape.NbcSetSnapRect(GVPRect(0, 0, 100, 50));
    shape.SetParentWnd(&host);
    shape.SetEditText(QStringLiteral("some words to wrap over lines"));
    QFont font;

    s_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepWarnings);
    const int h = shape.GetTextHeight(&host, 80, font, QStringLiteral("some words to wrap"));
    shape.AdjustTextSize();
    // The previous handler goes back before the first check. QVERIFY2 returns from the function on
    // failure, which would otherwise leave keepWarnings installed for the tests that follow.
    qInstallMessageHandler(previous);
    QVERIFY2(s_warnings.isEmpty(), qPrintable(s_warnings.join(QLatin1Char('\n'))));
    QVERIFY(h > 0);
    QVERIFY(shape.GetSnapRect().bottom > shape.GetSnapRect().top);
}

void tst_GVShapeText::trueTextSizeUsesTheShapeFont()
{
    CGVDrawShape shape;
    shape.SetFaceName(QStringLiteral("DejaVu Sans"));
    shape.SetPointSize(30);
    shape.SetEditText(QStringLiteral("Wide\nx"));
    // DoPreProp carries the setters above into the cached properties, which GetDrawFont reads too.
    // The font built below must repeat the same family and size for the comparison to hold.
    shape.DoPreProp();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(30);
    QString text = QStringLiteral("Wide\nx");
    const QTextOption option = shape.GetTextOption();
    const GVPSize want = shape.GetTextSize(nullptr, font, QRect(), text, &option);
    const GVPSize got = shape.GetTrueTextSize(nullptr);
    QCOMPARE(got.cx, want.cx);
    QCOMPARE(got.cy, want.cy);
    // Comparing the two measurements would not notice if both were wrong in the same way, so the
    // height is also held against the metrics: two lines need at least two font heights.
    QVERIFY(got.cy >= 2 * QFontMetrics(font).height());
}

void tst_GVShapeText::nextLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("rest");
    QTest::addColumn<int>("result");

    // The result is the position of the line feed in the original text: in "ab\r\ncd" the carriage
    // return is at 2 and the line feed at 3. Without a CR LF pair the result is -1.
    QTest::newRow("first of two lines") << QStringLiteral("ab\r\ncd") << QStringLiteral("ab") << QStringLiteral("cd") << 3;
    QTest::newRow("no CR LF takes all") << QStringLiteral("abc") << QStringLiteral("abc") << QString() << -1;
    QTest::newRow("lone LF is no break") << QStringLiteral("a\nb") << QStringLiteral("a\nb") << QString() << -1;
    QTest::newRow("empty first line") << QStringLiteral("\r\nx") << QString() << QStringLiteral("x") << 1;
}

void tst_GVShapeText::nextLine()
{
    QFETCH(QString, text);
    QFETCH(QString, line);
    QFETCH(QString, rest);
    QFETCH(int, result);

    CGVDrawShape shape;
    QString got;
    // The call changes its first argument as well: the line and its CR LF are taken off the front
    // and the rest stays. Calling it repeatedly on the same string therefore walks through the
    // lines until it returns -1.
    QCOMPARE(shape.GVGetNextLineExt(text, got), result);
    QCOMPARE(got, line);
    QCOMPARE(text, rest);
}

void tst_GVShapeText::labelPoint_data()
{
    QTest::addColumn<QList<GVPPoint>>("points");
    // The fraction is of the length of the whole polyline, not of one segment.
    QTest::addColumn<double>("fraction");
    QTest::addColumn<GVPPoint>("expected");

    QTest::newRow("middle of a line") << QList<GVPPoint>{ { 0, 0 }, { 100, 0 } } << 0.5 << GVPPoint(50, 0);
    // The line is 200 long, so 0.75 means 150. The first segment uses up 100, and the remaining 50
    // lead down the second one from (100, 0) to (100, 50).
    QTest::newRow("second segment") << QList<GVPPoint>{ { 0, 0 }, { 100, 0 }, { 100, 100 } } << 0.75
                                    << GVPPoint(100, 50);
    QTest::newRow("vertical upwards") << QList<GVPPoint>{ { 10, 100 }, { 10, 0 } } << 0.25 << GVPPoint(10, 75);
    QTest::newRow("diagonal") << QList<GVPPoint>{ { 0, 0 }, { 30, 40 } } << 0.5 << GVPPoint(15, 20);
    QTest::newRow("leftwards") << QList<GVPPoint>{ { 100, 0 }, { 0, 0 } } << 0.3 << GVPPoint(70, 0);
    // y follows from the rounded x: a steep segment moves in steps of 10.
    QTest::newRow("steep segment steps") << QList<GVPPoint>{ { 0, 0 }, { 10, 100 } } << 0.14 << GVPPoint(1, 10);
    // The segment is about 100.5 long, so 0.2 goes 20.1 along it. That makes x -2, and y follows
    // at 10 for each step of x, which is 20.
    QTest::newRow("steep and leftwards") << QList<GVPPoint>{ { 0, 0 }, { -10, 100 } } << 0.2 << GVPPoint(-2, 20);
    // A vertical segment has no change in x to derive y from, so y takes the distance itself: a
    // quarter of 10 is 2.5, which rounds to 3.
    QTest::newRow("vertical rounds half away") << QList<GVPPoint>{ { 5, 0 }, { 5, 10 } } << 0.25 << GVPPoint(5, 3);
    // Past the end the walk keeps the last segment but no remainder: its start.
    QTest::newRow("past the end") << QList<GVPPoint>{ { 0, 0 }, { 10, 0 }, { 10, 20 } } << 2.0 << GVPPoint(10, 0);
    // A negative fraction is not held at the start: -0.1 of 100 goes 10 backwards along the line
    // of the first segment.
    QTest::newRow("before the start") << QList<GVPPoint>{ { 0, 0 }, { 100, 0 } } << -0.1 << GVPPoint(-10, 0);
    // With one point there is no segment and the length passed in is 0; the result is that point.
    QTest::newRow("one point") << QList<GVPPoint>{ { 7, 9 } } << 0.5 << GVPPoint(7, 9);
}

void tst_GVShapeText::labelPoint()
{
    QFETCH(QList<GVPPoint>, points);
    QFETCH(double, fraction);
    QFETCH(GVPPoint, expected);

    // GVCountCenter001 does not get the length from its points but takes it as an argument, so the
    // test adds up the segments first.
    double length = 0;
    for (int i = 0; i + 1 < points.size(); ++i)
        length += std::hypot(points[i + 1].x - points[i].x, points[i + 1].y - points[i].y);
    CGVDrawShape shape;
    GVPPoint out;
    // The position comes back twice: the whole point through the out parameter, and its y again as
    // the return value.
    QCOMPARE(shape.GVCountCenter001(points, fraction, out, length), double(expected.y));
    QCOMPARE(out.x, expected.x);
    QCOMPARE(out.y, expected.y);
}

void tst_GVShapeText::labelPointOfNoPoints()
{
    CGVDrawShape shape;
    QList<GVPPoint> none;
    GVPPoint out(3, 4);
    QCOMPARE(shape.GVCountCenter001(none, 0.5, out, 10.0), 0.0);
    // With an empty list the return value is 0 and the out parameter keeps what the caller put in,
    // so a caller cannot rely on it being written.
    QCOMPARE(out, GVPPoint(3, 4));
}

void tst_GVShapeText::drawFontFromCache()
{
    CGVDrawShape shape;
    shape.SetFaceName(QStringLiteral("DejaVu Serif"));
    shape.SetPointSize(17);
    shape.SetWeight(700);
    shape.SetItalic(1);
    shape.SetUnderline(1);
    shape.SetStrikeout(1);
    shape.DoPreProp();
    // The cache is what painting reads: a later change waits for DoPreProp.
    shape.SetPointSize(30);

    const QFont f = shape.GetDrawFont();
    QCOMPARE(f.family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(f.pointSize(), 17);
    // The weight number is mapped to two steps: 700 gives Bold, while 500, set further down, gives
    // Normal. The edit box test uses 501 and expects Bold, so the change comes right after 500.
    QCOMPARE(f.weight(), int(QFont::Bold));
    QVERIFY(f.italic());
    QVERIFY(f.underline());
    QVERIFY(f.strikeOut());

    shape.SetWeight(500);
    shape.DoPreProp();
    QCOMPARE(shape.GetDrawFont().weight(), int(QFont::Normal));
}

void tst_GVShapeText::editBoxShowsOverTheShape()
{
    QWidget host;
    host.resize(400, 300);
    CGVDrawShape shape;
    // The right and bottom edges count as part of the shape, so the box is one larger than the
    // difference: 109 - 10 + 1 = 100 wide and 69 - 20 + 1 = 50 high.
    shape.NbcSetSnapRect(GVPRect(10, 20, 109, 69));
    // Point size 4 is below the smallest size used in a hosted edit box, so the box must show 6.
    // The size matters for reading while typing and is not expected to follow the shape here.
    shape.SetPointSize(4);
    shape.SetWeight(501);
    shape.SetEditText(QStringLiteral("Setpoint"));
    shape.SetParentWnd(&host);

    QCOMPARE(shape.DoStartShowEdit(&host), 1);
    QTextEdit* box = shape.m_pEditBox;
    QVERIFY(box);
    QCOMPARE(box->parentWidget(), &host);
    QCOMPARE(box->toPlainText(), QStringLiteral("Setpoint"));
    QCOMPARE(box->geometry(), QRect(10, 20, 100, 50));
    QCOMPARE(box->font().pointSize(), 6);
    QCOMPARE(box->font().weight(), int(QFont::Bold));
    QVERIFY(box->isEnabled());

    shape.SetEditBoxText(QStringLiteral("typed"));
    QCOMPARE(box->toPlainText(), QStringLiteral("typed"));
    // SetEditBoxText changed the box but not the shape's own text, so DoUpdateEdit, which loads
    // the box from the shape, brings "Setpoint" back.
    shape.DoUpdateEdit();
    QCOMPARE(box->toPlainText(), QStringLiteral("Setpoint"));
    QFont big;
    big.setPointSize(20);
    shape.UpdateEditBoxFont(&big);
    QCOMPARE(box->font().pointSize(), 20);

    // A QPointer turns null when its object is destroyed. No event loop runs between WhenEndEdit
    // and the check, so the box has to be deleted within the call and not later.
    QPointer<QTextEdit> watch(box);
    shape.WhenEndEdit(&host);
    QVERIFY(!shape.m_pEditBox);
    QVERIFY(watch.isNull());
}

void tst_GVShapeText::editBoxWithoutHost()
{
    QWidget parent;
    CGVDrawShape shape;
    shape.NbcSetSnapRect(GVPRect(10, 20, 109, 69));
    shape.SetPointSize(4);
    // SetParentWnd was not called, so the shape has no host although the box gets a parent. The
    // box then stays at the parent's origin instead of moving to the shape's rectangle.
    shape.DoStartShowEdit(&parent);
    QVERIFY(shape.m_pEditBox);
    QCOMPARE(shape.m_pEditBox->pos(), QPoint(0, 0));
    // Without a host the point size is not raised.
    QCOMPARE(shape.m_pEditBox->font().pointSize(), 4);
}

void tst_GVShapeText::editBoxOperationsWithoutBox()
{
    CGVDrawShape shape;
    QFont font;
    // None of these calls may touch the missing box, and none may create one; the null check after
    // them covers both.
    shape.PosEditBox(GVPRect(0, 0, 10, 10), QStringLiteral("x"), font);
    shape.SetEditBoxText(QStringLiteral("x"));
    shape.UpdateEditBoxFont(&font);
    shape.DoUpdateEdit();
    shape.WhenEndEdit(nullptr);
    QVERIFY(!shape.m_pEditBox);
    QCOMPARE(shape.GetEditTextRect().right, shape.GetSnapRect().right);
}

void tst_GVShapeText::editBoxSurvivesItsHost()
{
    // The shape is held by pointer so that the test can destroy it at a chosen moment, after its
    // host.
    auto shape = std::make_unique<CGVDrawShape>();
    auto* host = new QWidget;
    shape->SetParentWnd(host);
    shape->DoStartShowEdit(host);
    QVERIFY(shape->m_pEditBox);
    // The page widget goes first and takes its child box with it.
    delete host;
    QVERIFY(!shape->m_pEditBox);
    // The host set above no longer exists, so the shape is told to let go of it before its own
    // destructor runs.
    shape->SetParentWnd(nullptr);
    shape.reset(); // must not delete the box a second time
}

void tst_GVShapeText::restartingEditReplacesTheBox()
{
    QWidget host;
    CGVDrawShape shape;
    shape.SetParentWnd(&host);
    shape.DoStartShowEdit(&host);
    QPointer<QTextEdit> first(shape.m_pEditBox);
    shape.DoStartShowEdit(&host);
    // The first box must be gone as soon as the second start returns. The count of the host's
    // children below would also reveal an old box that the shape had merely lost track of.
    QVERIFY(first.isNull());
    QVERIFY(shape.m_pEditBox);
    QCOMPARE(host.findChildren<QTextEdit*>().size(), 1);
}

// A text shape whose reformat grows it.
class GrowingTextShape : public CGVDrawShape
{
public:
    // A fixed growth of 10 takes the place of measuring, so the test does not depend on a font.
    // The rectangle is changed directly, which leaves the reporting to ReformatText.
    void NbcReformatText() override { m_rcSnap.bottom += 10; }
};

void tst_GVShapeText::reformatReportsAResize()
{
    GrowingTextShape shape;
    shape.NbcSetSnapRect(GVPRect(0, 0, 50, 20));
    RecordingUserCall* calls = new RecordingUserCall;
    shape.m_pUserCall = calls;
    shape.ReformatText();
    QCOMPARE(calls->kinds(), QList<int>{ GVP_USERCALL_RESIZE });
    // The report carries the rectangle from before the change: its bottom is 20, while the shape
    // already stands at 30.
    QCOMPARE(calls->calls.first().rcOld.bottom, 20);
    QCOMPARE(shape.GetSnapRect().bottom, 30);

    // A paragraph object that changes nothing reports nothing.
    calls->calls.clear();
    shape.SetGVXTextParaObject(nullptr);
    QVERIFY(calls->calls.isEmpty());
    // The shape outlives the recorder in this function, so the pointer is cleared before the
    // recorder is deleted.
    shape.m_pUserCall = nullptr;
    delete calls;
}

// The macro writes the main function, which sets up the application object that fonts and widgets
// need. The .moc include after it is required because the Q_OBJECT class is declared in a source
// file.
QTEST_MAIN(tst_GVShapeText)
#include "tst_gvshapetext.moc"
