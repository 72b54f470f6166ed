/*
 * Drives formatting through the main window and compares shape properties, table cells, screen
 * pixels and the serialised page. Most tests build shapes with known values, mark them with
 * clicks, empty the undo buffer and then give one command, so the undo count that follows belongs
 * to that command alone. give() is the common entry for the data-driven tests and leads to toolbar
 * buttons, shortcuts, picker entries or direct calls on the colour controls. Undo and redo are
 * judged by the bytes from pageBytes(), which works only because holdEveryFormat() has first made
 * the shapes store their values explicitly. The last test saves a page and reads it back in the
 * runtime form.
 */
#include "projectfixture.h"

#include "Panelwright/app/mdichild.h"
#include "Panelwright/editor/tview.h"
#include "Panelwright/panels/cgvfillimagebox.h"
#include "Panelwright/panels/cgvfillstylecombox.h"
#include "Panelwright/panels/colors/colorbutton.h"
#include "Panelwright/panels/colors/colorgrid.h"
#include "Panelwright/panels/penpickerbase.h"
#include "Panelwright/panels/qarrowstylecombox.h"
#include "Panelwright/panels/qpencombobox.h"
#include "Panelwright/panels/qpenstylecombox.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvundoobj.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvtextshape.h"
#include "kernel/view/gvdrawview.h"
#include "shapes/table/gvpcell.h"
#include "shapes/table/gvxnewtableshape.h"

#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <memory>

// The text, line, colour and fill format commands as a user gives them in
// the designer's main window: shapes marked with clicks, the command taken
// from its toolbar button, menu entry or format control; each change is one
// undo step that Undo and Redo take back and forth byte for byte.
class tst_FormatCommands : public QObject, public PageWindowFixture
{
    Q_OBJECT

    // How the command is given.
    enum How {
        // The data rows store these as int, and the tests cast them back with How(how) before
        // calling give().
        Toolbar, Menu, Shortcut, PenWidth, PenStyle, Arrow, FillStyle, FillImage, TextColour, FillColour, LineColour,
        PatternColour, FontFamily, FontSize, ColourCombo
    };

    bool freshPage() { return PageWindowFixture::freshPage(QPointF(400, 300)); }

    // Inserts a filled shape whose line colour is 0x202020, the starting value that the "combo
    // kind 5" row expects to find unchanged. The formats are written before the page takes the
    // shape.
    CGVDrawShape *shape(quint16 type, const GVPRect &r, QRgb fill)
    {
        CGVDrawShape *s = newShape(type, r, fill);
        s->SetLineColor(GVPColor(0x202020));
        holdEveryFormat(s);
        page()->InsertObject(s, 0xFFFF);
        return s;
    }

    // Undo puts back a value the shape only had by default as its own
    // property, which the page file then carries, while writing a value
    // equal to the current one adds nothing. Shapes that hold every value
    // the commands write as their own compare byte for byte.
    static void holdEveryFormat(CGVDrawShape *s)
    {
        // Writing the current value directly would add nothing, so each property is first moved
        // off its value and then put back. An integer that reads 500 goes to 501 and then to 500,
        // and is from then on stored as the shape's own.
        for (int id : {P_ID_STARTARROW, P_ID_ENDARROW, P_ID_TEXT_HORZ, P_ID_TEXT_VERT, P_ID_FONT_POINTSIZE,
                       P_ID_FONT_WEIGHT, P_ID_LINE_WIDTH, P_ID_PEN_STYLE, P_ID_BURSHTYPE}) {
            int current = 0;
            s->GetPropIntValue(current, id);
            s->PutPropIntValue(id, current + 1);
            s->PutPropIntValue(id, current);
        }
        // Booleans have just two values, so the detour is the opposite one.
        for (int id : {P_ID_FONT_ITALIC, P_ID_FONT_UNDERLINE}) {
            int current = 0;
            s->GetPropBoolValue(current, id);
            s->PutPropBoolValue(id, !current);
            s->PutPropBoolValue(id, current);
        }
        // Flipping the lowest bit is enough to make a different colour: 0x202020 becomes 0x202021
        // and then returns.
        for (int id : {P_ID_FONT_COLOR, P_ID_PATTERNCOLOR, P_ID_LINE_COLOR, P_ID_BK_COLOR}) {
            GVPColor current;
            s->GetPropColorValue(current, id);
            s->PutPropColorValue(id, GVPColor(quint32(current) ^ 1));
            s->PutPropColorValue(id, current);
        }
        QString face;
        s->GetPropStringValue(face, P_ID_FONT_FACENAME);
        s->PutPropStringValue(P_ID_FONT_FACENAME, face + QLatin1Char('x'));
        s->PutPropStringValue(P_ID_FONT_FACENAME, face);
    }

    // Builds a table with the given number of columns and rows. holdEveryFormat() covers the
    // properties of the table shape itself; the formats of the cells are separate fields that it
    // does not touch.
    GVXNewTableShape *table(const GVPRect &rect, int columns, int rows)
    {
        auto *t = dynamic_cast<GVXNewTableShape *>(PVDraw()->MakeNewObject(100, 172, page(), model()));
        t->Create(rect, columns, rows, QStringLiteral("T"));
        t->updateTableObject();
        holdEveryFormat(t);
        page()->InsertObject(t, 0xFFFF);
        return t;
    }

