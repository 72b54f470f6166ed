/*
 * Copies six designer options between public members and the form: UpdateData loads them before
 * the dialog runs, Save takes them back after OK.
 */
#include "Panelwright/dialogs/cgvprojsetdlg.h"

#include "Panelwright/forms/ui_cgvprojsetdlg.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QSpinBox>

CGVProjSetDlg::CGVProjSetDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_CGVProjSetDlg)
{
    ui->setupUi(this);
    setWindowTitle(tr("Project Setting"));
}

CGVProjSetDlg::~CGVProjSetDlg() = default;

// setValue holds each number to the range of its box, so a member outside that range comes back
// from Save limited, even when the user changed nothing.
void CGVProjSetDlg::UpdateData()
{
    ui->autoTime->setValue(m_nAutoSave);
    ui->spinType->setValue(m_nPortType);
    ui->spinBoxW->setValue(m_nPortWidth);
    ui->spinBoxH->setValue(m_nPortHeight);
    ui->spinDXF->setValue(m_dDXFScale);
    ui->checkAutoLink->setChecked(m_bAutoLink);
}

void CGVProjSetDlg::Save()
{
    m_nAutoSave = ui->autoTime->value();
    m_nPortType = ui->spinType->value();
    m_nPortWidth = ui->spinBoxW->value();
    m_nPortHeight = ui->spinBoxH->value();
    m_dDXFScale = ui->spinDXF->value();
    m_bAutoLink = ui->checkAutoLink->isChecked();
}

// Save reads the box again: its state at OK is what counts.
void CGVProjSetDlg::on_checkAutoLink_clicked()
{
    m_bAutoLink = !m_bAutoLink;
}
