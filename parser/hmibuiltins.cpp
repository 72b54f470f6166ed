/*
 * Implements the operators and functions of the formula language and gives each a form for
 * compiled programs. Every class describes itself through its symbol and texts, computes its
 * result in evaluate from an array of doubles, and makes new instances with spawn. evaluate checks
 * neither the array nor the count, so the caller must pass as many values as the item takes.
 * hmiBuiltinForm finds an item's form by its exact class in a table that repeats the arithmetic of
 * evaluate, so a change to one has to be made in the other. Apart from the random functions, which
 * share the C library's generator, results depend only on the arguments.
 */
#include "parser/hmibuiltins.h"

#include "parser/hmievalprogram.h"

#include <cmath>
#include <cstdlib>
#include <typeinfo>

namespace {

// Half away from zero, kept in doubles so values beyond 32 bits survive.
double roundHalfAway(double x)
{
    // + 0.0 turns the -0 of small negatives into the 0 an integer gives.
    return std::trunc(x > 0 ? x + 0.5 : x - 0.5) + 0.0;
}

// A comparison with NaN is false, so the second argument is returned then: min2(NaN, 5) is 5, but
// min2(5, NaN) is NaN.
double min2(double x, double y) { return x < y ? x : y; }
// Written with y first so that a tie or a NaN on either side returns x: max2(5, NaN) is 5 and
// max2(NaN, 5) is NaN.
double max2(double x, double y) { return y > x ? y : x; }
// Reduces the first two values, then compares with the third: for (4, 2, 3) t is 2 and stays the
// result. If z is NaN, z is returned.
double min3(double x, double y, double z)
{
    const double t = min2(x, y);
    return t < z ? t : z;
}
// For (4, 2, 9) t is 4 and z replaces it. A NaN in z is passed over, because z > t is then false.
double max3(double x, double y, double z)
{
    const double t = max2(x, y);
    return z > t ? z : t;
}
// Needs at least one value, since a[0] is read before n is looked at. A NaN in a[0] stays the
// result because nothing compares less than it, while a later NaN is skipped: {3, NaN, 1} gives 1.
double minN(unsigned n, const double *a)
{
    double result = a[0];
    for (unsigned i = 1; i < n; ++i) {
        if (a[i] < result)
            result = a[i];
    }
    return result;
}
// Starting from a[0] instead of 0 keeps lists of negative numbers right: {-5, -2} gives -2. Like
// minN it needs n to be at least 1 and treats NaN by position.
double maxN(unsigned n, const double *a)
{
    double result = a[0];
    for (unsigned i = 1; i < n; ++i) {
        if (a[i] > result)
            result = a[i];
    }
    return result;
}
// An empty list gives 0. Values are added from left to right, and a NaN anywhere makes the whole
// sum NaN.
double sumN(unsigned n, const double *a)
{
    double sum = 0;
    for (unsigned i = 0; i < n; ++i)
        sum += a[i];
    return sum;
}

// In doubles, so 13! and above are not wrapped to 32 bits; the loop stops
// once the product is infinite, so a huge argument costs nothing.
double factorial(double x)
{
    // Without this test the loop condition would be false for NaN at once and the result would be
    // 1.
    if (std::isnan(x))
        return x;
    // A fraction is dropped rather than interpolated: 4.7 becomes 4 and gives 24.
    const double n = std::trunc(x);
    double result = 1;
    // Starts at 2, so 0, 1 and negative numbers skip the loop and give 1. For doubles 170! is the
    // last finite result; multiplying by 171 makes it infinite and ends the loop.
    for (double k = 2; k <= n && std::isfinite(result); k += 1)
        result *= k;
    return result;
}

} // namespace

// The binary operators read the left operand from a[0] and the right one from a[1]; the count
// argument is unused because it is fixed by the kind of operator.
const char *HMIAddOp::getSymbol() const { return "+"; }
const char *HMIAddOp::getHelpString() const { return "x + y"; }
const char *HMIAddOp::getDescription() const { return "Addition operator"; }
double HMIAddOp::evaluate(unsigned, const double *a) { return a[0] + a[1]; }
// Precedences form one scale across this file: | is 100, & 200, == and != 300, the ordering
// comparisons 400, + and - 500, * / and % 600, ^ 700 and the unary operators 800. A new operator's
// number has to be chosen against these.
int HMIAddOp::getPrecedence() const { return 500; }
// Each spawn call creates a separate heap object and keeps no pointer to it, so its lifetime is up
// to the caller.
HMIOperatorI *HMIAddOp::spawn() const { return new HMIAddOp; }

// The symbol + also belongs to HMIAddOp, so the ID is what tells the two apart.
const char *HMIUnaryAddOp::getID() const { return "unaryAdd"; }
const char *HMIUnaryAddOp::getSymbol() const { return "+"; }
const char *HMIUnaryAddOp::getHelpString() const { return "+x"; }
const char *HMIUnaryAddOp::getDescription() const { return "Unary addition operator"; }
// Returns the operand unchanged; the table below lists it as Identity so that a compiled form
// exists for it too.
double HMIUnaryAddOp::evaluate(unsigned, const double *a) { return a[0]; }
int HMIUnaryAddOp::getPrecedence() const { return 800; }
bool HMIUnaryAddOp::isUnaryOp() const { return true; }
HMIOperatorI *HMIUnaryAddOp::spawn() const { return new HMIUnaryAddOp; }

