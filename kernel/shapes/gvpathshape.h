#pragma once

#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/shapes/gvtextshapegeodata.h"
#include "kernel/shapes/gvtextshape.h"

#include <QtCore/QList>

class ImpGVPPathDragData;
class ImpPathCreateUser;
class QTransform;

// Segment kinds a path conversion asks for: 0 toggle, 1 line, 2 curve.
enum GVPPathType : qint32
{
    GVP_PATH_TOGGLE = 0,
    GVP_PATH_LINE = 1,
    GVP_PATH_CURVE = 2
};

// The path's undo snapshot: the text frame's, the outlines and the kind.
class CGVPathShapeGeoData : public CGVTextShapeGeoData
{
public:
    YPLXPolyPolygon m_aOutlines;
    qint32 m_nPathKind = 0;
};

// Whether the outlines are exactly one outline of two points.
bool ImpIsLine(const YPLXPolyPolygon& outlines);

// Squared distance of p from the segment a-b, and of two points.
double GetLineQDist(const GVPPoint& p, const GVPPoint& a, const GVPPoint& b);
double GetQDist(const GVPPoint& a, const GVPPoint& b);

// A shape made of outlines: lines, polylines, polygons and bezier paths.
// The path kind is its type id; it is kept in agreement with the outlines.
class CGVPathShape : public CGVTextShape
{
public:
    explicit CGVPathShape(unsigned kind);
    CGVPathShape(const GVPPoint& a, const GVPPoint& b);
    CGVPathShape(unsigned kind, const YPLXPolygon& outline);
    CGVPathShape(unsigned kind, const YPLXPolyPolygon& outlines);
    CGVPathShape(unsigned kind, GVPPoint* points, int count, const int& closed);
    // One of the forty preset figures (1 to 40) fitted into the rectangle.
    CGVPathShape(unsigned int const& preset, GVPRect const& rect);
    ~CGVPathShape() override;
    // The designer's look of a new path shape.
    void DoInit() override;

    static CGVDrawShape* CreateType();
    static bool IsOf(GVPShapeType type);
    GVPShapeType Type() const override;
    bool IsA(GVPShapeType type) const override;

    QString GetBaseName() const override;
    unsigned short GetObjIdentifier() const override { return static_cast<unsigned short>(m_nPathKind); }
    static bool IsClosedKind(unsigned kind);
    void TakeObjNameSingul(QString& s) const override;
    void TakeObjNamePlural(QString& s) const override;
    void TakeObjInfo(quint8 (&info)[3]) const override;

    // ---- outlines and kind ----
    const YPLXPolyPolygon& GetPathPoly() const { return m_aOutlines; }
    // Where outlines overlap, a path fills even-odd unless it asks for the
    // winding rule; the record keeps the choice in its spare flag.
    bool IsWindingFill() const { return m_bReserved != 0; }
    void SetWindingFill(bool on) { m_bReserved = on ? 1 : 0; }
    // Copies the outlines and closes every outline of a closed kind.
    void NbcSetPathPoly(const YPLXPolyPolygon& outlines);
    void SetPathPoly(const YPLXPolyPolygon& outlines);
    void ChangePathPolygon(const YPLXPolyPolygon& outlines);
    bool Create(unsigned kind, const YPLXPolyPolygon& outlines);
    virtual void Create(const GVPPoint& a, const GVPPoint& b);
    // Makes the kind agree with the outlines (old ids, curves, lines) and
    // recomputes the frame.
    void ImpForceKind();
    void ImpForceLineWink();
    void ImpSetClosed(bool close);
    // Preset point codes to point flags; code 4 runs control, control, smooth.
    static void ConvertToBasicFlags(const quint8* codes, quint8* flags, int count);

