#include "Panelwright/dialogs/cgvvarmanagerdlg.h"

CGVVarManagerDlg::CGVVarManagerDlg(CWorkSpaceObj *project, QWidget *parent)
    : QDialog(parent)
    , m_pProject(project)
{
    setWindowTitle(tr("Variable Manager"));
}
