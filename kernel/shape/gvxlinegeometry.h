#pragma once

#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"

#include <vector>

class GVPXItemSet;
class YPLXDash;

// Fills dashes with (mark, gap) pairs, dots first; returns the pattern's
// full length, 0 when the dash has neither dots nor dashes.
double ImpCreateDotDashArray(std::vector<double>& dashes, const YPLXDash& dash, int lineWidth);

// The line values read from an item set: held by the pack and copied
// whole into the geometry built with it.
struct ImpLineStyleValues
{
    quint16 nJoint = 0;
    YPLXPolygon aStartArrow;
    YPLXPolygon aEndArrow;
    qint32 nLineWidth = 0;
    qint32 nStartWidth = 0;
    qint32 nEndWidth = 0;
    std::vector<double> aDotDashArray;
    double fFullDotDashLen = 0.0;
    double fDegreeStepWidth = 10.0;
};

// The line items of one item set, read once for building line geometry.
class ImpLineStyleParameterPack : public ImpLineStyleValues
{
public:
    enum : quint32
    {
        START_CENTERED = 0x01,
        END_CENTERED = 0x02,
        FORCE_HAIRLINE = 0x10,
        SOLID_LINE = 0x20
    };

    ImpLineStyleParameterPack(const GVPXItemSet& set, bool forceHairline);

    quint32 nFlags = 0;
};

// Collects the line pieces of a shape's outline polygons.
class ImpLineGeometryCreator
{
public:
    ImpLineGeometryCreator(const ImpLineStyleParameterPack& pack, YPLXPolyPolygon& linePoly,
                           YPLXPolyPolygon& areaPoly, int lineDraft)
        : m_rPack(pack), m_rLinePoly(linePoly), m_rAreaPoly(areaPoly), m_bLineDraft(lineDraft)
    {
    }

    // A polygon of more than one point becomes one line piece.
    void ImpCreateLineGeometry(const YPLXPolygon& poly);

    const ImpLineStyleParameterPack& m_rPack;
    YPLXPolyPolygon& m_rLinePoly;
    YPLXPolyPolygon& m_rAreaPoly;
    int m_bLineDraft;
};

// A shape's line as polygons with the line attributes it was built with.
// Made by CGVDrawShape::CreateLinePoly; the caller deletes it.
class GVXLineGeometry : public ImpLineStyleValues
{
public:
    enum : quint32
    {
        FORCE_ONE_PIXEL = 0x01,
        FORCE_TWO_PIXEL = 0x02
    };

    GVXLineGeometry(const YPLXPolyPolygon& linePoly, const YPLXPolyPolygon& areaPoly,
                    const ImpLineStyleParameterPack& pack, int forceOnePixel, int forceTwoPixel);

    YPLXPolyPolygon aLinePolyPolygon;
    YPLXPolyPolygon aAreaPolyPolygon;
    quint32 nPackFlags = 0;
    quint32 nForceFlags = 0;
};
