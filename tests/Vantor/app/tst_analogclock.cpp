#include "Vantor/app/analogclock.h"

#include <QtTest/QtTest>

#include <cmath>

namespace {

enum Ink { Background, Hour, Minute, Second, Other };

// Which hand or mark painted a pixel, by its hue: the hour colour is
// opaque purple, the minute colour translucent cyan, the second colour
// translucent olive, all over the window background.
Ink inkAt(const QImage &image, QPoint p, QRgb background)
{
    const QRgb c = image.pixel(p);
    if (c == background)
        return Background;
    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
    if (qAbs(r - b) < 12 && g < r - 20)
        return Hour;
    if (qAbs(g - b) < 12 && r < g - 20)
        return Minute;
    if (qAbs(r - g) < 12 && b < r - 20)
        return Second;
    return Other;
}

// The pixel at radius r along an angle clockwise from twelve o'clock.
QPoint along(QPointF centre, double degrees, double r)
{
    const double a = qDegreesToRadians(degrees);
    return QPointF(centre.x() + r * std::sin(a), centre.y() - r * std::cos(a)).toPoint();
}

QImage paint(AnalogClock &clock, const QTime &time)
{
    clock.SetClock([time] { return time; });
    return clock.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class tst_AnalogClock : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void handsPointAtTheTime_data();
    void handsPointAtTheTime();
    void wideWidgetScalesAboutItsCentre();
    void smallWidgetPaintsNothing_data();
    void smallWidgetPaintsNothing();
    void timerRepaints();
};

void tst_AnalogClock::construction()
{
    AnalogClock clock;
    QCOMPARE(clock.size(), QSize(100, 100));
    QCOMPARE(clock.windowTitle(), QStringLiteral("Analog Clock"));
    const QList<QTimer *> timers = clock.findChildren<QTimer *>();
    QCOMPARE(timers.size(), 1);
    QVERIFY(timers.at(0)->isActive());
    QCOMPARE(timers.at(0)->interval(), 500);
}

void tst_AnalogClock::handsPointAtTheTime_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<double>("hour");
    QTest::addColumn<double>("minute");
    QTest::addColumn<double>("second");
    QTest::newRow("15:30:45") << QTime(15, 30, 45) << 105.0 << 184.5 << 270.0;
    QTest::newRow("09:10:15") << QTime(9, 10, 15) << 275.0 << 61.5 << 90.0;
    QTest::newRow("00:45:20, hour past 360") << QTime(0, 45, 20) << 22.5 << 272.0 << 120.0;
    QTest::newRow("23:15:00") << QTime(23, 15, 0) << 697.5 - 360.0 << 90.0 << 0.0;
}

void tst_AnalogClock::handsPointAtTheTime()
{
    QFETCH(QTime, time);
    QFETCH(double, hour);
    QFETCH(double, minute);
    QFETCH(double, second);
    AnalogClock clock;
    clock.resize(200, 200);
    const QImage image = paint(clock, time);
    const QRgb background = image.pixel(0, 0);
    const QPointF centre(100, 100);
    // Along each hand, clear of the others, the hand's own colour; a few
    // degrees aside, none of it.
    QCOMPARE(inkAt(image, along(centre, hour, 28), background), Hour);
    QCOMPARE(inkAt(image, along(centre, minute, 55), background), Minute);
    QCOMPARE(inkAt(image, along(centre, second, 75), background), Second);
    QVERIFY(inkAt(image, along(centre, hour + 20, 28), background) != Hour);
    QVERIFY(inkAt(image, along(centre, minute + 10, 55), background) != Minute);
    QVERIFY(inkAt(image, along(centre, second + 8, 75), background) != Second);
    // Only the second hand reaches 75 units; the hour hand ends at 40.
    QVERIFY(inkAt(image, along(centre, hour, 50), background) != Hour);
}

void tst_AnalogClock::wideWidgetScalesAboutItsCentre()
{
    AnalogClock clock;
    clock.resize(200, 120);
    const QImage image = paint(clock, QTime(15, 30, 45));
    const QRgb background = image.pixel(0, 0);
    const QPointF centre(100, 60);
    // The hour marks run from 52.8 to 57.6 pixels out (88 and 96 units at 0.6).
    for (double angle : {0.0, 90.0, 180.0, 270.0}) {
        QCOMPARE(inkAt(image, along(centre, angle, 55), background), Hour);
        QCOMPARE(inkAt(image, along(centre, angle, 50.5), background), Background);
    }
    // Sideways there is room to see where they end.
    QCOMPARE(inkAt(image, along(centre, 90, 60), background), Background);
    QCOMPARE(inkAt(image, along(centre, 270, 60), background), Background);
    // A minute mark at 6 degrees: 55.2 to 57.6 pixels out.
    QCOMPARE(inkAt(image, along(centre, 6, 56.5), background), Minute);
    // The second hand, 80 units, ends 48 pixels out at 270 degrees.
    QCOMPARE(inkAt(image, along(centre, 270, 44), background), Second);
    QCOMPARE(inkAt(image, along(centre, 270, 51), background), Background);
    // Nothing beyond the face.
    for (int x : {0, 30, 170, 199})
        QCOMPARE(inkAt(image, QPoint(x, 60), background), Background);
}

void tst_AnalogClock::smallWidgetPaintsNothing_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("paints");
    QTest::newRow("100 x 79") << QSize(100, 79) << false;
    QTest::newRow("79 x 300") << QSize(79, 300) << false;
    QTest::newRow("80 x 80") << QSize(80, 80) << true;
}

void tst_AnalogClock::smallWidgetPaintsNothing()
{
    QFETCH(QSize, size);
    QFETCH(bool, paints);
    AnalogClock clock;
    clock.resize(size);
    const QImage image = paint(clock, QTime(15, 30, 45));
    const QRgb background = image.pixel(0, 0);
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += image.pixel(x, y) != background ? 1 : 0;
    QCOMPARE(inked > 0, paints);
}

void tst_AnalogClock::timerRepaints()
{
    AnalogClock clock;
    clock.resize(200, 200);
    int reads = 0;
    clock.SetClock([&reads] { ++reads; return QTime(12, 0, 0); });
    clock.show();
    QVERIFY(QTest::qWaitForWindowExposed(&clock));
    const int first = reads;
    // Each paint reads the time once; the timer asks for one every 500 ms.
    QTRY_VERIFY_WITH_TIMEOUT(reads >= first + 2, 3000);
}

QTEST_MAIN(tst_AnalogClock)
#include "tst_analogclock.moc"
