/*
 * Runs a private X server and lets a test act on it from outside, through separate processes.
 * start() must succeed first: it learns the display name and the authority file, and environment()
 * hands both to each xdotool and import run and to programs the test launches. Gestures go out
 * through xdotool() and then pause so the program can react. shot() brings the screen back as an
 * image, in which the static functions find() and bounds() locate things; the points they give can
 * be passed to click() or drag(). stop() ends the server, at the latest in the destructor.
 */
#pragma once

// An X display of its own (xvfb-run holding x_display.sh) that a test drives
// step by step as a user would: programs started on it, xdotool gestures,
// screenshots read back as images, the picture of a button found on the
// screen.

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtTest/QTest>

#include <climits>
#include <initializer_list>

// Owns one server process and one temporary folder, hence no copies. The folder holds the display
// file, the stop file and the screenshots, and goes away with the object.
class XDisplay
{
public:
    XDisplay() = default;
    XDisplay(const XDisplay &) = delete;
    XDisplay &operator=(const XDisplay &) = delete;
    ~XDisplay() { stop(); }

    // Looks the outside tools up in PATH, so a test can be skipped where one is not installed.
    static bool available()
    {
        for (const char *tool : {"xvfb-run", "xdotool", "import"}) {
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                return false;
        }
        return true;
    }

    // Starts the server with one screen of the size, e.g. "1280x1024x24";
    // false when it did not come up within a minute.
    bool start(const QString &screen)
    {
        // The script gets this path as its first argument; the file's appearance is the sign that
        // the display is ready.
        const QString info = m_dir.filePath(QStringLiteral("display"));
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        // -a lets xvfb-run pick a free display number, so several displays can run side by side.
        m_server.start(QStringLiteral("xvfb-run"),
                       {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 ") + screen,
                        QStringLiteral(GV_SOURCE_DIR "/tests/Panelwright/app/x_display.sh"), info, stopFile()});
        if (!m_server.waitForStarted(20000))
            return false;
        QElapsedTimer waited;
        waited.start();
        // Ends early when the server process exits, rather than sitting out the full minute.
        while (!QFile::exists(info) && waited.elapsed() < 60000 && m_server.state() == QProcess::Running)
            QTest::qWait(100);
        QFile file(info);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        // The first word is the display, the second the authority file; fewer than two counts as a
        // failed start.
        const QStringList words = QString::fromLocal8Bit(file.readAll()).simplified().split(QLatin1Char(' '));
        if (words.size() < 2)
            return false;
        m_display = words.at(0);
        m_authority = words.at(1);
        return true;
    }

    // Asks before forcing: creating the empty stop file is the request, and only after 20 seconds
    // without an exit is the process killed. Does nothing when the server never started or has
    // already ended, so an explicit call before the destructor is fine.
    void stop()
    {
        if (m_server.state() == QProcess::NotRunning)
            return;
        QFile stop(stopFile());
        stop.open(QIODevice::WriteOnly);
        stop.close();
        if (!m_server.waitForFinished(20000)) {
            m_server.kill();
            m_server.waitForFinished(5000);
        }
    }

    // The environment of a program shown on this display.
    QProcessEnvironment environment(QProcessEnvironment env = QProcessEnvironment::systemEnvironment()) const
    {
        env.insert(QStringLiteral("DISPLAY"), m_display);
        env.insert(QStringLiteral("XAUTHORITY"), m_authority);
        // Makes Qt programs draw on this X server even when the calling environment selects
        // another platform plugin.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return env;
    }

    // Runs xdotool with the arguments; its standard output.
    QString xdotool(const QStringList &arguments, int timeout = 30000) const
    {
        // A run past the timeout is killed and whatever it printed so far is returned. The result
        // is also empty when the tool cannot start; the exit code is not reported.
        QProcess tool;
        tool.setProcessEnvironment(environment());
        tool.start(QStringLiteral("xdotool"), arguments);
        if (!tool.waitForFinished(timeout)) {
            tool.kill();
            tool.waitForFinished(2000);
        }
        return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
    }

