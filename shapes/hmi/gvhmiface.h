#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QVector>
#include <QtGui/QFont>

#include <functional>
#include <memory>

class QColor;
class QImage;
class QPainter;
class QPointF;
class QRectF;
class QRegion;

// What a widget keeps of its own drawing from one paint to the next: the
// images of the parts that do not change with its value (its face: dial,
// ticks, rings), each under a key of everything that draws it, and the laid
// out glyphs of the texts it draws again and again (scale numbers).
//
// An image stands in for its drawing only where that leaves the same pixels:
// on a painter that places it by whole device pixels (a pure translation, one
// device pixel per unit) without antialiasing, blending or opacity. What
// goes into an image must be opaque or must not overlap itself where it is
// not, so that laying it down blends as drawing it did; texts are never
// kept as images, as their glyph edges blend otherwise. Elsewhere, or while
// kept drawings are switched off, everything is drawn as it always was.
class GVHmiFace
{
public:
    GVHmiFace();
    ~GVHmiFace();
    // A copy keeps nothing: it draws its own face the first time.
    GVHmiFace(const GVHmiFace&);
    GVHmiFace& operator=(const GVHmiFace&);

    // Off: every widget draws everything on each paint (tests compare both).
    static void SetEnabled(bool on);
    static bool IsEnabled();
    // Whether kept drawings may stand for drawing on this painter.
    static bool Usable(QPainter* p);
    // The image of 32-bit RGB or premultiplied ARGB pixels a raster painter
    // draws on (a window is painted into its image), else none.
    static QImage* DeviceImage(QPainter* p);
    // The clip the painter draws with, in device pixels: 0 none, 1 one
    // rectangle, 2 any other region. A rectangle clip makes Qt round the
    // cover of translucent pixels otherwise, so a kept image is drawn under
    // the same kind of clip as the device, and only where it holds all of it.
    static int DeviceClip(QPainter* p, QRegion& clip);

    // Part `layer` of the face: the image kept for `key`, or `draw` run into
    // a new image kept under it. `draw` draws in the painter's coordinates,
    // with the painter's font, pen and brush, within `reach` units of the
    // point (x, y) (by default its origin), and leaves the painter as it
    // found it.
    void Layer(QPainter* p, int layer, const QByteArray& key, int reach,
               const std::function<void(QPainter*)>& draw, int x = 0, int y = 0) const;
    // A layer drawn as parts one after the other that may be translucent and
    // lie over one another (ticks of a thin pen): `draw` calls `partDone`
    // with the device area each part may have touched right after drawing
    // it. What each part leaves on each pixel is kept in order, and laying
    // the images down replays the same blends on any background.
    void Stacked(QPainter* p, int layer, const QByteArray& key, int reach,
                 const std::function<void(QPainter*, const std::function<void(const QRectF&)>&)>& draw) const;
    // Parts whose colours change with the value but not their places (lit
    // ticks), all opaque: which part lands on each pixel is worked out once
    // into layer `layer`, drawing them through `draw` with the colour each
    // is asked for, and every paint lays down those pixels in the colours
    // `colour` gives the parts now (the image kept while they stay).
    void Parts(QPainter* p, int layer, const QByteArray& key, int reach, int parts,
               const std::function<void(QPainter*, const std::function<QColor(int)>&)>& draw,
               const std::function<QColor(int)>& colour) const;
    // Parts that cover whatever lies under them (discs in plain or shaded
    // opaque colours): drawn once into an image of the device's own pixel
    // format, and every paint lays down the pixels they covered as they came
    // out there (a window is painted into its image). Drawn directly on
    // other devices than images of 32-bit RGB or premultiplied ARGB, where
    // the device's clip cuts into `reach`, and wherever a pixel blends.
    void Solid(QPainter* p, int layer, const QByteArray& key, int reach,
               const std::function<void(QPainter*)>& draw) const;
    // Parts drawn first where they lie, over whatever the page has there (a
    // crown, a dial and the ticks and numbers on it): drawn on the device,
    // and what they left kept with the pixels that were there before; a
    // paint that finds those same pixels there lays down what they left.
    // Drawn directly on other devices than images of 32-bit RGB or
    // premultiplied ARGB.
    void Under(QPainter* p, int layer, const QByteArray& key, int reach,
               const std::function<void(QPainter*)>& draw) const;
    // p->drawText(pos, text) in the painter's font, its glyphs laid out once.
    void Text(QPainter* p, const QPointF& pos, const QString& text) const;
    // QFontMetrics(font).horizontalAdvance(text), worked out once.
    int Advance(const QFont& font, const QString& text) const;
    // Forgets the texts laid out for a device of another resolution than
    // p's (fonts in points take another size there); Text does it itself.
    void Resolution(const QPainter* p) const;
    void Clear();

    // What a caller worked out from its inputs (the texts, key and reach of
    // a scale), kept in slot `slot` while the inputs stay: `inputs` and
    // `font` hold the ones it was worked out from, `inputs` empty at first.
    struct Memo
    {
        QByteArray inputs;
        QFont font;
        QByteArray key;
        int reach = 0;
        QVector<QString> texts;
    };
    Memo& Recall(int slot) const;

    // p->drawText(box, flags, text) in the painter's font and pen, one-line
    // texts laid out once (see GVHmiBoxText).
    void BoxText(QPainter* p, const QRectF& box, int flags, const QString& text) const;

private:
    struct Kept;
    Kept& kept() const;
    mutable std::unique_ptr<Kept> m_kept;
};

// The key of a face image: the values that draw it, one after the other.
class GVHmiFaceKey
{
public:
    GVHmiFaceKey& operator<<(qint64 v);
    GVHmiFaceKey& operator<<(double v);
    GVHmiFaceKey& operator<<(const QColor& v);
    GVHmiFaceKey& operator<<(const QString& v);
    GVHmiFaceKey& operator<<(const QFont& v);
    GVHmiFaceKey& operator<<(const QByteArray& v);
    GVHmiFaceKey& operator<<(int v) { return *this << qint64(v); }
    GVHmiFaceKey& operator<<(unsigned v) { return *this << qint64(v); }
    GVHmiFaceKey& operator<<(bool v) { return *this << qint64(v); }
    const QByteArray& Bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};
