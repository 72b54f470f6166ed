/*
 * Edits the operator-panel settings of one or more drawing shapes through a set of member strings
 * and flags. EditShapes drives the whole pass: LoadFrom copies the first shape into the members,
 * UpdateData shows them, and after an accepted run Save and StoreInto carry them back to the
 * shapes. Members and controls are two copies kept in step at different times. The plain edit
 * fields reach the members only in Save, while expressions, conditions, menus and scripts change
 * there as soon as a sub-dialog is accepted or a box is unticked. StoreInto runs only after the
 * outer dialog is accepted, so a cancel drops the sub-dialog results too.
 */
#include "Panelwright/dialogs/cgvhmisetdlg.h"

#include "Panelwright/dialogs/chmianimatesetdlg.h"
#include "Panelwright/dialogs/chmiblinksetdlg.h"
#include "Panelwright/dialogs/chmiconditionsetdlg.h"
#include "Panelwright/dialogs/chmiexpresssetdlg.h"
#include "Panelwright/dialogs/chmimenueditordlg.h"
#include "Panelwright/dialogs/chmirotatesetdlg.h"
#include "Panelwright/dialogs/chmitaginputdlg.h"
#include "Panelwright/dialogs/chmivaluecolordialog.h"
#include "Panelwright/forms/ui_cgvhmisetdlg.h"
#include "Panelwright/panels/chmiscripteditordlg.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/geometry/gvpcolor.h"
#include "kernel/items/gvpropids.h"
#include "kernel/shape/gvdrawshape.h"

#include <QtWidgets/QGraphicsView>
#include <QtWidgets/QMessageBox>

namespace {

// The getter's result is not looked at: the value starts empty, so a property that the getter
// leaves alone reads as an empty string.
QString StringProp(const CGVDrawShape &shape, int id)
{
    QString value;
    shape.GetPropStringValue(value, id);
    return value;
}

// Same pattern as StringProp, with 0 as the value for a property that the getter leaves alone.
int IntProp(const CGVDrawShape &shape, int id)
{
    int value = 0;
    shape.GetPropIntValue(value, id);
    return value;
}

// The getter fills an int, so anything other than 0 counts as true.
bool BoolProp(const CGVDrawShape &shape, int id)
{
    int value = 0;
    shape.GetPropBoolValue(value, id);
    return value != 0;
}

// The seven event scripts in the shape record's order.
QString *Script(CGVDrawShape &shape, int i)
{
    // This order must match m_sScripts and the two box arrays in UpdateData and EditScript, since
    // one index is used for them all. Index 3, for example, is m_strRUpScript here and
    // checkRDownScript there. The index is not checked and has to lie in 0 to 6. The result points
    // into the shape itself, so writing through it changes the shape.
    QString *scripts[7] = {&shape.m_strLDownScript, &shape.m_strLUpScript,  &shape.m_strDblClickScript,
                           &shape.m_strRUpScript,   &shape.m_strEnterScript, &shape.m_strLeaveScript,
                           &shape.m_strDataChangeScript};
    return scripts[i];
}

// Accepts what fits an int in decimal, with blanks around it: " 90 " passes, while "90.5",
// "3000000000" and an empty text fail. Callers that allow an empty text have to test for that
// first.
bool IsWholeNumber(const QString &text)
{
    bool ok = false;
    text.trimmed().toInt(&ok);
    return ok;
}

} // namespace

CGVHMISetDlg::CGVHMISetDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_CGVHMISetDlg)
{
    // There is no connect call in this class: the on_object_signal slots rely on Qt linking them
    // by name, so a slot and its control have to be renamed together.
    ui->setupUi(this);
    setWindowTitle(tr("HMI Setting"));
}

CGVHMISetDlg::~CGVHMISetDlg()
{
    // Frees only the struct of pointers. The controls are children of the dialog and go with the
    // QDialog base.
    delete ui;
}

