// Texts and dimensions of a drawing to text and path shapes.
#include "gvpdxfconverter.h"

#include "Panelwright/import/gvpdxftextentities.h"
#include "kernel/geometry/gvprect.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvtextshape.h"

#include <cmath>

namespace {

const double kPi = 3.141592653589793;

CGVPDXFPoint Axis(double x, double y)
{
    CGVPDXFPoint p;
    p.x = x;
    p.y = y;
    return p;
}

// Page height in points and page angle in tenths of a degree of a text
// placed at p.
struct TextMetrics
{
    quint16 height = 0;
    qint16 angle = 0;
};

// Sends the text's unit axes through its own scale and rotation combined with t. The height is the
// length of the resulting y axis and the angle the direction of the x axis, so xScale has no part
// in the height. That matters for MTEXT, whose group 41 is a reference width and not a factor.
TextMetrics Metrics(const CGVPDXFPoint& p, double height, double xScale, double rotation, const CGVPDXFMatrix& t)
{
    CGVPDXFMatrix text;
    text.SetScaleRotateTranslate(xScale, height, 1.0, rotation, p);
    const CGVPDXFMatrix m = CGVPDXFMatrix::Multiply(text, t);
    TextMetrics out;
    // The added half makes the cast round: a length of 7.5 becomes 8. The limit comes before the
    // cast because converting a double outside the quint16 range is undefined; infinity and NaN
    // also end as 65535.
    const double h = m.TransformVector(Axis(0, 1)).Length() + 0.5;
    out.height = quint16(h > 65535.0 || !std::isfinite(h) ? 65535.0 : h);
    const double a = m.TransformVector(Axis(1, 0)).Angle() * 10.0 + 0.5;
    out.angle = qint16(std::isfinite(a) ? int(a) : 0);
    return out;
}

// Splits an attachment number, counted row by row from 1 to 9, into its row and column. For 5 the
// row is 1 and 5 % 3 = 2 gives column 1, the centre; for 9 both are 2, bottom right.
void ApplyAlignment(CGVDrawShape* shape, qint32 v)
{
    shape->SetTextVertAlignment(v <= 3 ? 0u : v <= 6 ? 1u : 2u);
    // The second modulo keeps a negative v within 0 to 2, as C++ remainders take the sign of v.
    const int m = ((v % 3) + 3) % 3;
    shape->SetTextHorzAlignment(m == 1 ? 0u : m == 2 ? 1u : 2u);
}

// A TEXT's own justifications (groups 72 and 73): left, centre or right
// about its points, on the baseline, the bottom, the middle or the top.
// Its group 71 holds mirror flags, not an alignment.
void ApplyJustification(CGVDrawShape* shape, qint32 horz, qint32 vert)
{
    // Values 3 and 5, which stretch a text between two points, count as left; 4 counts as centred.
    shape->SetTextHorzAlignment(horz == 1 || horz == 4 ? 1u : horz == 2 ? 2u : 0u);
    shape->SetTextVertAlignment(vert == 3 ? 0u : vert == 2 ? 1u : 2u);
}

// Corner of the 100 x 25 text box from the justifications.
GVPPoint BoxCorner(int v, int h, const GVPPoint& p, const GVPPoint& q, int angle)
{
    // The angle comes in tenths of a degree and the integer division drops the fraction, so 455 is
    // used as 45 degrees.
    const double t = (angle / 10) * kPi / 180.0;
    double x = p.x;
    double y = p.y;
    auto from = [&](const GVPPoint& o, double r, double u) {
        x = o.x + r * std::cos(u);
        y = o.y + r * std::sin(u);
    };
    // Here the corner is measured from the insertion point p, while the centred and right-aligned
    // cases start from the second point q. A pair of values that no branch names leaves the corner
    // on p.
    if (v == 0 && (h == 0 || h == 3 || h == 5)) {
        from(p, 25.0, t + kPi / 2);
    } else if (v == 0 && h == 1) {
        // Polar form of 50 back along the text and 25 across it: the radius is the diagonal, and
        // atan(0.5) is the angle of 25 over 50. The next case does the same with 100 and 25.
        from(q, std::sqrt(50.0 * 50.0 + 25.0 * 25.0), t + kPi - std::atan(0.5));
    } else if (v == 0 && h == 2) {
        from(q, std::sqrt(100.0 * 100.0 + 25.0 * 25.0), t + kPi - std::atan(0.25));
    } else if (v == 0 && h == 4) {
        const double r = std::sqrt(100.0 * 100.0 + 25.0 * 25.0);
        x = q.x - (r / 2.0) * std::sin(t + kPi - std::atan(0.5));
        y = p.y;
    } else if (v == 1 && h == 0) {
        from(q, 25.0, t + kPi / 2);
    } else if (v == 1 && h == 1) {
        from(q, std::sqrt(50.0 * 50.0 + 25.0 * 25.0), t + kPi);
    } else if (v == 1 && h == 2) {
        from(q, std::sqrt(100.0 * 100.0 + 25.0 * 25.0), t + kPi);
    } else if (v == 2 && h == 0) {
        from(q, 12.0, t + kPi / 2);
    } else if (v == 2 && h == 1) {
        from(q, std::sqrt(50.0 * 50.0 + 12.0 * 12.0), t + kPi);
    } else if (v == 2 && h == 2) {
        from(q, std::sqrt(12.0 * 12.0 + 100.0 * 100.0), t + kPi);
    } else if (v == 3 && h == 0) {
        x = q.x;
        y = q.y;
    } else if (v == 3 && h == 1) {
        from(q, 50.0, t + kPi);
    } else if (v == 3 && h == 2) {
        from(q, 100.0, t + kPi);
    }
    return GVPPoint(int(x), int(y));
}

} // namespace

