/*
 * Holds what the page tool forms should look like, as constant arrays with one row for a widget,
 * layout or spacer. A row gives object name, class, parent, placement, text and a
 * semicolon-separated property list. Placements refer to layouts by object name, and a container's
 * row stands before the rows placed in it. Names such as label and gridLayout recur from form to
 * form, so a row has meaning only within its own array. formkinds.h pairs each array with its Ui
 * type and takes the row count from the array itself.
 */
#pragma once

#include "formtables.h"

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
#include "Panelwright/forms/ui_xyz_texteditor.h"

// The page tool forms, in the columns of formtables.h.

#define AGENCY_BOLD "family=Agency FB;bold=1;weight=75"
// Adds pt=10 to what AGENCY_BOLD states, so a row using it fixes the point size too. Both
// findInFilesRows and replaceInFilesRows give it to btnFind; a font change in just one of the two
// forms needs its own string in that form's row, because an edit here moves the expectation for
// both.
#define AGENCY_FIND "family=Agency FB;pt=10;bold=1;weight=75"
// Same family and size as AGENCY_FIND but at normal weight. bold=0 is written out, so the row
// states a plain font instead of saying nothing about it. In these strings bold and weight go in
// pairs, 1 with 75 and 0 with 50, and have to be changed together.
#define AGENCY_CANCEL "family=Agency FB;pt=10;bold=0;weight=50"
// In QSizePolicy's order of horizontal, then vertical, Maximum keeps a box from growing taller
// than its size hint. searchRows gives this to the three option boxes side by side in grid row 1,
// while the results box in row 2 has MinimumExpanding, so extra dialog height goes to the results
// and not to the options.
#define GROUP_POLICY "policy=Preferred/Maximum"

// The first row is the dialog, named like the class string passed to kind. A grid placement gives
// layout, row and column, counted from 0, then row span and column span when the item covers more
// than one cell: spinType at "2 0 1 2" starts in row 2, column 0 and covers columns 0 and 1, and
// buttonBox at "8 1" is in the ninth row, second column. The parent column names the dialog and
// not gridLayout, because a Qt layout is never the parent of a widget.
static const FormRow findRows[] = {
    {"CHMIFindDlg", "QDialog", "", "size 560 335", "Dialog", ""},
    {"gridLayout", "QGridLayout", "", "on CHMIFindDlg", nullptr, ""},
    {"label_2", "QLabel", "CHMIFindDlg", "grid gridLayout 0 0", "Select object content settings:", ""},
    {"checkType", "QCheckBox", "CHMIFindDlg", "grid gridLayout 1 0", "Element type lookup", "checked=0"},
    {"spinType", "QSpinBox", "CHMIFindDlg", "grid gridLayout 2 0 1 2", nullptr, "min=0;max=9999;value=0"},
    {"checkBack", "QCheckBox", "CHMIFindDlg", "grid gridLayout 3 0", "Select by fill color", "checked=0"},
    {"colorBack", "ColorButton", "CHMIFindDlg", "grid gridLayout 4 0", "...", ""},
    {"checkLine", "QCheckBox", "CHMIFindDlg", "grid gridLayout 5 0", "Select by line color", "checked=0"},
    {"colorLine", "ColorButton", "CHMIFindDlg", "grid gridLayout 6 0", "...", ""},
    {"checkLink", "QCheckBox", "CHMIFindDlg", "grid gridLayout 7 0", "Select all HMI link elements", "checked=0"},
    {"buttonBox", "QDialogButtonBox", "CHMIFindDlg", "grid gridLayout 8 1", nullptr, "buttons=OkCancel"},
};

// Combines a grid with box layouts. Box items are numbered from 1, unlike grid cells: Text is item
// 1 of horizontalLayout and Find is item 2. The spacer in verticalLayout_4 has no name, so its
// place as item 3, after CaseSense and WholeWords, is what identifies it; a check box inserted
// before it would make it item 4. The three radio buttons share the parent groupBox and so exclude
// one another, with AnyObject checked at the start, whereas the three scope check boxes are
// independent and all start checked.
static const FormRow searchRows[] = {
    {"CHMISearchDlg", "QDialog", "", "size 482 448", "Dialog", ""},
    {"gridLayout", "QGridLayout", "", "on CHMISearchDlg", nullptr, ""},
    {"groupBox_2", "QGroupBox", "CHMISearchDlg", "grid gridLayout 0 0 1 3", "Find Text", ""},
    {"horizontalLayout", "QHBoxLayout", "", "on groupBox_2", nullptr, ""},
    {"Text", "QLineEdit", "groupBox_2", "box horizontalLayout 1", "", "clearButton=1"},
    {"Find", "QPushButton", "groupBox_2", "box horizontalLayout 2", "Find...", ""},
    {"groupBox", "QGroupBox", "CHMISearchDlg", "grid gridLayout 1 0", "Find by", GROUP_POLICY},
    {"verticalLayout_2", "QVBoxLayout", "", "on groupBox", nullptr, ""},
    {"AnyObject", "QRadioButton", "groupBox", "box verticalLayout_2 1", "any", "checked=1"},
    {"EdgesOnly", "QRadioButton", "groupBox", "box verticalLayout_2 2", "Connector", "checked=0"},
    {"NodesOnly", "QRadioButton", "groupBox", "box verticalLayout_2 3", "Original", "checked=0"},
    {"groupBox_3", "QGroupBox", "CHMISearchDlg", "grid gridLayout 1 1", "Content", GROUP_POLICY},
    {"verticalLayout", "QVBoxLayout", "", "on groupBox_3", nullptr, ""},
    {"NamesScope", "QCheckBox", "groupBox_3", "box verticalLayout 1", "Name", "checked=1"},
    {"AttrNamesScope", "QCheckBox", "groupBox_3", "box verticalLayout 2", "Attribute", "checked=1"},
    {"AttrValuesScope", "QCheckBox", "groupBox_3", "box verticalLayout 3", "Property value", "checked=1"},
    {"groupBox_5", "QGroupBox", "CHMISearchDlg", "grid gridLayout 1 2", "Find settings", GROUP_POLICY},
    {"verticalLayout_4", "QVBoxLayout", "", "on groupBox_5", nullptr, ""},
    {"CaseSense", "QCheckBox", "groupBox_5", "box verticalLayout_4 1", "Case sensitive", "checked=0"},
    {"WholeWords", "QCheckBox", "groupBox_5", "box verticalLayout_4 2", "Whole word match", "checked=0"},
    {"", "QSpacerItem", "", "box verticalLayout_4 3", nullptr, "hint=20x16;h=Minimum;v=Expanding"},
    {"groupBox_4", "QGroupBox", "CHMISearchDlg", "grid gridLayout 2 0 1 3", "Results", "policy=Preferred/MinimumExpanding"},
    {"verticalLayout_3", "QVBoxLayout", "", "on groupBox_4", nullptr, ""},
    {"Results", "QTreeWidget", "groupBox_4", "box verticalLayout_3 1", nullptr, "policy=Expanding/MinimumExpanding"},
};

