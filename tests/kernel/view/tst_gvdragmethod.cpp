/*
 * Drives the view's drag methods through whole drags: mark a shape, begin at a handle, move the
 * pointer, then end or break. Between move and end the tests read the live method's factor, angle,
 * validity or comment text; afterwards they compare the shape, the page bytes and the undo list. A
 * DragFixture supplies view, page view, page and model to the drag tests. Expected numbers follow
 * from the reference point, with y growing downwards, angles in hundredths of a degree, and
 * rotation positive counter-clockwise.
 */
#include "dragviewkit.h"

#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/gvundoaction.h"

#include <QtTest/QtTest>

// QTest runs the private slots in declaration order and feeds a test the rows of the slot with its
// name plus _data. A column and its QFETCH variable must agree in name and type.
class tst_GVPDragMethod : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each data row too, so marks, drag mode, ortho settings and undo steps do not
    // carry over.
    void init() { f = std::make_unique<DragFixture>(); }
    // Runs even after a failed check. QVERIFY and QCOMPARE return at once, so a drag may still be
    // open when the fixture is dropped here.
    void cleanup() { f.reset(); }

    void resize_data();
    void resize();
    void resizeAtCentre();
    void rotate_data();
    void rotate();
    void rotateWrappedBackwards();
    void shear_data();
    void shear();
    void shearWithOrthoKeepsFactor();
    void feedbackIsTheResult_data();
    void feedbackIsTheResult();
    void mirrorAxis_data();
    void mirrorAxis();
    void mirrorBackOverAxisChangesNothing();
    void rasterCounts_data();
    void rasterCounts();
    void rasterSegmentsAreBeziers();
    void crookWithoutBend_data();
    void crookWithoutBend();
    void crookWithoutContortionMovesBlocks();
    void crookAtCentreDoublesShownAngle_data();
    void crookAtCentreDoublesShownAngle();
    void distortTopLeftCorner();
    void distortRefusesEdgeHandle();
    void moveComment_data();
    void moveComment();
    void handleMoveBreakPutsHandleBack();

private:
    std::unique_ptr<DragFixture> f;
};


// Rows printed by fixtures/dragmethods.py.
void tst_GVPDragMethod::resize_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<GVPPoint>("pointer");
    QTest::addColumn<bool>("keepRatio");
    QTest::addColumn<bool>("bigOrtho");
    QTest::addColumn<GVPRect>("limit");
    QTest::addColumn<int>("xNum");
    QTest::addColumn<int>("xDen");
    QTest::addColumn<int>("yNum");
    QTest::addColumn<int>("yDen");
    QTest::addColumn<GVPRect>("result");
    // Handle 8 resizes about the opposite corner (100, 100). A factor is the pointer's distance
    // from that point over the handle's: x is (300 - 100) / (200 - 100) = 2, y is (200 - 100) /
    // (150 - 100) = 2. An empty limit rectangle leaves the pointer free.
    QTest::newRow("corner doubles") << 8 << GVPPoint(300, 200) << false << false << GVPRect() << 2 << 1 << 2 << 1 << GVPRect(100, 100, 300, 200);
    QTest::newRow("corner, x only") << 8 << GVPPoint(250, 150) << false << false << GVPRect() << 3 << 2 << 1 << 1 << GVPRect(100, 100, 250, 150);
    // The pointer alone would give 2 across and 75 / 50 = 3/2 down. One factor has to serve both
    // axes: the smaller 3/2 puts the right edge at 250, while big-orthogonal takes 2 and goes
    // below the pointer.
    QTest::newRow("keep ratio: smaller wins") << 8 << GVPPoint(300, 175) << true << false << GVPRect() << 3 << 2 << 3 << 2 << GVPRect(100, 100, 250, 175);
    QTest::newRow("keep ratio, big-orthogonal: larger wins") << 8 << GVPPoint(300, 175) << true << true << GVPRect() << 2 << 1 << 2 << 1 << GVPRect(100, 100, 300, 200);
    // The x factor is (50 - 100) / 100 = -1/2. The shape flips over the reference point, yet its
    // snap rectangle still comes back with left before right.
    QTest::newRow("past the reference point") << 8 << GVPPoint(50, 200) << false << false << GVPRect() << -1 << 2 << 2 << 1 << GVPRect(50, 100, 100, 200);
    QTest::newRow("top-left corner, about the bottom right") << 1 << GVPPoint(60, 75) << false << false << GVPRect() << 7 << 5 << 3 << 2 << GVPRect(60, 75, 200, 150);
    QTest::newRow("top edge: x stays fixed") << 2 << GVPPoint(300, 50) << false << false << GVPRect() << 1 << 1 << 2 << 1 << GVPRect(100, 50, 200, 150);
    QTest::newRow("right edge: y stays fixed") << 5 << GVPPoint(260, 400) << false << false << GVPRect() << 8 << 5 << 1 << 1 << GVPRect(100, 100, 260, 150);
    QTest::newRow("keep ratio within the limit") << 8 << GVPPoint(400, 300) << true << false << GVPRect(0, 0, 250, 400) << 3 << 2 << 3 << 2 << GVPRect(100, 100, 250, 175);
    // The limit pulls the pointer to (250, 300), giving 3/2 and 4. The larger factor 4 would push
    // the right edge to 500, so it is cut to the 3/2 that still ends at 250.
    QTest::newRow("keep ratio, big, capped by the limit") << 8 << GVPPoint(400, 300) << true << true << GVPRect(0, 0, 250, 400) << 3 << 2 << 3 << 2 << GVPRect(100, 100, 250, 175);
    QTest::newRow("limit clamps only the pointer") << 8 << GVPPoint(400, 300) << false << false << GVPRect(0, 0, 250, 400) << 3 << 2 << 4 << 1 << GVPRect(100, 100, 250, 300);
}

