#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

// Reads the member list of a tar archive (ustar, pax and GNU long names)
// and judges it before anything is unpacked: only plain files and folders
// with relative names that stay inside the target folder pass.
class TarCheck
{
public:
    // True when every member passes and the archive is whole; otherwise
    // the first reason for refusing it.
    static bool Check(const QByteArray &archive, QString *error = nullptr, QStringList *names = nullptr);
    // A member name that stays inside the folder it is unpacked into.
    static bool IsSafeName(const QString &name);
};
