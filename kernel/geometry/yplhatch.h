#ifndef YPLHATCH_H
#define YPLHATCH_H

#include "kernel/geometry/gvpcolor.h"

class QDataStream;

enum YPLHatchStyle {
    YPLHATCH_SINGLE = 0,
    YPLHATCH_DOUBLE = 1,
    YPLHATCH_TRIPLE = 2
};

struct YPLHatchImpl
{
    quint16 nRefCount = 1;
    GVPColor aColor = 0x000000;
    qint32 eStyle = YPLHATCH_SINGLE;
    qint64 nDistance = 1;
    quint16 nAngle = 0;
};

// Copy-on-write fill of parallel lines; distance in logical units, angle in
// tenths of a degree.
class YPLHatch
{
public:
    YPLHatch();
    YPLHatch(YPLHatchStyle style, const GVPColor& color, qint64 distance, quint16 angle);
    YPLHatch(const YPLHatch& o);
    YPLHatch& operator=(const YPLHatch& o);
    ~YPLHatch();

    void SetStyle(YPLHatchStyle style);
    void SetColor(const GVPColor& color);
    void SetDistance(qint64 distance);
    void SetAngle(quint16 angle);

    YPLHatchStyle GetStyle() const { return YPLHatchStyle(mpImpl->eStyle); }
    GVPColor GetColor() const { return mpImpl->aColor; }
    qint64 GetDistance() const { return mpImpl->nDistance; }
    quint16 GetAngle() const { return mpImpl->nAngle; }

    bool operator==(const YPLHatch& o) const;
    bool operator!=(const YPLHatch& o) const { return !(*this == o); }

    friend QDataStream& operator<<(QDataStream& s, const YPLHatch& h);
    friend QDataStream& operator>>(QDataStream& s, YPLHatch& h);

private:
    void ImplMakeUnique();

    YPLHatchImpl* mpImpl;
};

QDataStream& operator<<(QDataStream& s, const YPLHatch& h);
QDataStream& operator>>(QDataStream& s, YPLHatch& h);

#endif // YPLHATCH_H
