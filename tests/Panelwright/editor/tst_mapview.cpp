/*
 * Drives a MapView, its Zoomable and a FlexibleScrollBar through direct calls and synthetic Qt
 * events, then compares the resulting scale, transform, scroll values and combo box text. A slot
 * with a matching _data slot runs once per row, and each run builds its objects afresh. The fit on
 * first paint changes the scale, so cases that count on starting at 1.0 either leave the view
 * unshown or set the scale again after showing it.
 */
#include "Panelwright/editor/flexiblescrollbar.h"
#include "Panelwright/editor/mapview.h"
#include "Panelwright/editor/zoomable.h"
#include "testeditorhost.h"

#include <QtTest/QtTest>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QLineEdit>

// The zoomable page view: zoom steps, the shared zoom box, wheel and pinch
// zoom, scrolling past the page edges and the fit on first paint.
class tst_MapView : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order, so the view goes before the scene it shows, and the
    // host outlives both.
    struct Fixture
    {
        TestEditorHost host;
        QGraphicsScene scene{0, 0, 2000, 2000};
        MapView view;
        Fixture()
        {
            view.resize(800, 600);
            view.SetScene(&scene);
            host.m_current = &view;
        }
    };

    // Delivers the event synchronously, so callers can check the result on the next line. The
    // angle delta comes first here, while QWheelEvent takes the pixel delta first. A null pixel
    // delta imitates a mouse wheel that reports notches of 120 units.
    static void wheel(MapView &view, QPoint angle, QPoint pixel, Qt::KeyboardModifiers modifiers)
    {
        const QPoint pos = view.viewport()->rect().center();
        QWheelEvent event(pos, view.viewport()->mapToGlobal(pos), pixel, angle, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.viewport(), &event);
    }

private slots:
    void steps_data();
    void steps();
    void scaleText_data();
    void scaleText();
    void comboShowsScale();
    void typedText_data();
    void typedText();
    void typedTextActsOnCurrentViewOnly();
    void wheelDelta_data();
    void wheelDelta();
    void ctrlWheelKeepsPointUnderMouse();
    void pixelDeltaScrollsPastRange();
    void rightToLeftPixelDelta();
    void scrollBarKeepsValue();
    void sceneRectReachesPastPage();
    void fitOnFirstPaint_data();
    void fitOnFirstPaint();
    void spaceGoesToParent();
};

void tst_MapView::steps_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("in");
    QTest::addColumn<double>("out");
    QTest::newRow("at 100 %") << 1.0 << 1.5 << 0.75;
    // A scale between two steps moves to its neighbour in the direction asked for, 0.5 or 0.33.
    QTest::newRow("between steps") << 0.4 << 0.5 << 0.33;
    QTest::newRow("at the largest step") << 256.0 << 256.0 << 180.0;
    QTest::newRow("at the smallest step") << 0.015625 << 0.03125 << 0.015625;
    // Zooming in from 300 must not pull the scale back down to 256.
    QTest::newRow("above the largest") << 300.0 << 300.0 << 256.0;
}

void tst_MapView::steps()
{
    QFETCH(double, start);
    QFETCH(double, in);
    QFETCH(double, out);
    QCOMPARE(Zoomable::Steps().size(), 25);
    Zoomable zoom(nullptr);
    zoom.SetScale(start);
    QSignalSpy changed(&zoom, &Zoomable::scaleChanged);
    zoom.zoomIn();
    QCOMPARE(zoom.GetScale(), in);
    // No signal may come when nothing changes: zooming in at 256 leaves the scale equal to start,
    // so the expected count is 0.
    QCOMPARE(changed.count(), in == start ? 0 : 1);
    zoom.SetScale(start);
    // Going back to start can emit as well, so the spy is emptied before the step that is counted.
    changed.clear();
    zoom.zoomOut();
    QCOMPARE(zoom.GetScale(), out);
    QCOMPARE(changed.count(), out == start ? 0 : 1);
}

