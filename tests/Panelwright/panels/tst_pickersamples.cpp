#include "Panelwright/panels/cgvfillimagebox.h"
#include "Panelwright/panels/cgvfillstylecombox.h"
#include "Panelwright/panels/colorcombox.h"
#include "Panelwright/panels/qarrowstylecombox.h"
#include "Panelwright/panels/qpencombobox.h"
#include "Panelwright/panels/qpenstylecombox.h"
#include "kernel/items/gvglobal.h"

#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>

#include <cmath>

// Every entry of the toolbar's line-width, line-style and arrow pickers and
// every swatch of the fill-style and colour boards, saved as a picture and
// judged by its pixels against what the entry must show; the arrow heads'
// points against a single-precision model run by Python.
class tst_PickerSamples : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Saved where GV_KEEP_SHOT names a folder, else in the test's own one;
    // the picture judged is the one read back from the file.
    QImage saved(const QImage &image, const QString &name)
    {
        const QByteArray keep = qgetenv("GV_KEEP_SHOT");
        const QString path = (keep.isEmpty() ? m_dir.path() : QString::fromLocal8Bit(keep)) + QLatin1Char('/') + name;
        if (!image.save(path, "PNG"))
            return QImage();
        return QImage(path).convertToFormat(QImage::Format_ARGB32);
    }

    // An entry of the combo's list laid out at the size, its picture saved
    // and read back; the sample's place in it.
    QImage entryPicture(PenPickerCombo &combo, int row, const QString &name, QRect *sample)
    {
        auto *entry = qobject_cast<PenEntryWidget *>(combo.ListWidget()->itemWidget(combo.ListWidget()->item(row)));
        if (!entry)
            return QImage();
        entry->resize(170, 22);
        const QImage picture = entry->grab().toImage();
        *sample = entry->Sample()->geometry();
        return saved(picture, name);
    }

private slots:
    void initTestCase();
    void widthEntries();
    void unofferedWidthShown();
    void styleEntries_data();
    void styleEntries();
    void arrowEntries_data();
    void arrowEntries();
    void arrowPointsMatchModel();
    void fillStyleSwatches_data();
    void fillStyleSwatches();
    void hatchesFollowTheirLines();
    void gradientSwatches();
    void colourBoard();
    void noImagesNoImageBoard();
};

namespace {

bool dark(const QImage &image, int x, int y)
{
    return x >= 0 && y >= 0 && x < image.width() && y < image.height() && qGray(image.pixel(x, y)) < 80;
}

int darkIn(const QImage &image, const QRect &r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x)
            n += dark(image, x, y);
    }
    return n;
}

QList<int> range(int from, int to)
{
    QList<int> out;
    for (int i = from; i <= to; ++i)
        out << i;
    return out;
}

// The board's swatch buttons by their values, in board order.
QList<QToolButton *> swatchButtons(QToolButton &picker, QSize size)
{
    QList<QToolButton *> out;
    for (QToolButton *b : picker.menu()->findChildren<QToolButton *>()) {
        if (b->size() == size && b->defaultAction())
            out << b;
    }
    return out;
}

} // namespace

void tst_PickerSamples::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

