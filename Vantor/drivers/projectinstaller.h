#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// Puts a downloaded project archive in place of the running project: every
// member is checked first, the archive is unpacked into a new folder beside
// the project and only a complete, checked result takes the project's place.
// The archive may hold the project at its top or inside one "RunApp" folder.
// The project folder itself stays, and with it the station's own data (see
// IsStationData): only the project's entries are swapped.
class ProjectInstaller
{
public:
    static bool Install(const QString &archive, const QString &projectDir, QString *error);
    // A file the station writes at the top of its project folder: the
    // history database ("*.db" and SQLite's companions) and the daily logs
    // ("yyyy-MM-dd.txt"). An install keeps them.
    static bool IsStationData(const QString &fileName);
    // The project folder as a tar archive with "RunApp" as its single top
    // folder, for a station that fetches it; empty, with the reason, when
    // it cannot be packed or is larger than a transfer carries.
    static QByteArray Pack(const QString &projectDir, QString *error);

    // The tar program that unpacks; tests may point it elsewhere.
    static QString TarProgram();
    static void SetTarProgram(const QString &path);
};
