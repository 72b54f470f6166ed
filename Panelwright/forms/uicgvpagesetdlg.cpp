/*
 * Builds the page settings dialog in code: setupUi creates the widgets, places them in one grid,
 * has retranslateUi fill in the texts and finally connects slots by object name. Small helpers
 * create and name the children, so each widget can be found under the name of its member. The
 * dialog's values are neither loaded nor stored here; that is left to the code that uses the
 * members. Grid positions are given as row, column, row span and column span, and the calls do not
 * follow the order on screen.
 */
#include "Panelwright/forms/uicgvpagesetdlg.h"

#include "Panelwright/panels/colorbutton.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

namespace {

// The dialog is the parent from the start and deletes the widget with itself, so the members are
// plain pointers that must not be deleted. The object name is what connectSlotsByName goes by.
template <typename W>
W *make(QDialog *dialog, const char *name)
{
    auto *w = new W(dialog);
    w->setObjectName(QLatin1String(name));
    return w;
}

// Created without a parent; it belongs to the grid once addLayout takes it, so each column made
// here must be added.
QVBoxLayout *column(const char *name)
{
    auto *layout = new QVBoxLayout;
    layout->setObjectName(QLatin1String(name));
    return layout;
}

// A horizontal line is a QFrame of shape HLine; it has no text, so retranslateUi leaves it out.
QFrame *separator(QDialog *dialog, const char *name)
{
    QFrame *frame = make<QFrame>(dialog, name);
    frame->setFrameShape(QFrame::HLine);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}

// The context string is the key for looking up translations. If it changes, existing translations
// are no longer found and the source text is shown.
QString tr(const char *text)
{
    return QCoreApplication::translate("CGVPageSetDlg", text);
}

} // namespace

