/*
 * Declares one record class per DXF entity kind, each holding the plain values that its
 * ReadGroupCode override picks from the file. The constructor passes the kind constant to
 * CGVPDXFBasicEntity, and code walking an entity list uses that kind to choose the class to cast
 * to, so kind and class must agree. Defaults stand for values the file leaves out. Where kinds
 * share a layout, the derived class reuses the parent's fields and reader through a protected
 * constructor that takes the kind.
 */
#ifndef GVPDXFENTITIES_H
#define GVPDXFENTITIES_H

#include "Panelwright/import/gvpdxfbasicentity.h"

#include <QtCore/QVector>

// The geometric entity records. A code given twice keeps the last value.

class CGVPDXFLineEntity : public CGVPDXFBasicEntity
{
public:
    CGVPDXFLineEntity() : CGVPDXFBasicEntity(DXF_LINE) {}
    void ReadGroupCode(CGVPDXFGroupReader& reader) override;

    CGVPDXFPoint m_start;
    CGVPDXFPoint m_end;
};

class CGVPDXFPointEntity : public CGVPDXFBasicEntity
{
public:
    CGVPDXFPointEntity() : CGVPDXFBasicEntity(DXF_POINT) {}
    void ReadGroupCode(CGVPDXFGroupReader& reader) override;

    CGVPDXFPoint m_location;
};

// Both points are kept as the file gives them, the direction under code 11.
class CGVPDXF_XLineEntity : public CGVPDXFBasicEntity
{
public:
    CGVPDXF_XLineEntity() : CGVPDXFBasicEntity(DXF_XLINE) {}
    void ReadGroupCode(CGVPDXFGroupReader& reader) override;

    CGVPDXFPoint m_base;
    CGVPDXFPoint m_direction;
};

class CGVPDXFCircleEntity : public CGVPDXFBasicEntity
{
public:
    CGVPDXFCircleEntity() : CGVPDXFBasicEntity(DXF_CIRCLE) {}
    void ReadGroupCode(CGVPDXFGroupReader& reader) override;

    CGVPDXFPoint m_center;
    // Holds when the file gives no code 40.
    double m_radius = 1.0;

protected:
    // Lets the arc reuse the circle's fields while carrying its own kind.
    explicit CGVPDXFCircleEntity(qint32 kind) : CGVPDXFBasicEntity(kind) {}
};

// An arc can be treated as a circle wherever only centre and radius matter; the extents code
// depends on this inheritance.
class CGVPDXFArcEntity : public CGVPDXFCircleEntity
{
public:
    CGVPDXFArcEntity() : CGVPDXFCircleEntity(DXF_ARC) {}
    void ReadGroupCode(CGVPDXFGroupReader& reader) override;

    // Degrees. With neither angle given, 0 to 360 describes the full circle.
    double m_startAngle = 0.0;
    double m_endAngle = 360.0;
};

class CGVPDXFEllipseEntity : public CGVPDXFBasicEntity
{
public:
    CGVPDXFEllipseEntity() : CGVPDXFBasicEntity(DXF_ELLIPSE) {}
    void ReadGroupCode(CGVPDXFGroupReader& reader) override;

    CGVPDXFPoint m_center;
    // End of the major axis, relative to the centre.
    CGVPDXFPoint m_majorAxis;
    // Minor to major axis, and the parameter range in radians.
    double m_ratio = 1.0;
    double m_startParam = 0.0;
    // One full turn, so an ellipse without codes 41 and 42 is closed.
    double m_endParam = 6.283185307179586;
};

// TRACE, SOLID and 3DFACE: four corners.
class CGVPDXFTraceEntity : public CGVPDXFBasicEntity
{
public:
    CGVPDXFTraceEntity() : CGVPDXFBasicEntity(DXF_TRACE) {}
    void ReadGroupCode(CGVPDXFGroupReader& reader) override;

    // Filled from codes 10 to 13 and their y and z partners, in file order.
    CGVPDXFPoint m_corners[4];

protected:
    // For the solid and the 3D face, which differ from a trace in kind but not in corner layout.
    explicit CGVPDXFTraceEntity(qint32 kind) : CGVPDXFBasicEntity(kind) {}
};

