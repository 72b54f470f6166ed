#pragma once
// What the fuzz tests of the binary records share: how many rounds to run and
// how a record is damaged.

#include <QtCore/QByteArray>
#include <QtCore/QRandomGenerator>
#include <QtCore/QtGlobal>

#include <cstddef>
#include <type_traits>

namespace FuzzKit {

// GV_FUZZ_ROUNDS when set (the sanitizer runs), else the test's own count.
inline int Rounds(int fallback = 300)
{
    const int n = qEnvironmentVariableIntValue("GV_FUZZ_ROUNDS");
    return n > 0 ? n : fallback;
}

// One to four edits: a byte changed, the record cut, a count or length turned
// huge or negative, a few bytes dropped. A format with a field of its own
// worth hitting passes a fifth kind of edit: extra(bytes, at, rng).
template <class Extra>
QByteArray Mutate(QByteArray bytes, QRandomGenerator& rng, Extra extra)
{
    constexpr bool kExtra = !std::is_same<Extra, std::nullptr_t>::value;
    const int edits = 1 + int(rng.bounded(4));
    for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
        const int at = int(rng.bounded(bytes.size()));
        switch (rng.bounded(kExtra ? 5 : 4)) {
        case 0:
            bytes[at] = char(rng.bounded(256));
            break;
        case 1:
            bytes.truncate(at);
            break;
        case 2:
            bytes.replace(at, qMin(4, bytes.size() - at),
                          rng.bounded(2) ? QByteArray("\x7f\xff\xff\xff", 4) : QByteArray("\xff\xff\xff\xf0", 4));
            break;
        case 3:
            if constexpr (kExtra) {
                extra(bytes, at, rng);
                break;
            }
            Q_FALLTHROUGH();
        default:
            bytes.remove(at, int(rng.bounded(8)) + 1);
        }
    }
    return bytes;
}

inline QByteArray Mutate(QByteArray bytes, QRandomGenerator& rng)
{
    return Mutate(std::move(bytes), rng, nullptr);
}

} // namespace FuzzKit
