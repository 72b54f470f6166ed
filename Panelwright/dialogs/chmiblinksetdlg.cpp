/*
 * Edits a tag expression and a colour text, one reserved text standing for blinking by showing and
 * hiding. The members are copied into the controls by UpdateData and read back by Save, so
 * UpdateData belongs before the dialog runs and Save after it. The colour picker is quicker: it
 * changes m_sColor and its field as soon as a colour is chosen.
 */
#include "Panelwright/dialogs/chmiblinksetdlg.h"

#include "Panelwright/dialogs/chmiexpresssetdlg.h"
#include "Panelwright/forms/ui_chmiblinksetdlg.h"
#include "kernel/geometry/gvdialogrunner.h"

#include <QtWidgets/QColorDialog>

CHMIBlinkSetDlg::CHMIBlinkSetDlg(QWidget *parent)
    : QDialog(parent)
    , m_sColor(QStringLiteral("ffff00ff"))
    , m_sTitle(tr("Value Animate"))
    , m_sTips(tr("Value Change Animate"))
    , ui(new Ui_CHMIBlinkSetDlg)
{
    ui->setupUi(this);
    setWindowTitle(tr("Blink Setting"));
    ui->editColor->setText(m_sColor);
}

CHMIBlinkSetDlg::~CHMIBlinkSetDlg() = default;

QString CHMIBlinkSetDlg::ColorText(const QColor &colour)
{
    // Alpha is ff whatever the colour's own alpha is: red 255, green 128, blue 0 gives "ffff8000".
    const quint32 argb = 0xff000000u | (quint32(colour.red()) << 16) | (quint32(colour.green()) << 8)
                         | quint32(colour.blue());
    return QStringLiteral("%1").arg(argb, 8, 16, QLatin1Char('0'));
}

QColor CHMIBlinkSetDlg::TextColor(const QString &text)
{
    // Text that is no hex number gives 0, so black. "ffd5d6d7" gives 213, 214, 215.
    const quint32 value = text.trimmed().toUInt(nullptr, 16);
    return QColor(int((value >> 16) & 0xff), int((value >> 8) & 0xff), int(value & 0xff));
}

void CHMIBlinkSetDlg::UpdateData()
{
    QFont font = ui->tagEdit->font();
    font.setPointSize(13);
    ui->tagEdit->setFont(font);
    ui->tagEdit->setFocus();
    ui->tagEdit->setText(m_sTag);
    setWindowTitle(m_sTitle);
    ui->labelTips->setText(m_sTips);
    ui->editColor->setText(m_sColor);
    ui->checkBlink->setChecked(m_sColor == ShowHideMark());
}

void CHMIBlinkSetDlg::Save()
{
    m_sTag = ui->tagEdit->text();
    m_sColor = ui->editColor->text();
    // The tick wins: the mark replaces the text just read from the colour field.
    if (ui->checkBlink->isChecked())
        m_sColor = ShowHideMark();
}

void CHMIBlinkSetDlg::on_btnSelect_clicked()
{
    CHMIExpressSetDlg::PickInto(this, ui->tagEdit);
}

void CHMIBlinkSetDlg::on_btnColor_clicked()
{
    QColorDialog dialog(TextColor(m_sColor), this);
    dialog.setWindowTitle(tr("Color"));
    dialog.setOption(QColorDialog::ShowAlphaChannel);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (RunHMIDialog(dialog) != QDialog::Accepted)
        return;
    m_sColor = ColorText(dialog.currentColor());
    ui->editColor->setText(m_sColor);
}

void CHMIBlinkSetDlg::on_checkBlink_clicked() {}
