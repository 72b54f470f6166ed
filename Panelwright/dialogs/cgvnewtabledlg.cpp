#include "Panelwright/dialogs/cgvnewtabledlg.h"

CGVNewTableDlg::CGVNewTableDlg(QWidget *parent)
    : QDialog(parent)
{
}
