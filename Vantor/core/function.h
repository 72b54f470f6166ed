#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

class RuntimeEvent;

// One argument of a tag event function; kind "V" names a variable, "C" a constant.
struct TArgItem
{
    QString text;
    QString kind;
};

struct FuncObjectItem
{
    QString name;
    QList<TArgItem> arguments;
    QString trigger;
};

// The event functions of one tag definition, parsed from texts such as
// "SetValueToVariable(Pump1, 1)-变量值被修改;GetVariableValue(Level2)-变量被读取前".
class Function
{
public:
    Function() = default;
    ~Function();
    Function(const Function &) = delete;
    Function &operator=(const Function &) = delete;

    void LoadFuncObjects(const QString &text);
    const QList<FuncObjectItem *> &GetFuncObjects() const { return m_items; }

    // Runs the first function whose trigger matches the event; false for an
    // event type that has no trigger.
    bool ExecFunctions(const RuntimeEvent &event);

    bool SetValueToVariable(const QString &name, const QString &text);
    bool SetVariableToVariable(const QString &destination, const QString &source);
    bool GetVariableValue(const RuntimeEvent &event, const QString &source);

private:
    void clear();

    QList<FuncObjectItem *> m_items;
};
