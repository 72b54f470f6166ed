#pragma once

#include "shapes/hmi/gvhmiwidget.h"

class CGVFlowTextItemShapeGeoData : public CGVRectShapeGeoData
{
};

// Flow text card: a title over lists of items.
class CGVFlowTextItemShape : public CGVHmiWidget<CGVRectShape, CGVFlowTextItemShape, CGVFlowTextItemShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 161;
    static constexpr const char* kBaseName = "flowtext";

    CGVFlowTextItemShape();
    ~CGVFlowTextItemShape() override;

    void AssignOwn(const CGVDrawShape& src);
    // The rectangle record, then the title and item heights.
    void WriteData(QDataStream& s) override;
    void ReadData(QDataStream& s) override;

    // Heights of the title band and of one item row, in logical units.
    qint32 m_nTitleHeight = 40;
    qint32 m_nItemHeight = 30;
};
