/*
 * Exercises the snapping of a CGVDrawView, the dragging of guide lines and of the page origin, and
 * the stored form of the snap settings. Before a test, init() builds a model with one page of 1000
 * by 800 and shows it at (0, 0) with several snap rules switched off; the test then turns on what
 * it needs and checks the returned bits and coordinates. In those bits, 1 stands for a snapped x
 * and 2 for a snapped y. Drags follow a fixed order of Beg, Mov and End calls, and the drawing
 * tests hand an OverlayCanvas painter to the Beg call.
 */
#include "kernel/view/gvdrawview.h"
#include "kernel/view/gvpageview.h"
#include "kernel/view/gvphelpline.h"
#include "overlaycanvas.h"
#include "viewtestkit.h"

#include <QtCore/QDataStream>
#include <QtCore/QFile>
#include <QtTest/QtTest>

// Needed so that QTest::addColumn and QFETCH can carry these types in the rows of compareTwoRects.
Q_DECLARE_METATYPE(GVPPoint)
Q_DECLARE_METATYPE(GVPRect)

namespace {

// A shape that offers the given snap points.
class PointsShape : public FillShape
{
public:
    PointsShape(const GVPRect& r, QVector<GVPPoint> points)
        : FillShape(r, 0x000000), m_aPoints(std::move(points)) {}
    quint32 GetSnapPointCount() const override { return quint32(m_aPoints.size()); }
    // The index is not checked here, so callers must stay below GetSnapPointCount().
    GVPPoint GetSnapPoint(quint16 i) const override { return m_aPoints[i]; }
    QVector<GVPPoint> m_aPoints;
};

// A shape whose glue points sit at the given centres.
class PortsShape : public FillShape
{
public:
    PortsShape(const GVPRect& r, QList<GVPPoint> ports)
        : FillShape(r, 0x000000), m_aPorts(std::move(ports)) {}
    int GetAllPortsCenters(QList<GVPPoint>& centers) const override
    {
        // Replaces whatever the caller's list held. The centres need not lie inside the rectangle;
        // ports() uses one at (200, 200) on a shape that ends at 130.
        centers = m_aPorts;
        return centers.size();
    }
    QList<GVPPoint> m_aPorts;
};

// Guide lines as "v100", "h100" or "p100,100", separated by spaces.
void AddLines(CGVPageView& pv, const QString& spec)
{
    // Skipping empty parts lets an empty spec add nothing and keeps s[0] valid. Lines are inserted
    // in the order written, and tests address them by that index. The coordinates are relative to
    // the page view, not to the view.
    for (const QString& s : spec.split(' ', Qt::SkipEmptyParts)) {
        const QStringList xy = s.mid(1).split(',');
        if (s[0] == 'v')
            pv.InsertHelpLine(GVPHelpLine(GVPPoint(xy[0].toInt(), 0), GVPHELPLINE_VERTICAL));
        else if (s[0] == 'h')
            pv.InsertHelpLine(GVPHelpLine(GVPPoint(0, xy[0].toInt()), GVPHELPLINE_HORIZONTAL));
        else
            pv.InsertHelpLine(GVPHelpLine(GVPPoint(xy[0].toInt(), xy[1].toInt()), GVPHELPLINE_POINT));
    }
}

// Returns the bytes that CGVSnapView adds to the base record. The qualified calls bypass virtual
// dispatch, so nothing from a more derived class gets in, and cutting off base.size() bytes relies
// on the base part being written first.
QByteArray SnapRecord(const CGVDrawView& view)
{
    QByteArray all, base;
    QDataStream a(&all, QIODevice::WriteOnly);
    view.CGVSnapView::WriteRecords(a);
    QDataStream b(&base, QIODevice::WriteOnly);
    view.CGVBaseView::WriteRecords(b);
    return all.mid(base.size());
}

} // namespace

class tst_GVSnapView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void defaults();
    void snapPos_data();
    void snapPos();
    void shapeBudgets_data();
    void shapeBudgets();
    void snapRect_data();
    void snapRect();
    void centreLines();
    void centreLinesWhileMoving();
    void ports();
    void recordMatchesFixture();
    void newGuideLineOverNoPage();
    void shortDragBreaksOff();
    void fixedGuideLinesRefuseDrag();
    void existingGuideLineMoves();
    void pickHelpLineTakesLaterPageView();
    void guideLineDrawnWhileDragged();
    void pageOriginCrossHair();
    void compareTwoRects_data();
    void compareTwoRects();

