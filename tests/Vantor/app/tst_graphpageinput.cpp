/*
 * Drives a real GraphPage with synthetic mouse events and checks what reaches its shapes, the tags
 * and the message boxes. A shape carries its actions as text properties such as "19,Speed@42"; a
 * click on the page runs them, and the outcome is read back from the live tag Speed, from the
 * project tag Closed, or from the calls a LogShape recorded. The fixture rebuilds window, tags and
 * page around each test and enters them in static maps and hooks, which cleanup must undo before
 * the next test. Dialog tests first save a small page file to a temporary project folder, then
 * open it by name.
 */
#include "Vantor/app/graphpage.h"
#include "Vantor/app/graphpageinput.h"
#include "Vantor/app/hmidlg.h"
#include "Vantor/app/hmishowdialog.h"
#include "Vantor/app/mainwindow.h"
#include "Vantor/app/runtimeproviders.h"
#include "Vantor/core/dbtagobject.h"
#include "Vantor/core/lindreltime.h"
#include "Vantor/core/realtimedb.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvuserproperties.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdragmode.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvdrawview.h"
#include "shapes/hmi/gvpmovepathshape.h"
#include "projectfixture.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>

using namespace Fixture;

namespace {

// A shape that logs what the page hands to its own handlers.
class LogShape : public CGVDrawShape
{
public:
    // The snap rectangle is also where the tests aim: a point inside it counts as on the shape, a
    // point outside as empty paper.
    explicit LogShape(const GVPRect &r) { NbcSetSnapRect(r); }
    void OnLButtonDown(unsigned f, CPoint p) override { log("ldown", f, p); }
    void OnLButtonUp(unsigned f, CPoint p) override { log("lup", f, p); }
    void OnLButtonDblClk(unsigned f, CPoint p) override { log("ldbl", f, p); }
    void OnMouseLeave(unsigned f, CPoint p) override { log("leave", f, p); }
    // Moves are counted apart from calls, so a test can compare the whole call list without
    // depending on how many moves arrived.
    void OnMouseMove(unsigned, CPoint) override { ++moves; }
    void log(const char *what, unsigned f, CPoint p)
    {
        // Flags are written in hex without prefix: a double click with Alt at 70,80 becomes "ldbl
        // 4001 70,80".
        calls << QStringLiteral("%1 %2 %3,%4").arg(QLatin1String(what)).arg(f, 0, 16).arg(p.x).arg(p.y);
    }
    // Attaches a text property under the given id. Expression texts hold entries parted by '#':
    // "Closed,1#19,Speed@42" sets the tag Closed to 1 and then runs action 19, which writes 42 to
    // Speed.
    void setText(int id, const QString &text) { AddNewPropertyPtr(new CGVUserProperties(id, FANY(text))); }
    QStringList calls;
    int moves = 0;
};

// A pointer move as the window system delivers it, held buttons included.
void move(QWidget *w, const QPoint &p, Qt::MouseButtons held = Qt::NoButton)
{
    // A move has no causing button, so that argument is NoButton, and a drag is told from a plain
    // move by the held buttons alone. sendEvent delivers synchronously, so the page has handled
    // the move when this returns.
    QMouseEvent event(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

} // namespace

// Pointer input of a runtime page as an operator drives it, its shape
// actions, and the page dialogs.
class tst_GraphPageInput : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void flagsWord_data();
    void flagsWord();
    void writeButton_data();
    void writeButton();
    void pressOnEmptyPaperRunsNothing();
    void releaseOffTheShapeStillActs();
    void disabledShapeKeepsItsOwnHandler();
    void userWithoutShapeRightGetsNothing();
    void rightClickShowsPageMenu();
    void designModeLeavesShapesAlone();
    void doubleClick();
    void enteringShapeRunsItsExpression();
    void movePathTakesThePress();
    void dragModeHideButton();
    void dragModeSnapsToGridCell();
    void dialogLoads_data();
    void dialogLoads();
    void dialogCloseRunsNoCloseCode();
    void acceptActionAcceptsOwningDialog();
    void showDialogHasItsLayout();
    void messageBoxes();

private:
    LogShape *addShape(const GVPRect &r);
    void click(const QPoint &p, Qt::KeyboardModifiers mods = Qt::NoModifier);
    QString writePage(const QString &name, int w, int h, const QPoint &pos = QPoint(0, 0));

    MainWindow *m_window = nullptr;
    GraphPage *m_page = nullptr;
    // Owned by the test, though the static tag map points to it as well; cleanup takes it out of
    // the map before deleting it.
    DBTagObject *m_live = nullptr;
    // Texts of the message boxes raised since init, in order, filled by the hook.
    QStringList m_messages;
    // Lives as long as the test object, not one test, so page files written by earlier tests and
    // data rows are still there later.
    QTemporaryDir m_dir;
    // Registered by address with the drag mode provider, so it has to outlive that registration,
    // which cleanup ends.
    RuntimeDragMode m_dragMode;
};

// Builds the window first because the tags go into its project, then the live tag, then the page.
// Speed exists twice, as a project tag and as the live tag 91 bound to it, so a test can see
// whether a write got through to the live side.
void tst_GraphPageInput::init()
{
    m_messages.clear();
    // Stands in for the modal box, which would otherwise wait for a user: the text is logged and
    // the answer is Yes. The lambda captures this, so it must be replaced before the test object
    // goes.
    GVSetMessageBoxHook([this](const QString &text, int) {
        m_messages << text;
        return int(QMessageBox::Yes);
    });
    m_window = new MainWindow;
    m_live = new DBTagObject(QStringLiteral("91"), TAG_DT_FLOAT, PERMISSION_READWRITE, 4, QVariant(0.0),
                             TAG_TYPE_IO, nullptr);
    RealTimeDB::rtdb.insert(QStringLiteral("91"), m_live);
    // Actions name the tag "Speed"; this entry leads from that name to the key "91" under which
    // the live tag is stored.
    RealTimeDB::varNameMapId.insert(QStringLiteral("Speed"), QStringLiteral("91"));
    // The project tag shows the live tag, as the engine binds them.
    m_live->SetParamObj(addTag(m_window->Project(), QStringLiteral("Speed"), Double, 0, CGVParamObj::KindRealTime, 91));
    // Closed has no live tag behind it. Starting at 0, it shows through m_dCurrentValue whether an
    // expression ran.
    addTag(m_window->Project(), QStringLiteral("Closed"), Double, 0);
    m_page = new GraphPage(QRectF(), nullptr);
    m_page->resize(400, 300);
    m_page->SwitchPage(0);
    GVDragModeProvider::Register(&m_dragMode);
    // The mode is a static setting, so a drag test that turned it on would change the tests after
    // it without this reset.
    RuntimeDragMode::SetDragMode(false);
}

// The page goes first, while the tags and window it works with still exist. The map entries go
// before m_live, so no static map is left with a dangling pointer.
void tst_GraphPageInput::cleanup()
{
    delete m_page;
    RealTimeDB::rtdb.remove(QStringLiteral("91"));
    RealTimeDB::varNameMapId.remove(QStringLiteral("Speed"));
    delete m_live;
    delete m_window;
    GVDragModeProvider::Register(nullptr);
    GVSetMessageBoxHook({});
    // writePage points this static path at the temporary folder; clearing it keeps that from
    // leaking into tests that need no project.
    LindrelTime::m_sProjectPath.clear();
}

LogShape *tst_GraphPageInput::addShape(const GVPRect &r)
{
    auto *shape = new LogShape(r);
    m_page->GetCurPage()->InsertObject(shape);
    return shape;
}

void tst_GraphPageInput::click(const QPoint &p, Qt::KeyboardModifiers mods)
{
    QTest::mousePress(m_page, Qt::LeftButton, mods, p);
    QTest::mouseRelease(m_page, Qt::LeftButton, mods, p);
}

// Expected flag words per modifier: the left button gives 0x0001, and a modifier adds its own bit,
// so Alt alone makes 0x4000 + 0x0001 = 0x4001.
void tst_GraphPageInput::flagsWord_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("flags");
    QTest::newRow("none") << int(Qt::NoModifier) << 0x0001;
    QTest::newRow("shift") << int(Qt::ShiftModifier) << 0x1001;
    QTest::newRow("control") << int(Qt::ControlModifier) << 0x2001;
    QTest::newRow("alt") << int(Qt::AltModifier) << 0x4001;
    // Shift and Control count when held alone; together they cancel out, and the word stays that
    // of a bare left button.
    QTest::newRow("shift with control adds nothing") << int(Qt::ShiftModifier | Qt::ControlModifier) << 0x0001;
    QTest::newRow("keypad is not a modifier here") << int(Qt::KeypadModifier | Qt::AltModifier) << 0x4001;
}

