#ifndef VANTOR_CORE_STREAMIO_H
#define VANTOR_CORE_STREAMIO_H

#include <QDataStream>

// Writes (direction non-zero) or reads one field, so a record's field order
// is written down once for both directions.
template <typename T>
inline void StreamField(QDataStream &s, int direction, T &value)
{
    if (direction)
        s << value;
    else
        s >> value;
}

// int is not a stream type of its own; the file holds it as int32.
inline void StreamField(QDataStream &s, int direction, int &value)
{
    qint32 v = value;
    StreamField<qint32>(s, direction, v);
    value = v;
}

#endif
