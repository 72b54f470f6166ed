#pragma once

#include "kernel/geometry/gvpcolor.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/view/gvexchangeview.h"
#include "kernel/view/gvxdragview.h"

class CGVDragMethod;
class CGVUndoGeoObj;
class GVPHdl;

// The line colour of drag, creation and guide-line feedback.
extern const GVPColor gvColorDrag;

// The shape painter the drag feedback is drawn with.
class YPLXPainter : public FXPainter
{
public:
    explicit YPLXPainter(GVBasePainter* painter);
    ~YPLXPainter() override;
};

// Moves pos so that a rectangle of the given size centred on it lies inside
// the area; an area without right or bottom edge leaves it alone.
void ImpCheckInsertPos(GVPPoint& pos, const GVPSize& size, const GVPRect& area);

// The view layer that drags: it picks the drag method from the drag mode and
// the grabbed handle, runs it, owns its XOR feedback, and inserts path
// points and glue points by dragging them in at once. It is also what a
// shape's own gesture code sees of the view.
class CGVDragView : public CGVExchangeView, public GVXDragView
{
public:
    CGVDragView(CGVDataModel* model, QWidget* widget);
    ~CGVDragView() override;

    // ---- own virtual operations ----
    virtual void ShowDragObj(GVBasePainter* painter);
    virtual void HideDragObj(GVBasePainter* painter);
    virtual void DrawDragObj(GVBasePainter* painter, int full) const;
    // Takes ownership of forced; true while a drag runs.
    virtual int BegDragObj(const GVPPoint& pos, GVBasePainter* painter, GVPHdl* hdl, short minMove,
                           CGVDragMethod* forced = nullptr);
    virtual int TakeDragLimit(GVPDragMode mode, GVPRect& rect);

    // While a drag runs its handles stay as they are: a rebuild asked for
    // by the model's hints waits until the drag has ended or broken off.
    void AdjustMarkHdl(int show = 0) override;

    // ---- action protocol ----
    bool IsAction() const override;
    void MovAction(const GVPPoint& point) override;
    void EndAction() override;
    void BckAction() override;
    void BrkAction() override;
    void TakeActionRect(GVPRect& rect) const override;
    void ToggleShownXor(GVBasePainter* painter, const YPLRegion* region) override;

    // ---- drags ----
    void MovDragObj(const GVPPoint& pos);
    int EndDragObj(int copy = 0);
    void BrkDragObj();
    int IsDragObj() const { return m_pDragMethod != nullptr && !m_bInsPolyPoint && !m_bInsGluePoint; }
    int BegInsObjPoint(int byIndex, unsigned short index, const GVPPoint& pos, int newObj, GVBasePainter* painter,
                       short minMove);
    int EndInsObjPoint(gvpCreateCmd cmd);
    int IsInsObjPoint() const { return m_pDragMethod != nullptr && m_bInsPolyPoint; }
    int BegInsGluePoint(const GVPPoint& pos);
    int IsInsGluePoint() const { return m_pDragMethod != nullptr && m_bInsGluePoint; }
    int IsInsObjPointPossible() const;
    int IsInsGluePointPossible() const;
    void ClearDrag();

    // ---- feedback ----
    void SetDragPolys(int reset, int separate);
    void ImpDrawEdgeXor(FXPainter& painter, int full) const;

    // ---- queries ----
    int TakeDragObjAnchorPos(GVPPoint& pos, int topRight = 0) const;
    int IsMoveOnlyDragObj(int exactMove = 0) const;
    int IsOrthoDesired() const;
    CGVDragMethod* GetDragMethod() const { return m_pDragMethod; }
    GVPHdl* GetDragHdl() const { return m_pDragHdl; }
    GVPHdlKind GetDragHdlKind() const { return m_eDragHdl; }
    const QString& GetInsertUndoComment() const { return m_aInsPointUndoStr; }
    const GVPRect& GetDragLimitRect() const { return m_aDragLimit; }
    GVBasePainter* GetActionPainter() const { return m_pActionPainter; }
    // The mark view's reference points, for the drag methods to change.
    GVPPoint& ImpRef1() { return m_aRef1; }
    GVPPoint& ImpRef2() { return m_aRef2; }
    // Connectors attached to marked shapes.
    quint32 GetEdgesOfMarkedNodesCount() const;

