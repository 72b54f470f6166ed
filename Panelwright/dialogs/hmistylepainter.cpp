#include "Panelwright/dialogs/hmistylepainter.h"

#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpshapedefaultstyle.h"

#include <QtGui/QConicalGradient>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPixmap>
#include <QtGui/QPolygonF>
#include <QtGui/QRadialGradient>

namespace {

const int kStyleRole = Qt::UserRole;

// The four directions of the linear fills.
enum Direction { TopDown, LeftRight, TopLeftDown, TopRightDown };

QLinearGradient Linear(const QRectF &r, Direction d)
{
    switch (d) {
    case TopDown:
        return QLinearGradient(r.topLeft(), r.bottomLeft());
    case LeftRight:
        return QLinearGradient(r.topLeft(), r.topRight());
    case TopLeftDown:
        return QLinearGradient(r.topLeft(), r.bottomRight());
    case TopRightDown:
        break;
    }
    return QLinearGradient(r.topRight(), r.bottomLeft());
}

QRadialGradient Radial(const QRectF &r)
{
    return QRadialGradient(r.center(), r.width() / 2, r.center());
}

QBrush WithStops(QGradient g, const QGradientStops &stops)
{
    g.setStops(stops);
    return QBrush(g);
}

} // namespace

CGVPShapeDefaultStyle *HMIStylePainter::StyleAt(const QModelIndex &index)
{
    return StyleOf(index.data(kStyleRole));
}

CGVPShapeDefaultStyle *HMIStylePainter::StyleOf(const QVariant &data)
{
    return reinterpret_cast<CGVPShapeDefaultStyle *>(data.value<quintptr>());
}

QVariant HMIStylePainter::StyleData(CGVPShapeDefaultStyle *style)
{
    return QVariant::fromValue(reinterpret_cast<quintptr>(style));
}

QPen HMIStylePainter::StylePen(const QColor &colour, int width, int penStyle)
{
    if (width <= 0)
        return QPen(Qt::NoPen);
    QPen pen(colour, width);
    switch (penStyle) {
    case 1:
        pen.setStyle(Qt::SolidLine);
        break;
    case 2:
        pen.setStyle(Qt::DashLine);
        break;
    case 3:
        pen.setStyle(Qt::DotLine);
        break;
    case 4:
        pen.setStyle(Qt::DashDotLine);
        break;
    case 5:
        pen.setStyle(Qt::DashDotDotLine);
        break;
    case 6:
        pen.setDashPattern({2, 2, 2, 2});
        break;
    default:
        return QPen(Qt::NoPen);
    }
    return pen;
}

QBrush HMIStylePainter::FillBrush(int type, const QColor &first, const QColor &second, const QRectF &r)
{
    const QColor grey(191, 191, 191);
    static const Qt::BrushStyle patterns[] = {Qt::Dense1Pattern, Qt::Dense2Pattern, Qt::Dense3Pattern,
                                              Qt::Dense4Pattern, Qt::Dense5Pattern, Qt::Dense6Pattern,
                                              Qt::HorPattern,    Qt::HorPattern,    Qt::VerPattern,
                                              Qt::CrossPattern,  Qt::BDiagPattern,  Qt::FDiagPattern,
                                              Qt::DiagCrossPattern};
    if (type <= 0)
        return QBrush(Qt::NoBrush);
    if (type == 1)
        return QBrush(first);
    if (type == 2)
        return QBrush(second);
    if (type <= 15)
        return QBrush(first, patterns[type - 3]);
    const QColor &a = first;
    const QColor &b = second;
    switch (type) {
    case 16: return WithStops(Linear(r, TopDown), {{0, b}, {1, a}});
    case 17: return WithStops(Linear(r, TopDown), {{0, a}, {1, b}});
    case 18: return WithStops(Linear(r, LeftRight), {{0, b}, {1, a}});
    case 19: return WithStops(Linear(r, LeftRight), {{0, a}, {1, b}});
    case 20: return WithStops(Linear(r, TopDown), {{0, b}, {0.5, a}, {1, b}});
    case 21: return WithStops(Linear(r, TopDown), {{0, a}, {0.5, b}, {1, a}});
    case 22: return WithStops(Linear(r, LeftRight), {{0, b}, {0.5, a}, {1, b}});
    case 23: return WithStops(Linear(r, LeftRight), {{0, a}, {0.5, b}, {1, a}});
    case 24: return WithStops(Linear(r, TopLeftDown), {{0, b}, {1, a}});
    case 25: return WithStops(Linear(r, TopLeftDown), {{0, a}, {1, b}});
    case 26: return WithStops(Linear(r, TopRightDown), {{0, b}, {1, a}});
    case 27: return WithStops(Linear(r, TopRightDown), {{0, a}, {1, b}});
    case 28: return WithStops(Radial(r), {{0, a}, {0.4, b}, {1, a}});
    case 29: return WithStops(Radial(r), {{0, b}, {0.4, a}, {1, b}});
    case 30: return WithStops(Radial(r), {{0, a}, {0.4, b}, {1, grey}});
    case 31: return WithStops(Radial(r), {{0, b}, {0.4, a}, {1, grey}});
    case 32: return WithStops(Linear(r, LeftRight), {{0, b}, {0.5, a}, {1, grey}});
    case 33: return WithStops(Linear(r, LeftRight), {{0, a}, {0.5, b}, {1, grey}});
    case 34: return WithStops(Linear(r, TopDown), {{0, b}, {0.5, a}, {1, grey}});
    case 35: return WithStops(Linear(r, TopRightDown), {{0, a}, {0.5, b}, {1, grey}});
    case 36: return WithStops(Linear(r, TopLeftDown), {{0, a}, {0.5, b}, {1, grey}});
    case 37: case 38: case 39: case 40:
        return WithStops(Linear(r, Direction(type - 37)), {{0, a}, {0.2, b}, {1, grey}});
    case 41: case 42: case 43: case 44:
        return WithStops(Linear(r, Direction(type - 41)), {{0, a}, {0.8, b}, {1, grey}});
    case 45: return WithStops(Radial(r), {{0, b}, {0.8, a}, {1, grey}});
    case 46: return WithStops(Radial(r), {{0, a}, {0.2, b}, {1, grey}});
    case 47: return WithStops(QConicalGradient(r.center(), 45), {{0, b}, {0.5, a}, {1, grey}});
    case 48: return WithStops(Linear(r, LeftRight), {{0, a}, {0.33, b}, {1, grey}});
    default:
        break;
    }
    // Fill pictures from 49 on.
    if (QPixmap *picture = gfxData.GetFillAt(type - 49)) {
        QBrush brush(*picture);
        brush.setColor(first);
        return brush;
    }
    return QBrush(Qt::NoBrush);
}

