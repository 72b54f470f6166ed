#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QItemDelegate>

class QPropertyModel;

class QSignalMapper;

// Creates, loads and commits the property editor's value editors; colour
// cells are painted in their colour.
class QVariantDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    explicit QVariantDelegate(QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QSignalMapper *m_finishedMapper = nullptr;
    // The model whose edit the open editor belongs to.
    mutable QPointer<QPropertyModel> m_editModel;
};
