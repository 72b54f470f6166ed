/*
 * Works out how a length in model units is shown in the user's unit, and keeps that result
 * current. Each setter stores its new values, lets ImpSetUIUnit derive the conversion again and
 * then has the text objects reformatted; a call that changes nothing stops early and spares that
 * work. The result is a factor (m_aUIUnitFact), a number of decimal places (m_nUIUnitKomma) and
 * the unit's label. ImpSetUIUnit reads the members, so they must be set before it runs.
 */
#include "kernel/model/gvdatamodel.h"

#include "kernel/geometry/yplbigint.h"
#include "kernel/items/gvitempool.h"

#include <numeric>

void CGVDataModel::SetScaleUnit(GVPMapUnit unit)
{
    if (unit == m_eScaleUnit)
        return;
    m_eScaleUnit = unit;
    m_pItemPool->SetDefaultMetric(unit);
    ImpSetUIUnit();
    ImpReformatAllTextObjects();
}

void CGVDataModel::SetScaleUnit(GVPMapUnit unit, const YPLFraction& fraction)
{
    if (unit == m_eScaleUnit && fraction == m_aObjUnit)
        return;
    m_eScaleUnit = unit;
    m_aObjUnit = fraction;
    m_pItemPool->SetDefaultMetric(unit);
    ImpSetUIUnit();
    ImpReformatAllTextObjects();
}

void CGVDataModel::SetScaleFraction(const YPLFraction& fraction)
{
    if (fraction == m_aObjUnit)
        return;
    m_aObjUnit = fraction;
    ImpSetUIUnit();
    ImpReformatAllTextObjects();
}

void CGVDataModel::SetUIUnit(FieldUnit unit)
{
    if (unit == m_eUIUnit)
        return;
    m_eUIUnit = unit;
    ImpSetUIUnit();
    ImpReformatAllTextObjects();
}

void CGVDataModel::SetUIScale(const YPLFraction& scale)
{
    if (scale == m_aUIScale)
        return;
    m_aUIScale = scale;
    ImpSetUIUnit();
    ImpReformatAllTextObjects();
}

void CGVDataModel::SetUIUnit(FieldUnit unit, const YPLFraction& scale)
{
    if (unit == m_eUIUnit && scale == m_aUIScale)
        return;
    m_eUIUnit = unit;
    m_aUIScale = scale;
    ImpSetUIUnit();
    ImpReformatAllTextObjects();
}

void CGVDataModel::TakeUnitStr(FieldUnit unit, QString& text)
{
    switch (unit) {
    case FUNIT_MM: text = QStringLiteral("mm"); break;
    case FUNIT_CM: text = QStringLiteral("cm"); break;
    case FUNIT_M: text = QStringLiteral("m"); break;
    case FUNIT_KM: text = QStringLiteral("km"); break;
    case FUNIT_TWIP: text = QStringLiteral("twip"); break;
    case FUNIT_POINT: text = QStringLiteral("pt"); break;
    case FUNIT_PICA: text = QStringLiteral("pica"); break;
    case FUNIT_INCH: text = QStringLiteral("\""); break;
    case FUNIT_FOOT: text = QStringLiteral("ft"); break;
    case FUNIT_MILE: text = QStringLiteral("mile(s)"); break;
    case FUNIT_PERCENT: text = QStringLiteral("%"); break;
    case FUNIT_100TH_MM: text = QStringLiteral("/100mm"); break;
    default: text.clear(); break;
    }
}

void CGVDataModel::TakeMetricStr(long, QString& text, int, int digits) const
{
    if (digits == -1)
        digits = 3;
    const int decimals = qMin(m_nUIUnitKomma, digits);
    if (decimals < 0)
        text += QString(-decimals, QLatin1Char('0'));
}

void CGVDataModel::TakeWinkStr(long, QString&, int) const
{
}

void CGVDataModel::TakePercentStr(const YPLFraction&, QString&, int) const
{
}

