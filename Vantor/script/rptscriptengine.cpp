/*
 * Runs page scripts in a QtScript engine under limits on time, heap and nesting, and supplies the
 * global functions they call. The constructor installs those functions and publishes a parent, if
 * there is one, as "form"; addObject adds further host objects. evaluate arms the guard for the
 * outermost script, and scripts nested inside it share that one budget. A failure leaves its line
 * in m_nErrorLine and may open a message box. The numeric helpers turn script arguments into
 * doubles and saturate results to 32-bit integers.
 */
#include "Vantor/script/rptscriptengine.h"

#include "Vantor/script/runscript.h"
#include "Vantor/script/scriptfunctions.h"
#include "Vantor/script/scripthost.h"
#include "kernel/geometry/gvmessagebox.h"

#include <QColor>
#include <QDebug>
#include <QPointer>
#include <QScriptContext>

#include <cmath>
#include <limits>

namespace
{
// Nested evaluations (a script running another through the page) deeper
// than this are refused: a timer script re-entered on every tick would
// otherwise recurse without end.
const int kMaxDepth = 16;

// Converting an out-of-range double to int is undefined in C++, so values saturate first: 3e9
// becomes 2147483647. NaN fails both range comparisons and needs its own test.
int Clamp32(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(value);
}

// A missing argument is undefined, whose text is no number, so it counts as 0.
double NumberArg(QScriptContext *context, int i)
{
    return ScriptArgumentNumber(context->argument(i));
}

// A missing argument arrives as the text "undefined": ToUpper() without arguments returns
// "UNDEFINED".
QString TextArg(QScriptContext *context, int i)
{
    return context->argument(i).toString();
}

QScriptValue funcAggregate(QScriptContext *, QScriptEngine *)
{
    return QScriptValue(0);
}

// Replaces every occurrence, matching case: Replace("aXa", "a", "b") gives "bXb". The script's own
// string is unchanged because the work is done on a local copy.
QScriptValue funcReplace(QScriptContext *context, QScriptEngine *)
{
    QString text = TextArg(context, 0);
    return QScriptValue(text.replace(TextArg(context, 1), TextArg(context, 2), Qt::CaseSensitive));
}

QScriptValue funcToUpper(QScriptContext *context, QScriptEngine *)
{
    return QScriptValue(TextArg(context, 0).toUpper());
}

QScriptValue funcToLower(QScriptContext *context, QScriptEngine *)
{
    return QScriptValue(TextArg(context, 0).toLower());
}

QScriptValue funcNumberToWords(QScriptContext *context, QScriptEngine *)
{
    // The text is discarded, but the conversion still runs an object's own toString. The result
    // comes from the second argument alone.
    TextArg(context, 0);
    return QScriptValue(ScriptFormatG(NumberArg(context, 1), 6));
}

QScriptValue funcFrac(QScriptContext *context, QScriptEngine *)
{
    return QScriptValue(ScriptFrac(NumberArg(context, 0)));
}

QScriptValue funcFloor(QScriptContext *context, QScriptEngine *)
{
    return QScriptValue(ScriptFloor(NumberArg(context, 0)));
}

QScriptValue funcCeil(QScriptContext *context, QScriptEngine *)
{
    return QScriptValue(ScriptCeil(NumberArg(context, 0)));
}

QScriptValue funcRound(QScriptContext *context, QScriptEngine *)
{
    return QScriptValue(ScriptRound(NumberArg(context, 0)));
}

QScriptValue funcDebug(QScriptContext *context, QScriptEngine *)
{
    qDebug().noquote() << TextArg(context, 0);
    return QScriptValue(QString());
}

// A single component outside 0 to 255 makes the whole colour invalid instead of being clamped, so
// QColor(300, 0, 0) is not red. Missing components convert to 0, and alpha is fixed at 255.
QScriptValue qcolorValue(QScriptContext *context, QScriptEngine *engine)
{
    const int r = context->argument(0).toInt32();
    const int g = context->argument(1).toInt32();
    const int b = context->argument(2).toInt32();
    const auto inRange = [](int c) { return c >= 0 && c <= 255; };
    const QColor color = inRange(r) && inRange(g) && inRange(b) ? QColor(r, g, b, 255) : QColor();
    return engine->toScriptValue(color);
}
}