void tst_GraphPageInput::flagsWord()
{
    QFETCH(int, modifiers);
    QFETCH(int, flags);
    const auto mods = Qt::KeyboardModifiers(modifiers);
    // The function is checked by itself first, then through a real click, so a failure tells a
    // wrong word from a word lost on the way to the shape.
    QCOMPARE(int(ShapeMouseFlags(mods)), flags);
    LogShape *shape = addShape(GVPRect(50, 50, 150, 100));
    click(QPoint(60, 70), mods);
    const QString hex = QString::number(flags, 16);
    QCOMPARE(shape->calls, (QStringList{"ldown " + hex + " 60,70", "lup " + hex + " 60,70"}));
}

// A value of -1 means the write was refused, because writeButton presets the tag to -1. The told
// column is the exact refusal text, empty when nothing may be reported.
void tst_GraphPageInput::writeButton_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("user"); // 0 none, 1 with the tag right, 2 without
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("told");
    QTest::newRow("nobody logged on") << "19,Speed@42" << 0 << 42.0 << "";
    QTest::newRow("operator with the tag right") << "19,Speed@42" << 1 << 42.0 << "";
    QTest::newRow("operator without the tag right")
        << "19,Speed@42" << 2 << -1.0 << "42 was not stored into Speed: the user Op has no right to write it";
    // Ending at 0 instead of the preset -1 shows that text which is no number still leads to a
    // write.
    QTest::newRow("not a number writes 0") << "19,Speed@x#19,Speed@" << 0 << 0.0 << "";
    // The quit action is refused without a message or event, and the entry after '#' still runs,
    // leaving 7.
    QTest::newRow("quit without exit right, then write") << "15,0#19,Speed@7" << 1 << 7.0 << "";
    QTest::newRow("past the tag's maximum")
        << "19,Speed@10000" << 1 << -1.0 << "10000 was not stored into Speed: outside the range of the tag, -9999 to 9999";
    // The limit itself is allowed: 9999 is stored, while 10000 in the row above is refused.
    QTest::newRow("the tag's maximum") << "19,Speed@9999" << 1 << 9999.0 << "";
}

