// The edit view: creating, moving and deleting layers as undo steps.
#include "kernel/view/gveditview.h"

#include "kernel/items/gvundolayer.h"
#include "kernel/items/gvundoobjlist.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvlayer.h"
#include "kernel/model/gvlayeradmin.h"
#include "kernel/model/gvpage.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvgroupshape.h"

namespace {

// Inserts, moves and deletes layers and records each change for undo. Deleting is the involved
// case: it sweeps the master pages and then the pages, removes shapes on the layer, and drops the
// layer itself last, all in one undo step. Two recursive helpers handle groups, one testing
// whether a group lies wholly on the layer, the other thinning out a mixed group. Here a shape
// counts as a group when it has a sub-list and is a CGVGroupShape; otherwise its own layer
// decides.
CGVGroupShape* asGroup(CGVDrawShape* shape)
{
    return shape->GetSubList() ? dynamic_cast<CGVGroupShape*>(shape) : nullptr;
}

} // namespace

CGVLayer* CGVEditView::InsertNewLayer(const QString& name, quint16 pos)
{
    if (!m_pModel)
        return nullptr;
    CGVLayerAdmin& admin = m_pModel->GetLayerAdmin();
    // A position past the end means append: with 3 layers, 9 becomes 3. The undo action below
    // needs this corrected value.
    pos = std::min(pos, admin.GetLayerCount());
    CGVLayer* layer = admin.NewLayer(name, pos);
    m_pModel->AddUndo(new CGVUndoNewLayer(pos, admin, *m_pModel));
    m_pModel->SetChanged(1);
    return layer;
}

void CGVEditView::MoveLayer(const QString& name, quint16 newPos)
{
    if (!m_pModel)
        return;
    CGVLayerAdmin& admin = m_pModel->GetLayerAdmin();
    const quint16 pos = admin.GetLayerPos(admin.GetLayer(name));
    // 255 is taken as "no such layer", so an unknown name changes nothing and records nothing.
    if (pos == 255)
        return;
    // Recorded before the move, while pos still describes where the layer is.
    m_pModel->AddUndo(new CGVUndoMoveLayer(pos, admin, *m_pModel, newPos));
    admin.MoveLayer(pos, newPos);
    m_pModel->SetChanged(1);
}

void CGVEditView::DeleteLayer(const QString& name)
{
    if (!m_pModel)
        return;
    CGVLayerAdmin& admin = m_pModel->GetLayerAdmin();
    CGVLayer* layer = admin.GetLayer(name);
    const quint16 pos = admin.GetLayerPos(layer);
    if (pos == 255)
        return;
    // The id is read up front, since the sweep compares shapes by id and not by position.
    const quint8 id = layer->GetID();
    m_pModel->BegUndo(QStringLiteral("Delete Layer"));
    const auto sweep = [&](CGVPage* page) {
        if (!page)
            return;
        page->RecalcObjOrdNums();
        // Going backwards keeps the indexes still to be visited valid after a removal.
        for (unsigned long i = page->count(); i-- > 0;) {
            CGVDrawShape* shape = page->GetObj(i);
            bool remove = false;
            if (CGVGroupShape* group = asGroup(shape)) {
                if (ImpDelLayerCheck(group->GetSubList(), id))
                    remove = true;
                else
                    ImpDelLayerDelObjs(group->GetSubList(), id);
            } else {
                remove = shape->GetLayer() == id;
            }
            if (remove) {
                auto* action = new CGVUndoDelObj(*shape, 1);
                m_pModel->AddUndo(action);
                page->RemoveObject(i);
                // Ownership passes to the undo action after the page has released the shape.
                action->SetOwner(1);
            }
        }
    };
    for (quint16 k = 0; k < m_pModel->GetMasterPageCount(); ++k)
        sweep(m_pModel->GetMasterPage(k));
    for (quint16 k = 0; k < m_pModel->GetPageCount(); ++k)
        sweep(m_pModel->GetPage(k));
    auto* action = new CGVUndoDelLayer(pos, admin, *m_pModel);
    action->m_bItsMine = 1;
    m_pModel->AddUndo(action);
    admin.RemoveLayer(pos);
    EndUndo();
    m_pModel->SetChanged(1);
}

// True if every leaf, through nested groups, is on the layer. A null or empty list also passes, so
// an empty group is removed along with the layer.
int CGVEditView::ImpDelLayerCheck(GVPObjList* list, quint8 layerId) const
{
    if (!list)
        return 1;
    bool all = true;
    for (unsigned long i = list->count(); i-- > 0 && all;) {
        CGVDrawShape* shape = list->GetObj(i);
        if (CGVGroupShape* group = asGroup(shape))
            all = ImpDelLayerCheck(group->GetSubList(), layerId);
        else
            all = shape->GetLayer() == layerId;
    }
    return all;
}

// Called for mixed groups: removes the matching shapes and the nested groups that match
// completely, and descends into the other nested groups. At least one shape therefore remains in
// the group.
void CGVEditView::ImpDelLayerDelObjs(GVPObjList* list, quint8 layerId)
{
    if (!list || !m_pModel)
        return;
    list->RecalcObjOrdNums();
    for (unsigned long i = list->count(); i-- > 0;) {
        CGVDrawShape* shape = list->GetObj(i);
        bool remove = false;
        if (CGVGroupShape* group = asGroup(shape)) {
            if (ImpDelLayerCheck(group->GetSubList(), layerId))
                remove = true;
            else
                ImpDelLayerDelObjs(group->GetSubList(), layerId);
        } else {
            remove = shape->GetLayer() == layerId;
        }
        if (remove) {
            auto* action = new CGVUndoDelObj(*shape, 1);
            m_pModel->AddUndo(action);
            list->RemoveObject(i);
            action->SetOwner(1);
        }
    }
}
