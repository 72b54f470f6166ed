/*
 * Declares the editor widget together with the line-number column and the completion popup that
 * serve it. The editor holds one rule list and one design, and the highlighter binds references to
 * both, so new contents in those members reach it without a new highlighter. Its formats are a
 * separate list built from them, which has to be rebuilt before a change shows. The column and the
 * popup each hold a pointer back to their editor.
 */
#pragma once

#include "Panelwright/panels/gvce/qcodeeditordesign.h"
#include "Panelwright/panels/gvce/qsyntaxrule.h"

#include <QtWidgets/QListView>
#include <QtWidgets/QPlainTextEdit>

class QCompleter;
class QSortFilterProxyModel;
class QStandardItemModel;

namespace gvce {

class QCodeEditorHighlighter;
class QCodeEditorLineWidget;
class QCodeEditorPopup;

// A source-text editor: line numbers at the left, word completion from a
// keyword list, block indentation with Tab and Shift+Tab, rule colouring.
class QCodeEditor : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit QCodeEditor(QWidget *parent = nullptr);
    ~QCodeEditor() override;

    // The reference follows later changes of the rules; copy the list to keep a snapshot.
    const QList<QSyntaxRule> &rules() const { return m_rules; }
    const QCodeEditorDesign &design() const { return m_design; }
    int lineCount() const;
    QString lineText(int line) const;
    QCodeEditorHighlighter *highlighter() const { return m_highlighter; }
    QCodeEditorPopup *popup() const { return m_popup; }
    QCodeEditorLineWidget *lineWidget() const { return m_lineWidget; }

    void setCompletionThreshold(int threshold) { m_threshold = threshold; }
    void setKeywordModel(QStandardItemModel *model);
    void rehighlight();
    int lineColumnWidth() const;
    void setRules(const QList<QSyntaxRule> &rules);
    void setDesign(const QCodeEditorDesign &design);

    void addKeywords(const QStringList &keywords);
    void addKeyword(const QString &keyword);
    void removeKeyword(const QString &keyword);
    bool containsKeyword(const QString &keyword) const;

signals:
    void lineChanged(const QTextBlock &block);

public slots:
    void updateLineColumn(int lineCount);
    // Has the parameters of QPlainTextEdit::updateRequest, as updateLineColumn has that of
    // blockCountChanged.
    void scrollLineColumn(const QRect &view, int scroll);
    void completeWord(const QString &word);
    // Hides the signal of the same name in QPlainTextEdit: inside this class and through a
    // QCodeEditor the plain name means this slot, so the signal has to be written as
    // QPlainTextEdit::textChanged.
    void textChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Opens to the line widget the private members here and also what QPlainTextEdit keeps
    // protected, such as firstVisibleBlock().
    friend class QCodeEditorLineWidget;

    void indentSelection();
    void unindentSelection();
    void offerCompletion(QKeyEvent *event, const QString &word);

    // The highlighter keeps references to this list and to m_design, so assign new contents to
    // them rather than turning them into objects that are replaced.
    QList<QSyntaxRule> m_rules;
    QCodeEditorDesign m_design;
    QCodeEditorLineWidget *m_lineWidget = nullptr;
    QCodeEditorPopup *m_popup = nullptr;
    QCodeEditorHighlighter *m_highlighter = nullptr;
    QStandardItemModel *m_keywords = nullptr;
    QSortFilterProxyModel *m_filter = nullptr;
    QCompleter *m_completer = nullptr;
    int m_threshold = 3;
};

// The column of line numbers at the editor's left.
class QCodeEditorLineWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QCodeEditorLineWidget(QCodeEditor *editor);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QCodeEditor *m_editor;
    QWidget *m_viewport;
};

// The completion list.
class QCodeEditorPopup : public QListView
{
    Q_OBJECT

public:
    explicit QCodeEditorPopup(QCodeEditor *editor);

    // Rebuilds both style sheets from the editor's design and applies the normal one.
    void restyle();
    const QString &normalSheet() const { return m_normalSheet; }
    const QString &pressedSheet() const { return m_pressedSheet; }

protected:
    bool viewportEvent(QEvent *event) override;

private:
    QString m_normalSheet;
    QString m_pressedSheet;
    QCodeEditor *m_editor;
};

} // namespace gvce
