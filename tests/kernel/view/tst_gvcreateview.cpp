/*
 * Plays mouse gestures on a view in create mode and checks the drag points, the shape that
 * results, its layer and attributes, and the undo steps. A gesture runs SetCurrentObj,
 * BegCreateObj, MovCreateObj and then EndCreateObj, or BrkCreateObj to give up; what the view has
 * to know, such as layers, defaults or work area, is set before BegCreateObj. The later tests
 * watch the marker that frames a connector end's target, first by setting it directly, then
 * through hovering and through drawing a real connector. The fixture is rebuilt for each data row,
 * so nothing carries over between gestures.
 */
#include "kernel/items/gvpxitemset.h"
#include "kernel/items/gvshapefactorytable.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/items/xnameditems.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvlayeradmin.h"
#include "kernel/shapes/gvlinkshape.h"
#include "kernel/shapes/gvportshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "kernel/view/gvconnectmaker.h"
#include "kernel/view/gvpageview.h"
#include "overlaycanvas.h"
#include "viewpagekit.h"

#include <QtTest/QtTest>

#include <memory>

// QtTest stores column values as QVariant, so both types must be declared before they can serve in
// addColumn and QFETCH.
Q_DECLARE_METATYPE(GVPPoint)
Q_DECLARE_METATYPE(GVPRect)

// Creating shapes with the mouse point by point, and the marker of a
// connector end's target.
class tst_GVCreateView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void toolTests_data();
    void toolTests();
    void createPointer_data();
    void createPointer();
    void orthogonalCreation_data();
    void orthogonalCreation();
    void startPointSnapping_data();
    void startPointSnapping();
    void captionGetsTailRectBeforeBegCreate();
    void layerRefusesCreation_data();
    void layerRefusesCreation();
    void textFrameHasNeitherFillNorLine();
    void solidCreateFallsBackToXorWithoutLineAndFill_data();
    void solidCreateFallsBackToXorWithoutLineAndFill();
    void forceEndAfterFirstPointInsertsNothing();
    void rectangleIsOneUndoStep();
    void createdShapeTakesTheActiveLayer_data();
    void createdShapeTakesTheActiveLayer();
    void workAreaLimitsThePoints_data();
    void workAreaLimitsThePoints();
    void stepBackAtTwoPointsBreaksOff();
    void attributesWhileCreating();
    void markerIgnoresRepeatedCalls();
    void markerFrameSizes_data();
    void markerFrameSizes();
    void markerShowsVertexGluePointsOnly();
    void hoverSearchHidesOverMarkedShapes();
    void connectorDrivesTheMarker();

private:
    struct Fixture : ViewPageFixture<>
    {
        Fixture()
        {
            // New shapes land on "A", and the tests that lock or hide a layer count on it being
            // the active one.
            view->SetActiveLayer(QStringLiteral("A"));
            // Only the 10-unit grid snaps.
            snapToGridOnly();
            // The tool queries answer false outside create mode, so the tests start inside it.
            view->SetEditMode(GVPEDITMODE_CREATE);
        }
    };
    std::unique_ptr<Fixture> f;
};

namespace {

// A shape with neither line nor fill unless the test gives it some.
class BareShape : public CGVRectShape
{
public:
    BareShape()
        : CGVRectShape(3, GVPRect())
    {
    }
};

// Factory entry for kBareId; it hands a new shape to whoever asked for it.
CGVDrawShape* MakeBare()
{
    return new BareShape;
}

constexpr unsigned short kBareId = 251;

// Builds a set with fill style (item 1018) and line style (item 1000) put explicitly. Value 0
// means none for both, so Styles(model, 0, 1) describes a shape with a line and no fill.
GVPXItemSet Styles(CGVDataModel& model, int fill, int line)
{
    GVPXItemSet set(*model.GetItemPool(), quint16(1000), quint16(1294));
    set.Put(XFillStyleItem(YPLXFillStyle(fill)));
    set.Put(XLineStyleItem(YPLXLineStyle(line)));
    return set;
}

} // namespace

