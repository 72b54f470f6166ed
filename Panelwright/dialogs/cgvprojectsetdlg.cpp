/*
 * Edits a project's settings over a live CWorkSpaceObj. The constructor starts a background
 * look-up of this computer's address and registers the number boxes; UpdateData fills the form,
 * accept lets the dialog end only when the numbers pass, and Save writes the form back. Scripts
 * and condition lists do not wait for Save, since EditScript and EditConditions get references
 * into the project itself.
 */
#include "Panelwright/dialogs/cgvprojectsetdlg.h"

#include "Panelwright/dialogs/chmiconditionsetdlg.h"
#include "Panelwright/dialogs/chmiwindowsdlg.h"
#include "Panelwright/dialogs/spinfieldcheck.h"
#include "Panelwright/forms/ui_cgvprojectsetdlg.h"
#include "Panelwright/panels/chmiscripteditordlg.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/geometry/gvdialogrunner.h"

#include <QtNetwork/QHostAddress>
#include <QtNetwork/QHostInfo>

// The project is neither owned nor copied: it must not be null, as UpdateData reads through it,
// and it must outlive the dialog.
CGVProjectSetDlg::CGVProjectSetDlg(CWorkSpaceObj *project, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_CGVProjectSetDlg)
    , m_pProject(project)
    , m_pNumbers(new SpinFieldCheck(this))
{
    ui->setupUi(this);
    setWindowTitle(tr("Project Setting"));
    const QString host = QHostInfo::localHostName();
    ui->labelName->setText(host);
    // The answer comes later; the form's text stays until then.
    m_nLookup = QHostInfo::lookupHost(host, this, [this](const QHostInfo &info) { HostFound(info); });

    // QT_TR_NOOP only marks the names for translation; tr() in the loop below fetches the text in
    // the user's language.
    const struct
    {
        QSpinBox *box;
        const char *name;
    } fields[] = {
        {ui->boxWidth, QT_TR_NOOP("Default width")},
        {ui->boxHeight, QT_TR_NOOP("Default height")},
        {ui->spinData, QT_TR_NOOP("Data collection interval")},
        {ui->spinScreen, QT_TR_NOOP("Screen refresh interval")},
        {ui->spinBlink, QT_TR_NOOP("Blink Interval")},
        {ui->spinRunW, QT_TR_NOOP("Vantor width")},
        {ui->spinRunH, QT_TR_NOOP("Vantor height")},
        {ui->spinNumber, QT_TR_NOOP("Number of loops")},
        {ui->spinMainPort, QT_TR_NOOP("Main server port")},
        {ui->spinBackPort, QT_TR_NOOP("Alternate server port")},
    };
    for (const auto &f : fields)
        m_pNumbers->Watch(f.box, tr(f.name));
}

CGVProjectSetDlg::~CGVProjectSetDlg()
{
    // A look-up still running is cancelled so that its answer cannot reach a dialog being
    // destroyed; -1 means that none is pending.
    if (m_nLookup >= 0)
        QHostInfo::abortHostLookup(m_nLookup);
}

void CGVProjectSetDlg::HostFound(const QHostInfo &info)
{
    m_nLookup = -1;
    // The last IPv4 address of the list stays shown.
    for (const QHostAddress &address : info.addresses()) {
        // Other addresses are passed over, and a failed look-up brings an empty list; with no
        // match the label keeps its text.
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            ui->labelIP->setText(address.toString());
    }
}

void CGVProjectSetDlg::UpdateData()
{
    const CWorkSpaceObj &p = *m_pProject;
    ui->startPage->setText(m_strStartPage);
    ui->ipEdit->setText(m_strIPAddress);
    ui->boxWidth->setValue(m_nDefWidth);
    ui->boxHeight->setValue(m_nDefHeight);
    ui->spinScreen->setValue(m_nScreenInterval);
    ui->spinData->setValue(m_nDataInterval);
    ui->spinBlink->setValue(m_nBlinkInterval);
    ui->spinRunW->setValue(p.m_nRunWidth);
    ui->spinRunH->setValue(p.m_nRunHeight);
    ui->spinNumber->setValue(p.m_nLoopCount);
    ui->editMainName->setText(p.m_strServerAddress);
    ui->spinMainPort->setValue(p.m_nServerPort);
    ui->editBackName->setText(p.m_strBackupAddress);
    ui->spinBackPort->setValue(p.m_nBackupPort);
    ui->checkAlarm->setChecked(p.m_bSaveAlarms);
    ui->checkSave->setChecked(p.m_bSaveHistory);
    ui->checkHighSpeed->setChecked(p.m_bKeepPages);
    ui->checkRightMenu->setChecked(p.m_bNoContextMenu);
    ui->checkFullScreen->setChecked(p.m_bFullScreen);
    ui->checkOnTop->setChecked(p.m_bStayOnTop);
    // These six boxes report whether a script or expression has text. setChecked does not emit
    // clicked, so filling them clears nothing.
    ui->checkInit->setChecked(!p.m_strStartScript.isEmpty());
    ui->checkTimer->setChecked(!p.m_strTimerScript.isEmpty());
    ui->checkExit->setChecked(!p.m_strExitScript.isEmpty());
    ui->checkS1->setChecked(!p.m_strStartExpression.isEmpty());
    ui->checkT1->setChecked(!p.m_strTimerExpression.isEmpty());
    ui->checkE1->setChecked(!p.m_strExitExpression.isEmpty());
    ui->comboType->setCurrentIndex(p.m_nStationRole);
    // Also when the index did not change, the fields follow the role.
    on_comboType_currentIndexChanged(ui->comboType->currentIndex());
}

