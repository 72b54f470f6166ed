/*
 * Drives the designer's main window the way a user would: rect() puts shapes on the page,
 * markAll() marks them, give() issues a command from a menu, and the callback in m_fx.other
 * answers the dialog that opens. The callback must be set before give(), because it runs while the
 * command is still waiting for its dialog. Results are then read from the shapes, the marks, the
 * undo count and a grabbed picture. One window serves the whole run, and init() supplies a fresh
 * page for each data row. The last test goes further: it saves a changed page and reads it with a
 * separate data model set to the runtime's form.
 */
#include "projectfixture.h"

#include "Panelwright/app/mdichild.h"
#include "Panelwright/dialogs/chmifinddlg.h"
#include "Panelwright/dialogs/chmipropeditdlg.h"
#include "Panelwright/dialogs/chmisearchdlg.h"
#include "Panelwright/dialogs/chmishapepropdlg.h"
#include "Panelwright/editor/tview.h"
#include "Panelwright/panels/colors/colorbutton.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvundoobj.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/view/gvdrawview.h"
#include "kernel/view/gvpageview.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <memory>

namespace {

// Calls without a tolerance get 30, which suits pixels taken from a drawn window; shapeSettings()
// passes 10 where it wants a closer match.
bool Similar(QRgb a, QRgb b, int tolerance = 30)
{
    return PageWindowFixture::similar(a, b, tolerance);
}

} // namespace

// The shape settings, default, selection, group colour and search commands
// as a user gives them: shapes marked with the mouse, the command from its
// menu, its dialog answered; judged by the shapes, the marks, the undo
// record and the page shown.
class tst_PropCommands : public QObject, public PageWindowFixture
{
    Q_OBJECT

