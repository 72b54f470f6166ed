/*
 * Checks how the pie splits its list text, how the values become coloured slices and labels, and
 * how an angle becomes a pixel offset. Parsing tests read the shape's lists directly, while
 * drawing tests render a 200 by 200 image and sample its pixels. Each test builds its own pie,
 * which starts out holding the default values 5, 6 and 4. A slot whose name ends in _data supplies
 * the rows for the slot it is named after.
 */
#include "shapes/hmi/hmicustompieshape.h"

#include "hmipanelfixture.h"

#include <QtTest/QtTest>

#include <cmath>

namespace {

const QList<QColor>& palette()
{
    static const QList<QColor> p = { QColor(0, 176, 180), QColor(255, 192, 0), QColor(0, 113, 193) };
    return p;
}

// Degrees of the rim at radius r around (cx, cy) that show the colour.
int degreesOf(const QImage& image, int cx, int cy, int r, const QColor& colour)
{
    int n = 0;
    for (int a = 0; a < 360; ++a) {
        // Sampling at half degrees keeps the samples off whole-degree slice edges such as 120 and
        // 264.
        const double t = (a + 0.5) * M_PI / 180.0;
        const int x = cx + int(std::lround(r * std::cos(t)));
        // Image rows grow downwards, so the sine is subtracted to make the angles run
        // anticlockwise: a = 90 samples the top of the rim.
        const int y = cy - int(std::lround(r * std::sin(t)));
        n += image.pixelColor(x, y).rgb() == colour.rgb();
    }
    return n;
}

QImage paintPie(CHMICustomPieShape& pie)
{
    pie.NbcSetLogicRect(GVPRect(0, 0, 200, 200));
    // Labels in white on white, so only the slices show.
    pie.SetFontColor(0xFFFFFF);
    return PaintShape(pie, 200, 200);
}

} // namespace

// The custom pie: its list text and its slices, drawn into images.
class tst_HmiCustomPieShape : public QObject
{
    Q_OBJECT

private slots:
    void setInfos_data();
    void setInfos();
    void sameTextTwiceChangesNothing();
    void clearPieForgetsTheText();
    void defaultPieSpans();
    void labelsInTheSliceDirections();
    void zeroSumDrawsNoSlice();
    void slicesPastThePaletteWrap();
    void offsetPoint_data();
    void offsetPoint();
};

void tst_HmiCustomPieShape::setInfos_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QList<double>>("values");
    // A new pie already holds this text, so the row checks the list the pie starts with.
    QTest::newRow("default list") << "Good,5|OK,6|Not Correct,4" << QStringList{ "Good", "OK", "Not Correct" }
                                  << QList<double>{ 5, 6, 4 };
    // A part counts only with exactly two fields: "broken" has one and "C,2,3" has three, so both
    // drop out, while "B,x" stays with the value 0.
    QTest::newRow("broken parts skipped, non-integer is 0")
        << "A,1|broken|B,x|C,2,3|D,3" << QStringList{ "A", "B", "D" } << QList<double>{ 1, 0, 3 };
    QTest::newRow("decimal value reads 0") << "A,1.5" << QStringList{ "A" } << QList<double>{ 0 };
    QTest::newRow("empty text") << "" << QStringList{} << QList<double>{};
    QTest::newRow("trailing bar") << "A,2|" << QStringList{ "A" } << QList<double>{ 2 };
    QTest::newRow("empty label kept") << ",7" << QStringList{ "" } << QList<double>{ 7 };
    QTest::newRow("trailing comma is a third field") << "A,1,|B,2" << QStringList{ "B" } << QList<double>{ 2 };
    QTest::newRow("negative value") << "A,-3" << QStringList{ "A" } << QList<double>{ -3 };
}

void tst_HmiCustomPieShape::setInfos()
{
    QFETCH(QString, text);
    QFETCH(QStringList, labels);
    QFETCH(QList<double>, values);
    CHMICustomPieShape pie;
    pie.setInfos(text);
    QCOMPARE(QStringList(pie.m_lstLabels), labels);
    QCOMPARE(pie.m_lstValues, values);
    QCOMPARE(pie.m_strInfos, text);
}

void tst_HmiCustomPieShape::sameTextTwiceChangesNothing()
{
    CHMICustomPieShape pie;
    // The extra entry is a marker: parsing the default text again would leave three entries, so a
    // size of 4 shows that setInfos left the lists alone.
    pie.appendPie(QStringLiteral("X"), 9, QStringLiteral("ignored"));
    pie.setInfos(QStringLiteral("Good,5|OK,6|Not Correct,4"));
    QCOMPARE(pie.m_lstLabels.size(), 4);
}

void tst_HmiCustomPieShape::clearPieForgetsTheText()
{
    CHMICustomPieShape pie;
    // Clearing must drop the remembered text too, otherwise the default text set next would count
    // as unchanged and the lists would stay empty.
    pie.clearPie();
    QVERIFY(pie.m_lstValues.isEmpty());
    pie.setInfos(QStringLiteral("Good,5|OK,6|Not Correct,4"));
    QCOMPARE(pie.m_lstValues, (QList<double>{ 5, 6, 4 }));
}