// Meant to run once on a freshly built dialog, after LoadFrom. The boxes that go through tickIf
// are only ever ticked here, so a box that is already ticked stays so even when its text is empty.
void CGVHMISetDlg::UpdateData()
{
    QFont big = ui->editLabel->font();
    big.setPointSize(13);
    for (QLineEdit *edit : {ui->editLabel, ui->editName, ui->editMin, ui->editMax, ui->editMask})
        edit->setFont(big);
    ui->editLabel->setText(m_sText);
    // When the shape shows no title, LoadFrom has left the text empty and the field stays visible
    // but greyed out.
    ui->editLabel->setEnabled(m_bTitle);
    ui->editName->setText(m_sName);
    ui->editMin->setText(m_sMin);
    ui->editMax->setText(m_sMax);
    ui->editMask->setText(m_sMask);
    ui->chkVisible->setChecked(m_bVisible);
    ui->checkSVG->setChecked(m_bSvg);
    ui->checkNum->setChecked(m_bNumPad);
    ui->checkText->setChecked(m_bTextPad);
    const auto tickIf = [](QCheckBox *box, bool used) {
        if (used)
            box->setChecked(true);
    };
    tickIf(ui->checkInput, !m_sInputTag.isEmpty());
    // Empty when input is allowed, which also removes the tooltip. Otherwise it tells the user why
    // the two controls are greyed out.
    const QString noInput = m_bInput ? QString() : tr("A value text only shows its value: the runtime takes no input on it.");
    // The casts give the list one common type, as the compiler cannot deduce one from two
    // different control classes.
    for (QWidget *input : {static_cast<QWidget *>(ui->checkInput), static_cast<QWidget *>(ui->btnInput)}) {
        input->setEnabled(m_bInput);
        input->setToolTip(noInput);
    }
    tickIf(ui->checkValue, !m_sValueExpr.isEmpty());
    tickIf(ui->checkVisible, !m_sVisibleExpr.isEmpty());
    tickIf(ui->checkDisable, !m_sDisableExpr.isEmpty());
    tickIf(ui->checkBlink, !m_sBlinkExpr.isEmpty());
    tickIf(ui->checkRotate, !m_sRotateExpr.isEmpty());
    tickIf(ui->checkLeftDown, !m_sLeftDown.isEmpty());
    // The box stands for two texts: a shape with a left menu but no left-up conditions is ticked
    // as well. The right-up box below works the same way.
    tickIf(ui->checkLeftUp, !m_sLeftUp.isEmpty() || !m_sLeftMenu.isEmpty());
    tickIf(ui->checkRightDown, !m_sMouseMove.isEmpty());
    tickIf(ui->checkRightUp, !m_sRightUp.isEmpty() || !m_sRightMenu.isEmpty());
    tickIf(ui->checkDoubleClick, !m_sDoubleClick.isEmpty());
    tickIf(ui->checkDataChange, !m_sDataChange.isEmpty());
    // Same order as m_sScripts, so that index i pairs a script with its box.
    QCheckBox *scripts[7] = {ui->checkDownScript,   ui->checkUpScript,      ui->checkDClickScript,
                             ui->checkRDownScript,  ui->checkMoveInScript,  ui->checkMoveOutScript,
                             ui->checkDChangeScript};
    for (int i = 0; i < 7; ++i)
        tickIf(scripts[i], !m_sScripts[i].isEmpty());
    // The larger font marks a menu button that already has a menu behind it. A button without one
    // keeps the font from the form.
    QFont menuFont(QStringLiteral("Arial"), 12, 75);
    if (!m_sLeftMenu.isEmpty())
        ui->leftMenu->setFont(menuFont);
    if (!m_sRightMenu.isEmpty())
        ui->rightMenu->setFont(menuFont);
}

// Reads back only the controls that are edited directly. The expressions, conditions, menus and
// scripts are missing here on purpose, because their members are already current, and the controls
// show only a tick for them.
void CGVHMISetDlg::Save()
{
    m_sText = ui->editLabel->text();
    m_sName = ui->editName->text();
    m_bVisible = ui->chkVisible->isChecked();
    m_bSvg = ui->checkSVG->isChecked();
    m_sMin = ui->editMin->text();
    m_sMax = ui->editMax->text();
    m_sMask = ui->editMask->text();
    m_bNumPad = ui->checkNum->isChecked();
    m_bTextPad = ui->checkText->isChecked();
}

