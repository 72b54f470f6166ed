#include "Vantor/script/rptscriptengine.h"

#include "kernel/geometry/gvmessagebox.h"

#include <QDebug>

RptScriptEngine::RptScriptEngine(QObject *parent) : QScriptEngine(parent)
{
    if (parent)
        globalObject().setProperty(QStringLiteral("form"), newQObject(parent, QScriptEngine::QtOwnership));
}

void RptScriptEngine::addObject(QObject *object)
{
    if (object)
        globalObject().setProperty(object->objectName(), newQObject(object, QScriptEngine::QtOwnership));
}

QScriptValue RptScriptEngine::evaluate(const QString &program, const QString &, int)
{
    const QScriptValue result = QScriptEngine::evaluate(program);
    qDebug().noquote() << program;
    if (hasUncaughtException()) {
        const int line = uncaughtExceptionLineNumber();
        const QString message = QStringLiteral("uncaught exception at line") + QString::number(line) +
                                QStringLiteral(":") + uncaughtException().toString();
        qDebug().noquote() << QStringLiteral("formulaStr: ") + program;
        qDebug().noquote() << message;
        AfxMessageBox(message);
    }
    return result;
}
