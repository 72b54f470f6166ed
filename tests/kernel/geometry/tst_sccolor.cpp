/*
 * Pins down how a colour value behaves in its RGB, CMYK and Lab models: construction, clamping,
 * hex names, conversion to RGB, debug messages and equality. Most slots are table driven, and
 * components() turns a colour into text in its own model so that one string comparison covers
 * model and channels together. The later slots turn to the plain RGB and HSV records, first with
 * fixed values and then over a grid checked against a Python process. Integer and floating-point
 * input follow different clamping rules, and many rows exist to hold that difference in place.
 */
#include "kernel/geometry/sccolor.h"

#include <QtCore/QProcess>
#include <QtGui/QColor>
#include <QtTest/QtTest>

#include <cmath>
#include <limits>

// Lets QtTest store the type in a data column and fetch it again with QFETCH.
Q_DECLARE_METATYPE(ScColor)

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

ScColor rgbF(double r, double g, double b)
{
    ScColor c;
    c.setRgbColorF(r, g, b);
    return c;
}

ScColor cmykF(double c, double m, double y, double k)
{
    ScColor s;
    s.setCmykColorF(c, m, y, k);
    return s;
}

// Asks with the getter that fits the colour's model. Numbers are written with QString's default
// six significant digits, so expected strings must be built with the same arg() formatting, and
// differences beyond six digits do not show.
QString components(const ScColor& c)
{
    double a = 0, b = 0, d = 0, k = 0;
    // The message handler is global to the process, so each return path below puts the old one
    // back first. A path that forgot would silence the messages of every later test.
    QtMessageHandler old = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    if (c.getColorModel() == ScColor::colorModelCMYK) {
        c.getCMYK(&a, &b, &d, &k);
        qInstallMessageHandler(old);
        return QStringLiteral("cmyk %1 %2 %3 %4").arg(a).arg(b).arg(d).arg(k);
    }
    if (c.getColorModel() == ScColor::colorModelLab) {
        c.getLab(&a, &b, &d);
        qInstallMessageHandler(old);
        return QStringLiteral("lab %1 %2 %3").arg(a).arg(b).arg(d);
    }
    c.getRGB(&a, &b, &d);
    qInstallMessageHandler(old);
    return QStringLiteral("rgb %1 %2 %3").arg(a).arg(b).arg(d);
}

} // namespace

class tst_ScColor : public QObject
{
    Q_OBJECT

private slots:
    void construction_data();
    void construction();
    void namedColor_data();
    void namedColor();
    void rgbForm_data();
    void rgbForm();
    void getterMessages();
    void equality_data();
    void equality();
    void labIsUnequalEvenToItself();
    void channelRecords_data();
    void channelRecords();
    void hsvAgainstColorsys();
};

