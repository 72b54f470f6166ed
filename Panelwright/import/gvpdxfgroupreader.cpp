/*
 * Reads a drawing's text as pairs of lines, a group code and its value, and keeps the latest value
 * of each stored code until a later pair replaces it. ReadGroup takes one pair from the buffered
 * lines and files the value by a table shared with the getters and setters. The first failure
 * sticks: from then on ReadGroup answers code 0 with the text "EOF", so a caller's loop ends as at
 * a normal end, and Error tells the reason. Numbers beyond the bounds do no harm until a getter
 * asks for them. Text stays in bytes and is decoded on request.
 */
#include "gvpdxfgroupreader.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QIODevice>
#include <QtCore/QTextCodec>

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// The two NotStored types still consume their value line, which keeps the pairs in step; for
// IntNotStored the line must also be a whole number.
enum SlotType : quint8 { NoValue, StringNotStored, IntNotStored, StringSlot, DoubleSlot, IntSlot };

const int LastCode = 1079;
const int ReadChunk = 64 * 1024;

// The index counts within the values of the same type, and stays -1 for codes whose value is not
// kept.
struct CodeSlot
{
    SlotType type = NoValue;
    qint16 index = -1;
};

// Gives the stored codes consecutive places per type, so the value arrays need no gaps. Code 10 is
// double 0, code 59 double 49, and code 140 follows as double 50.
struct CodeTable
{
    CodeSlot entries[LastCode + 1];
    int stringCount = 0;
    int doubleCount = 0;
    int intCount = 0;

    void Range(int first, int last, SlotType type)
    {
        for (int code = first; code <= last; ++code) {
            CodeSlot& s = entries[code];
            s.type = type;
            if (type == StringSlot)
                s.index = qint16(stringCount++);
            else if (type == DoubleSlot)
                s.index = qint16(doubleCount++);
            else if (type == IntSlot)
                s.index = qint16(intCount++);
        }
    }

    // The ranges join without a gap from 0 to LastCode and must not overlap, or a code would take
    // two places. Code 0 has to stay first among the strings, since ReadGroup writes its end mark
    // to string 0 directly.
    CodeTable()
    {
        Range(0, 9, StringSlot);
        Range(10, 59, DoubleSlot);
        Range(60, 79, IntSlot);
        Range(80, 89, StringNotStored);
        Range(90, 99, IntSlot);
        Range(100, 100, StringSlot);
        Range(101, 101, StringNotStored);
        Range(102, 102, StringSlot);
        Range(103, 139, StringNotStored);
        Range(140, 147, DoubleSlot);
        Range(148, 169, StringNotStored);
        Range(170, 175, IntSlot);
        Range(176, 179, IntNotStored);
        Range(180, 209, StringNotStored);
        Range(210, 239, DoubleSlot);
        Range(240, 998, StringNotStored);
        Range(999, 1009, StringSlot);
        Range(1010, 1059, DoubleSlot);
        Range(1060, 1079, IntSlot);
    }
};

const CodeTable& Table()
{
    // Built at the first call and shared by all readers; it is not changed afterwards.
    static const CodeTable table;
    return table;
}

inline const CodeSlot* SlotOf(int code)
{
    // Codes come straight from the drawing and from callers, so the range is tested before
    // indexing. Callers must expect null.
    if (code < 0 || code > LastCode)
        return nullptr;
    return &Table().entries[code];
}

inline bool IsAscii(const QByteArray& bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

QString Tr(const char* text)
{
    return QCoreApplication::translate("CGVPDXFGroupReader", text);
}

inline bool IsTrailingSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

} // namespace

CGVPDXFGroupReader::CGVPDXFGroupReader(QIODevice* device, quint16, quint16)
    : m_device(device)
{
    // The arrays get their final sizes here from the table's counts, which is why the slot indexes
    // are used elsewhere without a range test.
    const CodeTable& t = Table();
    m_strings.resize(t.stringCount);
    m_doubles.fill(0.0, t.doubleCount);
    m_pastBoundLine.fill(0, t.doubleCount);
    m_pastBoundText.resize(t.doubleCount);
    m_ints.fill(0, t.intCount);
    m_intPastBoundLine.fill(0, t.intCount);
    m_intPastBoundText.resize(t.intCount);
    // A sequential device can't be rewound and is read from where it stands.
    if (m_device && !m_device->isSequential())
        m_device->seek(0);
    // With neither version nor code page known yet, this settles on the fallback codec.
    UpdateCodec();
}

