#ifndef VANTOR_CORE_MAINTENANCEUSER_H
#define VANTOR_CORE_MAINTENANCEUSER_H

#include <QString>

class QSettings;

// The maintenance user of an installation: not a project user, holds every
// right. Its name and password live in the runtime's settings under
// "maintenance/user" and "maintenance/password" (the password as a salted
// hash); with no name or no password set there is no maintenance user.
class CMaintenanceUser
{
public:
    // Reads the settings; a password found there in clear text is replaced
    // by its hash at once.
    explicit CMaintenanceUser(QSettings &settings);

    static void Store(QSettings &settings, const QString &name, const QString &password);

    bool Exists() const { return !m_strName.isEmpty() && !m_strPassword.isEmpty(); }
    const QString &Name() const { return m_strName; }
    // The typed name is the maintenance user's (trimmed, any letter case).
    bool IsName(const QString &typed) const;
    bool CheckPassword(const QString &typed) const;

private:
    QString m_strName;
    QString m_strPassword;
};

#endif
