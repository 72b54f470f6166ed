// The page editor's Import DXF command as a user gives it: the File menu's
// entry, the file chooser answered through the dialog runner, messages
// through the hook; the shapes judged on the page, on a grab of the view,
// against the page editor's own DXF export and, saved, in the runtime.
#include "pagewindow.h"

#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/gvglobal.h"
#include "kernel/shapes/gvarccircshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "tests/Panelwright/import/dxfpeerpoints.h"
#include "tests/peerrequired.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QDoubleSpinBox>

#include <cmath>

class tst_DxfImport : public QObject
{
    Q_OBJECT
    ProjectFixture m_fx;

private slots:
    void initTestCase();
    void init();
    void placesTheDrawing();
    void negativeDrawingLandsAtZero();
    void failuresChangeNothing_data();
    void failuresChangeNothing();
    void degenerateGeometryStaysInPlace();
    void drawnAsEzdxfReadsThem_data();
    void drawnAsEzdxfReadsThem();
    void deepBlocksAreTold_data();
    void deepBlocksAreTold();
    void unknownKindsAreTold();
    void exportedPageComesBack();
    void fixtureReachesTheRuntime();
    void ezdxfDrawingOnALightPage();
};

namespace {

const double S = 2.0;

QByteArray Lines(const QByteArray &compact)
{
    QByteArray bytes = compact;
    bytes.replace('|', '\n');
    return bytes + '\n';
}

QString Write(ProjectFixture &fx, const QString &name, const QByteArray &bytes)
{
    const QString path = fx.dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// Extents (0, 0)-(100, 50); layer "Dark" has colour 0, which is black.
// Layer "0" is defined: without it, lines on it would have no outline.
QByteArray Drawing(const QByteArray &entities)
{
    return Lines("0|SECTION|2|HEADER|9|$EXTMIN|10|0|20|0|30|0|9|$EXTMAX|10|100|20|50|30|0|0|ENDSEC|"
                 "0|SECTION|2|TABLES|0|TABLE|2|LAYER|0|LAYER|2|0|62|7|6|CONTINUOUS|"
                 "0|LAYER|2|Dark|62|0|6|CONTINUOUS|0|ENDTAB|0|ENDSEC|"
                 "0|SECTION|2|ENTITIES|"
                 + entities + "|0|ENDSEC|0|EOF");
}

QVector<GVPPoint> Points(const CGVDrawShape *shape)
{
    QVector<GVPPoint> out;
    const auto *path = dynamic_cast<const CGVPathShape *>(shape);
    for (quint16 k = 0; path && k < path->GetPathPoly().Count(); ++k) {
        const YPLXPolygon *poly = path->GetPathPoly().GetObject(k);
        for (quint16 i = 0; i < poly->GetPointCount(); ++i)
            out.append((*poly)[i]);
    }
    return out;
}

int Page(double v)
{
    return int(v + 0.5);
}

// The File menu's command, as a user picks it from the menu bar.
bool FromFileMenu(MainWindow &w, const QString &text)
{
    QAction *action = w.Command(text);
    QMenu *file = w.Menus().value(0);
    if (!action || !file || !file->actions().contains(action) || !action->isEnabled())
        return false;
    QMenuBar *bar = w.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(file->menuAction()).center());
    if (!QTest::qWaitFor([file] { return file->isVisible(); }, 5000))
        return false;
    QTest::mouseClick(file, Qt::LeftButton, Qt::NoModifier, file->actionGeometry(action).center());
    if (file->isVisible())
        file->close();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

bool Run(const QStringList &args, QByteArray &out)
{
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"), args);
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        qWarning() << process.readAllStandardError();
        return false;
    }
    out = process.readAllStandardOutput();
    return true;
}

// A drawing written by ezdxf: the body runs with doc and msp at hand.
QByteArray Ezdxf(const QString &body)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("made.dxf"));
    const QString script = QStringLiteral("import sys, ezdxf\n"
                                          "doc = ezdxf.new('R2000')\n"
                                          "msp = doc.modelspace()\n")
                           + body + QStringLiteral("\ndoc.saveas(sys.argv[1])\n");
    QByteArray out;
    if (!Run({QStringLiteral("-c"), script, path}, out))
        return QByteArray();
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

void tst_DxfImport::initTestCase()
{
    QVERIFY(m_fx.dir.isValid());
    m_fx.setUp();
}

void tst_DxfImport::init()
{
    m_fx.reset();
    m_fx.chosenFile.clear();
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
}

