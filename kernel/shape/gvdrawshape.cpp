/*
 * Implements the base shape: its property list, geometry, record, live values and item attributes.
 * Properties are interned items that shapes share, so a change clones an item, edits the clone and
 * swaps the interned result into the list. Typed reads try the string members, then the stored
 * items, then the defaults. Public geometry calls wrap an Nbc counterpart in NotifyGeometryChange,
 * which looks after the change mark, repaint hints and user calls. Live values run through the
 * value-change script, whose commands HandleValueChange carries out on the shape.
 */
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shape/gvsvgpresentation.h"

#include "kernel/items/baseproperties.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpxitemset.h"
#include "kernel/items/gvxitempool.h"
#include "kernel/items/gvppropertycache.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvuserproperties.h"
#include "kernel/geometry/geostat.h"
#include "kernel/geometry/gvstringhelpers.h"
#include "kernel/geometry/yplfraction.h"
#include "kernel/items/gvsetofbyte.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvhint.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvbroadcastitemchange.h"
#include "kernel/shape/gvpobjgeodata.h"
#include "kernel/shape/gvpobjplusdata.h"
#include "kernel/shape/gvpobjuserdata.h"
#include "kernel/shape/gvxhostview.h"
#include "kernel/shapes/gvportshape.h"

#include <QtCore/QDataStream>
#include <QtCore/QVector>
#include <QtGui/QTextOption>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QWidget>

#include <atomic>
#include <cmath>
#include <type_traits>

QMap<int, FANY> gfxDefValues;

// An id without a registered default gives a value of kind -1. That lies outside the kinds 0 to 7
// that can be stored, so DoInitAndAdd refuses such a value and a caller can tell it from a real
// one.
FANY GVGetDefValue(int id)
{
    const auto it = gfxDefValues.constFind(id);
    if (it != gfxDefValues.constEnd())
        return *it;
    FANY none;
    none.nKind = -1;
    return none;
}

namespace {

FANY boolValue(int b)
{
    return FANY(b);
}

FANY stringValue(const QString& s)
{
    return FANY(s);
}

// The kind tells which member carries the value: 0 bool, 1 string, 2 int, 3 float, 4 double, 5
// colour, 6 dword, 7 polygon. The default setters and the range check in DoInitAndAdd use the same
// numbers.
FANY intValue(int n)
{
    FANY v;
    v.nKind = 2;
    v.nVal = n;
    return v;
}

FANY floatValue(float f)
{
    FANY v;
    v.nKind = 3;
    v.fVal = f;
    return v;
}

FANY doubleValue(double d)
{
    FANY v;
    v.nKind = 4;
    v.dVal = d;
    return v;
}

FANY colorValue(GVPColor c)
{
    FANY v;
    v.nKind = 5;
    v.crVal = c;
    return v;
}

FANY dwordValue(long n)
{
    FANY v;
    v.nKind = 6;
    // Only the low 32 bits are kept, and widening through the signed types carries the sign along:
    // -1 is stored as 0xFFFFFFFFFFFFFFFF, which GetPropDWordValue turns back into -1.
    v.dwVal = quint64(qint64(qint32(n)));
    return v;
}

FANY polygonValue(const YPLXPolygon& p)
{
    FANY v;
    v.nKind = 7;
    v.xPolyVal = p;
    return v;
}

// Red goes to bits 16 to 23, green to 8 to 15 and blue to 0 to 7; alpha is dropped. Pure red gives
// 0xFF0000.
GVPColor rgbOf(const QColor& c)
{
    return GVPColor((quint32(c.red()) << 16) | (quint32(c.green()) << 8) | quint32(c.blue()));
}

// The string members that stand for these ids.
QString* stringMember(CGVDrawShape& s, int id)
{
    // These four ids live in members and not in the property list. GetPropValueExt, PutPropValue
    // and ReBuildProp ask here before they look at the list, so adding an id here moves its
    // storage for all three at once.
    switch (id) {
    case P_ID_NAME: return &s.m_strName;
    case P_ID_CAPTION: return &s.m_strCaption;
    case P_ID_ID1: return &s.m_strKeyId1;
    case P_ID_VALUE_CONDITION: return &s.m_strValueCondition;
    default: return nullptr;
    }
}

} // namespace

// Both rectangle flags start dirty, so the first GetBoundRect works the rectangle out instead of
// handing back the initial one.
CGVDrawShape::CGVDrawShape()
    : m_bVirtualObj(0)
    , m_bBoundRectDirty(1)
    , m_bSnapRectDirty(1)
    , m_bInserted(0)
    , m_bMoveProtect(0)
    , m_bResizeProtect(0)
    , m_bNoRotate(0)
    , m_bNotPrintable(0)
    , m_bReserved(0)
    , m_bNotPersistent(0)
    , m_bListPaintFlag(0)
    , m_bPlaceholder(0)
    , m_bClosed(0)
    , m_bNotMarkable(0)
    , m_bNoMasterCache(0)
    , m_bHitEntered(0)
    , m_lstProps(1024, 16, 16)
    , m_szPreferred(0, 0)
{
}

CGVDrawShape::~CGVDrawShape()
{
    WhenEndEdit(nullptr);
    // The page's hit index must not keep a pointer to a dead shape.
    DoDelTree();
    // Sent while the properties and plus data still exist, because the receiver gets this shape by
    // reference. The derived part is already gone at this point, so virtual calls resolve to the
    // versions of this class.
    SendUserCall(GVP_USERCALL_DELETE, GetBoundRect());
    delete m_pProperties;
    m_pProperties = nullptr;
    delete m_pPlusData;
    m_pPlusData = nullptr;
    delete m_pSvgPresentation;
    m_pSvgPresentation = nullptr;
    m_lstAddi.clear();
    // -1 marks that no timer runs. Unregistering goes through the host window and does nothing
    // when that is null or no GVXHostView.
    if (m_nFlashTimerId != -1) {
        UnregisterTimerEvent(m_nFlashTimerId);
        m_nFlashTimerId = -1;
    }
    // Gives back this shape's reference on each item. Other shapes may share the same items, so
    // they are released and not deleted here.
    ClearAllProp();
    m_lstPropIndex.clear();
}

// The address of this function is the type tag of the class: Type returns it, and IsOf and IsA
// compare it without calling it. Called on the base class, it makes nothing and returns null.
CGVDrawShape* CGVDrawShape::CreateType()
{
    return nullptr;
}

bool CGVDrawShape::IsOf(GVPShapeType type)
{
    return type == &CGVDrawShape::CreateType;
}

GVPShapeType CGVDrawShape::Type() const
{
    return &CGVDrawShape::CreateType;
}

bool CGVDrawShape::IsA(GVPShapeType type) const
{
    return IsOf(type);
}

QString CGVDrawShape::GetBaseName() const
{
    return QStringLiteral("object");
}


// The list stores untyped pointers, hence the cast. The index has to be below m_lstProps.Count(),
// which the loops in this file keep to.
GVPPoolItem* CGVDrawShape::EntryAt(unsigned long i) const
{
    return static_cast<GVPPoolItem*>(m_lstProps.GetObject(i));
}

// Returns the shared item equal to the one passed, with one reference already taken for the
// caller, who stores it in the list. The argument stays the caller's own, which is why
// ChangeProperty still deletes its copy afterwards.
GVPPoolItem* CGVDrawShape::Intern(GVPPoolItem* item)
{
    GVPPoolItem* shared = CGVPPropertyExtCache::m_psPropertyCache->FindOrAdd(item);
    shared->AddRef();
    return shared;
}

// ---- property list, by item ----

namespace {

// One counter for all shapes. Relaxed order makes each increment atomic but does not order any
// other memory between threads. It wraps at 32 bits, so two readings should be compared for
// equality and not for size.
std::atomic<quint32> tPropertyEdits{ 0 };

} // namespace

quint32 CGVDrawShape::PropertyEdits()
{
    return tPropertyEdits.load(std::memory_order_relaxed);
}

void CGVDrawShape::NotePropertyEdit()
{
    tPropertyEdits.fetch_add(1, std::memory_order_relaxed);
}

// The list holds plain pointers, so each reference is given back by hand before the list is
// emptied. Clearing an empty list counts as no edit.
void CGVDrawShape::ClearAllProp()
{
    if (m_lstProps.Count())
        NotePropertyEdit();
    for (unsigned long i = 0, n = m_lstProps.Count(); i < n; ++i)
        EntryAt(i)->Release();
    m_lstProps.Clear();
}

int CGVDrawShape::GetPropCount() const
{
    return int(m_lstProps.Count());
}

// Matches by id alone, while GetProperty also wants the item to hand out a value. The search is
// linear and the first match wins; AddNewProperty turns away an id that is already present.
GVPPoolItem* CGVDrawShape::FindProperty(int id) const
{
    for (unsigned long i = 0, n = m_lstProps.Count(); i < n; ++i)
        if (EntryAt(i)->GetPropId() == id)
            return EntryAt(i);
    return nullptr;
}

GVPPoolItem* CGVDrawShape::FindProperty2(const QString& name) const
{
    for (unsigned long i = 0, n = m_lstProps.Count(); i < n; ++i)
        if (EntryAt(i)->m_strName == name)
            return EntryAt(i);
    return nullptr;
}

GVPPoolItem* CGVDrawShape::GetProperty(int id) const
{
    FANY probe;
    // The flat array saves a lookup per item; when the list has none to give, the loop goes
    // through EntryAt instead.
    void* const* items = m_lstProps.GetContiguous();
    for (unsigned long i = 0, n = m_lstProps.Count(); i < n; ++i) {
        auto* item = items ? static_cast<GVPPoolItem*>(items[i]) : EntryAt(i);
        if (item->GetPropId() == id && item->GetValue(probe, id))
            return item;
    }
    return nullptr;
}

// Returns 0 and leaves the stored value alone when the id is already present. The caller keeps its
// own item, since the list takes a reference to the interned one.
int CGVDrawShape::AddNewProperty(GVPPoolItem& item)
{
    if (FindProperty(item.GetPropId()))
        return 0;
    GVPPoolItem* shared = CGVPPropertyExtCache::m_psPropertyCache->FindOrAdd(&item);
    if (!m_lstProps.Find(shared)) {
        shared->AddRef();
        m_lstProps.Insert(shared, m_lstProps.Count());
        NotePropertyEdit();
    }
    return 1;
}

// Takes the item over: it is deleted whether or not it was added, so the caller must not use it
// afterwards.
int CGVDrawShape::AddNewPropertyPtr(GVPPoolItem* item)
{
    if (!item)
        return 0;
    const int added = AddNewProperty(*item);
    delete item;
    return added;
}

int CGVDrawShape::RemoveProperty(GVPPoolItem* item)
{
    if (!item || !m_lstProps.Find(item))
        return 0;
    const unsigned long pos = m_lstProps.GetPos(item);
    m_lstProps.Remove(pos);
    NotePropertyEdit();
    // Released only after the list has let go of the pointer, because this may be the last
    // reference to the item.
    item->Release();
    return 1;
}

// Searches from the end and removes a single item. If an id occurred twice the later one would go,
// whereas FindProperty returns the earlier.
int CGVDrawShape::RemoveProperty(int id)
{
    for (unsigned long i = m_lstProps.Count(); i-- > 0;) {
        GVPPoolItem* item = EntryAt(i);
        if (item->GetPropId() == id) {
            m_lstProps.Remove(i);
            NotePropertyEdit();
            item->Release();
            return 1;
        }
    }
    return 0;
}

// Takes item over and deletes it on both outcomes; 0 means that no entry has its id. The entry
// itself is not edited, because other shapes may hold the same one: a clone takes the new
// contents, is interned and replaces it.
int CGVDrawShape::ChangeProperty(GVPPoolItem* item)
{
    if (!item)
        return 0;
    GVPPoolItem* entry = FindProperty(item->GetPropId());
    if (!entry) {
        delete item;
        return 0;
    }
    GVPPoolItem* copy = entry->Clone();
    copy->DoBackUp(item);
    GVPPoolItem* shared = Intern(copy);
    const int id = item->GetPropId();
    const unsigned long pos = m_lstProps.GetPos(entry);
    m_lstProps.Replace(shared, pos);
    NotePropertyEdit();
    // The interned item got its own reference before this one is given back. If both are the same
    // item, releasing first could free it while the list still points to it.
    entry->Release();
    delete item;
    delete copy;
    // Called after the swap, so a handler that reads the property finds the new value. The id was
    // saved earlier because item is deleted by now.
    OnPropertyChange(id, shared);
    return 1;
}

// ChangeProperty consumes the clone, so the caller's item stays untouched. Testing for the id
// first saves making a clone that would only be deleted.
int CGVDrawShape::UpdateProperty(GVPPoolItem& item)
{
    if (!FindProperty(item.GetPropId()))
        return 0;
    return ChangeProperty(item.Clone());
}

// Replaces an item of the same id or else appends this one. The caller keeps ownership either way.
// OnPropertyChange runs only on the replacing path, not for an item that is new to the list.
void CGVDrawShape::SetProperty(GVPPoolItem* item)
{
    if (!item)
        return;
    if (ChangeProperty(item->Clone()))
        return;
    GVPPoolItem* shared = CGVPPropertyExtCache::m_psPropertyCache->FindOrAdd(item);
    if (!m_lstProps.Find(shared)) {
        shared->AddRef();
        m_lstProps.Insert(shared, m_lstProps.Count());
        NotePropertyEdit();
    }
}

// Puts the given item in place of the entry with its id, without building on a clone of the old
// one and without calling OnPropertyChange. The item passed in stays the caller's.
int CGVDrawShape::ReCreateProperty(GVPPoolItem* item)
{
    if (!item)
        return 0;
    GVPPoolItem* entry = FindProperty(item->GetPropId());
    if (!entry)
        return 0;
    GVPPoolItem* shared = Intern(item);
    m_lstProps.Replace(shared, m_lstProps.GetPos(entry));
    NotePropertyEdit();
    entry->Release();
    return 1;
}

void CGVDrawShape::CacheProperties()
{
    if (m_lstProps.Count())
        NotePropertyEdit();
    for (unsigned long i = 0, n = m_lstProps.Count(); i < n; ++i) {
        GVPPoolItem* old = EntryAt(i);
        // Interned and stored before the old item is released, so an item that the cache maps to
        // itself keeps at least one reference throughout.
        m_lstProps.Replace(Intern(old), i);
        old->Release();
    }
}

// Hands the entry's second name back unchanged, so that only the first name is replaced.
void CGVDrawShape::SetPropItemName(int id, const QString& name)
{
    if (GVPPoolItem* entry = FindProperty(id))
        SetPropItemNames(id, name, entry->m_strName2);
}

void CGVDrawShape::SetPropItemNames(int id, const QString& name, const QString& desc)
{
    GVPPoolItem* entry = FindProperty(id);
    if (!entry)
        return;
    // Qt treats a null and an empty string as equal, so nullness is compared as well; otherwise a
    // change from one to the other would be skipped.
    const auto same = [](const QString& a, const QString& b) { return a == b && a.isNull() == b.isNull(); };
    if (same(entry->m_strName, name) && same(entry->m_strName2, desc))
        return;
    GVPPoolItem* copy = entry->Clone();
    copy->m_strName = name;
    copy->m_strName2 = desc;
    // ChangeProperty takes the clone over and deletes it. Renaming the entry directly would rename
    // it for each shape that shares it.
    ChangeProperty(copy);
}

