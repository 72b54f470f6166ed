/*
 * Stores the formatting attributes of draw shapes, either in an item set owned by the shape's
 * property object or, for a group, by passing requests on to the members. A set is built on first
 * read, over the id ranges its class names. Changes pass AllowItemChange, ItemChange,
 * PostItemChange and ItemSetChanged, where subclasses veto, store and then mark the shape's
 * geometry stale. Attaching a style sheet makes its item set the parent of the shape's set and
 * starts listening to the sheet and its pool. Attaching and detaching must stay paired, also when
 * the shape changes item pool or model.
 */
#include "kernel/items/baseproperties.h"

#include "kernel/geometry/gvmapfactor.h"
#include "kernel/geometry/yplfraction.h"
#include "kernel/items/gvitempool.h"
#include "kernel/items/gvpxitemset.h"
#include "kernel/items/gvstylesheet.h"
#include "kernel/items/xnameditems.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shape/gvpobjusercall.h"
#include "kernel/shapes/gvarccircshape.h"
#include "kernel/shapes/gvcaptionshape.h"
#include "kernel/shapes/gvlinkshape.h"
#include "kernel/shapes/gvrectshape.h"

#include <memory>

namespace yplx {
namespace properties {

namespace {

// Nested groups are flattened depth first: a group holding A and an inner group of B and C appends
// A, B, C. The inner group itself is not added, so an empty one leaves no trace in the result.
void CollectLeaves(const CGVDrawShape& group, QVector<CGVDrawShape*>& out)
{
    GVPObjList* list = group.GetSubList();
    if (!list)
        return;
    for (unsigned long i = 0; i < list->count(); ++i) {
        CGVDrawShape* member = list->GetObj(i);
        if (!member)
            continue;
        if (member->GetSubList())
            CollectLeaves(*member, out);
        else
            out.append(member);
    }
}

// Goes down one level only, so an inner group is returned as a member. GroupProperties depends on
// this, because an inner group takes the request through its own property object and passes it
// further down.
QVector<CGVDrawShape*> DirectMembers(const CGVDrawShape& group)
{
    QVector<CGVDrawShape*> out;
    if (GVPObjList* list = group.GetSubList())
        for (unsigned long i = 0; i < list->count(); ++i)
            if (CGVDrawShape* member = list->GetObj(i))
                out.append(member);
    return out;
}

bool IsNamedValueItem(unsigned short which)
{
    switch (which) {
    case 1001:
    case 1004:
    case 1005:
    case 1020:
    case 1021:
    case 1029:
        return true;
    default:
        return false;
    }
}

} // namespace

// A shape counts as a group when it has a sub list. A group without members gives an empty vector,
// while a plain shape gives itself, with const cast away because callers broadcast on the targets.
QVector<CGVDrawShape*> ItemChangeTargets(const CGVDrawShape& shape)
{
    QVector<CGVDrawShape*> out;
    if (shape.GetSubList())
        CollectLeaves(shape, out);
    else
        out.append(const_cast<CGVDrawShape*>(&shape));
    return out;
}

// Copies the bounds at construction, so it has to be created before any attribute changes.
// Afterwards the shapes can report new bounds, and the area they used to cover would be lost to
// BroadcastItemChange.
ItemChangeBroadcaster::ItemChangeBroadcaster(const CGVDrawShape& shape)
{
    for (CGVDrawShape* s : ItemChangeTargets(shape))
        m_aRects.append(s->GetBoundRect());
}

// Scales the items set directly in this set that carry metrics; values inherited from a parent set
// are left alone. A factor of 1/2 reaches each such item as ScaleMetrics(1, 2).
void ScaleItemSet(GVPXItemSet& set, const YPLFraction& factor)
{
    const qint32 num = qint32(factor.GetNumerator());
    const qint32 den = qint32(factor.GetDenominator());
    // The first test rejects a zero or negative denominator, the second one that becomes 0 when
    // narrowed to 32 bits. The set then stays unchanged.
    if (factor.GetDenominator() <= 0 || den == 0)
        return;
    CGVWhichIter iter(set);
    for (unsigned short which = iter.FirstWhich(); which; which = iter.NextWhich()) {
        const GVPPoolItem* item = nullptr;
        if (set.GetItemState(which, 0, &item) != GV_ITEM_SET || !item->HasMetrics())
            continue;
        // The set hands out const items, so the scaling is done on a private copy that replaces
        // the stored value. The copy is freed at the end of each pass.
        std::unique_ptr<GVPPoolItem> scaled(item->Clone());
        scaled->ScaleMetrics(num, den);
        set.Put(*scaled, which);
    }
}

// ---- BaseProperties ----

BaseProperties::~BaseProperties() = default;

// Id 0 addresses the whole set rather than one item. Clearing has to come first, or it would wipe
// the values just applied.
void BaseProperties::SetMergedItemSet(const GVPXItemSet& set, int clearAll)
{
    if (clearAll)
        ClearObjectItem(0);
    SetObjectItemSet(set);
}

void BaseProperties::MoveToItemPool(CGVItemPool*, CGVItemPool*, CGVDataModel*) {}
void BaseProperties::SetModel(CGVDataModel*, CGVDataModel*) {}
void BaseProperties::ForceStyleToHardAttributes(int) {}

const GVPPoolItem& BaseProperties::GetItem(unsigned short which) const
{
    return GetObjectItemSet().Get(which, 1);
}

// The record is taken before the first change, so the final broadcast still knows the old bounds.
void BaseProperties::SetMergedItemSetAndBroadcast(const GVPXItemSet& set, int clearAll)
{
    ItemChangeBroadcaster record(m_rShape);
    if (clearAll)
        ClearObjectItem(0);
    // Passes 0 because the clearing has already been done above.
    SetMergedItemSet(set, 0);
    BroadcastItemChange(record);
}

// The change is announced by each leaf, but the user call goes out from the shape itself, once per
// recorded rectangle. A group with three leaves therefore gives three broadcasts and three user
// calls, each with a leaf's former bounds.
void BaseProperties::BroadcastItemChange(const ItemChangeBroadcaster& record)
{
    for (CGVDrawShape* s : ItemChangeTargets(m_rShape))
        s->BroadcastObjectChange();
    for (int i = 0; i < record.GetRectangleCount(); ++i)
        m_rShape.SendUserCall(GVP_USERCALL_CHGATTR, record.GetRectangle(i));
}

// ---- EmptyProperties ----

EmptyProperties::EmptyProperties(const EmptyProperties&, CGVDrawShape& shape)
    : BaseProperties(shape)
{
}

EmptyProperties::~EmptyProperties()
{
    delete m_pItemSet;
}

GVPXItemSet* EmptyProperties::CreateObjectSpecificItemSet(CGVItemPool& pool)
{
    return new GVPXItemSet(pool);
}

// The copying constructor takes nothing from its source, so the new object does not share the item
// set that the source deletes in its destructor.
BaseProperties& EmptyProperties::Clone(CGVDrawShape& shape) const
{
    return *new EmptyProperties(*this, shape);
}

// Built on first read and kept until destruction. The returned reference is valid only as long as
// this object lives.
const GVPXItemSet& EmptyProperties::GetObjectItemSet() const
{
    if (!m_pItemSet)
        m_pItemSet = const_cast<EmptyProperties*>(this)->CreateObjectSpecificItemSet(m_rShape.GetObjectItemPool());
    return *m_pItemSet;
}

BaseProperties& PageProperties::Clone(CGVDrawShape& shape) const
{
    return *new PageProperties(*this, shape);
}

// ---- DefaultProperties ----

DefaultProperties::DefaultProperties(const DefaultProperties& other, CGVDrawShape& shape)
    : BaseProperties(shape)
{
    if (other.m_pItemSet) {
        m_pItemSet = other.m_pItemSet->Clone(1, nullptr);
        // The clone must not stay linked to the source's style sheet set, because this object is
        // not listening to that sheet. AttributeProperties restores the link in its own copying
        // constructor.
        m_pItemSet->SetParent(nullptr);
    }
}

DefaultProperties::~DefaultProperties()
{
    delete m_pItemSet;
}

GVPXItemSet* DefaultProperties::CreateObjectSpecificItemSet(CGVItemPool& pool)
{
    return new GVPXItemSet(pool);
}

BaseProperties& DefaultProperties::Clone(CGVDrawShape& shape) const
{
    return *new DefaultProperties(*this, shape);
}

// The set is created on first read through CreateObjectSpecificItemSet, which is how each subclass
// decides which ids its shapes can hold.
const GVPXItemSet& DefaultProperties::GetObjectItemSet() const
{
    if (!m_pItemSet) {
        auto* self = const_cast<DefaultProperties*>(this);
        m_pItemSet = self->CreateObjectSpecificItemSet(m_rShape.GetObjectItemPool());
        // Runs after m_pItemSet is assigned, since the overrides write into that set directly and
        // a nested read must find it instead of building a second one.
        self->ForceDefaultAttributes();
    }
    return *m_pItemSet;
}

// Full change sequence for one item: ask, store, post-process, then report. A veto from
// AllowItemChange ends it before anything is stored or reported. The set given to ItemSetChanged
// covers just this id.
void DefaultProperties::SetObjectItem(const GVPPoolItem& item)
{
    const unsigned short which = item.GetPropId();
    if (!AllowItemChange(which, &item))
        return;
    ItemChange(which, &item);
    PostItemChange(which);
    GVPXItemSet changed(m_rShape.GetObjectItemPool(), which, which);
    changed.Put(item, which);
    ItemSetChanged(changed);
}

// Stores the value without PostItemChange or ItemSetChanged, so nothing marks the shape's geometry
// stale. A caller that needs this has to do it separately.
void DefaultProperties::SetObjectItemDirect(const GVPPoolItem& item)
{
    const unsigned short which = item.GetPropId();
    if (AllowItemChange(which, &item))
        ItemChange(which, &item);
}

// A null item tells ItemChange to clear. For a single id, ItemSetChanged receives a set that spans
// the id but holds no value for it; for id 0, which clears everything, ItemSetChanged is not
// called.
void DefaultProperties::ClearObjectItem(unsigned short which)
{
    if (!AllowItemChange(which, nullptr))
        return;
    ItemChange(which, nullptr);
    PostItemChange(which);
    if (which) {
        GVPXItemSet changed(m_rShape.GetObjectItemPool(), which, which);
        ItemSetChanged(changed);
    }
}

void DefaultProperties::ClearObjectItemDirect(unsigned short which)
{
    if (AllowItemChange(which, nullptr))
        ItemChange(which, nullptr);
}

// Works in three passes so that PostItemChange sees all new values in place and the shape is
// marked stale just once. With three items set and one vetoed, there are two ItemChange calls, two
// PostItemChange calls and one ItemSetChanged call.
void DefaultProperties::SetObjectItemSet(const GVPXItemSet& set)
{
    QVector<unsigned short> applied;
    GVPXItemSet changed(m_rShape.GetObjectItemPool(), 0);
    CGVWhichIter iter(set);
    for (unsigned short which = iter.FirstWhich(); which; which = iter.NextWhich()) {
        const GVPPoolItem* item = nullptr;
        if (set.GetItemState(which, 0, &item) != GV_ITEM_SET || !AllowItemChange(which, item))
            continue;
        ItemChange(which, item);
        applied.append(which);
        changed.Put(*item, which);
    }
    // Without an accepted item the shape is not marked as changed.
    if (applied.isEmpty())
        return;
    for (unsigned short which : applied)
        PostItemChange(which);
    ItemSetChanged(changed);
}

// A set that was never built has nothing to scale, and none is created for the purpose.
void DefaultProperties::Scale(const YPLFraction& factor)
{
    if (m_pItemSet)
        ScaleItemSet(*m_pItemSet, factor);
}

// ---- GroupProperties ----

GVPXItemSet* GroupProperties::CreateObjectSpecificItemSet(CGVItemPool& pool)
{
    return new GVPXItemSet(pool);
}

BaseProperties& GroupProperties::Clone(CGVDrawShape& shape) const
{
    return *new GroupProperties(*this, shape);
}

QVector<CGVDrawShape*> GroupProperties::Members() const
{
    return DirectMembers(m_rShape);
}

// The group's own set is only a scratch result, emptied and refilled from the direct members on
// each call. A reference kept from an earlier call therefore shows the newer content. With no
// members the result is empty.
const GVPXItemSet& GroupProperties::GetMergedItemSet() const
{
    if (m_pItemSet)
        m_pItemSet->ClearItem(0);
    else
        m_pItemSet = const_cast<GroupProperties*>(this)->CreateObjectSpecificItemSet(m_rShape.GetObjectItemPool());
    for (CGVDrawShape* member : Members()) {
        const GVPXItemSet& memberSet = member->GetMergedItemSet();
        CGVWhichIter iter(memberSet);
        for (unsigned short which = iter.FirstWhich(); which; which = iter.NextWhich()) {
            // A member that is itself a group can report that its own members disagree. There is
            // no single value to merge then, so the id becomes undecided for this group too.
            if (memberSet.GetItemState(which, 0) == GV_ITEM_DONTCARE)
                m_pItemSet->InvalidateItem(which);
            else
                m_pItemSet->MergeValue(memberSet.Get(which, 1), 1);
        }
    }
    return *m_pItemSet;
}

void GroupProperties::SetMergedItemSet(const GVPXItemSet& set, int clearAll)
{
    for (CGVDrawShape* member : Members())
        member->SetMergedItemSet(set, clearAll);
}

void GroupProperties::SetMergedItem(const GVPPoolItem& item)
{
    for (CGVDrawShape* member : Members())
        member->GetProperties().SetMergedItem(item);
}

void GroupProperties::ClearMergedItem(unsigned short which)
{
    for (CGVDrawShape* member : Members())
        member->GetProperties().ClearMergedItem(which);
}

void GroupProperties::SetStyleSheet(CGVStyleSheet* sheet, int dontRemoveHardAttributes)
{
    for (CGVDrawShape* member : Members())
        member->SetStyleSheet(sheet, dontRemoveHardAttributes);
}

CGVStyleSheet* GroupProperties::GetStyleSheet() const
{
    const QVector<CGVDrawShape*> members = Members();
    if (members.isEmpty())
        return nullptr;
    CGVStyleSheet* answer = nullptr;
    bool started = false;
    for (CGVDrawShape* member : members) {
        CGVStyleSheet* sheet = member->GetStyleSheet();
        if (started && sheet != answer)
            return nullptr;
        if (sheet)
            started = true;
        answer = sheet;
    }
    return answer;
}

void GroupProperties::ForceStyleToHardAttributes(int flag)
{
    for (CGVDrawShape* member : Members())
        member->GetProperties().ForceStyleToHardAttributes(flag);
}

// Null pools or a move within the same pool are ignored. Otherwise the members move their own sets
// first.
void GroupProperties::MoveToItemPool(CGVItemPool* from, CGVItemPool* to, CGVDataModel* model)
{
    if (!from || !to || from == to)
        return;
    for (CGVDrawShape* member : Members())
        member->GetProperties().MoveToItemPool(from, to, model);
    // The merged set was built in the earlier pool and can be recomputed at any time, so it is
    // dropped rather than moved. Resetting the pointer makes GetMergedItemSet build a new one.
    delete m_pItemSet;
    m_pItemSet = nullptr;
}

// ---- AttributeProperties ----

AttributeProperties::AttributeProperties(const AttributeProperties& other, CGVDrawShape& shape)
    : DefaultProperties(other, shape)
{
    // The base constructor has copied the hard attributes without a parent. Passing 1 keeps them
    // while the sheet is linked and this object registers as its own listener.
    if (other.m_pStyleSheet)
        ImpAddStyleSheet(other.m_pStyleSheet, 1);
}

// Runs before the base destructor deletes m_pItemSet, so the parent link can still be undone here.
AttributeProperties::~AttributeProperties()
{
    ImpRemoveStyleSheet();
}

// The list consists of first and last id pairs closed by a 0, so extra must hold an even number of
// ids. With {100, 101} the set covers 1000 to 1078, 1097 to 1125, the single id 1214, and 100 to
// 101.
GVPXItemSet* AttributeProperties::MakeSet(CGVItemPool& pool, std::initializer_list<unsigned short> extra)
{
    std::vector<unsigned short> list{1000, 1078, 1097, 1125, 1214, 1214};
    list.insert(list.end(), extra.begin(), extra.end());
    list.push_back(0);
    return new GVPXItemSet(pool, list.data());
}

GVPXItemSet* AttributeProperties::CreateObjectSpecificItemSet(CGVItemPool& pool)
{
    return MakeSet(pool, {});
}

BaseProperties& AttributeProperties::Clone(CGVDrawShape& shape) const
{
    return *new AttributeProperties(*this, shape);
}

// A null item means clear, with id 0 clearing the whole set; if no set exists yet, none is created
// for that.
void AttributeProperties::ItemChange(unsigned short which, const GVPPoolItem* item)
{
    if (!item) {
        if (m_pItemSet)
            m_pItemSet->ClearItem(which);
        return;
    }
    if (!IsNamedValueItem(which)) {
        ItemSet().Put(*item, which);
        return;
    }
    const GVPPoolItem* unique = item;
    // For these two ids checkForUniqueItem may return the same item, a different one that this
    // method then owns, or null, in which case nothing is stored.
    if (which == 1004 || which == 1005)
        unique = static_cast<const XLineEndsItem*>(item)->checkForUniqueItem(m_rShape.GetModel());
    if (!unique)
        return;
    ItemSet().Put(*unique, which);
    // Only a replacement is deleted. The original item belongs to the caller.
    if (unique != item)
        delete unique;
}

// Marks bounds and rectangles stale and the shape changed, but sends no broadcast; that is left to
// callers such as SetMergedItemSetAndBroadcast.
void AttributeProperties::ItemSetChanged(const GVPXItemSet&)
{
    m_rShape.SetBoundRectDirty();
    m_rShape.SetRectsDirty(1);
    m_rShape.SetChanged();
}

// The old sheet is detached first, because attaching overwrites m_pStyleSheet and would leave the
// listening on the old sheet in place. A null sheet leaves the shape with none.
void AttributeProperties::SetStyleSheet(CGVStyleSheet* sheet, int dontRemoveHardAttributes)
{
    ImpRemoveStyleSheet();
    ImpAddStyleSheet(sheet, dontRemoveHardAttributes);
    m_rShape.SetBoundRectDirty();
    m_rShape.SetRectsDirty(1);
}

// Expects that no sheet is attached at this point. A null sheet is ignored.
void AttributeProperties::ImpAddStyleSheet(CGVStyleSheet* sheet, int dontRemoveHardAttributes)
{
    if (!sheet)
        return;
    m_pStyleSheet = sheet;
    GVPXItemSet& set = ItemSet();
    StartListening(sheet->GetPool());
    StartListening(*sheet);
    GVPXItemSet& sheetSet = sheet->GetItemSet();
    // With the flag at 0, hard attributes that the sheet or its parents also set are cleared so
    // the sheet's value shows. If both set id 1000, the shape's own 1000 goes; an id the sheet
    // does not set keeps its hard value.
    if (!dontRemoveHardAttributes) {
        CGVWhichIter iter(set);
        for (unsigned short which = iter.FirstWhich(); which; which = iter.NextWhich())
            if (sheetSet.GetItemState(which, 1) == GV_ITEM_SET)
                set.ClearItem(which);
    }
    // From here on, lookups that search the parent fall back to the sheet for ids the shape does
    // not set itself.
    set.SetParent(&sheetSet);
}

// Undoes both registrations and the parent link, and does nothing of consequence when no sheet is
// attached. It uses m_pItemSet, so callers that replace the set call this before deleting it.
void AttributeProperties::ImpRemoveStyleSheet()
{
    if (m_pStyleSheet) {
        EndListening(*m_pStyleSheet);
        EndListening(m_pStyleSheet->GetPool());
        if (m_pItemSet)
            m_pItemSet->SetParent(nullptr);
        m_rShape.SetBoundRectDirty();
        m_rShape.SetRectsDirty(1);
    }
    m_pStyleSheet = nullptr;
}

// Freezes the present look: the sheet's values, including inherited ones, are written into the
// shape's own set and the sheet is let go. If the sheet sets 1000 and 1020 and the shape sets
// 1020, the result has the sheet's 1000 and the shape's 1020.
void AttributeProperties::ForceStyleToHardAttributes(int)
{
    if (!m_pStyleSheet)
        return;
    GVPXItemSet& old = ItemSet();
    auto* hard = new GVPXItemSet(old);
    hard->SetParent(nullptr);
    CGVStyleSheet* sheet = m_pStyleSheet;
    EndListening(*sheet);
    EndListening(sheet->GetPool());
    const GVPXItemSet& sheetSet = sheet->GetItemSet();
    CGVWhichIter iter(*hard);
    for (unsigned short which = iter.FirstWhich(); which; which = iter.NextWhich()) {
        const GVPPoolItem* item = nullptr;
        if (sheetSet.GetItemState(which, 1, &item) == GV_ITEM_SET)
            hard->Put(*item, which);
    }
    // The shape's own values go in last because they take precedence over the sheet values written
    // by the first loop.
    for (unsigned short which = iter.FirstWhich(); which; which = iter.NextWhich()) {
        const GVPPoolItem* item = nullptr;
        if (old.GetItemState(which, 0, &item) == GV_ITEM_SET)
            hard->Put(*item, which);
    }
    // The variable old refers to this set, so it can be deleted only after both loops have read
    // it.
    delete m_pItemSet;
    m_pItemSet = hard;
    m_rShape.SetBoundRectDirty();
    m_rShape.SetRectsDirty(1);
    m_pStyleSheet = nullptr;
}

// The sheet is detached for the move, so that the copy is not made with a parent link, and
// attached again afterwards. The 1 passed then keeps the moved hard attributes.
void AttributeProperties::MoveToItemPool(CGVItemPool* from, CGVItemPool* to, CGVDataModel* model)
{
    if (!from || !to || from == to || !m_pItemSet)
        return;
    CGVStyleSheet* sheet = m_pStyleSheet;
    if (sheet)
        ImpRemoveStyleSheet();
    GVPXItemSet* moved = m_pItemSet->Clone(0, to);
    CGVDataModel::MigrateItemSet(m_pItemSet, moved, model);
    delete m_pItemSet;
    m_pItemSet = moved;
    if (sheet)
        ImpAddStyleSheet(sheet, 1);
}

// Takes the sheet along when the shape gets a new model, by finding or copying it in the new
// model's sheet pool. Where either model lacks such a pool, the sheet's values are copied into the
// shape's own set instead. Equal models or a null new model change nothing.
void AttributeProperties::SetModel(CGVDataModel* oldModel, CGVDataModel* newModel)
{
    if (oldModel == newModel || !newModel)
        return;
    // Without an old model there is no unit to convert from, so the factor stays 1/1.
    const bool rescale = oldModel && oldModel->GetScaleUnit() != newModel->GetScaleUnit();
    YPLFraction factor(1, 1);
    if (rescale) {
        factor = GetMapFactor(MapUnit(oldModel->GetScaleUnit()), MapUnit(newModel->GetScaleUnit())).x;
        Scale(factor);
    }
    if (oldModel && m_pStyleSheet) {
        CGVStyleSheetBasePool* oldPool = oldModel->GetStyleSheetPool();
        CGVStyleSheetBasePool* newPool = newModel->GetStyleSheetPool();
        if (oldPool && newPool) {
            QVector<CGVStyleSheetBase*> toCopy;
            CGVStyleSheetBase* anchor = nullptr;
            // Walks from the shape's sheet up through its parents until the new pool already knows
            // one by name and family. If A has parent B, B has parent C and the new pool has C,
            // toCopy becomes A, B and anchor is C. If A itself is known, toCopy stays empty and
            // that sheet is used.
            for (CGVStyleSheetBase* s = m_pStyleSheet; s;) {
                if ((anchor = newPool->Find(s->GetName(), s->GetFamily(), 65535)))
                    break;
                toCopy.append(s);
                // A chain without repeats cannot be longer than the pool's sheet list. With five
                // sheets listed, a sixth entry shows that the parents run in a circle.
                if (toCopy.size() > oldPool->Sheets().size())
                    break; // a broken parent chain ends here
                s = s->GetParent().isEmpty() ? nullptr : oldPool->Find(s->GetParent(), s->GetFamily(), 65535);
            }
            CGVStyleSheetBase* forShape = anchor;
            CGVStyleSheetBase* previous = nullptr;
            // Copies are linked by name as they are made. In the example, A's copy becomes the
            // sheet for the shape, and when B's copy exists it is set as the parent of A's copy.
            for (CGVStyleSheetBase* s : toCopy) {
                CGVStyleSheetBase& made = newPool->Make(s->GetName(), s->GetFamily(), s->GetMask(), 65535);
                made.GetItemSet().Put(s->GetItemSet(), 0);
                if (rescale)
                    ScaleItemSet(made.GetItemSet(), factor);
                if (previous)
                    previous->SetParent(made.GetName());
                else
                    forShape = &made;
                previous = &made;
            }
            // Joins the last copy to the sheet that was already there, here B's copy to C. When no
            // ancestor was found, the last copy gets no parent.
            if (anchor && previous)
                previous->SetParent(anchor->GetName());
            auto* sheet = dynamic_cast<CGVStyleSheet*>(forShape);
            // If the lookup led back to the sheet already attached, the existing link and
            // registrations are kept.
            if (sheet && sheet != m_pStyleSheet) {
                ImpRemoveStyleSheet();
                ImpAddStyleSheet(sheet, 1);
            }
        } else {
            // No pool to carry the sheet: its values become hard attributes.
            QVector<const GVPXItemSet*> chain;
            // Collects the sheet's set and its parents, nearest first; the limit of 64 also ends a
            // circular chain.
            for (const GVPXItemSet* s = &m_pStyleSheet->GetItemSet(); s && chain.size() < 64; s = s->GetParent())
                chain.append(s);
            GVPXItemSet* fresh = CreateObjectSpecificItemSet(*newModel->GetItemPool());
            // Applied from the farthest parent to the nearest, so that the nearer value wins. With
            // three sets the order is index 2, 1, 0.
            for (int i = chain.size() - 1; i >= 0; --i)
                fresh->Put(*chain[i], 1);
            if (m_pItemSet) {
                CGVWhichIter iter(*m_pItemSet);
                for (unsigned short which = iter.FirstWhich(); which; which = iter.NextWhich()) {
                    const GVPPoolItem* item = nullptr;
                    if (m_pItemSet->GetItemState(which, 0, &item) == GV_ITEM_SET)
                        fresh->Put(*item, which);
                }
            }
            if (rescale)
                ScaleItemSet(*fresh, factor);
            // Has to come before the delete, because detaching still resets the parent of the
            // current set.
            ImpRemoveStyleSheet();
            delete m_pItemSet;
            m_pItemSet = fresh;
        }
    }
    // A shape that ends up without a sheet gets the new model's default one, if there is one, and
    // keeps its hard attributes.
    if (m_pItemSet && !m_pStyleSheet && newModel->GetDefaultStyleSheet())
        SetStyleSheet(newModel->GetDefaultStyleSheet(), 1);
}

// Hints that do not concern the attached sheet are handed to the shape. For its own sheet, the
// shape is marked stale and announces the change, and if the sheet is leaving a replacement is
// attached first.
void AttributeProperties::Notify(CGVBroadcaster& b, const CGVBaseHint& hint)
{
    if (!hint.IsA(&CGVStyleSheetHint::CreateType)
        || static_cast<const CGVStyleSheetHint&>(hint).GetStyleSheet() != m_pStyleSheet || !m_pStyleSheet) {
        m_rShape.Notify(b, hint);
        return;
    }
    const int kind = hint.GetKind();
    if (kind == 4 || kind == 5) {
        CGVDataModel* model = m_rShape.GetModel();
        // Detaching resets m_pStyleSheet, so the pointer is kept for the comparisons below.
        CGVStyleSheet* gone = m_pStyleSheet;
        // With no model, or one being torn down, no replacement is looked up.
        if (!model || model->IsInDestruction()) {
            ImpRemoveStyleSheet();
        } else {
            CGVStyleSheetBasePool* pool = model->GetStyleSheetPool();
            CGVStyleSheet* next = nullptr;
            // The parent is the first choice, so the shape keeps the values the leaving sheet
            // inherited. Only if it cannot be found does the default sheet come into question.
            if (pool && !gone->GetParent().isEmpty())
                next = dynamic_cast<CGVStyleSheet*>(pool->Find(gone->GetParent(), gone->GetFamily(), 65535));
            // The default sheet only while it is still listed and is not the one leaving.
            if (!next && pool && model->GetDefaultStyleSheet() != gone
                && pool->Sheets().contains(model->GetDefaultStyleSheet()))
                next = model->GetDefaultStyleSheet();
            ImpRemoveStyleSheet();
            if (next && next != gone)
                ImpAddStyleSheet(next, 1);
        }
    }
    // Keeps the last known bounds so that the user call can report the old area after the shape
    // has been marked stale.
    const GVPRect old = m_rShape.GetLastBoundRect();
    m_rShape.SetRectsDirty(1);
    m_rShape.SetChanged();
    m_rShape.BroadcastObjectChange();
    m_rShape.SendUserCall(GVP_USERCALL_CHGATTR, old);
}

// ---- the classes over more ranges ----

GVPXItemSet* TextProperties::CreateObjectSpecificItemSet(CGVItemPool& pool)
{
    return MakeSet(pool, {100, 101});
}

BaseProperties& TextProperties::Clone(CGVDrawShape& shape) const
{
    return *new TextProperties(*this, shape);
}

BaseProperties& RectangleProperties::Clone(CGVDrawShape& shape) const
{
    return *new RectangleProperties(*this, shape);
}

namespace {

// The type is checked before the cast because caption, circle and graphic properties also run
// through RectangleProperties, and their shapes need not be rectangles.
void dropOutline(CGVDrawShape& shape)
{
    if (shape.IsA(&CGVRectShape::CreateType))
        static_cast<CGVRectShape&>(shape).SetXPolyDirty();
}

} // namespace

// The cached outline is dropped in addition to the base class marking, since an attribute can
// alter the outline itself.
void RectangleProperties::ItemSetChanged(const GVPXItemSet& changed)
{
    TextProperties::ItemSetChanged(changed);
    dropOutline(m_rShape);
}

void RectangleProperties::SetStyleSheet(CGVStyleSheet* sheet, int dontRemoveHardAttributes)
{
    TextProperties::SetStyleSheet(sheet, dontRemoveHardAttributes);
    dropOutline(m_rShape);
}

GVPXItemSet* CaptionProperties::CreateObjectSpecificItemSet(CGVItemPool& pool)
{
    return MakeSet(pool, {1080, 1094, 100, 101});
}

BaseProperties& CaptionProperties::Clone(CGVDrawShape& shape) const
{
    return *new CaptionProperties(*this, shape);
}

namespace {

void recalcTail(CGVDrawShape& shape)
{
    if (shape.IsA(&CGVCaptionShape::CreateType))
        static_cast<CGVCaptionShape&>(shape).ImpRecalcTail();
}

} // namespace

void CaptionProperties::ItemSetChanged(const GVPXItemSet& changed)
{
    recalcTail(m_rShape);
    RectangleProperties::ItemSetChanged(changed);
}

// The tail is recomputed after the sheet is attached, so that it is worked out from the new
// sheet's values.
void CaptionProperties::SetStyleSheet(CGVStyleSheet* sheet, int dontRemoveHardAttributes)
{
    RectangleProperties::SetStyleSheet(sheet, dontRemoveHardAttributes);
    recalcTail(m_rShape);
}

// Removes the hard value of 1000 after the base defaults, so a lookup of that id falls back to the
// parent set or the pool default.
void CaptionProperties::ForceDefaultAttributes()
{
    RectangleProperties::ForceDefaultAttributes();
    if (m_pItemSet)
        m_pItemSet->ClearItem(1000);
}

GVPXItemSet* CircleProperties::CreateObjectSpecificItemSet(CGVItemPool& pool)
{
    return MakeSet(pool, {1172, 1178, 100, 101});
}

BaseProperties& CircleProperties::Clone(CGVDrawShape& shape) const
{
    return *new CircleProperties(*this, shape);
}

namespace {

void takeCircleItems(CGVDrawShape& shape)
{
    if (shape.IsA(&CGVArcCircShape::CreateType))
        static_cast<CGVArcCircShape&>(shape).ImpSetAttrToCircInfo();
}

} // namespace

// The circle data is refreshed only when one of the ids 1172 to 1174 has a value in the changed
// set, and once is enough however many of them do. A change to 1000 alone ends after the base
// call.
void CircleProperties::ItemSetChanged(const GVPXItemSet& changed)
{
    RectangleProperties::ItemSetChanged(changed);
    // Other attributes leave kind and angles alone.
    for (unsigned short which = 1172; which <= 1174; ++which)
        if (changed.GetItemState(which, 0) == GV_ITEM_SET) {
            takeCircleItems(m_rShape);
            return;
        }
}

// A new sheet can alter any inherited value, so the circle data is taken over without checking
// ids.
void CircleProperties::SetStyleSheet(CGVStyleSheet* sheet, int dontRemoveHardAttributes)
{
    RectangleProperties::SetStyleSheet(sheet, dontRemoveHardAttributes);
    takeCircleItems(m_rShape);
}

GVPXItemSet* GraphicProperties::CreateObjectSpecificItemSet(CGVItemPool& pool)
{
    return MakeSet(pool, {1229, 1242, 100, 101});
}

BaseProperties& GraphicProperties::Clone(CGVDrawShape& shape) const
{
    return *new GraphicProperties(*this, shape);
}

// Needs an existing item set. GetObjectItemSet ensures this by assigning m_pItemSet before it
// calls here.
void GraphicProperties::ForceDefaultAttributes()
{
    RectangleProperties::ForceDefaultAttributes();
    m_pItemSet->Put(XFillStyleItem(YPLXFillStyle(0)));
    m_pItemSet->Put(XLineStyleItem(YPLXLineStyle(0)));
}

// The returned sets are not used; the calls are made for their side effect, as reading builds the
// shape's item set if it does not exist yet.
void GraphicProperties::PreProcessSave()
{
    GetObjectItemSet();
    if (m_pStyleSheet)
        m_pStyleSheet->GetItemSet();
}

void GraphicProperties::PostProcessSave()
{
    if (m_pItemSet)
        m_pItemSet->ClearItem(1243);
}

GVPXItemSet* ConnectorProperties::CreateObjectSpecificItemSet(CGVItemPool& pool)
{
    return MakeSet(pool, {1127, 1145, 100, 101});
}

BaseProperties& ConnectorProperties::Clone(CGVDrawShape& shape) const
{
    return *new ConnectorProperties(*this, shape);
}

// The connector's edge data is refreshed after the item has been stored and the base class has
// marked the shape stale.
void ConnectorProperties::ItemSetChanged(const GVPXItemSet& changed)
{
    TextProperties::ItemSetChanged(changed);
    if (m_rShape.IsA(&CGVLinkShape::CreateType))
        static_cast<CGVLinkShape&>(m_rShape).ImpSetAttrToEdgeInfo();
}

void ConnectorProperties::SetStyleSheet(CGVStyleSheet* sheet, int dontRemoveHardAttributes)
{
    TextProperties::SetStyleSheet(sheet, dontRemoveHardAttributes);
    if (m_rShape.IsA(&CGVLinkShape::CreateType))
        static_cast<CGVLinkShape&>(m_rShape).ImpSetAttrToEdgeInfo();
}

GVPXItemSet* MeasureProperties::CreateObjectSpecificItemSet(CGVItemPool& pool)
{
    return MakeSet(pool, {1147, 1170, 100, 101});
}

BaseProperties& MeasureProperties::Clone(CGVDrawShape& shape) const
{
    return *new MeasureProperties(*this, shape);
}

// Gives both line ends the same arrow, a closed triangle: it starts at the tip (10, 0), runs
// through (20, 40) and (0, 40), and returns to the tip. The outline is 20 wide, matching the width
// of 20 set for each end. Like the other overrides, it needs m_pItemSet to exist.
void MeasureProperties::ForceDefaultAttributes()
{
    TextProperties::ForceDefaultAttributes();
    YPLXPolygon arrow(4, 16);
    arrow.Insert(0, GVPPoint(10, 0), XPOLY_NORMAL);
    arrow.Insert(1, GVPPoint(20, 40), XPOLY_NORMAL);
    arrow.Insert(2, GVPPoint(0, 40), XPOLY_NORMAL);
    arrow.Insert(3, GVPPoint(10, 0), XPOLY_NORMAL);
    m_pItemSet->Put(XLineStartItem(QString(), arrow));
    m_pItemSet->Put(XLineStartWidthItem(20L));
    m_pItemSet->Put(XLineEndItem(QString(), arrow));
    m_pItemSet->Put(XLineEndWidthItem(20L));
    m_pItemSet->Put(XLineStyleItem(YPLXLineStyle(1)));
}

GVPXItemSet* CustomShapeProperties::CreateObjectSpecificItemSet(CGVItemPool& pool)
{
    return MakeSet(pool, {1229, 1242, 1244, 1294, 1295, 1298, 100, 101});
}

BaseProperties& CustomShapeProperties::Clone(CGVDrawShape& shape) const
{
    return *new CustomShapeProperties(*this, shape);
}

// Ids 1295 to 1298 can be set but not cleared: a null item for 1296 is refused, while a real item
// for 1296 or a null item for 1294 passes.
bool CustomShapeProperties::AllowItemChange(unsigned short which, const GVPPoolItem* item) const
{
    return item || which < 1295 || which > 1298;
}

// Id 0 must be split into single ids here. Passed on as it is, 0 lies below 1295, so
// AllowItemChange would accept it and the whole set would be cleared, including 1295 to 1298.
void CustomShapeProperties::ClearObjectItem(unsigned short which)
{
    if (which) {
        DefaultProperties::ClearObjectItem(which);
        return;
    }
    CGVWhichIter iter(ItemSet());
    for (unsigned short w = iter.FirstWhich(); w; w = iter.NextWhich())
        DefaultProperties::ClearObjectItem(w);
}

// Same split by id as in ClearObjectItem, so the protected range survives a full clear here too,
// but without the follow-up calls.
void CustomShapeProperties::ClearObjectItemDirect(unsigned short which)
{
    if (which) {
        DefaultProperties::ClearObjectItemDirect(which);
        return;
    }
    CGVWhichIter iter(ItemSet());
    for (unsigned short w = iter.FirstWhich(); w; w = iter.NextWhich())
        DefaultProperties::ClearObjectItemDirect(w);
}

} // namespace properties
} // namespace yplx
