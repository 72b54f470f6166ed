#include "Panelwright/dialogs/cgvprojectsetdlg.h"

CGVProjectSetDlg::CGVProjectSetDlg(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Project Setting"));
}