void tst_GVCreateView::init()
{
    // Static, so the table outlives this call whether the factory copies the row or refers to it.
    // It must be registered before a test picks kBareId as its tool.
    static const GVShapeFactoryRow rows[] = {{kBareId, &MakeBare}};
    GVShapeFactoryAddRows(rows, 1);
    f = std::make_unique<Fixture>();
}

void tst_GVCreateView::cleanup()
{
    f.reset();
}

void tst_GVCreateView::toolTests_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("text");
    QTest::addColumn<bool>("edge");
    QTest::addColumn<bool>("measure");
    QTest::newRow("text frame") << 1 << 16 << true << false << false;
    QTest::newRow("second text tool") << 1 << 17 << true << false << false;
    QTest::newRow("connector") << 1 << 20 << false << true << false;
    QTest::newRow("connector style 3") << 1 << 29 << false << true << false;
    QTest::newRow("connector style 2") << 1 << 31 << false << true << false;
    QTest::newRow("measure") << 1 << 25 << false << false << true;
    QTest::newRow("rectangle") << 1 << 3 << false << false << false;
    // The same ids as above with mode 0: being a text or connector tool depends on the edit mode
    // as well as on the id.
    QTest::newRow("text frame outside create mode") << 0 << 16 << false << false << false;
    QTest::newRow("connector outside create mode") << 0 << 20 << false << false << false;
}

void tst_GVCreateView::toolTests()
{
    QFETCH(int, mode);
    QFETCH(int, id);
    QFETCH(bool, text);
    QFETCH(bool, edge);
    QFETCH(bool, measure);
    f->view->SetEditMode(CGVDrawViewEditMode(mode));
    f->view->SetCurrentObj(quint16(id));
    QCOMPARE(f->view->IsTextTool(), text);
    QCOMPARE(f->view->IsEdgeTool(), edge);
    QCOMPARE(f->view->IsMeasureTool(), measure);
    QCOMPARE(bool(f->view->IsGlueVisible3()), edge);
    // A library shape as the tool is none of them.
    f->view->SetCurrentLibObj(new CGVRectShape(3, GVPRect(0, 0, 10, 10)), 1, 0, 0);
    QVERIFY(!f->view->IsTextTool() && !f->view->IsEdgeTool() && !f->view->IsMeasureTool());
    QVERIFY(!f->view->IsGlueVisible3());
}

// Pointer 5 is what remains when the id yields no shape, and 3 belongs to the text tools. Other
// shapes bring their own pointer.
void tst_GVCreateView::createPointer_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("pointer");
    QTest::newRow("no shape of id 0 keeps 5") << 0 << 5;
    QTest::newRow("text tool") << 16 << 3;
    QTest::newRow("unknown id") << 999 << 5;
    // The expected value is read from a real rectangle, so the row holds whatever pointer that
    // shape prefers. The sample belongs to no page and is deleted here.
    CGVDrawShape* sample = PVDraw()->MakeNewObject(100, 3, nullptr, nullptr);
    QTest::newRow("rectangle: its own") << 3 << int(sample->GetCreatePointer());
    delete sample;
}

void tst_GVCreateView::createPointer()
{
    QFETCH(int, id);
    QFETCH(int, pointer);
    f->view->SetCurrentObj(quint16(id), 100);
    QCOMPARE(int(f->view->GetCreatePointer()), pointer);
}

// The pointer goes from (0, 0) to (100, 30). Big orthogonal stretches the short side to the long
// one, giving (100, 100); small cuts the long side down, giving (30, 30).
void tst_GVCreateView::orthogonalCreation_data()
{
    QTest::addColumn<bool>("big");
    QTest::addColumn<GVPPoint>("expected");
    QTest::newRow("big orthogonal") << true << GVPPoint(100, 100);
    QTest::newRow("small orthogonal") << false << GVPPoint(30, 30);
}

