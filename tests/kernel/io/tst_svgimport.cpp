/*
 * Checks the SVG importer at two depths. Tests of values, styles and definitions call SVGPlug
 * directly and look at its results and tables; those that parse styles or definitions put a style
 * on styleStack first. The others send a document through SvgImport and examine the shapes and the
 * page's colour, gradient and pattern tables. Some then move the shape into a data model, save it,
 * open the file and repeat their checks on the shape read back. For a sample of lengths, colours
 * and transforms, the expected values come from a Python script.
 */
#include "svgtestkit.h"

#include "kernel/geometry/sccolor.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/gvpropids.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/shape/gvsvgpresentation.h"
#include "kernel/shapes/gvarccircshape.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvimageshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvrectshape.h"

#include <QtCore/QProcess>
#include <QtTest/QtTest>

#include <cmath>

// Lets GVPRect be the type of a data column, as frames_data() uses it.
Q_DECLARE_METATYPE(GVPRect)

namespace QTest
{
// Makes a failed QCOMPARE print the four sides. Qt Test releases the text with delete[], so it has
// to come from qstrdup().
template <>
char* toString(const GVPRect& r)
{
    return qstrdup(QStringLiteral("(%1, %2, %3, %4)").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom).toLatin1().constData());
}
// The same service for points; the buffer again passes to Qt Test.
template <>
char* toString(const GVPPoint& p)
{
    return qstrdup(QStringLiteral("(%1, %2)").arg(p.x).arg(p.y).toLatin1().constData());
}
} // namespace QTest

namespace
{

// Puts all questions to the script in one run and returns its answers in the same order, one per
// line. Blank lines are dropped and a failed run gives an empty list, so a caller has to compare
// the counts before it uses an index.
QStringList RunValues(const QStringList& lines)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), { QStringLiteral(GV_TEST_DATA_DIR "/svg_values.py") });
    p.waitForStarted();
    p.write(lines.join(QLatin1Char('\n')).toUtf8() + "\n");
    // The end of input tells the script that no more questions follow; left open, the pipe could
    // keep it waiting until the time runs out.
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Returns a copy, or a default presentation when the shape is null or has none, so that a check
// fails on its value instead of crashing the run.
GVSvgPresentation Pres(CGVDrawShape* s)
{
    return s && s->GetSvgPresentation() ? *s->GetSvgPresentation() : GVSvgPresentation();
}

// Cuts off the top byte so that colours compare as plain 0xRRGGBB. Unlike Pres(), it needs a shape
// that is not null.
quint32 LineColor(CGVDrawShape* s)
{
    return quint32(s->GetLineColor()) & 0xFFFFFF;
}

} // namespace

