/*
 * Checks how an error turns into text and how errors are stacked. An HMIExcepData holds an id and
 * up to four name-value parameters, and HMICalcParserExcepStrEng::format looks up the template for
 * the id and puts the values in place of its %name keys. HMIParserException chains up to four such
 * records, each with its line, file and description. The early tests build records by hand, while
 * the last one lets a parser raise them.
 */
#include "parser/hmicalcparser.h"
#include "parser/hmiexception.h"

#include "parsertestutil.h"

#include <QtTest/QtTest>

class tst_HMIException : public QObject
{
    Q_OBJECT

private slots:
    void messages_data();
    void messages();
    void everyTemplateEntry_data();
    void everyTemplateEntry();
    void parameterInsideValue();
    void chainingKeepsFourRecords();
    void copyIsDeep();
    void recordDropsFifthParameter();
    void raisedByRegistry();
};

void tst_HMIException::messages_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("params");  // name, value, name, value...
    QTest::addColumn<QString>("message");
    // A parameter without a key in the template is simply left out of the text, as "pos" is here.
    QTest::newRow("position not shown")
        << "HMIPARSINGEXCEP_UndefinedVar" << QStringList{"pos", "3", "itemName", "abc"} << "Undefined variable: 'abc'";
    QTest::newRow("unknown id") << "HMIPARSINGEXCEP_Nope" << QStringList{} << "Unknown exception: HMIPARSINGEXCEP_Nope";
    // Ids are compared with case, and one that is not found is echoed in the fallback message.
    QTest::newRow("id differs in case")
        << "hmiparsingexcep_undefinedvar" << QStringList{"itemName", "x"}
        << "Unknown exception: hmiparsingexcep_undefinedvar";
    QTest::newRow("not found by index") << "HMIDEFEXCEP_ItemNotFound" << QStringList{"itemName", "7"}
                                        << "Cannot find the specified item: id = 7";
    // An empty value still replaces its key, in contrast to a parameter that is absent, whose key
    // stays in the text as the next row shows.
    QTest::newRow("empty item shows two apostrophes")
        << "HMIDEFEXCEP_FuncNameOpConflict" << QStringList{"itemName", "", "conflictItemName", "+"}
        << "Function name '' conflicts with the operator '+'";
    QTest::newRow("missing key stays") << "HMIDEFEXCEP_VarNameSyntaxConflict" << QStringList{"itemName", "c,"}
                                       << "Variable name 'c,'  conflicts with the syntax element character: "
                                          "'%conflictItemName'";
    QTest::newRow("three parameters")
        << "HMIPARSINGEXCEP_OverloadedFuncNotFound" << QStringList{"pos", "0", "itemName", "sin", "param1", "2"}
        << "Invalid number of arguments for function 'sin'";
    QTest::newRow("arg-decimal conflict has no entry")
        << "HMIDEFEXCEP_SyntaxArgDecConflict" << QStringList{"itemName", "", "conflictItemName", ""}
        << "Unknown exception: HMIDEFEXCEP_SyntaxArgDecConflict";
}

void tst_HMIException::messages()
{
    QFETCH(QString, id);
    QFETCH(QStringList, params);
    QFETCH(QString, message);
    HMIExcepData data;
    const QByteArray idBytes = id.toLatin1();
    data.m_id.allocStr(idBytes.constData());
    // Steps through name-value pairs; the i + 1 test stops before a name without a value. The
    // temporary byte arrays are gone after the statement while format() runs later, so addParam
    // has to keep copies of its own.
    for (int i = 0; i + 1 < params.size(); i += 2)
        data.addParam(params[i].toLatin1().constData(), params[i + 1].toLatin1().constData());
    QCOMPARE(QString::fromStdString(HMICalcParserExcepStrEng::format(data)), message);
}

// Spot checks of the table: the entries with double spaces, the tab and a
// plug-in entry whose parameters fill three keys.
void tst_HMIException::everyTemplateEntry_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("message");
    QTest::newRow("15 two spaces") << "HMIDEFEXCEP_VarNameOnlyNum"
                                   << "Invalid variable name: 'N'.  Cannot be composed only of numbers";
    QTest::newRow("22 two spaces, full stop") << "HMIDEFEXCEP_ConstNameOnlyNum"
                                              << "Invalid constant name: 'N'.  Cannot be composed only of numbers.";
    // Uses all three values that everyTemplateEntry supplies: N for itemName, C for
    // conflictItemName and P for param1.
    QTest::newRow("26 plug-in version")
        << "HMIDEFEXCEP_PluginVersion"
        << "The plug-in version is incompatible with this library.  Plug-in CLSID = N.  Requested version: C.  "
           "Plug-in version: P";
    QTest::newRow("36 misspelt as shipped") << "HMIPARSINGEXCEP_MissingOpenBracket"
                                           << "Missing opening bracket to macth closing bracket";
    QTest::newRow("46 tab") << "HMILOCEXCEP_HMICalcParserInfoObjectNotFound"
                            << "The HMICalcParserInfo COM object cannot be instanciated.\tMake sure it is registered.";
    QTest::newRow("49 locale") << "HMILOCEXCEP_InfoFileLocaleFailed"
                               << "Locale information not available for the library info file: 'N'.  Locale: C";
    QTest::newRow("51 last") << "HMIEXCEP_OutOfMemory" << "Out of memory";
}

