// Text layout and drawing of the text frame, its text-area rectangles, the
// hit test of its text area and the text-frame sizing rules.
#include "kernel/shapes/gvtextshape.h"

#include "kernel/shapes/gvhtmlcell.h"

#include "kernel/geometry/geostat.h"
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/gvstringhelpers.h"
#include "kernel/geometry/yplpolygon.h"
#include "kernel/items/gvsetofbyte.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/shape/gvpolyhit.h"
#include "kernel/shapes/gvrectshape.h"
#include "kernel/shapes/impgvshapegeom.h"
#include "kernel/view/gvxpaintinforec.h"

#include <QtCore/QAtomicInt>
#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QRectF>
#include <QtCore/QStringList>
#include <QtCore/QThread>
#include <QtCore/QVarLengthArray>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QTextOption>

#include <cmath>

namespace {

using namespace ImpGVShapeGeom;

// Qt's text-flag values that the line renderer reads.
enum : int
{
    // The two alignment values equal Qt::AlignLeft and Qt::AlignRight, which lets gv_draw_text
    // merge a text option's alignment into the same word.
    kAlignLeft = 0x1,
    kAlignRight = 0x2,
    kSingleLine = 0x100,
    kExpandTabs = 0x400,
    kShowMnemonic = 0x800,
    kWordWrap = 0x1000,
    kDontPrint = 0x4000,
    kHideMnemonic = 0x8000,
    kForceLeftToRight = 0x20000,
    kForceRightToLeft = 0x40000,
    kIncludeTrailingSpaces = 0x8000000
};

// ImpTextLines turns line feeds into this character and then splits on it, so a text that already
// contains it breaks there too.
const QChar kLineSeparator(0x2028);

// What of a font the width of a line depends on, as QFont compares fonts;
// no font is held, so none outlives the application.
struct FontTraits
{
    explicit FontTraits(const QFont& f)
        : families(f.families())
        , family(f.family())
        , styleName(f.styleName())
        , pointSize(f.pointSizeF())
        , letterSpacing(f.letterSpacing())
        , wordSpacing(f.wordSpacing())
        , pixelSize(f.pixelSize())
        , weight(f.weight())
        , stretch(f.stretch())
        , strategy(int(f.styleStrategy()))
        , flags(int(f.style()) | int(f.styleHint()) << 2 | int(f.hintingPreference()) << 6
                | int(f.capitalization()) << 8 | int(f.letterSpacingType()) << 11 | int(f.kerning()) << 12
                | int(f.fixedPitch()) << 13 | int(f.underline()) << 14 | int(f.overline()) << 15
                | int(f.strikeOut()) << 16)
    {
    }
    // Numbers are compared before strings, so most unequal fonts are told apart cheaply. Each
    // field has to take part: the hash covers just some of them, and a field left out here would
    // hand one font the widths of another.
    bool operator==(const FontTraits& o) const
    {
        return pixelSize == o.pixelSize && pointSize == o.pointSize && weight == o.weight && stretch == o.stretch
                && strategy == o.strategy && flags == o.flags && letterSpacing == o.letterSpacing
                && wordSpacing == o.wordSpacing && family == o.family && families == o.families
                && styleName == o.styleName;
    }
    QStringList families;
    QString family;
    QString styleName;
    // A font sized in pixels has -1 here and a font sized in points has -1 in pixelSize, so both
    // are kept.
    qreal pointSize;
    qreal letterSpacing;
    qreal wordSpacing;
    int pixelSize;
    int weight;
    int stretch;
    int strategy;
    // Small settings packed into separate bit ranges, from the style in bits 0 and 1 up to
    // strike-out in bit 16. A further setting has to start at bit 17.
    int flags;
};

// Widths of lines in the painter's font, kept from one paint to the next:
// measuring a line shapes it, and a page paints the same texts paint after
// paint. The font as the painter holds it and the resolution of its device
// give the metrics. Each thread keeps its own; all are dropped when the
// fonts on offer change, and a thread's when it has gathered many.
class LineWidths
{
public:
    static int Width(const QPainter& painter, const QFontMetrics& metrics, const QString& line)
    {
        // One table per thread, so lookups need no lock.
        static thread_local LineWidths widths;
        return widths.Find(painter, metrics, line);
    }

private:
    struct Key
    {
        FontTraits font;
        // The same point size gives other widths on a printer than on a screen. It is 0 when the
        // painter has no device.
        int dpi;
        QString line;
        bool operator==(const Key& other) const
        {
            return dpi == other.dpi && line == other.line && font == other.font;
        }
    };
    // Equal keys hash alike because each value used here is also compared by operator==. Fonts
    // that differ in something else, such as the letter spacing, merely share a bucket and are
    // separated by the comparison.
    friend uint qHash(const Key& key, uint seed)
    {
        return qHash(key.line, seed) ^ qHash(key.font.family, seed) ^ uint(key.font.pixelSize) * 31u
                ^ uint(key.font.pointSize * 64) * 17u ^ uint(key.font.weight) ^ uint(key.font.flags) << 7 ^ uint(key.dpi);
    }

