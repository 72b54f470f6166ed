#include "Panelwright/dialogs/chmiimagechoosedlg.h"

#include "Panelwright/dialogs/chmiimageselectdlg.h"
#include "Panelwright/forms/ui_chmiimagechoosedlg.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/geometry/gvpagefolder.h"

#include <QtWidgets/QMessageBox>

CHMIImageChooseDlg::CHMIImageChooseDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_CHMIImageChooseDlg)
{
    ui->setupUi(this);
    setWindowTitle(tr("Image Select..."));
}

CHMIImageChooseDlg::~CHMIImageChooseDlg() = default;

void CHMIImageChooseDlg::UpdateData()
{
    ui->editNormal->setText(m_strNormal);
    ui->editClick->setText(m_strClick);
}

void CHMIImageChooseDlg::Save()
{
    m_strNormal = ui->editNormal->text();
    m_strClick = ui->editClick->text();
}

void CHMIImageChooseDlg::accept()
{
    const QString given[2] = {m_strNormal, m_strClick};
    QLineEdit *edits[2] = {ui->editNormal, ui->editClick};
    for (int i = 0; i < 2; ++i) {
        const QString name = edits[i]->text();
        // What the shape held or the chooser gave is not asked again.
        if (name.isEmpty() || name == given[i])
            continue;
        if (GVPageFolderProvider::SafeMediaPath(name).isEmpty()) {
            GVMessageBox(this, QMessageBox::Warning, tr("Tips"),
                         tr("The picture \"%1\" is not in the project's resource folder.").arg(name),
                         QMessageBox::Ok);
            edits[i]->setFocus();
            edits[i]->selectAll();
            return;
        }
    }
    QDialog::accept();
}

void CHMIImageChooseDlg::on_btnSel1_clicked()
{
    ChooseImage(m_strNormal, ui->editNormal);
}

void CHMIImageChooseDlg::on_btnSel2_clicked()
{
    ChooseImage(m_strClick, ui->editClick);
}

void CHMIImageChooseDlg::ChooseImage(QString &name, QLineEdit *edit)
{
    if (CHMIImageSelectDlg::ChoosePicture(this, name))
        edit->setText(name);
}