void tst_GraphPageInput::writeButton()
{
    QFETCH(QString, action);
    QFETCH(int, user);
    QFETCH(double, value);
    QFETCH(QString, told);
    // Set to a value no successful row ends on, so that "not written" and "0 written" can be told
    // apart.
    m_live->SetData(QVariant(-1.0), false);
    // Writing Speed now takes right 5. User kind 1 gets rights 1 and 5, kind 2 just right 1; with
    // kind 0 nobody is logged on, and the write goes through all the same.
    m_window->Project()->FindParamByName(QStringLiteral("Speed"))->m_nSafetyZone = 5;
    if (user) {
        QList<int> rights{1};
        if (user == 1)
            rights << 5;
        m_window->SetCurrentUser(addUser(m_window->Project(), QStringLiteral("Op"), QStringLiteral("pw"), rights, 0));
    }
    LogShape *shape = addShape(GVPRect(50, 50, 150, 100));
    shape->setText(P_SHAPE_ONUP_EXP, action);
    // Counted after the logon, so that just the events raised by the click are compared below.
    const int events = m_window->Events().size();
    click(QPoint(100, 75));
    QCOMPARE(m_live->GetData().toDouble(), value);
    // A refused write says why on the panel and as an event of the tag.
    QCOMPARE(m_messages, told.isEmpty() ? QStringList() : QStringList{told});
    QStringList raised;
    // Name and text are joined with '|', so one comparison proves both that the event belongs to
    // Speed and that it carries the same words as the message box.
    for (int i = events; i < m_window->Events().size(); ++i)
        raised << m_window->Events().at(i).name + QLatin1Char('|') + m_window->Events().at(i).text;
    QCOMPARE(raised, told.isEmpty() ? QStringList() : QStringList{QStringLiteral("Speed|") + told});
}

