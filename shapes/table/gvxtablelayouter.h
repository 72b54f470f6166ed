#pragma once

#include "kernel/geometry/gvpcolor.h"
#include "kernel/geometry/gvprect.h"

#include <QtCore/QString>
#include <QtCore/QVector>

class GVPCell;
class GVXTableModel;
struct GVPCellPos;

// A border line of an edge of the grid.
class GVXBorderLine
{
public:
    GVXBorderLine() = default;
    GVXBorderLine(const GVPColor* color, qint32 outer, qint32 inner, qint32 distance)
        : m_crColor(color ? *color : GVPColor(0)), m_nOuterWidth(outer), m_nInnerWidth(inner), m_nDistance(distance)
    {
    }
    bool operator==(const GVXBorderLine& o) const;
    bool operator!=(const GVXBorderLine& o) const { return !(*this == o); }
    bool HasPriority(const GVXBorderLine& other) const;
    void ScaleMetrics(qint32 multiplier, qint32 divisor);

    GVPColor m_crColor = 0;
    qint32 m_nOuterWidth = 0;
    qint32 m_nInnerWidth = 0;
    qint32 m_nDistance = 0;
};

// An edge without a line; shared by every map entry that holds it.
extern const GVXBorderLine gEmptyBorder;

// Turns the stored sizes of a model into positions and sizes, gives every
// cell its bound rectangle and records which grid edges bound a cell.
class GVXTableLayouter
{
public:
    struct Layout
    {
        qint32 nPos = 0;
        qint32 nSize = 0;
        qint32 nMin = 0;
        void clear() { nPos = nSize = nMin = 0; }
    };
    typedef QVector<Layout> LayoutVector;
    // [column edge][row edge]; none, &gEmptyBorder or an owned line.
    typedef QVector<QVector<const GVXBorderLine*>> BorderMap;

    explicit GVXTableLayouter(GVXTableModel* model);
    virtual ~GVXTableLayouter();
    GVXTableLayouter(const GVXTableLayouter&) = delete;
    GVXTableLayouter& operator=(const GVXTableLayouter&) = delete;

    // On return rect's right and bottom give the table's size.
    void LayoutTable(GVPRect& rect, bool fitWidth, bool fitHeight);

    qint32 getRowHeight(qint32 row) const;
    qint32 getColumnWidth(qint32 column) const;
    qint32 getMinimumColumnWidth(qint32 column) const;
    void setRowHeight(qint32 row, qint32 size);
    void setColumnWidth(qint32 column, qint32 size);
    qint32 getRowStart(qint32 row) const;
    qint32 getColumnStart(qint32 column) const;
    qint32 getHorizontalEdge(qint32 edge, qint32* minimum = nullptr, qint32* maximum = nullptr) const;
    qint32 getVerticalEdge(qint32 edge, qint32* minimum = nullptr, qint32* maximum = nullptr) const;

    GVPCell* getGVPCell(const GVPCellPos& pos) const;
    CSize getGVPCellSize(const GVPCellPos& pos) const;
    // The area relative to the table's top-left corner; false for merged
    // and missing cells.
    bool getGVPCellArea(const GVPCellPos& pos, GVPRect& area) const;
    void updateGVPCells(const GVPRect& rect);

    bool isEdgeVisible(qint32 edgeX, qint32 edgeY, bool horizontal) const;
    const GVXBorderLine* getBorderLine(qint32 edgeX, qint32 edgeY, bool horizontal) const;
    // Positions outside the map are ignored.
    void SetBorder(qint32 edgeX, qint32 edgeY, bool horizontal, const GVXBorderLine* line);

    void DistributeRows(GVPRect& rect, qint32 first, qint32 last);
    void DistributeColumns(GVPRect& rect, qint32 first, qint32 last);

    void ClearBorderLayout();
    void ResizeBorderLayout();
    void UpdateBorderLayout();
    static bool HasPriority(const GVXBorderLine* line, const GVXBorderLine* other);

    const QString m_strSizeProperty = QStringLiteral("Size");

private:
    void LayoutTableWidth(GVPRect& rect, bool fit);
    void LayoutTableHeight(GVPRect& rect, bool fit);
    static qint32 distribute(LayoutVector& layouts, qint32 amount);
    static void clearMap(BorderMap& map);

    GVXTableModel* m_pModel;
    LayoutVector m_aRows;
    LayoutVector m_aColumns;
    BorderMap m_aHorizontalBorders;
    BorderMap m_aVerticalBorders;
};

// The line to paint at an edge, with outer and inner exchanged on inner edges.
void xgvp_impGetLine(GVXBorderLine& line, const GVXTableLayouter& layouter, qint32 edgeX, qint32 edgeY,
                     bool horizontal, qint32 maxX, qint32 maxY, bool rightToLeft);
