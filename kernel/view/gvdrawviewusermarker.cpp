/*
 * Holds a single marker figure (a point, rectangle, polygon or curved outline) and shows it on top
 * of a view by inverting pixels, so the same drawing both paints and erases it. Setters that alter
 * the figure or its looks go through ImpChange, which hides a shown marker, applies the change and
 * shows it again. Show and Hide lead through ImpDraw, which picks the painter, to Draw, which does
 * the inverting. Erasing works only while the figure, looks and animation step are still those
 * last drawn, so they must not be altered behind a visible marker. Animation ticks enter through
 * DoAnimateOneStep, which erases at the old step and redraws at the new one.
 */
#include "kernel/view/gvdrawviewusermarker.h"

#include "kernel/geometry/gvprect.h"
#include "kernel/geometry/yplpolygon.h"
#include "kernel/geometry/yplpolypolygon.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/xpolyflatten.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvbaseview.h"
#include "kernel/view/gvpageview.h"

#include <QtGui/QPainter>
#include <QtGui/QPolygon>

// Registers with the view at once but draws nothing; the marker stays off screen until Show.
CGVDrawViewUserMarker::CGVDrawViewUserMarker(CGVBaseView* view)
    : m_pView(view)
{
    if (m_pView)
        m_pView->ImpInsertUserMarker(this);
}

CGVDrawViewUserMarker::~CGVDrawViewUserMarker()
{
    // Hide has to come first: erasing needs both the view pointer and the figure, which the next
    // steps give up.
    if (m_bVisible)
        Hide();
    if (m_pView)
        m_pView->ImpRemoveUserMarker(this);
    ImpDelGeometrics();
}

// Frees whichever figure is held. The pointers go back to null because the setters read null as
// "not this kind", and because this also runs when the figure changes kind, long before
// destruction.
void CGVDrawViewUserMarker::ImpDelGeometrics()
{
    delete m_pPoint;
    delete m_pRect;
    delete m_pPoly;
    delete m_pPolyPoly;
    delete m_pXPoly;
    delete m_pXPolyPoly;
    m_pPoint = nullptr;
    m_pRect = nullptr;
    m_pPoly = nullptr;
    m_pPolyPoly = nullptr;
    m_pXPoly = nullptr;
    m_pXPolyPoly = nullptr;
}

template <typename Change>
void CGVDrawViewUserMarker::ImpChange(Change change)
{
    // Remembers whether the marker was on screen, so a hidden one is changed without any drawing.
    // Calls may nest: the outer call has already hidden the marker, so an inner one sees it
    // hidden, just applies its change, and the outer one redraws once at the end.
    const bool shown = m_bVisible != 0;
    if (shown)
        Hide();
    change();
    if (shown)
        Show();
}

void CGVDrawViewUserMarker::Show()
{
    // Drawing a second time would invert the pixels back and wipe the marker, so a shown marker is
    // left alone.
    if (m_bVisible)
        return;
    m_nAnimateDelayCountDown = m_nAnimateDelay;
    // With a start delay the pulse begins again from step 0. Without one the step reached earlier
    // is kept, so a marker hidden and shown by ImpChange goes on pulsing from where it was.
    if (m_nAnimateDelay != 0) {
        m_nAnimateStep = 0;
        if (m_bAnimateToAndFro)
            m_bAnimateBackwards = false;
    }
    m_nAnimateSpeedCountDown = m_nAnimateSpeed;
    ImpDraw(0, 0);
    m_bVisible = 1;
}

void CGVDrawViewUserMarker::Hide()
{
    if (!m_bVisible)
        return;
    // Erases by repeating the drawing, so the figure, looks and step must still match what Show or
    // the last animation step drew.
    ImpDraw(1, 0);
    m_bVisible = 0;
}

void CGVDrawViewUserMarker::SetView(CGVBaseView* view)
{
    if (view == m_pView)
        return;
    // Runs inside ImpChange so that the marker is erased through the old view and drawn through
    // the new one. With a null view nothing is drawn, yet the marker still counts as visible and
    // appears once a view is set.
    ImpChange([&] {
        if (m_pView)
            m_pView->ImpRemoveUserMarker(this);
        m_pView = view;
        if (m_pView)
            m_pView->ImpInsertUserMarker(this);
    });
}

// ---- geometry ----

namespace {

template <typename T>
bool SameAs(const T* held, const T& given)
{
    // A null held figure never matches, so the first figure of a kind is always taken; an equal
    // one lets the setter return without a flicker.
    return held && *held == given;
}

} // namespace

