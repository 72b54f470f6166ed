#include "Panelwright/dialogs/cgvdevicemanagerdlg.h"

CGVDeviceManagerDlg::CGVDeviceManagerDlg(CWorkSpaceObj *project, QWidget *parent)
    : QDialog(parent)
    , m_pProject(project)
{
    setWindowTitle(tr("IO Device Manager"));
}
