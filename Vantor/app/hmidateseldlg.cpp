#include "Vantor/app/hmidateseldlg.h"

#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>

CHMIDateSelDlg::CHMIDateSelDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CHMIDateSelDlg"));
    resize(400, 181);
    setWindowTitle(QStringLiteral("Dialog"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    buttons->setGeometry(50, 130, 341, 32);
    m_pEdit = new QDateTimeEdit(this);
    m_pEdit->setObjectName(QStringLiteral("dateTimeEdit"));
    m_pEdit->setGeometry(20, 60, 281, 25);
    auto *label = new QLabel(QStringLiteral("Select Date Time:"), this);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(20, 30, 171, 18);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

CHMIDateSelDlg::~CHMIDateSelDlg() = default;

void CHMIDateSelDlg::Update()
{
    m_pEdit->setDateTime(m_dateTime);
}

void CHMIDateSelDlg::Save()
{
    m_dateTime = m_pEdit->dateTime();
}
