#include "designerpagekit.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/view/gvpageview.h"

#include <QtTest/QtTest>

#include <memory>

Q_DECLARE_METATYPE(GVPRect)

// Creating shapes with the mouse in the designer, every drawing tool.
class tst_GVCreateViewDesigner : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void dragCreates_data();
    void dragCreates();
    void plainClick_data();
    void plainClick();
    void plainClickNeedsEndAction();
    void equalPointsBreakOff_data();
    void equalPointsBreakOff();
    void textFrameLeftAligned();
    void escapeCancelsCreation();
    void feedbackColourAndWidth_data();
    void feedbackColourAndWidth();
    void closedKindsDrawClosed_data();
    void closedKindsDrawClosed();
    void closedTypes();

private:
    struct Fixture : DesignerPageFixture<>
    {
        Fixture() { view->SetEditMode(GVPEDITMODE_CREATE); }
    };
    std::unique_ptr<Fixture> f;
};

namespace {

// The page editor's drawing tools of the kernel's shapes: identifier, the
// identifier the shape settles on after a two-point gesture (arcs close to a
// circle, a two-point polyline is a line, bezier and freehand strokes take
// their simpler kinds), and what a plain click gives ("box" 120 x 120,
// "label" 90 x 32, "none").
struct Tool
{
    const char* name;
    int id;
    int made;
    const char* click;
    // What a plain click's two straight points make, where it differs.
    int clickMade = 0;
};

const Tool kTools[] = {
    { "line", 2, 2, "none" },           { "rectangle", 3, 3, "box" },
    { "circle", 4, 4, "box" },          { "sector", 5, 4, "box" },
    { "segment", 6, 4, "box" },         { "arc", 7, 4, "box" },
    { "polygon", 8, 8, "none" },        { "polyline", 9, 2, "none" },
    // A bezier path's straight end is bent into a curve when it is finished.
    { "bezier line", 10, 10, "box" },   { "bezier area", 11, 11, "box" },
    { "freehand line", 12, 10, "box", 9 }, { "freehand area", 13, 11, "box", 8 },
    { "text frame", 16, 16, "label" },  { "title text", 17, 17, "label" },
    { "picture", 18, 18, "box" },       { "connector", 20, 20, "none" },
    { "dimension line", 25, 25, "box" }, { "button", 28, 28, "label" },
    { "connector 29", 29, 29, "none" }, { "connector 30", 30, 30, "none" },
    { "connector 31", 31, 31, "none" }, { "square rectangle", 40, 40, "box" },
};

// The dimension line is framed by its text too: its two points tell its span.
GVPRect Span(const CGVDrawShape* shape)
{
    if (shape->GetObjIdentifier() == 25)
        return GVPRect(shape->GetPoint(0).x, shape->GetPoint(0).y, shape->GetPoint(1).x, shape->GetPoint(1).y);
    return shape->GetSnapRect();
}

} // namespace

void tst_GVCreateViewDesigner::init()
{
    f = std::make_unique<Fixture>();
}

void tst_GVCreateViewDesigner::cleanup()
{
    f.reset();
}

void tst_GVCreateViewDesigner::dragCreates_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("made");
    for (const Tool& t : kTools)
        QTest::newRow(t.name) << t.id << t.made;
}

void tst_GVCreateViewDesigner::dragCreates()
{
    QFETCH(int, id);
    QFETCH(int, made);
    f->view->SetCurrentObj(quint16(id), 100);
    f->drag({ QPoint(100, 100), QPoint(130, 125), QPoint(160, 150), QPoint(200, 180) });
    QCOMPARE(f->page->count(), 1UL);
    CGVDrawShape* shape = f->page->GetObj(0);
    QCOMPARE(int(shape->GetObjIdentifier()), made);
    QCOMPARE(f->vm.model->GetUndoActionCount(), 1UL);
    // Drawn from (100, 100) to (200, 180): the shape spans that much.
    const GVPRect r = Span(shape);
    QVERIFY2(r.left == 100 && r.top == 100 && r.right == 200 && r.bottom == 180,
             qPrintable(QStringLiteral("%1 %2 %3 %4").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom)));
    // Every new shape goes to the editor's edit-by-kind entry, on the page already.
    QCOMPARE(f->host.edited, QList<CGVDrawShape*>{ shape });
    QVERIFY(!f->view->IsCreateObj());
    f->vm.model->Undo();
    QCOMPARE(f->page->count(), 0UL);
}

void tst_GVCreateViewDesigner::plainClick_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("made");
    QTest::addColumn<QString>("click");
    for (const Tool& t : kTools)
        QTest::newRow(t.name) << t.id << (t.clickMade ? t.clickMade : t.made) << QString::fromLatin1(t.click);
}

