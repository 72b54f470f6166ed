/*
 * Maps shape type ids to functions that build an empty shape, in one table sorted by id. The table
 * starts as a copy of the kernel's own rows, and other libraries merge theirs in through
 * GVShapeFactoryAddRows, which keeps the order and one row per id. A row's id and the kind it
 * passes on may differ: row 22 builds a CGVPathShape of kind 8.
 */
#include "kernel/items/gvshapefactorytable.h"

#include "kernel/model/gvpageobj.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvarccircshape.h"
#include "kernel/shapes/gvbuttonshape.h"
#include "kernel/shapes/gvcaptionshape.h"
#include "kernel/shapes/gvformcontrolshape.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvimageshape.h"
#include "kernel/shapes/gvlinkshape.h"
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

// Needed because this constructor takes two arguments, which neither of the general row makers can
// pass.
CGVDrawShape* makeFormControl()
{
    return new CGVFormControlShape(QString(), 1);
}

// The text tool's frame, which starts with a text to see and edit.
CGVDrawShape* makeLabel()
{
    auto* text = new CGVTextShape(16);
    // The text is set here because the row holds a plain function pointer, which leaves no other
    // place for a step after construction.
    text->NbcSetText(CGVTextShape::FrameStartText());
    return text;
}

// A connector of one link style; the factory stamps the identifier after.
template <int Style>
CGVDrawShape* makeLink()
{
    auto* link = new CGVLinkShape;
    // Rows 20, 30, 31 and 29 pass the styles 0, 1, 2 and 3, so the style does not follow the order
    // of the ids.
    link->PutPropIntValue(2001, Style);
    return link;
}

// Each shape class adds its row here, in type-id order.
const GVShapeFactoryRow kRows[] = {
    { 0, &GVMakeShape<CGVDrawShape> },
    { 1, &GVMakeShape<CGVGroupShape> },
    { 2, &GVMakeShapeKind<CGVPathShape, 2> },
    { 3, &GVMakeShape<CGVRectShape> },
    { 4, &GVMakeShapeKind<CGVArcCircShape, 4> },
    { 5, &GVMakeShapeKind<CGVArcCircShape, 5> },
    { 6, &GVMakeShapeKind<CGVArcCircShape, 6> },
    { 7, &GVMakeShapeKind<CGVArcCircShape, 7> },
    { 8, &GVMakeShapeKind<CGVPathShape, 8> },
    { 9, &GVMakeShapeKind<CGVPathShape, 9> },
    { 10, &GVMakeShapeKind<CGVPathShape, 10> },
    { 11, &GVMakeShapeKind<CGVPathShape, 11> },
    { 12, &GVMakeShapeKind<CGVPathShape, 12> },
    { 13, &GVMakeShapeKind<CGVPathShape, 13> },
    { 14, &GVMakeShapeKind<CGVPathShape, 14> },
    { 15, &GVMakeShapeKind<CGVPathShape, 15> },
    { 16, &makeLabel },
    { 17, &GVMakeShapeKind<CGVRectShape, 17> },
    { 18, &GVMakeShape<CGVImageShape> },
    { 19, &GVMakeShape<CGVOleShape> },
    { 20, &makeLink<0> },
    { 21, &GVMakeShape<CGVCaptionShape> },
    { 22, &GVMakeShapeKind<CGVPathShape, 8> },
    { 23, &GVMakeShapeKind<CGVPathShape, 9> },
    { 24, &GVMakeShapeKind<CGVPageObj, 0> },
    { 25, &GVMakeShape<CGVMeasureShape> },
    { 26, &makeFormControl },
    { 28, &GVMakeShape<CGVButtonShape> },
    { 29, &makeLink<3> },
    { 30, &makeLink<1> },
    { 31, &makeLink<2> },
    { 40, &GVMakeShape<CGVRectShape> },
    // Registered so that a page holding a sub-graph reads back.
    { 170, &GVMakeShape<CGVPSubGraphShape> },
};

// The kernel's rows and those libraries above it added, kept sorted.
std::vector<GVShapeFactoryRow>& table()
{
    // Built on the first call, so rows can be added before anything has read the table. The copy
    // is needed because kRows is constant and cannot grow.
    static std::vector<GVShapeFactoryRow> rows(std::begin(kRows), std::end(kRows));
    return rows;
}

} // namespace

// The pointer leads into the vector itself. Adding a row can move the storage, so fetch pointer
// and count again after GVShapeFactoryAddRows.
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
        // Finds the first row whose id is not below the new one. The search is repeated for each
        // row, because an insert invalidates earlier iterators.
        auto at = std::lower_bound(all.begin(), all.end(), row.nIdentifier,
                                   [](const GVShapeFactoryRow& r, unsigned short id) { return r.nIdentifier < id; });
        // The end test must come first, as an id above the last row has nothing to compare with.
        // An id of 27 finds row 28 and goes in before it, while an id of 28 overwrites that row.
        // If the input repeats an id, its later row wins.
        if (at != all.end() && at->nIdentifier == row.nIdentifier)
            *at = row;
        else
            all.insert(at, row);
    }
}
