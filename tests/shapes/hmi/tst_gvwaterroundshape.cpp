/*
 * Paints a round tank into images and checks its level, its value text and the turning of that
 * text. Tank gives the body, the level and the page different colours, so that counting pixels by
 * colour measures the level; the text tests instead paint body and level white, so that what is
 * not white is text. The level test writes the value field directly, while the text tests go
 * through SetCurrentValue and so have a text to draw.
 */
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvuserproperties.h"
#include "shapes/hmi/gvwaterroundshape.h"
#include "hmipixels.h"

#include <QtTest/QtTest>

using namespace HmiPixels;

namespace {

const QRgb kEmpty = qRgb(0, 255, 0);
const QRgb kFilled = qRgb(255, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

// A tank (0, 0)-(59, 199): green when empty, red where filled, no outline.
struct Tank
{
    Tank()
    {
        // The far edges are left out when painting, so this rectangle gives columns 0 to 58 and
        // rows 0 to 198.
        shape.NbcSetSnapRect(GVPRect(0, 0, 59, 199));
        shape.SetLineWidth(0);
        shape.SetShadowColor(GVPColor(0x00FF00));
        shape.SetBkColor(GVPColor(0xFF0000));
        shape.SetBrushType(1);
    }
    QImage paint()
    {
        shape.DoPreProp();
        return draw(80, 220, [this](FXPainter& p) { shape.DoDraw(p); });
    }
    CGVWaterRoundShape shape;
};

} // namespace

// The round tank: its level and value text, drawn into images.
class tst_GVWaterRoundShape : public QObject
{
    Q_OBJECT

private slots:
    void constructed();
    void level_data();
    void level();
    void textOnlyWithALevel_data();
    void textOnlyWithALevel();
    void textTurnsWithTheShapeInWholeDegrees();
};

void tst_GVWaterRoundShape::constructed()
{
    CGVWaterRoundShape tank;
    QCOMPARE(tank.GetCurrentValue(), 20.0);
    QCOMPARE(tank.m_szPreferred, GVPSize(60, 200));
    QCOMPARE(int(tank.GetObjIdentifier()), 126);
}

void tst_GVWaterRoundShape::level_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QRect>("filled");
    // 20 of 100 fills rows 160 to 198, which is 39 of the 199 rows: the exact share would be 39.8,
    // and the part of a row is cut off.
    QTest::newRow("initial value 20") << 0.0 << 100.0 << 20.0 << 0 << QRect(QPoint(0, 160), QPoint(58, 198));
    QTest::newRow("half from the left") << 0.0 << 100.0 << 50.0 << 1 << QRect(QPoint(0, 0), QPoint(28, 198));
    QTest::newRow("2 fills") << 0.0 << 100.0 << 2.0 << 0 << QRect(QPoint(0, 196), QPoint(58, 198));
    QTest::newRow("1.9 empty") << 0.0 << 100.0 << 1.9 << 0 << QRect();
    QTest::newRow("1 empty") << 0.0 << 100.0 << 1.0 << 0 << QRect();
    QTest::newRow("0 empty") << 0.0 << 100.0 << 0.0 << 0 << QRect();
    // Measured from the minimum: empty at the minimum, full at the maximum.
    QTest::newRow("range 50..150 at its minimum") << 50.0 << 150.0 << 50.0 << 0 << QRect();
    QTest::newRow("range 50..150 at 100") << 50.0 << 150.0 << 100.0 << 0 << QRect(QPoint(0, 100), QPoint(58, 198));
    QTest::newRow("range 50..150 at its maximum") << 50.0 << 150.0 << 150.0 << 0 << QRect(QPoint(0, 0), QPoint(58, 198));
    QTest::newRow("truncated empty range") << 0.2 << 0.9 << 20.0 << 0 << QRect();
}

void tst_GVWaterRoundShape::level()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, value);
    QFETCH(int, orientation);
    QFETCH(QRect, filled);
    Tank t;
    t.shape.SetMinValue(min);
    t.shape.SetMaxValue(max);
    // The tank declares no default for its orientation: the designer adds it.
    FANY kind;
    kind.nKind = 2;
    kind.nVal = orientation;
    t.shape.AddNewPropertyPtr(new CGVUserProperties(P_ID_BORDER_TYPE, kind));
    t.shape.m_dCurrentValue = value;
    const QImage image = t.paint();
    QCOMPARE(bounds(image, kFilled), filled);
    // Bounds alone would miss holes; the count makes the level a solid rectangle, and gives 0 for
    // a null one.
    QCOMPARE(count(image, kFilled), filled.width() * filled.height());
    // The two colours must fill all 59 x 199 = 11741 pixels, so neither an outline nor a text may
    // show over the body here.
    QCOMPARE(count(image, kEmpty) + count(image, kFilled), 59 * 199);
}

void tst_GVWaterRoundShape::textOnlyWithALevel_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("text");
    QTest::newRow("2 shows its text") << 2.0 << true;
    QTest::newRow("1.9 shows none") << 1.9 << false;
    QTest::newRow("0 shows none") << 0.0 << false;
}

void tst_GVWaterRoundShape::textOnlyWithALevel()
{
    QFETCH(double, value);
    QFETCH(bool, text);
    Tank t;
    // White body and level, black text: only the text leaves a mark.
    t.shape.SetShadowColor(GVPColor(0xFFFFFF));
    t.shape.SetBkColor(GVPColor(0xFFFFFF));
    t.shape.SetFontColor(GVPColor(0x000000));
    t.shape.SetCurrentValue(value);
    // The text exists whatever the value, so an unmarked image at 1.9 comes from the drawing
    // leaving it out.
    QVERIFY(!t.shape.GetEditText().isEmpty());
    const QImage image = t.paint();
    // Holds in both directions: some pixel must differ from white at 2, and not one may at 1.9 or
    // 0.
    QCOMPARE(count(image, kWhite) < image.width() * image.height(), text);
}

void tst_GVWaterRoundShape::textTurnsWithTheShapeInWholeDegrees()
{
    auto textAt = [](long angle) {
        Tank t;
        t.shape.SetShadowColor(GVPColor(0xFFFFFF));
        t.shape.SetBkColor(GVPColor(0xFFFFFF));
        t.shape.SetCurrentValue(50);
        // Only the text is judged: the body is white on white.
        t.shape.m_aGeo.rotation = angle;
        return t.paint();
    };
    const QImage upright = textAt(0);
    // Rotation counts hundredths of a degree. 4599 is 45.99 degrees and must draw as 4500 does, so
    // the fraction is dropped, not rounded; 4600 is the next whole degree and differs.
    const QImage turned = textAt(4599);
    QVERIFY(count(upright, kWhite) < upright.width() * upright.height());
    QVERIFY(turned != upright);
    QCOMPARE(turned, textAt(4500));
    QVERIFY(turned != textAt(4600));
}

QTEST_MAIN(tst_GVWaterRoundShape)
#include "tst_gvwaterroundshape.moc"
