#pragma once

#include "kernel/geometry/yplpolygon.h"
#include "kernel/shapes/gvrectshape.h"
#include "kernel/shapes/gvrectshapegeodata.h"

// The caption's undo snapshot: the rectangle's and the tail.
class GVPCaptObjGeoData : public CGVRectShapeGeoData
{
public:
    YPLPolygon aTail;
};

// The sides of the box a tail leaves from.
enum EscDir : qint32
{
    ESC_LEFT = 0,
    ESC_RIGHT = 1,
    ESC_TOP = 2,
    ESC_BOTTOM = 3
};

// The tail's parameters; ImpGetCaptParams fills them before every tail.
struct ImpCaptParams
{
    qint32 kind = 2;
    qint64 gap = 0;
    qint64 escapePercent = 5000;
    qint64 escapeOffset = 0;
    qint64 lineLength = 0;
    // 0 horizontal, 1 vertical, 2 best fit.
    qint32 escapeDirection = 0;
    qint32 fitLineLength = 1;
    qint32 escapeIsPercent = 1;

    // Where a tail to tip leaves box, and from which side.
    void CalcEscPos(const GVPPoint& tip, const GVPRect& box, GVPPoint& esc, EscDir& dir) const;
};

// The callout: a text-frame box with a tail from the box to a tip. The tail
// follows the box and the tip (point 0 of the tail) through one of four
// kinds (property 2020); the snap rectangle covers both.
class CGVCaptionShape : public CGVRectShape
{
public:
    CGVCaptionShape();
    explicit CGVCaptionShape(const GVPRect& rect);
    CGVCaptionShape(const GVPRect& rect, const GVPPoint& tip);
    ~CGVCaptionShape() override;
    // Four style entries, "Style1" current; the colours stay.
    void DoInit() override;

    static CGVDrawShape* CreateType();
    static bool IsOf(GVPShapeType type);
    GVPShapeType Type() const override;
    bool IsA(GVPShapeType type) const override;

    void Notify(CGVBroadcaster& b, const CGVBaseHint& hint) override;
    yplx::properties::BaseProperties* CreateObjectSpecificProperties() override;
    QString GetBaseName() const override;
    unsigned short GetObjIdentifier() const override;
    quint16 GetCreatePointer() const override { return 64; }
    void TakeObjNameSingul(QString& s) const override;
    void TakeObjNamePlural(QString& s) const override;
    void TakeObjInfo(quint8 (&info)[3]) const override;
    void SetModel(CGVDataModel* model) override;

    GVPObjGeoData* NewGeoData() const override;
    void SaveGeoData(GVPObjGeoData& geo) const override;
    void RestGeoData(const GVPObjGeoData& geo) override;
    CGVDrawShape& operator=(const CGVDrawShape& src) override;
    CGVCaptionShape& operator=(const CGVCaptionShape& src)
    {
        operator=(static_cast<const CGVDrawShape&>(src));
        return *this;
    }

    // ---- the tail ----
    void ImpGetCaptParams(ImpCaptParams& params) const;
    // Computes a tail of the params' kind from its tip and box; kind 0 may
    // move the box. Kinds outside 0 to 3 leave both alone.
    static void ImpCalcTail(const ImpCaptParams& params, YPLPolygon& tail, GVPRect& box);
    static void ImpCalcTail1(const ImpCaptParams& params, YPLPolygon& tail, GVPRect& box);
    static void ImpCalcTail2(const ImpCaptParams& params, YPLPolygon& tail, GVPRect& box);
    static void ImpCalcTail3(const ImpCaptParams& params, YPLPolygon& tail, GVPRect& box);
    static void ImpCalcTail4(const ImpCaptParams& params, YPLPolygon& tail, GVPRect& box);
    void ImpRecalcTail();
    GVPPoint GetTailPos() const;
    void NbcSetTailPos(const GVPPoint& p);
    void SetTailPos(const GVPPoint& p);
    const YPLPolygon& GetTail() const { return m_aTail; }

    // ---- painting and hit test ----
    int Paint(FXPainter& painter, const GVXPaintInfoRec& info) const override;
    CGVDrawShape* CheckHit(const GVPPoint& pt, quint16 tolerance, const GVSetOfByte* layers = nullptr) const override;
    void TakeXorPoly(YPLXPolyPolygon& poly, int detail) const override;
    void TakeContour(YPLXPolyPolygon&) const override {}

    // ---- handles and gestures ----
    quint16 GetHdlCount() const override { return quint16(CGVRectShape::GetHdlCount() + 1); }
    GVPHdl* GetHdl(quint16 index) const override;
    int HasSpecialDrag() const override { return 1; }
    int BegDrag(CGVDragStat& drag) const override;
    int MovDrag(CGVDragStat& drag) const override;
    int EndDrag(CGVDragStat& drag) override;
    void BrkDrag(CGVDragStat& drag) const override;
    QString GetDragComment(const CGVDragStat& drag, int undo, int create) const override;
    void TakeDragPoly(const CGVDragStat& drag, YPLXPolyPolygon& poly) const override;
    int BegCreate(CGVDragStat& drag) override;
    int MovCreate(CGVDragStat& drag) override;
    int EndCreate(CGVDragStat& drag, gvpCreateCmd cmd) override;
    int BckCreate(CGVDragStat&) override { return 0; }
    void BrkCreate(CGVDragStat&) override {}
    void TakeCreatePoly(const CGVDragStat& drag, YPLXPolyPolygon& poly) const override;

    // ---- geometry ----
    void NbcMove(const GVPSize& size) override;
    void NbcResize(const GVPPoint& ref, const YPLFraction& xFact, const YPLFraction& yFact) override;
    void NbcSetRelativePos(const GVPPoint& p) override;
    GVPPoint GetRelativePos() const override;
    void NbcSetAnchorPos(const GVPPoint& p) override;
    const GVPPoint& GetAnchorPos() const override;
    void RecalcSnapRect() override;
    void RecalcBoundRect() override;
    void NbcSetSnapRect(const GVPRect& rect) override;
    void NbcSetLogicRect(const GVPRect& rect) override;
    quint32 GetSnapPointCount() const override { return 0; }
    GVPPoint GetSnapPoint(quint16) const override { return GVPPoint(0, 0); }

    CGVDrawShape* DoConvertToPolyObj(int bezier) const override;

    // ---- record: the rectangle's, then the tail ----
    void WriteData(QDataStream& s) override;
    void ReadData(QDataStream& s) override;

    YPLPolygon m_aTail;
    // Set by the caption and the connector; nothing reads it.
    qint32 m_bEdgeLike = 1;

private:
    bool m_bSettingLogicRect = false;
    void ImpInit();
    // The box placed with its top-left corner at the gesture's current point
    // and the tail computed to the gesture's first point.
    void ImpCreateStep(CGVDragStat& drag);
};
