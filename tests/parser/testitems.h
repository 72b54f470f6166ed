/*
 * Gives tests operators, functions and variables whose result comes from a plain function pointer
 * or a fixed number, so that a parser can be extended without real built-ins. Each object holds
 * its own copy of its symbol, and spawn builds a new object from the same settings. The free
 * functions at the end have the signatures that the two pointer types expect.
 */
#ifndef TESTS_PARSER_TESTITEMS_H
#define TESTS_PARSER_TESTITEMS_H

#include "parser/hmiparseritems.h"

#include <cmath>
#include <string>

// Operators and functions the tests define on a parser.
class TestOp : public HMIOperatorI
{
public:
    TestOp(const std::string &symbol, int precedence, bool unary, double (*fn)(double, double))
        : m_symbol(symbol), m_precedence(precedence), m_unary(unary), m_fn(fn)
    {
    }
    // Points into m_symbol, so the text is valid for as long as this object lives.
    const char *getSymbol() const override { return m_symbol.c_str(); }
    const char *getHelpString() const override { return ""; }
    const char *getDescription() const override { return ""; }
    // A unary operator has one operand: a[1] is not touched and the function gets 0.0 in its
    // place.
    double evaluate(unsigned, const double *a) override { return m_fn(a[0], m_unary ? 0.0 : a[1]); }
    int getPrecedence() const override { return m_precedence; }
    bool isUnaryOp() const override { return m_unary; }
    HMIOperatorI *spawn() const override { return new TestOp(m_symbol, m_precedence, m_unary, m_fn); }

private:
    std::string m_symbol;
    int m_precedence;
    bool m_unary;
    double (*m_fn)(double, double);
};

class TestFunc : public HMIFunctionI
{
public:
    TestFunc(const std::string &symbol, int nbArgs, double (*fn)(double)) : m_symbol(symbol), m_nbArgs(nbArgs), m_fn(fn)
    {
    }
    const char *getSymbol() const override { return m_symbol.c_str(); }
    const char *getHelpString() const override { return ""; }
    const char *getDescription() const override { return ""; }
    // Without arguments a is not read and 0.0 is passed; with several, the first one alone counts.
    double evaluate(unsigned n, const double *a) override { return m_fn(n ? a[0] : 0.0); }
    int getNbArgs() const override { return m_nbArgs; }
    HMIFunctionI *spawn() const override { return new TestFunc(m_symbol, m_nbArgs, m_fn); }

private:
    std::string m_symbol;
    int m_nbArgs;
    double (*m_fn)(double);
};

// A variable that always yields one value and counts how often it is read.
class TestVar : public HMIVariableI
{
public:
    TestVar(const std::string &symbol, double value) : m_symbol(symbol), m_value(value) {}
    const char *getSymbol() const override { return m_symbol.c_str(); }
    double evaluate(unsigned, const double *) override
    {
        ++m_reads;
        return m_value;
    }
    // The copy starts with m_reads at 0, so reads made through it do not show in this object.
    HMIVariableI *spawn() const override { return new TestVar(m_symbol, m_value); }
    int m_reads = 0;

private:
    std::string m_symbol;
    double m_value;
};

inline double testSubtract(double x, double y) { return x - y; }
inline double testNegate(double x, double) { return -x; }
inline double testIdentity(double x) { return x; }
inline double testExp(double x) { return std::exp(x); }

#endif
