#pragma once

#include <QtWidgets/QDialog>

#include <memory>

class Ui_CHMIExportDlg;

// Folder, file name and target size of a DXF drawing of the page.
class CHMIExportDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIExportDlg(QWidget *parent = nullptr);
    ~CHMIExportDlg() override;

    // The controls into the members.
    void Save();
    // The folder shown and taken unless the user picks another.
    void SetFolder(const QString &folder);

    QString m_strName = QStringLiteral("Sample.dxf");
    QString m_strPath = QStringLiteral("c:/temp/");
    int m_nWidth = 1000;
    int m_nHeight = 1000;

private slots:
    void on_btnDir_clicked();
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    std::unique_ptr<Ui_CHMIExportDlg> ui;
};
