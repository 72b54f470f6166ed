#ifndef VANTOR_CORE_PASSWORDHASH_H
#define VANTOR_CORE_PASSWORDHASH_H

#include <QString>

// Salted PBKDF2-HMAC-SHA256 password hashes kept in a single text field:
//   "pbkdf2-sha256$<iterations>$<salt, base64>$<key, base64>"
// A field that does not parse as such a hash is a clear-text password from an
// older project; it still verifies and is replaced by a hash on the next save.
namespace PasswordHash
{
extern const char *const Scheme;     // "pbkdf2-sha256"
extern const int DefaultIterations;

// A new hash of the clear text with a fresh random salt.
QString Make(const QString &clear, int iterations = DefaultIterations);
// True when the field holds a hash in the form above.
bool IsHashed(const QString &field);
// Checks a typed password against a stored field (hash or legacy clear
// text); the comparison takes the same time wherever the texts differ.
bool Verify(const QString &field, const QString &typed);
// The field as it should be stored: a hash stays, an empty text stays empty,
// any other text is hashed.
QString ForStorage(const QString &field);
// Compares two byte strings in time that depends only on their lengths.
bool ConstantTimeEquals(const QByteArray &a, const QByteArray &b);
}

#endif
