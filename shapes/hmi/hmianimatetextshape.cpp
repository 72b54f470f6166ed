/*
 * Shows one line of a choice list as text, picked by the current value. Paint does the drawing and
 * gets the string from CurrentLine and the colour from TextPen, so a changed value shows at the
 * next paint. Paint returns 1 on every path, including those that draw nothing.
 */
#include "shapes/hmi/hmianimatetextshape.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/view/gvxpaintinforec.h"
#include "shapes/hmi/gvhmiwidgetframe.h"
#include "shapes/hmi/gvhmiwidgettools.h"

#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtGui/QPainter>
#include <QtGui/QTextOption>

#include <cmath>

CHMIAnimateTextShape::CHMIAnimateTextShape()
{
    m_szPreferred = GVPSize(200, 80);
}

CHMIAnimateTextShape::~CHMIAnimateTextShape() = default;

QColor CHMIAnimateTextShape::TextPen(const CGVDrawShape& shape)
{
    if (!shape.IsSelected())
        return UToCr(shape.GetFontColor());
    // Among selected shapes the primary one is red and the others magenta, in place of the font
    // colour.
    return shape.m_bPrimarySelection ? QColor(255, 0, 0) : QColor(255, 14, 242);
}

QString CHMIAnimateTextShape::CurrentLine() const
{
    const QStringList lines = GVHmi::ChoiceLines(GetChoiceList());
    const double v = GetCurrentValue();
    // NaN and values past int32 pick no line rather than an undefined one.
    if (std::isnan(v))
        return QString();
    // Negative values pick the first line. With three lines, 2 picks the last and 3 gives an empty
    // string, as does any value when the list is empty.
    const qint32 n = v < 0 ? 0 : GVHmi::ToInt32(v, -1);
    return n >= 0 && n < lines.size() ? lines.at(n) : QString();
}

int CHMIAnimateTextShape::Paint(FXPainter& painter, const GVXPaintInfoRec& info) const
{
    if ((info.nPaintMode & GVX_PAINTMODE_MASTERPAGE) && m_bPlaceholder)
        return 1;
    // While an edit box is open the text is not drawn beneath it.
    if (m_pEditBox)
        return 1;
    QPainter* dc = painter.GetDC();
    if (!dc)
        return 1;
    const QTextOption option = GetTextOption();
    const QFont font = GetDrawFont();
    const GVPRect& s = GetSnapRect();
    dc->save();
    dc->setPen(TextPen(*this));
    const QString text = CurrentLine();
    dc->setFont(font);
    if (GetWithLabelShow() && IsVisible()) {
        const GVPPoint c = s.Center();
        dc->translate(c.x, c.y);
        // Both angles are in hundredths of a degree and are added before the division; the minus
        // sign turns the text counter-clockwise for positive angles.
        dc->rotate(-double((GetRotateAngle() + GetInitFontAngle()) / 100));
        const double w = s.right - s.left;
        const double h = s.bottom - s.top;
        QRectF used(-w / 2, -h / 2, w, h);
        // The origin is now the shape's centre, so this 80 by 30 rectangle is centred on it
        // whatever the shape's size.
        gv_draw_text(font, QRectF(-40, -15, 80, 30), int(option.flags()), &option, text, &used, 0, nullptr, 0, dc);
        dc->translate(-c.x, -c.y);
    }
    dc->restore();
    return 1;
}
