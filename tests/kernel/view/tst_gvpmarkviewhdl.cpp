/*
 * Checks which handles the view offers for its marks, where they stand and how they look on
 * screen. A test marks shapes, changes a setting such as the drag mode, and reads the handle list
 * or takes a picture of the window. The setters bring the list up to date themselves, so no test
 * has to mark again after a change. Pointers to handles therefore must not be kept across such
 * calls. The mirror tests replace the fixture before they add shapes, since the length of the axis
 * depends on the window.
 */
#include "kernel/shapes/gvpathshape.h"
#include "markviewkit.h"

#include <QtTest/QtTest>

// The handles of the marks, their reference points and their pictures.
class tst_GVPMarkViewHdl : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void ownOrFrameHandles_data();
    void ownOrFrameHandles();
    void singleLineInShearMode();
    void flatFrameInMoveMode();
    void frameHandleLimit();
    void rotateModeAddsCentre();
    void mirrorModeAxis();
    void dragModeResizeIsMove();
    void handleSize_data();
    void handleSize();
    void focusSurvivesRebuild();
    void hiddenHandlesPaintNothing();
    void frameHandlesOnScreen();
    void rotateHandleOnScreen();
    void mirrorAxisOnScreen();

private:
    std::unique_ptr<MarkFixture> f;
};

namespace {

// The two colours a pixel of a frame handle may have. The values have no alpha byte, like the
// colours that ViewHost::at is compared with elsewhere.
bool IsHandleColour(QRgb c)
{
    return c == 0xFAFAFA || c == 0x0286FF;
}

} // namespace

void tst_GVPMarkViewHdl::init()
{
    f = std::make_unique<MarkFixture>();
}

void tst_GVPMarkViewHdl::cleanup()
{
    f.reset();
}

// A single shape that brings its own drag handles shows those, here three of kind 9. As soon as a
// second shape is marked, the eight handles of the common frame replace them.
void tst_GVPMarkViewHdl::ownOrFrameHandles_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("kinds");
    QTest::newRow("one shape with own drag") << 1 << QList<int>{9, 9, 9};
    QTest::newRow("two shapes") << 2 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8};
}

void tst_GVPMarkViewHdl::ownOrFrameHandles()
{
    QFETCH(int, count);
    QFETCH(QList<int>, kinds);
    auto* a = f->add<PolyShape>(GVPRect(100, 100, 140, 140), 3);
    auto* b = f->add<OwnDragShape>(GVPRect(200, 150, 260, 220), 0x0000FF);
    f->view->MarkObj(a, f->pv);
    if (count == 2)
        f->view->MarkObj(b, f->pv);
    const GVPHdlList& list = f->view->GetHdlList();
    QCOMPARE(HdlKinds(list), kinds);
    QCOMPARE(f->view->ImpIsFrameHandles(), count == 2);
    if (count == 2) {
        // The common frame is (100, 100, 260, 220), so the edge centres lie at x = 180 and y =
        // 160.
        QCOMPARE(HdlPos(list, 1), GVPPoint(100, 100));
        QCOMPARE(HdlPos(list, 2), GVPPoint(180, 100));
        QCOMPARE(HdlPos(list, 5), GVPPoint(260, 160));
        QCOMPARE(HdlPos(list, 8), GVPPoint(260, 220));
        // A frame handle stands for the whole selection and so names no shape. A shape's own
        // handle, below, knows its shape, its number within it and the page view.
        QVERIFY(!list.GetObject(0)->GetObj());
    } else {
        QCOMPARE(list.GetObject(2)->GetObj(), static_cast<CGVDrawShape*>(a));
        QCOMPARE(list.GetObject(2)->GetObjHdlNum(), quint16(2));
        QCOMPARE(list.GetObject(2)->GetPageView(), f->pv);
        QCOMPARE(f->view->GetMarkedObjectShape(), static_cast<CGVDrawShape*>(a));
    }
    QCOMPARE(f->view->GetMarkedObjectPageView(), f->pv);
}

