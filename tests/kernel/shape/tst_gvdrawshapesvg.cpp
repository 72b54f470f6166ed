/*
 * Exports shapes to SVG and judges the output in two ways: by exact text or parsed attributes, and
 * by handing a complete document to xmllint and rsvg-convert, whose rendered pixels are then read
 * back. Most cases start from one standard rectangle, change it through a setup function carried
 * in a test data row, export it as a fragment and wrap that in an svg root. Further cases export
 * several shapes through one context or into one file, where ids must stay unique and shared
 * definitions must appear once. The two programs have to be installed, which is checked before
 * anything else runs.
 */
#include "kernel/shape/gvsvgexportcontext.h"

#include "tests/kernel/shape/shapetestkit.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QXmlStreamReader>
#include <QtGui/QImage>

#include <functional>
#include <memory>

using ShapeSetup = std::function<void(CGVDrawShape&)>;
// QTest::addColumn and QFETCH carry values through the meta-type system, so the function type has
// to be declared there before a data row can hold a setup.
Q_DECLARE_METATYPE(ShapeSetup)

namespace {

// A closed 100 x 60 rectangle at (20, 20) with a solid red fill and a black pen.
std::unique_ptr<CGVDrawShape> makeShape()
{
    // The background is red and the pattern colour blue, so a rendered pixel tells which of the
    // two a brush used. Tests rely on these exact values: the centre is (70, 50), and both colours
    // are part of the expected definition ids.
    auto s = std::make_unique<CGVDrawShape>();
    s->NbcSetSnapRect(GVPRect(20, 20, 120, 80));
    s->m_bClosed = 1;
    s->SetBrushType(1);
    s->SetBkColor(GVPColor(0xFF0000));
    s->SetPatternColor(GVPColor(0x0000FF));
    s->SetLineColor(GVPColor(0x000000));
    s->SetLineWidth(1);
    s->SetPenStyle(1);
    s->SetNullPen(0);
    return s;
}

// Wraps a fragment in a 200 x 200 root without a viewBox, so shape coordinates equal pixel
// coordinates in the rendered image. The body is joined with plus and not passed through arg(), so
// percent signs in exported text stay as they are.
QString document(const QString& body)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                          "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"200\" height=\"200\">")
        + body + QStringLiteral("</svg>\n");
}

// An empty problems string means that both programs accepted the document, and then the image is
// not null. Otherwise the string holds the first problem met and the image must not be read.
struct PeerResult
{
    QString problems;
    QImage image;
};

// Returns an empty string on success and a readable reason otherwise, so that calls can be chained
// for as long as the result stays empty.
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    // Waits at most 20 seconds. The wait also returns false when the program could not be started,
    // so this message covers both cases.
    if (!p.waitForFinished(20000))
        return program + QStringLiteral(" did not finish");
    const QString err = QString::fromUtf8(p.readAllStandardError()).trimmed();
    // The exit code has a meaning only after a normal exit, so a crash is tested for first.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("%1 failed (%2): %3").arg(program).arg(p.exitCode()).arg(err);
    // Output on the error channel fails the check even when the exit code is 0. Warnings about
    // questionable markup would otherwise pass unnoticed.
    if (!err.isEmpty())
        return QStringLiteral("%1 complained: %2").arg(program, err);
    return QString();
}

// Checks the document with xmllint and renders it with rsvg-convert.
PeerResult checkWithPeers(const QString& svg)
{
    PeerResult r;
    // The directory and both files in it are removed on return, so the image has to be loaded into
    // memory before that.
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("page.svg"));
    const QString out = dir.filePath(QStringLiteral("page.png"));
    QFile f(in);
    if (!f.open(QIODevice::WriteOnly) || f.write(svg.toUtf8()) < 0) {
        r.problems = QStringLiteral("cannot write the document");
        return r;
    }
    // Closing flushes the buffered data. Without it the other processes could read an empty or
    // cut-off file.
    f.close();
    r.problems = run(QStringLiteral("xmllint"), { QStringLiteral("--noout"), in });
    // Rendering starts only after xmllint has found the document well-formed, so the reported
    // problem is the earliest one.
    if (r.problems.isEmpty())
        r.problems = run(QStringLiteral("rsvg-convert"), { QStringLiteral("-o"), out, in });
    if (r.problems.isEmpty()) {
        // Converting a null image gives a null image again, so the check below still catches a PNG
        // that is absent or cannot be loaded.
        r.image = QImage(out).convertToFormat(QImage::Format_ARGB32);
        if (r.image.isNull())
            r.problems = QStringLiteral("rsvg-convert wrote no image");
    }
    return r;
}

// Uses the export without a context, so each fragment stands on its own and brings the definitions
// it needs.
QString fragmentOf(CGVDrawShape& s)
{
    QString out;
    s.ExportToSVG(&out);
    return out;
}

