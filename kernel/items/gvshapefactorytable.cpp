#include "kernel/items/gvshapefactorytable.h"

#include "kernel/shape/gvdrawshape.h"

namespace {

template <typename Shape>
CGVDrawShape* make()
{
    return new Shape;
}

// Each shape class adds its row here, in type-id order.
const GVShapeFactoryRow kRows[] = {
    { 0, &make<CGVDrawShape> },
};

} // namespace

const GVShapeFactoryRow* GVShapeFactoryRows(int& count)
{
    count = int(sizeof kRows / sizeof kRows[0]);
    return kRows;
}
