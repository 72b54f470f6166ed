/*
 * Drives the page editor's shape commands through the main window and judges them by the shapes,
 * the page bytes, the undo count and the messages left behind. Before each test a fresh page is
 * opened; the test then puts shapes straight into it, marks them and gives the command by its menu
 * text. A callback in m_fx.other answers the dialogs and has to be set before the command is
 * given, while m_fx.shown and m_fx.messages collect what appeared. The table in commands_data
 * feeds most commands through one long test. The last test joins several commands, saves the page,
 * reads it back and plays it in the runtime program.
 */
#include "projectfixture.h"

#include "Panelwright/app/mdichild.h"
#include "Panelwright/dialogs/cgvvarmanagerdlg.h"
#include "Panelwright/dialogs/chmicompdesigndlg.h"
#include "Panelwright/dialogs/chmiconditionmanagerdlg.h"
#include "Panelwright/dialogs/chminamesetdlg.h"
#include "Panelwright/dialogs/chmiportsetdialog.h"
#include "Panelwright/dialogs/chmiportsetdlg.h"
#include "Panelwright/dialogs/qhmistatedesigndlg.h"
#include "Panelwright/editor/tview.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/items/fany.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvundoobj.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvportshape.h"
#include "kernel/view/gvdrawview.h"
#include "kernel/view/gvpmarklist.h"
#include "kernel/view/gvpageview.h"
#include "shapes/hmi/gvflownodeshape.h"
#include "tests/peerrequired.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTableWidget>

#include <memory>

namespace {

// The quick values test indexes up to entry 4, so the array must keep at least five entries.
const QRgb kColours[] = {0xD02020, 0x20A040, 0x2040D0, 0xC0A020, 0x8020C0};

// The runtime test passes 30 where a colour has to match and 60 where it must not, which makes
// both checks stricter than the default would.
bool Similar(QRgb a, QRgb b, int tolerance = 40)
{
    return PageWindowFixture::similar(a, b, tolerance);
}

// The getter writes through an int reference. Since v starts at 0, a property the getter leaves
// unwritten reads as false.
bool PropBool(const CGVDrawShape *shape, int id)
{
    int v = 0;
    shape->GetPropBoolValue(v, id);
    return v != 0;
}

// Takes the string member of the variant without looking at the variant's type, so pass ids of
// string properties.
QString PropString(const CGVDrawShape *shape, int id)
{
    FANY value;
    shape->GetPropValue(value, id);
    return value.strVal;
}

// Starts at -1 so that a value the getter left unwritten cannot pass for the 0.0 or 1.0 the tests
// expect.
double PropDouble(const CGVDrawShape *shape, int id)
{
    double v = -1;
    shape->GetPropDoubleValue(v, id);
    return v;
}

} // namespace

// The shape behaviour, port and tag-link commands as a user gives them:
// shapes marked with the mouse in the active page window, the command from
// its menu, its dialog answered; judged by the shapes' states, names,
// ports and links and by the page shown.
class tst_BehaviourCommands : public QObject, public PageWindowFixture
{
    Q_OBJECT

    enum Setup { OneRect, OneGroup, LoopGroup, ThreeNamed, TwoNamed, TallRect, FlowNode, TwoGluePoints, Linked,
                 // A Setup value travels through the data table as an int: the rows cast it with
                 // int() and commands() casts it back with Setup().
                 FiveRects };

    // Puts a shape into the page directly, without a command or a mouse action. The rectangle goes
    // through logical() first, whereas the flow node in commands() sets its logic rectangle
    // itself. An empty name asks the page for a unique one.
    CGVDrawShape *rect(const QRect &r, QRgb fill, const QString &name = QString(), quint16 type = 40)
    {
        CGVDrawShape *shape = newShape(type, logical(r), fill);
        // Outline and fill share one colour, so a pixel taken near the edge does not bring in a
        // second one.
        shape->SetLineColor(GVPColor(fill));
        // The outline widens the bound rectangle the record stores.
        shape->SetBoundRectDirty();
        // The name is set before the shape goes in, so a caller's name such as "Tank" is there
        // from the moment the page holds it.
        shape->SetKeyId1(name.isEmpty() ? page()->GetUniqueName(shape) : name);
        // The page holds the shape from here on. RemoveObject hands it back, and whoever calls
        // that has to delete it, as the tag label test does.
        page()->InsertObject(shape, 0xFFFF);
        return shape;
    }

    // Two rectangles grouped through the Group command.
    CGVGroupShape *group(const QString &states = QString())
    {
        // Apart by more than the duplicate handles stand out, so the second
        // click marks rather than copies.
        QList<CGVDrawShape *> parts{rect(QRect(100, 100, 80, 60), kColours[0]),
                                    rect(QRect(320, 100, 80, 60), kColours[1])};
        // The Group command works on the marked shapes, so both have to be marked before it is
        // given.
        markAll(parts);
        if (!give(w().Command(QStringLiteral("Group"))))
            return nullptr;
        // Relies on the new group being the last object on the page. The cast gives null if
        // something else is there, and callers check for that with QVERIFY.
        auto *g = dynamic_cast<CGVGroupShape *>(page()->GetObj(page()->count() - 1));
        if (g && !states.isEmpty())
            g->SetStateString(states);
        // Grouping records an undo step of its own. Emptying the buffer keeps that step out of the
        // counts the tests take afterwards.
        model()->ClearUndoBuffer();
        return g;
    }

    // A right press on a marked group's member unmarks it: the menu is
    // then opened as the right release opens it.
    bool m_rightClicks = true;

    // From the menu bar with the mouse, or else from the page view's
    // context menu, opened by a right click where the last mark was made.
    bool give(QAction *action)
    {
        // Callers hand in the result of Command() directly, so an unknown command text ends as a
        // failed give instead of a crash here.
        if (!action)
            return false;
        // An action that no menu of the menu bar holds comes back as null, and that selects the
        // context menu path below.
        QMenu *menu = menuHolding(action);
        // A greyed entry in the menu bar fails at once, without a click that would do nothing and
        // leave the test to fail later for a less clear reason.
        if (menu && !action->isEnabled())
            return false;
        if (!menu)
            return fromPageMenu(action, m_rightClicks);
        return fromMenuBar(menu, action);
    }

