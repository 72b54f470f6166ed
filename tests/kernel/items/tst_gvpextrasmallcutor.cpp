/*
 * Tests polygon merging and the ring cutting beneath it, partly against Shapely and partly against
 * results worked out by hand. A fixed table and seeded generators supply integer outlines, which
 * become polygon lists, are combined as union, intersection or difference, and are measured by
 * signed area and ring count. The Shapely answers are fetched in one batch before the first test
 * and looked up by case id and operation, so ids have to be distinct. Further tests build rings of
 * nodes directly to check splitting, joining, cut lookup and extraction. Outlines have y
 * downwards, the lists y upwards.
 */
#include "kernel/geometry/gvpcompletewatcher.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/gvpextrasmallcutor.h"
#include "tests/kernel/geometry/shapelyoracle.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPoint>
#include <QVector>
#include <QtTest/QtTest>

#include <algorithm>
#include <cmath>

using Outline = QVector<QPoint>;
using Outlines = QVector<Outline>;

// Test columns carry these types through QVariant, so addColumn and QFETCH need them declared as
// meta types. The macro has to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(Outline)
Q_DECLARE_METATYPE(Outlines)

namespace {

// The side from which clockwise is judged. SetDirections() and IsClockwise() both get this vector,
// so orienting and checking agree on the meaning.
const Vector3D kUp(0.0, 0.0, 1.0);

// The corners run clockwise on a screen with y downwards, provided l < r and t < b; swapping one
// of the pairs would reverse the direction.
Outline rect(int l, int t, int r, int b)
{
    return {{l, t}, {r, t}, {r, b}, {l, b}};
}

// A closed bezier polygon of the outline: the first point repeats at the end.
YPLXPolygon closedPolygon(const Outline& outline)
{
    // One slot more than the outline holds, for the repeated first point: four corners give five
    // points. Indexes are quint16 and outline[0] is read, so an outline needs at least one point
    // and fewer than 65535.
    YPLXPolygon poly(quint16(outline.size() + 1), 4);
    for (int i = 0; i < outline.size(); ++i)
        poly[quint16(i)] = GVPPoint(outline[i].x(), outline[i].y());
    poly[quint16(outline.size())] = GVPPoint(outline[0].x(), outline[0].y());
    return poly;
}

// The editor's input: every outline converted at scale 1, outer outlines
// clockwise and holes counter-clockwise.
GVPCompleteWatcher operand(const Outlines& outlines)
{
    YPLXPolyPolygon polys;
    for (const Outline& o : outlines)
        polys.Insert(closedPolygon(o));
    GVPCompleteWatcher list(polys, 1.0);
    // Directions are set over the whole list at once, so an outline lying inside another becomes a
    // hole here. shapesOperand() avoids that by handing over one outline at a time.
    list.SetDirections(kUp);
    return list;
}

// Area enclosed by the list: clockwise outlines count positive, holes negative.
double areaOf(const GVPCompleteWatcher& list)
{
    // Half the shoelace sum of a ring is negative for clockwise points when y runs upwards, hence
    // the subtraction below. rect(0, 0, 10, 10) is held as (0,0), (10,0), (10,-10), (0,-10); its
    // sum is -200, which adds 100 to the area.
    double area = 0.0;
    for (quint16 i = 0; i < list.Count(); ++i) {
        const GVPSmallWatcher& poly = list.GetObject(i);
        const quint16 n = poly.GetPointCount();
        double twice = 0.0;
        for (quint16 k = 0; k < n; ++k) {
            const Vector3D& p = poly[k];
            // The modulo joins the last point to the first. A polygon without points skips the
            // loop, so n is not zero here.
            const Vector3D& q = poly[quint16((k + 1) % n)];
            twice += p.x * q.y - q.x * p.y;
        }
        area -= twice / 2.0;
    }
    return area;
}

// Every outline oriented on its own, as the editor does with each marked shape.
GVPCompleteWatcher shapesOperand(const Outlines& outlines)
{
    // Orientation is settled inside operand() before the insert, so a square that starts inside an
    // earlier one still counts as filled area.
    GVPCompleteWatcher all;
    for (const Outline& o : outlines)
        all.Insert(operand({o}));
    return all;
}

// The three editor commands on two operands.
GVPCompleteWatcher combine(const Outlines& a, const Outlines& b, const QString& op, bool shapes = false)
{
    GVPCompleteWatcher first = shapes ? shapesOperand(a) : operand(a);
    GVPCompleteWatcher second = shapes ? shapesOperand(b) : operand(b);
    if (op == "union") {
        // Both operands have their directions by now, so Merge()'s first flag, which reorients the
        // input, stays false in all three branches. The second flag asks for the common area
        // instead of the union.
        first.Insert(second);
        first.Merge(false, false);
    } else if (op == "intersection") {
        // Each operand is united on its own first. The common-area merge sees a single list and
        // cannot tell the operands apart, so two overlapping pieces of a, say (0,0)-(10,10) and
        // (5,5)-(15,15), would otherwise yield (5,5)-(10,10) even where b has nothing.
        first.Merge(false, false);
        second.Merge(false, false);
        first.Insert(second);
        first.Merge(false, true);
    } else {
        // Whatever is not named above is computed as a difference.
        first.Merge(false, false);
        second.Merge(false, false);
        // Reversed outlines count as holes, so uniting them with the first operand takes their
        // area away. The flip has to follow second's own merge: a union drops a lone
        // counter-clockwise outline, which would leave nothing to subtract.
        second.FlipDirections();
        first.Insert(second);
        first.Merge(false, false);
        first.Merge(false, false);
    }
    return first;
}

// Goes back from the list's coordinates to those of Outline by turning y over again. The casts cut
// off fractions, so this suits results with whole coordinates.
QVector<QPoint> screenPoints(const GVPSmallWatcher& poly)
{
    QVector<QPoint> pts;
    for (quint16 i = 0; i < poly.GetPointCount(); ++i)
        pts << QPoint(int(poly[i].x), int(-poly[i].y));
    return pts;
}

// Text for failure messages, with a bar between the pieces; a single triangle reads [(15,25)
// (30,5) (35,30)].
QString describe(const Outlines& outlines)
{
    QStringList rings;
    for (const Outline& o : outlines) {
        QStringList pts;
        for (const QPoint& p : o)
            pts << QString("(%1,%2)").arg(p.x()).arg(p.y());
        rings << pts.join(' ');
    }
    return "[" + rings.join(" | ") + "]";
}

// id is a bare pointer, so the text behind it must outlive the table. Literals do, and generated
// names are kept in static vectors for this reason.
struct OracleCase
{
    const char* id;
    Outlines a;
    Outlines b;
    // Every outline a shape of its own, as when several shapes are marked,
    // instead of the pieces of one path.
    bool shapes = false;
};

// Builds the table on the first call and returns the same one afterwards. The Shapely rows refer
// to cases by position, so order and content must not change during a run.
const QVector<OracleCase>& oracleCases()
{
    // Holes carry no mark of their own. In {rect(0, 0, 40, 40), rect(10, 10, 30, 30)} the second
    // outline becomes one because operand() finds it inside the first, leaving an area of 1600 -
    // 400 = 1200.
    static const QVector<OracleCase> cases{
        {"overlapping squares", {rect(0, 0, 10, 10)}, {rect(5, 5, 15, 15)}},
        {"disjoint squares", {rect(0, 0, 10, 10)}, {rect(20, 0, 30, 10)}},
        {"square inside square", {rect(0, 0, 30, 30)}, {rect(10, 10, 20, 20)}},
        {"square around square", {rect(10, 10, 20, 20)}, {rect(0, 0, 30, 30)}},
        {"triangle over a square corner", {rect(0, 0, 20, 20)}, {{{15, 25}, {30, 5}, {35, 30}}}},
        {"diagonal crossings off the grid", {{{0, 0}, {17, 3}, {9, 21}}}, {{{2, 14}, {19, 15}, {11, -4}}}},
        {"plus sign of two bars", {rect(0, 10, 30, 20)}, {rect(10, 0, 20, 30)}},
        {"bar through a concave L", {{{0, 0}, {10, 0}, {10, 20}, {30, 20}, {30, 30}, {0, 30}}}, {rect(5, 10, 40, 25)}},
        {"comb against a bar", {{{0, 0}, {10, 0}, {10, 20}, {20, 20}, {20, 0}, {30, 0}, {30, 20}, {40, 20},
                                 {40, 0}, {50, 0}, {50, 40}, {0, 40}}},
         {rect(-5, 10, 55, 30)}},
        {"diamond over a square", {rect(0, 0, 20, 20)}, {{{10, -5}, {25, 10}, {10, 25}, {-5, 10}}}},
        {"square with a hole against a bar", {rect(0, 0, 40, 40), rect(10, 10, 30, 30)}, {rect(20, -10, 50, 20)}},
        {"bar inside the hole", {rect(0, 0, 40, 40), rect(10, 10, 30, 30)}, {rect(15, 15, 25, 25)}},
        {"octagon against a star", {{{10, 0}, {20, 0}, {30, 10}, {30, 20}, {20, 30}, {10, 30}, {0, 20}, {0, 10}}},
         {{{15, -5}, {19, 10}, {35, 15}, {19, 19}, {15, 35}, {11, 19}, {-5, 15}, {11, 11}}}},
        {"squares sharing an edge", {rect(0, 0, 10, 10)}, {rect(10, 0, 20, 10)}},
        {"squares sharing part of an edge", {rect(0, 0, 10, 10)}, {rect(10, 5, 20, 15)}},
        {"overlapping along collinear edges", {rect(0, 0, 10, 10)}, {rect(0, 5, 10, 15)}},
        {"squares meeting at one corner", {rect(0, 0, 10, 10)}, {rect(10, 10, 20, 20)}},
        {"two targets for one bar", {rect(0, 0, 10, 10), rect(20, 0, 30, 10)}, {rect(5, 2, 25, 8)}},
        {"identical squares", {rect(0, 0, 10, 10)}, {rect(0, 0, 10, 10)}},
        {"inner square touching the outline", {rect(0, 0, 20, 20)}, {rect(0, 5, 10, 15)}},
        {"triangle on a square's edge", {rect(0, 0, 20, 20)}, {{{5, 20}, {15, 20}, {10, 30}}}},
        // Pieces of one path that touch: each starts on the other's outline.
        {"piece starting on another's right edge", {rect(0, 0, 10, 10), {{10, 3}, {20, 3}, {20, 7}, {10, 7}}},
         {rect(5, 5, 15, 15)}},
        {"piece starting on another's left edge", {rect(10, 0, 20, 10), {{10, 3}, {10, 7}, {0, 7}, {0, 3}}},
         {rect(5, 5, 15, 15)}},
        {"piece starting on another's top edge", {rect(0, 10, 10, 20), {{3, 10}, {3, 0}, {7, 0}, {7, 10}}},
         {rect(5, 5, 15, 15)}},
        {"piece starting on another's bottom edge", {rect(0, 0, 10, 10), {{3, 10}, {7, 10}, {7, 20}, {3, 20}}},
         {rect(5, 5, 15, 15)}},
        {"piece sharing a whole edge, started on it", {rect(0, 0, 10, 10), {{10, 10}, {10, 0}, {20, 0}, {20, 10}}},
         {rect(5, 5, 15, 15)}},
        {"piece touching at the bottom-right corner", {rect(0, 0, 10, 10), rect(10, 10, 20, 20)},
         {rect(5, 5, 15, 15)}},
        {"piece touching at the top-right corner", {rect(0, 0, 10, 10), {{10, 0}, {20, -10}, {20, 0}}},
         {rect(5, -5, 15, 5)}},
        {"piece touching at the top-left corner", {rect(10, 10, 20, 20), {{10, 10}, {0, 10}, {0, 0}}},
         {rect(5, 5, 15, 15)}},
        {"hole starting on the outline's right edge", {rect(0, 0, 40, 40), {{40, 10}, {40, 30}, {20, 30}, {20, 10}}},
         {rect(30, 5, 50, 35)}},
        {"hole starting on the outline's left edge", {rect(0, 0, 40, 40), {{0, 10}, {20, 10}, {20, 30}, {0, 30}}},
         {rect(-10, 5, 10, 35)}},
        {"hole starting on the outline's top edge", {rect(0, 0, 40, 40), {{10, 0}, {30, 0}, {30, 20}, {10, 20}}},
         {rect(5, -10, 35, 10)}},
        {"island touching the hole's right edge", {rect(0, 0, 40, 40), rect(10, 10, 30, 30),
                                                   {{30, 15}, {30, 25}, {20, 25}, {20, 15}}},
         {rect(15, 0, 25, 40)}},
        {"island touching the hole's left edge", {rect(0, 0, 40, 40), rect(10, 10, 30, 30),
                                                  {{10, 15}, {20, 15}, {20, 25}, {10, 25}}},
         {rect(15, 0, 25, 40)}},
        {"island touching the hole's bottom edge", {rect(0, 0, 40, 40), rect(10, 10, 30, 30),
                                                    {{15, 30}, {15, 20}, {25, 20}, {25, 30}}},
         {rect(0, 15, 40, 25)}},
        {"hole sharing three sides with its outline", {rect(0, 0, 20, 10), rect(0, 0, 10, 10)},
         {rect(5, 5, 15, 15)}},
        {"touching pieces in the second operand", {rect(5, 5, 15, 15)},
         {rect(0, 0, 10, 10), {{10, 3}, {20, 3}, {20, 7}, {10, 7}}, {{3, 10}, {7, 10}, {7, 20}, {3, 20}}}},
        // Three outlines meeting at one corner, two of them along common edges.
        {"three rects sharing a corner and edges", {rect(0, 20, 5, 25)}, {rect(0, 20, 5, 35), rect(5, 20, 20, 30)}},
        {"hole sharing a corner with a third piece", {rect(0, 20, 5, 25), rect(0, 20, 5, 35), rect(5, 20, 20, 30)},
         {{{2, 40}, {12, 15}, {18, 38}}}},
        {"two pieces along one edge, one apart",
         {{{20, 5}, {20, 0}, {25, 0}, {25, 5}}, {{5, 40}, {5, 20}, {20, 20}, {20, 40}},
          {{15, 20}, {0, 20}, {0, 10}, {15, 10}}},
         {{{15, 35}, {42, 27}, {2, 8}}}},
        {"four squares around one corner", {rect(0, 0, 10, 10), rect(10, 10, 20, 20)},
         {rect(10, 0, 20, 10), rect(0, 10, 10, 20)}},
        {"four squares around one corner, one operand", {rect(0, 0, 10, 10), rect(10, 10, 20, 20), rect(10, 0, 20, 10),
                                                         rect(0, 10, 10, 20)},
         {rect(5, 5, 15, 15)}},
        {"pinwheel of four bars", {rect(0, 0, 10, 5), rect(10, 0, 15, 10), rect(5, 10, 15, 15), rect(0, 5, 5, 15)},
         {rect(5, 5, 10, 10)}},
        {"outline pinching off a hole", {{{0, 0}, {30, 0}, {30, 30}, {15, 30}, {20, 20}, {10, 20}, {15, 30}, {0, 30}}},
         {rect(5, 10, 25, 25)}},
        {"three pieces meeting at a corner",
         {{{0, 15}, {15, 15}, {15, 35}, {0, 35}}, {{15, 15}, {15, 10}, {30, 10}, {30, 15}},
          {{25, 15}, {25, 30}, {15, 30}, {15, 15}}},
         {{{8, 56}, {19, 10}, {42, 33}}}},
    };
    static QVector<OracleCase> all;
    // Without this check a later call would append the generated cases a second time.
    if (all.isEmpty()) {
        all = cases;
        // Triangles from a fixed-seed generator: crossings at arbitrary points.
        quint32 seed = 12345;
        // A linear congruential generator modulo 2^32 whose upper 16 bits supply the value. From
        // 12345 the seed becomes 3554416254, its upper half is 54236, and next(60) returns 56.
        auto next = [&seed](int range) {
            seed = seed * 1103515245u + 12345u;
            return int((seed >> 16) % quint32(range));
        };
        static QVector<QByteArray> names;
        // Case ids point into these byte arrays, so room for all of them is reserved up front and
        // the entries stay in place: 120 names here and 100 for the touching pieces further down.
        // Adding more names calls for a larger number.
        names.reserve(220);
        auto triangle = [&]() {
            for (;;) {
                Outline t{{next(60), next(60)}, {next(60), next(60)}, {next(60), next(60)}};
                // Twice the signed area, as the cross product of two sides. Corners on or near one
                // line are drawn again: (0,0), (10,0), (0,4) gives exactly 40 and is rejected, so
                // accepted triangles cover more than 20 square units.
                const qint64 twice = qint64(t[1].x() - t[0].x()) * (t[2].y() - t[0].y())
                    - qint64(t[2].x() - t[0].x()) * (t[1].y() - t[0].y());
                if (std::abs(twice) > 40)
                    return t;
            }
        };
        // Rectangles on a coarse grid: shared edges and corners are common.
        auto gridRect = [&]() {
            // Left and top fall on 0, 5, 10, 15 or 20 and the sides measure 5 to 20, so nothing
            // reaches beyond 40.
            const int l = 5 * next(5), t = 5 * next(5);
            return rect(l, t, l + 5 * (1 + next(4)), t + 5 * (1 + next(4)));
        };
        // Star-shaped pentagons: concave outlines without self-crossings.
        auto pentagon = [&]() {
            // The corners sit at rising angles, 72 degrees apart, around one centre, with radii
            // from 6 to 25. A short radius between two long ones produces the concave bend.
            const int cx = 20 + next(20), cy = 20 + next(20);
            Outline p;
            for (int k = 0; k < 5; ++k) {
                const double angle = 2.0 * M_PI * k / 5.0;
                const int radius = 6 + next(20);
                p << QPoint(cx + int(radius * std::cos(angle)), cy + int(radius * std::sin(angle)));
            }
            return p;
        };
        // Three runs of 40. The limits 40 and 80 have to match those of the three loops below,
        // which pick their names by the same index.
        for (int i = 0; i < 120; ++i)
            names << QByteArray(i < 40 ? "random triangles " : i < 80 ? "random grid rectangles " : "random pentagons ")
                    + QByteArray::number(i % 40);
        for (int i = 0; i < 40; ++i)
            all.append({names[i].constData(), {triangle()}, {triangle()}});
        for (int i = 40; i < 80; ++i)
            all.append({names[i].constData(), {gridRect()}, {gridRect()}});
        for (int i = 80; i < 120; ++i)
            all.append({names[i].constData(), {pentagon()}, {pentagon()}});

        // Paths of three grid rectangles that share edges and corners but no
        // area (or lie inside one another), each started at a random corner in
        // a random direction, against a triangle or another such path.
        quint32 pieceSeed = 4242;
        // A stream of its own, so a change in the number of draws here does not shift the
        // triangles, rectangles and pentagons above, or the other way round.
        auto pick = [&pieceSeed](int range) {
            pieceSeed = pieceSeed * 1103515245u + 12345u;
            return int((pieceSeed >> 16) % quint32(range));
        };
        // Draws whole sets of three until one qualifies: no pair may be equal or overlap in part,
        // and at least one pair must touch or be nested.
        auto pieces = [&]() {
            for (;;) {
                QVector<QRect> rects;
                for (int k = 0; k < 3; ++k) {
                    const int l = 5 * pick(6), t = 5 * pick(6);
                    // A QRect made from two corners returns just these values from right() and
                    // bottom(), although its width() counts one more. The test below therefore
                    // works with the edges.
                    rects << QRect(QPoint(l, t), QPoint(l + 5 * (1 + pick(4)), t + 5 * (1 + pick(4))));
                }
                bool ok = true, touching = false;
                for (int i = 0; i < 3 && ok; ++i) {
                    for (int j = i + 1; j < 3 && ok; ++j) {
                        const QRect& p = rects[i];
                        const QRect& q = rects[j];
                        // Extent of the common part in x, with h doing the same in y. Both
                        // positive means shared area, zero means contact and a negative value a
                        // gap. (0,0)-(10,10) and (10,0)-(20,10) give w = 0 and h = 10, so they
                        // share an edge.
                        const int w = std::min(p.right(), q.right()) - std::max(p.left(), q.left());
                        const int h = std::min(p.bottom(), q.bottom()) - std::max(p.top(), q.top());
                        // contains() accepts a rectangle that reaches the other's border, and
                        // equal ones contain each other. The last condition takes equal ones out
                        // again, so they are rejected as an overlap.
                        const bool nested = (p.contains(q) || q.contains(p)) && p != q;
                        if (w > 0 && h > 0 && !nested)
                            ok = false;
                        else if (w >= 0 && h >= 0)
                            touching = true;
                    }
                }
                if (!ok || !touching)
                    continue;
                Outlines result;
                for (const QRect& r : rects) {
                    Outline o = rect(r.left(), r.top(), r.right(), r.bottom());
                    // Changes the starting corner, and below it the direction, without moving the
                    // shape. The result must not depend on where a piece begins or which way it
                    // was drawn.
                    std::rotate(o.begin(), o.begin() + pick(4), o.end());
                    if (pick(2))
                        std::reverse(o.begin(), o.end());
                    result << o;
                }
                return result;
            }
        };
        auto pieceTriangle = [&]() {
            for (;;) {
                Outline t{{pick(50), pick(50)}, {pick(50), pick(50)}, {pick(50), pick(50)}};
                const qint64 twice = qint64(t[1].x() - t[0].x()) * (t[2].y() - t[0].y())
                    - qint64(t[2].x() - t[0].x()) * (t[1].y() - t[0].y());
                if (std::abs(twice) > 40)
                    return t;
            }
        };
        // These names follow the 120 already stored, which is why the two loops below add 120 to
        // their index.
        for (int i = 0; i < 100; ++i)
            names << QByteArray(i < 50 ? "touching pieces and a triangle " : "touching pieces on both sides ")
                    + QByteArray::number(i % 50);
        for (int i = 0; i < 50; ++i)
            all.append({names[120 + i].constData(), pieces(), {pieceTriangle()}});
        for (int i = 50; i < 100; ++i)
            all.append({names[120 + i].constData(), pieces(), pieces()});

        // Squares as shapes of their own, many overlapping several others,
        // and long wavy outlines: rings large enough to be looked up through
        // the cutter's filing of edges. The first case is the smallest where
        // the pieces of one path would differ: the small square starts
        // inside the large one, which would make it a hole.
        all.append({"squares as shapes, one starting inside another", {{{3, 2}, {15, 2}, {15, 14}, {3, 14}},
                                                                       {{13, 7}, {19, 7}, {19, 13}, {13, 13}}},
                    {{{9, 8}, {30, 8}, {30, 29}, {9, 29}}}, true});
        quint32 squareSeed = 20261217;
        // field limits the top left corner, while the side is 20 to 60 regardless. The seed is
        // captured by reference, so the sequence runs on from call to call and through the grid
        // squares below.
        auto square = [&squareSeed](int field) {
            auto draw = [&squareSeed](int range) {
                squareSeed = squareSeed * 1103515245u + 12345u;
                return int((squareSeed >> 16) % quint32(range));
            };
            const int l = draw(field), t = draw(field), side = 20 + draw(41);
            return rect(l, t, l + side, t + side);
        };
        static QVector<QByteArray> shapeNames;
        shapeNames.reserve(16);
        for (int count : {6, 12, 30, 60, 120}) {
            shapeNames << "overlapping squares as shapes: " + QByteArray::number(count);
            // The field widens with the root of the count, which keeps the density about even: 6
            // squares start within 61 units, 120 within 273.
            const int field = int(std::sqrt(double(count)) * 25.0);
            OracleCase c{shapeNames.last().constData(), {}, {}, true};
            // Squares go to the two operands in turn: even numbers to a, odd ones to b.
            for (int i = 0; i < count; ++i)
                (i % 2 ? c.b : c.a) << square(field);
            all.append(c);
        }
        // Squares on a coarse grid as shapes: many share edges and corners,
        // so the united parts of a large set touch each other everywhere.
        for (int count : {10, 24, 50, 100}) {
            shapeNames << "grid squares as shapes: " + QByteArray::number(count);
            // The number of starting positions grows with the count: 10 squares share 6 by 6 of
            // them, 100 squares 20 by 20.
            const int cells = int(std::sqrt(double(count)) * 2.0);
            OracleCase c{shapeNames.last().constData(), {}, {}, true};
            for (int i = 0; i < count; ++i) {
                // square() serves here as a source of three numbers that are then mapped to the
                // grid. A corner at (2,3) with side 27 becomes left 10, top 15 and side 5 * (1 +
                // 27 % 4) = 20.
                const Outline s = square(cells);
                const int l = 5 * (s[0].x() % cells), t = 5 * (s[0].y() % cells);
                const int side = 5 * (1 + (s[1].x() - s[0].x()) % 4);
                (i % 2 ? c.b : c.a) << rect(l, t, l + side, t + side);
            }
            all.append(c);
        }
        // A circle whose radius swings with two sine waves. The amplitudes stay well below r, so
        // the radius remains positive and the outline goes round its centre once: in the first
        // call it is at least 3000 - 600 - 250 = 2150.
        auto wavy = [](int points, double cx, double cy, double r, double a1, int k1, double a2, int k2,
                       double phase) {
            Outline o;
            for (int i = 0; i < points; ++i) {
                const double t = 2.0 * M_PI * i / points;
                const double rr = r + a1 * std::sin(k1 * t + phase) + a2 * std::sin(k2 * t);
                const QPoint p(int(std::lround(cx + rr * std::cos(t))), int(std::lround(cy + rr * std::sin(t))));
                // Rounding can bring neighbouring points together. A point equal to the previous
                // or the first one is left out, so no edge has zero length, not even the closing
                // one.
                if (o.isEmpty() || (o.last() != p && o.first() != p))
                    o << p;
            }
            return o;
        };
        all.append({"wavy outlines of 1000 points", {wavy(1000, 0, 0, 3000, 600, 5, 250, 13, 0.0)},
                    {wavy(1000, 900, 400, 2800, 500, 7, 300, 11, 0.5)}});
        // The hole lies wholly inside its outline: it reaches at most about 100 + 1500 + 200 + 80
        // = 1880 from the origin, where the outline keeps a distance of about 3000 - 300 - 100 =
        // 2600 or more.
        all.append({"wavy outline with a wavy hole against a wavy bar",
                    {wavy(400, 0, 0, 3000, 300, 6, 100, 17, 0.0), wavy(300, 100, 0, 1500, 200, 5, 80, 9, 0.3)},
                    {wavy(500, 2000, 0, 1800, 400, 4, 150, 15, 1.0)}});
        // Every point on one vertical: sweeps that order a ring's edges by x
        // meet nothing but equal keys.
        Outline comb;
        // 70 points one way and the 68 between the ends on the way back make 138. Leaving out both
        // ends on the return avoids repeated neighbours. The outline encloses no area.
        for (int y = 0; y < 70; ++y)
            comb << QPoint(0, y);
        for (int y = 68; y > 0; --y)
            comb << QPoint(0, y);
        all.append({"zero-width outline of 138 points across a square", {comb}, {rect(-5, 10, 5, 20)}});
    }
    return all;
}

// These strings go to combine() and to the Shapely script and are part of the reference keys. A
// new one needs its own branch in combine(), where it would otherwise run as a difference.
const QStringList kOperations{"union", "intersection", "difference"};

} // namespace

