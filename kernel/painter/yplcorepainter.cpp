/*
 * Draws lines, figures, paths and text on a Qt painter, either with its own pen and brush or, in
 * Windows form, mostly with those the painter already holds. Many figure calls first try a short
 * cut: a plain rectangle outline becomes a few fills, and small opaque figures are laid down from
 * pixels kept per thread. A short cut that can't serve returns false before it lays down a pixel,
 * and the caller then draws through Qt. The short cuts read pen and brush back from the painter,
 * so these must be sent before. The bezier helpers at the end turn point and flag arrays into one
 * path.
 */
#include "kernel/painter/yplcorepainter.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/gvprect.h"
#include "kernel/painter/gvkeptpixels.h"

#include <QtCore/QVarLengthArray>
#include <QtGui/QGuiApplication>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainterPath>
#include <QtGui/QPolygon>
#include <QtGui/QScreen>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

QColor Rgb(quint32 nColor)
{
    return QColor(int((nColor >> 16) & 0xFF), int((nColor >> 8) & 0xFF), int(nColor & 0xFF), 255);
}

QPolygon ToQPolygon(quint64 nPoints, const GVPPoint* pPtAry)
{
    QPolygon aPoly{int(nPoints)};
    for (quint64 i = 0; i < nPoints; ++i)
        aPoly[int(i)] = QPoint(pPtAry[i].x, pPtAry[i].y);
    return aPoly;
}

// Qt points of a figure, on the stack for the few points most figures have.
class QtPoints
{
public:
    QtPoints(quint64 nPoints, const GVPPoint* pPtAry) : mnCount(int(nPoints))
    {
        if (nPoints > kStack) {
            maHeap = ToQPolygon(nPoints, pPtAry);
            return;
        }
        for (quint64 i = 0; i < nPoints; ++i)
            maStack[i] = QPoint(pPtAry[i].x, pPtAry[i].y);
    }
    // Makes the same choice as the constructor, so both must use the same limit. The pointer leads
    // into this object and is good only while the object lives.
    const QPoint* Data() const { return mnCount > int(kStack) ? maHeap.constData() : maStack; }
    int Count() const { return mnCount; }

private:
    static const quint64 kStack = 16;
    QPoint maStack[kStack];
    QPolygon maHeap;
    int mnCount;
};

QPointF F(const GVPPoint& p)
{
    return QPointF(p.x, p.y);
}

QPointF F(const tagPOINT& p)
{
    return QPointF(p.x, p.y);
}

// One flag for all painters. When it is set, the line, rectangle and polyline calls draw with the
// pen and brush the painter already holds; when it is clear, they send maPen and maBrush first.
bool s_bWindowsForm = false;

// Counted per thread, and only when kept pixels were really laid down. Polylines count in the
// first and the other kept figures in the second, so no figure counts twice.
thread_local qint64 t_nKeptOutlinesLaid = 0;
thread_local qint64 t_nKeptFiguresLaid = 0;

// Kept pixels of a thread's pages, shared between them, with the bytes of
// those made and not laid down again since: a page showing more than the
// store holds would otherwise make them anew on every paint.
struct KeptStore
{
    explicit KeptStore(int nCap) : store(nCap), cap(nCap) {}
    GVKeptPixels::Store store;
    qint64 debt = 0;
    qint64 cap;
};

KeptStore& KeptOutlines()
{
    static thread_local KeptStore aStore(4 << 20);
    return aStore;
}

// Filled figures: a page's shapes as they are repainted frame after frame.
KeptStore& KeptFigures()
{
    static thread_local KeptStore aStore(32 << 20);
    return aStore;
}

// Larger figures and outlines, and those of more points or a wider pen,
// are drawn as always.
const int kKeptSize = 512;
const int kKeptPoints = 256;
const int kKeptPenReach = 128;

// What a kept drawing was, in its key.
enum { kKeptPolyline, kKeptPolygon, kKeptRect, kKeptPath, kKeptEllipse, kKeptRoundRect };


// Halves towards minus infinity, where plain division goes towards zero: -3 gives -((1 + 3) / 2) =
// -2, not -1. Outlines left of or above the origin need this to follow the same pixel rule as
// others.
long FloorHalf(long v)
{
    return v >= 0 ? v / 2 : -((1 - v) / 2);
}

long CeilHalf(long v)
{
    return -FloorHalf(-v);
}

// Also the size of the caller's array. Each bevel row differs from the next by a pixel, so a pen
// of width w needs about w rectangles, and wide pens don't fit.
const int kMaxOutlineRects = 64;
const long kOutlineCoordLimit = 1L << 16;

