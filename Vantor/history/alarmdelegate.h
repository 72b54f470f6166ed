#ifndef VANTOR_HISTORY_ALARMDELEGATE_H
#define VANTOR_HISTORY_ALARMDELEGATE_H

#include <QtWidgets/QStyledItemDelegate>

// Paints an alarm row: text in black or white, whichever reads on the row's
// colour, a faint line along the bottom.
class AlarmDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // The time column needs the width of its date or of its clock, whichever
    // is wider: the two stand on two lines.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

#endif