// Shares the symbol - with HMIUnaryMinusOp, hence an ID of its own.
const char *HMIMinusOp::getID() const { return "minus"; }
const char *HMIMinusOp::getSymbol() const { return "-"; }
const char *HMIMinusOp::getHelpString() const { return "x - y"; }
const char *HMIMinusOp::getDescription() const { return "Minus operator"; }
double HMIMinusOp::evaluate(unsigned, const double *a) { return a[0] - a[1]; }
int HMIMinusOp::getPrecedence() const { return 500; }
HMIOperatorI *HMIMinusOp::spawn() const { return new HMIMinusOp; }

const char *HMIMultOp::getSymbol() const { return "*"; }
const char *HMIMultOp::getHelpString() const { return "x * y"; }
const char *HMIMultOp::getDescription() const { return "Multiplication operator"; }
double HMIMultOp::evaluate(unsigned, const double *a) { return a[0] * a[1]; }
int HMIMultOp::getPrecedence() const { return 600; }
HMIOperatorI *HMIMultOp::spawn() const { return new HMIMultOp; }

const char *HMIDivOp::getSymbol() const { return "/"; }
const char *HMIDivOp::getHelpString() const { return "x / y"; }
const char *HMIDivOp::getDescription() const { return "Division operator"; }
// A zero divisor is not trapped. In IEEE arithmetic 1 / 0 gives infinity and 0 / 0 gives NaN,
// which a formula can test with isFinite and isNaN.
double HMIDivOp::evaluate(unsigned, const double *a) { return a[0] / a[1]; }
int HMIDivOp::getPrecedence() const { return 600; }
HMIOperatorI *HMIDivOp::spawn() const { return new HMIDivOp; }

const char *HMIExpOp::getSymbol() const { return "^"; }
const char *HMIExpOp::getHelpString() const { return "x ^ y"; }
const char *HMIExpOp::getDescription() const { return "Power operator. Calculates x raised to the power of y"; }
// A negative base with a fractional exponent gives NaN, as in (-8) ^ 0.5, while 0 ^ 0 gives 1 by
// the rules of std::pow.
double HMIExpOp::evaluate(unsigned, const double *a) { return std::pow(a[0], a[1]); }
int HMIExpOp::getPrecedence() const { return 700; }
HMIOperatorI *HMIExpOp::spawn() const { return new HMIExpOp; }

const char *HMIUnaryMinusOp::getID() const { return "unaryMinus"; }
const char *HMIUnaryMinusOp::getSymbol() const { return "-"; }
const char *HMIUnaryMinusOp::getHelpString() const { return "-x"; }
const char *HMIUnaryMinusOp::getDescription() const { return "Unary minus operator"; }
double HMIUnaryMinusOp::evaluate(unsigned, const double *a) { return -a[0]; }
// Ranks above ^ at 700, so where the parser goes by rank the sign is applied before the power: -2
// ^ 2 is then pow(-2, 2), which is 4.
int HMIUnaryMinusOp::getPrecedence() const { return 800; }
bool HMIUnaryMinusOp::isUnaryOp() const { return true; }
HMIOperatorI *HMIUnaryMinusOp::spawn() const { return new HMIUnaryMinusOp; }

const char *HMIModuloOp::getSymbol() const { return "%"; }
const char *HMIModuloOp::getHelpString() const { return "x % y"; }
const char *HMIModuloOp::getDescription() const { return "Modulo; find remainder of the division of x by y"; }
// Works on fractions as well and takes the sign of the left operand: 5.5 % 2 is 1.5 and -7 % 3 is
// -1, not 2. A zero divisor gives NaN.
double HMIModuloOp::evaluate(unsigned, const double *a) { return std::fmod(a[0], a[1]); }
int HMIModuloOp::getPrecedence() const { return 600; }
HMIOperatorI *HMIModuloOp::spawn() const { return new HMIModuloOp; }

const char *HMIGreaterThanOp::getSymbol() const { return ">"; }
const char *HMIGreaterThanOp::getHelpString() const { return "x > y"; }
const char *HMIGreaterThanOp::getDescription() const { return "Greater than logical operator.  Returns 1 if true, 0 if false."; }
// Truth values are plain doubles, so a comparison can be used in arithmetic: (5 > 3) * 10 is 10. A
// NaN on either side gives 0.
double HMIGreaterThanOp::evaluate(unsigned, const double *a) { return a[0] > a[1] ? 1.0 : 0.0; }
int HMIGreaterThanOp::getPrecedence() const { return 400; }
HMIOperatorI *HMIGreaterThanOp::spawn() const { return new HMIGreaterThanOp; }

const char *HMILesserThanOp::getSymbol() const { return "<"; }
const char *HMILesserThanOp::getHelpString() const { return "x < y"; }
const char *HMILesserThanOp::getDescription() const { return "Lesser than logical operator.  Returns 1 if true, 0 if false."; }
double HMILesserThanOp::evaluate(unsigned, const double *a) { return a[0] < a[1] ? 1.0 : 0.0; }
int HMILesserThanOp::getPrecedence() const { return 400; }
HMIOperatorI *HMILesserThanOp::spawn() const { return new HMILesserThanOp; }