void tst_GVPMarkViewHdl::singleLineInShearMode()
{
    auto* line = new CGVPathShape(GVPPoint(50, 80), GVPPoint(250, 80));
    f->page->InsertObject(line);
    f->view->SetDragMode(GVPDRAG_SHEAR);
    f->view->MarkObj(line, f->pv);
    // The line has no height, so the upper and lower rows of a frame would coincide. Just the two
    // ends remain, as top left and bottom right.
    QCOMPARE(HdlKinds(f->view->GetHdlList()), (QList<int>{1, 8}));
    QCOMPARE(HdlPos(f->view->GetHdlList(), 1), GVPPoint(50, 80));
    QCOMPARE(HdlPos(f->view->GetHdlList(), 8), GVPPoint(250, 80));
}

void tst_GVPMarkViewHdl::flatFrameInMoveMode()
{
    auto* flat = f->add<FillShape>(GVPRect(60, 20, 60, 90), 0xFF0000);
    f->view->MarkObj(flat, f->pv);
    // Without width the left, middle and right columns fall on one x. The middle pair is kept, at
    // the top and the bottom of the shape.
    QCOMPARE(HdlKinds(f->view->GetHdlList()), (QList<int>{2, 7}));
    QCOMPARE(HdlPos(f->view->GetHdlList(), 2), GVPPoint(60, 20));
    QCOMPARE(HdlPos(f->view->GetHdlList(), 7), GVPPoint(60, 90));
}

void tst_GVPMarkViewHdl::frameHandleLimit()
{
    auto* a = f->add<PolyShape>(GVPRect(100, 100, 140, 140), 3);
    // With a limit of 0 a single mark is already too many for own handles, so the frame appears
    // although the shape could offer three.
    f->view->SetFrameHdlLimit(0);
    f->view->MarkObj(a, f->pv);
    QCOMPARE(HdlKinds(f->view->GetHdlList()).size(), 8);
    f->view->SetFrameHdlLimit(50);
    // The limit now allows own handles again, but the explicit switch overrules it. Turning the
    // switch off brings the three back.
    f->view->SetFrameHandles(1);
    QCOMPARE(HdlKinds(f->view->GetHdlList()).size(), 8);
    f->view->SetFrameHandles(0);
    QCOMPARE(HdlKinds(f->view->GetHdlList()), (QList<int>{9, 9, 9}));
}

void tst_GVPMarkViewHdl::rotateModeAddsCentre()
{
    auto* a = f->add<PolyShape>(GVPRect(100, 100, 140, 160), 3);
    f->view->MarkObj(a, f->pv);
    // Switching to rotation moves the first reference point to the centre of the marked shape:
    // (100 + 140) / 2 = 120 and (100 + 160) / 2 = 130. Kind 12 is its handle.
    f->view->SetDragMode(GVPDRAG_ROTATE);
    QCOMPARE(HdlKinds(f->view->GetHdlList()), (QList<int>{9, 9, 9, 12}));
    QCOMPARE(HdlPos(f->view->GetHdlList(), 12), GVPPoint(120, 130));
    QCOMPARE(f->view->GetRef1(), GVPPoint(120, 130));
    QVERIFY(f->view->GetHdlList().IsRotateShear());
    // Setting the point by hand must move the handle in the list as well, not just the stored
    // value.
    f->view->SetRef1(GVPPoint(5, 6));
    QCOMPARE(HdlPos(f->view->GetHdlList(), 12), GVPPoint(5, 6));
    // Rotation has one centre, so the second point is ignored in this mode and stays at (0, 0).
    f->view->SetRef2(GVPPoint(7, 8));
    QCOMPARE(f->view->GetRef2(), GVPPoint(0, 0));
}

void tst_GVPMarkViewHdl::mirrorModeAxis()
{
    // A window 200 pixels high, one unit per pixel, origin 0: an axis of 60
    // units through the centre of a shape 20 high.
    f = std::make_unique<MarkFixture>(300, 200);
    auto* a = f->add<OwnDragShape>(GVPRect(80, 90, 160, 110), 0xFF0000);
    f->view->MarkObj(a, f->pv);
    f->view->SetDragMode(GVPDRAG_MIRROR);
    // The shape's centre is (120, 100), and half of the axis, 30 units, goes up and half goes
    // down: y = 70 and y = 130.
    QCOMPARE(f->view->GetRef1(), GVPPoint(120, 70));
    QCOMPARE(f->view->GetRef2(), GVPPoint(120, 130));
    // Kinds 14, 12, 13 in that order before sorting: after it the line
    // comes first, as the sort keeps reference handles by their number.
    QCOMPARE(HdlKinds(f->view->GetHdlList()).mid(8), (QList<int>{14, 12, 13}));
    QCOMPARE(HdlPos(f->view->GetHdlList(), 12), GVPPoint(120, 70));
    QCOMPARE(HdlPos(f->view->GetHdlList(), 13), GVPPoint(120, 130));
}

