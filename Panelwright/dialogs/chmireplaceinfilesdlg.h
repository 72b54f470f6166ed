#pragma once

#include "Panelwright/dialogs/chmifindinfilesdlg.h"

#include <QtWidgets/QDialog>

#include <memory>

class QCheckBox;
class Ui_CHMIReplaceInFilesDlg;

// "Replace In Files...": pattern, replacement, case and scope of a
// replacement over the project's page files and scripts.
class CHMIReplaceInFilesDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIReplaceInFilesDlg(QWidget *parent = nullptr);
    ~CHMIReplaceInFilesDlg() override;

    void UpdateData();
    void Save();

    QString m_strFind;
    QString m_strReplace;
    bool m_bCase = false;
    // The caller's, handed back as it came.
    int m_nSearchMode = 0;
    HMIFindScope m_scope;

private slots:
    void on_btnFind_clicked();
    void on_btnCancel_clicked();
    void on_checkAll_clicked();

private:
    void Boxes(QCheckBox *boxes[HMIFindScope::Count]) const;
    std::unique_ptr<Ui_CHMIReplaceInFilesDlg> ui;
};
