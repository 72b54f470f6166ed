#include "Panelwright/dialogs/chmicaptionvaluedlg.h"

#include "Panelwright/dialogs/chmivaluecolordialog.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

CHMICaptionValueDlg::CHMICaptionValueDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CHMICaptionValueDlg"));
    resize(389, 175);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    auto *label = new QLabel(tr("Start value:"), this);
    label->setObjectName(QStringLiteral("label"));
    m_editStart = new QLineEdit(this);
    m_editStart->setObjectName(QStringLiteral("editStart"));
    auto *label3 = new QLabel(tr("Technical value:"), this);
    label3->setObjectName(QStringLiteral("label_3"));
    m_editEnd = new QLineEdit(this);
    m_editEnd->setObjectName(QStringLiteral("editEnd"));
    auto *label2 = new QLabel(tr("Title text:"), this);
    label2->setObjectName(QStringLiteral("label_2"));
    m_editCap = new QLineEdit(this);
    m_editCap->setObjectName(QStringLiteral("editCap"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_editStart, 0, 1);
    grid->addWidget(label3, 1, 0);
    grid->addWidget(m_editEnd, 1, 1);
    grid->addWidget(label2, 2, 0, 1, 2);
    grid->addWidget(m_editCap, 3, 0, 1, 2);
    grid->addWidget(buttons, 4, 0, 1, 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    QMetaObject::connectSlotsByName(this);
    setWindowTitle(tr("Caption Setting"));
}

CHMICaptionValueDlg::~CHMICaptionValueDlg() = default;

void CHMICaptionValueDlg::UpdateData()
{
    setWindowTitle(m_sTitle);
    QFont font = m_editCap->font();
    font.setPointSize(13);
    m_editCap->setFont(font);
    m_editCap->setFocus();
    m_editCap->setText(m_sCaption);
    m_editStart->setText(m_sStart);
    m_editEnd->setText(m_sEnd);
}

void CHMICaptionValueDlg::Save()
{
    m_sCaption = m_editCap->text();
    m_sStart = m_editStart->text();
    m_sEnd = m_editEnd->text();
}

void CHMICaptionValueDlg::accept()
{
    // The high bound's field is labelled "Technical value".
    if (!GVCheckValueRange(this, m_editStart->text(), tr("Start value"), m_editEnd->text(), tr("Technical value")))
        return;
    QDialog::accept();
}
