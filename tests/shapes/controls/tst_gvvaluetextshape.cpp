/*
 * Checks the value, time and moving text shapes at three levels: the strings they build, the
 * scroll state after chosen steps, and the pixels they paint. String and state tests call
 * SetCurrentValue, ClockText or StepText directly; pixel tests paint into an image and probe
 * points or count pure colours. Painting a time or moving text reads a replaceable clock, so
 * clockPixels and movingTextPixels install their own first, and cleanup() takes it off after each
 * test. A moving text takes its steps while it is painted, so paints and clock together decide
 * where it stands.
 */
#include "kernel/geometry/gvpcolor.h"
#include "kernel/items/fany.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvuserproperties.h"
#include "kernel/view/gvxpaintinforec.h"
#include "shapes/controls/gvmovetextshape.h"
#include "shapes/controls/gvtimetextshape.h"
#include "shapes/controls/gvvaluetextshape.h"
#include "tests/kernel/painter/paintertesthelpers.h"

#include <QtCore/QDateTime>
#include <QtCore/QProcess>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

#include <cmath>

namespace {

// Tries to write an existing property first; when PutPropValue reports failure, a new property
// with the value is added. The id is cut to 16 bits there, so ids must fit in that range.
void setProp(CGVDrawShape& shape, int id, const FANY& value)
{
    if (!shape.PutPropValue(id, value))
        shape.AddNewPropertyPtr(new CGVUserProperties(quint16(id), value));
}

FANY textValue(const QString& s)
{
    FANY v;
    v.nKind = 1;
    v.strVal = s;
    return v;
}

FANY intValue(int n)
{
    FANY v;
    v.nKind = 2;
    v.nVal = n;
    return v;
}

FANY boolValue(bool b)
{
    FANY v;
    v.nKind = 0;
    v.bVal = b ? 1 : 0;
    return v;
}

QImage paintShape(const CGVDrawShape& shape, int w = 160, int h = 70)
{
    QImage image = Canvas(w, h);
    // Paint is called on a const shape, yet a moving text can advance its scroll state in it;
    // movingTextPixels counts on that.
    PaintOnShapePainter(image, [&](FXPainter& painter) { shape.Paint(painter, GVXPaintInfoRec()); });
    return image;
}

QRgb rgbAt(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

QDateTime fixedNow()
{
    // A Wednesday.
    return QDateTime(QDate(2024, 3, 6), QTime(9, 5, 7));
}

qint64 gMsecs = 0;

QDateTime steppingNow()
{
    return QDateTime::fromMSecsSinceEpoch(gMsecs);
}

} // namespace

// The value text, the time text and the moving text.
class tst_GVValueTextShape : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { GVSetTextShapeClock(nullptr); }
    void formatsAgainstPython_data();
    void formatsAgainstPython();
    void readsItsTextBack();
    void initialLook();
    void frameStyles_data();
    void frameStyles();
    void rotatedRaisedFrameStaysUnrotated();
    void clockLine_data();
    void clockLine();
    void clockPixels();
    void movingTextSampleRun();
    void movingTextLeftwards();
    void movingTextWithoutWidthDoesNotFail_data();
    void movingTextWithoutWidthDoesNotFail();
    void movingTextPixels();
    void movingTextReadResets();
};

void tst_GVValueTextShape::formatsAgainstPython_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    // The decimals column is the number of characters behind the point in the format: ####.##
    // gives 2 and #. gives 0.
    QTest::newRow("default 3.14159") << "####.##" << 3.14159 << 2;
    QTest::newRow("default 12") << "####.##" << 12.0 << 2;
    QTest::newRow("default -0.126") << "####.##" << -0.126 << 2;
    QTest::newRow("no point 3.7") << "####" << 3.7 << 0;
    QTest::newRow("three decimals 2") << "#.###" << 2.0 << 3;
    QTest::newRow("0.000") << "0.000" << 1234.56789 << 3;
    QTest::newRow("point at the end") << "#." << 9.5 << 0;
    // An empty format falls back to two decimals, while #### without a point gives none.
    QTest::newRow("empty format") << "" << 2.0 << 2;
    QTest::newRow("a choice list") << "on|off.x" << 1.25 << 1;
    QTest::newRow("large") << "#.#" << 123456789.06 << 1;
}

