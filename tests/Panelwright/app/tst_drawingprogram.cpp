#include "xdisplay.h"

#include "Vantor/core/workspaceobj.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpshapedefaultstyle.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "shapes/hmi/gvhmishapes.h"
#include "shapes/table/gvtableshapes.h"
#include "tests/peerrequired.h"

#include <QtTest/QtTest>

#include <csignal>
#include <functional>

// The designer program started as the README says, on an X server, drawn on
// with the mouse through its palette: the screen shows what was drawn, and
// a page it saves into a copy of the demo plays in the runtime program.
class tst_DrawingProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void paletteRectangle();
    void drawnPagePlaysInRuntime();
};

namespace {

const QString kImages = QStringLiteral(GV_SOURCE_DIR "/Panelwright/forms/images/");

QRgb Rgb(const QColor &c)
{
    return c.rgb() & 0xFFFFFF;
}

int Distance(QRgb a, QRgb b)
{
    return qMax(qAbs(qRed(a) - qRed(b)), qMax(qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))));
}

// The share of the area's pixels within the tolerance of the colour.
double Share(const QImage &image, const QRect &area, QRgb colour, int tolerance = 0)
{
    int n = 0, of = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            ++of;
            n += Distance(image.pixel(x, y) & 0xFFFFFF, colour) <= tolerance;
        }
    }
    return of ? double(n) / of : 0;
}

QString Text(const QRect &r)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom());
}

QRect Rect(const GVPRect &r)
{
    return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
}

// The designer of the README, started on the display with its own user
// folders; ended with SIGTERM when it goes.
struct Designer
{
    Designer(const XDisplay &x, const QString &dir)
    {
        QProcessEnvironment env = x.environment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir + QStringLiteral("/data"));
        env.insert(QStringLiteral("GV_BUILD_DIR"), QStringLiteral(GV_BUILD_DIR));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(dir);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral(GV_SOURCE_DIR "/scripts/designer.sh"), QStringList());
    }
    ~Designer() { finish(); }
    // Ends the program; all it wrote.
    QString finish()
    {
        if (process.state() != QProcess::NotRunning) {
            ::kill(pid_t(process.processId()), SIGTERM);
            if (!process.waitForFinished(20000)) {
                process.kill();
                process.waitForFinished(5000);
            }
        }
        output += QString::fromLocal8Bit(process.readAll());
        return output;
    }
    QProcess process;
    QString output;
};

// Waits until the screen shows the palette's pointer button (the splash
// has gone); the buttons of the palette by their pictures.
struct Palette
{
    bool waitFor(const XDisplay &x)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 60000) {
            const QImage screen = x.shot(QStringLiteral("palette"));
            pointer = XDisplay::findIcon(screen, kImages + QStringLiteral("pointer.png"), area(screen));
            if (pointer.x() >= 0) {
                rectangle = XDisplay::findIcon(screen, kImages + QStringLiteral("lc_rect.png"), area(screen));
                ellipse = XDisplay::findIcon(screen, kImages + QStringLiteral("lc_ellipse.png"), area(screen));
                polyline = XDisplay::findIcon(screen, kImages + QStringLiteral("lc_polygon_unfilled.png"),
                                          area(screen));
                text = XDisplay::findIcon(screen, kImages + QStringLiteral("lc_texttoolbox.png"), area(screen));
                return rectangle.x() >= 0 && ellipse.x() >= 0 && polyline.x() >= 0 && text.x() >= 0;
            }
            QTest::qWait(1000);
        }
        return false;
    }
    // The palette docks on the right.
    static QRect area(const QImage &screen)
    {
        return QRect(screen.width() - 320, 0, 320, screen.height());
    }
    QPoint pointer, rectangle, ellipse, polyline, text;
};

