#include "kernel/items/gvshapefactorytable.h"

#include "kernel/model/gvpageobj.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvformcontrolshape.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvoleshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvpsubgraphshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "kernel/shapes/gvtextshape.h"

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

CGVDrawShape* makeFormControl()
{
    return new CGVFormControlShape(QString(), 1);
}

// Each shape class adds its row here, in type-id order.
const GVShapeFactoryRow kRows[] = {
    { 0, &make<CGVDrawShape> },
    { 1, &make<CGVGroupShape> },
    { 2, &makeKind<CGVPathShape, 2> },
    { 3, &make<CGVRectShape> },
    { 8, &makeKind<CGVPathShape, 8> },
    { 9, &makeKind<CGVPathShape, 9> },
    { 10, &makeKind<CGVPathShape, 10> },
    { 11, &makeKind<CGVPathShape, 11> },
    { 12, &makeKind<CGVPathShape, 12> },
    { 13, &makeKind<CGVPathShape, 13> },
    { 14, &makeKind<CGVPathShape, 14> },
    { 15, &makeKind<CGVPathShape, 15> },
    { 16, &makeKind<CGVTextShape, 16> },
    { 17, &makeKind<CGVRectShape, 17> },
    { 19, &make<CGVOleShape> },
    { 22, &makeKind<CGVPathShape, 8> },
    { 23, &makeKind<CGVPathShape, 9> },
    { 24, &makeKind<CGVPageObj, 0> },
    { 26, &makeFormControl },
    { 40, &make<CGVRectShape> },
    // Registered so that a page holding a sub-graph reads back.
    { 170, &make<CGVPSubGraphShape> },
};

} // namespace

const GVShapeFactoryRow* GVShapeFactoryRows(int& count)
{
    count = int(sizeof kRows / sizeof kRows[0]);
    return kRows;
}
