/*
 * Tests polygon, line, bezier and polyline items and the group that holds them, first by direct
 * calls and then through a real view. In the view tests ViewFixture turns scene points into mouse
 * events, GestureScene translates those into calls on the items, and the result is read from the
 * items and from grabbed pixels. The common thread is a reference geometry, such as initialPoints:
 * a resize scales from it, and finishing entry, dragging a vertex or committing renews it. Size
 * handles are numbered 1 to 8 and vertices from 9 on.
 */
#include "Panelwright/editor/layoutpointitems.h"

#include <QtGui/QImage>
#include <QtGui/QPainterPath>
#include <QtTest/QtTest>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsSceneMouseEvent>
#include <QtWidgets/QGraphicsView>

#include <functional>

// The screen-layout point items and the item group: point entry, paths,
// handle gestures and clones, driven in a view and judged by pixels.
class tst_LayoutPointItems : public QObject
{
    Q_OBJECT

private slots:
    void construction_data();
    void construction();
    void finishPoints_data();
    void finishPoints();
    void paths_data();
    void paths();
    void resizeKeepsFixedAxis_data();
    void resizeKeepsFixedAxis();
    void vertexDragBecomesReference();
    void lineOppositeHandles_data();
    void lineOppositeHandles();
    void commitKeepsScreenPlace();
    void cloneCopiesPoints_data();
    void cloneCopiesPoints();
    void groupCommonParent();
    void groupSelectionComputesRect();
    void groupResizeScalesMembers();
    void groupClone();

    void viewDrawPoints_data();
    void viewDrawPoints();
    void viewDrawnOutlines_data();
    void viewDrawnOutlines();
    void viewVertexDrag();
    void viewSizeHandleDrag();
    void viewGroupResizeAndClone();
};

namespace {

const QColor kFill(0, 0, 200);

QPolygonF Poly(std::initializer_list<QPointF> points)
{
    QPolygonF polygon;
    for (const QPointF &p : points)
        polygon << p;
    return polygon;
}

// A null item fails both casts and gives an empty list, so a press with nothing or several items
// selected simply finds no handle.
QList<SizeHandleRect *> HandlesOf(QGraphicsItem *item)
{
    if (auto *single = dynamic_cast<AbstractShapeType<QGraphicsItem> *>(item))
        return single->handles;
    if (auto *group = dynamic_cast<AbstractShapeType<QGraphicsItemGroup> *>(item))
        return group->handles;
    return {};
}

// Stands in for the layout scene's tools: while `drawing` is set a press
// adds a vertex and a double click adds one more and ends the entry; else a
// press on a shown handle of the single selected item resizes or drags the
// control point, the release commits.
class GestureScene : public QGraphicsScene
{
public:
    // Set by the test to start point entry and cleared by the double click that ends it. The scene
    // does not own the item through this pointer.
    GraphicsPolygonItem *drawing = nullptr;
    // The single selected item at the last press, or null. It is used for a gesture only while
    // dragHandle is not 0.
    QGraphicsItem *item = nullptr;
    // 0 means no gesture. 1 to 8 resize the item, and higher numbers drag a vertex.
    int dragHandle = 0;
    // In scene coordinates, whereas opposite below is in the item's own coordinates.
    // mouseMoveEvent() has to map this one before it can combine them.
    QPointF pressPoint;
    QPointF opposite;

    // Takes two callbacks because the item types and the group come from separate instantiations
    // of the template. The callers pass generic lambdas with the same body, which are compiled
    // once for each type. If item is null or of neither type, nothing is called.
    void forItem(const std::function<void(AbstractShapeType<QGraphicsItem> *)> &single,
                 const std::function<void(AbstractShapeType<QGraphicsItemGroup> *)> &group)
    {
        if (auto *s = dynamic_cast<AbstractShapeType<QGraphicsItem> *>(item))
            single(s);
        else if (auto *g = dynamic_cast<AbstractShapeType<QGraphicsItemGroup> *>(item))
            group(g);
    }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override
    {
        if (drawing) {
            drawing->appendPoint(event->scenePos());
            event->accept();
            return;
        }
        dragHandle = 0;
        const QList<QGraphicsItem *> selected = selectedItems();
        item = selected.size() == 1 ? selected.first() : nullptr;
        const QList<SizeHandleRect *> handles = HandlesOf(item);
        // Searches from the end so that a vertex handle wins over a size handle at the same place.
        // In viewVertexDrag() the lowest vertex lies in the middle of the bottom edge, close to
        // size handle 6, and a forward search would resize the polygon where the test wants to
        // drag the vertex.
        for (int i = handles.size() - 1; i >= 0; --i) {
            const QPointF d = handles.at(i)->scenePos() - event->scenePos();
            // A handle is hit within 5 scene units on each axis, and only if it is visible, so an
            // item has to be selected by an earlier click before its handles can be dragged.
            if (handles.at(i)->isVisible() && qAbs(d.x()) <= 5 && qAbs(d.y()) <= 5) {
                dragHandle = handles.at(i)->handleNumber;
                break;
            }
        }
        if (dragHandle) {
            pressPoint = event->scenePos();
            // Read once at the press, because the fixed point must stay the same for the whole
            // gesture while the handles move with the shape.
            forItem([&](auto *s) { opposite = s->oppositeHandlePosition(dragHandle); },
                    [&](auto *g) { opposite = g->oppositeHandlePosition(dragHandle); });
            // Returning without the base class keeps the selection as it is and stops Qt from
            // starting a move of the item.
            return;
        }
        QGraphicsScene::mousePressEvent(event);
    }
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override
    {
        if (drawing) {
            // The double click adds its own vertex before finishing. When it falls on the last
            // clicked point, finishPoints() removes that vertex again.
            drawing->appendPoint(event->scenePos());
            drawing->finishPoints();
            drawing = nullptr;
            event->accept();
            return;
        }
        QGraphicsScene::mouseDoubleClickEvent(event);
    }
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override
    {
        if (!dragHandle) {
            QGraphicsScene::mouseMoveEvent(event);
            return;
        }
        // A vertex simply follows the mouse, so it takes the scene position and needs no factors.
        if (dragHandle > 8) {
            forItem([&](auto *s) { s->dragControlPoint(dragHandle, event->scenePos()); },
                    [&](auto *g) { g->dragControlPoint(dragHandle, event->scenePos()); });
            return;
        }
        // Both points are mapped into the item's coordinates, so the factors follow its own axes
        // when it is rotated.
        const QPointF n = item->mapFromScene(event->scenePos());
        const QPointF o = item->mapFromScene(pressPoint);
        // Distance of the mouse from the fixed point, divided by the distance at the press. The
        // factors are measured from the press and not from the last move, which matches
        // resizeByHandle() scaling from the reference. For a side handle the factor across its
        // direction may have a divisor near zero; the resize ignores that one.
        const double sx = (n.x() - opposite.x()) / (o.x() - opposite.x());
        const double sy = (n.y() - opposite.y()) / (o.y() - opposite.y());
        forItem([&](auto *s) { s->resizeByHandle(dragHandle, sx, sy, opposite); },
                [&](auto *g) { g->resizeByHandle(dragHandle, sx, sy, opposite); });
    }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override
    {
        // The press went to point entry and not to the base class, so its release is kept back as
        // well.
        if (drawing)
            return;
        if (dragHandle) {
            // Makes the shape at the end of the drag the reference of the next one. Without it,
            // the next resize would start from the geometry before this gesture.
            forItem([](auto *s) { s->commitGeometry(); }, [](auto *g) { g->commitGeometry(); });
            dragHandle = 0;
            return;
        }
        QGraphicsScene::mouseReleaseEvent(event);
    }
};

// The scene rectangle and the view have the same size, and frame and scroll bars are off, so one
// scene unit is one viewport pixel and the tests can use scene coordinates as pixel positions. The
// scene is declared first and so outlives the view that shows it.
struct ViewFixture
{
    GestureScene scene;
    QGraphicsView view;

