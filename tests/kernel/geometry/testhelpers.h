#ifndef GEOMTESTHELPERS_H
#define GEOMTESTHELPERS_H

// Helpers shared by the geometry tests: stream forms and fixture tables.

#include <QtCore/QByteArray>
#include <QtCore/QDataStream>
#include <QtCore/QFile>
#include <QtCore/QList>
#include <QtCore/QStringList>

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
    if (status)
        *status = in.status();
    return v;
}

// Rows of a whitespace-separated fixture beside the tests whose first field
// is the kind, without that field.
inline QList<QStringList> readTable(const QString& fileName, const QString& kind)
{
    QList<QStringList> rows;
    QFile f(QStringLiteral(GV_TEST_DATA_DIR "/") + fileName);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    while (!f.atEnd()) {
        const QStringList fields = QString::fromLatin1(f.readLine()).simplified().split(' ');
        if (fields.size() > 1 && fields.first() == kind)
            rows << fields.mid(1);
    }
    return rows;
}

#endif // GEOMTESTHELPERS_H
