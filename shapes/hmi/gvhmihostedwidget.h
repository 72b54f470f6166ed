#pragma once

#include "kernel/items/gvpropids.h"
#include "kernel/view/gvxpaintinforec.h"
#include "shapes/controls/gvcontrolface.h"
#include "shapes/hmi/gvhmihosting.h"
#include "shapes/hmi/gvhmiwidget.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class CDC;

namespace GVHmi {
// Deletes the widget the guard still holds and clears the guard.
void ReleaseWidget(QPointer<QWidget>& widget);
// Reports a dragged value to the shape's page widget.
void ReportDraggedValue(CGVDrawShape& shape, double value);
// The mapping of the painter the shape is painted with.
GVHmiMapping PainterMapping(FXPainter& painter);
} // namespace GVHmi

// How a hosted shape takes a value: the window control always, with a value
// text of two decimals and a report of dragged values; the table only when
// changed, with the value text; the others only when changed, without it.
enum class GVHmiHostedValue
{
    Window,
    ChangedWithText,
    Changed
};

// A widget that shows a live Qt widget, its hosted control, over its
// rectangle on a runtime page. The control is a child of the page widget:
// the shape holds it through a guard and deletes it only while it exists, so
// a page widget that dies first leaves the shape without a control, and the
// shape's next paint on another page builds a new one. The control follows
// the shape's place, size, visibility, disabled state and the user's right.
template <class Self, class Data>
class CGVHmiHostedWidget : public CGVHmiWidget<CGVRectShape, Self, Data>
{
    using Widget = CGVHmiWidget<CGVRectShape, Self, Data>;

public:
    static constexpr GVHmiMouse kMouse = GVHmiMouse::None;
    static constexpr GVHmiHostedValue kValue = GVHmiHostedValue::Changed;
    // The list shapes start at 250 x 250; the window control at the
    // rectangle's size.
    static constexpr bool kListSize = true;

    CGVHmiHostedWidget()
    {
        if (Self::kListSize)
            this->m_szPreferred = GVPSize(250, 250);
    }
    ~CGVHmiHostedWidget() override { GVHmi::ReleaseWidget(m_pWidget); }
    // Through the shape assignment: the live widget is never copied.
    CGVHmiHostedWidget& operator=(const CGVHmiHostedWidget& src)
    {
        static_cast<CGVDrawShape&>(*this) = src;
        return *this;
    }

    void AssignOwn(const CGVDrawShape& src)
    {
        if (src.IsA(&Self::CreateType))
            m_strCurrentText = static_cast<const Self&>(src).m_strCurrentText;
        GVHmi::ReleaseWidget(m_pWidget);
        m_pHost = nullptr;
        m_pHostSeen = nullptr;
        m_bControlMade = false;
        m_bStarted = 0;
    }

    // ---- painting ----
    // Nothing while the control exists; the first paint on a page widget
    // starts it and draws the placeholder beneath it.
    int Paint(FXPainter& painter, const GVXPaintInfoRec& info) const override
    {
        if ((info.nPaintMode & GVX_PAINTMODE_MASTERPAGE) && this->m_bPlaceholder)
            return 1;
        Self& self = const_cast<Self&>(static_cast<const Self&>(*this));
        m_mapping = GVHmi::PainterMapping(painter);
        if (m_pWidget) {
            self.FollowShape();
            return 1;
        }
        if (m_bControlMade) {
            // The control went with its page widget: start again on the next
            // page widget, never on the one that died.
            m_bControlMade = false;
            m_bStarted = 0;
            if (!m_pHost && this->GetParentWnd() == m_pHostSeen)
                self.SetParentWnd(nullptr);
        }
        if (m_bStarted == 0)
            self.DoStartEdit(this->GetParentWnd());
        if (!GVHmi::PaintBegin(*this, painter, info))
            return 1;
        if (this->IsVisible())
            this->DoDraw(painter);
        GVHmi::PaintEnd(*this, painter, info);
        return 1;
    }