// Widths 0-29 as the toolbar offers them: a black line from the sample's
// left edge to x 45 (a square cap beyond), as many rows thick as the width
// (0 is one pixel), cut by the sample's height; the label gives the number.
void tst_PickerSamples::widthEntries()
{
    QPenCombobox combo;
    combo.SetWidthList(range(0, 29));
    int lastRows = 0;
    for (int width = 0; width <= 29; ++width) {
        QRect s;
        const QImage image = entryPicture(combo, width, QStringLiteral("width-%1.png").arg(width, 2, 10, QLatin1Char('0')), &s);
        QVERIFY2(!image.isNull(), "picture not saved");
        auto *entry = qobject_cast<PenEntryWidget *>(combo.ListWidget()->itemWidget(combo.ListWidget()->item(width)));
        QCOMPARE(entry->NumberLabel()->text(), QStringLiteral("%1 )").arg(width));
        QVERIFY(darkIn(image, entry->NumberLabel()->geometry()) > 0);
        const int y = s.top() + s.height() / 2;
        const int pen = qMax(width, 1);
        int rows = 0;
        for (int row = s.top(); row <= s.bottom(); ++row)
            rows += dark(image, s.left() + 20, row);
        QVERIFY2(dark(image, s.left() + 20, y), qPrintable(QString::number(width)));
        QVERIFY2(qAbs(rows - qMin(pen, s.height())) <= 1, qPrintable(QStringLiteral("%1: %2 rows").arg(width).arg(rows)));
        QVERIFY(rows >= lastRows);
        lastRows = rows;
        QVERIFY(dark(image, s.left() + 44, y));
        // Past the line's end and cap: nothing.
        const int past = s.left() + 45 + pen / 2 + 2;
        if (past < s.right())
            QVERIFY2(!dark(image, past, y), qPrintable(QString::number(width)));
        // The sample stays inside its label.
        QCOMPARE(darkIn(image, QRect(s.right() + 1, 0, image.width() - s.right() - 1, image.height())), 0);
    }
}

// A width the list does not offer, set from the page: the shown entry gives
// its number and a line as thick as the sample is high, with no signal.
void tst_PickerSamples::unofferedWidthShown()
{
    QWidget window;
    QPenCombobox combo(&window);
    combo.setEditable(true);
    combo.setGeometry(0, 0, 200, 26);
    combo.SetWidthList(range(0, 29));
    QSignalSpy picked(&combo, &QPenCombobox::SelectedItemChanged);
    combo.SetPenWidth(40);
    window.resize(220, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PenEntryWidget *shown = combo.DisplayWidget();
    QCOMPARE(shown->NumberLabel()->text(), QStringLiteral("40 )"));
    QVERIFY(shown->Sample()->width() > 70);
    const QImage image = saved(shown->grab().toImage(), QStringLiteral("width-40-shown.png"));
    const QRect s = shown->Sample()->geometry();
    QVERIFY(s.height() < 40);
    for (int row = s.top(); row <= s.bottom(); ++row)
        QVERIFY2(dark(image, s.left() + 20, row), qPrintable(QString::number(row)));
    // The square cap reaches 20 past the line's end.
    QVERIFY(dark(image, s.left() + 64, s.top() + s.height() / 2));
    QVERIFY(!dark(image, s.left() + 67, s.top() + s.height() / 2));
    QCOMPARE(picked.count(), 0);
}

void tst_PickerSamples::styleEntries_data()
{
    QTest::addColumn<int>("style");
    // Pixels on, off, on ... from the line's start, repeated; Qt's dash
    // patterns in pixels for a one-pixel pen.
    QTest::addColumn<QList<int>>("pattern");
    QTest::newRow("0 nothing") << 0 << QList<int>{};
    QTest::newRow("1 solid") << 1 << QList<int>{63};
    QTest::newRow("2 dash") << 2 << QList<int>{4, 2};
    QTest::newRow("3 dot") << 3 << QList<int>{1, 2};
    QTest::newRow("4 dash dot") << 4 << QList<int>{4, 2, 1, 2};
    QTest::newRow("5 dash dot dot") << 5 << QList<int>{4, 2, 1, 2, 1, 2};
    QTest::newRow("6 short even dashes") << 6 << QList<int>{2, 2};
}

void tst_PickerSamples::styleEntries()
{
    QFETCH(int, style);
    QFETCH(QList<int>, pattern);
    QPenStyleCombox combo;
    combo.SetStyleList(range(0, 6));
    QRect s;
    const QImage image = entryPicture(combo, style, QStringLiteral("style-%1.png").arg(style), &s);
    QVERIFY(!image.isNull());
    const int y = s.top() + s.height() / 2;
    // Everything dark lies on the line's row, x 0 to 62.
    int onRow = 0;
    for (int x = 0; x <= 62; ++x)
        onRow += dark(image, s.left() + x, y);
    QCOMPARE(darkIn(image, s), onRow);
    if (pattern.isEmpty()) {
        QCOMPARE(onRow, 0);
        return;
    }
    QString expected, got;
    for (int x = 0, i = 0, left = pattern.first(); x <= 62; ++x) {
        expected += i % 2 ? QLatin1Char('.') : QLatin1Char('#');
        got += dark(image, s.left() + x, y) ? QLatin1Char('#') : QLatin1Char('.');
        if (--left == 0) {
            i = (i + 1) % pattern.size();
            left = pattern[i];
        }
    }
    QCOMPARE(got, expected);
}

void tst_PickerSamples::arrowEntries_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("atStart"); // 0 none, 1 open, 2 notched, 3 triangle
    QTest::addColumn<int>("atEnd");
    QTest::addColumn<bool>("shaft");
    const char *names[] = {"bare shaft", "open at start", "open at end", "open both", "notched at start",
                           "notched at end", "notched both", "triangle at start", "triangle at end", "triangle both"};
    for (int v = 0; v <= 9; ++v) {
        const int kind = v == 0 ? 0 : (v - 1) / 3 + 1;
        const int ends = v == 0 ? -1 : (v - 1) % 3;
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(v).arg(QLatin1String(names[v]))))
            << v << (ends == 0 || ends == 2 ? kind : 0) << (ends == 1 || ends == 2 ? kind : 0) << true;
    }
    QTest::newRow("10 empty") << 10 << 0 << 0 << false;
}

