/*
 * Connects shape numbers to the functions that create the widgets, so that the kernel's factory
 * can build classes it does not itself name. The work is one constant table and one call that
 * hands it over. Nothing here registers itself while the program loads: the rows reach the factory
 * only when the function runs. Each maker is a template instantiated on a concrete class, which is
 * why the header of every class in the table is included here.
 */
#include "shapes/hmi/gvhmishapes.h"

#include "kernel/items/gvshapefactorytable.h"
#include "shapes/hmi/gvcheckshape.h"
#include "shapes/hmi/gvflownodeshape.h"
#include "shapes/hmi/gvflowtextitemshape.h"
#include "shapes/hmi/gvimagebuttonshape.h"
#include "shapes/hmi/gvlistwidgetshape.h"
#include "shapes/hmi/gvpmovepathshape.h"
#include "shapes/hmi/gvpscalerefshape.h"
#include "shapes/hmi/gvpslidershape.h"
#include "shapes/hmi/gvrealtimechartshape.h"
#include "shapes/hmi/gvsplineshape.h"
#include "shapes/hmi/gvwaterhighshape.h"
#include "shapes/hmi/gvwaterlineshape.h"
#include "shapes/hmi/gvwaterroundshape.h"
#include "shapes/hmi/gvwndcontrolshape.h"
#include "shapes/hmi/hmialarmwidgetshape.h"
#include "shapes/hmi/hmianimatetextshape.h"
#include "shapes/hmi/hmiareachartshape.h"
#include "shapes/hmi/hmichartshape.h"
#include "shapes/hmi/hmicolorprogressshape.h"
#include "shapes/hmi/hmicustompieshape.h"
#include "shapes/hmi/hmicustomringshape.h"
#include "shapes/hmi/hmieventwidgetshape.h"
#include "shapes/hmi/hmiframeshape.h"
#include "shapes/hmi/hmigaugearcshape.h"
#include "shapes/hmi/hmigaugecarshape.h"
#include "shapes/hmi/hmigaugeclockshape.h"
#include "shapes/hmi/hmigaugedialshape.h"
#include "shapes/hmi/hmigaugeminishape.h"
#include "shapes/hmi/hmigaugepanelshape.h"
#include "shapes/hmi/hmigaugerailwayshape.h"
#include "shapes/hmi/hmigaugesimpleshape.h"
#include "shapes/hmi/hmihorizchartshape.h"
#include "shapes/hmi/hmihorzbarchartshape.h"
#include "shapes/hmi/hmihorzpercentchartshape.h"
#include "shapes/hmi/hmiimageledshape.h"
#include "shapes/hmi/hmiimagelistshape.h"
#include "shapes/hmi/hmilcdshape.h"
#include "shapes/hmi/hmilightbuttonshape.h"
#include "shapes/hmi/hmilinechartshape.h"
#include "shapes/hmi/hminavbuttonshape.h"
#include "shapes/hmi/hmipiechartshape.h"
#include "shapes/hmi/hmiprogressringshape.h"
#include "shapes/hmi/hmiprogresstipshape.h"
#include "shapes/hmi/hmirichtextshape.h"
#include "shapes/hmi/hmirotaterefshape.h"
#include "shapes/hmi/hmirulerprogressshape.h"
#include "shapes/hmi/hmisplinechartshape.h"
#include "shapes/hmi/hmitablewidgetshape.h"
#include "shapes/hmi/hmithermometershape.h"
#include "shapes/hmi/hmivertbarchartshape.h"
#include "shapes/hmi/hmivertpercentchartshape.h"
#include "shapes/hmi/hmiwaterprogressshape.h"

#include <iterator>