void tst_GVPMarkViewHdl::dragModeResizeIsMove()
{
    // Rotation is set first so that the 0 below cannot be just the value the view started with.
    f->view->SetDragMode(GVPDRAG_ROTATE);
    f->view->SetDragMode(GVPDRAG_RESIZE);
    QCOMPARE(int(f->view->GetDragMode()), 0);
}

// The list stores half a handle without its middle pixel, so reading back gives an odd size: 13 is
// kept as 6 and returns 13, while 2 is kept as 1 and returns 3.
void tst_GVPMarkViewHdl::handleSize_data()
{
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("size");
    QTest::newRow("13") << 13 << 6;
    QTest::newRow("9") << 9 << 4;
    QTest::newRow("2") << 2 << 1;
}

void tst_GVPMarkViewHdl::handleSize()
{
    QFETCH(int, pixels);
    QFETCH(int, size);
    f->view->SetMarkHdlSizePixel(quint16(pixels));
    QCOMPARE(int(f->view->GetHdlList().GetHdlSize()), size);
    QCOMPARE(int(f->view->GetMarkHdlSizePixel()), 2 * size + 1);
}

void tst_GVPMarkViewHdl::focusSurvivesRebuild()
{
    const GVPPoint pts[] = {GVPPoint(10, 10), GVPPoint(60, 10), GVPPoint(60, 60), GVPPoint(10, 60)};
    auto* path = new CGVPathShape(9, const_cast<GVPPoint*>(pts), 4, 0);
    f->page->InsertObject(path);
    f->view->MarkObj(path, f->pv);
    GVPHdlList& list = f->view->GetHdlList();
    QVERIFY(list.GetHdlCount() >= 4);
    GVPHdl* third = nullptr;
    // Found by kind and point number, since a handle's index in the sorted list says nothing about
    // its point.
    for (quint32 i = 0; i < list.GetHdlCount(); ++i)
        if (list.GetObject(i)->GetKind() == GVP_HDL_POLY && list.GetObject(i)->GetPointNum() == 2)
            third = list.GetObject(i);
    QVERIFY(third);
    list.SetFocusHdl(third);
    // The rebuild replaces the handles, so the focus has to be carried over by what the handle
    // stands for. From here on the old pointer is just compared, never followed.
    f->view->AdjustMarkHdl(1);
    GVPHdl* focus = list.GetFocusHdl();
    QVERIFY(focus && focus != third);
    QCOMPARE(int(focus->GetKind()), int(GVP_HDL_POLY));
    QCOMPARE(focus->GetPointNum(), quint16(2));
    QCOMPARE(focus->GetPos(), GVPPoint(60, 60));
}

void tst_GVPMarkViewHdl::hiddenHandlesPaintNothing()
{
    auto* a = f->add<FillShape>(GVPRect(100, 100, 150, 150), 0xFF0000);
    f->view->MarkObj(a, f->pv);
    f->view->SetMarkHdlHidden(1);
    const QImage shot = f->host.shot();
    QCOMPARE(ViewHost::at(shot, 100, 100), QRgb(0xFF0000));
    // This pixel is 3 outside the corner, where a visible handle would still cover the page.
    QCOMPARE(ViewHost::at(shot, 97, 97), QRgb(0xFFFFFF));
}

