/*
 * Supplies the default behaviour of an input control, most of it empty or a fixed answer for
 * derived controls to override. Mouse and draw events all end in InitFromShape, which passes the
 * shape's snap rectangle to the virtual DoInit. Calls that need the shape do nothing, or return
 * null, when there is none.
 */
#include "shapes/controls/gvcontrolbase.h"

#include "kernel/geometry/gvprect.h"
#include "kernel/shape/gvdrawshape.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

CGVControlBase::CGVControlBase(QWidget* parent, CGVDrawShape* shape)
    : m_pShape(shape), m_pComponentWnd(parent)
{
}

CGVControlBase::~CGVControlBase()
{
    // The slot is cleared only while it still points here, so an owner that has already stored
    // another control keeps it.
    if (m_ppOwnerSlot && *m_ppOwnerSlot == this)
        *m_ppOwnerSlot = nullptr;
}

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

int CGVControlBase::GetSelectedText(QString& text)
{
    // By default the whole text is handed out, while the result 0 stays the same whatever it
    // holds.
    GetCurrentText(text);
    return 0;
}

void CGVControlBase::Refresh()
{
    if (m_pShape)
        m_pShape->UpdateControl();
}

int CGVControlBase::InitFromShape()
{
    if (m_pShape)
        DoInit(m_pShape->GetSnapRect());
    return 0;
}

int CGVControlBase::DoLButtonDown(unsigned int, GVPPoint, unsigned int) { return InitFromShape(); }
int CGVControlBase::DoLButtonUp(unsigned int, GVPPoint, unsigned int) { return InitFromShape(); }
int CGVControlBase::DoMouseMove(unsigned int, GVPPoint, unsigned int) { return InitFromShape(); }
int CGVControlBase::DoLButtonDblClk(unsigned int, GVPPoint) { return InitFromShape(); }
void CGVControlBase::DoDraw(CDC*) { InitFromShape(); }
int CGVControlBase::DoRButtonDown(unsigned int, GVPPoint, unsigned int) { return InitFromShape(); }
int CGVControlBase::DoRButtonUp(unsigned int, GVPPoint, unsigned int) { return InitFromShape(); }
int CGVControlBase::DoRButtonDblClk(unsigned int, GVPPoint) { return InitFromShape(); }
int CGVControlBase::DoMButtonDown(unsigned int, GVPPoint, unsigned int) { return InitFromShape(); }
int CGVControlBase::DoMButtonUp(unsigned int, GVPPoint, unsigned int) { return InitFromShape(); }
int CGVControlBase::DoMButtonDblClk(unsigned int, GVPPoint) { return InitFromShape(); }

QStringList GVPromptItems(const QString& text)
{
    // Inside the brackets the bar is an ordinary character, not an alternative, so "a\r\nb|c"
    // gives a, b and c.
    static const QRegularExpression separators(QStringLiteral("[\\n|\\r]"));
    return text.split(separators, Qt::SkipEmptyParts);
}
