#include "Vantor/core/function.h"

#include "Vantor/core/dbtagobject.h"
#include "Vantor/core/realtimedb.h"
#include "Vantor/core/runtimeevent.h"

#include <QtCore/QStringList>

namespace {

const QString kTriggerBeforeRead = QStringLiteral("变量被读取前");
const QString kTriggerChanged = QStringLiteral("变量值被修改");

// Tag names in function texts are usually written with a blank after the comma.
QString idOf(const QString &name)
{
    return RealTimeDB::getIdByTagName(name.trimmed());
}

} // namespace

Function::~Function()
{
    clear();
}

void Function::clear()
{
    qDeleteAll(m_items);
    m_items.clear();
}

void Function::LoadFuncObjects(const QString &text)
{
    clear();
    if (text.isEmpty())
        return;
    const QStringList pieces = text.split(QLatin1Char(';'));
    for (const QString &piece : pieces) {
        const QStringList parts = piece.split(QLatin1Char('-'));
        if (parts.size() != 2)
            continue;
        const QString &call = parts.at(0);
        const int open = call.indexOf(QLatin1Char('('));
        auto *item = new FuncObjectItem;
        item->name = open < 0 ? call : call.left(open);
        if (open >= 0) {
            const int close = call.indexOf(QLatin1Char(')'), open + 1);
            const QString args = (close < 0 ? call.mid(open + 1) : call.mid(open + 1, close - open - 1)).trimmed();
            if (!args.isEmpty()) {
                for (const QString &a : args.split(QLatin1Char(','))) {
                    const bool variable = a.contains(QStringLiteral("变量"));
                    item->arguments.append({a, variable ? QStringLiteral("V") : QStringLiteral("C")});
                }
            }
        }
        item->trigger = parts.at(1);
        m_items.append(item);
    }
}

bool Function::ExecFunctions(const RuntimeEvent &event)
{
    QString trigger;
    if (event.getType() == EVENT_BEFORE_READ)
        trigger = kTriggerBeforeRead;
    else if (event.getType() == EVENT_VALUE_CHANGED)
        trigger = kTriggerChanged;
    else
        return false;

    for (const FuncObjectItem *f : qAsConst(m_items)) {
        if (f->trigger != trigger)
            continue;
        const QList<TArgItem> &args = f->arguments;
        // A function short of arguments counts as run but changes no tag.
        if (f->name == QLatin1String("SetValueToVariable"))
            return args.size() < 2 || SetValueToVariable(args.at(0).text, args.at(1).text);
        if (f->name == QLatin1String("SetVariableToVariable"))
            return args.size() < 2 || SetVariableToVariable(args.at(0).text, args.at(1).text);
        if (f->name == QLatin1String("GetVariableValue"))
            return args.isEmpty() || GetVariableValue(event, args.at(0).text);
    }
    return true;
}

bool Function::SetValueToVariable(const QString &name, const QString &text)
{
    const QString id = idOf(name);
    if (!id.isEmpty())
        RealTimeDB::SetDataString(id, text);
    return true;
}

bool Function::SetVariableToVariable(const QString &destination, const QString &source)
{
    const QString dst = idOf(destination);
    const QString src = idOf(source);
    if (!dst.isEmpty() && !src.isEmpty())
        RealTimeDB::SetDataString(dst, RealTimeDB::GetDataString(src));
    return true;
}

bool Function::GetVariableValue(const RuntimeEvent &event, const QString &source)
{
    const QString src = idOf(source);
    auto *tag = static_cast<DBTagObject *>(event.getObj());
    if (!src.isEmpty() && tag)
        RealTimeDB::SetDataStringInner(tag->GetID(), RealTimeDB::GetDataString(src));
    return true;
}