    // x and y are in the page coordinates used to place the shapes; at() turns them into the
    // viewport point that the mouse event needs.
    void click(int x, int y, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, m, at(x, y));
    }
    // Masks off the top byte so the result can be compared with plain 0xRRGGBB values such as
    // 0xE03030.
    QRgb pixel(const QImage &image, int x, int y) { return shown(image, x, y) & 0xFFFFFF; }

    // The page file's bytes: the property table the shapes' records point
    // into, then the pages (not the page's record alone).
    QByteArray pageBytes()
    {
        QByteArray bytes;
        QDataStream s(&bytes, QIODevice::WriteOnly);
        model()->WriteData(s);
        return bytes;
    }

    static FANY prop(const CGVDrawShape *s, int id)
    {
        FANY v;
        s->GetPropValue(v, id);
        return v;
    }
    // Folds boolean, colour and integer properties into one int, so a single expected list can
    // serve them all. A fill of 0x20C040 comes back as that number and a set italic flag as 1.
    // String properties do not fit here; the font face is read with GetPropStringValue() instead.
    static int intProp(const CGVDrawShape *s, int id)
    {
        const FANY v = prop(s, id);
        return v.nKind == 0 ? v.bVal : v.nKind == 5 ? int(quint32(v.crVal)) : v.nVal;
    }

    // Gives a command the way a user would and reports whether it could be given at all. A missing
    // or disabled action returns false, so a QVERIFY around the call also checks that the command
    // is enabled.
    bool trigger(const QString &text, How how)
    {
        QAction *action = w().Command(text);
        if (!action || !action->isEnabled())
            return false;
        if (how == Shortcut) {
            // The keys go to the main window, which has to be the active one for its shortcuts to
            // fire.
            QTest::keySequence(&w(), action->shortcut());
            return true;
        }
        if (how == Toolbar) {
            for (int i = 0; i < 4; ++i) {
                // widgetForAction() returns null for a toolbar that lacks the action, so the
                // search moves on and clicks the first button it finds.
                if (QWidget *button = w().ToolBar(i)->widgetForAction(action)) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    return true;
                }
            }
            return false;
        }
        // give() passes just Toolbar, Shortcut and Menu to this method, so what gets this far is
        // the menu route.
        QMenu *menu = menuHolding(action);
        if (!menu)
            return false;
        return fromMenuBar(menu, action);
    }

    // A click on the entry of that value in a pen picker's list.
    static bool pickPen(PenPickerCombo *picker, int value)
    {
        QListWidget *list = picker->ListWidget();
        // A picker without a list fails the loop condition at once and ends in false. Rows that
        // hold no PenEntryWidget give a null entry and are skipped.
        for (int i = 0; list && i < list->count(); ++i) {
            auto *entry = qobject_cast<PenEntryWidget *>(list->itemWidget(list->item(i)));
            if (entry && entry->Value() == value) {
                QTest::mouseClick(entry, Qt::LeftButton);
                return true;
            }
        }
        return false;
    }

    // A click on the swatch of that value in a fill picker's menu board.
    static bool pickSwatch(QToolButton *picker, int value)
    {
        for (QToolButton *swatch : picker->menu()->findChildren<QToolButton *>()) {
            QAction *action = swatch->defaultAction();
            // The type is checked before the number because toInt() yields 0 for a QVariant
            // without data. Asking for value 0, as the "fill image 0" row does, could otherwise
            // click a swatch that carries no value.
            if (action && action->data().type() == QVariant::Int && action->data().toInt() == value) {
                QTest::mouseClick(swatch, Qt::LeftButton);
                return true;
            }
        }
        return false;
    }

    // Carries out one data row. Toolbar, Shortcut and Menu use the command text and ignore the
    // value; the other ways use the value and ignore the text. For the controls that are set
    // directly, true means just that the call was made, and the caller checks the effect.
    bool give(How how, const QString &command, const QVariant &value)
    {
        switch (how) {
        case Toolbar:
        case Shortcut:
        case Menu: return trigger(command, how);
        case PenWidth: return pickPen(w().PenWidthBox(), value.toInt());
        case PenStyle: return pickPen(w().PenStyleBox(), value.toInt());
        case Arrow: return pickPen(w().ArrowStyleBox(), value.toInt());
        case FillStyle: return pickSwatch(w().FillStyleBox(), value.toInt());
        case FillImage: return pickSwatch(w().FillImageBox(), value.toInt());
        // The colour buttons are set in code, without opening their popups;
        // fillColourPickedFromGrid() covers the way through the grid.
        case TextColour: w().TextColorButton()->setColor(value.value<QColor>()); return true;
        case FillColour: w().FillColorButton()->setColor(value.value<QColor>()); return true;
        case LineColour: w().LineColorButton()->setColor(value.value<QColor>()); return true;
        case PatternColour: w().PatternColorButton()->setColor(value.value<QColor>()); return true;
        case FontFamily: w().FontBox()->setCurrentFont(QFont(value.toString())); return true;
        case FontSize: {
            QComboBox *box = w().FontSizeBox();
            box->setFocus();
            // The old text is selected so that the typed digits replace it instead of being added
            // to it, and Return then commits the entry.
            box->lineEdit()->selectAll();
            QTest::keyClicks(box->lineEdit(), value.toString());
            QTest::keyClick(box->lineEdit(), Qt::Key_Return);
            return true;
        }
        case ColourCombo: {
            // The value is a pair of kind and colour, handed straight to the window's handler.
            const QVariantList pair = value.toList();
            w().OnColorComboChanged(pair.at(0).toInt(), pair.at(1).value<QColor>());
            return true;
        }
        }
        return false;
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void commands_data();
    void commands();
    void fontSteps_data();
    void fontSteps();
    void tableCells_data();
    void tableCells();
    void fillColourPickedFromGrid();
    void fillColourWithNothingMarked();
    void withoutPageNothingHappens();
    void fontChoiceFitsTextShape();
    void arrowHeadsAndItalicShow();
    void savedPageReadsBackInRuntime();
};

void tst_FormatCommands::initTestCase()
{
    QVERIFY(m_fx.dir.isValid());
    m_fx.setUp();
    showWindow(1900, 1100);
    // Later tests send shortcuts to this window, and those need it to be active.
    QVERIFY(QTest::qWaitForWindowActive(&w()));
}

void tst_FormatCommands::cleanupTestCase()
{
    forgetChanges();
    m_w.reset();
}

void tst_FormatCommands::init()
{
    // QtTest calls this before every test function and again before every data row, so each row
    // starts with a reset fixture and a fresh page.
    m_fx.reset();
    QVERIFY(freshPage());
}

