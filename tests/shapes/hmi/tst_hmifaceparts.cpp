#include "tests/shapes/hmi/hmipixels.h"
#include "tests/shapes/hmi/hmishapewindow.h"
#include "kernel/geometry/gvdrawcontext.h"
#include "shapes/hmi/gvhmiface.h"
#include "shapes/hmi/gvhmishapes.h"
#include "shapes/hmi/hmigaugearcshape.h"
#include "shapes/hmi/hmigaugecarshape.h"
#include "shapes/hmi/hmigaugedialshape.h"
#include "shapes/hmi/hmigaugeminishape.h"
#include "shapes/hmi/hmigaugepanelshape.h"
#include "shapes/hmi/hmigaugerailwayshape.h"
#include "shapes/hmi/hmigaugesimpleshape.h"

#include <QtGui/QImage>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

#include <functional>
#include <memory>

namespace {

using HmiPixels::firstDifference;
using HmiPixels::largestDifference;

// A page of stripes in two colours that are not white (where anything laid
// wrongly shows), or the other way round for `ground` 1.
void paintGround(QPainter& p, const QSize& size, int ground)
{
    const QColor a(240, 230, 20), b(20, 40, 90);
    p.fillRect(QRect(QPoint(), size), ground ? a : b);
    for (int x = 0; x < size.width(); x += 6)
        p.fillRect(QRect(x, 0, 3, size.height()), ground ? b : a);
}

// The widget painted at its place on such a page moved by offset, under a
// clip if one is given.
QImage paintWidget(CGVDrawShape& shape, QImage::Format format, const QSize& page, const QPointF& offset, int ground,
                   const QRect& clip = QRect())
{
    shape.DoPreProp();
    QImage image(page, format);
    CDC dc(&image);
    dc.setRenderHint(QPainter::Antialiasing, false);
    paintGround(dc, page, ground);
    if (!clip.isNull())
        dc.setClipRect(clip);
    dc.translate(offset);
    PaintOnPage(dc, shape);
    dc.end();
    return image;
}

QImage drawnWidget(CGVDrawShape& shape, QImage::Format format, const QSize& page, const QPointF& offset, int ground,
                   const QRect& clip = QRect())
{
    GVHmiFace::SetEnabled(false);
    const QImage image = paintWidget(shape, format, page, offset, ground, clip);
    GVHmiFace::SetEnabled(true);
    return image;
}

QString failure(const QString& where, const QImage& drawn, const QImage& kept)
{
    return where + QStringLiteral(": differs by %1").arg(largestDifference(drawn, kept)) + firstDifference(drawn, kept);
}

QString formatName(QImage::Format format)
{
    return format == QImage::Format_RGB32 ? QStringLiteral("rgb") : QStringLiteral("premultiplied");
}

using Make = std::function<CGVDrawShape*()>;

template <class T>
Make make()
{
    return [] { return new T; };
}

} // namespace

Q_DECLARE_METATYPE(Make)
Q_DECLARE_METATYPE(QImage::Format)

// The mini gauge lays its ticks and dial down in the colours of the moment,
// the railway and dial gauges their opaque discs as they came out: wherever
// the page puts them, on any ground, under a clip or cut by the device's
// edge, they leave the pixels drawing them leaves, and what changes their
// look is drawn at once.
class tst_HmiFaceParts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { GVHmiRegisterShapes(); }
    void cleanup() { GVHmiFace::SetEnabled(true); }
    void miniLooksAsDrawnAtEveryTick_data();
    void miniLooksAsDrawnAtEveryTick();
    void miniFollowsItsColours();
    void partsFollowTheirColours();
    void discsLookAsDrawn_data();
    void discsLookAsDrawn();
    void discsFollowSizeAndPlace_data();
    void discsFollowSizeAndPlace();
    void solidPiecesLookAsDrawn_data();
    void solidPiecesLookAsDrawn();
    void windowLooksAsDrawn_data();
    void windowLooksAsDrawn();
};

void tst_HmiFaceParts::miniLooksAsDrawnAtEveryTick_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("doubleSided");
    for (QImage::Format format : { QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied })
        for (const QSize& size : { QSize(56, 56), QSize(138, 92), QSize(32, 48), QSize(200, 200), QSize(57, 57) })
            for (bool doubleSided : { true, false })
                QTest::newRow(qPrintable(QStringLiteral("%1 %2x%3%4")
                                             .arg(formatName(format))
                                             .arg(size.width())
                                             .arg(size.height())
                                             .arg(doubleSided ? QStringLiteral(" double") : QString())))
                    << format << size << doubleSided;
}

