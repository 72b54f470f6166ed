#include "tests/shapes/hmi/hmipixels.h"
#include "tests/shapes/hmi/hmishapewindow.h"
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/view/gvxpaintinforec.h"
#include "shapes/hmi/gvhmiboxtext.h"
#include "shapes/hmi/gvhmiface.h"
#include "shapes/hmi/hmigaugearcshape.h"
#include "shapes/hmi/hmigaugecarshape.h"
#include "shapes/hmi/hmigaugedialshape.h"
#include "shapes/hmi/hmigaugeminishape.h"
#include "shapes/hmi/hmigaugepanelshape.h"
#include "shapes/hmi/hmigaugerailwayshape.h"
#include "shapes/hmi/hmigaugesimpleshape.h"

#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <thread>

namespace {

using HmiPixels::firstDifference;
using HmiPixels::largestDifference;

QFont pixelFont(int pixels, const QString& family = QString(), bool bold = false, bool italic = false)
{
    QFont font;
    if (!family.isEmpty())
        font.setFamily(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont pointFont(double points, const QString& family = QString())
{
    QFont font;
    if (!family.isEmpty())
        font.setFamily(family);
    font.setPointSizeF(points);
    return font;
}

// How the page painter stands when the text is drawn.
struct Stance
{
    const char* name;
    std::function<void(QPainter&)> set;
};

const Stance kStances[] = {
    { "moved", [](QPainter& p) { p.translate(40, 30); } },
    { "moved again", [](QPainter& p) { p.translate(47, 29); } },
    { "moved by a fraction", [](QPainter& p) { p.translate(40.5, 30.25); } },
    { "scaled", [](QPainter& p) {
         p.translate(40, 30);
         p.scale(1.5, 1.5);
     } },
    { "turned", [](QPainter& p) {
         p.translate(40, 30);
         p.rotate(20);
     } },
    { "half opaque", [](QPainter& p) {
         p.translate(41, 31);
         p.setOpacity(0.5);
     } },
    { "smoothed", [](QPainter& p) {
         p.translate(39, 32);
         p.setRenderHint(QPainter::Antialiasing, true);
     } },
    { "clipped", [](QPainter& p) {
         p.translate(40, 30);
         p.setClipRect(QRect(-20, -12, 37, 30));
     } },
};

// A page of the format, in one colour or in stripes, the text drawn on it
// either way.
QImage page(QImage::Format format, int background, const Stance& stance, Qt::LayoutDirection direction,
            const QFont& font, const std::function<void(QPainter&)>& draw)
{
    QImage image(100, 80, format);
    image.fill(background == 0 ? QColor(Qt::white) : background == 1 ? QColor(40, 120, 200) : QColor(Qt::transparent));
    QPainter p(&image);
    if (background == 1)
        for (int x = 0; x < image.width(); x += 6)
            p.fillRect(QRect(x, 0, 3, image.height()), QColor(240, 230, 20, 200));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setLayoutDirection(direction);
    stance.set(p);
    p.setFont(font);
    p.setPen(QColor(200, 30, 60));
    draw(p);
    p.end();
    return image;
}

} // namespace

Q_DECLARE_METATYPE(Qt::LayoutDirection)

// How a page is made ready for a text: its resolution, layout direction
// and font.
using Setup = std::function<void(QImage&, QPainter&)>;
Q_DECLARE_METATYPE(Setup)

using Make = std::function<CGVDrawShape*()>;
// A change to a widget or to the page painter.
using Change = std::function<void(CGVDrawShape&, QPainter&)>;
Q_DECLARE_METATYPE(Make)
Q_DECLARE_METATYPE(Change)

// Texts in a box drawn from glyphs laid out once leave the pixels the
// painter's own box text drawing leaves: for many texts, fonts, boxes,
// alignments, both directions, pages and painter states, and in the gauges
// that draw their values, titles and units that way.
class tst_HmiBoxText : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { GVHmiFace::SetEnabled(true); }
    void looksAsDrawn_data();
    void looksAsDrawn();
    void manyTextsLookAsDrawn();
    void resolutionChangeLooksAsDrawn();
    void windowLooksAsDrawn();
    void childWindowLooksAsDrawn();
    void keysLookAsDrawn_data();
    void keysLookAsDrawn();
    void manyFontsLookAsDrawn();
    void keptLinesAreBounded();
    void otherThreadLooksAsDrawn();
    void textsSharedBetweenWidgetsLookAsDrawn_data();
    void textsSharedBetweenWidgetsLookAsDrawn();
    void gaugeChangeIsDrawnAtOnce_data();
    void gaugeChangeIsDrawnAtOnce();
    void placesAndColoursLookAsDrawn_data();
    void placesAndColoursLookAsDrawn();
    void cutTextsLookAsDrawn_data();
    void cutTextsLookAsDrawn();
    void firstPaintStaysInItsPixels_data();
    void firstPaintStaysInItsPixels();
};

void tst_HmiBoxText::looksAsDrawn_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    const QList<QPair<const char*, QFont>> fonts = {
        { "12 px", pixelFont(12) },
        { "13 px", pixelFont(13) },
        { "15 px", pixelFont(15) },
        { "20 px", pixelFont(20) },
        { "30 px", pixelFont(30) },
        { "12 px bold", pixelFont(12, QString(), true) },
        { "9 pt", pointFont(9) },
        { "13 pt", pointFont(13) },
        { "10.5 pt sans", pointFont(10.5, QStringLiteral("Liberation Sans")) },
        { "17 px serif italic", pixelFont(17, QStringLiteral("DejaVu Serif"), false, true) },
        { "16 px wide script", pixelFont(16, QStringLiteral("WenQuanYi Micro Hei")) },
        { "80 px", pixelFont(80) },
    };
    for (const auto& f : fonts) {
        QTest::newRow(qPrintable(QStringLiteral("%1 left to right").arg(QLatin1String(f.first))))
            << f.second << Qt::LeftToRight;
        QTest::newRow(qPrintable(QStringLiteral("%1 right to left").arg(QLatin1String(f.first))))
            << f.second << Qt::RightToLeft;
    }
}

