// Every shape class of the kernel and the shape libraries, made by each of
// its constructors and by the factory, with the point counts that change a
// path's kind: saved into a page file, read back, written again, same bytes.
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/model/gvpageobj.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvarccircshape.h"
#include "kernel/shapes/gvattrshape.h"
#include "kernel/shapes/gvbuttonshape.h"
#include "kernel/shapes/gvcaptionshape.h"
#include "kernel/shapes/gvformcontrolshape.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvimageshape.h"
#include "kernel/shapes/gvlinkshape.h"
#include "kernel/shapes/gvmeasureshape.h"
#include "kernel/shapes/gvoleshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvpsubgraphshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "kernel/shapes/gvtextshape.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "shapes/controls/gvinputboxshapes.h"
#include "shapes/controls/gvmediashapes.h"
#include "shapes/controls/gvmovetextshape.h"
#include "shapes/controls/gvpkelvrabaseshape.h"
#include "shapes/controls/gvreportshape.h"
#include "shapes/controls/gvtimeeditshapes.h"
#include "shapes/controls/gvtimetextshape.h"
#include "shapes/controls/gvvaluetextshape.h"
#include "shapes/hmi/gvcheckshape.h"
#include "shapes/hmi/gvflownodeshape.h"
#include "shapes/hmi/gvflowtextitemshape.h"
#include "shapes/hmi/gvhmishapes.h"
#include "shapes/hmi/gvimagebuttonshape.h"
#include "shapes/hmi/gvlistwidgetshape.h"
#include "shapes/hmi/gvpmovepathshape.h"
#include "shapes/hmi/gvpscalerefshape.h"
#include "shapes/hmi/gvpslidershape.h"
#include "shapes/hmi/gvrealtimechartshape.h"
#include "shapes/hmi/gvsplineshape.h"
#include "shapes/hmi/gvwaterhighshape.h"
#include "shapes/hmi/gvwaterlineshape.h"
#include "shapes/hmi/gvwaterroundshape.h"
#include "shapes/hmi/gvwndcontrolshape.h"
#include "shapes/hmi/hmialarmwidgetshape.h"
#include "shapes/hmi/hmianimatetextshape.h"
#include "shapes/hmi/hmiareachartshape.h"
#include "shapes/hmi/hmichartshape.h"
#include "shapes/hmi/hmicolorprogressshape.h"
#include "shapes/hmi/hmicustompieshape.h"
#include "shapes/hmi/hmicustomringshape.h"
#include "shapes/hmi/hmieventwidgetshape.h"
#include "shapes/hmi/hmiframeshape.h"
#include "shapes/hmi/hmigaugearcshape.h"
#include "shapes/hmi/hmigaugecarshape.h"
#include "shapes/hmi/hmigaugeclockshape.h"
#include "shapes/hmi/hmigaugedialshape.h"
#include "shapes/hmi/hmigaugeminishape.h"
#include "shapes/hmi/hmigaugepanelshape.h"
#include "shapes/hmi/hmigaugerailwayshape.h"
#include "shapes/hmi/hmigaugesimpleshape.h"
#include "shapes/hmi/hmihorizchartshape.h"
#include "shapes/hmi/hmihorzbarchartshape.h"
#include "shapes/hmi/hmihorzpercentchartshape.h"
#include "shapes/hmi/hmiimageledshape.h"
#include "shapes/hmi/hmiimagelistshape.h"
#include "shapes/hmi/hmilcdshape.h"
#include "shapes/hmi/hmilightbuttonshape.h"
#include "shapes/hmi/hmilinechartshape.h"
#include "shapes/hmi/hminavbuttonshape.h"
#include "shapes/hmi/hmipiechartshape.h"
#include "shapes/hmi/hmiprogressringshape.h"
#include "shapes/hmi/hmiprogresstipshape.h"
#include "shapes/hmi/hmirichtextshape.h"
#include "shapes/hmi/hmirotaterefshape.h"
#include "shapes/hmi/hmirulerprogressshape.h"
#include "shapes/hmi/hmisplinechartshape.h"
#include "shapes/hmi/hmitablewidgetshape.h"
#include "shapes/hmi/hmithermometershape.h"
#include "shapes/hmi/hmivertbarchartshape.h"
#include "shapes/hmi/hmivertpercentchartshape.h"
#include "shapes/hmi/hmiwaterprogressshape.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>

