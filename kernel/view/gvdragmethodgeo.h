/*
 * Declares four drag methods that change the marked objects by a geometric rule: scaling, turning,
 * slanting and mirroring. The view creates one of them when a gesture starts, calls Beg once,
 * feeds it pointer positions through Mov and finishes with End. A Beg that returns 0 makes the
 * view drop the method again. The values of the running gesture live in the members of the method,
 * so they go away with it.
 */
#pragma once

#include "kernel/geometry/yplfraction.h"
#include "kernel/view/gvdragmethod.h"

// Scales the marks by two fractions about reference point 1.
class GVPDragResize : public CGVDragMethod
{
public:
    explicit GVPDragResize(CGVDragView& view);

    GVP_DRAGMETHOD_TYPE(GVPDragResize, CGVDragMethod)

    void TakeComment(QString& comment) const override;
    int Beg() override;
    void MovPoint(GVPPoint& point, const GVPPoint& offset) override;
    void Mov(const GVPPoint& pos) override;
    int End(int copy) override;
    int GetPointer() const override;

    const YPLFraction& GetXFact() const { return m_aXFact; }
    const YPLFraction& GetYFact() const { return m_aYFact; }

protected:
    // Both factors start at 1/1, the value that leaves a length unchanged.
    YPLFraction m_aXFact = YPLFraction(1, 1);
    YPLFraction m_aYFact = YPLFraction(1, 1);
};

// Turns the marks about the rotation centre handle.
class GVPDragRotate : public CGVDragMethod
{
public:
    explicit GVPDragRotate(CGVDragView& view);

    // The type token lets the view recognise this method through Type(): it keeps the reference
    // handles visible while marks are being turned.
    GVP_DRAGMETHOD_TYPE(GVPDragRotate, CGVDragMethod)

    void TakeComment(QString& comment) const override;
    int Beg() override;
    void MovPoint(GVPPoint& point, const GVPPoint& offset) override;
    void Mov(const GVPPoint& pos) override;
    int End(int copy) override;
    int GetPointer() const override { return 32; }

    qint64 GetAngle() const { return m_nAngle; }
    int IsWrappedBackwards() const { return m_bRight; }

protected:
    // Sine 0 and cosine 1 belong to an angle of 0, so the three values agree before the first move
    // and have to be changed together.
    double m_fSin = 0.0;
    double m_fCos = 1.0;
    qint64 m_nAngle0 = 0;
    qint64 m_nAngle = 0;
    qint32 m_bRight = 0;
};

// Slants the marks along one axis, optionally scaling across it.
class GVPDragShear : public CGVDragMethod
{
public:
    // The view passes a true slant when an edge handle is dragged in rotate mode, and a false one
    // in the shear and distort modes.
    GVPDragShear(CGVDragView& view, int slant);

    GVP_DRAGMETHOD_TYPE(GVPDragShear, CGVDragMethod)

    void TakeComment(QString& comment) const override;
    int Beg() override;
    void MovPoint(GVPPoint& point, const GVPPoint& offset) override;
    void Mov(const GVPPoint& pos) override;
    int End(int copy) override;
    int GetPointer() const override { return m_bVertical ? 34 : 33; }

    qint64 GetAngle() const { return m_nAngle; }
    const YPLFraction& GetFactor() const { return m_aFact; }
    int IsVertical() const { return m_bVertical; }
    int IsResize() const { return m_bResize; }
    int IsSlant() const { return m_bSlant; }

protected:
    YPLFraction m_aFact = YPLFraction(1, 1);
    qint64 m_nAngle0 = 0;
    qint64 m_nAngle = 0;
    // The tangent of angle 0, matching the start value of m_nAngle.
    double m_fTan = 0.0;
    qint32 m_bVertical = 0;
    qint32 m_bResize = 0;
    qint32 m_bUpSideDown = 0;
    qint32 m_bSlant = 0;
};

// Mirrors the marks at the axis between the two reference handles.
class GVPDragMirror : public CGVDragMethod
{
public:
    explicit GVPDragMirror(CGVDragView& view);

    GVP_DRAGMETHOD_TYPE(GVPDragMirror, CGVDragMethod)

    void TakeComment(QString& comment) const override;
    int Beg() override;
    void MovPoint(GVPPoint& point, const GVPPoint& offset) override;
    void Mov(const GVPPoint& pos) override;
    int End(int copy) override;
    int GetPointer() const override { return 35; }

    int IsMirrored() const { return m_bMirrored; }

protected:
    bool ImpCheckSide(const GVPPoint& p) const;

    GVPPoint m_aDif;
    qint64 m_nAngle = 0;
    qint32 m_bMirrored = 0;
    qint32 m_bSide0 = 0;
};