void tst_ScColor::construction_data()
{
    QTest::addColumn<ScColor>("color");
    QTest::addColumn<QString>("values");
    QTest::addColumn<QString>("name");
    // A default colour is not black: it is RGB 0.6, 0.4, 0.2, and other rows here rely on those
    // values.
    QTest::newRow("default") << ScColor() << "rgb 0.6 0.4 0.2" << "#996633";
    QTest::newRow("rgb integers") << ScColor(255, 0, 7) << QStringLiteral("rgb 1 0 %1").arg(7 / 255.0) << "#ff0007";
    // Four integers select CMYK, and the name then has eight hex digits instead of six.
    QTest::newRow("cmyk integers") << ScColor(0, 255, 0, 0) << "cmyk 0 1 0 0" << "#00ff0000";
    QTest::newRow("orange") << ScColor(255, 128, 0) << QStringLiteral("rgb 1 %1 0").arg(128 / 255.0) << "#ff8000";
    // Integers are divided by 255 as they come. In the name 256 prints as 100, -1 as -1 and 0 as
    // 00, which joined together give #100-100.
    QTest::newRow("integers are not clamped") << ScColor(256, -1, 0) << QStringLiteral("rgb %1 %2 0").arg(256 / 255.0).arg(-1 / 255.0)
                                              << "#100-100";
    // Doubles are limited to 0 to 1, and NaN ends at the upper limit, not at 0. In the next row
    // 0.5 * 255 = 127.5 is rounded up to 128, hex 80.
    QTest::newRow("doubles are clamped, NaN to 1") << rgbF(1.5, -0.2, kNaN) << "rgb 1 0 1" << "#ff00ff";
    QTest::newRow("cmyk doubles clamped") << cmykF(2, -1, 0.5, kNaN) << "cmyk 1 0 0.5 1" << "#ff0080ff";
    // The decimal points matter: three doubles build a Lab colour, while three integers build an
    // RGB one. A Lab colour has an empty name.
    QTest::newRow("lab") << ScColor(50.0, 10.0, -20.0) << "lab 50 10 -20" << "";
    QColor qc;
    qc.setCmyk(10, 20, 30, 40);
    ScColor fromCmyk;
    fromCmyk.fromQColor(qc);
    // A QColor in CMYK keeps its model, and its channels arrive as fractions of 255. The HSV one
    // below is taken over as RGB.
    QTest::newRow("from a cmyk QColor") << fromCmyk << QStringLiteral("cmyk %1 %2 %3 %4").arg(10 / 255.0).arg(20 / 255.0).arg(30 / 255.0).arg(40 / 255.0)
                                        << "#0a141e28";
    ScColor fromRgb;
    fromRgb.fromQColor(QColor::fromHsv(0, 255, 255));
    QTest::newRow("from an hsv QColor") << fromRgb << "rgb 1 0 0" << "#ff0000";
}

void tst_ScColor::construction()
{
    QFETCH(ScColor, color);
    QFETCH(QString, values);
    QFETCH(QString, name);
    QCOMPARE(components(color), values);
    QCOMPARE(color.name(), name);
    QVERIFY(color.isProcessColor());
}

void tst_ScColor::namedColor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("values");
    QTest::newRow("rgb") << "#00ff80" << QStringLiteral("rgb 0 1 %1").arg(128 / 255.0);
    QTest::newRow("cmyk") << "#0000ff00" << "cmyk 0 0 1 0";
    // The length decides how the text is read: seven characters are RGB and nine are CMYK. Six
    // match neither, so the colour keeps its default.
    QTest::newRow("six characters: unchanged") << "00ff80" << "rgb 0.6 0.4 0.2";
    QTest::newRow("first character not looked at") << "x00ff80" << QStringLiteral("rgb 0 1 %1").arg(128 / 255.0);
    // Each pair is parsed by itself, so the bad first pair gives 0 while 80 still gives 128 / 255.
    QTest::newRow("a pair that is no number is 0") << "#zz8000" << QStringLiteral("rgb 0 %1 0").arg(128 / 255.0);
}

void tst_ScColor::namedColor()
{
    QFETCH(QString, text);
    QFETCH(QString, values);
    ScColor c;
    c.setNamedColor(text);
    QCOMPARE(components(c), values);
}

void tst_ScColor::rgbForm_data()
{
    QTest::addColumn<ScColor>("color");
    QTest::addColumn<double>("r");
    QTest::addColumn<double>("g");
    QTest::addColumn<double>("b");
    QTest::addColumn<QColor>("qcolor");
    // The integer form rounds halves up: 0.1 * 255 = 25.5 becomes 26 and 0.3 * 255 = 76.5 becomes
    // 77.
    QTest::newRow("rgb as stored") << rgbF(0.1, 0.2, 0.3) << 0.1 << 0.2 << 0.3 << QColor(26, 51, 77);
    // Each channel is 1 minus the sum of ink and black, held at 0. Red is 1 - (0.2 + 0.3) = 0.5,
    // green is 1 - (0.5 + 0.3) = 0.2, and for blue 0.9 + 0.3 exceeds 1, so it is 0.
    QTest::newRow("cmyk") << cmykF(0.2, 0.5, 0.9, 0.3) << 0.5 << 0.2 << 0.0 << QColor(128, 51, 0);
    QTest::newRow("cmyk over 1 is 0") << cmykF(0.8, 0.7, 0, 0.3) << 0.0 << 0.0 << 0.7 << QColor(0, 0, 179);
    // No Lab conversion: the CMYK rule on the components a Lab colour keeps.
    QTest::newRow("lab") << ScColor(50.0, 0.0, 0.0) << 0.4 << 0.6 << 0.8 << QColor(102, 153, 204);
}