void tst_GVCreateViewDesigner::plainClick()
{
    QFETCH(int, id);
    QFETCH(int, made);
    QFETCH(QString, click);
    f->view->SetCurrentObj(quint16(id), 100);
    QTest::mouseClick(&f->editor, Qt::LeftButton, Qt::NoModifier, QPoint(150, 120));
    QVERIFY(!f->view->IsCreateObj());
    if (click == QLatin1String("none")) {
        QCOMPARE(f->page->count(), 0UL);
        QCOMPARE(f->vm.model->GetUndoActionCount(), 0UL);
        QVERIFY(f->host.edited.isEmpty());
        return;
    }
    QCOMPARE(f->page->count(), 1UL);
    CGVDrawShape* shape = f->page->GetObj(0);
    QCOMPARE(int(shape->GetObjIdentifier()), made);
    QCOMPARE(f->vm.model->GetUndoActionCount(), 1UL);
    const GVPRect expected = click == QLatin1String("box") ? GVPRect(150, 120, 270, 240) : GVPRect(150, 120, 240, 152);
    QCOMPARE(Span(shape), expected);
    QCOMPARE(f->host.edited, QList<CGVDrawShape*>{ shape });
}

void tst_GVCreateViewDesigner::plainClickNeedsEndAction()
{
    // The click ends through the kernel's own release (command 0), and in the
    // runtime form through EndAction: neither gives a default size.
    f->view->SetCurrentObj(3, 100);
    MouseEvent down;
    down.aPos = GVPPoint(150, 120);
    down.nClicks = 1;
    down.nCode = MouseEvent::LEFT;
    QVERIFY(f->view->MouseButtonDown(down, &f->editor));
    QVERIFY(f->view->IsCreateObj());
    f->view->MouseButtonUp(down, &f->editor);
    QCOMPARE(f->page->count(), 0UL);

    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    QTest::mouseClick(&f->editor, Qt::LeftButton, Qt::NoModifier, QPoint(150, 120));
    QCOMPARE(f->page->count(), 0UL);
    QCOMPARE(f->vm.model->GetUndoActionCount(), 0UL);
}

void tst_GVCreateViewDesigner::equalPointsBreakOff_data()
{
    QTest::addColumn<int>("id");
    QTest::newRow("rectangle") << 3;
    QTest::newRow("text frame") << 16;
    QTest::newRow("line") << 2;
}

void tst_GVCreateViewDesigner::equalPointsBreakOff()
{
    QFETCH(int, id);
    f->view->SetCurrentObj(quint16(id), 100);
    // Away and back: two points, both where the gesture began.
    f->drag({ QPoint(150, 120), QPoint(190, 160), QPoint(150, 120) });
    QCOMPARE(f->page->count(), 0UL);
    QCOMPARE(f->vm.model->GetUndoActionCount(), 0UL);
    QVERIFY(f->host.edited.isEmpty());
}

void tst_GVCreateViewDesigner::textFrameLeftAligned()
{
    f->view->SetCurrentObj(16, 100);
    f->drag({ QPoint(100, 100), QPoint(160, 150), QPoint(220, 160) });
    QCOMPARE(f->page->count(), 1UL);
    QCOMPARE(f->page->GetObj(0)->GetTextHorzAlignment(), 0u);
    // Other text tools and the runtime keep the shape's own alignment.
    f->view->SetCurrentObj(17, 100);
    f->drag({ QPoint(300, 100), QPoint(360, 150), QPoint(420, 160) });
    const unsigned titleAlign = f->page->GetObj(1)->GetTextHorzAlignment();
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    f->view->SetCurrentObj(16, 100);
    f->drag({ QPoint(100, 250), QPoint(160, 300), QPoint(220, 310) });
    QCOMPARE(f->page->count(), 3UL);
    CGVDrawShape* plain = PVDraw()->MakeNewObject(100, 16, f->page, nullptr);
    QCOMPARE(f->page->GetObj(2)->GetTextHorzAlignment(), plain->GetTextHorzAlignment());
    QCOMPARE(titleAlign, PVDraw()->MakeNewObject(100, 17, f->page, nullptr)->GetTextHorzAlignment());
    QVERIFY(plain->GetTextHorzAlignment() != 0u);
}

void tst_GVCreateViewDesigner::escapeCancelsCreation()
{
    f->view->SetCurrentObj(3, 100);
    QTest::mousePress(&f->editor, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    f->editor.moveTo(QPoint(180, 170));
    QVERIFY(f->view->IsCreateObj());
    QTest::keyClick(&f->editor, Qt::Key_Escape);
    QVERIFY(!f->view->IsCreateObj());
    QTest::mouseRelease(&f->editor, Qt::LeftButton, Qt::NoModifier, QPoint(180, 170));
    QCOMPARE(f->page->count(), 0UL);
    QCOMPARE(f->vm.model->GetUndoActionCount(), 0UL);
}

void tst_GVCreateViewDesigner::feedbackColourAndWidth_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("width");
    QTest::newRow("white page, width 2") << QColor(0, 79, 255) << 2;
    QTest::newRow("dark page, width 6") << QColor(230, 176, 20) << 6;
}

