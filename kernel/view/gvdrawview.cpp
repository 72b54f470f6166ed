/*
 * Turns mouse, key and selection commands into view actions, in a runtime path and an editing
 * path. At runtime a press picks a shape, makes it current and forwards the event, and later
 * events follow that shape. While editing, PickAnything first decides what lies under the pointer
 * and what the event means, filling a CGVDrawViewEvent, and DoMouseEvent then carries that record
 * out through the base class operations. GetPreferedPointer runs the same decision without acting
 * on it, so pointer and click agree. The selection commands at the end choose between glue points,
 * path points and whole objects.
 */
#include "kernel/view/gvdrawview.h"

#include "kernel/geometry/gvprect.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvundoaction.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvhint.h"
#include "kernel/model/gvpage.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shape/gvpobjuserdata.h"
#include "kernel/shapes/gvimageshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvtextshape.h"
#include "kernel/view/gvdragmethod.h"
#include "kernel/view/gvmouseevent.h"
#include "kernel/view/gvpageview.h"
#include "kernel/view/gvphdl.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

namespace {

constexpr quint16 kLeft = 0x0001;
constexpr quint16 kRight = 0x0004;
constexpr quint16 kShift = 0x1000;
constexpr quint16 kControl = 0x2000;
constexpr quint16 kAlt = 0x4000;

// The object-edit layer never begins an in-place text edit (shapes edit
// their text in their own boxes). A press inside a text-capable shape, and
// every rectangle is one, would otherwise be taken as the start of a text
// edit that does not come, and the shape could not be dragged.
constexpr bool kTextEditCanBegin = false;

// These four kinds get the rotate or distort pointers in ImpHandlePointer. The set has no kind in
// common with IsEdgeMiddle, and a kind outside both, such as 0, falls through to the other
// branches there.
bool IsCorner(int kind)
{
    return kind == 1 || kind == 3 || kind == 6 || kind == 8;
}

// These kinds are answered by the shear permission in drag modes 2, 4 and 6, where the kinds of
// IsCorner depend on rotating or distorting.
bool IsEdgeMiddle(int kind)
{
    return kind == 2 || kind == 4 || kind == 5 || kind == 7;
}

} // namespace

// Clears every flag so that a record can be filled in part. bMouseDown and bMouseUp both at 0 is
// itself a meaning: PickAnything and DoMouseEvent read it as a plain move.
CGVDrawViewEvent::CGVDrawViewEvent()
    : bMouseDown(0)
    , bMouseUp(0)
    , bDoubleHdlSize(0)
    , bIsAction(0)
    , bIsTextEdit(0)
    , bTextEditHit(0)
    , bAddMark(0)
    , bUnmark(0)
    , bPrevNextMark(0)
    , bMarkPrev(0)
    , bInsPointNewObj(0)
    , bDragWithCopy(0)
    , bCaptureMouse(0)
    , bReleaseMouse(0)
{
}

// ---- construction ----

CGVDrawView::CGVDrawView(CGVDataModel* model, QWidget* widget)
    : CGVCreateView(model, widget)
{
    // Has to come before the settings below, because it resets m_nOptions and reads the
    // accessibility options for a view that has none yet.
    ImpClearDrawVars();
    SetGridFront(0);
    SetHlplFront(0);
    SetOConSnap(0);
    SnapMove();
    SetGridSize(GVPSize(30, 30));
    SetSnapGridSize(GVPSize(30, 30));
    SetSnapGridWidth(YPLFraction(30, 1), YPLFraction(30, 1));
    SnapMove();
    SetSnapGridWidth(YPLFraction(10, 1), YPLFraction(10, 1));
    SnapMove();
    SetEliminatePolyPoints(0);
    SnapMove();
    // Runs last so that the designer's start values are laid over the defaults set above and are
    // not overwritten by them.
    if (GV_GLOBAL::IsDesignerForm())
        ImpDesignerStartValues();
}

// A view made without a widget gets cleared options only. The grid, help line and designer
// defaults of the other constructor are not applied here.
CGVDrawView::CGVDrawView(CGVDataModel* model)
    : CGVCreateView(model, nullptr)
{
    ImpClearDrawVars();
}

CGVDrawView::~CGVDrawView() = default;

void CGVDrawView::ImpClearDrawVars()
{
    // Bit 0 of these options makes the three editing mouse methods stop after the base class has
    // had its turn, so zero leaves the full gesture handling on.
    m_nOptions = 0;
    onAccessibilityOptionsChanged();
}

// Serves as a type tag: IsOf, IsA and Type use the address of this function and ignore its result,
// so the null return carries no meaning.
void* CGVDrawView::CreateType()
{
    return nullptr;
}

bool CGVDrawView::IsOf(GVPHintType type)
{
    return type == &CGVDrawView::CreateType;
}

GVPHintType CGVDrawView::Type() const
{
    return &CGVDrawView::CreateType;
}

bool CGVDrawView::IsA(GVPHintType type) const
{
    // Accepts this class, whatever the base view accepts and the repeat target type, which is
    // asked separately here. Leaving out one of the three would make type checks against that
    // branch fail.
    return IsOf(type) || CGVCreateView::IsA(type) || CGVRepeatTarget::IsOf(type);
}

void CGVDrawView::Notify(CGVBroadcaster& b, const CGVBaseHint& hint)
{
    // The cast gives null for hints of other kinds, so the id is read only from a simple hint. The
    // hint is still passed on to the base class below, whichever branch ran.
    const auto* simple = dynamic_cast<const CGVSimpleHint*>(&hint);
    if (simple && simple->GetId() == 16384)
        onAccessibilityOptionsChanged();
    if (GV_GLOBAL::IsDesignerForm())
        ImpDesignerListChanged(hint);
    CGVCreateView::Notify(b, hint);
}

bool CGVDrawView::KeyInput(const QKeyEvent* event, QWidget* window)
{
    return CGVCreateView::KeyInput(event, window);
}

bool CGVDrawView::Command(const QEvent* event, QWidget* window)
{
    // The window argument only decides whether a painter is active at all; the painter used is the
    // view's own m_pWinPainter. With a null window the active painter is cleared.
    SetActualWin(window ? m_pWinPainter : nullptr);
    return CGVCreateView::Command(event, window);
}

// ---- print paging ----

int CGVDrawView::GetTotalPrintPages(const GVPSize& page, const GVPSize& paper) const
{
    // Guards the division by the paper height. A paper width of zero or less is handled on the
    // next line by counting no columns, which also makes the product 0.
    if (paper.cy <= 0)
        return 0;
    // Adding paper size minus one rounds the division up, so a partly filled sheet counts. A page
    // of 2100 by 2970 on paper of 1000 by 1000 gives 3099 / 1000 = 3 columns and 3969 / 1000 = 3
    // rows, so 9 sheets. The 64-bit type keeps the addition from overflowing.
    const qint64 columns = paper.cx > 0 ? (qint64(page.cx) + paper.cx - 1) / paper.cx : 0;
    const qint64 rows = (qint64(page.cy) + paper.cy - 1) / paper.cy;
    return int(columns * rows);
}