    ViewFixture()
    {
        scene.setSceneRect(0, 0, 400, 300);
        scene.setBackgroundBrush(Qt::white);
        view.setScene(&scene);
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setFixedSize(400, 300);
        view.show();
    }

    // Has to succeed before mouse events are sent or pixels are read, since the window is shown
    // asynchronously.
    bool exposed() { return QTest::qWaitForWindowExposed(&view); }
    // Rounds to whole pixels, so a gesture that starts or ends on a half unit is up to half a unit
    // off. The tolerances of the drag tests allow for this.
    QPoint at(const QPointF &scenePoint) const { return view.mapFromScene(scenePoint); }

    QImage grab()
    {
        // Pending updates and layout work have to run first, or the picture could show the state
        // before the last change.
        QCoreApplication::processEvents();
        return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    QColor pixel(const QImage &image, const QPointF &scenePoint) const
    {
        return image.pixelColor(at(scenePoint));
    }

    void click(const QPointF &p)
    {
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at(p));
    }

    void drag(const QPointF &from, const QPointF &to)
    {
        QWidget *vp = view.viewport();
        QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, at(from));
        const int steps = 4;
        for (int i = 1; i <= steps; ++i) {
            const QPoint p = at(from + (to - from) * i / steps);
            // The event names no button that changed but lists the left one as held, which is how
            // a move during a drag arrives. sendEvent() delivers it at once, so the steps are
            // handled in order before the release.
            QMouseEvent move(QEvent::MouseMove, p, vp->mapToGlobal(p), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(vp, &move);
        }
        QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, at(to));
    }
};

// qGray weighs red, green and blue as 11, 16 and 5 parts of 32. Black gives 0, while the pure
// green of the vertex handles gives 127 and so is not taken for ink. A plain kFill gives 31 and
// would count as dark.
bool Dark(const QColor &c)
{
    return qGray(c.rgb()) < 100;
}

// Pen pixels near a scene point (the pen may land a pixel aside).
bool InkNear(const ViewFixture &f, const QImage &image, const QPointF &p)
{
    // Looks at the 3 by 3 pixels around the point, since antialiasing and rounding can put a thin
    // line beside its exact position.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (Dark(f.pixel(image, p + QPointF(dx, dy))))
                return true;
    return false;
}

QList<int> HandleNumbers(const QList<SizeHandleRect *> &handles)
{
    QList<int> numbers;
    for (const SizeHandleRect *h : handles)
        numbers << h->handleNumber;
    return numbers;
}

// Both ends are included, so Range(1, 8) gives the eight size handles; from greater than to gives
// an empty list.
QList<int> Range(int from, int to)
{
    QList<int> numbers;
    for (int n = from; n <= to; ++n)
        numbers << n;
    return numbers;
}

// 0 polygon, 1 line, 2 bezier, 3 polyline.
GraphicsPolygonItem *MakeItem(int kind)
{
    switch (kind) {
    case 1: return new GraphicsLineItem;
    case 2: return new GraphicsBezier(true);
    case 3: return new GraphicsBezier(false);
    default: return new GraphicsPolygonItem;
    }
}

// Enters points and finishes them on an item still at the origin, so scene and item coordinates
// agree until a test moves it. The caller owns the result until it is added to a scene.
GraphicsPolygonItem *WithPoints(int kind, const QPolygonF &points)
{
    GraphicsPolygonItem *item = MakeItem(kind);
    for (const QPointF &p : points)
        item->appendPoint(p);
    item->finishPoints();
    return item;
}

QPolygonF ScenePoints(const GraphicsPolygonItem *item)
{
    return item->mapToScene(item->points);
}

bool Near(const QPolygonF &a, const QPolygonF &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (QLineF(a.at(i), b.at(i)).length() > 1e-9)
            return false;
    return true;
}

} // namespace

void tst_LayoutPointItems::construction_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("sizeHandles");
    QTest::newRow("polygon") << 0 << "polygon" << 8;
    QTest::newRow("line") << 1 << "line" << 0;
    QTest::newRow("bezier") << 2 << "bezier" << 8;
    // A polyline is a GraphicsBezier with its curve flag off, so it reports the title of a bezier.
    QTest::newRow("polyline") << 3 << "bezier" << 8;
}

void tst_LayoutPointItems::construction()
{
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(int, sizeHandles);
    QScopedPointer<GraphicsPolygonItem> item(MakeItem(kind));
    QCOMPARE(item->type(), 65537);
    QCOMPARE(item->typeTitle(), title);
    QCOMPARE(item->handles.size(), sizeHandles);
    // The handles are child items and nothing else is, so both counts must agree.
    QCOMPARE(item->childItems().size(), sizeHandles);
    // A line counts its vertex numbers past the eight absent size handles.
    QCOMPARE(item->lastHandleNumber(), 8);
    QVERIFY(item->points.isEmpty());
    QCOMPARE(item->pen.color(), QColor(Qt::black));
    QCOMPARE(item->pen.style(), Qt::SolidLine);
    QCOMPARE(item->pen.widthF(), 1.0);
    QCOMPARE(item->brush.style(), kind >= 2 ? Qt::NoBrush : Qt::SolidPattern);
    QVERIFY(item->shape().isEmpty());
    QVERIFY(item->flags() & QGraphicsItem::ItemIsMovable);
    QVERIFY(item->flags() & QGraphicsItem::ItemIsSelectable);

    // A group has no extent until it is selected or committed, so a new one reports empty
    // rectangles although its eight handles exist already.
    GraphicsItemGroup group;
    QCOMPARE(group.type(), 65538);
    QCOMPARE(group.typeTitle(), QString("group"));
    QCOMPARE(HandleNumbers(group.handles), Range(1, 8));
    QCOMPARE(group.itemRect(), QRectF());
    QCOMPARE(group.boundingRect(), QRectF());
    QCOMPARE(group.pen.style(), Qt::NoPen);
}

