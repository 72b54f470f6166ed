/*
 * Six flags and nine colours sit in two arrays behind one run of ids; PutValue and GetValue turn
 * an id into an index by subtracting the start of its range, and refuse ids outside both ranges.
 * Copying, backing up and comparing go through operator= and operator==, which handle these values
 * only and leave QObject state such as name, parent and connections alone.
 */
#include "shapes/table/gvxtabletemplate.h"

#include "kernel/items/fany.h"

#include <QtCore/QDataStream>

GVXTableTemplate::GVXTableTemplate(qint32)
{
}

// QObject cannot be copied, so the base starts afresh without a parent and the values are then
// assigned over the member defaults.
GVXTableTemplate::GVXTableTemplate(const GVXTableTemplate& other) : QObject()
{
    *this = other;
}

GVXTableTemplate& GVXTableTemplate::operator=(const GVXTableTemplate& other)
{
    for (int i = 0; i < FLAG_COUNT; ++i)
        m_aFlags[i] = other.m_aFlags[i];
    for (int i = 0; i < COLOR_COUNT; ++i)
        m_aColors[i] = other.m_aColors[i];
    return *this;
}

bool GVXTableTemplate::operator==(const GVXTableTemplate& other) const
{
    for (int i = 0; i < FLAG_COUNT; ++i)
        if (m_aFlags[i] != other.m_aFlags[i])
            return false;
    for (int i = 0; i < COLOR_COUNT; ++i)
        if (quint32(m_aColors[i]) != quint32(other.m_aColors[i]))
            return false;
    return true;
}

bool GVXTableTemplate::PutValue(qint32 id, const FANY& value)
{
    // The flag range stops short of FIRST_COLOR: id 7005 gives flag index 5, while 7006 falls
    // through to colour index 0.
    if (id >= FIRST_FLAG && id < FIRST_COLOR) {
        // A flag comes as a boolean; an integer value is taken as well.
        m_aFlags[id - FIRST_FLAG] = value.nKind == 2 ? value.nVal : value.bVal;
        return true;
    }
    if (id >= FIRST_COLOR && id <= LAST_ID) {
        m_aColors[id - FIRST_COLOR] = value.crVal;
        return true;
    }
    return false;
}

void GVXTableTemplate::DoBackUp(const GVXTableTemplate* other)
{
    if (other)
        *this = *other;
}

bool GVXTableTemplate::GetValue(FANY& value, qint32 id) const
{
    if (id >= FIRST_FLAG && id < FIRST_COLOR) {
        // PutValue reads nVal for kind 2 only, so a flag filled in here goes back in through bVal.
        value.nKind = 0;
        value.bVal = m_aFlags[id - FIRST_FLAG];
        value.nVal = m_aFlags[id - FIRST_FLAG];
        return true;
    }
    if (id >= FIRST_COLOR && id <= LAST_ID) {
        value.nKind = 5;
        value.crVal = m_aColors[id - FIRST_COLOR];
        return true;
    }
    return false;
}

GVXTableTemplate* GVXTableTemplate::Copy() const
{
    return new GVXTableTemplate(*this);
}

bool GVXTableTemplate::IsEqual(const GVXTableTemplate* other) const
{
    if (!other)
        return false;
    const GVXTableTemplate copy(*other);
    return *this == copy;
}

void GVXTableTemplate::Serialize(QDataStream& s, int storing)
{
    // No count or version is written, just six 32-bit values in index order, 24 bytes, so reading
    // must match writing exactly.
    for (qint32& flag : m_aFlags) {
        if (storing)
            s << flag;
        else
            s >> flag;
    }
}
