/*
 * Drives a GraphPage widget with the tags of a MainWindow project and judges it by the state of
 * its shapes, by tag values and by pixels of a grabbed image. For each test, init makes a window
 * with six tags and a page widget holding one empty page. A typical test puts shapes on that page,
 * gives them condition texts, writes live tag values and calls UpdateParamData, which applies the
 * conditions to the shapes. CountingRect takes the place of other shapes and records the calls it
 * gets. Tests that depend on a saved look call reswitch after setting the shape up and before the
 * first update.
 */
#include "Vantor/app/graphpage.h"
#include "Vantor/app/graphpagegeometry.h"
#include "Vantor/app/mainwindow.h"
#include "Vantor/app/runtimeproviders.h"
#include "Vantor/script/rptscriptengine.h"
#include "kernel/geometry/gvdrawhelper.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvuserproperties.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "kernel/view/gvdrawview.h"
#include "projectfixture.h"
#include "shapes/hmi/gvpmovepathshape.h"
#include "shapes/hmi/gvpscalerefshape.h"
#include "shapes/table/gvxnewtableshape.h"

#include <QtCore/QTemporaryDir>
#include "shapes/controls/gvcontrolshapes.h"
#include "shapes/hmi/gvhmishapes.h"
#include "shapes/table/gvtableshapes.h"

#include <QtTest/QtTest>

using namespace Fixture;

// Qt Test keeps the columns of data rows by meta type, so addColumn and QFETCH with these two
// types need the declarations.
Q_DECLARE_METATYPE(GVPPoint)
Q_DECLARE_METATYPE(GVPRect)

namespace QTest {
// QCOMPARE calls this to print both values when they differ. The returned buffer must come from
// new[], because Qt Test frees it with delete[]; qstrdup allocates it that way.
template <>
char *toString(const GVPPoint &p)
{
    return qstrdup(QStringLiteral("(%1, %2)").arg(p.x).arg(p.y).toLatin1().constData());
}
// Prints left, top, right, bottom, the order of the constructor, so a failed comparison can be
// read against the test row. The rule for the returned buffer is the same as for points.
template <>
char *toString(const GVPRect &r)
{
    return qstrdup(QStringLiteral("(%1, %2, %3, %4)").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom).toLatin1().constData());
}
}

namespace {

// Counts what the page asks of a shape beyond the common interface.
class CountingRect : public CGVRectShape
{
public:
    explicit CountingRect(const GVPRect &r) : CGVRectShape(r) {}
    // Counts the call and passes it on, so the shape still holds the value and tests can check
    // both the number of calls and the result.
    void SetCurrentValue(const double &value) override
    {
        ++setCalls;
        CGVRectShape::SetCurrentValue(value);
    }
    // Lets a test make the page treat a plain rectangle as a table, an event list, an alarm list
    // or a trend, by setting the kind field before the update.
    int GetRunValueKind() const override { return kind; }
    // This override and the four after it just record the call and do not reach the base class, so
    // nothing but the counters changes.
    int UpdateVar() override { ++updateVar; return 0; }
    void UpdateLineData() override { ++lineData; }
    void AddOtherWarning() override { ++otherWarning; }
    void AddNewEvent(const tagEventData &) override { ++newEvents; }
    void OnTimer(int id) override { timerIds.append(id); }

    int kind = GVX_VALUE_PLAIN;
    int setCalls = 0;
    int updateVar = 0;
    int lineData = 0;
    int otherWarning = 0;
    int newEvents = 0;
    // Keeps the ids and not just a count, so a test can check that the shape is called with the id
    // that RegisterTimerEvent returned.
    QList<int> timerIds;
};

} // namespace

// The runtime page widget: pages, animations and host callbacks, judged on
// the shapes' state and on grabs of the widget.
class tst_GraphPage : public QObject
{
    Q_OBJECT
private:
    MainWindow *m_window = nullptr;
    GraphPage *m_page = nullptr;
    CWorkSpaceObj *project() { return m_window->Project(); }
    CGVParamObj *tag(const QString &name) { return project()->FindParamByName(name); }
    // Fixed to page 0, whichever page is shown. Tests that have switched to another page pass
    // GetCurPage() to the update instead.
    CGVPage *page() { return m_page->GetCurrentModel()->GetPage(0); }

