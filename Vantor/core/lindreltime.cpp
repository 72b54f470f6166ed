#include "Vantor/core/lindreltime.h"

#include "Vantor/core/runtimehost.h"

#include <QtCore/QString>

void LindrelTime::doMessage(const QString &message)
{
    if (!message.contains(QLatin1String("VALUE_CHANGE")))
        return;
    QString id = message;
    id.remove(QStringLiteral("VALUE_CHANGE "));
    if (RuntimeHost *host = RuntimeHost::instance())
        host->runOnConditionScripts(id);
}
