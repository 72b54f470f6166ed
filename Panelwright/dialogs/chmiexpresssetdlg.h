#pragma once

#include <QtWidgets/QDialog>

#include <memory>

class Ui_CHMIExpressSetDlg;

// One math expression, with a prompt and a window title of the caller's.
class CHMIExpressSetDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIExpressSetDlg(QWidget *parent = nullptr);
    ~CHMIExpressSetDlg() override;

    void UpdateData();
    void Save();

    QString m_sTag;
    QString m_sTitle;
    QString m_sTips;

private:
    std::unique_ptr<Ui_CHMIExpressSetDlg> ui;
};
