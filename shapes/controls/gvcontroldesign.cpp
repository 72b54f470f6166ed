// Designer members of the input-control and hosted-widget shapes: start
// values of a freshly drawn shape, the designer's names and properties.
// Only the page editor calls them.
#include "kernel/geometry/gvstringhelpers.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "shapes/controls/gvcontrolbase.h"
#include "shapes/controls/gvinputboxshapes.h"
#include "shapes/controls/gvmediashapes.h"
#include "shapes/controls/gvpkelvrabaseshape.h"
#include "shapes/controls/gvreportshape.h"

namespace {

// The combo box's flag, declared on the designer's picture and media shapes.
void addComboType(QList<GVP_CUST_PROP>& props)
{
    if (!GV_GLOBAL::IsDesignerForm())
        return;
    GVP_CUST_PROP mode;
    mode.nId = ID_PROP_COMBOTYPE;
    mode.defValue.nKind = 0;
    mode.defValue.bVal = 1;
    props.append(mode);
}

} // namespace

void CGVPKelvraBaseShape::DoInit()
{
    PutPropIntValue(P_ID_ECKENRADIUS, 1);
    SetLineWidth(1);
    SetLineColor(GVPColor(0x4F4F4F));
    SetBkColor(GVPColor(0xFFFFFF));
}

void CGVPKelvraBaseShape::SetControlText(const QString& text)
{
    if (m_pControl)
        m_pControl->SetCurrentText(text);
}

void CGVComboBoxShape::DoInit()
{
    SetChoiceList(gvDefaultComboItem);
    SetLineWidth(1);
    SetLineColor(GVPColor(0x4F4F4F));
    SetBkColor(GVPColor(0xFFFFFF));
}

void CHMIReportShape::DoInit()
{
    SetChoiceList(QStringLiteral("First\r\nSecond\r\nThird"));
}

QString CHMIReportShape::GetBaseName() const
{
    return GV_GLOBAL::IsDesignerForm() ? QStringLiteral("report") : QStringLiteral("realtimecontrol");
}

void CHMIGifWidgetShape::DoAddCustProp()
{
    CGVPlayerWidgetShape::DoAddCustProp();
    addComboType(m_lstCustProps);
}

void CHMIMediaWidgetShape::DoAddCustProp()
{
    CGVPlayerWidgetShape::DoAddCustProp();
    addComboType(m_lstCustProps);
}