void tst_GVPMarkViewHdl::frameHandlesOnScreen()
{
    auto* a = f->add<FillShape>(GVPRect(60, 60, 100, 100), 0xFF0000);
    auto* b = f->add<FillShape>(GVPRect(140, 120, 200, 180), 0xFF0000);
    f->view->MarkObj(a, f->pv);
    f->view->MarkObj(b, f->pv);
    const QImage shot = f->host.shot();
    // Corners and edge middles of the common snap rectangle (60, 60, 200, 180).
    const QPoint where[] = {{60, 60}, {130, 60}, {200, 60}, {60, 120}, {200, 120}, {60, 180}, {130, 180}, {200, 180}};
    // Each place is tested at its centre and 3 pixels up and to the left, so a handle that is too
    // small fails too. The message names the point, as the loop would otherwise hide which one it
    // was.
    for (const QPoint& p : where) {
        QVERIFY2(IsHandleColour(ViewHost::at(shot, p.x(), p.y())), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
        QVERIFY2(IsHandleColour(ViewHost::at(shot, p.x() - 3, p.y() - 3)) || ViewHost::at(shot, p.x() - 3, p.y() - 3) == 0x0286FF,
                 qPrintable(QStringLiteral("%1,%2 outline").arg(p.x()).arg(p.y())));
    }
    // Between the handles: the page, the shapes, or the dashed outline.
    QCOMPARE(ViewHost::at(shot, 130, 90), QRgb(0xFFFFFF));
    // Well inside the first shape, where no frame handle may cover the fill.
    QCOMPARE(ViewHost::at(shot, 80, 80), QRgb(0xFF0000));
}

void tst_GVPMarkViewHdl::rotateHandleOnScreen()
{
    auto* a = f->add<FillShape>(GVPRect(100, 100, 160, 160), 0xFF0000);
    f->view->MarkObj(a, f->pv);
    const QImage shot = f->host.shot();
    // Centre of the top edge of the snap rectangle widened by 30.
    QCOMPARE(ViewHost::at(shot, 130, 70), qRgb(190, 214, 228) & 0xFFFFFF);
    // The hit test has to agree with the picture. (130, 100) is the middle of the top edge, which
    // belongs to a frame handle and not to the rotate handle.
    QVERIFY(f->view->HitTestRotate(GVPPoint(130, 70)));
    QVERIFY(!f->view->HitTestRotate(GVPPoint(130, 100)));
    // The menu button: 20 right of the top-right corner.
    QCOMPARE(ViewHost::at(shot, 178, 100), QRgb(0x00007A));
    // The right edge is at 160, so the button's centre is at x = 180; the pixel tested above lies
    // 2 to the left of it.
    QVERIFY(f->view->HitTestMenu(GVPPoint(180, 100)));
    // The flag is set on the shape without telling the view, so both the next paint and the next
    // hit test must ask the shape again.
    a->m_bNoRotate = 1;
    const QImage plain = f->host.shot();
    QCOMPARE(ViewHost::at(plain, 130, 70), QRgb(0xFFFFFF));
    QVERIFY(!f->view->HitTestRotate(GVPPoint(130, 70)));
}

void tst_GVPMarkViewHdl::mirrorAxisOnScreen()
{
    f = std::make_unique<MarkFixture>(300, 200);
    auto* a = f->add<OwnDragShape>(GVPRect(80, 90, 160, 110), 0xFF0000);
    f->view->MarkObj(a, f->pv);
    f->view->SetDragMode(GVPDRAG_MIRROR);
    const QImage shot = f->host.shot();
    // The axis joins the two reference points through the shape's centre x.
    int onAxis = 0;
    // The axis runs from y = 70 to 130. Leaving out 8 pixels at either end keeps the reference
    // handles from being counted as line. Of the 45 rows more than 30 must differ from both shape
    // and page, which leaves room for gaps in the line.
    for (int y = 78; y <= 122; ++y)
        onAxis += ViewHost::at(shot, 120, y) != QRgb(0xFF0000) && ViewHost::at(shot, 120, y) != QRgb(0xFFFFFF) ? 1 : 0;
    QVERIFY2(onAxis > 30, qPrintable(QString::number(onAxis)));
    // 3 pixels beside the line, so the yellow found here belongs to the handle of the reference
    // point and not to the axis.
    QCOMPARE(ViewHost::at(shot, 123, 70), QRgb(0xFFFF00));
    QCOMPARE(ViewHost::at(shot, 123, 130), QRgb(0xFFFF00));
    QCOMPARE(ViewHost::at(shot, 100, 100), QRgb(0xFF0000));
}

QTEST_MAIN(tst_GVPMarkViewHdl)
#include "tst_gvpmarkviewhdl.moc"
