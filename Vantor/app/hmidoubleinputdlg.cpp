#include "Vantor/app/hmidoubleinputdlg.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

CHMIDoubleInputDlg::CHMIDoubleInputDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CHMIDoubleInputDlg"));
    resize(282, 149);
    setWindowTitle(QStringLiteral("Dialog"));
    auto *label = new QLabel(QStringLiteral("请输入数字："), this);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(20, 20, 121, 18);
    // A plain line: a spin box would cut a fraction or a number past its
    // range before the tag could refuse it.
    m_pEdit = new QLineEdit(this);
    m_pEdit->setObjectName(QStringLiteral("editValue"));
    m_pEdit->setGeometry(30, 60, 231, 25);
    m_pEdit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setGeometry(150, 100, 112, 34);
    auto *ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setGeometry(20, 100, 112, 34);
    // Return takes the number.
    ok->setDefault(true);
    QMetaObject::connectSlotsByName(this);
    setWindowTitle(QStringLiteral("输入"));
}

CHMIDoubleInputDlg::~CHMIDoubleInputDlg() = default;

void CHMIDoubleInputDlg::UpdateData()
{
    m_pEdit->setText(m_strValue);
    m_pEdit->selectAll();
}

QString CHMIDoubleInputDlg::Save()
{
    m_strValue = m_pEdit->text();
    return m_strValue;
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
