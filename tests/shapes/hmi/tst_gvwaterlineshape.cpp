/*
 * Checks when a water line runs its flow timer and what the pipe looks like. A value change makes
 * the line ask its host page for a timer or give it up; ticks with the line's own id then push the
 * dash phase on, and drawing uses that phase. Pipe ties a line to a recording host, whose timer
 * list and log show what the line asked for.
 */
#include "kernel/items/gvpropids.h"
#include "kernel/model/gvdatamodel.h"
#include "shapes/hmi/gvwaterlineshape.h"
#include "tests/kernel/shape/testhostview.h"
#include "hmipixels.h"

#include <QtTest/QtTest>

using namespace HmiPixels;

namespace {

// A water line from (10, 20) to (110, 20) on a recording host page.
struct Pipe
{
    Pipe()
    {
        GVPPoint points[] = { GVPPoint(10, 20), GVPPoint(110, 20) };
        YPLXPolyPolygon outlines;
        outlines.Insert(YPLXPolygon(points, nullptr, 2, 0));
        line = new CGVWaterLineShape;
        line->NbcSetPathPoly(outlines);
        line->SetParentWnd(&host);
    }
    // Runs before the members are destroyed, so the host is still alive while the line takes its
    // timer off it.
    ~Pipe() { delete line; }
    bool flowing() const
    {
        return host.timers.contains(line->m_nFlashTimerId);
    }
    TestHostView host;
    CGVWaterLineShape* line;
};

} // namespace

// The water line: its flow timer by value, the moving dash phase and the pipe drawn.
class tst_GVWaterLineShape : public QObject
{
    Q_OBJECT

private slots:
    void flowByValue_data();
    void flowByValue();
    void asksForAFiveHundredMillisecondTimer();
    void ticksAdvanceThePhase();
    void phaseWrapsOnlyAbove10000();
    void foreignTimerIsIgnored();
    void designModeNeverFlows();
    void deletingStopsTheTimer();
    void drawsAGreyPipeUnderTheDashes();
};

void tst_GVWaterLineShape::flowByValue_data()
{
    QTest::addColumn<double>("before");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("flowing");
    QTest::newRow("1 starts") << 0.0 << 1.0 << true;
    QTest::newRow("1 to 2 keeps flowing") << 1.0 << 2.0 << true;
    QTest::newRow("0.9 stops") << 1.0 << 0.9 << false;
    QTest::newRow("-0.9 stops") << 1.0 << -0.9 << false;
    // A value of -1.5 changes nothing: it neither stops a running flow nor starts one, unlike
    // -0.9, which stops it.
    QTest::newRow("-1.5 leaves it flowing") << 1.0 << -1.5 << true;
    QTest::newRow("-1.5 leaves it still") << 0.0 << -1.5 << false;
}

void tst_GVWaterLineShape::flowByValue()
{
    QFETCH(double, before);
    QFETCH(double, value);
    QFETCH(bool, flowing);
    Pipe p;
    p.line->SetCurrentValue(before);
    const int firstId = p.line->m_nFlashTimerId;
    p.line->SetCurrentValue(value);
    QCOMPARE(p.flowing(), flowing);
    // Nothing is clamped.
    QCOMPARE(p.line->GetCurrentValue(), value);
    // Going from 1 to 2 must keep the running timer, not swap it for a new one.
    if (flowing && before > 0)
        QCOMPARE(p.line->m_nFlashTimerId, firstId);
    if (!flowing && before > 0 && value > -1)
        QCOMPARE(p.line->m_nFlashTimerId, -1);
}

void tst_GVWaterLineShape::asksForAFiveHundredMillisecondTimer()
{
    Pipe p;
    p.line->m_strName = QStringLiteral("pipe");
    p.line->SetCurrentValue(3);
    QVERIFY(p.host.log.contains(QStringLiteral("RegisterTimerEvent pipe 500")));
    QVERIFY(p.host.log.contains(QStringLiteral("DoCurrentValueChange pipe 3")));
}

