/*
 * Builds polygons from integer point lists and reads them back as lists, and turns stream bytes
 * into hex text and back, so that expected values can stand in a test as literals.
 */
#ifndef POLYTESTUTIL_H
#define POLYTESTUTIL_H

// Helpers shared by the polygon tests: points as QPoint lists, hex streams.

#include "kernel/geometry/yplpolygon.h"
#include "testhelpers.h"

#include <QByteArray>
#include <QDataStream>
#include <QPoint>
#include <QVector>
#include <QtTest/QtTest>

using PointList = QVector<QPoint>;
using FlagList = QVector<int>;

// The flag list may be shorter than the point list: flags go in by index, and points beyond its
// end get none set here.
inline YPLPolygon makePoly(const PointList& pts, const FlagList& flags = {})
{
    YPLPolygon poly(quint16(pts.size()));
    for (int i = 0; i < pts.size(); ++i)
        poly[quint16(i)] = GVPPoint(pts[i].x(), pts[i].y());
    for (int i = 0; i < flags.size(); ++i)
        poly.SetFlags(quint16(i), quint8(flags[i]));
    return poly;
}

inline PointList pointsOf(const YPLPolygon& poly)
{
    PointList pts;
    for (quint16 i = 0; i < poly.GetSize(); ++i)
        pts << QPoint(poly.GetPoint(i).x, poly.GetPoint(i).y);
    return pts;
}

// Blanks between the bytes are allowed, so text from toHex reads back.
inline QByteArray fromHex(const char* hex)
{
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

inline QString toHex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}

namespace QTest {
template <> inline char* toString(const PointList& pts)
{
    QByteArray text = "(";
    for (const QPoint& p : pts)
        text += " (" + QByteArray::number(p.x()) + "," + QByteArray::number(p.y()) + ")";
    return qstrdup(text + " )");
}
} // namespace QTest

#endif