// When the id is not stored, name comes back empty while desc keeps what the caller put into it.
void CGVDrawShape::TakePropertyItemName(int id, QString& name, QString& desc) const
{
    name.clear();
    if (GVPPoolItem* item = FindProperty(id)) {
        item->TakeItemName(0, name);
        desc = item->m_strName2;
    }
}

void CGVDrawShape::TakeShapeValue(QList<int>& ids) const
{
    ids.clear();
    for (unsigned long i = 0, n = m_lstProps.Count(); i < n; ++i)
        EntryAt(i)->TakeItemValue(ids);
}

// ---- property values, by id ----

void CGVDrawShape::PrefetchForPaint(int nStep) const
{
    // Step 0 requests the memory of the shape object itself, one request per 64 bytes, covering
    // the base part and not what derived classes add. Other steps are left to the property list.
    // These are hints to the processor and alter no state.
    if (nStep == 0) {
        const char* at = reinterpret_cast<const char*>(this);
        for (size_t offset = 0; offset < sizeof(CGVDrawShape); offset += 64)
            __builtin_prefetch(at + offset);
        return;
    }
    m_lstProps.Prefetch(nStep);
}

int CGVDrawShape::GetPropValueExt(FANY& value, const int& id) const
{
    // The cast lets one lookup serve both reading and writing; nothing is changed here. An id kept
    // in a member counts as stored even when its string is empty, so AddUserProperty refuses these
    // ids.
    if (const QString* s = stringMember(const_cast<CGVDrawShape&>(*this), id)) {
        value.nKind = 1;
        value.strVal = *s;
        return 1;
    }
    // An item answers for its own id only: the others are passed by their id.
    void* const* items = m_lstProps.GetContiguous();
    for (unsigned long i = 0, n = m_lstProps.Count(); i < n; ++i) {
        auto* item = items ? static_cast<GVPPoolItem*>(items[i]) : EntryAt(i);
        if (item->GetPropId() == id && item->GetValue(value, id))
            return 1;
    }
    return 0;
}

// The first source to answer wins: the designer's own value, then the stored one, then the
// default. GetPropValueExt on its own leaves the first and the last out, which is how a stored
// value is told from a mere default.
int CGVDrawShape::GetPropValue(FANY& value, const int& id) const
{
    if (GV_GLOBAL::IsDesignerForm() && ImpDesignerPropValue(value, id))
        return 1;
    if (GetPropValueExt(value, id))
        return 1;
    return DoGetInitPropValue(value, id);
}

// Returns 1 when the value was stored or is already held. It returns 0 for an id the shape does
// not know, for a default that needs no storing and for a value the item refuses, so 0 does not by
// itself mean an error.
int CGVDrawShape::PutPropValue(const int& id, const FANY& value)
{
    if (QString* s = stringMember(*this, id)) {
        // Null and empty are kept apart here as well. This path ends without OnPropertyChange,
        // which runs only for ids kept in the list.
        if (*s != value.strVal || s->isNull() != value.strVal.isNull())
            NotePropertyEdit();
        *s = value.strVal;
        return 1;
    }
    GVPPoolItem* entry = GetProperty(id);
    if (!entry) {
        FANY def;
        // An id with neither a stored item nor a default is unknown to this shape and is refused
        // instead of being created.
        if (!DoGetInitPropValue(def, id))
            return 0;
        // With the base default of 5, putting a shadow offset of 5 on a shape that stores none
        // returns 0 and adds nothing; putting 8 adds an item.
        if (value == def)
            return 0; // a default is never stored
        // The new item already holds the value. It still goes on to ChangeProperty below, so
        // OnPropertyChange is called for a first store too.
        entry = DoInitAndAdd(id, value);
        if (!entry)
            return 0;
    } else if (id != P_ID_STATE_VALUE) {
        // Storing the value held would intern the same item again: the
        // runtime's value commands repeat their colours on every tick.
        FANY held;
        if (entry->GetValue(held, id) && held == value)
            return 1;
    }
    GVPPoolItem* copy = entry->Clone();
    if (!copy->PutValue(id, value)) {
        // A refused clone still belongs to this method; on success ChangeProperty takes it over.
        delete copy;
        return 0;
    }
    // Reached even when the same state is set again, because the test for a held value leaves this
    // id out. It runs before ChangeProperty swaps in the item.
    if (id == P_ID_STATE_VALUE)
        DoStateChange(value.strVal);
    return ChangeProperty(copy);
}

int CGVDrawShape::PutPropValue2(const QString& name, const FANY& value)
{
    // Names are looked up among the stored items only, so a property still at its default cannot
    // be set this way and gives 0.
    GVPPoolItem* entry = FindProperty2(name);
    return entry ? PutPropValue(entry->GetPropId(), value) : 0;
}

int CGVDrawShape::GetPropValue2(FANY& value, const QString& name) const
{
    GVPPoolItem* entry = FindProperty2(name);
    return entry ? GetPropValue(value, entry->GetPropId()) : 0;
}

// Fills the descriptor list on first need; assignment clears the flag so that it is built again.
// DoAddCustProp must not ask for a default that comes from this list, because the flag is set only
// after it returns and the build would start over.
void CGVDrawShape::BuildCustProps() const
{
    if (m_bCustPropsBuilt)
        return;
    m_lstCustProps.clear();
    const_cast<CGVDrawShape*>(this)->DoAddCustProp();
    m_bCustPropsBuilt = 1;
}

GVPPoolItem* CGVDrawShape::DoInitAndAdd(const int& id, const FANY& value)
{
    // Kinds outside 0 to 7 cannot be stored as a user property, neither as a standard nor as a
    // custom one.
    const bool simpleKind = value.nKind >= 0 && value.nKind <= 7;
    // Ids below 2500 are stored at once under an empty name. Higher ids, and those refused here,
    // need a descriptor from the custom list, which also supplies the label used as the item's
    // name.
    if (id < 2500 && simpleKind && AddUserProperty(id, value, QStringLiteral("")))
        if (GVPPoolItem* added = GetProperty(id))
            return added;
    BuildCustProps();
    for (const GVP_CUST_PROP& desc : qAsConst(m_lstCustProps)) {
        if (desc.nId != id)
            continue;
        if (!simpleKind)
            return nullptr;
        AddUserProperty(id, value, desc.strLabel);
        return GetProperty(id);
    }
    return nullptr;
}

// Refuses an id that already has a stored value, so this adds but does not overwrite. The item on
// the stack is only a pattern that AddNewProperty interns, and its id is cut to 16 bits.
int CGVDrawShape::AddUserProperty(long id, const FANY& value, const QString& name)
{
    FANY existing;
    if (GetPropValueExt(existing, int(id)))
        return 0;
    CGVUserProperties item(static_cast<unsigned short>(id), value);
    item.m_strName = name;
    return AddNewProperty(item);
}

int CGVDrawShape::AddBoolUserProperty(long id, int value, const QString& name)
{
    return AddUserProperty(id, boolValue(value), name);
}

int CGVDrawShape::AddStringUserProperty(long id, QString value, const QString& name)
{
    return AddUserProperty(id, stringValue(value), name);
}

int CGVDrawShape::AddIntUserProperty(long id, long value, const QString& name)
{
    return AddUserProperty(id, intValue(int(value)), name);
}

int CGVDrawShape::AddFloatUserProperty(long id, float value, const QString& name)
{
    return AddUserProperty(id, floatValue(value), name);
}

int CGVDrawShape::AddDoubleUserProperty(long id, double value, const QString& name)
{
    return AddUserProperty(id, doubleValue(value), name);
}

// What is stored is a polygon, kind 7, whatever the name says. PutPropDateValue and
// GetPropDateValue are its counterparts.
int CGVDrawShape::AddDateUserProperty(long id, YPLXPolygon value, const QString& name)
{
    return AddUserProperty(id, polygonValue(value), name);
}

int CGVDrawShape::AddColorUserProperty(long id, GVPColor value, const QString& name)
{
    return AddUserProperty(id, colorValue(value), name);
}

int CGVDrawShape::AddDWordUserProperty(long id, long value, const QString& name)
{
    return AddUserProperty(id, dwordValue(value), name);
}

int CGVDrawShape::PutPropBoolValue(const int& id, const int& v)
{
    return PutPropValue(id, boolValue(v));
}

int CGVDrawShape::PutPropStringValue(const int& id, const QString& v)
{
    return PutPropValue(id, stringValue(v));
}

int CGVDrawShape::PutPropIntValue(const int& id, const int& v)
{
    return PutPropValue(id, intValue(v));
}

int CGVDrawShape::PutPropFloatValue(const int& id, const float& v)
{
    return PutPropValue(id, floatValue(v));
}

int CGVDrawShape::PutPropDoubleValue(const int& id, const double& v)
{
    return PutPropValue(id, doubleValue(v));
}

int CGVDrawShape::PutPropDateValue(const int& id, const YPLXPolygon& v)
{
    return PutPropValue(id, polygonValue(v));
}

int CGVDrawShape::PutPropColorValue(const int& id, const GVPColor& v)
{
    return PutPropValue(id, colorValue(v));
}

int CGVDrawShape::PutPropDWordValue(const int& id, const int& v)
{
    return PutPropValue(id, dwordValue(v));
}

namespace {

// The value typed reads go through, one per thread: making and dropping a
// value for each of the dozens of reads of every paint cost more than most
// reads. Before each read its members are set back to what a new value
// holds; a read made while another is under way takes a value of its own.
struct ReadSlot
{
    FANY value;
    bool busy = false;
};

// Looked up once per read: a namespace-scope thread_local with a
// constructor costs a call on every access.
ReadSlot& readSlot()
{
    static thread_local ReadSlot slot;
    return slot;
}

// Reads the value of the id and hands over the member its kind uses.
template <typename T, typename Member>
int readTyped(const CGVDrawShape& s, T& out, int id, Member member)
{
    // out is written only when the read returns 1, so a value preset by the caller survives a
    // failed read; getBool and its siblings rest on that. The caller picks the member, and the
    // kind that comes back is not compared with it.
    const auto read = [&](FANY& f) {
        const int ok = s.GetPropValue(f, id);
        if (ok == 1)
            out = T(f.*member);
        return ok;
    };
    ReadSlot& slot = readSlot();
    // Polygons, and reads within reads, through a new value.
    if (std::is_same<T, YPLXPolygon>::value || slot.busy) {
        FANY f;
        return read(f);
    }
    // The destructor clears the flag on each way out, an exception included. Left set, it would
    // send each later read on this thread through a newly made value.
    struct Busy
    {
        bool& on;
        explicit Busy(bool& b) : on(b) { on = true; }
        ~Busy() { on = false; }
    } busy(slot.busy);
    slot.value.Renew();
    return read(slot.value);
}

} // namespace

int CGVDrawShape::GetPropBoolValue(int& v, const int& id) const { return readTyped(*this, v, id, &FANY::bVal); }
int CGVDrawShape::GetPropStringValue(QString& v, const int& id) const { return readTyped(*this, v, id, &FANY::strVal); }
int CGVDrawShape::GetPropIntValue(int& v, const int& id) const { return readTyped(*this, v, id, &FANY::nVal); }
int CGVDrawShape::GetPropFloatValue(float& v, const int& id) const { return readTyped(*this, v, id, &FANY::fVal); }
int CGVDrawShape::GetPropDoubleValue(double& v, const int& id) const { return readTyped(*this, v, id, &FANY::dVal); }
int CGVDrawShape::GetPropDateValue(YPLXPolygon& v, const int& id) const { return readTyped(*this, v, id, &FANY::xPolyVal); }
int CGVDrawShape::GetPropColorValue(GVPColor& v, const int& id) const { return readTyped(*this, v, id, &FANY::crVal); }

int CGVDrawShape::GetPropDWordValue(long& v, const int& id) const
{
    // The member for kind 6 is unsigned 64 bits wide, so the value is read into a local of that
    // type and given back its sign afterwards. v stays as it was when the read fails.
    quint64 w = 0;
    const int ok = readTyped(*this, w, id, &FANY::dwVal);
    if (ok == 1)
        v = long(qint64(w));
    return ok;
}

// ---- defaults ----

