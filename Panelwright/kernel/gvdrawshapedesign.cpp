// Designer members of every shape: default size, the marked-shape query,
// name tags, the layout's start values, the pseudo-properties of position
// and size, repainting through the page editor's scene and a flash of one
// period. The runtime never reaches them: each asks the form first.
#include "kernel/shape/gvdrawshape.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/items/fany.h"
#include "kernel/items/gvglobal.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/view/gvbaseview.h"
#include "kernel/view/gvdesignerhost.h"

#include <QtGui/QFont>
#include <QtGui/QPen>
#include <QtWidgets/QWidget>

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

int CGVDrawShape::PaintNameTags(FXPainter& painter, const GVXPaintInfoRec&) const
{
    if (!s_bShowNames)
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
