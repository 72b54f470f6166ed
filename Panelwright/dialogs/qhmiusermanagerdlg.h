#pragma once

#include <QtWidgets/QDialog>

class CWorkSpaceObj;

// The user manager: edits the project's users in place.
class QHMIUserManagerDlg : public QDialog
{
    Q_OBJECT
public:
    QHMIUserManagerDlg(CWorkSpaceObj *project, QWidget *parent = nullptr);

    CWorkSpaceObj *Project() const { return m_pProject; }

private:
    CWorkSpaceObj *m_pProject = nullptr;
};
