#include "kernel/items/xdashtable.h"
#include "kernel/items/xgradienttable.h"
#include "kernel/items/xhatchtable.h"
#include "kernel/items/xlineendtable.h"
#include "kernel/items/xpropertyentry.h"

#include <QtGui/QImage>
#include <QtTest/QtTest>

#include <cmath>
#include <memory>

namespace {

const quint32 kWhite = 0xFFFFFF;

// Line ends and dashes are drawn in hundredths of a millimetre, a pixel
// being 1/72 inch.
const double kPixelsPerUnit = 72.0 / 2540.0;

quint32 rgb(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

bool isDark(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 64;
}

int darkInColumn(const QImage& image, int x)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        n += isDark(image, x, y) ? 1 : 0;
    return n;
}

// The row the line of a line-end or dash preview runs along.
int lineRow(const QImage& image)
{
    int best = -1;
    int most = 0;
    for (int y = 0; y < image.height(); ++y) {
        int n = 0;
        for (int x = 0; x < image.width(); ++x)
            n += isDark(image, x, y) ? 1 : 0;
        if (n > most) {
            most = n;
            best = y;
        }
    }
    return best;
}

int distance(quint32 a, quint32 b)
{
    return qAbs(int((a >> 16) & 0xFF) - int((b >> 16) & 0xFF)) + qAbs(int((a >> 8) & 0xFF) - int((b >> 8) & 0xFF))
        + qAbs(int(a & 0xFF) - int(b & 0xFF));
}

// Marks (true) and gaps of a dash in pixels, in drawing order.
QVector<QPair<double, bool>> dashPieces(const YPLXDash& dash)
{
    QVector<QPair<double, bool>> pieces;
    for (int i = 0; i < dash.nDots; ++i)
        pieces << qMakePair(dash.nDotLen * kPixelsPerUnit, true) << qMakePair(dash.nDistance * kPixelsPerUnit, false);
    for (int i = 0; i < dash.nDashes; ++i)
        pieces << qMakePair(dash.nDashLen * kPixelsPerUnit, true) << qMakePair(dash.nDistance * kPixelsPerUnit, false);
    return pieces;
}

} // namespace

Q_DECLARE_METATYPE(YPLXDash)
Q_DECLARE_METATYPE(YPLXHatch)
Q_DECLARE_METATYPE(QPoint)

class tst_XPalettePreviews : public QObject
{
    Q_OBJECT

private slots:
    void sizes();
    void lineEnds_data();
    void lineEnds();
    void dashes_data();
    void dashes();
    void hatches_data();
    void hatches();
    void gradients_data();
    void gradients();
    void previewsFollowEdits();
    void directRendering();
};

// One preview per entry, each its own image.
void tst_XPalettePreviews::sizes()
{
    XLineEndList lineEnds{ QString() };
    XDashList dashes{ QString() };
    XHatchList hatches{ QString() };
    XGradientList gradients{ QString() };
    const struct
    {
        XPropertyList* list;
        QSize size;
    } lists[] = { { &lineEnds, QSize(64, 12) }, { &dashes, QSize(64, 12) }, { &hatches, QSize(32, 12) },
                  { &gradients, QSize(32, 12) } };
    for (const auto& l : lists) {
        QSet<const QImage*> seen;
        for (long i = 0; i < l.list->Count(); ++i) {
            const QImage* image = l.list->GetBitmap(i);
            QVERIFY(image);
            QCOMPARE(image->size(), l.size);
            seen.insert(image);
        }
        QCOMPARE(long(seen.size()), l.list->Count());
        QVERIFY(!l.list->GetBitmap(l.list->Count()));
    }
}