// The pixels Qt's raster engine sets when it strokes the open polyline
// (l,t) (r,t) (r,b) (l,b) (l,t), l < r and t < b, unantialiased with a solid
// pen of whole width w >= 2, square caps and bevel joins, as rectangles. Its
// fill samples each pixel a hair above and (a little more) left of its
// centre; in doubled coordinates the outline is the union of the four bands
// of half width w (the first and last capped at the start corner) and the
// three bevel triangles. Each row's spans are merged and equal rows run
// together, so the rectangles never overlap. Returns the count, or -1 when
// more would be needed than fit.
int RectOutlineRects(long l, long t, long r, long b, long w, QRect* pOut)
{
    struct Span
    {
        long a, c;
    };
    // Doubling keeps everything in integers: pixel centres become the odd numbers 2 * j + 1, and
    // half the pen width, w / 2, becomes H = w. Corners (10,10) and (20,20) with w = 3 give L = T
    // = 20, R = B = 40, H = 3.
    const long L = 2 * l, T = 2 * t, R = 2 * r, B = 2 * b, H = w;
    // The spans of the pixel row whose doubled centre is Y.
    const auto rowSpans = [&](long Y, Span* pSpans) {
        Span aIv[8];
        int n = 0;
        // Pixels whose doubled centre lies in (lo, hi].
        const auto add = [&](long lo, long hi) {
            // The centre 2 * a + 1 must exceed lo, and 2 * c + 1 must not exceed hi. For lo = 17
            // and hi = 40 this gives a = 9 and c = 19, the centres 19 to 39. A range that holds no
            // centre adds nothing.
            const long a = CeilHalf(lo), c = FloorHalf(hi - 1);
            if (c >= a)
                aIv[n++] = Span{a, c};
        };
        // Top band, the first segment: its square cap reaches H left of the start corner, while
        // the right end stops at R, where the join takes over.
        if (Y > T - H && Y <= T + H)
            add(L - H, R);
        if (Y > T && Y <= B)
            add(R - H, R + H);
        if (Y > B - H && Y <= B + H)
            add(L, R);
        // Left band, the last segment: its cap reaches up to T - H and so completes the start
        // corner, which has no join.
        if (Y > T - H && Y <= B)
            add(L - H, L + H);
        // Bevel at the top right corner: with each row down, Y grows by 2 and the span by one
        // pixel. With the numbers above, Y = 19 gives (40, 42], the single pixel 20.
        if (Y > T - H && Y < T)
            add(R, R + H - T + Y);
        if (Y > B && Y <= B + H) {
            add(R, R + H + B - Y);
            add(L - H + Y - B, L);
        }
        // A handful of spans: sorted by insertion.
        for (int i = 1; i < n; ++i)
            for (int k = i; k > 0 && aIv[k].a < aIv[k - 1].a; --k)
                std::swap(aIv[k], aIv[k - 1]);
        int m = 0;
        for (int i = 0; i < n; ++i) {
            // Spans that merely touch are joined too, hence the + 1: 9..19 and 20..20 become
            // 9..20. As they are sorted by start, a look at the last merged span is enough.
            if (m && aIv[i].a <= pSpans[m - 1].c + 1)
                pSpans[m - 1].c = std::max(pSpans[m - 1].c, aIv[i].c);
            else
                pSpans[m++] = aIv[i];
        }
        return m;
    };
    // Rows between the top and bottom bands hold the side bands alone.
    const long nMidFirst = CeilHalf(T + H), nMidLast = FloorHalf(B - H - 1);
    Span aPrev[8];
    int nPrev = 0, nPrevFirst = 0, nOut = 0;
    // Runs over the rows whose centres lie in the outline. For the numbers above these are 9 to
    // 21, which come out as seven rectangles: one each for rows 9, 10..11, 19, 20 and 21, and two
    // for 12..18.
    for (long j = CeilHalf(T - H), nLast = FloorHalf(B + H - 1); j <= nLast; ++j) {
        Span aSpans[8];
        const int n = rowSpans(2 * j + 1, aSpans);
        // The middle rows are all alike, so the first stands for the whole run: rows 12..18 are
        // one step of 7. Where the top and bottom bands leave no rows between them, each row goes
        // alone.
        const long nRows = j == nMidFirst && nMidLast >= nMidFirst ? nMidLast - nMidFirst + 1 : 1;
        bool bSame = n == nPrev;
        for (int i = 0; bSame && i < n; ++i)
            bSame = aSpans[i].a == aPrev[i].a && aSpans[i].c == aPrev[i].c;
        if (bSame) {
            for (int i = 0; i < n; ++i)
                pOut[nPrevFirst + i].setBottom(pOut[nPrevFirst + i].bottom() + int(nRows));
        } else {
            if (nOut + n > kMaxOutlineRects)
                return -1;
            nPrevFirst = nOut;
            for (int i = 0; i < n; ++i)
                pOut[nOut++] = QRect(QPoint(int(aSpans[i].a), int(j)), QPoint(int(aSpans[i].c), int(j + nRows - 1)));
            std::copy(aSpans, aSpans + n, aPrev);
            nPrev = n;
        }
        j += nRows - 1;
    }
    return nOut;
}

// The points' bounds; each point is added to the key words as its offset
// from the bounds' corner, so a figure moved elsewhere keys the same.
QRect KeptPointWords(const QPoint* pPts, int nCount, QVarLengthArray<quint64, 128>& aWords)
{
    // Needs at least one point, which the callers' count checks ensure. The bounds include both
    // corners, so points from 0 to 512 have a width of 513.
    int l = pPts[0].x(), t = pPts[0].y(), r = l, b = t;
    for (int i = 1; i < nCount; ++i) {
        l = std::min(l, pPts[i].x());
        r = std::max(r, pPts[i].x());
        t = std::min(t, pPts[i].y());
        b = std::max(b, pPts[i].y());
    }
    // The x offset goes in the low 32 bits, the y offset in the high. (10,20), (30,20), (30,40)
    // give (0,0), (20,0), (20,20), as do the same points moved by (100,100).
    for (int i = 0; i < nCount; ++i)
        aWords.append(quint64(quint32(pPts[i].x() - l)) | quint64(quint32(pPts[i].y() - t)) << 32);
    return QRect(QPoint(l, t), QPoint(r, b));
}

} // namespace

void YPLCorePainter::SetWindowsForm(bool bOn)
{
    s_bWindowsForm = bOn;
}

qint64 YPLCorePainter::KeptOutlinesLaid()
{
    return t_nKeptOutlinesLaid;
}

qint64 YPLCorePainter::KeptFiguresLaid()
{
    return t_nKeptFiguresLaid;
}

bool YPLCorePainter::IsWindowsForm()
{
    return s_bWindowsForm;
}

YPLCorePainter::YPLCorePainter() = default;

YPLCorePainter::~YPLCorePainter() = default;

void YPLCorePainter::SetLineColor()
{
    // Changes maPen alone and keeps its colour and width. Unlike SetPen, the colour setters don't
    // touch the painter, which sees the change when the pen is next sent.
    maPen.setStyle(Qt::NoPen);
}

void YPLCorePainter::SetLineColor(quint32 nColor)
{
    maLineColor = Rgb(nColor);
    maPen = QPen(QBrush(maLineColor), 3, Qt::SolidLine);
}