GVPRect CGVDrawView::GetCurrentPrintPosition(const GVPSize& page, const GVPSize& paper, int number) const
{
    // Sheet numbers start at 1. Zero, negative numbers and unusable paper sizes give an empty
    // rectangle at the origin instead of a division by zero.
    if (paper.cx <= 0 || paper.cy <= 0 || number <= 0)
        return GVPRect(0, 0, 0, 0);
    const qint64 columns = (qint64(page.cx) + paper.cx - 1) / paper.cx;
    // Sheets are counted along a row first, then downwards. With 3 columns and paper of 1000 by
    // 1000, number 5 gives row 4 / 3 = 1 and column 4 % 3 = 1, so the rectangle runs from 1000,
    // 1000 to 2000, 2000. A page of zero width has no columns and falls back to row 0, column 0.
    const qint64 row = columns > 0 ? (number - 1) / columns : 0;
    const qint64 column = columns > 0 ? (number - 1) % columns : 0;
    const qint64 left = column * paper.cx;
    const qint64 top = row * paper.cy;
    return GVPRect(int(left), int(top), int(left + paper.cx), int(top + paper.cy));
}

bool CGVDrawView::IsPrintPageBlank(const GVPSize& page, const GVPSize& paper, int number) const
{
    GVPRect sheet = GetCurrentPrintPosition(page, paper, number);
    sheet.Justify();
    const CGVPageView* pageView = GetPageViewPvNum(0);
    CGVPage* shown = pageView ? pageView->GetPage() : nullptr;
    // A view that shows no page is treated like an empty page, so there is nothing to print in
    // either case.
    if (!shown || shown->count() == 0)
        return true;
    // Compares the sheet with one bounding rectangle for the page's objects, not with each object.
    // A sheet that falls in a gap between two distant objects therefore counts as not blank.
    return !shown->GetAllObjBoundRect().IsOver(sheet);
}

// ---- runtime pointer road ----

CGVDrawShape* CGVDrawView::HitTest(const GVPPoint& point) const
{
    // In the designer the search is handed over completely; the lookup through the first page view
    // below serves the runtime form. HitTestNoGroup has no such branch and asks the page in both
    // cases.
    if (GV_GLOBAL::IsDesignerForm())
        return ImpDesignerHitTest(point);
    CGVPageView* pageView = GetPageViewPvNum(0);
    CGVPage* page = pageView ? pageView->GetPage() : nullptr;
    if (!page)
        return nullptr;
    return page->HitTest(CPoint(point.x, point.y), 8);
}

CGVDrawShape* CGVDrawView::HitTestNoGroup(const GVPPoint& point) const
{
    CGVPageView* pageView = GetPageViewPvNum(0);
    CGVPage* page = pageView ? pageView->GetPage() : nullptr;
    if (!page)
        return nullptr;
    return page->HitTestNoGroup(CPoint(point.x, point.y), 8);
}

// Uses the view's logical hit tolerance and no pick options, unlike HitTest with its fixed 8. The
// shape starts as null, which the press handlers read as a miss.
CGVDrawShape* CGVDrawView::ImpPickRuntime(const CPoint& point) const
{
    CGVDrawShape* shape = nullptr;
    CGVPageView* pageView = nullptr;
    PickObj(GVPPoint(point.x, point.y), GetHitTolLogic(), shape, pageView, 0);
    return shape;
}

int CGVDrawView::OnLButtonDown(unsigned flags, const CPoint& point)
{
    // In design mode the press is reported as handled without a pick, and the current shape is
    // left as it was.
    if (IsDesignMode())
        return 1;
    CGVDrawShape* shape = ImpPickRuntime(point);
    // Stored even when null, so a press on empty ground drops the previous shape and later moves,
    // releases and keys do not reach it.
    SetCurrentShape(shape);
    if (!shape)
        return 0;
    shape->OnLButtonDown(flags, point);
    return 1;
}

int CGVDrawView::OnRButtonDown(unsigned flags, const CPoint& point)
{
    if (IsDesignMode())
        return 1;
    CGVDrawShape* shape = ImpPickRuntime(point);
    // A right press also moves the current shape, so keys typed after it go to the shape that was
    // right-clicked.
    SetCurrentShape(shape);
    if (!shape)
        return 0;
    shape->OnRButtonDown(flags, point);
    return 1;
}

void CGVDrawView::OnLButtonUp(unsigned flags, const CPoint& point)
{
    // The release goes to the shape that took the press, not to the one now under the pointer. A
    // shape that was pressed thus learns of the release even when the pointer has left it.
    if (CGVDrawShape* shape = GetCurrentShape())
        shape->OnLButtonUp(flags, point);
}

void CGVDrawView::OnRButtonUp(unsigned flags, const CPoint& point)
{
    if (CGVDrawShape* shape = GetCurrentShape())
        shape->OnRButtonUp(flags, point);
}

void CGVDrawView::OnRButtonDblClk(unsigned flags, const CPoint& point)
{
    if (CGVDrawShape* shape = GetCurrentShape())
        shape->OnRButtonDblClk(flags, point);
}

void CGVDrawView::OnMouseLeave(unsigned flags, const CPoint& point)
{
    if (CGVDrawShape* shape = GetCurrentShape())
        shape->OnMouseLeave(flags, point);
}

void CGVDrawView::OnMouseMove(unsigned flags, const CPoint& point)
{
    // No pick happens on a move: until a press has chosen a current shape, moves are dropped, and
    // afterwards they go to that shape wherever the pointer is.
    if (CGVDrawShape* shape = GetCurrentShape())
        shape->OnMouseMove(flags, point);
}

void CGVDrawView::OnLButtonDblClk(unsigned, const CPoint&)
{
}

void CGVDrawView::OnKeyDown(unsigned key, unsigned repeat, unsigned flags)
{
    if (CGVDrawShape* shape = GetCurrentShape())
        shape->OnKeyDown(key, repeat, flags);
}

void CGVDrawView::OnKeyUp(unsigned key, unsigned repeat, unsigned flags)
{
    if (CGVDrawShape* shape = GetCurrentShape())
        shape->OnKeyUp(key, repeat, flags);
}

CGVDrawShape* CGVDrawView::GetSelectedCGVDrawShape() const
{
    QList<CGVDrawShape*> marked;
    GetAllSelectShapes(marked);
    // Callers get a shape only for a selection of exactly one; an empty and a multiple selection
    // both give null.
    return marked.size() == 1 ? marked.first() : nullptr;
}

// ---- editing input road ----

