/*
 * Edits a shape's rotation: expression, start and end angle as plain text, and the pivot shape.
 * m_pView has to be set before UpdateData(), which lists the named shapes of that editor's page as
 * pivots. Save() copies the fields back to the members.
 */
#include "Panelwright/dialogs/chmirotatesetdlg.h"

#include "Panelwright/dialogs/chmiexpresssetdlg.h"
#include "Panelwright/dialogs/editorpage.h"
#include "Panelwright/forms/ui_chmirotatesetdlg.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"

#include <QtWidgets/QGraphicsView>

CHMIRotateSetDlg::CHMIRotateSetDlg(QWidget *parent)
    : QDialog(parent)
    , m_sTitle(tr("Value Animate"))
    , m_sTips(tr("Value Change Animate"))
    , ui(new Ui_CHMIRotateSetDlg)
{
    ui->setupUi(this);
}

CHMIRotateSetDlg::~CHMIRotateSetDlg() = default;

void CHMIRotateSetDlg::UpdateData()
{
    ui->tagEdit->setText(m_sTag);
    setWindowTitle(m_sTitle);
    ui->labelTips->setText(m_sTips);
    ui->editMin->setText(m_sStartAngle);
    ui->editMax->setText(m_sEndAngle);
    ui->comboCenter->setCurrentText(m_sCenter);
    QFont font = ui->tagEdit->font();
    font.setPointSize(13);
    ui->tagEdit->setFont(font);
    ui->tagEdit->setFocus();
    const CGVPage *page = m_pView ? GVEditorPage(m_pView) : nullptr;
    // Without a view the pivot list is not rebuilt; the other fields are already filled by now.
    if (!m_pView)
        return;
    const QIcon icon(QStringLiteral(":/images/pj_var.png"));
    ui->comboCenter->clear();
    // The first entry is the shape's own centre.
    ui->comboCenter->addItem(icon, QString());
    for (unsigned long i = 0, n = page ? page->count() : 0; i < n; ++i) {
        // Shapes without a key are left out: an empty name already stands for the shape's own
        // centre.
        const QString key = page->GetObj(i)->GetKeyId1();
        if (!key.isEmpty())
            ui->comboCenter->addItem(icon, key);
    }
    // A pivot that is no longer on the page falls back to the own centre.
    ui->comboCenter->setCurrentIndex(std::max(0, ui->comboCenter->findText(m_sCenter, Qt::MatchExactly)));
}

void CHMIRotateSetDlg::Save()
{
    m_sTag = ui->tagEdit->text();
    m_sStartAngle = ui->editMin->text();
    m_sEndAngle = ui->editMax->text();
    // Without a page to list the pivots the stored one is kept.
    if (ui->comboCenter->count() > 0)
        m_sCenter = ui->comboCenter->currentText();
}

void CHMIRotateSetDlg::on_btnSelect_clicked()
{
    CHMIExpressSetDlg::PickInto(this, ui->tagEdit);
}

// Accepting stores nothing; the fields reach the members only through Save().
void CHMIRotateSetDlg::on_CHMIRotateSetDlg_accepted() {}
