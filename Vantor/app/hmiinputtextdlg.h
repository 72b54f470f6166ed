#pragma once

#include <QtWidgets/QDialog>

class QTextEdit;

// The text entry of the runtime.
class CHMIInputTextDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIInputTextDlg(QWidget *parent = nullptr);
    ~CHMIInputTextDlg() override;

    void UpdateData();
    QString Save();

    QString m_strText;

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    QTextEdit *m_pEdit = nullptr;
};
