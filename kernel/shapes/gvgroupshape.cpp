/*
 * Implements a shape that works through a list of members it owns: a call on the group is answered
 * from that list or passed down it, often after the text frame base has handled the group's own
 * part. Nested groups are reached because the same virtual call lands on them as members. Page,
 * model and up-list pointers are pushed into the list whenever the group's own change. The record
 * is written and read in one fixed order, with the member list in the middle, and reading recurses
 * once per nested group under a depth limit.
 */
#include "kernel/shapes/gvgroupshape.h"

#include "kernel/geometry/gvstringhelpers.h"
#include "kernel/items/baseproperties.h"
#include "kernel/items/gvglobal.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/shape/gvpobjplusdata.h"
#include "kernel/shapes/gvgrouplinkuserdata.h"
#include "kernel/shapes/gvportshape.h"

#include <QtCore/QDataStream>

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
    // The link goes while the member list still exists, so whatever the release reaches can still
    // ask the group for its members.
    ReleaseGroupLink();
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

QString CGVGroupShape::GetBaseName() const
{
    return QStringLiteral("group");
}

void CGVGroupShape::TakeObjNameSingul(QString& s) const
{
    s = QStringLiteral("Group Shape");
    const QString name = GetName();
    // A group named Pump gives "Group Shape 'Pump'"; without a name the quotes are left out too.
    if (!name.isEmpty())
        s += QStringLiteral(" '") + name + QLatin1Char('\'');
}

void CGVGroupShape::TakeObjNamePlural(QString& s) const
{
    s = QStringLiteral("Group Shape");
}

// ---- child list ----

unsigned long CGVGroupShape::GetCompCount() const
{
    const GVPObjList* list = GetSubList();
    return list ? list->count() : 0;
}

CGVDrawShape* CGVGroupShape::GetObj(unsigned long index) const
{
    const GVPObjList* list = GetSubList();
    return list ? list->GetObj(index) : nullptr;
}

void CGVGroupShape::AddShape(CGVDrawShape* shape)
{
    if (shape && GetSubList())
        GetSubList()->NbcInsertObject(shape, GVPObjList::kAtEnd, nullptr);
}

CGVDrawShape* CGVGroupShape::RemoveObject(unsigned long index)
{
    GVPObjList* list = GetSubList();
    // The index is checked here, before the list sees it: with three members, 2 takes out the last
    // one and 3 gives null.
    return list && index < list->count() ? list->RemoveObject(index) : nullptr;
}

void CGVGroupShape::RemoveShape(CGVDrawShape* shape)
{
    if (GetSubList())
        GetSubList()->RemoveShape(shape);
}

void CGVGroupShape::RemoveAllShapes()
{
    if (GetSubList())
        GetSubList()->Clear();
}

int CGVGroupShape::GetShapeIndex(const CGVDrawShape* shape) const
{
    return GetSubList() ? GetSubList()->GetShapeIndex(shape) : -1;
}

unsigned long CGVGroupShape::GetAllShapesCountInDepth() const
{
    // Starts at 1 for this group, and a nested group adds its own 1 through the recursion. Two
    // plain shapes plus a nested group holding one shape give 1 + 2 + 2 = 5; an empty group gives
    // 1.
    unsigned long n = 1;
    for (unsigned long i = 0, c = GetCompCount(); i < c; ++i) {
        const CGVDrawShape* child = GetObj(i);
        if (child && child->IsA(&CGVGroupShape::CreateType))
            n += static_cast<const CGVGroupShape*>(child)->GetAllShapesCountInDepth();
        else
            n += 1;
    }
    return n;
}

void CGVGroupShape::ForEachChild(const std::function<void(CGVDrawShape*)>& fn) const
{
    // The count is taken once before the walk, so a callback must not add or remove members: after
    // a removal the next member would slide into the visited index and be skipped.
    for (unsigned long i = 0, n = GetCompCount(); i < n; ++i)
        if (CGVDrawShape* child = GetObj(i))
            fn(child);
}

void CGVGroupShape::ForEachChildConnectorsFirst(const std::function<void(CGVDrawShape*)>& fn) const
{
    // Two passes over the same list, each keeping list order: for members A, connector C and B the
    // calls run C, A, B.
    const unsigned long n = GetCompCount();
    for (unsigned long i = 0; i < n; ++i)
        if (CGVDrawShape* child = GetObj(i); child && child->IsEdge())
            fn(child);
    for (unsigned long i = 0; i < n; ++i)
        if (CGVDrawShape* child = GetObj(i); child && !child->IsEdge())
            fn(child);
}

