// A symbol's record in a toolbox file. Toolbox files are exchanged, so the
// reader bounds every length by the bytes left and reads the icon's
// pictures as PNG only, without following file names.
#include "Panelwright/panels/cgvtoolboxitem.h"

#include "Panelwright/panels/cgvtoolboxio.h"
#include "kernel/shapes/gvgroupshape.h"

#include <QtCore/QDataStream>
#include <QtCore/QIODevice>
#include <QtCore/QSize>
#include <QtCore/QtEndian>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtGui/QPixmap>

#include <limits>

namespace ToolBoxIO {

qint64 BytesLeft(QDataStream &s)
{
    QIODevice *device = s.device();
    if (!device)
        return 0;
    // A sequential device cannot tell how much is still to come, so the largest value is given and
    // the read itself finds the end.
    if (device->isSequential())
        return std::numeric_limits<qint64>::max();
    return device->bytesAvailable();
}

bool Fail(QDataStream &s)
{
    // An earlier error is kept, so a stream that merely ended is still reported as ended, not as
    // damaged.
    if (s.status() == QDataStream::Ok)
        s.setStatus(QDataStream::ReadCorruptData);
    return false;
}

bool ReadCount(QDataStream &s, qint32 &n, qint64 minBytesEach)
{
    n = 0;
    s >> n;
    if (s.status() != QDataStream::Ok)
        return false;
    // The product is taken in 64 bits so that a large count does not wrap. With 24 bytes a record
    // and 100 bytes left, a count of 4 (96 bytes) passes and 5 (120 bytes) fails.
    if (n < 0 || qint64(n) * minBytesEach > BytesLeft(s))
        return Fail(s);
    return true;
}

bool ReadText(QDataStream &s, QString &text)
{
    if (s.status() != QDataStream::Ok)
        return false;
    QIODevice *device = s.device();
    // The length is only peeked at, so the string operator below still finds it in the stream.
    const QByteArray head = device ? device->peek(4) : QByteArray();
    if (head.size() < 4) {
        s.setStatus(QDataStream::ReadPastEnd);
        return false;
    }
    const quint32 bytes = s.byteOrder() == QDataStream::BigEndian ? qFromBigEndian<quint32>(head.constData())
                                                                  : qFromLittleEndian<quint32>(head.constData());
    // 0xFFFFFFFF marks a null string, which carries no bytes. The 4 taken off are the length field
    // itself, not yet consumed: with 10 bytes left, a length of 6 passes and 8 fails.
    if (bytes != 0xFFFFFFFFu && qint64(bytes) > BytesLeft(s) - 4)
        return Fail(s);
    s >> text;
    return s.status() == QDataStream::Ok;
}

namespace {

// A picture of an icon is at most this many pixels (128 MB in colour).
constexpr qint64 kMaxIconPixels = qint64(32) * 1024 * 1024;

bool ReadPicture(QDataStream &s, QPixmap &picture)
{
    qint32 present = 0;
    s >> present;
    if (s.status() != QDataStream::Ok)
        return false;
    if (present == 0) {
        picture = QPixmap();
        return true;
    }
    if (present != 1)
        return Fail(s);
    QImageReader reader(s.device(), "png");
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    // The size comes from the picture's header, before the pixels are decoded. 8192 x 4096 is
    // exactly the limit and passes.
    if (!size.isValid() || qint64(size.width()) * size.height() > kMaxIconPixels)
        return Fail(s);
    const QImage image = reader.read();
    if (image.isNull())
        return Fail(s);
    picture = QPixmap::fromImage(image);
    return true;
}

} // namespace

bool ReadIcon(QDataStream &s, QIcon &icon)
{
    icon = QIcon();
    QString key;
    if (!ReadText(s, key))
        return false;
    // An empty key is the stream form of a null icon, and nothing follows it.
    if (key.isEmpty())
        return true;
    if (key == QLatin1String("QIconLoaderEngine")) {
        QString theme;
        if (!ReadText(s, theme))
            return false;
        icon = QIcon::fromTheme(theme);
        return true;
    }
    if (key != QLatin1String("QPixmapIconEngine"))
        return Fail(s);
    qint32 n = 0;
    // A null marker, a name, a size, a mode and a state at least.
    if (!ReadCount(s, n, 24))
        return false;
    for (qint32 i = 0; i < n; ++i) {
        QPixmap picture;
        QString name;
        qint32 width = 0, height = 0;
        quint32 mode = 0, state = 0;
        if (!ReadPicture(s, picture) || !ReadText(s, name))
            return false;
        s >> width >> height >> mode >> state;
        if (s.status() != QDataStream::Ok)
            return false;
        // Checked before the casts to the enums; Selected and Off are the highest values of
        // theirs.
        if (mode > QIcon::Selected || state > QIcon::Off)
            return Fail(s);
        // A picture stored by name only would be loaded from that file:
        // left out.
        if (!picture.isNull())
            icon.addPixmap(picture, QIcon::Mode(mode), QIcon::State(state));
    }
    return true;
}

} // namespace ToolBoxIO

QString CGVToolBoxItem::DisplayCaption(const QString &caption)
{
    // Ten characters still show whole; the 11 of "Temperature" become "Temperat..".
    return caption.size() > 10 ? caption.left(8) + QStringLiteral("..") : caption;
}

void CGVToolBoxItem::ReadData(QDataStream &s)
{
    // The fields go into locals and reach the symbol only after the whole record was read, so a
    // failure leaves its caption, type and icon as they were. The group alone is read in place.
    qint32 type = 0;
    qint32 split = 0;
    QString caption;
    QString description;
    QIcon icon;
    s >> type;
    if (s.status() != QDataStream::Ok || !ToolBoxIO::ReadText(s, caption) || !ToolBoxIO::ReadText(s, description)
        || !ToolBoxIO::ReadIcon(s, icon))
        return;
    s >> split;
    if (s.status() != QDataStream::Ok)
        return;
    m_pGroup->ReadData(s);
    if (s.status() != QDataStream::Ok)
        return;
    m_nType = type;
    m_strCaption = caption;
    m_strDescription = description;
    m_nSplit = split;
    setData(Qt::DecorationRole, icon);
    setText(DisplayCaption(caption));
}