#include <functional>
#include <vector>

namespace {

using Maker = std::function<CGVDrawShape*(CGVPage*)>;

// One case of the round trip. The maker runs when its row is tested, not while the table is
// filled, so a constructor that breaks shows up under its own name. readsAs also decides which two
// of the saved files are compared.
struct Row
{
    // Becomes the tag of the data row, so it has to differ from the others for a failure to be
    // traced to its maker.
    QByteArray name;
    // Gets a page that is already in a model and returns a shape not yet inserted there; the test
    // inserts it. A null result fails the row.
    Maker make;
    // The kind the reader gives a path whose stored kind its outlines
    // contradict (a line without its two points is a polyline); -1: none.
    int readsAs = -1;
};

// For shapes placed by neither their constructor nor end points. It starts at 1000, 1200, where
// the non-empty point sets start too.
const GVPRect kFrame(1000, 1200, 4000, 3300);

// Point sets that decide a path's kind: a line, a polyline, a closed outline.
// The line runs down to the right, so its direction is a negative angle.
enum Points { NoPoints, TwoPoints, ThreePoints, Closed };

// The closed set repeats its first point as its last, so a triangle holds four points: (1000,
// 1200), (3800, 3100), (4200, 1500) and (1000, 1200) again. NoPoints falls to the default and
// gives an empty vector.
QVector<GVPPoint> pointsOf(Points p)
{
    switch (p) {
    case TwoPoints: return { GVPPoint(1000, 1200), GVPPoint(3800, 3100) };
    case ThreePoints: return { GVPPoint(1000, 1200), GVPPoint(3800, 3100), GVPPoint(4200, 1500) };
    case Closed:
        return { GVPPoint(1000, 1200), GVPPoint(3800, 3100), GVPPoint(4200, 1500), GVPPoint(1000, 1200) };
    default: return {};
    }
}

// Each point goes in at its own index and is flagged normal, so these outlines have no curve
// control points. For NoPoints the loop does not run and the polygon stays without points.
YPLXPolygon outlineOf(Points p)
{
    YPLXPolygon poly(16, 16);
    const QVector<GVPPoint> pts = pointsOf(p);
    for (int i = 0; i < pts.size(); ++i)
        poly.Insert(quint16(i), pts[i], XPOLY_NORMAL);
    return poly;
}

const char* pointsName(Points p)
{
    switch (p) {
    case TwoPoints: return "2 points";
    case ThreePoints: return "3 points";
    case Closed: return "closed";
    default: return "no points";
    }
}

// A shape given a frame unless its constructor placed it.
CGVDrawShape* framed(CGVDrawShape* s)
{
    // The pointer is used at once, so a factory call wrapped in framed() needs an id that the
    // factory knows.
    s->NbcSetLogicRect(kFrame);
    return s;
}

CGVDrawShape* fromFactory(quint16 id, CGVPage* page)
{
    return PVDraw()->MakeNewObject(100, id, page, nullptr);
}

// Created on first use and shared by buildRows, the data function and the test. The test finds its
// row by index, so the table must stay as it is once the data function has run.
std::vector<Row>& rows()
{
    static std::vector<Row> all;
    return all;
}

// Leaving readsAs at -1 asks for the strict check: the same identifier and the same bytes after
// the first reading.
void add(const QByteArray& name, Maker make, int readsAs = -1)
{
    rows().push_back({ name, std::move(make), readsAs });
}

// The constructors every path class shares, over every point set, and the
// factory's ids of that class.
template <class Path>
void addPathRows(const QByteArray& cls, unsigned kind, const QList<quint16>& ids)
{
    // Five constructor rows and one row for each factory id per point set, then three rows after
    // the loop. With the nine ids of CGVPathShape that is 3 * (5 + 9) + 3 = 45 rows. NoPoints is
    // left out here because the last row covers it.
    for (Points p : { TwoPoints, ThreePoints, Closed }) {
        const QByteArray pts = pointsName(p);
        // Captured by value, because the maker runs long after this loop and its p and kind are
        // gone.
        add(cls + "(kind) + NbcSetPathPoly, " + pts, [=](CGVPage*) {
            auto* s = new Path(kind);
            s->NbcSetPathPoly(YPLXPolyPolygon(outlineOf(p)));
            return s;
        });
        add(cls + "(kind, polygon), " + pts, [=](CGVPage*) { return new Path(kind, outlineOf(p)); });
        add(cls + "(kind, polypolygon), " + pts,
            [=](CGVPage*) { return new Path(kind, YPLXPolyPolygon(outlineOf(p))); });
        add(cls + "(kind, points, count, open), " + pts, [=](CGVPage*) {
            // A local array, since the constructor takes a plain pointer and a count. It ends with
            // the maker, before the shape is saved.
            QVector<GVPPoint> v = pointsOf(p);
            return new Path(kind, v.data(), v.size(), 0);
        });
        // Same points with the last argument 1 instead of 0. For the closed set the outline
        // already ends in its first point when the flag asks for closing.
        add(cls + "(kind, points, count, closed), " + pts, [=](CGVPage*) {
            QVector<GVPPoint> v = pointsOf(p);
            return new Path(kind, v.data(), v.size(), 1);
        });
        for (quint16 id : ids) {
            add(cls + " factory " + QByteArray::number(id) + ", " + pts, [=](CGVPage* page) {
                // The outline is set through CGVPathShape, so the ids handed to addPathRows must
                // all build a path shape; the cast does not check that.
                auto* s = static_cast<CGVPathShape*>(fromFactory(id, page));
                // A null shape is passed on, so an id the factory does not know fails at the
                // test's QVERIFY instead of crashing here.
                if (s)
                    s->NbcSetPathPoly(YPLXPolyPolygon(outlineOf(p)));
                return s;
            });
        }
    }
    add(cls + "(a, b)", [](CGVPage*) { return new Path(GVPPoint(1000, 1200), GVPPoint(3800, 3100)); });
    // The same ends with their heights swapped, so this line climbs to the right and its direction
    // has the other sign.
    add(cls + "(a, b) rising", [](CGVPage*) { return new Path(GVPPoint(1000, 3100), GVPPoint(3800, 1200)); });
    add(cls + "(kind), no points", [=](CGVPage*) { return new Path(kind); });
}

// One row for the default constructor and one for the factory; a negative id leaves the factory
// row out. For example, CGVOleShape with 19 gives "CGVOleShape()" and "CGVOleShape factory 19".
// Neither constructor path places the shape, so both go through framed().
template <class Shape>
void addPlain(const QByteArray& cls, int id)
{
    add(cls + "()", [](CGVPage*) { return framed(new Shape); });
    if (id >= 0)
        add(cls + " factory " + QByteArray::number(id),
            [=](CGVPage* page) { return framed(fromFactory(quint16(id), page)); });
}

// Not listed: the virtual shape, which a page never stores; the attribute
// shape, a base class without a type id of its own; and the table shape,
// which has neither a factory row nor a record of its own yet.
void buildRows()
{
    // A second call would add each row again under the same names.
    if (!rows().empty())
        return;
    // A small picture with real pixels, so the image rows have picture data to write. The makers
    // hold it by value, as it ends with this function.
    const QImage image = [] {
        QImage i(4, 3, QImage::Format_RGB32);
        i.fill(qRgb(10, 200, 30));
        return i;
    }();

    // ---- kernel ----
    addPlain<CGVDrawShape>("CGVDrawShape", 0);
    add("CGVPageObj(page)", [](CGVPage*) { return framed(new CGVPageObj(0)); });
    // A constructor that takes the rectangle is left to place the shape itself. Wrapping it in
    // framed() would overwrite the frame and hide an error in that constructor.
    add("CGVPageObj(rect, page)", [](CGVPage*) { return new CGVPageObj(kFrame, 0); });
    add("CGVPageObj factory 24", [](CGVPage* page) { return framed(fromFactory(24, page)); });

    add("CGVTextShape()", [](CGVPage*) { return framed(new CGVTextShape); });
    add("CGVTextShape(16)", [](CGVPage*) { return framed(new CGVTextShape(16u)); });
    add("CGVTextShape(rect)", [](CGVPage*) { return new CGVTextShape(kFrame); });
    add("CGVTextShape(16, rect)", [](CGVPage*) { return new CGVTextShape(16u, kFrame); });
    // The text is set without a page, before the shape is inserted, and has to come through the
    // file for the second save to match.
    add("CGVTextShape(16, rect) with text", [](CGVPage*) {
        auto* s = new CGVTextShape(16u, kFrame);
        s->NbcSetText(QStringLiteral("Flow 12.5 m3/h"));
        return s;
    });
    add("CGVTextShape factory 16", [](CGVPage* page) { return framed(fromFactory(16, page)); });

    add("CGVRectShape()", [](CGVPage*) { return framed(new CGVRectShape); });
    add("CGVRectShape(rect)", [](CGVPage*) { return new CGVRectShape(kFrame); });
    add("CGVRectShape(17)", [](CGVPage*) { return framed(new CGVRectShape(17u)); });
    add("CGVRectShape(17, rect)", [](CGVPage*) { return new CGVRectShape(17u, kFrame); });
    for (quint16 id : { 3, 17, 40 })
        add("CGVRectShape factory " + QByteArray::number(id),
            [=](CGVPage* page) { return framed(fromFactory(id, page)); });

    // Each kind serves twice, as the constructor's argument and as the factory id, which gives
    // four rows per kind and 16 in all.
    for (unsigned kind : { 4u, 5u, 6u, 7u }) {
        const QByteArray k = QByteArray::number(kind);
        add("CGVArcCircShape(" + k + ")", [=](CGVPage*) { return framed(new CGVArcCircShape(kind)); });
        add("CGVArcCircShape(" + k + ", rect)", [=](CGVPage*) { return new CGVArcCircShape(kind, kFrame); });
        add("CGVArcCircShape(" + k + ", rect, start, end)",
            [=](CGVPage*) { return new CGVArcCircShape(kind, kFrame, 4500, 27000); });
        add("CGVArcCircShape factory " + k,
            [=](CGVPage* page) { return framed(fromFactory(quint16(kind), page)); });
    }
    addPlain<CGVOleShape>("CGVOleShape", 19);
    addPlain<CGVFormControlShape>("CGVFormControlShape", 26);
    addPlain<CGVButtonShape>("CGVButtonShape", 28);
    addPlain<CGVCaptionShape>("CGVCaptionShape", 21);
    add("CGVCaptionShape(rect)", [](CGVPage*) { return new CGVCaptionShape(kFrame); });
    add("CGVCaptionShape(rect, tip)", [](CGVPage*) { return new CGVCaptionShape(kFrame, GVPPoint(5000, 5000)); });
    addPlain<CGVImageShape>("CGVImageShape", 18);
    add("CGVImageShape(image, rect)", [=](CGVPage*) { return new CGVImageShape(image, kFrame); });
    add("CGVImageShape(image)", [=](CGVPage*) { return framed(new CGVImageShape(image)); });
    // Links are placed by their two ends, points 0 and 1, and not by a frame.
    for (quint16 id : { 20, 29, 30, 31 })
        add("CGVLinkShape factory " + QByteArray::number(id), [=](CGVPage* page) {
            // No null check here, so these ids must be known to the factory and must build a link.
            auto* s = static_cast<CGVLinkShape*>(fromFactory(id, page));
            s->NbcSetPoint(GVPPoint(1000, 1200), 0);
            s->NbcSetPoint(GVPPoint(3800, 3100), 1);
            return s;
        });
    add("CGVLinkShape()", [](CGVPage*) {
        auto* s = new CGVLinkShape;
        s->NbcSetPoint(GVPPoint(1000, 1200), 0);
        s->NbcSetPoint(GVPPoint(3800, 3100), 1);
        return s;
    });
    // Left without end points on purpose of the row's name: the measure must round-trip exactly as
    // its default constructor leaves it.
    add("CGVMeasureShape()", [](CGVPage*) { return new CGVMeasureShape; });
    add("CGVMeasureShape(a, b)", [](CGVPage*) { return new CGVMeasureShape(GVPPoint(1000, 1200), GVPPoint(3800, 3100)); });
    add("CGVMeasureShape factory 25", [](CGVPage* page) {
        auto* s = static_cast<CGVMeasureShape*>(fromFactory(25, page));
        s->NbcSetPoint(GVPPoint(1000, 1200), 0);
        s->NbcSetPoint(GVPPoint(3800, 3100), 1);
        return s;
    });
    // A group is saved with its children, so these rows also cover nested records. The test looks
    // at the type and identifier of the group alone; a lost or changed child shows up in the byte
    // comparison.
    for (quint16 id : { 1, 170 })
        add((id == 1 ? "CGVGroupShape" : "CGVPSubGraphShape") + QByteArray(" factory ") + QByteArray::number(id),
            [=](CGVPage* page) {
                CGVDrawShape* g = fromFactory(id, page);
                g->GetSubList()->InsertObject(new CGVRectShape(kFrame));
                g->GetSubList()->InsertObject(new CGVPathShape(GVPPoint(1000, 1200), GVPPoint(3800, 3100)));
                return g;
            });
    // Takes a text and a measure as children, where the factory groups take a rectangle and a
    // path, so more classes are read inside a group.
    add("CGVGroupShape()", [](CGVPage*) {
        auto* g = new CGVGroupShape;
        g->GetSubList()->InsertObject(new CGVTextShape(16u, kFrame));
        g->GetSubList()->InsertObject(new CGVMeasureShape(GVPPoint(1000, 1200), GVPPoint(3800, 3100)));
        return g;
    });
    add("CGVPSubGraphShape()", [](CGVPage*) {
        auto* g = new CGVPSubGraphShape;
        g->GetSubList()->InsertObject(new CGVRectShape(17u, kFrame));
        return g;
    });

    // The rows keep readsAs at -1, so the identifier a path reports once its outline is set must
    // be the one the reader arrives at. The comparison uses that reported identifier and not the
    // id the factory was asked for, which matters for 22 and 23.
    addPathRows<CGVPathShape>("CGVPathShape", 9, { 2, 8, 9, 10, 11, 12, 13, 22, 23 });
    // Passes 2, the line's kind, together with three points and the closing flag, which do not fit
    // a line. The identifier the shape then reports must survive the reading.
    add("CGVPathShape(8, points, count, closed) kind argument ignored", [](CGVPage*) {
        QVector<GVPPoint> v = pointsOf(ThreePoints);
        return new CGVPathShape(2, v.data(), v.size(), 1);
    });
    for (unsigned preset : { 1u, 5u, 9u, 26u, 30u })
        add("CGVPathShape(preset " + QByteArray::number(preset) + ", rect)",
            [=](CGVPage*) { return new CGVPathShape(preset, kFrame); });
    // The factory's empty paths, as creation starts them: the reader turns
    // a line without points and the curve kinds without curves into
    // polylines and polygons; from then on the page is stable.
    const QMap<quint16, int> emptyReadsAs{ { 2, 9 }, { 10, 9 }, { 12, 9 }, { 11, 8 }, { 13, 8 } };
    // Ids without an entry in the map, which are 8, 9, 14 and 15, get -1 and must come back
    // unchanged. An empty path made with 2 has to read as 9, and one made with 11 as 8.
    for (quint16 id : { 2, 8, 9, 10, 11, 12, 13, 14, 15 })
        add("CGVPathShape factory " + QByteArray::number(id) + ", no points",
            [=](CGVPage* page) { return fromFactory(id, page); }, emptyReadsAs.value(id, -1));

    // ---- path widgets ----
    addPathRows<CGVPMovePathShape>("CGVPMovePathShape", CGVPMovePathShape::kPathKind, { 123 });
    // The path widgets hand their constructors the class's own kPathKind and have one factory id
    // each, so each class gets 3 * (5 + 1) + 3 = 21 rows.
    addPathRows<CGVWaterLineShape>("CGVWaterLineShape", CGVWaterLineShape::kPathKind, { 124 });
    addPathRows<CGVWaterHighShape>("CGVWaterHighShape", CGVWaterHighShape::kPathKind, { 125 });
    addPathRows<CGVSplineShape>("CGVSplineShape", CGVSplineShape::kPathKind, { 141 });

    // ---- widgets and controls ----
#define GV_PLAIN(C, id) addPlain<C>(#C, id)
    // The macro turns the class name into the row's name, so the two cannot drift apart. The id is
    // not checked against the class: a wrong but known id would round-trip another shape under
    // this name.
    GV_PLAIN(CGVCheckShape, 100);
    GV_PLAIN(CGVListWidgetShape, 104);
    GV_PLAIN(CGVWndControlShape, 120);
    GV_PLAIN(CGVImageButtonShape, 121);
    GV_PLAIN(CHMIImageLedShape, 122);
    GV_PLAIN(CGVWaterRoundShape, 126);
    GV_PLAIN(CHMIProgressRingShape, 127);
    GV_PLAIN(CHMIRulerProgressShape, 128);
    GV_PLAIN(CHMIThermometerShape, 129);
    GV_PLAIN(CHMIProgressTipShape, 130);
    GV_PLAIN(CHMIGaugeMiniShape, 131);
    GV_PLAIN(CHMIGaugeCarShape, 132);
    GV_PLAIN(CHMIGaugePanelShape, 133);
    GV_PLAIN(CHMIGaugeSimpleShape, 134);
    GV_PLAIN(CHMIGaugeArcShape, 135);
    GV_PLAIN(CHMIGaugeDialShape, 136);
    GV_PLAIN(CHMICustomPieShape, 137);
    GV_PLAIN(CHMICustomRingShape, 138);
    GV_PLAIN(CHMIFrameShape, 139);
    GV_PLAIN(CHMILightButtonShape, 140);
    GV_PLAIN(CGVFlowNodeShape, 160);
    GV_PLAIN(CGVFlowTextItemShape, 161);
    GV_PLAIN(CHMIChartShape, 171);
    GV_PLAIN(CGVRealTimeChartShape, 173);
    GV_PLAIN(CHMIGaugeClockShape, 174);
    GV_PLAIN(CHMIGaugeRailwayShape, 175);
    GV_PLAIN(CHMIWaterProgressShape, 176);
    GV_PLAIN(CHMIColorProgressShape, 177);
    GV_PLAIN(CHMINavButtonShape, 178);
    GV_PLAIN(CHMIImageListShape, 179);
    GV_PLAIN(CHMILCDShape, 180);
    GV_PLAIN(CHMITableWidgetShape, 181);
    GV_PLAIN(CHMIAlarmWidgetShape, 182);
    GV_PLAIN(CHMIAnimateTextShape, 183);
    GV_PLAIN(CGVPScaleRefShape, 184);
    GV_PLAIN(CGVPSliderShape, 185);
    GV_PLAIN(CHMIRotateRefShape, 186);
    GV_PLAIN(CHMIHorizChartShape, 187);
    GV_PLAIN(CHMIVertBarChartShape, 188);
    GV_PLAIN(CHMIHorzBarChartShape, 189);
    GV_PLAIN(CHMIVertPercentChartShape, 190);
    GV_PLAIN(CHMIHorzPercentChartShape, 191);
    GV_PLAIN(CHMILineChartShape, 192);
    GV_PLAIN(CHMISplineChartShape, 193);
    GV_PLAIN(CHMIPieChartShape, 194);
    GV_PLAIN(CHMIAreaChartShape, 195);
    GV_PLAIN(CHMIRichTextShape, 196);
    GV_PLAIN(CHMIEventWidgetShape, 197);
    // The list is kept by hand and nothing compares it with what the libraries register, so a new
    // shape class is tested once it has a line here.
    GV_PLAIN(CGVValueTextShape, 27);
    GV_PLAIN(CGVPKelvraBaseShape, 101);
    GV_PLAIN(CGVEditBoxShape, 102);
    GV_PLAIN(CGVComboBoxShape, 103);
    GV_PLAIN(CGVSpinBoxShape, 105);
    GV_PLAIN(CGVTimeEditShape, 106);
    GV_PLAIN(CGVDateEditShape, 107);
    GV_PLAIN(CGVDateTimeEditShape, 108);
    GV_PLAIN(CHMIReportShape, 198);
    GV_PLAIN(CHMIGifWidgetShape, 199);
    GV_PLAIN(CHMIMediaWidgetShape, 200);
    GV_PLAIN(CGVTimeTextShape, 201);
    GV_PLAIN(CGVMoveTextShape, 202);
#undef GV_PLAIN
}

// A file that cannot be opened gives the same empty result as an empty file. Callers therefore
// make sure that saving succeeded before they compare what this returns.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class tst_PageFileShapes : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests. Filling the table makes no shape, but both libraries must be
    // registered before the first test calls a maker that asks the factory for one of their ids.
    void initTestCase()
    {
        GVHmiRegisterShapes();
        GVControlsRegisterShapes();
        buildRows();
    }
    void savedShapeReadsBackUnchanged_data();
    void savedShapeReadsBackUnchanged();
    void oldPathIdentifiersReadAsTheirKinds_data();
    void oldPathIdentifiersReadAsTheirKinds();
};

