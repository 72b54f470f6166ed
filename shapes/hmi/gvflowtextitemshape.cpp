#include "shapes/hmi/gvflowtextitemshape.h"

#include <QtCore/QDataStream>

CGVFlowTextItemShape::CGVFlowTextItemShape() = default;

CGVFlowTextItemShape::~CGVFlowTextItemShape() = default;

void CGVFlowTextItemShape::AssignOwn(const CGVDrawShape& src)
{
    if (!src.IsA(&CreateType))
        return;
    const auto& from = static_cast<const CGVFlowTextItemShape&>(src);
    m_nTitleHeight = from.m_nTitleHeight;
    m_nItemHeight = from.m_nItemHeight;
}

void CGVFlowTextItemShape::WriteData(QDataStream& s)
{
    CGVHmiWidget::WriteData(s);
    s << m_nTitleHeight << m_nItemHeight;
}

void CGVFlowTextItemShape::ReadData(QDataStream& s)
{
    CGVHmiWidget::ReadData(s);
    s >> m_nTitleHeight >> m_nItemHeight;
}
