/*
 * Holds the kernel's global object gfxData and the helpers around it: fill images, edge drawing,
 * directory copying, text files, designer options and the splash picture. SetForm stores the
 * program form and resets the option fields from it, and GVInit then loads the images and, for the
 * designer, lays the stored options over those values. Calling them in the other order would lose
 * the loaded options. The images live in gfxData until the application shuts down, and the public
 * drawing methods restore the painter they are given.
 */
#include "kernel/items/gvglobal.h"

#include "kernel/items/gvvisualproxy.h"
#include "kernel/items/scsplashscreen.h"
#include "kernel/painter/yplcorepainter.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QSettings>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTextCodec>
#include <QtCore/QTextStream>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtWidgets/QSplashScreen>
#include <QtWidgets/QWidget>

#include <cmath>

GV_GLOBAL gfxData;

namespace {
GVKernelForm s_eForm = GV_FORM_LINUX_RUNTIME;
}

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

// Clears the loaded flag as well, so a later InitBitmap starts afresh; pointers handed out by
// GetFillAt are dead afterwards.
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
    // Set before loading, so a second call adds no duplicates. An image that fails to load still
    // takes its place as a null pixmap, which keeps the numbering: atext1.jpg is index 0 and
    // atext36.jpg index 35.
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

// Draws the left and top edges with first, then the right and bottom ones with second. The two
// corners they share, top right and bottom left, take the second pen because it draws later. The
// pen change stays on the painter, so callers wrap the call in save and restore.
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
    // QRect corners are inclusive, hence the minus one: x 10 and w 5 give a right edge of 14.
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
    // Both spans are one less than the widths, so the ones cancel: a 400 wide widget on a 1920
    // wide screen moves to (1919 - 399) / 2 = 760.
    w->move(((s.right() - s.left()) - (g.right() - g.left())) / 2,
            ((s.bottom() - s.top()) - (g.bottom() - g.top())) / 2);
}

static QTextCodec* gb18030()
{
    return QTextCodec::codecForName("GB18030");
}

// Text that GB18030 can encode comes back unchanged, since it is encoded and decoded with the same
// codec. Where Qt has no such codec, s is returned as it is.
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

// Copies the entries of source into target, which should already exist: folders are created here
// just for subfolders, right before the recursion enters them. A failed entry makes the result
// false but does not stop the rest, so false can mean a partial copy.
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

// Deletes from the leaves up, because rmdir removes only an empty folder. A path that does not
// exist counts as success, so the call can be repeated.
bool GV_GLOBAL::DeleteDir(const QString& path)
{
    // Asked before anything else, as QDir would look through the link and the loop would empty the
    // folder it points at.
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
            // Windows refuses to delete a read-only file, so write permission is given first.
            QFile::setPermissions(prefix + name, QFile::WriteOwner);
            if (!QFile::remove(prefix + name))
                ok = false;
        }
    }
    if (!QDir().rmdir(QDir::toNativeSeparators(path)))
        return false;
    return ok;
}

// Unlike CopyDir this stops at the first failure and leaves what it has copied so far. For a
// folder, the target must not exist yet but its parent must, since mkdir makes one level and fails
// on an existing name; a trailing slash on target leaves an empty name and fails as well.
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

// A file that cannot be opened is skipped without notice. Existing content is replaced, and with a
// null codec the stream uses its own default encoding.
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

// Failure to open and an empty file both give an empty string, so callers cannot tell them apart
// by isEmpty. The codec should be the one used for writeString.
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

// ---- program form ----

void GV_GLOBAL::SetForm(GVKernelForm form)
{
    // Stored first, because ResetFormValues picks the port mark size from it.
    s_eForm = form;
    // The painter library lies below the items: it keeps its own switch.
    YPLCorePainter::SetWindowsForm(form != GV_FORM_LINUX_RUNTIME);
    gfxData.ResetFormValues();
}

GVKernelForm GV_GLOBAL::Form()
{
    return s_eForm;
}

void GV_GLOBAL::ResetFormValues()
{
    quint32 portMark = 25;
    if (s_eForm == GV_FORM_WINDOWS_RUNTIME)
        portMark = 12;
    else if (s_eForm == GV_FORM_DESIGNER)
        portMark = 10;
    m_nPortMarkWidth = portMark;
    m_nPortMarkHeight = portMark;
    m_nPortMarkStyle = 6;
    m_nFourthConst = 30;
    m_nHitIndexMargin = 10;
    m_nHitIndexCellCap = 150;
    m_nTagNameDisplay = 1;
    m_nMarkPenWidth = 2;
    m_clrDragOutline = QColor(0, 79, 12);
    m_nPickDistance = 10;
    m_nAutoLink = 1;
    m_nPortCreateSize = 30;
}