// The first click makes the shape current and writes 42. The tag is then set back to 0, so a press
// on empty paper that still reached the old shape would show up as a second write.
void tst_GraphPageInput::pressOnEmptyPaperRunsNothing()
{
    LogShape *shape = addShape(GVPRect(50, 50, 150, 100));
    shape->setText(P_SHAPE_ONUP_EXP, QStringLiteral("19,Speed@42"));
    QTest::mousePress(m_page, Qt::LeftButton, {}, QPoint(60, 60));
    QTest::mouseRelease(m_page, Qt::LeftButton, {}, QPoint(60, 60));
    m_live->SetData(QVariant(0.0), false);
    QTest::mousePress(m_page, Qt::LeftButton, {}, QPoint(300, 250));
    QVERIFY(!m_page->GetView()->GetCurrentShape());
    QVERIFY(!m_page->m_pPressedShape);
    QTest::mouseRelease(m_page, Qt::LeftButton, {}, QPoint(300, 250));
    QCOMPARE(m_live->GetData().toDouble(), 0.0);
    // The two entries are the press and release of the first click; the second click added none.
    QCOMPARE(shape->calls.size(), 2);
}

// The press ties the shape to the pointer until release. Held moves outside it bring a leave call
// per move and end the hover, yet the shape stays current, and the release is delivered to it with
// coordinates outside its rectangle.
void tst_GraphPageInput::releaseOffTheShapeStillActs()
{
    LogShape *shape = addShape(GVPRect(50, 50, 150, 100));
    shape->setText(P_SHAPE_ONUP_EXP, QStringLiteral("19,Speed@42"));
    QTest::mousePress(m_page, Qt::LeftButton, {}, QPoint(60, 60));
    QCOMPARE(m_page->m_pPressedShape, shape);
    move(m_page, QPoint(300, 200), Qt::LeftButton);
    move(m_page, QPoint(310, 210), Qt::LeftButton);
    QCOMPARE(shape->calls.count(QStringLiteral("leave 1 300,200")), 1);
    QCOMPARE(shape->calls.count(QStringLiteral("leave 1 310,210")), 1);
    QCOMPARE(m_page->GetView()->GetCurrentShape(), shape);
    QVERIFY(!m_page->HoverShape());
    QTest::mouseRelease(m_page, Qt::LeftButton, {}, QPoint(310, 210));
    QCOMPARE(m_live->GetData().toDouble(), 42.0);
    QCOMPARE(shape->calls.last(), QStringLiteral("lup 1 310,210"));
}

// Disabling stops the release expression but not the shape's own mouse handlers: the calls are
// complete, while Speed and Closed both stay 0.
void tst_GraphPageInput::disabledShapeKeepsItsOwnHandler()
{
    LogShape *shape = addShape(GVPRect(50, 50, 150, 100));
    shape->setText(P_SHAPE_ONUP_EXP, QStringLiteral("Closed,1#19,Speed@42"));
    shape->AddNewPropertyPtr(new CGVUserProperties(P_ID_DISABLED, FANY(1)));
    click(QPoint(100, 75));
    QCOMPARE(shape->calls, (QStringList{"ldown 1 100,75", "lup 1 100,75"}));
    QCOMPARE(m_live->GetData().toDouble(), 0.0);
    // Its release texts set nothing either.
    QCOMPARE(m_window->Project()->FindParamByName(QStringLiteral("Closed"))->m_dCurrentValue, 0.0);
}