// Every id attribute and every url(#...) reference of the document.
void collectIds(const QString& svg, QStringList& ids, QStringList& refs, QString& error)
{
    // Both lists are appended to in document order with duplicates kept, which the uniqueness
    // check depends on. The reader also stops at its first error, so callers have to look at the
    // error string before they trust the lists.
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        for (const QXmlStreamAttribute& a : xml.attributes()) {
            if (a.name() == QLatin1String("id"))
                ids << a.value().toString();
            // The pattern is anchored at the start only, so a fallback colour after the reference
            // is ignored: "url(#_GradLFF0000FF0000FFFF0NA70_) rgb(255,0,0)" yields
            // _GradLFF0000FF0000FFFF0NA70_.
            const QRegularExpressionMatch m
                = QRegularExpression(QStringLiteral("^url\\(#([^)]*)\\)")).match(a.value().toString());
            if (m.hasMatch())
                refs << m.captured(1);
        }
    }
    if (xml.hasError())
        error = xml.errorString();
}

bool near(QRgb a, QRgb b)
{
    // Each channel may differ by up to 11, which leaves room for smoothing and gradient steps. The
    // alpha condition matters for black: an untouched pixel is transparent with all channels 0 and
    // would otherwise pass as black.
    return qAbs(qRed(a) - qRed(b)) < 12 && qAbs(qGreen(a) - qGreen(b)) < 12 && qAbs(qBlue(a) - qBlue(b)) < 12
        && qAlpha(a) > 240;
}

} // namespace

// Qt Test runs the private slots in the order of declaration, with initTestCase first. A slot
// ending in _data fills the table for the test of the same name, which then runs once for each
// row.
class tst_GVDrawShapeSvg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void solidRectangleFragment();
    void peersAccept_data();
    void peersAccept();
    void fillPixels_data();
    void fillPixels();
    void escaping_data();
    void escaping();
    void elementWriters_data();
    void elementWriters();
    void writtenLineRenders();
    void idsUniqueAndDefinitionsOnce();
    void fragmentOnItsOwnDefinesWhatItUses();
    void attributes_data();
    void attributes();
    void textElement();
    void fileWrite_data();
    void fileWrite();
    void shapesOfOneFileShareIds();
};

void tst_GVDrawShapeSvg::initTestCase()
{
    // A failure here stops the whole run, so a machine without the programs gives one clear
    // message instead of a failure in nearly every test.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty(), "xmllint is needed");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("rsvg-convert")).isEmpty(), "rsvg-convert is needed");
}

void tst_GVDrawShapeSvg::solidRectangleFragment()
{
    auto s = makeShape();
    const QString f = fragmentOf(*s);
    // Object_ is the id a shape gets when no key was set. Stroke and fill sit on the group, and
    // the path inherits them.
    const QString groupStart = QStringLiteral(
        "\n<g id=\"Object_\" fill=\"rgb(255,0,0)\" fill-opacity=\"1\" fill-rule=\"evenodd\" stroke=\"rgb(0,0,0)\" "
        "stroke-opacity=\"1\" stroke-width=\"1\" stroke-linecap=\"butt\" stroke-linejoin=\"miter\" "
        "stroke-miterlimit=\"10\">\n<path d=\"M ");
    QVERIFY2(f.startsWith(groupStart), qPrintable(f));
    // The path ends right after its Z without a stroke attribute of its own, so it keeps the pen
    // of the group.
    QVERIFY2(f.contains(QStringLiteral(" Z \"/>\n<g fill=")), qPrintable(f));
    QVERIFY(f.contains(QStringLiteral("stroke=\"none\" font-family=")));
    // Without text the inner text group is still written, but stays empty.
    QVERIFY(f.endsWith(QStringLiteral("xml:space=\"preserve\">\n</g>\n</g>\n")));
    QVERIFY(!f.contains(QStringLiteral("<defs>")));
    QVERIFY(!f.contains(QStringLiteral("<text")));

    const PeerResult r = checkWithPeers(document(f));
    QVERIFY2(r.problems.isEmpty(), qPrintable(r.problems));
    // (70, 50) is the middle of the rectangle and must be red. (150, 150) lies outside it and must
    // remain fully transparent.
    QVERIFY(near(r.image.pixel(70, 50), qRgb(255, 0, 0)));
    QCOMPARE(qAlpha(r.image.pixel(150, 150)), 0);
}

