/*
 * Streams a ShapeTypeDefault as a bare run of fields, with no version mark or field count, so both
 * operators must list the fields in the same order and types; a field added to only one of them
 * shifts every value read after it.
 */
#include "Panelwright/app/shapetypedefault.h"

#include <QtCore/QDataStream>

QDataStream &operator<<(QDataStream &stream, const ShapeTypeDefault &e)
{
    stream << e.m_nType << e.m_nMultiLine << e.m_nTextVert << e.m_nTextHorz << e.m_strFaceName << e.m_nPointSize
           << e.m_nWeight << e.m_nItalic << e.m_nUnderline << e.m_crFont << e.m_nPenStyle << e.m_nLineWidth
           << e.m_crLine << e.m_nStartArrow << e.m_nEndArrow << e.m_nBrushType << e.m_crBack << e.m_crPattern
           << e.m_nShadow << e.m_nShadowBrushType << e.m_crShadow << e.m_crShadowPattern << e.m_nShadowOffsetX
           << e.m_nShadowOffsetY;
    return stream;
}

QDataStream &operator>>(QDataStream &stream, ShapeTypeDefault &e)
{
    // A stream that ends early raises no exception here; the caller learns of it only from the
    // stream's status().
    stream >> e.m_nType >> e.m_nMultiLine >> e.m_nTextVert >> e.m_nTextHorz >> e.m_strFaceName >> e.m_nPointSize
        >> e.m_nWeight >> e.m_nItalic >> e.m_nUnderline >> e.m_crFont >> e.m_nPenStyle >> e.m_nLineWidth
        >> e.m_crLine >> e.m_nStartArrow >> e.m_nEndArrow >> e.m_nBrushType >> e.m_crBack >> e.m_crPattern
        >> e.m_nShadow >> e.m_nShadowBrushType >> e.m_crShadow >> e.m_crShadowPattern >> e.m_nShadowOffsetX
        >> e.m_nShadowOffsetY;
    return stream;
}
