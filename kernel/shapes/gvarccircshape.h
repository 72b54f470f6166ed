#pragma once

#include "kernel/shapes/gvrectshape.h"
#include "kernel/shapes/gvrectshapegeodata.h"

// The circle's undo snapshot: the rectangle's and both angles.
class CGVArcCircShapeGeoData : public CGVRectShapeGeoData
{
public:
    qint64 m_nStartAngle = 0;
    qint64 m_nEndAngle = 36000;
};

// The ellipse inscribed in the frame in four kinds: full ellipse (4),
// sector (5), open arc (6) and circle cut (7). Angles are hundredths of a
// degree, counter-clockwise on screen from three o'clock; the sweep runs
// counter-clockwise from the start to the end angle. Kind and angles are
// mirrored in the items 1172-1174 and kept in step both ways.
class CGVArcCircShape : public CGVRectShape
{
public:
    explicit CGVArcCircShape(unsigned kind);
    CGVArcCircShape(unsigned kind, const GVPRect& rect);
    CGVArcCircShape(unsigned kind, const GVPRect& rect, long start, long end);
    ~CGVArcCircShape() override;
    // The designer's look of a new ellipse or arc; no corner radius.
    void DoInit() override;

    static CGVDrawShape* CreateType();
    static bool IsOf(GVPShapeType type);
    GVPShapeType Type() const override;
    bool IsA(GVPShapeType type) const override;

    void Notify(CGVBroadcaster& b, const CGVBaseHint& hint) override;
    yplx::properties::BaseProperties* CreateObjectSpecificProperties() override;
    void Create(const GVPRect& rect, const QString& text) override;
    virtual bool Create(const GVPRect& rect, long start, long end, const QString& text);
    QString GetBaseName() const override;
    unsigned short GetObjIdentifier() const override { return static_cast<unsigned short>(m_nCircKind); }
    quint16 GetCreatePointer() const override;
    void TakeObjNameSingul(QString& s) const override;
    void TakeObjNamePlural(QString& s) const override;
    void TakeObjInfo(quint8 (&info)[3]) const override;

    // ---- undo snapshot and assignment ----
    GVPObjGeoData* NewGeoData() const override;
    void SaveGeoData(GVPObjGeoData& geo) const override;
    void RestGeoData(const GVPObjGeoData& geo) override;
    CGVDrawShape& operator=(const CGVDrawShape& src) override;
    CGVArcCircShape& operator=(const CGVArcCircShape& src)
    {
        operator=(static_cast<const CGVDrawShape&>(src));
        return *this;
    }

    // ---- angle points ----
    static GVPPoint GetWinkPnt(const GVPRect& rect, long angle);
    static void SetWinkPnt(const GVPRect& rect, long angle, GVPPoint& out) { out = GetWinkPnt(rect, angle); }
    static void Union(GVPRect& rect, const GVPPoint& p);

    // ---- items ----
    void ImpSetAttrToCircInfo();
    void ImpSetCircInfoToAttr();

    // ---- outline ----
    void RecalcXPoly() override;
    YPLXPolygon ImpCalcXPoly(const GVPRect& rect, long start, long end, int unused = 0) const;
    int PaintNeedsXPoly() const;

    // ---- painting and hit test ----
    int Paint(FXPainter& painter, const GVXPaintInfoRec& info) const override;
    CGVDrawShape* CheckHit(const GVPPoint& pt, quint16 tolerance, const GVSetOfByte* layers = nullptr) const override;

    // ---- rectangles ----
    void TakeUnrotatedSnapRect(GVPRect& rect) const override;
    void RecalcSnapRect() override;
    void RecalcBoundRect() override;

    // ---- handles, gestures and creation ----
    quint16 GetHdlCount() const override { return m_nCircKind == 4 ? 8 : 10; }
    GVPHdl* GetHdl(quint16 index) const override;
    int HasSpecialDrag() const override { return 1; }
    int BegDrag(CGVDragStat& drag) const override;
    int MovDrag(CGVDragStat& drag) const override;
    int EndDrag(CGVDragStat& drag) override;
    void BrkDrag(CGVDragStat& drag) const override;
    QString GetDragComment(const CGVDragStat& drag, int undo, int create) const override;
    void TakeDragPoly(const CGVDragStat& drag, YPLXPolyPolygon& poly) const override;
    void TakeXorPoly(YPLXPolyPolygon& poly, int detail) const override;
    void TakeContour(YPLXPolyPolygon& contour) const override;
    void TakeContour(YPLXPolyPolygon&, gvpContourType) const override {}
    int BegCreate(CGVDragStat& drag) override;
    int MovCreate(CGVDragStat& drag) override;
    int EndCreate(CGVDragStat& drag, gvpCreateCmd cmd) override;
    int BckCreate(CGVDragStat& drag) override;
    void BrkCreate(CGVDragStat& drag) override;
    void TakeCreatePoly(const CGVDragStat& drag, YPLXPolyPolygon& poly) const override;
    // The angle a drag point gives on the shape's frame, snapped as the view asks.
    long ImpGetDragAngle(const CGVDragStat& drag, const GVPPoint& p) const;

    // ---- geometry ----
    void NbcMove(const GVPSize& size) override;
    void NbcResize(const GVPPoint& ref, const YPLFraction& xFact, const YPLFraction& yFact) override;
    void NbcMirror(const GVPPoint& p1, const GVPPoint& p2) override;
    void NbcShear(const GVPPoint& ref, long angle, double tn, int vertical) override;
    void NbcSetSnapRect(const GVPRect& rect) override;
    void NbcSetLogicRect(const GVPRect& rect) override;
    quint32 GetSnapPointCount() const override { return m_nCircKind == 4 ? 1 : 3; }
    GVPPoint GetSnapPoint(quint16 index) const override;

    // ---- conversion and record ----
    CGVDrawShape* DoConvertToPolyObj(int bezier) const override;
    void WriteData(QDataStream& s) override;
    void ReadData(QDataStream& s) override;
    void PreSave() override {}
    void PostSave() override {}

    qint32 m_nCircKind = 4;
    qint64 m_nStartAngle = 0;
    qint64 m_nEndAngle = 36000;
    GVPPoint m_ptStart;
    GVPPoint m_ptEnd;

private:
    void ImpSetCreateParams(CGVDragStat& drag) const;
    // Start and end normalised; a full sweep keeps its end 36000 above the start.
    void ImpSetAngles(qint64 start, qint64 end);
    // The closed-outline flag and the record's type field follow the kind.
    void ImpKindChanged()
    {
        m_bClosed = m_nCircKind == 6 ? 0 : 1;
        m_nObjType = m_nCircKind;
    }
};
