#pragma once

#include "kernel/geometry/gvprect.h"
#include "kernel/geometry/yplcontainer.h"

#include <QtCore/QList>
#include <QtCore/QString>

class CGVDrawShape;
class GVBasePainter;
class QDataStream;

// A point of a shape where a connector can start or end. The position is
// kept relative to the owner's snap rectangle (1/10000 of its extent, or
// logical units with m_bNoPercent), or as a page point while the owner
// transforms itself (m_bReallyAbsolute).
class CGVPortShape
{
public:
    // Style 6 in the designer, 0 in the runtimes.
    CGVPortShape();
    // At pos, non-percent unless percent is set, with that alignment.
    CGVPortShape(const GVPPoint& pos, int percent, short align);
    CGVPortShape(const CGVPortShape&) = default;
    CGVPortShape& operator=(const CGVPortShape&) = default;
    virtual ~CGVPortShape();

    GVPPoint GetAbsolutePos(const CGVDrawShape* shape) const;
    void SetAbsolutePos(const GVPPoint& p, const CGVDrawShape* shape);
    void SetReallyAbsolute(int on, const CGVDrawShape* shape);

    long GetAlignAngle() const;
    void SetAlignAngle(long angle);
    static long EscDirToAngle(quint16 dir);
    static quint16 EscAngleToDir(long angle);

    void Rotate(const GVPPoint& ref, long angle, double sn, double cs, const CGVDrawShape* shape);
    void Mirror(const GVPPoint& p1, const GVPPoint& p2, long angle, const CGVDrawShape* shape);
    void Mirror(const GVPPoint& p1, const GVPPoint& p2, const CGVDrawShape* shape);
    void Shear(const GVPPoint& ref, long angle, double tn, int vertical, const CGVDrawShape* shape);

    // Within 3 units of the absolute position in both axes.
    bool IsHit(const GVPPoint& p, const CGVDrawShape* shape) const;
    // A repaint hook; the views repaint whole shapes.
    void Invalidate(const CGVDrawShape*) const {}
    // The single-port marker of the port under the pointer.
    void Draw(GVBasePainter& painter, const CGVDrawShape* shape) const;
    // The stored position as it is.
    virtual GVPPoint GetLinkPoint() const { return m_ptPortPos; }
    // The side of the owner's centre p lies on: 1 above, 2 right, 3 below,
    // 4 left, 5 near the centre.
    virtual int GetNewDirection(const GVPPoint& p, const CGVDrawShape* shape) const;

    // ---- designer: marker style (m_nPortUser1) and kind (m_nPortUser2) ----
    int GetPortStyle() const { return m_nPortUser1; }
    void SetPortStyle(int style) { m_nPortUser1 = style; }
    bool IsOutPort() const { return m_nPortUser2 == 1; }
    bool IsInPort() const { return m_nPortUser2 == 2; }
    bool IsPlainPort() const { return m_nPortUser2 != 1 && m_nPortUser2 != 2; }
    void SetOutPort() { m_nPortUser2 = 1; }
    void SetInPort() { m_nPortUser2 = 2; }
    void ClearPortKind() { m_nPortUser2 = 0; }
    // Kind 1 or 2 (m_nPortUser2) and the value such a port carries; the value is not stored.
    int GetPortKind() const { return m_nPortUser2; }
    // Index in the owner's port list; -1 without an owner or when not there.
    int GetIndexInOwner() const;
    // Side of the owner's snap rectangle: 1 left, 2 top, 3 right, 4 bottom, 0 none.
    int GetSide() const;

    // Position, escape directions, id, alignment, first user integer and
    // both flags equal; what a connector end compares its glue point by.
    bool IsSameGluePoint(const CGVPortShape& other) const;

    // Connectors of the owner that start or end at this port. Each query
    // remembers the owner in m_pPortOwner.
    int IsAlreadyLinked(CGVDrawShape* owner);
    int GetLinkCount(CGVDrawShape* owner);
    void GetAllLinks(QList<CGVDrawShape*>& links, CGVDrawShape* owner);
    void GetAllFromLinks(QList<CGVDrawShape*>& links, CGVDrawShape* owner);
    void GetAllToLinks(QList<CGVDrawShape*>& links, CGVDrawShape* owner);
    // The shapes at the far ends of those connectors; the number appended.
    virtual int GetLinkShapes(QList<CGVDrawShape*>& shapes, CGVDrawShape* owner);
    virtual int GetLinkToThisPortShapes(QList<CGVDrawShape*>& shapes, CGVDrawShape* owner);
    virtual int GetLinkFromThisPortShapes(QList<CGVDrawShape*>& shapes, CGVDrawShape* owner);

