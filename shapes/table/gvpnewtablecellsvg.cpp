// The SVG fragment of one table cell, which the designer's page export
// writes in place of the table's outline.
#include "shapes/table/gvpnewtablecell.h"

#include <QtCore/QFile>

#include <cmath>

namespace {

// 2 decimals when the value has hundredths, else none.
QString Num(double v)
{
    const qint64 hundredths = qint64(std::floor(100.0 * v + 0.5));
    return QString::number(v, 'f', hundredths % 100 != 0 ? 2 : 0);
}

QString Quoted(const QString& s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// Page-file texts go into the document as character data or as a quoted
// attribute value, never as markup; characters XML cannot carry are dropped.
QString Xml(const QString& text, bool attribute)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const ushort u = c.unicode();
        if (u == '&') {
            out += QLatin1String("&amp;");
        } else if (u == '<') {
            out += QLatin1String("&lt;");
        } else if (u == '>') {
            out += QLatin1String("&gt;");
        } else if (u == '"' && attribute) {
            out += QLatin1String("&quot;");
        } else if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0xFFFE || u == 0xFFFF) {
            continue;
        } else if (c.isHighSurrogate()) {
            if (i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                out += c;
                out += text.at(++i);
            }
        } else if (!c.isLowSurrogate()) {
            out += c;
        }
    }
    return out;
}

// A cell colour is 0x00RRGGBB; SVG_Fill reads red from the low byte.
unsigned long Bgr(GVPColor c)
{
    const quint32 v = quint32(c);
    return ((v & 0xFFu) << 16) | (v & 0xFF00u) | ((v >> 16) & 0xFFu);
}

// Underline and strike-out; both give one comma-separated list.
QString Decoration(bool underline, bool strikeout)
{
    QString s;
    if (underline)
        s = QStringLiteral("text-decoration=\"underline\" ");
    if (strikeout) {
        if (s.isEmpty())
            s = QStringLiteral("text-decoration=\"line-through\" ");
        else
            s.insert(s.size() - 2, QStringLiteral(",line-through"));
    }
    return s;
}

} // namespace

QString CGVPNewTableCell::SVG_Fill(unsigned long bgr, int percent)
{
    const int r = int(bgr & 0xFF) * percent / 100;
    const int g = int((bgr >> 8) & 0xFF) * percent / 100;
    const int b = int((bgr >> 16) & 0xFF) * percent / 100;
    return QStringLiteral("fill=%1 fill-opacity=%2 fill-rule=%3")
        .arg(QStringLiteral("\"rgb(%1,%2,%3)\"").arg(r).arg(g).arg(b), Quoted(Num(1.0)), QStringLiteral("\"evenodd\""));
}

