// Designer members of the drag and creation layers: the page editor's drag
// scrolling around every drag, the feedback in the designer's colour with
// the alignment guides, and the cross over a snap target while creating.
#include "kernel/view/gvcreateview.h"
#include "kernel/view/gvdragview.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/gvpcolor.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/view/gvdesignerhost.h"
#include "kernel/view/gvdragmethodown.h"

#include <QtGui/QPainter>
#include <QtGui/QPen>

namespace {

const QColor kGuideColor(2, 119, 234);
const QColor kSnapCrossColor(255, 41, 12);

// Draws device-pixel lines between logical points with the given pen,
// leaving the painter as it was.
class DeviceLines
{
public:
    DeviceLines(GVBasePainter& painter, const QPen& pen)
        : m_painter(painter)
        , m_dc(painter.GetDC())
    {
        // An inactive context is dropped here, which turns Line() and the destructor into no-ops
        // and keeps save() and restore() paired.
        if (!m_dc || !m_dc->isActive()) {
            m_dc = nullptr;
            return;
        }
        m_dc->save();
        // Must be read before resetTransform(), which would wipe it. Line() then maps the end
        // points through it by hand, so zoom moves the lines but does not thicken the pen.
        m_world = m_dc->worldTransform();
        m_dc->resetTransform();
        m_dc->setRenderHint(QPainter::Antialiasing, false);
        m_dc->setPen(pen);
        m_dc->setBrush(Qt::NoBrush);
    }
    ~DeviceLines()
    {
        // Pairs with the save() in the constructor, so the object must end before its painter or
        // context does.
        if (m_dc)
            m_dc->restore();
    }
    DeviceLines(const DeviceLines&) = delete;
    DeviceLines& operator=(const DeviceLines&) = delete;

    void Line(const GVPPoint& a, const GVPPoint& b)
    {
        if (!m_dc)
            return;
        const GVPPoint p = m_painter.ImplLogicToDevicePixel(a);
        const GVPPoint q = m_painter.ImplLogicToDevicePixel(b);
        m_dc->drawLine(m_world.map(QPoint(p.x, p.y)), m_world.map(QPoint(q.x, q.y)));
    }

private:
    GVBasePainter& m_painter;
    CDC* m_dc;
    // The context's zoom and scroll, applied to the device points.
    QTransform m_world;
};

} // namespace

void CGVDragView::ImpDesignerBegDrag()
{
    ClearAlignGuide();
    // Set even without a host; ImpDesignerBrkDrag() relies on it to tell whether a drag was begun.
    m_bImpDragScrolling = 1;
    if (GVDesignerHost* host = GVDesignerHost::Get())
        host->StartDragScrollMode(GetWnd());
}

void CGVDragView::ImpDesignerEndDrag()
{
    ClearSnapMarker();
    m_bImpDragScrolling = 0;
    if (GVDesignerHost* host = GVDesignerHost::Get())
        host->StopDragScroll(GetWnd());
}

void CGVDragView::ImpDesignerBrkDrag()
{
    // Does nothing once the drag has ended or been broken off, so the host's scrolling is not
    // stopped twice. ImpDesignerEndDrag() has no such check.
    if (!m_bImpDragScrolling)
        return;
    m_bImpDragScrolling = 0;
    if (GVDesignerHost* host = GVDesignerHost::Get())
        host->StopDragScroll(GetWnd());
}

void CGVDragView::ImpDesignerTrackerSize() const
{
    GVDesignerHost* host = GVDesignerHost::Get();
    // The size reported is that of page 0; without a model or that page the host is not called.
    CGVPage* page = m_pModel ? m_pModel->GetPage(0) : nullptr;
    if (host && page)
        host->SetTrackerSize(GetWnd(), page->GetWdt(), page->GetHgt());
}

void CGVDragView::ImpDesignerToggleShownXor(GVBasePainter* painter)
{
    // A handle moved alone shows neither the feedback colour nor guides.
    if (!m_pDragMethod || !m_aDragStat.IsShown() || m_pDragMethod->Type() == &GVPDragMovHdl::CreateType)
        return;
    if (!painter)
        return;
    GVPColor feedback;
    feedback = gvFeedbackColor();
    painter->SetLineColor(feedback);
    ImpDesignerTrackerSize();
    DrawDragObj(painter, 1);
    if (!IsAlignGuideActive() || !IsSnapEnabled())
        return;
    // Built only after DrawDragObj(), so the dragged object is drawn with the painter's own
    // transform and pen. The destructor puts the state back on return.
    DeviceLines lines(*painter, QPen(kGuideColor, gvFeedbackPenWidth(), Qt::DashLine));
    const GVPPoint& aligned = GetAlignedPoint();
    const GVPPoint& horizontal = GetAlignHorizontalPartner();
    const GVPPoint& vertical = GetAlignVerticalPartner();
    const int kind = GetAlignGuideKind();
    // Kind 1 rules out the horizontal guide and kind 2 the vertical one; other values allow both.
    // The coordinates must also match exactly: a point at (100, 40) gets a line to a partner at
    // (300, 40), but none to one at (300, 41).
    if (kind != 1 && aligned.y == horizontal.y)
        lines.Line(aligned, horizontal);
    if (kind != 2 && aligned.x == vertical.x)
        lines.Line(aligned, vertical);
}

void CGVCreateView::ImpDesignerDrawSnapCross(GVBasePainter* painter) const
{
    if (!IsSnapMarker())
        return;
    // Two thirds of the snap distance in whole numbers: a distance of 32 gives 64 / 3 = 21.
    // Multiplying first loses less to rounding.
    const int side = 2 * GetDesignerSnapDistance() / 3;
    GVPRect around;
    around.CreateFromCenter(GetSnapMarkerPos(), GVPSize(side, side));
    const GVPRect square = ImpFilledRect(around);
    DeviceLines lines(*painter, QPen(kSnapCrossColor, gvFeedbackPenWidth(), Qt::SolidLine));
    // The two diagonals of the square form the cross, so it meets at the square's middle.
    lines.Line(GVPPoint(square.left, square.top), GVPPoint(square.right, square.bottom));
    lines.Line(GVPPoint(square.left, square.bottom), GVPPoint(square.right, square.top));
}
