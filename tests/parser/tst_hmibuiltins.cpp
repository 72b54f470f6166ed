/*
 * Pins the results, the order and the properties of the parser's built-in operators and functions.
 * One table pairs expressions with expected doubles, and a slot evaluates each row on a new
 * parser; two other slots walk the parser's lists by index against tables written here. The
 * remaining slots cover what comparing values would miss: the sign of zero, the spread of random
 * numbers and the dynamic type of copies.
 */
#include "parser/hmibuiltins.h"
#include "parser/hmicalcparser.h"

#include "parsertestutil.h"

#include <QtTest/QtTest>

#include <cmath>
#include <limits>

namespace {
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
}

class tst_HMIBuiltins : public QObject
{
    Q_OBJECT

private slots:
    void results_data();
    void results();
    void operatorsInOrder();
    void functionsInOrder();
    void negationKeepsSignBit();
    void randStaysInRange();
    void spawnGivesSameKind();
};

void tst_HMIBuiltins::results_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<double>("expected");  // NaN expects NaN
    // Signs and precedence.
    QTest::newRow("minus minus") << "1--2" << 3.0;
    QTest::newRow("plus plus") << "1++2" << 3.0;
    QTest::newRow("three minus") << "---1" << -1.0;
    QTest::newRow("minus plus") << "-+2" << -2.0;
    QTest::newRow("three plus") << "+++2" << 2.0;
    // The brackets give 3, the unary minus -3, and 1 + -3 is -2.
    QTest::newRow("negated bracket") << "1+-(((1+2)))" << -2.0;
    // Unary minus (precedence 800) binds before power (700): (-2)^2 is 4, where -(2^2) would be
    // -4.
    QTest::newRow("unary minus before power") << "-2^2" << 4.0;
    QTest::newRow("negative exponent") << "2^-2" << 0.25;
    // (2^3)^2 is 8^2 = 64; grouping to the right would give 2^9 = 512.
    QTest::newRow("power groups left") << "2^3^2" << 64.0;
    // (!0)*5 is 1*5; applying ! to the whole product would give 1.
    QTest::newRow("not before times") << "!0*5" << 5.0;
    QTest::newRow("comparisons group left") << "2<1==1" << 0.0;
    // The sum comes first: 2>3 is 0, while (2>1)+2 would be 3.
    QTest::newRow("comparison below plus") << "2>1+2" << 0.0;
    QTest::newRow("or below comparisons") << "2>4 | 4+2>3" << 1.0;
    QTest::newRow("times before plus") << "-1+2*5" << 9.0;
    // Modulo and division.
    QTest::newRow("modulo") << "10%3" << 1.0;
    QTest::newRow("modulo larger divisor") << "10.34%20" << 10.34;
    // The quotient is cut towards zero, as std::fmod does: -7 - (-2 * 3) = -1, not 2.
    QTest::newRow("modulo keeps sign of x") << "-7%3" << -1.0;
    QTest::newRow("modulo by zero") << "5%0" << kNaN;
    QTest::newRow("divide by zero") << "1/0" << kInf;
    QTest::newRow("negative by zero") << "-1/0" << -kInf;
    QTest::newRow("zero by zero") << "0/0" << kNaN;
    QTest::newRow("isNaN of infinity") << "isNaN(1/0)" << 0.0;
    // Comparisons and logic.
    QTest::newRow("equal") << "1.456==1.456" << 1.0;
    QTest::newRow("not equal close") << "-1.456==-1.4567" << 0.0;
    QTest::newRow("not equal op") << "12.45 != 12.451" << 1.0;
    QTest::newRow("greater equal") << "3.45 >= 3.45" << 1.0;
    QTest::newRow("greater strict") << "3.45 > 3.45" << 0.0;
    // By IEEE rules NaN is neither equal to, below nor above any number, itself included, so these
    // comparisons give 0 and != gives 1.
    QTest::newRow("NaN ==") << "NaN==NaN" << 0.0;
    QTest::newRow("NaN <") << "NaN<1" << 0.0;
    QTest::newRow("NaN >") << "NaN>1" << 0.0;
    QTest::newRow("NaN <=") << "NaN<=1" << 0.0;
    QTest::newRow("NaN >=") << "1>=NaN" << 0.0;
    QTest::newRow("NaN !=") << "NaN!=NaN" << 1.0;
    // NaN counts as true in logic: & sees two true operands, ! gives 0 and if picks its first
    // value.
    QTest::newRow("NaN and") << "NaN & 1" << 1.0;
    QTest::newRow("not NaN") << "!NaN" << 0.0;
    QTest::newRow("if NaN") << "if(NaN, 1, 2)" << 1.0;
    QTest::newRow("or") << "0 | 1.34" << 1.0;
    QTest::newRow("and false") << "0 & 1" << 0.0;
    QTest::newRow("and true") << "1 & 1" << 1.0;
    QTest::newRow("if not greater") << "if(!(3.45 > 3.45),1,0)" << 1.0;
    QTest::newRow("if not greater equal") << "if(!(3.45 >= 3.45),1,0)" << 0.0;
    // Functions of any count.
    QTest::newRow("avg") << "avg(1,1-1+2,3,(2+2))" << 2.5;
    QTest::newRow("sum") << "sum(1,2,3,2^2)" << 10.0;
    // The brackets round 2 belong to the first argument and must not be taken for the end of the
    // list: (2+4)/2 = 3.
    QTest::newRow("avg of bracket") << "avg((2),4)" << 3.0;
    QTest::newRow("three-argument min") << "min(1,2,3)" << 1.0;
    QTest::newRow("any-count min") << "min(-1,2,3,4)" << -1.0;
    QTest::newRow("any-count max") << "max(1,2,3,4)" << 4.0;
    // Neither the two- nor the three-argument min fits one argument, so the form for any count has
    // to take it.
    QTest::newRow("min of one") << "min(5)" << 5.0;
    // NaN order in min and max.
    QTest::newRow("min NaN first") << "min(NaN, 1)" << 1.0;
    // The order matters because a comparison with NaN is false. The two-argument rows match x < y
    // ? x : y for min, which then gives y, and x < y ? y : x for max, which then gives x.
    QTest::newRow("min NaN second") << "min(1, NaN)" << kNaN;
    QTest::newRow("max NaN first") << "max(NaN, 1)" << kNaN;
    QTest::newRow("max NaN second") << "max(1, NaN)" << 1.0;
    QTest::newRow("min3 NaN last") << "min(1, 2, NaN)" << kNaN;
    QTest::newRow("max3 NaN last") << "max(1, 2, NaN)" << 2.0;
    // The least so far is replaced by a smaller value: NaN is not smaller than 1 and is passed
    // over, then 0 takes its place.
    QTest::newRow("minN NaN later skipped") << "min(1, NaN, 0, 3)" << 0.0;
    // No number compares greater than NaN, so a NaN in first place stays to the end.
    QTest::newRow("maxN NaN first sticks") << "max(NaN, 5, 6, 7)" << kNaN;
    // Rounding, doubles kept.
    QTest::newRow("round half up") << "round(2.5)" << 3.0;
    // Halves go away from zero, so -2.5 becomes -3 and not -2.
    QTest::newRow("round half down") << "round(-2.5)" << -3.0;
    QTest::newRow("round 2.3") << "round(2.3)" << 2.0;
    QTest::newRow("round -2.3") << "round(-2.3)" << -2.0;
    // Above 2147483647, the largest signed 32-bit integer, so rounding must not pass through such
    // a type.
    QTest::newRow("round beyond 32 bits") << "round(3000000000)" << 3000000000.0;
    QTest::newRow("round negative beyond 32 bits") << "round(-3000000000.4)" << -3000000000.0;
    QTest::newRow("round NaN") << "round(NaN)" << kNaN;
    // Factorial, doubles kept.
    QTest::newRow("fact 0") << "fact(0)" << 1.0;
    QTest::newRow("fact 4") << "fact(4)" << 24.0;
    QTest::newRow("fact truncates") << "fact(4.9)" << 24.0;
    // A negative argument leaves no factors to multiply and gives 1, the same as fact(0).
    QTest::newRow("fact negative") << "fact(-3)" << 1.0;
    QTest::newRow("fact 12 in 32-bit range") << "fact(12)" << 479001600.0;
    // 12! is the last factorial within a signed 32-bit integer; 13! needs the wider range. 17! in
    // the next row is still below 2^53, so a double holds it exactly.
    QTest::newRow("fact 13") << "fact(13)" << 6227020800.0;
    QTest::newRow("fact 17") << "fact(17)" << 355687428096000.0;
    // 170! is about 7.3e306, the last factorial below the double limit of about 1.8e308.
    QTest::newRow("fact 170 finite") << "isFinite(fact(170))" << 1.0;
    // From 171! on the product is infinite and further factors change nothing, so two billion
    // steps must not be run.
    QTest::newRow("fact huge is infinite, at once") << "fact(2000000000)" << kInf;
    // Others.
    QTest::newRow("isNaN of constant") << "isNaN(NaN)" << 1.0;
    QTest::newRow("isNaN of 0") << "isNaN(0)" << 0.0;
    QTest::newRow("isFinite of kInf") << "isFinite(1/0)" << 0.0;
    QTest::newRow("isFinite of sqrt(-1)") << "isFinite(sqrt(-1))" << 0.0;
    QTest::newRow("isFinite of 32") << "isFinite(32)" << 1.0;
    QTest::newRow("log of 0") << "log(0)" << -kInf;
    QTest::newRow("asin outside domain") << "asin(2)" << kNaN;
    QTest::newRow("abs") << "abs(-3.5)" << 3.5;
    QTest::newRow("ceil") << "ceil(-1.5)" << -1.0;
    QTest::newRow("floor") << "floor(-1.5)" << -2.0;
    QTest::newRow("log10") << "log10(1000)" << 3.0;
    QTest::newRow("rand times 0") << "rand()*0" << 0.0;
    QTest::newRow("rand in range") << "10 <= rand(10,20) <= 20" << 1.0;
    QTest::newRow("rand reversed range") << "10 <= rand(20,10) <= 20" << 1.0;
}