void tst_GVCreateView::orthogonalCreation()
{
    QFETCH(bool, big);
    QFETCH(GVPPoint, expected);
    f->view->SetCurrentObj(3);
    f->view->SetOrtho(1);
    f->view->SetBigOrtho(big);
    QVERIFY(f->view->BegCreateObj(GVPPoint(0, 0)));
    // Both coordinates are multiples of the 10-unit grid, so a changed point can come only from
    // the orthogonal rule.
    f->view->MovCreateObj(GVPPoint(100, 30));
    QCOMPARE(f->view->GetDragStat().GetCurrentPoint(), expected);
    f->view->BrkCreateObj();
    QVERIFY(!f->view->IsCreateObj());
}

// The press is at (13, 17). On the 10-unit grid 13 goes down to 10 and 17 up to 20; freehand and
// connector tools must start exactly where the pointer is.
void tst_GVCreateView::startPointSnapping_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<GVPPoint>("start");
    QTest::newRow("rectangle snaps") << 3 << GVPPoint(10, 20);
    QTest::newRow("freehand line keeps the pointer") << 12 << GVPPoint(13, 17);
    QTest::newRow("filled freehand keeps the pointer") << 13 << GVPPoint(13, 17);
    QTest::newRow("connector keeps the pointer") << 20 << GVPPoint(13, 17);
}

void tst_GVCreateView::startPointSnapping()
{
    QFETCH(int, id);
    QFETCH(GVPPoint, start);
    f->view->SetCurrentObj(quint16(id));
    QVERIFY(f->view->BegCreateObj(GVPPoint(13, 17)));
    QCOMPARE(f->view->GetDragStat().GetFirstPoint(), start);
    f->view->BrkCreateObj();
}

void tst_GVCreateView::captionGetsTailRectBeforeBegCreate()
{
    QVERIFY(f->view->BegCreateCaptionObj(GVPPoint(40, 50), GVPSize(100, 40)));
    CGVDrawShape* caption = f->view->GetCreateObj();
    QVERIFY(caption);
    QCOMPARE(caption->GetObjIdentifier(), quint16(21));
    // The rectangle's right and bottom lie one unit beyond position plus size: 40 + 100 + 1 = 141
    // and 50 + 40 + 1 = 91.
    QCOMPARE(caption->GetLogicRect(), GVPRect(40, 50, 141, 91));
    // A caption is filled white with fill style none.
    const GVPXItemSet& set = caption->GetItemSet();
    QCOMPARE(int(static_cast<const XFillStyleItem&>(set.Get(1018)).GetValue()), 0);
    // Compares the three colour bytes and masks off the top one.
    QCOMPARE(quint32(static_cast<const XFillColorItem&>(set.Get(1019)).GetValue()) & 0xFFFFFF, 0xFFFFFFu);
    f->view->BrkCreateObj();
}

// The layer that counts is the one the new shape would go to: the active layer "A" for a
// rectangle, the measure layer for the measure tool. With no measure layer set, the measure tool
// falls back to "A".
void tst_GVCreateView::layerRefusesCreation_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("measureLayer");
    QTest::addColumn<QString>("locked");
    QTest::addColumn<QString>("hidden");
    QTest::addColumn<bool>("starts");
    QTest::newRow("current layer free") << 3 << QString() << QString() << QString() << true;
    QTest::newRow("current layer locked") << 3 << QString() << "A" << QString() << false;
    QTest::newRow("current layer hidden") << 3 << QString() << QString() << "A" << false;
    QTest::newRow("another layer locked") << 3 << QString() << "B" << QString() << true;
    QTest::newRow("measure tool on its locked layer") << 25 << "B" << "B" << QString() << false;
    // "A" is locked, but the measure shape goes to "B", so creation may start.
    QTest::newRow("measure tool, current layer locked") << 25 << "B" << "A" << QString() << true;
    QTest::newRow("measure tool without a measure layer") << 25 << QString() << "A" << QString() << false;
}

