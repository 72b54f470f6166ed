#include "Panelwright/dialogs/chmiportsetdialog.h"

#include "Panelwright/kernel/designersettings.h"
#include "Panelwright/forms/ui_chmiportsetdialog.h"

#include <memory>

namespace {
const char *const kTopLeft = "porttopleft";
const char *const kBottomRight = "portbottomright";
} // namespace

CHMIPortSetDialog::CHMIPortSetDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_CHMIPortSetDialog)
{
    ui->setupUi(this);
    setWindowTitle(tr("New Port"));
    const std::unique_ptr<QSettings> settings(DesignerSettings::NewUserStore());
    m_ptTopLeft = settings->value(QLatin1String(kTopLeft), QPoint(0, 0)).toPoint();
    m_ptBottomRight = settings->value(QLatin1String(kBottomRight), QPoint(0, 0)).toPoint();
}

CHMIPortSetDialog::~CHMIPortSetDialog() = default;

void CHMIPortSetDialog::UpdateData()
{
    ui->spinLeft->setValue(m_ptTopLeft.x());
    ui->spinRight->setValue(m_ptBottomRight.x());
    ui->spinTop->setValue(m_ptTopLeft.y());
    ui->spinBottom->setValue(m_ptBottomRight.y());
    ui->checkBox->setChecked(m_bRemoveAll);
    ui->spinStart->setValue(m_nStartOffset);
    ui->spinHight->setValue(m_nSpace);
    ui->checkAuto->setChecked(m_bAutoSpace);
    ui->checkLeft->setChecked(m_bLeftInOut);
    ui->checkRight->setChecked(m_bRightInOut);
    ui->checkTop->setChecked(m_bTopInOut);
    ui->checkBottom->setChecked(m_bBottomInOut);
    ui->comboIn->setCurrentIndex(m_nInType);
    ui->comboOut->setCurrentIndex(m_nOutType);
    ui->spinHight->setEnabled(!m_bAutoSpace);
}

void CHMIPortSetDialog::on_checkAuto_clicked()
{
    m_bAutoSpace = ui->checkAuto->isChecked();
    ui->spinHight->setEnabled(!m_bAutoSpace);
}

void CHMIPortSetDialog::Save()
{
    m_ptTopLeft = QPoint(ui->spinLeft->value(), ui->spinTop->value());
    m_ptBottomRight = QPoint(ui->spinRight->value(), ui->spinBottom->value());
    m_bRemoveAll = ui->checkBox->isChecked();
    m_nStartOffset = ui->spinStart->value();
    m_nSpace = ui->spinHight->value();
    m_bAutoSpace = ui->checkAuto->isChecked();
    m_bLeftInOut = ui->checkLeft->isChecked();
    m_bRightInOut = ui->checkRight->isChecked();
    m_bTopInOut = ui->checkTop->isChecked();
    m_bBottomInOut = ui->checkBottom->isChecked();
    m_nInType = ui->comboIn->currentIndex();
    m_nOutType = ui->comboOut->currentIndex();
    const std::unique_ptr<QSettings> settings(DesignerSettings::NewUserStore());
    settings->setValue(QLatin1String(kTopLeft), m_ptTopLeft);
    settings->setValue(QLatin1String(kBottomRight), m_ptBottomRight);
}
