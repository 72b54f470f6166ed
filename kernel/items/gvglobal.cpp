#include "kernel/items/gvglobal.h"

#include "kernel/items/gvvisualproxy.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTextCodec>
#include <QtCore/QTextStream>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtWidgets/QWidget>

GV_GLOBAL gfxData;

static void initFillResource()
{
    Q_INIT_RESOURCE(gvfillimages);
}

static void releaseFillImages()
{
    gfxData.ReleaseBitmaps();
}

GV_GLOBAL::GV_GLOBAL() = default;

GV_GLOBAL::~GV_GLOBAL()
{
    CGVVisualProxy::DestroyInstance();
    ReleaseBitmaps();
}

void GV_GLOBAL::ReleaseBitmaps()
{
    qDeleteAll(m_lstFillImages);
    m_lstFillImages.clear();
    m_bImagesLoaded = 0;
}

void GV_GLOBAL::InitBitmap()
{
    if (m_bImagesLoaded)
        return;
    m_bImagesLoaded = 1;
    initFillResource();
    for (int i = 1; i <= 36; ++i)
        m_lstFillImages.append(new QPixmap(QStringLiteral(":/images/atext%1.jpg").arg(i)));
    // Pixmaps must go before the application that owns the paint system.
    qAddPostRoutine(releaseFillImages);
}

QPixmap* GV_GLOBAL::GetFillAt(const int& index) const
{
    if (index < 0 || index >= m_lstFillImages.size())
        return nullptr;
    QPixmap* pm = m_lstFillImages.at(index);
    // A failed image is no texture: callers fall back to a solid brush.
    return pm->isNull() ? nullptr : pm;
}

QBrush GV_GLOBAL::GetFillBrush(const int& index, const QColor& colour) const
{
    if (QPixmap* pm = GetFillAt(index))
        return QBrush(*pm);
    return QBrush(colour, Qt::SolidPattern);
}

static void drawEdges(QPainter* p, const QRect& r, const QPen& first, const QPen& second)
{
    const QLine a[2] = { QLine(r.left(), r.bottom(), r.left(), r.top()),
                         QLine(r.left(), r.top(), r.right(), r.top()) };
    const QLine b[2] = { QLine(r.right(), r.top(), r.right(), r.bottom()),
                         QLine(r.right(), r.bottom(), r.left(), r.bottom()) };
    p->setPen(first);
    p->drawLines(a, 2);
    p->setPen(second);
    p->drawLines(b, 2);
}

void GV_GLOBAL::Draw3DLowerRect(QPainter* p, QRect r)
{
    p->save();
    drawEdges(p, r, QPen(Qt::lightGray), QPen(QColor(255, 255, 255)));
    p->restore();
}

void GV_GLOBAL::Draw3DRaiseRect(QPainter* p, QRect r)
{
    p->save();
    drawEdges(p, r, QPen(QColor(255, 255, 255)), QPen(Qt::lightGray));
    p->restore();
}

void GV_GLOBAL::DrawFrameRect(QPainter* p, QRect r, QColor c)
{
    p->save();
    drawEdges(p, r, QPen(c), QPen(c));
    p->restore();
}

void GV_GLOBAL::DrawFrameRect(QPainter* p, int x, int y, int w, int h, QColor c)
{
    DrawFrameRect(p, QRect(QPoint(x, y), QPoint(x + w - 1, y + h - 1)), c);
}

void GV_GLOBAL::DrawFrameRectInRect(QPainter* p, QRect, QColor, QRect)
{
    p->save();
    p->restore();
}