    // ---- queries ----
    long GetRotateAngle() const override { return 0; }
    quint32 GetPointCount() const override;
    GVPPoint GetPoint(quint16 hdl) const override;
    quint32 GetSnapPointCount() const override { return GetHdlCount(); }
    GVPPoint GetSnapPoint(quint16 hdl) const override { return GetPoint(hdl); }
    virtual GVPPoint GetPointAt(int index) const;
    void GetPoints(QList<GVPPoint>& points) const;
    void GetBoundPts(QList<GVPPoint>& points) const { points.clear(); }
    int IsPolyObj() const { return 1; }
    void NbcShut() override {}
    void TakeXorPoly(YPLXPolyPolygon& poly, int detail) const override;
    void TakeContour(YPLXPolyPolygon& contour) const override;
    void TakeContour(YPLXPolyPolygon&, gvpContourType) const override {}

    // ---- handles ----
    // Maps a handle number to its outline and point; false beyond the last.
    bool FindPolyPnt(quint16 hdl, quint16& outline, quint16& point, bool controls = false) const;
    quint16 GetHdlCount() const override;
    GVPHdl* GetHdl(quint16 index) const override;
    quint16 GetPlusHdlCount(const GVPHdl& hdl) const override;
    GVPHdl* GetPlusHdl(const GVPHdl& hdl, quint16 index) const override;
    void AddToHdlList(GVPHdlList& list) const override;
    int HasSpecialDrag() const override { return 1; }
    // The point rules on any outlines, so that other shapes with a point
    // track (the free connector) edit it as a path does.
    static bool ImpFindPolyPnt(const YPLXPolyPolygon& outlines, bool closed, quint16 hdl, quint16& outline,
                               quint16& point, bool controls = false);
    static quint16 ImpGetHdlCount(const YPLXPolyPolygon& outlines, bool closed);
    // The handle of point `point` of an outline, numbered index.
    static GVPHdl* ImpNewPointHdl(const GVPPoint& at, quint16 outline, quint16 point, quint16 index);
    static int ImpBegPointDrag(const YPLXPolyPolygon& outlines, bool closed, const CGVDrawShape* owner,
                               CGVDragStat& drag);
    static int ImpMovPointDrag(const YPLXPolyPolygon& outlines, CGVDragStat& drag);
    static void ImpApplyPointDrag(YPLXPolyPolygon& outlines, bool closed, const ImpGVPPathDragData& data,
                                  const GVPHdl* hdl);
    static void ImpTakePointDragPoly(const YPLXPolyPolygon& outlines, const CGVDragStat& drag, YPLXPolyPolygon& out);
    // Inserts at handle hdl (after it when asked), splitting a curve there;
    // the handle number of the new point, 0xFFFF when hdl is out of range.
    static int ImpInsPointAt(YPLXPolyPolygon& outlines, bool closed, quint16 hdl, const GVPPoint& p, int after,
                             int atHandle);
    // Where a point at p goes: the handle beside the nearest segment.
    static bool ImpFindInsertPlace(const YPLXPolyPolygon& outlines, bool closed, const GVPPoint& p, quint16& hdl,
                                   int& after, int& insNextAfter);
    // Removes the point of handle hdl with its control points; an outline
    // left too short goes. False when hdl names no point.
    static bool ImpDelPoint(YPLXPolyPolygon& outlines, bool closed, quint16 hdl);
    int BegDrag(CGVDragStat& drag) const override;
    int MovDrag(CGVDragStat& drag) const override;
    int EndDrag(CGVDragStat& drag) override;
    void BrkDrag(CGVDragStat& drag) const override;
    void TakeDragPoly(const CGVDragStat& drag, YPLXPolyPolygon& poly) const override;

    // ---- geometry ----
    void RecalcSnapRect() override;
    void RecalcBoundRect() override;
    void TakeUnrotatedSnapRect(GVPRect& rect) const override;
    void NbcSetSnapRect(const GVPRect& rect) override;
    void NbcMove(const GVPSize& size) override;
    void NbcResize(const GVPPoint& ref, const YPLFraction& xFact, const YPLFraction& yFact) override;
    void NbcRotate(const GVPPoint& ref, long angle, double sn, double cs) override;
    void NbcMirror(const GVPPoint& p1, const GVPPoint& p2) override;
    void NbcShear(const GVPPoint& ref, long angle, double tn, int vertical) override;
    void DoMap(const QTransform& t);

