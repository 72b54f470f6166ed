/*
 * Describes sixteen Qt dialogs as constant data, one FormRow array per dialog and one row per
 * widget, layout or spacer. The first row of an array is the dialog itself with its size; later
 * rows refer back by name to a parent widget or to the layout that holds them, so a rename has to
 * be carried through the whole array. Fourteen dialogs are laid out on grids and the two port
 * dialogs use fixed geometry. The arrays have no end marker, so code that walks one needs its
 * length. Being static, they are copied into each source file that includes this header.
 */
#pragma once

#include "formtables.h"

#include "Panelwright/forms/ui_cgvhmisetdlg.h"
#include "Panelwright/forms/ui_chmiblinksetdlg.h"
#include "Panelwright/forms/ui_chmirotatesetdlg.h"
#include "Panelwright/forms/ui_chmiscalerefdlg.h"
#include "Panelwright/forms/ui_chmitagexpressdlg.h"
#include "Panelwright/forms/ui_chmianimatesetdlg.h"
#include "Panelwright/forms/ui_chmisubstatedlg.h"
#include "Panelwright/forms/ui_qhmistatedesigndlg.h"
#include "Panelwright/forms/ui_chmisubcondidlg.h"
#include "Panelwright/forms/ui_chmiconditionsetdlg.h"
#include "Panelwright/forms/ui_chmimenueditordlg.h"
#include "Panelwright/forms/ui_chmivaluecolordialog.h"
#include "Panelwright/forms/ui_chmifillcolorstatedlg.h"
#include "Panelwright/forms/ui_chmiimagechoosedlg.h"
#include "Panelwright/forms/ui_chmiportsetdlg.h"
#include "Panelwright/forms/ui_chmiportsetdialog.h"

// The shape behaviour forms, in the columns of formtables.h.

// The operators and functions an expression may use, as the forms show them.
#define EXPRESSION_HELP "+,-,*,/,(,),!,%,=,==,!=,=,<,>,<=,>=,|,&,abs,acos,asin,atan,avg,bin,,ceil,cos, cosh,fact, floor,hex,if,isNaN,log, log10, max, min, rand, round, sin, sinh,,sqrt, sum, tan, tanh"

