#pragma once

#include <QtCore/QAbstractTableModel>
#include <QtCore/QList>

class CConditionObj;

// Conditions as a table: the watched expression, its type (0 fires on 1,
// 1 on 0) and the condition list it plays. The model points at the
// conditions it shows and owns none of them, except the blank ones
// insertRows makes.
class TagConditonModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TagConditonModel(QObject *parent = nullptr);
    ~TagConditonModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Straight into the condition: column 0 the expression, 1 the type as
    // a whole number, 2 the condition list.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    // Drops the pointers only.
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

    void AppendCondition(CConditionObj *condition);
    void SetConditions(const QList<CConditionObj *> &conditions);
    // Shows the condition at the row and refreshes its cells; a row beyond
    // the end changes nothing.
    void UpdateCondition(int row, CConditionObj *condition);
    CConditionObj *Condition(int row) const;

private:
    QList<CConditionObj *> m_conditions;
    QList<CConditionObj *> m_made;
};
