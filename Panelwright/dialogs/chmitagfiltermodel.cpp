/*
 * Narrows a tag list in two stages: a row must first belong to the chosen category, then pass the
 * text filter of QSortFilterProxyModel. The category comes from the tag object that the source
 * model hands out under TagRole in column 0.
 */
#include "Panelwright/dialogs/chmitagfiltermodel.h"

#include "Panelwright/dialogs/tagiotablemodel.h"
#include "Vantor/core/gvparamobj.h"

CHMITagFilterModel::CHMITagFilterModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

CHMITagFilterModel::~CHMITagFilterModel() = default;

void CHMITagFilterModel::SetFilterMode(int mode)
{
    if (mode == m_nFilterMode)
        return;
    // Set before invalidateFilter, because the filtering it starts reads this member.
    m_nFilterMode = mode;
    invalidateFilter();
}

bool CHMITagFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (m_nFilterMode >= 0 && m_nFilterMode <= 2 && sourceModel()) {
        const QVariant v = sourceModel()->index(sourceRow, 0, sourceParent).data(TagIOTableModel::TagRole);
        // The pointer type is known to derive from QObject, so the variant
        // gives it as one; anything else gives null.
        auto *tag = dynamic_cast<CGVParamObj *>(qvariant_cast<QObject *>(v));
        // A row that yields no CGVParamObj skips the category test and is judged by the text
        // alone.
        if (tag) {
            const int kind = tag->m_nKind;
            switch (m_nFilterMode) {
            case 0:
                if (kind > 0)
                    return false;
                break;
            case 1:
                if (kind == 0 || kind > 1)
                    return false;
                break;
            // Mode 2 takes kind 2 and everything above, so a tag of kind 3 is listed here and in
            // neither of the other modes.
            default:
                if (kind <= 1)
                    return false;
                break;
            }
        }
    }
    return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}