// A head at the start has its points at (0, y), (16, y - 5), (8, y),
// (16, y + 5); the end head mirrors it about x 50. Probes off the shaft's
// row: the barbs' ends, a pixel inside the notched outline away from the
// open head's lines (dark when filled) and one inside the notch (dark only
// for the triangle).
void tst_PickerSamples::arrowEntries()
{
    QFETCH(int, value);
    QFETCH(int, atStart);
    QFETCH(int, atEnd);
    QFETCH(bool, shaft);
    QArrowStyleCombox combo;
    combo.SetStyleList(range(0, 10));
    QRect s;
    const QImage image = entryPicture(combo, value, QStringLiteral("arrow-%1.png").arg(value, 2, 10, QLatin1Char('0')), &s);
    QVERIFY(!image.isNull());
    QVERIFY(s.width() > 101);
    const int y = s.top() + s.height() / 2;
    const auto at = [&](int x, int dy) { return dark(image, s.left() + x, y + dy); };
    int shaftPixels = 0;
    for (int x = 0; x <= 100; ++x)
        shaftPixels += at(x, 0);
    QCOMPARE(shaftPixels, shaft ? 101 : 0);
    QVERIFY(!at(102, 0));
    if (!shaft) {
        QCOMPARE(darkIn(image, s), 0);
        return;
    }
    for (int end = 0; end < 2; ++end) {
        const int kind = end ? atEnd : atStart;
        const auto x = [end](int offset) { return end ? 100 - offset : offset; };
        for (int side : {-1, 1}) {
            const QString where = QStringLiteral("%1 side %2").arg(end ? "end" : "start").arg(side);
            // Qt's one-pixel outline may stop a pixel short of a vertex.
            const bool barb = at(x(16), 5 * side) || at(x(15), 5 * side) || at(x(16), 4 * side) || at(x(15), 4 * side);
            QVERIFY2(barb == (kind != 0), qPrintable(where));
            QVERIFY2(at(x(7), side) == (kind >= 2), qPrintable(where));
            QVERIFY2(at(x(14), side) == (kind == 3), qPrintable(where));
        }
        // An open head's lines reach the barbs: a pixel near the middle.
        if (kind == 1)
            QVERIFY(at(x(8), -2) || at(x(8), -3));
        if (kind == 0)
            QCOMPARE(darkIn(image, QRect(s.left() + x(end ? 20 : 0), s.top(), 21, y - s.top())), 0);
    }
    if (value == 0)
        QCOMPARE(darkIn(image, s), 101);
}

