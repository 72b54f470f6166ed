#pragma once

#include "kernel/items/gvbaseundoaction.h"
#include "kernel/view/gvcreateview.h"

class CGVDrawShape;
class CPoint;
class GVPPoint;
class QEvent;
struct MouseEvent;

// What lies under the pointer.
enum GVPHitKind : qint32
{
    GVPHIT_NONE = 0,
    GVPHIT_HANDLE = 11,
    GVPHIT_HELPLINE = 12,
    GVPHIT_GLUEPOINT = 13,
    GVPHIT_TEXTEDIT = 14,
    GVPHIT_TEXTEDITOBJ = 15,
    GVPHIT_MACRO = 17,
    GVPHIT_MARKEDOBJ = 18,
    GVPHIT_UNMARKEDOBJ = 19
};

// What a pointer event means for the view.
enum GVPEventKind : qint32
{
    GVPEVENT_NONE = 0,
    GVPEVENT_TEXTEDIT = 1,
    GVPEVENT_MOVACTION = 2,
    GVPEVENT_ENDACTION = 3,
    GVPEVENT_BCKACTION = 4,
    GVPEVENT_BRKACTION = 5,
    GVPEVENT_ENDCREATE = 6,
    GVPEVENT_ENDDRAG = 7,
    GVPEVENT_MARKOBJ = 8,
    GVPEVENT_MARKPOINT = 9,
    GVPEVENT_MARKGLUEPOINT = 10,
    GVPEVENT_BEGMARK = 11,
    GVPEVENT_BEGINSOBJPOINT = 12,
    GVPEVENT_ENDINSOBJPOINT = 13,
    GVPEVENT_BEGINSGLUEPOINT = 14,
    GVPEVENT_BEGDRAGHELPLINE = 15,
    GVPEVENT_BEGDRAGOBJ = 16,
    GVPEVENT_BEGCREATEOBJ = 17,
    GVPEVENT_BEGMACROOBJ = 18,
    GVPEVENT_BEGTEXTEDIT = 19,
    GVPEVENT_ENDMARK = 20,
    GVPEVENT_BRKMARK = 21
};

// One pointer event as picking understood it.
class CGVDrawViewEvent
{
public:
    GVPHdl* pHdl = nullptr;
    CGVDrawShape* pObj = nullptr;
    CGVDrawShape* pRootObj = nullptr;
    CGVPageView* pPV = nullptr;
    void* pURLField = nullptr;
    GVPPoint aLogicPos;
    qint32 eHit = GVPHIT_NONE;
    qint32 eEvent = GVPEVENT_NONE;
    qint32 nReserved = 0;
    gvpCreateCmd eEndCreateCmd = 0;
    quint16 nMouseClicks = 0;
    quint16 nMouseMode = 0;
    quint16 nMouseCode = 0;
    quint16 nHlplIdx = 0;
    quint16 nGlueId = 0;
    quint32 bMouseDown : 1;
    quint32 bMouseUp : 1;
    quint32 bDoubleHdlSize : 1;
    quint32 bIsAction : 1;
    quint32 bIsTextEdit : 1;
    quint32 bTextEditHit : 1;
    quint32 bAddMark : 1;
    quint32 bUnmark : 1;
    quint32 bPrevNextMark : 1;
    quint32 bMarkPrev : 1;
    quint32 bInsPointNewObj : 1;
    quint32 bDragWithCopy : 1;
    quint32 bCaptureMouse : 1;
    quint32 bReleaseMouse : 1;

    CGVDrawViewEvent();
};

// The most derived view: the runtime page widget and the designer's page
// editor drive it. Pointer input goes through picking (what is under the
// pointer, what the event means) into the action protocol of the layers
// below; the runtime hands presses straight to the shape under them. It is
// also the target on which undo actions repeat their edits.
class CGVDrawView : public CGVCreateView, public CGVRepeatTarget
{
public:
    // Grid 30 x 30; grid and guide lines behind the shapes.
    CGVDrawView(CGVDataModel* model, QWidget* widget);
    // The same chain without a widget and without the grid defaults.
    explicit CGVDrawView(CGVDataModel* model);
    ~CGVDrawView() override;

    static void* CreateType();
    static bool IsOf(GVPHintType type);
    GVPHintType Type() const override;
    bool IsA(GVPHintType type) const override;
    void Notify(CGVBroadcaster& b, const CGVBaseHint& hint) override;
    bool KeyInput(const QKeyEvent* event, QWidget* window) override;
    virtual void onAccessibilityOptionsChanged() {}

    // ---- print paging (sizes in logical units) ----
    virtual bool IsPrintPageBlank(const GVPSize& pageSize, const GVPSize& paperSize, int pageNumber) const;
    virtual GVPRect GetCurrentPrintPosition(const GVPSize& pageSize, const GVPSize& paperSize, int pageNumber) const;
    virtual int GetTotalPrintPages(const GVPSize& pageSize, const GVPSize& paperSize) const;

