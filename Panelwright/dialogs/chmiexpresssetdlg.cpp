/*
 * Edits one expression as text and offers a tag picker to fill it in. The static PickTag and
 * PickInto need no instance of this dialog, so other dialogs can use them on their own fields.
 */
#include "Panelwright/dialogs/chmiexpresssetdlg.h"

#include "Panelwright/dialogs/cgvvarmanagerdlg.h"
#include "Panelwright/forms/ui_chmiexpresssetdlg.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvstringhelpers.h"

CHMIExpressSetDlg::CHMIExpressSetDlg(QWidget *parent)
    : QDialog(parent)
    , m_sTitle(tr("Value Animate"))
    , m_sTips(tr("Value Change Animate"))
    , ui(new Ui_CHMIExpressSetDlg)
{
    ui->setupUi(this);
    setWindowTitle(tr("Expression Setting"));
}

CHMIExpressSetDlg::~CHMIExpressSetDlg() = default;

void CHMIExpressSetDlg::UpdateData()
{
    QFont font = ui->tagEdit->font();
    font.setPointSize(13);
    ui->tagEdit->setFont(font);
    ui->tagEdit->setFocus();
    ui->tagEdit->setText(m_sTag);
    setWindowTitle(m_sTitle);
    ui->labelTips->setText(m_sTips);
}

void CHMIExpressSetDlg::Save()
{
    m_sTag = ui->tagEdit->text();
}

QString CHMIExpressSetDlg::PickTag(QWidget *parent, const QString &preset)
{
    CGVVarManagerDlg picker(CWorkSpaceObj::Active(), parent);
    picker.m_bSelectOne = true;
    picker.m_strSelName = preset;
    // Called once the selection mode and the preset name are in place, and before the picker runs.
    picker.UpdateData();
    RunHMIDialog(picker);
    return picker.m_strSelName;
}

void CHMIExpressSetDlg::PickInto(QWidget *parent, QLineEdit *edit)
{
    const QString picked = PickTag(parent);
    const QString text = edit->text();
    QStringList words;
    // "Speed" is one word and is replaced by the pick; "Speed +" splits into two, so picking Level
    // gives "Speed + Level".
    if (GVStringToStringArray(text, QStringLiteral(" "), words) < 2) {
        // Closing the picker without a choice must not wipe what was typed.
        if (!picked.isEmpty())
            edit->setText(picked);
        return;
    }
    edit->setText(text + QLatin1Char(' ') + picked);
}

void CHMIExpressSetDlg::on_btnSelect_clicked()
{
    PickInto(this, ui->tagEdit);
}
