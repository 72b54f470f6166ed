/*
 * Declares a style whose fields are public, with a few setters and getters that pass values
 * through unchanged. Copying is written by hand because QObject has none, and it covers the style
 * fields only. Styles can be compared, duplicated through Copy and streamed through Serialize.
 */
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QColor>

class QDataStream;

// The style new shapes take their font, line, fill, shadow and arrow defaults from.
class CGVPShapeDefaultStyle : public QObject
{
public:
    CGVPShapeDefaultStyle();
    CGVPShapeDefaultStyle(const CGVPShapeDefaultStyle& other);
    ~CGVPShapeDefaultStyle() override;

    CGVPShapeDefaultStyle& operator=(const CGVPShapeDefaultStyle& other);
    bool operator==(const CGVPShapeDefaultStyle& other) const;
    bool operator!=(const CGVPShapeDefaultStyle& other) const { return !(*this == other); }

    // Virtual, so a derived style can return its own type; the caller owns the result.
    virtual CGVPShapeDefaultStyle* Copy() const;
    // A non-zero store writes the fields; zero reads them over the current ones.
    virtual void Serialize(QDataStream& stream, int store);

    void SetFaceName(QString name) { m_strFaceName = name; }
    void SetPointSize(const int& n) { m_nPointSize = n; }
    void SetWeight(const int& n) { m_nWeight = n; }
    void SetLineWidth(const int& n) { m_nLineWidth = n; }
    void SetBrushType(const int& n) { m_nBrushType = n; }
    void SetLineColor(const QColor& c) { m_crLine = c; }
    void SetPatternColor(const QColor& c) { m_crPattern = c; }
    void SetShadowColor(const QColor& c) { m_crShadow = c; }
    int GetBrushType() const { return m_nBrushType; }
    QColor GetPatternColor() const { return m_crPattern; }
    QColor GetShadowColor() const { return m_crShadow; }

    QString m_strStyleName;
    QColor m_crFont;
    QString m_strFaceName;
    // Fixed width, so the number takes 32 bits in the stream on each platform.
    qint32 m_nPointSize;
    qint32 m_nWeight;
    qint32 m_nItalic;
    qint32 m_nLineWidth;
    QColor m_crLine;
    QColor m_crBk;
    qint32 m_nBrushType;
    QColor m_crPattern;
    qint32 m_nShadow;
    QColor m_crShadow;
    QColor m_crPreviewBk;
    QColor m_crOpenLine;
    qint32 m_nOpenLineWidth;
    qint32 m_nPenStyle;
    qint32 m_nStartArrow;
    qint32 m_nEndArrow;
};