void tst_GVCreateView::layerRefusesCreation()
{
    QFETCH(int, id);
    QFETCH(QString, measureLayer);
    QFETCH(QString, locked);
    QFETCH(QString, hidden);
    QFETCH(bool, starts);
    f->view->SetMeasureLayer(measureLayer);
    if (!locked.isEmpty())
        f->pv->SetLayerLocked(locked);
    if (!hidden.isEmpty())
        f->pv->SetLayerVisible(hidden, 0);
    f->view->SetCurrentObj(quint16(id));
    QCOMPARE(f->view->BegCreateObj(GVPPoint(50, 50)), starts);
    QCOMPARE(bool(f->view->IsCreateObj()), starts);
    // Called for refused rows too, where there is nothing to break off. Either way the page must
    // stay empty.
    f->view->BrkCreateObj();
    QCOMPARE(f->page->count(), 0ul);
}

void tst_GVCreateView::textFrameHasNeitherFillNorLine()
{
    // The defaults ask for both fill and line, so the zeros found on the text frame must come from
    // the tool itself.
    f->view->SetDefaultAttr(Styles(*f->vm.model, 1, 1), 0);
    f->view->SetCurrentObj(16);
    QVERIFY(f->view->BegCreateObj(GVPPoint(50, 50)));
    // The set belongs to the shape being created, so it is read before BrkCreateObj ends that
    // creation.
    const GVPXItemSet& set = f->view->GetCreateObj()->GetItemSet();
    QCOMPARE(int(static_cast<const XFillStyleItem&>(set.Get(1018)).GetValue()), 0);
    QCOMPARE(int(static_cast<const XLineStyleItem&>(set.Get(1000)).GetValue()), 0);
    f->view->BrkCreateObj();
    // Another tool takes the view's defaults.
    f->view->SetCurrentObj(3);
    QVERIFY(f->view->BegCreateObj(GVPPoint(50, 50)));
    const GVPXItemSet& rect = f->view->GetCreateObj()->GetItemSet();
    QCOMPARE(int(static_cast<const XFillStyleItem&>(rect.Get(1018)).GetValue()), 1);
    f->view->BrkCreateObj();
}

void tst_GVCreateView::solidCreateFallsBackToXorWithoutLineAndFill_data()
{
    QTest::addColumn<int>("fill");
    QTest::addColumn<int>("line");
    QTest::addColumn<bool>("solid");
    QTest::newRow("neither line nor fill") << 0 << 0 << false;
    QTest::newRow("line only") << 0 << 1 << true;
    QTest::newRow("fill only") << 1 << 0 << true;
}

void tst_GVCreateView::solidCreateFallsBackToXorWithoutLineAndFill()
{
    QFETCH(int, fill);
    QFETCH(int, line);
    QFETCH(bool, solid);
    f->view->SetDefaultAttr(Styles(*f->vm.model, fill, line), 0);
    f->view->SetSolidDragging(1);
    // The bare shape brings no line or fill of its own, so the view's defaults alone decide.
    f->view->SetCurrentObj(kBareId);
    QVERIFY(f->view->BegCreateObj(GVPPoint(50, 50)));
    // Still solid after the first point in all rows; the fallback is decided on the move that
    // follows.
    QVERIFY(f->view->IsSolidCreate());
    f->view->MovCreateObj(GVPPoint(100, 100));
    QCOMPARE(bool(f->view->IsSolidCreate()), solid);
    QVERIFY(f->view->EndCreateObj(0));
    QCOMPARE(f->page->count(), 1ul);
    // The kind of feedback has no influence on the shape that is inserted.
    QCOMPARE(f->page->GetObj(0)->GetSnapRect(), GVPRect(50, 50, 100, 100));
    QVERIFY(!f->view->IsSolidCreate());
}

