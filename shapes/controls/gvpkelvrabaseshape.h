#pragma once

#include "kernel/shapes/gvrectshape.h"
#include "kernel/shapes/gvrectshapegeodata.h"

class CGVControlBase;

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
    // Designer start values of a freshly drawn shape.
    void DoInit() override;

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

    int Paint(FXPainter& painter, const GVXPaintInfoRec& info) const override;
    void SVG_Gen(QString& out, int brushType) override;
    void SVG_GenFill(QString& out, const QString& extra1, const QString& extra2) override;

    void SetCurrentValue(const double& value) override;
    void SetSimpleValue(const double& value) override;
    void SetEditText(const QString& text) override;
    // The face shows the control's text, never a title.
    bool HasTitleText() const override { return false; }
    bool HasSvgForm() const override { return false; }
    void OnLButtonDown(unsigned, CPoint) override {}
    void OnLButtonDblClk(unsigned, CPoint) override {}
    void OnLButtonUp(unsigned, CPoint) override {}
    void OnMouseLeave(unsigned, CPoint) override {}
    void OnMouseMove(unsigned, CPoint) override {}

    // ---- the input-control operations ----
    virtual void DoDraw(FXPainter& painter) const;
    virtual QString GetCurrentText() const;
    virtual void SetCurrentText(const QString& text);
    // The text an edit starts from: what the face shows.
    virtual QString GetStartEditText() const { return GetEditText(); }
    virtual CGVControlBase* GetCurControl() const;
    virtual void UpdateEdit(QWidget* parent);
    // Passes a text to the open control; nothing without one.
    virtual void SetControlText(const QString& text);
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
    // The rectangle's painting with DoDraw as the face; without underWidget
    // nothing is drawn while the control exists.
    int PaintInput(FXPainter& painter, const GVXPaintInfoRec& info, bool underWidget) const;
    // The face's text at x = 4 on the font-height base line, rotated with
    // the shape.
    void DrawFaceText(FXPainter& painter, const QString& text) const;
    // The light button strip at the right edge, without outline; returns the
    // strip's rectangle.
    GVPRect DrawButtonStrip(FXPainter& painter) const;
    // The combo box's down arrow in the strip.
    void DrawArrowDown(FXPainter& painter, const GVPRect& strip) const;
    // The spin box's face: strip with an up and a down arrow, and the value
    // text or the placeholder while it is empty.
    void DrawSpinFace(FXPainter& painter, const QString& placeholder) const;
    // Deletes the control and repaints the shape's area.
    void EndEditAndRepaint();

    // The font the control shows: the shape's font properties, at least
    // 6 points on a runtime page.
    QFont ControlFont() const;

    CGVControlBase* m_pControl = nullptr;
    QString m_strCurrentText;
};