    // ---- painting, hit test, conversion ----
    int Paint(FXPainter& painter, const GVXPaintInfoRec& info) const override;
    CGVDrawShape* CheckHit(const GVPPoint& pt, quint16 tolerance, const GVSetOfByte* layers = nullptr) const override;
    CGVDrawShape* DoConvertToPolyObj(int bezier) const override;

    // ---- point editing ----
    void NbcSetPoint(const GVPPoint& p, quint16 hdl) override;
    int NbcInsPoint(const GVPPoint& p, int newOutline, int atHandle, int& insNextAfter) override;
    int NbcInsPoint(quint16 hdl, const GVPPoint& p, int after, int newOutline, int atHandle) override;
    int NbcDelPoint(quint16 hdl) override;
    CGVDrawShape* NbcRipPoint(quint16 hdl, quint16& newIndex) override;
    void ImpSetSmoothFlag(quint16 outline, quint16 point, XPolyFlags flag);
    void NbcSetSmoothFlag(const GVPHdl* hdl, XPolyFlags flag);
    void SetSmoothFlag(const GVPHdl* hdl, XPolyFlags flag);
    XPolyFlags GetSmoothFlag(const GVPHdl* hdl) const;
    // Changes the segment from point i of the outline; returns whether it did.
    bool ImpConvertSegment(quint16 outline, quint16 i, GVPPathType type, int keepControls);
    // Turns every segment into a line or a curve and tells the views.
    void ConvertAllSegments(GVPPathType type);
    // Opens with a gap of the distance, or closes within it.
    void ToggleClosed(long distance);

    // ---- creation ----
    int BegCreate(CGVDragStat& drag) override;
    int MovCreate(CGVDragStat& drag) override;
    int EndCreate(CGVDragStat& drag, gvpCreateCmd cmd) override;
    int BckCreate(CGVDragStat& drag) override;
    void BrkCreate(CGVDragStat& drag) override;
    void TakeCreatePoly(const CGVDragStat& drag, YPLXPolyPolygon& poly) const override;
    quint16 GetCreatePointer() const override;
    QString GetDragComment(const CGVDragStat& drag, int undo, int create) const override;
    static ImpPathCreateUser* ImpCreateUser(const CGVDragStat& drag);
    QString ImpGetCreateComment(const CGVDragStat& drag) const;

    // ---- undo snapshot, assignment, record ----
    GVPObjGeoData* NewGeoData() const override;
    void SaveGeoData(GVPObjGeoData& geo) const override;
    void RestGeoData(const GVPObjGeoData& geo) override;
    CGVDrawShape& operator=(const CGVDrawShape& src) override;
    void WriteData(QDataStream& s) override;
    void ReadData(QDataStream& s) override;

    // ---- designer members (Panelwright/kernel/gvpathshapedesign.cpp) ----
    // The designer's pick square reaches this far on each side of the point,
    // whatever the tolerance and the line width.
    static constexpr int kDesignerHitReach = 3;
    // Fills the list with the segment that starts at the point: two points
    // for a line, four for a curve. Past the last point, and at the last
    // point of an open kind, it stays empty; the last point of a closed kind
    // gives the first segment. Points at (0, 0) are left out.
    void GetSegmentPoints(QList<GVPPoint>& points, quint16 outline, quint16 point) const;
    // Finishing a bezier path: drops a doubled end, then bends the straight
    // end after the last full segment into a curve (one point over 10 units
    // away, or two points).
    static void ImpDesignerFinishBezier(YPLXPolygon& poly);

    // A doubled end of an outline being created, with its control points.
    static void ImpDropDoubledEnd(YPLXPolygon& poly);

    YPLXPolyPolygon m_aOutlines;
    quint32 m_nPathKind;

private:
    void ImpNotifyChange(const GVPRect& old);
};