void tst_LayoutPointItems::finishPoints_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QPolygonF>("entered");
    QTest::addColumn<int>("kept");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<QList<bool>>("controls");
    // Control flags of the eight size handles, which come ahead of the vertex flags in each list
    // except a line's.
    const QList<bool> sq8 = {false, false, false, false, false, false, false, false};
    // The last vertex is dropped if it equals the one before it or lies one unit to its right.
    // Here (101, 100) follows (100, 100) and goes, which leaves 3 vertices and the handles 1 to 8
    // and 9 to 11.
    QTest::newRow("polygon, last a unit right")
        << 0 << Poly({{0, 0}, {100, 0}, {100, 100}, {101, 100}}) << 3 << Range(1, 11)
        << sq8 + QList<bool>{true, true, true};
    QTest::newRow("polygon, last repeated")
        << 0 << Poly({{0, 0}, {100, 0}, {100, 100}, {100, 100}}) << 3 << Range(1, 11)
        << sq8 + QList<bool>{true, true, true};
    // The last y differs by 1e-13, which counts as no difference, so this vertex is dropped as a
    // repeat.
    QTest::newRow("polygon, last within fuzz of zero")
        << 0 << Poly({{0, 0}, {100, 0}, {50, 0}, {50, 1e-13}}) << 3 << Range(1, 11)
        << sq8 + QList<bool>{true, true, true};
    QTest::newRow("polygon, last two units right")
        << 0 << Poly({{0, 0}, {100, 0}, {100, 100}, {102, 100}}) << 4 << Range(1, 12)
        << sq8 + QList<bool>{true, true, true, true};
    // The one-unit allowance works to the right alone: (99, 100) after (100, 100) is kept.
    QTest::newRow("polygon, last a unit left")
        << 0 << Poly({{0, 0}, {100, 0}, {100, 100}, {99, 100}}) << 4 << Range(1, 12)
        << sq8 + QList<bool>{true, true, true, true};
    // With two vertices nothing is dropped even when they are equal, so finishing cannot shrink a
    // two-point item.
    QTest::newRow("polygon, two repeated vertices stay")
        << 0 << Poly({{5, 5}, {5, 5}}) << 2 << Range(1, 10) << sq8 + QList<bool>{true, true};
    // The numbers start at 9 although a line has no size handles, and its first vertex handle is
    // not marked as a control point while the second is.
    QTest::newRow("line, repeated third")
        << 1 << Poly({{0, 0}, {100, 0}, {100, 0}}) << 2 << QList<int>{9, 10}
        << QList<bool>{false, true};
    QTest::newRow("line, two vertices")
        << 1 << Poly({{0, 0}, {1, 0}}) << 2 << QList<int>{9, 10} << QList<bool>{false, true};
    QTest::newRow("bezier, repeated sixth")
        << 2 << Poly({{0, 0}, {10, 50}, {50, 50}, {60, 0}, {90, 0}, {90, 0}}) << 5
        << Range(1, 13) << sq8 + QList<bool>{true, true, true, true, true};
    QTest::newRow("empty") << 0 << QPolygonF() << 0 << Range(1, 8) << sq8;
}

void tst_LayoutPointItems::finishPoints()
{
    QFETCH(int, kind);
    QFETCH(QPolygonF, entered);
    QFETCH(int, kept);
    QFETCH(QList<int>, numbers);
    QFETCH(QList<bool>, controls);
    QScopedPointer<GraphicsPolygonItem> item(MakeItem(kind));
    // Moved before entry to show that appendPoint() takes scene positions and stores item
    // coordinates: with the item at (20, 10), an entered (100, 0) is kept as (80, -10).
    item->setPos(20, 10);
    for (const QPointF &p : entered)
        item->appendPoint(p);
    QCOMPARE(item->points.size(), entered.size());
    // Appended vertex handles show at once; nothing else is recomputed.
    for (int i = 0; i < entered.size(); ++i)
        QVERIFY(item->handles.at(item->handles.size() - entered.size() + i)->isVisible());
    // Until finishPoints() runs there is no reference geometry, so a resize has nothing to scale
    // from during entry.
    QVERIFY(item->initialPoints.isEmpty());
    item->finishPoints();
    QCOMPARE(item->points, QPolygonF(entered.translated(-20, -10).mid(0, kept)));
    QCOMPARE(item->initialPoints, item->points);
    QCOMPARE(HandleNumbers(item->handles), numbers);
    QList<bool> isControl;
    for (const SizeHandleRect *h : item->handles)
        isControl << h->isControlPoint;
    QCOMPARE(isControl, controls);
    // The dropped handle is gone from the scene graph too.
    QCOMPARE(item->childItems().size(), numbers.size());
    // For a line the last number is vertices plus 8, so 2 handles end at 10. For the other kinds
    // it equals the number of handles, such as 11 for three vertices.
    QCOMPARE(item->lastHandleNumber(), kind == 1 ? kept + 8 : numbers.size());
}

void tst_LayoutPointItems::paths_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QPolygonF>("vertices");
    QTest::addColumn<QString>("elements");
    const QPolygonF five({{0, 0}, {10, 50}, {50, 50}, {60, 0}, {90, 0}});
    // M move, L line, C curve (with its two data elements c).
    QTest::newRow("bezier of five: one cubic, one line") << 2 << five << "MCccL";
    QTest::newRow("bezier of seven: two cubics") << 2 << QPolygonF(QPolygonF(five) + Poly({{95, 5}, {99, 9}}))
                                                 << "MCccCcc";
    // Three vertices leave two after the start, too few for a cubic, so both are joined by
    // straight lines.
    QTest::newRow("bezier of three: straight") << 2 << QPolygonF(five.mid(0, 3)) << "MLL";
    QTest::newRow("polyline of five") << 3 << five << "MLLLL";
    QTest::newRow("line of three: first segment") << 1 << QPolygonF(five.mid(0, 3)) << "ML";
    QTest::newRow("line of one: nothing") << 1 << QPolygonF(five.mid(0, 1)) << "";
    // The closing edge adds a third line back to the first vertex.
    QTest::newRow("polygon of three: closed") << 0 << QPolygonF(five.mid(0, 3)) << "MLLL";
}

