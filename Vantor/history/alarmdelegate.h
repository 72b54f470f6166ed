#ifndef VANTOR_HISTORY_ALARMDELEGATE_H
#define VANTOR_HISTORY_ALARMDELEGATE_H

#include <QtWidgets/QStyledItemDelegate>

// Paints an alarm row: text coloured by confirmation and palette, a faint
// line along the bottom.
class AlarmDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

#endif