// ---- keys and names ----

namespace {

// The key getter comes in as a member pointer, so one loop serves all three keys. The first match
// in list order wins, and a later member with the same key is not reported.
template <typename Key>
CGVDrawShape* findDirect(const CGVGroupShape& group, const QString& text, Key key)
{
    for (unsigned long i = 0, n = group.GetCompCount(); i < n; ++i) {
        CGVDrawShape* child = group.GetObj(i);
        if (child && IsStrEq((child->*key)(), text))
            return child;
    }
    return nullptr;
}

} // namespace

CGVDrawShape* CGVGroupShape::FindShapeWithKey1(const QString& key) const
{
    return findDirect(*this, key, &CGVDrawShape::GetKeyId1);
}

CGVDrawShape* CGVGroupShape::FindShapeWithKey2(const QString& key) const
{
    return findDirect(*this, key, &CGVDrawShape::GetKeyId2);
}

CGVDrawShape* CGVGroupShape::FindShapeWithKey3(const QString& key) const
{
    return findDirect(*this, key, &CGVDrawShape::GetKeyId3);
}

CGVDrawShape* CGVGroupShape::FindShapeWithKey1InAllDepth(const QString& key) const
{
    // Each group tests its own key here, at the start of its own call. That is why the loop below
    // only recurses into a nested group and compares keys for the other members alone.
    if (IsStrEq(GetKeyId1(), key))
        return const_cast<CGVGroupShape*>(this);
    for (unsigned long i = 0; i < GetCompCount(); ++i) {
        CGVDrawShape* member = GetObj(i);
        if (!member)
            continue;
        if (member->IsA(&CGVGroupShape::CreateType)) {
            if (CGVDrawShape* found = static_cast<CGVGroupShape*>(member)->FindShapeWithKey1InAllDepth(key))
                return found;
        } else if (IsStrEq(member->GetKeyId1(), key)) {
            return member;
        }
    }
    return nullptr;
}

void CGVGroupShape::StoreName(const QString& name)
{
    // Plus data is created only for a real name. An empty name allocates nothing on a shape
    // without plus data, but clears the name on one that has it. Reading and copying call this
    // directly, so they do not mark the shape as changed.
    if (!m_pPlusData && !name.isEmpty())
        m_pPlusData = NewPlusData();
    if (m_pPlusData)
        m_pPlusData->aObjName = name;
}

void CGVGroupShape::SetName(const QString& name)
{
    StoreName(name);
    SetChanged();
}

void CGVGroupShape::SetRefPoint(const GVPPoint& p)
{
    m_aRefPoint = p;
    // The flag, not the coordinates, tells that a point was set, so (0, 0) is a valid reference
    // point.
    m_bRefPoint = 1;
}

// ---- propagation ----

void CGVGroupShape::SetObjList(GVPObjList* list)
{
    CGVTextShape::SetObjList(list);
    if (GetSubList())
        GetSubList()->m_pUpList = list;
}

void CGVGroupShape::SetPage(CGVPage* page)
{
    // The old page must be looked at before the base call, which may replace it. Signing off
    // happens while the group is still on its page, signing on after the members have the new one.
    // A direct move from one page to another triggers neither.
    const bool linked = GetLinkUserData() != nullptr;
    if (linked && m_pPage && !page)
        ImpLinkAbmeldung();
    const bool inserting = page && !m_pPage;
    CGVTextShape::SetPage(page);
    if (GetSubList())
        GetSubList()->SetPage(page);
    if (linked && inserting)
        ImpLinkAnmeldung();
}

void CGVGroupShape::SetModel(CGVDataModel* model)
{
    // Setting the same model again stops here and does not reach the members.
    if (model == GetModel())
        return;
    CGVTextShape::SetModel(model);
    if (GetSubList())
        GetSubList()->SetModel(model);
}