void tst_HmiBoxText::looksAsDrawn()
{
    QFETCH(QFont, font);
    QFETCH(Qt::LayoutDirection, direction);
    const QString texts[] = {
        QStringLiteral("0"),
        QStringLiteral("47"),
        QStringLiteral("-3.25"),
        QStringLiteral("123.4 V"),
        QStringLiteral("FLOW RATE"),
        QStringLiteral("LPM"),
        QStringLiteral("Wa To fi ffl"),
        QStringLiteral("ab  cd"),
        QStringLiteral("a&b"),
        QString::fromUtf8("\xe6\xb8\xa9\xe5\xba\xa6 25"), // two wide letters and a number
        QString::fromUtf8("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d 12"), // a right-to-left word and a number
        QString::fromUtf8("\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7"), // joined right-to-left letters
        QStringLiteral("12 "),
        QStringLiteral(" 12"),
        QStringLiteral("two\nlines"),
        QStringLiteral("tab\tbed"),
    };
    const QRectF boxes[] = {
        QRectF(-26, -26, 52, 52),   QRectF(-26, 13, 52, 8),          QRectF(-26, 7.4285714, 52, 7.4285714),
        QRectF(0, 0, 13, 15.6),     QRectF(-26, -26, 52, 35.1),      QRectF(0.25, -3.7, 33.3, 11.9),
        QRectF(-25.5, -20, 51, 41), QRectF(-27, -26, 53, 1.65 * 26), QRectF(5, 5, 0, 0),
        QRectF(-30, -20, -8, 12),
    };
    const int flags[] = {
        Qt::AlignCenter,
        Qt::AlignHCenter | Qt::AlignBottom,
        Qt::AlignRight | Qt::AlignVCenter,
        Qt::AlignLeft | Qt::AlignTop,
        0,
        Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignBottom,
        Qt::AlignLeft | Qt::AlignAbsolute,
        Qt::AlignCenter | Qt::TextDontClip,
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextForceRightToLeft,
        Qt::AlignRight | Qt::TextForceLeftToRight,
        Qt::AlignHCenter | Qt::TextSingleLine | Qt::TextIncludeTrailingSpaces,
        // Drawn by the painter itself.
        Qt::AlignCenter | Qt::TextWordWrap,
        Qt::AlignCenter | Qt::TextShowMnemonic,
        Qt::AlignJustify,
    };
    const QImage::Format formats[] = { QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied };
    GVHmiBoxText kept;
    // A quarter of the texts, boxes and flags together, each of them with
    // every other; the stances, pages and formats in turn.
    int n = 0;
    for (int t = 0; t < int(sizeof texts / sizeof texts[0]); ++t) {
        for (int b = 0; b < int(sizeof boxes / sizeof boxes[0]); ++b) {
            for (int i = 0; i < int(sizeof flags / sizeof flags[0]); ++i) {
                if ((t + b + i) % 4 != 0)
                    continue;
                const QString& text = texts[t];
                const QRectF& box = boxes[b];
                const int f = flags[i];
                const Stance& stance = kStances[n % (sizeof kStances / sizeof kStances[0])];
                const QImage::Format format = formats[(n / 3) % 2];
                const int background = (n / 2) % 3;
                ++n;
                const QImage drawn = page(format, background, stance, direction, font,
                                          [&](QPainter& p) { p.drawText(box, f, text); });
                // The first paint, the one right after it that lays it
                // out, and one more.
                for (int round = 0; round < 3; ++round) {
                    const QImage got = page(format, background, stance, direction, font,
                                            [&](QPainter& p) { kept.Draw(&p, box, f, text); });
                    if (got != drawn && qEnvironmentVariableIsSet("GV_BOXTEXT_DUMP")) {
                        drawn.save(QStringLiteral("/tmp/boxtext_drawn.png"));
                        got.save(QStringLiteral("/tmp/boxtext_kept.png"));
                    }
                    QVERIFY2(got == drawn,
                             qPrintable(QStringLiteral("text \"%1\", box %2,%3 %4x%5, flags %6, %7, paint %8: "
                                                       "differs by %9")
                                            .arg(text)
                                            .arg(box.x())
                                            .arg(box.y())
                                            .arg(box.width())
                                            .arg(box.height())
                                            .arg(f, 0, 16)
                                            .arg(QLatin1String(stance.name))
                                            .arg(round + 1)
                                            .arg(largestDifference(drawn, got))
                                        + firstDifference(drawn, got)));
                }
            }
        }
    }
}

