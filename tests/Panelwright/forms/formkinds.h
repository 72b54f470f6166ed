/*
 * Ties each form to the rows it should match and builds a live copy of it on demand. forms() holds
 * the entries, each pairing a class string and a row array with a factory; formNamed picks one
 * entry by its string, and calling that entry's make yields a dialog with the form already set up
 * on it. The result is handled through BuiltForm, so code that walks the list needs no knowledge
 * of the Ui type behind an entry. Whoever calls make owns the returned object and must delete it.
 */
#pragma once

#include "formtables.h"
#include "projectformtables.h"
#include "behaviourformtables.h"
#include "toolformtables.h"

#include "Vantor/history/hmifilteredit.h"
#include "Panelwright/forms/ui_cgvnewcomdlg.h"
#include "Panelwright/forms/ui_cgvnewnetdlg.h"
#include "Panelwright/forms/ui_cgvnewprojectdlg.h"
#include "Panelwright/forms/ui_cgvpagesetdlg.h"
#include "Panelwright/forms/ui_cgvprojectsetdlg.h"
#include "Panelwright/forms/ui_cgvprojsetdlg.h"
#include "Panelwright/forms/ui_cgvtageditdlg.h"
#include "Panelwright/forms/ui_cgvvarmanagerdlg.h"
#include "Panelwright/forms/ui_chmiexportdlg.h"
#include "Panelwright/forms/ui_chmioutputdlg.h"
#include "Panelwright/forms/ui_chmiprojectdownloaddialog.h"
#include "Panelwright/forms/ui_chmiprojectscreensetdlg.h"
#include "Panelwright/forms/ui_chmiprojectuploaddialog.h"
#include "Panelwright/forms/ui_chmitagtypedlg.h"
#include "Panelwright/forms/ui_chmiusersetdlg.h"
#include "Panelwright/forms/ui_chmivaluetypedlg.h"
#include "Panelwright/panels/colors/colorbutton.h"

#include <QtCore/QList>
#include <QtWidgets/QDialog>

#include <functional>

