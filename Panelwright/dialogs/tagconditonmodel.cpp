#include "Panelwright/dialogs/tagconditonmodel.h"

#include "Panelwright/dialogs/comboboxdelegate3.h"
#include "kernel/items/conditionobj.h"

namespace {
const char *const kHeaders[] = {QT_TRANSLATE_NOOP("TagConditonModel", "condition"),
                                QT_TRANSLATE_NOOP("TagConditonModel", "Type"),
                                QT_TRANSLATE_NOOP("TagConditonModel", "math expression")};
const int kColumns = 3;
} // namespace

TagConditonModel::TagConditonModel(QObject *parent) : QAbstractTableModel(parent) {}

TagConditonModel::~TagConditonModel() { qDeleteAll(m_made); }

int TagConditonModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_conditions.size();
}

int TagConditonModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant TagConditonModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_conditions.size() || index.column() < 0
        || index.column() >= kColumns)
        return QVariant();
    const CConditionObj *condition = m_conditions.at(index.row());
    const auto text = [&]() -> QString {
        switch (index.column()) {
        case 0:
            return condition->m_strExpression;
        case 1:
            return QString::number(condition->m_nConditionType);
        default:
            return condition->m_strAction;
        }
    };
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return text();
    if (role == Qt::SizeHintRole)
        return ComboBoxDelegate3::CellSizeHint(text());
    return QVariant();
}

QVariant TagConditonModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal && section >= 0 && section < kColumns)
        return tr(kHeaders[section]);
    return section + 1;
}

Qt::ItemFlags TagConditonModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!index.isValid())
        return f;
    f |= Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (index.column() == 1 || index.column() == 2)
        f |= Qt::ItemIsEditable;
    return f;
}

bool TagConditonModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.model() != this || index.row() >= m_conditions.size()
        || index.column() >= kColumns)
        return false;
    CConditionObj *condition = m_conditions.at(index.row());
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

bool TagConditonModel::insertRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || row > m_conditions.size() || count <= 0)
        return false;
    beginInsertRows(QModelIndex(), row, row + count - 1);
    for (int i = 0; i < count; ++i) {
        auto *condition = new CConditionObj;
        m_made.append(condition);
        m_conditions.insert(row, condition);
    }
    endInsertRows();
    return true;
}

bool TagConditonModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count <= 0 || row + count > m_conditions.size())
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    for (int i = 0; i < count; ++i)
        m_conditions.removeAt(row);
    endRemoveRows();
    return true;
}

void TagConditonModel::AppendCondition(CConditionObj *condition)
{
    if (!condition)
        return;
    const int row = m_conditions.size();
    beginInsertRows(QModelIndex(), row, row);
    m_conditions.append(condition);
    endInsertRows();
}

void TagConditonModel::SetConditions(const QList<CConditionObj *> &conditions)
{
    for (CConditionObj *condition : conditions)
        AppendCondition(condition);
}

void TagConditonModel::UpdateCondition(int row, CConditionObj *condition)
{
    if (row < 0 || row >= m_conditions.size() || !condition)
        return;
    m_conditions[row] = condition;
    for (int column = 0; column < kColumns; ++column)
        emit dataChanged(index(row, column), index(row, column));
}

CConditionObj *TagConditonModel::Condition(int row) const
{
    return row >= 0 && row < m_conditions.size() ? m_conditions.at(row) : nullptr;
}
