/*
 * Draws, hit-tests, compares and streams guide lines, and keeps them in a list that owns them. A
 * line's kind decides which coordinate counts, and the geometric methods switch on it, with the
 * point cross as the default case. The list stores copies, so two lists do not share a line, and
 * it passes drawing and hit testing on to the single lines. Before a line is drawn it is checked
 * against the earlier ones, so that coinciding lines appear once.
 */
#include "kernel/view/gvphelpline.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/items/gvglobal.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/view/gvdesignerhints.h"
#include "kernel/view/gvxorinverter.h"

#include <QtCore/QDataStream>

namespace {

// Guide lines run across a device of at most this many pixels.
const int kLineReach = 2048;
// Half the size of a point guide's cross, in pixels.
const int kPointArm = 15;
const quint32 kHelpLineColor = 0x008000;
const quint32 kSelectedHelpLineColor = 0x800000;

// With pos 100 and tolerance 2 the values 98 to 103 match: the range reaches one further on the
// upper side.
bool InRange(int v, int pos, int tolerance)
{
    return pos - tolerance <= v && v <= pos + tolerance + 1;
}

} // namespace

quint16 GVPHelpLine::GetPointer() const
{
    switch (m_eKind) {
    case GVPHELPLINE_VERTICAL:
        return 10;
    case GVPHELPLINE_HORIZONTAL:
        return 8;
    default:
        return 6;
    }
}

void GVPHelpLine::Draw(GVBasePainter& painter, const GVPPoint& offset) const
{
    // The ends are worked out in device pixels, so the cross keeps its size at any zoom.
    const GVPPoint p = painter.LogicToPixel(GVPPoint(m_aPos.x + offset.x, m_aPos.y + offset.y));
    GVPPoint seg[2][2];
    int count = 1;
    switch (m_eKind) {
    case GVPHELPLINE_VERTICAL:
        seg[0][0] = GVPPoint(p.x, 0);
        seg[0][1] = GVPPoint(p.x, kLineReach);
        break;
    case GVPHELPLINE_HORIZONTAL:
        seg[0][0] = GVPPoint(0, p.y);
        seg[0][1] = GVPPoint(kLineReach, p.y);
        break;
    default:
        seg[0][0] = GVPPoint(p.x - kPointArm, p.y);
        seg[0][1] = GVPPoint(p.x + kPointArm, p.y);
        seg[1][0] = GVPPoint(p.x, p.y - kPointArm);
        seg[1][1] = GVPPoint(p.x, p.y + kPointArm);
        count = 2;
        break;
    }
    if (painter.GetOutputKind() == 1) {
        // On a window the line is feedback that a second pass removes.
        GVXorInverter inverter(painter);
        for (int i = 0; i < count; ++i)
            inverter.Invert(seg[i][0].x, seg[i][0].y, seg[i][1].x, seg[i][1].y);
    } else {
        for (int i = 0; i < count; ++i)
            painter.DrawLine(seg[i][0], seg[i][1]);
    }
}

bool GVPHelpLine::IsHit(const GVPPoint& pt, quint16 tolerance) const
{
    const bool inX = InRange(pt.x, m_aPos.x, tolerance);
    const bool inY = InRange(pt.y, m_aPos.y, tolerance);
    switch (m_eKind) {
    case GVPHELPLINE_VERTICAL:
        return inX;
    case GVPHELPLINE_HORIZONTAL:
        return inY;
    default:
        // One coordinate must lie near the centre and both within the arm length. For a cross at
        // (100, 100) and tolerance 2, (110, 101) hits the horizontal arm, while (110, 110) misses.
        return (inX || inY) && InRange(pt.x, m_aPos.x, kPointArm) && InRange(pt.y, m_aPos.y, kPointArm);
    }
}

GVPRect GVPHelpLine::GetBoundRect(const GVBasePainter& painter) const
{
    GVPRect r(m_aPos.x, m_aPos.y, m_aPos.x, m_aPos.y);
    const GVPPoint& origin = painter.GetMapMode().GetOrigin();
    const GVPSize out = painter.PixelToLogic(painter.GetOutputSizePixel());
    switch (m_eKind) {
    case GVPHELPLINE_VERTICAL:
        // An origin of -200 and an output height of 1000 give top 200 and bottom 1200; left and
        // right stay at the line's x.
        r.top = -origin.y;
        r.bottom = out.cy - origin.y;
        break;
    case GVPHELPLINE_HORIZONTAL:
        r.left = -origin.x;
        r.right = out.cx - origin.x;
        break;
    default: {
        const GVPSize arm = painter.PixelToLogic(GVPSize(kPointArm, kPointArm));
        r.left -= arm.cx;
        r.top -= arm.cy;
        r.right += arm.cx;
        r.bottom += arm.cy;
        break;
    }
    }
    return r;
}

bool GVPHelpLine::IsVisibleEqual(const GVPHelpLine& other, const GVBasePainter& painter) const
{
    if (m_eKind != other.m_eKind)
        return false;
    // Compared in pixels, so lines at different page positions count as equal once the zoom maps
    // them together.
    const GVPPoint a = painter.LogicToPixel(m_aPos);
    const GVPPoint b = painter.LogicToPixel(other.m_aPos);
    switch (m_eKind) {
    case GVPHELPLINE_VERTICAL:
        return a.x == b.x;
    case GVPHELPLINE_HORIZONTAL:
        return a.y == b.y;
    default:
        return a.x == b.x && a.y == b.y;
    }
}

