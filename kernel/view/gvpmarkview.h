#pragma once

#include "kernel/geometry/yplcontainer.h"
#include "kernel/view/gvphdllist.h"
#include "kernel/view/gvpmarklist.h"
#include "kernel/view/gvsnapview.h"

class GVSetOfByte;

// The view's drag mode: what dragging the marks' handles does.
enum GVPDragMode : qint32
{
    GVPDRAG_MOVE = 0,
    GVPDRAG_RESIZE = 1,
    GVPDRAG_ROTATE = 2,
    GVPDRAG_MIRROR = 3,
    GVPDRAG_SHEAR = 4,
    GVPDRAG_CROOK = 5,
    GVPDRAG_DISTORT = 6,
    GVPDRAG_TRANSPARENCE = 7,
    GVPDRAG_GRADIENT = 8
};

enum CGVDrawViewEditMode : qint32
{
    GVPEDITMODE_EDIT = 0,
    GVPEDITMODE_CREATE = 1,
    GVPEDITMODE_GLUEPOINTEDIT = 2
};

// Pick options shared by the pick operations.
enum : unsigned long
{
    GVPPICK_DEEP = 0x0001,
    GVPPICK_MASTERPAGES = 0x0002,
    GVPPICK_WHOLEPAGE = 0x0004,
    GVPPICK_TESTMARKABLE = 0x0008,
    GVPPICK_TESTMACRO = 0x0010,
    GVPPICK_TESTTEXTEDIT = 0x0020,
    GVPPICK_WITHTEXT = 0x0040,
    GVPPICK_TESTTEXTAREA = 0x0080,
    GVPPICK_BACKWARD = 0x0100,
    GVPPICK_NEXT = 0x0200,
    GVPPICK_MARKEDONLY = 0x0400,
    GVPPICK_MARKED_BOUNDRECT = 0x0800,
    GVPPICK_MARKED_NEAREST = 0x1000,
    GVPPICK_ISMASTER = 0x80000000UL
};

// The view layer that owns the selection: it picks what lies under the
// pointer, marks shapes, points and glue points, builds and paints the
// handles of the marks, and keeps all of it valid while the model changes.
// It is the first layer of the chain that listens to the model.
class GVPMarkView : public CGVSnapView
{
public:
    GVPMarkView(CGVDataModel* model, QWidget* widget);
    ~GVPMarkView() override;

    // ---- own virtual operations ----
    virtual void SetMarkHandles();
    virtual void SetMarkRects();
    virtual void CheckMarked();
    virtual void AddDragModeHdl(GVPDragMode mode);
    void AddCustomHdl() override {}
    virtual void DrawMarkHdl(GVBasePainter* painter, int mode) const;
    virtual int IsObjMarkable(const CGVDrawShape* shape, const CGVPageView* pageView) const;
    virtual void ShowMarkHdl(GVBasePainter* painter = nullptr, int = 0);
    virtual void HideMarkHdl(GVBasePainter* painter = nullptr, int keepReferenceHandles = 0);
    virtual GVPRect GetTotalSelectSnapRect();
    virtual void MarkListHasChanged();

    // ---- base slots ----
    void Notify(CGVBroadcaster& b, const CGVBaseHint& hint) override;
    void ModelHasChanged() override;
    void ClearPageViews() override;
    bool IsAction() const override;
    void MovAction(const GVPPoint& point) override;
    void EndAction() override;
    void BckAction() override;
    void BrkAction() override;
    void TakeActionRect(GVPRect& rect) const override;
    void GetAllSelectShapes(QList<CGVDrawShape*>& list) const override;
    GVPRect GetMarkBound() const override;
    GVPRect GetMarkSnap() const override;
    void HidePage(CGVPageView* pageView) override;
    void SetPagePos(CGVPageView* pageView, const GVPPoint& offset) override;
    void DrawRotateHandle(GVBasePainter* painter) override;
    void ToggleShownXor(GVBasePainter* painter, const YPLRegion* region) override;
    void WriteRecords(QDataStream& s) const override;
    bool ReadRecord(QDataStream& s) override;
    void UnmarkAllObj(CGVPageView* pageView = nullptr) override;
    void MarkObj(CGVDrawShape* shape, CGVPageView* pageView, int unmark = 0, int noHandles = 0) override;
    void AdjustMarkHdl(int show = 0) override;

