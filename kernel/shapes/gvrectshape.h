#pragma once

#include "kernel/shapes/gvtextshape.h"

class YPLXPolygon;

// The rectangle with a corner radius (property 1614): a text frame drawn as
// one closed outline, rotated and sheared with the frame. The outline is
// built on demand and cached until something that shapes it changes.
class CGVRectShape : public CGVTextShape
{
public:
    CGVRectShape();
    explicit CGVRectShape(const GVPRect& rect);
    explicit CGVRectShape(unsigned kind);
    CGVRectShape(unsigned kind, const GVPRect& rect);
    ~CGVRectShape() override;
    // The designer's look of a new rectangle; widgets without their own take it.
    void DoInit() override;

    static CGVDrawShape* CreateType();
    static bool IsOf(GVPShapeType type);
    GVPShapeType Type() const override;
    bool IsA(GVPShapeType type) const override;

    void Notify(CGVBroadcaster& b, const CGVBaseHint& hint) override;
    yplx::properties::BaseProperties* CreateObjectSpecificProperties() override;
    QString GetBaseName() const override;
    unsigned short GetObjIdentifier() const override;
    quint16 GetCreatePointer() const override;
    void TakeObjNameSingul(QString& s) const override;
    void TakeObjNamePlural(QString& s) const override;
    void TakeObjInfo(quint8 (&info)[3]) const override;
    void NbcSetStyleSheet(CGVStyleSheet* sheet, int dontRemoveHardAttr) override;

    // ---- undo snapshot and assignment ----
    GVPObjGeoData* NewGeoData() const override;
    void SaveGeoData(GVPObjGeoData& geo) const override;
    void RestGeoData(const GVPObjGeoData& geo) override;
    CGVDrawShape& operator=(const CGVDrawShape& src) override;
    CGVRectShape& operator=(const CGVRectShape& src)
    {
        operator=(static_cast<const CGVDrawShape&>(src));
        return *this;
    }

    // ---- text ----
    // Sets the text and fits the text area to the frame again (value, time
    // and moving texts): the frame stays, the measured text size is redone.
    void SetTextAndRefit(const QString& text);

    // ---- outline ----
    const YPLXPolygon& GetXPoly() const;
    virtual void RecalcXPoly();
    void SetXPolyDirty();
    // The outline of any rectangle with this shape's shear and rotation about
    // the shape's own frame corner; it starts and ends at the bottom centre.
    YPLXPolygon ImpCalcXPoly(const GVPRect& rect, long radius, int unused = 0) const;
    int PaintNeedsXPoly(long radius) const;

    // ---- painting and hit test ----
    int Paint(FXPainter& painter, const GVXPaintInfoRec& info) const override;
    CGVDrawShape* CheckHit(const GVPPoint& pt, quint16 tolerance, const GVSetOfByte* layers = nullptr) const override;
    CGVDrawShape* ImpCheckHit(const GVPPoint& pt, quint16 tolerance, const GVSetOfByte* layers, int forceFilled,
                              int forceTolerance) const;

    // ---- rectangles ----
    void TakeUnrotatedSnapRect(GVPRect& rect) const override;
    void RecalcSnapRect() override;
    void RecalcBoundRect() override;

    // ---- handles and gestures ----
    // The corner-radius handle, then the eight frame handles; the designer's
    // rectangle tool (identifier 40) draws square corners and shows the
    // frame handles alone.
    quint16 GetHdlCount() const override;
    GVPHdl* GetHdl(quint16 index) const override;
    int HasSpecialDrag() const override { return 1; }
    int BegDrag(CGVDragStat& drag) const override;
    int MovDrag(CGVDragStat& drag) const override;
    int EndDrag(CGVDragStat& drag) override;
    void BrkDrag(CGVDragStat& drag) const override;
    QString GetDragComment(const CGVDragStat& drag, int undo, int create) const override;
    void TakeDragPoly(const CGVDragStat& drag, YPLXPolyPolygon& poly) const override;
    void TakeXorPoly(YPLXPolyPolygon& poly, int detail) const override;
    void TakeCreatePoly(const CGVDragStat& drag, YPLXPolyPolygon& poly) const override;
    void TakeContour(YPLXPolyPolygon& contour) const override;
    void TakeContour(YPLXPolyPolygon&, gvpContourType) const override {}
    // The radius a drag of the radius handle to the drag's current point gives.
    long ImpGetDragRadius(const CGVDragStat& drag) const;

    // ---- geometry ----
    void NbcMove(const GVPSize& size) override;
    void NbcResize(const GVPPoint& ref, const YPLFraction& xFact, const YPLFraction& yFact) override;
    void NbcRotate(const GVPPoint& ref, long angle, double sn, double cs) override;
    void NbcMirror(const GVPPoint& p1, const GVPPoint& p2) override;
    void NbcShear(const GVPPoint& ref, long angle, double tn, int vertical) override;
    void NbcSetSnapRect(const GVPRect& rect) override;
    void NbcSetLogicRect(const GVPRect& rect) override;

    // ---- glue points and conversion ----
    CGVPortShape GetVertexGluePoint(quint16 index) const override;
    CGVPortShape GetCornerGluePoint(quint16 index) const override;
    CGVDrawShape* DoConvertToPolyObj(int bezier) const override;

    // ---- record ----
    void WriteData(QDataStream& s) override;
    void ReadData(QDataStream& s) override;

    YPLXPolygon* m_pOutline = nullptr;
    qint32 m_bOutlineOpen = 0;

private:
    // A glue point at p of the unrotated frame, as an offset from the snap
    // rectangle's centre.
    CGVPortShape ImpMakeGluePoint(GVPPoint p) const;
    // The rectangle's own frame-based hit of one area (the frame or its shadow copy).
    bool ImpHitArea(const GVPRect& area, const GVPPoint& pt, long tol, long radius, bool filled) const;
};
