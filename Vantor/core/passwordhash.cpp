/*
 * Turns clear passwords into self-describing text fields and checks typed passwords against them.
 * Make and Verify both go through derive, so equal text, salt and iteration count give an equal
 * key, and parse recovers the last two from the field. What counts as a hash is decided in parse
 * alone; Verify and ForStorage treat other text as clear text.
 */
#include "Vantor/core/passwordhash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace PasswordHash
{
const char *const Scheme = "pbkdf2-sha256";
const int DefaultIterations = 100000;

namespace
{
const int SaltBytes = 16;
const int KeyBytes = 32;
// Bounds on what a stored field may ask for, so a crafted project cannot make
// a logon hang or allocate without limit.
const int MinIterations = 1000;
const int MaxIterations = 1000000;

struct Parsed
{
    int iterations = 0;
    QByteArray salt;
    QByteArray key;
};

bool parse(const QString &field, Parsed &out)
{
    const QStringList parts = field.split(QLatin1Char('$'));
    // Base64 has no '$', so a field written by Make splits into exactly four parts.
    if (parts.size() != 4 || parts[0] != QLatin1String(Scheme))
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < MinIterations || iterations > MaxIterations)
        return false;
    // Without the abort flag the decoder skips invalid characters, and a damaged field would still
    // yield bytes.
    const auto strict = QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors;
    auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(), strict);
    auto key = QByteArray::fromBase64Encoding(parts[3].toLatin1(), strict);
    if (!salt || !key || salt.decoded.size() < 8 || key.decoded.size() != KeyBytes)
        return false;
    // Written only after every check, so a failed parse leaves out untouched.
    out.iterations = iterations;
    out.salt = salt.decoded;
    out.key = key.decoded;
    return true;
}

QByteArray derive(const QString &clear, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, clear.toUtf8(), salt,
                                              iterations, KeyBytes);
}
}

QString Make(const QString &clear, int iterations)
{
    QByteArray salt(SaltBytes, Qt::Uninitialized);
    // fillRange counts 32-bit words: 16 / 4 = 4 words fill the salt. SaltBytes must stay a
    // multiple of 4, or the last bytes stay uninitialized.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()),
                                          SaltBytes / int(sizeof(quint32)));
    return QStringLiteral("%1$%2$%3$%4")
        .arg(QLatin1String(Scheme))
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()))
        .arg(QString::fromLatin1(derive(clear, salt, iterations).toBase64()));
}

bool IsHashed(const QString &field)
{
    Parsed p;
    return parse(field, p);
}

bool ConstantTimeEquals(const QByteArray &a, const QByteArray &b)
{
    // Walk the longer text fully so the time does not tell where they differ.
    const int n = qMax(a.size(), b.size());
    // The loop pads the shorter text with zeros, so "a" and "a" plus a zero byte differ only here:
    // 1 ^ 2 = 3.
    unsigned diff = unsigned(a.size() ^ b.size());
    for (int i = 0; i < n; ++i) {
        const unsigned char x = i < a.size() ? uchar(a[i]) : 0;
        const unsigned char y = i < b.size() ? uchar(b[i]) : 0;
        diff |= unsigned(x ^ y);
    }
    return diff == 0;
}

bool Verify(const QString &field, const QString &typed)
{
    Parsed p;
    if (parse(field, p))
        return ConstantTimeEquals(derive(typed, p.salt, p.iterations), p.key);
    return ConstantTimeEquals(field.toUtf8(), typed.toUtf8());
}

QString ForStorage(const QString &field)
{
    // Hashing a hash again would make the real password fail in Verify.
    if (field.isEmpty() || IsHashed(field))
        return field;
    return Make(field);
}
}