void tst_GVDrawShapeSvg::peersAccept_data()
{
    QTest::addColumn<ShapeSetup>("setup");
    // The lambda captures the type by value because it runs much later, when the loop variable no
    // longer exists.
    for (int type = 3; type <= 15; ++type)
        QTest::addRow("hatch %d", type) << ShapeSetup([type](CGVDrawShape& s) { s.SetBrushType(type); });
    for (int type : { 2, 16, 41, 42, 43, 46, 47, 49, 50, 54, 58, 59, 70, 93, 94, 100, 108, 120 })
        QTest::addRow("brush %d", type) << ShapeSetup([type](CGVDrawShape& s) { s.SetBrushType(type); });
    for (int style = 0; style <= 6; ++style)
        QTest::addRow("pen style %d", style) << ShapeSetup([style](CGVDrawShape& s) {
            s.SetPenStyle(style);
            s.SetLineWidth(3);
        });
    QTest::newRow("open shape with a hatch") << ShapeSetup([](CGVDrawShape& s) {
        s.m_bClosed = 0;
        s.SetBrushType(5);
    });
    // Puts quotes, angle brackets, ampersands and a section end into the id, the font name and the
    // text body. One unescaped character would break out of its attribute or element.
    QTest::newRow("markup in every text") << ShapeSetup([](CGVDrawShape& s) {
        s.SetKeyId1(QStringLiteral("Pump \"1\" <&> 'A'"));
        s.SetFaceName(QStringLiteral("Sans\" onload=\"x"));
        s.m_strEditText = QStringLiteral("a < b && c > \"d\" ]]> </text><script/>");
    });
    // XML 1.0 forbids most control characters, the lone surrogate 0xD800 and 0xFFFF, even as
    // character references, so they have to be dropped and not escaped. The tab in the key is
    // allowed.
    QTest::newRow("characters XML cannot carry") << ShapeSetup([](CGVDrawShape& s) {
        s.m_strEditText = QStringLiteral("bell") + QChar(7) + QStringLiteral("nul") + QChar(0) + QChar(0xD800)
            + QStringLiteral("end") + QChar(0xFFFF);
        s.SetKeyId1(QStringLiteral("tab\tand") + QChar(1));
    });
    QTest::newRow("every text decoration") << ShapeSetup([](CGVDrawShape& s) {
        s.m_strEditText = QStringLiteral("Tank level");
        s.SetUnderline(1);
        s.SetStrikeout(1);
        s.SetWeight(700);
        s.SetItalic(1);
        s.SetFaceName(QStringLiteral("Wingdings 2"));
    });
    // The text is set as well, so that the text position is also worked out for a rectangle
    // without extent.
    QTest::newRow("empty rectangle") << ShapeSetup([](CGVDrawShape& s) {
        s.NbcSetSnapRect(GVPRect(5, 5, GVP_RECT_EMPTY, GVP_RECT_EMPTY));
        s.m_strEditText = QStringLiteral("x");
    });
}

void tst_GVDrawShapeSvg::peersAccept()
{
    QFETCH(ShapeSetup, setup);
    auto s = makeShape();
    setup(*s);
    // Here it is enough that both programs accept the document. Colours are checked in fillPixels
    // and exact attributes in attributes.
    const PeerResult r = checkWithPeers(document(fragmentOf(*s)));
    QVERIFY2(r.problems.isEmpty(), qPrintable(r.problems));
}

void tst_GVDrawShapeSvg::fillPixels_data()
{
    QTest::addColumn<ShapeSetup>("setup");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QRgb>("colour");
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
    QTest::newRow("solid in the background colour") << ShapeSetup([](CGVDrawShape&) {}) << QPoint(70, 50) << red;
    QTest::newRow("type 2 fills with the pattern colour")
        << ShapeSetup([](CGVDrawShape& s) { s.SetBrushType(2); }) << QPoint(70, 50) << blue;
    // The type 42 gradient runs from the top right corner to the bottom left. The points of this
    // row and the next lie two units inside those corners, where the colour is still within the
    // tolerance of near.
    QTest::newRow("linear gradient starts in the pattern colour")
        << ShapeSetup([](CGVDrawShape& s) { s.SetBrushType(42); }) << QPoint(118, 22) << blue;
    QTest::newRow("linear gradient ends in the background colour")
        << ShapeSetup([](CGVDrawShape& s) { s.SetBrushType(42); }) << QPoint(22, 78) << red;
    QTest::newRow("radial gradient, pattern colour in the middle")
        << ShapeSetup([](CGVDrawShape& s) { s.SetBrushType(50); }) << QPoint(70, 50) << blue;
    // Type 70 writes a reference to a gradient that is not defined, followed by the background
    // colour, and the renderer then paints with that colour.
    QTest::newRow("gradient without a definition falls back to the background")
        << ShapeSetup([](CGVDrawShape& s) { s.SetBrushType(70); }) << QPoint(70, 50) << red;
    // This row and the next read the same column four units apart: y 40 falls on a hatch line and
    // y 44 on the ground between two lines.
    QTest::newRow("hatch tile ground in the pattern colour")
        << ShapeSetup([](CGVDrawShape& s) { s.SetBrushType(3); }) << QPoint(70, 44) << blue;
    QTest::newRow("hatch line in the background colour")
        << ShapeSetup([](CGVDrawShape& s) { s.SetBrushType(3); }) << QPoint(70, 40) << red;
}

void tst_GVDrawShapeSvg::fillPixels()
{
    QFETCH(ShapeSetup, setup);
    QFETCH(QPoint, at);
    QFETCH(QRgb, colour);
    auto s = makeShape();
    // Switching the pen off leaves nothing but the fill in the sampled pixels. It comes before the
    // setup so that a row could still turn the pen on again.
    s->SetPenStyle(0);
    setup(*s);
    const PeerResult r = checkWithPeers(document(fragmentOf(*s)));
    QVERIFY2(r.problems.isEmpty(), qPrintable(r.problems));
    const QRgb got = r.image.pixel(at);
    // The message shows the pixel as eight hex digits, alpha first, so opaque blue reads ff0000ff.
    QVERIFY2(near(got, colour), qPrintable(QStringLiteral("pixel %1").arg(got, 8, 16, QLatin1Char('0'))));
}

