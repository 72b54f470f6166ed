/*
 * Keeps the look and content of one table cell: border sides, a frame that joins four of them to a
 * rectangle, and the cell with its text, fill, font and spans. Serialization runs from the cell
 * through its frame to each side, with one method for both directions, so the order of fields must
 * match on the two paths. Painting goes from OnDraw to DrawNormal using the cell's own bound,
 * while borders are drawn by separate calls on a rectangle from the caller. The cell owns a cached
 * fill brush, which the brush setters, assignment and loading drop.
 */
#include "shapes/table/gvpnewtablecell.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "shapes/table/gvxnewtableshape.h"

#include <QtCore/QDataStream>
#include <QtCore/QLine>
#include <QtCore/QVector>
#include <QtGui/QBrush>
#include <QtGui/QPen>

// ---- border side ----

CGVPTableCellBorder::CGVPTableCellBorder(GVPColor color, GVPBorderStyle style, int width)
    : m_crColor(color), m_nWidth(width), m_nPenWidth(width), m_eStyle(style)
{
}

// Keeps the two widths equal; they can differ after reading a record that holds different values.
void CGVPTableCellBorder::SetPenWidth(int width)
{
    m_nWidth = width;
    m_nPenWidth = width;
}

// The width falls back to the pen width, so a separate width does not outlive a change of style.
void CGVPTableCellBorder::SetStyle(GVPBorderStyle style)
{
    m_eStyle = style;
    m_nWidth = m_nPenWidth;
}

// Styles 1 to 4 pass through; any other value, which a record may hold, comes back as 0.
int CGVPTableCellBorder::GetGDILineStyle() const
{
    return m_eStyle >= 1 && m_eStyle <= 4 ? m_eStyle : 0;
}

// A style outside 0 to 4 is ignored and the old one stays. Unlike in SetStyle, the widths are not
// touched.
void CGVPTableCellBorder::SetGDILineStyle(int style)
{
    if (style >= 0 && style <= 4)
        m_eStyle = style;
}

// The arguments have no effect: the result is a default pen, which the caller owns.
QPen* CGVPTableCellBorder::GetBorderPen(int, int, GVPColor) const
{
    return new QPen;
}

// m_nWidth takes no part, so two sides that differ only in it compare as equal.
bool CGVPTableCellBorder::operator==(const CGVPTableCellBorder& o) const
{
    return m_eStyle == o.m_eStyle && quint32(m_crColor) == quint32(o.m_crColor) && m_nPenWidth == o.m_nPenWidth;
}

// The colour is not part of the record; reading leaves it as it was.
void CGVPTableCellBorder::Serialize(QDataStream& s, int storing)
{
    if (storing) {
        s << GVPStoredCoord(m_nWidth) << GVPStoredCoord(m_nPenWidth) << m_eStyle;
    } else {
        s >> m_nWidth >> m_nPenWidth >> m_eStyle;
        // Widths are drawn as lengths beside the cell's edges.
        if (!GVPCheckCoord(s, m_nWidth) || !GVPCheckCoord(s, m_nPenWidth))
            m_nWidth = m_nPenWidth = 0;
    }
}