// QtTest calls the private slots itself, initTestCase() before the others. A slot whose name ends
// in _data supplies the rows for its namesake, which then runs once for each row.
class tst_GVPExtraSmallCutor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void againstShapely_data();
    void againstShapely();
    void mergeExamples_data();
    void mergeExamples();
    void openPolygonsPassThrough();
    void figureEightSplitsIntoRingsOfItsOrientation();
    void orientSwitchReversesCounterClockwiseInput();
    void cornerContactStaysSeparate();
    void ringsSplitAndJoinAtSwappedSuccessors();
    void crossoverAtATouchPoint_data();
    void crossoverAtATouchPoint();
    void volumes_data();
    void volumes();
    void nodeListExtractsRingsAndDropsSlivers();
    void existingCutMatchesEitherOrder();
    void solvedCutsComeOutAsFromTheNodeList();
    void emptyAndDegenerateInput();
    void linkAfterJoinsTheRingBehindTheNode();
    void tangledOutlinesComeOutAsClosedRings();

private:
    // Shapely's answers, one object with area and rings for each key. The key is the case id, a
    // colon and the operation, as in "identical squares:union".
    QJsonObject m_reference;
};

void tst_GVPExtraSmallCutor::initTestCase()
{
    QJsonArray cases;
    // The outlines go out as they stand, in screen coordinates and without the closing point. The
    // shapes flag travels with them because it decides whether an inner outline is a hole or a
    // shape.
    auto outlinesJson = [](const Outlines& outlines) {
        QJsonArray rings;
        for (const Outline& o : outlines) {
            QJsonArray ring;
            for (const QPoint& p : o)
                ring.append(QJsonArray{p.x(), p.y()});
            rings.append(ring);
        }
        return rings;
    };
    for (const OracleCase& c : oracleCases()) {
        for (const QString& op : kOperations) {
            cases.append(QJsonObject{{"id", QString::fromUtf8(c.id) + ":" + op},
                                     {"op", op},
                                     {"a", outlinesJson(c.a)},
                                     {"b", outlinesJson(c.b)},
                                     {"shapes", c.shapes}});
        }
    }
    // A single call covers the whole table, so the rows of againstShapely() need no more than a
    // lookup.
    runShapelyOracle(QStringLiteral(GV_TEST_DATA_DIR "/cutter_oracle.py"), cases, &m_reference);
}