// ---- designer options ----

namespace {
QSettings* designerSettings()
{
    return new QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("OrvaneDraw"),
                         QStringLiteral("OrvaneDraw"));
}

// A stored value inside [low, high], else the current one.
qint32 boundedValue(const QSettings& s, const QString& key, qint32 current, qint32 low, qint32 high)
{
    // A bad value is dropped, not clamped: with the range 0 to 99 and a current width of 10, a
    // stored 120 or a stored word leaves 10. A missing key also yields current, as it is the
    // default handed to value.
    bool ok = false;
    const int v = s.value(key, current).toInt(&ok);
    return ok && v >= low && v <= high ? v : current;
}
} // namespace

void GV_GLOBAL::LoadDesignerOptions()
{
    QScopedPointer<QSettings> s(designerSettings());
    s->beginGroup(QStringLiteral("options"));
    // The ranges of the options dialog's boxes.
    m_nPortMarkStyle = quint32(boundedValue(*s, QStringLiteral("portStyle"), qint32(m_nPortMarkStyle), 2, 999));
    m_nPortMarkWidth = quint32(boundedValue(*s, QStringLiteral("portWidth"), qint32(m_nPortMarkWidth), 0, 99));
    m_nPortMarkHeight = quint32(boundedValue(*s, QStringLiteral("portHeight"), qint32(m_nPortMarkHeight), 0, 99));
    m_nAutoLink = boundedValue(*s, QStringLiteral("autoConnect"), m_nAutoLink, 0, 1);
    s->endGroup();
}

// Writes the same four keys that LoadDesignerOptions reads, so a new option needs an entry in
// both. The sync call writes them out at once.
void GV_GLOBAL::SaveDesignerOptions() const
{
    QScopedPointer<QSettings> s(designerSettings());
    s->beginGroup(QStringLiteral("options"));
    s->setValue(QStringLiteral("portStyle"), qint32(m_nPortMarkStyle));
    s->setValue(QStringLiteral("portWidth"), qint32(m_nPortMarkWidth));
    s->setValue(QStringLiteral("portHeight"), qint32(m_nPortMarkHeight));
    s->setValue(QStringLiteral("autoConnect"), m_nAutoLink);
    s->endGroup();
    s->sync();
}

// ---- splash ----

static void initSplashResource()
{
    Q_INIT_RESOURCE(gvsplash);
}

// Enlarges the picture and then marks it with the ratio, so its size on screen stays the same: 400
// pixels at ratio 1.5 become 600 device pixels and still count as 400 wide.
QPixmap GV_GLOBAL::SplashPixmap(qreal ratio)
{
    initSplashResource();
    QPixmap pixmap(QStringLiteral(":/images/splash.png"));
    if (ratio == 1.0 || pixmap.isNull())
        return pixmap;
    const int w = qRound(pixmap.width() * ratio);
    const int h = qRound(pixmap.height() * ratio);
    // Whole ratios keep the pixels sharp; fractional ones are smoothed.
    const bool whole = ratio == std::floor(ratio);
    pixmap = pixmap.scaled(w, h, Qt::IgnoreAspectRatio, whole ? Qt::FastTransformation : Qt::SmoothTransformation);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

void GV_GLOBAL::ShowSplash(bool show)
{
    m_pSplash = nullptr;
    if (!show)
        return;
    QScreen* screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    auto* pixmap = new QPixmap(SplashPixmap(ratio));
    auto* splash = new QSplashScreen(*pixmap, Qt::WindowStaysOnTopHint);
    splash->show();
    // A busy wait on purpose: the start-up shows the picture and nothing else.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 4000)
        QThread::msleep(1);
    splash->hide();
    delete splash;
    delete pixmap;
}

void GV_GLOBAL::CloseSplash()
{
    if (!m_pSplash)
        return;
    m_pSplash->close();
    delete m_pSplash;
    m_pSplash = nullptr;
}

void GV_GLOBAL::SetSplashVisible(bool visible)
{
    if (m_pSplash && m_pSplash->isVisible() != visible)
        m_pSplash->setVisible(visible);
}

bool GV_GLOBAL::IsSplashVisible() const
{
    return m_pSplash && m_pSplash->isVisible();
}

// Handlers run inside this call, so the caller's objects may change or be deleted before it
// returns. With ms 0 the loop ends once the timer's event has been handled.
void WaitEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Needs a QGuiApplication first, since pixmaps cannot be made without one. A second call keeps the
// loaded images but reads the designer options again.
void GVInit()
{
    gfxData.InitBitmap();
    if (GV_GLOBAL::IsDesignerForm())
        gfxData.LoadDesignerOptions();
}
