#ifndef GVPDXFHATCHENTITY_H
#define GVPDXFHATCHENTITY_H

#include "Panelwright/import/gvpdxfbasicentity.h"

#include <QtCore/QVector>

// One edge of an edge boundary path, by its 72 value.
class CGVPDXFEdgeType
{
public:
    explicit CGVPDXFEdgeType(qint32 type) : m_type(type) {}
    virtual ~CGVPDXFEdgeType();
    CGVPDXFEdgeType(const CGVPDXFEdgeType&) = delete;
    CGVPDXFEdgeType& operator=(const CGVPDXFEdgeType&) = delete;

    // Stores the pair when it is one of the edge's codes.
    virtual bool ReadGroupCode(CGVPDXFGroupReader& reader) = 0;

    qint32 m_type;
};

class CGVPDXFEdgeTypeLine : public CGVPDXFEdgeType
{
public:
    CGVPDXFEdgeTypeLine() : CGVPDXFEdgeType(1) {}
    bool ReadGroupCode(CGVPDXFGroupReader& reader) override;

    CGVPDXFPoint m_start;
    CGVPDXFPoint m_end;
};

class CGVPDXFEdgeTypeCircularArc : public CGVPDXFEdgeType
{
public:
    CGVPDXFEdgeTypeCircularArc() : CGVPDXFEdgeType(2) {}
    bool ReadGroupCode(CGVPDXFGroupReader& reader) override;

    CGVPDXFPoint m_center;
    double m_radius = 0.0;
    double m_startAngle = 0.0;
    double m_endAngle = 0.0;
    qint32 m_counterClockwise = 0;
};

class CGVPDXFEdgeTypeEllipticalArc : public CGVPDXFEdgeType
{
public:
    CGVPDXFEdgeTypeEllipticalArc() : CGVPDXFEdgeType(3) {}
    bool ReadGroupCode(CGVPDXFGroupReader& reader) override;

    CGVPDXFPoint m_center;
    // End of the major axis, relative to the centre.
    CGVPDXFPoint m_majorAxis;
    double m_ratio = 0.0;
    double m_startAngle = 0.0;
    double m_endAngle = 0.0;
    qint32 m_counterClockwise = 0;
};

// Knots, weights and control points are swallowed, not stored.
class CGVPDXFEdgeTypeSpline : public CGVPDXFEdgeType
{
public:
    CGVPDXFEdgeTypeSpline() : CGVPDXFEdgeType(4) {}
    bool ReadGroupCode(CGVPDXFGroupReader& reader) override;

    qint32 m_degree = 0;
    qint32 m_rational = 0;
    qint32 m_periodic = 0;
    qint32 m_knotCount = 0;
    qint32 m_controlCount = 0;
};

// A polyline path (vertices) until its 92 flags lack the bit value 2; then
// an edge path.
class CGVPDXFBoundaryPath
{
public:
    CGVPDXFBoundaryPath() = default;
    ~CGVPDXFBoundaryPath();
    CGVPDXFBoundaryPath(const CGVPDXFBoundaryPath&) = delete;
    CGVPDXFBoundaryPath& operator=(const CGVPDXFBoundaryPath&) = delete;

    // Offers one pair to the path; false when the path does not take it.
    bool ReadGroupCode(CGVPDXFGroupReader& reader);

    qint32 m_flags = 0;
    bool m_isPolyline = true;
    qint32 m_vertexCount = 0;
    // x and y of the vertices that arrived, at most m_vertexCount.
    QVector<CGVPDXFPoint> m_vertices;
    QVector<CGVPDXFEdgeType*> m_edges;

private:
    bool m_hasVertexArray = false;
    qint32 m_vertexIndex = 0;
};

class CGVPDXFHatchEntity : public CGVPDXFBasicEntity
{
public:
    CGVPDXFHatchEntity() : CGVPDXFBasicEntity(DXF_HATCH) {}
    ~CGVPDXFHatchEntity() override;
    void ReadGroupCode(CGVPDXFGroupReader& reader) override;

    // 1 solid fill, 0 pattern.
    qint32 m_solidFill = 0;
    qint32 m_pathCount = 0;
    // The paths that arrived, at most m_pathCount.
    QVector<CGVPDXFBoundaryPath*> m_paths;

private:
    void ClearPaths();

    bool m_inBoundary = false;
    qint32 m_pathIndex = -1;
};

#endif // GVPDXFHATCHENTITY_H
