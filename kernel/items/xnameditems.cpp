/*
 * Implements the attribute items that carry a text or a named value: comparison, pooling, exchange
 * through FANY and binary records. For the value items GVNameOrIndex writes name and index, then
 * the class appends its own value, and the stream constructors read the same fields in the same
 * order. A colour, outline, dash, hatch or gradient is in the record only while the index is
 * negative, so writer and reader must test m_nIndex alike, or everything after it is read from the
 * wrong place. XLineEndsItem also searches the model's pools to keep names and outlines
 * consistent.
 */
#include "kernel/items/xnameditems.h"

#include "kernel/items/fany.h"
#include "kernel/items/gvitempool.h"
#include "kernel/items/gvstylesheet.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/model/gvdatamodel.h"

#include <QtCore/QDataStream>

namespace {

// Colour components travel as 16 bits: the byte in both halves.
void WriteComponents(QDataStream& s, GVPColor c)
{
    // Multiplying by 257 repeats the byte: 0x80 becomes 0x8080, which ReadComponents() turns back
    // into 0x80. Bits above the low 24 of the colour are not written.
    quint32 v = c;
    s << qint16(((v >> 16) & 0xFF) * 257) << qint16(((v >> 8) & 0xFF) * 257) << qint16((v & 0xFF) * 257);
}

GVPColor ReadComponents(QDataStream& s)
{
    // Unsigned, so that the shift by 8 brings in no sign bits. Only the high byte of each
    // component is used: 0x80FF gives 0x80.
    quint16 r = 0, g = 0, b = 0;
    s >> r >> g >> b;
    return GVPColor(quint32(r >> 8) << 16 | quint32(g >> 8) << 8 | quint32(b >> 8));
}

qint32 Low32(unsigned long v)
{
    // Records hold lengths in 32 bits whatever the width of long. Higher bits are cut off:
    // 0x100000005 is written as 5.
    return qint32(quint32(v));
}

// Lengths are read back sign-extended.
unsigned long FromLow32(qint32 v)
{
    // Going through long repeats the sign bit: where long has 64 bits, -1 becomes the largest
    // unsigned long and not 0xFFFFFFFF.
    return static_cast<unsigned long>(long(v));
}

} // namespace

YPLXDash GVDefaultDash()
{
    return YPLXDash(YPLXDashStyle(0), 1, 20, 1, 20, 20);
}

YPLXGradient GVDefaultGradient(GVPColor endColor)
{
    // After the style come angle, both offsets, border, both intensities and the step count.
    return YPLXGradient(GVPColor(0x000000), endColor, YPLXGradientStyle(0), 0, 50, 50, 0, 100, 100, 0);
}

YPLXHatch GVDefaultHatch()
{
    return YPLXHatch(GVPColor(0x000000), YPLXHatchStyle(0), 20, 0);
}

// ---- texts ----

GVPPoolItem* YPXStringItem::CreateType() { return new YPXStringItem(0); }

bool YPXStringItem::operator==(const GVPPoolItem& other) const
{
    // The type test must stay first, since the cast is valid only for a text item.
    return other.IsA(&YPXStringItem::CreateType) && static_cast<const YPXStringItem&>(other).m_strValue == m_strValue;
}

GVPPoolKey YPXStringItem::PoolKey(uint& hash) const
{
    // Equal items must hash alike. Classes that inherit this and compare more than the text keep
    // the rule, because their equal items have equal texts; items that differ only in value can
    // share a hash and are told apart by operator==.
    hash = qHash(m_strValue);
    return GVPPoolKey::Hash;
}

int YPXStringItem::Compare(const GVPPoolItem& other) const
{
    // There is no type test here, so the caller must pass a text item.
    return static_cast<const YPXStringItem&>(other).m_strValue == m_strValue ? 1 : 0;
}

int YPXStringItem::GetPresentation(GVPXItemPresentation, GVPMapUnit, GVPMapUnit, QString& text, const int*) const
{
    // The requested presentation is ignored: the answer is the text and 2 in every case.
    text = m_strValue;
    return 2;
}

