/*
 * Draws the choices as rows and, during an edit, lays a live list control over them. DoStartEdit
 * creates the control through ImplementEditBox, gives it the current text and places it; DoEndEdit
 * deletes it. m_pControl is the working pointer and m_pGuard notices when the widget is destroyed
 * from outside, so methods go through Live() before they use the control. The current text carries
 * the choice for both the drawing and the control.
 */
#include "shapes/hmi/gvlistwidgetshape.h"

#include "kernel/items/gvpropids.h"
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/shape/gvxhostview.h"
#include "shapes/controls/gvcontrolface.h"
#include "shapes/controls/gvlistboxcontrol.h"
#include "shapes/hmi/gvhmihosting.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

CGVListWidgetShape::CGVListWidgetShape()
{
    SetDefaultSize(GVPSize(100, 100));
}

CGVListWidgetShape::~CGVListWidgetShape()
{
    // The base deletes what m_pControl still holds.
    ReleaseControl();
}

CGVControlBase* CGVListWidgetShape::Live() const
{
    // An empty guard beside a set pointer means the widget was destroyed elsewhere, so the pointer
    // is dropped and must not be deleted. The cast lets const methods such as UpdateCtrlBox do
    // this too.
    if (m_pControl && !m_pGuard)
        const_cast<CGVListWidgetShape*>(this)->m_pControl = nullptr;
    return m_pControl;
}

void CGVListWidgetShape::ReleaseControl()
{
    CGVControlBase* control = Live();
    // Both members are cleared before the delete, so calls made during the control's destruction
    // find none and cannot delete it twice.
    m_pControl = nullptr;
    m_pGuard = nullptr;
    delete control;
}

CGVDrawShape& CGVListWidgetShape::operator=(const CGVDrawShape& src)
{
    // This shape's own control goes before the base copies anything.
    if (&src != this)
        ReleaseControl();
    return CGVHmiWidget::operator=(src);
}

void CGVListWidgetShape::AssignOwn(const CGVDrawShape&)
{
    // The base copies the current text; a copy never shares a control.
    m_pControl = nullptr;
    m_pGuard = nullptr;
}

void CGVListWidgetShape::DoAddCustProp()
{
    CGVHmiWidget::DoAddCustProp();
    GVP_CUST_PROP prop;
    prop.nId = 1951;
    prop.defValue.nKind = 0;
    prop.defValue.bVal = true;
    m_lstCustProps.append(prop);
}

void CGVListWidgetShape::DoDraw(FXPainter& painter) const
{
    const GVPRect r = GetSnapRect();
    painter.OnDrawRect(r, 2, 2);
    QPainter* qp = painter.GetDC();
    if (!qp)
        return;
    // Font, pen, brush and translation are undone by the restore at the end; every path from here
    // on reaches it.
    qp->save();
    const QFont font = GetDrawFont();
    qp->setFont(font);
    const QColor fontColour = UToCr(GetFontColor());
    qp->setPen(fontColour);
    if (IsVisible()) {
        qp->translate(r.left, r.top);
        const int h = QFontMetrics(font).height();
        const int W = r.right - r.left;
        const int H = r.bottom - r.top - 1;
        const QString text = GetCurrentText();
        bool ok = false;
        int sel = text.toInt(&ok, 10);
        // Rows count from 0, and a text that is no integer falls back to row 0.
        if (!ok)
            sel = 0;
        QString choices;
        GetPropStringValue(choices, P_ID_EXT_CHOICELIST);
        static const QRegularExpression breaks(QStringLiteral("[\r\n]"));
        const QStringList items = choices.split(breaks, Qt::SkipEmptyParts);
        for (int i = 0; i < items.size(); ++i) {
            // m is one past the row's last line. With a font height of 16, row 0 has m = 18, fills
            // 2 to 17 and puts its baseline at 16; row 1 has m = 36.
            const int m = (h + 2) * (i + 1);
            if (sel >= 0 && sel == i) {
                qp->fillRect(QRect(QPoint(2, m - h), QPoint(W - 3, m - 1)), QColor(209, 235, 241));
            } else if (sel < 0 && items.at(i) == text) {
                // The outline marks the item's own row band.
                qp->setBrush(Qt::NoBrush);
                qp->drawRect(QRect(QPoint(1, m - h), QPoint(W - 1, m - 1)));
            }
            qp->setPen(QPen(fontColour, 1));
            qp->drawText(QPoint(5, m - 2), items.at(i));
            // Tested after drawing, so the first row appears even in a box too low for it. With h
            // = 16 and H = 99 the loop stops after m = 90, the fifth row, because 108 is past H.
            if (m + h + 2 > H)
                break;
        }
        qp->translate(-r.left, -r.top);
    }
    qp->restore();
}

void CGVListWidgetShape::SetCurrentValue(const double& value)
{
    if (GVHmi::IsDesignerForm()) {
        // The designer keeps the value and its text; it reports nothing.
        if (value == m_dCurrentValue)
            return;
        m_dCurrentValue = value;
        SetCurrentText(GVHmi::CurrentValueText(value));
        NotifyValueChange(value);
        return;
    }
    // Outside the designer there is no test for an equal value, so writing the same value again
    // still refreshes the texts and notifies.
    m_dCurrentValue = value;
    SetCurrentText(GVHmi::CurrentValueText(value));
    m_strEditText = GetCurrentText();
    DoCurrentValueChange(value);
    NotifyValueChange(value);
}

