/*
 * Checks how shapes blink and how the mouse picks them on a GraphPage while the global form is
 * GV_FORM_WINDOWS_RUNTIME. For blinking, a shape gets a condition that names the tag level; a test
 * writes the tag's value and calls UpdateParamData, which evaluates the condition and starts or
 * stops the shape's timer. The timer changes the phase only while the event loop runs, which
 * happens inside qWait and the QTRY macros. Results are read from the shape's own fields and from
 * grabbed pixels. The form is shared by the whole process, so it is set once before the tests and
 * put back after them.
 */
#include "Vantor/app/graphpage.h"
#include "Vantor/app/mainwindow.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "kernel/view/gvdrawview.h"
#include "projectfixture.h"

#include <QtTest/QtTest>

using namespace Fixture;

namespace {

// Records its timer calls and the pointer events that reach it.
class TimedRect : public CGVRectShape
{
public:
    explicit TimedRect(const GVPRect &r, const QString &key = QString()) : CGVRectShape(r)
    {
        if (!key.isEmpty())
            SetKeyId1(key);
    }
    // The base class is not called, so a blink step seen in a test cannot come from the shape's
    // own OnTimer.
    void OnTimer(int id) override { timerIds.append(id); }
    void OnLButtonDblClk(unsigned, CPoint) override { ++doubleClicks; }
    QList<int> timerIds;
    int doubleClicks = 0;
};

const quint32 kGreen = 0x00FF00;
const quint32 kWhite = 0xFFFFFF;

} // namespace

// The Windows runtime form of the page widget: shapes blink on their own
// 500 ms timers, and picking reaches through groups.
class tst_GraphPageWindows : public QObject
{
    Q_OBJECT

private:
    MainWindow *m_window = nullptr;
    GraphPage *m_page = nullptr;
    CGVPage *page() { return m_page->GetCurrentModel()->GetPage(0); }
    CGVParamObj *level() { return m_window->Project()->FindParamByName(QStringLiteral("level")); }

    TimedRect *addRect(const GVPRect &r)
    {
        // Fill, line, font and pattern each get their own colour and the line a width of 3. If a
        // stopped blink put one saved value in another's place, the comparisons would show it.
        auto *shape = new TimedRect(r);
        shape->SetBkColor(GVPColor(kGreen));
        shape->SetLineColor(GVPColor(0x000000));
        shape->SetFontColor(GVPColor(0x101010));
        shape->SetPatternColor(GVPColor(0x202020));
        shape->SetLineWidth(3);
        // The condition is just the tag's name, so a non-zero value means blink and zero means
        // stop.
        shape->PutPropStringValue(P_ID_BLINK_CONDITION, QStringLiteral("level"));
        page()->InsertObject(shape);
        return shape;
    }
    // Blinks with the expression true: one redraw tick starts it.
    void startBlinking()
    {
        // The page is switched to and painted once before the tick, so that blinking starts on
        // shapes already shown in their normal look.
        m_page->SwitchPage(0);
        m_page->grab();
        // The value must be set before the call below, because that tick is what evaluates the
        // condition. The shape starts in phase 0 and changes its look only at the first timer
        // tick.
        level()->m_dCurrentValue = 1;
        m_page->UpdateParamData(page());
    }
    quint32 rgbAt(int x, int y)
    {
        // The grab paints the widget anew, so the pixel shows the current state of the shapes
        // without waiting for a paint event.
        return m_page->grab().toImage().pixel(x, y) & 0xFFFFFF;
    }

private slots:
    void initTestCase()
    {
        GV_GLOBAL::SetForm(GV_FORM_WINDOWS_RUNTIME);
    }
    void cleanupTestCase()
    {
        // Puts back the Linux runtime form, since the setting belongs to the process and not to
        // this test object.
        GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    }
    void init()
    {
        m_window = new MainWindow;
        addTag(m_window->Project(), QStringLiteral("level"), Double, 0);
        // Blink conditions are expressions, so the parser has to be ready. It is set up once the
        // tag level exists in the project.
        m_window->InitParser();
        m_page = new GraphPage;
        m_page->resize(400, 300);
    }
    void cleanup()
    {
        delete m_page;
        m_page = nullptr;
        delete m_window;
        m_window = nullptr;
    }