// Three rectangles A, B, C marked in that order, each starting from its own
// values; every row names the property and the values A, B and C must hold.
void tst_FormatCommands::commands_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QVariant>("value");
    // The expected list is flat: shape by shape, and within a shape in the order of ids. With the
    // two arrow ids, {0, 3, 0, 3, 0, 3} means start 0 and end 3 for A, then for B, then for C.
    // recorded tells whether the command must leave an undo step.
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<bool>("recorded");

    const QVariant none;
    using L = QList<int>;
    // A bold, B and C normal: each toggles from its own weight.
    QTest::newRow("bold") << int(Toolbar) << "Bold" << none << L{P_ID_FONT_WEIGHT} << L{500, 700, 700} << true;
    // A starts italic and the other two do not, so the result 0, 1, 1 shows that each shape
    // toggles on its own and does not follow the first one marked.
    QTest::newRow("italic") << int(Toolbar) << "Italic" << none << L{P_ID_FONT_ITALIC} << L{0, 1, 1} << true;
    QTest::newRow("italic by Ctrl+I") << int(Shortcut) << "Italic" << none << L{P_ID_FONT_ITALIC} << L{0, 1, 1}
                                      << true;
    QTest::newRow("bold by Ctrl+B") << int(Shortcut) << "Bold" << none << L{P_ID_FONT_WEIGHT} << L{500, 700, 700}
                                    << true;
    QTest::newRow("underline") << int(Toolbar) << "Underline" << none << L{P_ID_FONT_UNDERLINE} << L{1, 1, 0}
                               << true;
    // The shapes start with the horizontal values 1, 2 and 0. A command that sets all three to one
    // value therefore meets one shape that has it already and two that must change.
    QTest::newRow("text left") << int(Toolbar) << "Text left..." << none << L{P_ID_TEXT_HORZ} << L{0, 0, 0} << true;
    QTest::newRow("text centre") << int(Toolbar) << "Text center alignment..." << none << L{P_ID_TEXT_HORZ}
                                 << L{1, 1, 1} << true;
    QTest::newRow("text right") << int(Toolbar) << "Text Alignment Right..." << none << L{P_ID_TEXT_HORZ}
                                << L{2, 2, 2} << true;
    QTest::newRow("text top") << int(Toolbar) << "Text Alignment Top..." << none << L{P_ID_TEXT_VERT} << L{0, 0, 0}
                              << true;
    QTest::newRow("text middle") << int(Toolbar) << "Text Alignment Middle..." << none << L{P_ID_TEXT_VERT}
                                 << L{1, 1, 1} << true;
    // 12, 6 and 700 points: one step each, no undo step.
    QTest::newRow("bigger") << int(Toolbar) << "Big Font" << none << L{P_ID_FONT_POINTSIZE} << L{14, 8, 624}
                            << false;
    // Both directions end inside the step table: 6 lies below the smallest step and goes up to 8
    // even with the smaller command, while 700 comes down to 624 even with the bigger one.
    QTest::newRow("smaller") << int(Toolbar) << "&Small font" << none << L{P_ID_FONT_POINTSIZE} << L{11, 8, 624}
                             << false;
    QTest::newRow("line width") << int(PenWidth) << QString() << QVariant(5) << L{P_ID_LINE_WIDTH} << L{5, 5, 5}
                                << true;
    QTest::newRow("line style") << int(PenStyle) << QString() << QVariant(3) << L{P_ID_PEN_STYLE} << L{3, 3, 3}
                                << true;
    // One picker value sets both line ends. Value 3 gives 1 at both, value 8 gives 0 at the start
    // and 3 at the end, and value 0 clears both.
    QTest::newRow("arrows both ends") << int(Arrow) << QString() << QVariant(3)
                                      << L{P_ID_STARTARROW, P_ID_ENDARROW} << L{1, 1, 1, 1, 1, 1} << true;
    QTest::newRow("arrow at the end") << int(Arrow) << QString() << QVariant(8)
                                      << L{P_ID_STARTARROW, P_ID_ENDARROW} << L{0, 3, 0, 3, 0, 3} << true;
    QTest::newRow("no arrows") << int(Arrow) << QString() << QVariant(0) << L{P_ID_STARTARROW, P_ID_ENDARROW}
                               << L{0, 0, 0, 0, 0, 0} << true;
    QTest::newRow("fill style") << int(FillStyle) << QString() << QVariant(7) << L{P_ID_BURSHTYPE} << L{7, 7, 7}
                                << true;
    // Fill images share the property of the fill styles and are stored as 49 plus the image's
    // number, so image 0 reads 49 and image 3 reads 52.
    QTest::newRow("fill image 0") << int(FillImage) << QString() << QVariant(0) << L{P_ID_BURSHTYPE}
                                  << L{49, 49, 49} << true;
    QTest::newRow("fill image 3") << int(FillImage) << QString() << QVariant(3) << L{P_ID_BURSHTYPE}
                                  << L{52, 52, 52} << true;
    // Alpha is dropped.
    QTest::newRow("text colour") << int(TextColour) << QString() << QVariant(QColor(0x12, 0x34, 0x56, 128))
                                 << L{P_ID_FONT_COLOR} << L{0x123456, 0x123456, 0x123456} << true;
    QTest::newRow("fill colour") << int(FillColour) << QString() << QVariant(QColor(0x20, 0xC0, 0x40))
                                 << L{P_ID_BK_COLOR} << L{0x20C040, 0x20C040, 0x20C040} << true;
    // An alpha of 10 is nearly transparent, yet the stored line colour is the plain 0xC01010.
    QTest::newRow("line colour") << int(LineColour) << QString() << QVariant(QColor(0xC0, 0x10, 0x10, 10))
                                 << L{P_ID_LINE_COLOR} << L{0xC01010, 0xC01010, 0xC01010} << true;
    QTest::newRow("pattern colour") << int(PatternColour) << QString() << QVariant(QColor(0x10, 0x10, 0xC0))
                                    << L{P_ID_PATTERNCOLOR} << L{0x1010C0, 0x1010C0, 0x1010C0} << true;
    QTest::newRow("combo kind 1 line") << int(ColourCombo) << QString()
                                       << QVariant(QVariantList{1, QColor(0x01, 0x02, 0x03)}) << L{P_ID_LINE_COLOR}
                                       << L{0x010203, 0x010203, 0x010203} << true;
    QTest::newRow("combo kind 2 text") << int(ColourCombo) << QString()
                                       << QVariant(QVariantList{2, QColor(0x04, 0x05, 0x06)}) << L{P_ID_FONT_COLOR}
                                       << L{0x040506, 0x040506, 0x040506} << true;
    QTest::newRow("combo kind 3 fill") << int(ColourCombo) << QString()
                                       << QVariant(QVariantList{3, QColor(0x07, 0x08, 0x09)}) << L{P_ID_BK_COLOR}
                                       << L{0x070809, 0x070809, 0x070809} << true;
    QTest::newRow("combo kind 4 pattern") << int(ColourCombo) << QString()
                                          << QVariant(QVariantList{4, QColor(0x0A, 0x0B, 0x0C)})
                                          << L{P_ID_PATTERNCOLOR} << L{0x0A0B0C, 0x0A0B0C, 0x0A0B0C} << true;
    // Other kinds change nothing.
    QTest::newRow("combo kind 0") << int(ColourCombo) << QString()
                                  << QVariant(QVariantList{0, QColor(0x0A, 0x0B, 0x0C)}) << L{P_ID_BK_COLOR}
                                  << L{0xE03030, 0x3030E0, 0xE0E030} << false;
    // The untouched line colour is the 0x202020 that shape() gave every rectangle.
    QTest::newRow("combo kind 5") << int(ColourCombo) << QString()
                                  << QVariant(QVariantList{5, QColor(0x0A, 0x0B, 0x0C)}) << L{P_ID_LINE_COLOR}
                                  << L{0x202020, 0x202020, 0x202020} << false;
    // A size typed into the box gives all shapes the same 20 points and is recorded for undo,
    // unlike the two step commands above.
    QTest::newRow("font size box") << int(FontSize) << QString() << QVariant(QStringLiteral("20"))
                                   << L{P_ID_FONT_POINTSIZE} << L{20, 20, 20} << true;
}

