/*
 * Checks a CHMIImageLedShape by setting it up directly and painting it off screen, then reading
 * single pixels and colour counts. The pictures are two solid PNGs, red for off and green for on,
 * written once into a media folder before the tests run, so a pixel's colour tells which picture
 * was drawn. Each test builds its own lamp, so no state passes between them.
 */
#include "shapes/hmi/hmiimageledshape.h"

#include "hmipanelfixture.h"

#include <QtTest/QtTest>

#include <cmath>

namespace {

const quint32 kOff = 0xFF0000;
const quint32 kOn = 0x00FF00;

} // namespace

// The image lamp: the state its value sets and the picture that shows.
class tst_HmiImageLedShape : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { delete m_media; }
    void valueChoosesThePicture_data();
    void valueChoosesThePicture();
    void noStateShowsNoPicture();
    void withoutPicturesShowsItsTitle();
    void pressesChangeNothing();

private:
    MediaFolderFixture* m_media = nullptr;
};

void tst_HmiImageLedShape::initTestCase()
{
    m_media = new MediaFolderFixture;
    QVERIFY(MediaFolderFixture::MakePng(m_media->GetMediaPath() + QStringLiteral("off.png"), 20, 20, qRgb(255, 0, 0)));
    QVERIFY(MediaFolderFixture::MakePng(m_media->GetMediaPath() + QStringLiteral("on.png"), 20, 20, qRgb(0, 255, 0)));
}

void tst_HmiImageLedShape::valueChoosesThePicture_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint32>("shown");
    // Only exactly 1 turns the lamp on: 0.999 would pass if the value were rounded, and 2 if any
    // nonzero value counted.
    QTest::newRow("exactly 1 is on") << 1.0 << "102" << "1" << kOn;
    QTest::newRow("0 is off") << 0.0 << "101" << "0" << kOff;
    QTest::newRow("0.999 is off") << 0.999 << "101" << "0" << kOff;
    QTest::newRow("2 is off") << 2.0 << "101" << "0" << kOff;
    QTest::newRow("NaN is off") << std::nan("") << "101" << "0" << kOff;
}

void tst_HmiImageLedShape::valueChoosesThePicture()
{
    QFETCH(double, value);
    QFETCH(QString, state);
    QFETCH(QString, text);
    QFETCH(quint32, shown);
    CHMIImageLedShape led;
    // A new lamp carries the text "Image" until the first value replaces it with "1" or "0".
    QCOMPARE(led.GetEditText(), QStringLiteral("Image"));
    led.LoadImage(QStringLiteral("off.png"));
    led.LoadClickImage(QStringLiteral("on.png"));
    led.SetCurrentValue(value);
    QCOMPARE(led.GetStateType(), state);
    QCOMPARE(led.GetEditText(), text);
    led.NbcSetLogicRect(GVPRect(10, 10, 70, 50));
    const QImage image = PaintShape(led, 80, 60);
    QCOMPARE(Rgb(image, 11, 11), shown);
    // The 20 pixel wide picture starts at x = 10 and ends at x = 29, so white at x = 30 shows it
    // keeps its own size instead of filling the 60 x 40 rectangle.
    QCOMPARE(Rgb(image, 30, 11), 0xFFFFFFu);
}

void tst_HmiImageLedShape::noStateShowsNoPicture()
{
    CHMIImageLedShape led;
    led.LoadImage(QStringLiteral("off.png"));
    led.LoadClickImage(QStringLiteral("on.png"));
    // No value has been set, so the lamp has both pictures but no state to choose between them.
    led.NbcSetLogicRect(GVPRect(10, 10, 70, 50));
    led.SetFontColor(0x0000FF);
    const QImage image = PaintShape(led, 80, 60);
    QCOMPARE(Rgb(image, 11, 11), 0xFFFFFFu);
    // Only the text "Image" shows.
    QVERIFY(CountColor(image, 0x0000FF) > 0);
    QCOMPARE(CountColor(image, kOff) + CountColor(image, kOn), 0);
}

// Without pictures the rounded lamp shows its title on its fill.
void tst_HmiImageLedShape::withoutPicturesShowsItsTitle()
{
    CHMIImageLedShape led;
    led.NbcSetLogicRect(GVPRect(10, 10, 90, 50));
    led.SetBkColor(0x00FF00);
    led.SetBrushType(1);
    led.SetFontColor(0x0000FF);
    const QImage image = PaintShape(led, 100, 60);
    // Sampled 4 pixels in from the corner, since the rounding can leave the corner itself
    // unfilled.
    QCOMPARE(Rgb(image, 14, 14), 0x00FF00u);
    QVERIFY(CountColor(image, 0x0000FF) > 20);
}

void tst_HmiImageLedShape::pressesChangeNothing()
{
    CHMIImageLedShape led;
    led.OnLButtonDown(0, CPoint(1, 1));
    QCOMPARE(led.m_press.mouseInside, 0);
    QCOMPARE(led.m_press.mousePressed, 0);
}

QTEST_MAIN(tst_HmiImageLedShape)
#include "tst_hmiimageledshape.moc"