// Draws round the outside of rect. Line ends reach out by the widths of the adjoining sides so
// that the corners close. Top and bottom can be switched off; left and right depend on their width
// alone. The pen of dc is left changed.
void CGVPTableCellBorder::OnDrawBorders(CDC* dc, const CRect& rect, const CGVPTableCellBorder& left,
                                        const CGVPTableCellBorder& right, const CGVPTableCellBorder& top,
                                        const CGVPTableCellBorder& bottom, int minimum, QPen*, int drawTop,
                                        int drawBottom)
{
    struct Side
    {
        int w, p, pen;
        bool dbl;
    };
    // minimum lifts thin sides: a width of 0 with a minimum of 2 counts as 2 and is drawn. When
    // the side's own pen width is below 1 the pen gets width 0, Qt's cosmetic one-pixel pen.
    auto side = [minimum](const CGVPTableCellBorder& b) {
        Side s;
        s.w = qMax(b.m_nWidth, minimum);
        s.p = qMax(b.m_nPenWidth, minimum);
        s.pen = b.m_nPenWidth < 1 ? 0 : s.p;
        s.dbl = b.m_eStyle == GVP_BORDER_DOUBLE;
        return s;
    };
    const Side l = side(left), r = side(right), t = side(top), b = side(bottom);
    const int L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
    auto line = [dc](const Side& s, int x1, int y1, int x2, int y2) {
        dc->setPen(QPen(Qt::black, s.pen));
        dc->drawLine(x1, y1, x2, y2);
    };
    // A width of 1 or less draws nothing. With T = 100 and both widths 3, y = 100 + 1 - 3 = 98,
    // just above the cell.
    if (drawTop && t.w > 1) {
        const int y = T + t.p / 2 - t.w;
        // The outer line of a double is the longer one; the second lies pen width + 1 further in
        // and stops short, so the corners nest.
        if (t.dbl) {
            line(t, L - l.w + 1, y, R + 2 * r.p + 2, y);
            line(t, L - l.p + 1, y + t.p + 1, R + r.p + 1, y + t.p + 1);
        } else {
            line(t, L - l.w + 1, y, R + r.w + 1, y);
        }
    }
    if (drawBottom && b.w > 1) {
        // With B = 200 and a pen width of 3 the line lies at 200 + 1 + 1 = 202. Here the first
        // line of a double is the inner, shorter one.
        const int y = B + b.p / 2 + 1;
        if (b.dbl) {
            line(b, L - l.p + 1, y, R + r.p + 1, y);
            line(b, L - l.w + 1, y + b.p + 1, R + 2 * r.p + 2, y + b.p + 1);
        } else {
            line(b, L - l.w + 1, y, R + r.w + 1, y);
        }
    }
    // The top's sums with the axes exchanged; the line starts above the top edge and ends below
    // the bottom edge to meet those sides.
    if (l.w > 1) {
        const int x = L + l.p / 2 - l.w;
        if (l.dbl) {
            line(l, x, T - t.w + 1, x, B + 2 * b.p + 2);
            line(l, x + l.p + 1, T - t.p + 1, x + l.p + 1, B + b.p + 1);
        } else {
            line(l, x, T - t.w + 1, x, B + b.w + 1);
        }
    }
    // Follows the bottom's pattern: the inner line first, the longer outer one beyond it.
    if (r.w > 1) {
        const int x = R + r.p / 2 + 1;
        if (r.dbl) {
            line(r, x, T - t.p + 1, x, B + b.p + 1);
            line(r, x + r.p + 1, T - t.w + 1, x + r.p + 1, B + 2 * b.p + 2);
        } else {
            line(r, x, T - t.w + 1, x, B + b.w + 1);
        }
    }
}

// ---- cell frame ----

CGVPCellRect::CGVPCellRect() = default;

// The far edges truncate the sum, not its parts: x = 1.6 with width 1.6 gives left 1 and right
// int(3.2) = 3.
CGVPCellRect::CGVPCellRect(double x, double y, double width, double height)
    : CRect(int(x), int(y), int(x + width), int(y + height))
{
}

// Null leaves a default frame. The fifth value is cleared in either case, whereas the copy
// constructor carries all five over.
CGVPCellRect::CGVPCellRect(const CGVPCellRect* other)
{
    if (other)
        CopySettings(*other);
    m_aValues[4] = 0.0;
}

CGVPCellRect::CGVPCellRect(const CGVPCellRect& other) : CRect(other)
{
    CopySettings(other);
}

CGVPCellRect& CGVPCellRect::operator=(const CGVPCellRect& other)
{
    CopySettings(other);
    return *this;
}

CGVPCellRect::~CGVPCellRect() = default;

// Both copying constructors and the assignment rely on this, so a member left out here is lost in
// all of them.
void CGVPCellRect::CopySettings(const CGVPCellRect& other)
{
    CRect::operator=(other);
    for (int i = 0; i < 5; ++i)
        m_aValues[i] = other.m_aValues[i];
    m_aLeft = other.m_aLeft;
    m_aRight = other.m_aRight;
    m_aTop = other.m_aTop;
    m_aBottom = other.m_aBottom;
}