    // ---- markability and design mode ----
    int HasMarkableObj() const;
    quint32 GetMarkableObjCount() const;
    // The model's design-mode flag; a view without a model counts as
    // being designed, so nothing reaches shapes through it.
    bool IsDesignMode() const;
    void SetDesignMode(int on);

    // ---- picking ----
    bool PickObj(const GVPPoint& point, qint16 tolerance, CGVDrawShape*& shape, CGVPageView*& pageView,
                 unsigned long options, CGVDrawShape** rootShape, quint32* markNum = nullptr,
                 quint16* pass = nullptr) const;
    bool PickObj(const GVPPoint& point, qint16 tolerance, CGVDrawShape*& shape, CGVPageView*& pageView,
                 unsigned long options = 0) const;
    bool PickMarkedObj(const GVPPoint& point, CGVDrawShape*& shape, CGVPageView*& pageView, quint32* markNum = nullptr,
                       unsigned long options = 0) const;
    bool IsMarkedObjHit(const GVPPoint& point, qint16 tolerance = -2) const;
    int PickSomething(const GVPPoint& point, qint16 tolerance = -2) const;
    GVPHdl* PickHandle(const GVPPoint& point, unsigned long options = 0, GVPHdl* after = nullptr) const;

    // ---- selection queries ----
    bool IsObjMarked(const CGVDrawShape* shape) const;
    CGVDrawShape* GetCurrentSelectComp() const;
    const GVPMarkList& GetMarkList() const { return m_aMark; }
    GVPMarkList& GetMarkList() { return m_aMark; }
    quint32 GetMarkedObjCount() const { return quint32(m_aMark.GetMarkCount()); }
    int AreObjectsMarked() const { return m_aMark.GetMarkCount() != 0; }
    CGVDrawShape* GetMarkedObjByIndex(quint32 n) const;
    const GVPMarkList& GetEdgesOfMarkedNodes() const { return m_aEdgesOfMarkedNodes; }
    const GVPMarkList& GetMarkedEdgesOfMarkedNodes() const { return m_aMarkedEdgesOfMarkedNodes; }
    const YPLContainer& GetTransitiveHullOfMarkedObjects() const { return m_aAllMarkedObjects; }
    CGVDrawShape* GetMarkedObjectShape() const { return m_pMarkedObj; }
    CGVPageView* GetMarkedObjectPageView() const { return m_pMarkedPV; }
    const QString& GetDescriptionOfMarkedObjects() const { return m_aMark.GetMarkDescription(); }
    const QString& GetDescriptionOfMarkedPoints() const { return m_aMark.GetPointMarkDescription(0); }
    const QString& GetDescriptionOfMarkedGluePoints() const { return m_aMark.GetPointMarkDescription(1); }

    // ---- marking shapes ----
    bool MarkObj(const GVPPoint& point, qint16 tolerance, int unmark = 0, int deep = 0);
    bool MarkObj(const GVPRect& rect, int unmark = 0);
    bool MarkNextObj(int upward = 0);
    bool MarkNextObj(const GVPPoint& point, qint16 tolerance, int upward = 0);
    void SelectComp(CGVDrawShape* shape);
    void SelectShape(const QString& name);
    void MarkShapes(const QList<CGVDrawShape*>& shapes);
    // Marks the shape of the first page view's page (top level) whose name
    // or, lacking one, first key is the name given; null when none is.
    CGVDrawShape* SelectShapeByName(const QString& name);
    void MarkAllObj(CGVPageView* pageView = nullptr);
    bool EnterMarkedGroup();

    // ---- rubber band of shapes ----
    bool BegMarkObj(const GVPPoint& point, int unmark = 0);
    bool BegMarkObj(const GVPPoint& point, GVBasePainter*) { return BegMarkObj(point, 0); }
    void MovMarkObj(const GVPPoint& point);
    bool EndMarkObj();
    void BrkMarkObj();
    int IsMarkObj() const { return m_bMarkingObj; }
    void ShowMarkObjOrPoints(GVBasePainter* painter);
    void HideMarkObjOrPoints(GVBasePainter* painter);
    void DrawMarkObjOrPoints(GVBasePainter* painter) const;

    // ---- rectangles of the selection ----
    const GVPRect& GetMarkedObjRect() const;
    GVPRect GetMarkedObjBoundRect() const;
    void SetMarRect(const GVPRect& rect);

    // ---- connectors of marked shapes ----
    void ForceEdgesOfMarkedNodes();
    void ImplCollectCompleteSelection(CGVDrawShape* shape);

