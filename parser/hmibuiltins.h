/*
 * Declares one class per built-in operator or function of an expression parser, each a concrete
 * form of the HMIOperatorI or HMIFunctionI interface. An item describes itself through text
 * getters, with a precedence for operators and an argument count for functions, and evaluate turns
 * an array of already computed doubles into one double. spawn returns a base-class pointer, so
 * code that holds only the interface can obtain an item without naming its class. The classes
 * differ only in which virtual methods they override, and those without a getID, isUnaryOp or
 * isConstant of their own use the inherited one.
 */
#ifndef PARSER_HMIBUILTINS_H
#define PARSER_HMIBUILTINS_H

#include "parser/hmiparseritems.h"

// The 17 operators and 30 functions every parser starts with. They hold no
// state; only the two rand functions are not constant.

class HMIAddOp : public HMIOperatorI
{
public:
    // The text getters return a bare pointer and the class has no member to hold text, so the
    // characters must outlive the call, as a string literal does. Text built in a local string
    // would leave the caller with a dangling pointer.
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    // The pointer carries no length, so nbArgs is the only bound on what may be read from args.
    // The inputs are const and can't be changed through it. The method itself is not const, unlike
    // the getters, so it can't be called through a pointer to a const operator.
    double evaluate(unsigned nbArgs, const double *args) override;
    // Precedence belongs to the class and not to a shared table, so changing one operator's number
    // shifts how it binds against the others.
    int getPrecedence() const override;
    // The return type is the interface, not HMIAddOp, so a caller sees only the virtual methods of
    // the base. A new operator needs its own override here, since one inherited from another
    // operator would hand out that other operator.
    HMIOperatorI *spawn() const override;
};

// One-operand plus is a class apart from HMIAddOp because an object gives a single answer for
// precedence and for being unary.
class HMIUnaryAddOp : public HMIOperatorI
{
public:
    // Overridden here although HMIAddOp keeps the inherited getID, so the unary form supplies its
    // own identifier beside its symbol.
    const char *getID() const override;
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    double evaluate(unsigned nbArgs, const double *args) override;
    int getPrecedence() const override;
    // Tells one-operand operators from two-operand ones. Only this class, HMIUnaryMinusOp and
    // HMINotOp override it; the binary operators rely on the inherited answer.
    bool isUnaryOp() const override;
    HMIOperatorI *spawn() const override;
};

class HMIMinusOp : public HMIOperatorI
{
public:
    // Both minus classes supply an identifier, unlike the plus pair, where only the unary class
    // does.
    const char *getID() const override;
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    // Subtraction depends on operand order, so the order of args matters here as it does not for a
    // sum: 7 - 2 is 5, but 2 - 7 is -5.
    double evaluate(unsigned nbArgs, const double *args) override;
    int getPrecedence() const override;
    HMIOperatorI *spawn() const override;
};

class HMIMultOp : public HMIOperatorI
{
public:
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    double evaluate(unsigned nbArgs, const double *args) override;
    int getPrecedence() const override;
    HMIOperatorI *spawn() const override;
};

class HMIDivOp : public HMIOperatorI
{
public:
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    // No status is returned beside the double, so without an exception the result of a zero
    // divisor can only show in the returned value.
    double evaluate(unsigned nbArgs, const double *args) override;
    int getPrecedence() const override;
    HMIOperatorI *spawn() const override;
};

class HMIExpOp : public HMIOperatorI
{
public:
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    // Swapping the two values changes the result: 2 to the power 3 is 8, while 3 to the power 2 is
    // 9.
    double evaluate(unsigned nbArgs, const double *args) override;
    // Nothing among these overrides states associativity, which matters for chained powers:
    // grouped from the right, 2, 3 and 2 give 2^9 = 512, but grouped from the left they give 8^2 =
    // 64.
    int getPrecedence() const override;
    HMIOperatorI *spawn() const override;
};

class HMIUnaryMinusOp : public HMIOperatorI
{
public:
    const char *getID() const override;
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    double evaluate(unsigned nbArgs, const double *args) override;
    // Its rank against HMIExpOp decides how a negated power reads: if the power binds tighter,
    // -2^2 is -4, and if the minus does, it is 4.
    int getPrecedence() const override;
    bool isUnaryOp() const override;
    HMIOperatorI *spawn() const override;
};