    void steadyExpressionKeepsOneTimer()
    {
        TimedRect *shape = addRect(GVPRect(50, 50, 150, 150));
        startBlinking();
        QCOMPARE(shape->m_bBlinking, 1);
        // A running timer has an id above 0; after a stop the field holds -1.
        const int id = shape->m_nFlashTimerId;
        QVERIFY(id > 0);
        // The expression stays true through these ticks. Each must leave the timer alone, since a
        // new timer per tick would begin its 500 ms again and the phase might never change.
        for (int i = 0; i < 5; ++i)
            m_page->UpdateParamData(page());
        QCOMPARE(shape->m_nFlashTimerId, id);
        // Ticks are due at 500 and 1000 ms, which leaves 150 ms of slack for the second one.
        QTest::qWait(1150);
        // Two ticks of the one timer, each also given to OnTimer.
        QVERIFY(shape->timerIds.size() >= 2);
        QCOMPARE(QSet<int>(shape->timerIds.begin(), shape->timerIds.end()), QSet<int>{id});
        // A redraw tick only looks at the expression.
        const int phase = shape->m_nBlinkPhase;
        // No events are handled between reading these values and comparing them, so only
        // UpdateParamData itself could change the phase or colour.
        const quint32 bk = shape->GetBkColor();
        m_page->UpdateParamData(page());
        QCOMPARE(shape->m_nBlinkPhase, phase);
        QCOMPARE(quint32(shape->GetBkColor()), bk);
    }

    void coloursAndWidthAlternate()
    {
        TimedRect *shape = addRect(GVPRect(50, 50, 150, 150));
        QCOMPARE(rgbAt(100, 100), kGreen);
        startBlinking();
        // Without a blink colour: blue fill, yellow line and text, width + 2.
        QTRY_COMPARE_WITH_TIMEOUT(shape->m_nBlinkPhase, 1, 1500);
        // QTRY returns soon after the phase changes, and the checks that follow do not run the
        // event loop. The phase therefore cannot move on between them.
        QCOMPARE(rgbAt(100, 100), 0x0000FFu);
        QCOMPARE(quint32(shape->GetBkColor()), 0x0000FFu);
        QCOMPARE(quint32(shape->GetPatternColor()), 0x0000FFu);
        QCOMPARE(quint32(shape->GetLineColor()), 0xFFFF00u);
        QCOMPARE(quint32(shape->GetFontColor()), 0xFFFF00u);
        QCOMPARE(shape->GetLineWidth(), 5);
        QCOMPARE(rgbAt(50, 100), 0xFFFF00u); // the widened yellow edge
        // The next tick puts the saved look back. The limit of 1500 ms is three timer periods, so
        // a slow machine does not fail the test.
        QTRY_COMPARE_WITH_TIMEOUT(shape->m_nBlinkPhase, 0, 1500);
        QCOMPARE(rgbAt(100, 100), kGreen);
        QCOMPARE(quint32(shape->GetLineColor()), 0x000000u);
        QCOMPARE(quint32(shape->GetFontColor()), 0x101010u);
        QCOMPARE(quint32(shape->GetPatternColor()), 0x202020u);
        QCOMPARE(shape->GetLineWidth(), 3);
    }

    void blinkColourIsInvertedWithin24Bits()
    {
        TimedRect *shape = addRect(GVPRect(50, 50, 150, 150));
        shape->PutPropColorValue(P_ID_BLINK_COLOR, GVPColor(0xFF8000));
        startBlinking();
        QTRY_COMPARE_WITH_TIMEOUT(shape->m_nBlinkPhase, 1, 1500);
        QCOMPARE(rgbAt(100, 100), 0xFF8000u);
        // Line and text take the inverse of the blink colour: 0xFFFFFF - 0xFF8000 = 0x007FFF.
        // Inverting all 32 bits would also set the top byte and give 0xFF007FFF, which this
        // comparison rejects.
        QCOMPARE(quint32(shape->GetLineColor()), 0x007FFFu);
        QCOMPARE(quint32(shape->GetFontColor()), 0x007FFFu);
    }

