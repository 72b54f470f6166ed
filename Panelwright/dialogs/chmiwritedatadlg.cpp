#include "Panelwright/dialogs/chmiwritedatadlg.h"

#include "Panelwright/dialogs/chmiexpresssetdlg.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

CHMIWriteDataDlg::CHMIWriteDataDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CHMIWriteDataDlg"));
    resize(368, 272);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    label = new QLabel(tr("Associated variable(Tag):"), this);
    label->setObjectName(QStringLiteral("label"));
    grid->addWidget(label, 0, 0);
    editTag = new QLineEdit(this);
    editTag->setObjectName(QStringLiteral("editTag"));
    grid->addWidget(editTag, 1, 0);
    btnSel = new QPushButton(QStringLiteral("..."), this);
    btnSel->setObjectName(QStringLiteral("btnSel"));
    grid->addWidget(btnSel, 1, 1);
    label_2 = new QLabel(tr("Value\uFF1A"), this);
    label_2->setObjectName(QStringLiteral("label_2"));
    grid->addWidget(label_2, 2, 0);
    editValue = new QPlainTextEdit(this);
    editValue->setObjectName(QStringLiteral("editValue"));
    grid->addWidget(editValue, 3, 0, 1, 2);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    grid->addWidget(buttonBox, 4, 0, 1, 2);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    setWindowTitle(tr("Write Data"));
    QMetaObject::connectSlotsByName(this);
}

CHMIWriteDataDlg::~CHMIWriteDataDlg() = default;

void CHMIWriteDataDlg::UpdateData()
{
    const QStringList parts = m_sParam.split(QLatin1Char('@'), Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return;
    editTag->setText(parts.at(0));
    editValue->setPlainText(parts.at(1));
}

void CHMIWriteDataDlg::GetData()
{
    m_sParam = editTag->text() + QLatin1Char('@') + editValue->toPlainText();
}

void CHMIWriteDataDlg::on_btnSel_clicked()
{
    // Closing the picker without a pick leaves the tag that was there.
    const QString picked = CHMIExpressSetDlg::PickTag(this);
    if (!picked.isEmpty())
        editTag->setText(picked);
}
