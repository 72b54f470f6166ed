/*
 * Implements pool items that hold one number, flag or enumeration value, with comparison, hashing,
 * conversion to and from FANY, and streaming. The CreateType functions serve twice: they make
 * default items, and their addresses act as type tags that operator== passes to IsA before it
 * casts. Create uses an existing item as a prototype and reads the new value in the stream
 * constructor, so what Store writes must match what that constructor reads. Metric items also
 * rescale themselves through ScaleExact, which works in 128 bits and leaves the range check to its
 * callers.
 */
#include "kernel/items/xscalaritems.h"

#include "kernel/items/fany.h"

#include <QtCore/QDataStream>

namespace {

// The product of two 64-bit factors is at most 2 to the power 126 in size, which leaves room to
// add half a divisor.
typedef __int128 GVWide;

// (value x mul +/- div / 2) / div, exact; div 0 leaves the sum undivided.
GVWide ScaleExact(long value, long mul, long div, bool awayFromZero)
{
    // Division truncates towards zero, so half the divisor is put in first to round. For -5 x 1 /
    // 3 the half is 1: away from zero this gives -6 / 3 = -2, otherwise -4 / 3 = -1. Positive
    // results are the same either way: 5 / 3 gives 2.
    GVWide product = GVWide(value) * GVWide(mul);
    GVWide half = GVWide(div / 2);
    if (awayFromZero && (product < 0) != (div < 0))
        product -= half;
    else
        product += half;
    return div ? product / GVWide(div) : product;
}

bool FitsIn64(GVWide v)
{
    return v >= GVWide(std::numeric_limits<qint64>::min()) && v <= GVWide(std::numeric_limits<qint64>::max());
}

} // namespace

long ScaleMetricValue(long value, long mul, long div)
{
    GVWide result = ScaleExact(value, mul, div, true);
    // A result out of range becomes 0 and is not clamped. In range, 1000 x 72 / 2540 is (72000 +
    // 1270) / 2540 = 28.
    return FitsIn64(result) ? long(result) : 0;
}

// ---- signed 32 bits ----

GVPPoolItem* CGVXInt32Item::CreateType() { return new CGVXInt32Item(0, 0); }

int CGVXInt32Item::GetPresentation(GVPXItemPresentation, GVPMapUnit, GVPMapUnit, QString&, const int*) const
{
    // The text argument is not written, so the caller's string keeps what it held.
    return 2;
}

GVPPoolItem* CGVXInt32Item::Create(QDataStream& stream, unsigned short) const
{
    // The new item takes over this item's which id and reads only its value from the stream; the
    // version makes no difference.
    return new CGVXInt32Item(m_nWhich, stream);
}

GVPPoolItem* CGVXMetricItem::CreateType() { return new CGVXMetricItem(0, 0); }

int CGVXMetricItem::GetPresentation(GVPXItemPresentation, GVPMapUnit, GVPMapUnit, QString&, const int*) const
{
    return 2;
}

int CGVXMetricItem::ScaleMetrics(long mul, long div)
{
    // The half divisor is added whatever the signs.
    GVWide result = ScaleExact(m_nValue, mul, div, false);
    // Tested on the wide result, before narrowing: 2147483647 is kept, 2147483648 gives 0.
    bool fits = result >= GVWide(std::numeric_limits<qint32>::min())
        && result <= GVWide(std::numeric_limits<qint32>::max());
    m_nValue = fits ? qint32(result) : 0;
    return 1;
}

GVPPoolItem* XLineWidthItem::CreateType() { return new XLineWidthItem(0L); }
GVPPoolItem* XLineStartWidthItem::CreateType() { return new XLineStartWidthItem(200L); }
GVPPoolItem* XLineEndWidthItem::CreateType() { return new XLineEndWidthItem(200L); }

GVPPoolItem* GVXMetricItem::CreateType() { return new GVXMetricItem(0, 0); }

int GVXMetricItem::ScaleMetrics(long mul, long div)
{
    // A shortcut that does not change the outcome: half a divisor divided by the whole one
    // truncates to 0.
    if (m_nValue == 0)
        return 1;
    GVWide result = ScaleExact(m_nValue, mul, div, false);
    m_nValue = FitsIn64(result) ? qint32(quint32(quint64(qint64(result)))) : 0;
    return 1;
}

GVPPoolItem* GVXAngleItem::CreateType() { return new GVXAngleItem(0, 0); }

// ---- unsigned 16 bits ----

CGVCntUInt16Item::CGVCntUInt16Item(unsigned short which, QDataStream& stream)
    : GVPPoolItem(which)
    , m_nValue(0)
{
    // QDataStream gives 0 when it runs out of data, so a short record yields a zero item.
    stream >> m_nValue;
}

GVPPoolItem* CGVCntUInt16Item::CreateType() { return new CGVCntUInt16Item(0, 0); }

bool CGVCntUInt16Item::operator==(const GVPPoolItem& other) const
{
    // The type test must come first, as the cast on the right is valid only once it has passed.
    // The which id takes no part in equality.
    return other.IsA(&CGVCntUInt16Item::CreateType)
        && static_cast<const CGVCntUInt16Item&>(other).m_nValue == m_nValue;
}

