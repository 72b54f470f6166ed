#pragma once

#include <QtWidgets/QDialog>

#include <memory>

class Ui_CHMIToolBoxSetDlg;

// "ToolBox Setting": a symbol's title, description, type code and split flag.
class CHMIToolBoxSetDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIToolBoxSetDlg(QWidget *parent = nullptr);
    ~CHMIToolBoxSetDlg() override;

    // The members into the fields, before the run; the title field takes
    // the focus.
    void UpdateData();
    // The fields into the members, after acceptance.
    void Save();

    QString m_sTitle;
    QString m_sDesc;
    int m_nType = 1000;
    bool m_bSplit = false;

private slots:
    void on_CHMIToolBoxSetDlg_accepted();

private:
    std::unique_ptr<Ui_CHMIToolBoxSetDlg> ui;
};