bool CGVDrawView::MouseButtonDown(const MouseEvent& event, QWidget* window)
{
    SetActualWin(window ? m_pWinPainter : nullptr);
    // Set before the base class sees the event, so that anything it starts already finds the
    // button marked as down.
    if (event.nCode & kLeft)
        m_aDragStat.SetMouseUp(0);
    if (CGVCreateView::MouseButtonDown(event, window))
        return true;
    if (m_nOptions & 1)
        return false;
    // Reached only when the base class did not take the press. The entry kind is 1 for a press, 2
    // for a move and 3 for a release.
    CGVDrawViewEvent record;
    PickAnything(event, 1, record);
    return DoMouseEvent(record);
}

bool CGVDrawView::MouseButtonUp(const MouseEvent& event, QWidget* window)
{
    SetActualWin(window ? m_pWinPainter : nullptr);
    if (event.nCode & kLeft)
        m_aDragStat.SetMouseUp(1);
    // While an action runs the base class is not asked at all, because the release has to reach
    // DoMouseEvent to end the drag, creation or marking frame.
    if (!IsAction() && CGVCreateView::MouseButtonUp(event, window))
        return true;
    if (m_nOptions & 1)
        return false;
    CGVDrawViewEvent record;
    PickAnything(event, 3, record);
    return DoMouseEvent(record);
}

bool CGVDrawView::MouseMove(const MouseEvent& event, QWidget* window)
{
    SetActualWin(window ? m_pWinPainter : nullptr);
    // Derived from the button state carried by the move itself, so the drag state corrects itself
    // on the next move if a release never arrived here.
    m_aDragStat.SetMouseUp((event.nCode & kLeft) ? 0 : 1);
    // Unlike a press or release, a move is worked on further even if the base class handled it;
    // its result is combined with that of DoMouseEvent at the end.
    const bool result = CGVCreateView::MouseMove(event, window);
    if ((m_nOptions & 1) || GetScriptType() != 0)
        return result;
    CGVDrawViewEvent record;
    PickAnything(event, 2, record);
    // The designer's connector ends look for ports on this shape first.
    if (GV_GLOBAL::IsDesignerForm())
        SetConnectTarget(record.pObj);
    return DoMouseEvent(record) || result;
}

GVPHitKind CGVDrawView::PickAnything(const MouseEvent& event, quint16 entryKind, CGVDrawViewEvent& record) const
{
    record.bMouseDown = entryKind == 1;
    record.bMouseUp = entryKind == 3;
    record.nMouseClicks = event.nClicks;
    record.nMouseMode = event.nMode;
    // Keeps the three lowest bits and the Shift, Control and Alt bits and drops the rest. For
    // example 0x1001, a left press with Shift, passes unchanged, and later comparisons such as
    // code == kLeft are not upset by unrelated bits.
    record.nMouseCode = quint16(event.nCode & 0x7007);
    // The active painter wins over the window painter for the pixel conversion. With neither, the
    // event position is taken as being in logical units already.
    const GVBasePainter* painter = m_pActualPainter ? m_pActualPainter : m_pWinPainter;
    const GVPPoint point = painter ? painter->PixelToLogic(event.aPos) : event.aPos;
    record.aLogicPos = point;
    return PickAnything(point, record);
}

