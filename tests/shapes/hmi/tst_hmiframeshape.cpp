/*
 * Draws the titled frame into an image and checks its border, title band and title by colour.
 * paintFrame gives each test the same 200 x 120 frame with one colour for border and band and
 * another for the title, so a pixel's colour tells which part drew it. boxOf turns the title's
 * pixels into a rectangle whose place can be compared with the band.
 */
#include "shapes/hmi/hmiframeshape.h"

#include "hmipanelfixture.h"

#include <QtTest/QtTest>

namespace {

const quint32 kFrame = 0x159C77;
const quint32 kTitle = 0xFF0000;

QImage paintFrame(CHMIFrameShape& frame)
{
    frame.NbcSetLogicRect(GVPRect(0, 0, 200, 120));
    frame.SetBkColor(kFrame);
    frame.SetFontColor(kTitle);
    return PaintShape(frame, 210, 130);
}

// The bounding box of the pixels of one colour.
QRect boxOf(const QImage& image, quint32 colour)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Rgb(image, x, y) == colour)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

// The titled frame, drawn into images.
class tst_HmiFrameShape : public QObject
{
    Q_OBJECT

private slots:
    void borderAndTitleBand_data();
    void borderAndTitleBand();
    void titleIsCentredInTheBand();
    void valueBecomesTheTitle();
};

// A pen of 3 reaches one pixel to either side of its line: the left line at x 1 covers 0 to 2, the
// right one at 1 + 197 = 198 covers 197 to 199.
void tst_HmiFrameShape::borderAndTitleBand_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("frame");
    // The border: a 3-pixel pen on the rectangle (1, 1, 197, 117).
    QTest::newRow("left border") << QPoint(1, 60) << true;
    QTest::newRow("left border, inner edge") << QPoint(2, 60) << true;
    QTest::newRow("inside the border") << QPoint(4, 60) << false;
    QTest::newRow("right border") << QPoint(198, 60) << true;
    QTest::newRow("inside the right border") << QPoint(195, 60) << false;
    QTest::newRow("bottom border") << QPoint(100, 118) << true;
    QTest::newRow("outside the shape") << QPoint(202, 60) << false;
    // The title band: x 2 to 197, y 2 to 31.
    QTest::newRow("band, top left") << QPoint(5, 5) << true;
    // Both band points lie near its corners, clear of the title's letters, which have their own
    // colour.
    QTest::newRow("band, bottom right") << QPoint(196, 31) << true;
    QTest::newRow("below the band") << QPoint(100, 33) << false;
    QTest::newRow("interior") << QPoint(100, 80) << false;
}

void tst_HmiFrameShape::borderAndTitleBand()
{
    QFETCH(QPoint, point);
    QFETCH(bool, frame);
    CHMIFrameShape shape;
    const QImage image = paintFrame(shape);
    const quint32 c = Rgb(image, point.x(), point.y());
    if (frame)
        QCOMPARE(c, kFrame);
    else
        QCOMPARE(c, 0xFFFFFFu);
}

void tst_HmiFrameShape::titleIsCentredInTheBand()
{
    CHMIFrameShape shape;
    const QImage image = paintFrame(shape);
    const QRect title = boxOf(image, kTitle);
    QVERIFY(!title.isEmpty());
    // "Frame" centred in x 9 to 190, y 0 to 29.
    QVERIFY(title.left() >= 9 && title.right() <= 190);
    QVERIFY(title.top() >= 0 && title.bottom() <= 29);
    // The middle of 9 to 190 is 99 in whole pixels. The tolerances allow for letter shapes that do
    // not fill their text box evenly.
    QVERIFY(qAbs(title.center().x() - 99) <= 2);
    QVERIFY(qAbs(title.center().y() - 15) <= 3);
}

// The default text is read before a value is set. After the painting, 12.5 must have replaced it,
// written with two decimals.
void tst_HmiFrameShape::valueBecomesTheTitle()
{
    CHMIFrameShape shape;
    QCOMPARE(shape.GetEditText(), QStringLiteral("Frame"));
    shape.SetMaxValue(100);
    shape.SetCurrentValue(12.5);
    const QImage image = paintFrame(shape);
    QCOMPARE(shape.m_strTitle, QStringLiteral("12.50"));
    QVERIFY(!boxOf(image, kTitle).isEmpty());
}

QTEST_MAIN(tst_HmiFrameShape)
#include "tst_hmiframeshape.moc"
