/*
 * Holds the shapes of a page or group in painting order and owns them. Inserting sets a shape's
 * list, page and ordinal number, and removing clears its list and page and hands it to the caller.
 * Ordinals and united bounds are kept up to date where that is cheap and otherwise flagged dirty
 * and recalculated later. Groups have lists of their own, so searches, counts and name collection
 * recurse through GetSubList. Save and Load store the shapes one after another as type and record.
 */
#include "kernel/model/gvpobjlist.h"

#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvhint.h"
#include "kernel/geometry/gvstringhelpers.h"
#include "kernel/items/gvpropids.h"
#include "kernel/model/gvpage.h"
#include "kernel/model/gvpobjlistiter.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/items/gvglobal.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvvirtshape.h"

#include <QtCore/QDataStream>
#include <QtCore/QStringList>

GVPObjList::GVPObjList()
    : m_aList(1024, 64, 64)
{
}

GVPObjList::GVPObjList(CGVDataModel* model, CGVPage* page, GVPObjList* upList)
    : m_pUpList(upList)
    , m_aList(1024, 64, 64)
    , m_pModel(model)
    , m_pPage(page)
{
}

GVPObjList::GVPObjList(const GVPObjList& src)
    : GVPObjList()
{
    *this = src;
}

GVPObjList& GVPObjList::operator=(const GVPObjList& src)
{
    if (this == &src)
        return *this;
    // The own shapes go first. Page and model are not taken from the source; the copies are made
    // for the page and model of this list.
    Clear();
    m_nListKind = src.m_nListKind;
    CopyObjects(src);
    return *this;
}

GVPObjList::~GVPObjList()
{
    Clear();
}

void GVPObjList::SetPage(CGVPage* page)
{
    if (page == m_pPage)
        return;
    // Set before the shapes are told, and they are told only on a real change.
    m_pPage = page;
    for (unsigned long i = 0, n = m_aList.Count(); i < n; ++i)
        GetObj(i)->SetPage(page);
}

void GVPObjList::SetModel(CGVDataModel* model)
{
    if (model == m_pModel)
        return;
    m_pModel = model;
    for (unsigned long i = 0, n = m_aList.Count(); i < n; ++i)
        GetObj(i)->SetModel(model);
}

void GVPObjList::Clear()
{
    // Remembered here because the list is empty by the time the second hint is due. An empty list
    // sends no hints and does not mark the model as changed.
    const bool had = m_aList.Count() > 0;
    if (m_pModel && had) {
        // Kind 19 goes out while the shapes still exist, so listeners can let go of them. Kind 11
        // follows after the deletion and must not lead anyone back to the old shapes.
        CGVHint hint(19);
        hint.m_pPage = m_pPage;
        hint.m_pObjList = this;
        m_pModel->Broadcast(hint);
    }
    for (unsigned long i = 0, n = m_aList.Count(); i < n; ++i)
        delete GetObj(i);
    m_aList.Clear();
    if (m_pModel && had) {
        m_pModel->SetChanged(1);
        CGVHint hint(11);
        hint.m_pPage = m_pPage;
        hint.m_pObjList = this;
        m_pModel->Broadcast(hint);
    }
}

void GVPObjList::ResetAllPropIndex()
{
    for (unsigned long i = 0, n = m_aList.Count(); i < n; ++i)
        GetObj(i)->BuildIndexForProp();
}