// The column carries the index of the row, as a maker is no type that QtTest can store without
// registration.
void tst_PageFileShapes::savedShapeReadsBackUnchanged_data()
{
    QTest::addColumn<int>("row");
    for (size_t i = 0; i < rows().size(); ++i)
        QTest::newRow(rows()[i].name.constData()) << int(i);
}

// Where two page files first differ, with the bytes around it.
QByteArray firstDifference(const QByteArray& a, const QByteArray& b)
{
    // Stops at the first differing byte or at the end of the shorter file.
    int i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    // Equal files give an empty result, which the callers take as success. If one file is only the
    // beginning of the other, the difference is reported at the shorter one's size.
    if (i == a.size() && i == b.size())
        return QByteArray();
    // Shows up to 8 bytes before the difference and 24 bytes in all. A difference at byte 3 starts
    // the window at 0, one at byte 100 starts it at 92.
    const int from = qMax(0, i - 8);
    return "sizes " + QByteArray::number(a.size()) + " and " + QByteArray::number(b.size()) + ", first difference at "
        + QByteArray::number(i) + ": " + a.mid(from, 24).toHex() + " against " + b.mid(from, 24).toHex();
}

// Opens a page file and saves it again; the read page's middle shape out.
bool reread(const QString& from, const QString& to, GVPShapeType& type, int& identifier, QString& why)
{
    // Lives for this call alone, so each reading starts from the file and not from objects of an
    // earlier step.
    CGVDataModel model;
    if (!model.OpenDocument(from)) {
        why = model.LoadError();
        return false;
    }
    CGVPage* page = model.GetPage(0);
    // Checked first because the code below takes objects 1 and 2 without testing for them.
    if (!page || page->count() != 3) {
        why = QStringLiteral("the page does not hold three shapes");
        return false;
    }
    // Both results are set before the neighbour is examined, so they may be filled in even when
    // the function returns false.
    type = page->GetObj(1)->Type();
    identifier = page->GetObj(1)->GetObjIdentifier();
    // A record read short or long shows in its neighbour.
    const CGVDrawShape* after = page->GetObj(2);
    // The rectangle must equal the one savedShapeReadsBackUnchanged inserts last; change them
    // together.
    if (!after->IsA(&CGVRectShape::CreateType) || after->GetSnapRect() != GVPRect(600, 0, 900, 400)) {
        why = QStringLiteral("the shape after it did not survive");
        return false;
    }
    // Writes what was read. Comparing this file with its source is what reveals a value the reader
    // dropped or altered.
    if (!model.SaveDocument(to)) {
        why = QStringLiteral("saving again failed");
        return false;
    }
    return true;
}

