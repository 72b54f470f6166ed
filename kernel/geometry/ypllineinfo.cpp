#include "kernel/geometry/ypllineinfo.h"

#include "kernel/geometry/yplshared.h"

#include <QtCore/QDataStream>

YPLLineInfo::YPLLineInfo(YPLLineStyle style, qint64 width) : mpImpl(new YPLLineInfoImpl)
{
    mpImpl->eStyle = style;
    mpImpl->nWidth = width;
}

YPLLineInfo::YPLLineInfo(const YPLLineInfo& o) : mpImpl(yplShare(o.mpImpl)) {}

YPLLineInfo& YPLLineInfo::operator=(const YPLLineInfo& o)
{
    yplAssign(mpImpl, o.mpImpl);
    return *this;
}

YPLLineInfo::~YPLLineInfo()
{
    yplRelease(mpImpl);
}

void YPLLineInfo::ImplMakeUnique()
{
    yplMakeUnique(mpImpl);
}

void YPLLineInfo::SetStyle(YPLLineStyle style)
{
    ImplMakeUnique();
    mpImpl->eStyle = style;
}

void YPLLineInfo::SetWidth(qint64 width)
{
    ImplMakeUnique();
    mpImpl->nWidth = width;
}

void YPLLineInfo::SetDashCount(quint16 count)
{
    ImplMakeUnique();
    mpImpl->nDashCount = count;
}

void YPLLineInfo::SetDashLen(qint64 len)
{
    ImplMakeUnique();
    mpImpl->nDashLen = len;
}

void YPLLineInfo::SetDotCount(quint16 count)
{
    ImplMakeUnique();
    mpImpl->nDotCount = count;
}

void YPLLineInfo::SetDotLen(qint64 len)
{
    ImplMakeUnique();
    mpImpl->nDotLen = len;
}

void YPLLineInfo::SetDistance(qint64 distance)
{
    ImplMakeUnique();
    mpImpl->nDistance = distance;
}

bool YPLLineInfo::operator==(const YPLLineInfo& o) const
{
    const YPLLineInfoImpl& a = *mpImpl;
    const YPLLineInfoImpl& b = *o.mpImpl;
    return mpImpl == o.mpImpl
            || (a.eStyle == b.eStyle && a.nWidth == b.nWidth && a.nDashCount == b.nDashCount
                && a.nDashLen == b.nDashLen && a.nDotCount == b.nDotCount && a.nDotLen == b.nDotLen
                && a.nDistance == b.nDistance);
}

QDataStream& operator<<(QDataStream& s, const YPLLineInfo& l)
{
    const YPLLineInfoImpl& i = *l.mpImpl;
    return s << quint16(i.eStyle) << qint32(i.nWidth) << i.nDashCount << qint32(i.nDashLen)
             << i.nDotCount << qint32(i.nDotLen) << qint32(i.nDistance);
}

QDataStream& operator>>(QDataStream& s, YPLLineInfo& l)
{
    l.ImplMakeUnique();
    YPLLineInfoImpl& i = *l.mpImpl;
    quint16 style = 0;
    qint32 width = 0;
    qint32 dashLen = 0;
    qint32 dotLen = 0;
    qint32 distance = 0;
    s >> style >> width >> i.nDashCount >> dashLen >> i.nDotCount >> dotLen >> distance;
    i.eStyle = style;
    i.nWidth = width;
    i.nDashLen = dashLen;
    i.nDotLen = dotLen;
    i.nDistance = distance;
    return s;
}