// More texts than are kept, each shown twice in a row (laid out then),
// again and again in turns of another order: each looks as drawn, whether
// still kept, dropped or laid out anew.
void tst_HmiBoxText::manyTextsLookAsDrawn()
{
    GVHmiBoxText kept;
    const QFont font = pixelFont(18);
    const QRectF box(-26, -26, 52, 52);
    for (int turn = 0; turn < 4; ++turn) {
        for (int i = 0; i < 90; ++i) {
            const int v = turn % 2 ? 89 - i : (i * 7 + turn) % 90;
            const QString text = QString::number(v * 1.5, 'f', 1);
            const QImage drawn = page(QImage::Format_RGB32, 1, kStances[0], Qt::LeftToRight, font,
                                      [&](QPainter& p) { p.drawText(box, Qt::AlignCenter, text); });
            for (int round = 0; round < 2; ++round) {
                const QImage got = page(QImage::Format_RGB32, 1, kStances[0], Qt::LeftToRight, font,
                                        [&](QPainter& p) { kept.Draw(&p, box, Qt::AlignCenter, text); });
                QVERIFY2(got == drawn, qPrintable(QStringLiteral("turn %1, text %2, paint %3")
                                                      .arg(turn)
                                                      .arg(text)
                                                      .arg(round + 1)));
            }
        }
    }
}

// Pages of other resolutions in turn, where a font in points takes
// another size: each shows the text as drawn there.
void tst_HmiBoxText::resolutionChangeLooksAsDrawn()
{
    GVHmiBoxText kept;
    const QRectF box(-26, -26, 52, 52);
    const auto paintAt = [&box](int dpi, const std::function<void(QPainter&)>& draw) {
        QImage image(100, 80, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
        image.fill(QColor(40, 120, 200));
        QPainter p(&image);
        p.translate(50, 40);
        p.setFont(pointFont(11));
        p.setPen(Qt::white);
        draw(p);
        p.end();
        return image;
    };
    for (int dpi : { 96, 96, 144, 144, 96, 72, 144, 72, 96 }) {
        for (const char* text : { "FLOW RATE", "12.5" }) {
            const QString t = QString::fromLatin1(text);
            const QImage drawn = paintAt(dpi, [&](QPainter& p) { p.drawText(box, Qt::AlignCenter, t); });
            const QImage got = paintAt(dpi, [&](QPainter& p) { kept.Draw(&p, box, Qt::AlignCenter, t); });
            QVERIFY2(got == drawn, qPrintable(QStringLiteral("%1 dpi, text %2").arg(dpi).arg(t)));
        }
    }
}

namespace {

// A window drawing box texts either way.
class TextWindow : public QWidget
{
public:
    GVHmiBoxText kept;
    bool useKept = false;
    QString text;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(40, 120, 200));
        p.translate(50, 40);
        p.setPen(Qt::white);
        QFont font;
        font.setPointSize(13);
        p.setFont(font);
        const QRectF boxes[] = { QRectF(-26, -26, 52, 52), QRectF(-26, 13, 52, 8), QRectF(0, 0, 13, 15.6) };
        const int flags[] = { Qt::AlignCenter, Qt::AlignCenter, Qt::AlignRight | Qt::AlignVCenter };
        for (int i = 0; i < 3; ++i) {
            if (useKept)
                kept.Draw(&p, boxes[i], flags[i], text);
            else
                p.drawText(boxes[i], flags[i], text);
        }
    }
};

} // namespace

// Painted in a window (into its window's image), kept texts look as drawn.
void tst_HmiBoxText::windowLooksAsDrawn()
{
    TextWindow window;
    window.resize(100, 80);
    const auto grab = [&window](QImage::Format format) { return GrabWindow(window, format); };
    for (QImage::Format format : { QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied }) {
        for (const char* text : { "64.5", "64.5", "LPM", "-1.25", "64.5" }) {
            window.text = QString::fromLatin1(text);
            window.useKept = false;
            const QImage drawn = grab(format);
            window.useKept = true;
            for (int round = 0; round < 3; ++round)
                QVERIFY2(grab(format) == drawn, qPrintable(QStringLiteral("format %1, text %2, paint %3")
                                                               .arg(int(format))
                                                               .arg(window.text)
                                                               .arg(round + 1)));
        }
    }
}

namespace {

// A window inside another one drawing texts along a row by 1/64 of a pixel
// from its left edge on.
class TextRowWindow : public QWidget
{
public:
    using QWidget::QWidget;
    GVHmiBoxText kept;
    bool useKept = false;
    int step = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(40, 120, 200));
        p.translate(30, 20);
        p.setPen(QColor(250, 240, 10));
        p.setFont(pixelFont(13));
        for (int i = 0; i < 4; ++i) {
            const int k = step * 4 + i;
            const QRectF box(-31 + k / 64.0 + i * 17, -21 + i * 15 + k / 32.0, 60, 16);
            const QString text = QString::number(k * 1.25 - 20, 'f', 2);
            if (useKept)
                kept.Draw(&p, box, Qt::AlignLeft | Qt::AlignVCenter, text);
            else
                p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
        }
    }
};

} // namespace

