#include "kernel/items/gvshapefactorytable.h"

#include "kernel/model/gvpageobj.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvarccircshape.h"
#include "kernel/shapes/gvformcontrolshape.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvmeasureshape.h"
#include "kernel/shapes/gvoleshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvpsubgraphshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "kernel/shapes/gvtextshape.h"

#include <algorithm>
#include <iterator>
#include <vector>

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
    { 4, &makeKind<CGVArcCircShape, 4> },
    { 5, &makeKind<CGVArcCircShape, 5> },
    { 6, &makeKind<CGVArcCircShape, 6> },
    { 7, &makeKind<CGVArcCircShape, 7> },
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
    { 25, &make<CGVMeasureShape> },
    { 26, &makeFormControl },
    { 40, &make<CGVRectShape> },
    // Registered so that a page holding a sub-graph reads back.
    { 170, &make<CGVPSubGraphShape> },
};

// The kernel's rows and those libraries above it added, kept sorted.
std::vector<GVShapeFactoryRow>& table()
{
    static std::vector<GVShapeFactoryRow> rows(std::begin(kRows), std::end(kRows));
    return rows;
}

} // namespace

const GVShapeFactoryRow* GVShapeFactoryRows(int& count)
{
    const std::vector<GVShapeFactoryRow>& rows = table();
    count = int(rows.size());
    return rows.data();
}

void GVShapeFactoryAddRows(const GVShapeFactoryRow* rows, int count)
{
    std::vector<GVShapeFactoryRow>& all = table();
    for (int i = 0; i < count; ++i) {
        const GVShapeFactoryRow& row = rows[i];
        auto at = std::lower_bound(all.begin(), all.end(), row.nIdentifier,
                                   [](const GVShapeFactoryRow& r, unsigned short id) { return r.nIdentifier < id; });
        if (at != all.end() && at->nIdentifier == row.nIdentifier)
            *at = row;
        else
            all.insert(at, row);
    }
}
