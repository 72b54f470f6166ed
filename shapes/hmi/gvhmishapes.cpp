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

namespace {

template <typename Shape>
CGVDrawShape* make()
{
    return new Shape;
}

template <typename Shape, unsigned Kind>
CGVDrawShape* makeKind()
{
    return new Shape(Kind);
}

} // namespace

void GVHmiRegisterShapes()
{
    static const GVShapeFactoryRow rows[] = {
        { 100, &make<CGVCheckShape> },
        { 104, &make<CGVListWidgetShape> },
        { 120, &make<CGVWndControlShape> },
        { 121, &make<CGVImageButtonShape> },
        { 122, &make<CHMIImageLedShape> },
        { 123, &makeKind<CGVPMovePathShape, CGVPMovePathShape::kPathKind> },
        { 124, &makeKind<CGVWaterLineShape, CGVWaterLineShape::kPathKind> },
        { 125, &makeKind<CGVWaterHighShape, CGVWaterHighShape::kPathKind> },
        { 126, &make<CGVWaterRoundShape> },
        { 127, &make<CHMIProgressRingShape> },
        { 128, &make<CHMIRulerProgressShape> },
        { 129, &make<CHMIThermometerShape> },
        { 130, &make<CHMIProgressTipShape> },
        { 131, &make<CHMIGaugeMiniShape> },
        { 132, &make<CHMIGaugeCarShape> },
        { 133, &make<CHMIGaugePanelShape> },
        { 134, &make<CHMIGaugeSimpleShape> },
        { 135, &make<CHMIGaugeArcShape> },
        { 136, &make<CHMIGaugeDialShape> },
        { 137, &make<CHMICustomPieShape> },
        { 138, &make<CHMICustomRingShape> },
        { 139, &make<CHMIFrameShape> },
        { 140, &make<CHMILightButtonShape> },
        { 141, &makeKind<CGVSplineShape, CGVSplineShape::kPathKind> },
        { 160, &make<CGVFlowNodeShape> },
        { 161, &make<CGVFlowTextItemShape> },
        { 171, &make<CHMIChartShape> },
        { 173, &make<CGVRealTimeChartShape> },
        { 174, &make<CHMIGaugeClockShape> },
        { 175, &make<CHMIGaugeRailwayShape> },
        { 176, &make<CHMIWaterProgressShape> },
        { 177, &make<CHMIColorProgressShape> },
        { 178, &make<CHMINavButtonShape> },
        { 179, &make<CHMIImageListShape> },
        { 180, &make<CHMILCDShape> },
        { 181, &make<CHMITableWidgetShape> },
        { 182, &make<CHMIAlarmWidgetShape> },
        { 183, &make<CHMIAnimateTextShape> },
        { 184, &make<CGVPScaleRefShape> },
        { 185, &make<CGVPSliderShape> },
        { 186, &make<CHMIRotateRefShape> },
        { 187, &make<CHMIHorizChartShape> },
        { 188, &make<CHMIVertBarChartShape> },
        { 189, &make<CHMIHorzBarChartShape> },
        { 190, &make<CHMIVertPercentChartShape> },
        { 191, &make<CHMIHorzPercentChartShape> },
        { 192, &make<CHMILineChartShape> },
        { 193, &make<CHMISplineChartShape> },
        { 194, &make<CHMIPieChartShape> },
        { 195, &make<CHMIAreaChartShape> },
        { 196, &make<CHMIRichTextShape> },
        { 197, &make<CHMIEventWidgetShape> },
    };
    GVShapeFactoryAddRows(rows, int(std::size(rows)));
}