private:
    // Declared before the view so that it is destroyed after it; the view is built on a raw
    // pointer to this model.
    std::unique_ptr<ViewModel> m_pModel;
    std::unique_ptr<CGVDrawView> m_pView;
    // Both raw pointers are set anew by init() and must not be used once cleanup() has run.
    CGVPage* m_pPage = nullptr;
    CGVPageView* m_pPV = nullptr;
};

void tst_GVSnapView::init()
{
    m_pModel.reset(new ViewModel);
    m_pPage = m_pModel->addPage(1000, 800);
    m_pView.reset(new CGVDrawView(m_pModel->model.get()));
    m_pPV = m_pView->ShowPage(m_pPage, GVPPoint(0, 0));
    // Only what a case switches on snaps.
    m_pView->SetGridSnap(0);
    // Guide lines and the master switch are left on, which is why the snapPos rows can use guides
    // without enabling them.
    m_pView->SetBordSnap(0);
    m_pView->SetOFrmSnap(0);
    m_pView->SetOPntSnap(0);
}

void tst_GVSnapView::cleanup()
{
    // The view goes first because it was given a plain pointer to the model.
    m_pView.reset();
    m_pModel.reset();
}

void tst_GVSnapView::defaults()
{
    // A separate view is needed, as init() has already changed the settings of m_pView.
    CGVDrawView view(m_pModel->model.get());
    QCOMPARE(view.IsSnapEnabled(), 1);
    QCOMPARE(view.IsGridSnap(), 1);
    QCOMPARE(view.IsOPntSnap(), 0);
    QCOMPARE(view.IsOConSnap(), 1);
    QCOMPARE(view.IsBigOrtho(), 1);
    QCOMPARE(view.IsOrtho(), 0);
    QCOMPARE(view.IsSnapCentreLines(), 1);
    QCOMPARE(view.IsHlplFixed(), 0);
    QCOMPARE(view.GetSnapDist(), GVPSize(40, 40));
    QCOMPARE(view.GetSnapAngle(), 1500);
    QCOMPARE(view.GetSnapDistPix(), qint16(4));
    QVERIFY(view.IsA(&CGVSnapView::CreateType));
    QVERIFY(!view.IsAction());
}

void tst_GVSnapView::snapPos_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("grid");
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QString>("lines");
    // A value of -1 means that no border is set and border snapping stays off.
    QTest::addColumn<int>("leftBorder");
    QTest::addColumn<QPoint>("in");
    QTest::addColumn<QPoint>("out");
    QTest::addColumn<int>("bits");

    // grid rounding, half away from the origin
    QTest::newRow("grid +14") << true << 10 << QPoint() << QPoint() << "" << -1 << QPoint(14, 0) << QPoint(10, 0) << 3;
    // With a grid of 10, 14 goes down to 10 and 15 up to 20; the negative rows mirror this, so -15
    // becomes -20. The y of 0 already lies on the grid and still counts as snapped, hence 3.
    QTest::newRow("grid +15") << true << 10 << QPoint() << QPoint() << "" << -1 << QPoint(15, 0) << QPoint(20, 0) << 3;
    QTest::newRow("grid -14") << true << 10 << QPoint() << QPoint() << "" << -1 << QPoint(-14, 0) << QPoint(-10, 0) << 3;
    QTest::newRow("grid -15") << true << 10 << QPoint() << QPoint() << "" << -1 << QPoint(-15, 0) << QPoint(-20, 0) << 3;
    // Rounding is done relative to the origin: 14 - 3 = 11 becomes 10, and adding 3 gives 13.
    QTest::newRow("grid from the origin") << true << 10 << QPoint(3, 0) << QPoint() << "" << -1 << QPoint(14, 0)
                                          << QPoint(13, 0) << 3;
    // The page view starts at 50, so 64 is 14 within it, which rounds to 10 and returns as 60.
    QTest::newRow("grid in a moved page view") << true << 10 << QPoint() << QPoint(50, 0) << "" << -1
                                               << QPoint(64, 0) << QPoint(60, 0) << 3;
    // guide line against the left border at 105
    QTest::newRow("border closer") << true << 0 << QPoint() << QPoint() << "v100" << 105 << QPoint(103, 400)
                                   << QPoint(105, 400) << 1;
    // The guide is 2 away and the border 3. In the row before, at 103, it is 3 against 2 and the
    // border wins. The y of 400 lies far from the top and bottom of the page, so just bit 1 is
    // set.
    QTest::newRow("guide closer") << true << 0 << QPoint() << QPoint() << "v100" << 105 << QPoint(102, 400)
                                  << QPoint(100, 400) << 1;
    // Both are 2 away from 102. The border does not replace an equally near guide.
    QTest::newRow("equal: guide visited first") << true << 0 << QPoint() << QPoint() << "v100" << 104
                                                << QPoint(102, 400) << QPoint(100, 400) << 1;
    // 141 is 41 away from the guide, one more than the default snap distance of 40.
    QTest::newRow("guide beyond reach") << true << 0 << QPoint() << QPoint() << "v100" << -1 << QPoint(141, 400)
                                        << QPoint(141, 400) << 0;
    // Both guides are 2 away and the later one replaces the earlier, so among guides the order of
    // insertion decides a tie.
    QTest::newRow("equal guides: last wins") << true << 0 << QPoint() << QPoint() << "v98 v102" << -1
                                             << QPoint(100, 400) << QPoint(102, 400) << 1;
    // the guide line takes its axis from the grid, the other still snaps
    QTest::newRow("vertical guide and grid") << true << 10 << QPoint() << QPoint() << "v100" << -1 << QPoint(103, 14)
                                             << QPoint(100, 10) << 3;
    QTest::newRow("horizontal guide and grid") << true << 10 << QPoint() << QPoint() << "h100" << -1
                                               << QPoint(14, 103) << QPoint(10, 100) << 3;
    // A guide point acts on both axes, here over distances of 3 and 10.
    QTest::newRow("guide point") << true << 0 << QPoint() << QPoint() << "p100,100" << -1 << QPoint(103, 110)
                                 << QPoint(100, 100) << 3;
    QTest::newRow("off, grid on") << false << 10 << QPoint() << QPoint() << "v100" << -1 << QPoint(14, 14)
                                  << QPoint(14, 14) << 0;
}

