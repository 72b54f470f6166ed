/*
 * Exercises defineMacro, which turns a prototype such as "m(a, b)" and a body expression into a
 * function that later expressions can call. The tests cover evaluation, refused definitions,
 * overloads, constant folding and macros in a copied parser. A new macro is the last function
 * registered, so they fetch it at index getNbDefinedFuncs() - 1. Bodies can use their arguments
 * and the parser's constants and functions, but not its variables.
 */
#include "parser/hmicalcparser.h"
#include "parser/hmimacrofct.h"

#include "parsertestutil.h"

#include <QtTest/QtTest>

class tst_HMIMacroFct : public QObject
{
    Q_OBJECT

private slots:
    void callsMacro();
    void macroWithoutArguments();
    void refusedDefinitions_data();
    void refusedDefinitions();
    void bodySeesNoOuterVariables();
    void overloadsByArgumentCount();
    void copiedParserBuildsOnFirstUse();
    void constantCallFolds();
    void randomBodyNotFrozen();
    void macroCallsEarlierMacro();
    void customSeparatorInHelp();
};

void tst_HMIMacroFct::callsMacro()
{
    HMICalcParser parser;
    parser.defineMacro("macro(x, y, z)", "2*x+y+cos(z)", "a test macro");
    // 2*1 + 0 + cos(0) = 3; raising y to 1 in the next call gives 4.
    QCOMPARE(parser.evaluate("macro(1,0,0)"), 3.0);
    QCOMPARE(parser.evaluate("macro(1,1,0)"), 4.0);
    HMIFunctionI *macro = parser.getFunc(parser.getNbDefinedFuncs() - 1);
    QCOMPARE(QString(macro->getHelpString()), QString("macro(x, y, z)"));
    QCOMPARE(QString(macro->getDescription()), QString("a test macro"));
    QCOMPARE(macro->getNbArgs(), 3);
    double a = 2;
    parser.defineVar("a", &a);
    parser.compile("macro(a, a*2, 0) + 1");
    QCOMPARE(parser.evaluate(), 2 * 2 + 4 + 1 + 1.0);
    // The compiled expression reads the variable through its address, so no new compile is needed:
    // 2*2+4+1+1 = 10 becomes 2*3+6+1+1 = 14.
    a = 3;
    QCOMPARE(parser.evaluate(), 2 * 3 + 6 + 1 + 1.0);
}

void tst_HMIMacroFct::macroWithoutArguments()
{
    HMICalcParser parser;
    // Empty brackets mean zero arguments and are valid, whereas an empty place after a comma is
    // refused, as in "macro4(x,)".
    parser.defineMacro("macro4()", "1+2", "");
    QCOMPARE(parser.getFunc(parser.getNbDefinedFuncs() - 1)->getNbArgs(), 0);
    QCOMPARE(parser.evaluate("macro4()"), 3.0);
    QCOMPARE(QString(parser.getFunc(parser.getNbDefinedFuncs() - 1)->getHelpString()), QString("macro4()"));
}