// Lines in drawing units at option 2.0, moved back by the margin of 6;
// black comes in white; no undo step, the page is changed; the view shows
// the lines where they are.
void tst_DxfImport::placesTheDrawing()
{
    PageWindow p(m_fx);
    p.page->SetBackColor(GVPColor(0x202020));
    m_fx.chosenFile = Write(m_fx, QStringLiteral("lines.dxf"),
                            Drawing("0|LINE|8|Dark|10|10|20|10|11|100|21|10|0|LINE|62|3|10|10|20|40|11|100|21|40"));
    QVERIFY(FromFileMenu(p.w, QStringLiteral("Import DXF...")));
    QVERIFY2(m_fx.messages.isEmpty(), qPrintable(m_fx.messages.join(';')));
    QCOMPARE(m_fx.shown, QStringList{QStringLiteral("QFileDialog")});
    QCOMPARE(int(p.page->count()), 2);
    const int margin = 6;
    const QVector<GVPPoint> first = Points(p.page->GetObj(0));
    QCOMPARE(first, (QVector<GVPPoint>{GVPPoint(Page(S * 10) - margin, Page(S * 40) - margin),
                                       GVPPoint(Page(S * 100) - margin, Page(S * 40) - margin)}));
    QCOMPARE(quint32(p.page->GetObj(0)->GetLineColor()), 0xFFFFFFu);
    QCOMPARE(quint32(p.page->GetObj(1)->GetLineColor()), 0x00FF00u);
    QCOMPARE(p.model->GetUndoActionCount(), 0UL);
    QVERIFY(p.model->IsModified());
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    QCOMPARE(p.w.DxfScale(), 2.0);

    p.view->Redraw();
    QCoreApplication::processEvents();
    const QImage shot = p.grab();
    const auto at = [&](int x, int y) { return shot.pixel(p.at(x, y)) & 0xFFFFFF; };
    // A thin line may fall between two pixel rows and show half strong on
    // both: its colour over the dark page, on one of the rows around it.
    const auto near = [&](int x, int y, bool white) {
        for (int dy = -1; dy <= 1; ++dy) {
            const QRgb c = at(x, y + dy);
            if (white ? qMin(qRed(c), qMin(qGreen(c), qBlue(c))) >= 0x80
                      : qGreen(c) >= 0x80 && qRed(c) < 0x60 && qBlue(c) < 0x60)
                return true;
        }
        return false;
    };
    const int y0 = Page(S * 40) - margin;
    const int y1 = Page(S * 10) - margin;
    const int mid = (Page(S * 10) + Page(S * 100)) / 2 - margin;
    QVERIFY(near(mid, y0, true));
    QVERIFY(near(mid, y1, false));
    QCOMPARE(at(mid, (y0 + y1) / 2), 0x202020u);
}

void tst_DxfImport::negativeDrawingLandsAtZero()
{
    PageWindow p(m_fx);
    // Entities reach left of and above the header's extents.
    m_fx.chosenFile = Write(m_fx, QStringLiteral("outside.dxf"),
                            Drawing("0|LINE|62|1|10|-10|20|60|11|50|21|20"));
    QVERIFY(FromFileMenu(p.w, QStringLiteral("Import DXF...")));
    QVERIFY2(m_fx.messages.isEmpty(), qPrintable(m_fx.messages.join(';')));
    QCOMPARE(int(p.page->count()), 1);
    const GVPRect bounds = p.page->GetObj(0)->GetBoundRect();
    QCOMPARE(bounds.left, 0);
    QCOMPARE(bounds.top, 0);
}

void tst_DxfImport::failuresChangeNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("said");

    const QByteArray whole = Drawing("0|LINE|10|0|20|0|11|10|21|10");
    QTest::newRow("cut short") << whole.left(whole.size() / 2) << QStringLiteral("damaged");
    QTest::newRow("self-inserting block")
        << Lines("0|SECTION|2|HEADER|9|$EXTMIN|10|0|20|0|30|0|9|$EXTMAX|10|100|20|50|30|0|0|ENDSEC|"
                 "0|SECTION|2|BLOCKS|0|BLOCK|2|Loop|10|0|20|0|0|LINE|10|0|20|0|11|5|21|5|0|INSERT|2|Loop|10|1|20|1|"
                 "0|ENDBLK|0|ENDSEC|0|SECTION|2|ENTITIES|0|INSERT|2|Loop|10|0|20|0|0|ENDSEC|0|EOF")
        << QStringLiteral("Loop");
    QTest::newRow("nothing to place") << Lines("0|SECTION|2|ENTITIES|0|ENDSEC|0|EOF") << QStringLiteral("extents");
    // Extents that say nothing, and entities of no area either.
    QTest::newRow("extents (0, 0, 0) both and one point (ezdxf)")
        << Ezdxf(QStringLiteral("msp.dxf.extmin = (0, 0, 0)\nmsp.dxf.extmax = (0, 0, 0)\nmsp.add_point((5, 5))"))
        << QStringLiteral("no width or no height");
    QTest::newRow("only paper space") << Lines("0|SECTION|2|HEADER|9|$EXTMIN|10|0|20|0|30|0|9|$EXTMAX|10|100|20|50|30|0|"
                                               "0|ENDSEC|0|SECTION|2|ENTITIES|0|LINE|67|1|10|0|20|0|11|10|21|10|"
                                               "0|ENDSEC|0|EOF")
                                      << QStringLiteral("nothing was imported");
    // Values beyond what a drawing may hold, and a line without end, are
    // refused with the line they stand on.
    QTest::newRow("a value of 1e21") << Drawing("0|LINE|10|1e21|20|0|11|10|21|10") << QStringLiteral("Line 58 ");
    QTest::newRow("a value of -1e308") << Drawing("0|LINE|10|0|20|-1e308|11|10|21|10") << QStringLiteral("Line 60 ");
    QTest::newRow("a line of 4 MiB and more")
        << Drawing("0|TEXT|10|0|20|0|1|" + QByteArray(4 * 1024 * 1024 + 1, 'x')) << QStringLiteral("Line 62 ");
    // What lands beyond the page's range is refused as a whole.
    QTest::newRow("extents of 1e19")
        << Lines("0|SECTION|2|HEADER|9|$EXTMIN|10|-1e19|20|-1e19|30|0|9|$EXTMAX|10|1e19|20|1e19|30|0|0|ENDSEC|"
                 "0|SECTION|2|ENTITIES|0|LINE|10|0|20|0|11|10|21|10|0|ENDSEC|0|EOF")
        << QStringLiteral("page units");
    QTest::newRow("arc of radius 1e15 (ezdxf)")
        << Ezdxf(QStringLiteral("msp.add_arc((50, 25), 1e15, 0, 90)\nmsp.add_line((0, 0), (10, 10))"))
        << QStringLiteral("page units");
    QTest::newRow("blocks inserting the next twice, 64 deep (ezdxf)")
        << Ezdxf(QStringLiteral("for i in range(64):\n"
                                "    b = doc.blocks.new('D%d' % i)\n"
                                "    b.add_blockref('D%d' % (i + 1), (0, 0))\n"
                                "    b.add_blockref('D%d' % (i + 1), (1, 1))\n"
                                "doc.blocks.new('D64').add_line((0, 0), (1, 1))\n"
                                "msp.add_blockref('D0', (0, 0))"))
        << QStringLiteral("200000");
}

