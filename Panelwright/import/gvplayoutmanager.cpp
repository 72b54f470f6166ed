/*
 * Sorts a page's shapes into nodes and connectors and supplies the two moves a layout is built
 * from: one shape to a target, and the whole page to the margin. SetLayoutShapes has to run before
 * a layout, since it fills the lists and keeps the page that the closing shift works on. DoLayout
 * and the progress hook do nothing here; a derived layout overrides DoLayout.
 */
#include "Panelwright/import/gvplayoutmanager.h"

#include "kernel/geometry/gvprect.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvlinkshape.h"

namespace {

// The drawing's top-left corner after every layout.
constexpr int kMargin = 40;

bool isEmptyRect(const GVPRect& r)
{
    return r.right == GVP_RECT_EMPTY || r.bottom == GVP_RECT_EMPTY;
}

} // namespace

CGVPLayoutManager::CGVPLayoutManager() = default;

CGVPLayoutManager::~CGVPLayoutManager()
{
    m_aNodes.clear();
    m_aLinks.clear();
}

int CGVPLayoutManager::SetLayoutShapes(CGVPage* page, const QList<CGVDrawShape*>& shapes)
{
    m_pPage = page;
    // A second call replaces the earlier split instead of adding to it.
    m_aNodes.clear();
    m_aLinks.clear();
    for (CGVDrawShape* shape : shapes) {
        if (!shape)
            continue;
        if (IsConnector(shape))
            m_aLinks.append(shape);
        else
            m_aNodes.append(shape);
    }
    // Connectors do not count, so a list of connectors alone yields 0.
    m_bHasNodes = m_aNodes.isEmpty() ? 0 : 1;
    return m_bHasNodes;
}

void CGVPLayoutManager::DoLayout()
{
}

void CGVPLayoutManager::OnLayoutProgress(int&)
{
}

bool CGVPLayoutManager::IsConnector(const CGVDrawShape* shape)
{
    return shape && shape->IsA(&CGVLinkShape::CreateType);
}

void CGVPLayoutManager::MoveShapeTo(CGVDrawShape* shape, const GVPPoint& target)
{
    if (!shape)
        return;
    const GVPRect& snap = shape->GetSnapRect();
    const GVPSize offset(target.x - snap.left, target.y - snap.top);
    if (offset.cx == 0 && offset.cy == 0)
        return;
    shape->Move(offset);
}

void CGVPLayoutManager::ShiftPageToMargin(CGVPage* page)
{
    if (!page)
        return;
    QList<CGVDrawShape*> shapes;
    GVPRect bounds;
    for (unsigned long i = 0, n = page->count(); i < n; ++i) {
        CGVDrawShape* shape = page->GetObj(i);
        if (!shape || IsConnector(shape))
            continue;
        shapes.append(shape);
        bounds.Union(shape->GetCurrentBoundRect());
    }
    if (shapes.isEmpty() || isEmptyRect(bounds))
        return;
    // Bounds with left -15 and top 60 give the offset (55, -20). It is fixed before the first
    // move, so every shape gets the same one.
    const GVPSize offset(kMargin - bounds.left, kMargin - bounds.top);
    if (offset.cx == 0 && offset.cy == 0)
        return;
    for (CGVDrawShape* shape : shapes)
        shape->Move(offset);
}

CGVPShapeSet::CGVPShapeSet() = default;

CGVPShapeSet::~CGVPShapeSet()
{
    m_aShapes.clear();
}
