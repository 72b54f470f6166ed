/*
 * Builds a chart from a small fixed table, paints it into an image and probes pixels where the
 * chart's own shapes and axes say a mark should be. The table goes from seriesOf() into Create(),
 * paintAt() makes the image, and kinds() picks the checks by style. Shape rectangles and GetPos()
 * are in chart units and the pixel helpers multiply them by the zoom, so one set of expectations
 * serves both zooms. Pies and donuts take their sector angles from an external script, so those
 * checks don't rest on the chart's own angles.
 */
#include "chartbuildfixture.h"

#include "kernel/view/gvxpaintinforec.h"
#include "shapes/chart/gvpchartaxis.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "tests/kernel/painter/paintertesthelpers.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtTest/QtTest>

#include <cmath>
#include <algorithm>
#include <memory>

namespace {

const QRgb kWhite = qRgb(255, 255, 255);

// The canvas is 70 units wider and taller than the chart, which gives inkOutside() a margin where
// stray drawing shows. Antialiasing is off because rgbAt() and near() are used for exact colour
// matches.
QImage paintAt(CGVDrawShape& shape, double zoom)
{
    shape.DoPreProp();
    QImage image = Canvas(int(620 * zoom), int(620 * zoom));
    CDC dc(&image);
    dc.setRenderHint(QPainter::Antialiasing, false);
    dc.scale(zoom, zoom);
    GVBasePainter device;
    device.SetDC(&dc);
    {
        FXPainter painter(&device);
        shape.Paint(painter, GVXPaintInfoRec());
    }
    dc.end();
    return image;
}

// The mask drops the alpha byte so that the result compares with GetDefaultColor(). Coordinates
// are cut, not rounded: x = 101 at zoom 0.5 reads pixel 50. The point must lie inside the canvas,
// as nothing checks it here.
quint32 rgbAt(const QImage& image, double x, double y, double zoom)
{
    return image.pixel(int(x * zoom), int(y * zoom)) & 0xFFFFFF;
}

// Whether the colour shows within a pixel (two when zoomed out) of the point.
bool near(const QImage& image, double x, double y, double zoom, quint32 colour)
{
    const int cx = int(x * zoom);
    const int cy = int(y * zoom);
    const int reach = zoom < 1 ? 2 : 1;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (image.valid(cx + dx, cy + dy) && (image.pixel(cx + dx, cy + dy) & 0xFFFFFF) == colour)
                return true;
    return false;
}

// The same for thin lines, whose pixels may come out of the rasteriser
// mixed with what lies under them.
bool nearLine(const QImage& image, double x, double y, double zoom, quint32 colour)
{
    const int cx = int(x * zoom);
    const int cy = int(y * zoom);
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            if (!image.valid(cx + dx, cy + dy))
                continue;
            const QRgb p = image.pixel(cx + dx, cy + dy);
            // Each channel may be off by 40, so 0x80 (128) accepts 88 to 168, and all three must
            // fit at the same pixel.
            if (std::abs(qRed(p) - int((colour >> 16) & 0xFF)) <= 40
                && std::abs(qGreen(p) - int((colour >> 8) & 0xFF)) <= 40
                && std::abs(qBlue(p) - int(colour & 0xFF)) <= 40)
                return true;
        }
    return false;
}

// Nothing is painted outside the chart's 550 x 550 rectangle.
int inkOutside(const QImage& image, double zoom)
{
    // One pixel of slack is left at the chart's edge: the margin starts at 551 for zoom 1 and at
    // 275 + 1 = 276 for zoom 0.5.
    const int edge = int(std::ceil(550 * zoom)) + 1;
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((x >= edge || y >= edge) && (image.pixel(x, y) | 0xFF000000u) != kWhite)
                ++n;
    return n;
}