void tst_HMIMacroFct::refusedDefinitions_data()
{
    QTest::addColumn<QString>("prototype");
    QTest::addColumn<QString>("body");
    // The first record is the cause and the last the outermost one. They have the same id where no
    // further record with another id was added.
    QTest::addColumn<QString>("firstId");
    QTest::addColumn<QString>("lastId");
    QTest::addColumn<QString>("pos");  // of the last record
    QTest::newRow("empty") << "" << "1" << "HMIDEFEXCEP_MacroProtoSyntax" << "HMIDEFEXCEP_MacroProtoSyntax" << "0";
    // The missing name is reported by the function name rules and not as a prototype error, so
    // there is no position.
    QTest::newRow("no name") << "()" << "1" << "HMIDEFEXCEP_FuncNameNull" << "HMIDEFEXCEP_FuncNameNull" << "";
    // Positions count from 0 in the prototype: the bracket that is not closed is character 6 of
    // "macro4(".
    QTest::newRow("unclosed") << "macro4(" << "1" << "HMIDEFEXCEP_MacroProtoSyntax" << "HMIDEFEXCEP_MacroProtoSyntax"
                              << "6";
    // Position 9 is the second comma, where an argument name was expected.
    QTest::newRow("empty middle argument") << "macro4(x,,y)" << "x" << "HMIDEFEXCEP_MacroProtoSyntax"
                                           << "HMIDEFEXCEP_MacroProtoSyntax" << "9";
    QTest::newRow("empty last argument") << "macro4(x,)" << "x" << "HMIDEFEXCEP_MacroProtoSyntax"
                                         << "HMIDEFEXCEP_MacroProtoSyntax" << "9";
    // Two records: the variable rule that "12" breaks, then the prototype error. Position 5 is the
    // "1", past the space after the comma.
    QTest::newRow("numeric argument") << "m(x, 12)" << "x" << "HMIDEFEXCEP_VarNameOnlyNum"
                                      << "HMIDEFEXCEP_MacroProtoSyntax" << "5";
    QTest::newRow("repeated argument") << "m(x,x)" << "x" << "HMIDEFEXCEP_VarAlreadyDefined"
                                       << "HMIDEFEXCEP_MacroProtoSyntax" << "4";
    QTest::newRow("argument is default constant") << "m(NaN)" << "1" << "HMIDEFEXCEP_VarNameConstConflict"
                                                  << "HMIDEFEXCEP_MacroProtoSyntax" << "2";
    // "k" is defined by the test itself. Unlike the default constant NaN, it is refused without a
    // prototype record or a position.
    QTest::newRow("argument is own constant") << "m(k)" << "k" << "HMIDEFEXCEP_VarNameConstConflict"
                                              << "HMIDEFEXCEP_VarNameConstConflict" << "";
    // For errors in the body the position refers to the body text: 1 is the "+" of "x+".
    QTest::newRow("body does not compile") << "m(x)" << "x+" << "HMIPARSINGEXCEP_UnexpectedOp"
                                           << "HMIPARSINGEXCEP_UnexpectedOp" << "1";
    QTest::newRow("body uses outer variable") << "macro5(x)" << "x+y" << "HMIPARSINGEXCEP_UndefinedVar"
                                              << "HMIPARSINGEXCEP_UndefinedVar" << "2";
    QTest::newRow("name with operator") << "a-b(x)" << "x" << "HMIDEFEXCEP_FuncNameOpConflict"
                                        << "HMIDEFEXCEP_FuncNameOpConflict" << "";
}

void tst_HMIMacroFct::refusedDefinitions()
{
    QFETCH(QString, prototype);
    QFETCH(QString, body);
    QFETCH(QString, firstId);
    QFETCH(QString, lastId);
    QFETCH(QString, pos);
    HMICalcParser parser;
    double y = 1;
    parser.defineVar("y", &y);
    parser.defineConst("k", 2);
    // Turned on so that the row with the outer variable means something: "y" must be refused in
    // the body even though the calling parser defines it and would create unknown variables by
    // itself.
    parser.enableAutoVarDefinition(true);
    const unsigned funcs = parser.getNbDefinedFuncs();
    QString first, last, lastPos, message;
    // Caught by hand because both ends of the record chain are needed. If nothing is thrown the
    // strings stay empty and the first comparison fails.
    try {
        parser.defineMacro(prototype.toStdString(), body.toStdString(), "");
    } catch (const HMIParserException &e) {
        first = e.first().id();
        last = e.last().id();
        lastPos = QString::fromStdString(e.last().param("pos"));
        message = e.description();
    }
    QCOMPARE(first, firstId);
    QCOMPARE(last, lastId);
    QCOMPARE(lastPos, pos);
    if (lastId == "HMIDEFEXCEP_MacroProtoSyntax")
        QCOMPARE(message, QString("The macro prototype syntax is incorrect: '%1'. The proper syntax is: "
                                  "macro(arg1, arg2, arg3...).")
                              .arg(prototype));
    // A definition that fails, even as late as compiling the body, must not leave a function
    // behind.
    QCOMPARE(parser.getNbDefinedFuncs(), funcs);
}

// The constant k is visible in the body, while y reaches it only as part of the argument: (1+1)*2
// = 4.
void tst_HMIMacroFct::bodySeesNoOuterVariables()
{
    HMICalcParser parser;
    double y = 1;
    parser.defineVar("y", &y);
    parser.defineConst("k", 2);
    parser.defineMacro("twice(x)", "x*k", "");
    QCOMPARE(parser.evaluate("twice(y+1)"), 4.0);
}

void tst_HMIMacroFct::overloadsByArgumentCount()
{
    HMICalcParser parser;
    parser.defineMacro("m(x)", "x+1", "");
    // Argument names do not distinguish overloads; m(a) has the same count as m(x) and is refused.
    QCOMPARE(catchError([&] { parser.defineMacro("m(a)", "a", ""); }).id, QString("HMIDEFEXCEP_FuncAlreadyDefined"));
    parser.defineMacro("m(a, b)", "a*b", "");
    QCOMPARE(parser.evaluate("m(3)"), 4.0);
    QCOMPARE(parser.evaluate("m(3, 5)"), 15.0);
    // The name exists but no version takes three arguments, so the error differs from the one for
    // an unknown function.
    QCOMPARE(catchError([&] { parser.compile("m(1,2,3)"); }).id,
             QString("HMIPARSINGEXCEP_OverloadedFuncNotFound"));
}

