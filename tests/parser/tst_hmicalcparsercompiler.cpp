/*
 * Runs expression texts through HMICalcParser and checks the value, the reported error or the
 * compiled records. Table-driven tests feed one text per row to a parser built for that row, while
 * the others reuse one parser across several compiles to see what carries over. Errors are
 * gathered through catchError, which hands back id, position and message for comparison. The
 * record tests go below the parser's own interface and read the compiler's item stack, so they
 * depend on record order and on the pointers between records.
 */
#include "parser/hmicalcparser.h"
#include "parser/hmicalcparsercompiler.h"

#include "parsertestutil.h"
#include "testitems.h"

#include <QtTest/QtTest>

#include <cmath>

// Qt Test calls the private slots in declaration order. A slot ending in _data fills the table for
// the slot of the same name, which then runs once per row, so renaming one of a pair means
// renaming the other.
class tst_HMICalcParserCompiler : public QObject
{
    Q_OBJECT

private slots:
    void grammar_data();
    void grammar();
    void errors_data();
    void errors();
    void failedCompileLeavesEmptyExpression();
    void emptyAndSpaces();
    void twoDecimalPointsMakeAName();
    void caseMatters();
    void folding_data();
    void folding();
    void variableReadOnce();
    void recordLayout();
    void operandBeforeBracketRefused_data();
    void operandBeforeBracketRefused();
    void hostileDepth_data();
    void hostileDepth();
    void longTextRefused();
    void decimalPointFromSyntax();
};

// Variables x = 2 and y = 3 are defined for every row.
void tst_HMICalcParserCompiler::grammar_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<double>("expected");
    QTest::newRow("sum") << "1+2" << 3.0;
    QTest::newRow("plus minus") << "1+-2" << -1.0;
    QTest::newRow("unary chain") << "++2" << 2.0;
    QTest::newRow("negated bracket") << "--(1)" << 1.0;
    QTest::newRow("negated nested") << "-(((-2)))+3" << 5.0;
    QTest::newRow("deep brackets") << "((((100.34))))" << 100.34;
    QTest::newRow("nested sum") << "(1+((2+(1))))" << 4.0;
    QTest::newRow("sin of nested") << "sin(((1-1)))" << 0.0;
    // Spaces are dropped before tokens are formed. That is why the next row reads "1 2+0" as 12+0
    // and gives 12 instead of an error.
    QTest::newRow("spaces vanish") << "3.45 >= 3.45" << 1.0;
    QTest::newRow("digits joined across a space") << "1 2+0" << 12.0;
    QTest::newRow("lone point is 0") << ".+1" << 1.0;
    QTest::newRow("trailing point") << "5.*2" << 10.0;
    QTest::newRow("leading point") << ".5*2" << 1.0;
    QTest::newRow("variables") << "x*2+sin(y)" << 2 * 2 + std::sin(3.0);
    QTest::newRow("variable twice") << "x+x*x" << 6.0;
    QTest::newRow("function result as operand") << "max(x,y)-min(x,y)" << 1.0;
    QTest::newRow("unary after function") << "sqrt(4)--1" << 3.0;
    QTest::newRow("nested calls as arguments") << "max(sin(0),min(x,y),1)" << 2.0;
    QTest::newRow("bracketed argument") << "max((1),2)" << 2.0;
    QTest::newRow("call in bracket then operator") << "(max(1,2))*3" << 6.0;
    // Comparisons yield 1 or 0 and group left: 1<2 gives 1, then 1<3 gives 1.
    QTest::newRow("comparison chain") << "1<2<3" << 1.0;
    // The sign is applied first, so with x = 2 this is (-2)^2 = 4, not -(2^2) = -4.
    QTest::newRow("unary binds tighter than power") << "-x^2" << 4.0;
    // Left grouping gives (8/2)/2 = 2, where right grouping would give 8. Likewise the next row is
    // (10-4)-3 = 3, not 10-(4-3) = 9.
    QTest::newRow("equal precedence groups left") << "8/2/2" << 2.0;
    QTest::newRow("minus groups left") << "10-4-3" << 3.0;
    // Multiplying by 0 hides the random value, so the row checks only that a call without
    // arguments is accepted and can be an operand.
    QTest::newRow("zero-argument call") << "rand()*0+1" << 1.0;
    QTest::newRow("if picks") << "if(x>y, x, y)" << 3.0;
    QTest::newRow("big number") << "123456789012345678901234567890" << 123456789012345678901234567890.0;
    QTest::newRow("long fraction rounds correctly") << "0.1000000000000000055511151231257827" << 0.1;
}

