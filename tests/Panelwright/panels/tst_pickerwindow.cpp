/*
 * Drives the format pickers of a main window with synthesized mouse and key events and judges each
 * choice by several independent measures. A test builds a window on the shared project fixture,
 * puts a rectangle on the page, mostly with a line beside it, marks them and picks an entry. The
 * outcome is then read from signals, shape properties, the serialized model, the undo count and
 * grabbed pixels. Baseline bytes and pictures are taken after the undo buffer is emptied and
 * before the pick, since undo has to lead back to exactly those. The last test saves through the
 * designer and reads the file again under the runtime form.
 */
#include "tests/Panelwright/app/pagewindow.h"

#include "Panelwright/panels/cgvfillimagebox.h"
#include "Panelwright/panels/cgvfillstylecombox.h"
#include "Panelwright/panels/colorcombox.h"
#include "Panelwright/panels/penpickerbase.h"
#include "Panelwright/panels/qarrowstylecombox.h"
#include "Panelwright/panels/qpencombobox.h"
#include "Panelwright/panels/qpenstylecombox.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/shapes/gvpathshape.h"

#include <QtTest/QtTest>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyleOptionComboBox>
#include <QtWidgets/QStyleOptionToolButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

// The format toolbar's pickers as a user drives them in the designer's main
// window: a rectangle and a line marked, a picker opened from its toolbar
// button, an entry chosen with the mouse or the keys. The marked shapes hold
// the value, the page shows it, and Undo brings back the page's bytes.
class tst_PickerWindow : public QObject
{
    Q_OBJECT

    ProjectFixture m_fx;

public:
    // The order matters: choice() uses picker <= Arrow to tell the pickers with a drop-down list
    // from those with a board in a menu. A new list picker has to stand before FillStyle.
    enum Picker { Width, Style, Arrow, FillStyle, FillImage, ColourBoard };
    // Keys and SpaceKey differ in the final key on a board, Return or Space. The list pickers
    // treat whatever is not Click as keys and end with Return.
    enum How { Click, Keys, SpaceKey };
    // Board values that are not swatches.
    enum { None = -1, Other = -2 };

private slots:
    void initTestCase();
    void init();
    void choice_data();
    void choice();
    void escapeChoosesNothing();
    void choicesReadBackInRuntime();
};

namespace {

// Both are plain RGB, to be compared with pixels whose top byte is masked off. kLine has a grey
// value of 32 and kFill one of 214, so darkRun() with its limit of 80 counts the outline and not
// the fill.
const QRgb kFill = 0xE0E0A0;
const QRgb kLine = 0x202020;

// Undo writes back a value a shape only had by default as its own, which
// the file then carries; shapes holding every value as their own compare
// byte for byte.
void holdEveryFormat(CGVDrawShape *s)
{
    // The detour over current + 1 makes both writes differ from the value they replace, so the
    // final write is a real change even where the shape showed that value by default.
    for (int id : {P_ID_STARTARROW, P_ID_ENDARROW, P_ID_LINE_WIDTH, P_ID_PEN_STYLE, P_ID_BURSHTYPE}) {
        int current = 0;
        s->GetPropIntValue(current, id);
        s->PutPropIntValue(id, current + 1);
        s->PutPropIntValue(id, current);
    }
    // Flipping the lowest bit gives a different colour for the detour: 0x202020 becomes 0x202021
    // and is then written back as 0x202020.
    for (int id : {P_ID_FONT_COLOR, P_ID_PATTERNCOLOR, P_ID_LINE_COLOR, P_ID_BK_COLOR}) {
        GVPColor current;
        s->GetPropColorValue(current, id);
        s->PutPropColorValue(id, GVPColor(quint32(current) ^ 1));
        s->PutPropColorValue(id, current);
    }
}

// Reduces a property to an int, so that numbers, flags and colours fit into one expected list.
// Kind 0 is read from bVal, kind 5 is a colour cut to its lower 24 bits, and other kinds are read
// from nVal.
int intProp(const CGVDrawShape *s, int id)
{
    FANY v;
    s->GetPropValue(v, id);
    return v.nKind == 0 ? v.bVal : v.nKind == 5 ? int(quint32(v.crVal) & 0xFFFFFF) : v.nVal;
}

// Serializes the whole model into memory. Comparing two such arrays shows any difference that
// reaches the stored form, even in a property the test never asks about.
QByteArray modelBytes(CGVDataModel *model)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    model->WriteData(s);
    return bytes;
}

