/*
 * Gives each page tool form a counting dialog, built on the SlotCounter pattern of setting up the
 * form in the constructor and counting in the slots. Two dialogs take an optional object name that
 * is applied before the form is set up, so that a test can see how the form and its by-name
 * binding treat a dialog that already has a name. Some classes have no slots at all and add
 * nothing to hits; for them a test looks at the dialog's result or its widgets. Slots without the
 * on_ prefix have to be connected explicitly.
 */
#pragma once

#include "formtestdialogs.h"

#include "Panelwright/forms/ui_chmifinddlg.h"
#include "Panelwright/forms/ui_chmisearchdlg.h"
#include "Panelwright/forms/ui_chmifindinfilesdlg.h"
#include "Panelwright/forms/ui_chmireplaceinfilesdlg.h"
#include "Panelwright/forms/ui_chmidupsetdlg.h"
#include "Panelwright/forms/ui_chmirotatedupdlg.h"
#include "Panelwright/forms/ui_chmishapepropdlg.h"
#include "Panelwright/forms/ui_chmitoolboxsetdlg.h"
#include "Panelwright/forms/ui_chmipropeditdlg.h"
#include "Panelwright/forms/ui_chmicustompropdlg.h"
#include "Panelwright/forms/ui_chmreportdlg.h"
#include "Panelwright/forms/ui_chmicolorthemedlg.h"
#include "Panelwright/forms/ui_colorpickerwidget.h"

// The page tool dialogs' by-name slots, counted as in formtestdialogs.h.
// Dialogs without such slots still get a class, so that their button boxes
// are driven the same way.
class FindTestDlg : public SlotCounter
{
    Q_OBJECT
public:
    // None of this class's members call Hit, so pressing OK or Cancel shows in the dialog's result
    // code and not in hits.
    FindTestDlg() { ui.setupUi(this); }
    Ui_CHMIFindDlg ui;
};

class SearchTestDlg : public SlotCounter
{
    Q_OBJECT
public:
    SearchTestDlg() { ui.setupUi(this); }
    Ui_CHMISearchDlg ui;

public slots:
    void on_Find_clicked() { Hit("on_Find_clicked()"); }
    // Fires when the selection in the tree changes, by user or by code. Clicking an item that is
    // already the whole selection adds nothing.
    void on_Results_itemSelectionChanged() { Hit("on_Results_itemSelectionChanged()"); }
    // Connected by the dialog itself, never by name.
    void updateButtons() { Hit("updateButtons()"); }
};

class FindInFilesTestDlg : public SlotCounter
{
    Q_OBJECT
public:
    FindInFilesTestDlg() { ui.setupUi(this); }
    Ui_CHMIFindInFilesDlg ui;

public slots:
    void on_btnFind_clicked() { Hit("on_btnFind_clicked()"); }
    void on_btnCancel_clicked() { Hit("on_btnCancel_clicked()"); }
    // Counts the click alone; the other check boxes are not switched from here, so they keep their
    // states.
    void on_checkAll_clicked() { Hit("on_checkAll_clicked()"); }
};

class ReplaceInFilesTestDlg : public SlotCounter
{
    Q_OBJECT
public:
    ReplaceInFilesTestDlg() { ui.setupUi(this); }
    Ui_CHMIReplaceInFilesDlg ui;

public slots:
    void on_btnFind_clicked() { Hit("on_btnFind_clicked()"); }
    void on_btnCancel_clicked() { Hit("on_btnCancel_clicked()"); }
    void on_checkAll_clicked() { Hit("on_checkAll_clicked()"); }
};

class DupSetTestDlg : public SlotCounter
{
    Q_OBJECT
public:
    DupSetTestDlg() { ui.setupUi(this); }
    Ui_CHMIDupSetDlg ui;
};

class RotateDupTestDlg : public SlotCounter
{
    Q_OBJECT
public:
    RotateDupTestDlg() { ui.setupUi(this); }
    Ui_CHMIRotateDupDlg ui;
};