void tst_GVSnapView::snapPos()
{
    QFETCH(bool, enabled);
    QFETCH(int, grid);
    QFETCH(QPoint, origin);
    QFETCH(QPoint, offset);
    QFETCH(QString, lines);
    QFETCH(int, leftBorder);
    QFETCH(QPoint, in);
    QFETCH(QPoint, out);
    QFETCH(int, bits);

    m_pView->SetSnapEnabled(enabled);
    m_pView->SetGridSnap(grid != 0);
    m_pView->SetSnapGridWidth(YPLFraction(grid, 1), YPLFraction(grid, 1));
    m_pView->SetPagePos(m_pPV, GVPPoint(offset.x(), offset.y()));
    m_pPV->SetPageOrigin(GVPPoint(origin.x(), origin.y()));
    AddLines(*m_pPV, lines);
    if (leftBorder >= 0) {
        // The other three borders have width 0 and so coincide with the page edges, out of reach
        // of the points in these rows.
        m_pPage->SetBorder(leftBorder, 0, 0, 0);
        m_pView->SetBordSnap(1);
    }
    GVPPoint p(in.x(), in.y());
    // SnapPos changes p in place and is called without a page view, so it has to find one itself.
    // GetSnapPos below is told the page view and must arrive at the same point.
    QCOMPARE(int(m_pView->SnapPos(p, nullptr)), bits);
    QCOMPARE(QPoint(p.x, p.y), out);
    QCOMPARE(m_pView->GetSnapPos(GVPPoint(in.x(), in.y()), m_pPV), p);
}

void tst_GVSnapView::shapeBudgets_data()
{
    QTest::addColumn<bool>("points");
    QTest::addColumn<int>("others");
    QTest::addColumn<int>("x");
    // The bottom shape is the closest; the ones above it spend the budget.
    QTest::newRow("frames: 199 above, bottom reached") << false << 199 << 204;
    QTest::newRow("frames: 200 above, bottom out of budget") << false << 200 << 195;
    QTest::newRow("points: 199 before, last reached") << true << 199 << 206;
    QTest::newRow("points: 200 before, last out of budget") << true << 200 << 210;
}