// Tips and far points at all angles, near the origin and far out where the
// narrowing to single precision leaves halves to round away from zero.
void tst_PickerSamples::arrowPointsMatchModel()
{
    QList<QPair<QPoint, QPoint>> cases;
    for (int a = 0; a < 360; a += 5) {
        const double r = a * M_PI / 180;
        cases << qMakePair(QPoint(0, 10), QPoint(int(std::lround(100 * std::cos(r))), 10 + int(std::lround(100 * std::sin(r)))));
    }
    cases << qMakePair(QPoint(0, 10), QPoint(100, 10)) << qMakePair(QPoint(100, 10), QPoint(0, 10))
          << qMakePair(QPoint(5, 5), QPoint(5, 5));
    QRandomGenerator random(94);
    for (int i = 0; i < 400; ++i) {
        const int big = i % 2 ? 5000000 : 7000000;
        const QPoint tip(random.bounded(-big, big), random.bounded(-big, big));
        cases << qMakePair(tip, tip + QPoint(random.bounded(-300, 300), random.bounded(-300, 300)));
    }
    QString input;
    for (const auto &c : cases)
        input += QStringLiteral("%1 %2 %3 %4\n").arg(c.first.x()).arg(c.first.y()).arg(c.second.x()).arg(c.second.y());

    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(GV_TEST_DATA_DIR "/fixtures/arrowpoints.py")});
    QVERIFY(python.waitForStarted(30000));
    python.write(input.toUtf8());
    python.closeWriteChannel();
    QVERIFY(python.waitForFinished(60000));
    QCOMPARE(python.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The last line counts the halves met on each side of zero.
    QCOMPARE(lines.size(), cases.size() + 1);
    const QStringList halves = lines.last().split(QLatin1Char(' '));
    QVERIFY2(halves.value(0).toInt() > 0 && halves.value(1).toInt() > 0, qPrintable(lines.last()));
    for (int i = 0; i < cases.size(); ++i) {
        const std::array<QPoint, 4> p = QArrowStyleEditor::CalcArrowPoints(cases[i].first, cases[i].second);
        QString got;
        for (const QPoint &q : p)
            got += QStringLiteral("%1 %2 ").arg(q.x()).arg(q.y());
        QCOMPARE(got.trimmed(), lines[i]);
    }
}

void tst_PickerSamples::fillStyleSwatches_data()
{
    QTest::addColumn<int>("style");
    // The share of red pixels (per cent), the rest clear; -1 for none.
    QTest::addColumn<int>("redShare");
    QTest::addColumn<QRgb>("colour");
    QTest::newRow("0 no fill") << 0 << 0 << QRgb(0);
    QTest::newRow("1 fill colour") << 1 << 100 << qRgb(255, 0, 0);
    QTest::newRow("2 second colour") << 2 << 100 << qRgb(0, 0, 255);
    // Qt's dense patterns: 94, 88, 63, 50, 37 and 12 per cent.
    QTest::newRow("3 dense 1") << 3 << 94 << qRgb(255, 0, 0);
    QTest::newRow("4 dense 2") << 4 << 88 << qRgb(255, 0, 0);
    QTest::newRow("5 dense 3") << 5 << 63 << qRgb(255, 0, 0);
    QTest::newRow("6 dense 4") << 6 << 50 << qRgb(255, 0, 0);
    QTest::newRow("7 dense 5") << 7 << 37 << qRgb(255, 0, 0);
    QTest::newRow("8 dense 6") << 8 << 12 << qRgb(255, 0, 0);
}