void YPLCorePainter::SetFillColor()
{
    maBrush.setStyle(Qt::NoBrush);
}

void YPLCorePainter::SetFillColor(quint32 nColor)
{
    maBrush = QBrush(Rgb(nColor), Qt::SolidPattern);
}

void YPLCorePainter::SetPen(const QPen& rPen)
{
    maPen = rPen;
    if (mpDC)
        mpDC->setPen(maPen);
}

void YPLCorePainter::SetBrush(const QBrush& rBrush)
{
    maBrush = rBrush;
    if (mpDC)
        mpDC->setBrush(maBrush);
}

void YPLCorePainter::SetFont(const QFont& rFont)
{
    maFont = rFont;
    if (mpDC)
        mpDC->setFont(maFont);
}

void YPLCorePainter::SetROPLineColor(quint16 n)
{
    SetLineColor(n == 0 ? 0 : 0x470000);
}

void YPLCorePainter::SetROPFillColor(quint16 n)
{
    SetFillColor(n == 0 ? 0 : 0x470000);
}

void YPLCorePainter::ImplApplyPenBrush()
{
    mpDC->setPen(maPen);
    mpDC->setBrush(maBrush);
}

void YPLCorePainter::DrawPixel(qint64 nX, qint64 nY)
{
    if (!mpDC)
        return;
    if (mnXORMode) {
        maPen.setColor(maLineColor);
        mpDC->setPen(maPen);
    }
    const QPoint aPt{int(nX), int(nY)};
    mpDC->drawPoints(&aPt, 1);
}

void YPLCorePainter::DrawPixel(qint64 nX, qint64 nY, const QColor& rColor)
{
    if (!mpDC)
        return;
    if (mnXORMode) {
        maPen.setColor(rColor);
        maBrush.setColor(rColor);
    }
    if (!s_bWindowsForm || mbApply)
        ImplApplyPenBrush();
    const QPoint aPt{int(nX), int(nY)};
    mpDC->drawPoints(&aPt, 1);
}

void YPLCorePainter::DrawLine(qint64 nX1, qint64 nY1, qint64 nX2, qint64 nY2)
{
    if (!mpDC)
        return;
    // Axis-parallel lines reach one pixel further in the drawing direction.
    if (nX1 == nX2)
        nY2 += nY1 <= nY2 ? 1 : -1;
    else if (nY1 == nY2)
        nX2 += nX1 <= nX2 ? 1 : -1;
    // By now a line from (0,0) to (0,10) ends at (0,11), and one from (0,10) to (0,0) at (0,-1). A
    // diagonal line keeps its end, and a line of no length grows downwards by one.
    if (s_bWindowsForm) {
        ImplOutline([&] { mpDC->drawLine(int(nX1), int(nY1), int(nX2), int(nY2)); });
        return;
    }
    ImplApplyPenBrush();
    mpDC->drawLine(int(nX1), int(nY1), int(nX2), int(nY2));
}

void YPLCorePainter::DrawRect(qint64 nX, qint64 nY, qint64 nWidth, qint64 nHeight)
{
    if (!mpDC)
        return;
    if (!s_bWindowsForm)
        ImplApplyPenBrush();
    // Built from inclusive corners: x = 10 and width 5 give 10..14. A width of zero puts the right
    // corner before the left one; ImplKeptRect refuses such a rectangle and Qt gets it.
    const QRect aRect(QPoint(int(nX), int(nY)), QPoint(int(nX + nWidth - 1), int(nY + nHeight - 1)));
    if (!ImplKeptRect(aRect))
        mpDC->drawRect(aRect);
}

void YPLCorePainter::DrawPolyLine(quint64 nPoints, const GVPPoint* pPtAry)
{
    if (!mpDC)
        return;
    if (s_bWindowsForm) {
        if (!ImplFillRectOutline(nPoints, pPtAry))
            ImplOutline([&] {
                const QtPoints aPts(nPoints, pPtAry);
                mpDC->drawPolyline(aPts.Data(), aPts.Count());
            });
        return;
    }
    // Pen and brush go first, because both short cuts below read the pen back from the painter.
    ImplApplyPenBrush();
    if (!ImplFillRectOutline(nPoints, pPtAry)) {
        const QtPoints aPts(nPoints, pPtAry);
        if (!ImplKeptOutline(aPts.Data(), aPts.Count()))
            mpDC->drawPolyline(aPts.Data(), aPts.Count());
    }
}

bool YPLCorePainter::ImplKeptOutline(const QPoint* pPts, int nCount) const
{
    if (nCount < 2 || nCount > kKeptPoints)
        return false;
    QVarLengthArray<quint64, 128> aWords;
    aWords.append(quint64(nCount));
    const QRect bounds = KeptPointWords(pPts, nCount, aWords);
    if (!ImplKeptFigure(bounds, kKeptPolyline, aWords.constData(), aWords.size(),
                        [&](QPainter* q) {
                            q->drawPolyline(pPts, nCount);
                        }))
        return false;
    ++t_nKeptOutlinesLaid;
    return true;
}

bool YPLCorePainter::ImplKeptPolygon(const QPoint* pPts, int nCount, Qt::FillRule eRule) const
{
    if (nCount < 3 || nCount > kKeptPoints)
        return false;
    QVarLengthArray<quint64, 128> aWords;
    // The fill rule belongs in the key, since the same points can fill differently under odd-even
    // and winding.
    aWords.append(quint64(nCount) | quint64(eRule) << 32);
    const QRect bounds = KeptPointWords(pPts, nCount, aWords);
    return ImplKeptFigure(bounds, kKeptPolygon, aWords.constData(), aWords.size(),
                          [&](QPainter* q) {
                              q->drawPolygon(pPts, nCount, eRule);
                          });
}

