#include "kernel/view/gvpageview.h"

#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvlayer.h"
#include "kernel/model/gvlayeradmin.h"
#include "kernel/model/gvpage.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvdrawview.h"
#include "kernel/view/gvphelpline.h"

#include <cstring>

namespace {

void SetBit(GVSetOfByte& set, int id, int on)
{
    if (on)
        set.aData[id / 8] |= quint8(1u << (id % 8));
    else
        set.aData[id / 8] &= quint8(~(1u << (id % 8)));
}

bool IsBit(const GVSetOfByte& set, int id)
{
    return set.Contains(quint8(id));
}

} // namespace

CGVPageView::CGVPageView(CGVPage* page, const GVPPoint& offset, CGVDrawView& view)
    : m_pView(&view)
    , m_pPage(page)
    , m_aOffset(offset)
    , m_aDragPoly0(16, 16)
    , m_aDragPoly(16, 16)
    , m_pHelpLines(new GVPHelpLineList)
    , m_pDrawView(&view)
    , m_pWinPainter(view.GetWinPainter())
{
    std::memset(m_aLayerVisi.aData, 0xFF, sizeof m_aLayerVisi.aData);
    std::memset(m_aLayerPrn.aData, 0xFF, sizeof m_aLayerPrn.aData);
    if (m_pPage) {
        m_aPageOrigin = GVPPoint(m_pPage->GetLftBorder(), m_pPage->GetUppBorder());
        m_pAktList = m_pPage;
    }
    if (CGVDataModel* model = view.GetModel())
        StartListening(*model);
    AddWin(m_pWinPainter);
}

CGVPageView::~CGVPageView()
{
    // A model that went first has detached its listeners; it is not touched then.
    CGVDataModel* model = m_pView->GetModel();
    if (model && IsListening(*model) && model->m_pPaintingPageView == this)
        model->m_pPaintingPageView = nullptr;
    delete m_pHelpLines;
}

void* CGVPageView::CreateType()
{
    return nullptr;
}

bool CGVPageView::IsOf(GVPHintType type)
{
    return type == &CGVPageView::CreateType;
}

GVPHintType CGVPageView::Type() const
{
    return &CGVPageView::CreateType;
}

bool CGVPageView::IsA(GVPHintType type) const
{
    return IsOf(type);
}

int CGVPageView::IsCacheShape(int typeId) const
{
    CGVVisualProxy* proxy = PVDraw();
    return proxy ? proxy->IsCacheShape((unsigned short)typeId) : 0;
}

// Form controls get no window of their own here: nothing to visit.
void CGVPageView::AddWin(GVBasePainter*)
{
}

// ---- geometry and invalidation ----

GVPRect CGVPageView::GetPageRect() const
{
    if (!m_pPage)
        return GVPRect();
    return GVPRect(m_aOffset.x, m_aOffset.y, m_aOffset.x + m_pPage->GetWdt() + 1,
                   m_aOffset.y + m_pPage->GetHgt() + 1);
}

void CGVPageView::Show()
{
    if (m_bVisible)
        return;
    m_bVisible = 1;
    InvalidateAllWin();
    AddWin(m_pView->GetWinPainter());
}

void CGVPageView::Hide()
{
    if (!m_bVisible)
        return;
    InvalidateAllWin();
    m_bVisible = 0;
}

void CGVPageView::SetOffset(const GVPPoint& offset)
{
    if (offset == m_aOffset)
        return;
    if (m_bVisible) {
        InvalidateAllWin();
        m_aOffset = offset;
        InvalidateAllWin();
    } else {
        m_aOffset = offset;
    }
}

void CGVPageView::SetPageOrigin(const GVPPoint& origin)
{
    if (origin == m_aPageOrigin)
        return;
    m_aPageOrigin = origin;
    if (m_pView->IsGridVisible())
        InvalidateAllWin();
}

GVPRect CGVPageView::ImpMovedRect(const GVPRect& rect) const
{
    GVPRect r(rect);
    r.left += m_aOffset.x;
    r.top += m_aOffset.y;
    if (r.right != GVP_RECT_EMPTY)
        r.right += m_aOffset.x;
    if (r.bottom != GVP_RECT_EMPTY)
        r.bottom += m_aOffset.y;
    return r;
}

void CGVPageView::InvalidateAllWin()
{
    if (!m_bVisible || !m_pPage)
        return;
    GVPRect r(0, 0, m_pPage->GetWdt() + 1, m_pPage->GetHgt() + 1);
    r.Union(m_pPage->GetAllObjBoundRect());
    m_pView->InvalidateAllWin(ImpMovedRect(r), 0);
}

