/*
 * Decides whether a tag can take a number by intersecting the limits of several sources into one
 * range. Refusal and rounding both build on that range, though rounding leaves the spin box out.
 * Nothing here writes to a tag.
 */
#include "Vantor/app/tagentry.h"

#include "Vantor/core/dbtagobject.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/realtimedb.h"
#include "Vantor/core/tagdatatype.h"

#include <QtWidgets/QSpinBox>

#include <cfloat>
#include <cmath>

namespace {

enum { KindDigital = 0, KindInteger = 2, KindFloat = 3 };

// The device data type a tag is written as: its live tag's, else the one
// its definition names; TAG_DT_NONE for a tag bound to none.
int registerType(const CGVParamObj *tag)
{
    if (DBTagObject *live = RealTimeDB::rtdb.value(RealTimeDB::getIdByTagName(tag->m_strName)))
        return live->GetDataType();
    eTagDataType type = TAG_DT_NONE;
    int length = 0;
    return TagData::typeFromText(tag->m_strDataType, &type, &length) ? type : TAG_DT_NONE;
}

struct EntryRange {
    double lo = -DBL_MAX;
    double hi = DBL_MAX;
    bool whole = false;

    // Limits can only tighten, so the order of the calls does not matter: 0 to 255 whole, then -10
    // to 100, leaves 0 to 100 whole. Sources that do not overlap leave lo above hi, and then every
    // number is refused.
    void narrow(double l, double h, bool w)
    {
        lo = qMax(lo, l);
        hi = qMin(hi, h);
        whole = whole || w;
    }
};

EntryRange entryRange(const CGVParamObj *tag, QWidget *box)
{
    EntryRange range;
    double lo = 0, hi = 0;
    bool whole = false;
    if (TagData::numericRange(registerType(tag), &lo, &hi, &whole))
        range.narrow(lo, hi, whole);
    switch (tag->m_Value.nKind) {
    case KindDigital: range.narrow(0, 1, true); break;
    case KindInteger: range.narrow(-2147483648.0, 2147483647.0, true); break;
    case KindFloat: range.narrow(-FLT_MAX, FLT_MAX, false); break;
    default: break;
    }
    range.narrow(tag->m_dMinValue, tag->m_dMaxValue, false);
    if (auto *spin = qobject_cast<QSpinBox *>(box))
        range.narrow(spin->minimum(), spin->maximum(), true);
    return range;
}

} // namespace

QString TagNumberText(double v)
{
    // The size test comes before the cast, so the number fits a qint64. 5.0 gives "5", while 1e15
    // takes the other branch and gives "1e+15".
    return v == std::trunc(v) && std::fabs(v) < 1e15 ? QString::number(qint64(v)) : QString::number(v, 'g', 10);
}

QString TagNumberRefusal(const CGVParamObj *tag, double value, QWidget *box)
{
    // This has to come first: comparisons with NaN are false, so NaN would pass the range test
    // below.
    if (!std::isfinite(value))
        return QStringLiteral("not a number");
    const EntryRange range = entryRange(tag, box);
    if (value < range.lo || value > range.hi)
        return QStringLiteral("outside the range of the tag, %1 to %2").arg(TagNumberText(range.lo),
                                                                           TagNumberText(range.hi));
    if (range.whole && value != std::trunc(value))
        return QStringLiteral("not a whole number");
    return QString();
}

bool TagHoldsNumber(const CGVParamObj *tag, double value)
{
    // A typed 0.1 differs as a double from the 0.1 a float kept, so both sides are cut to float
    // before comparing.
    if (tag->m_Value.nKind == KindFloat)
        return float(value) == float(tag->m_dCurrentValue);
    return value == tag->m_dCurrentValue;
}

double TagNearestNumber(const CGVParamObj *tag, double value)
{
    const EntryRange range = entryRange(tag, nullptr);
    if (!range.whole || !std::isfinite(value))
        return value;
    const double nearest = std::round(value);
    // A range that ends between two whole numbers holds only the inner one.
    if (value >= range.lo && nearest < range.lo)
        return std::ceil(range.lo);
    // With a whole range up to 10.6, 10.55 rounds to 11 and is brought back to 10. A value already
    // outside, such as 12.3, just becomes 12, which TagNumberRefusal still refuses.
    if (value <= range.hi && nearest > range.hi)
        return std::floor(range.hi);
    return nearest;
}