QDataStream& operator<<(QDataStream& s, const GVPHelpLine& line)
{
    // The fixed widths keep a record at 10 bytes on any platform; the reader takes the fields in
    // this same order.
    s << qint16(line.m_eKind) << qint32(line.m_aPos.x) << qint32(line.m_aPos.y);
    return s;
}

QDataStream& operator>>(QDataStream& s, GVPHelpLine& line)
{
    qint16 kind = 0;
    qint32 x = 0;
    qint32 y = 0;
    s >> kind >> x >> y;
    line.m_eKind = GVPHelpLineKind(kind);
    line.m_aPos = GVPPoint(x, y);
    // The selection is not in the stream, so a reused object must not keep its old state.
    line.m_bSelected = 0;
    return s;
}

GVPHelpLineList::GVPHelpLineList(const GVPHelpLineList& other)
    : GVPHelpLineList()
{
    *this = other;
}

GVPHelpLineList& GVPHelpLineList::operator=(const GVPHelpLineList& other)
{
    // Without this test Clear would delete the lines about to be copied.
    if (this == &other)
        return *this;
    Clear();
    for (quint16 i = 0; i < other.GetCount(); ++i)
        Insert(other[i]);
    return *this;
}

bool GVPHelpLineList::operator==(const GVPHelpLineList& other) const
{
    if (GetCount() != other.GetCount())
        return false;
    for (quint16 i = 0; i < GetCount(); ++i) {
        if ((*this)[i] != other[i])
            return false;
    }
    return true;
}

void GVPHelpLineList::Clear()
{
    for (quint16 i = 0; i < GetCount(); ++i)
        delete GetObject(i);
    m_aList.Clear();
}

void GVPHelpLineList::Insert(const GVPHelpLine& line, quint16 pos)
{
    // The list holds at most 65535 lines: its positions are 16-bit.
    if (m_aList.Count() >= YPL_NO_POSITION)
        return;
    m_aList.Insert(new GVPHelpLine(line), pos >= GetCount() ? YPL_NO_POSITION : pos);
}

void GVPHelpLineList::Delete(quint16 pos)
{
    if (pos < GetCount())
        delete static_cast<GVPHelpLine*>(m_aList.Remove(pos));
}

void GVPHelpLineList::DrawAll(GVBasePainter& painter, const GVPPoint& offset) const
{
    // In the designer help lines are crisp, like its grid.
    GVDesignerHints hints(GV_GLOBAL::IsDesignerForm() ? painter.GetDC() : nullptr);
    // Both the colour and whether there was one are saved, because the two cases are restored by
    // different calls.
    const GVPColor oldColor = painter.GetLineColor();
    const bool hadLine = painter.IsLineColor();
    painter.SetLineColor(GVPColor(kHelpLineColor));
    // The designer draws the selected line last, in its own colour.
    const bool designer = GV_GLOBAL::IsDesignerForm();
    // Outside the designer one pass takes every line; in it, pass 0 takes the unselected lines and
    // pass 1 the selected ones.
    for (int pass = 0; pass < (designer ? 2 : 1); ++pass) {
        if (pass == 1)
            painter.SetLineColor(GVPColor(kSelectedHelpLineColor));
        for (quint16 i = 0; i < GetCount(); ++i) {
            const GVPHelpLine* line = GetObject(i);
            if (!line || (designer && (line->IsSelected() != 0) != (pass == 1)))
                continue;
            bool shown = false;
            // On a window a second line on the same pixels would invert the first one away again,
            // so a line is skipped if an earlier one coincides with it.
            for (quint16 j = 0; j < i && !shown; ++j)
                shown = GetObject(j) && GetObject(j)->IsVisibleEqual(*line, painter);
            if (!shown)
                line->Draw(painter, offset);
        }
    }
    if (hadLine)
        painter.SetLineColor(oldColor);
    else
        painter.SetLineColor();
}

int GVPHelpLineList::HitTest(const GVPPoint& pt, quint16 tolerance) const
{
    // The index is signed because the countdown ends at -1. Going backwards prefers the line later
    // in the list.
    for (int i = GetCount() - 1; i >= 0; --i) {
        if ((*this)[quint16(i)].IsHit(pt, tolerance))
            return i;
    }
    return -1;
}

QDataStream& operator<<(QDataStream& s, const GVPHelpLineList& list)
{
    // Only the bits matter: 40000 is written as -25536 and read back unsigned as 40000.
    s << qint16(list.GetCount());
    for (quint16 i = 0; i < list.GetCount(); ++i)
        s << list[i];
    return s;
}

QDataStream& operator>>(QDataStream& s, GVPHelpLineList& list)
{
    list.Clear();
    // Unsigned: a full list of more than 32767 lines reads back whole.
    quint16 count = 0;
    s >> count;
    // A failed read ends the loop: the lines read so far stay, and the incomplete one is dropped.
    for (quint16 i = 0; i < count && s.status() == QDataStream::Ok; ++i) {
        GVPHelpLine line;
        s >> line;
        if (s.status() == QDataStream::Ok)
            list.Insert(line);
    }
    return s;
}