GVPPoolKey CGVCntUInt16Item::PoolKey(uint& hash) const
{
    // Built from the same value that operator== compares, so equal items get equal hashes. A field
    // added to one has to be added to the other.
    hash = qHash(m_nValue);
    return GVPPoolKey::Hash;
}

int CGVCntUInt16Item::Compare(const GVPPoolItem& other) const
{
    // The sign runs from the other item to this one: with 5 here and 3 there the result is -1, so
    // larger values sort first. The cast is unchecked, so both items must be of this class.
    quint16 o = static_cast<const CGVCntUInt16Item&>(other).m_nValue;
    return o < m_nValue ? -1 : (o > m_nValue ? 1 : 0);
}

bool CGVCntUInt16Item::QueryValue(FANY& value, unsigned char) const
{
    value.nKind = 2;
    value.nVal = m_nValue;
    return true;
}

bool CGVCntUInt16Item::PutValue(const FANY& value, unsigned char)
{
    // nKind is not looked at, and only values from 0 to 65535 come through unchanged.
    m_nValue = quint16(value.nVal);
    return true;
}

GVPPoolItem* CGVCntUInt16Item::Create(QDataStream& stream, unsigned short) const
{
    return new CGVCntUInt16Item(m_nWhich, stream);
}

QDataStream& CGVCntUInt16Item::Store(QDataStream& stream, unsigned short) const
{
    // The cast changes the type, not the bits: 40000 goes out as -25536, the same two bytes.
    return stream << qint16(m_nValue);
}

GVPPoolItem* CGVXUInt16Item::CreateType() { return new CGVXUInt16Item(0, 0); }
GVPPoolItem* GVXPercentItem::CreateType() { return new GVXPercentItem(0, 0); }
GVPPoolItem* XLineTransparenceItem::CreateType() { return new XLineTransparenceItem(0); }
GVPPoolItem* XFillTransparenceItem::CreateType() { return new XFillTransparenceItem(0); }
GVPPoolItem* XGradientStepCountItem::CreateType() { return new XGradientStepCountItem(0); }

// ---- unsigned 32 bits ----

CGVCntUInt32Item::CGVCntUInt32Item(unsigned short which, QDataStream& stream)
    : GVPPoolItem(which)
    , m_nValue(0)
{
    stream >> m_nValue;
}

GVPPoolItem* CGVCntUInt32Item::CreateType() { return new CGVCntUInt32Item(0, 0); }

bool CGVCntUInt32Item::operator==(const GVPPoolItem& other) const
{
    return other.IsA(&CGVCntUInt32Item::CreateType)
        && static_cast<const CGVCntUInt32Item&>(other).m_nValue == m_nValue;
}

GVPPoolKey CGVCntUInt32Item::PoolKey(uint& hash) const
{
    hash = qHash(m_nValue);
    return GVPPoolKey::Hash;
}

int CGVCntUInt32Item::Compare(const GVPPoolItem& other) const
{
    quint32 o = static_cast<const CGVCntUInt32Item&>(other).m_nValue;
    return o < m_nValue ? -1 : (o > m_nValue ? 1 : 0);
}

bool CGVCntUInt32Item::QueryValue(FANY& value, unsigned char) const
{
    value.nKind = 2;
    // Values above 2147483647 travel as negatives: 4000000000 becomes -294967296, and the cast in
    // PutValue turns it back.
    value.nVal = qint32(m_nValue);
    return true;
}

bool CGVCntUInt32Item::PutValue(const FANY& value, unsigned char)
{
    m_nValue = quint32(value.nVal);
    return true;
}

// The 16-bit record, on 32 bits.
GVPPoolItem* CGVCntUInt32Item::Create(QDataStream& stream, unsigned short) const
{
    return new CGVCntUInt32Item(m_nWhich, stream);
}

QDataStream& CGVCntUInt32Item::Store(QDataStream& stream, unsigned short) const
{
    // Four bytes, where the 16-bit item writes two, so the two records cannot be read in place of
    // each other.
    return stream << m_nValue;
}

GVPPoolItem* CGVXUInt32Item::CreateType() { return new CGVXUInt32Item(0, 0); }

// ---- boolean ----

GVXCntBoolItem::GVXCntBoolItem(unsigned short which, QDataStream& stream)
    : GVPPoolItem(which)
    , m_bValue(0)
{
    stream >> m_bValue;
}

GVPPoolItem* GVXCntBoolItem::CreateType() { return new GVXCntBoolItem(0, 0); }

bool GVXCntBoolItem::operator==(const GVPPoolItem& other) const
{
    return other.IsA(&GVXCntBoolItem::CreateType)
        && static_cast<const GVXCntBoolItem&>(other).m_bValue == m_bValue;
}

GVPPoolKey GVXCntBoolItem::PoolKey(uint& hash) const
{
    hash = qHash(m_bValue);
    return GVPPoolKey::Hash;
}