// Rounds to the nearest integer with halves going up, towards positive infinity: 2.5 gives 3 and
// -2.5 gives -2.
int ScriptRound(double value)
{
    // Without this test negative infinity would reach the subtraction below, become NaN and end as
    // 0 instead of the smallest int.
    if (std::isnan(value) || std::isinf(value))
        return Clamp32(value);
    if (value >= 0)
        return Clamp32(std::trunc(value + 0.5));
    // Steps to an integer below the value, then adds back the rounded distance. For -2.5, i is -3,
    // the distance plus 0.5 is 1.0, and the sum is -2. For -2.6 it is 0.9, which truncates to 0
    // and leaves -3.
    const double i = std::trunc(value - 1);
    return Clamp32(i + std::trunc(value - i + 0.5));
}

int ScriptFloor(double value)
{
    return Clamp32(std::floor(value));
}

int ScriptCeil(double value)
{
    return Clamp32(std::ceil(value));
}

// Returns the fraction as rounded hundredths, not as a fraction: 3.256 gives 26. The fraction is
// measured from the floor, so -1.25 gives 75, and 0.999 rounds up to 100.
int ScriptFrac(double value)
{
    if (!std::isfinite(value))
        return 0;
    return Clamp32(std::trunc(100.0 * (value - std::floor(value)) + 0.5));
}

// Converts through the value's text rather than by the script language's number rules, so true
// gives 0, not 1, and " 12 " gives 12. Text that is no number gives 0.
double ScriptArgumentNumber(const QScriptValue &value)
{
    const QString text = value.toString().trimmed();
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (ok)
        return number;
    // The language's own texts of the values that have no digits.
    if (text == QLatin1String("NaN"))
        return std::numeric_limits<double>::quiet_NaN();
    if (text == QLatin1String("Infinity") || text == QLatin1String("+Infinity"))
        return std::numeric_limits<double>::infinity();
    if (text == QLatin1String("-Infinity"))
        return -std::numeric_limits<double>::infinity();
    return 0.0;
}

RptScriptEngine::RptScriptEngine(QObject *parent) : QScriptEngine(parent), m_guard(this)
{
    // The page keeps repainting and its timers keep firing while a script runs.
    setProcessEventsInterval(100);

    AddPageFunctions(this);
    if (parent)
        globalObject().setProperty(QStringLiteral("form"), newQObject(parent, QScriptEngine::QtOwnership));
}

// Works on the engine passed in and sets ordinary global properties: a later setProperty with the
// same name, or a script assignment, replaces the function.
void RptScriptEngine::AddPageFunctions(QScriptEngine *engine)
{
    QScriptValue global = engine->globalObject();
    global.setProperty(QStringLiteral("SUM"), engine->newFunction(funcAggregate));
    global.setProperty(QStringLiteral("Replace"), engine->newFunction(funcReplace));
    global.setProperty(QStringLiteral("ToUpper"), engine->newFunction(funcToUpper));
    global.setProperty(QStringLiteral("ToLower"), engine->newFunction(funcToLower));
    global.setProperty(QStringLiteral("NumberToWords"), engine->newFunction(funcNumberToWords));
    global.setProperty(QStringLiteral("Frac"), engine->newFunction(funcFrac));
    global.setProperty(QStringLiteral("Floor"), engine->newFunction(funcFloor));
    global.setProperty(QStringLiteral("Ceil"), engine->newFunction(funcCeil));
    global.setProperty(QStringLiteral("Round"), engine->newFunction(funcRound));
    global.setProperty(QStringLiteral("debug"), engine->newFunction(funcDebug));
    global.setProperty(QStringLiteral("QColor"), engine->newFunction(qcolorValue));
}

