/*
 * Lets scripts read, write and step tags in RealTimeDB, change pages and wait, through native
 * functions placed on an engine's global object. The tag functions turn their first argument into
 * an id with TagId, then go through ReadTag and WriteTag, which Change combines for the stepping
 * functions. Sleep and WaitForMillisec share Wait, which spends the time of the active RunScript.
 * GlobalFunctions is the table that decides what scripts can call. SetDateTime is not in it and
 * runs its Linux commands through a replaceable runner.
 */
#include "Vantor/script/scriptfunctions.h"

#include "Vantor/core/dbtagobject.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/realtimedb.h"
#include "Vantor/script/runscript.h"
#include "Vantor/script/scripthost.h"
#include "platform/windows/winclock.h"
#include "kernel/items/gvglobal.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QElapsedTimer>
#include <QProcess>
#include <QScriptContext>
#include <QScriptEngine>
#include <QThread>

#include <clocale>
#include <cmath>
#include <cstdio>

namespace
{
ScriptCommandRunner g_runner;

int RunCommand(const QString &program, const QStringList &arguments)
{
    if (g_runner)
        return g_runner(program, arguments);
    // QProcess::execute blocks until the program ends and answers -2 when it did not start and -1
    // when it crashed; both become -1 here.
    const int code = QProcess::execute(program, arguments);
    return code < 0 ? -1 : code;
}

QString TagId(QScriptContext *context)
{
    return RealTimeDB::getIdByTagName(context->argument(0).toString());
}

double ReadTag(const QString &id)
{
    bool ok = false;
    const double value = RealTimeDB::GetDataString(id).toDouble(&ok);   // C locale
    return ok ? value : 0;
}

void WriteTag(const QString &id, double value)
{
    // A whole-number register takes the exact number; one it cannot hold
    // (a fraction, a negative into an unsigned type, past its range) is
    // refused and told by the tag database. Other tags take the text form.
    const DBTagObject *live = RealTimeDB::rtdb.value(id);
    double lo = 0, hi = 0;
    bool whole = false;
    if (live && TagData::numericRange(live->GetDataType(), &lo, &hi, &whole) && whole) {
        // For a range of 0 to 65535, 12 is written as "12", while 12.5 fails the trunc test and -1
        // the lower bound, and both go to SetData. Below 2^53 whole doubles are exact and the cast
        // to qint64 cannot overflow. The six-digit text form would spoil large counts: 1234567
        // would become 1.23457e+06.
        if (std::isfinite(value) && value == std::trunc(value) && value >= lo && value <= hi
            && std::fabs(value) < 9007199254740992.0)
            RealTimeDB::SetDataString(id, QString::number(qint64(value)));
        else
            RealTimeDB::SetData(id, value);
        return;
    }
    RealTimeDB::SetDataString(id, ScriptNumberText(value));
}

// Steps a tag from its value; 0 when the name is not in the tag database.
template<typename Step>
QScriptValue Change(QScriptContext *context, Step step)
{
    const QString id = TagId(context);
    if (id.isEmpty())
        return QScriptValue(0);
    // The script gets the computed number, not a value read back, so it can differ from what the
    // tag then holds, for example after a refused write or six-digit rounding.
    const double value = step(ReadTag(id));
    WriteTag(id, value);
    return QScriptValue(value);
}

// Waits inside the running script's time: the engine's watchdog and the
// window's events go on meanwhile, and a wait past the limit ends the script.
void Wait(qint64 ms)
{
    if (ms <= 0)
        return;
    RunScript *runner = RunScript::Active();
    // No runner means no time limit to respect, so the thread simply sleeps and handles no events
    // meanwhile.
    if (!runner) {
        QThread::msleep(ulong(ms));
        return;
    }
    const qint64 left = runner->RemainingMs();
    // With 2000 ms left, a wait of 3000 lasts 2000 and then expires the script below.
    const qint64 wait = qMin(ms, left);
    QElapsedTimer clock;
    clock.start();
    // Expired() is asked on each round because the guard may end the script during the wait.
    while (clock.elapsed() < wait && !runner->Expired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Measured again because handling events takes time too. Naps of at most 10 ms keep the
        // window responsive without spinning the processor.
        const qint64 rest = wait - clock.elapsed();
        if (rest > 0)
            QThread::msleep(ulong(qMin<qint64>(10, rest)));
    }
    if (ms > left)
        runner->Expire();
}

CScriptHost *Host()
{
    return CScriptHost::instance();
}
}

QString ScriptFormatG(double value, int precision)
{
    char buffer[64];
    // At six digits the longest results, such as -1.23457e-308, fit easily; a much larger
    // precision would be cut off at 63 characters.
    std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
    QString text = QString::fromLatin1(buffer);
    const char *point = std::localeconv()->decimal_point;
    // '%g' writes no thousands separators, so the replacement can only hit the decimal point:
    // "3,5" becomes "3.5".
    if (point && point[0] && point[0] != '.')
        text.replace(QLatin1Char(point[0]), QLatin1Char('.'));
    return text;
}

