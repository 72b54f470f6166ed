#pragma once

#include "kernel/shapes/gvtextshape.h"
#include "kernel/shapes/gvtextshapegeodata.h"
#include "kernel/view/gvdragstat.h"

// The dimension line's undo snapshot: the text frame's and both points.
class CGVMeasureShapeGeoData : public CGVTextShapeGeoData
{
public:
    GVPPoint m_ptMeasure1;
    GVPPoint m_ptMeasure2;
};

// The parameters of one evaluation; a handle drag keeps one as its data.
class ImpMeasureRec : public GVPDragUserData
{
public:
    GVPPoint ptMeasure1 { 0, 0 };
    GVPPoint ptMeasure2 { 0, 0 };
    qint64 nMainLineOffset = 100;
    qint64 nExt1Length = 0;
    qint64 nExt2Length = 0;
    qint32 bMeasureBelow = 0;
    qint64 nExtGap = 20;
    qint64 nExtOverhang = 0;
    qint64 nAutoAngleView = 31500;
};

// The computed lines of a dimension line.
struct ImpMeasurePoly
{
    GVPPoint aMainSeg1[2];
    GVPPoint aMainSeg2[2];
    GVPPoint aMainSeg3[2];
    GVPPoint aExtLine1[2];
    GVPPoint aExtLine2[2];
    quint16 nMainSegCount = 1;
    GVPSize szMeasureText;
    qint64 nLineLength = 0;
    qint64 nLineAngle = 0;
    qint64 nTextAngle = 0;
    double fLineSin = 0.0;
    double fLineCos = 1.0;
    double fExtDirX = 0.0;
    double fExtDirY = 0.0;
    qint32 nUsedHPos = 2;
    qint64 nHalfLineWidth = 0;
    qint64 nArrow1Length = 0;
    qint64 nArrow2Length = 0;
    qint64 nArrow1Width = 0;
    qint64 nArrow2Width = 0;
    qint32 bAutoUpsideDown = 0;
};

// The dimension line: a main line parallel to the measured points at an
// offset (property 1617, side 1618), extension lines from the points
// (extra lengths 1615 and 1616), arrow heads from the line-end items and
// the shape's text along the main line. Everything is derived from the
// two points and the four properties whenever it is asked for.
class CGVMeasureShape : public CGVTextShape
{
public:
    CGVMeasureShape();
    CGVMeasureShape(const GVPPoint& p1, const GVPPoint& p2);
    ~CGVMeasureShape() override;

    static CGVDrawShape* CreateType();
    static bool IsOf(GVPShapeType type);
    GVPShapeType Type() const override;
    bool IsA(GVPShapeType type) const override;

    void Notify(CGVBroadcaster& b, const CGVBaseHint& hint) override;
    yplx::properties::BaseProperties* CreateObjectSpecificProperties() override;
    QString GetBaseName() const override { return QStringLiteral("measure"); }
    unsigned short GetObjIdentifier() const override { return 25; }
    quint16 GetCreatePointer() const override { return 5; }
    void TakeObjNameSingul(QString& s) const override;
    void TakeObjNamePlural(QString& s) const override;
    void TakeObjInfo(quint8 (&info)[3]) const override;

    // ---- undo snapshot and assignment ----
    GVPObjGeoData* NewGeoData() const override;
    void SaveGeoData(GVPObjGeoData& geo) const override;
    void RestGeoData(const GVPObjGeoData& geo) override;
    CGVDrawShape& operator=(const CGVDrawShape& src) override;
    CGVMeasureShape& operator=(const CGVMeasureShape& src)
    {
        operator=(static_cast<const CGVDrawShape&>(src));
        return *this;
    }

    // ---- geometry of the lines ----
    void ImpTakeAttr(ImpMeasureRec& rec) const;
    void ImpCalcGeometrics(const ImpMeasureRec& rec, ImpMeasurePoly& poly) const;
    void ImpCalcXPoly(const ImpMeasurePoly& poly, YPLXPolyPolygon& out) const;
    void ImpEvalDrag(ImpMeasureRec& rec, const CGVDragStat& drag) const;
    // Marks the text size and the bound rectangle for recomputation.
    void SetTextDirty();

