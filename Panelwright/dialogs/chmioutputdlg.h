#pragma once

#include <QtWidgets/QDialog>

class CWorkSpaceObj;
class Ui_CHMIOutputDlg;

// The release command's last question: the station's network roles, the
// target platform, the runtime's file name and the output folder. It edits
// the project and the main window's two release strings, holding none of
// its own.
class CHMIOutputDlg : public QDialog
{
    Q_OBJECT
public:
    CHMIOutputDlg(CWorkSpaceObj *project, QString *exeName, QString *outputFolder, QWidget *parent = nullptr);
    ~CHMIOutputDlg() override;

    // The open project's folder, which no release may touch.
    void SetProjectFolder(const QString &folder) { m_strProjectFolder = folder; }

    void UpdateData();
    void Save();

    // Whether a release may empty and fill the folder: not empty, relative
    // or a root, not the home or the designer's folder or one holding them,
    // and not the project folder, one holding it or one inside it. The
    // reason when not.
    static bool CheckOutputFolder(const QString &folder, const QString &projectFolder, QString *reason);
    // A release leaves this file in its folder, so the next one may empty
    // the folder without asking.
    static QString ReleaseStampName();
    static bool WriteReleaseStamp(const QString &folder);

    Ui_CHMIOutputDlg *Form() const { return ui; }

public slots:
    void on_btnSel_clicked();
    void on_comboTar_currentIndexChanged(int index);
    void on_btnOK_clicked();
    void on_btnCel_clicked();

protected:
    // The folder chooser; empty when cancelled. Tests answer it without a
    // modal dialog.
    virtual QString ChooseFolder(const QString &start);

private:
    Ui_CHMIOutputDlg *ui = nullptr;
    CWorkSpaceObj *m_pProject = nullptr;
    QString *m_pExeName = nullptr;
    QString *m_pOutputFolder = nullptr;
    QString m_strProjectFolder;
};
