#pragma once

#include <QtWidgets/QDialog>

class QListWidget;
class QListWidgetItem;

// The tag-field pickers' dialog: a list whose row is the code, OK and Cancel.
// A subclass builds its widgets and sets m_pList; the forms' object names
// ("btnOk", "btnCancel", "listTag") reach these slots.
class TagListPickDlg : public QDialog
{
    Q_OBJECT
public:
    // Makes row m_nSel current; a row outside the list leaves none current.
    void UpdateData();

    // On entry the row to preselect; after OK the chosen row, -1 when none.
    int m_nSel = 0;

protected:
    explicit TagListPickDlg(QWidget *parent = nullptr);

    QListWidget *m_pList = nullptr;

private slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();
    void on_listTag_itemDoubleClicked(QListWidgetItem *item);
};
