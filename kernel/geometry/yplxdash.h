/*
 * Plain value classes for dashes, gradients and hatches: public fields with defaults, a
 * constructor that fills them all, and field-by-field comparison. The style enums have a fixed
 * underlying type and no enumerators, so styles are made by casting a number and can hold values
 * outside the listed ones.
 */
#pragma once

#include "kernel/geometry/gvpcolor.h"

// Dash styles 0 and 1 measure in logical units, 2 and 3 in percent of the line width.
enum YPLXDashStyle : qint32 {};
// 0 linear, 1 axial, 2 radial, 3 elliptical, 4 square, 5 rectangular.
enum YPLXGradientStyle : qint32 {};
// 0 single lines, 1 crossed, 2 triple.
enum YPLXHatchStyle : qint32 {};

// Values of the line-dash, fill-gradient and fill-hatch attributes.
class YPLXDash
{
public:
    YPLXDash() = default;
    YPLXDash(YPLXDashStyle style, unsigned short dots, unsigned long dotLen, unsigned short dashes,
             unsigned long dashLen, unsigned long distance)
        : eStyle(style), nDots(dots), nDotLen(dotLen), nDashes(dashes), nDashLen(dashLen), nDistance(distance)
    {
    }
    // Compares stored values, not looks: two dashes with nDots 0 but nDotLen 5 and 7 are unequal.
    // A new field has to be added here as well.
    bool operator==(const YPLXDash& o) const
    {
        return eStyle == o.eStyle && nDots == o.nDots && nDotLen == o.nDotLen && nDashes == o.nDashes
            && nDashLen == o.nDashLen && nDistance == o.nDistance;
    }
    bool operator!=(const YPLXDash& o) const { return !(*this == o); }

    YPLXDashStyle eStyle = YPLXDashStyle(0);
    unsigned short nDots = 0;
    // The unit follows eStyle: with style 2, a value of 200 means twice the line width.
    unsigned long nDotLen = 0;
    unsigned short nDashes = 0;
    unsigned long nDashLen = 0;
    unsigned long nDistance = 0;
};

class YPLXGradient
{
public:
    YPLXGradient() = default;
    // Note the argument order: the offsets come before the border.
    YPLXGradient(const GVPColor& start, const GVPColor& end, YPLXGradientStyle style, long angle,
                 unsigned short xOffset, unsigned short yOffset, unsigned short border,
                 unsigned short startIntensity, unsigned short endIntensity, unsigned short steps)
        : eStyle(style), aStartColor(start), aEndColor(end), nAngle(angle), nBorder(border)
        , nOfsX(xOffset), nOfsY(yOffset), nIntensStart(startIntensity), nIntensEnd(endIntensity)
        , nStepCount(steps)
    {
    }
    // Colours, intensities and step count take part too, so a change in one field makes gradients
    // differ.
    bool operator==(const YPLXGradient& o) const
    {
        return eStyle == o.eStyle && aStartColor == o.aStartColor && aEndColor == o.aEndColor
            && nAngle == o.nAngle && nBorder == o.nBorder && nOfsX == o.nOfsX && nOfsY == o.nOfsY
            && nIntensStart == o.nIntensStart && nIntensEnd == o.nIntensEnd && nStepCount == o.nStepCount;
    }
    bool operator!=(const YPLXGradient& o) const { return !(*this == o); }

    YPLXGradientStyle eStyle = YPLXGradientStyle(0);
    GVPColor aStartColor = 0;
    GVPColor aEndColor = 0;
    long nAngle = 0;
    // Declared before the offsets but passed after them; as all three are unsigned short, swapped
    // arguments compile without complaint.
    unsigned short nBorder = 0;
    unsigned short nOfsX = 0;
    unsigned short nOfsY = 0;
    unsigned short nIntensStart = 0;
    unsigned short nIntensEnd = 0;
    unsigned short nStepCount = 0;
};

class YPLXHatch
{
public:
    YPLXHatch() = default;
    YPLXHatch(const GVPColor& color, YPLXHatchStyle style, long distance, long angle)
        : eStyle(style), aColor(color), nDistance(distance), nAngle(angle)
    {
    }
    bool operator==(const YPLXHatch& o) const
    {
        return eStyle == o.eStyle && aColor == o.aColor && nDistance == o.nDistance && nAngle == o.nAngle;
    }
    bool operator!=(const YPLXHatch& o) const { return !(*this == o); }

    // Without named enumerators the default is written as a cast; 0 means single lines.
    YPLXHatchStyle eStyle = YPLXHatchStyle(0);
    GVPColor aColor = 0;
    long nDistance = 0;
    long nAngle = 0;
};