// Grid positions read as row, column and, optionally, row span and column span; without spans an
// item fills one cell. So "gridLayout_4 3 3 3 1" puts groupBox_2 in column 3 over rows 3 to 5,
// beside gridLayout_2 and the loose check boxes, with the button box below it in row 6. Widgets in
// the nested gridLayout and gridLayout_2 still name the dialog as parent, because a Qt layout
// never becomes the parent of a widget. Only those in gridLayout_3, which sits on groupBox_2, name
// the group box. The untitled check boxes pair with the button one column to their right:
// checkBlink at 4 0 goes with btnBlink at 4 1. checkVisible and chkVisible are two different
// boxes.
static const FormRow hmiSetRows[] = {
    {"CGVHMISetDlg", "QDialog", "", "size 771 602", "Dialog", "maxSize=900x1000"},
    {"gridLayout_4", "QGridLayout", "", "on CGVHMISetDlg", nullptr, ""},
    {"gridLayout_2", "QGridLayout", "", "grid gridLayout_4 3 0 1 3", nullptr, ""},
    {"label_2", "QLabel", "CGVHMISetDlg", "grid gridLayout_2 0 0", "Minimum:", ""},
    {"editMin", "QLineEdit", "CGVHMISetDlg", "grid gridLayout_2 0 1", "", ""},
    {"label_3", "QLabel", "CGVHMISetDlg", "grid gridLayout_2 1 0", "Maximum value:", ""},
    {"editMax", "QLineEdit", "CGVHMISetDlg", "grid gridLayout_2 1 1", "", ""},
    {"label_4", "QLabel", "CGVHMISetDlg", "grid gridLayout_2 2 0", "Label Mask:", ""},
    {"editMask", "QLineEdit", "CGVHMISetDlg", "grid gridLayout_2 2 1", "", ""},
    {"buttonBox", "QDialogButtonBox", "CGVHMISetDlg", "grid gridLayout_4 6 3", nullptr, "buttons=OkCancel"},
    {"checkNum", "QCheckBox", "CGVHMISetDlg", "grid gridLayout_4 4 2", "Show numeric keypad", "checked=0"},
    {"gridLayout", "QGridLayout", "", "grid gridLayout_4 2 0 1 4", nullptr, ""},
    {"leftMenu", "QPushButton", "CGVHMISetDlg", "grid gridLayout 1 5", "Popup menu", ""},
    {"checkBlink", "QCheckBox", "CGVHMISetDlg", "grid gridLayout 4 0", "", "checked=0"},
    {"btnDisable", "QPushButton", "CGVHMISetDlg", "grid gridLayout 3 1", "Disable", ""},
    {"btnValue", "QPushButton", "CGVHMISetDlg", "grid gridLayout 1 1", "Display value", ""},
    {"checkDoubleClick", "QCheckBox", "CGVHMISetDlg", "grid gridLayout 4 3", "", "checked=0"},
    {"checkLeftUp", "QCheckBox", "CGVHMISetDlg", "grid gridLayout 1 3", "", "checked=0"},
    {"checkDataChange", "QCheckBox", "CGVHMISetDlg", "grid gridLayout 5 3", "", "checked=0"},
    {"checkRightDown", "QCheckBox", "CGVHMISetDlg", "grid gridLayout 2 3", "", "checked=0"},
    {"checkInput", "QCheckBox", "CGVHMISetDlg", "grid gridLayout 0 0", "", "checked=0"},
    {"checkVisible", "QCheckBox", "CGVHMISetDlg", "grid gridLayout 2 0", "", "checked=0"},
    {"checkRotate", "QCheckBox", "CGVHMISetDlg", "grid gridLayout 5 0", "", "checked=0"},
    {"btnRightDown", "QPushButton", "CGVHMISetDlg", "grid gridLayout 2 4", "Mouse move", ""},
    {"", "QSpacerItem", "", "grid gridLayout 1 2", nullptr, HSPACER},
    {"btnRightUp", "QPushButton", "CGVHMISetDlg", "grid gridLayout 3 4", "Right mouse button up", ""},
    {"btnLeftUp", "QPushButton", "CGVHMISetDlg", "grid gridLayout 1 4", "Left mouse button up", ""},
    {"checkDisable", "QCheckBox", "CGVHMISetDlg", "grid gridLayout 3 0", "", "checked=0"},
    {"checkValue", "QCheckBox", "CGVHMISetDlg", "grid gridLayout 1 0", "", "checked=0"},
    {"rightMenu", "QPushButton", "CGVHMISetDlg", "grid gridLayout 3 5", "Popup menu", ""},
    {"btnBlink", "QPushButton", "CGVHMISetDlg", "grid gridLayout 4 1", "Blink", ""},
    {"btnVisible", "QPushButton", "CGVHMISetDlg", "grid gridLayout 2 1", "Visible", ""},
    {"checkLeftDown", "QCheckBox", "CGVHMISetDlg", "grid gridLayout 0 3", "", "checked=0"},
    {"btnRotate", "QPushButton", "CGVHMISetDlg", "grid gridLayout 5 1", "Rotate", ""},
    {"checkRightUp", "QCheckBox", "CGVHMISetDlg", "grid gridLayout 3 3", "", "checked=0"},
    {"btnLeftDown", "QPushButton", "CGVHMISetDlg", "grid gridLayout 0 4", "Left mouse button down", ""},
    {"btnDataChange", "QPushButton", "CGVHMISetDlg", "grid gridLayout 5 4", "Data change", ""},
    {"btnInput", "QPushButton", "CGVHMISetDlg", "grid gridLayout 0 1", "Input", ""},
    {"btnBoubleClick", "QPushButton", "CGVHMISetDlg", "grid gridLayout 4 4", "Double click", ""},
    {"", "QSpacerItem", "", "grid gridLayout 1 6", nullptr, HSPACER},
    {"checkSVG", "QCheckBox", "CGVHMISetDlg", "grid gridLayout_4 5 0", "SVG", "checked=0"},
    {"chkVisible", "QCheckBox", "CGVHMISetDlg", "grid gridLayout_4 4 0", "Visible", "checked=0"},
    {"editLabel", "QLineEdit", "CGVHMISetDlg", "grid gridLayout_4 1 2", "", ""},
    {"groupBox_2", "QGroupBox", "CGVHMISetDlg", "grid gridLayout_4 3 3 3 1", "Script", ""},
    {"gridLayout_3", "QGridLayout", "", "on groupBox_2", nullptr, ""},
    {"", "QSpacerItem", "", "grid gridLayout_3 0 0", nullptr, HSPACER},
    {"checkUpScript", "QCheckBox", "groupBox_2", "grid gridLayout_3 1 1", "", "checked=0"},
    {"btnMoveInScript", "QPushButton", "groupBox_2", "grid gridLayout_3 2 2", "Mouse Enter", ""},
    {"btnMoveOutScript", "QPushButton", "groupBox_2", "grid gridLayout_3 3 2", "Mouse away", ""},
    {"btnDClickScript", "QPushButton", "groupBox_2", "grid gridLayout_3 4 2", "Double click", ""},
    {"checkRDownScript", "QCheckBox", "groupBox_2", "grid gridLayout_3 5 1", "", "checked=0"},
    {"checkDChangeScript", "QCheckBox", "groupBox_2", "grid gridLayout_3 6 1", "", "checked=0"},
    {"btnChangeScript", "QPushButton", "groupBox_2", "grid gridLayout_3 6 2", "Data change", ""},
    {"checkDownScript", "QCheckBox", "groupBox_2", "grid gridLayout_3 0 1", "", "checked=0"},
    {"btnDownScript", "QPushButton", "groupBox_2", "grid gridLayout_3 0 2", "Left mouse button down", ""},
    {"btnUpScript", "QPushButton", "groupBox_2", "grid gridLayout_3 1 2", "Left mouse button up", ""},
    {"checkMoveInScript", "QCheckBox", "groupBox_2", "grid gridLayout_3 2 1", "", "checked=0"},
    {"checkDClickScript", "QCheckBox", "groupBox_2", "grid gridLayout_3 4 1", "", "checked=0"},
    {"btnRDownScript", "QPushButton", "groupBox_2", "grid gridLayout_3 5 2", "Right mouse button up", ""},
    {"checkMoveOutScript", "QCheckBox", "groupBox_2", "grid gridLayout_3 3 1", "", "checked=0"},
    {"", "QSpacerItem", "", "grid gridLayout_3 0 3", nullptr, HSPACER},
    {"editName", "QLineEdit", "CGVHMISetDlg", "grid gridLayout_4 0 2", "", ""},
    {"label_5", "QLabel", "CGVHMISetDlg", "grid gridLayout_4 1 0", "Title:", ""},
    {"label", "QLabel", "CGVHMISetDlg", "grid gridLayout_4 0 0", "Name:", ""},
    {"checkText", "QCheckBox", "CGVHMISetDlg", "grid gridLayout_4 5 2", "Show text input keyboard", "checked=0"},
};