GVPHitKind CGVDrawView::PickAnything(const GVPPoint& point, CGVDrawViewEvent& record) const
{
    const GVBasePainter* painter = m_pActualPainter ? m_pActualPainter : m_pWinPainter;
    const qint16 tol = GetHitTolLogic();
    const CGVDrawViewEditMode mode = GVPMarkView::GetEditMode();
    // A move while an action runs only moves the action: what lies under
    // the pointer would decide nothing, so nothing is looked up.
    const bool pick = !(IsAction() && !record.bMouseDown && !record.bMouseUp);
    // These two flags only say that an insertion would be possible here. Whether it happens is
    // settled further down, after handles, help lines and glue points have had their turn.
    const bool insPoint = pick && mode == GVPEDITMODE_EDIT && HasMarkablePoints() && IsInsPointMode()
                          && IsInsObjPointPossible();
    const bool insGlue = pick && mode == GVPEDITMODE_GLUEPOINTEDIT && IsInsGluePointMode() && IsInsGluePointPossible();
    const bool textEdit = IsTextEdit();
    bool textEditHit = pick && IsTextEditHit(point, 0);

    GVPHitKind hit = GVPHIT_NONE;
    GVPHdl* hdl = nullptr;
    CGVDrawShape* obj = nullptr;
    CGVDrawShape* hitObj = nullptr;
    CGVPageView* pageView = nullptr;
    quint16 hlplIdx = 0;
    quint16 glueId = 0;
    quint16 pass = 0;
    // All hit variables keep their empty start values in this branch, so a record for such a move
    // has no handle, object or page view.
    if (!pick) {
        // The record keeps no hit: the move goes to the running action.
    } else if (GetScriptType() != 0) {
        // With a script type set, every lookup counts as a hit in the text, and handles and
        // objects are not searched.
        hit = GVPHIT_TEXTEDIT;
        textEditHit = true;
    } else {
        // The chain below is a priority order: running text edit, handles, front help lines, glue
        // points, marked objects, other objects, then help lines behind the objects. Marked
        // objects are tried before the rest so that a selected shape can be dragged even where
        // another one covers it.
        hdl = PickHandle(point);
        const bool helpLines = mode == GVPEDITMODE_EDIT && painter && IsHlplVisible();
        if (textEditHit) {
            hit = GVPHIT_TEXTEDIT;
        } else if (hdl) {
            hit = GVPHIT_HANDLE;
        } else if (helpLines && IsHlplFront() && PickHelpLine(point, tol, hlplIdx, pageView)) {
            hit = GVPHIT_HELPLINE;
        } else if (mode == GVPEDITMODE_GLUEPOINTEDIT && PickGluePoint(point, obj, glueId, pageView)) {
            hit = GVPHIT_GLUEPOINT;
        } else if (PickObj(point, tol, hitObj, pageView, GVPPICK_MARKEDONLY | GVPPICK_DEEP, &obj, nullptr, &pass)) {
            hit = GVPHIT_MARKEDOBJ;
        } else if (PickObj(point, tol, hitObj, pageView, GVPPICK_DEEP | GVPPICK_MASTERPAGES | GVPPICK_WHOLEPAGE, &obj,
                           nullptr, &pass)) {
            hit = GVPHIT_UNMARKEDOBJ;
        } else if (helpLines && !IsHlplFront() && PickHelpLine(point, tol, hlplIdx, pageView)) {
            hit = GVPHIT_HELPLINE;
        }
        // An unmarked object found with a nonzero pass is discarded. A press there then follows
        // the same rules as one on empty ground, which outside create mode starts a marking frame.
        if (pass != 0 && hit == GVPHIT_UNMARKEDOBJ) {
            hit = GVPHIT_NONE;
            obj = hitObj = nullptr;
            pageView = nullptr;
        }
        CGVDrawShape* root = nullptr;
        const bool textTool = IsTextTool() || (mode == GVPEDITMODE_EDIT && IsQuickTextEditMode());
        if (kTextEditCanBegin && (hit == GVPHIT_MARKEDOBJ || hit == GVPHIT_UNMARKEDOBJ) && pass == 0 && textTool
            && hitObj && hitObj->HasTextEdit()) {
            GVPRect r = hitObj->GetBoundRect();
            const qint32 t = painter ? painter->PixelToLogic(GVPSize(2, 2)).cx : tol;
            const bool nearEdge = qAbs(point.x - r.left) <= t || qAbs(point.x - r.right) <= t
                                  || qAbs(point.y - r.top) <= t || qAbs(point.y - r.bottom) <= t;
            if (!nearEdge && pageView) {
                const GVPPoint rel(point.x - pageView->GetOffset().x, point.y - pageView->GetOffset().y);
                const quint8 layer = hitObj->GetLayer();
                const bool locked = pageView->GetLockedLayers().Contains(layer);
                if (hitObj->CheckTextEditHit(rel, 0, &pageView->GetVisibleLayers()) && !locked) {
                    hit = GVPHIT_TEXTEDITOBJ;
                    root = obj;
                    obj = hitObj;
                }
            }
        }
        record.pRootObj = root;
    }

    // What the event means.
    const quint16 code = record.nMouseCode;
    const bool left = code & kLeft;
    const bool down = record.bMouseDown;
    const bool up = record.bMouseUp;
    const bool shift = code & kShift;
    const bool control = code & kControl;
    const bool alt = code & kAlt;
    GVPEventKind event = GVPEVENT_NONE;
    bool addMark = false, unmark = false, prevNext = false, markPrev = false, withCopy = false, newObj = false;
    bool capture = false;
    // During an action the hit does not matter, only the button: a right press steps back, a move
    // continues and a left release ends. A further left press alone, or a release without the left
    // bit, yields no event.
    if (IsAction()) {
        if (down) {
            if (code & kRight) {
                event = GVPEVENT_BCKACTION;
                capture = left;
            }
        } else if (!up) {
            event = GVPEVENT_MOVACTION;
        } else if (left) {
            bool done = false;
            // An active drag method covers ordinary drags and point insertion. Glue point
            // insertion is left out on purpose of the test: it stays not done and is closed as a
            // general action below.
            if (GetDragMethod()) {
                if (IsInsObjPoint()) {
                    event = IsCreateObj() ? GVPEVENT_ENDCREATE : GVPEVENT_ENDINSOBJPOINT;
                    done = true;
                } else if (!IsInsGluePoint()) {
                    event = GVPEVENT_ENDDRAG;
                    withCopy = control;
                    done = true;
                }
            }
            if (!done) {
                if (IsCreateObj())
                    event = GVPEVENT_ENDCREATE;
                else if (!IsMarkObj() && !IsMarkPoints() && !IsMarkGluePoints())
                    event = GVPEVENT_ENDACTION;
                else if (!m_aDragStat.IsMinMoved()) {
                    // A marking frame that never passed the minimum move was really a click. It is
                    // broken off, and DoMouseEvent marks the object at that spot instead.
                    event = GVPEVENT_BRKMARK;
                    addMark = shift;
                } else
                    event = GVPEVENT_ENDMARK;
            }
        }
        // A multiple click gives 2 and takes precedence over Alt, which gives 1; a plain release
        // gives 0. A double click with Alt held therefore still gives 2.
        if (event == GVPEVENT_ENDCREATE || event == GVPEVENT_ENDINSOBJPOINT)
            record.eEndCreateCmd = record.nMouseClicks > 1 ? 2 : alt ? 1 : 0;
    } else if (hit == GVPHIT_TEXTEDIT) {
        event = GVPEVENT_TEXTEDIT;
        capture = down && left;
    } else if (down && left) {
        // Demands the left button alone, with no modifier, on an object that is already marked, as
        // it normally is after the first click of the pair. pRootObj keeps the object to be
        // marked, while pObj becomes the shape whose text is edited.
        if (record.nMouseClicks == 2 && code == kLeft && hit == GVPHIT_MARKEDOBJ && hitObj && hitObj->HasTextEdit()) {
            event = GVPEVENT_BEGTEXTEDIT;
            record.pRootObj = obj;
            obj = hitObj;
        } else if (control) {
            event = GVPEVENT_BEGMARK;
            unmark = alt;
            addMark = shift;
        } else if (hit == GVPHIT_HELPLINE) {
            event = GVPEVENT_BEGDRAGHELPLINE;
        } else if (hit == GVPHIT_GLUEPOINT) {
            event = GVPEVENT_MARKGLUEPOINT;
            addMark = alt || shift;
        } else if (hit == GVPHIT_HANDLE) {
            // A handle is a glue point, a markable path point or a plain drag handle. The glue
            // handle counts as marked from the start, so pressing it without modifiers ends up as
            // a drag.
            const bool glue = hdl->GetKind() == GVP_HDL_GLUE;
            bool marked = false;
            if (glue) {
                event = GVPEVENT_MARKGLUEPOINT;
                marked = true;
            } else if (IsPointMarkable(*hdl)) {
                event = GVPEVENT_MARKPOINT;
                marked = hdl->IsSelected();
            } else {
                event = GVPEVENT_BEGDRAGOBJ;
            }
            if (event != GVPEVENT_BEGDRAGOBJ) {
                // Alt steps to the next point, or to the previous one with Shift. Shift alone
                // toggles: a marked point is unmarked, an unmarked one added. Without modifiers a
                // marked point starts a drag, and an unmarked one stays a mark event that replaces
                // the earlier marks.
                if (alt) {
                    addMark = true;
                    prevNext = true;
                    markPrev = shift;
                } else if (shift) {
                    addMark = true;
                    unmark = marked;
                    if (glue) {
                        // A handle hit ends the search before glue points and objects are looked
                        // up, so both are still empty and must be read from the handle for
                        // MarkGluePoint.
                        obj = hdl->GetObj();
                        glueId = quint16(hdl->GetObjHdlNum());
                    }
                } else if (marked) {
                    event = GVPEVENT_BEGDRAGOBJ;
                }
            }
        } else if (insPoint && (alt || !shift)) {
            // Tested ahead of the object hits, so in insert mode a press on the marked path adds a
            // point instead of dragging it. Shift alone skips this branch, and Alt asks for a new
            // object.
            event = GVPEVENT_BEGINSOBJPOINT;
            newObj = alt;
        } else if (insGlue && !shift && !alt) {
            event = GVPEVENT_BEGINSGLUEPOINT;
        } else if (hit == GVPHIT_TEXTEDITOBJ) {
            event = !shift && !alt ? GVPEVENT_BEGTEXTEDIT : GVPEVENT_MARKOBJ;
        } else if (hit == GVPHIT_MARKEDOBJ) {
            // A plain press on a marked object drags it, while Shift or Alt changes the selection
            // instead.
            event = !shift && !alt ? GVPEVENT_BEGDRAGOBJ : GVPEVENT_MARKOBJ;
        } else if (mode == GVPEDITMODE_CREATE) {
            event = GVPEVENT_BEGCREATEOBJ;
        } else if (hit == GVPHIT_NONE) {
            event = GVPEVENT_BEGMARK;
            unmark = alt;
            addMark = shift;
        } else {
            event = GVPEVENT_MARKOBJ;
        }
        if (event == GVPEVENT_MARKOBJ) {
            // Shift adds to the selection, Alt moves on to the next object at this spot, and both
            // together move back. Alt also sets bAddMark so that ImpMarkGesture does not clear the
            // marks that stepping starts from.
            addMark = shift || alt;
            prevNext = alt;
            markPrev = shift && alt;
        }
        capture = event != GVPEVENT_NONE;
    }

    record.pHdl = hdl;
    record.pObj = obj;
    // Callers may rely on pRootObj matching pObj unless one of the text edit cases above set it
    // apart.
    if (!record.pRootObj)
        record.pRootObj = obj;
    record.pPV = pageView;
    record.aLogicPos = point;
    record.eHit = hit;
    record.eEvent = event;
    record.nHlplIdx = hlplIdx;
    record.nGlueId = glueId;
    record.bIsAction = IsAction();
    record.bIsTextEdit = textEdit;
    record.bTextEditHit = textEditHit;
    record.bAddMark = addMark;
    record.bUnmark = unmark;
    record.bPrevNextMark = prevNext;
    record.bMarkPrev = markPrev;
    record.bInsPointNewObj = newObj;
    record.bDragWithCopy = withCopy;
    record.bCaptureMouse = capture;
    record.bReleaseMouse = up && left;
    return hit;
}

