#pragma once

#include "shapes/hmi/gvhmihostedwidget.h"

class CHMIEventWidgetShapeData : public CGVRectShapeGeoData
{
};

// Event list.
class CHMIEventWidgetShape : public CGVHmiHostedWidget<CHMIEventWidgetShape, CHMIEventWidgetShapeData>
{
public:
    static constexpr quint16 kIdentifier = 197;
    static constexpr const char* kBaseName = "realtimecontrol";

    CHMIEventWidgetShape();
    ~CHMIEventWidgetShape() override;
};