// Takes over the shape without telling the model. A position at or past the end appends. Inserting
// at 1 in a list of four gives the new shape ordinal 1, while the shapes now at 2 to 4 keep their
// old numbers until RecalcObjOrdNums runs, hence the dirty flag.
void GVPObjList::NbcInsertObject(CGVDrawShape* shape, unsigned long pos, const GVXInsertReason*)
{
    if (!shape)
        return;
    const unsigned long n = m_aList.Count();
    if (pos >= n) {
        pos = n;
    } else {
        m_bObjOrdNumsDirty = 1;
    }
    // A group's member carries the group.
    if (m_nListKind == 1)
        if (auto* group = dynamic_cast<CGVGroupShape*>(m_pOwnerObj))
            group->AdoptMember(shape);
    m_aList.Insert(shape, pos);
    shape->m_nOrdNum = quint32(pos);
    shape->SetObjList(this);
    shape->SetPage(m_pPage);
    // While the rectangles are valid they can simply grow by the new shape. If they are dirty, the
    // next query rebuilds them from all shapes anyway.
    if (!m_bRectsDirty) {
        m_aOutRect.Union(shape->GetBoundRect());
        m_aSnapRect.Union(shape->GetSnapRect());
    }
    shape->SetInserted(1);
}

void GVPObjList::AddShape(CGVDrawShape* shape)
{
    InsertObject(shape, kAtEnd, nullptr);
}

// Adds what NbcInsertObject leaves out: the shape gets the list's model before it enters, and the
// model is marked as changed afterwards.
void GVPObjList::InsertObject(CGVDrawShape* shape, unsigned long pos, const GVXInsertReason* reason)
{
    if (!shape)
        return;
    if (m_pModel)
        shape->SetModel(m_pModel);
    // Shapes in a list that belongs to another shape have their anchor at the origin.
    if (m_pOwnerObj && shape->GetAnchorPos() != GVPPoint(0, 0))
        shape->NbcSetAnchorPos(GVPPoint(0, 0));
    NbcInsertObject(shape, pos, reason);
    if (m_pModel)
        m_pModel->SetChanged(1);
}

// Returns the shape to the caller, who must delete it or insert it elsewhere. A position past the
// end gives null and changes nothing.
CGVDrawShape* GVPObjList::NbcRemoveObject(unsigned long pos)
{
    const unsigned long n = m_aList.Count();
    if (pos >= n)
        return nullptr;
    auto* shape = static_cast<CGVDrawShape*>(m_aList.Remove(pos));
    shape->SetInserted(0);
    shape->SetObjList(nullptr);
    shape->SetPage(nullptr);
    // Removing the last shape leaves all other ordinals right, so only an earlier position makes
    // them dirty.
    if (pos + 1 != n)
        m_bObjOrdNumsDirty = 1;
    // A united rectangle cannot be shrunk by taking one part out, so it has to be rebuilt.
    SetRectsDirty();
    return shape;
}

CGVDrawShape* GVPObjList::RemoveObject(unsigned long pos)
{
    if (pos < m_aList.Count() && m_pModel)
        m_pModel->SetChanged(1);
    return NbcRemoveObject(pos);
}

void GVPObjList::RemoveShape(CGVDrawShape* shape)
{
    const int i = GetShapeIndex(shape);
    if (i >= 0)
        m_aList.Remove(quint32(i));
}

// Compares pointers one by one and does not rely on the stored ordinals, so it works while these
// are dirty. Gives -1 for a shape that is not directly in this list.
int GVPObjList::GetShapeIndex(const CGVDrawShape* shape) const
{
    for (unsigned long i = 0, n = m_aList.Count(); i < n; ++i)
        if (GetObj(i) == shape)
            return int(i);
    return -1;
}

// A member's bound is part of its group's bound, so the lists above become dirty as well.
void GVPObjList::SetRectsDirty()
{
    m_bRectsDirty = 1;
    if (m_pUpList)
        m_pUpList->SetRectsDirty();
}

// The first shape's rectangles are assigned and only later ones united, so the start value does
// not enter the result.
void GVPObjList::RecalcRects()
{
    m_aOutRect = GVPRect();
    m_aSnapRect = GVPRect();
    for (unsigned long i = 0, n = m_aList.Count(); i < n; ++i) {
        const CGVDrawShape* shape = GetObj(i);
        if (i == 0) {
            m_aOutRect = shape->GetBoundRect();
            m_aSnapRect = shape->GetSnapRect();
        } else {
            m_aOutRect.Union(shape->GetBoundRect());
            m_aSnapRect.Union(shape->GetSnapRect());
        }
    }
}