void tst_GVPDragMethod::resize()
{
    QFETCH(int, kind);
    QFETCH(GVPPoint, pointer);
    QFETCH(bool, keepRatio);
    QFETCH(bool, bigOrtho);
    QFETCH(GVPRect, limit);
    QFETCH(int, xNum);
    QFETCH(int, xDen);
    QFETCH(int, yNum);
    QFETCH(int, yDen);
    QFETCH(GVPRect, result);

    CGVRectShape* shape = f->rect(GVPRect(100, 100, 200, 150));
    f->view->SetFrameHandles(1);
    f->view->MarkObj(shape, f->pv);
    f->view->SetOrtho(keepRatio);
    f->view->SetBigOrtho(bigOrtho);
    f->view->SetWorkArea(limit);
    GVPHdl* hdl = f->hdl(kind);
    QVERIFY(hdl);
    QVERIFY(f->view->BegDragObj(hdl->GetPos(), nullptr, hdl, 0));
    // Checked before the static_cast below, which would not notice a different method.
    QCOMPARE(MethodName(f->view->GetDragMethod()), QString("Resize"));
    f->view->MovDragObj(pointer);
    const auto* method = static_cast<const GVPDragResize*>(f->view->GetDragMethod());
    QCOMPARE(method->GetXFact(), YPLFraction(xNum, xDen));
    QCOMPARE(method->GetYFact(), YPLFraction(yNum, yDen));
    QVERIFY(f->view->EndDragObj(0));
    QCOMPARE(shape->GetSnapRect(), result);
    QCOMPARE(LastUndoTitle(*f->vm.model), QString("Resize Shapes"));
}

void tst_GVPDragMethod::resizeAtCentre()
{
    // Every frame handle resizes about the middle of handles 1 and 8.
    CGVRectShape* shape = f->rect(GVPRect(100, 100, 200, 150));
    f->view->SetFrameHandles(1);
    f->view->MarkObj(shape, f->pv);
    f->view->SetResizeAtCenter(1);
    GVPHdl* hdl = f->hdl(8);
    QVERIFY(f->view->BegDragObj(hdl->GetPos(), nullptr, hdl, 0));
    // The middle of the rectangle is (150, 125). Handle 8 is 50 and 25 away from it and the
    // pointer 100 and 50, so both factors are 2 and the opposite corner moves out to (50, 75).
    QCOMPARE(f->view->GetDragStat().GetRef1(), GVPPoint(150, 125));
    f->view->MovDragObj(GVPPoint(250, 175));
    QVERIFY(f->view->EndDragObj(0));
    QCOMPARE(shape->GetSnapRect(), GVPRect(50, 75, 250, 175));
}

// Rows printed by fixtures/dragmethods.py: the angle and where the probe
// point (180, 120) turns to.
void tst_GVPDragMethod::rotate_data()
{
    QTest::addColumn<GVPPoint>("pointer");
    QTest::addColumn<bool>("free");
    QTest::addColumn<int>("angle");
    QTest::addColumn<GVPPoint>("probe");
    // The turn is the pointer's angle about the centre (150, 150) minus that of the grabbed corner
    // (200, 100), which is 4500. Here it is 13500 - 4500 = 9000, and the probe's offset (30, -30)
    // becomes (-30, -30).
    QTest::newRow("quarter turn") << GVPPoint(100, 100) << true << 9000 << GVPPoint(120, 120);
    // Seen from the centre the pointer is at (2, -10000), an angle of 8999, and 8999 - 4500 =
    // 4499. A shape limited to quarter turns still falls back to 0 there; from 4500 on it goes to
    // 9000.
    QTest::newRow("44.99 degrees, free") << GVPPoint(152, -9850) << true << 4499 << GVPPoint(150, 108);
    QTest::newRow("44.99 degrees snaps to 0") << GVPPoint(152, -9850) << false << 0 << GVPPoint(180, 120);
    QTest::newRow("45 degrees snaps to 9000") << GVPPoint(150, 50) << false << 9000 << GVPPoint(120, 120);
    // A half turn could carry either sign. It is normalized to -18000, so a comparison with 18000
    // would miss it.
    QTest::newRow("180 degrees gives -18000") << GVPPoint(100, 200) << false << -18000 << GVPPoint(120, 180);
    QTest::newRow("180 degrees, free") << GVPPoint(100, 200) << true << -18000 << GVPPoint(120, 180);
    QTest::newRow("clockwise") << GVPPoint(230, 190) << true << -7157 << GVPPoint(188, 169);
}