void tst_HMICalcParserCompiler::grammar()
{
    // QFETCH finds a column by the variable's name and type, so both must match the addColumn call
    // in the _data slot.
    QFETCH(QString, expression);
    QFETCH(double, expected);
    HMICalcParser parser;
    double x = 2, y = 3;
    parser.defineVar("x", &x);
    parser.defineVar("y", &y);
    // QCOMPARE allows doubles a small relative difference, which lets std::sin results match. Next
    // to an expected 0.0 that tolerance shrinks to nothing, so the "sin of nested" row has to give
    // exactly 0.
    QCOMPARE(parser.evaluate(expression.toLatin1().constData()), expected);
}

// Malformed texts: the error id, the position in the text as written
// (spaces counted) and the exact message. x is defined.
void tst_HMICalcParserCompiler::errors_data()
{
    // All columns are strings, the position included, because errors() compares them directly with
    // the fields of CaughtError. Messages must match character for character, so any rewording in
    // the parser has to be repeated here.
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("pos");
    QTest::addColumn<QString>("message");
    QTest::newRow("unclosed") << "(2+3" << "HMIPARSINGEXCEP_MissingCloseBracket" << "0"
                              << "Missing closing bracket to match opening bracket";
    // The inner pair closes normally, so the bracket left without a partner is the outer one, at
    // position 0.
    QTest::newRow("unclosed inner") << "(2+3-(3/2)" << "HMIPARSINGEXCEP_MissingCloseBracket" << "0"
                                    << "Missing closing bracket to match opening bracket";
    QTest::newRow("unclosed with spaces") << "1 + ( 2" << "HMIPARSINGEXCEP_MissingCloseBracket" << "4"
                                          << "Missing closing bracket to match opening bracket";
    QTest::newRow("unopened") << "3/2)" << "HMIPARSINGEXCEP_MissingOpenBracket" << "3"
                              << "Missing opening bracket to macth closing bracket";
    // When the text ends after an operator, the position is that of the last character, here the
    // '+' at 5. In "1<=" it is 2, the second character of the operator.
    QTest::newRow("trailing operator") << "1+2/4+" << "HMIPARSINGEXCEP_UnexpectedOp" << "5" << "Unexpected operator";
    QTest::newRow("trailing operator after space") << "x +" << "HMIPARSINGEXCEP_UnexpectedOp" << "2"
                                                   << "Unexpected operator";
    // When a bracket or separator follows the operator, the position is that of the follower: the
    // ')' at 5 here, not the '+' at 4. In "max(1+,2)" it is the ',' at 6.
    QTest::newRow("operator before close") << "sin(+))" << "HMIPARSINGEXCEP_UnexpectedOp" << "5"
                                           << "Unexpected operator";
    QTest::newRow("lone operator in call") << "sin(-)" << "HMIPARSINGEXCEP_UnexpectedOp" << "5"
                                           << "Unexpected operator";
    QTest::newRow("operator before separator") << "max(1+,2)" << "HMIPARSINGEXCEP_UnexpectedOp" << "6"
                                               << "Unexpected operator";
    QTest::newRow("two-character trailing") << "1<=" << "HMIPARSINGEXCEP_UnexpectedOp" << "2"
                                            << "Unexpected operator";
    QTest::newRow("value after bracket") << "(2+3)2" << "HMIPARSINGEXCEP_MissingOp" << "5"
                                         << "Missing operator before: '2'";
    QTest::newRow("name after bracket") << "(1) x" << "HMIPARSINGEXCEP_MissingOp" << "4"
                                       << "Missing operator before: 'x'";
    // With the space gone the text is "2x", which is no number and so is looked up as a name. No
    // missing operator is reported, although x itself is defined.
    QTest::newRow("digit then letter is one name") << "2 x" << "HMIPARSINGEXCEP_UndefinedVar" << "0"
                                                   << "Undefined variable: '2x'";
    QTest::newRow("call after call") << "sin(1)cos(1)" << "HMIPARSINGEXCEP_MissingOp" << "6"
                                     << "Missing operator before: 'cos'";
    QTest::newRow("undefined function") << "foo(sin(x),2)" << "HMIPARSINGEXCEP_UndefinedFunc" << "0"
                                        << "Undefined function: 'foo'";
    QTest::newRow("number as function") << "2(3)" << "HMIPARSINGEXCEP_UndefinedFunc" << "0"
                                        << "Undefined function: '2'";
    QTest::newRow("undefined variable") << "1 + abc" << "HMIPARSINGEXCEP_UndefinedVar" << "4"
                                        << "Undefined variable: 'abc'";
    QTest::newRow("bracketed name") << "[myVar]" << "HMIPARSINGEXCEP_UndefinedVar" << "0"
                                    << "Undefined variable: '[myVar]'";
    // A wrong argument count is reported at the function's name, not at the arguments: 0 here, and
    // 2 for "1+sin(1,2)".
    QTest::newRow("too few arguments") << "sin()" << "HMIPARSINGEXCEP_OverloadedFuncNotFound" << "0"
                                       << "Invalid number of arguments for function 'sin'";
    QTest::newRow("too many arguments") << "1+sin(1,2)" << "HMIPARSINGEXCEP_OverloadedFuncNotFound" << "2"
                                        << "Invalid number of arguments for function 'sin'";
    QTest::newRow("any-count needs one") << "min()" << "HMIPARSINGEXCEP_OverloadedFuncNotFound" << "0"
                                         << "Invalid number of arguments for function 'min'";
    QTest::newRow("empty brackets") << "()" << "HMIPARSINGEXCEP_InvalidSyntax" << "0" << "Invalid syntax";
    QTest::newRow("empty brackets after op") << "1+()" << "HMIPARSINGEXCEP_InvalidSyntax" << "2" << "Invalid syntax";
    QTest::newRow("separator at top") << "2,2" << "HMIPARSINGEXCEP_InvalidArgSeparator" << "1"
                                      << "Invalid use of an argument separator outside a function";
    QTest::newRow("separator in brackets") << "(2*2,2)" << "HMIPARSINGEXCEP_InvalidArgSeparator" << "4"
                                           << "Invalid use of an argument separator outside a function";
    // The separator belongs to the innermost bracket. The one opened at 6 is a plain bracket, so
    // the ',' at 8 is refused even though a call of max surrounds it.
    QTest::newRow("separator in inner brackets") << "max(1+(2,2))" << "HMIPARSINGEXCEP_InvalidArgSeparator" << "8"
                                                 << "Invalid use of an argument separator outside a function";
    QTest::newRow("separator after bracket") << "(1),2" << "HMIPARSINGEXCEP_InvalidArgSeparator" << "3"
                                             << "Invalid use of an argument separator outside a function";
    QTest::newRow("trailing separator") << "avg(2,2,)" << "HMIPARSINGEXCEP_UselessArgSeparator" << "7"
                                        << "Invalid use of an argument separator";
    // The second of the two separators is reported, at 6, since it is the one with no argument
    // before it.
    QTest::newRow("double separator") << "avg(2,,2)" << "HMIPARSINGEXCEP_UselessArgSeparator" << "6"
                                      << "Invalid use of an argument separator";
    QTest::newRow("leading separator") << "avg(,2,2)" << "HMIPARSINGEXCEP_UselessArgSeparator" << "4"
                                       << "Invalid use of an argument separator";
    QTest::newRow("binary-only symbol as unary") << "*2" << "HMIPARSINGEXCEP_InvalidOpSyntax" << "0"
                                                 << "Invalid operator syntax: '*'";
    QTest::newRow("two binaries") << "1 */2" << "HMIPARSINGEXCEP_InvalidOpSyntax" << "3"
                                  << "Invalid operator syntax: '/'";
    QTest::newRow("bracket after bracket") << "(x)(x)" << "HMIPARSINGEXCEP_MissingOp" << "3"
                                           << "Missing operator before: '('";
    QTest::newRow("bracket after call") << "max(1)(2)" << "HMIPARSINGEXCEP_MissingOp" << "6"
                                        << "Missing operator before: '('";
    // A name directly before '(' is taken as a function name even if a variable of that name
    // exists. Hence the different error from "(x)(x)", where the operand before the bracket is
    // itself bracketed.
    QTest::newRow("bracket after value") << "x (1)" << "HMIPARSINGEXCEP_UndefinedFunc" << "0"
                                         << "Undefined function: 'x'";
}

