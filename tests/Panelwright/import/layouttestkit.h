#pragma once

#include "Panelwright/import/gvplayoutmanager.h"
#include "kernel/geometry/gvprect.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvrectshape.h"
#include "tests/kernel/shapes/linktestkit.h"

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QStringList>

// Helpers of the layout tests.

// A rectangle that counts the moves it is given.
class CountingRect : public CGVRectShape
{
public:
    explicit CountingRect(const GVPRect& r) : CGVRectShape(r) {}
    void Move(const GVPSize& size) override
    {
        ++moves;
        CGVRectShape::Move(size);
    }
    int moves = 0;
};

inline CountingRect* addShape(CGVPage* page, int x, int y, int w, int h)
{
    auto* shape = new CountingRect(GVPRect(x, y, x + w, y + h));
    shape->SetPage(page);
    page->InsertObject(shape);
    return shape;
}

inline QPoint topLeft(const CGVDrawShape* shape)
{
    const GVPRect& r = shape->GetSnapRect();
    return QPoint(r.left, r.top);
}

// Every shape of the page in page order, connectors included.
inline QList<CGVDrawShape*> pageShapes(const CGVPage* page)
{
    QList<CGVDrawShape*> shapes;
    for (unsigned long i = 0; i < page->count(); ++i)
        shapes.append(page->GetObj(i));
    return shapes;
}

// The union of the current bounds of the page's non-connector shapes.
inline QPoint drawingOrigin(const CGVPage* page)
{
    GVPRect bounds;
    for (unsigned long i = 0; i < page->count(); ++i)
        if (!CGVPLayoutManager::IsConnector(page->GetObj(i)))
            bounds.Union(page->GetObj(i)->GetCurrentBoundRect());
    return QPoint(bounds.left, bounds.top);
}

// Records the top-left corners of the nodes when a layout reports 100,
// which it does before the closing shift.
template <class Layout>
class ProbedLayout : public Layout
{
public:
    using Layout::Layout;
    void OnLayoutProgress(int& percent) override
    {
        reports.append(percent);
        if (percent != 100)
            return;
        beforeShift.clear();
        for (CGVDrawShape* shape : this->m_aNodes)
            beforeShift.append(topLeft(shape));
    }
    QList<int> reports;
    QList<QPoint> beforeShift;
};

inline QString pointsText(const QList<QPoint>& points)
{
    QStringList parts;
    for (const QPoint& p : points)
        parts << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
    return parts.join(QLatin1Char(' '));
}

// A connector glued, as one drawn in the designer is, to a vertex glue point
// at each end: from the right side of a to the left side of b.
inline CGVLinkShape* addGluedLink(CGVPage* page, CGVDrawShape* a, CGVDrawShape* b)
{
    CGVLinkShape* link = addLink(page, a, b);
    for (GVPObjConnection* con : { &link->m_aCon1, &link->m_aCon2 }) {
        con->bBestConnection = con->bBestVertex = 0;
        con->bAutoVertex = 1;
        con->bAutoCorner = 0;
        con->nConId = con == &link->m_aCon1 ? 1 : 3;
    }
    link->SetRectsDirty();
    return link;
}