    // ---- settings ----
    void SetNoDragXorPolys(int on);
    int IsNoDragXorPolys() const { return m_bNoDragXorPolys; }
    void SetDragStripes(int on);
    int IsDragStripes() const { return m_bDragStripes; }
    void SetDragHdlHide(int on);
    int IsDragHdlHide() const { return m_bNoDragHdl; }
    void SetRubberEdgeDragging(int on);
    int IsRubberEdgeDragging() const { return m_bRubberEdgeDragging; }
    void SetRubberEdgeDraggingLimit(unsigned short limit);
    unsigned short GetRubberEdgeDraggingLimit() const { return m_nRubberEdgeDraggingLimit; }
    void SetDetailedEdgeDragging(int on);
    int IsDetailedEdgeDragging() const { return m_bDetailedEdgeDragging; }
    void SetDetailedEdgeDraggingLimit(unsigned short limit);
    unsigned short GetDetailedEdgeDraggingLimit() const { return m_nDetailedEdgeDraggingLimit; }
    quint64 GetDragXorPolyLimit() const { return m_nDragXorPolyLimit; }
    void SetDragXorPolyLimit(quint64 n) { m_nDragXorPolyLimit = n; }
    quint64 GetDragXorPointLimit() const { return m_nDragXorPointLimit; }
    void SetDragXorPointLimit(quint64 n) { m_nDragXorPointLimit = n; }
    int IsDragLimit() const { return m_bDragLimit; }
    int IsFrameDrag() const { return m_bFramDrag; }
    int IsSpecialDrag() const { return m_bDragSpecial; }
    int IsMarkedHitMovesAlways() const { return m_bMarkedHitMovesAlways; }
    void SetMarkedHitMovesAlways(int on) { m_bMarkedHitMovesAlways = on ? 1 : 0; }
    int IsSolidDragging() const { return m_bSolidDragging; }
    void SetSolidDragging(int on) { m_bSolidDragging = on ? 1 : 0; }
    int IsDragWithCopy() const { return m_bDragWithCopy; }
    void SetDragWithCopy(int on) { m_bDragWithCopy = on ? 1 : 0; }
    int IsResizeAtCenter() const { return m_bResizeAtCenter; }
    void SetResizeAtCenter(int on) { m_bResizeAtCenter = on ? 1 : 0; }
    int IsCrookAtCenter() const { return m_bCrookAtCenter; }
    void SetCrookAtCenter(int on) { m_bCrookAtCenter = on ? 1 : 0; }
    int IsInsertAfter() const { return m_bInsAfter; }
    void SetInsertAfter(int on) { m_bInsAfter = on ? 1 : 0; }
    // The insert-point mode the draw view's picking reads; the mark view's
    // IsInsObjPointMode is the flag of a running point insertion.
    int IsInsPointMode() const { return m_bInsObjPointMode; }
    void SetInsPointMode(int on) { m_bInsObjPointMode = on ? 1 : 0; }
    int IsInsGluePointMode() const { return m_bInsGluePointMode; }
    void SetInsGluePointMode(int on) { m_bInsGluePointMode = on ? 1 : 0; }
    // Designer: while the page is locked no drag of the marked shapes starts.
    bool IsPageLocked() const { return m_bPageLocked; }
    void SetPageLocked(bool on) { m_bPageLocked = on; }

    // ---- what a shape's gesture reads of the view ----
    int IsOrtho() const override { return CGVSnapView::IsOrtho(); }
    int IsBigOrtho() const override { return CGVSnapView::IsBigOrtho(); }
    int IsCreate1stPointAsCenter() const override { return 0; }
    int GetEditMode() const override { return int(GVPMarkView::GetEditMode()); }
    int IsAngleSnapEnabled() const override { return CGVSnapView::IsAngleSnapEnabled(); }
    long GetSnapAngle() const override { return CGVSnapView::GetSnapAngle(); }
    int IsEliminatePolyPoints() const override { return CGVSnapView::IsEliminatePolyPoints(); }
    long GetEliminatePolyPointLimitAngle() const override { return CGVSnapView::GetEliminatePolyPointLimitAngle(); }
    const GVBasePainter* GetPainter() const override;

protected:
    void ImpClearVars();
    void ImpMakeDragAttr() {}
    void ImpDelDragAttr() {}
    // The drag method's page views: those holding marked shapes.
    void ImpSetFramePolys(int reset);
    // Runs the move test of the method choice.
    bool ImpMoveTest();
    CGVDragMethod* ImpChooseMethod(int count, GVPDragMode mode, GVPHdlKind kind);
    void ImpEndDragCommon();
    void ImpFlushMarkHdl();
    // Designer: drag scrolling around a drag, and the feedback in the
    // designer's colour with the alignment guides.
    void ImpDesignerBegDrag();
    void ImpDesignerEndDrag();
    // A drag broken off (Escape) ends the editor's drag scrolling as well.
    void ImpDesignerBrkDrag();
    void ImpDesignerToggleShownXor(GVBasePainter* painter);
    // The page size for the editor scene's tracker.
    void ImpDesignerTrackerSize() const;

    GVPHdl* m_pDragHdl = nullptr;
    CGVDragMethod* m_pDragMethod = nullptr;
    // Designer: the editor drag-scrolls from the start of a drag until it
    // is ended or broken off.
    qint32 m_bImpDragScrolling = 0;
    CGVUndoGeoObj* m_pInsPointUndo = nullptr;
    GVPRect m_aDragLimit;
    QString m_aInsPointUndoStr;
    GVPHdlKind m_eDragHdl = GVP_HDL_MOVE;
    quint64 m_nDragXorPolyLimit = 100;
    quint64 m_nDragXorPointLimit = 500;
    quint16 m_nRubberEdgeDraggingLimit = 100;
    quint16 m_nDetailedEdgeDraggingLimit = 10;
    qint32 m_nPendingHdlShow = -1;
    bool m_bPageLocked = false;

    quint32 m_bFramDrag : 1;
    quint32 m_bDragSpecial : 1;
    quint32 m_bMarkedHitMovesAlways : 1;
    quint32 m_bDragLimit : 1;
    quint32 m_bDragHdl : 1;
    quint32 m_bDragStripes : 1;
    quint32 m_bNoDragHdl : 1;
    quint32 m_bSolidDragging : 1;
    quint32 m_bSolidCreate : 1;
    quint32 m_bAttrTested : 1;
    quint32 m_bDragWithCopy : 1;
    quint32 m_bResizeAtCenter : 1;
    quint32 m_bCrookAtCenter : 1;
    quint32 m_bInsAfter : 1;
    quint32 m_bInsGluePoint : 1;
    quint32 m_bInsObjPointMode : 1;
    quint32 m_bInsGluePointMode : 1;
    quint32 m_bNoDragXorPolys : 1;
    quint32 m_bRubberEdgeDragging : 1;
    quint32 m_bDetailedEdgeDragging : 1;
};
