/*
 * Tests the parser as an object: how its definitions, current expression, kept texts and copies
 * act on each other. Typically a slot binds local doubles by address, compiles a text and changes
 * the doubles between evaluations, so those doubles must live as long as the parser reads them.
 * Results of evaluate, evaluateCached and evaluateKept are held against a fresh parser, a walk
 * over the compiled records or numbers worked out by hand. The fakes at the top stand in for the
 * tag database, the variable factory and items with side effects or changed arithmetic.
 */
#include "parser/hmibuiltins.h"
#include "parser/hmicalcparser.h"
#include "parser/hmidoublevector.h"
#include "parser/hmitagsourcei.h"

#include "parsertestutil.h"
#include "testitems.h"

#include <QtTest/QtTest>

#include <algorithm>
#include <cmath>

namespace {

// A project's tags as the tag database would hand them to the parser.
class FakeTags : public HMITagSourceI
{
public:
    int tagCount() const override { return int(tags.size()); }
    // The index must be from 0 to tagCount() - 1; the vector does not check it.
    HMITagValue tagAt(int index) const override { return tags[size_t(index)]; }
    std::vector<HMITagValue> tags;
};

class CountingFactory : public HMIVariableFactoryI
{
public:
    explicit CountingFactory(int *made) : m_made(made) {}
    // Each call makes a new variable worth 42 and raises the test's counter.
    HMIVariableI *create(const char *name) override
    {
        ++*m_made;
        return new TestVar(name, 42);
    }
    // The copy shares the counter through the pointer, so variables made by any spawned factory
    // are counted together.
    HMIVariableFactoryI *spawn() const override { return new CountingFactory(m_made); }

private:
    int *m_made;
};

// A function that writes into a caller's double while an expression runs.
class WritingFunc : public HMIFunctionI
{
public:
    explicit WritingFunc(double *target) : m_target(target) {}
    const char *getSymbol() const override { return "poke"; }
    const char *getHelpString() const override { return ""; }
    const char *getDescription() const override { return ""; }
    // The write is a side effect. Were the call constant, poke(50) could be worked out while
    // compiling and would not write at each evaluation.
    bool isConstant() const override { return false; }
    double evaluate(unsigned, const double *a) override
    {
        *m_target = a[0];
        // Returning 0 keeps the call out of sums: poke(50)+x shows just the value that was read
        // for x.
        return 0.0;
    }
    int getNbArgs() const override { return 1; }
    HMIFunctionI *spawn() const override { return new WritingFunc(m_target); }

private:
    double *m_target;
};

// A built-in operator whose subclass computes something else.
class TimesTenAdd : public HMIAddOp
{
public:
    double evaluate(unsigned, const double *a) override { return (a[0] + a[1]) * 10; }
    // Needed so that a copy keeps the changed arithmetic; the inherited spawn knows nothing of
    // this class.
    HMIOperatorI *spawn() const override { return new TimesTenAdd; }
};

} // namespace

class tst_HMICalcParser : public QObject
{
    Q_OBJECT

private slots:
    void newParser();
    void compileOnceEvaluateOften();
    void usedVariables_data();
    void usedVariables();
    void redefineVariable();
    void cachedTextsEvaluateAsCompiled();
    void cachedTextsFollowDefinitions();
    void keptTextsRunInPlace();
    void keptTextsGoWithDefinitions_data();
    void keptTextsGoWithDefinitions();
    void variablesReadBeforeItemsRun_data();
    void variablesReadBeforeItemsRun();
    void subclassedBuiltinKeepsItsEvaluate();
    void repeatedEvaluationMatchesRecordWalk_data();
    void repeatedEvaluationMatchesRecordWalk();
    void automaticDefinition();
    void factoryKeptOrReplaced();
    void assignmentCopiesDefinitions();
    void copiesAreIndependent();
    void batchWithVectors();
    void vectorWithoutValuesGivesNaN();
    void finiteAndNaN_data();
    void finiteAndNaN();
    void longListMatchesPieces();
    void undefineResets();
    void textsAsQString();
    void resetVariablesFromTags_data();
    void resetVariablesFromTags();
};

void tst_HMICalcParser::newParser()
{
    HMICalcParser parser;
    QCOMPARE(parser.getNbDefinedVars(), 0u);
    QCOMPARE(parser.getNbDefinedConsts(), 1u);
    QCOMPARE(parser.getNbDefinedOps(), 17u);
    QCOMPARE(parser.getNbDefinedFuncs(), 30u);
    QCOMPARE(parser.getSyntax().m_decimalPoint, '.');
    QCOMPARE(parser.getSyntax().m_argSeparator, ',');
    QVERIFY(!parser.isAutoVarDefinitionEnabled());
    // With nothing compiled, evaluate gives NaN instead of throwing, and the empty expression
    // counts as constant.
    QVERIFY(std::isnan(parser.evaluate()));
    QVERIFY(parser.isConstant());
    QVERIFY(parser.isNaN());
    QVERIFY(std::isnan(parser.getNaN()));
    std::string name;
    double value;
    parser.getConst(0, name, value);
    QCOMPARE(name, std::string("NaN"));
    QVERIFY(std::isnan(value));
    parser.useLocaleSettings();
}

