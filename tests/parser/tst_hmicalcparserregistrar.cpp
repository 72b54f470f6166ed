/*
 * Exercises the parser's registry: which names, symbols and precedences may be defined, how
 * lookups pick an item, and what removal, copying and a change of syntax leave behind. Test
 * functions build their own HMICalcParser, so no definitions pass from one to the next. Refusals
 * are captured with catchError, whose result gives the exception id, the message and the number of
 * chained records. The functions ending in _data fill tables whose rows are fed one at a time to
 * the test of the same name. Several expected counts depend on the built-in set of 17 operators,
 * 30 functions and one constant.
 */
#include "parser/hmicalcparser.h"
#include "parser/hmicalcparserregistrar.h"

#include "parsertestutil.h"
#include "testitems.h"

#include <QtTest/QtTest>

class tst_HMICalcParserRegistrar : public QObject
{
    Q_OBJECT

private slots:
    void definitionRules_data();
    void definitionRules();
    void refusedItemLeavesRegistryUnchanged();
    void operatorInsideWord();
    void longestSymbolWins();
    void removeBySymbolKeepsOthers();
    void removeById();
    void overloadResolution();
    void lookupByIndexFails_data();
    void lookupByIndexFails();
    void removalErrors();
    void constantsAndVariables();
    void spawnIsIndependent();
    void syntaxRules_data();
    void syntaxRules();
    void latin1BucketLookup();
};

namespace {
// Selects the define call that definitionRules makes for a row. Op and UnaryOp share defineOp and
// differ only in the flag given to TestOp.
enum Kind { Var, Const, Func, Op, UnaryOp };
}
// QTest keeps table cells as QVariant, so addColumn<Kind> and QFETCH(Kind, ...) need this
// declaration. It has to stand at global scope, after the enum and before the first use.
Q_DECLARE_METATYPE(Kind)

