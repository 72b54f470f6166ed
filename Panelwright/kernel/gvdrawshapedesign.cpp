// Designer members of every shape: default size, the marked-shape query,
// name tags, the layout's start values, the pseudo-properties of position
// and size, repainting through the page editor's scene, a flash of one
// period and the pull of a point onto the shape's edges. The runtime never
// reaches them: each asks the form first or has only designer callers.
#include "kernel/shape/gvdrawshape.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/items/fany.h"
#include "kernel/items/gvglobal.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shapes/gvlinkshape.h"
#include "kernel/view/gvbaseview.h"
#include "kernel/view/gvdesignerhost.h"
#include "kernel/view/gvxpaintinforec.h"

#include <QtGui/QFont>
#include <QtGui/QPen>
#include <QtWidgets/QWidget>

#include <cmath>
#include <cstdlib>

namespace {
// The main window's show-names switch; off at start.
bool s_bShowNames = false;

GVDesignerEditor* editorOf(QWidget* host)
{
    return dynamic_cast<GVDesignerEditor*>(host);
}
} // namespace

void CGVDrawShape::SetShowNames(bool on)
{
    s_bShowNames = on;
}

bool CGVDrawShape::IsShowNames()
{
    return s_bShowNames;
}

GVPSize CGVDrawShape::DefaultSize() const
{
    return GV_GLOBAL::IsDesignerForm() ? m_szDefault : GVPSize(80, 80);
}

int CGVDrawShape::IsSelected() const
{
    if (m_bSelected)
        return 1;
    if (!GV_GLOBAL::IsDesignerForm())
        return 0;
    GVDesignerEditor* editor = editorOf(m_pHostWnd);
    CGVBaseView* view = editor ? editor->EditorKernelView() : nullptr;
    if (!view)
        return 0;
    QList<CGVDrawShape*> marked;
    view->GetAllSelectShapes(marked);
    for (int i = marked.size() - 1; i >= 0; --i) {
        if (!marked[i])
            continue;
        marked[i]->m_bSelected = 1;
        if (marked[i] == this)
            return 1;
    }
    return 0;
}

int CGVDrawShape::PaintNameTags(FXPainter& painter, const GVXPaintInfoRec& info) const
{
    // The tags are the editor's; a print or export (a group's members
    // included) shows the page as the runtime does.
    if (!s_bShowNames || info.bPrinter)
        return 0;
    const GVPRect snap = GetSnapRect();
    const QString key = GetKeyId3();
    const QString expression = m_strValueCondition;
    CDC* dc = painter.mpPainter ? painter.mpPainter->GetDC() : nullptr;
    if (!dc || !dc->isActive())
        return 1;
    dc->save();
    dc->setFont(QFont(QStringLiteral("Arial"), 8));
    dc->setPen(QPen(Qt::red));
    const int x = snap.left + 10;
    int y = snap.top + 15;
    if (!key.isEmpty()) {
        dc->drawText(QPoint(x, y), key);
        y = snap.top + 30;
    }
    if (!expression.isEmpty())
        dc->drawText(QPoint(x, y), expression);
    dc->restore();
    return 1;
}

void CGVDrawShape::ResetLayoutState()
{
    static const qint32 start[10] = { 0, 0, 0, 0, 0, 0, 1, -1, -1, -1 };
    for (int i = 0; i < 10; ++i)
        m_aLayoutState[i] = start[i];
    m_nEditStartRotation = 0;
}

namespace {
// Linked connectors of the shape's own list whose ends are both set and whose
// end (wantEnd) or start is the shape.
void appendLinked(CGVDrawShape* shape, QList<CGVDrawShape*>& out, bool wantEnd)
{
    QList<CGVDrawShape*> all;
    shape->GetAllLinks(all);
    const int first = out.size();
    for (CGVDrawShape* s : all) {
        auto* link = s->IsA(&CGVLinkShape::CreateType) ? static_cast<CGVLinkShape*>(s) : nullptr;
        if (!link || !link->FromNode() || !link->ToNode())
            continue;
        if ((wantEnd ? link->ToNode() : link->FromNode()) != shape)
            continue;
        bool seen = false;
        for (int i = first; i < out.size() && !seen; ++i)
            seen = out.at(i) == link;
        if (!seen)
            out.append(link);
    }
}
}

void CGVDrawShape::GetLinkedFromShapes(QList<CGVDrawShape*>& links)
{
    appendLinked(this, links, true);
}

void CGVDrawShape::GetLinkedToShapes(QList<CGVDrawShape*>& links)
{
    appendLinked(this, links, false);
}

void CGVDrawShape::ImpDesignerFlashTimer(int timerId)
{
    if (timerId != m_nFlashTimerId || timerId <= 0)
        return;
    UnregisterTimerEvent(timerId);
    m_nFlashTimerId = -1;
    UpdateControl();
}

bool CGVDrawShape::ImpDesignerPropValue(FANY& value, int id) const
{
    if (id < 990 || id > 993)
        return false;
    const GVPRect& r = GetSnapRect();
    value.nKind = 2;
    switch (id) {
    case 990:
        value.nVal = r.left;
        break;
    case 991:
        value.nVal = r.top;
        break;
    case 992:
        value.nVal = r.right - r.left;
        break;
    default:
        value.nVal = r.bottom - r.top;
        break;
    }
    return true;
}

void CGVDrawShape::ImpDesignerInvalidate(const GVPRect* rect)
{
    if (GVDesignerEditor* editor = editorOf(m_pHostWnd))
        editor->InvalidateScene(rect);
}

void CGVDrawShape::ImpDesignerSetValue(const double& value)
{
    const double max = GetMaxValue();
    const double min = GetMinValue();
    m_dCurrentValue = value > max ? max : (value < min ? min : value);
}

namespace {
// The pull onto the nearer of two edge lines within 32, or none (false).
bool EdgePull(int v, int low, int high, int& pull)
{
    bool found = false;
    if (std::abs(v - low) <= 32) {
        pull = low - v;
        found = true;
    }
    if (std::abs(v - high) <= 32 && (!found || std::abs(high - v) < std::abs(pull))) {
        pull = high - v;
        found = true;
    }
    return found;
}

double Distance(const GVPPoint& a, const GVPPoint& b)
{
    return std::fabs(double(a.x) - b.x) + std::fabs(double(a.y) - b.y);
}
} // namespace

bool CGVDrawShape::SnapToEdge(GVPPoint& out, const GVPPoint& in) const
{
    out = in;
    const GVPRect& r = GetSnapRect();
    // A shape without an outline has no edge to pull onto.
    if (r.right == GVP_RECT_EMPTY || r.bottom == GVP_RECT_EMPTY)
        return false;
    // The left middle catches within 32 only.
    const struct
    {
        GVPPoint point;
        double catchDistance;
    } middles[] = { { r.TopCenter(), 64 }, { r.RightCenter(), 64 }, { r.BottomCenter(), 64 }, { r.LeftCenter(), 32 } };
    for (const auto& m : middles) {
        if (Distance(m.point, in) < m.catchDistance) {
            out = m.point;
            return true;
        }
    }
    int dx = 0, dy = 0;
    const bool pullX = EdgePull(in.x, r.left, r.right, dx);
    const bool inside = r.left - 32 <= in.x && in.x <= r.right + 32 && r.top - 32 <= in.y && in.y <= r.bottom + 32;
    if (!inside)
        return false;
    const bool pullY = EdgePull(in.y, r.top, r.bottom, dy);
    if (pullX)
        out.x = in.x + dx;
    if (pullY)
        out.y = in.y + dy;
    return pullX || pullY;
}
