/*
 * Extends the slot counting to the forms for projects, pages, users and transfers. The pattern is
 * that of SlotCounter: the constructor sets up the form, the form binds its widgets to the on_
 * slots by object name, and each slot adds one under its signature. The page dialog also keeps a
 * second count, to tell how often a click had an effect from how many slots it reached. Real work
 * such as opening a file chooser is absent, so a click leaves nothing behind but counts.
 */
#pragma once

#include "formtestdialogs.h"

#include "Panelwright/forms/ui_cgvpagesetdlg.h"
#include "Panelwright/forms/ui_cgvprojectsetdlg.h"
#include "Panelwright/forms/ui_cgvprojsetdlg.h"
#include "Panelwright/forms/ui_chmiexportdlg.h"
#include "Panelwright/forms/ui_chmioutputdlg.h"
#include "Panelwright/forms/ui_chmiprojectdownloaddialog.h"
#include "Panelwright/forms/ui_chmiprojectscreensetdlg.h"
#include "Panelwright/forms/ui_chmiprojectuploaddialog.h"
#include "Panelwright/forms/ui_chmiusersetdlg.h"
#include "Panelwright/panels/colors/colorbutton.h"

// The project-level dialogs' by-name slots, counted as in formtestdialogs.h.
class ProjectSetTestDlg : public SlotCounter
{
    Q_OBJECT
public:
    ProjectSetTestDlg() { ui.setupUi(this); }
    Ui_CGVProjectSetDlg ui;

public slots:
    void on_btnSelect_clicked() { Hit("on_btnSelect_clicked()"); }
    void on_btnStartScript_clicked() { Hit("on_btnStartScript_clicked()"); }
    void on_btnTimerScript_clicked() { Hit("on_btnTimerScript_clicked()"); }
    void on_btnExitScript_clicked() { Hit("on_btnExitScript_clicked()"); }
    void on_btnInit_clicked() { Hit("on_btnInit_clicked()"); }
    void on_btnTimer1_clicked() { Hit("on_btnTimer1_clicked()"); }
    void on_btnClose_clicked() { Hit("on_btnClose_clicked()"); }
    // Takes no argument, so the count says that the box was clicked and not which state it ended
    // in. clicked comes from user action or click(); setChecked() does not emit it and leaves the
    // count alone.
    void on_checkS1_clicked() { Hit("on_checkS1_clicked()"); }
    void on_checkT1_clicked() { Hit("on_checkT1_clicked()"); }
    void on_checkE1_clicked() { Hit("on_checkE1_clicked()"); }
    void on_checkRightMenu_clicked() { Hit("on_checkRightMenu_clicked()"); }
    // Unlike clicked, this also fires when code changes the index, but not when the current index
    // is chosen again: going from 0 to 2 counts once, setting 2 again adds nothing.
    void on_comboType_currentIndexChanged(int) { Hit("on_comboType_currentIndexChanged(int)"); }
};

class PageSetTestDlg : public SlotCounter
{
    Q_OBJECT
public:
    PageSetTestDlg() { ui.setupUi(this); }
    Ui_CGVPageSetDlg ui;
    // How often the open script editor would have been opened.
    int scriptEdits = 0;

public slots:
    void on_btnOK_clicked() { Hit("on_btnOK_clicked()"); }
    void on_btnCancel_clicked() { Hit("on_btnCancel_clicked()"); }
    void on_showGrid_clicked() { Hit("on_showGrid_clicked()"); }
    void on_gridSnap_clicked() { Hit("on_gridSnap_clicked()"); }
    void on_BorderSnap_clicked() { Hit("on_BorderSnap_clicked()"); }
    void on_AngleSnap_clicked() { Hit("on_AngleSnap_clicked()"); }
    void on_Ortho_clicked() { Hit("on_Ortho_clicked()"); }
    void on_BigOrtho_clicked() { Hit("on_BigOrtho_clicked()"); }
    void on_btnSelect_clicked() { Hit("on_btnSelect_clicked()"); }
    void on_btnInit_clicked() { Hit("on_btnInit_clicked()"); }
    void on_btnTimer1_clicked() { Hit("on_btnTimer1_clicked()"); }
    void on_btnTimer2_clicked() { Hit("on_btnTimer2_clicked()"); }
    void on_btnClose_clicked() { Hit("on_btnClose_clicked()"); }
    // With both overloads bound, one click gives each of the two keys a count of 1 but raises
    // scriptEdits only to 1. If both did the work, the editor would open twice for a single click.
    // Reset() clears hits alone, so scriptEdits keeps its total across a Reset() and has to be
    // compared with its earlier value.
    void on_btnInitScript_clicked()
    {
        Hit("on_btnInitScript_clicked()");
        ++scriptEdits;
    }
    // Both overloads bind to clicked; only the one above acts.
    void on_btnInitScript_clicked(bool) { Hit("on_btnInitScript_clicked(bool)"); }
    void on_btnTimer1Script_clicked() { Hit("on_btnTimer1Script_clicked()"); }
    void on_btnTimer2Script_clicked() { Hit("on_btnTimer2Script_clicked()"); }
    void on_btnCloseScript_clicked() { Hit("on_btnCloseScript_clicked()"); }
    void on_checkInit_clicked() { Hit("on_checkInit_clicked()"); }
    void on_checkTimer1_clicked() { Hit("on_checkTimer1_clicked()"); }
    void on_checkTimer2_clicked() { Hit("on_checkTimer2_clicked()"); }
    void on_checkClose_clicked() { Hit("on_checkClose_clicked()"); }
    void on_checkHelpLine_clicked() { Hit("on_checkHelpLine_clicked()"); }
    void on_checkSpot_clicked() { Hit("on_checkSpot_clicked()"); }
};

