#include "Panelwright/editor/qtrulebar.h"

#include <QtGui/QFontMetrics>
#include <QtTest/QtTest>

// The rulers beside the page editor: the scale they choose, how they write
// their numbers, and what they draw for a range, by pixels.
class tst_QtRuleBar : public QObject
{
    Q_OBJECT

private slots:
    void majorStep_data();
    void majorStep();
    void numberText_data();
    void numberText();
    void font();
    void emptyRange();
    void ticksAndNumbers_data();
    void ticksAndNumbers();
    void reversedRangeCountsBack();
    void verticalRuler();
    void partsAsTheWhole_data();
    void partsAsTheWhole();
};

namespace {

// Columns (or rows) that hold the ruler's grey at the given depth.
QVector<int> TickPositions(const QImage &image, bool horizontal, int depth)
{
    QVector<int> found;
    const int len = horizontal ? image.width() : image.height();
    for (int p = 1; p < len - 1; ++p) {
        const QColor c = horizontal ? image.pixelColor(p, depth) : image.pixelColor(depth, p);
        if (c == QColor(71, 71, 71))
            found << p;
    }
    return found;
}

int Ink(const QImage &image, const QRect &area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.rect().contains(x, y) && image.pixelColor(x, y).red() < 160)
                ++n;
    return n;
}

} // namespace

void tst_QtRuleBar::majorStep_data()
{
    QTest::addColumn<double>("pixelsPerUnit");
    QTest::addColumn<double>("maxSize");
    QTest::addColumn<int>("fontHeight");
    QTest::addColumn<double>("step");
    // 4 characters at 13 pixels: more than 106 pixels between major ticks.
    QTest::newRow("1000 px for 0..1000") << 1.0 << 1000.0 << 13 << 250.0;
    QTest::newRow("counting back") << -1.0 << 1000.0 << 13 << 250.0;
    // 3 characters need more than 80 pixels: 10 units give 40, 25 give 100.
    QTest::newRow("zoomed in 4x") << 4.0 << 250.0 << 13 << 25.0;
    QTest::newRow("minus sign counts: -700.5") << 1.0 << -700.5 << 13 << 250.0;
    QTest::newRow("3 characters") << 1.0 << 700.0 << 13 << 100.0;
    QTest::newRow("nothing fits: the last") << 0.00001 << 1000.0 << 13 << 100000.0;
}

void tst_QtRuleBar::majorStep()
{
    QFETCH(double, pixelsPerUnit);
    QFETCH(double, maxSize);
    QFETCH(int, fontHeight);
    QFETCH(double, step);
    QCOMPARE(QtRuleBar::MajorStep(pixelsPerUnit, maxSize, fontHeight), step);
}

void tst_QtRuleBar::numberText_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "0";
    QTest::newRow("1000 in full") << 1000 << "1000";
    QTest::newRow("1500 in full") << 1500 << "1500";
    QTest::newRow("2000") << 2000 << "2k";
    QTest::newRow("2500 in full") << 2500 << "2500";
    QTest::newRow("3000") << 3000 << "3k";
    QTest::newRow("10000") << 10000 << "10k";
    QTest::newRow("-2000") << -2000 << "-2k";
    QTest::newRow("-1000 in full") << -1000 << "-1000";
}

void tst_QtRuleBar::numberText()
{
    QFETCH(int, n);
    QFETCH(QString, text);
    QCOMPARE(QtRuleBar::NumberText(n), text);
}

void tst_QtRuleBar::font()
{
    QtRuleBar ruler(1, nullptr);
    QCOMPARE(ruler.font().pixelSize(), 10);
    QCOMPARE(ruler.font().weight(), 50);
    QCOMPARE(ruler.position(), QPoint(0, 0));
    QCOMPARE(ruler.lower(), 0.0);
    QCOMPARE(ruler.upper(), 0.0);
}

void tst_QtRuleBar::emptyRange()
{
    QtRuleBar ruler(1, nullptr);
    ruler.resize(400, 25);
    ruler.setRange(100, 100, 300);
    ruler.updatePosition(QPoint(200, 5));
    const QImage image = ruler.grab().toImage();
    // Background, border lines and the pointer line only.
    for (int x = 0; x < 400; ++x) {
        const QColor border = x == 200 ? QColor(255, 0, 0) : QColor(71, 71, 71);
        QCOMPARE(image.pixelColor(x, 0), border);
        QCOMPARE(image.pixelColor(x, 24), border);
        for (int y = 1; y < 24; ++y)
            QCOMPARE(image.pixelColor(x, y), x == 200 ? QColor(255, 0, 0) : QColor(255, 255, 255));
    }
}

void tst_QtRuleBar::ticksAndNumbers_data()
{
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::addColumn<int>("major"); // units between the longest ticks
    QTest::newRow("0 to 1000 on 1000 pixels") << 0.0 << 1000.0 << 250;
    QTest::newRow("scrolled: -300 to 700") << -300.0 << 700.0 << 250;
    QTest::newRow("zoomed out: 0 to 8000") << 0.0 << 8000.0 << 1000;
}