void CGVGroupShape::SetParentWnd(QWidget* host)
{
    CGVTextShape::SetParentWnd(host);
    // The Linux runtime hands its widget to top-level shapes only.
    if (!GV_GLOBAL::IsWindowsForm() || !GetSubList())
        return;
    GVPObjList* list = GetSubList();
    for (unsigned long i = 0, n = list->count(); i < n; ++i) {
        if (CGVDrawShape* member = list->GetObj(i))
            member->SetParentWnd(host);
    }
}

void CGVGroupShape::MigrateItemPool(CGVItemPool* from, CGVItemPool* to, CGVDataModel* model)
{
    // Without two different pools there is nothing to move. Otherwise the group's own items go
    // first, then each member's, and nested groups repeat this for theirs.
    if (!from || !to || from == to)
        return;
    CGVTextShape::MigrateItemPool(from, to, model);
    ForEachChild([&](CGVDrawShape* child) { child->MigrateItemPool(from, to, model); });
}

void CGVGroupShape::NbcSetLayer(quint8 layer)
{
    CGVTextShape::NbcSetLayer(layer);
    ForEachChild([layer](CGVDrawShape* child) { child->NbcSetLayer(layer); });
}

quint16 CGVGroupShape::GetLayer() const
{
    const unsigned long n = GetCompCount();
    // An empty group answers with its own layer. Members on 3 and 3 give 3, members on 3 and 5
    // give 0, so a 0 can mean either mixed layers or a shared layer 0. A nested group with mixed
    // layers enters the comparison as 0.
    if (n == 0)
        return m_nLayer;
    const quint16 first = GetObj(0)->GetLayer();
    for (unsigned long i = 1; i < n; ++i)
        if (GetObj(i)->GetLayer() != first)
            return 0;
    return first;
}

void CGVGroupShape::SetRectsDirty(int notMyself)
{
    // The argument concerns the group's own rectangles only; the members' are marked dirty
    // whatever its value.
    CGVTextShape::SetRectsDirty(notMyself);
    if (GetSubList())
        GetSubList()->SetRectsDirty();
}

void CGVGroupShape::NbcReformatText()
{
    // No base call here or in ReformatText: the text to lay out belongs to the members.
    if (GetSubList())
        GetSubList()->NbcReformatAllTextObjects();
}

void CGVGroupShape::ReformatText()
{
    if (GetSubList())
        GetSubList()->ReformatAllTextObjects();
}

void CGVGroupShape::RestartAnimation(CGVPageView* pageView) const
{
    if (GetSubList())
        GetSubList()->RestartAllAnimations(pageView);
}

void CGVGroupShape::BurnInStyleSheetAttributes(int flag)
{
    if (GetSubList())
        GetSubList()->BurnInStyleSheetAttributes(flag);
}

void CGVGroupShape::BuildIndexForProp()
{
    CGVTextShape::BuildIndexForProp();
    ForEachChild([](CGVDrawShape* child) { child->BuildIndexForProp(); });
}

void CGVGroupShape::RemoveAllLinks()
{
    CGVTextShape::RemoveAllLinks();
    ForEachChild([](CGVDrawShape* child) { child->RemoveAllLinks(); });
}

void CGVGroupShape::GetAllPorts(QList<CGVPortShape>& ports)
{
    // The group's own ports come first, then the members' are appended to the same list. The three
    // link collectors below work the same way.
    CGVTextShape::GetAllPorts(ports);
    ForEachChild([&ports](CGVDrawShape* child) { child->GetAllPorts(ports); });
}

void CGVGroupShape::GetAllLinks(QList<CGVDrawShape*>& links)
{
    CGVTextShape::GetAllLinks(links);
    ForEachChild([&links](CGVDrawShape* child) { child->GetAllLinks(links); });
}

void CGVGroupShape::GetAllFromLinks(QList<CGVDrawShape*>& links)
{
    CGVTextShape::GetAllFromLinks(links);
    ForEachChild([&links](CGVDrawShape* child) { child->GetAllFromLinks(links); });
}

void CGVGroupShape::GetAllToLinks(QList<CGVDrawShape*>& links)
{
    CGVTextShape::GetAllToLinks(links);
    ForEachChild([&links](CGVDrawShape* child) { child->GetAllToLinks(links); });
}

void CGVGroupShape::AfterRead()
{
    CGVTextShape::AfterRead();
    if (GetSubList())
        GetSubList()->AfterRead();
    // An anchor of (0, 0) counts as none. Any other is applied only now, after the list has
    // finished its own work, because moving the group means moving loaded members.
    if (m_ptAnchor.x != 0 || m_ptAnchor.y != 0)
        NbcSetAnchorPos(m_ptAnchor);
}

