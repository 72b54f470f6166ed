/*
 * Checks the mapping between logical units and pixels from the bottom up: the shared mode object,
 * fraction building, the integer scaling helpers, then the conversions a painter offers. A mode is
 * turned into a scale per axis, a threshold is worked out from scale and resolution, and the
 * threshold decides whether a value takes the plain or the big-integer path; both must round
 * alike. Much of the rest guards the edges: scales that are no proper fractions, a resolution of
 * 0, overflow, null modes and inclusive rectangle edges. The last test compares the helpers with a
 * table of exact results read from a file.
 */
#include "kernel/geometry/yplpolypolygon.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/painter/mapmode.h"

#include <QtCore/QDataStream>
#include <QtTest/QtTest>

namespace {

// A fraction as a hostile or old stream may carry it, not reduced or checked.
YPLFraction RawFraction(qint32 nNum, qint32 nDen)
{
    // Written and read back with the stream's default settings, numerator first, so the parts
    // arrive as given. The 1/1 set below is overwritten by the read.
    QByteArray aBytes;
    {
        QDataStream aOut(&aBytes, QIODevice::WriteOnly);
        aOut << nNum << nDen;
    }
    QDataStream aIn(aBytes);
    YPLFraction aFrac(1, 1);
    aIn >> aFrac;
    return aFrac;
}

// A painter with a screen resolution, as the off-screen painters get one.
class ResolutionPainter : public GVBasePainter
{
public:
    // Sets the same resolution on both axes; a plain GVBasePainter has none, and its explicit
    // conversions come out as 0.
    explicit ResolutionPainter(qint64 nDPI)
    {
        mnDPIX = mnDPIY = nDPI;
    }
};

} // namespace

class tst_MapMode : public QObject
{
    Q_OBJECT

private slots:
    void sharingAndCopyOnWrite();
    void isDefault();
    void makeFraction_data();
    void makeFraction();
    void hostileScalesEnd_data();
    void hostileScalesEnd();
    void resolutionAndLogicToPixel_data();
    void resolutionAndLogicToPixel();
    void bigIntegerPathAgrees_data();
    void bigIntegerPathAgrees();
    void unitConversion_data();
    void unitConversion();
    void scaleFunctions_data();
    void scaleFunctions();
    void logicToLogicModes();
    void painterConversions();
    void explicitModeConversions();
    void exactAgainstPythonFractions_data();
    void exactAgainstPythonFractions();
};

void tst_MapMode::sharingAndCopyOnWrite()
{
    MapMode a(MAP_MM), b(MAP_MM);
    // Two fresh modes of the same unit point at one shared data object.
    QCOMPARE(a.ImplGetImpl(), b.ImplGetImpl());
    QVERIFY(a.IsSimple());
    // The setter has to detach b first, or a would move its origin too.
    b.SetOrigin(GVPPoint(5, 6));
    QVERIFY(a.ImplGetImpl() != b.ImplGetImpl());
    QCOMPARE(a.GetOrigin(), GVPPoint(0, 0));
    QCOMPARE(b.GetOrigin(), GVPPoint(5, 6));
    QVERIFY(!b.IsSimple());
    MapMode c(b);
    QCOMPARE(c.ImplGetImpl(), b.ImplGetImpl());
    // The same for an explicit copy: c shares with b up to here, then goes its own way.
    c.SetScaleX(YPLFraction(1, 2));
    QCOMPARE(b.GetScaleX(), YPLFraction(1, 1));
    b = c;
    QCOMPARE(b.GetScaleX(), YPLFraction(1, 2));
    // Self-assignment must not release the data that is still needed.
    b = b;
    QCOMPARE(b.GetScaleX(), YPLFraction(1, 2));
    MapMode d(MAP_MM);
    // Any call of the setter ends the simple state, even one that sets the value already there.
    // Comparison goes by the values, so d still equals a.
    d.SetOrigin(GVPPoint(0, 0));
    QVERIFY(d == a); // equal values, though no longer simple
    QVERIFY(!d.IsSimple());
}

