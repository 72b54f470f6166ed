#pragma once

#include "kernel/shape/gvdrawshape.h"

class YPLPolyPolygon;

// A shape that stands on a page for another shape displaced by its anchor
// position: it shows, hits and measures through the referenced shape and
// hands edits on to it, so every virtual shape of one shape changes with it.
// It owns nothing of the referenced shape. When the referenced shape goes
// away first, the virtual shape lets go of it and stays inert.
class CGVVirtShape : public CGVDrawShape
{
public:
    explicit CGVVirtShape(CGVDrawShape& ref);
    CGVVirtShape(CGVDrawShape& ref, const GVPPoint& anchor);
    ~CGVVirtShape() override;

    static CGVDrawShape* CreateType();
    static bool IsOf(GVPShapeType type);
    GVPShapeType Type() const override;
    bool IsA(GVPShapeType type) const override;

    void Notify(CGVBroadcaster& b, const CGVBaseHint& hint) override;
    QString GetBaseName() const override;

    // ---- undo snapshots ----
    GVPObjGeoData* NewGeoData() const override;
    void SaveGeoData(GVPObjGeoData& geo) const override;
    void RestGeoData(const GVPObjGeoData& geo) override;
    GVPObjGeoData* GetGeoData() const override;
    void SetGeoData(const GVPObjGeoData& geo) override;

    // ---- attributes, style sheet and text ----
    const GVPXItemSet& GetItemSet() const override;
    GVPXItemSet* CreateNewItemSet(CGVItemPool& pool) override;
    void SetItem(const GVPPoolItem& item) override;
    void ClearItem(int which = 0) override;
    void SetItemSet(const GVPXItemSet& set) override;
    void BroadcastItemChange(const GVBroadcastItemChange& record) override;
    void NbcReformatText() override;
    void ReformatText() override;
    CGVStyleSheet* GetStyleSheet() const override;
    void SetStyleSheet(CGVStyleSheet* sheet, int dontRemoveHardAttr) override;
    void NbcSetStyleSheet(CGVStyleSheet* sheet, int dontRemoveHardAttr) override;

    // ---- identity and structure ----
    void SetModel(CGVDataModel* model) override;
    unsigned GetObjInventor() const override;
    unsigned short GetObjIdentifier() const override;
    void TakeObjInfo(quint8 (&info)[3]) const override;
    GVPObjList* GetSubList() const override;
    void TakeObjNameSingul(QString& s) const override;
    void TakeObjNamePlural(QString& s) const override;

    // ---- rectangles and geometry queries, in page coordinates ----
    const GVPRect& GetBoundRect() const override;
    void RecalcBoundRect() override;
    void RecalcSnapRect() override;
    // GetSnapRect and GetLogicRect fill and return the same rectangle.
    const GVPRect& GetSnapRect() const override;
    const GVPRect& GetLogicRect() const override;
    long GetRotateAngle() const override;
    long GetShearAngle(int vertical = 0) const override;
    quint32 GetSnapPointCount() const override;
    GVPPoint GetSnapPoint(quint16 index) const override;
    quint32 GetPointCount() const override;
    GVPPoint GetPoint(quint16 index) const override;

    // ---- painting and hit test ----
    int Paint(FXPainter& painter, const GVXPaintInfoRec& info) const override;
    CGVDrawShape* CheckHit(const GVPPoint& pt, quint16 tolerance, const GVSetOfByte* layers = nullptr) const override;
    void TakeXorPoly(YPLXPolyPolygon& poly, int detail) const override;
    using CGVDrawShape::TakeContour;
    void TakeContour(YPLXPolyPolygon& contour, gvpContourType type) const override;

