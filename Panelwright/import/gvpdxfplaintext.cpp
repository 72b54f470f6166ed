// Formatted DXF texts to plain lines.
#include "gvpdxfbasicentity.h"

namespace {

// Codes that carry an argument up to ";" and start a new run.
bool IsFormatLetter(QChar c)
{
    return c.unicode() < 128 && QByteArray("fFhHsStTqQwWaA").contains(char(c.unicode()));
}

// Colour codes carry an argument too but leave the run going.
bool IsColourLetter(QChar c)
{
    return c == QLatin1Char('C') || c == QLatin1Char('c');
}

// Underline, overline and strike-through switches take no argument.
bool IsSwitchLetter(QChar c)
{
    return c.unicode() < 128 && QByteArray("LlOoKk").contains(char(c.unicode()));
}

int HexValue(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Value of "\U+XXXX" at i, or -1.
int UnicodeEscape(const QString& s, int i)
{
    if (i + 6 >= s.size())
        return -1;
    if (s.at(i + 1) != QLatin1Char('U') || s.at(i + 2) != QLatin1Char('+'))
        return -1;
    int value = 0;
    for (int k = 3; k < 7; ++k) {
        const int h = HexValue(s.at(i + k));
        if (h < 0)
            return -1;
        value = value * 16 + h;
    }
    return value;
}

// Length of the token at pos: 1 for a brace, else up to the first brace
// that does not follow a backslash.
int TokenLength(const QString& text, int pos)
{
    const int n = text.size();
    if (pos < n && (text.at(pos) == QLatin1Char('{') || text.at(pos) == QLatin1Char('}')))
        return 1;
    for (int i = pos; i < n; ++i) {
        const QChar c = text.at(i);
        if ((c == QLatin1Char('{') || c == QLatin1Char('}')) && (i == 0 || text.at(i - 1) != QLatin1Char('\\')))
            return i - pos;
    }
    return n - pos;
}

// The text as the drawing's records hold it: one character per byte.
QString Latin1Form(const QString& text)
{
    return QString::fromLatin1(text.toLatin1());
}

} // namespace

void ReplaceParagraphCodes(QString& text)
{
    text.replace(QLatin1String("\\P"), QLatin1String("\n"));
    text.replace(QLatin1String("\\p"), QLatin1String("\n"));
}

QString NextTextToken(const QString& text)
{
    return text.left(TokenLength(text, 0));
}

QString CGVPDXFBasicEntity::GetPlainText(const QString& text)
{
    m_text = text;
    ReplaceParagraphCodes(m_text);
    const int first = m_runs.size();
    ParseRichText();
    QString result;
    bool any = false;
    for (int i = first; i < m_runs.size(); ++i) {
        const QString line = m_runs.at(i).text.trimmed();
        if (line.isEmpty() || line == QLatin1String("s"))
            continue;
        if (any)
            result += QLatin1Char('\n');
        result += line;
        any = true;
    }
    return result;
}

void CGVPDXFBasicEntity::ParseRichText()
{
    // Braces only group formatting: the text of every group is kept, in
    // order, as if the braces were not there.
    const QString text = Latin1Form(m_text);
    QString flat;
    for (int pos = 0; pos < text.size();) {
        const int len = TokenLength(text, pos);
        const QChar c = text.at(pos);
        if (!(len == 1 && (c == QLatin1Char('{') || c == QLatin1Char('}'))))
            flat += text.midRef(pos, len);
        pos += len;
    }
    ParseTextRuns(flat);
}

void CGVPDXFBasicEntity::ParseTextRuns(const QString& token)
{
    if (token.isEmpty())
        return;
    const QString s = Latin1Form(token);
    const int n = s.size();
    QString run;
    bool open = false; // text collected since the last run boundary
    int i = 0;
    while (i < n) {
        const QChar c = s.at(i);
        if (c != QLatin1Char('\\') || i + 1 >= n) {
            run += c;
            open = true;
            ++i;
            continue;
        }
        const QChar code = s.at(i + 1);
        if (IsFormatLetter(code) || IsColourLetter(code)) {
            const bool split = IsFormatLetter(code);
            if (split && open) {
                AddTextRun(run);
                run.clear();
                open = false;
            }
            const int end = s.indexOf(QLatin1Char(';'), i);
            if (end < 0) {
                i = n;
                break;
            }
            i = end + 1;
            continue;
        }
        if (IsSwitchLetter(code)) {
            i += 2;
            continue;
        }
        open = true;
        if (code == QLatin1Char('~')) {
            run += QLatin1Char(' ');
            i += 2;
        } else if (code == QLatin1Char('\\') || code == QLatin1Char('{') || code == QLatin1Char('}')) {
            run += code;
            i += 2;
        } else if (const int u = UnicodeEscape(s, i); u >= 0) {
            run += QChar(ushort(u));
            i += 7;
        } else {
            run += c;
            ++i;
        }
    }
    if (open)
        AddTextRun(run);
}

void CGVPDXFBasicEntity::AddTextRun(const QString& text)
{
    m_runs.append(CGVPDXFTextRun { text });
}