void tst_HMICalcParserCompiler::errors()
{
    QFETCH(QString, expression);
    QFETCH(QString, id);
    QFETCH(QString, pos);
    QFETCH(QString, message);
    HMICalcParser parser;
    double x = 1;
    parser.defineVar("x", &x);
    // The temporary QByteArray from toLatin1() lives until the end of the full expression, so the
    // pointer stays valid for the whole compile call, but no longer.
    const CaughtError e = catchError([&] { parser.compile(expression.toLatin1().constData()); });
    QCOMPARE(e.id, id);
    QCOMPARE(e.pos, pos);
    QCOMPARE(e.message, message);
    QCOMPARE(e.records, 1);
}

void tst_HMICalcParserCompiler::failedCompileLeavesEmptyExpression()
{
    HMICalcParser parser;
    double x = 4;
    parser.defineVar("x", &x);
    // A good compile comes first so that leftovers would show: had the failed compile kept the old
    // state, evaluate() would still give 5 and one variable would count as used.
    parser.compile("x+1");
    QCOMPARE(parser.evaluate(), 5.0);
    catchError([&] { parser.compile("x+(1"); });
    QVERIFY(parser.getExpression().empty());
    QVERIFY(parser.isConstant());
    QVERIFY(std::isnan(parser.evaluate()));
    QCOMPARE(parser.getNbUsedVars(), 0u);
}

