/*
 * Asks for one tag name in a dialog whose widgets are built in code, without a form class.
 * UpdateData shows m_sTag in the field and Save reads the field back as typed, so they belong
 * before and after the run. The picker button writes both the member and the field.
 */
#include "Panelwright/dialogs/chmitaginputdlg.h"

#include "Panelwright/dialogs/chmiexpresssetdlg.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

CHMITagInputDlg::CHMITagInputDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CHMITagInputDlg"));
    resize(400, 173);
    gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    label = new QLabel(tr("Associated input variable:"), this);
    label->setObjectName(QStringLiteral("label"));
    gridLayout->addWidget(label, 0, 0);
    inputTag = new QLineEdit(this);
    inputTag->setObjectName(QStringLiteral("inputTag"));
    gridLayout->addWidget(inputTag, 0, 1);
    btnSelect = new QPushButton(QStringLiteral("..."), this);
    btnSelect->setObjectName(QStringLiteral("btnSelect"));
    gridLayout->addWidget(btnSelect, 0, 2);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    // The button box spans all three columns, below the label, field and picker button.
    gridLayout->addWidget(buttonBox, 1, 0, 1, 3);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    setWindowTitle(tr("input variable"));
    // Connects on_btnSelect_clicked to the child named "btnSelect", so the button has to exist and
    // bear that name by now. Renaming either one breaks the link without a compile error.
    QMetaObject::connectSlotsByName(this);
}

CHMITagInputDlg::~CHMITagInputDlg() = default;

void CHMITagInputDlg::UpdateData()
{
    QFont font = inputTag->font();
    font.setPointSize(13);
    inputTag->setFont(font);
    inputTag->setFocus();
    inputTag->setText(m_sTag);
}

void CHMITagInputDlg::Save()
{
    m_sTag = inputTag->text();
}

void CHMITagInputDlg::on_btnSelect_clicked()
{
    // The picker is given the member, not the text typed since UpdateData.
    const QString picked = CHMIExpressSetDlg::PickTag(this, m_sTag);
    // With no tag preset and none picked the field keeps what was typed.
    if (picked.isEmpty())
        return;
    m_sTag = picked;
    inputTag->setText(m_sTag);
}
