/*
 * Shows condition records as a three-column table and writes edits straight into them. The base
 * template holds the rows and finds the record behind a cell; data and setData both stop when
 * there is none. The two share one column order, which the header texts follow too, so a column
 * moved in one place has to move in all three.
 */
#include "Panelwright/dialogs/tagconditonmodel.h"

#include "kernel/items/conditionobj.h"

// The header declares this instantiation extern, so the template's members are generated here for
// the units that include it.
template class RecordTableModel<CConditionObj>;

namespace {
// Only marked for translation here: headerData translates them with tr, whose context is the class
// name, so the context string must stay equal to it.
const char *const kHeaders[] = {QT_TRANSLATE_NOOP("TagConditonModel", "condition"),
                                QT_TRANSLATE_NOOP("TagConditonModel", "Type"),
                                QT_TRANSLATE_NOOP("TagConditonModel", "math expression")};
} // namespace

TagConditonModel::TagConditonModel(QObject *parent) : RecordTableModel(parent) {}

TagConditonModel::~TagConditonModel() = default;

QVariant TagConditonModel::data(const QModelIndex &index, int role) const
{
    const CConditionObj *condition = CellRecord(index);
    if (!condition)
        return QVariant();
    switch (index.column()) {
    case 0:
        return RecordCellValue(condition->m_strExpression, role);
    case 1:
        return RecordCellValue(QString::number(condition->m_nConditionType), role);
    default:
        return RecordCellValue(condition->m_strAction, role);
    }
}

QVariant TagConditonModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal && section >= 0 && section < kColumns)
        return tr(kHeaders[section]);
    return section + 1;
}

bool TagConditonModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    CConditionObj *condition = role == Qt::EditRole ? CellRecord(index) : nullptr;
    if (!condition)
        return false;
    switch (index.column()) {
    case 0:
        condition->m_strExpression = value.toString();
        break;
    case 1:
        condition->m_nConditionType = value.toInt();
        break;
    default:
        condition->m_strAction = value.toString();
        break;
    }
    emit dataChanged(index, index);
    return true;
}

void TagConditonModel::AppendCondition(CConditionObj *condition)
{
    if (condition)
        AppendRecord(condition);
}

// Adds to the rows already there, without clearing them; AppendCondition drops null entries.
void TagConditonModel::SetConditions(const QList<CConditionObj *> &conditions)
{
    for (CConditionObj *condition : conditions)
        AppendCondition(condition);
}
