// The designer's look of a newly drawn push button.
#include "kernel/shapes/gvbuttonshape.h"

#include "kernel/geometry/gvpcolor.h"

void CGVButtonShape::SetDefaultLook()
{
    // Each through its setter, so the usual property handling runs (the
    // current state also runs the state change).
    SetStateString(QStringLiteral("Style1@Style2@Style3@Style4@Style5@Style6@Style7"));
    SetStateType(QStringLiteral("Style1"));
    SetBkColor(GVPColor(0xFFC480));
    SetBrushType(1);
    SetLineColor(GVPColor(0xADB7BC));
    SetLineWidth(1);
}
