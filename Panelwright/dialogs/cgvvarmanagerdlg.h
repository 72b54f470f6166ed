#pragma once

#include <QtCore/QStringList>
#include <QtWidgets/QDialog>

class CWorkSpaceObj;

// The variable manager: edits the project's tags in place.
class CGVVarManagerDlg : public QDialog
{
    Q_OBJECT
public:
    CGVVarManagerDlg(CWorkSpaceObj *project, QWidget *parent = nullptr);

    CWorkSpaceObj *Project() const { return m_pProject; }

    // Picker text: the name the caller has; afterwards the picked one.
    QString m_strSelName;
    // The names picked in multiple-pick mode.
    QStringList m_listSelNames;
    bool m_bSelectOne = true;
    // Multiple pick; goes before m_bSelectOne.
    bool m_bSelectMany = false;

private:
    CWorkSpaceObj *m_pProject = nullptr;
};
