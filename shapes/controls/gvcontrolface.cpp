#include "shapes/controls/gvcontrolface.h"

#include "kernel/items/gvpropids.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvwidgetframe.h"

#include <QFont>

namespace GVControlFace {

void SvgFrame(CGVDrawShape& shape, QString& out, int brushType)
{
    GVWidgetFrame::SvgGen(shape, out, brushType);
}

void SvgFrameFill(CGVDrawShape& shape, QString& out, const QString& extra1, const QString& extra2)
{
    // An unset background fills black here, not in the widget frame's default.
    int colour = 0;
    shape.GetPropIntValue(colour, P_ID_BK_COLOR);
    GVWidgetFrame::SvgGenFill(shape, out, extra1, extra2, quint32(colour));
}

QFont Font(const CGVDrawShape& shape, bool hosted)
{
    QString face;
    shape.GetPropStringValue(face, P_ID_FONT_FACENAME);
    int size = 12, weight = 500, italic = 0, underline = 0, strike = 0;
    shape.GetPropIntValue(size, P_ID_FONT_POINTSIZE);
    shape.GetPropIntValue(weight, P_ID_FONT_WEIGHT);
    // The style flags are yes/no values: read as numbers they are always off.
    shape.GetPropBoolValue(italic, P_ID_FONT_ITALIC);
    shape.GetPropBoolValue(underline, P_ID_FONT_UNDERLINE);
    shape.GetPropBoolValue(strike, P_ID_FONT_STRIKEOUT);
    if (hosted)
        size = qMax(size, 6);
    QFont font(face);
    // Qt refuses sizes below 1; such a size keeps the family's default.
    if (size > 0)
        font.setPointSize(size);
    font.setWeight(weight > 500 ? QFont::Bold : QFont::Normal);
    font.setItalic(italic != 0);
    font.setUnderline(underline != 0);
    font.setStrikeOut(strike != 0);
    return font;
}

void InsideLine(const CGVDrawShape& shape, GVPRect& rect)
{
    int w = 0;
    shape.GetPropIntValue(w, P_ID_LINE_WIDTH);
    const int lo = qMax(1, w / 2);
    const int hi = qMax(1, w - w / 2);
    rect.DeflateRect(lo, lo, hi, hi);
}

} // namespace GVControlFace
