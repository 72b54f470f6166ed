/*
 * Paints a card from two model roles, a status number and an ItemData, and asks for a fixed size.
 * paint draws the outline first, then the status dot and the two texts, with positions measured
 * from the item's rectangle.
 */
#include "Panelwright/panels/itemdelegate.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace
{
const int kCorner = 7;
}

ItemDelegate::ItemDelegate(QObject *parent) : QStyledItemDelegate(parent)
{
    qRegisterMetaType<ItemData>("ItemData");
}

QSize ItemDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return QSize(160, 60);
}

void ItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!index.isValid())
        return;
    const int status = index.data(Qt::UserRole).toInt();
    const ItemData data = index.data(Qt::UserRole + 1).value<ItemData>();
    const QRect &r = option.rect;
    // QRect's right() is left + width - 1, so a 160 by 60 item gives w = 159 and h = 59, and the
    // one-pixel outline stays inside.
    const qreal x = r.left(), y = r.top(), w = r.right() - r.left(), h = r.bottom() - r.top();

    // The view hands the same painter to other items, so the pen, brush and font set here must be
    // undone.
    painter->save();

    // Each corner a quadratic curve through the corner point.
    QPainterPath outline;
    outline.moveTo(x + w - kCorner, y);
    outline.lineTo(x + kCorner, y);
    outline.quadTo(x, y, x, y + kCorner);
    outline.lineTo(x, y + h - kCorner);
    outline.quadTo(x, y + h, x + kCorner, y + h);
    outline.lineTo(x + w - kCorner, y + h);
    outline.quadTo(x + w, y + h, x + w, y + h - kCorner);
    outline.lineTo(x + w, y + kCorner);
    outline.quadTo(x + w, y, x + w - kCorner, y);
    outline.closeSubpath();
    if (option.state & QStyle::State_Selected) {
        painter->setPen(QPen(Qt::blue));
        painter->setBrush(QColor(229, 241, 255));
    } else {
        // Selection wins over hover; the green outline appears only on an unselected card.
        painter->setPen(QPen((option.state & QStyle::State_MouseOver) ? Qt::green : Qt::gray));
        painter->setBrush(Qt::NoBrush);
    }
    painter->drawPath(outline);

    const Qt::GlobalColor dots[] = {Qt::red, Qt::blue, Qt::yellow};
    // A missing status reads as 0 and is red. A number outside 0 to 2 keeps the outline's pen and
    // brush, so an unselected card shows an empty ring.
    if (status >= 0 && status < 3) {
        painter->setPen(QPen(dots[status]));
        painter->setBrush(dots[status]);
    }
    painter->drawEllipse(QRectF(x + w - 21, y + 10, 10, 10));

    painter->setPen(QPen(Qt::black));
    painter->setFont(QFont(QStringLiteral("Times"), 12, QFont::Bold));
    // The name's box ends at x + w - 21, where the dot begins.
    painter->drawText(QRectF(QPointF(x + 10, y + 10), QPointF(x + w - 21, y + 29)), Qt::AlignLeft, data.name);

    painter->setPen(QPen(Qt::gray));
    painter->setFont(QFont(QStringLiteral("Times"), 10));
    painter->drawText(QRectF(QPointF(x + 10, y + h - 25), QPointF(x + w - 1, y + h - 6)), Qt::AlignLeft,
                      data.detail);

    painter->restore();
}
