/*
 * Checks how the ring splits its outer list text and where its bands, discs, title mark and legend
 * land in a painted image. The drawing tests all go through paintRing, which fixes the size and
 * colours before painting, and then sample single pixels or count degrees along a circle. They
 * rely on the lists a new ring starts with, so changing those defaults changes the expected spans,
 * and new inner labels can shift the right-hand legend column.
 */
#include "shapes/hmi/hmicustomringshape.h"

#include "hmipanelfixture.h"

#include <QtGui/QFontMetrics>
#include <QtTest/QtTest>

#include <cmath>

namespace {

const QColor kOuter[3] = { QColor(0, 176, 180), QColor(255, 192, 0), QColor(0, 113, 193) };
const QColor kInner[3] = { QColor(250, 170, 20), QColor(111, 9, 176), QColor(0, 150, 121) };

// Each of the 360 samples that shows the colour counts as one degree, so the result compares
// directly with a slice's span.
int degreesOf(const QImage& image, int cx, int cy, int r, const QColor& colour)
{
    int n = 0;
    for (int a = 0; a < 360; ++a) {
        const double t = (a + 0.5) * M_PI / 180.0;
        const int x = cx + int(std::lround(r * std::cos(t)));
        const int y = cy - int(std::lround(r * std::sin(t)));
        n += image.pixelColor(x, y).rgb() == colour.rgb();
    }
    return n;
}

QImage paintRing(CHMICustomRingShape& ring, int w, int h)
{
    ring.NbcSetLogicRect(GVPRect(0, 0, w, h));
    // Green and magenta occur in neither slice palette, so the border ring and the inner disc
    // cannot be mistaken for a slice.
    ring.SetLineColor(0x00FF00);
    ring.SetPatternColor(0xFF00FF);
    ring.SetFontColor(0x000000);
    return PaintShape(ring, w, h);
}

} // namespace

// The custom ring: two bands of slices, the discs between them, the title
// and the legend, drawn into images.
class tst_HmiCustomRingShape : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void defaultBands();
    void discsFromOutsideIn();
    void titleAndLegend();
    void legendStandsAtTheBottom();
};

void tst_HmiCustomRingShape::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QList<QColor>>("colours");
    QTest::newRow("default outer") << "State 1,60|State 2,30|State 3,10"
                                   << QStringList{ "State 1", "State 2", "State 3" } << QList<int>{ 60, 30, 10 }
                                   << QList<QColor>{ kOuter[0], kOuter[1], kOuter[2] };
    // Colours go by a part's position in the text, not in the resulting list: B is the first entry
    // kept but the second part, so it takes the second colour.
    QTest::newRow("a skipped part uses up a colour")
        << "broken|B,5" << QStringList{ "B" } << QList<int>{ 5 } << QList<QColor>{ kOuter[1] };
    QTest::newRow("decimal value reads 0") << "A,2.5" << QStringList{ "A" } << QList<int>{ 0 }
                                           << QList<QColor>{ kOuter[0] };
}

void tst_HmiCustomRingShape::parse()
{
    QFETCH(QString, text);
    QFETCH(QStringList, labels);
    QFETCH(QList<int>, values);
    QFETCH(QList<QColor>, colours);
    CHMICustomRingShape ring;
    ring.setOutPieInfos(text);
    // QCOMPARE leaves the test on a mismatch, so the indexing below stays within the list.
    QCOMPARE(ring.m_lstOut.size(), labels.size());
    for (int i = 0; i < labels.size(); ++i) {
        QCOMPARE(ring.m_lstOut.at(i).text, labels.at(i));
        QCOMPARE(ring.m_lstOut.at(i).value, values.at(i));
        QCOMPARE(ring.m_lstOut.at(i).color, colours.at(i));
        QCOMPARE(ring.m_lstOut.at(i).raise, 0);
    }
}

