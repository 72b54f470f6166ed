#pragma once

#include "kernel/shapes/gvrectshape.h"
#include "kernel/shapes/gvrectshapegeodata.h"

#include <QFont>
#include <QPointer>

class QWidget;

// Snapshot of the hosted-widget shapes: the rectangle's, whose save and
// restore write the corner radius.
class CGVHostedWidgetShapeGeoData : public CGVRectShapeGeoData
{
};

// A rectangle that puts one live Qt widget over itself on a runtime page,
// created on its first paint with a host window. In the designer it stays
// a placeholder.
class CGVHostedWidgetShape : public CGVRectShape
{
public:
    CGVHostedWidgetShape();
    ~CGVHostedWidgetShape() override;

    void Notify(CGVBroadcaster& b, const CGVBaseHint& hint) override;
    void TakeObjInfo(quint8 (&info)[3]) const override;
    CGVDrawShape* CheckHit(const GVPPoint& pt, quint16 tolerance, const GVSetOfByte* layers = nullptr) const override;
    quint16 GetHdlCount() const override { return 8; }
    GVPHdl* GetHdl(quint16 index) const override { return CGVRectShape::GetHdl(quint16(index + 1)); }
    GVPObjGeoData* NewGeoData() const override { return new CGVHostedWidgetShapeGeoData; }
    yplx::properties::BaseProperties* CreateObjectSpecificProperties() override;
    void SVG_Gen(QString& out, int brushType) override;
    void SVG_GenFill(QString& out, const QString& extra1, const QString& extra2) override;

    void SetEditText(const QString&) override {}
    bool HasTitleText() const override { return false; }
    bool HasSvgForm() const override { return false; }
    void OnLButtonDown(unsigned, CPoint) override {}
    void OnLButtonDblClk(unsigned, CPoint) override {}
    void OnLButtonUp(unsigned, CPoint) override {}
    void OnMouseLeave(unsigned, CPoint) override {}
    void OnMouseMove(unsigned, CPoint) override {}

    virtual void DoDraw(FXPainter& painter) const = 0;
    virtual QString GetCurrentText() const { return m_strCurrentText; }
    virtual void SetCurrentText(const QString& text) { m_strCurrentText = text; }
    virtual QWidget* GetCurControl() const;
    virtual void UpdateEdit(QWidget* parent);
    // A text for an open control; hosted widgets take none.
    virtual void SetControlText(const QString&) {}
    virtual void DrawEdit(CDC* dc, GVPRect rect);
    virtual void UpdateCtrlBox(const GVPRect& rect, const QString& text) const;
    virtual void UpdateCompCaption();
    virtual int DoStartEdit(QWidget* host);
    virtual void DestroyWnd(QWidget* host);
    virtual int CreateWnd(QWidget* parent, unsigned long style) = 0;
    virtual int GetCurValue();
    virtual void SetCurValue(const int& value);
    virtual void SetCurrentEditText(const QString& text) { SetCurrentText(text); }
    virtual void SetCurrentTextValue(const QString& text) { SetCurrentEditText(text); }

    bool IsStarted() const { return m_bStarted != 0; }

protected:
    // The rectangle's early return, then the placeholder; no shadow.
    int PaintPlaceholder(FXPainter& painter, const GVXPaintInfoRec& info) const;
    // The shape's font properties, at least 6 points with a host window.
    QFont ControlFont() const;
    // The shape text centred on the rectangle, turned with the shape.
    void DrawCentredText(FXPainter& painter, const GVPRect& rect) const;

    // Guarded: the host window may delete the widget first.
    QPointer<QWidget> m_pWidget;
    QWidget* m_pEditParent = nullptr;
    QString m_strCurrentText;
    mutable int m_bStarted = 0;
};