void tst_GVPExtraSmallCutor::againstShapely_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("op");
    for (int i = 0; i < oracleCases().size(); ++i) {
        for (const QString& op : kOperations) {
            // This name is for display and for picking a row. The key into m_reference is put
            // together separately and has no space after the colon.
            const QByteArray name = QByteArray(oracleCases()[i].id) + ": " + op.toLatin1();
            QTest::newRow(name.constData()) << i << op;
        }
    }
}

void tst_GVPExtraSmallCutor::againstShapely()
{
    QFETCH(int, index);
    QFETCH(QString, op);
    const OracleCase& c = oracleCases()[index];
    const QJsonObject ref = m_reference.value(QString::fromUtf8(c.id) + ":" + op).toObject();
    const GVPCompleteWatcher result = combine(c.a, c.b, op, c.shapes);
    const double expected = ref.value("area").toDouble();
    // The tolerance is relative for areas above 1 and fixed below. Two overlapping squares unite
    // to 100 + 100 - 25 = 175, which allows 0.000175; an expected area of 0 still leaves 0.000001
    // for rounding.
    QVERIFY2(std::fabs(areaOf(result) - expected) <= 1e-6 * std::max(1.0, expected),
             qPrintable(QString("area %1, shapely %2 for %3 and %4")
                            .arg(areaOf(result))
                            .arg(expected)
                            .arg(describe(c.a), describe(c.b))));
    // Equal area does not prove equal outlines: two squares of 100 that meet at a corner cover 200
    // whether they come out as one ring or as two.
    QVERIFY2(int(result.Count()) == ref.value("rings").toInt(),
             qPrintable(QString("%1 rings, shapely %2 for %3 and %4")
                            .arg(result.Count())
                            .arg(ref.value("rings").toInt())
                            .arg(describe(c.a), describe(c.b))));
    for (quint16 i = 0; i < result.Count(); ++i)
        QVERIFY(result.GetObject(i).IsClosed());
}

