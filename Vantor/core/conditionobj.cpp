#include "Vantor/core/conditionobj.h"

#include "Vantor/core/streamio.h"
#include "Vantor/core/userobj.h"

#include <QDomElement>

CConditionObj::CConditionObj(QObject *parent) : QObject(parent) {}

CConditionObj::CConditionObj(const CConditionObj &other) : QObject(nullptr) { *this = other; }

CConditionObj &CConditionObj::operator=(const CConditionObj &o)
{
    m_nSaveType = o.m_nSaveType;
    m_nConditionType = o.m_nConditionType;
    m_strExpression = o.m_strExpression;
    m_strResult = o.m_strResult;
    m_strAction = o.m_strAction;
    return *this;
}

CConditionObj *CConditionObj::Copy() const { return new CConditionObj(*this); }

void CConditionObj::LoadXml(const QDomElement &e)
{
    m_nSaveType = GetNodeInt(e, QStringLiteral("ConditionSaveType"), m_nSaveType);
    m_nConditionType = GetNodeInt(e, QStringLiteral("ConditionType"), m_nConditionType);
    m_strExpression = GetNodeText(e, QStringLiteral("ConditionExpressionValue"), m_strExpression);
    m_strAction = GetNodeText(e, QStringLiteral("ConditionDescription"), m_strAction);
}

void CConditionObj::SaveXML(QDomElement &) const {}

QString CConditionObj::GetNodeText(const QDomElement &e, const QString &key, const QString &def)
{
    return CUserObj::GetNodeText(e, key, def);
}
int CConditionObj::GetNodeInt(const QDomElement &e, const QString &key, int def)
{
    return CUserObj::GetNodeInt(e, key, def);
}
bool CConditionObj::GetNodeBool(const QDomElement &e, const QString &key, bool def)
{
    return CUserObj::GetNodeBool(e, key, def);
}
float CConditionObj::GetNodeFloat(const QDomElement &e, const QString &key, float def)
{
    return CUserObj::GetNodeFloat(e, key, def);
}
double CConditionObj::GetNodeDouble(const QDomElement &e, const QString &key, float def)
{
    return CUserObj::GetNodeDouble(e, key, def);
}

void CConditionObj::Serialize(QDataStream &s, int d)
{
    int format = 1;   // written always, ignored when read
    StreamField(s, d, format);
    StreamField(s, d, m_strExpression);
    StreamField(s, d, m_nConditionType);
    StreamField(s, d, m_strResult);
    StreamField(s, d, m_strAction);
}

QDataStream &operator<<(QDataStream &s, const CConditionObj &c)
{
    const_cast<CConditionObj &>(c).Serialize(s, 1);
    return s;
}

QDataStream &operator>>(QDataStream &s, CConditionObj &c)
{
    c.Serialize(s, 0);
    return s;
}
