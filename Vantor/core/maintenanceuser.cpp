/*
 * Loads, stores and checks the maintenance user kept in the settings. Each path that writes a
 * password hashes it first and then syncs through one helper that limits the file to its owner.
 */
#include "Vantor/core/maintenanceuser.h"

#include "Vantor/core/passwordhash.h"
#include "kernel/geometry/gvstringhelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <fcntl.h>
#include <unistd.h>

namespace
{
const char *const KeyName = "maintenance/user";
const char *const KeyPassword = "maintenance/password";

// The file holds a password hash: readable by its owner only, from the
// first byte written on. Saving keeps the mode of the file it replaces.
void SyncOwnerOnly(QSettings &settings)
{
    const QString path = settings.fileName();
    if (QDir::isAbsolutePath(path)) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        // Opening without O_TRUNC creates a missing file but keeps an existing one's content. The
        // 0600 mode applies only on creation, hence the setPermissions call for a file already
        // there.
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0)
            ::close(fd);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    settings.sync();
}
}

CMaintenanceUser::CMaintenanceUser(QSettings &settings)
{
    m_strName = settings.value(KeyName).toString().trimmed();
    m_strPassword = settings.value(KeyPassword).toString();
    // The IsHashed test keeps a stored hash from being hashed again at the next start.
    if (!m_strPassword.isEmpty() && !PasswordHash::IsHashed(m_strPassword)) {
        m_strPassword = PasswordHash::Make(m_strPassword);
        settings.setValue(KeyPassword, m_strPassword);
        SyncOwnerOnly(settings);
    }
}

void CMaintenanceUser::Store(QSettings &settings, const QString &name, const QString &password)
{
    settings.setValue(KeyName, name.trimmed());
    settings.setValue(KeyPassword, password.isEmpty() ? QString() : PasswordHash::Make(password));
    SyncOwnerOnly(settings);
}

bool CMaintenanceUser::IsName(const QString &typed) const
{
    // Checking Exists() first keeps an empty typed name from matching an unset one.
    return Exists() && IsStrEq(typed, m_strName);
}

bool CMaintenanceUser::CheckPassword(const QString &typed) const
{
    return Exists() && PasswordHash::Verify(m_strPassword, typed);
}