// Signatures as plain text, built on the first call and shared by later ones. Nothing here binds
// them to the "form" object or checks them against it, so a changed page member has to be changed
// here too. Names are case-sensitive: closePage and ClosePage are separate entries.
const QStringList &RptScriptEngine::FormMembers()
{
    static const QStringList members = {
        QStringLiteral("signal void changeGraphPageName(QString)"),
        QStringLiteral("void UpdateCanvas()"),
        QStringLiteral("long GetCanvasWidth()"),
        QStringLiteral("long GetCanvasHeight()"),
        QStringLiteral("void refreshGraphPage()"),
        QStringLiteral("void OnTimer1()"),
        QStringLiteral("void OnTimer2()"),
        QStringLiteral("void OnDragTimer()"),
        QStringLiteral("void OnOpen()"),
        QStringLiteral("void OnClose()"),
        QStringLiteral("bool OnLogon()"),
        QStringLiteral("void OnHelp()"),
        QStringLiteral("void closePage()"),
        QStringLiteral("void ShowDlg(QString)"),
        QStringLiteral("void ClearShapeHosts()"),
        QStringLiteral("void SetGridX(int)"),
        QStringLiteral("void SetGridY(int)"),
        QStringLiteral("void RunScript(QString)"),
        QStringLiteral("void spinValueChange(int)"),
        QStringLiteral("void onTimeChanged(QTime)"),
        QStringLiteral("void onDateChanged(QDate)"),
        QStringLiteral("void onDateTimeChanged(QDateTime)"),
        QStringLiteral("void setShapeValue(int)"),
        QStringLiteral("void clickOnList()"),
        QStringLiteral("void slot_show_groupname(QAction*)"),
        QStringLiteral("qlonglong FindShapeWithKey1(QString)"),
        QStringLiteral("qlonglong FindShapeWithKey2(QString)"),
        QStringLiteral("qlonglong FindShapeWithKey3(QString)"),
        QStringLiteral("qlonglong FindShapeWithKeyInComp1(qlonglong,QString)"),
        QStringLiteral("qlonglong GetFocusShape()"),
        QStringLiteral("qlonglong HitTest(int,int)"),
        QStringLiteral("qlonglong GetHit()"),
        QStringLiteral("long XPos(qlonglong)"),
        QStringLiteral("long YPos(qlonglong)"),
        QStringLiteral("long XWidth(qlonglong)"),
        QStringLiteral("long XHeight(qlonglong)"),
        QStringLiteral("void PositionShape(qlonglong,long,long,long,long)"),
        QStringLiteral("void MoveShape(qlonglong,int,int)"),
        QStringLiteral("void MoveCenterTo(qlonglong,long,long)"),
        QStringLiteral("void ScaleFromCenter(qlonglong,double,double)"),
        QStringLiteral("void RotateFromCenter(qlonglong,short)"),
        QStringLiteral("double GetCurrentValue(qlonglong)"),
        QStringLiteral("void SetCurrentValue(qlonglong,double)"),
        QStringLiteral("QString GetCurrentText(qlonglong)"),
        QStringLiteral("void SetCurrentText(qlonglong,QString)"),
        QStringLiteral("void UpdateControl(qlonglong)"),
        QStringLiteral("qlonglong CreateShape(int,int,int,int,int)"),
        QStringLiteral("qlonglong Clone(qlonglong)"),
        QStringLiteral("void InsertObj(qlonglong)"),
        QStringLiteral("void RemoveShape(qlonglong)"),
        QStringLiteral("void ClosePage()"),
        QStringLiteral("bool AddBoolUserProperty(qlonglong,long,bool)"),
        QStringLiteral("bool AddStringUserProperty(qlonglong,long,QString)"),
        QStringLiteral("bool AddIntUserProperty(qlonglong,long,long)"),
        QStringLiteral("bool AddFloatUserProperty(qlonglong,long,float)"),
        QStringLiteral("bool AddDoubleUserProperty(qlonglong,long,double)"),
        QStringLiteral("bool AddColorUserProperty(qlonglong,long,long)"),
        QStringLiteral("void ShapeBool(qlonglong,long,bool)"),
        QStringLiteral("void ShapeString(qlonglong,long,QString)"),
        QStringLiteral("void ShapeInt(qlonglong,long,long)"),
        QStringLiteral("void ShapeFloat(qlonglong,long,float)"),
        QStringLiteral("void ShapeDouble(qlonglong,long,double)"),
        QStringLiteral("void ShapeColor(qlonglong,long,long)"),
        QStringLiteral("bool BoolProp(qlonglong,long)"),
        QStringLiteral("QString StringProp(qlonglong,long)"),
        QStringLiteral("long IntProp(qlonglong,long)"),
        QStringLiteral("float FloatProp(qlonglong,long)"),
        QStringLiteral("double DoubleProp(qlonglong,long)"),
        QStringLiteral("long ColorProp(qlonglong,long)"),
        QStringLiteral("void ShowMsg(QString)"),
        QStringLiteral("void MsgNumber(int)"),
    };
    return members;
}