// Runs one row of commands_data() from known starting values through the change, then undo, then
// redo. Rows that must not be recorded stop after the property check and the empty undo count.
void tst_FormatCommands::commands()
{
    QFETCH(int, how);
    QFETCH(QString, command);
    QFETCH(QVariant, value);
    QFETCH(QList<int>, ids);
    QFETCH(QList<int>, expected);
    QFETCH(bool, recorded);

    const QRgb fills[] = {0xE03030, 0x3030E0, 0xE0E030};
    QList<CGVDrawShape *> shapes;
    for (int i = 0; i < 3; ++i)
        shapes << shape(40, GVPRect(100 + 200 * i, 100, 250 + 200 * i, 200), fills[i]);
    CGVDrawShape *a = shapes[0], *b = shapes[1], *c = shapes[2];
    // These calls give the shapes differing weights, slants, underlines and sizes, so the toggle
    // and step rows can tell the shapes apart.
    a->SetWeight(700);
    a->SetItalic(1);
    a->SetUnderline(0);
    b->SetUnderline(0);
    c->SetUnderline(1);
    a->SetPointSize(12);
    b->SetPointSize(6);
    c->SetPointSize(700);
    const int horz[] = {1, 2, 0};
    for (int i = 0; i < 3; ++i) {
        shapes[i]->PutPropIntValue(P_ID_TEXT_HORZ, horz[i]);
        // The vertical values are the horizontal ones shifted by one: horz[(i + 1) % 3] gives 2, 0
        // and 1 for A, B and C.
        shapes[i]->PutPropIntValue(P_ID_TEXT_VERT, horz[(i + 1) % 3]);
        // Both arrow ends start at 2, a value that none of the arrow rows expects, so an arrow
        // command that did nothing would be noticed.
        shapes[i]->PutPropIntValue(P_ID_STARTARROW, 2);
        shapes[i]->PutPropIntValue(P_ID_ENDARROW, 2);
    }
    view()->Redraw();
    // The rectangles are 150 wide and start 200 apart, which puts their centres at x 175, 375 and
    // 575. Shift adds to the marks instead of replacing them.
    click(175, 150);
    click(375, 150, Qt::ShiftModifier);
    click(575, 150, Qt::ShiftModifier);
    QCOMPARE(int(kernel()->GetMarkedObjCount()), 3);
    // Emptied after the set-up and the marking, so a count of 1 below can come from the command
    // alone.
    model()->ClearUndoBuffer();
    const QByteArray before = pageBytes();
    const QImage shotBefore = grab();

    QVERIFY(give(How(how), command, value));

    QList<int> got;
    for (CGVDrawShape *s : shapes) {
        // Must walk the ids in the same nested order as the expected lists were written.
        for (int id : ids)
            got << intProp(s, id);
    }
    QCOMPARE(got, expected);
    const QByteArray after = pageBytes();
    // The marks stay for the next command.
    QCOMPARE(int(kernel()->GetMarkedObjCount()), 3);
    if (!recorded) {
        QCOMPARE(model()->GetUndoActionCount(), 0UL);
        QVERIFY(m_fx.messages.isEmpty());
        return;
    }
    // Guards the undo check below: if the command had not altered the bytes, a do-nothing undo
    // would pass as well.
    QVERIFY(after != before);
    QCOMPARE(model()->GetUndoActionCount(), 1UL);
    // A formatting step on shapes carries an empty title; tableCells() relies on this to tell it
    // from a step on cells.
    QCOMPARE(undoTitle(), QString());
    if (how == FillColour) {
        // The page shows the new fill in every rectangle.
        const QImage shot = grab();
        // The samples lie 30 units below the top edges, inside the fills. The earlier picture was
        // taken with the same marks showing.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(pixel(shotBefore, 175 + 200 * i, 130), fills[i]);
            QCOMPARE(pixel(shot, 175 + 200 * i, 130), 0x20C040u);
        }
    }
    // A disabled action would ignore its shortcut, so this is checked first to make a failure
    // easier to place.
    QVERIFY(w().UndoAction()->isEnabled());
    QTest::keySequence(&w(), w().UndoAction()->shortcut());
    QCOMPARE(pageBytes(), before);
    QVERIFY(w().RedoAction()->isEnabled());
    QTest::keySequence(&w(), w().RedoAction()->shortcut());
    QCOMPARE(pageBytes(), after);
    QVERIFY(m_fx.messages.isEmpty());
}

// The rows show a table of steps that runs from 8 to 624. A size on a step moves to its neighbour,
// a size between steps moves to the nearest one in the wanted direction, and a size outside is
// brought to the nearer end. So 13 goes to 14 or 12, while 6 goes to 8 both ways.
void tst_FormatCommands::fontSteps_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("bigger");
    QTest::addColumn<int>("smaller");
    QTest::newRow("12") << 12 << 14 << 11;
    QTest::newRow("14") << 14 << 16 << 12;
    QTest::newRow("9") << 9 << 10 << 8;
    QTest::newRow("8") << 8 << 9 << 8;
    QTest::newRow("below the table") << 6 << 8 << 8;
    QTest::newRow("between steps") << 13 << 14 << 12;
    QTest::newRow("524") << 524 << 624 << 405;
    QTest::newRow("624") << 624 << 624 << 524;
    QTest::newRow("above the table") << 700 << 624 << 624;
}

void tst_FormatCommands::fontSteps()
{
    QFETCH(int, size);
    QFETCH(int, bigger);
    QFETCH(int, smaller);
    // The step functions are checked by themselves first, so a wrong table can be told from a
    // wrong toolbar path.
    QCOMPARE(TView::FontStepUp(size), bigger);
    QCOMPARE(TView::FontStepDown(size), smaller);
    // The same through the toolbar, the size box showing the result.
    CGVDrawShape *s = shape(40, GVPRect(100, 100, 300, 200), 0xE03030);
    s->SetPointSize(size);
    click(200, 150);
    QVERIFY(trigger(QStringLiteral("Big Font"), Toolbar));
    QCOMPARE(s->GetPointSize(), bigger);
    QCOMPARE(w().FontSizeBox()->currentText(), QString::number(bigger));
    // Puts the starting size back, because the bigger command has already changed it. With 12, the
    // smaller step has to start from 12 to reach 11; from 14 it would give 12.
    s->SetPointSize(size);
    QVERIFY(trigger(QStringLiteral("&Small font"), Toolbar));
    QCOMPARE(s->GetPointSize(), smaller);
    QCOMPARE(w().FontSizeBox()->currentText(), QString::number(smaller));
    // Showing the size applied nothing else to the shape.
    QCOMPARE(model()->GetUndoActionCount(), 0UL);
}

