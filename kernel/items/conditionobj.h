#ifndef KERNEL_ITEMS_CONDITIONOBJ_H
#define KERNEL_ITEMS_CONDITIONOBJ_H

#include "kernel/items/xmlnodereaders.h"

#include <QObject>
#include <QString>

class QDataStream;
class QDomElement;

// A named condition, evaluated on every condition pass. Project conditions
// live in the project data file, page conditions in page files; both use the
// same stream form.
class CConditionObj : public QObject, public CXmlNodeReaders
{
public:
    explicit CConditionObj(QObject *parent = nullptr);
    CConditionObj(const CConditionObj &other);
    CConditionObj &operator=(const CConditionObj &other);
    CConditionObj *Copy() const;

    // direction 1 writes, 0 reads; page files use the same form.
    void Serialize(QDataStream &stream, int direction);
    void LoadXml(const QDomElement &element);
    void SaveXML(QDomElement &element) const;

    int m_nSaveType = -1;       // memory only
    int m_nConditionType = 0;   // 0 holds on 1, 1 holds on 0
    QString m_strExpression;
    QString m_strResult;        // non-empty: a holding condition counts in the pass result
    QString m_strAction;        // expression run when the condition holds
};

QDataStream &operator<<(QDataStream &s, const CConditionObj &c);
QDataStream &operator>>(QDataStream &s, CConditionObj &c);

#endif
