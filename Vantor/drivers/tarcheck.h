#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

// Reads the member list of a tar archive (ustar, pax and GNU long names)
// and judges it before anything is unpacked: only plain files and folders
// with relative names that stay inside the target folder pass. Names and
// sizes are read as tar reads them (pax records before the ustar fields),
// and an extended header with a keyword the check does not follow is
// refused. Only plain ustar headers are taken: tar unpacks anything else
// that starts like a compressed stream as that stream, which this check
// never saw.
class TarCheck
{
public:
    // True when every member passes and the archive is whole; otherwise
    // the first reason for refusing it. Bytes, when given, gets the sizes of
    // the file members added up, and largest the largest of them.
    static bool Check(const QByteArray &archive, QString *error = nullptr, QStringList *names = nullptr,
                      qint64 *bytes = nullptr, qint64 *largest = nullptr);
    // True when the data starts like a stream tar would decompress.
    static bool IsCompressed(const QByteArray &data);
    // A member name that stays inside the folder it is unpacked into.
    static bool IsSafeName(const QString &name);
};