bool YPXStringItem::QueryValue(FANY& value, unsigned char) const
{
    // nKind names the member that was filled: in these items 1 goes with strVal, 5 with crVal, 7
    // with xPolyVal, 8 with xDashVal, 9 with xHatchVal and 10 with xGradientVal.
    value.nKind = 1;
    value.strVal = m_strValue;
    return true;
}

bool YPXStringItem::PutValue(const FANY& value, unsigned char)
{
    m_strValue = value.strVal;
    return true;
}

CGVXStringItem::CGVXStringItem(unsigned short which, QDataStream& stream)
    : YPXStringItem(which)
{
    stream >> m_strValue;
}

GVPPoolItem* CGVXStringItem::CreateType() { return new CGVXStringItem(0); }

GVPPoolItem* CGVXStringItem::Create(QDataStream& stream, unsigned short) const
{
    // The new item takes over the which-id of the item that Create() is called on; the record
    // itself holds no id.
    return new CGVXStringItem(m_nWhich, stream);
}

QDataStream& CGVXStringItem::Store(QDataStream& stream, unsigned short) const
{
    return stream << m_strValue;
}

// ---- name or index ----

GVNameOrIndex::GVNameOrIndex(unsigned short which, QDataStream& stream)
    : CGVXStringItem(which)
    , m_nIndex(-1)
{
    // The base is built without the stream, because its stream constructor would already take the
    // text. Derived constructors test m_nIndex next to decide whether a value follows.
    stream >> m_strValue >> m_nIndex;
}

GVPPoolItem* GVNameOrIndex::CreateType() { return new GVNameOrIndex(0, -1L); }

bool GVNameOrIndex::SameNameAndIndex(const GVPPoolItem& other) const
{
    // A differing type ends the comparison before any cast. The derived operators call this method
    // first and cast only after it gave true.
    if (Type() != other.Type())
        return false;
    const auto& o = static_cast<const GVNameOrIndex&>(other);
    return o.m_strValue == m_strValue && o.m_nIndex == m_nIndex;
}

bool GVNameOrIndex::operator==(const GVPPoolItem& other) const
{
    return SameNameAndIndex(other);
}

GVPPoolItem* GVNameOrIndex::Create(QDataStream& stream, unsigned short) const
{
    return new GVNameOrIndex(m_nWhich, stream);
}

QDataStream& GVNameOrIndex::Store(QDataStream& stream, unsigned short) const
{
    return stream << m_strValue << m_nIndex;
}

// ---- colours ----

XColorItem::XColorItem(unsigned short which, QDataStream& stream)
    : GVNameOrIndex(which, stream)
    , m_aColor(0)
{
    // With an index of 0 or more the record ends here and the colour stays 0.
    if (m_nIndex < 0) {
        qint32 c = 0;
        stream >> c;
        m_aColor = GVPColor(quint32(c));
    }
}

GVPPoolItem* XColorItem::CreateType() { return new XColorItem(0, QString(), GVPColor(0)); }
GVPPoolItem* XLineColorItem::CreateType() { return new XLineColorItem(QString(), GVPColor(0)); }
GVPPoolItem* XFillColorItem::CreateType() { return new XFillColorItem(QString(), GVPColor(0)); }

bool XColorItem::operator==(const GVPPoolItem& other) const
{
    return SameNameAndIndex(other) && quint32(static_cast<const XColorItem&>(other).m_aColor) == quint32(m_aColor);
}

GVPPoolKey XColorItem::PoolKey(uint& hash) const
{
    // All fields that operator== compares go in, each hash seeding the next, so equal items still
    // hash alike.
    hash = qHash(m_strValue, qHash(m_nIndex, qHash(quint32(m_aColor))));
    return GVPPoolKey::Hash;
}