// Painted in a window placed inside another one, kept texts look as drawn
// at every 1/64 of a pixel, and are laid down from their kept glyphs.
void tst_HmiBoxText::childWindowLooksAsDrawn()
{
    QWidget outer;
    outer.resize(140, 110);
    TextRowWindow window(&outer);
    window.setGeometry(13, 9, 100, 80);
    const qint64 laid = GVHmiBoxText::LaidTexts();
    for (QImage::Format format : { QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied }) {
        for (int step = 0; step < 16; ++step) {
            window.step = step;
            window.useKept = false;
            const QImage drawn = GrabWindow(outer, format);
            window.useKept = true;
            for (int round = 0; round < 3; ++round)
                QVERIFY2(GrabWindow(outer, format) == drawn,
                         qPrintable(QStringLiteral("format %1, step %2, paint %3").arg(int(format)).arg(step).arg(round + 1)));
        }
    }
    // Every third paint at least: the first lays the texts out, the second
    // checks glyphs not seen before.
    QVERIFY2(GVHmiBoxText::LaidTexts() - laid >= 2 * 16 * 4,
             qPrintable(QString::number(GVHmiBoxText::LaidTexts() - laid)));
}

namespace {

Setup withFont(const QFont& font, Qt::LayoutDirection direction = Qt::LeftToRight, int dpi = 96)
{
    return [font, direction, dpi](QImage& image, QPainter& p) {
        if (p.isActive())
            p.end();
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
        p.begin(&image);
        p.setLayoutDirection(direction);
        p.setFont(font);
    };
}

// The text drawn on a striped page readied by the setup, either way.
QImage paintWith(const Setup& setup, int flags, const QString& text, bool kept)
{
    QImage image(100, 80, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    QPainter p;
    setup(image, p);
    for (int x = 0; x < image.width(); x += 6)
        p.fillRect(QRect(x, 0, 3, image.height()), QColor(240, 230, 20, 200));
    p.translate(50, 40);
    p.setPen(Qt::white);
    const QRectF box(-40, -26, 80, 52);
    if (kept)
        GVHmiBoxText::Draw(&p, box, flags, text);
    else
        p.drawText(box, flags, text);
    p.end();
    return image;
}

} // namespace

void tst_HmiBoxText::keysLookAsDrawn_data()
{
    QTest::addColumn<Setup>("first");
    QTest::addColumn<Setup>("second");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("text");
    const QString number = QStringLiteral("47.5");
    const QString mixed = QString::fromUtf8("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d 12");
    QTest::newRow("font size") << withFont(pixelFont(13)) << withFont(pixelFont(14)) << int(Qt::AlignCenter) << number;
    QTest::newRow("bold") << withFont(pixelFont(15)) << withFont(pixelFont(15, QString(), true))
                          << int(Qt::AlignCenter) << number;
    QTest::newRow("family") << withFont(pixelFont(15, QStringLiteral("DejaVu Sans")))
                            << withFont(pixelFont(15, QStringLiteral("DejaVu Serif"))) << int(Qt::AlignCenter) << number;
    QTest::newRow("points and pixels") << withFont(pointFont(10)) << withFont(pixelFont(12)) << int(Qt::AlignCenter)
                                       << number;
    QTest::newRow("page direction") << withFont(pixelFont(15)) << withFont(pixelFont(15), Qt::RightToLeft)
                                    << int(Qt::AlignLeft | Qt::AlignVCenter) << mixed;
    QTest::newRow("resolution") << withFont(pointFont(11)) << withFont(pointFont(11), Qt::LeftToRight, 144)
                                << int(Qt::AlignCenter) << number;
    QTest::newRow("same font made again") << withFont(pixelFont(16)) << withFont(pixelFont(16)) << int(Qt::AlignCenter)
                                          << number;
}

// One text drawn on pages that differ in what a laid-out line depends on,
// in turns: each turn shows it as drawn there.
void tst_HmiBoxText::keysLookAsDrawn()
{
    QFETCH(Setup, first);
    QFETCH(Setup, second);
    QFETCH(int, flags);
    QFETCH(QString, text);
    // A text of the row alone, so that no other row laid it out before.
    const QString t = text + QLatin1Char(' ') + QString::fromLatin1(QTest::currentDataTag()).left(1);
    const QImage drawn[2] = { paintWith(first, flags, t, false), paintWith(second, flags, t, false) };
    if (QByteArray(QTest::currentDataTag()) != "same font made again")
        QVERIFY(drawn[0] != drawn[1]);
    for (int turn = 0; turn < 8; ++turn) {
        const int side = (turn / 2 + turn) % 2;
        const QImage got = paintWith(side ? second : first, flags, t, true);
        QVERIFY2(got == drawn[side], qPrintable(QStringLiteral("turn %1: differs by %2")
                                                    .arg(turn + 1)
                                                    .arg(largestDifference(drawn[side], got))
                                                + firstDifference(drawn[side], got)));
    }
}

// More fonts than are told apart at once, in turns, the same text in each:
// each font shows its own glyphs, whether its lines are still found or not.
void tst_HmiBoxText::manyFontsLookAsDrawn()
{
    const QString text = QStringLiteral("88.8 fonts");
    for (int turn = 0; turn < 3; ++turn) {
        for (int size = 8; size < 56; ++size) {
            const Setup setup = withFont(pixelFont(turn == 1 ? 63 - size : size));
            const QImage drawn = paintWith(setup, Qt::AlignCenter, text, false);
            for (int round = 0; round < 2; ++round)
                QVERIFY2(paintWith(setup, Qt::AlignCenter, text, true) == drawn,
                         qPrintable(QStringLiteral("turn %1, %2 px, paint %3").arg(turn).arg(size).arg(round + 1)));
        }
    }
}

// Far more texts than are kept, each laid out: the lines kept stay within
// their bound, and texts dropped and kept alike look as drawn.
void tst_HmiBoxText::keptLinesAreBounded()
{
    const Setup setup = withFont(pixelFont(14));
    const int n = 6000;
    const auto text = [](int i) { return QStringLiteral("b%1").arg(i); };
    int kept = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < n; ++i) {
            const QString t = text(pass ? (i * 7919) % n : i);
            const QImage drawn = paintWith(setup, Qt::AlignCenter, t, false);
            for (int round = 0; round < 2; ++round)
                QVERIFY2(paintWith(setup, Qt::AlignCenter, t, true) == drawn,
                         qPrintable(QStringLiteral("pass %1, text %2, paint %3").arg(pass).arg(t).arg(round + 1)));
        }
        if (pass == 0) {
            kept = GVHmiBoxText::KeptLines();
            QVERIFY2(kept > 0 && kept < n, qPrintable(QString::number(kept)));
        } else {
            QCOMPARE(GVHmiBoxText::KeptLines(), kept);
        }
    }
}