// Passing this as a pointer picks the constructor that clears the fifth value. The caller owns the
// result.
CGVPCellRect* CGVPCellRect::GetCopy() const
{
    return new CGVPCellRect(this);
}

void CGVPCellRect::SetLineColor(GVPColor color)
{
    m_aLeft.m_crColor = m_aRight.m_crColor = m_aTop.m_crColor = m_aBottom.m_crColor = color;
}

int CGVPCellRect::FrameAtPos(const GVPPoint&, int) const
{
    return 0;
}

// Draws in the current pen of dc. horizontal switches the top and bottom sides, vertical the left
// and right ones. Unlike in the side's own drawing, a width of 1 is enough to show.
void CGVPCellRect::OnDrawBorders(CDC* dc, const CRect& rect, int horizontal, int vertical) const
{
    if (!horizontal && !vertical)
        return;
    // Negative widths count as 0, and a side of width 0 is left out.
    const int wl = qMax(m_aLeft.m_nWidth, 0), pl = qMax(m_aLeft.m_nPenWidth, 0);
    const int wr = qMax(m_aRight.m_nWidth, 0), pr = qMax(m_aRight.m_nPenWidth, 0);
    const int wt = qMax(m_aTop.m_nWidth, 0), pt = qMax(m_aTop.m_nPenWidth, 0);
    const int wb = qMax(m_aBottom.m_nWidth, 0), pb = qMax(m_aBottom.m_nPenWidth, 0);
    // Right and bottom are taken as exclusive: a bottom of 50 gives b = 49, and a pen width of 3
    // puts the line at 49 + 1 + 1 = 51.
    const int l = rect.left, t = rect.top, r = rect.right - 1, b = rect.bottom - 1;
    QVector<QLine> lines;
    if (horizontal && wt) {
        const int y = t + pt / 2;
        if (m_aTop.m_eStyle == CGVPTableCellBorder::GVP_BORDER_DOUBLE) {
            lines << QLine(l - wl + 1, y, r + 2 * pr + 2, y);
            lines << QLine(l - pl + 1, y + pt + 1, r + pr + 1, y + pt + 1);
        } else {
            lines << QLine(l - wl + 1, y, r + wr + 1, y);
        }
    }
    if (horizontal && wb) {
        const int y = b + pb / 2 + 1;
        if (m_aBottom.m_eStyle == CGVPTableCellBorder::GVP_BORDER_DOUBLE) {
            lines << QLine(l - pl + 1, y, r + pr + 1, y);
            lines << QLine(l - wl + 1, y + pb + 1, r + 2 * pr + 2, y + pb + 1);
        } else {
            lines << QLine(l - wl + 1, y, r + wr + 1, y);
        }
    }
    if (vertical && wl) {
        const int x = l + pl / 2;
        if (m_aLeft.m_eStyle == CGVPTableCellBorder::GVP_BORDER_DOUBLE) {
            lines << QLine(x, t - wt + 1, x, b + 2 * pb + 2);
            lines << QLine(x + pl + 1, t - pt + 1, x + pl + 1, b + pb + 1);
        } else {
            lines << QLine(x, t - wt + 1, x, b + wb + 1);
        }
    }
    if (vertical && wr) {
        const int x = r + pr / 2;
        if (m_aRight.m_eStyle == CGVPTableCellBorder::GVP_BORDER_DOUBLE) {
            lines << QLine(x, t - pt + 1, x, b + pb + 1);
            lines << QLine(x + pr + 1, t - wt + 1, x + pr + 1, b + 2 * pb + 2);
        } else {
            lines << QLine(x + 1, t - wt + 1, x + 1, b + wb + 1);
        }
    }
    if (!lines.isEmpty())
        dc->drawLines(lines);
}

