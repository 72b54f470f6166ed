#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QDialog>

#include <functional>

class QModelIndex;
class QStyledItemDelegate;
class QTableWidget;

// The dialogs that edit an ordered list of two-cell rows which their caller
// stores as one delimited text (condition lists, menus, value animations,
// states). The rows live only in the form's table `condiList`; the list text
// goes in through UpdateData and comes back when the dialog is accepted.
//
// A member dialog builds its form, then calls InitRowList; its accepted
// slot calls WriteListText. Delete, Delete all, Up, Down and the double
// click are handled here, by the form's object names.
class CHMIRowListDlg : public QDialog
{
    Q_OBJECT
public:
    enum FieldRule {
        // A row splits into exactly two fields at the field separator.
        ExactlyTwo,
        // The text before the first field separator, and all after it; an
        // element without one gives the whole element in both cells.
        FirstAndRest
    };

    // A delegate for a row table whose typed cells go through the check
    // (text, column) before they are taken; a cell left as it was is taken.
    static QStyledItemDelegate *NewCheckedDelegate(QObject *parent,
                                                   std::function<bool(const QString &, int)> check);

    struct ListFormat
    {
        QString rowSeparator;
        QString fieldSeparator;
        FieldRule rule;
    };

    // One element of a list text. An element that does not split by the
    // rule is kept as read: the text before the first field separator and
    // the rest, with `kept` set and the element itself in `raw`.
    struct ListRow
    {
        QString first;
        QString second;
        bool kept = false;
        QString raw;
    };

    // The rows of a list text in text order; empty elements are skipped.
    static QList<ListRow> SplitList(const QString &text, const ListFormat &format);

    ~CHMIRowListDlg() override;

    // Window title from m_sTitle, then FillList.
    virtual void UpdateData();
    // Clears the table and fills it from the list text. Rows kept as read
    // are reported once, in one message.
    void FillList();
    // Exchanges the texts of the two rows.
    void SwapRows(int a, int b);
    // The table as list text: each row's two cells joined by the field
    // separator, rows joined by the row separator. A row kept as read and
    // not edited since gives back its element as it was read.
    QString ListText() const;

    const ListFormat &Format() const { return m_format; }
    QTableWidget *Table() const { return m_pTable; }

    QString m_sTitle;

protected:
    explicit CHMIRowListDlg(QWidget *parent = nullptr);

    // After the form is set up: the table's columns, headers and look, the
    // list's separators and rule, and the member holding the list text.
    void InitRowList(QTableWidget *table, const ListFormat &format, QString *listText, const QStringList &headers,
                     int firstColumnWidth);
    // For the accepted slot: the table into the list text.
    void WriteListText();

    // A new row at the end, selected.
    void AppendRow(const QString &first, const QString &second);
    // New texts for both cells of the row, selected.
    void ReplaceRow(int row, const QString &first, const QString &second);
    // Whether the text may go into a cell: a text holding the row or field
    // separator would split the row when read back, here and in the
    // runtime. Refused with a message naming the character and the field.
    bool CheckCell(const QString &text, const QString &field);

    // Asked before Delete removes the current row; no question by default.
    virtual bool ConfirmDelete();
    // Edits the row through the member's dialog (a double click).
    virtual void EditRow(int row) = 0;

protected slots:
    void on_btnDel_clicked();
    void on_btnDelAll_clicked();
    void on_btnUp_clicked();
    void on_btnDown_clicked();
    void on_condiList_doubleClicked(const QModelIndex &index);

private:
    void MoveCurrent(int step);
    void SetRow(int row, const QString &first, const QString &second, const QString &raw);

    QTableWidget *m_pTable = nullptr;
    QString *m_pListText = nullptr;
    ListFormat m_format{QString(), QString(), ExactlyTwo};
    QStringList m_headers;
};
