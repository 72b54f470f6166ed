#ifndef VANTOR_CORE_LOGONHOST_H
#define VANTOR_CORE_LOGONHOST_H

class CMaintenanceUser;
class CWorkSpaceObj;
class QString;

// What the login dialog asks of the program that runs it: the runtime's main
// window implements it and registers itself.
class CLogonHost
{
public:
    virtual ~CLogonHost();

    // The loaded project, or null.
    virtual CWorkSpaceObj *GetWorkSpace() const = 0;
    // Some project user has exactly this name.
    virtual bool CheckUser(const QString &name) const = 0;
    // Some project user has exactly this name and this password.
    virtual bool CheckUserPassword(const QString &name, const QString &password) const = 0;
    // The installation's maintenance user, or null when there is none.
    virtual const CMaintenanceUser *GetMaintenanceUser() const = 0;

    // The registered host, or null.
    static CLogonHost *instance();
    static void setInstance(CLogonHost *host);
};

#endif
