#pragma once

#include <QtWidgets/QDialog>

#include <memory>

class QListWidgetItem;
class Ui_CHMIValueTypeDlg;

// Picks the type of a tag's value: the row of the list is the code
// (0 bool, 1 Text, 2 int, 3 float, 4 double).
class CHMIValueTypeDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIValueTypeDlg(QWidget *parent = nullptr);
    ~CHMIValueTypeDlg() override;

    // Makes row m_nSel current; a row outside the list leaves none current.
    void UpdateData();

    // On entry the row to preselect; after OK the chosen row, -1 when none.
    int m_nSel = 0;

private slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();
    void on_listTag_itemDoubleClicked(QListWidgetItem *item);

private:
    std::unique_ptr<Ui_CHMIValueTypeDlg> ui;
};
