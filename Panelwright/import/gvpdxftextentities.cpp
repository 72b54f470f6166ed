/*
 * Sorts the group pairs of text, block reference, attribute and dimension records into their
 * fields. Each call handles the one pair the reader stands on, so fields whose group is absent
 * keep their defaults and a repeated group normally overwrites. A pair that a class does not know
 * is offered to its points and then to the base class, and MTEXT goes through TEXT on the way.
 */
#include "gvpdxftextentities.h"

#include "Panelwright/import/gvpdxfgroupreader.h"

void CGVPDXFTextEntity::ReadGroupCode(CGVPDXFGroupReader& reader)
{
    const int code = reader.GetCode();
    switch (code) {
    case 1:
    case 3:
        // Both forms come from the same pair: the limited byte text and the full decoded text.
        // Each is replaced here, so the last pair wins.
        m_textBytes = ByteText(reader, code);
        m_text = reader.GetString(code);
        break;
    case 40:
        m_height = reader.GetDouble(40);
        break;
    case 50:
        m_rotation = reader.GetDouble(50);
        break;
    case 41:
        m_widthFactor = reader.GetDouble(41);
        break;
    case 71:
        m_generation = reader.GetInt(71);
        break;
    case 72:
        m_horzJustify = reader.GetInt(72);
        break;
    case 73:
        m_vertJustify = reader.GetInt(73);
        break;
    default:
        // ReadPoint reports whether the pair belonged to that point; the base class sees it only
        // after both have declined.
        if (!ReadPoint(reader, 10, m_insert) && !ReadPoint(reader, 11, m_second))
            CGVPDXFBasicEntity::ReadGroupCode(reader);
        break;
    }
}

void CGVPDXFMTextEntity::ReadGroupCode(CGVPDXFGroupReader& reader)
{
    const int code = reader.GetCode();
    // Taken before the TEXT reader, whose assignment would discard earlier chunks. Chunks "Hel"
    // and "lo" give m_text "Hello", while m_textBytes holds just "lo".
    if (code == 1 || code == 3) {
        m_textBytes = ByteText(reader, code);
        m_text += reader.GetString(code);
        return;
    }
    CGVPDXFTextEntity::ReadGroupCode(reader);
}

void CGVPDXFShapeEntity::ReadGroupCode(CGVPDXFGroupReader& reader)
{
    if (!ReadPoint(reader, 10, m_insert))
        CGVPDXFBasicEntity::ReadGroupCode(reader);
}

void CGVPDXFInsertEntity::ReadGroupCode(CGVPDXFGroupReader& reader)
{
    switch (reader.GetCode()) {
    case 2:
        m_blockName = ByteText(reader, 2);
        break;
    case 41:
        m_scaleX = reader.GetDouble(41);
        break;
    case 42:
        m_scaleY = reader.GetDouble(42);
        break;
    case 43:
        m_scaleZ = reader.GetDouble(43);
        break;
    case 50:
        m_rotation = reader.GetDouble(50);
        break;
    // Array spacings and counts, and the flag for following attributes, are swallowed here so that
    // they do not reach the base class.
    case 44:
    case 45:
    case 66:
    case 70:
    case 71:
        break;
    default:
        if (!ReadPoint(reader, 10, m_insert))
            CGVPDXFBasicEntity::ReadGroupCode(reader);
        break;
    }
}

void CGVPDXFAttDefEntity::ReadGroupCode(CGVPDXFGroupReader& reader)
{
    // Only the two points are kept; the tag, prompt and default value go to the base class like
    // other unknown groups.
    if (!ReadPoint(reader, 10, m_insert) && !ReadPoint(reader, 11, m_second))
        CGVPDXFBasicEntity::ReadGroupCode(reader);
}

void CGVPDXFAttribEntity::ReadGroupCode(CGVPDXFGroupReader& reader)
{
    switch (reader.GetCode()) {
    case 1:
        m_valueBytes = ByteText(reader, 1);
        m_text = reader.GetString(1);
        break;
    case 40:
        m_height = reader.GetDouble(40);
        break;
    case 50:
        m_rotation = reader.GetDouble(50);
        break;
    case 41:
        m_widthFactor = reader.GetDouble(41);
        break;
    case 70:
        m_flags = reader.GetInt(70);
        break;
    case 71:
        m_generation = reader.GetInt(71);
        break;
    case 72:
        m_horzJustify = reader.GetInt(72);
        break;
    // An attribute carries its vertical justification in group 74, where TEXT uses 73.
    case 74:
        m_vertJustify = reader.GetInt(74);
        break;
    default:
        if (!ReadPoint(reader, 10, m_insert) && !ReadPoint(reader, 11, m_second))
            CGVPDXFBasicEntity::ReadGroupCode(reader);
        break;
    }
}

void CGVPDXFDimensionEntity::ReadGroupCode(CGVPDXFGroupReader& reader)
{
    const int code = reader.GetCode();
    switch (code) {
    case 70:
        // The low three bits hold the type and the higher ones are flags: 33 is stored as 1,
        // aligned, and 37 as 5.
        m_dimType = reader.GetInt(70) & 7;
        break;
    case 2:
        m_blockName = ByteText(reader, 2);
        break;
    case 1:
        m_dimText = reader.GetString(1);
        break;
    case 50:
        m_rotation = reader.GetDouble(50);
        break;
    default:
        // The chain stops at the first point that accepts the pair, so the base class gets it only
        // when all five decline.
        if (!ReadPoint(reader, 10, m_defPoint) && !ReadPoint(reader, 13, m_point13)
            && !ReadPoint(reader, 14, m_point14) && !ReadPoint(reader, 15, m_point15)
            && !ReadPoint(reader, 16, m_point16))
            CGVPDXFBasicEntity::ReadGroupCode(reader);
        break;
    }
}
