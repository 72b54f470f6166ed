#pragma once

#include "kernel/view/gvbaseview.h"
#include "kernel/view/gvphelpline.h"

class CGVDrawShapeSet;

// The layer of the view chain that owns the snap settings and moves every
// pointer position of a gesture onto the nearest interesting place. It
// also runs two gestures of its own: setting a page's origin and dragging
// a guide line.
class CGVSnapView : public CGVBaseView
{
public:
    CGVSnapView(CGVDataModel* model, QWidget* widget);
    ~CGVSnapView() override;

    static void* CreateType();
    static bool IsOf(GVPHintType type);
    GVPHintType Type() const override;
    bool IsA(GVPHintType type) const override;

    // Nearest centre lines of the shapes around the point (ports for the
    // port variant, where point2 is the drag offset). 1 when something was
    // matched; offset and snapped point are then written.
    virtual int PickNearestPortOnlyForMove(const QList<CGVDrawShape*>& marked, const GVPPoint& point,
                                           const GVPPoint& point2, const GVPRect& rect, GVPPoint& offset,
                                           GVPPoint& snapped, GVPPoint& xCentre, GVPPoint& yCentre, int& xFound,
                                           int& yFound, int n) const;
    virtual int PickNearestPointOnlyForMove(const QList<CGVDrawShape*>& marked, const GVPPoint& point,
                                            const GVPPoint& point2, const GVPRect& rect, GVPPoint& offset,
                                            GVPPoint& snapped, GVPPoint& xCentre, GVPPoint& yCentre, int& xFound,
                                            int& yFound, int n) const;

    bool IsAction() const override;
    void MovAction(const GVPPoint& point) override;
    void EndAction() override;
    void BckAction() override;
    void BrkAction() override;
    void TakeActionRect(GVPRect& rect) const override;
    void ToggleShownXor(GVBasePainter* painter, const YPLRegion* region) override;
    void WriteRecords(QDataStream& s) const override;
    bool ReadRecord(QDataStream& s) override;

    // Called after the snap settings change; nothing to do at this layer.
    void SnapMove() {}
    // Snaps the point in place; bit 1 x was snapped, bit 2 y.
    quint16 SnapPos(GVPPoint& point, const CGVPageView* pageView, int moving = 0) const;
    GVPPoint GetSnapPos(const GVPPoint& point, const CGVPageView* pageView) const;
    void CheckSnap(const GVPPoint& point, const CGVPageView* pageView, qint32& bestDx, qint32& bestDy, int& xFound,
                   int& yFound) const;
    quint16 SnapRect(const GVPRect& rect, const CGVPageView* pageView, qint32& dx, qint32& dy) const;

    static qint32 GVPCompareTwoRectX(const GVPRect& first, const GVPRect& second);
    static qint32 GVPCompareTwoRectY(const GVPRect& first, const GVPRect& second);
    static void GVPCompareTwoRect(const GVPRect& first, const GVPRect& second, GVPPoint& firstOut,
                                  GVPPoint& secondOut);

    // ---- page origin gesture ----
    bool BegSetPageOrg(const GVPPoint& point, GVBasePainter* painter, qint16 minMove);
    void MovSetPageOrg(const GVPPoint& point);
    bool EndSetPageOrg();
    void BrkSetPageOrg();
    int IsSetPageOrg() const { return IsFlagC(0x08); }
    void ShowSetPageOrg(GVBasePainter* painter);
    void HideSetPageOrg(GVBasePainter* painter);
    void DrawSetPageOrg(GVBasePainter* painter);

    // ---- guide-line gesture ----
    bool BegDragHelpLine(quint16 index, CGVPageView* pageView, GVBasePainter* painter, qint16 minMove);
    bool BegDragHelpLine(const GVPPoint& point, GVPHelpLineKind kind, GVBasePainter* painter, qint16 minMove);
    void MovDragHelpLine(const GVPPoint& point);
    bool EndDragHelpLine();
    void BrkDragHelpLine();
    void SetDraggedHelpLineKind(GVPHelpLineKind kind);
    int IsDragHelpLine() const { return IsFlagC(0x10); }
    const GVPHelpLine& GetDraggedHelpLine() const { return m_aDragHelpLine; }
    quint16 GetDraggedHelpLineIndex() const { return m_nDragHelpLineNum; }
    CGVPageView* GetDraggedHelpLinePageView() const { return m_pDragHelpLinePV; }
    void ShowDragHelpLine(GVBasePainter* painter);
    void HideDragHelpLine(GVBasePainter* painter);
    void DrawDragHelpLine(GVBasePainter* painter);

    // The guide line under the point, the later page view first.
    bool PickHelpLine(const GVPPoint& point, qint16 tolerance, quint16& index, CGVPageView*& pageView) const;

