/*
 * Adds eight pixels to the default row height and passes each widget its mapper reports on through
 * the commitData signal.
 */
#include "Panelwright/panels/cshapedelegate.h"

#include <QtCore/QSignalMapper>

CShapeDelegate::CShapeDelegate(QObject *parent)
    : QItemDelegate(parent)
    , m_mapper(new QSignalMapper(this))
{
    connect(m_mapper, static_cast<void (QSignalMapper::*)(QWidget *)>(&QSignalMapper::mapped), this,
            &CShapeDelegate::commitData);
}

QSize CShapeDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return QItemDelegate::sizeHint(option, index) + QSize(0, 8);
}
