#include "Panelwright/dialogs/tagbulkchange.h"

#include "Panelwright/dialogs/chmitagsavedlg.h"
#include "Panelwright/dialogs/chmitagtypedlg.h"
#include "Panelwright/dialogs/chmivaluetypedlg.h"
#include "Vantor/core/gvparamobj.h"
#include "kernel/geometry/gvdialogrunner.h"

#include <QtCore/QAbstractProxyModel>
#include <QtCore/QItemSelectionModel>
#include <QtCore/QLocale>
#include <QtCore/QMap>
#include <QtWidgets/QListWidget>

#include <cfloat>
#include <climits>
#include <cmath>

namespace {

enum ValueKind { KindBool = 0, KindText = 1, KindInt = 2, KindFloat = 3, KindDouble = 4 };

// A selected cell mapped through every proxy down to the table model;
// invalid when it maps to no row.
QModelIndex SourceIndex(QModelIndex index)
{
    while (index.isValid()) {
        const auto *proxy = qobject_cast<const QAbstractProxyModel *>(index.model());
        if (!proxy)
            break;
        index = proxy->mapToSource(index);
    }
    return index;
}

// The number a value holds; false when it holds none (a text that is no
// number, a kind that is no tag value).
bool NumberOf(const FANY &value, double &number)
{
    switch (value.nKind) {
    case KindBool:
        number = value.bVal ? 1 : 0;
        return true;
    case KindInt:
        number = value.nVal;
        return true;
    case KindFloat:
        number = value.fVal;
        return true;
    case KindDouble:
        number = value.dVal;
        return true;
    case KindText: {
        const QString text = value.strVal.trimmed();
        bool ok = false;
        number = QLocale::c().toDouble(text, &ok);
        if (ok && std::isfinite(number))
            return true;
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
            number = 1;
            return true;
        }
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
            number = 0;
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

QString TextOf(const FANY &value)
{
    switch (value.nKind) {
    case KindText:
        return value.strVal;
    case KindBool:
        return value.bVal ? QStringLiteral("1") : QStringLiteral("0");
    case KindInt:
        return QString::number(value.nVal);
    case KindFloat: {
        // The fewest digits that read back as the same float.
        for (int digits = 6; digits < 9; ++digits) {
            const QString text = QString::number(double(value.fVal), 'g', digits);
            if (text.toFloat() == value.fVal)
                return text;
        }
        return QString::number(double(value.fVal), 'g', 9);
    }
    case KindDouble:
        return QString::number(value.dVal, 'g', QLocale::FloatingPointShortest);
    default:
        return QString();
    }
}

// Gives the value the kind, its payload converted, so that the kind and the
// member it selects agree.
void ConvertValue(FANY &value, int kind)
{
    if (value.nKind == kind)
        return;
    if (kind == KindText) {
        value.strVal = TextOf(value);
        value.nKind = kind;
        return;
    }
    double number = 0;
    if (!NumberOf(value, number))
        number = 0;
    switch (kind) {
    case KindBool:
        value.bVal = (number != 0 && !std::isnan(number)) ? 1 : 0;
        break;
    case KindInt:
        if (std::isnan(number))
            value.nVal = 0;
        else if (number >= double(INT_MAX))
            value.nVal = INT_MAX;
        else if (number <= double(INT_MIN))
            value.nVal = INT_MIN;
        else
            value.nVal = qint32(std::trunc(number));
        break;
    case KindFloat:
        if (std::isfinite(number))
            value.fVal = float(qBound(-double(FLT_MAX), number, double(FLT_MAX)));
        else
            value.fVal = float(number);
        break;
    case KindDouble:
        value.dVal = number;
        break;
    default:
        break;
    }
    value.nKind = kind;
}

int CurrentCode(TagField field, const CGVParamObj &tag)
{
    switch (field) {
    case TagField::VarType:
        return tag.m_nKind;
    case TagField::ValueType:
        return tag.m_Value.nKind;
    case TagField::Save:
        return tag.m_bSaveData ? 1 : 0;
    }
    return 0;
}

// Writes the code into the tag's field; true when the tag changed.
bool WriteCode(TagField field, CGVParamObj &tag, int code)
{
    switch (field) {
    case TagField::VarType:
        if (tag.m_nKind == code)
            return false;
        tag.m_nKind = code;
        return true;
    case TagField::ValueType:
        if (tag.m_Value.nKind == code)
            return false;
        ConvertValue(tag.m_Value, code);
        return true;
    case TagField::Save: {
        const bool save = code != 0;
        if (tag.m_bSaveData == save)
            return false;
        tag.m_bSaveData = save;
        return true;
    }
    }
    return false;
}

// The chosen code; -1 when cancelled or when OK found no row chosen.
template<class Dialog>
int RunPicker(QWidget *parent, int preset)
{
    Dialog dialog(parent);
    dialog.m_nSel = preset;
    dialog.UpdateData();
    if (RunHMIDialog(dialog) != QDialog::Accepted)
        return -1;
    return dialog.m_nSel;
}

} // namespace

bool RunTagBulkChange(TagField field, QItemSelectionModel *selection, QWidget *parent)
{
    if (!selection || !selection->model())
        return false;

    // The tags by model row, and the first one selected.
    QMap<int, CGVParamObj *> tags;
    CGVParamObj *first = nullptr;
    const QModelIndexList cells = selection->selectedIndexes();
    for (const QModelIndex &cell : cells) {
        const QModelIndex index = SourceIndex(cell);
        if (!index.isValid() || tags.contains(index.row()))
            continue;
        const QModelIndex tagCell = index.model()->index(index.row(), 0, index.parent());
        CGVParamObj *tag = GVParamFromVariant(tagCell.data(Qt::UserRole));
        if (!tag)
            continue;
        tags.insert(index.row(), tag);
        if (!first)
            first = tag;
    }
    if (!first)
        return false;

    const int preset = CurrentCode(field, *first);
    int code = -1;
    switch (field) {
    case TagField::VarType:
        code = RunPicker<CHMITagTypeDlg>(parent, preset);
        break;
    case TagField::ValueType:
        code = RunPicker<CHMIValueTypeDlg>(parent, preset);
        break;
    case TagField::Save:
        code = RunPicker<CHMITagSaveDlg>(parent, preset);
        break;
    }
    if (code < 0)
        return false;

    bool changed = false;
    for (auto it = tags.end(); it != tags.begin();) {
        --it;
        changed |= WriteCode(field, *it.value(), code);
    }
    return changed;
}

namespace TagListPick {

void Show(QListWidget *list, int row)
{
    if (row >= 0 && row < list->count()) {
        list->setCurrentRow(row);
        return;
    }
    // Through the view, so that focus later does not make the first row current.
    list->setCurrentIndex(QModelIndex());
    list->clearSelection();
}

int Chosen(const QListWidget *list)
{
    return list->currentIndex().isValid() ? list->currentRow() : -1;
}

} // namespace TagListPick