// Each checked form, built on a plain dialog and kept with its Ui object so
// that retranslateUi can run again.
namespace {

struct BuiltForm
{
    // Held in the base so that it exists before Built runs setupUi on it and outlives the ui
    // member; widgets parented to it are deleted with it.
    QDialog dialog;
    // make hands out BuiltForm pointers, so delete has to reach Built's destructor through the
    // base.
    virtual ~BuiltForm() = default;
    virtual void Retranslate() = 0;
};

template <typename Ui>
struct Built : BuiltForm
{
    Ui ui;
    // A bare QDialog has no on_ slots, so by-name binding finds nothing to call here; slot routing
    // is seen with the SlotCounter dialogs instead.
    Built() { ui.setupUi(&dialog); }
    void Retranslate() override { ui.retranslateUi(&dialog); }
};

struct FormKind
{
    const char *cls;
    // Points at a static array and copies nothing; count carries the length that the pointer
    // loses.
    const FormRow *rows;
    int count;
    std::function<BuiltForm *()> make;
};

// N is deduced from the array reference, so count follows the table when rows are added: findRows
// has 11 rows and gives 11. Nothing ties cls to Ui or to rows, so the three must be paired by
// hand.
template <typename Ui, int N>
FormKind kind(const char *cls, const FormRow (&rows)[N])
{
    // No widget is made until the lambda runs, so the list can be filled before a QApplication
    // exists, whereas calling make needs one.
    return {cls, rows, N, [] { return new Built<Ui>; }};
}

inline const QList<FormKind> &forms()
{
    // Filled on the first call and kept until the program ends, which keeps references to its
    // entries valid. The unnamed namespace gives each translation unit its own list.
    static const QList<FormKind> all = {
        kind<Ui_CGVTagEditDlg>("CGVTagEditDlg", tagEditRows),
        kind<Ui_CGVNewProjectDlg>("CGVNewProjectDlg", newProjectRows),
        kind<Ui_CGVNewComDlg>("CGVNewComDlg", newComRows),
        kind<Ui_CGVNewNetDlg>("CGVNewNetDlg", newNetRows),
        kind<Ui_CGVVarManagerDlg>("CGVVarManagerDlg", varManagerRows),
        kind<Ui_CHMITagTypeDlg>("CHMITagTypeDlg", tagTypeRows),
        kind<Ui_CHMIValueTypeDlg>("CHMIValueTypeDlg", valueTypeRows),
        kind<Ui_CGVProjectSetDlg>("CGVProjectSetDlg", projectSetRows),
        kind<Ui_CGVPageSetDlg>("CGVPageSetDlg", pageSetRows),
        kind<Ui_CHMIUserSetDlg>("CHMIUserSetDlg", userSetRows),
        kind<Ui_CGVProjSetDlg>("CGVProjSetDlg", projSetRows),
        kind<Ui_CHMIProjectScreenSetDlg>("CHMIProjectScreenSetDlg", screenSetRows),
        kind<Ui_CHMIOutputDlg>("CHMIOutputDlg", outputRows),
        kind<Ui_CHMIProjectDownloadDialog>("CHMIProjectDownloadDialog", downloadRows),
        kind<Ui_CHMIProjectUploadDialog>("CHMIProjectUploadDialog", uploadRows),
        kind<Ui_CHMIExportDlg>("CHMIExportDlg", exportRows),
        kind<Ui_CGVHMISetDlg>("CGVHMISetDlg", hmiSetRows),
        kind<Ui_CHMIBlinkSetDlg>("CHMIBlinkSetDlg", blinkSetRows),
        kind<Ui_CHMIRotateSetDlg>("CHMIRotateSetDlg", rotateSetRows),
        kind<Ui_CHMIScaleRefDlg>("CHMIScaleRefDlg", scaleRefRows),
        kind<Ui_CHMITagExpressDlg>("CHMITagExpressDlg", tagExpressRows),
        kind<Ui_CHMIAnimateSetDlg>("CHMIAnimateSetDlg", animateSetRows),
        kind<Ui_CHMISubStateDlg>("CHMISubStateDlg", subStateRows),
        kind<Ui_QHMIStateDesignDlg>("QHMIStateDesignDlg", stateDesignRows),
        kind<Ui_CHMISubCondiDlg>("CHMISubCondiDlg", subCondiRows),
        kind<Ui_CHMIConditionSetDlg>("CHMIConditionSetDlg", conditionSetRows),
        kind<Ui_CHMIMenuEditorDlg>("CHMIMenuEditorDlg", menuEditorRows),
        kind<Ui_CHMIValueColorDialog>("CHMIValueColorDialog", valueColorRows),
        kind<Ui_CHMIFillColorStateDlg>("CHMIFillColorStateDlg", fillColorRows),
        kind<Ui_CHMIImageChooseDlg>("CHMIImageChooseDlg", imageChooseRows),
        kind<Ui_CHMIPortSetDlg>("CHMIPortSetDlg", portSetRows),
        kind<Ui_CHMIPortSetDialog>("CHMIPortSetDialog", portSetDialogRows),
        kind<Ui_CHMIFindDlg>("CHMIFindDlg", findRows),
        kind<Ui_CHMISearchDlg>("CHMISearchDlg", searchRows),
        kind<Ui_CHMIFindInFilesDlg>("CHMIFindInFilesDlg", findInFilesRows),
        kind<Ui_CHMIReplaceInFilesDlg>("CHMIReplaceInFilesDlg", replaceInFilesRows),
        kind<Ui_CHMIDupSetDlg>("CHMIDupSetDlg", dupSetRows),
        kind<Ui_CHMIRotateDupDlg>("CHMIRotateDupDlg", rotateDupRows),
        kind<Ui_CHMIShapePropDlg>("CHMIShapePropDlg", shapePropRows),
        kind<Ui_CHMIToolBoxSetDlg>("CHMIToolBoxSetDlg", toolBoxSetRows),
        kind<Ui_CHMIPropEditDlg>("CHMIPropEditDlg", propEditRows),
        kind<Ui_CHMICustomPropDlg>("CHMICustomPropDlg", customPropRows),
        kind<Ui_CHMReportDlg>("CHMReportDlg", reportRows),
        kind<Ui_CHMIColorThemeDlg>("CHMIColorThemeDlg", colorThemeRows),
        kind<Ui_ColorPickerWidget>("ColorPickerWidget", colorPickerRows),
        kind<Ui_XYZ_TextEditor>("XYZ_TextEditor", textEditorRows),
    };
    return all;
}

// The match is exact and case-sensitive, and the returned reference points into the static list.
inline const FormKind &formNamed(const QString &cls)
{
    for (const FormKind &f : forms()) {
        if (cls == QLatin1String(f.cls))
            return f;
    }
    // qFatal ends the program, so no return is needed after it; a misspelt name stops the run
    // instead of passing over a form.
    qFatal("no form %s", qPrintable(cls));
}

} // namespace