// A null text marks items that carry no text of their own, such as layouts and button boxes, while
// an empty string belongs to a widget that has a text which starts blank, such as tagEdit. The
// grid has four columns: tagEdit covers 0 to 2, btnSelect takes 3, and the help label runs under
// both. That label holds EXPRESSION_HELP, which four other tables use too, so changing one
// character of the macro, even a doubled comma, changes the text given for five dialogs. It is one
// long line, hence wrap=1.
static const FormRow blinkSetRows[] = {
    {"CHMIBlinkSetDlg", "QDialog", "", "size 559 327", "Dialog", ""},
    {"gridLayout", "QGridLayout", "", "on CHMIBlinkSetDlg", nullptr, ""},
    {"labelTips", "QLabel", "CHMIBlinkSetDlg", "grid gridLayout 0 0 1 3", "value setting", ""},
    {"label_2", "QLabel", "CHMIBlinkSetDlg", "grid gridLayout 1 0 1 2", "Mathematical expression:", ""},
    {"tagEdit", "QLineEdit", "CHMIBlinkSetDlg", "grid gridLayout 2 0 1 3", "", ""},
    {"btnSelect", "QPushButton", "CHMIBlinkSetDlg", "grid gridLayout 2 3", "...", ""},
    {"label_3", "QLabel", "CHMIBlinkSetDlg", "grid gridLayout 3 0 1 4", EXPRESSION_HELP, "frameShape=1;wrap=1"},
    {"checkBlink", "QCheckBox", "CHMIBlinkSetDlg", "grid gridLayout 4 0 1 2", "Show or hide", "checked=0"},
    {"label_4", "QLabel", "CHMIBlinkSetDlg", "grid gridLayout 5 0 1 2", "Blink color:", ""},
    {"editColor", "QLineEdit", "CHMIBlinkSetDlg", "grid gridLayout 6 0", "", ""},
    {"btnColor", "QPushButton", "CHMIBlinkSetDlg", "grid gridLayout 6 1 2 2", "Color...", ""},
    {"buttonBox", "QDialogButtonBox", "CHMIBlinkSetDlg", "grid gridLayout 7 2 1 2", nullptr, "buttons=OkCancel"},
};

// The two angles are plain line edits, so the 0 to 36000 range appears only in the label texts and
// no limit is recorded for editMin or editMax. comboCenter has count=0 and an empty text, meaning
// that the form itself gives it no entries. It lies under label_5 in columns 2 and 3, next to the
// angle fields in columns 0 and 1, which is why both of them carry a column span of 2.
static const FormRow rotateSetRows[] = {
    {"CHMIRotateSetDlg", "QDialog", "", "size 559 325", "Dialog", ""},
    {"gridLayout", "QGridLayout", "", "on CHMIRotateSetDlg", nullptr, ""},
    {"labelTips", "QLabel", "CHMIRotateSetDlg", "grid gridLayout 0 0 1 2", "Value animation", ""},
    {"label_2", "QLabel", "CHMIRotateSetDlg", "grid gridLayout 1 0", "Mathematical expression:", ""},
    {"tagEdit", "QLineEdit", "CHMIRotateSetDlg", "grid gridLayout 2 0 1 3", "", ""},
    {"btnSelect", "QPushButton", "CHMIRotateSetDlg", "grid gridLayout 2 3", "...", ""},
    {"label_3", "QLabel", "CHMIRotateSetDlg", "grid gridLayout 3 0 1 4", EXPRESSION_HELP, "frameShape=1;wrap=1"},
    {"label", "QLabel", "CHMIRotateSetDlg", "grid gridLayout 4 0", "Start Angle (0-36000):", ""},
    {"editMin", "QLineEdit", "CHMIRotateSetDlg", "grid gridLayout 4 1", "", ""},
    {"label_5", "QLabel", "CHMIRotateSetDlg", "grid gridLayout 4 2 1 2", "Rotation center:", ""},
    {"label_4", "QLabel", "CHMIRotateSetDlg", "grid gridLayout 5 0", "End Angle (0-36000):", ""},
    {"editMax", "QLineEdit", "CHMIRotateSetDlg", "grid gridLayout 5 1", "", ""},
    {"comboCenter", "QComboBox", "CHMIRotateSetDlg", "grid gridLayout 5 2 1 2", "", "count=0"},
    {"buttonBox", "QDialogButtonBox", "CHMIRotateSetDlg", "grid gridLayout 6 1 1 3", nullptr, "buttons=OkCancel"},
};