void tst_DxfImport::failuresChangeNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, said);
    QVERIFY(!bytes.isEmpty());
    PageWindow p(m_fx);
    p.add(3, GVPRect(10, 10, 60, 60));
    p.model->SetChanged(0);
    m_fx.chosenFile = Write(m_fx, QStringLiteral("bad.dxf"), bytes);
    QVERIFY(FromFileMenu(p.w, QStringLiteral("Import DXF...")));
    QCOMPARE(m_fx.messages.size(), 1);
    QVERIFY2(m_fx.messages.first().contains(said), qPrintable(m_fx.messages.first()));
    QCOMPARE(int(p.page->count()), 1);
    QVERIFY(!p.model->IsModified());
    QCOMPARE(p.w.DxfScale(), 2.0);
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);

    // A file that cannot be opened says the system's own words.
    m_fx.reset();
    m_fx.chosenFile = m_fx.dir.filePath(QStringLiteral("gone.dxf"));
    QFile::remove(m_fx.chosenFile);
    p.view->importDxfIntoPage();
    QVERIFY(m_fx.messages.isEmpty() || m_fx.messages == QStringList{QStringLiteral("Failed to open this document!")});
    QCOMPARE(int(p.page->count()), 1);
}

// A zero-radius arc and an ellipse whose end parameter is -1e19, written by
// ezdxf, import beside a line: the arc is a dot at its centre, the ellipse
// one bounded outline, and the line stays where a drawing of it alone goes.
void tst_DxfImport::degenerateGeometryStaysInPlace()
{
    // The marker at the top left decides where the drawing goes, in both.
    const QString lines = QStringLiteral("msp.add_line((10, 10), (100, 10))\n"
                                         "msp.add_line((-1, 100), (-1, 100))\n");
    const QByteArray plain = Ezdxf(lines);
    const QByteArray odd = Ezdxf(lines + QStringLiteral("msp.add_arc((50, 25), 0, 0, 90)\n"
                                                        "e = msp.add_ellipse((50, 25), (20, 0, 0), 0.5, 0, 1)\n"
                                                        "e.dxf.end_param = -1e19\n"));
    QVERIFY(!plain.isEmpty() && odd.contains("-1e+19"));
    QVector<GVPPoint> alone;
    {
        PageWindow p(m_fx);
        m_fx.chosenFile = Write(m_fx, QStringLiteral("plain.dxf"), plain);
        QVERIFY(FromFileMenu(p.w, QStringLiteral("Import DXF...")));
        QVERIFY2(m_fx.messages.isEmpty(), qPrintable(m_fx.messages.join(';')));
        QCOMPARE(int(p.page->count()), 2);
        alone = Points(p.page->GetObj(0));
    }
    m_fx.reset();
    PageWindow p(m_fx);
    m_fx.chosenFile = Write(m_fx, QStringLiteral("odd.dxf"), odd);
    QVERIFY(FromFileMenu(p.w, QStringLiteral("Import DXF...")));
    QVERIFY2(m_fx.messages.isEmpty(), qPrintable(m_fx.messages.join(';')));
    QCOMPARE(int(p.page->count()), 4);
    QCOMPARE(Points(p.page->GetObj(0)), alone);
    const QVector<GVPPoint> dot = Points(p.page->GetObj(2));
    QVERIFY(!dot.isEmpty());
    for (const GVPPoint &pt : dot)
        QCOMPARE(pt, dot.first());
    const QVector<GVPPoint> ellipse = Points(p.page->GetObj(3));
    QVERIFY2(ellipse.size() >= 2 && ellipse.size() <= 630, qPrintable(QString::number(ellipse.size())));
}

