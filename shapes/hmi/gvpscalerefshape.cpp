/*
 * Relays a value to a linked shape that is found by name. A changed value is stored and shown,
 * sent to the page and then passed to the linked shape, which is looked up at each change.
 */
#include "shapes/hmi/gvpscalerefshape.h"

#include "kernel/items/gvpropids.h"

CGVPScaleRefShape::CGVPScaleRefShape()
{
    m_szPreferred = GVPSize(200, 80);
}

CGVPScaleRefShape::~CGVPScaleRefShape() = default;

QString CGVPScaleRefShape::GetLinkPathShape() const
{
    QString name;
    if (!GetPropStringValue(name, P_ID_LINK_MOVE_PATH_SHAPE))
        return QString();
    return name;
}

void CGVPScaleRefShape::SetLinkPathShape(const QString& name)
{
    PutPropStringValue(P_ID_LINK_MOVE_PATH_SHAPE, name);
}

void CGVPScaleRefShape::DoAddCustProp()
{
    CGVHmiWidget::DoAddCustProp();
    GVHmiAddCustProp(m_lstCustProps, P_ID_SCALE_TYPE, 2, 1);
    GVHmiAddCustProp(m_lstCustProps, P_ID_SCALE_ORIGIN, 2, 0);
}

void CGVPScaleRefShape::AssignOwn(const CGVDrawShape&)
{
    // Nothing is copied from the source. A later value change resolves the link from this shape's
    // own property.
    m_link.Drop();
}

void CGVPScaleRefShape::SetCurrentValue(const double& value)
{
    if (value == m_dCurrentValue)
        return;
    m_dCurrentValue = GVHmiClampValue(*this, value);
    m_strEditText.SetNumber(value);
    DoCurrentValueChange(value);
    // The page resizes the linked shape and writes the tag.
    NotifyValueChange(value);
    if (CGVDrawShape* linked = m_link.Resolve(*this, GetLinkPathShape()))
        linked->SetCurrentValue(value);
}