// Combo box entries are joined with a bar in the text column, and count repeats how many there
// are. Commas belong to the entry: "Left, Top|Right, Bottom|Center" is three entries, not five,
// and index=0 selects "Left, Top". Adding an entry therefore means changing both the text and the
// count. The spin boxes spell out decimals and bounds because a QDoubleSpinBox starts with two
// decimals and a range of 0 to 99.99, which would rule out negative values and large ones. Their
// keys begin with d, unlike the min, max and value used for the integer spin boxes in
// portSetDialogRows.
static const FormRow scaleRefRows[] = {
    {"CHMIScaleRefDlg", "QDialog", "", "size 374 318", "Dialog", ""},
    {"gridLayout", "QGridLayout", "", "on CHMIScaleRefDlg", nullptr, ""},
    {"label", "QLabel", "CHMIScaleRefDlg", "grid gridLayout 0 0 1 2", "List of objects:", ""},
    {"comboShapes", "QComboBox", "CHMIScaleRefDlg", "grid gridLayout 1 0 1 2", "", "count=0"},
    {"label_4", "QLabel", "CHMIScaleRefDlg", "grid gridLayout 2 0 1 2", "Scale:", ""},
    {"comboType", "QComboBox", "CHMIScaleRefDlg", "grid gridLayout 3 0 1 2", "Height Only|Width Only|Width + Height", "index=0;count=3"},
    {"label_5", "QLabel", "CHMIScaleRefDlg", "grid gridLayout 4 0 1 2", "Scale origin:", ""},
    {"comboOrigin", "QComboBox", "CHMIScaleRefDlg", "grid gridLayout 5 0 1 2", "Left, Top|Right, Bottom|Center", "index=0;count=3"},
    {"label_2", "QLabel", "CHMIScaleRefDlg", "grid gridLayout 6 0", "Minimum:", ""},
    {"spinMin", "QDoubleSpinBox", "CHMIScaleRefDlg", "grid gridLayout 6 1", nullptr, "decimals=3;dmin=-1e9;dmax=1e9;dvalue=0"},
    {"label_3", "QLabel", "CHMIScaleRefDlg", "grid gridLayout 7 0", "Maximum value:", ""},
    {"spinMax", "QDoubleSpinBox", "CHMIScaleRefDlg", "grid gridLayout 7 1", nullptr, "decimals=3;dmin=-1e9;dmax=1e9;dvalue=0"},
    {"buttonBox", "QDialogButtonBox", "CHMIScaleRefDlg", "grid gridLayout 8 0 1 2", nullptr, "buttons=OkCancel"},
};

// Row 2 of the grid reads as an assignment from left to right: tagFirst in column 0, its picker
// btnSel2 in column 1, the "=" label in column 2, tagEdit over columns 3 and 4, and btnSelect in
// column 5. That makes six columns, so the help label needs a span of 6 to run the full width,
// where the blink and rotate forms need 4. The headings in row 1 stand over columns 0 and 3, where
// the two edits begin.
static const FormRow tagExpressRows[] = {
    {"CHMITagExpressDlg", "QDialog", "", "size 819 229", "Dialog", ""},
    {"gridLayout", "QGridLayout", "", "on CHMITagExpressDlg", nullptr, ""},
    {"labelTips", "QLabel", "CHMITagExpressDlg", "grid gridLayout 0 0 1 4", "Value animation", ""},
    {"label", "QLabel", "CHMITagExpressDlg", "grid gridLayout 1 0", "Variable:", ""},
    {"label_2", "QLabel", "CHMITagExpressDlg", "grid gridLayout 1 3", "expression:", ""},
    {"tagFirst", "QLineEdit", "CHMITagExpressDlg", "grid gridLayout 2 0", "", ""},
    {"btnSel2", "QPushButton", "CHMITagExpressDlg", "grid gridLayout 2 1", "...", ""},
    {"label_4", "QLabel", "CHMITagExpressDlg", "grid gridLayout 2 2", "=", ""},
    {"tagEdit", "QLineEdit", "CHMITagExpressDlg", "grid gridLayout 2 3 1 2", "", ""},
    {"btnSelect", "QPushButton", "CHMITagExpressDlg", "grid gridLayout 2 5", "...", ""},
    {"label_3", "QLabel", "CHMITagExpressDlg", "grid gridLayout 3 0 1 6", EXPRESSION_HELP, "frameShape=1;wrap=1"},
    {"buttonBox", "QDialogButtonBox", "CHMITagExpressDlg", "grid gridLayout 4 4 1 2", nullptr, "buttons=OkCancel"},
};