void tst_HMICalcParser::compileOnceEvaluateOften()
{
    HMICalcParser parser;
    double x = 2;
    parser.defineVar("x", &x);
    parser.compile("x+1");
    QCOMPARE(parser.evaluate(), 3.0);
    // The parser holds the address of x, so the new value shows without compiling again.
    x = 5;
    QCOMPARE(parser.evaluate(), 6.0);
    QCOMPARE(parser.getExpression(), std::string("x+1"));
    parser.compile("1+2");
    QVERIFY(parser.isConstant());
    QCOMPARE(parser.evaluate(), 3.0);
}

void tst_HMICalcParser::usedVariables_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::newRow("defined") << false;
    QTest::newRow("automatic") << true;
}

void tst_HMICalcParser::usedVariables()
{
    QFETCH(bool, automatic);
    HMICalcParser parser;
    double x = 1, y = 2;
    if (automatic) {
        // Nothing is defined beforehand here: x and y come into being when a text first names
        // them. The locals stay unused, since the slot checks names and counts, not values.
        parser.enableAutoVarDefinition(true);
    } else {
        parser.defineVar("x", &x);
        parser.defineVar("y", &y);
    }
    parser.evaluate("x+1");
    QCOMPARE(parser.getNbUsedVars(), 1u);
    parser.evaluate("x+y");
    QCOMPARE(parser.getNbUsedVars(), 2u);
    QCOMPARE(parser.getUsedVar(1), std::string("y"));
    parser.evaluate("1+2");
    // Both variables are still defined; the list describes the last text, which uses none, so
    // index 0 is already out of range and throws below.
    QCOMPARE(parser.getNbUsedVars(), 0u);
    QCOMPARE(catchError([&] { parser.getUsedVar(0); }).id, QString("HMIDEFEXCEP_ItemNotFound"));
}

void tst_HMICalcParser::redefineVariable()
{
    HMICalcParser parser;
    double x = 10, twelve = 12, y = 0;
    parser.defineVar("x", &x);
    parser.compile("x");
    QCOMPARE(parser.evaluate(), 10.0);
    // No compile follows: the compiled x has to pick up its new definition by itself, and once
    // more when it goes back to a bound double.
    parser.redefineVar(new TestVar("x", 11));
    QCOMPARE(parser.evaluate(), 11.0);
    parser.redefineVar("x", &twelve);
    QCOMPARE(parser.evaluate(), 12.0);
    QCOMPARE(parser.getExpression(), std::string("x"));

    // redefineVar needs a name that is already defined; y is not defined yet.
    const CaughtError e = catchError([&] { parser.redefineVar("y", &y); });
    QCOMPARE(e.id, QString("HMIDEFEXCEP_ItemNotFound"));
    QVERIFY(std::isnan(parser.evaluate()));  // the failure reset the expression

    parser.defineVar("y", &y);
    parser.compile("x*2");
    // Redefining y, which the compiled text does not use, leaves that text working: 12 * 2 = 24.
    parser.redefineVar(new TestVar("y", 5));
    QCOMPARE(parser.evaluate(), 24.0);
    QCOMPARE(parser.getVarBySymbol("y")->evaluate(0, nullptr), 5.0);
}