void tst_GraphPageInput::userWithoutShapeRightGetsNothing()
{
    LogShape *shape = addShape(GVPRect(50, 50, 150, 100));
    shape->setText(P_SHAPE_ONUP_EXP, QStringLiteral("Closed,1#19,Speed@42"));
    // Property 2301 holds, as text, the right needed to operate the shape. The user added below
    // has right 1 but not 7.
    shape->setText(2301, QStringLiteral("7"));
    m_window->SetCurrentUser(addUser(m_window->Project(), QStringLiteral("Op"), QStringLiteral("pw"), {1}));
    move(m_page, QPoint(100, 75));
    QCOMPARE(m_page->HoverShape(), shape); // the highlight still follows
    QVERIFY(shape->m_bHighlight);
    click(QPoint(100, 75));
    // The click says why it did nothing.
    QCOMPARE(m_messages, QStringList{QStringLiteral("The user Op has no right to operate this shape")});
    // The refusal is recorded as an event too, with the same text as the box.
    QCOMPARE(m_window->Events().last().text, m_messages.first());
    QTest::mouseDClick(m_page, Qt::LeftButton, {}, QPoint(100, 75));
    QVERIFY(shape->calls.isEmpty());
    QCOMPARE(m_live->GetData().toDouble(), 0.0);
    QCOMPARE(m_window->Project()->FindParamByName(QStringLiteral("Closed"))->m_dCurrentValue, 0.0);

    // The right is added to the user already logged on, and the next click works, so rights are
    // looked up at the time of the click and not kept from the logon.
    m_window->CurrentUser()->m_lstRights << 7;
    click(QPoint(100, 75));
    QCOMPARE(m_live->GetData().toDouble(), 42.0);
}

void tst_GraphPageInput::rightClickShowsPageMenu()
{
    LogShape *shape = addShape(GVPRect(50, 50, 150, 100));
    shape->setText(P_SHAPE_ONUP_EXP, QStringLiteral("19,Speed@42"));
    QStringList seen;
    // Queued before the press because the menu runs its own event loop: the timer fires inside it,
    // collects the entries and closes the menu. Without the close the release would not return.
    QTimer::singleShot(0, [&seen] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (QAction *a : menu->actions())
                seen << a->text();
            menu->close();
        }
    });
    QTest::mousePress(m_page, Qt::RightButton, {}, QPoint(100, 75));
    QTest::mouseRelease(m_page, Qt::RightButton, {}, QPoint(100, 75));
    // A QMenu keeps separators as actions, so they would be part of this count.
    QCOMPARE(seen.size(), 5);
    // The right button must not run the release expression, even though it was pressed and let go
    // on the shape.
    QCOMPARE(m_live->GetData().toDouble(), 0.0);
}

// In design mode the page passes neither clicks nor moves to its shapes, so there are no calls, no
// hover and no write.
void tst_GraphPageInput::designModeLeavesShapesAlone()
{
    LogShape *shape = addShape(GVPRect(50, 50, 150, 100));
    shape->setText(P_SHAPE_ONUP_EXP, QStringLiteral("19,Speed@42"));
    m_page->GetCurrentModel()->SetDesignMode(1);
    click(QPoint(100, 75));
    move(m_page, QPoint(101, 75));
    QVERIFY(shape->calls.isEmpty());
    QVERIFY(!m_page->HoverShape());
    QCOMPARE(m_live->GetData().toDouble(), 0.0);
}

void tst_GraphPageInput::doubleClick()
{
    LogShape *shape = addShape(GVPRect(50, 50, 150, 100));
    shape->setText(P_SHAPE_DCLICK_EXP, QStringLiteral("Closed,5"));
    QTest::mouseDClick(m_page, Qt::LeftButton, Qt::AltModifier, QPoint(70, 80));
    // Looks for the one entry instead of the whole list, so other calls made around the double
    // click do not matter.
    QVERIFY(shape->calls.contains(QStringLiteral("ldbl 4001 70,80")));
    QCOMPARE(m_window->Project()->FindParamByName(QStringLiteral("Closed"))->m_dCurrentValue, 5.0);
}

// Moving from a to b hands over the highlight and runs the expression of b on entry. The leave
// call of a carries the new pointer position, 210,60, and flag 1 although no button is held.
void tst_GraphPageInput::enteringShapeRunsItsExpression()
{
    LogShape *a = addShape(GVPRect(50, 50, 150, 100));
    LogShape *b = addShape(GVPRect(200, 50, 300, 100));
    b->setText(P_SHAPE_ONWHILE_EXP, QStringLiteral("Closed,4"));
    move(m_page, QPoint(60, 60));
    QCOMPARE(m_page->GetView()->GetCurrentShape(), a);
    move(m_page, QPoint(210, 60));
    move(m_page, QPoint(220, 60));
    QCOMPARE(m_page->GetView()->GetCurrentShape(), b);
    QCOMPARE(m_page->HoverShape(), b);
    QVERIFY(!a->m_bHighlight);
    QVERIFY(b->m_bHighlight);
    QCOMPARE(a->calls, QStringList{"leave 1 210,60"});
    QCOMPARE(m_window->Project()->FindParamByName(QStringLiteral("Closed"))->m_dCurrentValue, 4.0);
    // Leaving for empty paper must clear the highlight too, not just a change to another shape.
    move(m_page, QPoint(390, 290));
    QVERIFY(!m_page->HoverShape());
    QVERIFY(!b->m_bHighlight);
}