    // ---- text ----
    void NbcSetGVXTextParaObject(GVXTextParaObject* text) override;
    int GetCGVXOtherAnchorMode() const override;
    void TakeUnrotatedSnapRect(GVPRect& rect) const override;

    // ---- rectangles, painting and hit test ----
    void RecalcSnapRect() override;
    void RecalcBoundRect() override;
    int Paint(FXPainter& painter, const GVXPaintInfoRec& info) const override;
    GVXLineGeometry* CreateLinePoly(GVBasePainter&, int, int, int) const override { return nullptr; }
    CGVDrawShape* CheckHit(const GVPPoint& pt, quint16 tolerance, const GVSetOfByte* layers = nullptr) const override;
    CGVDrawShape* CheckTextEditHit(const GVPPoint& pt, quint16 tolerance,
                                   const GVSetOfByte* layers = nullptr) const override
    {
        return CGVTextShape::CheckTextEditHit(pt, tolerance, layers);
    }
    int BegTextEdit() { return 0; }
    void EndTextEdit() {}

    // ---- handles, drags and creation ----
    void TakeXorPoly(YPLXPolyPolygon& poly, int detail) const override;
    void TakeContour(YPLXPolyPolygon&) const override {}
    quint16 GetHdlCount() const override { return 6; }
    GVPHdl* GetHdl(quint16 index) const override;
    int HasSpecialDrag() const override { return 1; }
    int BegDrag(CGVDragStat& drag) const override;
    int MovDrag(CGVDragStat& drag) const override;
    int EndDrag(CGVDragStat& drag) override;
    void BrkDrag(CGVDragStat& drag) const override;
    QString GetDragComment(const CGVDragStat&, int, int) const override { return QString(); }
    void TakeDragPoly(const CGVDragStat& drag, YPLXPolyPolygon& poly) const override;
    int BegCreate(CGVDragStat& drag) override;
    int MovCreate(CGVDragStat& drag) override;
    int EndCreate(CGVDragStat& drag, gvpCreateCmd cmd) override;
    int BckCreate(CGVDragStat&) override { return 0; }
    void BrkCreate(CGVDragStat&) override {}
    void TakeCreatePoly(const CGVDragStat& drag, YPLXPolyPolygon& poly) const override;

    // ---- transforms and points ----
    void NbcMove(const GVPSize& size) override;
    void NbcResize(const GVPPoint& ref, const YPLFraction& xFact, const YPLFraction& yFact) override;
    void NbcRotate(const GVPPoint& ref, long angle, double sn, double cs) override;
    void NbcMirror(const GVPPoint& p1, const GVPPoint& p2) override;
    void NbcShear(const GVPPoint& ref, long angle, double tn, int vertical) override;
    long GetRotateAngle() const override;
    int IsPolyObj() const { return 1; }
    quint32 GetPointCount() const override { return 2; }
    GVPPoint GetPoint(quint16 index) const override { return *GetPointRef(index); }
    // The first end point for 0, the second for any other index.
    const GVPPoint* GetPointRef(quint16 index) const override { return index == 0 ? &m_ptMeasure1 : &m_ptMeasure2; }
    quint32 GetSnapPointCount() const override { return 2; }
    GVPPoint GetSnapPoint(quint16 index) const override { return GetPoint(index); }
    void NbcSetPoint(const GVPPoint& p, quint16 index) override;

    // ---- conversion and record ----
    CGVDrawShape* DoConvertToPolyObj(int withText) const override;
    void WriteData(QDataStream& s) override;
    void ReadData(QDataStream& s) override;
    void PreSave() override {}
    void PostSave() override {}

    GVPPoint m_ptMeasure1 { 0, 0 };
    GVPPoint m_ptMeasure2 { 0, 0 };

private:
    // The lines for the shape's current parameters.
    ImpMeasurePoly ImpCurrentGeometry() const;
};
