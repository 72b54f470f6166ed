#pragma once

#include "Panelwright/panels/gvce/qsyntaxrule.h"

#include <QtCore/QUuid>
#include <QtCore/QVector>
#include <QtGui/QSyntaxHighlighter>
#include <QtGui/QTextBlockUserData>
#include <QtGui/QTextCharFormat>

namespace gvce {

class QCodeEditor;
class QCodeEditorDesign;

// The mark a rule with an id leaves on a block it matched. Its UUID is unique
// among all marks alive in the process.
class QCodeEditorBlockData : public QTextBlockUserData
{
public:
    explicit QCodeEditorBlockData(const QString &regex);
    ~QCodeEditorBlockData() override;

    const QUuid &uuid() const { return m_uuid; }
    const QString &regex() const { return m_regex; }

    // The UUIDs of the marks alive now.
    static const QList<QUuid> &liveUuids();

private:
    QUuid m_uuid;
    QString m_regex;
};

// Colours a code editor's blocks by its rules; spans opened by a rule with a
// close expression run on over the following blocks.
class QCodeEditorHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    explicit QCodeEditorHighlighter(QCodeEditor *editor);

    // One format per rule; the editor calls it after every change of its rules or design.
    void rebuildFormats();
    const QVector<QTextCharFormat> &formats() const { return m_formats; }

signals:
    void onMatch(const gvce::QSyntaxRule &rule, const QString &sequence, const QTextBlock &block);
    void onHighlight(gvce::QCodeEditorHighlighter *highlighter);
    // The mark is destroyed right after, when its replacement is installed.
    void onRemove(gvce::QCodeEditorBlockData *data);

protected:
    void highlightBlock(const QString &text) override;

private:
    void markStep(int rule, const QString &matched);
    QCodeEditorBlockData *mark() const;

    QCodeEditor *m_editor;
    const QList<QSyntaxRule> &m_rules;
    const QCodeEditorDesign &m_design;
    QVector<QTextCharFormat> m_formats;
};

} // namespace gvce
