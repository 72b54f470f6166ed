/*
 * Lays out a start box, an end box, a caller's widget and the buttons on a dialog's five-row grid,
 * then sets the Tab order and connects the buttons. The dialog owns what is created here, so the
 * returned pointers are valid only as long as it lives.
 */
#include "Panelwright/dialogs/valuerangeform.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

ValueRangeForm BuildValueRangeForm(QDialog *dialog, const QString &startText, const QString &endText,
                                   const QString &thirdText, QWidget *third, bool labelSpans)
{
    auto *grid = new QGridLayout(dialog);
    grid->setObjectName(QStringLiteral("gridLayout"));
    auto *label = new QLabel(startText, dialog);
    label->setObjectName(QStringLiteral("label"));
    ValueRangeForm form{new QLineEdit(dialog), new QLineEdit(dialog)};
    form.start->setObjectName(QStringLiteral("editStart"));
    auto *label3 = new QLabel(endText, dialog);
    label3->setObjectName(QStringLiteral("label_3"));
    form.end->setObjectName(QStringLiteral("editEnd"));
    auto *label2 = new QLabel(thirdText, dialog);
    label2->setObjectName(QStringLiteral("label_2"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, dialog);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    grid->addWidget(label, 0, 0);
    grid->addWidget(form.start, 0, 1);
    grid->addWidget(label3, 1, 0);
    grid->addWidget(form.end, 1, 1);
    // Without the span the label stays in column 0, so its width counts towards the column the
    // start and end labels share; with it, the text may run under the boxes.
    grid->addWidget(label2, 2, 0, 1, labelSpans ? 2 : 1);
    // Adding it to the grid also makes it a child of the dialog. That has to come before the Tab
    // order, as setTabOrder needs both widgets in the same window.
    grid->addWidget(third, 3, 0, 1, 2);
    grid->addWidget(buttons, 4, 0, 1, 2);
    // The third widget is made first by its dialog: Tab still goes down the rows.
    QWidget::setTabOrder(form.start, form.end);
    // Each call starts from the widget the last one ended on, so the three form one chain and
    // their order matters.
    QWidget::setTabOrder(form.end, third);
    QWidget::setTabOrder(third, buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return form;
}