void tst_GVPDragMethod::rotate()
{
    QFETCH(GVPPoint, pointer);
    QFETCH(bool, free);
    QFETCH(int, angle);
    QFETCH(GVPPoint, probe);

    // The restricted shape takes free rotation away, as IsRotateAllowed(0) confirms below, and the
    // method then snaps to quarter turns. The cast gives both branches of the conditional one
    // pointer type.
    CGVDrawShape* shape = free ? static_cast<CGVDrawShape*>(f->rect(GVPRect(100, 100, 200, 200)))
                               : f->add<RestrictedShape>(GVPRect(100, 100, 200, 200), quint8(0x10));
    f->view->MarkObj(shape, f->pv);
    f->view->SetDragMode(GVPDRAG_ROTATE);
    f->view->SetFrameHandles(1);
    QCOMPARE(f->view->IsRotateAllowed(0), free);
    GVPHdl corner(GVPPoint(200, 100), GVP_HDL_UPRGT);
    QVERIFY(f->view->BegDragObj(corner.GetPos(), nullptr, &corner, 0));
    QCOMPARE(MethodName(f->view->GetDragMethod()), QString("Rotate"));
    QCOMPARE(f->view->GetDragStat().GetRef1(), GVPPoint(150, 150));
    f->view->MovDragObj(pointer);
    auto* method = static_cast<GVPDragRotate*>(f->view->GetDragMethod());
    QCOMPARE(method->GetAngle(), qint64(angle));
    GVPPoint p(180, 120);
    method->MovPoint(p, GVPPoint(0, 0));
    QCOMPARE(p, probe);
    // Counted before the end, so the last check sees just what this drag adds.
    const unsigned long steps = f->vm.model->GetUndoActionCount();
    // A turn that snaps back to 0 never left the start: the drag breaks off.
    QCOMPARE(f->view->EndDragObj(0), angle ? 1 : 0);
    QCOMPARE(f->vm.model->GetUndoActionCount(), steps + (angle ? 1 : 0));
}

void tst_GVPDragMethod::rotateWrappedBackwards()
{
    CGVRectShape* shape = f->rect(GVPRect(100, 100, 200, 200));
    f->view->MarkObj(shape, f->pv);
    f->view->SetDragMode(GVPDRAG_ROTATE);
    // This handle is level with the centre, so the start angle is 0 and the sign depends on the
    // pointer being above or below y = 150. atan(17 / 1000) is 0.97 degrees, hence 97.
    GVPHdl corner(GVPPoint(250, 150), GVP_HDL_UPRGT);
    QVERIFY(f->view->BegDragObj(corner.GetPos(), nullptr, &corner, 0));
    auto* method = static_cast<GVPDragRotate*>(f->view->GetDragMethod());
    // One degree counter-clockwise, then one degree clockwise of the start.
    f->view->MovDragObj(GVPPoint(1150, 150 - 17));
    QCOMPARE(method->GetAngle(), qint64(97));
    QVERIFY(!method->IsWrappedBackwards());
    f->view->MovDragObj(GVPPoint(1150, 150 + 17));
    QCOMPARE(method->GetAngle(), qint64(-97));
    QVERIFY(method->IsWrappedBackwards());
    f->view->MovDragObj(GVPPoint(1150, 150 - 17));
    // The flag follows the pointer's present side of the start and is not latched.
    QVERIFY(!method->IsWrappedBackwards());
    f->view->BrkDragObj();
}

// Rows printed by fixtures/dragmethods.py: the angle, the factor across
// the axis and where the probe point (180, 120) goes.
void tst_GVPDragMethod::shear_data()
{
    QTest::addColumn<GVPPoint>("pointer");
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("fNum");
    QTest::addColumn<int>("fDen");
    QTest::addColumn<GVPPoint>("probe");
    // The handle starts at (150, 100) and the line y = 200 stays fixed. The pointer is 30 to the
    // right at height 100, so the angle is atan(30 / 100) = 16.70 degrees. The probe, 80 above the
    // fixed line, moves by 0.3 * 80 = 24 to x = 204.
    QTest::newRow("slant right") << GVPPoint(180, 100) << 1670 << 1 << 1 << GVPPoint(204, 120);
    // Height 150 instead of 100 gives the factor 3/2, and atan(-30 / 150) gives -1131. The probe's
    // height 80 is stretched to 120 first and then slanted left by 0.2 * 120 = 24.
    QTest::newRow("slant left and stretch") << GVPPoint(120, 50) << -1131 << 3 << 2 << GVPPoint(156, 80);
    // One unit above the fixed line the pointer asks for almost 90 degrees, where the tangent
    // grows without bound, so the angle stops at 8900. The probe's height 80 shrinks to 0.8,
    // rounds to 1 and is then shifted by tan(89 degrees) = 57.29 to x = 237. Slanting before
    // rounding would give 226.
    QTest::newRow("limited to 8900") << GVPPoint(10150, 199) << 8900 << 1 << 100 << GVPPoint(237, 199);
    QTest::newRow("limited to -8900") << GVPPoint(-9850, 199) << -8900 << 1 << 100 << GVPPoint(123, 199);
}

void tst_GVPDragMethod::shear()
{
    QFETCH(GVPPoint, pointer);
    QFETCH(int, angle);
    QFETCH(int, fNum);
    QFETCH(int, fDen);
    QFETCH(GVPPoint, probe);

    CGVRectShape* shape = f->rect(GVPRect(100, 100, 200, 200));
    f->view->SetDragMode(GVPDRAG_SHEAR);
    f->view->SetFrameHandles(1);
    f->view->MarkObj(shape, f->pv);
    f->view->SetOrtho(0);
    GVPHdl* hdl = f->hdl(GVP_HDL_UPPER);
    QVERIFY(hdl);
    QVERIFY(f->view->BegDragObj(hdl->GetPos(), nullptr, hdl, 0));
    QCOMPARE(MethodName(f->view->GetDragMethod()), QString("Shear"));
    f->view->MovDragObj(pointer);
    auto* method = static_cast<GVPDragShear*>(f->view->GetDragMethod());
    QCOMPARE(method->GetAngle(), qint64(angle));
    QCOMPARE(method->GetFactor(), YPLFraction(fNum, fDen));
    GVPPoint p(180, 120);
    method->MovPoint(p, GVPPoint(0, 0));
    QCOMPARE(p, probe);
    QVERIFY(f->view->EndDragObj(0));
}

