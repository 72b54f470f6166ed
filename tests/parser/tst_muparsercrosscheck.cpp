/*
 * Checks HMICalcParser against muParser as an independent reference. Both compile a row's text
 * once, over the addresses of the same nine variables, and are then evaluated for five sets of
 * values. The results may lie no further apart than the row's maxUlp, measured by ulpDistance in
 * steps between neighbouring doubles.
 */
#include "parser/hmicalcparser.h"

#include "testitems.h"

#include <muParser.h>

#include <QtTest/QtTest>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Maps doubles to integers in the same order, so that neighbouring values differ by 1. Positive
// values keep their bits. Negative ones have bits that grow with the magnitude and are turned
// round: -0.0 becomes 0, like +0.0, and the smallest negative value becomes -1.
std::int64_t orderedBits(double v)
{
    std::int64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits < 0 ? std::int64_t(0x8000000000000000ull) - bits : bits;
}

// Distance in units in the last place; equal infinities are 0 apart.
std::int64_t ulpDistance(double a, double b)
{
    // Has to come before the test for infinities, which would otherwise reject two equal ones.
    if (a == b)
        return 0;
    // No tolerance reaches the largest integer, so a NaN or infinity on one side only fails the
    // row.
    if (std::isnan(a) || std::isnan(b) || std::isinf(a) || std::isinf(b))
        return std::numeric_limits<std::int64_t>::max();
    const std::int64_t d = orderedBits(a) - orderedBits(b);
    return d < 0 ? -d : d;
}

} // namespace

class tst_MuParserCrossCheck : public QObject
{
    Q_OBJECT

private slots:
    void agrees_data();
    void agrees();
};

void tst_MuParserCrossCheck::agrees_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<int>("maxUlp");  // 0: the two must agree exactly
    // Plain arithmetic: IEEE results, no libm.
    const char *exact[] = {
        "x+y", "x-y", "x*y", "x/y", "x+y*z", "(x+y)*z", "x-y-z", "x/y/z", "x*2+y/3-z",
        "a+b*c-d/e+f", "(x+1)*(x-1)/(y+2)", "-x+y", "x*-y", "-(x-y)*z", "x/(y-z)",
        "((x))+(((y)))*((z))", "1.5*x-0.25*y+0.125*z", "x*x*x-y*y+z",
        "min(x,y)+max(y,z)", "min(x,y,z)", "max(x,y,z,1.5)", "abs(x-y)", "abs(-x)*min(y,2)",
        "x<y", "x>y", "x<=y", "x>=z", "x==x", "x!=y", "(x+y)<(z*2)", "max(x,y)>=min(y,z)",
        "1000000*x+0.001*y", "x/3+y/7+z/11",
    };
    for (const char *e : exact)
        QTest::newRow(e) << e << 0;
    // libm involved.
    const char *libm[] = {
        "x*2+sin(y)", "sqrt(x*x+y*y)", "cos(x)*sin(y)", "exp(x/10)", "log(abs(x)+1)",
        "sqrt(abs(y))+cos(z)", "sin(x)^2+cos(x)^2", "x^2+y^3", "exp(-abs(z))*log(abs(y)+2)",
        "max(sin(x),cos(y))", "abs(sin(x*y))<0.5",
    };
    // A few steps of slack, since the two parsers may reach a function or a power by different
    // routes.
    for (const char *e : libm)
        QTest::newRow(e) << e << 4;
}

void tst_MuParserCrossCheck::agrees()
{
    QFETCH(QString, expression);
    QFETCH(int, maxUlp);
    const std::string text = expression.toStdString();

    // Both parsers are given these addresses, so storing new values here is enough for the next
    // evaluation, with no new compile.
    double x = 0, y = 0, z = 0, a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
    HMICalcParser ours;
    // The rows with exp() rely on this definition.
    ours.defineFunc(new TestFunc("exp", 1, testExp));
    struct Var { const char *name; double *value; };
    // The order must match the columns of sets below, which are copied in by index.
    const Var vars[] = {{"x", &x}, {"y", &y}, {"z", &z}, {"a", &a}, {"b", &b},
                        {"c", &c}, {"d", &d}, {"e", &e}, {"f", &f}};
    mu::Parser peer;
    for (const Var &v : vars) {
        ours.defineVar(v.name, v.value);
        peer.DefineVar(v.name, v.value);
    }
    ours.compile(text.c_str());
    peer.SetExpr(text);

    const double sets[][9] = {
        {1.5, -2.25, 3.1, 0.1, 0.2, 0.3, 7.0, 3.0, -1.0},
        {0.1, 0.2, 0.3, 1e3, -1e-3, 12.75, 0.7, -9.5, 2.0},
        {1e3, 7.0, -0.5, 3.3, 4.4, 5.5, 6.6, 7.7, 8.8},
        {-3.7, 0.0, 2.0, -1.0, 1.0, -1.0, 1.0, 0.0, 5.0},
        {123456.789, -0.0001, 42.0, 1e-9, 1e9, -2.5, 0.333, 3.0, -7.25},
    };
    for (const auto &set : sets) {
        for (size_t i = 0; i < 9; ++i)
            *vars[i].value = set[i];
        const double mine = ours.evaluate();
        const double theirs = peer.Eval();
        // ulpDistance would reject two NaNs, so they are settled here; their bits need not agree.
        if (std::isnan(theirs)) {
            QVERIFY2(std::isnan(mine), qPrintable(expression));
            continue;
        }
        const std::int64_t distance = ulpDistance(mine, theirs);
        // 17 digits tell any two doubles apart, so a difference of one step shows. The value of x
        // is enough to find the set, as no two sets share it.
        QVERIFY2(distance <= maxUlp, qPrintable(QString("%1 with x=%2: ours %3, muparser %4")
                                                    .arg(expression)
                                                    .arg(set[0])
                                                    .arg(mine, 0, 'g', 17)
                                                    .arg(theirs, 0, 'g', 17)));
    }
}

QTEST_APPLESS_MAIN(tst_MuParserCrossCheck)
#include "tst_muparsercrosscheck.moc"