// Texts evaluated through the cache, interleaved and over and over, give
// what compiling each anew gives, whatever else was compiled between, and
// the used variables are those of the text last evaluated. Texts that do
// not compile throw every time without disturbing the others, and far more
// texts than are kept still come out right.
void tst_HMICalcParser::cachedTextsEvaluateAsCompiled()
{
    HMICalcParser cached, fresh;
    double x = 3, y = -2, z = 0.5;
    // Both parsers are bound to the same three doubles, so any difference comes from the cache.
    for (HMICalcParser *p : { &cached, &fresh }) {
        p->defineVar("x", &x);
        p->defineVar("y", &y);
        p->defineVar("z", &z);
    }
    const char *texts[] = { "x+1", "x*y-z", "max(x,y)*2", "x>2", "(x+y)*(x-y)/z", "y", "sqrt(x*x)+z*z",
                            "x+y+z", "if(x>y,x,y)", "-x" };
    for (int round = 0; round < 40; ++round) {
        // New values each round, so a cache that kept results instead of compiled texts would
        // fail. x starts at -7 and y at 11, and x passes y at round 11, which turns the comparison
        // and the if.
        x = round * 0.75 - 7;
        y = 11 - round;
        for (int i = 0; i < 10; ++i) {
            // 7 and 10 share no factor, so a round visits each of the ten texts once, in an order
            // that starts elsewhere each time: round 0 goes 0, 7, 4, 1 and so on.
            const char *text = texts[(i * 7 + round) % 10];
            QCOMPARE(cached.evaluateCached(text), fresh.evaluate(text));
            QCOMPARE(cached.getExpression(), std::string(text));
            QCOMPARE(cached.getNbUsedVars(), fresh.getNbUsedVars());
            for (unsigned v = 0; v < fresh.getNbUsedVars(); ++v)
                QCOMPARE(cached.getUsedVar(v), fresh.getUsedVar(v));
        }
        if (round % 5 == 0) {
            QCOMPARE(catchError([&] { cached.evaluateCached("2*(x"); }).id,
                     catchError([&] { fresh.evaluate("2*(x"); }).id);
            // The second attempt must throw as well; a text that failed must not be served as if
            // it had been compiled.
            QVERIFY(!catchError([&] { cached.evaluateCached("2*(x"); }).id.isEmpty());
            // A plain compile between cached ones takes nothing from them.
            cached.compile("z*100");
            QCOMPARE(cached.evaluate(), 50.0);
        }
    }
    for (int i = 0; i < 5000; ++i) {
        // Each number makes a different text, so the cache has to let go of older ones along the
        // way.
        const std::string text = "x+" + std::to_string(i);
        QCOMPARE(cached.evaluateCached(text.c_str()), x + i);
    }
    for (const char *text : texts)
        QCOMPARE(cached.evaluateCached(text), fresh.evaluate(text));
    // This text ran early in the loop above. Whether it is still kept or has to be compiled anew,
    // the result is the same.
    QCOMPARE(cached.evaluateCached("x+17"), x + 17);
}

// What was kept goes with any change of the definitions: a text meets the
// variable, constant or function defined now.
void tst_HMICalcParser::cachedTextsFollowDefinitions()
{
    HMICalcParser parser;
    double x = 1, other = 40, y = 2;
    parser.defineVar("x", &x);
    QCOMPARE(parser.evaluateCached("x*10"), 10.0);
    QCOMPARE(parser.evaluateCached("x+1"), 2.0);
    parser.redefineVar("x", &other);
    // Both kept texts were compiled with x bound to the first double; running them unchanged would
    // give 10 instead of 40 * 10.
    QCOMPARE(parser.evaluateCached("x*10"), 400.0);
    QCOMPARE(parser.evaluateCached("x+1"), 41.0);
    parser.undefineVar("x");
    // The kept form must not hide that x is gone: the text fails as a new one would.
    QCOMPARE(catchError([&] { parser.evaluateCached("x*10"); }).id, QString("HMIPARSINGEXCEP_UndefinedVar"));
    parser.defineVar("x", &y);
    QCOMPARE(parser.evaluateCached("x*10"), 20.0);
    QCOMPARE(parser.evaluateCached("x+1"), 3.0);
    QCOMPARE(catchError([&] { parser.evaluateCached("k+x"); }).id, QString("HMIPARSINGEXCEP_UndefinedVar"));
    parser.defineConst("k", 100);
    // The same text failed a moment ago. The failure must not be remembered once k exists: 100 + 2
    // = 102.
    QCOMPARE(parser.evaluateCached("k+x"), 102.0);
    parser.undefineAllVars();
    QCOMPARE(catchError([&] { parser.evaluateCached("x+1"); }).id, QString("HMIPARSINGEXCEP_UndefinedVar"));
    // Copies start without what the original kept.
    parser.defineVar("x", &x);
    QCOMPARE(parser.evaluateCached("x+1"), 2.0);
    HMICalcParser copy(parser);
    QCOMPARE(copy.evaluateCached("x+1"), 2.0);
    QCOMPARE(copy.evaluateCached("x*10"), 10.0);
}