const char *HMIGreaterEqualThanOp::getSymbol() const { return ">="; }
const char *HMIGreaterEqualThanOp::getHelpString() const { return "x >= y"; }
const char *HMIGreaterEqualThanOp::getDescription() const { return "Greater than or equal logical operator.  Returns 1 if true, 0 if false."; }
// Tested directly rather than as the opposite of <, since the two differ for NaN: there both x < y
// and x >= y give 0.
double HMIGreaterEqualThanOp::evaluate(unsigned, const double *a) { return a[0] >= a[1] ? 1.0 : 0.0; }
int HMIGreaterEqualThanOp::getPrecedence() const { return 400; }
HMIOperatorI *HMIGreaterEqualThanOp::spawn() const { return new HMIGreaterEqualThanOp; }

const char *HMILesserEqualThanOp::getSymbol() const { return "<="; }
const char *HMILesserEqualThanOp::getHelpString() const { return "x <= y"; }
const char *HMILesserEqualThanOp::getDescription() const { return "Lesser than or equal logical operator.  Returns 1 if true, 0 if false."; }
double HMILesserEqualThanOp::evaluate(unsigned, const double *a) { return a[0] <= a[1] ? 1.0 : 0.0; }
int HMILesserEqualThanOp::getPrecedence() const { return 400; }
HMIOperatorI *HMILesserEqualThanOp::spawn() const { return new HMILesserEqualThanOp; }

const char *HMINotEqualOp::getSymbol() const { return "!="; }
const char *HMINotEqualOp::getHelpString() const { return "x != y"; }
const char *HMINotEqualOp::getDescription() const { return "Not equal logical operator.  Returns 1 if true, 0 if false."; }
// The one comparison here that is true for NaN: NaN != NaN gives 1.
double HMINotEqualOp::evaluate(unsigned, const double *a) { return a[0] != a[1] ? 1.0 : 0.0; }
int HMINotEqualOp::getPrecedence() const { return 300; }
HMIOperatorI *HMINotEqualOp::spawn() const { return new HMINotEqualOp; }

const char *HMIEqualOp::getSymbol() const { return "=="; }
const char *HMIEqualOp::getHelpString() const { return "x == y"; }
const char *HMIEqualOp::getDescription() const { return "Equal logical operator.  Returns 1 if true, 0 if false."; }
// Compares exactly, without a tolerance: 0.1 + 0.2 == 0.3 gives 0 in double arithmetic. Adding a
// tolerance here would also require changing the table entry.
double HMIEqualOp::evaluate(unsigned, const double *a) { return a[0] == a[1] ? 1.0 : 0.0; }
int HMIEqualOp::getPrecedence() const { return 300; }
HMIOperatorI *HMIEqualOp::spawn() const { return new HMIEqualOp; }

const char *HMIAndOp::getSymbol() const { return "&"; }
const char *HMIAndOp::getHelpString() const { return "x & y"; }
const char *HMIAndOp::getDescription() const { return "And logical operator.  Returns 1 if true, 0 if false."; }
// Logical in spite of the single character: 6 & 1 gives 1, where a bitwise and would give 0. Both
// operands are already computed when evaluate runs, so nothing is short-circuited.
double HMIAndOp::evaluate(unsigned, const double *a) { return (a[0] != 0 && a[1] != 0) ? 1.0 : 0.0; }
int HMIAndOp::getPrecedence() const { return 200; }
HMIOperatorI *HMIAndOp::spawn() const { return new HMIAndOp; }

const char *HMIOrOp::getSymbol() const { return "|"; }
const char *HMIOrOp::getHelpString() const { return "x | y"; }
const char *HMIOrOp::getDescription() const { return "Or logical operator.  Returns 1 if true, 0 if false."; }
// Any nonzero value counts as true, negatives, fractions and NaN included: 0 | -0.5 gives 1.
double HMIOrOp::evaluate(unsigned, const double *a) { return (a[0] != 0 || a[1] != 0) ? 1.0 : 0.0; }
int HMIOrOp::getPrecedence() const { return 100; }
HMIOperatorI *HMIOrOp::spawn() const { return new HMIOrOp; }

const char *HMINotOp::getSymbol() const { return "!"; }
const char *HMINotOp::getHelpString() const { return "!x"; }
const char *HMINotOp::getDescription() const { return "Logical not operator.  Returns 1 if x is 0, 0 otherwise."; }
// Maps every nonzero value to 0, NaN included, so !!5 gives 1 and can be used to normalise a truth
// value.
double HMINotOp::evaluate(unsigned, const double *a) { return a[0] == 0 ? 1.0 : 0.0; }
int HMINotOp::getPrecedence() const { return 800; }
bool HMINotOp::isUnaryOp() const { return true; }
HMIOperatorI *HMINotOp::spawn() const { return new HMINotOp; }

