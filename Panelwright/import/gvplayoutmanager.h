#pragma once

#include <QtCore/QList>
#include <QtCore/QtGlobal>

class CGVDrawShape;
class CGVPage;
class GVPPoint;

// Base of every automatic layout of a page: the shapes split into nodes and
// connectors, the spacings, and the rules by which a layout reads a shape's
// size and moves it. One object serves one run: construct, SetLayoutShapes,
// DoLayout (or the layout's own operation), destroy. Shapes are not owned.
class CGVPLayoutManager
{
public:
    CGVPLayoutManager();
    virtual ~CGVPLayoutManager();

    // Stores the page and sorts the shapes, in their order, into the link
    // list (connectors) and the node list (every other shape); the has-nodes
    // flag, which is also the result.
    virtual int SetLayoutShapes(CGVPage* page, const QList<CGVDrawShape*>& shapes);
    virtual void DoLayout();
    // Progress in percent; nobody listens.
    virtual void OnLayoutProgress(int& percent);

    // True for a connector (a CGVLinkShape).
    static bool IsConnector(const CGVDrawShape* shape);
    // Puts the top-left corner of the shape's snap rectangle at the target
    // through CGVDrawShape::Move; a shape already there is not touched.
    static void MoveShapeTo(CGVDrawShape* shape, const GVPPoint& target);
    // The last step of every layout: every non-connector shape of the page,
    // laid out or not, moves by one offset so that their bounds begin at
    // (40, 40). A page without such shapes stays as it is.
    static void ShiftPageToMargin(CGVPage* page);
    void ShiftToMargin() { ShiftPageToMargin(m_pPage); }

    QList<CGVDrawShape*> m_aNodes;
    QList<CGVDrawShape*> m_aLinks;
    qint32 m_bHasNodes = 0;
    float m_fVertSpacing = 10.0f;
    float m_fHorzSpacing = 10.0f;
    CGVPage* m_pPage = nullptr;
    // Handed on by the layered layout to its engine; the others ignore it.
    qint32 m_nEngineOption = 1;
};

// One group of shapes of the layered layout engine; the shapes are not owned.
class CGVPShapeSet
{
public:
    CGVPShapeSet();
    virtual ~CGVPShapeSet();

    QList<CGVDrawShape*> m_aShapes;
};