void tst_MapView::scaleText_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("text");
    QTest::newRow("100 %") << 1.0 << "100 %";
    // 0.015625 is 1.5625 %, which rounding would show as 2 %.
    QTest::newRow("smallest cut toward zero") << 0.015625 << "1 %";
    QTest::newRow("0.33") << 0.33 << "33 %";
    QTest::newRow("largest") << 256.0 << "25600 %";
    QTest::newRow("between steps") << 0.4 << "40 %";
}

void tst_MapView::scaleText()
{
    QFETCH(double, scale);
    QFETCH(QString, text);
    QCOMPARE(Zoomable::ScaleToString(scale), text);
}

void tst_MapView::comboShowsScale()
{
    Fixture f;
    Zoomable *zoom = f.view.GetZoomable();
    zoom->SetComboBox(&f.host.m_zoom);
    QCOMPARE(f.host.m_zoom.count(), 25);
    QCOMPARE(f.host.m_zoom.itemText(8), QStringLiteral("100 %"));
    zoom->SetScale(2);
    QCOMPARE(f.host.m_zoom.currentIndex(), 10);
    QCOMPARE(f.host.m_zoom.currentText(), QStringLiteral("200 %"));
    zoom->SetScale(0.4);
    // 0.4 matches no entry, so none is selected, yet the box must still show the scale as text.
    QCOMPARE(f.host.m_zoom.currentIndex(), -1);
    QCOMPARE(f.host.m_zoom.currentText(), QStringLiteral("40 %"));
    // Choosing an entry applies its step.
    f.host.m_zoom.activated(3);
    // Entries count up from the smallest step: index 3 is 0.125, 8 is 1.0 and 10 is 2.0.
    QCOMPARE(zoom->GetScale(), 0.125);
    QCOMPARE(f.view.transform().m11(), 0.125);
    // Detaching takes the validator away with it.
    zoom->SetComboBox(nullptr);
    QVERIFY(!f.host.m_zoom.validator());
}

void tst_MapView::typedText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("scale");
    QTest::newRow("5 %") << "5 %" << 0.05;
    QTest::newRow("200 without sign") << "200" << 2.0;
    QTest::newRow("blanks around") << " 75 " << 0.75;
    QTest::newRow("0 gives the smallest step") << "0" << 0.015625;
    // The text is a percentage held between the end steps: 1 means 0.01, which is below 0.015625,
    // and 99999 means 999.99, which is above 256.
    QTest::newRow("1 gives the smallest step") << "1" << 0.015625;
    QTest::newRow("huge gives the largest step") << "99999" << 256.0;
}

void tst_MapView::typedText()
{
    QFETCH(QString, typed);
    QFETCH(double, scale);
    Fixture f;
    f.view.GetZoomable()->SetComboBox(&f.host.m_zoom);
    QLineEdit *edit = f.host.m_zoom.lineEdit();
    QVERIFY(edit);
    edit->clear();
    // Keys pass through the box's validator, and QLineEdit withholds returnPressed while the text
    // is not acceptable. Blanks and a missing sign must therefore satisfy it too.
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(f.view.GetScale(), scale);
    QCOMPARE(f.view.transform().m11(), scale);
}

void tst_MapView::typedTextActsOnCurrentViewOnly()
{
    Fixture f;
    MapView other;
    other.SetScene(&f.scene);
    f.view.GetZoomable()->SetComboBox(&f.host.m_zoom);
    other.GetZoomable()->SetComboBox(&f.host.m_zoom);
    // The current view changes after both are attached, so the target has to be looked up when the
    // text is entered.
    f.host.m_current = &other;
    QLineEdit *edit = f.host.m_zoom.lineEdit();
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("200"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(other.GetScale(), 2.0);
    QCOMPARE(f.view.GetScale(), 1.0);
}

void tst_MapView::wheelDelta_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<double>("scale");
    QTest::newRow("one notch in") << 120 << 1.5;
    QTest::newRow("one notch out") << -120 << 0.75;
    QTest::newRow("two notches count as one step") << 240 << 1.5;
    // Below a full notch the factor is 1 + 0.3 * delta / 120: 60 gives 1.15 and 15 gives 1.0375.
    QTest::newRow("half a notch in") << 60 << 1.15;
    // Zooming out divides by the same factor: 1 / 1.15 = 0.869565, rounded to four decimals.
    // QCOMPARE tolerates far less than that rounding, so the result must be rounded too.
    QTest::newRow("half a notch out") << -60 << 0.8696;
    QTest::newRow("a touch-pad step") << 15 << 1.0375;
}