// Another thread keeps its own lines: texts this thread laid out look as
// drawn there too, and the thread ends cleanly.
void tst_HmiBoxText::otherThreadLooksAsDrawn()
{
    const Setup setup = withFont(pixelFont(17));
    const QStringList texts = { QStringLiteral("12.5 t"), QStringLiteral("OTHER t"), QStringLiteral("12.5 t") };
    for (const QString& t : texts)
        for (int round = 0; round < 2; ++round)
            paintWith(setup, Qt::AlignCenter, t, true);
    QStringList faults;
    std::thread worker([&] {
        for (const QString& t : texts) {
            const QImage drawn = paintWith(setup, Qt::AlignCenter, t, false);
            for (int round = 0; round < 3; ++round)
                if (paintWith(setup, Qt::AlignCenter, t, true) != drawn)
                    faults << QStringLiteral("%1, paint %2").arg(t).arg(round + 1);
        }
    });
    worker.join();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    for (const QString& t : texts)
        QVERIFY(paintWith(setup, Qt::AlignCenter, t, true) == paintWith(setup, Qt::AlignCenter, t, false));
}

namespace {

template <class T>
Make make()
{
    return [] { return new T; };
}

// The widget on a page moved by (dx, dy) that is not white.
QImage paintWidget(CGVDrawShape& shape, const QPointF& offset, const Change& page)
{
    shape.DoPreProp();
    QImage image(260, 260, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    CDC dc(&image);
    dc.setRenderHint(QPainter::Antialiasing, false);
    if (page)
        page(shape, dc);
    dc.translate(offset);
    PaintOnPage(dc, shape);
    dc.end();
    return image;
}

Change value(double v)
{
    return [v](CGVDrawShape& w, QPainter&) { w.SetCurrentValue(v); };
}

template <class T>
Change member(QString T::*m, const QString& text)
{
    return [m, text](CGVDrawShape& w, QPainter&) { static_cast<T&>(w).*m = text; };
}

// The colour of the value texts, and of the simple gauge's title.
Change fontColour()
{
    return [](CGVDrawShape& w, QPainter&) { w.SetFontColor(GVPColor(0x14E6F0)); };
}

Change patternColour()
{
    return [](CGVDrawShape& w, QPainter&) { w.SetPatternColor(GVPColor(0x14E6F0)); };
}

template <class T>
void addRows(const char* name)
{
    const auto row = [name](const char* what) {
        return QStringLiteral("%1 %2").arg(QLatin1String(name), QLatin1String(what));
    };
    QTest::newRow(qPrintable(row("value"))) << make<T>() << value(73) << Change();
    QTest::newRow(qPrintable(row("size"))) << make<T>() << Change([](CGVDrawShape& w, QPainter&) {
        w.NbcSetLogicRect(GVPRect(23, 31, 23 + 151, 31 + 97));
    }) << Change();
    QTest::newRow(qPrintable(row("right to left page"))) << make<T>() << Change() << Change([](CGVDrawShape&, QPainter& p) {
        p.setLayoutDirection(Qt::RightToLeft);
    });
    QTest::newRow(qPrintable(row("page font"))) << make<T>() << Change() << Change([](CGVDrawShape&, QPainter& p) {
        QFont font;
        font.setPixelSize(17);
        font.setItalic(true);
        p.setFont(font);
    });
}

} // namespace

void tst_HmiBoxText::gaugeChangeIsDrawnAtOnce_data()
{
    QTest::addColumn<Make>("makeWidget");
    QTest::addColumn<Change>("change");
    QTest::addColumn<Change>("page");
    addRows<CHMIGaugeSimpleShape>("simple");
    addRows<CHMIGaugeCarShape>("car");
    addRows<CHMIGaugePanelShape>("panel");
    addRows<CHMIGaugeArcShape>("arc");
    addRows<CHMIGaugeMiniShape>("mini");
    addRows<CHMIGaugeDialShape>("dial");
    addRows<CHMIGaugeRailwayShape>("railway");
    QTest::newRow("simple title") << make<CHMIGaugeSimpleShape>()
                                  << member(&CHMIGaugeSimpleShape::title, QStringLiteral("Pressure")) << Change();
    QTest::newRow("simple titled title colour") << make<CHMIGaugeSimpleShape>() << Change([](CGVDrawShape& w, QPainter& p) {
        static_cast<CHMIGaugeSimpleShape&>(w).title = QStringLiteral("Pressure");
        patternColour()(w, p);
    }) << Change();
    QTest::newRow("simple value colour") << make<CHMIGaugeSimpleShape>() << fontColour() << Change();
    QTest::newRow("panel title") << make<CHMIGaugePanelShape>()
                                 << member(&CHMIGaugePanelShape::title, QStringLiteral("Ampere")) << Change();
    QTest::newRow("panel unit") << make<CHMIGaugePanelShape>()
                                << member(&CHMIGaugePanelShape::unit, QStringLiteral("kV")) << Change();
    QTest::newRow("panel text colour") << make<CHMIGaugePanelShape>() << fontColour() << Change();
    QTest::newRow("railway title") << make<CHMIGaugeRailwayShape>()
                                   << member(&CHMIGaugeRailwayShape::title, QStringLiteral("LEVEL")) << Change();
    QTest::newRow("railway unit") << make<CHMIGaugeRailwayShape>()
                                  << member(&CHMIGaugeRailwayShape::unit, QStringLiteral("m3/h")) << Change();
    QTest::newRow("railway text colour") << make<CHMIGaugeRailwayShape>() << fontColour() << Change();
    QTest::newRow("railway font") << make<CHMIGaugeRailwayShape>() << Change([](CGVDrawShape& w, QPainter&) {
        w.SetPointSize(w.GetPointSize() + 5);
    }) << Change();
    QTest::newRow("arc text colour") << make<CHMIGaugeArcShape>() << fontColour() << Change();
    QTest::newRow("car text colour") << make<CHMIGaugeCarShape>() << fontColour() << Change();
    QTest::newRow("dial text colour") << make<CHMIGaugeDialShape>() << fontColour() << Change();
    QTest::newRow("car decimals") << make<CHMIGaugeCarShape>() << Change([](CGVDrawShape& w, QPainter&) {
        static_cast<CHMIGaugeCarShape&>(w).precision = 2;
    }) << Change();
}

// A gauge whose value, texts, text colours, size or page change shows the
// change at the next paint, as drawn afresh, and again at the one after.
void tst_HmiBoxText::gaugeChangeIsDrawnAtOnce()
{
    QFETCH(Make, makeWidget);
    QFETCH(Change, change);
    QFETCH(Change, page);
    std::unique_ptr<CGVDrawShape> widget(makeWidget());
    widget->NbcSetLogicRect(GVPRect(23, 31, 23 + 120, 31 + 120));
    widget->SetCurrentValue(40);
    const QPointF offset(6, 3);
    for (int round = 0; round < 3; ++round)
        paintWidget(*widget, offset, Change());
    const QImage before = paintWidget(*widget, offset, Change());
    if (change) {
        QImage scratch(1, 1, QImage::Format_RGB32);
        QPainter unused(&scratch);
        change(*widget, unused);
    }
    GVHmiFace::SetEnabled(false);
    const QImage drawn = paintWidget(*widget, offset, page);
    GVHmiFace::SetEnabled(true);
    // A page change shows only in the gauges whose texts follow the page.
    if (change)
        QVERIFY2(drawn != before, "the change shows");
    for (int round = 0; round < 3; ++round) {
        const QImage kept = paintWidget(*widget, offset, page);
        QVERIFY2(kept == drawn, qPrintable(QStringLiteral("paint %1: differs by %2")
                                               .arg(round + 1)
                                               .arg(largestDifference(drawn, kept))
                                           + firstDifference(drawn, kept)));
    }
    // The values shown before, kept, and a new one.
    for (double v : { 40.0, 55.0, 40.0, 55.0 }) {
        widget->SetCurrentValue(v);
        GVHmiFace::SetEnabled(false);
        const QImage again = paintWidget(*widget, offset, page);
        GVHmiFace::SetEnabled(true);
        QVERIFY2(paintWidget(*widget, offset, page) == again, qPrintable(QStringLiteral("value %1").arg(v)));
    }
}

void tst_HmiBoxText::textsSharedBetweenWidgetsLookAsDrawn_data()
{
    QTest::addColumn<Make>("first");
    QTest::addColumn<Make>("second");
    QTest::newRow("simple after simple") << make<CHMIGaugeSimpleShape>() << make<CHMIGaugeSimpleShape>();
    QTest::newRow("car after simple") << make<CHMIGaugeSimpleShape>() << make<CHMIGaugeCarShape>();
    QTest::newRow("dial after car") << make<CHMIGaugeCarShape>() << make<CHMIGaugeDialShape>();
    QTest::newRow("arc after arc") << make<CHMIGaugeArcShape>() << make<CHMIGaugeArcShape>();
    QTest::newRow("panel after panel") << make<CHMIGaugePanelShape>() << make<CHMIGaugePanelShape>();
    QTest::newRow("railway after railway") << make<CHMIGaugeRailwayShape>() << make<CHMIGaugeRailwayShape>();
    QTest::newRow("mini after railway") << make<CHMIGaugeRailwayShape>() << make<CHMIGaugeMiniShape>();
}

// A widget showing the values another widget showed just before, at
// another size and place: it shows them as drawn afresh, from lines the
// other one's texts laid out where their fonts agree.
void tst_HmiBoxText::textsSharedBetweenWidgetsLookAsDrawn()
{
    QFETCH(Make, first);
    QFETCH(Make, second);
    std::unique_ptr<CGVDrawShape> a(first());
    std::unique_ptr<CGVDrawShape> b(second());
    a->NbcSetLogicRect(GVPRect(23, 31, 23 + 120, 31 + 120));
    b->NbcSetLogicRect(GVPRect(47, 29, 47 + 101, 29 + 101));
    for (double v : { 41.0, 63.5, 41.0, 17.25, 63.5, 41.0 }) {
        a->SetCurrentValue(v);
        paintWidget(*a, QPointF(6, 3), Change());
        b->SetCurrentValue(v);
        GVHmiFace::SetEnabled(false);
        const QImage drawn = paintWidget(*b, QPointF(11, 5), Change());
        GVHmiFace::SetEnabled(true);
        for (int round = 0; round < 2; ++round) {
            const QImage got = paintWidget(*b, QPointF(11, 5), Change());
            QVERIFY2(got == drawn, qPrintable(QStringLiteral("value %1, paint %2: differs by %3")
                                                  .arg(v)
                                                  .arg(round + 1)
                                                  .arg(largestDifference(drawn, got))
                                              + firstDifference(drawn, got)));
        }
    }
}

namespace {

// How a page painted by the kept drawing (true) differs from the painter's
// own (false) on the first of three paints in a row that does; empty where
// none does.
QString differsOverPaints(const std::function<QImage(bool)>& paint)
{
    const QImage drawn = paint(false);
    for (int round = 0; round < 3; ++round) {
        const QImage got = paint(true);
        if (got != drawn)
            return QStringLiteral("paint %1: differs by %2").arg(round + 1).arg(largestDifference(drawn, got))
                + firstDifference(drawn, got);
    }
    return QString();
}

} // namespace

// Glyphs laid down from what the painter left for them once: at every
// 1/64 of a pixel along a row, partly off the page and on its left edge, in
// colours whose channels round either way, on plain and striped pages of
// both formats.
void tst_HmiBoxText::placesAndColoursLookAsDrawn_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<int>("background");
    QTest::addColumn<bool>("smoothText");
    for (const QImage::Format format : { QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied })
        for (int background = 0; background < 3; ++background)
            for (const bool smooth : { true, false })
                QTest::addRow("format %d, page %d, %s", int(format), background, smooth ? "smooth" : "sharp")
                    << format << background << smooth;
}

