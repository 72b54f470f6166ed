// The designer's look of new shapes of the basic classes. The page editor
// runs DoInit on each shape it adds and applies its default style after it.
#include "kernel/geometry/gvpcolor.h"
#include "kernel/items/gvpropids.h"
#include "kernel/shapes/gvarccircshape.h"
#include "kernel/shapes/gvcaptionshape.h"
#include "kernel/shapes/gvimageshape.h"
#include "kernel/shapes/gvpsubgraphshape.h"

void CGVArcCircShape::DoInit()
{
    SetBkColor(GVPColor(0x9DC4E6));
    SetBrushType(1);
    SetLineColor(GVPColor(0x2F75B5));
    SetLineWidth(2);
}

void CGVCaptionShape::DoInit()
{
    SetStateString(QStringLiteral("Style1@Style2@Style3@Style4"));
    SetStateType(QStringLiteral("Style1"));
}

void CGVImageShape::DoInit()
{
    PutPropIntValue(P_ID_ECKENRADIUS, 2);
}

void CGVPSubGraphShape::DoInit()
{
    SetPatternColor(GVPColor(0x85A446));
    SetBkColor(GVPColor(0xEEEEF4));
    SetBrushType(1);
    SetLineColor(GVPColor(0xADB7BC));
    SetLineWidth(3);
}