// Finds the box by its object name. If there is no such box, the text is left alone. The text is
// gone once the box is unticked: ticking it again does not bring it back, and only the matching
// sub-dialog can fill it anew.
void CGVHMISetDlg::ClearWhenUnticked(const char *box, QString &text)
{
    auto *check = findChild<QCheckBox *>(QLatin1String(box));
    if (check && !check->isChecked())
        text.clear();
}

// These slots hang on clicked, which Qt emits for user clicks but not for setChecked. The ticks
// that UpdateData and the button slots set therefore never clear a text.
void CGVHMISetDlg::on_checkInput_clicked() { ClearWhenUnticked("checkInput", m_sInputTag); }
void CGVHMISetDlg::on_checkValue_clicked() { ClearWhenUnticked("checkValue", m_sValueExpr); }
void CGVHMISetDlg::on_checkVisible_clicked() { ClearWhenUnticked("checkVisible", m_sVisibleExpr); }
void CGVHMISetDlg::on_checkDisable_clicked() { ClearWhenUnticked("checkDisable", m_sDisableExpr); }
void CGVHMISetDlg::on_checkBlink_clicked() { ClearWhenUnticked("checkBlink", m_sBlinkExpr); }
void CGVHMISetDlg::on_checkRotate_clicked() { ClearWhenUnticked("checkRotate", m_sRotateExpr); }
void CGVHMISetDlg::on_checkLeftDown_clicked() { ClearWhenUnticked("checkLeftDown", m_sLeftDown); }
void CGVHMISetDlg::on_checkLeftUp_clicked() { ClearWhenUnticked("checkLeftUp", m_sLeftUp); }
void CGVHMISetDlg::on_checkRightDown_clicked() { ClearWhenUnticked("checkRightDown", m_sMouseMove); }
void CGVHMISetDlg::on_checkRightUp_clicked() { ClearWhenUnticked("checkRightUp", m_sRightUp); }
void CGVHMISetDlg::on_checkDoubleClick_clicked() { ClearWhenUnticked("checkDoubleClick", m_sDoubleClick); }
void CGVHMISetDlg::on_checkDataChange_clicked() { ClearWhenUnticked("checkDataChange", m_sDataChange); }

void CGVHMISetDlg::on_checkNum_clicked()
{
    // The two keyboards exclude each other.
    m_bNumPad = ui->checkNum->isChecked();
    // setChecked emits no clicked signal, so on_checkText_clicked does not run and its flag has to
    // be cleared here too. Unticking this box leaves the other alone, so both may be off.
    if (m_bNumPad) {
        ui->checkText->setChecked(false);
        m_bTextPad = false;
    }
}

void CGVHMISetDlg::on_checkText_clicked()
{
    m_bTextPad = ui->checkText->isChecked();
    // The mirror of on_checkNum_clicked, with the other flag cleared by hand for the same reason.
    if (m_bTextPad) {
        ui->checkNum->setChecked(false);
        m_bNumPad = false;
    }
}

void CGVHMISetDlg::on_chkVisible_clicked()
{
    // Flips the member instead of reading the box, which works because UpdateData set both from
    // the same value. Save reads the box again before anything is stored.
    m_bVisible = !m_bVisible;
}

void CGVHMISetDlg::on_checkSVG_clicked()
{
    m_bSvg = !m_bSvg;
}

// The sub-dialog works on its own copy of the text, and the caller's string is replaced only after
// an accepted run. The order is the same for the other sub-dialogs here: set the members,
// UpdateData, run, Save, then read the members back.
bool CGVHMISetDlg::EditExpression(QString &text, const QString &title, const QString &prompt)
{
    CHMIExpressSetDlg dlg(this);
    dlg.m_sTag = text;
    dlg.m_sTitle = title;
    dlg.m_sTips = prompt;
    dlg.UpdateData();
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return false;
    dlg.Save();
    text = dlg.m_sTag;
    return true;
}

void CGVHMISetDlg::on_btnVisible_clicked()
{
    // After an accepted edit the tick follows the text, so accepting an empty expression unticks
    // the box. After a cancel neither the text nor the box changes.
    if (EditExpression(m_sVisibleExpr, tr("Visible Set"), tr("Hide Math Expression.")))
        ui->checkVisible->setChecked(!m_sVisibleExpr.isEmpty());
}

