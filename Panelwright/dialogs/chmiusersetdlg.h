#pragma once

#include <QtWidgets/QDialog>

#include <memory>

class CWorkSpaceObj;
class Ui_CHMIUserSetDlg;

// Edits one user: a new one, or an existing one while m_bEdit is set. The
// password members carry what was typed, never a stored password: in edit
// mode they start empty, and empty leaves the stored one.
class CHMIUserSetDlg : public QDialog
{
    Q_OBJECT
public:
    // The project is asked whether a new name is taken.
    explicit CHMIUserSetDlg(QWidget *parent = nullptr, CWorkSpaceObj *project = nullptr);
    ~CHMIUserSetDlg() override;

    void UpdateData();
    void Save();

    QString m_sName;
    QString m_sTrueName;
    QString m_sPass;
    QString m_sDesc;
    int m_nType = 0;
    bool m_bEdit = false;
    int m_bDesigner = 1;
    int m_bPlayer = 1;
    int m_bExit = 1;
    int m_nExtra = 0;
    QString m_sAllowPage;

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();
    void on_btnSel_clicked();

private:
    std::unique_ptr<Ui_CHMIUserSetDlg> ui;
    CWorkSpaceObj *m_pProject = nullptr;
    // The name the edited user had, which it may keep.
    QString m_sFormerName;
};
