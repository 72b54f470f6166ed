/*
 * Presses, drags and releases the mouse on group symbols in a GraphPage and checks the group's
 * state, the value of the tag Lamp and the painted colour. addSymbol builds a frame and a lamp
 * that write to one shared log, so a click handed on to the members can be read there. A group
 * with states keeps the clicks and works as a switch, or as a push button once
 * P_ID_WITH_TWO_BUTTONCLICK is set; a group without states lets clicks through. init enters the
 * tag in the global real-time maps and in the project before it makes the page, and cleanup
 * removes the entries once the page is gone.
 */
#include "Vantor/app/graphpage.h"
#include "Vantor/app/mainwindow.h"
#include "Vantor/core/dbtagobject.h"
#include "Vantor/core/realtimedb.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/items/gvpropids.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "kernel/view/gvdrawview.h"
#include "projectfixture.h"

#include <QtTest/QtTest>
#include <QtWidgets/QMessageBox>

using namespace Fixture;

namespace {

// A filled rectangle that logs the pointer events a group hands it.
class LogRect : public CGVRectShape
{
public:
    LogRect(const QString &key, const GVPRect &r, QStringList &log)
        : CGVRectShape(r)
        , rLog(log)
    {
        SetKeyId1(key);
        SetBrushType(1);
        SetBkColor(GVPColor(0x808080));
    }
    // Logs the member's key with the point it was given, as in "lamp down 100,80". The base class
    // is not called, so logging is all that a press does here.
    void OnLButtonDown(unsigned, CPoint p) override { rLog << QStringLiteral("%1 down %2,%3").arg(GetKeyId1()).arg(p.x).arg(p.y); }
    void OnLButtonUp(unsigned, CPoint p) override { rLog << QStringLiteral("%1 up %2,%3").arg(GetKeyId1()).arg(p.x).arg(p.y); }
    // Refers to the test object's list, which outlives the page and its shapes.
    QStringList &rLog;
};

void move(QWidget *w, const QPoint &p, Qt::MouseButtons held)
{
    // For a move the button argument stays NoButton and the buttons still down go into held. A
    // drag needs Qt::LeftButton there, or the page would see a plain hover.
    QMouseEvent event(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

quint32 rgbAt(QWidget *w, const QPoint &p)
{
    return w->grab().toImage().pixel(p) & 0xFFFFFF;
}

} // namespace

// Groups on a running page as an operator drives them: switches, push
// buttons and symbols whose parts take the clicks.
class tst_GroupActions : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void switchWritesOneThenZero_data();
    void switchWritesOneThenZero();
    void buttonShowsSecondStateWhileHeld();
    void buttonLetGoOverAnotherShape();
    void buttonDragOutAndIn();
    void disabledSwitchLeavesTheTag();
    void groupWithoutStatesPassesClicks_data();
    void groupWithoutStatesPassesClicks();
    void valueSelectsState();

private:
    CGVGroupShape *addSymbol(const QString &states, const QString &key3);
    double lampTag() const;

    MainWindow *m_window = nullptr;
    GraphPage *m_page = nullptr;
    DBTagObject *m_live = nullptr;
    QStringList m_log;
};

void tst_GroupActions::init()
{
    m_log.clear();
    GVSetMessageBoxHook([](const QString &, int) { return int(QMessageBox::Yes); });
    m_window = new MainWindow;
    // The live tag has the id 92. The same id goes into both maps and into the project's tag
    // below, which is how the name Lamp, the project's tag and the live value belong together.
    m_live = new DBTagObject(QStringLiteral("92"), TAG_DT_FLOAT, PERMISSION_READWRITE, 4, QVariant(0.0),
                             TAG_TYPE_IO, nullptr);
    RealTimeDB::rtdb.insert(QStringLiteral("92"), m_live);
    RealTimeDB::varNameMapId.insert(QStringLiteral("Lamp"), QStringLiteral("92"));
    addTag(m_window->Project(), QStringLiteral("Lamp"), Double, 0, CGVParamObj::KindRealTime, 92);
    m_page = new GraphPage(QRectF(), nullptr);
    m_page->resize(400, 300);
    m_page->SwitchPage(0);
}

void tst_GroupActions::cleanup()
{
    delete m_page;
    // The maps are static and would keep their entries into the next test. The entry is removed
    // before m_live is deleted, so no map is left pointing at a freed tag.
    RealTimeDB::rtdb.remove(QStringLiteral("92"));
    RealTimeDB::varNameMapId.remove(QStringLiteral("Lamp"));
    delete m_live;
    delete m_window;
    GVSetMessageBoxHook({});
}

// A symbol of a frame and a lamp at (50, 50) - (150, 110).
CGVGroupShape *tst_GroupActions::addSymbol(const QString &states, const QString &key3)
{
    auto *group = new CGVGroupShape;
    // The frame is added first and the lamp after it, so the lamp is painted on top. Members also
    // receive clicks in this order.
    group->AddShape(new LogRect(QStringLiteral("frame"), GVPRect(50, 50, 150, 110), m_log));
    group->AddShape(new LogRect(QStringLiteral("lamp"), GVPRect(80, 60, 120, 100), m_log));
    group->SetStateString(states);
    // The third key names the tag that the symbol writes to and is not an identifier of the group.
    group->SetKeyId3(key3);
    // The page now owns the group, and the group its members, so cleanup deletes nothing but the
    // page.
    m_page->GetCurPage()->InsertObject(group);
    // The first paint hands the shapes their page widget.
    m_page->grab();
    return group;
}

double tst_GroupActions::lampTag() const
{
    // Reads the value held by the project's tag, not the one in m_live.
    return m_window->Project()->FindParamByName(QStringLiteral("Lamp"))->m_dCurrentValue;
}

void tst_GroupActions::switchWritesOneThenZero_data()
{
    QTest::addColumn<QString>("key3");
    QTest::newRow("tag name") << "Lamp";
    // Text after ';' is not part of the tag name, so both rows must act alike.
    QTest::newRow("tag name before ';'") << "Lamp;switch";
}

void tst_GroupActions::switchWritesOneThenZero()
{
    QFETCH(QString, key3);
    CGVGroupShape *g = addSymbol(QStringLiteral("A$C_C,lamp,808080@B$C_C,lamp,00FF00"), key3);
    g->SetStateType(QStringLiteral("A"));
    // This point lies on the lamp and on the frame beneath it.
    const QPoint lamp(100, 80);
    QCOMPARE(rgbAt(m_page, lamp), quint32(0x808080));
    QTest::mousePress(m_page, Qt::LeftButton, {}, lamp);
    // Presses and moves do nothing to a switch.
    QCOMPARE(g->GetStateType(), QStringLiteral("A"));
    QTest::mouseRelease(m_page, Qt::LeftButton, {}, lamp);
    // The switch changes on release, not on press. Its second state writes 1 to the tag and the
    // first writes 0, so two full clicks bring both the state and the tag back to where they
    // began.
    QCOMPARE(g->GetStateType(), QStringLiteral("B"));
    QCOMPARE(lampTag(), 1.0);
    QCOMPARE(rgbAt(m_page, lamp), quint32(0x00FF00));
    QTest::mousePress(m_page, Qt::LeftButton, {}, lamp);
    QTest::mouseRelease(m_page, Qt::LeftButton, {}, lamp);
    QCOMPARE(g->GetStateType(), QStringLiteral("A"));
    QCOMPARE(lampTag(), 0.0);
    QCOMPARE(rgbAt(m_page, lamp), quint32(0x808080));
    // A symbol with states keeps the clicks from its parts.
    QVERIFY(m_log.isEmpty());
}

void tst_GroupActions::buttonShowsSecondStateWhileHeld()
{
    CGVGroupShape *g = addSymbol(QStringLiteral("A$C_C,lamp,808080@B$C_C,lamp,FF0000"), QStringLiteral("Lamp"));
    // This property turns the switch into a push button: the press selects B and writes 1, and the
    // release goes back to A and writes 0.
    g->PutPropBoolValue(P_ID_WITH_TWO_BUTTONCLICK, 1);
    g->SetStateType(QStringLiteral("A"));
    const QPoint lamp(100, 80);
    QTest::mousePress(m_page, Qt::LeftButton, {}, lamp);
    QCOMPARE(g->GetStateType(), QStringLiteral("B"));
    QCOMPARE(lampTag(), 1.0);
    QCOMPARE(rgbAt(m_page, lamp), quint32(0xFF0000));
    QTest::mouseRelease(m_page, Qt::LeftButton, {}, lamp);
    QCOMPARE(g->GetStateType(), QStringLiteral("A"));
    QCOMPARE(lampTag(), 0.0);
    QCOMPARE(rgbAt(m_page, lamp), quint32(0x808080));
}

void tst_GroupActions::buttonLetGoOverAnotherShape()
{
    CGVGroupShape *g = addSymbol(QStringLiteral("A$C_C,lamp,808080@B$C_C,lamp,FF0000"), QStringLiteral("Lamp"));
    g->PutPropBoolValue(P_ID_WITH_TWO_BUTTONCLICK, 1);
    g->SetStateType(QStringLiteral("A"));
    // Lies under the point where the button is let go. The release must still go to the group that
    // took the press and not to the shape under the mouse, or the tag would stay at 1.
    m_page->GetCurPage()->InsertObject(new LogRect(QStringLiteral("other"), GVPRect(250, 200, 350, 300), m_log));
    m_page->grab();
    QTest::mousePress(m_page, Qt::LeftButton, {}, QPoint(100, 80));
    QCOMPARE(lampTag(), 1.0);
    QCOMPARE(rgbAt(m_page, QPoint(100, 80)), quint32(0xFF0000));
    // Slid off onto another shape and let go there: the button comes up.
    move(m_page, QPoint(300, 250), Qt::LeftButton);
    QTest::mouseRelease(m_page, Qt::LeftButton, {}, QPoint(300, 250));
    QCOMPARE(lampTag(), 0.0);
    QCOMPARE(g->GetStateType(), QStringLiteral("A"));
    QCOMPARE(rgbAt(m_page, QPoint(100, 80)), quint32(0x808080));
}

void tst_GroupActions::buttonDragOutAndIn()
{
    // The states are bare names without changes to members, so this test follows the state and the
    // tag but no colours.
    CGVGroupShape *g = addSymbol(QStringLiteral("A@B"), QStringLiteral("Lamp"));
    g->PutPropBoolValue(P_ID_WITH_TWO_BUTTONCLICK, 1);
    g->SetStateType(QStringLiteral("A"));
    // With this set, a held button follows the pointer: leaving the symbol selects A and writes 0,
    // and coming back selects B and writes 1.
    g->m_bDragFeedback = 1;
    QList<double> written;
    QTest::mousePress(m_page, Qt::LeftButton, {}, QPoint(100, 80));
    written << lampTag();
    move(m_page, QPoint(300, 250), Qt::LeftButton);
    QCOMPARE(g->GetStateType(), QStringLiteral("A"));
    written << lampTag();
    move(m_page, QPoint(100, 80), Qt::LeftButton);
    QCOMPARE(g->GetStateType(), QStringLiteral("B"));
    written << lampTag();
    move(m_page, QPoint(300, 250), Qt::LeftButton);
    QTest::mouseRelease(m_page, Qt::LeftButton, {}, QPoint(300, 250));
    written << lampTag();
    // The values are read after the press, after leaving, after coming back, and after the release
    // outside. The last one shows that a release outside the symbol does not write 1 again.
    QCOMPARE(written, (QList<double>{ 1.0, 0.0, 1.0, 0.0 }));
    QCOMPARE(g->GetStateType(), QStringLiteral("A"));
}

void tst_GroupActions::disabledSwitchLeavesTheTag()
{
    CGVGroupShape *g = addSymbol(QStringLiteral("A@B"), QStringLiteral("Lamp"));
    g->SetStateType(QStringLiteral("A"));
    // A disabled group ignores the whole click. In an enabled one the release would have selected
    // B and written 1.
    g->PutPropBoolValue(P_ID_DISABLED, 1);
    QTest::mouseClick(m_page, Qt::LeftButton, {}, QPoint(100, 80));
    QCOMPARE(g->GetStateType(), QStringLiteral("A"));
    QCOMPARE(lampTag(), 0.0);
}

void tst_GroupActions::groupWithoutStatesPassesClicks_data()
{
    QTest::addColumn<int>("twoState");
    QTest::addColumn<QStringList>("expected");
    // In two-state mode, the default, a group without states still passes presses to the members
    // under the mouse but keeps the release to itself.
    QTest::newRow("default: presses pass, the release stays")
        << 1 << QStringList{ "frame down 100,80", "lamp down 100,80" };
    // With the two-state property off, the release is handed on as well, again to the frame first
    // and then to the lamp.
    QTest::newRow("1353 off: releases pass too")
        << 0 << QStringList{ "frame down 100,80", "lamp down 100,80", "frame up 100,80", "lamp up 100,80" };
}

void tst_GroupActions::groupWithoutStatesPassesClicks()
{
    QFETCH(int, twoState);
    QFETCH(QStringList, expected);
    // The empty state string makes the group pass clicks on. It still names the tag Lamp, so the
    // last check proves that clicks without states write nothing.
    CGVGroupShape *g = addSymbol(QString(), QStringLiteral("Lamp"));
    g->PutPropBoolValue(P_ID_WITH_TWO_STATUS, twoState);
    QTest::mouseClick(m_page, Qt::LeftButton, {}, QPoint(100, 80));
    QCOMPARE(m_log, expected);
    // Only the frame lies under this point.
    m_log.clear();
    QTest::mousePress(m_page, Qt::LeftButton, {}, QPoint(60, 55));
    QCOMPARE(m_log, QStringList{ "frame down 60,55" });
    QTest::mouseRelease(m_page, Qt::LeftButton, {}, QPoint(60, 55));
    QCOMPARE(lampTag(), 0.0);
}

void tst_GroupActions::valueSelectsState()
{
    CGVGroupShape *g = addSymbol(QStringLiteral("Off$C_C,lamp,808080@On$C_C,lamp,00FF00@Fault$C_C,lamp,FF0000"),
                                 QStringLiteral("Lamp"));
    g->SetStateType(QStringLiteral("Off"));
    // The value picks a state by its position, counted from 0: 0 is Off, 1 is On and 2 is Fault.
    // The colour changes with it, without a click.
    g->SetCurrentValue(2.0);
    QCOMPARE(g->GetStateType(), QStringLiteral("Fault"));
    QCOMPARE(rgbAt(m_page, QPoint(100, 80)), quint32(0xFF0000));
}

QTEST_MAIN(tst_GroupActions)
#include "tst_groupactions.moc"
