#include "Vantor/drivers/remotewriterecord.h"

#include <QtCore/QtEndian>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
void putText(char *field, int size, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::memcpy(field, bytes.constData(), size_t(qMin(bytes.size(), size - 1)));
}

QString getText(const char *field, int size)
{
    const void *nul = std::memchr(field, 0, size_t(size));
    const int length = nul ? int(static_cast<const char *>(nul) - field) : size;
    return QString::fromUtf8(field, length);
}
}

QByteArray RemoteWriteRecord::Encode() const
{
    QByteArray record(Size, '\0');
    char *out = record.data();
    qToLittleEndian<qint32>(command, out);
    putText(out + NameOffset, NameSize, name);
    putText(out + ValueOffset, ValueSize, value);
    putText(out + ExtraOffset, ExtraSize, extra);
    return record;
}

RemoteWriteRecord RemoteWriteRecord::Decode(const char *data)
{
    RemoteWriteRecord record;
    record.command = qFromLittleEndian<qint32>(data);
    record.name = getText(data + NameOffset, NameSize);
    record.value = getText(data + ValueOffset, ValueSize);
    record.extra = getText(data + ExtraOffset, ExtraSize);
    return record;
}

bool RemoteWriteRecord::Number(double &number) const
{
    bool ok = false;
    // Takes the whole text or nothing; "inf" and "nan" read as numbers here.
    const double parsed = value.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(parsed))
        return false;
    number = parsed;
    return true;
}

QString RemoteWriteRecord::FormatValue(double value)
{
    const int room = ValueSize - 1;
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    if (int(std::strlen(text)) <= room)
        return QString::fromLatin1(text);
    QString closest;
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, value);
        // More digits may drop the exponent and fit again.
        if (int(std::strlen(text)) > room)
            continue;
        closest = QString::fromLatin1(text);
        if (std::strtod(text, nullptr) == value)
            return closest;
    }
    return closest;
}