namespace {

// Rings compared as point sets: where a ring starts is not part of these cases.
QVector<QVector<QPoint>> sortedRings(const GVPCompleteWatcher& list)
{
    // Sorting also loses the direction of a ring and the way its points are connected, so
    // mergeExamples() checks the direction separately. The rings stay in list order, and expected
    // lists have to name them in that order.
    QVector<QVector<QPoint>> rings;
    for (quint16 i = 0; i < list.Count(); ++i) {
        QVector<QPoint> pts = screenPoints(list.GetObject(i));
        std::sort(pts.begin(), pts.end(), [](const QPoint& a, const QPoint& b) {
            return a.x() != b.x() ? a.x() < b.x() : a.y() < b.y();
        });
        rings << pts;
    }
    return rings;
}

// Unlike operand(), this leaves out SetDirections(), so the merge under test meets the direction
// in which the points were written.
GVPCompleteWatcher plainList(const Outlines& outlines)
{
    YPLXPolyPolygon polys;
    for (const Outline& o : outlines)
        polys.Insert(closedPolygon(o));
    return GVPCompleteWatcher(polys, 1.0);
}

} // namespace

void tst_GVPExtraSmallCutor::mergeExamples_data()
{
    QTest::addColumn<Outlines>("input");
    QTest::addColumn<bool>("intersect");
    QTest::addColumn<Outlines>("expected");

    const Outlines overlapping{rect(0, 0, 10, 10), rect(5, 5, 15, 15)};
    // The outlines cross at (10,5) and (5,10), which become corners of the union, while the
    // covered corners (10,10) and (5,5) vanish.
    QTest::newRow("union of overlapping squares has eight corners")
        << overlapping << false
        << Outlines{{{0, 0}, {10, 0}, {10, 5}, {15, 5}, {15, 15}, {5, 15}, {5, 10}, {0, 10}}};
    QTest::newRow("common area of overlapping squares")
        << overlapping << true << Outlines{rect(5, 5, 10, 10)};
    // The inner square runs clockwise like the outer one and is not a hole here, so a union
    // swallows it instead of cutting it out.
    const Outlines nested{rect(0, 0, 30, 30), rect(10, 10, 20, 20)};
    QTest::newRow("union drops the inner square") << nested << false << Outlines{rect(0, 0, 30, 30)};
    QTest::newRow("common area keeps only the inner square") << nested << true << Outlines{rect(10, 10, 20, 20)};
    // (5,20) and (0,25) lie on straight edges of the united shape. Corners of the input rectangles
    // stay in the result there although the outline does not turn at them.
    QTest::newRow("union of three rects meeting at a corner")
        << Outlines{rect(0, 20, 5, 25), rect(0, 20, 5, 35), rect(5, 20, 20, 30)} << false
        << Outlines{{{0, 20}, {5, 20}, {20, 20}, {20, 30}, {5, 30}, {5, 35}, {0, 35}, {0, 25}}};
    QTest::newRow("common area of disjoint squares is empty")
        << Outlines{rect(0, 0, 10, 10), rect(20, 0, 30, 10)} << true << Outlines{};
}

