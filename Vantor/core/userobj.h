#ifndef VANTOR_CORE_USEROBJ_H
#define VANTOR_CORE_USEROBJ_H

#include "kernel/items/xmlnodereaders.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QDataStream;
class QDomElement;

// A user who may log on to the runtime.
class CUserObj : public QObject, public CXmlNodeReaders
{
public:
    explicit CUserObj(QObject *parent = nullptr);
    CUserObj(const CUserObj &other);
    CUserObj &operator=(const CUserObj &other);
    CUserObj *Copy() const;

    bool HasRight(int right) const;
    bool AllowOpen(const QString &page) const;
    // The pages of an allowed-page list, typed with "&" or "|" between
    // them, without blanks around and without empty entries.
    static QStringList SplitAllowedPages(const QString &text);
    // The list as projects store it: the names joined with "&".
    static QString JoinAllowedPages(const QStringList &pages);

    // The stored password field holds a salted hash, or clear text in
    // projects written before passwords were hashed.
    void SetPassword(const QString &clear);
    bool CheckPassword(const QString &typed) const;
    const QString &GetPassword() const { return m_strPassword; }
    // Replaces a clear-text password by its hash; done before every write.
    void UpgradePassword();

    // direction 1 writes, 0 reads; writing stores a hashed password.
    void Serialize(QDataStream &stream, int direction);
    void LoadXml(const QDomElement &element);
    void SaveXML(QDomElement &element) const;

    QString m_strName;
    QString m_strFullName;
    QString m_strDescription;
    int m_nID = 0;
    int m_nNumber1 = 1;
    int m_nLogon = 1;          // 0 refuses the logon after a correct password
    int m_nExit = 1;           // 0 forbids closing the runtime
    int m_nRestrictPages = 0;
    QString m_strAllowPages;   // page names, "&" between them (SplitAllowedPages)
    int m_nLogonTries = 5;
    int m_nNumber2 = 108000;
    QList<int> m_lstRights;    // not stored

private:
    QString m_strPassword;
};

QDataStream &operator<<(QDataStream &s, const CUserObj &u);
QDataStream &operator>>(QDataStream &s, CUserObj &u);

bool xFindInPage(const QStringList &list, const QString &page);

#endif
