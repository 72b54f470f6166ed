#include "kernel/items/gvpnumranges.h"

#include "kernel/items/gvpxitemset.h"

#include <algorithm>
#include <cstdarg>
#include <vector>

namespace {

std::vector<unsigned short> Pairs(const unsigned short* list)
{
    std::vector<unsigned short> v;
    for (const unsigned short* p = list; p && *p; p += 2) {
        v.push_back(p[0]);
        v.push_back(p[1]);
    }
    return v;
}

// The arithmetic walks ascending lists; item sets may hold their pairs in
// any order, so the pairs are put in order first.
std::vector<unsigned short> SortedPairs(const unsigned short* list)
{
    std::vector<std::pair<unsigned short, unsigned short>> pairs;
    for (const unsigned short* p = list; p && *p; p += 2)
        pairs.emplace_back(p[0], p[1]);
    std::sort(pairs.begin(), pairs.end());
    std::vector<unsigned short> v;
    for (const auto& pr : pairs) {
        v.push_back(pr.first);
        v.push_back(pr.second);
    }
    return v;
}

unsigned short* ToList(const std::vector<unsigned short>& v)
{
    if (v.empty())
        return nullptr;
    auto* list = new unsigned short[v.size() + 1];
    std::copy(v.begin(), v.end(), list);
    list[v.size()] = 0;
    return list;
}

} // namespace

GVPNumRanges::GVPNumRanges(unsigned short first, unsigned short last)
    : m_pRanges(new unsigned short[3]{first, last, 0})
{
}

GVPNumRanges::GVPNumRanges(const unsigned short* list)
{
    Assign(list);
}

GVPNumRanges::GVPNumRanges(int first, int last, int next, ...)
{
    va_list args;
    va_start(args, next);
    InitializeRanges_Impl(m_pRanges, args, quint16(first), quint16(last), quint16(next));
    va_end(args);
}

GVPNumRanges::GVPNumRanges(const GVPNumRanges& other)
{
    Assign(other.m_pRanges);
}

GVPNumRanges& GVPNumRanges::operator=(const GVPNumRanges& other)
{
    if (this != &other)
        Assign(other.m_pRanges);
    return *this;
}

GVPNumRanges::~GVPNumRanges()
{
    delete[] m_pRanges;
}

void GVPNumRanges::Assign(const unsigned short* list)
{
    Take(ToList(Pairs(list)));
}

void GVPNumRanges::Take(unsigned short* list)
{
    delete[] m_pRanges;
    m_pRanges = list;
}

GVPNumRanges& GVPNumRanges::operator+=(const GVPNumRanges& other)
{
    std::vector<unsigned short> a = SortedPairs(m_pRanges), b = SortedPairs(other.m_pRanges), out;
    size_t i = 0, j = 0;
    bool open = false;
    unsigned short curFirst = 0, curLast = 0;
    while (i < a.size() || j < b.size()) {
        const unsigned short* pick;
        if (j >= b.size() || (i < a.size() && a[i] <= b[j])) {
            pick = &a[i];
            i += 2;
        } else {
            pick = &b[j];
            j += 2;
        }
        if (open && int(pick[0]) <= int(curLast) + 1) {
            curLast = std::max(curLast, pick[1]);
        } else {
            if (open) {
                out.push_back(curFirst);
                out.push_back(curLast);
            }
            curFirst = pick[0];
            curLast = pick[1];
            open = true;
        }
    }
    if (open) {
        out.push_back(curFirst);
        out.push_back(curLast);
    }
    Take(ToList(out));
    return *this;
}

GVPNumRanges& GVPNumRanges::operator-=(const GVPNumRanges& other)
{
    std::vector<unsigned short> a = SortedPairs(m_pRanges), b = SortedPairs(other.m_pRanges), out;
    if (b.empty())
        return *this;
    for (size_t i = 0; i < a.size(); i += 2) {
        int first = a[i], last = a[i + 1];
        for (size_t j = 0; j < b.size() && first <= last; j += 2) {
            int cf = b[j], cl = b[j + 1];
            if (cl < first || cf > last)
                continue;
            if (cf > first) {
                out.push_back(quint16(first));
                out.push_back(quint16(cf - 1));
            }
            first = cl + 1;
        }
        if (first <= last) {
            out.push_back(quint16(first));
            out.push_back(quint16(last));
        }
    }
    Take(ToList(out));
    return *this;
}

GVPNumRanges& GVPNumRanges::operator/=(const GVPNumRanges& other)
{
    std::vector<unsigned short> a = SortedPairs(m_pRanges), b = SortedPairs(other.m_pRanges), out;
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        unsigned short first = std::max(a[i], b[j]);
        unsigned short last = std::min(a[i + 1], b[j + 1]);
        if (first <= last) {
            out.push_back(first);
            out.push_back(last);
        }
        if (a[i + 1] < b[j + 1])
            i += 2;
        else
            j += 2;
    }
    Take(ToList(out));
    return *this;
}

bool GVPNumRanges::operator==(const GVPNumRanges& other) const
{
    if (this == &other || m_pRanges == other.m_pRanges)
        return true;
    return Pairs(m_pRanges) == Pairs(other.m_pRanges);
}

bool GVPNumRanges::Intersects(const GVPNumRanges& other) const
{
    GVPNumRanges copy(*this);
    copy /= other;
    return !copy.IsEmpty();
}

unsigned short GVPNumRanges::Count() const
{
    return Capacity_Impl(m_pRanges);
}

bool GVPNumRanges::Contains(unsigned short which) const
{
    for (const unsigned short* p = m_pRanges; p && *p && p[0] <= which; p += 2)
        if (which <= p[1])
            return true;
    return false;
}