// Recalculates on demand. One pass refreshes both rectangles, so the flag is shared with
// GetAllObjSnapRect. The reference shows the list's own member and changes with it.
const GVPRect& GVPObjList::GetAllObjBoundRect() const
{
    if (m_bRectsDirty) {
        const_cast<GVPObjList*>(this)->RecalcRects();
        m_bRectsDirty = 0;
    }
    return m_aOutRect;
}

const GVPRect& GVPObjList::GetAllObjSnapRect() const
{
    if (m_bRectsDirty) {
        const_cast<GVPObjList*>(this)->RecalcRects();
        m_bRectsDirty = 0;
    }
    return m_aSnapRect;
}

// Leaves out connectors and is worked out anew on each call, as the stored rectangle includes
// them.
GVPRect GVPObjList::GetAllNodesRect() const
{
    GVPRect rect;
    for (unsigned long i = 0, n = m_aList.Count(); i < n; ++i)
        if (!GetObj(i)->IsEdge())
            rect.Union(GetObj(i)->GetBoundRect());
    return rect;
}

int GVPObjList::IsReadOnly() const
{
    // A page is itself such a list. Comparing with this keeps a page from asking itself without
    // end; it then answers 0.
    const GVPObjList* page = m_pPage;
    return page && page != this ? page->IsReadOnly() : 0;
}

void GVPObjList::AfterRead()
{
    for (unsigned long i = 0, n = m_aList.Count(); i < n; ++i)
        GetObj(i)->AfterRead();
}

// ---- grouping ----

CGVDrawShape* GVPObjList::UnGroupObj(unsigned long pos)
{
    // Null for a shape that is not a group, in which case nothing changes. Otherwise the members
    // move up into this list and the emptied group is returned, owned by the caller.
    CGVDrawShape* group = GetObj(pos);
    if (!group || !group->IsA(&CGVGroupShape::CreateType) || !group->GetSubList())
        return nullptr;
    GVPObjList* sub = group->GetSubList();
    // Nested groups are dissolved first, so only plain members move up.
    sub->FlattenGroups();
    const unsigned long base = group->GetOrdNum();
    GVXInsertReason reason;
    reason.pRefObj = group;
    reason.eReason = 5;
    // Taking member 0 each time keeps their order. A group at 3 with two members puts them at 3
    // and 4 and is itself pushed to 5, which is why its ordinal is asked for again below.
    for (unsigned long i = 0; sub->count(); ++i)
        InsertObject(sub->RemoveObject(0), base + i, &reason);
    // The group now stands after its former members.
    return RemoveObject(group->GetOrdNum());
}

void GVPObjList::FlattenGroups()
{
    // Runs backwards because ungrouping at i shifts only the shapes behind it; those still to be
    // visited keep their positions. For a shape that is no group the result is null, and deleting
    // null does nothing.
    for (unsigned long i = m_aList.Count(); i-- > 0;)
        delete UnGroupObj(i);
}

// ---- searches ----

namespace {

using KeyOf = QString (CGVDrawShape::*)() const;

// Gives the first top-level shape whose text, fetched through the given getter, equals the key.
// Members of groups are not searched.
CGVDrawShape* findKey(const GVPObjList& list, const QString& key, KeyOf keyOf)
{
    for (unsigned long i = 0, n = list.count(); i < n; ++i)
        if (IsStrEq((list.GetObj(i)->*keyOf)(), key))
            return list.GetObj(i);
    return nullptr;
}

} // namespace

CGVDrawShape* GVPObjList::FindShapeWithKey1(const QString& key) const
{
    return findKey(*this, key, &CGVDrawShape::GetKeyId1);
}

CGVDrawShape* GVPObjList::FindShapeWithKey2(const QString& key) const
{
    return findKey(*this, key, &CGVDrawShape::GetKeyId2);
}