// Drawings that real CAD programs write, made by ezdxf: header extents that
// span no area or are not set, a huge header variable nothing uses, a whole
// ellipse ending at 2 pi rounded up. Each comes in whole, every shape where
// ezdxf's own reading puts it (page_points.py), the drawing moved as one
// by at most the margin.
void tst_DxfImport::drawnAsEzdxfReadsThem_data()
{
    QTest::addColumn<QString>("body");

    const QString lineAndCircle = QStringLiteral("msp.add_line((10, 10), (100, 10))\n"
                                                 "msp.add_circle((60, 40), 15)\n");
    QTest::newRow("extents (0, 0, 0) both")
        << QStringLiteral("msp.dxf.extmin = (0, 0, 0)\nmsp.dxf.extmax = (0, 0, 0)\n") + lineAndCircle;
    QTest::newRow("extents a line")
        << QStringLiteral("msp.dxf.extmin = (0, 5, 0)\nmsp.dxf.extmax = (80, 5, 0)\n") + lineAndCircle;
    QTest::newRow("extents (1e10, 1e10)-(-1e10, -1e10)")
        << QStringLiteral("msp.dxf.extmin = (1e10, 1e10, 0)\nmsp.dxf.extmax = (-1e10, -1e10, 0)\n") + lineAndCircle;
    QTest::newRow("ezdxf's unset 1e20 pair") << lineAndCircle;
    QTest::newRow("$PSVPSCALE 8.44e+162")
        << QStringLiteral("doc.header['$PSVPSCALE'] = 8.44e162\n") + lineAndCircle;
    // Inside the header's extents: the page rounds points left of or above
    // them toward zero, up to 1.5 units off.
    QTest::newRow("whole ellipse ending at 6.28318530718")
        << QStringLiteral("msp.dxf.extmin = (0, 0, 0)\nmsp.dxf.extmax = (120, 60, 0)\n"
                          "msp.add_line((10, 10), (100, 10))\n"
                          "msp.add_ellipse((50, 30), (20, 0, 0), 0.5, 0, 6.28318530718)\n");
}

void tst_DxfImport::drawnAsEzdxfReadsThem()
{
    QFETCH(QString, body);
    const QByteArray bytes = Ezdxf(body);
    QVERIFY(!bytes.isEmpty());
    PageWindow p(m_fx);
    p.page->SetBackColor(GVPColor(0xFFFFFF));
    m_fx.chosenFile = Write(m_fx, QStringLiteral("drawing.dxf"), bytes);
    QVERIFY(FromFileMenu(p.w, QStringLiteral("Import DXF...")));
    QVERIFY2(m_fx.messages.isEmpty(), qPrintable(m_fx.messages.join(';')));

    QByteArray out;
    QVERIFY(Run({QStringLiteral(GV_SOURCE_DIR "/tests/Panelwright/import/page_points.py"), m_fx.chosenFile,
                 QString::number(S)},
                out));
    const QJsonArray items = QJsonDocument::fromJson(out).object().value("items").toArray();
    QCOMPARE(int(p.page->count()), items.size());
    // The line, first in both, gives the one offset of the whole drawing.
    const QJsonArray line = items.at(0).toObject().value("points").toArray();
    const QVector<GVPPoint> placed = Points(p.page->GetObj(0));
    QCOMPARE(placed.size(), 2);
    const int dx = placed[0].x - line.at(0).toArray().at(0).toInt();
    const int dy = placed[0].y - line.at(0).toArray().at(1).toInt();
    const int margin = Page(S * 72.0 / 25.4);
    QVERIFY2(qAbs(dx) <= margin && qAbs(dy) <= margin, qPrintable(QStringLiteral("%1 %2").arg(dx).arg(dy)));
    QCOMPARE(placed[1], GVPPoint(line.at(1).toArray().at(0).toInt() + dx, line.at(1).toArray().at(1).toInt() + dy));
    for (int i = 1; i < items.size(); ++i) {
        const QJsonObject item = items.at(i).toObject();
        CGVDrawShape *shape = p.page->GetObj(i);
        const QString kind = item.value("kind").toString();
        if (kind == QLatin1String("circle")) {
            QVERIFY(dynamic_cast<CGVArcCircShape *>(shape));
            const GVPRect r = shape->GetSnapRect();
            const QJsonArray c = item.value("centre").toArray();
            QVERIFY(std::fabs((r.left + r.right) / 2.0 - dx - c.at(0).toDouble()) <= 1.0);
            QVERIFY(std::fabs((r.top + r.bottom) / 2.0 - dy - c.at(1).toDouble()) <= 1.0);
            QVERIFY(std::fabs((r.right - r.left) - 2.0 * item.value("radius").toDouble()) <= 1.0);
        } else {
            QCOMPARE(kind, QStringLiteral("ellipse"));
            QVector<GVPPoint> outline = Points(shape);
            for (GVPPoint &pt : outline)
                pt = GVPPoint(pt.x - dx, pt.y - dy);
            QVERIFY2(FollowsPeerOutline(outline, item.value("points").toArray(), 1.5),
                     qPrintable(QString::number(outline.size())));
        }
    }

    // What the page shows: the curve drawn all round, dark on the white
    // page, within a pixel of its outline.
    p.view->Redraw();
    const QImage shot = p.grab();
    const GVPRect r = p.page->GetObj(items.size() - 1)->GetSnapRect();
    int inked = 0;
    const int samples = 24;
    for (int k = 0; k < samples; ++k) {
        const double a = 2.0 * M_PI * k / samples;
        const QPoint at = p.at(int(std::lround((r.left + r.right) / 2.0 + (r.right - r.left) / 2.0 * std::cos(a))),
                               int(std::lround((r.top + r.bottom) / 2.0 + (r.bottom - r.top) / 2.0 * std::sin(a))));
        bool dark = false;
        for (int ddx = -1; ddx <= 1 && !dark; ++ddx)
            for (int ddy = -1; ddy <= 1 && !dark; ++ddy)
                dark = qGray(shot.pixel(at + QPoint(ddx, ddy))) < 160;
        inked += dark ? 1 : 0;
    }
    QVERIFY2(inked == samples, qPrintable(QStringLiteral("%1 of %2").arg(inked).arg(samples)));
}