    // Waits for a visible window whose title matches; false after the time.
    bool waitForWindow(const QString &title, int timeout = 60000) const
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < timeout) {
            // The search prints the ids of matching windows, so any output means found. The title
            // is taken as a regular expression, so its special characters need escaping.
            if (!xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), title})
                     .isEmpty())
                return true;
            QTest::qWait(250);
        }
        return false;
    }

    bool waitForWindowGone(const QString &title, int timeout = 20000) const
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < timeout) {
            if (xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), title})
                    .isEmpty())
                return true;
            QTest::qWait(250);
        }
        return false;
    }

    void key(const QString &keys) const
    {
        // Modifiers still held are lifted for the stroke, so they do not mix into the combination.
        xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
        QTest::qWait(200);
    }

    void type(const QString &text) const
    {
        // At 30 ms a character, about 1000 characters would use up xdotool()'s default 30 seconds;
        // split longer texts.
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
        QTest::qWait(200);
    }

    void moveTo(const QPoint &p) const
    {
        xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
        QTest::qWait(150);
    }

    // Left button; a count of 2 gives presses 80 ms apart, meant as a double click.
    void click(const QPoint &p, int count = 1) const
    {
        moveTo(p);
        xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(count), QStringLiteral("--delay"),
                 QStringLiteral("80"), QStringLiteral("1")});
        QTest::qWait(300);
    }

    // Pressed at a, moved in steps to b, released there.
    void drag(const QPoint &a, const QPoint &b) const
    {
        moveTo(a);
        xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
        QTest::qWait(150);
        // Several moves with the button down let the program see motion, which drag detection
        // needs. From (0, 0) to (100, 50) the stops are (20, 10), (40, 20) and so on, ending
        // exactly on b.
        for (int i = 1; i <= 5; ++i)
            moveTo(a + (b - a) * i / 5);
        xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
        QTest::qWait(300);
    }

    // The whole screen as it shows now; the picture is kept under the name.
    QImage shot(const QString &name) const
    {
        const QString path = m_dir.filePath(name + QStringLiteral(".png"));
        QProcess import;
        import.setProcessEnvironment(environment());
        import.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), path});
        if (!import.waitForFinished(30000))
            import.kill();
        const QImage image(path);
        // The variable is a path prefix: with "/tmp/run" the shot "main" is also saved as
        // "/tmp/run-main.png", outliving the temporary folder.
        if (qEnvironmentVariableIsSet("GV_KEEP_SHOT"))
            image.save(QString::fromLocal8Bit(qgetenv("GV_KEEP_SHOT")) + QLatin1Char('-') + name + QStringLiteral(".png"));
        // bounds() reads scan lines as 32-bit pixels, so this format matters. A shot that could
        // not be read stays a null image.
        return image.convertToFormat(QImage::Format_RGB32);
    }

    // The centre of the place in the area where the picture shows, laid
    // over the background found at its top-left corner, or (-1, -1).
    static QPoint find(const QImage &screen, const QImage &picture, const QRect &area)
    {
        const QImage icon = picture.convertToFormat(QImage::Format_ARGB32);
        QVector<QPoint> seen;
        for (int y = 0; y < icon.height(); ++y) {
            for (int x = 0; x < icon.width(); ++x) {
                if (qAlpha(icon.pixel(x, y)) > 0)
                    seen << QPoint(x, y);
            }
        }
        // With few visible pixels almost any spot would match. The corner must be fully
        // transparent because the screen's pixel there is taken as the background.
        if (seen.size() < 8 || qAlpha(icon.pixel(0, 0)) != 0)
            return QPoint(-1, -1);
        const QRect r = area & screen.rect();
        // bottom() is the last row inside, hence the + 1: in rows 0 to 19 a picture 16 high is
        // tried at y 0 to 4.
        for (int y = r.top(); y + icon.height() <= r.bottom() + 1; ++y) {
            for (int x = r.left(); x + icon.width() <= r.right() + 1; ++x) {
                const QRgb back = screen.pixel(x, y);
                bool all = true;
                for (const QPoint &p : qAsConst(seen)) {
                    const QRgb a = icon.pixel(p);
                    const QRgb b = screen.pixel(x + p.x(), y + p.y());
                    const int alpha = qAlpha(a);
                    // Blends as the screen would: fore 0 with alpha 128 over 240 gives 119, so
                    // with the tolerance of 16 screen values from 103 to 135 pass.
                    const auto over = [alpha](int fore, int under) { return (fore * alpha + under * (255 - alpha)) / 255; };
                    if (qAbs(over(qRed(a), qRed(back)) - qRed(b)) > 16 || qAbs(over(qGreen(a), qGreen(back)) - qGreen(b)) > 16
                        || qAbs(over(qBlue(a), qBlue(back)) - qBlue(b)) > 16) {
                        all = false;
                        break;
                    }
                }
                if (all)
                    return QPoint(x + icon.width() / 2, y + icon.height() / 2);
            }
        }
        return QPoint(-1, -1);
    }

    // The bounding box of the pixels of exactly that colour.
    static QRect bounds(const QImage &image, QRgb colour, const QRect &area = QRect())
    {
        const QRect r = area.isNull() ? image.rect() : area & image.rect();
        int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = r.left(); x <= r.right(); ++x) {
                if ((line[x] & 0xFFFFFF) != (colour & 0xFFFFFF))
                    continue;
                left = qMin(left, x);
                right = qMax(right, x);
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
        }
        return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
    }

    // The picture file as a button shows it at one of the usual icon sizes.
    static QPoint findIcon(const QImage &screen, const QString &file, const QRect &area)
    {
        const QIcon icon(file);
        // The first size that matches wins. A file that yields no picture fails in find() at each
        // size and ends in (-1, -1).
        for (const int side : {16, 24, 20, 22, 32}) {
            const QPoint p = find(screen, icon.pixmap(QSize(side, side)).toImage(), area);
            if (p.x() >= 0)
                return p;
        }
        return QPoint(-1, -1);
    }

private:
    QString stopFile() const { return m_dir.filePath(QStringLiteral("stop")); }

    // Declared before the process, so it is destroyed after it.
    QTemporaryDir m_dir;
    QProcess m_server;
    QString m_display;
    QString m_authority;
};
