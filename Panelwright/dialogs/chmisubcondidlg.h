#pragma once

#include <QtWidgets/QDialog>

#include <memory>

class Ui_CHMISubCondiDlg;

// One condition of the condition manager: the watched expression, whether
// it fires on 1 ("=True") or on 0 ("=False"), and the condition list it plays.
class CHMISubCondiDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMISubCondiDlg(QWidget *parent = nullptr);
    ~CHMISubCondiDlg() override;

    void UpdateData();
    void Save();

    QString m_sCondition;
    int m_nType = 0;
    QString m_sExpress;

private slots:
    void on_btnVar_clicked();
    void on_pushButton_clicked();

private:
    std::unique_ptr<Ui_CHMISubCondiDlg> ui;
};
