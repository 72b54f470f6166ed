#pragma once

#include "Panelwright/dialogs/recordtablemodel.h"

class CConditionObj;
extern template class RecordTableModel<CConditionObj>;

// Conditions as a table: the watched expression, its type (0 fires on 1,
// 1 on 0) and the condition list it plays.
class TagConditonModel : public RecordTableModel<CConditionObj>
{
    Q_OBJECT
public:
    explicit TagConditonModel(QObject *parent = nullptr);
    ~TagConditonModel() override;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Straight into the condition: column 0 the expression, 1 the type as
    // a whole number, 2 the condition list.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    void AppendCondition(CConditionObj *condition);
    void SetConditions(const QList<CConditionObj *> &conditions);
    // Shows the condition at the row and refreshes its cells; a row beyond
    // the end changes nothing.
    void UpdateCondition(int row, CConditionObj *condition) { SetRecord(row, condition); }
    CConditionObj *Condition(int row) const { return RecordAt(row); }
};