CGVPDXFGroupReader::~CGVPDXFGroupReader() = default;

quint16 CGVPDXFGroupReader::ReadGroup()
{
    qint32 code = 0;
    // No place is given for a number past 32 bits, so such a group code counts as malformed.
    if (m_valid && !ReadIntValue(code))
        Fail(Malformed(Tr("a group code")));
    if (m_valid) {
        const CodeSlot* slot = SlotOf(code);
        const SlotType type = slot ? slot->type : NoValue;
        switch (type) {
        case StringSlot:
            ReadStringValue(&m_strings[slot->index]);
            break;
        case StringNotStored:
            ReadStringValue(nullptr);
            break;
        case DoubleSlot:
            if (!ReadDoubleValue(slot->index))
                Fail(Malformed(Tr("a number")));
            break;
        case IntSlot: {
            QByteArray past;
            // For a number past the bound the slot keeps its earlier value; the line number noted
            // below makes GetInt fail instead of returning that stale value.
            if (!ReadIntValue(m_ints[slot->index], &past)) {
                Fail(Malformed(Tr("a whole number")));
            } else if (past.isEmpty()) {
                m_intPastBoundLine[slot->index] = 0;
            } else {
                m_intPastBoundLine[slot->index] = m_line;
                m_intPastBoundText[slot->index] = past;
            }
            break;
        }
        case IntNotStored: {
            // The value is dropped, but passing a place for the text lets a number past 32 bits go
            // by without failing.
            qint32 unused;
            QByteArray past;
            if (!ReadIntValue(unused, &past))
                Fail(Malformed(Tr("a whole number")));
            break;
        }
        case NoValue:
            // The table has a type for each code from 0 to LastCode, so this is reached for codes
            // outside that range.
            Fail(Tr("Line %1 of the drawing holds the group code %2, which no drawing uses.").arg(m_line).arg(code));
            break;
        }
        if (m_valid) {
            m_code = quint16(code);
            return m_code;
        }
    }
    // Reached after a failure in this call or an earlier one.
    m_strings[0] = QByteArrayLiteral("EOF");
    m_code = 0;
    return 0;
}

QString CGVPDXFGroupReader::Malformed(const QString& what) const
{
    // NextLine leaves this flag set when it had no line to give, which tells a drawing that stops
    // early from one with a bad line.
    if (m_lineMissing)
        return Tr("The drawing ends after line %1, before its EOF pair.").arg(m_line);
    return Tr("Line %1 of the drawing is not %2.").arg(m_line).arg(what);
}

void CGVPDXFGroupReader::Fail(const QString& reason)
{
    // Keeps the first reason. A line refused for its length is reported by NextLine, and the
    // "malformed" message its caller then passes is dropped.
    if (m_valid)
        m_error = reason.isEmpty() ? Tr("Line %1 of the drawing breaks the rules of its record.").arg(m_line) : reason;
    m_valid = false;
}

QString CGVPDXFGroupReader::Error() const
{
    return m_valid ? QString() : m_error;
}

