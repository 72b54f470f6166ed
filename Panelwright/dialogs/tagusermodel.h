#pragma once

#include "Panelwright/dialogs/recordtablemodel.h"

class CUserObj;
extern template class RecordTableModel<CUserObj>;

// The project's users as a table: name, group and description.
class TagUserModel : public RecordTableModel<CUserObj>
{
    Q_OBJECT
public:
    explicit TagUserModel(QObject *parent = nullptr);
    ~TagUserModel() override;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Column 0 the name, 1 the group (a group's text or its number), 2 the
    // description; straight into the user.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    void SetUsers(const QList<CUserObj *> &users) { ResetRecords(users); }
    void AppendUser(CUserObj *user) { AppendRecord(user); }
    // Shows the user at the row and refreshes its cells; a row beyond the
    // end changes nothing.
    void SetUser(int row, CUserObj *user) { SetRecord(row, user); }
    CUserObj *User(int row) const { return RecordAt(row); }

    // The group names in group order.
    static QStringList GroupNames();
};
