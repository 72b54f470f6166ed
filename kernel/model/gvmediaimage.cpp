/*
 * Writes and reads a picture as a marker followed by a PNG file. The reader collects the file
 * chunk by chunk up to its end chunk before it decodes anything, because that tells where the next
 * field of the stream begins. On the way it notes the size from the header chunk, and a picture
 * over the limit is not decoded. The bytes it hands back can be given to the writer, which puts
 * them out unchanged instead of encoding again.
 */
#include "kernel/model/gvmediaimage.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtGui/QImageWriter>

namespace {

// The picture a reader gives, unless its header names a size over the limit.
QImage boundedRead(QImageReader& reader)
{
    // The size comes from the header, before any pixel memory is needed.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > GV_MAX_IMAGE_SIDE || size.height() > GV_MAX_IMAGE_SIDE)
        return QImage();
    return reader.read();
}

const char kPngSignature[] = "\x89PNG\r\n\x1a\n";

quint32 bigEndian(const char* p)
{
    // Unsigned, since a byte above 127 could otherwise be sign-extended.
    const auto* u = reinterpret_cast<const uchar*>(p);
    return quint32(u[0]) << 24 | quint32(u[1]) << 16 | quint32(u[2]) << 8 | quint32(u[3]);
}

// Appends n bytes of the stream to out in blocks, so a false length on a
// short stream fails before it allocates.
bool readBytes(QDataStream& s, QByteArray& out, quint32 n)
{
    char block[65536];
    while (n > 0) {
        const int want = int(qMin<quint32>(n, sizeof block));
        if (s.readRawData(block, want) != want) {
            // A short read shows in the returned count, so the status is set by hand.
            s.setStatus(QDataStream::ReadPastEnd);
            return false;
        }
        out.append(block, want);
        n -= quint32(want);
    }
    return true;
}

} // namespace

void GVWriteStreamImage(QDataStream& s, const QImage& image, const QByteArray& png)
{
    if (image.isNull()) {
        s << qint32(0);
        return;
    }
    s << qint32(1);
    if (!png.isEmpty()) {
        s.writeRawData(png.constData(), png.size());
        return;
    }
    QImageWriter writer(s.device(), "png");
    writer.write(image);
}

void GVReadStreamImage(QDataStream& s, QImage& image, QByteArray* kept)
{
    image = QImage();
    if (kept)
        kept->clear();
    qint32 marker = 0;
    s >> marker;
    if (s.status() != QDataStream::Ok || marker == 0)
        return;
    QByteArray png;
    if (!readBytes(s, png, 8))
        return;
    if (png != QByteArray(kPngSignature, 8)) {
        s.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    bool tooLarge = false;
    bool sawHeader = false;
    for (;;) {
        const int at = png.size();
        if (!readBytes(s, png, 8))
            return;
        const quint32 length = bigEndian(png.constData() + at);
        const QByteArray type = png.mid(at + 4, 4);
        // With the top bit refused, length + 4 below cannot wrap round.
        if (length > 0x7FFFFFFFu) {
            s.setStatus(QDataStream::ReadCorruptData);
            return;
        }
        // The data and the checksum.
        if (!readBytes(s, png, length + 4))
            return;
        if (type == "IHDR" && length >= 8) {
            sawHeader = true;
            // The chunk's data follows its length and type, 8 bytes in: width first, then height.
            const quint32 w = bigEndian(png.constData() + at + 8);
            const quint32 h = bigEndian(png.constData() + at + 12);
            // No return here: the remaining chunks must still leave the stream.
            tooLarge = w > quint32(GV_MAX_IMAGE_SIDE) || h > quint32(GV_MAX_IMAGE_SIDE);
        }
        if (type == "IEND")
            break;
    }
    if (!sawHeader || tooLarge)
        return;
    QBuffer buffer(&png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    image = boundedRead(reader);
    if (kept && !image.isNull())
        *kept = png;
}
