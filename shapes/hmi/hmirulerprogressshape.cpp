#include "shapes/hmi/hmirulerprogressshape.h"

#include "kernel/items/gvpropids.h"

CHMIRulerProgressShape::CHMIRulerProgressShape() = default;

CHMIRulerProgressShape::~CHMIRulerProgressShape() = default;

void CHMIRulerProgressShape::DoAddCustProp()
{
    CGVHmiWidget::DoAddCustProp();
    GVP_CUST_PROP style;
    style.nId = P_ID_CHECKBOX_STYLE;
    style.defValue.nKind = 2;
    style.defValue.nVal = 0;
    m_lstCustProps.append(style);
}
