/*
 * Numbers newly built issues and merges repeated reports.
 */
#include "Vantor/history/issue.h"

std::atomic<qint32> Issue::mNextIssueId{1};

namespace
{
// Issues travel in variants and in queued signals.
const int g_nIssueType = qRegisterMetaType<Issue>("Issue");
}

// Delegates, so a default issue uses up an id too.
Issue::Issue() : Issue(Error, QString()) {}

Issue::Issue(Severity severity, const QString &description, const Callback &callback, const void *context)
    : severity(severity), description(description), callback(callback), context(context), id(mNextIssueId++)
{
}

// Adds one whatever other.occurrences holds; the id stays.
void Issue::addOccurrence(const Issue &other)
{
    ++occurrences;
    callback = other.callback;
    context = other.context;
}