    // ---- runtime pointer road: presses pick a shape that becomes the
    // current shape; the other handlers forward to the current shape ----
    // The runtime asks the page for its top shape; the designer looks at
    // the marked shapes only.
    CGVDrawShape* HitTest(const GVPPoint& point) const;
    // The Windows runtime's pick: the page's HitTestNoGroup, tolerance 8.
    CGVDrawShape* HitTestNoGroup(const GVPPoint& point) const;
    // Non-zero in design mode, 0 when no shape is under the point, else 1
    // after the shape took the press.
    virtual int OnLButtonDown(unsigned flags, const CPoint& point);
    // A double click never reaches a shape through the view.
    virtual void OnLButtonDblClk(unsigned flags, const CPoint& point);
    virtual void OnLButtonUp(unsigned flags, const CPoint& point);
    virtual int OnRButtonDown(unsigned flags, const CPoint& point);
    virtual void OnRButtonDblClk(unsigned flags, const CPoint& point);
    virtual void OnRButtonUp(unsigned flags, const CPoint& point);
    virtual void OnMouseLeave(unsigned flags, const CPoint& point);
    virtual void OnMouseMove(unsigned flags, const CPoint& point);
    virtual void OnKeyDown(unsigned key, unsigned repeat, unsigned flags);
    virtual void OnKeyUp(unsigned key, unsigned repeat, unsigned flags);
    // A hook for the host; the view itself changes nothing.
    virtual void OnSelectChange() {}
    // The marked shape when exactly one is marked.
    CGVDrawShape* GetSelectedCGVDrawShape() const;

    // ---- editing input road ----
    bool MouseButtonDown(const MouseEvent& event, QWidget* window) override;
    bool MouseButtonUp(const MouseEvent& event, QWidget* window) override;
    bool MouseMove(const MouseEvent& event, QWidget* window) override;
    bool Command(const QEvent* event, QWidget* window) override;
    // Entry kind 1 press, 2 move, 3 release.
    GVPHitKind PickAnything(const MouseEvent& event, quint16 entryKind, CGVDrawViewEvent& record) const;
    GVPHitKind PickAnything(const GVPPoint& point, CGVDrawViewEvent& record) const;
    bool DoMouseEvent(CGVDrawViewEvent& record);
    // Bit 0 switches pointer dispatch off; no view operation sets it.
    quint32 GetOptions() const { return m_nOptions; }
    void SetOptions(quint32 options) { m_nOptions = options & 0x0F; }

    // ---- pointer, status text and context ----
    quint16 GetPreferedPointer(const GVPPoint& point, GVBasePainter* painter, quint16 modifiers, bool leftDown);
    QString GetStatusText() const;
    int GetContext() const;

    // ---- mode-aware commands ----
    using CGVEditView::DeleteMarked;
    virtual void DeleteMarked();
    void MarkAll();
    void UnmarkAll();
    using GVPMarkView::UnmarkAll;
    bool IsAllMarked() const;
    bool IsMarkPossible() const;
    bool IsAllMarkPrevNextPossible() const;
    bool MarkNext(int backwards = 0);
    bool MarkNext(const GVPPoint& point, int backwards = 0);
    GVPRect GetMarkedRect() const;
    void SetMarkedRect(const GVPRect& rect);
    bool BegMark(const GVPPoint& point, int addMark = 0, int unmark = 0);
    bool IsDeleteMarkedPossible() const;
    // Visits the page names; the list stays as it is.
    void GetPageNames(QStringList& names) const;
    // Designer: copies the marked shapes as one undo step; the runtime's does nothing.
    virtual void CloneMarked();
    void DoBeforeDraw() {}
    void FODPtoLP(GVPPoint*, quint16) const {}
    void FOLPtoDP(GVPPoint*, quint16) const {}

    // ---- designer members ----
    // Editor widget pixels to logical coordinates and back, in place,
    // through the page editor's mapping (no change without a designer host).
    void GVDPtoLP(GVPPoint* points, int count) const;
    // The topmost visible, unlocked shape at the point within D / 2; the
    // group variant answers the member hit in a group on top.
    CGVDrawShape* PickTopShape(const GVPPoint& point) const;
    CGVDrawShape* PickTopShapeInGroup(const GVPPoint& point) const;
    // The first shape, bottom first, whose own hit test answers within 25.
    virtual CGVDrawShape* PickShapeNear(int flag, const GVPPoint& point) const;
    // Breaks off a running rubber band, drag or creation (Escape).
    void CancelAction();

private:
    void ImpClearDrawVars();
    void ImpDesignerStartValues();
    CGVDrawShape* ImpDesignerHitTest(const GVPPoint& point) const;
    void ImpDeleteSelectedHelpLine();
    void ImpDesignerCloneMarked();
    // A shape went into or out of a list: the shell's objects tree follows.
    void ImpDesignerListChanged(const CGVBaseHint& hint);
    CGVDrawShape* ImpPickRuntime(const CPoint& point) const;
    quint16 ImpHandlePointer(const GVPHdl* hdl);
    quint16 ImpMirrorPointer();
    quint16 ImpMovePointer();
    bool ImpMarkGesture(CGVDrawViewEvent& record);

    quint32 m_nOptions = 0;
};
