#include "kernel/geometry/yplhatch.h"

#include "kernel/geometry/yplshared.h"

#include <QtCore/QDataStream>

YPLHatch::YPLHatch() : mpImpl(new YPLHatchImpl) {}

YPLHatch::YPLHatch(YPLHatchStyle style, const GVPColor& color, qint64 distance, quint16 angle)
    : mpImpl(new YPLHatchImpl)
{
    mpImpl->eStyle = style;
    mpImpl->aColor = color;
    mpImpl->nDistance = distance;
    mpImpl->nAngle = angle;
}

YPLHatch::YPLHatch(const YPLHatch& o) : mpImpl(yplShare(o.mpImpl)) {}

YPLHatch& YPLHatch::operator=(const YPLHatch& o)
{
    yplAssign(mpImpl, o.mpImpl);
    return *this;
}

YPLHatch::~YPLHatch()
{
    yplRelease(mpImpl);
}

void YPLHatch::ImplMakeUnique()
{
    yplMakeUnique(mpImpl);
}

void YPLHatch::SetStyle(YPLHatchStyle style)
{
    ImplMakeUnique();
    mpImpl->eStyle = style;
}

void YPLHatch::SetColor(const GVPColor& color)
{
    ImplMakeUnique();
    mpImpl->aColor = color;
}

void YPLHatch::SetDistance(qint64 distance)
{
    ImplMakeUnique();
    mpImpl->nDistance = distance;
}

void YPLHatch::SetAngle(quint16 angle)
{
    ImplMakeUnique();
    mpImpl->nAngle = angle;
}

bool YPLHatch::operator==(const YPLHatch& o) const
{
    const YPLHatchImpl& a = *mpImpl;
    const YPLHatchImpl& b = *o.mpImpl;
    return mpImpl == o.mpImpl
            || (a.aColor == b.aColor && a.eStyle == b.eStyle && a.nDistance == b.nDistance
                && a.nAngle == b.nAngle);
}

QDataStream& operator<<(QDataStream& s, const YPLHatch& h)
{
    const YPLHatchImpl& i = *h.mpImpl;
    return s << quint16(i.eStyle) << i.aColor << qint32(i.nDistance) << i.nAngle;
}

QDataStream& operator>>(QDataStream& s, YPLHatch& h)
{
    h.ImplMakeUnique();
    YPLHatchImpl& i = *h.mpImpl;
    quint16 style = 0;
    qint32 distance = 0;
    s >> style >> i.aColor >> distance >> i.nAngle;
    i.eStyle = style;
    i.nDistance = distance;
    return s;
}