void tst_HMICalcParserCompiler::emptyAndSpaces()
{
    HMICalcParser parser;
    for (const char *text : {"", "   "}) {
        parser.compile(text);
        QVERIFY(parser.isConstant());
        QVERIFY(parser.isNaN());
        QVERIFY(std::isnan(parser.evaluate()));
        // Even a text with nothing in it compiles to one record, which gives evaluate() a NaN to
        // return.
        QCOMPARE(parser.getCompiler()->getItemStack().size(), size_t(1));
    }
    // The parser still holds the last text of the loop, with its spaces: they are ignored for
    // parsing but kept in the stored expression.
    QCOMPARE(parser.getExpression(), std::string("   "));
}

void tst_HMICalcParserCompiler::twoDecimalPointsMakeAName()
{
    HMICalcParser parser;
    QCOMPARE(catchError([&] { parser.compile("5.1.2+3"); }).id, QString("HMIPARSINGEXCEP_UndefinedVar"));
    parser.enableAutoVarDefinition(true);
    // A variable defined automatically starts at 0, so the sum is 0+3 = 3. The used name checked
    // next shows that the whole of "5.1.2" became one variable.
    QCOMPARE(parser.evaluate("5.1.2+3"), 3.0);
    QCOMPARE(parser.getUsedVar(0), std::string("5.1.2"));
}

