#pragma once

#include "kernel/shapes/gvrectshape.h"
#include "kernel/shapes/gvrectshapegeodata.h"

// The button's undo snapshot: the text frame's and the corner radius, which
// the rectangle's snapshot already lays out.
class CGVButtonShapeGeoData : public CGVRectShapeGeoData
{
};

// The push button: a rectangle drawn in one of five looks (property 1114)
// with its edit text centred as the label, and press feedback while the
// left button is held on it in the runtime. It stores nothing of its own.
class CGVButtonShape : public CGVRectShape
{
public:
    CGVButtonShape();
    ~CGVButtonShape() override;

    static CGVDrawShape* CreateType();
    static bool IsOf(GVPShapeType type);
    GVPShapeType Type() const override;
    bool IsA(GVPShapeType type) const override;

    void Notify(CGVBroadcaster& b, const CGVBaseHint& hint) override;
    yplx::properties::BaseProperties* CreateObjectSpecificProperties() override;
    QString GetBaseName() const override;
    unsigned short GetObjIdentifier() const override;
    void TakeObjInfo(quint8 (&info)[3]) const override;
    void DoAddCustProp() override;

    GVPObjGeoData* NewGeoData() const override;
    CGVDrawShape& operator=(const CGVDrawShape& src) override;
    CGVButtonShape& operator=(const CGVButtonShape& src)
    {
        operator=(static_cast<const CGVDrawShape&>(src));
        return *this;
    }

    // The look, 0 to 4; 4 when the property cannot be read.
    int GetCheckStyle() const;
    void SetCheckStyle(int style);
    void DoSubMenuChange(const int& style, const QString& state) override;
    // The designer's start values of a new button: seven styles, the first
    // current, an orange fill and a thin grey-blue line.
    void DoInit() override { SetDefaultLook(); }
    void SetDefaultLook();
    // Fits the button into rect; see GVWidgetFrame::FitToMaxRect.
    void AdjustToMaxRect(const GVPRect& rect, int shrinkOnly);
    void StartAnimation() {}
    void StopAnimation() {}

    // ---- pointer: the press feedback ----
    void OnLButtonDown(unsigned flags, CPoint pt) override;
    void OnLButtonUp(unsigned flags, CPoint pt) override;
    void OnMouseMove(unsigned flags, CPoint pt) override;
    void OnLButtonDblClk(unsigned, CPoint) override {}
    void OnMouseLeave(unsigned, CPoint) override {}

    // ---- painting, hit test and handles ----
    int Paint(FXPainter& painter, const GVXPaintInfoRec& info) const override;
    virtual void DoDraw(FXPainter& painter) const;
    CGVDrawShape* CheckHit(const GVPPoint& pt, quint16 tolerance, const GVSetOfByte* layers = nullptr) const override;
    quint16 GetHdlCount() const override { return 8; }
    GVPHdl* GetHdl(quint16 index) const override;
    void SVG_Gen(QString& out, int fill) override;
    void SVG_GenFill(QString& out, const QString& a, const QString& b) override;

    qint32 m_bPressed = 0;
    quint32 m_bTracking = 0;
    quint32 m_bTrackRedraw = 1;
    // Set by every widget-like shape; nothing reads it.
    qint32 m_bWidget = 1;

private:
    void ImpDrawLabel(QPainter& dc, const GVPRect& r) const;
};

// The centre of a snap rectangle with integer halves; its top-left corner
// when an edge is empty.
GVPPoint GVFrameCentre(const GVPRect& r);