bool XColorItem::QueryValue(FANY& value, unsigned char) const
{
    value.nKind = 5;
    value.crVal = m_aColor;
    return true;
}

bool XColorItem::PutValue(const FANY& value, unsigned char)
{
    m_aColor = value.crVal;
    // The new colour is the item's own, so the index is dropped; otherwise Store() would leave the
    // colour out. The name stays.
    m_nIndex = -1;
    return true;
}

GVPPoolItem* XColorItem::Create(QDataStream& stream, unsigned short) const
{
    return new XColorItem(m_nWhich, stream);
}

QDataStream& XColorItem::Store(QDataStream& stream, unsigned short version) const
{
    GVNameOrIndex::Store(stream, version);
    if (m_nIndex < 0)
        stream << qint32(quint32(m_aColor));
    return stream;
}

// ---- line ends ----

XLineEndsItem::XLineEndsItem(unsigned short which, long index)
    : GVNameOrIndex(which, index)
    , m_aOutline(16, 16)
{
}

XLineEndsItem::XLineEndsItem(unsigned short which, const QString& name, const YPLXPolygon& outline)
    : GVNameOrIndex(which, name)
    , m_aOutline(outline)
{
}

XLineEndsItem::XLineEndsItem(unsigned short which, QDataStream& stream)
    : GVNameOrIndex(which, stream)
    , m_aOutline(16, 16)
{
    if (m_nIndex >= 0)
        return;
    qint32 count = 0;
    stream >> count;
    quint16 n = quint16(count);
    m_aOutline.SetSize(n);
    // Each point is a triple of x, y and flag, 12 bytes in the stream: a triangle closed by a
    // fourth point takes 48 bytes after the count.
    for (quint16 i = 0; i < n; ++i) {
        qint32 x = 0, y = 0, flag = 0;
        stream >> x >> y >> flag;
        m_aOutline[i] = GVPPoint(x, y);
        m_aOutline.SetFlags(i, XPolyFlags(flag));
    }
}

// nullptr picks the constructor with a pool pointer; a plain 0 would be ambiguous with the one
// that takes an index.
GVPPoolItem* XLineStartItem::CreateType() { return new XLineStartItem(nullptr); }
GVPPoolItem* XLineEndItem::CreateType() { return new XLineEndItem(nullptr); }

QDataStream& XLineEndsItem::Store(QDataStream& stream, unsigned short version) const
{
    GVNameOrIndex::Store(stream, version);
    if (m_nIndex >= 0)
        return stream;
    quint16 n = m_aOutline.GetPointCount();
    stream << qint32(n);
    for (quint16 i = 0; i < n; ++i)
        stream << qint32(m_aOutline[i].x) << qint32(m_aOutline[i].y) << qint32(m_aOutline.GetFlags(i));
    return stream;
}

bool XLineEndsItem::operator==(const GVPPoolItem& other) const
{
    return SameNameAndIndex(other) && static_cast<const XLineEndsItem&>(other).m_aOutline == m_aOutline;
}

bool XLineEndsItem::QueryValue(FANY& value, unsigned char) const
{
    value.nKind = 7;
    value.xPolyVal = m_aOutline;
    return true;
}

bool XLineEndsItem::PutValue(const FANY& value, unsigned char)
{
    m_aOutline = value.xPolyVal;
    // An item that kept its old index would be stored without the outline just set.
    m_nIndex = -1;
    return true;
}

namespace {

// The first named outline of which in the pool whose name or outline matches.
const XLineEndsItem* FindByName(const CGVItemPool* pool, unsigned short which, const QString& name)
{
    // The pool must not be null; the callers test that first. Empty slots are skipped, and names
    // are compared case-sensitively.
    for (unsigned short i = 0, n = pool->GetItemCount(which); i < n; ++i) {
        auto* item = static_cast<const XLineEndsItem*>(pool->GetItem(which, i));
        if (item && item->GetName() == name)
            return item;
    }
    return nullptr;
}

const XLineEndsItem* FindNamedByOutline(const CGVItemPool* pool, unsigned short which, const YPLXPolygon& outline)
{
    for (unsigned short i = 0, n = pool->GetItemCount(which); i < n; ++i) {
        auto* item = static_cast<const XLineEndsItem*>(pool->GetItem(which, i));
        // Unnamed items are passed over, since the caller is looking for a name to take over.
        if (item && !item->GetName().isEmpty() && item->GetValue() == outline)
            return item;
    }
    return nullptr;
}

} // namespace