// One table marked: with selected cells only they change, under the cell
// title; without selected cells, or with another shape marked, the shapes
// take the property.
void tst_FormatCommands::tableCells_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("how");
    QTest::addColumn<QVariant>("value");
    // 0 marks the table alone with two cells selected, 1 the table alone with no cells selected,
    // and 2 the table together with another shape. 3 sets up the same as 0, but the change is
    // expected on the table shape and not on the cells.
    QTest::addColumn<int>("marking");
    QTest::addColumn<int>("propId");
    // With marking 0 this value is compared just for the fill property, which the table takes
    // along with its cells; otherwise the table has to keep what it had.
    QTest::addColumn<int>("shapeValue");
    QTest::newRow("italic cells") << "Italic" << int(Toolbar) << QVariant() << 0 << int(P_ID_FONT_ITALIC) << 1;
    QTest::newRow("italic no cells") << "Italic" << int(Toolbar) << QVariant() << 1 << int(P_ID_FONT_ITALIC) << 1;
    QTest::newRow("italic with another") << "Italic" << int(Toolbar) << QVariant() << 2 << int(P_ID_FONT_ITALIC) << 1;
    QTest::newRow("underline cells") << "Underline" << int(Toolbar) << QVariant() << 0 << int(P_ID_FONT_UNDERLINE) << 1;
    QTest::newRow("bold cells") << "Bold" << int(Toolbar) << QVariant() << 0 << int(P_ID_FONT_WEIGHT) << 700;
    QTest::newRow("left cells") << "Text left..." << int(Toolbar) << QVariant() << 0 << int(P_ID_TEXT_HORZ) << 0;
    QTest::newRow("right cells") << "Text Alignment Right..." << int(Toolbar) << QVariant() << 0 << int(P_ID_TEXT_HORZ)
                                 << 2;
    QTest::newRow("right no cells") << "Text Alignment Right..." << int(Toolbar) << QVariant() << 1
                                    << int(P_ID_TEXT_HORZ) << 2;
    QTest::newRow("top cells") << "Text Alignment Top..." << int(Toolbar) << QVariant() << 0 << int(P_ID_TEXT_VERT) << 0;
    QTest::newRow("middle cells") << "Text Alignment Middle..." << int(Toolbar) << QVariant() << 0
                                  << int(P_ID_TEXT_VERT) << 1;
    QTest::newRow("bigger cells") << "Big Font" << int(Toolbar) << QVariant() << 0 << int(P_ID_FONT_POINTSIZE) << 14;
    QTest::newRow("fill colour cells") << QString() << int(FillColour) << QVariant(QColor(0x30, 0xA0, 0x30)) << 0
                                       << int(P_ID_BK_COLOR) << 0x30A030;
    QTest::newRow("fill colour no cells") << QString() << int(FillColour) << QVariant(QColor(0x30, 0xA0, 0x30)) << 1
                                          << int(P_ID_BK_COLOR) << 0x30A030;
    QTest::newRow("text colour cells") << QString() << int(TextColour) << QVariant(QColor(0x30, 0xA0, 0x30)) << 0
                                       << int(P_ID_FONT_COLOR) << 0x30A030;
    QTest::newRow("fill style cells") << QString() << int(FillStyle) << QVariant(5) << 0 << int(P_ID_BURSHTYPE) << 5;
    // Image 2 is stored as 49 + 2 = 51, both in the cells' rows and for the table shape.
    QTest::newRow("fill image cells") << QString() << int(FillImage) << QVariant(2) << 0 << int(P_ID_BURSHTYPE) << 51;
    // The line colour never goes to the cells.
    QTest::newRow("line colour with cells") << QString() << int(LineColour) << QVariant(QColor(0x30, 0xA0, 0x30))
                                            << 3 << int(P_ID_LINE_COLOR) << 0x30A030;
}

// Gives one command to a table in the state that the row's marking describes, then decides by that
// marking whether the cells or the shapes must have changed. Undo and redo are checked the same
// way for both.
void tst_FormatCommands::tableCells()
{
    QFETCH(QString, command);
    QFETCH(int, how);
    QFETCH(QVariant, value);
    QFETCH(int, marking);
    QFETCH(int, propId);
    QFETCH(int, shapeValue);

    GVXNewTableShape *t = table(GVPRect(100, 100, 400, 250), 3, 3);
    CGVDrawShape *other = shape(40, GVPRect(500, 100, 650, 200), 0xE03030);
    view()->Redraw();
    click(250, 105);
    if (marking == 2)
        click(575, 150, Qt::ShiftModifier);
    QCOMPARE(int(kernel()->GetMarkedObjCount()), marking == 2 ? 2 : 1);
    // Drops any cell selection left by the click, so that the count below is exactly 0 or 2.
    t->ResetAllSelection();
    // Cells as a drag over them selects them: the first two of the first row.
    if (marking != 1)
        t->setSelectedGVPCells(GVPCellPos(0, 0), GVPCellPos(1, 0));
    QList<GVPCell *> selected;
    t->GetSelectCells(selected);
    QCOMPARE(selected.size(), marking == 1 ? 0 : 2);
    // Takes a snapshot of nine format fields for the three cells of the first row. It reads the
    // live table at every call, so the same lambda serves before the command, after it and after
    // undo.
    const auto cellState = [t] {
        QList<QList<int>> s;
        for (int c = 0; c < 3; ++c) {
            // cell() takes the row first, whereas GVPCellPos takes the column first: the positions
            // (0, 0) and (1, 0) selected above are cell(0, 0) and cell(0, 1).
            const GVPCell *cell = t->cell(0, c);
            s << QList<int>{cell->m_bItalic, cell->m_bUnderline, cell->m_nWeight, cell->m_nHAlign,
                            cell->m_nVAlign, cell->m_nPointSize, int(quint32(cell->m_crFill)),
                            int(quint32(cell->m_crFont)), cell->m_nFillType};
        }
        return s;
    };
    // Vertical alignment starts at 2 so that both the top command, which sets 0, and the middle
    // command, which sets 1, visibly change the cells. It has to be done before the snapshot and
    // the byte copy.
    for (int c = 0; c < 3; ++c)
        t->cell(0, c)->m_nVAlign = 2;
    const QList<QList<int>> cellsBefore = cellState();
    const int tableBefore = intProp(t, propId);
    model()->ClearUndoBuffer();
    const QByteArray before = pageBytes();

    QVERIFY(give(How(how), command, value));

    const QList<QList<int>> cellsAfter = cellState();
    // Marking 2 also has cells selected, but the second marked shape sends the command to the
    // shapes.
    const bool cellPath = marking == 0;
    if (cellPath) {
        // The two selected cells changed, the third of the row did not.
        QVERIFY(cellsAfter.at(0) != cellsBefore.at(0));
        // The two cells began with equal formats, so toggles too must leave them equal.
        QCOMPARE(cellsAfter.at(1), cellsAfter.at(0));
        QCOMPARE(cellsAfter.at(2), cellsBefore.at(2));
        // The title shows which path ran: steps on cells carry this text, steps on shapes an empty
        // one.
        QCOMPARE(undoTitle(), QStringLiteral("Delete Table Column"));
        // Fill style and image go to the table shape too; nothing else does.
        if (propId == P_ID_BURSHTYPE)
            QCOMPARE(intProp(t, propId), shapeValue);
        else
            QCOMPARE(intProp(t, propId), tableBefore);
    } else {
        // On the shape path the cells keep their own formats, even where two of them are selected.
        QCOMPARE(cellsAfter, cellsBefore);
        QCOMPARE(intProp(t, propId), shapeValue);
        if (marking == 2)
            QCOMPARE(intProp(other, propId), shapeValue);
        QCOMPARE(undoTitle(), QString());
    }
    // One command is one step, also when it changes two cells, the cells and the table, or two
    // shapes at once.
    QCOMPARE(model()->GetUndoActionCount(), 1UL);
    const QByteArray after = pageBytes();
    QVERIFY(after != before);
    QTest::keySequence(&w(), w().UndoAction()->shortcut());
    QCOMPARE(pageBytes(), before);
    // Compares the live cells as well as the bytes, so a table that is not brought back along with
    // the page data would be noticed.
    QCOMPARE(cellState(), cellsBefore);
    QTest::keySequence(&w(), w().RedoAction()->shortcut());
    QCOMPARE(pageBytes(), after);
}