void CGVHMISetDlg::on_btnDisable_clicked()
{
    if (EditExpression(m_sDisableExpr, tr("Disable Set"), tr("Disable Math Expression.")))
        ui->checkDisable->setChecked(!m_sDisableExpr.isEmpty());
}

// Shared by the six event-condition buttons. False means cancelled, which tells the caller to
// leave its tick as it is.
bool CGVHMISetDlg::EditConditions(QString &text, const QString &title)
{
    CHMIConditionSetDlg dlg(this);
    dlg.m_sTitle = title;
    dlg.m_sConditions = text;
    dlg.UpdateData();
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return false;
    dlg.Save();
    text = dlg.m_sConditions;
    return true;
}

// Returns nothing, as its two callers have no follow-up step. A cancel leaves the menu text
// unchanged.
void CGVHMISetDlg::EditMenu(QString &text, const QString &title)
{
    CHMIMenuEditorDlg dlg(this);
    dlg.m_sTitle = title;
    dlg.m_sMenu = text;
    dlg.UpdateData();
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return;
    dlg.Save();
    text = dlg.m_sMenu;
}

// The index comes from the script button slots in the class declaration, 0 to 6, and selects both
// the script and its box. It is not checked here.
void CGVHMISetDlg::EditScript(int index)
{
    CHMIScriptEditorDlg dlg(this);
    dlg.m_strScript = m_sScripts[index];
    dlg.UpdateData();
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return;
    dlg.Save();
    m_sScripts[index] = dlg.m_strScript;
    QCheckBox *boxes[7] = {ui->checkDownScript,  ui->checkUpScript,     ui->checkDClickScript, ui->checkRDownScript,
                           ui->checkMoveInScript, ui->checkMoveOutScript, ui->checkDChangeScript};
    // The box gets ticked when there is a script. An emptied script leaves the tick as it was.
    if (!m_sScripts[index].isEmpty())
        boxes[index]->setChecked(true);
}

void CGVHMISetDlg::on_btnInput_clicked()
{
    CHMITagInputDlg dlg(this);
    dlg.m_sTag = m_sInputTag;
    dlg.UpdateData();
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return;
    dlg.Save();
    m_sInputTag = dlg.m_sTag;
    ui->checkInput->setChecked(!m_sInputTag.isEmpty());
}

// One sub-dialog edits both the value expression and the animation. Only the expression decides
// the tick, but StoreInto writes both.
void CGVHMISetDlg::on_btnValue_clicked()
{
    CHMIAnimateSetDlg dlg(this);
    dlg.m_sTag = m_sValueExpr;
    dlg.m_sAnimation = m_sAnimation;
    dlg.UpdateData();
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return;
    dlg.Save();
    m_sValueExpr = dlg.m_sTag;
    m_sAnimation = dlg.m_sAnimation;
    ui->checkValue->setChecked(!m_sValueExpr.isEmpty());
}

// The colour travels as hexadecimal text and is not checked here. accept tests it before the outer
// dialog may close.
void CGVHMISetDlg::on_btnBlink_clicked()
{
    CHMIBlinkSetDlg dlg(this);
    dlg.m_sTag = m_sBlinkExpr;
    dlg.m_sColor = m_sBlinkColor;
    dlg.m_sTitle = tr("Blink Set");
    dlg.m_sTips = tr("Blink Math Expression.");
    dlg.UpdateData();
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return;
    dlg.Save();
    m_sBlinkExpr = dlg.m_sTag;
    m_sBlinkColor = dlg.m_sColor;
    ui->checkBlink->setChecked(!m_sBlinkExpr.isEmpty());
}