int CGVDrawShape::DoGetInitPropValue(FANY& value, const int& id) const
{
    // Standard ids get a fixed default or one from the program-wide default style. Ids from 2500
    // up, and lower ones the switch does not list, are looked up in the shape's custom
    // descriptors. A result of 0 makes PutPropValue refuse the id.
    if (id < 2500) {
        const CGVPShapeDefaultStyle& st = gfxData.m_DefaultStyle;
        // Each sets the kind and its member, as assigning a made value
        // would, without making one: defaults are read on every paint.
        auto setBool = [&value](int b) {
            value.nKind = 0;
            value.bVal = b;
            return 1;
        };
        auto setString = [&value](const QString& v) {
            value.nKind = 1;
            value.strVal = v;
            return 1;
        };
        auto setInt = [&value](int n) {
            value.nKind = 2;
            value.nVal = n;
            return 1;
        };
        auto setDouble = [&value](double d) {
            value.nKind = 4;
            value.dVal = d;
            return 1;
        };
        auto setColor = [&value](GVPColor c) {
            value.nKind = 5;
            value.crVal = c;
            return 1;
        };
        switch (id) {
        case P_ID_ID1: case P_ID_ID2: case P_ID_ID3: case 1099: case P_ID_EXT_DBNAME:
        case P_ID_CLICK_SCRIPT: case P_ID_LD_SCRIPT: case P_ID_LU_SCRIPT:
        case P_ID_VISIBLE_CONDITION: case P_ID_BLINK_CONDITION: case P_ID_VALUE_CONDITION:
        case P_ID_DISABLE_CONDITION: case P_ID_EVENT_STRING: case P_ID_VALUECHANGE_SCRIPT:
        case P_ID_STATE_VALUE: case P_ID_STATE_STRING: case P_ID_LINK_MOVE_PATH_SHAPE:
        case 2181: case 2184: case 2191: case 2192: case 2193: case 2195: case 2196: case 2197:
        case 2198: case 2199: case 2301: case 2307:
            return setString(QStringLiteral(""));
        case P_ID_EXT_CHOICELIST: return setString(QStringLiteral("####.##"));
        case P_ID_TOOPTIP: return setString(QStringLiteral(""));
        case P_ID_FONT_FACENAME: return setString(st.m_strFaceName);

        case P_ID_EXT_MINVALUE: return setDouble(0.0);
        case P_ID_EXT_MAXVALUE: return setDouble(100.0);
        case P_ID_GAUGE_STEP_VALUE: return setDouble(1.0);

        case P_ID_EXT_NEEDFORDB: case P_ID_LOCK: case P_ID_AUTO_RESIZE: case P_ID_FONT_UNDERLINE:
        case P_ID_FONT_STRIKEOUT: case P_ID_ENABLE_GAUGE_STEP: case P_ID_WITH_VISIBLE_SET:
        case P_ID_WITH_BLINK_SET: case P_ID_WITH_VALUE_SET: case P_ID_WITH_DISABLE_SET: case 1618:
        case P_ID_FLAT: case P_ID_NULL_PEN: case P_ID_DISABLED: case 2304:
            return setBool(0);
        case P_ID_VISIBLE: case P_ID_WITH_TEXT_ROTATE: case P_ID_LABEL_EDITING: case P_ID_TEXT_MULTILINE:
        case P_ID_ENABLE_DRAG: case GV_WITH_ANIMATE: case P_ID_TRANSPARENT: case P_ID_LABEL_SHOW:
        case P_ID_WITH_SVG_EXPORT: case 2012: case 2013:
            return setBool(1);
        case P_ID_FONT_ITALIC: return setBool(st.m_nItalic);
        case P_ID_SHADOW:
            // Only the value is set: the kind stays that of the value passed in.
            value.bVal = 0;
            return 1;

        case P_ID_PORTTYPE: return setInt(6);
        case P_ID_PORTSIDE: return setInt(1);
        case P_ID_FONT_INT_ROTATE_ANGLE: case 1614: case 1615: case 1616: case P_ID_GRADIENT_TYPE:
        case P_ID_GRADIENT_ANGLE: case P_ID_GRADIENT_CENTERX: case P_ID_GRADIENT_CENTERY:
        case P_ID_EVENT_TYPE: case P_ID_CURSOR_TYPE: case P_ID_PORT_CONNECT_TYPE: case 2001:
        case 2008: case 2009: case 2010: case 2011: case 2182:
            return setInt(0);
        case P_ID_LABEL_POSITION: case 2020: return setInt(2);
        case P_ID_STARTARROW: return setInt(st.m_nStartArrow);
        case P_ID_ENDARROW: return setInt(st.m_nEndArrow);
        case P_ID_ARROWLENGTH: return setInt(6);
        case P_ID_TEXT_HORZ: case P_ID_TEXT_VERT: case P_ID_BLINK_TYPE: case P_ID_SHADOW_BRUSHTYPE:
        case P_ID_SHADOW_BRUSHHATCH: case P_ID_BRUSHHATCH:
            return setInt(1);
        // Both ids start from the style's point size, so the fallback of 9 in GetHeight does not
        // show while this default answers.
        case P_ID_FONT_POINTSIZE: case P_ID_FONT_HEIGHT: return setInt(st.m_nPointSize);
        case P_ID_FONT_WEIGHT: return setInt(st.m_nWeight);
        case 1617: return setInt(100);
        case P_ID_LINE_WIDTH: return setInt(st.m_nLineWidth);
        case P_ID_PEN_STYLE: return setInt(st.m_nPenStyle);
        case P_ID_LINE_CAP: return setInt(Qt::SquareCap);
        case P_ID_LINE_JOIN: return setInt(Qt::BevelJoin);
        case P_ID_SHADOW_OFFSETX: case P_ID_SHADOW_OFFSETY: return setInt(5);
        case P_ID_BURSHTYPE: return setInt(st.m_nBrushType);
        case P_ID_TRANSPARENTVALUE: return setInt(255);
        case P_ID_GRADIENT_BORDER: case 2002: case 2003: case 2004: case 2005: return setInt(20);
        case 2183: return setInt(3600);

        case P_ID_FONT_COLOR: return setColor(rgbOf(st.m_crFont));
        case P_ID_BULLET_COLOR: return setColor(0xDEDEDE);
        case P_ID_BLINK_COLOR: return setColor(0xFF0000);
        case GV_PIPE_COLOR: return setColor(0xFFFFFF);
        case P_ID_LINE_COLOR: return setColor(rgbOf(st.m_crLine));
        case P_ID_SHADOW_COLOR: return setColor(rgbOf(st.m_crShadow));
        case P_ID_SHADOW_PATTERN_COLOR: return setColor(0x004778);
        case P_ID_BK_COLOR: return setColor(rgbOf(st.m_crBk));
        case P_ID_PATTERNCOLOR: return setColor(rgbOf(st.m_crPattern));
        default: break;
        }
    }
    // The first request for an id the switch does not know builds the custom list, so even a plain
    // read can run DoAddCustProp.
    BuildCustProps();
    for (const GVP_CUST_PROP& desc : qAsConst(m_lstCustProps)) {
        if (desc.nId == id) {
            value = desc.defValue;
            return 1;
        }
    }
    return 0;
}

// ---- custom ("Addi") values ----

int CGVDrawShape::GetAddiValue(FANY& value, const int& id) const
{
    // value is overwritten in either case. When the shape has no such field it receives the
    // registered default, or the value of kind -1, and the result is 0.
    for (const GV_FIELD& f : m_lstAddi) {
        if (f.nId == id) {
            value = f.value;
            return 1;
        }
    }
    value = GVGetDefValue(id);
    return 0;
}

int CGVDrawShape::FindAddiId(const int& id) const
{
    for (const GV_FIELD& f : m_lstAddi)
        if (f.nId == id)
            return 1;
    return 0;
}

// Returns 1 when an existing field was overwritten and 0 when a new one was appended, so 0 is not
// a failure.
int CGVDrawShape::PutAddiValue(const int& id, const FANY& value)
{
    for (GV_FIELD& f : m_lstAddi) {
        if (f.nId == id) {
            f.value = value;
            return 1;
        }
    }
    GV_FIELD f;
    f.nId = id;
    f.strName = QStringLiteral("New Propertty");
    f.value = value;
    m_lstAddi.append(f);
    return 0;
}

int CGVDrawShape::ChangeAddiName(const int& id, const QString& name)
{
    for (GV_FIELD& f : m_lstAddi) {
        if (f.nId == id) {
            f.strName = name;
            return 1;
        }
    }
    return 0;
}

QString CGVDrawShape::GetAddiName(const int& id) const
{
    for (const GV_FIELD& f : m_lstAddi)
        if (f.nId == id)
            return f.strName;
    return QStringLiteral("");
}

// ---- property-backed attributes ----

namespace {

// The fallback stays in v when the read fails, so the result code needs no test. It counts only
// for an id with neither a stored value nor a default.
int getBool(const CGVDrawShape& s, int id, int fallback)
{
    int v = fallback;
    s.GetPropBoolValue(v, id);
    return v;
}

int getInt(const CGVDrawShape& s, int id, int fallback)
{
    int v = fallback;
    s.GetPropIntValue(v, id);
    return v;
}

GVPColor getColor(const CGVDrawShape& s, int id, GVPColor fallback)
{
    GVPColor v = fallback;
    s.GetPropColorValue(v, id);
    return v;
}

QString getString(const CGVDrawShape& s, int id, const QString& fallback)
{
    QString v = fallback;
    s.GetPropStringValue(v, id);
    return v;
}

double getDouble(const CGVDrawShape& s, int id, double fallback)
{
    double v = fallback;
    s.GetPropDoubleValue(v, id);
    return v;
}

} // namespace

int CGVDrawShape::IsVisible() const { return getBool(*this, P_ID_VISIBLE, 1); }
void CGVDrawShape::SetVisible(const int& b) { PutPropBoolValue(P_ID_VISIBLE, b); }
int CGVDrawShape::GetWithLabelShow() const { return getBool(*this, P_ID_LABEL_SHOW, 1); }
void CGVDrawShape::SetWithLabelShow(const int& b) { PutPropBoolValue(P_ID_LABEL_SHOW, b); }
int CGVDrawShape::GetInitFontAngle() const { return getInt(*this, P_ID_FONT_INT_ROTATE_ANGLE, 0); }
void CGVDrawShape::SetInitRotate(const int& n) { PutPropIntValue(P_ID_FONT_INT_ROTATE_ANGLE, n); }
unsigned CGVDrawShape::GetTextHorzAlignment() const { return unsigned(getInt(*this, P_ID_TEXT_HORZ, 1)); }
void CGVDrawShape::SetTextHorzAlignment(const unsigned& n) { PutPropIntValue(P_ID_TEXT_HORZ, int(n)); }
unsigned CGVDrawShape::GetTextVertAlignment() const { return unsigned(getInt(*this, P_ID_TEXT_VERT, 1)); }
void CGVDrawShape::SetTextVertAlignment(const unsigned& n) { PutPropIntValue(P_ID_TEXT_VERT, int(n)); }
int CGVDrawShape::IsMultiLine() const { return getBool(*this, P_ID_TEXT_MULTILINE, 1); }
void CGVDrawShape::SetMultiLine(const int& b) { PutPropBoolValue(P_ID_TEXT_MULTILINE, b); }
QString CGVDrawShape::GetFaceName() const { return getString(*this, P_ID_FONT_FACENAME, QStringLiteral("Arial")); }
void CGVDrawShape::SetFaceName(QString name) { PutPropStringValue(P_ID_FONT_FACENAME, name); }
int CGVDrawShape::GetPointSize() const { return getInt(*this, P_ID_FONT_POINTSIZE, 12); }
void CGVDrawShape::SetPointSize(const int& n) { PutPropIntValue(P_ID_FONT_POINTSIZE, n); }
int CGVDrawShape::GetHeight() const { return getInt(*this, P_ID_FONT_HEIGHT, 9); }
void CGVDrawShape::SetHeight(const int& n) { PutPropIntValue(P_ID_FONT_HEIGHT, n); }
GVPColor CGVDrawShape::GetFontColor() const { return getColor(*this, P_ID_FONT_COLOR, 0x000000); }
void CGVDrawShape::SetFontColor(const GVPColor& c) { PutPropColorValue(P_ID_FONT_COLOR, c); }
int CGVDrawShape::GetWeight() const { return getInt(*this, P_ID_FONT_WEIGHT, 500); }
void CGVDrawShape::SetWeight(const int& n) { PutPropIntValue(P_ID_FONT_WEIGHT, n); }
int CGVDrawShape::GetItalic() const { return getBool(*this, P_ID_FONT_ITALIC, 0); }
void CGVDrawShape::SetItalic(const int& b) { PutPropBoolValue(P_ID_FONT_ITALIC, b); }
int CGVDrawShape::GetUnderline() const { return getBool(*this, P_ID_FONT_UNDERLINE, 0); }
void CGVDrawShape::SetUnderline(const int& b) { PutPropBoolValue(P_ID_FONT_UNDERLINE, b); }
int CGVDrawShape::GetStrikeout() const { return getBool(*this, P_ID_FONT_STRIKEOUT, 0); }
void CGVDrawShape::SetStrikeout(const int& b) { PutPropBoolValue(P_ID_FONT_STRIKEOUT, b); }
double CGVDrawShape::GetMinValue() const { return getDouble(*this, P_ID_EXT_MINVALUE, 0.0); }
void CGVDrawShape::SetMinValue(const double& d) { PutPropDoubleValue(P_ID_EXT_MINVALUE, d); }
double CGVDrawShape::GetMaxValue() const { return getDouble(*this, P_ID_EXT_MAXVALUE, 100.0); }
void CGVDrawShape::SetMaxValue(const double& d) { PutPropDoubleValue(P_ID_EXT_MAXVALUE, d); }
int CGVDrawShape::GetShadow() const { return getBool(*this, P_ID_SHADOW, 0); }
void CGVDrawShape::SetShadow(const int& b) { PutPropBoolValue(P_ID_SHADOW, b); }
GVPColor CGVDrawShape::GetShadowColor() const { return getColor(*this, P_ID_SHADOW_COLOR, 0x000000); }
void CGVDrawShape::SetShadowColor(const GVPColor& c) { PutPropColorValue(P_ID_SHADOW_COLOR, c); }
GVPColor CGVDrawShape::GetShadowPatternColor() const { return getColor(*this, P_ID_SHADOW_PATTERN_COLOR, 0x000000); }
void CGVDrawShape::SetShadowPatternColor(const GVPColor& c) { PutPropColorValue(P_ID_SHADOW_PATTERN_COLOR, c); }
int CGVDrawShape::GetShadowOffsetX() const { return getInt(*this, P_ID_SHADOW_OFFSETX, 5); }
void CGVDrawShape::SetShadowOffsetX(const int& n) { PutPropIntValue(P_ID_SHADOW_OFFSETX, n); }
int CGVDrawShape::GetShadowOffsetY() const { return getInt(*this, P_ID_SHADOW_OFFSETY, 5); }
void CGVDrawShape::SetShadowOffsetY(const int& n) { PutPropIntValue(P_ID_SHADOW_OFFSETY, n); }
int CGVDrawShape::GetShadowBrushType() const { return getInt(*this, P_ID_SHADOW_BRUSHTYPE, 1); }
void CGVDrawShape::SetShadowBrushType(const unsigned& n) { PutPropIntValue(P_ID_SHADOW_BRUSHTYPE, int(n)); }
int CGVDrawShape::GetShadowBrushHatch() const { return getInt(*this, P_ID_SHADOW_BRUSHHATCH, 1); }
void CGVDrawShape::SetShadowBrushHatch(const int& n) { PutPropIntValue(P_ID_SHADOW_BRUSHHATCH, n); }
// Only the low 8 bits are used: a stored 256 reads as 0 and not as 255.
unsigned char CGVDrawShape::GetTransparentValue() const { return static_cast<unsigned char>(getInt(*this, P_ID_TRANSPARENTVALUE, 255) & 0xFF); }
void CGVDrawShape::SetTransparentValue(const unsigned char& n) { PutPropIntValue(P_ID_TRANSPARENTVALUE, int(n)); }
int CGVDrawShape::GetTransparent() const { return getBool(*this, P_ID_TRANSPARENT, 1); }
void CGVDrawShape::SetTransparent(const int& b) { PutPropBoolValue(P_ID_TRANSPARENT, b); }
int CGVDrawShape::GetBrushType() const { return getInt(*this, P_ID_BURSHTYPE, 1); }
void CGVDrawShape::SetBrushType(const int& n) { PutPropIntValue(P_ID_BURSHTYPE, n); }
int CGVDrawShape::GetBrushHatch() const { return getInt(*this, P_ID_BRUSHHATCH, 0); }
void CGVDrawShape::SetBrushHatch(const int& n) { PutPropIntValue(P_ID_BRUSHHATCH, n); }
GVPColor CGVDrawShape::GetPatternColor() const { return getColor(*this, P_ID_PATTERNCOLOR, 0x000000); }
void CGVDrawShape::SetPatternColor(const GVPColor& c) { PutPropColorValue(P_ID_PATTERNCOLOR, c); }
GVPColor CGVDrawShape::GetBkColor() const { return getColor(*this, P_ID_BK_COLOR, 0x327CF5); }
void CGVDrawShape::SetBkColor(const GVPColor& c) { PutPropColorValue(P_ID_BK_COLOR, c); }
int CGVDrawShape::IsNullPen() const { return getBool(*this, P_ID_NULL_PEN, 0); }
void CGVDrawShape::SetNullPen(const int& b) { PutPropBoolValue(P_ID_NULL_PEN, b); }
int CGVDrawShape::GetPenStyle() const { return getInt(*this, P_ID_PEN_STYLE, 1); }
void CGVDrawShape::SetPenStyle(const int& n) { PutPropIntValue(P_ID_PEN_STYLE, n); }
int CGVDrawShape::GetLineWidth() const { return getInt(*this, P_ID_LINE_WIDTH, 2); }
void CGVDrawShape::SetLineWidth(const int& n) { PutPropIntValue(P_ID_LINE_WIDTH, n); }
GVPColor CGVDrawShape::GetLineColor() const { return getColor(*this, P_ID_LINE_COLOR, 0x000000); }
void CGVDrawShape::SetLineColor(const GVPColor& c) { PutPropColorValue(P_ID_LINE_COLOR, c); }
int CGVDrawShape::GetStartArrowType() const { return getInt(*this, P_ID_STARTARROW, 0); }
void CGVDrawShape::SetStartArrowType(const int& n) { PutPropIntValue(P_ID_STARTARROW, n); }
int CGVDrawShape::GetEndArrowType() const { return getInt(*this, P_ID_ENDARROW, 1); }
void CGVDrawShape::SetEndArrowType(const int& n) { PutPropIntValue(P_ID_ENDARROW, n); }
// The base default of 6 answers before the fallback is needed, so a shape without a stored length
// reports 6 and not 18.
int CGVDrawShape::GetArrowLength() const { return getInt(*this, P_ID_ARROWLENGTH, 18); }
void CGVDrawShape::SetArrowLength(const int& n) { PutPropIntValue(P_ID_ARROWLENGTH, n); }
QString CGVDrawShape::GetKeyId1() const { return getString(*this, P_ID_ID1, QString()); }
void CGVDrawShape::SetKeyId1(const QString& s) { PutPropStringValue(P_ID_ID1, s); }
QString CGVDrawShape::GetKeyId2() const { return getString(*this, P_ID_ID2, QString()); }
void CGVDrawShape::SetKeyId2(const QString& s) { PutPropStringValue(P_ID_ID2, s); }
QString CGVDrawShape::GetKeyId3() const { return getString(*this, P_ID_ID3, QString()); }
void CGVDrawShape::SetKeyId3(const QString& s) { PutPropStringValue(P_ID_ID3, s); }
QString CGVDrawShape::GetChoiceList() const { return getString(*this, P_ID_EXT_CHOICELIST, QString()); }
void CGVDrawShape::SetChoiceList(const QString& s) { PutPropStringValue(P_ID_EXT_CHOICELIST, s); }
QString CGVDrawShape::GetValueChangeScript() const { return getString(*this, P_ID_VALUECHANGE_SCRIPT, QString()); }
void CGVDrawShape::SetValueChangeScript(const QString& s) { PutPropStringValue(P_ID_VALUECHANGE_SCRIPT, s); }
QString CGVDrawShape::GetStateString() const { return getString(*this, P_ID_STATE_STRING, QString()); }
void CGVDrawShape::SetStateString(const QString& s) { PutPropStringValue(P_ID_STATE_STRING, s); }
QString CGVDrawShape::GetStateType() const { return getString(*this, P_ID_STATE_VALUE, QString()); }
void CGVDrawShape::SetStateType(const QString& s) { PutPropStringValue(P_ID_STATE_VALUE, s); }

