#include "Vantor/history/alarmdelegate.h"

#include "Vantor/history/hmialarmmodel.h"
#include "Vantor/history/rowpainter.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionViewItem>

void AlarmDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // The text is drawn on the row's own colour (by type and confirmation),
    // on the view's base where the row has none, on the selection's colour
    // while it is marked: it takes what reads on that.
    const QColor row = opt.backgroundBrush.style() != Qt::NoBrush
        ? opt.backgroundBrush.color()
        : opt.palette.color(opt.palette.currentColorGroup(), QPalette::Base);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        opt.palette.setColor(group, QPalette::HighlightedText,
                             ReadableTextOn(opt.palette.color(group, QPalette::Highlight)));
    PaintRowItem(painter, opt, ReadableTextOn(row));
}

QSize AlarmDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (index.column() != CHMIAlarmModel::TimeColumn)
        return QStyledItemDelegate::sizeHint(option, index);
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
    QSize size;
    for (const QString &part : opt.text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        opt.text = part;
        size = size.expandedTo(style->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), opt.widget));
    }
    return size.isValid() ? size : QStyledItemDelegate::sizeHint(option, index);
}
