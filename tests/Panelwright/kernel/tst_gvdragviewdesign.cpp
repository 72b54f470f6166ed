#include "kernel/items/gvglobal.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvpageview.h"
#include "tests/kernel/view/designerpagekit.h"

#include <QtTest/QtTest>

#include <memory>

// Drag and creation feedback in the designer, judged by grabs of the page
// editor while the button is held: the outline in the feedback colour, the
// dashed alignment guides, the cross over a snap target, and the editor's
// drag scrolling around every drag.
class tst_GVDragViewDesign : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void guidesToBothPartners();
    void guideToOnePartner();
    void noGuidesWithSnapOff();
    void resizeShowsNoGuide();
    void creationCrossOverSnapTarget();
    void runtimeKeepsItsDragColour();
    void dragScrollingSurroundsDrags_data();
    void dragScrollingSurroundsDrags();

private:
    struct Fixture : DesignerPageFixture<>
    {
        Fixture()
        {
            a = rect(GVPRect(100, 100, 180, 160)); // centre (140, 130)
            b = rect(GVPRect(300, 250, 380, 310)); // centre (340, 280)
            r = rect(GVPRect(480, 40, 540, 80));   // centre (510, 60), 60 x 40
        }
        // Presses at from, moves in steps to to and grabs while held.
        QImage dragAndGrab(const QPoint& from, const QPoint& to)
        {
            QTest::mousePress(&editor, Qt::LeftButton, Qt::NoModifier, from);
            for (int i = 1; i <= 4; ++i)
                editor.moveTo(from + (to - from) * i / 4);
            return editor.shot();
        }
        void release(const QPoint& at) { QTest::mouseRelease(&editor, Qt::LeftButton, Qt::NoModifier, at); }
        CGVDrawShape *a = nullptr, *b = nullptr, *r = nullptr;
    };
    std::unique_ptr<Fixture> f;
};

namespace {

const QRgb kGuide = 0x0277EA;
const QRgb kCross = 0xFF290C;

int Count(const QImage& image, QRgb colour, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (ViewHost::at(image, x, y) == colour)
                ++n;
    return n;
}

int Count(const QImage& image, QRgb colour)
{
    return Count(image, colour, image.rect());
}

bool Near(const QImage& image, int x, int y, QRgb colour)
{
    return Count(image, colour, QRect(x - 1, y - 1, 3, 3)) > 0;
}

} // namespace

void tst_GVDragViewDesign::init()
{
    f = std::make_unique<Fixture>();
    f->host.feedbackColor = QColor(0, 79, 255);
    f->host.feedbackPenWidth = 2;
}

void tst_GVDragViewDesign::cleanup()
{
    f.reset();
}

void tst_GVDragViewDesign::guidesToBothPartners()
{
    // Centre from (510, 60) to about (142, 283): x lines up with A's centre,
    // y with B's.
    const QImage shot = f->dragAndGrab(QPoint(510, 60), QPoint(142, 283));
    const QRgb feedback = f->host.feedbackColor.rgb() & 0xFFFFFF;
    // The outline, snapped to (110, 260)-(170, 300), in the feedback colour.
    QVERIFY(Near(shot, 140, 260, feedback));
    QVERIFY(Near(shot, 110, 280, feedback));
    // Dashed: one horizontal guide to B, one vertical guide to A, with gaps.
    const int horizontal = Count(shot, kGuide, QRect(190, 279, 100, 3));
    const int vertical = Count(shot, kGuide, QRect(139, 170, 3, 80));
    QVERIFY2(horizontal > 20 && horizontal < 3 * 100, qPrintable(QString::number(horizontal)));
    QVERIFY2(vertical > 20 && vertical < 3 * 80, qPrintable(QString::number(vertical)));
    QVERIFY(Count(shot, kGuide, QRect(190, 280, 100, 1)) < 100);
    // Nowhere else.
    QCOMPARE(Count(shot, kGuide, QRect(400, 0, 200, 200)), 0);
    QVERIFY(f->host.calls.contains("SetTrackerSize 600 400"));

    f->release(QPoint(142, 283));
    const QImage after = f->editor.shot();
    QCOMPARE(Count(after, kGuide, QRect(190, 279, 100, 3)), 0);
    QCOMPARE(Count(after, kGuide, QRect(139, 170, 3, 80)), 0);
    QCOMPARE(f->r->GetSnapRect(), GVPRect(110, 260, 170, 300));
}

void tst_GVDragViewDesign::guideToOnePartner()
{
    // Only x lines up (with A's centre); y is far from every centre.
    const QImage shot = f->dragAndGrab(QPoint(510, 60), QPoint(141, 230));
    QVERIFY(Count(shot, kGuide, QRect(139, 165, 3, 40)) > 10);
    QCOMPARE(Count(shot, kGuide, QRect(180, 200, 300, 60)), 0);
    f->release(QPoint(141, 230));
    QCOMPARE(Count(f->editor.shot(), kGuide, QRect(139, 165, 3, 40)), 0);
}

