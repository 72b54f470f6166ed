#pragma once

#include <QtCore/QStringList>
#include <QtWidgets/QItemDelegate>

// Edits a cell with a combo box of fixed texts; the chosen text is the
// cell's new value.
class ComboBoxDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    explicit ComboBoxDelegate(const QStringList &items, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

    const QStringList &Items() const { return m_listItems; }

private:
    QStringList m_listItems;
};
