/*
 * Reads the properties that drawing entities have in common and manages the linked list they are
 * kept in. ReadEntity pulls code and value pairs from the reader and passes them to the virtual
 * ReadGroupCode, where a derived record can pick out its own codes. Properties missing from the
 * input keep their defaults.
 */
#include "gvpdxfbasicentity.h"

#include "Panelwright/import/gvpdxfgroupreader.h"

CGVPDXFBasicEntity::CGVPDXFBasicEntity(qint32 kind)
    : m_kind(kind)
    , m_layer(QByteArrayLiteral("0"))
    , m_lineType(QByteArrayLiteral("BYLAYER"))
{
    // With the default direction (0, 0, 1) ConvertEntities needs no extra axis transform.
    m_extrusion.z = 1.0;
}

CGVPDXFBasicEntity::~CGVPDXFBasicEntity() = default;

void CGVPDXFBasicEntity::ReadEntity(CGVPDXFGroupReader& reader)
{
    while (reader.ReadGroup() != 0)
        ReadGroupCode(reader);
}

void CGVPDXFBasicEntity::ReadGroupCode(CGVPDXFGroupReader& reader)
{
    const int code = reader.GetCode();
    switch (code) {
    case 8:
        m_layer = ByteText(reader, 8);
        break;
    case 6:
        m_lineType = ByteText(reader, 6);
        break;
    case 39:
    case 370:
        // 370 has no slot, so a line weight pair leaves 0.0 here.
        m_thickness = reader.GetDouble(code);
        break;
    case 62:
        m_color = reader.GetInt(62);
        break;
    case 67:
        m_paperSpace = reader.GetInt(67);
        break;
    case 210:
        m_extrusion.x = reader.GetDouble(210);
        break;
    case 220:
        m_extrusion.y = reader.GetDouble(220);
        break;
    case 230:
        m_extrusion.z = reader.GetDouble(230);
        break;
    // Codes not handled here are passed over, so unfamiliar pairs do not stop the reading.
    default:
        break;
    }
}

QByteArray CGVPDXFBasicEntity::ByteText(const CGVPDXFGroupReader& reader, int code)
{
    return reader.GetByteText(code);
}

bool CGVPDXFBasicEntity::ReadPoint(CGVPDXFGroupReader& reader, int base, CGVPDXFPoint& p)
{
    const int code = reader.GetCode();
    if (code == base)
        p.x = reader.GetDouble(code);
    else if (code == base + 10)
        p.y = reader.GetDouble(code);
    else if (code == base + 20)
        p.z = reader.GetDouble(code);
    else
        return false;
    // True tells the caller that the pair was used: base 10 accepts codes 10, 20 and 30.
    return true;
}

void CGVPDXFBasicEntity::DeleteList(CGVPDXFBasicEntity*& head)
{
    while (head) {
        // The link is fetched before its owner is deleted; head ends up null.
        CGVPDXFBasicEntity* next = head->m_pNext;
        delete head;
        head = next;
    }
}