QTextOption CGVDrawShape::GetTextOption() const
{
    // Horizontal 1 centres, 2 aligns right and other values align left. Vertical values outside 0
    // to 2 add no flag. The centred case already holds AlignVCenter, so together with vertical 0
    // the option carries that flag and AlignTop.
    Qt::Alignment align;
    switch (GetTextHorzAlignment()) {
    case 1: align = Qt::AlignHCenter | Qt::AlignVCenter; break; // both centre flags, as stored pages expect
    case 2: align = Qt::AlignRight; break;
    default: align = Qt::AlignLeft; break;
    }
    switch (GetTextVertAlignment()) {
    case 0: align |= Qt::AlignTop; break;
    case 1: align |= Qt::AlignVCenter; break;
    case 2: align |= Qt::AlignBottom; break;
    default: break;
    }
    QTextOption option(align);
    // QTextOption wraps by default; a single-line text must not.
    option.setWrapMode(IsMultiLine() == 1 ? QTextOption::WordWrap : QTextOption::NoWrap);
    return option;
}

void CGVDrawShape::DoPreProp()
{
    // Copies the drawing attributes into plain members in one pass, saving a property search for
    // each later use. The setters do not update these copies, so a changed property shows in them
    // only after the next call.
    m_nLineWidthCache = GetLineWidth();
    m_crLineCache = GetLineColor();
    m_crBkCache = GetBkColor();
    m_crPatternCache = GetPatternColor();
    m_nBrushTypeCache = GetBrushType();
    m_nPenStyleCache = GetPenStyle();
    m_crShadowCache = GetShadowColor();
    m_crShadowPatternCache = GetShadowPatternColor();
    m_strFaceCache = GetFaceName();
    m_nPointSizeCache = GetPointSize();
    m_nTransparencyCache = GetTransparentValue();
    m_crFontCache = GetFontColor();
    m_nConstOneCache = 1;
    m_bNullPenCache = IsNullPen();
    m_bLabelShowCache = GetWithLabelShow();
    // Bold means strictly above 500, so a weight of exactly 500 counts as normal.
    m_bBoldCache = GetWeight() > 500 ? 1 : 0;
    m_bItalicCache = GetItalic();
    m_bUnderlineCache = GetUnderline();
}

// Appends to the text it is given: a shape named Pump adds a space and then the name in single
// quotes. A shape without a name adds nothing.
void CGVDrawShape::TakeObjNameSingul(QString& s) const
{
    const QString name = GetName();
    if (!name.isEmpty())
        s += QStringLiteral(" '") + name + QLatin1Char('\'');
}

// Replaces the text, unlike TakeObjNameSingul, which appends to it.
void CGVDrawShape::TakeObjNamePlural(QString& s) const
{
    s = QStringLiteral("Name");
}

// ---- protection ----

void CGVDrawShape::SetChanged()
{
    ActionChanged();
    // Only an inserted shape marks the model as changed, so setting up a shape before its
    // insertion leaves the model's state alone.
    if (m_bInserted && m_pModel)
        m_pModel->SetChanged(1);
}

void CGVDrawShape::BroadcastProtectionChange()
{
    // The hint goes out through the model and not through the shape's own broadcaster, with the
    // repaint flag off, so receivers learn of the change without being asked to redraw.
    SetChanged();
    if (m_bInserted && m_pModel) {
        CGVHint hint(*this);
        hint.m_bNeedRepaint = 0;
        m_pModel->Broadcast(hint);
    }
}

void CGVDrawShape::SetMoveProtect(int b)
{
    // Only the lowest bit counts: 1 and -1 switch the protection on, 2 leaves it off.
    m_bMoveProtect = b & 1;
    BroadcastProtectionChange();
}

void CGVDrawShape::SetResizeProtect(int b)
{
    m_bResizeProtect = b & 1;
    BroadcastProtectionChange();
}

void CGVDrawShape::SetPrintable(int b)
{
    // The flag is kept the other way round, as not printable; any value but 0 makes the shape
    // printable.
    m_bNotPrintable = b == 0 ? 1 : 0;
    BroadcastProtectionChange();
}

// ---- geometry, rectangles and transforms ----

namespace {

// A right or bottom edge at this value marks a rectangle as empty in that direction.
constexpr int kEmptyEdge = -32767;

GVPRect emptyRect()
{
    return GVPRect(0, 0, kEmptyEdge, kEmptyEdge);
}

bool isNegative(const YPLFraction& f)
{
    // True when exactly one of the two is below zero: -1/2 and 1/-2 are negative, -1/-2 is not.
    return (f.GetNumerator() < 0) != (f.GetDenominator() < 0);
}

GVXHostView* hostOf(QWidget* w)
{
    // The result is null both for a null window and for a widget of another class, so one test
    // covers both at the callers.
    return dynamic_cast<GVXHostView*>(w);
}

} // namespace

const GVPRect& CGVDrawShape::GetBoundRect() const
{
    // RecalcBoundRect has to leave its result in m_rcSnap. It must not call GetBoundRect itself,
    // because the flag is cleared only after it returns and the call would repeat without end.
    if (m_bBoundRectDirty) {
        const_cast<CGVDrawShape*>(this)->RecalcBoundRect();
        m_bBoundRectDirty = 0;
    }
    // This is a reference to the live member and follows later changes. Code that needs the
    // rectangle from before a change has to copy it, as NotifyGeometryChange does.
    return m_rcSnap;
}

const GVPRect& CGVDrawShape::GetCurrentBoundRect() const
{
    // The qualified name picks this class's version, past any override in a derived shape.
    return CGVDrawShape::GetBoundRect();
}

GVPRect CGVDrawShape::GetSimpleRect() const
{
    GVPRect r = m_rcSnap;
    // Both edges move by one even if just one holds the mark: -32767 becomes -32766, so the result
    // no longer counts as empty.
    if (r.right == kEmptyEdge || r.bottom == kEmptyEdge) {
        r.right += 1;
        r.bottom += 1;
    }
    return r;
}

// Sizes are plain differences: a shape from 10 to 30 is 20 wide, with no unit added for the last
// edge.
int CGVDrawShape::width() const { return GetSnapRect().right - GetSnapRect().left; }
int CGVDrawShape::height() const { return GetSnapRect().bottom - GetSnapRect().top; }
int CGVDrawShape::xPos() const { return GetSnapRect().left; }
int CGVDrawShape::yPos() const { return GetSnapRect().top; }

GVPPoint CGVDrawShape::GetRelativePos() const
{
    const GVPRect& r = GetSnapRect();
    return GVPPoint(r.left - m_ptAnchor.x, r.top - m_ptAnchor.y);
}

GVPPoint CGVDrawShape::GetRefPoint() const
{
    return GetBoundRect().Center();
}

void CGVDrawShape::TakeObjInfo(quint8 (&info)[3]) const
{
    // The masks only clear bits and keep the rest, so the caller has to fill info beforehand.
    info[0] &= 0xAF;
    info[1] &= 0x61;
    info[2] &= 0xF0;
}

void CGVDrawShape::NbcMove(const GVPSize& size)
{
    // Taken out of the hit index under the old rectangle and added again under the new one. Inside
    // NotifyGeometryChange the shape may already be out, and then this first call does nothing.
    DoDelTree();
    m_rcSnap.OffsetRect(size.cx, size.cy);
    SetRectsDirty(0);
    DoAddTree();
}

void CGVDrawShape::NbcResize(const GVPPoint& ref, const YPLFraction& xFact, const YPLFraction& yFact)
{
    // The centre is taken before the resize. A negative x factor flips the ports across the
    // vertical line through it, a negative y factor across the horizontal one; with both negative,
    // both flips are made.
    const GVPPoint c = m_rcSnap.Center();
    if (isNegative(xFact))
        NbcMirrorGluePoints(c, GVPPoint(c.x, c.y + 1));
    if (isNegative(yFact))
        NbcMirrorGluePoints(c, GVPPoint(c.x + 1, c.y));
    ResizeRect(m_rcSnap, ref, xFact, yFact, 0);
    SetRectsDirty(0);
}

void CGVDrawShape::NbcRotate(const GVPPoint& ref, long angle, double sn, double cs)
{
    // Switched on before the rectangle changes and off once the ports have been turned. The pair
    // has to enclose both steps.
    SetGlueReallyAbsolute(1);
    GVPRect r = m_rcSnap;
    r.OffsetRect(-ref.x, -ref.y);
    const int L = r.left, T = r.top, R = r.right, B = r.bottom;
    // Only exact quarter turns change the rectangle, so the caller must pass exact values, as
    // RotateShape does; at other angles only the ports turn. With sine 1 about the origin, (10,
    // 20, 30, 60) becomes (-60, 10, -20, 30).
    if (sn == 1.0 && cs == 0.0)
        r = GVPRect(-B, L, -T, R);
    else if (sn == 0.0 && cs == -1.0)
        r = GVPRect(-R, -B, -L, -T);
    else if (sn == -1.0 && cs == 0.0)
        r = GVPRect(T, -R, B, -L);
    r.OffsetRect(ref.x, ref.y);
    r.Justify();
    m_rcSnap = r;
    SetRectsDirty(0);
    // The rectangle turns (x, y) to (-y, x) for a positive quarter turn;
    // the ports are turned the same way round.
    NbcRotateGluePoints(ref, -angle, -sn, cs);
    SetGlueReallyAbsolute(0);
}

void CGVDrawShape::NbcMirror(const GVPPoint& p1, const GVPPoint& p2)
{
    SetGlueReallyAbsolute(1);
    GVPRect r = m_rcSnap;
    r.OffsetRect(-p1.x, -p1.y);
    const int L = r.left, T = r.top, R = r.right, B = r.bottom;
    // Taken in 64 bits, because the difference of two distant coordinates may not fit into an int.
    const qint64 dx = qint64(p2.x) - p1.x;
    const qint64 dy = qint64(p2.y) - p1.y;
    // The rectangle is mirrored across vertical, horizontal and 45-degree axes and keeps its place
    // for others, while the ports are mirrored across each axis. Two equal points count as a
    // vertical axis. Across a vertical axis at 0, edges 10 and 30 become -30 and -10.
    if (dx == 0) {
        r.left = -R;
        r.right = -L;
    } else if (dy == 0) {
        r.top = -B;
        r.bottom = -T;
    } else if (dx == dy) {
        r = GVPRect(T, L, B, R);
    } else if (dx + dy == 0) {
        r = GVPRect(-B, -R, -T, -L);
    }
    r.OffsetRect(p1.x, p1.y);
    r.Justify();
    m_rcSnap = r;
    SetRectsDirty(0);
    NbcMirrorGluePoints(p1, p2);
    SetGlueReallyAbsolute(0);
}

// The base rectangle stays as it is; only the ports are sheared.
void CGVDrawShape::NbcShear(const GVPPoint& ref, long angle, double tn, int vertical)
{
    SetGlueReallyAbsolute(1);
    NbcShearGluePoints(ref, angle, tn, vertical);
    SetGlueReallyAbsolute(0);
}

// Replaces the rectangle alone. The hit index is left to SetSnapRect, which asks
// NotifyGeometryChange to update it.
void CGVDrawShape::NbcSetSnapRect(const GVPRect& rect)
{
    m_rcSnap = rect;
}

void CGVDrawShape::NbcSetAnchorPos(const GVPPoint& p)
{
    // The shape travels by the same distance as its anchor, so GetRelativePos gives the same
    // result before and after.
    const GVPSize d(p.x - m_ptAnchor.x, p.y - m_ptAnchor.y);
    m_ptAnchor = p;
    NbcMove(d);
}

void CGVDrawShape::NbcSetRelativePos(const GVPPoint& p)
{
    // The anchor stays; the shape moves by the difference between the wanted and the present
    // offset.
    const GVPPoint rel = GetRelativePos();
    NbcMove(GVPSize(p.x - rel.x, p.y - rel.y));
}

template <typename Change>
void CGVDrawShape::NotifyGeometryChange(GVPUserCallType kind, bool reindex, Change change)
{
    // Without anyone told of the change, nothing can look at the hit index
    // while it happens: the shape moves in the index afterwards instead of
    // leaving it before.
    const bool quiet = !m_pUserCall && !GetUpGroup() && !(m_pPlusData && m_pPlusData->pBroadcast);
    if (quiet) {
        change();
        SetChanged();
        if (reindex)
            DoMoveTree();
        return;
    }
    // Order when someone is told: leave the index, keep the old rectangle, repaint the old place,
    // change, mark as changed, repaint the new place, send the user call with the old rectangle,
    // enter the index again. With reindex false the index is not touched here.
    if (reindex)
        DoDelTree();
    // Copied by value, since change() alters the member that GetBoundRect refers to. Without a
    // user call on the shape itself the rectangle is not worked out, and groups above receive the
    // empty one.
    const GVPRect old = m_pUserCall ? GetBoundRect() : emptyRect();
    SendRepaintBroadcast(0);
    change();
    SetChanged();
    SendRepaintBroadcast(0);
    SendUserCall(kind, old);
    if (reindex)
        DoAddTree();
}

