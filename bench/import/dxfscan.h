#pragma once

// The floor of the DXF benchmarks: a bare loop over the file's group code
// and value lines, each code made a number and each coordinate (codes 10 to
// 59) a double, nothing kept but the coordinates.
#include <QtCore/QByteArray>

#include <cstdlib>
#include <vector>

inline int BenchDxfScan(const QByteArray& bytes, std::vector<double>& coords)
{
    coords.clear();
    // A QByteArray ends in a zero byte: strtod stops there at the latest.
    const char* p = bytes.constData();
    const char* end = p + bytes.size();
    int pairs = 0;
    while (p < end) {
        while (p < end && (*p == ' ' || *p == '\t'))
            ++p;
        int code = 0;
        while (p < end && *p >= '0' && *p <= '9')
            code = code * 10 + (*p++ - '0');
        while (p < end && *p != '\n')
            ++p;
        if (p < end)
            ++p;
        if (code >= 10 && code <= 59) {
            char* stop = nullptr;
            coords.push_back(std::strtod(p, &stop));
            p = stop > p ? stop : p;
        }
        while (p < end && *p != '\n')
            ++p;
        if (p < end)
            ++p;
        ++pairs;
    }
    return pairs;
}