QString ScriptNumberText(double value)
{
    return ScriptFormatG(value, 6);
}

void StoreNumber(CGVParamObj *tag, double value)
{
    if (!tag)
        return;
    FANY &typed = tag->m_Value;
    // nKind tells which member of the value is in use; only that one is written.
    switch (typed.nKind) {
    case 0:
        typed.bVal = value > 0 ? 1 : 0;
        // The number itself is reduced as well, so m_dCurrentValue agrees with the flag: 2.5 is
        // stored as 1 and -3 as 0.
        value = value > 0 ? 1.0 : 0.0;
        break;
    case 1:
        typed.strVal = ScriptNumberText(value);
        break;
    case 2:
        // The cast cuts the fraction off, but m_dCurrentValue below keeps it: 2.9 gives nVal 2 and
        // a current value of 2.9.
        typed.nVal = int(value);
        break;
    case 3:
        typed.fVal = float(value);
        break;
    case 4:
        typed.dVal = value;
        break;
    default:
        break;
    }
    // The old number must be saved before the next line overwrites it. Both lines run for an
    // unknown kind too.
    tag->m_dPrevValue = tag->m_dCurrentValue;
    tag->m_dCurrentValue = value;
}

QScriptValue GetSysValue(QScriptContext *context, QScriptEngine *)
{
    const QString id = TagId(context);
    // An unknown name gives 0, which a script cannot tell from a tag that holds 0.
    return QScriptValue(id.isEmpty() ? 0.0 : ReadTag(id));
}

QScriptValue GetRealValue(QScriptContext *context, QScriptEngine *engine)
{
    return GetSysValue(context, engine);
}

QScriptValue SetSysValue(QScriptContext *context, QScriptEngine *)
{
    const QString id = TagId(context);
    if (id.isEmpty())
        return QScriptValue(0);
    const double value = context->argument(1).toNumber();
    WriteTag(id, value);
    return QScriptValue(value);
}

QScriptValue SetRealValue(QScriptContext *context, QScriptEngine *)
{
    const QString id = TagId(context);
    if (!id.isEmpty())
        WriteTag(id, context->argument(1).toNumber());
    // The argument goes back as it came, even for an unknown tag: the text "5" stays text.
    // SetSysValue returns a number instead, and 0 for an unknown tag.
    return context->argument(1);
}

QScriptValue AddAIValue(QScriptContext *context, QScriptEngine *)
{
    const double delta = context->argument(1).toNumber();
    return Change(context, [delta](double x) { return x + delta; });
}

QScriptValue SubAIValue(QScriptContext *context, QScriptEngine *)
{
    const double delta = context->argument(1).toNumber();
    return Change(context, [delta](double x) { return x - delta; });
}

QScriptValue StateChange(QScriptContext *context, QScriptEngine *)
{
    // NaN is not 0, so it turns into 0.
    return Change(context, [](double x) { return x == 0 ? 1.0 : 0.0; });
}

QScriptValue SwitchGraphPage(QScriptContext *context, QScriptEngine *)
{
    if (CScriptHost *host = Host())
        host->switchGraphPage(context->argument(0).toString());
    // The answer is 1 with or without a host, so it does not tell whether a page changed.
    return QScriptValue(1);
}

QScriptValue ReturnGraphPage(QScriptContext *, QScriptEngine *)
{
    if (CScriptHost *host = Host())
        host->returnGraphPage();
    return QScriptValue(1);
}

QScriptValue Sleep(QScriptContext *context, QScriptEngine *)
{
    // Widened before multiplying, since 3000000 seconds in milliseconds exceed 32 bits. toInt32
    // drops fractions, so Sleep(2.9) waits 2 seconds and Sleep(0.5) not at all.
    Wait(qint64(context->argument(0).toInt32()) * 1000);
    return QScriptValue(1);
}

QScriptValue WaitForMillisec(QScriptContext *context, QScriptEngine *)
{
    Wait(context->argument(0).toInt32());
    return QScriptValue(1);
}

// The page-element functions change nothing on the page.
QScriptValue HideControlElement(QScriptContext *, QScriptEngine *)
{
    // The name still has to exist: a script that calls an undefined function stops with a
    // ReferenceError.
    return QScriptValue(1);
}

QScriptValue ShowControlElement(QScriptContext *, QScriptEngine *)
{
    return QScriptValue(1);
}

QScriptValue EnableControlElement(QScriptContext *, QScriptEngine *)
{
    return QScriptValue(1);
}

QScriptValue DisableControlElement(QScriptContext *, QScriptEngine *)
{
    return QScriptValue(1);
}

QScriptValue MoveControlElement(QScriptContext *, QScriptEngine *)
{
    return QScriptValue(1);
}

QScriptValue BlinkControlElement(QScriptContext *, QScriptEngine *)
{
    return QScriptValue(1);
}

QScriptValue StopBlinkControlElement(QScriptContext *, QScriptEngine *)
{
    return QScriptValue(1);
}