void tst_MapMode::isDefault()
{
    QVERIFY(MapMode().IsDefault());
    QVERIFY(MapMode(MAP_PIXEL, GVPPoint(0, 0), YPLFraction(1, 1), YPLFraction(1, 1)).IsDefault());
    // 2/2 has the value 1 but isn't stored as 1/1, and the test for the default goes by the stored
    // parts.
    QVERIFY(!MapMode(MAP_PIXEL, GVPPoint(0, 0), RawFraction(2, 2), YPLFraction(1, 1)).IsDefault());
    QVERIFY(!MapMode(MAP_MM).IsDefault());
}

void tst_MapMode::makeFraction_data()
{
    QTest::addColumn<qint64>("p1");
    QTest::addColumn<qint64>("p2");
    QTest::addColumn<qint64>("q1");
    QTest::addColumn<qint64>("q2");
    QTest::addColumn<double>("value");
    // The arguments stand for p1 * p2 / (q1 * q2): 3 * 5 / (4 * 7) = 15/28. An odd number of
    // negative arguments makes the result negative.
    QTest::newRow("plain") << qint64(3) << qint64(5) << qint64(4) << qint64(7) << 15.0 / 28;
    QTest::newRow("negative") << qint64(-3) << qint64(5) << qint64(4) << qint64(7) << -15.0 / 28;
    QTest::newRow("two negatives") << qint64(-3) << qint64(5) << qint64(-4) << qint64(7) << 15.0 / 28;
    QTest::newRow("too big halves until it fits")
        << qint64(3000000007LL) << qint64(2000000011LL) << qint64(1000000007LL) << qint64(1500000001LL)
        << (3000000007.0 * 2000000011.0) / (1000000007.0 * 1500000001.0);
}

void tst_MapMode::makeFraction()
{
    QFETCH(qint64, p1);
    QFETCH(qint64, p2);
    QFETCH(qint64, q1);
    QFETCH(qint64, q2);
    QFETCH(double, value);
    const YPLFraction f = ImplMakeFraction(p1, p2, q1, q2);
    QVERIFY(f.IsValid());
    // Halving drops low bits, so large inputs are held to a relative error of one millionth. The
    // small rows never need it and must give exactly 15 over 28, with the sign in the numerator.
    QVERIFY(qAbs(double(f) - value) <= 1e-6 * qAbs(value));
    if (qAbs(p1) < 10) {
        QCOMPARE(f.GetNumerator(), long(value < 0 ? -15 : 15));
        QCOMPARE(f.GetDenominator(), 28L);
    }
}

void tst_MapMode::hostileScalesEnd_data()
{
    QTest::addColumn<qint32>("num");
    QTest::addColumn<qint32>("den");
    QTest::newRow("zero denominator") << 5 << 0;
    QTest::newRow("negative denominator") << 5 << -3;
    QTest::newRow("zero over zero") << 0 << 0;
    QTest::newRow("invalid marker") << 0 << -1;
}

void tst_MapMode::hostileScalesEnd()
{
    QFETCH(qint32, num);
    QFETCH(qint32, den);
    // As written the resolution loop halves for ever on these; it must end
    // and keep every later conversion free of divisions by zero.
    const MapMode aMode(MAP_MM, GVPPoint(0, 0), RawFraction(num, den), RawFraction(num, den));
    ImplMapRes r;
    ImplCalcMapResolution(aMode, 96, 96, r);
    // The scale is used as a divisor in one direction and the denominator in the other, so neither
    // may be 0; the denominator must also be positive.
    QVERIFY(r.mnMapScNumX != 0 && r.mnMapScDenomX > 0);
    QVERIFY(r.mnMapScNumY != 0 && r.mnMapScDenomY > 0);
    // A zero among the divisors has to give a fraction marked invalid instead of a division.
    QVERIFY(!ImplMakeFraction(1, 1, 0, 7).IsValid());
    GVBasePainter aPainter;
    const GVPPoint p = aPainter.LogicToPixel(GVPPoint(100, 100), aMode);
    // The fallback scale is the smallest one: everything maps to the origin.
    QCOMPARE(p, GVPPoint(0, 0));
    // The way back divides by the scale, so this is where a zero numerator would strike.
    QCOMPARE(aPainter.PixelToLogic(p, aMode), GVPPoint(0, 0));
    QCOMPARE(GVBasePainter::LogicToLogic(GVPPoint(10, 10), aMode, MapMode(MAP_CM)), GVPPoint(0, 0));
}

