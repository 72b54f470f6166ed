#include "Vantor/drivers/tarcheck.h"

#include <cstring>

namespace
{
const int Block = 512;

bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

QByteArray field(const char *header, int offset, int size)
{
    const char *start = header + offset;
    const void *nul = std::memchr(start, 0, size_t(size));
    return QByteArray(start, nul ? int(static_cast<const char *>(nul) - start) : size);
}

// Octal number of a header field; false for anything else (base-256 sizes
// belong to archives far beyond what a project may be).
bool octal(const char *header, int offset, int size, qint64 &value)
{
    value = 0;
    int i = 0;
    while (i < size && header[offset + i] == ' ')
        ++i;
    bool digits = false;
    for (; i < size; ++i) {
        const char c = header[offset + i];
        if (c >= '0' && c <= '7') {
            if (value > (qint64(1) << 40))
                return false;
            value = value * 8 + (c - '0');
            digits = true;
        } else if (c == ' ' || c == '\0') {
            break;
        } else {
            return false;
        }
    }
    return digits;
}

bool checksumOk(const char *header)
{
    qint64 stored = 0;
    if (!octal(header, 148, 8, stored))
        return false;
    qint64 sum = 0;
    for (int i = 0; i < Block; ++i)
        sum += (i >= 148 && i < 156) ? ' ' : uchar(header[i]);
    return sum == stored;
}

bool allZero(const char *block)
{
    for (int i = 0; i < Block; ++i) {
        if (block[i])
            return false;
    }
    return true;
}

// What the pax records of an extended header tell tar.
struct Pax
{
    QByteArray path;
    QByteArray linkPath;
    qint64 size = -1; // -1: the ustar header's
};

// Keywords tar acts on in a way the check follows (names, the size) or that
// change nothing it unpacks; any other one (sparse maps, extended
// attributes, header character sets) is refused.
bool knownPaxKey(const QByteArray &key)
{
    static const char *const known[] = {"path", "linkpath", "size", "mtime", "atime", "ctime",
                                        "uid", "gid", "uname", "gname", "comment", "charset"};
    for (const char *k : known) {
        if (key == k)
            return true;
    }
    return false;
}

// Pax records: "<length> <key>=<value>\n" each. False for a damaged record
// or one the check does not understand, naming the keyword in *refused.
bool paxRecords(const QByteArray &data, Pax &pax, QByteArray *refused)
{
    int at = 0;
    while (at < data.size()) {
        const int space = data.indexOf(' ', at);
        if (space < 0)
            return false;
        bool ok = false;
        const int length = data.mid(at, space - at).toInt(&ok);
        if (!ok || length <= space - at + 1 || at + length > data.size() || data.at(at + length - 1) != '\n')
            return false;
        const QByteArray record = data.mid(space + 1, at + length - space - 2);
        const int eq = record.indexOf('=');
        if (eq < 0)
            return false;
        const QByteArray key = record.left(eq);
        const QByteArray value = record.mid(eq + 1);
        if (!knownPaxKey(key)) {
            *refused = key;
            return false;
        }
        if (key == "path") {
            pax.path = value;
        } else if (key == "linkpath") {
            pax.linkPath = value;
        } else if (key == "size") {
            bool number = !value.isEmpty();
            for (char c : value)
                number = number && c >= '0' && c <= '9';
            const qint64 size = number && value.size() <= 13 ? value.toLongLong(&number) : -1;
            if (!number || size < 0 || size > (qint64(1) << 40)) {
                *refused = key;
                return false;
            }
            pax.size = size;
        }
        at += length;
    }
    return true;
}
}

bool TarCheck::IsSafeName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QChar(0)))
        return false;
    const QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return false;
    for (const QString &part : parts) {
        if (part == QLatin1String(".."))
            return false;
    }
    return true;
}

bool TarCheck::IsCompressed(const QByteArray &data)
{
    // The signatures GNU tar looks for before it reads an archive as tar.
    static const char *const signatures[] = {"\x1f\x8b", "\x1f\x9d", "BZh", "LZIP", "\x89LZO",
                                             "\xfd" "7zXZ", "\x28\xb5\x2f\xfd"};
    for (const char *signature : signatures) {
        if (data.startsWith(signature))
            return true;
    }
    // lzma: properties 0x5d, then a little-endian dictionary size.
    return data.size() >= 3 && uchar(data.at(0)) == 0x5d && data.at(1) == 0 && data.at(2) == 0;
}

