#include "Panelwright/dialogs/chmireallinesetdlg.h"

#include "Panelwright/dialogs/cgvvarmanagerdlg.h"
#include "Panelwright/panels/colors/colorbutton.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

CHMIRealLineSetDlg::CHMIRealLineSetDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CHMIRealLineSetDlg"));
    resize(568, 159);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    auto *label = new QLabel(tr("Line Color:"), this);
    label->setObjectName(QStringLiteral("label"));
    grid->addWidget(label, 0, 0, 1, 1);
    m_pColor = new ColorButton(this);
    m_pColor->setObjectName(QStringLiteral("btnBackColor"));
    m_pColor->setText(QStringLiteral("..."));
    grid->addWidget(m_pColor, 1, 0, 1, 1);
    auto *label2 = new QLabel(tr("Mathematical expression:"), this);
    label2->setObjectName(QStringLiteral("label_2"));
    grid->addWidget(label2, 2, 0, 1, 1);
    m_pEdit = new QLineEdit(this);
    m_pEdit->setObjectName(QStringLiteral("tagEdit"));
    grid->addWidget(m_pEdit, 3, 0, 1, 1);
    auto *select = new QPushButton(QStringLiteral("..."), this);
    select->setObjectName(QStringLiteral("btnSelect"));
    grid->addWidget(select, 3, 1, 1, 1);
    auto *buttons = new QDialogButtonBox(Qt::Vertical, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    buttons->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    grid->addWidget(buttons, 0, 2, 4, 1);
    connect(buttons, &QDialogButtonBox::accepted, this, &CHMIRealLineSetDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CHMIRealLineSetDlg::reject);
    QMetaObject::connectSlotsByName(this);
    m_pColor->setColor(QColor(255, 0, 255));
    setWindowTitle(tr("Real Time Chart"));
}

QString CHMIRealLineSetDlg::ColorText(const QColor &colour)
{
    return QString::number(0xFF000000u | (colour.rgb() & 0xFFFFFFu), 16);
}

void CHMIRealLineSetDlg::UpdateData()
{
    QFont font = m_pEdit->font();
    font.setPointSize(13);
    m_pEdit->setFont(font);
    m_pEdit->setFocus();
    setWindowTitle(tr("Real Line Set"));
    // The alpha is not shown, as the runtime draws every line opaque.
    bool ok = false;
    const quint32 argb = m_strColor.toUInt(&ok, 16);
    m_pColor->setColor(QColor(QRgb(0xFF000000u | (ok ? argb : 0u))));
    m_pEdit->setText(m_strExpression);
}

void CHMIRealLineSetDlg::SetLineColor(const QColor &colour)
{
    m_pColor->setColor(colour);
}

void CHMIRealLineSetDlg::Save()
{
    m_strExpression = m_pEdit->text();
    m_strColor = ColorText(m_pColor->color());
}

void CHMIRealLineSetDlg::accept()
{
    if (m_pEdit->text().contains(QLatin1Char('@'))) {
        GVMessageBox(this, QMessageBox::Warning, windowTitle(),
                     tr("The expression must not contain \"@\": it separates the lines of the chart."),
                     QMessageBox::Ok);
        m_pEdit->setFocus();
        return;
    }
    QDialog::accept();
}

void CHMIRealLineSetDlg::on_btnSelect_clicked()
{
    CGVVarManagerDlg picker(m_pProject, this);
    picker.m_bSelectOne = true;
    picker.UpdateData();
    RunHMIDialog(picker);
    // The picker leaves its name empty when nothing was picked.
    const QString name = picker.m_strSelName;
    if (name.isEmpty())
        return;
    const QString text = m_pEdit->text();
    if (text.contains(QLatin1Char(' ')))
        m_pEdit->setText(text + QLatin1Char(' ') + name);
    else
        m_pEdit->setText(name);
}
