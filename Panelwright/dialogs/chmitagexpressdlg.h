#pragma once

#include <QtWidgets/QDialog>

#include <memory>

class Ui_CHMITagExpressDlg;

// One assignment of a condition list: a variable and the expression whose
// value it receives.
class CHMITagExpressDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMITagExpressDlg(QWidget *parent = nullptr);
    ~CHMITagExpressDlg() override;

    void UpdateData();
    void Save();

    QString m_sVariable;
    QString m_sTag;
    QString m_sTitle;
    QString m_sTips;

public slots:
    // Refuses a variable that the list readers would take for an action.
    void accept() override;

private slots:
    void on_btnSelect_clicked();
    void on_btnSel2_clicked();

private:
    std::unique_ptr<Ui_CHMITagExpressDlg> ui;
};
