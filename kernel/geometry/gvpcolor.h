#ifndef GVPCOLOR_H
#define GVPCOLOR_H

#include <QtCore/qglobal.h>

class QColor;
class QDataStream;

// Colour value 0x00RRGGBB. The top byte holds no colour; values above
// 0xFFFFFF mean "no line" or "no fill" to the painters.
class GVPColor
{
public:
    GVPColor(quint32 value = 0) : m_value(value) {}
    GVPColor& operator=(const QColor& c);
    GVPColor& operator=(unsigned long value)
    {
        m_value = static_cast<quint32>(value);
        return *this;
    }

    operator quint32() const { return m_value; }

    qint64 GetColorError(const GVPColor& o) const;
    void IncreaseLuminance(quint8 n);
    void DecreaseLuminance(quint8 n);
    void IncreaseContrast(quint8 n);
    void DecreaseContrast(quint8 n);
    void Invert();

private:
    quint32 m_value;
};

// Opaque Qt colour of the three channels; the top byte is ignored.
QColor UToCr(GVPColor c);

QDataStream& operator<<(QDataStream& s, const GVPColor& c);
QDataStream& operator>>(QDataStream& s, GVPColor& c);

struct GVBrushInfo
{
    qint32 style = 1;
    GVPColor color = 0xFFFFFF;

    // Colour as 0x00BBGGRR times 100, plus the style.
    double GetVal() const;
};

#endif // GVPCOLOR_H