// A zero move returns before anything is marked as changed, repainted or reported.
void CGVDrawShape::Move(const GVPSize& size)
{
    if (size.cx == 0 && size.cy == 0)
        return;
    NotifyGeometryChange(GVP_USERCALL_MOVEONLY, true, [&] { NbcMove(size); });
}

void CGVDrawShape::Resize(const GVPPoint& ref, const YPLFraction& xFact, const YPLFraction& yFact)
{
    // Equal numerator and denominator mean a factor of one, so 3/3 counts as one too. Both
    // directions must be one for the call to be dropped.
    if (xFact.GetNumerator() == xFact.GetDenominator() && yFact.GetNumerator() == yFact.GetDenominator())
        return;
    NotifyGeometryChange(GVP_USERCALL_RESIZE, true, [&] { NbcResize(ref, xFact, yFact); });
}

void CGVDrawShape::Rotate(const GVPPoint& ref, long angle, double sn, double cs)
{
    // The angle alone decides, in hundredths of a degree: for 0 nothing happens, whatever sine and
    // cosine were passed.
    if (angle == 0)
        return;
    NotifyGeometryChange(GVP_USERCALL_RESIZE, true, [&] { NbcRotate(ref, angle, sn, cs); });
}

void CGVDrawShape::Mirror(const GVPPoint& p1, const GVPPoint& p2)
{
    NotifyGeometryChange(GVP_USERCALL_RESIZE, false, [&] { NbcMirror(p1, p2); });
}

void CGVDrawShape::Shear(const GVPPoint& ref, long angle, double tn, int vertical)
{
    if (angle == 0)
        return;
    NotifyGeometryChange(GVP_USERCALL_RESIZE, false, [&] { NbcShear(ref, angle, tn, vertical); });
}

void CGVDrawShape::SetRelativePos(const GVPPoint& p)
{
    if (p == GetRelativePos())
        return;
    // No index update is requested, because NbcSetRelativePos works through NbcMove, which takes
    // care of the index itself. SetAnchorPos does the same.
    NotifyGeometryChange(GVP_USERCALL_MOVEONLY, false, [&] { NbcSetRelativePos(p); });
}

void CGVDrawShape::SetAnchorPos(const GVPPoint& p)
{
    if (p == m_ptAnchor)
        return;
    NotifyGeometryChange(GVP_USERCALL_MOVEONLY, false, [&] { NbcSetAnchorPos(p); });
}

void CGVDrawShape::SetSnapRect(const GVPRect& rect)
{
    // There is no test for an equal rectangle, so setting the present one again still marks the
    // shape as changed and notifies.
    NotifyGeometryChange(GVP_USERCALL_RESIZE, true, [&] { NbcSetSnapRect(rect); });
}

void CGVDrawShape::SetLogicRect(const GVPRect& rect)
{
    NotifyGeometryChange(GVP_USERCALL_RESIZE, true, [&] { NbcSetLogicRect(rect); });
}

void CGVDrawShape::SetPoint(const GVPPoint& p, quint16 index)
{
    NotifyGeometryChange(GVP_USERCALL_RESIZE, false, [&] { NbcSetPoint(p, index); });
}

int CGVDrawShape::InsPoint(const GVPPoint& p, int a, int b, int& index)
{
    // The result leaves the lambda by reference, as NotifyGeometryChange returns nothing itself.
    // It runs the change exactly once on either of its paths, so the result is set when it
    // returns.
    int result = 0;
    NotifyGeometryChange(GVP_USERCALL_RESIZE, false, [&] { result = NbcInsPoint(p, a, b, index); });
    return result;
}

int CGVDrawShape::InsPoint(quint16 index, const GVPPoint& p, int a, int b, int c)
{
    int result = 0;
    NotifyGeometryChange(GVP_USERCALL_RESIZE, false, [&] { result = NbcInsPoint(index, p, a, b, c); });
    return result;
}

int CGVDrawShape::DelPoint(quint16 index)
{
    int result = 0;
    NotifyGeometryChange(GVP_USERCALL_RESIZE, false, [&] { result = NbcDelPoint(index); });
    return result;
}

CGVDrawShape* CGVDrawShape::RipPoint(quint16 index, quint16& newIndex)
{
    CGVDrawShape* result = nullptr;
    NotifyGeometryChange(GVP_USERCALL_RESIZE, false, [&] { result = NbcRipPoint(index, newIndex); });
    return result;
}

void CGVDrawShape::Shut()
{
    NotifyGeometryChange(GVP_USERCALL_RESIZE, false, [&] { NbcShut(); });
}

void CGVDrawShape::SetGeoData(const GVPObjGeoData& geo)
{
    // Saved geometry comes back as an ordinary resize, so the index, the repaint hints and the
    // user calls follow it.
    NotifyGeometryChange(GVP_USERCALL_RESIZE, true, [&] { RestGeoData(geo); });
}

void CGVDrawShape::SetLayer(quint8 layer)
{
    // The shape keeps its place, so one repaint hint is enough and neither the hit index nor the
    // user call is involved.
    NbcSetLayer(layer);
    SetChanged();
    SendRepaintBroadcast(0);
}

void CGVDrawShape::MoveTo(int x, int y)
{
    const GVPRect& r = GetSnapRect();
    const GVPSize d(x - r.left, y - r.top);
    if (d.cx != 0 || d.cy != 0)
        Move(d);
}

void CGVDrawShape::MoveCenterTo(int x, int y)
{
    const GVPPoint c = GetSnapRect().Center();
    const GVPSize d(x - c.x, y - c.y);
    if (d.cx != 0 || d.cy != 0)
        Move(d);
}

void CGVDrawShape::OffsetAllPoints(const GVPPoint& p)
{
    if (p.x != 0 || p.y != 0)
        Move(GVPSize(p.x, p.y));
}

void CGVDrawShape::ScaleShape(double sx, double sy, double cx, double cy)
{
    // The fixed point is cut to whole units towards zero: 10.9 becomes 10.
    Resize(GVPPoint(int(cx), int(cy)), YPLFraction(sx), YPLFraction(sy));
}

void CGVDrawShape::ScaleFromCenter(double sx, double sy)
{
    const GVPPoint c = GetSnapRect().Center();
    ScaleShape(sx, sy, c.x, c.y);
}

void CGVDrawShape::RotateShape(double angle, double cx, double cy)
{
    // The angle is in hundredths of a degree. Rotate receives only its whole part, so 0.5 becomes
    // 0 and nothing turns.
    const long a = long(angle);
    double sn = std::sin(angle * M_PI / 18000.0);
    double cs = std::cos(angle * M_PI / 18000.0);
    // Quarter turns get exact values, or cos(90 degrees) would come out as
    // 6e-17 and the rectangle would not turn with its ports.
    if (double(a) == angle && a % 9000 == 0) {
        static const double sines[] = { 0.0, 1.0, 0.0, -1.0 };
        // The second modulo brings negative turns into 0 to 3: -9000 gives -1, then quarter 3,
        // hence sine -1. The cosine is read one step further in the same table, here index 0,
        // which is 0.
        const int quarter = int(((a / 9000) % 4 + 4) % 4);
        sn = sines[quarter];
        cs = sines[(quarter + 1) % 4];
    }
    Rotate(GVPPoint(int(cx), int(cy)), a, sn, cs);
}

void CGVDrawShape::RotateFromCenter(int angle)
{
    const GVPPoint c = GetSnapRect().Center();
    RotateShape(angle, c.x, c.y);
}

void CGVDrawShape::GetLayer(GVSetOfByte& set) const
{
    // Each layer is one bit: layer 10 sets bit 2 of byte 1. Bits are only added, those of a
    // group's members included, so the caller has to start with a cleared set.
    const quint8 id = quint8(m_nLayer & 0xFF);
    set.aData[(id >> 3) & 31] |= quint8(1u << (id & 7));
    if (GVPObjList* sub = GetSubList())
        for (unsigned long i = 0, n = sub->count(); i < n; ++i)
            sub->GetObj(i)->GetLayer(set);
}

void CGVDrawShape::SetPage(CGVPage* page)
{
    // Stored before SetModel runs, since that drops a page whose model differs from the new one.
    // Passing null takes the shape off its page but leaves its model.
    m_pPage = page;
    if (page && page->GetModel() && page->GetModel() != m_pModel)
        SetModel(page->GetModel());
}

void CGVDrawShape::SetModel(CGVDataModel* model)
{
    // A page that belongs to another model cannot stay the shape's page after the switch.
    if (model && m_pPage && m_pPage->GetModel() != model)
        m_pPage = nullptr;
    CGVDataModel* old = m_pModel;
    if (!m_pProperties) {
        m_pModel = model;
        return;
    }
    // The attributes follow the shape into the new model's pool, so they never
    // outlive the pool they were put into.
    CGVItemPool* oldPool = &GetObjectItemPool();
    // GetObjectItemPool answers according to m_pModel, so the old pool has to be fetched before
    // this assignment and the new one after it.
    m_pModel = model;
    CGVItemPool* newPool = &GetObjectItemPool();
    if (oldPool != newPool)
        m_pProperties->MoveToItemPool(oldPool, newPool, model);
    m_pProperties->SetModel(old, model);
}

CGVDrawShape* CGVDrawShape::GetUpGroup() const
{
    // A list of kind 1 belongs to a group, and its owner object is that group. A shape in a list
    // of another kind, or in none, has no group above it.
    return m_pObjList && m_pObjList->m_nListKind == 1 ? m_pObjList->m_pOwnerObj : nullptr;
}

quint32 CGVDrawShape::GetOrdNum() const
{
    auto* self = const_cast<CGVDrawShape*>(this);
    if (!m_pObjList) {
        self->m_nOrdNum = 0;
        return 0;
    }
    // Numbers are refreshed on demand: the first request after the list became dirty has it work
    // them out again. A shape outside a list has number 0.
    if (m_pObjList->IsObjOrdNumsDirty())
        m_pObjList->RecalcObjOrdNums();
    return m_nOrdNum;
}

int CGVDrawShape::IsMasterPageBackgroundObject() const
{
    // The shape must stand directly in the master page's own list, so a member of a group on that
    // page does not count. It must also be the page's first object, and the page number must be
    // odd.
    if (!m_pPage || m_pObjList != static_cast<GVPObjList*>(m_pPage) || !m_pPage->IsMasterPage())
        return 0;
    return m_pPage->GetObj(0) == this && (m_pPage->GetPageNum() & 1) ? 1 : 0;
}

int CGVDrawShape::IsInDestruction() const
{
    return m_pModel ? m_pModel->IsInDestruction() : 0;
}

void CGVDrawShape::SetRectsDirty(int notMyself)
{
    // A value other than 0 leaves the shape's own flags alone and only passes the mark on to the
    // list that holds it.
    if (notMyself == 0) {
        m_bBoundRectDirty = 1;
        m_bSnapRectDirty = 1;
    }
    if (m_pObjList)
        m_pObjList->SetRectsDirty();
}

void CGVDrawShape::SendRepaintBroadcast(int flag) const
{
    // While the model is locked no hint goes out, and none is kept for later.
    if (m_pModel && m_pModel->IsLocked())
        return;
    // Without listeners of its own the hint would go nowhere.
    if (!m_pPlusData || !m_pPlusData->pBroadcast)
        return;
    CGVHint hint(*this);
    // 0 asks receivers to repaint; other values send the same hint with repainting switched off.
    hint.m_bNeedRepaint = flag == 0 ? 1 : 0;
    m_pPlusData->pBroadcast->Broadcast(hint);
}

// Repaints an area that need not be where the shape is now, such as the old rectangles
// BroadcastItemChange passes in.
void CGVDrawShape::SendRepaintBroadcast(const GVPRect& rect) const
{
    if (m_pModel && m_pModel->IsLocked())
        return;
    if (!m_pPlusData || !m_pPlusData->pBroadcast)
        return;
    CGVHint hint(*this, rect);
    hint.m_bNeedRepaint = 1;
    m_pPlusData->pBroadcast->Broadcast(hint);
}

void CGVDrawShape::SendUserCall(GVPUserCallType kind, const GVPRect& oldBound)
{
    CGVDrawShape* group = GetUpGroup();
    if (!m_pUserCall && !group)
        return;
    // The shape's own receiver hears first, then the groups from the innermost outwards. Each is
    // given this shape as the one that changed, not the group.
    if (m_pUserCall)
        m_pUserCall->Changed(*this, kind, oldBound);
    // Groups get the child form of the event, which stands seven places further on in the
    // enumeration; kinds beyond GVP_USERCALL_REMOVED all become the child attribute change. This
    // depends on the order of GVPUserCallType, so its entries cannot be reordered freely.
    const auto groupKind = GVPUserCallType(kind > GVP_USERCALL_REMOVED ? GVP_USERCALL_CHILD_CHGATTR : kind + 7);
    for (; group; group = group->GetUpGroup())
        if (group->m_pUserCall)
            group->m_pUserCall->Changed(*this, groupKind, oldBound);
}

void CGVDrawShape::SetInserted(int inserted)
{
    const quint32 bit = quint32(inserted) & 1;
    if (bit == m_bInserted)
        return;
    // Set before the calls below, so receivers that look at the shape find the new state. Setting
    // the state it already has sends nothing.
    m_bInserted = bit;
    SendUserCall(bit ? GVP_USERCALL_INSERTED : GVP_USERCALL_REMOVED, GetBoundRect());
    if (m_pPlusData && m_pPlusData->pBroadcast) {
        CGVHint hint(*this);
        hint.m_nKind = bit ? 8 : 9;
        m_pPlusData->pBroadcast->Broadcast(hint);
    }
}

GVPObjGeoData* CGVDrawShape::NewGeoData() const
{
    return new GVPObjGeoData;
}

void CGVDrawShape::SaveGeoData(GVPObjGeoData& geo) const
{
    geo.aBoundRect = GetBoundRect();
    geo.aAnchor = m_ptAnchor;
    // Flags are saved as 0 or -1, and RestGeoData reads them back by the lowest bit, which -1 has
    // set.
    geo.bMovProt = m_bMoveProtect ? -1 : 0;
    geo.bSizProt = m_bResizeProtect ? -1 : 0;
    geo.bNoRotate = m_bNoRotate ? -1 : 0;
    geo.bNoPrint = m_bNotPrintable ? -1 : 0;
    geo.bClosedObj = m_bClosed ? -1 : 0;
    geo.nLayerId = m_nLayer;
    // The record gets its own copy of the ports and reuses a list it already has. For a shape
    // without ports an old list is deleted, so null in the record means that there were none.
    if (const CGVPortShapeList* ports = GetGluePointList()) {
        if (geo.pGPL)
            *geo.pGPL = *ports;
        else
            geo.pGPL = new CGVPortShapeList(*ports);
    } else {
        delete geo.pGPL;
        geo.pGPL = nullptr;
    }
}