QSize HMIStylePainter::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), 60);
}

void HMIStylePainter::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect r = option.rect.adjusted(2, 2, -2, -2);
    const bool selected = option.state & QStyle::State_Selected;
    const QString text = index.data(Qt::DisplayRole).toString();
    CGVPShapeDefaultStyle *style = StyleAt(index);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    if (!style) {
        if (selected) {
            QPainterPath path;
            path.addRoundedRect(r, 2, 2);
            painter->fillPath(path, QColor(50, 183, 183));
        }
        const QRect box(option.rect.topLeft() + QPoint(12, 10), option.rect.bottomRight());
        painter->setPen(option.palette.color(QPalette::Text));
        painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
        painter->restore();
        return;
    }

    QPainterPath back;
    back.addRoundedRect(r, 2, 2);
    painter->fillPath(back, style->m_crPreviewBk);

    if (selected) {
        const QRect badge(r.right() - 31, r.top(), 32, 32);
        QLinearGradient shade(r.topLeft(), r.bottomRight());
        shade.setColorAt(0, QColor(70, 165, 220));
        shade.setColorAt(1, QColor(70, 165, 226));
        QPainterPath corner;
        corner.addRoundedRect(badge, 3, 3);
        painter->fillPath(corner, shade);
        const QRectF tick = QRectF(badge).adjusted(6, 6, -6, -6);
        const QPointF bottom((tick.left() + tick.right()) / 2, tick.bottom());
        painter->setPen(QPen(Qt::white, 4));
        painter->drawLine(QPointF(tick.left(), tick.center().y()), bottom);
        painter->drawLine(bottom, tick.topRight());
    }

    const QRectF d = QRectF(r).adjusted(4, 4, -4, -4);
    const QPointF c = d.center();
    const QPolygonF diamond({QPointF(c.x(), d.top()), QPointF(d.left(), c.y()), QPointF(c.x(), d.bottom()),
                             QPointF(d.right(), c.y())});
    painter->setPen(StylePen(style->m_crLine, style->m_nLineWidth, style->m_nPenStyle));
    painter->setBrush(FillBrush(style->m_nBrushType, style->m_crBk, style->m_crPattern, d));
    painter->drawPolygon(diamond);

    QFont font(style->m_strFaceName);
    font.setPointSize(style->m_nPointSize > 0 ? style->m_nPointSize : 12);
    font.setWeight(style->m_nWeight < 500 ? QFont::Normal : QFont::Bold);
    font.setItalic(style->m_nItalic != 0);
    painter->setFont(font);
    painter->setPen(style->m_crFont);
    painter->setBrush(Qt::NoBrush);
    painter->drawText(d, Qt::AlignCenter, style->m_strStyleName.isEmpty() ? QStringLiteral("Aa")
                                                                           : style->m_strStyleName);

    const QRectF half = QRectF(QPointF(r.center().x(), r.top()), QPointF(r.right(), r.bottom())).adjusted(4, 4, -4, -4);
    const QPointF left(half.left(), half.center().y());
    painter->setPen(StylePen(style->m_crOpenLine, style->m_nOpenLineWidth, style->m_nPenStyle));
    painter->drawLine(half.center(), left);
    painter->drawLine(left, half.bottomLeft());
    painter->drawLine(half.bottomLeft(), half.bottomRight());
    painter->restore();
}