void tst_HMIMacroFct::copiedParserBuildsOnFirstUse()
{
    HMICalcParser parser;
    parser.defineMacro("sq(x)", "x*x", "square");
    HMICalcParser copy(parser);
    HMIFunctionI *copied = copy.getFunc(copy.getNbDefinedFuncs() - 1);
    QCOMPARE(QString(copied->getSymbol()), QString("sq"));
    QCOMPARE(QString(copied->getHelpString()), QString());  // not built yet
    // The argument count is already known before the build, so a call can be matched to its
    // overload.
    QCOMPARE(copied->getNbArgs(), 1);
    QCOMPARE(copy.evaluate("sq(7)"), 49.0);
    QCOMPARE(QString(copied->getHelpString()), QString("sq(x)"));
    // The copy's own argument array: the original still works alone.
    double v = 3;
    parser.defineVar("v", &v);
    copy.defineVar("v", &v);
    parser.compile("sq(v)");
    copy.compile("sq(v+1)");
    QCOMPARE(parser.evaluate(), 9.0);
    QCOMPARE(copy.evaluate(), 16.0);
    // Evaluated again after the copy has run with 4 as its argument, to show that the copy left
    // nothing in the original.
    QCOMPARE(parser.evaluate(), 9.0);
}

void tst_HMIMacroFct::constantCallFolds()
{
    HMICalcParser parser;
    parser.defineMacro("f(x)", "x*10", "");
    parser.compile("f(2)+1");
    // With a constant argument and a body that is itself constant, the whole expression is
    // constant after compile: 2*10+1 = 21.
    QVERIFY(parser.isConstant());
    QCOMPARE(parser.evaluate(), 21.0);
}

// A body that draws random numbers is evaluated anew at every call, also
// with constant arguments.
void tst_HMIMacroFct::randomBodyNotFrozen()
{
    HMICalcParser parser;
    parser.defineMacro("noise(a)", "a + rand()", "");
    // Calls another macro, so the mark of being non-constant has to pass through two levels.
    parser.defineMacro("outer(a)", "noise(a) * 2", "");
    // A fixed seed keeps the std::rand sequence the same from run to run.
    std::srand(11);
    for (const char *text : {"noise(100)", "outer(100)"}) {
        parser.compile(text);
        QVERIFY(!parser.isConstant());
        const double first = parser.evaluate();
        bool differs = false;
        // Two draws may be equal by chance, so up to 50 evaluations are allowed and the first
        // different value ends the loop.
        for (int i = 0; i < 50 && !differs; ++i)
            differs = parser.evaluate() != first;
        QVERIFY2(differs, text);
    }
    // The property must also hold in a copied parser, whose macros are built on first use.
    HMICalcParser copy(parser);
    copy.compile("noise(1)");
    QVERIFY(!copy.isConstant());
}

void tst_HMIMacroFct::macroCallsEarlierMacro()
{
    HMICalcParser parser;
    parser.defineMacro("inc(x)", "x+1", "");
    parser.defineMacro("inc2(x)", "inc(inc(x))", "");
    QCOMPARE(parser.evaluate("inc2(5)"), 7.0);
    HMICalcParser copy(parser);
    // In the copy the body of inc2 needs the copy's own inc: inc(0) = 1, then inc2(1) = 3.
    QCOMPARE(copy.evaluate("inc2(inc(0))"), 3.0);
}

void tst_HMIMacroFct::customSeparatorInHelp()
{
    HMICalcParser parser;
    // Has to come before defineMacro, since the prototype is split at the separator in force. With
    // these settings "1,5" is the number 1.5, so the call gives 1.5+2 = 3.5.
    parser.setSyntax(HMISyntax{',', ';'});
    parser.defineMacro("m(a; b)", "a+b", "");
    QCOMPARE(QString(parser.getFunc(parser.getNbDefinedFuncs() - 1)->getHelpString()), QString("m(a; b)"));
    QCOMPARE(parser.evaluate("m(1,5; 2)"), 3.5);
}

QTEST_APPLESS_MAIN(tst_HMIMacroFct)
#include "tst_hmimacrofct.moc"