    CGVDrawShape *rect(const QRect &r, QRgb fill, quint16 type = 40)
    {
        // The far edges are computed as left + width and top + height because QRect::right() and
        // bottom() are one less. QRect(100, 100, 80, 60) thus becomes the edges 100, 100, 180,
        // 160, and the snap rectangle gives back a width of exactly 80.
        CGVDrawShape *shape =
            newShape(type, GVPRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()), fill);
        // The outline takes the fill colour as well, so the shape has one flat colour.
        // defaultsEditorAndSearch() relies on this when it finds 0x123456 as the line colour of a
        // new shape.
        shape->SetLineColor(GVPColor(fill));
        shape->SetBoundRectDirty();
        shape->SetKeyId1(page()->GetUniqueName(shape));
        page()->InsertObject(shape, 0xFFFF);
        return shape;
    }

    // From the menu bar with the mouse, or else from the page view's
    // context menu opened where the last mark was made.
    bool give(QAction *action)
    {
        // A missing or disabled command returns false, so the QVERIFY around give() fails at that
        // point instead of the test going on without the command having run.
        if (!action || !action->isEnabled())
            return false;
        QMenu *menu = menuHolding(action);
        if (!menu)
            return fromPageMenu(action, false);
        return fromMenuBar(menu, action);
    }

    static void setSpin(QDialog &d, const char *name, int value)
    {
        // The name is the widget's object name and has to match a spin box in this dialog, as the
        // result of findChild is used directly. QSpinBox limits the value to its own range.
        d.findChild<QSpinBox *>(QLatin1String(name))->setValue(value);
    }

    // The find dialog's criteria as the answer gives them: "type", "back",
    // "line", "link" joined by '+', the colours from the given shape.
    static int answerFind(QDialog &d, const QString &answer, int type, QColor back, bool ok)
    {
        // An empty answer splits into one empty part, which matches no criterion, so every box is
        // cleared; "back+link" gives two parts and ticks two boxes.
        const QStringList parts = answer.split(QLatin1Char('+'));
        check(d, "checkType", parts.contains(QStringLiteral("type")));
        check(d, "checkBack", parts.contains(QStringLiteral("back")));
        check(d, "checkLine", false);
        check(d, "checkLink", parts.contains(QStringLiteral("link")));
        // The type and the colour are filled in even when their boxes are not ticked. The "nothing
        // checked" row therefore also shows that an unticked criterion adds no marks, although
        // shapes matching both values are on the page.
        setSpin(d, "spinType", type);
        d.findChild<ColorButton *>(QStringLiteral("colorBack"))->setColor(back);
        return press(d, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
    }

public:
    tst_PropCommands()
        : PageWindowFixture(true)
    {
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void shapeSettings_data();
    void shapeSettings();
    void advancedSelection_data();
    void advancedSelection();
    void groupColour_data();
    void groupColour();
    void defaultsEditorAndSearch();
    void builtPageReadByRuntime();
};

// Runs once before all tests. If a check fails here, Qt Test runs none of the test functions, so
// no mouse or menu input is sent to a window that did not become active.
void tst_PropCommands::initTestCase()
{
    QVERIFY(m_fx.dir.isValid());
    m_fx.setUp();
    showWindow(1600, 1000);
    QVERIFY(QTest::qWaitForWindowActive(&w()));
}

// closeAll() comes first, while m_w still holds the window.
void tst_PropCommands::cleanupTestCase()
{
    closeAll();
    m_w.reset();
}

// Qt Test calls this before each test function and again before each data row. The exact
// comparisons of shown dialogs and undo counts depend on it, since they must cover only what the
// current row did.
void tst_PropCommands::init()
{
    m_fx.reset();
    QVERIFY(freshPage());
}

void tst_PropCommands::shapeSettings_data()
{
    QTest::addColumn<int>("marks");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QRect>("geometry"); // x, y, width, height typed in
    QTest::addColumn<bool>("recorded");

    QTest::newRow("moved and resized") << 1 << true << QRect(300, 200, 120, 90) << true;
    // This is the rectangle the shape already has, so only the flags, the transparency and the
    // arrow size change and no undo step is expected.
    QTest::newRow("flags only, no step") << 1 << true << QRect(100, 100, 80, 60) << false;
    QTest::newRow("cancelled") << 1 << false << QRect(300, 200, 120, 90) << false;
    // With two shapes marked, shapeSettings() returns before it compares anything with the other
    // three columns.
    QTest::newRow("two marked, no dialog") << 2 << true << QRect(300, 200, 120, 90) << false;
}

// "Shape Properties..." from the page's context menu: the dialog shows the
// shape; the flags, transparency and arrow size are applied unrecorded,
// a changed rectangle is one "Undo Geo" step.
void tst_PropCommands::shapeSettings()
{
    QFETCH(int, marks);
    QFETCH(bool, ok);
    QFETCH(QRect, geometry);
    QFETCH(bool, recorded);

    CGVDrawShape *s = rect(QRect(100, 100, 80, 60), 0xD02020);
    CGVDrawShape *other = rect(QRect(400, 350, 60, 40), 0x20A040);
    view()->Redraw();
    if (marks == 2)
        markAll({other, s});
    else
        markAll({s});
    QCOMPARE(int(kernel()->GetMarkedObjCount()), marks);
    // Taken after the marking, so equal bytes later mean that the command itself left the page
    // alone.
    const QByteArray before = pageBytes();
    QRect seen;
    // Any dialog other than the expected one is rejected, and the comparison of m_fx.shown then
    // reports it. The lambda captures locals by reference, so it is valid only while this function
    // runs.
    m_fx.other = [&](QDialog &d) -> int {
        if (!qobject_cast<CHMIShapePropDlg *>(&d))
            return int(QDialog::Rejected);
        // Read before anything is typed, so seen holds what the dialog loaded from the shape: 100,
        // 100, 80, 60.
        seen = QRect(d.findChild<QSpinBox *>("spinX")->value(), d.findChild<QSpinBox *>("spinY")->value(),
                     d.findChild<QSpinBox *>("spinW")->value(), d.findChild<QSpinBox *>("spinH")->value());
        check(d, "checkMove", true);
        check(d, "checkRotate", true);
        setSpin(d, "spinTrans", 90);
        setSpin(d, "spinArrow", 12);
        setSpin(d, "spinX", geometry.x());
        setSpin(d, "spinY", geometry.y());
        setSpin(d, "spinW", geometry.width());
        setSpin(d, "spinH", geometry.height());
        return press(d, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
    };
    QVERIFY(give(w().Command(QStringLiteral("Shape Properties..."))));
    // The command is still enabled with two marks and give() succeeds, but it opens no dialog and
    // changes nothing.
    if (marks == 2) {
        QVERIFY(m_fx.shown.isEmpty());
        QCOMPARE(pageBytes(), before);
        return;
    }
    QCOMPARE(m_fx.shown, QStringList{QStringLiteral("CHMIShapePropDlg")});
    const GVPRect snap0(100, 100, 180, 160);
    QCOMPARE(seen, QRect(snap0.left, snap0.top, snap0.right - snap0.left, snap0.bottom - snap0.top));
    // The callback ticked the boxes and typed the values before pressing Cancel, so unchanged
    // bytes show that none of this reached the shape early.
    if (!ok) {
        QCOMPARE(pageBytes(), before);
        QVERIFY(!s->m_bMoveProtect);
        QCOMPARE(model()->GetUndoActionCount(), 0UL);
        return;
    }
    QVERIFY(s->m_bMoveProtect);
    QVERIFY(s->m_bNoRotate);
    // This flag's box was not touched in the dialog, so OK must leave it off while it sets the
    // other two.
    QVERIFY(!s->m_bNotMarkable);
    QCOMPARE(int(s->GetTransparentValue()), 90);
    QCOMPARE(s->GetArrowLength(), 12);
    const GVPRect r = s->GetSnapRect();
    QCOMPARE(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), geometry);
    if (!recorded) {
        QCOMPARE(model()->GetUndoActionCount(), 0UL);
        return;
    }
    // Position and size both changed, yet together they make a single step.
    QCOMPARE(model()->GetUndoActionCount(), 1UL);
    QCOMPARE(undoTitle(), QStringLiteral("Undo Geo"));
    const QImage shot = grab();
    // The point 140, 130 is the centre of the old rectangle, 100 + 80 / 2 and 100 + 60 / 2. It
    // must have lost its red unless the new geometry still covers it; 300, 200, 120, 90 does not.
    QVERIFY(!Similar(shown(shot, 140, 130), 0xD02020, 10) || geometry.contains(140, 130));
    // Taken with the flags already applied. Undo leaves them in place, so redo has only to restore
    // the rectangle for the bytes to match again.
    const QByteArray after = pageBytes();
    w().UndoAction()->trigger();
    const GVPRect undone = s->GetSnapRect();
    QCOMPARE(QRect(undone.left, undone.top, undone.right - undone.left, undone.bottom - undone.top),
             QRect(100, 100, 80, 60));
    // The flags stay: they were never recorded.
    QVERIFY(s->m_bMoveProtect);
    w().RedoAction()->trigger();
    QCOMPARE(pageBytes(), after);
}

void tst_PropCommands::advancedSelection_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QList<int>>("expected"); // indexes of the four shapes

    // Shape 1 is marked before; shape 3, red like 0 and 2, is hidden.
    QTest::newRow("by fill colour") << "back" << true << QList<int>{0, 1, 2};
    // All four shapes come from rect() with the same type, so shape 3 is left out only because it
    // is hidden.
    QTest::newRow("by type") << "type" << true << QList<int>{0, 1, 2};
    // No shape meets both criteria: 0 and 2 are red without an expression, 1 has the expression
    // but is blue. If both were required, only the earlier mark {1} would remain.
    QTest::newRow("fill colour and link, union") << "back+link" << true << QList<int>{0, 1, 2};
    // Shape 1 is already marked when the search finds it; a second mark on it would show as {1,
    // 1}.
    QTest::newRow("move expression counts as a link") << "link" << true << QList<int>{1};
    QTest::newRow("nothing checked") << "" << true << QList<int>{1};
    QTest::newRow("cancel keeps the marks") << "back" << false << QList<int>{1};
}

