#include "Panelwright/dialogs/chminewactiondlg.h"

#include "Panelwright/dialogs/chmiexpresssetdlg.h"
#include "Panelwright/dialogs/chmiwindowsdlg.h"
#include "Panelwright/dialogs/chmiwritedatadlg.h"
#include "kernel/geometry/gvdialogrunner.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

CHMINewActionDlg::CHMINewActionDlg(QWidget *parent)
    : QDialog(parent)
    , m_sAction(QStringLiteral("12Open Screen"))
{
    setObjectName(QStringLiteral("CHMINewActionDlg"));
    resize(484, 189);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    label = new QLabel(tr("New Action:"), this);
    label->setObjectName(QStringLiteral("label"));
    grid->addWidget(label, 0, 0);
    comboAct = new QComboBox(this);
    comboAct->setObjectName(QStringLiteral("comboAct"));
    grid->addWidget(comboAct, 1, 0);
    label_2 = new QLabel(tr("Variable:"), this);
    label_2->setObjectName(QStringLiteral("label_2"));
    grid->addWidget(label_2, 2, 0);
    editPara = new QLineEdit(this);
    editPara->setObjectName(QStringLiteral("editPara"));
    grid->addWidget(editPara, 3, 0);
    btnSelect = new QPushButton(QStringLiteral("..."), this);
    btnSelect->setObjectName(QStringLiteral("btnSelect"));
    grid->addWidget(btnSelect, 3, 1);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    grid->addWidget(buttonBox, 4, 0, 1, 2);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    setWindowTitle(tr("New Action"));
    QMetaObject::connectSlotsByName(this);
}

CHMINewActionDlg::~CHMINewActionDlg() = default;

QStringList CHMINewActionDlg::ActionEntries()
{
    return {QStringLiteral("10Send Email"),  QStringLiteral("11Open URL"),     QStringLiteral("12Open Screen"),
            QStringLiteral("13Run App"),     QStringLiteral("14Show Dialog"),  QStringLiteral("15Exit App"),
            QStringLiteral("16Hide Screen"), QStringLiteral("17Number Input"), QStringLiteral("18Text Input"),
            QStringLiteral("19Write Data"),  QStringLiteral("20Close Dialog")};
}

void CHMINewActionDlg::UpdateData()
{
    comboAct->clear();
    comboAct->addItems(ActionEntries());
    const int current = comboAct->findText(m_sAction);
    comboAct->setCurrentIndex(current < 0 ? 0 : current);
    QFont big = editPara->font();
    big.setPointSize(13);
    editPara->setFont(big);
    editPara->setFocus();
    editPara->setText(m_sParam);
}

void CHMINewActionDlg::Save()
{
    m_sAction = comboAct->currentText();
    m_sParam = editPara->text();
}

void CHMINewActionDlg::on_btnSelect_clicked()
{
    m_sAction = comboAct->currentText();
    bool ok = false;
    int code = m_sAction.left(2).toInt(&ok);
    if (!ok)
        code = 0;
    switch (code) {
    case 12:
    case 14:
    case 16: {
        CHMIWindowsDlg dlg(this);
        dlg.m_sSelected = m_sParam;
        dlg.UpdateData();
        if (RunHMIDialog(dlg) != QDialog::Accepted)
            return;
        dlg.Save();
        m_sParam = dlg.m_sSelected;
        editPara->setText(m_sParam);
        break;
    }
    case 17:
    case 18: {
        // Closing the picker without a pick leaves the typed name.
        const QString picked = CHMIExpressSetDlg::PickTag(this);
        if (!picked.isEmpty())
            editPara->setText(picked);
        break;
    }
    case 19: {
        CHMIWriteDataDlg dlg(this);
        dlg.m_sParam = m_sParam;
        dlg.UpdateData();
        if (RunHMIDialog(dlg) != QDialog::Accepted)
            return;
        dlg.GetData();
        m_sParam = dlg.m_sParam;
        editPara->setText(m_sParam);
        break;
    }
    default:
        break;
    }
}
