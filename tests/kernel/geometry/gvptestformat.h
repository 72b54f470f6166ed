#ifndef GVPTESTFORMAT_H
#define GVPTESTFORMAT_H

// Points and rectangles as QtTest data and in failure messages, and point
// lists written as coordinate pairs.

#include "kernel/geometry/gvprect.h"

#include <QtCore/QByteArray>
#include <QtCore/QMetaType>
#include <QtCore/QVector>
#include <QtTest/QTest>

#include <initializer_list>

Q_DECLARE_METATYPE(GVPPoint)
Q_DECLARE_METATYPE(GVPRect)

namespace QTest {
template <> inline char* toString(const GVPPoint& p)
{
    return qstrdup(QByteArray("(" + QByteArray::number(p.x) + ", " + QByteArray::number(p.y) + ")").constData());
}
template <> inline char* toString(const GVPRect& r)
{
    return qstrdup(QByteArray("(" + QByteArray::number(r.left) + ", " + QByteArray::number(r.top) + ", "
                              + QByteArray::number(r.right) + ", " + QByteArray::number(r.bottom) + ")")
                       .constData());
}
} // namespace QTest

// points({x0, y0, x1, y1, ...})
inline QVector<GVPPoint> points(std::initializer_list<int> xy)
{
    QVector<GVPPoint> out;
    for (auto it = xy.begin(); it != xy.end() && it + 1 != xy.end(); it += 2)
        out.append(GVPPoint(*it, *(it + 1)));
    return out;
}

#endif // GVPTESTFORMAT_H