    // The shape is handed to the page and the tests do not delete it; the returned pointer is for
    // looking at it. The optional key is the name by which rotation centres and linked paths refer
    // to the shape.
    CountingRect *addRect(const GVPRect &r, const QString &key = QString())
    {
        auto *shape = new CountingRect(r);
        if (!key.isEmpty())
            shape->SetKeyId1(key);
        page()->InsertObject(shape);
        return shape;
    }
    // A blue lamp shown while level > 5.
    CountingRect *addLamp()
    {
        CountingRect *lamp = addRect(GVPRect(200, 50, 300, 100));
        lamp->SetBkColor(GVPColor(0x0000FF));
        // A result of 1 hides the shape, as the visibility test shows. The lamp is therefore
        // painted while level is 5 or less and is gone above that.
        lamp->PutPropStringValue(P_ID_VISIBLE_CONDITION, QStringLiteral("level>5"));
        return lamp;
    }
    // A navy bar turned from 0 to 90 degrees as `turn` goes from 0 to 10.
    CountingRect *addBar(const QString &turn)
    {
        // The bar is 200 by 40 about the centre (500, 200). Lying flat it covers (590, 200);
        // turned upright it spans y from 100 to 300 and covers (500, 110). The paint tests probe
        // these two points to tell the positions apart.
        CountingRect *bar = addRect(GVPRect(400, 180, 600, 220));
        bar->SetBkColor(GVPColor(0x000080));
        bar->SetMaxValue(10);
        bar->PutPropStringValue(P_SHAPE_ROTATE_CONDITION, turn);
        bar->PutPropIntValue(P_SHAPE_ROTATE_ANGLE_START, 0);
        // Angles are in hundredths of a degree, so 9000 is a quarter turn. With the maximum at 10,
        // one unit of the value turns the bar by 900, which is 9 degrees.
        bar->PutPropIntValue(P_SHAPE_ROTATE_ANGLE_END, 9000);
        return bar;
    }
    // A fresh switch so the page saves the shapes' looks again.
    void reswitch()
    {
        CGVDataModel *model = m_page->GetCurrentModel();
        // Switching to the page already shown saves nothing, so there must be another page to go
        // to and come back from. Each call inserts one more page; a test that counts pages or uses
        // their indexes has to allow for it.
        auto *other = new CGVPage(model, 0);
        other->SetSize(GVPSize(10, 10));
        model->InsertPage(other);
        m_page->SwitchPage(1);
        m_page->SwitchPage(0);
    }
    QImage grab()
    {
        // Grabbing renders the widget even when it has not been shown. The fixed 32-bit format
        // keeps the pixel comparisons independent of the format the platform delivers.
        return m_page->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // Masks the alpha byte, so results compare directly with 0xRRGGBB constants.
    QRgb pixel(const QImage &image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

private slots:
    void init()
    {
        m_window = new MainWindow;
        addTag(project(), QStringLiteral("Cycle"), Double, 0);
        addTag(project(), QStringLiteral("Pump"), Digital, 0);
        addTag(project(), QStringLiteral("msg"), Text, 0);
        addTag(project(), QStringLiteral("count"), Integer, 0);
        addTag(project(), QStringLiteral("level"), Double, 0);
        addTag(project(), QStringLiteral("ticks"), Integer, 0);
        m_window->InitParser();
        m_page = new GraphPage;
        // Large enough to hold every point the paint tests probe; the outermost ones are (590,
        // 200) and (470, 490).
        m_page->resize(800, 600);
    }
    void cleanup()
    {
        // The page goes first because it works on the tags that belong to the window.
        delete m_page;
        m_page = nullptr;
        delete m_window;
        m_window = nullptr;
    }

    void constructedPageIsEmptyRunMode()
    {
        CGVDataModel *model = m_page->GetCurrentModel();
        QCOMPARE(int(model->GetPageCount()), 1);
        QVERIFY(!model->IsDesignMode());
        QCOMPARE(model->GetPage(0)->GetName(), QStringLiteral("Page0"));
        QCOMPARE(m_page->GetCanvasWidth(), 1000L);
        QCOMPARE(m_page->GetFormRect(), GVPRect(0, 0, 1000, 1000));
        // The script object is there from construction on, so page scripts that call app need no
        // further setup.
        QVERIFY(m_page->Engine()->globalObject().property(QStringLiteral("app")).isQObject());
        QVERIFY(!m_page->GetView()->IsGridSnap());
        QVERIFY(!m_page->GetView()->IsGridVisible());
        QVERIFY(!m_page->GetView()->IsDesignMode());
        QCOMPARE(m_page->GetView()->GetCurrentObjInventor(), 100u);
        QCOMPARE(int(m_page->GetView()->GetCurrentObjIdentifier()), 0);
        QCOMPARE(int(m_page->GetView()->GetCreatePointer()), 5);
    }

    void switchPage_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("shown");
        // 0xFFFF is a special index meaning the first page, while any other index past the end
        // falls back to the last: with 3 pages, 7 shows page 2.
        QTest::newRow("0xFFFF is the first") << 3 << 0xFFFF << 0;
        QTest::newRow("middle") << 3 << 1 << 1;
        QTest::newRow("past the end is the last") << 3 << 7 << 2;
        QTest::newRow("one page") << 1 << 5 << 0;
    }
    void switchPage()
    {
        QFETCH(int, pages);
        QFETCH(int, index);
        QFETCH(int, shown);
        CGVDataModel *model = m_page->GetCurrentModel();
        // Starts at 1 because the widget already has page 0. The sizes differ, 101 by 201 and then
        // 102 by 202, so the form rectangle tells which page is shown.
        for (int i = 1; i < pages; ++i) {
            auto *p = new CGVPage(model, 0);
            p->SetSize(GVPSize(100 + i, 200 + i));
            model->InsertPage(p);
        }
        QVERIFY(m_page->SwitchPage(quint16(index)));
        QCOMPARE(m_page->GetCurPage(), model->GetPage(quint16(shown)));
        // The mark has to move with the switch: the page shown carries it and no other page does.
        for (int i = 0; i < pages; ++i)
            QCOMPARE(model->GetPage(quint16(i))->m_bCurrentPage, i == shown ? 1 : 0);
        const CGVPage *p = model->GetPage(quint16(shown));
        QCOMPARE(m_page->GetFormRect(), GVPRect(0, 0, p->GetWdt(), p->GetHgt()));
    }

    void modelWithoutPages()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bad.pvg"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Content that is no page file makes loadFile return false and leaves the model with no
        // page at all, which is the state the rest of this test is about.
        file.write("not a page file at all");
        file.close();
        QVERIFY(!m_page->loadFile(path));
        // The switch still returns true with nothing to show, so callers have to look at
        // GetCurPage, which is null, and not at the return value.
        QVERIFY(m_page->SwitchPage(0));
        QVERIFY(!m_page->GetCurPage());
        // Without a page the sizes come from fixed fallbacks, and these differ: the form rectangle
        // is 1000 by 1000, but the canvas is 100 by 100. A grid request gives the point back
        // unchanged.
        QCOMPARE(m_page->GetFormRect(), GVPRect(0, 0, 1000, 1000));
        QCOMPARE(m_page->GetCanvasWidth(), 100L);
        QCOMPARE(m_page->GetCanvasHeight(), 100L);
        QCOMPARE(m_page->GetBestGridCenter(GVPPoint(333, 444)), GVPPoint(333, 444));
        // Opening starts no timer when there is no page. The init code, the timer tick and the
        // painting that follow have to cope with the null page as well.
        m_page->openGraphPage();
        QVERIFY(!m_page->TimerRunning(1));
        m_page->DoInitCode();
        m_page->OnTimer1();
        QVERIFY(!m_page->grab().isNull());
    }

    void switchSavesLooksAndTagValues()
    {
        // Initial and live value differ so that the check below can tell which of the two the
        // shape took from the tag.
        tag(QStringLiteral("level"))->m_dInitValue = 7;
        tag(QStringLiteral("level"))->m_dCurrentValue = 3;
        CountingRect *shape = addRect(GVPRect(10, 10, 110, 60));
        shape->SetLineColor(GVPColor(0x123456));
        shape->SetBkColor(GVPColor(0x654321));
        shape->SetLineWidth(3);
        shape->SetKeyId3(QStringLiteral("level"));
        CountingRect *centre = addRect(GVPRect(200, 200, 300, 300), QStringLiteral("Hub"));
        // The rotation centre may be another shape, given by its key: shape turns about the middle
        // of Hub, (250, 250). Hub names no such shape and gets its own middle. Both points are
        // worked out during the switch.
        shape->PutPropStringValue(P_SHAPE_ROTATE_CENTERSHAPE, QStringLiteral("Hub"));
        reswitch();
        QCOMPARE(quint32(shape->m_crSavedLine), 0x123456u);
        QCOMPARE(quint32(shape->m_crSavedBk), 0x654321u);
        QCOMPARE(shape->m_nSavedLineWidth, 3);
        QCOMPARE(shape->m_ptRotateCenter, centre->GetSnapRect().Center());
        QCOMPARE(centre->m_ptRotateCenter, centre->GetSnapRect().Center());
        // The shape shows the tag's live value, not its initial value; the
        // tag keeps its value.
        QCOMPARE(shape->GetCurrentValue(), 3.0);
        QCOMPARE(tag(QStringLiteral("level"))->m_dCurrentValue, 3.0);
        // Stays at one after the switches to the other page and back, so hosts do not pile up.
        QCOMPARE(m_page->ShapeHosts().size(), 1);

        // Switching to the page already shown keeps what was saved.
        shape->SetLineColor(GVPColor(0xABCDEF));
        m_page->SwitchPage(0);
        QCOMPARE(quint32(shape->m_crSavedLine), 0x123456u);
    }

