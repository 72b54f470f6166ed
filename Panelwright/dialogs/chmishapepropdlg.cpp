/*
 * Shows one shape's settings in the form with UpdateData and reads them back into the same members
 * with Save. The protection check boxes each map to one bit of m_nFlag. The transparency has two
 * controls that follow each other through signals, and the slider's value is the one saved.
 */
#include "Panelwright/dialogs/chmishapepropdlg.h"

#include "Panelwright/forms/ui_chmishapepropdlg.h"

namespace {
const quint8 kMove = 0x01;
const quint8 kResize = 0x02;
const quint8 kRotate = 0x04;
const quint8 kSelect = 0x08;

void setBit(quint8 &flags, quint8 bit, bool on)
{
    // The other bits stay as they are: clearing 0x01 in 0x91 leaves 0x90. The operators work on
    // int, hence the casts back to quint8.
    flags = on ? quint8(flags | bit) : quint8(flags & ~bit);
}
} // namespace

CHMIShapePropDlg::CHMIShapePropDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_CHMIShapePropDlg)
{
    ui->setupUi(this);
    setWindowTitle(tr("Shape Setting"));
    // A value typed into the box moves the slider, whose value is kept.
    connect(ui->spinTrans, QOverload<int>::of(&QSpinBox::valueChanged), ui->sliderTrans, &QSlider::setValue);
}

CHMIShapePropDlg::~CHMIShapePropDlg() = default;

void CHMIShapePropDlg::UpdateData()
{
    ui->checkMark->setChecked(m_nFlag & kSelect);
    ui->checkMove->setChecked(m_nFlag & kMove);
    ui->checkResize->setChecked(m_nFlag & kResize);
    ui->checkRotate->setChecked(m_nFlag & kRotate);
    ui->spinArrow->setValue(m_nArrowSize);
    // A shape without a transparency yields -1: its low byte, 255, is shown.
    const int trans = m_nTrans & 0xFF;
    ui->sliderTrans->setValue(trans);
    ui->spinTrans->setValue(trans);
    ui->spinX->setValue(m_nX);
    ui->spinY->setValue(m_nY);
    ui->spinW->setValue(m_nWidth);
    ui->spinH->setValue(m_nHeight);
}

void CHMIShapePropDlg::Save()
{
    setBit(m_nFlag, kSelect, ui->checkMark->isChecked());
    setBit(m_nFlag, kMove, ui->checkMove->isChecked());
    setBit(m_nFlag, kResize, ui->checkResize->isChecked());
    setBit(m_nFlag, kRotate, ui->checkRotate->isChecked());
    m_nArrowSize = ui->spinArrow->value();
    // The slider holds the transparency; its box only shows it.
    m_nTrans = ui->sliderTrans->value();
    m_nX = ui->spinX->value();
    m_nY = ui->spinY->value();
    m_nWidth = ui->spinW->value();
    m_nHeight = ui->spinH->value();
}

void CHMIShapePropDlg::on_sliderTrans_sliderMoved(int value)
{
    // Follows the handle during a drag, even if the slider reports its value only on release.
    ui->spinTrans->setValue(value);
}

void CHMIShapePropDlg::on_sliderTrans_valueChanged(int value)
{
    // The box sends the value on to the slider, but setValue signals only a real change, so the
    // exchange ends there.
    ui->spinTrans->setValue(value);
}
