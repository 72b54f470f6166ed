#pragma once

#include <QtWidgets/QDialog>

#include <memory>

class Ui_CHMIPortSetDlg;

// The connect direction and the figure of one connection port.
class CHMIPortSetDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIPortSetDlg(QWidget *parent = nullptr);
    ~CHMIPortSetDlg() override;

    void UpdateData();
    void Save();

    bool m_bInOut = true;
    // 0 "Rect" to 10 "Matlab Out".
    int m_nType = 1;

private:
    std::unique_ptr<Ui_CHMIPortSetDlg> ui;
};
