/*
 * Draws a push button as a picture or a rounded rectangle with its caption on top, and turns its
 * value into a state text. DoDraw only reads the pictures, press state and properties.
 */
#include "shapes/hmi/gvimagebuttonshape.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/items/gvpropids.h"
#include "kernel/painter/fxpainter.h"

#include <QtGui/QColor>
#include <QtGui/QImage>

CGVImageButtonShape::CGVImageButtonShape()
{
    m_strEditText = QStringLiteral("Button");
}

CGVImageButtonShape::~CGVImageButtonShape() = default;

void CGVImageButtonShape::SetCurrentValue(const double& value)
{
    m_dCurrentValue = value;
    // Value and state text are both set before anyone is notified. The comparison is exact: 0.999
    // and 2 both give "101".
    SetStateType(value == 1.0 ? QStringLiteral("102") : QStringLiteral("101"));
    if (!GVHmi::IsDesignerForm())
        DoCurrentValueChange(value);
    NotifyValueChange(value);
}

void CGVImageButtonShape::DoDraw(FXPainter& painter) const
{
    PrepareDC(painter);
    const GVPRect& r = GetSnapRect();
    CDC* dc = painter.GetDC();
    if (!m_pictures.m_pFirst) {
        // Without pictures a rounded button, its caption on it.
        painter.OnDrawRect(r, 5, 5);
    } else if (dc) {
        // The pressed picture only while the held pointer is on the button.
        const QImage* picture = m_press.mouseInside ? m_pictures.m_pSecond : m_pictures.m_pFirst;
        // Drawn at the picture's own size, not stretched to the snap rectangle. While held without
        // a second picture, no picture is drawn.
        if (picture && !picture->isNull())
            dc->drawImage(QRect(r.left, r.top, picture->width(), picture->height()), *picture, picture->rect());
    }
    if (!dc || m_strEditText.isEmpty())
        return;
    QColor colour = UToCr(GetFontColor());
    int disabled = 0;
    GetPropBoolValue(disabled, P_ID_DISABLED);
    if (disabled)
        colour = QColor(192, 192, 192);
    // Tested after the disabled state, so the highlight's red replaces the grey.
    if (m_bHighlight)
        colour = QColor(255, 0, 0);
    GVHmiPicturePair::DrawText(*this, *dc, m_strEditText, colour);
}