void CGVDrawShape::RestGeoData(const GVPObjGeoData& geo)
{
    SetRectsDirty(0);
    m_rcSnap = geo.aBoundRect;
    m_ptAnchor = geo.aAnchor;
    m_bMoveProtect = geo.bMovProt & 1;
    m_bResizeProtect = geo.bSizProt & 1;
    m_bNoRotate = geo.bNoRotate & 1;
    m_bNotPrintable = geo.bNoPrint & 1;
    m_bClosed = geo.bClosedObj & 1;
    m_nLayer = quint16(geo.nLayerId);
    // Ports are copied back from the record. When it has none, the shape's present list is
    // removed, so ports added since the save do not stay behind.
    if (geo.pGPL) {
        *ForceGluePointList() = *geo.pGPL;
    } else if (m_pPlusData && m_pPlusData->pGluePoints) {
        delete m_pPlusData->pGluePoints;
        m_pPlusData->pGluePoints = nullptr;
    }
}

// The record is newly allocated and belongs to the caller. SaveGeoData fills what NewGeoData made,
// so the two have to agree on its type.
GVPObjGeoData* CGVDrawShape::GetGeoData() const
{
    GVPObjGeoData* geo = NewGeoData();
    SaveGeoData(*geo);
    return geo;
}

CGVPortShapeList* CGVDrawShape::GetGluePointList() const
{
    return m_pPlusData ? m_pPlusData->pGluePoints : nullptr;
}

// Makes the plus data and the port list if they do not exist yet and leaves both with the shape.
// GetGluePointList only looks and returns null instead.
CGVPortShapeList* CGVDrawShape::ForceGluePointList()
{
    if (!m_pPlusData)
        m_pPlusData = NewPlusData();
    if (!m_pPlusData->pGluePoints)
        m_pPlusData->pGluePoints = new CGVPortShapeList;
    return m_pPlusData->pGluePoints;
}

int CGVDrawShape::SetGlueReallyAbsolute(int on)
{
    // Returns 0 when there are no ports to switch, without creating a list.
    CGVPortShapeList* ports = GetGluePointList();
    if (!ports)
        return 0;
    ports->SetReallyAbsolute(on, this);
    return 1;
}

void CGVDrawShape::NbcRotateGluePoints(const GVPPoint& ref, long angle, double sn, double cs)
{
    if (CGVPortShapeList* ports = GetGluePointList())
        ports->Rotate(ref, angle, sn, cs, this);
}

void CGVDrawShape::NbcMirrorGluePoints(const GVPPoint& p1, const GVPPoint& p2)
{
    if (CGVPortShapeList* ports = GetGluePointList())
        ports->Mirror(p1, p2, this);
}

void CGVDrawShape::NbcShearGluePoints(const GVPPoint& ref, long angle, double tn, int vertical)
{
    if (CGVPortShapeList* ports = GetGluePointList())
        ports->Shear(ref, angle, tn, vertical, this);
}

// ---- record and copying ----

namespace {

void writeFlag(QDataStream& s, quint32 flag)
{
    // Each flag takes four bytes, -1 when set and 0 when clear. readFlag looks at the lowest bit
    // only, so a 1 in a record also reads as set.
    s << qint32(flag ? -1 : 0);
}

quint32 readFlag(QDataStream& s)
{
    qint32 word = 0;
    s >> word;
    return quint32(word) & 1;
}

} // namespace

void CGVDrawShape::WriteData(QDataStream& s)
{
    // The designer's box is taken in when its edit ends, with an undo step;
    // a save meanwhile must not make that end see nothing changed.
    if (m_pEditBox && !GV_GLOBAL::IsDesignerForm())
        m_strEditText = m_pEditBox->toPlainText();
    // The order of the fields is the record format and has to match ReadData step by step. Only
    // property indexes are written, so BuildIndexForProp must have run since the last change to
    // the list.
    s << qint32(m_lstPropIndex.size());
    for (int index : qAsConst(m_lstPropIndex))
        s << qint32(index);
    const quint32 inventor = GetObjInventor();
    s << qint32(inventor);
    // These fields exist only for inventor 100. ReadData tests the same number before it reads
    // them; a difference between the two would shift everything that follows.
    if (inventor == 100) {
        m_nRecordVersion = 10;
        s << qint32(m_nRecordVersion) << m_strName << m_strKeyId1 << m_strCaption << m_strValueCondition;
    }
    // The record's type is the identifier the list writes in front of it,
    // whatever a constructor or a kind change left behind: the reader builds
    // the class from the list entry and refuses a record naming another.
    m_nObjType = qint32(GetObjIdentifier());
    s << qint32(m_nObjType);
    s << m_strLDownScript << m_strLUpScript << m_strDblClickScript << m_strRUpScript << m_strEnterScript
      << m_strLeaveScript << m_strDataChangeScript;
    // The type goes out a second time. ReadData takes the first one into a local and keeps this
    // one.
    s << qint32(m_nObjType) << GetCurrentBoundRect() << qint16(m_nLayer) << m_ptAnchor;
    writeFlag(s, m_bMoveProtect);
    writeFlag(s, m_bResizeProtect);
    writeFlag(s, m_bNotPrintable);
    writeFlag(s, m_bNotMarkable);
    writeFlag(s, m_bReserved);
    writeFlag(s, m_bPlaceholder);
    const CGVPortShapeList* ports = GetGluePointList();
    // An empty port list is written like a missing one, as a single 0.
    if (ports && ports->GetCount() > 0)
        s << qint32(1) << *ports;
    else
        s << qint32(0);
    s << qint32(m_lstAddi.isEmpty() ? 0 : 1);
    if (m_lstAddi.isEmpty())
        return;
    // The count is 16 bits: more values cannot be stored, and the save must
    // not claim success with some of them missing.
    const int n = qMin(m_lstAddi.size(), 0xFFFF);
    // Counts above 32767 turn negative in 16 bits, and ReadData undoes that through quint16: 40000
    // is written as -25536 and read as 40000.
    s << qint16(n);
    for (int i = 0; i < n; ++i) {
        GV_FIELD& f = m_lstAddi[i];
        s << f.strName << qint32(f.nId);
        // The second argument gives the direction: 1 writes here, 0 reads in ReadData.
        f.value.SerializeNew(s, 1);
    }
    if (n < m_lstAddi.size())
        s.setStatus(QDataStream::WriteFailed);
}

void CGVDrawShape::ReadData(QDataStream& s)
{
    m_lstPropIndex.clear();
    qint32 count = 0;
    s >> count;
    // Testing the stream on each turn ends the loop when the data runs out, whatever count was
    // read. A negative count reads nothing.
    for (qint32 i = 0; i < count && s.status() == QDataStream::Ok; ++i) {
        qint32 index = 0;
        s >> index;
        m_lstPropIndex.append(index);
    }
    // Resolves the indexes at once. A string member filled this way is overwritten by the strings
    // read next when the inventor is 100.
    ReBuildProp();
    qint32 inventor = 0;
    s >> inventor;
    if (inventor == 100) {
        qint32 version = 0;
        s >> version >> m_strName >> m_strKeyId1 >> m_strCaption >> m_strValueCondition;
        m_nRecordVersion = version;
    }
    qint32 identifier = 0;
    s >> identifier;
    s >> m_strLDownScript >> m_strLUpScript >> m_strDblClickScript >> m_strRUpScript >> m_strEnterScript
        >> m_strLeaveScript >> m_strDataChangeScript;
    qint32 objType = 0;
    qint16 layer = 0;
    // The writer stores the bound rectangle here, which the shape classes
    // work out again from their own geometry; files whose writer got it wrong
    // (a pie of equal angles) still read, the far rectangle dropped.
    qint32 edges[4] = {};
    s >> objType >> edges[0] >> edges[1] >> edges[2] >> edges[3] >> layer >> m_ptAnchor;
    m_rcSnap = GVPRect(edges[0], edges[1], edges[2], edges[3]);
    for (const qint32 e : edges)
        if (!GVPCoordHeld(e))
            m_rcSnap = GVPRect();
    m_nObjType = objType;
    m_nLayer = quint16(layer);
    m_bMoveProtect = readFlag(s);
    m_bResizeProtect = readFlag(s);
    m_bNotPrintable = readFlag(s);
    m_bNotMarkable = readFlag(s);
    m_bReserved = readFlag(s);
    m_bPlaceholder = readFlag(s);
    qint32 hasPorts = 0;
    s >> hasPorts;
    if (hasPorts != 0)
        s >> *ForceGluePointList();
    // User data is not part of this record, so what the shape held before the read is dropped.
    if (m_pPlusData && m_pPlusData->pUserDataList) {
        delete m_pPlusData->pUserDataList;
        m_pPlusData->pUserDataList = nullptr;
    }
    qint32 hasAddi = 0;
    s >> hasAddi;
    if (hasAddi == 0)
        return;
    qint16 addiCount = 0;
    s >> addiCount;
    m_lstAddi.clear();
    // The stream status ends this loop as well, so a record cut short does not fill the list with
    // empty fields up to the stated count.
    for (quint16 i = 0, n = quint16(addiCount); i < n && s.status() == QDataStream::Ok; ++i) {
        GV_FIELD f;
        qint32 id = 0;
        s >> f.strName >> id;
        f.nId = id;
        f.value.SerializeNew(s, 0);
        m_lstAddi.append(f);
    }
    m_rcHitIndex = GVPRect();
    m_bHitEntered = 0;
}

// Turns the property list into positions in gfxCache, the form WriteData stores. The numbers mean
// something only together with the same cache contents.
void CGVDrawShape::BuildIndexForProp()
{
    m_lstPropIndex.clear();
    for (unsigned long i = 0, n = m_lstProps.Count(); i < n; ++i)
        m_lstPropIndex.append(int(gfxCache.FindAndAdd(EntryAt(i))));
}

void CGVDrawShape::ReBuildProp()
{
    for (int index : qAsConst(m_lstPropIndex)) {
        GVPPoolItem* item = gfxCache.ResolveIndex(index);
        // An index the cache cannot resolve is passed over, and the remaining properties are still
        // taken.
        if (!item)
            continue;
        const int id = item->GetPropId();
        // Values for the ids kept in members are unpacked there. In the list they would not be
        // found, since reads of these ids go to the member first.
        if (QString* member = stringMember(*this, id)) {
            FANY value;
            item->GetValue(value, id);
            *member = value.strVal;
        } else if (!m_lstProps.Find(item)) {
            item->AddRef();
            m_lstProps.Insert(item, m_lstProps.Count());
            NotePropertyEdit();
        }
    }
}

// Lets each user data entry finish its own work after the read; empty positions are skipped.
void CGVDrawShape::AfterRead()
{
    for (quint16 i = 0, n = GetUserDataCount(); i < n; ++i)
        if (GVPObjUserData* data = GetUserData(i))
            data->AfterRead();
}

CGVDrawShape& CGVDrawShape::operator=(const CGVDrawShape& src)
{
    // Without this test, assigning a shape to itself would clear the property list before copying
    // from it.
    if (this == &src)
        return *this;
    m_rcHitIndex = GVPRect();
    m_bHitEntered = 0;
    // Has the custom descriptors built anew for this shape when one is next needed, instead of
    // keeping a list from before the assignment.
    m_bCustPropsBuilt = 0;
    m_pModel = src.m_pModel;
    // GetBoundRect brings the source up to date first, so the dirty flag copied further down
    // belongs to the rectangle taken here.
    m_rcSnap = src.GetBoundRect();
    m_nLayer = src.GetLayer();
    m_ptAnchor = src.m_ptAnchor;
    m_bVirtualObj = src.m_bVirtualObj;
    m_bResizeProtect = src.m_bResizeProtect;
    m_bMoveProtect = src.m_bMoveProtect;
    m_bNoRotate = src.m_bNoRotate;
    m_bNotPrintable = src.m_bNotPrintable;
    m_bNotMarkable = src.m_bNotMarkable;
    m_bReserved = src.m_bReserved;
    m_bPlaceholder = src.m_bPlaceholder;
    m_bBoundRectDirty = src.m_bBoundRectDirty;
    m_bNoMasterCache = src.m_bNoMasterCache;
    m_bSnapRectDirty = 1;
    m_strEditText = src.m_strEditText;
    m_strCaption = src.m_strCaption;
    m_strKeyId1 = src.m_strKeyId1;
    m_strValueCondition = src.m_strValueCondition;
    m_strName = src.m_strName;
    m_strLDownScript = src.m_strLDownScript;
    m_strLUpScript = src.m_strLUpScript;
    m_strDblClickScript = src.m_strDblClickScript;
    m_strRUpScript = src.m_strRUpScript;
    m_strEnterScript = src.m_strEnterScript;
    m_strLeaveScript = src.m_strLeaveScript;
    m_strDataChangeScript = src.m_strDataChangeScript;
    m_nObjType = src.m_nObjType;
    m_lstAddi = src.m_lstAddi;
    ClearAllProp();
    // Counted here too because ClearAllProp counts only a list that held something, while the
    // string members above have changed in any case.
    NotePropertyEdit();
    for (unsigned long i = 0, n = src.m_lstProps.Count(); i < n; ++i) {
        GVPPoolItem* item = src.EntryAt(i);
        // The items are shared and not cloned. That works because a change swaps in another item
        // instead of editing the one both shapes hold.
        item->AddRef();
        m_lstProps.Insert(item, m_lstProps.Count());
    }
    delete m_pPlusData;
    m_pPlusData = src.m_pPlusData ? src.m_pPlusData->Clone(this) : nullptr;
    delete m_pProperties;
    m_pProperties = src.m_pProperties ? &src.m_pProperties->Clone(*this) : nullptr;
    // Listeners signed up with the source shape, not with this one, so this shape starts without a
    // broadcaster.
    if (m_pPlusData && m_pPlusData->pBroadcast) {
        delete m_pPlusData->pBroadcast;
        m_pPlusData->pBroadcast = nullptr;
    }
    // Selection belongs to the shape that was picked; a copy starts out unselected.
    m_bAltSelectColor = 0;
    m_bSelected = 0;
    m_bPrimarySelection = 0;
    return *this;
}

CGVDrawShape* CGVDrawShape::Clone() const
{
    return Clone(m_pPage, m_pModel);
}

CGVDrawShape* CGVDrawShape::Clone(CGVPage* page, CGVDataModel* model) const
{
    // The new object is made by inventor and identifier, so it gets the class registered for this
    // kind before the contents are assigned. When nothing is made, the result is null.
    CGVDrawShape* copy = PVDraw()->MakeNewObject(GetObjInventor(), GetObjIdentifier(), nullptr, nullptr);
    if (!copy)
        return nullptr;
    copy->m_pModel = model;
    copy->m_pPage = page;
    *copy = *this;
    return copy;
}

// Takes a non-const shape because WriteData updates members on the way, such as the record's type
// and version.
QDataStream& operator<<(QDataStream& s, CGVDrawShape& shape)
{
    shape.WriteData(s);
    return s;
}

QDataStream& operator>>(QDataStream& s, CGVDrawShape& shape)
{
    shape.ReadData(s);
    return s;
}

// ---- live values, states, timers and host callbacks ----

namespace {

double clampValue(const CGVDrawShape& shape, double v)
{
    const double max = shape.GetMaxValue();
    const double min = shape.GetMinValue();
    // The upper limit is tested first, so with max 0 and min 100 a value of 50 gives 0. NaN fails
    // both tests and passes through unchanged.
    if (v > max)
        return max;
    if (v < min)
        return min;
    return v;
}

QStringList splitKeep(const QString& text, const QString& sep)
{
    QStringList parts;
    GVStringToStringArray(text, sep, parts);
    return parts;
}

} // namespace

