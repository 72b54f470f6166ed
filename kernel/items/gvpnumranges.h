#pragma once

#include <QtCore/QtGlobal>

// An owned list of ascending which-id pairs, 0-terminated, with set arithmetic.
class GVPNumRanges
{
public:
    GVPNumRanges() = default;
    GVPNumRanges(unsigned short first, unsigned short last);
    explicit GVPNumRanges(const unsigned short* list);
    GVPNumRanges(int first, int last, int next, ...);
    GVPNumRanges(const GVPNumRanges& other);
    GVPNumRanges& operator=(const GVPNumRanges& other);
    ~GVPNumRanges();

    // Union; touching or overlapping pairs become one.
    GVPNumRanges& operator+=(const GVPNumRanges& other);
    // Difference.
    GVPNumRanges& operator-=(const GVPNumRanges& other);
    // Intersection.
    GVPNumRanges& operator/=(const GVPNumRanges& other);
    bool operator==(const GVPNumRanges& other) const;

    bool Intersects(const GVPNumRanges& other) const;
    unsigned short Count() const;
    bool Contains(unsigned short which) const;
    bool IsEmpty() const { return !m_pRanges || !m_pRanges[0]; }
    const unsigned short* GetRanges() const { return m_pRanges; }

private:
    void Assign(const unsigned short* list);
    void Take(unsigned short* list);

    unsigned short* m_pRanges = nullptr;
};