class HMIModuloOp : public HMIOperatorI
{
public:
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    // The operands are doubles, for which C++ has no built-in % operator, so a remainder needs
    // fmod or a conversion to integers. The choice shows with fractions and negative values:
    // fmod(-7, 3) is -1, whereas a floored remainder would be 2.
    double evaluate(unsigned nbArgs, const double *args) override;
    int getPrecedence() const override;
    HMIOperatorI *spawn() const override;
};

class HMIGreaterThanOp : public HMIOperatorI
{
public:
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    // The outcome of a comparison leaves as a double, not a bool, so it has the same type as any
    // other operand and can feed straight into a further operator or function.
    double evaluate(unsigned nbArgs, const double *args) override;
    int getPrecedence() const override;
    HMIOperatorI *spawn() const override;
};

class HMILesserThanOp : public HMIOperatorI
{
public:
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    double evaluate(unsigned nbArgs, const double *args) override;
    int getPrecedence() const override;
    HMIOperatorI *spawn() const override;
};

class HMIGreaterEqualThanOp : public HMIOperatorI
{
public:
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    double evaluate(unsigned nbArgs, const double *args) override;
    int getPrecedence() const override;
    HMIOperatorI *spawn() const override;
};

// For IEEE doubles this relation is not the plain negation of greater-than: when either side is
// NaN, both a > b and a <= b are false. Replacing one by the inverse of the other would change
// results for NaN.
class HMILesserEqualThanOp : public HMIOperatorI
{
public:
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    double evaluate(unsigned nbArgs, const double *args) override;
    int getPrecedence() const override;
    HMIOperatorI *spawn() const override;
};

// A separate class from HMIEqualOp with its own evaluate, so a change to how one compares does not
// carry over to the other, and the pair could stop giving opposite answers.
class HMINotEqualOp : public HMIOperatorI
{
public:
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    double evaluate(unsigned nbArgs, const double *args) override;
    int getPrecedence() const override;
    HMIOperatorI *spawn() const override;
};

class HMIEqualOp : public HMIOperatorI
{
public:
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    // Doubles rarely hold decimal fractions exactly: 0.1 + 0.2 and 0.3 differ in the last bits, so
    // exact comparison and comparison with a tolerance give different answers for them.
    double evaluate(unsigned nbArgs, const double *args) override;
    int getPrecedence() const override;
    HMIOperatorI *spawn() const override;
};

class HMIAndOp : public HMIOperatorI
{
public:
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    // Both operands arrive as finished numbers, so this method can't spare the computation of the
    // second one when the first already settles the result.
    double evaluate(unsigned nbArgs, const double *args) override;
    int getPrecedence() const override;
    HMIOperatorI *spawn() const override;
};

class HMIOrOp : public HMIOperatorI
{
public:
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    double evaluate(unsigned nbArgs, const double *args) override;
    int getPrecedence() const override;
    HMIOperatorI *spawn() const override;
};

// Unary like the sign operators, but it declares no getID and uses the inherited one.
class HMINotOp : public HMIOperatorI
{
public:
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    double evaluate(unsigned nbArgs, const double *args) override;
    int getPrecedence() const override;
    bool isUnaryOp() const override;
    HMIOperatorI *spawn() const override;
};

class HMIRoundFct : public HMIFunctionI
{
public:
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    // Halfway values depend on the rounding rule: 2.5 becomes 3 when halves go away from zero, but
    // 2 when they go to the even neighbour.
    double evaluate(unsigned nbArgs, const double *args) override;
    // Signed, while the count passed to evaluate is unsigned. Comparing the two directly converts
    // this one, so a negative value would turn into a huge count: -1 becomes 4294967295 with a
    // 32-bit unsigned.
    int getNbArgs() const override;
    // Returns HMIFunctionI and not HMIOperatorI, so functions and operators are handed out through
    // different types.
    HMIFunctionI *spawn() const override;
};

class HMISinFct : public HMIFunctionI
{
public:
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    double evaluate(unsigned nbArgs, const double *args) override;
    int getNbArgs() const override;
    HMIFunctionI *spawn() const override;
};

