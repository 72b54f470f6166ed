#ifndef KERNEL_GEOMETRY_GVSTRINGHELPER_H
#define KERNEL_GEOMETRY_GVSTRINGHELPER_H

#include <QString>
#include <QStringList>

// Text helpers shared by every subsystem that compares or splits names.

// Sets out to the items joined with the separator and returns it.
QString GVStringArrayToString(QStringList &list, QString separator, QString &out);
// Replaces out by the parts of text split at every separator (case-sensitive,
// empty parts kept) and returns their number; an empty text is one empty part.
int GVStringToStringArray(QString text, QString separator, QStringList &out);
// Names compare trimmed and without regard to letter case.
bool IsStrEq(const QString &a, const QString &b);

#endif
