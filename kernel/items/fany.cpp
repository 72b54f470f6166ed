/*
 * Holds one property value of a changeable kind, and copies, compares and streams it by switching
 * on that kind. The other constructors start from the default one, which leaves kind 0 with the
 * value 1. A new kind needs its case in the assignment and in IsEqual and, if it is to be stored,
 * in both halves of SerializeNew and in the range that IsStorableKind accepts.
 */
#include "kernel/items/fany.h"

#include <QtCore/QDataStream>

#include <cstring>

FANY::FANY()
    : bVal(1)
    , nVal(0)
    , fVal(0.0f)
    , dVal(0.0)
    , dwVal(0)
    // No storage until a polygon value arrives: values are made by the
    // dozen on every property read.
    , xPolyVal(YPLXPolygon::Empty)
    , crVal(0)
    , nKind(0)
    , xDashVal(YPLXDashStyle(0), 1, 20, 1, 20, 20)
    , bFound(0)
{
}

void FANY::Renew()
{
    bVal = 1;
    nVal = 0;
    fVal = 0.0f;
    dVal = 0.0;
    dwVal = 0;
    crVal = 0;
    nKind = 0;
    bFound = 0;
    // An empty but non-null string is replaced too, since a new value holds a null one.
    if (!strVal.isNull())
        strVal = QString();
}

FANY::FANY(const int& b)
    : FANY()
{
    // The kind stays 0, so FANY(5) holds 5 in bVal and does not equal a value of kind 2 whose nVal
    // is 5.
    bVal = b;
}

FANY::FANY(const QString& s)
    : FANY()
{
    nKind = 1;
    strVal = s;
}

FANY::FANY(const FANY& other)
    : FANY()
{
    *this = other;
}

FANY::~FANY() = default;

FANY& FANY::operator=(const FANY& o)
{
    // Members of the other kinds keep the target's old contents, and bFound is not taken over.
    nKind = o.nKind;
    switch (nKind) {
    case 0: bVal = o.bVal; break;
    case 1: strVal = o.strVal; break;
    case 2: nVal = o.nVal; break;
    case 3: fVal = o.fVal; break;
    case 4: dVal = o.dVal; break;
    case 5: crVal = o.crVal; break;
    case 6: dwVal = o.dwVal; break;
    case 7: xPolyVal = o.xPolyVal; break;
    case 8: xDashVal = o.xDashVal; break;
    case 9: xHatchVal = o.xHatchVal; break;
    case 10: xGradientVal = o.xGradientVal; break;
    default: break;
    }
    return *this;
}

bool FANY::IsEqual(FANY* o) const
{
    // Values of different kinds never match, whatever their members hold.
    if (!o || o->nKind != nKind)
        return false;
    switch (nKind) {
    case 0: return bVal == o->bVal;
    case 1: return strVal == o->strVal;
    case 2: return nVal == o->nVal;
    case 3: return fVal == o->fVal;
    case 4: return dVal == o->dVal;
    case 5: return quint32(crVal) == quint32(o->crVal);
    case 6: return dwVal == o->dwVal;
    case 7: return xPolyVal == o->xPolyVal;
    case 8: return xDashVal == o->xDashVal;
    case 9: return xHatchVal == o->xHatchVal;
    case 10: return xGradientVal == o->xGradientVal;
    // A kind outside 0 to 10 equals nothing, not even itself.
    default: return false;
    }
}

bool FANY::operator==(const FANY& other) const
{
    // IsEqual only reads the other value.
    return IsEqual(const_cast<FANY*>(&other));
}

bool FANY::SerializeNew(QDataStream& s, const int& store)
{
    if (store) {
        s << nKind;
        switch (nKind) {
        case 0: s << bVal; break;
        case 1: s << strVal; break;
        case 2: s << nVal; break;
        case 3: s << fVal; break;
        case 4: s << dVal; break;
        // Only the low 24 bits are written: 0xFF112233 is stored as 0x00112233.
        case 5: s << qint32(quint32(crVal) & 0xFFFFFF); break;
        case 6: s << qint32(quint32(dwVal)); break;
        default: break;
        }
        return IsStorableKind(nKind) && s.status() == QDataStream::Ok;
    }
    s >> nKind;
    switch (nKind) {
    case 0: s >> bVal; break;
    case 1: s >> strVal; break;
    case 2: s >> nVal; break;
    case 3: s >> fVal; break;
    case 4: s >> dVal; break;
    case 5: {
        qint32 c = 0;
        s >> c;
        crVal = GVPColor(quint32(c));
        break;
    }
    case 6: {
        qint32 w = 0;
        s >> w;
        // Widens through a signed value: a stored 0x80000000 becomes 0xFFFFFFFF80000000, while
        // smaller ones come back unchanged.
        dwVal = quint64(qint64(w));
        break;
    }
    default: break;
    }
    return s.status() == QDataStream::Ok;
}

void FANY::SerializeData(QDataStream& s, const int& store)
{
    if (store) {
        // All seven values go out whatever the kind, which comes last here; the read below relies
        // on this order.
        s << bVal << strVal << nVal << fVal << dVal << qint32(quint32(dwVal)) << qint32(quint32(crVal)) << nKind;
        return;
    }
    qint32 dw = 0, cr = 0;
    s >> bVal >> strVal >> nVal >> fVal >> dVal >> dw >> cr >> nKind;
    dwVal = quint64(qint64(dw));
    crVal = GVPColor(quint32(cr));
}
