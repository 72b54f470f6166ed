/*
 * Shows user records as a table of name, group number and description and writes edits straight
 * into them. The base template holds the rows and finds the record behind a cell. The group column
 * reads and writes differently: data shows the number, while setData also takes a group's name and
 * turns it into its position in the group table. That table's order therefore defines the stored
 * numbers.
 */
#include "Panelwright/dialogs/tagusermodel.h"

#include "Vantor/core/userobj.h"

template class RecordTableModel<CUserObj>;

namespace {
const char *const kGroups[] = {QT_TRANSLATE_NOOP("TagUserModel", "User"), QT_TRANSLATE_NOOP("TagUserModel", "Manager"),
                               QT_TRANSLATE_NOOP("TagUserModel", "Operator")};
const char *const kHeaders[] = {QT_TRANSLATE_NOOP("TagUserModel", "name"), QT_TRANSLATE_NOOP("TagUserModel", "Type"),
                                QT_TRANSLATE_NOOP("TagUserModel", "description")};
// Must equal the number of entries in kGroups, since it bounds the search in setData.
const int kGroupCount = 3;
} // namespace

TagUserModel::TagUserModel(QObject *parent) : RecordTableModel(parent) {}

TagUserModel::~TagUserModel() = default;

// Translated at each call, so the texts follow the current language; a name's position is its
// group number.
QStringList TagUserModel::GroupNames()
{
    QStringList names;
    for (const char *group : kGroups)
        names << tr(group);
    return names;
}

QVariant TagUserModel::data(const QModelIndex &index, int role) const
{
    const CUserObj *user = CellRecord(index);
    if (!user)
        return QVariant();
    switch (index.column()) {
    case 0:
        return RecordCellValue(user->m_strName, role);
    case 1:
        return RecordCellValue(QString::number(user->m_nID), role);
    default:
        return RecordCellValue(user->m_strDescription, role);
    }
}

QVariant TagUserModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal && section >= 0 && section < kColumns)
        return tr(kHeaders[section]);
    return section + 1;
}

bool TagUserModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    CUserObj *user = role == Qt::EditRole ? CellRecord(index) : nullptr;
    if (!user)
        return false;
    switch (index.column()) {
    case 0:
        user->m_strName = value.toString();
        break;
    case 1: {
        const QString text = value.toString().trimmed();
        int group = -1;
        // Both the source text and its translation match, whatever the language. "Manager" stops
        // the loop at 1, so group 1 is stored.
        for (int i = 0; i < kGroupCount && group < 0; ++i) {
            if (text == QLatin1String(kGroups[i]) || text == tr(kGroups[i]))
                group = i;
        }
        if (group < 0) {
            // A text that is neither a group nor a number leaves the group.
            bool ok = false;
            // The text matched no name, so it is read as a number: "2" gives group 2.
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
    // Reached only after a write; the group text that was refused has already returned.
    emit dataChanged(index, index);
    return true;
}