// The shape sits between two rectangles, so a record read short or long
// shows in its neighbour too.
void tst_PageFileShapes::savedShapeReadsBackUnchanged()
{
    QFETCH(int, row);
    const Row& r = rows()[size_t(row)];
    // A new directory for each row, removed with its files at the end of the test, so no row can
    // read a file left by another.
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.pvg"));
    const QString second = dir.filePath(QStringLiteral("second.pvg"));
    const QString third = dir.filePath(QStringLiteral("third.pvg"));
    // Kept outside the block below, since the shape is not to be touched once its model has ended.
    GVPShapeType type = nullptr;
    int identifier = 0;
    {
        // The block ends the writing model before the file is read, so the reading cannot lean on
        // live objects.
        CGVDataModel model;
        CGVPage* page = model.AllocPage(0);
        model.InsertPage(page);
        CGVDrawShape* shape = r.make(page);
        QVERIFY(shape);
        type = shape->Type();
        identifier = shape->GetObjIdentifier();
        // The order of the three insertions puts the shape at index 1 and the second rectangle at
        // index 2, where reread looks for them.
        page->InsertObject(new CGVRectShape(GVPRect(0, 0, 500, 400)));
        page->InsertObject(shape);
        page->InsertObject(new CGVRectShape(GVPRect(600, 0, 900, 400)));
        QVERIFY(model.SaveDocument(first));
    }
    GVPShapeType readType = nullptr;
    int readIdentifier = 0;
    QString why;
    QVERIFY2(reread(first, second, readType, readIdentifier, why), qPrintable(why));
    QVERIFY(readType == type);
    // Here the first file holds a kind that the reader replaces, so the first and second files may
    // rightly differ. An empty path of kind 10 is read as 9 and written as 9 into the second file;
    // from there on identifier and bytes must stay put, so the second and third files are
    // compared.
    if (r.readsAs >= 0) {
        QCOMPARE(readIdentifier, r.readsAs);
        QVERIFY2(reread(second, third, readType, readIdentifier, why), qPrintable(why));
        QCOMPARE(readIdentifier, r.readsAs);
        const QByteArray diff = firstDifference(readAll(second), readAll(third));
        QVERIFY2(diff.isEmpty(), diff.constData());
        return;
    }
    // Without an expected change one reading is enough: the identifier matches the original and
    // the second file repeats the first byte for byte.
    QCOMPARE(readIdentifier, identifier);
    const QByteArray diff = firstDifference(readAll(first), readAll(second));
    QVERIFY2(diff.isEmpty(), diff.constData());
}