// The demo in its windowed form, every page, as the runtime's tests make it.
QString DemoCopy(const QString &dir)
{
    const QString project = dir + QStringLiteral("/project");
    QDir().mkpath(project + QStringLiteral("/pagefiles"));
    QFile::copy(QStringLiteral(GV_SOURCE_DIR "/demo/main.dat"), project + QStringLiteral("/main.dat"));
    const QDir pages(QStringLiteral(GV_SOURCE_DIR "/demo/pagefiles"));
    for (const QString &page : pages.entryList({QStringLiteral("*.pvg")}, QDir::Files)) {
        QFile::copy(pages.filePath(page), project + QStringLiteral("/pagefiles/") + page);
        QFile::setPermissions(project + QStringLiteral("/pagefiles/") + page,
                              QFile::ReadOwner | QFile::WriteOwner);
    }
    CWorkSpaceObj demo;
    if (demo.OpenDocument(QStringLiteral(GV_SOURCE_DIR "/demo/demo.dcp"))) {
        demo.m_bFullScreen = false;
        demo.SaveDocument(project + QStringLiteral("/demo.dcp"));
    }
    return project;
}

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Along a straight edge from a to b (its ends left out): at every sample
// some pixel within two across the edge passes the test.
bool EdgeShows(const QImage &image, QPoint a, QPoint b, const std::function<bool(QRgb)> &test, QString &why)
{
    const bool horizontal = a.y() == b.y();
    const int from = horizontal ? qMin(a.x(), b.x()) + 8 : qMin(a.y(), b.y()) + 8;
    const int to = horizontal ? qMax(a.x(), b.x()) - 8 : qMax(a.y(), b.y()) - 8;
    for (int t = from; t <= to; t += 4) {
        bool found = false;
        for (int d = -2; d <= 2 && !found; ++d) {
            const QPoint p = horizontal ? QPoint(t, a.y() + d) : QPoint(a.x() + d, t);
            found = test(image.pixel(p) & 0xFFFFFF);
        }
        if (!found) {
            why = QStringLiteral("nothing at %1 along %2,%3 - %4,%5")
                      .arg(t).arg(a.x()).arg(a.y()).arg(b.x()).arg(b.y());
            return false;
        }
    }
    return true;
}

} // namespace

void tst_DrawingProgram::initTestCase()
{
    // This process reads the pages back as the runtime does.
    static QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    GVInit();
    GVHmiRegisterShapes();
    GVControlsRegisterShapes();
    GVTableRegisterShapes();
}