// The board's pictures: exactly the pattern's share of red (or blue)
// pixels, every other pixel clear.
void tst_PickerSamples::fillStyleSwatches()
{
    QFETCH(int, style);
    QFETCH(int, redShare);
    QFETCH(QRgb, colour);
    CGVFillStyleCombox picker;
    QToolButton *swatch = nullptr;
    for (QToolButton *b : swatchButtons(picker, QSize(32, 32))) {
        if (b->defaultAction()->data().toInt() == style)
            swatch = b;
    }
    QVERIFY(swatch);
    const QImage image = saved(swatch->defaultAction()->icon().pixmap(32, 32).toImage(),
                               QStringLiteral("fill-%1.png").arg(style, 2, 10, QLatin1Char('0')));
    QCOMPARE(image.size(), QSize(32, 32));
    int coloured = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) == 0)
                continue;
            QCOMPARE(p, colour | 0xFF000000u);
            ++coloured;
        }
    }
    QVERIFY2(qAbs(coloured * 100 / 1024 - redShare) <= 2, qPrintable(QString::number(coloured)));
}

// Styles 9-15: lines across, lines down, both, and the two diagonals; 9 and
// 10 the same picture.
void tst_PickerSamples::hatchesFollowTheirLines()
{
    QImage pictures[16];
    for (int style = 9; style <= 15; ++style) {
        pictures[style] = saved(CGVFillStyleCombox::FillStyleSample(style).toImage(),
                                QStringLiteral("fill-%1.png").arg(style));
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const QRgb p = pictures[style].pixel(x, y);
                QVERIFY(qAlpha(p) == 0 || p == qRgb(255, 0, 0));
            }
        }
    }
    QCOMPARE(pictures[9], pictures[10]);
    const auto red = [&](int style, int x, int y) { return qAlpha(pictures[style].pixel(x & 31, y & 31)) != 0; };
    int hor = 0, ver = 0;
    for (int i = 0; i < 32; ++i) {
        hor += red(9, 0, i);
        ver += red(11, i, 0);
    }
    QVERIFY(hor >= 3 && hor <= 8);
    QVERIFY(ver >= 3 && ver <= 8);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            QCOMPARE(red(9, x, y), red(9, 0, y));
            QCOMPARE(red(11, x, y), red(11, x, 0));
            QCOMPARE(red(12, x, y), red(9, x, y) || red(11, x, y));
            // "/" lines keep x + y, "\" lines keep x - y.
            QCOMPARE(red(13, x, y), red(13, x + 1, y + 31));
            QCOMPARE(red(14, x, y), red(14, x + 1, y + 1));
            QCOMPARE(red(15, x, y), red(13, x, y) || red(14, x, y));
        }
    }
    QVERIFY(!red(13, 0, 0) || !red(13, 1, 1));
}