void tst_LayoutPointItems::paths()
{
    QFETCH(int, kind);
    QFETCH(QPolygonF, vertices);
    QFETCH(QString, elements);
    QScopedPointer<GraphicsPolygonItem> item(MakeItem(kind));
    for (const QPointF &p : vertices)
        item->appendPoint(p);
    // The outline is what the stroke of the shape follows: recover it from a
    // zero-width pen.
    item->pen = QPen(Qt::NoPen);
    const QPainterPath path = item->shape();
    QString seen;
    for (int i = 0; i < path.elementCount(); ++i) {
        switch (path.elementAt(i).type) {
        case QPainterPath::MoveToElement: seen += 'M'; break;
        case QPainterPath::LineToElement: seen += 'L'; break;
        case QPainterPath::CurveToElement: seen += 'C'; break;
        case QPainterPath::CurveToDataElement: seen += 'c'; break;
        }
    }
    QCOMPARE(seen, elements);
    // The vertices were never finished, so this also shows that an item has its outline while
    // points are still being entered.
    if (!elements.isEmpty())
        QCOMPARE(QPointF(path.elementAt(0)), vertices.first());
    // With the pen, the bounding rectangle covers the stroke.
    item->pen = QPen(Qt::black, 4);
    if (!elements.isEmpty()) {
        QVERIFY(item->boundingRect().contains(path.boundingRect()));
        QVERIFY(item->boundingRect().width() > path.boundingRect().width() + 1);
    }
}

// sx and sy are the factors passed in, ex and ey those that should take effect. Handles 4 and 8
// act on x, handles 2 and 6 on y, and a corner such as 5 on both.
void tst_LayoutPointItems::resizeKeepsFixedAxis_data()
{
    QTest::addColumn<int>("handle");
    QTest::addColumn<double>("sx");
    QTest::addColumn<double>("sy");
    QTest::addColumn<double>("ex");
    QTest::addColumn<double>("ey");
    QTest::newRow("4 keeps y") << 4 << 2.0 << 3.0 << 2.0 << 1.0;
    QTest::newRow("8 keeps y") << 8 << 0.5 << 3.0 << 0.5 << 1.0;
    QTest::newRow("2 keeps x") << 2 << 2.0 << 3.0 << 1.0 << 3.0;
    QTest::newRow("6 keeps x") << 6 << 2.0 << 0.5 << 1.0 << 0.5;
    QTest::newRow("5 scales both") << 5 << 2.0 << 3.0 << 2.0 << 3.0;
}

void tst_LayoutPointItems::resizeKeepsFixedAxis()
{
    QFETCH(int, handle);
    QFETCH(double, sx);
    QFETCH(double, sy);
    QFETCH(double, ex);
    QFETCH(double, ey);
    for (int kind : {0, 1, 2}) {
        QScopedPointer<GraphicsPolygonItem> item(
            WithPoints(kind, Poly({{10, 20}, {110, 20}, {60, 80}, {30, 70}})));
        const QPolygonF before = item->points;
        const QPointF origin(10, 20);
        // The first call must leave no trace in the second. With handle 5 and sx 2, the vertex at
        // x 110 goes to 10 + 100 * 2 = 210; if the factors were multiplied up from the 9 before,
        // it would end at 1810.
        item->resizeByHandle(handle, 9, 9, origin);
        item->resizeByHandle(handle, sx, sy, origin);
        for (int i = 0; i < before.size(); ++i) {
            const QPointF want(origin.x() + (before.at(i).x() - origin.x()) * ex,
                               origin.y() + (before.at(i).y() - origin.y()) * ey);
            QCOMPARE(item->points.at(i), want);
        }
        QCOMPARE(item->localRect, item->points.boundingRect());
        QCOMPARE(item->width, item->points.boundingRect().width());
        // A resize leaves the reference alone, so a whole drag can be computed from the shape it
        // began with.
        QCOMPARE(item->initialPoints, before);
        const int first = kind == 1 ? 0 : 8;
        for (int i = 0; i < item->points.size(); ++i)
            QCOMPARE(item->handles.at(first + i)->pos(), item->points.at(i));
    }
}

void tst_LayoutPointItems::vertexDragBecomesReference()
{
    QScopedPointer<GraphicsPolygonItem> item(
        WithPoints(0, Poly({{0, 0}, {100, 0}, {100, 100}})));
    item->setPos(50, 50);
    // The target is a scene position: with the item at (50, 50), (40, 30) becomes (-10, -20) in
    // item coordinates.
    item->dragControlPoint(9, QPointF(40, 30));
    QCOMPARE(item->points.at(0), QPointF(-10, -20));
    // Unlike a resize, a vertex drag renews the reference on each call, without waiting for a
    // commit.
    QCOMPARE(item->initialPoints, item->points);
    QCOMPARE(item->localRect, QRectF(-10, -20, 110, 120));
    QCOMPARE(item->width, 110.0);
    QCOMPARE(item->handles.at(8)->pos(), QPointF(-10, -20));
    // The next resize scales the dragged vertices.
    item->resizeByHandle(5, 2, 2, QPointF(0, 0));
    // Scaling the dragged (-10, -20) by 2 gives (-20, -40). From the old reference, vertex 0 would
    // have stayed at (0, 0).
    QCOMPARE(item->points.at(0), QPointF(-20, -40));
    // Size handles and numbers past the vertices change nothing.
    const QPolygonF kept = item->points;
    item->dragControlPoint(3, QPointF(0, 0));
    // Three vertices use the handles 9 to 11, so 12 is the first number past them and is ignored.
    item->dragControlPoint(12, QPointF(0, 0));
    QCOMPARE(item->points, kept);
}

void tst_LayoutPointItems::lineOppositeHandles_data()
{
    QTest::addColumn<int>("handle");
    QTest::addColumn<QPointF>("opposite");
    // A line has no handles 1 to 8, yet these numbers still have a fixed point: the second vertex
    // for 1 to 4 and 8, the first for 5 to 7.
    for (int h : {1, 2, 3, 4, 8})
        QTest::addRow("%d: second vertex", h) << h << QPointF(100, 40);
    for (int h : {5, 6, 7})
        QTest::addRow("%d: first vertex", h) << h << QPointF(10, 20);
    // Numbers outside 1 to 8 have no opposite and give (0, 0).
    for (int h : {0, 9, 10})
        QTest::addRow("%d: none", h) << h << QPointF();
}