void tst_MapMode::resolutionAndLogicToPixel_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<qint64>("logic");
    QTest::addColumn<qint64>("pixel");
    // 10 mm * 96 dpi * 5 / 127 = 37.8, rounded to 38. The negative row must mirror it to -38 and
    // not round towards zero or upwards.
    QTest::newRow("10 mm at 96 dpi") << int(MAP_MM) << qint64(10) << qint64(38);
    QTest::newRow("-10 mm at 96 dpi") << int(MAP_MM) << qint64(-10) << qint64(-38);
    QTest::newRow("1 inch") << int(MAP_INCH) << qint64(1) << qint64(96);
    QTest::newRow("72 points") << int(MAP_POINT) << qint64(72) << qint64(96);
    QTest::newRow("1440 twips") << int(MAP_TWIP) << qint64(1440) << qint64(96);
    // In pixel mode the resolution has no part in the result.
    QTest::newRow("pixels stay") << int(MAP_PIXEL) << qint64(123) << qint64(123);
}

void tst_MapMode::resolutionAndLogicToPixel()
{
    QFETCH(int, unit);
    QFETCH(qint64, logic);
    QFETCH(qint64, pixel);
    ImplMapRes r;
    ImplCalcMapResolution(MapMode(MapUnit(unit)), 96, 96, r);
    if (unit == MAP_MM) {
        // The scale is inches per unit: 1 mm is 1 / 25.4 inch, reduced to 5/127.
        QCOMPARE(r.mnMapScNumX, qint64(5));
        QCOMPARE(r.mnMapScDenomX, qint64(127));
    }
    ImplThresholdRes t;
    // Needs the finished scale in r, so it comes after the resolution step; it gives a limit for
    // each direction.
    ImplCalcBigIntThreshold(96, 96, r, t);
    QCOMPARE(ImplLogicToPixel(logic, 96, r.mnMapScNumX, r.mnMapScDenomX, t.mnThresLogToPixX), pixel);
    const qint64 back = ImplPixelToLogic(pixel, 96, r.mnMapScNumX, r.mnMapScDenomX, t.mnThresPixToLogX);
    // A pixel is coarser than some units, so the way back needn't be exact. The allowance is 1 or
    // a twentieth of the value, whichever is larger: 1 for 10 mm, 72 for 1440 twips.
    QVERIFY(qAbs(back - logic) <= qMax<qint64>(1, qAbs(logic) / 20));
}

void tst_MapMode::bigIntegerPathAgrees_data()
{
    QTest::addColumn<qint64>("n");
    QTest::newRow("positive") << qint64(123456);
    QTest::newRow("negative") << qint64(-98765);
    QTest::newRow("half case") << qint64(127);
}

void tst_MapMode::bigIntegerPathAgrees()
{
    QFETCH(qint64, n);
    // Threshold 0 forces the big-integer path; it must round the same way.
    QCOMPARE(ImplLogicToPixel(n, 96, 5, 127, 0), ImplLogicToPixel(n, 96, 5, 127, 1LL << 40));
    QCOMPARE(ImplPixelToLogic(n, 96, 5, 127, 0), ImplPixelToLogic(n, 96, 5, 127, 1LL << 40));
    // A negative scale puts the sign in the divisor, where the two paths could round apart.
    QCOMPARE(ImplPixelToLogic(n, 96, -5, 127, 0), ImplPixelToLogic(n, 96, -5, 127, 1LL << 40));
    QCOMPARE(ImplPixelToLogic(5, 0, 5, 127, 1000), qint64(0)); // no resolution, no division
}

void tst_MapMode::unitConversion_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<qint64>("expected");
    // The expected values fit 72 pixels to the inch, with no painter's resolution involved: 100 *
    // 25.4 / 72 = 35.3 gives 35, and 10 * 72 / 25.4 = 28.3 gives 28.
    QTest::newRow("100 pixels to mm") << qint64(100) << int(MAP_PIXEL) << int(MAP_MM) << qint64(35);
    QTest::newRow("10 mm to pixels") << qint64(10) << int(MAP_MM) << int(MAP_PIXEL) << qint64(28);
    QTest::newRow("same unit keeps 0") << qint64(0) << int(MAP_MM) << int(MAP_MM) << qint64(0);
    QTest::newRow("mm to pixel of 0") << qint64(0) << int(MAP_MM) << int(MAP_PIXEL) << qint64(0);
    QTest::newRow("1 inch to twips") << qint64(1) << int(MAP_INCH) << int(MAP_TWIP) << qint64(1440);
    QTest::newRow("cm to 1/100 mm") << qint64(-3) << int(MAP_CM) << int(MAP_100TH_MM) << qint64(-3000);
    // An application font unit has no fixed length, so the value passes through unchanged.
    QTest::newRow("unit without ratio") << qint64(7) << int(MAP_APPFONT) << int(MAP_MM) << qint64(7);
}