// layout=none on the dialog and on groupBox goes with geom placements, which give x, y, width and
// height within the parent. checkId at 30 120 lies in groupBox, itself at 20 20, and so appears at
// 50 140 in the dialog; moving groupBox leaves its children's rows unchanged. The check boxes are
// 19 high and 20 apart: the one at 120 ends at 139 and the next starts at 140. The trailing space
// in the groupBox title is part of the expected text.
static const FormRow findInFilesRows[] = {
    {"CHMIFindInFilesDlg", "QDialog", "", "size 690 262", "Dialog", "layout=none"},
    {"groupBox", "QGroupBox", "CHMIFindInFilesDlg", "geom 20 20 561 191", "Find what? ", "layout=none"},
    {"editFind", "QLineEdit", "groupBox", "geom 10 20 531 21", "", "family=Arial;pt=12"},
    {"label", "QLabel", "groupBox", "geom 10 60 111 16", "Search scope setting:", AGENCY_BOLD},
    {"checkId", "QCheckBox", "groupBox", "geom 30 120 91 19", "ID", "checked=0"},
    {"checkCaption", "QCheckBox", "groupBox", "geom 30 140 131 19", "Element title", "checked=0"},
    {"checkScript", "QCheckBox", "groupBox", "geom 30 160 131 19", "All scripts", "checked=0"},
    {"checkInput", "QCheckBox", "groupBox", "geom 160 120 131 19", "Element input value", "checked=0"},
    {"checkAnimate", "QCheckBox", "groupBox", "geom 160 140 151 19", "Element animation", "checked=0"},
    {"checkVisible", "QCheckBox", "groupBox", "geom 160 160 141 19", "Element visibility", "checked=0"},
    {"checkDisable", "QCheckBox", "groupBox", "geom 310 120 181 19", "Element Disable", "checked=0"},
    {"checkBlink", "QCheckBox", "groupBox", "geom 310 140 201 19", "Element Blink", "checked=0"},
    {"checkRotate", "QCheckBox", "groupBox", "geom 310 160 201 19", "Element Rotation", "checked=0"},
    {"checkAll", "QCheckBox", "groupBox", "geom 10 90 91 19", "all", "checked=0"},
    {"checkCase", "QCheckBox", "CHMIFindInFilesDlg", "geom 30 220 161 19", "Case sensitive", "checked=0"},
    {"btnFind", "QPushButton", "CHMIFindInFilesDlg", "geom 590 30 93 28", "Find", AGENCY_FIND},
    {"btnCancel", "QPushButton", "CHMIFindInFilesDlg", "geom 590 70 93 28", "Cancel", AGENCY_CANCEL},
};

// Fixed positions outside, layouts inside: layoutWidget and layoutWidget1 are plain widgets placed
// by geom in groupBox, and each carries a layout with margins=0. Their contents name the holder as
// parent, so checkId belongs to layoutWidget1 here but directly to groupBox in findInFilesRows.
// Nine check boxes fill a grid of 3 by 3, from checkId at 0 0 to checkRotate at 2 2. Captions are
// not identical to those of the find form, for example "Element disable" beside "Element Disable",
// so rows cannot simply be copied across.
static const FormRow replaceInFilesRows[] = {
    {"CHMIReplaceInFilesDlg", "QDialog", "", "size 657 282", "Dialog", "layout=none"},
    {"btnCancel", "QPushButton", "CHMIReplaceInFilesDlg", "geom 530 60 111 28", "Cancel", AGENCY_CANCEL},
    {"groupBox", "QGroupBox", "CHMIReplaceInFilesDlg", "geom 0 10 521 221", "Find what:", "layout=none"},
    {"label", "QLabel", "groupBox", "geom 10 100 111 16", "Search scope setting:", AGENCY_BOLD},
    {"checkAll", "QCheckBox", "groupBox", "geom 10 120 91 19", "all", "checked=0"},
    {"layoutWidget", "QWidget", "groupBox", "geom 10 20 491 81", nullptr, ""},
    {"verticalLayout", "QVBoxLayout", "", "on layoutWidget", nullptr, "margins=0"},
    {"editFind", "QLineEdit", "layoutWidget", "box verticalLayout 1", "", "family=Arial;pt=12"},
    {"label_2", "QLabel", "layoutWidget", "box verticalLayout 2", " with:", ""},
    {"editReplace", "QLineEdit", "layoutWidget", "box verticalLayout 3", "", ""},
    {"layoutWidget1", "QWidget", "groupBox", "geom 20 140 489 73", nullptr, ""},
    {"gridLayout", "QGridLayout", "", "on layoutWidget1", nullptr, "margins=0"},
    {"checkId", "QCheckBox", "layoutWidget1", "grid gridLayout 0 0", "ID", "checked=0"},
    {"checkInput", "QCheckBox", "layoutWidget1", "grid gridLayout 0 1", "Element input value", "checked=0"},
    {"checkDisable", "QCheckBox", "layoutWidget1", "grid gridLayout 0 2", "Element disable", "checked=0"},
    {"checkCaption", "QCheckBox", "layoutWidget1", "grid gridLayout 1 0", "Element title", "checked=0"},
    {"checkAnimate", "QCheckBox", "layoutWidget1", "grid gridLayout 1 1", "Element animation", "checked=0"},
    {"checkBlink", "QCheckBox", "layoutWidget1", "grid gridLayout 1 2", "Element blink", "checked=0"},
    {"checkScript", "QCheckBox", "layoutWidget1", "grid gridLayout 2 0", "All scripts", "checked=0"},
    {"checkVisible", "QCheckBox", "layoutWidget1", "grid gridLayout 2 1", "Element visibility", "checked=0"},
    {"checkRotate", "QCheckBox", "layoutWidget1", "grid gridLayout 2 2", "Element rotating", "checked=0"},
    {"btnFind", "QPushButton", "CHMIReplaceInFilesDlg", "geom 530 20 111 28", "Find and replace", AGENCY_FIND},
    {"checkCase", "QCheckBox", "CHMIReplaceInFilesDlg", "geom 10 250 161 19", "Case sensitive", "checked=0"},
};