class HMIArcSinFct : public HMIFunctionI
{
public:
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    // A real arcsine exists only for inputs from -1 to 1, and a value such as 1.0000001 from
    // earlier rounding is already outside.
    double evaluate(unsigned nbArgs, const double *args) override;
    int getNbArgs() const override;
    HMIFunctionI *spawn() const override;
};

class HMISinhFct : public HMIFunctionI
{
public:
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    double evaluate(unsigned nbArgs, const double *args) override;
    int getNbArgs() const override;
    HMIFunctionI *spawn() const override;
};

class HMICosFct : public HMIFunctionI
{
public:
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    double evaluate(unsigned nbArgs, const double *args) override;
    int getNbArgs() const override;
    HMIFunctionI *spawn() const override;
};

class HMIArcCosFct : public HMIFunctionI
{
public:
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    double evaluate(unsigned nbArgs, const double *args) override;
    int getNbArgs() const override;
    HMIFunctionI *spawn() const override;
};

class HMICoshFct : public HMIFunctionI
{
public:
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    double evaluate(unsigned nbArgs, const double *args) override;
    int getNbArgs() const override;
    HMIFunctionI *spawn() const override;
};

class HMITanFct : public HMIFunctionI
{
public:
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    double evaluate(unsigned nbArgs, const double *args) override;
    int getNbArgs() const override;
    HMIFunctionI *spawn() const override;
};

class HMIArcTanFct : public HMIFunctionI
{
public:
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    double evaluate(unsigned nbArgs, const double *args) override;
    int getNbArgs() const override;
    HMIFunctionI *spawn() const override;
};

class HMITanhFct : public HMIFunctionI
{
public:
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    double evaluate(unsigned nbArgs, const double *args) override;
    int getNbArgs() const override;
    HMIFunctionI *spawn() const override;
};

class HMISqrtFct : public HMIFunctionI
{
public:
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    // Negative input has no real square root; the C++ library's sqrt returns NaN for it, which
    // then spreads through later arithmetic.
    double evaluate(unsigned nbArgs, const double *args) override;
    int getNbArgs() const override;
    HMIFunctionI *spawn() const override;
};

// The minimum is split over three classes, each with its own identifier and argument count.
// getNbArgs takes no parameter, so an object can't be asked about several counts, and a further
// fixed count would call for another class.
class HMIMinFct : public HMIFunctionI
{
public:
    const char *getID() const override;
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    double evaluate(unsigned nbArgs, const double *args) override;
    int getNbArgs() const override;
    HMIFunctionI *spawn() const override;
};

class HMIMin3Fct : public HMIFunctionI
{
public:
    // Each class of the minimum family overrides this, so the three can be told apart by
    // identifier as well as by argument count.
    const char *getID() const override;
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    double evaluate(unsigned nbArgs, const double *args) override;
    int getNbArgs() const override;
    HMIFunctionI *spawn() const override;
};

class HMIMinUndefFct : public HMIFunctionI
{
public:
    const char *getID() const override;
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    // nbArgs matters most in a function whose argument count may vary: reading a fixed number of
    // entries could run past the end of args.
    double evaluate(unsigned nbArgs, const double *args) override;
    int getNbArgs() const override;
    HMIFunctionI *spawn() const override;
};

// The maximum classes mirror the minimum ones, with the same three-way split and the same set of
// overrides, but share no code with them through a common base.
class HMIMaxFct : public HMIFunctionI
{
public:
    const char *getID() const override;
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    double evaluate(unsigned nbArgs, const double *args) override;
    int getNbArgs() const override;
    HMIFunctionI *spawn() const override;
};

class HMIMax3Fct : public HMIFunctionI
{
public:
    const char *getID() const override;
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    double evaluate(unsigned nbArgs, const double *args) override;
    int getNbArgs() const override;
    HMIFunctionI *spawn() const override;
};

class HMIMaxUndefFct : public HMIFunctionI
{
public:
    const char *getID() const override;
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    double evaluate(unsigned nbArgs, const double *args) override;
    int getNbArgs() const override;
    HMIFunctionI *spawn() const override;
};

class HMIAbsFct : public HMIFunctionI
{
public:
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    double evaluate(unsigned nbArgs, const double *args) override;
    int getNbArgs() const override;
    HMIFunctionI *spawn() const override;
};

