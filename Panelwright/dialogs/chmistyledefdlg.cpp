#include "Panelwright/dialogs/chmistyledefdlg.h"

CHMIStyleDefDlg::CHMIStyleDefDlg(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Style Setting"));
}