// boxRows and boxCols begin at 1, so the dialog cannot ask for zero rows or columns, while both
// spacing boxes begin at 0 and end at 399. QSpinBox clamps what code sets: setValue(0) on boxRows
// gives 1, and setValue(500) on boxRowSpace gives 399. A wrong limit would therefore change a
// value silently, which is why min and max are listed beside value. label_3 and label_6 are
// headings alone in rows 2 and 5, so the field rows run 0, 1, 3, 4, 6 and 7.
static const FormRow dupSetRows[] = {
    {"CHMIDupSetDlg", "QDialog", "", "size 400 347", "Dialog", ""},
    {"gridLayout", "QGridLayout", "", "on CHMIDupSetDlg", nullptr, ""},
    {"label", "QLabel", "CHMIDupSetDlg", "grid gridLayout 0 0", "Rows:", ""},
    {"boxRows", "QSpinBox", "CHMIDupSetDlg", "grid gridLayout 0 1", nullptr, "min=1;max=99;value=1"},
    {"label_2", "QLabel", "CHMIDupSetDlg", "grid gridLayout 1 0", "Columns:", ""},
    {"boxCols", "QSpinBox", "CHMIDupSetDlg", "grid gridLayout 1 1", nullptr, "min=1;max=99;value=1"},
    {"label_3", "QLabel", "CHMIDupSetDlg", "grid gridLayout 2 0", "Interval:", ""},
    {"label_4", "QLabel", "CHMIDupSetDlg", "grid gridLayout 3 0", "Line spacing:", ""},
    {"boxRowSpace", "QSpinBox", "CHMIDupSetDlg", "grid gridLayout 3 1", nullptr, "min=0;max=399;value=0"},
    {"label_5", "QLabel", "CHMIDupSetDlg", "grid gridLayout 4 0", "Column interval:", ""},
    {"boxColSpace", "QSpinBox", "CHMIDupSetDlg", "grid gridLayout 4 1", nullptr, "min=0;max=399;value=0"},
    {"label_6", "QLabel", "CHMIDupSetDlg", "grid gridLayout 5 0", "Color:", ""},
    {"label_7", "QLabel", "CHMIDupSetDlg", "grid gridLayout 6 0", "Start Color:", ""},
    {"colorStart", "ColorButton", "CHMIDupSetDlg", "grid gridLayout 6 1", "...", ""},
    {"label_8", "QLabel", "CHMIDupSetDlg", "grid gridLayout 7 0", "End Color:", ""},
    {"colorEnd", "ColorButton", "CHMIDupSetDlg", "grid gridLayout 7 1", "...", ""},
    {"buttonBox", "QDialogButtonBox", "CHMIDupSetDlg", "grid gridLayout 8 0 1 2", nullptr, "buttons=OkCancel"},
};

// spinNum starts at min=0, unlike the row and column boxes of dupSetRows, so asking for no clones
// is possible. The upper angle limit stands in two places, in spinAngle's max and in the caption
// "(0-36000)" of label_3; the caption is fixed text, so a new limit has to be entered in both.
// spinAngle takes only column 1 to leave column 2 for that caption, while spinNum covers both.
// comboShapes has count=0: the form itself supplies no entries. The spaces at both ends of
// label_5's text are part of what is expected.
static const FormRow rotateDupRows[] = {
    {"CHMIRotateDupDlg", "QDialog", "", "size 400 343", "Dialog", ""},
    {"gridLayout", "QGridLayout", "", "on CHMIRotateDupDlg", nullptr, ""},
    {"label_5", "QLabel", "CHMIRotateDupDlg", "grid gridLayout 0 0 1 3",
     " Rules: Because of the rotation, try to align the center as much as possible. ", ""},
    {"label", "QLabel", "CHMIRotateDupDlg", "grid gridLayout 1 0", "Number of clones:", ""},
    {"spinNum", "QSpinBox", "CHMIRotateDupDlg", "grid gridLayout 1 1 1 2", nullptr, "min=0;max=99;value=0"},
    {"label_2", "QLabel", "CHMIRotateDupDlg", "grid gridLayout 2 0", "Total angle range:", ""},
    {"spinAngle", "QSpinBox", "CHMIRotateDupDlg", "grid gridLayout 2 1", nullptr, "min=0;max=36000;value=0"},
    {"label_3", "QLabel", "CHMIRotateDupDlg", "grid gridLayout 2 2", "(0-36000)", ""},
    {"label_4", "QLabel", "CHMIRotateDupDlg", "grid gridLayout 3 0", "Rotation center:", ""},
    {"comboShapes", "QComboBox", "CHMIRotateDupDlg", "grid gridLayout 3 1 1 2", "", "count=0"},
    {"checkBox", "QCheckBox", "CHMIRotateDupDlg", "grid gridLayout 4 1 1 2", "Text does not rotate", "checked=0"},
    {"label_6", "QLabel", "CHMIRotateDupDlg", "grid gridLayout 5 0", "Color:", ""},
    {"label_7", "QLabel", "CHMIRotateDupDlg", "grid gridLayout 6 0", "Start Color:", ""},
    {"colorStart", "ColorButton", "CHMIRotateDupDlg", "grid gridLayout 6 1", "...", ""},
    {"label_8", "QLabel", "CHMIRotateDupDlg", "grid gridLayout 7 0", "End Color:", ""},
    {"colorEnd", "ColorButton", "CHMIRotateDupDlg", "grid gridLayout 7 1", "...", ""},
    {"buttonBox", "QDialogButtonBox", "CHMIRotateDupDlg", "grid gridLayout 8 0 1 3", nullptr, "buttons=OkCancel"},
};

