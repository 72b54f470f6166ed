/*
 * Edits the title and the condition list of one menu entry in a window laid out by hand.
 * UpdateData puts the members into the fields and Save takes them back. The "..." button passes
 * the list through the condition dialog and changes m_sLink as soon as that dialog is accepted,
 * while text typed into the field reaches m_sLink only through Save.
 */
#include "Panelwright/dialogs/chmisubmenudlg.h"

#include "Panelwright/dialogs/chmiconditionsetdlg.h"
#include "kernel/geometry/gvdialogrunner.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

CHMISubMenuDlg::CHMISubMenuDlg(QWidget *parent)
    : QDialog(parent)
    , m_sMenuTitle(tr("Menu Item"))
    , m_sTitle(tr("Sub Menu Item"))
{
    // The object names set here are also what the slot lookup at the end of the constructor goes
    // by.
    setObjectName(QStringLiteral("CHMISubMenuDlg"));
    resize(527, 156);
    gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    label = new QLabel(tr("Menu title:"), this);
    label->setObjectName(QStringLiteral("label"));
    gridLayout->addWidget(label, 0, 0);
    editName = new QLineEdit(this);
    editName->setObjectName(QStringLiteral("editName"));
    // The grid has four columns. The title field takes columns 1 and 2, and the action field below
    // starts at column 0 and takes three, which leaves column 3 of its row for the button.
    gridLayout->addWidget(editName, 0, 1, 1, 2);
    label_2 = new QLabel(tr("Execute action:"), this);
    label_2->setObjectName(QStringLiteral("label_2"));
    gridLayout->addWidget(label_2, 1, 0, 1, 2);
    editLink = new QLineEdit(this);
    editLink->setObjectName(QStringLiteral("editLink"));
    gridLayout->addWidget(editLink, 2, 0, 1, 3);
    btnSelect = new QPushButton(QStringLiteral("..."), this);
    btnSelect->setObjectName(QStringLiteral("btnSelect"));
    gridLayout->addWidget(btnSelect, 2, 3);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    // Spans columns 2 and 3, so the buttons sit at the right under the "..." button.
    gridLayout->addWidget(buttonBox, 3, 2, 1, 2);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    setWindowTitle(m_sTitle);
    // Ties btnSelect to on_btnSelect_clicked by name, which needs the button to exist and be
    // named.
    QMetaObject::connectSlotsByName(this);
}

CHMISubMenuDlg::~CHMISubMenuDlg() = default;

void CHMISubMenuDlg::UpdateData()
{
    // The constructor could show only the default title; one set by the caller since then appears
    // here.
    setWindowTitle(m_sTitle);
    // Both fields get the title field's font at 13 points, so they look alike.
    QFont font = editName->font();
    font.setPointSize(13);
    editName->setFont(font);
    editLink->setFont(font);
    editName->setFocus();
    editName->setText(m_sMenuTitle);
    editLink->setText(m_sLink);
}

void CHMISubMenuDlg::Save()
{
    m_sMenuTitle = editName->text();
    m_sLink = editLink->text();
}

void CHMISubMenuDlg::on_btnSelect_clicked()
{
    // The conditions start from the last accepted list, not from typing.
    CHMIConditionSetDlg dlg(this);
    dlg.m_sTitle = tr("Left Button Up Conditions");
    dlg.m_sConditions = m_sLink;
    dlg.UpdateData();
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return;
    dlg.Save();
    m_sLink = dlg.m_sConditions;
    // Replaces whatever was typed in the field, and Save will then read this list back from it.
    editLink->setText(m_sLink);
}
