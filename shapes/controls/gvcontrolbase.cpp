#include "shapes/controls/gvcontrolbase.h"

#include "kernel/shape/gvdrawshape.h"

#include <QString>

CGVControlBase::CGVControlBase(QWidget* parent, CGVDrawShape* shape)
    : m_pShape(shape), m_pComponentWnd(parent)
{
}

CGVControlBase::~CGVControlBase() = default;

QWidget* CGVControlBase::GetShapeWnd()
{
    return m_pShape ? m_pShape->GetParentWnd() : nullptr;
}

void CGVControlBase::Postion(const GVPPoint&, const GVPSize&)
{
}

void CGVControlBase::SetFont(QFont&)
{
}

void CGVControlBase::GetCurrentText(QString& text)
{
    text.clear();
}

void CGVControlBase::SetCurrentText(const QString&)
{
}

void CGVControlBase::Refresh()
{
    if (m_pShape)
        m_pShape->UpdateControl();
}