void tst_ScColor::rgbForm()
{
    QFETCH(ScColor, color);
    QFETCH(double, r);
    QFETCH(double, g);
    QFETCH(double, b);
    QFETCH(QColor, qcolor);
    // The three overloads must agree on one conversion: as doubles, as integers from 0 to 255 and
    // as an opaque QColor.
    RGBColorF f;
    color.getRawRGBColor(&f);
    QVERIFY(std::fabs(f.r - r) < 1e-12 && std::fabs(f.g - g) < 1e-12 && std::fabs(f.b - b) < 1e-12);
    int ir, ig, ib;
    color.getRawRGBColor(&ir, &ig, &ib);
    QCOMPARE(QColor(ir, ig, ib), qcolor);
    const QColor q = color.getRawRGBColor();
    QCOMPARE(q.alphaF(), 1.0);
    // QColor stores channels in 16 bits, in steps of about 0.000015, so it cannot meet the 1e-12
    // used for the doubles.
    QVERIFY(std::fabs(q.redF() - r) < 1e-4 && std::fabs(q.blueF() - b) < 1e-4);
}

// Each ignoreMessage stands before the call it belongs to, and the test fails if that exact
// message never arrives. It therefore demands the message as well as hiding it.
void tst_ScColor::getterMessages()
{
    const ScColor cmyk = cmykF(0.2, 0.5, 0.9, 0.3);
    int r, g, b;
    QTest::ignoreMessage(QtDebugMsg, "calling getRGB with a cmyk color");
    cmyk.getRGB(&r, &g, &b);
    // The cyan, magenta and yellow components, not a conversion.
    QCOMPARE(QColor(r, g, b), QColor(51, 128, 230));
    double c, m, y, k;
    QTest::ignoreMessage(QtDebugMsg, "calling getCMYK with a rgb color");
    ScColor().getCMYK(&c, &m, &y, &k);
    // Asking an RGB colour for CMYK hands over the stored channels as they are: cyan is simply the
    // default red of 0.6.
    QCOMPARE(c, 0.6);
    QTest::ignoreMessage(QtDebugMsg, "calling getLab with a non Lab color");
    ScColor().getLab(&c, &m, &y);
    QTest::ignoreMessage(QtDebugMsg, "calling nameRGB with a cmyk color");
    // Unlike getRGB above, nameRGB does convert: 0.5, 0.2 and 0 become 80, 33 and 00 in hex.
    QCOMPARE(cmyk.nameRGB(), QStringLiteral("#803300"));
    QTest::ignoreMessage(QtDebugMsg, "calling nameCMYK with a rgb color");
    // The RGB channels stand in the first three places unconverted, with black 0 at the end.
    QCOMPARE(ScColor(255, 0, 7).nameCMYK(), QStringLiteral("#ff000700"));
    // Asked in its own model, nothing is logged.
    int ci, mi, yi, ki;
    cmyk.getCMYK(&ci, &mi, &yi, &ki);
    QCOMPARE(ki, 77);
    ScColor(255, 0, 0).getRGB(&r, &g, &b);
    QCOMPARE(r, 255);
}

