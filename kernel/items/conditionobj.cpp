/*
 * Copies a condition and moves it between memory, XML nodes and a binary stream. Both stream
 * operators go through Serialize, so its two branches alone fix the binary layout. The save type
 * is copied and taken from XML but stays out of the stream.
 */
#include "kernel/items/conditionobj.h"

#include <QDataStream>
#include <QDomElement>

CConditionObj::CConditionObj(QObject *parent) : QObject(parent) {}

CConditionObj::CConditionObj(const CConditionObj &other) : QObject(nullptr) { *this = other; }

// The QObject base is not assigned, so parent, object name and connections stay those of the
// target.
CConditionObj &CConditionObj::operator=(const CConditionObj &o)
{
    m_nSaveType = o.m_nSaveType;
    m_nConditionType = o.m_nConditionType;
    m_strExpression = o.m_strExpression;
    m_strResult = o.m_strResult;
    m_strAction = o.m_strAction;
    return *this;
}

// The copy has no parent, so the caller owns it.
CConditionObj *CConditionObj::Copy() const { return new CConditionObj(*this); }

void CConditionObj::LoadXml(const QDomElement &e)
{
    m_nSaveType = GetNodeInt(e, QStringLiteral("ConditionSaveType"), m_nSaveType);
    m_nConditionType = GetNodeInt(e, QStringLiteral("ConditionType"), m_nConditionType);
    m_strExpression = GetNodeText(e, QStringLiteral("ConditionExpressionValue"), m_strExpression);
    m_strAction = GetNodeText(e, QStringLiteral("ConditionDescription"), m_strAction);
}

void CConditionObj::SaveXML(QDomElement &) const {}

void CConditionObj::Serialize(QDataStream &s, int d)
{
    if (d) {
        const qint32 format = 1;   // written always, ignored when read
        s << format << m_strExpression << qint32(m_nConditionType) << m_strResult << m_strAction;
        return;
    }
    qint32 format = 0;
    qint32 type = 0;
    // Reads must keep the order written above; m_nSaveType is left as it was.
    s >> format >> m_strExpression >> type >> m_strResult >> m_strAction;
    m_nConditionType = type;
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