void tst_GVPDragMethod::shearWithOrthoKeepsFactor()
{
    CGVRectShape* shape = f->rect(GVPRect(100, 100, 200, 200));
    f->view->SetDragMode(GVPDRAG_SHEAR);
    f->view->SetFrameHandles(1);
    f->view->MarkObj(shape, f->pv);
    f->view->SetOrtho(1);
    GVPHdl* hdl = f->hdl(GVP_HDL_UPPER);
    QVERIFY(f->view->BegDragObj(hdl->GetPos(), nullptr, hdl, 0));
    // Without ortho the height of 160 would stretch the shape by 8/5 and lower the angle to
    // atan(30 / 160), about 1062.
    f->view->MovDragObj(GVPPoint(180, 40));
    auto* method = static_cast<GVPDragShear*>(f->view->GetDragMethod());
    QCOMPARE(method->GetFactor(), YPLFraction(1, 1));
    QVERIFY(!method->IsResize());
    // The pointer is held on the start line: the angle is that of (30, -100).
    QCOMPARE(method->GetAngle(), qint64(1670));
    QVERIFY(f->view->EndDragObj(0));
    QCOMPARE(LastUndoTitle(*f->vm.model), QString("Shear Shapes"));
}

void tst_GVPDragMethod::mirrorAxis_data()
{
    QTest::addColumn<GVPPoint>("axisEnd");
    QTest::addColumn<bool>("freeMirror");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<QString>("comment");
    // The comment names the direction of the flip, not of the axis: a vertical axis swaps left and
    // right.
    QTest::newRow("vertical axis") << GVPPoint(0, 100) << false << true << "Mirror Horizontal";
    QTest::newRow("horizontal axis") << GVPPoint(100, 0) << false << true << "Mirror Vertical";
    QTest::newRow("diagonal axis") << GVPPoint(100, 100) << false << true << "Mirror Diag";
    QTest::newRow("free axis allowed") << GVPPoint(100, 50) << true << true << " Mirror Free";
    QTest::newRow("free axis refused") << GVPPoint(100, 50) << false << false << "";
}

void tst_GVPDragMethod::mirrorAxis()
{
    QFETCH(GVPPoint, axisEnd);
    QFETCH(bool, freeMirror);
    QFETCH(bool, starts);
    QFETCH(QString, comment);
    CGVDrawShape* shape = freeMirror ? static_cast<CGVDrawShape*>(f->rect(GVPRect(100, 100, 200, 200)))
                                     : f->add<RestrictedShape>(GVPRect(100, 100, 200, 200), quint8(0x40));
    f->view->SetDragMode(GVPDRAG_MIRROR);
    f->view->MarkObj(shape, f->pv);
    f->view->SetRef1(GVPPoint(0, 0));
    f->view->SetRef2(axisEnd);
    f->view->AdjustMarkHdl(0);
    QCOMPARE(bool(f->view->BegDragObj(GVPPoint(150, 150), nullptr, nullptr, 0)), starts);
    if (!starts) {
        QVERIFY(!f->view->GetDragMethod());
        return;
    }
    QString text;
    f->view->GetDragMethod()->TakeComment(text);
    QCOMPARE(text, comment);
    f->view->SetDragWithCopy(1);
    // The string goes in again with the old text still in it. The result holds the comment once
    // plus the suffix, so TakeComment must replace its argument, not append to it.
    f->view->GetDragMethod()->TakeComment(text);
    QCOMPARE(text, comment + " With Copy");
    f->view->BrkDragObj();
}

void tst_GVPDragMethod::mirrorBackOverAxisChangesNothing()
{
    CGVRectShape* shape = f->rect(GVPRect(100, 100, 200, 200));
    f->view->SetDragMode(GVPDRAG_MIRROR);
    f->view->MarkObj(shape, f->pv);
    f->view->SetRef1(GVPPoint(250, 0));
    f->view->SetRef2(GVPPoint(250, 300));
    f->view->AdjustMarkHdl(0);
    const QByteArray before = PageBytes(f->page);
    QVERIFY(f->view->BegDragObj(GVPPoint(150, 150), nullptr, nullptr, 0));
    auto* method = static_cast<GVPDragMirror*>(f->view->GetDragMethod());
    // The axis is x = 250 and the drag began at x = 150. At 300 the pointer is across it and the
    // shape is mirrored; at 160 it is back on the first side.
    f->view->MovDragObj(GVPPoint(300, 150));
    QVERIFY(method->IsMirrored());
    f->view->MovDragObj(GVPPoint(160, 150));
    QVERIFY(!method->IsMirrored());
    // Ending succeeds here, unlike a rotation that snaps back to 0, but it must write nothing and
    // record no undo step.
    QVERIFY(f->view->EndDragObj(0));
    QCOMPARE(PageBytes(f->page), before);
    QCOMPARE(f->vm.model->GetUndoActionCount(), 0ul);
}

