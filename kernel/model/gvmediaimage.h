#pragma once

#include "kernel/geometry/gvpagefolder.h"

#include <QtCore/QByteArray>

class QDataStream;
class QImage;
class QString;

// Pictures stored in records: no picture larger than GV_MAX_IMAGE_SIDE on a
// side is decoded, as for the named ones GVPageFolderProvider::LoadMediaImage
// takes from the media folder.

// The data-stream form of a picture: int32 0 for a null one, else int32 1
// and the picture as a PNG file. The reader takes the PNG's chunks off the
// stream before decoding, so a refused or undecodable picture leaves the
// stream at the next field with a null image; a short PNG sets the status.
// png, when given, receives the PNG file as read (empty for a null image or
// a refused one); written back with the image it keeps the record as it was.
void GVWriteStreamImage(QDataStream& s, const QImage& image, const QByteArray& png = QByteArray());
void GVReadStreamImage(QDataStream& s, QImage& image, QByteArray* png = nullptr);
