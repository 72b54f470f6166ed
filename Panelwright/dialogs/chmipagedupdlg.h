#pragma once

#include <QtCore/QStringList>
#include <QtWidgets/QDialog>

class QListWidget;
class QListWidgetItem;
class QPushButton;

// Which page of the document to duplicate; the owner fills the names and
// the row, and reads the row back after OK.
class CHMIPageDupDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIPageDupDlg(QWidget *parent = nullptr);
    ~CHMIPageDupDlg() override;

    // The names into the list, then the row selected.
    void UpdateData();

    QStringList m_listPages;
    int m_nSel = 0;

    QListWidget *listOpt = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

private slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();
    void on_listOpt_itemDoubleClicked(QListWidgetItem *item);
};