void tst_MapMode::unitConversion()
{
    QFETCH(qint64, value);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(qint64, expected);
    QCOMPARE(GVBasePainter::LogicToLogic(value, MapUnit(from), MapUnit(to)), expected);
}

void tst_MapMode::scaleFunctions_data()
{
    QTest::addColumn<QList<qint64>>("args");
    QTest::addColumn<qint64>("expected");
    // The first three arguments are multiplied and the last two divide: 10 * 3 * 4 / (5 * 2) = 12.
    QTest::newRow("five plain") << QList<qint64>{10, 3, 4, 5, 2} << qint64(12);
    // -5 / 2 = -2.5 goes to -3, away from zero.
    QTest::newRow("five rounds half away") << QList<qint64>{-5, 1, 1, 2, 1} << qint64(-3);
    QTest::newRow("five zero term") << QList<qint64>{10, 0, 4, 5, 2} << qint64(0);
    // The product 3 * 2^62 is past the 64-bit range, but divided by 2^43 it gives 3 * 2^19, which
    // fits and must come out exact.
    QTest::newRow("five overflow uses big integers")
        << QList<qint64>{1LL << 40, 1LL << 22, 3, 1LL << 40, 8} << qint64(3 << 19);
    // The same product over 1 fits nowhere, and 0 is the agreed answer, so a caller can't tell it
    // from a true 0.
    QTest::newRow("five result too big") << QList<qint64>{1LL << 40, 1LL << 22, 3, 1, 1} << qint64(0);
    QTest::newRow("three plain") << QList<qint64>{100, 127, 360} << qint64(35);
    // 2^70 overflows on the way; over 2^50 it leaves 2^20.
    QTest::newRow("three overflow") << QList<qint64>{1LL << 40, 1LL << 30, 1LL << 50} << qint64(1 << 20);
}

void tst_MapMode::scaleFunctions()
{
    QFETCH(QList<qint64>, args);
    QFETCH(qint64, expected);
    // The number of arguments picks the function.
    if (args.size() == 5)
        QCOMPARE(ImplScaleFive(args[0], args[1], args[2], args[3], args[4]), expected);
    else
        QCOMPARE(ImplScaleThree(args[0], args[1], args[2]), expected);
}

void tst_MapMode::logicToLogicModes()
{
    const MapMode aDefault;
    QCOMPARE(GVBasePainter::LogicToLogic(GVPPoint(3, 4), aDefault, MapMode()), GVPPoint(3, 4));
    // Simple modes: units only.
    QCOMPARE(GVBasePainter::LogicToLogic(GVPRect(0, 0, 10, 20), MapMode(MAP_CM), MapMode(MAP_MM)),
             GVPRect(0, 0, 100, 200));
    // Origin and scale take part once a mode is not simple.
    const MapMode aMm(MAP_MM, GVPPoint(10, 0), YPLFraction(1, 1), YPLFraction(2, 1));
    // The origin is added before the scale: x is (90 + 10) mm = 10 cm, y is 5 * 2 mm = 1 cm.
    QCOMPARE(GVBasePainter::LogicToLogic(GVPPoint(90, 5), aMm, MapMode(MAP_CM)), GVPPoint(10, 1));
    // A size has no position, so the origin is left out and 90 mm give 9 cm; the scale still
    // applies.
    QCOMPARE(GVBasePainter::LogicToLogic(GVPSize(90, 5), aMm, MapMode(MAP_CM)), GVPSize(9, 1));

    GVBasePainter aPainter;
    // Null modes are accepted, and on a fresh painter they change nothing.
    QCOMPARE(aPainter.LogicToLogic(GVPPoint(7, 8), nullptr, nullptr), GVPPoint(7, 8));
    QCOMPARE(aPainter.LogicToLogic(GVPPoint(7, 8), &aDefault, nullptr), GVPPoint(7, 8));
    const MapMode aCm(MAP_CM), aMmPlain(MAP_MM);
    QCOMPARE(aPainter.LogicToLogic(GVPSize(3, 4), &aCm, &aMmPlain), GVPSize(30, 40));
    qint64 aValues[3] = {1, 2, -3};
    // Converts the array in place, so the old values are gone after the call.
    aPainter.LogicToLogic(aValues, 3, &aCm, &aMmPlain);
    QCOMPARE(aValues[2], qint64(-30));
}