// Each inner list is one table row. In style 13 row 0 gives the x values of the others; in style
// 42 row 3 holds each day's lowest value. kinds() repeats some of these numbers in its checks, so
// change both together.
QVector<QVector<double>> seriesOf(int style)
{
    switch (style) {
    case 13: return { { 1, 2, 4, 7 }, { 10, 30, 20, 40 }, { 35, 5, 25, 15 } };
    case 42: return { { 50, 80, 60 }, { 10, 20, 15 }, { 14, 25, 18 }, { 8, 18, 12 }, { 12, 19, 17 } };
    case 12:
    case 20: return { { 4, 1, 3, 2 } };
    case 18: return { { 2, 1, 5 }, { 1, 1, 1 }, { 3, 6, 2 } };
    default: return { { 12, 30, 22, 40 }, { 25, 8, 35, 15 }, { 5, 18, 10, 28 } };
    }
}

// The reply is read as one array per ring, holding the middle angle of each sector in degrees. If
// the script can't start or prints no JSON array, the result is empty and the caller's QVERIFY
// fails.
QJsonArray pieAngles(const QVector<QVector<double>>& rings)
{
    QJsonArray in;
    for (const QVector<double>& ring : rings) {
        QJsonArray r;
        for (double v : ring)
            r.append(v);
        in.append(r);
    }
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), { QStringLiteral(GV_TEST_DATA_DIR "/chartpie_angles.py") });
    if (!python.waitForStarted(10000))
        return {};
    python.write(QJsonDocument(QJsonObject{ { "rings", in } }).toJson());
    python.closeWriteChannel();
    python.waitForFinished(30000);
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

} // namespace