bool CGVDrawView::ImpMarkGesture(CGVDrawViewEvent& record)
{
    const GVPPoint& p = record.aLogicPos;
    const qint16 tol = GetHitTolLogic();
    // Clearing comes first, so the count taken further down already reflects a replaced selection
    // and cannot be mistaken for an object that was toggled off.
    if (!record.bAddMark)
        UnmarkAllObj();
    if (record.bPrevNextMark) {
        const bool done = MarkNextObj(p, tol, record.bMarkPrev);
        if (record.bUnmark)
            return done;
    } else {
        m_aMark.ForceSort();
        // The count tells whether MarkObj added or removed. With three objects marked, Shift on
        // one of them leaves two, and 2 < 3 ends the gesture. Otherwise the drag begins at once,
        // so a shape can be marked and moved with a single press.
        const quint32 before = GetMarkedObjCount();
        const bool done = MarkObj(p, tol, record.bAddMark, 0);
        m_aMark.ForceSort();
        if (GetMarkedObjCount() < before)
            return done;
    }
    // The minimum move distance is passed on so that a press with a slightly unsteady hand remains
    // a click.
    BegDragObj(p, nullptr, nullptr, GetMinMoveLogic(), nullptr);
    return true;
}

bool CGVDrawView::DoMouseEvent(CGVDrawViewEvent& record)
{
    const quint16 code = record.nMouseCode;
    const bool left = code & kLeft;
    // The button state is set again from the record, so a record passed in directly leaves the
    // drag state right as well. An event for another button leaves it alone.
    if (record.bMouseDown && left)
        m_aDragStat.SetMouseUp(0);
    else if (record.bMouseUp && left)
        m_aDragStat.SetMouseUp(1);
    else if (!record.bMouseDown && !record.bMouseUp)
        m_aDragStat.SetMouseUp(left ? 0 : 1);
    const bool shift = code & kShift;
    const bool control = code & kControl;
    const bool alt = code & kAlt;
    // The designer's page editor gives each gesture its keys itself; there
    // the master switch is the page's and no key turns it on.
    if (!GV_GLOBAL::IsDesignerForm()) {
        SetSnapEnabled(!control);
        SnapMove();
    }
    // Shift reverses the desired setting instead of forcing it on. With ortho desired, holding
    // Shift switches it off; without, it switches it on. All these modifier settings are made
    // before the switch below, so the step carried out for this event already uses them.
    SetOrtho(shift != (IsOrthoDesired() != 0));
    SnapMove();
    SetAngleSnapEnabled(shift);
    SnapMove();
    SetDragWithCopy(control);
    SnapMove();
    SetCreate1stPointAsCenter(alt);
    SnapMove();
    SetResizeAtCenter(alt);
    SnapMove();
    SetCrookAtCenter(alt);
    SnapMove();
    // Only a press on empty ground or on an unmarked object closes the text edit. Handles and
    // marked objects do not, so the shape being edited can still be resized or moved.
    if (record.bMouseDown && left && IsTextEdit()
        && (record.eHit == GVPHIT_UNMARKEDOBJ || record.eHit == GVPHIT_NONE))
        EndTextEdit();

    // Depends on the order of the enum: kinds placed after GVPEVENT_BRKMARK are refused here, so a
    // new kind that needs handling must be placed before it or this test changed.
    if (record.eEvent > GVPEVENT_BRKMARK)
        return false;
    const GVPPoint& p = record.aLogicPos;
    const qint16 tol = GetHitTolLogic();
    bool done = false;
    switch (record.eEvent) {
    case GVPEVENT_NONE:
    case GVPEVENT_TEXTEDIT:
        done = false;
        break;
    case GVPEVENT_MOVACTION:
        MovAction(p);
        done = true;
        break;
    case GVPEVENT_ENDACTION:
        EndAction();
        done = true;
        break;
    case GVPEVENT_BCKACTION:
        BckAction();
        done = true;
        break;
    case GVPEVENT_BRKACTION:
        BrkAction();
        done = true;
        break;
    case GVPEVENT_ENDCREATE: {
        const gvpCreateCmd cmd = record.nMouseClicks > 1 ? 2 : alt ? 1 : 0;
        // When no object could be finished, the click is taken as meant for what lies under the
        // pointer, and that object is marked instead.
        if (EndCreateObj(cmd)) {
            done = true;
        } else if (record.eHit == GVPHIT_UNMARKEDOBJ || record.eHit == GVPHIT_TEXTEDIT) {
            MarkObj(record.pRootObj, record.pPV);
            if (record.eHit == GVPHIT_TEXTEDIT && m_pWinPainter)
                BegTextEdit(record.pObj, record.pPV, m_pWinPainter);
            done = true;
        }
        break;
    }
    case GVPEVENT_ENDDRAG:
        done = EndDragObj(record.bDragWithCopy) != 0;
        // Has to follow EndDragObj, since only then are the objects at their new place. It runs
        // whatever the drag returned.
        ForceMarkedObjToAnotherPage();
        break;
    case GVPEVENT_MARKOBJ:
        done = ImpMarkGesture(record);
        break;
    case GVPEVENT_MARKPOINT:
        // A null handle stands for all points and the 1 for unmarking, so this clears the point
        // selection before the new point is marked.
        if (!record.bAddMark)
            MarkPoints(nullptr, 1);
        if (record.bPrevNextMark)
            done = MarkNextPoint(p, record.bMarkPrev);
        else
            done = record.pHdl && MarkPoint(*record.pHdl, record.bUnmark);
        // Unmarking and stepping end with the selection change. Any other mark goes straight on to
        // a drag of the handle, so one press can both mark a point and move it.
        if (!record.bUnmark && !record.bPrevNextMark) {
            BegDragObj(p, nullptr, record.pHdl, GetMinMoveLogic(), nullptr);
            done = true;
        }
        break;
    case GVPEVENT_MARKGLUEPOINT:
        if (!record.bAddMark)
            MarkGluePoints(nullptr, 1);
        if (record.bPrevNextMark)
            done = MarkNextGluePoint(p, record.bMarkPrev);
        else
            done = MarkGluePoint(record.pObj, record.nGlueId, record.pPV, record.bUnmark);
        if (!record.bUnmark && !record.bPrevNextMark) {
            // The handle is looked up after the marking, by object and glue id, because the record
            // may have come from a glue point hit that carries no handle.
            BegDragObj(p, nullptr, GetGluePointHdl(record.pObj, record.nGlueId), GetMinMoveLogic(), nullptr);
            done = true;
        }
        break;
    case GVPEVENT_BEGMARK:
        done = BegMark(p, record.bAddMark, record.bUnmark);
        break;
    case GVPEVENT_BEGINSOBJPOINT:
        done = BegInsObjPoint(0, 0, p, record.bInsPointNewObj, nullptr, -3) != 0;
        break;
    case GVPEVENT_ENDINSOBJPOINT:
        EndInsObjPoint(record.eEndCreateCmd);
        done = true;
        break;
    case GVPEVENT_BEGINSGLUEPOINT:
        done = BegInsGluePoint(p) != 0;
        break;
    case GVPEVENT_BEGDRAGHELPLINE:
        done = BegDragHelpLine(record.nHlplIdx, record.pPV, nullptr, -3);
        break;
    case GVPEVENT_BEGDRAGOBJ:
        done = BegDragObj(p, nullptr, record.pHdl, GetMinMoveLogic(), nullptr) != 0;
        break;
    case GVPEVENT_BEGCREATEOBJ:
        // The current object kind with inventor 100 and identifier 21 is created through the
        // caption call, which needs a starting size; every other kind uses the general call.
        if (GetCurrentObjInventor() == 100 && GetCurrentObjIdentifier() == 21)
            BegCreateCaptionObj(p, GVPSize(100, 40), nullptr, -3, nullptr);
        else
            BegCreateObj(p, nullptr, -3, nullptr);
        done = true;
        break;
    case GVPEVENT_BEGMACROOBJ:
        done = BegMacroObj(p, tol, record.pObj, record.pPV, m_pActualPainter);
        break;
    case GVPEVENT_BEGTEXTEDIT:
        // The shape with the text can sit inside the marked object, so it is the root object that
        // gets marked. An already marked shape keeps the selection as it is.
        if (!IsObjMarked(record.pObj)) {
            UnmarkAllObj();
            MarkObj(record.pRootObj, record.pPV);
        }
        done = m_pWinPainter && BegTextEdit(record.pObj, record.pPV, m_pWinPainter);
        break;
    case GVPEVENT_ENDMARK:
        EndAction();
        done = true;
        break;
    case GVPEVENT_BRKMARK:
        // The frame has to be broken off before MarkObj, as it is still the running action. If the
        // click then leaves no object marked and Shift was not held, UnmarkAll also clears what
        // other marks remain.
        BrkAction();
        MarkObj(p, tol, record.bAddMark, 0);
        if (!GetMarkedObjCount() && !record.bAddMark)
            UnmarkAll();
        done = true;
        break;
    }
    // The pointer is refreshed only after an event was handled, since the action may have changed
    // what a click here would do. On a release the button counts as up although its bit is set in
    // the code.
    if (done && m_pActualPainter && m_pActualPainter->GetOutputKind() == 1) {
        const bool leftDown = left && !record.bMouseUp;
        SetPointer(GetPreferedPointer(p, m_pActualPainter, quint16(code & 0x7000), leftDown));
    }
    return done;
}