void CGVDrawShape::SetCurrentValue(const double& value)
{
    if (GV_GLOBAL::IsDesignerForm()) {
        // In the designer an equal value is ignored. At run time each call goes through, so
        // setting the same value again runs the script and tells the host once more.
        if (value == m_dCurrentValue)
            return;
        ImpDesignerSetValue(value);
        DoCurrentValueChange(value);
        return;
    }
    m_dCurrentValue = clampValue(*this, value);
    m_strEditText.SetNumber(m_dCurrentValue);
    // The script and the host receive the value as given, not the clamped one. With limits 0 and
    // 100, 120 is stored as 100 while the script still sees 120 and can react to a value above the
    // limit.
    DoCurrentValueChange(value);
    NotifyValueChange(value);
}

void CGVDrawShape::SetSimpleValue(const double& value)
{
    // Compared before clamping: with 100 stored as the upper limit, 120 still goes through and
    // reports 100 again.
    if (value == m_dCurrentValue)
        return;
    if (GV_GLOBAL::IsDesignerForm()) {
        ImpDesignerSetValue(value);
        return;
    }
    m_dCurrentValue = clampValue(*this, value);
    // Tells the host of a slider drag with the clamped value. The script is not run and the edit
    // text stays as it is, unlike in SetCurrentValue.
    if (GVXHostView* host = hostOf(m_pHostWnd))
        host->DoEventDragSlider(this, m_dCurrentValue);
}

void CGVDrawShape::GetValueStateListEx(QList<tagGVP_STATE>* list)
{
    list->clear();
    const QString text = GetValueChangeScript();
    if (text.isEmpty())
        return;
    // The script reads condition$command, with @ between states: 0,50$L_W,0,1@50,100$L_W,0,3 gives
    // two states. A part without a command piece is dropped, and pieces after the second are
    // ignored.
    for (const QString& part : splitKeep(text, QStringLiteral("@"))) {
        const QStringList pieces = splitKeep(part, QStringLiteral("$"));
        if (pieces.size() >= 2)
            list->append(tagGVP_STATE{ pieces.at(0), pieces.at(1) });
    }
}

void CGVDrawShape::GetStateListEx(QList<tagGVP_STATE>* list)
{
    list->clear();
    // A part without $ is kept here and fills both fields of the state, whereas
    // GetValueStateListEx would drop it.
    for (const QString& part : splitKeep(GetStateString(), QStringLiteral("@"))) {
        const QStringList pieces = splitKeep(part, QStringLiteral("$"));
        if (pieces.size() >= 2)
            list->append(tagGVP_STATE{ pieces.at(0), pieces.at(1) });
        else
            list->append(tagGVP_STATE{ part, part });
    }
}

namespace {

// Six hex digits as they stand; the designer's eight-digit colour texts
// ("ffff0000") give their red, green and blue only.
quint32 hexNumber(const QString& f)
{
    // Text that is no hexadecimal number gives 0, which is black. The mask takes the leading alpha
    // pair off: ffff0000 becomes 0xFF0000.
    const quint32 value = f.toUInt(nullptr, 16);
    return f.trimmed().size() == 8 ? value & 0xFFFFFFu : value;
}

quint32 decNumber(const QString& f)
{
    return quint32(f.toInt(nullptr, 10));
}

// The commands that take their value from field 2 of "key,x,value": the
// field read into a number (`read`), then applied with the field and that
// number. Fewer than three fields change nothing.
const struct
{
    const char* key;
    // Null for a command that works on the text itself, as W_T does; HandleValueChange then passes
    // 0 as the number.
    quint32 (*read)(const QString& field);
    void (*apply)(CGVDrawShape& s, const QString& field, quint32 number);
} kValueCommands[] = {
    { "C_C", hexNumber, [](CGVDrawShape& s, const QString&, quint32 n) { s.SetBkColor(GVPColor(n)); } },
    { "L_C", hexNumber, [](CGVDrawShape& s, const QString&, quint32 n) { s.SetLineColor(GVPColor(n)); } },
    { "L_F", hexNumber, [](CGVDrawShape& s, const QString&, quint32 n) { s.SetFontColor(GVPColor(n)); } },
    { "C_P", hexNumber, [](CGVDrawShape& s, const QString&, quint32 n) { s.SetPatternColor(GVPColor(n)); } },
    { "F_T", decNumber, [](CGVDrawShape& s, const QString&, quint32 n) { s.SetBrushType(int(n)); } },
    { "L_W", decNumber, [](CGVDrawShape& s, const QString&, quint32 n) { s.SetLineWidth(int(n)); } },
    { "W_T", nullptr,
      [](CGVDrawShape& s, const QString& f, quint32) {
          // The word None clears the caption. Other text is set only when it differs from the
          // present one.
          if (s.GetObjectCaption() != f)
              s.SetObjectCaption(f == QLatin1String("None") ? QStringLiteral("") : f);
      } },
    { "R_F", decNumber,
      [](CGVDrawShape& s, const QString&, quint32 n) {
          // Only 1 has an effect. Switching back is done by DoCurrentValueChange, which resets the
          // flow before the commands of a new value run.
          if (int(n) == 1)
              s.PutPropBoolValue(P_ID_REVERSE_FLOW, 1);
      } },
};

} // namespace

// A value-change script parsed: each state whose condition holds two bounds,
// with its command text split into commands. Each command is applied through
// HandleValueChange, so a shape that overrides it sees every one.
struct GVValueRanges
{
    struct Range
    {
        double lower;
        double upper;
        // A range that matches but has no command does not end the search, so a later matching
        // range can still act.
        bool hasCommand;
        QStringList commands;
    };
    // Set when the script has at least one state, even if none of them gave a usable range.
    // DoCurrentValueChange tests this before it resets the flow direction.
    bool hasStates = false;
    QVector<Range> ranges;
};

void CGVDrawShape::HandleValueChange(const QString& command)
{
    const QStringList f = splitKeep(command, QStringLiteral(","));
    const QString key = f.at(0);
    if (IsStrEq(key, QStringLiteral("L_S"))) {
        // The state stands in field 1, not in field 2 as for the commands in the table. Without
        // that field the whole command text becomes the state.
        const QString state = f.size() >= 2 ? f.at(1) : command;
        // Compared first because PutPropValue runs DoStateChange even for a state that is already
        // set.
        if (GetStateType() != state)
            SetStateType(state);
        return;
    }
    for (const auto& c : kValueCommands) {
        if (!IsStrEq(key, QLatin1String(c.key)))
            continue;
        if (f.size() >= 3)
            c.apply(*this, f.at(2), c.read ? c.read(f.at(2)) : 0);
        return;
    }
}

// Keeps the parsed script together with the text it came from and parses again only when the text
// differs, so repeated values cost one string comparison.
const GVValueRanges& CGVDrawShape::ValueRanges()
{
    const QString text = GetValueChangeScript();
    if (m_pValueRanges && text == m_strRangesScript)
        return *m_pValueRanges;
    QList<tagGVP_STATE> states;
    GetValueStateListEx(&states);
    if (states.isEmpty()) {
        // A script without states: one parse for all of them, at hand
        // when shapes set on every tick look at it.
        static const QSharedPointer<const GVValueRanges> none = QSharedPointer<const GVValueRanges>::create();
        m_strRangesScript = text;
        m_pValueRanges = none;
        return *m_pValueRanges;
    }
    auto parsed = QSharedPointer<GVValueRanges>::create();
    parsed->hasStates = !states.isEmpty();
    for (const tagGVP_STATE& state : qAsConst(states)) {
        const QStringList bounds = splitKeep(state.strCondition, QStringLiteral(","));
        // A condition is a lower and an upper bound, separated by a comma; with fewer than two no
        // range is made. A bound that is not a number becomes 0.
        if (bounds.size() < 2)
            continue;
        GVValueRanges::Range range{ bounds.at(0).toDouble(), bounds.at(1).toDouble(), !state.strCommand.isEmpty(),
                                    {} };
        if (range.hasCommand) {
            // Several commands in one state are separated by # and keep their order; empty ones
            // are left out.
            for (const QString& command : splitKeep(state.strCommand, QStringLiteral("#")))
                if (!command.isEmpty())
                    range.commands.append(command);
        }
        parsed->ranges.append(range);
    }
    m_strRangesScript = text;
    m_pValueRanges = parsed;
    return *m_pValueRanges;
}

void CGVDrawShape::DoCurrentValueChange(const double& value)
{
    if (!ValueRanges().hasStates)
        return;
    // Held by its own pointer: a command may change the script.
    const QSharedPointer<const GVValueRanges> keep = m_pValueRanges;
    // Each new value starts with the flow not reversed, and an R_F command in the matching range
    // can reverse it again. A value that matches no range leaves it off.
    PutPropBoolValue(P_ID_REVERSE_FLOW, 0);
    // The limits are read only for a value outside a range's bounds.
    double min = 0;
    double max = 0;
    bool limitsRead = false;
    for (const GVValueRanges::Range& r : keep->ranges) {
        // Both bounds belong to the range. With 0 to 50 followed by 50 to 100, the value 50 takes
        // the first, because the search ends at the first match that has a command.
        bool match = r.lower <= value && value <= r.upper;
        if (!match) {
            if (!limitsRead) {
                min = GetMinValue();
                max = GetMaxValue();
                limitsRead = true;
            }
            // A range that ends at a limit also covers what lies beyond it: with a maximum of 100,
            // the range 80 to 100 matches 120 as well.
            match = (r.lower == min && value < min) || (r.upper == max && value > max);
        }
        if (match && r.hasCommand) {
            for (const QString& command : r.commands)
                HandleValueChange(command);
            return;
        }
    }
}

void CGVDrawShape::Invalidate(int)
{
    if (GV_GLOBAL::IsDesignerForm())
        ImpDesignerInvalidate(nullptr);
    else if (m_pHostWnd)
        m_pHostWnd->update();
}

void CGVDrawShape::InvalRect(GVPRect rect)
{
    // Only the designer makes use of the rectangle; at run time the whole host window is updated.
    if (GV_GLOBAL::IsDesignerForm())
        ImpDesignerInvalidate(&rect);
    else if (m_pHostWnd)
        m_pHostWnd->update();
}

void CGVDrawShape::UpdateControl()
{
    GVPRect r = GetBoundRect();
    // Handles and name tags drawn around the shape go with it.
    if (GV_GLOBAL::IsDesignerForm())
        r.InflateRect(20, 20, 20, 20);
    InvalRect(r);
}

void CGVDrawShape::NotifyValueChange(const double& value)
{
    if (GV_GLOBAL::IsDesignerForm())
        return;
    if (GVXHostView* host = hostOf(m_pHostWnd))
        host->DoCurrentValueChange(this, value);
}

int CGVDrawShape::RegisterTimerEvent(CGVDrawShape* target, int periodMs)
{
    GVXHostView* host = hostOf(m_pHostWnd);
    // 0 means that no timer was started. StartFlashTimer treats 0 like -1 and tries again on its
    // next call.
    return host ? host->RegisterTimerEvent(target, periodMs) : 0;
}

void CGVDrawShape::UnregisterTimerEvent(int timerId)
{
    if (GVXHostView* host = hostOf(m_pHostWnd))
        host->UnregisterTimerEvent(timerId);
}

void CGVDrawShape::DoBlink()
{
    // One call is one blink step. While blinking is off, the mark for a started run is cleared, so
    // the next run saves the visibility afresh.
    if (!m_bBlinking) {
        m_bBlinkRunStarted = 0;
        return;
    }
    // What stopping restores is the visibility from before the run, not
    // the one of the last step.
    if (!m_bBlinkRunStarted) {
        m_nSavedVisible = IsVisible();
        m_bBlinkRunStarted = 1;
    }
    GVPColor blink = 0xFF0000;
    GetPropColorValue(blink, P_ID_BLINK_COLOR);
    // This one colour value selects blinking by visibility instead of by colour. Phase 0 flips the
    // visibility on each call and stays 0; a phase of 1 brings back the visibility saved when the
    // run began.
    if (quint32(blink) == 0xD5D6D7) {
        if (m_nBlinkPhase == 0) {
            SetVisible(IsVisible() ? 0 : 1);
        } else if (m_nBlinkPhase == 1) {
            SetVisible(m_nSavedVisible);
            m_nBlinkPhase = 0;
        }
        return;
    }
    const bool font = BlinksFontColor() != 0;
    if (m_nBlinkPhase == 0) {
        // Holds the font colour for shapes that blink their text and the line colour for the
        // others. The next step asks BlinksFontColor again, so its answer has to stay the same
        // between the two steps.
        m_crSavedLine = font ? GetFontColor() : GetLineColor();
        m_crSavedBk = GetBkColor();
        m_crSavedPattern = GetPatternColor();
        m_nSavedLineWidth = GetLineWidth();
        if (m_bBlinkColors) {
            if (font)
                SetFontColor(blink);
            else
                SetLineColor(blink);
            SetBkColor(blink);
            SetPatternColor(blink);
            // The line grows by 2 for the lit step and returns to the saved width in the next: 3,
            // 5, 3. Without m_bBlinkColors the phases still alternate but nothing is recoloured.
            SetLineWidth(m_nSavedLineWidth + 2);
        }
        m_nBlinkPhase = 1;
    } else if (m_nBlinkPhase == 1) {
        if (m_bBlinkColors) {
            if (font)
                SetFontColor(m_crSavedLine);
            else
                SetLineColor(m_crSavedLine);
            SetBkColor(m_crSavedBk);
            SetPatternColor(m_crSavedPattern);
            SetLineWidth(m_nSavedLineWidth);
        }
        m_nBlinkPhase = 0;
    }
}

void CGVDrawShape::StartFlashTimer()
{
    // In a running program this is a toggle: the first call starts the timer and the next one
    // stops it. In design mode it starts nothing; it only stops a timer left running and repaints.
    if (!IsDesignMode()) {
        if (m_nFlashTimerId <= 0) {
            m_nFlashTimerId = RegisterTimerEvent(this, 500);
        } else {
            UnregisterTimerEvent(m_nFlashTimerId);
            m_nFlashTimerId = -1;
        }
        return;
    }
    if (m_nFlashTimerId != -1) {
        UnregisterTimerEvent(m_nFlashTimerId);
        m_nFlashTimerId = -1;
        UpdateControl();
    }
}

int CGVDrawShape::IsDesignMode() const
{
    // Asks the shape's own model, by the lowest mode flag, and not GV_GLOBAL::IsDesignerForm. A
    // shape without a model counts as not in design mode.
    return m_pModel && (m_pModel->m_nModeFlags & 1) ? 1 : 0;
}

QString CGVDrawShape::GetWinkStr(long angle, int noDegreeChar) const
{
    QString text;
    // The model does the formatting, so a shape without one gives an empty text.
    if (m_pModel)
        m_pModel->TakeWinkStr(angle, text, noDegreeChar);
    return text;
}

QString CGVDrawShape::GetMetrStr(long length, MapUnit, int noUnitChars) const
{
    QString text;
    if (m_pModel)
        m_pModel->TakeMetricStr(length, text, noUnitChars, -1);
    return text;
}