const char *HMIRoundFct::getSymbol() const { return "round"; }
const char *HMIRoundFct::getHelpString() const { return "round(x)"; }
const char *HMIRoundFct::getDescription() const { return "Round the fractional part of a number"; }
// Halves move away from zero: 2.5 gives 3 and -2.5 gives -3. -0.2 becomes -0.7, is cut to -0 and
// leaves as 0. The table uses the same helper.
double HMIRoundFct::evaluate(unsigned , const double *a) { return roundHalfAway(a[0]); }
int HMIRoundFct::getNbArgs() const { return 1; }
HMIFunctionI *HMIRoundFct::spawn() const { return new HMIRoundFct; }

const char *HMISinFct::getSymbol() const { return "sin"; }
const char *HMISinFct::getHelpString() const { return "sin(rad)"; }
const char *HMISinFct::getDescription() const { return "Sine"; }
// The argument goes to the library as radians with no conversion, so a formula holding degrees has
// to convert them first.
double HMISinFct::evaluate(unsigned , const double *a) { return std::sin(a[0]); }
int HMISinFct::getNbArgs() const { return 1; }
HMIFunctionI *HMISinFct::spawn() const { return new HMISinFct; }

const char *HMIArcSinFct::getSymbol() const { return "asin"; }
const char *HMIArcSinFct::getHelpString() const { return "asin(rad)"; }
const char *HMIArcSinFct::getDescription() const { return "Arcsine"; }
// The argument is a sine value from -1 to 1 and the result an angle in radians from -pi/2 to pi/2.
// Values outside that range give NaN.
double HMIArcSinFct::evaluate(unsigned , const double *a) { return std::asin(a[0]); }
int HMIArcSinFct::getNbArgs() const { return 1; }
HMIFunctionI *HMIArcSinFct::spawn() const { return new HMIArcSinFct; }

const char *HMISinhFct::getSymbol() const { return "sinh"; }
const char *HMISinhFct::getHelpString() const { return "sinh(rad)"; }
const char *HMISinhFct::getDescription() const { return "Hyperbolic sine"; }
// Grows exponentially, so arguments beyond about 710 in size overflow to an infinity of the same
// sign.
double HMISinhFct::evaluate(unsigned , const double *a) { return std::sinh(a[0]); }
int HMISinhFct::getNbArgs() const { return 1; }
HMIFunctionI *HMISinhFct::spawn() const { return new HMISinhFct; }

const char *HMICosFct::getSymbol() const { return "cos"; }
const char *HMICosFct::getHelpString() const { return "cos(rad)"; }
const char *HMICosFct::getDescription() const { return "Cosine"; }
double HMICosFct::evaluate(unsigned , const double *a) { return std::cos(a[0]); }
int HMICosFct::getNbArgs() const { return 1; }
HMIFunctionI *HMICosFct::spawn() const { return new HMICosFct; }

const char *HMIArcCosFct::getSymbol() const { return "acos"; }
const char *HMIArcCosFct::getHelpString() const { return "acos(rad)"; }
const char *HMIArcCosFct::getDescription() const { return "Arccosine"; }
// Takes a cosine value from -1 to 1 and returns radians from 0 to pi; acos(2) is NaN.
double HMIArcCosFct::evaluate(unsigned , const double *a) { return std::acos(a[0]); }
int HMIArcCosFct::getNbArgs() const { return 1; }
HMIFunctionI *HMIArcCosFct::spawn() const { return new HMIArcCosFct; }

const char *HMICoshFct::getSymbol() const { return "cosh"; }
const char *HMICoshFct::getHelpString() const { return "cosh(rad)"; }
const char *HMICoshFct::getDescription() const { return "Hyperbolic cosine"; }
// Even in its argument and at least 1, so cosh(-x) equals cosh(x); like sinh it overflows for
// large arguments.
double HMICoshFct::evaluate(unsigned , const double *a) { return std::cosh(a[0]); }
int HMICoshFct::getNbArgs() const { return 1; }
HMIFunctionI *HMICoshFct::spawn() const { return new HMICoshFct; }

const char *HMITanFct::getSymbol() const { return "tan"; }
const char *HMITanFct::getHelpString() const { return "tan(rad)"; }
const char *HMITanFct::getDescription() const { return "Tangent"; }
// No double equals pi/2 exactly, so close to a pole the result is a very large finite number
// rather than infinity.
double HMITanFct::evaluate(unsigned , const double *a) { return std::tan(a[0]); }
int HMITanFct::getNbArgs() const { return 1; }
HMIFunctionI *HMITanFct::spawn() const { return new HMITanFct; }

const char *HMIArcTanFct::getSymbol() const { return "atan"; }
const char *HMIArcTanFct::getHelpString() const { return "atan(rad)"; }
const char *HMIArcTanFct::getDescription() const { return "Arctangent"; }
// With a single ratio the quadrant is lost: 1/1 and -1/-1 both give pi/4. Results stay between
// -pi/2 and pi/2, infinite input included.
double HMIArcTanFct::evaluate(unsigned , const double *a) { return std::atan(a[0]); }
int HMIArcTanFct::getNbArgs() const { return 1; }
HMIFunctionI *HMIArcTanFct::spawn() const { return new HMIArcTanFct; }