void tst_GVValueTextShape::formatsAgainstPython()
{
    QFETCH(QString, format);
    QFETCH(double, value);
    QFETCH(int, decimals);
    CGVValueTextShape shape;
    setProp(shape, P_ID_EXT_CHOICELIST, textValue(format));
    shape.SetCurrentValue(value);
    QProcess py;
    // Python formats the same number as the reference. Seventeen significant digits are enough to
    // carry a double over as text unchanged. Without an interpreter at this path the wait fails
    // and so does the test.
    py.start(QStringLiteral("/usr/bin/python3"),
             { QStringLiteral("-c"), QStringLiteral("import sys; print('%.*f' % (int(sys.argv[1]), float(sys.argv[2])))"),
               QString::number(decimals), QString::number(value, 'g', 17) });
    QVERIFY(py.waitForFinished(10000));
    QCOMPARE(shape.m_strCaption, QString::fromLatin1(py.readAllStandardOutput()).trimmed());
}

void tst_GVValueTextShape::readsItsTextBack()
{
    CGVValueTextShape shape;
    QCOMPARE(shape.m_strCaption, QStringLiteral("Label"));
    // No number yet: any value shown first differs from it, 0 too.
    QVERIFY(std::isnan(shape.GetCurrentValue()));
    // The caption is rounded to two decimals and GetCurrentValue reads the caption, so 2.345 comes
    // back as 2.35. QCOMPARE allows doubles only a tiny relative difference, far below that gap.
    shape.SetCurrentValue(2.345);
    QCOMPARE(shape.m_strCaption, QStringLiteral("2.35"));
    // The value read back is the text's, not the value stored.
    QCOMPARE(shape.GetCurrentValue(), 2.35);
}

void tst_GVValueTextShape::initialLook()
{
    CGVValueTextShape shape;
    QCOMPARE(shape.GetCheckStyle(), 0);
    shape.DoInit();
    QCOMPARE(shape.GetStateString(), QStringLiteral("Style1@Style2@Style3@Style4@Style5"));
    QCOMPARE(quint32(shape.GetFontColor()), 0xFFFF00u);
    QCOMPARE(shape.GetEckenradius(), 2L);
    shape.DoSubMenuChange(3, QStringLiteral("Style4"));
    QCOMPARE(shape.GetCheckStyle(), 3);
    // The second byte starts with all bits set; ending at 0x61 shows that TakeObjInfo clears bits
    // there and does not only add them.
    quint8 info[3] = { 0, 0xFF, 0 };
    shape.TakeObjInfo(info);
    QCOMPARE(int(info[0]), 0x0C);
    QCOMPARE(int(info[1]), 0x61);
}

void tst_GVValueTextShape::frameStyles_data()
{
    // Frame 10..110 x 10..50, filled blue; the text is empty.
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("style");
    QTest::addColumn<QPoint>("filled");
    QTest::addColumn<QPoint>("empty");
    QTest::addColumn<QPoint>("shadow");
    // A null point means no check, so the point 0,0 itself cannot be tested. Radius 0 wins over
    // the style: styles 1 and 3 give the same plain rectangle.
    QTest::newRow("radius 0: plain rectangle for style 1") << 0 << 1 << QPoint(12, 12) << QPoint(112, 52) << QPoint();
    QTest::newRow("radius 0: plain rectangle for style 3") << 0 << 3 << QPoint(12, 12) << QPoint(112, 52) << QPoint();
    QTest::newRow("style 0: rounded outline") << 2 << 0 << QPoint(12, 12) << QPoint(112, 52) << QPoint();
    // The frame is 40 high, so the capsule's left end is an arc of radius 20 about 30,30; the
    // corner point 12,12 is about 25 away and stays white.
    QTest::newRow("style 1: capsule") << 2 << 1 << QPoint(60, 30) << QPoint(12, 12) << QPoint();
    QTest::newRow("style 2: circle") << 2 << 2 << QPoint(60, 30) << QPoint(20, 30) << QPoint();
    QTest::newRow("style 3: raised rectangle") << 2 << 3 << QPoint(14, 14) << QPoint(115, 30) << QPoint(111, 51);
    QTest::newRow("style 4: raised capsule") << 2 << 4 << QPoint(60, 30) << QPoint(12, 12) << QPoint(60, 51);
    QTest::newRow("style 7: no frame") << 2 << 7 << QPoint() << QPoint(60, 30) << QPoint();
}

