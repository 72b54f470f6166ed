#pragma once

#include "shapes/controls/gvpkelvrabaseshape.h"
#include "shapes/hmi/gvhmiwidget.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class CGVListWidgetShapeData : public CGVPKelvraBaseShapeGeoData
{
};

// List box: its rows drawn from the choice list, and while the operator
// edits it a live list widget over it. Its geometry, record and copy are the
// input-control base's; the widget template gives it identity and paint
// frame. The list widget is a child of the page widget: the shape deletes it
// only while it still exists.
class CGVListWidgetShape : public CGVHmiWidget<CGVPKelvraBaseShape, CGVListWidgetShape, CGVListWidgetShapeData>
{
public:
    static constexpr quint16 kIdentifier = 104;
    static constexpr const char* kBaseName = "listwidget";
    static constexpr GVHmiMouse kMouse = GVHmiMouse::None;
    static constexpr bool kBaseGeometry = true;

    CGVListWidgetShape();
    ~CGVListWidgetShape() override;
    // Designer start values of a freshly drawn shape.
    void DoInit() override;

    CGVDrawShape& operator=(const CGVDrawShape& src) override;
    CGVListWidgetShape& operator=(const CGVListWidgetShape& src)
    {
        operator=(static_cast<const CGVDrawShape&>(src));
        return *this;
    }
    void AssignOwn(const CGVDrawShape& src);

    void DoAddCustProp() override;
    void DoDraw(FXPainter& painter) const override;

    void SetCurrentValue(const double& value) override;
    void SetSimpleValue(const double& value) override;
    void SetEditText(const QString& text) override;
    // The list opens at the chosen row, which the current text holds.
    QString GetStartEditText() const override { return GetCurrentText(); }
    int PutPropValue(const int& id, const FANY& value) override;

    CGVControlBase* GetCurControl() const override;
    void UpdateEdit(QWidget* page) override;
    void DrawEdit(CDC* dc, GVPRect rect) override;
    void UpdateCtrlBox(const GVPRect& rect, const QString& text) const override;
    void UpdateCompCaption() override;
    int DoStartEdit(QWidget* page, GVPPoint point) override;
    void DoEndEdit(QWidget* page) override;
    int ImplementEditBox(QWidget* parent, unsigned long style) override;

private:
    // The control while its widget lives; a control that went with its page
    // widget is forgotten here.
    CGVControlBase* Live() const;
    void ReleaseControl();

    QPointer<QWidget> m_pGuard;
};
