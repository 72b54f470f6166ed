#include "Panelwright/dialogs/cgvhmisetdlg.h"

#include "Panelwright/dialogs/chmiexpresssetdlg.h"
#include "Panelwright/forms/ui_cgvhmisetdlg.h"
#include "kernel/geometry/gvdialogrunner.h"

CGVHMISetDlg::CGVHMISetDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_CGVHMISetDlg)
{
    ui->setupUi(this);
    setWindowTitle(tr("HMI Setting"));
    // Their sub-dialogs are not built yet.
    for (QPushButton *button :
         {ui->btnInput, ui->btnValue, ui->btnBlink, ui->btnRotate, ui->btnLeftDown, ui->btnLeftUp, ui->btnRightDown,
          ui->btnRightUp, ui->btnBoubleClick, ui->btnDataChange, ui->leftMenu, ui->rightMenu, ui->btnDownScript,
          ui->btnUpScript, ui->btnDClickScript, ui->btnRDownScript, ui->btnMoveInScript, ui->btnMoveOutScript,
          ui->btnChangeScript})
        button->setEnabled(false);
}

CGVHMISetDlg::~CGVHMISetDlg()
{
    delete ui;
}

void CGVHMISetDlg::UpdateData()
{
    QFont big = ui->editLabel->font();
    big.setPointSize(13);
    for (QLineEdit *edit : {ui->editLabel, ui->editName, ui->editMin, ui->editMax, ui->editMask})
        edit->setFont(big);
    ui->editLabel->setText(m_sText);
    ui->editName->setText(m_sName);
    ui->editMin->setText(m_sMin);
    ui->editMax->setText(m_sMax);
    ui->editMask->setText(m_sMask);
    ui->chkVisible->setChecked(m_bVisible);
    ui->checkSVG->setChecked(m_bSvg);
    ui->checkNum->setChecked(m_bNumPad);
    ui->checkText->setChecked(m_bTextPad);
    const auto tickIf = [](QCheckBox *box, bool used) {
        if (used)
            box->setChecked(true);
    };
    tickIf(ui->checkInput, !m_sInputTag.isEmpty());
    tickIf(ui->checkValue, !m_sValueExpr.isEmpty());
    tickIf(ui->checkVisible, !m_sVisibleExpr.isEmpty());
    tickIf(ui->checkDisable, !m_sDisableExpr.isEmpty());
    tickIf(ui->checkBlink, !m_sBlinkExpr.isEmpty());
    tickIf(ui->checkRotate, !m_sRotateExpr.isEmpty());
    tickIf(ui->checkLeftDown, !m_sLeftDown.isEmpty());
    tickIf(ui->checkLeftUp, !m_sLeftUp.isEmpty() || !m_sLeftMenu.isEmpty());
    tickIf(ui->checkRightDown, !m_sMouseMove.isEmpty());
    tickIf(ui->checkRightUp, !m_sRightUp.isEmpty() || !m_sRightMenu.isEmpty());
    tickIf(ui->checkDoubleClick, !m_sDoubleClick.isEmpty());
    tickIf(ui->checkDataChange, !m_sDataChange.isEmpty());
    QCheckBox *scripts[7] = {ui->checkDownScript,   ui->checkUpScript,      ui->checkDClickScript,
                             ui->checkRDownScript,  ui->checkMoveInScript,  ui->checkMoveOutScript,
                             ui->checkDChangeScript};
    for (int i = 0; i < 7; ++i)
        tickIf(scripts[i], !m_sScripts[i].isEmpty());
    QFont menuFont(QStringLiteral("Arial"), 12, 75);
    if (!m_sLeftMenu.isEmpty())
        ui->leftMenu->setFont(menuFont);
    if (!m_sRightMenu.isEmpty())
        ui->rightMenu->setFont(menuFont);
}