void tst_GVPExtraSmallCutor::mergeExamples()
{
    QFETCH(Outlines, input);
    QFETCH(bool, intersect);
    QFETCH(Outlines, expected);
    GVPCompleteWatcher list = plainList(input);
    list.Merge(false, intersect);
    QCOMPARE(sortedRings(list), sortedRings(plainList(expected)));
    for (quint16 i = 0; i < list.Count(); ++i) {
        QVERIFY(list.GetObject(i).IsClosed());
        QVERIFY(list.GetObject(i).IsClockwise(kUp));
    }
}

void tst_GVPExtraSmallCutor::openPolygonsPassThrough()
{
    YPLXPolyPolygon polys;
    // The last point differs from the first, which makes this an open line, and (5,0) is entered
    // twice to show that repeats are removed. Both open polygons go in ahead of the squares but
    // are expected behind them.
    YPLXPolygon open(4, 4);
    open[0] = GVPPoint(0, 0);
    open[1] = GVPPoint(5, 0);
    open[2] = GVPPoint(5, 0);
    open[3] = GVPPoint(5, 7);
    polys.Insert(open);
    YPLXPolygon pair(2, 4);
    pair[0] = GVPPoint(1, 1);
    pair[1] = GVPPoint(3, 4);
    polys.Insert(pair);
    polys.Insert(closedPolygon(rect(0, 0, 10, 10)));
    polys.Insert(closedPolygon(rect(20, 0, 30, 10)));
    GVPCompleteWatcher list(polys, 1.0);
    list.Merge(false, false);

    QCOMPARE(int(list.Count()), 4);
    QVERIFY(list.GetObject(0).IsClosed());
    QVERIFY(list.GetObject(1).IsClosed());
    // A square that was never cut starts with the corner before its closing point.
    QCOMPARE(screenPoints(list.GetObject(0)), (QVector<QPoint>{{0, 10}, {0, 0}, {10, 0}, {10, 10}}));
    QCOMPARE(screenPoints(list.GetObject(1)), (QVector<QPoint>{{20, 10}, {20, 0}, {30, 0}, {30, 10}}));
    // The open pieces follow the outlines with only their repeated points removed.
    QVERIFY(!list.GetObject(2).IsClosed());
    QCOMPARE(screenPoints(list.GetObject(2)), (QVector<QPoint>{{0, 0}, {5, 0}, {5, 7}}));
    QCOMPARE(screenPoints(list.GetObject(3)), (QVector<QPoint>{{1, 1}, {3, 4}}));
}