void tst_GVDrawShapeSvg::escaping_data()
{
    // The expected text is what a parser gives back after reading the document, not the escaped
    // form. It therefore equals the input except where characters are dropped.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("markup") << QStringLiteral("<b>bold</b> & \"quoted\" 'single'")
                            << QStringLiteral("<b>bold</b> & \"quoted\" 'single'");
    QTest::newRow("section end") << QStringLiteral("]]>") << QStringLiteral("]]>");
    // If the exporter inserted the text and then called arg() again, these markers would be
    // replaced by later values.
    QTest::newRow("placeholders stay as typed") << QStringLiteral("%1 %2 %9") << QStringLiteral("%1 %2 %9");
    // The ampersand has to be escaped even when it seems to begin an entity, or the reader would
    // return "& <" instead of the typed text.
    QTest::newRow("entity-looking text") << QStringLiteral("&amp; &#60;") << QStringLiteral("&amp; &#60;");
    // A parser turns a raw CR LF into LF, and raw tabs and line breaks in attributes into blanks.
    // Getting them back unchanged requires that they are written as character references.
    QTest::newRow("control characters dropped, line breaks kept")
        << QStringLiteral("a") + QChar(2) + QStringLiteral("b\tc\r\nd") << QStringLiteral("ab\tc\r\nd");
    // A character outside the basic plane takes two QChars in a QString. Both halves together must
    // survive, while the single half 0xDC00 has no partner and is removed.
    QTest::newRow("pair kept, lone half dropped")
        << QString::fromUtf8("\xF0\x9F\x94\xA5") + QChar(0xDC00) + QStringLiteral("x")
        << QString::fromUtf8("\xF0\x9F\x94\xA5") + QStringLiteral("x");
}

void tst_GVDrawShapeSvg::escaping()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    auto s = makeShape();
    // The same text goes to the three places where user input reaches the document: element
    // content, the id and the font family.
    s->m_strEditText = text;
    s->SetKeyId1(text);
    s->SetFaceName(text);
    const QString svg = document(fragmentOf(*s));
    QXmlStreamReader xml(svg);
    QString group, textId, textBody, family;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        // The output has two kinds of group: the one of the shape carries an id, and the inner one
        // for text carries font-family.
        if (xml.name() == QLatin1String("g") && a.hasAttribute(QStringLiteral("id")))
            group = a.value(QStringLiteral("id")).toString();
        if (xml.name() == QLatin1String("g") && a.hasAttribute(QStringLiteral("font-family")))
            family = a.value(QStringLiteral("font-family")).toString();
        if (xml.name() == QLatin1String("text")) {
            textId = a.value(QStringLiteral("id")).toString();
            // readElementText moves the reader on to the end tag, so the attributes have to be
            // fetched before it.
            textBody = xml.readElementText();
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(textBody, expected);
    QCOMPARE(group, expected);
    QCOMPARE(textId, expected + QStringLiteral("_text"));
    QCOMPARE(family, expected);
    QCOMPARE(CGVDrawShape::SVG_HtmlFilter(QStringLiteral("plain text")), QStringLiteral("plain text"));
}

void tst_GVDrawShapeSvg::elementWriters_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("expected");
    // The writers are called while the table is filled, so the rows hold finished strings and the
    // test merely compares them. Line, rect, ellipse, polygon, polyline and path are left open
    // after the geometry so that the caller can add attributes and close the tag; image and simple
    // text are complete.
    CGVDrawShape s;
    GVPPoint pts[7] = { { 0, 0 }, { 1, 2 }, { 3, 4 }, { 5, 6 }, { 7, 8 }, { 9, 10 }, { 11, 12 } };
    QTest::newRow("line, lower-case coordinates")
        << s.SVG_Line(GVPPoint(1, 2), GVPPoint(-3, 40)) << QStringLiteral("\n<line x1=\"1\" y1=\"2\" x2=\"-3\" y2=\"40\"");
    // The rectangle is given by its edges, so the width is 40 - 10 = 30 and the height 25 - 20 =
    // 5.
    QTest::newRow("rect") << s.SVG_Rect(GVPRect(10, 20, 40, 25))
                          << QStringLiteral("\n<rect x=\"10\" y=\"20\" width=\"30\" height=\"5\"");
    // Integer halves are used for the centre and the radii: 11 / 2 gives 5 and 7 / 2 gives 3.
    QTest::newRow("ellipse halves truncate") << s.SVG_Ellipse(GVPRect(0, 0, 11, 7))
                                             << QStringLiteral("\n<ellipse cx=\"5\" cy=\"3\" rx=\"5\" ry=\"3\"");
    QTest::newRow("polygon") << s.SVG_Poly(pts, 3) << QStringLiteral("\n<polygon points=\"0 0 1 2 3 4 \"");
    QTest::newRow("polyline") << s.SVG_Polyline(pts, 2) << QStringLiteral("\n<polyline points=\"0 0 1 2 \"");
    // The first point is the start and each curve takes three more, so a full set has 3n + 1
    // points; seven make two curves.
    QTest::newRow("bezier of seven points: a move and two curves")
        << s.SVG_Bezier(pts, 7)
        << QStringLiteral("\n<path d=\"\tM 0.00 0.00 \tC 1.00 2.00 3.00 4.00 5.00 6.00 \tC 7.00 8.00 9.00 10.00 "
                          "11.00 12.00  \"");
    // Red is in the lowest byte here, so 0x0000FF is red. GVPColor in makeShape takes the opposite
    // order, with 0xFF0000 as red.
    QTest::newRow("fill takes blue-green-red") << s.SVG_Fill(0x0000FFul, 100)
                                               << QStringLiteral("fill=\"rgb(255,0,0)\" fill-opacity=\"1\" "
                                                                 "fill-rule=\"evenodd\"");
    // 0x804020 splits into blue 128, green 64 and red 32. At 50 percent this becomes
    // rgb(16,32,64), and the opacity stays 1.
    QTest::newRow("fill scales by the percentage") << s.SVG_Fill(0x804020ul, 50)
                                                   << QStringLiteral("fill=\"rgb(16,32,64)\" fill-opacity=\"1\" "
                                                                     "fill-rule=\"evenodd\"");
    QTest::newRow("image path escaped")
        << s.SVG_Image(QStringLiteral("pics/a&b\".png"), GVPRect(1, 2, 11, 22))
        << QStringLiteral("\n<image x=\"1\" y=\"2\" width=\"10\" height=\"20\" preserveAspectRatio=\"none meet\" "
                          "xlink:href=\"pics/a&amp;b&quot;.png\"> </image>\n");
    QTest::newRow("simple text, both decorations share one attribute")
        << s.SVG_SimpleText(QStringLiteral("1 < 2"), 5, 6, 1, 1)
        << QStringLiteral("\n<text x=\"5\" y=\"6\" text-decoration=\"underline line-through\" >1 &lt; 2</text>");
    QTest::newRow("simple text, strikeout alone") << s.SVG_SimpleText(QStringLiteral("t"), 0, 0, 0, 1)
                                                  << QStringLiteral("\n<text x=\"0\" y=\"0\" "
                                                                    "text-decoration=\"line-through\" >t</text>");
}