void tst_HmiCustomPieShape::defaultPieSpans()
{
    CHMICustomPieShape pie;
    // The default values without labels, so only the slices show.
    pie.setDataPie({ QString(), QString(), QString() }, pie.m_lstValues);
    QCOMPARE(pie.m_lstValues, (QList<double>{ 5, 6, 4 }));
    const QImage image = paintPie(pie);
    // M = 100, slices of radius 93: sample the rim at 85.
    const int spans[3] = { 120, 144, 96 };
    // The values add up to 15, so the spans are 5/15, 6/15 and 4/15 of 360 degrees. One degree of
    // slack covers samples that round across a slice edge.
    for (int i = 0; i < 3; ++i) {
        const int got = degreesOf(image, 100, 100, 85, palette().at(i));
        QVERIFY2(qAbs(got - spans[i]) <= 1, qPrintable(QStringLiteral("slice %1: %2").arg(i).arg(got)));
    }
    // The first slice starts at three o'clock and turns anticlockwise.
    QCOMPARE(image.pixelColor(185, 90).rgb(), palette().at(0).rgb());
    QCOMPARE(image.pixelColor(185, 110).rgb(), palette().at(2).rgb());
    // Nothing beyond the radius.
    QCOMPARE(Rgb(image, 196, 100), 0xFFFFFFu);
}

void tst_HmiCustomPieShape::labelsInTheSliceDirections()
{
    CHMICustomPieShape pie;
    pie.NbcSetLogicRect(GVPRect(0, 0, 200, 200));
    pie.SetFontColor(0x000000);
    const QImage image = PaintShape(pie, 200, 200);
    // Good and OK at 55 from the centre towards 60 and 192 degrees, Not
    // Correct at 60 towards 312 degrees: text in each label box.
    const struct
    {
        // Labels sit at the middle of their slices: 120 / 2 = 60, 120 + 144 / 2 = 192 and 264 + 96
        // / 2 = 312.
        double angle;
        int radius;
    } labels[3] = { { 60, 55 }, { 192, 55 }, { 312, 60 } };
    for (const auto& label : labels) {
        // The offset is relative to the centre, so the centre is added: 60 degrees at 55 gives
        // (27, -47), hence a box around (127, 53).
        const QPoint c = pie.getOffsetPoint(label.angle, label.radius) + QPoint(100, 100);
        int black = 0;
        for (int y = c.y() - 12; y <= c.y() + 12; ++y)
            for (int x = c.x() - 40; x <= c.x() + 39; ++x)
                black += Rgb(image, x, y) == 0;
        QVERIFY2(black > 10, qPrintable(QString::number(label.angle)));
    }
}

void tst_HmiCustomPieShape::zeroSumDrawsNoSlice()
{
    CHMICustomPieShape pie;
    pie.setInfos(QStringLiteral("A,0|B,0"));
    // An all-zero list reports a sum of 1 instead of 0, so a value divided by it is 0 and not
    // undefined.
    QCOMPARE(pie.getSumValue(), 1.0);
    const QImage image = paintPie(pie);
    QVERIFY(IsBlank(image));
}

void tst_HmiCustomPieShape::slicesPastThePaletteWrap()
{
    CHMICustomPieShape pie;
    QStringList parts;
    for (int i = 0; i < 16; ++i)
        parts << QStringLiteral("s%1,1").arg(i);
    // Sixteen equal values give slices of 22.5 degrees, so the last one has its middle at 348.75.
    pie.setInfos(parts.join(QLatin1Char('|')));
    const QImage image = paintPie(pie);
    // The sixteenth slice (337.5 to 360 degrees) takes the first colour.
    const double t = 348.75 * M_PI / 180.0;
    const int x = 100 + int(std::lround(85 * std::cos(t)));
    const int y = 100 - int(std::lround(85 * std::sin(t)));
    QCOMPARE(image.pixelColor(x, y).rgb(), palette().at(0).rgb());
}

void tst_HmiCustomPieShape::offsetPoint_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<int>("radius");
    QTest::addColumn<QPoint>("point");
    QTest::newRow("three o'clock") << 0.0 << 55 << QPoint(55, 0);
    // The exact offsets are 27.5 and -47.6; both lose their fraction, where rounding would give 28
    // and -48.
    QTest::newRow("60 degrees is up and right") << 60.0 << 55 << QPoint(27, -47);
    QTest::newRow("192 degrees is left and a little down") << 192.0 << 55 << QPoint(-53, 11);
    QTest::newRow("312 degrees truncates toward zero") << 312.0 << 60 << QPoint(40, 44);
}

void tst_HmiCustomPieShape::offsetPoint()
{
    QFETCH(double, angle);
    QFETCH(int, radius);
    QFETCH(QPoint, point);
    CHMICustomPieShape pie;
    QCOMPARE(pie.getOffsetPoint(angle, radius), point);
}

QTEST_MAIN(tst_HmiCustomPieShape)
#include "tst_hmicustompieshape.moc"
