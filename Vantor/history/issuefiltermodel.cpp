/*
 * Drops warning rows while they are switched off and leaves the other rows to the base class's
 * text filter.
 */
#include "Vantor/history/issuefiltermodel.h"

#include "Vantor/history/issue.h"

IssueFilterModel::IssueFilterModel(QObject *parent) : QSortFilterProxyModel(parent) {}

void IssueFilterModel::setShowWarnings(bool show)
{
    if (show == m_bShowWarnings)
        return;
    m_bShowWarnings = show;
    // Has the rows tested again, so the flag must be set first.
    invalidateFilter();
}

bool IssueFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (!m_bShowWarnings) {
        // Rows without an issue go on to the text filter.
        const QVariant issue = sourceModel()->index(sourceRow, 0, sourceParent).data(Qt::UserRole);
        if (issue.isValid() && issue.value<Issue>().severity == Issue::Warning)
            return false;
    }
    return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}