// The cart names its path by the key "Track". A press on the cart is therefore turned over to the
// path, which links itself to the cart and becomes the pressed shape; the cart's own handler sees
// nothing.
void tst_GraphPageInput::movePathTakesThePress()
{
    auto *path = new CGVPMovePathShape;
    path->NbcSetSnapRect(GVPRect(10, 200, 390, 210));
    path->SetKeyId1(QStringLiteral("Track"));
    m_page->GetCurPage()->InsertObject(path);
    LogShape *cart = addShape(GVPRect(50, 50, 150, 100));
    cart->setText(P_ID_LINK_MOVE_PATH_SHAPE, QStringLiteral("Track"));
    QTest::mousePress(m_page, Qt::LeftButton, {}, QPoint(60, 60));
    QCOMPARE(path->m_pLinkShape, static_cast<CGVDrawShape *>(cart));
    QCOMPARE(m_page->m_pPressedShape, static_cast<CGVDrawShape *>(path));
    QVERIFY(cart->calls.isEmpty());
    QTest::mouseRelease(m_page, Qt::LeftButton, {}, QPoint(60, 60));
}

void tst_GraphPageInput::dragModeHideButton()
{
    RuntimeDragMode::SetDragMode(true);
    LogShape *shape = addShape(GVPRect(50, 50, 150, 100));
    QVERIFY(shape->IsVisible());
    // The hide button sits in the top right corner of the shape: this point is 10 left of its
    // right edge at 150 and 2 below its top at 50.
    QTest::mousePress(m_page, Qt::LeftButton, {}, QPoint(140, 52));
    QVERIFY(!shape->IsVisible());
    // Hiding must not arm a drag as well: the state stays 0 and timer 3 is not started.
    QCOMPARE(m_page->m_nDragState, 0);
    QVERIFY(!m_page->TimerRunning(3));
    QTest::mouseRelease(m_page, Qt::LeftButton, {}, QPoint(140, 52));
}

// A press arms the drag (state 1) and starts timer 3, the first held move begins it (state 2), and
// the release snaps the shape and returns to 0.
void tst_GraphPageInput::dragModeSnapsToGridCell()
{
    RuntimeDragMode::SetDragMode(true);
    LogShape *shape = addShape(GVPRect(20, 20, 80, 60));
    QTest::mousePress(m_page, Qt::LeftButton, {}, QPoint(40, 40));
    QCOMPARE(m_page->m_nDragState, 1);
    QVERIFY(m_page->TimerRunning(3));
    move(m_page, QPoint(120, 90), Qt::LeftButton);
    QCOMPARE(m_page->m_nDragState, 2);
    move(m_page, QPoint(230, 140), Qt::LeftButton);
    // The centre jumps to the pointer and the grab offset is dropped: the press was at 40,40, 10
    // left of the centre at 50,40, yet the centre lands exactly on 230,140.
    QCOMPARE(shape->GetSnapRect().Center(), GVPPoint(230, 140));
    // The target cell shows in red while dragging.
    const QImage shot = m_page->grab().toImage();
    // Searches two pixels to either side, so the exact placement and width of the drawn line do
    // not matter.
    auto redAt = [&shot](int x, int y) {
        for (int dx = -2; dx <= 2; ++dx) {
            const QColor c = shot.pixelColor(x + dx, y);
            if (c.red() > 200 && c.green() < 100 && c.blue() < 100)
                return true;
        }
        return false;
    };
    // The target cell is centred on 220,120 and 100 wide, so its sides cross this row at 170 and
    // 270. No red at 220 shows that the cell is outlined, not filled.
    QVERIFY(redAt(170, 120));
    QVERIFY(redAt(270, 120));
    QVERIFY(!redAt(220, 120));
    // Grid cells of 100 start at the page's border of 20.
    QTest::mouseRelease(m_page, Qt::LeftButton, {}, QPoint(230, 140));
    // The grid positions lie at 20 + n * 100, so 230 snaps to 20 + 200 = 220 and 140 to 20 + 100 =
    // 120.
    QCOMPARE(shape->GetSnapRect().Center(), GVPPoint(220, 120));
    QCOMPARE(m_page->m_nDragState, 0);
    QVERIFY(!m_page->m_pPressedShape);
    const QImage after = m_page->grab().toImage();
    // The red side has little green, so a higher value at the same spot shows that the marker is
    // gone after the release.
    QVERIFY(after.pixelColor(170, 120).green() > 100);
    // A release while only armed moves nothing.
    QTest::mousePress(m_page, Qt::LeftButton, {}, QPoint(220, 120));
    QTest::mouseRelease(m_page, Qt::LeftButton, {}, QPoint(220, 120));
    QCOMPARE(shape->GetSnapRect().Center(), GVPPoint(220, 120));
}