void tst_MapView::wheelDelta()
{
    QFETCH(int, delta);
    QFETCH(double, scale);
    Fixture f;
    wheel(f.view, QPoint(0, delta), QPoint(), Qt::ControlModifier);
    QCOMPARE(f.view.GetScale(), scale);
}

void tst_MapView::ctrlWheelKeepsPointUnderMouse()
{
    Fixture f;
    f.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    f.view.SetScale(1);
    f.view.centerOn(1000, 1000);
    // The point lies well off centre on purpose. Zooming about the centre, some 200 pixels to the
    // right, would shift the scene point by about 200 - 200 / 1.5 = 67 units.
    const QPoint at(200, 150);
    QTest::mouseMove(f.view.viewport(), at);
    const QPointF before = f.view.mapToScene(at);
    const QPoint pos = at;
    QWheelEvent event(pos, f.view.viewport()->mapToGlobal(pos), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(f.view.viewport(), &event);
    QCOMPARE(f.view.GetScale(), 1.5);
    const QPointF after = f.view.mapToScene(at);
    // Scroll bars hold whole pixels, and one pixel is 2/3 of a scene unit at 1.5, so an exact
    // match cannot be expected.
    QVERIFY2(qAbs(after.x() - before.x()) < 1.5 && qAbs(after.y() - before.y()) < 1.5,
             qPrintable(QStringLiteral("%1,%2 -> %3,%4").arg(before.x()).arg(before.y()).arg(after.x()).arg(after.y())));
}

void tst_MapView::pixelDeltaScrollsPastRange()
{
    Fixture f;
    QScrollBar *bar = f.view.verticalScrollBar();
    bar->setValue(bar->minimum());
    const int min = bar->minimum();
    // A positive delta moves toward the top, so the bar must widen its range by 15 to follow.
    wheel(f.view, QPoint(0, 15), QPoint(0, 15), Qt::NoModifier);
    QCOMPARE(bar->value(), min - 15);
    QCOMPARE(bar->minimum(), min - 15);
    // A plain notch scrolls by lines.
    bar->setValue(bar->minimum() + 500);
    // Read after the move, with room below so that the notch is not cut short by the end of the
    // range.
    const int start = bar->value();
    wheel(f.view, QPoint(0, -120), QPoint(), Qt::NoModifier);
    QCOMPARE(bar->value(), start + bar->singleStep() * QApplication::wheelScrollLines());
}

void tst_MapView::rightToLeftPixelDelta()
{
    Fixture f;
    f.view.setLayoutDirection(Qt::RightToLeft);
    QScrollBar *bar = f.view.horizontalScrollBar();
    bar->setValue((bar->minimum() + bar->maximum()) / 2);
    const int start = bar->value();
    wheel(f.view, QPoint(10, 0), QPoint(10, 0), Qt::NoModifier);
    // Horizontal movement is mirrored: a positive delta raises the value here, whereas the
    // vertical case above lowers it.
    QCOMPARE(bar->value(), start + 10);
}

void tst_MapView::scrollBarKeepsValue()
{
    FlexibleScrollBar bar(Qt::Horizontal, nullptr);
    bar.setRange(0, 100);
    bar.setValue(80);
    // The view shrinks the range: the value stays and the range reaches it.
    bar.setRange(0, 50);
    QCOMPARE(bar.value(), 80);
    QCOMPARE(bar.maximum(), 80);
    QCOMPARE(bar.DesiredMaximum(), 50);
    // 80 now lies below the wished 90, so the lower end gives way instead.
    bar.setRange(90, 120);
    QCOMPARE(bar.value(), 80);
    QCOMPARE(bar.minimum(), 80);
    // Back inside the wished range, the extra range goes.
    bar.setValue(100);
    QCOMPARE(bar.minimum(), 90);
    QCOMPARE(bar.maximum(), 120);
    bar.SetValueExtendingRange(150);
    QCOMPARE(bar.value(), 150);
    QCOMPARE(bar.maximum(), 150);
    // An empty range is the exception: the value was 150, yet neither end stretches to keep it.
    bar.setRange(0, 0);
    QCOMPARE(bar.minimum(), 0);
    QCOMPARE(bar.maximum(), 0);
}

void tst_MapView::sceneRectReachesPastPage()
{
    Fixture f;
    const QSize vp = f.view.maximumViewportSize();
    const QRectF r = f.view.sceneRect();
    // The margin is 0.9 of the viewport on each side, so a strip of the page stays visible at the
    // far ends of scrolling.
    QCOMPARE(r.left(), -0.9 * vp.width());
    QCOMPARE(r.top(), -0.9 * vp.height());
    QCOMPARE(r.right(), 2000 + 0.9 * vp.width());
    QCOMPARE(r.bottom(), 2000 + 0.9 * vp.height());
    // At 2x the widening counts half as many scene units.
    f.view.SetScale(2);
    const QRectF z = f.view.sceneRect();
    QVERIFY(qAbs(z.left() + 0.45 * vp.width()) < 1e-6);
    // Only the view's rectangle is widened; the scene keeps the page size.
    QCOMPARE(f.scene.sceneRect(), QRectF(0, 0, 2000, 2000));
}

void tst_MapView::fitOnFirstPaint_data()
{
    QTest::addColumn<QRectF>("page");
    QTest::addColumn<double>("scale");
    // The shorter side decides, with 5 % left free: 0.95 * 600 / 2000 = 0.285. The result is not
    // snapped to a zoom step.
    QTest::newRow("page larger than the view") << QRectF(0, 0, 2000, 2000) << 0.95 * 600 / 2000;
    QTest::newRow("small page") << QRectF(0, 0, 100, 100) << 0.95 * 600 / 100;
    // The plain fit would be 0.000057, so the smallest step acts as the lower limit.
    QTest::newRow("huge page fits at the smallest step") << QRectF(0, 0, 1e7, 1e7) << 0.015625;
    QTest::newRow("empty page is left alone") << QRectF(0, 0, 0, 0) << 1.0;
}

void tst_MapView::fitOnFirstPaint()
{
    QFETCH(QRectF, page);
    QFETCH(double, scale);
    TestEditorHost host;
    QGraphicsScene scene;
    scene.setSceneRect(page);
    MapView view;
    view.resize(800, 600);
    view.SetScene(&scene);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The first paint may come after the window is exposed, so this keeps checking while events
    // run.
    QTRY_VERIFY(qAbs(view.GetScale() - scale) < 1e-9);
    // Later paints keep the scale.
    view.SetScale(3);
    // repaint() paints at once, so a repeated fit would already show in the next comparison.
    view.viewport()->repaint();
    QCOMPARE(view.GetScale(), 3.0);
}

namespace {
class KeyCatcher : public QWidget
{
public:
    int m_spaces = 0;

protected:
    // Counts presses but not releases, so one key click adds one.
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_Space)
            ++m_spaces;
    }
};
} // namespace

void tst_MapView::spaceGoesToParent()
{
    KeyCatcher parent;
    auto *view = new MapView(&parent);
    // Qt hands a key event to the parent when the child ignores it; a view that accepted the space
    // would leave the count at 0.
    QTest::keyClick(view, Qt::Key_Space);
    QCOMPARE(parent.m_spaces, 1);
}

QTEST_MAIN(tst_MapView)
#include "tst_mapview.moc"