// The table condiList covers rows 5 to 8 and columns 0 to 4, so the four buttons beside it each
// get one of those rows. Adding a fifth side button would mean raising the row span from 4 to 5
// and moving the button box down from row 9. Each side button spans columns 5 and 6, because
// btnSelect needs column 6 to itself while tagEdit runs through column 5. Captions are literal,
// down to two dots in "Background color.." and three in "Line Color...". No columns or headers are
// recorded for condiList.
static const FormRow animateSetRows[] = {
    {"CHMIAnimateSetDlg", "QDialog", "", "size 722 475", "Dialog", ""},
    {"gridLayout", "QGridLayout", "", "on CHMIAnimateSetDlg", nullptr, ""},
    {"labelTips", "QLabel", "CHMIAnimateSetDlg", "grid gridLayout 0 0 1 2", "Value setting", ""},
    {"label_2", "QLabel", "CHMIAnimateSetDlg", "grid gridLayout 1 0 1 2", "Mathematical expression:", ""},
    {"tagEdit", "QLineEdit", "CHMIAnimateSetDlg", "grid gridLayout 2 0 1 6", "", ""},
    {"btnSelect", "QPushButton", "CHMIAnimateSetDlg", "grid gridLayout 2 6", "...", ""},
    {"label_3", "QLabel", "CHMIAnimateSetDlg", "grid gridLayout 3 0 1 7", EXPRESSION_HELP, "frameShape=1;wrap=1"},
    {"btnNew", "QPushButton", "CHMIAnimateSetDlg", "grid gridLayout 4 0", "Background color..", ""},
    {"btnLine", "QPushButton", "CHMIAnimateSetDlg", "grid gridLayout 4 1", "Line Color...", ""},
    {"btnText", "QPushButton", "CHMIAnimateSetDlg", "grid gridLayout 4 2", "Text color...", ""},
    {"btnState", "QPushButton", "CHMIAnimateSetDlg", "grid gridLayout 4 3", "Status..", ""},
    {"btnCaption", "QPushButton", "CHMIAnimateSetDlg", "grid gridLayout 4 4", "Title...", ""},
    {"condiList", "QTableWidget", "CHMIAnimateSetDlg", "grid gridLayout 5 0 4 5", nullptr, ""},
    {"btnDel", "QPushButton", "CHMIAnimateSetDlg", "grid gridLayout 5 5 1 2", "Delete", ""},
    {"btnDelAll", "QPushButton", "CHMIAnimateSetDlg", "grid gridLayout 6 5 1 2", "Delete all", ""},
    {"btnUp", "QPushButton", "CHMIAnimateSetDlg", "grid gridLayout 7 5 1 2", "Up", ""},
    {"btnDown", "QPushButton", "CHMIAnimateSetDlg", "grid gridLayout 8 5 1 2", "Down", ""},
    {"buttonBox", "QDialogButtonBox", "CHMIAnimateSetDlg", "grid gridLayout 9 2 1 5", nullptr, "buttons=OkCancel"},
};

// btnNew is captioned "Hide" here, "Background color.." in animateSetRows, "New" in
// stateDesignRows, "Mathematical expression.." in conditionSetRows and "New menu.." in
// menuEditorRows, so the object name alone does not tell what the user sees. Four buttons fill
// columns 0 to 3 of row 1, and condiList spans the same four columns over rows 2 to 5. Column 4 is
// left for the list buttons, one per row. nameEdit spans 3 columns to end level with btnFont.
static const FormRow subStateRows[] = {
    {"CHMISubStateDlg", "QDialog", "", "size 686 446", "Dialog", ""},
    {"gridLayout", "QGridLayout", "", "on CHMISubStateDlg", nullptr, ""},
    {"label", "QLabel", "CHMISubStateDlg", "grid gridLayout 0 0", "State Name:", ""},
    {"nameEdit", "QLineEdit", "CHMISubStateDlg", "grid gridLayout 0 1 1 3", "", ""},
    {"btnNew", "QPushButton", "CHMISubStateDlg", "grid gridLayout 1 0", "Hide", ""},
    {"btnBack", "QPushButton", "CHMISubStateDlg", "grid gridLayout 1 1", "background color", ""},
    {"btnLine", "QPushButton", "CHMISubStateDlg", "grid gridLayout 1 2", "Line Color", ""},
    {"btnFont", "QPushButton", "CHMISubStateDlg", "grid gridLayout 1 3", "font color", ""},
    {"condiList", "QTableWidget", "CHMISubStateDlg", "grid gridLayout 2 0 4 4", nullptr, ""},
    {"btnDel", "QPushButton", "CHMISubStateDlg", "grid gridLayout 2 4", "Delete", ""},
    {"btnDelAll", "QPushButton", "CHMISubStateDlg", "grid gridLayout 3 4", "Delete all", ""},
    {"btnUp", "QPushButton", "CHMISubStateDlg", "grid gridLayout 4 4", "Move up", ""},
    {"btnDown", "QPushButton", "CHMISubStateDlg", "grid gridLayout 5 4", "Move Down", ""},
    {"buttonBox", "QDialogButtonBox", "CHMISubStateDlg", "grid gridLayout 6 2 1 3", nullptr, "buttons=OkCancel"},
};

// With no row of buttons above the list, condiList starts at row 0 and spans 5 rows, matching the
// five buttons in column 1, from btnNew in row 0 to btnDown in row 4. The button box then takes
// row 5 across both columns. The class name starts with QHMI, unlike the other dialogs here, and
// the same spelling has to be kept in the parent column and in the row of the layout.
static const FormRow stateDesignRows[] = {
    {"QHMIStateDesignDlg", "QDialog", "", "size 707 438", "Dialog", ""},
    {"gridLayout", "QGridLayout", "", "on QHMIStateDesignDlg", nullptr, ""},
    {"condiList", "QTableWidget", "QHMIStateDesignDlg", "grid gridLayout 0 0 5 1", nullptr, ""},
    {"btnNew", "QPushButton", "QHMIStateDesignDlg", "grid gridLayout 0 1", "New", ""},
    {"btnDel", "QPushButton", "QHMIStateDesignDlg", "grid gridLayout 1 1", "Delete", ""},
    {"btnDelAll", "QPushButton", "QHMIStateDesignDlg", "grid gridLayout 2 1", "Delete all", ""},
    {"btnUp", "QPushButton", "QHMIStateDesignDlg", "grid gridLayout 3 1", "Move up", ""},
    {"btnDown", "QPushButton", "QHMIStateDesignDlg", "grid gridLayout 4 1", "Move Down", ""},
    {"buttonBox", "QDialogButtonBox", "QHMIStateDesignDlg", "grid gridLayout 5 0 1 2", nullptr, "buttons=OkCancel"},
};

