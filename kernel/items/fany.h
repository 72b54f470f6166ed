#pragma once

#include "kernel/geometry/gvpcolor.h"
#include "kernel/geometry/yplxdash.h"
#include "kernel/geometry/yplxpolygon.h"

#include <QtCore/QString>

class QDataStream;

// The tagged value of a property. Only the member that the kind selects
// means anything; the others keep whatever they held.
//   0 bool (32-bit), 1 string, 2 int32, 3 float, 4 double, 5 colour 0x00RRGGBB,
//   6 double word, 7 bezier polygon, 8 dash, 9 hatch, 10 gradient
class FANY
{
public:
    FANY();
    // Sets the kind, the scalar members and the string back to what a new
    // value holds (a value used for read after read); the polygon, dash,
    // hatch and gradient keep what they hold.
    void Renew();
    FANY(const int& b);
    FANY(const QString& s);
    FANY(const FANY& other);
    virtual ~FANY();

    virtual bool IsEqual(FANY* other) const;
    virtual FANY& operator=(const FANY& other);

    bool operator==(const FANY& other) const;
    bool operator!=(const FANY& other) const { return !(*this == other); }

    // The stored form. Returns false when the value could not be stored or
    // read in full: kinds 7-10 have no stored value (only their kind is
    // written), and reading stops at a failed stream.
    bool SerializeNew(QDataStream& stream, const int& store);
    // An older fixed form that no stored format uses.
    void SerializeData(QDataStream& stream, const int& store);

    // Kinds whose value the stored form carries.
    static bool IsStorableKind(qint32 kind) { return kind >= 0 && kind <= 6; }

    qint32 bVal;
    QString strVal;
    qint32 nVal;
    float fVal;
    double dVal;
    quint64 dwVal;
    YPLXPolygon xPolyVal;
    GVPColor crVal;
    qint32 nKind;
    YPLXDash xDashVal;
    YPLXHatch xHatchVal;
    YPLXGradient xGradientVal;
    qint32 bFound;
};