void tst_HMICalcParserRegistrar::definitionRules_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("name");
    // Serves two purposes: operator rows put the precedence here, Func rows the number of
    // arguments. Variables and constants ignore it.
    QTest::addColumn<int>("precedence");
    QTest::addColumn<QString>("id");       // empty: accepted
    // Text that the message must show between apostrophes. Left empty, the message is not checked.
    QTest::addColumn<QString>("conflict");
    // Defined beforehand: variable "x", constant "c1", variable "v2", constant "myConst".
    QTest::newRow("var twice") << Var << "x" << 0 << "HMIDEFEXCEP_VarAlreadyDefined" << "";
    QTest::newRow("var with spaces") << Var << "v a r" << 0 << "HMIDEFEXCEP_VarNameSpace" << "";
    QTest::newRow("var digits only") << Var << "123" << 0 << "HMIDEFEXCEP_VarNameOnlyNum" << "";
    QTest::newRow("var point alone") << Var << "." << 0 << "HMIDEFEXCEP_VarNameOnlyNum" << "";
    QTest::newRow("var empty") << Var << "" << 0 << "HMIDEFEXCEP_VarNameNull" << "";
    QTest::newRow("var named as constant") << Var << "c1" << 0 << "HMIDEFEXCEP_VarNameConstConflict" << "";
    QTest::newRow("var with separator") << Var << "c," << 0 << "HMIDEFEXCEP_VarNameSyntaxConflict" << ",";
    QTest::newRow("var with bracket") << Var << "a(b" << 0 << "HMIDEFEXCEP_VarNameSyntaxConflict" << "(";
    // The operator reported is "<=" and not "<", so the clash is expected to name the longest
    // symbol found at that place.
    QTest::newRow("var with operator") << Var << "a<=b" << 0 << "HMIDEFEXCEP_VarNameDelimConflict" << "<=";
    // A decimal point is allowed inside a name as long as something other than digits and points
    // is there too: "c." passes, while "." alone and "1.5" count as numbers.
    QTest::newRow("var with decimal point") << Var << "c." << 0 << "" << "";
    QTest::newRow("var sharing a function name") << Var << "sin" << 0 << "" << "";
    QTest::newRow("const twice") << Const << "c1" << 0 << "HMIDEFEXCEP_ConstAlreadyDefined" << "";
    QTest::newRow("const decimal point first") << Const << ".c1" << 0 << "" << "";
    QTest::newRow("const separator first") << Const << ",c1" << 0 << "HMIDEFEXCEP_ConstNameSyntaxConflict" << ",";
    QTest::newRow("const operator first") << Const << "+c1" << 0 << "HMIDEFEXCEP_ConstNameOpConflict" << "+";
    // Counterpart of the "c1" variable row: variables and constants share one set of names,
    // whichever kind comes first.
    QTest::newRow("const named as variable") << Const << "v2" << 0 << "HMIDEFEXCEP_ConstNameVarConflict" << "";
    QTest::newRow("const digits") << Const << "1.5" << 0 << "HMIDEFEXCEP_ConstNameOnlyNum" << "";
    QTest::newRow("const empty") << Const << "" << 0 << "HMIDEFEXCEP_ConstNameNull" << "";
    QTest::newRow("const with space") << Const << "a b" << 0 << "HMIDEFEXCEP_ConstNameSpace" << "";
    QTest::newRow("func same name and count") << Func << "sin" << 1 << "HMIDEFEXCEP_FuncAlreadyDefined" << "";
    // Functions are told apart by name and argument count together, so a two-argument "sin" can
    // stand beside the built-in one.
    QTest::newRow("func new count") << Func << "sin" << 2 << "" << "";
    QTest::newRow("func with operator") << Func << "a-b" << 1 << "HMIDEFEXCEP_FuncNameOpConflict" << "-";
    QTest::newRow("func empty") << Func << "" << 1 << "HMIDEFEXCEP_FuncNameNull" << "";
    QTest::newRow("func with space") << Func << "f g" << 1 << "HMIDEFEXCEP_FuncNameSpace" << "";
    QTest::newRow("func with separator") << Func << "f,g" << 1 << "HMIDEFEXCEP_FuncNameSyntaxConflict" << ",";
    QTest::newRow("binary + again") << Op << "+" << 500 << "HMIDEFEXCEP_OpAlreadyDefined" << "";
    QTest::newRow("unary ! again") << UnaryOp << "!" << 800 << "HMIDEFEXCEP_OpAlreadyDefined" << "";
    // The unary and binary forms of a symbol are separate entries. The built-in "!" is unary,
    // which leaves the binary form free.
    QTest::newRow("binary ! is new") << Op << "!" << 800 << "" << "";
    // The name check also runs in the other direction: a new operator is refused when its symbol
    // occurs in a function name already registered. The id is the same as for a function whose
    // name contains an operator.
    QTest::newRow("op inside a function name") << Op << "sin" << 500 << "HMIDEFEXCEP_FuncNameOpConflict" << "sin";
    QTest::newRow("op named as constant") << Op << "myConst" << 500 << "HMIDEFEXCEP_ConstNameOpConflict"
                                          << "myConst";
    QTest::newRow("op empty") << Op << "" << 500 << "HMIDEFEXCEP_OpNameNull" << "";
    QTest::newRow("op with space") << Op << "a b" << 500 << "HMIDEFEXCEP_OpNameSpace" << "";
    QTest::newRow("op precedence 10000") << Op << "##" << 10000 << "HMIDEFEXCEP_OpPrecedence" << "";
    QTest::newRow("op precedence -1") << Op << "##" << -1 << "HMIDEFEXCEP_OpPrecedence" << "";
    QTest::newRow("op with bracket") << Op << "#)" << 5 << "HMIDEFEXCEP_OpNameSyntaxConflict" << ")";
    // With the row for 10000 this fixes the upper limit: 9999 is the highest precedence accepted.
    QTest::newRow("op precedence 9999") << Op << "##" << 9999 << "" << "";
}