// Hands out the next line without its "\n" or "\r\n"; the bytes stay valid
// until the next call. False at the end of the data.
bool CGVPDXFGroupReader::NextLine(const char*& begin, int& length)
{
    // Set in advance, so each early return below counts as a missing line; cleared once a line is
    // handed out.
    m_lineMissing = true;
    if (!m_device || m_lineRefused)
        return false;
    int searchFrom = m_pos;
    for (;;) {
        const char* data = m_buffer.constData();
        const void* nl = std::memchr(data + searchFrom, '\n', size_t(m_buffer.size() - searchFrom));
        const int end = nl ? int(static_cast<const char*>(nl) - data) : m_buffer.size();
        // Refused before more of it is buffered: the buffer never holds
        // much more than one longest line.
        if (end - m_pos > MaxLineLength) {
            m_lineRefused = true;
            Fail(Tr("Line %1 of the drawing is longer than %2 characters.").arg(m_line + 1).arg(MaxLineLength));
            return false;
        }
        if (nl || m_atEnd) {
            // With the data used up, nothing behind m_pos means the end. A last line without a
            // line break is still handed out.
            if (!nl && end == m_pos)
                return false;
            begin = data + m_pos;
            length = end - m_pos;
            if (length > 0 && begin[length - 1] == '\r')
                --length;
            m_pos = nl ? end + 1 : end;
            ++m_line;
            m_lineMissing = false;
            return true;
        }
        // Keep the unfinished line and fetch more behind it.
        if (m_pos > 0) {
            // Moves the bytes in the buffer, which is why a line handed out earlier is no longer
            // valid after the next call.
            m_buffer.remove(0, m_pos);
            m_pos = 0;
        }
        // The part already searched holds no line break, so the next search starts at the new
        // bytes.
        searchFrom = m_buffer.size();
        m_buffer.resize(searchFrom + ReadChunk);
        qint64 got = m_device->read(m_buffer.data() + searchFrom, ReadChunk);
        // A read error and the end of the data are treated alike: what is buffered is still handed
        // out.
        if (got <= 0) {
            got = 0;
            m_atEnd = true;
        }
        m_buffer.resize(searchFrom + int(got));
        if (!m_startSeen && m_buffer.size() >= 3) {
            m_startSeen = true;
            // A UTF-8 byte order mark before the first pair.
            if (m_buffer.startsWith("\xEF\xBB\xBF")) {
                m_buffer.remove(0, 3);
                // Removing the mark shifts the bytes, so the search starts over from the front.
                searchFrom = 0;
            }
        }
    }
}

// Accepts spaces, an optional minus, digits and spaces again, and nothing else: a plus sign, a tab
// or an empty line fails. A number past 32 bits succeeds only if the caller passes pastBound,
// which then receives its text while value stays untouched.
bool CGVPDXFGroupReader::ReadIntValue(qint32& value, QByteArray* pastBound)
{
    const char* p;
    int n;
    if (!NextLine(p, n))
        return false;
    const char* end = p + n;
    while (p < end && *p == ' ')
        ++p;
    const char* number = p;
    bool negative = false;
    if (p < end && *p == '-') {
        negative = true;
        ++p;
    }
    const char* digits = p;
    qint64 v = 0;
    bool past = false;
    // The negative side reaches one further: -2147483648 fits, 2147483648 does not.
    const qint64 limit = negative ? qint64(2147483648LL) : qint64(2147483647LL);
    while (p < end && *p >= '0' && *p <= '9') {
        // Adding up stops at the first excess, so the 64-bit sum can't overflow however many
        // digits follow; they are still stepped over to check the rest of the line.
        if (!past) {
            v = v * 10 + (*p - '0');
            past = v > limit;
        }
        ++p;
    }
    if (p == digits)
        return false;
    const char* last = p;
    while (p < end && *p == ' ')
        ++p;
    if (p != end)
        return false;
    if (past) {
        // Beyond 32 bits: kept for the reader that asks for it, when the
        // caller allows that.
        if (!pastBound)
            return false;
        *pastBound = QByteArray(number, int(std::min<std::ptrdiff_t>(last - number, 40)));
        return true;
    }
    value = qint32(negative ? -v : v);
    return true;
}

