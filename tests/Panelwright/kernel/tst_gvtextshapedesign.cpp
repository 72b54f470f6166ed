/*
 * Works out expected rectangles from Qt font metrics and compares them with what CGVTextShape does
 * to its editor box or its own frame. measure gives the text sizes, expectedEditor turns them into
 * the editor's place through the host's mapping, and textFrame builds the shapes most tests start
 * from. UpdateEditGeometry is tested in two roles: with an editor open it must move the editor and
 * leave the frame, without one it must resize the frame. The designer form set in initTestCase is
 * shared by all tests, and cleanupTestCase switches to the Linux runtime form.
 */
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvundoobj.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvtextshape.h"
#include "tests/kernel/view/designerhostdouble.h"

#include <QtGui/QFontInfo>
#include <QtGui/QFontMetrics>
#include <QtTest/QtTest>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <memory>

// Lets GVPRect be a test data column that QFETCH can read. The macro specialises a Qt template, so
// it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(GVPRect)

namespace {

// The measuring as written for the designer: t for the text plus "a",
// a for one "A", both in the frame's extent with the frame's alignment.
struct Measure
{
    QRect t;
    QRect a;
};

// The added "a" gives empty text, or text ending in a line break, a last line with a real extent:
// "Tank\n" is measured as two lines. No word wrap flag is set, so a long line may come out wider
// than the frame.
Measure measure(const CGVTextShape& s, const QString& text)
{
    QFont font(s.GetFaceName());
    font.setPointSize(s.GetPointSize());
    const GVPRect r = s.GetSnapRect();
    const unsigned h = s.GetTextHorzAlignment();
    const unsigned v = s.GetTextVertAlignment();
    // Horizontal 1 is centred and 2 is right, vertical 0 is top and 1 is centred; other values
    // fall to left and bottom.
    int flags = h == 1 ? Qt::AlignCenter : h == 2 ? Qt::AlignRight : Qt::AlignLeft;
    flags |= v == 1 ? Qt::AlignVCenter : v == 0 ? Qt::AlignTop : Qt::AlignBottom;
    const QFontMetrics fm(font);
    const QRect area(0, 0, r.right - r.left, r.bottom - r.top);
    return { fm.boundingRect(area, flags, text + "a"), fm.boundingRect(area, flags, "A") };
}

// Where the editor must stand for the text typed so far.
QRect expectedEditor(const CGVTextShape& s, const QString& text, const DesignerHostDouble& host)
{
    const Measure m = measure(s, text);
    const GVPRect r = s.GetSnapRect();
    const int tw = m.t.width(), th = m.t.height(), aw = m.a.width(), ah = m.a.height();
    const bool centred = s.GetTextHorzAlignment() == 1;
    // Half a capital's height goes to the height of centred text, but to the width of other text.
    // With tw 100, th 20 and ah 16, centred gives 100 by 28 and the others 108 by 20.
    const int ew = centred ? tw : tw + ah / 2;
    const int eh = centred ? th + ah / 2 : th;
    const int cx = r.left + (r.right - r.left) / 2, cy = r.top + (r.bottom - r.top) / 2;
    const GVPPoint topLeft = centred ? GVPPoint(cx - ew / 2, cy - eh / 2) : GVPPoint(r.left, r.top);
    // The corners and the centre are mapped in place, so from here on pts holds host coordinates
    // and the size taken from it includes the zoom.
    GVPPoint pts[3] = { topLeft, GVPPoint(topLeft.x + ew, topLeft.y + eh), GVPPoint(cx, cy) };
    host.MapFromScene(nullptr, pts, 3);
    const int mw = pts[1].x - pts[0].x, mh = pts[1].y - pts[0].y;
    // Centred text stands around the mapped centre, other text starts at the mapped left edge. The
    // vertical place comes from the centre in both cases. aw is added after the mapping, so the
    // zoom does not scale it.
    const int left = centred ? pts[2].x - mw / 2 : pts[0].x;
    return QRect(left + 23, pts[2].y - mh / 2 + 23, mw + aw, mh);
}

// Vertical alignment is centred for every frame made here. The rotation comes last, when the frame
// already has its final rectangle; an angle of 0 skips it.
std::unique_ptr<CGVTextShape> textFrame(const GVPRect& r, unsigned horz, long angle)
{
    auto s = std::make_unique<CGVTextShape>(16u);
    s->NbcSetSnapRect(r);
    s->SetFaceName(QStringLiteral("Arial"));
    s->SetPointSize(12);
    s->SetTextHorzAlignment(horz);
    s->SetTextVertAlignment(1);
    if (angle)
        s->RotateFromCenter(int(angle));
    return s;
}

} // namespace

