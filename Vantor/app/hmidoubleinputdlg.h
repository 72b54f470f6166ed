#pragma once

#include <QtWidgets/QDialog>

class QSpinBox;

// The number entry of the runtime: any whole number an int holds.
class CHMIDoubleInputDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIDoubleInputDlg(QWidget *parent = nullptr);
    ~CHMIDoubleInputDlg() override;

    void UpdateData();
    double Save();

    double m_dValue = 0;

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    QSpinBox *m_pSpin = nullptr;
};