bool CGVPDXFGroupReader::ReadDoubleValue(int slot)
{
    const char* p;
    int n;
    if (!NextLine(p, n))
        return false;
    const char* end = p + n;
    while (p < end && *p == ' ')
        ++p;
    // The conversion would also take words such as "inf" and "nan". This turns them away at the
    // first character, and "-inf" falls to the finite test further down.
    if (p == end || !((*p >= '0' && *p <= '9') || *p == '-' || *p == '.'))
        return false;
    while (end > p && IsTrailingSpace(end[-1]))
        --end;
    double v = 0.0;
    std::from_chars_result r = std::from_chars(p, end, v);
    // Anything left behind the number makes the line malformed, as in "1.5abc".
    if (r.ptr != end)
        return false;
    // The conversion reports too large and too small with the same error and leaves v unset, so
    // the two are told apart here.
    if (r.ec == std::errc::result_out_of_range) {
        // Beyond a double: an underflow is zero, an overflow past the bound.
        long double lv = 0.0L;
        std::from_chars_result lr = std::from_chars(p, end, lv);
        if (lr.ec == std::errc()) {
            // A long double may have the range to hold the number; its size then shows which side
            // was missed.
            v = std::fabs(lv) < 1.0L ? 0.0 : (lv > 0 ? HUGE_VAL : -HUGE_VAL);
        } else {
            // Too extreme even for that, so the exponent's sign decides: "1e-9999" becomes zero
            // and "-1e9999" negative infinity.
            const char* e = p;
            while (e < end && *e != 'e' && *e != 'E')
                ++e;
            bool under = e + 1 < end && e[1] == '-';
            v = under ? 0.0 : (*p == '-' ? -HUGE_VAL : HUGE_VAL);
        }
    } else if (r.ec != std::errc() || !std::isfinite(v)) {
        return false;
    }
    // Kept for the reader that asks for it, which then fails.
    if (!(std::fabs(v) <= MaxValue)) {
        m_pastBoundLine[slot] = m_line;
        m_pastBoundText[slot] = QByteArray(p, int(std::min<std::ptrdiff_t>(end - p, 40)));
    } else {
        m_pastBoundLine[slot] = 0;
    }
    // Stored even when past the bound, because GetUnboundedDouble returns it as it is.
    m_doubles[slot] = v;
    return true;
}

void CGVPDXFGroupReader::ReadStringValue(QByteArray* slot)
{
    const char* p = nullptr;
    int n = 0;
    // A missing line leaves an empty string and is no failure at this point; the next ReadGroup
    // finds no group code and reports the early end.
    if (!NextLine(p, n))
        n = 0;
    if (slot) {
        // Reuses the slot's storage unless someone still shares it.
        slot->resize(n);
        // With no bytes to copy, p may still be null, which memcpy must not be given.
        if (n)
            std::memcpy(slot->data(), p, size_t(n));
    }
}

QString CGVPDXFGroupReader::Decode(const QByteArray& bytes) const
{
    // Plain ASCII reads the same either way, so the common case goes without the codec.
    if (IsAscii(bytes))
        return QString::fromLatin1(bytes);
    if (m_utf8 || !m_codec)
        return QString::fromUtf8(bytes);
    return m_codec->toUnicode(bytes);
}

QString CGVPDXFGroupReader::GetString(int code) const
{
    const CodeSlot* s = SlotOf(code);
    if (!s || s->type != StringSlot)
        return QString();
    return Decode(m_strings[s->index]);
}

QByteArray CGVPDXFGroupReader::GetByteText(int code) const
{
    const QByteArray& raw = GetRawString(code);
    if (IsAscii(raw))
        return raw.left(MaxByteText);
    // Latin-1 holds one byte per character, so cutting before the conversion bounds the bytes as
    // well.
    return Decode(raw).left(MaxByteText).toLatin1();
}

const QByteArray& CGVPDXFGroupReader::GetRawString(int code) const
{
    // Static because a reference is returned. A reference to a slot changes its content when a
    // later pair with the same code is read.
    static const QByteArray none;
    const CodeSlot* s = SlotOf(code);
    if (!s || s->type != StringSlot)
        return none;
    return m_strings[s->index];
}

double CGVPDXFGroupReader::GetDouble(int code)
{
    const CodeSlot* s = SlotOf(code);
    if (!s || s->type != DoubleSlot)
        return 0.0;
    // The complaint comes here and not while reading, so an oversized number under a code that
    // nobody asks for does not stop the import. The message names the line where it stood, not the
    // current one.
    if (m_pastBoundLine[s->index] != 0) {
        Fail(Tr("Line %1 of the drawing holds %2, beyond %3, the largest size a drawing may use.")
                 .arg(m_pastBoundLine[s->index])
                 .arg(QString::fromLatin1(m_pastBoundText[s->index]))
                 .arg(MaxValue));
        return 0.0;
    }
    return m_doubles[s->index];
}

double CGVPDXFGroupReader::GetUnboundedDouble(int code) const
{
    const CodeSlot* s = SlotOf(code);
    return s && s->type == DoubleSlot ? m_doubles[s->index] : 0.0;
}