// Every tick lit and unlit in turn, at places on the page whole, partly off
// each edge of the device and under clips that hold or cut the gauge.
void tst_HmiFaceParts::miniLooksAsDrawnAtEveryTick()
{
    QFETCH(QImage::Format, format);
    QFETCH(QSize, size);
    QFETCH(bool, doubleSided);
    CHMIGaugeMiniShape mini;
    mini.doubleSided = doubleSided;
    mini.SetMinValue(0);
    mini.SetMaxValue(100);
    mini.NbcSetLogicRect(GVPRect(23, 31, 23 + size.width(), 31 + size.height()));
    const QSize page(size.width() + 60, size.height() + 70);
    struct Place
    {
        QPointF offset;
        QRect clip;
    };
    const Place places[] = {
        { QPointF(0, 0), QRect() },
        { QPointF(-40, -45), QRect() },
        { QPointF(size.width() / 2 + 20, size.height() / 2 + 30), QRect() },
        { QPointF(5, 3), QRect(0, 0, page.width(), page.height()) },
        { QPointF(5, 3), QRect(30, 20, size.width() / 2, size.height()) },
    };
    const double quarter = 100.0 / mini.tickCount / 4;
    for (int at = 0; at < int(sizeof places / sizeof *places); ++at) {
        const Place& place = places[at];
        // The whole gauge in steps of a quarter tick, past both ends; the
        // moved and clipped ones a tick at a time, each at another quarter,
        // which still lights and darkens every tick in turn.
        const double step = at == 0 ? quarter : 4 * quarter;
        for (double value = -2.5 + (at == 0 ? 0 : (at % 4) * quarter); value <= 102.5; value += step) {
            mini.SetCurrentValue(value);
            const int ground = qAbs(int(value * 4)) % 2;
            const QImage drawn = drawnWidget(mini, format, page, place.offset, ground, place.clip);
            const QString where = QStringLiteral("offset %1,%2, clip %3, value %4")
                                      .arg(place.offset.x())
                                      .arg(place.offset.y())
                                      .arg(place.clip.width())
                                      .arg(value);
            for (int round = 0; round < 2; ++round) {
                const QImage kept = paintWidget(mini, format, page, place.offset, ground, place.clip);
                QVERIFY2(kept == drawn, qPrintable(failure(where + QStringLiteral(", paint %1").arg(round + 1), drawn, kept)));
            }
        }
    }
}

// Colours changed between paints, each to another and back, show at once.
void tst_HmiFaceParts::miniFollowsItsColours()
{
    CHMIGaugeMiniShape mini;
    mini.SetMinValue(0);
    mini.SetMaxValue(100);
    mini.SetCurrentValue(40);
    mini.NbcSetLogicRect(GVPRect(23, 31, 23 + 56, 31 + 56));
    const QSize page(120, 120);
    const std::function<void()> changes[] = {
        [&] { mini.SetPatternColor(GVPColor(0x10A040)); },
        [&] { mini.SetFontColor(GVPColor(0xC0C0C0)); },
        [&] { mini.SetLineColor(GVPColor(0x802020)); },
        [&] { mini.SetBkColor(GVPColor(0xE0E0A0)); },
        [&] { mini.SetPatternColor(GVPColor(0x2040F0)); },
        [&] { mini.SetCurrentValue(75); },
        [&] { mini.SetBkColor(GVPColor(0x303030)); },
        // Two parts in one colour, then apart again.
        [&] { mini.SetFontColor(GVPColor(0x2040F0)); },
        [&] { mini.SetFontColor(GVPColor(0x000000)); },
    };
    QImage last = drawnWidget(mini, QImage::Format_RGB32, page, QPointF(4, 6), 0);
    QCOMPARE(paintWidget(mini, QImage::Format_RGB32, page, QPointF(4, 6), 0), last);
    int step = 0;
    for (const auto& change : changes) {
        change();
        const QImage drawn = drawnWidget(mini, QImage::Format_RGB32, page, QPointF(4, 6), 0);
        QVERIFY2(drawn != last, qPrintable(QStringLiteral("change %1 shows").arg(step)));
        const QImage kept = paintWidget(mini, QImage::Format_RGB32, page, QPointF(4, 6), 0);
        QVERIFY2(kept == drawn, qPrintable(failure(QStringLiteral("change %1").arg(step), drawn, kept)));
        last = drawn;
        ++step;
    }
}