void tst_GVCreateViewDesigner::feedbackColourAndWidth()
{
    QFETCH(QColor, colour);
    QFETCH(int, width);
    f->host.feedbackColor = colour;
    f->host.feedbackPenWidth = width;
    f->view->SetCurrentObj(3, 100);
    QTest::mousePress(&f->editor, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    f->editor.moveTo(QPoint(150, 140));
    f->editor.moveTo(QPoint(300, 250));
    QVERIFY(f->view->IsCreateObj());
    const QImage shot = f->editor.shot();
    const QRgb c = colour.rgb() & 0xFFFFFF;
    // The outline's top edge at y = 100, as thick as the pen.
    int thick = 0;
    for (int y = 90; y <= 110; ++y)
        if (ViewHost::at(shot, 200, y) == c)
            ++thick;
    QCOMPARE(thick, width);
    QCOMPARE(ViewHost::at(shot, 100 + (width > 2 ? 1 : 0), 200), c); // left edge
    QCOMPARE(ViewHost::at(shot, 200, 250), c);                         // bottom edge
    QVERIFY(ViewHost::at(shot, 200, 175) != c);                        // no fill
    QTest::mouseRelease(&f->editor, Qt::LeftButton, Qt::NoModifier, QPoint(300, 250));

    // The runtime draws the outline inverted, one pixel wide.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    f->view->SetCurrentObj(3, 100);
    QTest::mousePress(&f->editor, Qt::LeftButton, Qt::NoModifier, QPoint(400, 50));
    f->editor.moveTo(QPoint(450, 90));
    f->editor.moveTo(QPoint(550, 150));
    const QImage runtime = f->editor.shot();
    QVERIFY(ViewHost::at(runtime, 500, 50) != c);
    QCOMPARE(ViewHost::at(runtime, 500, 50), ~ViewHost::at(runtime, 500, 40) & 0xFFFFFF);
    QTest::mouseRelease(&f->editor, Qt::LeftButton, Qt::NoModifier, QPoint(550, 150));
}

void tst_GVCreateViewDesigner::closedKindsDrawClosed_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("closed");
    // Points by clicks for polygons and polylines, a held stroke for the rest.
    QTest::addColumn<bool>("clicks");
    QTest::newRow("freehand area") << 13 << true << false;
    QTest::newRow("freehand line") << 12 << false << false;
    QTest::newRow("bezier area") << 11 << true << true;
    QTest::newRow("bezier line") << 10 << false << true;
    QTest::newRow("polygon") << 8 << true << true;
    QTest::newRow("polyline") << 9 << false << true;
}

void tst_GVCreateViewDesigner::closedKindsDrawClosed()
{
    QFETCH(int, id);
    QFETCH(bool, closed);
    QFETCH(bool, clicks);
    f->host.feedbackPenWidth = 2;
    f->view->SetCurrentObj(quint16(id), 100);
    if (clicks) {
        // Point by point through the kernel's own release: a press and
        // release at each corner, the pointer then on to the last point.
        auto event = [](int x, int y, quint16 code) {
            MouseEvent e;
            e.aPos = GVPPoint(x, y);
            e.nClicks = code ? 1 : 0;
            e.nCode = code;
            return e;
        };
        f->view->MouseButtonDown(event(100, 100, MouseEvent::LEFT), &f->editor);
        for (int x = 110; x <= 300; x += 10)
            f->view->MouseMove(event(x, 100, MouseEvent::LEFT), &f->editor);
        f->view->MouseButtonUp(event(300, 100, MouseEvent::LEFT), &f->editor);
        f->view->MouseButtonDown(event(300, 100, MouseEvent::LEFT), &f->editor);
        f->view->MouseButtonUp(event(300, 100, MouseEvent::LEFT), &f->editor);
        for (int y = 110; y <= 300; y += 10)
            f->view->MouseMove(event(300, y, 0), &f->editor);
    } else {
        QTest::mousePress(&f->editor, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
        for (int x = 110; x <= 300; x += 10)
            f->editor.moveTo(QPoint(x, 100));
        for (int y = 110; y <= 300; y += 10)
            f->editor.moveTo(QPoint(300, y));
    }
    QVERIFY(f->view->IsCreateObj());
    const QImage shot = f->editor.shot();
    const QRgb c = f->host.feedbackColor.rgb() & 0xFFFFFF;
    QCOMPARE(ViewHost::at(shot, 200, 100), c);
    QCOMPARE(ViewHost::at(shot, 300, 200), c);
    // The closing stroke from the last point back to the first.
    QCOMPARE(ViewHost::at(shot, 200, 200) == c, closed);
    QTest::mouseRelease(&f->editor, Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
}

void tst_GVCreateViewDesigner::closedTypes()
{
    for (int id = 0; id < 200; ++id) {
        const bool closed = id == 8 || id == 125 || id == 11 || id == 13;
        QCOMPARE(bool(PVDraw()->IsClosedPolyType(quint16(id))), closed);
    }
}

QTEST_MAIN(tst_GVCreateViewDesigner)
#include "tst_gvcreateviewdesigner.moc"