// ---- pointer, status text and context ----

quint16 CGVDrawView::ImpMirrorPointer()
{
    // Judges the mirror axis by its two reference handles. The general mirror permission
    // IsMirrorAllowed(1, 1) is always needed, a slanted axis also needs (1, 0), and one that is
    // neither straight nor at 45 degrees needs (0, 0) too. From 0, 0 to 200, -200 is diagonal as
    // both lengths are 200; to 300, 200 is neither. A missing handle counts as neither.
    const GVPHdl* h1 = m_aHdl.GetHdl(GVP_HDL_REF1);
    const GVPHdl* h2 = m_aHdl.GetHdl(GVP_HDL_REF2);
    bool straight = false;
    bool diagonal = false;
    if (h1 && h2) {
        const qint64 dx = qint64(h2->GetPos().x) - h1->GetPos().x;
        const qint64 dy = qint64(h2->GetPos().y) - h1->GetPos().y;
        straight = dx == 0 || dy == 0;
        diagonal = dx != 0 && dy != 0 && qAbs(dx) == qAbs(dy);
    }
    const bool ok = (straight || IsMirrorAllowed(1, 0)) && IsMirrorAllowed(1, 1)
                    && (IsMirrorAllowed(0, 0) || straight || diagonal);
    return ok ? 35 : 52;
}

quint16 CGVDrawView::ImpMovePointer()
{
    // The permissions are worked out anew before they are asked, so the answer fits the present
    // selection. A refused or protected move gives pointer 0.
    CheckPossibilities();
    return IsMoveAllowed() && !IsMoveProtected() ? 6 : 0;
}