void tst_GVCreateView::forceEndAfterFirstPointInsertsNothing()
{
    f->view->SetCurrentObj(3);
    QVERIFY(f->view->BegCreateObj(GVPPoint(50, 50)));
    // With only the first point set, even a forced end has no rectangle to make. It returns false,
    // yet creation is over and no undo step is left behind.
    QVERIFY(!f->view->EndCreateObj(2));
    QVERIFY(!f->view->IsCreateObj());
    QCOMPARE(f->page->count(), 0ul);
    QCOMPARE(f->vm.model->GetUndoActionCount(), 0ul);
}

void tst_GVCreateView::createdShapeTakesTheActiveLayer_data()
{
    QTest::addColumn<QString>("layer");
    QTest::addColumn<bool>("known");
    QTest::newRow("first layer") << "A" << true;
    QTest::newRow("second layer") << "B" << true;
    QTest::newRow("unknown name falls back to layer 0") << "Nowhere" << false;
}

void tst_GVCreateView::createdShapeTakesTheActiveLayer()
{
    QFETCH(QString, layer);
    QFETCH(bool, known);
    // An unknown name has no id of its own, so the expected layer is 0, the one the view falls
    // back to.
    const int expected = known ? f->vm.model->GetLayerAdmin().GetLayerID(layer) : 0;
    // Tests the row's own premise: a negative id would mean that the model lacks a layer the row
    // calls known.
    QVERIFY(expected >= 0);
    f->view->SetActiveLayer(layer);
    f->view->SetCurrentObj(3);
    QVERIFY(f->view->BegCreateObj(GVPPoint(50, 50)));
    f->view->MovCreateObj(GVPPoint(120, 90));
    QVERIFY(f->view->EndCreateObj(0));
    QCOMPARE(f->page->count(), 1ul);
    QCOMPARE(int(f->page->GetObj(0)->GetLayer()), expected);
}

// Inserting, naming and marking the new shape must together give a single undo action, so one Undo
// empties the page and one Redo brings the shape back.
void tst_GVCreateView::rectangleIsOneUndoStep()
{
    f->view->SetCurrentObj(3);
    QVERIFY(f->view->BegCreateObj(GVPPoint(50, 50)));
    f->view->MovCreateObj(GVPPoint(120, 90));
    QVERIFY(f->view->EndCreateObj(0));
    QCOMPARE(f->page->count(), 1ul);
    CGVDrawShape* made = f->page->GetObj(0);
    QCOMPARE(made->GetSnapRect(), GVPRect(50, 50, 120, 90));
    // The shape gets its key by being created; the test sets none.
    QVERIFY(!made->GetKeyId1().isEmpty());
    QCOMPARE(f->view->GetMarkedObjCount(), 1u);
    QCOMPARE(f->vm.model->GetUndoActionCount(), 1ul);
    f->vm.model->Undo();
    QCOMPARE(f->page->count(), 0ul);
    f->vm.model->Redo();
    QCOMPARE(f->page->count(), 1ul);
}

void tst_GVCreateView::workAreaLimitsThePoints_data()
{
    QTest::addColumn<GVPPoint>("offset");
    QTest::newRow("page at the origin") << GVPPoint(0, 0);
    QTest::newRow("page shown at an offset") << GVPPoint(1000, 40);
}

// With offset (1000, 40) the area spans x 1000 to 1200 and y 40 to 190. A press at (1250, 60) is
// held to (1200, 60), which is (200, 20) on the page. The move to (1100, 330) is held to (1100,
// 190), which is (100, 150). The page at the origin gives the same points.
void tst_GVCreateView::workAreaLimitsThePoints()
{
    // The work area is in view units; the drag points are the page's own.
    QFETCH(GVPPoint, offset);
    // The offset comes first, since the work area and the mouse points below are both given
    // relative to it.
    f->pv->SetOffset(offset);
    f->view->SetWorkArea(GVPRect(offset.x, offset.y, offset.x + 200, offset.y + 150));
    f->view->SetCurrentObj(3);
    QVERIFY(f->view->BegCreateObj(GVPPoint(offset.x + 250, offset.y + 20)));
    QCOMPARE(f->view->GetDragStat().GetFirstPoint(), GVPPoint(200, 20));
    f->view->MovCreateObj(GVPPoint(offset.x + 100, offset.y + 290));
    QCOMPARE(f->view->GetDragStat().GetCurrentPoint(), GVPPoint(100, 150));
    f->view->BrkCreateObj();
}

