/*
 * Implements a user record: copying, rights, allowed pages, password and binary stream form. Both
 * stream operators go through Serialize, so one field order serves reading and writing. AllowOpen
 * splits the stored page text on each call and looks the page up with xFindInPage. PasswordHash
 * produces and checks the stored form of the password.
 */
#include "Vantor/core/userobj.h"

#include "Vantor/core/passwordhash.h"
#include "Vantor/core/streamio.h"
#include "kernel/geometry/gvstringhelpers.h"

#include <QtCore/QRegularExpression>


CUserObj::CUserObj(QObject *parent) : QObject(parent) {}

CUserObj::CUserObj(const CUserObj &other) : QObject(nullptr) { *this = other; }

// QObject itself cannot be copied, so the fields are assigned by hand and a new field must be
// added here. The QObject parent is not taken over.
CUserObj &CUserObj::operator=(const CUserObj &o)
{
    if (this == &o)
        return *this;
    m_strName = o.m_strName;
    m_strFullName = o.m_strFullName;
    m_strPassword = o.m_strPassword;
    m_strDescription = o.m_strDescription;
    m_nID = o.m_nID;
    m_nNumber1 = o.m_nNumber1;
    m_nLogon = o.m_nLogon;
    m_nExit = o.m_nExit;
    m_nRestrictPages = o.m_nRestrictPages;
    m_strAllowPages = o.m_strAllowPages;
    m_nLogonTries = o.m_nLogonTries;
    m_nNumber2 = o.m_nNumber2;
    m_lstRights = o.m_lstRights;
    return *this;
}

// The copy has no parent, so the caller owns it.
CUserObj *CUserObj::Copy() const { return new CUserObj(*this); }

bool CUserObj::HasRight(int right) const { return m_lstRights.contains(right); }

bool CUserObj::AllowOpen(const QString &page) const
{
    // Zero means unrestricted, whatever the page list says. Otherwise an empty list refuses every
    // page.
    if (m_nRestrictPages == 0)
        return true;
    const QStringList list = SplitAllowedPages(m_strAllowPages);
    if (list.isEmpty())
        return false;
    return xFindInPage(list, page);
}

QStringList CUserObj::SplitAllowedPages(const QString &text)
{
    // Stored projects carry "&"; the page chooser joins with "|", and either
    // may be typed.
    static const QRegularExpression separators(QStringLiteral("[&|]"));
    QStringList pages;
    for (const QString &part : text.split(separators)) {
        // Blank parts are dropped, so "A & |B" gives just A and B.
        const QString name = part.trimmed();
        if (!name.isEmpty())
            pages << name;
    }
    return pages;
}

QString CUserObj::JoinAllowedPages(const QStringList &pages)
{
    // Names must not contain "&" or "|", or SplitAllowedPages would divide them.
    return pages.join(QLatin1Char('&'));
}

bool xFindInPage(const QStringList &list, const QString &page)
{
    for (const QString &entry : list)
        if (IsStrEq(entry, page))
            return true;
    return false;
}

void CUserObj::SetPassword(const QString &clear)
{
    m_strPassword = PasswordHash::ForStorage(clear);
}

bool CUserObj::CheckPassword(const QString &typed) const
{
    return PasswordHash::Verify(m_strPassword, typed);
}

// Runs on each write, so it depends on ForStorage leaving a text that is already in storage form
// unchanged.
void CUserObj::UpgradePassword()
{
    m_strPassword = PasswordHash::ForStorage(m_strPassword);
}

void CUserObj::LoadXml(const QDomElement &) {}
void CUserObj::SaveXML(QDomElement &) const {}

void CUserObj::Serialize(QDataStream &s, int d)
{
    int format = 4;   // written always, ignored when read
    // Must come before the password field is written below.
    if (d)
        UpgradePassword();
    StreamField(s, d, format);
    // The order of these fields is the stored format; changing it would make existing data read
    // into the wrong members.
    for (QString *text : {&m_strName, &m_strFullName, &m_strPassword, &m_strDescription})
        StreamField(s, d, *text);
    for (int *number : {&m_nID, &m_nNumber1, &m_nLogon, &m_nExit, &m_nRestrictPages})
        StreamField(s, d, *number);
    StreamField(s, d, m_strAllowPages);
    StreamField(s, d, m_nLogonTries);
    StreamField(s, d, m_nNumber2);
    // Without this, an object that is read into would keep the rights it had before.
    if (!d)
        m_lstRights.clear();   // rights are not stored
}

QDataStream &operator<<(QDataStream &s, const CUserObj &u)
{
    // Writing changes nothing but the password's storage form.
    const_cast<CUserObj &>(u).Serialize(s, 1);
    return s;
}

QDataStream &operator>>(QDataStream &s, CUserObj &u)
{
    u.Serialize(s, 0);
    return s;
}