quint16 CGVDrawView::ImpHandlePointer(const GVPHdl* hdl)
{
    const int k = hdl ? int(hdl->GetKind()) : 0;
    const int mode = int(GetDragMode());
    const bool bend = IsCrookAllowed(1) || IsCrookAllowed(0);
    // Covers a hit on the marked object itself, with no handle, and a handle of kind 0. Some drag
    // modes show their own pointer over the whole object unless a hit there is set to move it
    // anyway.
    if (k == 0) {
        if (mode == 0 || mode == 1 || IsMarkedHitMovesAlways())
            return ImpMovePointer();
        switch (mode) {
        case 2: return IsRotateAllowed(1) ? 32 : 52;
        case 3: return ImpMirrorPointer();
        case 5: return bend ? 36 : 52;
        case 7: return IsTransparenceAllowed() ? 28 : 52;
        case 8: return IsGradientAllowed() ? 28 : 52;
        default: return ImpMovePointer();
        }
    }
    // hdl cannot be null from here on: a null handle gives kind 0, which has returned above.
    const quint16 own = quint16(hdl->GetPointer());
    const bool corner = IsCorner(k);
    const bool edge = IsEdgeMiddle(k);
    switch (mode) {
    case 2:
        // The handle's own pointer is shown when the operation of this mode is permitted and 52
        // when it is not. Corners and edges differ because one rotates or distorts while the other
        // shears.
        if (corner)
            return IsRotateAllowed(1) ? own : 52;
        if (edge)
            return IsShearAllowed() ? own : 52;
        return own;
    case 3: return corner || edge ? ImpMirrorPointer() : 52;
    case 4:
    case 6:
        if (corner)
            return IsDistortAllowed(1) || IsDistortAllowed(0) ? 28 : 52;
        if (edge)
            return IsShearAllowed() ? own : 52;
        return own;
    case 5: return (corner || edge) && bend ? 36 : 52;
    case 7: return IsTransparenceAllowed() ? 28 : 52;
    case 8: return IsGradientAllowed() ? 28 : 52;
    default:
        if (corner || edge)
            return IsResizeAllowed(1) ? own : 52;
        return own;
    }
}

quint16 CGVDrawView::GetPreferedPointer(const GVPPoint& point, GVBasePainter* painter, quint16 modifiers,
                                        bool leftDown)
{
    // Running operations come first and return early, so the pointer stays steady during them
    // whatever shape it passes over. Only with nothing running is the position examined.
    if (CGVDrawShape* created = GetCreateObj())
        return GetLibObjDragMethod() ? 5 : created->GetCreatePointer();
    if (CGVDragMethod* method = GetDragMethod())
        return quint16(method->GetPointer());
    if (IsMarkObj() || IsMarkPoints() || IsMarkGluePoints() || IsEncirclement() || IsSetPageOrg())
        return 0;
    if (IsDragHelpLine())
        return GetDraggedHelpLine().GetPointer();
    if (CGVDrawShape* macro = GetMacroObj()) {
        GVPObjMacroHitRec rec;
        const GVPPoint o = m_pMacroPV ? m_pMacroPV->GetOffset() : GVPPoint(0, 0);
        // The macro object is asked in the coordinates of its page view, hence the offset is taken
        // off. Without a page view the offset is 0, 0.
        rec.ptPos = GVPPoint(point.x - o.x, point.y - o.y);
        rec.ptDownPos = m_aMacroDownPos;
        rec.pPageView = m_pMacroPV;
        rec.pVisiLayer = m_pMacroPV ? &m_pMacroPV->GetVisibleLayers() : nullptr;
        rec.nTol = quint16(m_nMacroTol);
        return quint16(macro->GetMacroPointer(rec));
    }
    if (IsTextEdit() && (IsTextEditHit(point, 0) || GetScriptType() != 0))
        return 3;

    CGVDrawViewEvent record;
    // Builds an imaginary left click: with the button up it asks what a press here would do, with
    // the button down what a release would do. The record is only read afterwards and not passed
    // to DoMouseEvent.
    record.nMouseCode = quint16((modifiers & 0x7000) | kLeft);
    record.bMouseDown = !leftDown;
    record.bMouseUp = leftDown;
    if (painter)
        SetActualWin(painter);
    const GVPHitKind hit = PickAnything(point, record);
    switch (record.eEvent) {
    case GVPEVENT_MARKOBJ:
    case GVPEVENT_BEGMARK: return 0;
    case GVPEVENT_MARKPOINT:
    case GVPEVENT_MARKGLUEPOINT: return 38;
    case GVPEVENT_BEGINSOBJPOINT:
    case GVPEVENT_BEGINSGLUEPOINT: return 5;
    case GVPEVENT_BEGCREATEOBJ: return GetCreatePointer();
    default: break;
    }
    switch (hit) {
    case GVPHIT_GLUEPOINT: return 38;
    case GVPHIT_HELPLINE: {
        // The page view and index are checked before use, so a help line that is no longer in the
        // list gives pointer 0.
        const CGVPageView* pv = record.pPV;
        return pv && record.nHlplIdx < pv->GetHelpLines().GetCount() ? pv->GetHelpLines()[record.nHlplIdx].GetPointer()
                                                                     : 0;
    }
    case GVPHIT_TEXTEDIT:
    case GVPHIT_TEXTEDITOBJ: {
        const auto* text = dynamic_cast<const CGVTextShape*>(record.pObj);
        return text && text->IsVerticalWriting() ? 86 : 3;
    }
    case GVPHIT_HANDLE:
    case GVPHIT_MARKEDOBJ: return ImpHandlePointer(record.pHdl);
    default: return GVPMarkView::GetEditMode() == GVPEDITMODE_CREATE ? GetCreatePointer() : 0;
    }
}

QString CGVDrawView::GetStatusText() const
{
    QString text;
    if (const CGVDrawShape* created = GetCreateObj()) {
        text = created->GetDragComment(m_aDragStat, 0, 1);
        // An object without a drag comment of its own is described by its singular name.
        if (text.isEmpty())
            created->TakeObjNameSingul(text);
    } else if (const CGVDragMethod* method = GetDragMethod()) {
        if (IsInsObjPoint() || IsInsGluePoint())
            text = GetInsertUndoComment();
        else if (m_aDragStat.IsMinMoved())
            method->TakeComment(text);
    } else if (IsMarkObj()) {
        text = QStringLiteral("mark objs");
    } else if (IsMarkPoints()) {
        text = QStringLiteral("mark points");
    } else if (IsMarkGluePoints()) {
        text = QStringLiteral("mark glues");
    }
    // Comes last and replaces any text chosen above: with points marked the result is the point
    // edit text even while a drag runs.
    if (AreObjectsMarked()) {
        if (GVPMarkView::GetEditMode() == GVPEDITMODE_GLUEPOINTEDIT) {
            if (HasMarkedGluePoints())
                text = QStringLiteral("glue edit");
        } else if (HasMarkedPoints()) {
            text = QStringLiteral("point edit");
        }
    }
    return text;
}

int CGVDrawView::GetContext() const
{
    // The order matters, as several answers can apply at once: text edit gives 3, glue point mode
    // 2, path points 1, a selection made up of images 4 and anything else 0. DeleteMarked relies
    // on the 1 to choose point deletion.
    if (IsTextEdit())
        return 3;
    if (GVPMarkView::GetEditMode() == GVPEDITMODE_GLUEPOINTEDIT)
        return 2;
    const quint32 n = GetMarkedObjCount();
    if (HasMarkablePoints() && !IsFrameHandles()) {
        // One marked object that is neither a path shape nor an edge with a polygon is enough to
        // leave the point context.
        bool allPaths = true;
        for (quint32 i = 0; i < n && allPaths; ++i)
            allPaths = GetMarkedObjByIndex(i)->IsA(CGVPathShape::CreateType)
                       || (GetMarkedObjByIndex(i)->IsEdge() && GetMarkedObjByIndex(i)->IsPolyObj());
        if (allPaths)
            return 1;
    }
    // Without this test the loop below would find no counterexample in an empty selection and
    // report it as images.
    if (n == 0)
        return 0;
    for (quint32 i = 0; i < n; ++i)
        if (!GetMarkedObjByIndex(i)->IsA(CGVImageShape::CreateType))
            return 0;
    return 4;
}

