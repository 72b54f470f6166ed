#pragma once

#include <QtWidgets/QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The folder the static HTML site of the project's pages is written to.
class CHMIExportHtmlDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIExportHtmlDlg(QWidget *parent = nullptr);
    ~CHMIExportHtmlDlg() override;

    // The folder typed, or "OutProjects" in the user's data folder when the
    // field is empty.
    QString GetFolder() const;

    QLabel *label_2 = nullptr;
    QLineEdit *editPath = nullptr;
    QPushButton *btnSelectPath = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

private slots:
    void on_btnSelectPath_clicked();
    void on_btnOK_clicked();
    void on_btnCancel_clicked();
};
