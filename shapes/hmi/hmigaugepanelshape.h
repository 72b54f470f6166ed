#pragma once

#include "shapes/hmi/gvhmiwidget.h"

class CHMIGaugePanelShapeGeoData : public CGVRectShapeGeoData
{
};

// Panel meter with unit and title.
class CHMIGaugePanelShape : public CGVHmiWidget<CGVRectShape, CHMIGaugePanelShape, CHMIGaugePanelShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 133;
    static constexpr const char* kBaseName = "gaugepanel";

    CHMIGaugePanelShape();
    ~CHMIGaugePanelShape() override;
};
