#include "kernel/geometry/yplgradient.h"

#include "kernel/geometry/yplshared.h"

#include <QtCore/QDataStream>

YPLGradient::YPLGradient() : mpImpl(new YPLGradientImpl) {}

YPLGradient::YPLGradient(YPLGradientStyle style) : mpImpl(new YPLGradientImpl)
{
    mpImpl->eStyle = style;
}

YPLGradient::YPLGradient(YPLGradientStyle style, const GVPColor& start, const GVPColor& end)
    : mpImpl(new YPLGradientImpl)
{
    mpImpl->eStyle = style;
    mpImpl->aStartColor = start;
    mpImpl->aEndColor = end;
}

YPLGradient::YPLGradient(const YPLGradient& o) : mpImpl(yplShare(o.mpImpl)) {}

YPLGradient& YPLGradient::operator=(const YPLGradient& o)
{
    yplAssign(mpImpl, o.mpImpl);
    return *this;
}

YPLGradient::~YPLGradient()
{
    yplRelease(mpImpl);
}

void YPLGradient::MakeUnique()
{
    yplMakeUnique(mpImpl);
}

void YPLGradient::SetStyle(YPLGradientStyle style)
{
    MakeUnique();
    mpImpl->eStyle = style;
}

void YPLGradient::SetStartColor(const GVPColor& c)
{
    MakeUnique();
    mpImpl->aStartColor = c;
}

void YPLGradient::SetEndColor(const GVPColor& c)
{
    MakeUnique();
    mpImpl->aEndColor = c;
}

void YPLGradient::SetAngle(quint16 angle)
{
    MakeUnique();
    mpImpl->nAngle = angle;
}

void YPLGradient::SetBorder(quint16 border)
{
    MakeUnique();
    mpImpl->nBorder = border;
}

void YPLGradient::SetOfsX(quint16 ofs)
{
    MakeUnique();
    mpImpl->nOfsX = ofs;
}

void YPLGradient::SetOfsY(quint16 ofs)
{
    MakeUnique();
    mpImpl->nOfsY = ofs;
}

void YPLGradient::SetStartIntensity(quint16 intensity)
{
    MakeUnique();
    mpImpl->nIntensityStart = intensity;
}

void YPLGradient::SetEndIntensity(quint16 intensity)
{
    MakeUnique();
    mpImpl->nIntensityEnd = intensity;
}

void YPLGradient::SetSteps(quint16 steps)
{
    MakeUnique();
    mpImpl->nStepCount = steps;
}

bool YPLGradient::operator==(const YPLGradient& o) const
{
    const YPLGradientImpl& a = *mpImpl;
    const YPLGradientImpl& b = *o.mpImpl;
    return mpImpl == o.mpImpl
            || (a.eStyle == b.eStyle && a.aStartColor == b.aStartColor && a.aEndColor == b.aEndColor
                && a.nAngle == b.nAngle && a.nBorder == b.nBorder && a.nOfsX == b.nOfsX
                && a.nOfsY == b.nOfsY && a.nIntensityStart == b.nIntensityStart
                && a.nIntensityEnd == b.nIntensityEnd && a.nStepCount == b.nStepCount);
}

QDataStream& operator<<(QDataStream& s, const YPLGradient& g)
{
    const YPLGradientImpl& i = *g.mpImpl;
    s << quint16(i.eStyle) << i.aStartColor << i.aEndColor << i.nAngle << i.nBorder << i.nOfsX
      << i.nOfsY << i.nIntensityStart << i.nIntensityEnd << i.nStepCount;
    return s;
}

QDataStream& operator>>(QDataStream& s, YPLGradient& g)
{
    g.MakeUnique();
    YPLGradientImpl& i = *g.mpImpl;
    quint16 style = 0;
    s >> style >> i.aStartColor >> i.aEndColor >> i.nAngle >> i.nBorder >> i.nOfsX >> i.nOfsY
      >> i.nIntensityStart >> i.nIntensityEnd >> i.nStepCount;
    i.eStyle = style;
    return s;
}
