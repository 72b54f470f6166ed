#include "Panelwright/dialogs/chmiusersetdlg.h"

#include "Panelwright/dialogs/chmiwindowsdlg.h"
#include "Panelwright/forms/ui_chmiusersetdlg.h"
#include "Vantor/core/userobj.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/geometry/gvstringhelpers.h"

namespace {
// A typed password must be longer than this.
const int kShortestRefused = 5;
} // namespace

CHMIUserSetDlg::CHMIUserSetDlg(QWidget *parent, CWorkSpaceObj *project)
    : QDialog(parent)
    , ui(new Ui_CHMIUserSetDlg)
    , m_pProject(project)
{
    ui->setupUi(this);
    setWindowTitle(tr("User Setting"));
}

CHMIUserSetDlg::~CHMIUserSetDlg() = default;

void CHMIUserSetDlg::UpdateData()
{
    ui->comboType->setCurrentIndex(m_nType >= 0 && m_nType < ui->comboType->count() ? m_nType : -1);
    ui->editName->setText(m_sName);
    ui->editTrueName->setText(m_sTrueName);
    ui->editPass->setText(m_sPass);
    ui->editPassAgain->clear();
    ui->editAllowPage->setText(m_sAllowPage);
    ui->editDesc->setText(m_sDesc);
    ui->checkDesigner->setChecked(m_bDesigner != 0);
    ui->checkPlayer->setChecked(m_bPlayer != 0);
    ui->checkExit->setChecked(m_bExit != 0);
    m_sFormerName = m_sName;
}

void CHMIUserSetDlg::Save()
{
    // A group the box does not offer stays as it was.
    if (ui->comboType->currentIndex() >= 0)
        m_nType = ui->comboType->currentIndex();
    m_sName = ui->editName->text();
    m_sTrueName = ui->editTrueName->text();
    // Written with "&" whichever separator was typed.
    m_sAllowPage = CUserObj::JoinAllowedPages(CUserObj::SplitAllowedPages(ui->editAllowPage->text()));
    m_sPass = ui->editPass->text();
    m_sDesc = ui->editDesc->text();
    m_bDesigner = ui->checkDesigner->isChecked() ? 1 : 0;
    m_bPlayer = ui->checkPlayer->isChecked() ? 1 : 0;
    m_bExit = ui->checkExit->isChecked() ? 1 : 0;
    // Listed pages restrict the user; none leaves every page open.
    m_nExtra = m_sAllowPage.trimmed().isEmpty() ? 0 : 1;
}

void CHMIUserSetDlg::on_btnOK_clicked()
{
    // A refusal says why and leaves the field to mend in front.
    const auto refuse = [](const QString &why, QLineEdit *field) {
        AfxMessageBox(why);
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
    };
    const QString pass = ui->editPass->text();
    if (!m_bEdit || !pass.isEmpty()) {
        if (pass.size() <= kShortestRefused) {
            refuse(tr("The password must have at least %1 characters!").arg(kShortestRefused + 1), ui->editPass);
            return;
        }
        if (ui->editPassAgain->text() != pass) {
            refuse(tr("The two passwords differ, please enter the password again!"), ui->editPassAgain);
            return;
        }
    }
    const QString name = ui->editName->text();
    if (name.trimmed().isEmpty()) {
        refuse(tr("Please enter the user's name!"), ui->editName);
        return;
    }
    CWorkSpaceObj *project = m_pProject ? m_pProject : CWorkSpaceObj::Active();
    // Two users of one name would share the first one's rights at logon.
    const bool renamed = !m_bEdit || !IsStrEq(name, m_sFormerName);
    if (renamed && project && project->FindUserByName(name)) {
        refuse(tr("A user named %1 exists already!").arg(name.trimmed()), ui->editName);
        return;
    }
    accept();
}

void CHMIUserSetDlg::on_btnCancel_clicked()
{
    reject();
}

void CHMIUserSetDlg::on_btnSel_clicked()
{
    // The chooser speaks "|"; the field keeps the stored form with "&".
    CHMIWindowsDlg dlg(this);
    dlg.m_sSelected = CUserObj::SplitAllowedPages(ui->editAllowPage->text()).join(QLatin1Char('|'));
    dlg.UpdateData();
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return;
    dlg.Save();
    ui->editAllowPage->setText(CUserObj::JoinAllowedPages(CUserObj::SplitAllowedPages(dlg.m_sSelected)));
}