void tst_GVPExtraSmallCutor::figureEightSplitsIntoRingsOfItsOrientation()
{
    // The bow tie crosses itself once at (10, 5).
    const Outline bowTie{{0, 0}, {20, 10}, {20, 0}, {0, 10}};
    // The test runs in both directions and reads the orientation from the ring, so it does not
    // assume which of the two counts as clockwise.
    for (bool flip : {false, true}) {
        GVPCompleteWatcher list = plainList({bowTie});
        if (flip)
            list.FlipDirections();
        GVPExtraSmallCutor cutor;
        cutor.AddGVPCompleteWatcher(list, false);
        // Has to be read before the cut, because ring 0 is just one of the two halves afterwards.
        const int orientation = cutor.Ring(0)->GetOrientation();
        cutor.RemoveSelfIntersections();
        // Followed along the bow tie, the halves turn opposite ways: (0,0), (10,5), (0,10) against
        // (10,5), (20,10), (20,0). For both to have the same orientation, one of them must have
        // been reversed.
        QCOMPARE(int(cutor.RingCount()), 2);
        for (unsigned long i = 0; i < cutor.RingCount(); ++i)
            QCOMPARE(cutor.Ring(i)->GetOrientation(), orientation);

        // Clockwise pieces are outlines and survive a union; the reversed
        // bow tie gives two holes, which a union drops.
        list.Merge(false, false);
        QCOMPARE(int(list.Count()), orientation == 1 ? 2 : 0);
        // Each half is a triangle with base 10 and height 10, so it covers 50 and the pair 100.
        QCOMPARE(areaOf(list), orientation == 1 ? 100.0 : 0.0);
    }
}

void tst_GVPExtraSmallCutor::orientSwitchReversesCounterClockwiseInput()
{
    // Runs down the left side first, then right and up, which is counter-clockwise on the screen.
    // plainList() leaves it that way.
    const Outline counterClockwise{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    GVPCompleteWatcher oriented = plainList({counterClockwise});
    QVERIFY(!oriented.GetObject(0).IsClockwise(kUp));
    oriented.Merge(true, false);
    QCOMPARE(int(oriented.Count()), 1);
    QVERIFY(oriented.GetObject(0).IsClockwise(kUp));
    QCOMPARE(areaOf(oriented), 100.0);

    // Left as it is, a counter-clockwise outline counts as a hole and is dropped.
    GVPCompleteWatcher unoriented = plainList({counterClockwise});
    unoriented.Merge(false, false);
    QCOMPARE(int(unoriented.Count()), 0);
}

void tst_GVPExtraSmallCutor::cornerContactStaysSeparate()
{
    GVPCompleteWatcher list = plainList({rect(0, 0, 10, 10), rect(10, 10, 20, 20)});
    // The corner (10,10) belongs to both squares. Two rings of four points are expected, which
    // rules out a single ring passing through that corner twice.
    list.Merge(false, false);
    QCOMPARE(sortedRings(list), sortedRings(plainList({rect(0, 0, 10, 10), rect(10, 10, 20, 20)})));
}

namespace {

// A ring of nodes through the given points, held by its first node.
GVPSmallDataNode* ringOf(const QVector<QPointF>& pts)
{
    GVPSmallDataNode* first = nullptr;
    GVPSmallDataNode* last = nullptr;
    for (const QPointF& p : pts) {
        // A null second argument starts a ring of one node; otherwise the new node goes in behind
        // last. The ring is therefore closed after each step. An empty point list gives null, and
        // the nodes belong to the caller, who frees them with DeletePoly().
        last = new GVPSmallDataNode(Vector3D(p.x(), p.y(), 0.0), last);
        if (!first)
            first = last;
    }
    return first;
}

QVector<QPointF> ringPoints(const GVPSmallDataNode* head)
{
    QVector<QPointF> pts;
    const GVPSmallDataNode* node = head;
    // The walk starts at the node that also ends it, so the condition is tested after the step;
    // tested first, it would stop before the first point. head must not be null.
    do {
        pts << QPointF(node->aPoint.x, node->aPoint.y);
        node = node->pNext;
    } while (node != head);
    return pts;
}

// ringPoints() follows pNext alone and would miss a wrong pPrev, so this checks that each
// successor points back to the node it was reached from.
bool ringLinksAgree(const GVPSmallDataNode* head)
{
    const GVPSmallDataNode* node = head;
    do {
        if (node->pNext->pPrev != node)
            return false;
        node = node->pNext;
    } while (node != head);
    return true;
}

} // namespace

void tst_GVPExtraSmallCutor::ringsSplitAndJoinAtSwappedSuccessors()
{
    GVPSmallDataNode* head = ringOf({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}});
    GVPSmallDataNode* third = head->pNext->pNext->pNext;
    // Node 0 was followed by 1 and node 3 by 4. Exchanged, 0 leads to 4 and 3 leads to 1, which
    // closes two rings: 0, 4, 5 and 3, 1, 2.
    head->SwapNextPointers(third);
    QCOMPARE(ringPoints(head), (QVector<QPointF>{{0, 0}, {4, 0}, {5, 0}}));
    QCOMPARE(ringPoints(third), (QVector<QPointF>{{3, 0}, {1, 0}, {2, 0}}));
    QVERIFY(ringLinksAgree(head));
    QVERIFY(ringLinksAgree(third));

    // The same exchange undoes itself: with both nodes on one ring it splits, with the nodes on
    // two rings it joins them.
    head->SwapNextPointers(third);
    QCOMPARE(ringPoints(head), (QVector<QPointF>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}));
    head->SwapOrientation();
    QCOMPARE(ringPoints(head), (QVector<QPointF>{{0, 0}, {5, 0}, {4, 0}, {3, 0}, {2, 0}, {1, 0}}));
    QVERIFY(ringLinksAgree(head));

    // After the reversal this neighbour is the node at (5,0). head has to survive, as it is the
    // handle by which the rest is reached and freed.
    delete head->pNext; // a freed node leaves its ring
    QCOMPARE(ringPoints(head), (QVector<QPointF>{{0, 0}, {4, 0}, {3, 0}, {2, 0}, {1, 0}}));
    QVERIFY(ringLinksAgree(head));
    GVPExtraSmallCutor::DeletePoly(head);
}

void tst_GVPExtraSmallCutor::crossoverAtATouchPoint_data()
{
    QTest::addColumn<QPointF>("aPrev");
    QTest::addColumn<QPointF>("aNext");
    QTest::addColumn<QPointF>("bPrev");
    QTest::addColumn<QPointF>("bNext");
    QTest::addColumn<bool>("crossing");
    // Two paths meet at the origin, each arriving from its Prev point and leaving for its Next
    // point. They cross when the legs of b lie on different sides of a: (0,1) and (0,-1) do so for
    // the line from (-1,0) to (1,0), while (-1,-1) and (1,-1) do not.
    QTest::newRow("diagonals cross") << QPointF(-1, -1) << QPointF(1, 1) << QPointF(-1, 1) << QPointF(1, -1) << true;
    QTest::newRow("touching from the other side")
        << QPointF(-1, 0) << QPointF(1, 0) << QPointF(-1, -1) << QPointF(1, -1) << false;
    QTest::newRow("both within the wedge") << QPointF(-1, 0) << QPointF(1, 0) << QPointF(-1, 1) << QPointF(1, 1)
                                           << false;
    QTest::newRow("one leg in, one out") << QPointF(-1, 0) << QPointF(1, 0) << QPointF(0, 1) << QPointF(0, -1)
                                         << true;
}

