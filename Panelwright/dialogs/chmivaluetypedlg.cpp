#include "Panelwright/dialogs/chmivaluetypedlg.h"

#include "Panelwright/forms/ui_chmivaluetypedlg.h"

CHMIValueTypeDlg::CHMIValueTypeDlg(QWidget *parent)
    : TagListPickDlg(parent)
    , ui(new Ui_CHMIValueTypeDlg)
{
    ui->setupUi(this);
    m_pList = ui->listTag;
    setWindowTitle(tr("Modify"));
}

CHMIValueTypeDlg::~CHMIValueTypeDlg() = default;