CGVDrawShape* GVPObjList::FindShapeWithKey3(const QString& key) const
{
    return findKey(*this, key, &CGVDrawShape::GetKeyId3);
}

// Depth first. A shape with a list of its own is searched but not compared itself, so the result
// comes from the innermost level; FindObj in contrast also matches groups.
CGVDrawShape* GVPObjList::FindShapeWithKey1InAllDepth(const QString& key) const
{
    for (unsigned long i = 0, n = m_aList.Count(); i < n; ++i) {
        CGVDrawShape* shape = GetObj(i);
        if (const GVPObjList* sub = shape->GetSubList()) {
            if (CGVDrawShape* found = sub->FindShapeWithKey1InAllDepth(key))
                return found;
        } else if (IsStrEq(shape->GetKeyId1(), key)) {
            return shape;
        }
    }
    return nullptr;
}

namespace {

// True if the shape or anything inside it, at any depth, carries the key.
bool holdsKey(const CGVDrawShape* shape, const QString& key)
{
    if (IsStrEq(shape->GetKeyId1(), key))
        return true;
    if (const GVPObjList* sub = shape->GetSubList())
        for (unsigned long i = 0; i < sub->count(); ++i)
            if (holdsKey(sub->GetObj(i), key))
                return true;
    return false;
}

} // namespace

// Gives the top-level shape that carries or contains the key. For a key deep in a group this is
// the outermost group, not the member.
CGVDrawShape* GVPObjList::FindObj(const QString& key) const
{
    for (unsigned long i = 0, n = m_aList.Count(); i < n; ++i)
        if (holdsKey(GetObj(i), key))
            return GetObj(i);
    return nullptr;
}

// Gives 1 if a shape in the list carries or contains the key, otherwise 0.
unsigned GVPObjList::IsNameExit(const QList<CGVDrawShape*>& shapes, const QString& key)
{
    for (const CGVDrawShape* shape : shapes)
        if (holdsKey(shape, key))
            return 1;
    return 0;
}

unsigned GVPObjList::HasName(const QString& key) const
{
    QList<CGVDrawShape*> all;
    GetAllShapeList(all);
    return IsNameExit(all, key);
}

// Counting starts one past the number of shapes of the same type. With two shapes of base name
// page the first try is page3, and if that is taken page4, and so on. Only shapes of this type and
// their contents are compared, and as they hold finitely many keys the loop ends.
QString GVPObjList::GetUniqueName(const CGVDrawShape* shape) const
{
    const QString base = shape->GetBaseName();
    QList<CGVDrawShape*> same;
    GetAllKindObj(same, shape->GetObjIdentifier());
    for (int n = same.size() + 1;; ++n) {
        const QString candidate = QStringLiteral("%1%2").arg(base).arg(n);
        if (!IsNameExit(same, candidate))
            return candidate;
    }
}

void GVPObjList::GetAllKeys(QStringList& keys) const
{
    for (unsigned long i = 0, n = m_aList.Count(); i < n; ++i)
        keys << GetObj(i)->GetKeyId1();
}

CGVDrawShape* GVPObjList::FindByCaption(const QString& caption) const
{
    return findKey(*this, caption, &CGVDrawShape::GetObjectCaption);
}

void GVPObjList::GetAllCaptions(QStringList& captions) const
{
    for (unsigned long i = 0, n = m_aList.Count(); i < n; ++i)
        captions << GetObj(i)->GetObjectCaption();
}

// Each shape's key comes before those of its members.
void GVPObjList::CollectNames(QStringList& names) const
{
    for (unsigned long i = 0, n = m_aList.Count(); i < n; ++i) {
        names << GetObj(i)->GetKeyId1();
        if (const GVPObjList* sub = GetObj(i)->GetSubList())
            sub->CollectNames(names);
    }
}

void GVPObjList::GetAllShapeList(QList<CGVDrawShape*>& shapes) const
{
    for (unsigned long i = 0, n = m_aList.Count(); i < n; ++i) {
        shapes << GetObj(i);
        if (const GVPObjList* sub = GetObj(i)->GetSubList())
            sub->GetAllShapeList(shapes);
    }
}

