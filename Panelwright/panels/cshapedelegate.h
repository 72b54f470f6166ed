#pragma once

#include <QtWidgets/QItemDelegate>

class QSignalMapper;

// The objects tree's item delegate: rows a little taller than the default.
class CShapeDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    explicit CShapeDelegate(QObject *parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QSignalMapper *m_mapper = nullptr;
};