void tst_GVSnapView::shapeBudgets()
{
    QFETCH(bool, points);
    QFETCH(int, others);
    QFETCH(int, x);
    const GVPPoint pointer(205, 250);
    if (points) {
        m_pView->SetOPntSnap(1);
        // All the points belong to one shape, so it is the points that are counted and not the
        // shapes. They are tried in list order, with the closest one last.
        QVector<GVPPoint> pts(others, GVPPoint(210, 251));
        pts.append(GVPPoint(206, 250));
        m_pPage->InsertObject(new PointsShape(GVPRect(200, 200, 300, 300), pts));
    } else {
        m_pView->SetOFrmSnap(1);
        // Inserted first, this shape lies at the bottom and is reached after those added later.
        // Its top and bottom edges are 50 away from the pointer's y of 250, beyond the snap
        // distance.
        ViewModel::fill(m_pPage, GVPRect(204, 200, 300, 300), 0);
        for (int i = 0; i < others; ++i)
            ViewModel::fill(m_pPage, GVPRect(195, 200, 300, 300), 0);
    }
    GVPPoint p(pointer);
    QVERIFY(m_pView->SnapPos(p, m_pPV) & 1);
    QCOMPARE(p.x, x);
}

void tst_GVSnapView::snapRect_data()
{
    QTest::addColumn<bool>("topLeftOnly");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<int>("bits");
    // Guides at x 100 and 303: the right edge (300) is the closer one.
    QTest::newRow("all corners") << false << QPoint(3, 0) << 1;
    QTest::newRow("top-left only") << true << QPoint(-5, 0) << 1;
}

void tst_GVSnapView::snapRect()
{
    QFETCH(bool, topLeftOnly);
    QFETCH(QPoint, delta);
    QFETCH(int, bits);
    AddLines(*m_pPV, "v100 v303");
    m_pView->SetMoveSnapOnlyTopLeft(topLeftOnly);
    // Starting at 99 shows that SnapRect writes both results, including a 0 for the axis that
    // found nothing.
    qint32 dx = 99, dy = 99;
    QCOMPARE(int(m_pView->SnapRect(GVPRect(105, 400, 300, 500), m_pPV, dx, dy)), bits);
    QCOMPARE(QPoint(dx, dy), delta);
}

void tst_GVSnapView::centreLines()
{
    // The centre is (500, 400). The shape being moved has its centre at the same y, 400, so
    // without the marked list it could be mistaken for a target.
    CGVDrawShape* target = ViewModel::fill(m_pPage, GVPRect(480, 380, 520, 420), 0);
    CGVDrawShape* moved = ViewModel::fill(m_pPage, GVPRect(600, 380, 640, 420), 0);
    for (int i = 0; i < 300; ++i)
        ViewModel::fill(m_pPage, GVPRect(5000, 5000, 5010, 5010), 0);
    GVPPoint offset, snapped, xc, yc;
    int xf = 0, yf = 0;
    QList<CGVDrawShape*> marked{ moved };
    QCOMPARE(m_pView->PickNearestPointOnlyForMove(marked, GVPPoint(510, 395), GVPPoint(), GVPRect(), offset, snapped,
                                                  xc, yc, xf, yf, 0),
             1);
    // The offset is the centre minus the given point, 500 - 510 and 400 - 395; the snapped point
    // is the given point plus that offset.
    QCOMPARE(offset, GVPPoint(-10, 5));
    QCOMPARE(snapped, GVPPoint(500, 400));
    QCOMPARE(xc, GVPPoint(500, 400));
    QVERIFY(xf && yf);
    // Exactly on the centre lines: nothing to report.
    QCOMPARE(m_pView->PickNearestPointOnlyForMove(marked, GVPPoint(500, 400), GVPPoint(), GVPRect(), offset, snapped,
                                                  xc, yc, xf, yf, 0),
             0);
    // Beyond 20 on both axes.
    QCOMPARE(m_pView->PickNearestPointOnlyForMove(marked, GVPPoint(521, 421), GVPPoint(), GVPRect(), offset, snapped,
                                                  xc, yc, xf, yf, 0),
             0);
    // A marked shape is not a target.
    marked.append(target);
    QCOMPARE(m_pView->PickNearestPointOnlyForMove(marked, GVPPoint(510, 395), GVPPoint(), GVPRect(), offset, snapped,
                                                  xc, yc, xf, yf, 0),
             0);
}

