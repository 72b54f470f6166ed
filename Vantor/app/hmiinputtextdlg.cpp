#include "Vantor/app/hmiinputtextdlg.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>

CHMIInputTextDlg::CHMIInputTextDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CHMIInputTextDlg"));
    resize(655, 256);
    setWindowTitle(QStringLiteral("Dialog"));
    auto *label = new QLabel(QStringLiteral("文本输入："), this);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(10, 10, 111, 18);
    auto *ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setGeometry(400, 210, 112, 34);
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setGeometry(530, 210, 112, 34);
    m_pEdit = new QTextEdit(this);
    m_pEdit->setObjectName(QStringLiteral("textEdit"));
    m_pEdit->setGeometry(20, 40, 621, 141);
    QMetaObject::connectSlotsByName(this);
    setWindowTitle(QStringLiteral("文本输入"));
}

CHMIInputTextDlg::~CHMIInputTextDlg() = default;

void CHMIInputTextDlg::UpdateData()
{
    m_pEdit->setText(m_strText);
}

QString CHMIInputTextDlg::Save()
{
    m_strText = m_pEdit->toPlainText();
    return m_strText;
}

void CHMIInputTextDlg::on_btnOK_clicked()
{
    Save();
    accept();
}

void CHMIInputTextDlg::on_btnCancel_clicked()
{
    reject();
}
