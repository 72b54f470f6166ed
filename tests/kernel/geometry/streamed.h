/*
 * Writes a value through a QDataStream into bytes and reads one back, both with the stream's
 * default settings.
 */
#ifndef STREAMED_H
#define STREAMED_H

// Stream-form helpers shared by the geometry tests.

#include <QtCore/QByteArray>
#include <QtCore/QDataStream>

template <typename T>
QByteArray streamed(const T& v)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << v;
    return bytes;
}

template <typename T>
T readBack(const QByteArray& bytes, QDataStream::Status* status = nullptr)
{
    QDataStream in(bytes);
    T v;
    in >> v;
    // Taken after the extraction, which is what sets it.
    if (status)
        *status = in.status();
    return v;
}

#endif // STREAMED_H