void tst_GVSnapView::centreLinesWhileMoving()
{
    ViewModel::fill(m_pPage, GVPRect(480, 380, 520, 420), 0);
    m_pView->SetGridSnap(1);
    // A grid of 7 makes it visible which rule ran: neither 510 nor 400 is a multiple of 7, so
    // (510, 400) cannot have come from the grid.
    m_pView->SetSnapGridWidth(YPLFraction(7, 1), YPLFraction(7, 1));
    // Both axes match; y is taken alone and no other rule runs.
    GVPPoint p(510, 395);
    QCOMPARE(int(m_pView->SnapPos(p, m_pPV, 1)), 2);
    QCOMPARE(p, GVPPoint(510, 400));
    // Not moving: the grid.
    p = GVPPoint(510, 395);
    QCOMPARE(int(m_pView->SnapPos(p, m_pPV, 0)), 3);
    // 510 / 7 is about 72.9 and rounds to 73 * 7 = 511; 395 / 7 is about 56.4 and rounds to 56 * 7
    // = 392.
    QCOMPARE(p, GVPPoint(511, 392));
}

void tst_GVSnapView::ports()
{
    auto* moved = new PortsShape(GVPRect(90, 90, 110, 110), { GVPPoint(100, 100) });
    m_pPage->InsertObject(moved);
    m_pPage->InsertObject(new PortsShape(GVPRect(110, 110, 130, 130), { GVPPoint(200, 200), GVPPoint(115, 120) }));
    // Far from the pointer, they do not count against the limit of 200.
    for (int i = 0; i < 300; ++i)
        ViewModel::fill(m_pPage, GVPRect(5000, 5000, 5010, 5010), 0);
    GVPPoint offset, snapped, xc, yc;
    int xf = 0, yf = 0;
    const QList<CGVDrawShape*> marked{ moved };
    QCOMPARE(m_pView->PickNearestPortOnlyForMove(marked, GVPPoint(110, 100), GVPPoint(10, 0), GVPRect(), offset,
                                                 snapped, xc, yc, xf, yf, 0),
             1);
    // The moved port at (100, 100) plus the move of (10, 0) gives (110, 100). The port at (115,
    // 120) is 5 away in x, which snaps, and 20 away in y, which does not.
    QCOMPARE(offset, GVPPoint(5, 0));
    QCOMPARE(snapped, GVPPoint(115, 100));
    QCOMPARE(xc, GVPPoint(115, 120));
    QVERIFY(xf && !yf);
    // Two moved shapes: no port snapping.
    QCOMPARE(m_pView->PickNearestPortOnlyForMove({ moved, moved }, GVPPoint(110, 100), GVPPoint(10, 0), GVPRect(),
                                                 offset, snapped, xc, yc, xf, yf, 0),
             0);
    // More than 200 shapes near the pointer: it gives up.
    for (int i = 0; i < 200; ++i)
        ViewModel::fill(m_pPage, GVPRect(100, 100, 105, 105), 0);
    QCOMPARE(m_pView->PickNearestPortOnlyForMove(marked, GVPPoint(110, 100), GVPPoint(10, 0), GVPRect(), offset,
                                                 snapped, xc, yc, xf, yf, 0),
             0);
}

void tst_GVSnapView::recordMatchesFixture()
{
    QFile fixture(QStringLiteral(GV_TEST_DATA_DIR "/fixtures/snaprecord.hex"));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    // Comparing with stored bytes catches a changed field order or width even where writing and
    // reading still agree with each other.
    const QByteArray expected = QByteArray::fromHex(fixture.readAll().trimmed());

    CGVDrawView& v = *m_pView;
    v.SetSnapDist(GVPSize(25, 35));
    v.SetSnapGridSize(GVPSize(30, 30));
    v.SetSnapCentreLines(0);
    v.SetSnapEnabled(1);
    v.SetGridSnap(0);
    v.SetBordSnap(1);
    v.SetHlplSnap(0);
    v.SetOFrmSnap(1);
    v.SetOPntSnap(1);
    v.SetOConSnap(0);
    // The four move flags alternate, so that exchanged neighbours would show in the bytes.
    v.SetMoveSnap(0, 1);
    v.SetMoveSnap(1, 0);
    v.SetMoveSnap(2, 1);
    v.SetMoveSnap(3, 0);
    v.SetHlplFixed(1);
    v.SetSnapDistPix(6);
    v.SetOPntSnap1Pix(0);
    v.SetMoveSnapOnlyTopLeft(1);
    // The height 25/2 is no whole number, so the record must keep numerator and denominator apart
    // from any rounding.
    v.SetSnapGridWidth(YPLFraction(10, 1), YPLFraction(25, 2));
    v.SetOrtho(1);
    v.SetBigOrtho(0);
    v.SetSnapAngle(4500);
    v.SetAngleSnapEnabled(1);
    v.SetMoveOnlyDragging(1);
    v.SetSlantButShear(0);
    v.SetCrookNoContortion(1);
    v.SetBendMode(2);
    // Not part of the record.
    v.SetEliminatePolyPoints(1);
    v.SetEliminatePolyPointLimitAngle(300);
    QCOMPARE(SnapRecord(v).toHex(), expected.toHex());

    QByteArray all;
    QDataStream out(&all, QIODevice::WriteOnly);
    v.WriteRecords(out);
    CGVDrawView other(m_pModel->model.get());
    // Set before reading to show that ReadRecord leaves it alone. The limit angle of 300 set on v
    // does not reach this view either and stays 0.
    other.SetEliminatePolyPoints(1);
    QDataStream in(all);
    QVERIFY(other.ReadRecord(in));
    QCOMPARE(in.status(), QDataStream::Ok);
    // The reader must consume exactly what the writer produced; leftover bytes would shift
    // whatever follows in a stream.
    QVERIFY(in.atEnd());
    QCOMPARE(SnapRecord(other).toHex(), expected.toHex());
    QCOMPARE(other.IsEliminatePolyPoints(), 1);
    QCOMPARE(other.GetEliminatePolyPointLimitAngle(), 0);
    QCOMPARE(other.GetSnapDist(), GVPSize(25, 35));
    QVERIFY(other.GetSnapGridWidthY() == YPLFraction(25, 2));
    QCOMPARE(other.GetBendMode(), 2);
    QCOMPARE(other.IsHlplFixed(), 1);
}