qint32 CGVPDXFGroupReader::GetInt(int code)
{
    const CodeSlot* s = SlotOf(code);
    if (!s || s->type != IntSlot)
        return 0;
    if (m_intPastBoundLine[s->index] != 0) {
        Fail(Tr("Line %1 of the drawing holds %2, beyond the whole numbers of 32 bits a drawing may use.")
                 .arg(m_intPastBoundLine[s->index])
                 .arg(QString::fromLatin1(m_intPastBoundText[s->index])));
        return 0;
    }
    return m_ints[s->index];
}

void CGVPDXFGroupReader::SetString(int code, const QString& text)
{
    const CodeSlot* s = SlotOf(code);
    if (!s || s->type != StringSlot)
        return;
    // Encoded the way Decode reads it back, so GetString returns the text as long as the codec can
    // express it and stays the same.
    if (m_utf8 || !m_codec)
        m_strings[s->index] = text.toUtf8();
    else
        m_strings[s->index] = m_codec->fromUnicode(text);
}

void CGVPDXFGroupReader::SetDouble(int code, double value)
{
    const CodeSlot* s = SlotOf(code);
    if (s && s->type == DoubleSlot) {
        m_doubles[s->index] = value;
        // Without clearing the mark, GetDouble would still fail over the number that was replaced.
        m_pastBoundLine[s->index] = 0;
    }
}

void CGVPDXFGroupReader::SetInt(int code, qint32 value)
{
    const CodeSlot* s = SlotOf(code);
    if (s && s->type == IntSlot) {
        m_ints[s->index] = value;
        m_intPastBoundLine[s->index] = 0;
    }
}

// Meant to be asked before room is made for an announced number of items. It tests the upper bound
// alone.
bool CGVPDXFGroupReader::CheckCount(qint32 count)
{
    if (count > MaxCount) {
        Fail(Tr("Line %1 of the drawing announces %2 items, more than %3.").arg(m_line).arg(count).arg(MaxCount));
        return false;
    }
    return true;
}

void CGVPDXFGroupReader::SetVersion(const QByteArray& acadVer)
{
    // Decoding happens when a string is fetched, so the new codec also applies to values already
    // in their slots.
    m_version = acadVer.trimmed();
    UpdateCodec();
}

void CGVPDXFGroupReader::SetCodePage(const QByteArray& dwgCodePage)
{
    m_codePage = dwgCodePage.trimmed();
    UpdateCodec();
}

void CGVPDXFGroupReader::UpdateCodec()
{
    bool ok = false;
    // "AC1021" gives 1021 and means UTF-8; "AC1015" leaves the choice to the code page. A version
    // without the prefix or without a number counts as not UTF-8.
    int release = m_version.startsWith("AC") ? m_version.mid(2).toInt(&ok) : 0;
    m_utf8 = ok && release >= 1021;

    // "ANSI_1252" names Windows-1252, "ANSI_936" GBK and so on.
    QByteArray name;
    QByteArray page = m_codePage.toUpper();
    if (page.startsWith("ANSI_")) {
        int number = page.mid(5).toInt(&ok);
        if (ok) {
            switch (number) {
            case 874: name = "TIS-620"; break;
            case 932: name = "Shift_JIS"; break;
            case 936: name = "GBK"; break;
            case 949: name = "cp949"; break;
            case 950: name = "Big5"; break;
            case 1361: name = "johab"; break;
            // Other numbers go straight into the name, so 1252 becomes "windows-1252".
            default: name = "windows-" + QByteArray::number(number); break;
            }
        }
    } else if (page.startsWith("DOS")) {
        // The rest of the name is carried over: "DOS850" becomes "IBM850", and below "ISO8859_1"
        // becomes "ISO-8859-1".
        name = "IBM" + page.mid(3);
    } else if (page.startsWith("ISO8859_")) {
        name = "ISO-8859-" + page.mid(8);
    } else if (page == "BIG5" || page == "GB2312" || page == "KSC5601") {
        name = page;
    }
    // An unknown name gives null, as does having no name, and the fallbacks below take over.
    m_codec = name.isEmpty() ? nullptr : QTextCodec::codecForName(name);
    if (!m_codec)
        m_codec = QTextCodec::codecForName("windows-1252");
    if (!m_codec)
        m_codec = QTextCodec::codecForName("ISO-8859-1");
}