void tst_HMIBuiltins::results()
{
    QFETCH(QString, expression);
    QFETCH(double, expected);
    HMICalcParser parser;
    const double got = parser.evaluate(expression.toLatin1().constData());
    // A NaN expectation accepts any NaN, whatever its bits. The other values go through QCOMPARE,
    // which for doubles allows a tiny relative difference.
    if (std::isnan(expected))
        QVERIFY2(std::isnan(got), qPrintable(QString::number(got)));
    else
        QCOMPARE(got, expected);
}

void tst_HMIBuiltins::operatorsInOrder()
{
    struct Row { const char *symbol, *id, *help; int precedence; bool unary; };
    // The row number is the operator's index in the parser. + and - appear twice, binary and
    // unary, under one symbol, so the id is what tells the two forms apart.
    const Row rows[] = {
        {"+", "+", "x + y", 500, false}, {"+", "unaryAdd", "+x", 800, true},
        {"-", "minus", "x - y", 500, false}, {"*", "*", "x * y", 600, false},
        {"/", "/", "x / y", 600, false}, {"^", "^", "x ^ y", 700, false},
        {"-", "unaryMinus", "-x", 800, true}, {"%", "%", "x % y", 600, false},
        {">", ">", "x > y", 400, false}, {"<", "<", "x < y", 400, false},
        {">=", ">=", "x >= y", 400, false}, {"<=", "<=", "x <= y", 400, false},
        {"!=", "!=", "x != y", 300, false}, {"==", "==", "x == y", 300, false},
        {"&", "&", "x & y", 200, false}, {"|", "|", "x | y", 100, false},
        {"!", "!", "!x", 800, true},
    };
    HMICalcParser parser;
    // Checked before the loop: QCOMPARE leaves the slot on failure, so getOp is not asked for an
    // index up to 16 that does not exist.
    QCOMPARE(parser.getNbDefinedOps(), 17u);
    for (unsigned i = 0; i < 17; ++i) {
        HMIOperatorI *op = parser.getOp(i);
        QCOMPARE(QString(op->getSymbol()), QString(rows[i].symbol));
        QCOMPARE(QString(op->getID()), QString(rows[i].id));
        QCOMPARE(QString(op->getHelpString()), QString(rows[i].help));
        QCOMPARE(op->getPrecedence(), rows[i].precedence);
        QCOMPARE(op->isUnaryOp(), rows[i].unary);
        QVERIFY(op->isConstant());
    }
    // Index 8 is ">" in the table above.
    QCOMPARE(QString(parser.getOp(8)->getDescription()),
             QString("Greater than logical operator.  Returns 1 if true, 0 if false."));
}

