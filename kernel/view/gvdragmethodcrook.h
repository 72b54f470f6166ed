#pragma once

#include "kernel/geometry/yplfraction.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/view/gvdragmethod.h"

class YPLXPolyPolygon;

// Appends the raster of bendable lines over rect: ny + 1 rows of nx
// segments, then nx + 1 columns of ny segments, each a bezier of its own.
void ImplAddDragRaster(YPLXPolyPolygon& poly, const GVPRect& rect, quint16 nx, quint16 ny);
// The raster counts of a rectangle of the given device-pixel extent: one
// cell per 30 pixels, 4 to 15 cells a side.
void ImplDragRasterCounts(const GVPRect& pixelRect, quint16& nx, quint16& ny);

// Bends the marks around a circle so that the opposite edge stays put.
class GVPDragCrook : public CGVDragMethod
{
public:
    explicit GVPDragCrook(CGVDragView& view);

    GVP_DRAGMETHOD_TYPE(GVPDragCrook, CGVDragMethod)

    void TakeComment(QString& comment) const override;
    int Beg() override;
    void MovAllPoints() override;
    void MovPoint(GVPPoint& point, const GVPPoint& offset) override;
    void Mov(const GVPPoint& pos) override;
    int End(int copy) override;
    int GetPointer() const override { return 36; }

    int IsValid() const { return m_bValid; }
    qint64 GetAngle() const { return m_nAngle; }
    const GVPPoint& GetRadius() const { return m_aRad; }
    const GVPPoint& GetCenter() const { return m_aCenter; }
    const YPLFraction& GetFactor() const { return m_aFact; }
    int IsResize() const { return m_bResize; }
    int IsContortion() const { return m_bContortion; }

protected:
    void ImpMovPoint(GVPPoint& point, GVPPoint* c1, GVPPoint* c2, const GVPPoint& offset, double& sn,
                     double& cs) const;

    GVPRect m_aMarkRect;
    GVPPoint m_aMarkCenter;
    GVPPoint m_aCenter;
    GVPPoint m_aStart;
    YPLFraction m_aFact = YPLFraction(1, 1);
    GVPPoint m_aRad;
    qint32 m_bContortionAllowed = 0;
    qint32 m_bNoContortionAllowed = 0;
    qint32 m_bContortion = 0;
    qint32 m_bResizeAllowed = 0;
    qint32 m_bResize = 0;
    qint32 m_bRotateAllowed = 0;
    qint32 m_bRotate = 0;
    qint32 m_bVertical = 0;
    qint32 m_bValid = 0;
    qint32 m_bLft = 0;
    qint32 m_bRgt = 0;
    qint32 m_bUpr = 0;
    qint32 m_bLwr = 0;
    qint32 m_bAtCenter = 0;
    qint64 m_nAngle = 0;
    qint64 m_nMarkSize = 0;
    qint32 m_eMode = 0;
};

// Drags one corner of the marked rectangle and maps the marks into the
// resulting quadrilateral.
class GVPDragDistort : public CGVDragMethod
{
public:
    explicit GVPDragDistort(CGVDragView& view);

    GVP_DRAGMETHOD_TYPE(GVPDragDistort, CGVDragMethod)

    void TakeComment(QString& comment) const override;
    int Beg() override;
    void MovAllPoints() override;
    void Mov(const GVPPoint& pos) override;
    int End(int copy) override;
    int GetPointer() const override { return 28; }

    const YPLXPolygon& GetDistortPoly() const { return m_aDistortedRect; }
    quint16 GetCorner() const { return m_nPolyPt; }

protected:
    GVPRect m_aMarkRect;
    YPLXPolygon m_aDistortedRect;
    quint16 m_nPolyPt = 0;
    qint32 m_bContortionAllowed = 0;
    qint32 m_bNoContortionAllowed = 0;
    qint32 m_bContortion = 0;
};