// Positions go down to -99999 and the arrow size up to 99999, so that what a
// shape holds survives the dialog's OK.
static const FormRow shapePropRows[] = {
    {"CHMIShapePropDlg", "QDialog", "", "size 475 362", "Dialog", ""},
    {"gridLayout", "QGridLayout", "", "on CHMIShapePropDlg", nullptr, ""},
    {"label_3", "QLabel", "CHMIShapePropDlg", "grid gridLayout 0 0 1 3", "Position and size:", ""},
    {"label_4", "QLabel", "CHMIShapePropDlg", "grid gridLayout 1 0", "X:", ""},
    {"spinX", "QSpinBox", "CHMIShapePropDlg", "grid gridLayout 1 1", nullptr, "min=-99999;max=99999;value=0"},
    {"label_6", "QLabel", "CHMIShapePropDlg", "grid gridLayout 1 3", "Width:", ""},
    {"spinW", "QSpinBox", "CHMIShapePropDlg", "grid gridLayout 1 4", nullptr, "min=0;max=99999;value=0"},
    {"label_5", "QLabel", "CHMIShapePropDlg", "grid gridLayout 2 0", "Y:", ""},
    {"spinY", "QSpinBox", "CHMIShapePropDlg", "grid gridLayout 2 1", nullptr, "min=-99999;max=99999;value=0"},
    {"label_7", "QLabel", "CHMIShapePropDlg", "grid gridLayout 2 3", "Height:", ""},
    {"spinH", "QSpinBox", "CHMIShapePropDlg", "grid gridLayout 2 4", nullptr, "min=0;max=99999;value=0"},
    {"checkRotate", "QCheckBox", "CHMIShapePropDlg", "grid gridLayout 3 0 1 3", "Rotation Protection", "checked=0"},
    {"checkMove", "QCheckBox", "CHMIShapePropDlg", "grid gridLayout 3 3 1 2", "Mobile Protection", "checked=0"},
    {"checkMark", "QCheckBox", "CHMIShapePropDlg", "grid gridLayout 4 0 1 3", "Select Protection", "checked=0"},
    {"checkResize", "QCheckBox", "CHMIShapePropDlg", "grid gridLayout 4 3 1 2", "width protection", "checked=0"},
    {"label", "QLabel", "CHMIShapePropDlg", "grid gridLayout 5 0 1 3", "Transparency:", ""},
    {"sliderTrans", "QSlider", "CHMIShapePropDlg", "grid gridLayout 6 0 1 5", nullptr, ""},
    {"spinTrans", "QSpinBox", "CHMIShapePropDlg", "grid gridLayout 6 5", nullptr, "min=0;max=255;value=0"},
    {"label_2", "QLabel", "CHMIShapePropDlg", "grid gridLayout 7 0 1 2", "Arrow size:", ""},
    {"spinArrow", "QSpinBox", "CHMIShapePropDlg", "grid gridLayout 7 2 1 3", nullptr, "min=0;max=99999;value=0"},
    {"buttonBox", "QDialogButtonBox", "CHMIShapePropDlg", "grid gridLayout 8 1 1 5", nullptr, "buttons=OkCancel"},
};

// One column, with each caption in the row above its field: label in row 0, editTitle in row 1,
// and so on down to buttonBox in row 7. A further caption and field put before spinType would move
// it from row 5 to row 7 and shift the rows below it by two as well. buttons=OkCancel names the
// standard buttons and not their captions, because Qt chooses those by platform and language.
static const FormRow toolBoxSetRows[] = {
    {"CHMIToolBoxSetDlg", "QDialog", "", "size 369 285", "Dialog", ""},
    {"gridLayout", "QGridLayout", "", "on CHMIToolBoxSetDlg", nullptr, ""},
    {"label", "QLabel", "CHMIToolBoxSetDlg", "grid gridLayout 0 0", "Title:", ""},
    {"editTitle", "QLineEdit", "CHMIToolBoxSetDlg", "grid gridLayout 1 0", "", ""},
    {"label_2", "QLabel", "CHMIToolBoxSetDlg", "grid gridLayout 2 0", "Description:", ""},
    {"editDesc", "QLineEdit", "CHMIToolBoxSetDlg", "grid gridLayout 3 0", "", ""},
    {"label_3", "QLabel", "CHMIToolBoxSetDlg", "grid gridLayout 4 0", "Type:", ""},
    {"spinType", "QSpinBox", "CHMIToolBoxSetDlg", "grid gridLayout 5 0", nullptr, "min=0;max=99999;value=0"},
    {"checkSplit", "QCheckBox", "CHMIToolBoxSetDlg", "grid gridLayout 6 0", "Break up graphics", "checked=0"},
    {"buttonBox", "QDialogButtonBox", "CHMIToolBoxSetDlg", "grid gridLayout 7 0", nullptr, "buttons=OkCancel"},
};

