#pragma once

#include "kernel/geometry/yplcontainer.h"

class CGVDrawShape;

// Pairs originals with their copies (pair i at index i of both lists), so
// that copied connectors can be attached to the copies of their shapes.
// Owns no shape.
class YPLCloneList
{
public:
    YPLCloneList();
    ~YPLCloneList();

    // Members of two groups of the same non-zero size pair up as well.
    void AddPair(const CGVDrawShape* original, CGVDrawShape* clone);
    unsigned long Count() const { return m_aOriginalList.Count(); }
    const CGVDrawShape* GetOriginal(unsigned long index) const;
    CGVDrawShape* GetClone(unsigned long index) const;
    // Attaches each copied connector's ends to the copies of the shapes its
    // original is attached to; ends whose shape was not copied stay as made.
    void CopyConnections() const;

private:
    YPLContainer m_aOriginalList;
    YPLContainer m_aCloneList;
};