void tst_ScColor::equality_data()
{
    QTest::addColumn<ScColor>("a");
    QTest::addColumn<ScColor>("b");
    QTest::addColumn<bool>("equal");
    // Passing through CMYK and Lab and back leaves a black of 0.9 and Lab values behind in the
    // object. Equality of two RGB colours must look past such leftovers.
    ScColor withK = rgbF(0.1, 0.2, 0.3);
    withK.setCmykColorF(0.9, 0.9, 0.9, 0.9);
    withK.setLabColor(1, 2, 3);
    withK.setRgbColorF(0.1, 0.2, 0.3);
    QTest::newRow("rgb differing only in k and Lab") << rgbF(0.1, 0.2, 0.3) << withK << true;
    // Different models are never equal here, even when the channels they share are all 0.
    QTest::newRow("rgb against cmyk") << ScColor(0, 0, 0) << ScColor(0, 0, 0, 0) << false;
    ScColor spot = rgbF(0.1, 0.2, 0.3);
    spot.setSpotColor(true);
    QTest::newRow("spot flag") << rgbF(0.1, 0.2, 0.3) << spot << false;
    ScColor reg = ScColor(255, 255, 255, 255);
    reg.setRegistrationColor(true);
    QTest::newRow("registration flag") << ScColor(255, 255, 255, 255) << reg << false;
    QTest::newRow("cmyk k counts") << cmykF(0, 0, 0, 0.5) << cmykF(0, 0, 0, 0.6) << false;
    QTest::newRow("cmyk equal") << ScColor(1, 2, 3, 4) << ScColor(1, 2, 3, 4) << true;
}

void tst_ScColor::equality()
{
    QFETCH(ScColor, a);
    QFETCH(ScColor, b);
    QFETCH(bool, equal);
    QCOMPARE(a == b, equal);
    QCOMPARE(a != b, !equal);
}

// Comparing two Lab colours yields false, so any search by operator== cannot find one, not even
// the same object.
void tst_ScColor::labIsUnequalEvenToItself()
{
    const ScColor lab(50.0, 1.0, 2.0);
    QVERIFY(!(lab == lab));
    QVERIFY(lab.name().isEmpty());
    QVERIFY(!lab.isSpotColor() && !lab.isRegistrationColor());
}

void tst_ScColor::channelRecords_data()
{
    QTest::addColumn<double>("r");
    QTest::addColumn<double>("g");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("s");
    QTest::addColumn<double>("v");
    QTest::newRow("red") << 1.0 << 0.0 << 0.0 << 0.0 << 1.0 << 1.0;
    // Hue is a fraction of a full turn, so blue at 240 degrees is 2/3.
    QTest::newRow("blue") << 0.0 << 0.0 << 1.0 << 2.0 / 3 << 1.0 << 1.0;
    // Without saturation the hue is undefined and is reported as 0. Black also has a value of 0,
    // and its saturation must come out as 0, not as 0 / 0.
    QTest::newRow("grey") << 0.5 << 0.5 << 0.5 << 0.0 << 0.0 << 0.5;
    QTest::newRow("black") << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    // The input is clamped to 1, 0 and 1, with NaN going to 1. That is magenta, at 300 degrees or
    // 5/6 of a turn.
    QTest::newRow("clamped in") << 2.0 << -1.0 << kNaN << 5.0 / 6 << 1.0 << 1.0;
}