// Adds nothing but the kind; the corners are read by the trace's override.
class CGVPDXFSolidEntity : public CGVPDXFTraceEntity
{
public:
    CGVPDXFSolidEntity() : CGVPDXFTraceEntity(DXF_SOLID) {}
};

class CGVPDXF3DFaceEntity : public CGVPDXFTraceEntity
{
public:
    CGVPDXF3DFaceEntity() : CGVPDXFTraceEntity(DXF_3DFACE) {}
    void ReadGroupCode(CGVPDXFGroupReader& reader) override;

    // Bit flags from code 70; 0 hides no edge.
    qint32 m_invisibleEdges = 0;
};

// The head of an old-style polyline. Its VERTEX entities and the closing SEQEND follow it as
// separate entries in the same entity list, so this record holds no points.
class CGVPDXFPolyLineEntity : public CGVPDXFBasicEntity
{
public:
    CGVPDXFPolyLineEntity() : CGVPDXFBasicEntity(DXF_POLYLINE) {}
    void ReadGroupCode(CGVPDXFGroupReader& reader) override;

    qint32 m_flags = 0;
    double m_startWidth = 0.0;
    double m_endWidth = 0.0;
};

class CGVPDXFVertexEntity : public CGVPDXFBasicEntity
{
public:
    CGVPDXFVertexEntity() : CGVPDXFBasicEntity(DXF_VERTEX) {}
    void ReadGroupCode(CGVPDXFGroupReader& reader) override;

    CGVPDXFPoint m_location;
    // Negative: the polyline's default width.
    double m_startWidth = -1.0;
    double m_endWidth = -1.0;
};

// Marks the end of a run of VERTEX entities and has no fields of its own.
class CGVPDXFSeqEndEntity : public CGVPDXFBasicEntity
{
public:
    CGVPDXFSeqEndEntity() : CGVPDXFBasicEntity(DXF_SEQEND) {}
};

struct CGVPDXFLWVertex
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    // Tangent of a quarter of the arc's angle for the segment to the next vertex: 0 is a straight
    // line, 1 a half circle.
    double bulge = 0.0;
};

// Vertex arrays grow as vertices arrive: the count the file announces sizes
// nothing, and the array holds at most that many.
class CGVPDXFLWPolyLineEntity : public CGVPDXFBasicEntity
{
public:
    CGVPDXFLWPolyLineEntity() : CGVPDXFBasicEntity(DXF_LWPOLYLINE) {}
    void ReadGroupCode(CGVPDXFGroupReader& reader) override;

    qint32 m_flags = 0;
    // The announced count, used as an upper limit. It can be larger than m_vertices.size() when
    // the file brings fewer vertices, so loops go by the array.
    qint32 m_vertexCount = 0;
    QVector<CGVPDXFLWVertex> m_vertices;

private:
    // The vertex being filled, or -1 before the first code 10. It must persist between calls
    // because each call sees a single pair.
    qint32 m_index = -1;
};

class CGVPDXFSplineEntity : public CGVPDXFBasicEntity
{
public:
    CGVPDXFSplineEntity() : CGVPDXFBasicEntity(DXF_SPLINE) {}
    void ReadGroupCode(CGVPDXFGroupReader& reader) override;

    qint32 m_flags = 0;
    qint32 m_degree = 0;
    // An upper limit, as in the lightweight polyline, and not the number of points present.
    qint32 m_controlCount = 0;
    // x and y of the control points that arrived.
    QVector<CGVPDXFPoint> m_controlPoints;

private:
    qint32 m_index = -1;
};

// Collects x and y of its vertices; a z pair is passed to the base class.
class CGVPDXFLeaderEntity : public CGVPDXFBasicEntity
{
public:
    CGVPDXFLeaderEntity() : CGVPDXFBasicEntity(DXF_LEADER) {}
    void ReadGroupCode(CGVPDXFGroupReader& reader) override;

    qint32 m_vertexCount = 0;
    QVector<CGVPDXFPoint> m_vertices;
    double m_value43 = 0.0;

private:
    // The next vertex to fill, so it starts at 0 and not at -1 as in the polyline and spline.
    qint32 m_index = 0;
};

#endif // GVPDXFENTITIES_H