void tst_GVDrawShapeSvg::elementWriters()
{
    QFETCH(QString, written);
    QFETCH(QString, expected);
    QCOMPARE(written, expected);
}

void tst_GVDrawShapeSvg::writtenLineRenders()
{
    CGVDrawShape s;
    GVPPoint pts[4] = { { 20, 150 }, { 60, 100 }, { 120, 100 }, { 180, 150 } };
    // Each open element is completed by hand with its paint and "/>". The simple text comes last
    // and brings its own end tag.
    const QString body = s.SVG_Line(GVPPoint(10, 10), GVPPoint(190, 10))
        + QStringLiteral(" stroke=\"rgb(0,0,0)\" stroke-width=\"4\"/>") + s.SVG_Ellipse(GVPRect(20, 40, 60, 60))
        + QStringLiteral(" fill=\"rgb(0,0,255)\"/>") + s.SVG_Bezier(pts, 4)
        + QStringLiteral(" fill=\"none\" stroke=\"rgb(0,128,0)\"/>") + s.SVG_Poly(pts, 3)
        + QStringLiteral(" fill=\"none\"/>") + s.SVG_SimpleText(QStringLiteral("A&B"), 100, 190, 1, 1);
    const PeerResult r = checkWithPeers(document(body));
    QVERIFY2(r.problems.isEmpty(), qPrintable(r.problems));
    // The stroke is 4 wide around y 10, so (100, 10) lies in its middle. The blue check below uses
    // (40, 50), the centre of the ellipse.
    QVERIFY2(near(r.image.pixel(100, 10), qRgb(0, 0, 0)), "the line is drawn where its coordinates say");
    QVERIFY(near(r.image.pixel(40, 50), qRgb(0, 0, 255)));
}