GVNameOrIndex* XLineEndsItem::checkForUniqueItem(CGVDataModel* model) const
{
    // The cast lets the unchanged item and a newly made one leave by the same return type. A
    // caller must compare the result with this item before deleting it.
    auto* self = const_cast<XLineEndsItem*>(this);
    if (!model)
        return self;
    QString name = GetName();
    // An empty outline needs no name: an unnamed item is returned as it is, a named one is
    // replaced by an unnamed one, and no pool is searched.
    if (m_aOutline.GetPointCount() == 0) {
        if (name.isEmpty())
            return self;
        return MakeNew(QString(), m_aOutline);
    }
    XLineEndsItem* temp = nullptr;
    YPLXPolygon outline = m_aOutline;
    quint16 n = outline.GetPointCount();
    // Reading through a const reference uses the const index operator and follows later changes to
    // outline.
    const YPLXPolygon& ro = outline;
    // Two or more points get the first one again at the end unless it is there already: (0,0),
    // (10,0), (5,10) becomes four points ending in (0,0). A single point is left alone.
    if (n >= 2 && (ro[quint16(n - 1)].x != ro[0].x || ro[quint16(n - 1)].y != ro[0].y)) {
        GVPPoint first = ro[0];
        outline.Insert(n, first, XPOLY_NORMAL);
        // Once made, this item is what the method returns; its name is set again at the end, when
        // it is settled.
        temp = MakeNew(name, outline);
    }
    // Set when the name belongs to a different outline; it keeps the search by outline from giving
    // the item another name.
    bool forceNew = false;
    const CGVItemPool* p1 = model->GetItemPool();
    const CGVItemPool* p2 = model->GetStyleSheetPool() ? &model->GetStyleSheetPool()->GetPool() : nullptr;

    // Looks for the name under 1004, then under 1005, and stops at the first item found. The name
    // stays if that item has the same closed outline and is cleared if not, so start and end items
    // share one set of names.
    auto checkName = [&](const CGVItemPool* pool) {
        for (unsigned short which : {quint16(1004), quint16(1005)}) {
            const XLineEndsItem* found = FindByName(pool, which, name);
            if (found) {
                if (found->GetValue() != outline) {
                    name.clear();
                    forceNew = true;
                }
                return;
            }
        }
    };
    if (!name.isEmpty() && p1)
        checkName(p1);
    // The name is tested again because the first call may have cleared it.
    if (!name.isEmpty() && p2)
        checkName(p2);
    // An item without a name borrows that of a named item with the same outline, from the model's
    // own pool and not the style sheet's. Both ids are searched, so a match under 1005 replaces
    // one under 1004.
    if (name.isEmpty() && p1 && !forceNew) {
        for (unsigned short which : {quint16(1004), quint16(1005)})
            if (const XLineEndsItem* found = FindNamedByOutline(p1, which, outline))
                name = found->GetName();
    }
    if (!temp && name == GetName())
        return self;
    if (temp) {
        temp->SetName(name);
        return temp;
    }
    // No closing point was added, so m_aOutline is still right. Example: a closed item "Arrow"
    // meets another "Arrow" with a different outline; its name is cleared and a new unnamed item
    // is returned.
    return MakeNew(name, m_aOutline);
}

// ---- dash ----

