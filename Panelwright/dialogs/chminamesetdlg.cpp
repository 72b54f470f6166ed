#include "Panelwright/dialogs/chminamesetdlg.h"

#include "Panelwright/dialogs/editorpage.h"
#include "Panelwright/forms/ui_chminamesetdlg.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/geometry/gvstringhelpers.h"
#include "kernel/model/gvpage.h"

#include <QtGui/QCloseEvent>

CHMINameSetDlg::CHMINameSetDlg(QWidget *parent)
    : QDialog(parent)
    , m_strTitle(tr("Rename"))
    , ui(new Ui_CHMINameSetDlg)
{
    ui->setupUi(this);
    setWindowTitle(m_strTitle);
}

CHMINameSetDlg::~CHMINameSetDlg() = default;

void CHMINameSetDlg::UpdateData()
{
    QFont font = ui->editName->font();
    font.setPointSize(13);
    ui->editName->setFont(font);
    ui->editName->setFocus();
    ui->editName->setText(m_strName);
    setWindowTitle(m_strTitle);
}

void CHMINameSetDlg::on_btnOK_clicked()
{
    const QString text = ui->editName->text();
    if (text.isEmpty()) {
        AfxMessageBox1(tr("The name can not be empty, please try again!"));
        return;
    }
    if (IsStrEq(text, m_strName)) {
        accept();
        return;
    }
    if (CGVPage *page = GVEditorPage(this)) {
        if (page->HasName(text)) {
            AfxMessageBox1(tr("The name is already used, please try again!"));
            return;
        }
    }
    m_strName = text;
    accept();
}

void CHMINameSetDlg::closeEvent(QCloseEvent *event)
{
    event->accept();
}