// ---- mode-aware commands ----

void CGVDrawView::DeleteMarked()
{
    // During a text edit the delete command must not remove the shape being typed in. Otherwise
    // the finest marked level is deleted: glue points, then path points, then objects.
    if (IsTextEdit())
        return;
    if (GVPMarkView::GetEditMode() == GVPEDITMODE_GLUEPOINTEDIT && HasMarkedGluePoints()) {
        DeleteMarkedGluePoints();
    } else if (GetContext() == 1 && HasMarkedPoints()) {
        DeleteMarkedPoints();
    } else {
        DeleteMarkedObj();
    }
    if (GV_GLOBAL::IsDesignerForm())
        ImpDeleteSelectedHelpLine();
}

void CGVDrawView::CloneMarked()
{
    if (GV_GLOBAL::IsDesignerForm())
        ImpDesignerCloneMarked();
}

void CGVDrawView::MarkAll()
{
    if (IsTextEdit())
        return;
    // Null stands for all points and 0 for marking, the counterpart of the 1 in UnmarkAll. Path
    // points are chosen as soon as they can be marked, even if none is yet.
    if (GVPMarkView::GetEditMode() == GVPEDITMODE_GLUEPOINTEDIT)
        MarkGluePoints(nullptr, 0);
    else if (HasMarkablePoints())
        MarkPoints(nullptr, 0);
    else
        MarkAllObj();
}

void CGVDrawView::UnmarkAll()
{
    if (IsTextEdit())
        return;
    // Clears one level per call. With path points marked inside a marked object, the first call
    // drops the points and keeps the object, and a second call drops the object.
    if (HasMarkedGluePoints())
        MarkGluePoints(nullptr, 1);
    else if (HasMarkedPoints())
        MarkPoints(nullptr, 1);
    else
        UnmarkAllObj();
}

bool CGVDrawView::IsAllMarked() const
{
    if (IsTextEdit())
        return false;
    if (GVPMarkView::GetEditMode() == GVPEDITMODE_GLUEPOINTEDIT) {
        const quint32 n = GetMarkableGluePointCount();
        // Zero markable items do not count as all marked: 3 of 3 gives true, 0 of 0 false. The
        // same rule holds for points and objects below.
        return n != 0 && n == GetMarkedGluePointCount();
    }
    if (HasMarkedPoints()) {
        const quint32 n = GetMarkablePointCount();
        return n != 0 && n == GetMarkedPointCount();
    }
    const quint32 n = GetMarkableObjCount();
    return n != 0 && n == GetMarkedObjCount();
}

bool CGVDrawView::IsMarkPossible() const
{
    if (GVPMarkView::GetEditMode() == GVPEDITMODE_GLUEPOINTEDIT)
        return HasMarkableGluePoints();
    if (HasMarkedPoints())
        return HasMarkablePoints();
    return HasMarkableObj();
}

bool CGVDrawView::IsAllMarkPrevNextPossible() const
{
    return !IsTextEdit() && IsMarkPossible();
}

bool CGVDrawView::MarkNext(int backwards)
{
    if (IsTextEdit())
        return false;
    if (GVPMarkView::GetEditMode() == GVPEDITMODE_GLUEPOINTEDIT && HasMarkedGluePoints())
        return MarkNextGluePoint(backwards);
    if (HasMarkedPoints())
        return MarkNextPoint(backwards);
    return MarkNextObj(backwards);
}

bool CGVDrawView::MarkNext(const GVPPoint& point, int backwards)
{
    if (IsTextEdit())
        return false;
    // Stepping at a position works on objects only, whereas the overload without a point also
    // steps through glue points and path points.
    return MarkNextObj(point, -2, backwards);
}

GVPRect CGVDrawView::GetMarkedRect() const
{
    if (GVPMarkView::GetEditMode() == GVPEDITMODE_GLUEPOINTEDIT && HasMarkedGluePoints())
        return GetMarkedGluePointsRect();
    if (HasMarkedPoints())
        return GetMarkedPointsRect();
    return GetMarkedObjRect();
}

void CGVDrawView::SetMarkedRect(const GVPRect& rect)
{
    // The rectangle is applied to objects only. While points are marked GetMarkedRect reports
    // their rectangle, and setting one is ignored so that the whole object is not resized by it.
    if ((GVPMarkView::GetEditMode() == GVPEDITMODE_GLUEPOINTEDIT && HasMarkedGluePoints()) || HasMarkedPoints())
        return;
    SetMarkedObjRect(rect, 0);
}

bool CGVDrawView::BegMark(const GVPPoint& point, int addMark, int unmark)
{
    const bool glue = GVPMarkView::GetEditMode() == GVPEDITMODE_GLUEPOINTEDIT;
    // A frame that removes marks clears nothing beforehand, as it needs the present selection to
    // work on; addMark has no influence in this case.
    if (unmark) {
        if (glue)
            return BegMarkGluePoints(point, 1);
        if (HasMarkablePoints())
            return BegMarkPoints(point, 1);
        return BegMarkObj(point, 1);
    }
    if (glue) {
        // Without addMark only the marks of the level being framed are cleared. Framing path
        // points therefore keeps their objects marked, which the points depend on.
        if (!addMark)
            MarkGluePoints(nullptr, 1);
        return BegMarkGluePoints(point, 0);
    }
    if (HasMarkablePoints()) {
        if (!addMark)
            MarkPoints(nullptr, 1);
        return BegMarkPoints(point, 0);
    }
    if (!addMark)
        UnmarkAllObj();
    return BegMarkObj(point, 0);
}

bool CGVDrawView::IsDeleteMarkedPossible() const
{
    // A read-only view refuses before anything else is looked at, so neither a text edit nor
    // marked points can make deletion look available.
    if (IsReadOnly())
        return false;
    if (IsTextEdit())
        return true;
    if ((GVPMarkView::GetEditMode() == GVPEDITMODE_GLUEPOINTEDIT && HasMarkedGluePoints()) || HasMarkedPoints())
        return true;
    return IsDeleteMarkedObjPossible();
}

void CGVDrawView::GetPageNames(QStringList&) const
{
    if (!m_pModel)
        return;
    QString name;
    for (quint16 i = 0; i < m_pModel->GetPageCount(); ++i)
        name = m_pModel->GetPage(i)->GetName();
}