// The palette's rectangle button clicked in the real window, then a press,
// a drag and a release on the blank page: one rectangle where the mouse
// went, in the look a new rectangle takes (the page's colour theme over
// the type's start values), and nothing else drawn.
void tst_DrawingProgram::paletteRectangle()
{
    GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool", "import");
    XDisplay x;
    QVERIFY(x.start(QStringLiteral("1280x1024x24")));
    QTemporaryDir dir;
    Designer designer(x, dir.path());
    QVERIFY2(x.waitForWindow(QStringLiteral("Orvane Panelwright"), 180000),
             qPrintable(QString::fromLocal8Bit(designer.process.readAll())));
    Palette palette;
    QVERIFY(palette.waitFor(x));

    // A part of the blank page, clear of anything on it once the splash
    // over the window has gone.
    const QPoint from(560, 420), to(800, 580);
    const QRect drawn(from, to);
    const QRect around = drawn.adjusted(-30, -30, 30, 30);
    QElapsedTimer waited;
    waited.start();
    while (Share(x.shot(QStringLiteral("before")), around, 0xFFFFFF) < 1.0 && waited.elapsed() < 30000)
        QTest::qWait(500);
    QCOMPARE(Share(x.shot(QStringLiteral("before")), around, 0xFFFFFF), 1.0);
    QVERIFY(palette.waitFor(x));

    x.click(palette.rectangle);
    x.drag(from, to);
    // Back to the pointer, a click on empty page space unmarks it, and the
    // mouse leaves the page.
    x.click(palette.pointer);
    x.click(QPoint(900, 800));
    x.moveTo(QPoint(640, 1010));
    QTest::qWait(500);
    const QImage after = x.shot(QStringLiteral("after"));

    const CGVPShapeDefaultStyle theme;
    const QRgb fill = Rgb(theme.m_crBk);
    const QRgb line = Rgb(theme.m_crLine);
    // One filled area in the fill colour, the dragged rectangle.
    const QRect filled = XDisplay::bounds(after, fill, QRect(420, 260, 760, 680));
    QVERIFY2(qAbs(filled.left() - from.x()) <= 3 && qAbs(filled.top() - from.y()) <= 3
                 && qAbs(filled.right() - to.x()) <= 3 && qAbs(filled.bottom() - to.y()) <= 3,
             qPrintable(Text(filled)));
    const double inside = Share(after, drawn.adjusted(4, 4, -4, -4), fill);
    QVERIFY2(inside > 0.99, qPrintable(QString::number(inside)));
    // Square corners: the rounded rectangle's tool would leave the page there.
    for (const QPoint &corner : {from + QPoint(1, 1), QPoint(to.x() - 1, from.y() + 1), QPoint(from.x() + 1, to.y() - 1),
                                 to - QPoint(1, 1)})
        QVERIFY2((after.pixel(corner) & 0xFFFFFF) != 0xFFFFFF,
                 qPrintable(QStringLiteral("%1,%2").arg(corner.x()).arg(corner.y())));
    // Its line, darker than the fill and of the line's blue, on all four sides.
    const int fillGrey = qGray(fill);
    const auto isLine = [fillGrey, line](QRgb c) {
        return qGray(c) <= fillGrey - 20 && qBlue(c) > qRed(c) && Distance(c, line) < Distance(0xFFFFFF, line) / 2;
    };
    QString why;
    QVERIFY2(EdgeShows(after, from, QPoint(to.x(), from.y()), isLine, why), qPrintable(why));
    QVERIFY2(EdgeShows(after, QPoint(from.x(), to.y()), to, isLine, why), qPrintable(why));
    QVERIFY2(EdgeShows(after, from, QPoint(from.x(), to.y()), isLine, why), qPrintable(why));
    QVERIFY2(EdgeShows(after, QPoint(to.x(), from.y()), to, isLine, why), qPrintable(why));
    const QString output = designer.finish();
    QVERIFY2(!output.contains(QStringLiteral("Sanitizer")), qPrintable(output));
    // Nothing else changed around it: no handles, no feedback left.
    int changed = 0;
    for (int y = around.top(); y <= around.bottom(); ++y) {
        for (int px = around.left(); px <= around.right(); ++px) {
            if (!drawn.adjusted(-4, -4, 4, 4).contains(px, y))
                changed += (after.pixel(px, y) & 0xFFFFFF) != 0xFFFFFF;
        }
    }
    QCOMPARE(changed, 0);
}