// Every variable is read once, before any item runs, even when an item
// changes the double a variable is bound to.
// A kept text runs without becoming the current expression, and reads
// the variables' values of the moment.
void tst_HMICalcParser::keptTextsRunInPlace()
{
    HMICalcParser parser;
    double x = 3, y = 4;
    parser.defineVar("x", &x);
    parser.defineVar("y", &y);
    double value = -1;
    // This text has not been evaluated yet, so the call returns false and leaves value as it was.
    QVERIFY(!parser.evaluateKept("x*y+1", value));
    QCOMPARE(value, -1.0);
    const char *texts[] = { "x*y+1", "x>y", "sqrt(x*x+y*y)", "max(x,y)-2" };
    for (int round = 0; round < 3; ++round)
        for (const char *text : texts)
            parser.evaluateCached(text);
    // The last text run by evaluateCached is the current one. It is missing from the loop below
    // because evaluateKept does not run the current text.
    QCOMPARE(parser.getExpression(), std::string("max(x,y)-2"));
    for (int round = 0; round < 20; ++round) {
        x = round * 1.5 - 6;
        y = 9 - round;
        for (const char *text : { "x*y+1", "x>y", "sqrt(x*x+y*y)" }) {
            // A new parser for each comparison, so nothing compiled earlier can affect the
            // expected value.
            HMICalcParser fresh;
            fresh.defineVar("x", &x);
            fresh.defineVar("y", &y);
            QVERIFY2(parser.evaluateKept(text, value), text);
            QCOMPARE(value, fresh.evaluate(text));
        }
        // Running kept texts must leave the current expression in place, ready to read x and y as
        // they are now.
        QCOMPARE(parser.getExpression(), std::string("max(x,y)-2"));
        QCOMPARE(parser.evaluate(), std::max(x, y) - 2);
    }
    // A handle runs the same until a kept text is taken out again.
    HMIEvalProgram *kept = parser.findKept("x*y+1");
    QVERIFY(kept);
    // A handle from findKept can be used while this number stays the same; once it has changed,
    // the handle has to be looked up again.
    const unsigned long long generation = parser.keptGeneration();
    x = 5;
    y = 7;
    // runKept is called without a parser object, yet reads the new doubles: 5 * 7 + 1 = 36.
    QCOMPARE(HMICalcParser::runKept(kept), 36.0);
    QCOMPARE(parser.evaluateCached("x>y"), 0.0);
    // Evaluating x>y made it the current expression, which took it out of the kept ones and moved
    // the generation on.
    QVERIFY(parser.keptGeneration() != generation);
    QVERIFY(!parser.findKept("x>y"));
    // A text that was not taken out keeps its program at the same address.
    QCOMPARE(parser.findKept("x*y+1"), kept);
    // The current text is not kept: the caller evaluates it as it stands;
    // the one it replaced is.
    QVERIFY(!parser.evaluateKept("x>y", value));
    // max(5, 7) - 2 = 5. This text became kept when x>y replaced it as the current one.
    QVERIFY(parser.evaluateKept("max(x,y)-2", value));
    QCOMPARE(value, 5.0);
    QVERIFY(!parser.evaluateKept("x+y", value));
    // A null text is answered with false, like a text that is not kept.
    QVERIFY(!parser.evaluateKept(nullptr, value));
}

void tst_HMICalcParser::keptTextsGoWithDefinitions_data()
{
    // The number picks the case of the switch in the test. Cases 3 and 4 add a name the kept texts
    // do not use, and even that must drop them.
    QTest::addColumn<int>("change");
    QTest::newRow("variable redefined") << 0;
    QTest::newRow("variable undefined") << 1;
    QTest::newRow("all variables undefined") << 2;
    QTest::newRow("variable defined") << 3;
    QTest::newRow("constant defined") << 4;
}

// After any change of the definitions nothing kept runs: the text must be
// compiled against what is defined now.
void tst_HMICalcParser::keptTextsGoWithDefinitions()
{
    QFETCH(int, change);
    HMICalcParser parser;
    double x = 2, other = 50;
    parser.defineVar("x", &x);
    for (int round = 0; round < 3; ++round) {
        parser.evaluateCached("x*10");
        parser.evaluateCached("x+1");
    }
    double value = 0;
    // The loop ends on x+1, so x*10 has been replaced as the current text and is kept.
    QVERIFY(parser.evaluateKept("x*10", value));
    QCOMPARE(value, 20.0);
    switch (change) {
    case 0:
        parser.redefineVar("x", &other);
        break;
    case 1:
        parser.undefineVar("x");
        break;
    case 2:
        parser.undefineAllVars();
        break;
    case 3:
        parser.defineVar("k", &other);
        break;
    default:
        parser.defineConst("k", 7);
        break;
    }
    QVERIFY(!parser.evaluateKept("x*10", value));
    QVERIFY(!parser.evaluateKept("x+1", value));
    // Case 0 binds x to 50, giving 500. Cases 3 and 4 leave x at 2, giving 20. Cases 1 and 2 leave
    // no x, so compiling again must throw.
    if (change == 0)
        QCOMPARE(parser.evaluateCached("x*10"), 500.0);
    else if (change >= 3)
        QCOMPARE(parser.evaluateCached("x*10"), 20.0);
    else
        QVERIFY(!catchError([&] { parser.evaluateCached("x*10"); }).id.isEmpty());
}

void tst_HMICalcParser::variablesReadBeforeItemsRun_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<double>("first");   // x starts at 1
    QTest::addColumn<double>("second");  // x is 50 by then
    // x is read as 1 before poke writes, so the first result is 0 + 1; the second evaluation reads
    // the 50 left behind.
    QTest::newRow("single use after the write") << "poke(50)+x" << 1.0 << 50.0;
    QTest::newRow("single use before the write") << "x+poke(50)" << 1.0 << 50.0;
    // First 1 - 0*2 + 1 = 2, then 50 - 0*2 + 50 = 100. Reading x again after the write would give
    // 51 the first time.
    QTest::newRow("used twice around the write") << "x-poke(50)*y+x" << 2.0 << 100.0;
    // First max(1, 0+2) = 2 while poke stores 1 + 49 = 50; then max(50, 0+2) = 50.
    QTest::newRow("write inside an argument") << "max(x, poke(x+49)+y)" << 2.0 << 50.0;
}