void tst_GVPExtraSmallCutor::crossoverAtATouchPoint()
{
    QFETCH(QPointF, aPrev);
    QFETCH(QPointF, aNext);
    QFETCH(QPointF, bPrev);
    QFETCH(QPointF, bNext);
    QFETCH(bool, crossing);
    GVPSmallDataNode* a = ringOf({aPrev, {0, 0}, aNext});
    GVPSmallDataNode* b = ringOf({bPrev, {0, 0}, bNext});
    // ringOf() returns the first node, so pNext is the one at the origin, with the two given
    // points as its neighbours.
    QCOMPARE(GVPExtraSmallCutor::IsCrossover(a->pNext, b->pNext), crossing);
    GVPExtraSmallCutor::DeletePoly(a);
    GVPExtraSmallCutor::DeletePoly(b);
}

void tst_GVPExtraSmallCutor::volumes_data()
{
    QTest::addColumn<QRectF>("first");
    QTest::addColumn<QRectF>("second");
    QTest::addColumn<bool>("intersect");
    QTest::addColumn<bool>("include");
    // QRectF takes a width and a height, so (10, 0, 10, 10) spans x from 10 to 20. The limits are
    // inclusive: contact at x = 10 counts as intersecting, and equal boxes include each other.
    QTest::newRow("apart") << QRectF(0, 0, 10, 10) << QRectF(20, 0, 5, 5) << false << false;
    QTest::newRow("overlapping") << QRectF(0, 0, 10, 10) << QRectF(5, 5, 10, 10) << true << false;
    QTest::newRow("touching edges") << QRectF(0, 0, 10, 10) << QRectF(10, 0, 10, 10) << true << false;
    QTest::newRow("inside") << QRectF(0, 0, 10, 10) << QRectF(2, 2, 3, 3) << true << true;
    QTest::newRow("equal") << QRectF(0, 0, 10, 10) << QRectF(0, 0, 10, 10) << true << true;
    QTest::newRow("around") << QRectF(2, 2, 3, 3) << QRectF(0, 0, 10, 10) << true << false;
}

void tst_GVPExtraSmallCutor::volumes()
{
    QFETCH(QRectF, first);
    QFETCH(QRectF, second);
    QFETCH(bool, intersect);
    QFETCH(bool, include);
    auto volumeOf = [](const QRectF& r) {
        // Two opposite corners are enough to stretch the volume over the rectangle; z stays 0 in
        // all rows.
        GVVector3D v;
        v.Union(Vector3D(r.left(), r.top(), 0.0));
        v.Union(Vector3D(r.right(), r.bottom(), 0.0));
        return v;
    };
    QCOMPARE(GVPExtraSmallCutor::DoVolumesIntersect(volumeOf(first), volumeOf(second)), intersect);
    // Intersection must not depend on the order of the arguments. Inclusion does: the rows
    // "inside" and "around" use the same two boxes swapped and expect true and false.
    QCOMPARE(GVPExtraSmallCutor::DoVolumesIntersect(volumeOf(second), volumeOf(first)), intersect);
    QCOMPARE(GVPExtraSmallCutor::DoVolumesInclude(volumeOf(first), volumeOf(second)), include);
}