void tst_HMIBuiltins::functionsInOrder()
{
    struct Row { const char *symbol, *id; int args; const char *help; };
    // An argument count of -1 means any number. min and max have three forms each and rand has
    // two, which share a symbol and differ in id and count.
    const Row rows[] = {
        {"round", "round", 1, "round(x)"}, {"sin", "sin", 1, "sin(rad)"}, {"asin", "asin", 1, "asin(rad)"},
        {"sinh", "sinh", 1, "sinh(rad)"}, {"cos", "cos", 1, "cos(rad)"}, {"acos", "acos", 1, "acos(rad)"},
        {"cosh", "cosh", 1, "cosh(rad)"}, {"tan", "tan", 1, "tan(rad)"}, {"atan", "atan", 1, "atan(rad)"},
        {"tanh", "tanh", 1, "tanh(rad)"}, {"sqrt", "sqrt", 1, "sqrt(x)"}, {"min", "min2", 2, "min(x,y)"},
        {"min", "min3", 3, "min(x,y,z)"}, {"min", "minUndef", -1, "min(v1,v2,v3,...)"},
        {"max", "max2", 2, "max(x,y)"}, {"max", "max3", 3, "max(x,y,z)"},
        {"max", "maxUndef", -1, "max(v1,v2,v3,...)"}, {"abs", "abs", 1, "abs(x)"},
        {"rand", "rand0", 0, "rand()"}, {"rand", "rand2", 2, "rand(min, max)"}, {"ceil", "ceil", 1, "ceil(x)"},
        {"floor", "floor", 1, "floor(x)"}, {"log", "log", 1, "log(x)"}, {"log10", "log10", 1, "log10(x)"},
        {"avg", "avg", -1, "avg(v1,v2,v3,...)"}, {"sum", "sum", -1, "sum(v1,v2,v3,...)"},
        {"fact", "fact", 1, "fact(x)"}, {"if", "if", 3, "if(condition, val1, val2)"},
        {"isNaN", "isNaN", 1, "isNan(value)"}, {"isFinite", "isFinite", 1, "isFinite(value)"},
    };
    HMICalcParser parser;
    QCOMPARE(parser.getNbDefinedFuncs(), 30u);
    for (unsigned i = 0; i < 30; ++i) {
        HMIFunctionI *f = parser.getFunc(i);
        QCOMPARE(QString(f->getSymbol()), QString(rows[i].symbol));
        QCOMPARE(QString(f->getID()), QString(rows[i].id));
        QCOMPARE(f->getNbArgs(), rows[i].args);
        QCOMPARE(QString(f->getHelpString()), QString(rows[i].help));
        // rand is the one symbol that must not be constant; otherwise a call with constant
        // arguments could be folded into a single number.
        QCOMPARE(f->isConstant(), QString(rows[i].symbol) != "rand");
        QVERIFY(!f->getCompilerState());
    }
}