void tst_GVValueTextShape::frameStyles()
{
    QFETCH(int, radius);
    QFETCH(int, style);
    QFETCH(QPoint, filled);
    QFETCH(QPoint, empty);
    QFETCH(QPoint, shadow);
    CGVValueTextShape shape;
    shape.NbcSetLogicRect(GVPRect(10, 10, 110, 50));
    shape.NbcSetText(QString());
    shape.SetBkColor(GVPColor(0x0000FF));
    shape.SetBrushType(1);
    shape.DoPreProp();
    shape.NbcSetEckenradius(radius);
    shape.SetCheckStyle(style);
    const QImage image = paintShape(shape);
    if (!filled.isNull())
        QCOMPARE(rgbAt(image, filled.x(), filled.y()), 0x0000FFu);
    QCOMPARE(rgbAt(image, empty.x(), empty.y()), 0xFFFFFFu);
    if (!shadow.isNull())
        QCOMPARE(rgbAt(image, shadow.x(), shadow.y()), 0x484848u);
}

void tst_GVValueTextShape::rotatedRaisedFrameStaysUnrotated()
{
    CGVValueTextShape shape;
    shape.NbcSetLogicRect(GVPRect(40, 40, 120, 80));
    shape.NbcSetText(QString());
    shape.SetBkColor(GVPColor(0x0000FF));
    shape.SetBrushType(1);
    shape.DoPreProp();
    // frameStyles lists radius 0 with style 3 as a plain rectangle; once rotated, the shape still
    // gets the raised form and its shadow.
    shape.NbcSetEckenradius(0);
    shape.SetCheckStyle(3);
    const double a = 30 * M_PI / 180;
    // The angle goes in as hundredths of a degree, 3000 for 30, along with its sine and cosine;
    // 80,60 is the centre of the rectangle.
    shape.NbcRotate(GVPPoint(80, 60), 3000, std::sin(a), std::cos(a));
    const QImage image = paintShape(shape, 200, 140);
    // The raised rectangle and its shadow sit on the unrotated logic rectangle.
    const GVPRect& r = shape.m_rcText;
    QCOMPARE(rgbAt(image, r.left + 2, r.top + 2), 0x0000FFu);
    QCOMPARE(rgbAt(image, r.right + 1, r.bottom + 1), 0x484848u);
}

void tst_GVValueTextShape::clockLine_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("line");
    QTest::newRow("0") << 0 << "09:05:07";
    QTest::newRow("1") << 1 << "2024-03-06 09:05:07";
    // The Chinese names rest on the form in force at the start, as no test here sets one.
    QTest::newRow("2") << 2 << QStringLiteral("09:05:07 星期三");
    QTest::newRow("3") << 3 << QStringLiteral("2024-03-06 09:05:07 星期三");
    QTest::newRow("4") << 4 << "09:05:07";
}

void tst_GVValueTextShape::clockLine()
{
    QFETCH(int, style);
    QFETCH(QString, line);
    CGVTimeTextShape shape;
    shape.SetCheckStyle(style);
    QCOMPARE(shape.ClockText(fixedNow()), line);
}

void tst_GVValueTextShape::clockPixels()
{
    GVSetTextShapeClock(&fixedNow);
    for (int style = 0; style < 4; ++style) {
        CGVTimeTextShape shape;
        shape.NbcSetLogicRect(GVPRect(0, 0, 300, 40));
        shape.SetLineColor(GVPColor(0xFF0000));
        shape.SetCheckStyle(style);
        const QImage image = paintShape(shape, 300, 40);
        // The same line drawn by Qt in the frame shrunk by 2, centred.
        QImage expected = Canvas(300, 40);
        {
            QPainter p(&expected);
            p.setPen(QColor(255, 0, 0));
            p.setFont(shape.GetDrawFont());
            p.drawText(QRectF(2, 2, 296, 36), Qt::AlignHCenter | Qt::AlignVCenter, shape.ClockText(fixedNow()));
        }
        // Only pure red pixels count, so blended glyph edges are left out, and the 3 pixel margin
        // keeps the edge of the frame out of the comparison.
        int red = 0, mismatched = 0;
        for (int y = 3; y < 37; ++y)
            for (int x = 3; x < 297; ++x) {
                const bool a = rgbAt(image, x, y) == 0xFF0000u;
                const bool b = rgbAt(expected, x, y) == 0xFF0000u;
                red += a;
                mismatched += a != b;
            }
        // Two images without text would match as well, so some red has to be there.
        QVERIFY2(red > 20, qPrintable(QString::number(style)));
        QCOMPARE(mismatched, 0);
    }
}