// A line from (400, 160) to (700, 160) with the rectangle's formats.
CGVPathShape *addLine(PageWindow &pw)
{
    auto *line = dynamic_cast<CGVPathShape *>(PVDraw()->MakeNewObject(100, 9, pw.page, pw.model));
    // Both points have y 160, so the stroke is horizontal: a column of pixels across it measures
    // its width, and a row along it shows its dashes.
    YPLXPolygon poly(2);
    poly.Insert(0, GVPPoint(400, 160), XPOLY_NORMAL);
    poly.Insert(1, GVPPoint(700, 160), XPOLY_NORMAL);
    YPLXPolyPolygon outlines;
    outlines.Insert(poly);
    line->SetModel(pw.model);
    line->SetPathPoly(outlines);
    line->SetLineColor(GVPColor(kLine));
    holdEveryFormat(line);
    pw.page->InsertObject(line, 0xFFFF);
    return line;
}

// Finds the button on a picker's board that stands for a table value. "Other" is known by its text
// and the lack of a default action, None by its action's text, styles and images by the number in
// the action's data, and colours by their grid place. It returns null when nothing matches, which
// choice() checks before using the button.
QToolButton *boardButton(QToolButton *picker, int value)
{
    for (QToolButton *b : picker->menu()->findChildren<QToolButton *>()) {
        QAction *a = b->defaultAction();
        if (value == tst_PickerWindow::Other && !a && b->text() == QStringLiteral("Other"))
            return b;
        if (!a)
            continue;
        if (value == tst_PickerWindow::None && a->text() == QStringLiteral("None"))
            return b;
        // QVariant::toInt() gives 0 for data that holds no number, so the type check keeps such an
        // action from matching value 0.
        if (value >= 0 && a->data().type() != QVariant::Color && a->data().type() == QVariant::Int
            && a->data().toInt() == value)
            return b;
        if (value >= 0 && a->data().type() == QVariant::Color && !a->text().size()) {
            // Colour swatches: their place on the board.
            auto *grid = qobject_cast<QGridLayout *>(b->parentWidget()->layout());
            // With eight swatches to a row, value 11 is row 1, column 3, and value 47 is row 5,
            // column 7.
            int r, c, rs, cs;
            grid->getItemPosition(grid->indexOf(b), &r, &c, &rs, &cs);
            if (r * 8 + c == value)
                return b;
        }
    }
    return nullptr;
}

// Dark pixels of the line's colour in a column around a row.
int darkRun(const QImage &image, QPoint at, int reach)
{
    int n = 0;
    for (int dy = -reach; dy <= reach; ++dy) {
        const QPoint p = at + QPoint(0, dy);
        // The bounds check comes first because QImage::pixel() needs a position inside the image.
        // With reach 0 the function tests a single pixel and gives 0 or 1, which the dash check
        // adds up along an edge.
        if (image.rect().contains(p) && qGray(image.pixel(p)) < 80)
            ++n;
    }
    return n;
}

} // namespace

void tst_PickerWindow::initTestCase()
{
    QVERIFY(m_fx.dir.isValid());
    m_fx.setUp();
    // The fill image rows later read gfxData for the pixels they expect. A failure here makes
    // QtTest skip the test functions, so they do not run without the pictures.
    QVERIFY(gfxData.m_bImagesLoaded);
}

// Runs before each test and each data row. The tests compare the message and dialog lists as a
// whole, and an answer left from an earlier row would otherwise reply to this row's dialog.
void tst_PickerWindow::init()
{
    m_fx.messages.clear();
    m_fx.shown.clear();
    m_fx.other = nullptr;
}