void tst_HMICalcParser::variablesReadBeforeItemsRun()
{
    QFETCH(QString, expression);
    QFETCH(double, first);
    QFETCH(double, second);
    HMICalcParser parser;
    double x = 1, y = 2;
    parser.defineVar("x", &x);
    parser.defineVar("y", &y);
    // The function writes to the very double that the variable x is bound to.
    parser.defineFunc(new WritingFunc(&x));
    parser.compile(expression.toLatin1().constData());
    QCOMPARE(parser.evaluate(), first);
    // Checked between the evaluations, because the row with poke(x+49) stores 99 on the second
    // one.
    QCOMPARE(x, 50.0);
    QCOMPARE(parser.evaluate(), second);
}

void tst_HMICalcParser::subclassedBuiltinKeepsItsEvaluate()
{
    HMICalcParser parser;
    double x = 1, y = 2;
    parser.defineVar("x", &x);
    parser.defineVar("y", &y);
    // The built-in has to go first so that the new operator can take its symbol.
    parser.undefineOpsBySymbol("+");
    parser.defineOp(new TimesTenAdd);
    parser.compile("x+y*3+1");
    QCOMPARE(parser.evaluate(), 710.0);  // ((1 + 6) * 10 + 1) * 10
    y = 0;
    // ((1 + 0) * 10 + 1) * 10 = 110, again with the subclass's arithmetic and not that of the
    // plain addition.
    QCOMPARE(parser.evaluate(), 110.0);
}

// From the second evaluation on, an expression runs as a program built from
// its records; each row puts one shape of operands through it.
void tst_HMICalcParser::repeatedEvaluationMatchesRecordWalk_data()
{
    QTest::addColumn<QString>("expression");
    QTest::newRow("operators on two variables") << "x+y-x*y/(y-x)";
    QTest::newRow("constant on either side") << "2-x+(x-3)*(4/y)/5";
    QTest::newRow("computed on both sides") << "(x+1)*(y-2)-(x/3)/(y*4)";
    QTest::newRow("variable beside a computed side") << "x-(y*2)+(y/3)-x/(x+y)";
    QTest::newRow("unary operators") << "-x+-(x*y)+ +y-+(x)+!x+!(x-x)";
    QTest::newRow("square and other repeats") << "x*x+y*x*y+x/x+sqrt(x*x+y*y)";
    QTest::newRow("functions of one argument") << "sin(x)+cos(x*y)+sqrt(y)+abs(-x)+round(x*7)+fact(y+3)";
    QTest::newRow("functions of two arguments") << "min(x,y)+max(y*2,x)+x^y+x%y+(x<y)+(y>=x*2)+(x==x)&(y!=0)|0";
    QTest::newRow("functions of any count") << "max(x,y,1,x*y)+avg(x,2,y)+sum(x,y,x)+if(x>y,x,y)+min(x,y,3)";
    // With y not zero the first quotients are infinite or NaN and the last is 0/0, so special
    // values must come through as they do record by record.
    QTest::newRow("division by zero") << "x/0+y/(x-x)+(x-x)/(y-y)";
    QTest::newRow("NaN argument") << "NaN+x*NaN+max(NaN,x)+(NaN<x)";
    QTest::newRow("lone variable") << "x";
    QTest::newRow("unary plus of a variable") << "+y";
    QTest::newRow("macro") << "twice(x)+twice(y*x)";
    // With 35 operators this row goes well beyond the short lists of the others.
    QTest::newRow("long list") << "x+y+x*2+y*3+x/4+y/5+x-6+y-7+x*8+y*9+x+y+x*2+y*3+x/4+y/5+x-6+y-7+x*8+y*9";
}

void tst_HMICalcParser::repeatedEvaluationMatchesRecordWalk()
{
    QFETCH(QString, expression);
    HMICalcParser parser;
    double x = 1.5, y = -0.625;
    parser.defineVar("x", &x);
    parser.defineVar("y", &y);
    parser.defineMacro("twice(p)", "p*2", "");
    parser.compile(expression.toLatin1().constData());
    // The values are chosen for their edges: 1e300 overflows to infinity when squared, and 0.0 and
    // -0.0 differ in nothing but the sign bit, which sameDouble sees. y follows x and is -0.625 at
    // both zeros.
    for (const double value : {1.5, -3.0, 0.0, 1e300, -0.0}) {
        x = value;
        y = value * 0.5 - 0.625;
        const double first = parser.evaluate();
        const double again = parser.evaluate();
        // The walk stores into the parser's own result slots, so the evaluate after it also shows
        // that these writes leave the program unharmed.
        const double walked = walkRecords(parser);
        QVERIFY2(sameDouble(first, walked), qPrintable(QString::number(value)));
        QVERIFY2(sameDouble(again, walked), qPrintable(QString::number(value)));
        QVERIFY2(sameDouble(parser.evaluate(), walked), qPrintable(QString::number(value)));
    }
}