namespace {

struct GradientRule
{
    char axis; // V, H, D, A, R radial, C conical
    const char *stops; // colour letter and position
    bool reflect;
};

// Styles 16-48 as the board must show them; R fill, B second, K third.
const GradientRule kRules[] = {
    {'V', "B0 R1", false},         {'V', "R0 B1", false},         {'H', "B0 R1", false},
    {'H', "R0 B1", false},         {'V', "B0 R.5 B1", false},     {'V', "R0 B.5 R1", false},
    {'H', "B0 R.5 B1", false},     {'H', "R0 B.5 R1", false},     {'D', "B0 R1", false},
    {'D', "R0 B1", false},         {'A', "B0 R1", false},         {'A', "R0 B1", false},
    {'R', "R0 B.4 R1", false},     {'R', "B0 R.4 B1", false},     {'R', "R0 B.4 K1", false},
    {'R', "B0 R.4 K1", false},     {'H', "B0 R.5 K1", false},     {'H', "R0 B.5 K1", false},
    {'V', "B0 R.5 K1", false},     {'A', "R0 B.5 K1", false},     {'D', "R0 B.5 K1", false},
    {'V', "R0 B.2 K1", true},      {'H', "R0 B.2 K1", true},      {'D', "R0 B.2 K1", true},
    {'A', "R0 B.2 K1", true},      {'V', "R0 B.8 K1", true},      {'H', "R0 B.8 K1", true},
    {'D', "R0 B.8 K1", true},      {'A', "R0 B.8 K1", true},      {'R', "B0 R.8 K1", false},
    {'R', "R0 B.2 K1", false},     {'C', "B0 R.5 K1", false},     {'H', "R0 B.33 K1", true},
};

QColor letter(char c)
{
    return c == 'R' ? QColor(255, 0, 0) : c == 'B' ? QColor(0, 0, 255) : QColor(0, 0, 0);
}

// The colour at the pixel's centre: its position along the gradient,
// spread, then between the two stops around it.
QColor expectedAt(const GradientRule &g, int x, int y)
{
    const double px = x + 0.5, py = y + 0.5;
    double t = 0;
    switch (g.axis) {
    case 'V': t = py / 31; break;
    case 'H': t = px / 31; break;
    case 'D': t = (px + py) / 62; break;
    case 'A': t = ((31 - px) + py) / 62; break;
    case 'R': t = std::hypot(px - 15, py - 15) / 16; break;
    case 'C': {
        // Counter-clockwise from 45 degrees.
        double a = std::atan2(-(py - 15), px - 15) * 180 / M_PI - 45;
        t = std::fmod(a + 720, 360) / 360;
        break;
    }
    }
    if (g.reflect) {
        t = std::fmod(std::abs(t), 2);
        if (t > 1)
            t = 2 - t;
    }
    t = qBound(0.0, t, 1.0);
    QList<QPair<double, QColor>> stops;
    for (const QString &s : QString::fromLatin1(g.stops).split(QLatin1Char(' ')))
        stops << qMakePair(s.mid(1).toDouble(), letter(s.at(0).toLatin1()));
    int i = 0;
    while (i + 2 < stops.size() && t > stops[i + 1].first)
        ++i;
    const double f = qBound(0.0, (t - stops[i].first) / (stops[i + 1].first - stops[i].first), 1.0);
    const QColor a = stops[i].second, b = stops[i + 1].second;
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * f, a.greenF() + (b.greenF() - a.greenF()) * f,
                            a.blueF() + (b.blueF() - a.blueF()) * f);
}

} // namespace

// Every gradient swatch, pixel by pixel, against its axis and stops; the
// conical one away from its seam, where both ends meet.
void tst_PickerSamples::gradientSwatches()
{
    for (int style = 16; style <= 48; ++style) {
        const GradientRule &g = kRules[style - 16];
        const QImage image = saved(CGVFillStyleCombox::FillStyleSample(style).toImage(),
                                   QStringLiteral("fill-%1.png").arg(style));
        int worst = 0;
        QPoint worstAt;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // The conical one: not where its ends meet, nor at its centre.
                if (g.axis == 'C'
                    && ((std::abs((x + 0.5 - 15) + (y + 0.5 - 15)) < 4 && x > 15)
                        || std::hypot(x + 0.5 - 15, y + 0.5 - 15) < 3))
                    continue;
                const QRgb p = image.pixel(x, y);
                QCOMPARE(qAlpha(p), 255);
                const QColor e = expectedAt(g, x, y);
                const int d = qMax(qAbs(qRed(p) - e.red()), qMax(qAbs(qGreen(p) - e.green()), qAbs(qBlue(p) - e.blue())));
                if (d > worst) {
                    worst = d;
                    worstAt = QPoint(x, y);
                }
            }
        }
        QVERIFY2(worst <= 12, qPrintable(QStringLiteral("style %1: %2 off at %3,%4")
                                             .arg(style).arg(worst).arg(worstAt.x()).arg(worstAt.y())));
    }
}