QString CGVPNewTableCell::SVG_Rect(const GVPRect& rect)
{
    return QStringLiteral("\n<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"")
        .arg(rect.left)
        .arg(rect.top)
        .arg(rect.right - rect.left)
        .arg(rect.bottom - rect.top);
}

GVPRect CGVPNewTableCell::GetSVGTextPosition(QPainter*, int&)
{
    GVPRect r = m_rcBound;
    r.Justify();
    --r.left;
    --r.top;
    if (r.right != GVP_RECT_EMPTY)
        ++r.right;
    if (r.bottom != GVP_RECT_EMPTY)
        ++r.bottom;
    return r;
}

void CGVPNewTableCell::SVG_GenFill(QString& out, const QString& fill, const QString& stroke)
{
    int state = 0;
    out += SVG_Rect(GetSVGTextPosition(nullptr, state));
    out += fill;
    out += stroke;
    out += QStringLiteral("/>");
}

QString CGVPNewTableCell::SVG_AddTextHeader()
{
    QString family = Quoted(Xml(m_strFaceName, true));
    if (family == QLatin1String("\"Wingdings 2\"") || family == QLatin1String("\"Wingdings 3\""))
        family.remove(QLatin1Char(' '));
    QString style;
    if (m_nWeight > 699)
        style += QStringLiteral("font-weight=\"bold\" ");
    if (m_bItalic)
        style += QStringLiteral("font-style=\"Italic\" ");
    const QString size = Quoted(QString::number(double(m_nPointSize), 'f', 2) + QStringLiteral("pt"));
    return QStringLiteral("<g %1%2%3 stroke=\"none\" font-family=%4 font-size=%5 %6text-anchor=%7 %8>")
        .arg(QString(), QString(), SVG_Fill(Bgr(m_crFont), 100), family, size, style, QStringLiteral("\"middle\""),
             QStringLiteral("xml:space=\"preserve\""));
}

QString CGVPNewTableCell::SVGGenDrawText(QPainter*, const QString& text, const GVPRect& rect, unsigned int,
                                         const unsigned long&, const int&, const QString&, const QString& id)
{
    if (text.isEmpty())
        return QString();
    const int x = m_nHAlign == 1 ? rect.left + (rect.right - rect.left) / 2 : rect.left;
    // Every vertical alignment starts at the top: the middle and bottom
    // offsets are taken of the text rectangle's own height.
    const int y0 = rect.top;
    int height = 0;
    if (rect.bottom != GVP_RECT_EMPTY) {
        const int d = rect.bottom - rect.top;
        height = d >= 0 ? d + 1 : d - 1;
    }
    const int y = y0 + height / 4;
    const QString idPart = id.isEmpty() ? QString() : QStringLiteral("id=\"%1\" ").arg(Xml(id, true));
    return QStringLiteral("\n<text %1x= %2 y= %3 %4>%5</text>")
        .arg(idPart, Quoted(Num(x)), Quoted(Num(y)), Decoration(m_bUnderline, m_bStrikeOut), Xml(text, false));
}

void CGVPNewTableCell::SVG_AddText(QString& out)
{
    out += QLatin1Char('\n');
    out += SVG_AddTextHeader();
    int state = 0;
    const GVPRect r = GetSVGTextPosition(nullptr, state);
    const QString id = m_strText + QStringLiteral("_text");
    out += SVGGenDrawText(nullptr, m_strText, r, 0, 0, 0, QString(), id);
    out += QStringLiteral("\n</g>");
}

void CGVPNewTableCell::ExportToSVG(QString& out)
{
    QString fill;
    if (m_nFillType == 0) {
        fill = QStringLiteral(" fill=\"none\"");
    } else {
        const GVPColor c = m_nFillType >= 2 && m_nFillType <= 41 ? m_crPattern : m_crFill;
        fill = QLatin1Char(' ') + SVG_Fill(Bgr(c), 100);
    }
    const QString stroke = QStringLiteral("stroke=\"%1\" stroke-opacity=%2 stroke-width=%3 %4stroke-linecap=%5 "
                                          "stroke-linejoin=%6 stroke-miterlimit=%7")
                               .arg(QStringLiteral("rgb(%1,%2,%3)").arg(0).arg(0).arg(0), Quoted(Num(1.0)),
                                    Quoted(Num(1.0)), QString(), QStringLiteral("\"butt\""), QStringLiteral("\"miter\""),
                                    QStringLiteral("\"%1\"").arg(10));
    QString w = QStringLiteral("\n<g id=\"%1\"").arg(QStringLiteral("_poly")) + fill + QLatin1Char(' ') + stroke
        + QLatin1Char('>');
    SVG_Gen(w, m_nFillType);
    SVG_GenFill(w, QString(), QString());
    SVG_AddText(w);
    out += w;
    out += QStringLiteral("\n</g>\n");
}

int CGVPNewTableCell::ExportToSVG(QFile* file)
{
    if (!file || !file->isOpen() || !file->isWritable())
        return 0;
    QString fragment;
    ExportToSVG(fragment);
    QByteArray bytes = fragment.toUtf8();
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return file->write(bytes) == bytes.size() ? 1 : 0;
}