namespace {

// The identifier -10 accepts shapes of every type. A group is tested like any other shape and then
// its members are too, so a match inside a group is found even if the group is of another type.
void collectKind(CGVDrawShape* shape, int identifier, QList<CGVDrawShape*>& shapes)
{
    if (identifier == -10 || shape->GetObjIdentifier() == identifier)
        shapes << shape;
    if (shape->IsA(&CGVGroupShape::CreateType)) {
        const auto* group = static_cast<const CGVGroupShape*>(shape);
        for (unsigned long m = 0; m < group->GetCompCount(); ++m)
            collectKind(group->GetObj(m), identifier, shapes);
    }
}

} // namespace

void GVPObjList::GetAllKindObj(QList<CGVDrawShape*>& shapes, int identifier) const
{
    for (unsigned long i = 0, n = m_aList.Count(); i < n; ++i)
        collectKind(GetObj(i), identifier, shapes);
}

// ---- per-shape broadcasts ----

void GVPObjList::ResetAllPropIndex(const QList<CGVDrawShape*>& shapes)
{
    for (CGVDrawShape* shape : shapes)
        shape->BuildIndexForProp();
}

void GVPObjList::NbcReformatAllTextObjects()
{
    for (unsigned long i = 0, n = m_aList.Count(); i < n; ++i)
        GetObj(i)->NbcReformatText();
}

void GVPObjList::ReformatAllTextObjects()
{
    for (unsigned long i = 0, n = m_aList.Count(); i < n; ++i)
        GetObj(i)->ReformatText();
}

void GVPObjList::RestartAllAnimations(CGVPageView* pageView) const
{
    for (unsigned long i = 0, n = m_aList.Count(); i < n; ++i)
        GetObj(i)->RestartAnimation(pageView);
}

void GVPObjList::BurnInStyleSheetAttributes(int flag)
{
    // Only attribute shapes and groups carry style sheets.
    for (unsigned long i = 0, n = m_aList.Count(); i < n; ++i)
        if (GetObj(i)->GetSubList())
            GetObj(i)->BurnInStyleSheetAttributes(flag);
}

void GVPObjList::ReformatAllEdgeObjects()
{
    GVPObjListIter iter(*this, GVX_IM_DEEPNOGROUPS);
    while (iter.IsMore())
        if (CGVDrawShape* shape = iter.Next(); shape->IsEdge())
            shape->Reformat();
}

// A group counts as well as its contents: two shapes, one of them a group of three, make 5.
unsigned long GVPObjList::CountAllObjects() const
{
    unsigned long n = m_aList.Count();
    for (unsigned long i = 0; i < m_aList.Count(); ++i)
        if (const GVPObjList* sub = GetObj(i)->GetSubList())
            n += sub->CountAllObjects();
    return n;
}

void GVPObjList::ForceSwapInObjects() const
{
    // Nothing is ever swapped out.
}

void GVPObjList::ForceSwapOutObjects() const
{
}

// ---- runtime ----

void GVPObjList::RebuildWidgets(QWidget* widget)
{
    // Design mode has its own way of rebuilding, so nothing below runs there.
    if (GV_GLOBAL::IsDesignerForm()) {
        ImpDesignerRebuildWidgets(widget);
        return;
    }
    for (unsigned long i = 0, n = m_aList.Count(); i < n; ++i) {
        CGVDrawShape* shape = GetObj(i);
        switch (shape->GetRunWidgetKind()) {
        case CGVDrawShape::GVX_RUN_HOSTS_WIDGET:
            shape->DoStartShowEdit(widget);
            break;
        case CGVDrawShape::GVX_RUN_FOLLOWS_PATH:
            // The value stays the same; it is set again for the effect that setting it has on the
            // shape.
            shape->SetCurrentValue(shape->GetCurrentValue());
            break;
        default:
            break;
        }
    }
}

