/*
 * Adds one row to the shape factory, pairing type number 172 with the maker of GVXNewTableShape.
 */
#include "shapes/table/gvtableshapes.h"

#include "kernel/items/gvshapefactorytable.h"
#include "shapes/table/gvxnewtableshape.h"

#include <iterator>

void GVTableRegisterShapes()
{
    static const GVShapeFactoryRow rows[] = {
        { 172, &GVMakeShape<GVXNewTableShape> },
    };
    GVShapeFactoryAddRows(rows, int(std::size(rows)));
}