void tst_HmiBoxText::placesAndColoursLookAsDrawn()
{
    QFETCH(QImage::Format, format);
    QFETCH(int, background);
    QFETCH(bool, smoothText);
    GVHmiBoxText kept;
    const QColor colours[] = { QColor(200, 30, 60), QColor(0, 1, 254), QColor(127, 128, 255), QColor(255, 255, 255),
                               QColor(0, 0, 0) };
    const Stance atOrigin = { "at the origin", [](QPainter&) {} };
    const QFont font = pixelFont(13);
    const qint64 laid = GVHmiBoxText::LaidTexts();
    for (int k = 0; k < 80; ++k) {
        // Along a row by 1/64, then off the left and top edges and on the
        // left edge itself.
        const QRectF box = k < 64 ? QRectF(-30 + k / 64.0, -10 + k / 32.0, 60, 20)
            : QRectF(-52 + (k - 64) * 0.75, -37 + (k - 64) * 0.5, 60, 20);
        const QString text = QStringLiteral("-12.5 Wy");
        const QColor& colour = colours[k % 5];
        const Stance& stance = k < 64 ? kStances[0] : atOrigin;
        const auto draw = [&](QPainter& p, bool byKept) {
            p.setPen(colour);
            p.setRenderHint(QPainter::TextAntialiasing, smoothText);
            if (byKept)
                kept.Draw(&p, box, Qt::AlignLeft | Qt::AlignVCenter, text);
            else
                p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
        };
        const QString why = differsOverPaints([&](bool byKept) {
            return page(format, background, stance, Qt::LeftToRight, font, [&](QPainter& p) { draw(p, byKept); });
        });
        QVERIFY2(why.isEmpty(),
                 qPrintable(QStringLiteral("box %1,%2, colour %3, ").arg(box.x()).arg(box.y()).arg(colour.name()) + why));
    }
    // Along the row at least the third paint of each place is laid down.
    QVERIFY2(GVHmiBoxText::LaidTexts() - laid >= 64, qPrintable(QString::number(GVHmiBoxText::LaidTexts() - laid)));
}

