#pragma once

#include "kernel/geometry/yplcontainer.h"

class CGVDrawShape;

// An ordered list of shapes that owns none of them; what hit queries return.
class CGVDrawShapeSet : public YPLContainer
{
public:
    CGVDrawShapeSet();
    CGVDrawShapeSet(const CGVDrawShapeSet& other) = default;
    CGVDrawShapeSet& operator=(const CGVDrawShapeSet& other) = default;
    virtual ~CGVDrawShapeSet();

    long GetCount() const { return long(Count()); }
    bool IsEmpty() const { return Count() == 0; }
    CGVDrawShape* GetHead() const;
    CGVDrawShape* GetTail() const;
    // Null when out of range.
    CGVDrawShape* GetAt(long pos) const;
    // Replaces the shape at the position; nothing when out of range.
    void SetAt(long pos, CGVDrawShape* shape);

    void AddHead(CGVDrawShape* shape);
    // Inserts at position 65535: it appends while the set holds at most 65535 shapes.
    void AddTail(CGVDrawShape* shape);
    void AddTailNoBackup(CGVDrawShape* shape);
    // Each shape of the other set in its order, so they end up reversed in front.
    void AddHead(const CGVDrawShapeSet* other);
    void AddTail(const CGVDrawShapeSet* other);

    CGVDrawShape* RemoveHead();
    CGVDrawShape* RemoveTail();
    CGVDrawShape* RemoveAt(long pos);
    void RemoveAll() { Clear(); }

    // Position of the first occurrence, or -1.
    virtual long FindIndex(CGVDrawShape* shape) const;
};
