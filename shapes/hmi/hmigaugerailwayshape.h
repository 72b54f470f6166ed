#pragma once

#include "shapes/hmi/gvhmiwidget.h"

class CHMIGaugeRailwayShapeGeoData : public CGVRectShapeGeoData
{
};

// Railway or flow-rate round gauge.
class CHMIGaugeRailwayShape : public CGVHmiWidget<CGVRectShape, CHMIGaugeRailwayShape, CHMIGaugeRailwayShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 175;
    static constexpr const char* kBaseName = "simpplegauge";

    CHMIGaugeRailwayShape();
    ~CHMIGaugeRailwayShape() override;
};