void tst_GVValueTextShape::movingTextSampleRun()
{
    // Ten characters of width 10 in a frame whose available width is 300.
    CGVMoveTextShape shape;
    shape.NbcSetText(QStringLiteral("0123456789"));
    shape.SetCheckStyle(0);
    // StepText takes 4 off the frame's 304, so the available width is 300. An offset of 300 is the
    // last position; the next step starts again at minus the text width, -100.
    shape.m_nOffset = 300;
    shape.m_strShown = QString();
    shape.StepText(100, 12, 304, 30);
    QCOMPARE(shape.m_nOffset, -100);
    QVERIFY(!shape.m_rcShown.isValid());
    QCOMPARE(shape.m_nCharWidth, 10);
    // One step is one character, 100 / 10 = 10 pixels. At x = -30 the last 7 characters show in 0
    // to 69; at x = 250 the first 5 show in 250 to 299; at 300 none is left.
    for (int x = -90; x <= 300; x += 10) {
        shape.StepText(100, 12, 304, 30);
        QCOMPARE(shape.m_nOffset, x);
        QString shown;
        int left = x, right = x + 99;
        if (x < 0) {
            shown = QStringLiteral("0123456789").right((x + 100) / 10);
            left = 0;
            right = shown.size() * 10 - 1;
        } else if (x <= 200) {
            shown = QStringLiteral("0123456789");
        } else {
            shown = QStringLiteral("0123456789").left(10 - (x - 200) / 10);
            right = x + shown.size() * 10 - 1;
        }
        QCOMPARE(shape.m_strShown, shown);
        if (!shown.isEmpty()) {
            QCOMPARE(shape.m_rcShown.left(), left);
            QCOMPARE(shape.m_rcShown.right(), right);
        }
        QCOMPARE(shape.m_rcShown.top(), (26 - 12) / 2);
        QCOMPARE(shape.m_rcShown.height(), 12);
    }
    // Past W it starts again from -100.
    shape.StepText(100, 12, 304, 30);
    QCOMPARE(shape.m_nOffset, -100);
    QVERIFY(shape.m_strShown.isEmpty());
}

void tst_GVValueTextShape::movingTextLeftwards()
{
    CGVMoveTextShape shape;
    shape.NbcSetText(QStringLiteral("0123456789"));
    shape.SetCheckStyle(1);
    // After reading: the offset walks from 0 towards -tw with nothing shown,
    // and wraps on reaching it.
    shape.m_strShown = QString();
    // The loop covers -10 to -90; the next step would reach -100, the text's full width, and wraps
    // instead.
    for (int x = -10; x > -100; x -= 10) {
        shape.StepText(100, 12, 304, 30);
        QCOMPARE(shape.m_nOffset, x);
        QVERIFY(shape.m_strShown.isEmpty());
    }
    shape.StepText(100, 12, 304, 30);
    // Wrapped to a multiple of the step past W.
    QCOMPARE(shape.m_nOffset, 310);
    // Just after the wrap the whole text is held, though 310 is beyond the available width; at 290
    // the rectangle is one character wide, 290 to 299.
    QCOMPARE(shape.m_strShown, QStringLiteral("0123456789"));
    shape.StepText(100, 12, 304, 30);
    QCOMPARE(shape.m_nOffset, 300);
    shape.StepText(100, 12, 304, 30);
    QCOMPARE(shape.m_nOffset, 290);
    QCOMPARE(shape.m_rcShown.left(), 290);
    QCOMPARE(shape.m_rcShown.right(), 299);
}

void tst_GVValueTextShape::movingTextWithoutWidthDoesNotFail_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("style");
    QTest::newRow("empty text rightwards") << "" << 0 << 0;
    QTest::newRow("empty text leftwards") << "" << 0 << 1;
    // Three characters in a width of 2 give 2 / 3 = 0 by integer division, a step that would never
    // move; an empty text gives a character count of 0 to divide by.
    QTest::newRow("step width 0 rightwards") << "abc" << 2 << 0;
    QTest::newRow("step width 0 leftwards") << "abc" << 2 << 1;
}

