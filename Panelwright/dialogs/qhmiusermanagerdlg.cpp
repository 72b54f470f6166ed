#include "Panelwright/dialogs/qhmiusermanagerdlg.h"

QHMIUserManagerDlg::QHMIUserManagerDlg(CWorkSpaceObj *project, QWidget *parent)
    : QDialog(parent)
    , m_pProject(project)
{
    setWindowTitle(tr("User Manager"));
}