// The angles stay text until StoreInto turns them into numbers, and accept checks them first. The
// view is lent to the sub-dialog, not handed over.
void CGVHMISetDlg::on_btnRotate_clicked()
{
    CHMIRotateSetDlg dlg(this);
    dlg.m_sTag = m_sRotateExpr;
    dlg.m_sTitle = tr("Rotate Set");
    dlg.m_sTips = tr("Rotate Math Expression.");
    dlg.m_sStartAngle = m_sStartAngle;
    dlg.m_sEndAngle = m_sEndAngle;
    dlg.m_sCenter = m_sRotateCenter;
    dlg.m_pView = m_pView;
    dlg.UpdateData();
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return;
    dlg.Save();
    m_sRotateExpr = dlg.m_sTag;
    m_sStartAngle = dlg.m_sStartAngle;
    m_sEndAngle = dlg.m_sEndAngle;
    m_sRotateCenter = dlg.m_sCenter;
    ui->checkRotate->setChecked(!m_sRotateExpr.isEmpty());
}

void CGVHMISetDlg::on_btnLeftDown_clicked()
{
    if (EditConditions(m_sLeftDown, tr("Left Button Down Conditions")))
        ui->checkLeftDown->setChecked(!m_sLeftDown.isEmpty());
}

void CGVHMISetDlg::on_btnLeftUp_clicked()
{
    // Emptying the conditions keeps the tick as long as a left menu is set, in line with
    // UpdateData.
    if (EditConditions(m_sLeftUp, tr("Left Button Up Conditions")))
        ui->checkLeftUp->setChecked(!m_sLeftUp.isEmpty() || !m_sLeftMenu.isEmpty());
}

// The mouse-move conditions (2192), evaluated when the pointer moves onto
// the shape; the object names are older than the meaning.
void CGVHMISetDlg::on_btnRightDown_clicked()
{
    if (EditConditions(m_sMouseMove, tr("Mouse Move On Conditions")))
        ui->checkRightDown->setChecked(!m_sMouseMove.isEmpty());
}

void CGVHMISetDlg::on_btnRightUp_clicked()
{
    // The same rule as for left up: the tick remains while a right menu exists.
    if (EditConditions(m_sRightUp, tr("Right Button Up Conditions")))
        ui->checkRightUp->setChecked(!m_sRightUp.isEmpty() || !m_sRightMenu.isEmpty());
}

void CGVHMISetDlg::on_btnBoubleClick_clicked()
{
    if (EditConditions(m_sDoubleClick, tr("Button Double Click Conditions")))
        ui->checkDoubleClick->setChecked(!m_sDoubleClick.isEmpty());
}

void CGVHMISetDlg::on_btnDataChange_clicked()
{
    // Ticked when set, never unticked here.
    if (EditConditions(m_sDataChange, tr("Data Change Conditions")) && !m_sDataChange.isEmpty())
        ui->checkDataChange->setChecked(true);
}

void CGVHMISetDlg::on_leftMenu_clicked()
{
    EditMenu(m_sLeftMenu, tr("Left Button Menu"));
}

void CGVHMISetDlg::on_rightMenu_clicked()
{
    EditMenu(m_sRightMenu, tr("Right Button Menu"));
}

// Returning without calling QDialog::accept keeps the dialog open with the user's input intact.
// Save has not run yet at this point, so the range is read from the controls, while the angles and
// the blink colour come from members that the sub-dialogs keep current.
void CGVHMISetDlg::accept()
{
    const auto refuse = [this](const QString &text) {
        GVMessageBox(this, QMessageBox::Warning, tr("Tips"), text, QMessageBox::Ok);
    };
    if (!GVCheckValueRange(this, ui->editMin->text(), tr("Minimum"), ui->editMax->text(), tr("Maximum value")))
        return;
    // Empty angles and colours are stored as before: 0, and the shape's own colour.
    const struct {
        // A reference to the member, not a copy. That is sound because the table lives only as
        // long as this call.
        const QString &text;
        QString field;
    } angles[] = {{m_sStartAngle, tr("Start angle")}, {m_sEndAngle, tr("End angle")}};
    for (const auto &angle : angles) {
        // With "90" or an empty text the loop goes on, while "90.5" is refused and named by its
        // field.
        if (!angle.text.trimmed().isEmpty() && !IsWholeNumber(angle.text)) {
            refuse(tr("%1 \"%2\" is not a whole number.").arg(angle.field, angle.text));
            return;
        }
    }
    if (!m_sBlinkColor.isEmpty() && !GVIsColorText(m_sBlinkColor)) {
        refuse(tr("Blink colour \"%1\" is not a colour of eight hexadecimal digits.").arg(m_sBlinkColor));
        return;
    }
    QDialog::accept();
}