void tst_HMICalcParserCompiler::caseMatters()
{
    HMICalcParser parser;
    double x = 1;
    parser.defineVar("x", &x);
    QCOMPARE(catchError([&] { parser.compile("X"); }).id, QString("HMIPARSINGEXCEP_UndefinedVar"));
    QCOMPARE(catchError([&] { parser.compile("SIN(1)"); }).id, QString("HMIPARSINGEXCEP_UndefinedFunc"));
    // With automatic definition on, "X" becomes a variable of its own and is not matched to the
    // existing x.
    parser.enableAutoVarDefinition(true);
    parser.compile("X");
    QCOMPARE(parser.getNbUsedVars(), 1u);
    QCOMPARE(parser.getUsedVar(0), std::string("X"));
}

void tst_HMICalcParserCompiler::folding_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<bool>("constant");
    QTest::addColumn<int>("records");  // records that evaluation runs
    QTest::newRow("all constant") << "2*3" << true << 1;
    QTest::newRow("functions of constants") << "1+2+sin(10)" << true << 1;
    // 2*3 is worked out at compile time and its 6 goes into an argument slot of '+'. What remains
    // is the read of x and the '+', two records.
    QTest::newRow("constant branch folded") << "2*3+x" << false << 2;
    // A call of rand has to run at each evaluation, so its record and the '*' both stay, even
    // though the product is always 0.
    QTest::newRow("rand not folded") << "rand()*0" << false << 2;
    // x occurs twice, so it takes one fetch and two copying records; with '*', sin and '+' that
    // makes six.
    QTest::newRow("variable keeps its operators") << "x*2+sin(x)" << false << 6;
    QTest::newRow("constant argument folded") << "max(x, 2^3, sqrt(16))" << false << 2;
}

void tst_HMICalcParserCompiler::folding()
{
    QFETCH(QString, expression);
    QFETCH(bool, constant);
    QFETCH(int, records);
    HMICalcParser parser;
    double x = 1;
    parser.defineVar("x", &x);
    parser.compile(expression.toLatin1().constData());
    QCOMPARE(parser.isConstant(), constant);
    QCOMPARE(int(parser.getCompiler()->getItemStack().size()), records);
    if (!constant) {
        // In an expression that isn't constant, constants must sit in the argument slots of their
        // consumers; a value record left in the list would be needless work on each evaluation.
        for (const HMISItemInfo &record : parser.getCompiler()->getItemStack())
            QVERIFY(!record.m_isValue);
    }
}

void tst_HMICalcParserCompiler::variableReadOnce()
{
    HMICalcParser parser;
    // The test keeps the pointer after handing the object to defineVar, because the parser must
    // read this very object for m_reads to count.
    TestVar *x = new TestVar("x", 3);
    parser.defineVar(x);
    parser.compile("x+x*x");
    QCOMPARE(parser.getNbUsedVars(), 1u);
    QCOMPARE(parser.evaluate(), 12.0);
    // Three occurrences cost one read, and compiling adds none. The second evaluation below adds
    // exactly one more, so the value is fetched afresh each time and a changed variable is
    // noticed.
    QCOMPARE(x->m_reads, 1);
    parser.evaluate();
    QCOMPARE(x->m_reads, 2);
}

