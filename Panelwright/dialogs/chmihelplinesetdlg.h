#pragma once

#include <QtWidgets/QDialog>

#include <memory>

class QListWidgetItem;
class Ui_CHMIHelpLineSetDlg;

// Which guide line to insert: row 0 a point, 1 a vertical, 2 a horizontal
// guide line.
class CHMIHelpLineSetDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIHelpLineSetDlg(QWidget *parent = nullptr);
    ~CHMIHelpLineSetDlg() override;

    void UpdateData();
    void Save();

    // Set by the caller before the run.
    int m_nSel = 0;

private slots:
    void on_buttonBox_accepted();
    void on_listOpt_itemDoubleClicked(QListWidgetItem *item);
    void on_CHMIHelpLineSetDlg_accepted() {}

private:
    std::unique_ptr<Ui_CHMIHelpLineSetDlg> ui;
};
