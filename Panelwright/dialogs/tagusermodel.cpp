#include "Panelwright/dialogs/tagusermodel.h"

#include "Panelwright/dialogs/comboboxdelegate3.h"
#include "Vantor/core/userobj.h"

namespace {
const char *const kGroups[] = {QT_TRANSLATE_NOOP("TagUserModel", "User"), QT_TRANSLATE_NOOP("TagUserModel", "Manager"),
                               QT_TRANSLATE_NOOP("TagUserModel", "Operator")};
const char *const kHeaders[] = {QT_TRANSLATE_NOOP("TagUserModel", "name"), QT_TRANSLATE_NOOP("TagUserModel", "Type"),
                                QT_TRANSLATE_NOOP("TagUserModel", "description")};
const int kColumns = 3;
const int kGroupCount = 3;
} // namespace

TagUserModel::TagUserModel(QObject *parent) : QAbstractTableModel(parent) {}

TagUserModel::~TagUserModel() { qDeleteAll(m_lstMade); }

QStringList TagUserModel::GroupNames()
{
    QStringList names;
    for (const char *group : kGroups)
        names << tr(group);
    return names;
}

int TagUserModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_lstUsers.size();
}

int TagUserModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant TagUserModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_lstUsers.size() || index.column() >= kColumns)
        return QVariant();
    const CUserObj *user = m_lstUsers.at(index.row());
    const auto text = [&]() -> QString {
        switch (index.column()) {
        case 0:
            return user->m_strName;
        case 1:
            return QString::number(user->m_nID);
        default:
            return user->m_strDescription;
        }
    };
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return text();
    if (role == Qt::SizeHintRole)
        return ComboBoxDelegate3::CellSizeHint(text());
    return QVariant();
}

QVariant TagUserModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal && section >= 0 && section < kColumns)
        return tr(kHeaders[section]);
    return section + 1;
}

Qt::ItemFlags TagUserModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!index.isValid())
        return f;
    f |= Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (index.column() == 1 || index.column() == 2)
        f |= Qt::ItemIsEditable;
    return f;
}

bool TagUserModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.model() != this || index.row() >= m_lstUsers.size()
        || index.column() >= kColumns)
        return false;
    CUserObj *user = m_lstUsers.at(index.row());
    switch (index.column()) {
    case 0:
        user->m_strName = value.toString();
        break;
    case 1: {
        const QString text = value.toString().trimmed();
        int group = -1;
        for (int i = 0; i < kGroupCount && group < 0; ++i) {
            if (text == QLatin1String(kGroups[i]) || text == tr(kGroups[i]))
                group = i;
        }
        if (group < 0) {
            // A text that is neither a group nor a number leaves the group.
            bool ok = false;
            group = text.toInt(&ok);
            if (!ok)
                return false;
        }
        user->m_nID = group;
        break;
    }
    default:
        user->m_strDescription = value.toString();
        break;
    }
    emit dataChanged(index, index);
    return true;
}

bool TagUserModel::insertRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || row > m_lstUsers.size() || count <= 0)
        return false;
    beginInsertRows(QModelIndex(), row, row + count - 1);
    for (int i = 0; i < count; ++i) {
        auto *user = new CUserObj;
        m_lstMade.append(user);
        m_lstUsers.insert(row, user);
    }
    endInsertRows();
    return true;
}

bool TagUserModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count <= 0 || row + count > m_lstUsers.size())
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    for (int i = 0; i < count; ++i)
        m_lstUsers.removeAt(row);
    endRemoveRows();
    return true;
}

void TagUserModel::SetUsers(const QList<CUserObj *> &users)
{
    beginResetModel();
    m_lstUsers = users;
    endResetModel();
}

void TagUserModel::AppendUser(CUserObj *user)
{
    const int row = m_lstUsers.size();
    beginInsertRows(QModelIndex(), row, row);
    m_lstUsers.append(user);
    endInsertRows();
}

void TagUserModel::SetUser(int row, CUserObj *user)
{
    if (row < 0 || row >= m_lstUsers.size() || !user)
        return;
    m_lstUsers[row] = user;
    for (int column = 0; column < kColumns; ++column)
        emit dataChanged(index(row, column), index(row, column));
}

CUserObj *TagUserModel::User(int row) const
{
    return row >= 0 && row < m_lstUsers.size() ? m_lstUsers.at(row) : nullptr;
}
