#include "Panelwright/dialogs/chmiconditionmanagerdlg.h"

CHMIConditionManagerDlg::CHMIConditionManagerDlg(CWorkSpaceObj *project, QWidget *parent)
    : QDialog(parent)
    , m_pProject(project)
{
    setWindowTitle(tr("Condition Manager"));
}