// Serves both TEXT and MTEXT, told apart by m_kind. The entity must really be a CGVPDXFTextEntity
// or derive from it, since the cast is unchecked.
void CGVPDXFConverter::ConvertText(const CGVPDXFBasicEntity& entity, const CGVPDXFMatrix& t)
{
    const auto& e = static_cast<const CGVPDXFTextEntity&>(entity);
    // The whole text: a ";" in it is the text's own.
    const QString text = CGVPDXFBasicEntity(e.m_kind).GetPlainText(e.m_text);
    const TextMetrics metrics = Metrics(e.m_insert, e.m_height, e.m_widthFactor, e.m_rotation, t);
    const GVPPoint p = Device(t, e.m_insert);
    const GVPPoint q = Device(t, e.m_second);
    // fmin bounds the value before the int cast; a NaN height gives 1e6, because fmin returns its
    // other operand.
    const int d = int(std::fmin(std::fabs(2.0 * e.m_height), 1e6));
    const GVPRect frame(p.x, p.y, p.x + d, p.y + d);
    auto* shape = new CGVTextShape(frame);
    shape->Create(frame, text);
    // Create makes the frame only; the text goes in after it.
    shape->NbcSetText(text);
    if (!AddShape(shape))
        return;
    // The angle is passed as 0 because the shape is turned as a whole at the end; the real angle
    // here would turn the text twice.
    ApplyTextAttributes(e, shape, 0, metrics.height, e.m_height);
    const bool mtext = e.m_kind == DXF_MTEXT;
    if (mtext)
        ApplyAlignment(shape, e.m_generation);
    else
        ApplyJustification(shape, e.m_horzJustify, e.m_vertJustify);
    ApplyLineAttributes(e, shape, 0);
    GVPPoint corner = BoxCorner(e.m_vertJustify, e.m_horzJustify, p, q, metrics.angle);
    // A left-aligned text starts its first letter at the insertion point,
    // not the shape's text margin after it.
    if (!mtext && shape->GetTextHorzAlignment() == 0)
        corner.x -= int(shape->GetTextLeftDistance());
    // A TEXT box is raised by 50. With p at (200, 300), no rotation and default justification, the
    // corner is (200, 325) before the margin, so the box runs from 275 to 300 and its bottom edge
    // lies on the insertion point.
    const GVPRect box(corner.x, mtext ? corner.y : corner.y - 50, corner.x + 100,
                      (mtext ? corner.y : corner.y - 50) + 25);
    shape->SetSnapRect(box);
    double turn = metrics.angle;
    if (mtext) {
        // The second point of an MTEXT is a direction vector, not a position. A direction of (1,
        // 1) gives s = 450 tenths and a turn of -450, passed on as -4500 hundredths.
        const double x = e.m_second.x;
        const double y = e.m_second.y;
        double s = 0.0;
        if (x != 0.0) {
            s = std::atan(y / x) / kPi * 1800.0;
            if (s <= 0.0)
                s += 3600.0;
        } else {
            // A vertical direction is handled apart to avoid dividing by zero; a zero vector means
            // no turn.
            s = y > 0.0 ? 900.0 : y < 0.0 ? 2700.0 : 0.0;
        }
        turn = -s;
    }
    // The shape turns in hundredths of a degree.
    if (turn != 0.0)
        shape->RotateShape(turn * 10.0, box.left, box.top);
}