    // Both return the result code of the press, so a callback in m_fx.other can return it directly
    // as the dialog's result.
    static int pressOk(QDialog &dialog) { return press(dialog, QDialogButtonBox::Ok); }
    static int pressCancel(QDialog &dialog) { return press(dialog, QDialogButtonBox::Cancel); }

    // Ports keep their place relative to the shape: within one unit.
    static bool near(const QList<QPoint> &got, const QList<QPoint> &want)
    {
        // Points are compared index by index, so the order of the ports counts too. (102,130)
        // matches (101,131), but not (100,130), which is two units off.
        if (got.size() != want.size())
            return false;
        for (int i = 0; i < got.size(); ++i) {
            if (qAbs(got.at(i).x() - want.at(i).x()) > 1 || qAbs(got.at(i).y() - want.at(i).y()) > 1)
                return false;
        }
        return true;
    }

    // Formats points for failure messages, for example "(102,130) (102,200)".
    static QString text(const QList<QPoint> &points)
    {
        QStringList out;
        for (const QPoint &p : points)
            out << QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y());
        return out.join(QLatin1Char(' '));
    }

    // Gives the absolute positions in the order of the port list. A shape that has no port list
    // yields an empty result, the same as one whose list is empty.
    static QList<QPoint> portPoints(CGVDrawShape *shape)
    {
        QList<QPoint> out;
        if (CGVPortShapeList *ports = shape->GetGluePointList()) {
            for (quint16 i = 0; i < ports->GetCount(); ++i) {
                const GVPPoint p = ports->GetObject(i)->GetAbsolutePos(shape);
                out << QPoint(p.x, p.y);
            }
        }
        return out;
    }

    // The demo project's tag names, in its order.
    static QStringList demoTags()
    {
        // Reads the project from the source tree, not from the copy a test opens. If it cannot be
        // opened the list stays empty, and the caller's check for three tags fails.
        CWorkSpaceObj demo;
        QStringList names;
        if (!demo.OpenDocument(QStringLiteral(GV_SOURCE_DIR "/demo/demo.dcp")))
            return names;
        for (const CGVParamObj *tag : demo.Params())
            names << tag->m_strName;
        return names;
    }

    // Opens a copied demo project and one of its pages in the main window. False means that the
    // project or the page did not open, or that no page became active.
    bool openDemo(const QString &project, const QString &pageName)
    {
        closeAll();
        // chosenFile stands in for the user's pick in the file dialog. It is set just around
        // OpenProj, so that a later file prompt does not receive the project path.
        m_fx.chosenFile = project + QStringLiteral("/demo.dcp");
        w().OpenProj();
        m_fx.chosenFile.clear();
        if (!w().IsProjectOpen())
            return false;
        if (!w().OpenPageFile(project + QStringLiteral("/pagefiles/") + pageName))
            return false;
        // subWindowList() is in creation order by default, so the last entry is the page opened
        // just now. It has to be active before activePage() looks for it.
        w().MdiArea()->setActiveSubWindow(w().MdiArea()->subWindowList().last());
        return activePage();
    }

public:
    tst_BehaviourCommands()
        : PageWindowFixture(true)
    {
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void othersStateText_data();
    void othersStateText();
    void commands_data();
    void commands();
    void disabledWithoutFit();
    void tagLabelsAndQuickValues();
    void builtPageReadByRuntime();
};

void tst_BehaviourCommands::initTestCase()
{
    QVERIFY(m_fx.dir.isValid());
    m_fx.setUp();
    showWindow(1600, 1000);
    // Shortcuts such as the Ctrl+S in the last test are delivered only to an active window.
    QVERIFY(QTest::qWaitForWindowActive(&w()));
}

void tst_BehaviourCommands::cleanupTestCase()
{
    // The pages are closed while the window that holds them still exists; after that the window
    // itself is destroyed.
    closeAll();
    m_w.reset();
}

// QtTest calls this before each test function and before each data row, so a row of commands()
// never sees the shapes of the row before it.
void tst_BehaviourCommands::init()
{
    m_fx.reset();
    // Tests that work on groups switch this off, so it has to be put back for the next one.
    m_rightClicks = true;
    QVERIFY(freshPage());
}

// The text starts with H_H and goes on with the names other than the own one, in list order. In a
// composite those are the members a state hides: with A, B, C and own B the result is "H_H,A,C",
// which leaves B showing.
void tst_BehaviourCommands::othersStateText_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("text");
    QTest::newRow("own first") << QStringList{"A", "B", "C"} << "A" << "H_H,B,C";
    QTest::newRow("own middle") << QStringList{"A", "B", "C"} << "B" << "H_H,A,C";
    QTest::newRow("own last, no trailing comma") << QStringList{"A", "B", "C"} << "C" << "H_H,A,B";
    QTest::newRow("only own") << QStringList{"A"} << "A" << "H_H";
    // An own name that is not in the list removes nothing, so all the names remain.
    QTest::newRow("own absent") << QStringList{"A", "B"} << "X" << "H_H,A,B";
    QTest::newRow("empty list") << QStringList{} << "A" << "H_H";
}

void tst_BehaviourCommands::othersStateText()
{
    QFETCH(QStringList, names);
    QFETCH(QString, own);
    QFETCH(QString, text);
    QCOMPARE(TView::BuildOthersStateText(names, own), text);
}

