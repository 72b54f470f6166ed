#pragma once

#include <QtWidgets/QStyledItemDelegate>

class CGVPShapeDefaultStyle;
class QBrush;
class QPen;
class QRectF;

// Paints a style list entry as a preview: the page colour, a diamond in the
// style's pen and fill with its name, and a connector sample.
class HMIStylePainter : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit HMIStylePainter(QObject *parent = nullptr) : QStyledItemDelegate(parent) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The brush of a fill type over the rectangle: first and second colour.
    static QBrush FillBrush(int type, const QColor &first, const QColor &second, const QRectF &rect);
    // A pen of the style's pen style; width 0 or an unknown style give none.
    static QPen StylePen(const QColor &colour, int width, int penStyle);
    // The style an entry points at (user data), or null.
    static CGVPShapeDefaultStyle *StyleAt(const QModelIndex &index);
    static CGVPShapeDefaultStyle *StyleOf(const QVariant &data);
    static QVariant StyleData(CGVPShapeDefaultStyle *style);
};