// Links each path follower with the shape whose key its property names. The path is looked for at
// the top level of this list, so the shapes must all be in place before. An empty or unknown key
// leaves the follower unlinked.
void GVPObjList::SwitchToRun()
{
    for (unsigned long i = 0, n = m_aList.Count(); i < n; ++i) {
        CGVDrawShape* shape = GetObj(i);
        if (shape->GetRunWidgetKind() != CGVDrawShape::GVX_RUN_FOLLOWS_PATH)
            continue;
        QString key;
        shape->GetPropStringValue(key, P_ID_LINK_MOVE_PATH_SHAPE);
        if (key.isEmpty())
            continue;
        if (CGVDrawShape* path = FindShapeWithKey1(key)) {
            // Both sides get a pointer to the other, so a change to one link has to be made to
            // both.
            path->m_pMovePathFollower = shape;
            shape->SetFollowedPath(path);
        }
    }
}

// ---- copying ----

void GVPObjList::CopyObjects(const GVPObjList& src)
{
    // Works in two passes, as a connector may come before the shapes it joins, and their copies
    // must exist before it can be attached.
    Clear();
    m_bObjOrdNumsDirty = 0;
    m_bRectsDirty = 0;
    const unsigned long n = src.count();
    bool failed = false;
    for (unsigned long i = 0; i < n; ++i) {
        CGVDrawShape* copy = src.GetObj(i)->Clone(m_pPage, m_pModel);
        if (!copy) {
            failed = true;
            // A missing copy moves all later ones forward, so index i no longer means the same
            // shape in both lists. The connector pass relies on that match and is skipped.
            continue;
        }
        GVXInsertReason reason;
        reason.pRefObj = src.GetObj(i);
        reason.eReason = 3;
        NbcInsertObject(copy, kAtEnd, &reason);
    }
    if (failed)
        return;
    // Copies of connectors get the copies of the shapes the originals joined.
    for (unsigned long i = 0; i < n; ++i) {
        const CGVDrawShape* edge = src.GetObj(i);
        if (!edge->IsEdge())
            continue;
        // Handles both ends. If the source connector at 2 joins the shape at 0, copy 2 is joined
        // to copy 0. A node in another list has no copy at its ordinal here and stays unconnected.
        for (int end : { 1, 0 }) {
            const CGVDrawShape* node = edge->GetConnectedNode(end);
            if (!node || node->GetObjList() != edge->GetObjList())
                continue;
            CGVDrawShape* edgeCopy = GetObj(i);
            CGVDrawShape* nodeCopy = GetObj(node->GetOrdNum());
            if (edgeCopy && nodeCopy && edgeCopy->IsEdge())
                edgeCopy->ConnectToNode(end, nodeCopy);
        }
    }
}

// Decides for both Save and RemoveNotPersistentObjects which shapes belong in a stored page.
// Shapes of type 19 are left out only if the model wants no embedded objects.
bool GVPObjList::IsStoredObj(const CGVDrawShape& shape) const
{
    // A virtual shape answers with its referenced shape's type id, and a
    // reader of that type could not read the base record that follows.
    if (shape.m_bNotPersistent || shape.IsA(&CGVVirtShape::CreateType))
        return false;
    const int noOle = m_pModel ? m_pModel->IsNoEmbeddedObjects() : 0;
    return !(noOle && shape.GetObjIdentifier() == 19);
}

void GVPObjList::RemoveNotPersistentObjects(int noBroadcast)
{
    // Runs backwards so that a removal does not shift the shapes still to be visited. Lists inside
    // shapes that stay are treated the same way.
    for (unsigned long i = m_aList.Count(); i-- > 0;) {
        CGVDrawShape* shape = GetObj(i);
        if (!IsStoredObj(*shape)) {
            // Taken out for good: nobody else would ever free it.
            delete (noBroadcast ? NbcRemoveObject(i) : RemoveObject(i));
        } else if (GVPObjList* sub = shape->GetSubList()) {
            sub->RemoveNotPersistentObjects(noBroadcast);
        }
    }
}