void tst_GVPDragMethod::rasterCounts_data()
{
    QTest::addColumn<GVPRect>("pixels");
    QTest::addColumn<int>("nx");
    QTest::addColumn<int>("ny");
    // Both edges count, so 0..299 is 300 pixels. The other rows show the counts held to 4..15,
    // also for an empty rectangle, and swapped edges giving the same counts as ordered ones.
    QTest::newRow("300 x 60") << GVPRect(0, 0, 299, 59) << 10 << 4;
    QTest::newRow("small stays at 4") << GVPRect(0, 0, 20, 20) << 4 << 4;
    QTest::newRow("large stops at 15") << GVPRect(0, 0, 2000, 479) << 15 << 15;
    QTest::newRow("empty") << GVPRect() << 4 << 4;
    QTest::newRow("inverted extent") << GVPRect(299, 59, 0, 0) << 10 << 4;
}

void tst_GVPDragMethod::rasterCounts()
{
    QFETCH(GVPRect, pixels);
    QFETCH(int, nx);
    QFETCH(int, ny);
    quint16 x = 0, y = 0;
    ImplDragRasterCounts(pixels, x, y);
    QCOMPARE(int(x), nx);
    QCOMPARE(int(y), ny);
}

void tst_GVPDragMethod::rasterSegmentsAreBeziers()
{
    // 300 x 60: 5 rows of 10 segments and 11 columns of 4 segments.
    YPLXPolyPolygon poly;
    ImplAddDragRaster(poly, GVPRect(0, 0, 299, 59), 10, 4);
    QCOMPARE(int(poly.Count()), 5 * 10 + 11 * 4);
    const YPLXPolygon& first = *poly.GetObject(0);
    QCOMPARE(first.GetPointCount(), quint16(4));
    // A segment is 300 / 10 = 30 wide. Its control points sit at one and two thirds, so the curve
    // starts out as a straight line.
    QCOMPARE(first[0], GVPPoint(0, 0));
    QCOMPARE(first[1], GVPPoint(10, 0));
    QCOMPARE(first[2], GVPPoint(20, 0));
    QCOMPARE(first[3], GVPPoint(30, 0));
    QVERIFY(!first.IsControl(0) && first.IsControl(1) && first.IsControl(2) && !first.IsControl(3));
    // Rows come first: 0 to 49 are the five rows, and 50 starts the first column. The last row
    // ends at (300, 60), one beyond the rectangle's 299 and 59, because the size counts both
    // edges.
    const YPLXPolygon& lastRow = *poly.GetObject(49);
    QCOMPARE(lastRow[3], GVPPoint(300, 60));
    const YPLXPolygon& column = *poly.GetObject(50);
    QCOMPARE(column[0], GVPPoint(0, 0));
    QCOMPARE(column[3], GVPPoint(0, 15));
}

void tst_GVPDragMethod::crookWithoutBend_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<GVPPoint>("offset");
    // The pointer relative to the fixed line of the bend.
    QTest::newRow("vertical, zero radius (dx 1, dy 0)") << int(GVP_HDL_LOWER) << GVPPoint(1, 0);
    QTest::newRow("horizontal, zero radius (dx 0, dy 1)") << int(GVP_HDL_RIGHT) << GVPPoint(0, 1);
    QTest::newRow("vertical, on the fixed line") << int(GVP_HDL_LOWER) << GVPPoint(0, 40);
    QTest::newRow("vertical, beyond 100 : 1") << int(GVP_HDL_LOWER) << GVPPoint(1, 150);
    QTest::newRow("horizontal, beyond 100 : 1") << int(GVP_HDL_RIGHT) << GVPPoint(150, 1);
}

void tst_GVPDragMethod::crookWithoutBend()
{
    QFETCH(int, kind);
    QFETCH(GVPPoint, offset);
    CGVPathShape* path = f->polyline({ GVPPoint(100, 100), GVPPoint(200, 100), GVPPoint(200, 200) });
    f->view->SetDragMode(GVPDRAG_CROOK);
    f->view->SetFrameHandles(1);
    f->view->MarkObj(path, f->pv);
    // Without resizing the angle is worked out from the circle's length.
    f->view->SetOrtho(1);
    const QByteArray before = PageBytes(f->page);
    GVPHdl* hdl = f->hdl(kind);
    QVERIFY(hdl);
    QVERIFY(f->view->BegDragObj(hdl->GetPos(), nullptr, hdl, 0));
    QCOMPARE(MethodName(f->view->GetDragMethod()), QString("Crook"));
    // The fixed line: lower edge handle bends about the top, right about the left.
    const GVPPoint fixed = kind == GVP_HDL_LOWER ? GVPPoint(hdl->GetPos().x, 100) : GVPPoint(100, hdl->GetPos().y);
    // Rows give the pointer relative to this point: for the lower handle, (0, 40) keeps the
    // handle's x and lands at y = 140.
    f->view->MovDragObj(GVPPoint(fixed.x + offset.x, fixed.y + offset.y));
    auto* method = static_cast<GVPDragCrook*>(f->view->GetDragMethod());
    // An invalid bend reports the radius (0, 0), and EndDragObj returns 0 instead of applying it.
    // Page bytes and undo count then confirm that nothing was written.
    QVERIFY(!method->IsValid());
    QCOMPARE(method->GetRadius(), GVPPoint(0, 0));
    QCOMPARE(f->view->EndDragObj(0), 0);
    QCOMPARE(PageBytes(f->page), before);
    QCOMPARE(f->vm.model->GetUndoActionCount(), 0ul);
}

void tst_GVPDragMethod::crookAtCentreDoublesShownAngle_data()
{
    QTest::addColumn<bool>("atCentre");
    QTest::newRow("about the right edge") << false;
    QTest::newRow("at the centre") << true;
}