void tst_PickerWindow::choice_data()
{
    QTest::addColumn<int>("picker");
    QTest::addColumn<int>("how");
    QTest::addColumn<int>("value");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QList<int>>("expected"); // per shape, in the ids' order
    using L = QList<int>;
    // Both shapes are held to the same expected list, whose entries pair with ids by index.
    QTest::newRow("width 9 by click") << int(Width) << int(Click) << 9 << L{P_ID_LINE_WIDTH} << L{9};
    QTest::newRow("width 4 by keys") << int(Width) << int(Keys) << 4 << L{P_ID_LINE_WIDTH} << L{4};
    QTest::newRow("width 0 by keys") << int(Width) << int(Keys) << 0 << L{P_ID_LINE_WIDTH} << L{0};
    QTest::newRow("style 2 by click") << int(Style) << int(Click) << 2 << L{P_ID_PEN_STYLE} << L{2};
    QTest::newRow("style 0 by keys") << int(Style) << int(Keys) << 0 << L{P_ID_PEN_STYLE} << L{0};
    QTest::newRow("style 6 by keys") << int(Style) << int(Keys) << 6 << L{P_ID_PEN_STYLE} << L{6};
    // One arrow code sets two properties, the start and the end head. Code 3 gives head 1 at both
    // ends, code 7 gives start head 3 and no end head, and code 5 gives no start head and end head
    // 2.
    QTest::newRow("arrow 3 by click") << int(Arrow) << int(Click) << 3 << L{P_ID_STARTARROW, P_ID_ENDARROW}
                                      << L{1, 1};
    QTest::newRow("arrow 7 by keys") << int(Arrow) << int(Keys) << 7 << L{P_ID_STARTARROW, P_ID_ENDARROW}
                                     << L{3, 0};
    QTest::newRow("arrow 5 by keys") << int(Arrow) << int(Keys) << 5 << L{P_ID_STARTARROW, P_ID_ENDARROW}
                                     << L{0, 2};
    QTest::newRow("arrow 10 takes heads off") << int(Arrow) << int(Click) << 10 << L{P_ID_STARTARROW, P_ID_ENDARROW}
                                              << L{0, 0};
    QTest::newRow("fill style 12 by click") << int(FillStyle) << int(Click) << 12 << L{P_ID_BURSHTYPE} << L{12};
    QTest::newRow("fill style 20 by keys") << int(FillStyle) << int(Keys) << 20 << L{P_ID_BURSHTYPE} << L{20};
    QTest::newRow("fill style 3 by space") << int(FillStyle) << int(SpaceKey) << 3 << L{P_ID_BURSHTYPE} << L{3};
    // None is found by its text and has no number on the board; choosing it stores brush type 0.
    QTest::newRow("fill style None is 0") << int(FillStyle) << int(Click) << int(None) << L{P_ID_BURSHTYPE} << L{0};
    QTest::newRow("fill style None by keys") << int(FillStyle) << int(Keys) << int(None) << L{P_ID_BURSHTYPE}
                                             << L{0};
    // Fill images share the brush type property with the fill styles and are stored as 49 plus the
    // image's number: image 2 becomes 51 and image 13 becomes 62.
    QTest::newRow("fill image 2 by click") << int(FillImage) << int(Click) << 2 << L{P_ID_BURSHTYPE} << L{51};
    QTest::newRow("fill image 13 by keys") << int(FillImage) << int(Keys) << 13 << L{P_ID_BURSHTYPE} << L{62};
    // For colours the value is a place on the board, row * 8 + column, while the expected number
    // is the colour itself without its top byte.
    QTest::newRow("colour 11 by click") << int(ColourBoard) << int(Click) << 11 << L{P_ID_BK_COLOR} << L{0xAA557F};
    QTest::newRow("colour 7 by keys") << int(ColourBoard) << int(Keys) << 7 << L{P_ID_BK_COLOR} << L{0xAAFA00};
    QTest::newRow("colour 47 by keys") << int(ColourBoard) << int(Keys) << 47 << L{P_ID_BK_COLOR} << L{0xFFFFFF};
    QTest::newRow("colour None is clear black") << int(ColourBoard) << int(Click) << int(None) << L{P_ID_BK_COLOR}
                                                << L{0};
    // The expected colour is the one the dialog answer in choice() sets, QColor(0x12, 0x9A, 0x56);
    // the two have to be changed together.
    QTest::newRow("other colour from the dialog") << int(ColourBoard) << int(Click) << int(Other) << L{P_ID_BK_COLOR}
                                                  << L{0x129A56};
    QTest::newRow("other colour by keys") << int(ColourBoard) << int(Keys) << int(Other) << L{P_ID_BK_COLOR}
                                          << L{0x129A56};
}