void CGVGroupShape::PreSave()
{
    (void)GetLinkUserData();
}

void CGVGroupShape::PostSave()
{
    (void)GetLinkUserData();
}

// ---- record ----

namespace {

// How deep the group being read sits; a hostile file must not exhaust the stack.
thread_local int tNesting = 0;

// Counts by scope, so every return from ReadData, failed ones included, takes its level off again.
// The counter is per thread, so reads on different threads do not add up.
struct NestingGuard
{
    NestingGuard() { ++tNesting; }
    ~NestingGuard() { --tNesting; }
};

} // namespace

void CGVGroupShape::WriteData(QDataStream& s)
{
    // The draw-shape record stands in for the text frame's: a group has no
    // text frame of its own. Its rectangle is the members' snap rectangle in
    // every build, so a page file read and written back stays the same; the
    // runtime's bound rectangle (pens included) is not what the designer
    // stores, and it is taken from the members again on every request.
    m_bWritingRecord = true;
    CGVDrawShape::WriteData(s);
    m_bWritingRecord = false;
    // Order and widths from here on must match ReadData: name, one flag byte, two 32-bit
    // coordinates, the member list, two 32-bit angles. The angles are 64-bit in memory and are
    // narrowed here.
    s << GetName();
    s << qint8(m_bRefPoint & 0xFF);
    s << qint32(m_aRefPoint.x) << qint32(m_aRefPoint.y);
    GetSubList()->Save(s);
    s << qint32(m_nRotationAngle) << qint32(m_nShearAngle);
}

void CGVGroupShape::ReadData(QDataStream& s)
{
    CGVDrawShape::ReadData(s);
    QString name;
    qint8 flag = 0;
    qint32 x = 0;
    qint32 y = 0;
    s >> name >> flag >> x >> y;
    StoreName(name);
    // Going through quint8 keeps the byte unsigned: a stored 0xFF comes back as 255, not -1.
    m_bRefPoint = quint8(flag);
    m_aRefPoint = GVPPoint(x, y);
    if (s.status() != QDataStream::Ok)
        return;
    NestingGuard guard;
    // The guard has already counted this group, so the outermost one is level 1; level 256 is
    // still read and level 257 fails.
    if (tNesting > kMaxNesting) {
        GetSubList()->Clear();
        GetSubList()->SetLoadError(
            QStringLiteral("Groups nest deeper than %1 levels; the page file cannot be read.").arg(kMaxNesting));
        s.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    // The list can report failure while the stream still looks fine. Marking the stream corrupt
    // carries the failure out to the readers of the enclosing groups; an error already set is
    // kept.
    if (!GetSubList()->Load(s, GetPage())) {
        if (s.status() == QDataStream::Ok)
            s.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    qint32 rotation = 0;
    qint32 shear = 0;
    // The angles follow the members in the stream, so they can be read only once the list has
    // consumed exactly its own part. An earlier return leaves the group's angles as they were.
    s >> rotation >> shear;
    m_nRotationAngle = rotation;
    m_nShearAngle = shear;
}

CGVDrawShape& CGVGroupShape::operator=(const CGVDrawShape& src)
{
    // A source without a member list leaves this group untouched, as does assigning the group to
    // itself.
    if (this == &src || !src.GetSubList())
        return *this;
    CGVDrawShape::operator=(src);
    // The list gets the source's page and model before the members are copied into it, so the
    // copying already works with both.
    GetSubList()->SetPage(src.GetSubList()->GetPage());
    GetSubList()->SetModel(src.GetSubList()->GetModel());
    GetSubList()->CopyObjects(*src.GetSubList());
    SetRectsDirty(0);
    // Having a member list does not make the source a group, so the cast and the group's own
    // fields wait for the type test.
    if (src.IsA(&CGVGroupShape::CreateType)) {
        const auto& g = static_cast<const CGVGroupShape&>(src);
        m_nRotationAngle = g.m_nRotationAngle;
        m_nShearAngle = g.m_nShearAngle;
        StoreName(g.GetName());
        m_aRefPoint = g.m_aRefPoint;
        m_bRefPoint = g.m_bRefPoint;
    }
    return *this;
}
