#pragma once

// The mixed page of the page editor benchmarks, made of the shapes the
// designer's drawing tools make: rectangles, ellipses, text frames, frames,
// lines and buttons, each dragged out over its rectangle (a line from one
// corner to the other, as the line tool leaves it: two points), in the
// line and fill colours the format bar gives a marked shape.
#include "kernel/geometry/gvpcolor.h"
#include "kernel/geometry/gvprect.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvtextshape.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QString>

#include <map>

namespace BenchUserShapes {

// Rectangle, ellipse, text frame, frame, line, button.
constexpr quint16 kTools[] = { 3, 4, 16, 40, 2, 28 };

// The i-th shape of the page, over `rect`; none where the factory knows no
// such tool.
inline CGVDrawShape* Make(int i, const GVPRect& rect, QRandomGenerator& rng, CGVPage* page, CGVDataModel* model)
{
    const quint16 id = kTools[i % 6];
    CGVDrawShape* shape = PVDraw()->MakeNewObject(100, id, page, model);
    if (!shape)
        return nullptr;
    if (PVDraw()->IsLineType(id)) {
        // Pressed at one corner and let go at the other, one way or another.
        const bool falling = rng.bounded(2) != 0;
        YPLXPolygon line(16, 16);
        line.Insert(0, GVPPoint(rect.left, falling ? rect.top : rect.bottom), XPOLY_NORMAL);
        line.Insert(1, GVPPoint(rect.right, falling ? rect.bottom : rect.top), XPOLY_NORMAL);
        static_cast<CGVPathShape*>(shape)->ChangePathPolygon(YPLXPolyPolygon(line));
    } else {
        shape->NbcSetLogicRect(rect);
    }
    shape->SetModel(model);
    shape->SetLineColor(GVPColor(rng.bounded(0xFFFFFF)));
    shape->SetBkColor(GVPColor(rng.bounded(0xFFFFFF)));
    shape->SetBrushType(1);
    if (id == 16)
        static_cast<CGVTextShape*>(shape)->NbcSetText(QStringLiteral("Text %1").arg(i));
    return shape;
}

// How many shapes of each kind the page holds, with the points of its
// paths: a page read back must give the same.
inline std::map<std::pair<quint16, int>, int> Census(const CGVPage& page)
{
    std::map<std::pair<quint16, int>, int> kinds;
    for (unsigned long i = 0; i < page.count(); ++i) {
        const CGVDrawShape* shape = page.GetObj(i);
        const auto* path = dynamic_cast<const CGVPathShape*>(shape);
        int points = 0;
        if (path)
            for (quint16 o = 0; o < path->GetPathPoly().Count(); ++o)
                points += path->GetPathPoly().GetObject(o)->GetPointCount();
        ++kinds[{ shape->GetObjIdentifier(), points }];
    }
    return kinds;
}

} // namespace BenchUserShapes
