/*
 * Loads the form and hands its list to the base class as m_pList.
 */
#include "Panelwright/dialogs/chmitagtypedlg.h"

#include "Panelwright/forms/ui_chmitagtypedlg.h"

CHMITagTypeDlg::CHMITagTypeDlg(QWidget *parent)
    : TagListPickDlg(parent)
    , ui(new Ui_CHMITagTypeDlg)
{
    ui->setupUi(this);
    m_pList = ui->listTag;
    setWindowTitle(tr("Edit"));
}

CHMITagTypeDlg::~CHMITagTypeDlg() = default;
