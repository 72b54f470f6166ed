/*
 * Lets the user edit a start time, an end time and a number in a modal dialog. The caller sets the
 * public members, calls Update, runs the dialog and, once it is accepted, calls Save before
 * reading the members back.
 */
#include "Vantor/app/settimedlg.h"

#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

// Holds pointers to the widgets only; the widgets themselves belong to the dialog.
class Ui_CSetTimeDlg
{
public:
    QDateTimeEdit *timeStart;
    QDateTimeEdit *timeEnd;
    QSpinBox *spinTime;
    QDialogButtonBox *buttonBox;

    void setupUi(QDialog *dialog)
    {
        dialog->setObjectName(QStringLiteral("CSetTimeDlg"));
        dialog->resize(400, 297);
        dialog->setWindowTitle(QStringLiteral("Dialog"));
        auto *grid = new QGridLayout;
        timeStart = new QDateTimeEdit(dialog);
        timeStart->setObjectName(QStringLiteral("timeStart"));
        timeEnd = new QDateTimeEdit(dialog);
        timeEnd->setObjectName(QStringLiteral("timeEnd"));
        spinTime = new QSpinBox(dialog);
        spinTime->setObjectName(QStringLiteral("spinTime"));
        // A spin box limits what it is given, so a member of -1 shows as 0 and comes back from
        // Save as 0.
        spinTime->setRange(0, 9999);
        grid->addWidget(new QLabel(QStringLiteral("Start Time:"), dialog), 0, 0);
        grid->addWidget(timeStart, 0, 1, 1, 2);
        grid->addWidget(new QLabel(QStringLiteral("End Time:"), dialog), 1, 0);
        grid->addWidget(timeEnd, 1, 1, 1, 2);
        grid->addWidget(new QLabel(QStringLiteral("Query Time:"), dialog), 2, 0);
        grid->addWidget(spinTime, 2, 1);
        grid->addWidget(new QLabel(QStringLiteral("Minutes"), dialog), 2, 2);
        buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, dialog);
        buttonBox->setObjectName(QStringLiteral("buttonBox"));
        auto *column = new QVBoxLayout(dialog);
        column->addLayout(grid);
        column->addStretch();
        column->addWidget(buttonBox);
        // The buttons only end the dialog with a result; neither of them calls Save.
        QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
        QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    }
};

CSetTimeDlg::CSetTimeDlg(QWidget *parent) : QDialog(parent), ui(new Ui_CSetTimeDlg)
{
    ui->setupUi(this);
}

CSetTimeDlg::~CSetTimeDlg()
{
    // Frees just the holder; Qt deletes the widgets as children of the dialog.
    delete ui;
}

void CSetTimeDlg::Update()
{
    ui->timeStart->setDateTime(m_timeStart);
    ui->timeEnd->setDateTime(m_timeEnd);
    ui->spinTime->setValue(m_nQueryTime);
}

// Start and end are taken as entered, with no check that the start comes first.
void CSetTimeDlg::Save()
{
    m_timeStart = ui->timeStart->dateTime();
    m_timeEnd = ui->timeEnd->dateTime();
    m_nQueryTime = ui->spinTime->value();
}