    GVPPoint m_ptPortPos;
    quint16 m_nEscDir = 0;
    quint16 m_nPortId = 0;
    quint16 m_nAlign = 0;
    quint32 m_bNoPercent : 1;
    quint32 m_bReallyAbsolute : 1;
    // Run-time marker a connector end clears when its creation ends, and
    // the designer's mark for RemoveMarkedPorts; not stored.
    qint32 m_nRunMark = 0;
    qint32 m_nPortType = 1;
    QString m_sPortName;
    qint32 m_nPortUser1 = 0;
    qint32 m_nPortUser2 = 0;
    double m_dPortValue = 0.0;
    CGVDrawShape* m_pPortOwner = nullptr;

private:
    void ImpDesignerDraw(GVBasePainter& painter, const CGVDrawShape* shape) const;
    // The point the stored offset is measured from, and the snap rectangle.
    GVPPoint ReferencePoint(const CGVDrawShape* shape, GVPRect& snap) const;
    // Stores a transformed position in the port's current form.
    void StorePosition(const GVPPoint& p, const CGVDrawShape* shape);
    GVPPoint CurrentPosition(const CGVDrawShape* shape) const;
    // The owner's connectors whose start (tail) or end is this port.
    QList<CGVDrawShape*> LinksAtPort(CGVDrawShape* owner, bool starting, bool ending);
};

QDataStream& operator<<(QDataStream& s, const CGVPortShape& port);
QDataStream& operator>>(QDataStream& s, CGVPortShape& port);

// The ports of one shape, owned, kept in ascending id order by Insert.
class CGVPortShapeList
{
public:
    CGVPortShapeList();
    CGVPortShapeList(const CGVPortShapeList& other);
    CGVPortShapeList& operator=(const CGVPortShapeList& other);
    ~CGVPortShapeList();

    void Clear();
    // Deletes the port at index; an index past the end does nothing.
    void Delete(quint16 index);
    // Deletes every port with a non-zero marker, the highest index first.
    void RemoveMarkedPorts();
    // Inserts a copy and returns its index; zero or taken ids get a free one.
    quint16 Insert(const CGVPortShape& port);
    quint16 FindGluePoint(quint16 id) const;
    quint16 GetCount() const { return quint16(m_aList.Count()); }
    CGVPortShape* GetObject(quint16 index) const { return static_cast<CGVPortShape*>(m_aList.GetObject(index)); }

    void SetReallyAbsolute(int on, const CGVDrawShape* shape);
    void Rotate(const GVPPoint& ref, long angle, double sn, double cs, const CGVDrawShape* shape);
    void Mirror(const GVPPoint& p1, const GVPPoint& p2, long angle, const CGVDrawShape* shape);
    void Mirror(const GVPPoint& p1, const GVPPoint& p2, const CGVDrawShape* shape);
    void Shear(const GVPPoint& ref, long angle, double tn, int vertical, const CGVDrawShape* shape);
    void Invalidate(const CGVDrawShape* shape) const;
    // The index of the first port hit, scanning up from the first or down
    // from the last; with next, ports up to and including the one with id
    // are passed over first. -1 when none is hit.
    int HitTest(const GVPPoint& p, const CGVDrawShape* shape, int fromFirst, int next, quint16 id) const;

    // Marks every port of the owner: in the Linux runtime in the owner's
    // port style (property 1202); in the designer and the Windows runtime
    // with one pen and brush by the global port style, each port drawing
    // its own marker.
    void DrawAll(GVBasePainter& painter, const CGVDrawShape* owner) const;
    // The side of rect that p is nearest: 1 left, 2 top, 3 right, 4 bottom, 5 centre.
    static int GetDirMode(const GVPPoint& p, const GVPRect& rect);

private:
    void ImpWindowsDrawAll(GVBasePainter& painter, const CGVDrawShape* owner) const;
    YPLContainer m_aList;
};

QDataStream& operator<<(QDataStream& s, const CGVPortShapeList& list);
QDataStream& operator>>(QDataStream& s, CGVPortShapeList& list);
