#pragma once

#include <QtCore/QString>
#include <QtCore/QtGlobal>

class QDataStream;

// The attributes a new shape of one type receives ("Default for New
// Shape"), each in the unit and coding of its shape property; colours are
// 0x00RRGGBB.
struct ShapeTypeDefault
{
    qint32 m_nType = 0;
    qint32 m_nMultiLine = 0;
    quint32 m_nTextVert = 0;
    quint32 m_nTextHorz = 0;
    QString m_strFaceName;
    qint32 m_nPointSize = 0;
    qint32 m_nWeight = 0;
    qint32 m_nItalic = 0;
    qint32 m_nUnderline = 0;
    quint32 m_crFont = 0;
    qint32 m_nPenStyle = 0;
    qint32 m_nLineWidth = 0;
    quint32 m_crLine = 0;
    qint32 m_nStartArrow = 0;
    qint32 m_nEndArrow = 0;
    qint32 m_nBrushType = 0;
    quint32 m_crBack = 0;
    quint32 m_crPattern = 0;
    qint32 m_nShadow = 0;
    quint32 m_nShadowBrushType = 0;
    quint32 m_crShadow = 0;
    quint32 m_crShadowPattern = 0;
    qint32 m_nShadowOffsetX = 0;
    qint32 m_nShadowOffsetY = 0;
};

// The stream form kept in "appset.dat": the fields in order, 32 bits each,
// the face name as a string.
QDataStream &operator<<(QDataStream &stream, const ShapeTypeDefault &entry);
QDataStream &operator>>(QDataStream &stream, ShapeTypeDefault &entry);
