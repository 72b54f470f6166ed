#pragma once

#include <QtWidgets/QDialog>

#include <memory>

class Ui_CGVTableSplitDlg;

// Asks into how many parts the marked table cells are split, and which way.
class CGVTableSplitDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CGVTableSplitDlg(QWidget *parent = nullptr);
    ~CGVTableSplitDlg() override;

    void UpdateData();
    void Save();

    bool m_bHorizontal = true;
    int m_nQuantity = 2;

private:
    std::unique_ptr<Ui_CGVTableSplitDlg> ui;
};
