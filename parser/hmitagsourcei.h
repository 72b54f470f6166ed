#ifndef PARSER_HMITAGSOURCEI_H
#define PARSER_HMITAGSOURCEI_H

#include <QString>

// One tag of the running project as the parser sees it: the stored value by
// value type, and the live double that the tag's parser variable reads.
struct HMITagValue
{
    int m_enabled = 1;    // 0: neither bound into the parser nor reset
    int m_valueType = 4;  // 0 digital, 1 text, 2 integer, 3 float, 4 double
    int m_digital = 0;    // 1 means on
    QString m_text;
    int m_integer = 0;
    float m_float = 0;
    double m_double = 0;
    double *m_live = nullptr;
};

// What the parser needs of the tag database, which sits above it: the running
// project's tags in project order. The tag database implements it and
// registers itself; without one there are no tags to reset.
class HMITagSourceI
{
public:
    virtual ~HMITagSourceI();

    virtual int tagCount() const = 0;
    virtual HMITagValue tagAt(int index) const = 0;

    static HMITagSourceI *instance();
    static void setInstance(HMITagSourceI *source);
};

#endif
