#include "shapes/hmi/hmirulerprogressshape.h"

#include "kernel/items/fany.h"
#include "kernel/items/gvpropids.h"
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/painter/fxpainter.h"
#include "shapes/hmi/gvhmigauge.h"
#include "shapes/hmi/gvhmiface.h"
#include "shapes/hmi/gvhmitextrun.h"

#include <QtCore/QVector>
#include <QtGui/QFontMetrics>
#include <QtGui/QPaintDevice>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

CHMIRulerProgressShape::CHMIRulerProgressShape()
{
    m_szPreferred = GVPSize(180, 60);
    // A new bar shows 20 before any value arrives.
    m_dCurrentValue = 20.0;
}

CHMIRulerProgressShape::~CHMIRulerProgressShape() = default;

void CHMIRulerProgressShape::DoAddCustProp()
{
    CGVHmiWidget::DoAddCustProp();
    GVP_CUST_PROP style;
    style.nId = P_ID_CHECKBOX_STYLE;
    style.defValue.nKind = 2;
    style.defValue.nVal = 0;
    m_lstCustProps.append(style);
}

int CHMIRulerProgressShape::GetCheckStyle() const
{
    FANY value;
    if (GetPropValue(value, P_ID_CHECKBOX_STYLE) == 1)
        return value.nVal;
    return 4;
}

void CHMIRulerProgressShape::DoDraw(FXPainter& painter) const
{
    const GVPRect& s = GetSnapRect();
    const QRect r(QPoint(s.left, s.top), QPoint(s.right - 1, s.bottom - 1));
    QPainter* p = painter.GetDC();
    m_face.Resolution(p);
    p->save();
    // The box stays while the bar moves: kept as an image where its outline
    // and fill are opaque.
    const QPen pen = GetDrawPen();
    QColor fill = UToCr(m_crShadowCache);
    fill.setAlpha(m_nTransparencyCache & 0xFF);
    const int style = GetCheckStyle();
    if (GVHmiFace::Usable(p) && fill.alpha() == 255 && opaquePen(pen))
        m_face.Layer(p, 1,
                     (GVHmiFaceKey() << r.left() << r.top() << r.width() << r.height() << (style == 3) << fill
                                     << pen.color() << pen.widthF() << int(pen.style()))
                         .Bytes(),
                     reach(pen), [this, &r](QPainter* q) { drawBg(q, r); }, centre().x(), centre().y());
    else
        drawBg(p, r);
    drawProgress(p, r);
    p->setPen(UToCr(GetFontColor()));
    p->setFont(GetDrawFont());
    switch (style) {
    case 0: drawRulerTop(p, r); break;
    case 1: drawRulerBottom(p, r); break;
    default: break;
    }
    p->restore();
}

bool CHMIRulerProgressShape::opaquePen(const QPen& pen)
{
    return pen.style() == Qt::NoPen || (pen.brush().style() == Qt::SolidPattern && pen.color().alpha() == 255);
}

QPoint CHMIRulerProgressShape::centre() const
{
    const GVPPoint c = GetSnapRect().Center();
    return QPoint(c.x, c.y);
}

int CHMIRulerProgressShape::reach(const QPen& pen) const
{
    // Half the box's larger side from its centre, and the pen's width.
    const GVPRect& s = GetSnapRect();
    const qint64 side = std::max(std::abs(qint64(s.right) - s.left), std::abs(qint64(s.bottom) - s.top));
    return int(std::min<qint64>(side / 2 + qint64(std::ceil(pen.widthF())) + 8, 1 << 20));
}

void CHMIRulerProgressShape::drawBg(QPainter* p, const QRect& r) const
{
    p->save();
    p->setPen(GetDrawPen());
    QColor fill = UToCr(m_crShadowCache);
    fill.setAlpha(m_nTransparencyCache & 0xFF);
    p->setBrush(fill);
    const int radius = r.height() / 4;
    if (GetCheckStyle() == 3)
        p->drawRoundedRect(QRectF(r.left(), r.top(), r.width(), r.height()), radius, radius, Qt::AbsoluteSize);
    else
        p->drawRect(r);
    p->restore();
}

void CHMIRulerProgressShape::drawProgress(QPainter* p, const QRect& r) const
{
    const double minimum = GetMinValue();
    const double maximum = GetMaxValue();
    // An open range has no share to fill.
    if (!GVHmi::HasRange(minimum, maximum))
        return;
    const int length = GVHmi::ToInt32(r.width() / (maximum - minimum) * (GetCurrentValue() - minimum), 0);
    if (length <= 0)
        return;
    p->save();
    p->setPen(Qt::NoPen);
    p->setBrush(GetDrawBrush());
    const int radius = r.height() / 4;
    if (GetCheckStyle() == 3)
        p->drawRoundedRect(QRectF(r.left(), r.top(), length, r.height()), radius, radius, Qt::AbsoluteSize);
    else
        p->drawRect(QRect(r.left(), r.top(), length, r.height()));
    p->restore();
}

void CHMIRulerProgressShape::drawRulerTop(QPainter* p, const QRect& r) const
{
    drawRuler(p, r, true);
}