// "Advanced selection..." from the Edit menu adds the visible shapes that
// meet the checked criteria to the marks, each once; Cancel keeps them.
void tst_PropCommands::advancedSelection()
{
    QFETCH(QString, answer);
    QFETCH(bool, ok);
    QFETCH(QList<int>, expected);

    const QList<CGVDrawShape *> shapes{rect(QRect(100, 100, 80, 60), 0xD02020),
                                       rect(QRect(300, 100, 80, 60), 0x2040D0),
                                       rect(QRect(500, 100, 80, 60), 0xD02020),
                                       rect(QRect(100, 300, 80, 60), 0xD02020)};
    shapes.at(1)->PutPropStringValue(P_SHAPE_ONWHILE_EXP, QStringLiteral("x=x+1"));
    shapes.at(3)->SetVisible(0);
    view()->Redraw();
    markAll({shapes.at(1)});
    const int type = shapes.at(0)->GetObjIdentifier();
    m_fx.other = [&](QDialog &d) -> int {
        if (!qobject_cast<CHMIFindDlg *>(&d))
            return int(QDialog::Rejected);
        return answerFind(d, answer, type, QColor(0xD0, 0x20, 0x20), ok);
    };
    QVERIFY(give(w().Command(QStringLiteral("Advanced selection..."))));
    QCOMPARE(m_fx.shown, QStringList{QStringLiteral("CHMIFindDlg")});
    QList<int> got;
    for (CGVDrawShape *shape : marked())
        got << shapes.indexOf(shape);
    // The marks may come in any order, so the indexes are sorted before comparing. Sorting keeps
    // duplicates, so a shape marked twice still fails the test.
    std::sort(got.begin(), got.end());
    QCOMPARE(got, expected);
    QCOMPARE(model()->GetUndoActionCount(), 0UL);
}

