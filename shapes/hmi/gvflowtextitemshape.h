#pragma once

#include "shapes/hmi/gvhmiwidget.h"

class CGVFlowTextItemShapeGeoData : public CGVRectShapeGeoData
{
};

// Flow text card: a title over two lists of items.
class CGVFlowTextItemShape : public CGVHmiWidget<CGVRectShape, CGVFlowTextItemShape, CGVFlowTextItemShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 161;
    static constexpr const char* kBaseName = "flowtext";
    static constexpr GVHmiTitle kTitle = GVHmiTitle::Caption;
    // The second item list; the property table gives it no name.
    static constexpr int kSecondListProp = 1099;

    CGVFlowTextItemShape();
    ~CGVFlowTextItemShape() override;
    // Designer start values of a freshly drawn shape.
    void DoInit() override;

    void AssignOwn(const CGVDrawShape& src);
    // The rectangle record, then the title and item heights.
    void WriteData(QDataStream& s) override;
    void ReadData(QDataStream& s) override;

    void DoDraw(FXPainter& painter) const override;
    // Sets the height to fit the title and the rows of both lists.
    void UpdateItemPos();

    // Heights of the title band and of one item row, in logical units.
    qint32 m_nTitleHeight = 40;
    qint32 m_nItemHeight = 30;
    // Non-zero: a line under every row instead of one between the lists.
    qint32 m_nItemLines = 0;
};