// A rectangle in progress has two points, the start and the moving one. Taking one back leaves too
// little to go on with, so the whole creation ends.
void tst_GVCreateView::stepBackAtTwoPointsBreaksOff()
{
    f->view->SetCurrentObj(3);
    QVERIFY(f->view->BegCreateObj(GVPPoint(50, 50)));
    f->view->MovCreateObj(GVPPoint(100, 100));
    QVERIFY(f->view->IsAction());
    f->view->BckAction();
    QVERIFY(!f->view->IsCreateObj());
    QVERIFY(!f->view->IsAction());
    QCOMPARE(f->page->count(), 0ul);
}

// Attributes set in the middle of a gesture are accepted and can be read back before the shape is
// finished. Line style 2 is used so that the answer cannot be mistaken for none.
void tst_GVCreateView::attributesWhileCreating()
{
    f->view->SetCurrentObj(3);
    QVERIFY(f->view->BegCreateObj(GVPPoint(50, 50)));
    QVERIFY(f->view->SetAttributes(Styles(*f->vm.model, 0, 2), 0));
    GVPXItemSet got(*f->vm.model->GetItemPool(), quint16(1000), quint16(1294));
    QVERIFY(f->view->GetAttributes(got, 0));
    QCOMPARE(int(static_cast<const XLineStyleItem&>(got.Get(1000)).GetValue()), 2);
    QCOMPARE(int(static_cast<const XFillStyleItem&>(got.Get(1018)).GetValue()), 0);
    f->view->BrkCreateObj();
}

// ---- connector target marker ----

namespace {

// Describes the target of a connector end. With whole set, the reset state stands and the shape
// itself is the target; otherwise the best-point flags are cleared and vertex names one automatic
// vertex glue point. A null target is allowed and means no connection.
GVPObjConnection Connection(CGVDrawShape* target, bool whole, quint16 vertex = 0)
{
    GVPObjConnection con;
    // Comes before the assignments, which override single fields of the reset state.
    con.ResetVars();
    con.pObj = target;
    if (!whole) {
        con.bBestConnection = 0;
        con.bBestVertex = 0;
        con.bAutoVertex = 1;
        con.nConId = vertex;
    }
    return con;
}

} // namespace

// A repeated call with an unchanged target must leave the marker alone, or it would restart its
// animation on each mouse move. The animation step serves as the witness: kept for the same
// target, back to 0 for a new glue point.
void tst_GVCreateView::markerIgnoresRepeatedCalls()
{
    auto* target = new CGVRectShape(3, GVPRect(100, 100, 200, 160));
    f->page->InsertObject(target);
    ImpConnectMaker* marker = f->view->GetConnectMarker();
    f->view->SetConnectMarker(Connection(target, false, 0), *f->pv);
    QVERIFY(marker->IsVisible());
    QCOMPARE(marker->GetTargetObject(), target);
    // Run the animation on; a fresh Show would start it over.
    for (int i = 0; i < 20 && marker->GetAnimateStep() == 0; ++i)
        marker->DoAnimateOneStep();
    const quint16 step = marker->GetAnimateStep();
    QVERIFY(step != 0);
    f->view->SetConnectMarker(Connection(target, false, 0), *f->pv);
    QCOMPARE(marker->GetAnimateStep(), step);
    // Another glue point of the same shape moves the frame.
    const GVPRect before = *marker->GetRectangle();
    f->view->SetConnectMarker(Connection(target, false, 2), *f->pv);
    QVERIFY(*marker->GetRectangle() != before);
    QCOMPARE(marker->GetAnimateStep(), quint16(0));
    // Hiding also forgets the target and stops the animation, so no reference to the shape is
    // kept.
    f->view->HideConnectMarker();
    QVERIFY(!marker->IsVisible());
    QVERIFY(!marker->GetTargetObject());
    QVERIFY(!marker->IsAnimate());
}