bool YPLCorePainter::ImplKeptRect(const QRect& rRect) const
{
    if (!rRect.isValid())
        return false;
    // The geometry words hold only the size; the position reaches ImplKeptFigure through the
    // bounds. The kind in the key separates a rectangle from an ellipse of the same size.
    const quint64 aWords[1] = { quint64(quint32(rRect.width())) | quint64(quint32(rRect.height())) << 32 };
    return ImplKeptFigure(rRect, kKeptRect, aWords, 1, [&](QPainter* q) {
        q->drawRect(rRect);
    });
}

bool YPLCorePainter::ImplKeptEllipse(const QRect& rRect) const
{
    if (!rRect.isValid())
        return false;
    const quint64 aWords[1] = { quint64(quint32(rRect.width())) | quint64(quint32(rRect.height())) << 32 };
    return ImplKeptFigure(rRect, kKeptEllipse, aWords, 1, [&](QPainter* q) { q->drawEllipse(rRect); });
}

bool YPLCorePainter::ImplKeptRoundRect(const QRectF& rRect, qreal fXRound, qreal fYRound, Qt::SizeMode eMode) const
{
    // Whole units only, as for paths.
    const QRect aRect = rRect.toRect();
    if (rRect.isEmpty() || QRectF(aRect) != rRect)
        return false;
    const quint64 aWords[4] = { quint64(quint32(aRect.width())) | quint64(quint32(aRect.height())) << 32,
                                GVKeptPixels::KeyBits(fXRound), GVKeptPixels::KeyBits(fYRound), quint64(eMode) };
    // A QRect 20 wide from 10 ends at 29, while the QRectF ends at 30; the extra pixel brings the
    // bounds to the real edge.
    return ImplKeptFigure(aRect.adjusted(0, 0, 1, 1), kKeptRoundRect, aWords, 4,
                          [&](QPainter* q) { q->drawRoundedRect(rRect, fXRound, fYRound, eMode); });
}

bool YPLCorePainter::ImplKeptPath(const QPainterPath& rPath) const
{
    const int nCount = rPath.elementCount();
    if (nCount < 2 || nCount > kKeptPoints)
        return false;
    // Whole units only: a fraction might round otherwise once moved.
    qreal fL = rPath.elementAt(0).x, fT = rPath.elementAt(0).y, fR = fL, fB = fT;
    for (int i = 0; i < nCount; ++i) {
        const QPainterPath::Element& e = rPath.elementAt(i);
        // The comparison with floor also refuses NaN, and the limit of 65536 keeps the casts to
        // int below within range.
        if (e.x != std::floor(e.x) || e.y != std::floor(e.y) || std::fabs(e.x) > kOutlineCoordLimit
            || std::fabs(e.y) > kOutlineCoordLimit)
            return false;
        fL = std::min(fL, e.x);
        fR = std::max(fR, e.x);
        fT = std::min(fT, e.y);
        fB = std::max(fB, e.y);
    }
    const int l = int(fL), t = int(fT);
    QVarLengthArray<quint64, 128> aWords;
    aWords.append(quint64(nCount) | quint64(rPath.fillRule()) << 32);
    for (int i = 0; i < nCount; ++i) {
        const QPainterPath::Element& e = rPath.elementAt(i);
        // The x offset takes bits 0 to 31, the y offset 32 to 61 and the element type 62 and 63.
        // Offsets are at most 131072, so the mask cuts nothing off, and Qt's four types, 0 to 3,
        // fit in two bits.
        aWords.append(quint64(quint32(int(e.x) - l)) | quint64(quint32(int(e.y) - t) & 0x3FFFFFFF) << 32
                      | quint64(e.type) << 62);
    }
    return ImplKeptFigure(QRect(QPoint(l, t), QPoint(int(fR), int(fB))), kKeptPath, aWords.constData(),
                          aWords.size(), [&](QPainter* q) {
                              q->drawPath(rPath);
                          });
}