void tst_GVSnapView::newGuideLineOverNoPage()
{
    QVERIFY(m_pView->BegDragHelpLine(GVPPoint(500, 400), GVPHELPLINE_VERTICAL, nullptr, 0));
    QVERIFY(m_pView->IsAction());
    // The page ends at x 1000, so at 1500 the line has no page to belong to. Ending the drag then
    // reports failure, yet it must still close the action.
    m_pView->MovAction(GVPPoint(1500, 400));
    QVERIFY(!m_pView->EndDragHelpLine());
    QVERIFY(!m_pView->IsAction());
    QCOMPARE(m_pPV->GetHelpLines().GetCount(), quint16(0));

    // Over the page it is kept, relative to the page view.
    m_pView->SetPagePos(m_pPV, GVPPoint(20, 10));
    QVERIFY(m_pView->BegDragHelpLine(GVPPoint(500, 400), GVPHELPLINE_HORIZONTAL, nullptr, 0));
    m_pView->MovAction(GVPPoint(520, 300));
    m_pView->EndAction();
    QCOMPARE(m_pPV->GetHelpLines().GetCount(), quint16(1));
    // The page position is subtracted on storing: 520 - 20 = 500 and 300 - 10 = 290.
    QCOMPARE(m_pPV->GetHelpLines()[0], GVPHelpLine(GVPPoint(500, 290), GVPHELPLINE_HORIZONTAL));
    QCOMPARE(m_pView->GetDraggedHelpLineIndex(), quint16(0));
}

void tst_GVSnapView::shortDragBreaksOff()
{
    AddLines(*m_pPV, "v100");
    QVERIFY(m_pView->BegDragHelpLine(0, m_pPV, nullptr, 5));
    QVERIFY(m_pView->IsDragHelpLine());
    // The move is 3 in x and 2 in y, both below the minimum of 5 passed to BegDragHelpLine, so the
    // line keeps its place.
    m_pView->MovAction(GVPPoint(103, 2));
    QVERIFY(!m_pView->EndDragHelpLine());
    QVERIFY(!m_pView->IsAction());
    QCOMPARE(m_pPV->GetHelpLines()[0], GVPHelpLine(GVPPoint(100, 0), GVPHELPLINE_VERTICAL));

    QVERIFY(m_pView->BegDragHelpLine(GVPPoint(500, 400), GVPHELPLINE_VERTICAL, nullptr, 5));
    m_pView->MovAction(GVPPoint(502, 401));
    m_pView->EndAction();
    // The count covers just the line from AddLines: a new line that was hardly moved is dropped
    // rather than inserted.
    QCOMPARE(m_pPV->GetHelpLines().GetCount(), quint16(1));
}