// Saves a one-page file under pagefiles of the temporary project and returns its path, or an empty
// string when saving fails, which callers check first. The project path is set here as well, so a
// dialog can then be opened by bare file name.
QString tst_GraphPageInput::writePage(const QString &name, int w, int h, const QPoint &pos)
{
    const QString folder = m_dir.path() + QStringLiteral("/pagefiles/");
    QDir().mkpath(folder);
    QFile dat(m_dir.path() + QStringLiteral("/main.dat"));
    dat.open(QIODevice::WriteOnly);
    dat.close();
    LindrelTime::m_sProjectPath = m_dir.path();
    m_window->GetAppPath();
    CGVDataModel model;
    CGVPage *page = model.AllocPage(0);
    page->SetSize(GVPSize(w, h));
    page->m_ptWindowPos = GVPPoint(pos.x(), pos.y());
    // The two conditions write different tags, so a test can tell whether the open or the close
    // code ran: Speed becomes 3 on opening, Closed becomes 1 on closing.
    page->m_strOpenCondition = QStringLiteral("Speed,3");
    page->m_strCloseCondition = QStringLiteral("Closed,1");
    model.InsertPage(page);
    const QString path = folder + name;
    if (!model.SaveDocument(path))
        return QString();
    return path;
}

// The file column is the name saved, asked the name the dialog opens. Files of earlier rows remain
// in the folder, so a row for a missing file has to ask for a name that no row writes.
void tst_GraphPageInput::dialogLoads_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("plain") << "Dlg.pvg" << "Dlg.pvg" << true;
    QTest::newRow("extension in capitals") << "Dlg.PVG" << "Dlg.PVG" << true;
    // The file does exist under this very name; the missing extension alone keeps it from loading.
    QTest::newRow("name without extension") << "Dlg" << "Dlg" << false;
    QTest::newRow("missing file") << "Dlg.pvg" << "Other.pvg" << false;
}

void tst_GraphPageInput::dialogLoads()
{
    QFETCH(QString, file);
    QFETCH(QString, asked);
    QFETCH(bool, loaded);
    QVERIFY(!writePage(file, 320, 180, QPoint(37, 53)).isEmpty());
    CHMIDlg dlg(asked);
    QCOMPARE(m_window->DialogPage(), dlg.Page());
    // The page gets its owning dialog just when the file loaded, which makes the owner the sign of
    // success. The window knows the dialog's page in either case.
    QCOMPARE(dlg.Page()->OwnerDlg() == &dlg, loaded);
    if (loaded) {
        // The dialog takes its size from the page, already before it is shown. Size and position
        // are compared again after exposure, since showing a window could still move or resize it.
        QCOMPARE(dlg.size(), QSize(320, 180));
        // At the page's dialog position, as the screen layout placed it.
        QCOMPARE(dlg.pos(), QPoint(37, 53));
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QCOMPARE(dlg.pos(), QPoint(37, 53));
        QCOMPARE(dlg.size(), QSize(320, 180));
        QCOMPARE(dlg.Page()->getFileName(), asked);
        // The open expression ran.
        QCOMPARE(m_window->Project()->FindParamByName(QStringLiteral("Speed"))->m_dCurrentValue, 3.0);
    } else {
        QVERIFY(!dlg.Page()->GetCurPage() || dlg.Page()->OwnerDlg() == nullptr);
    }
}