int GVXCntBoolItem::Compare(const GVPPoolItem& other) const
{
    if (static_cast<const GVXCntBoolItem&>(other).m_bValue == m_bValue)
        return 0;
    // The values differ here, so a set flag sorts before a cleared one, the same descending order
    // as for the numbers.
    return m_bValue ? -1 : 1;
}

int GVXCntBoolItem::GetPresentation(GVPXItemPresentation, GVPMapUnit, GVPMapUnit, QString& text, const int*) const
{
    text.clear();
    // The string is emptied first, so nothing the caller had in it remains. With this class's own
    // GetValueTextByVal it stays empty.
    text += GetValueTextByVal(m_bValue);
    return 2;
}

bool GVXCntBoolItem::QueryValue(FANY& value, unsigned char) const
{
    // Flags go out as kind 0 in bVal, whereas the numbers and enumerations use kind 2 and nVal.
    value.nKind = 0;
    value.bVal = m_bValue;
    return true;
}

bool GVXCntBoolItem::PutValue(const FANY& value, unsigned char)
{
    m_bValue = value.bVal;
    return true;
}

GVPPoolItem* GVXCntBoolItem::Create(QDataStream& stream, unsigned short) const
{
    return new GVXCntBoolItem(m_nWhich, stream);
}

QDataStream& GVXCntBoolItem::Store(QDataStream& stream, unsigned short) const
{
    return stream << m_bValue;
}

QString GVXCntBoolItem::GetValueTextByVal(int) const
{
    return QString();
}

GVPPoolItem* CGVXBoolItem::CreateType() { return new CGVXBoolItem(0, 0); }
GVPPoolItem* XLineStartCenterItem::CreateType() { return new XLineStartCenterItem(0); }
GVPPoolItem* XLineEndCenterItem::CreateType() { return new XLineEndCenterItem(0); }
GVPPoolItem* XFillBackgroundItem::CreateType() { return new XFillBackgroundItem(0); }

// ---- enumerations ----

GVPPoolItem* GVPEnumItemInterface::CreateType() { return nullptr; }

bool GVPEnumItemInterface::operator==(const GVPPoolItem& other) const
{
    // CreateType makes no item for this class, yet its address still serves as the type tag.
    // Values are read through GetEnumValue, so the comparison does not depend on where a subclass
    // stores them.
    return other.IsA(&GVPEnumItemInterface::CreateType)
        && static_cast<const GVPEnumItemInterface&>(other).GetEnumValue() == GetEnumValue();
}

GVPPoolKey GVPEnumItemInterface::PoolKey(uint& hash) const
{
    hash = qHash(GetEnumValue());
    return GVPPoolKey::Hash;
}

bool GVPEnumItemInterface::QueryValue(FANY& value, unsigned char) const
{
    value.nKind = 2;
    value.nVal = GetEnumValue();
    return true;
}

bool GVPEnumItemInterface::PutValue(const FANY& value, unsigned char)
{
    // Cut to 16 bits, the width that the enumeration items work with.
    SetEnumValue(quint16(value.nVal));
    return true;
}

QString GVPEnumItemInterface::GetValueTextByPos(unsigned short) const
{
    return QString();
}

unsigned short GVPEnumItemInterface::GetPosByValue(unsigned short value) const
{
    // The first position holding the value wins. With the values 0, 4 and 7, looking for 4 gives 1
    // and looking for 5 gives 65535, which therefore means not found.
    for (unsigned short pos = 0, n = GetValueCount(); pos < n; ++pos)
        if (GetValueByPos(pos) == value)
            return pos;
    return 65535;
}

CntEnumItem::CntEnumItem(unsigned short which, QDataStream& stream)
    : GVPEnumItemInterface(which)
    , m_nValue(0)
{
    stream >> m_nValue;
}

GVPPoolItem* CntEnumItem::CreateType() { return nullptr; }

QDataStream& CntEnumItem::Store(QDataStream& stream, unsigned short) const
{
    // Two bytes with the bits unchanged, as in the unsigned 16-bit item.
    return stream << qint16(m_nValue);
}

GVPPoolItem* GVPEnumItem::CreateType() { return nullptr; }
GVPPoolItem* XLineStyleItem::CreateType() { return new XLineStyleItem(YPLXLineStyle(1)); }
// The default joint, 4, is also what Create puts into items read from version 0 records.
GVPPoolItem* XLineJointItem::CreateType() { return new XLineJointItem(YPLXLineJoint(4)); }
GVPPoolItem* XFillStyleItem::CreateType() { return new XFillStyleItem(YPLXFillStyle(1)); }
GVPPoolItem* GVXCircKindItem::CreateType() { return new GVXCircKindItem(0); }

GVPPoolItem* XLineJointItem::Create(QDataStream& stream, unsigned short version) const
{
    auto* item = new XLineJointItem(stream);
    // The stored value has already been read by the constructor, which moves the stream past it;
    // for version 0 it is then replaced by 4.
    if (version == 0)
        item->SetEnumValue(4);
    return item;
}
