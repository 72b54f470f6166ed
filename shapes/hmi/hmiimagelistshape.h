#pragma once

#include "shapes/hmi/gvhmiwidget.h"

class QImage;

class CHMIImageListShapeGeoData : public CGVRectShapeGeoData
{
};

// One picture of a list, chosen by value: the value truncated picks a
// non-empty line of property 1100, which names a file of the media folder.
class CHMIImageListShape : public CGVHmiWidget<CGVRectShape, CHMIImageListShape, CHMIImageListShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 179;
    static constexpr const char* kBaseName = "simpplegauge";
    static constexpr const char* kDesignerBaseName = "imagelist";

    CHMIImageListShape();
    ~CHMIImageListShape() override;

    // A changed value loads its line's picture; an equal one does nothing.
    void SetCurrentValue(const double& value) override;
    void DoDraw(FXPainter& painter) const override;
    // A read or copied shape shows the picture of its value at once.
    void AfterRead() override;
    void AssignOwn(const CGVDrawShape& src);

    // Null while the value picks no line; a null image when the file did
    // not load.
    QImage* m_pImage = nullptr;

private:
    void LoadPicture();
};