// Meant to run once per dialog: a second call would create all the children again, and a dialog
// keeps the layout it already has.
void Ui_CGVPageSetDlg::setupUi(QDialog *dialog)
{
    // A name set by the caller beforehand is kept.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("CGVPageSetDlg"));
    dialog->resize(1027, 669);
    // Passing the dialog installs the grid as its layout, so the widgets added below are arranged
    // without further calls.
    gridLayout = new QGridLayout(dialog);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));

    // No tab order is set explicitly, so the Tab key follows the order of creation, starting with
    // this field. Moving these blocks around changes keyboard navigation even though the grid
    // positions stay the same.
    time1Edit = make<QLineEdit>(dialog, "time1Edit");
    gridLayout->addWidget(time1Edit, 12, 4, 1, 3);
    verticalLayout_3 = column("verticalLayout_3");
    checkInit = make<QCheckBox>(dialog, "checkInit");
    verticalLayout_3->addWidget(checkInit);
    checkTimer1 = make<QCheckBox>(dialog, "checkTimer1");
    verticalLayout_3->addWidget(checkTimer1);
    checkTimer2 = make<QCheckBox>(dialog, "checkTimer2");
    verticalLayout_3->addWidget(checkTimer2);
    checkClose = make<QCheckBox>(dialog, "checkClose");
    verticalLayout_3->addWidget(checkClose);
    // Four check boxes over rows 11 to 14, one for each event: open, timer 1, timer 2 and close.
    // The buttons of verticalLayout_4 and the script buttons use the same four rows, so the order
    // must match in all three.
    gridLayout->addLayout(verticalLayout_3, 11, 0, 4, 1);
    spinW = make<QSpinBox>(dialog, "spinW");
    // QSpinBox clamps what it is given: a stored width of 10 would show as 20, and 30000 as 19900.
    // The height has the same range.
    spinW->setMinimum(20);
    spinW->setMaximum(19900);
    gridLayout->addWidget(spinW, 3, 2, 1, 2);
    btnInitScript = make<QPushButton>(dialog, "btnInitScript");
    gridLayout->addWidget(btnInitScript, 11, 7, 1, 2);
    spinX = make<QSpinBox>(dialog, "spinX");
    // The minimum stays at Qt's default of 0, so positions run from 0 to 4999 and cannot be
    // negative.
    spinX->setMaximum(4999);
    gridLayout->addWidget(spinX, 2, 2, 1, 2);
    checkAutoClose = make<QCheckBox>(dialog, "checkAutoClose");
    gridLayout->addWidget(checkAutoClose, 9, 0, 1, 4);
    btnOK = make<QPushButton>(dialog, "btnOK");
    gridLayout->addWidget(btnOK, 15, 6, 1, 2);
    label_9 = make<QLabel>(dialog, "label_9");
    gridLayout->addWidget(label_9, 10, 7);
    comboType = make<QComboBox>(dialog, "comboType");
    // The entries are created empty because setItemText in retranslateUi only changes existing
    // ones; the count here must match the indices 0 to 3 used there.
    for (int i = 0; i < 4; ++i)
        comboType->addItem(QString());
    gridLayout->addWidget(comboType, 1, 9);
    spinH = make<QSpinBox>(dialog, "spinH");
    spinH->setMinimum(20);
    spinH->setMaximum(19900);
    gridLayout->addWidget(spinH, 4, 2, 1, 2);
    verticalLayout_2 = column("verticalLayout_2");
    showGrid = make<QCheckBox>(dialog, "showGrid");
    verticalLayout_2->addWidget(showGrid);
    gridSnap = make<QCheckBox>(dialog, "gridSnap");
    verticalLayout_2->addWidget(gridSnap);
    checkSpot = make<QCheckBox>(dialog, "checkSpot");
    verticalLayout_2->addWidget(checkSpot);
    BorderSnap = make<QCheckBox>(dialog, "BorderSnap");
    verticalLayout_2->addWidget(BorderSnap);
    checkCenterSnap = make<QCheckBox>(dialog, "checkCenterSnap");
    verticalLayout_2->addWidget(checkCenterSnap);
    // Takes rows 6 and 7 in columns 0 and 1; the second group of check boxes, added last, stands
    // beside it in columns 2 and 3.
    gridLayout->addLayout(verticalLayout_2, 6, 0, 2, 2);
    btnCancel = make<QPushButton>(dialog, "btnCancel");
    gridLayout->addWidget(btnCancel, 15, 8);
    editImage = make<QLineEdit>(dialog, "editImage");
    gridLayout->addWidget(editImage, 1, 2, 1, 6);
    btnTimer1Script = make<QPushButton>(dialog, "btnTimer1Script");
    gridLayout->addWidget(btnTimer1Script, 12, 7, 1, 2);
    btnCloseScript = make<QPushButton>(dialog, "btnCloseScript");
    gridLayout->addWidget(btnCloseScript, 14, 7, 1, 2);
    label_8 = make<QLabel>(dialog, "label_8");
    gridLayout->addWidget(label_8, 10, 0, 1, 2);
    line = separator(dialog, "line");
    // Spans columns 0 to 8, like the second separator; column 9 holds only comboType.
    gridLayout->addWidget(line, 5, 0, 1, 9);
    editTitle = make<QLineEdit>(dialog, "editTitle");
    gridLayout->addWidget(editTitle, 0, 2, 1, 4);
    label_6 = make<QLabel>(dialog, "label_6");
    gridLayout->addWidget(label_6, 13, 3);
    btnCanvasColor = make<ColorButton>(dialog, "btnCanvasColor");
    gridLayout->addWidget(btnCanvasColor, 4, 5, 1, 3);
    label_12 = make<QLabel>(dialog, "label_12");
    gridLayout->addWidget(label_12, 11, 4);
    label_13 = make<QLabel>(dialog, "label_13");
    gridLayout->addWidget(label_13, 6, 6, 1, 2);
    label_7 = make<QLabel>(dialog, "label_7");
    gridLayout->addWidget(label_7, 3, 5, 1, 2);
    line_2 = separator(dialog, "line_2");
    gridLayout->addWidget(line_2, 8, 0, 1, 9);
    label_10 = make<QLabel>(dialog, "label_10");
    gridLayout->addWidget(label_10, 2, 1);
    label_4 = make<QLabel>(dialog, "label_4");
    gridLayout->addWidget(label_4, 1, 0, 1, 2);
    label_3 = make<QLabel>(dialog, "label_3");
    gridLayout->addWidget(label_3, 0, 0);
    btnTimer2Script = make<QPushButton>(dialog, "btnTimer2Script");
    gridLayout->addWidget(btnTimer2Script, 13, 7, 1, 2);
    spinY = make<QSpinBox>(dialog, "spinY");
    spinY->setMaximum(4999);
    gridLayout->addWidget(spinY, 2, 5, 1, 2);
    verticalLayout_4 = column("verticalLayout_4");
    btnInit = make<QPushButton>(dialog, "btnInit");
    verticalLayout_4->addWidget(btnInit);
    btnTimer1 = make<QPushButton>(dialog, "btnTimer1");
    verticalLayout_4->addWidget(btnTimer1);
    btnTimer2 = make<QPushButton>(dialog, "btnTimer2");
    verticalLayout_4->addWidget(btnTimer2);
    btnClose = make<QPushButton>(dialog, "btnClose");
    verticalLayout_4->addWidget(btnClose);
    // Stands right next to the check boxes without captions, so each button serves as the caption
    // of the box on its left.
    gridLayout->addLayout(verticalLayout_4, 11, 1, 4, 2);
    time2Edit = make<QLineEdit>(dialog, "time2Edit");
    gridLayout->addWidget(time2Edit, 13, 4, 1, 3);
    label_5 = make<QLabel>(dialog, "label_5");
    gridLayout->addWidget(label_5, 12, 3);
    label_11 = make<QLabel>(dialog, "label_11");
    gridLayout->addWidget(label_11, 2, 4);
    btnSelect = make<QPushButton>(dialog, "btnSelect");
    gridLayout->addWidget(btnSelect, 1, 8);
    label_2 = make<QLabel>(dialog, "label_2");
    gridLayout->addWidget(label_2, 4, 0);
    label = make<QLabel>(dialog, "label");
    gridLayout->addWidget(label, 3, 0);
    btnGridColor = make<ColorButton>(dialog, "btnGridColor");
    // Sits directly under its caption, label_13, in row 6.
    gridLayout->addWidget(btnGridColor, 7, 6, 1, 2);
    closeFocus = make<QCheckBox>(dialog, "closeFocus");
    gridLayout->addWidget(closeFocus, 9, 5, 1, 4);
    verticalLayout = column("verticalLayout");
    AngleSnap = make<QCheckBox>(dialog, "AngleSnap");
    verticalLayout->addWidget(AngleSnap);
    Ortho = make<QCheckBox>(dialog, "Ortho");
    verticalLayout->addWidget(Ortho);
    BigOrtho = make<QCheckBox>(dialog, "BigOrtho");
    verticalLayout->addWidget(BigOrtho);
    checkHelpLine = make<QCheckBox>(dialog, "checkHelpLine");
    verticalLayout->addWidget(checkHelpLine);
    gridLayout->addLayout(verticalLayout, 6, 2, 2, 2);

    // Comes after the last widget because it uses the member pointers without checking them.
    retranslateUi(dialog);
    // Connects slots of the dialog named on_<object name>_<signal> to the children found by name,
    // so it has to run when all of them exist. Renaming a widget silently breaks such a connection
    // apart from a warning at run time.
    QMetaObject::connectSlotsByName(dialog);
}