// The fill button's colour grid, clicked on one of its cells, fills the
// marked rectangle as one undo step.
void tst_FormatCommands::fillColourPickedFromGrid()
{
    CGVDrawShape *s = shape(40, GVPRect(100, 100, 300, 250), 0xE03030);
    view()->Redraw();
    click(200, 175);
    QCOMPARE(int(kernel()->GetMarkedObjCount()), 1);
    model()->ClearUndoBuffer();
    const QByteArray before = pageBytes();
    auto *grid = w().FillColorButton()->findChild<ColorGrid *>();
    // The index used below is 12, so the grid must hold at least 13 colours.
    QVERIFY(grid && grid->colors() && grid->colors()->size() > 12);
    const int index = 12;
    const QColor wanted = grid->colors()->at(index);
    const int step = grid->cellSize() + 1;
    // Finds the middle of the cell from its index, with cells lying cellSize() + 1 apart. If the
    // grid had 8 cells in a row and a cell size of 12, index 12 would be column 4 of row 1, and
    // the point would be (4 * 13 + 6, 1 * 13 + 6) = (58, 19).
    const QPoint cell((index % grid->widthInCells()) * step + step / 2, (index / grid->widthInCells()) * step + step / 2);
    // mouseClick() sends just a press and a release, so the pointer's move onto the cell is sent
    // by hand beforehand.
    QMouseEvent move(QEvent::MouseMove, QPointF(cell), grid->mapToGlobal(cell), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(grid, &move);
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, cell);
    // The shape keeps the colour without alpha, while QColor::rgb() sets the top byte to 0xFF;
    // hence the mask.
    QCOMPARE(quint32(intProp(s, P_ID_BK_COLOR)), wanted.rgb() & 0xFFFFFFu);
    QCOMPARE(w().FillColorButton()->color().rgb(), wanted.rgb());
    QCOMPARE(model()->GetUndoActionCount(), 1UL);
    QCOMPARE(pixel(grab(), 200, 175), wanted.rgb() & 0xFFFFFFu);
    const QByteArray after = pageBytes();
    QTest::keySequence(&w(), w().UndoAction()->shortcut());
    QCOMPARE(pageBytes(), before);
    // Checks the screen besides the bytes: undo has to repaint the rectangle in its old colour.
    QCOMPARE(pixel(grab(), 200, 175), 0xE03030u);
    QTest::keySequence(&w(), w().RedoAction()->shortcut());
    QCOMPARE(pageBytes(), after);
}

void tst_FormatCommands::fillColourWithNothingMarked()
{
    CGVDrawShape *s = shape(40, GVPRect(100, 100, 250, 200), 0xE03030);
    view()->Redraw();
    // The point lies well outside the rectangle, so the click hits the bare page and marks
    // nothing.
    click(700, 500);
    QCOMPARE(int(kernel()->GetMarkedObjCount()), 0);
    model()->ClearUndoBuffer();
    w().FillColorButton()->setColor(QColor(0x40, 0x80, 0xC0, 100));
    // With nothing marked, the fill colour goes to the page background, without its alpha of 100.
    // The rectangle keeps its fill and no undo step is made.
    QCOMPARE(quint32(page()->GetBackgroundColor()), 0x4080C0u);
    QCOMPARE(intProp(s, P_ID_BK_COLOR), 0xE03030);
    QCOMPARE(model()->GetUndoActionCount(), 0UL);
    QCOMPARE(pixel(grab(), 700, 500), 0x4080C0u);
    // Every other command with nothing marked changes nothing.
    const QByteArray before = pageBytes();
    // trigger() must still return true here: the commands stay enabled with nothing marked and
    // simply have no effect.
    for (const char *text : {"Bold", "Italic", "Underline", "Text left...", "Big Font", "&Small font"})
        QVERIFY(trigger(QLatin1String(text), Toolbar));
    w().LineColorButton()->setColor(QColor(1, 2, 3));
    QVERIFY(pickPen(w().PenWidthBox(), 7));
    QCOMPARE(pageBytes(), before);
    QCOMPARE(model()->GetUndoActionCount(), 0UL);
}

void tst_FormatCommands::withoutPageNothingHappens()
{
    // Clears the changed flag of every open page before the windows are closed, so none of them
    // closes with unsaved changes.
    for (QMdiSubWindow *window : w().MdiArea()->subWindowList()) {
        if (auto *child = qobject_cast<MdiChild *>(window))
            child->GetView()->GetModel()->SetChanged(0);
    }
    w().MdiArea()->closeAllSubWindows();
    // No event loop runs between these statements, so pending deletions are carried out by hand
    // before the check that no page is left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w().activeMdiChild());
    for (const char *text : {"Bold", "Italic", "Underline", "Text left...", "Text center alignment...",
                             "Text Alignment Right...", "Text Alignment Top...", "Text Alignment Middle...",
                             "Big Font", "&Small font"})
        QVERIFY2(trigger(QLatin1String(text), Toolbar), text);
    // The controls keep what the user chose.
    w().FillColorButton()->setColor(QColor(9, 8, 7));
    // Without a page there is no shape to take the value, so the picker's own state is what gets
    // checked.
    QVERIFY(pickPen(w().PenStyleBox(), 2));
    QCOMPARE(w().PenStyleBox()->GetPenStyle(), 2);
    w().FontSizeBox()->setEditText(QStringLiteral("18"));
    QCOMPARE(w().FontSizeBox()->currentText(), QStringLiteral("18"));
    QVERIFY(m_fx.messages.isEmpty());
    QVERIFY(m_fx.shown.isEmpty());
}

