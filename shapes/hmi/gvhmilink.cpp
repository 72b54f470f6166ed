/*
 * Ties a widget's plain shape pointer to the broadcaster of the shape it holds, and finds that
 * shape by key. Resolve, Drop and a direct Sync all end in the same comparison of the field with
 * the last watched shape, while Notify handles the shape's death.
 */
#include "shapes/hmi/gvhmilink.h"

#include "kernel/items/gvpropids.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvhint.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"

#include <QtCore/QString>

#include <algorithm>

CGVDrawShape* GVHmiFindLinked(const CGVDrawShape& owner, const QString& name)
{
    CGVDataModel* model = owner.GetModel();
    if (name.isEmpty() || !model || model->GetPageCount() == 0)
        return nullptr;
    CGVPage* page = model->GetPage(0);
    return page ? page->FindShapeWithKey1(name) : nullptr;
}

CGVDrawShape* GVHmiShapeLink::Sync()
{
    CGVDrawShape* now = *m_ppField;
    if (now == m_pWatched)
        return now;
    if (m_pBroadcaster)
        EndListening(*m_pBroadcaster, 1);
    m_pBroadcaster = nullptr;
    m_pWatched = now;
    // The broadcaster just joined is taken from the end of the listener's list: with three of
    // them, index 2.
    if (now && now->AddListener(*this))
        m_pBroadcaster = GetBroadcaster(quint16(GetBroadcasterCount() - 1));
    return now;
}

void GVHmiShapeLink::Drop()
{
    *m_ppField = nullptr;
    Sync();
}

CGVDrawShape* GVHmiShapeLink::Resolve(const CGVDrawShape& owner, const QString& name)
{
    // A shape the page has put in the field wins over the name; the second Sync starts watching a
    // shape just found.
    if (!Sync())
        *m_ppField = GVHmiFindLinked(owner, name);
    return Sync();
}

void GVHmiShapeLink::Notify(CGVBroadcaster& b, const CGVBaseHint& hint)
{
    const auto* simple = dynamic_cast<const CGVSimpleHint*>(&hint);
    if (&b != m_pBroadcaster || !simple || simple->GetId() != 1)
        return;
    // The broadcaster detaches its listeners itself once it has told them.
    m_pBroadcaster = nullptr;
    // The field may have been given another shape since the last Sync; that one is kept, and the
    // next Sync watches it.
    if (*m_ppField == m_pWatched)
        *m_ppField = nullptr;
    m_pWatched = nullptr;
}

void GVHmiAddCustProp(QList<GVP_CUST_PROP>& list, int id, int kind, int value)
{
    GVP_CUST_PROP prop;
    prop.nId = id;
    prop.defValue.nKind = kind;
    if (kind == 0)
        prop.defValue.bVal = value;
    else
        prop.defValue.nVal = value;
    list.append(prop);
}

double GVHmiClampValue(const CGVDrawShape& shape, double value)
{
    const double min = shape.GetMinValue();
    const double max = shape.GetMaxValue();
    return max < value ? max : std::max(min, value);
}
