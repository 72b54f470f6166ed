/*
 * Describes how a line is drawn, through a small handle over a reference-counted record that
 * several handles may share. The getters read straight through the pointer, so a change made in a
 * shared record would show in each handle that points to it. The stream operators are friends
 * because they work on the private record.
 */
#ifndef YPLLINEINFO_H
#define YPLLINEINFO_H

#include <QtCore/qglobal.h>

class QDataStream;

enum YPLLineStyle {
    YPLLINE_NONE = 0,
    YPLLINE_SOLID = 1,
    YPLLINE_DASH = 2
};

// The count starts at 1 for the handle that creates the record. The defaults give a solid line of
// width 0 with no dash pattern.
struct YPLLineInfoImpl
{
    quint16 nRefCount = 1;
    qint32 eStyle = YPLLINE_SOLID;
    qint64 nWidth = 0;
    quint16 nDashCount = 0;
    qint64 nDashLen = 0;
    quint16 nDotCount = 0;
    qint64 nDotLen = 0;
    qint64 nDistance = 0;
};

// Copy-on-write line style: width in logical units (0 the thinnest) and a
// dash pattern of dashes first, then dots, each followed by the distance.
class YPLLineInfo
{
public:
    explicit YPLLineInfo(YPLLineStyle style = YPLLINE_SOLID, qint64 width = 0);
    YPLLineInfo(const YPLLineInfo& o);
    YPLLineInfo& operator=(const YPLLineInfo& o);
    ~YPLLineInfo();

    void SetStyle(YPLLineStyle style);
    void SetWidth(qint64 width);
    void SetDashCount(quint16 count);
    void SetDashLen(qint64 len);
    void SetDotCount(quint16 count);
    void SetDotLen(qint64 len);
    void SetDistance(qint64 distance);

    YPLLineStyle GetStyle() const { return YPLLineStyle(mpImpl->eStyle); }
    qint64 GetWidth() const { return mpImpl->nWidth; }
    quint16 GetDashCount() const { return mpImpl->nDashCount; }
    qint64 GetDashLen() const { return mpImpl->nDashLen; }
    quint16 GetDotCount() const { return mpImpl->nDotCount; }
    qint64 GetDotLen() const { return mpImpl->nDotLen; }
    qint64 GetDistance() const { return mpImpl->nDistance; }

    bool operator==(const YPLLineInfo& o) const;
    bool operator!=(const YPLLineInfo& o) const { return !(*this == o); }

    friend QDataStream& operator<<(QDataStream& s, const YPLLineInfo& l);
    friend QDataStream& operator>>(QDataStream& s, YPLLineInfo& l);

private:
    void ImplMakeUnique();

    // Must point to a record at all times, since the getters follow it without a null test.
    YPLLineInfoImpl* mpImpl;
};

QDataStream& operator<<(QDataStream& s, const YPLLineInfo& l);
QDataStream& operator>>(QDataStream& s, YPLLineInfo& l);

#endif // YPLLINEINFO_H
