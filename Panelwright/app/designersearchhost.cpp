#include "Panelwright/app/designersearchhost.h"

#include "Vantor/history/issuesmodel.h"

void DesignerSearchHost::AddIssue(const QString& source, const QString& text, int type, int kind,
                                  const QString& detail)
{
    QString line = source + QStringLiteral(" - ") + text;
    if (!detail.isEmpty())
        line += QStringLiteral(" - ") + detail;
    const Issue::Severity severity =
        type >= Issue::Error && type <= Issue::Information ? Issue::Severity(type) : Issue::Information;
    Issue issue(severity, line);
    issue.kind = kind;
    issue.source = source;
    issue.match = text;
    issue.detail = detail;
    IssuesModel::instance()->addIssue(issue);
}