    void valueAnimation_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<double>("start");
        QTest::addColumn<int>("calls");
        QTest::addColumn<double>("value");
        // With level at 4 the expression gives 8. The page calls the shape when the result differs
        // from what it holds, so a start value of 8 makes no call; a failed or empty expression
        // leaves the shape as it was.
        QTest::newRow("new value") << QStringLiteral("level*2") << 0.0 << 1 << 8.0;
        QTest::newRow("same value makes no call") << QStringLiteral("level*2") << 8.0 << 0 << 8.0;
        QTest::newRow("evaluation fails") << QStringLiteral("nosuch+1") << 0.0 << 0 << 0.0;
        QTest::newRow("empty") << QString() << 0.0 << 0 << 0.0;
    }
    void valueAnimation()
    {
        QFETCH(QString, expression);
        QFETCH(double, start);
        QFETCH(int, calls);
        QFETCH(double, value);
        tag(QStringLiteral("level"))->m_dCurrentValue = 4;
        CountingRect *shape = addRect(GVPRect(10, 10, 50, 50));
        // Written straight to the field, because SetCurrentValue would add to the counter under
        // test.
        shape->m_dCurrentValue = start;
        shape->PutPropStringValue(P_ID_VALUE_CONDITION, expression);
        m_page->UpdateParamData(page());
        QCOMPARE(shape->setCalls, calls);
        QCOMPARE(shape->GetCurrentValue(), value);
    }

    void valueAnimationOfATextTag_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("text") << QStringLiteral("running") << QStringLiteral("running");
        // An empty tag text is shown as one blank and not as an empty string.
        QTest::newRow("empty text shows a blank") << QString() << QStringLiteral(" ");
    }
    void valueAnimationOfATextTag()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        tag(QStringLiteral("msg"))->m_Value.strVal = text;
        CountingRect *shape = addRect(GVPRect(10, 10, 50, 50));
        // When the expression is just the name of a text tag, the text goes to the shape's edit
        // text and SetCurrentValue is not called.
        shape->PutPropStringValue(P_ID_VALUE_CONDITION, QStringLiteral("msg"));
        m_page->UpdateParamData(page());
        QCOMPARE(shape->GetEditText(), shown);
        QCOMPARE(shape->setCalls, 0);
    }

    void valueAnimationOfListsTablesAndGroups()
    {
        CountingRect *table = addRect(GVPRect(0, 0, 10, 10));
        // The kind decides what an update does: a table is told to refresh and also takes the
        // value 5, an event list has its list refreshed but ignores the value, an alarm list needs
        // no expression at all, and a trend gets its line data updated.
        table->kind = CGVDrawShape::GVX_VALUE_TABLE;
        table->PutPropStringValue(P_ID_VALUE_CONDITION, QStringLiteral("5"));
        CountingRect *events = addRect(GVPRect(0, 0, 10, 10));
        events->kind = CGVDrawShape::GVX_VALUE_EVENT_LIST;
        events->PutPropStringValue(P_ID_VALUE_CONDITION, QStringLiteral("5"));
        CountingRect *alarms = addRect(GVPRect(0, 0, 10, 10));
        alarms->kind = CGVDrawShape::GVX_VALUE_ALARM_LIST;
        CountingRect *trend = addRect(GVPRect(0, 0, 10, 10));
        trend->kind = CGVDrawShape::GVX_VALUE_TREND;
        m_page->UpdateParamData(page());
        QCOMPARE(table->updateVar, 1);
        QCOMPARE(table->GetCurrentValue(), 5.0);
        QCOMPARE(events->otherWarning, 1);
        QCOMPARE(events->setCalls, 0);
        QCOMPARE(alarms->otherWarning, 1);
        QCOMPARE(trend->lineData, 1);

        // UpdateEventControl takes no page, so page 0 is made the current one first. The new event
        // then reaches the event list and not the table.
        m_page->SwitchPage(0);
        m_page->UpdateEventControl(tagEventData());
        QCOMPARE(events->newEvents, 1);
        QCOMPARE(table->newEvents, 0);
    }

    void groupMembersFollowTheirValues()
    {
        auto *group = new CGVGroupShape;
        auto *member = new CountingRect(GVPRect(0, 0, 10, 10));
        member->PutPropStringValue(P_ID_VALUE_CONDITION, QStringLiteral("3"));
        // The member is in the group's own list and not on the page, so the value 3 arrives only
        // if the update goes down into groups.
        group->GetSubList()->InsertObject(member);
        page()->InsertObject(group);
        m_page->UpdateParamData(page());
        QCOMPARE(member->GetCurrentValue(), 3.0);
    }

    void visibility_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QList<int>>("visible");
        QTest::newRow("1 hides, 0 shows") << QList<double>{ 1, 1, 0 } << QList<int>{ 0, 0, 1 };
        // Exactly 1 hides the shape. Any condition meant to hide has to yield 1, as a comparison
        // does; a raw tag value of 2 leaves the shape visible.
        QTest::newRow("2 is not 1") << QList<double>{ 2 } << QList<int>{ 1 };
    }
    void visibility()
    {
        QFETCH(QList<double>, values);
        QFETCH(QList<int>, visible);
        CountingRect *shape = addRect(GVPRect(10, 10, 50, 50));
        shape->PutPropStringValue(P_ID_VISIBLE_CONDITION, QStringLiteral("level"));
        reswitch();
        for (int i = 0; i < values.size(); ++i) {
            tag(QStringLiteral("level"))->m_dCurrentValue = values[i];
            m_page->UpdateParamData(page());
            QCOMPARE(shape->IsVisible(), visible[i]);
        }
    }

    void scriptShowingAHiddenShapeIsOverridden()
    {
        CountingRect *shape = addRect(GVPRect(10, 10, 50, 50));
        shape->PutPropStringValue(P_ID_VISIBLE_CONDITION, QStringLiteral("level"));
        reswitch();
        tag(QStringLiteral("level"))->m_dCurrentValue = 1;
        m_page->UpdateParamData(page());
        QCOMPARE(shape->IsVisible(), 0);
        shape->SetVisible(1);
        // The condition still gives 1, the same as in the update before. The shape is hidden again
        // because the result is applied at each update and not just when it changes.
        m_page->UpdateParamData(page());
        QCOMPARE(shape->IsVisible(), 0);
    }

    void disable_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("disabled");
        QTest::newRow("exactly 1") << 1.0 << 1;
        // As with visibility, exactly 1 counts; 2 leaves the shape enabled.
        QTest::newRow("2 keeps enabled") << 2.0 << 0;
        QTest::newRow("0") << 0.0 << 0;
    }
    void disable()
    {
        QFETCH(double, value);
        QFETCH(int, disabled);
        CountingRect *shape = addRect(GVPRect(10, 10, 50, 50));
        shape->PutPropStringValue(P_ID_DISABLE_CONDITION, QStringLiteral("level"));
        tag(QStringLiteral("level"))->m_dCurrentValue = value;
        m_page->UpdateParamData(page());
        // Preset to -1, which counts as disabled in the comparison below, so the rows that expect
        // an enabled shape fail if the property is not read.
        int flag = -1;
        shape->GetPropBoolValue(flag, P_ID_DISABLED);
        QCOMPARE(flag != 0, disabled != 0);
        QCOMPARE(shape->m_bDisabledState, disabled);
    }

    void blinkStopRestoresOnce()
    {
        CountingRect *shape = addRect(GVPRect(10, 10, 50, 50));
        shape->SetLineColor(GVPColor(0x112233));
        shape->SetBkColor(GVPColor(0x445566));
        shape->SetLineWidth(2);
        shape->PutPropStringValue(P_ID_BLINK_CONDITION, QStringLiteral("level"));
        // Saves the colours and the line width set above. The end of the blinking restores from
        // this copy, so the switch has to come after the look is set and before the blinking
        // starts.
        reswitch();
        tag(QStringLiteral("level"))->m_dCurrentValue = 1;
        m_page->UpdateParamData(page());
        QCOMPARE(shape->m_bBlinking, 1);
        QVERIFY(quint32(shape->GetBkColor()) != 0x445566u);
        // A result of 0 ends the blinking, and this one update puts back line colour, fill and
        // width and leaves the shape visible, in whatever phase the blink was.
        tag(QStringLiteral("level"))->m_dCurrentValue = 0;
        m_page->UpdateParamData(page());
        QCOMPARE(shape->m_bBlinking, 0);
        QCOMPARE(quint32(shape->GetLineColor()), 0x112233u);
        QCOMPARE(quint32(shape->GetBkColor()), 0x445566u);
        QCOMPARE(shape->GetLineWidth(), 2);
        QCOMPARE(shape->IsVisible(), 1);
        // Once: a later change of look stays.
        shape->SetBkColor(GVPColor(0x00FF00));
        m_page->UpdateParamData(page());
        QCOMPARE(quint32(shape->GetBkColor()), 0x00FF00u);
    }

    void rotation_data()
    {
        QTest::addColumn<double>("max");
        QTest::addColumn<int>("end");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("angle");
        // The angle is the value times a step, and the step is the angle range divided by the
        // value range. In the first row 90/100 is 0.9, which becomes 1, so 30 gives 30. With a
        // range of 0 the divisor is 1, so 2 gives 180; the end angle is thus no upper limit. In
        // the last row the step is 90, and 100 gives 9000.
        QTest::newRow("step 0.9 becomes 1") << 100.0 << 90 << 30.0 << 30;
        QTest::newRow("range 0 uses 1") << 0.0 << 90 << 2.0 << 180;
        QTest::newRow("quarter turn") << 100.0 << 9000 << 100.0 << 9000;
    }
    void rotation()
    {
        QFETCH(double, max);
        QFETCH(int, end);
        QFETCH(double, value);
        QFETCH(int, angle);
        CountingRect *shape = addRect(GVPRect(100, 100, 200, 140));
        shape->SetMaxValue(max);
        shape->PutPropStringValue(P_SHAPE_ROTATE_CONDITION, QStringLiteral("level"));
        shape->PutPropIntValue(P_SHAPE_ROTATE_ANGLE_START, 0);
        shape->PutPropIntValue(P_SHAPE_ROTATE_ANGLE_END, end);
        reswitch();
        tag(QStringLiteral("level"))->m_dCurrentValue = value;
        m_page->UpdateParamData(page());
        const int expected = angle;
        QCOMPARE(shape->m_nRotateState, expected);
        if (end == 9000) {
            // A quarter turn about the centre stands the bar upright.
            const GVPRect r = shape->GetSnapRect();
            // The bar of 100 by 40 becomes 40 by 100. One unit of tolerance allows for rounding of
            // the turned corners.
            QVERIFY(qAbs((r.right - r.left) - 40) <= 1);
            QVERIFY(qAbs((r.bottom - r.top) - 100) <= 1);
        }
        // The same value again turns no further.
        m_page->UpdateParamData(page());
        QCOMPARE(shape->m_nRotateState, expected);
    }

    void timers()
    {
        CountingRect *shape = addRect(GVPRect(10, 10, 50, 50));
        const int id = m_page->RegisterTimerEvent(shape, 50);
        QVERIFY(id != 0);
        QTRY_VERIFY_WITH_TIMEOUT(!shape->timerIds.isEmpty(), 2000);
        QCOMPARE(shape->timerIds.first(), id);
        m_page->UnregisterTimerEvent(id);
        // An id that is not registered has to be ignored and must not disturb anything, as must
        // the stray DoTimerEvent at the end.
        m_page->UnregisterTimerEvent(id + 1000);
        // No event loop runs between the unregistering and this count, so a later change could
        // come only from a timer still alive. The wait of 450 ms is long enough for more than one
        // period at the floor tested below.
        const int count = shape->timerIds.size();
        QTest::qWait(450);
        QCOMPARE(shape->timerIds.size(), count);
        m_page->DoTimerEvent(12345);
    }

    void timerPeriodHasAFloor()
    {
        CountingRect *shape = addRect(GVPRect(10, 10, 50, 50));
        QElapsedTimer clock;
        // Started before the registration, so the measured time can only be longer than the real
        // wait. A period of 50 ms is asked for, and the first tick must still not come before 150
        // ms.
        clock.start();
        m_page->RegisterTimerEvent(shape, 50);
        QTRY_VERIFY_WITH_TIMEOUT(!shape->timerIds.isEmpty(), 2000);
        QVERIFY2(clock.elapsed() >= 150, qPrintable(QString::number(clock.elapsed())));
    }

    void highlight()
    {
        CountingRect *a = addRect(GVPRect(10, 10, 50, 50));
        CountingRect *b = addRect(GVPRect(60, 10, 90, 50));
        // One shape is highlighted at a time: the next one takes the mark off the one before, and
        // null clears it altogether.
        m_page->Highlit(a);
        QCOMPARE(a->m_bHighlight, 1);
        m_page->Highlit(b);
        QCOMPARE(a->m_bHighlight, 0);
        QCOMPARE(b->m_bHighlight, 1);
        m_page->Highlit(nullptr);
        QCOMPARE(b->m_bHighlight, 0);
        QVERIFY(!m_page->HighlitShape());
    }

    void dataChangeExpressions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("value");
        // Entries are split at # and need exactly one comma between tag and value. The first entry
        // is evaluated, 1+1 giving 2; the second has no comma and is skipped without harm to the
        // first.
        QTest::newRow("second entry without comma") << QStringLiteral("count,1+1#level") << QStringLiteral("count") << 2.0;
        // A row is written as the operator's number: what the tag cannot take is refused.
        QTest::newRow("integer refuses a fraction") << QStringLiteral("count,-2.7") << QStringLiteral("count") << 0.0;
        QTest::newRow("integer") << QStringLiteral("count,-2") << QStringLiteral("count") << -2.0;
        QTest::newRow("digital refuses 0.2") << QStringLiteral("Pump,0.2") << QStringLiteral("Pump") << 0.0;
        QTest::newRow("digital 1") << QStringLiteral("Pump,1") << QStringLiteral("Pump") << 1.0;
        QTest::newRow("digital 0") << QStringLiteral("Pump,0") << QStringLiteral("Pump") << 0.0;
        // A text tag takes the characters as they stand, without quotes and without evaluating
        // them, and its number stays 0.
        QTest::newRow("text takes the text") << QStringLiteral("msg,hello") << QStringLiteral("msg") << 0.0;
        // Nothing may be written in this row or the next, so both look at count, which has to keep
        // its 0.
        QTest::newRow("unknown tag") << QStringLiteral("nosuch,3") << QStringLiteral("count") << 0.0;
        QTest::newRow("three parts") << QStringLiteral("count,1,2") << QStringLiteral("count") << 0.0;
    }
    void dataChangeExpressions()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(double, value);
        CountingRect *shape = addRect(GVPRect(10, 10, 50, 50));
        m_page->DoAllExpresses(shape, text);
        QCOMPARE(tag(name)->m_dCurrentValue, value);
        if (name == QLatin1String("msg"))
            QCOMPARE(tag(name)->m_Value.strVal, QStringLiteral("hello"));
        // The integer copy has to agree with the live number, after a refused write too: both are
        // then still 0.
        if (name == QLatin1String("count"))
            QCOMPARE(tag(name)->m_Value.nVal, qint32(std::trunc(value)));
    }

    void slider_data()
    {
        QTest::addColumn<QString>("key3");
        QTest::addColumn<bool>("denied");
        QTest::addColumn<double>("value");
        // The key may hold more than the tag name; what follows the first semicolon is not part of
        // the name.
        QTest::newRow("tag before the semicolon") << QStringLiteral("level;more") << false << 42.0;
        QTest::newRow("user without the right") << QStringLiteral("level") << true << 0.0;
        QTest::newRow("no tag") << QStringLiteral("nosuch") << false << 0.0;
    }
    void slider()
    {
        QFETCH(QString, key3);
        QFETCH(bool, denied);
        QFETCH(double, value);
        CountingRect *shape = addRect(GVPRect(10, 10, 50, 50));
        shape->SetKeyId3(key3);
        // The user gets right 1 and the shape asks for 5 through this property, so the drag has to
        // leave the tag at 0. The other rows run without a logged-in user and without a demanded
        // right.
        if (denied) {
            CUserObj *user = addUser(project(), QStringLiteral("bob"), QStringLiteral("pw"), { 1 });
            m_window->SetCurrentUser(user);
            shape->PutPropStringValue(2301, QStringLiteral("5"));
        }
        m_page->DoEventDragSlider(shape, 42);
        QCOMPARE(tag(QStringLiteral("level"))->m_dCurrentValue, value);
    }

    void movePathToItsLastPoint_data()
    {
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("value");
        QTest::addColumn<GVPPoint>("centre");
        // The path has two legs of 200, so 400 in all. A value of 75 out of 100 is 300 along it,
        // 100 into the second leg, which is (200, 200). Values past the maximum stop at the last
        // point. With the minimum at 20 and the maximum at 120, 95 counts as 75.
        QTest::newRow("at the range") << 0.0 << 100.0 << GVPPoint(200, 300);
        QTest::newRow("beyond the range") << 0.0 << 500.0 << GVPPoint(200, 300);
        QTest::newRow("three quarters") << 0.0 << 75.0 << GVPPoint(200, 200);
        QTest::newRow("on a corner") << 0.0 << 50.0 << GVPPoint(200, 100);
        QTest::newRow("minimum taken off") << 20.0 << 95.0 << GVPPoint(200, 200);
    }
    void movePathToItsLastPoint()
    {
        QFETCH(double, min);
        QFETCH(double, value);
        QFETCH(GVPPoint, centre);
        auto *path = new CGVPMovePathShape;
        GVPPoint points[] = { GVPPoint(0, 100), GVPPoint(200, 100), GVPPoint(200, 300) };
        YPLXPolyPolygon outlines;
        outlines.Insert(YPLXPolygon(points, nullptr, 3, 0));
        path->NbcSetPathPoly(outlines);
        path->PutPropStringValue(P_ID_LINK_MOVE_PATH_SHAPE, QStringLiteral("Box"));
        path->SetMinValue(min);
        path->SetMaxValue(min + 100);
        path->SetKeyId3(QStringLiteral("level"));
        page()->InsertObject(path);
        CountingRect *box = addRect(GVPRect(0, 0, 20, 10), QStringLiteral("Box"));
        // The path names its partner by key and was inserted before it. The switch comes after
        // both are on the page, so the name can be resolved in either order of insertion.
        m_page->SwitchPage(0);
        m_page->DoCurrentValueChange(path, value);
        QCOMPARE(box->GetSnapRect().Center(), centre);
        // The tag gets the value as dragged, neither limited nor shifted by the minimum: 500 is
        // stored as 500 although the box stops at the end of the path.
        QCOMPARE(tag(QStringLiteral("level"))->m_dCurrentValue, value);
    }

    void scaleReference_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("origin");
        QTest::addColumn<double>("value");
        QTest::addColumn<GVPRect>("rect");
        // Reference frame (100, 100)-(300, 200); linked box (0, 0)-(50, 50).
        QTest::newRow("width from the left") << 1 << 0 << 50.0 << GVPRect(100, 0, 200, 50);
        // One percent of 200 would be 2, but the width does not go below 4, so the box stays
        // visible.
        QTest::newRow("width at least 4") << 1 << 0 << 1.0 << GVPRect(100, 0, 104, 50);
        // Half the height of the frame is 50, measured up from its bottom edge at 200, so the box
        // spans 150 to 200 and keeps its left and right.
        QTest::newRow("height from the bottom") << 0 << 1 << 50.0 << GVPRect(0, 150, 50, 200);
        // The box becomes 100 by 50 about the middle of the frame, (200, 150).
        QTest::newRow("both from the centre") << 2 << 2 << 50.0 << GVPRect(150, 125, 250, 175);
        QTest::newRow("unknown type moves nothing") << 3 << 0 << 50.0 << GVPRect(0, 0, 50, 50);
    }
    void scaleReference()
    {
        QFETCH(int, type);
        QFETCH(int, origin);
        QFETCH(double, value);
        QFETCH(GVPRect, rect);
        auto *ref = new CGVPScaleRefShape;
        ref->NbcSetLogicRect(GVPRect(100, 100, 300, 200));
        ref->PutPropStringValue(P_ID_LINK_MOVE_PATH_SHAPE, QStringLiteral("Box"));
        FANY typeValue;
        typeValue.nKind = 2;
        typeValue.nVal = type;
        // Copied to take over the kind, so that just the number has to be set for the second
        // property.
        FANY originValue = typeValue;
        originValue.nVal = origin;
        ref->AddNewPropertyPtr(new CGVUserProperties(P_ID_SCALE_TYPE, typeValue));
        ref->AddNewPropertyPtr(new CGVUserProperties(P_ID_SCALE_ORIGIN, originValue));
        page()->InsertObject(ref);
        CountingRect *box = addRect(GVPRect(0, 0, 50, 50), QStringLiteral("Box"));
        m_page->SwitchPage(0);
        m_page->DoCurrentValueChange(ref, value);
        QCOMPARE(box->GetSnapRect(), rect);
    }

    void bestGridCenter_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<GVPPoint>("point");
        QTest::addColumn<GVPPoint>("centre");
        // Cell centres lie 100 apart, starting at 120: x of 100 goes to 120 and 190 to 220. A
        // point that lies in no cell comes back as it was, and so does any point on a page too
        // narrow for cells.
        QTest::newRow("first cell") << 1000 << GVPPoint(100, 100) << GVPPoint(120, 120);
        QTest::newRow("second column") << 1000 << GVPPoint(190, 100) << GVPPoint(220, 120);
        QTest::newRow("left of the first cell") << 1000 << GVPPoint(60, 100) << GVPPoint(60, 100);
        QTest::newRow("page narrower than 40") << 30 << GVPPoint(100, 100) << GVPPoint(100, 100);
    }
    void bestGridCenter()
    {
        QFETCH(int, width);
        QFETCH(GVPPoint, point);
        QFETCH(GVPPoint, centre);
        // The width has to be set before the call, since the columns depend on the size of the
        // page.
        page()->SetSize(GVPSize(width, 1000));
        QCOMPARE(m_page->GetBestGridCenter(point), centre);
    }

    void pageConditionsAndTimers()
    {
        CGVPage *p = page();
        auto *fires = new CConditionObj;
        fires->m_strExpression = QStringLiteral("level");
        // Type 1 acts while the expression is 0. level stays 0 over both ticks, so the action runs
        // twice and count reaches 2; there is no wait for a change.
        fires->m_nConditionType = 1;
        fires->m_strAction = QStringLiteral("count,count+1");
        p->AddCondition(fires);
        auto *text = new CConditionObj;
        // A text tag cannot serve as a condition. Its number is 0, which would make a type 1
        // condition act, so ticks staying at 0 proves that it is skipped.
        text->m_strExpression = QStringLiteral("msg");
        text->m_nConditionType = 1;
        text->m_strAction = QStringLiteral("ticks,ticks+1");
        p->AddCondition(text);
        // Despite its name the field holds an assignment list. Writing 0 to level leaves the first
        // condition true, whichever of the two runs first in a tick.
        p->m_strTimer1Condition = QStringLiteral("level,0");
        m_page->SwitchPage(0);
        m_page->OnTimer1();
        m_page->OnTimer1();
        QCOMPARE(tag(QStringLiteral("count"))->m_dCurrentValue, 2.0);
        QCOMPARE(tag(QStringLiteral("ticks"))->m_dCurrentValue, 0.0);
    }

    void openAndCloseCode()
    {
        CGVPage *p = page();
        // The open and close fields are assignment lists in the same form, while m_strOpenScript
        // is script code run in the page's engine. Both kinds may be set on one page.
        p->m_strOpenCondition = QStringLiteral("count,5");
        p->m_strOpenScript = QStringLiteral("app.StopDrag();");
        p->m_strCloseCondition = QStringLiteral("count,9");
        m_page->SwitchPage(0);
        // Switching alone is not relied on to run the open code; the test calls DoInitCode and
        // DoCloseCode itself and checks count after each.
        m_page->DoInitCode();
        QCOMPARE(tag(QStringLiteral("count"))->m_dCurrentValue, 5.0);
        m_page->DoCloseCode();
        QCOMPARE(tag(QStringLiteral("count"))->m_dCurrentValue, 9.0);
    }

    void closeNeedAndFocus()
    {
        // closeFocus compares the name it is given with this one, so the name has to be set before
        // the calls below.
        m_page->setFileName(QStringLiteral("main.pvg"));
        m_page->SwitchPage(0);
        m_page->show();
        QVERIFY(!m_page->closeNeed());
        page()->m_bCloseOnOtherOpen = 1;
        // With the flag set the call both hides the page and returns true; without it the page
        // stays and the result is false. The page has to be shown again before the next part.
        QVERIFY(m_page->closeNeed());
        QVERIFY(!m_page->isVisible());
        m_page->show();
        page()->m_bCloseOnFocusLoss = 1;
        // Focus going to the page itself is no loss of focus, so its own file name leaves it open
        // even with the flag set.
        QVERIFY(!m_page->closeFocus(QStringLiteral("main.pvg")));
        QVERIFY(m_page->isVisible());
        QVERIFY(m_page->closeFocus(QStringLiteral("other.pvg")));
        QVERIFY(!m_page->isVisible());
    }

    void runCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("onlyVisible");
        QTest::addColumn<bool>("runs");
        // Plain statements are wrapped into a global function main, and its presence afterwards is
        // how the test sees that the code was taken.
        QTest::newRow("statement wrapped") << QStringLiteral("app.StartDrag(); main2 = 1;") << false << true;
        QTest::newRow("hidden page, visible only") << QStringLiteral("app.StartDrag();") << true << false;
        // Code that declares its own function with an interval parameter is left as it is. No main
        // appears, so here false means not wrapped.
        QTest::newRow("declared function is not wrapped") << QStringLiteral("function f(interval) { app.StartDrag(); } f(1);") << false << false;
    }
    void runCode()
    {
        QFETCH(QString, code);
        QFETCH(bool, onlyVisible);
        QFETCH(bool, runs);
        // Setting an invalid script value removes the property, so a main left from earlier cannot
        // pass for the result of this call.
        m_page->Engine()->globalObject().setProperty(QStringLiteral("main"), QScriptValue());
        m_page->RunCode(code, onlyVisible);
        QCOMPARE(m_page->Engine()->globalObject().property(QStringLiteral("main")).isFunction(), runs);
    }

    void geometry_data()
    {
        QTest::addColumn<GVPPoint>("centre");
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<GVPRect>("rect");
        // The left edge is the centre minus half the width, with the fraction dropped: 10 - 2.5 is
        // 7.5, so 7. The right edge is left plus width, 12, which keeps odd sizes exact.
        QTest::newRow("odd sizes") << GVPPoint(10, 10) << 5 << 4 << GVPRect(7, 8, 12, 12);
        QTest::newRow("even") << GVPPoint(100, 50) << 20 << 10 << GVPRect(90, 45, 110, 55);
        // Here -10 - 2.5 is -12.5 and becomes -12, not -13, so rectangles of odd size shift the
        // other way left of and above the origin.
        QTest::newRow("negative centre truncates toward zero") << GVPPoint(-10, -10) << 5 << 5 << GVPRect(-12, -12, -7, -7);
    }
    void geometry()
    {
        QFETCH(GVPPoint, centre);
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(GVPRect, rect);
        GVPRect out;
        GVCountPosition2(centre, out, w, h);
        QCOMPARE(out, rect);
    }

    void labelPointNeverUnset_data()
    {
        QTest::addColumn<QList<GVPPoint>>("points");
        QTest::addColumn<double>("distance");
        QTest::addColumn<GVPPoint>("start");
        QTest::addColumn<GVPPoint>("end");
        QTest::addColumn<double>("rest");
        const QList<GVPPoint> l{ GVPPoint(0, 0), GVPPoint(10, 0), GVPPoint(10, 20) };
        QTest::newRow("first segment") << l << 4.0 << GVPPoint(0, 0) << GVPPoint(10, 0) << 4.0;
        // The legs are 10 and 20 long. A distance of 15 passes the first and leaves 5 on the
        // second, so the second leg's ends and a rest of 5 come back.
        QTest::newRow("second segment") << l << 15.0 << GVPPoint(10, 0) << GVPPoint(10, 20) << 5.0;
        // Past the end, and for a list with a single point, both ends are the last point and the
        // rest is 0.
        QTest::newRow("beyond") << l << 99.0 << GVPPoint(10, 20) << GVPPoint(10, 20) << 0.0;
        QTest::newRow("one point") << QList<GVPPoint>{ GVPPoint(3, 4) } << 1.0 << GVPPoint(3, 4) << GVPPoint(3, 4) << 0.0;
    }
    void labelPointNeverUnset()
    {
        QFETCH(QList<GVPPoint>, points);
        QFETCH(double, distance);
        QFETCH(GVPPoint, start);
        QFETCH(GVPPoint, end);
        QFETCH(double, rest);
        // Preset to values that no row expects, so an output the function leaves unwritten makes
        // the comparison fail.
        GVPPoint s(-1, -1);
        GVPPoint e(-1, -1);
        double r = -1;
        GVGetLabelPoint2(points, s, e, r, distance);
        QCOMPARE(s, start);
        QCOMPARE(e, end);
        QCOMPARE(r, rest);
        GVPPoint p;
        // Asks for a point 50 beyond the length of the line, where the centre has to settle on the
        // last point.
        GVCountCenter2(points, 1.0, p, CGVDrawHelper::CalcLineLength2(&points) + 50);
        QCOMPARE(p, points.last());
    }

    void paintsThePageWithLiveValues()
    {
        // Fill follows the value, a lamp hides by its condition, a bar turns.
        CountingRect *tank = addRect(GVPRect(50, 50, 150, 150));
        tank->SetBkColor(GVPColor(0x00FF00));
        tank->SetMaxValue(10);
        tank->PutPropStringValue(P_ID_VALUE_CONDITION, QStringLiteral("level"));
        // Each entry, separated by @, gives a value range, then after the $ what to change, ending
        // in the colour. 0 to 4.99 paints green and 5 to 10 paints red.
        tank->SetValueChangeScript(QStringLiteral("0,4.99$C_C,0,00FF00@5,10$C_C,0,FF0000"));
        addLamp();
        addBar(QStringLiteral("level"));
        reswitch();
        m_page->UpdateParamData(page());
        QImage image = grab();
        // At level 0 the tank is green, the lamp is shown, and the bar lies flat, so its far end
        // is navy and the point above its middle is still background.
        QCOMPARE(pixel(image, 100, 100), 0x00FF00u);
        QCOMPARE(pixel(image, 250, 75), 0x0000FFu);
        QCOMPARE(pixel(image, 590, 200), 0x000080u);
        QCOMPARE(pixel(image, 500, 110), 0xFFFFFFu);

        tag(QStringLiteral("level"))->m_dCurrentValue = 10;
        m_page->UpdateParamData(page());
        image = grab();
        // At level 10 all four probes change: the tank turns red, the lamp is hidden, and the bar
        // stands upright after 10 steps of 900.
        QCOMPARE(pixel(image, 100, 100), 0xFF0000u);
        QCOMPARE(pixel(image, 250, 75), 0xFFFFFFu);
        QCOMPARE(pixel(image, 590, 200), 0xFFFFFFu);
        QCOMPARE(pixel(image, 500, 110), 0x000080u);

        // Going back to 0 has to undo each change. The bar has to turn back from the angle it
        // reached, and the lamp has to reappear.
        tag(QStringLiteral("level"))->m_dCurrentValue = 0;
        m_page->UpdateParamData(page());
        image = grab();
        QCOMPARE(pixel(image, 100, 100), 0x00FF00u);
        QCOMPARE(pixel(image, 250, 75), 0x0000FFu);
        QCOMPARE(pixel(image, 590, 200), 0x000080u);
    }

    // Ticks that repeat the same texts, then a condition edited and a page
    // switched: what is painted always follows the tags of the moment.
    void ticksFollowEditedConditionsAndSwitchedPages()
    {
        CountingRect *lamp = addLamp();
        // Scaled so that level 8 gives 10, the bar's maximum and a quarter turn. Level 2 gives
        // 2.5, a turn of 22.5 degrees, which does not reach the probe at (500, 110).
        addBar(QStringLiteral("level*10/8"));
        CGVDataModel *model = m_page->GetCurrentModel();
        auto *second = new CGVPage(model, 0);
        second->SetSize(GVPSize(800, 600));
        model->InsertPage(second);
        auto *other = new CountingRect(GVPRect(200, 50, 300, 100));
        // Same place and same condition text as the lamp on the first page but another colour, so
        // the pixel tells which page was painted.
        other->SetBkColor(GVPColor(0xFF00FF));
        other->PutPropStringValue(P_ID_VISIBLE_CONDITION, QStringLiteral("level>5"));
        second->InsertObject(other);
        // Going to the second page and back saves the looks of the shapes on both before the first
        // tick.
        m_page->SwitchPage(1);
        m_page->SwitchPage(0);
        for (int tick = 0; tick < 12; ++tick) {
            const double level = tick % 2 ? 8 : 2;
            tag(QStringLiteral("level"))->m_dCurrentValue = level;
            m_page->UpdateParamData(page());
            const QImage image = grab();
            QCOMPARE(pixel(image, 250, 75), level > 5 ? 0xFFFFFFu : 0x0000FFu);
            // Upright at 8, a little turned at 2.
            QCOMPARE(pixel(image, 500, 110), level > 5 ? 0x000080u : 0xFFFFFFu);
        }
        // Edited on a live shape, with no switch in between. The outcomes swap: 8 now shows the
        // lamp and 2 hides it, so a result kept for the old text would be seen at once.
        lamp->PutPropStringValue(P_ID_VISIBLE_CONDITION, QStringLiteral("level<5"));
        tag(QStringLiteral("level"))->m_dCurrentValue = 8;
        m_page->UpdateParamData(page());
        QCOMPARE(pixel(grab(), 250, 75), 0x0000FFu);
        tag(QStringLiteral("level"))->m_dCurrentValue = 2;
        m_page->UpdateParamData(page());
        QCOMPARE(pixel(grab(), 250, 75), 0xFFFFFFu);

        m_page->SwitchPage(1);
        for (const double level : { 8.0, 2.0, 9.0 }) {
            tag(QStringLiteral("level"))->m_dCurrentValue = level;
            // page() would still be page 0 here, and the shape on the second page would not be
            // updated.
            m_page->UpdateParamData(m_page->GetCurPage());
            QCOMPARE(pixel(grab(), 250, 75), level > 5 ? 0xFFFFFFu : 0xFF00FFu);
        }
        // The edited condition has to survive the trip to the other page: at 8 the lamp is shown,
        // and the bar is upright again.
        m_page->SwitchPage(0);
        tag(QStringLiteral("level"))->m_dCurrentValue = 8;
        m_page->UpdateParamData(page());
        const QImage image = grab();
        QCOMPARE(pixel(image, 250, 75), 0x0000FFu); // shown while not below 5
        QCOMPARE(pixel(image, 500, 110), 0x000080u);
    }

    // Cells bound to tags show their values with units on every tick; what
    // cannot be evaluated shows "0".
    void liveTableCellsFollowTheirTags()
    {
        RuntimeValueText values;
        // The provider is a local object registered by its address, so it has to be taken out
        // again before this function ends; the last line does that.
        GVValueTextProvider::Register(&values);
        auto *table = new GVXNewTableShape;
        table->Create(GVPRect(100, 100, 400, 220), 2, 3, QString());
        page()->InsertObject(table);
        table->updateTableObject();
        auto bind = [&](int r, const QString &expression) {
            // GetCell returns a const cell, and the cast lets the test bind it in place, so the
            // table sees the change without a setter call. The first argument is the column: the
            // table has 2 columns and 3 rows, and the cells of the second column are bound.
            auto *cell = const_cast<GVPCell *>(table->GetCell(1, r));
            cell->m_bExpression = 1;
            cell->m_strExpression = expression;
        };
        bind(0, QStringLiteral("level@m"));
        bind(1, QStringLiteral("msg"));
        bind(2, QStringLiteral("nosuch+*@bar"));
        tag(QStringLiteral("level"))->m_dCurrentValue = 21.37;
        tag(QStringLiteral("msg"))->m_Value.strVal = QStringLiteral("running");
        reswitch();
        m_page->UpdateParamData(page());
        // The number format is the one of the window's value texts, with two significant digits:
        // 21.37 shows as 21 and 4.5 as 4.5.
        QCOMPARE(table->GetCellText(1, 0), QStringLiteral("21 m"));
        QCOMPARE(table->GetCellText(1, 1), QStringLiteral("running"));
        QCOMPARE(table->GetCellText(1, 2), QStringLiteral("0 bar"));
        QCOMPARE(table->UpdateVar(), 0);
        const GVPRect cell = table->GetCell(1, 0)->GetCurrentBoundRect();
        // One pixel is taken off on each side to keep the cell borders out, so a difference
        // between the two images comes from the content.
        const QRect area(QPoint(cell.left + 1, cell.top + 1), QPoint(cell.right - 1, cell.bottom - 1));
        const QImage first = grab().copy(area);

        tag(QStringLiteral("level"))->m_dCurrentValue = 4.5;
        m_page->UpdateParamData(page());
        QCOMPARE(table->GetCellText(1, 0), QStringLiteral("4.5 m"));
        const QImage second = grab().copy(area);
        QVERIFY(first != second);
        GVValueTextProvider::Register(nullptr);
    }

    void paintsTheDemoPage()
    {
        // The shape kinds are registered before loadFile, which has to build the page's shapes
        // from the file.
        GVHmiRegisterShapes();
        GVControlsRegisterShapes();
        GVTableRegisterShapes();
        // Pump is already there from init, and so is level in lower case. The project now holds
        // two tags that differ just in case, and this test writes the capital one.
        for (const char *name : {"Level", "Temperature", "Setpoint", "LevelHigh"})
            addTag(project(), QLatin1String(name), Double, 0);
        addTag(project(), QStringLiteral("highAlarm"), Digital, 0);
        // Called again because the tag list has grown since init.
        m_window->InitParser();
        QVERIFY(m_page->loadFile(QStringLiteral(GV_SOURCE_DIR "/demo/pagefiles/main.pvg")));
        m_page->SwitchPage(0);
        // Tank level 10 leaves the probe at (130, 150) above the water, and 90 below puts it
        // under. Pump and highAlarm are still 0 in the first grab, so the two grabs show both
        // states of each shape.
        tag(QStringLiteral("Level"))->m_dCurrentValue = 10;
        m_page->UpdateParamData(m_page->GetCurPage());
        QImage image = grab();
        QCOMPARE(pixel(image, 250, 230), 0x808080u); // pipe, pump off
        QCOMPARE(pixel(image, 470, 490), 0xFFFFFFu); // high lamp hidden
        QCOMPARE(pixel(image, 130, 150), 0xEEF2F7u); // tank above the water
        tag(QStringLiteral("Pump"))->m_dCurrentValue = 1;
        tag(QStringLiteral("highAlarm"))->m_dCurrentValue = 1;
        tag(QStringLiteral("Level"))->m_dCurrentValue = 90;
        m_page->UpdateParamData(m_page->GetCurPage());
        image = grab();
        QCOMPARE(pixel(image, 250, 230), 0x00B050u); // pipe, pump on
        QCOMPARE(pixel(image, 470, 490), 0xFF0000u); // high lamp shown
        QCOMPARE(pixel(image, 130, 150), 0x9DC3E6u); // tank under water
    }
};

QTEST_MAIN(tst_GraphPage)
#include "tst_graphpage.moc"
