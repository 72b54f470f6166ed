#pragma once

#include "shapes/hmi/gvhmiwidget.h"

class CGVPMovePathShapeGeoData : public CGVPathShapeGeoData
{
};

// An open polyline (kind 123) along which the runtime moves another shape of
// the page, the linked shape, in proportion to a value.
class CGVPMovePathShape : public CGVHmiWidget<CGVPathShape, CGVPMovePathShape, CGVPMovePathShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 123;
    static constexpr const char* kBaseName = "movepath";
    static constexpr unsigned kPathKind = 123;

    explicit CGVPMovePathShape(unsigned kind = kPathKind);
    CGVPMovePathShape(unsigned kind, const YPLXPolyPolygon& outlines);
    CGVPMovePathShape(unsigned kind, const YPLXPolygon& outline);
    CGVPMovePathShape(const GVPPoint& a, const GVPPoint& b);
    CGVPMovePathShape(unsigned kind, GVPPoint* points, int count, const int& closed);
    ~CGVPMovePathShape() override;

    // The path line shows in the designer only: a running page hides the
    // track its linked shape travels.
    int Paint(FXPainter& painter, const GVXPaintInfoRec& info) const override;

    // The first key of the linked shape (property 1933).
    QString GetLinkPathShape() const;

    // The shape moved along the path; not owned, null until the page links it.
    CGVDrawShape* m_pLinkShape = nullptr;
};