void tst_PropCommands::groupColour_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QColor>("chosen");
    QTest::addColumn<QRgb>("first");
    QTest::addColumn<QRgb>("second");

    // Red and blue members: the largest components are (255, 0, 255).
    QTest::newRow("grey") << true << QColor(128, 128, 128) << QRgb(0x800000) << QRgb(0x000080);
    // The chosen red and blue equal the group's maxima, so the members keep their colours; white
    // does not turn them white.
    QTest::newRow("white") << true << QColor(255, 255, 255) << QRgb(0xFF0000) << QRgb(0x0000FF);
    QTest::newRow("cancelled") << false << QColor(128, 128, 128) << QRgb(0xFF0000) << QRgb(0x0000FF);
}

// "Modify composite graphics color..." on a group built with "Group":
// the colour dialog starts at the members' largest components, and each
// member's fill is scaled to the colour chosen; nothing is recorded.
void tst_PropCommands::groupColour()
{
    QFETCH(bool, ok);
    QFETCH(QColor, chosen);
    QFETCH(QRgb, first);
    QFETCH(QRgb, second);

    CGVDrawShape *a = rect(QRect(100, 100, 80, 60), 0xFF0000);
    CGVDrawShape *b = rect(QRect(320, 100, 80, 60), 0x0000FF);
    view()->Redraw();
    markAll({a, b});
    QVERIFY(give(w().Command(QStringLiteral("Group"))));
    // The new group is expected as the last object on the page. The members stay the same objects
    // inside it, which is why a and b can still be read after the colour change.
    auto *g = dynamic_cast<CGVGroupShape *>(page()->GetObj(page()->count() - 1));
    QVERIFY(g);
    // Empties the record after grouping, so the count of 0 at the end speaks for the colour
    // command alone.
    model()->ClearUndoBuffer();
    markAll({g});
    QColor start;
    m_fx.other = [&](QDialog &d) -> int {
        auto *colours = qobject_cast<QColorDialog *>(&d);
        if (!colours)
            return int(QDialog::Rejected);
        // Must be read before setCurrentColor() replaces the colour the dialog opened with.
        start = colours->currentColor();
        colours->setCurrentColor(chosen);
        if (ok)
            colours->accept();
        else
            colours->reject();
        return colours->result();
    };
    QVERIFY(give(w().Command(QStringLiteral("Modify composite graphics color..."))));
    QCOMPARE(m_fx.shown, QStringList{QStringLiteral("QColorDialog")});
    QCOMPARE(start, QColor(255, 0, 255));
    // The mask compares the three colour components only and drops the top byte.
    QCOMPARE(quint32(a->GetBkColor()) & 0xFFFFFF, quint32(first));
    QCOMPARE(quint32(b->GetBkColor()) & 0xFFFFFF, quint32(second));
    QCOMPARE(model()->GetUndoActionCount(), 0UL);
    const QImage shot = grab();
    // 140, 130 and 360, 130 are the centres of the two members, away from their edges.
    QVERIFY2(Similar(shown(shot, 140, 130), first), qPrintable(QString::number(shown(shot, 140, 130), 16)));
    QVERIFY2(Similar(shown(shot, 360, 130), second), qPrintable(QString::number(shown(shot, 360, 130), 16)));
}

