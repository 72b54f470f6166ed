// The object-edit view: text-edit and macro state, and the routing of the
// action protocol, attributes and key input to the layers below.
#include "kernel/view/gvobjeditview.h"

#include "kernel/items/baseproperties.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shape/gvpobjuserdata.h"
#include "kernel/shapes/gvtextshape.h"
#include "kernel/view/gvmouseevent.h"
#include "kernel/view/gvpageview.h"

namespace {
constexpr quint8 kQuickTextEdit = 0x08;
constexpr quint8 kMacroMode = 0x10;
constexpr quint8 kMacroDown = 0x20;
constexpr quint8 kKeptBits = 0xC0;
} // namespace

CGVObjEditView::CGVObjEditView(CGVDataModel* model, QWidget* widget)
    : CGVGlueEditView(model, widget)
{
    ImpClearVars();
}

CGVObjEditView::~CGVObjEditView()
{
    EndTextEdit();
    delete m_pTextEditOutliner;
    m_pTextEditOutliner = nullptr;
}

void CGVObjEditView::ImpClearVars()
{
    m_pTextEditObj = nullptr;
    m_pTextEditPV = nullptr;
    m_pTextEditOutliner = nullptr;
    m_pTextEditOutlinerView = nullptr;
    m_pTextEditWin = nullptr;
    m_pMacroObj = nullptr;
    m_pMacroPV = nullptr;
    m_pMacroWin = nullptr;
    m_aMacroDownPos = GVPPoint();
    m_nMacroTol = 0;
    m_nFlags = quint8((m_nFlags & kKeptBits) | kQuickTextEdit | kMacroMode);
}

void CGVObjEditView::SetQuickTextEditMode(int on)
{
    m_nFlags = on ? quint8(m_nFlags | kQuickTextEdit) : quint8(m_nFlags & ~kQuickTextEdit);
}

void CGVObjEditView::SetMacroMode(int on)
{
    m_nFlags = on ? quint8(m_nFlags | kMacroMode) : quint8(m_nFlags & ~kMacroMode);
}

// ---- base slots ----

void CGVObjEditView::Notify(CGVBroadcaster& b, const CGVBaseHint& hint)
{
    GVPMarkView::Notify(b, hint);
}

void CGVObjEditView::ModelHasChanged()
{
    CGVEditView::ModelHasChanged();
}

bool CGVObjEditView::KeyInput(const QKeyEvent* event, QWidget* window)
{
    return CGVBaseView::KeyInput(event, window);
}

// ---- text edit ----

bool CGVObjEditView::BegTextEdit(CGVDrawShape*, CGVPageView*, GVBasePainter*, int, CGVPOutliner*, void*, int, int)
{
    EndTextEdit();
    return false;
}

bool CGVObjEditView::BegTextEdit(CGVDrawShape* shape, CGVPageView* pageView, GVBasePainter* window,
                                 CGVPOutliner* outliner, void* other, int dontDeleteOutliner, int onlyOneView)
{
    return BegTextEdit(shape, pageView, window, 0, outliner, other, dontDeleteOutliner, onlyOneView);
}

int CGVObjEditView::EndTextEdit(int)
{
    return 0;
}

bool CGVObjEditView::IsTextEditHit(const GVPPoint&, qint16) const
{
    return false;
}

bool CGVObjEditView::IsTextEditFrameHit(const GVPPoint&) const
{
    return false;
}

bool CGVObjEditView::IsTextEditFrame() const
{
    const auto* text = dynamic_cast<const CGVTextShape*>(m_pTextEditObj);
    return text && text->IsTextFrame();
}

void CGVObjEditView::SetTextEditWin(GVBasePainter*)
{
}

void CGVObjEditView::AddTextEditOfs(MouseEvent& event) const
{
    if (!m_pTextEditObj)
        return;
    GVPPoint pos = event.aPos;
    if (m_pTextEditPV) {
        pos.x += m_pTextEditPV->GetOffset().x;
        pos.y += m_pTextEditPV->GetOffset().y;
    }
    const GVPRect& logic = m_pTextEditObj->GetLogicRect();
    pos.x += logic.left;
    pos.y += logic.top;
    event.aPos = pos;
}

// ---- input and clipboard hooks ----

bool CGVObjEditView::MouseButtonDown(const MouseEvent&, QWidget*)
{
    return false;
}

bool CGVObjEditView::MouseButtonUp(const MouseEvent&, QWidget*)
{
    return false;
}

bool CGVObjEditView::MouseMove(const MouseEvent&, QWidget*)
{
    return false;
}

bool CGVObjEditView::Command(const QEvent*, QWidget*)
{
    return false;
}

bool CGVObjEditView::Yank(unsigned long)
{
    return m_pTextEditOutliner != nullptr;
}

bool CGVObjEditView::Cut(unsigned long)
{
    return m_pTextEditOutliner != nullptr;
}

bool CGVObjEditView::Paste(QWidget*, unsigned long)
{
    return m_pTextEditOutliner != nullptr;
}

// ---- attributes and style sheets ----

bool CGVObjEditView::GetAttributes(GVPXItemSet& target, int onlyHard) const
{
    if (m_pTextEditObj)
        return true;
    return CGVEditView::GetAttributes(target, onlyHard);
}