// Runs one table row in a fixed order: build and mark the shapes, take the baseline bytes and
// picture, make the choice, check properties and undo count, compare pixels, then undo and redo
// against the bytes kept from before and after.
void tst_PickerWindow::choice()
{
    QFETCH(int, picker);
    QFETCH(int, how);
    QFETCH(int, value);
    QFETCH(QList<int>, ids);
    QFETCH(QList<int>, expected);

    PageWindow pw(m_fx);
    MainWindow &w = pw.w;
    // Wide enough for every toolbar to show its controls.
    w.resize(1900, 1100);
    QTRY_VERIFY(w.PenWidthBox()->isVisible() && w.ArrowStyleBox()->isVisible() && w.FillImageBox()->isVisible());
    CGVDrawShape *rect = pw.add(40, GVPRect(100, 100, 300, 220));
    rect->SetBkColor(GVPColor(kFill));
    // With brush type 1 the inside shows plain kFill, which the fill style case checks on the
    // earlier picture.
    rect->SetBrushType(1);
    rect->SetLineColor(GVPColor(kLine));
    // Both ends start with head 2. That way the row which takes heads off has something to remove,
    // and the arrow check can first prove that it sees a head at all.
    rect->PutPropIntValue(P_ID_STARTARROW, 2);
    rect->PutPropIntValue(P_ID_ENDARROW, 2);
    holdEveryFormat(rect);
    CGVPathShape *line = addLine(pw);
    line->PutPropIntValue(P_ID_STARTARROW, 2);
    line->PutPropIntValue(P_ID_ENDARROW, 2);
    pw.view->Redraw();
    pw.click(200, 160);
    pw.click(550, 160, Qt::ShiftModifier);
    QCOMPARE(int(pw.kernel->GetMarkedObjCount()), 2);
    // The line's stored rectangle settles on its first relayout: one change
    // and its undo before the page is read.
    pw.view->SetLineType(3);
    pw.view->UpdateUndoActions();
    QTest::keySequence(&w, w.UndoAction()->shortcut());
    // Pen style 1 shows that the shortcut reached the window and the undo took effect; without
    // this check a lost key press would spoil the baseline unnoticed.
    QCOMPARE(line->GetPenStyle(), 1);
    // Emptied here so that the later count of one undo action covers nothing but the picker's
    // choice.
    pw.model->ClearUndoBuffer();
    const QByteArray before = modelBytes(pw.model);
    // The picture is taken without marks, because marks drawn on the page would be compared as
    // shape pixels. The clicks that follow mark both shapes again for the picker.
    pw.kernel->UnmarkAllObj(nullptr);
    const QImage shotBefore = pw.grab();
    pw.click(200, 160);
    pw.click(550, 160, Qt::ShiftModifier);
    QCOMPARE(int(pw.kernel->GetMarkedObjCount()), 2);

    ColorCombox *colours = nullptr;
    if (picker == ColourBoard) {
        // The designer puts none on its toolbars; here one changes fills.
        colours = new ColorCombox;
        colours->m_pOwner = &w;
        colours->m_nKind = 3;
        w.addToolBar(QStringLiteral("Colour board"))->addWidget(colours);
        QTRY_VERIFY(colours->isVisible());
        // The dialog starts at black; another start leaves it cancelled.
        m_fx.other = [value](QDialog &dialog) {
            auto *chooser = qobject_cast<QColorDialog *>(&dialog);
            // The table value decides the answer: a dialog of another kind, a row other than
            // Other, or a dialog that does not start at black is rejected, and the expected colour
            // is then missing from the shapes.
            if (!chooser || value != Other || chooser->currentColor() != QColor(Qt::black))
                return int(QDialog::Rejected);
            chooser->setCurrentColor(QColor(0x12, 0x9A, 0x56));
            return int(QDialog::Accepted);
        };
    }

    if (picker <= Arrow) {
        PenPickerCombo *combo = picker == Width ? static_cast<PenPickerCombo *>(w.PenWidthBox())
                              : picker == Style ? static_cast<PenPickerCombo *>(w.PenStyleBox())
                                                : w.ArrowStyleBox();
        QVERIFY(combo->isVisible() && combo->isEnabled());
        // Attached before the list opens, so an extra or early signal counts too; the check below
        // wants exactly one.
        QSignalSpy picked(combo, &PenPickerCombo::SelectedItemChanged);
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        opt.editable = true;
        opt.subControls = QStyle::SC_All;
        // The arrow's place depends on the widget style, so the style is asked for it and the
        // click lands on its centre, as a user's would.
        const QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, combo);
        QTest::mouseClick(combo, Qt::LeftButton, Qt::NoModifier, arrow.center());
        QTRY_VERIFY(combo->view()->isVisible());
        QListWidget *list = combo->ListWidget();
        if (how == Click) {
            // ValueList() translates a value into its row, since a value need not equal its row
            // number. The click goes to the widget placed in that row.
            QWidget *entry = list->itemWidget(list->item(combo->ValueList().indexOf(value)));
            QVERIFY(entry);
            QTest::mouseClick(entry, Qt::LeftButton, Qt::NoModifier, entry->rect().center());
        } else {
            // The list opens at the shown value.
            QCOMPARE(list->currentRow(), combo->ValueList().indexOf(combo->Value()));
            // The sign gives the direction: from row 1 to row 4 means three Downs, from row 4 to
            // row 1 three Ups. At 0 the loop sends nothing and Return takes the entry already
            // current.
            const int steps = combo->ValueList().indexOf(value) - list->currentRow();
            for (int i = 0; i < qAbs(steps); ++i)
                QTest::keyClick(combo->view(), steps > 0 ? Qt::Key_Down : Qt::Key_Up);
            QTest::keyClick(combo->view(), Qt::Key_Return);
        }
        QTRY_VERIFY(!combo->view()->isVisible());
        // A window system gives the main window back its activation when
        // the list closes; the offscreen one leaves the list's.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(picked.count(), 1);
        QCOMPARE(picked.first().first().toInt(), value);
        // The marked shapes' values come back to the picker: code 10 leaves
        // no heads, which reads as 0.
        const int shown = picker == Arrow && value == 10 ? 0 : value;
        QCOMPARE(combo->Value(), shown);
        QCOMPARE(combo->DisplayWidget()->NumberLabel()->text(), QStringLiteral("%1 )").arg(shown));
    } else {
        QToolButton *button = picker == FillStyle ? static_cast<QToolButton *>(w.FillStyleBox())
                            : picker == FillImage ? static_cast<QToolButton *>(w.FillImageBox())
                                                  : colours;
        QVERIFY(button->isVisible() && button->isEnabled());
        // Looked up before the menu opens, so a missing entry fails here and not inside the
        // callback that runs while the menu is up.
        QToolButton *target = boardButton(button, value);
        QVERIFY(target);
        // Rows of the board as the keys walk them, and the target's place.
        const bool top = picker != FillImage;
        // Boards with a top entry need one Down more to reach the first row of eight. Style 20
        // takes 1 + 20 / 8 = 3 Downs and 4 Rights; image 13, in rows of six without a top entry,
        // takes 2 Downs and 1 Right. None needs no arrow keys. Other lies below the top entry and
        // six colour rows, hence 7 Downs.
        const int columns = picker == FillImage ? 6 : 8;
        int downs = 0, rights = 0;
        if (value >= 0) {
            downs = (top ? 1 : 0) + value / columns;
            rights = value % columns;
        } else if (value == Other) {
            downs = 7;
        }
        bool shown = false, closed = true;
        // A tool button's menu runs its own event loop, and the mouse press below does not return
        // until the menu has closed. The input for the menu is therefore queued first and runs
        // inside that loop. The reference captures hold because the press returns while these
        // locals still exist.
        QTimer::singleShot(0, this, [&] {
            QMenu *menu = button->menu();
            shown = QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000);
            if (how == Click) {
                QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
            } else {
                // The focus widget is asked for again before each key, because the key before it
                // moved the focus.
                for (int i = 0; i < downs; ++i)
                    QTest::keyClick(menu->focusWidget(), Qt::Key_Down);
                for (int i = 0; i < rights; ++i)
                    QTest::keyClick(menu->focusWidget(), Qt::Key_Right);
                if (menu->focusWidget() != target)
                    qWarning() << "keys reached" << menu->focusWidget();
                QTest::keyClick(menu->focusWidget(), how == SpaceKey ? Qt::Key_Space : Qt::Key_Return);
            }
            closed = !menu->isVisible();
            // A menu left open would keep the press below from returning, so it is closed by hand;
            // closed keeps the result for the check after the press.
            if (!closed)
                menu->close();
        });
        QStyleOptionToolButton opt;
        opt.initFrom(button);
        opt.features = QStyleOptionToolButton::MenuButtonPopup | QStyleOptionToolButton::HasMenu;
        opt.subControls = QStyle::SC_All;
        const QRect arrow = button->style()->subControlRect(QStyle::CC_ToolButton, &opt, QStyle::SC_ToolButtonMenu, button);
        QVERIFY(arrow.isValid());
        QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, arrow.center());
        QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, arrow.center());
        // Both flags were written by the callback during the press. If it never ran, shown is
        // still false and the test stops here.
        QVERIFY(shown);
        QVERIFY(closed);
        // The "Other" button's colour dialog, run as the menu closed.
        if (value == Other)
            QTRY_COMPARE(m_fx.shown, QStringList{QStringLiteral("QColorDialog")});
    }

    for (CGVDrawShape *s : {static_cast<CGVDrawShape *>(rect), static_cast<CGVDrawShape *>(line)}) {
        QList<int> got;
        for (int id : ids)
            got << intProp(s, id);
        QCOMPARE(got, expected);
    }
    // The choice has to leave both shapes marked, and a change to two shapes has to be a single
    // undo step.
    QCOMPARE(int(pw.kernel->GetMarkedObjCount()), 2);
    QCOMPARE(pw.model->GetUndoActionCount(), 1UL);
    const QByteArray after = modelBytes(pw.model);
    QVERIFY(after != before);

    // The page as it shows the choice, the marks put away.
    pw.kernel->UnmarkAllObj(nullptr);
    pw.view->Redraw();
    const QImage shot = pw.grab();
    if (qEnvironmentVariableIsSet("GV_KEEP_SHOT"))
        shot.save(QString::fromLocal8Bit(qgetenv("GV_KEEP_SHOT")) + QStringLiteral("/%1.png").arg(QTest::currentDataTag()));
    // Turns page coordinates into image coordinates and drops the top byte, so results compare
    // directly with constants such as kFill.
    const auto px = [&](const QImage &image, int x, int y) { return image.pixel(pw.at(x, y)) & 0xFFFFFF; };
    // Pixels inside the rectangle, off its outline.
    const auto inside = [&](const QImage &image) {
        // Samples every third pixel and stays 20 units away from the outline, so a thicker pen
        // does not mix into the colours of the fill.
        QList<QRgb> out;
        for (int y = 120; y <= 200; y += 3) {
            for (int x = 120; x <= 280; x += 3)
                out << px(image, x, y);
        }
        return out;
    };
    switch (picker) {
    case Width:
        // The column crosses the top edge at x 200. At most two dark pixels beforehand proves that
        // the thickness came from the choice. Width 0 is still drawn as one pixel, hence qMax, and
        // one pixel of tolerance lets width 9 measure 8 to 10.
        QVERIFY(darkRun(shotBefore, pw.at(200, 100), 15) <= 2);
        QVERIFY(qAbs(darkRun(shot, pw.at(200, 100), 15) - qMax(value, 1)) <= 1);
        QVERIFY(qAbs(darkRun(shot, pw.at(600, 160), 15) - qMax(value, 1)) <= 1);
        break;
    case Style: {
        // The sums run over 161 columns of the top edge and 201 columns of the line. A solid
        // stroke would give nearly these numbers and fail the upper limits, while style 0 has to
        // leave no dark pixel.
        int topEdge = 0, lineRow = 0;
        for (int x = 120; x <= 280; ++x)
            topEdge += darkRun(shot, pw.at(x, 100), 0);
        for (int x = 450; x <= 650; ++x)
            lineRow += darkRun(shot, pw.at(x, 160), 0);
        if (value == 0) {
            QCOMPARE(topEdge, 0);
            QCOMPARE(lineRow, 0);
        } else {
            // Dashes: on and off along the edge.
            QVERIFY2(topEdge > 40 && topEdge < 150, qPrintable(QString::number(topEdge)));
            QVERIFY2(lineRow > 50 && lineRow < 190, qPrintable(QString::number(lineRow)));
        }
        break;
    }
    case Arrow: {
        // Dark pixels off the line's axis near an end: only a head puts them there.
        const auto offAxis = [&](const QImage &image, int endX) {
            // Looks at 51 columns around the end and at rows 4 to 20 below the axis. The
            // comparison adds 1 for each dark pixel.
            int n = 0;
            for (int x = endX - 25; x <= endX + 25; ++x) {
                for (int y = 164; y <= 180; ++y)
                    n += qGray(image.pixel(pw.at(x, y))) < 100;
            }
            return n;
        };
        QVERIFY(offAxis(shotBefore, 400) > 0);
        // expected[0] is the start head at x 400 and expected[1] the end head at x 700. What is
        // tested is whether a head is there, not its shape.
        QCOMPARE(offAxis(shot, 400) > 0, expected[0] != 0);
        QCOMPARE(offAxis(shot, 700) > 0, expected[1] != 0);
        break;
    }
    case FillStyle: {
        const QList<QRgb> in = inside(shot);
        // A point outside both shapes gives the page's own colour. With None the inside has to
        // match it everywhere, while a style has to show at least two colours.
        const QRgb page = px(shot, 50, 50);
        if (value == None)
            QVERIFY(std::all_of(in.begin(), in.end(), [page](QRgb p) { return p == page; }));
        else
            QVERIFY(QSet<QRgb>(in.begin(), in.end()).size() >= 2);
        const QList<QRgb> was = inside(shotBefore);
        QVERIFY(std::all_of(was.begin(), was.end(), [](QRgb p) { return p == kFill; }));
        break;
    }
    case FillImage: {
        // The image's own pixels tile the rectangle: one shift of it fits.
        const QImage image = gfxData.GetFillAt(value)->toImage().convertToFormat(QImage::Format_RGB32);
        // The tiling may start anywhere, so each offset into the image is tried as the origin. A
        // trial compares 12 by 12 pixels, wrapping at the image's edges, and the fits flag in the
        // loop conditions ends it at the first mismatch and the whole search at the first match.
        const QPoint corner = pw.at(130, 130);
        bool fits = false;
        for (int oy = 0; oy < image.height() && !fits; ++oy) {
            for (int ox = 0; ox < image.width() && !fits; ++ox) {
                fits = true;
                for (int y = 0; y < 24 && fits; y += 2) {
                    for (int x = 0; x < 24 && fits; x += 2) {
                        const QRgb want = image.pixel((ox + x) % image.width(), (oy + y) % image.height()) & 0xFFFFFF;
                        fits = (shot.pixel(corner + QPoint(x, y)) & 0xFFFFFF) == want;
                    }
                }
            }
        }
        QVERIFY(fits);
        break;
    }
    case ColourBoard:
        // None is included: its expected value is 0, so the rectangle has to be painted black and
        // not let the page show through.
        for (QRgb p : inside(shot))
            QCOMPARE(p, QRgb(expected[0]));
        break;
    }

    // The marks are already off, so the picture after Undo can be compared with the baseline
    // picture pixel for pixel.
    QTest::keySequence(&w, w.UndoAction()->shortcut());
    QCOMPARE(modelBytes(pw.model), before);
    QCOMPARE(pw.grab(), shotBefore);
    QTest::keySequence(&w, w.RedoAction()->shortcut());
    QCOMPARE(modelBytes(pw.model), after);
    QVERIFY(m_fx.messages.isEmpty());
}