// A new widget class needs its header included above and a row in the table; the row count needs
// no upkeep, since it is taken from the array. Removing a row leaves the class compiled but takes
// away the number through which this table offers it.
void GVHmiRegisterShapes()
{
    // Each number appears once, in ascending order, with gaps such as 101 to 103, 142 to 159 and
    // 172; a new row must not reuse a number, or two makers would claim it. Most rows need only
    // the class. Rows 123, 124, 125 and 141 also pass the class's own kPathKind, so the maker
    // knows which path kind to create: 124 pairs CGVWaterLineShape with
    // CGVWaterLineShape::kPathKind, while its neighbour 126 uses the plain maker. The array is
    // static, so its address stays valid after the function returns.
    static const GVShapeFactoryRow rows[] = {
        { 100, &GVMakeShape<CGVCheckShape> },
        { 104, &GVMakeShape<CGVListWidgetShape> },
        { 120, &GVMakeShape<CGVWndControlShape> },
        { 121, &GVMakeShape<CGVImageButtonShape> },
        { 122, &GVMakeShape<CHMIImageLedShape> },
        { 123, &GVMakeShapeKind<CGVPMovePathShape, CGVPMovePathShape::kPathKind> },
        { 124, &GVMakeShapeKind<CGVWaterLineShape, CGVWaterLineShape::kPathKind> },
        { 125, &GVMakeShapeKind<CGVWaterHighShape, CGVWaterHighShape::kPathKind> },
        { 126, &GVMakeShape<CGVWaterRoundShape> },
        { 127, &GVMakeShape<CHMIProgressRingShape> },
        { 128, &GVMakeShape<CHMIRulerProgressShape> },
        { 129, &GVMakeShape<CHMIThermometerShape> },
        { 130, &GVMakeShape<CHMIProgressTipShape> },
        { 131, &GVMakeShape<CHMIGaugeMiniShape> },
        { 132, &GVMakeShape<CHMIGaugeCarShape> },
        { 133, &GVMakeShape<CHMIGaugePanelShape> },
        { 134, &GVMakeShape<CHMIGaugeSimpleShape> },
        { 135, &GVMakeShape<CHMIGaugeArcShape> },
        { 136, &GVMakeShape<CHMIGaugeDialShape> },
        { 137, &GVMakeShape<CHMICustomPieShape> },
        { 138, &GVMakeShape<CHMICustomRingShape> },
        { 139, &GVMakeShape<CHMIFrameShape> },
        { 140, &GVMakeShape<CHMILightButtonShape> },
        { 141, &GVMakeShapeKind<CGVSplineShape, CGVSplineShape::kPathKind> },
        { 160, &GVMakeShape<CGVFlowNodeShape> },
        { 161, &GVMakeShape<CGVFlowTextItemShape> },
        { 171, &GVMakeShape<CHMIChartShape> },
        { 173, &GVMakeShape<CGVRealTimeChartShape> },
        { 174, &GVMakeShape<CHMIGaugeClockShape> },
        { 175, &GVMakeShape<CHMIGaugeRailwayShape> },
        { 176, &GVMakeShape<CHMIWaterProgressShape> },
        { 177, &GVMakeShape<CHMIColorProgressShape> },
        { 178, &GVMakeShape<CHMINavButtonShape> },
        { 179, &GVMakeShape<CHMIImageListShape> },
        { 180, &GVMakeShape<CHMILCDShape> },
        { 181, &GVMakeShape<CHMITableWidgetShape> },
        { 182, &GVMakeShape<CHMIAlarmWidgetShape> },
        { 183, &GVMakeShape<CHMIAnimateTextShape> },
        { 184, &GVMakeShape<CGVPScaleRefShape> },
        { 185, &GVMakeShape<CGVPSliderShape> },
        { 186, &GVMakeShape<CHMIRotateRefShape> },
        { 187, &GVMakeShape<CHMIHorizChartShape> },
        { 188, &GVMakeShape<CHMIVertBarChartShape> },
        { 189, &GVMakeShape<CHMIHorzBarChartShape> },
        { 190, &GVMakeShape<CHMIVertPercentChartShape> },
        { 191, &GVMakeShape<CHMIHorzPercentChartShape> },
        { 192, &GVMakeShape<CHMILineChartShape> },
        { 193, &GVMakeShape<CHMISplineChartShape> },
        { 194, &GVMakeShape<CHMIPieChartShape> },
        { 195, &GVMakeShape<CHMIAreaChartShape> },
        { 196, &GVMakeShape<CHMIRichTextShape> },
        { 197, &GVMakeShape<CHMIEventWidgetShape> },
    };
    // The array is passed as a pointer and loses its length, so the count goes with it: 52 rows at
    // present. Repeated calls hand over the same array.
    GVShapeFactoryAddRows(rows, int(std::size(rows)));
}