void tst_ScColor::channelRecords()
{
    QFETCH(double, r);
    QFETCH(double, g);
    QFETCH(double, b);
    QFETCH(double, h);
    QFETCH(double, s);
    QFETCH(double, v);
    HSVColorF hsv;
    RGBColorF{ r, g, b }.toHsv(hsv);
    QVERIFY(std::fabs(hsv.h - h) < 1e-12 && std::fabs(hsv.s - s) < 1e-12 && std::fabs(hsv.v - v) < 1e-12);

    // Hue 1 is red again, not a seventh sector.
    RGBColorF back;
    HSVColorF{ 1, 1, 1 }.toRgb(back);
    QVERIFY(back.r == 1 && back.g == 0 && back.b == 0);
    RGBColor ints;
    // A third of a turn is green. The largest channel is 0.5 and the others are 0.5 * (1 - 0.5) =
    // 0.25; times 255 and rounded, that gives 128 and 64.
    HSVColorF{ 1.0 / 3, 0.5, 0.5 }.toRgb(ints);
    QVERIFY(ints.r == 64 && ints.g == 128 && ints.b == 64);
    // Going to integers clamps, so 1.2 gives 255 and -3 gives 0. Going the other way, below, does
    // not: 300 stays above 1 and -5 stays negative.
    RGBColorF{ 1.2, 0.5, -3 }.getRgb(ints);
    QVERIFY(ints.r == 255 && ints.g == 128 && ints.b == 0);
    RGBColorF f;
    RGBColor{ 300, -5, 51 }.getRgb(f);
    QVERIFY(f.r == 300 / 255.0 && f.g == -5 / 255.0 && f.b == 0.2);
}

void tst_ScColor::hsvAgainstColorsys()
{
    // Both directions over a grid of channel values, against Python's
    // colorsys.
    QList<RGBColorF> grid;
    // Nine values per channel make 729 triples, including greys and ties between channels, where
    // the choice of the largest one matters.
    const double steps[] = { 0, 0.1, 0.25, 1.0 / 3, 0.5, 0.6, 0.75, 0.9, 1 };
    for (double r : steps)
        for (double g : steps)
            for (double b : steps)
                grid.append(RGBColorF{ r, g, b });
    QByteArray input;
    // Seventeen significant digits carry a double through text without loss, so both sides compute
    // from the same numbers.
    for (const RGBColorF& c : grid)
        input += QByteArray::number(c.r, 'g', 17) + ' ' + QByteArray::number(c.g, 'g', 17) + ' '
            + QByteArray::number(c.b, 'g', 17) + '\n';
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 { QStringLiteral("-c"),
                   QStringLiteral("import colorsys, sys\n"
                                  "for line in sys.stdin:\n"
                                  "    a, b, c = map(float, line.split())\n"
                                  "    print('%r %r %r %r %r %r' % (colorsys.rgb_to_hsv(a, b, c) + colorsys.hsv_to_rgb(a, b, c)))\n") });
    QVERIFY(python.waitForStarted(10000));
    python.write(input);
    // The script reads until its input ends. Without closing the channel it would wait for more,
    // and the wait below would time out.
    python.closeWriteChannel();
    QVERIFY(python.waitForFinished(30000));
    QCOMPARE(python.exitCode(), 0);
    // Trimming drops the final newline, which would otherwise add an empty last entry and break
    // the count. The count check in turn keeps lines[i] within bounds.
    const QList<QByteArray> lines = python.readAllStandardOutput().trimmed().split('\n');
    QCOMPARE(lines.size(), grid.size());
    for (int i = 0; i < grid.size(); ++i) {
        const QList<QByteArray> f = lines[i].split(' ');
        HSVColorF hsv;
        grid[i].toHsv(hsv);
        // The same triple read as hue, saturation and value.
        RGBColorF rgb;
        HSVColorF{ grid[i].r, grid[i].g, grid[i].b }.toRgb(rgb);
        // The order matches the six fields the script prints: the HSV result first, then the RGB
        // one.
        const double got[6] = { hsv.h, hsv.s, hsv.v, rgb.r, rgb.g, rgb.b };
        for (int k = 0; k < 6; ++k)
            QVERIFY2(std::fabs(got[k] - f[k].toDouble()) < 1e-12,
                     qPrintable(QStringLiteral("%1: field %2 is %3").arg(QString::fromLatin1(lines[i])).arg(k).arg(got[k])));
    }
}

QTEST_MAIN(tst_ScColor)
#include "tst_sccolor.moc"
