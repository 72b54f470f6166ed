#include "kernel/model/gvdatamodel.h"

#include "kernel/items/gvpxitemset.h"
#include "kernel/items/gvxitempool.h"

CGVDataModel::CGVDataModel(CGVItemPool* pool)
    : m_pItemPool(pool)
{
    if (!m_pItemPool) {
        m_pItemPool = new GVXItemPool(1000, 1294, 0);
        m_pItemPool->SetSecondaryPool(new EditEngineItemPool(0));
        m_bMyPool = true;
    }
    m_pItemPool->SetDefaultMetric(m_eScaleUnit);
}

CGVDataModel::~CGVDataModel()
{
    m_bInDestruction = 1;
    // Actions may own shapes whose items live in the pools below.
    DestroyUndo();
    if (m_bMyPool) {
        CGVItemPool* secondary = m_pItemPool->GetSecondaryPool();
        delete m_pItemPool;
        delete secondary;
    }
}

void CGVDataModel::SetScaleUnit(GVPMapUnit unit)
{
    m_eScaleUnit = unit;
    m_pItemPool->SetDefaultMetric(unit);
}

void CGVDataModel::MigrateItemSet(const GVPXItemSet* from, GVPXItemSet* to, CGVDataModel*)
{
    if (!from || !to || from == to)
        return;
    CGVWhichIter iter(*from);
    for (unsigned short which = iter.FirstWhich(); which; which = iter.NextWhich()) {
        const GVPPoolItem* item = nullptr;
        if (from->GetItemState(which, 0, &item) == GV_ITEM_SET)
            to->Put(*item, item->m_nWhich);
    }
}
