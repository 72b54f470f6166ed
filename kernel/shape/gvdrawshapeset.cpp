/*
 * Gives YPLContainer the interface of a shape list, with signed positions and null or -1 for a
 * miss. Positions are range-checked before they become the container's unsigned ones, and stored
 * entries are cast back to CGVDrawShape on the way out. Adding a whole set goes through a snapshot
 * and then the single-shape methods, so both follow the same insertion rules.
 */
#include "kernel/shape/gvdrawshapeset.h"

#include <QtCore/QVector>

namespace {

// A snapshot of the members, so that a set may be added to itself.
QVector<CGVDrawShape*> snapshotOf(const CGVDrawShapeSet& set)
{
    QVector<CGVDrawShape*> shapes;
    shapes.reserve(int(set.GetCount()));
    for (long i = 0; i < set.GetCount(); ++i)
        shapes.append(set.GetAt(i));
    return shapes;
}

} // namespace

CGVDrawShapeSet::CGVDrawShapeSet()
    : YPLContainer(1024, 16, 16)
{
}

CGVDrawShapeSet::~CGVDrawShapeSet()
{
    RemoveAll();
}

CGVDrawShape* CGVDrawShapeSet::GetHead() const
{
    return GetAt(0);
}

CGVDrawShape* CGVDrawShapeSet::GetTail() const
{
    return IsEmpty() ? nullptr : GetAt(GetCount() - 1);
}

CGVDrawShape* CGVDrawShapeSet::GetAt(long pos) const
{
    // The check must come before the cast: -1 would turn into a huge unsigned position.
    if (pos < 0 || pos >= GetCount())
        return nullptr;
    return static_cast<CGVDrawShape*>(GetObject((unsigned long)pos));
}

void CGVDrawShapeSet::SetAt(long pos, CGVDrawShape* shape)
{
    if (pos >= 0 && pos < GetCount())
        Replace(shape, (unsigned long)pos);
}

void CGVDrawShapeSet::AddHead(CGVDrawShape* shape)
{
    Insert(shape, 0UL);
}

void CGVDrawShapeSet::AddTail(CGVDrawShape* shape)
{
    Insert(shape, 65535UL);
}

void CGVDrawShapeSet::AddTailNoBackup(CGVDrawShape* shape)
{
    if (FindIndex(shape) == -1)
        AddTail(shape);
}

void CGVDrawShapeSet::AddHead(const CGVDrawShapeSet* other)
{
    if (!other)
        return;
    const QVector<CGVDrawShape*> shapes = snapshotOf(*other);
    for (CGVDrawShape* shape : shapes)
        AddHead(shape);
}

void CGVDrawShapeSet::AddTail(const CGVDrawShapeSet* other)
{
    if (!other)
        return;
    const QVector<CGVDrawShape*> shapes = snapshotOf(*other);
    for (CGVDrawShape* shape : shapes)
        AddTail(shape);
}

CGVDrawShape* CGVDrawShapeSet::RemoveHead()
{
    return RemoveAt(0);
}

CGVDrawShape* CGVDrawShapeSet::RemoveTail()
{
    // On an empty set this passes -1, which RemoveAt answers with null.
    return RemoveAt(GetCount() - 1);
}

CGVDrawShape* CGVDrawShapeSet::RemoveAt(long pos)
{
    if (pos < 0 || pos >= GetCount())
        return nullptr;
    return static_cast<CGVDrawShape*>(Remove((unsigned long)pos));
}

long CGVDrawShapeSet::FindIndex(CGVDrawShape* shape) const
{
    // GetPos answers 0xFFFF for "absent", which is also a real position.
    const unsigned long pos = GetPos(shape);
    // With 3 shapes an absent one gives 0xFFFF, which fails the count test. In a set of more than
    // 65535 shapes that position exists, so the pointer comparison decides.
    if (pos >= Count() || GetObject(pos) != shape)
        return -1;
    return long(pos);
}
