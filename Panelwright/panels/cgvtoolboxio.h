#pragma once

#include <QtCore/QtGlobal>

class QDataStream;
class QIcon;
class QString;

// Bounded reads for toolbox files. Each returns false, with the stream's
// status other than Ok, when the stream ended or held an impossible value.
namespace ToolBoxIO {

qint64 BytesLeft(QDataStream &s);
// Marks the stream damaged unless it already failed; false.
bool Fail(QDataStream &s);
// A 32-bit count of records of at least minBytesEach bytes each.
bool ReadCount(QDataStream &s, qint32 &n, qint64 minBytesEach);
// A QString whose length fits in the bytes left.
bool ReadText(QDataStream &s, QString &text);
// A QIcon in its stream form; pictures are PNG, names are not followed.
bool ReadIcon(QDataStream &s, QIcon &icon);

} // namespace ToolBoxIO