void tst_HmiCustomRingShape::defaultBands()
{
    CHMICustomRingShape ring;
    const QImage image = paintRing(ring, 300, 300);
    // M = 150: the outer slices show between 75 and 112, the inner ones
    // between 15 and 52.
    const int outer[3] = { 216, 108, 36 };
    // The outer values 60, 30 and 10 give 216, 108 and 36 degrees; these inner spans are 40, 30
    // and 30 percent of the circle.
    const int inner[3] = { 144, 108, 108 };
    for (int i = 0; i < 3; ++i) {
        const int o = degreesOf(image, 150, 150, 95, kOuter[i]);
        QVERIFY2(qAbs(o - outer[i]) <= 2, qPrintable(QStringLiteral("outer %1: %2").arg(i).arg(o)));
        const int n = degreesOf(image, 150, 150, 35, kInner[i]);
        QVERIFY2(qAbs(n - inner[i]) <= 2, qPrintable(QStringLiteral("inner %1: %2").arg(i).arg(n)));
    }
}

void tst_HmiCustomRingShape::discsFromOutsideIn()
{
    CHMICustomRingShape ring;
    const QImage image = paintRing(ring, 300, 300);
    // Straight up from the centre (the first slices lie to the right).
    QCOMPARE(Rgb(image, 150, 150 - 125), 0x00FF00u);        // border ring, line colour
    QCOMPARE(image.pixelColor(150, 150 - 60), QColor(12, 28, 40)); // dark band
    // The centre lies inside the hole of the inner band, which starts at 15, so no slice covers
    // it.
    QCOMPARE(Rgb(image, 150, 150), 0xFF00FFu);              // inner disc, pattern colour
    QCOMPARE(Rgb(image, 150, 150 - 140), 0xFFFFFFu);        // nothing beyond 135
}

void tst_HmiCustomRingShape::titleAndLegend()
{
    CHMICustomRingShape ring;
    const QImage image = paintRing(ring, 300, 300);
    // The title mark: 3 wide from (10, 10), title-height high.
    QCOMPARE(image.pixelColor(11, 20), QColor(0, 192, 133));
    // The mark fills columns 10 to 12, which makes 13 the first column past it.
    QCOMPARE(image.pixelColor(13, 20), QColor(Qt::white));

    QFont font;
    font.setPointSize(8);
    // Row height comes from the metrics of the font in use, because a fixed number would fail
    // wherever the default font differs.
    const int line = QFontMetrics(font).height() + 3;
    // This is the top of the lowest row, and row i starts i * line higher. With a font height of
    // 13, line is 16, y0 is 281 and the samples fall at 287, 271 and 255.
    const int y0 = 300 - line - 3;
    // Outer legend from the bottom up at the left, inner at the right.
    int widest = 0;
    for (const char* label : { "State 4", "State 5", "State 6" })
        widest = qMax(widest, QFontMetrics(font).horizontalAdvance(QLatin1String(label)));
    // The inner column is placed by its widest label, so all its marks share one x: a widest label
    // of 40 puts them at 200.
    const int x = 300 - widest - 60;
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(image.pixelColor(16, y0 - i * line + 6), kOuter[i]);
        QCOMPARE(image.pixelColor(x + 6, y0 - i * line + 6), kInner[i]);
    }
}

void tst_HmiCustomRingShape::legendStandsAtTheBottom()
{
    CHMICustomRingShape ring;
    // Width and height differ here, so a legend placed from the width instead of the height would
    // miss the sampled rows.
    const QImage image = paintRing(ring, 300, 200);
    QFont font;
    font.setPointSize(8);
    const int line = QFontMetrics(font).height() + 3;
    // The first outer legend line stands line + 3 above the bottom edge.
    QCOMPARE(image.pixelColor(16, 200 - line - 3 + 1), kOuter[0]);
    // Two pixels above the row there must be page again, so the mark starts no higher than
    // expected and the mark of the next row up ends before this point.
    QCOMPARE(image.pixelColor(16, 200 - line - 3 - 2).rgb(), QColor(Qt::white).rgb());
}

QTEST_MAIN(tst_HmiCustomRingShape)
#include "tst_hmicustomringshape.moc"