// Parts made once are laid down in whatever colours are asked for on each
// paint, without being drawn again, and leave what drawing them leaves: on
// the part each pixel showed last (parts over one another), with the page
// showing through where none lies.
void tst_HmiFaceParts::partsFollowTheirColours()
{
    const auto draw = [](QPainter* q, const std::function<QColor(int)>& colour) {
        // A ring with a hole, a bar over it and single pixels apart.
        q->setPen(QPen(colour(0), 5));
        q->setBrush(Qt::NoBrush);
        q->drawEllipse(QRect(-25, -25, 50, 50));
        q->fillRect(QRect(-30, -2, 60, 4), colour(1));
        q->fillRect(QRect(-3, -3, 1, 1), colour(2));
        q->fillRect(QRect(2, 5, 1, 1), colour(2));
        q->fillRect(QRect(3, 5, 1, 1), colour(3));
    };
    const QVector<QVector<QColor>> paints = {
        { QColor(200, 30, 60), QColor(20, 200, 60), QColor(10, 10, 250), QColor(250, 250, 250) },
        { QColor(20, 200, 60), QColor(200, 30, 60), QColor(250, 250, 250), QColor(10, 10, 250) },
        // Alike, and one of the page's own colours.
        { QColor(20, 40, 90), QColor(20, 40, 90), QColor(20, 40, 90), QColor(20, 40, 90) },
        { QColor(200, 30, 60), QColor(20, 200, 60), QColor(10, 10, 250), QColor(250, 250, 250) },
    };
    GVHmiFace face;
    int drawnParts = 0;
    for (QImage::Format format : { QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied }) {
        for (const QPoint& at : { QPoint(50, 45), QPoint(50, 45), QPoint(95, 80), QPoint(10, 90) }) {
            for (int n = 0; n < paints.size(); ++n) {
                const auto colour = [&paints, n](int i) { return paints[n][i]; };
                const auto page = [&](bool kept) {
                    QImage image(110, 100, format);
                    QPainter p(&image);
                    paintGround(p, image.size(), n % 2);
                    p.translate(at);
                    if (kept) {
                        face.Parts(
                            &p, 0, QByteArray("parts"), 35, 4,
                            [&](QPainter* q, const std::function<QColor(int)>& c) {
                                ++drawnParts;
                                draw(q, c);
                            },
                            colour);
                    } else {
                        draw(&p, colour);
                    }
                    return image;
                };
                const QImage drawn = page(false);
                const int before = drawnParts;
                const QImage kept = page(true);
                const QString where = QStringLiteral("%1 at %2,%3, colours %4")
                                          .arg(formatName(format))
                                          .arg(at.x())
                                          .arg(at.y())
                                          .arg(n);
                QVERIFY2(kept == drawn, qPrintable(failure(where, drawn, kept)));
                // Made once per place: later paints only lay it down.
                if (n > 0)
                    QVERIFY2(drawnParts == before, qPrintable(where + QStringLiteral(": drawn again")));
            }
        }
    }
    QVERIFY(drawnParts > 0);
}

void tst_HmiFaceParts::discsLookAsDrawn_data()
{
    QTest::addColumn<Make>("makeWidget");
    QTest::addColumn<QImage::Format>("format");
    for (QImage::Format format : { QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied }) {
        QTest::newRow(qPrintable(QStringLiteral("railway ") + formatName(format)))
            << make<CHMIGaugeRailwayShape>() << format;
        QTest::newRow(qPrintable(QStringLiteral("dial ") + formatName(format))) << make<CHMIGaugeDialShape>() << format;
    }
}