void tst_GVPExtraSmallCutor::nodeListExtractsRingsAndDropsSlivers()
{
    GVPSmallDataNode* sliver = ringOf({{0, 0}, {1, 1}});
    GVPSmallDataNode* square = ringOf({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    GVPSmallDataNode* list = nullptr;
    GVPExtraSmallCutor::AddAllNodes(sliver, list);
    GVPExtraSmallCutor::AddAllNodes(square, list);
    // The second call appended behind the first ring, so the list still begins at the sliver. This
    // comparison has to come before the extraction that frees those nodes.
    QCOMPARE(list, sliver);

    // The two-node ring comes first and is freed; the square is returned.
    QVERIFY(!GVPExtraSmallCutor::ExtractNextPoly(list));
    QCOMPARE(list, square);
    GVPSmallDataNode* ring = GVPExtraSmallCutor::ExtractNextPoly(list);
    QCOMPARE(ring, square);
    // Extraction takes the nodes out of the list, so the square is now held by ring alone and is
    // freed through it once.
    QVERIFY(!list);
    QCOMPARE(ringPoints(ring).size(), 4);
    GVPExtraSmallCutor::DeletePoly(ring);
}

void tst_GVPExtraSmallCutor::existingCutMatchesEitherOrder()
{
    GVPSmallDataNode* a = ringOf({{0, 0}, {1, 0}, {1, 1}});
    GVPSmallDataNode* b = ringOf({{0, 0}, {-1, 0}, {-1, -1}});
    GVPSmallDataCalcList cuts(4, 4);
    // Both cuts run between the same two rings but use different nodes, so a lookup has to compare
    // nodes and not just rings.
    cuts.Append(new GVPSmallDataCalc(a, b, 0, 1));
    cuts.Append(new GVPSmallDataCalc(a->pNext, b->pNext, 0, 1));
    // Names the nodes in the opposite order to the stored pair; the next query uses the stored
    // order.
    QCOMPARE(GVPExtraSmallCutor::GetExistingCut(cuts, b, a), cuts.GetCalc(0));
    QCOMPARE(GVPExtraSmallCutor::GetExistingCut(cuts, a->pNext, b->pNext), cuts.GetCalc(1));
    // Both nodes occur in the list, but in different cuts, so they do not match as a pair.
    QVERIFY(!GVPExtraSmallCutor::GetExistingCut(cuts, a, b->pNext));
    GVPExtraSmallCutor::DeletePoly(a);
    GVPExtraSmallCutor::DeletePoly(b);
}

namespace {

// The rings of the cutor, in order, by their points from their heads.
QVector<QVector<QPointF>> cutorRings(const GVPExtraSmallCutor& cutor)
{
    QVector<QVector<QPointF>> rings;
    for (unsigned long i = 0; i < cutor.RingCount(); ++i)
        rings << ringPoints(cutor.Ring(i));
    return rings;
}

// Counts from the head: 0 gives the head itself, and a count beyond the ring's size wraps round. n
// must not be negative.
GVPSmallDataNode* nthNode(GVPSmallDataNode* head, int n)
{
    while (n--)
        head = head->pNext;
    return head;
}

// Cuts on rings 1-4 of the cutor: ring 1 loses a two-node sliver, rings 2
// and 3 are joined at a node that is not the head of ring 3, ring 4 is
// split in two; rings 0 and 5 stay as they are.
void addCuts(const GVPExtraSmallCutor& cutor, GVPSmallDataCalcList& cuts)
{
    // A ring's head is the last point of its outline, so ring 1 counts (25,-5), (20,0), (21,0),
    // (22,0) and on. The cut joins (20,0) to (22,0) and separates (21,0) and (22,0) as the sliver.
    // All nodes are looked up before anything is solved, because solving changes what nthNode()
    // counts.
    cuts.Append(new GVPSmallDataCalc(nthNode(cutor.Ring(1), 1), nthNode(cutor.Ring(1), 3), 0, 1));
    // The later ring is named first, so a joined ring that took its head or place from the cut's
    // first node would show up as an error.
    cuts.Append(new GVPSmallDataCalc(nthNode(cutor.Ring(3), 2), nthNode(cutor.Ring(2), 1), 0, 1));
    cuts.Append(new GVPSmallDataCalc(nthNode(cutor.Ring(4), 4), nthNode(cutor.Ring(4), 0), 0, 1));
}

} // namespace

void tst_GVPExtraSmallCutor::solvedCutsComeOutAsFromTheNodeList()
{
    // Solving walks only the rings the cuts reconnect; the rings must come
    // out as if every node had gone through one node list: each headed by
    // its earliest node in ring order, in the order of their heads.
    const Outlines input{rect(0, 0, 10, 10),
                         {{20, 0}, {21, 0}, {22, 0}, {23, 0}, {24, 0}, {25, 5}},
                         rect(30, 0, 40, 10),
                         {{50, 0}, {60, 0}, {60, 10}, {55, 12}, {50, 10}},
                         {{70, 0}, {72, 0}, {74, 0}, {76, 0}, {78, 0}, {78, 5}, {70, 5}},
                         rect(80, 0, 90, 10)};
    // Cuts refer to the nodes of one particular cutor, so each of the two ways gets its own list,
    // cutor and set of cuts from the same input.
    GVPCompleteWatcher first = plainList(input);
    GVPCompleteWatcher second = plainList(input);
    GVPExtraSmallCutor solved;
    GVPExtraSmallCutor listed;
    solved.AddGVPCompleteWatcher(first, false);
    listed.AddGVPCompleteWatcher(second, false);
    QCOMPARE(solved.RingCount(), 6UL);

    GVPSmallDataCalcList cuts(4, 4);
    addCuts(solved, cuts);
    solved.SolveAllCuts(cuts);
    // SolveAllCuts() leaves the list of cuts empty, whereas the long way below has to call
    // DeleteAll() itself.
    QCOMPARE(cuts.Count(), 0UL);

    GVPSmallDataCalcList listCuts(4, 4);
    addCuts(listed, listCuts);
    GVPSmallDataNode* list = nullptr;
    // The long way for comparison: put all rings into one node list, solve the cuts there in the
    // same order, then read the rings back.
    listed.PolysToList(list);
    for (unsigned long i = 0; i < listCuts.Count(); ++i)
        listCuts.GetCalc(i)->Solve();
    listCuts.DeleteAll();
    listed.ListToPolys(list);

    const QVector<QVector<QPointF>> rings = cutorRings(solved);
    QCOMPARE(rings, cutorRings(listed));
    QCOMPARE(rings.size(), 6); // six in, a sliver dropped, two joined, one split
    // (The list turns y upwards.) The untouched rings keep their places
    // and heads; the joined ring is headed by ring 2's head.
    QCOMPARE(rings.first(), (QVector<QPointF>{{0, -10}, {0, 0}, {10, 0}, {10, -10}}));
    QCOMPARE(rings[1], (QVector<QPointF>{{25, -5}, {20, 0}, {23, 0}, {24, 0}}));
    // The four nodes of ring 2 and the five of ring 3, none lost in joining.
    QCOMPARE(rings[2].size(), 9);
    QCOMPARE(rings[2].first(), QPointF(30, -10));
    // Where ring 4 divides is covered by the comparison with listed; here it is enough that its
    // seven nodes all turn up in the two parts.
    QCOMPARE(rings[3].size() + rings[4].size(), 7);
    QCOMPARE(rings.last(), (QVector<QPointF>{{80, -10}, {80, 0}, {90, 0}, {90, -10}}));
    for (unsigned long i = 0; i < solved.RingCount(); ++i)
        QVERIFY(ringLinksAgree(solved.Ring(i)));
}

void tst_GVPExtraSmallCutor::emptyAndDegenerateInput()
{
    GVPCompleteWatcher empty;
    empty.Merge(true, false);
    QCOMPARE(int(empty.Count()), 0);

    // A polygon without points passes through untouched.
    GVPCompleteWatcher list = plainList({rect(0, 0, 10, 10)});
    // Indexing one past the end adds an empty polygon, as the count below confirms, so this
    // statement does real work and must stay.
    list[1];
    QCOMPARE(int(list.Count()), 2);
    list.Merge(true, false);
    QCOMPARE(int(list.Count()), 2);
    QCOMPARE(int(list.GetObject(1).GetPointCount()), 0);
    // The square alone accounts for the area; the empty polygon behind it adds nothing.
    QCOMPARE(areaOf(list), 100.0);
}

// Self-crossing outlines with repeated points and overlapping edges on a
// coarse grid: every merge ends, and whatever comes out is a closed ring.
void tst_GVPExtraSmallCutor::tangledOutlinesComeOutAsClosedRings()
{
    quint32 seed = 777;
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % quint32(range));
    };
    for (int round = 0; round < 500; ++round) {
        Outlines a, b;
        // One to three outlines for each operand. The first na outlines drawn below go to a, the
        // rest to b.
        const int na = 1 + next(3), nb = 1 + next(3);
        for (int k = 0; k < na + nb; ++k) {
            Outline o;
            // Three to eight points from just 6 by 6 positions, so repeated points, doubled edges
            // and outlines without area have to be expected.
            const int n = 3 + next(6);
            for (int i = 0; i < n; ++i)
                o << QPoint(5 * next(6), 5 * next(6));
            (k < na ? a : b) << o;
        }
        // 500 rounds with three operations make 1500 combinations. A merge that fails to end would
        // hang here, and the message below gives the outlines needed to repeat a failure.
        for (const QString& op : kOperations) {
            const GVPCompleteWatcher r = combine(a, b, op);
            for (quint16 i = 0; i < r.Count(); ++i) {
                QVERIFY2(r.GetObject(i).IsClosed() && r.GetObject(i).GetPointCount() > 2,
                         qPrintable(op + " of " + describe(a) + " and " + describe(b)));
            }
        }
    }
}

void tst_GVPExtraSmallCutor::linkAfterJoinsTheRingBehindTheNode()
{
    // a -> b -> a; c linked after a gives a -> c -> b -> a.
    auto* a = new GVPSmallDataNode(Vector3D(0.0, 0.0, 0.0));
    auto* b = new GVPSmallDataNode(Vector3D(1.0, 0.0, 0.0), a);
    // Made without a predecessor, a node is a ring of one and points to itself.
    auto* c = new GVPSmallDataNode(Vector3D(2.0, 0.0, 0.0));
    QCOMPARE(c->pNext, c);
    c->LinkAfter(a);
    // These six checks cover both links of all three nodes, so a link changed in one direction
    // alone is noticed.
    QCOMPARE(a->pNext, c);
    QCOMPARE(c->pPrev, a);
    QCOMPARE(c->pNext, b);
    QCOMPARE(b->pPrev, c);
    QCOMPARE(b->pNext, a);
    QCOMPARE(a->pPrev, b);
    // A deleted node leaves its ring, so what remains is still properly linked when the next one
    // goes.
    delete c;
    delete b;
    delete a;
}

// The tests need a QCoreApplication but no display. The moc output is included below because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_GVPExtraSmallCutor)
#include "tst_gvpextrasmallcutor.moc"
