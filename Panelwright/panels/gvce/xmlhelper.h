#pragma once

#include <QtCore/QMargins>
#include <QtCore/QPair>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtGui/QFont>

class QXmlStreamReader;

namespace gvce {

// Value readers shared by the design and the rule files. Each one starts on
// the element's start tag and consumes the element.
class XmlHelper
{
public:
    static bool readBool(QXmlStreamReader &reader);
    static QColor readColor(QXmlStreamReader &reader);
    static QMargins readMargins(QXmlStreamReader &reader);
    static QPair<int, int> readPair(QXmlStreamReader &reader);
    static QStringList readKeywords(QXmlStreamReader &reader);
    static QFont readFont(QXmlStreamReader &reader, const QFont &fallback);
};

} // namespace gvce