// In "=True|=False" the equals signs are part of what the user sees. Only the last column is made
// of key=value pairs, so the combo box has the two entries "=True" and "=False" and starts on the
// first. The help text sits in label_4 here, whereas the other four tables that use it put it in
// label_3. Both edits end at column 2 and leave column 3 to their "..." buttons: editCondition
// starts at column 1 with a span of 2, and editExpress at column 0 with a span of 3.
static const FormRow subCondiRows[] = {
    {"CHMISubCondiDlg", "QDialog", "", "size 734 300", "Dialog", ""},
    {"gridLayout", "QGridLayout", "", "on CHMISubCondiDlg", nullptr, ""},
    {"label", "QLabel", "CHMISubCondiDlg", "grid gridLayout 0 0", "Condition:", ""},
    {"editCondition", "QLineEdit", "CHMISubCondiDlg", "grid gridLayout 0 1 1 2", "", ""},
    {"btnVar", "QPushButton", "CHMISubCondiDlg", "grid gridLayout 0 3", "...", ""},
    {"label_4", "QLabel", "CHMISubCondiDlg", "grid gridLayout 1 0 1 4", EXPRESSION_HELP, "frameShape=1;wrap=1"},
    {"label_2", "QLabel", "CHMISubCondiDlg", "grid gridLayout 2 0", "Type:", ""},
    {"comboType", "QComboBox", "CHMISubCondiDlg", "grid gridLayout 2 1", "=True|=False", "index=0;count=2"},
    {"label_3", "QLabel", "CHMISubCondiDlg", "grid gridLayout 3 0 1 2", "Mathematical expression:", ""},
    {"editExpress", "QLineEdit", "CHMISubCondiDlg", "grid gridLayout 4 0 1 3", "", ""},
    {"pushButton", "QPushButton", "CHMISubCondiDlg", "grid gridLayout 4 3", "...", ""},
    {"buttonBox", "QDialogButtonBox", "CHMISubCondiDlg", "grid gridLayout 5 2 1 2", nullptr, "buttons=OkCancel"},
};

// The two buttons in row 0 set the width of the list: btnNew and btnAction take columns 0 and 1,
// and condiList spans both over rows 1 to 4. The list buttons use column 2 in those same four
// rows. The button box starts at column 1 with a span of 2, so it ends level with the list buttons
// and not with the list.
static const FormRow conditionSetRows[] = {
    {"CHMIConditionSetDlg", "QDialog", "", "size 707 439", "Dialog", ""},
    {"gridLayout", "QGridLayout", "", "on CHMIConditionSetDlg", nullptr, ""},
    {"btnNew", "QPushButton", "CHMIConditionSetDlg", "grid gridLayout 0 0", "Mathematical expression..", ""},
    {"btnAction", "QPushButton", "CHMIConditionSetDlg", "grid gridLayout 0 1", "Perform action...", ""},
    {"condiList", "QTableWidget", "CHMIConditionSetDlg", "grid gridLayout 1 0 4 2", nullptr, ""},
    {"btnDel", "QPushButton", "CHMIConditionSetDlg", "grid gridLayout 1 2", "Delete", ""},
    {"btnDelAll", "QPushButton", "CHMIConditionSetDlg", "grid gridLayout 2 2", "Delete all", ""},
    {"btnUp", "QPushButton", "CHMIConditionSetDlg", "grid gridLayout 3 2", "Move up", ""},
    {"btnDown", "QPushButton", "CHMIConditionSetDlg", "grid gridLayout 4 2", "Move Down", ""},
    {"buttonBox", "QDialogButtonBox", "CHMIConditionSetDlg", "grid gridLayout 5 1 1 2", nullptr, "buttons=OkCancel"},
};

// Follows the grid of conditionSetRows without btnAction, so cell 0 1 stays empty. condiList keeps
// its column span of 2 all the same, because column 1 is still in use: the button box starts there
// in row 5. Dropping that column would mean shifting the list buttons and the button box as well
// as changing the span.
static const FormRow menuEditorRows[] = {
    {"CHMIMenuEditorDlg", "QDialog", "", "size 578 425", "Dialog", ""},
    {"gridLayout", "QGridLayout", "", "on CHMIMenuEditorDlg", nullptr, ""},
    {"btnNew", "QPushButton", "CHMIMenuEditorDlg", "grid gridLayout 0 0", "New menu..", ""},
    {"condiList", "QTableWidget", "CHMIMenuEditorDlg", "grid gridLayout 1 0 4 2", nullptr, ""},
    {"btnDel", "QPushButton", "CHMIMenuEditorDlg", "grid gridLayout 1 2", "Delete", ""},
    {"btnDelAll", "QPushButton", "CHMIMenuEditorDlg", "grid gridLayout 2 2", "Delete all", ""},
    {"btnUp", "QPushButton", "CHMIMenuEditorDlg", "grid gridLayout 3 2", "Move up", ""},
    {"btnDown", "QPushButton", "CHMIMenuEditorDlg", "grid gridLayout 4 2", "Move Down", ""},
    {"buttonBox", "QDialogButtonBox", "CHMIMenuEditorDlg", "grid gridLayout 5 1 1 2", nullptr, "buttons=OkCancel"},
};