// The text frame's designer members: its start look, the in-place editor
// that follows the typed text, the frame grown to its text, and the text
// edit's undo step.
class tst_GVTextShapeDesign : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void startLook();
    // Qt Test calls a _data slot before the test of the same name, then runs that test once for
    // each row.
    void editorFollowsTyping_data();
    void editorFollowsTyping();
    void frameGrowsWithoutEditor_data();
    void frameGrowsWithoutEditor();
    void fitFrameToEditText_data();
    void fitFrameToEditText();
    void labelActionIsOneStep();
};

// If the font check fails, Qt Test runs none of the test functions, so no sizes are compared under
// a different font.
void tst_GVTextShapeDesign::initTestCase()
{
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    // The project's fonts: Arial is Liberation Sans here.
    QCOMPARE(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QString("Liberation Sans"));
}

void tst_GVTextShapeDesign::cleanupTestCase()
{
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    CGVDrawShape::FreeGlobalDrawObjectItemPool();
}

void tst_GVTextShapeDesign::startLook()
{
    CGVTextShape s(16u);
    CGVDrawShape& shape = s;
    shape.DoInit();
    // The mask keeps the low 24 bits, so the colour's top byte is not compared.
    QCOMPARE(quint32(s.GetPatternColor()) & 0xFFFFFF, 0x85A446u);
    QCOMPARE(s.GetTextHorzAlignment(), 1u);
    QCOMPARE(s.GetTextVertAlignment(), 1u);
    QCOMPARE(s.GetBrushType(), 1);
    QCOMPARE(s.GetLineWidth(), 2);
}

void tst_GVTextShapeDesign::editorFollowsTyping_data()
{
    QTest::addColumn<int>("horz");
    QTest::addColumn<int>("angle");
    QTest::addColumn<double>("zoom");
    QTest::newRow("centred") << 1 << 0 << 1.0;
    QTest::newRow("left") << 0 << 0 << 1.0;
    // Alignment 2 changes only the flags given to measure; expectedEditor places right-aligned
    // text from the left edge, like left-aligned text.
    QTest::newRow("right") << 2 << 0 << 1.0;
    QTest::newRow("centred zoomed") << 1 << 0 << 2.0;
    QTest::newRow("left zoomed out") << 0 << 0 << 0.5;
    QTest::newRow("centred turned") << 1 << 3000 << 1.0;
    QTest::newRow("left turned zoomed") << 0 << 4500 << 1.5;
}

void tst_GVTextShapeDesign::editorFollowsTyping()
{
    QFETCH(int, horz);
    QFETCH(int, angle);
    QFETCH(double, zoom);
    DesignerHostDouble host;
    host.zoom = zoom;
    host.origin = GVPPoint(10, 5);
    QWidget editor;
    editor.resize(600, 400);
    editor.show();
    auto s = textFrame(GVPRect(60, 40, 160, 80), unsigned(horz), angle);
    s->SetParentWnd(&editor);
    // Taken after textFrame has turned the shape, so the comparison at the end is with the turned
    // frame's rectangle.
    const GVPRect frame = s->GetSnapRect();
    QVERIFY(s->DoStartShowEdit(&editor));
    QTextEdit* box = s->m_pEditBox;
    QVERIFY(box);
    // As the page editor does: every text change sizes the editor.
    QObject::connect(box, &QTextEdit::textChanged, [&s]() { s->UpdateEditGeometry(1); });

    QString typed;
    // Reads typed by reference, so typed must be brought up to date before each call. On a
    // mismatch QVERIFY2 leaves just the lambda: the test counts as failed, but the typing goes on.
    const auto check = [&](const char* what) {
        const QRect want = expectedEditor(*s, typed, host);
        QVERIFY2(box->geometry() == want,
                 qPrintable(QStringLiteral("%1: %2,%3 %4x%5 want %6,%7 %8x%9")
                                .arg(what)
                                .arg(box->x()).arg(box->y()).arg(box->width()).arg(box->height())
                                .arg(want.x()).arg(want.y()).arg(want.width()).arg(want.height())));
    };
    QTest::keyClicks(box, QStringLiteral("Tank"));
    typed = QStringLiteral("Tank");
    check("short");
    const int shortWidth = box->width();
    QTest::keyClicks(box, QStringLiteral(" level high"));
    typed += QStringLiteral(" level high");
    check("longer line");
    QVERIFY(box->width() > shortWidth);
    const int oneLine = box->height();
    // The break alone must already make the editor taller, before any letter follows it, because
    // measure puts its "a" on the new line.
    QTest::keyClick(box, Qt::Key_Return);
    typed += QLatin1Char('\n');
    check("trailing break");
    QVERIFY(box->height() > oneLine);
    QTest::keyClicks(box, QStringLiteral("ok"));
    typed += QStringLiteral("ok");
    check("second line");
    QCOMPARE(box->toPlainText(), typed);
    // With the editor open the frame stays as it is.
    QCOMPARE(s->GetSnapRect(), frame);
    // Ends the edit while the shape and its parent widget both exist; s is declared after editor,
    // so it is destroyed first.
    s->WhenEndEdit(&editor);
}

