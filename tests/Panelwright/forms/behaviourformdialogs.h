/*
 * Test dialogs that each build one real form and record which slots Qt's name matching ties to its
 * widgets. A constructor calls setupUi, which creates the widgets and ends by connecting slots
 * named on_<object name>_<signal> to the matching signals. When such a signal fires, the slot
 * hands its own signature as text to Hit, inherited from SlotCounter. A slot name is therefore a
 * contract with the form: renaming a widget or a slot on one side breaks the link at run time,
 * with no compile error. The dialogs share no state with one another.
 */
#pragma once

#include "formtestdialogs.h"

#include "Panelwright/forms/ui_cgvhmisetdlg.h"
#include "Panelwright/forms/ui_chmiblinksetdlg.h"
#include "Panelwright/forms/ui_chmirotatesetdlg.h"
#include "Panelwright/forms/ui_chmiscalerefdlg.h"
#include "Panelwright/forms/ui_chmitagexpressdlg.h"
#include "Panelwright/forms/ui_chmianimatesetdlg.h"
#include "Panelwright/forms/ui_chmiconditionsetdlg.h"
#include "Panelwright/forms/ui_chmimenueditordlg.h"
#include "Panelwright/forms/ui_chmisubcondidlg.h"
#include "Panelwright/forms/ui_chmisubstatedlg.h"
#include "Panelwright/forms/ui_qhmistatedesigndlg.h"
#include "Panelwright/forms/ui_chmivaluecolordialog.h"
#include "Panelwright/forms/ui_chmifillcolorstatedlg.h"
#include "Panelwright/forms/ui_chmiimagechoosedlg.h"
#include "Panelwright/forms/ui_chmiportsetdlg.h"
#include "Panelwright/forms/ui_chmiportsetdialog.h"

// The shape behaviour dialogs' by-name slots, counted as in formtestdialogs.h.
class HmiSetTestDlg : public SlotCounter
{
    Q_OBJECT
public:
    // setupUi has to run in the constructor of the class that declares the slots. Name matching
    // asks this object for its meta-object, and while a base constructor is still running that
    // would be the base's, in which none of the slots below exist.
    HmiSetTestDlg() { ui.setupUi(this); }
    // Public, so that code holding the dialog can reach the widgets by their form names. It holds
    // plain pointers; the widgets are children of the dialog and are deleted with it.
    Ui_CGVHMISetDlg ui;

public slots:
    // The text given to Hit repeats the slot's signature by hand here and in the slots below, so
    // the two have to be changed together. The compiler does not compare them.
    void on_btnInput_clicked() { Hit("on_btnInput_clicked()"); }
    void on_btnValue_clicked() { Hit("on_btnValue_clicked()"); }
    void on_btnVisible_clicked() { Hit("on_btnVisible_clicked()"); }
    void on_btnDisable_clicked() { Hit("on_btnDisable_clicked()"); }
    void on_btnBlink_clicked() { Hit("on_btnBlink_clicked()"); }
    void on_btnRotate_clicked() { Hit("on_btnRotate_clicked()"); }
    void on_btnLeftDown_clicked() { Hit("on_btnLeftDown_clicked()"); }
    void on_btnLeftUp_clicked() { Hit("on_btnLeftUp_clicked()"); }
    void on_btnRightDown_clicked() { Hit("on_btnRightDown_clicked()"); }
    void on_btnRightUp_clicked() { Hit("on_btnRightUp_clicked()"); }
    // The match goes letter by letter against the widget's object name, so this spelling can't be
    // changed here alone. The check box slot further down is spelled differently and matches a
    // different widget.
    void on_btnBoubleClick_clicked() { Hit("on_btnBoubleClick_clicked()"); }
    void on_btnDataChange_clicked() { Hit("on_btnDataChange_clicked()"); }
    void on_chkVisible_clicked() { Hit("on_chkVisible_clicked()"); }
    void on_leftMenu_clicked() { Hit("on_leftMenu_clicked()"); }
    void on_rightMenu_clicked() { Hit("on_rightMenu_clicked()"); }
    void on_checkSVG_clicked() { Hit("on_checkSVG_clicked()"); }
    void on_btnDownScript_clicked() { Hit("on_btnDownScript_clicked()"); }
    void on_btnUpScript_clicked() { Hit("on_btnUpScript_clicked()"); }
    void on_btnMoveInScript_clicked() { Hit("on_btnMoveInScript_clicked()"); }
    void on_btnMoveOutScript_clicked() { Hit("on_btnMoveOutScript_clicked()"); }
    void on_btnDClickScript_clicked() { Hit("on_btnDClickScript_clicked()"); }
    void on_btnRDownScript_clicked() { Hit("on_btnRDownScript_clicked()"); }
    void on_btnChangeScript_clicked() { Hit("on_btnChangeScript_clicked()"); }
    // This box has two slots. A user's click that changes its state emits stateChanged first and
    // clicked after it, so both record a hit; setChecked called from code emits stateChanged but
    // not clicked.
    void on_checkInput_stateChanged(int) { Hit("on_checkInput_stateChanged(int)"); }
    void on_checkInput_clicked() { Hit("on_checkInput_clicked()"); }
    void on_checkValue_clicked() { Hit("on_checkValue_clicked()"); }
    void on_checkVisible_clicked() { Hit("on_checkVisible_clicked()"); }
    void on_checkDisable_clicked() { Hit("on_checkDisable_clicked()"); }
    void on_checkBlink_clicked() { Hit("on_checkBlink_clicked()"); }
    void on_checkRotate_clicked() { Hit("on_checkRotate_clicked()"); }
    void on_checkLeftDown_clicked() { Hit("on_checkLeftDown_clicked()"); }
    void on_checkLeftUp_clicked() { Hit("on_checkLeftUp_clicked()"); }
    void on_checkRightDown_clicked() { Hit("on_checkRightDown_clicked()"); }
    void on_checkRightUp_clicked() { Hit("on_checkRightUp_clicked()"); }
    void on_checkDoubleClick_clicked() { Hit("on_checkDoubleClick_clicked()"); }
    void on_checkDataChange_clicked() { Hit("on_checkDataChange_clicked()"); }
    void on_checkNum_clicked() { Hit("on_checkNum_clicked()"); }
    void on_checkText_clicked() { Hit("on_checkText_clicked()"); }
    void on_checkDChangeScript_clicked() { Hit("on_checkDChangeScript_clicked()"); }
};

