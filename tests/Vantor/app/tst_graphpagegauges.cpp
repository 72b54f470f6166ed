#include "Vantor/app/graphpage.h"
#include "Vantor/app/mainwindow.h"
#include "Vantor/app/runtimeproviders.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/items/gvpropids.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdragmode.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "shapes/hmi/gvcheckshape.h"
#include "shapes/hmi/hmigaugeclockshape.h"
#include "shapes/hmi/hmigaugedialshape.h"
#include "shapes/hmi/hmigaugeminishape.h"
#include "shapes/hmi/hmigaugesimpleshape.h"
#include "shapes/hmi/hmirulerprogressshape.h"
#include "projectfixture.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>

#include <cmath>

using namespace Fixture;

namespace {

QRgb at(const QImage& image, int x, int y)
{
    return image.pixel(x, y) | 0xFF000000u;
}

// The point at `radius` from the centre at Qt's angle `degrees`.
QPoint qtAngle(int cx, int cy, double radius, double degrees)
{
    const double a = degrees * M_PI / 180.0;
    return QPoint(int(std::lround(cx + radius * std::cos(a))), int(std::lround(cy - radius * std::sin(a))));
}

void move(QWidget* w, const QPoint& p, Qt::MouseButtons held)
{
    QMouseEvent event(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

void closeMenuSoon()
{
    QTimer::singleShot(0, [] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            menu->close();
    });
}

} // namespace

// The switch, the ruler and the round gauges on a runtime page: values
// from tags repaint them, and the mouse writes tags through them.
class tst_GraphPageGauges : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void valueRoadRepaintsWidgets();
    void clickOnSwitchWritesTag_data();
    void clickOnSwitchWritesTag();
    void dragOnDialWritesTag_data();
    void dragOnDialWritesTag();
    void dragOnMiniWritesTag_data();
    void dragOnMiniWritesTag();
    void dragLetGoOverAnotherShape_data();
    void dragLetGoOverAnotherShape();
    void groupedGaugeDragLetGoOutsideIt();
    void rightDragWritesNothing();
    void dragEndingOnAnotherSwitchWritesNothing();
    void clockKeepsOneTimer();
    void clockWithoutValueRuns();
    void clockStoppedByItsValueStaysStopped();

private:
    template <class Shape>
    Shape* add(const GVPRect& r, const QString& tag);
    double tagValue(const QString& name) const;
    QImage grab() { return m_page->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    void showPage();

    MainWindow* m_window = nullptr;
    GraphPage* m_page = nullptr;
    RuntimeDragMode m_dragMode;
};

void tst_GraphPageGauges::init()
{
    GVSetMessageBoxHook([](const QString&, int) { return int(QMessageBox::Yes); });
    m_window = new MainWindow;
    addTag(m_window->Project(), QStringLiteral("level"), Double, 0);
    addTag(m_window->Project(), QStringLiteral("sw"), Double, 0);
    addTag(m_window->Project(), QStringLiteral("other"), Double, 0);
    addTag(m_window->Project(), QStringLiteral("knob"), Double, 0);
    m_window->InitParser();
    m_page = new GraphPage(QRectF(), nullptr);
    m_page->resize(700, 300);
    m_page->SwitchPage(0);
    GVDragModeProvider::Register(&m_dragMode);
    RuntimeDragMode::SetDragMode(false);
}

void tst_GraphPageGauges::cleanup()
{
    CHMIGaugeClockShape::SetTimeSource(nullptr);
    delete m_page;
    delete m_window;
    GVDragModeProvider::Register(nullptr);
    GVSetMessageBoxHook({});
}

template <class Shape>
Shape* tst_GraphPageGauges::add(const GVPRect& r, const QString& tag)
{
    auto* shape = new Shape;
    shape->NbcSetLogicRect(r);
    shape->PutPropStringValue(P_ID_VALUE_CONDITION, tag);
    shape->SetKeyId3(tag);
    shape->SetParentWnd(m_page);
    m_page->GetCurPage()->InsertObject(shape);
    return shape;
}

double tst_GraphPageGauges::tagValue(const QString& name) const
{
    return m_window->Project()->FindParamByName(name)->m_dCurrentValue;
}

void tst_GraphPageGauges::showPage()
{
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    m_page->UpdateParamData(m_page->GetCurPage());
    grab();
}

void tst_GraphPageGauges::valueRoadRepaintsWidgets()
{
    auto* ruler = add<CHMIRulerProgressShape>(GVPRect(0, 0, 180, 60), QStringLiteral("level"));
    ruler->SetShadowColor(GVPColor(0xFF0000));
    ruler->SetBkColor(GVPColor(0x00FF00));
    auto* gauge = add<CHMIGaugeSimpleShape>(GVPRect(200, 0, 400, 200), QStringLiteral("level"));
    gauge->SetBkColor(GVPColor(0xFF0000));
    gauge->PutPropColorValue(P_ID_BLINK_COLOR, GVPColor(0x00FF00));
    auto* sw = add<CGVCheckShape>(GVPRect(0, 100, 120, 160), QStringLiteral("sw"));
    sw->SetCheckStyle(2);
    sw->SetBkColor(GVPColor(0x0000FF));
    CGVParamObj* level = m_window->Project()->FindParamByName(QStringLiteral("level"));
    CGVParamObj* on = m_window->Project()->FindParamByName(QStringLiteral("sw"));

    level->m_dCurrentValue = 10;
    m_page->UpdateParamData(m_page->GetCurPage());
    QImage image = grab();
    QCOMPARE(at(image, 5, 40), qRgb(0, 255, 0));
    QCOMPARE(at(image, 100, 40), qRgb(255, 0, 0));
    const QPoint top = qtAngle(300, 100, 96, 90);
    QCOMPARE(at(image, top.x(), top.y()), qRgb(255, 0, 0));
    QCOMPARE(at(image, 20, 110), qRgb(21, 21, 21));
    QCOMPARE(at(image, 100, 110), qRgb(242, 242, 242));

    level->m_dCurrentValue = 80;
    on->m_dCurrentValue = 1;
    m_page->UpdateParamData(m_page->GetCurPage());
    image = grab();
    QCOMPARE(at(image, 100, 40), qRgb(0, 255, 0));
    QCOMPARE(at(image, 150, 40), qRgb(255, 0, 0));
    QCOMPARE(at(image, top.x(), top.y()), qRgb(0, 255, 0));
    QCOMPARE(at(image, 20, 110), qRgb(242, 242, 242));
    QCOMPARE(at(image, 100, 110), qRgb(0, 0, 255));
}

void tst_GraphPageGauges::clickOnSwitchWritesTag_data()
{
    QTest::addColumn<QPoint>("click");
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<double>("written");
    QTest::newRow("inside an off switch writes 1") << QPoint(60, 130) << false << 1.0;
    QTest::newRow("outside writes nothing") << QPoint(160, 130) << false << 0.0;
    QTest::newRow("disabled writes nothing") << QPoint(60, 130) << true << 0.0;
}

void tst_GraphPageGauges::clickOnSwitchWritesTag()
{
    QFETCH(QPoint, click);
    QFETCH(bool, disabled);
    QFETCH(double, written);
    auto* sw = add<CGVCheckShape>(GVPRect(0, 100, 120, 160), QStringLiteral("sw"));
    sw->SetCheckStyle(2);
    sw->SetBkColor(GVPColor(0x0000FF));
    if (disabled)
        sw->PutPropBoolValue(P_ID_DISABLED, 1);
    showPage();
    QCOMPARE(at(grab(), 100, 110), qRgb(242, 242, 242));
    QTest::mouseClick(m_page, Qt::LeftButton, {}, click);
    QCOMPARE(tagValue(QStringLiteral("sw")), written);
    QCOMPARE(sw->m_bChecked, written > 0 ? 1 : 0);
    QCOMPARE(at(grab(), 100, 110), written > 0 ? qRgb(0, 0, 255) : qRgb(242, 242, 242));
}

void tst_GraphPageGauges::dragOnDialWritesTag_data()
{
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<double>("written");
    QTest::newRow("straight above: 50") << QPoint(300, 20) << 50.0;
    // 16.67 at the gauge's no decimals: the 17 its centre shows.
    QTest::newRow("straight left: 17") << QPoint(220, 100) << 17.0;
    QTest::newRow("lower left on the scale start: 0") << QPoint(250, 150) << 0.0;
    QTest::newRow("lower right: 100") << QPoint(350, 150) << 100.0;
}

void tst_GraphPageGauges::dragOnDialWritesTag()
{
    QFETCH(QPoint, to);
    QFETCH(double, written);
    add<CHMIGaugeDialShape>(GVPRect(200, 0, 400, 200), QStringLiteral("knob"));
    m_window->Project()->FindParamByName(QStringLiteral("knob"))->m_dCurrentValue = 30;
    showPage();
    QTest::mousePress(m_page, Qt::LeftButton, {}, QPoint(330, 60));
    move(m_page, to, Qt::LeftButton);
    // Held, the pointer turns; the tag waits for the release.
    QCOMPARE(tagValue(QStringLiteral("knob")), 30.0);
    QTest::mouseRelease(m_page, Qt::LeftButton, {}, to);
    QCOMPARE(tagValue(QStringLiteral("knob")), written);
}

void tst_GraphPageGauges::dragOnMiniWritesTag_data()
{
    // Offsets from the centre of the bound rectangle, which the mini gauge
    // hits on (its line makes it larger than the drawn square); the drag
    // moves through them and is let go at the last. The press lies above
    // and left of the centre.
    QTest::addColumn<QList<QPoint>>("moves");
    QTest::addColumn<double>("written");
    QTest::newRow("left: -50") << QList<QPoint>{{-80, 0}} << -50.0;
    QTest::newRow("right: 50") << QList<QPoint>{{80, 0}} << 50.0;
    QTest::newRow("above: 0") << QList<QPoint>{{0, -80}} << 0.0;
    // Straight below ends the scale on either side: the side the pointer
    // comes from.
    QTest::newRow("straight below from the right: 100") << QList<QPoint>{{80, 0}, {0, 80}} << 100.0;
    QTest::newRow("straight below from the left: -100") << QList<QPoint>{{-80, 0}, {0, 80}} << -100.0;
}

void tst_GraphPageGauges::dragOnMiniWritesTag()
{
    QFETCH(QList<QPoint>, moves);
    QFETCH(double, written);
    auto* mini = add<CHMIGaugeMiniShape>(GVPRect(450, 0, 650, 200), QStringLiteral("knob"));
    mini->SetMinValue(-100);
    m_window->Project()->FindParamByName(QStringLiteral("knob"))->m_dCurrentValue = 77;
    showPage();
    const GVPPoint c = mini->GetBoundRect().Center();
    QTest::mousePress(m_page, Qt::LeftButton, {}, QPoint(520, 60));
    QPoint to;
    for (const QPoint& by : qAsConst(moves)) {
        to = by + QPoint(c.x, c.y);
        move(m_page, to, Qt::LeftButton);
    }
    QCOMPARE(tagValue(QStringLiteral("knob")), 77.0);
    QTest::mouseRelease(m_page, Qt::LeftButton, {}, to);
    QVERIFY2(std::fabs(tagValue(QStringLiteral("knob")) - written) < 1e-9,
             qPrintable(QString::number(tagValue(QStringLiteral("knob")), 'g', 17)));
}

void tst_GraphPageGauges::dragLetGoOverAnotherShape_data()
{
    QTest::addColumn<bool>("dial");
    QTest::addColumn<double>("written");
    // Straight right of the centre, on a scale from -100 to 100.
    QTest::newRow("dial") << true << 67.0;
    QTest::newRow("mini") << false << 50.0;
}

void tst_GraphPageGauges::dragLetGoOverAnotherShape()
{
    QFETCH(bool, dial);
    QFETCH(double, written);
    CGVDrawShape* gauge = dial ? static_cast<CGVDrawShape*>(add<CHMIGaugeDialShape>(GVPRect(200, 0, 400, 200),
                                                                                     QStringLiteral("knob")))
                               : add<CHMIGaugeMiniShape>(GVPRect(200, 0, 400, 200), QStringLiteral("knob"));
    gauge->SetMinValue(-100);
    auto* sw = add<CGVCheckShape>(GVPRect(420, 60, 500, 140), QStringLiteral("sw"));
    m_window->Project()->FindParamByName(QStringLiteral("knob"))->m_dCurrentValue = 30;
    showPage();
    // The mini gauge turns around the centre of its bound rectangle.
    const GVPPoint c = dial ? gauge->GetSnapRect().Center() : gauge->GetBoundRect().Center();
    const QPoint to(c.x + 160, c.y);
    QTest::mousePress(m_page, Qt::LeftButton, {}, QPoint(330, 60));
    move(m_page, QPoint(c.x + 60, c.y), Qt::LeftButton);
    move(m_page, to, Qt::LeftButton);
    QCOMPARE(tagValue(QStringLiteral("knob")), 30.0);
    // The button comes up over the switch: the gauge's drag ends there, the
    // switch, never pressed, stays off.
    QTest::mouseRelease(m_page, Qt::LeftButton, {}, to);
    QCOMPARE(tagValue(QStringLiteral("knob")), written);
    QCOMPARE(gauge->GetCurrentValue(), written);
    QCOMPARE(tagValue(QStringLiteral("sw")), 0.0);
    QCOMPARE(sw->m_bChecked, 0);
    // Let go, the gauge follows its tag again.
    m_window->Project()->FindParamByName(QStringLiteral("knob"))->m_dCurrentValue = 40;
    m_page->UpdateParamData(m_page->GetCurPage());
    QCOMPARE(gauge->GetCurrentValue(), 40.0);
}

void tst_GraphPageGauges::groupedGaugeDragLetGoOutsideIt()
{
    // A symbol of a dial over a plate with room below it. This runtime hands
    // its widget to top-level shapes only, so the member writes nothing.
    auto* group = new CGVGroupShape;
    auto* plate = new CGVRectShape;
    plate->NbcSetSnapRect(GVPRect(200, 0, 400, 280));
    group->AddShape(plate);
    auto* dial = new CHMIGaugeDialShape;
    dial->NbcSetLogicRect(GVPRect(200, 0, 400, 200));
    dial->SetKeyId3(QStringLiteral("knob"));
    group->AddShape(dial);
    m_page->GetCurPage()->InsertObject(group);
    m_window->Project()->FindParamByName(QStringLiteral("knob"))->m_dCurrentValue = 30;
    showPage();
    QCOMPARE(dial->GetCurrentValue(), 30.0);
    QTest::mousePress(m_page, Qt::LeftButton, {}, QPoint(330, 60));
    move(m_page, QPoint(300, 20), Qt::LeftButton);
    QVERIFY(dial->held());
    grab();
    QCOMPARE(dial->value, 50.0);
    // Off the dial onto the plate, then off the symbol, where the symbol
    // passes the release to no member: the dial's drag ends all the same.
    move(m_page, QPoint(300, 250), Qt::LeftButton);
    move(m_page, QPoint(600, 250), Qt::LeftButton);
    QTest::mouseRelease(m_page, Qt::LeftButton, {}, QPoint(600, 250));
    QVERIFY(!dial->held());
    QCOMPARE(tagValue(QStringLiteral("knob")), 30.0);
    // Let go, the dial shows its tag again.
    m_window->Project()->FindParamByName(QStringLiteral("knob"))->m_dCurrentValue = 40;
    m_page->UpdateParamData(m_page->GetCurPage());
    QCOMPARE(dial->GetCurrentValue(), 40.0);
    grab();
    QCOMPARE(dial->value, 40.0);
}

void tst_GraphPageGauges::rightDragWritesNothing()
{
    add<CHMIGaugeDialShape>(GVPRect(200, 0, 400, 200), QStringLiteral("knob"));
    m_window->Project()->FindParamByName(QStringLiteral("knob"))->m_dCurrentValue = 30;
    showPage();
    closeMenuSoon();
    QTest::mousePress(m_page, Qt::RightButton, {}, QPoint(330, 60));
    move(m_page, QPoint(300, 20), Qt::RightButton);
    QTest::mouseRelease(m_page, Qt::RightButton, {}, QPoint(300, 20));
    QCOMPARE(tagValue(QStringLiteral("knob")), 30.0);
}

void tst_GraphPageGauges::dragEndingOnAnotherSwitchWritesNothing()
{
    auto* a = add<CGVCheckShape>(GVPRect(0, 100, 120, 160), QStringLiteral("sw"));
    auto* b = add<CGVCheckShape>(GVPRect(200, 100, 320, 160), QStringLiteral("other"));
    showPage();
    QTest::mousePress(m_page, Qt::LeftButton, {}, QPoint(60, 130));
    move(m_page, QPoint(160, 130), Qt::LeftButton);
    move(m_page, QPoint(260, 130), Qt::LeftButton);
    QTest::mouseRelease(m_page, Qt::LeftButton, {}, QPoint(260, 130));
    QCOMPARE(tagValue(QStringLiteral("sw")), 0.0);
    QCOMPARE(tagValue(QStringLiteral("other")), 0.0);
    QCOMPARE(a->m_bChecked, 0);
    QCOMPARE(b->m_bChecked, 0);
}

void tst_GraphPageGauges::clockKeepsOneTimer()
{
    auto* clock = add<CHMIGaugeClockShape>(GVPRect(0, 0, 200, 200), QString());
    clock->SetCurrentValue(1);
    const int id = clock->m_nFlashTimerId;
    QVERIFY(id > 0);
    clock->SetCurrentValue(2);
    QCOMPARE(clock->m_nFlashTimerId, id);
    // Painting never starts or stops it.
    showPage();
    grab();
    grab();
    QCOMPARE(clock->m_nFlashTimerId, id);
    clock->SetCurrentValue(0);
    QCOMPARE(clock->m_nFlashTimerId, -1);
    grab();
    QCOMPARE(clock->m_nFlashTimerId, -1);
}

namespace {

QTime s_clockTime;

QTime clockTime()
{
    return s_clockTime;
}

// Pixels of the second hand's colour on the dial's lower half, straight
// below the centre of a clock at (0, 0, 200, 200): only the second hand
// reaches there, and only at half past.
int handBelowCentre(const QImage& image)
{
    int red = 0;
    for (int y = 115; y <= 160; ++y)
        for (int x = 96; x <= 104; ++x) {
            const QRgb c = image.pixel(x, y);
            red += qRed(c) > 150 && qGreen(c) < 120 && qBlue(c) < 120;
        }
    return red;
}

} // namespace

// A clock placed with no value runs on the runtime page: its timer starts
// with the first paint and the hands show the time as it goes on.
void tst_GraphPageGauges::clockWithoutValueRuns()
{
    s_clockTime = QTime(10, 0, 0);
    CHMIGaugeClockShape::SetTimeSource(clockTime);
    auto* clock = add<CHMIGaugeClockShape>(GVPRect(0, 0, 200, 200), QString());
    clock->SetBkColor(GVPColor(0xFFFFFF));
    clock->PutPropColorValue(P_ID_BLINK_COLOR, GVPColor(0xFF0000));
    QCOMPARE(clock->m_nFlashTimerId, -1);
    showPage();
    QVERIFY(clock->m_nFlashTimerId > 0);
    const int id = clock->m_nFlashTimerId;
    QTRY_COMPARE_WITH_TIMEOUT(clock->hour, 10, 20000);
    QCOMPARE(handBelowCentre(grab()), 0);

    s_clockTime = QTime(10, 0, 30);
    QTRY_COMPARE_WITH_TIMEOUT(clock->sec, 30, 20000);
    QVERIFY2(handBelowCentre(grab()) > 5, qPrintable(QString::number(handBelowCentre(grab()))));
    // Painting keeps the one timer running.
    grab();
    QCOMPARE(clock->m_nFlashTimerId, id);
    s_clockTime = QTime(10, 0, 50);
    QTRY_COMPARE_WITH_TIMEOUT(clock->sec, 50, 20000);
    QCOMPARE(handBelowCentre(grab()), 0);
}

// A value of 0 stops the clock; painting does not start it again until a
// positive value does.
void tst_GraphPageGauges::clockStoppedByItsValueStaysStopped()
{
    auto* clock = add<CHMIGaugeClockShape>(GVPRect(0, 0, 200, 200), QString());
    showPage();
    QVERIFY(clock->m_nFlashTimerId > 0);
    clock->SetCurrentValue(0);
    QCOMPARE(clock->m_nFlashTimerId, -1);
    grab();
    grab();
    QCOMPARE(clock->m_nFlashTimerId, -1);
    clock->SetCurrentValue(-3);
    grab();
    QCOMPARE(clock->m_nFlashTimerId, -1);
    clock->SetCurrentValue(1);
    QVERIFY(clock->m_nFlashTimerId > 0);

    // With a value expression that is 0 at start the clock waits for it.
    auto* waiting = add<CHMIGaugeClockShape>(GVPRect(300, 0, 500, 200), QStringLiteral("level"));
    grab();
    m_page->UpdateParamData(m_page->GetCurPage());
    grab();
    QCOMPARE(waiting->m_nFlashTimerId, -1);
}

QTEST_MAIN(tst_GraphPageGauges)
#include "tst_graphpagegauges.moc"
