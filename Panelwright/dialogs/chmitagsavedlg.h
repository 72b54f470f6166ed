#pragma once

#include <QtWidgets/QDialog>

class QListWidget;
class QListWidgetItem;
class QPushButton;

// Picks whether tags save their values: row 0 "Do not save", row 1 "Save".
// Its widgets are built by the constructor.
class CHMITagSaveDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMITagSaveDlg(QWidget *parent = nullptr);

    // Makes row m_nSel current; a row outside the list leaves none current.
    void UpdateData();

    // On entry the row to preselect; after OK the chosen row, -1 when none.
    int m_nSel = 0;

private slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();
    void on_listTag_itemDoubleClicked(QListWidgetItem *item);

private:
    QListWidget *m_pList = nullptr;
    QPushButton *m_pOk = nullptr;
    QPushButton *m_pCancel = nullptr;
};