// Returns true only once the whole figure is on the target; on false nothing was laid down and the
// caller must draw it. It refuses what can't be kept, builds a key from painter state and
// geometry, finds or makes the masks, and then lays them down. pGeometry must describe the shape
// without its position, which comes from rBounds.
bool YPLCorePainter::ImplKeptFigure(const QRect& rBounds, int eKind, const quint64* pGeometry, int nWords,
                                    const std::function<void(QPainter*)>& draw) const
{
    if (mnXORMode || !mpDC)
        return false;
    // Placed by whole pixels, kept pixels serve the figure at other places
    // too; else only at the very place and transform they were made at.
    const bool bMoves = GVKeptPixels::Placed(mpDC);
    if (!bMoves && !GVKeptPixels::PlacedInPlace(mpDC))
        return false;
    const bool bOutline = eKind == kKeptPolyline;
    // The bounds count both edges, so an extent of 512 has a width of 513 and still passes.
    if (rBounds.width() > kKeptSize + 1 || rBounds.height() > kKeptSize + 1)
        return false;
    const QPen aPen = mpDC->pen();
    const bool bPen = aPen.style() != Qt::NoPen;
    if (bPen
        && (aPen.style() != Qt::SolidLine || aPen.brush().style() != Qt::SolidPattern
            || aPen.brush().color().alpha() != 255))
        return false;
    if (!bPen && bOutline)
        return false;
    // A polyline takes no brush; a figure only none or an opaque solid one.
    const QBrush aBrush = bOutline ? QBrush(Qt::NoBrush) : mpDC->brush();
    const bool bBrush = aBrush.style() != Qt::NoBrush;
    if (bBrush && (aBrush.style() != Qt::SolidPattern || aBrush.color().alpha() != 255))
        return false;
    if (!bPen && !bBrush)
        return false;
    const int l = rBounds.left(), t = rBounds.top();
    // Half the pen round the figure; square caps and miters reach further.
    const bool bMiter = aPen.joinStyle() == Qt::MiterJoin || aPen.joinStyle() == Qt::SvgMiterJoin;
    // Pens under one unit count as one. For width 3 with a bevel join, fHalf = 1.5, fFar = 1.5 *
    // 1.414 = 2.12 and nReach = 3 + 2 = 5, so the box grows by 5 on each side.
    const double fHalf = bPen ? std::max(1.0, aPen.widthF()) / 2 : 0.5;
    const double fFar = fHalf * std::max(M_SQRT2, bMiter ? aPen.miterLimit() : 1.0);
    if (!(fFar < kKeptPenReach))
        return false;
    const int nReach = int(std::ceil(fFar)) + 2;
    const QRect aLogical = rBounds.adjusted(-nReach, -nReach, nReach, nReach);
    const QTransform aXf = mpDC->deviceTransform();
    const QPoint aShift(int(aXf.dx()), int(aXf.dy()));
    const QRect aBox = bMoves ? aLogical.translated(aShift) : aXf.mapRect(QRectF(aLogical)).toAlignedRect().adjusted(-1, -1, 1, 1);
    QImage* pTarget = GVKeptPixels::Target(mpDC, aBox);
    if (!pTarget)
        return false;
    QVarLengthArray<quint64, 160> aWords;
    aWords.append(quint64(mpDC->renderHints()) | quint64(eKind) << 32 | quint64(bMoves) << 40);
    QPoint aAt;
    if (bMoves) {
        // The pen strokes in the painter's units and the device adds the
        // shift: both must keep their roundings for the pixels to move along.
        int nPlaceX = 0, nPlaceY = 0, nUnitX = 0, nUnitY = 0;
        aAt = QPoint(GVKeptPixels::PlaceOf(aBox.left(), aBox.right(), nPlaceX),
                     GVKeptPixels::PlaceOf(aBox.top(), aBox.bottom(), nPlaceY));
        GVKeptPixels::PlaceOf(aLogical.left(), aLogical.right(), nUnitX);
        GVKeptPixels::PlaceOf(aLogical.top(), aLogical.bottom(), nUnitY);
        aWords.append(quint64(qint64(nPlaceX)));
        aWords.append(quint64(qint64(nPlaceY)));
        aWords.append(quint64(qint64(nUnitX)));
        aWords.append(quint64(qint64(nUnitY)));
    } else {
        // In place, scale, offset and the figure's corner all go into the key, so a move by a
        // single pixel asks for other masks.
        for (qreal f : { aXf.m11(), aXf.m22(), aXf.dx(), aXf.dy() })
            aWords.append(GVKeptPixels::KeyBits(f));
        aWords.append(quint64(quint32(l)) | quint64(quint32(t)) << 32);
    }
    if (bPen) {
        aWords.append(GVKeptPixels::KeyBits(aPen.widthF()));
        aWords.append(quint64(aPen.capStyle()) | quint64(aPen.joinStyle()) << 16 | quint64(aPen.isCosmetic()) << 32);
        aWords.append(GVKeptPixels::KeyBits(aPen.miterLimit()));
        aWords.append(aPen.color().rgba64());
    } else {
        aWords.append(~quint64(0));
    }
    aWords.append(bBrush ? quint64(aBrush.color().rgba64()) : ~quint64(0));
    aWords.append(pGeometry, nWords);
    // Partly covered pixels blend with what lies under them: a fill and the
    // stroke over it are kept apart, each blending a pixel once.
    const bool bSmooth = mpDC->testRenderHint(QPainter::Antialiasing);
    const bool bApart = !bMoves && bPen && bBrush && bSmooth;
    // Thin and cosmetic pens are drawn pixel by pixel, clipped and stepped
    // from where they enter the device, a pixel where segments meet blended
    // twice: left to Qt.
    if (!bMoves && bPen
        && (aPen.isCosmetic() || aPen.widthF() * std::max(std::fabs(aXf.m11()), std::fabs(aXf.m22())) <= 1.5))
        return false;
    // With two parts, part 0 is the fill without the pen and part 1 the stroke without the brush.
    // Their keys differ only in the last word, the part number.
    const int nParts = bApart ? 2 : 1;
    KeptStore& rKept = bOutline ? KeptOutlines() : KeptFigures();
    const QPoint aFrom = bMoves ? QPoint(l, t) + aShift : QPoint();
    GVKeptPixels::MaskPtr aMasks[2];
    bool bMissing = false;
    for (int i = 0; i < nParts; ++i) {
        aWords.append(quint64(i));
        // Looked up in place; copied where it is kept.
        const QByteArray aKey = QByteArray::fromRawData(reinterpret_cast<const char*>(aWords.constData()),
                                                        int(aWords.size() * sizeof(quint64)));
        // aKey borrows the memory of aWords, so it must not be used once the part number is taken
        // off below.
        aMasks[i] = rKept.store.Find(aKey);
        if (!aMasks[i]) {
            // A figure drawn once is drawn; past what the store holds,
            // figures made and not laid down again are drawn until some are.
            if (!rKept.store.DrawnBefore(qHash(aKey)) || rKept.debt > rKept.cap)
                bMissing = true;
            // After a missing part no further one is made, but the loop still asks the store about
            // it.
            if (!bMissing) {
                const QPen aPartPen = bApart && i == 0 ? QPen(Qt::NoPen) : aPen;
                const QBrush aPartBrush = bApart && i == 1 ? QBrush(Qt::NoBrush) : aBrush;
                const auto partDraw = [&](QPainter* q) {
                    q->setPen(aPartPen);
                    q->setBrush(aPartBrush);
                    draw(q);
                };
                aMasks[i] = bMoves ? GVKeptPixels::Make(mpDC, aBox, aAt, aFrom, partDraw)
                                   : GVKeptPixels::MakeInPlace(mpDC, aBox, partDraw);
                rKept.store.Add(aKey, aMasks[i]);
                rKept.debt += aMasks[i]->bytes();
            }
        }
        aWords.removeLast();
    }
    if (bMissing)
        return false;
    // All parts are tested before the first is laid down: a fill laid down here and then drawn
    // again by the caller would blend its edge pixels twice.
    for (int i = 0; i < nParts; ++i)
        if (!aMasks[i]->keep)
            return false;
    for (int i = 0; i < nParts; ++i) {
        GVKeptPixels::LayDown(*pTarget, aFrom, *aMasks[i]);
        rKept.debt = std::max<qint64>(0, rKept.debt - aMasks[i]->bytes());
    }
    if (!bOutline)
        ++t_nKeptFiguresLaid;
    return true;
}

