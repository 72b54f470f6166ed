/*
 * Drives two parsers with the same generated texts: one knows four variables and a macro, the
 * other is set to define variables by itself. Even rounds string random pieces together, odd
 * rounds damage a valid expression. For each text that compiles, the links of the compiled list
 * are checked, then the value from evaluate() is compared with a walk over the records, before and
 * after the variables change. The seed is fixed, so a failing text comes up again in the next run.
 */
#include "parser/hmicalcparser.h"
#include "parser/hmiexception.h"

#include "parsertestutil.h"

#include <QtCore/QRandomGenerator>
#include <QtTest/QtTest>

#include <cmath>
#include <cstdlib>
#include <cstring>

// Random and mutated expression texts through compile and evaluate: every
// text either compiles into a fully wired list or fails with the parser's
// exception and leaves the empty expression. Run under ASan as well.
class tst_ParserFuzz : public QObject
{
    Q_OBJECT

private slots:
    void randomTexts();
};

namespace {

const char *const corpus[] = {
    "x*2+sin(y)", "a+b*c-d/e+f", "sqrt(x*x+y*y)", "min(x,y)+max(y,z)", "(x+1)*(x-1)/(y+2)",
    "avg(1,1-1+2,3,(2+2))", "if(x>y, x, -y)", "max(1,2,3,4)", "--(x)", "!x&y|z", "round(x)%3",
    "m(x, 2)", "fact(5)==120", "rand(1,2)*0", "((((x))))", "x<=y>=z!=1", "sum(x,y,z,1,2)",
};

// Both parentheses stand here twice and so are drawn twice as often as the other pieces.
const char *const pieces[] = {
    "x", "y", "z", "a", "m", "1", "2.5", ".", "0", "(", ")", "(", ")", ",", "+", "-", "*", "/", "^", "%",
    "<", ">", "<=", ">=", "==", "!=", "&", "|", "!", " ", "sin", "max", "min", "avg", "rand", "if", "NaN",
    "fact", "round", "sqrt", "\xe9", "?", ";",
};

// Checks the links an evaluation follows: a place for each result, and an argument array wherever
// a record counts arguments.
bool wiredCorrectly(const HMICalcParser &parser)
{
    const std::vector<HMISItemInfo> &list = parser.getCompiler()->getItemStack();
    // Also keeps back() below from being called on an empty list.
    if (list.empty())
        return false;
    for (size_t i = 0; i < list.size(); ++i) {
        const HMISItemInfo &r = list[i];
        if (!r.m_result)
            return false;
        if (i + 1 < list.size() && r.m_isValue)
            return false;  // only the last record may hold a plain value
        if (r.m_nbArgs && !r.m_args)
            return false;
    }
    // The value of the whole expression must end in the last record itself, not in some other
    // place.
    return list.back().m_result == &list.back().m_value;
}

} // namespace

void tst_ParserFuzz::randomTexts()
{
    // Separate from std::rand, so the srand calls below do not disturb the sequence of texts.
    QRandomGenerator rng(20261217);
    HMICalcParser parser;
    // The parser gets the addresses, so the changes to x and y below reach an expression that is
    // already compiled.
    double x = 1.5, y = -2, z = 0.25, a = 3;
    parser.defineVar("x", &x);
    parser.defineVar("y", &y);
    parser.defineVar("z", &z);
    parser.defineVar("a", &a);
    // The macro calls rand(), so the value of a text such as "m(x, 2)" depends on the seed set
    // before evaluating.
    parser.defineMacro("m(p, q)", "p*q+rand()", "");
    HMICalcParser automatic;
    automatic.enableAutoVarDefinition(true);

    const int corpusSize = int(sizeof corpus / sizeof *corpus);
    const int pieceCount = int(sizeof pieces / sizeof *pieces);
    int compiled = 0, refused = 0;
    // GV_FUZZ_ROUNDS (or GV_PARSER_FUZZ_ROUNDS) lengthens a run, as the
    // sanitizer script does; the suite keeps it short.
    int rounds = qEnvironmentVariableIntValue("GV_PARSER_FUZZ_ROUNDS");
    // An unset or unreadable variable gives 0, so the choice falls to the general one and then to
    // the default.
    if (rounds <= 0)
        rounds = qEnvironmentVariableIntValue("GV_FUZZ_ROUNDS");
    if (rounds <= 0)
        rounds = 20000;
    for (int round = 0; round < rounds; ++round) {
        std::string text;
        if (round % 2 == 0) {
            // The upper bound is excluded: 1 to 15 pieces here, 1 to 3 edits below.
            const int n = int(rng.bounded(1, 16));
            for (int i = 0; i < n; ++i)
                text += pieces[rng.bounded(pieceCount)];
        } else {
            text = corpus[rng.bounded(corpusSize)];
            const int edits = int(rng.bounded(1, 4));
            // An erase can empty the text, and then there is no position left to draw.
            for (int i = 0; i < edits && !text.empty(); ++i) {
                const unsigned at = rng.bounded(unsigned(text.size()));
                switch (rng.bounded(3)) {
                case 0: text.erase(at, 1); break;
                case 1: text.insert(at, pieces[rng.bounded(pieceCount)]); break;
                // Starts at 32, so no zero byte gets in that would end the text early for
                // compile().
                default: text[at] = char(rng.bounded(32, 256)); break;
                }
            }
        }
        // Both parsers are used again in each round, so anything a text leaves behind can show up
        // in the next one.
        for (HMICalcParser *p : {&parser, &automatic}) {
            bool ok = true;
            try {
                p->compile(text.c_str());
            } catch (const HMIParserException &e) {
                ok = false;
                QVERIFY2(std::strlen(e.description()) > 0, text.c_str());
                QVERIFY2(p->getExpression().empty(), text.c_str());
                QVERIFY2(std::isnan(p->evaluate()), text.c_str());
            }
            if (ok) {
                QVERIFY2(wiredCorrectly(*p), text.c_str());
                // The first evaluation after a compile walks the records
                // itself; the later ones run the program built from them.
                // rand() is drawn in the same order both ways.
                p->evaluate();
                // The same seed goes in before each way of evaluating, so both draw the same
                // random numbers.
                const unsigned seed = rng.generate();
                std::srand(seed);
                const double fast = p->evaluate();
                std::srand(seed);
                const double walked = walkRecords(*p);
                QVERIFY2(sameDouble(fast, walked), text.c_str());
                // Other values for the second comparison: a program that had kept old values of
                // the variables would now differ from the walk.
                x += 0.75;
                y = -y;
                std::srand(seed);
                const double fastAgain = p->evaluate();
                std::srand(seed);
                QVERIFY2(sameDouble(fastAgain, walkRecords(*p)), text.c_str());
                ++compiled;
            } else {
                ++refused;
            }
        }
    }
    qInfo("fuzz: %d compiled, %d refused", compiled, refused);
    // Guards against a generator gone one-sided. 20000 rounds make 40000 attempts, of which more
    // than 1000 must compile and more than 1000 be refused.
    QVERIFY(compiled > rounds / 20);
    QVERIFY(refused > rounds / 20);
}

QTEST_APPLESS_MAIN(tst_ParserFuzz)
#include "tst_parserfuzz.moc"