// x*2+sin(y): the reads of y and x come first and, each variable occurring
// once, store straight into '*' and sin; 2 is already in its slot of '*'.
void tst_HMICalcParserCompiler::recordLayout()
{
    HMICalcParser parser;
    double x = 5, y = 0;
    parser.defineVar("x", &x);
    parser.defineVar("y", &y);
    parser.compile("x*2+sin(y)");
    // This reference is used again after later compile calls, so the compiler has to refill the
    // same vector, not replace it with another.
    const std::vector<HMISItemInfo> &list = parser.getCompiler()->getItemStack();
    QCOMPARE(list.size(), size_t(5));
    QCOMPARE(list[0].m_item, parser.getVarBySymbol("y"));
    QCOMPARE(list[1].m_item, parser.getVarBySymbol("x"));
    QVERIFY(list[0].m_isUsedVarItem && list[1].m_isUsedVarItem);
    QCOMPARE(QString(list[2].m_item->getSymbol()), QString("*"));
    QCOMPARE(QString(list[3].m_item->getSymbol()), QString("sin"));
    QCOMPARE(QString(list[4].m_item->getSymbol()), QString("+"));
    QCOMPARE(list[2].m_args[1], 2.0);
    // Each record stores into one further down the list, so a run from front to back finds every
    // argument ready. The root stores into its own m_value, which means the records must not move
    // in memory once these pointers are set.
    QCOMPARE(list[1].m_result, &list[2].m_args[0]);
    QCOMPARE(list[0].m_result, &list[3].m_args[0]);
    QCOMPARE(list[2].m_result, &list[4].m_args[0]);
    QCOMPARE(list[3].m_result, &list[4].m_args[1]);
    QCOMPARE(list[4].m_result, &list[4].m_value);
    // Used variables are listed x, y, while their fetch records stand in the order y, x. Code that
    // needs one order must not assume the other.
    QCOMPARE(parser.getUsedVar(0), std::string("x"));
    QCOMPARE(parser.getUsedVar(1), std::string("y"));
    QCOMPARE(parser.evaluate(), 10.0);

    // A variable occurring twice is read once into its fetch record, and
    // each occurrence copies from there.
    parser.compile("x*y+x");
    // The six records are fetch y, fetch x, copy of x, '*', copy of x, '+'. y occurs once and
    // still stores straight into the second slot of '*'. With x = 5 and y = 0 the result is 5*0+5
    // = 5.
    QCOMPARE(list.size(), size_t(6));
    QCOMPARE(list[1].m_item, parser.getVarBySymbol("x"));
    QCOMPARE(list[1].m_result, &list[1].m_value);
    QVERIFY(list[2].m_isStub && list[4].m_isStub);
    QCOMPARE(list[0].m_result, &list[3].m_args[1]);
    QCOMPARE(parser.evaluate(), 5.0);

    // A lone variable keeps its occurrence as the root.
    parser.compile("x");
    // x occurs once, yet there are two records: no operator or function is there to offer a slot
    // for the fetch to store into.
    QCOMPARE(list.size(), size_t(2));
    QCOMPARE(parser.evaluate(), 5.0);
}

void tst_HMICalcParserCompiler::operandBeforeBracketRefused_data()
{
    QTest::addColumn<QString>("expression");
    QTest::newRow("bracket bracket") << "(x)(x)";
    QTest::newRow("call bracket") << "max(1)(2)";
    QTest::newRow("call bracket with operator after") << "max(1,2)(3)+1";
    QTest::newRow("inside a call") << "min(2,(x)(x))";
    // Brackets holding only constants are refused too, so folding must not swallow the first
    // operand before the check is made.
    QTest::newRow("bracket after constant bracket") << "(1)(2)";
}

// The operand before such a bracket would have no consumer and no result
// slot; the text is refused instead of compiled.
void tst_HMICalcParserCompiler::operandBeforeBracketRefused()
{
    QFETCH(QString, expression);
    HMICalcParser parser;
    double x = 1;
    parser.defineVar("x", &x);
    const CaughtError e = catchError([&] { parser.compile(expression.toLatin1().constData()); });
    QCOMPARE(e.id, QString("HMIPARSINGEXCEP_MissingOp"));
    QCOMPARE(e.message, QString("Missing operator before: '('"));
}

void tst_HMICalcParserCompiler::hostileDepth_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("id");
    const int deep = 10000;
    // These brackets are also unclosed, but the expected id is InvalidSyntax, not
    // MissingCloseBracket: the refusal has to come before bracket matching gets to report.
    QTest::newRow("100000 open brackets") << QString(100000, '(') << "HMIPARSINGEXCEP_InvalidSyntax";
    QTest::newRow("deep closed brackets") << QString(deep, '(') + "1" + QString(deep, ')')
                                          << "HMIPARSINGEXCEP_InvalidSyntax";
    QTest::newRow("long unary chain") << QString(deep, '-') + "1" << "HMIPARSINGEXCEP_InvalidSyntax";
    QTest::newRow("long power chain") << "2" + QString("^1").repeated(deep) << "HMIPARSINGEXCEP_InvalidSyntax";
    QTest::newRow("deep nested calls") << QString("sin(").repeated(deep) + "1" + QString(deep, ')')
                                       << "HMIPARSINGEXCEP_InvalidSyntax";
    // The last two rows guard the other side: limits must not be so tight that 200 nested brackets
    // or a sum of 2001 ones is refused. An empty id means that no error was raised.
    QTest::newRow("allowed nesting") << QString(200, '(') + "1" + QString(200, ')') << "";
    QTest::newRow("allowed chain") << "1" + QString("+1").repeated(2000) << "";
}

