/*
 * Swaps a shape on the page for another while keeping the hit tree and the model's listeners in
 * step. ReplaceObject announces the old shape with hint 9 before the swap and the new one with
 * hint 8 after it.
 */
#include "kernel/model/gvpage.h"

#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvhint.h"
#include "kernel/shape/gvdrawshape.h"

CGVDrawShape* CGVPage::NbcReplaceObject(CGVDrawShape* shape, unsigned long pos)
{
    if (!shape || pos >= count())
        return nullptr;
    // Must precede the swap, while GetObj still yields the old shape. That shape goes back to the
    // caller.
    DoDelTree(GetObj(pos));
    CGVDrawShape* old = GVPObjList::NbcReplaceObject(shape, pos);
    DoAddTree(shape);
    return old;
}

CGVDrawShape* CGVPage::ReplaceObject(CGVDrawShape* shape, unsigned long pos)
{
    if (!shape || pos >= count())
        return nullptr;
    CGVDataModel* model = GetModel();
    CGVDrawShape* old = GetObj(pos);
    if (model && old->GetPage()) {
        CGVHint hint(*old);
        hint.m_nKind = 9;
        model->Broadcast(hint);
    }
    NbcReplaceObject(shape, pos);
    if (model && shape->GetPage()) {
        CGVHint hint(*shape);
        hint.m_nKind = 8;
        model->Broadcast(hint);
    }
    return old;
}