void tst_HMICalcParserRegistrar::definitionRules()
{
    QFETCH(Kind, kind);
    QFETCH(QString, name);
    QFETCH(int, precedence);
    QFETCH(QString, id);
    QFETCH(QString, conflict);
    HMICalcParser parser;
    double x = 0, v2 = 0;
    parser.defineVar("x", &x);
    parser.defineVar("v2", &v2);
    parser.defineConst("c1", 10);
    parser.defineConst("myConst", 1);
    // Held in a named string so that the pointer from c_str() stays valid throughout the define
    // call in the lambda.
    const std::string n = name.toStdString();
    double value = 0;
    const CaughtError e = catchError([&] {
        switch (kind) {
        case Var: parser.defineVar(n.c_str(), &value); break;
        case Const: parser.defineConst(n.c_str(), 1); break;
        // The precedence column is the argument count here: "sin" with 1 meets the built-in
        // function, "sin" with 2 adds an overload.
        case Func: parser.defineFunc(new TestFunc(n, precedence, testIdentity)); break;
        case Op: parser.defineOp(new TestOp(n, precedence, false, testSubtract)); break;
        case UnaryOp: parser.defineOp(new TestOp(n, precedence, true, testNegate)); break;
        }
    });
    // For accepted rows both sides are empty, so an unexpected exception fails here as well.
    QCOMPARE(e.id, id);
    if (!id.isEmpty()) {
        // A refused definition raises a single record; no outer layer adds a second one.
        QCOMPARE(e.records, 1);
    }
    if (!id.isEmpty() && !conflict.isEmpty())
        QVERIFY2(e.message.contains("'" + conflict + "'"), qPrintable(e.message));
}

void tst_HMICalcParserRegistrar::refusedItemLeavesRegistryUnchanged()
{
    HMICalcParser parser;
    // Counts are read from the fresh parser instead of being written out, so the test does not
    // depend on how many built-ins there are.
    const unsigned ops = parser.getNbDefinedOps(), funcs = parser.getNbDefinedFuncs();
    // The refused items are destroyed by the registry: ASan runs catch leaks.
    catchError([&] { parser.defineOp(new TestOp("+", 500, false, testSubtract)); });
    catchError([&] { parser.defineFunc(new TestFunc("max", 2, testIdentity)); });
    catchError([&] { parser.defineVar(new TestVar("12", 1)); });
    QCOMPARE(parser.getNbDefinedOps(), ops);
    QCOMPARE(parser.getNbDefinedFuncs(), funcs);
    QCOMPARE(parser.getNbDefinedVars(), 0u);
}

// Operators may be spelled with letters and digits, so a symbol can end in the middle of what
// looks like one word.
void tst_HMICalcParserRegistrar::operatorInsideWord()
{
    HMICalcParser parser;
    parser.defineOp(new TestOp("myOp1", 500, false, testSubtract));
    parser.defineOp(new TestOp("myOp1", 800, true, testNegate));
    QCOMPARE(parser.evaluate("1 myOp1 2"), -1.0);
    // "myOp12" is split into the unary myOp1 and the number 2. With precedence 800 the negation
    // binds before the addition: -2+3 = 1, whereas negating the sum would give -5.
    QCOMPARE(parser.evaluate("myOp12+3"), 1.0);
}

void tst_HMICalcParserRegistrar::longestSymbolWins()
{
    HMICalcParser parser;
    QCOMPARE(parser.evaluate("2<=2"), 1.0);
    QCOMPARE(parser.evaluate("3>=4"), 0.0);
    std::string symbol;
    QVERIFY(parser.getRegistrar()->areNextCharsOpString("<=5", 3, symbol));
    QCOMPARE(symbol, std::string("<="));
    // The second argument limits how many characters may be examined. With 1 the "=" is out of
    // reach although the string contains it, so the match falls back to "<".
    QVERIFY(parser.getRegistrar()->areNextCharsOpString("<=", 1, symbol));
    QCOMPARE(symbol, std::string("<"));
    QVERIFY(!parser.getRegistrar()->areNextCharsOpString("x", 1, symbol));
}