// The spans have to fit together. btnNew at "0 1 2 3" covers rows 0 to 1 and columns 1 to 3, and
// listProp at "1 0 6 1" runs down column 0 through rows 1 to 6 beside the fields. In row 4,
// editValue takes columns 2 to 3, btnColor 4 to 5 and btnSelect 6, the same five columns that
// editName fills alone in row 3. editName is read-only by ro=1, while editID and editValue can be
// typed into. OK and Cancel are ordinary push buttons, so each has its own clicked slot in
// PropEditTestDlg.
static const FormRow propEditRows[] = {
    {"CHMIPropEditDlg", "QDialog", "", "size 699 376", "Dialog", ""},
    {"gridLayout", "QGridLayout", "", "on CHMIPropEditDlg", nullptr, ""},
    {"label", "QLabel", "CHMIPropEditDlg", "grid gridLayout 0 0", "Attribute list:", ""},
    {"btnNew", "QPushButton", "CHMIPropEditDlg", "grid gridLayout 0 1 2 3", "New property...", ""},
    {"listProp", "QListWidget", "CHMIPropEditDlg", "grid gridLayout 1 0 6 1", "", ""},
    {"label_2", "QLabel", "CHMIPropEditDlg", "grid gridLayout 2 1", "ID:", ""},
    {"editID", "QLineEdit", "CHMIPropEditDlg", "grid gridLayout 2 2 1 4", "", ""},
    {"btnEdit", "QPushButton", "CHMIPropEditDlg", "grid gridLayout 2 6", "Edit", ""},
    {"label_3", "QLabel", "CHMIPropEditDlg", "grid gridLayout 3 1", "Name:", ""},
    {"editName", "QLineEdit", "CHMIPropEditDlg", "grid gridLayout 3 2 1 5", "", "ro=1"},
    {"label_4", "QLabel", "CHMIPropEditDlg", "grid gridLayout 4 1", "Value:", ""},
    {"editValue", "QLineEdit", "CHMIPropEditDlg", "grid gridLayout 4 2 1 2", "", ""},
    {"btnColor", "ColorButton", "CHMIPropEditDlg", "grid gridLayout 4 4 1 2", "...", ""},
    {"btnSelect", "QPushButton", "CHMIPropEditDlg", "grid gridLayout 4 6", "...", ""},
    {"label_5", "QLabel", "CHMIPropEditDlg", "grid gridLayout 5 1 1 2", "Description:", ""},
    {"editDesc", "QTextEdit", "CHMIPropEditDlg", "grid gridLayout 6 2 1 5", "", ""},
    {"btnOK", "QPushButton", "CHMIPropEditDlg", "grid gridLayout 7 3 1 2", "OK", ""},
    {"btnCancel", "QPushButton", "CHMIPropEditDlg", "grid gridLayout 7 5 1 2", "Cancel", ""},
};

// A combo box lists its entries in the text column, joined by |, and repeats their number in
// count: the six types from BOOL to color give count=6, and index=0 makes BOOL current. Adding a
// type means changing both. spinID accepts 9000 to 9500, which is 501 values, and starts at the
// lowest; code that sets 0 gets 9000. In row 8, btnAdd takes columns 0 to 1, btnDelete column 2
// and buttonBox 3 to 5, together the six columns that condiList spans.
static const FormRow customPropRows[] = {
    {"CHMICustomPropDlg", "QDialog", "", "size 471 454", "Dialog", ""},
    {"gridLayout", "QGridLayout", "", "on CHMICustomPropDlg", nullptr, ""},
    {"label", "QLabel", "CHMICustomPropDlg", "grid gridLayout 0 0", "Tag:", ""},
    {"editName", "QLineEdit", "CHMICustomPropDlg", "grid gridLayout 0 1 1 5", "", ""},
    {"label_2", "QLabel", "CHMICustomPropDlg", "grid gridLayout 1 0", "Type:", ""},
    {"comboType", "QComboBox", "CHMICustomPropDlg", "grid gridLayout 1 1 1 3", "BOOL|String|int|float|double|color", "index=0;count=6"},
    {"label_3", "QLabel", "CHMICustomPropDlg", "grid gridLayout 2 0", "Value:", ""},
    {"editValue", "QLineEdit", "CHMICustomPropDlg", "grid gridLayout 2 1 1 3", "", ""},
    {"btnColor_2", "ColorButton", "CHMICustomPropDlg", "grid gridLayout 2 4", "...", ""},
    {"btnColor", "QPushButton", "CHMICustomPropDlg", "grid gridLayout 2 5", "...", ""},
    {"label_6", "QLabel", "CHMICustomPropDlg", "grid gridLayout 3 0", "ID:", ""},
    {"spinID", "QSpinBox", "CHMICustomPropDlg", "grid gridLayout 3 1 1 5", nullptr, "min=9000;max=9500;value=9000"},
    {"label_4", "QLabel", "CHMICustomPropDlg", "grid gridLayout 4 0 1 2", "Description:", ""},
    {"editDesc", "QLineEdit", "CHMICustomPropDlg", "grid gridLayout 5 1 1 5", "", ""},
    {"label_5", "QLabel", "CHMICustomPropDlg", "grid gridLayout 6 0 1 2", "List:", ""},
    {"condiList", "QTableWidget", "CHMICustomPropDlg", "grid gridLayout 7 0 1 6", nullptr, ""},
    {"btnAdd", "QPushButton", "CHMICustomPropDlg", "grid gridLayout 8 0 1 2", "Add...", ""},
    {"btnDelete", "QPushButton", "CHMICustomPropDlg", "grid gridLayout 8 2", "Delete", ""},
    {"buttonBox", "QDialogButtonBox", "CHMICustomPropDlg", "grid gridLayout 8 3 1 3", nullptr, "buttons=OkCancel"},
};

