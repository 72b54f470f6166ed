#pragma once

#include "kernel/geometry/yplcontainer.h"

#include <QtCore/QtGlobal>

class CGVDrawShape;
class GVPObjList;

// How an iterator walks: the list's own shapes, into groups with the groups
// themselves (each group before its members), or into groups without them.
enum GVXIterMode : qint32
{
    GVX_IM_FLAT = 0,
    GVX_IM_DEEPWITHGROUPS = 1,
    GVX_IM_DEEPNOGROUPS = 2
};

// Collects the shapes when made, so the list may change during the walk.
class GVPObjListIter
{
public:
    explicit GVPObjListIter(const GVPObjList& list, GVXIterMode mode = GVX_IM_DEEPNOGROUPS, int backwards = 0);
    // Walks the shape's sub-list; the shape must have one.
    explicit GVPObjListIter(const CGVDrawShape& shape, GVXIterMode mode = GVX_IM_DEEPNOGROUPS, int backwards = 0);

    void Reset();
    bool IsMore() const;
    CGVDrawShape* Next();
    unsigned long Count() const { return m_aShapes.Count(); }

private:
    void Collect(const GVPObjList& list, GVXIterMode mode);

    YPLContainer m_aShapes;
    qint32 m_nIndex = 0;
    qint32 m_bReverse = 0;
};
