#pragma once

#include "shapes/controls/gvinputshapetype.h"
#include "shapes/controls/gvpkelvrabaseshape.h"

// The combo box's mode: true is text mode, false index mode.
enum : int { ID_PROP_COMBOTYPE = 1951 };

class CGVEditBoxShapeData : public CGVPKelvraBaseShapeGeoData
{
};

class CGVComboBoxShapeData : public CGVPKelvraBaseShapeGeoData
{
};

class CGVSpinBoxShapeData : public CGVPKelvraBaseShapeGeoData
{
};

// Single-line text entry; with property 1310 a password entry whose face
// shows one asterisk per character.
class CGVEditBoxShape : public CGVPKelvraBaseShape
{
public:
    CGVEditBoxShape();
    ~CGVEditBoxShape() override;
    GV_INPUT_SHAPE_TYPE_DECL()
    QString GetBaseName() const override;
    GVPObjGeoData* NewGeoData() const override;

    int Paint(FXPainter& painter, const GVXPaintInfoRec& info) const override;
    void DoDraw(FXPainter& painter) const override;
    void DoEndEdit(QWidget* page) override;
    int ImplementEditBox(QWidget* parent, unsigned long style) override;
    // Property 1310: the text is a password.
    bool IsPassword() const;
};

// Choice from the item list of property 1100.
class CGVComboBoxShape : public CGVPKelvraBaseShape
{
public:
    CGVComboBoxShape();
    ~CGVComboBoxShape() override;
    // Designer start values of a freshly drawn shape.
    void DoInit() override;
    GV_INPUT_SHAPE_TYPE_DECL()
    QString GetBaseName() const override;
    GVPObjGeoData* NewGeoData() const override;
    void DoAddCustProp() override;

    int Paint(FXPainter& painter, const GVXPaintInfoRec& info) const override;
    void DoDraw(FXPainter& painter) const override;
    void DoEndEdit(QWidget* page) override;
    int ImplementEditBox(QWidget* parent, unsigned long style) override;
};

// Whole-number entry within properties 1105 to 1106; its face stays
// painted under the live widget.
class CGVSpinBoxShape : public CGVPKelvraBaseShape
{
public:
    CGVSpinBoxShape();
    ~CGVSpinBoxShape() override;
    GV_INPUT_SHAPE_TYPE_DECL()
    QString GetBaseName() const override;
    GVPObjGeoData* NewGeoData() const override;

    int Paint(FXPainter& painter, const GVXPaintInfoRec& info) const override;
    void DoDraw(FXPainter& painter) const override;
    void DoEndEdit(QWidget* page) override;
    int ImplementEditBox(QWidget* parent, unsigned long style) override;
};
