#include "Panelwright/dialogs/cgvnewprojectdlg.h"

CGVNewProjectDlg::CGVNewProjectDlg(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("New Project"));
}
