/*
 * Hides alarms marked confirmed while warnings are switched off, and leaves the other rows to the
 * base class's text filter.
 */
#include "Vantor/history/hmialarmfiltermodel.h"

#include "Vantor/history/gvpwarningdata.h"

CHMIAlarmFilterModel::CHMIAlarmFilterModel(QObject *parent) : QSortFilterProxyModel(parent) {}

void CHMIAlarmFilterModel::setShowWarnings(bool show)
{
    if (show == m_bShowWarnings)
        return;
    m_bShowWarnings = show;
    invalidateFilter();
}

bool CHMIAlarmFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (!m_bShowWarnings) {
        // The source model hands out the whole record under UserRole; a row without one goes on to
        // the text filter.
        const QVariant alarm = sourceModel()->index(sourceRow, 0, sourceParent).data(Qt::UserRole);
        if (alarm.isValid() && alarm.value<GVP_WARNINGDATA>().nConfirm == 1)
            return false;
    }
    return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}