void tst_MapMode::painterConversions()
{
    GVBasePainter aPainter;
    // The base painter takes both calls without effect: its own mode stays the default and points
    // pass through unscaled.
    aPainter.SetMapMode(MapMode(MAP_MM));
    aPainter.SetRelativeMapMode(MapMode(MAP_CM));
    QCOMPARE(aPainter.LogicToPixel(GVPPoint(100, 200)), GVPPoint(100, 200));
    QVERIFY(aPainter.GetMapMode().IsDefault());
    const GVPRect aEmpty;
    // An empty rectangle has no edges to scale and comes back as it is, whatever the mode.
    QCOMPARE(aPainter.LogicToPixel(aEmpty, MapMode(MAP_MM)), aEmpty);
    QCOMPARE(aPainter.LogicToPixel(GVPPoint(5, 5), MapMode()), GVPPoint(5, 5));
    // Device painters have no resolution: explicit modes give finite values.
    const GVPPoint p = aPainter.LogicToPixel(GVPPoint(100, 100), MapMode(MAP_MM));
    QCOMPARE(p, GVPPoint(0, 0));
    QCOMPARE(aPainter.PixelToLogic(GVPPoint(100, 100), MapMode(MAP_MM)), GVPPoint(0, 0));
    aPainter.SetPixelOffset(GVPSize(3, 4));
    QCOMPARE(aPainter.GetPixelOffset(), GVPSize(3, 4));
    // The offset is added after scaling and in pixels: without a resolution the point scales to
    // (0, 0) and ends at (3, 4).
    QCOMPARE(aPainter.LogicToPixel(GVPPoint(100, 100), MapMode(MAP_MM)), GVPPoint(3, 4));
    const YPLRegion aRegion(GVPRect(0, 0, 9, 9));
    QVERIFY(aPainter.LogicToPixel(aRegion, MapMode()) == aRegion);
    // A null region must stay null and not turn into an empty one or a rectangle.
    QVERIFY(aPainter.LogicToPixel(YPLRegion(REGION_NULL), MapMode(MAP_MM)).IsNull());
}

void tst_MapMode::explicitModeConversions()
{
    const ResolutionPainter aPainter(96);
    const MapMode aMm(MAP_MM);
    QCOMPARE(aPainter.LogicToPixel(GVPPoint(10, -10), aMm), GVPPoint(38, -38));
    // 20 mm give 75.6 pixels, rounded to 76; each value is rounded by itself, not doubled from 38.
    QCOMPARE(aPainter.LogicToPixel(GVPSize(10, 20), aMm), GVPSize(38, 76));
    QCOMPARE(aPainter.PixelToLogic(GVPPoint(38, -38), aMm), GVPPoint(10, -10));
    QCOMPARE(aPainter.LogicToPixel(GVPRect(0, 0, 10, 20), aMm), GVPRect(0, 0, 38, 76));
    const MapMode aShifted(MAP_MM, GVPPoint(10, 0), YPLFraction(1, 2), YPLFraction(1, 1));
    // x is (10 + 10) * 1/2 = 10 mm, hence 38 pixels. The way back undoes the scale first and then
    // takes off the origin: 38 pixels are 10.05 mm, 20.1 before the scale, 10 after the origin.
    QCOMPARE(aPainter.LogicToPixel(GVPPoint(10, 0), aShifted), GVPPoint(38, 0));
    QCOMPARE(aPainter.PixelToLogic(GVPPoint(38, 0), aShifted), GVPPoint(10, 0));

    // Band rectangles map edge to edge: adjacent bands stay apart.
    YPLRegion aRegion(GVPRect(0, 0, 9, 4));
    aRegion.Union(GVPRect(0, 5, 4, 9));
    const YPLRegion aMapped = aPainter.LogicToPixel(aRegion, aMm);
    // Inclusive edges are mapped through the edge one past them: 9 becomes 10 mm, pixel 38, and
    // the last pixel is 37. The border between the bands at 5 mm falls on 18.9, so the upper band
    // ends at row 18 and the lower starts at 19, with no gap or overlap.
    QCOMPARE(aMapped.GetBoundRect(), GVPRect(0, 0, 37, 37));
    QCOMPARE(aMapped.GetRectCount(), quint64(2));
    QVERIFY(aMapped.IsInside(GVPPoint(37, 18)));
    QVERIFY(!aMapped.IsInside(GVPPoint(37, 19)));
    QVERIFY(aMapped.IsInside(GVPPoint(18, 37)));
    YPLPolygon aTri(3);
    aTri.SetPoint(GVPPoint(0, 0), 0);
    aTri.SetPoint(GVPPoint(10, 0), 1);
    aTri.SetPoint(GVPPoint(0, 10), 2);
    const YPLRegion aPolyMapped = aPainter.LogicToPixel(YPLRegion(aTri), aMm);
    QVERIFY(aPolyMapped.HasPolyPolygon());
    // A polygon maps its corner points directly, so the bound reaches 38 here where the bands stop
    // at 37.
    QCOMPARE(aPolyMapped.GetBoundRect(), GVPRect(0, 0, 38, 38));
    // Going back by the same edge rule, 38 pixels give 10 mm and the inclusive edge is 9 again.
    QCOMPARE(aPainter.PixelToLogic(aMapped, aMm).GetBoundRect(), GVPRect(0, 0, 9, 9));
}