// Escape closes a list or a board without a choice, and a cancelled colour
// dialog changes nothing.
void tst_PickerWindow::escapeChoosesNothing()
{
    PageWindow pw(m_fx);
    MainWindow &w = pw.w;
    CGVDrawShape *rect = pw.add(40, GVPRect(100, 100, 300, 220));
    holdEveryFormat(rect);
    pw.click(200, 160);
    QCOMPARE(int(pw.kernel->GetMarkedObjCount()), 1);
    pw.model->ClearUndoBuffer();
    const QByteArray before = modelBytes(pw.model);

    QPenCombobox *widths = w.PenWidthBox();
    QSignalSpy picked(widths, &QPenCombobox::SelectedItemChanged);
    widths->showPopup();
    QTRY_VERIFY(widths->view()->isVisible());
    // Moves the list's current row before Escape, so the test shows that a highlighted row does
    // not count as a choice.
    QTest::keyClick(widths->view(), Qt::Key_Down);
    QTest::keyClick(widths->view(), Qt::Key_Escape);
    QTRY_VERIFY(!widths->view()->isVisible());
    QCOMPARE(picked.count(), 0);

    auto *colours = new ColorCombox;
    colours->m_pOwner = &w;
    colours->m_nKind = 3;
    w.addToolBar(QStringLiteral("Colour board"))->addWidget(colours);
    m_fx.other = [](QDialog &) { return int(QDialog::Rejected); };
    for (QToolButton *button : {static_cast<QToolButton *>(w.FillStyleBox()), static_cast<QToolButton *>(colours)}) {
        bool shown = false;
        // As in choice(), the keys are queued because showMenu() returns only once the menu has
        // closed.
        QTimer::singleShot(0, this, [&] {
            QMenu *menu = button->menu();
            shown = QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000);
            QTest::keyClick(menu->focusWidget(), Qt::Key_Down);
            QTest::keyClick(menu->focusWidget(), Qt::Key_Escape);
            if (menu->isVisible())
                menu->close();
        });
        button->showMenu();
        QVERIFY(shown);
    }
    // The dialog from "Other", cancelled.
    colours->OnShowColorBoard();
    // One dialog in the list means that the escaped boards opened none and that this one comes
    // from the call above. The bytes and the empty undo buffer then show that nothing was changed
    // on the way.
    QCOMPARE(m_fx.shown, QStringList{QStringLiteral("QColorDialog")});
    QCOMPARE(modelBytes(pw.model), before);
    QCOMPARE(pw.model->GetUndoActionCount(), 0UL);
}