void GVPObjList::RecalcObjOrdNums()
{
    for (unsigned long i = 0, n = m_aList.Count(); i < n; ++i)
        GetObj(i)->m_nOrdNum = quint32(i);
    m_bObjOrdNumsDirty = 0;
}

void GVPObjList::Save(QDataStream& s) const
{
    // Collected first because the count is written ahead of the shapes and must match what
    // follows.
    QList<CGVDrawShape*> kept;
    kept.reserve(int(m_aList.Count()));
    for (unsigned long i = 0, n = m_aList.Count(); i < n; ++i)
        if (CGVDrawShape* shape = GetObj(i); IsStoredObj(*shape))
            kept << shape;
    s << qint32(kept.size());
    for (CGVDrawShape* shape : qAsConst(kept)) {
        // The type goes before the record, since Load needs it to create the object that then
        // reads the rest.
        s << qint32(shape->GetObjInventor()) << qint32(shape->GetObjIdentifier());
        shape->WriteData(s);
    }
}

// Replaces the contents with the shapes from the stream. On false, LoadError tells why, and the
// shapes inserted up to then remain in the list.
bool GVPObjList::Load(QDataStream& s, CGVPage* page)
{
    Clear();
    m_strLoadError.clear();
    qint32 n = 0;
    s >> n;
    for (qint32 i = 0; i < n && s.status() == QDataStream::Ok; ++i) {
        qint32 inventor = 0;
        qint32 identifier = 0;
        s >> inventor >> identifier;
        // A short read ends the loop here, and the check after it supplies the message.
        if (s.status() != QDataStream::Ok)
            break;
        // A wider id must not be cut down to one that happens to exist.
        CGVDrawShape* shape = identifier >= 0 && identifier <= 0xFFFF
            ? PVDraw()->MakeNewObject(quint32(inventor), quint16(identifier), page, nullptr)
            : nullptr;
        if (!shape) {
            m_strLoadError = QStringLiteral("Shape %1 of %2 has the unknown type %3; the page file cannot be read.")
                                 .arg(i + 1)
                                 .arg(n)
                                 .arg(identifier);
            s.setStatus(QDataStream::ReadCorruptData);
            return false;
        }
        shape->ReadData(s);
        if (s.status() == QDataStream::ReadCorruptData) {
            // A group's own list knows best what went wrong inside it.
            const GVPObjList* sub = shape->GetSubList();
            m_strLoadError = sub && !sub->LoadError().isEmpty()
                ? sub->LoadError()
                : QStringLiteral("Shape %1 of %2 (type %3) has a damaged record; the page file cannot be read.")
                      .arg(i + 1)
                      .arg(n)
                      .arg(identifier);
            // Not yet inserted, so nobody else would delete it.
            delete shape;
            return false;
        }
        // The list's id built the object; a record naming another type is
        // damaged, and adopting its type would make the saved page unreadable.
        if (s.status() == QDataStream::Ok && shape->m_nObjType != identifier) {
            m_strLoadError = QStringLiteral("Shape %1 of %2 was listed as type %3 but its record says type %4; "
                                            "the page file is damaged.")
                                 .arg(i + 1)
                                 .arg(n)
                                 .arg(identifier)
                                 .arg(shape->m_nObjType);
            delete shape;
            s.setStatus(QDataStream::ReadCorruptData);
            return false;
        }
        // From here the list owns the shape. One whose record was cut short by the end of the
        // stream is inserted too, and the status check after the loop then reports the failure.
        GVXInsertReason reason;
        reason.eReason = 1;
        InsertObject(shape, kAtEnd, &reason);
    }
    if (s.status() != QDataStream::Ok) {
        m_strLoadError = QStringLiteral("The shape list ends early; the page file is damaged.");
        return false;
    }
    return true;
}