void tst_LayoutPointItems::lineOppositeHandles()
{
    QFETCH(int, handle);
    QFETCH(QPointF, opposite);
    // The third vertex is far from the second, so it is kept and moves the last handle number to
    // 11. It plays no part in the opposite positions.
    QScopedPointer<GraphicsPolygonItem> line(WithPoints(1, Poly({{10, 20}, {100, 40}, {5, 5}})));
    line->placeHandles();
    QCOMPARE(line->oppositeHandlePosition(handle), opposite);
    QCOMPARE(line->handlePosition(10), QPointF(100, 40));
    QCOMPARE(line->lastHandleNumber(), 11);
}

void tst_LayoutPointItems::commitKeepsScreenPlace()
{
    for (int kind : {0, 1, 2}) {
        QScopedPointer<GraphicsPolygonItem> item(
            WithPoints(kind, Poly({{110, 120}, {210, 120}, {160, 180}})));
        // With a rotation, moving the origin to the middle of the points also changes where they
        // turn, so the commit has to choose a new position that makes up for it. Without rotation
        // a mistake there could go unseen.
        item->setRotation(30);
        const QPolygonF before = ScenePoints(item.data());
        item->commitGeometry();
        QVERIFY(Near(ScenePoints(item.data()), before));
        QCOMPARE(item->initialPoints, item->points);
        if (kind == 1) {
            // A line keeps its vertices as they are.
            QCOMPARE(item->points.at(0), QPointF(110, 120));
        } else {
            // A committed polygon or bezier has its bounding rectangle centred on its origin and
            // carries no extra transform; the offset is held in its position.
            QVERIFY(QLineF(item->boundingRect().center(), QPointF()).length() < 1e-9);
            QVERIFY(item->transform().isIdentity());
        }
        // Once committed, a second commit changes nothing.
        const QPolygonF committed = item->points;
        // Committing twice must be harmless, because a release commits even when the shape is
        // already settled.
        item->commitGeometry();
        QVERIFY(Near(item->points, committed));
    }
}

void tst_LayoutPointItems::cloneCopiesPoints_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("polygon") << 0;
    QTest::newRow("line") << 1;
    QTest::newRow("bezier") << 2;
    QTest::newRow("polyline") << 3;
}

void tst_LayoutPointItems::cloneCopiesPoints()
{
    QFETCH(int, kind);
    QGraphicsScene scene;
    GraphicsPolygonItem *item = WithPoints(kind, Poly({{0, 0}, {80, 10}, {60, 70}, {10, 50}}));
    scene.addItem(item);
    item->setPos(40, 30);
    item->setRotation(15);
    item->setZValue(2);
    item->brush = QBrush(kFill);
    item->pen = QPen(Qt::red, 3);
    item->commitGeometry();
    // The clone belongs to the caller and is in no scene, so the scoped pointer can delete it.
    QScopedPointer<QGraphicsItem> copy(item->clone());
    auto *c = dynamic_cast<GraphicsPolygonItem *>(copy.data());
    QVERIFY(c);
    QCOMPARE(c->typeTitle(), item->typeTitle());
    QVERIFY(!c->parentItem() && !c->scene());
    // A clone lies 0.1 above its source, so it is drawn on top of it at the same place.
    QCOMPARE(c->zValue(), 2.1);
    QCOMPARE(c->rotation(), 15.0);
    QCOMPARE(c->brush, item->brush);
    QCOMPARE(c->pen, item->pen);
    QVERIFY(Near(ScenePoints(c), ScenePoints(item)));
    QCOMPARE(c->initialPoints, c->points);
    QCOMPARE(HandleNumbers(c->handles), HandleNumbers(item->handles));
    for (int i = 0; i < c->handles.size(); ++i) {
        QCOMPARE(c->handles.at(i)->isControlPoint, item->handles.at(i)->isControlPoint);
        // The clone starts unselected, so its handles stay hidden until it is selected in its own
        // right.
        QVERIFY(!c->handles.at(i)->isVisible());
    }
    const int first = kind == 1 ? 0 : 8;
    for (int i = 0; i < c->points.size(); ++i)
        QCOMPARE(c->handles.at(first + i)->pos(), c->points.at(i));
    // The polyline row matters here: the clone has to copy the flag, or a straight outline would
    // turn into a curve.
    if (auto *b = dynamic_cast<GraphicsBezier *>(c))
        QCOMPARE(b->isBezier, kind == 2);
}

void tst_LayoutPointItems::groupCommonParent()
{
    QGraphicsScene scene;
    auto *top = new GraphicsPolygonItem;
    scene.addItem(top);
    // The tree is top with the children mid and c, and mid with the children a and b. The scene
    // owns top and loose, and with them what hangs below.
    auto *mid = new GraphicsPolygonItem(top);
    auto *a = new GraphicsPolygonItem(mid);
    auto *b = new GraphicsPolygonItem(mid);
    auto *c = new GraphicsPolygonItem(top);
    auto *loose = WithPoints(0, Poly({{0, 0}, {10, 10}, {0, 10}}));
    scene.addItem(loose);
    a->setSelected(true);

    // Siblings: their parent. Siblings and an uncle: the grandparent, even
    // when the nearer meeting comes last.
    GraphicsItemGroup *g1 = GraphicsItemGroup::createGroupFrom(QList<QGraphicsItem *>{a, b});
    QCOMPARE(g1->parentItem(), mid);
    // Joining a group clears an item's own selection, so from then on the group is what gets
    // selected.
    QVERIFY(!a->isSelected());
    QCOMPARE(a->parentItem(), g1);
    QCOMPARE(b->parentItem(), g1);

    // A fresh child of mid is needed, since a and b are already in g1 and would not be moved
    // again.
    auto *d = new GraphicsPolygonItem(mid);
    // d sits under mid and c under top, so top is the nearest parent of both. mid as the last
    // entry must not pull the result back down.
    GraphicsItemGroup *g2 = GraphicsItemGroup::createGroupFrom(QList<QGraphicsItem *>{d, c, mid});
    QCOMPARE(g2->parentItem(), top);

    // No common ancestor: a parentless group. An item already in a group
    // stays in it.
    GraphicsItemGroup *g3 = GraphicsItemGroup::createGroupFrom(QList<QGraphicsItem *>{loose, a});
    QVERIFY(!g3->parentItem());
    QCOMPARE(a->parentItem(), g1);
    QCOMPARE(loose->parentItem(), g3);
    // A group without a parent is put into the scene by the caller, and its members then belong to
    // that scene.
    scene.addItem(g3);
    QCOMPARE(loose->scene(), &scene);

    GraphicsItemGroup *empty = GraphicsItemGroup::createGroupFrom(QList<QGraphicsItem *>());
    QVERIFY(!empty->parentItem());
    // An empty group has neither parent nor scene, so nothing else would delete it.
    delete empty;
}

