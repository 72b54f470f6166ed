#ifndef YPLGRADIENT_H
#define YPLGRADIENT_H

#include "kernel/geometry/gvpcolor.h"

class QDataStream;

enum YPLGradientStyle {
    YPLGRADIENT_LINEAR = 0,
    YPLGRADIENT_AXIAL = 1,
    YPLGRADIENT_RADIAL = 2,
    YPLGRADIENT_ELLIPTICAL = 3,
    YPLGRADIENT_SQUARE = 4,
    YPLGRADIENT_RECT = 5
};

struct YPLGradientImpl
{
    quint16 nRefCount = 1;
    qint32 eStyle = YPLGRADIENT_LINEAR;
    GVPColor aStartColor = 0x000000;
    GVPColor aEndColor = 0xFFFFFF;
    quint16 nAngle = 0;
    quint16 nBorder = 0;
    quint16 nOfsX = 50;
    quint16 nOfsY = 50;
    quint16 nIntensityStart = 100;
    quint16 nIntensityEnd = 100;
    quint16 nStepCount = 0;
};

// Copy-on-write colour blend over an area; angles in tenths of a degree,
// border, offsets and intensities in percent.
class YPLGradient
{
public:
    YPLGradient();
    explicit YPLGradient(YPLGradientStyle style);
    YPLGradient(YPLGradientStyle style, const GVPColor& start, const GVPColor& end);
    YPLGradient(const YPLGradient& o);
    YPLGradient& operator=(const YPLGradient& o);
    ~YPLGradient();

    void SetStyle(YPLGradientStyle style);
    void SetStartColor(const GVPColor& c);
    void SetEndColor(const GVPColor& c);
    void SetAngle(quint16 angle);
    void SetBorder(quint16 border);
    void SetOfsX(quint16 ofs);
    void SetOfsY(quint16 ofs);
    void SetStartIntensity(quint16 intensity);
    void SetEndIntensity(quint16 intensity);
    void SetSteps(quint16 steps);

    YPLGradientStyle GetStyle() const { return YPLGradientStyle(mpImpl->eStyle); }
    GVPColor GetStartColor() const { return mpImpl->aStartColor; }
    GVPColor GetEndColor() const { return mpImpl->aEndColor; }
    quint16 GetAngle() const { return mpImpl->nAngle; }
    quint16 GetBorder() const { return mpImpl->nBorder; }
    quint16 GetOfsX() const { return mpImpl->nOfsX; }
    quint16 GetOfsY() const { return mpImpl->nOfsY; }
    quint16 GetStartIntensity() const { return mpImpl->nIntensityStart; }
    quint16 GetEndIntensity() const { return mpImpl->nIntensityEnd; }
    quint16 GetSteps() const { return mpImpl->nStepCount; }

    bool operator==(const YPLGradient& o) const;
    bool operator!=(const YPLGradient& o) const { return !(*this == o); }

    friend QDataStream& operator<<(QDataStream& s, const YPLGradient& g);
    friend QDataStream& operator>>(QDataStream& s, YPLGradient& g);

private:
    void MakeUnique();

    YPLGradientImpl* mpImpl;
};

QDataStream& operator<<(QDataStream& s, const YPLGradient& g);
QDataStream& operator>>(QDataStream& s, YPLGradient& g);

#endif // YPLGRADIENT_H