const char *HMITanhFct::getSymbol() const { return "tanh"; }
const char *HMITanhFct::getHelpString() const { return "tanh(rad)"; }
const char *HMITanhFct::getDescription() const { return "Hyperbolic tangent"; }
// Approaches -1 and 1 at the extremes, so unlike sinh and cosh it cannot overflow.
double HMITanhFct::evaluate(unsigned , const double *a) { return std::tanh(a[0]); }
int HMITanhFct::getNbArgs() const { return 1; }
HMIFunctionI *HMITanhFct::spawn() const { return new HMITanhFct; }

const char *HMISqrtFct::getSymbol() const { return "sqrt"; }
const char *HMISqrtFct::getHelpString() const { return "sqrt(x)"; }
const char *HMISqrtFct::getDescription() const { return "Square root"; }
// A negative argument gives NaN rather than an error. In the table this has its own kind, Sqrt,
// instead of a function pointer.
double HMISqrtFct::evaluate(unsigned , const double *a) { return std::sqrt(a[0]); }
int HMISqrtFct::getNbArgs() const { return 1; }
HMIFunctionI *HMISqrtFct::spawn() const { return new HMISqrtFct; }

// Three classes share the symbol min and differ in argument count, so each needs its own ID; the
// max classes follow the same pattern.
const char *HMIMinFct::getID() const { return "min2"; }
const char *HMIMinFct::getSymbol() const { return "min"; }
const char *HMIMinFct::getHelpString() const { return "min(x,y)"; }
const char *HMIMinFct::getDescription() const { return "Returns smaller of two values"; }
double HMIMinFct::evaluate(unsigned , const double *a) { return min2(a[0], a[1]); }
int HMIMinFct::getNbArgs() const { return 2; }
HMIFunctionI *HMIMinFct::spawn() const { return new HMIMinFct; }

const char *HMIMin3Fct::getID() const { return "min3"; }
const char *HMIMin3Fct::getSymbol() const { return "min"; }
const char *HMIMin3Fct::getHelpString() const { return "min(x,y,z)"; }
const char *HMIMin3Fct::getDescription() const { return "Returns smaller of three values"; }
// Reads three values whatever count is passed, which is why getNbArgs must stay at 3.
double HMIMin3Fct::evaluate(unsigned , const double *a) { return min3(a[0], a[1], a[2]); }
int HMIMin3Fct::getNbArgs() const { return 3; }
HMIFunctionI *HMIMin3Fct::spawn() const { return new HMIMin3Fct; }

const char *HMIMinUndefFct::getID() const { return "minUndef"; }
const char *HMIMinUndefFct::getSymbol() const { return "min"; }
const char *HMIMinUndefFct::getHelpString() const { return "min(v1,v2,v3,...)"; }
const char *HMIMinUndefFct::getDescription() const { return "Returns smaller of a set of values"; }
// The count matters here, as it is the only sign of where the array ends; it must not be 0,
// because minN reads the first value unconditionally.
double HMIMinUndefFct::evaluate(unsigned n, const double *a) { return minN(n, a); }
// -1 stands for an open number of arguments, as opposed to the fixed counts of the other min
// classes.
int HMIMinUndefFct::getNbArgs() const { return -1; }
HMIFunctionI *HMIMinUndefFct::spawn() const { return new HMIMinUndefFct; }

const char *HMIMaxFct::getID() const { return "max2"; }
const char *HMIMaxFct::getSymbol() const { return "max"; }
const char *HMIMaxFct::getHelpString() const { return "max(x,y)"; }
const char *HMIMaxFct::getDescription() const { return "Returns larger of two values"; }
// Goes through the helper that the table also points to, so interpreted and compiled results
// agree, even for NaN.
double HMIMaxFct::evaluate(unsigned , const double *a) { return max2(a[0], a[1]); }
int HMIMaxFct::getNbArgs() const { return 2; }
HMIFunctionI *HMIMaxFct::spawn() const { return new HMIMaxFct; }

const char *HMIMax3Fct::getID() const { return "max3"; }
const char *HMIMax3Fct::getSymbol() const { return "max"; }
const char *HMIMax3Fct::getHelpString() const { return "max(x,y,z)"; }
const char *HMIMax3Fct::getDescription() const { return "Returns larger of three values"; }
// For (2, 7, 5) the first pair gives 7, and 5 does not replace it.
double HMIMax3Fct::evaluate(unsigned , const double *a) { return max3(a[0], a[1], a[2]); }
int HMIMax3Fct::getNbArgs() const { return 3; }
HMIFunctionI *HMIMax3Fct::spawn() const { return new HMIMax3Fct; }

const char *HMIMaxUndefFct::getID() const { return "maxUndef"; }
const char *HMIMaxUndefFct::getSymbol() const { return "max"; }
const char *HMIMaxUndefFct::getHelpString() const { return "max(v1,v2,v3,...)"; }
const char *HMIMaxUndefFct::getDescription() const { return "Returns larger of a set of values"; }
// Has the same precondition as the open form of min: at least one value.
double HMIMaxUndefFct::evaluate(unsigned n, const double *a) { return maxN(n, a); }
int HMIMaxUndefFct::getNbArgs() const { return -1; }
HMIFunctionI *HMIMaxUndefFct::spawn() const { return new HMIMaxUndefFct; }