void tst_HMICalcParserRegistrar::removeBySymbolKeepsOthers()
{
    HMICalcParser parser;
    const unsigned funcs = parser.getNbDefinedFuncs();
    parser.undefineFuncsBySymbol("max");
    // Removal by symbol takes every overload: max2, max3 and maxUndef.
    QCOMPARE(parser.getNbDefinedFuncs(), funcs - 3);
    QCOMPARE(parser.evaluate("min(3,2)"), 2.0);
    QCOMPARE(parser.evaluate("sqrt(9)"), 3.0);
    // Once the last overload is gone the name itself is unknown. A name that still had other
    // argument counts would give HMIPARSINGEXCEP_OverloadedFuncNotFound instead.
    QCOMPARE(catchError([&] { parser.compile("max(1,2)"); }).id, QString("HMIPARSINGEXCEP_UndefinedFunc"));

    const unsigned ops = parser.getNbDefinedOps();
    parser.undefineOpsBySymbol("-");
    // Both the binary and the unary minus go, hence two.
    QCOMPARE(parser.getNbDefinedOps(), ops - 2);
    QCOMPARE(parser.evaluate("2+1"), 3.0);
    QCOMPARE(parser.evaluate("2*4"), 8.0);
    QCOMPARE(parser.evaluate("2<=4"), 1.0);  // bucket indexes shifted with the removal
    // No operator is left to split the text at "-", so the error concerns an undefined variable
    // and not an operator.
    QCOMPARE(catchError([&] { parser.compile("2-1"); }).id, QString("HMIPARSINGEXCEP_UndefinedVar"));
}

// An id names one overload or one form of an operator, so the others with the same symbol must go
// on working.
void tst_HMICalcParserRegistrar::removeById()
{
    HMICalcParser parser;
    parser.undefineFuncById("min3");
    QCOMPARE(parser.evaluate("min(4,2,3)"), 2.0);  // now the any-count min
    parser.undefineOpById("unaryMinus");
    QCOMPARE(parser.evaluate("3-1"), 2.0);
    // "-" is still a known symbol through its binary form, so using it as a prefix is an operator
    // syntax error.
    QCOMPARE(catchError([&] { parser.compile("-1"); }).id, QString("HMIPARSINGEXCEP_InvalidOpSyntax"));
    const unsigned ops = parser.getNbDefinedOps();
    // An unknown id is ignored without an exception, unlike undefineVar and undefineConst, which
    // raise HMIDEFEXCEP_ItemNotFound for an unknown name.
    parser.undefineOpById("noSuchId");
    QCOMPARE(parser.getNbDefinedOps(), ops);
}

// An overload with the exact argument count wins; otherwise the any-count version is taken. For
// "max", 3 arguments give max3 and 7 give maxUndef.
void tst_HMICalcParserRegistrar::overloadResolution()
{
    HMICalcParser parser;
    HMIRegistrarI *r = parser.getRegistrar();
    // Filled in by a successful search. After the failed ones below it is not read.
    unsigned index;
    QVERIFY(r->findFunction("max", 3, index));
    QCOMPARE(QString(parser.getFunc(index)->getID()), QString("max3"));
    QVERIFY(r->findFunction("max", 7, index));
    QCOMPARE(QString(parser.getFunc(index)->getID()), QString("maxUndef"));
    QVERIFY(r->findFunction("min", 1, index));
    QCOMPARE(QString(parser.getFunc(index)->getID()), QString("minUndef"));
    // The any-count versions still need at least one argument, so a count of zero finds nothing.
    QVERIFY(!r->findFunction("min", 0, index));
    QVERIFY(!r->findFunction("avg", 0, index));
    // This lookup takes no argument count; for "max" it yields the index of max2.
    QVERIFY(r->isAFunction("max", index));
    QCOMPARE(QString(parser.getFunc(index)->getID()), QString("max2"));
    QCOMPARE(int(r->findFunctions("rand").size()), 2);
}

void tst_HMICalcParserRegistrar::lookupByIndexFails_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("var") << "var";
    QTest::newRow("const") << "const";
    QTest::newRow("op") << "op";
    QTest::newRow("func") << "func";
    QTest::newRow("used var") << "used";
}

