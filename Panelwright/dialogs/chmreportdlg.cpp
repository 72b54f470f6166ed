#include "Panelwright/dialogs/chmreportdlg.h"

#include "Panelwright/dialogs/cgvvarmanagerdlg.h"
#include "Panelwright/forms/ui_chmreportdlg.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/geometry/gvdialogrunner.h"

#include <QtWidgets/QButtonGroup>

CHMReportDlg::CHMReportDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_CHMReportDlg)
{
    ui->setupUi(this);
    m_pPeriods = new QButtonGroup(this);
    const QList<QRadioButton *> periods = {ui->radioDay, ui->radioMonth, ui->radioHour, ui->radioYear,
                                           ui->radioMinute};
    for (int id = 0; id < periods.size(); ++id) {
        m_pPeriods->addButton(periods.at(id), id);
        connect(periods.at(id), &QRadioButton::clicked, this, &CHMReportDlg::slots_fruits);
    }
    ui->radioDay->setChecked(true);
    setWindowTitle(tr("Report Setting"));
}

CHMReportDlg::~CHMReportDlg() = default;

void CHMReportDlg::UpdateData()
{
    if (QAbstractButton *period = m_pPeriods->button(m_nType)) {
        period->setChecked(true);
    } else {
        // A value outside the five leaves every period unchecked.
        m_pPeriods->setExclusive(false);
        for (QAbstractButton *button : m_pPeriods->buttons())
            button->setChecked(false);
        m_pPeriods->setExclusive(true);
    }
    ui->comboBox->setEditable(m_nType == 1 || m_nType == 3 || m_nType == 4);
    ui->checkShowAve->setChecked(m_bShowAve);
    ui->checkShowMax->setChecked(m_bShowMax);
    ui->checkShowMin->setChecked(m_bShowMin);
    ui->checkShowFix->setChecked(m_bShowFix);
    ui->checkShowTotal->setChecked(m_bShowTotal);
    ui->textTags->setPlainText(m_strTags);
    ui->checkSimple->setChecked(m_bSimple);
    ui->comboBox->setCurrentIndex(m_nOption);
    ui->checkFullMonth->setChecked(m_bFullMonth);
    ui->checkBNot24->setChecked(m_bNot24);
}

void CHMReportDlg::Save()
{
    m_bShowAve = ui->checkShowAve->isChecked();
    m_bShowMax = ui->checkShowMax->isChecked();
    m_bShowMin = ui->checkShowMin->isChecked();
    m_bShowFix = ui->checkShowFix->isChecked();
    m_bShowTotal = ui->checkShowTotal->isChecked();
    m_strTags = ui->textTags->toPlainText();
    m_bSimple = ui->checkSimple->isChecked();
    m_nOption = ui->comboBox->currentIndex();
    m_bFullMonth = ui->checkFullMonth->isChecked();
    m_bNot24 = ui->checkBNot24->isChecked();
}

void CHMReportDlg::slots_fruits()
{
    m_nType = m_pPeriods->checkedId();
    ui->comboBox->setEditable(m_nType == 1 || m_nType == 3 || m_nType == 4);
}

void CHMReportDlg::on_btnAdd_clicked()
{
    CGVVarManagerDlg picker(CWorkSpaceObj::Active(), this);
    picker.m_bSelectMany = true;
    picker.UpdateData();
    // The picked names count, however the manager was left.
    RunHMIDialog(picker);
    QString text = ui->textTags->toPlainText();
    for (const QString &tag : picker.m_listSelNames) {
        const QString line = tag + QLatin1Char(',') + tag + QStringLiteral(",####.##");
        text = text.isEmpty() ? line : text + QStringLiteral("\r\n") + line;
    }
    ui->textTags->setPlainText(text);
}
