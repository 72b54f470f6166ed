#pragma once

// Helpers of the chart build tests: tables by series, the built chart
// group and the shapes in it.

#include "kernel/model/gvpobjlist.h"
#include "kernel/shapes/gvarccircshape.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "shapes/chart/gvpchartdata.h"
#include "shapes/chart/gvpchartshape.h"

#include <QtCore/QVector>

#include <functional>
#include <typeinfo>

const double kGap = CGVPChartData::kMissing;

// series[r][c]: chart row r (a table column, the chart switching them) in
// category c.
inline CGVPChartData* seriesTable(const QVector<QVector<double>>& series)
{
    const int R = series.size();
    const int C = R ? series[0].size() : 0;
    auto* t = new CGVPChartData(qint16(R), qint16(C));
    for (int r = 0; r < R; ++r)
        for (int c = 0; c < C; ++c)
            t->m_values[r * C + c] = series[r][c];
    return t;
}

// The build space from the origin; a chart placed there keeps its drawing
// where the axes put it.
inline GVPRect buildRect()
{
    return GVPRect(0, 0, 549, 549);
}

inline CGVGroupShape* chartGroup(const CGVPChartShape& chart)
{
    if (chart.GetCompCount() == 0)
        return nullptr;
    return dynamic_cast<CGVGroupShape*>(chart.GetObj(chart.GetCompCount() - 1));
}

inline void walk(const CGVDrawShape* shape, const std::function<void(const CGVDrawShape*)>& f)
{
    f(shape);
    if (const auto* g = dynamic_cast<const CGVGroupShape*>(shape))
        for (unsigned long i = 0; i < g->GetCompCount(); ++i)
            walk(g->GetObj(i), f);
}

// Plain rectangles (blocks, bars, boxes) filled in colour.
inline QVector<GVPRect> blocks(const CGVDrawShape* root, quint32 colour)
{
    QVector<GVPRect> out;
    walk(root, [&](const CGVDrawShape* s) {
        if (typeid(*s) == typeid(CGVRectShape) && quint32(s->GetBkColor()) == colour)
            out << s->GetSnapRect();
    });
    return out;
}

inline QVector<const CGVPathShape*> paths(const CGVDrawShape* root, unsigned kind,
                                          const std::function<bool(const CGVPathShape*)>& keep = {})
{
    QVector<const CGVPathShape*> out;
    walk(root, [&](const CGVDrawShape* s) {
        const auto* p = dynamic_cast<const CGVPathShape*>(s);
        if (p && p->GetObjIdentifier() == kind && (!keep || keep(p)))
            out << p;
    });
    return out;
}

// The path kinds the kernel reports: an open path made as kind 10 reports
// 9 (2 when it is a single segment), a closed filled one made as kind 11
// reports 8.
const unsigned kOpenPath = 9;
const unsigned kFilledPath = 8;

// Symbols of a row: filled in its colour, outlined in black.
inline int symbolCount(const CGVDrawShape* root, quint32 colour)
{
    return paths(root, kFilledPath, [&](const CGVPathShape* p) {
               return quint32(p->GetBkColor()) == colour && quint32(p->GetLineColor()) == 0;
           }).size();
}

inline QVector<const CGVPathShape*> lines(const CGVDrawShape* root, quint32 colour)
{
    QVector<const CGVPathShape*> out;
    walk(root, [&](const CGVDrawShape* s) {
        const auto* p = dynamic_cast<const CGVPathShape*>(s);
        if (p && (p->GetObjIdentifier() == kOpenPath || p->GetObjIdentifier() == 2)
            && quint32(p->GetLineColor()) == colour)
            out << p;
    });
    return out;
}

inline QVector<GVPPoint> points(const CGVPathShape* p, int outline = 0)
{
    QVector<GVPPoint> out;
    const YPLXPolyPolygon& poly = p->GetPathPoly();
    if (outline >= poly.Count())
        return out;
    const YPLXPolygon& o = *poly.GetObject(quint16(outline));
    for (quint16 i = 0; i < o.GetPointCount(); ++i)
        out << o[i];
    return out;
}

inline QVector<const CGVArcCircShape*> arcs(const CGVDrawShape* root)
{
    QVector<const CGVArcCircShape*> out;
    walk(root, [&](const CGVDrawShape* s) {
        if (const auto* a = dynamic_cast<const CGVArcCircShape*>(s))
            out << a;
    });
    return out;
}