// Shaded discs at several sizes and places, on grounds that change between
// paints, partly off the device and under clips.
void tst_HmiFaceParts::discsLookAsDrawn()
{
    QFETCH(Make, makeWidget);
    QFETCH(QImage::Format, format);
    std::unique_ptr<CGVDrawShape> widget(makeWidget());
    for (const QSize& size : { QSize(56, 56), QSize(120, 90), QSize(36, 60), QSize(240, 240) }) {
        widget->NbcSetLogicRect(GVPRect(23, 31, 23 + size.width(), 31 + size.height()));
        const QSize page(size.width() + 50, size.height() + 60);
        const QRect clips[] = { QRect(), QRect(QPoint(), page), QRect(0, 0, 23 + size.width() / 2, page.height()),
                                QRect(0, 40, page.width(), page.height()) };
        const QPointF offsets[] = { QPointF(0, 0), QPointF(-30, -41), QPointF(size.width() / 2 + 10, 7),
                                    QPointF(4, size.height() / 2 + 20) };
        for (const QRect& clip : clips) {
            for (const QPointF& offset : offsets) {
                for (double value : { 10.0, 10.0, 62.5, 99.0 }) {
                    widget->SetCurrentValue(value);
                    const int ground = int(value) % 2;
                    const QImage drawn = drawnWidget(*widget, format, page, offset, ground, clip);
                    const QImage kept = paintWidget(*widget, format, page, offset, ground, clip);
                    QVERIFY2(kept == drawn,
                             qPrintable(failure(QStringLiteral("size %1x%2, offset %3,%4, clip %5x%6, value %7")
                                                    .arg(size.width())
                                                    .arg(size.height())
                                                    .arg(offset.x())
                                                    .arg(offset.y())
                                                    .arg(clip.width())
                                                    .arg(clip.height())
                                                    .arg(value),
                                                drawn, kept)));
                }
            }
        }
    }
}

void tst_HmiFaceParts::discsFollowSizeAndPlace_data()
{
    discsLookAsDrawn_data();
}

// Moved or resized between paints, the discs are laid where they are now,
// never where they were.
void tst_HmiFaceParts::discsFollowSizeAndPlace()
{
    QFETCH(Make, makeWidget);
    QFETCH(QImage::Format, format);
    std::unique_ptr<CGVDrawShape> widget(makeWidget());
    widget->SetCurrentValue(30);
    const QSize page(260, 220);
    const QRect rects[] = { QRect(20, 30, 60, 60), QRect(20, 30, 60, 60), QRect(21, 30, 60, 60), QRect(40, 70, 60, 60),
                            QRect(40, 70, 100, 100), QRect(40, 70, 60, 60), QRect(20, 30, 60, 60) };
    QImage last;
    for (const QRect& r : rects) {
        widget->NbcSetLogicRect(GVPRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()));
        const QImage drawn = drawnWidget(*widget, format, page, QPointF(3, 2), 0);
        const QImage kept = paintWidget(*widget, format, page, QPointF(3, 2), 0);
        QVERIFY2(kept == drawn, qPrintable(failure(QStringLiteral("at %1,%2 %3x%4")
                                                        .arg(r.left())
                                                        .arg(r.top())
                                                        .arg(r.width())
                                                        .arg(r.height()),
                                                    drawn, kept)));
    }
    // The same place on a page moved by the painter.
    for (const QPointF& offset : { QPointF(0, 0), QPointF(9, 0), QPointF(9, 13), QPointF(0, 0) }) {
        const QImage drawn = drawnWidget(*widget, format, page, offset, 1);
        const QImage kept = paintWidget(*widget, format, page, offset, 1);
        QVERIFY2(kept == drawn,
                 qPrintable(failure(QStringLiteral("offset %1,%2").arg(offset.x()).arg(offset.y()), drawn, kept)));
    }
}

using Draw = std::function<void(QPainter*)>;
Q_DECLARE_METATYPE(Draw)

