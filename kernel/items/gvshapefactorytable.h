#pragma once

class CGVDrawShape;

// One row of the shape factory: a type id and how to build its empty shape
// (constructor argument and extra step included).
struct GVShapeFactoryRow
{
    unsigned short nIdentifier;
    CGVDrawShape* (*pMake)();
};

// Row makers: the shape's empty constructor, or its kind constructor.
template <typename Shape>
CGVDrawShape* GVMakeShape()
{
    return new Shape;
}

template <typename Shape, unsigned Kind>
CGVDrawShape* GVMakeShapeKind()
{
    return new Shape(Kind);
}

// The rows of every shape class that exists, sorted by type id.
const GVShapeFactoryRow* GVShapeFactoryRows(int& count);

// Adds the rows of a shape library above the kernel; a row replaces the one
// of the same id. Called at start-up, before any shape is made.
void GVShapeFactoryAddRows(const GVShapeFactoryRow* rows, int count);