// The record holds the sides, the edges and four of the five values; the fifth is not stored and
// keeps its value on reading.
void CGVPCellRect::Serialize(QDataStream& s, int storing)
{
    m_aLeft.Serialize(s, storing);
    m_aRight.Serialize(s, storing);
    m_aTop.Serialize(s, storing);
    m_aBottom.Serialize(s, storing);
    if (storing) {
        s << GVPStoredCoord(left) << GVPStoredCoord(top) << GVPStoredCoord(right) << GVPStoredCoord(bottom);
        for (int i = 0; i < 4; ++i)
            s << m_aValues[i];
    } else {
        s >> left >> top >> right >> bottom;
        // One bad edge empties the whole rectangle, since a mix of read and zeroed edges would be
        // another shape. The values are still read afterwards, which keeps the stream in step for
        // the cell's next field.
        if (!GVPCheckCoord(s, left) || !GVPCheckCoord(s, top) || !GVPCheckCoord(s, right)
            || !GVPCheckCoord(s, bottom))
            left = top = right = bottom = 0;
        for (int i = 0; i < 4; ++i)
            s >> m_aValues[i];
    }
}

// ---- cell ----

CGVPNewTableCell::CGVPNewTableCell() = default;

// A QObject cannot be copied, so the base starts afresh and the assignment brings over the fields.
CGVPNewTableCell::CGVPNewTableCell(const CGVPNewTableCell& other) : QObject()
{
    *this = other;
}

// A timer id of -1 means none is registered. A running one is withdrawn from the owner before the
// cell goes. The brush and the attached object belong to the cell and go with it.
CGVPNewTableCell::~CGVPNewTableCell()
{
    if (m_nBlinkTimer != -1 && m_pOwner) {
        m_pOwner->UnregisterTimerEvent(m_nBlinkTimer);
        m_nBlinkTimer = -1;
    }
    delete m_pBrush;
    delete m_pAttached;
}

// Takes over content and format. Spans, merged flag, string, value, expression, bound, owner and
// blink timer stay the target's own, so a copy does not claim another cell's timer or place in the
// grid.
CGVPNewTableCell& CGVPNewTableCell::operator=(const CGVPNewTableCell& o)
{
    m_strText = o.m_strText;
    m_nFillType = o.m_nFillType;
    m_nHatch = o.m_nHatch;
    m_nReserved3 = o.m_nReserved3;
    m_crFill = o.m_crFill;
    m_crPattern = o.m_crPattern;
    m_nEditMode = o.m_nEditMode;
    m_nHAlign = o.m_nHAlign;
    m_nVAlign = o.m_nVAlign;
    m_strReserved = o.m_strReserved;
    m_nReserved4 = o.m_nReserved4;
    m_strFaceName = o.m_strFaceName;
    m_crFont = o.m_crFont;
    m_nHeight = o.m_nHeight;
    m_nWeight = o.m_nWeight;
    m_bItalic = o.m_bItalic;
    m_bUnderline = o.m_bUnderline;
    m_bStrikeOut = o.m_bStrikeOut;
    m_nPointSize = o.m_nPointSize;
    m_nReserved5 = o.m_nReserved5;
    m_strChoice = o.m_strChoice;
    m_bSelected = o.m_bSelected;
    m_nReserved2 = o.m_nReserved2;
    m_nReserved1 = o.m_nReserved1;
    m_bExpression = o.m_bExpression;
    m_strImageFile = o.m_strImageFile;
    m_aFrame = o.m_aFrame;
    m_bDiagonal = o.m_bDiagonal;
    // Not copied: the scratch values restart at 0 and the target's attached object is deleted.
    // Sharing the pointer would have both cells delete it.
    m_nScratch1 = 0;
    m_nScratch2 = 0;
    delete m_pAttached;
    m_pAttached = nullptr;
    // The fill may have changed under a cached brush.
    ReleaseBrushObject();
    return *this;
}

// Goes through the assignment, so the spans and the merged flag are not carried over. The caller
// owns the copy.
CGVPNewTableCell* CGVPNewTableCell::Copy() const
{
    return new CGVPNewTableCell(*this);
}