// Serves only a closed rectangle of five points that starts at the top left and runs right, down,
// left and up. One that is empty, starts elsewhere or runs the other way is refused, because the
// caps and joins in RectOutlineRects are placed for this order.
bool YPLCorePainter::ImplFillRectOutline(quint64 nPoints, const GVPPoint* p) const
{
    if (nPoints != 5 || p[0] != p[4] || p[0].y != p[1].y || p[1].x != p[2].x || p[2].y != p[3].y
        || p[3].x != p[0].x || p[0].x >= p[1].x || p[0].y >= p[2].y)
        return false;
    const QPen& rPen = mpDC->pen();
    const QBrush& rPenBrush = rPen.brush();
    const qreal fWidth = rPen.widthF();
    if (rPen.style() != Qt::SolidLine || rPen.isCosmetic() || fWidth < 2 || fWidth > 1000
        || fWidth != std::floor(fWidth) || rPen.capStyle() != Qt::SquareCap || rPen.joinStyle() != Qt::BevelJoin
        || rPenBrush.style() != Qt::SolidPattern || rPenBrush.color().alpha() != 255)
        return false;
    // The fills stand in for the raster engine's own pixels, so other engines, smoothing, partial
    // opacity, other composition modes and scaled devices are refused.
    if (mnXORMode || !mpDC->isActive() || !mpDC->paintEngine() || mpDC->paintEngine()->type() != QPaintEngine::Raster
        || mpDC->testRenderHint(QPainter::Antialiasing) || mpDC->opacity() != 1.0
        || mpDC->compositionMode() != QPainter::CompositionMode_SourceOver
        || mpDC->device()->devicePixelRatioF() != 1.0)
        return false;
    const QTransform aXf = mpDC->combinedTransform();
    if (aXf.type() > QTransform::TxTranslate || aXf.dx() != std::floor(aXf.dx()) || aXf.dy() != std::floor(aXf.dy())
        || std::fabs(aXf.dx()) > kOutlineCoordLimit || std::fabs(aXf.dy()) > kOutlineCoordLimit)
        return false;
    // Whole translations move the pixels along; far out Qt's engine works otherwise.
    const long nDx = long(aXf.dx()), nDy = long(aXf.dy());
    const long l = p[0].x, t = p[0].y, r = p[1].x, b = p[2].y;
    // The limit holds for device coordinates, with the translation added: x = 65000 passes at dx =
    // 0 but not at dx = 1000.
    if (std::labs(l + nDx) > kOutlineCoordLimit || std::labs(t + nDy) > kOutlineCoordLimit
        || std::labs(r + nDx) > kOutlineCoordLimit || std::labs(b + nDy) > kOutlineCoordLimit)
        return false;
    QRect aRects[kMaxOutlineRects];
    // Worked out without the translation, which fillRect applies. All rectangles are known before
    // the first is filled, so a negative count leaves the target as it was.
    const int n = RectOutlineRects(l, t, r, b, long(fWidth), aRects);
    if (n < 0)
        return false;
    const QColor aColor = rPenBrush.color();
    for (int i = 0; i < n; ++i)
        mpDC->fillRect(aRects[i], aColor);
    return true;
}

// Answers from maPen, not from the painter's pen, and draws nothing. Without a pen there is no
// stroke to cover, so the answer is true. Otherwise it asks for much the same state as
// ImplFillRectOutline, but doesn't look at the pen's width or the paint engine.
bool YPLCorePainter::OutlineCoversEdgeStroke() const
{
    if (!mpDC || mnXORMode || !mpDC->isActive())
        return false;
    if (maPen.style() == Qt::NoPen)
        return true;
    const QBrush& rPenBrush = maPen.brush();
    return rPenBrush.style() == Qt::SolidPattern && rPenBrush.color().alpha() == 255
        && maPen.capStyle() == Qt::SquareCap && maPen.joinStyle() == Qt::BevelJoin
        && !mpDC->testRenderHint(QPainter::Antialiasing) && mpDC->opacity() == 1.0
        && mpDC->compositionMode() == QPainter::CompositionMode_SourceOver
        && mpDC->combinedTransform().type() <= QTransform::TxTranslate
        && mpDC->device()->devicePixelRatioF() == 1.0;
}

void YPLCorePainter::DrawPolygon(quint64 nPoints, const GVPPoint* pPtAry)
{
    if (!mpDC)
        return;
    // Fill-only counts outside Windows form alone: the painter loses its pen while maPen stays, so
    // the next ImplApplyPenBrush brings it back. In Windows form pen and brush are sent only if
    // mbApply is set.
    if (mbFillOnly && !s_bWindowsForm) {
        mpDC->setPen(Qt::NoPen);
        mpDC->setBrush(maBrush);
    } else if (!s_bWindowsForm || mbApply) {
        ImplApplyPenBrush();
    }
    const QtPoints aPts(nPoints, pPtAry);
    if (!ImplKeptPolygon(aPts.Data(), aPts.Count(), meFillRule))
        mpDC->drawPolygon(aPts.Data(), aPts.Count(), meFillRule);
}

// A path keeps its own rule unless a shape asked for the winding one.
void YPLCorePainter::ImplDrawPathByRule(const QPainterPath& rPath)
{
    if (meFillRule == Qt::WindingFill && rPath.fillRule() != Qt::WindingFill) {
        QPainterPath aPath(rPath);
        aPath.setFillRule(Qt::WindingFill);
        if (!ImplKeptPath(aPath))
            mpDC->drawPath(aPath);
    } else if (!ImplKeptPath(rPath)) {
        mpDC->drawPath(rPath);
    }
}