    static const int kMost = 4096;

    int Find(const QPainter& painter, const QFontMetrics& metrics, const QString& line)
    {
        // m_fonts starts at -1, a value the counter does not begin with, so the first call passes
        // through here with an empty table.
        const int fonts = FontsSeen();
        if (fonts != m_fonts) {
            m_widths.clear();
            m_fonts = fonts;
        }
        // The key takes the painter's font while the width comes from the metrics, so the caller
        // has to pass the metrics of that same painter.
        const Key key{ FontTraits(painter.font()), painter.device() ? painter.device()->logicalDpiY() : 0, line };
        const auto it = m_widths.constFind(key);
        if (it != m_widths.cend())
            return *it;
        // The whole table goes at once when it is full; there is no record of which entries are
        // old. Clearing before the insertion keeps it at 4096 entries or fewer.
        if (m_widths.size() >= kMost)
            m_widths.clear();
        const int width = metrics.horizontalAdvance(line);
        m_widths.insert(key, width);
        return width;
    }

    // Counts the changes of the fonts on offer the application has told of.
    static int FontsSeen()
    {
        static QAtomicInt changes;
        // A QPointer turns null when the application is destroyed, so an application made later is
        // watched in its turn.
        static QPointer<QGuiApplication> watched;
        // Only the application's thread looks at the application watched.
        if (qGuiApp && QThread::currentThread() == qGuiApp->thread() && watched != qGuiApp) {
            watched = qGuiApp;
            // Counting the new application as a change drops the widths measured under an earlier
            // one.
            changes.ref();
            QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [] { changes.ref(); });
        }
        // Other threads learn of a font change just through this counter; each clears its own
        // table at its next lookup.
        return changes.loadAcquire();
    }

    QHash<Key, int> m_widths;
    int m_fonts = -1;
};

} // namespace

void CGVTextShape::ImpLayoutLines(const QList<int>& heights, int leading, int& pitch, int& total)
{
    // The pitch begins at 25 or the leading, whichever is larger, and grows with the tallest line
    // so far. Each line adds the pitch reached at that point: heights 20, 30, 20 with no leading
    // add 25, 30 and 30, so the block is 85 high and the final pitch is 30. Without lines the
    // total is 0.
    pitch = qMax(25, leading);
    total = 0;
    for (int h : heights) {
        pitch = qMax(pitch, h);
        total += pitch;
    }
}

QStringList CGVTextShape::ImpTextLines(const QString& text, int& flags, int tabStops, int tabArrayLen,
                                       const QFont& font)
{
    const bool expandTabs = flags & kExpandTabs;
    // An empty text still gives one line, a blank one.
    QString s = text.isEmpty() ? QStringLiteral(" ") : text;
    int ampersands = 0;
    for (int i = 0; i < s.size(); ++i) {
        const ushort c = s.at(i).unicode();
        // A carriage return becomes a space and does not break the line, so a CR LF pair leaves
        // one space at the end of the line before the break.
        if (c == '\r') {
            s[i] = QLatin1Char(' ');
        } else if (c == '\n') {
            s[i] = (flags & kSingleLine) ? QChar(QLatin1Char(' ')) : kLineSeparator;
        } else if (c == '&') {
            ++ampersands;
        } else if (c == '\t') {
            if (!expandTabs)
                s[i] = QLatin1Char(' ');
            else if (tabStops == 0 && tabArrayLen == 0)
                tabStops = qRound(8 * QFontMetricsF(font).horizontalAdvance(QLatin1Char('x')));
        } else if (c == 0x9C) {
            // This character ends the text; it and whatever follows are dropped.
            s.truncate(i);
            break;
        }
    }
    // A doubled ampersand stays as one and a single one disappears, so "A&&B&C" becomes "A&BC".
    if ((flags & (kShowMnemonic | kHideMnemonic)) && ampersands > 0) {
        QString out;
        out.reserve(s.size());
        for (int i = 0; i < s.size(); ++i) {
            if (s.at(i) == QLatin1Char('&')) {
                if (i + 1 < s.size() && s.at(i + 1) == QLatin1Char('&'))
                    out += s.at(++i);
                continue;
            }
            out += s.at(i);
        }
        s = out;
    }
    // Reached with nothing left when the text began with the end character or consisted of single
    // ampersands; the caller then draws no lines.
    if (s.isEmpty())
        return QStringList();
    QStringList lines;
    GVStringToStringArray(s, QString(kLineSeparator), lines);
    return lines;
}