// Only fills the members and touches no control, so UpdateData has to follow. What is read here
// must match what StoreInto writes, because StoreInto writes the settings whether or not the user
// changed them.
void CGVHMISetDlg::LoadFrom(const CGVDrawShape &shape)
{
    // The text the shape shows as its title and SetEditText stores.
    m_bTitle = shape.HasTitleText();
    m_sText = m_bTitle ? shape.GetTitleText() : QString();
    m_sInputTag = shape.GetKeyId3();
    // The value text shows its value expression and writes no tag.
    m_bInput = !(shape.GetObjInventor() == 100 && shape.GetObjIdentifier() == 27);
    m_sValueExpr = shape.m_strValueCondition;
    m_sAnimation = shape.GetValueChangeScript();
    m_sVisibleExpr = StringProp(shape, P_ID_VISIBLE_CONDITION);
    m_bSvg = BoolProp(shape, P_ID_WITH_SVG_EXPORT) ? 1 : 0;
    m_sDisableExpr = StringProp(shape, P_ID_DISABLE_CONDITION);
    m_sBlinkExpr = StringProp(shape, P_ID_BLINK_CONDITION);
    // The default is set again after a failed read, so it holds whatever the getter left in the
    // variable.
    GVPColor blink(0xFF0000);
    if (!shape.GetPropColorValue(blink, P_ID_BLINK_COLOR))
        blink = GVPColor(0xFF0000);
    // Forcing the top byte to ff guarantees eight digits, as the number would otherwise lose its
    // leading zeros. The value 0x00FF00 becomes "ff00ff00" instead of "ff00", which accept would
    // have to judge as a colour text.
    m_sBlinkColor = QString::number((quint32(blink) & 0x00FFFFFFu) | 0xFF000000u, 16);
    m_sRotateExpr = StringProp(shape, P_SHAPE_ROTATE_CONDITION);
    m_sStartAngle = QString::number(IntProp(shape, P_SHAPE_ROTATE_ANGLE_START));
    m_sEndAngle = QString::number(IntProp(shape, P_SHAPE_ROTATE_ANGLE_END));
    m_sRotateCenter = StringProp(shape, P_SHAPE_ROTATE_CENTERSHAPE);
    m_sLeftDown = StringProp(shape, P_SHAPE_ONDOWN_EXP);
    m_sLeftUp = StringProp(shape, P_SHAPE_ONUP_EXP);
    m_sLeftMenu = StringProp(shape, P_SHAPE_LEFT_MENU);
    m_sMouseMove = StringProp(shape, P_SHAPE_ONWHILE_EXP);
    m_sRightUp = StringProp(shape, P_SHAPE_ONRIGHTUP_EXP);
    m_sRightMenu = StringProp(shape, P_SHAPE_RIGHT_MENU);
    m_sDoubleClick = StringProp(shape, P_SHAPE_DCLICK_EXP);
    m_sDataChange = StringProp(shape, P_SHAPE_DATA_EXP);
    // Script takes a non-const shape because StoreInto writes through it. Here the pointers are
    // only read.
    auto &source = const_cast<CGVDrawShape &>(shape);
    for (int i = 0; i < 7; ++i)
        m_sScripts[i] = *Script(source, i);
    m_sName = shape.GetKeyId1();
    m_bVisible = shape.IsVisible() ? 1 : 0;
    // Fixed notation with five decimals: 100 appears as "100.00000", and finer fractions are
    // rounded.
    m_sMin = QString::number(shape.GetMinValue(), 'f', 5);
    m_sMax = QString::number(shape.GetMaxValue(), 'f', 5);
    m_sMask = shape.GetChoiceList();
    m_bNumPad = BoolProp(shape, P_ID_FLAT);
    m_bTextPad = BoolProp(shape, P_ID_EXT_NEEDFORDB);
}

