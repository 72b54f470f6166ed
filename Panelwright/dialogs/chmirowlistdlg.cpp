/*
 * Keeps a two-column table in step with a delimited list text owned by a derived dialog.
 * SplitList() cuts the text into rows, FillList() shows them, and ListText() joins the cells
 * again; WriteListText() stores the result through the pointer given to InitRowList(), which
 * therefore has to run first. A row that does not fit the format carries its original element in
 * an item role, so that it can be written back unchanged. Cells typed in place pass through a
 * delegate that refuses separators.
 */
#include "Panelwright/dialogs/chmirowlistdlg.h"

#include "kernel/geometry/gvmessagebox.h"
#include "kernel/geometry/gvstringhelpers.h"

#include <QtCore/QMetaObject>
#include <QtCore/QMetaProperty>
#include <QtCore/QPointer>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTableWidget>

#include <functional>

namespace {

// The element as a row kept as read: before the first field separator and
// the rest.
void SplitKept(const QString &element, const QString &separator, QString &first, QString &second)
{
    // With "," as separator "a,b,c" gives "a" and "b,c", while "abc" gives "abc" and an empty
    // text. ListText() makes the same cut again to see whether a row was edited, so both uses must
    // agree.
    const int at = element.indexOf(separator);
    first = at < 0 ? element : element.left(at);
    second = at < 0 ? QString() : element.mid(at + separator.size());
}

// Typing in a cell goes through the same check as the member dialogs: a
// separator typed in place would split the row when the text is read back.
class RowListDelegate : public QStyledItemDelegate
{
public:
    using Check = std::function<bool(const QString &text, int column)>;

    RowListDelegate(QObject *parent, Check check)
        : QStyledItemDelegate(parent)
        , m_check(std::move(check))
    {
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // The user property is the one that holds an editor's value; an editor class without one
        // is asked for "text" by name.
        const QByteArray property = editor->metaObject()->userProperty().name();
        // A kept row may already show a separator, such as "b,c" in its second cell. Comparing
        // with the old text first lets such a cell be opened and closed without a message.
        const QString text = editor->property(property.isEmpty() ? "text" : property.constData()).toString();
        // Left as it was: nothing entered, nothing to refuse.
        if (text == index.data(Qt::EditRole).toString())
            return;
        // Skipping the base call leaves the model, and so the cell, with its old text.
        if (!m_check(text, index.column()))
            return;
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    Check m_check;
};

// Where a row kept as read keeps its element, on the row's first cell.
const int kRawRole = Qt::UserRole + 1;

} // namespace

CHMIRowListDlg::CHMIRowListDlg(QWidget *parent)
    : QDialog(parent)
{
}

CHMIRowListDlg::~CHMIRowListDlg() = default;

QList<CHMIRowListDlg::ListRow> CHMIRowListDlg::SplitList(const QString &text, const ListFormat &format)
{
    QList<ListRow> rows;
    if (text.isEmpty())
        return rows;
    QStringList elements;
    GVStringToStringArray(text, format.rowSeparator, elements);
    for (const QString &element : qAsConst(elements)) {
        if (element.isEmpty())
            continue;
        ListRow row;
        if (format.rule == FirstAndRest) {
            // With "=" as separator "a=b=c" gives "a" and "b=c", and "a" alone fills both cells.
            // Rows under this rule are not marked as kept.
            const int at = element.indexOf(format.fieldSeparator);
            row.first = at < 0 ? element : element.left(at);
            row.second = at < 0 ? element : element.mid(at + format.fieldSeparator.size());
        } else {
            QStringList fields;
            if (GVStringToStringArray(element, format.fieldSeparator, fields) == 2) {
                row.first = fields.at(0);
                row.second = fields.at(1);
            } else {
                // Dropping it would lose the row on the next OK.
                SplitKept(element, format.fieldSeparator, row.first, row.second);
                // The element cannot be empty here, since empty ones were skipped above.
                // ListText() relies on that: it takes a non-empty raw text as the sign of a kept
                // row.
                row.kept = true;
                row.raw = element;
            }
        }
        rows << row;
    }
    return rows;
}

QStyledItemDelegate *CHMIRowListDlg::NewCheckedDelegate(QObject *parent,
                                                        std::function<bool(const QString &, int)> check)
{
    // The parent owns the delegate; setItemDelegate() does not take ownership.
    return new RowListDelegate(parent, std::move(check));
}

void CHMIRowListDlg::InitRowList(QTableWidget *table, const ListFormat &format, QString *listText,
                                 const QStringList &headers, int firstColumnWidth)
{
    m_pTable = table;
    m_format = format;
    // FillList() reads through this pointer and WriteListText() writes through it, so the string
    // has to live as long as the dialog uses it. Null reads as an empty list and is not written.
    m_pListText = listText;
    m_headers = headers;
    table->setColumnCount(2);
    table->setHorizontalHeaderLabels(headers);
    table->setColumnWidth(0, firstColumnWidth);
    table->setColumnWidth(1, 450);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::DoubleClicked);
    table->verticalHeader()->setVisible(true);
    // The table owns the delegate, whose check reads members of this dialog. The guarded pointer
    // turns null when the dialog goes, and the check then lets the text pass.
    QPointer<CHMIRowListDlg> self(this);
    table->setItemDelegate(NewCheckedDelegate(table, [self](const QString &text, int column) {
        if (!self)
            return true;
        const QString field = self->m_headers.value(column);
        for (const QString &separator : {self->m_format.rowSeparator, self->m_format.fieldSeparator}) {
            // contains() is true for an empty string, so an unset separator would otherwise refuse
            // every text.
            if (separator.isEmpty() || !text.contains(separator))
                continue;
            // The editor is closing: the message waits until it has.
            QMetaObject::invokeMethod(
                self,
                [self, text, field] {
                    if (self)
                        self->CheckCell(text, field);
                },
                Qt::QueuedConnection);
            // The text is refused at once; the queued CheckCell() repeats the test only to show
            // which separator was found.
            return false;
        }
        return true;
    }));
}