// The dialog has no layout, so resizing it moves none of these widgets. All five radio buttons
// start with checked=0, so no report type is chosen until the user or code picks one; they share
// the dialog as parent, and from then on checking one clears the others. comboBox, by contrast,
// has a choice from the start, its entry 0, "Day Maximize". buttonBox ends at 520 + 341 = 861
// across and 420 + 32 = 452 down, inside the dialog's 877 by 473.
static const FormRow reportRows[] = {
    {"CHMReportDlg", "QDialog", "", "size 877 473", "Dialog", "layout=none"},
    {"buttonBox", "QDialogButtonBox", "CHMReportDlg", "geom 520 420 341 32", nullptr, "buttons=OkCancel"},
    {"checkFullMonth", "QCheckBox", "CHMReportDlg", "geom 660 100 201 22", "Whole month (every day)", "checked=0"},
    {"checkBNot24", "QCheckBox", "CHMReportDlg", "geom 660 140 201 22", "non-24 hour mode", "checked=0"},
    {"checkShowMax", "QCheckBox", "CHMReportDlg", "geom 420 290 151 22", "Display max value", "checked=0"},
    {"checkShowMin", "QCheckBox", "CHMReportDlg", "geom 420 330 181 22", "Display minimum value", "checked=0"},
    {"checkShowAve", "QCheckBox", "CHMReportDlg", "geom 420 370 181 22", "Show Average", "checked=0"},
    {"checkShowTotal", "QCheckBox", "CHMReportDlg", "geom 660 290 181 22", "Show Sum", "checked=0"},
    {"checkSimple", "QCheckBox", "CHMReportDlg", "geom 420 20 171 22", "Basic form", "checked=0"},
    {"label", "QLabel", "CHMReportDlg", "geom 420 60 141 18", "Report Type:", ""},
    {"radioDay", "QRadioButton", "CHMReportDlg", "geom 420 100 132 22", "Daily Report", "checked=0"},
    {"radioMonth", "QRadioButton", "CHMReportDlg", "geom 420 130 132 22", "Monthly Report", "checked=0"},
    {"radioHour", "QRadioButton", "CHMReportDlg", "geom 420 160 132 22", "Hourly Report", "checked=0"},
    {"radioYear", "QRadioButton", "CHMReportDlg", "geom 420 190 132 22", "Annual Report", "checked=0"},
    {"radioMinute", "QRadioButton", "CHMReportDlg", "geom 420 220 132 22", "Minute Report", "checked=0"},
    {"comboBox", "QComboBox", "CHMReportDlg", "geom 660 190 181 24", "Day Maximize|Day Minimize|Day Average|Day Total", "index=0;count=4"},
    {"label_2", "QLabel", "CHMReportDlg", "geom 420 260 81 18", "Options", ""},
    {"label_3", "QLabel", "CHMReportDlg", "geom 20 30 301 18", "List of data points: (Tag, Title, Format)", ""},
    {"btnAdd", "QPushButton", "CHMReportDlg", "geom 300 20 101 34", "New variable...", ""},
    {"textTags", "QTextEdit", "CHMReportDlg", "geom 20 70 381 351", "", ""},
    {"checkShowFix", "QCheckBox", "CHMReportDlg", "geom 660 330 141 22", "Show Fixed", "checked=0"},
};

// Used by all seven spin boxes of colorThemeRows. These are the values a new QSpinBox has, so a
// form that sets no range still meets them. A box that gets its own range needs its own string,
// since an edit here changes the expectation for all seven.
#define SPIN99 "min=0;max=99;value=0"

