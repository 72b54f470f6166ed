#pragma once

#include <QtCore/QStringList>
#include <QtWidgets/QListWidget>

class QIcon;
class QPoint;
class QRect;
class QTextEdit;

// The completion list that pops up under the cursor of a script editor when
// a point is typed. It offers the member names a script calls; the editor
// keeps the keyboard, so what the user types arrives in the text and narrows
// the rows to the names starting with it. Tab, Return, Enter or a click on a
// row put the chosen name in place of the typed start; Up, Down, PageUp and
// PageDown move through the rows; Escape, a character that cannot be part of
// a name, or the cursor leaving the name close the list.
//
// The editor owns the open list: it opens one with openFor() while the point
// is typed, and forgets its pointer on closed(). A closed list is hidden at
// once and deleted later, never inside its own event handling.
class QsciSciListBox : public QListWidget
{
    Q_OBJECT

public:
    // The list's size on screen.
    static constexpr int ListWidth = 400;
    static constexpr int ListHeight = 300;

    explicit QsciSciListBox(QTextEdit *editor);

    QTextEdit *editor() const { return m_editor; }

    // Fixed member lists, one row per entry.
    static const QStringList &variableMembers();    // 3 rows, after a script-visible tag
    static const QStringList &applicationMembers(); // 86 rows, after "app"
    static const QStringList &pageMembers();        // 52 rows, after "form"

    // The rows for the word before a typed point: a script-visible tag wins
    // over "app" and "form"; any other word gets the editor's word list.
    // Each row is a member's script name, each name once.
    static QStringList entriesFor(const QString &word, bool isVariable, const QStringList &wordList);

    // The name a script calls an entry by: "void ShowMsg(QString str);"
    // gives "ShowMsg", "name" stays "name".
    static QString scriptName(const QString &entry);

    // The word under the editor's cursor, taken before the point is typed.
    static QString wordAtCursor(const QTextEdit *editor);

    // The text a row inserts: from its first space on, leading blanks
    // dropped ("void ShowMsg(QString str);" gives "ShowMsg(QString str);").
    static QString insertionText(const QString &rowText);

    // The list's top-left corner for an anchor point (global), kept on the
    // available screen area: its right edge never passes the screen's.
    static QPoint placement(const QPoint &anchor, const QRect &available);

    // Opens a new list under the editor's cursor with the given rows (each
    // non-empty entry one row), for the point about to be typed there. The
    // keyboard stays with the editor. The caller closes any list it already
    // holds first.
    static QsciSciListBox *openFor(QTextEdit *editor, const QStringList &entries);

    // What has been typed after the point so far.
    QString typedPrefix() const;

    // Rows from an icon and a text; the text of a row by index.
    void addItem(const QIcon &icon, const QString &text);
    using QListWidget::addItem;
    QString text(int index) const;

    // Puts the current row's text in place of the typed start of the name
    // (nothing when no row is current), then closes the list.
    void insertCurrentEntry();
    // Hides the list and releases it once the running event is handled.
    void closeList();

    bool isClosing() const { return m_closing; }

signals:
    // Sent once, when the list closes (with or without inserting).
    void closed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void handleSelection();
    void followCursor();

private:
    bool editorKey(QKeyEvent *event);

    QTextEdit *m_editor;
    QStringList m_entries;
    int m_start = 0; // where the name after the point begins
    bool m_closing = false;
    bool m_opening = false;
};
