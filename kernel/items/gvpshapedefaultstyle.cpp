/*
 * Gives a shape style its starting values, copies and compares it field by field, and streams it
 * in a fixed order. The copy constructor and Copy both go through operator=. A new field therefore
 * has to be added to the constructor, the assignment, the comparison and both halves of Serialize.
 */
#include "kernel/items/gvpshapedefaultstyle.h"

#include <QtCore/QDataStream>

CGVPShapeDefaultStyle::CGVPShapeDefaultStyle()
    : m_strStyleName(QStringLiteral("Basic Style"))
    , m_crFont(40, 101, 155)
    , m_strFaceName(QStringLiteral("Arial"))
    , m_nPointSize(12)
    , m_nWeight(500)
    , m_nItalic(0)
    , m_nLineWidth(2)
    , m_crLine(47, 117, 181)
    , m_crBk(157, 196, 230)
    , m_nBrushType(1)
    , m_crPattern(255, 255, 255)
    , m_nShadow(0)
    , m_crShadow(238, 242, 247)
    , m_crPreviewBk(255, 255, 255)
    , m_crOpenLine(0, 0, 0)
    , m_nOpenLineWidth(1)
    , m_nPenStyle(1)
    , m_nStartArrow(-1)
    , m_nEndArrow(-1)
{
}

// QObject cannot be copied, so the base starts fresh without a parent and the assignment fills the
// style fields. Object name and signal connections stay with the source.
CGVPShapeDefaultStyle::CGVPShapeDefaultStyle(const CGVPShapeDefaultStyle& other)
    : QObject(nullptr)
{
    *this = other;
}

CGVPShapeDefaultStyle::~CGVPShapeDefaultStyle() = default;

CGVPShapeDefaultStyle& CGVPShapeDefaultStyle::operator=(const CGVPShapeDefaultStyle& o)
{
    m_strStyleName = o.m_strStyleName;
    m_crFont = o.m_crFont;
    m_strFaceName = o.m_strFaceName;
    m_nPointSize = o.m_nPointSize;
    m_nWeight = o.m_nWeight;
    m_nItalic = o.m_nItalic;
    m_nLineWidth = o.m_nLineWidth;
    m_crLine = o.m_crLine;
    m_crBk = o.m_crBk;
    m_nBrushType = o.m_nBrushType;
    m_crPattern = o.m_crPattern;
    m_nShadow = o.m_nShadow;
    m_crShadow = o.m_crShadow;
    m_crPreviewBk = o.m_crPreviewBk;
    m_crOpenLine = o.m_crOpenLine;
    m_nOpenLineWidth = o.m_nOpenLineWidth;
    m_nPenStyle = o.m_nPenStyle;
    m_nStartArrow = o.m_nStartArrow;
    m_nEndArrow = o.m_nEndArrow;
    return *this;
}

bool CGVPShapeDefaultStyle::operator==(const CGVPShapeDefaultStyle& o) const
{
    // The style name counts too: two styles that look alike under different names are unequal.
    return m_strStyleName == o.m_strStyleName && m_crFont == o.m_crFont
        && m_strFaceName == o.m_strFaceName && m_nPointSize == o.m_nPointSize
        && m_nWeight == o.m_nWeight && m_nItalic == o.m_nItalic
        && m_nLineWidth == o.m_nLineWidth && m_crLine == o.m_crLine && m_crBk == o.m_crBk
        && m_nBrushType == o.m_nBrushType && m_crPattern == o.m_crPattern
        && m_nShadow == o.m_nShadow && m_crShadow == o.m_crShadow
        && m_crPreviewBk == o.m_crPreviewBk && m_crOpenLine == o.m_crOpenLine
        && m_nOpenLineWidth == o.m_nOpenLineWidth && m_nPenStyle == o.m_nPenStyle
        && m_nStartArrow == o.m_nStartArrow && m_nEndArrow == o.m_nEndArrow;
}

CGVPShapeDefaultStyle* CGVPShapeDefaultStyle::Copy() const
{
    // The caller owns the new object, as it has no parent to delete it.
    return new CGVPShapeDefaultStyle(*this);
}

void CGVPShapeDefaultStyle::Serialize(QDataStream& s, int store)
{
    if (store) {
        // This order is the stored format and differs from the order of the members: m_crBk comes
        // before m_nLineWidth, and m_nOpenLineWidth is last. No field carries a tag, so reading
        // must follow the same sequence.
        s << m_strStyleName << m_crFont << m_strFaceName << m_nPointSize << m_nWeight << m_nItalic
          << m_crBk << m_nLineWidth << m_crLine << m_nBrushType << m_crPattern << m_crShadow
          << m_nShadow << m_crPreviewBk << m_crOpenLine << m_nPenStyle << m_nStartArrow
          << m_nEndArrow << m_nOpenLineWidth;
        return;
    }
    s >> m_strStyleName >> m_crFont >> m_strFaceName >> m_nPointSize >> m_nWeight >> m_nItalic
      >> m_crBk >> m_nLineWidth >> m_crLine >> m_nBrushType >> m_crPattern >> m_crShadow
      >> m_nShadow >> m_crPreviewBk >> m_crOpenLine >> m_nPenStyle >> m_nStartArrow
      >> m_nEndArrow >> m_nOpenLineWidth;
    // The point size read is kept; a record that ended early falls back to the default.
    if (s.status() != QDataStream::Ok)
        m_nPointSize = 12;
}