XLineDashItem::XLineDashItem(QDataStream& stream)
    : GVNameOrIndex(1001, stream)
    , m_aDash(GVDefaultDash())
{
    if (m_nIndex >= 0)
        return;
    qint32 style = 0, dotLen = 0, dashLen = 0, distance = 0;
    quint16 dots = 0, dashes = 0;
    // Takes 4, 2, 4, 2, 4 and 4 bytes, 20 in all, in the order in which Store() writes them.
    stream >> style >> dots >> dotLen >> dashes >> dashLen >> distance;
    m_aDash = YPLXDash(YPLXDashStyle(style), dots, FromLow32(dotLen), dashes, FromLow32(dashLen), FromLow32(distance));
}

GVPPoolItem* XLineDashItem::CreateType() { return new XLineDashItem(nullptr); }

bool XLineDashItem::operator==(const GVPPoolItem& other) const
{
    return SameNameAndIndex(other) && static_cast<const XLineDashItem&>(other).m_aDash == m_aDash;
}

int XLineDashItem::GetPresentation(GVPXItemPresentation kind, GVPMapUnit, GVPMapUnit, QString& text, const int*) const
{
    // Only presentations 2 and 3 have a text; for others it is left untouched.
    if (kind != 2 && kind != 3)
        return 0;
    text = GetName();
    return kind;
}

int XLineDashItem::ScaleMetrics(long mul, long div)
{
    // Only the three lengths are scaled; nDots and nDashes are counts and stay as they are.
    m_aDash.nDotLen = static_cast<unsigned long>(ScaleMetricValue(long(m_aDash.nDotLen), mul, div));
    m_aDash.nDashLen = static_cast<unsigned long>(ScaleMetricValue(long(m_aDash.nDashLen), mul, div));
    m_aDash.nDistance = static_cast<unsigned long>(ScaleMetricValue(long(m_aDash.nDistance), mul, div));
    return 1;
}

bool XLineDashItem::QueryValue(FANY& value, unsigned char) const
{
    value.nKind = 8;
    value.xDashVal = m_aDash;
    return true;
}

bool XLineDashItem::PutValue(const FANY& value, unsigned char)
{
    m_aDash = value.xDashVal;
    m_nIndex = -1;
    return true;
}

QDataStream& XLineDashItem::Store(QDataStream& stream, unsigned short version) const
{
    GVNameOrIndex::Store(stream, version);
    if (m_nIndex < 0)
        stream << qint32(m_aDash.eStyle) << quint16(m_aDash.nDots) << Low32(m_aDash.nDotLen)
               << quint16(m_aDash.nDashes) << Low32(m_aDash.nDashLen) << Low32(m_aDash.nDistance);
    return stream;
}

bool XLineDashItem::CompareValueFunc(const GVNameOrIndex* a, const GVNameOrIndex* b)
{
    // Name and index are left out, so differently named items with the same dash compare equal.
    // Both pointers must point to XLineDashItem objects.
    return static_cast<const XLineDashItem*>(a)->m_aDash == static_cast<const XLineDashItem*>(b)->m_aDash;
}

// ---- hatch ----

XFillHatchItem::XFillHatchItem(QDataStream& stream)
    : GVNameOrIndex(1021, stream)
    , m_aHatch(GVDefaultHatch())
{
    if (m_nIndex >= 0)
        return;
    qint16 style = 0;
    stream >> style;
    // The colour sits between style and distance in the record, so it must be read between the
    // two.
    GVPColor color = ReadComponents(stream);
    qint32 distance = 0, angle = 0;
    stream >> distance >> angle;
    m_aHatch = YPLXHatch(color, YPLXHatchStyle(style), distance, angle);
}

GVPPoolItem* XFillHatchItem::CreateType() { return new XFillHatchItem(nullptr); }

bool XFillHatchItem::operator==(const GVPPoolItem& other) const
{
    return SameNameAndIndex(other) && static_cast<const XFillHatchItem&>(other).m_aHatch == m_aHatch;
}

int XFillHatchItem::ScaleMetrics(long mul, long div)
{
    // The angle is not a length and is not scaled.
    m_aHatch.nDistance = ScaleMetricValue(m_aHatch.nDistance, mul, div);
    return 1;
}

