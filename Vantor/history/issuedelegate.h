#ifndef VANTOR_HISTORY_ISSUEDELEGATE_H
#define VANTOR_HISTORY_ISSUEDELEGATE_H

#include <QtWidgets/QStyledItemDelegate>

// Paints an issue row: text coloured by severity and palette, a faint line
// along the bottom and the repeat count "(N)" at the end.
class IssueDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

#endif
