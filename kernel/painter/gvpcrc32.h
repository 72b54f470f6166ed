#ifndef GVPCRC32_H
#define GVPCRC32_H

#include <QtCore/QtGlobal>

// Table of the reflected polynomial 0xEDB88320.
extern const quint32 gvp_crc32Table[256];

// Standard CRC-32 (zlib, IEEE 802.3) of the data, continued from a previous
// value; 0 starts a new one, null data returns the previous value.
quint32 gvp_crc32(quint32 nPrevious, const void* pData, quint64 nLength);

#endif // GVPCRC32_H