// The group colour arithmetic: rounded half away from zero, capped at
// 255, a component whose maximum is 0 becomes 0; and "Default for New
// Shape", "Properties Editor..." and "Search..." from their menus.
void tst_PropCommands::defaultsEditorAndSearch()
{
    // Scaling 100 of a maximum of 200 to 255 gives 127.5, rounded up.
    CGVDrawShape *a = rect(QRect(100, 100, 80, 60), 0x64C800);
    CGVDrawShape *b = rect(QRect(320, 100, 80, 60), 0xC86400);
    view()->Redraw();
    markAll({a, b});
    QVERIFY(give(w().Command(QStringLiteral("Group"))));
    auto *g = dynamic_cast<CGVGroupShape *>(page()->GetObj(page()->count() - 1));
    QVERIFY(g);
    int red = 0, green = 0, blue = 0;
    // Called on the view directly, so the arithmetic is checked without the dialog. The fills are
    // (100, 200, 0) and (200, 100, 0), and the maximum is taken for each component separately:
    // (200, 200, 0).
    view()->GetGroupMaxColor(g, red, green, blue);
    QCOMPARE(QList<int>({red, green, blue}), QList<int>({200, 200, 0}));
    // For a, green goes from 200 to 200 * 255 / 200 = 255, and blue stays 0 despite the target
    // 0x40 because its maximum is 0. With red at 128 this gives 0x80FF00; b has red and green the
    // other way round.
    view()->ScaleGroupColors(g, 0xC8C800, 0xFFFF40);
    QCOMPARE(quint32(a->GetBkColor()) & 0xFFFFFF, 0x80FF00u);
    QCOMPARE(quint32(b->GetBkColor()) & 0xFFFFFF, 0xFF8000u);

    // Of two marked rectangles the one marked first stays the default.
    CGVDrawShape *c = rect(QRect(100, 300, 80, 60), 0x123456);
    CGVDrawShape *d = rect(QRect(320, 300, 80, 60), 0x654321);
    // Different widths, like the different colours, tell which of the two shapes supplied the
    // default.
    c->SetLineWidth(3);
    d->SetLineWidth(7);
    view()->Redraw();
    markAll({c, d});
    QVERIFY(give(w().Command(QStringLiteral("Default for New Shape"))));
    CGVDrawShape *fresh = PVDraw()->MakeNewObject(100, 40, page(), model());
    w().ApplyShapeDefault(fresh);
    QCOMPARE(quint32(fresh->GetLineColor()) & 0xFFFFFF, 0x123456u);
    QCOMPARE(int(fresh->GetLineWidth()), 3);
    // The shape was never inserted into the page, so the test deletes it itself.
    delete fresh;

    // The user data editor opens on the one marked shape.
    markAll({d});
    CGVDrawShape *edited = nullptr;
    m_fx.other = [&](QDialog &dlg) -> int {
        if (auto *editor = qobject_cast<CHMIPropEditDlg *>(&dlg))
            edited = editor->m_pShape;
        return int(QDialog::Accepted);
    };
    QAction *editor = w().Command(QStringLiteral("Properties Editor..."));
    QVERIFY(editor && editor->isEnabled());
    // give() would look in the page's context menu for an action that no menu of the menu bar
    // holds; here such an action is triggered directly instead.
    if (menuHolding(editor))
        QVERIFY(give(editor));
    else
        editor->trigger();
    // A single entry also shows that "Group" and "Default for New Shape" opened no dialog earlier
    // in this test.
    QCOMPARE(m_fx.shown, QStringList{QStringLiteral("CHMIPropEditDlg")});
    QCOMPARE(edited, d);

    // The modeless search shows for this view.
    QVERIFY(give(w().Command(QStringLiteral("Search..."))));
    // No dialog waits for an answer here, so visibility is polled while events are processed.
    QTRY_VERIFY(view()->SearchDialog()->isVisible());
    QCOMPARE(view()->SearchDialog()->View(), static_cast<QGraphicsView *>(view()));
    view()->SearchDialog()->close();
}

