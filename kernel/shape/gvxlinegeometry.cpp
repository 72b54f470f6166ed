/*
 * Turns the line items of an item set into plain values and dash lengths for drawing a shape's
 * line. The parameter pack reads the items once and has the dash array computed from them; the
 * geometry object then copies those values together with the finished polygons. The creator only
 * gathers outline pieces into a polygon set that its caller owns, so that set must outlive it.
 */
#include "kernel/shape/gvxlinegeometry.h"

#include "kernel/geometry/yplxdash.h"
#include "kernel/items/gvpxitemset.h"
#include "kernel/items/xnameditems.h"
#include "kernel/items/xscalaritems.h"

#include <algorithm>

namespace {

// The default pattern unit where the line is a hairline.
const double kHairUnit = 26.95;

template <typename Item>
const Item& itemOf(const GVPXItemSet& set, unsigned short which)
{
    return static_cast<const Item&>(set.Get(which));
}

// A negative arrow width is a percentage of the line width.
qint32 arrowWidth(qint32 value, qint32 lineWidth)
{
    // With a line width of 50, a value of -200 gives -50 * -200 / 100 = 100.
    return value < 0 ? -lineWidth * value / 100 : value;
}

} // namespace

double ImpCreateDotDashArray(std::vector<double>& dashes, const YPLXDash& dash, int lineWidth)
{
    // Each dot or dash takes two entries, its mark and the gap after it: one dot and two dashes
    // need 6.
    const quint16 count = quint16((dash.nDots + dash.nDashes) * 2);
    dashes.assign(count, 0.0);

    double dot = double(dash.nDotLen);
    double dsh = double(dash.nDashLen);
    double gap = double(dash.nDistance);
    const int style = int(dash.eStyle);
    if (style == 2 || style == 3) {
        const double unit = lineWidth != 0 ? double(lineWidth) : kHairUnit;
        // Lengths are percentages of the line width here: 200 at width 50 gives 100. A length of 0
        // means one whole unit.
        auto relative = [unit](double len) { return len != 0.0 ? len * unit / 100.0 : unit; };
        dot = relative(dot);
        dsh = relative(dsh);
        gap = relative(gap);
    } else {
        const double h = lineWidth != 0 ? double(lineWidth) : kHairUnit;
        // A given length is raised to at least kHairUnit; 0 takes the line width instead.
        auto absolute = [h](double len) { return len != 0.0 ? std::max(kHairUnit, len) : h; };
        dot = absolute(dot);
        dsh = absolute(dsh);
        gap = absolute(gap);
    }
    if (dash.nDots == 0 && dash.nDashes == 0)
        return 0.0;

    double full = 0.0;
    size_t i = 0;
    // The size test keeps the writes inside the array even if narrowing to quint16 made it shorter
    // than the counts ask for.
    for (int n = 0; n < dash.nDots && i + 1 < dashes.size(); ++n) {
        dashes[i++] = dot;
        dashes[i++] = gap;
        full += dot + gap;
    }
    for (int n = 0; n < dash.nDashes && i + 1 < dashes.size(); ++n) {
        dashes[i++] = dsh;
        dashes[i++] = gap;
        full += dsh + gap;
    }
    return full;
}

ImpLineStyleParameterPack::ImpLineStyleParameterPack(const GVPXItemSet& set, bool forceHairline)
{
    nJoint = itemOf<XLineJointItem>(set, 1011).GetValue();
    aStartArrow = itemOf<XLineEndsItem>(set, 1004).GetValue();
    aEndArrow = itemOf<XLineEndsItem>(set, 1005).GetValue();
    // Must be read before the two arrow widths, which may be percentages of it.
    nLineWidth = itemOf<CGVXMetricItem>(set, 1002).GetValue();
    nStartWidth = arrowWidth(itemOf<CGVXMetricItem>(set, 1006).GetValue(), nLineWidth);
    nEndWidth = arrowWidth(itemOf<CGVXMetricItem>(set, 1007).GetValue(), nLineWidth);
    // A forced hairline passes width 0, so the pattern is scaled by kHairUnit, while nLineWidth
    // keeps the item's value.
    fFullDotDashLen = ImpCreateDotDashArray(aDotDashArray, itemOf<XLineDashItem>(set, 1001).GetValue(),
                                            forceHairline ? 0 : nLineWidth);
    if (itemOf<CGVXBoolItem>(set, 1008).GetValue())
        nFlags |= START_CENTERED;
    if (itemOf<CGVXBoolItem>(set, 1009).GetValue())
        nFlags |= END_CENTERED;
    if (forceHairline)
        nFlags |= FORCE_HAIRLINE;
    if (itemOf<XLineStyleItem>(set, 1000).GetValue() == 1)
        nFlags |= SOLID_LINE;
}

void ImpLineGeometryCreator::ImpCreateLineGeometry(const YPLXPolygon& poly)
{
    if (poly.GetPointCount() > 1)
        m_rLinePoly.Insert(poly);
}

GVXLineGeometry::GVXLineGeometry(const YPLXPolyPolygon& linePoly, const YPLXPolyPolygon& areaPoly,
                                 const ImpLineStyleParameterPack& pack, int forceOnePixel, int forceTwoPixel)
    : ImpLineStyleValues(pack)
    , aLinePolyPolygon(linePoly)
    , aAreaPolyPolygon(areaPoly)
    , nPackFlags(pack.nFlags)
    , nForceFlags((forceOnePixel ? FORCE_ONE_PIXEL : 0u) | (forceTwoPixel ? FORCE_TWO_PIXEL : 0u))
{
}
