#include "Vantor/core/hmilogindialog.h"

#include "Vantor/core/logonhost.h"
#include "Vantor/core/maintenanceuser.h"
#include "Vantor/core/runtimehost.h"
#include "Vantor/core/userobj.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/geometry/gvmessagebox.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

CHMILoginDialog::CHMILoginDialog(QWidget *parent, CLogonHost *host)
    : QDialog(parent), m_pHost(host ? host : CLogonHost::instance())
{
    // The picture lives in a static library: register its resources.
    Q_INIT_RESOURCE(vantorcore);
    setFixedSize(549, 161);
    setWindowTitle(QStringLiteral("User Login"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);

    auto *label = new QLabel(QStringLiteral("用户名:"), this);
    label->setObjectName(QStringLiteral("label"));
    label->move(150, 10);
    m_pComboName = new QComboBox(this);
    m_pComboName->setObjectName(QStringLiteral("comboName"));
    m_pComboName->setEditable(true);
    m_pComboName->setGeometry(250, 10, 281, 22);
    auto *label2 = new QLabel(QStringLiteral("密码:"), this);
    label2->setObjectName(QStringLiteral("label_2"));
    label2->setGeometry(150, 50, 81, 16);
    m_pEditPass = new QLineEdit(this);
    m_pEditPass->setObjectName(QStringLiteral("editPass"));
    m_pEditPass->setEchoMode(QLineEdit::Password);
    m_pEditPass->setGeometry(250, 50, 281, 21);
    m_pBtnOK = new QPushButton(QStringLiteral("确定"), this);
    m_pBtnOK->setObjectName(QStringLiteral("btnOK"));
    m_pBtnOK->setGeometry(320, 100, 93, 28);
    m_pBtnOK->setDefault(true);
    auto *btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(420, 100, 93, 28);
    m_pPreview = new QLabel(this);
    m_pPreview->setObjectName(QStringLiteral("previewLabel"));
    m_pPreview->setGeometry(10, 10, 131, 141);

    const CMaintenanceUser *maintenance = m_pHost ? m_pHost->GetMaintenanceUser() : nullptr;
    if (maintenance && maintenance->Exists()) {
        m_strUserName = maintenance->Name();
        m_pComboName->addItem(m_strUserName);
        m_pComboName->setCurrentText(m_strUserName);
    }
    QMetaObject::connectSlotsByName(this);
    createPreview();
}

void CHMILoginDialog::Save()
{
    m_strUserName = m_pComboName->currentText();
    m_strPassword = m_pEditPass->text();
}

void CHMILoginDialog::on_comboName_currentTextChanged(const QString &text)
{
    NameChanged(text);
}

void CHMILoginDialog::on_comboName_currentIndexChanged(const QString &text)
{
    NameChanged(text);
}

void CHMILoginDialog::NameChanged(const QString &text)
{
    m_strUserName = text;
    const CMaintenanceUser *maintenance = m_pHost ? m_pHost->GetMaintenanceUser() : nullptr;
    if (maintenance && maintenance->IsName(text)) {
        m_nAllowTries = 100;
        m_nTries = 0;
        m_pBtnOK->setEnabled(true);
        m_pUser = nullptr;
        return;
    }
    CWorkSpaceObj *project = m_pHost ? m_pHost->GetWorkSpace() : nullptr;
    if (CUserObj *user = project ? project->FindUserByName(text) : nullptr)
        Remember(user);
}

void CHMILoginDialog::Remember(CUserObj *user)
{
    if (!user || user == m_pUser)
        return;
    m_pUser = user;
    m_nTries = 0;
    m_nAllowTries = user->m_nLogonTries;
    m_pBtnOK->setEnabled(true);
}

void CHMILoginDialog::Tell(const QString &text)
{
    // On the dialog, which stays on top: a box without a parent would open
    // behind it and the runtime would look frozen.
    GVMessageBox(this, QMessageBox::Information, QStringLiteral("Orvane"), text, QMessageBox::Yes,
                 QMessageBox::Yes);
}

void CHMILoginDialog::WrongPassword(CUserObj *user)
{
    Remember(user);
    ++m_nTries;
    Tell(QStringLiteral("Password is not correct, try again!"));
    m_pEditPass->setFocus();
    if (m_nTries >= m_nAllowTries) {
        Tell(QStringLiteral("You had tried too many times, please change a new user for testing!"));
        m_pBtnOK->setEnabled(false);
    }
}

void CHMILoginDialog::on_btnOK_clicked()
{
    Save();
    const CMaintenanceUser *maintenance = m_pHost ? m_pHost->GetMaintenanceUser() : nullptr;
    if (maintenance && maintenance->IsName(m_strUserName)) {
        if (maintenance->CheckPassword(m_strPassword))
            accept();
        else
            WrongPassword(nullptr);
        return;
    }
    if (m_strUserName.isEmpty()) {
        m_pComboName->setFocus();
        return;
    }
    if (!m_pHost || !m_pHost->CheckUser(m_strUserName)) {
        Tell(QStringLiteral("This user is not exist!"));
        m_pComboName->setFocus();
        return;
    }
    CWorkSpaceObj *project = m_pHost->GetWorkSpace();
    CUserObj *user = project ? project->FindUserByName(m_strUserName) : nullptr;
    if (!m_pHost->CheckUserPassword(m_strUserName, m_strPassword)) {
        WrongPassword(user);
        return;
    }
    if (!user || user->m_nLogon != 0) {
        accept();
        return;
    }
    // A user who may not log on stays in the dialog, told why.
    const QString text = QStringLiteral("The user %1 may not log on: the logon is switched off").arg(m_strUserName);
    if (RuntimeHost *host = RuntimeHost::instance())
        host->AddNewEvent(m_strUserName, text, 1002);
    Tell(text);
    m_pComboName->setFocus();
}

void CHMILoginDialog::on_btnCancel_clicked()
{
    reject();
}

void CHMILoginDialog::closeEvent(QCloseEvent *event)
{
    event->ignore();
}

void CHMILoginDialog::keyPressEvent(QKeyEvent *event)
{
    // Escape would reject; giving up takes the Cancel button.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CHMILoginDialog::createPreview()
{
    QPixmap picture(200, 200);
    picture.fill(QColor(205, 205, 205));
    QImage image(QStringLiteral(":/images/keylogin.png"));
    if (!image.isNull()) {
        const double f = qMax(image.width() / 195.0, image.height() / 156.0);
        const QImage scaled = image.scaled(int(image.width() / f), int(image.height() / f),
                                           Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QPainter painter(&picture);
        painter.drawImage((200 - scaled.width()) / 2, (156 - scaled.height()) / 2, scaled);
    }
    m_pPreview->setPixmap(picture);
}
