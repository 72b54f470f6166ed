#pragma once

#include <QtWidgets/QDialog>

class QSpinBox;

// The number entry of the runtime: a whole number from 0 to 99.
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