// Both close() and Close() hide the dialog without running the page's close condition, so Closed
// stays 0. Accepting is what runs it.
void tst_GraphPageInput::dialogCloseRunsNoCloseCode()
{
    QVERIFY(!writePage(QStringLiteral("Dlg.pvg"), 200, 100).isEmpty());
    CGVParamObj *closed = m_window->Project()->FindParamByName(QStringLiteral("Closed"));
    {
        CHMIDlg dlg(QStringLiteral("Dlg.pvg"));
        dlg.show();
        dlg.close();
        QVERIFY(!dlg.isVisible());
        // Closing hid the dialog without destroying it, so the same object can be shown again for
        // the second way of closing.
        dlg.show();
        dlg.Close();
        QVERIFY(!dlg.isVisible());
        QCOMPARE(closed->m_dCurrentValue, 0.0);
    }
    CHMIDlg dlg(QStringLiteral("Dlg.pvg"));
    dlg.show();
    dlg.accept();
    QCOMPARE(closed->m_dCurrentValue, 1.0);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    // The window lets go of the dialog's page on accept, while the dialog object itself still
    // exists.
    QVERIFY(!m_window->DialogPage());
}

void tst_GraphPageInput::acceptActionAcceptsOwningDialog()
{
    QVERIFY(!writePage(QStringLiteral("Dlg.pvg"), 300, 200).isEmpty());
    // ShowDlg returns while the modal dialog is still open, so the test can go on to click inside
    // it.
    m_page->ShowDlg(QStringLiteral("Dlg.pvg"));
    auto *dlg = m_page->findChild<CHMIDlg *>();
    QVERIFY(dlg);
    QVERIFY(dlg->isVisible());
    QVERIFY(dlg->isModal());
    GraphPage *inner = dlg->Page();
    auto *shape = new LogShape(GVPRect(10, 10, 100, 60));
    // Action 20 accepts the dialog that owns the page on which the shape lies, so the shape goes
    // onto the inner page and the clicks go there too.
    shape->setText(P_SHAPE_ONUP_EXP, QStringLiteral("20,0"));
    inner->GetCurPage()->InsertObject(shape);
    QTest::mousePress(inner, Qt::LeftButton, {}, QPoint(50, 30));
    QTest::mouseRelease(inner, Qt::LeftButton, {}, QPoint(50, 30));
    QVERIFY(!dlg->isVisible());
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
    // Accepting through the action runs the page's close condition just as a direct accept() does.
    QCOMPARE(m_window->Project()->FindParamByName(QStringLiteral("Closed"))->m_dCurrentValue, 1.0);

    // A second dialog replaces the first.
    QPointer<CHMIDlg> first(dlg);
    m_page->ShowDlg(QStringLiteral("Dlg.pvg"));
    // The accepted dialog had stayed as a hidden child of the page. The pointer is null straight
    // after the call, so ShowDlg has deleted it by the time it returns.
    QVERIFY(!first);
    QCOMPARE(m_page->findChildren<CHMIDlg *>().size(), 1);
}

// Created without a file name, the dialog has its fixed size and title and a page object, but no
// document loaded into it.
void tst_GraphPageInput::showDialogHasItsLayout()
{
    CHMIShowDialog dlg;
    QCOMPARE(dlg.objectName(), QStringLiteral("CHMIShowDialog"));
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Dialog"));
    QCOMPARE(dlg.size(), QSize(586, 526));
    QVERIFY(dlg.Page());
    QVERIFY(!dlg.Page()->GetCurPage() || dlg.Page()->getFileName().isEmpty());
}

void tst_GraphPageInput::messageBoxes()
{
    m_page->ShowMsg(QStringLiteral("Pump started"));
    // A number is shown as plain decimal text with its sign.
    m_page->MsgNumber(-17);
    QCOMPARE(m_messages, (QStringList{"Pump started", "-17"}));
}

// Supplies a main with the QApplication that widgets need. The moc output is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_GraphPageInput)
#include "tst_graphpageinput.moc"