void tst_LayoutPointItems::groupSelectionComputesRect()
{
    QGraphicsScene scene;
    auto *p = WithPoints(0, Poly({{100, 100}, {200, 100}, {150, 160}}));
    auto *q = WithPoints(0, Poly({{250, 50}, {300, 80}, {260, 90}}));
    scene.addItem(p);
    scene.addItem(q);
    // Taken before grouping, while both items still stand directly in the scene, as an independent
    // value for the group's rectangle.
    const QRectF members = p->sceneBoundingRect() | q->sceneBoundingRect();
    GraphicsItemGroup *group = GraphicsItemGroup::createGroupFrom(QList<QGraphicsItem *>{p, q});
    scene.addItem(group);
    QCOMPARE(group->itemsRect, QRectF());
    // The rectangle is worked out on selection and not when the group is made, so a group that was
    // never selected or committed still has an empty one.
    group->setSelected(true);
    QVERIFY(group->isSelected());
    QCOMPARE(group->sceneBoundingRect(), members);
    QCOMPARE(group->initialRect, group->itemsRect);
    // itemRect() stays empty even now; the extent of the members is found in itemsRect.
    QCOMPARE(group->itemRect(), QRectF());
    QCOMPARE(group->width, members.width());
    // The origin lies in the middle of the members, so a rotation turns the group about its own
    // centre.
    QCOMPARE(group->transformOriginPoint(), group->itemsRect.center());
    QCOMPARE(group->mapToScene(group->handlePosition(5)), members.bottomRight());
    for (const SizeHandleRect *h : group->handles)
        QVERIFY(h->isVisible());
    // A member cannot be selected on its own.
    p->setSelected(true);
    QVERIFY(!p->isSelected());
    group->setSelected(false);
    QVERIFY(!group->handles.first()->isVisible());
}

void tst_LayoutPointItems::groupResizeScalesMembers()
{
    QGraphicsScene scene;
    auto *p = WithPoints(0, Poly({{100, 100}, {200, 100}, {200, 150}}));
    auto *r = new GraphicsRectItem(QRect(0, 0, 50, 50), false);
    r->setPos(250, 100);
    r->commitGeometry();
    scene.addItem(p);
    scene.addItem(r);
    GraphicsItemGroup *group = GraphicsItemGroup::createGroupFrom(QList<QGraphicsItem *>{p, r});
    scene.addItem(group);
    // A commit works out the rectangle as well, so the group can be resized here without being
    // selected.
    group->commitGeometry();
    const QRectF before = group->sceneBoundingRect();
    const QPointF origin = group->oppositeHandlePosition(4);
    // Handle 4 acts on the width alone, so the 5 passed for the height must have no effect.
    group->resizeByHandle(4, 2, 5, origin);
    QCOMPARE(group->sceneBoundingRect(),
             QRectF(before.x(), before.y(), before.width() * 2, before.height()));
    // Each member scaled about the same scene point, heights kept.
    const QPointF o = group->mapToScene(origin);
    const QPolygonF sp = ScenePoints(p);
    // The vertex at x 200 goes to o.x + (200 - o.x) * 2, which is 400 - o.x. The rectangle's left
    // edge at 250 goes to 500 - o.x in the same way, so the gap between the members doubles along
    // with their widths.
    QCOMPARE(sp.at(1), QPointF(o.x() + (200 - o.x()) * 2, 100));
    QCOMPARE(r->sceneBoundingRect(), QRectF(o.x() + (250 - o.x()) * 2, 100, 100, 50));
    // Committing the group has to reach its members too, so that their reference points are
    // renewed without moving them in the scene.
    group->commitGeometry();
    QCOMPARE(group->initialRect, group->itemsRect);
    QCOMPARE(p->initialPoints, p->points);
    QVERIFY(Near(ScenePoints(p), sp));
    // The group's control-point numbers change no geometry.
    const QRectF committed = group->sceneBoundingRect();
    group->dragControlPoint(9, QPointF(0, 0));
    QCOMPARE(group->sceneBoundingRect(), committed);
}

void tst_LayoutPointItems::groupClone()
{
    QGraphicsScene scene;
    auto *p = WithPoints(0, Poly({{100, 100}, {200, 100}, {150, 160}}));
    auto *l = WithPoints(1, Poly({{220, 40}, {300, 90}}));
    scene.addItem(p);
    scene.addItem(l);
    GraphicsItemGroup *group = GraphicsItemGroup::createGroupFrom(QList<QGraphicsItem *>{p, l});
    scene.addItem(group);
    group->setZValue(3);
    group->setSelected(true);
    // Moved after selection, so the clone has to take over the position as well as the rectangle.
    group->moveBy(10, 5);
    QScopedPointer<QGraphicsItem> copy(group->clone());
    auto *g = dynamic_cast<GraphicsItemGroup *>(copy.data());
    QVERIFY(g);
    QCOMPARE(g->zValue(), 3.1);
    QCOMPARE(g->width, group->width);
    QCOMPARE(g->height, group->height);
    QCOMPARE(g->sceneBoundingRect(), group->sceneBoundingRect());
    // The clone's handles are children of the group like its members, so they are filtered out by
    // type before counting.
    QList<QGraphicsItem *> members;
    for (QGraphicsItem *child : g->childItems())
        if (child->type() != 3)
            members << child;
    // Clones of the members, not of the handles, in member order.
    QCOMPARE(members.size(), 2);
    QCOMPARE(HandleNumbers(g->handles), Range(1, 8));
    auto *cp = dynamic_cast<GraphicsPolygonItem *>(members.at(0));
    auto *cl = dynamic_cast<GraphicsLineItem *>(members.at(1));
    QVERIFY(cp && cp != p && cl && cl != l);
    QVERIFY(Near(ScenePoints(cp), ScenePoints(p)));
    QVERIFY(Near(ScenePoints(cl), ScenePoints(l)));
    // The members are cloned with the rule for single items, so each gains 0.1 within the group
    // besides the 0.1 of the group itself.
    QCOMPARE(cp->zValue(), p->zValue() + 0.1);
}

// ---------------------------------------------------------------------------

