#pragma once

#include "kernel/shapes/gvrectshape.h"
#include "kernel/shapes/gvrectshapegeodata.h"

class CGVControlBase;

// The item list a new combo box gets.
extern const char* const gvDefaultComboItem;

// Undo snapshot of the input-control shapes. It extends the rectangle's
// snapshot because the rectangle's save and restore write its corner radius.
class CGVPKelvraBaseShapeGeoData : public CGVRectShapeGeoData
{
};

// Base of the shapes that put a live input widget on a runtime page. In the
// designer and on an idle page it is a rectangle; while the operator edits it
// the shape owns a control laid over its snap rectangle.
class CGVPKelvraBaseShape : public CGVRectShape
{
public:
    CGVPKelvraBaseShape();
    ~CGVPKelvraBaseShape() override;

    static CGVDrawShape* CreateType();
    static bool IsOf(GVPShapeType type);
    GVPShapeType Type() const override;
    bool IsA(GVPShapeType type) const override;
    unsigned short GetObjIdentifier() const override;
    QString GetBaseName() const override;
    yplx::properties::BaseProperties* CreateObjectSpecificProperties() override;

    void Notify(CGVBroadcaster& b, const CGVBaseHint& hint) override;
    void AfterRead() override;
    void TakeObjInfo(quint8 (&info)[3]) const override;
    CGVDrawShape* CheckHit(const GVPPoint& pt, quint16 tolerance, const GVSetOfByte* layers = nullptr) const override;
    quint16 GetHdlCount() const override { return 8; }
    GVPHdl* GetHdl(quint16 index) const override;

    GVPObjGeoData* NewGeoData() const override;
    CGVDrawShape& operator=(const CGVDrawShape& src) override;
    CGVPKelvraBaseShape& operator=(const CGVPKelvraBaseShape& src)
    {
        operator=(static_cast<const CGVDrawShape&>(src));
        return *this;
    }

    void SetCurrentValue(const double& value) override;
    void SetSimpleValue(const double& value) override;
    void SetEditText(const QString& text) override;
    void OnLButtonDown(unsigned, CPoint) override {}
    void OnLButtonDblClk(unsigned, CPoint) override {}
    void OnLButtonUp(unsigned, CPoint) override {}
    void OnMouseLeave(unsigned, CPoint) override {}
    void OnMouseMove(unsigned, CPoint) override {}

    // ---- the input-control operations ----
    virtual void DoDraw(FXPainter& painter) const;
    virtual QString GetCurrentText() const;
    virtual void SetCurrentText(const QString& text);
    virtual CGVControlBase* GetCurControl() const;
    virtual void UpdateEdit(QWidget* parent);
    virtual void DrawEdit(CDC* dc, GVPRect rect);
    virtual void UpdateCtrlBox(const GVPRect& rect, const QString& text) const;
    virtual void UpdateCompCaption();
    // Creates the control over the snap rectangle; 0 when none could be made,
    // 1 without a control when the shape is disabled.
    virtual int DoStartEdit(QWidget* page, GVPPoint point);
    virtual void DoEndEdit(QWidget* page);
    virtual int ImplementEditBox(QWidget* parent, unsigned long style);
    virtual int GetCurValue();
    virtual void SetCurValue(const int& value);
    virtual void SetCurrentEditText(const QString& text);
    virtual void SetCurrentTextValue(const QString& text);

protected:
    // The font the control shows: the shape's font properties, at least
    // 6 points on a runtime page.
    QFont ControlFont() const;

    CGVControlBase* m_pControl = nullptr;
    QString m_strCurrentText;
};
