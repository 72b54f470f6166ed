#pragma once

#include "shapes/controls/gvinputshapetype.h"
#include "shapes/controls/gvpkelvrabaseshape.h"

class CGVTimeEditShapeData : public CGVPKelvraBaseShapeGeoData
{
};

class CGVDateEditShapeData : public CGVPKelvraBaseShapeGeoData
{
};

class CGVDateTimeEditShapeData : public CGVPKelvraBaseShapeGeoData
{
};

// Time entry: writes "hh:mm:ss"; its face stays under the live editor.
class CGVTimeEditShape : public CGVPKelvraBaseShape
{
public:
    CGVTimeEditShape();
    ~CGVTimeEditShape() override;
    GV_INPUT_SHAPE_TYPE_DECL()
    QString GetBaseName() const override;
    GVPObjGeoData* NewGeoData() const override;

    int Paint(FXPainter& painter, const GVXPaintInfoRec& info) const override;
    void DoDraw(FXPainter& painter) const override;
    void DoEndEdit(QWidget* page) override;
    int ImplementEditBox(QWidget* parent, unsigned long style) override;
};

// Date entry: writes "yyyy-MM-dd"; its face stays under the live editor.
class CGVDateEditShape : public CGVPKelvraBaseShape
{
public:
    CGVDateEditShape();
    ~CGVDateEditShape() override;
    GV_INPUT_SHAPE_TYPE_DECL()
    QString GetBaseName() const override;
    GVPObjGeoData* NewGeoData() const override;

    int Paint(FXPainter& painter, const GVXPaintInfoRec& info) const override;
    void DoDraw(FXPainter& painter) const override;
    void DoEndEdit(QWidget* page) override;
    int ImplementEditBox(QWidget* parent, unsigned long style) override;
};

// Date and time entry: writes "yyyy-MM-dd hh:mm:ss"; its editor is one
// unit larger each way than the snap rectangle.
class CGVDateTimeEditShape : public CGVPKelvraBaseShape
{
public:
    CGVDateTimeEditShape();
    ~CGVDateTimeEditShape() override;
    GV_INPUT_SHAPE_TYPE_DECL()
    QString GetBaseName() const override;
    GVPObjGeoData* NewGeoData() const override;

    int Paint(FXPainter& painter, const GVXPaintInfoRec& info) const override;
    void DoDraw(FXPainter& painter) const override;
    void UpdateCtrlBox(const GVPRect& rect, const QString& text) const override;
    void DoEndEdit(QWidget* page) override;
    int ImplementEditBox(QWidget* parent, unsigned long style) override;
};
