#pragma once

// Changes one attribute of every selected tag in one step: the variable
// manager's "Modify variable type...", "Modify value type..." and "Save...".
//
// The selection is read through its model: a QAbstractProxyModel (the tag
// filter, or a chain of proxies) is mapped down to the table model, whose
// row n holds at column 0, role 256 (Qt::UserRole) the tag itself as
// QVariant::fromValue(tag). The pointer type is declared once, with
// Q_DECLARE_METATYPE in Vantor/core/gvparamobj.h, beside its reader
// GVParamFromVariant (qvariant_cast would need qobject_cast). Cells that
// map to no row, and rows without a tag, are skipped; each row counts once.
//
// The first selected tag's current value preselects the field's dialog
// (CHMITagTypeDlg, CHMIValueTypeDlg, CHMITagSaveDlg), which runs through
// RunHMIDialog. When it is accepted with a row chosen, every collected tag
// gets that value, from the highest model row to the lowest:
//   VarType   m_nKind = row (0 Real Time, 1 Global, 2 System);
//   ValueType m_Value.nKind = row (0 bool, 1 text, 2 int, 3 float,
//             4 double), the value converted to it: text "12" gives int 12,
//             a text that is no number gives the type's 0, a number gives
//             its text, a bool holds 0 or 1;
//   Save      m_bSaveData = (row is not 0).
// Nothing changes, and no dialog opens, when no tag is selected; OK with no
// row chosen is a Cancel.
//
// The model is not told about the change (the view shows it when it next
// draws, the filter is not run again): a caller that wants the rows
// refreshed or the project marked modified does so when this returns true.

class QItemSelectionModel;
class QListWidget;
class QWidget;

enum class TagField { VarType, ValueType, Save };

// Runs the field's dialog (over parent) on the selected tags; true when a
// tag changed.
bool RunTagBulkChange(TagField field, QItemSelectionModel *selection, QWidget *parent = nullptr);

// The three pickers' list: the row is the code.
namespace TagListPick {
// Makes row current (and selected); a row outside the list leaves none.
void Show(QListWidget *list, int row);
// The current row, -1 when none.
int Chosen(const QListWidget *list);
}
