/*
 * Keeps a shape's snap and bound rectangles lazily: the getters recalculate a rectangle only while
 * its dirty bit is set, and a simple hint with id 8 marks them dirty again. The line and fill
 * rules read numbered items, and the bound rectangle grows towards the shadow by a fixed distance.
 * In the record, the base data is followed by one string, so WriteData and ReadData must stay in
 * step.
 */
#include "kernel/shapes/gvattrshape.h"

#include "kernel/items/baseproperties.h"
#include "kernel/items/gvpxitemset.h"
#include "kernel/items/gvstylesheet.h"
#include "kernel/items/xnameditems.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvhint.h"

#include <QtCore/QDataStream>

#include <climits>

CGVAttrShape::CGVAttrShape() = default;

CGVAttrShape::~CGVAttrShape() = default;

CGVDrawShape* CGVAttrShape::CreateType()
{
    // Creates nothing: the address of this function is the type's identity, which IsOf compares
    // and Type returns.
    return nullptr;
}

bool CGVAttrShape::IsOf(GVPShapeType type)
{
    return type == &CGVAttrShape::CreateType || CGVDrawShape::IsOf(type);
}

GVPShapeType CGVAttrShape::Type() const
{
    return &CGVAttrShape::CreateType;
}

bool CGVAttrShape::IsA(GVPShapeType type) const
{
    return IsOf(type);
}

QString CGVAttrShape::GetBaseName() const
{
    return QStringLiteral("attriobj");
}

yplx::properties::BaseProperties* CGVAttrShape::CreateObjectSpecificProperties()
{
    return new yplx::properties::AttributeProperties(*this);
}

const GVPRect& CGVAttrShape::GetSnapRect() const
{
    if (m_bSnapRectDirty) {
        const_cast<CGVAttrShape*>(this)->RecalcSnapRect();
        m_bSnapRectDirty = 0;
    }
    return m_rcSnap;
}

const GVPRect& CGVAttrShape::GetBoundRect() const
{
    if (m_bBoundRectDirty) {
        const_cast<CGVAttrShape*>(this)->RecalcBoundRect();
        m_bBoundRectDirty = 0;
    }
    return m_rcBound;
}

void CGVAttrShape::Notify(CGVBroadcaster&, const CGVBaseHint& hint)
{
    // Only a simple hint says "data changed"; the model's own hints and
    // "going away" leave the shape alone. A simple hint answers type tests
    // like a base hint, so only its class tells it apart.
    const auto* simple = dynamic_cast<const CGVSimpleHint*>(&hint);
    if (!simple || simple->GetId() != 8)
        return;
    // Copied before anything is marked or broadcast, because the getter returns a reference to
    // m_rcBound, which a later recalculation overwrites.
    const GVPRect old = GetLastBoundRect();
    SetBoundRectDirty();
    SetRectsDirty(1);
    SetChanged();
    BroadcastObjectChange();
    SendUserCall(GVP_USERCALL_CHGATTR, old);
}

void CGVAttrShape::WriteData(QDataStream& s)
{
    CGVDrawShape::WriteData(s);
    const CGVStyleSheet* sheet = GetStyleSheet();
    // Without a sheet an empty string is written, so the record has the same fields either way.
    s << (sheet ? sheet->GetName() : QString());
}

void CGVAttrShape::ReadData(QDataStream& s)
{
    CGVDrawShape::ReadData(s);
    // A shape read from a page file never has a style sheet.
    QString sheetName;
    // The name is dropped, but it has to be consumed so that the stream stands at the next field.
    s >> sheetName;
}

int CGVAttrShape::HasLine() const
{
    return static_cast<const XLineStyleItem&>(GetItem(1000)).GetValue() != 0 ? 1 : 0;
}

int CGVAttrShape::HasFill() const
{
    return m_bClosed && static_cast<const XFillStyleItem&>(GetItem(1018)).GetValue() != 0 ? 1 : 0;
}

long CGVAttrShape::ImpGetLineWdt() const
{
    // Without a line the width is 0, whatever item 1002 holds.
    if (!HasLine())
        return 0;
    return long(static_cast<const XLineWidthItem&>(GetItem(1002)).GetValue());
}

int CGVAttrShape::ImpGetShadowDist(int& dx, int& dy) const
{
    dx = 2;
    dy = 2;
    return 1;
}

void CGVAttrShape::ImpAddShadowToBoundRect()
{
    int dx = 0;
    int dy = 0;
    if (!ImpGetShadowDist(dx, dy))
        return;
    // Saturating: a damaged file may bring a rectangle at the end of the range.
    const auto add = [](int& edge, int d) { edge = int(qBound<qint64>(INT_MIN, qint64(edge) + d, INT_MAX)); };
    // Only the edge on the shadow's side moves: with (2, 2), right 50 and bottom 30 become 52 and
    // 32.
    if (dx > 0)
        add(m_rcBound.right, dx);
    else
        add(m_rcBound.left, dx);
    if (dy > 0)
        add(m_rcBound.bottom, dy);
    else
        add(m_rcBound.top, dy);
}

int CGVAttrShape::ImpSetShadowAttributes(const GVPXItemSet& src, GVPXItemSet& dst) const
{
    if (!GetShadow())
        return 0;
    const GVPColor shadow = GetShadowColor();
    const unsigned style = static_cast<const XFillStyleItem&>(src.Get(1018)).GetValue();
    const bool background = static_cast<const XFillBackgroundItem&>(src.Get(1043)).GetValue() != 0;
    // Style 3 without a background keeps its hatch and only changes its colour.
    if (!background && style == 3) {
        YPLXHatch hatch = static_cast<const XFillHatchItem&>(src.Get(1021)).GetValue();
        hatch.aColor = shadow;
        dst.Put(XFillHatchItem(QString(), hatch));
        return 1;
    }
    // Styles above 1 are reduced to 1; for 0 and 1 no style item is put, so dst keeps its own.
    if (style > 1)
        dst.Put(XFillStyleItem(YPLXFillStyle(1)));
    dst.Put(XFillColorItem(QString(), shadow));
    return 1;
}