void CGVTextShape::gv_draw_text(const QFont& font, const QRectF& rect, int flags, const QTextOption* option,
                                const QString& text, QRectF*, int tabStops, int* tabArray, int tabArrayLen,
                                QPainter* painter) const
{
    // For plain text, h 1 centres each line, h 2 sets it against the right edge and other values
    // against the left. A v of 0 starts at the top of the text area, other values centre the
    // block.
    const unsigned h = GetTextHorzAlignment();
    const unsigned v = GetTextVertAlignment();

    if (option) {
        flags |= int(option->alignment());
        if (option->wrapMode() != QTextOption::NoWrap)
            flags |= kWordWrap;
        if (option->flags() & QTextOption::IncludeTrailingSpaces)
            flags |= kIncludeTrailingSpaces;
        if (option->tabStopDistance() >= 0 || !option->tabArray().isEmpty())
            flags |= kExpandTabs;
    }
    Qt::LayoutDirection dir = Qt::LeftToRight;
    // A forced direction goes before the option's, and the option's before the painter's.
    if (flags & kForceLeftToRight)
        dir = Qt::LeftToRight;
    else if (flags & kForceRightToLeft)
        dir = Qt::RightToLeft;
    else if (option)
        dir = option->textDirection();
    else if (painter)
        dir = painter->layoutDirection();
    // Tabs are expanded just when the text is aligned to the side where reading starts; otherwise
    // ImpTextLines turns them into spaces.
    const bool tabsApply = (dir == Qt::LeftToRight && (flags & kAlignLeft))
        || (dir == Qt::RightToLeft && (flags & kAlignRight));
    if (!tabsApply)
        flags &= ~kExpandTabs;
    Q_UNUSED(tabArray);
    if (!painter) {
        flags |= kDontPrint;
        return;
    }

    const QStringList lines = ImpTextLines(text, flags, tabStops, tabArrayLen, font);
    // Widths and heights come from the painter's font, so the caller has to set the font on the
    // painter first, as Paint does.
    const QFontMetrics fm = painter->fontMetrics();
    // Each line measured once: the widest sets the block, each its place.
    QVarLengthArray<int, 8> widths;
    int widest = 0;
    QList<int> heights;
    for (const QString& line : lines) {
        widths.append(LineWidths::Width(*painter, fm, line));
        widest = qMax(widest, widths.last());
        // Each line counts with the full font height, so the pitch is the same for all of them and
        // the block is the number of lines times the pitch.
        heights << fm.height();
    }
    int pitch = 25;
    int total = 0;
    ImpLayoutLines(heights, QFontMetrics(font).leading(), pitch, total);

    GVPRect anchor;
    TakeTextAnchorRect(anchor);
    // Just the extents of the text area are used, because the painter's origin already lies at its
    // middle. A width of 80 gives a left edge of -40 and a right edge of 39.
    const int wa = anchor.right - anchor.left;
    const int ha = anchor.bottom - anchor.top;
    const int top = -(ha / 2);
    const int left = -(wa / 2);
    const int right = wa - wa / 2 - 1;

    // A text with inline tags (a formula's sub- and superscripts) is laid
    // out as rich text in the same anchor rectangle.
    if (HasInlineTags(text)) {
        const int align = (h == 1 ? 0x84 : h == 2 ? 0x02 : 0x01) | (v == 1 ? 0x80 : v == 0 ? 0x20 : 0x40);
        DrawTextInRect(painter, text, font, QRectF(left, top, wa, ha), align, true, 0);
        return;
    }

    painter->save();
    GVPRect block;
    // Of the rectangle passed in, just the centre matters here. Paint passes (-40,-15,80,30),
    // whose centre is the origin, so the block lies evenly around it.
    block.CreateFromCenter(GVPPoint(int(rect.x() + 0.5 * rect.width()), int(rect.y() + 0.5 * rect.height())),
                           GVPSize(widest, total));
    const int centreX = block.left + (block.right - block.left) / 2;
    // drawText places the baseline and not the top of a line, hence the step down by about two
    // thirds of the pitch. A pitch of 25 gives 17, so the baselines lie 17, 42 and 67 below the
    // starting edge.
    const int y0 = (2 * pitch) / 3 + 1;
    for (int i = 0; i < lines.size(); ++i) {
        const int w = widths[i];
        int x = left;
        if (h == 1)
            x = int(centreX - 0.5 * w);
        else if (h == 2)
            x = right - w;
        const int y = (v != 0 ? block.top : top) + y0 + i * pitch;
        painter->drawText(QPoint(x, y), lines.at(i));
    }
    painter->restore();
}

