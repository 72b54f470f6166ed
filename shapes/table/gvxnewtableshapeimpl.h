#pragma once

#include "kernel/geometry/gvprect.h"
#include "shapes/table/gvpcell.h"

#include <QtCore/QObject>

class QDataStream;
class GVXNewTableShape;
class GVXTableLayouter;
class GVXTableModel;

// Owns a table shape's model and the layouter built on it; every
// replacement swaps the pair, so the layouter always lays out the model.
class GVXNewTableShapeImpl : public QObject
{
public:
    GVXNewTableShapeImpl();
    ~GVXNewTableShapeImpl() override;
    // A copy of the other's model and a new layouter, laid out in the
    // owner's table rectangle.
    GVXNewTableShapeImpl& operator=(const GVXNewTableShapeImpl& other);

    // A new table laid out fitted into (0, 0, 100, 100); the result becomes
    // the owner's table rectangle.
    void init(GVXNewTableShape* owner, qint32 columns, qint32 rows);
    void CreateWithModel(GVXNewTableShape* owner, const GVXTableModel* model);
    void LayoutTable(GVPRect& rect, bool fitWidth, bool fitHeight);
    void UpdateGVPCells(const GVPRect& rect);
    // Moves the boundary before row (horizontal) or column number edge.
    void DragEdge(bool horizontal, qint32 edge, qint32 offset);

    GVPCell* getGVPCell(const GVPCellPos& pos) const;
    qint32 getColumnCount() const;
    qint32 getRowCount() const;
    void dispose();
    void disposing();
    void connectTableStyle() {}
    void disconnectTableStyle() {}
    void UpdateWritingMode() {}
    bool ApplyGVPCellStyles() { return true; }

    // Reads (storing 0) or writes the model record; a failed read leaves
    // an empty model and the reason in GetLoadError.
    virtual bool Serialize(QDataStream& s, int storing);
    QString GetLoadError() const;

    GVXTableModel* getModel() const { return m_xModel; }
    GVXTableLayouter* getLayouter() const { return m_pLayouter; }
    GVXNewTableShape* getOwner() const { return m_pOwner; }
    // The shape a record is read for.
    void setOwner(GVXNewTableShape* owner) { m_pOwner = owner; }

    GVPCell* m_pActiveCell = nullptr;
    GVPCellPos m_aActivePos;

private:
    void dropPair();
    void layoutInOwnerRect();

    GVPRef<GVXTableModel> m_xModel;
    GVXNewTableShape* m_pOwner = nullptr;
    GVXTableLayouter* m_pLayouter = nullptr;
};