    void stopRestoresTheSavedLook_data()
    {
        QTest::addColumn<bool>("hideShow");
        QTest::addColumn<int>("stopInPhase");
        // Phase 1 stops the shape while its look is changed, phase 0 after the second tick has
        // already restored it. Both must end in the same look.
        QTest::newRow("colours, stopped on") << false << 1;
        QTest::newRow("colours, stopped off") << false << 0;
        QTest::newRow("hide and show, stopped hidden") << true << 1;
        QTest::newRow("hide and show, stopped shown") << true << 0;
    }
    void stopRestoresTheSavedLook()
    {
        QFETCH(bool, hideShow);
        QFETCH(int, stopInPhase);
        TimedRect *shape = addRect(GVPRect(50, 50, 150, 150));
        // The blink colour 0xD5D6D7 is a special value: the shape is hidden and shown instead of
        // being recoloured.
        if (hideShow)
            shape->PutPropColorValue(P_ID_BLINK_COLOR, GVPColor(0xD5D6D7));
        startBlinking();
        // Phase 1 is awaited in every row, so the look has been changed at least once before the
        // stop.
        QTRY_COMPARE_WITH_TIMEOUT(shape->m_nBlinkPhase, 1, 1500);
        if (hideShow) {
            QCOMPARE(shape->IsVisible(), 0);
            QCOMPARE(rgbAt(100, 100), kWhite);
            QCOMPARE(quint32(shape->GetBkColor()), kGreen); // colours untouched
        }
        if (stopInPhase == 0)
            QTRY_COMPARE_WITH_TIMEOUT(shape->m_nBlinkPhase, 0, 1500);
        if (hideShow && stopInPhase == 0)
            QCOMPARE(rgbAt(100, 100), kGreen);
        // Zero makes the condition false, and the next redraw tick stops the blinking without
        // waiting for the timer.
        level()->m_dCurrentValue = 0;
        m_page->UpdateParamData(page());
        QCOMPARE(shape->m_bBlinking, 0);
        QCOMPARE(shape->m_nFlashTimerId, -1);
        QCOMPARE(shape->IsVisible(), 1);
        QCOMPARE(quint32(shape->GetBkColor()), kGreen);
        QCOMPARE(quint32(shape->GetLineColor()), 0x000000u);
        QCOMPARE(shape->GetLineWidth(), 3);
        QCOMPARE(rgbAt(100, 100), kGreen);
        // The timer is gone: nothing changes any more.
        if (stopInPhase == 1) {
            const int ticks = shape->timerIds.size();
            // 650 ms is longer than one period, so a timer left running would have ticked at least
            // once by then.
            QTest::qWait(650);
            QCOMPARE(shape->timerIds.size(), ticks);
            QCOMPARE(rgbAt(100, 100), kGreen);
        }
    }

    // Fault mended: an expression that can no longer be evaluated used to
    // leave the shape blinking.
    void failedExpressionStopsBlinking()
    {
        TimedRect *shape = addRect(GVPRect(50, 50, 150, 150));
        startBlinking();
        QTRY_COMPARE_WITH_TIMEOUT(shape->m_nBlinkPhase, 1, 1500);
        // The new text names no tag of the project and ends in an operator. The tag level keeps
        // its value 1, so only the expression that cannot be evaluated can have stopped the shape.
        shape->PutPropStringValue(P_ID_BLINK_CONDITION, QStringLiteral("nosuchtag +"));
        QCOMPARE(m_page->DoBlinkShape(shape, QStringLiteral("nosuchtag +")), 1);
        QCOMPARE(shape->m_bBlinking, 0);
        QCOMPARE(shape->m_bBlinkActive, 0);
        QCOMPARE(shape->m_nFlashTimerId, -1);
        QCOMPARE(rgbAt(100, 100), kGreen);
        QCOMPARE(shape->GetLineWidth(), 3);
    }

    void groupCyclesItsStates()
    {
        auto *group = new CGVGroupShape;
        auto *frame = new TimedRect(GVPRect(50, 50, 150, 110), QStringLiteral("frame"));
        auto *lamp = new TimedRect(GVPRect(80, 60, 120, 100), QStringLiteral("lamp"));
        // The frame lies under the lamp and is no part of the state string, so it must stay white
        // through the whole cycle.
        frame->SetBkColor(GVPColor(kWhite));
        group->AddShape(frame);
        group->AddShape(lamp);
        // States are separated by '@', with the name before '$' and a member's change after it.
        // State A gives the member with key lamp the colour 808080 and state B gives it 00FF00, so
        // the keys passed to the constructors must match.
        group->SetStateString(QStringLiteral("A$C_C,lamp,808080@B$C_C,lamp,00FF00"));
        // A cycling symbol, not a switch.
        group->PutPropBoolValue(P_ID_WITH_TWO_STATUS, 0);
        group->PutPropBoolValue(P_ID_WITH_CYCLE_ANIMATE, 1);
        group->SetStateType(QStringLiteral("A"));
        group->PutPropStringValue(P_ID_BLINK_CONDITION, QStringLiteral("level"));
        page()->InsertObject(group);
        startBlinking();
        QCOMPARE(rgbAt(100, 80), 0x808080u);
        // Each timer tick moves the group one state on, and after the last it starts again: A, B,
        // A, B.
        QTRY_COMPARE_WITH_TIMEOUT(group->m_nBlinkPhase, 1, 1500);
        QCOMPARE(group->GetStateType(), QStringLiteral("B"));
        QCOMPARE(rgbAt(100, 80), kGreen);
        QCOMPARE(quint32(frame->GetBkColor()), kWhite); // no blink colours on a group
        QTRY_COMPARE_WITH_TIMEOUT(group->m_nBlinkPhase, 0, 1500);
        QCOMPARE(group->GetStateType(), QStringLiteral("A"));
        QCOMPARE(rgbAt(100, 80), 0x808080u);
        // A third tick brings the group back to B, so that keeping the state can be told from
        // falling back to A when it stops.
        QTRY_COMPARE_WITH_TIMEOUT(group->m_nBlinkPhase, 1, 1500);
        // Stopped, the members keep what the last cycle step gave them.
        level()->m_dCurrentValue = 0;
        m_page->UpdateParamData(page());
        QCOMPARE(group->m_nFlashTimerId, -1);
        QCOMPARE(group->GetStateType(), QStringLiteral("B"));
        QCOMPARE(rgbAt(100, 80), kGreen);
    }