void tst_HMICalcParserRegistrar::lookupByIndexFails()
{
    QFETCH(QString, what);
    HMICalcParser parser;
    std::string name;
    double value;
    // Picks the getter from the row's text. "used" matches no comparison and ends in the last
    // branch.
    const auto at = [&](unsigned i) {
        if (what == "var") parser.getVar(i);
        else if (what == "const") parser.getConst(i, name, value);
        else if (what == "op") parser.getOp(i);
        else if (what == "func") parser.getFunc(i);
        else parser.getUsedVar(i);
    };
    // Stays 0 for "var" and "used", since nothing has been defined or compiled, and index 0 must
    // then already fail.
    unsigned count = 0;
    if (what == "const") count = parser.getNbDefinedConsts();
    else if (what == "op") count = parser.getNbDefinedOps();
    else if (what == "func") count = parser.getNbDefinedFuncs();
    // The last valid index must not raise. The guard keeps count - 1 from wrapping round to
    // 4294967295 when the list is empty.
    if (count)
        at(count - 1);
    const CaughtError atCount = catchError([&] { at(count); });
    QCOMPARE(atCount.id, QString("HMIDEFEXCEP_ItemNotFound"));
    QCOMPARE(atCount.message, QString("Cannot find the specified item: id = %1").arg(count));
    // The largest 32-bit index: a bounds check that added one to it would wrap to 0 and let it
    // through.
    QCOMPARE(catchError([&] { at(4294967295u); }).id, QString("HMIDEFEXCEP_ItemNotFound"));
}

void tst_HMICalcParserRegistrar::removalErrors()
{
    HMICalcParser parser;
    double x = 1, y = 2, z = 3;
    parser.defineVar("x", &x);
    parser.defineVar("y", &y);
    parser.defineVar("z", &z);
    QCOMPARE(catchError([&] { parser.undefineVar("i"); }).id, QString("HMIDEFEXCEP_ItemNotFound"));
    parser.undefineVar("y");
    // Taking "y" out of the middle must leave the names on both sides attached to their own
    // values.
    QCOMPARE(parser.getVarBySymbol("x")->evaluate(0, nullptr), 1.0);
    QCOMPARE(parser.getVarBySymbol("z")->evaluate(0, nullptr), 3.0);
    QCOMPARE(parser.getVar(1)->evaluate(0, nullptr), 3.0);  // indexes closed up
    QCOMPARE(catchError([&] { parser.undefineVar("y"); }).id, QString("HMIDEFEXCEP_ItemNotFound"));
    // After a full clear the same names can be defined again; a leftover entry would raise
    // HMIDEFEXCEP_VarAlreadyDefined.
    parser.undefineAllVars();
    parser.defineVar("x", &x);
    parser.defineVar("y", &y);
    parser.defineVar("z", &z);
    QCOMPARE(parser.getNbDefinedVars(), 3u);
    QCOMPARE(catchError([&] { parser.undefineConst("nope"); }).id, QString("HMIDEFEXCEP_ItemNotFound"));
    QCOMPARE(catchError([&] { parser.getVarBySymbol("nope"); }).id, QString("HMIDEFEXCEP_ItemNotFound"));

    // Only the registered object itself can be removed.
    TestOp stranger("+", 500, false, testSubtract);
    QCOMPARE(catchError([&] { parser.undefineOp(&stranger); }).id, QString("HMIDEFEXCEP_ItemNotFound"));
    TestFunc unknown("nofunc", 1, testIdentity);
    QCOMPARE(catchError([&] { parser.undefineFunc(&unknown); }).id, QString("HMIDEFEXCEP_ItemNotFound"));
}

void tst_HMICalcParserRegistrar::constantsAndVariables()
{
    HMICalcParser parser;
    QCOMPARE(parser.getNbDefinedConsts(), 1u);
    parser.defineConst("myConst", 1);
    parser.defineConst("myConst2", 2);
    // "myConst" is also the beginning of "myConst2", so removal has to match the whole name. One
    // default plus two defined minus one removed leaves 2.
    parser.undefineConst("myConst");
    QCOMPARE(parser.getNbDefinedConsts(), 2u);
    QCOMPARE(parser.evaluate("myConst2"), 2.0);
    std::string name;
    double value = 0;
    // The default constant holds index 0 and "myConst2" has closed up to index 1.
    parser.getConst(1, name, value);
    QCOMPARE(name, std::string("myConst2"));
    QCOMPARE(value, 2.0);
    double c2 = 0;
    parser.defineVar("c2", &c2);
    QCOMPARE(catchError([&] { parser.defineConst("c2", 1); }).id, QString("HMIDEFEXCEP_ConstNameVarConflict"));
}