    // ---- handles ----
    bool ImpIsFrameHandles() const;
    const GVPHdlList& GetHdlList() const { return m_aHdl; }
    GVPHdlList& GetHdlList() { return m_aHdl; }
    GVPDragMode GetDragMode() const { return m_eDragMode; }
    void SetDragMode(GVPDragMode mode);
    void ForceRefToMarked();
    const GVPPoint& GetRef1() const { return m_aRef1; }
    const GVPPoint& GetRef2() const { return m_aRef2; }
    void SetRef1(const GVPPoint& point);
    void SetRef2(const GVPPoint& point);
    const GVPPoint& GetLastCrookCenter() const { return m_aLastCrookCenter; }
    void SetLastCrookCenter(const GVPPoint& point) { m_aLastCrookCenter = point; }
    void ImpShowMarkHdl(GVBasePainter* painter, const YPLRegion* region, int);
    int IsMarkHdlShown() const { return m_bHdlShown; }
    int IsRefHdlShown() const { return m_bRefHdlShownOnly; }
    void SetMarkHdlHidden(int hidden);
    int IsMarkHdlHidden() const { return m_bHdlHidden; }
    void ForceInvalidateMarkHandles() { m_aHdl.Clear(); }
    void ImpAfterPaint();
    bool HitTestRotate(const GVPPoint& point) const;
    bool HitTestMenu(const GVPPoint& point) const;
    const GVPRect& GetRotateHandleRect() const { return m_aRotateRect; }
    const GVPRect& GetMenuButtonRect() const { return m_aMenuRect; }
    quint16 GetMarkHdlSizePixel() const;
    void SetMarkHdlSizePixel(quint16 pixels);
    int IsSolidMarkHdl() const { return m_aHdl.IsFineHdl(); }
    void SetSolidMarkHdl(int on);
    void SetMoveOutside(int on) { m_aHdl.SetMoveOutside(on != 0); }
    int IsMoveOutside() const { return m_aHdl.IsMoveOutside(); }
    void SetFrameHandles(int force);
    int IsFrameHandles() const { return m_bForceFrameHandles; }
    quint16 GetFrameHdlLimit() const { return m_nFrameHandlesLimit; }
    void SetFrameHdlLimit(quint16 n) { m_nFrameHandlesLimit = n; }
    int IsMarkHdlWhenTextEdit() const { return m_bMarkHdlWhenTextEdit; }
    void SetMarkHdlWhenTextEdit(int on) { m_bMarkHdlWhenTextEdit = on; }
    int IsInsObjPointMode() const { return m_bInsPolyPoint; }
    void SetInsPolyPoint(int on, qint16 number) { m_bInsPolyPoint = on; m_nInsPointNum = number; }

    // ---- marked points ----
    bool IsPointMarkable(const GVPHdl& hdl) const;
    bool HasMarkablePoints() const;
    quint32 GetMarkablePointCount() const;
    bool HasMarkedPoints() const;
    quint32 GetMarkedPointCount() const;
    bool MarkPoint(GVPHdl& hdl, int unmark = 0);
    bool MarkPoints(const GVPRect* rect, int unmark = 0);
    bool ImpMarkPoint(GVPHdl* hdl, GVPMark* mark, int unmark);
    void ClearAllMarkPoints();
    bool MarkNextPoint(int prev = 0);
    bool MarkNextPoint(const GVPPoint& point, int prev = 0);
    const GVPRect& GetMarkedPointsRect() const;
    void SetPlusHandlesAlwaysVisible(int on);
    int IsPlusHandlesAlwaysVisible() const { return m_bPlusHdlAlways; }

    // ---- marked glue points ----
    bool HasMarkableGluePoints() const;
    quint32 GetMarkableGluePointCount() const;
    bool HasMarkedGluePoints() const;
    quint32 GetMarkedGluePointCount() const;
    bool MarkGluePoint(const CGVDrawShape* shape, quint16 id, const CGVPageView* pageView, int unmark = 0);
    bool UnmarkGluePoint(const GVPHdl& hdl);
    bool MarkGluePoints(const GVPRect* rect, int unmark = 0);
    bool IsGluePointMarked(const CGVDrawShape* shape, quint16 id) const;
    GVPHdl* GetGluePointHdl(const CGVDrawShape* shape, quint16 id) const;
    bool MarkNextGluePoint(int prev = 0);
    bool MarkNextGluePoint(const GVPPoint& point, int prev = 0);
    const GVPRect& GetMarkedGluePointsRect() const;
    bool PickGluePoint(const GVPPoint& point, CGVDrawShape*& shape, quint16& id, CGVPageView*& pageView,
                       unsigned long options = 0) const;
    bool HitTestPort(const GVPPoint& point) const;