void tst_XPalettePreviews::lineEnds_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("minDark");
    QTest::addColumn<int>("maxDark");

    // Each end is 12 pixels wide across the line; the arrow is 18 long.
    QTest::newRow("arrow near its tip") << 0 << 1 << 1 << 4;
    QTest::newRow("arrow near its base") << 0 << 16 << 10 << 12;
    QTest::newRow("arrow, between the ends") << 0 << 32 << 1 << 1;
    QTest::newRow("square") << 1 << 6 << 12 << 12;
    QTest::newRow("square, between the ends") << 1 << 32 << 1 << 1;
    QTest::newRow("circle through its middle") << 2 << 6 << 11 << 12;
    QTest::newRow("circle near its edge") << 2 << 1 << 1 << 8;
    QTest::newRow("circle, between the ends") << 2 << 32 << 1 << 1;
}

// The line runs across the whole preview with the same end drawn at both
// ends, pointing outwards, on a white background.
void tst_XPalettePreviews::lineEnds()
{
    QFETCH(int, entry);
    QFETCH(int, column);
    QFETCH(int, minDark);
    QFETCH(int, maxDark);

    XLineEndList list{ QString() };
    const QImage image = *list.GetBitmap(entry);
    for (int x : { column, image.width() - 1 - column }) {
        const int dark = darkInColumn(image, x);
        QVERIFY2(dark >= minDark && dark <= maxDark, qPrintable(QStringLiteral("x %1: %2").arg(x).arg(dark)));
    }
    const int row = lineRow(image);
    QVERIFY(row == 5 || row == 6);
    for (int x = 0; x < image.width(); ++x)
        QVERIFY2(isDark(image, x, row), qPrintable(QString::number(x)));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            QVERIFY(rgb(image, x, y) == kWhite || rgb(image, x, y) == 0);
    }
}

void tst_XPalettePreviews::dashes_data()
{
    // A default entry by position (rendered with the others), or a dash
    // inserted afterwards (rendered on its own).
    QTest::addColumn<int>("entry");
    QTest::addColumn<YPLXDash>("dash");
    const YPLXDashStyle rect = YPLXDashStyle(0);
    QTest::newRow("default: fine dots and dashes") << 0 << YPLXDash();
    QTest::newRow("default: long dashes") << 1 << YPLXDash();
    QTest::newRow("default: two dots and three dashes") << 2 << YPLXDash();
    QTest::newRow("short dots and dashes") << -1 << YPLXDash(rect, 1, 150, 1, 300, 150);
    QTest::newRow("dashes only") << -1 << YPLXDash(rect, 0, 0, 2, 400, 200);
    QTest::newRow("neither dots nor dashes is solid") << -1 << YPLXDash(rect, 0, 0, 0, 0, 100);
}

// Along the line the marks and gaps fall where the dash's lengths put them;
// nothing else is drawn.
void tst_XPalettePreviews::dashes()
{
    QFETCH(int, entry);
    QFETCH(YPLXDash, dash);

    XDashList list{ QString() };
    QVERIFY(list.GetBitmap(0));
    if (entry < 0) {
        list.Insert(new XDashEntry(dash, QStringLiteral("test")));
        entry = int(list.Count() - 1);
    } else {
        dash = list.Get(entry)->GetDash();
    }
    const QImage image = *list.GetBitmap(entry);
    QCOMPARE(image.size(), QSize(64, 12));

    const int row = lineRow(image);
    QVERIFY(row == 5 || row == 6);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; y != row && x < image.width(); ++x)
            QCOMPARE(rgb(image, x, y), kWhite);
    }

    const QVector<QPair<double, bool>> pieces = dashPieces(dash);
    if (pieces.isEmpty()) {
        for (int x = 0; x < image.width(); ++x)
            QVERIFY(isDark(image, x, row));
        return;
    }
    int checked = 0;
    int gaps = 0;
    double at = 0.0;
    for (int i = 0; at < image.width(); i = (i + 1) % pieces.size()) {
        const double length = pieces[i].first;
        const bool mark = pieces[i].second;
        // Only pieces long enough to have a pixel clear of rounding.
        if (length >= 3.0 && at + length / 2 < image.width()) {
            const int x = int(at + length / 2);
            QVERIFY2(isDark(image, x, row) == mark, qPrintable(QStringLiteral("x %1").arg(x)));
            ++checked;
            gaps += mark ? 0 : 1;
        }
        at += length;
    }
    if (checked) {
        QVERIFY(checked >= 2);
        QVERIFY(gaps >= 1);
        return;
    }
    // Marks and gaps under three pixels: about as much line as gap.
    int dark = 0;
    for (int x = 0; x < image.width(); ++x)
        dark += isDark(image, x, row) ? 1 : 0;
    QVERIFY2(dark >= image.width() / 4 && dark <= image.width() * 3 / 4, qPrintable(QString::number(dark)));
}