bool TarCheck::Check(const QByteArray &archive, QString *error, QStringList *names, qint64 *bytes, qint64 *largest)
{
    if (bytes)
        *bytes = 0;
    if (largest)
        *largest = 0;
    if (IsCompressed(archive))
        return fail(error, QStringLiteral("the package is compressed; only a plain tar archive is taken"));
    const char *data = archive.constData();
    const qint64 size = archive.size();
    qint64 at = 0;
    QByteArray longName;
    Pax pax;
    bool pending = false; // a long name or pax header waits for its member
    int members = 0;
    while (true) {
        if (at + Block > size)
            return fail(error, QStringLiteral("the archive ends inside a header"));
        const char *header = data + at;
        if (allZero(header)) {
            if (pending)
                return fail(error, QStringLiteral("the archive ends after an extended header"));
            if (members == 0)
                return fail(error, QStringLiteral("the archive holds no member"));
            return true;
        }
        if (!checksumOk(header))
            return fail(error, QStringLiteral("a header checksum is wrong at byte %1").arg(at));
        if (std::memcmp(header + 257, "ustar", 5) != 0)
            return fail(error, QStringLiteral("the header at byte %1 is no ustar header").arg(at));
        qint64 length = 0;
        if (!octal(header, 124, 12, length))
            return fail(error, QStringLiteral("a member size is unreadable at byte %1").arg(at));
        const char type = header[156];
        // Tar takes a member's size from its pax records where they give
        // one: the data it skips, and so the next header it reads, follow
        // that size, not the ustar field's.
        if (pax.size >= 0 && type != 'L' && type != 'x' && type != 'g')
            length = pax.size;
        const qint64 padded = (length + Block - 1) / Block * Block;
        if (length < 0 || at + Block + padded > size)
            return fail(error, QStringLiteral("the archive is truncated"));
        // Only the extended headers' own data is read; a member's content,
        // which may be most of the archive, is not copied.
        const QByteArray content = type == 'L' || type == 'x' || type == 'g' ? archive.mid(int(at + Block), int(length))
                                                                              : QByteArray();
        at += Block + padded;

        switch (type) {
        case 'L':
            longName = field(content.constData(), 0, content.size());
            pending = true;
            continue;
        case 'x': {
            QByteArray refused;
            if (!paxRecords(content, pax, &refused))
                return fail(error, refused.isEmpty()
                                       ? QStringLiteral("an extended header is damaged")
                                       : QStringLiteral("an extended header holds the keyword %1, which is not taken")
                                             .arg(QString::fromUtf8(refused)));
            pending = true;
            continue;
        }
        case 'g': {
            Pax global;
            QByteArray refused;
            if (!paxRecords(content, global, &refused))
                return fail(error, refused.isEmpty()
                                       ? QStringLiteral("a global header is damaged")
                                       : QStringLiteral("a global header holds the keyword %1, which is not taken")
                                             .arg(QString::fromUtf8(refused)));
            if (!global.path.isEmpty() || !global.linkPath.isEmpty() || global.size >= 0)
                return fail(error, QStringLiteral("a global header names files"));
            continue;
        }
        case 'K':
            return fail(error, QStringLiteral("the archive holds a link"));
        default:
            break;
        }

        QByteArray name = field(header, 0, 100);
        // GNU's own headers ("ustar  ") keep other fields where ustar has
        // the prefix.
        if (std::memcmp(header + 257, "ustar\0", 6) == 0) {
            const QByteArray prefix = field(header, 345, 155);
            if (!prefix.isEmpty())
                name = prefix + '/' + name;
        }
        if (!longName.isEmpty())
            name = longName;
        if (!pax.path.isEmpty())
            name = pax.path;
        const QString text = QString::fromUtf8(name);
        longName.clear();
        pax = Pax();
        pending = false;
        ++members;

        switch (type) {
        case '0':
        case '\0':
        case '7':
        case '5':
            break;
        case '1':
            return fail(error, QStringLiteral("the member %1 is a hard link").arg(text));
        case '2':
            return fail(error, QStringLiteral("the member %1 is a symbolic link").arg(text));
        case '3':
        case '4':
            return fail(error, QStringLiteral("the member %1 is a device node").arg(text));
        case '6':
            return fail(error, QStringLiteral("the member %1 is a pipe").arg(text));
        default:
            return fail(error, QStringLiteral("the member %1 has the unknown type %2").arg(text, QString(QLatin1Char(type))));
        }
        if (!IsSafeName(text))
            return fail(error, QStringLiteral("the member name %1 leaves the project folder").arg(text));
        // Whether tar skips data after a folder's header is not settled:
        // a folder with data is not taken.
        if (type == '5' && length != 0)
            return fail(error, QStringLiteral("the folder %1 carries data").arg(text));
        if (names)
            names->append(text);
        if (type != '5') {
            if (bytes)
                *bytes += length;
            if (largest)
                *largest = qMax(*largest, length);
        }
    }
}