void tst_HMICalcParser::automaticDefinition()
{
    HMICalcParser parser;
    QCOMPARE(catchError([&] { parser.compile("[myVar]"); }).id, QString("HMIPARSINGEXCEP_UndefinedVar"));
    parser.enableAutoVarDefinition(true);
    QVERIFY(parser.isAutoVarDefinitionEnabled());
    parser.compile("myVar");
    QVERIFY(parser.getVarBySymbol("myVar"));
    // A variable defined automatically starts at 0.
    QCOMPARE(parser.evaluate(), 0.0);
    // A constant stays a constant; a longer name is a new variable.
    QVERIFY(std::isnan(parser.evaluate("NaN")));
    // NaN2 is read as one name, not as the constant followed by 2: a new variable at 0, plus 1.
    QCOMPARE(parser.evaluate("NaN2+1"), 1.0);
    QCOMPARE(parser.getNbDefinedVars(), 2u);
    parser.enableAutoVarDefinition(false);
    QCOMPARE(catchError([&] { parser.compile("other"); }).id, QString("HMIPARSINGEXCEP_UndefinedVar"));
    // Switching automatic definition off stops new names but keeps the variables already made.
    QCOMPARE(parser.evaluate("myVar+1"), 1.0);
}

void tst_HMICalcParser::factoryKeptOrReplaced()
{
    HMICalcParser parser;
    int made = 0;
    parser.enableAutoVarDefinition(true, new CountingFactory(&made));
    // Two variables of 42 each, made by the factory while the text is compiled.
    QCOMPARE(parser.evaluate("a+b"), 84.0);
    QCOMPARE(made, 2);
    QCOMPARE(parser.evaluate("a+b"), 84.0);
    QCOMPARE(made, 2);  // defined once
    // Copies of factory-made memory variables keep storage of their own.
    HMICalcParser plain;
    plain.enableAutoVarDefinition(true);
    plain.compile("v");
    HMIVariableI *copy = plain.getVarBySymbol("v")->spawn();
    QCOMPARE(copy->evaluate(0, nullptr), 0.0);
    delete copy;
}

void tst_HMICalcParser::assignmentCopiesDefinitions()
{
    HMICalcParser source;
    double x = 1;
    // Decimal comma and argument semicolon, set before compiling; the copy has to take over the
    // syntax along with the definitions.
    source.setSyntax(HMISyntax{',', ';'});
    source.defineVar("x", &x);
    source.defineConst("c1", 10);
    source.enableAutoVarDefinition(true);
    source.compile("3+2+x");
    HMICalcParser target;
    target = source;
    QCOMPARE(target.getNbUsedVars(), 1u);
    QVERIFY(target.isAutoVarDefinitionEnabled());
    // The built-in NaN and c1.
    QCOMPARE(target.getNbDefinedConsts(), 2u);
    QCOMPARE(target.evaluate(), source.evaluate());
    QCOMPARE(target.getSyntax().m_argSeparator, ';');
    x = 4;
    // 3 + 2 + 4: the copy holds the address of x, not the value it had when it was copied.
    QCOMPARE(target.evaluate(), 9.0);  // bound to the same double

    const HMICalcParser constructed(source);
    QCOMPARE(constructed.evaluate(), 9.0);

    target = target;  // self-assignment keeps everything
    QCOMPARE(target.evaluate(), 9.0);
}

void tst_HMICalcParser::copiesAreIndependent()
{
    HMICalcParser source;
    source.defineConst("k", 2);
    HMICalcParser copy(source);
    copy.undefineConst("k");
    copy.undefineFuncsBySymbol("sin");
    // Removing k and sin from the copy must not reach the source: 2 * sin(0) + 1 = 1.
    QCOMPARE(source.evaluate("k*sin(0)+1"), 1.0);
    QCOMPARE(catchError([&] { copy.compile("k"); }).id, QString("HMIPARSINGEXCEP_UndefinedVar"));

    // A copy whose text no longer compiles keeps the definitions, not the text.
    HMICalcParser withVar;
    double v = 3;
    withVar.defineVar("v", &v);
    withVar.compile("v+1");
    HMICalcParser other;
    other = withVar;
    other.undefineVar("v");
    HMICalcParser third;
    third = other;
    QVERIFY(third.getExpression().empty());
}