void CGVDrawViewUserMarker::SetPoint(const GVPPoint& point)
{
    if (SameAs(m_pPoint, point))
        return;
    ImpChange([&] {
        if (m_pPoint) {
            *m_pPoint = point;
        } else {
            // The marker holds a figure of another kind, or none. Clearing everything before
            // creating the new one keeps at most one of the six pointers set, and the other
            // setters follow the same pattern.
            ImpDelGeometrics();
            m_pPoint = new GVPPoint(point);
        }
    });
}

void CGVDrawViewUserMarker::SetRectangle(const GVPRect& rect)
{
    if (SameAs(m_pRect, rect))
        return;
    ImpChange([&] {
        if (m_pRect) {
            *m_pRect = rect;
        } else {
            ImpDelGeometrics();
            m_pRect = new GVPRect(rect);
        }
    });
}

void CGVDrawViewUserMarker::SetPolygon(const YPLPolygon& polygon)
{
    if (SameAs(m_pPoly, polygon))
        return;
    ImpChange([&] {
        if (m_pPoly) {
            *m_pPoly = polygon;
        } else {
            ImpDelGeometrics();
            m_pPoly = new YPLPolygon(polygon);
        }
    });
}

void CGVDrawViewUserMarker::SetPolyPolygon(const YPLPolyPolygon& polyPolygon)
{
    if (SameAs(m_pPolyPoly, polyPolygon))
        return;
    ImpChange([&] {
        if (m_pPolyPoly) {
            *m_pPolyPoly = polyPolygon;
        } else {
            ImpDelGeometrics();
            m_pPolyPoly = new YPLPolyPolygon(polyPolygon);
        }
    });
}

void CGVDrawViewUserMarker::SetXPolygon(const YPLXPolygon& xpolygon)
{
    if (SameAs(m_pXPoly, xpolygon))
        return;
    ImpChange([&] {
        if (m_pXPoly) {
            *m_pXPoly = xpolygon;
        } else {
            ImpDelGeometrics();
            m_pXPoly = new YPLXPolygon(xpolygon);
        }
    });
}

void CGVDrawViewUserMarker::SetXPolyPolygon(const YPLXPolyPolygon& xpolyPolygon)
{
    if (SameAs(m_pXPolyPoly, xpolyPolygon))
        return;
    ImpChange([&] {
        if (m_pXPolyPoly) {
            *m_pXPolyPoly = xpolyPolygon;
        } else {
            ImpDelGeometrics();
            m_pXPolyPoly = new YPLXPolyPolygon(xpolyPolygon);
        }
    });
}

void CGVDrawViewUserMarker::SetRectangle(const CGVDrawShape* shape, const CGVPageView* pageView)
{
    // A null shape leaves the present figure as it was.
    if (!shape)
        return;
    GVPRect r = shape->GetBoundRect();
    if (pageView) {
        const GVPPoint& o = pageView->GetOffset();
        r.left += o.x;
        r.top += o.y;
        // GVP_RECT_EMPTY marks a missing right or bottom edge and must not be shifted, or it would
        // turn into an ordinary coordinate. With an offset of 100, a left of 10 and right of 50
        // become 110 and 150, while an empty right stays empty.
        if (r.right != GVP_RECT_EMPTY)
            r.right += o.x;
        if (r.bottom != GVP_RECT_EMPTY)
            r.bottom += o.y;
    }
    SetRectangle(r);
}

void CGVDrawViewUserMarker::SetXPolyPolygon(const CGVDrawShape* shape, const CGVPageView* pageView)
{
    if (!shape)
        return;
    YPLXPolyPolygon outline;
    shape->TakeXorPoly(outline, 1);
    if (pageView)
        outline.Move(pageView->GetOffset().x, pageView->GetOffset().y);
    // Without the solid or line look, the outline is switched to lines, since Draw would otherwise
    // fill it. The outer ImpChange joins the new outline and the new look into one redraw, and the
    // look is set even if the outline is unchanged.
    if (!m_bSolidArea && !m_bPolyLine) {
        ImpChange([&] {
            SetXPolyPolygon(outline);
            m_bPolyLine = 1;
        });
        return;
    }
    SetXPolyPolygon(outline);
}