void tst_XPalettePreviews::hatches_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("channel");

    // Black single lines, dark red crossed at 45 degrees, dark blue triple.
    QTest::newRow("single, level") << 0 << true << -1;
    QTest::newRow("double, slanted") << 1 << false << 16;
    QTest::newRow("triple") << 2 << false << 0;
}

// A black frame around a white field with the hatch's lines in its colour.
void tst_XPalettePreviews::hatches()
{
    QFETCH(int, entry);
    QFETCH(bool, horizontal);
    QFETCH(int, channel);

    XHatchList list{ QString() };
    const QImage image = *list.GetBitmap(entry);
    QCOMPARE(image.size(), QSize(32, 12));
    for (const QPoint& p : { QPoint(0, 0), QPoint(31, 0), QPoint(0, 11), QPoint(31, 11), QPoint(15, 0),
                             QPoint(15, 11), QPoint(0, 6), QPoint(31, 6) })
        QVERIFY2(qGray(image.pixel(p)) < 24, qPrintable(QString::number(rgb(image, p.x(), p.y()), 16)));

    int lines = 0;
    int white = 0;
    for (int y = 2; y <= 9; ++y) {
        for (int x = 2; x <= 29; ++x) {
            const quint32 c = rgb(image, x, y);
            if (c == kWhite) {
                ++white;
                continue;
            }
            ++lines;
            // The line colour shows through: its own channel is the least faded.
            if (channel >= 0) {
                const int own = int((c >> channel) & 0xFF);
                for (int other : { 0, 8, 16 })
                    QVERIFY(other == channel || own >= int((c >> other) & 0xFF));
            } else {
                QVERIFY(((c >> 16) & 0xFF) == (c & 0xFF) && ((c >> 8) & 0xFF) == (c & 0xFF));
            }
        }
    }
    QVERIFY(lines > 0);
    QVERIFY(white > 0);
    if (horizontal) {
        for (int y = 2; y <= 9; ++y) {
            for (int x = 3; x <= 29; ++x)
                QCOMPARE(rgb(image, x, y), rgb(image, 2, y));
        }
    }
}

void tst_XPalettePreviews::gradients_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QPoint>("atStart");
    QTest::addColumn<QPoint>("atEnd");

    QTest::newRow("linear: top to bottom") << 0 << QPoint(16, 0) << QPoint(16, 11);
    QTest::newRow("axial: end at the edges") << 1 << QPoint(27, 1) << QPoint(0, 0);
    QTest::newRow("radial: end in the centre") << 2 << QPoint(30, 0) << QPoint(9, 3);
    QTest::newRow("elliptical") << 3 << QPoint(0, 0) << QPoint(12, 6);
    QTest::newRow("square") << 4 << QPoint(0, 0) << QPoint(15, 6);
    QTest::newRow("rectangular") << 5 << QPoint(0, 0) << QPoint(18, 8);
}

