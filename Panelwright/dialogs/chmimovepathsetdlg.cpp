#include "Panelwright/dialogs/chmimovepathsetdlg.h"

#include "Panelwright/dialogs/shapenamecombo.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

// The dialog's widgets, made here rather than by a form file.
struct CHMIMovePathSetForm
{
    QGridLayout *gridLayout = nullptr;
    QLabel *label = nullptr;
    QComboBox *comboShapes = nullptr;
    QLabel *label_2 = nullptr;
    QDoubleSpinBox *spinMin = nullptr;
    QLabel *label_3 = nullptr;
    QDoubleSpinBox *spinMax = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

    void setupUi(QDialog *dialog)
    {
        auto text = [](const char *source) { return QCoreApplication::translate("CHMIMovePathSetDlg", source); };
        // A range holds what the shape holds: fractions, negative and large values.
        auto range = [dialog](const char *name) {
            auto *spin = new QDoubleSpinBox(dialog);
            spin->setObjectName(QLatin1String(name));
            spin->setDecimals(3);
            spin->setRange(-1e9, 1e9);
            return spin;
        };
        dialog->setObjectName(QStringLiteral("CHMIMovePathSetDlg"));
        dialog->resize(388, 184);
        dialog->setWindowTitle(text("Dialog"));
        gridLayout = new QGridLayout(dialog);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        label = new QLabel(text("List of objects:"), dialog);
        label->setObjectName(QStringLiteral("label"));
        gridLayout->addWidget(label, 0, 0, 1, 2);
        comboShapes = new QComboBox(dialog);
        comboShapes->setObjectName(QStringLiteral("comboShapes"));
        gridLayout->addWidget(comboShapes, 1, 0, 1, 2);
        label_2 = new QLabel(text("Minimum:"), dialog);
        label_2->setObjectName(QStringLiteral("label_2"));
        gridLayout->addWidget(label_2, 2, 0);
        spinMin = range("spinMin");
        gridLayout->addWidget(spinMin, 2, 1);
        label_3 = new QLabel(text("Maximum value:"), dialog);
        label_3->setObjectName(QStringLiteral("label_3"));
        gridLayout->addWidget(label_3, 3, 0);
        spinMax = range("spinMax");
        gridLayout->addWidget(spinMax, 3, 1);
        buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, dialog);
        buttonBox->setObjectName(QStringLiteral("buttonBox"));
        gridLayout->addWidget(buttonBox, 4, 0, 1, 2);
        QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
        QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
        QMetaObject::connectSlotsByName(dialog);
    }
};

CHMIMovePathSetDlg::CHMIMovePathSetDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new CHMIMovePathSetForm)
{
    ui->setupUi(this);
    setWindowTitle(tr("Move Path"));
}

CHMIMovePathSetDlg::~CHMIMovePathSetDlg() = default;

void CHMIMovePathSetDlg::UpdateData()
{
    ui->spinMin->setValue(m_dMin);
    ui->spinMax->setValue(m_dMax);
    FillShapeNameCombo(ui->comboShapes, m_listNames, m_strLinkShape, true);
}

void CHMIMovePathSetDlg::Save()
{
    m_dMin = ui->spinMin->value();
    m_dMax = ui->spinMax->value();
    m_strLinkShape = ui->comboShapes->currentText();
}
