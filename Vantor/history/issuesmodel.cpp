/*
 * Collects the issues announced by LoggingInterface into a flat list for the views. A new report
 * is either folded into an equal entry or appended; removal by context or by id first gathers row
 * numbers and then leaves the deleting to the range version of removeIssues. Changes are announced
 * through the model's signals, on which attached views and proxies rely.
 */
#include "Vantor/history/issuesmodel.h"

#include "Vantor/history/logginginterface.h"

#include <QtGui/QColor>

#include <memory>

namespace
{
QColor severityColour(Issue::Severity severity, int alpha)
{
    switch (severity) {
    case Issue::Error: return QColor(255, 0, 0, alpha);
    case Issue::Warning: return QColor(246, 147, 30, alpha);
    case Issue::Information: return QColor(0, 172, 172, alpha);
    default: return QColor();
    }
}
}

IssuesModel *IssuesModel::instance()
{
    // Created on first use, and it starts listening only then, so earlier reports are not listed.
    // Its constructor fetches the logging singleton, which is therefore finished first and
    // destroyed later.
    static std::unique_ptr<IssuesModel> model(new IssuesModel);
    return model.get();
}

IssuesModel::IssuesModel(QObject *parent) : QAbstractListModel(parent)
{
    LoggingInterface *logging = LoggingInterface::instance();
    connect(logging, &LoggingInterface::issue, this, &IssuesModel::addIssue);
    connect(logging, &LoggingInterface::removeIssuesWithContext, this, &IssuesModel::removeIssuesWithContext);
}

int IssuesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_issues.size();
}

int IssuesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

// The column is ignored, so all three columns show the same data.
QVariant IssuesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_issues.size())
        return QVariant();
    const Issue &issue = m_issues.at(index.row());
    switch (role) {
    case Qt::DisplayRole: return issue.description;
    case Qt::DecorationRole:
    case Qt::BackgroundRole: {
        // One colour serves twice: opaque for the decoration, faint at alpha 32 for the
        // background.
        const QColor colour = severityColour(issue.severity, role == Qt::DecorationRole ? 255 : 32);
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    case Qt::UserRole: return QVariant::fromValue(issue);
    default: return QVariant();
    }
}

void IssuesModel::addIssue(const Issue &issue)
{
    // Uses Issue's operator==, so severity and description decide. The entry keeps its place and
    // id; the id of the repeat is dropped.
    const int row = m_issues.indexOf(issue);
    if (row >= 0) {
        m_issues[row].addOccurrence(issue);
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        return;
    }
    beginInsertRows(QModelIndex(), m_issues.size(), m_issues.size());
    m_issues.append(issue);
    endInsertRows();
}

void IssuesModel::removeIssues(const RangeSet<int> &rows)
{
    // From the last range down, so the lower rows keep their numbers.
    const auto &ranges = rows.ranges();
    for (auto it = ranges.constEnd(); it != ranges.constBegin();) {
        --it;
        const int first = it.key();
        // The stored end is inclusive and cut to the list: with 5 issues, 3 to 9 becomes 3 to 4,
        // and 7 to 9 is skipped as its start lies past the end.
        const int last = qMin(it.value(), m_issues.size() - 1);
        if (first < 0 || first > last)
            continue;
        beginRemoveRows(QModelIndex(), first, last);
        m_issues.erase(m_issues.begin() + first, m_issues.begin() + last + 1);
        endRemoveRows();
    }
}

// A folded issue carries its latest reporter's context, so an earlier reporter's no longer
// matches. A null context matches the issues that have none.
void IssuesModel::removeIssuesWithContext(const void *context)
{
    RangeSet<int> rows;
    for (int row = 0; row < m_issues.size(); ++row) {
        if (m_issues.at(row).context == context)
            rows.insert(row);
    }
    removeIssues(rows);
}

// Unknown ids are passed over. Nothing is removed during the search, so the row numbers gathered
// stay valid.
void IssuesModel::removeIssues(const QList<qint32> &ids)
{
    RangeSet<int> rows;
    for (qint32 id : ids) {
        for (int row = 0; row < m_issues.size(); ++row) {
            if (m_issues.at(row).id == id) {
                rows.insert(row);
                break;
            }
        }
    }
    removeIssues(rows);
}

void IssuesModel::clear()
{
    beginResetModel();
    m_issues.clear();
    endResetModel();
}