// Blocks chained 10,000 deep: what lies below the expansion bound is left
// out, and the import says so, whether the rest gives shapes or not.
void tst_DxfImport::deepBlocksAreTold_data()
{
    QTest::addColumn<bool>("withLine");

    QTest::newRow("nothing else") << false;
    QTest::newRow("beside a line") << true;
}

void tst_DxfImport::deepBlocksAreTold()
{
    QFETCH(bool, withLine);
    const QByteArray bytes = Ezdxf(QStringLiteral("for i in range(10000):\n"
                                                  "    doc.blocks.new('C%d' % i).add_blockref('C%d' % (i + 1), (1, 1))\n"
                                                  "doc.blocks.new('C10000').add_line((0, 0), (5, 5))\n"
                                                  "msp.add_blockref('C0', (0, 0))\n")
                                   + (withLine ? QStringLiteral("msp.add_line((0, 0), (40, 20))\n") : QString()));
    QVERIFY(!bytes.isEmpty());
    PageWindow p(m_fx);
    p.add(3, GVPRect(10, 10, 60, 60));
    p.model->SetChanged(0);
    m_fx.chosenFile = Write(m_fx, QStringLiteral("deep.dxf"), bytes);
    QVERIFY(FromFileMenu(p.w, QStringLiteral("Import DXF...")));
    QCOMPARE(m_fx.messages.size(), 1);
    const QString said = m_fx.messages.first();
    QVERIFY2(said.contains(QStringLiteral("64 levels")) && said.contains(QStringLiteral("left out")), qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("deep.dxf")), qPrintable(said));
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    if (withLine) {
        QVERIFY2(said.contains(QStringLiteral("imported without")), qPrintable(said));
        QCOMPARE(int(p.page->count()), 2);
        QCOMPARE(int(p.page->GetObj(1)->GetObjIdentifier()), 2);
        QVERIFY(p.model->IsModified());
    } else {
        QVERIFY2(said.contains(QStringLiteral("nothing was imported")), qPrintable(said));
        QCOMPARE(int(p.page->count()), 1);
        QVERIFY(!p.model->IsModified());
    }
}

// Entities the import does not draw, written by ezdxf at the top and in a
// block inserted twice, are named with their counts after the rest is
// placed; the paper space's viewport is not among them.
void tst_DxfImport::unknownKindsAreTold()
{
    const QByteArray bytes = Ezdxf(QStringLiteral("msp.add_line((0, 0), (40, 20))\n"
                                                  "msp.add_mline([(0, 0), (10, 10), (20, 0)])\n"
                                                  "msp.add_ray((0, 0), (1, 1))\n"
                                                  "b = doc.blocks.new('W')\n"
                                                  "b.add_mline([(0, 0), (5, 5)])\n"
                                                  "b.add_circle((0, 0), 2)\n"
                                                  "msp.add_blockref('W', (10, 10))\n"
                                                  "msp.add_blockref('W', (30, 10))\n"
                                                  "doc.layout('Layout1').add_viewport((100, 100), (50, 50), (0, 0), 10)\n"));
    QVERIFY(bytes.contains("\nVIEWPORT\n") && bytes.contains("\nMLINE\n"));
    PageWindow p(m_fx);
    m_fx.chosenFile = Write(m_fx, QStringLiteral("kinds.dxf"), bytes);
    QVERIFY(FromFileMenu(p.w, QStringLiteral("Import DXF...")));
    QCOMPARE(int(p.page->count()), 3);
    QCOMPARE(m_fx.messages.size(), 1);
    const QString said = m_fx.messages.first();
    QVERIFY2(said.contains(QStringLiteral("imported without")) && said.contains(QStringLiteral("MLINE (3)"))
                 && said.contains(QStringLiteral("RAY (1)")) && !said.contains(QStringLiteral("VIEWPORT")),
             qPrintable(said));
}

