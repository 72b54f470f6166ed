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
class ScSplashScreen;

// The one kernel build serves three programs. Each program's entry sets its
// form once, before GVInit; a member that behaves differently asks it.
enum GVKernelForm : int
{
    GV_FORM_LINUX_RUNTIME = 0,
    GV_FORM_WINDOWS_RUNTIME = 1,
    GV_FORM_DESIGNER = 2
};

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

    // ---- program form ----
    // Sets the form and gives gfxData that form's start values.
    static void SetForm(GVKernelForm form);
    static GVKernelForm Form();
    static bool IsDesignerForm() { return Form() == GV_FORM_DESIGNER; }
    // The designer and the Windows runtime share the Windows kernel members.
    static bool IsWindowsForm() { return Form() != GV_FORM_LINUX_RUNTIME; }
    // The option fields of the form's table, as a new object has them.
    void ResetFormValues();

    // ---- designer options ("Project Setting"), kept in the designer's
    // INI settings of organisation and application "OrvaneDraw" ----
    void LoadDesignerOptions();
    void SaveDesignerOptions() const;

    // ---- splash (Windows forms; only the designer shows it) ----
    // Shows the splash picture for at least 4000 ms without processing
    // events, then destroys it. It never keeps the splash it showed.
    void ShowSplash(bool show);
    // The splash picture for a screen of that device pixel ratio.
    static QPixmap SplashPixmap(qreal ratio);
    void CloseSplash();
    void SetSplashVisible(bool visible);
    bool IsSplashVisible() const;

    // Held splash; no operation ever stores one (see ShowSplash).
    ScSplashScreen* m_pSplash = nullptr;
    // 25 in the Linux runtime, 12 in the Windows runtime, 10 in the designer.
    quint32 m_nPortMarkWidth = 25;
    quint32 m_nPortMarkHeight = 25;
    quint32 m_nPortMarkStyle = 6;
    // The snap margin of the Windows forms; nothing in the Linux runtime reads it.
    quint32 m_nFourthConst = 30;
    qint32 m_nHitIndexMargin = 10;
    qint32 m_nHitIndexCellCap = 150;
    // ---- designer option values (Windows forms) ----
    qint32 m_nTagNameDisplay = 1;
    qint32 m_nMarkPenWidth = 2;
    QColor m_clrDragOutline = QColor(0, 79, 12);
    // Compared squared by the designer's page members.
    qint32 m_nPickDistance = 10;
    qint32 m_nAutoLink = 1;
    qint32 m_nPortCreateSize = 30;
    quint32 m_bImagesLoaded = 0;
    CGVPShapeDefaultStyle m_DefaultStyle;
    QList<QPixmap*> m_lstFillImages;

    void ReleaseBitmaps();
};

// Runs a local event loop for ms milliseconds, processing events meanwhile.
void WaitEventLoop(int ms);

extern GV_GLOBAL gfxData;

// Program start-up, after GV_GLOBAL::SetForm: loads the built-in fill images;
// the designer form also reads its stored options.
void GVInit();