// A family chosen in the font box reaches the marked shapes with the size
// box's size; a text shape fits its frame to the text, and undo brings the
// frame and the font back together. An empty size box keeps the sizes.
void tst_FormatCommands::fontChoiceFitsTextShape()
{
    auto *text = dynamic_cast<CGVTextShape *>(PVDraw()->MakeNewObject(100, 16, page(), model()));
    QVERIFY(text);
    // The frame is 500 by 300, far larger than "Pump 1" needs even at 24 points, so fitting it
    // must make it narrower.
    text->NbcSetLogicRect(GVPRect(100, 100, 600, 400));
    text->SetModel(model());
    text->NbcSetText(QStringLiteral("Pump 1"));
    text->SetPointSize(12);
    holdEveryFormat(text);
    page()->InsertObject(text, 0xFFFF);
    CGVDrawShape *rect = shape(40, GVPRect(700, 100, 850, 200), 0xE03030);
    rect->SetPointSize(9);
    view()->Redraw();
    click(300, 250);
    click(775, 150, Qt::ShiftModifier);
    QCOMPARE(int(kernel()->GetMarkedObjCount()), 2);
    {
        // Blocks the box's signals so that entering 24 does not itself change the shapes. The font
        // command below then picks up the size, and face and size arrive in one step.
        const QSignalBlocker blocker(w().FontSizeBox());
        w().FontSizeBox()->setEditText(QStringLiteral("24"));
    }
    model()->ClearUndoBuffer();
    const QByteArray before = pageBytes();
    const GVPRect frame = text->GetLogicRect();
    const QString family = QStringLiteral("DejaVu Serif");
    // Setting the font is what gives the command; both marked shapes take the family and the 24
    // points from the size box.
    w().FontBox()->setCurrentFont(QFont(family));
    // The expected face is the one the box reports after the change, not the name that was asked
    // for.
    const QString chosen = w().FontBox()->currentFont().family();
    QString face;
    text->GetPropStringValue(face, P_ID_FONT_FACENAME);
    QCOMPARE(face, chosen);
    rect->GetPropStringValue(face, P_ID_FONT_FACENAME);
    QCOMPARE(face, chosen);
    QCOMPARE(text->GetPointSize(), 24);
    QCOMPARE(rect->GetPointSize(), 24);
    // The frame now hugs the text from the same corner.
    const GVPRect fitted = text->GetLogicRect();
    // Either edge may move, but the left and top ones may not, since the fitting keeps the upper
    // left corner in place.
    QVERIFY(fitted.right != frame.right || fitted.bottom != frame.bottom);
    QCOMPARE(fitted.left, frame.left);
    QCOMPARE(fitted.top, frame.top);
    QVERIFY(fitted.right - fitted.left < frame.right - frame.left);
    QCOMPARE(model()->GetUndoActionCount(), 1UL);
    const QByteArray after = pageBytes();
    // Equal bytes mean that the frame came back together with the face and the size, all through a
    // single undo.
    QTest::keySequence(&w(), w().UndoAction()->shortcut());
    QCOMPARE(pageBytes(), before);
    QTest::keySequence(&w(), w().RedoAction()->shortcut());
    QCOMPARE(pageBytes(), after);

    // An empty size box: the family with the font's own size.
    {
        // Blocked again, so that emptying the box is not taken as a size change of its own.
        const QSignalBlocker blocker(w().FontSizeBox());
        w().FontSizeBox()->setEditText(QString());
    }
    w().FontBox()->setCurrentFont(QFont(QStringLiteral("DejaVu Sans Mono")));
    rect->GetPropStringValue(face, P_ID_FONT_FACENAME);
    QCOMPARE(face, w().FontBox()->currentFont().family());
    // With no number in the size box, the size comes from the font object that the font box holds.
    QCOMPARE(rect->GetPointSize(), w().FontBox()->currentFont().pointSize());
}

// What the commands change shows on the page: arrow heads at the ends of a
// line, italic text leaning.
void tst_FormatCommands::arrowHeadsAndItalicShow()
{
    auto *line = dynamic_cast<CGVPathShape *>(PVDraw()->MakeNewObject(100, 9, page(), model()));
    QVERIFY(line);
    // A path of two points makes a straight horizontal line at y 300, from x 100 to x 500.
    // holdEveryFormat() is not needed in this test, which compares pixels and single properties
    // and no page bytes.
    YPLXPolygon poly(2);
    poly.Insert(0, GVPPoint(100, 300), XPOLY_NORMAL);
    poly.Insert(1, GVPPoint(500, 300), XPOLY_NORMAL);
    YPLXPolyPolygon outlines;
    outlines.Insert(poly);
    line->NbcSetPathPoly(outlines);
    line->SetModel(model());
    line->SetLineColor(GVPColor(0x000000));
    line->SetLineWidth(4);
    page()->InsertObject(line, 0xFFFF);
    auto *text = dynamic_cast<CGVTextShape *>(PVDraw()->MakeNewObject(100, 16, page(), model()));
    text->NbcSetLogicRect(GVPRect(100, 400, 500, 480));
    text->SetModel(model());
    text->NbcSetText(QStringLiteral("IIIIIIII"));
    text->SetPointSize(28);
    page()->InsertObject(text, 0xFFFF);
    view()->Redraw();

    // Dark pixels off the line's axis near an end: only a head puts any there.
    const auto offAxis = [this](const QImage &image, int endX) {
        int dark = 0;
        for (int x = endX - 25; x <= endX + 25; ++x) {
            for (int y = 306; y <= 325; ++y) {
                if (qGray(image.pixel(at(x, y))) < 100)
                    ++dark;
            }
        }
        return dark;
    };
    const QImage plain = grab();
    // Both ends must count zero before the command, or the later counts above zero would prove
    // nothing.
    QCOMPARE(offAxis(plain, 100), 0);
    QCOMPARE(offAxis(plain, 500), 0);
    // Marks the line directly through the kernel, without a click.
    kernel()->MarkObj(line, kernel()->GetPageViewPvNum(0));
    QVERIFY(pickPen(w().ArrowStyleBox(), 3));
    QCOMPARE(intProp(line, P_ID_STARTARROW), 1);
    // The marks are taken off before the picture so that selection handles at the ends are not
    // counted as arrow heads.
    kernel()->UnmarkAllObj(nullptr);
    const QImage arrows = grab();
    // Setting this environment variable keeps the picture for viewing; none of the checks depends
    // on it.
    if (qEnvironmentVariableIsSet("GV_KEEP_SHOT"))
        arrows.save(QString::fromLocal8Bit(qgetenv("GV_KEEP_SHOT")));
    QVERIFY(offAxis(arrows, 100) > 0);
    QVERIFY(offAxis(arrows, 500) > 0);

    // The text's pixels move when it leans; undo brings back the upright ones.
    const QRect textArea(at(100, 400), at(500, 480));
    const QImage upright = grab().copy(textArea);
    click(300, 440);
    // The cast gives both sides of QCOMPARE the same pointer type.
    QCOMPARE(kernel()->GetMarkedObjByIndex(0), static_cast<CGVDrawShape *>(text));
    kernel()->UnmarkAllObj(nullptr);
    const QImage uprightUnmarked = grab().copy(textArea);
    // Shows that marking and unmarking alone leave the pixels as they were, so a difference after
    // the command comes from the slant.
    QCOMPARE(uprightUnmarked, upright);
    click(300, 440);
    QVERIFY(trigger(QStringLiteral("Italic"), Toolbar));
    QCOMPARE(text->GetItalic(), 1);
    kernel()->UnmarkAllObj(nullptr);
    const QImage italic = grab().copy(textArea);
    QVERIFY(italic != upright);
    // Takes back just the italic step, the latest one; the arrow heads were a step of their own.
    QTest::keySequence(&w(), w().UndoAction()->shortcut());
    QCOMPARE(text->GetItalic(), 0);
    QCOMPARE(grab().copy(textArea), upright);
}