bool GV_GLOBAL::Draw3DFrame(QPainter* p, QRect r, QColor upper, QColor lower, QColor fill)
{
    p->save();
    p->fillRect(r, QBrush(fill, Qt::SolidPattern));
    const QLine up[2] = { QLine(r.left(), r.bottom(), r.left(), r.top()),
                          QLine(r.left(), r.top(), r.right(), r.top()) };
    const QLine low[2] = { QLine(r.left(), r.bottom(), r.right(), r.bottom()),
                           QLine(r.right(), r.bottom(), r.right(), r.top()) };
    p->setPen(QPen(QBrush(upper), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    p->drawLines(up, 2);
    p->setPen(QPen(QBrush(lower), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    p->drawLines(low, 2);
    p->restore();
    return true;
}

static QRect defaultScreenGeometry()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

QSize GV_GLOBAL::ScreenSize()
{
    return defaultScreenGeometry().size();
}

void GV_GLOBAL::WidgetMoveCenter(QWidget* w)
{
    const QRect s = defaultScreenGeometry();
    const QRect g = w->geometry();
    w->move(((s.right() - s.left()) - (g.right() - g.left())) / 2,
            ((s.bottom() - s.top()) - (g.bottom() - g.top())) / 2);
}

static QTextCodec* gb18030()
{
    return QTextCodec::codecForName("GB18030");
}

QString GV_GLOBAL::GBK2UTF8(const QString& s)
{
    QTextCodec* c = gb18030();
    return c ? c->toUnicode(c->fromUnicode(s)) : s;
}

QString GV_GLOBAL::UTF82GBK(const QString& s)
{
    // Encoded with GB18030 itself, not the locale's 8-bit form: on a UTF-8
    // system that form would be decoded into the wrong characters.
    QTextCodec* c = gb18030();
    return c ? c->toUnicode(c->fromUnicode(s)) : s;
}

QByteArray GV_GLOBAL::gbk2utf8(const QString& s)
{
    return GBK2UTF8(s).toUtf8();
}

QString GV_GLOBAL::utf82gbk(const QByteArray& s)
{
    return UTF82GBK(QString::fromUtf8(s.constData(), s.size()));
}

// Plain files, folders and hidden entries; special files (fifos, sockets) are not copied.
static const QDir::Filters kCopyEntries = QDir::Dirs | QDir::Files | QDir::Drives
    | QDir::Hidden | QDir::NoDotAndDotDot;
// Deleting also lists system entries, so dangling links and special files go too.
static const QDir::Filters kAllEntries = kCopyEntries | QDir::System;

static QString withSeparator(const QString& path)
{
    QString p = QDir::toNativeSeparators(path);
    if (!p.endsWith(QDir::separator()))
        p += QDir::separator();
    return p;
}

bool GV_GLOBAL::CopyDir(const QString& source, const QString& target, bool makeWritable)
{
    QDir src(source);
    if (!src.exists())
        return false;
    const QString from = withSeparator(source);
    const QString to = withSeparator(target);
    bool ok = true;
    const QStringList names = src.entryList(kCopyEntries, QDir::Unsorted);
    for (const QString& name : names) {
        const QFileInfo info(from + name);
        if (info.isSymLink())
            continue; // a link may lead out of the tree: never copied through
        if (info.isDir()) {
            if (!QDir().mkpath(to + name) || !CopyDir(from + name, to + name, makeWritable))
                ok = false;
            continue;
        }
        const QFileInfo dest(to + name);
        if (makeWritable && dest.exists() && !dest.isSymLink())
            QFile::setPermissions(to + name, QFile::WriteOwner);
        if (!QFile::copy(from + name, to + name))
            ok = false;
    }
    return ok;
}

bool GV_GLOBAL::DeleteDir(const QString& path)
{
    if (QFileInfo(path).isSymLink())
        return QFile::remove(path);
    QDir dir(path);
    if (!dir.exists())
        return true;
    const QString prefix = withSeparator(path);
    bool ok = true;
    const QStringList names = dir.entryList(kAllEntries, QDir::Unsorted);
    for (const QString& name : names) {
        const QFileInfo info(prefix + name);
        if (info.isSymLink()) {
            // Remove the link itself; its target is outside our concern.
            if (!QFile::remove(prefix + name))
                ok = false;
        } else if (info.isDir()) {
            if (!DeleteDir(prefix + name))
                ok = false;
        } else {
            QFile::setPermissions(prefix + name, QFile::WriteOwner);
            if (!QFile::remove(prefix + name))
                ok = false;
        }
    }
    if (!QDir().rmdir(QDir::toNativeSeparators(path)))
        return false;
    return ok;
}

bool GV_GLOBAL::CopyRecursively(const QString& source, const QString& target)
{
    const QFileInfo info(source);
    if (!info.isDir())
        return QFile::copy(source, target);
    QDir parent(target);
    parent.cdUp();
    if (!parent.mkdir(QFileInfo(target).fileName()))
        return false;
    const QStringList names = QDir(source).entryList(kAllEntries, QDir::Unsorted);
    for (const QString& name : names)
        if (!CopyRecursively(source + QLatin1Char('/') + name, target + QLatin1Char('/') + name))
            return false;
    return true;
}

void GV_GLOBAL::writeString(const QString& path, QString text, QTextCodec* codec)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return;
    QTextStream out(&f);
    if (codec)
        out.setCodec(codec);
    out << text;
    out.flush();
    f.close();
}

QString GV_GLOBAL::readString(const QString& path, QTextCodec* codec)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    QTextStream in(&f);
    if (codec)
        in.setCodec(codec);
    return in.readAll();
}

void GVInit()
{
    gfxData.InitBitmap();
}
