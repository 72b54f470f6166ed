#include "Vantor/core/maintenanceuser.h"

#include "Vantor/core/passwordhash.h"
#include "kernel/geometry/gvstringhelpers.h"

#include <QSettings>

namespace
{
const char *const KeyName = "maintenance/user";
const char *const KeyPassword = "maintenance/password";
}

CMaintenanceUser::CMaintenanceUser(QSettings &settings)
{
    m_strName = settings.value(KeyName).toString().trimmed();
    m_strPassword = settings.value(KeyPassword).toString();
    if (!m_strPassword.isEmpty() && !PasswordHash::IsHashed(m_strPassword)) {
        m_strPassword = PasswordHash::Make(m_strPassword);
        settings.setValue(KeyPassword, m_strPassword);
        settings.sync();
    }
}

void CMaintenanceUser::Store(QSettings &settings, const QString &name, const QString &password)
{
    settings.setValue(KeyName, name.trimmed());
    settings.setValue(KeyPassword, password.isEmpty() ? QString() : PasswordHash::Make(password));
    settings.sync();
}

bool CMaintenanceUser::IsName(const QString &typed) const
{
    return Exists() && IsStrEq(typed, m_strName);
}

bool CMaintenanceUser::CheckPassword(const QString &typed) const
{
    return Exists() && PasswordHash::Verify(m_strPassword, typed);
}
