#pragma once

// Helpers shared by the bezier polygon tests: outlines are written as text,
// "x y f, x y f, ..." (the flag may be left out and then is 0).

#include "kernel/geometry/yplpolygon.h"
#include "kernel/geometry/yplxpolygon.h"
#include "testhelpers.h"

#include <QtCore/QByteArray>
#include <QtCore/QDataStream>
#include <QtCore/QString>
#include <QtCore/QStringList>

inline YPLXPolygon xpoly(const QString& rText)
{
    YPLXPolygon aPoly(16, 16);
    const QStringList aItems = rText.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& rItem : aItems)
    {
        const QStringList v = rItem.simplified().split(QLatin1Char(' '));
        aPoly.Insert(0xFFFF, GVPPoint(v.value(0).toInt(), v.value(1).toInt()),
                     XPolyFlags(v.value(2, QStringLiteral("0")).toInt()));
    }
    return aPoly;
}

inline QString xtext(const YPLXPolygon& rPoly)
{
    QStringList aItems;
    for (quint16 i = 0; i < rPoly.GetPointCount(); ++i)
        aItems << QStringLiteral("%1 %2 %3").arg(rPoly[i].x).arg(rPoly[i].y).arg(int(rPoly.GetFlags(i)));
    return aItems.join(QStringLiteral(", "));
}

// Entries between the count and the size are always (0, 0) with flag 0.
inline bool tailIsZero(const YPLXPolygon& rPoly)
{
    for (int i = rPoly.GetPointCount(); i < rPoly.GetSize(); ++i)
    {
        if (rPoly.DoGetPointAry()[i].x || rPoly.DoGetPointAry()[i].y || rPoly.DoGetFlagAry()[i])
            return false;
    }
    return true;
}

inline QString ptext(const YPLPolygon& rPoly)
{
    QStringList aItems;
    for (quint16 i = 0; i < rPoly.GetSize(); ++i)
        aItems << QStringLiteral("%1 %2").arg(rPoly.GetPoint(i).x).arg(rPoly.GetPoint(i).y);
    return aItems.join(QStringLiteral(", "));
}

inline QString rtext(const GVPRect& r)
{
    return QStringLiteral("%1 %2 %3 %4").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom);
}

// Hex text with spaces and commas allowed between the bytes.
inline QByteArray hex(const char* pText)
{
    QByteArray aText(pText);
    aText.replace(' ', "").replace(',', "");
    return QByteArray::fromHex(aText);
}