// The page editor's own DXF export as the peer: its LINEs, read back by the
// import, lie where both mappings put them.
void tst_DxfImport::exportedPageComesBack()
{
    PageWindow p(m_fx);
    p.page->SetSize(GVPSize(1000, 700));
    // An open polyline of two segments, as the page editor draws one.
    auto *drawn = static_cast<CGVPathShape *>(PVDraw()->MakeNewObject(100, 9, p.page, p.model));
    YPLXPolygon poly(3);
    const GVPPoint corners[3] = {GVPPoint(100, 100), GVPPoint(600, 400), GVPPoint(900, 100)};
    for (quint16 i = 0; i < 3; ++i)
        poly.Insert(i, corners[i], XPOLY_NORMAL);
    YPLXPolyPolygon outlines;
    outlines.Insert(poly);
    drawn->NbcSetPathPoly(outlines);
    drawn->SetModel(p.model);
    p.page->InsertObject(drawn, 0xFFFF);
    const QString path = m_fx.dir.filePath(QStringLiteral("exported.dxf"));
    QVERIFY(p.view->writePageDxf(1000, 700, path));
    while (p.page->count())
        delete p.page->RemoveObject(0);

    QByteArray out;
    QVERIFY(Run({QStringLiteral(GV_SOURCE_DIR "/tests/Panelwright/import/page_points.py"), path, QStringLiteral("2.0")},
                out));
    QJsonArray lines;
    for (const QJsonValue &v : QJsonDocument::fromJson(out).object().value("items").toArray()) {
        if (v.toObject().value("kind").toString() == QLatin1String("line"))
            lines.append(v);
    }
    QVERIFY(!lines.isEmpty());

    m_fx.chosenFile = path;
    QVERIFY(FromFileMenu(p.w, QStringLiteral("Import DXF...")));
    QVERIFY2(m_fx.messages.isEmpty(), qPrintable(m_fx.messages.join(';')));
    // One offset for every shape: the drawing moved as a whole.
    QList<QVector<GVPPoint>> got;
    for (unsigned long i = 0; i < p.page->count(); ++i) {
        if (p.page->GetObj(i)->GetObjIdentifier() == 2)
            got << Points(p.page->GetObj(i));
    }
    QCOMPARE(got.size(), lines.size());
    const QJsonArray firstLine = lines.first().toObject().value("points").toArray();
    const GVPPoint offset(got.first().first().x - firstLine.at(0).toArray().at(0).toInt(),
                          got.first().first().y - firstLine.at(0).toArray().at(1).toInt());
    QVERIFY(offset.x == -6 || offset.x >= 0);
    for (int i = 0; i < lines.size(); ++i) {
        const QJsonArray e = lines.at(i).toObject().value("points").toArray();
        for (int k = 0; k < 2; ++k) {
            const GVPPoint want(e.at(k).toArray().at(0).toInt() + offset.x, e.at(k).toArray().at(1).toInt() + offset.y);
            QCOMPARE(got.at(i).at(k), want);
        }
    }
}