// The grid has three columns although rows 0 and 1 fill only two. editStart and editEnd sit in
// column 2 and leave column 1 empty, while in row 3 btnColor starts at column 1 and spans 2,
// ending level with them. editColor takes column 0 there, under its own label. The names editColor
// and btnColor also occur in the blink and fill colour forms, so an object name identifies a
// widget only together with its dialog.
static const FormRow valueColorRows[] = {
    {"CHMIValueColorDialog", "QDialog", "", "size 355 213", "Dialog", ""},
    {"gridLayout", "QGridLayout", "", "on CHMIValueColorDialog", nullptr, ""},
    {"label", "QLabel", "CHMIValueColorDialog", "grid gridLayout 0 0", "Start value:", ""},
    {"editStart", "QLineEdit", "CHMIValueColorDialog", "grid gridLayout 0 2", "", ""},
    {"label_3", "QLabel", "CHMIValueColorDialog", "grid gridLayout 1 0", "End value:", ""},
    {"editEnd", "QLineEdit", "CHMIValueColorDialog", "grid gridLayout 1 2", "", ""},
    {"label_2", "QLabel", "CHMIValueColorDialog", "grid gridLayout 2 0 1 3", "New color:", ""},
    {"editColor", "QLineEdit", "CHMIValueColorDialog", "grid gridLayout 3 0", "", ""},
    {"btnColor", "QPushButton", "CHMIValueColorDialog", "grid gridLayout 3 1 1 2", "Color...", ""},
    {"buttonBox", "QDialogButtonBox", "CHMIValueColorDialog", "grid gridLayout 4 0 1 3", nullptr, "buttons=OkCancel"},
};

// ColorButton is the one class in these tables that does not come from Qt, so the class column has
// to give that name and not QPushButton. It is a separate control from btnColor: row 3 holds
// editColor, then btnColor_2 with the caption "...", then btnColor with "Color...". comboShapes
// starts with no entries, like the combo box of the same name in scaleRefRows.
static const FormRow fillColorRows[] = {
    {"CHMIFillColorStateDlg", "QDialog", "", "size 346 176", "Dialog", ""},
    {"gridLayout", "QGridLayout", "", "on CHMIFillColorStateDlg", nullptr, ""},
    {"label", "QLabel", "CHMIFillColorStateDlg", "grid gridLayout 0 0 1 3", "Select object:", ""},
    {"comboShapes", "QComboBox", "CHMIFillColorStateDlg", "grid gridLayout 1 0 1 3", "", "count=0"},
    {"label_2", "QLabel", "CHMIFillColorStateDlg", "grid gridLayout 2 0 1 2", "New color:", ""},
    {"editColor", "QLineEdit", "CHMIFillColorStateDlg", "grid gridLayout 3 0", "", ""},
    {"btnColor_2", "ColorButton", "CHMIFillColorStateDlg", "grid gridLayout 3 1", "...", ""},
    {"btnColor", "QPushButton", "CHMIFillColorStateDlg", "grid gridLayout 3 2", "Color...", ""},
    {"buttonBox", "QDialogButtonBox", "CHMIFillColorStateDlg", "grid gridLayout 4 0 1 3", nullptr, "buttons=OkCancel"},
};

// The first label spans columns 0 and 1 and the second takes only column 0, yet both edits start
// at column 2 and stay in line. The button box starts at column 1 and spans 3, which ends it at
// column 3 under the "..." buttons.
static const FormRow imageChooseRows[] = {
    {"CHMIImageChooseDlg", "QDialog", "", "size 477 145", "Dialog", ""},
    {"gridLayout", "QGridLayout", "", "on CHMIImageChooseDlg", nullptr, ""},
    {"label", "QLabel", "CHMIImageChooseDlg", "grid gridLayout 0 0 1 2", "Normal image:", ""},
    {"editNormal", "QLineEdit", "CHMIImageChooseDlg", "grid gridLayout 0 2", "", ""},
    {"btnSel1", "QPushButton", "CHMIImageChooseDlg", "grid gridLayout 0 3", "...", ""},
    {"label_2", "QLabel", "CHMIImageChooseDlg", "grid gridLayout 1 0", "Click image:", ""},
    {"editClick", "QLineEdit", "CHMIImageChooseDlg", "grid gridLayout 1 2", "", ""},
    {"btnSel2", "QPushButton", "CHMIImageChooseDlg", "grid gridLayout 1 3", "...", ""},
    {"buttonBox", "QDialogButtonBox", "CHMIImageChooseDlg", "grid gridLayout 2 1 1 3", nullptr, "buttons=OkCancel"},
};

