// Members of the shape base that the Windows forms use: picking that answers
// the shape hit, and blinking on a timer of each shape.
#include "kernel/shape/gvdrawshape.h"

#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/shapes/gvgroupshape.h"

namespace
{

// A colour property value holds 0x00RRGGBB.
const quint32 kHideShowBlink = 0xD5D6D7;
const quint32 kDefaultBlink = 0x0000FF;
const int kBlinkPeriodMs = 500;

bool IsGroup(const CGVDrawShape* shape)
{
    return shape->IsA(&CGVGroupShape::CreateType);
}

} // namespace

int CGVDrawShape::HitOnIt(const CPoint& point, const int& tolerance) const
{
    return GetHitShape(point, tolerance) ? 1 : 0;
}

CGVDrawShape* CGVDrawShape::GetHitShape(const CPoint& point, int tolerance) const
{
    return CheckHit(GVPPoint(point.x, point.y), quint16(tolerance), nullptr);
}

void CGVDrawShape::StartBlink()
{
    if (m_bBlinking)
        return;
    if (m_nFlashTimerId > 0) {
        UnregisterTimerEvent(m_nFlashTimerId);
        m_nFlashTimerId = -1;
    }
    m_nBlinkPhase = 0;
    m_nFlashTimerId = RegisterTimerEvent(this, kBlinkPeriodMs);
    m_nSavedVisible = IsVisible();
    m_crSavedFont = GetFontColor();
    m_crSavedLine = GetLineColor();
    m_crSavedBk = GetBkColor();
    m_crSavedPattern = GetPatternColor();
    m_nSavedLineWidth = GetLineWidth();
}

void CGVDrawShape::StopBlink()
{
    if (!m_bBlinking)
        return;
    if (m_nFlashTimerId > 0) {
        UnregisterTimerEvent(m_nFlashTimerId);
        m_nFlashTimerId = -1;
    }
    // A group keeps the look its last cycle step gave its members, but one
    // stopped while hidden must come back.
    if (IsGroup(this)) {
        if (IsVisible() != m_nSavedVisible) {
            SetVisible(m_nSavedVisible);
            UpdateControl();
        }
        return;
    }
    SetVisible(m_nSavedVisible);
    SetFontColor(m_crSavedFont);
    SetLineColor(m_crSavedLine);
    SetBkColor(m_crSavedBk);
    SetPatternColor(m_crSavedPattern);
    SetLineWidth(m_nSavedLineWidth);
    UpdateControl();
}

void CGVDrawShape::OnFlashTimer(int timerId)
{
    if (GV_GLOBAL::IsDesignerForm()) {
        ImpDesignerFlashTimer(timerId);
        return;
    }
    // The Linux runtime blinks on the page's redraw tick (DoBlink); its
    // shapes may use the same timer id for flashing of their own.
    if (!GV_GLOBAL::IsWindowsForm() || !m_bBlinking || timerId != m_nFlashTimerId)
        return;
    GVPColor blink = kDefaultBlink;
    if (!FindProperty(P_ID_BLINK_COLOR) || !GetPropColorValue(blink, P_ID_BLINK_COLOR))
        blink = kDefaultBlink;
    const quint32 colour = quint32(blink) & 0xFFFFFF;
    if (colour == kHideShowBlink) {
        SetVisible(IsVisible() ? 0 : 1);
        m_nBlinkPhase = m_nBlinkPhase ? 0 : 1;
        UpdateControl();
        return;
    }
    const bool group = IsGroup(this);
    if (m_nBlinkPhase == 0) {
        m_nBlinkPhase = 1;
        if (group) {
            static_cast<CGVGroupShape*>(this)->DoCycleAnimate();
        } else {
            const GVPColor inverse = ~colour & 0xFFFFFF;
            SetFontColor(inverse);
            SetLineColor(inverse);
            SetBkColor(colour);
            SetPatternColor(colour);
            SetLineWidth(GetLineWidth() + 2);
        }
    } else {
        m_nBlinkPhase = 0;
        if (group) {
            static_cast<CGVGroupShape*>(this)->DoCycleAnimate();
        } else {
            SetFontColor(m_crSavedFont);
            SetLineColor(m_crSavedLine);
            SetBkColor(m_crSavedBk);
            SetPatternColor(m_crSavedPattern);
            SetLineWidth(m_nSavedLineWidth);
        }
    }
    UpdateControl();
}
