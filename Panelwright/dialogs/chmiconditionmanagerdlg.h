#pragma once

#include <QtWidgets/QDialog>

class CWorkSpaceObj;

// The condition manager: edits the project's conditions in place.
class CHMIConditionManagerDlg : public QDialog
{
    Q_OBJECT
public:
    CHMIConditionManagerDlg(CWorkSpaceObj *project, QWidget *parent = nullptr);

    CWorkSpaceObj *Project() const { return m_pProject; }

private:
    CWorkSpaceObj *m_pProject = nullptr;
};
