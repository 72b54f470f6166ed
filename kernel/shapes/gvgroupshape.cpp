#include "kernel/shapes/gvgroupshape.h"

#include "kernel/geometry/gvstringhelpers.h"
#include "kernel/items/baseproperties.h"
#include "kernel/model/gvpobjlist.h"

CGVGroupShape::CGVGroupShape()
    : m_pSubList(new GVPObjList)
{
    m_pSubList->m_pOwnerObj = this;
    m_pSubList->m_nListKind = 1;
    SetObjType(1);
    // A group has no fill of its own.
    m_bClosed = 0;
}

CGVGroupShape::~CGVGroupShape()
{
    delete m_pSubList;
    m_pSubList = nullptr;
}

CGVDrawShape* CGVGroupShape::CreateType()
{
    return nullptr;
}

bool CGVGroupShape::IsOf(GVPShapeType type)
{
    return type == &CGVGroupShape::CreateType || CGVTextShape::IsOf(type);
}

GVPShapeType CGVGroupShape::Type() const
{
    return &CGVGroupShape::CreateType;
}

bool CGVGroupShape::IsA(GVPShapeType type) const
{
    return IsOf(type);
}

yplx::properties::BaseProperties* CGVGroupShape::CreateObjectSpecificProperties()
{
    return new yplx::properties::GroupProperties(*this);
}

unsigned long CGVGroupShape::GetCompCount() const
{
    return m_pSubList ? m_pSubList->count() : 0;
}

CGVDrawShape* CGVGroupShape::GetObj(unsigned long index) const
{
    return m_pSubList ? m_pSubList->GetObj(index) : nullptr;
}

CGVDrawShape* CGVGroupShape::FindShapeWithKey1InAllDepth(const QString& key) const
{
    if (IsStrEq(GetKeyId1(), key))
        return const_cast<CGVGroupShape*>(this);
    for (unsigned long i = 0; i < GetCompCount(); ++i) {
        CGVDrawShape* member = GetObj(i);
        if (member->IsA(&CGVGroupShape::CreateType)) {
            if (CGVDrawShape* found = static_cast<CGVGroupShape*>(member)->FindShapeWithKey1InAllDepth(key))
                return found;
        } else if (IsStrEq(member->GetKeyId1(), key)) {
            return member;
        }
    }
    return nullptr;
}

int CGVGroupShape::HitOnIt2(const GVPPoint& pt, quint16 tolerance) const
{
    // The group's own rectangle grown by the tolerance, members or not.
    const GVPRect& r = GetSnapRect();
    if (r.right == GVP_RECT_EMPTY || r.bottom == GVP_RECT_EMPTY)
        return 0;
    const qint64 t = tolerance;
    return qint64(pt.x) >= r.left - t && qint64(pt.x) <= r.right + t && qint64(pt.y) >= r.top - t
                   && qint64(pt.y) <= r.bottom + t
               ? 1
               : 0;
}

QString CGVGroupShape::GetBaseName() const
{
    return QStringLiteral("group");
}

const GVPRect& CGVGroupShape::GetBoundRect() const
{
    if (!GetCompCount())
        return CGVTextShape::GetBoundRect();
    const_cast<CGVGroupShape*>(this)->m_rcSnap = m_pSubList->GetAllObjSnapRect();
    return m_pSubList->GetAllObjBoundRect();
}

const GVPRect& CGVGroupShape::GetSnapRect() const
{
    if (!GetCompCount())
        return CGVTextShape::GetSnapRect();
    const_cast<CGVGroupShape*>(this)->m_rcSnap = m_pSubList->GetAllObjSnapRect();
    return m_rcSnap;
}

void CGVGroupShape::SetRectsDirty(int notMyself)
{
    CGVTextShape::SetRectsDirty(notMyself);
    if (m_pSubList)
        m_pSubList->SetRectsDirty();
}

void CGVGroupShape::SetObjList(GVPObjList* list)
{
    CGVTextShape::SetObjList(list);
    if (m_pSubList)
        m_pSubList->m_pUpList = list;
}

void CGVGroupShape::SetPage(CGVPage* page)
{
    CGVTextShape::SetPage(page);
    if (m_pSubList)
        m_pSubList->SetPage(page);
}

void CGVGroupShape::SetModel(CGVDataModel* model)
{
    if (model == GetModel())
        return;
    CGVTextShape::SetModel(model);
    if (m_pSubList)
        m_pSubList->SetModel(model);
}

CGVDrawShape* CGVGroupShape::Clone(CGVPage* page, CGVDataModel* model) const
{
    auto* copy = new CGVGroupShape;
    copy->m_pModel = model;
    copy->m_pPage = page;
    copy->CGVDrawShape::operator=(*this);
    copy->m_pSubList->SetPage(m_pSubList->GetPage());
    copy->m_pSubList->SetModel(m_pSubList->GetModel());
    copy->m_pSubList->CopyObjects(*m_pSubList);
    return copy;
}

void CGVGroupShape::DoGroupValue(const std::function<void(CGVDrawShape*)>& animate) const
{
    for (unsigned long i = 0; i < GetCompCount(); ++i) {
        if (CGVDrawShape* member = GetObj(i))
            animate(member);
    }
}