// The left-middle handle dragged left bends about the right edge, which
// stays; at the centre the bend is symmetric and the angle shown doubles.
void tst_GVPDragMethod::crookAtCentreDoublesShownAngle()
{
    QFETCH(bool, atCentre);
    CGVPathShape* path = f->polyline({ GVPPoint(100, 100), GVPPoint(200, 100), GVPPoint(200, 200), GVPPoint(100, 200) });
    f->view->SetDragMode(GVPDRAG_CROOK);
    f->view->SetFrameHandles(1);
    f->view->MarkObj(path, f->pv);
    f->view->SetCrookAtCenter(atCentre);
    GVPHdl* hdl = f->hdl(GVP_HDL_LEFT);
    QVERIFY(hdl);
    const GVPPoint start = hdl->GetPos();
    QVERIFY(f->view->BegDragObj(start, nullptr, hdl, 0));
    f->view->MovDragObj(GVPPoint(start.x - 30, start.y + 20));
    auto* method = static_cast<GVPDragCrook*>(f->view->GetDragMethod());
    QVERIFY(method->IsValid());
    QVERIFY(method->GetAngle() != 0);
    QString shown;
    method->TakeComment(shown);
    QString angle;
    // The text carries no sign, hence llabs. At the centre each half bends by GetAngle, so the
    // whole bend shown is twice that.
    f->vm.model->TakeWinkStr(long(std::llabs((atCentre ? 2 : 1) * method->GetAngle())), angle);
    QCOMPARE(shown, QStringLiteral("Drag Crook (") + angle + QLatin1Char(')'));

    // The right edge (x = 200) of the outline stays put only when bending
    // about it; at the centre each left point has its mirror image about
    // x = 150 on the right, so the whole bend is twice each half's.
    const YPLXPolyPolygon& now = f->pv->GetDragPoly();
    // GetDragPoly0 is the outline at the start of the drag and GetDragPoly the current one. Equal
    // indices mean the same point in both.
    const YPLXPolyPolygon& was = f->pv->GetDragPoly0();
    bool rightEdgeMoved = false;
    // Keyed by the y at the start, so a left point finds the right one that began at the same
    // height. If a y repeats, the last point inserted stays.
    QMap<int, GVPPoint> left, right;
    for (quint16 j = 0; j < was.Count(); ++j)
        for (quint16 k = 0; k < was.GetObject(j)->GetPointCount(); ++k) {
            const GVPPoint p0 = (*was.GetObject(j))[k];
            const GVPPoint p1 = (*now.GetObject(j))[k];
            if (p0.x == 200 && p1 != p0)
                rightEdgeMoved = true;
            if (p0.x == 100)
                left.insert(p0.y, p1);
            if (p0.x == 200)
                right.insert(p0.y, p1);
        }
    QCOMPARE(rightEdgeMoved, atCentre);
    if (atCentre) {
        QVERIFY(!left.isEmpty());
        for (auto it = left.constBegin(); it != left.constEnd(); ++it) {
            if (!right.contains(it.key()))
                continue;
            const GVPPoint l = it.value(), r = right.value(it.key());
            // For mirror images about x = 150 the two distances cancel: 120 and 180 would give -30
            // + 30 = 0. One unit is allowed for rounding to whole coordinates.
            QVERIFY2(std::abs((l.x - 150) + (r.x - 150)) <= 1 && std::abs(l.y - r.y) <= 1,
                     qPrintable(QStringLiteral("%1,%2 / %3,%4").arg(l.x).arg(l.y).arg(r.x).arg(r.y)));
        }
    }
    f->view->BrkDragObj();
}

void tst_GVPDragMethod::crookWithoutContortionMovesBlocks()
{
    CGVRectShape* a = f->rect(GVPRect(100, 100, 140, 130));
    CGVRectShape* b = f->rect(GVPRect(160, 100, 200, 130));
    f->view->SetDragMode(GVPDRAG_CROOK);
    f->view->MarkObj(a, f->pv);
    f->view->MarkObj(b, f->pv);
    f->view->SetCrookNoContortion(1);
    f->view->SetBendMode(1);
    GVPHdl* hdl = f->hdl(GVP_HDL_LOWER);
    QVERIFY(hdl);
    QVERIFY(f->view->BegDragObj(hdl->GetPos(), nullptr, hdl, 0));
    auto* method = static_cast<GVPDragCrook*>(f->view->GetDragMethod());
    f->view->MovDragObj(GVPPoint(hdl->GetPos().x + 30, hdl->GetPos().y + 10));
    QVERIFY(method->IsValid());
    QVERIFY(!method->IsContortion());
    // Each shape's outline keeps its form: current = initial moved by one offset.
    const YPLXPolyPolygon& now = f->pv->GetDragPoly();
    const YPLXPolyPolygon& was = f->pv->GetDragPoly0();
    QCOMPARE(now.Count(), was.Count());
    int groups = 0;
    // Empty polygons separate the shapes in the outline list. The loop header has no increment
    // because the body moves j itself, over one separator or over the whole run of polygons that
    // belongs to one shape.
    for (quint16 j = 0; j < now.Count();) {
        if (!was.GetObject(j)->GetPointCount()) {
            ++j;
            continue;
        }
        // The first point of a run sets the offset that the rest of the run must share; a bent
        // outline would break this at a later point.
        const GVPPoint d(now.GetObject(j)->operator[](0).x - was.GetObject(j)->operator[](0).x,
                         now.GetObject(j)->operator[](0).y - was.GetObject(j)->operator[](0).y);
        for (; j < now.Count() && was.GetObject(j)->GetPointCount(); ++j)
            for (quint16 k = 0; k < was.GetObject(j)->GetPointCount(); ++k)
                QCOMPARE(now.GetObject(j)->operator[](k),
                         GVPPoint(was.GetObject(j)->operator[](k).x + d.x, was.GetObject(j)->operator[](k).y + d.y));
        ++groups;
    }
    // Without this the loop could pass by comparing nothing.
    QVERIFY(groups >= 2);
    f->view->BrkDragObj();
}