const char *HMIAbsFct::getSymbol() const { return "abs"; }
const char *HMIAbsFct::getHelpString() const { return "abs(x)"; }
const char *HMIAbsFct::getDescription() const { return "Absolute value"; }
// fabs keeps the fraction, so abs(-2.5) is 2.5; an integer abs would lose it.
double HMIAbsFct::evaluate(unsigned , const double *a) { return std::fabs(a[0]); }
int HMIAbsFct::getNbArgs() const { return 1; }
HMIFunctionI *HMIAbsFct::spawn() const { return new HMIAbsFct; }

const char *HMIRandFct::getID() const { return "rand0"; }
const char *HMIRandFct::getSymbol() const { return "rand"; }
const char *HMIRandFct::getHelpString() const { return "rand()"; }
const char *HMIRandFct::getDescription() const { return "Random value between 0 and 1"; }
// Repeated calls give different values, so this must not count as constant, or one drawn number
// could stand in for all later ones.
bool HMIRandFct::isConstant() const { return false; }
// The cast comes before the division; in integers the quotient would be 0 for every draw except
// RAND_MAX. Both 0 and 1 can occur. The generator is shared by the whole process, and no code here
// seeds it.
double HMIRandFct::evaluate(unsigned , const double *) { return double(std::rand()) / RAND_MAX; }
int HMIRandFct::getNbArgs() const { return 0; }
HMIFunctionI *HMIRandFct::spawn() const { return new HMIRandFct; }

const char *HMIRandMinMaxFct::getID() const { return "rand2"; }
const char *HMIRandMinMaxFct::getSymbol() const { return "rand"; }
const char *HMIRandMinMaxFct::getHelpString() const { return "rand(min, max)"; }
const char *HMIRandMinMaxFct::getDescription() const { return "Random value between min and max"; }
// Not constant even when both limits are, for the same reason as rand without arguments.
bool HMIRandMinMaxFct::isConstant() const { return false; }
// Scales one draw to the range: with limits 10 and 20, a draw at half of RAND_MAX gives about 15.
// Both limits can occur, and swapped limits still work because the difference is then negative.
double HMIRandMinMaxFct::evaluate(unsigned , const double *a) { return a[0] + (a[1] - a[0]) * double(std::rand()) / RAND_MAX; }
int HMIRandMinMaxFct::getNbArgs() const { return 2; }
HMIFunctionI *HMIRandMinMaxFct::spawn() const { return new HMIRandMinMaxFct; }

const char *HMICeilFct::getSymbol() const { return "ceil"; }
const char *HMICeilFct::getHelpString() const { return "ceil(x)"; }
const char *HMICeilFct::getDescription() const { return "Ceiling"; }
// Rounds towards positive infinity: 2.1 gives 3, while -2.5 gives -2.
double HMICeilFct::evaluate(unsigned , const double *a) { return std::ceil(a[0]); }
int HMICeilFct::getNbArgs() const { return 1; }
HMIFunctionI *HMICeilFct::spawn() const { return new HMICeilFct; }

const char *HMIFloorFct::getSymbol() const { return "floor"; }
const char *HMIFloorFct::getHelpString() const { return "floor(x)"; }
const char *HMIFloorFct::getDescription() const { return "Floor"; }
// Rounds towards negative infinity, so -2.5 gives -3; truncation would give -2.
double HMIFloorFct::evaluate(unsigned , const double *a) { return std::floor(a[0]); }
int HMIFloorFct::getNbArgs() const { return 1; }
HMIFunctionI *HMIFloorFct::spawn() const { return new HMIFloorFct; }

const char *HMILogFct::getSymbol() const { return "log"; }
const char *HMILogFct::getHelpString() const { return "log(x)"; }
const char *HMILogFct::getDescription() const { return "Natural logarithm"; }
// The logarithm to base e, not 10: 0 gives negative infinity and negative values give NaN.
double HMILogFct::evaluate(unsigned , const double *a) { return std::log(a[0]); }
int HMILogFct::getNbArgs() const { return 1; }
HMIFunctionI *HMILogFct::spawn() const { return new HMILogFct; }

const char *HMILog10Fct::getSymbol() const { return "log10"; }
const char *HMILog10Fct::getHelpString() const { return "log10(x)"; }
const char *HMILog10Fct::getDescription() const { return "Base-10 logarithm"; }
// log10(1000) is 3. Zero and negative arguments behave as for log.
double HMILog10Fct::evaluate(unsigned , const double *a) { return std::log10(a[0]); }
int HMILog10Fct::getNbArgs() const { return 1; }
HMIFunctionI *HMILog10Fct::spawn() const { return new HMILog10Fct; }

const char *HMIAvgFct::getSymbol() const { return "avg"; }
const char *HMIAvgFct::getHelpString() const { return "avg(v1,v2,v3,...)"; }
const char *HMIAvgFct::getDescription() const { return "Returns the average of a set of values"; }
// The sum is a double, so the division is too: {1, 2} gives 1.5. With no values it is 0 / 0, which
// is NaN in IEEE arithmetic.
double HMIAvgFct::evaluate(unsigned n, const double *a) { return sumN(n, a) / n; }
int HMIAvgFct::getNbArgs() const { return -1; }
HMIFunctionI *HMIAvgFct::spawn() const { return new HMIAvgFct; }