int CGVTextShape::Paint(FXPainter& painter, const GVXPaintInfoRec& info) const
{
    // While the in-place editor is open it shows the text, so painting it here would show it
    // twice. A placeholder is skipped in the master-page mode.
    if (((info.nPaintMode & GVX_PAINTMODE_MASTERPAGE) && m_bPlaceholder) || m_pEditBox)
        return 1;
    const QTextOption option = GetTextOption();
    const GVPRect s = GetSnapRect();
    const QFont font = GetDrawFont();
    QPainter* dc = painter.GetDC();
    if (!dc)
        return 1;
    // Pen, font and transformation are changed below and have to be undone for the shapes painted
    // next.
    dc->save();
    dc->setPen(UToCr(GetFontColor()));
    dc->setFont(font);
    if (GetWithLabelShow() && IsVisible()) {
        const GVPPoint c = s.Center();
        // Sets up the origin gv_draw_text relies on: the middle of the snap rectangle, which is
        // also the point the text turns about.
        dc->translate(c.x, c.y);
        // The shape counts hundredths of a degree in the opposite sense to Qt, whose positive
        // angles run clockwise, so 9000 with no font angle becomes -90.
        dc->rotate(-double((m_aGeo.rotation + GetInitFontAngle()) / 100));
        const double w = s.right - s.left;
        const double hgt = s.bottom - s.top;
        QRectF used(-w / 2, -hgt / 2, w, hgt);
        gv_draw_text(font, QRectF(-40, -15, 80, 30), int(option.flags()), &option, m_strCaption, &used, 0,
                     nullptr, 0, dc);
        dc->translate(-c.x, -c.y);
    }
    dc->restore();
    return 1;
}

void CGVTextShape::SVG_GenFill(QString& out, const QString& extra1, const QString& extra2)
{
    const quint16 id = GetObjIdentifier();
    if (id == 16 || id == 17)
        return;
    CGVDrawShape::SVG_GenFill(out, extra1, extra2);
}

void CGVTextShape::TakeTextAnchorRect(GVPRect& rect) const
{
    GVPRect r;
    // Other shapes are asked through the virtual method, so a subclass can supply a rectangle
    // different from m_rcText.
    if (IsTextFrame())
        r = m_rcText;
    else
        TakeUnrotatedSnapRect(r);
    // Kept from before the inset, because the rotation below is about the corner of the frame and
    // not of the text area.
    const GVPPoint a(r.left, r.top);
    r.left += int(GetTextLeftDistance());
    r.top += int(GetTextUpperDistance());
    r.right -= int(GetTextRightDistance());
    r.bottom -= int(GetTextLowerDistance());
    // A frame narrower than the two distances gets crossed edges: a width of 15 leaves 10 and 5,
    // which are sorted to 5 and 10.
    ImpJustifyRect(r);
    if (IsTextFrame()) {
        if (IsEmptyEdge(r.right) || r.right - r.left < 1)
            r.right = r.left + 1;
        if (IsEmptyEdge(r.bottom) || r.bottom - r.top < 1)
            r.bottom = r.top + 1;
    }
    if (m_aGeo.rotation != 0) {
        // Just the corner is carried round; the rectangle keeps its size and stays upright, so its
        // centre is not the centre of the turned text area. TakeTextEditArea corrects for that.
        const GVPPoint p = RotateAbout(GVPPoint(r.left, r.top), a, m_aGeo.sinRotation, m_aGeo.cosRotation);
        r.OffsetRect(p.x - r.left, p.y - r.top);
    }
    rect = r;
}