void YPLCorePainter::DrawPolyPolygon(const QPainterPath& rPath)
{
    if (!mpDC)
        return;
    if (!s_bWindowsForm || mbApply)
        ImplApplyPenBrush();
    ImplDrawPathByRule(rPath);
}

bool YPLCorePainter::DrawPolyPolygonBezier(const QPainterPath& rPath)
{
    if (!s_bWindowsForm) {
        DrawPolyPolygon(rPath);
        return true;
    }
    if (mpDC)
        ImplOutline([&] { mpDC->drawPath(rPath); });
    return true;
}

// An outline must not cost the following fills their brush.
template <typename Draw>
void YPLCorePainter::ImplOutline(Draw draw)
{
    // Saves the painter's own brush, not maBrush, since the two can differ in Windows form.
    // Kept-pixel calls inside draw read NoBrush from the painter and so handle the outline alone.
    const QBrush aBrush = mpDC->brush();
    mpDC->setBrush(Qt::NoBrush);
    draw();
    mpDC->setBrush(aBrush);
}

namespace {

QRect QtRect(const GVPRect& r)
{
    // right and bottom are exclusive, while QRect's corners are inclusive: left 10 and right 20
    // become 10..19, a width of 10.
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

QRectF QtRectF(const GVPRect& r)
{
    return QRectF(r.left, r.top, qreal(r.right) - r.left, qreal(r.bottom) - r.top);
}

} // namespace

void YPLCorePainter::FillRect(const GVPRect& rRect)
{
    if (mpDC && !ImplKeptRect(QtRect(rRect)))
        mpDC->drawRect(QtRect(rRect));
}

void YPLCorePainter::FrameRect(const GVPRect& rRect)
{
    if (mpDC)
        ImplOutline([&] {
            if (!ImplKeptRect(QtRect(rRect)))
                mpDC->drawRect(QtRect(rRect));
        });
}

void YPLCorePainter::FillEllipse(const GVPRect& rRect)
{
    if (mpDC && !ImplKeptEllipse(QtRect(rRect)))
        mpDC->drawEllipse(QtRect(rRect));
}

void YPLCorePainter::FrameEllipse(const GVPRect& rRect)
{
    if (mpDC)
        ImplOutline([&] {
            if (!ImplKeptEllipse(QtRect(rRect)))
                mpDC->drawEllipse(QtRect(rRect));
        });
}

void YPLCorePainter::FillRoundRect(const GVPRect& rRect, qint64 nXRound, qint64 nYRound, Qt::SizeMode eMode)
{
    if (mpDC && !ImplKeptRoundRect(QtRectF(rRect), qreal(nXRound), qreal(nYRound), eMode))
        mpDC->drawRoundedRect(QtRectF(rRect), qreal(nXRound), qreal(nYRound), eMode);
}

void YPLCorePainter::FrameRoundRect(const GVPRect& rRect, qint64 nXRound, qint64 nYRound, Qt::SizeMode eMode)
{
    if (mpDC)
        ImplOutline([&] {
            if (!ImplKeptRoundRect(QtRectF(rRect), qreal(nXRound), qreal(nYRound), eMode))
                mpDC->drawRoundedRect(QtRectF(rRect), qreal(nXRound), qreal(nYRound), eMode);
        });
}

void YPLCorePainter::DrawText(qint64 nX, qint64 nY, const QString& rText)
{
    if (!mpDC)
        return;
    mpDC->setFont(maFont);
    mpDC->drawText(QPoint(int(nX), int(nY)), rText);
}

bool YPLCorePainter::DrawPath(const QPainterPath& rPath)
{
    if (mpDC)
        ImplDrawPathByRule(rPath);
    return true;
}

bool YPLCorePainter::FillPath(const QPainterPath& rPath)
{
    return DrawPath(rPath);
}

bool YPLCorePainter::DrawPolyLineBezier(quint64 nPoints, const GVPPoint* pPtAry, const quint8* pFlgAry)
{
    if (mpDC)
        ImplRenderPath(mpDC, nPoints, pPtAry, pFlgAry);
    return true;
}

bool YPLCorePainter::DrawPolygonBezier(quint64 nPoints, const GVPPoint* pPtAry, const quint8* pFlgAry)
{
    if (!mpDC)
        return false;
    // Up to 32 points stay on the stack. Both buffers need nPoints entries, as ImplPreparePolyDraw
    // writes one point and one type for each input point.
    tagPOINT aStackPts[32];
    quint8 aStackTypes[32];
    std::vector<tagPOINT> aHeapPts;
    std::vector<quint8> aHeapTypes;
    tagPOINT* pPts = aStackPts;
    quint8* pTypes = aStackTypes;
    if (nPoints > 32) {
        aHeapPts.resize(nPoints);
        aHeapTypes.resize(nPoints);
        pPts = aHeapPts.data();
        pTypes = aHeapTypes.data();
    }
    // The single contour is passed as arrays of length one. A null pFlgAry still works: the callee
    // finds the null inside the array and makes straight lines only.
    ImplPreparePolyDraw(true, 1, &nPoints, &pPtAry, &pFlgAry, pPts, pTypes);
    XGVPPolyDrawG(mpDC, pPts, pTypes, qint32(nPoints));
    // The caller then also draws the flattened polygon.
    return false;
}

bool YPLCorePainter::DrawEPS(qint64, qint64, qint64, qint64, void*, quint64)
{
    return false;
}

void YPLCorePainter::CopyBits(const XTwoRect*, YPLCorePainter*) {}

quint32 YPLCorePainter::GetPixel(qint64, qint64)
{
    return 0;
}

void YPLCorePainter::Invert(qint64 nX, qint64 nY, qint64 nWidth, qint64 nHeight, quint16)
{
    if (!mpDC)
        return;
    // Draws a black dotted frame and reads no pixels. Pen and empty brush are set on the painter
    // alone, so maPen and maBrush come back at the next ImplApplyPenBrush.
    mpDC->setPen(QPen(QBrush(QColor(0, 0, 0, 255)), 1, Qt::DotLine));
    mpDC->setBrush(Qt::NoBrush);
    mpDC->drawRect(QRect(QPoint(int(nX), int(nY)), QPoint(int(nX + nWidth - 1), int(nY + nHeight - 1))));
}

void YPLCorePainter::Invert(quint64 nPoints, const GVPPoint* pPtAry, quint16)
{
    if (!mpDC)
        return;
    mpDC->setPen(QPen(QBrush(QColor(0, 0, 0, 255)), 1, Qt::SolidLine));
    const QtPoints aPts(nPoints, pPtAry);
    if (!ImplKeptPolygon(aPts.Data(), aPts.Count(), Qt::OddEvenFill))
        mpDC->drawPolygon(aPts.Data(), aPts.Count(), Qt::OddEvenFill);
}

void YPLCorePainter::GetResolution(qint64& rX, qint64& rY)
{
    GetScreenFontResolution(rX, rY);
}

void YPLCorePainter::GetScreenFontResolution(qint64& rX, qint64& rY)
{
    const QScreen* pScreen = QGuiApplication::primaryScreen();
    // The size of the whole virtual desktop, not dots per inch; without a screen the empty QRect
    // gives 0 by 0.
    const QRect aGeo = pScreen ? pScreen->virtualGeometry() : QRect();
    rX = aGeo.width();
    rY = aGeo.height();
}

bool ImplIsSysColorEntry(quint32)
{
    return false;
}

void ImplRenderPath(CDC* pDC, quint64 nPoints, const GVPPoint* pPtAry, const quint8* pFlgAry)
{
    if (!nPoints)
        return;
    QPainterPath aPath;
    aPath.moveTo(F(pPtAry[0]));
    for (quint64 i = 1; i < nPoints;) {
        // Flag 2 marks a control point; without flags all points are corners. Four points with
        // flags 0, 2, 2, 0 become a moveTo and one cubicTo over the last three.
        const quint8 nFlag = pFlgAry ? pFlgAry[i] : 0;
        if (nFlag != 2) {
            aPath.lineTo(F(pPtAry[i]));
            ++i;
        } else if (nPoints - i > 2) {
            aPath.cubicTo(F(pPtAry[i]), F(pPtAry[i + 1]), F(pPtAry[i + 2]));
            i += 3;
        } else {
            ++i;
        }
    }
    pDC->drawPath(aPath);
}

// Writes the contours one after another, so both buffers need room for the sum of the counts in
// pPoints. Type 6 starts a contour, 2 is a line and 4 a curve point; an empty contour writes
// nothing.
void ImplPreparePolyDraw(bool bClose, quint64 nPoly, const quint64* pPoints,
                         const GVPPoint* const* pPtAry, const quint8* const* pFlgAry,
                         tagPOINT* pPolyDrawPts, quint8* pPolyDrawTypes)
{
    for (quint64 nPolyIdx = 0; nPolyIdx < nPoly; ++nPolyIdx) {
        const quint64 n = pPoints[nPolyIdx];
        if (!n)
            continue;
        const GVPPoint* pPts = pPtAry[nPolyIdx];
        const quint8* pFlags = pFlgAry ? pFlgAry[nPolyIdx] : nullptr;
        auto put = [&](quint64 k, quint8 nType) {
            pPolyDrawPts->x = pPts[k].x;
            pPolyDrawPts->y = pPts[k].y;
            *pPolyDrawTypes = nType;
            ++pPolyDrawPts;
            ++pPolyDrawTypes;
        };
        put(0, 6);
        for (quint64 k = 1; k < n;) {
            // A curve needs two control points and then a point that isn't one, all inside the
            // contour. Otherwise the point becomes a line, even if it is a stray control point.
            if (pFlags && k + 2 < n && pFlags[k] == 2 && pFlags[k + 1] == 2 && pFlags[k + 2] != 2) {
                put(k, 4);
                put(k + 1, 4);
                put(k + 2, 4);
                k += 3;
            } else {
                put(k, 2);
                ++k;
            }
        }
        // put has moved the pointer one past the contour's last entry. Adding 1 turns a closing
        // line's 2 into 3: a triangle without flags becomes 6, 2, 3.
        if (bClose)
            pPolyDrawTypes[-1] += 1;
    }
}

void XGVPPolyDrawG(CDC* pDC, const tagPOINT* pPts, const quint8* pTypes, qint32 nCount)
{
    // aWork holds the contour being built, aResult the finished ones. They are drawn in one call,
    // so under the path's default odd-even rule an inner contour cuts a hole.
    QPainterPath aWork;
    QPainterPath aResult;
    bool bFigure = false;
    QPointF aFirst;
    auto closeFigure = [&] {
        aWork.closeSubpath();
        aResult.addPath(aWork);
        aWork = QPainterPath();
        bFigure = false;
    };
    qint32 i = 0;
    for (; i < nCount; ++i) {
        switch (pTypes[i]) {
        case 6:
            if (bFigure && i > 0)
                aWork.closeSubpath();
            bFigure = true;
            aFirst = F(pPts[i]);
            aWork.moveTo(aFirst);
            break;
        case 2:
            aWork.lineTo(F(pPts[i]));
            break;
        case 3:
            aWork.lineTo(F(pPts[i]));
            if (bFigure)
                closeFigure();
            break;
        case 4:
        case 5: {
            const bool bClose = pTypes[i] == 5;
            if (i + 2 < nCount)
                aWork.cubicTo(F(pPts[i]), F(pPts[i + 1]), F(pPts[i + 2]));
            i += 2;
            if (bClose && bFigure)
                closeFigure();
            break;
        }
        default:
            break;
        }
    }
    // A figure still open at the end is closed with a line to its start. The types 6, 2, 3 don't
    // get here, as the 3 has already closed the figure, and a lone start point adds nothing.
    if (bFigure && i > 1) {
        aWork.lineTo(aFirst);
        aWork.closeSubpath();
        aResult.addPath(aWork);
    }
    pDC->drawPath(aResult);
}
