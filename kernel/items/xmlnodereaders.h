#ifndef KERNEL_ITEMS_XMLNODEREADERS_H
#define KERNEL_ITEMS_XMLNODEREADERS_H

#include <QString>

class QDomElement;

// Element readers of the project model's XML import, shared by users,
// conditions and tags: the element's text converted when its tag name equals
// the key, else the default.
class CXmlNodeReaders
{
public:
    static QString GetNodeText(const QDomElement &e, const QString &key, const QString &def);
    // A text that is no decimal number gives 0.
    static int GetNodeInt(const QDomElement &e, const QString &key, int def);
    static bool GetNodeBool(const QDomElement &e, const QString &key, bool def);
    static float GetNodeFloat(const QDomElement &e, const QString &key, float def);
    static double GetNodeDouble(const QDomElement &e, const QString &key, float def);
};

#endif
