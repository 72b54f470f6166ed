// The SVG fragment of one table cell, which the designer's page export
// writes in place of the table's outline.
#include "shapes/table/gvpnewtablecell.h"

#include "kernel/shape/gvsvgtext.h"

#include <QtCore/QFile>

namespace {

// A cell colour is 0x00RRGGBB; SVG_Fill reads red from the low byte.
unsigned long Bgr(GVPColor c)
{
    const quint32 v = quint32(c);
    return ((v & 0xFFu) << 16) | (v & 0xFF00u) | ((v >> 16) & 0xFFu);
}

// Underline and strike-out; both give one comma-separated list.
QString Decoration(bool underline, bool strikeout)
{
    return GVSvgText::Decoration(underline, strikeout, QLatin1Char(','));
}

} // namespace

QString CGVPNewTableCell::SVG_Fill(unsigned long bgr, int percent)
{
    return GVSvgText::Fill(bgr, percent);
}

QString CGVPNewTableCell::SVG_Rect(const GVPRect& rect)
{
    return GVSvgText::Rect(rect);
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
    return GVSvgText::TextGroup(GVSvgText::Escape(m_strFaceName, GVSvgText::EscapeQuote), SVG_Fill(Bgr(m_crFont), 100),
                                double(m_nPointSize), m_nWeight, m_bItalic);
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
    // Page-file texts go in as character data and quoted attribute values,
    // never as markup; tabs and line breaks stay as they are.
    return GVSvgText::TextElement(id, GVSvgText::EscapeQuote, x, y, Decoration(m_bUnderline, m_bStrikeOut), text, 0);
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
    const QString stroke = GVSvgText::Stroke(QStringLiteral("rgb(0,0,0)"), 1, QString());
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