// Meant to run after acceptance, when the numbers have been checked. Scripts and expressions are
// absent because the project already holds them. The address and port fields are stored even while
// disabled, so a role that switches them off keeps their values.
void CGVProjectSetDlg::Save()
{
    CWorkSpaceObj &p = *m_pProject;
    m_strStartPage = ui->startPage->text();
    m_strIPAddress = ui->ipEdit->text();
    m_nDefWidth = ui->boxWidth->value();
    m_nDefHeight = ui->boxHeight->value();
    m_nScreenInterval = ui->spinScreen->value();
    m_nDataInterval = ui->spinData->value();
    m_nBlinkInterval = ui->spinBlink->value();
    p.m_nRunWidth = ui->spinRunW->value();
    p.m_nRunHeight = ui->spinRunH->value();
    p.m_nLoopCount = ui->spinNumber->value();
    p.m_nStationRole = ui->comboType->currentIndex();
    p.m_strServerAddress = ui->editMainName->text();
    p.m_nServerPort = ui->spinMainPort->value();
    p.m_strBackupAddress = ui->editBackName->text();
    p.m_nBackupPort = ui->spinBackPort->value();
    p.m_bSaveAlarms = ui->checkAlarm->isChecked();
    p.m_bSaveHistory = ui->checkSave->isChecked();
    p.m_bKeepPages = ui->checkHighSpeed->isChecked();
    p.m_bNoContextMenu = ui->checkRightMenu->isChecked();
    p.m_bFullScreen = ui->checkFullScreen->isChecked();
    p.m_bStayOnTop = ui->checkOnTop->isChecked();
}

void CGVProjectSetDlg::accept()
{
    // Skipping QDialog::accept keeps the dialog open, so the owner's Save is not reached with a
    // bad number.
    if (m_pNumbers->Check())
        QDialog::accept();
}

void CGVProjectSetDlg::on_btnSelect_clicked()
{
    CHMIWindowsDlg dlg(this);
    dlg.m_sSelected = m_strStartPage;
    dlg.UpdateData();
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return;
    dlg.Save();
    m_strStartPage = dlg.m_sSelected;
    ui->startPage->setText(m_strStartPage);
}

// The editor gets a copy, and the project's string changes only after the editor's own OK. The box
// then shows whether text is left: deleting the whole script unticks it.
void CGVProjectSetDlg::EditScript(QString &script, QCheckBox *shown)
{
    CHMIScriptEditorDlg dlg(this);
    dlg.SetProjectScript(true);
    dlg.m_strScript = script;
    dlg.UpdateData();
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return;
    dlg.Save();
    script = dlg.m_strScript;
    shown->setChecked(!script.isEmpty());
}

void CGVProjectSetDlg::on_btnStartScript_clicked()
{
    EditScript(m_pProject->m_strStartScript, ui->checkInit);
}

void CGVProjectSetDlg::on_btnTimerScript_clicked()
{
    EditScript(m_pProject->m_strTimerScript, ui->checkTimer);
}

void CGVProjectSetDlg::on_btnExitScript_clicked()
{
    EditScript(m_pProject->m_strExitScript, ui->checkExit);
}

// Works as EditScript does, on a condition list. The list must be in the dialog before its
// UpdateData, and Save must run before the result is read, or the old list would come back.
void CGVProjectSetDlg::EditConditions(const QString &title, QString &conditions, QCheckBox *shown)
{
    CHMIConditionSetDlg dlg(this);
    dlg.m_sTitle = title;
    dlg.m_sConditions = conditions;
    dlg.UpdateData();
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return;
    dlg.Save();
    conditions = dlg.m_sConditions;
    shown->setChecked(!conditions.isEmpty());
}

void CGVProjectSetDlg::on_btnInit_clicked()
{
    EditConditions(tr("Start Conditions"), m_pProject->m_strStartExpression, ui->checkS1);
}

void CGVProjectSetDlg::on_btnTimer1_clicked()
{
    EditConditions(tr("Timer1 Conditions"), m_pProject->m_strTimerExpression, ui->checkT1);
}

void CGVProjectSetDlg::on_btnClose_clicked()
{
    EditConditions(tr("Exit Conditions"), m_pProject->m_strExitExpression, ui->checkE1);
}

void CGVProjectSetDlg::on_comboType_currentIndexChanged(int index)
{
    // Index 1 switches the four server fields off; other indexes, including -1 for an empty
    // selection, leave them on.
    const bool enabled = index != 1;
    ui->editMainName->setEnabled(enabled);
    ui->editBackName->setEnabled(enabled);
    ui->spinBackPort->setEnabled(enabled);
    ui->spinMainPort->setEnabled(enabled);
}

// Unticking empties the project's expression at once, and cancelling this dialog does not bring it
// back. Ticking stores nothing, so a box with no expression behind it returns unticked when
// UpdateData next runs. The two slots below do the same for the timer and exit expressions.
void CGVProjectSetDlg::on_checkS1_clicked()
{
    if (!ui->checkS1->isChecked())
        m_pProject->m_strStartExpression.clear();
}

void CGVProjectSetDlg::on_checkT1_clicked()
{
    if (!ui->checkT1->isChecked())
        m_pProject->m_strTimerExpression.clear();
}

void CGVProjectSetDlg::on_checkE1_clicked()
{
    if (!ui->checkE1->isChecked())
        m_pProject->m_strExitExpression.clear();
}