void tst_HMICalcParser::batchWithVectors()
{
    std::vector<double> xs(100), ys(100), results(100);
    for (int k = 0; k < 100; ++k) {
        xs[size_t(k)] = k;
        ys[size_t(k)] = 2 * k;
    }
    HMICalcParser parser;
    // The pointers stay in use after defineVar: later calls through x change the variable that the
    // parser reads.
    HMIDoubleVector *x = new HMIDoubleVector("x");
    HMIDoubleVector *y = new HMIDoubleVector("y");
    x->setValues(xs.data(), 100);
    y->setValues(ys.data(), 100);
    parser.defineVar(x);
    parser.defineVar(y);

    // A batch of 100 reads each vector through once and leaves it at its front again, so the next
    // text starts with row 0.
    parser.compile("x");
    parser.evaluateBatch(100, results.data());
    for (int k = 0; k < 100; ++k)
        QCOMPARE(results[size_t(k)], double(k));
    parser.compile("x+y");
    parser.evaluateBatch(100, results.data());
    for (int k = 0; k < 100; ++k)
        QCOMPARE(results[size_t(k)], 3.0 * k);
    // x stands twice but may be read just once per row. A second read would move the vector on,
    // and row k would not give k + 2k + k = 4k.
    parser.compile("x+y+x");
    parser.evaluateBatch(100, results.data());
    for (int k = 0; k < 100; ++k)
        QCOMPARE(results[size_t(k)], 4.0 * k);

    // Two batches of 50 do not rewind the vectors.
    parser.compile("x");
    parser.evaluateBatch(50, results.data());
    QCOMPARE(results[49], 49.0);
    parser.evaluateBatch(50, results.data());
    QCOMPARE(results[0], 50.0);
    QCOMPARE(results[49], 99.0);
    // A count of zero writes nothing, so no result array is needed.
    parser.evaluateBatch(0, nullptr);

    double three[] = {7, 8, 9};
    x->setValues(three, 3);
    // After the last of the three values reading starts over at the first.
    const double expected[] = {7, 8, 9, 7, 8};
    for (double e : expected)
        QCOMPARE(parser.evaluate(), e);
    // The next value would have been 9; the reset goes back to 7.
    x->resetGetPosition();
    QCOMPARE(parser.evaluate(), 7.0);
}

void tst_HMICalcParser::vectorWithoutValuesGivesNaN()
{
    HMICalcParser parser;
    HMIDoubleVector *v = new HMIDoubleVector("v");
    parser.defineVar(v);
    parser.compile("v*2");
    QVERIFY(std::isnan(parser.evaluate()));
    double none[1] = {5};
    // A count of zero is the same as having no values, even with a valid pointer.
    v->setValues(none, 0);
    QVERIFY(std::isnan(parser.evaluate()));
    v->setValues(none, 1);
    QCOMPARE(parser.evaluate(), 10.0);
    // The copy carries the values along and is deleted by the caller.
    HMIVariableI *copy = v->spawn();
    QCOMPARE(copy->evaluate(0, nullptr), 5.0);
    delete copy;
}

void tst_HMICalcParser::finiteAndNaN_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<bool>("finite");
    QTest::addColumn<bool>("nan");
    // Infinity is neither finite nor NaN, so the two flags are not opposites of each other.
    QTest::newRow("division by zero") << "1/0" << false << false;
    QTest::newRow("square root of -1") << "sqrt(-1)" << false << true;
    QTest::newRow("plain") << "1+2" << true << false;
    QTest::newRow("variable over zero") << "x/0" << false << false;
    QTest::newRow("variable") << "x+1" << true << false;
}

void tst_HMICalcParser::finiteAndNaN()
{
    QFETCH(QString, expression);
    QFETCH(bool, finite);
    QFETCH(bool, nan);
    HMICalcParser parser;
    double x = 1;
    parser.defineVar("x", &x);
    parser.evaluate(expression.toLatin1().constData());
    // Both flags speak of the result of the last evaluation.
    QCOMPARE(parser.isFinite(), finite);
    QCOMPARE(parser.isNaN(), nan);
}

// Above 30 records evaluation leaves the unrolled sequence for a loop.
void tst_HMICalcParser::longListMatchesPieces()
{
    HMICalcParser parser;
    std::vector<double> values(40);
    QByteArray sum;
    QByteArray firstHalf, secondHalf;
    for (int i = 0; i < 40; ++i) {
        // Multiples of 0.25 this small add without rounding, so the whole, the two halves and the
        // direct sum agree however the terms are grouped. The vector has its full size from the
        // start, so the addresses bound below stay valid.
        values[size_t(i)] = 0.5 + i * 1.25;
        const QByteArray name = "v" + QByteArray::number(i);
        parser.defineVar(name.constData(), &values[size_t(i)]);
        // v0 to v19 go into the first text and v20 to v39 into the second.
        QByteArray &half = i < 20 ? firstHalf : secondHalf;
        if (!half.isEmpty())
            half += "+";
        half += name;
    }
    sum = firstHalf + "+" + secondHalf;
    const double whole = parser.evaluate(sum.constData());
    // Makes sure that the long text really passes the limit, or the comparison would prove nothing
    // about the loop.
    QVERIFY(parser.getCompiler()->getItemStack().size() > 30);
    const double a = parser.evaluate(firstHalf.constData());
    const double b = parser.evaluate(secondHalf.constData());
    double direct = 0;
    for (double v : values)
        direct += v;
    QCOMPARE(whole, direct);
    QCOMPARE(a + b, direct);

    // Every list length around the switch-over gives the plain sum.
    for (int n = 1; n <= 34; ++n) {
        QByteArray text = "v0";
        // Grows along with the text: one name gives 0.5, two give 0.5 + 1.75 = 2.25.
        double expected = values[0];
        for (int i = 1; i < n; ++i) {
            text += "+v" + QByteArray::number(i);
            expected += values[size_t(i)];
        }
        QCOMPARE(parser.evaluate(text.constData()), expected);
    }
}

