#ifndef GVSTRINGHELPERS_H
#define GVSTRINGHELPERS_H

#include <QtCore/QString>
#include <QtCore/QStringList>

// Default item list of the combo-box shapes; each source unit owns a copy.
static const QString gvDefaultComboItem =
    QStringLiteral("List item0\r\nList item1\r\nList item2\r\nList item3");

QString& GVStringArrayToString(const QStringList& rList, const QString& rSep, QString& rOut);
int GVStringToStringArray(const QString& rText, const QString& rSep, QStringList& rOut);
// Names compare trimmed and case-blind throughout the system.
bool IsStrEq(const QString& rA, const QString& rB);

// Reads one number of an SVG coordinate list; returns the position after it
// and after one following blank.
const char* getCoord(const char* s, double& rValue);
// Reads an arc flag: one character "0" or "1", so "100" is two flags and a
// number; returns the position after it and after one following blank.
// Anything else is read as a number by getCoord.
const char* getFlag(const char* s, double& rValue);

// Orders gradient colour stops ascending by position.
template <typename Stop>
bool compareStops(const Stop* pA, const Stop* pB)
{
    return pA->position < pB->position;
}

#endif // GVSTRINGHELPERS_H