// The command column holds the menu text by which the action is looked up. The answer column does
// double duty: it steers the dialog callback and later selects the checks. The dialog column lists
// the class names expected to open, joined by commas in order, and is empty where only a message
// box asks.
void tst_BehaviourCommands::commands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("setup");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("dialog");

    QTest::newRow("states renamed") << "Multi-State Builder..." << int(OneGroup) << "rename" << "QHMIStateDesignDlg";
    QTest::newRow("states cancelled") << "Multi-State Builder..." << int(OneGroup) << "cancel" << "QHMIStateDesignDlg";
    QTest::newRow("composite of a group") << "Composite Graphics Settings..." << int(LoopGroup) << "button"
                                          << "CHMICompDesignDlg";
    QTest::newRow("composite none") << "Composite Graphics Settings..." << int(LoopGroup) << "none"
                                    << "CHMICompDesignDlg";
    QTest::newRow("composite of three") << "Composite Graphics Settings..." << int(ThreeNamed) << "led"
                                        << "CHMICompDesignDlg";
    QTest::newRow("composite of three cancelled") << "Composite Graphics Settings..." << int(ThreeNamed) << "cancel"
                                                  << "CHMICompDesignDlg";
    // For the Name command the answer is the very text typed into the dialog. "Valve" already
    // belongs to the other shape of this setup.
    QTest::newRow("rename") << "Name..." << int(TwoNamed) << "Pump1" << "CHMINameSetDlg";
    QTest::newRow("rename to a taken name") << "Name..." << int(TwoNamed) << "Valve" << "CHMINameSetDlg";
    QTest::newRow("new ports, even spacing") << "New Port..." << int(TallRect) << "left3" << "CHMIPortSetDialog";
    QTest::newRow("new ports, one per side") << "New Port..." << int(TallRect) << "each1" << "CHMIPortSetDialog";
    QTest::newRow("new ports, fixed spacing") << "New Port..." << int(TallRect) << "top2" << "CHMIPortSetDialog";
    QTest::newRow("new ports cancelled") << "New Port..." << int(TallRect) << "cancel" << "CHMIPortSetDialog";
    // With "none" all the side counts stay at zero, so this row is about the height the command
    // gives the node and not about ports.
    QTest::newRow("flow node height") << "New Port..." << int(FlowNode) << "none" << "CHMIPortSetDialog";
    // Two ports are marked and the dialog opens once for each: the first is accepted, the second
    // cancelled.
    QTest::newRow("port settings, second cancelled") << "Port Setting..." << int(TwoGluePoints) << "first"
                                                     << "CHMIPortSetDlg,CHMIPortSetDlg";
    QTest::newRow("clear links, yes") << "Clear all HMI links" << int(Linked) << "yes" << "";
    QTest::newRow("clear links, no") << "Clear all HMI links" << int(Linked) << "no" << "";
    QTest::newRow("page conditions") << "Page Condition Expression..." << int(OneRect) << "" << "CHMIConditionManagerDlg";
}