// A page changed with these commands is saved in a project; the runtime's
// page reader finds the new rectangle and colours and writes the page back
// byte for byte.
void tst_PropCommands::builtPageReadByRuntime()
{
    // Clears away the page init() made, since this test works on the page of a new project.
    closeAll();
    const QString dcp = m_fx.newProject(w(), QStringLiteral("Prop"));
    QVERIFY2(w().IsProjectOpen(), qPrintable(m_fx.messages.join(';')));
    const QString pagePath = QFileInfo(dcp).absolutePath() + QStringLiteral("/pagefiles/Main.pvg");
    QVERIFY(w().OpenPageFile(pagePath));
    // The list is in creation order by default, so the last window is the page just opened.
    w().MdiArea()->setActiveSubWindow(w().MdiArea()->subWindowList().last());
    QVERIFY(activePage());
    CGVDrawShape *s = rect(QRect(100, 100, 80, 60), 0xD02020);
    // The names set here and on the group are how the two objects are found again after loading,
    // when these pointers say nothing about the newly read page.
    s->SetKeyId1(QStringLiteral("Moved"));
    CGVDrawShape *a = rect(QRect(300, 300, 60, 40), 0xFF0000);
    CGVDrawShape *b = rect(QRect(400, 300, 60, 40), 0x0000FF);
    view()->Redraw();
    markAll({s});
    // One callback serves both commands and picks its answer by the dialog's type. Only X and the
    // width are typed, so Y and the height keep their values and the result is 150, 100, 100, 60.
    m_fx.other = [](QDialog &d) -> int {
        if (qobject_cast<CHMIShapePropDlg *>(&d)) {
            setSpin(d, "spinX", 150);
            setSpin(d, "spinW", 100);
            check(d, "checkMove", true);
            return press(d, QDialogButtonBox::Ok);
        }
        if (auto *colours = qobject_cast<QColorDialog *>(&d)) {
            colours->setCurrentColor(QColor(128, 128, 128));
            colours->accept();
            return colours->result();
        }
        return int(QDialog::Rejected);
    };
    QVERIFY(give(w().Command(QStringLiteral("Shape Properties..."))));
    markAll({a, b});
    QVERIFY(give(w().Command(QStringLiteral("Group"))));
    auto *g = dynamic_cast<CGVGroupShape *>(page()->GetObj(page()->count() - 1));
    QVERIFY(g);
    g->SetKeyId1(QStringLiteral("Pair"));
    markAll({g});
    QVERIFY(give(w().Command(QStringLiteral("Modify composite graphics color..."))));
    kernel()->UnmarkAllObj(nullptr);
    QVERIFY(give(w().Command(QStringLiteral("&Save"))));
    // Waits until the save has cleared the modified flag; on a timeout the collected messages and
    // dialog names are printed.
    QTRY_VERIFY2(!model()->IsModified(), qPrintable(m_fx.messages.join(';') + m_fx.shown.join(';')));
    QVERIFY2(m_fx.messages.isEmpty(), qPrintable(m_fx.messages.join(';')));

    // The form is a global setting, so it is switched only for the reading and set back at the
    // end, while the designer's window still exists. The inner block makes sure the model is
    // loaded, written and destroyed before that.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    {
        CGVDataModel back;
        QVERIFY2(back.OpenDocument(pagePath), qPrintable(back.LoadError()));
        CGVPage *read = back.GetPage(0);
        CGVDrawShape *moved = nullptr;
        CGVGroupShape *pair = nullptr;
        // Looks at the page's top-level objects only; the two rectangles in the group are reached
        // through pair.
        for (unsigned long i = 0; i < read->count(); ++i) {
            if (read->GetObj(i)->GetKeyId1() == QLatin1String("Moved"))
                moved = read->GetObj(i);
            if (read->GetObj(i)->GetKeyId1() == QLatin1String("Pair"))
                pair = dynamic_cast<CGVGroupShape *>(read->GetObj(i));
        }
        QVERIFY(moved);
        QVERIFY(pair);
        const GVPRect r = moved->GetSnapRect();
        QCOMPARE(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), QRect(150, 100, 100, 60));
        QVERIFY(moved->m_bMoveProtect);
        QCOMPARE(int(pair->GetCompCount()), 2);
        // The members come back in the order a, b, with the full red and blue scaled from 255 to
        // 128.
        QCOMPARE(quint32(pair->GetObj(0)->GetBkColor()) & 0xFFFFFF, 0x800000u);
        QCOMPARE(quint32(pair->GetObj(1)->GetBkColor()) & 0xFFFFFF, 0x000080u);
        QFile file(pagePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();
        // The copy goes to another file, so the saved page is not overwritten by the model that
        // was read from it.
        const QString again = m_fx.dir.filePath(QStringLiteral("again.pvg"));
        QVERIFY(back.SaveDocument(again));
        QFile second(again);
        QVERIFY(second.open(QIODevice::ReadOnly));
        QVERIFY(second.readAll() == saved);
    }
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
}

QTEST_MAIN(tst_PropCommands)
#include "tst_propcommands.moc"