void tst_GVCreateView::markerFrameSizes_data()
{
    QTest::addColumn<bool>("whole");
    QTest::addColumn<GVPRect>("frame");
    QTest::addColumn<int>("distance");
    // Glue point 0 of the side middles is the top one, (150, 100).
    QTest::newRow("whole shape: bound rectangle, 2 pixels") << true << GVPRect() << 2;
    // The glue point (150, 100) with 4 units to each side gives 146 to 154 and 96 to 104. The -1
    // stands for a distance that is known only once the view exists.
    QTest::newRow("glue point: 8 x 8, handle size + 2") << false << GVPRect(146, 96, 154, 104) << -1;
}

void tst_GVCreateView::markerFrameSizes()
{
    QFETCH(bool, whole);
    QFETCH(GVPRect, frame);
    QFETCH(int, distance);
    auto* target = new CGVRectShape(3, GVPRect(100, 100, 200, 160));
    f->page->InsertObject(target);
    const GVPPoint glue = target->GetVertexGluePoint(0).GetAbsolutePos(target);
    // Worked out from the shape itself, so the check follows its real bound rectangle and glue
    // point.
    frame = whole ? target->GetBoundRect() : GVPRect(glue.x - 4, glue.y - 4, glue.x + 4, glue.y + 4);
    if (distance < 0)
        distance = f->view->GetHdlList().GetHdlSize() + 2;
    f->view->SetConnectMarker(Connection(target, whole, 0), *f->pv);
    QVERIFY(f->view->GetConnectMarker()->IsShownAt(frame, quint16(distance)));
    // A page view offset moves the frame along.
    f->view->SetPagePos(f->pv, GVPPoint(10, 20));
    f->view->SetConnectMarker(Connection(target, whole, 0), *f->pv);
    // The marker is placed in view coordinates while the shape's are the page's own, so an offset
    // of (10, 20) shifts the frame by just that much.
    QVERIFY(f->view->GetConnectMarker()->IsShownAt(
        GVPRect(frame.left + 10, frame.top + 20, frame.right + 10, frame.bottom + 20), quint16(distance)));
    // A connection without a shape takes the marker away.
    f->view->SetConnectMarker(Connection(nullptr, true), *f->pv);
    QVERIFY(!f->view->GetConnectMarker()->IsVisible());
}

void tst_GVCreateView::markerShowsVertexGluePointsOnly()
{
    auto* target = new CGVRectShape(3, GVPRect(20, 10, 60, 40));
    f->page->InsertObject(target);
    // Large enough for the shape and the marks around it. The test reads pixels at the glue
    // points' own coordinates, so the page must stay at offset 0.
    OverlayCanvas canvas(80, 60);
    ImpConnectMaker* marker = f->view->GetConnectMarker();
    marker->SetOwnPainter(&canvas.painter);
    QVERIFY(f->view->IsAutoVertexConnectors());
    QVERIFY(!f->view->IsAutoCornerConnectors());
    f->view->SetConnectMarker(Connection(target, true), *f->pv);
    // Painting has to be finished before the image is read; the painter is opened again below for
    // the hiding.
    canvas.done();
    for (quint16 i = 0; i < 4; ++i) {
        const GVPPoint v = target->GetVertexGluePoint(i).GetAbsolutePos(target);
        QVERIFY2(canvas.image.pixel(v.x, v.y) != canvas.original.pixel(v.x, v.y), qPrintable(QString::number(i)));
    }
    // Corner points are switched off for automatic connection, so these pixels must be untouched.
    for (quint16 i = 0; i < 4; ++i) {
        const GVPPoint c = target->GetCornerGluePoint(i).GetAbsolutePos(target);
        QCOMPARE(canvas.image.pixel(c.x, c.y), canvas.original.pixel(c.x, c.y));
    }
    // Hiding draws everything away again.
    canvas.dc.begin(&canvas.image);
    f->view->HideConnectMarker();
    QVERIFY(canvas.changed().isEmpty());
    // The marker belongs to the view and outlives this local canvas, so it must let go of the
    // painter before the canvas is destroyed.
    marker->SetOwnPainter(nullptr);
}