// As the README says: the designer on a copy of the demo, the project
// opened through "Open project...", its setpoints page through Ctrl+O; a
// rectangle, an ellipse, a polyline and a text frame drawn with the mouse
// through the palette, a text typed into the frame, Ctrl+S. The page file
// then holds the four shapes where the mouse put them, in the page theme's
// look, and the runtime program, shown the page by its button, draws them
// there.
void tst_DrawingProgram::drawnPagePlaysInRuntime()
{
    GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool", "import");
    QTemporaryDir dir;
    const QString project = DemoCopy(dir.path());
    const QString dcp = project + QStringLiteral("/demo.dcp");
    const QString pagePath = project + QStringLiteral("/pagefiles/input.pvg");
    QVERIFY(QFile::exists(dcp) && QFile::exists(pagePath));
    const QByteArray before = FileBytes(pagePath);
    unsigned long shapesBefore = 0;
    CGVPShapeDefaultStyle theme;
    {
        CGVDataModel page;
        QVERIFY(page.OpenDocument(pagePath));
        shapesBefore = page.GetPage(0)->count();
        theme = page.GetPage(0)->GetDefaultStyle();
    }
    const QRgb title = 0x7030A0;
    const QString typed = QStringLiteral("Drawn by mouse");

    // Page places of the four, in the page's free space.
    const QRect rectangle(QPoint(520, 180), QPoint(640, 260));
    const QRect ellipse(QPoint(660, 180), QPoint(760, 260));
    const QPoint polyline[4] = {QPoint(520, 300), QPoint(600, 420), QPoint(680, 320), QPoint(760, 420)};
    const QRect frame(QPoint(60, 450), QPoint(360, 520));
    {
        XDisplay x;
        QVERIFY(x.start(QStringLiteral("1280x1024x24")));
        Designer designer(x, dir.path());
        QVERIFY2(x.waitForWindow(QStringLiteral("Orvane Panelwright"), 180000),
                 qPrintable(QString::fromLocal8Bit(designer.process.readAll())));
        Palette palette;
        QVERIFY(palette.waitFor(x));
        // File, "Open project...": the fifth entry.
        x.key(QStringLiteral("alt+f"));
        QTest::qWait(500);
        for (int i = 0; i < 4; ++i)
            x.key(QStringLiteral("Down"));
        x.key(QStringLiteral("Return"));
        QVERIFY(x.waitForWindow(QStringLiteral("^Open File$")));
        QTest::qWait(500);
        x.type(dcp);
        x.key(QStringLiteral("Return"));
        QVERIFY(x.waitForWindowGone(QStringLiteral("^Open File$")));
        QTest::qWait(1500);
        x.key(QStringLiteral("ctrl+o"));
        QVERIFY(x.waitForWindow(QStringLiteral("^Open File$")));
        QTest::qWait(500);
        x.type(pagePath);
        x.key(QStringLiteral("Return"));
        QVERIFY(x.waitForWindowGone(QStringLiteral("^Open File$")));

        // The page's title bar, (20, 10) to (780, 60), places the page.
        QRect bar;
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 30000) {
            bar = XDisplay::bounds(x.shot(QStringLiteral("page")), title);
            if (bar.width() > 500)
                break;
            QTest::qWait(500);
        }
        QVERIFY2(bar.width() > 500, qPrintable(Text(bar)));
        const double scale = (bar.width()) / 760.0;
        const auto at = [&bar, scale](const QPoint &p) {
            return QPoint(bar.left() + qRound((p.x() - 20) * scale), bar.top() + qRound((p.y() - 10) * scale));
        };
        x.click(palette.rectangle);
        x.drag(at(rectangle.topLeft()), at(rectangle.bottomRight()));
        x.click(palette.ellipse);
        x.drag(at(ellipse.topLeft()), at(ellipse.bottomRight()));
        x.click(palette.polyline);
        x.drag(at(polyline[0]), at(polyline[1]));
        x.click(at(polyline[2]));
        x.click(at(polyline[3]), 2);
        x.click(palette.text);
        x.drag(at(frame.topLeft()), at(frame.bottomRight()));
        // The text typed into the frame in place, over the "Label" the
        // new frame starts with.
        x.click(palette.pointer);
        x.click(at(frame.center()), 2);
        QTest::qWait(500);
        x.key(QStringLiteral("ctrl+a"));
        x.type(typed);
        x.click(at(QPoint(600, 480)));
        x.key(QStringLiteral("ctrl+s"));
        waited.restart();
        while (FileBytes(pagePath) == before && waited.elapsed() < 30000)
            QTest::qWait(250);
        QVERIFY(FileBytes(pagePath) != before);
        QTest::qWait(1000);
        if (qEnvironmentVariableIsSet("GV_KEEP_SHOT"))
            x.shot(QStringLiteral("saved")).save(QString::fromLocal8Bit(qgetenv("GV_KEEP_SHOT")) + QStringLiteral("-designer.png"));
        const QString output = designer.finish();
        QVERIFY2(!output.contains(QStringLiteral("Sanitizer")), qPrintable(output));
    }

    // ---- the page file: the four, where they were drawn, in the theme's look ----
    GVPRect saved[4];
    QList<QPoint> points;
    {
        CGVDataModel model;
        QVERIFY2(model.OpenDocument(pagePath), qPrintable(model.LoadError()));
        CGVPage *page = model.GetPage(0);
        QCOMPARE(page->count(), shapesBefore + 4);
        const int types[4] = {40, 4, 9, 16};
        for (int i = 0; i < 4; ++i) {
            CGVDrawShape *shape = page->GetObj(shapesBefore + i);
            QCOMPARE(int(shape->GetObjIdentifier()), types[i]);
            saved[i] = shape->GetSnapRect();
        }
        const auto near = [](const QRect &got, const QRect &wanted) {
            return qAbs(got.left() - wanted.left()) <= 6 && qAbs(got.top() - wanted.top()) <= 6
                   && qAbs(got.right() - wanted.right()) <= 6 && qAbs(got.bottom() - wanted.bottom()) <= 6;
        };
        QVERIFY2(near(Rect(saved[0]), rectangle), qPrintable(Text(Rect(saved[0]))));
        QVERIFY2(near(Rect(saved[1]), ellipse), qPrintable(Text(Rect(saved[1]))));
        auto *path = dynamic_cast<CGVPathShape *>(page->GetObj(shapesBefore + 2));
        QVERIFY(path);
        QCOMPARE(int(path->GetPointCount()), 4);
        for (int i = 0; i < 4; ++i) {
            const GVPPoint p = path->GetPointAt(i);
            points << QPoint(p.x, p.y);
            QVERIFY2((points.last() - polyline[i]).manhattanLength() <= 8,
                     qPrintable(QStringLiteral("%1: %2,%3").arg(i).arg(p.x).arg(p.y)));
        }
        CGVDrawShape *text = page->GetObj(shapesBefore + 3);
        QCOMPARE(text->GetObjectCaption(), typed);
        // A frame drawn by the tool aligns its text left, centred in height.
        QCOMPARE(int(text->GetTextHorzAlignment()), 0);
        QCOMPARE(int(text->GetTextVertAlignment()), 1);
        // The frame holds its text and starts where it was drawn.
        QVERIFY2(qAbs(saved[3].left - frame.left()) <= 6 && qAbs(saved[3].top - frame.top()) <= 6,
                 qPrintable(Text(Rect(saved[3]))));
        for (int i = 0; i < 2; ++i) {
            CGVDrawShape *closed = page->GetObj(shapesBefore + i);
            QCOMPARE(quint32(closed->GetBkColor()) & 0xFFFFFF, Rgb(theme.m_crBk));
            QCOMPARE(quint32(closed->GetLineColor()) & 0xFFFFFF, Rgb(theme.m_crLine));
            QCOMPARE(closed->GetBrushType(), theme.m_nBrushType);
        }
        QCOMPARE(quint32(path->GetLineColor()) & 0xFFFFFF, Rgb(theme.m_crOpenLine));
        QCOMPARE(quint32(text->GetFontColor()) & 0xFFFFFF, Rgb(theme.m_crFont));
    }

    // ---- the runtime shows them ----
    const QString shot = dir.filePath(QStringLiteral("shot"));
    QProcess process;
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("VANTOR_MESSAGE_ANSWER"), QStringLiteral("yes"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("vantor-config")));
        // The setpoints page's button along the bottom.
        env.insert(QStringLiteral("VANTOR_SESSION_CLICK"), QStringLiteral("554 562"));
        process.setProcessEnvironment(env);
    }
    process.setWorkingDirectory(dir.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("xvfb-run"),
                  {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1024x768x24"),
                   QStringLiteral(GV_SOURCE_DIR "/tests/Vantor/app/vantor_session.sh"), QStringLiteral(VANTOR_EXE),
                   project, QStringLiteral("shot"), QStringLiteral("operator"), QStringLiteral("operator"), shot,
                   QStringLiteral("1")});
    QVERIFY(process.waitForFinished(90000));
    const QString output = QString::fromUtf8(process.readAll());
    QVERIFY2(output.contains(QStringLiteral("exit=0")), qPrintable(output));
    const QImage image = QImage(shot + QStringLiteral("-1.png")).convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!image.isNull(), qPrintable(output));
    if (qEnvironmentVariableIsSet("GV_KEEP_SHOT"))
        image.save(QString::fromLocal8Bit(qgetenv("GV_KEEP_SHOT")) + QStringLiteral("-runtime.png"));
    // The setpoints page at its place, one screen pixel per unit.
    const QRect bar = XDisplay::bounds(image, title);
    QVERIFY2(qAbs(bar.left() - 20) <= 1 && qAbs(bar.top() - 10) <= 1 && qAbs(bar.right() - 779) <= 1,
             qPrintable(Text(bar)));
    const QRgb back = image.pixel(450, 470) & 0xFFFFFF;
    const QRgb fill = Rgb(theme.m_crBk);
    const QRgb line = Rgb(theme.m_crLine);
    QString why;
    const auto isColour = [](QRgb colour, int tolerance) {
        return [colour, tolerance](QRgb c) { return Distance(c, colour) <= tolerance; };
    };

    // The rectangle: its fill inside, its line on every side, the page around.
    const QRect r = Rect(saved[0]);
    QVERIFY2(Share(image, r.adjusted(4, 4, -4, -4), fill) > 0.98, qPrintable(Text(r)));
    QVERIFY2(EdgeShows(image, r.topLeft(), r.topRight(), isColour(line, 40), why), qPrintable(why));
    QVERIFY2(EdgeShows(image, r.bottomLeft(), r.bottomRight(), isColour(line, 40), why), qPrintable(why));
    QVERIFY2(EdgeShows(image, r.topLeft(), r.bottomLeft(), isColour(line, 40), why), qPrintable(why));
    QVERIFY2(EdgeShows(image, r.topRight(), r.bottomRight(), isColour(line, 40), why), qPrintable(why));
    QCOMPARE(Share(image, QRect(r.left() - 8, r.top() + 10, 3, r.height() - 20), back), 1.0);

    // The ellipse: filled about its centre, the page in its frame's corners,
    // its line at the ends of both axes.
    const QRect e = Rect(saved[1]);
    QVERIFY(Share(image, QRect(e.center() - QPoint(20, 15), QSize(40, 30)), fill) > 0.98);
    for (const QPoint &corner : {e.topLeft() + QPoint(4, 4), e.topRight() + QPoint(-4, 4),
                                 e.bottomLeft() + QPoint(4, -4), e.bottomRight() + QPoint(-4, -4)})
        QCOMPARE(image.pixel(corner) & 0xFFFFFF, back);
    for (const QPoint &end : {QPoint(e.left(), e.center().y()), QPoint(e.right(), e.center().y()),
                              QPoint(e.center().x(), e.top()), QPoint(e.center().x(), e.bottom())}) {
        bool found = false;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                found |= Distance(image.pixel(end + QPoint(dx, dy)) & 0xFFFFFF, line) <= 60;
        QVERIFY2(found, qPrintable(QStringLiteral("%1,%2").arg(end.x()).arg(end.y())));
    }

    // The polyline: a dark line along its three segments, the page between.
    const QRgb open = Rgb(theme.m_crOpenLine);
    for (int i = 0; i < 3; ++i) {
        const QPoint a = points.at(i), b = points.at(i + 1);
        for (int k = 1; k < 10; ++k) {
            const QPoint p = a + (b - a) * k / 10;
            bool found = false;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    found |= Distance(image.pixel(p + QPoint(dx, dy)) & 0xFFFFFF, open) <= 110;
            QVERIFY2(found, qPrintable(QStringLiteral("segment %1 at %2,%3").arg(i).arg(p.x()).arg(p.y())));
        }
    }
    QCOMPARE(image.pixel(QPoint(600, 330)) & 0xFFFFFF, back);
    QCOMPARE(image.pixel(QPoint(680, 410)) & 0xFFFFFF, back);

    // The text: the font's colour from the frame's left, in the middle of
    // its height, nothing of it beside the frame.
    const QRect t = Rect(saved[3]);
    const QRgb font = Rgb(theme.m_crFont);
    int n = 0;
    QRect ink;
    for (int y = t.top(); y <= t.bottom(); ++y) {
        for (int px = t.left(); px <= t.right(); ++px) {
            if (Distance(image.pixel(px, y) & 0xFFFFFF, font) <= 60) {
                ++n;
                ink |= QRect(px, y, 1, 1);
            }
        }
    }
    QVERIFY2(n > 60, qPrintable(QString::number(n)));
    QVERIFY2(ink.left() >= t.left() + 2 && ink.left() <= t.left() + 24 && qAbs(ink.center().y() - t.center().y()) <= 8
                 && ink.width() > 80,
             qPrintable(QStringLiteral("%1 in %2").arg(Text(ink), Text(t))));
    QCOMPARE(Share(image, QRect(t.right() + 10, t.top(), 60, t.height()), back), 1.0);
}

QTEST_MAIN(tst_DrawingProgram)
#include "tst_drawingprogram.moc"
