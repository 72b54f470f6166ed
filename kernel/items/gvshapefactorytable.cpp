#include "kernel/items/gvshapefactorytable.h"

#include "kernel/model/gvpageobj.h"
#include "kernel/shape/gvdrawshape.h"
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

// Each shape class adds its row here, in type-id order.
const GVShapeFactoryRow kRows[] = {
    { 0, &make<CGVDrawShape> },
    { 16, &makeKind<CGVTextShape, 16> },
    { 24, &makeKind<CGVPageObj, 0> },
};

} // namespace

const GVShapeFactoryRow* GVShapeFactoryRows(int& count)
{
    count = int(sizeof kRows / sizeof kRows[0]);
    return kRows;
}
