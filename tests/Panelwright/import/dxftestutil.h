#ifndef DXFTESTUTIL_H
#define DXFTESTUTIL_H

#include "Panelwright/import/gvpdxfbasicentity.h"
#include "Panelwright/import/gvpdxffile.h"

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>

// Pair files written compactly: "|" separates the lines, and a final line
// end is added.
inline QByteArray DxfLines(const QByteArray& compact)
{
    QByteArray bytes = compact;
    bytes.replace('|', '\n');
    return bytes + '\n';
}

// An ENTITIES section around the given pairs, with its final EOF pair.
inline QByteArray DxfEntities(const QByteArray& compact)
{
    return DxfLines("0|SECTION|2|ENTITIES|" + compact + "|0|ENDSEC|0|EOF");
}

inline int ReadDxf(CGVPDXFFile& file, const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return file.Read(&buffer, 0, 60);
}

inline int EntityCount(const CGVPDXFBasicEntity* e)
{
    int n = 0;
    for (; e; e = e->m_pNext)
        ++n;
    return n;
}

#endif // DXFTESTUTIL_H