void CGVPageView::InvalidateAllWin(const GVPRect& rect, int flag)
{
    if (m_bVisible)
        m_pView->InvalidateAllWin(ImpMovedRect(rect), flag);
}

int CGVPageView::IsReadOnly() const
{
    if (!m_pPage)
        return 1;
    if (CGVDataModel* model = m_pView->GetModel())
        if (model->IsReadOnly())
            return 1;
    return m_pPage->IsReadOnly() || (m_pAktList && m_pAktList->IsReadOnly());
}

// ---- layers ----

void CGVPageView::SetLayer(const QString& name, GVSetOfByte& set, int on)
{
    if (!m_pPage)
        return;
    const int id = m_pPage->GetLayerAdmin().GetLayerID(name, 1);
    if (id >= 0 && id < 255)
        SetBit(set, id, on);
}

int CGVPageView::IsLayer(const QString& name, const GVSetOfByte& set) const
{
    if (!m_pPage || name.isEmpty())
        return 0;
    const int id = m_pPage->GetLayerAdmin().GetLayerID(name, 1);
    if (id < 0 || id >= 255)
        return 0;
    return IsBit(set, id) ? 1 : 0;
}

void CGVPageView::SetAllLayers(GVSetOfByte& set, int on)
{
    std::memset(set.aData, on ? 0xFF : 0, sizeof set.aData);
    if (on)
        SetBit(set, 255, 0);
}

void CGVPageView::ShowLayerSet(const QString& name, int show)
{
    if (!m_pPage)
        return;
    const CGVLayerSet* ls = m_pPage->GetLayerAdmin().GetLayerSet(name, 1);
    if (!ls)
        return;
    for (int id = 0; id < 255; ++id) {
        if (IsBit(ls->m_aMember, id))
            SetBit(m_aLayerVisi, id, show);
        else if (show && IsBit(ls->m_aExclude, id))
            SetBit(m_aLayerVisi, id, 0);
    }
    if (!show)
        m_pView->AdjustMarkHdl(1);
    InvalidateAllWin();
}

int CGVPageView::IsLayerSetVisible(const QString& name) const
{
    if (!m_pPage)
        return 0;
    const CGVLayerSet* ls = m_pPage->GetLayerAdmin().GetLayerSet(name, 1);
    if (!ls)
        return 0;
    for (int id = 0; id < 255; ++id) {
        if (IsBit(ls->m_aMember, id) && !IsBit(m_aLayerVisi, id))
            return 0;
        if (IsBit(ls->m_aExclude, id) && IsBit(m_aLayerVisi, id))
            return 0;
    }
    return 1;
}

int CGVPageView::IsObjMarkable(const CGVDrawShape* shape) const
{
    if (!shape || shape->m_bNotMarkable)
        return 0;
    const int id = shape->GetLayer() & 0xFF;
    return IsBit(m_aLayerVisi, id) && !IsBit(m_aLayerLock, id);
}

void CGVPageView::AdjHdl()
{
    m_pView->AdjustMarkHdl(1);
}

// ---- entered groups ----

void CGVPageView::SetAktGroupAndList(CGVDrawShape* group, GVPObjList* list)
{
    m_pAktGroup = group;
    m_pAktList = list;
}

void CGVPageView::ImpGlueInvalidate()
{
    if (m_pView->ImpIsGlueVisible())
        m_pView->GlueInvalidate();
}

void CGVPageView::ImpUnmarkAll()
{
    m_pView->UnmarkAllObj(nullptr);
}

void CGVPageView::ImpMarkInAllViews(CGVDrawShape* shape)
{
    if (!shape)
        return;
    for (quint16 i = 0; i < m_pView->GetPageViewCount(); ++i)
        m_pView->MarkObj(shape, m_pView->GetPageViewPvNum(i));
}

void CGVPageView::ImpGroupChanged()
{
    m_pView->AdjustMarkHdl(1);
    if (m_pView->DoVisualizeEnteredGroup())
        InvalidateAllWin();
}

int CGVPageView::EnterGroup(CGVDrawShape* shape)
{
    if (!shape || !shape->GetSubList())
        return 0;
    ImpGlueInvalidate();
    ImpUnmarkAll();
    m_pAktGroup = shape;
    m_pAktList = shape->GetSubList();
    if (m_pAktList->count() == 1)
        ImpMarkInAllViews(m_pAktList->GetObj(0));
    ImpGlueInvalidate();
    ImpGroupChanged();
    return 1;
}