// The class column holds the widget's own class, so the drawing combo boxes appear as
// QPenStyleCombox, QPenCombobox or QArrowStyleCombox and not as QComboBox. Positions are relative
// to the parent column: spinLineWidth at 190 30 belongs to groupBox at 10 130 and so shows at 200
// 160 in the dialog. The line type row stands directly on the dialog at y 330, between groupBox,
// which ends at 130 + 181 = 311, and groupBox_2, which starts at 360. Rows do not follow the order
// on screen; spinLineType comes second although it sits low down.
static const FormRow colorThemeRows[] = {
    {"CHMIColorThemeDlg", "QDialog", "", "size 497 509", "Dialog", "layout=none"},
    {"spinLineType", "QSpinBox", "CHMIColorThemeDlg", "geom 190 330 46 21", nullptr, SPIN99},
    {"buttonBox", "QDialogButtonBox", "CHMIColorThemeDlg", "geom 290 470 193 28", nullptr, "buttons=OkCancel"},
    {"spinFontSize", "QSpinBox", "CHMIColorThemeDlg", "geom 182 70 46 21", nullptr, SPIN99},
    {"label_9", "QLabel", "CHMIColorThemeDlg", "geom 11 39 68 16", "Canvas Color:", ""},
    {"btnFontColor", "ColorButton", "CHMIColorThemeDlg", "geom 250 70 114 21", "...", ""},
    {"label", "QLabel", "CHMIColorThemeDlg", "geom 10 70 38 16", "Font:", ""},
    {"comboLineType", "QPenStyleCombox", "CHMIColorThemeDlg", "geom 54 330 129 21", nullptr, "editable=1"},
    {"btnCanvasColor", "ColorButton", "CHMIColorThemeDlg", "geom 90 40 109 30", "...", ""},
    {"comboFont", "QFontComboBox", "CHMIColorThemeDlg", "geom 60 70 112 21", nullptr, "editable=1"},
    {"label_10", "QLabel", "CHMIColorThemeDlg", "geom 11 11 45 16", "Name:", ""},
    {"editName", "QLineEdit", "CHMIColorThemeDlg", "geom 90 10 171 21", "", ""},
    {"checkBold", "QCheckBox", "CHMIColorThemeDlg", "geom 60 100 91 19", "bold", "checked=0"},
    {"checkItalic", "QCheckBox", "CHMIColorThemeDlg", "geom 180 100 91 19", "italic", "checked=0"},
    {"groupBox", "QGroupBox", "CHMIColorThemeDlg", "geom 10 130 471 181", "Close Element", "layout=none"},
    {"label_2", "QLabel", "groupBox", "geom 10 30 51 16", "Line:", ""},
    {"spinLineWidth", "QSpinBox", "groupBox", "geom 190 30 46 21", nullptr, SPIN99},
    {"comboLineWidth", "QPenCombobox", "groupBox", "geom 74 30 111 21", nullptr, "editable=1"},
    {"btnLineColor", "ColorButton", "groupBox", "geom 250 30 80 21", "...", ""},
    {"btnBackColor", "ColorButton", "groupBox", "geom 100 90 61 29", "...", ""},
    {"label_4", "QLabel", "groupBox", "geom 30 90 53 16", "Background Color:", ""},
    {"btnPatternColor", "ColorButton", "groupBox", "geom 100 120 61 29", "...", ""},
    {"label_5", "QLabel", "groupBox", "geom 30 120 53 16", "Secondary Color:", ""},
    {"spinFillType", "QSpinBox", "groupBox", "geom 290 150 46 21", nullptr, SPIN99},
    {"btnFillType", "CGVFillStyleCombox", "groupBox", "geom 102 150 171 21", "...", ""},
    {"label_6", "QLabel", "groupBox", "geom 27 150 68 16", "Padding Type:", ""},
    {"label_3", "QLabel", "groupBox", "geom 10 60 50 16", "Padding:", ""},
    {"label_11", "QLabel", "CHMIColorThemeDlg", "geom 10 330 38 16", "Linetype:", ""},
    {"groupBox_2", "QGroupBox", "CHMIColorThemeDlg", "geom 10 360 471 101", "Line primitives", "layout=none"},
    {"label_7", "QLabel", "groupBox_2", "geom 20 40 68 16", "Start Arrow:", ""},
    {"comboArrowTypeStart", "QArrowStyleCombox", "groupBox_2", "geom 90 40 81 21", nullptr, "editable=1"},
    {"spinStartArrow", "QSpinBox", "groupBox_2", "geom 170 40 46 21", nullptr, SPIN99},
    {"label_8", "QLabel", "groupBox_2", "geom 220 40 68 16", "End Arrow:", ""},
    {"comboArrowTypeEnd", "QArrowStyleCombox", "groupBox_2", "geom 290 40 101 21", nullptr, "editable=1"},
    {"spinEndArrow", "QSpinBox", "groupBox_2", "geom 400 40 46 21", nullptr, SPIN99},
    {"btnLineShapeColor", "ColorButton", "groupBox_2", "geom 360 70 80 21", "...", ""},
    {"lineShapeWidth", "QPenCombobox", "groupBox_2", "geom 164 70 121 21", nullptr, "editable=1"},
    {"spinLineShapeWidth", "QSpinBox", "groupBox_2", "geom 290 70 46 21", nullptr, SPIN99},
};

// The colour picker's captions: rich text, white on the panel's blue.
#define PICKER_HTML(inner) "<html><head/><body><p>" inner "</p></body></html>"
// The caption has to be a string literal, because the parts are joined when adjacent literals are
// merged at compile time; a variable would not compile. The expected text is the complete
// rich-text string, so a changed style or space counts as a difference even if the label looks the
// same. locationLabel uses PICKER_HTML directly, since its text has a size and colour of its own.
#define PICKER_WHITE(text) PICKER_HTML("<span style=\" color:#ffffff;\">" text "</span>")
// Marks the five value fields, decimal, hex, red, green and blue, as read-only. The user can
// select and copy their text but not type, while setText() from code still works.
#define PICKER_FIELD "ro=1"

static const FormRow colorPickerRows[] = {
    {"ColorPickerWidget", "QDialog", "", "size 686 551", "Color Picker", "layout=none"},
    {"groupBox", "QGroupBox", "ColorPickerWidget", "geom 390 170 301 381", "", "layout=none"},
    {"previewlabel", "MyQLabel", "groupBox", "geom 1 1 299 265", "", ""},
    {"label_2", "QLabel", "groupBox", "geom 10 270 281 31",
     PICKER_WHITE("Click the mouse to select the color, press Esc to exit the color selection, press Arrow key positioning color"), ""},
    {"layoutWidget", "QWidget", "groupBox", "geom 170 300 121 74", nullptr, ""},
    {"verticalLayout_6", "QVBoxLayout", "", "on layoutWidget", nullptr, "margins=0"},
    {"horizontalLayout_17", "QHBoxLayout", "", "box verticalLayout_6 1", nullptr, ""},
    {"label_19", "QLabel", "layoutWidget", "box horizontalLayout_17 1", PICKER_WHITE("\u5341\u8fdb\u5236:&nbsp;"), ""},
    {"decLineEdit", "QLineEdit", "layoutWidget", "box horizontalLayout_17 2", "", PICKER_FIELD},
    {"horizontalLayout_18", "QHBoxLayout", "", "box verticalLayout_6 2", nullptr, ""},
    {"label_20", "QLabel", "layoutWidget", "box horizontalLayout_18 1", PICKER_WHITE("\u5341\u516d\u8fdb\u5236:"), ""},
    {"hexLineEdit", "QLineEdit", "layoutWidget", "box horizontalLayout_18 2", "", PICKER_FIELD},
    {"horizontalLayout_19", "QHBoxLayout", "", "box verticalLayout_6 3", nullptr, ""},
    {"locationLabel", "QLabel", "layoutWidget", "box horizontalLayout_19 1",
     PICKER_HTML("<span style=\" font-size:10pt; color:rgb(255,232,86);\">X=0 , Y=0</span>"), ""},
    {"layoutWidget1", "QWidget", "groupBox", "geom 80 300 81 74", nullptr, ""},
    {"verticalLayout_2", "QVBoxLayout", "", "on layoutWidget1", nullptr, "margins=0"},
    {"horizontalLayout_13", "QHBoxLayout", "", "box verticalLayout_2 1", nullptr, ""},
    {"label_7", "QLabel", "layoutWidget1", "box horizontalLayout_13 1", PICKER_WHITE("\u7ea2:"), ""},
    {"redLineEdit", "QLineEdit", "layoutWidget1", "box horizontalLayout_13 2", "", PICKER_FIELD},
    {"horizontalLayout_14", "QHBoxLayout", "", "box verticalLayout_2 2", nullptr, ""},
    {"label_8", "QLabel", "layoutWidget1", "box horizontalLayout_14 1", PICKER_WHITE("\u7eff:"), ""},
    {"greenLineEdit", "QLineEdit", "layoutWidget1", "box horizontalLayout_14 2", "", PICKER_FIELD},
    {"horizontalLayout_4", "QHBoxLayout", "", "box verticalLayout_2 3", nullptr, ""},
    {"label_9", "QLabel", "layoutWidget1", "box horizontalLayout_4 1", PICKER_WHITE("\u84dd:"), ""},
    {"blueLineEdit", "QLineEdit", "layoutWidget1", "box horizontalLayout_4 2", "", PICKER_FIELD},
    {"colorLabel", "QLabel", "groupBox", "geom 10 300 61 61", "\u3000\u3000\u3000\u3000\u3000\u3000\u3000", ""},
};

