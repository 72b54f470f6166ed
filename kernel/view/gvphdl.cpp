/*
 * Gives a grip handle its state, its figure on the screen, its hit area and its mouse pointer. The
 * setters here return early when nothing changes and otherwise end in Touch, which calls the
 * virtual CreateB2dIAObject so that a derived handle can react. The kind selects figure, size and
 * colours, while the handle list supplies the zoom, the shear modes and the focused handle. Draw
 * maps the centre to pixels, whereas IsHit turns a pixel size into page units.
 */
#include "kernel/view/gvphdl.h"

#include "kernel/painter/gvbasepainter.h"
#include "kernel/view/gvphdllist.h"

#include "kernel/geometry/gvdrawcontext.h"

#include <QtGui/QPainter>

GVPHdl::GVPHdl(const GVPPoint& pos, GVPHdlKind kind)
    : m_ptPos(pos)
    , m_eKind(kind)
{
}

GVPHdl::~GVPHdl() = default;

void GVPHdl::CreateB2dIAObject()
{
    GetRidOfIAObject();
}

void GVPHdl::Touch()
{
    CreateB2dIAObject();
}

void GVPHdl::SetPos(const GVPPoint& p)
{
    if (p == m_ptPos)
        return;
    m_ptPos = p;
    Touch();
}

void GVPHdl::SetObj(CGVDrawShape* shape)
{
    if (shape == m_pObj)
        return;
    m_pObj = shape;
    Touch();
}

void GVPHdl::SetHdlList(GVPHdlList* list)
{
    if (list == m_pHdlList)
        return;
    m_pHdlList = list;
    Touch();
}

void GVPHdl::SetDrehWink(qint64 angle)
{
    if (angle == m_nDrehWink)
        return;
    m_nDrehWink = angle;
    Touch();
}

void GVPHdl::SetSelected(bool on)
{
    if (on == IsSelected())
        return;
    // The bit is known to differ here, so flipping it sets the wanted value. Without the test
    // above, a second SetSelected(true) would clear it.
    m_nFlags ^= 1;
    Touch();
}

void GVPHdl::Set1PixMore(bool on)
{
    if (on == Is1PixMore())
        return;
    m_nFlags ^= 2;
    Touch();
}

namespace {

bool IsFrameKind(int kind)
{
    return kind >= GVP_HDL_UPLFT && kind <= GVP_HDL_LWRGT;
}

} // namespace

int GVPHdl::GetPointer() const
{
    const int kind = m_eKind;
    if (IsFrameKind(kind) && m_nDrehWink != 0) {
        // Directions in hundredths of a degree, indexed by kind - 1, so the frame kinds must keep
        // their values 1 to 8 in this order.
        static const qint64 base[8] = { 13500, 9000, 4500, 0, 0, 4500, 9000, 13500 };
        static const int pointers[4] = { 10, 12, 8, 14 };
        // Adding 2249 rounds to the nearest 45 degrees, and opposite directions share a pointer,
        // hence the remainder by 18000. The upper left handle turned by 9000 gives 24749, then
        // 6749 and index 1: pointer 12, which an unturned upper right handle has.
        qint64 a = base[kind - 1] + m_nDrehWink + 2249;
        a %= 18000;
        // The remainder keeps its sign in C++ and would index before the table. The left handle at
        // -9000 gives -6751, which becomes 11249 and index 2.
        if (a < 0)
            a += 18000;
        return pointers[a / 4500];
    }
    // A turned frame handle has already returned above, so the shear pointers apply to frame
    // handles with an angle of 0.
    if (IsFrameKind(kind) && m_pHdlList && (m_pHdlList->IsRotateShear() || m_pHdlList->IsDistortShear())) {
        switch (kind) {
        case GVP_HDL_UPLFT:
        case GVP_HDL_UPRGT:
        case GVP_HDL_LWLFT:
        case GVP_HDL_LWRGT:
            return m_pHdlList->IsRotateShear() ? 32 : 28;
        case GVP_HDL_UPPER:
        case GVP_HDL_LOWER:
            return 33;
        default:
            return 34;
        }
    }
    switch (kind) {
    case GVP_HDL_UPLFT:
    case GVP_HDL_LWRGT: return 14;
    case GVP_HDL_UPPER:
    case GVP_HDL_LOWER: return 8;
    case GVP_HDL_UPRGT:
    case GVP_HDL_LWLFT: return 12;
    case GVP_HDL_LEFT:
    case GVP_HDL_RIGHT: return 10;
    case GVP_HDL_POLY:
    case GVP_HDL_GLUE: return 38;
    case GVP_HDL_BWGT: return 39;
    case GVP_HDL_CIRC: return 27;
    case GVP_HDL_REF1:
    case GVP_HDL_REF2: return 28;
    default: return 6;
    }
}

