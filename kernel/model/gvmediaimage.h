#pragma once

class QByteArray;
class QDataStream;
class QImage;
class QString;

// Pictures that pages and shapes name by file: they live in the project's
// media folder (the current folder while no project is open), and no picture
// larger than GV_MAX_IMAGE_SIDE on a side is decoded.
constexpr int GV_MAX_IMAGE_SIDE = 8192;

// The canonical path of the named picture inside the media folder, or empty
// when the name is empty, absolute, missing or leads out of the folder.
QString GVMediaImagePath(const QString& file);
// The named picture, or a null image when the name is refused, the file
// cannot be decoded or the picture is too large.
QImage GVLoadMediaImage(const QString& file);

// The data-stream form of a picture: int32 0 for a null one, else int32 1
// and the picture as a PNG file. The reader takes the PNG's chunks off the
// stream before decoding, so a refused or undecodable picture leaves the
// stream at the next field with a null image; a short PNG sets the status.
// png, when given, receives the PNG file as read (empty for a null image or
// a refused one); written back with the image it keeps the record as it was.
void GVWriteStreamImage(QDataStream& s, const QImage& image, const QByteArray& png = QByteArray());
void GVReadStreamImage(QDataStream& s, QImage& image, QByteArray* png = nullptr);