// Writing uses the newest layout, reading follows the version in the record. False means the
// stream failed; on reading, the cell may then be partly filled.
bool CGVPNewTableCell::Serialize(QDataStream& s, int storing)
{
    if (storing) {
        // Every versioned field is written below, so a cell read from an older record must be
        // marked with the current version when it is stored again.
        m_nVersion = CURRENT_VERSION;
        s << m_nVersion << m_nEditMode << m_strText << m_nReserved3 << m_nFillType << m_nHatch << m_nHAlign
          << m_nVAlign << m_nReserved4 << m_strFaceName << m_nPointSize << m_nHeight << m_nWeight << m_bItalic
          << m_bUnderline << m_bStrikeOut << m_nReserved5 << m_strChoice << m_nReserved1 << m_bExpression
          << m_nReserved2 << m_strImageFile << m_strString << m_dValue << m_bMerged << m_nRowSpan << m_nColSpan
          << m_strReserved;
        m_aFrame.Serialize(s, 1);
        s << m_bDiagonal << qint32(quint32(m_crFill)) << qint32(quint32(m_crPattern)) << qint32(quint32(m_crFont));
        return s.status() == QDataStream::Ok;
    }
    s >> m_nVersion >> m_nEditMode >> m_strText;
    // The expression has no place of its own in the record and is taken from the text.
    m_strExpression = m_strText;
    s >> m_nReserved3 >> m_nFillType >> m_nHatch >> m_nHAlign >> m_nVAlign >> m_nReserved4 >> m_strFaceName
        >> m_nPointSize >> m_nHeight >> m_nWeight >> m_bItalic >> m_bUnderline >> m_bStrikeOut >> m_nReserved5
        >> m_strChoice;
    // Each test skips a field that older records lack. A version 4 record has the first three of
    // these but no image file name; reading one anyway would swallow the string that comes next
    // and shift the rest.
    if (m_nVersion >= 2)
        s >> m_nReserved1;
    if (m_nVersion >= 3)
        s >> m_bExpression;
    if (m_nVersion >= 4)
        s >> m_nReserved2;
    if (m_nVersion >= 5)
        s >> m_strImageFile;
    // Present in every version, between the fields of versions 5 and 6, so it has no test.
    s >> m_strString >> m_dValue >> m_bMerged >> m_nRowSpan >> m_nColSpan;
    if (m_nVersion >= 6)
        s >> m_strReserved;
    // Older records leave the cell's present frame in place.
    if (m_nVersion >= 7)
        m_aFrame.Serialize(s, 0);
    if (m_nVersion >= 8)
        s >> m_bDiagonal;
    // Colours came with version 9; older records keep the fresh cell's.
    if (m_nVersion >= 9) {
        // Read into locals first, so a stream that breaks off leaves the three colours as they
        // were. QDataStream keeps its error status, so an earlier failure has the same effect.
        qint32 fill = 0, pattern = 0, font = 0;
        s >> fill >> pattern >> font;
        if (s.status() == QDataStream::Ok) {
            m_crFill = GVPColor(quint32(fill));
            m_crPattern = GVPColor(quint32(pattern));
            m_crFont = GVPColor(quint32(font));
        }
    }
    // A brush cached before loading would still show the old fill.
    ReleaseBrushObject();
    return s.status() == QDataStream::Ok;
}

void CGVPNewTableCell::AddRect(const CGVPCellRect& rect, int)
{
    m_aFrame = rect;
}

// Solid in the fill colour, whatever the fill type, hatch or pattern colour. The caller owns the
// brush; GetBrush hands it to the cell.
QBrush* CGVPNewTableCell::CreateBrush(CDC*) const
{
    return new QBrush(UToCr(m_crFill), Qt::SolidPattern);
}

// Built on first use. The cell keeps ownership, and the pointer is good only until the next
// ReleaseBrushObject, so it must be neither deleted nor kept.
QBrush* CGVPNewTableCell::GetBrush(CDC* dc)
{
    if (!m_pBrush)
        m_pBrush = CreateBrush(dc);
    return m_pBrush;
}

void CGVPNewTableCell::ReleaseBrushObject()
{
    delete m_pBrush;
    m_pBrush = nullptr;
}

void CGVPNewTableCell::SetBrushType(int type)
{
    ReleaseBrushObject();
    m_nFillType = type;
}

void CGVPNewTableCell::SetBrushHatch(int hatch)
{
    ReleaseBrushObject();
    m_nHatch = hatch;
}

// A size of 1 or less is ignored and the former one stays.
void CGVPNewTableCell::SetPointSize(int size, CDC*)
{
    if (size > 1)
        m_nPointSize = size;
}

