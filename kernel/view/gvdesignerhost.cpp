/*
 * Keeps one process-wide host pointer, contrast colour and overlay pen width, and answers
 * questions about feedback look and snap distance through the host, or from fallback values while
 * none is registered.
 */
#include "kernel/view/gvdesignerhost.h"

#include <QtGui/QColor>

namespace {
GVDesignerHost* s_pHost = nullptr;
QRgb s_nBorderContrast = qRgb(0, 79, 255);
int s_nOverlayPenWidth = 2;
}

void gvSetOverlayPenWidth(int width)
{
    s_nOverlayPenWidth = width;
}

QColor gvBorderContrastColor()
{
    return QColor(s_nBorderContrast);
}

void gvSetBorderContrastColor(const QColor& colour)
{
    s_nBorderContrast = colour.rgba();
}

void GVDesignerHost::Register(GVDesignerHost* host)
{
    s_pHost = host;
}

GVDesignerHost* GVDesignerHost::Get()
{
    return s_pHost;
}

QColor GVDesignerHost::FeedbackColorFor(const QColor& background)
{
    const int g = background.green();
    // White gives (0, 79, 255), the same value the contrast colour starts with; a green of 100
    // gives 155.
    return QColor(255 - background.red(), g < 123 ? 255 - g : 79, background.blue(), 255);
}

int GVDesignerHost::FeedbackPenWidthFor(int snapDistance)
{
    // Integer division: 59 gives 5, while 60 and above give 6.
    const int w = snapDistance / 10;
    if (w <= 2)
        return 2;
    return w > 5 ? 6 : w;
}

QColor gvFeedbackColor()
{
    return s_pHost ? s_pHost->FeedbackColor() : GVDesignerHost::FeedbackColorFor(QColor(255, 255, 255));
}

int gvFeedbackPenWidth()
{
    return s_pHost ? s_pHost->FeedbackPenWidth() : s_nOverlayPenWidth;
}

int gvSnapDistance(QWidget* editor)
{
    return s_pHost ? s_pHost->SnapDistance(editor) : 20;
}