    // ---- settings ----
    const GVPSize& GetSnapDist() const { return m_aMagnSiz; }
    void SetSnapDist(const GVPSize& s) { m_aMagnSiz = s; }
    const GVPSize& GetSnapGridSize() const { return m_aSnapSiz; }
    void SetSnapGridSize(const GVPSize& s) { m_aSnapSiz = s; }
    const YPLFraction& GetSnapGridWidthX() const { return m_aSnapWdtX; }
    const YPLFraction& GetSnapGridWidthY() const { return m_aSnapWdtY; }
    void SetSnapGridWidth(const YPLFraction& x, const YPLFraction& y) { m_aSnapWdtX = x; m_aSnapWdtY = y; }
    qint16 GetSnapDistPix() const { return m_nMagnSizPix; }
    void SetSnapDistPix(qint16 n) { m_nMagnSizPix = n; }
    qint32 GetSnapAngle() const { return m_nSnapAngle; }
    void SetSnapAngle(qint32 n) { m_nSnapAngle = n; }
    qint32 GetEliminatePolyPointLimitAngle() const { return m_nEliminatePolyPointLimitAngle; }
    void SetEliminatePolyPointLimitAngle(qint32 n) { m_nEliminatePolyPointLimitAngle = n; }
    qint32 GetBendMode() const { return m_nBendMode; }
    void SetBendMode(qint32 n) { m_nBendMode = n; }

    int IsSnapEnabled() const { return IsFlagA(0x01); }
    void SetSnapEnabled(int on) { SetFlag(m_nFlagsA, 0x01, on); }
    int IsGridSnap() const { return IsFlagA(0x02); }
    void SetGridSnap(int on) { SetFlag(m_nFlagsA, 0x02, on); }
    int IsOPntSnap1Pix() const { return IsFlagA(0x04); }
    void SetOPntSnap1Pix(int on) { SetFlag(m_nFlagsA, 0x04, on); }
    int IsBordSnap() const { return IsFlagA(0x08); }
    void SetBordSnap(int on) { SetFlag(m_nFlagsA, 0x08, on); }
    int IsHlplSnap() const { return IsFlagA(0x10); }
    void SetHlplSnap(int on) { SetFlag(m_nFlagsA, 0x10, on); }
    int IsOFrmSnap() const { return IsFlagA(0x20); }
    void SetOFrmSnap(int on) { SetFlag(m_nFlagsA, 0x20, on); }
    int IsOPntSnap() const { return IsFlagA(0x40); }
    void SetOPntSnap(int on) { SetFlag(m_nFlagsA, 0x40, on); }
    int IsOConSnap() const { return IsFlagA(0x80); }
    void SetOConSnap(int on) { SetFlag(m_nFlagsA, 0x80, on); }
    // n 0-3: the four move-snap flags.
    int IsMoveSnap(int n) const { return (m_nFlagsB >> n) & 1; }
    void SetMoveSnap(int n, int on) { SetFlag(m_nFlagsB, quint8(1 << n), on); }
    int IsMoveSnapOnlyTopLeft() const { return (m_nFlagsB & 0x10) != 0; }
    void SetMoveSnapOnlyTopLeft(int on) { SetFlag(m_nFlagsB, 0x10, on); }
    int IsOrtho() const { return (m_nFlagsB & 0x20) != 0; }
    void SetOrtho(int on) { SetFlag(m_nFlagsB, 0x20, on); }
    int IsBigOrtho() const { return (m_nFlagsB & 0x40) != 0; }
    void SetBigOrtho(int on) { SetFlag(m_nFlagsB, 0x40, on); }
    int IsAngleSnapEnabled() const { return (m_nFlagsB & 0x80) != 0; }
    void SetAngleSnapEnabled(int on) { SetFlag(m_nFlagsB, 0x80, on); }
    int IsMoveOnlyDragging() const { return IsFlagC(0x01); }
    void SetMoveOnlyDragging(int on) { SetFlag(m_nFlagsC, 0x01, on); }
    int IsSlantButShear() const { return IsFlagC(0x02); }
    void SetSlantButShear(int on) { SetFlag(m_nFlagsC, 0x02, on); }
    int IsCrookNoContortion() const { return IsFlagC(0x04); }
    void SetCrookNoContortion(int on) { SetFlag(m_nFlagsC, 0x04, on); }
    int IsHlplFixed() const { return IsFlagC(0x20); }
    void SetHlplFixed(int on) { SetFlag(m_nFlagsC, 0x20, on); }
    int IsEliminatePolyPoints() const { return IsFlagC(0x40); }
    void SetEliminatePolyPoints(int on) { SetFlag(m_nFlagsC, 0x40, on); }
    int IsSnapCentreLines() const { return IsFlagC(0x80); }
    void SetSnapCentreLines(int on) { SetFlag(m_nFlagsC, 0x80, on); }

