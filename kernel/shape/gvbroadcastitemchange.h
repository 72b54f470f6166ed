#pragma once

#include "kernel/geometry/gvprect.h"

#include <QtCore/QVector>

class CGVDrawShape;

// The bound rectangles of a shape before an attribute change; for a group,
// one per shape at every level, nested groups left out.
class GVBroadcastItemChange
{
public:
    explicit GVBroadcastItemChange(const CGVDrawShape& shape);
    int GetRectCount() const { return m_aRects.size(); }
    const GVPRect& GetGVPRect(int i) const { return m_aRects.at(i); }

private:
    QVector<GVPRect> m_aRects;
};
