#pragma once

#include "Panelwright/import/gvplayoutmanager.h"
#include "kernel/geometry/gvprect.h"

// Arranges the node shapes in a grid of cells, each centred in its cell, or
// packs them edge to edge in rows (columns).
class CGVPTableLayout : public CGVPLayoutManager
{
public:
    CGVPTableLayout();

    void DoLayout() override;
    virtual bool IsLinkShape(const CGVDrawShape* shape) const;

    // The largest width and, apart, the largest height of the nodes.
    GVPSize GetMaxCellSize() const;
    // Columns and rows of the given cell size that fit in the layout area,
    // bounded by the maximum grid.
    GVPSize GetGridSize(const GVPSize& cell) const;
    // Each column's widest and each row's highest shape in a grid of the
    // given size, filled in the fill order.
    void CalcColumnWidthsAndRowHeights(const GVPSize& grid, QList<float>& columnWidths,
                                       QList<float>& rowHeights) const;
    void LayoutUniformGrid();
    void LayoutFittedGrid();
    void LayoutFlow();

    GVPSize m_szLayout = GVPSize(500, 600);
    // Columns by rows.
    GVPSize m_szMaxGrid = GVPSize(1000, 1000);
    // 0 row by row, 1 column by column.
    qint32 m_nFillOrder = 0;
    // 0 uniform grid, 1 fitted grid, 2 flow.
    qint32 m_nMode = 1;

private:
    // The nodes the steps consider, in node-list order.
    QList<CGVDrawShape*> ImpLaidOutShapes() const;
};