void tst_LayoutPointItems::viewDrawPoints_data()
{
    QTest::addColumn<QPointF>("finishOffset");
    QTest::addColumn<int>("vertices");
    // Clicks at three corners, then a double click at the fourth, on it or
    // beside it: a double click on the same spot or one unit to the right
    // does not add a vertex.
    QTest::newRow("double click on the spot") << QPointF(0, 0) << 4;
    QTest::newRow("double click a unit right") << QPointF(1, 0) << 4;
    QTest::newRow("double click two units right") << QPointF(2, 0) << 5;
    QTest::newRow("double click a unit down") << QPointF(0, 1) << 5;
}

void tst_LayoutPointItems::viewDrawPoints()
{
    QFETCH(QPointF, finishOffset);
    QFETCH(int, vertices);
    ViewFixture f;
    auto *item = new GraphicsPolygonItem;
    item->brush = QBrush(kFill);
    f.scene.addItem(item);
    QVERIFY(f.exposed());
    // From here on a press adds a vertex and does not select, until the double click ends the
    // entry.
    f.scene.drawing = item;
    const QPolygonF corners({{100, 80}, {300, 80}, {300, 220}, {100, 220}});
    for (int i = 0; i < 3; ++i)
        f.click(corners.at(i));
    QTest::mouseClick(f.view.viewport(), Qt::LeftButton, Qt::NoModifier, f.at(corners.at(3)));
    // Four clicks and this double click enter five vertices. With an offset of (0, 0) or (1, 0)
    // the fifth is dropped and four remain; (2, 0) and (0, 1) lie outside the rule, so five
    // remain.
    QTest::mouseDClick(f.view.viewport(), Qt::LeftButton, Qt::NoModifier,
                       f.at(corners.at(3) + finishOffset));
    QVERIFY(!f.scene.drawing);
    QCOMPARE(item->points.size(), vertices);
    QCOMPARE(item->handles.size(), 8 + vertices);
    QCOMPARE(QPolygonF(ScenePoints(item).mid(0, 4)), corners);
    QCOMPARE(item->initialPoints, item->points);

    // Drawn: black outline, the gradient inside, white outside; vertex
    // handles shown as green control points.
    const QImage image = f.grab();
    QVERIFY(InkNear(f, image, QPointF(200, 80)));
    QVERIFY(InkNear(f, image, QPointF(300, 150)));
    QVERIFY(InkNear(f, image, QPointF(200, 220)));
    QVERIFY(InkNear(f, image, QPointF(100, 150)));
    const QColor inside = f.pixel(image, QPointF(200, 150));
    // The fill is lighter in the middle than the plain brush colour, which has no red and a blue
    // of 200, and it gets darker towards the edge, as the next check shows.
    QVERIFY2(inside.blue() > 200 && inside.red() > 80, qPrintable(inside.name()));
    QVERIFY(f.pixel(image, QPointF(120, 150)).blue() < inside.blue());
    QCOMPARE(f.pixel(image, QPointF(200, 60)), QColor(Qt::white));
    QCOMPARE(f.pixel(image, QPointF(320, 150)), QColor(Qt::white));
    // Four pixels below the vertex still lies within its handle but away from the outline, so the
    // handle's own colour is read.
    QCOMPARE(f.pixel(image, QPointF(300, 80) + QPointF(0, 4)), QColor(Qt::green));
}

void tst_LayoutPointItems::viewDrawnOutlines_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<QPointF>>("inked");
    QTest::addColumn<QList<QPointF>>("blank");
    // Vertices (50, 200), (100, 50), (250, 50), (300, 200), (350, 100).
    const QPointF chord23(175, 50), chord34(275, 125), chord45(325, 150);
    // The cubic's middle: (P0 + 3 P1 + 3 P2 + P3) / 8.
    const QPointF cubicMid(175, 87.5);
    QTest::newRow("bezier: a cubic, then straight")
        << 2 << QList<QPointF>{cubicMid, chord45} << QList<QPointF>{chord23, chord34};
    QTest::newRow("polyline: straight throughout")
        << 3 << QList<QPointF>{QPointF(75, 125), chord23, chord34, chord45}
        << QList<QPointF>{cubicMid};
    // A line accepts all five vertices but draws the stretch between the first two.
    QTest::newRow("line: first segment only")
        << 1 << QList<QPointF>{QPointF(75, 125)} << QList<QPointF>{chord23, chord34, chord45};
}

void tst_LayoutPointItems::viewDrawnOutlines()
{
    QFETCH(int, kind);
    QFETCH(QList<QPointF>, inked);
    QFETCH(QList<QPointF>, blank);
    ViewFixture f;
    GraphicsPolygonItem *item = MakeItem(kind);
    f.scene.addItem(item);
    QVERIFY(f.exposed());
    f.scene.drawing = item;
    for (const QPointF &p : {QPointF(50, 200), QPointF(100, 50), QPointF(250, 50), QPointF(300, 200)})
        f.click(p);
    // This double click falls far from the fourth vertex, so it adds the fifth one and nothing is
    // dropped.
    QTest::mouseDClick(f.view.viewport(), Qt::LeftButton, Qt::NoModifier, f.at(QPointF(350, 100)));
    QCOMPARE(item->points.size(), 5);
    // Hide the entry handles for a clean outline.
    for (SizeHandleRect *h : item->handles)
        h->setHandleState(0);
    const QImage image = f.grab();
    for (const QPointF &p : inked)
        QVERIFY2(InkNear(f, image, p), qPrintable(QString("no ink at %1,%2").arg(p.x()).arg(p.y())));
    for (const QPointF &p : blank)
        QVERIFY2(!InkNear(f, image, p), qPrintable(QString("ink at %1,%2").arg(p.x()).arg(p.y())));
    // No fill: the inside of the shape stays white.
    QCOMPARE(f.pixel(image, QPointF(175, 80)), QColor(Qt::white));
}