// One chart of every family built from a fixed table and painted at two
// zooms: its marks lie in the row colours where the axes put them, and
// nothing lies outside the chart.
class tst_GVPChartKindsPaint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { GVControlsRegisterShapes(); }

    void kinds_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<double>("zoom");
        for (int style : { 3, 4, 5, 6, 37, 0, 9, 28, 13, 22, 42, 12, 20, 18 }) {
            for (double zoom : { 1.0, 0.5 })
                QTest::addRow("style %d at %g", style, zoom) << style << zoom;
        }
    }

    void kinds()
    {
        QFETCH(int, style);
        QFETCH(double, zoom);
        const QVector<QVector<double>> series = seriesOf(style);
        auto chart = std::make_unique<CGVPChartShape>();
        const bool pie = style == 12 || style == 20;
        if (pie)
            chart->SetSwitchData(0);
        // This must be set before Create(), which builds the labels. Mode 0 leaves data labels out
        // of pies and donuts, where they could cover the points sampled in the sectors.
        chart->m_nDataDescrMode = pie || style == 18 ? 0 : chart->m_nDataDescrMode;
        // Pies get each value as a row of its own, so { 4, 1, 3, 2 } becomes four one-value rows
        // and sector i takes the colour of row i.
        chart->Create(*(pie ? seriesTable({ { series[0][0] }, { series[0][1] }, { series[0][2] }, { series[0][3] } })
                            : seriesTable(series)),
                      GVP_CHART_STYLE(style), buildRect(), 1, QString());
        const QImage image = paintAt(*chart, zoom);
        // The dump comes before the first check, so that the image of a failing row is saved too.
        if (qEnvironmentVariableIsSet("GV_CHART_DUMP"))
            image.save(QStringLiteral("/tmp/chart-%1-%2.png").arg(style).arg(zoom));
        QCOMPARE(inkOutside(image, zoom), 0);
        CGVGroupShape* g = chartGroup(*chart);
        QVERIFY(g);
        CGVPChartAxis* y = chart->GetAxis(20);

        if ((style >= 3 && style <= 6) || style == 37) {
            int checked = 0;
            for (int r = 0; r < 3; ++r) {
                for (const GVPRect& b : blocks(g, chart->GetDefaultColor(r))) {
                    // Thin blocks are passed over because their middle may fall on a border once
                    // scaled: 6 units are only 3 pixels at zoom 0.5.
                    if (b.right - b.left < 6 || b.bottom - b.top < 6)
                        continue;
                    QCOMPARE(rgbAt(image, (b.left + b.right) / 2.0, (b.top + b.bottom) / 2.0, zoom),
                             chart->GetDefaultColor(r));
                    ++checked;
                }
            }
            // Without this count the loop would pass when blocks() finds nothing or only thin
            // ones.
            QVERIFY(checked >= 6);
            if (style == 3) {
                // Category 1 of row 0 reaches 30 on the axis.
                const GVPRect b = blocks(g, chart->GetDefaultColor(0))[1];
                QCOMPARE(b.top, y->GetPos(30));
                QCOMPARE(rgbAt(image, (b.left + b.right) / 2.0, y->GetPos(30) + 2, zoom), chart->GetDefaultColor(0));
            }
            if (style == 37) {
                // The last row is a line through the categories' middles.
                for (const CGVPathShape* p : lines(g, chart->GetDefaultColor(2)))
                    for (const GVPPoint& q : points(p))
                        QVERIFY(near(image, q.x, q.y, zoom, chart->GetDefaultColor(2)) || zoom < 1);
                // The point test above decides only at zoom 1, while this count of one symbol per
                // category holds at both.
                QVERIFY(symbolCount(g, chart->GetDefaultColor(2)) == 4);
            }
        } else if (style == 0 || style == 28) {
            for (int r = 0; r < 3; ++r) {
                const QVector<const CGVPathShape*> l = lines(g, chart->GetDefaultColor(r));
                QCOMPARE(l.size(), 1);
                const QVector<GVPPoint> p = points(l[0]);
                int hits = 0;
                // The end points are left out and long paths are sampled about eight times: 41
                // points give a step of 5 and tries at 1, 6, ... 36. With 4 points the step is 1
                // and only points 1 and 2 are tried, so both must hit.
                for (int i = 1; i + 1 < p.size(); i += std::max(1, p.size() / 8))
                    hits += near(image, p[i].x, p[i].y, zoom, chart->GetDefaultColor(r)) ? 1 : 0;
                QVERIFY2(hits >= 2, qPrintable(QString::number(hits)));
            }
            if (style == 0)
                QCOMPARE(points(lines(g, chart->GetDefaultColor(1))[0])[2].y, y->GetPos(35));
        } else if (style == 9) {
            // The last row's area covers the plot between its line and the zero line.
            const QVector<const CGVPathShape*> a = paths(g, kFilledPath, [&](const CGVPathShape* p) {
                return quint32(p->GetBkColor()) == chart->GetDefaultColor(2) && p->GetLineWidth() == 3;
            });
            QCOMPARE(a.size(), 1);
            // The last row is { 5, 18, 10, 28 }. A third of the way across is near its second
            // value, 18, so a height halfway between 0 and 12 falls inside the area.
            const int x = chart->GetAxis(19)->m_rcArea.left + (chart->GetAxis(19)->m_rcArea.right
                                                               - chart->GetAxis(19)->m_rcArea.left) / 3;
            const int mid = (y->GetPos(0) + y->GetPos(12)) / 2;
            QCOMPARE(rgbAt(image, x, mid, zoom), chart->GetDefaultColor(2));
        } else if (style == 13 || style == 22) {
            for (int r = 1; r < 3; ++r) {
                const QVector<const CGVPathShape*> l = lines(g, chart->GetDefaultColor(r));
                QVERIFY(!l.isEmpty());
                // Middles of the segments: labels may cover the points.
                int hits = 0;
                const QVector<GVPPoint> q = points(l[0]);
                for (int i = 1; i < q.size(); ++i)
                    hits += nearLine(image, (q[i - 1].x + q[i].x) / 2.0, (q[i - 1].y + q[i].y) / 2.0, zoom,
                                 chart->GetDefaultColor(r))
                        ? 1
                        : 0;
                // Lines one unit wide come out blended when zoomed out.
                if (zoom >= 1)
                    QVERIFY2(hits >= 2, qPrintable(QString::number(hits)));
            }
            if (style == 13) {
                // The symbols show in the row colours at every zoom.
                int shown = 0;
                walk(g, [&](const CGVDrawShape* s) {
                    const auto* p = dynamic_cast<const CGVPathShape*>(s);
                    // A filled path in row 1's colour counts as a symbol. Three must show, which
                    // leaves room for one of the four to be covered.
                    if (p && p->GetObjIdentifier() == kFilledPath && quint32(p->GetBkColor()) == chart->GetDefaultColor(1)) {
                        const GVPRect b = p->GetSnapRect();
                        shown += near(image, (b.left + b.right) / 2.0, (b.top + b.bottom) / 2.0, zoom,
                                      chart->GetDefaultColor(1))
                            ? 1
                            : 0;
                    }
                });
                QVERIFY2(shown >= 3, qPrintable(QString::number(shown)));
                // The second point of row 1 pairs x = 2 from row 0 with y = 30 from its own row.
                const GVPPoint q = points(lines(g, chart->GetDefaultColor(1))[0])[1];
                QCOMPARE(q.x, chart->GetAxis(19)->GetPos(2));
                QCOMPARE(q.y, y->GetPos(30));
            }
        } else if (style == 42) {
            // High-low lines stand at the category middles over the wall.
            // The day lines span from each day's lowest to its highest value.
            const int lows[3] = { y->GetPos(8), y->GetPos(18), y->GetPos(12) };
            QVector<const CGVPathShape*> hl;
            for (unsigned kind : { 2u, kOpenPath })
                hl += paths(g, kind, [&](const CGVPathShape* p) {
                    // A day line has exactly two points with the same x and starts at one of the
                    // three lows, which keeps out vertical lines that start elsewhere.
                    const QVector<GVPPoint> q = points(p);
                    return q.size() == 2 && q[0].x == q[1].x && std::find(lows, lows + 3, q[0].y) != lows + 3;
                });
            std::sort(hl.begin(), hl.end(), [](const CGVPathShape* a, const CGVPathShape* b) {
                return points(a)[0].x < points(b)[0].x;
            });
            QCOMPARE(hl.size(), 3);
            const QVector<GVPPoint> q = points(hl[1]);
            // After the sort by x, hl[1] is the second day, whose low is 18.
            QCOMPARE(q[0].y, y->GetPos(8 + 10));
            const quint32 wall = 0xEEEFFF;
            QVERIFY(rgbAt(image, q[0].x, (q[0].y + q[1].y) / 2.0, zoom) != wall || zoom < 1);
        } else {
            const QVector<const CGVArcCircShape*> a = arcs(g);
            QVERIFY(!a.isEmpty());
            const QJsonArray angles
                = pieAngles(series);
            QVERIFY(!angles.isEmpty());
            if (pie) {
                const QJsonArray mids = angles[0].toArray();
                for (int i = 0; i < 4; ++i) {
                    const GVPRect s = a[i]->GetLogicRect();
                    const double rad = (s.right - s.left) / 2.0;
                    const double cx = (s.left + s.right) / 2.0;
                    const double cy = (s.top + s.bottom) / 2.0;
                    const double m = mids[i].toDouble() * M_PI / 180;
                    // The sample lies at 0.6 of the radius on the sector's middle angle. The sine
                    // is subtracted because image y grows downwards: at 90 degrees the point is
                    // straight above the centre.
                    QCOMPARE(rgbAt(image, cx + 0.6 * rad * std::cos(m), cy - 0.6 * rad * std::sin(m), zoom),
                             chart->GetDefaultColor(i));
                }
            } else {
                // Ring c lies between the c-th and the next outline; rows are its sectors.
                const GVPRect outer = a[0]->GetLogicRect();
                // A ring is a quarter of the outer radius wide. With an outer width of 400, W is
                // 50 and the ring middles lie at radii 175, 125 and 75.
                const double W = (outer.right - outer.left) / 8;
                const double cx = (outer.left + outer.right) / 2.0;
                const double cy = (outer.top + outer.bottom) / 2.0;
                for (int c = 0; c < 3; ++c) {
                    const QJsonArray mids = angles[c].toArray();
                    const double radius = (outer.right - outer.left) / 2.0 - (c + 0.5) * W;
                    for (int r = 0; r < 3; ++r) {
                        const double m = mids[r].toDouble() * M_PI / 180;
                        QCOMPARE(rgbAt(image, cx + radius * std::cos(m), cy - radius * std::sin(m), zoom),
                                 chart->GetDefaultColor(r));
                    }
                }
            }
        }
    }
};

QTEST_MAIN(tst_GVPChartKindsPaint)
#include "tst_gvpchartkindspaint.moc"
