/*
 * Edits a page's settings on a copy held in public members. SetPageSize, SetShowGrid and
 * UpdateData load the form before the dialog runs, and on_btnOK_clicked reads it back after
 * checking both timer periods. Condition lists and scripts take another path: their sub-dialogs
 * write straight into the members when accepted, and OK leaves those strings alone. The boxes
 * beside the conditions mirror whether a list has text, and unticking one empties its list.
 */
#include "Panelwright/dialogs/cgvpagesetdlg.h"

#include "Panelwright/dialogs/cgvdevicemodels.h"
#include "Panelwright/dialogs/chmiconditionsetdlg.h"
#include "Panelwright/dialogs/chmiimageselectdlg.h"
#include "Panelwright/forms/ui_cgvpagesetdlg.h"
#include "Panelwright/panels/chmiscripteditordlg.h"
#include "Panelwright/panels/colors/colorbutton.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"

#include <climits>

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

CGVPageSetDlg::CGVPageSetDlg(QWidget *parent)
    : QDialog(parent)
    , m_ui(new Ui_CGVPageSetDlg)
{
    m_ui->setupUi(this);
    setWindowTitle(tr("Page Setting"));
}

// The form object is held by a plain pointer and deleted by hand; what Form() returned ends with
// it.
CGVPageSetDlg::~CGVPageSetDlg()
{
    delete m_ui;
}

// UpdateData does not load the size, so the owner calls this too. OK reads both boxes into
// m_nWidth and m_nHeight whatever they hold, and without this call that is the form's own numbers.
void CGVPageSetDlg::SetPageSize(int width, int height)
{
    m_ui->spinW->setValue(width);
    m_ui->spinH->setValue(height);
}

void CGVPageSetDlg::SetShowGrid(int show)
{
    // Zero leaves the box in its present state. m_bShowGrid is not set here but on a click or on
    // OK.
    if (show)
        m_ui->showGrid->setChecked(true);
}

void CGVPageSetDlg::UpdateData()
{
    QFont big = m_ui->editTitle->font();
    big.setPointSize(13);
    m_ui->editTitle->setFont(big);
    m_ui->editImage->setFont(big);
    m_ui->editTitle->setFocus();
    // setChecked does not emit clicked, so loading the boxes does not run the slots below that
    // flip flags or clear conditions.
    m_ui->gridSnap->setChecked(m_bGridSnap);
    m_ui->BorderSnap->setChecked(m_bBorderSnap);
    m_ui->AngleSnap->setChecked(m_bAngleSnap);
    m_ui->Ortho->setChecked(m_bOrtho);
    m_ui->BigOrtho->setChecked(m_bBigOrtho);
    m_ui->checkHelpLine->setChecked(m_bHelpLineSnap);
    m_ui->checkSpot->setChecked(m_bVertexSnap);
    m_ui->checkCenterSnap->setChecked(m_bCenterSnap);
    m_ui->btnCanvasColor->SetColorNoSignal(m_clrBack);
    m_ui->btnGridColor->SetColorNoSignal(m_clrGrid);
    m_ui->editTitle->setText(m_strTitle);
    m_ui->editImage->setText(m_strImage);
    m_ui->checkAutoClose->setChecked(m_bAutoClose);
    m_ui->closeFocus->setChecked(m_bCloseFocus);
    m_ui->time1Edit->setText(QString::number(m_nTimer1));
    m_ui->time2Edit->setText(QString::number(m_nTimer2));
    // These boxes are derived, not stored: ticked means that the condition text is not empty.
    m_ui->checkInit->setChecked(!m_strOpenCondition.isEmpty());
    m_ui->checkTimer1->setChecked(!m_strTimer1Condition.isEmpty());
    m_ui->checkTimer2->setChecked(!m_strTimer2Condition.isEmpty());
    m_ui->checkClose->setChecked(!m_strCloseCondition.isEmpty());
    QFont marked(QStringLiteral("Arial"), 12, 75);
    const QPair<QPushButton *, const QString *> scripts[] = {{m_ui->btnInitScript, &m_strOpenScript},
                                                            {m_ui->btnTimer1Script, &m_strTimer1Script},
                                                            {m_ui->btnTimer2Script, &m_strTimer2Script},
                                                            {m_ui->btnCloseScript, &m_strCloseScript}};
    for (const auto &script : scripts) {
        if (!script.second->isEmpty())
            script.first->setFont(marked);
    }
    m_ui->spinX->setValue(m_nX);
    m_ui->spinY->setValue(m_nY);
    // The mode is the item's index in the list, so reordering the form's items would change what
    // an existing number selects.
    m_ui->comboType->setCurrentIndex(m_nImageMode);
}