void tst_GVDrawShapeSvg::idsUniqueAndDefinitionsOnce()
{
    std::vector<std::unique_ptr<CGVDrawShape>> shapes;
    // The order of the calls matters, because the first claim on a name keeps it and later ones
    // get a suffix. The third shape asks for the default id Object_, and the key Valve_text meets
    // the id already formed for the text of a shape named Valve.
    auto add = [&shapes](const QString& key, int brush, const QString& text) {
        auto s = makeShape();
        s->SetKeyId1(key);
        s->SetBrushType(brush);
        s->m_strEditText = text;
        shapes.push_back(std::move(s));
    };
    add(QString(), 5, QStringLiteral("a"));
    add(QString(), 5, QStringLiteral("b"));
    add(QStringLiteral("Object_"), 42, QStringLiteral("c"));
    add(QStringLiteral("Valve"), 42, QStringLiteral("d"));
    add(QStringLiteral("Valve"), 50, QStringLiteral("e"));
    add(QStringLiteral("Valve_text"), 70, QStringLiteral("f"));
    // A key that takes the name a later pattern would have.
    add(QStringLiteral("_HatchFF0000FF0000FFFF9_"), 1, QStringLiteral("g"));
    // With brush 9 and the standard colours this shape needs the pattern id that the previous
    // shape holds as its key, so its pattern becomes _HatchFF0000FF0000FFFF9__2.
    add(QStringLiteral("Hatched"), 9, QStringLiteral("h"));

    // The one context passed to every export remembers the used ids and the written definitions. A
    // fresh one per shape would repeat both.
    GVSvgExportContext context;
    QString body;
    for (auto& s : shapes)
        s->ExportToSVG(&body, context);
    const QString svg = document(body);
    QStringList ids, refs;
    QString error;
    collectIds(svg, ids, refs, error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The set drops duplicates, so equal sizes prove that no id occurs twice.
    QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), ids.size());
    // Brush 5 is used twice and brush 9 once, which makes two patterns. Brush 42 is used twice but
    // defined once, brush 50 gives the radial gradient, and brush 70 adds no definition.
    QCOMPARE(svg.count(QStringLiteral("<pattern ")), 2);
    QVERIFY(refs.contains(QStringLiteral("_HatchFF0000FF0000FFFF9__2")));
    QCOMPARE(svg.count(QStringLiteral("<linearGradient ")), 1);
    QCOMPARE(svg.count(QStringLiteral("<radialGradient ")), 1);
    for (const QString& ref : refs) {
        if (ref.contains(QLatin1String("0NA70_")))
            continue; // no definition for this type; the fill carries a fallback colour
        QVERIFY2(ids.contains(ref), qPrintable(ref));
    }
    QVERIFY(ids.contains(QStringLiteral("Object_")));
    QVERIFY(ids.contains(QStringLiteral("Valve")));
    QVERIFY(ids.contains(QStringLiteral("Valve_text")));
    QVERIFY(ids.contains(QStringLiteral("_HatchFF0000FF0000FFFF9_")));
    QVERIFY2(!refs.contains(QStringLiteral("_HatchFF0000FF0000FFFF9_")), "a pattern does not take a shape's id");

    const PeerResult r = checkWithPeers(svg);
    QVERIFY2(r.problems.isEmpty(), qPrintable(r.problems));
    // The shape must let go of the context after the export. The context is declared after the
    // shapes and destroyed before them, so a pointer kept in a shape would dangle.
    QVERIFY(!shapes.front()->m_pSvgContext);
}

void tst_GVDrawShapeSvg::fragmentOnItsOwnDefinesWhatItUses()
{
    auto s = makeShape();
    s->SetBrushType(5);
    const QString once = fragmentOf(*s);
    // A second export gives the same text, so the first leaves nothing in the shape that would
    // rename ids or suppress the pattern.
    QCOMPARE(once, fragmentOf(*s));
    QCOMPARE(once.count(QStringLiteral("<pattern ")), 1);
    // The definitions follow the group that uses them, which SVG permits. The id is built from the
    // background FF0000FF, the pattern colour 0000FFFF and the brush type 5, so shapes that agree
    // in all three can share one pattern.
    QVERIFY(once.contains(QStringLiteral("</g>\n<defs>\n<pattern id=\"_HatchFF0000FF0000FFFF5_\"")));
    QVERIFY(once.contains(QStringLiteral("fill=\"url(#_HatchFF0000FF0000FFFF5_)\" fill-opacity=\"1\"")));

    s->SetBrushType(70);
    const QString undefined = fragmentOf(*s);
    QVERIFY(!undefined.contains(QStringLiteral("<defs>")));
    QVERIFY(undefined.contains(QStringLiteral("fill=\"url(#_GradLFF0000FF0000FFFF0NA70_) rgb(255,0,0)\"")));
}