void CGVTextShape::TakeTextRect(CGVPOutliner&, GVPRect&, int, GVPRect*, int) const
{
    GVPRect anchor;
    TakeTextAnchorRect(anchor);
}

void CGVTextShape::TakeTextEditArea(GVPSize* minSize, GVPSize* maxSize, GVPRect* anchorRect, GVPRect* minRect) const
{
    GVPRect a;
    TakeTextAnchorRect(a);
    if (m_aGeo.rotation != 0) {
        const double dx = (a.right - a.left) / 2;
        const double dy = (a.bottom - a.top) / 2;
        // The editor's area is upright, so it is shifted until its centre lies on the centre of
        // the turned text. For an area of 80 by 30 turned by 9000, the half extents 40 and 15
        // become 15 and -40, which moves it by (-25,-55).
        const int rx = int(GVRound(m_aGeo.cosRotation * dx + m_aGeo.sinRotation * dy));
        const int ry = int(GVRound(m_aGeo.cosRotation * dy - m_aGeo.sinRotation * dx));
        a.OffsetRect(rx - int(dx), ry - int(dy));
    }
    const GVPSize s(a.right - a.left, a.bottom - a.top);
    // The limit for shapes whose text may grow. A nonzero extent from the model replaces it, and
    // the two directions are independent.
    GVPSize paper(1000000, 1000000);
    if (m_pModel) {
        const GVPSize& limit = m_pModel->GetMaxObjSize();
        if (limit.cx != 0)
            paper.cx = limit.cx;
        if (limit.cy != 0)
            paper.cy = limit.cy;
    }
    GVPSize minimum;
    GVPSize maximum;
    if (IsTextFrame()) {
        // Equal minimum and maximum keep the editor of a text frame at the size of the frame.
        minimum = s;
        maximum = s;
    } else {
        maximum = paper;
        minimum = GetTextHorizontalAdjust() == 3 ? s : GVPSize(0, 0);
    }
    if (minRect) {
        GVPRect m = a;
        // Block and centre adjustments centre the minimum extent.
        const int dw = (m.right - m.left) - minimum.cx;
        m.left += dw / 2;
        m.right = m.left + minimum.cx;
        // The vertical adjustment is top: the bottom edge moves in.
        m.bottom = m.top + minimum.cy;
        *minRect = m;
    }
    // Cleared after minRect has used it: the rectangle needs the real height, while the minimum
    // size handed out starts from height 0.
    minimum.cy = 0;
    if (GetTextHorizontalAdjust() != 3)
        minimum.cx = 0;
    if (minSize)
        *minSize = minimum;
    if (maxSize)
        *maxSize = maximum;
    if (anchorRect)
        *anchorRect = a;
}

GVPSize CGVTextShape::GetTextSize() const
{
    if (m_nTextFlags & GVP_TEXT_SIZEDIRTY) {
        // The flag and the size are mutable, so a const caller can settle a pending reset. Nothing
        // is measured here; a dirty size simply becomes 0 by 0.
        m_nTextFlags &= quint8(~GVP_TEXT_SIZEDIRTY);
        m_szTextSize = GVPSize(0, 0);
    }
    return m_szTextSize;
}

