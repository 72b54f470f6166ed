#pragma once

#include <QtCore/QStringList>
#include <QtWidgets/QItemDelegate>

// Edits a number cell with a choice of texts: entry n stands for n.
class ComboBoxDelegate3 : public QItemDelegate
{
    Q_OBJECT
public:
    explicit ComboBoxDelegate3(const QStringList &entries, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

    // The size hint of a cell this delegate edits: as large as a combo box
    // showing the text.
    static QSize CellSizeHint(const QString &text);

    QStringList m_lstEntries;
};
