#ifndef PANELWRIGHT_PANELS_ITEMDELEGATE_H
#define PANELWRIGHT_PANELS_ITEMDELEGATE_H

#include <QtCore/QMetaType>
#include <QtCore/QString>
#include <QtWidgets/QStyledItemDelegate>

// The two texts of a card: its name and the line below it.
struct ItemData
{
    QString name;
    QString detail;
};
Q_DECLARE_METATYPE(ItemData)

// Paints an item as a card with rounded corners: the name, a second line and
// a dot for the item's status (Qt::UserRole: 0 red, 1 blue, 2 yellow); the
// texts are an ItemData under Qt::UserRole + 1.
class ItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ItemDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

#endif