// Texts wider or taller than their box are cut where the painter cuts
// them: boxes on every 1/8 of a pixel, under no clip, a rectangle and two
// rectangles of the painter's, and in a pen the glyphs blend in.
void tst_HmiBoxText::cutTextsLookAsDrawn_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<int>("clip");
    QTest::addColumn<QColor>("colour");
    for (const QImage::Format format : { QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied })
        for (int clip = 0; clip < 3; ++clip)
            for (const QColor& colour : { QColor(20, 90, 200), QColor(20, 90, 200, 140) })
                QTest::addRow("format %d, clip %d, alpha %d", int(format), clip, colour.alpha())
                    << format << clip << colour;
}

void tst_HmiBoxText::cutTextsLookAsDrawn()
{
    QFETCH(QImage::Format, format);
    QFETCH(int, clip);
    QFETCH(QColor, colour);
    GVHmiBoxText kept;
    const Stance cut = { "cut", [clip](QPainter& p) {
                            p.translate(40, 30);
                            if (clip == 1)
                                p.setClipRect(QRectF(-35.3, -25.6, 58.45, 40.2));
                            else if (clip == 2)
                                p.setClipRegion(QRegion(-35, -25, 30, 40) + QRegion(0, -5, 20, 30));
                        } };
    const QFont font = pixelFont(15);
    for (int k = 0; k < 64; ++k) {
        const QRectF box(-30 + (k % 8) / 8.0, -8 + (k / 8) / 8.0, 26.3 + (k % 5) * 0.6, 9.2 + (k % 3) * 0.45);
        const int flags = k % 3 == 0 ? Qt::AlignCenter : k % 3 == 1 ? Qt::AlignRight | Qt::AlignTop : Qt::AlignLeft;
        const QString text = k % 2 ? QStringLiteral("123.45 kPa") : QStringLiteral("Wg-9");
        const auto draw = [&](QPainter& p, bool byKept) {
            p.setPen(colour);
            if (byKept)
                kept.Draw(&p, box, flags, text);
            else
                p.drawText(box, flags, text);
        };
        const QString why = differsOverPaints([&](bool byKept) {
            return page(format, 1, cut, Qt::LeftToRight, font, [&](QPainter& p) { draw(p, byKept); });
        });
        QVERIFY2(why.isEmpty(), qPrintable(QStringLiteral("box %1,%2 %3x%4, ")
                                               .arg(box.x())
                                               .arg(box.y())
                                               .arg(box.width())
                                               .arg(box.height())
                                           + why));
    }
}

