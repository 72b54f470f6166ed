#ifndef TESTS_PARSER_PARSERTESTUTIL_H
#define TESTS_PARSER_PARSERTESTUTIL_H

#include "parser/hmicalcparser.h"
#include "parser/hmicompileri.h"
#include "parser/hmiexception.h"
#include "parser/hmiparseritems.h"

#include <QtCore/QString>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

// What a parser call threw: the first record's id, its "pos" parameter and
// the exception's message; an empty id when nothing was thrown.
struct CaughtError
{
    QString id;
    QString pos;
    QString message;
    int records = 0;
};

inline CaughtError catchError(const std::function<void()> &call)
{
    CaughtError caught;
    try {
        call();
    } catch (const HMIParserException &e) {
        caught.id = QString::fromLatin1(e.first().id());
        caught.pos = QString::fromStdString(e.first().param("pos"));
        caught.message = QString::fromLatin1(e.description());
        caught.records = int(e.nbDescs());
    }
    return caught;
}

// The compiled list run record by record, each result stored where the
// record says: what evaluate must give, bit for bit.
inline double walkRecords(HMICalcParser &parser)
{
    std::vector<HMISItemInfo> &list = parser.getCompiler()->getItemStack();
    if (list.back().m_isValue)
        return list.back().m_value;
    for (HMISItemInfo &r : list)
        *r.m_result = r.m_item->evaluate(r.m_nbArgs, r.m_args);
    return list.back().m_value;
}

// Equal bits, or both NaN (which NaN an operation passes on is the CPU's).
inline bool sameDouble(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

#endif
