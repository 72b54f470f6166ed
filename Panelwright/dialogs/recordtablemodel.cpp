#include "Panelwright/dialogs/recordtablemodel.h"

#include "Panelwright/dialogs/comboboxdelegate3.h"

QVariant RecordCellValue(const QString &text, int role)
{
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return text;
    if (role == Qt::SizeHintRole)
        return ComboBoxDelegate3::CellSizeHint(text);
    return QVariant();
}