void tst_PageFileShapes::oldPathIdentifiersReadAsTheirKinds_data()
{
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("old");
    QTest::addColumn<int>("kind");
    QTest::newRow("polygon stored as 22") << 8 << 22 << 8;
    QTest::newRow("polyline stored as 23") << 9 << 23 << 9;
}

// Pages of older writers list polygons and polylines under 22 and 23, in
// the list entry and in the record's type; they read as kinds 8 and 9.
void tst_PageFileShapes::oldPathIdentifiersReadAsTheirKinds()
{
    QFETCH(int, written);
    QFETCH(int, old);
    QFETCH(int, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.pvg"));
    {
        CGVDataModel model;
        CGVPage* page = model.AllocPage(0);
        model.InsertPage(page);
        // Both rows use the closed outline. The search below looks for the written number, so the
        // constructor has to keep the kind it is given, also 9 for an outline that closes.
        page->InsertObject(new CGVPathShape(unsigned(written), outlineOf(Closed)));
        QVERIFY(model.SaveDocument(path));
    }
    QByteArray bytes = readAll(path);
    // QDataStream writes a qint32 as four bytes with the highest first, so word(100) is 00 00 00
    // 64. The page file must use the same layout for the search to find anything.
    auto word = [](int v) {
        QByteArray w;
        QDataStream(&w, QIODevice::WriteOnly) << qint32(v);
        return w;
    };
    // The list entry (inventor 100, identifier), and the record's own
    // identifier and type around its seven empty scripts.
    const QByteArray entry = word(100) + word(written);
    // Four zero bytes for each of the seven scripts, 28 in all. With the words on both sides the
    // pattern is 36 bytes long, which keeps a chance match on a small number unlikely.
    const QByteArray scripts = QByteArray(4 * 7, char(0));
    const int at = bytes.indexOf(entry);
    const int rec = bytes.indexOf(word(written) + scripts + word(written));
    // indexOf gives -1 when a pattern is not found, so this stops the test before a wrong place is
    // overwritten. It also holds the record to lie behind its list entry.
    QVERIFY(at > 0 && rec > at);
    // Old and new bytes have the same length, 8 here and 36 in the next step. So rec still points
    // at the record after this change, and the rest of the file keeps its position.
    bytes.replace(at, entry.size(), word(100) + word(old));
    bytes.replace(rec, 4 + scripts.size() + 4, word(old) + scripts + word(old));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    // Needed before the model opens the file: f is still in scope, and its buffered bytes reach
    // the disk on closing.
    f.close();

    CGVDataModel model;
    QVERIFY2(model.OpenDocument(path), qPrintable(model.LoadError()));
    const CGVDrawShape* shape = model.GetPage(0)->GetObj(0);
    QVERIFY(shape->IsA(&CGVPathShape::CreateType));
    QCOMPARE(int(shape->GetObjIdentifier()), kind);
    // Four points, because the closed outline counts its repeated first point. The changed
    // identifier must not cost the path its outline.
    QCOMPARE(static_cast<const CGVPathShape*>(shape)->GetPathPoly().GetObject(0)->GetPointCount(), quint16(4));
}

// Supplies main() for this test. The class is declared in a source file, so the moc output has to
// be included below.
QTEST_MAIN(tst_PageFileShapes)
#include "tst_pagefileshapes.moc"
