#pragma once

#include "shapes/table/gvpcell.h"
#include "shapes/table/igvpcellrange.h"

#include <QtCore/QObject>
#include <QtCore/QVector>

class GVXTableModel;

// A rectangle of cells of one model, inclusive edges; -1 as right or bottom
// reaches to the end of the table.
class GVPCellRange : public QObject, public IGVPCellRange
{
public:
    GVPCellRange(GVXTableModel* model, qint32 left, qint32 top, qint32 right, qint32 bottom);

    qint32 getLeft() const override { return m_nLeft; }
    qint32 getTop() const override { return m_nTop; }
    qint32 getRight() const override { return m_nRight; }
    qint32 getBottom() const override { return m_nBottom; }
    virtual int AddRef() { return 0; }
    virtual int Release() { return 0; }
    // The cell at a position relative to the range's top-left corner.
    virtual GVPCell* getGVPCellByPosition(qint32 column, qint32 row) const;
    virtual GVPCellRange* getGVPCellRangeByPosition(qint32 left, qint32 top, qint32 right, qint32 bottom) const;
    virtual GVXTableModel* getTable() const { return m_pModel; }

    GVXTableModel* m_pModel;
    qint32 m_nLeft;
    qint32 m_nTop;
    qint32 m_nRight;
    qint32 m_nBottom;
};

// A movable range that merges and splits the cells it covers.
class GVPCellCursor : public GVPCellRange
{
public:
    GVPCellCursor(GVXTableModel* model, qint32 left, qint32 top, qint32 right, qint32 bottom);

    virtual void gotoStart();
    virtual void gotoEnd();
    virtual void gotoNext();
    virtual void gotoPrevious();
    virtual void gotoOffset(qint32 dx, qint32 dy);
    virtual void merge();
    // Each selected cell becomes columns + 1 parts across and rows + 1 down.
    virtual void split(qint32 columns, qint32 rows);
    virtual bool isMergeable();
    virtual bool isUnmergeable();

    void split_horizontal(qint32 n);
    void split_vertical(qint32 n);
    void split_column(qint32 column, qint32 n, QVector<qint32>& leftovers);
    void split_row(qint32 row, qint32 n, QVector<qint32>& leftovers);
    // Whether the cursor's cells can become one; start and end give the
    // rectangle to merge, widened to the merged areas it touches.
    bool GetMergedSelection(GVPCellPos& start, GVPCellPos& end);
};

bool xgvp_checkMergeOrigin(GVXTableModel* model, qint32 mergedX, qint32 mergedY, qint32 cellX, qint32 cellY,
                           bool& running);
// The origin of the merged area covering (mergedX, mergedY); a cell that is
// not merged is its own origin.
bool gvxFindMergeOriginx(GVXTableModel* model, qint32 mergedX, qint32 mergedY, qint32& originX, qint32& originY);
