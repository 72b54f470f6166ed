#pragma once

#include <QtCore/QStringList>
#include <QtGui/QTextObjectInterface>
#include <QtWidgets/QTextEdit>

#include <functional>

class QAction;
class QMenu;
class QLineNumberArea;
class QsciSciListBox;
class QStyleSyntaxHighlighter;
class QSyntaxStyle;
class QFramedTextAttribute;

// The script editor: a plain-text editor with a line-number gutter, a band
// behind the cursor's line, frames around the bracket matching the one at
// the cursor and around every occurrence of the selected word, automatic
// indentation and bracket pairing, a completion list opened by ".", a
// right-button menu of clipboard commands and statement snippets, and a
// syntax check run by a bare script engine as the runtime runs the script.
class CHMICodeEditor : public QTextEdit
{
    Q_OBJECT

public:
    // The text object that frames an occurrence; its text is property 1.
    enum { OccurrenceObject = QTextFormat::UserObject + 1, OccurrenceText = 1 };

    // What the syntax check found.
    struct CheckResult
    {
        enum Verdict { Ok, SyntaxError, EvaluationError, TimeLimit };
        Verdict verdict = Ok;
        int line = 0;   // the editor's line; past its last line inside "/Config/ScriptFunc.js"
        int column = 0;
        QString message;
    };

    explicit CHMICodeEditor(QWidget *parent = nullptr);
    ~CHMICodeEditor() override;

    void attachHighlighter(QStyleSyntaxHighlighter *highlighter);
    void setStyleScheme(QSyntaxStyle *style);
    QSyntaxStyle *syntaxStyle() const { return m_syntaxStyle; }
    QStyleSyntaxHighlighter *highlighter() const { return m_highlighter; }

    void setAutoIndentation(bool enabled) { m_autoIndentation = enabled; }
    bool autoIndentation() const { return m_autoIndentation; }
    void setAutoParentheses(bool enabled) { m_autoParentheses = enabled; }
    bool autoParentheses() const { return m_autoParentheses; }
    void setTabReplace(bool enabled) { m_replaceTab = enabled; }
    bool tabReplace() const { return m_replaceTab; }
    void setTabReplaceSize(int spaces) { m_tabReplace = QString(qMax(0, spaces), QLatin1Char(' ')); }
    int tabReplaceSize() const { return m_tabReplace.size(); }

    // Application scripts run as main()'s body always; page and shape
    // scripts as the page runs them. The check wraps the text the same way.
    void setProjectScript(bool project) { m_bProjectScript = project; }
    bool isProjectScript() const { return m_bProjectScript; }
    // The script names of the shapes on the page a page script runs on: the
    // check declares them as the page does.
    void setPageShapes(const QStringList &names) { m_pageShapes = names; }
    const QStringList &pageShapes() const { return m_pageShapes; }

    // The text without occurrence markers: what is stored and checked.
    QString scriptText() const;

    QLineNumberArea *lineNumberArea() const { return m_lineNumberArea; }
    QsciSciListBox *completionList() const { return m_completer; }
    QFramedTextAttribute *framedAttribute() const { return m_framedAttribute; }
    const QList<QAction *> &menuActions() const { return m_actions; }

    // The syntax check of a text, as the editor's check runs it: a bare engine,
    // the project's script library and the text wrapped as the runtime wraps
    // it, "/Config/ScriptFunc.js" beside the program evaluated before. A page
    // script also sees "form" and the named shapes of its page.
    static CheckResult checkScript(const QString &text, bool projectScript, const QString &library,
                                   const QString &functionFile, const QStringList &pageShapes = QStringList());
    // The time one check may run; tests shorten it.
    static void setCheckTimeLimit(int ms);
    static int checkTimeLimit();
    // Tests choose from the right-button menu here instead of its modal run.
    static void setMenuHook(std::function<QAction *(QMenu *)> hook);

    QStringList m_wordList;

public slots:
    void updateLineNumberAreaWidth(int);
    void updateLineNumberArea(const QRect &rect);
    void updateExtraSelection();
    void updateStyle();
    void onSelectionChanged();

private slots:
    void Clear();
    void Code1();
    void Code2();
    void Code3();
    void Code4();
    void Code5();
    void Code6();
    void Code7();
    void Code8();
    void Code9();
    void DoCut();
    void DoCopy();
    void DoPaste();
    void DoDelete();
    void DoSelectAll();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    void placeLineNumberArea();
    void appendSnippet(const QString &snippet);
    void removeOccurrenceMarks();
    QString textWithoutMarks(int from, int to) const;
    int leadingIndentation() const;
    QChar charUnderCursor(int offset = 0) const;
    void openCompletion();
    void closeCompletion();

    QsciSciListBox *m_completer = nullptr;
    QStyleSyntaxHighlighter *m_highlighter = nullptr;
    QSyntaxStyle *m_syntaxStyle = nullptr;
    QLineNumberArea *m_lineNumberArea;
    QFramedTextAttribute *m_framedAttribute;
    bool m_autoIndentation = true;
    bool m_autoParentheses = true;
    bool m_replaceTab = true;
    QString m_tabReplace = QStringLiteral("    ");
    bool m_bProjectScript = false;
    QStringList m_pageShapes;
    QList<QAction *> m_actions;
};

// Draws the rounded frame of an occurrence of the selected word.
class QFramedTextAttribute : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    explicit QFramedTextAttribute(QObject *parent = nullptr);

    QSizeF intrinsicSize(QTextDocument *doc, int posInDocument, const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *doc, int posInDocument,
                    const QTextFormat &format) override;

    void setSyntaxStyle(QSyntaxStyle *style) { m_syntaxStyle = style; }

private:
    QSyntaxStyle *m_syntaxStyle = nullptr;
};