RptScriptEngine::~RptScriptEngine() = default;

// The object needs its objectName before this call, because the global is created under the name
// it has now. Null is ignored, an equal name replaces the earlier global, and the caller keeps
// ownership.
void RptScriptEngine::addObject(QObject *object)
{
    if (object)
        globalObject().setProperty(object->objectName(), newQObject(object, QScriptEngine::QtOwnership));
}

// Asked anew for each outermost script, so a changed setting applies from the next run. Without a
// host or runner the default is used.
int RptScriptEngine::TimeLimit() const
{
    CScriptHost *host = CScriptHost::instance();
    RunScript *runner = host ? host->Script() : nullptr;
    return runner ? runner->TimeLimit() : int(RunScript::DefaultTimeLimit);
}

// Counted in units of 1024 * 1024 bytes; evaluate does the conversion.
int RptScriptEngine::HeapLimit() const
{
    CScriptHost *host = CScriptHost::instance();
    RunScript *runner = host ? host->Script() : nullptr;
    return runner ? runner->HeapLimit() : int(RunScript::DefaultHeapLimit);
}

// The file name and line arguments are ignored, so error lines count from the start of the program
// text. QScriptEngine::evaluate is not virtual: a call through a base pointer bypasses the depth
// check, the guard and the error report.
QScriptValue RptScriptEngine::evaluate(const QString &program, const QString &, int)
{
    // Levels 0 to 15 may run. Expired matters for nested scripts, whose outer script has used up
    // the shared budget; at depth 0 it would speak of an earlier run, since Arm is still to come.
    if (m_nDepth >= kMaxDepth || (m_nDepth > 0 && m_guard.Expired())) {
        qWarning().noquote() << QStringLiteral("Run Script: nested page script skipped");
        return QScriptValue();
    }
    // Taken before the depth changes, so that the same call arms and disarms the guard. If nested
    // scripts armed it again, each would renew the time and a chain of them could outlast the
    // limit.
    const bool top = m_nDepth == 0;
    if (top) {
        // Widened before multiplying: 2048 * 1024 * 1024 is already one more than a 32-bit int
        // holds.
        m_guard.SetHeapLimit(qint64(HeapLimit()) * 1024 * 1024);
        m_guard.Arm(TimeLimit());
    }
    ++m_nDepth;
    // Events are processed while this runs, so a timer or slot can enter evaluate again; m_nDepth
    // tells such calls from outermost ones. The qualified name reaches the base class instead of
    // recursing.
    const QScriptValue result = QScriptEngine::evaluate(program);
    --m_nDepth;
    if (top)
        m_guard.Disarm();
    // Nothing of the script goes to the daily log: a page's timer script
    // would write itself there every second for the months a panel runs.
    // The page records the failure as one event.
    if (!hasUncaughtException()) {
        // Zero means that the last evaluated script left no uncaught exception.
        m_nErrorLine = 0;
        return result;
    }

    // The guard is asked for the line when the engine reports none.
    int line = uncaughtExceptionLineNumber();
    if (line <= 0)
        line = m_guard.UncaughtLine();
    m_nErrorLine = line;
    // Built before the box opens, because scripts run during the box can replace the engine's
    // current exception.
    const QString message = QStringLiteral("uncaught exception at line") + QString::number(line) +
                            QStringLiteral(":") + uncaughtException().toString();
    // One box per script text, and never a second one over an open box: a
    // broken timer script would otherwise stack a box every tick.
    if (!m_bBoxOpen && !m_shownTexts.contains(program)) {
        // Recorded only when its box is about to open. A script failing while another box is open
        // is not recorded and can still get its own box at a later failure.
        m_shownTexts.insert(program);
        m_bBoxOpen = true;
        // The box runs an event loop in which the page may close and delete this engine. The
        // pointer then becomes null and the member must not be written; after that the function
        // touches only its local result.
        QPointer<RptScriptEngine> self(this);
        AfxMessageBox(message);
        if (self)
            m_bBoxOpen = false;
    }
    return result;
}
