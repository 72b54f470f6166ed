#pragma once

#include <QtWidgets/QDialog>

class CWorkSpaceObj;

// The variable manager: edits the project's tags in place.
class CGVVarManagerDlg : public QDialog
{
    Q_OBJECT
public:
    CGVVarManagerDlg(CWorkSpaceObj *project, QWidget *parent = nullptr);

    CWorkSpaceObj *Project() const { return m_pProject; }

private:
    CWorkSpaceObj *m_pProject = nullptr;
};