void CHMIRowListDlg::UpdateData()
{
    setWindowTitle(m_sTitle);
    FillList();
}

void CHMIRowListDlg::FillList()
{
    if (!m_pTable)
        return;
    const QList<ListRow> rows = SplitList(m_pListText ? *m_pListText : QString(), m_format);
    m_pTable->clearContents();
    m_pTable->setRowCount(rows.size());
    QStringList kept;
    for (int r = 0; r < rows.size(); ++r) {
        const ListRow &row = rows.at(r);
        SetRow(r, row.first, row.second, row.kept ? row.raw : QString());
        if (row.kept)
            kept << row.raw;
    }
    if (!kept.isEmpty()) {
        GVMessageBox(this, QMessageBox::Warning, tr("warning"),
                     tr("These rows do not split into their two fields at \"%1\" and are kept as they were read:\n"
                        "%2\nThe runtime reads them differently. OK writes them back unchanged unless they are "
                        "edited.")
                         .arg(m_format.fieldSeparator, kept.join(QLatin1Char('\n'))),
                     QMessageBox::Ok);
    }
}

void CHMIRowListDlg::SetRow(int row, const QString &first, const QString &second, const QString &raw)
{
    // New items are made each time, and setItem() deletes the old ones together with any raw
    // element they carried. Passing a null raw therefore ends a row's kept state.
    auto *firstItem = new QTableWidgetItem(first);
    if (!raw.isNull())
        firstItem->setData(kRawRole, raw);
    m_pTable->setItem(row, 0, firstItem);
    m_pTable->setItem(row, 1, new QTableWidgetItem(second));
}

QString CHMIRowListDlg::ListText() const
{
    QStringList rows;
    if (!m_pTable)
        return QString();
    for (int r = 0; r < m_pTable->rowCount(); ++r) {
        const QTableWidgetItem *firstItem = m_pTable->item(r, 0);
        const QTableWidgetItem *secondItem = m_pTable->item(r, 1);
        const QString first = firstItem ? firstItem->text() : QString();
        const QString second = secondItem ? secondItem->text() : QString();
        const QString raw = firstItem ? firstItem->data(kRawRole).toString() : QString();
        if (!raw.isEmpty()) {
            QString readFirst, readSecond;
            SplitKept(raw, m_format.fieldSeparator, readFirst, readSecond);
            // The raw element counts only while both cells still read as it was split. With "," an
            // untouched "abc" is written as "abc", not "abc,"; once its second cell is changed to
            // "x" the row becomes "abc,x".
            if (first == readFirst && second == readSecond) {
                rows << raw;
                continue;
            }
        }
        rows << first + m_format.fieldSeparator + second;
    }
    QString text;
    return GVStringArrayToString(rows, m_format.rowSeparator, text);
}

void CHMIRowListDlg::WriteListText()
{
    if (m_pListText)
        *m_pListText = ListText();
}

