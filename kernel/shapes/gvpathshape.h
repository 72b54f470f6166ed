#pragma once

#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/shapes/gvtextshape.h"

// Segment kinds a path conversion asks for: 0 toggle, 1 line, 2 curve.
enum GVPPathType : qint32
{
    GVP_PATH_TOGGLE = 0,
    GVP_PATH_LINE = 1,
    GVP_PATH_CURVE = 2
};

// A shape made of outlines: lines, polylines, polygons and bezier paths.
// The path kind is its type id; it is kept in agreement with the outlines.
class CGVPathShape : public CGVTextShape
{
public:
    explicit CGVPathShape(unsigned kind);
    CGVPathShape(unsigned kind, const YPLXPolyPolygon& outlines);
    ~CGVPathShape() override;

    static CGVDrawShape* CreateType();
    static bool IsOf(GVPShapeType type);
    GVPShapeType Type() const override;
    bool IsA(GVPShapeType type) const override;

    QString GetBaseName() const override;
    unsigned short GetObjIdentifier() const override { return static_cast<unsigned short>(m_nPathKind); }
    static bool IsClosedKind(unsigned kind);

    const YPLXPolyPolygon& GetPathPoly() const { return m_aOutlines; }
    // With exactly one outline appends all its points, control points
    // included; otherwise appends nothing.
    void GetPoints(QList<GVPPoint>& points) const;
    // Copies the outlines and closes every outline of a closed kind.
    void NbcSetPathPoly(const YPLXPolyPolygon& outlines);
    // Makes the kind agree with the outlines (old ids, curves, lines) and
    // recomputes the frame.
    void ImpForceKind();
    void ImpForceLineWink();

    // Turns every segment into a line or a curve and tells the views.
    void ConvertAllSegments(GVPPathType type);
    // Changes the segment from point i of the outline; returns whether it did.
    bool ImpConvertSegment(quint16 outline, quint16 i, GVPPathType type, int keepControls);
    void ImpSetSmoothFlag(quint16 outline, quint16 point, XPolyFlags flag);

    YPLXPolyPolygon m_aOutlines;
    quint32 m_nPathKind;
};