void tst_HMICalcParserCompiler::hostileDepth()
{
    QFETCH(QString, expression);
    QFETCH(QString, id);
    HMICalcParser parser;
    const QByteArray text = expression.toLatin1();
    const CaughtError e = catchError([&] { parser.compile(text.constData()); });
    QCOMPARE(e.id, id);
    // An accepted text must also evaluate, not merely compile. A refused one leaves the parser in
    // the same NaN state as any failed compile.
    if (id.isEmpty())
        QVERIFY(std::isfinite(parser.evaluate()));
    else
        QVERIFY(std::isnan(parser.evaluate()));
}

void tst_HMICalcParserCompiler::longTextRefused()
{
    HMICalcParser parser;
    // One digit plus MaxTextLength spaces is one character over the limit. Spaces count towards
    // the length although parsing ignores them, and the reported position is the index of the
    // first character too many.
    const QByteArray longText = "1" + QByteArray(HMICalcParserCompiler::MaxTextLength, ' ');
    const CaughtError e = catchError([&] { parser.compile(longText.constData()); });
    QCOMPARE(e.id, QString("HMIPARSINGEXCEP_InvalidSyntax"));
    QCOMPARE(e.pos, QString::number(HMICalcParserCompiler::MaxTextLength));
    const QByteArray atLimit = "1" + QByteArray(HMICalcParserCompiler::MaxTextLength - 1, ' ');
    QCOMPARE(parser.evaluate(atLimit.constData()), 1.0);
}

void tst_HMICalcParserCompiler::decimalPointFromSyntax()
{
    HMICalcParser parser;
    double x = 1000;
    parser.defineVar("x", &x);
    // The first member is the decimal point and the second the argument separator. So 1?2+2?4 is
    // 1.2+2.4 = 3.6, which rounds to 4. Variables defined earlier stay usable after the switch, as
    // the next check with x shows.
    parser.setSyntax(HMISyntax{'?', ','});
    QCOMPARE(parser.evaluate("round(1?2+2?4)"), 4.0);
    QCOMPARE(parser.evaluate("(round(x+3?6))"), 1004.0);
    // Once '.' is no longer the decimal point it is an ordinary name character, so "3.23" is
    // looked up as a variable.
    QCOMPARE(catchError([&] { parser.compile("(3.23)"); }).id, QString("HMIPARSINGEXCEP_UndefinedVar"));
    QCOMPARE(catchError([&] { parser.compile("1?2,3"); }).id, QString("HMIPARSINGEXCEP_InvalidArgSeparator"));
    QCOMPARE(parser.evaluate("min(1?2+2?4, 100?9882, 3)"), 3.0);
    // The comma changes from separator to decimal point on the same parser, so nothing may be
    // remembered from the previous syntax: "1,5; 2,25" is now the two arguments 1.5 and 2.25.
    parser.setSyntax(HMISyntax{',', ';'});
    QCOMPARE(parser.evaluate("max(1,5; 2,25)"), 2.25);
    QCOMPARE(catchError([&] { parser.compile("1,2;3"); }).id, QString("HMIPARSINGEXCEP_InvalidArgSeparator"));
}

// Supplies a main() that creates no application object. The .moc include after it is needed
// because the Q_OBJECT class is declared in a .cpp file, and it must come after the class
// definition.
QTEST_APPLESS_MAIN(tst_HMICalcParserCompiler)
#include "tst_hmicalcparsercompiler.moc"
