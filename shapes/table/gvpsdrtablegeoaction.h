#pragma once

#include "kernel/items/gvundoobj.h"

class GVXNewTableShape;
class GVXTableModel;

// Undo of a table command: a whole copy of the grid from before it, and
// after the first Undo one from after it.
class CGVPSdrTableGeoAction : public CGVUndoObj
{
public:
    explicit CGVPSdrTableGeoAction(GVXNewTableShape& table);
    ~CGVPSdrTableGeoAction() override;
    CGVPSdrTableGeoAction(const CGVPSdrTableGeoAction&) = delete;
    CGVPSdrTableGeoAction& operator=(const CGVPSdrTableGeoAction&) = delete;

    void Undo() override;
    void Redo() override;
    QString GetComment() const override;

private:
    GVXTableModel* m_pUndoModel = nullptr;
    GVXTableModel* m_pRedoModel = nullptr;
    GVXNewTableShape* m_pTable;
};