bool XFillHatchItem::QueryValue(FANY& value, unsigned char) const
{
    value.nKind = 9;
    value.xHatchVal = m_aHatch;
    return true;
}

bool XFillHatchItem::PutValue(const FANY& value, unsigned char)
{
    m_aHatch = value.xHatchVal;
    m_nIndex = -1;
    return true;
}

QDataStream& XFillHatchItem::Store(QDataStream& stream, unsigned short version) const
{
    GVNameOrIndex::Store(stream, version);
    if (m_nIndex >= 0)
        return stream;
    stream << qint16(m_aHatch.eStyle);
    WriteComponents(stream, m_aHatch.aColor);
    return stream << Low32(m_aHatch.nDistance) << Low32(m_aHatch.nAngle);
}

bool XFillHatchItem::CompareValueFunc(const GVNameOrIndex* a, const GVNameOrIndex* b)
{
    return static_cast<const XFillHatchItem*>(a)->m_aHatch == static_cast<const XFillHatchItem*>(b)->m_aHatch;
}

// ---- gradient ----

XFillGradientItem::XFillGradientItem(unsigned short which, const QString& name, long index,
                                     const YPLXGradient& gradient)
    : GVNameOrIndex(which, name)
    , m_aGradient(gradient)
{
    // The base constructor that takes a name sets -1, so the index is put in afterwards.
    m_nIndex = qint32(index);
}

XFillGradientItem::XFillGradientItem(QDataStream& stream, unsigned short version)
    : GVNameOrIndex(1020, stream)
    , m_aGradient(GVDefaultGradient())
{
    ReadGradient(stream, version);
}

void XFillGradientItem::ReadGradient(QDataStream& stream, unsigned short version)
{
    // Returning here leaves the stream right behind the index, where the transparence constructor
    // goes on with its flag.
    if (m_nIndex >= 0)
        return;
    qint16 style = 0;
    stream >> style;
    GVPColor start = ReadComponents(stream);
    GVPColor end = ReadComponents(stream);
    qint32 angle = 0;
    quint16 border = 0, ofsX = 0, ofsY = 0, intensStart = 0, intensEnd = 0, steps = 0;
    // The record has the border before the offsets, the YPLXGradient constructor has it after
    // them; swapping them would still compile.
    stream >> angle >> border >> ofsX >> ofsY >> intensStart >> intensEnd;
    // Version 0 records hold no step count, and steps then stays 0.
    if (version != 0)
        stream >> steps;
    m_aGradient = YPLXGradient(start, end, YPLXGradientStyle(style), angle, ofsX, ofsY, border, intensStart,
                               intensEnd, steps);
}

GVPPoolItem* XFillGradientItem::CreateType() { return new XFillGradientItem(nullptr); }

bool XFillGradientItem::operator==(const GVPPoolItem& other) const
{
    return SameNameAndIndex(other) && static_cast<const XFillGradientItem&>(other).m_aGradient == m_aGradient;
}

int XFillGradientItem::GetPresentation(GVPXItemPresentation kind, GVPMapUnit, GVPMapUnit, QString& text,
                                       const int*) const
{
    if (kind != 2 && kind != 3)
        return 0;
    text = GetName();
    return kind;
}

bool XFillGradientItem::QueryValue(FANY& value, unsigned char) const
{
    value.nKind = 10;
    value.xGradientVal = m_aGradient;
    return true;
}

bool XFillGradientItem::PutValue(const FANY& value, unsigned char)
{
    m_aGradient = value.xGradientVal;
    m_nIndex = -1;
    return true;
}

GVPPoolItem* XFillGradientItem::Create(QDataStream& stream, unsigned short version) const
{
    return new XFillGradientItem(stream, version);
}