// The designer imports the ezdxf drawing into a project page and saves; the
// page file reads back and writes again byte for byte, and the runtime
// shows the drawing's red line where the import put it.
void tst_DxfImport::fixtureReachesTheRuntime()
{
    QString dcp;
    QString pagePath;
    QVector<GVPPoint> red;
    GVPRect text;
    {
        MainWindow w;
        w.setWindowState(Qt::WindowNoState);
        w.resize(1600, 1000);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        m_fx.newWidth = 1024;
        m_fx.newHeight = 768;
        dcp = m_fx.newProject(w, QStringLiteral("Drawing"));
        QVERIFY2(w.IsProjectOpen(), qPrintable(m_fx.messages.join(';')));
        pagePath = QFileInfo(dcp).absolutePath() + QStringLiteral("/pagefiles/Main.pvg");
        QVERIFY(w.OpenPageFile(pagePath));
        w.MdiArea()->setActiveSubWindow(w.MdiArea()->subWindowList().last());
        QTRY_VERIFY(w.activeMdiChild());
        TView *view = w.activeMdiChild()->GetView();
        // The fixture at the size its checks below were drawn for, 72 / 12.7
        // page units to its unit (set in the options dialog, given the
        // decimals that needs): the sampled points of its dashed red line
        // fall on dashes.
        const double large = 2.0 * 72.0 / 25.4;
        m_fx.other = [large](QDialog &dialog) {
            auto *scale = dialog.findChild<QDoubleSpinBox *>(QStringLiteral("spinDXF"));
            if (!scale)
                return int(QDialog::Rejected);
            scale->setDecimals(8);
            scale->setValue(large);
            return int(QDialog::Accepted);
        };
        w.Command(QStringLiteral("Option..."))->trigger();
        m_fx.other = nullptr;
        QVERIFY(std::fabs(w.DxfScale() - large) < 1e-6);
        m_fx.chosenFile = QStringLiteral(GV_SOURCE_DIR "/tests/Panelwright/import/fixture_r2000.dxf");
        QVERIFY(FromFileMenu(w, QStringLiteral("Import DXF...")));
        QVERIFY2(m_fx.messages.isEmpty(), qPrintable(m_fx.messages.join(';')));
        CGVPage *page = view->GetPage();
        QVERIFY(page->count() > 10);
        // The layer "Walls" line, in red.
        for (unsigned long i = 0; i < page->count(); ++i) {
            CGVDrawShape *s = page->GetObj(i);
            if (s->GetObjIdentifier() == 2 && (quint32(s->GetLineColor()) & 0xFFFFFF) == 0xFF0000u) {
                red = Points(s);
                break;
            }
        }
        QCOMPARE(red.size(), 2);
        // The fixture's plain TEXT, colour 7.
        for (unsigned long i = 0; i < page->count(); ++i) {
            if (page->GetObj(i)->GetObjectCaption() == QString::fromUtf8("\xc3\x9c" "berdruck"))
                text = page->GetObj(i)->GetSnapRect();
        }
        QVERIFY(text.right > text.left);
        QVERIFY(FromFileMenu(w, QStringLiteral("&Save")));
        QTRY_VERIFY(!view->GetModel()->IsModified());
        w.SaveProj();
    }

    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    {
        CGVDataModel back;
        QVERIFY2(back.OpenDocument(pagePath), qPrintable(back.LoadError()));
        QFile file(pagePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();
        const QString again = m_fx.dir.filePath(QStringLiteral("drawing-again.pvg"));
        QVERIFY(back.SaveDocument(again));
        QFile second(again);
        QVERIFY(second.open(QIODevice::ReadOnly));
        QVERIFY(second.readAll() == saved);
    }
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);

    GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool", "import");
    QString output;
    const QImage image = m_fx.operatorShot(QStringLiteral(VANTOR_EXE), QFileInfo(dcp).absolutePath(), output);
    QVERIFY2(!image.isNull(), qPrintable(output));
    // Points along the line that are on the screen show red (within a
    // pixel), but where a shape drawn after it in its own colour crosses it.
    int seen = 0;
    for (int k = 1; k < 20; ++k) {
        const double x = red[0].x + (red[1].x - red[0].x) * k / 20.0;
        const double y = red[0].y + (red[1].y - red[0].y) * k / 20.0;
        if (x < 1 || y < 1 || x >= image.width() - 1 || y >= image.height() - 1)
            continue;
        bool found = false;
        bool crossed = false;
        for (int dx = -1; dx <= 1 && !found; ++dx)
            for (int dy = -1; dy <= 1 && !found; ++dy) {
                const QRgb c = image.pixel(int(x) + dx, int(y) + dy);
                found = qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80;
                crossed = crossed || qRed(c) < 80;
            }
        if (crossed && !found)
            continue;
        QVERIFY2(found, qPrintable(QStringLiteral("no red at %1,%2").arg(x).arg(y)));
        ++seen;
    }
    QVERIFY(seen >= 5);
    // The text's letters: its colour 7 dark on the page's cream, inside its
    // frame only.
    int letters = 0;
    for (int y = text.top; y <= text.bottom; ++y)
        for (int x = text.left; x <= text.right; ++x)
            letters += qGray(image.pixel(x, y)) < 0x50 ? 1 : 0;
    QVERIFY2(letters > 20, qPrintable(QString::number(letters)));
    QCOMPARE(qBlue(image.pixel(text.left - 20, text.top - 20)), 0xC0);
}