void tst_HMIBuiltins::negationKeepsSignBit()
{
    HMICalcParser parser;
    // The unary minus has to flip the sign bit; computing 0 - 0 would give plain zero.
    const double negZero = parser.evaluate("-0");
    QVERIFY(std::signbit(negZero));
    // Both zeros compare equal, which is why the sign is checked by signbit and not by value.
    QCOMPARE(parser.evaluate("-0==0"), 1.0);
    QVERIFY(!std::signbit(parser.evaluate("abs(-0)")));
    // std::round alone would return -0.0 here; the built-in must give plain zero.
    QVERIFY(!std::signbit(parser.evaluate("round(-0.2)")));
}

void tst_HMIBuiltins::randStaysInRange()
{
    HMICalcParser parser;
    // A fixed seed makes the numbers drawn from std::rand the same on each run.
    std::srand(7);
    parser.compile("rand()");
    QVERIFY(!parser.isConstant());
    bool differs = false;
    const double first = parser.evaluate();
    for (int i = 0; i < 200; ++i) {
        const double r = parser.evaluate();
        QVERIFY(r >= 0 && r <= 1);
        // A single draw may happen to equal the first, so one different value among the 200 is
        // enough.
        differs = differs || r != first;
    }
    QVERIFY(differs);
    parser.compile("rand(-5, -3)");
    for (int i = 0; i < 200; ++i) {
        const double r = parser.evaluate();
        // Both ends are allowed, and a range wholly below zero must keep its order.
        QVERIFY(r >= -5 && r <= -3);
    }
}

void tst_HMIBuiltins::spawnGivesSameKind()
{
    HMICalcParser parser;
    for (unsigned i = 0; i < parser.getNbDefinedFuncs(); ++i) {
        HMIFunctionI *f = parser.getFunc(i);
        // spawn hands over a new object, which the caller deletes.
        HMIFunctionI *copy = f->spawn();
        QCOMPARE(QString(copy->getID()), QString(f->getID()));
        // typeid of the dereferenced pointers gives the dynamic types, so a class that inherits
        // spawn and returns its base is caught even when the ids agree.
        QCOMPARE(typeid(*copy).name(), typeid(*f).name());
        delete copy;
    }
}

QTEST_APPLESS_MAIN(tst_HMIBuiltins)
#include "tst_hmibuiltins.moc"
