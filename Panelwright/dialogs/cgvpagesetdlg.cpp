#include "Panelwright/dialogs/cgvpagesetdlg.h"

#include "Panelwright/forms/ui_cgvpagesetdlg.h"
#include "Panelwright/panels/colors/colorbutton.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

CGVPageSetDlg::CGVPageSetDlg(QWidget *parent)
    : QDialog(parent)
    , m_ui(new Ui_CGVPageSetDlg)
{
    m_ui->setupUi(this);
    setWindowTitle(tr("Page Setting"));
    // The image, condition and script editors come with their own dialogs;
    // until those exist the buttons stay off rather than do nothing.
    for (QPushButton *button : {m_ui->btnSelect, m_ui->btnInit, m_ui->btnTimer1, m_ui->btnTimer2, m_ui->btnClose,
                                m_ui->btnInitScript, m_ui->btnTimer1Script, m_ui->btnTimer2Script,
                                m_ui->btnCloseScript})
        button->setEnabled(false);
}

CGVPageSetDlg::~CGVPageSetDlg()
{
    delete m_ui;
}

void CGVPageSetDlg::SetPageSize(int width, int height)
{
    m_ui->spinW->setValue(width);
    m_ui->spinH->setValue(height);
}

void CGVPageSetDlg::SetShowGrid(int show)
{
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
    m_ui->comboType->setCurrentIndex(m_nImageMode);
}

void CGVPageSetDlg::on_btnOK_clicked()
{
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
    // Text that is no number gives 0.
    m_nTimer1 = m_ui->time1Edit->text().toInt(nullptr, 10);
    m_nTimer2 = m_ui->time2Edit->text().toInt(nullptr, 10);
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