const char *HMISumFct::getSymbol() const { return "sum"; }
const char *HMISumFct::getHelpString() const { return "sum(v1,v2,v3,...)"; }
const char *HMISumFct::getDescription() const { return "Returns the sum of a set of values"; }
// Unlike min and max this accepts an empty list, which gives 0.
double HMISumFct::evaluate(unsigned n, const double *a) { return sumN(n, a); }
int HMISumFct::getNbArgs() const { return -1; }
HMIFunctionI *HMISumFct::spawn() const { return new HMISumFct; }

const char *HMIFactorialFct::getSymbol() const { return "fact"; }
const char *HMIFactorialFct::getHelpString() const { return "fact(x)"; }
const char *HMIFactorialFct::getDescription() const { return "Returns the factorial of x: x*(x-1)*(x-2)*...(x-x+1)"; }
// Fractions are cut and values below 2 give 1, so fact(4.7) is 24 and fact(-3) is 1.
double HMIFactorialFct::evaluate(unsigned , const double *a) { return factorial(a[0]); }
int HMIFactorialFct::getNbArgs() const { return 1; }
HMIFunctionI *HMIFactorialFct::spawn() const { return new HMIFactorialFct; }

const char *HMIIfFct::getSymbol() const { return "if"; }
const char *HMIIfFct::getHelpString() const { return "if(condition, val1, val2)"; }
const char *HMIIfFct::getDescription() const { return "If the condition is true, returns val1 else returns val2."; }
// Picks between two finished values: both branches have been computed before the call, whichever
// is returned. if(0, 7, 9) gives 9, and a NaN condition selects the first value because NaN != 0
// is true.
double HMIIfFct::evaluate(unsigned , const double *a) { return a[0] != 0 ? a[1] : a[2]; }
int HMIIfFct::getNbArgs() const { return 3; }
HMIFunctionI *HMIIfFct::spawn() const { return new HMIIfFct; }

const char *HMIIsNaNFct::getSymbol() const { return "isNaN"; }
const char *HMIIsNaNFct::getHelpString() const { return "isNan(value)"; }
const char *HMIIsNaNFct::getDescription() const { return "Returns 1 if the number is a NaN value."; }
// An explicit test is needed because == never matches NaN. Infinity is not NaN, so it gives 0
// here.
double HMIIsNaNFct::evaluate(unsigned , const double *a) { return std::isnan(a[0]) ? 1.0 : 0.0; }
int HMIIsNaNFct::getNbArgs() const { return 1; }
HMIFunctionI *HMIIsNaNFct::spawn() const { return new HMIIsNaNFct; }

const char *HMIIsFiniteFct::getSymbol() const { return "isFinite"; }
const char *HMIIsFiniteFct::getHelpString() const { return "isFinite(value)"; }
const char *HMIIsFiniteFct::getDescription() const { return "Returns 1 if the number is finite."; }
// Gives 0 for NaN as well as for both infinities, which makes it the wider check for a usable
// number.
double HMIIsFiniteFct::evaluate(unsigned , const double *a) { return std::isfinite(a[0]) ? 1.0 : 0.0; }
int HMIIsFiniteFct::getNbArgs() const { return 1; }
HMIFunctionI *HMIIsFiniteFct::spawn() const { return new HMIIsFiniteFct; }

// ---- forms for compiled programs ----

