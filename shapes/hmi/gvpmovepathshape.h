#pragma once

#include "shapes/hmi/gvhmilink.h"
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
    // Designer start values of a freshly drawn shape.
    void DoInit() override;

    // The path line shows in the designer only: a running page hides the
    // track its linked shape travels.
    int Paint(FXPainter& painter, const GVXPaintInfoRec& info) const override;

    // The first key of the linked shape (property 1933).
    QString GetLinkPathShape() const;
    void SetLinkPathShape(const QString& name);
    // A click on the path may start or end a drag unless the class default says no.
    void DoAddCustProp() override;

    // Places the linked shape at the point of the value: (v - min) / (max - min)
    // of the path's length from its first point; while a drag holds it, the
    // value is only kept.
    void SetCurrentValue(const double& value) override;
    // Hands a changed value to the page, which writes the bound tag.
    void SetSimpleValue(const double& value) override;
    // The pointer drags the linked shape along the path; the release hands
    // the value it shows to the page, once. A click on the path without a
    // move sets the value under it.
    void OnLButtonDown(unsigned flags, CPoint point) override;
    void OnMouseMove(unsigned flags, CPoint point) override;
    void OnLButtonUp(unsigned flags, CPoint point) override;
    // The linked shape found afresh, without keeping it; null in design mode.
    CGVDrawShape* UpdateNow();

    void AssignOwn(const CGVDrawShape& src);

    // 1 from an accepted press until the release.
    qint32 m_bDragging = 0;
    // Whether the present drag has moved the linked shape, and the value
    // it stands for there.
    bool m_bMoved = false;
    double m_dDragValue = 0.0;
    // The shape moved along the path; not owned. The page may set it too;
    // it is cleared when that shape goes away.
    CGVDrawShape* m_pLinkShape = nullptr;

private:
    // Whether the operator may drive the value now.
    bool MayDrag() const;
    // Dragged since the press: the linked shape shows the dragged value.
    bool held() const;
    // The value for a pointer position, steps applied, and the point on the
    // path that shows it; false when no segment lies under the nearest point.
    bool ValueAt(const CPoint& point, double& value, GVPPoint& at) const;

    GVHmiShapeLink m_link{ &m_pLinkShape };
};