void CGVHMISetDlg::Save()
{
    m_sText = ui->editLabel->text();
    m_sName = ui->editName->text();
    m_bVisible = ui->chkVisible->isChecked();
    m_bSvg = ui->checkSVG->isChecked();
    m_sMin = ui->editMin->text();
    m_sMax = ui->editMax->text();
    m_sMask = ui->editMask->text();
    m_bNumPad = ui->checkNum->isChecked();
    m_bTextPad = ui->checkText->isChecked();
}

void CGVHMISetDlg::ClearWhenUnticked(const char *box, QString &text)
{
    auto *check = findChild<QCheckBox *>(QLatin1String(box));
    if (check && !check->isChecked())
        text.clear();
}

void CGVHMISetDlg::on_checkInput_clicked() { ClearWhenUnticked("checkInput", m_sInputTag); }
void CGVHMISetDlg::on_checkValue_clicked() { ClearWhenUnticked("checkValue", m_sValueExpr); }
void CGVHMISetDlg::on_checkVisible_clicked() { ClearWhenUnticked("checkVisible", m_sVisibleExpr); }
void CGVHMISetDlg::on_checkDisable_clicked() { ClearWhenUnticked("checkDisable", m_sDisableExpr); }
void CGVHMISetDlg::on_checkBlink_clicked() { ClearWhenUnticked("checkBlink", m_sBlinkExpr); }
void CGVHMISetDlg::on_checkRotate_clicked() { ClearWhenUnticked("checkRotate", m_sRotateExpr); }
void CGVHMISetDlg::on_checkLeftDown_clicked() { ClearWhenUnticked("checkLeftDown", m_sLeftDown); }
void CGVHMISetDlg::on_checkLeftUp_clicked() { ClearWhenUnticked("checkLeftUp", m_sLeftUp); }
void CGVHMISetDlg::on_checkRightDown_clicked() { ClearWhenUnticked("checkRightDown", m_sMouseMove); }
void CGVHMISetDlg::on_checkRightUp_clicked() { ClearWhenUnticked("checkRightUp", m_sRightUp); }
void CGVHMISetDlg::on_checkDoubleClick_clicked() { ClearWhenUnticked("checkDoubleClick", m_sDoubleClick); }
void CGVHMISetDlg::on_checkDataChange_clicked() { ClearWhenUnticked("checkDataChange", m_sDataChange); }

void CGVHMISetDlg::on_checkNum_clicked()
{
    // The two keyboards exclude each other.
    m_bNumPad = ui->checkNum->isChecked();
    if (m_bNumPad) {
        ui->checkText->setChecked(false);
        m_bTextPad = false;
    }
}

void CGVHMISetDlg::on_checkText_clicked()
{
    m_bTextPad = ui->checkText->isChecked();
    if (m_bTextPad) {
        ui->checkNum->setChecked(false);
        m_bNumPad = false;
    }
}

void CGVHMISetDlg::on_chkVisible_clicked()
{
    m_bVisible = !m_bVisible;
}

void CGVHMISetDlg::on_checkSVG_clicked()
{
    m_bSvg = !m_bSvg;
}

bool CGVHMISetDlg::EditExpression(QString &text, const QString &title, const QString &prompt)
{
    CHMIExpressSetDlg dlg(this);
    dlg.m_sTag = text;
    dlg.m_sTitle = title;
    dlg.m_sTips = prompt;
    dlg.UpdateData();
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return false;
    dlg.Save();
    text = dlg.m_sTag;
    return true;
}

void CGVHMISetDlg::on_btnVisible_clicked()
{
    if (EditExpression(m_sVisibleExpr, tr("Visible Set"), tr("Hide Math Expression.")))
        ui->checkVisible->setChecked(!m_sVisibleExpr.isEmpty());
}

void CGVHMISetDlg::on_btnDisable_clicked()
{
    if (EditExpression(m_sDisableExpr, tr("Disable Set"), tr("Disable Math Expression.")))
        ui->checkDisable->setChecked(!m_sDisableExpr.isEmpty());
}
