#include "Panelwright/dialogs/comboboxdelegate3.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionComboBox>

ComboBoxDelegate3::ComboBoxDelegate3(const QStringList &entries, QObject *parent)
    : QItemDelegate(parent)
    , m_lstEntries(entries)
{
}

QWidget *ComboBoxDelegate3::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                         const QModelIndex &) const
{
    auto *box = new QComboBox(parent);
    box->addItems(m_lstEntries);
    box->installEventFilter(const_cast<ComboBoxDelegate3 *>(this));
    return box;
}

void ComboBoxDelegate3::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *box = qobject_cast<QComboBox *>(editor);
    if (!box)
        return;
    bool ok = false;
    const int entry = index.data(Qt::EditRole).toInt(&ok);
    box->setCurrentIndex(ok && entry >= 0 && entry < box->count() ? entry : -1);
}

void ComboBoxDelegate3::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *box = qobject_cast<QComboBox *>(editor);
    // Nothing chosen leaves the cell as it was.
    if (!box || !model || box->currentIndex() < 0)
        return;
    model->setData(index, box->currentIndex(), Qt::EditRole);
}

void ComboBoxDelegate3::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                             const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}

QSize ComboBoxDelegate3::CellSizeHint(const QString &text)
{
    const QFontMetrics metrics(QApplication::font());
    QStyleOptionComboBox option;
    option.currentText = text;
    option.fontMetrics = metrics;
    const QSize content(metrics.horizontalAdvance(text), metrics.height());
    return QApplication::style()->sizeFromContents(QStyle::CT_ComboBox, &option, content, nullptr);
}
