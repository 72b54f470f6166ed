#ifndef PARSER_HMIDOUBLEVECTOR_H
#define PARSER_HMIDOUBLEVECTOR_H

#include "parser/hmiparseritems.h"

#include <string>

// A variable that yields the elements of a caller's array one after another,
// for batch evaluation; it wraps round after the last element.
class HMIDoubleVector : public HMIVariableI
{
public:
    explicit HMIDoubleVector(const char *name);

    const char *getSymbol() const override { return m_symbol.c_str(); }
    // NaN while there is no element to yield.
    double evaluate(unsigned nbArgs, const double *args) override;
    HMIVariableI *spawn() const override;

    void setValues(double *values, unsigned n);
    void resetGetPosition() { m_position = 0; }

private:
    double *m_values = nullptr;
    unsigned m_nbValues = 0;
    unsigned m_position = 0;
    std::string m_symbol;
};

#endif
