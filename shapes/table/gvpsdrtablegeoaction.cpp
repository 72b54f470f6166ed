/*
 * Undoes and redoes a table command by swapping whole copies of the grid: the constructor takes
 * the state before the command, and Undo and Redo each capture the present state for the opposite
 * direction before they put the stored one back.
 */
#include "shapes/table/gvpsdrtablegeoaction.h"

#include "kernel/model/gvdatamodel.h"
#include "shapes/table/gvxnewtableshape.h"
#include "shapes/table/gvxtablemodel.h"

CGVPSdrTableGeoAction::CGVPSdrTableGeoAction(GVXNewTableShape& table)
    : CGVUndoObj(table)
    , m_pTable(&table)
{
    m_pUndoModel = table.GetTableKeyData();
}

CGVPSdrTableGeoAction::~CGVPSdrTableGeoAction()
{
    for (GVXTableModel* model : { m_pUndoModel, m_pRedoModel }) {
        if (model) {
            model->dispose();
            delete model;
        }
    }
}

void CGVPSdrTableGeoAction::Undo()
{
    ImpShowPageOfThisObject();
    if (m_pRedoModel) {
        m_pRedoModel->dispose();
        delete m_pRedoModel;
    }
    m_pRedoModel = m_pTable->GetTableKeyData();
    // SetTableKeyData copies the model in, so this object still owns m_pUndoModel and frees it in
    // Redo or the destructor.
    m_pTable->SetTableKeyData(m_pUndoModel);
    if (m_pModel)
        m_pModel->UpdateSelMarks();
}

void CGVPSdrTableGeoAction::Redo()
{
    if (m_pUndoModel) {
        m_pUndoModel->dispose();
        delete m_pUndoModel;
    }
    m_pUndoModel = m_pTable->GetTableKeyData();
    m_pTable->SetTableKeyData(m_pRedoModel);
    ImpShowPageOfThisObject();
    if (m_pModel)
        m_pModel->UpdateSelMarks();
}

QString CGVPSdrTableGeoAction::GetComment() const
{
    return QStringLiteral("Undo table Geo");
}