// No layout is listed, so widgets are placed by geom, which reads as x, y, width and height in
// pixels relative to the dialog, and they do not move when it is resized. The button box starts
// left of the dialog at x = -40; with a width of 341 its right edge falls at 301, inside the 316
// pixel width. The negative value is part of the form's geometry. The spaces in entries such as
// "Inverse Triangle" do not split them: only the bars do, which gives the eleven entries in count.
static const FormRow portSetRows[] = {
    {"CHMIPortSetDlg", "QDialog", "", "size 316 177", "Dialog", ""},
    {"buttonBox", "QDialogButtonBox", "CHMIPortSetDlg", "geom -40 130 341 32", nullptr, "buttons=OkCancel"},
    {"checkBottom", "QCheckBox", "CHMIPortSetDlg", "geom 40 30 81 19", "In/Out", "checked=0"},
    {"label_6", "QLabel", "CHMIPortSetDlg", "geom 40 60 72 15", "Port Type:", ""},
    {"comboIn", "QComboBox", "CHMIPortSetDlg", "geom 40 80 141 22", "Rect|Ellipse|Diamond|Fill Rect|Line|Cross|New Cross|Triangle|Inverse Triangle|Matlab In|Matlab Out", "index=0;count=11"},
};

// The frame covers x 107 to 293 and y 137 to 231, and each side of it has a label, a spin box and
// an "In/Out" check box. With fixed positions nothing keeps these apart but the numbers: spinLeft
// ends at 40 + 46 = 86, before the frame, and spinRight starts at 300, after it. spinStart alone
// runs from 1 to 999; since 0 is below its minimum, it starts at 1. The other spin boxes have Qt's
// own defaults of 0 to 99, starting at 0. comboIn and comboOut repeat the eleven entries of
// portSetRows, so a new port shape must be added in three places, along with each count.
static const FormRow portSetDialogRows[] = {
    {"CHMIPortSetDialog", "QDialog", "", "size 431 472", "Dialog", ""},
    {"checkBox", "QCheckBox", "CHMIPortSetDialog", "geom 11 11 179 19", "Remove all defaults", "checked=0"},
    {"label", "QLabel", "CHMIPortSetDialog", "geom 180 50 40 16", "Above", ""},
    {"spinTop", "QSpinBox", "CHMIPortSetDialog", "geom 180 80 46 21", nullptr, "min=0;max=99;value=0"},
    {"label_2", "QLabel", "CHMIPortSetDialog", "geom 40 160 32 16", "Left", ""},
    {"frame", "QFrame", "CHMIPortSetDialog", "geom 107 137 186 94", nullptr, "frameShadow=1"},
    {"label_3", "QLabel", "CHMIPortSetDialog", "geom 300 160 40 16", "Right", ""},
    {"spinLeft", "QSpinBox", "CHMIPortSetDialog", "geom 40 180 46 21", nullptr, "min=0;max=99;value=0"},
    {"spinRight", "QSpinBox", "CHMIPortSetDialog", "geom 300 180 46 21", nullptr, "min=0;max=99;value=0"},
    {"label_4", "QLabel", "CHMIPortSetDialog", "geom 184 238 40 16", "Below", ""},
    {"spinBottom", "QSpinBox", "CHMIPortSetDialog", "geom 180 260 46 21", nullptr, "min=0;max=99;value=0"},
    {"buttonBox", "QDialogButtonBox", "CHMIPortSetDialog", "geom 220 430 193 28", nullptr, "buttons=OkCancel"},
    {"label_5", "QLabel", "CHMIPortSetDialog", "geom 111 320 161 20", "Start Offset Space:", ""},
    {"spinStart", "QSpinBox", "CHMIPortSetDialog", "geom 280 320 61 22", nullptr, "min=1;max=999;value=1"},
    {"checkAuto", "QCheckBox", "CHMIPortSetDialog", "geom 30 350 121 19", "Aver Space", "checked=0"},
    {"spinHight", "QSpinBox", "CHMIPortSetDialog", "geom 280 350 61 22", nullptr, "min=0;max=99;value=0"},
    {"comboIn", "QComboBox", "CHMIPortSetDialog", "geom 100 390 87 22", "Rect|Ellipse|Diamond|Fill Rect|Line|Cross|New Cross|Triangle|Inverse Triangle|Matlab In|Matlab Out", "index=0;count=11"},
    {"checkLeft", "QCheckBox", "CHMIPortSetDialog", "geom 40 210 81 19", "In/Out", "checked=0"},
    {"checkTop", "QCheckBox", "CHMIPortSetDialog", "geom 180 110 81 19", "In/Out", "checked=0"},
    {"checkRight", "QCheckBox", "CHMIPortSetDialog", "geom 300 210 81 19", "In/Out", "checked=0"},
    {"checkBottom", "QCheckBox", "CHMIPortSetDialog", "geom 180 290 81 19", "In/Out", "checked=0"},
    {"label_6", "QLabel", "CHMIPortSetDialog", "geom 20 390 72 15", "In Type:", ""},
    {"label_7", "QLabel", "CHMIPortSetDialog", "geom 210 390 81 16", "Out Type:", ""},
    {"comboOut", "QComboBox", "CHMIPortSetDialog", "geom 290 390 87 22", "Rect|Ellipse|Diamond|Fill Rect|Line|Cross|New Cross|Triangle|Inverse Triangle|Matlab In|Matlab Out", "index=0;count=11"},
};