class HMIRandFct : public HMIFunctionI
{
public:
    const char *getID() const override;
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    // Overridden because equal arguments need not give equal results. Any new function with that
    // property needs this override too, since the other functions here simply inherit the base
    // answer.
    bool isConstant() const override;
    double evaluate(unsigned nbArgs, const double *args) override;
    int getNbArgs() const override;
    HMIFunctionI *spawn() const override;
};

// Kept apart from HMIRandFct, with its own identifier and argument count, and it must repeat the
// isConstant override because it derives from HMIFunctionI directly and not from that class.
class HMIRandMinMaxFct : public HMIFunctionI
{
public:
    const char *getID() const override;
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    bool isConstant() const override;
    double evaluate(unsigned nbArgs, const double *args) override;
    int getNbArgs() const override;
    HMIFunctionI *spawn() const override;
};

class HMICeilFct : public HMIFunctionI
{
public:
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    // Rounding up moves negative values towards zero, so -2.5 becomes -2, while rounding down
    // gives -3. The result stays a double and is not limited to the range of int.
    double evaluate(unsigned nbArgs, const double *args) override;
    int getNbArgs() const override;
    HMIFunctionI *spawn() const override;
};

class HMIFloorFct : public HMIFunctionI
{
public:
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    double evaluate(unsigned nbArgs, const double *args) override;
    int getNbArgs() const override;
    HMIFunctionI *spawn() const override;
};

class HMILogFct : public HMIFunctionI
{
public:
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    // The logarithm has no finite value at 0 and no real value below it; the C++ library's log
    // gives negative infinity and NaN there with IEEE doubles.
    double evaluate(unsigned nbArgs, const double *args) override;
    int getNbArgs() const override;
    HMIFunctionI *spawn() const override;
};

// The base changes the result by a constant factor: for 1000 the base-10 logarithm is 3, the
// natural one about 6.908.
class HMILog10Fct : public HMIFunctionI
{
public:
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    double evaluate(unsigned nbArgs, const double *args) override;
    int getNbArgs() const override;
    HMIFunctionI *spawn() const override;
};

class HMIAvgFct : public HMIFunctionI
{
public:
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    // An average divides by the number of values, so a count of zero needs its own thought: 0.0 /
    // 0 is NaN, not 0.
    double evaluate(unsigned nbArgs, const double *args) override;
    int getNbArgs() const override;
    HMIFunctionI *spawn() const override;
};

// Unlike the minimum and maximum, the sum and the average each have one class and no getID
// override.
class HMISumFct : public HMIFunctionI
{
public:
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    double evaluate(unsigned nbArgs, const double *args) override;
    int getNbArgs() const override;
    HMIFunctionI *spawn() const override;
};

class HMIFactorialFct : public HMIFunctionI
{
public:
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    // Factorials soon outgrow a double: 170! is about 7.26e306, but 171! is above the largest
    // finite value, about 1.80e308.
    double evaluate(unsigned nbArgs, const double *args) override;
    int getNbArgs() const override;
    HMIFunctionI *spawn() const override;
};

class HMIIfFct : public HMIFunctionI
{
public:
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    // All arguments reach this call as computed doubles, so choosing one of them can't prevent the
    // others from having been worked out, for example a division in the branch not taken.
    double evaluate(unsigned nbArgs, const double *args) override;
    int getNbArgs() const override;
    HMIFunctionI *spawn() const override;
};

// NaN compares unequal even to itself under IEEE rules, so an ordinary equality test can't detect
// it.
class HMIIsNaNFct : public HMIFunctionI
{
public:
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    double evaluate(unsigned nbArgs, const double *args) override;
    int getNbArgs() const override;
    HMIFunctionI *spawn() const override;
};

// Not the opposite of the NaN test: infinity is neither NaN nor finite, so the two answers must
// not be derived from each other.
class HMIIsFiniteFct : public HMIFunctionI
{
public:
    const char *getSymbol() const override;
    const char *getHelpString() const override;
    const char *getDescription() const override;
    double evaluate(unsigned nbArgs, const double *args) override;
    int getNbArgs() const override;
    HMIFunctionI *spawn() const override;
};

#endif
