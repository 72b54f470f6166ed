#include "Panelwright/panels/qvariantdelegate.h"

#include "Panelwright/panels/property.h"
#include "Panelwright/panels/qpropertymodel.h"
#include "kernel/geometry/gvpcolor.h"
#include "kernel/items/fany.h"

#include <QtCore/QMetaMethod>
#include <QtCore/QRegExp>
#include <QtCore/QSignalMapper>
#include <QtGui/QPainter>

namespace {

Property *rowOf(const QModelIndex &index)
{
    return index.isValid() ? static_cast<Property *>(index.internalPointer()) : nullptr;
}

QPropertyModel *modelOf(const QModelIndex &index)
{
    return qobject_cast<QPropertyModel *>(const_cast<QAbstractItemModel *>(index.model()));
}

} // namespace

QVariantDelegate::QVariantDelegate(QObject *parent)
    : QItemDelegate(parent)
    , m_finishedMapper(new QSignalMapper(this))
{
    connect(m_finishedMapper, &QSignalMapper::mappedWidget, this,
            &QVariantDelegate::commitData);
    connect(m_finishedMapper, &QSignalMapper::mappedWidget, this,
            [this](QWidget *editor) { emit closeEditor(editor); });
}

QWidget *QVariantDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    Property *row = rowOf(index);
    if (!row)
        return QItemDelegate::createEditor(parent, option, index);
    // The writes of this opening make one undo step.
    if (QPropertyModel *model = modelOf(index)) {
        m_editModel = model;
        model->BeginEdit();
    }
    QWidget *editor = nullptr;
    if (row->value().nKind <= 5)
        editor = row->createEditor(parent, option);
    if (!editor)
        return QItemDelegate::createEditor(parent, option, index);
    if (editor->metaObject()->indexOfSignal("editFinished()") >= 0) {
        connect(editor, SIGNAL(editFinished()), m_finishedMapper, SLOT(map()));
        m_finishedMapper->setMapping(editor, editor);
    }
    const bool blocked = editor->blockSignals(true);
    QRegExp rx(QStringLiteral("(.*)(=\\s*)(.*)(;{1})"));
    rx.setMinimal(true);
    const QString hints = row->EditorHints();
    int pos = 0;
    while ((pos = rx.indexIn(hints, pos)) != -1 && rx.matchedLength() > 0) {
        editor->setProperty(rx.cap(1).trimmed().toLatin1(), rx.cap(3).trimmed());
        pos += rx.matchedLength();
    }
    editor->blockSignals(blocked);
    return editor;
}

void QVariantDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    QItemDelegate::destroyEditor(editor, index);
    // After a reset the index no longer leads to the model.
    if (m_editModel)
        m_editModel->EndEdit();
    m_editModel = nullptr;
}

void QVariantDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const bool blocked = m_finishedMapper->blockSignals(true);
    Property *row = rowOf(index);
    const FANY v = row ? row->value() : FANY();
    if (!row || v.nKind > 5 || !row->setEditorData(editor, v))
        QItemDelegate::setEditorData(editor, index);
    m_finishedMapper->blockSignals(blocked);
}

void QVariantDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    Property *row = rowOf(index);
    if (!row || row->value().nKind > 5) {
        QItemDelegate::setModelData(editor, model, index);
        return;
    }
    model->setData(index, QPropertyModel::ValueText(row->editorData(editor)), Qt::EditRole);
}

void QVariantDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                            const QModelIndex &index) const
{
    QItemDelegate::updateEditorGeometry(editor, option, index);
}

void QVariantDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    Property *row = rowOf(index);
    if (row && index.column() == 1 && row->Shape()) {
        const FANY v = row->value();
        if (v.nKind == 5) {
            painter->save();
            painter->setPen(Qt::NoPen);
            painter->setBrush(UToCr(v.crVal));
            painter->drawRect(option.rect);
            painter->restore();
            return;
        }
    }
    QItemDelegate::paint(painter, option, index);
}

QSize QVariantDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return QItemDelegate::sizeHint(option, index) + QSize(0, 8);
}