    // ---- handles and gestures ----
    quint16 GetHdlCount() const override;
    GVPHdl* GetHdl(quint16 index) const override;
    quint16 GetPlusHdlCount(const GVPHdl& hdl) const override;
    GVPHdl* GetPlusHdl(const GVPHdl& hdl, quint16 index) const override;
    int HasSpecialDrag() const override;
    int BegDrag(CGVDragStat& drag) const override;
    int MovDrag(CGVDragStat& drag) const override;
    int EndDrag(CGVDragStat& drag) override;
    void BrkDrag(CGVDragStat& drag) const override;
    QString GetDragComment(const CGVDragStat& drag, int undo, int create) const override;
    void TakeDragPoly(const CGVDragStat& drag, YPLXPolyPolygon& poly) const override;
    int BegCreate(CGVDragStat& drag) override;
    int MovCreate(CGVDragStat& drag) override;
    int EndCreate(CGVDragStat& drag, gvpCreateCmd cmd) override;
    int BckCreate(CGVDragStat& drag) override;
    void BrkCreate(CGVDragStat& drag) override;
    void TakeCreatePoly(const CGVDragStat& drag, YPLXPolyPolygon& poly) const override;

    // ---- edits: data only ----
    void NbcMove(const GVPSize& size) override;
    void NbcResize(const GVPPoint& ref, const YPLFraction& xFact, const YPLFraction& yFact) override;
    void NbcRotate(const GVPPoint& ref, long angle, double sn, double cs) override;
    void NbcMirror(const GVPPoint& p1, const GVPPoint& p2) override;
    void NbcShear(const GVPPoint& ref, long angle, double tn, int vertical) override;
    void NbcSetAnchorPos(const GVPPoint& p) override;
    void NbcSetSnapRect(const GVPRect& rect) override;
    void NbcSetLogicRect(const GVPRect& rect) override;
    void NbcSetPoint(const GVPPoint& p, quint16 index) override;

    // ---- edits: notifying ----
    void Move(const GVPSize& size) override;
    void Resize(const GVPPoint& ref, const YPLFraction& xFact, const YPLFraction& yFact) override;
    void Rotate(const GVPPoint& ref, long angle, double sn, double cs) override;
    void Mirror(const GVPPoint& p1, const GVPPoint& p2) override;
    void Shear(const GVPPoint& ref, long angle, double tn, int vertical) override;
    void SetSnapRect(const GVPRect& rect) override;
    void SetLogicRect(const GVPRect& rect) override;

    // ---- macros ----
    int HasMacro() const override;
    int GetMacroPointer(const GVPObjMacroHitRec& rec) const override;
    int DoMacro(const GVPObjMacroHitRec& rec) override;
    QString GetMacroPopupComment(const GVPObjMacroHitRec& rec) const override;

    // ---- copying and record ----
    // A virtual shape of the same referenced shape at anchor (0, 0).
    CGVDrawShape* Clone() const override;
    using CGVDrawShape::Clone;
    CGVDrawShape& operator=(const CGVDrawShape& src) override;
    // The user-data hooks of the base do not run for a virtual shape.
    void AfterRead() override {}

    // The referenced shape; null once it has gone away.
    virtual CGVDrawShape* ReferencedObj() { return m_pRefShape; }
    virtual const CGVDrawShape* GetReferencedObj() const { return m_pRefShape; }
    virtual void PreSave() {}
    virtual void PostSave() {}

private:
    void ImpAttach();
    GVPPoint ToRef(const GVPPoint& p) const;
    GVPRect ToRef(const GVPRect& r) const;
    GVPRect FromRef(const GVPRect& r) const;
    // The frame of the notifying edits that the referenced shape performs.
    template <typename Change>
    void ImpForwardEdit(Change change);

    CGVDrawShape* m_pRefShape;
    // The broadcaster this shape listens to, to tell its going away.
    CGVBroadcaster* m_pRefBroadcaster = nullptr;
    mutable GVPRect m_rcCache;
    mutable GVPPoint m_ptCache;
};

// Adds d to every point of every polygon; shared polygon data stays as it is.
YPLPolyPolygon& operator+=(YPLPolyPolygon& poly, const GVPPoint& d);
