/*
 * Turns a single XML element into a text, number or flag; the readers stand alone and keep no
 * state.
 */
#include "kernel/items/xmlnodereaders.h"

#include <QDomElement>

QString CXmlNodeReaders::GetNodeText(const QDomElement &e, const QString &key, const QString &def)
{
    return e.tagName() == key ? e.text() : def;
}

int CXmlNodeReaders::GetNodeInt(const QDomElement &e, const QString &key, int def)
{
    return e.tagName() == key ? e.text().toInt(nullptr, 10) : def;
}

bool CXmlNodeReaders::GetNodeBool(const QDomElement &e, const QString &key, bool def)
{
    // The text must be a number: "1" and "-3" give true, while "0" and "true" give false.
    return e.tagName() == key ? e.text().toInt(nullptr, 10) != 0 : def;
}

float CXmlNodeReaders::GetNodeFloat(const QDomElement &e, const QString &key, float def)
{
    return e.tagName() == key ? e.text().toFloat() : def;
}

double CXmlNodeReaders::GetNodeDouble(const QDomElement &e, const QString &key, float def)
{
    return e.tagName() == key ? e.text().toDouble() : double(def);
}
