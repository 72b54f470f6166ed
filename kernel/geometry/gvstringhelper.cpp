/*
 * Joins, splits and compares strings through Qt; the comparison works on trimmed, lower-cased
 * copies, so the arguments stay as they are.
 */
#include "kernel/geometry/gvstringhelper.h"

QString GVStringArrayToString(QStringList &list, QString separator, QString &out)
{
    out = list.join(separator);
    return out;
}

int GVStringToStringArray(QString text, QString separator, QStringList &out)
{
    out = text.split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
    return out.size();
}

bool IsStrEq(const QString &a, const QString &b)
{
    return a.trimmed().toLower() == b.trimmed().toLower();
}
