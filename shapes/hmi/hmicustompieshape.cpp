/*
 * Draws a pie whose slices share the full circle in proportion to their values. Labels and values
 * live in two parallel lists, filled from a list text, one entry at a time or as whole lists.
 * DoDraw moves the origin to the shape's centre, and drawPie then works out angles, colours and
 * label places around it.
 */
#include "shapes/hmi/hmicustompieshape.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/painter/fxpainter.h"
#include "shapes/hmi/gvhmiwidgettools.h"

#include <QtGui/QPainter>

#include <cmath>

CHMICustomPieShape::CHMICustomPieShape()
    : m_lstColors(GVHmi::PiePalette())
{
    // The 5, 6 and 4 sum to 15 and so give slices of 120, 144 and 96 degrees.
    setInfos(QStringLiteral("Good,5|OK,6|Not Correct,4"));
}

CHMICustomPieShape::~CHMICustomPieShape() = default;

void CHMICustomPieShape::setInfos(const QString& text)
{
    if (text == m_strInfos)
        return;
    m_lstLabels.clear();
    m_lstValues.clear();
    for (const GVHmi::InfoPart& part : GVHmi::ParseInfos(text)) {
        if (!part.valid)
            continue;
        m_lstLabels.append(part.label);
        m_lstValues.append(part.value);
    }
    m_strInfos = text;
}

void CHMICustomPieShape::appendPie(const QString& label, double value, const QString&)
{
    m_lstLabels.append(label);
    m_lstValues.append(value);
}

void CHMICustomPieShape::clearPie()
{
    m_lstLabels.clear();
    m_lstValues.clear();
    // Forgotten too, so the same text fills the pie again.
    m_strInfos.clear();
}

void CHMICustomPieShape::setDataPie(const QList<QString>& labels, const QList<double>& values)
{
    if (m_lstLabels != labels)
        m_lstLabels = labels;
    if (m_lstValues != values)
        m_lstValues = values;
}

double CHMICustomPieShape::getSumValue() const
{
    double sum = 0;
    for (double v : m_lstValues)
        sum += v;
    // drawPie divides by this result, so it must not be 0.
    return sum == 0 ? 1.0 : sum;
}

QPoint CHMICustomPieShape::getOffsetPoint(double angle, int radius) const
{
    const double a = angle * M_PI / 180.0;
    // Qt's y axis points down, hence the minus. Angle 60 at radius 55 gives (27, -47).
    return QPoint(int(radius * std::cos(a)), int(-radius * std::sin(a)));
}

void CHMICustomPieShape::loadPercent()
{
    m_bShowPercent = true;
}

void CHMICustomPieShape::setHoleSize(double size)
{
    if (size != m_dHoleSize)
        m_dHoleSize = size;
}

void CHMICustomPieShape::DoDraw(FXPainter& painter) const
{
    QPainter* dc = painter.GetDC();
    if (!dc)
        return;
    const GVPPoint c = GetSnapRect().Center();
    dc->translate(c.x, c.y);
    m_crBorder = UToCr(GetLineColor());
    m_crText = UToCr(GetFontColor());
    drawPie(dc);
    dc->translate(-c.x, -c.y);
}

void CHMICustomPieShape::drawPie(QPainter* painter) const
{
    const GVPRect& s = GetSnapRect();
    const int m = qMin(s.right - s.left, s.bottom - s.top) / 2;
    const int radius = int(m * 0.93);
    const QRectF slice(-radius, -radius, 2 * radius, 2 * radius);
    const double sum = getSumValue();
    double start = 0.0;
    painter->save();
    // setDataPie takes lists of any length; the surplus of the longer one is not drawn.
    const int n = qMin(m_lstLabels.size(), m_lstValues.size());
    for (int i = 0; i < n; ++i) {
        const double f = m_lstValues.at(i) / sum;
        const double span = f * 360;
        const double pct = f * 100;
        painter->setPen(Qt::NoPen);
        // Slices past the palette take its colours again from the start.
        if (!m_lstColors.isEmpty())
            painter->setBrush(m_lstColors.at(i % m_lstColors.size()));
        // Qt counts pie angles in sixteenths of a degree. start stays a double, so the truncation
        // here does not add up from slice to slice.
        painter->drawPie(slice, int(start * 16), int(span * 16));

        QString text = m_lstLabels.at(i);
        // Slices of 7 percent or less show the label alone. The three texts go into one arg call,
        // so a percent sign and digit inside a label are not replaced again.
        if (m_bShowPercent && pct > 7)
            text = QStringLiteral("%1%2%3%")
                       .arg(text, text.isEmpty() ? QString() : QStringLiteral("\n"), QString::number(pct, 'f', 0));
        // Label distances are in fixed units, not scaled with the pie; larger slices have theirs
        // nearer the centre.
        const int labelRadius = pct >= 50 ? 45 : pct >= 30 ? 55 : 60;
        const QPoint t = getOffsetPoint(int(0.5 * span + start), labelRadius);
        QFont font = GetDrawFont();
        font.setPointSize(GetPointSize() + 2 + (text.isEmpty() ? 5 : 0));
        painter->setFont(font);
        painter->setPen(m_crText);
        // Corner points are inclusive in QRect, so +39 and +29 make a box of exactly 80 x 60
        // around t.
        painter->drawText(QRect(QPoint(t.x() - 40, t.y() - 30), QPoint(t.x() + 39, t.y() + 29)), Qt::AlignCenter,
                          text);
        start += span;
    }
    painter->restore();
}
