#pragma once

#include "kernel/geometry/gvpcolor.h"

#include <QtCore/QList>
#include <QtCore/QString>

class CGVDrawShape;
class QColor;
class QString;
class QStringList;

// Small pieces the list, picture and text widgets share.
namespace GVHmi {

// The lines of a list text, split at every carriage return or line feed,
// empty lines dropped; a line of blanks stays a line.
QStringList ChoiceLines(const QString& text);

// A cached colour property with the shape's opacity, the low 8 bits of its
// transparency value, as alpha.
QColor ShapeColor(const CGVDrawShape& shape, GVPColor colour);

// One part of a "label,value|label,value" list text. A part without
// exactly one comma is not valid; a value that is no integer counts 0.
struct InfoPart
{
    bool valid = false;
    QString label;
    int value = 0;
};
// Every part, skipped ones included, so callers can count them.
QList<InfoPart> ParseInfos(const QString& text);

// The fifteen slice colours of the pie and the ring.
const QList<QColor>& PiePalette();

} // namespace GVHmi