void CGVPDXFConverter::ConvertMText(const CGVPDXFBasicEntity& entity, const CGVPDXFMatrix& t)
{
    ConvertText(entity, t);
}

void CGVPDXFConverter::ConvertAttrib(const CGVPDXFBasicEntity& entity, const CGVPDXFMatrix& t)
{
    const auto& e = static_cast<const CGVPDXFAttribEntity&>(entity);
    // Bit 1 marks an invisible attribute, which gets no shape: flags 1 and 3 are skipped, 2 is
    // converted.
    if (e.m_flags & 1)
        return;
    const QString text = CGVPDXFBasicEntity(e.m_kind).GetPlainText(e.m_text);
    const TextMetrics metrics = Metrics(e.m_insert, e.m_height, e.m_widthFactor, e.m_rotation, t);
    const GVPPoint p = Device(t, e.m_insert);
    GVPRect frame;
    frame.CreateFromCenter(p, GVPSize(60, 21));
    // Half the frame's width, which brings its left edge to the insertion point instead of its
    // centre.
    if (e.m_horzJustify != 0 || e.m_vertJustify != 0)
        frame.OffsetRect(30, 0);
    auto* shape = new CGVTextShape(frame);
    shape->Create(frame, text);
    shape->NbcSetText(text);
    if (!AddShape(shape))
        return;
    // Unlike ConvertText, this hands the angle over with the text attributes and does not rotate
    // the shape.
    ApplyTextAttributes(e, shape, metrics.angle, metrics.height, e.m_height);
    ApplyAlignment(shape, e.m_generation);
    ApplyLineAttributes(e, shape, 0);
}

void CGVPDXFConverter::ConvertDimension(const CGVPDXFBasicEntity& entity, const CGVPDXFMatrix& t)
{
    const auto& e = static_cast<const CGVPDXFDimensionEntity&>(entity);
    const GVPPoint p10 = Device(t, e.m_defPoint);
    const GVPPoint p13 = Device(t, e.m_point13);
    const GVPPoint p14 = Device(t, e.m_point14);
    const GVPPoint p15 = Device(t, e.m_point15);
    CGVPathShape* shape = nullptr;
    switch (e.m_dimType & 7) {
    case 0:
    case 1: {
        // Only an exact 90 degrees on type 0 changes the point order; an aligned dimension keeps
        // the ordinary one.
        const bool vertical = (e.m_dimType & 7) == 0 && e.m_rotation == 90.0;
        GVPPoint points[3] = { p13, p14, p10 };
        if (vertical) {
            points[0] = p10;
            points[1] = p13;
            points[2] = p14;
        }
        shape = new CGVPathShape(9, YPLXPolygon(points, nullptr, 3, 0));
        break;
    }
    case 2:
    case 5: {
        // The first point is repeated at the end to close the outline.
        GVPPoint points[4] = { p14, p13, p10, p14 };
        shape = new CGVPathShape(9, YPLXPolygon(points, nullptr, 4, 0));
        break;
    }
    case 3:
    case 4:
        shape = new CGVPathShape(p10, p15);
        break;
    // Ordinate dimensions, type 6, and the undefined 7 produce no shape.
    default:
        return;
    }
    if (!AddShape(shape))
        return;
    shape->SetFormatName(e.m_dimText);
    ApplyLineAttributes(e, shape, 0);
    // Set after the line attributes, so that this colour wins for angular dimensions.
    if ((e.m_dimType & 7) == 2 || (e.m_dimType & 7) == 5)
        shape->SetLineColor(GVPColor(0x0000FF));
}