void CHMIRulerProgressShape::drawRulerBottom(QPainter* p, const QRect& r) const
{
    drawRuler(p, r, false);
}

void CHMIRulerProgressShape::drawRuler(QPainter* p, const QRect& r, bool top) const
{
    // The line and the ticks do not move with the value: kept as an image
    // (an opaque pen only, as the ticks may touch), the labels laid out once.
    const QPen pen = GetDrawPen();
    const bool keep = GVHmiFace::Usable(p) && pen.brush().style() == Qt::SolidPattern && pen.color().alpha() == 255;
    if (!keep) {
        drawRulerMarks(p, r, top, true, true);
        return;
    }
    m_face.Layer(p, 0,
                 (GVHmiFaceKey() << r.left() << r.top() << r.width() << r.height() << top << GetMinValue() << GetMaxValue()
                                 << majorInterval << tickStep << pen.color() << pen.widthF() << int(pen.style()))
                     .Bytes(),
                 reach(pen), [this, &r, top](QPainter* q) { drawRulerMarks(q, r, top, true, false); }, centre().x(),
                 centre().y());
    // A label never reaches a tick: the labels may come after all ticks,
    // in one run of glyphs.
    if (labelsRun(p, r, top)) {
        // In the marks' pen, as drawRulerMarks draws them.
        p->save();
        p->setPen(pen);
        p->drawGlyphRun(QPointF(), m_labelRun);
        p->restore();
    } else
        drawRulerMarks(p, r, top, false, true);
}

bool CHMIRulerProgressShape::labelsRun(QPainter* p, const QRect& r, bool top) const
{
    const QFont font = p->font();
    const QByteArray key = (GVHmiFaceKey() << r.left() << r.top() << r.width() << r.height() << top << GetMinValue()
                                           << GetMaxValue() << majorInterval << tickStep << labelDecimals
                                           << int(p->layoutDirection()) << p->device()->logicalDpiX()
                                           << p->device()->logicalDpiY())
                               .Bytes();
    if (key == m_labelKey && font == m_labelFont)
        return m_labelRunMade;
    m_labelKey = key;
    m_labelFont = font;
    QVector<QPointF> points;
    QVector<QString> texts;
    labels(r, top, font, points, texts);
    m_labelRunMade = GVHmiTextRun(font, p->layoutDirection(), points, texts, m_labelRun);
    return m_labelRunMade;
}

void CHMIRulerProgressShape::labels(const QRect& r, bool top, const QFont& font, QVector<QPointF>& points,
                                    QVector<QString>& texts) const
{
    const double minimum = GetMinValue();
    const double maximum = GetMaxValue();
    const double edge = top ? r.top() : r.bottom();
    const double scale = GVHmi::HasRange(minimum, maximum) ? r.width() / (maximum - minimum) : 0.0;
    const QFontMetrics metrics(font);
    qint64 v = GVHmi::ToInt32(minimum, 0);
    double x = r.left();
    while (maximum >= double(v)) {
        if (v % majorInterval == 0 && double(v) != minimum && double(v) != maximum) {
            const QString text = QString::number(double(v), 'f', labelDecimals);
            const double w = m_face.Advance(font, text);
            const double h = metrics.height();
            const double y = top ? edge + h + 15 : edge - 0.5 * h - 15;
            points.append(QPointF(x - 0.5 * w, y));
            texts.append(text);
        }
        v += tickStep;
        x += tickStep * scale;
    }
}

void CHMIRulerProgressShape::drawRulerMarks(QPainter* p, const QRect& r, bool top, bool marks, bool labels) const
{
    const double minimum = GetMinValue();
    const double maximum = GetMaxValue();
    p->save();
    p->setPen(GetDrawPen());
    if (marks) {
        if (top)
            p->drawLine(QPointF(r.left(), r.top()), QPointF(r.right() + 1, r.top()));
        else
            p->drawLine(QPointF(r.left(), r.bottom()), QPointF(r.right(), r.bottom()));
    }
    const double edge = top ? r.top() : r.bottom();
    const double dir = top ? 1.0 : -1.0;
    // An open range draws its single tick at the left edge.
    const double scale = GVHmi::HasRange(minimum, maximum) ? r.width() / (maximum - minimum) : 0.0;
    const QFont font = p->font();
    const QFontMetrics metrics(font);
    qint64 v = GVHmi::ToInt32(minimum, 0);
    double x = r.left();
    const qint64 half = majorInterval / 2;
    while (maximum >= double(v)) {
        if (v % majorInterval != 0) {
            const int length = v % half != 0 ? 6 : 10;
            if (marks)
                p->drawLine(QPointF(x, edge), QPointF(x, edge + dir * length));
        } else {
            if (marks)
                p->drawLine(QPointF(x, edge), QPointF(x, edge + dir * 15));
            if (labels && double(v) != minimum && double(v) != maximum) {
                const QString text = QString::number(double(v), 'f', labelDecimals);
                const double w = m_face.Advance(font, text);
                const double h = metrics.height();
                const double y = top ? edge + h + 15 : edge - 0.5 * h - 15;
                m_face.Text(p, QPointF(x - 0.5 * w, y), text);
            }
        }
        v += tickStep;
        x += tickStep * scale;
    }
    p->restore();
}