// The first text a thread lays on a kind of device is checked against the
// painter's on a copy of just the glyphs' pixels: glyphs narrower than a
// vector, at the copy's last row and right edge and at the image's, are
// laid within both (an address-sanitized build stops on a pixel past them).
void tst_HmiBoxText::firstPaintStaysInItsPixels_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<int>("flags");
    QTest::newRow("dot mid page") << QStringLiteral(".") << QRectF(10, 10, 60, 20) << int(Qt::AlignLeft | Qt::AlignTop);
    QTest::newRow("narrow glyphs") << QStringLiteral("l1i") << QRectF(10, 10, 60, 20) << int(Qt::AlignLeft);
    QTest::newRow("at the right edge") << QStringLiteral("1.l") << QRectF(50, 5, 30, 20) << int(Qt::AlignRight);
    QTest::newRow("at the bottom right") << QStringLiteral("i.") << QRectF(40, 10, 40, 30)
                                         << int(Qt::AlignRight | Qt::AlignBottom);
    QTest::newRow("past the edge") << QStringLiteral("7.5") << QRectF(66, 22, 30, 30) << int(Qt::AlignLeft);
}

void tst_HmiBoxText::firstPaintStaysInItsPixels()
{
    QFETCH(QString, text);
    QFETCH(QRectF, box);
    QFETCH(int, flags);
    const auto paint = [&](bool byKept) {
        QImage image(80, 40, QImage::Format_RGB32);
        image.fill(QColor(Qt::white));
        QPainter p(&image);
        p.setFont(pixelFont(13));
        p.setPen(QColor(20, 30, 160));
        if (byKept)
            GVHmiBoxText().Draw(&p, box, flags, text);
        else
            p.drawText(box, flags, text);
        p.end();
        return image;
    };
    QImage kept[2], drawn;
    // A thread of its own lays its first text on this kind of device.
    std::thread worker([&] {
        drawn = paint(false);
        kept[0] = paint(true);
        kept[1] = paint(true);
    });
    worker.join();
    QCOMPARE(kept[0], drawn);
    QCOMPARE(kept[1], drawn);
}

QTEST_MAIN(tst_HmiBoxText)
#include "tst_hmiboxtext.moc"
