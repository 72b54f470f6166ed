/*
 * Shows a lamp whose picture follows its value. SetCurrentValue turns the value into a state text,
 * and DoDraw later reads that state to choose the picture, so the two must agree on "101" and
 * "102".
 */
#include "shapes/hmi/hmiimageledshape.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/painter/fxpainter.h"

#include <QtGui/QColor>
#include <QtGui/QImage>

CHMIImageLedShape::CHMIImageLedShape()
{
    m_strEditText = QStringLiteral("Image");
}

CHMIImageLedShape::~CHMIImageLedShape() = default;

void CHMIImageLedShape::SetCurrentValue(const double& value)
{
    m_dCurrentValue = value;
    // An exact comparison: 2 or 0.999 counts as off.
    const bool on = value == 1.0;
    SetStateType(on ? QStringLiteral("102") : QStringLiteral("101"));
    // The designer shows the picture only.
    if (!GVHmi::IsDesignerForm()) {
        m_strEditText = on ? QStringLiteral("1") : QStringLiteral("0");
        DoCurrentValueChange(value);
    }
    // Reached on every call, also in the designer and when the value is unchanged.
    NotifyValueChange(value);
}

void CHMIImageLedShape::DoDraw(FXPainter& painter) const
{
    PrepareDC(painter);
    const GVPRect& r = GetSnapRect();
    CDC* dc = painter.GetDC();
    if (!m_pictures.m_pFirst) {
        // Without pictures a rounded lamp, its title on it.
        painter.OnDrawRect(r, 5, 5);
    } else if (dc) {
        // No state yet (before the first value) chooses no picture.
        const int state = GetStateType().toInt();
        const QImage* picture =
            state == 101 ? m_pictures.m_pFirst : state == 102 ? m_pictures.m_pSecond : nullptr;
        // Drawn at the picture's own size from the top left corner, not scaled to the shape.
        if (picture && !picture->isNull())
            dc->drawImage(QRect(r.left, r.top, picture->width(), picture->height()), *picture, picture->rect());
    }
    if (dc && !m_strEditText.isEmpty())
        GVHmiPicturePair::DrawText(*this, *dc, m_strEditText, UToCr(GetFontColor()));
}