namespace
{

// The Windows form. The six values are local time, as operators read them
// and as the Linux form takes them; the system call wants UTC. Fields that
// make no local time go on as given, for the system to refuse.
QScriptValue SetSystemDateTime(const int (&part)[6])
{
    WORD field[6];
    // Only the low 16 bits are kept, so -1 becomes 65535 and fails the validity check below.
    for (int i = 0; i < 6; ++i)
        field[i] = WORD(quint32(part[i]) & 0xFFFF);
    SYSTEMTIME time;
    // Supplies the milliseconds, which the six values do not carry.
    GetSystemTime(&time);
    const QDate date(field[0], field[1], field[2]);
    const QTime clock(field[3], field[4], field[5], time.wMilliseconds);
    if (date.isValid() && clock.isValid()) {
        // The shift can cross midnight, so the date is replaced too: at UTC+2, 00:30 on 1 May
        // becomes 22:30 on 30 April.
        const QDateTime utc = QDateTime(date, clock, Qt::LocalTime).toUTC();
        field[0] = WORD(utc.date().year());
        field[1] = WORD(utc.date().month());
        field[2] = WORD(utc.date().day());
        field[3] = WORD(utc.time().hour());
        field[4] = WORD(utc.time().minute());
        field[5] = WORD(utc.time().second());
    }
    time.wYear = field[0];
    time.wMonth = field[1];
    time.wDay = field[2];
    time.wHour = field[3];
    time.wMinute = field[4];
    time.wSecond = field[5];
    return QScriptValue(SetSystemTime(&time) ? 1 : 0);
}

} // namespace

QScriptValue SetDateTime(QScriptContext *context, QScriptEngine *)
{
    int part[6];
    // A missing argument is undefined and turns into 0.
    for (int i = 0; i < 6; ++i)
        part[i] = context->argument(i).toInt32();
    if (GV_GLOBAL::IsWindowsForm())
        return SetSystemDateTime(part);
    // Argument lists, never a shell: nothing in the numbers can become a command.
    const QList<QPair<QString, QStringList>> commands = {
        {QStringLiteral("date"), {QStringLiteral("-s"), QStringLiteral("%1/%2/%3").arg(part[1]).arg(part[2]).arg(part[0])}},
        {QStringLiteral("date"), {QStringLiteral("-s"), QStringLiteral("%1:%2:%3").arg(part[3]).arg(part[4]).arg(part[5])}},
        {QStringLiteral("hwclock"), {QStringLiteral("-w")}},
    };
    // The order matters: setting a date alone puts the clock at midnight, the time is then set on
    // that day, and hwclock copies the result last.
    for (const auto &command : commands) {
        const int code = RunCommand(command.first, command.second);
        if (code != 0) {
            // A half-set clock is not copied to the hardware clock.
            qWarning().noquote() << QStringLiteral("SetDateTime: %1 %2 failed with %3")
                                        .arg(command.first, command.second.join(QLatin1Char(' ')))
                                        .arg(code);
            break;
        }
    }
    return QScriptValue(1);
}

void SetScriptCommandRunner(const ScriptCommandRunner &runner)
{
    // An empty function brings QProcess back.
    g_runner = runner;
}

namespace
{
using Native = QScriptValue (*)(QScriptContext *, QScriptEngine *);
const QList<QPair<const char *, Native>> &GlobalFunctions()
{
    // Registration and the list of names both read this table, so they cannot drift apart. An
    // entry added here becomes callable by every script on a prepared engine.
    static const QList<QPair<const char *, Native>> functions = {
        {"SwitchGraphPage", SwitchGraphPage},
        {"ReturnGraphPage", ReturnGraphPage},
        {"SetRealValue", SetRealValue},
        {"AddAIValue", AddAIValue},
        {"SubAIValue", SubAIValue},
        {"GetRealValue", GetRealValue},
        {"StateChange", StateChange},
        {"SetSysValue", SetSysValue},
        {"GetSysValue", GetSysValue},
        {"Sleep", Sleep},
        {"WaitForMillisec", WaitForMillisec},
        {"HideControlElement", HideControlElement},
        {"ShowControlElement", ShowControlElement},
        {"EnableControlElement", EnableControlElement},
        {"DisableControlElement", DisableControlElement},
        {"MoveControlElement", MoveControlElement},
        {"BlinkControlElement", BlinkControlElement},
        {"StopBlinkControlElement", StopBlinkControlElement},
    };
    return functions;
}
}

void AddGlobalScriptFunctions(QScriptEngine *engine)
{
    QScriptValue global = engine->globalObject();
    // The 0 is only the function's reported length; arguments are still read by index.
    for (const auto &function : GlobalFunctions())
        global.setProperty(QLatin1String(function.first), engine->newFunction(function.second, 0));
}

QStringList GlobalScriptFunctionNames()
{
    QStringList names;
    for (const auto &function : GlobalFunctions())
        names << QLatin1String(function.first);
    return names;
}