void tst_GVCreateView::hoverSearchHidesOverMarkedShapes()
{
    auto* target = new CGVRectShape(3, GVPRect(100, 100, 200, 160));
    f->page->InsertObject(target);
    f->view->SetCurrentObj(3);
    MouseEvent hover;
    // One unit below the top edge's middle glue point (150, 100), close enough for the search to
    // hit the shape.
    hover.aPos = GVPPoint(150, 101);
    QVERIFY(f->view->CheckEdgeMode());
    f->view->MouseMove(hover, &f->host);
    QVERIFY(f->view->GetConnectMarker()->IsVisible());
    QCOMPARE(f->view->GetConnectMarker()->GetTargetObject(), target);
    // A marked shape is no target for the hover search; the same pointer position now hides the
    // marker.
    f->view->MarkObj(target, f->pv);
    f->view->MouseMove(hover, &f->host);
    QVERIFY(!f->view->GetConnectMarker()->IsVisible());
    // Outside create mode the search does not run and the marker goes.
    f->view->UnmarkAllObj();
    // Brings the marker back first, so that leaving create mode has something to hide.
    f->view->MouseMove(hover, &f->host);
    QVERIFY(f->view->GetConnectMarker()->IsVisible());
    f->view->SetEditMode(GVPEDITMODE_EDIT);
    QVERIFY(!f->view->CheckEdgeMode());
    QVERIFY(!f->view->GetConnectMarker()->IsVisible());
    QVERIFY(!f->view->GetConnectMarker()->GetTargetObject());
}

// Draws a connector from one rectangle to another with the real gesture. The marker must follow
// the moving end by itself and vanish when the gesture ends.
void tst_GVCreateView::connectorDrivesTheMarker()
{
    auto* from = new CGVRectShape(3, GVPRect(20, 20, 80, 60));
    auto* to = new CGVRectShape(3, GVPRect(220, 20, 280, 60));
    f->page->InsertObject(from);
    f->page->InsertObject(to);
    f->view->SetCurrentObj(20);
    const GVPPoint start = from->GetVertexGluePoint(1).GetAbsolutePos(from);
    const GVPPoint end = to->GetVertexGluePoint(3).GetAbsolutePos(to);
    QVERIFY(f->view->BegCreateObj(start));
    // Passes through empty space below both shapes, so the end has to find its target anew on the
    // next move.
    f->view->MovCreateObj(GVPPoint(150, 150));
    f->view->MovCreateObj(end);
    ImpConnectMaker* marker = f->view->GetConnectMarker();
    QVERIFY(marker->IsVisible());
    QCOMPARE(marker->GetTargetObject(), to);
    QVERIFY(f->view->EndCreateObj(0));
    QVERIFY(!marker->IsVisible());
    QCOMPARE(f->page->count(), 3ul);
    // The two rectangles hold positions 0 and 1, so the new connector is at 2.
    auto* link = dynamic_cast<CGVLinkShape*>(f->page->GetObj(2));
    QVERIFY(link);
    // Node 1 is the shape at the start of the gesture and node 0 the one at its end.
    QCOMPARE(link->GetConnectedNode(1), from);
    QCOMPARE(link->GetConnectedNode(0), to);
}

QTEST_MAIN(tst_GVCreateView)
#include "tst_gvcreateview.moc"
