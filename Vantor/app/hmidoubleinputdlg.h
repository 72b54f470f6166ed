#pragma once

#include <QtWidgets/QDialog>

class QLineEdit;

// The number entry of the runtime: the number as the operator types it,
// fraction and sign included; the tag it is meant for judges it.
class CHMIDoubleInputDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIDoubleInputDlg(QWidget *parent = nullptr);
    ~CHMIDoubleInputDlg() override;

    void UpdateData();
    QString Save();

    // The text the dialog opens at and, once accepted, the typed one.
    QString m_strValue;

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    QLineEdit *m_pEdit = nullptr;
};