void tst_HmiFaceParts::solidPiecesLookAsDrawn_data()
{
    QTest::addColumn<Draw>("draw");
    // Across a row every pixel its own colour.
    QTest::newRow("sideways shade") << Draw([](QPainter* p) {
        QLinearGradient gradient(-30, 0, 30, 0);
        gradient.setColorAt(0, QColor(250, 0, 0));
        gradient.setColorAt(1, QColor(0, 0, 250));
        p->setPen(Qt::NoPen);
        p->setBrush(gradient);
        p->drawEllipse(QRect(-30, -30, 60, 60));
    });
    // Stretches of one to five pixels of a colour between long ones.
    QTest::newRow("stripes") << Draw([](QPainter* p) {
        int x = -30;
        for (int w = 1; x < 30; w = w % 5 + 1) {
            p->fillRect(QRect(x, -20, w, 40), QColor(20 * w, 250 - 30 * w, 90));
            x += w;
        }
        p->fillRect(QRect(-30, -28, 60, 6), QColor(10, 10, 10));
    });
    // A ring: the page shows through its middle, single pixels apart.
    QTest::newRow("ring and specks") << Draw([](QPainter* p) {
        p->setPen(QPen(QColor(200, 200, 30), 6));
        p->setBrush(Qt::NoBrush);
        p->drawEllipse(QRect(-25, -25, 50, 50));
        for (int i = 0; i < 8; ++i)
            p->fillRect(QRect(-8 + 2 * i, 2 * i - 8, 1, 1), QColor(30 * i, 0, 255 - 30 * i));
        p->fillRect(QRect(-4, 0, 3, 1), QColor(1, 2, 3));
    });
}

// Opaque pieces of any make, laid down as they came out, on grounds that
// change, whole and cut by the device's edges.
void tst_HmiFaceParts::solidPiecesLookAsDrawn()
{
    QFETCH(Draw, draw);
    GVHmiFace face;
    for (QImage::Format format : { QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied }) {
        for (const QPoint& at : { QPoint(50, 45), QPoint(50, 45), QPoint(100, 88), QPoint(12, 15), QPoint(-10, 50),
                                  QPoint(50, 45) }) {
            for (int ground : { 0, 1 }) {
                const auto page = [&](bool kept) {
                    QImage image(120, 100, format);
                    QPainter p(&image);
                    paintGround(p, image.size(), ground);
                    p.translate(at);
                    if (kept)
                        face.Solid(&p, 0, QByteArray("pieces"), 40, draw);
                    else
                        draw(&p);
                    return image;
                };
                const QImage drawn = page(false);
                const QImage kept = page(true);
                QVERIFY2(kept == drawn, qPrintable(failure(QStringLiteral("%1 at %2,%3 on ground %4")
                                                                .arg(formatName(format))
                                                                .arg(at.x())
                                                                .arg(at.y())
                                                                .arg(ground),
                                                            drawn, kept)));
            }
        }
    }
}

void tst_HmiFaceParts::windowLooksAsDrawn_data()
{
    QTest::addColumn<Make>("makeWidget");
    QTest::newRow("mini") << make<CHMIGaugeMiniShape>();
    QTest::newRow("railway") << make<CHMIGaugeRailwayShape>();
    QTest::newRow("dial") << make<CHMIGaugeDialShape>();
    QTest::newRow("car") << make<CHMIGaugeCarShape>();
    QTest::newRow("panel") << make<CHMIGaugePanelShape>();
    QTest::newRow("simple") << make<CHMIGaugeSimpleShape>();
    QTest::newRow("arc") << make<CHMIGaugeArcShape>();
}

// In a window (painted into its window's image) at several sizes, a widget
// shows the same kept as drawn.
void tst_HmiFaceParts::windowLooksAsDrawn()
{
    QFETCH(Make, makeWidget);
    std::unique_ptr<CGVDrawShape> widget(makeWidget());
    widget->SetMinValue(0);
    widget->SetMaxValue(100);
    ShapeWindow window(*widget);
    window.resize(170, 150);
    for (const QSize& size : { QSize(56, 56), QSize(120, 100), QSize(160, 140) }) {
        widget->NbcSetLogicRect(GVPRect(23, 31, 23 + size.width(), 31 + size.height()));
        for (QImage::Format format : { QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied }) {
            for (double value : { 5.0, 47.5, 47.5, 96.0 }) {
                widget->SetCurrentValue(value);
                GVHmiFace::SetEnabled(false);
                const QImage drawn = GrabWindow(window, format);
                GVHmiFace::SetEnabled(true);
                for (int round = 0; round < 2; ++round) {
                    const QImage kept = GrabWindow(window, format);
                    QVERIFY2(kept == drawn, qPrintable(failure(QStringLiteral("size %1x%2, %3, value %4, paint %5")
                                                                    .arg(size.width())
                                                                    .arg(size.height())
                                                                    .arg(formatName(format))
                                                                    .arg(value)
                                                                    .arg(round + 1),
                                                                drawn, kept)));
                }
            }
        }
    }
}

QTEST_MAIN(tst_HmiFaceParts)
#include "tst_hmifaceparts.moc"