    // ---- designer: alignment snapping of moved shapes ----
    // The offset that lines the moved rectangle's centre, top-left or
    // bottom-right up with the same point of a nearby shape; (0, 0) when
    // nothing lines up. Leaves the guide state for the drag feedback.
    GVPPoint GetAlignSnapOffset(const GVPRect& rect);
    // One alignment search each; 1 when a partner was found and the offset
    // is not zero.
    virtual int PickNearestCenterForMove(const QList<CGVDrawShape*>& moving, const GVPRect& rect,
                                         GVPPoint& offset, GVPPoint& aligned, GVPPoint& vertical,
                                         GVPPoint& horizontal, int& xFound, int& yFound, int includeMarked) const;
    virtual int PickNearestTopLeftForMove(const QList<CGVDrawShape*>& moving, const GVPRect& rect,
                                          GVPPoint& offset, GVPPoint& aligned, GVPPoint& vertical,
                                          GVPPoint& horizontal, int& xFound, int& yFound, int includeMarked) const;
    virtual int PickNearestBottomRightForMove(const QList<CGVDrawShape*>& moving, const GVPRect& rect,
                                              GVPPoint& offset, GVPPoint& aligned, GVPPoint& vertical,
                                              GVPPoint& horizontal, int& xFound, int& yFound,
                                              int includeMarked) const;
    // The square of side 4D about the point, in XOR, while snapping is on.
    virtual void DrawSnapMarker(GVBasePainter& painter, const GVPPoint& point) const;
    // The designer's snap distance D for this view's editor.
    int GetDesignerSnapDistance() const;

    // Guide state of the last move step: kind 0 both partners, 1 only the
    // vertical partner, 2 only the horizontal one.
    int IsAlignGuideActive() const { return m_bGuideActive; }
    const GVPPoint& GetAlignedPoint() const { return m_aGuidePoint; }
    const GVPPoint& GetAlignVerticalPartner() const { return m_aGuideVertical; }
    const GVPPoint& GetAlignHorizontalPartner() const { return m_aGuideHorizontal; }
    int GetAlignGuideKind() const { return m_nGuideKind; }
    // A new drag starts without the guides of the one before.
    void ClearAlignGuide() { m_bGuideActive = 0; }

    // The snap marker: the last snap step moved a point onto a target.
    int IsSnapMarker() const { return m_bSnapMarker; }
    const GVPPoint& GetSnapMarkerPos() const { return m_aSnapMarkerPos; }
    int IsSnapTarget2() const { return m_bSnapTarget2; }
    void ClearSnapMarker() const;

protected:
    void ClearVars();
    // The rectangle with a missing edge taken from the opposite one.
    static GVPRect ImpFilledRect(const GVPRect& rect);

private:
    int IsFlagA(quint8 bit) const { return (m_nFlagsA & bit) != 0; }
    int IsFlagC(quint8 bit) const { return (m_nFlagsC & bit) != 0; }
    static void SetFlag(quint8& flags, quint8 bit, int on) { flags = on ? quint8(flags | bit) : quint8(flags & ~bit); }
    qint16 ImpMinMove(qint16 minMove) const;
    void ImpDesignerClearVars();
    // Which point of a rectangle the alignment searches compare.
    enum ImpAlignRef { ALIGN_CENTER, ALIGN_TOPLEFT, ALIGN_BOTTOMRIGHT };
    int ImpPickNearestForMove(ImpAlignRef ref, const QList<CGVDrawShape*>& moving, const GVPRect& rect,
                              GVPPoint& offset, GVPPoint& aligned, GVPPoint& vertical, GVPPoint& horizontal,
                              int& xFound, int& yFound, int includeMarked) const;

    CGVPageView* m_pDragHelpLinePV = nullptr;
    GVPSize m_aMagnSiz;
    GVPSize m_aSnapSiz;
    YPLFraction m_aSnapWdtX = YPLFraction(0, 1);
    YPLFraction m_aSnapWdtY = YPLFraction(0, 1);
    GVPHelpLine m_aDragHelpLine;
    qint16 m_nMagnSizPix = 4;
    quint16 m_nDragHelpLineNum = 0xFFFF;
    qint32 m_nSnapAngle = 1500;
    qint32 m_nEliminatePolyPointLimitAngle = 0;
    qint32 m_nBendMode = 0;
    quint8 m_nFlagsA = 0xBF;
    quint8 m_nFlagsB = 0x4F;
    quint8 m_nFlagsC = 0x80;
    // Designer guide state.
    int m_bGuideActive = 0;
    GVPPoint m_aGuidePoint;
    GVPPoint m_aGuideVertical;
    GVPPoint m_aGuideHorizontal;
    int m_nGuideKind = 0;
    // Set by snapping, which is const to its callers.
    mutable int m_bSnapMarker = 0;
    mutable GVPPoint m_aSnapMarkerPos;
    mutable int m_bSnapTarget2 = 0;
};

// The shape of the set whose snap-rectangle centre is nearest to the point,
// taken out of the set; null for an empty set.
CGVDrawShape* TakeNearestShape(const GVPPoint& point, CGVDrawShapeSet& set);
// Reorders the set by increasing distance of the snap-rectangle centres.
void SortShapesByDistance(const GVPPoint& point, CGVDrawShapeSet& set);
// The point rounded to the grid of (stepX, stepY).
GVPPoint SnapPointToGrid(double stepX, double stepY, const GVPPoint& point);
