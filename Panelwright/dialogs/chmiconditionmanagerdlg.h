#pragma once

#include <QtWidgets/QDialog>

class CGVPage;
class CWorkSpaceObj;

// The condition manager: edits the project's conditions in place.
class CHMIConditionManagerDlg : public QDialog
{
    Q_OBJECT
public:
    CHMIConditionManagerDlg(CWorkSpaceObj *project, QWidget *parent = nullptr);

    CWorkSpaceObj *Project() const { return m_pProject; }

    // Opened for a page: its own condition list is the one edited in place.
    CGVPage *m_pPage = nullptr;

private:
    CWorkSpaceObj *m_pProject = nullptr;
};