// Sets captions only and no values, so it can be called again after a change of language without
// losing what the user entered.
void Ui_CGVPageSetDlg::retranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(tr("Dialog"));
    checkInit->setText(QString());
    checkTimer1->setText(QString());
    checkTimer2->setText(QString());
    checkClose->setText(QString());
    btnInitScript->setText(tr("Initialization script"));
    checkAutoClose->setText(tr("Automatically close when opening a new window"));
    btnOK->setText(tr("OK"));
    label_9->setText(tr("Script:"));
    // The position is what identifies a choice here, so the order of the four texts must not
    // change with a translation.
    comboType->setItemText(0, tr("top left corner"));
    comboType->setItemText(1, tr("Center"));
    comboType->setItemText(2, tr("Entire canvas"));
    comboType->setItemText(3, tr("Tiles"));
    showGrid->setText(tr("Grid"));
    gridSnap->setText(tr("Grid Snap"));
    checkSpot->setText(tr("Vertex Snap"));
    BorderSnap->setText(tr("Boundary Snap"));
    checkCenterSnap->setText(tr("Center Snap"));
    btnCancel->setText(tr("Cancel"));
    btnTimer1Script->setText(tr("Timer 1 script"));
    btnCloseScript->setText(tr("Close script"));
    label_8->setText(tr("expression:"));
    label_6->setText(tr("Time:"));
    // Set through the property system, which also accepts a name the class does not declare and
    // then stores it as a dynamic property; btnSelect below is a plain button and uses setText.
    btnCanvasColor->setProperty("text", QVariant(tr("...")));
    label_12->setText(tr("milliseconds"));
    label_13->setText(tr("Grid color:"));
    label_7->setText(tr("Background Color:"));
    label_10->setText(tr("X:"));
    label_4->setText(tr("Background image:"));
    label_3->setText(tr("Title:"));
    btnTimer2Script->setText(tr("Timer 2 script"));
    btnInit->setText(tr("Open screen.."));
    btnTimer1->setText(tr("Timer 1.."));
    btnTimer2->setText(tr("Timer 2.."));
    btnClose->setText(tr("Close screen.."));
    label_5->setText(tr("Time:"));
    label_11->setText(tr("Y:"));
    btnSelect->setText(tr("..."));
    label_2->setText(tr("Height:"));
    label->setText(tr("Width:"));
    btnGridColor->setProperty("text", QVariant(tr("...")));
    closeFocus->setText(tr("Auto close when losing focus"));
    AngleSnap->setText(tr("Angle Snap"));
    Ortho->setText(tr("Fixed interval"));
    BigOrtho->setText(tr("Large interval"));
    checkHelpLine->setText(tr("Guide line Snap"));
}