void CHMIRowListDlg::SwapRows(int a, int b)
{
    if (!m_pTable || a < 0 || b < 0 || a >= m_pTable->rowCount() || b >= m_pTable->rowCount())
        return;
    const auto take = [this](int row, QString &first, QString &second, QString &raw) {
        const QTableWidgetItem *firstItem = m_pTable->item(row, 0);
        const QTableWidgetItem *secondItem = m_pTable->item(row, 1);
        first = firstItem ? firstItem->text() : QString();
        second = secondItem ? secondItem->text() : QString();
        raw = firstItem ? firstItem->data(kRawRole).toString() : QString();
    };
    // Both rows are read before either is written, because SetRow() deletes the items it replaces.
    // The raw elements travel with the texts, so a kept row still gives back its element after a
    // move.
    QString firstA, secondA, rawA, firstB, secondB, rawB;
    take(a, firstA, secondA, rawA);
    take(b, firstB, secondB, rawB);
    SetRow(a, firstB, secondB, rawB.isEmpty() ? QString() : rawB);
    SetRow(b, firstA, secondA, rawA.isEmpty() ? QString() : rawA);
}

void CHMIRowListDlg::AppendRow(const QString &first, const QString &second)
{
    // The table is used without a null test here and in ReplaceRow(), so InitRowList() must have
    // run.
    const int n = m_pTable->rowCount();
    m_pTable->insertRow(n);
    SetRow(n, first, second, QString());
    m_pTable->selectRow(n);
}

void CHMIRowListDlg::ReplaceRow(int row, const QString &first, const QString &second)
{
    // Edited: the row is written from its cells from now on.
    SetRow(row, first, second, QString());
    m_pTable->selectRow(row);
}

bool CHMIRowListDlg::CheckCell(const QString &text, const QString &field)
{
    // Both columns are held to both separators, whatever the field rule. The row separator is
    // tested first, and only the first one found is reported.
    for (const QString &separator : {m_format.rowSeparator, m_format.fieldSeparator}) {
        if (separator.isEmpty() || !text.contains(separator))
            continue;
        GVMessageBox(this, QMessageBox::Warning, tr("Tips"),
                     tr("\"%1\" cannot be used in \"%2\": it separates the rows and fields of the list, and the "
                        "runtime would read the row only up to it.")
                         .arg(separator, field),
                     QMessageBox::Ok);
        return false;
    }
    return true;
}

bool CHMIRowListDlg::ConfirmDelete()
{
    // An override returns false to keep the row; Delete all does not ask.
    return true;
}

void CHMIRowListDlg::on_btnDel_clicked()
{
    if (!m_pTable || !ConfirmDelete())
        return;
    // currentItem() is null when no cell is current, and then nothing is removed.
    if (QTableWidgetItem *item = m_pTable->currentItem())
        m_pTable->removeRow(item->row());
}

void CHMIRowListDlg::on_btnDelAll_clicked()
{
    if (!m_pTable)
        return;
    while (m_pTable->rowCount() > 0)
        m_pTable->removeRow(0);
}

void CHMIRowListDlg::MoveCurrent(int step)
{
    if (!m_pTable)
        return;
    const int r = m_pTable->currentRow();
    if (r < 0) {
        GVMessageBox(this, QMessageBox::Critical, tr("Error"), tr("No data selected!"), QMessageBox::Ok);
        return;
    }
    // In a table of 3 rows, r = 2 with step 1 gives 3, past the end, and nothing moves. With step
    // -1 rows 2 and 1 change places.
    const int to = r + step;
    if (to < 0 || to >= m_pTable->rowCount())
        return;
    SwapRows(r, to);
    // SwapRows() exchanges contents but leaves the selection behind. Moving it to the new place
    // lets repeated clicks carry the same row further; the current column is kept, or 0 if there
    // is none.
    m_pTable->setCurrentCell(to, m_pTable->currentColumn() < 0 ? 0 : m_pTable->currentColumn());
    m_pTable->selectRow(to);
}

void CHMIRowListDlg::on_btnUp_clicked()
{
    MoveCurrent(-1);
}

void CHMIRowListDlg::on_btnDown_clicked()
{
    MoveCurrent(1);
}

void CHMIRowListDlg::on_condiList_doubleClicked(const QModelIndex &)
{
    if (!m_pTable)
        return;
    const int r = m_pTable->currentRow();
    if (r < 0)
        return;
    // What editing means is left to the derived dialog, which can hand new texts back through
    // ReplaceRow().
    EditRow(r);
}