void CGVPageView::LeaveOneGroup()
{
    if (!m_pAktGroup)
        return;
    ImpGlueInvalidate();
    ImpUnmarkAll();
    CGVDrawShape* left = m_pAktGroup;
    CGVDrawShape* up = left->GetUpGroup();
    if (up) {
        m_pAktGroup = up;
        m_pAktList = up->GetSubList();
    } else {
        m_pAktGroup = nullptr;
        m_pAktList = m_pPage;
    }
    ImpMarkInAllViews(left);
    ImpGlueInvalidate();
    ImpGroupChanged();
}

void CGVPageView::LeaveAllGroup()
{
    if (!m_pAktGroup)
        return;
    ImpGlueInvalidate();
    ImpUnmarkAll();
    CGVDrawShape* outer = m_pAktGroup;
    while (CGVDrawShape* up = outer->GetUpGroup())
        outer = up;
    m_pAktGroup = nullptr;
    m_pAktList = m_pPage;
    ImpMarkInAllViews(outer);
    ImpGlueInvalidate();
    ImpGroupChanged();
}

quint16 CGVPageView::GetEnteredLevel() const
{
    quint16 n = 0;
    for (const CGVDrawShape* g = m_pAktGroup; g; g = g->GetUpGroup())
        ++n;
    return n;
}

QString CGVPageView::GetActualGroupName() const
{
    if (!m_pAktGroup)
        return QString();
    const QString name = m_pAktGroup->GetName();
    return name.isEmpty() ? QStringLiteral("?") : name;
}

void CGVPageView::CheckAktGroup()
{
    CGVDrawShape* g = m_pAktGroup;
    while (g && !(g->IsInserted() && g->GetSubList() && g->GetPage() && g->GetModel()))
        g = g->GetUpGroup();
    if (!g) {
        m_pAktGroup = nullptr;
        m_pAktList = m_pPage;
        LeaveAllGroup();
    } else if (g != m_pAktGroup) {
        EnterGroup(g);
    }
}

void CGVPageView::ModelHasChanged()
{
    if (m_pAktGroup)
        CheckAktGroup();
}

// ---- colours ----

void CGVPageView::SetApplicationBackgroundColor(const GVPColor& colour)
{
    m_aBackgroundColor = colour;
    if (m_pPage)
        m_pPage->SetBackColor(colour);
}

void CGVPageView::SetApplicationDocumentColor(const GVPColor& colour)
{
    m_aDocumentColor = colour;
    if (m_pPage)
        m_pPage->SetBackColor(colour);
}

GVPColor CGVPageView::GetApplicationDocumentColor() const
{
    return m_pPage ? m_pPage->GetBackgroundColor() : m_aDocumentColor;
}

// ---- page mover ----

GVPRect CGVPageView::GetFormMoveRect() const
{
    const int w = m_pPage ? m_pPage->GetWdt() : 0;
    const int h = m_pPage ? m_pPage->GetHgt() : 0;
    return GVPRect(w - 20, h - 20, w + 20, h + 20);
}

int CGVPageView::HitTestMover(const GVPPoint& point) const
{
    return GetFormMoveRect().IsInside(point) ? 1 : 0;
}

// ---- hints ----

void CGVPageView::Notify(CGVBroadcaster& b, const CGVBaseHint& hint)
{
    // A dying model takes its pages along: show nothing from then on.
    const auto* simple = dynamic_cast<const CGVSimpleHint*>(&hint);
    if (simple && simple->GetId() == 1 && &b == static_cast<CGVBroadcaster*>(m_pView->GetModel())) {
        m_pPage = nullptr;
        m_pAktList = nullptr;
        m_pAktGroup = nullptr;
        m_bVisible = 0;
        return;
    }
    if (!m_bVisible || !hint.IsA(&CGVHint::CreateType))
        return;
    const auto& h = static_cast<const CGVHint&>(hint);
    const int kind = h.m_nKind;
    if (h.m_bNeedRepaint && h.m_pPage
        && (kind == 5 || kind == 7 || kind == 8 || kind == 9 || kind == 16 || kind == 17)) {
        bool ours = h.m_pPage == m_pPage;
        if (!ours && m_pPage && h.m_pPage->IsMasterPage()) {
            for (quint16 i = 0; i < m_pPage->GetMasterPageCount() && !ours; ++i)
                ours = m_pPage->GetMasterPage(i) == h.m_pPage;
        }
        if (ours)
            InvalidateAllWin(h.m_rcRect, 1);
    }
    if (kind == 11 && h.m_pPage == m_pPage && m_pAktGroup) {
        m_pView->UnmarkAllObj(nullptr);
        LeaveAllGroup();
    }
}
