/*
 * Colours a document block by block from the editor's rules. rebuildFormats turns each rule into a
 * format at the same index, and highlightBlock applies rule i with format i. The block state
 * carries the index of a rule whose span is still open, which is how a span reaches the next
 * block. Rules with an id also leave a mark on the block and announce it by signals.
 */
#include "Panelwright/panels/gvce/qcodeeditorhighlighter.h"

#include "Panelwright/panels/gvce/qcodeeditor.h"

#include <QtCore/QRegularExpression>

namespace gvce {

namespace {

// Shared by all marks and not locked, so marks have to be created and destroyed on one thread.
QList<QUuid> &liveList()
{
    static QList<QUuid> uuids;
    return uuids;
}

} // namespace

QCodeEditorBlockData::QCodeEditorBlockData(const QString &regex) : m_regex(regex)
{
    do {
        m_uuid = QUuid::createUuid();
    } while (liveList().contains(m_uuid));
    // Registered here and removed in the destructor, so the list holds exactly the marks that
    // exist.
    liveList().append(m_uuid);
}

QCodeEditorBlockData::~QCodeEditorBlockData()
{
    liveList().removeOne(m_uuid);
}

const QList<QUuid> &QCodeEditorBlockData::liveUuids()
{
    return liveList();
}

// Binds references to the editor's rules and design. The format list starts empty, so nothing is
// coloured until rebuildFormats has run.
QCodeEditorHighlighter::QCodeEditorHighlighter(QCodeEditor *editor)
    : QSyntaxHighlighter(editor->document()),
      m_editor(editor),
      m_rules(editor->rules()),
      m_design(editor->design())
{
}

void QCodeEditorHighlighter::rebuildFormats()
{
    m_formats.clear();
    for (const QSyntaxRule &rule : m_rules) {
        QTextCharFormat format;
        format.setFont(rule.hasFont() ? rule.font() : m_editor->font());
        // Alpha 0 is the rule's default and means no colour given, so the editor's text colour is
        // used.
        format.setForeground(QBrush(rule.forecolor().alpha() != 0 ? rule.forecolor() : m_design.editortextcolor()));
        format.setBackground(QBrush(rule.backcolor()));
        m_formats.append(format);
    }
}

QCodeEditorBlockData *QCodeEditorHighlighter::mark() const
{
    // Null when the block has no user data or data of another class.
    return dynamic_cast<QCodeEditorBlockData *>(currentBlockUserData());
}

void QCodeEditorHighlighter::markStep(int rule, const QString &matched)
{
    const QSyntaxRule &r = m_rules.at(rule);
    if (r.id().isEmpty())
        return;
    QCodeEditorBlockData *old = mark();
    // A block holds one mark, and a rule with a different expression leaves it in place.
    if (old && old->regex() != r.regex())
        return;
    if (old)
        emit onRemove(old);
    // Installing the new mark deletes the old one, so onRemove has to be sent before this. With
    // three matches on a block without a mark, onMatch is sent three times and onRemove twice, and
    // the third mark stays.
    setCurrentBlockUserData(new QCodeEditorBlockData(r.regex()));
    emit onMatch(r, matched, currentBlock());
}

void QCodeEditorHighlighter::highlightBlock(const QString &text)
{
    if (QCodeEditorBlockData *old = mark()) {
        if (!QRegularExpression(old->regex()).match(text).hasMatch())
            emit onRemove(old);
    }
    // Clears the state left by the previous pass. When the state at the end differs from the old
    // one, Qt highlights the next block too, so opening or closing a span spreads downwards.
    setCurrentBlockState(-1);

    // The shorter length guards against formats not yet rebuilt after a rule change. Where matches
    // overlap, the later rule's format wins.
    const int count = qMin(m_rules.size(), m_formats.size());
    for (int i = 0; i < count; ++i) {
        const QSyntaxRule &rule = m_rules.at(i);
        const QTextCharFormat &format = m_formats.at(i);
        const QRegularExpression regex(rule.regex());
        if (rule.global()) {
            QList<QRegularExpressionMatch> matches;
            QRegularExpressionMatchIterator it = regex.globalMatch(text);
            while (it.hasNext())
                matches.append(it.next());
            if (!matches.isEmpty() && !rule.closeregex().isEmpty() && currentBlockState() == -1)
                setCurrentBlockState(i);
            for (const QRegularExpressionMatch &m : matches) {
                setFormat(m.capturedStart(), m.capturedLength(), format);
                markStep(i, m.captured());
            }
        } else {
            const QRegularExpressionMatch m = regex.match(text);
            if (!m.hasMatch())
                continue;
            if (!rule.closeregex().isEmpty() && currentBlockState() == -1
                    && !QRegularExpression(rule.closeregex()).match(text).hasMatch())
                setCurrentBlockState(i);
            markStep(i, m.captured());
            setFormat(m.capturedStart(), m.capturedLength(), format);
        }
    }

    const int p = previousBlockState();
    // The upper bound drops an index left over from a longer rule list.
    if (p >= 0 && p < count) {
        const QTextCharFormat &format = m_formats.at(p);
        const QRegularExpressionMatch close = QRegularExpression(m_rules.at(p).closeregex()).match(text);
        if (close.hasMatch()) {
            setFormat(close.capturedStart(), close.capturedLength(), format);
            setCurrentBlockState(-1);
            markStep(p, close.captured());
        } else {
            // Still open: the span covers the whole line, over the formats set above, and its
            // index is handed on.
            setFormat(0, text.length(), format);
            setCurrentBlockState(p);
        }
    }
    // Sent for each block, even if no rule matched.
    emit onHighlight(this);
}

} // namespace gvce
