/*
 * Binds shape type numbers to the functions that make the shapes and hands the whole table to the
 * shape factory in one call; it keeps no other state.
 */
#include "shapes/controls/gvcontrolshapes.h"

#include "kernel/items/gvshapefactorytable.h"
#include "shapes/controls/gvinputboxshapes.h"
#include "shapes/controls/gvmediashapes.h"
#include "shapes/controls/gvmovetextshape.h"
#include "shapes/controls/gvpkelvrabaseshape.h"
#include "shapes/controls/gvreportshape.h"
#include "shapes/controls/gvtimeeditshapes.h"
#include "shapes/controls/gvtimetextshape.h"
#include "shapes/controls/gvvaluetextshape.h"

#include <iterator>

void GVControlsRegisterShapes()
{
    // 102, 103, 105, 199 and 200 are also the numbers those shapes' constructors pass to
    // SetObjType. Change a number in both places, or the factory key and the shape's own type no
    // longer agree.
    static const GVShapeFactoryRow rows[] = {
        { 27, &GVMakeShape<CGVValueTextShape> },
        { 101, &GVMakeShape<CGVPKelvraBaseShape> },
        { 102, &GVMakeShape<CGVEditBoxShape> },
        { 103, &GVMakeShape<CGVComboBoxShape> },
        { 105, &GVMakeShape<CGVSpinBoxShape> },
        { 106, &GVMakeShape<CGVTimeEditShape> },
        { 107, &GVMakeShape<CGVDateEditShape> },
        { 108, &GVMakeShape<CGVDateTimeEditShape> },
        { 198, &GVMakeShape<CHMIReportShape> },
        { 199, &GVMakeShape<CHMIGifWidgetShape> },
        { 200, &GVMakeShape<CHMIMediaWidgetShape> },
        { 201, &GVMakeShape<CGVTimeTextShape> },
        { 202, &GVMakeShape<CGVMoveTextShape> },
    };
    GVShapeFactoryAddRows(rows, int(std::size(rows)));
}