bool CGVObjEditView::SetAttributes(const GVPXItemSet& set, int replaceAll)
{
    // Setting passes down like getting: the dialogs of the draw view set
    // the marks' attributes and the view defaults through here.
    if (m_pTextEditObj)
        return false;
    return CGVEditView::SetAttributes(set, replaceAll);
}

CGVStyleSheet* CGVObjEditView::GetStyleSheet(bool& ok) const
{
    if (m_pTextEditOutlinerView) {
        ok = true;
        return nullptr;
    }
    return CGVEditView::GetStyleSheet(ok);
}

bool CGVObjEditView::SetStyleSheet(CGVStyleSheet* sheet, int keepHardAttributes)
{
    return CGVEditView::SetStyleSheet(sheet, keepHardAttributes);
}

// ---- macro tracking ----

bool CGVObjEditView::BegMacroObj(const GVPPoint& point, qint16 tolerance, CGVDrawShape* shape,
                                 CGVPageView* pageView, GVBasePainter* window)
{
    BrkMacroObj();
    if (!window || !pageView || !shape || !shape->HasMacro())
        return false;
    m_nMacroTol = ImpGetHitTolLogic(tolerance);
    m_nFlags = quint8(m_nFlags & ~kMacroDown);
    m_pMacroObj = shape;
    m_pMacroPV = pageView;
    m_pMacroWin = window;
    m_aMacroDownPos = GVPPoint(point.x - pageView->GetOffset().x, point.y - pageView->GetOffset().y);
    MovMacroObj(point);
    return false;
}

void CGVObjEditView::MovMacroObj(const GVPPoint& point)
{
    if (!m_pMacroObj)
        return;
    ImpMacroUp(GVPPoint(point.x - m_pMacroPV->GetOffset().x, point.y - m_pMacroPV->GetOffset().y));
}

bool CGVObjEditView::EndMacroObj()
{
    if (m_pMacroObj && (m_nFlags & kMacroDown)) {
        ImpMacroUp(m_aMacroDownPos);
        GVPObjMacroHitRec rec;
        rec.ptPos = m_aMacroDownPos;
        rec.ptDownPos = m_aMacroDownPos;
        rec.nTol = quint16(m_nMacroTol);
        rec.pVisiLayer = &m_pMacroPV->GetVisibleLayers();
        rec.pPageView = m_pMacroPV;
        const int answer = m_pMacroObj->DoMacro(rec);
        m_pMacroObj = nullptr;
        m_pMacroPV = nullptr;
        m_pMacroWin = nullptr;
        return answer != 0;
    }
    BrkMacroObj();
    return false;
}

void CGVObjEditView::BrkMacroObj()
{
    if (!m_pMacroObj)
        return;
    ImpMacroUp(m_aMacroDownPos);
    m_pMacroObj = nullptr;
    m_pMacroPV = nullptr;
    m_pMacroWin = nullptr;
}

void CGVObjEditView::ImpMacroDown(const GVPPoint& point)
{
    if (m_pMacroObj && !(m_nFlags & kMacroDown))
        ImpMacroFeedback(point, 1);
}

void CGVObjEditView::ImpMacroUp(const GVPPoint& point)
{
    if (m_pMacroObj && (m_nFlags & kMacroDown))
        ImpMacroFeedback(point, 0);
}

// Shapes paint no macro feedback of their own here; the overlays are taken
// away and put back around it so that a later painter sees a clean window.
void CGVObjEditView::ImpMacroFeedback(const GVPPoint&, int pressed)
{
    const int shown = IsShownXorVisible();
    if (shown)
        ShowShownXor(0);
    if (shown)
        ShowShownXor(1);
    m_nFlags = pressed ? quint8(m_nFlags | kMacroDown) : quint8(m_nFlags & ~kMacroDown);
}

// ---- action protocol ----

bool CGVObjEditView::IsAction() const
{
    return m_pMacroObj != nullptr || GVPMarkView::IsAction();
}

void CGVObjEditView::MovAction(const GVPPoint& point)
{
    if (m_pMacroObj)
        MovMacroObj(point);
    GVPMarkView::MovAction(point);
}

void CGVObjEditView::EndAction()
{
    if (m_pMacroObj)
        EndMacroObj();
    GVPMarkView::EndAction();
}

void CGVObjEditView::BckAction()
{
    BrkMacroObj();
    GVPMarkView::BckAction();
}

void CGVObjEditView::BrkAction()
{
    BrkMacroObj();
    GVPMarkView::BrkAction();
}

void CGVObjEditView::TakeActionRect(GVPRect& rect) const
{
    if (!m_pMacroObj) {
        GVPMarkView::TakeActionRect(rect);
        return;
    }
    rect = m_pMacroObj->GetCurrentBoundRect();
    if (!m_pMacroPV)
        return;
    const GVPPoint& ofs = m_pMacroPV->GetOffset();
    // An empty edge stays empty instead of moving with the offset.
    auto shift = [](qint32& edge, int by) {
        if (edge != GVP_RECT_EMPTY)
            edge += by;
    };
    shift(rect.left, ofs.x);
    shift(rect.right, ofs.x);
    shift(rect.top, ofs.y);
    shift(rect.bottom, ofs.y);
}