// The SVG importer on values, styles, elements, definitions and page tables.
class tst_SvgImport : public QObject
{
    Q_OBJECT

private slots:
    // ---- values ----
    void units_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("points");
        QTest::newRow("pt") << "72pt" << 72.0;
        QTest::newRow("in") << "1in" << 72.0;
        QTest::newRow("cm") << "2.54cm" << 72.0;
        QTest::newRow("mm") << "25.4mm" << 72.0;
        // 90 px make an inch here, so a px is 72 / 90 = 0.8 point.
        QTest::newRow("px") << "90px" << 72.0;
        QTest::newRow("plain") << "12.5" << 12.5;
        // em, ex and percent need a font or a box to refer to, which parseUnit() does not get;
        // they yield 0.
        QTest::newRow("em") << "10em" << 0.0;
        QTest::newRow("ex") << "3ex" << 0.0;
        QTest::newRow("percent") << "50%" << 0.0;
        QTest::newRow("garbage") << "abc" << 0.0;
        // The e of an exponent must not be taken for the start of a unit such as em.
        QTest::newRow("exponent") << "1e2" << 100.0;
    }
    void units()
    {
        QFETCH(QString, text);
        QFETCH(double, points);
        QCOMPARE(SVGPlug::parseUnit(text), points);
    }

    void numbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVector<double>>("values");
        QTest::newRow("mixed separators") << "1,2 3 ,4" << QVector<double>{ 1, 2, 3, 4 };
        // A letter in front stops the reading at once, and the numbers behind it are not reached.
        QTest::newRow("letter first") << "a 1 2" << QVector<double>{};
        QTest::newRow("exponent") << "1e2" << QVector<double>{ 100 };
        QTest::newRow("leading point") << "-.5" << QVector<double>{ -0.5 };
        // A sign starts a new number even without a separator, as path data often has it.
        QTest::newRow("glued signs") << "1-2+3" << QVector<double>{ 1, -2, 3 };
        QTest::newRow("empty") << "" << QVector<double>{};
        // A sign with no digit after it counts as a 0 of its own, so two values come out.
        QTest::newRow("lone sign") << "- 4" << QVector<double>{ 0, 4 };
    }
    void numbers()
    {
        QFETCH(QString, text);
        QFETCH(QVector<double>, values);
        QCOMPARE(SVGPlug::parseNumbersList(text), values);
    }

    void percentages()
    {
        QCOMPARE(SVGPlug::fromPercentage(QStringLiteral("50%")), 0.5);
        QCOMPARE(SVGPlug::fromPercentage(QStringLiteral("0.25")), 0.25);
        // A semicolon left over from a style text does not spoil the number.
        QCOMPARE(SVGPlug::fromPercentage(QStringLiteral("0.5;")), 0.5);
    }

    // The expected sizes cover the defaults, percentages, the reduction of large drawings and the
    // fallback to the viewBox.
    void widthHeight_data()
    {
        QTest::addColumn<QString>("attrs");
        QTest::addColumn<QSizeF>("size");
        // With neither attribute the size is 550 by 841, which is also what a percentage refers
        // to: 200% of 550 is 1100 in the next row.
        QTest::newRow("nothing") << "" << QSizeF(550, 841);
        QTest::newRow("200 percent") << "width=\"200%\"" << QSizeF(1100, 841);
        // Reduced to 842 on the longer side with the ratio kept: 10000 * 842 / 20000 = 421. The
        // width of 1100 above stays as it is, so passing 842 alone does not bring this on.
        QTest::newRow("large") << "width=\"20000pt\" height=\"10000pt\"" << QSizeF(842, 421);
        QTest::newRow("viewBox only") << "viewBox=\"0 0 300 200\"" << QSizeF(300, 200);
        // An empty attribute counts as a missing one, so the width falls back to 550.
        QTest::newRow("empty width") << "width=\"\" height=\"10\"" << QSizeF(550, 10);
        // A huge width must neither overflow nor lose the ratio; the height shrinks to almost
        // nothing but follows the same formula.
        QTest::newRow("1e30") << "width=\"1e30\" height=\"10\"" << QSizeF(842, 10 * 842 / 1e30);
    }
    void widthHeight()
    {
        QFETCH(QString, attrs);
        QFETCH(QSizeF, size);
        QDomDocument doc;
        QVERIFY(doc.setContent(QStringLiteral("<svg %1/>").arg(attrs)));
        const QSizeF got = SVGPlug::parseWidthHeight(doc.documentElement());
        QVERIFY2(std::fabs(got.width() - size.width()) < 1e-9 && std::fabs(got.height() - size.height()) < 1e-9,
                 qPrintable(QStringLiteral("%1 x %2").arg(got.width()).arg(got.height())));
    }

    void viewBox()
    {
        QDomDocument doc;
        // Commas and blanks may be mixed. Width and height are taken over, while the origin 0.5,
        // 0.5 comes out as 0, 0.
        doc.setContent(QStringLiteral("<svg viewBox=\"0.5, 0.5 10,10\"/>"));
        QCOMPARE(SVGPlug::parseViewBox(doc.documentElement()), QRectF(0, 0, 10, 10));
        // Fewer than four numbers make no box, and the result is the empty rectangle.
        doc.setContent(QStringLiteral("<svg viewBox=\"1 2 3\"/>"));
        QCOMPARE(SVGPlug::parseViewBox(doc.documentElement()), QRectF(0, 0, 0, 0));
    }

    // Lengths, colours and transforms read as svgelements reads them.
    // Points are 0.75 of a pixel for absolute units; a pixel is 0.8 point
    // here and plain numbers are taken as they stand.
    void valuesAgainstSvgelements()
    {
        const QStringList lengths = { "72pt", "1in", "2.54cm", "25.4mm", "90px", "12.5", "-3.25e1", "0.001in" };
        const QStringList colours = { "red", "#abc", "#A0B1C2", "rgb(255, 0, 0)", "rgb(100%, 0%, 0%)", "cornflowerblue",
                                      "rgb(10,20,30)", "lightgoldenrodyellow" };
        const QStringList transforms = { "translate(10,20) scale(2)", "rotate(90,10,10)", "skewX(45)", "skewY(30)",
                                         "matrix(1 2 3 4 5 6)", "scale(2,3) rotate(45)", "translate(5)",
                                         "rotate(-30) translate(4 -7) scale(0.5)" };
        // The questions go out as lengths, colours, transforms, and the index i below walks
        // through the answers in that order; a new group has to be added at the same place in
        // both.
        QStringList lines;
        for (const QString& l : lengths)
            lines << QStringLiteral("length\t") + l;
        for (const QString& c : colours)
            lines << QStringLiteral("colour\t") + c;
        for (const QString& t : transforms)
            lines << QStringLiteral("transform\t") + t;
        const QStringList out = RunValues(lines);
        QCOMPARE(out.size(), lines.size());
        int i = 0;
        for (const QString& l : lengths) {
            const double px = out[i++].toDouble();
            // Absolute means a unit other than px at the end. "-3.25e1" ends in a digit and so
            // counts as a plain number despite its letter.
            const bool absolute = !l.endsWith(QLatin1String("px")) && l.at(l.size() - 1).isLetter();
            // The script answers in pixels of which 96 make an inch: 72pt comes back as 96, and 96
            // * 0.75 is 72 again. For 90px the factor is 0.8, the importer's own pixel.
            const double want = absolute ? px * 0.75 : l.endsWith(QLatin1String("px")) ? px * 0.8 : px;
            QVERIFY2(std::fabs(SVGPlug::parseUnit(l) - want) < 1e-3, qPrintable(l));
        }
        CGVPage page;
        SVGPlug plug(&page, 0);
        for (const QString& c : colours) {
            const QString key = plug.parseColor(c);
            // A colour's name on the page is the prefix FromSVG followed by its #rrggbb form,
            // whichever way the file spelled it.
            QCOMPARE(key, QStringLiteral("FromSVG") + out[i++]);
        }
        for (const QString& t : transforms) {
            const QStringList v = out[i++].split(QLatin1Char(' '));
            const QTransform m = SVGPlug::parseTransform(t);
            // This is the order a, b, c, d, e, f of an SVG matrix, in which the script prints its
            // six numbers.
            const double got[6] = { m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy() };
            for (int k = 0; k < 6; ++k)
                QVERIFY2(std::fabs(got[k] - v[k].toDouble()) < 1e-9, qPrintable(t));
        }
    }

    void colours()
    {
        CGVPage page;
        // Entered before the importer is made, so that blue is already known under a name of the
        // page's own.
        page.m_aColorList.insert(QStringLiteral("Mine"), ScColor(0, 0, 255));
        SVGPlug plug(&page, 0);
        // Half of 255 is 127.5 and is cut to 127, which is 7f.
        QCOMPARE(plug.parseColor(QStringLiteral("rgb(50%,0,0)")), QStringLiteral("FromSVG#7f0000"));
        QCOMPARE(xgetRGBColor(page.m_aColorList.value(QStringLiteral("FromSVG#7f0000")), &page).red(), 127);
        // The same colour twice: one entry, named twice among the new ones.
        QCOMPARE(plug.parseColor(QStringLiteral("#00ff00")), QStringLiteral("FromSVG#00ff00"));
        QCOMPARE(plug.parseColor(QStringLiteral("lime")), QStringLiteral("FromSVG#00ff00"));
        // The list records each use of a new colour and is no set, hence two entries for two
        // calls.
        QCOMPARE(plug.newColourNames.count(QStringLiteral("FromSVG#00ff00")), 2);
        // A colour the page holds under another name keeps that name.
        QCOMPARE(plug.parseColor(QStringLiteral("blue")), QStringLiteral("Mine"));
        QVERIFY(!plug.newColourNames.contains(QStringLiteral("Mine")));
        // Unknown names, short rgb lists and icc colours come out black.
        QCOMPARE(plug.parseColor(QStringLiteral("nosuchcolour")), QStringLiteral("FromSVG#000000"));
        QCOMPARE(plug.parseColor(QStringLiteral("rgb(255,")), QStringLiteral("FromSVG#000000"));
        QCOMPARE(plug.parseColor(QStringLiteral("rgb(")), QStringLiteral("FromSVG#000000"));
        const QString icc = plug.parseColor(QStringLiteral("#ff0000 icc-color(p, 0.1, 0.2, 30%, 0)"));
        QVERIFY(icc.startsWith(QLatin1String("FromSVG#")));
        // Seven letters of prefix, the # and eight digits, where an rgb colour has six. The longer
        // name keeps such a colour apart from the plain #000000.
        QCOMPARE(icc.size(), 7 + 9);
        QCOMPARE(xgetRGBColor(page.m_aColorList.value(icc), &page), QColor(0, 0, 0));
    }

    void newColourNames()
    {
        CGVPage page;
        // The importer has to tell names that were there before it from names it adds, so this one
        // goes in ahead of its construction.
        page.m_aColorList.insert(QStringLiteral("FromSVG#0000ff"), ScColor(0, 0, 255));
        SVGPlug plug(&page, 0);
        // A name the page held stays out however often it is met.
        QCOMPARE(plug.parseColor(QStringLiteral("blue")), QStringLiteral("FromSVG#0000ff"));
        QCOMPARE(plug.parseColor(QStringLiteral("#0000ff")), QStringLiteral("FromSVG#0000ff"));
        // A key entered by its use is new, and so again when parsed after.
        plug.colorOfKey(QStringLiteral("FromSVG#123456"));
        QCOMPARE(plug.parseColor(QStringLiteral("#123456")), QStringLiteral("FromSVG#123456"));
        QCOMPARE(plug.parseColor(QStringLiteral("red")), QStringLiteral("FromSVG#ff0000"));
        // The short form doubles each digit, f00 to ff0000, and so meets the name from the line
        // above.
        QCOMPARE(plug.parseColor(QStringLiteral("#f00")), QStringLiteral("FromSVG#ff0000"));
        // Four entries for two colours: #123456 by its key and then by parsing, red by its name
        // and then by its short form. The blue that the page held is not among them.
        QCOMPARE(plug.newColourNames,
                 QStringList({ "FromSVG#123456", "FromSVG#123456", "FromSVG#ff0000", "FromSVG#ff0000" }));
    }

    void transforms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPointF>("in");
        QTest::addColumn<QPointF>("out");
        // The operation on the right acts first: 1, 1 doubles to 2, 2 and then moves to 12, 22.
        QTest::newRow("translate scale") << "translate(10,20) scale(2)" << QPointF(1, 1) << QPointF(12, 22);
        // The point lies 10 to the right of the centre. A quarter turn puts it 10 below, since y
        // grows downwards: 10, 20.
        QTest::newRow("rotate about") << "rotate(90, 10, 10)" << QPointF(20, 10) << QPointF(10, 20);
        // x grows by y * tan(45), so 0, 1 becomes 1, 1.
        QTest::newRow("skewX") << "skewX(45)" << QPointF(0, 1) << QPointF(1, 1);
        // After a comma followed by a blank the next operation is passed over: x is 1 + 10 = 11.
        // The next row, with the comma alone, scales first and gets 2 + 10 = 12.
        QTest::newRow("comma and blank skip") << "translate(10,0), scale(2)" << QPointF(1, 1) << QPointF(11, 1);
        QTest::newRow("comma applies") << "translate(10,0),scale(2)" << QPointF(1, 1) << QPointF(12, 2);
        // An operation with no numbers is left out and the ones after it still apply.
        QTest::newRow("empty rotate skipped") << "rotate() translate(5,5)" << QPointF(1, 1) << QPointF(6, 6);
        // A matrix needs six numbers; with three it is ignored and the scale alone remains.
        QTest::newRow("short matrix skipped") << "matrix(1 2 3) scale(3)" << QPointF(1, 1) << QPointF(3, 3);
        QTest::newRow("empty translate skipped") << "scale(2) translate()" << QPointF(1, 2) << QPointF(2, 4);
        // An unknown name is stepped over, and translate() with one number moves x only.
        QTest::newRow("unknown") << "wobble(3) translate(1)" << QPointF(0, 0) << QPointF(1, 0);
    }
    void transforms()
    {
        QFETCH(QString, text);
        QFETCH(QPointF, in);
        QFETCH(QPointF, out);
        const QPointF got = SVGPlug::parseTransform(text).map(in);
        // Compared with a tolerance because the rotations and skews go through sine, cosine and
        // tangent.
        QVERIFY2(std::fabs(got.x() - out.x()) < 1e-9 && std::fabs(got.y() - out.y()) < 1e-9,
                 qPrintable(QStringLiteral("(%1, %2)").arg(got.x()).arg(got.y())));
    }

    void matrixFunctions()
    {
        const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
        // A turn by 30 degrees with a scale of 2 on top. The scale does not disturb the angle,
        // which comes back with its sign turned, as -pi/6.
        QVERIFY(std::fabs(getRotationFromMatrix(QTransform(2 * c, 2 * s, -2 * s, 2 * c, 0, 0), 9) + M_PI / 6) < 1e-9);
        // A sheared matrix is no pure rotation, so the caller's default, 9, is returned.
        QCOMPARE(getRotationFromMatrix(QTransform().shear(0.5, 0), 9.0), 9.0);
        // -10 is first brought to 350 and then to the nearest step of 15, which is 345.
        QCOMPARE(constrainAngle(-10, 15), 345.0);
        // The nearest step to 359 is 360, which folds back to 0.
        QCOMPARE(constrainAngle(359, 15), 0.0);
        double sx = 0, sy = 0;
        getScaleFromMatrix(QTransform::fromScale(2, 3), sx, sy);
        QCOMPARE(sx, 2.0);
        QCOMPARE(sy, 3.0);
        // The two differ by 1e-6 and count as equal; the pair below, 1e-4 apart, does not.
        QVERIFY(compareDouble(1.00001, 1.000011));
        QVERIFY(!compareDouble(1.0001, 1.0002));
    }

    // ---- style contexts ----
    void styles_data()
    {
        // The attributes go on one element. field names one or more members of the style,
        // separated by blanks, and value holds their texts joined in the same order.
        QTest::addColumn<QString>("attrs");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::newRow("style wins") << "fill=\"red\" style=\"fill:blue\"" << "fill" << "FromSVG#0000ff";
        // The word none clears the colour name, so an empty name means that nothing is painted.
        QTest::newRow("fill none") << "style=\"fill:none\"" << "fill" << "";
        // A stroke that was never mentioned is called "None", which differs from the empty name
        // that stroke="none" leaves.
        QTest::newRow("stroke default") << "" << "stroke" << "None";
        QTest::newRow("stroke none") << "stroke=\"none\"" << "stroke" << "";
        // A list that starts with 0 is dropped as a whole and leaves a solid line.
        QTest::newRow("dash zero") << "stroke-dasharray=\"0, 5\"" << "dash" << "";
        QTest::newRow("dash none") << "stroke-dasharray=\"none\"" << "dash" << "";
        QTest::newRow("dash list") << "stroke-dasharray=\"5,3 2\"" << "dash" << "5 3 2";
        // Units are converted in the list, 5 * 0.8 = 4, while the plain numbers of the row above
        // stay as they are.
        QTest::newRow("dash px") << "stroke-dasharray=\"5px\"" << "dash" << "4";
        // The offset is not read with a unit; "2mm" gives 0.
        QTest::newRow("dash offset mm") << "stroke-dashoffset=\"2mm\"" << "dashoffset" << "0";
        QTest::newRow("opacity percent") << "opacity=\"50%\"" << "opacity" << "0.5";
        QTest::newRow("opacity semicolon") << "opacity=\"0.5;\"" << "opacity" << "0.5";
        QTest::newRow("blanks in style") << "style=\" fill : red ; stroke : blue \"" << "fill stroke" << "FromSVG#ff0000 FromSVG#0000ff";
        // A declaration without its colon is ignored, which leaves the default fill, Black.
        QTest::newRow("declaration without colon") << "style=\"fill red\"" << "fill" << "Black";
        // Inside a style text, inherit is handled like any unknown colour name and becomes black
        // with the importer's prefix. As the attribute in the next row it leaves the default
        // untouched.
        QTest::newRow("color inherit in style") << "style=\"color:inherit\"" << "color" << "FromSVG#000000";
        QTest::newRow("color inherit attribute") << "color=\"inherit\"" << "color" << "Black";
        QTest::newRow("fill inherit") << "fill=\"inherit\"" << "fill" << "FromSVG#000000";
        // The word is read as a length, and text that is no number gives 0.
        QTest::newRow("stroke width inherit") << "stroke-width=\"inherit\"" << "strokewidth" << "0";
        // A px of a line width is a user unit.
        QTest::newRow("stroke width px") << "stroke-width=\"10px\"" << "strokewidth" << "10";
        // The numbers are those of Qt: 128 is Qt::RoundJoin, 0 is Qt::MiterJoin, the answer for an
        // unknown word, and 16 is Qt::SquareCap.
        QTest::newRow("join round") << "stroke-linejoin=\"round\"" << "join" << "128";
        QTest::newRow("join unknown") << "stroke-linejoin=\"arcs\"" << "join" << "0";
        QTest::newRow("cap square") << "stroke-linecap=\"square\"" << "cap" << "16";
        // Unlike other lengths, a plain font size is taken as pixels: 12 * 0.8 = 9.6, the same as
        // for 12px.
        QTest::newRow("font size plain") << "font-size=\"12\"" << "fontsize" << "9.6";
        QTest::newRow("font size pt") << "font-size=\"12pt\"" << "fontsize" << "12";
        QTest::newRow("font size px") << "font-size=\"12px\"" << "fontsize" << "9.6";
        QTest::newRow("font size em") << "font-size=\"12em\"" << "fontsize" << "0";
        QTest::newRow("font size percent") << "font-size=\"120%\"" << "fontsize" << "0";
        // currentColor takes the color given on the same element, so color has to be known by the
        // time the fill is worked out.
        QTest::newRow("current colour") << "color=\"red\" fill=\"currentColor\"" << "fill" << "FromSVG#ff0000";
        // A link to nothing clears the fill and sets no gradient type. The expected text starts
        // with a blank because its first part, the name, is empty.
        QTest::newRow("unknown url") << "fill=\"url(#nothing)\"" << "fill filltype" << " 0";
        QTest::newRow("marker") << "marker-end=\"url(#m1)\" marker-start=\"url(#m2)\"" << "markers" << "m1 m2";
    }
    void styles()
    {
        QFETCH(QString, attrs);
        QFETCH(QString, field);
        QFETCH(QString, value);
        CGVPage page;
        SVGPlug plug(&page, 0);
        // parseStyle() fills a style that already exists; this call puts one with the defaults on
        // the stack.
        plug.addGraphicContext();
        QDomDocument doc;
        QVERIFY(doc.setContent(QStringLiteral("<rect %1/>").arg(attrs)));
        SvgStyle* st = plug.styleStack.last();
        plug.parseStyle(st, doc.documentElement());
        auto num = [](double v) { return QString::number(v); };
        QStringList got;
        // Each name asked for adds its text to got. The name markers adds two, the end marker
        // before the start marker.
        for (const QString& f : field.split(QLatin1Char(' '))) {
            if (f == QLatin1String("fill"))
                got << st->fillColor;
            else if (f == QLatin1String("stroke"))
                got << st->strokeColor;
            else if (f == QLatin1String("dash")) {
                QStringList d;
                for (double v : st->dashArray)
                    d << num(v);
                got << d.join(QLatin1Char(' '));
            } else if (f == QLatin1String("dashoffset"))
                got << num(st->dashOffset);
            else if (f == QLatin1String("opacity"))
                got << num(st->opacity);
            else if (f == QLatin1String("color"))
                got << st->currentColor;
            else if (f == QLatin1String("strokewidth"))
                got << num(st->strokeWidth);
            else if (f == QLatin1String("join"))
                got << num(st->joinStyle);
            else if (f == QLatin1String("cap"))
                got << num(st->capStyle);
            else if (f == QLatin1String("fontsize"))
                got << num(st->fontSize);
            else if (f == QLatin1String("filltype"))
                got << num(st->fillGradientType);
            else if (f == QLatin1String("markers"))
                got << st->markerEnd << st->markerStart;
        }
        QCOMPARE(got.join(QLatin1Char(' ')), value);
    }

    // Looks at what a child context takes from its parent and at which unknown properties are
    // recorded.
    void contextsAndUnsupported()
    {
        CGVPage page;
        SVGPlug plug(&page, 0);
        plug.addGraphicContext();
        SvgStyle* parent = plug.styleStack.last();
        QDomDocument doc;
        doc.setContent(QStringLiteral("<g opacity=\"0.3\" filter=\"url(#f)\" fill=\"red\" visibility=\"hidden\" "
                                      "inkscape:label=\"x\" style=\"visibility:hidden;inkscape:foo:1\"/>"));
        plug.parseStyle(parent, doc.documentElement());
        // visibility stands there as an attribute and within the style but is noted under one key.
        // The names with the inkscape prefix are passed over without a note.
        QCOMPARE(plug.unsupportedNames.keys(), QStringList{ QStringLiteral("visibility") });
        QVERIFY(plug.hasUnsupported);
        plug.addGraphicContext();
        SvgStyle* child = plug.styleStack.last();
        // Opacity and filter apply to an element as a whole, so a child starts with 1.0 and no
        // filter, whereas the fill is inherited.
        QCOMPARE(child->opacity, 1.0);
        QVERIFY(child->filter.isEmpty());
        QCOMPARE(child->fillColor, QStringLiteral("FromSVG#ff0000"));
    }

    void fonts()
    {
        CGVPage page;
        SVGPlug plug(&page, 0);
        SvgStyle st;
        // The weight of an untouched style, kept as the measure for values that are not
        // understood.
        const int defaultWeight = plug.getFontFromStyle(st).weight();
        // Not one of the round hundreds, so it leaves the weight where it was.
        st.fontWeight = QStringLiteral("550");
        QCOMPARE(plug.getFontFromStyle(st).weight(), QFont().weight() == defaultWeight ? defaultWeight : defaultWeight);
        st.fontWeight = QStringLiteral("900");
        // 87 is QFont::Black on the 0 to 99 scale of Qt 5.
        QCOMPARE(plug.getFontFromStyle(st).weight(), 87);
        st.fontFamily = QStringLiteral("'Liberation Sans', serif");
        // The family text is handed to QFont whole, with its quotes and the fallback behind the
        // comma.
        QCOMPARE(plug.getFontFromStyle(st).family(), QStringLiteral("'Liberation Sans', serif"));
        st.textDecoration = QStringLiteral("underline overline");
        const QFont f = plug.getFontFromStyle(st);
        // The decoration is compared as one word, so two of them together match none and no line
        // is drawn. Alone, underline works, as shown below.
        QVERIFY(!f.underline() && !f.overline() && !f.strikeOut());
        st.textDecoration = QStringLiteral("underline");
        QVERIFY(plug.getFontFromStyle(st).underline());
        st.fontSize = 9.6;
        QCOMPARE(plug.getFontFromStyle(st).pointSizeF(), 9.6);
    }

    // ---- the walk and placing ----
    void placing()
    {
        // A single shape goes on the page by itself, while several are put into one group. Either
        // way the page gains one object.
        SvgImport one;
        QVERIFY(one.text(SvgDoc("<rect width=\"10\" height=\"10\"/>")));
        QCOMPARE(one.count(), 1ul);
        QVERIFY(dynamic_cast<CGVRectShape*>(one.shape()));
        QVERIFY(!one.plugin.failed);

        SvgImport two;
        QVERIFY(two.text(SvgDoc("<rect id=\"a\" width=\"10\" height=\"10\"/><circle id=\"b\" r=\"5\"/>")));
        QCOMPARE(two.count(), 1ul);
        auto* g = dynamic_cast<CGVGroupShape*>(two.shape());
        QVERIFY(g);
        QCOMPARE(g->GetSubList()->count(), 2ul);
        // The id of the element ends up in the key with a blank in front.
        QCOMPARE(two.member(0)->m_strKeyId1, QStringLiteral(" a"));
        QCOMPARE(two.member(1)->m_strKeyId1, QStringLiteral(" b"));
    }

    // An import that makes nothing returns false and leaves the page as it was.
    void emptyImports_data()
    {
        QTest::addColumn<QByteArray>("svg");
        QTest::newRow("empty svg") << SvgDoc("");
        // Reading the definitions enters colours, gradients and a pattern. With no shape to use
        // them they must all be taken out again.
        QTest::newRow("only defs") << SvgDoc("<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"#123456\"/>"
                                             "<stop offset=\"1\" stop-color=\"#654321\"/></linearGradient>"
                                             "<pattern id=\"p\" width=\"5\" height=\"5\"><rect width=\"2\" height=\"2\" fill=\"#abcdef\"/></pattern></defs>");
        QTest::newRow("not xml") << QByteArray("<svg><rect></svg");
        QTest::newRow("not svg text") << QByteArray("hello");
        // The length is given because the bytes contain zeros, at which a plain C string would
        // end.
        QTest::newRow("compressed") << QByteArray("\x1f\x8b\x08\x00\x00\x00\x00\x00", 8);
    }
    void emptyImports()
    {
        QFETCH(QByteArray, svg);
        SvgImport imp;
        // The tables must end up with exactly these two entries, so both a leftover of the import
        // and a loss of older entries would show.
        imp.page->m_aColorList.insert(QStringLiteral("Older"), ScColor(1, 2, 3));
        imp.page->m_aGradients.insert(QStringLiteral("OlderG"), VGradient());
        QVERIFY(!imp.text(svg));
        QVERIFY(imp.plugin.failed);
        QCOMPARE(imp.count(), 0ul);
        QCOMPARE(imp.page->m_aColorList.keys(), QStringList{ QStringLiteral("Older") });
        QCOMPARE(imp.page->m_aGradients.keys(), QStringList{ QStringLiteral("OlderG") });
        QVERIFY(imp.page->m_aPatterns.isEmpty());
    }

    void missingFile()
    {
        SvgImport imp;
        QVERIFY(!imp.file(QStringLiteral("/nonexistent/x.svg")));
        QVERIFY(imp.plugin.failed);
        // In contrast to a file that is missing, an empty name is no failure and returns true.
        QVERIFY(imp.plugin.import(QString(), 0));
    }

    // Older table entries stay, and so do those the imported shapes name.
    void pageTablesKept()
    {
        // Unlike the tests with empty imports, this one makes a shape, so clearing up has to
        // separate what the shape uses from what it does not.
        SvgImport imp;
        imp.page->m_aColorList.insert(QStringLiteral("Older"), ScColor(1, 2, 3));
        QVERIFY(imp.text(SvgDoc("<defs><linearGradient id=\"used\"><stop offset=\"0\" stop-color=\"red\"/><stop offset=\"1\" stop-color=\"blue\"/></linearGradient>"
                                "<linearGradient id=\"unused\"><stop offset=\"0\" stop-color=\"#010101\"/><stop offset=\"1\" stop-color=\"#020202\"/></linearGradient></defs>"
                                "<rect width=\"10\" height=\"10\" fill=\"url(#used)\"/>")));
        QVERIFY(imp.page->m_aColorList.contains(QStringLiteral("Older")));
        QVERIFY(imp.page->m_aColorList.contains(QStringLiteral("FromSVG#ff0000")));
        // The gradient called unused went through the same parsing but no shape names it, so it
        // leaves the page again.
        QCOMPARE(imp.page->m_aGradients.keys(), QStringList{ QStringLiteral("used") });
        QCOMPARE(Pres(imp.shape()).gradientName, QStringLiteral("used"));
    }

    // Each row gives the body of a document, the import flags, the expected tree of shapes as text
    // and the names noted as unsupported.
    void walk_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("flags");
        // Several top-level shapes come as one group.
        QTest::addColumn<QString>("shapes");
        QTest::addColumn<QString>("unsupported");
        QTest::newRow("svg prefix") << QByteArray("<svg:rect width=\"5\" height=\"5\"/>") << 0 << "rect" << "";
        // Elements with an editor's prefix and metadata draw nothing and are not reported.
        QTest::newRow("ignorable") << QByteArray("<sodipodi:namedview/><inkscape:perspective/><metadata/><rect width=\"5\" height=\"5\"/>") << 0 << "rect" << "";
        // Two unknown elements of one name leave a single note.
        QTest::newRow("unknown once") << QByteArray("<foo/><foo/><rect width=\"5\" height=\"5\"/>") << 0 << "rect" << "foo";
        // A group with one member is dissolved and the member stands alone.
        QTest::newRow("group of one") << QByteArray("<g><circle r=\"5\"/></g>") << 0 << "circle" << "";
        QTest::newRow("empty group") << QByteArray("<g/><rect width=\"5\" height=\"5\"/>") << 0 << "rect" << "";
        QTest::newRow("display none") << QByteArray("<rect display=\"none\" width=\"5\" height=\"5\"/><circle r=\"3\"/>") << 0 << "circle" << "";
        // A switch gives its first usable child: the rectangle asks for a feature and is passed
        // over, the circle is taken, the line is no longer looked at.
        QTest::newRow("switch") << QByteArray("<switch><rect requiredFeatures=\"x\" width=\"5\" height=\"5\"/><circle r=\"3\"/><line x2=\"4\"/></switch>") << 0 << "circle" << "";
        // The foreignObject points at the circle, which is therefore passed over as well, and the
        // line is the first child left.
        QTest::newRow("switch foreign") << QByteArray("<switch><foreignObject xlink:href=\"#c\"/><circle id=\"c\" r=\"3\"/><line x2=\"4\"/></switch>") << 0 << "line" << "";
        // The symbol draws nothing in place but comes in through use, as a group since it has two
        // members. The width on use has no effect on that.
        QTest::newRow("use symbol") << QByteArray("<defs><symbol id=\"s\"><rect width=\"5\" height=\"5\"/><circle r=\"2\"/></symbol></defs><use xlink:href=\"#s\" x=\"10\" width=\"99\"/>") << 0 << "group(rect circle)" << "";
        // A link to an unknown id adds nothing, and the rest of the document still comes in.
        QTest::newRow("use missing") << QByteArray("<use xlink:href=\"#none\"/><rect width=\"5\" height=\"5\"/>") << 0 << "rect" << "";
        QTest::newRow("layer kept") << QByteArray("<g inkscape:groupmode=\"layer\"><rect width=\"5\" height=\"5\"/><circle r=\"2\"/></g><line x2=\"3\"/>") << 0 << "group(group(rect circle) line)" << "";
        // Flag 1 dissolves the layer, so its two shapes stand beside the line in the outer group;
        // the row above keeps the layer as a group inside it.
        QTest::newRow("layer dissolved") << QByteArray("<g inkscape:groupmode=\"layer\"><rect width=\"5\" height=\"5\"/><circle r=\"2\"/></g><line x2=\"3\"/>") << 1 << "group(rect circle line)" << "";
        QTest::newRow("a element") << QByteArray("<a><rect width=\"5\" height=\"5\"/></a>") << 0 << "rect" << "";
        // Within defs a pattern is a definition; elsewhere the walk meets it as an unknown element
        // and notes it.
        QTest::newRow("pattern outside defs") << QByteArray("<pattern id=\"p\"/><rect width=\"5\" height=\"5\"/>") << 0 << "rect" << "pattern";
        QTest::newRow("style element") << QByteArray("<style>rect{}</style><rect width=\"5\" height=\"5\"/>") << 0 << "rect" << "style";
    }
    void walk()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, flags);
        QFETCH(QString, shapes);
        QFETCH(QString, unsupported);
        SvgImport imp;
        QVERIFY(imp.text(SvgDoc(body), flags));
        // Writes the tree of shapes as text, so that one comparison covers kinds, order and
        // nesting. It is a std::function because a lambda held in auto could not call itself.
        std::function<QString(CGVDrawShape*)> describe = [&](CGVDrawShape* s) -> QString {
            if (auto* g = dynamic_cast<CGVGroupShape*>(s)) {
                QStringList parts;
                for (unsigned long i = 0; i < g->GetSubList()->count(); ++i)
                    parts << describe(g->GetSubList()->GetObj(i));
                return QStringLiteral("group(%1)").arg(parts.join(QLatin1Char(' ')));
            }
            if (dynamic_cast<CGVArcCircShape*>(s))
                return QStringLiteral("circle");
            if (dynamic_cast<CGVPathShape*>(s))
                return QStringLiteral("line");
            if (dynamic_cast<CGVRectShape*>(s))
                return QStringLiteral("rect");
            // A null pointer or some other class ends up here and fails the comparison with a
            // visible mark.
            return QStringLiteral("?");
        };
        QCOMPARE(imp.count(), 1ul);
        const QString got = describe(imp.shape());
        QCOMPARE(got, shapes);
        QCOMPARE(imp.plugin.unsupportedNames.join(QLatin1Char(' ')), unsupported);
    }

    void useTranslates()
    {
        SvgImport imp;
        QVERIFY(imp.text(SvgDoc("<defs><rect id=\"r\" x=\"1\" y=\"2\" width=\"5\" height=\"5\"/></defs><use xlink:href=\"#r\" x=\"10\" y=\"20\"/>")));
        // The offset of use is added to the rectangle's own place: 1 + 10 = 11 and 2 + 20 = 22,
        // with the size of 5 unchanged.
        QCOMPARE(imp.shape()->GetSnapRect(), GVPRect(11, 22, 16, 27));
    }

    void groupOpacityAndClip()
    {
        // The clip path uses a rectangle that is defined after it, so the link cannot be followed
        // in one pass from top to bottom. The group's two shapes still have to arrive as one
        // object.
        SvgImport imp;
        QVERIFY(imp.text(SvgDoc("<defs><clipPath id=\"c\"><use xlink:href=\"#cr\"/></clipPath><rect id=\"cr\" x=\"1\" y=\"2\" width=\"3\" height=\"4\"/></defs>"
                                "<g opacity=\"0.5\" id=\"grp\" clip-path=\"url(#c)\"><rect x=\"10\" y=\"10\" width=\"5\" height=\"5\"/><circle r=\"2\"/></g>")));
        // The clip path is read after its use target was recorded.
        QCOMPARE(imp.count(), 1ul);
    }

    // ---- shape elements ----
    void elements()
    {
        // Ten elements are imported together and addressed by their place in the group. The last
        // one has no points and makes no shape, which is why nine are counted at the end.
        SvgImport imp;
        QVERIFY(imp.text(SvgDoc(
            "<line x1=\"0\" y1=\"0\" x2=\"10\" y2=\"5\" stroke=\"red\"/>"
            "<polygon points=\"0,0 10,0 10,10\"/>"
            "<polygon points=\"0,0 10,0\"/>"
            "<polyline points=\"1.9,2.9 5,5\"/>"
            "<path d=\"M0 0 L10 0 L10 10 Z\"/>"
            "<path d=\"M0 0 L10 0 L10 10 L0 0\"/>"
            "<path d=\"M0 0 L10 0\" stroke-width=\"0\" fill=\"none\"/>"
            "<rect rx=\"4\" ry=\"6\" width=\"20\" height=\"20\" stroke=\"blue\"/>"
            "<rect width=\"10\" height=\"10\" opacity=\"0.5\" fill-opacity=\"0.5\" id=\"a1\"/>"
            "<polyline points=\"\"/>")));
        CGVDrawShape* line = imp.member(0);
        const YPLXPolygon aux = Pres(line).auxOutline;
        // Outlines are stored with control points. On a straight piece these fall on the ends, so
        // each end appears twice.
        QCOMPARE(aux.size(), 4);
        QCOMPARE(aux.point(0), GVPPoint(0, 0));
        QCOMPARE(aux.point(1), GVPPoint(0, 0));
        QCOMPARE(aux.point(2), GVPPoint(10, 5));
        QCOMPARE(aux.point(3), GVPPoint(10, 5));
        // The identifier is 2 for an open path and 8 for a closed one.
        QCOMPARE(int(line->GetObjIdentifier()), 2);
        QCOMPARE(LineColor(line), 0xFF0000u);

        auto* triangle = dynamic_cast<CGVPathShape*>(imp.member(1));
        QCOMPARE(int(triangle->GetObjIdentifier()), 8);
        // Binding a reference to a member of the returned temporary keeps the whole copy alive as
        // long as t.
        const YPLXPolygon& t = Pres(triangle).auxOutline;
        QCOMPARE(t.point(t.size() - 1), GVPPoint(0, 0));
        // Two points make the path shape a line; it is not closed.
        QCOMPARE(int(imp.member(2)->GetObjIdentifier()), 2);
        // Points take the nearest unit.
        QCOMPARE(Pres(imp.member(3)).auxOutline.point(0), GVPPoint(2, 3));
        QCOMPARE(int(imp.member(4)->GetObjIdentifier()), 8);
        // Ending on the starting point closes a path just as Z does in the element before it.
        QCOMPARE(int(imp.member(5)->GetObjIdentifier()), 8);

        // A path with neither stroke width nor fill is still imported; it has line width 0 and
        // brush type 0.
        CGVDrawShape* open = imp.member(6);
        QCOMPARE(int(open->GetObjIdentifier()), 2);
        QCOMPARE(open->GetLineWidth(), 0);
        QCOMPARE(open->GetBrushType(), 0);

        CGVDrawShape* rounded = imp.member(7);
        // One radius serves for both axes, and the larger of 4 and 6 is taken.
        QCOMPARE(Pres(rounded).cornerRadius, 6.0);
        QCOMPARE(rounded->GetSnapRect(), GVPRect(0, 0, 20, 20));
        QCOMPARE(LineColor(rounded), 0x0000FFu);

        CGVDrawShape* faded = imp.member(8);
        // The two opacities multiply: 0.5 * 0.5 * 255 = 63.75, cut to 63.
        QCOMPARE(int(faded->GetTransparentValue()), 63);
        QCOMPARE(faded->m_strKeyId1, QStringLiteral(" a1"));
        // No stroke: the brown default colour, entered as "None".
        QCOMPARE(LineColor(faded), 0x996633u);
        QVERIFY(imp.page->m_aColorList.contains(QStringLiteral("None")));
        QCOMPARE(imp.plugin.failed, false);
        QCOMPARE(imp.plugin.targetPage->GetObj(0)->GetSubList()->count(), 9ul);
    }

    // Arc flags packed against each other and the next number import as
    // the spaced form does, both as the outline and as the open test reads them.
    void packedArcFlags_data()
    {
        QTest::addColumn<QByteArray>("packed");
        QTest::addColumn<QByteArray>("spaced");
        // After the rotation 0, the packed "100 140" means the flags 1 and 0, then x = 0 and y =
        // 140.
        QTest::newRow("flags then 0 140") << QByteArray("M10 10 a70 70 0 100 140") << QByteArray("M10 10 a70 70 0 1 0 0 140");
        // "11130 80" means the flags 1 and 1, then x = 130 and y = 80. Read as one number, 11130
        // would take the place of both flags and of x.
        QTest::newRow("flags on x, closed") << QByteArray("M10 80A60 60 0 11130 80Z") << QByteArray("M10 80 A60 60 0 1 1 130 80 Z");
    }
    void packedArcFlags()
    {
        QFETCH(QByteArray, packed);
        QFETCH(QByteArray, spaced);
        SvgImport a;
        QVERIFY(a.text(SvgDoc("<path d=\"" + packed + "\" stroke=\"black\" fill=\"none\"/>")));
        SvgImport b;
        QVERIFY(b.text(SvgDoc("<path d=\"" + spaced + "\" stroke=\"black\" fill=\"none\"/>")));
        const YPLXPolygon pa = Pres(a.shape()).auxOutline;
        const YPLXPolygon pb = Pres(b.shape()).auxOutline;
        // More than four points prove that the spaced form became a curve. Without this, two
        // equally empty outlines would pass the comparison below.
        QVERIFY2(pb.size() > 4, qPrintable(QStringLiteral("%1 shapes, kind %2, %3 points").arg(b.count()).arg(b.shape() ? int(b.shape()->GetObjIdentifier()) : -1).arg(pb.size())));
        QCOMPARE(pa.size(), pb.size());
        for (int i = 0; i < pb.size(); ++i)
            QCOMPARE(pa.point(i), pb.point(i));
        QCOMPARE(a.shape()->GetSnapRect(), b.shape()->GetSnapRect());
        // The identifier shows whether the path was judged open or closed, which is read from the
        // text apart from the outline.
        QCOMPARE(a.shape()->GetObjIdentifier(), b.shape()->GetObjIdentifier());
    }

    void transparencyAndKeys()
    {
        // The same opacity and key as in elements(), but for a shape that stands alone on the page
        // and not in a group.
        SvgImport imp;
        QVERIFY(imp.text(SvgDoc("<rect id=\"a1\" width=\"10\" height=\"10\" opacity=\"0.5\" fill-opacity=\"0.5\"/>"), 0));
        QCOMPARE(int(imp.shape()->GetTransparentValue()), 63);
        QCOMPARE(imp.shape()->m_strKeyId1, QStringLiteral(" a1"));
        // With flag 1 the ids are not entered as keys.
        SvgImport layered;
        QVERIFY(layered.text(SvgDoc("<rect id=\"a1\" width=\"10\" height=\"10\"/>"), 1));
        QVERIFY(layered.shape()->m_strKeyId1.isEmpty());
    }

    void lineWidths_data()
    {
        // The width in the file is 2 in every row; only the transform differs.
        QTest::addColumn<QString>("transform");
        QTest::addColumn<int>("width");
        QTest::newRow("scale 3") << "scale(3)" << 6;
        // With uneven factors the line gets one width between 2 * 1 and 2 * 2, here 3.
        QTest::newRow("scale 2 1") << "scale(2,1)" << 3;
        QTest::newRow("none") << "" << 2;
    }
    void lineWidths()
    {
        QFETCH(QString, transform);
        QFETCH(int, width);
        SvgImport imp;
        QVERIFY(imp.text(SvgDoc(QStringLiteral("<path d=\"M0 0 L10 10\" stroke=\"black\" stroke-width=\"2\" transform=\"%1\"/>").arg(transform).toUtf8())));
        QCOMPARE(imp.shape()->GetLineWidth(), width);
    }

    // Box shapes, pictures and paths follow the transforms and the viewBox.
    void frames_data()
    {
        // An identifier of -1 means that it is not checked.
        QTest::addColumn<QByteArray>("svg");
        QTest::addColumn<GVPRect>("snap");
        QTest::addColumn<int>("identifier");
        // The translation goes into the frame of the rectangle, which remains a box shape.
        QTest::newRow("rect translated") << SvgDoc("<rect width=\"10\" height=\"5\" transform=\"translate(10,0)\"/>") << GVPRect(10, 0, 20, 5) << -1;
        QTest::newRow("path translated") << SvgDoc("<path d=\"M0 0 L10 5 L0 5 Z\" transform=\"translate(10,0)\"/>") << GVPRect(10, 0, 20, 5) << 8;
        // A viewBox of 100 by 50 on a size of 200 by 100 doubles everything: the centre lands on
        // 20, 20 with a radius of 10, so the frame runs from 10 to 30.
        QTest::newRow("circle in viewBox") << SvgDoc("<circle cx=\"10\" cy=\"10\" r=\"5\"/>", "width=\"200\" height=\"100\" viewBox=\"0 0 100 50\"") << GVPRect(10, 10, 30, 30) << -1;
        // The same doubling for a box: 10, 5 becomes 20, 10, and 20 by 10 becomes 40 by 20, ending
        // at 60, 30.
        QTest::newRow("rect in viewBox") << SvgDoc("<rect x=\"10\" y=\"5\" width=\"20\" height=\"10\"/>", "width=\"200\" height=\"100\" viewBox=\"0 0 100 50\"") << GVPRect(20, 10, 60, 30) << -1;
        // The place must be applied once; added a second time, 10 would turn into 20. The element
        // names no picture and gives an image shape all the same.
        QTest::newRow("picture once") << SvgDoc("<image x=\"10\" y=\"20\" width=\"30\" height=\"40\"/>") << GVPRect(10, 20, 40, 60) << 18;
        // A box cannot hold a turn by 45 degrees, so the outline is imported. The side corners lie
        // at 7.07 on either side and the lowest at 14.14, rounded to 7 and 14.
        QTest::newRow("rotated rect is a path") << SvgDoc("<rect width=\"10\" height=\"10\" transform=\"rotate(45)\"/>") << GVPRect(-7, 0, 7, 14) << 8;
    }
    void frames()
    {
        QFETCH(QByteArray, svg);
        QFETCH(GVPRect, snap);
        QFETCH(int, identifier);
        SvgImport imp;
        QVERIFY(imp.text(svg));
        const GVPRect got = imp.shape()->GetSnapRect();
        // One unit of tolerance on each side, for the rounding to whole units.
        QVERIFY2(std::abs(got.left - snap.left) <= 1 && std::abs(got.top - snap.top) <= 1
                     && std::abs(got.right - snap.right) <= 1 && std::abs(got.bottom - snap.bottom) <= 1,
                 qPrintable(QStringLiteral("%1 %2 %3 %4").arg(got.left).arg(got.top).arg(got.right).arg(got.bottom)));
        if (identifier >= 0)
            QCOMPARE(int(imp.shape()->GetObjIdentifier()), identifier);
    }

    void dataPicture()
    {
        // The sides differ, so that swapped width and height would be noticed.
        QImage red(3, 2, QImage::Format_RGB32);
        red.fill(Qt::red);
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        red.save(&buf, "PNG");
        // Listed beforehand, because files with such names may already lie in the temporary
        // folder; the comparison at the end looks only for a change.
        const QStringList before = QDir::temp().entryList({ QStringLiteral("gvp_temp_svg_*") });
        SvgImport imp;
        QVERIFY(imp.text(SvgDoc("<image width=\"30\" height=\"20\" xlink:href=\"data:image/png;base64," + png.toBase64() + "\"/>")));
        // The element asks for 30 by 20, but the graphic keeps the 3 by 2 pixels of the data.
        auto* image = dynamic_cast<CGVImageShape*>(imp.shape());
        QVERIFY(image);
        QCOMPARE(image->GetGraphic().size(), QSize(3, 2));
        QCOMPARE(image->GetGraphic().pixel(1, 1) & 0xFFFFFF, 0xFF0000u);
        // Decoded in memory: no file is left in the temporary folder.
        QCOMPARE(QDir::temp().entryList({ QStringLiteral("gvp_temp_svg_*") }), before);
    }

    void localPicture()
    {
        SvgImport imp;
        // text() would make a new folder holding nothing but the document. Here the picture has to
        // lie beside it, so the folder is set up by hand and file() is used.
        imp.dir.reset(new QTemporaryDir);
        QImage blue(2, 2, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        QDir(imp.dir->path()).mkdir(QStringLiteral("sub"));
        blue.save(imp.dir->filePath(QStringLiteral("sub/b.png")));
        const QString path = imp.dir->filePath(QStringLiteral("in.svg"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        // The link is relative to the folder of the SVG file and not to the folder the test runs
        // in.
        f.write(SvgDoc("<image width=\"4\" height=\"4\" xlink:href=\"sub/b.png\"/>"));
        f.close();
        const QString cwd = QDir::currentPath();
        QVERIFY(imp.file(path));
        // Finding the picture must not leave the program in another working folder.
        QCOMPARE(QDir::currentPath(), cwd);
        QCOMPARE(dynamic_cast<CGVImageShape*>(imp.shape())->GetGraphic().size(), QSize(2, 2));
    }

    // ---- definitions ----
    void linearGradients()
    {
        CGVPage page;
        page.m_aColorList.insert(QStringLiteral("Black"), ScColor(0, 0, 0, 255));
        SVGPlug plug(&page, 0);
        // Appends a plain style, so the definitions are read with the default values beneath them.
        plug.styleStack.append(new SvgStyle);
        QDomDocument doc;
        // Each gradient tests one rule: the defaults, a percentage, stops taken over by a link,
        // own stops added to linked ones, equal stops, and the two spread methods.
        doc.setContent(QStringLiteral(
            "<defs>"
            "<linearGradient id=\"d\"><stop offset=\"0\" stop-color=\"red\"/><stop offset=\"1\" stop-color=\"blue\"/></linearGradient>"
            "<linearGradient id=\"p\" x2=\"100%\"/>"
            "<linearGradient id=\"h\" xlink:href=\"#d\"/>"
            "<linearGradient id=\"h2\" xlink:href=\"#d\"><stop offset=\"0.5\" stop-color=\"lime\"/></linearGradient>"
            "<linearGradient id=\"same\"><stop offset=\"0\" stop-color=\"red\"/><stop offset=\"1\" stop-color=\"blue\"/></linearGradient>"
            "<linearGradient id=\"s\" spreadMethod=\"reflect\"><stop offset=\"50%\"/><stop offset=\"1.5\" style=\"stop-opacity:0.5\"/><!-- c --></linearGradient>"
            "<linearGradient id=\"r\" spreadMethod=\"repeat\"><stop offset=\"0\" stop-color=\"red\"/><stop offset=\"0\" stop-color=\"lime\"/><stop offset=\"1\"/></linearGradient>"
            "</defs>"));
        plug.parseDefs(doc.documentElement());
        const FPGradientHelper d = plug.gradientTable.value(QStringLiteral("d"));
        // Type 6 is a linear gradient; 7 is a radial one and 8 a pattern, as the tests below show.
        QCOMPARE(d.type, 6);
        QCOMPARE(d.x1, 0.0);
        // Without coordinates the line runs from the left edge to the right edge, 0 to 1, and y
        // stays at 0. That default counts as a valid x2.
        QCOMPARE(d.x2, 1.0);
        QCOMPARE(d.y2, 0.0);
        QVERIFY(d.x2Valid);
        // Coordinates do not read percentages, so 100% gives 0.
        QCOMPARE(plug.gradientTable.value(QStringLiteral("p")).x2, 0.0);
        const FPGradientHelper h = plug.gradientTable.value(QStringLiteral("h"));
        // A gradient without stops of its own is valid once a link has provided them.
        QVERIFY(h.gradientValid);
        QCOMPARE(h.gradient.colorStops().size(), 2);
        // Its own stop joins the two of the linked gradient and does not replace them.
        QCOMPARE(plug.gradientTable.value(QStringLiteral("h2")).gradient.colorStops().size(), 3);
        // Equal stops are stored once; the second name points at the first.
        QCOMPARE(plug.gradientNameMap.value(QStringLiteral("same")), QStringLiteral("d"));
        const VGradient s = plug.gradientTable.value(QStringLiteral("s")).gradient;
        // Here 1 means reflect; the last check has 2 for repeat.
        QCOMPARE(s.repeatMethod(), 1u);
        // 1.5 is clamped to 1; the comment is no stop.
        QCOMPARE(s.colorStops().size(), 2);
        // Offsets, unlike coordinates, may be percentages: 50% is 0.5.
        QCOMPARE(s.colorStops()[0]->position, 0.5);
        // A stop without a colour is black.
        QCOMPARE(s.colorStops()[0]->color, QColor(0, 0, 0));
        QCOMPARE(s.colorStops()[1]->position, 1.0);
        QCOMPARE(s.colorStops()[1]->opacity, 0.5);
        QCOMPARE(plug.gradientTable.value(QStringLiteral("r")).gradient.repeatMethod(), 2u);
    }

    void radialGradient()
    {
        CGVPage page;
        SVGPlug plug(&page, 0);
        plug.styleStack.append(new SvgStyle);
        QDomDocument doc;
        // The focus is set apart from the centre, with fx alone given and fy left out.
        doc.setContent(QStringLiteral("<radialGradient id=\"r\" cx=\"0.5\" cy=\"0.5\" r=\"0.5\" fx=\"2\"/>"));
        plug.parseGradient(doc.documentElement());
        const FPGradientHelper r = plug.gradientTable.value(QStringLiteral("r"));
        QCOMPARE(r.type, 7);
        // The focus asked for, 2, lies outside the circle and comes out as 1.0, which is the
        // circle's edge at 0.5 + 0.5.
        QCOMPARE(r.fx, 1.0);
        QCOMPARE(r.fy, 0.5);
        QCOMPARE(r.x2, 1.0);
        doc.setContent(QStringLiteral("<radialGradient id=\"c\" cx=\"3\" cy=\"4\" r=\"1\"/>"));
        plug.parseGradient(doc.documentElement());
        // Without fx and fy the focus falls on the centre, here 3, 4.
        QCOMPARE(plug.gradientTable.value(QStringLiteral("c")).fx, 3.0);
        QCOMPARE(plug.gradientTable.value(QStringLiteral("c")).fy, 4.0);
    }

    void gradientFills()
    {
        // Three fills with different outcomes: a slanting gradient, one with a single stop, and
        // one in user space under an uneven scale.
        SvgImport imp;
        QVERIFY(imp.text(SvgDoc(
            "<defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\"><stop offset=\"0\" stop-color=\"red\"/><stop offset=\"1\" stop-color=\"blue\"/></linearGradient>"
            "<linearGradient id=\"one\"><stop offset=\"0\" stop-color=\"#00ff00\"/></linearGradient>"
            "<linearGradient id=\"u\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" x2=\"10\"><stop offset=\"0\" stop-color=\"red\"/><stop offset=\"1\" stop-color=\"blue\"/></linearGradient></defs>"
            "<rect width=\"200\" height=\"100\" fill=\"url(#g)\"/>"
            "<rect width=\"10\" height=\"10\" fill=\"url(#one)\"/>"
            "<g transform=\"scale(2,1)\"><rect width=\"10\" height=\"10\" fill=\"url(#u)\"/></g>")));
        const GVSvgPresentation box = Pres(imp.member(0));
        QCOMPARE(box.fillPaintKind, 6);
        // The line goes through the middle of the 200 by 100 box at 45 degrees: 21 and 179 average
        // 100, -29 and 129 average 50, and both steps are 158. Its length, about 223.4, nearly
        // equals the box diagonal of 223.6.
        QCOMPARE(box.fillGradientPoints[0], 21.0);
        QCOMPARE(box.fillGradientPoints[1], -29.0);
        QCOMPARE(box.fillGradientPoints[2], 179.0);
        QCOMPARE(box.fillGradientPoints[3], 129.0);
        QCOMPARE(box.gradientName, QStringLiteral("g"));
        QCOMPARE(box.fillGradient.colorStops().size(), 2);
        CGVDrawShape* single = imp.member(1);
        // A gradient with one stop is a plain colour, so the paint kind is 0 and the colour goes
        // to the background.
        QCOMPARE(Pres(single).fillPaintKind, 0);
        QCOMPARE(quint32(single->GetBkColor()) & 0xFFFFFF, 0x00FF00u);
        // scale(2,1) gives 1 / 2, the y factor over the x factor.
        QCOMPARE(Pres(imp.member(2)).gradientScale, 0.5);
    }

    // A gradient fill becomes the kernel's fill: two colours the shape's
    // own gradient (start and end colour, over a row that stands in for it),
    // one stop a plain fill; what the page file keeps of it reads back the
    // same.
    void gradientFillsAsKernelFills_data()
    {
        // The rows are checked twice by gradientFillsAsKernelFills(), on the imported shape and on
        // the one read back from a saved file.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("brush");
        QTest::addColumn<QStringList>("colours"); // background, pattern, third
        QTest::addColumn<int>("alpha");
        // The shape's own gradient: type (1 linear, 3 radial) and angle in
        // tenths of a degree, 0 for none.
        QTest::addColumn<QPoint>("own");
        // Red to blue, shared by most of the rows, so that their results differ by geometry alone.
        const QByteArray ramp = "<stop offset=\"0\" stop-color=\"#ff0000\"/><stop offset=\"1\" stop-color=\"#0000ff\"/>";
        // Left to right over the box is an angle of 900, which is 90 degrees; top to bottom in the
        // next row is 0.
        QTest::newRow("across the box") << "<defs><linearGradient id=\"g\">" + ramp + "</linearGradient></defs>"
                                           "<rect width=\"101\" height=\"51\" fill=\"url(#g)\"/>"
                                        << 17 << QStringList{ "ff0000", "0000ff" } << 255 << QPoint(1, 900);
        // The rectangle goes from y = 10 to 10 + 51 = 61, exactly the length of the gradient line,
        // so its edges show the pure end colours.
        QTest::newRow("down in user space") << "<defs><linearGradient id=\"g\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"10\" "
                                               "x2=\"0\" y2=\"61\">" + ramp + "</linearGradient></defs>"
                                               "<rect x=\"10\" y=\"10\" width=\"40\" height=\"51\" fill=\"url(#g)\"/>"
                                            << 17 << QStringList{ "ff0000", "0000ff" } << 255 << QPoint(1, 0);
        // The colours come the other way round here: the background holds the outer blue and the
        // pattern colour the red of the centre.
        QTest::newRow("from the centre") << "<defs><radialGradient id=\"g\" cx=\"0.5\" cy=\"0.5\" r=\"0.5\">" + ramp + "</radialGradient></defs>"
                                            "<circle cx=\"50\" cy=\"50\" r=\"40\" fill=\"url(#g)\"/>"
                                         << 29 << QStringList{ "0000ff", "ff0000" } << 255 << QPoint(3, 0);
        // One stop makes a plain fill whose opacity moves to the shape: 0.5 of 255 is about 128.
        QTest::newRow("one stop") << QByteArray("<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"#20c040\" stop-opacity=\"0.5\"/>"
                                                "</linearGradient></defs><path d=\"M0 0h20v20h-20z\" fill=\"url(#g)\"/>")
                                  << 1 << QStringList{ "20c040" } << 128 << QPoint();
        // With no stop at all there is nothing to paint, so the brush type is 0 and the colour
        // list is empty.
        QTest::newRow("no stop") << QByteArray("<defs><linearGradient id=\"g\"/></defs><path d=\"M0 0h20v20h-20z\" fill=\"url(#g)\"/>")
                                 << 0 << QStringList{} << 255 << QPoint();
        // The gradient ends at x = 10 and the rectangle begins at 50, so it lies wholly in the
        // last colour and gets a plain blue fill.
        QTest::newRow("the ramp beyond the shape")
            << "<defs><linearGradient id=\"g\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" x2=\"10\">" + ramp + "</linearGradient></defs>"
               "<rect x=\"50\" width=\"40\" height=\"20\" fill=\"url(#g)\"/>"
            << 1 << QStringList{ "0000ff" } << 255 << QPoint();
    }
    void gradientFillsAsKernelFills()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, brush);
        QFETCH(QStringList, colours);
        QFETCH(int, alpha);
        QFETCH(QPoint, own);
        SvgImport imp;
        QVERIFY(imp.text(SvgDoc(body)));
        // A failed QCOMPARE in this lambda leaves only the lambda; the failure is recorded, but
        // the test goes on after the call.
        auto check = [&](CGVDrawShape* s) {
            QCOMPARE(s->GetBrushType(), brush);
            const quint32 have[3] = { quint32(s->GetBkColor()), quint32(s->GetPatternColor()), quint32(s->GetShadowPatternColor()) };
            // Only the colours listed in the row are compared; the remaining ones may hold
            // anything.
            for (int i = 0; i < colours.size(); ++i) {
                const QColor a(QRgb(have[i] & 0xFFFFFF)), b(QRgb(colours[i].toUInt(nullptr, 16)));
                // Each channel may be off by 6, because the end colours need not be hit exactly on
                // a shape made of whole units.
                QVERIFY2(qAbs(a.red() - b.red()) <= 6 && qAbs(a.green() - b.green()) <= 6 && qAbs(a.blue() - b.blue()) <= 6,
                         qPrintable(QStringLiteral("colour %1: %2, not %3").arg(i).arg(have[i] & 0xFFFFFF, 6, 16, QLatin1Char('0')).arg(colours[i])));
            }
            QVERIFY2(qAbs(int(s->GetTransparentValue()) - alpha) <= 1, qPrintable(QString::number(s->GetTransparentValue())));
            // Both start at 0, the expected pair for a shape without a gradient of its own.
            int type = 0, angle = 0;
            s->GetPropIntValue(type, P_ID_GRADIENT_TYPE);
            s->GetPropIntValue(angle, P_ID_GRADIENT_ANGLE);
            QCOMPARE(QPoint(type, angle), own);
        };
        check(imp.shape());
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("p.pvg"));
        {
            CGVDataModel model;
            CGVPage* page = model.AllocPage(0);
            model.InsertPage(page);
            // The shape leaves the import's page here and belongs to the page of the model from
            // now on, so imp.shape() must not be used for it any more.
            page->InsertObject(imp.page->RemoveObject(0), 0xFFFF);
            QVERIFY(model.SaveDocument(file));
        }
        // The first model is already gone, so what is checked now can have come only from the
        // file.
        CGVDataModel back;
        QVERIFY2(back.OpenDocument(file), qPrintable(back.LoadError()));
        check(back.GetPage(0)->GetObj(0));
    }

    // Only stop elements are stops, and a stop's style wins over its
    // attributes.
    void stopsAreStopElements()
    {
        SvgImport imp;
        // The comment and the line breaks between the stops are nodes of the document too and must
        // not be counted.
        QVERIFY(imp.text(SvgDoc("<defs><linearGradient id=\"g\">\n  <!-- ramp -->\n"
                                "  <stop offset=\"0.3\" stop-color=\"#102030\" style=\"stop-color:#c04000;stop-opacity:0.5\"/>\n"
                                "  <stop offset=\"1\" stop-color=\"#0000ff\" stop-opacity=\"0\"/>\n</linearGradient></defs>"
                                "<rect width=\"10\" height=\"10\" fill=\"url(#g)\"/>")));
        const VGradient g = Pres(imp.shape()).fillGradient;
        QCOMPARE(g.colorStops().size(), 2);
        QCOMPARE(g.colorStops()[0]->position, 0.3);
        // The style says c04000 and the attribute 102030; the style wins.
        QCOMPARE(g.colorStops()[0]->color, QColor(0xc0, 0x40, 0x00));
        QCOMPARE(g.colorStops()[0]->opacity, 0.5);
        // On a stop without a style the opacity attribute is used, and 0 is kept as a real value.
        QCOMPARE(g.colorStops()[1]->opacity, 0.0);
    }

    // A path keeps the fill rule its file gives, through a save.
    void fillRuleKept_data()
    {
        QTest::addColumn<QByteArray>("attribute");
        QTest::addColumn<bool>("winding");
        QTest::newRow("nonzero, the default") << QByteArray() << true;
        QTest::newRow("nonzero") << QByteArray("fill-rule=\"nonzero\"") << true;
        QTest::newRow("evenodd") << QByteArray("fill-rule=\"evenodd\"") << false;
        QTest::newRow("style evenodd") << QByteArray("style=\"fill-rule:evenodd\"") << false;
    }
    // Runs each rule over a path and a polygon, first after the import and then after saving and
    // opening.
    void fillRuleKept()
    {
        QFETCH(QByteArray, attribute);
        QFETCH(bool, winding);
        for (const QByteArray& element : { QByteArray("<path d=\"M0 0h20v20h-20z M10 10h20v20h-20z\" "),
                                           QByteArray("<polygon points=\"0,0 30,0 30,30 0,30\" ") }) {
            SvgImport imp;
            QVERIFY(imp.text(SvgDoc(element + attribute + "/>")));
            auto* path = dynamic_cast<CGVPathShape*>(imp.shape());
            QVERIFY(path);
            QCOMPARE(path->IsWindingFill(), winding);
            QTemporaryDir dir;
            const QString file = dir.filePath(QStringLiteral("p.pvg"));
            {
                CGVDataModel model;
                CGVPage* page = model.AllocPage(0);
                model.InsertPage(page);
                // Moves the shape out of the import before saving; path is not used after this
                // point.
                page->InsertObject(imp.page->RemoveObject(0), 0xFFFF);
                QVERIFY(model.SaveDocument(file));
            }
            CGVDataModel back;
            QVERIFY2(back.OpenDocument(file), qPrintable(back.LoadError()));
            auto* read = dynamic_cast<CGVPathShape*>(back.GetPage(0)->GetObj(0));
            // Fails as well when the file gives back another class of shape, since only the path
            // shape is asked for its fill rule.
            QVERIFY(read);
            QCOMPARE(read->IsWindingFill(), winding);
        }
    }

    // What the import leaves out, in the user's words, each once; hints
    // that change nothing seen are not named.
    void leftOutWords_data()
    {
        // said lists the expected words, joined by a bar; an empty text means that nothing worth
        // telling was left out.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("said");
        QTest::newRow("hints only")
            << QByteArray("<rect width=\"9\" height=\"9\" shape-rendering=\"crispEdges\" stroke-miterlimit=\"4\" "
                          "style=\"-vendor-hint:Sans;color-interpolation:sRGB;mix-blend-mode:normal;isolation:auto\"/>")
            << QString();
        // The style element and two class attributes together give one entry.
        QTest::newRow("style sheet") << QByteArray("<style>.a{fill:red}</style><rect class=\"a\" width=\"9\" height=\"9\"/>"
                                                   "<rect class=\"a\" x=\"20\" width=\"9\" height=\"9\"/>")
                                     << QStringLiteral("style sheets (<style> and class)");
        // The mask element and the mask property share one word.
        QTest::newRow("mask by property and element")
            << QByteArray("<defs><mask id=\"m\"/></defs><rect width=\"9\" height=\"9\" style=\"mask:url(#m)\"/>")
            << QStringLiteral("masks");
        // A miter limit of 10 changes the drawing and is named, while the 4 in the first row is
        // the SVG default and is not.
        QTest::newRow("filter, clip path, miter limit")
            << QByteArray("<defs><clipPath id=\"c\"><rect width=\"2\" height=\"2\"/></clipPath></defs>"
                          "<rect width=\"9\" height=\"9\" filter=\"url(#f)\" clip-path=\"url(#c)\" stroke-miterlimit=\"10\"/>")
            << QStringLiteral("clip paths|filters|the property stroke-miterlimit");
        // The pattern is reported for the fill and the gradient for the line; a gradient as a fill
        // would not be mentioned.
        QTest::newRow("gradient line and pattern fill")
            << QByteArray("<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"red\"/><stop offset=\"1\" stop-color=\"blue\"/>"
                          "</linearGradient><pattern id=\"p\" width=\"2\" height=\"2\"><rect width=\"1\" height=\"1\"/></pattern></defs>"
                          "<rect width=\"9\" height=\"9\" fill=\"url(#p)\" stroke=\"url(#g)\"/>")
            << QStringLiteral("pattern fills|gradients of lines (drawn in one colour)");
    }
    void leftOutWords()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, said);
        SvgImport imp;
        QVERIFY(imp.text(SvgDoc(body)));
        // The joined text checks the order of the entries along with their wording and that none
        // comes twice.
        QCOMPARE(imp.plugin.leftOut.join(QLatin1Char('|')), said);
    }

    void patternsMarkersClipsFilters()
    {
        CGVPage page;
        {
            // The importer works on the page by pointer, so the inner block ends it while the page
            // still exists.
            SVGPlug plug(&page, 0);
            plug.styleStack.append(new SvgStyle);
            QDomDocument doc;
            doc.setContent(QStringLiteral(
                "<defs>"
                "<pattern id=\"p\" width=\"20\" height=\"10\"><rect x=\"-5\" y=\"3\" width=\"4\" height=\"4\"/></pattern>"
                "<pattern id=\"empty\" width=\"20\" height=\"10\"/>"
                "<marker id=\"m\" markerWidth=\"6\" markerHeight=\"4\"><rect width=\"8\" height=\"3\"/></marker>"
                "<marker id=\"nothing\"/>"
                "<rect id=\"cr\" x=\"1\" y=\"2\" width=\"3\" height=\"4\"/>"
                "<clipPath id=\"c\"><use xlink:href=\"#cr\"/></clipPath>"
                "<clipPath id=\"circle\"><circle r=\"4\"/></clipPath>"
                "<filter id=\"f\"><feGaussianBlur/></filter>"
                "<filter id=\"b\"><feBlend mode=\"screen\"/></filter>"
                "</defs>"));
            // All definitions are read in one call, after which the tables of the importer and the
            // page are compared.
            plug.parseDefs(doc.documentElement());
            QVERIFY(page.m_aPatterns.contains(QStringLiteral("p")));
            // Only a part that sticks out to the left or above gives an offset: x = -5 is kept,
            // but y = 3 leaves yoffset at 0.
            QCOMPARE(page.m_aPatterns.value(QStringLiteral("p")).xoffset, -5.0);
            QCOMPARE(page.m_aPatterns.value(QStringLiteral("p")).yoffset, 0.0);
            // The tile has the width of the pattern element, not of the rectangle in it.
            QCOMPARE(page.m_aPatterns.value(QStringLiteral("p")).width, 20.0);
            QVERIFY(!page.m_aPatterns.contains(QStringLiteral("empty")));
            // A pattern without shapes does not reach the page, yet its id is known as type 8, so
            // a fill that names it can still be recognised.
            QCOMPARE(plug.gradientTable.value(QStringLiteral("empty")).type, 8);
            const SVGPlug::markerDesc m = plug.markerTable.value(QStringLiteral("m"));
            QCOMPARE(m.refX, 0.0);
            QCOMPARE(m.markerWidth, 6.0);
            QCOMPARE(m.markerHeight, 4.0);
            // The tile of a marker is measured from its content, 8 by 3; the marker's own 6 by 4
            // is kept in markerTable.
            QCOMPARE(page.m_aPatterns.value(QStringLiteral("m")).width, 8.0);
            QCOMPARE(page.m_aPatterns.value(QStringLiteral("m")).height, 3.0);
            QVERIFY(!plug.markerTable.contains(QStringLiteral("nothing")));
            QVERIFY(plug.clipPathTable.contains(QStringLiteral("c")));
            // The link leads to the rectangle at 1, 2 with size 3 by 4, so the far corner is 4, 6.
            QCOMPARE(plug.clipPathTable.value(QStringLiteral("c")).getMaxClipF(), GVPPoint(4, 6));
            // A circle is not taken over as a clip path, and its id stays unknown.
            QVERIFY(!plug.clipPathTable.contains(QStringLiteral("circle")));
            // A filter without a blend element has mode 0; screen gives 4.
            QCOMPARE(plug.filterTable.value(QStringLiteral("f")).blendMode, 0);
            QCOMPARE(plug.filterTable.value(QStringLiteral("b")).blendMode, 4);
        }
    }

    void markerEnd()
    {
        SvgImport imp;
        QVERIFY(imp.text(SvgDoc("<defs><marker id=\"m\" markerWidth=\"6\" markerHeight=\"4\"><rect width=\"6\" height=\"4\"/></marker></defs>"
                                "<path d=\"M20 20 L100 20 L180 120\" stroke=\"black\" stroke-width=\"2\" fill=\"none\" marker-end=\"url(#m)\"/>")));
        // The marker rectangle comes first among the top-level shapes.
        QCOMPARE(imp.shape()->GetSubList()->count(), 2ul);
        CGVDrawShape* marker = imp.member(0);
        QVERIFY(dynamic_cast<CGVRectShape*>(marker));
        // Markers grow with the line: 6 wide at a stroke width of 2 gives 12.
        QCOMPARE(marker->GetSnapRect().right - marker->GetSnapRect().left, 12);
        QVERIFY(dynamic_cast<CGVPathShape*>(imp.member(1)));
    }

    void patternFill()
    {
        // The pattern carries a rotation of its own, which has to reach the shape and not the
        // tile.
        SvgImport imp;
        QVERIFY(imp.text(SvgDoc("<defs><pattern id=\"p\" width=\"20\" height=\"20\" patternTransform=\"rotate(30)\"><rect width=\"10\" height=\"10\" fill=\"red\"/></pattern></defs>"
                                "<rect x=\"10\" y=\"10\" width=\"100\" height=\"100\" fill=\"url(#p)\"/>")));
        const GVSvgPresentation p = Pres(imp.shape());
        // 8 is the kind for patterns, the same number that gradientTable uses as their type.
        QCOMPARE(p.fillPaintKind, 8);
        QCOMPARE(p.patternName, QStringLiteral("p"));
        // Element 4 of the transform holds the rotation in degrees.
        QVERIFY(std::fabs(imp.shape()->m_aPatternTransform[4] - 30) < 1e-6);
        // The page keeps the pattern's size; the tile shapes stay the importer's.
        QVERIFY(imp.page->m_aPatterns.contains(QStringLiteral("p")));
        QVERIFY(imp.page->m_aPatterns.value(QStringLiteral("p")).items.isEmpty());
    }
};

QTEST_MAIN(tst_SvgImport)
#include "tst_svgimport.moc"