// Choices made with the pickers on a project's page, saved: the runtime's
// page reader finds them and writes the page back byte for byte.
void tst_PickerWindow::choicesReadBackInRuntime()
{
    PageWindow pw(m_fx);
    MainWindow &w = pw.w;
    pw.model->SetChanged(0);
    const QString dcp = m_fx.newProject(w, QStringLiteral("Pickers"));
    QVERIFY(w.IsProjectOpen());
    const QString pagePath = QFileInfo(dcp).absolutePath() + QStringLiteral("/pagefiles/Main.pvg");
    QVERIFY(w.OpenPageFile(pagePath));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.MdiArea()->setActiveSubWindow(w.MdiArea()->subWindowList().last());
    // The members still point at the page the window was built with. They are moved to the opened
    // page because addLine() inserts into pw.page and the later checks read pw.model and
    // pw.kernel.
    pw.child = w.activeMdiChild();
    QVERIFY(pw.child);
    pw.view = pw.child->GetView();
    pw.page = pw.view->GetPage();
    pw.model = pw.view->GetModel();
    pw.kernel = pw.view->GetDrawView();
    pw.view->SetScale(1);
    pw.view->centerOn(QPointF(350, 250));
    QCoreApplication::processEvents();

    CGVDrawShape *rect = pw.add(40, GVPRect(100, 100, 300, 220));
    CGVPathShape *line = addLine(pw);
    pw.view->Redraw();
    pw.click(200, 160);
    pw.click(550, 160, Qt::ShiftModifier);
    QCOMPARE(int(pw.kernel->GetMarkedObjCount()), 2);
    // Opens the list by call and clicks the entry of the given value; choice() already covers
    // opening it with the mouse.
    const auto pickEntry = [](PenPickerCombo *combo, int value) {
        combo->showPopup();
        QListWidget *list = combo->ListWidget();
        QWidget *entry = list->itemWidget(list->item(combo->ValueList().indexOf(value)));
        QTest::mouseClick(entry, Qt::LeftButton, Qt::NoModifier, entry->rect().center());
    };
    pickEntry(w.PenWidthBox(), 6);
    pickEntry(w.PenStyleBox(), 4);
    pickEntry(w.ArrowStyleBox(), 9);
    // Queued before showMenu(), which blocks until the menu closes. Closing the menu by hand keeps
    // the test from hanging if the click did not do it.
    QTimer::singleShot(0, this, [&] {
        QMenu *menu = w.FillStyleBox()->menu();
        QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000);
        QToolButton *swatch = boardButton(w.FillStyleBox(), 37);
        QTest::mouseClick(swatch, Qt::LeftButton, Qt::NoModifier, swatch->rect().center());
        if (menu->isVisible())
            menu->close();
    });
    w.FillStyleBox()->showMenu();
    QCOMPARE(rect->GetBrushType(), 37);
    pw.kernel->UnmarkAllObj(nullptr);
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!pw.model->IsModified());
    QVERIFY(m_fx.messages.isEmpty());

    QFile saved(pagePath);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The saved bytes are held in memory before the runtime model writes its own copy, to be
    // compared at the end.
    const QByteArray file = saved.readAll();
    saved.close();
    const QString back = m_fx.dir.filePath(QStringLiteral("back.pvg"));
    // The form is a global setting, so it is switched around the runtime's reading and writing and
    // set back afterwards. The inner block destroys the runtime model before the designer form
    // returns.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    {
        CGVDataModel runtime;
        QVERIFY2(runtime.OpenDocument(pagePath), qPrintable(runtime.LoadError()));
        CGVPage *read = runtime.GetPage(0);
        QCOMPARE(read->count(), pw.page->count());
        // The rectangle and the line were added last, so they are looked for in the last two
        // places of the page.
        for (int i : {read->count() - 2, read->count() - 1}) {
            const CGVDrawShape *s = read->GetObj(i);
            QCOMPARE(intProp(s, P_ID_LINE_WIDTH), 6);
            QCOMPARE(intProp(s, P_ID_PEN_STYLE), 4);
            // Arrow code 9, picked above, stands for head 3 at both ends.
            QCOMPARE(intProp(s, P_ID_STARTARROW), 3);
            QCOMPARE(intProp(s, P_ID_ENDARROW), 3);
            QCOMPARE(intProp(s, P_ID_BURSHTYPE), 37);
        }
        QVERIFY(runtime.SaveDocument(back));
    }
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    QFile written(back);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), file);
    Q_UNUSED(line);
}

QTEST_MAIN(tst_PickerWindow)
#include "tst_pickerwindow.moc"