// Differs from SetCurrentValue in whom it tells: the new value goes to the host view as a drag
// event, not through the change notifications. An equal value does nothing, and in the designer
// the report is left out.
void CGVListWidgetShape::SetSimpleValue(const double& value)
{
    if (value == m_dCurrentValue)
        return;
    m_dCurrentValue = value;
    SetCurrentText(GVHmi::CurrentValueText(value));
    if (GVHmi::IsDesignerForm())
        return;
    m_strEditText = GetCurrentText();
    if (auto* host = dynamic_cast<GVXHostView*>(GetParentWnd()))
        host->DoEventDragSlider(this, value);
}

void CGVListWidgetShape::SetEditText(const QString& text)
{
    // Reaches only an open control; without one the text is not kept.
    if (CGVControlBase* control = Live())
        control->SetCurrentText(text);
}

int CGVListWidgetShape::PutPropValue(const int& id, const FANY& value)
{
    // The base goes first because IsVisible and MayOperateControl are read below and have to see
    // the new value.
    const int done = CGVHmiWidget::PutPropValue(id, value);
    // An open list follows its shape's visibility and disabled state.
    if ((id == P_ID_VISIBLE || id == P_ID_DISABLED) && Live()) {
        if (QWidget* w = m_pGuard.data()) {
            w->setVisible(IsVisible() != 0);
            w->setEnabled(GVHmi::MayOperateControl(*this));
        }
    }
    return done;
}

CGVControlBase* CGVListWidgetShape::GetCurControl() const
{
    return Live();
}

void CGVListWidgetShape::UpdateEdit(QWidget*)
{
    CGVControlBase* control = Live();
    if (!control)
        return;
    QString text;
    // The text comes from the control, not the shape, so a choice made during the edit survives
    // the repositioning.
    control->GetCurrentText(text);
    control->SetCurrentText(text);
    UpdateCtrlBox(GetSnapRect(), text);
}

void CGVListWidgetShape::DrawEdit(CDC*, GVPRect rect)
{
    CGVControlBase* control = Live();
    if (!control || GVHmi::IsShapeDisabled(*this))
        return;
    QString text;
    control->GetCurrentText(text);
    GVControlFace::InsideLine(*this, rect);
    UpdateCtrlBox(rect, text);
    control->DoInit(GetSnapRect());
}

void CGVListWidgetShape::UpdateCtrlBox(const GVPRect& rect, const QString& text) const
{
    CGVControlBase* control = Live();
    if (!control)
        return;
    // Hidden while its text and place change, so the half-updated control does not show.
    control->Hide();
    QFont font = GVControlFace::Font(*this, GetParentWnd() != nullptr);
    // With no parent window these defaults stand and the control gets a size of -1 by -1 at the
    // origin.
    int left = 0, top = 0, right = -1, bottom = -1;
    if (GetParentWnd()) {
        left = rect.left;
        top = rect.top;
        right = rect.right;
        bottom = rect.bottom;
    }
    control->SetCurrentText(text);
    control->Postion(GVPPoint(left, top), GVPSize(right - left, bottom - top));
    control->Show();
    control->SetFont(font);
}

void CGVListWidgetShape::UpdateCompCaption()
{
    CGVControlBase* control = Live();
    if (!control)
        return;
    QString text;
    // Carries the control's text back into the shape. DoEndEdit does not read it, so a choice to
    // be kept has to be taken over before the edit ends.
    control->GetCurrentText(text);
    SetCurrentText(text);
}

int CGVListWidgetShape::DoStartEdit(QWidget* page, GVPPoint)
{
    // Answers 1 although no control is made; GetCurControl tells whether one is open.
    if (GVHmi::IsShapeDisabled(*this))
        return 1;
    // Set before the control is placed, since UpdateCtrlBox takes its position from rect only when
    // there is a parent window.
    SetParentWnd(page);
    const int made = ImplementEditBox(page, 0);
    if (!made) {
        // ImplementEditBox stores the control before trying to create its window, so a failure can
        // leave one behind that has to be deleted here.
        ReleaseControl();
        return 0;
    }
    const QString text = GetCurrentText();
    m_pControl->SetCurrentText(text);
    UpdateCtrlBox(GetSnapRect(), text);
    m_pControl->DoInit(GetSnapRect());
    return made;
}

void CGVListWidgetShape::DoEndEdit(QWidget*)
{
    // Ending an edit that is not open, or whose widget is already gone, does not repaint.
    if (!Live())
        return;
    ReleaseControl();
    UpdateControl();
}

int CGVListWidgetShape::ImplementEditBox(QWidget* parent, unsigned long style)
{
    // An open control is reused, so starting an edit twice makes no second widget.
    if (Live())
        return 1;
    if (!parent)
        return 0;
    auto* control = new CGVListBoxControl(parent, this);
    m_pControl = control;
    m_pGuard = control;
    QString choices;
    GetPropStringValue(choices, P_ID_EXT_CHOICELIST);
    control->SetPromptText(choices);
    return control->CreateControl(parent, 103, style, GetSnapRect());
}
