#pragma once

#include "kernel/items/gvpshapedefaultstyle.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QColor>

class QBrush;
class QPainter;
class QPixmap;
class QTextCodec;
class QWidget;

// The kernel's global data: default shape style, drawing constants, the
// built-in fill images and a few plain utilities.
class GV_GLOBAL
{
public:
    GV_GLOBAL();
    virtual ~GV_GLOBAL();

    void InitBitmap();
    // The fill image at index (0-35), null when there is none or it failed to load.
    QPixmap* GetFillAt(const int& index) const;
    // A texture brush of the fill image, or a solid brush of colour where the
    // index has no image.
    QBrush GetFillBrush(const int& index, const QColor& colour) const;

    void Draw3DLowerRect(QPainter* p, QRect r);
    void Draw3DRaiseRect(QPainter* p, QRect r);
    void DrawFrameRect(QPainter* p, QRect r, QColor c);
    void DrawFrameRect(QPainter* p, int x, int y, int w, int h, QColor c);
    void DrawFrameRectInRect(QPainter* p, QRect r, QColor c, QRect inner);
    bool Draw3DFrame(QPainter* p, QRect r, QColor upper, QColor lower, QColor fill);

    static QSize ScreenSize();
    static void WidgetMoveCenter(QWidget* w);

    // Round trips through the GB18030 codec, whatever the process locale.
    static QString GBK2UTF8(const QString& s);
    static QString UTF82GBK(const QString& s);
    static QByteArray gbk2utf8(const QString& s);
    static QString utf82gbk(const QByteArray& s);

    // Symbolic links are never followed: CopyDir skips them, DeleteDir removes the link itself.
    bool CopyDir(const QString& source, const QString& target, bool makeWritable);
    bool DeleteDir(const QString& path);
    bool CopyRecursively(const QString& source, const QString& target);

    static void writeString(const QString& path, QString text, QTextCodec* codec);
    static QString readString(const QString& path, QTextCodec* codec);

    quint32 m_nPortMarkWidth = 25;
    quint32 m_nPortMarkHeight = 25;
    quint32 m_nPortMarkStyle = 6;
    quint32 m_nFourthConst = 30;
    qint32 m_nHitIndexMargin = 10;
    qint32 m_nHitIndexCellCap = 150;
    quint32 m_bImagesLoaded = 0;
    CGVPShapeDefaultStyle m_DefaultStyle;
    QList<QPixmap*> m_lstFillImages;

    void ReleaseBitmaps();
};

extern GV_GLOBAL gfxData;

// Program start-up: loads the built-in fill images.
void GVInit();
