/*
 * Holds one condition and moves it between XML, a binary stream and copies of itself. Both stream
 * operators go through Serialize, whose second argument gives the direction, so reading and
 * writing share one field order.
 */
#include "Vantor/core/conditionobj.h"

#include "Vantor/core/streamio.h"

#include <QDomElement>

CConditionObj::CConditionObj(QObject *parent) : QObject(parent) {}

CConditionObj::CConditionObj(const CConditionObj &other) : QObject(nullptr) { *this = other; }

// QObject cannot be assigned, so the fields are copied one by one and the parent stays as it was.
// A new field has to be added here, or Copy loses it.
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
    // The ConditionDescription node fills the action; m_strResult is not read from XML.
    m_strAction = GetNodeText(e, QStringLiteral("ConditionDescription"), m_strAction);
}

void CConditionObj::SaveXML(QDomElement &) const {}

void CConditionObj::Serialize(QDataStream &s, int d)
{
    int format = 1;   // written always, ignored when read
    StreamField(s, d, format);
    // The order of these calls is the stream layout, and changing it would misread existing data.
    // m_nSaveType is not part of it.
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