// The rich-text editor's form, built on a widget. Its title and its font sizes
// are set once in setupUi, so the title row and the size list are checked by
// tst_toolforms rather than here, where retranslateUi runs again.
#define TOOL_SPACER "hint=10x20;h=Minimum;v=Minimum"
// Builds a Qt resource path from a file stem: TOOL_ICON("1cut") gives icon=:/images/1cut.png,
// where the leading :/ means compiled-in resources and not the disk. The result has no closing
// semicolon, so a further property must bring its own, as in ";checked=0"; without it the path
// would run on as 1cut.pngchecked=0.
#define TOOL_ICON(name) "icon=:/images/" name ".png"

// Spacers count as box items, so btnTextBold is item 5 after three buttons and a spacer, and the
// toolbar runs from 1 to 20 without a gap. Adding a button in the middle renumbers the rows after
// it. The last spacer is Expanding and takes up spare width, which keeps the buttons to the left;
// the others ask for 10 pixels. checked=0 is absent from btnCopy, btnPaste and btnTextColor, so a
// row copied from one button to another needs its properties looked at. comboSize still gives
// count=18 and index=0, although its text is nullptr.
static const FormRow textEditorRows[] = {
    {"XYZ_TextEditor", "QDialog", "", "size 893 383", nullptr, ""},
    {"verticalLayout", "QVBoxLayout", "", "on XYZ_TextEditor", nullptr, "margins=0"},
    {"horizontalLayout_6", "QHBoxLayout", "", "box verticalLayout 1", nullptr, ""},
    {"btnCut", "QToolButton", "XYZ_TextEditor", "box horizontalLayout_6 1", "...", TOOL_ICON("1cut") ";checked=0"},
    {"btnCopy", "QToolButton", "XYZ_TextEditor", "box horizontalLayout_6 2", "...", TOOL_ICON("1copy")},
    {"btnPaste", "QToolButton", "XYZ_TextEditor", "box horizontalLayout_6 3", "...", TOOL_ICON("1paste")},
    {"", "QSpacerItem", "", "box horizontalLayout_6 4", nullptr, TOOL_SPACER},
    {"btnTextBold", "QToolButton", "XYZ_TextEditor", "box horizontalLayout_6 5", "...", TOOL_ICON("1textbold") ";checked=0"},
    {"btnTextItalic", "QToolButton", "XYZ_TextEditor", "box horizontalLayout_6 6", "...", TOOL_ICON("1textitalic") ";checked=0"},
    {"btnUnderline", "QToolButton", "XYZ_TextEditor", "box horizontalLayout_6 7", "...", TOOL_ICON("1textunder") ";checked=0"},
    {"", "QSpacerItem", "", "box horizontalLayout_6 8", nullptr, TOOL_SPACER},
    {"btnAlignLeft", "QToolButton", "XYZ_TextEditor", "box horizontalLayout_6 9", "...", TOOL_ICON("1textleft") ";checked=0"},
    {"btnAlignCenter", "QToolButton", "XYZ_TextEditor", "box horizontalLayout_6 10", "...", TOOL_ICON("1textcenter") ";checked=0"},
    {"btnAlignRight", "QToolButton", "XYZ_TextEditor", "box horizontalLayout_6 11", "...", TOOL_ICON("1textright") ";checked=0"},
    {"btnAlignJustify", "QToolButton", "XYZ_TextEditor", "box horizontalLayout_6 12", "...", TOOL_ICON("1textjustify") ";checked=0"},
    {"", "QSpacerItem", "", "box horizontalLayout_6 13", nullptr, TOOL_SPACER},
    {"comboStyle", "QComboBox", "XYZ_TextEditor", "box horizontalLayout_6 14", "", "count=0"},
    {"", "QSpacerItem", "", "box horizontalLayout_6 15", nullptr, TOOL_SPACER},
    {"btnTextColor", "QToolButton", "XYZ_TextEditor", "box horizontalLayout_6 16", "...", TOOL_ICON("1fontColor")},
    {"comboFont", "QFontComboBox", "XYZ_TextEditor", "box horizontalLayout_6 17", nullptr, "editable=1"},
    {"comboSize", "QComboBox", "XYZ_TextEditor", "box horizontalLayout_6 18", nullptr, "count=18;index=0;editable=1"},
    {"btnTextDirection", "QToolButton", "XYZ_TextEditor", "box horizontalLayout_6 19", "<-", "checked=0"},
    {"", "QSpacerItem", "", "box horizontalLayout_6 20", nullptr, "hint=40x20;h=Expanding;v=Minimum"},
    {"textEdit", "XYZ_TextEdit", "XYZ_TextEditor", "box verticalLayout 2", "", "family=Arial;pt=10"},
};