bool GVPHdl::IsHit(const GVPPoint& p, const GVPSize&) const
{
    // Handles of a list shown by a view grip one unit wider than they paint.
    const int small = m_pHdlList && m_pHdlList->GetView() ? 8 : 7;
    int n;
    switch (m_eKind) {
    case GVP_HDL_UPLFT: case GVP_HDL_UPPER: case GVP_HDL_UPRGT: case GVP_HDL_LEFT:
    case GVP_HDL_RIGHT: case GVP_HDL_LWLFT: case GVP_HDL_LOWER: case GVP_HDL_LWRGT:
    case GVP_HDL_BWGT:
        n = small;
        break;
    case GVP_HDL_REF1:
    case GVP_HDL_REF2:
    case GVP_HDL_GLUE:
        n = 2 * small;
        break;
    default:
        n = small + 2;
        break;
    }
    // n is a size on the screen: in page units it shrinks as the view zooms
    // in, but never below one unit.
    const double perPixel = m_pHdlList ? m_pHdlList->UnitsPerPixel() : 1.0;
    // At 0.25 units per pixel a size of 8 becomes 2 units. At 0.05 it would round to 0, and the
    // lower limit makes it 1.
    const int units = qMax(1, qRound(n * perPixel));
    GVPRect r;
    r.CreateFromCenter(m_ptPos, GVPSize(units, units));
    return r.IsInside(p);
}

bool GVPHdl::IsFocusHdl() const
{
    switch (m_eKind) {
    case GVP_HDL_MOVE: case GVP_HDL_POLY: case GVP_HDL_BWGT: case GVP_HDL_CIRC:
    case GVP_HDL_REF1: case GVP_HDL_REF2: case GVP_HDL_GLUE: case GVP_HDL_USER:
        return true;
    default:
        // Frame handles take the focus unless their list has IsMoveOutside set. GVP_HDL_MIRX is
        // not a frame kind and gets false.
        return IsFrameKind(m_eKind) && !(m_pHdlList && m_pHdlList->IsMoveOutside());
    }
}

int GVPHdl::GetNextBigger(int kind)
{
    // Each chain, such as 0, 1, 2, 3, ends at a value that returns itself, so repeated calls stop
    // growing. The numbers are marker kinds and not values of GVPHdlKind.
    switch (kind) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 3;
    case 4: return 5;
    case 5: return 6;
    case 7: return 8;
    case 9: return 10;
    case 11: return 12;
    case 12: return 13;
    case 16: return 17;
    case 18: return 19;
    default: return kind;
    }
}

void GVPHdl::Draw(GVBasePainter& painter, const GVPSize&) const
{
    enum Figure { Square, Circle, CrossedCircle };
    const int small = 7;
    const int large = 9;
    int n = large;
    Figure figure = Square;
    quint32 colour = 0xFF0000;
    quint32 selected = 0xFFFF00;
    switch (m_eKind) {
    case GVP_HDL_UPLFT: case GVP_HDL_UPPER: case GVP_HDL_UPRGT: case GVP_HDL_LEFT:
    case GVP_HDL_RIGHT: case GVP_HDL_LWLFT: case GVP_HDL_LOWER: case GVP_HDL_LWRGT:
        n = small;
        colour = 0xFAFAFA;
        selected = 0xFF0000;
        break;
    case GVP_HDL_POLY:
        figure = Circle;
        colour = 0xFAFAFA;
        selected = 0xFF0000;
        break;
    case GVP_HDL_BWGT:
        n = small;
        figure = Circle;
        colour = 0xFAFAFA;
        selected = 0xFF0000;
        break;
    case GVP_HDL_CIRC:
        colour = 0xDE0000;
        selected = 0xFF0000;
        break;
    case GVP_HDL_REF1:
    case GVP_HDL_REF2:
        // Integer arithmetic makes this 10, one more than the large figure.
        n = small * 3 / 2;
        figure = CrossedCircle;
        colour = 0xFFFF00;
        selected = 0xFF0000;
        break;
    case GVP_HDL_GLUE:
        n = small * 3 / 2;
        figure = CrossedCircle;
        colour = 0x0000FF;
        selected = 0xFF0000;
        break;
    case GVP_HDL_USER:
        figure = CrossedCircle;
        break;
    default:
        break;
    }
    CDC* dc = painter.GetDC();
    if (!dc)
        return;
    // A handle keeps its size on the screen at every zoom: its centre goes
    // through the painter's transform, its square is drawn in pixels.
    const QPointF centre = dc->transform().map(QPointF(m_ptPos.x, m_ptPos.y));
    // Saved before the transform is reset, so that restore gives the caller back both the
    // transform and the brush.
    dc->save();
    dc->resetTransform();
    const QPoint c(qRound(centre.x()), qRound(centre.y()));
    // Around a centre of 100, a size of 7 spans 97 to 103. An even size comes out one wider: 10
    // spans 95 to 105.
    const GVPRect r(c.x() - n / 2, c.y() - n / 2, c.x() + n / 2, c.y() + n / 2);
    // Spans the pixels left..right, outline included.
    const QRect box(r.left, r.top, r.right - r.left, r.bottom - r.top);
    // QColor ignores the alpha byte of a QRgb, so these values without one still paint opaque.
    dc->setBrush(QColor(QRgb(IsSelected() ? selected : colour)));
    if (figure == Square)
        dc->drawRect(box);
    else
        dc->drawEllipse(box);
    if (figure == CrossedCircle) {
        dc->drawLine(box.topLeft(), QPoint(r.right, r.bottom));
        dc->drawLine(QPoint(r.right, r.top), QPoint(r.left, r.bottom));
    }
    // The keyboard focus shows as a frame two pixels out, without fill.
    if (m_pHdlList && m_pHdlList->GetFocusHdl() == this) {
        dc->setBrush(Qt::NoBrush);
        dc->drawRect(box.adjusted(-2, -2, 2, 2));
    }
    dc->restore();
}