QDataStream& XFillGradientItem::Store(QDataStream& stream, unsigned short version) const
{
    GVNameOrIndex::Store(stream, version);
    if (m_nIndex >= 0)
        return stream;
    const YPLXGradient& g = m_aGradient;
    stream << qint16(g.eStyle);
    WriteComponents(stream, g.aStartColor);
    WriteComponents(stream, g.aEndColor);
    stream << Low32(g.nAngle) << quint16(g.nBorder) << quint16(g.nOfsX) << quint16(g.nOfsY)
           << quint16(g.nIntensStart) << quint16(g.nIntensEnd);
    // With the step count the gradient takes 30 bytes after the index, in version 0 it takes 28.
    if (version != 0)
        stream << quint16(g.nStepCount);
    return stream;
}

bool XFillGradientItem::CompareValueFunc(const GVNameOrIndex* a, const GVNameOrIndex* b)
{
    return static_cast<const XFillGradientItem*>(a)->m_aGradient
        == static_cast<const XFillGradientItem*>(b)->m_aGradient;
}

// ---- floating transparence ----

XFillFloatTransparenceItem::XFillFloatTransparenceItem()
    : XFillGradientItem(1029, QString(), -1, GVDefaultGradient(0x000000))
    , m_bEnabled(0)
{
}

XFillFloatTransparenceItem::XFillFloatTransparenceItem(long index, const YPLXGradient& gradient, int enabled)
    : XFillGradientItem(1029, QString(), index, gradient)
    , m_bEnabled(enabled)
{
}

XFillFloatTransparenceItem::XFillFloatTransparenceItem(const QString& name, const YPLXGradient& gradient, int enabled)
    : XFillGradientItem(1029, name, -1, gradient)
    , m_bEnabled(enabled)
{
}

XFillFloatTransparenceItem::XFillFloatTransparenceItem(CGVItemPool*, const YPLXGradient& gradient, int enabled)
    : XFillGradientItem(1029, QString(), -1, gradient)
    , m_bEnabled(enabled)
{
}

XFillFloatTransparenceItem::XFillFloatTransparenceItem(CGVItemPool*)
    : XFillFloatTransparenceItem()
{
}

XFillFloatTransparenceItem::XFillFloatTransparenceItem(QDataStream& stream, unsigned short version)
    : XFillGradientItem(1029, QString(), -1, GVDefaultGradient())
    , m_bEnabled(0)
{
    // Read here because the base's stream constructor would set the which-id 1020. The index must
    // be known before ReadGradient() runs.
    stream >> m_strValue >> m_nIndex;
    ReadGradient(stream, version);
    // The flag follows even when the record holds an index and no gradient.
    stream >> m_bEnabled;
}

GVPPoolItem* XFillFloatTransparenceItem::CreateType() { return new XFillFloatTransparenceItem(); }

bool XFillFloatTransparenceItem::operator==(const GVPPoolItem& other) const
{
    return XFillGradientItem::operator==(other)
        && static_cast<const XFillFloatTransparenceItem&>(other).m_bEnabled == m_bEnabled;
}

GVPPoolItem* XFillFloatTransparenceItem::Create(QDataStream& stream, unsigned short version) const
{
    // For version 0 nothing is read: the stream stays where it is and the result is a copy of this
    // item.
    if (version == 0)
        return new XFillFloatTransparenceItem(*this);
    return new XFillFloatTransparenceItem(stream, version);
}

QDataStream& XFillFloatTransparenceItem::Store(QDataStream& stream, unsigned short version) const
{
    XFillGradientItem::Store(stream, version);
    return stream << m_bEnabled;
}

bool XFillFloatTransparenceItem::CompareValueFunc(const GVNameOrIndex* a, const GVNameOrIndex* b)
{
    // The flags are compared as numbers, so 1 and 2 count as different.
    return static_cast<const XFillFloatTransparenceItem*>(a)->m_bEnabled
        == static_cast<const XFillFloatTransparenceItem*>(b)->m_bEnabled
        && XFillGradientItem::CompareValueFunc(a, b);
}
