/*
 * Reads a borrowed array, one element per evaluate call; the array must outlive the variable and
 * its copies.
 */
#include "parser/hmidoublevector.h"

#include "parser/hmitools.h"

HMIDoubleVector::HMIDoubleVector(const char *name) : m_symbol(name ? name : "") {}

double HMIDoubleVector::evaluate(unsigned, const double *)
{
    if (!m_values || m_nbValues == 0)
        return HMITools::NaN;
    const double value = m_values[m_position];
    if (++m_position >= m_nbValues)
        m_position = 0;
    return value;
}

HMIVariableI *HMIDoubleVector::spawn() const
{
    HMIDoubleVector *copy = new HMIDoubleVector(m_symbol.c_str());
    // The copy shares the caller's array but starts at position 0, wherever this one stands.
    copy->setValues(m_values, m_nbValues);
    return copy;
}

void HMIDoubleVector::setValues(double *values, unsigned n)
{
    m_values = values;
    m_nbValues = n;
    m_position = 0;
}