void tst_HMICalcParser::undefineResets()
{
    HMICalcParser parser;
    double x = 1;
    parser.defineVar("x", &x);
    parser.defineConst("k", 1);
    // 2*3 needs none of the definitions removed below, so the reset must come from the removal
    // itself. It is compiled anew for each check because the previous one left the parser empty.
    const auto check = [&](const std::function<void()> &undefine) {
        parser.compile("2*3");
        undefine();
        QVERIFY(parser.isConstant());
        QVERIFY(std::isnan(parser.evaluate()));
        QVERIFY(parser.getExpression().empty());
    };
    check([&] { parser.undefineConst("k"); });
    check([&] { parser.undefineOpById("%"); });
    check([&] { parser.undefineFuncById("fact"); });
    check([&] { parser.undefineVar("x"); });
    check([&] { parser.undefineAllVars(); });
    check([&] { parser.undefineOpsBySymbol("^"); });
    check([&] { parser.undefineFuncsBySymbol("avg"); });
    check([&] { parser.resetExpression(); });
    // Defining keeps the compiled expression.
    parser.compile("2*3");
    parser.defineConst("k2", 1);
    QCOMPARE(parser.evaluate(), 6.0);
}

void tst_HMICalcParser::textsAsQString()
{
    HMICalcParser parser;
    double v = 2;
    // The name is given in Latin-1, where the umlaut is the single byte fc.
    parser.defineVar("gr\xfc" "n", &v);
    // The same letter takes two bytes in UTF-8. The QString must be turned back into Latin-1 for
    // the name to match: 2 * 3 = 6.
    QCOMPARE(parser.DoEval(QString::fromUtf8("gr\xc3\xbcn*3")), 6.0);
    parser.compile(QString("1+1"));
    QCOMPARE(parser.evaluate(), 2.0);
}

void tst_HMICalcParser::resetVariablesFromTags_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    // The type number picks the tag field that counts, from 0 for the digital one to 4 for the
    // double. A text is used in the two rows of type 1.
    QTest::newRow("digital on") << 0 << "" << 1.0;
    // Blanks around the number are ignored, while a text that is no number gives 0.
    QTest::newRow("text number") << 1 << " 2.5 " << 2.5;
    QTest::newRow("text not a number") << 1 << "abc" << 0.0;
    QTest::newRow("integer") << 2 << "" << -7.0;
    // The float is widened, and double(1.1f) differs from 1.1 by more than QCOMPARE lets pass.
    QTest::newRow("float") << 3 << "" << double(1.1f);
    QTest::newRow("double") << 4 << "" << 3.25;
    QTest::newRow("other type") << 9 << "" << 0.0;
}

void tst_HMICalcParser::resetVariablesFromTags()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(double, expected);
    double live = 99, disabledLive = 99;
    FakeTags tags;
    HMITagValue tag;
    tag.m_valueType = type;
    // The fields hold different values, so reading the wrong one for a type shows in the result.
    tag.m_digital = 1;
    tag.m_text = text;
    tag.m_integer = -7;
    tag.m_float = 1.1f;
    tag.m_double = 3.25;
    tag.m_live = &live;
    tags.tags.push_back(tag);
    // The second tag differs in being disabled and in its target, which must keep its 99.
    tag.m_enabled = 0;
    tag.m_live = &disabledLive;
    tags.tags.push_back(tag);

    HMICalcParser::ResetVariables();  // no tag source: nothing happens
    QCOMPARE(live, 99.0);
    HMITagSourceI::setInstance(&tags);
    HMICalcParser parser;
    parser.defineVar("t", &live);
    parser.compile("t");
    HMICalcParser::ResetVariables();
    // The instance is global and tags is a local, so the pointer is cleared before the checks: a
    // failing QCOMPARE returns at once and would leave it dangling.
    HMITagSourceI::setInstance(nullptr);
    QCOMPARE(live, expected);
    QCOMPARE(disabledLive, 99.0);
    // t is bound to live, so the parser sees the reset value without compiling again.
    QCOMPARE(parser.evaluate(), expected);
}

QTEST_APPLESS_MAIN(tst_HMICalcParser)
#include "tst_hmicalcparser.moc"