// Every row gets the same three parameters, whether or not its template has keys for them. The
// text is compared whole, so spaces and the tab count.
void tst_HMIException::everyTemplateEntry()
{
    QFETCH(QString, id);
    QFETCH(QString, message);
    HMIExcepData data(id.toLatin1().constData(), "itemName", "N", "conflictItemName", "C");
    // The constructor used above takes two pairs, so the third is added separately.
    data.addParam("param1", "P");
    QCOMPARE(QString::fromStdString(HMICalcParserExcepStrEng::format(data)), message);
}

// Parameters are applied in the order they were added, and each replaces one occurrence of its
// key. After the first step both quoted places read %conflictItemName; the second step turns the
// left one into "+" and stops.
void tst_HMIException::parameterInsideValue()
{
    // The first value brings a copy of the second key; the second parameter
    // replaces that copy, and the template's own key stays.
    HMIExcepData data("HMIDEFEXCEP_FuncNameOpConflict", "itemName", "%conflictItemName", "conflictItemName", "+");
    QCOMPARE(QString::fromStdString(HMICalcParserExcepStrEng::format(data)),
             QString("Function name '+' conflicts with the operator '%conflictItemName'"));
}

void tst_HMIException::chainingKeepsFourRecords()
{
    HMIParserException e(10, "a.cpp", 0, HMIExcepData("HMIDEFEXCEP_OpNameNull", "itemName", ""),
                         "Operator name cannot be null");
    // add() appends to the chain. From then on description(), line() and file() answer for the
    // newest record, while desc(0) and first() still reach the original cause.
    e.add(20, "b.cpp", 0, HMIExcepData("HMIEXCEP_OutOfMemory", "itemName", ""), "Out of memory");
    QCOMPARE(QString(e.description()), QString("Out of memory"));
    QCOMPARE(QString(e.desc(0)), QString("Operator name cannot be null"));
    QCOMPARE(e.line(), 20LL);
    QCOMPARE(QString(e.file()), QString("b.cpp"));
    e.add(30, "c.cpp", 0, HMIExcepData(), "third");
    e.add(40, "d.cpp", 0, HMIExcepData(), "fourth");
    e.add(50, "e.cpp", 0, HMIExcepData(), "fifth");
    QCOMPARE(e.nbDescs(), 4u);
    QCOMPARE(QString(e.description()), QString("fourth"));
    QCOMPARE(e.line(), 40LL);
    QCOMPARE(QString(e.first().id()), QString("HMIDEFEXCEP_OpNameNull"));
}

// The source lives on the heap so that it can be deleted before the copy is read. Any string or
// record shared between the two would then be read after it was freed.
void tst_HMIException::copyIsDeep()
{
    HMIParserException *source = new HMIParserException(
        1, "x.cpp", 0, HMIExcepData("HMIPARSINGEXCEP_UndefinedVar", "pos", "0", "itemName", "q"), "first");
    source->add(2, "y.cpp", 0, HMIExcepData("HMIDEFEXCEP_MacroProtoSyntax", "itemName", "m("), "second");
    const HMIParserException copy(*source);
    delete source;
    QCOMPARE(copy.nbDescs(), 2u);
    QCOMPARE(QString(copy.description()), QString("second"));
    // Checks that the parameters of the older record are copied too, not just its id and
    // description.
    QCOMPARE(QString::fromStdString(copy.first().param("itemName")), QString("q"));
    QCOMPARE(QString(copy.last().id()), QString("HMIDEFEXCEP_MacroProtoSyntax"));
}

void tst_HMIException::recordDropsFifthParameter()
{
    // Two parameters come from the constructor, so "c" and "d" fill the remaining places and "e"
    // finds none.
    HMIExcepData data("HMIPARSINGEXCEP_InvalidSyntax", "a", "1", "b", "2");
    data.addParam("c", "3");
    data.addParam("d", "4");
    data.addParam("e", "5");
    QCOMPARE(data.nbParams(), 4u);
    // Asking for a name that is not stored gives an empty string, which looks the same as a
    // parameter stored with an empty value.
    QVERIFY(data.param("e").empty());
    const HMIExcepData copy(data);
    QCOMPARE(copy.nbParams(), 4u);
    QCOMPARE(QString::fromStdString(copy.param("d")), QString("4"));
}

void tst_HMIException::raisedByRegistry()
{
    HMICalcParser parser;
    std::string name;
    // Can stay uninitialised: the lookup fails and nothing reads it afterwards.
    double value;
    // A fresh parser has one constant, at index 0, so 7 is out of range. The requested index goes
    // into the message as the item name.
    const CaughtError e = catchError([&] { parser.getConst(7, name, value); });
    QCOMPARE(e.id, QString("HMIDEFEXCEP_ItemNotFound"));
    QCOMPARE(e.message, QString("Cannot find the specified item: id = 7"));
    const CaughtError s = catchError([&] { parser.setSyntax(HMISyntax{';', ';'}); });
    // The id has no template, so the user sees the fallback text; the id itself is what tells this
    // error apart.
    QCOMPARE(s.message, QString("Unknown exception: HMIDEFEXCEP_SyntaxArgDecConflict"));
}

QTEST_APPLESS_MAIN(tst_HMIException)
#include "tst_hmiexception.moc"
