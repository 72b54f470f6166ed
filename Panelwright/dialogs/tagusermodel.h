#pragma once

#include <QtCore/QAbstractTableModel>
#include <QtCore/QList>

class CUserObj;

// The project's users as a table: name, group and description. The model
// points at the users it shows and owns none of them, except the blank
// records insertRows makes.
class TagUserModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TagUserModel(QObject *parent = nullptr);
    ~TagUserModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Column 0 the name, 1 the group (a group's text or its number), 2 the
    // description; straight into the user.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    // Drops the pointers only.
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

    void SetUsers(const QList<CUserObj *> &users);
    void AppendUser(CUserObj *user);
    // Shows the user at the row and refreshes its cells; a row beyond the
    // end changes nothing.
    void SetUser(int row, CUserObj *user);
    CUserObj *User(int row) const;

    // The group names in group order.
    static QStringList GroupNames();

private:
    QList<CUserObj *> m_lstUsers;
    QList<CUserObj *> m_lstMade;
};