    // Fault mended: a group stopped while hidden stayed hidden.
    void groupStoppedHiddenComesBack()
    {
        auto *group = new CGVGroupShape;
        auto *lamp = new TimedRect(GVPRect(80, 60, 120, 100), QStringLiteral("lamp"));
        lamp->SetBkColor(GVPColor(kGreen));
        group->AddShape(lamp);
        // On a group this colour hides the symbol as a whole: the group's own visible flag drops
        // to 0 and the lamp inside is no longer painted.
        group->PutPropColorValue(P_ID_BLINK_COLOR, GVPColor(0xD5D6D7));
        group->PutPropStringValue(P_ID_BLINK_CONDITION, QStringLiteral("level"));
        page()->InsertObject(group);
        startBlinking();
        QTRY_COMPARE_WITH_TIMEOUT(group->m_nBlinkPhase, 1, 1500);
        QCOMPARE(group->IsVisible(), 0);
        QCOMPARE(rgbAt(100, 80), kWhite);
        // The stop comes in the hidden phase, so the stopping itself has to make the group visible
        // again; no later tick would do it.
        level()->m_dCurrentValue = 0;
        m_page->UpdateParamData(page());
        QCOMPARE(group->IsVisible(), 1);
        QCOMPARE(rgbAt(100, 80), kGreen);
    }

    // A press picks the top-level shape through the member under the mouse
    // and hands the page to it and, through a group, to every member.
    void pressPicksThroughGroupMembers()
    {
        // Large enough to lie under the whole group, so that a press which misses the group's
        // members still hits a shape.
        auto *below = new TimedRect(GVPRect(20, 20, 280, 200));
        below->SetBkColor(GVPColor(0x0000FF));
        page()->InsertObject(below);
        auto *group = new CGVGroupShape;
        auto *inner = new CGVGroupShape;
        auto *left = new TimedRect(GVPRect(40, 40, 80, 80));
        auto *right = new TimedRect(GVPRect(200, 120, 240, 160));
        // Right sits two groups deep, so the picking and the handing on of the page both have to
        // go down through nested groups.
        inner->AddShape(right);
        group->AddShape(left);
        group->AddShape(inner);
        page()->InsertObject(group);
        m_page->SwitchPage(0);
        // Clears whatever page pointer the members hold by now, so that one found later must come
        // from a press.
        right->SetParentWnd(nullptr);
        left->SetParentWnd(nullptr);

        // Inside the group's rectangle but on none of its members: the shape below.
        QTest::mousePress(m_page, Qt::LeftButton, {}, QPoint(140, 100));
        QCOMPARE(m_page->GetView()->GetCurrentShape(), static_cast<CGVDrawShape *>(below));
        QTest::mouseRelease(m_page, Qt::LeftButton, {}, QPoint(140, 100));
        // The press went to the shape below, so the group's members were not given the page.
        QVERIFY(!right->GetParentWnd());

        QTest::mousePress(m_page, Qt::LeftButton, {}, QPoint(220, 140));
        // The outermost group is picked, not the inner group or the rectangle that was actually
        // hit.
        QCOMPARE(m_page->GetView()->GetCurrentShape(), static_cast<CGVDrawShape *>(group));
        QTest::mouseRelease(m_page, Qt::LeftButton, {}, QPoint(220, 140));
        QCOMPARE(right->GetParentWnd(), static_cast<QWidget *>(m_page));
        // Left is nowhere near the press but belongs to the same group, so it gets the page too.
        QCOMPARE(left->GetParentWnd(), static_cast<QWidget *>(m_page));

        // A double click reaches the member itself.
        QTest::mouseDClick(m_page, Qt::LeftButton, {}, QPoint(220, 140));
        // Unlike a single press, a double click makes the innermost member the current shape.
        QCOMPARE(m_page->GetView()->GetCurrentShape(), static_cast<CGVDrawShape *>(right));
        QCOMPARE(right->doubleClicks, 1);
    }
};

QTEST_MAIN(tst_GraphPageWindows)
#include "tst_graphpagewindows.moc"
