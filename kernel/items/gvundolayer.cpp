/*
 * Undoes and redoes adding, deleting and moving a layer by taking it out of the admin or putting
 * it back, and flips m_bItsMine so that the destructor frees a layer left outside.
 */
#include "kernel/items/gvundolayer.h"

#include "kernel/model/gvlayer.h"
#include "kernel/model/gvlayeradmin.h"

CGVUndoLayer::CGVUndoLayer(quint16 pos, CGVLayerAdmin& admin, CGVDataModel& model)
    : m_pModel(&model)
    , m_pLayer(admin.GetLayer(pos))
    , m_pLayerAdmin(&admin)
    , m_nNum(pos)
{
}

CGVUndoLayer::~CGVUndoLayer()
{
    if (m_bItsMine)
        delete m_pLayer;
}

void CGVUndoLayer::ImpRemove(quint16 pos)
{
    m_pLayerAdmin->RemoveLayer(pos);
}

void CGVUndoLayer::ImpInsert(quint16 pos)
{
    m_pLayerAdmin->InsertLayer(m_pLayer, pos);
    m_pLayer->SetModel(m_pLayerAdmin->GetModel());
    m_pLayerAdmin->Broadcast(0);
}

void CGVUndoNewLayer::Undo()
{
    m_bItsMine = 1;
    ImpRemove(m_nNum);
}

void CGVUndoNewLayer::Redo()
{
    m_bItsMine = 0;
    ImpInsert(m_nNum);
}

void CGVUndoDelLayer::Undo()
{
    m_bItsMine = 0;
    ImpInsert(m_nNum);
}

void CGVUndoDelLayer::Redo()
{
    m_bItsMine = 1;
    ImpRemove(m_nNum);
}

void CGVUndoMoveLayer::Undo()
{
    // The layer sits at its new position now: moved from 5 to 2, Undo takes it out at 2 and puts
    // it back at 5.
    m_pLayerAdmin->RemoveLayer(m_nNeuPos);
    ImpInsert(m_nNum);
}

void CGVUndoMoveLayer::Redo()
{
    m_pLayerAdmin->RemoveLayer(m_nNum);
    ImpInsert(m_nNeuPos);
}