void tst_GVValueTextShape::movingTextWithoutWidthDoesNotFail()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(int, style);
    CGVMoveTextShape shape;
    shape.NbcSetText(text);
    shape.SetCheckStyle(style);
    for (int i = 0; i < 5; ++i)
        shape.StepText(width, 12, 304, 30);
    QCOMPARE(shape.m_nOffset, 0);
    // Painted: nothing but the background.
    shape.NbcSetLogicRect(GVPRect(0, 0, 100, 30));
    shape.m_nLastStep = 0;
    QVERIFY(!paintShape(shape).isNull());
}

void tst_GVValueTextShape::movingTextPixels()
{
    gMsecs = 1000000;
    GVSetTextShapeClock(&steppingNow);
    CGVMoveTextShape shape;
    QCOMPARE(shape.m_dStepInterval, 0.5);
    shape.NbcSetLogicRect(GVPRect(0, 0, 300, 30));
    shape.NbcSetText(QStringLiteral("IIIIIIIIII"));
    shape.SetBkColor(GVPColor(0x00FF00));
    shape.SetFontColor(GVPColor(0xFF0000));
    shape.SetCheckStyle(0);
    shape.DoPreProp();
    // No step before the interval has passed: the background alone.
    QImage image = paintShape(shape, 300, 30);
    QCOMPARE(rgbAt(image, 150, 15), 0x00FF00u);
    bool red = false;
    for (int x = 0; x < 300 && !red; ++x)
        for (int y = 0; y < 30 && !red; ++y)
            red = rgbAt(image, x, y) == 0xFF0000u;
    QVERIFY(!red);
    // Steps until the text stands whole in the frame; it is drawn in R only.
    for (int i = 0; i < 40 && !(shape.m_strShown.size() == 10 && shape.m_nOffset > 0); ++i) {
        // 600 ms is longer than the interval of 0.5 seconds, so a step is due at each paint. The
        // limit of 40 turns ends the loop even if the text never stands whole.
        gMsecs += 600;
        image = paintShape(shape, 300, 30);
    }
    // Each pure red pixel is sorted by whether the rectangle from the last step holds it; the
    // inside count must be above 0, or an unpainted text would pass.
    const QRect r = shape.m_rcShown;
    int inside = 0, outside = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 300; ++x)
            if (rgbAt(image, x, y) == 0xFF0000u)
                ++(r.contains(x, y) ? inside : outside);
    QVERIFY(inside > 0);
    QCOMPARE(outside, 0);
    // With no fill the frame's own fill shows behind the text.
    setProp(shape, P_ID_TRANSPARENT, boolValue(true));
    CGVRectShape frame;
    frame.NbcSetLogicRect(GVPRect(0, 0, 300, 30));
    frame.SetBkColor(GVPColor(0x00FF00));
    setProp(frame, P_ID_TRANSPARENT, boolValue(true));
    frame.DoPreProp();
    image = paintShape(shape, 300, 30);
    QCOMPARE(rgbAt(image, 150, 2), rgbAt(paintShape(frame, 300, 30), 150, 2));
}

void tst_GVValueTextShape::movingTextReadResets()
{
    CGVMoveTextShape shape;
    shape.NbcSetLogicRect(GVPRect(0, 0, 300, 30));
    shape.NbcSetText(QStringLiteral("abc"));
    // These stand for a scroll in progress. The record is read back into the same object, so the
    // reset must come from ReadData and not from a constructor.
    shape.m_nOffset = 77;
    shape.m_nCharsPerStep = 3;
    shape.m_strShown = QStringLiteral("bc");
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        shape.WriteData(out);
    }
    QDataStream in(bytes);
    shape.ReadData(in);
    QCOMPARE(shape.m_nOffset, 0);
    QCOMPARE(shape.m_nCharsPerStep, 1);
    QVERIFY(shape.m_strShown.isEmpty());
    QCOMPARE(shape.m_strCaption, QStringLiteral("abc"));
}

QTEST_MAIN(tst_GVValueTextShape)
#include "tst_gvvaluetextshape.moc"