// A project page formatted with the commands and saved: the runtime's page
// reader finds the values and writes the page back byte for byte.
void tst_FormatCommands::savedPageReadsBackInRuntime()
{
    // Clears the changed flag of the page that init() opened before a new project is created.
    model()->SetChanged(0);
    const QString dcp = m_fx.newProject(w(), QStringLiteral("Format"));
    QVERIFY(w().IsProjectOpen());
    const QString pagePath = QFileInfo(dcp).absolutePath() + QStringLiteral("/pagefiles/Main.pvg");
    QVERIFY(w().OpenPageFile(pagePath));
    w().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w()));
    // The sub-windows are listed in order of creation, so the last one is the page just opened. It
    // has to be active before shapes are built, because they go to the active window's page.
    w().MdiArea()->setActiveSubWindow(w().MdiArea()->subWindowList().last());
    QVERIFY(w().activeMdiChild());
    showAround(QPointF(400, 300));

    CGVDrawShape *a = shape(40, GVPRect(60, 60, 260, 160), 0xE03030);
    CGVDrawShape *b = shape(40, GVPRect(300, 60, 500, 160), 0x3030E0);
    // The order of insertion matters later: a, b and the table are looked up as the last three
    // objects of the page.
    GVXNewTableShape *t = table(GVPRect(60, 220, 360, 340), 3, 3);
    view()->Redraw();
    click(160, 110);
    click(400, 110, Qt::ShiftModifier);
    QVERIFY(trigger(QStringLiteral("Italic"), Toolbar));
    QVERIFY(trigger(QStringLiteral("Text Alignment Right..."), Toolbar));
    w().FillColorButton()->setColor(QColor(0x20, 0xC0, 0x40));
    // Image 1 is stored as 49 + 1 = 50, and arrow value 6 below sets both ends to 2; these are the
    // numbers checked after loading.
    QVERIFY(pickSwatch(w().FillImageBox(), 1));
    QVERIFY(pickPen(w().ArrowStyleBox(), 6));
    // A click without Shift replaces the two marks with the table alone, so the next commands can
    // go to its cells.
    click(210, 225);
    QCOMPARE(int(kernel()->GetMarkedObjCount()), 1);
    t->ResetAllSelection();
    // Columns 1 to 2 of row 1, which are cell(1, 1) and cell(1, 2) when the page is read back.
    t->setSelectedGVPCells(GVPCellPos(1, 1), GVPCellPos(2, 1));
    QVERIFY(trigger(QStringLiteral("Underline"), Toolbar));
    w().TextColorButton()->setColor(QColor(0x80, 0x10, 0x10));
    kernel()->UnmarkAllObj(nullptr);
    QTest::keyClick(&w(), Qt::Key_S, Qt::ControlModifier);
    // A cleared modified flag shows that the shortcut really saved, before the file is read from
    // disk.
    QVERIFY(!model()->IsModified());
    QVERIFY(m_fx.messages.isEmpty());

    QFile saved(pagePath);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray file = saved.readAll();
    saved.close();
    const QString back = m_fx.dir.filePath(QStringLiteral("back.pvg"));
    // The form is a global setting, so it is switched before the runtime model is created. The
    // block below ends that model's life before the designer form is put back.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    {
        CGVDataModel runtime;
        QVERIFY2(runtime.OpenDocument(pagePath), qPrintable(runtime.LoadError()));
        CGVPage *read = runtime.GetPage(0);
        QCOMPARE(read->count(), page()->count());
        // Objects are counted from the end, so whatever the project's page already held in front
        // does not matter.
        const CGVDrawShape *ra = read->GetObj(read->count() - 3);
        const CGVDrawShape *rb = read->GetObj(read->count() - 2);
        for (const CGVDrawShape *s : {ra, rb}) {
            QCOMPARE(s->GetItalic(), 1);
            QCOMPARE(intProp(s, P_ID_TEXT_HORZ), 2);
            QCOMPARE(intProp(s, P_ID_BK_COLOR), 0x20C040);
            QCOMPARE(intProp(s, P_ID_BURSHTYPE), 50);
            QCOMPARE(intProp(s, P_ID_STARTARROW), 2);
            QCOMPARE(intProp(s, P_ID_ENDARROW), 2);
        }
        auto *rt = dynamic_cast<GVXNewTableShape *>(read->GetObj(read->count() - 1));
        QVERIFY(rt);
        QCOMPARE(rt->cell(1, 1)->m_bUnderline, 1);
        QCOMPARE(rt->cell(1, 2)->m_bUnderline, 1);
        // The cell to the left of the selection must have stayed as it was.
        QCOMPARE(rt->cell(1, 0)->m_bUnderline, 0);
        QCOMPARE(quint32(rt->cell(1, 2)->m_crFont), 0x801010u);
        // Written to a second file, so the saved page remains for the comparison.
        QVERIFY(runtime.SaveDocument(back));
    }
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    QFile written(back);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // Equal bytes show that the runtime model loaded and wrote back everything the designer had
    // stored, beyond the few values checked above.
    QCOMPARE(written.readAll(), file);
    Q_UNUSED(a);
    Q_UNUSED(b);
}

QTEST_MAIN(tst_FormatCommands)
#include "tst_formatcommands.moc"