class ShapePropTestDlg : public SlotCounter
{
    Q_OBJECT
public:
    // explicit keeps a plain QString from turning into a dialog. The default is an empty string,
    // which leaves the dialog unnamed for setupUi.
    explicit ShapePropTestDlg(const QString &presetName = QString())
    {
        // The name must be set before setupUi, because by-name binding looks at the object names
        // present at that moment. With a name other than CHMIShapePropDlg in force,
        // on_CHMIShapePropDlg_accepted() has no sender to match.
        if (!presetName.isEmpty())
            setObjectName(presetName);
        ui.setupUi(this);
    }
    Ui_CHMIShapePropDlg ui;

public slots:
    void on_CHMIShapePropDlg_accepted() { Hit("on_CHMIShapePropDlg_accepted()"); }
    // sliderMoved is emitted only while the slider is dragged, whereas valueChanged also follows
    // setValue(). So setting 100 from code counts under valueChanged and not here.
    void on_sliderTrans_sliderMoved(int) { Hit("on_sliderTrans_sliderMoved(int)"); }
    void on_sliderTrans_valueChanged(int) { Hit("on_sliderTrans_valueChanged(int)"); }
    void on_checkRotate_clicked() { Hit("on_checkRotate_clicked()"); }
};

class ToolBoxSetTestDlg : public SlotCounter
{
    Q_OBJECT
public:
    explicit ToolBoxSetTestDlg(const QString &presetName = QString())
    {
        // Skipped for an empty name, so the default constructor takes the same path as the dialogs
        // that have no such parameter.
        if (!presetName.isEmpty())
            setObjectName(presetName);
        ui.setupUi(this);
    }
    Ui_CHMIToolBoxSetDlg ui;

public slots:
    void on_CHMIToolBoxSetDlg_accepted() { Hit("on_CHMIToolBoxSetDlg_accepted()"); }
};

class PropEditTestDlg : public SlotCounter
{
    Q_OBJECT
public:
    PropEditTestDlg() { ui.setupUi(this); }
    Ui_CHMIPropEditDlg ui;

public slots:
    void on_btnNew_clicked() { Hit("on_btnNew_clicked()"); }
    void on_btnSelect_clicked() { Hit("on_btnSelect_clicked()"); }
    void on_listProp_clicked(const QModelIndex &) { Hit("on_listProp_clicked(QModelIndex)"); }
    // textChanged follows setText() as well as typing, so filling the field in a test already
    // counts; returnPressed needs the key itself.
    void on_editValue_textChanged(const QString &) { Hit("on_editValue_textChanged(QString)"); }
    void on_editValue_returnPressed() { Hit("on_editValue_returnPressed()"); }
    void on_editID_returnPressed() { Hit("on_editID_returnPressed()"); }
    void on_btnOK_clicked() { Hit("on_btnOK_clicked()"); }
    void on_btnCancel_clicked() { Hit("on_btnCancel_clicked()"); }
    void on_btnEdit_clicked() { Hit("on_btnEdit_clicked()"); }
};

class CustomPropTestDlg : public SlotCounter
{
    Q_OBJECT
public:
    CustomPropTestDlg() { ui.setupUi(this); }
    Ui_CHMICustomPropDlg ui;

public slots:
    void on_btnAdd_clicked() { Hit("on_btnAdd_clicked()"); }
    void on_btnDelete_clicked() { Hit("on_btnDelete_clicked()"); }
    // Bound to btnColor, the plain push button; the ColorButton next to it is named btnColor_2 and
    // does not reach this slot.
    void on_btnColor_clicked() { Hit("on_btnColor_clicked()"); }
};

class ReportTestDlg : public SlotCounter
{
    Q_OBJECT
public:
    ReportTestDlg() { ui.setupUi(this); }
    Ui_CHMReportDlg ui;

public slots:
    void on_btnAdd_clicked() { Hit("on_btnAdd_clicked()"); }
    // Connected by the dialog to the period buttons, never by name.
    void slots_fruits() { Hit("slots_fruits()"); }
};

class ColorThemeTestDlg : public SlotCounter
{
    Q_OBJECT
public:
    ColorThemeTestDlg() { ui.setupUi(this); }
    Ui_CHMIColorThemeDlg ui;

public slots:
    // The check box bindings count clicks only; bold and italic are not applied to a font here.
    void on_checkBold_clicked() { Hit("on_checkBold_clicked()"); }
    void on_checkItalic_clicked() { Hit("on_checkItalic_clicked()"); }
};

class ColorPickerTestDlg : public SlotCounter
{
    Q_OBJECT
public:
    ColorPickerTestDlg() { ui.setupUi(this); }
    Ui_ColorPickerWidget ui;
};