class BlinkSetTestDlg : public SlotCounter
{
    Q_OBJECT
public:
    BlinkSetTestDlg() { ui.setupUi(this); }
    Ui_CHMIBlinkSetDlg ui;

public slots:
    void on_btnSelect_clicked() { Hit("on_btnSelect_clicked()"); }
    void on_btnColor_clicked() { Hit("on_btnColor_clicked()"); }
    void on_checkBlink_clicked() { Hit("on_checkBlink_clicked()"); }
};

// Named "other" before setupUi when asked, as a caller may do.
class RotateSetTestDlg : public SlotCounter
{
    Q_OBJECT
public:
    explicit RotateSetTestDlg(const QString &presetName = QString())
    {
        // The name has to be set before setupUi, which gives the dialog the form's own name only
        // when it has none yet. Set afterwards, it would come too late to affect the binding.
        if (!presetName.isEmpty())
            setObjectName(presetName);
        ui.setupUi(this);
    }
    Ui_CHMIRotateSetDlg ui;

public slots:
    void on_btnSelect_clicked() { Hit("on_btnSelect_clicked()"); }
    // Binds to the dialog's own accepted() signal, which requires the dialog itself to be named
    // CHMIRotateSetDlg. Without a preset name setupUi sees to that, and accept() records a hit.
    // With a preset such as "other" nothing matches, and accept() leaves this slot uncalled.
    void on_CHMIRotateSetDlg_accepted() { Hit("on_CHMIRotateSetDlg_accepted()"); }
};

// The resizing dialog binds nothing by name: it reads its fields directly.
class ScaleRefTestDlg : public SlotCounter
{
    Q_OBJECT
public:
    ScaleRefTestDlg() { ui.setupUi(this); }
    Ui_CHMIScaleRefDlg ui;
};

class TagExpressTestDlg : public SlotCounter
{
    Q_OBJECT
public:
    TagExpressTestDlg() { ui.setupUi(this); }
    Ui_CHMITagExpressDlg ui;

public slots:
    void on_btnSelect_clicked() { Hit("on_btnSelect_clicked()"); }
    void on_btnSel2_clicked() { Hit("on_btnSel2_clicked()"); }
};

// The row-list dialogs: each also binds a slot to its own accepted() signal.
#define ROW_LIST_SLOTS(Dlg)                                                                       \
    void on_btnNew_clicked() { Hit("on_btnNew_clicked()"); }                                      \
    void on_btnDel_clicked() { Hit("on_btnDel_clicked()"); }                                      \
    void on_btnDelAll_clicked() { Hit("on_btnDelAll_clicked()"); }                                \
    void on_btnUp_clicked() { Hit("on_btnUp_clicked()"); }                                        \
    void on_btnDown_clicked() { Hit("on_btnDown_clicked()"); }                                    \
    void on_condiList_doubleClicked(const QModelIndex &) { Hit("on_condiList_doubleClicked(QModelIndex)"); } \
    void on_##Dlg##_accepted() { Hit("on_" #Dlg "_accepted()"); }

class AnimateSetTestDlg : public SlotCounter
{
    Q_OBJECT
public:
    explicit AnimateSetTestDlg(const QString &presetName = QString())
    {
        // As in the rotate dialog, a preset name survives setupUi and keeps the accepted slot from
        // the macro unbound, while the button slots still bind, since they depend on the names of
        // the child widgets.
        if (!presetName.isEmpty())
            setObjectName(presetName);
        ui.setupUi(this);
    }
    Ui_CHMIAnimateSetDlg ui;

public slots:
    // The argument must be the form's object name, not this class's name: it is pasted into the
    // slot name and into the recorded text, here giving on_CHMIAnimateSetDlg_accepted for both.
    ROW_LIST_SLOTS(CHMIAnimateSetDlg)
    void on_btnSelect_clicked() { Hit("on_btnSelect_clicked()"); }
    void on_btnLine_clicked() { Hit("on_btnLine_clicked()"); }
    void on_btnText_clicked() { Hit("on_btnText_clicked()"); }
    void on_btnState_clicked() { Hit("on_btnState_clicked()"); }
    void on_btnCaption_clicked() { Hit("on_btnCaption_clicked()"); }
};