    // ---- the hosted-control operations ----
    virtual QString GetCurrentText() const { return m_strCurrentText; }
    virtual void SetCurrentText(const QString& text) { m_strCurrentText = text; }
    virtual QWidget* GetCurControl() const { return m_pWidget.data(); }
    virtual void UpdateEdit(QWidget* host)
    {
        if (m_pWidget && host)
            UpdateCtrlBox(this->GetSnapRect(), QString());
    }
    // A text for an open control; hosted widgets take none.
    virtual void SetControlText(const QString&) {}
    virtual void DrawEdit(CDC*, GVPRect rect)
    {
        if (!m_pWidget || GVHmi::IsShapeDisabled(*this))
            return;
        GVControlFace::InsideLine(*this, rect);
        UpdateCtrlBox(rect, QString());
    }
    virtual void UpdateCtrlBox(GVPRect rect, const QString&) const
    {
        if (!m_pWidget)
            return;
        GVHmi::PlaceControl(m_pWidget.data(), const_cast<CGVHmiHostedWidget&>(*this), rect, m_mapping);
    }
    virtual void UpdateCompCaption()
    {
        if (m_pWidget)
            SetCurrentText(QString());
    }
    virtual int DoStartEdit(QWidget* host)
    {
        if (!host)
            return 0;
        m_pHost = host;
        m_pHostSeen = host;
        this->SetParentWnd(host);
        const int made = CreateWnd(host, 0);
        if (made && m_pWidget) {
            m_bControlMade = true;
            // Placing shows and enables the control as the shape allows.
            UpdateCtrlBox(this->GetSnapRect(), QString());
        }
        m_bStarted = 1;
        return made;
    }
    virtual void DestroyWnd(QWidget*)
    {
        if (!m_pWidget)
            return;
        GVHmi::ReleaseWidget(m_pWidget);
        m_bControlMade = false;
        m_pHost = nullptr;
        m_pHostSeen = nullptr;
    }
    virtual int CreateWnd(QWidget*, unsigned long) { return 0; }
    virtual int GetCurValue()
    {
        bool ok = false;
        const int value = GetCurrentText().toInt(&ok, 10);
        return ok ? value : 0;
    }
    virtual void SetCurValue(const int& value) { SetCurrentText(QString::number(value)); }
    virtual void SetCurrentEditText(const QString& text) { SetCurrentText(text); }
    virtual void SetCurrentTextValue(const QString& text) { SetCurrentEditText(text); }

    // ---- values ----
    void SetCurrentValue(const double& value) override
    {
        if (GVHmi::IsDesignerForm()) {
            // The designer keeps the value and its text; it reports nothing.
            if (value == this->m_dCurrentValue)
                return;
            this->m_dCurrentValue = value;
            m_strCurrentText = GVHmi::CurrentValueText(value);
            this->NotifyValueChange(value);
            return;
        }
        if (Self::kValue != GVHmiHostedValue::Window && value == this->m_dCurrentValue)
            return;
        this->m_dCurrentValue = value;
        m_strCurrentText = GVHmi::CurrentValueText(value);
        if (Self::kValue != GVHmiHostedValue::Changed)
            this->m_strEditText = GVHmi::TwoDecimals(value);
        this->DoCurrentValueChange(value);
        this->NotifyValueChange(value);
    }
    void SetSimpleValue(const double& value) override
    {
        if (value == this->m_dCurrentValue)
            return;
        this->m_dCurrentValue = value;
        m_strCurrentText = GVHmi::CurrentValueText(value);
        if (Self::kValue == GVHmiHostedValue::Window && !GVHmi::IsDesignerForm())
            GVHmi::ReportDraggedValue(*this, value);
    }
    void SetEditText(const QString&) override {}

    // ---- the control follows the shape ----
    int PutPropValue(const int& id, const FANY& value) override
    {
        const int done = Widget::PutPropValue(id, value);
        if (id == P_ID_VISIBLE || id == P_ID_DISABLED)
            FollowShape();
        return done;
    }
    void NbcMove(const GVPSize& size) override
    {
        Widget::NbcMove(size);
        FollowShape();
    }
    void NbcResize(const GVPPoint& ref, const YPLFraction& xFact, const YPLFraction& yFact) override
    {
        Widget::NbcResize(ref, xFact, yFact);
        FollowShape();
    }
    void NbcSetSnapRect(const GVPRect& rect) override
    {
        Widget::NbcSetSnapRect(rect);
        FollowShape();
    }
    void NbcSetLogicRect(const GVPRect& rect) override
    {
        Widget::NbcSetLogicRect(rect);
        FollowShape();
    }
    void FollowShape()
    {
        if (m_pWidget)
            GVHmi::FollowShape(m_pWidget.data(), *this, this->GetSnapRect(), m_mapping);
    }

    // The live widget, a child of the page widget; null until started and
    // once its page widget has gone.
    QPointer<QWidget> m_pWidget;
    // The page widget last given to DoStartEdit, and its address.
    QPointer<QWidget> m_pHost;
    QWidget* m_pHostSeen = nullptr;
    // The shape's current value as text.
    QString m_strCurrentText;
    // 1 once DoStartEdit has run with a page widget.
    mutable qint32 m_bStarted = 0;
    // A control was made and not destroyed on purpose.
    mutable bool m_bControlMade = false;
    // How the last paint mapped the shape's coordinates to the page widget.
    mutable GVHmiMapping m_mapping;
};