void tst_GVWaterLineShape::ticksAdvanceThePhase()
{
    Pipe p;
    p.line->SetCurrentValue(1);
    const int id = p.line->m_nFlashTimerId;
    p.host.DoTimerEvent(id);
    p.host.DoTimerEvent(id);
    // Two ticks give 11, so one tick adds 5.5.
    QCOMPARE(p.line->m_dFlowPhase, 11.0);
    // Stopped, the phase stays where it was.
    p.line->SetCurrentValue(0);
    QCOMPARE(p.line->m_dFlowPhase, 11.0);
}

void tst_GVWaterLineShape::phaseWrapsOnlyAbove10000()
{
    Pipe p;
    p.line->SetCurrentValue(1);
    const int id = p.line->m_nFlashTimerId;
    // 1818 ticks of 5.5 make 9999, and the next would make 10004.5, which is above 10000 and falls
    // back to 0 rather than to 4.5. From 9994.5 one tick gives exactly 10000, which stays.
    for (int i = 0; i < 1818; ++i)
        p.line->OnTimer(id);
    QCOMPARE(p.line->m_dFlowPhase, 9999.0);
    p.line->OnTimer(id);
    QCOMPARE(p.line->m_dFlowPhase, 0.0);
    p.line->m_dFlowPhase = 9994.5;
    p.line->OnTimer(id);
    QCOMPARE(p.line->m_dFlowPhase, 10000.0);
}

void tst_GVWaterLineShape::foreignTimerIsIgnored()
{
    Pipe p;
    p.line->SetCurrentValue(1);
    p.line->OnTimer(p.line->m_nFlashTimerId + 1000);
    QCOMPARE(p.line->m_dFlowPhase, 0.0);
}

void tst_GVWaterLineShape::designModeNeverFlows()
{
    Pipe p;
    CGVDataModel model;
    p.line->SetCurrentValue(1);
    QVERIFY(p.flowing());
    // The flow was started without a model, so the change to 2 must stop a timer already running,
    // not just decline to start one.
    model.SetDesignMode(1);
    p.line->SetModel(&model);
    p.line->SetCurrentValue(2);
    QCOMPARE(p.line->m_nFlashTimerId, -1);
    QVERIFY(p.host.timers.isEmpty());
    // The model is declared after the pipe and so is destroyed first; detaching it keeps the line
    // from holding a dead pointer while it is deleted.
    p.line->SetModel(nullptr);
}

void tst_GVWaterLineShape::deletingStopsTheTimer()
{
    TestHostView host;
    auto* line = new CGVWaterLineShape;
    line->SetParentWnd(&host);
    line->SetCurrentValue(1);
    QCOMPARE(host.timers.size(), 1);
    delete line;
    QVERIFY(host.timers.isEmpty());
}

void tst_GVWaterLineShape::drawsAGreyPipeUnderTheDashes()
{
    Pipe p;
    p.line->SetLineWidth(3);
    p.line->SetLineColor(GVPColor(0xFF0000));
    const QImage image = draw(130, 40, [&p](FXPainter& painter) { p.line->DoDraw(painter); });
    const QRgb grey = QColor(Qt::gray).rgb();
    // A 6-wide grey pipe with round caps; the dashes on top of it.
    QVERIFY(count(image, grey) > 0);
    QVERIFY(count(image, qRgb(255, 0, 0)) > 0);
    // Dashes hide part of the pipe, so its extent is the union of both colours.
    const QRect pipe = bounds(image, grey) | bounds(image, qRgb(255, 0, 0));
    // Six rows about y = 20 are 17 to 22, twice the line width of 3.
    QCOMPARE(pipe.top(), 17);
    QCOMPARE(pipe.bottom(), 22);
    // The caps reach about 3 past the ends, to 7 and 113, with one pixel of slack either way.
    QVERIFY(pipe.left() >= 6 && pipe.left() <= 8);
    QVERIFY(pipe.right() >= 112 && pipe.right() <= 114);
    // Moving the dashes changes the picture.
    p.line->m_dFlowPhase = 6;
    QVERIFY(draw(130, 40, [&p](FXPainter& painter) { p.line->DoDraw(painter); }) != image);
}

QTEST_MAIN(tst_GVWaterLineShape)
#include "tst_gvwaterlineshape.moc"