void tst_GVSnapView::fixedGuideLinesRefuseDrag()
{
    AddLines(*m_pPV, "v100");
    m_pView->SetHlplFixed(1);
    QVERIFY(!m_pView->BegDragHelpLine(0, m_pPV, nullptr, 0));
    QVERIFY(!m_pView->IsAction());
    m_pView->SetHlplFixed(0);
    // Invalid index or page view.
    QVERIFY(!m_pView->BegDragHelpLine(1, m_pPV, nullptr, 0));
    QVERIFY(!m_pView->BegDragHelpLine(0, nullptr, nullptr, 0));
    QVERIFY(!m_pView->IsAction());
    // No page shown: no new line either.
    CGVDrawView empty(m_pModel->model.get());
    QVERIFY(!empty.BegDragHelpLine(GVPPoint(0, 0), GVPHELPLINE_VERTICAL, nullptr, 0));
}

void tst_GVSnapView::existingGuideLineMoves()
{
    m_pView->SetPagePos(m_pPV, GVPPoint(10, 0));
    AddLines(*m_pPV, "v100 h50");
    QVERIFY(m_pView->BegDragHelpLine(1, m_pPV, nullptr, 0));
    // The stored (0, 50) appears in view coordinates, shifted by the page position of (10, 0).
    QCOMPARE(m_pView->GetDraggedHelpLine().GetPos(), GVPPoint(10, 50));
    // Snapping skips guide lines while one is dragged; the page's top border is a candidate.
    m_pView->SetBordSnap(1);
    m_pView->MovAction(GVPPoint(300, 30));
    // The top border is 30 away and the line's own old place at y 50 just 20, so a result of 0
    // proves that the guide lines were left out.
    QCOMPARE(m_pView->GetDraggedHelpLine().GetPos(), GVPPoint(300, 0));
    m_pView->MovAction(GVPPoint(300, 120));
    m_pView->EndAction();
    QCOMPARE(m_pPV->GetHelpLines().GetCount(), quint16(2));
    // At y 120 no border is within reach, so the value stays. On storing, x becomes 300 - 10 =
    // 290, and the line keeps its index 1.
    QCOMPARE(m_pPV->GetHelpLines()[1], GVPHelpLine(GVPPoint(290, 120), GVPHELPLINE_HORIZONTAL));
    QCOMPARE(m_pPV->GetHelpLines()[0], GVPHelpLine(GVPPoint(100, 0), GVPHELPLINE_VERTICAL));
}

void tst_GVSnapView::pickHelpLineTakesLaterPageView()
{
    // Placed at x 50 so that its guide at 50 falls on the view's x 100, exactly on the guide of
    // the first page view; the distances are equal and just the order decides.
    CGVPageView* second = m_pView->ShowPage(m_pModel->addPage(500, 500), GVPPoint(50, 0));
    AddLines(*m_pPV, "v100");
    AddLines(*second, "v50");
    quint16 index = 99;
    CGVPageView* pv = nullptr;
    QVERIFY(m_pView->PickHelpLine(GVPPoint(100, 10), 3, index, pv));
    QCOMPARE(pv, second);
    QCOMPARE(index, quint16(0));
    QVERIFY(!m_pView->PickHelpLine(GVPPoint(200, 10), 3, index, pv));
    // A miss resets the page view to null, so the result of an earlier hit cannot be mistaken for
    // a new one.
    QCOMPARE(pv, static_cast<CGVPageView*>(nullptr));
}

void tst_GVSnapView::guideLineDrawnWhileDragged()
{
    OverlayCanvas canvas(64, 48);
    QVERIFY(m_pView->BegDragHelpLine(GVPPoint(20, 10), GVPHELPLINE_VERTICAL, &canvas.painter, 0));
    m_pView->MovAction(GVPPoint(30, 10));
    m_pView->MovAction(GVPPoint(40, 10));
    // The image is copied while the drag is still painting. Calling changed() at this point is
    // avoided; the other drawing tests begin dc anew after it.
    QImage shown = canvas.image.copy();
    // One inverted column at x 40, nothing left at 20 or 30.
    for (int y = 0; y < 48; ++y) {
        // The mask removes the alpha byte, which ~ would flip along with the colours.
        QCOMPARE(shown.pixel(40, y) & 0xFFFFFF, ~canvas.original.pixel(40, y) & 0xFFFFFF);
        QCOMPARE(shown.pixel(20, y), canvas.original.pixel(20, y));
        QCOMPARE(shown.pixel(30, y), canvas.original.pixel(30, y));
    }
    QVERIFY(m_pView->EndDragHelpLine());
    // Ending the drag must erase the line by inverting it once more, even though it was accepted
    // on the page.
    QVERIFY(canvas.changed().isEmpty());
}

