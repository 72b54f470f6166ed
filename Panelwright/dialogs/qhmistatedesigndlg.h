#pragma once

#include "Panelwright/dialogs/chmirowlistdlg.h"

#include <memory>

class CGVDrawShape;
class Ui_QHMIStateDesignDlg;

// The named states of a group, one row per state: its name and its
// settings text. The state text joins "name$settings" with "@". New and a
// double click run the state editor over one state. The opener sets
// m_pShape, m_sTitle and m_sStates, calls UpdateData and exec, and after OK
// reads m_sStates back.
class QHMIStateDesignDlg : public CHMIRowListDlg
{
    Q_OBJECT
public:
    explicit QHMIStateDesignDlg(QWidget *parent = nullptr);
    ~QHMIStateDesignDlg() override;

    // The list's separators and its field rule.
    static const ListFormat &StatesFormat();
    // The states of a state text in text order.
    static QList<ListRow> ParseStates(const QString &text);

    // The state text is taken when the dialog is accepted.
    void Save() {}
    QString GetStatesText() const;
    // Appends the names of all rows, top to bottom.
    void GetStateNames(QStringList &names) const;

    // The group whose states are designed; handed to the state editor. Not owned.
    CGVDrawShape *m_pShape = nullptr;
    QString m_sStates;

protected:
    void EditRow(int row) override;

private slots:
    void on_btnNew_clicked();
    void on_QHMIStateDesignDlg_accepted();

private:
    std::unique_ptr<Ui_QHMIStateDesignDlg> ui;
};
