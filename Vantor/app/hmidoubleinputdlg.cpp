#include "Vantor/app/hmidoubleinputdlg.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <cmath>
#include <limits>

CHMIDoubleInputDlg::CHMIDoubleInputDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CHMIDoubleInputDlg"));
    resize(282, 149);
    setWindowTitle(QStringLiteral("Dialog"));
    auto *label = new QLabel(QStringLiteral("请输入数字："), this);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(20, 20, 121, 18);
    m_pSpin = new QSpinBox(this);
    m_pSpin->setObjectName(QStringLiteral("spinBox"));
    m_pSpin->setGeometry(30, 60, 231, 25);
    // Any whole number arrives as typed; the tag's own range judges it.
    m_pSpin->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setGeometry(150, 100, 112, 34);
    auto *ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setGeometry(20, 100, 112, 34);
    QMetaObject::connectSlotsByName(this);
    setWindowTitle(QStringLiteral("输入"));
}

CHMIDoubleInputDlg::~CHMIDoubleInputDlg() = default;

void CHMIDoubleInputDlg::UpdateData()
{
    // Shown as it is, whole; a value past an int's range only at the
    // spin box's own bound.
    const double v = std::trunc(m_dValue);
    const int lo = m_pSpin->minimum(), hi = m_pSpin->maximum();
    m_pSpin->setValue(std::isnan(v) ? 0 : v > hi ? hi : v < lo ? lo : int(v));
}

double CHMIDoubleInputDlg::Save()
{
    m_dValue = m_pSpin->value();
    return m_dValue;
}

void CHMIDoubleInputDlg::on_btnOK_clicked()
{
    Save();
    accept();
}

void CHMIDoubleInputDlg::on_btnCancel_clicked()
{
    reject();
}