void tst_GVSnapView::pageOriginCrossHair()
{
    OverlayCanvas canvas(64, 48);
    m_pView->SetPagePos(m_pPV, GVPPoint(5, 5));
    QVERIFY(m_pView->BegSetPageOrg(GVPPoint(20, 15), &canvas.painter, 0));
    QVERIFY(m_pView->IsAction());
    m_pView->MovAction(GVPPoint(30, 25));
    const QVector<QPoint> shown = canvas.changed();
    QVERIFY(!shown.isEmpty());
    // A dashed cross through the point: every changed pixel lies on its row or column.
    for (const QPoint& p : shown)
        QVERIFY2(p.x() == 30 || p.y() == 25, qPrintable(QString("%1,%2").arg(p.x()).arg(p.y())));
    int row = 0, col = 0;
    for (const QPoint& p : shown) {
        row += p.y() == 25;
        col += p.x() == 30;
    }
    // Roughly half of the 64 by 48 pixels along the two lines are dashes, so these limits ask for
    // both arms of the cross while leaving room for the phase.
    QVERIFY(row > 20 && col > 15);
    // Painting has to be possible again before EndSetPageOrg(), as that call erases the cross
    // through the painter given at the start.
    canvas.dc.begin(&canvas.image);
    QVERIFY(m_pView->EndSetPageOrg());
    QVERIFY(canvas.changed().isEmpty());
    // The origin is stored relative to the page view: 30 - 5 = 25 and 25 - 5 = 20.
    QCOMPARE(m_pPV->GetPageOrigin(), GVPPoint(25, 20));
}

void tst_GVSnapView::compareTwoRects_data()
{
    QTest::addColumn<GVPRect>("first");
    QTest::addColumn<GVPRect>("second");
    // The closest edge-or-middle pair per axis: first's value, second's value.
    QTest::addColumn<GVPPoint>("firstOut");
    QTest::addColumn<GVPPoint>("secondOut");

    // In x the candidates are 0, 50, 100 and 103, 151, 200, with 100 and 103 the closest. In y the
    // pairs 0-10, 25-35 and 50-60 are all 10 apart, and the first is taken.
    QTest::newRow("right edge beside left edge")
        << GVPRect(0, 0, 100, 50) << GVPRect(103, 10, 200, 60) << GVPPoint(100, 0) << GVPPoint(103, 10);
    QTest::newRow("equally close: the first pair wins")
        << GVPRect(0, 0, 10, 10) << GVPRect(10, 0, 20, 10) << GVPPoint(10, 0) << GVPPoint(10, 0);
    QTest::newRow("negative, middles truncated to zero")
        << GVPRect(-7, -3, 4, 8) << GVPRect(-20, -30, -9, -11) << GVPPoint(-7, -3) << GVPPoint(-9, -11);
    // In x the edges are 5 apart but both middles are 5, so the middles win. In y the edge 10
    // faces the edge 100.
    QTest::newRow("middles line up")
        << GVPRect(0, 0, 10, 10) << GVPRect(-5, 100, 15, 120) << GVPPoint(5, 10) << GVPPoint(5, 100);
    // The x values differ by at least 4000000000, more than a signed 32-bit number can hold, and
    // the sum of two edges for the middle exceeds it as well.
    QTest::newRow("far apart, no overflow")
        << GVPRect(2000000000, 0, 2100000000, 10) << GVPRect(-2100000000, 0, -2000000000, 10)
        << GVPPoint(2000000000, 0) << GVPPoint(-2000000000, 0);
}

void tst_GVSnapView::compareTwoRects()
{
    QFETCH(GVPRect, first);
    QFETCH(GVPRect, second);
    QFETCH(GVPPoint, firstOut);
    QFETCH(GVPPoint, secondOut);
    // The single-axis functions return the second rectangle's value, while GVPCompareTwoRect also
    // delivers the first one's.
    QCOMPARE(CGVSnapView::GVPCompareTwoRectX(first, second), qint32(secondOut.x));
    QCOMPARE(CGVSnapView::GVPCompareTwoRectY(first, second), qint32(secondOut.y));
    // No row expects a 1, so an output left unwritten would be noticed.
    GVPPoint a(1, 1), b(1, 1);
    CGVSnapView::GVPCompareTwoRect(first, second, a, b);
    QCOMPARE(a, firstOut);
    QCOMPARE(b, secondOut);
}

QTEST_MAIN(tst_GVSnapView)
#include "tst_gvsnapview.moc"
