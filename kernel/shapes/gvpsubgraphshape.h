#pragma once

#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvtextshapegeodata.h"

// The sub-graph's geometry snapshot: what a text frame restores.
class CGVPSubGraphShapeGeoData : public CGVTextShapeGeoData
{
};

// A group that does not paint its children: on screen it shows only its
// glue points, it is hit where its children are hit, tracks a press like a
// simple control and describes itself in SVG as two nested rectangles.
class CGVPSubGraphShape : public CGVGroupShape
{
public:
    CGVPSubGraphShape();
    ~CGVPSubGraphShape() override;
    // The designer's look of a new sub-graph frame.
    void DoInit() override;

    static CGVDrawShape* CreateType();
    static bool IsOf(GVPShapeType type);
    GVPShapeType Type() const override;
    bool IsA(GVPShapeType type) const override;

    yplx::properties::BaseProperties* CreateObjectSpecificProperties() override;
    QString GetBaseName() const override;
    GVPObjGeoData* NewGeoData() const override;

    void OnLButtonDown(unsigned flags, CPoint pt) override;
    void OnLButtonDblClk(unsigned, CPoint) override {}
    void OnLButtonUp(unsigned flags, CPoint pt) override;
    void OnMouseLeave(unsigned, CPoint) override {}
    void OnMouseMove(unsigned flags, CPoint pt) override;

    void TakeObjInfo(quint8 (&info)[3]) const override;
    void SVG_Gen(QString& out, int fill) override;
    void SVG_GenFill(QString& out, const QString& prefix, const QString& suffix) override;
    int Paint(FXPainter& painter, const GVXPaintInfoRec& info) const override;
    CGVDrawShape& operator=(const CGVDrawShape& src) override;
    quint16 GetHdlCount() const override { return 8; }
    // The text frame's handles without the first; the eighth does not exist.
    GVPHdl* GetHdl(quint16 index) const override;
    // Hit where a child is hit, or on the border band of an empty one.
    int HitOnIt2(const GVPPoint& pt, quint16 tolerance) const override;
    // Draws nothing of its own.
    virtual void DoDraw(FXPainter& painter) const;

    qint32 m_bInside = 0;
    qint32 m_bDown = 0;
    qint32 m_bHoverRepaint = 1;
};
