#ifndef GVPDXFTEXTENTITIES_H
#define GVPDXFTEXTENTITIES_H

#include "Panelwright/import/gvpdxfbasicentity.h"

// The records that carry text, refer to a block or describe a dimension.
// Byte texts keep the Latin-1 form of at most 256 characters; the common
// text (m_text) keeps every character as the file's encoding gives it.

// TEXT. MTEXT reads the same fields; its second point is the direction,
// 41 the reference width, 71 to 73 attachment, direction and spacing.
class CGVPDXFTextEntity : public CGVPDXFBasicEntity
{
public:
    CGVPDXFTextEntity() : CGVPDXFBasicEntity(DXF_TEXT) {}
    void ReadGroupCode(CGVPDXFGroupReader& reader) override;

    CGVPDXFPoint m_insert;
    CGVPDXFPoint m_second;
    double m_height = 1.0;
    // The last 1 or 3 pair.
    QByteArray m_textBytes;
    double m_rotation = 0.0;
    double m_widthFactor = 1.0;
    qint32 m_generation = 0;
    qint32 m_horzJustify = 0;
    qint32 m_vertJustify = 0;

protected:
    explicit CGVPDXFTextEntity(qint32 kind) : CGVPDXFBasicEntity(kind) {}
};

// MTEXT: its common text is every 1 and 3 chunk in file order.
class CGVPDXFMTextEntity : public CGVPDXFTextEntity
{
public:
    CGVPDXFMTextEntity() : CGVPDXFTextEntity(DXF_MTEXT) {}
    void ReadGroupCode(CGVPDXFGroupReader& reader) override;
};

class CGVPDXFShapeEntity : public CGVPDXFBasicEntity
{
public:
    CGVPDXFShapeEntity() : CGVPDXFBasicEntity(DXF_SHAPE) {}
    void ReadGroupCode(CGVPDXFGroupReader& reader) override;

    CGVPDXFPoint m_insert;
};

// One INSERT places its block once; array counts and spacings are ignored.
class CGVPDXFInsertEntity : public CGVPDXFBasicEntity
{
public:
    CGVPDXFInsertEntity() : CGVPDXFBasicEntity(DXF_INSERT) {}
    void ReadGroupCode(CGVPDXFGroupReader& reader) override;

    QByteArray m_blockName;
    CGVPDXFPoint m_insert;
    double m_scaleX = 1.0;
    double m_scaleY = 1.0;
    double m_scaleZ = 1.0;
    double m_rotation = 0.0;
};

class CGVPDXFAttDefEntity : public CGVPDXFBasicEntity
{
public:
    CGVPDXFAttDefEntity() : CGVPDXFBasicEntity(DXF_ATTDEF) {}
    void ReadGroupCode(CGVPDXFGroupReader& reader) override;

    CGVPDXFPoint m_insert;
    CGVPDXFPoint m_second;
};

class CGVPDXFAttribEntity : public CGVPDXFBasicEntity
{
public:
    CGVPDXFAttribEntity() : CGVPDXFBasicEntity(DXF_ATTRIB) {}
    void ReadGroupCode(CGVPDXFGroupReader& reader) override;

    CGVPDXFPoint m_insert;
    CGVPDXFPoint m_second;
    double m_height = 1.0;
    QByteArray m_valueBytes;
    double m_rotation = 0.0;
    double m_widthFactor = 1.0;
    qint32 m_flags = 0;
    qint32 m_generation = 0;
    qint32 m_horzJustify = 0;
    qint32 m_vertJustify = 0;
};

class CGVPDXFDimensionEntity : public CGVPDXFBasicEntity
{
public:
    CGVPDXFDimensionEntity() : CGVPDXFBasicEntity(DXF_DIMENSION) {}
    void ReadGroupCode(CGVPDXFGroupReader& reader) override;

    // 0 rotated or linear, 1 aligned, 2 angular, 3 diameter, 4 radius,
    // 5 angular by three points, 6 ordinate.
    qint32 m_dimType = 0;
    QByteArray m_blockName;
    CGVPDXFPoint m_defPoint;
    QString m_dimText;
    CGVPDXFPoint m_point13;
    CGVPDXFPoint m_point14;
    CGVPDXFPoint m_point15;
    CGVPDXFPoint m_point16;
    double m_rotation = 0.0;
};

#endif // GVPDXFTEXTENTITIES_H
