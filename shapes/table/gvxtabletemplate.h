#pragma once

#include "kernel/geometry/gvpcolor.h"

#include <QtCore/QObject>

class FANY;
class QDataStream;

// Six flags (ids 7000-7005) and nine colours (ids 7006-7014) that colour a
// table by position.
class GVXTableTemplate : public QObject
{
public:
    enum { FIRST_FLAG = 7000, FIRST_COLOR = 7006, LAST_ID = 7014, FLAG_COUNT = 6, COLOR_COUNT = 9 };

    explicit GVXTableTemplate(qint32 unused = 0);
    GVXTableTemplate(const GVXTableTemplate& other);
    GVXTableTemplate& operator=(const GVXTableTemplate& other);
    bool operator==(const GVXTableTemplate& other) const;
    bool operator!=(const GVXTableTemplate& other) const { return !(*this == other); }

    // Colours are kept, so GetValue gives back what was put.
    virtual bool PutValue(qint32 id, const FANY& value);
    virtual void DoBackUp(const GVXTableTemplate* other);
    virtual bool GetValue(FANY& value, qint32 id) const;
    // A copy the caller owns.
    virtual GVXTableTemplate* Copy() const;
    virtual bool IsEqual(const GVXTableTemplate* other) const;
    // The six flags; the colours are not part of the record.
    virtual void Serialize(QDataStream& s, int storing);

    qint32 m_aFlags[FLAG_COUNT] = { 1, 1, 1, 1, 1, 1 };
    GVPColor m_aColors[COLOR_COUNT] = { 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                        0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF };
};