class UserSetTestDlg : public SlotCounter
{
    Q_OBJECT
public:
    UserSetTestDlg() { ui.setupUi(this); }
    Ui_CHMIUserSetDlg ui;

public slots:
    void on_btnOK_clicked() { Hit("on_btnOK_clicked()"); }
    void on_btnCancel_clicked() { Hit("on_btnCancel_clicked()"); }
    void on_btnSel_clicked() { Hit("on_btnSel_clicked()"); }
};

class ProjSetTestDlg : public SlotCounter
{
    Q_OBJECT
public:
    ProjSetTestDlg() { ui.setupUi(this); }
    Ui_CGVProjSetDlg ui;

public slots:
    // The only slot of this form, so the other widgets of ProjSetTestDlg add nothing to hits when
    // they are used.
    void on_checkAutoLink_clicked() { Hit("on_checkAutoLink_clicked()"); }
};

class ScreenSetTestDlg : public SlotCounter
{
    Q_OBJECT
public:
    ScreenSetTestDlg() { ui.setupUi(this); }
    Ui_CHMIProjectScreenSetDlg ui;

public slots:
    // clicked passes the new state here, and the slot drops it; the (bool) in the key still
    // matters, because a lookup without it finds no entry.
    void on_checkBoxAllow_clicked(bool) { Hit("on_checkBoxAllow_clicked(bool)"); }
    void on_checkBoxFontAdd_clicked(bool) { Hit("on_checkBoxFontAdd_clicked(bool)"); }
    void on_checkBoxFontSub_clicked(bool) { Hit("on_checkBoxFontSub_clicked(bool)"); }
    // Bound to the dialog's own accepted signal through its object name. Closing by reject() does
    // not emit that signal, so the count separates a confirmed dialog from a dismissed one.
    void on_CHMIProjectScreenSetDlg_accepted() { Hit("on_CHMIProjectScreenSetDlg_accepted()"); }
};

class OutputTestDlg : public SlotCounter
{
    Q_OBJECT
public:
    OutputTestDlg() { ui.setupUi(this); }
    Ui_CHMIOutputDlg ui;

public slots:
    void on_btnSel_clicked() { Hit("on_btnSel_clicked()"); }
    void on_btnOK_clicked() { Hit("on_btnOK_clicked()"); }
    void on_btnCel_clicked() { Hit("on_btnCel_clicked()"); }
    // Counts a change of the current entry with its text ignored; a test that needs the chosen
    // text reads it from ui.comboTar.
    void on_comboTar_currentIndexChanged(const QString &) { Hit("on_comboTar_currentIndexChanged(QString)"); }
};

class DownloadTestDlg : public SlotCounter
{
    Q_OBJECT
public:
    DownloadTestDlg() { ui.setupUi(this); }
    Ui_CHMIProjectDownloadDialog ui;

public slots:
    void on_btnOk_clicked() { Hit("on_btnOk_clicked()"); }
    // The slot has to repeat the widget's object name as it is spelt, here btnCancal. Respelling
    // one side alone would leave the click without a slot, with no compile error to show it.
    void on_btnCancal_clicked() { Hit("on_btnCancal_clicked()"); }
};

class UploadTestDlg : public SlotCounter
{
    Q_OBJECT
public:
    UploadTestDlg() { ui.setupUi(this); }
    Ui_CHMIProjectUploadDialog ui;

public slots:
    // The path button has a key apart from the OK and Cancel ones, so a test can check that
    // choosing a path does not also confirm the upload.
    void on_btnSelectPath_clicked() { Hit("on_btnSelectPath_clicked()"); }
    void on_btnOK_clicked() { Hit("on_btnOK_clicked()"); }
    void on_btnCancel_clicked() { Hit("on_btnCancel_clicked()"); }
};

class ExportTestDlg : public SlotCounter
{
    Q_OBJECT
public:
    ExportTestDlg() { ui.setupUi(this); }
    Ui_CHMIExportDlg ui;

public slots:
    void on_btnDir_clicked() { Hit("on_btnDir_clicked()"); }
    void on_btnOK_clicked() { Hit("on_btnOK_clicked()"); }
    // Only counts and does not call reject(), so the dialog stays open after the click and further
    // actions can be tried on the same instance.
    void on_btnCancel_clicked() { Hit("on_btnCancel_clicked()"); }
};