CGVDrawShape* CGVTextShape::CheckHit(const GVPPoint& pt, quint16 tolerance, const GVSetOfByte* layers) const
{
    if (!IsTextFrame() && !m_pParaObj)
        return nullptr;
    // One bit per layer, eight to a byte: layer 10 is bit 2 of byte 1. The set covers layers 0 to
    // 255, so a higher number cannot be hit. Without a set, every layer counts.
    if (layers && (m_nLayer > 255 || !(layers->aData[m_nLayer / 8] & (1u << (m_nLayer % 8)))))
        return nullptr;
    GVPRect r = m_rcText;
    int w = IsEmptyEdge(r.right) ? -1 : r.right - r.left;
    if (w < 0)
        w -= 2;
    int hgt = IsEmptyEdge(r.bottom) ? -1 : r.bottom - r.top;
    if (hgt < 0)
        hgt -= 2;
    const qint16 tol = qint16(tolerance);
    // The tolerance helps with frames no larger than itself in one direction. With a tolerance of
    // 5, a frame 4 wide is enlarged, while one of 40 by 100 has to be hit exactly.
    if (tolerance != 0 && (tol >= w || tol >= hgt))
        r.InflateRect(tolerance, tolerance, tolerance, tolerance);
    bool hit = false;
    if (m_aGeo.rotation != 0) {
        YPLPolygon poly(r);
        RotatePoly(poly, GVPPoint(r.left, r.top), m_aGeo.sinRotation, m_aGeo.cosRotation);
        hit = IsPointInsidePoly(poly, pt);
    } else {
        hit = r.IsInside(pt);
    }
    return hit ? const_cast<CGVTextShape*>(this) : nullptr;
}

CGVDrawShape* CGVTextShape::CheckTextEditHit(const GVPPoint& pt, quint16 tolerance, const GVSetOfByte* layers) const
{
    return CheckHit(pt, tolerance, layers);
}

void CGVTextShape::TakeContour(YPLXPolyPolygon& contour) const
{
    CGVAttrShape::TakeContour(contour);
}

int CGVTextShape::IsAutoGrowWidth() const
{
    if (IsTextFrame())
        GetItemSet();
    return 0;
}

int CGVTextShape::IsAutoGrowHeight() const
{
    if (IsTextFrame())
        GetItemSet();
    return 0;
}

int CGVTextShape::AdjustTextFrameWidthAndHeight(GVPRect& rect, int height, int width) const
{
    if (!IsTextFrame() || !m_pModel || IsEmptyEdge(rect.right) || IsEmptyEdge(rect.bottom))
        return 0;
    // Auto-grow is never on in this system, so no frame is resized.
    Q_UNUSED(height);
    Q_UNUSED(width);
    IsAutoGrowHeight();
    return 0;
}

int CGVTextShape::NbcAdjustTextFrameWidthAndHeight(int height, int width)
{
    // The sizing rule works on a copy, so the frame stays untouched unless a change is reported.
    // This variant marks the rectangles dirty and sends no broadcast; the transforms use it while
    // they are still at work.
    GVPRect r = m_rcText;
    const int changed = AdjustTextFrameWidthAndHeight(r, height, width);
    if (changed) {
        m_rcText = r;
        SetRectsDirty(0);
        if (IsA(&CGVRectShape::CreateType))
            static_cast<CGVRectShape*>(this)->SetXPolyDirty();
    }
    return changed;
}

int CGVTextShape::AdjustTextFrameWidthAndHeight(int height, int width)
{
    GVPRect r = m_rcText;
    const int changed = AdjustTextFrameWidthAndHeight(r, height, width);
    if (changed) {
        // Fetched before the frame changes, because the user call at the end reports the old
        // extent. The repaint broadcast goes out twice for the same reason: once for the area
        // being left and once for the new one.
        const GVPRect old = GetLastBoundRect();
        SendRepaintBroadcast();
        m_rcText = r;
        SetRectsDirty(0);
        if (IsA(&CGVRectShape::CreateType))
            static_cast<CGVRectShape*>(this)->SetXPolyDirty();
        SetChanged();
        SendRepaintBroadcast();
        SendUserCall(GVP_USERCALL_RESIZE, old);
    }
    return changed;
}

void CGVTextShape::FitFrameToTextSize()
{
    // Orders the edges and lifts a zero extent to 1; the text is not measured here.
    ImpJustifyRect(m_rcText);
}

void CGVTextShape::DoAdjustSize()
{
    // Measured with the font's own metrics: a painter opened on a window
    // outside its paint event fails and measures nothing useful.
    const GVPSize size = GetTrueTextSize(nullptr);
    const GVPRect& b = GetBoundRect();
    // The corner kept is that of the bound rectangle: with (10,20) and a text of 60 by 25, the
    // shape is positioned to (10,20,70,45).
    PositionShape(GVPRect(b.left, b.top, b.left + size.cx, b.top + size.cy));
}
