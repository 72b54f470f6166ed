#include "Vantor/app/hmidoubleinputdlg.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <cmath>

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
    // The spin box bounds the number to its own range.
    const double v = std::trunc(m_dValue);
    m_pSpin->setValue(v > 99 ? 99 : v < 0 ? 0 : int(v));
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