void tst_HMICalcParserRegistrar::spawnIsIndependent()
{
    HMICalcParser parser;
    double a = 4;
    // "b" is defined before "a" so that definition order and name order differ; otherwise the
    // index check on the copy would show nothing.
    parser.defineVar("b", &a);
    parser.defineVar("a", &a);
    parser.defineConst("k", 3);
    // The caller owns the spawned registrar and deletes it at the end.
    HMIRegistrarI *copy = parser.getRegistrar()->spawn();
    QCOMPARE(copy->getNbDefinedOps(), 17u);
    QCOMPARE(copy->getNbDefinedFuncs(), 30u);
    QCOMPARE(copy->getNbDefinedConsts(), 2u);
    // The copy registers variables by name, so its indexes follow name order.
    QCOMPARE(QString(copy->getVar(0)->getSymbol()), QString("a"));
    QCOMPARE(copy->getVarBySymbol("b")->evaluate(0, nullptr), 4.0);
    // The pointer comes from the copy itself, because undefineFunc accepts only an object
    // registered there. The original's counts below show that the items are not shared.
    copy->undefineFunc(copy->getFunc(0));
    copy->undefineOp(copy->getOp(0));
    copy->undefineVar("a");
    QCOMPARE(parser.getNbDefinedFuncs(), 30u);
    QCOMPARE(parser.getNbDefinedOps(), 17u);
    QCOMPARE(parser.getNbDefinedVars(), 2u);
    QCOMPARE(parser.evaluate("round(2.5)+1"), 4.0);
    delete copy;
}

void tst_HMICalcParserRegistrar::syntaxRules_data()
{
    QTest::addColumn<QString>("point");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("id");
    QTest::newRow("point equals separator") << ";" << ";" << "HMIDEFEXCEP_SyntaxArgDecConflict";
    QTest::newRow("separator is an operator") << "." << "+" << "HMIDEFEXCEP_OpNameSyntaxConflict";
    // Clashes with the constant "k_1" that syntaxRules defines before it calls setSyntax.
    QTest::newRow("separator in a constant name") << "." << "_" << "HMIDEFEXCEP_ConstNameSyntaxConflict";
    // The letter occurs in the built-in "sqrt".
    QTest::newRow("separator in a function name") << "." << "q" << "HMIDEFEXCEP_FuncNameSyntaxConflict";
    QTest::newRow("comma and semicolon") << "," << ";" << "";
}

void tst_HMICalcParserRegistrar::syntaxRules()
{
    QFETCH(QString, point);
    QFETCH(QString, separator);
    QFETCH(QString, id);
    HMICalcParser parser;
    parser.defineConst("k_1", 1);
    // The decimal point comes first, then the argument separator. Just the first character of each
    // cell is used, so neither may be empty.
    const HMISyntax syntax{point.at(0).toLatin1(), separator.at(0).toLatin1()};
    QCOMPARE(catchError([&] { parser.setSyntax(syntax); }).id, id);
    const HMISyntax now = parser.getSyntax();
    if (id.isEmpty()) {
        QCOMPARE(now.m_argSeparator, syntax.m_argSeparator);
    } else {
        // A refused syntax changes nothing: both characters keep their defaults, even when only
        // one of them was at fault.
        QCOMPARE(now.m_decimalPoint, '.');
        QCOMPARE(now.m_argSeparator, ',');
    }
}

// Bytes above 127 are negative where char is signed, so a lookup that used the plain char as an
// index would leave its table.
void tst_HMICalcParserRegistrar::latin1BucketLookup()
{
    HMICalcParser parser;
    parser.defineOp(new TestOp("\xa7", 500, false, testSubtract));
    // The literal is in two pieces because a hex escape takes in all hex digits that follow:
    // "\xa72" would be read as one escape. The value is 5-2 = 3.
    QCOMPARE(parser.evaluate("5\xa7" "2"), 3.0);
    double v = 7;
    parser.defineVar("gr\xfc" "n", &v);
    QCOMPARE(parser.evaluate("gr\xfc" "n*2"), 14.0);
}

QTEST_APPLESS_MAIN(tst_HMICalcParserRegistrar)
#include "tst_hmicalcparserregistrar.moc"
