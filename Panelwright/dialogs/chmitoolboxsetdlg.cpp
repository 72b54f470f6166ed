/*
 * Edits the title, description, type code and split flag of a toolbox symbol. UpdateData loads the
 * fields from the members and Save writes them back, with no check of the values in between.
 */
#include "Panelwright/dialogs/chmitoolboxsetdlg.h"

#include "Panelwright/forms/ui_chmitoolboxsetdlg.h"

#include <algorithm>

CHMIToolBoxSetDlg::CHMIToolBoxSetDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_CHMIToolBoxSetDlg)
{
    ui->setupUi(this);
    setWindowTitle(tr("ToolBox Setting"));
}

CHMIToolBoxSetDlg::~CHMIToolBoxSetDlg() = default;

void CHMIToolBoxSetDlg::UpdateData()
{
    // The element type is spelled out because the fields are of different widget classes.
    for (QWidget *field : std::initializer_list<QWidget *>{ui->editTitle, ui->editDesc, ui->spinType}) {
        QFont font = field->font();
        font.setPointSize(13);
        field->setFont(font);
    }
    ui->editTitle->setFocus();
    ui->editTitle->setText(m_sTitle);
    ui->editDesc->setText(m_sDesc);
    // Types from 0 to 99999 are typed; a symbol's code outside them survives
    // an OK unchanged.
    ui->spinType->setRange(std::min(0, m_nType), std::max(99999, m_nType));
    // The range has to be set first, since a spin box clamps what setValue gives it. A code of
    // 120000 widens the range to 0..120000 and so comes back from Save as 120000.
    ui->spinType->setValue(m_nType);
    ui->checkSplit->setChecked(m_bSplit);
}

void CHMIToolBoxSetDlg::Save()
{
    m_sTitle = ui->editTitle->text();
    m_sDesc = ui->editDesc->text();
    m_nType = ui->spinType->value();
    m_bSplit = ui->checkSplit->isChecked();
}

void CHMIToolBoxSetDlg::on_CHMIToolBoxSetDlg_accepted()
{
}