void tst_GVPDragMethod::distortTopLeftCorner()
{
    CGVPathShape* path = f->polyline({ GVPPoint(100, 100), GVPPoint(200, 100), GVPPoint(200, 200) });
    f->view->SetDragMode(GVPDRAG_DISTORT);
    f->view->MarkObj(path, f->pv);
    const QByteArray before = PageBytes(f->page);
    GVPHdl corner(GVPPoint(100, 100), GVP_HDL_UPLFT);
    QVERIFY(f->view->BegDragObj(corner.GetPos(), nullptr, &corner, 0));
    QCOMPARE(MethodName(f->view->GetDragMethod()), QString("Distort"));
    f->view->MovDragObj(GVPPoint(110, 100));
    auto* method = static_cast<GVPDragDistort*>(f->view->GetDragMethod());
    // The corners run clockwise from the top left, so index 3 is the lower left. The quad is read
    // before EndDragObj, while the method is still the view's current one.
    const YPLXPolygon& quad = method->GetDistortPoly();
    QCOMPARE(quad[0], GVPPoint(110, 100));
    QCOMPARE(quad[1], GVPPoint(200, 100));
    QCOMPARE(quad[2], GVPPoint(200, 200));
    QCOMPARE(quad[3], GVPPoint(100, 200));
    QVERIFY(f->view->EndDragObj(0));
    QCOMPARE(LastUndoTitle(*f->vm.model), QString("Distor Shapes"));
    const YPLXPolygon& outline = *path->GetPathPoly().GetObject(0);
    QCOMPARE(outline[0], GVPPoint(110, 100));
    // The other corners stay (the mapping counts both edges of the
    // rectangle, so the far edges land within one unit).
    QCOMPARE(outline[1].y, 100);
    QVERIFY(std::abs(outline[1].x - 200) <= 1);
    QVERIFY(std::abs(outline[2].x - 200) <= 1 && std::abs(outline[2].y - 200) <= 1);
    // outline refers to the path's own points, so it is read before Undo changes them. Undo has to
    // bring back the exact bytes; the one unit allowed above does not apply.
    f->vm.model->Undo();
    QCOMPARE(PageBytes(f->page), before);
}

void tst_GVPDragMethod::distortRefusesEdgeHandle()
{
    CGVPathShape* path = f->polyline({ GVPPoint(100, 100), GVPPoint(200, 100), GVPPoint(200, 200) });
    f->view->SetDragMode(GVPDRAG_DISTORT);
    f->view->MarkObj(path, f->pv);
    GVPHdl edge(GVPPoint(150, 100), GVP_HDL_UPPER);
    // The distort method is passed in ready made, so the view need not pick one for the edge
    // handle. The test hands it over with the call and does not delete it, even though the start
    // is refused.
    QVERIFY(!f->view->BegDragObj(edge.GetPos(), nullptr, &edge, 0, new GVPDragDistort(*f->view)));
    QVERIFY(!f->view->GetDragMethod());
}

void tst_GVPDragMethod::moveComment_data()
{
    QTest::addColumn<bool>("copy");
    QTest::addColumn<bool>("insert");
    QTest::addColumn<QString>("comment");
    QTest::newRow("plain") << false << false << "Drag Mode ()";
    QTest::newRow("with copy") << true << false << "Drag Mode () With Copy";
    // The expected text is left empty because this row returns before reading a comment; shape
    // count and undo title decide it.
    QTest::newRow("inserting a point drops the copy") << true << true << "";
}

void tst_GVPDragMethod::moveComment()
{
    QFETCH(bool, copy);
    QFETCH(bool, insert);
    QFETCH(QString, comment);
    if (insert) {
        // A point being inserted is dragged by the path's own drag, and ends
        // without copying.
        CGVPathShape* path = f->polyline({ GVPPoint(10, 10), GVPPoint(110, 10) });
        f->view->MarkObj(path, f->pv);
        QVERIFY(f->view->BegInsObjPoint(0, 0, GVPPoint(60, 10), 0, nullptr, 0));
        f->view->SetDragWithCopy(copy);
        f->view->MovDragObj(GVPPoint(60, 30));
        QVERIFY(f->view->EndDragObj(1));
        QCOMPARE(f->page->count(), 1ul);
        QCOMPARE(LastUndoTitle(*f->vm.model), QString("Insert Point"));
        return;
    }
    CGVRectShape* shape = f->rect(GVPRect(100, 100, 200, 200));
    // Two shapes are marked, so a copying drag takes the page from 2 shapes to 4.
    f->view->MarkObj(f->rect(GVPRect(300, 100, 350, 150)), f->pv);
    f->view->MarkObj(shape, f->pv);
    QVERIFY(f->view->BegDragObj(GVPPoint(150, 150), nullptr, nullptr, 0));
    f->view->SetDragWithCopy(copy);
    f->view->MovDragObj(GVPPoint(170, 160));
    QString text;
    f->view->GetDragMethod()->TakeComment(text);
    QCOMPARE(text, comment);
    QVERIFY(f->view->EndDragObj(copy));
    QCOMPARE(f->page->count(), copy ? 4ul : 2ul);
}