void tst_MapMode::exactAgainstPythonFractions_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QList<qint64>>("args");
    QTest::addColumn<qint64>("expected");
    QFile aFile(QStringLiteral(GV_TEST_DATA_DIR "/mapmode_oracle.txt"));
    QVERIFY(aFile.open(QIODevice::ReadOnly | QIODevice::Text));
    int nLine = 0;
    while (!aFile.atEnd()) {
        // A line holds the kind, then the arguments, then the expected result, separated by
        // spaces.
        const QStringList aFields = QString::fromLatin1(aFile.readLine()).split(' ', Qt::SkipEmptyParts);
        ++nLine;
        QList<qint64> aArgs;
        for (int i = 1; i < aFields.size() - 1; ++i)
            aArgs << aFields[i].toLongLong();
        // The line number in the row name leads from a failure back to the file.
        QTest::addRow("%s line %d", qPrintable(aFields.first()), nLine)
            << aFields.first() << aArgs << aFields.last().trimmed().toLongLong();
    }
    // A cut-off or nearly empty file would otherwise pass with few rows or none.
    QVERIFY(nLine > 200);
}

void tst_MapMode::exactAgainstPythonFractions()
{
    QFETCH(QString, kind);
    QFETCH(QList<qint64>, args);
    QFETCH(qint64, expected);
    qint64 nGot = 0;
    if (kind == "five") {
        nGot = ImplScaleFive(args[0], args[1], args[2], args[3], args[4]);
    } else if (kind == "three") {
        nGot = ImplScaleThree(args[0], args[1], args[2]);
    } else {
        // The remaining kind holds value, resolution, numerator and denominator of a
        // logic-to-pixel conversion.
        ImplMapRes r;
        r.mnMapScNumX = args[2];
        r.mnMapScDenomX = args[3];
        // Only x is tested, but the threshold step is given both axes, so y gets a plain scale of
        // 1.
        r.mnMapScNumY = r.mnMapScDenomY = 1;
        ImplThresholdRes t;
        // The threshold is computed instead of chosen, so each row takes the path a painter would
        // take for it.
        ImplCalcBigIntThreshold(args[1], args[1], r, t);
        nGot = ImplLogicToPixel(args[0], args[1], args[2], args[3], t.mnThresLogToPixX);
    }
    // Exact where the result fits 32 bits; beyond, the big-integer path may give 0.
    if (qAbs(expected) < (qint64(1) << 31))
        QCOMPARE(nGot, expected);
    else
        QVERIFY2(nGot == expected || nGot == 0, qPrintable(QString::number(nGot)));
}

QTEST_MAIN(tst_MapMode)
#include "tst_mapmode.moc"
