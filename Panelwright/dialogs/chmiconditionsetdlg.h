#pragma once

#include "Panelwright/dialogs/chmirowlistdlg.h"

#include <memory>

class QTableWidgetItem;
class Ui_CHMIConditionSetDlg;

// The steps an event plays, as the condition list text: rows joined with
// "#", the two fields of a row with ",". An assignment row sets a tag (its
// name, a math expression); an action row is an action's entry text
// ("12Open Screen") and its parameter. The opener sets m_sTitle and
// m_sConditions, calls UpdateData and exec, and after OK reads
// m_sConditions back; Save has nothing to do.
class CHMIConditionSetDlg : public CHMIRowListDlg
{
    Q_OBJECT
public:
    explicit CHMIConditionSetDlg(QWidget *parent = nullptr);
    ~CHMIConditionSetDlg() override;

    // The list's separators and its field rule.
    static const ListFormat &ConditionFormat();
    // The action code of a row's first field: its first two characters as
    // a number, 0 when they are none.
    static int ActionCode(const QString &first);
    // Whether the row is an action row: a code of 10 or more.
    static bool IsActionRow(const QString &first);

    void Save() {}

    QString m_sConditions;

protected:
    bool ConfirmDelete() override;
    void EditRow(int row) override;

private slots:
    void on_btnNew_clicked();
    void on_btnAction_clicked();
    void on_condiList_itemDoubleClicked(QTableWidgetItem *item);
    void on_CHMIConditionSetDlg_accepted();

private:
    // Whether both cells may be stored; a message names the field that may not.
    bool CheckRow(const QString &first, const QString &second, bool action);

    std::unique_ptr<Ui_CHMIConditionSetDlg> ui;
};
