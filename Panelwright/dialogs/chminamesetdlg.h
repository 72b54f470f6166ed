#pragma once

#include <QtWidgets/QDialog>

#include <memory>

class Ui_CHMINameSetDlg;

// Renames the key of the one marked shape. OK refuses an empty name and one
// that another shape of the editor's page already has; closing the window
// leaves the name as it was.
class CHMINameSetDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMINameSetDlg(QWidget *parent = nullptr);
    ~CHMINameSetDlg() override;

    void UpdateData();

    QString m_strName;
    QString m_strTitle;

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_btnOK_clicked();

private:
    std::unique_ptr<Ui_CHMINameSetDlg> ui;
};