void CGVPageSetDlg::on_btnOK_clicked()
{
    // A period of 0 would run the page timer without pause.
    const QPair<QLineEdit *, QString> periods[] = {{m_ui->time1Edit, tr("Timer 1 time")},
                                                   {m_ui->time2Edit, tr("Timer 2 time")}};
    // CheckWhole answers with the reason for a refusal, empty when there is none. The loop stops
    // at the first bad field and selects its text for retyping; the upper limit INT_MAX keeps the
    // later toInt within an int.
    for (const auto &period : periods) {
        const QString why = GVDeviceModels::CheckWhole(period.second, period.first->text(), 1, INT_MAX, false);
        if (!why.isEmpty()) {
            GVMessageBox(this, QMessageBox::Warning, tr("Page Setting"), why, QMessageBox::Ok);
            period.first->setFocus();
            period.first->selectAll();
            return;
        }
    }
    m_nWidth = m_ui->spinW->value();
    m_nHeight = m_ui->spinH->value();
    m_bShowGrid = m_ui->showGrid->isChecked();
    m_bGridSnap = m_ui->gridSnap->isChecked();
    m_bBorderSnap = m_ui->BorderSnap->isChecked();
    m_bAngleSnap = m_ui->AngleSnap->isChecked();
    m_bOrtho = m_ui->Ortho->isChecked();
    m_bBigOrtho = m_ui->BigOrtho->isChecked();
    m_bHelpLineSnap = m_ui->checkHelpLine->isChecked();
    m_bVertexSnap = m_ui->checkSpot->isChecked();
    m_bCenterSnap = m_ui->checkCenterSnap->isChecked();
    m_clrBack = m_ui->btnCanvasColor->color();
    m_clrGrid = m_ui->btnGridColor->color();
    m_nTimer1 = m_ui->time1Edit->text().trimmed().toInt(nullptr, 10);
    m_nTimer2 = m_ui->time2Edit->text().trimmed().toInt(nullptr, 10);
    m_strTitle = m_ui->editTitle->text();
    m_strImage = m_ui->editImage->text();
    m_bAutoClose = m_ui->checkAutoClose->isChecked();
    m_bCloseFocus = m_ui->closeFocus->isChecked();
    m_nX = m_ui->spinX->value();
    m_nY = m_ui->spinY->value();
    m_nImageMode = m_ui->comboType->currentIndex();
    accept();
}

void CGVPageSetDlg::on_btnCancel_clicked()
{
    reject();
}

void CGVPageSetDlg::on_btnSelect_clicked()
{
    // A chosen picture must also go into the field, because OK takes m_strImage from there.
    if (CHMIImageSelectDlg::ChoosePicture(this, m_strImage))
        m_ui->editImage->setText(m_strImage);
}

// The reference leads to one of the members and is written only after acceptance. Setting the box
// from the result does not emit clicked, so the clearing slots stay out of it; a list left empty
// unticks the box.
void CGVPageSetDlg::EditConditions(QString &conditions, const QString &title, QCheckBox *box)
{
    CHMIConditionSetDlg dialog(this);
    dialog.m_sTitle = title;
    dialog.m_sConditions = conditions;
    dialog.UpdateData();
    if (RunHMIDialog(dialog) != QDialog::Accepted)
        return;
    dialog.Save();
    conditions = dialog.m_sConditions;
    box->setChecked(!conditions.isEmpty());
}