// Const, so one set of members can be written into several shapes in turn. With several shapes the
// settings of the first, as edited, replace those of the others.
void CGVHMISetDlg::StoreInto(CGVDrawShape &shape, bool withName) const
{
    if (shape.HasTitleText())
        shape.SetEditText(m_sText);
    shape.SetVisible(m_bVisible ? 1 : 0);
    if (withName)
        shape.SetKeyId1(m_sName);
    // Flags, as the runtime reads them.
    shape.PutPropBoolValue(P_ID_WITH_SVG_EXPORT, m_bSvg ? 1 : 0);
    shape.PutPropBoolValue(P_ID_FLAT, m_bNumPad ? 1 : 0);
    shape.PutPropBoolValue(P_ID_EXT_NEEDFORDB, m_bTextPad ? 1 : 0);
    shape.SetMinValue(m_sMin.trimmed().toDouble());
    shape.SetMaxValue(m_sMax.trimmed().toDouble());
    shape.SetKeyId3(m_sInputTag);
    shape.m_strValueCondition = m_sValueExpr;
    shape.SetValueChangeScript(m_sAnimation);
    shape.PutPropStringValue(P_ID_VISIBLE_CONDITION, m_sVisibleExpr);
    shape.PutPropStringValue(P_ID_DISABLE_CONDITION, m_sDisableExpr);
    shape.PutPropStringValue(P_ID_BLINK_CONDITION, m_sBlinkExpr);
    bool ok = false;
    // The reverse of LoadFrom: "ffff0000" is parsed as hexadecimal and loses its top byte, leaving
    // 0xFF0000. An empty text fails to parse, so the shape keeps the colour it has.
    const quint32 colour = m_sBlinkColor.toUInt(&ok, 16);
    if (ok)
        shape.PutPropColorValue(P_ID_BLINK_COLOR, GVPColor(colour & 0x00FFFFFFu));
    shape.PutPropStringValue(P_SHAPE_ROTATE_CONDITION, m_sRotateExpr);
    // An empty angle becomes 0 here, which is why accept lets it pass.
    shape.PutPropIntValue(P_SHAPE_ROTATE_ANGLE_START, m_sStartAngle.trimmed().toInt());
    shape.PutPropIntValue(P_SHAPE_ROTATE_ANGLE_END, m_sEndAngle.trimmed().toInt());
    shape.PutPropStringValue(P_SHAPE_ONDOWN_EXP, m_sLeftDown);
    shape.PutPropStringValue(P_SHAPE_ONWHILE_EXP, m_sMouseMove);
    shape.PutPropStringValue(P_SHAPE_ONUP_EXP, m_sLeftUp);
    shape.PutPropStringValue(P_SHAPE_DCLICK_EXP, m_sDoubleClick);
    shape.PutPropStringValue(P_SHAPE_ONRIGHTUP_EXP, m_sRightUp);
    shape.PutPropStringValue(P_SHAPE_DATA_EXP, m_sDataChange);
    shape.PutPropStringValue(P_SHAPE_LEFT_MENU, m_sLeftMenu);
    shape.PutPropStringValue(P_SHAPE_RIGHT_MENU, m_sRightMenu);
    shape.SetChoiceList(m_sMask);
    shape.PutPropStringValue(P_SHAPE_ROTATE_CENTERSHAPE, m_sRotateCenter);
    // Script returns the address of the shape's own field, so this assignment is the store itself.
    for (int i = 0; i < 7; ++i)
        *Script(shape, i) = m_sScripts[i];
}

bool CGVHMISetDlg::EditShapes(QGraphicsView *view, const QList<CGVDrawShape *> &shapes)
{
    // The first shape supplies the values shown, so it must exist. Later null entries are allowed
    // and skipped in the loop below.
    if (shapes.isEmpty() || !shapes.first())
        return false;
    CGVHMISetDlg dlg(view);
    dlg.m_pView = view;
    dlg.LoadFrom(*shapes.first());
    dlg.UpdateData();
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return false;
    // The controls still hold the input after the run, because the dialog lives until this
    // function returns. Without this step the plain fields would be stored with the values loaded
    // at the start.
    dlg.Save();
    for (CGVDrawShape *shape : shapes) {
        // The size counts null entries too: a list of two with one null still leaves the name of
        // the remaining shape alone.
        if (shape)
            dlg.StoreInto(*shape, shapes.size() == 1);
    }
    return true;
}