    // ---- rubber bands of points and glue points ----
    bool BegMarkPoints(const GVPPoint& point, int unmark = 0);
    bool BegMarkPoints(const GVPPoint& point, GVBasePainter*) { return BegMarkPoints(point, 0); }
    void MovMarkPoints(const GVPPoint& point);
    bool EndMarkPoints();
    void BrkMarkPoints();
    int IsMarkPoints() const { return m_bMarkingPoints; }
    bool BegMarkGluePoints(const GVPPoint& point, int unmark = 0);
    bool BegMarkGluePoints(const GVPPoint& point, GVBasePainter*) { return BegMarkGluePoints(point, 0); }
    void MovMarkGluePoints(const GVPPoint& point);
    bool EndMarkGluePoints();
    void BrkMarkGluePoints();
    int IsMarkGluePoints() const { return m_bMarkingGluePoints; }

    // ---- edit mode ----
    CGVDrawViewEditMode GetEditMode() const { return m_eEditMode; }
    CGVDrawViewEditMode GetPreviousEditMode() const { return m_ePrevEditMode; }
    void SetEditMode(CGVDrawViewEditMode mode);
    int IsGluePointEditMode() const { return m_eEditMode == GVPEDITMODE_GLUEPOINTEDIT; }

    // ---- tidying ----
    void UndirtyMrkPnt() const;
    void ImpSetPointsRects() const;

    // ---- designer: selection helpers ----
    // Unmarks every shape (of the page view, null: of all) when any is marked.
    void UnmarkAll(CGVPageView* pageView);
    // The duplicate arrow 1-4 (left, top, right, bottom) under the point for
    // a single marked shape that has them (no connector, line or polyline);
    // else false and -1.
    bool HitTestDuplicateArrow(const GVPPoint& point, int& side) const;
    // The lowest shape of the first page view whose snap rectangle grown by
    // the tolerance holds the point and whose hit test answers; or null.
    CGVDrawShape* FindObjAtPoint(const GVPPoint& point, int tolerance) const;
    // The connection port a connector end snaps to near the point: first a
    // port of the current connection target, else any port near it; nothing
    // while the "Autoconnect line" option is off.
    bool PickPortAt(const GVPPoint& point, GVPPoint& port) const;
    // As PickPortAt, leaving the target's found port as it was.
    bool HitTestPortAt(const GVPPoint& point) const;
    // The shape the draw view found under the pointer at its last move, or null.
    void SetConnectTarget(CGVDrawShape* shape) { m_pImpConnectTarget = shape; }
    CGVDrawShape* GetConnectTarget() const;
    // Rotate handle n (1-4) as the designer last drew it.
    const GVPRect& GetRotateHandleRect(int n) const { return m_aRotateHdlRects[n - 1]; }