void CGVPageSetDlg::on_btnInit_clicked()
{
    EditConditions(m_strOpenCondition, tr("Open Page Conditions"), m_ui->checkInit);
}

void CGVPageSetDlg::on_btnTimer1_clicked()
{
    EditConditions(m_strTimer1Condition, tr("Timer1 Conditions"), m_ui->checkTimer1);
}

void CGVPageSetDlg::on_btnTimer2_clicked()
{
    EditConditions(m_strTimer2Condition, tr("Timer2 Conditions"), m_ui->checkTimer2);
}

void CGVPageSetDlg::on_btnClose_clicked()
{
    EditConditions(m_strCloseCondition, tr("Close Page Conditions"), m_ui->checkClose);
}

// The button keeps its font after an edit: bold marks what the page had.
void CGVPageSetDlg::EditScript(QString &script)
{
    CHMIScriptEditorDlg dialog(this);
    dialog.m_strScript = script;
    dialog.UpdateData();
    if (RunHMIDialog(dialog) != QDialog::Accepted)
        return;
    dialog.Save();
    script = dialog.m_strScript;
}

void CGVPageSetDlg::on_btnInitScript_clicked()
{
    EditScript(m_strOpenScript);
}

void CGVPageSetDlg::on_btnTimer1Script_clicked()
{
    EditScript(m_strTimer1Script);
}

void CGVPageSetDlg::on_btnTimer2Script_clicked()
{
    EditScript(m_strTimer2Script);
}

void CGVPageSetDlg::on_btnCloseScript_clicked()
{
    EditScript(m_strCloseScript);
}

// This slot and the seven after it flip their flag on a click, but OK assigns the flag from the
// box again, so the box decides the outcome. The centre snap box has no such slot and is read on
// OK only.
void CGVPageSetDlg::on_showGrid_clicked()
{
    m_bShowGrid = !m_bShowGrid;
}

void CGVPageSetDlg::on_gridSnap_clicked()
{
    m_bGridSnap = !m_bGridSnap;
}

void CGVPageSetDlg::on_BorderSnap_clicked()
{
    m_bBorderSnap = !m_bBorderSnap;
}

void CGVPageSetDlg::on_AngleSnap_clicked()
{
    m_bAngleSnap = !m_bAngleSnap;
}

void CGVPageSetDlg::on_Ortho_clicked()
{
    m_bOrtho = !m_bOrtho;
}

void CGVPageSetDlg::on_BigOrtho_clicked()
{
    m_bBigOrtho = !m_bBigOrtho;
}

void CGVPageSetDlg::on_checkHelpLine_clicked()
{
    m_bHelpLineSnap = !m_bHelpLineSnap;
}

void CGVPageSetDlg::on_checkSpot_clicked()
{
    m_bVertexSnap = !m_bVertexSnap;
}

// Unchecking a condition box clears its condition; checking restores nothing.
void CGVPageSetDlg::on_checkInit_clicked()
{
    // The box already has its new state when clicked arrives, so unchecked here means that the
    // user has just removed the tick. A tick with no condition text behind it is lost at the next
    // UpdateData.
    if (!m_ui->checkInit->isChecked())
        m_strOpenCondition.clear();
}

void CGVPageSetDlg::on_checkTimer1_clicked()
{
    if (!m_ui->checkTimer1->isChecked())
        m_strTimer1Condition.clear();
}

void CGVPageSetDlg::on_checkTimer2_clicked()
{
    if (!m_ui->checkTimer2->isChecked())
        m_strTimer2Condition.clear();
}

void CGVPageSetDlg::on_checkClose_clicked()
{
    if (!m_ui->checkClose->isChecked())
        m_strCloseCondition.clear();
}
