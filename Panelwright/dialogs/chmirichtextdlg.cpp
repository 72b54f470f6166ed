/*
 * Shows m_strHtml in the embedded text editor and reads it back as HTML; UpdateData() belongs
 * before the dialog runs, Save() after it is accepted.
 */
#include "Panelwright/dialogs/chmirichtextdlg.h"

#include "Panelwright/forms/ui_chmirichtextdlg.h"
#include "Panelwright/panels/xyz_textedit.h"
#include "Panelwright/panels/xyz_texteditor.h"

CHMIRichTextDlg::CHMIRichTextDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_CHMIRichTextDlg)
{
    ui->setupUi(this);
    setWindowTitle(tr("Rich Text Editor"));
}

CHMIRichTextDlg::~CHMIRichTextDlg() = default;

void CHMIRichTextDlg::UpdateData()
{
    ui->textEditRich->textEdit->setHtml(m_strHtml);
}

void CHMIRichTextDlg::Save()
{
    m_strHtml = ui->textEditRich->textEdit->toHtml();
}
