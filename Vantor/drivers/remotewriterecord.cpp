/*
 * Converts remote-write records between their fixed byte layout and text fields, and values
 * between text and double. Encode and Decode share the offsets in the header, so a layout change
 * there moves both. A sender would put FormatValue's text into value, and Number reads it back
 * after Decode.
 */
#include "Vantor/drivers/remotewriterecord.h"

#include <QtCore/QtEndian>

#include <charconv>
#include <cmath>
#include <cstring>

namespace
{
void putText(char *field, int size, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    // Copies at most size - 1 bytes and writes no NUL itself: it relies on the zeros Encode fills
    // in first. A 70-byte name keeps 63 bytes.
    std::memcpy(field, bytes.constData(), size_t(qMin(bytes.size(), size - 1)));
}

QString getText(const char *field, int size)
{
    const void *nul = std::memchr(field, 0, size_t(size));
    // A field without a NUL is taken at full size, so the read never runs into the next field.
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
    if (!std::isfinite(value))
        return QString();
    // -0 reads back as the same number and is one character shorter as 0.
    if (value == 0)
        value = 0;
    char text[32];
    // The shortest of the plain and exponent forms that gives value back.
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
    const int length = int(written.ptr - text);
    // The NUL takes the twelfth byte. 1e+20 fits with 5 characters; 0.3333333333333333 needs 18
    // and gives an empty text.
    if (written.ec != std::errc() || length > ValueSize - 1)
        return QString();
    return QString::fromLatin1(text, length);
}
