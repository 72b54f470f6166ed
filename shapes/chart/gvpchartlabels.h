#pragma once

#include "kernel/geometry/gvprect.h"
#include "shapes/chart/gvpchartshape.h"

class CGVDrawShape;
class CGVGroupShape;
class CGVPChartAxis;
class CGVPChartShape;
class GVPObjList;

// One labelled data point: what its label shows and where it stands.
struct GVPDataDescription
{
    GVPPoint point = GVPPoint(0, 0);
    double value;
    qint32 kind = 0;
    GVPChartAdjust anchor = GVP_ADJUST_CENTER;
    qint32 withKey = 0;
    qint32 reserved = 0;
    CGVDrawShape* shape = nullptr;
    GVPDataDescription();
};

// Point collector of the column, line and XY charts. It keeps no points,
// so those charts show no value labels; Create, Dirty2D and Build serve a
// collector that records.
class CGVPDataExtDescription
{
public:
    CGVPDataExtDescription(int columns, int rows, GVPObjList* chartList, CGVPChartShape* chart, int mode);
    virtual ~CGVPDataExtDescription();
    CGVPDataExtDescription(const CGVPDataExtDescription&) = delete;
    CGVPDataExtDescription& operator=(const CGVPDataExtDescription&) = delete;

    void Create(int row);
    int Insert(int column, int row, GVPPoint point, int n, GVPChartAdjust anchor, CGVPChartAxis* axis);
    void Dirty2D(int);
    void Build(int);

    qint32 m_nRows;
    qint32 m_nCols;
    CGVPChartShape* m_pChart;
    GVPObjList** m_pRowLists = nullptr;
    GVPObjList* m_pChartList;
    GVPDataDescription* m_pRecords = nullptr;
    qint32 m_nMode;
    CGVGroupShape** m_pRowGroups = nullptr;
};

// C's formatting of one label value: Qt's own reads "%.f" as six decimals.
QString GVPLabelText(const char* pattern, double v);

// Places the label of a donut segment on the middle of its ring.
void GVPSegmentDescr(GVPDataDescription& record, const GVPRect& rect, int start, int end, double radius);
// Places the label of a pie segment outside the pie.
void GVPSegmentDescr(GVPDataDescription& record, const GVPRect& rect, int start, int end, int lowerShift,
                     double radiusX, double radiusY);
