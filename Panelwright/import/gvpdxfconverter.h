#ifndef GVPDXFCONVERTER_H
#define GVPDXFCONVERTER_H

#include <QtCore/QByteArray>
#include <QtCore/QVector>

class CGVDrawShape;
class CGVPDXFBasicEntity;
class CGVPDXFFile;

// Turns a parsed drawing into new page shapes; the caller takes the shapes
// over, the converter never deletes them.
class CGVPDXFConverter
{
public:
    CGVPDXFConverter() = default;
    ~CGVPDXFConverter() = default;
    CGVPDXFConverter(const CGVPDXFConverter&) = delete;
    CGVPDXFConverter& operator=(const CGVPDXFConverter&) = delete;

    // Attribute resolution: colour numbers (0 BYBLOCK, 256 BYLAYER), line
    // types and lineweights of the drawing into shape properties.
    static quint32 ColorIndexToRgb(quint8 index);
    qint32 ResolveColorIndex(const CGVPDXFBasicEntity& entity) const;
    // 1 solid, 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot.
    int LineTypeToPenStyle(const QByteArray& name) const;
    // As LineTypeToPenStyle, with 0 (no line) for BYBLOCK outside a block.
    int ResolvePenStyle(const CGVPDXFBasicEntity& entity) const;
    qint32 ResolveLineWeight(const CGVPDXFBasicEntity& entity) const;
    bool ApplyLineAttributes(const CGVPDXFBasicEntity& entity, CGVDrawShape* shape, int unused);
    bool ApplyFillAttributes(const CGVPDXFBasicEntity& entity, CGVDrawShape* shape);
    // Rotation in tenths of a degree, counter-clockwise; size in points.
    bool ApplyTextAttributes(const CGVPDXFBasicEntity& entity, CGVDrawShape* shape, qint32 rotation,
                             quint16 size, double height);

    const CGVPDXFFile* m_pFile = nullptr;
    int m_ok = 1;
    quint16 m_curvePoints = 50;

    // What BYBLOCK and BYLAYER on layer "0" resolve to; an INSERT changes
    // them for its block's entities.
    qint32 m_blockColor = 7;
    int m_blockPenStyle = 0;
    qint32 m_layer0Color = 7;
    int m_layer0PenStyle = 0;
    quint32 m_penColor = 0;
    quint32 m_fillColor = 0;

    QVector<CGVDrawShape*> m_shapes;

private:
    bool IsLayerKnown(const QByteArray& layer) const;
};

#endif // GVPDXFCONVERTER_H