void tst_LayoutPointItems::viewVertexDrag()
{
    ViewFixture f;
    GraphicsPolygonItem *item = WithPoints(0, Poly({{100, 100}, {300, 100}, {200, 250}}));
    item->brush = QBrush(kFill);
    f.scene.addItem(item);
    item->commitGeometry();
    QVERIFY(f.exposed());
    // Selects the polygon, which shows its handles. The press that starts the drag finds visible
    // handles only.
    f.click(QPointF(200, 150));
    QVERIFY(item->isSelected());
    const QPointF apex = ScenePoints(item).at(2);
    QCOMPARE(apex, QPointF(200, 250));
    // Start and end lie on whole pixels, so nothing is lost in rounding and the new vertex can be
    // compared with (200, 180) directly.
    f.drag(apex, QPointF(200, 180));
    QCOMPARE(ScenePoints(item).at(2), QPointF(200, 180));
    QCOMPARE(item->initialPoints, item->points);
    // Deselected so that handles and the selection frame do not cover the pixels under test.
    item->setSelected(false);
    const QImage image = f.grab();
    // The middle of the new edge from (100, 100) to (200, 180). The next check reads (200, 200),
    // which was inside the old triangle and lies below the new one.
    QVERIFY(InkNear(f, image, QPointF(150, 140)));
    QCOMPARE(f.pixel(image, QPointF(200, 200)), QColor(Qt::white));
    QVERIFY(f.pixel(image, QPointF(200, 130)) != QColor(Qt::white));

    // Cloned, the copy moves on its own.
    auto *copy = static_cast<GraphicsPolygonItem *>(item->clone());
    f.scene.addItem(copy);
    // The copy is shifted by 100, so the points checked below are those read for the original with
    // 100 added to y.
    copy->moveBy(0, 100);
    QVERIFY(Near(ScenePoints(copy), ScenePoints(item).translated(0, 100)));
    const QImage both = f.grab();
    QVERIFY(InkNear(f, both, QPointF(150, 240)));
    QVERIFY(f.pixel(both, QPointF(200, 230)) != QColor(Qt::white));
}

void tst_LayoutPointItems::viewSizeHandleDrag()
{
    ViewFixture f;
    GraphicsPolygonItem *item = WithPoints(0, Poly({{100, 100}, {200, 100}, {150, 180}}));
    item->brush = QBrush(kFill);
    f.scene.addItem(item);
    item->commitGeometry();
    QVERIFY(f.exposed());
    f.click(QPointF(150, 120));
    QVERIFY(item->isSelected());
    const QRectF before = item->sceneBoundingRect();
    const QPointF right = item->mapToScene(item->handlePosition(4));
    // The 40 units downwards are there to be ignored: handle 4 changes the width, and the y values
    // checked below must come out exactly as before.
    f.drag(right, right + QPointF(100, 40));
    const QPolygonF sp = ScenePoints(item);
    // Twice as wide about the left edge; every y kept.
    QVERIFY(qAbs(sp.at(1).x() - 300) < 1.5);
    QCOMPARE(sp.at(0).y(), 100.0);
    QCOMPARE(sp.at(2).y(), 180.0);
    QVERIFY(qAbs(item->sceneBoundingRect().left() - before.left()) < 1.0);
    item->setSelected(false);
    const QImage image = f.grab();
    QVERIFY(InkNear(f, image, QPointF(250, 100)));
    // The stretched triangle has its corners near (100, 100), (300, 100) and (200, 180). At y 110
    // its right edge is near x 287, so 250 is inside; at y 170 it is near 212, so 250 is outside.
    QVERIFY(f.pixel(image, QPointF(250, 110)) != QColor(Qt::white));
    QCOMPARE(f.pixel(image, QPointF(250, 170)), QColor(Qt::white));
}

void tst_LayoutPointItems::viewGroupResizeAndClone()
{
    ViewFixture f;
    GraphicsPolygonItem *p = WithPoints(0, Poly({{100, 100}, {150, 100}, {150, 150}, {100, 150}}));
    GraphicsPolygonItem *q = WithPoints(0, Poly({{200, 100}, {250, 100}, {250, 150}, {200, 150}}));
    p->brush = q->brush = QBrush(kFill);
    f.scene.addItem(p);
    f.scene.addItem(q);
    GraphicsItemGroup *group = GraphicsItemGroup::createGroupFrom(QList<QGraphicsItem *>{p, q});
    f.scene.addItem(group);
    QVERIFY(f.exposed());
    // A click on a member selects the group.
    f.click(QPointF(125, 125));
    QVERIFY(group->isSelected());
    QVERIFY(!p->isSelected());
    const QRectF rect = group->sceneBoundingRect();
    // The pen is one unit wide and reaches half a unit beyond the outer edges at 100 and 250.
    QVERIFY(qAbs(rect.left() - 99.5) < 1e-9 && qAbs(rect.right() - 250.5) < 1e-9);
    // The selection frame around the members.
    QImage image = f.grab();
    // The frame runs just outside the rectangle: one unit above it shows the frame colour, four
    // units above is background again. At x 160 the spot is clear of the squares and of the middle
    // of the top edge at 175.
    QCOMPARE(f.pixel(image, QPointF(160, rect.top() - 1)), QColor(135, 206, 250));
    QCOMPARE(f.pixel(image, QPointF(160, rect.top() - 4)), QColor(Qt::white));

    // Handle 6 down by 50: the squares grow to twice their height.
    const QPointF bottom = group->mapToScene(group->handlePosition(6));
    // The rectangle is 51 high with its pen, from 99.5 to 150.5, so a drag of 51 doubles it before
    // pixel rounding. The lower vertices at 150 go to 99.5 + 50.5 * 2 = 200.5, and the upper ones
    // at 100 to 100.5, which the tolerances below allow.
    f.drag(bottom, bottom + QPointF(0, 51));
    QVERIFY(qAbs(group->sceneBoundingRect().bottom() - rect.bottom() - 51) < 1.5);
    QVERIFY(qAbs(ScenePoints(q).at(2).y() - 200) < 1.5);
    QVERIFY(QLineF(ScenePoints(q).at(0), QPointF(200, 100)).length() < 1);
    group->setSelected(false);
    image = f.grab();
    QVERIFY(InkNear(f, image, QPointF(225, ScenePoints(q).at(2).y())));
    QVERIFY(f.pixel(image, QPointF(225, 180)) != QColor(Qt::white));
    // The gap between the squares has to stay empty: the members grow, and the group itself paints
    // nothing there.
    QCOMPARE(f.pixel(image, QPointF(175, 180)), QColor(Qt::white));

    // The clone, moved, draws its own pair.
    auto *copy = static_cast<GraphicsItemGroup *>(group->clone());
    f.scene.addItem(copy);
    copy->moveBy(0, 90);
    image = f.grab();
    QVERIFY(InkNear(f, image, QPointF(125, 100 + 90)));
    // The original ends near y 200 and the copy reaches about 290, so colour at y 270 can come
    // from the copy alone.
    QVERIFY(f.pixel(image, QPointF(225, 270)) != QColor(Qt::white));
    QCOMPARE(copy->zValue(), group->zValue() + 0.1);
}

// The items are drawn in a real view and need a QApplication, which this macro creates when
// QtWidgets is in use.
QTEST_MAIN(tst_LayoutPointItems)
#include "tst_layoutpointitems.moc"