// The shown value is the model value times mul / div, with the decimal point moved d places to the
// left. Scale unit 9 shown in millimetres ends with 127/72 and d = 2: 1440 gives 2540, read as
// 25.40.
void CGVDataModel::ImpSetUIUnit()
{
    // A zero in the scale would turn mul or div into zero, so the stored scale itself becomes 1/1.
    if (m_aUIScale.GetNumerator() == 0 || m_aUIScale.GetDenominator() == 0)
        m_aUIScale = YPLFraction(1, 1);
    int d = 0;
    long mul = 1;
    long div = 1;
    const int scale = int(m_eScaleUnit);
    switch (scale) {
    case 0: d += 5; break;
    case 1: d += 4; break;
    case 2: case 4: d += 3; break;
    case 3: case 5: d += 2; break;
    case 6: d += 1; break;
    case 8: div = 72; break;
    case 9: div = 144; d += 1; break;
    default: break;
    }
    // Metre and inch are the bases of their systems and need no case here. Powers of ten go into d
    // to keep the factors small: a mile is 63360 inches, held as 6336 and one place.
    switch (m_eUIUnit) {
    case FUNIT_100TH_MM: d -= 5; break;
    case FUNIT_MM: d -= 3; break;
    case FUNIT_CM: d -= 2; break;
    case FUNIT_KM: d += 3; break;
    case FUNIT_TWIP: mul = 144; d -= 1; break;
    case FUNIT_POINT: mul = 72; break;
    case FUNIT_PICA: mul = 6; break;
    case FUNIT_FOOT: div *= 12; break;
    case FUNIT_MILE: div *= 6336; d += 1; break;
    case FUNIT_PERCENT: d += 2; break;
    default: break;
    }
    const bool uiMetric = m_eUIUnit == FUNIT_MM || m_eUIUnit == FUNIT_CM || m_eUIUnit == FUNIT_M
        || m_eUIUnit == FUNIT_KM || m_eUIUnit == FUNIT_100TH_MM;
    const bool uiInch = m_eUIUnit >= FUNIT_TWIP && m_eUIUnit <= FUNIT_MILE;
    // An inch is 254 / 10000 of a metre; a conversion within one system skips this.
    if (scale >= 4 && scale <= 9 && uiMetric) {
        d += 4;
        mul *= 254;
    } else if (scale >= 0 && scale <= 3 && uiInch) {
        d -= 4;
        div *= 254;
    }
    const long g = std::gcd(mul, div);
    // Wide numbers, since the parts of the UI scale can push the products past a long.
    YPLBigInt bigMul(mul / g);
    YPLBigInt bigDiv(div / g);
    bigMul *= YPLBigInt(m_aUIScale.GetDenominator());
    bigDiv *= YPLBigInt(m_aUIScale.GetNumerator());
    const YPLBigInt thousand(1000L);
    const YPLBigInt ten(10L);
    // Dividing a factor by ten is balanced by one place in d; a factor of 1609344 comes down to
    // 160 in four steps, its last digits dropped.
    while (bigMul > thousand) {
        --d;
        bigMul /= ten;
    }
    while (bigDiv > thousand) {
        ++d;
        bigDiv /= ten;
    }
    mul = long(bigMul);
    div = long(bigDiv);
    // A factor of 10, 100 or 1000 becomes places too: with a UI scale of 1/100, scale unit 0 in
    // millimetres goes from d = 2 to d = 0.
    switch (quint16(mul)) {
    case 10: mul = 1; d -= 1; break;
    case 100: mul = 1; d -= 2; break;
    case 1000: mul = 1; d -= 3; break;
    default: break;
    }
    switch (quint16(div)) {
    case 10: div = 1; d += 1; break;
    case 100: div = 1; d += 2; break;
    case 1000: div = 1; d += 3; break;
    default: break;
    }
    m_aUIUnitFact = YPLFraction(mul, div);
    m_bUIOnlyKomma = mul == div ? 1 : 0;
    m_nUIUnitKomma = d;
    TakeUnitStr(m_eUIUnit, m_strUIUnit);
}