class SubStateTestDlg : public SlotCounter
{
    Q_OBJECT
public:
    SubStateTestDlg() { ui.setupUi(this); }
    Ui_CHMISubStateDlg ui;

public slots:
    ROW_LIST_SLOTS(CHMISubStateDlg)
    void on_btnBack_clicked() { Hit("on_btnBack_clicked()"); }
    void on_btnLine_clicked() { Hit("on_btnLine_clicked()"); }
    void on_btnFont_clicked() { Hit("on_btnFont_clicked()"); }
};

class StateDesignTestDlg : public SlotCounter
{
    Q_OBJECT
public:
    StateDesignTestDlg() { ui.setupUi(this); }
    Ui_QHMIStateDesignDlg ui;

public slots:
    ROW_LIST_SLOTS(QHMIStateDesignDlg)
};

class SubCondiTestDlg : public SlotCounter
{
    Q_OBJECT
public:
    SubCondiTestDlg() { ui.setupUi(this); }
    Ui_CHMISubCondiDlg ui;

public slots:
    void on_btnVar_clicked() { Hit("on_btnVar_clicked()"); }
    void on_pushButton_clicked() { Hit("on_pushButton_clicked()"); }
};

class ConditionSetTestDlg : public SlotCounter
{
    Q_OBJECT
public:
    ConditionSetTestDlg() { ui.setupUi(this); }
    Ui_CHMIConditionSetDlg ui;

public slots:
    ROW_LIST_SLOTS(CHMIConditionSetDlg)
    void on_btnAction_clicked() { Hit("on_btnAction_clicked()"); }
    // The macro already ties doubleClicked of the same list. Double-clicking a cell that holds an
    // item records both slots; a cell without an item emits doubleClicked alone.
    void on_condiList_itemDoubleClicked(QTableWidgetItem *) { Hit("on_condiList_itemDoubleClicked(QTableWidgetItem*)"); }
};

// Declares on_btnAction_clicked although its form has no such button.
class MenuEditorTestDlg : public SlotCounter
{
    Q_OBJECT
public:
    // For the slot without a widget, setupUi prints a "No matching signal" warning and carries on,
    // so the dialog is still built and its other slots are bound.
    MenuEditorTestDlg() { ui.setupUi(this); }
    Ui_CHMIMenuEditorDlg ui;

public slots:
    ROW_LIST_SLOTS(CHMIMenuEditorDlg)
    void on_btnAction_clicked() { Hit("on_btnAction_clicked()"); }
};

class ValueColorTestDlg : public SlotCounter
{
    Q_OBJECT
public:
    ValueColorTestDlg() { ui.setupUi(this); }
    Ui_CHMIValueColorDialog ui;

public slots:
    void on_btnColor_clicked() { Hit("on_btnColor_clicked()"); }
};

// Both overloads bind to btnColor's clicked(); the one taking the flag is
// left empty by the dialog, so only the plain one picks a colour.
class FillColorTestDlg : public SlotCounter
{
    Q_OBJECT
public:
    FillColorTestDlg() { ui.setupUi(this); }
    Ui_CHMIFillColorStateDlg ui;
    // Counts runs of the plain overload alone. One click on btnColor takes it from 0 to 1 although
    // two slots record a hit.
    int picks = 0;

public slots:
    void on_btnColor_clicked()
    {
        Hit("on_btnColor_clicked()");
        ++picks;
        // Leaves a visible result of the pick in the form, beside the counter.
        ui.editColor->setText(QStringLiteral("ff00ff00"));
    }
    void on_btnColor_clicked(bool) { Hit("on_btnColor_clicked(bool)"); }
};

class ImageChooseTestDlg : public SlotCounter
{
    Q_OBJECT
public:
    ImageChooseTestDlg() { ui.setupUi(this); }
    Ui_CHMIImageChooseDlg ui;

public slots:
    void on_btnSel1_clicked() { Hit("on_btnSel1_clicked()"); }
    void on_btnSel2_clicked() { Hit("on_btnSel2_clicked()"); }
};

// Declares no slots: nothing of its form binds by name.
class PortSetTestDlg : public SlotCounter
{
    Q_OBJECT
public:
    PortSetTestDlg() { ui.setupUi(this); }
    Ui_CHMIPortSetDlg ui;
};

// Built on Ui_CHMIPortSetDialog, a different form type from the Ui_CHMIPortSetDlg used just above.
class PortSetDialogTestDlg : public SlotCounter
{
    Q_OBJECT
public:
    PortSetDialogTestDlg() { ui.setupUi(this); }
    Ui_CHMIPortSetDialog ui;

public slots:
    void on_checkAuto_clicked() { Hit("on_checkAuto_clicked()"); }
};