void tst_QtRuleBar::ticksAndNumbers()
{
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(int, major);
    QtRuleBar ruler(1, nullptr);
    ruler.resize(1000, 25);
    ruler.setRange(lower, upper, upper - lower);
    ruler.updatePosition(QPoint(-10, 0));
    const QImage image = ruler.grab().toImage();
    const double inc = 1000 / (upper - lower);
    // The longest ticks reach row 1 and stand on the major steps.
    QVector<int> expected;
    for (double v = std::ceil(lower / major) * major; v <= upper; v += major) {
        const int p = int(std::floor((v - lower) * inc + 0.5));
        if (p > 0 && p < 999)
            expected << p;
    }
    QCOMPARE(TickPositions(image, true, 2), expected);
    // Shorter ticks between them, never 5 pixels apart or less.
    const QVector<int> small = TickPositions(image, true, 22);
    QVERIFY(small.size() > expected.size());
    for (int i = 1; i < small.size(); ++i)
        QVERIFY2(small[i] - small[i - 1] > 5, qPrintable(QString::number(small[i])));
    // A number beside every major tick with room for it: 250 pixels exceed
    // six lines of text.
    for (int p : expected) {
        const int n = int(lower + p / inc + (lower < 0 ? -0.5 : 0.5));
        if (p + 30 < 1000)
            QVERIFY2(Ink(image, QRect(p + 2, 1, 25, 12)) > 5, qPrintable(QString::number(n)));
    }
}

void tst_QtRuleBar::reversedRangeCountsBack()
{
    // Lower above upper: zero at the far end, numbers growing towards the start.
    QtRuleBar ruler(1, nullptr);
    ruler.resize(1000, 25);
    ruler.setRange(1000, 0, 1000);
    const QImage image = ruler.grab().toImage();
    const QVector<int> major = TickPositions(image, true, 2);
    QCOMPARE(major, (QVector<int>{ 250, 500, 750 }));
    // "1000" sits right of the start, "0" right of the far end's tick.
    QVERIFY(Ink(image, QRect(2, 1, 25, 12)) > 5);
}

void tst_QtRuleBar::verticalRuler()
{
    QtRuleBar ruler(2, nullptr);
    ruler.resize(25, 1000);
    ruler.setRange(0, 1000, 1000);
    ruler.updatePosition(QPoint(3, 333));
    const QImage image = ruler.grab().toImage();
    QCOMPARE(image.pixelColor(0, 500), QColor(71, 71, 71));
    QCOMPARE(image.pixelColor(24, 500), QColor(71, 71, 71));
    QCOMPARE(image.pixelColor(12, 333), QColor(255, 0, 0));
    QCOMPARE(TickPositions(image, false, 2), (QVector<int>{ 250, 500, 750 }));
    // Numbers run down the ruler beside their ticks.
    QVERIFY(Ink(image, QRect(1, 250 - 20, 12, 40)) > 5);
}

void tst_QtRuleBar::partsAsTheWhole_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::addColumn<int>("width"); // of the parts along the ruler
    QTest::newRow("scrolled, parts of 1") << 1 << -300.0 << 700.0 << 1;
    QTest::newRow("parts of 3") << 1 << 0.0 << 1000.0 << 3;
    QTest::newRow("parts of 14, a scroll bar's") << 1 << 0.0 << 1000.0 << 14;
    QTest::newRow("counting back, parts of 2") << 1 << 1000.0 << 0.0 << 2;
    QTest::newRow("zoomed out, parts of 1") << 1 << 0.0 << 8000.0 << 1;
    QTest::newRow("vertical, parts of 1") << 2 << -300.0 << 700.0 << 1;
    QTest::newRow("vertical, parts of 14") << 2 << 0.0 << 1000.0 << 14;
}

// Every part of the ruler painted on its own holds the pixels of the whole.
void tst_QtRuleBar::partsAsTheWhole()
{
    QFETCH(int, orientation);
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(int, width);
    QtRuleBar ruler(orientation, nullptr);
    const bool horizontal = orientation == 1;
    ruler.resize(horizontal ? QSize(1000, 25) : QSize(25, 1000));
    ruler.setRange(lower, upper, std::fabs(upper - lower));
    ruler.updatePosition(QPoint(-10, -10));
    QImage whole(ruler.size(), QImage::Format_RGB32);
    ruler.render(&whole);
    QImage alone(ruler.size(), QImage::Format_RGB32);
    alone.fill(QColor(255, 0, 255));
    for (int from = 0; from < 1000; from += width) {
        const int to = qMin(from + width, 1000) - 1;
        const QRect part = horizontal ? QRect(QPoint(from, 0), QPoint(to, 24)) : QRect(QPoint(0, from), QPoint(24, to));
        ruler.render(&alone, part.topLeft(), QRegion(part));
    }
    QCOMPARE(alone, whole);
}

QTEST_MAIN(tst_QtRuleBar)
#include "tst_qtrulebar.moc"
