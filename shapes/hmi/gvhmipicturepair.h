#pragma once

#include <QtCore/QString>

class CGVRectShape;
class QColor;
class QDataStream;
class QImage;
class QPainter;

// The two pictures and three names the image button and the image lamp
// share. Only the names are stored; the pictures follow them.
class GVHmiPicturePair
{
public:
    GVHmiPicturePair() = default;
    GVHmiPicturePair(const GVHmiPicturePair&) = delete;
    GVHmiPicturePair& operator=(const GVHmiPicturePair&) = delete;
    ~GVHmiPicturePair();

    // Frees both pictures; with both names set, loads the second and then
    // the first from the media folder. A file that does not load leaves a
    // null image.
    void Reload();
    void Free();
    // The names only; the caller reloads.
    void CopyNames(const GVHmiPicturePair& src);

    void Write(QDataStream& s) const;
    void Read(QDataStream& s);

    // The text centred on the snap rectangle, turned with the shape, in the
    // shape's font and text option.
    static void DrawText(const CGVRectShape& shape, QPainter& dc, const QString& text, const QColor& colour);

    // The normal (button) or off (lamp) picture; null while none is loaded.
    QImage* m_pFirst = nullptr;
    // The pressed (button) or on (lamp) picture.
    QImage* m_pSecond = nullptr;
    QString m_strFirst = QStringLiteral("");
    QString m_strSecond = QStringLiteral("");
    // Stored and copied with the others; nothing else reads it.
    QString m_strThird = QStringLiteral("");
};