void CGVDrawViewUserMarker::Move(qint32 dx, qint32 dy)
{
    // A zero shift would only erase and redraw the same pixels.
    if (dx == 0 && dy == 0)
        return;
    ImpChange([&] {
        if (m_pPoint) {
            m_pPoint->x += dx;
            m_pPoint->y += dy;
        }
        if (m_pRect) {
            m_pRect->left += dx;
            m_pRect->top += dy;
            if (m_pRect->right != GVP_RECT_EMPTY)
                m_pRect->right += dx;
            if (m_pRect->bottom != GVP_RECT_EMPTY)
                m_pRect->bottom += dy;
        }
        if (m_pPoly)
            m_pPoly->Move(dx, dy);
        if (m_pPolyPoly)
            m_pPolyPoly->Move(dx, dy);
        if (m_pXPoly)
            m_pXPoly->Move(dx, dy);
        if (m_pXPolyPoly)
            m_pXPolyPoly->Move(dx, dy);
    });
}

// ---- looks ----

void CGVDrawViewUserMarker::SetCrossHair(bool on) { ImpChange([&] { m_bCrossHair = on; }); }
// These plain setters do not compare with the old value, so a shown marker is redrawn even when
// nothing changes.
void CGVDrawViewUserMarker::SetEllipse(bool on) { ImpChange([&] { m_bEllipse = on; }); }
void CGVDrawViewUserMarker::SetDashed(bool on) { ImpChange([&] { m_bDashed = on; }); }
void CGVDrawViewUserMarker::SetPixelDistance(quint16 n) { ImpChange([&] { m_nPixelDistance = n; }); }
void CGVDrawViewUserMarker::SetLineWidth(quint16 n) { ImpChange([&] { m_nLineWidth = n; }); }
void CGVDrawViewUserMarker::SetLineWidthIsLogic(bool on) { ImpChange([&] { m_bLineWidthIsLogic = on; }); }
void CGVDrawViewUserMarker::SetCrossHairSize(quint16 n) { ImpChange([&] { m_nCrossSize = n; }); }
void CGVDrawViewUserMarker::SetCrossSizeIsLogic(bool on) { ImpChange([&] { m_bCrossSizeIsLogic = on; }); }

void CGVDrawViewUserMarker::SetStripes(bool on)
{
    // Stripes replace the box by corner strokes, so the filled and ellipse looks are dropped.
    // Switching stripes off does not bring them back.
    ImpChange([&] {
        m_bStripes = on;
        if (on)
            m_bSolidArea = m_bEllipse = 0;
    });
}

void CGVDrawViewUserMarker::SetPolyLine(bool on)
{
    ImpChange([&] {
        m_bPolyLine = on;
        if (on)
            m_bSolidArea = 0;
    });
}

void CGVDrawViewUserMarker::SetSolidArea(bool on)
{
    // A filled area excludes stripes and lines; SetStripes and SetPolyLine clear the filled look
    // in turn, so the last one switched on wins.
    ImpChange([&] {
        m_bSolidArea = on;
        if (on)
            m_bStripes = m_bPolyLine = 0;
    });
}

void CGVDrawViewUserMarker::SetAnimate(bool on)
{
    // Compared before the flag is changed; the view is asked to check its animator only on a real
    // change, and after the new flag is in place.
    const bool changed = on != (m_bAnimate != 0);
    ImpChange([&] { m_bAnimate = on; });
    if (changed && m_pView)
        m_pView->ImpCheckMarkerAnimator();
}

// ---- drawing ----

void CGVDrawViewUserMarker::ImpDraw(int hiding, int keepColours) const
{
    if (!m_pView)
        return;
    // A painter of the marker's own takes precedence and skips the output kind check, but a view
    // is still required.
    if (m_pOwnPainter) {
        Draw(m_pOwnPainter, hiding, keepColours);
        return;
    }
    GVBasePainter* painter = m_pView->GetWinPainter();
    if (!painter || painter->GetOutputKind() != 1)
        return;
    Draw(painter, hiding, keepColours);
    // The view is told that inverted drawing is on screen only after showing, not after erasing.
    if (!hiding)
        m_pView->ImpSetShownXorVisible(1);
}

namespace {

QPolygon ToQ(const YPLPolygon& poly)
{
    QPolygon q;
    for (quint16 i = 0; i < poly.GetSize(); ++i)
        q.append(QPoint(poly.GetPoint(i).x, poly.GetPoint(i).y));
    return q;
}

} // namespace