void CGVDrawShape::DoAddTree()
{
    // Does nothing for a shape already in the index. NotifyGeometryChange makes use of this, since
    // an NbcMove inside the change may have added it before.
    if (m_pPage && !m_bInHitTree)
        m_pPage->DoAddTree(this);
}

void CGVDrawShape::DoMoveTree()
{
    // A shape that is not in the index yet is added instead, so callers need not know whether it
    // was there.
    if (m_pPage && m_bInHitTree)
        m_pPage->DoMoveTree(this);
    else
        DoAddTree();
}

int CGVDrawShape::DoDelTree()
{
    // Returns 0 when there was nothing to take out, so a repeated call does nothing.
    if (!m_pPage || !m_bInHitTree)
        return 0;
    m_pPage->DoDelTree(this);
    return 1;
}

// ---- user data and macros ----

GVPObjPlusData* CGVDrawShape::NewPlusData() const
{
    return new GVPObjPlusData;
}

quint16 CGVDrawShape::GetUserDataCount() const
{
    return m_pPlusData && m_pPlusData->pUserDataList ? m_pPlusData->pUserDataList->GetUserDataCount() : 0;
}

GVPObjUserData* CGVDrawShape::GetUserData(quint16 pos) const
{
    return m_pPlusData && m_pPlusData->pUserDataList ? m_pPlusData->pUserDataList->GetUserData(pos) : nullptr;
}

void CGVDrawShape::InsertUserData(GVPObjUserData* data, quint16 pos)
{
    // Null is turned away before the plus data and the list are made, so such a call leaves no
    // empty list behind.
    if (!data)
        return;
    if (!m_pPlusData)
        m_pPlusData = NewPlusData();
    if (!m_pPlusData->pUserDataList)
        m_pPlusData->pUserDataList = new GVPObjUserDataList;
    m_pPlusData->pUserDataList->InsertUserData(data, pos);
}

void CGVDrawShape::DeleteUserData(quint16 pos)
{
    const quint16 n = GetUserDataCount();
    if (pos >= n)
        return;
    m_pPlusData->pUserDataList->DeleteUserData(pos);
    // n was read before the deletion, so 1 means that the list is now empty. Removing it returns
    // the shape to the state of having no user data.
    if (n == 1) {
        delete m_pPlusData->pUserDataList;
        m_pPlusData->pUserDataList = nullptr;
    }
}

GVPObjUserData* CGVDrawShape::ImpGetMacroUserData() const
{
    // Searches from the last entry down, so the last one with a macro wins. The index is an int
    // because an unsigned one would wrap below 0 and the loop would not end.
    for (int i = int(GetUserDataCount()) - 1; i >= 0; --i) {
        GVPObjUserData* data = GetUserData(quint16(i));
        if (data && data->HasMacro(this))
            return data;
    }
    return nullptr;
}

int CGVDrawShape::GetMacroPointer(const GVPObjMacroHitRec& rec) const
{
    const GVPObjUserData* data = ImpGetMacroUserData();
    return data ? data->GetMacroPointer(rec, this) : 28;
}

int CGVDrawShape::DoMacro(const GVPObjMacroHitRec& rec)
{
    GVPObjUserData* data = ImpGetMacroUserData();
    return data ? data->DoMacro(rec, this) : 0;
}

QString CGVDrawShape::GetMacroPopupComment(const GVPObjMacroHitRec& rec) const
{
    const GVPObjUserData* data = ImpGetMacroUserData();
    return data ? data->GetMacroPopupComment(rec, this) : QString();
}

// ---- item sets and style sheets ----

namespace {

CGVItemPool* gGlobalItemPool = nullptr;

// The 32-bit value of an item of the non-persistent attributes.
qint32 ItemValue(const GVPPoolItem& item)
{
    FANY v;
    // An item that gives no value reads as 0. Kind 0 is taken from the bool member, other kinds
    // from the int member.
    if (!item.QueryValue(v, 0))
        return 0;
    return v.nKind == 0 ? v.bVal : v.nVal;
}

} // namespace

yplx::properties::BaseProperties* CGVDrawShape::CreateObjectSpecificProperties()
{
    return new yplx::properties::EmptyProperties(*this);
}

yplx::properties::BaseProperties& CGVDrawShape::GetProperties() const
{
    // Made on first access and deleted by the shape's destructor. Until then the pointer is null,
    // which SetModel and operator= allow for.
    if (!m_pProperties)
        m_pProperties = const_cast<CGVDrawShape*>(this)->CreateObjectSpecificProperties();
    return *m_pProperties;
}

const GVPXItemSet& CGVDrawShape::GetItemSet() const
{
    return GetProperties().GetObjectItemSet();
}

void CGVDrawShape::SetItem(const GVPPoolItem& item)
{
    GetProperties().SetObjectItem(item);
}

void CGVDrawShape::ClearItem(int which)
{
    GetProperties().ClearObjectItem(static_cast<unsigned short>(which));
}

void CGVDrawShape::SetItemSet(const GVPXItemSet& set)
{
    GetProperties().SetObjectItemSet(set);
}

const GVPXItemSet& CGVDrawShape::GetMergedItemSet() const
{
    return GetProperties().GetMergedItemSet();
}

void CGVDrawShape::SetMergedItem(const GVPPoolItem& item)
{
    GetProperties().SetMergedItem(item);
}

void CGVDrawShape::ClearMergedItem(unsigned short which)
{
    GetProperties().ClearMergedItem(which);
}

void CGVDrawShape::SetMergedItemSet(const GVPXItemSet& set, int clearItems)
{
    GetProperties().SetMergedItemSet(set, clearItems);
}

void CGVDrawShape::SetMergedItemSetAndBroadcast(const GVPXItemSet& set, int clearItems)
{
    GetProperties().SetMergedItemSetAndBroadcast(set, clearItems);
}

CGVStyleSheet* CGVDrawShape::GetStyleSheet() const
{
    return GetProperties().GetStyleSheet();
}

void CGVDrawShape::NbcSetStyleSheet(CGVStyleSheet* sheet, int dontRemoveHardAttr)
{
    GetProperties().SetStyleSheet(sheet, dontRemoveHardAttr);
}

void CGVDrawShape::BurnInStyleSheetAttributes(int flag)
{
    GetProperties().ForceStyleToHardAttributes(flag);
}

const GVPPoolItem& CGVDrawShape::GetItem(int which) const
{
    return GetItemSet().Get(static_cast<unsigned short>(which), 1);
}

const GVPPoolItem& CGVDrawShape::GetMergedItem(unsigned short which) const
{
    return GetMergedItemSet().Get(which, 1);
}

void CGVDrawShape::SetItemAndBroadcast(const GVPPoolItem& item)
{
    // The record has to be built before the item is set, because its constructor takes the old
    // rectangles that BroadcastItemChange repaints and reports afterwards.
    GVBroadcastItemChange record(*this);
    SetItem(item);
    BroadcastItemChange(record);
}

void CGVDrawShape::ClearItemAndBroadcast(int which)
{
    GVBroadcastItemChange record(*this);
    ClearItem(which);
    BroadcastItemChange(record);
}

void CGVDrawShape::SetItemSetAndBroadcast(const GVPXItemSet& set)
{
    GVBroadcastItemChange record(*this);
    SetItemSet(set);
    BroadcastItemChange(record);
}

void CGVDrawShape::BroadcastItemChange(const GVBroadcastItemChange& record)
{
    // The old areas are repainted first, then the present ones, and the user calls come last.
    // There is one call for each recorded rectangle, so a group with three shapes sends three.
    for (int i = 0; i < record.GetRectCount(); ++i)
        SendRepaintBroadcast(record.GetGVPRect(i));
    // The targets are walked again because the change may have altered their rectangles since the
    // record was made.
    for (CGVDrawShape* s : yplx::properties::ItemChangeTargets(*this))
        SendRepaintBroadcast(s->GetBoundRect());
    for (int i = 0; i < record.GetRectCount(); ++i)
        SendUserCall(GVP_USERCALL_CHGATTR, record.GetGVPRect(i));
}

// Without a broadcaster of its own the hint goes nowhere, like the repaint hints.
void CGVDrawShape::BroadcastObjectChange() const
{
    if (m_pModel && m_pModel->IsLocked())
        return;
    if (m_pPlusData && m_pPlusData->pBroadcast)
        m_pPlusData->pBroadcast->Broadcast(CGVHint(*this));
}

GVPXItemSet* CGVDrawShape::CreateNewItemSet(CGVItemPool& pool)
{
    // The id range is the one GetGlobalDrawObjectItemPool gives its pool, 1000 to 1294; a change
    // to one calls for a change to the other.
    return new GVPXItemSet(pool, quint16(1000), quint16(1294));
}

void CGVDrawShape::SetStyleSheet(CGVStyleSheet* sheet, int dontRemoveHardAttr)
{
    // Copied before the sheet is applied, since that may change the shape's extent, and only when
    // the shape's own user call will use it.
    const GVPRect old = m_pUserCall ? GetBoundRect() : GVPRect();
    NbcSetStyleSheet(sheet, dontRemoveHardAttr);
    SetChanged();
    BroadcastObjectChange();
    SendUserCall(GVP_USERCALL_CHGATTR, old);
}

void CGVDrawShape::ApplyNotPersistAttr(const GVPXItemSet& set)
{
    const GVPRect old = m_pUserCall ? GetLastBoundRect() : GVPRect();
    NbcApplyNotPersistAttr(set);
    SetChanged();
    SendRepaintBroadcast(0);
    SendUserCall(GVP_USERCALL_RESIZE, old);
}

void CGVDrawShape::NbcApplyNotPersistAttr(const GVPXItemSet& set)
{
    // Each step below runs only for an item that is really set in the set; unset ones leave the
    // shape as it is.
    auto isSet = [&set](unsigned short which) { return set.GetItemState(which, 1) == GV_ITEM_SET; };
    auto value = [&set](unsigned short which) { return ItemValue(set.Get(which, 1)); };

    const GVPRect current = GetSnapRect();
    // Shear and rotation turn about the centre of the snap rectangle unless the set gives another
    // x, another y or both.
    GVPPoint ref = current.Center();
    if (isSet(1210))
        ref.x = value(1210);
    if (isSet(1211))
        ref.y = value(1211);

    GVPRect snap = current;
    if (isSet(1190)) {
        const int dx = -snap.left;
        snap.left = 0;
        // An edge that holds the empty mark keeps it; adding the offset would turn it into an
        // ordinary coordinate.
        if (snap.right != GVP_RECT_EMPTY)
            snap.right += dx;
    }
    if (isSet(1191)) {
        const int dy = -snap.top;
        snap.top = 0;
        if (snap.bottom != GVP_RECT_EMPTY)
            snap.bottom += dy;
    }
    if (isSet(1192))
        snap.right = snap.left;
    if (isSet(1193))
        snap.bottom = snap.top;
    if (!(snap == current)) {
        // With the size unchanged this is a plain move, and NbcMove also keeps the hit index
        // current. Only a changed size goes through NbcSetSnapRect.
        if (snap.right - snap.left == current.right - current.left
            && snap.bottom - snap.top == current.bottom - current.top)
            NbcMove(GVPSize(snap.left - current.left, snap.top - current.top));
        else
            NbcSetSnapRect(snap);
    }

    if (isSet(1197)) {
        const long angle = GetShearAngle();
        if (angle != 0)
            NbcShear(ref, -angle, std::tan(-angle * M_PI / 18000.0), 0);
    }
    if (isSet(1196)) {
        const long angle = GetRotateAngle();
        if (angle != 0) {
            // The angle is in hundredths of a degree, so 18000 stands for pi: an angle of 9000
            // gives minus half pi.
            const double rad = -angle * M_PI / 18000.0;
            NbcRotate(ref, -angle, std::sin(rad), std::cos(rad));
        }
    }

    if (isSet(1180))
        SetMoveProtect(false);
    if (isSet(1181))
        SetResizeProtect(false);
    // A shape that may not be moved may not be resized either. This comes after both protection
    // items, so it overrides what item 1181 did.
    if (m_bMoveProtect)
        SetResizeProtect(true);
    if (isSet(1182))
        SetPrintable(true);

    // 255 stands for no layer given, so a shape cannot be put on layer 255 this way.
    int layer = 255;
    if (isSet(1183))
        layer = value(1183) & 0xFF;
    if (layer != 255)
        NbcSetLayer(quint8(layer));

    // Read only now, because the steps above may have moved, sheared or turned the shape. It is
    // written back only if items 1194 or 1195 changed it.
    GVPRect logic = GetLogicRect();
    const GVPRect logicBefore = logic;
    if (isSet(1194))
        logic.right = logic.left;
    if (isSet(1195))
        logic.bottom = logic.top;
    if (!(logic == logicBefore))
        NbcSetLogicRect(logic);
}

void CGVDrawShape::lcl_SetItem(GVPXItemSet& set, int merge, const GVPPoolItem& item)
{
    // With merge set, the item is merged with what the set holds; otherwise it replaces it.
    if (merge)
        set.MergeValue(item, 1);
    else
        set.Put(item);
}

CGVItemPool& CGVDrawShape::GetGlobalDrawObjectItemPool()
{
    // Built on first use and shared by the shapes whose model offers no pool. The edit engine's
    // pool is attached as the secondary before the id ranges are frozen.
    if (!gGlobalItemPool) {
        gGlobalItemPool = new GVXItemPool(1000, 1294, 1);
        gGlobalItemPool->SetSecondaryPool(new EditEngineItemPool(1));
        gGlobalItemPool->FreezeIdRanges();
    }
    return *gGlobalItemPool;
}

void CGVDrawShape::FreeGlobalDrawObjectItemPool()
{
    if (!gGlobalItemPool)
        return;
    // Fetched while the main pool still exists and deleted after it. Clearing the pointer lets a
    // later request build a new pool. Shapes that still hold attributes from this pool must be
    // gone before the call.
    CGVItemPool* secondary = gGlobalItemPool->GetSecondaryPool();
    delete gGlobalItemPool;
    delete secondary;
    gGlobalItemPool = nullptr;
}

CGVItemPool& CGVDrawShape::GetObjectItemPool() const
{
    // The answer changes with m_pModel, which is why SetModel moves the attributes from one pool
    // to the other.
    if (m_pModel && m_pModel->GetItemPool())
        return *m_pModel->GetItemPool();
    return GetGlobalDrawObjectItemPool();
}

int CGVDrawShape::AddListener(CGVListener& listener)
{
    // Plus data and broadcaster come into being with the first listener. Until then repaint hints
    // return early, and NotifyGeometryChange can take its short path when there is also no user
    // call and no group.
    if (!m_pPlusData)
        m_pPlusData = NewPlusData();
    if (!m_pPlusData->pBroadcast)
        m_pPlusData->pBroadcast = new CGVBroadcaster;
    return listener.StartListening(*m_pPlusData->pBroadcast, 0);
}

void CGVDrawShape::RemoveListener(CGVListener& listener)
{
    if (!m_pPlusData || !m_pPlusData->pBroadcast)
        return;
    listener.EndListening(*m_pPlusData->pBroadcast, 0);
    // With the last listener gone the broadcaster goes too, so a null pointer again means that
    // nobody listens; the repaint and geometry code tests for exactly that.
    if (!m_pPlusData->pBroadcast->HasListeners()) {
        delete m_pPlusData->pBroadcast;
        m_pPlusData->pBroadcast = nullptr;
    }
}
