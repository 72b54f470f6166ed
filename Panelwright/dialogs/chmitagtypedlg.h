#pragma once

#include <QtWidgets/QDialog>

#include <memory>

class QListWidgetItem;
class Ui_CHMITagTypeDlg;

// Picks a tag's variable type: the row of the list is the code
// (0 Real Time, 1 Global, 2 System).
class CHMITagTypeDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMITagTypeDlg(QWidget *parent = nullptr);
    ~CHMITagTypeDlg() override;

    // Makes row m_nSel current; a row outside the list leaves none current.
    void UpdateData();

    // On entry the row to preselect; after OK the chosen row, -1 when none.
    int m_nSel = 0;

private slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();
    void on_listTag_itemDoubleClicked(QListWidgetItem *item);

private:
    std::unique_ptr<Ui_CHMITagTypeDlg> ui;
};