    // ---- connector editing ----
    // Whether a connector end may take a shape's four side-middle glue
    // points (on by default) and its four corners (off by default).
    int IsAutoVertexConnectors() const { return m_bAutoVertexConnectors; }
    void SetAutoVertexConnectors(int on) { m_bAutoVertexConnectors = on ? 1 : 0; }
    int IsAutoCornerConnectors() const { return m_bAutoCornerConnectors; }
    void SetAutoCornerConnectors(int on) { m_bAutoCornerConnectors = on ? 1 : 0; }

protected:
    void ImpClearVars();
    void ImpDesignerMarkListHasChanged();
    // The shell forgets the shape it took from this view.
    void ImpDesignerMarkViewGone();
    void ImpDesignerMarkObj(CGVDrawShape* shape, CGVPageView* pageView, int unmark, int noUpdate);
    bool ImpDesignerMarkObj(const GVPPoint& point, qint16 tolerance, int toggle, int deep);
    bool ImpDesignerMarkObj(const GVPRect& rect, int unmark);
    // Marks (or unmarks) the shapes inside the rectangle, or touched by it;
    // skipMarked leaves a shape that is marked already alone.
    bool ImpMarkObjsInRect(const GVPRect& rect, int unmark, bool touching, bool skipMarked);
    // Lays out the four rotate handles of a single marked shape and draws them.
    void ImpDesignerDrawRotateHandles(GVBasePainter* painter);
    bool ImpFindPortAt(const GVPPoint& point, GVPPoint* port, bool keepFound) const;
    // The create layer answers whether its tool makes connectors.
    virtual bool IsEdgeTool() const { return false; }
    CGVDrawShape* ImpCheckObjHit(const GVPPoint& point, qint16 tolerance, CGVDrawShape* shape,
                                 CGVPageView* pageView, unsigned long options, const GVSetOfByte* layers) const;
    CGVDrawShape* ImpCheckObjHit(const GVPPoint& point, qint16 tolerance, const GVPObjList* list,
                                 CGVPageView* pageView, unsigned long options, const GVSetOfByte* layers,
                                 CGVDrawShape*& topShape) const;
    // The mark for a new shape, with the table's cell selection reset.
    void ImpInsertNewMark(CGVDrawShape* shape, CGVPageView* pageView);
    void ImpMarkPointsStart(const GVPPoint& point, int unmark, qint32& flag);
    void ImpAddPlusHdls(GVPHdl& hdl, CGVPageView* pageView);
    void ImpUpdateSelectedFlags();
    void ImpSetGlueVisible2(bool on);
    void ImpSetGlueVisible3(bool on);
    void ImpSetGlueVisible4(bool on);
    // Marked shapes are listened to, so that a shape removed from its list
    // or deleted never leaves a mark behind.
    void ImpWatchMarkedShapes();
    void ImpUnwatchAll();
    bool ImpShapeGone(const CGVBroadcaster& b);

    CGVDrawShape* m_pMarkedObj = nullptr;
    CGVPageView* m_pMarkedPV = nullptr;
    GVPPoint m_aRef1;
    GVPPoint m_aRef2;
    GVPPoint m_aLastCrookCenter;
    GVPHdlList m_aHdl;
    GVPMarkList m_aMark;
    GVPMarkList m_aEdgesOfMarkedNodes;
    GVPMarkList m_aMarkedEdgesOfMarkedNodes;
    YPLContainer m_aAllMarkedObjects;
    mutable GVPRect m_aMarkedObjRect;
    mutable GVPRect m_aMarkedPointsRect;
    mutable GVPRect m_aMarkedGluePointsRect;
    quint16 m_nFrameHandlesLimit = 50;
    qint16 m_nInsPointNum = 0;
    GVPDragMode m_eDragMode = GVPDRAG_MOVE;
    CGVDrawViewEditMode m_eEditMode = GVPEDITMODE_EDIT;
    CGVDrawViewEditMode m_ePrevEditMode = GVPEDITMODE_EDIT;
    qint32 m_bHdlShown = 0;
    qint32 m_bRefHdlShownOnly = 0;
    qint32 m_bMarkingObj = 0;
    qint32 m_bMarkingPoints = 0;
    qint32 m_bMarkingGluePoints = 0;
    qint32 m_bUnmarking = 0;
    qint32 m_bForceFrameHandles = 0;
    qint32 m_bPlusHdlAlways = 0;
    qint32 m_bMarkHdlWhenTextEdit = 0;
    qint32 m_bInsPolyPoint = 0;
    qint32 m_bEdgesOfMarkedNodesDirty = 0;
    mutable qint32 m_bMarkedObjRectDirty = 0;
    mutable qint32 m_bMrkPntDirty = 0;
    mutable qint32 m_bMarkedPointsRectsDirty = 0;
    qint32 m_bHdlHidden = 0;
    GVPRect m_aRotateRect;
    GVPRect m_aMenuRect;
    // The designer's four rotate handles: left, top, right, bottom.
    GVPRect m_aRotateHdlRects[4];
    // Designer: the shape under the pointer at the last move; checked
    // against the shown page before use, as it may have gone since.
    CGVDrawShape* m_pImpConnectTarget = nullptr;
    // Set while a click marks: only then does a mark replace the others
    // unless Shift is held, so commands still mark all their results.
    qint32 m_bImpClickMarking = 0;

private:
    qint32 m_bAutoVertexConnectors = 1;
    qint32 m_bAutoCornerConnectors = 0;
    struct WatchedShape
    {
        const CGVBroadcaster* pBroadcaster;
        CGVDrawShape* pShape;
    };
    QVector<WatchedShape> m_aWatched;
};