void tst_GVDrawShapeSvg::attributes_data()
{
    QTest::addColumn<ShapeSetup>("setup");
    QTest::addColumn<QString>("present");
    QTest::addColumn<QString>("absent");
    // An outline that is not closed gets no fill even with a hatch brush, and then the unused
    // pattern must not be written either.
    QTest::newRow("open shape, hatch: no fill, no definition")
        << ShapeSetup([](CGVDrawShape& s) {
               s.m_bClosed = 0;
               s.SetBrushType(5);
           })
        << QStringLiteral("<g id=\"Object_\" fill=\"none\" stroke=") << QStringLiteral("<defs>");
    QTest::newRow("brush 0: no fill") << ShapeSetup([](CGVDrawShape& s) { s.SetBrushType(0); })
                                      << QStringLiteral("<g id=\"Object_\" fill=\"none\" stroke=")
                                      << QStringLiteral("<defs>");
    // The gap is twice the pen width: 4 at width 2 here, and 2 at width 1 in the row for style 5.
    QTest::newRow("pen style 3, width 2") << ShapeSetup([](CGVDrawShape& s) {
        s.SetPenStyle(3);
        s.SetLineWidth(2);
    }) << QStringLiteral("stroke-width=\"2\" stroke-dasharray=\"0, 4\" stroke-linecap")
                                         << QStringLiteral(" \" stroke=\"none\"/>");
    QTest::newRow("pen style 5") << ShapeSetup([](CGVDrawShape& s) { s.SetPenStyle(5); })
                                 << QStringLiteral("stroke-dasharray=\"2, 2, 0, 2, 0, 2\" ") << QString();
    QTest::newRow("pen style 1: no dashes") << ShapeSetup([](CGVDrawShape&) {}) << QStringLiteral("stroke-width")
                                            << QStringLiteral("dasharray");
    // The group keeps its stroke attributes, and the path switches the stroke off for itself. The
    // text group sets its own stroke to none in any case.
    QTest::newRow("pen style 0: outline without stroke") << ShapeSetup([](CGVDrawShape& s) { s.SetPenStyle(0); })
                                                         << QStringLiteral(" \" stroke=\"none\"/>")
                                                         << QStringLiteral("dasharray");
    QTest::newRow("null pen: outline without stroke") << ShapeSetup([](CGVDrawShape& s) { s.SetNullPen(1); })
                                                      << QStringLiteral(" \" stroke=\"none\"/>") << QString();
    // Bold begins at exactly 700; this row and the next hold both sides of that limit.
    QTest::newRow("weight 700 is bold") << ShapeSetup([](CGVDrawShape& s) { s.SetWeight(700); })
                                        << QStringLiteral("font-weight=\"bold\" text-anchor") << QString();
    QTest::newRow("weight 699 is not") << ShapeSetup([](CGVDrawShape& s) { s.SetWeight(699); }) << QString()
                                       << QStringLiteral("font-weight");
    QTest::newRow("italic") << ShapeSetup([](CGVDrawShape& s) { s.SetItalic(1); })
                            << QStringLiteral("font-style=\"Italic\" text-anchor") << QString();
    QTest::newRow("Wingdings loses its blanks") << ShapeSetup([](CGVDrawShape& s) {
        s.SetFaceName(QStringLiteral("Wingdings 3"));
    }) << QStringLiteral("font-family=\"Wingdings3\"") << QString();
    QTest::newRow("font colour and size") << ShapeSetup([](CGVDrawShape& s) {
        s.SetFontColor(GVPColor(0x102030));
        s.SetPointSize(12);
    }) << QStringLiteral("<g fill=\"rgb(16,32,48)\" fill-opacity=\"1\" fill-rule=\"evenodd\" stroke=\"none\" "
                         "font-family=")
                                          << QString();
    QTest::newRow("point size with two decimals") << ShapeSetup([](CGVDrawShape& s) { s.SetPointSize(12); })
                                                  << QStringLiteral("font-size=\"12.00pt\"") << QString();
    QTest::newRow("empty text: the text group is empty") << ShapeSetup([](CGVDrawShape&) {})
                                                         << QStringLiteral("xml:space=\"preserve\">\n</g>")
                                                         << QStringLiteral("<text");
    // The line from (1, 0) to (0, 1) runs from top right to bottom left, and the stop at 0 has the
    // pattern colour. The two corner pixels in fillPixels depend on this.
    QTest::newRow("gradient direction for type 42") << ShapeSetup([](CGVDrawShape& s) { s.SetBrushType(42); })
                                                    << QStringLiteral("<linearGradient id=\"_GradLFF0000FF0000FFFF"
                                                                      "0NA42_\" x1=\"1\" y1=\"0\" x2=\"0\" y2=\"1\">\n"
                                                                      "  <stop offset=\"0.000\" stop-color=\"rgb(0,0,"
                                                                      "255)\" stop-opacity=\"1.0\"/>\n")
                                                    << QString();
    // The stop at 0.5 is written before the one at 0. SVG raises an offset that is lower than an
    // earlier one to that earlier value, so sorting the stops would change the picture.
    QTest::newRow("odd stops of type 100 kept in order")
        << ShapeSetup([](CGVDrawShape& s) { s.SetBrushType(100); })
        << QStringLiteral("offset=\"0.500\" stop-color=\"rgb(255,0,0)\" stop-opacity=\"1.0\"/>\n  <stop "
                          "offset=\"0.000\"")
        << QString();
    // Coordinates left out count as 0, so the first line runs along the top edge from (0, 0) to
    // (8, 0) and the second down the right edge from (8, 0) to (8, 8). Repeated tiles then form a
    // grid.
    QTest::newRow("hatch 7 crosses") << ShapeSetup([](CGVDrawShape& s) { s.SetBrushType(7); })
                                     << QStringLiteral("  <line x2=\"8\" stroke-width=\"2\" stroke=\"rgb(255,0,0)\" "
                                                       "stroke-opacity=\"1.0\"/>\n  <line x1=\"8\" x2=\"8\" y2=\"8\"")
                                     << QString();
}

void tst_GVDrawShapeSvg::attributes()
{
    QFETCH(ShapeSetup, setup);
    QFETCH(QString, present);
    QFETCH(QString, absent);
    auto s = makeShape();
    setup(*s);
    const QString f = fragmentOf(*s);
    // A row leaves a column empty when it has nothing to check there. The test on absent has to be
    // skipped in that case, because every string contains the empty one.
    if (!present.isEmpty())
        QVERIFY2(f.contains(present), qPrintable(f));
    if (!absent.isEmpty())
        QVERIFY2(!f.contains(absent), qPrintable(f));
}

