#ifndef TESTS_PARSER_PARSERTESTUTIL_H
#define TESTS_PARSER_PARSERTESTUTIL_H

#include "parser/hmiexception.h"

#include <QtCore/QString>

#include <functional>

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

#endif
