#include "Vantor/history/rowpainter.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionViewItem>

void PaintRowItem(QPainter *painter, QStyleOptionViewItem &option, const QColor &text)
{
    option.palette.setBrush(QPalette::All, QPalette::Text, QBrush(text, Qt::SolidPattern));
    QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &option, painter, option.widget);
    QColor line = text;
    line.setAlpha(32);
    painter->save();
    painter->setPen(line);
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
}

int BaseBrightness(const QStyleOptionViewItem &option)
{
    return option.palette.color(option.palette.currentColorGroup(), QPalette::Base).value();
}