void tst_GVDrawShapeSvg::textElement()
{
    auto s = makeShape();
    s->SetKeyId1(QStringLiteral("T1"));
    s->m_strEditText = QStringLiteral("Level");
    // Alignment 0 puts the text at the left edge, x 20. Alignment 1 further down uses the middle,
    // (20 + 120) / 2 = 70.
    s->SetTextHorzAlignment(0);
    QString f = fragmentOf(*s);
    QVERIFY2(f.contains(QStringLiteral("<text id=\"T1_text\" x= \"20\" y= \"")), qPrintable(f));
    s->SetTextHorzAlignment(1);
    s->SetUnderline(1);
    f = fragmentOf(*s);
    QVERIFY2(f.contains(QStringLiteral("<text id=\"T1_text\" x= \"70\" y= \"")), qPrintable(f));
    QVERIFY(f.contains(QStringLiteral("text-decoration=\"underline\" >Level</text>\n</g>")));

    // The text band is centred on the shape and one line high.
    int flags = 0;
    const GVPRect band = s->GetSVGTextPosition(nullptr, flags);
    QCOMPARE(band.left, 20);
    QCOMPARE(band.right, 120);
    QVERIFY(band.bottom > band.top);
    // The middle of the shape is (20 + 80) / 2 = 50. One unit of difference is allowed because
    // halving whole numbers rounds.
    QVERIFY(qAbs((band.top + band.bottom) / 2 - 50) <= 1);
    // With null as the first argument the result is empty, although there is text to draw.
    QVERIFY(s->SVGGenDrawText(nullptr, QString(), GVPRect(), 0, 0, 0, 0, QStringLiteral("x")).isEmpty());
}

void tst_GVDrawShapeSvg::fileWrite_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("result");
    QTest::newRow("open for writing") << QStringLiteral("write") << 1;
    QTest::newRow("not open") << QStringLiteral("closed") << 0;
    QTest::newRow("open for reading only") << QStringLiteral("read") << 0;
    QTest::newRow("no file") << QStringLiteral("null") << 0;
    // On Linux every write to this device fails for lack of space. The row is added only where the
    // device exists.
    if (QFile::exists(QStringLiteral("/dev/full")))
        QTest::newRow("disk full") << QStringLiteral("full") << 0;
}

void tst_GVDrawShapeSvg::fileWrite()
{
    QFETCH(QString, mode);
    QFETCH(int, result);
    auto s = makeShape();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("frag.svg"));
    {
        // Creates the file beforehand, since opening for reading only would fail on a path that
        // does not exist.
        QFile seed(path);
        QVERIFY(seed.open(QIODevice::WriteOnly));
    }
    QFile file(mode == QLatin1String("full") ? QStringLiteral("/dev/full") : path);
    if (mode == QLatin1String("write") || mode == QLatin1String("full"))
        QVERIFY(file.open(QIODevice::WriteOnly));
    else if (mode == QLatin1String("read"))
        QVERIFY(file.open(QIODevice::ReadOnly));
    GVSvgExportContext context;
    // QFile buffers a fragment this small, so a full disk shows up at the flush and not at the
    // write. The expected 0 therefore requires the export to flush before it reports its result.
    QCOMPARE(s->ExportToSVG(mode == QLatin1String("null") ? nullptr : &file, context), result);
    if (mode == QLatin1String("write")) {
        file.close();
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file must hold the same text as the export to a string, and the fresh context gives
        // the same ids in both.
        QCOMPARE(QString::fromUtf8(file.readAll()), fragmentOf(*s));
    }
}

void tst_GVDrawShapeSvg::shapesOfOneFileShareIds()
{
    auto a = makeShape();
    auto b = makeShape();
    a->SetBrushType(6);
    b->SetBrushType(6);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("page.svg")));
    // The second pass reopens the same QFile object, emptied. Ids and definitions remembered from
    // the first pass must be forgotten, or the new document would refer to a pattern it does not
    // contain.
    for (int pass = 0; pass < 2; ++pass) {
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QString head = document(QString());
        // Writes the document up to its end tag, lets the two shapes append themselves, and adds
        // the end tag by hand afterwards.
        file.write(head.left(head.indexOf(QLatin1String("</svg>"))).toUtf8());
        QCOMPARE(a->ExportToSVG(&file), 1);
        QCOMPARE(b->ExportToSVG(&file), 1);
        file.write("</svg>\n");
        file.close();
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString svg = QString::fromUtf8(file.readAll());
        file.close();
        QStringList ids, refs;
        QString error;
        collectIds(svg, ids, refs, error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The order shows the sequence of writing: the first shape, then its pattern, then the
        // second shape, which gets a suffixed id and reuses the pattern.
        QCOMPARE(ids, (QStringList{ QStringLiteral("Object_"), QStringLiteral("_HatchFF0000FF0000FFFF6_"),
                                    QStringLiteral("Object__2") }));
        QVERIFY2(svg.count(QStringLiteral("<pattern ")) == 1, "a reopened file gets its definitions again");
        const PeerResult r = checkWithPeers(svg);
        QVERIFY2(r.problems.isEmpty(), qPrintable(r.problems));
    }
}

// The class with Q_OBJECT is defined in a source file, so the generated moc code has to be
// included here, after the class definition.
QTEST_MAIN(tst_GVDrawShapeSvg)
#include "tst_gvdrawshapesvg.moc"