void tst_BehaviourCommands::commands()
{
    QFETCH(QString, command);
    QFETCH(int, setup);
    QFETCH(QString, answer);
    QFETCH(QString, dialog);

    QList<CGVDrawShape *> shapes;
    CGVGroupShape *g = nullptr;
    switch (Setup(setup)) {
    case OneRect:
        shapes << rect(QRect(100, 100, 120, 80), kColours[0]);
        break;
    case OneGroup:
        // States are separated by @, and a state's name from its content by $. This gives the
        // builder two rows, OFF with content a and ON with content b.
        g = group(QStringLiteral("OFF$a@ON$b"));
        QVERIFY(g);
        break;
    case LoopGroup:
        g = group();
        QVERIFY(g);
        // All three flags start set, so the checks for false later show that the command cleared
        // them and not that they were never on.
        g->PutPropBoolValue(P_ID_WITH_CYCLE_ANIMATE, 1);
        g->PutPropBoolValue(P_ID_WITH_TWO_STATUS, 1);
        g->PutPropBoolValue(P_ID_WITH_TWO_BUTTONCLICK, 1);
        break;
    case ThreeNamed:
        shapes << rect(QRect(100, 100, 60, 60), kColours[0], QStringLiteral("A"))
               << rect(QRect(220, 100, 60, 60), kColours[1], QStringLiteral("B"))
               << rect(QRect(340, 100, 60, 60), kColours[2], QStringLiteral("C"));
        break;
    case TwoNamed:
        shapes << rect(QRect(100, 100, 120, 80), kColours[0], QStringLiteral("Valve"))
               << rect(QRect(300, 100, 120, 80), kColours[1], QStringLiteral("Tank"));
        break;
    case TallRect:
        // Made from two corner points because a QRect of x, y, width and height has its right edge
        // at x + width - 1. This way the edges are exactly 220 and 300, the values the expected
        // port positions are built on.
        shapes << rect(QRect(QPoint(100, 100), QPoint(220, 300)), kColours[0]);
        break;
    case FlowNode: {
        auto *node = new CGVFlowNodeShape;
        // Starts 300 high, far from the 110 expected afterwards, so the check cannot pass unless
        // the command changed the height.
        node->NbcSetLogicRect(GVPRect(100, 100, 220, 400));
        node->SetModel(model());
        node->SetKeyId1(page()->GetUniqueName(node));
        page()->InsertObject(node, 0xFFFF);
        shapes << node;
        break;
    }
    case TwoGluePoints: {
        CGVDrawShape *s = rect(QRect(QPoint(100, 100), QPoint(220, 300)), kColours[0]);
        // Both ports begin with style 2 and kind 1. The second one has to keep these values when
        // its dialog is cancelled.
        s->AddNewPort(GVPPoint(100, 150), 2, 1, 1);
        s->AddNewPort(GVPPoint(100, 250), 2, 1, 1);
        shapes << s;
        break;
    }
    case Linked:
        shapes << rect(QRect(100, 100, 120, 80), kColours[0]) << rect(QRect(300, 100, 120, 80), kColours[1]);
        // Fills each place that the clear command is checked on. One left empty here would pass
        // the later check without proving anything.
        for (CGVDrawShape *s : shapes) {
            s->m_strValueCondition = QStringLiteral("running");
            s->SetValueChangeScript(QStringLiteral("x=1"));
            s->PutPropStringValue(P_ID_VISIBLE_CONDITION, QStringLiteral("running>0"));
            s->PutPropStringValue(P_SHAPE_ONDOWN_EXP, QStringLiteral("a=1"));
            s->PutPropStringValue(P_SHAPE_DATA_EXP, QStringLiteral("b=2"));
            s->m_strLDownScript = QStringLiteral("down()");
            s->m_strDataChangeScript = QStringLiteral("changed()");
        }
        break;
    case FiveRects:
        break;
    }
    // The shapes went into the page without the view taking part. Redrawing and letting pending
    // events run brings the view up to date before the mouse is used on it.
    view()->Redraw();
    QCoreApplication::processEvents();
    m_rightClicks = !g;
    QList<CGVDrawShape *> marked = shapes;
    if (g)
        marked = {g};
    else if (Setup(setup) == TwoNamed)
        marked = {shapes.at(1)};
    markAll(marked);
    // Makes sure the clicks marked what was meant; otherwise a missed mark would look like a fault
    // of the command.
    QCOMPARE(int(kernel()->GetMarkedObjCount()), marked.size());
    if (Setup(setup) == TwoGluePoints) {
        // Ports are marked by id inside the mark of their shape, so the shape has to be marked
        // first.
        GVPMark *mark = kernel()->GetMarkList().GetMark(0);
        CGVPortShapeList *ports = shapes.first()->GetGluePointList();
        QVERIFY(mark && ports && ports->GetCount() == 2);
        mark->ForceMarkedGluePoints()->Insert(ports->GetObject(0)->m_nPortId);
        mark->ForceMarkedGluePoints()->Insert(ports->GetObject(1)->m_nPortId);
        // An id that finds no port is passed over.
        mark->ForceMarkedGluePoints()->Insert(9999);
    }
    // Building and marking may have touched the model. Clearing the flag and taking the undo count
    // and page bytes at this point ties later differences to the command alone.
    model()->SetChanged(0);
    const unsigned long undoBefore = model()->GetUndoActionCount();
    const QByteArray before = pageBytes();
    // opened counts the dialogs and startRow keeps the selection a dialog came up with. It stays
    // at -1 if no dialog reports one.
    int opened = 0;
    int startRow = -1;
    // Rows other than "no" answer Yes, including those in which no question is expected.
    m_fx.answer = answer == QLatin1String("no") ? QMessageBox::No : QMessageBox::Yes;
    // Answers each dialog as it opens. QVERIFY cannot be used in here, as its plain return does
    // not fit a lambda that returns int. A mismatch in the state, name or port setting dialog
    // therefore returns Rejected, and the unchanged shape fails the checks further down. The
    // lambda holds references to locals, so it is good only while commands() runs.
    m_fx.other = [&](QDialog &d) -> int {
        ++opened;
        if (answer == QLatin1String("cancel"))
            return pressCancel(d);
        if (auto *states = qobject_cast<QHMIStateDesignDlg *>(&d)) {
            auto *table = states->findChild<QTableWidget *>(QStringLiteral("condiList"));
            // The dialog has to show the two states of the setup in order before the first is
            // renamed.
            if (table->rowCount() != 2 || table->item(1, 0)->text() != QLatin1String("ON"))
                return int(QDialog::Rejected);
            table->item(0, 0)->setText(QStringLiteral("STOP"));
            return pressOk(d);
        }
        if (auto *comp = qobject_cast<CHMICompDesignDlg *>(&d)) {
            auto *list = comp->findChild<QListWidget *>(QStringLiteral("listOpt"));
            // Read before the pick below changes it, so it shows what the dialog derived from the
            // marked shapes.
            startRow = list->currentRow();
            // "none" picks row 0, "button" row 1, and the remaining answer, "led", row 2.
            const int row = answer == QLatin1String("none") ? 0 : answer == QLatin1String("button") ? 1 : 2;
            pickRow(list, row);
            return pressOk(d);
        }
        if (auto *name = qobject_cast<CHMINameSetDlg *>(&d)) {
            auto *edit = name->findChild<QLineEdit *>(QStringLiteral("editName"));
            // The field has to come up with the name of the marked shape, not with that of its
            // neighbour "Valve".
            if (edit->text() != QLatin1String("Tank"))
                return int(QDialog::Rejected);
            // With the whole text selected, typing replaces the old name; without this the result
            // could be a mix of both.
            edit->selectAll();
            QTest::keyClicks(edit, answer);
            // This dialog is closed through its own button and not through a button box, so the
            // result is read from the dialog after the click.
            name->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
            return d.result();
        }
        if (auto *ports = qobject_cast<CHMIPortSetDialog *>(&d)) {
            const auto spin = [&](const char *n, int v) { ports->findChild<QSpinBox *>(QLatin1String(n))->setValue(v); };
            const auto check = [&](const char *n, bool v) {
                auto *box = ports->findChild<QCheckBox *>(QLatin1String(n));
                // Clicks only when the state differs, since a click toggles. The point six pixels
                // in hits the indicator; a QCheckBox ignores clicks beyond its label, so the
                // middle of a wide box could miss.
                if (box->isChecked() != v)
                    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
            };
            // Clears all the sides first, so the ports found later come from the counts set below
            // and not from the dialog's defaults.
            for (const char *n : {"spinLeft", "spinRight", "spinTop", "spinBottom"})
                spin(n, 0);
            check("checkBox", true);
            // Three evenly spaced ports on the left. Unchecked, the side takes its style from
            // comboIn, so index 4 must return as style 4 with kind 2.
            if (answer == QLatin1String("left3")) {
                spin("spinLeft", 3);
                check("checkAuto", true);
                check("checkLeft", false);
                ports->findChild<QComboBox *>(QStringLiteral("comboIn"))->setCurrentIndex(4);
            } else if (answer == QLatin1String("each1")) {
                for (const char *n : {"spinLeft", "spinRight", "spinTop", "spinBottom"})
                    spin(n, 1);
                check("checkLeft", true);
                // With the left side checked the style comes from comboOut instead: index 7 must
                // return as style 7 with kind 1.
                ports->findChild<QComboBox *>(QStringLiteral("comboOut"))->setCurrentIndex(7);
            } else if (answer == QLatin1String("top2")) {
                // With automatic spacing off, the distance is the one entered: 25 puts the ports
                // at x 130 and 155.
                spin("spinTop", 2);
                check("checkAuto", false);
                spin("spinHight", 25);
            }
            return pressOk(d);
        }
        if (auto *port = qobject_cast<CHMIPortSetDlg *>(&d)) {
            // opened was raised on entry, so it is 1 for the first port's dialog and 2 for the
            // second.
            if (opened > 1)
                return pressCancel(d);
            auto *inOut = port->findChild<QCheckBox *>(QStringLiteral("checkBottom"));
            // The preselected index is expected to be the port's present style, 2.
            startRow = port->findChild<QComboBox *>(QStringLiteral("comboIn"))->currentIndex();
            if (inOut->isChecked())
                return int(QDialog::Rejected);
            // Ticking this box turns the port's kind from 1 into 2, and the index set next becomes
            // its style.
            QTest::mouseClick(inOut, Qt::LeftButton, {}, QPoint(6, inOut->height() / 2));
            port->findChild<QComboBox *>(QStringLiteral("comboIn"))->setCurrentIndex(5);
            return pressOk(d);
        }
        if (auto *conditions = qobject_cast<CHMIConditionManagerDlg *>(&d)) {
            // The dialog has to be given the active page and have the page view as its parent.
            if (conditions->m_pPage != page() || conditions->parentWidget() != view())
                return int(QDialog::Rejected);
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    };
    // Taken before the command, so that the pixels at the new ports can be compared with the
    // picture afterwards.
    const QImage shotBefore = grab();
    QVERIFY2(give(w().Command(command)), qPrintable(command));
    // Comparing the joined text checks the number and the order of the dialogs as well as their
    // names.
    QCOMPARE(m_fx.shown.join(QLatin1Char(',')), dialog);

    // Page-level commands record no undo step; grouping records its own.
    const bool grouping = command.startsWith(QLatin1String("Composite")) && Setup(setup) == ThreeNamed
                          && answer != QLatin1String("cancel");
    QCOMPARE(model()->GetUndoActionCount(), undoBefore + (grouping ? 1 : 0));

    // A refused command has to leave the page identical to the byte and the changed flag down. The
    // checks after this block assume an accepted command, hence the return.
    if (answer == QLatin1String("cancel") || answer == QLatin1String("no")) {
        QCOMPARE(pageBytes(), before);
        QVERIFY(!model()->IsModified());
        if (answer == QLatin1String("no"))
            QCOMPARE(m_fx.messages.size(), 1);
        return;
    }

    if (command == QLatin1String("Multi-State Builder...")) {
        // Only the name of the first state changes; its content a and the whole second state stay.
        // The command also leaves nothing marked.
        QCOMPARE(g->GetStateString(), QStringLiteral("STOP$a@ON$b"));
        QCOMPARE(int(kernel()->GetMarkedObjCount()), 0);
    } else if (command.startsWith(QLatin1String("Composite")) && g) {
        // With all three flags set the dialog comes up on row 3, a row that neither answer picks,
        // so the results below come from the choice made.
        QCOMPARE(startRow, 3);
        // "button" keeps the two-status and click flags and sets the range 0 to 1; "none" clears
        // both flags. The cycle flag goes in either case.
        const bool button = answer == QLatin1String("button");
        QCOMPARE(PropBool(g, P_ID_ALLOW_HIT_CHILD), false);
        QCOMPARE(PropBool(g, P_ID_WITH_TWO_BUTTONCLICK), button);
        QCOMPARE(PropBool(g, P_ID_WITH_TWO_STATUS), button);
        QCOMPARE(PropBool(g, P_ID_WITH_CYCLE_ANIMATE), false);
        if (button) {
            QCOMPARE(PropDouble(g, P_ID_EXT_MINVALUE), 0.0);
            QCOMPARE(PropDouble(g, P_ID_EXT_MAXVALUE), 1.0);
        }
    } else if (command.startsWith(QLatin1String("Composite"))) {
        // Shapes that are not yet grouped carry no earlier choice, so the dialog starts on row 0.
        QCOMPARE(startRow, 0);
        QCOMPARE(model()->GetUndoAction(0)->GetComment(), QStringLiteral("Make Group"));
        QCOMPARE(int(page()->count()), 1);
        auto *made = dynamic_cast<CGVGroupShape *>(page()->GetObj(0));
        QVERIFY(made);
        // One state for each member, hiding the other two: STATE_0 hides C and B and so shows A,
        // STATE_1 shows B and STATE_2 shows C. The hidden names run from the last shape to the
        // first.
        QCOMPARE(made->GetStateString(),
                 QStringLiteral("STATE_0$H_H,C,B@STATE_1$H_H,C,A@STATE_2$H_H,B,A"));
        QCOMPARE(made->GetStateType(), QStringLiteral("STATE_0"));
        QCOMPARE(int(kernel()->GetMarkedObjCount()), 1);
        QCOMPARE(kernel()->GetMarkedObjByIndex(0), static_cast<CGVDrawShape *>(made));
        // Undo gives back the three shapes as they were.
        QVERIFY(give(w().UndoAction()));
        QCOMPARE(pageBytes(), before);
    } else if (command == QLatin1String("Name...")) {
        // Only the second shape, "Tank", is marked.
        if (answer == QLatin1String("Valve")) {
            // A taken name is refused with one message, and the page stays as it was.
            QCOMPARE(m_fx.messages, QStringList{QStringLiteral("The name is already used, please try again!")});
            QCOMPARE(pageBytes(), before);
        } else {
            QVERIFY(m_fx.messages.isEmpty());
            QCOMPARE(shapes.at(1)->GetKeyId1(), answer);
            QCOMPARE(shapes.at(0)->GetKeyId1(), QStringLiteral("Valve"));
        }
    } else if (command == QLatin1String("New Port...") && Setup(setup) == FlowNode) {
        // The node was 300 high before the command, which sets 110 even though no port was asked
        // for.
        const GVPRect &r = shapes.first()->GetSnapRect();
        QCOMPARE(r.bottom - r.top, 110);
        QVERIFY(portPoints(shapes.first()).isEmpty());
    } else if (command == QLatin1String("New Port...")) {
        CGVDrawShape *s = shapes.first();
        const QList<QPoint> points = portPoints(s);
        CGVPortShapeList *ports = s->GetGluePointList();
        if (answer == QLatin1String("left3")) {
            // The left edge runs from y 100 to 300: the ports stand 70 apart around its middle at
            // 200, two units inside the edge.
            QVERIFY2(near(points, {QPoint(102, 130), QPoint(102, 200), QPoint(102, 270)}), qPrintable(text(points)));
            for (quint16 i = 0; i < 3; ++i) {
                QCOMPARE(ports->GetObject(i)->GetPortStyle(), 4);
                QCOMPARE(ports->GetObject(i)->GetPortKind(), 2);
                QCOMPARE(int(ports->GetObject(i)->m_nEscDir), 1);
            }
        } else if (answer == QLatin1String("each1")) {
            // Ports come in the order left, right, top, bottom. A single port on a side sits at
            // the middle of the edge itself, without the two units of inset.
            QVERIFY2(near(points, {QPoint(100, 200), QPoint(220, 200), QPoint(160, 100), QPoint(160, 300)}),
                     qPrintable(text(points)));
            // Left checked: the out type with kind 1; right and bottom are
            // checked by default; top is not.
            QCOMPARE(ports->GetObject(0)->GetPortStyle(), 7);
            QCOMPARE(ports->GetObject(0)->GetPortKind(), 1);
            QCOMPARE(ports->GetObject(2)->GetPortKind(), 2);
            // The direction is one bit per side in that same order: 1 left, 2 right, 4 top, 8
            // bottom.
            for (quint16 i = 0; i < 4; ++i)
                QCOMPARE(int(ports->GetObject(i)->m_nEscDir), 1 << i);
        } else {
            // The first port stands 30 from the left edge and the next one 25 further on, the
            // spacing entered in the dialog.
            QVERIFY2(near(points, {QPoint(130, 102), QPoint(155, 102)}), qPrintable(text(points)));
        }
        // The marks of the ports inside the shape show on the page (those
        // at the edge middles sit under the mark handles).
        const QImage shot = grab();
        // Counts the ports whose pixel differs from the picture taken before the command. One is
        // enough, since a mark may leave the colour at a port's exact point unchanged.
        int changed = 0;
        for (const QPoint &p : points) {
            // Port positions are page coordinates and have to be turned into view pixels before
            // the pictures are read.
            const QPoint v = at(p.x(), p.y());
            changed += shot.pixel(v) != shotBefore.pixel(v);
        }
        QVERIFY(changed > 0 || answer == QLatin1String("each1"));
    } else if (command == QLatin1String("Port Setting...")) {
        // Three ids were marked but only two have a port, so the dialog opens twice. The first
        // port takes the new style 5 and kind 2; the cancelled one keeps 2 and 1.
        QCOMPARE(opened, 2);
        QCOMPARE(startRow, 2);
        CGVPortShapeList *ports = shapes.first()->GetGluePointList();
        QCOMPARE(ports->GetObject(0)->GetPortStyle(), 5);
        QCOMPARE(ports->GetObject(0)->GetPortKind(), 2);
        QCOMPARE(ports->GetObject(1)->GetPortStyle(), 2);
        QCOMPARE(ports->GetObject(1)->GetPortKind(), 1);
    } else if (command == QLatin1String("Clear all HMI links")) {
        // One question covers both marked shapes; a question per shape would make this list
        // longer.
        QCOMPARE(m_fx.messages,
                 QStringList{QStringLiteral("Do you really want to delete all animation links for this element? "
                                            "Deleted links cannot be restored!")});
        for (CGVDrawShape *s : shapes) {
            QVERIFY(s->m_strValueCondition.isEmpty());
            QVERIFY(s->GetValueChangeScript().isEmpty());
            for (int id : {P_ID_VISIBLE_CONDITION, P_SHAPE_ONDOWN_EXP, P_SHAPE_DATA_EXP})
                QVERIFY2(PropString(s, id).isEmpty(), qPrintable(QString::number(id)));
            QVERIFY(s->m_strLDownScript.isEmpty());
            QVERIFY(s->m_strDataChangeScript.isEmpty());
        }
        // No undo step is recorded for clearing, yet the page has to count as changed, so that the
        // loss of the links is saved.
        QVERIFY(model()->IsModified());
    } else if (command == QLatin1String("Page Condition Expression...")) {
        QCOMPARE(opened, 1);
        // Accepting the dialog without an edit must not alter the page.
        QCOMPARE(pageBytes(), before);
    }
}

// The actions follow the page editor's edit-action state (any mark turns
// them on, the state builder wants one group); each command still wants its
// kind of marks and, called without them, opens nothing.
void tst_BehaviourCommands::disabledWithoutFit()
{
    CGVDrawShape *a = rect(QRect(100, 100, 120, 80), kColours[0]);
    CGVDrawShape *b = rect(QRect(300, 100, 120, 80), kColours[1]);
    markAll({a});
    QVERIFY(!w().Command(QStringLiteral("Multi-State Builder..."))->isEnabled());
    // The action's state may follow the mark only after events have run, so this check polls where
    // a plain QVERIFY could come too early.
    QTRY_VERIFY(w().Command(QStringLiteral("Name..."))->isEnabled());
    // A marked plain rectangle does not count here; the same call returns the group at the end of
    // this test.
    QVERIFY(view()->GetSingleSelectedShape() == nullptr);
    const QByteArray before = pageBytes();
    // Called on the view directly, past the disabled actions, so the commands' own checks of the
    // marks are what is tested.
    view()->StateDesign();
    view()->CompDesign();
    QVERIFY(m_fx.shown.isEmpty());
    QCOMPARE(pageBytes(), before);
    markAll({a, b});
    QVERIFY(w().Command(QStringLiteral("Composite Graphics Settings..."))->isEnabled());
    QVERIFY(!w().Command(QStringLiteral("Multi-State Builder..."))->isEnabled());
    // These three work on one shape, so with two marked none of them may open a dialog.
    view()->ReName();
    view()->NewPort();
    view()->PortSet();
    QVERIFY(m_fx.shown.isEmpty());
    kernel()->UnmarkAllObj(nullptr);
    QCoreApplication::processEvents();
    // With nothing marked there must be neither the question about the links nor the tag picker.
    view()->ClearLinks();
    view()->QuickValues();
    QVERIFY(m_fx.messages.isEmpty());
    QVERIFY(m_fx.shown.isEmpty());
    // A group: the state builder and composite settings come on.
    CGVGroupShape *g = group();
    QVERIFY(g);
    QVERIFY(w().Command(QStringLiteral("Multi-State Builder..."))->isEnabled());
    QCOMPARE(view()->GetSingleSelectedShape(), static_cast<CGVDrawShape *>(g));
}

// Tag labels for three of the demo project's tags stand 36 apart from the
// top 20, each bound to its tag; quick values put two picked tags on the
// two topmost of five marked shapes.
void tst_BehaviourCommands::tagLabelsAndQuickValues()
{
    const QStringList tags = demoTags();
    QVERIFY(tags.size() >= 3);
    const QString project = m_fx.copyDemo();
    QVERIFY(!project.isEmpty());
    QVERIFY(openDemo(project, QStringLiteral("main.pvg")));
    // New labels go to the end of the page, so the old count is the index of the first one.
    const unsigned long first = page()->count();
    model()->ClearUndoBuffer();
    view()->CreateTagLabels(tags.mid(0, 3));
    QCOMPARE(page()->count(), first + 3);
    QStringList keys;
    for (int i = 0; i < 3; ++i) {
        CGVDrawShape *label = page()->GetObj(first + i);
        QCOMPARE(int(label->GetObjIdentifier()), 27);
        // Each label is 34 high with a gap of 2 below it: the third, i = 2, runs from 92 to 126.
        QCOMPARE(label->GetSnapRect(), GVPRect(100, 20 + 36 * i, 200, 54 + 36 * i));
        QCOMPARE(label->m_strValueCondition, tags.at(i));
        QVERIFY(PropBool(label, P_ID_WITH_VALUE_SET));
        QVERIFY(!label->GetKeyId1().isEmpty());
        // Names have to differ between the labels, or a label could not be told from its neighbour
        // by name.
        QVERIFY(!keys.contains(label->GetKeyId1()));
        keys << label->GetKeyId1();
    }
    QCOMPARE(model()->GetUndoActionCount(), 0UL);
    // Removes at the same index three times, because the later labels move down as each one goes.
    // The five shapes below then start from the page as it was.
    for (int i = 0; i < 3; ++i)
        delete page()->RemoveObject(first);

    QList<CGVDrawShape *> five;
    // Deliberately out of order: the two topmost are 120 at index 1 and 200 at index 3. Giving out
    // the tags by list order instead of by height would reach the wrong shapes.
    const int tops[] = {300, 120, 400, 200, 500};
    for (int i = 0; i < 5; ++i)
        five << rect(QRect(900 + 10 * i, tops[i], 40, 30), kColours[i]);
    view()->Redraw();
    markAll(five);
    QCOMPARE(int(kernel()->GetMarkedObjCount()), 5);
    m_fx.shown.clear();
    bool many = false;
    m_fx.other = [&](QDialog &d) -> int {
        auto *picker = qobject_cast<CGVVarManagerDlg *>(&d);
        if (!picker)
            return int(QDialog::Rejected);
        // The picker has to allow several tags and work on the project open in the window.
        many = picker->m_bSelectMany && picker->Project() == w().Project();
        // The names are put straight into the dialog's result list. The binding is expected
        // although the callback returns Rejected, so the command has to go by this list and not by
        // the result code.
        picker->m_listSelNames = QStringList{tags.at(1), tags.at(2)};
        return int(QDialog::Rejected);
    };
    QVERIFY(give(w().Command(QStringLiteral("Quickly bind HMI variables"))));
    QCOMPARE(m_fx.shown, QStringList{QStringLiteral("CGVVarManagerDlg")});
    QVERIFY(many);
    // The first picked tag goes to the topmost shape, the second to the next one down; the other
    // three stay unbound.
    QCOMPARE(five.at(1)->m_strValueCondition, tags.at(1));
    QCOMPARE(five.at(3)->m_strValueCondition, tags.at(2));
    for (int i : {0, 2, 4})
        QVERIFY(five.at(i)->m_strValueCondition.isEmpty());
    QCOMPARE(model()->GetUndoActionCount(), 0UL);
    model()->SetChanged(0);
}

// A page built with these commands is saved; the runtime's page reader
// reads the states, ports, names and links and writes the page back byte
// for byte, and the runtime plays it: a led-style group bound to the
// demo's tag "running" (1 while playing) shows its second member.
void tst_BehaviourCommands::builtPageReadByRuntime()
{
    const QString project = m_fx.copyDemo();
    QVERIFY(!project.isEmpty());
    QVERIFY(openDemo(project, QStringLiteral("main.pvg")));
    const QString pagePath = project + QStringLiteral("/pagefiles/main.pvg");
    // Two rectangles side by side on a free place of the page, red first.
    const QRect redPlace(500, 485, 60, 30), greenPlace(580, 485, 60, 30);
    CGVDrawShape *off = rect(redPlace, 0xE00000, QStringLiteral("LampOff"));
    CGVDrawShape *on = rect(greenPlace, 0x00C000, QStringLiteral("LampOn"));
    view()->Redraw();
    kernel()->UnmarkAllObj(nullptr);
    // Marked through the kernel instead of with the mouse, so no click sets the place where the
    // context menu opens. m_lastClick supplies it by hand.
    kernel()->MarkObj(off, kernel()->GetPageViewPvNum(0));
    kernel()->MarkObj(on, kernel()->GetPageViewPvNum(0));
    m_lastClick = greenPlace.center();
    // One callback serves the three commands that follow: the led choice in row 2, the name
    // "Lamp", and a single port on the right side.
    m_fx.other = [](QDialog &d) -> int {
        if (auto *comp = qobject_cast<CHMICompDesignDlg *>(&d)) {
            pickRow(comp->findChild<QListWidget *>(QStringLiteral("listOpt")), 2);
            return pressOk(d);
        }
        if (auto *name = qobject_cast<CHMINameSetDlg *>(&d)) {
            auto *edit = name->findChild<QLineEdit *>(QStringLiteral("editName"));
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("Lamp"));
            name->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
            return d.result();
        }
        if (auto *ports = qobject_cast<CHMIPortSetDialog *>(&d)) {
            for (const char *n : {"spinLeft", "spinTop", "spinBottom"})
                ports->findChild<QSpinBox *>(QLatin1String(n))->setValue(0);
            ports->findChild<QSpinBox *>(QStringLiteral("spinRight"))->setValue(1);
            return pressOk(d);
        }
        return int(QDialog::Rejected);
    };
    QVERIFY(give(w().Command(QStringLiteral("Composite Graphics Settings..."))));
    // The composite command groups the two rectangles and leaves the new group as the first mark.
    auto *lamp = dynamic_cast<CGVGroupShape *>(kernel()->GetMarkedObjByIndex(0));
    QVERIFY(lamp);
    m_rightClicks = false;
    markAll({lamp});
    QCOMPARE(int(kernel()->GetMarkedObjCount()), 1);
    QVERIFY(w().Command(QStringLiteral("Name..."))->isEnabled());
    QVERIFY(give(w().Command(QStringLiteral("Name..."))));
    QCOMPARE(lamp->GetKeyId1(), QStringLiteral("Lamp"));
    QVERIFY(give(w().Command(QStringLiteral("New Port..."))));
    // Bound directly on the shape, without a dialog; the tag comes from the demo project, so the
    // runtime has a value for it.
    lamp->m_strValueCondition = QStringLiteral("running");
    const QString states = lamp->GetStateString();
    // State 0 shows the red member, state 1 the green one.
    QCOMPARE(states, QStringLiteral("STATE_0$H_H,LampOn@STATE_1$H_H,LampOff"));
    QCOMPARE(portPoints(lamp).size(), 1);
    kernel()->UnmarkAllObj(nullptr);
    // Saves through the shortcut, as a user would. The cleared flag shows that the save took
    // place, and the empty message list that nothing was reported on the way.
    QTest::keyClick(&w(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!model()->IsModified());
    QVERIFY2(m_fx.messages.isEmpty(), qPrintable(m_fx.messages.join(';')));

    // The page is read under the runtime's form and the designer's is set again after the block.
    // The inner scope ends the life of the document before that switch.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    {
        CGVDataModel back;
        QVERIFY2(back.OpenDocument(pagePath), qPrintable(back.LoadError()));
        CGVDrawShape *found = nullptr;
        CGVPage *read = back.GetPage(0);
        for (unsigned long i = 0; i < read->count(); ++i)
            if (read->GetObj(i)->GetKeyId1() == QLatin1String("Lamp"))
                found = read->GetObj(i);
        QVERIFY(found);
        QVERIFY(dynamic_cast<CGVGroupShape *>(found));
        QCOMPARE(found->GetStateString(), states);
        QCOMPARE(found->m_strValueCondition, QStringLiteral("running"));
        QCOMPARE(portPoints(found).size(), 1);
        QFile file(pagePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();
        // Written to a second file, so the page saved by the editor remains the one the runtime
        // plays below.
        const QString again = m_fx.dir.filePath(QStringLiteral("again.pvg"));
        QVERIFY(back.SaveDocument(again));
        QFile second(again);
        QVERIFY(second.open(QIODevice::ReadOnly));
        const QByteArray written = second.readAll();
        // Finds the first differing byte for the failure message alone, which shows 48 bytes of
        // each file from 16 before that place. The verdict comes from comparing the whole
        // contents.
        int at = 0;
        while (at < saved.size() && at < written.size() && saved.at(at) == written.at(at))
            ++at;
        QVERIFY2(written == saved, qPrintable(QStringLiteral("%1 / %2 bytes, first difference at %3: %4 | %5")
                                                  .arg(saved.size()).arg(written.size()).arg(at)
                                                  .arg(QString::fromLatin1(saved.mid(at - 16, 48).toHex()))
                                                  .arg(QString::fromLatin1(written.mid(at - 16, 48).toHex()))));
    }
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);

    // Playing the page needs a virtual display and tools to drive and capture it. The file checks
    // stand before this line, so they do not depend on those programs.
    GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool", "import");
    const QString shot = m_fx.dir.filePath(QStringLiteral("shot"));
    QProcess process;
    m_fx.startRuntime(process, QStringLiteral(VANTOR_EXE),
                      {project, QStringLiteral("shot"), QString(), QStringLiteral("operator"), shot,
                       QStringLiteral("1")});
    QString output;
    // output gathers what the run printed, so that a missing picture can be explained in the
    // failure message.
    const QImage image = ProjectFixture::sessionShot(process, shot, output);
    QVERIFY2(!image.isNull(), qPrintable(output));
    // Setting GV_KEEP_SHOT to a file path keeps the picture for a look by eye.
    if (qEnvironmentVariableIsSet("GV_KEEP_SHOT"))
        image.save(QString::fromLocal8Bit(qgetenv("GV_KEEP_SHOT")));
    // "running" is 1: the group is in state 1, the red member is hidden
    // and the green one shows.
    const QRgb green = image.pixel(greenPlace.center());
    const QRgb red = image.pixel(redPlace.center());
    QVERIFY2(Similar(green, 0x00C000, 30), qPrintable(QString::number(green, 16)));
    // What lies behind the hidden member depends on the demo page, so the check asks only that the
    // pixel is clearly not red.
    QVERIFY2(!Similar(red, 0xE00000, 60), qPrintable(QString::number(red, 16)));
}

// The test class is declared in this .cpp, so the output of moc has to be included at its end for
// the Q_OBJECT code to be built.
QTEST_MAIN(tst_BehaviourCommands)
#include "tst_behaviourcommands.moc"