// A drawing written by ezdxf on a light page, at the scale set in the
// options dialog: each shape in its colour of the colour table (colour 7
// dark on the light page), the text's first letter and baseline at its
// insertion point, every drawing unit the dialog's number of page units;
// the saved page gives the runtime the same.
void tst_DxfImport::ezdxfDrawingOnALightPage()
{
    const QByteArray bytes = Ezdxf(QStringLiteral(
        "doc.header['$EXTMIN'] = (0, 0, 0)\n"
        "doc.header['$EXTMAX'] = (200, 100, 0)\n"
        "msp.add_circle((50, 50), 20, dxfattribs={'color': 5})\n"
        "msp.add_arc((150, 50), 20, 0, 180, dxfattribs={'color': 3})\n"
        "msp.add_line((0, 0), (200, 0), dxfattribs={'color': 7})\n"
        "msp.add_line((0, 100), (200, 100), dxfattribs={'color': 7})\n"
        "msp.add_text('FLOW', dxfattribs={'height': 10, 'insert': (20, 80), 'color': 1})\n"));
    GV_REQUIRE_PEER(!bytes.isEmpty(), "python3-ezdxf", "a drawing made by ezdxf imported");
    PageWindow p(m_fx);
    p.page->SetBackColor(GVPColor(0xFFFFFF));
    p.view->Redraw();

    // The scale as the user sets it: 3 page units per drawing unit.
    QString offered;
    m_fx.other = [&offered](QDialog &dialog) {
        auto *scale = dialog.findChild<QDoubleSpinBox *>(QStringLiteral("spinDXF"));
        if (!scale)
            return int(QDialog::Rejected);
        offered = scale->text();
        scale->setValue(3);
        return int(QDialog::Accepted);
    };
    QAction *options = p.w.Command(QStringLiteral("Option..."));
    QVERIFY(options && options->isEnabled());
    options->trigger();
    QCOMPARE(offered, QLocale().toString(2.0, 'f', 2));
    QCOMPARE(p.w.DxfScale(), 3.0);
    m_fx.shown.clear();

    m_fx.chosenFile = Write(m_fx, QStringLiteral("made.dxf"), bytes);
    QVERIFY(FromFileMenu(p.w, QStringLiteral("Import DXF...")));
    QVERIFY2(m_fx.messages.isEmpty(), qPrintable(m_fx.messages.join(';')));
    QCOMPARE(m_fx.shown, QStringList{QStringLiteral("QFileDialog")});
    QCOMPARE(int(p.page->count()), 5);
    const double s = 3.0;
    CGVDrawShape *circle = p.page->GetObj(0);
    CGVDrawShape *arc = p.page->GetObj(1);
    CGVDrawShape *text = p.page->GetObj(4);
    QCOMPARE(quint32(circle->GetLineColor()), 0x0000FFu);
    QCOMPARE(quint32(arc->GetLineColor()), 0x00FF00u);
    QCOMPARE(quint32(p.page->GetObj(2)->GetLineColor()), 0x000000u);
    QCOMPARE(quint32(p.page->GetObj(3)->GetLineColor()), 0x000000u);
    QCOMPARE(quint32(text->GetFontColor()), 0xFF0000u);
    // The drawing's shift onto the page: at most the margin either way.
    const GVPRect c = circle->GetSnapRect();
    const int dx = c.left - Page(s * 30), dy = c.top - Page(s * 30);
    QVERIFY2(qAbs(dx) <= 9 && qAbs(dy) <= 9, qPrintable(QStringLiteral("%1 %2").arg(dx).arg(dy)));
    QCOMPARE(c.right - c.left, Page(s * 40));
    QCOMPARE(c.bottom - c.top, Page(s * 40));
    QCOMPARE(Points(p.page->GetObj(2)),
             (QVector<GVPPoint>{GVPPoint(dx, Page(s * 100) + dy), GVPPoint(Page(s * 200) + dx, Page(s * 100) + dy)}));

    p.view->Redraw();
    const QImage shot = p.grab();
    QRect red, blue;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb v = shot.pixel(x, y);
            if (qRed(v) > 180 && qGreen(v) < 90 && qBlue(v) < 90)
                red |= QRect(x, y, 1, 1);
            else if (qBlue(v) > 180 && qRed(v) < 90 && qGreen(v) < 90)
                blue |= QRect(x, y, 1, 1);
        }
    }
    // The letters start at the insertion point and stand on its baseline:
    // their lowest row at most the font's descent above it.
    const QPoint insert = p.at(Page(s * 20) + dx, Page(s * 20) + dy);
    QVERIFY2(!red.isEmpty() && qAbs(red.left() - insert.x()) <= 4,
             qPrintable(QStringLiteral("%1 for %2").arg(red.left()).arg(insert.x())));
    const int descent = QFontMetrics(text->GetDrawFont()).descent();
    QVERIFY2(red.bottom() <= insert.y() && insert.y() - red.bottom() <= descent,
             qPrintable(QStringLiteral("%1 for %2, descent %3").arg(red.bottom()).arg(insert.y()).arg(descent)));
    QVERIFY(red.left() >= p.at(0, 0).x() && red.top() >= p.at(0, 0).y());
    QVERIFY(qAbs(blue.center().x() - p.at(Page(s * 50) + dx, 0).x()) <= 2);
    // The colour-7 lines dark on the white page.
    const QPoint onLine = p.at(Page(s * 100) + dx, Page(s * 100) + dy);
    int darkest = 255;
    for (int d = -2; d <= 2; ++d)
        darkest = qMin(darkest, qGray(shot.pixel(onLine.x(), onLine.y() + d)));
    QVERIFY2(darkest < 160, qPrintable(QString::number(darkest)));

    const QString saved = m_fx.dir.filePath(QStringLiteral("imported.pvg"));
    QVERIFY(p.model->SaveDocument(saved));
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    CGVDataModel back;
    const bool read = back.OpenDocument(saved);
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    QVERIFY2(read, qPrintable(back.LoadError()));
    CGVPage *page = back.GetPage(0);
    QVERIFY(page && page->count() == 5);
    QCOMPARE(quint32(page->GetObj(0)->GetLineColor()), 0x0000FFu);
    QCOMPARE(quint32(page->GetObj(2)->GetLineColor()), 0x000000u);
    QCOMPARE(quint32(page->GetObj(4)->GetFontColor()), 0xFF0000u);
    QCOMPARE(page->GetObj(4)->GetSnapRect(), text->GetSnapRect());
    m_fx.other = nullptr;
}

QTEST_MAIN(tst_DxfImport)
#include "tst_dxfimport.moc"