// The colour board: 48 swatches row by row, the picture of each the colour
// all over; the board as it drops down shows each colour on its button.
void tst_PickerSamples::colourBoard()
{
    const char *rows[] = {"000000 AA0000 005500 AA5500 00AA00 AAAA00 00FF00 AAFA00",
                          "00007F AA007F 00557F AA557F 00AA7F AAAA7F 00FF7F AAFF7F",
                          "0000FF AA00FF 0055FF AA55FF 00AAFF AAAAFF 00FFFF AAFFFF",
                          "550000 FF0000 555500 FF5500 55AA00 FFAA00 55FF00 FFFF00",
                          "55007F FF007F 55557F FF557F 55AA7F FFAA7F 55FF7F FFFF7F",
                          "5500FF FF00FF 5555FF FF55FF 55AAFF FFAAFF 55FFFF FFFFFF"};
    QList<QRgb> board;
    for (const char *row : rows) {
        for (const QString &hex : QString::fromLatin1(row).split(QLatin1Char(' ')))
            board << (0xFF000000u | hex.toUInt(nullptr, 16));
    }
    ColorCombox picker;
    const QList<QToolButton *> swatches = swatchButtons(picker, QSize(24, 24));
    QCOMPARE(swatches.size(), 48);
    auto *grid = qobject_cast<QGridLayout *>(swatches.first()->parentWidget()->layout());
    QVERIFY(grid);
    picker.resize(40, 24);
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    QImage shown;
    QTimer::singleShot(0, this, [&] {
        if (QTest::qWaitFor([&] { return picker.menu()->isVisible(); }, 5000))
            QCoreApplication::processEvents();
        shown = picker.menu()->grab().toImage();
        picker.menu()->close();
    });
    picker.showMenu();
    QVERIFY(!shown.isNull());
    shown = saved(shown, QStringLiteral("colour-board.png"));
    for (QToolButton *swatch : swatches) {
        int row, column, rs, cs;
        grid->getItemPosition(grid->indexOf(swatch), &row, &column, &rs, &cs);
        const int k = row * 8 + column;
        QCOMPARE(swatch->defaultAction()->data().value<QColor>().rgba(), board[k]);
        const QImage picture = saved(swatch->defaultAction()->icon().pixmap(60, 24).toImage(),
                                     QStringLiteral("colour-%1.png").arg(k, 2, 10, QLatin1Char('0')));
        QCOMPARE(picture.size(), QSize(60, 24));
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 60; ++x)
                QCOMPARE(picture.pixel(x, y), board[k]);
        }
        const QPoint centre = swatch->mapTo(picker.menu(), swatch->rect().center());
        QCOMPARE(shown.pixel(centre) | 0xFF000000u, board[k]);
    }
}

// Before the built-in images are loaded the fill-image board is empty and a
// sample stays clear; once loaded, one swatch per image tiles it.
void tst_PickerSamples::noImagesNoImageBoard()
{
    QVERIFY(!gfxData.m_bImagesLoaded);
    {
        CGVFillImageBox picker;
        QVERIFY(swatchButtons(picker, QSize(32, 32)).isEmpty());
        const QImage clear = CGVFillImageBox::FillImageSample(0).toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x)
                QCOMPARE(qAlpha(clear.pixel(x, y)), 0);
        }
    }
    gfxData.InitBitmap();
    CGVFillImageBox picker;
    const QList<QToolButton *> swatches = swatchButtons(picker, QSize(32, 32));
    QCOMPARE(swatches.size(), gfxData.m_lstFillImages.size());
    QCOMPARE(swatches.size(), 36);
    auto *grid = qobject_cast<QGridLayout *>(swatches.first()->parentWidget()->layout());
    for (QToolButton *swatch : swatches) {
        const int index = swatch->defaultAction()->data().toInt();
        int row, column, rs, cs;
        grid->getItemPosition(grid->indexOf(swatch), &row, &column, &rs, &cs);
        QCOMPARE(row * 6 + column, index);
        const QImage picture = saved(swatch->defaultAction()->icon().pixmap(32, 32).toImage(),
                                     QStringLiteral("image-%1.png").arg(index, 2, 10, QLatin1Char('0')));
        const QImage source = gfxData.GetFillAt(index)->toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x)
                QCOMPARE(picture.pixel(x, y) | 0xFF000000u, source.pixel(x % source.width(), y % source.height()) | 0xFF000000u);
        }
    }
    // An index without an image: a clear sample.
    const QImage none = CGVFillImageBox::FillImageSample(36).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(qAlpha(none.pixel(16, 16)), 0);
}

QTEST_MAIN(tst_PickerSamples)
#include "tst_pickersamples.moc"