namespace {

// Ties one class to its form. The type is held by pointer because type_info cannot be copied; the
// object it points to lives as long as the program.
struct SBuiltinEntry
{
    const std::type_info *m_type;
    HMIBuiltinForm m_form;
};

// For kinds described by the kind alone, so both function pointers stay null. Call uses it too,
// although there the work is still done by the item itself.
HMIBuiltinForm inlineForm(HMIBuiltinForm::Kind kind) { return {kind, nullptr, nullptr}; }
// Sets only the one-argument pointer. Lambdas without captures convert to this type, which lets
// the table wrap overloaded library functions such as std::sin.
HMIBuiltinForm fn1Form(double (*fn)(double)) { return {HMIBuiltinForm::Fn1, fn, nullptr}; }
// Sets only the two-argument pointer; x is the left operand, or first argument, and y the second.
HMIBuiltinForm fn2Form(double (*fn)(double, double)) { return {HMIBuiltinForm::Fn2, nullptr, fn}; }

// The same expressions as the evaluate of each class above; the most used
// first.
const SBuiltinEntry g_builtinEntries[] = {
    {&typeid(HMIAddOp), inlineForm(HMIBuiltinForm::Add)},
    {&typeid(HMIMinusOp), inlineForm(HMIBuiltinForm::Sub)},
    {&typeid(HMIMultOp), inlineForm(HMIBuiltinForm::Mul)},
    {&typeid(HMIDivOp), inlineForm(HMIBuiltinForm::Div)},
    {&typeid(HMIUnaryMinusOp), inlineForm(HMIBuiltinForm::Neg)},
    {&typeid(HMIUnaryAddOp), inlineForm(HMIBuiltinForm::Identity)},
    {&typeid(HMISqrtFct), inlineForm(HMIBuiltinForm::Sqrt)},
    {&typeid(HMISinFct), fn1Form([](double x) { return std::sin(x); })},
    {&typeid(HMICosFct), fn1Form([](double x) { return std::cos(x); })},
    {&typeid(HMIMinFct), fn2Form(min2)},
    {&typeid(HMIMaxFct), fn2Form(max2)},
    {&typeid(HMIAbsFct), fn1Form([](double x) { return std::fabs(x); })},
    {&typeid(HMIExpOp), fn2Form([](double x, double y) { return std::pow(x, y); })},
    {&typeid(HMIModuloOp), fn2Form([](double x, double y) { return std::fmod(x, y); })},
    {&typeid(HMIGreaterThanOp), fn2Form([](double x, double y) { return x > y ? 1.0 : 0.0; })},
    {&typeid(HMILesserThanOp), fn2Form([](double x, double y) { return x < y ? 1.0 : 0.0; })},
    {&typeid(HMIGreaterEqualThanOp), fn2Form([](double x, double y) { return x >= y ? 1.0 : 0.0; })},
    {&typeid(HMILesserEqualThanOp), fn2Form([](double x, double y) { return x <= y ? 1.0 : 0.0; })},
    {&typeid(HMINotEqualOp), fn2Form([](double x, double y) { return x != y ? 1.0 : 0.0; })},
    {&typeid(HMIEqualOp), fn2Form([](double x, double y) { return x == y ? 1.0 : 0.0; })},
    {&typeid(HMIAndOp), fn2Form([](double x, double y) { return (x != 0 && y != 0) ? 1.0 : 0.0; })},
    {&typeid(HMIOrOp), fn2Form([](double x, double y) { return (x != 0 || y != 0) ? 1.0 : 0.0; })},
    {&typeid(HMINotOp), fn1Form([](double x) { return x == 0 ? 1.0 : 0.0; })},
    {&typeid(HMIRoundFct), fn1Form(roundHalfAway)},
    {&typeid(HMIArcSinFct), fn1Form([](double x) { return std::asin(x); })},
    {&typeid(HMISinhFct), fn1Form([](double x) { return std::sinh(x); })},
    {&typeid(HMIArcCosFct), fn1Form([](double x) { return std::acos(x); })},
    {&typeid(HMICoshFct), fn1Form([](double x) { return std::cosh(x); })},
    {&typeid(HMITanFct), fn1Form([](double x) { return std::tan(x); })},
    {&typeid(HMIArcTanFct), fn1Form([](double x) { return std::atan(x); })},
    {&typeid(HMITanhFct), fn1Form([](double x) { return std::tanh(x); })},
    {&typeid(HMICeilFct), fn1Form([](double x) { return std::ceil(x); })},
    {&typeid(HMIFloorFct), fn1Form([](double x) { return std::floor(x); })},
    {&typeid(HMILogFct), fn1Form([](double x) { return std::log(x); })},
    {&typeid(HMILog10Fct), fn1Form([](double x) { return std::log10(x); })},
    {&typeid(HMIFactorialFct), fn1Form(factorial)},
    {&typeid(HMIIsNaNFct), fn1Form([](double x) { return std::isnan(x) ? 1.0 : 0.0; })},
    {&typeid(HMIIsFiniteFct), fn1Form([](double x) { return std::isfinite(x) ? 1.0 : 0.0; })},
    // Called as items, but free of side effects on the caller's doubles.
    {&typeid(HMIMin3Fct), inlineForm(HMIBuiltinForm::Call)},
    {&typeid(HMIMax3Fct), inlineForm(HMIBuiltinForm::Call)},
    {&typeid(HMIMinUndefFct), inlineForm(HMIBuiltinForm::Call)},
    {&typeid(HMIMaxUndefFct), inlineForm(HMIBuiltinForm::Call)},
    {&typeid(HMIAvgFct), inlineForm(HMIBuiltinForm::Call)},
    {&typeid(HMISumFct), inlineForm(HMIBuiltinForm::Call)},
    {&typeid(HMIIfFct), inlineForm(HMIBuiltinForm::Call)},
    {&typeid(HMIRandFct), inlineForm(HMIBuiltinForm::Call)},
    {&typeid(HMIRandMinMaxFct), inlineForm(HMIBuiltinForm::Call)},
};

} // namespace

// typeid on the reference yields the item's dynamic class, and only an exact match counts, so a
// class derived from a built-in does not inherit its form. The result points into the static table
// and must not be freed.
const HMIBuiltinForm *hmiBuiltinForm(const HMICalcParserItemI &item)
{
    // The type_info of a class with an out-of-line virtual is unique in the
    // program, so its address identifies the class; a miss only costs speed.
    const std::type_info *type = &typeid(item);
    // A linear scan, so entries near the top are found with the fewest comparisons.
    for (const SBuiltinEntry &entry : g_builtinEntries) {
        if (entry.m_type == type)
            return &entry.m_form;
    }
    // Null means the class is not listed and nothing is known about it. That differs from a listed
    // Call entry, whose evaluate is known to leave the caller's doubles alone.
    return nullptr;
}