void tst_GVTextShapeDesign::frameGrowsWithoutEditor_data()
{
    QTest::addColumn<int>("horz");
    QTest::addColumn<int>("apply");
    QTest::addColumn<int>("turnedAtStart");
    QTest::addColumn<bool>("grows");
    QTest::newRow("centred frame grows") << 1 << 1 << 0 << true;
    QTest::newRow("left frame grows") << 0 << 1 << 0 << true;
    // Two separate conditions hold the frame back: a zero argument to UpdateEditGeometry, and a
    // nonzero rotation stored at the start of editing.
    QTest::newRow("not a text frame") << 1 << 0 << 0 << false;
    QTest::newRow("turned when editing began") << 1 << 1 << 1 << false;
}

void tst_GVTextShapeDesign::frameGrowsWithoutEditor()
{
    QFETCH(int, horz);
    QFETCH(int, apply);
    QFETCH(int, turnedAtStart);
    QFETCH(bool, grows);
    auto s = textFrame(GVPRect(60, 40, 100, 60), unsigned(horz), 0);
    s->SetEditText(QStringLiteral("A much longer text than fits"));
    // The frame itself is upright in every row; the stored rotation alone makes the turned case.
    s->m_nEditStartRotation = turnedAtStart ? 3000 : 0;
    const GVPRect r = s->GetSnapRect();
    // Measured on the starting frame of 40 by 20, the two numbers that serve as lower limits for
    // the expected size below.
    const Measure m = measure(*s, s->GetEditText());
    const int tw = m.t.width(), th = m.t.height(), aw = m.a.width(), ah = m.a.height();
    // Not centred, the width grows by half a capital's height and the height
    // by half its width, as the designer always did.
    const int w = horz == 1 ? std::max(tw + aw / 2, 40) : std::max(tw + ah / 2, 40);
    const int h = horz == 1 ? std::max(th + ah / 2, 20) : std::max(th + aw / 2, 20);
    s->UpdateEditGeometry(apply);
    if (!grows) {
        QCOMPARE(s->GetSnapRect(), r);
        return;
    }
    const GVPRect got = s->GetSnapRect();
    QCOMPARE(got.right - got.left, w);
    QCOMPARE(got.bottom - got.top, h);
    // A centred frame grows evenly about x 80, the middle of 60 and 100, so a width of 200 would
    // start at -20. Other frames keep their top left corner and grow to the right and down.
    if (horz == 1)
        QCOMPARE(got.left, 80 - w / 2);
    else
        QCOMPARE(GVPPoint(got.left, got.top), GVPPoint(60, 40));
}

void tst_GVTextShapeDesign::fitFrameToEditText_data()
{
    QTest::addColumn<int>("horz");
    QTest::addColumn<int>("angle");
    QTest::addColumn<QString>("text");
    QTest::addColumn<GVPRect>("frame");
    QTest::newRow("too small, centred") << 1 << 0 << "Pump running" << GVPRect(100, 100, 140, 110);
    QTest::newRow("too small, left") << 0 << 0 << "Pump running" << GVPRect(100, 100, 140, 110);
    QTest::newRow("only too narrow") << 0 << 0 << "Pump running" << GVPRect(100, 100, 140, 190);
    QTest::newRow("large frame keeps its size") << 1 << 0 << "Pump" << GVPRect(100, 100, 300, 200);
    QTest::newRow("two lines") << 1 << 0 << "Pump\nrunning" << GVPRect(100, 100, 120, 110);
    QTest::newRow("turned") << 1 << 3000 << "Pump running" << GVPRect(100, 100, 140, 110);
}

