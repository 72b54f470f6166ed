#include "kernel/view/gvdragmethod.h"
#include "kernel/view/gvpageview.h"

#include "linktestkit.h"
#include "tests/kernel/view/editviewkit.h"
#include "tests/kernel/view/markviewkit.h"
#include "tests/kernel/view/viewpagekit.h"

#include <QtTest/QtTest>

#include <memory>

// The connectors of a shape that is dragged with the mouse follow it in the
// drag feedback: routed in detail for a few, as straight lines for more.
class tst_GVLinkShapePreview : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { CGVDrawShape::FreeGlobalDrawObjectItemPool(); }
    void init();
    void cleanup();
    void connectorFollowsDraggedShape_data();
    void connectorFollowsDraggedShape();

private:
    struct Fixture : ViewPageFixture<>
    {
        Fixture()
            : ViewPageFixture(500, 350)
        {
            snapOff();
            a = addRect(page, GVPRect(20, 20, 120, 70));
            b = addRect(page, GVPRect(320, 220, 420, 270));
            link = addLink(page, a, b);
            link->GetBoundRect();
            host.show();
        }
        CGVRectShape* a = nullptr;
        CGVRectShape* b = nullptr;
        CGVLinkShape* link = nullptr;
    };
    std::unique_ptr<Fixture> f;
};

namespace {

// Whether the shot differs from the idle one at p or a pixel next to it.
bool ChangedNear(const QImage& shot, const QImage& idle, const GVPPoint& p)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (ViewHost::at(shot, p.x + dx, p.y + dy) != ViewHost::at(idle, p.x + dx, p.y + dy))
                return true;
    return false;
}

GVPPoint Mid(const GVPPoint& p, const GVPPoint& q)
{
    return GVPPoint((p.x + q.x) / 2, (p.y + q.y) / 2);
}

// The longest segment of a track: its middle lies clear of the shapes.
GVPPoint LongestMid(const YPLXPolygon& t)
{
    GVPPoint best = t[0];
    long length = -1;
    for (quint16 i = 0; i + 1 < t.GetPointCount(); ++i) {
        const long l = std::labs(long(t[i + 1].x) - t[i].x) + std::labs(long(t[i + 1].y) - t[i].y);
        if (l > length) {
            length = l;
            best = Mid(t[i], t[quint16(i + 1)]);
        }
    }
    return best;
}

} // namespace

void tst_GVLinkShapePreview::init()
{
    f = std::make_unique<Fixture>();
}

void tst_GVLinkShapePreview::cleanup()
{
    f.reset();
}

void tst_GVLinkShapePreview::connectorFollowsDraggedShape_data()
{
    QTest::addColumn<bool>("detailed");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<GVPRect>("after");
    // Moving the start shape 200 down, level with the end shape.
    QTest::newRow("move: routed in detail") << true << QPoint(70, 45) << QPoint(70, 245) << GVPRect(20, 220, 120, 270);
    QTest::newRow("move over the detail limit: straight line")
        << false << QPoint(70, 45) << QPoint(70, 245) << GVPRect(20, 220, 120, 270);
    // Resizing by the frame's corner never routes in detail.
    QTest::newRow("resize: straight line") << true << QPoint(120, 70) << QPoint(170, 120) << GVPRect(20, 20, 170, 120);
}

void tst_GVLinkShapePreview::connectorFollowsDraggedShape()
{
    QFETCH(bool, detailed);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(GVPRect, after);
    if (!detailed)
        f->view->SetDetailedEdgeDraggingLimit(0);
    // A frame drag, not the shape's own handle drag, which moves no
    // joined shape.
    f->view->SetFrameHandles(1);
    const YPLXPolygon before = f->link->GetEdgeTrack();
    QTest::mouseClick(&f->host, Qt::LeftButton, Qt::NoModifier, QPoint(70, 45));
    QVERIFY(f->view->IsObjMarked(f->a));
    const QByteArray bytesBefore = PageBytes(f->page);
    const QImage idle = f->host.shot();

    QTest::mousePress(&f->host, Qt::LeftButton, Qt::NoModifier, from);
    SendMouseMove(&f->host, QPoint((from.x() + to.x()) / 2, (from.y() + to.y()) / 2), Qt::LeftButton);
    SendMouseMove(&f->host, to, Qt::LeftButton);
    CGVDragMethod* method = f->view->GetDragMethod();
    QVERIFY(method);
    QCOMPARE(int(f->view->GetEdgesOfMarkedNodesCount()), 1);
    const QImage during = f->host.shot();

    // Where the preview lies: the route to the moved shape, or the line from
    // the moved start to the unmoved end, as the drag method moves points.
    GVPPoint probe;
    if (detailed && method->IsMoveOnly()) {
        GVPObjConnection con1(f->link->m_aCon1);
        GVPObjConnection con2(f->link->m_aCon2);
        method->MovPoint(con1.aObjOfs, GVPPoint(0, 0));
        gvpLinkInfoRec info(f->link->m_aEdgeInfo);
        probe = LongestMid(f->link->ImpCalcEdgeTrack(before, con1, con2, &info));
    } else {
        // Each end at its track point, or at the middle of its shape when
        // it is joined to the best place of that shape.
        const auto end = [&](const GVPObjConnection& con, const GVPPoint& p) {
            return con.pObj && (con.bBestConnection || con.bBestVertex) ? con.pObj->GetSnapRect().Center() : p;
        };
        GVPPoint p1 = end(f->link->m_aCon1, before[0]);
        method->MovPoint(p1, GVPPoint(0, 0));
        probe = Mid(p1, end(f->link->m_aCon2, before[quint16(before.GetPointCount() - 1)]));
    }
    // Off the dragged outline and the end shape, so only the preview can
    // have drawn there.
    const QString where = QStringLiteral("%1,%2 on %3").arg(probe.x).arg(probe.y).arg(trackText(before));
    QVERIFY2(!after.IsInside(probe) && !f->b->GetSnapRect().IsInside(probe), qPrintable(where));
    QVERIFY2(ChangedNear(during, idle, probe), qPrintable(where));

    // The preview leaves the connector as it was; letting go moves both.
    QCOMPARE(trackText(f->link->GetEdgeTrack()), trackText(before));
    QCOMPARE(PageBytes(f->page), bytesBefore);
    QTest::mouseRelease(&f->host, Qt::LeftButton, Qt::NoModifier, to);
    QCOMPARE(f->a->GetSnapRect(), after);
    f->link->GetBoundRect();
    QVERIFY(trackText(f->link->GetEdgeTrack()) != trackText(before));
}

QTEST_MAIN(tst_GVLinkShapePreview)
#include "tst_gvlinkshapepreview.moc"
