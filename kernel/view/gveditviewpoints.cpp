// The edit view: deleting, ripping and shutting at the marked points.
#include "kernel/view/gveditview.h"

#include "kernel/items/gvundoaction.h"
#include "kernel/items/gvundoobj.h"
#include "kernel/items/gvundoobjlist.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shape/gvpobjusercall.h"
#include "kernel/view/gvpageview.h"

namespace {

// Opens the undo step in its short form if there is neither a description nor a repeat function,
// otherwise with both.
void begin(CGVDataModel& model, const QString& comment, const QString& description, int repeat)
{
    if (description.isEmpty() && !repeat)
        model.BegUndo(comment);
    else
        model.BegUndo(comment, description, gvpRepeatFunc(repeat));
}

} // namespace

// Deletes the marked points of each marked shape, and the shape itself when a deletion reports
// that it cannot go on, all within one undo step.
void CGVEditView::ImpDeleteMarkedPoints(const QString& comment, const QString& description, int repeat)
{
    if (!HasMarkedPoints() || !m_pModel)
        return;
    BrkAction();
    m_aMark.ForceSort();
    begin(*m_pModel, comment, description, repeat);
    // Runs backward because a shape that goes also loses its mark; the indices still to come are
    // not affected.
    for (unsigned long i = m_aMark.GetMarkCount(); i-- > 0;) {
        GVPMark* mark = m_aMark.GetMark(i);
        GVXUShortCont* ids = mark->GetMarkedPoints();
        if (!ids || !ids->GetCount())
            continue;
        // The loops below take the highest number first, so a deletion does not renumber the
        // points still waiting. Marks 2, 5 and 7 are deleted as 7, 5, 2, which requires a sorted
        // list.
        if (!ids->IsSorted())
            ids->Sort();
        CGVDrawShape* shape = mark->GetObj();
        m_pModel->AddUndo(new CGVUndoGeoObj(*shape));
        bool alive = true;
        if (ids->GetCount() < 6) {
            for (unsigned long k = ids->GetCount(); k-- > 0 && alive;)
                alive = shape->DelPoint(ids->GetObject(k)) != 0;
        } else {
            // Many points: one notification for the whole shape.
            const GVPRect old = shape->GetBoundRect();
            for (unsigned long k = ids->GetCount(); k-- > 0 && alive;)
                alive = shape->NbcDelPoint(ids->GetObject(k)) != 0;
            if (alive) {
                shape->SetChanged();
                shape->BroadcastObjectChange();
                shape->SendUserCall(GVP_USERCALL_RESIZE, old);
            }
        }
        GVPObjList* list = shape->GetObjList();
        if (alive || !list)
            continue;
        // Too few points left: the shape goes within the same step.
        auto* del = new CGVUndoDelObj(*shape);
        m_pModel->AddUndo(del);
        list->RemoveObject(shape->GetOrdNum());
        // The undo action takes over the shape only after the list has let go of it.
        del->SetOwner(1);
        m_aMark.DeleteMark(i);
    }
    EndUndo();
    MarkPoints(nullptr, 1);
    MarkListHasChanged();
}

// Splits the marked shapes at their marked points. Pieces that come off are inserted as new
// shapes, recorded for undo and marked at the end.
void CGVEditView::ImpRipUpAtMarkedPoints(const QString& comment, const QString& description, int repeat)
{
    if (!HasMarkedPoints() || !m_pModel)
        return;
    m_aMark.ForceSort();
    begin(*m_pModel, comment, description, repeat);
    QList<QPair<CGVDrawShape*, CGVPageView*>> cut;
    for (unsigned long i = m_aMark.GetMarkCount(); i-- > 0;) {
        GVPMark* mark = m_aMark.GetMark(i);
        GVXUShortCont* ids = mark->GetMarkedPoints();
        if (!ids || !ids->GetCount())
            continue;
        if (!ids->IsSorted())
            ids->Sort();
        CGVDrawShape* shape = mark->GetObj();
        CGVPageView* pv = mark->GetPageView();
        GVPObjList* list = pv ? pv->GetObjList() : shape->GetObjList();
        m_pModel->AddUndo(new CGVUndoGeoObj(*shape));
        // The count is taken before the first rip, since the correction below wraps the old point
        // numbers around it.
        const quint16 handles = shape->GetHdlCount();
        bool corrected = false;
        for (unsigned long k = ids->GetCount(); k-- > 0;) {
            quint16 newIndex = 0;
            CGVDrawShape* piece = shape->RipPoint(ids->GetObject(k), newIndex);
            if (piece && list) {
                piece->SetKeyId1(list->GetUniqueName(piece));
                GVXInsertReason reason;
                reason.eReason = 5;
                reason.pRefObj = shape;
                // The piece goes directly above the shape it came from, and thus keeps its place
                // among the other shapes.
                list->InsertObject(piece, shape->GetOrdNum() + 1, &reason);
                m_pModel->AddUndo(new CGVUndoNewObj(*piece));
                cut << qMakePair(piece, pv);
            } else {
                delete piece;
            }
            // A nonzero index means the points were renumbered, so the remaining marks must
            // follow. With 8 handles and an index of 5, marks 1, 3 and 6 become 6, 0 and 3. This
            // is done once per shape.
            if (newIndex && !corrected) {
                corrected = true;
                for (unsigned long j = 0; j < ids->GetCount(); ++j) {
                    quint16 id = quint16(ids->GetObject(j) + newIndex);
                    if (id >= handles)
                        id = quint16(id - handles);
                    ids->Replace(id, j);
                    // Wrapping can break the ascending order, so each replaced entry is checked
                    // and the list sorted again if needed.
                    ids->CheckSort(j);
                }
                if (!ids->IsSorted())
                    ids->Sort();
                // Starts the loop again from the highest corrected number.
                k = ids->GetCount();
            }
        }
    }
    // The pieces are marked only now, because marking them earlier would change the mark list
    // while it is being walked by index.
    for (const auto& piece : cut)
        MarkObj(piece.first, piece.second);
    MarkPoints(nullptr, 1);
    EndUndo();
    MarkListHasChanged();
}

void CGVEditView::DeleteMarkedPoints()
{
    ImpDeleteMarkedPoints(QStringLiteral("Delete Points"), QStringLiteral("Points"), GVP_REPEAT_DELETE);
}

void CGVEditView::RipUpAtMarkedPoints()
{
    ImpRipUpAtMarkedPoints(QStringLiteral("Rip Up"), QStringLiteral("Ripup"), GVP_REPEAT_NONE);
}

// Shuts the marked polygon shapes in one undo step and passes over the others. The marks are
// refreshed only if at least one shape was shut.
void CGVEditView::ShutMarkedObjects()
{
    if (!m_aMark.GetMarkCount() || !m_pModel)
        return;
    m_pModel->BegUndo(QStringLiteral("Shut"));
    bool shut = false;
    for (unsigned long i = 0; i < m_aMark.GetMarkCount(); ++i) {
        CGVDrawShape* shape = m_aMark.GetMark(i)->GetObj();
        if (!shape->IsPolyObj())
            continue;
        m_pModel->AddUndo(new CGVUndoGeoObj(*shape));
        shape->Shut();
        shut = true;
    }
    EndUndo();
    if (shut) {
        MarkPoints(nullptr, 1);
        MarkListHasChanged();
    }
}