void tst_GVTextShapeDesign::fitFrameToEditText()
{
    QFETCH(int, horz);
    QFETCH(int, angle);
    QFETCH(QString, text);
    QFETCH(GVPRect, frame);
    // Built upright even for the turned row, so that measuring and the expected frame come before
    // the rotation.
    auto s = textFrame(frame, unsigned(horz), 0);
    s->SetEditText(text);
    const Measure m = measure(*s, text);
    // QRect::right() is left() + width() - 1, so adding 11 leaves 10 more than the measured width:
    // 90 gives 89 + 11 = 100. Width and height are raised separately, and a side that is already
    // large enough stays.
    const int w = std::max(frame.right - frame.left, m.t.right() - m.t.left() + 11);
    const int h = std::max(frame.bottom - frame.top, m.t.bottom() - m.t.top() + 11);
    GVPRect want(frame.left, frame.top, frame.left + w, frame.top + h);
    if (horz == 1) {
        const int cx = frame.left + (frame.right - frame.left) / 2, cy = frame.top + (frame.bottom - frame.top) / 2;
        // Adding w to the left edge keeps the full width when the halving rounds down: cx 120 and
        // w 101 give 70 to 171.
        want = GVPRect(cx - w / 2, cy - h / 2, cx - w / 2 + w, cy - h / 2 + h);
    }
    if (angle)
        s->RotateFromCenter(angle);
    s->FitFrameToEditText();
    // Fitting must not lose the rotation. For a turned frame want serves only through its size,
    // checked on the logic rectangle to within one unit.
    QCOMPARE(s->GetRotateAngle(), long(angle));
    if (!angle) {
        QCOMPARE(s->GetSnapRect(), want);
        return;
    }
    // Fitted upright: the frame before rotation has the text's size plus 11.
    const GVPRect logic = s->GetLogicRect();
    QVERIFY(qAbs((logic.right - logic.left) - w) <= 1);
    QVERIFY(qAbs((logic.bottom - logic.top) - h) <= 1);
}

void tst_GVTextShapeDesign::labelActionIsOneStep()
{
    CGVDataModel model;
    CGVPage* page = model.AllocPage(0);
    model.InsertPage(page);
    auto* s = new CGVTextShape(16u);
    s->NbcSetSnapRect(GVPRect(100, 100, 140, 110));
    s->SetFaceName(QStringLiteral("Arial"));
    s->SetPointSize(12);
    s->SetTextHorzAlignment(1);
    page->InsertObject(s);
    const GVPRect before = s->GetSnapRect();

    // The end of an in-place edit: the text and the fitted frame in one step.
    const QString typed = QStringLiteral("Tank level high");
    // Both undo objects are made before the shape changes. The label takes the old and the new
    // text, and the size object is built while the shape still has its old frame; built after the
    // fit, it would find only the new one.
    auto* label = new CGVLabelAction(s, s->GetEditText(), typed);
    QCOMPARE(label->GetComment(), QString());
    model.BegUndo(label->GetComment());
    model.AddUndo(new CGVUndoSizeObj(*s));
    model.AddUndo(label);
    s->SetEditText(typed);
    s->FitFrameToEditText();
    model.EndUndo();
    const GVPRect after = s->GetSnapRect();
    QVERIFY(after != before);
    // Two objects were added between BegUndo and EndUndo but count as one action, so a single Undo
    // must bring back both text and frame.
    QCOMPARE(model.GetUndoActionCount(), 1ul);

    model.Undo();
    QCOMPARE(s->GetEditText(), QString());
    QCOMPARE(s->GetSnapRect(), before);
    model.Redo();
    QCOMPARE(s->GetEditText(), typed);
    QCOMPARE(s->GetSnapRect(), after);
    // Undoing again after the redo checks that the step still works once it has gone both ways.
    model.Undo();
    QCOMPARE(s->GetEditText(), QString());
}

QTEST_MAIN(tst_GVTextShapeDesign)
#include "tst_gvtextshapedesign.moc"
