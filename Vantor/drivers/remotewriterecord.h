#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// The 96-byte record a client station sends to write a tag on the server:
// int32 command (0 writes a tag), then the tag name (64 bytes), the value
// text (12) and a further text (16), each NUL-ended and cut to fit.
struct RemoteWriteRecord
{
    enum { Size = 96, NameOffset = 4, NameSize = 64, ValueOffset = 68, ValueSize = 12, ExtraOffset = 80, ExtraSize = 16 };
    enum { CommandWrite = 0 };

    qint32 command = CommandWrite;
    QString name;
    QString value;
    QString extra;

    QByteArray Encode() const;
    // Reads the first Size bytes of data.
    static RemoteWriteRecord Decode(const char *data);
    // A write changes a tag only with command 0 and a name.
    bool IsWrite() const { return command == CommandWrite && !name.isEmpty(); }
    // The value as a finite number: false, and number untouched, when the
    // field (spaces aside) is no number or out of range, so that a damaged
    // record never becomes a write of 0.
    bool Number(double &number) const;

    // The value text of a write: the shortest text that reads back as the
    // same number. Empty when no text of the field's 11 characters does, or
    // the value is not finite: such a value cannot be sent, since a rounded
    // one would reach the device as if it had been typed.
    static QString FormatValue(double value);
};