void tst_GVDragViewDesign::noGuidesWithSnapOff()
{
    // Alignment snapping off: the outline shows in the feedback colour, no guide.
    f->view->SetSnapCentreLines(0);
    const QImage shot = f->dragAndGrab(QPoint(510, 60), QPoint(142, 283));
    QVERIFY(Count(shot, f->host.feedbackColor.rgb() & 0xFFFFFF) > 50);
    QCOMPARE(Count(shot, kGuide, QRect(190, 279, 100, 3)), 0);
    QCOMPARE(Count(shot, kGuide, QRect(139, 170, 3, 80)), 0);
    f->release(QPoint(142, 283));
}

void tst_GVDragViewDesign::resizeShowsNoGuide()
{
    // A move that leaves guides, then a resize by the bottom-right handle.
    f->dragAndGrab(QPoint(510, 60), QPoint(142, 283));
    f->release(QPoint(142, 283));
    QCOMPARE(f->view->GetMarkedObjCount(), 1u);
    f->editor.shot();
    const QImage shot = f->dragAndGrab(QPoint(170, 300), QPoint(222, 312));
    QCOMPARE(Count(shot, kGuide), 0);
    QVERIFY(Count(shot, f->host.feedbackColor.rgb() & 0xFFFFFF) > 20);
    f->release(QPoint(222, 312));
    QVERIFY(f->r->GetSnapRect().right > 170);
}

void tst_GVDragViewDesign::creationCrossOverSnapTarget()
{
    f->view->SetEditMode(GVPEDITMODE_CREATE);
    f->view->SetCurrentObj(3, 100);
    // The dragged corner comes within reach of A's bottom-right corner.
    const QImage shot = f->dragAndGrab(QPoint(230, 200), QPoint(184, 163));
    QVERIFY(f->view->IsCreateObj());
    // Two thirds of the snap distance 20: diagonals of a 13-square about (180, 160).
    QVERIFY(Near(shot, 176, 156, kCross));
    QVERIFY(Near(shot, 184, 156, kCross));
    QVERIFY(Near(shot, 176, 164, kCross));
    QVERIFY(Near(shot, 184, 164, kCross));
    QCOMPARE(Count(shot, kCross, QRect(195, 175, 40, 40)), 0);
    f->release(QPoint(184, 163));
    QCOMPARE(Count(f->editor.shot(), kCross), 0);
}

void tst_GVDragViewDesign::runtimeKeepsItsDragColour()
{
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    const QImage shot = f->dragAndGrab(QPoint(510, 60), QPoint(142, 283));
    QCOMPARE(Count(shot, f->host.feedbackColor.rgb() & 0xFFFFFF), 0);
    QCOMPARE(Count(shot, kGuide), 0);
    f->release(QPoint(142, 283));
    QVERIFY(!f->host.calls.contains("StartDragScrollMode"));
}

void tst_GVDragViewDesign::dragScrollingSurroundsDrags_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<bool>("moved");
    QTest::newRow("drag") << "drag" << true;
    QTest::newRow("click without moving") << "click" << false;
    QTest::newRow("back to the start") << "back" << false;
    QTest::newRow("escape while dragging") << "escape" << false;
}

void tst_GVDragViewDesign::dragScrollingSurroundsDrags()
{
    QFETCH(QString, gesture);
    QFETCH(bool, moved);
    const GVPRect before = f->r->GetSnapRect();
    const QPoint start(510, 60);
    QTest::mousePress(&f->editor, Qt::LeftButton, Qt::NoModifier, start);
    QCOMPARE(f->host.calls.filter("DragScroll"), QStringList{ "StartDragScrollMode" });
    if (gesture == "drag" || gesture == "escape" || gesture == "back")
        f->editor.moveTo(QPoint(400, 200));
    if (gesture == "back")
        f->editor.moveTo(start);
    if (gesture == "escape")
        QTest::keyClick(&f->editor, Qt::Key_Escape);
    const QPoint end = gesture == "drag" ? QPoint(400, 200) : start;
    QTest::mouseRelease(&f->editor, Qt::LeftButton, Qt::NoModifier, gesture == "escape" ? QPoint(400, 200) : end);
    QCOMPARE(f->host.calls.filter("DragScroll"), (QStringList{ "StartDragScrollMode", "StopDragScroll" }));
    QCOMPARE(f->r->GetSnapRect() != before, moved);
}

QTEST_MAIN(tst_GVDragViewDesign)
#include "tst_gvdragviewdesign.moc"