void CGVPNewTableCell::SetHeight(int height, CDC*)
{
    m_nHeight = height;
}

// Values outside 0 to 1000 are ignored. DrawNormal shows weights above 500 as bold, so 700 is bold
// and 500 is not.
void CGVPNewTableCell::SetWeight(int weight)
{
    if (weight >= 0 && weight <= 1000)
        m_nWeight = weight;
}

// The same name again does not reload the picture. The result is null in both cases and says
// nothing about success.
QObject* CGVPNewTableCell::LoadImageFile(const QString& name)
{
    if (name != m_strImageFile) {
        m_strImageFile = name;
        LoadPictureFile();
    }
    return nullptr;
}

// A reference to the cell's own frame, so changes made through it take effect at once; the
// argument is ignored.
CGVPCellRect& CGVPNewTableCell::GetFrame(int)
{
    return m_aFrame;
}

// The selection colour replaces the fill only where there is a fill type. Without one, a selected
// cell shows just the dashed outline from DrawNormal.
void CGVPNewTableCell::OnDraw(CDC* dc)
{
    dc->save();
    const GVPColor color = m_bSelected ? GVPColor(0x00B0F0) : m_crFill;
    if (m_nFillType)
        dc->setBrush(QBrush(UToCr(color), Qt::SolidPattern));
    else
        dc->setBrush(Qt::NoBrush);
    // Otherwise the filled rectangle would get an outline in whatever pen was set before.
    dc->setPen(Qt::NoPen);
    DrawNormal(dc);
    // The diagonal shows in the text colour; the fill's no-pen would hide it.
    if (m_bDiagonal) {
        dc->setPen(QPen(UToCr(m_crFont), 1, Qt::SolidLine));
        dc->drawLine(m_rcBound.left, m_rcBound.top, m_rcBound.right, m_rcBound.bottom);
    }
    dc->restore();
}

void CGVPNewTableCell::DrawNormal(CDC* dc)
{
    // Normalised on a copy, so a bound with swapped edges still gives a proper rectangle and
    // m_rcBound stays as set.
    GVPRect bound = m_rcBound;
    bound.NormalizeRect();
    const int l = bound.left - 1, t = bound.top - 1, r = bound.right, b = bound.bottom;
    // This constructor includes both corners: a bound from 10 to 50 gives l = 9, r = 50 and a
    // width of 42.
    const QRect cell(QPoint(l, t), QPoint(r, b));
    dc->drawRects(&cell, 1);
    if (!m_strText.isEmpty()) {
        // Font and text pen end with the matching restore and do not reach the drawing that
        // follows.
        dc->save();
        QFont font;
        font.setFamily(m_strFaceName);
        // QFont does not accept a size of 0 or less, so 12 is used then.
        font.setPointSize(m_nPointSize > 0 ? m_nPointSize : 12);
        font.setWeight(m_nWeight > 500 ? QFont::Bold : QFont::Normal);
        dc->setFont(font);
        dc->setPen(UToCr(m_crFont));
        dc->drawText(cell, Qt::AlignHCenter | Qt::AlignVCenter, m_strText);
        dc->restore();
    }
    if (m_bSelected) {
        dc->save();
        dc->setPen(QPen(QColor(255, 0, 0), 1, Qt::DashLine));
        // With a brush set, drawRect would fill the cell again and hide the text.
        dc->setBrush(Qt::NoBrush);
        // A one-unit pen strokes a QRect from its left to left + width.
        dc->drawRect(QRect(l, t, r - l, b - t));
        dc->restore();
    }
}

// Four lines on the edges of rect in the current pen of dc; the sides kept in m_aFrame have no
// influence.
void CGVPNewTableCell::OnDrawBorders(CDC* dc, const CRect& rect) const
{
    const QLine lines[4] = { QLine(rect.left, rect.top, rect.right, rect.top),
                             QLine(rect.left, rect.bottom, rect.right, rect.bottom),
                             QLine(rect.left, rect.top, rect.left, rect.bottom),
                             QLine(rect.right, rect.top, rect.right, rect.bottom) };
    dc->drawLines(lines, 4);
}
