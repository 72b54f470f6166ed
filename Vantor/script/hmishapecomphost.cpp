#include "Vantor/script/hmishapecomphost.h"

CHMIShapeCompHost::CHMIShapeCompHost(QObject *parent) : QObject(parent) {}

CHMIShapeCompHost::~CHMIShapeCompHost() = default;

void CHMIShapeCompHost::SetShape(CGVDrawShape *shape, const QString &hostName)
{
    m_pShape = shape;
    m_strHostName = hostName;
    setObjectName(hostName);
}