// Where the gradient starts the preview is nearer its start colour, where it
// ends nearer its end colour; the whole area is filled, with no outline.
void tst_XPalettePreviews::gradients()
{
    QFETCH(int, entry);
    QFETCH(QPoint, atStart);
    QFETCH(QPoint, atEnd);

    XGradientList list{ QString() };
    const YPLXGradient& gradient = list.Get(entry)->GetGradient();
    const quint32 start = quint32(gradient.aStartColor) & 0xFFFFFF;
    const quint32 end = quint32(gradient.aEndColor) & 0xFFFFFF;
    const QImage image = *list.GetBitmap(entry);
    QCOMPARE(image.size(), QSize(32, 12));

    const quint32 s = rgb(image, atStart.x(), atStart.y());
    const quint32 e = rgb(image, atEnd.x(), atEnd.y());
    QVERIFY2(distance(s, start) < distance(s, end), qPrintable(QString::number(s, 16)));
    QVERIFY2(distance(e, end) < distance(e, start), qPrintable(QString::number(e, 16)));

    // No white left over and no black frame drawn.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const quint32 c = rgb(image, x, y);
            QVERIFY(c != kWhite || start == kWhite || end == kWhite);
            QVERIFY(c != 0 || start == 0 || end == 0);
        }
    }
    if (entry == 0) {
        // Level bands, lighter downwards.
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 1; x < image.width(); ++x)
                QCOMPARE(rgb(image, x, y), rgb(image, 0, y));
            if (y)
                QVERIFY(qGray(image.pixel(0, y)) >= qGray(image.pixel(0, y - 1)));
        }
        QVERIFY(qGray(image.pixel(0, 11)) > qGray(image.pixel(0, 0)));
    }
}

// Inserted, replaced and removed entries keep the previews in step, each
// preview showing its own entry.
void tst_XPalettePreviews::previewsFollowEdits()
{
    XHatchList list{ QString() };
    QVERIFY(list.GetBitmap(0));
    const QImage formerFirst = *list.GetBitmap(0);
    const QImage formerSecond = *list.GetBitmap(1);

    list.Insert(new XHatchEntry(YPLXHatch(0x00C000, YPLXHatchStyle(0), 100, 900), QStringLiteral("green")), 1);
    QCOMPARE(list.Count(), 4L);
    QCOMPARE(*list.GetBitmap(0), formerFirst);
    QCOMPARE(*list.GetBitmap(2), formerSecond);
    const QImage green = *list.GetBitmap(1);
    bool greenish = false;
    for (int x = 2; x <= 29; ++x) {
        const quint32 c = rgb(green, x, 5);
        greenish = greenish || (c != kWhite && ((c >> 8) & 0xFF) > ((c >> 16) & 0xFF));
    }
    QVERIFY(greenish);
    // Vertical lines: every column of the field is one colour.
    for (int x = 2; x <= 29; ++x) {
        for (int y = 3; y <= 9; ++y)
            QCOMPARE(rgb(green, x, y), rgb(green, x, 2));
    }

    std::unique_ptr<XPropertyEntry> old(
        list.Replace(new XHatchEntry(list.Get(0)->GetHatch(), QStringLiteral("copy")), 2));
    QVERIFY(old);
    QCOMPARE(*list.GetBitmap(2), formerFirst);

    std::unique_ptr<XPropertyEntry> removed(list.Remove(1));
    QCOMPARE(removed->GetName(), QStringLiteral("green"));
    QCOMPARE(*list.GetBitmap(1), formerFirst);
}

// A preview asked for directly belongs to the caller; out of range there is none.
void tst_XPalettePreviews::directRendering()
{
    XGradientList gradients{ QString() };
    std::unique_ptr<QImage> first(gradients.CreateBitmapForUI(0, 0));
    std::unique_ptr<QImage> again(gradients.CreateBitmapForUI(0, 1));
    QVERIFY(first && again);
    QCOMPARE(*first, *again);
    QVERIFY(!gradients.CreateBitmapForUI(-1, 1));
    QVERIFY(!gradients.CreateBitmapForUI(gradients.Count(), 1));

    XLineEndList lineEnds{ QString() };
    std::unique_ptr<QImage> arrow(lineEnds.CreateBitmapForUI(0, 1));
    QVERIFY(arrow);
    QCOMPARE(*arrow, *lineEnds.GetBitmap(0));
}

QTEST_MAIN(tst_XPalettePreviews)
#include "tst_xpalettepreviews.moc"