// The device painter's raster operations do not invert, so the marker
// inverts device pixels itself, as the rubber band and guide lines do:
// drawing it twice restores the screen.
void CGVDrawViewUserMarker::Draw(GVBasePainter* painter, int, int) const
{
    // Both int parameters are ignored: showing and erasing must touch exactly the same pixels.
    if (!painter)
        return;
    CDC* dc = painter->GetDC();
    if (!dc || !dc->isActive())
        return;
    dc->save();
    // Device pixels: a context that zooms and scrolls (the page editor's)
    // still places them through its own transform.
    const QTransform world = dc->worldTransform();
    dc->resetTransform();
    // Smoothed edges would blend partly covered pixels, which a second inversion could not restore
    // exactly.
    dc->setRenderHint(QPainter::Antialiasing, false);
    dc->setCompositionMode(QPainter::RasterOp_NotDestination);
    // A point is outlined even with the filled look set; only the other figures can be solid.
    const bool solid = m_bSolidArea && !m_pPoint && !m_bPolyLine;
    const QPen line(QColor(Qt::black), 1, Qt::SolidLine);
    dc->setPen(solid ? QPen(Qt::NoPen) : line);
    dc->setBrush(solid ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
    // The transform was reset above, so points have to be carried through the saved one by hand
    // and rounded to whole pixels.
    const auto placed = [&world](const GVPPoint& p) {
        const QPoint q = world.map(QPointF(p.x, p.y)).toPoint();
        return GVPPoint(q.x(), q.y());
    };
    const auto box = [&](const GVPRect& r) {
        const QRect q(r.left, r.top, r.right - r.left, r.bottom - r.top);
        if (m_bEllipse)
            dc->drawEllipse(q);
        else
            dc->drawRect(q);
    };
    const auto segment = [&](int x1, int y1, int x2, int y2) { dc->drawLine(x1, y1, x2, y2); };

    qint64 w = m_nLineWidth ? m_nLineWidth : 1;
    // The pulse is a box that grows by one pixel of width per step. Cross hairs and polygons do
    // not use this width.
    if (m_bAnimate && !m_bDashed)
        w += m_nAnimateStep;
    if ((m_pPoint || m_pRect) && m_bLineWidthIsLogic)
        w = painter->PixelToLogic(GVPSize(int(w), int(w))).cx;
    // Splits the width around the edge, with the odd pixel going outwards on the right and bottom.
    // For a point at 100 with width 4 and distance 3, lo is 1 and hi is 2, so the box runs from 96
    // to 105.
    const qint64 lo = w > 0 ? (w - 1) / 2 : 0;
    const qint64 hi = w > 0 ? w / 2 : 0;
    const qint64 d = m_nPixelDistance;

    GVPSize s(m_nCrossSize, m_nCrossSize);
    if (m_bCrossSizeIsLogic)
        s = painter->LogicToPixel(s);
    // Half the size is the length of one arm, at least one pixel: a size of 10 gives arms of 5,
    // and 0 still gives 1 for the stripes.
    s = GVPSize(qMax(1, s.cx / 2), qMax(1, s.cy / 2));
    const GVPSize device = painter->GetOutputSizePixel();

    if (m_pPoint) {
        const GVPPoint p = placed(painter->ImplLogicToDevicePixel(*m_pPoint));
        if (m_bCrossHair) {
            // The two lines are drawn apart so that where they cross is inverted twice alike.
            if (m_nCrossSize == 0) {
                segment(p.x, 0, p.x, device.cy);
                segment(0, p.y, device.cx, p.y);
            } else {
                segment(p.x, p.y - s.cy, p.x, p.y + s.cy);
                segment(p.x - s.cx, p.y, p.x + s.cx, p.y);
            }
        } else {
            box(GVPRect(int(p.x - d - lo), int(p.y - d - lo), int(p.x + d + hi), int(p.y + d + hi)));
        }
    }
    if (m_pRect) {
        GVPRect r = painter->ImplLogicToDevicePixel(*m_pRect);
        const GVPPoint tl = placed(GVPPoint(r.left, r.top));
        const GVPPoint br = placed(GVPPoint(r.right, r.bottom));
        r = GVPRect(tl.x, tl.y, br.x, br.y);
        r = GVPRect(int(r.left - d - lo), int(r.top - d - lo), int(r.right + d + hi), int(r.bottom + d + hi));
        if (!m_bStripes) {
            box(r);
        } else {
            // Two strokes leave every corner outwards and the sides stay open. With a left edge at
            // 10 and arms of 5, the first stroke runs from x 5 to 10.
            segment(r.left - s.cx, r.top, r.left, r.top);
            segment(r.right, r.top, r.right + s.cx, r.top);
            segment(r.left - s.cx, r.bottom, r.left, r.bottom);
            segment(r.right, r.bottom, r.right + s.cx, r.bottom);
            segment(r.left, r.top - s.cy, r.left, r.top);
            segment(r.left, r.bottom, r.left, r.bottom + s.cy);
            segment(r.right, r.top - s.cy, r.right, r.top);
            segment(r.right, r.bottom, r.right, r.bottom + s.cy);
        }
    }
    const auto polygon = [&](const YPLPolygon& logic) {
        const QPolygon q = world.map(ToQ(painter->ImplLogicToDevicePixel(logic)));
        if (m_bPolyLine) {
            dc->drawPolyline(q);
        } else {
            // Closed polygons are filled whether or not the solid look is set, without a pen, so
            // the pen and brush chosen at the start have to be put back afterwards.
            dc->setPen(Qt::NoPen);
            dc->setBrush(Qt::black);
            dc->drawPolygon(q);
            dc->setPen(solid ? QPen(Qt::NoPen) : line);
            dc->setBrush(solid ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
        }
    };
    if (m_pPoly)
        polygon(*m_pPoly);
    if (m_pPolyPoly)
        for (quint16 i = 0; i < m_pPolyPoly->Count(); ++i)
            polygon(m_pPolyPoly->GetObject(i));
    // Outlines of shapes only for a marker that belongs to a view.
    if (m_pView) {
        // Curved outlines are flattened to plain polygons first, because the shared drawing step
        // takes only those.
        if (m_pXPoly)
            polygon(XToSimple(*m_pXPoly));
        if (m_pXPolyPoly)
            for (quint16 i = 0; i < m_pXPolyPoly->Count(); ++i)
                polygon(XToSimple(*m_pXPolyPoly->GetObject(i)));
    }
    dc->restore();
}

// ---- animation ----

bool CGVDrawViewUserMarker::IncAnimateCounters()
{
    // Returns true when the step has moved and a redraw is due. The delay uses up its ticks first,
    // then the speed count does: with a delay of 2 and a speed of 3, the first move comes on the
    // sixth tick, and later ones on every fourth.
    if (m_nAnimateDelayCountDown != 0) {
        --m_nAnimateDelayCountDown;
        return false;
    }
    if (m_nAnimateSpeedCountDown != 0) {
        --m_nAnimateSpeedCountDown;
        return false;
    }
    m_nAnimateSpeedCountDown = m_nAnimateSpeed;
    // Fewer than two steps leave nothing to pulse between.
    if (m_nAnimateCount < 2) {
        const bool changed = m_nAnimateStep != 0;
        m_nAnimateStep = 0;
        return changed;
    }
    const quint16 c = m_nAnimateStep;
    // Steps run from 0 to last. With a count of 4, forwards gives 0, 1, 2, 3, 0; backwards gives
    // 0, 3, 2, 1, 0; to and fro gives 0, 1, 2, 3, 2, 1, 0, 1, turning round at both ends without
    // repeating the end step.
    const int last = m_nAnimateCount - 1;
    if (c != 0) {
        if (c < last) {
            m_nAnimateStep = m_bAnimateBackwards ? quint16(c - 1) : quint16(c + 1);
            return true;
        }
        if (m_bAnimateBackwards) {
            m_nAnimateStep = quint16(c - 1);
            return true;
        }
    } else {
        if (m_bAnimateBackwards) {
            if (m_bAnimateToAndFro) {
                m_bAnimateBackwards = false;
                m_nAnimateStep = 1;
            } else {
                m_nAnimateStep = quint16(last);
            }
            return true;
        }
        m_nAnimateStep = 1;
        return true;
    }
    // Reached only when going forwards at the last step, or beyond it if the count has shrunk:
    // either turn round or start again at 0.
    if (m_bAnimateToAndFro) {
        m_bAnimateBackwards = true;
        m_nAnimateStep = quint16(c - 1);
    } else {
        m_nAnimateStep = 0;
    }
    return true;
}

void CGVDrawViewUserMarker::DoAnimateOneStep()
{
    if (!m_bVisible)
        return;
    const quint16 old = m_nAnimateStep;
    if (!IncAnimateCounters())
        return;
    const quint16 now = m_nAnimateStep;
    // The old step is put back for a moment so that the erasing pass hits the pixels really on
    // screen. Hide and Show would not do here, since Show reloads the delay and would hold up the
    // pulse after each step.
    m_nAnimateStep = old;
    ImpDraw(1, 0);
    m_nAnimateStep = now;
    ImpDraw(0, 0);
}