void tst_GVPDragMethod::handleMoveBreakPutsHandleBack()
{
    CGVRectShape* shape = f->rect(GVPRect(100, 100, 200, 200));
    f->view->MarkObj(shape, f->pv);
    f->view->SetDragMode(GVPDRAG_ROTATE);
    const GVPPoint ref = f->view->GetRef1();
    GVPHdl* centre = f->hdl(GVP_HDL_REF1);
    QVERIFY(centre);
    QVERIFY(f->view->BegDragObj(centre->GetPos(), nullptr, centre, 0));
    QCOMPARE(MethodName(f->view->GetDragMethod()), QString("MovHdl"));
    f->view->MovDragObj(GVPPoint(ref.x + 40, ref.y + 7));
    QCOMPARE(centre->GetPos(), GVPPoint(ref.x + 40, ref.y + 7));
    f->view->BrkDragObj();
    // The handle is looked up again, not read through the old pointer, so the check holds even if
    // the view rebuilt its handles.
    QCOMPARE(f->hdl(GVP_HDL_REF1)->GetPos(), ref);
    QCOMPARE(f->view->GetRef1(), ref);
    // Ended, the view's reference point takes the new place; no undo step.
    centre = f->hdl(GVP_HDL_REF1);
    QVERIFY(f->view->BegDragObj(centre->GetPos(), nullptr, centre, 0));
    f->view->MovDragObj(GVPPoint(ref.x + 40, ref.y + 7));
    QVERIFY(f->view->EndDragObj(0));
    QCOMPARE(f->view->GetRef1(), GVPPoint(ref.x + 40, ref.y + 7));
    // The reference point is a setting of the view and not page content, so the model has nothing
    // to undo.
    QCOMPARE(f->vm.model->GetUndoActionCount(), 0ul);
}

// The drag feedback moves each point as the shapes' own transforms do, so
// what the user sees while dragging is what the page keeps.
void tst_GVPDragMethod::feedbackIsTheResult_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<GVPPoint>("pointer");
    // The drag resizes about (101, 103) with the factors 132/86 and 159/96. These do not divide
    // evenly, so shown and kept points agree only if both are rounded in the same way.
    QTest::newRow("resize by odd factors") << "resize" << GVPPoint(233, 262);
    // Both factors are negative, -61/86 and -42/96, which brings in the rounding of negative
    // offsets.
    QTest::newRow("resize past the reference") << "resize" << GVPPoint(40, 61);
    QTest::newRow("free rotation") << "rotate" << GVPPoint(237, 41);
    QTest::newRow("rotation backwards") << "rotate" << GVPPoint(301, 260);
    QTest::newRow("shear") << "shear" << GVPPoint(173, 100);
    QTest::newRow("shear and stretch") << "shear" << GVPPoint(119, 57);
}

void tst_GVPDragMethod::feedbackIsTheResult()
{
    QFETCH(QString, kind);
    QFETCH(GVPPoint, pointer);
    CGVPathShape* shape = f->polyline({ { 101, 103 }, { 187, 111 }, { 163, 199 }, { 120, 170 }, { 141, 131 } });
    f->view->SetFrameHandles(1);
    f->view->SetOrtho(0);
    if (kind == QLatin1String("rotate"))
        f->view->SetDragMode(GVPDRAG_ROTATE);
    else if (kind == QLatin1String("shear"))
        f->view->SetDragMode(GVPDRAG_SHEAR);
    f->view->MarkObj(shape, f->pv);
    const GVPRect snap = shape->GetSnapRect();
    // Only the rotation rows grab this corner; resize and shear use the view's own handles.
    GVPHdl corner(GVPPoint(snap.right, snap.top), GVP_HDL_UPRGT);
    GVPHdl* hdl = kind == QLatin1String("resize") ? f->hdl(GVP_HDL_LWRGT)
        : kind == QLatin1String("shear")          ? f->hdl(GVP_HDL_UPPER)
                                                  : &corner;
    QVERIFY(hdl);
    QVERIFY(f->view->BegDragObj(hdl->GetPos(), nullptr, hdl, 0));
    f->view->MovDragObj(pointer);
    CGVDragMethod* method = f->view->GetDragMethod();
    QVERIFY(method);
    // Copied by value, because EndDragObj changes the shape's points and the old ones are still
    // needed to tell whether anything moved.
    const YPLXPolygon start(*shape->GetPathPoly().GetObject(0));
    YPLXPolygon shown(start);
    for (quint16 i = 0; i < shown.GetPointCount(); ++i)
        method->MovPoint(shown[i], GVPPoint(0, 0));
    QVERIFY(f->view->EndDragObj(0));
    const YPLXPolygon& kept = *shape->GetPathPoly().GetObject(0);
    QCOMPARE(kept.GetPointCount(), shown.GetPointCount());
    bool moved = false;
    for (quint16 i = 0; i < kept.GetPointCount(); ++i) {
        // No tolerance here: a difference of one unit would make the shape jump when the drag
        // ends.
        QCOMPARE(kept[i], shown[i]);
        moved = moved || kept[i] != start[i];
    }
    // A method that moved nothing would pass the comparisons above, so at least one point must
    // have left its start.
    QVERIFY(moved);
}

// The .moc file below holds the meta-object code for the Q_OBJECT class, which is defined in this
// source and not in a header; without it the program would not link.
QTEST_MAIN(tst_GVPDragMethod)
#include "tst_gvdragmethod.moc"
