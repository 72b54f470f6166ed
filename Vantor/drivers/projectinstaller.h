#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <memory>

class QTemporaryDir;

// Puts a downloaded project archive in place of the running project: every
// member is checked first, the archive is unpacked into a new folder beside
// the project and only a complete, checked result takes the project's place.
// The archive may hold the project at its top or inside one "RunApp" folder.
// The project folder itself stays, and with it the station's own data (see
// IsStationData): only the project's entries are swapped.
class ProjectInstaller
{
public:
    // A checked project unpacked beside the project folder, waiting to take
    // its place. Its destructor removes what is left: the unpacked project
    // when it did not take its place, the project it replaced when it did
    // (which for a large project takes a while: any thread may do it).
    class Prepared
    {
    public:
        ~Prepared();

    private:
        friend class ProjectInstaller;
        std::unique_ptr<QTemporaryDir> m_incoming;
        std::unique_ptr<QTemporaryDir> m_previous; // the replaced project goes here
        QString m_root;   // the project inside m_incoming
        QString m_target; // the project folder
    };

    // Checks and unpacks the archive (the slow part, which may run on any
    // thread); null, with the reason, when it is refused.
    static std::unique_ptr<Prepared> Prepare(const QString &archive, const QString &projectDir, QString *error);
    // Swaps the prepared project in (a few renames); on the thread that
    // runs the project.
    static bool Commit(Prepared &prepared, QString *error);
    // Prepare and Commit at once.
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
