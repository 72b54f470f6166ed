/*
 * Checks the HTML table cell that TextToHtmlCell makes from a shape's text, box, flags, font,
 * colour and turn, and the two functions that turn a colour into rgba text and back. The cell is
 * tested at three levels: as an exact string, as QTextDocument shows it, and as xmllint reads it.
 * The exact rows fix the form of the output, while the two readers show that the text and the font
 * name keep their meaning inside the markup. The helpers build the expected cell, list the
 * formatted pieces of a document and run the outside program.
 */
#include "kernel/shapes/gvhtmlcell.h"
#include "tests/peerrequired.h"

#include <QtGui/QFont>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextFragment>
#include <QtTest/QtTest>

// A shape's text as the designer's one-cell HTML table: the exact fragment,
// what QTextDocument and libxml2's HTML reader make of it, and the rgba
// colour texts beside it.
class tst_GVHtmlCell : public QObject
{
    Q_OBJECT

private slots:
    void exactFragment_data();
    void exactFragment();
    void inlineTagsBecomeMarkup_data();
    void inlineTagsBecomeMarkup();
    void readByXmllint_data();
    void readByXmllint();
    void hostileFamilyStaysText_data();
    void hostileFamilyStaysText();
    void rgbaRoundTrip_data();
    void rgbaRoundTrip();
    void rgbaText_data();
    void rgbaText();
};

namespace {

QFont Font(const QString& family, int points, int weight = QFont::Normal, bool italic = false, bool underline = false)
{
    // The numeric weight goes to QFont as it is, which lets a row choose a value between the named
    // weights, such as 57.
    QFont font(family, points, weight, italic);
    font.setUnderline(underline);
    return font;
}

// Kept under a name because it looks like a plain blank in an expected string.
const QString kNbsp = QString(QChar(0x00A0));

QString Cell(int w, int h, const QString& valign, const QString& style, const QString& body)
{
    // valign is a whole attribute with its leading blank, or empty, so that a cell without
    // vertical flags has a bare td. The three texts are put in by one arg call, which replaces
    // them together: a '%1' inside the body would not be taken for a place to fill.
    return QStringLiteral("<table cellpadding='0' width='%1' height='%2'><tr><td%3><span style='%4'>%5"
                          "</span></td></tr></table>")
        .arg(w)
        .arg(h)
        .arg(valign, style, body);
}

// Every char format of the document with its text.
QList<QPair<QString, QTextCharFormat>> Fragments(const QTextDocument& doc)
{
    QList<QPair<QString, QTextCharFormat>> out;
    // The walk goes over all blocks of the document, those inside the table cell included. A block
    // without text yields no fragment, so empty paragraphs around the table add nothing to the
    // list.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            out.append({ it.fragment().text(), it.fragment().charFormat() });
    return out;
}

QString Run(const QString& program, const QStringList& args, int* code = nullptr)
{
    QProcess process;
    process.start(program, args);
    // waitForFinished also returns false when the program could not be started, so '<timeout>'
    // stands for that case too. The text matches none of the expected results, so the comparison
    // fails instead of passing on empty output.
    if (!process.waitForFinished(60000))
        return QStringLiteral("<timeout>");
    if (code)
        *code = process.exitCode();
    // Trimmed because the program ends its answer with a line break.
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

} // namespace

// The flags are bits: 0x1 left, 0x2 right, 0x4 centre, 0x8 justify for the paragraph, 0x20 top,
// 0x40 bottom, 0x80 middle for the cell. So 0x81 is left and middle, 0x84 centred both ways. Sizes
// are cut to whole numbers, and an odd turn exchanges width and height: 200.7 by 50.2 with turn 1
// gives width 50 and height 200.
void tst_GVHtmlCell::exactFragment_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("turn");
    QTest::addColumn<QString>("expected");
    const QString arial12 = QStringLiteral("font-size:12pt;font-family:Arial;color:#ff0000;");
    QTest::newRow("formula, left and middle, quarter turn")
        << QStringLiteral("H<sub>2</sub>O") << QRectF(0, 0, 200.7, 50.2) << 0x81 << Font(QStringLiteral("Arial"), 12)
        << QColor(Qt::red) << 1
        << Cell(50, 200, QStringLiteral(" valign='middle'"), arial12, QStringLiteral("<p align='left'>H<sub>2</sub>O</p>"));
    QTest::newRow("centred both ways, upright")
        << QStringLiteral("x") << QRectF(3, 4, 200.7, 50.2) << 0x84 << Font(QStringLiteral("Arial"), 12)
        << QColor(Qt::red) << 0
        << Cell(200, 50, QStringLiteral(" valign='middle'"), arial12, QStringLiteral("<p align='center'>x</p>"));
    // The blank after p is written even when no alignment follows it. Turn 2 is a half turn and
    // leaves 10 by 20 as it is.
    QTest::newRow("no flags keep the space")
        << QStringLiteral("x") << QRectF(0, 0, 10, 20) << 0 << Font(QStringLiteral("Arial"), 12) << QColor(Qt::red) << 2
        << Cell(10, 20, QString(), arial12, QStringLiteral("<p >x</p>"));
    // 20.9 becomes 20 and not 21: the size is cut, not rounded. The exchange then makes it the
    // width.
    QTest::newRow("turn 3 exchanges")
        << QStringLiteral("x") << QRectF(0, 0, 10.9, 20.9) << 0x40 << Font(QStringLiteral("Arial"), 12) << QColor(Qt::red) << 3
        << Cell(20, 10, QStringLiteral(" valign='bottom'"), arial12, QStringLiteral("<p >x</p>"));
    // Several flags at once are all written, none wins over another. The order is centre, left,
    // right, justify, which is not the order of the bits, and the attributes stand without a blank
    // between them.
    QTest::newRow("horizontal flags in their order, no separator")
        << QStringLiteral("x") << QRectF(0, 0, 10, 10) << (0x1 | 0x2 | 0x4 | 0x8 | 0x20 | 0x80) << Font(QStringLiteral("Arial"), 12)
        << QColor(Qt::red) << 0
        << Cell(10, 10, QStringLiteral(" valign='top' valign='middle'"), arial12,
                QStringLiteral("<p align='center'align='left'align='right'align='justify'>x</p>"));
    // Upper case B is not one of the known tags and is escaped like any other text. Plain blanks
    // become no-break spaces, since HTML would fold a run of ordinary ones into one.
    QTest::newRow("spaces kept as no-break spaces, other markup escaped")
        << QStringLiteral("<B>a</B> & 1 < 2") << QRectF(0, 0, 10, 10) << 0x2 << Font(QStringLiteral("Arial"), 12)
        << QColor(Qt::red) << 0
        << Cell(10, 10, QString(), arial12,
                QStringLiteral("<p align='right'>&lt;B&gt;a&lt;/B&gt;") + kNbsp + QStringLiteral("&amp;") + kNbsp
                    + QStringLiteral("1") + kNbsp + QStringLiteral("&lt;") + kNbsp + QStringLiteral("2</p>"));
    // Together with the next row, where 63 is bold, this places the limit above 57 and no higher
    // than 63.
    QTest::newRow("weight 57 is not bold")
        << QStringLiteral("x") << QRectF(0, 0, 10, 10) << 0x1 << Font(QStringLiteral("Arial"), 9, 57)
        << QColor(0x12, 0x34, 0x56) << 0
        << Cell(10, 10, QString(), QStringLiteral("font-size:9pt;font-family:Arial;color:#123456;"),
                QStringLiteral("<p align='left'>x</p>"));
    // The tags of the font go around the whole paragraph, not inside it, and they nest in a fixed
    // order.
    QTest::newRow("bold, italic, underlined: u outside i outside b")
        << QStringLiteral("x") << QRectF(0, 0, 10, 10) << 0x1 << Font(QStringLiteral("Arial"), 9, 63, true, true)
        << QColor(Qt::black) << 0
        << Cell(10, 10, QString(), QStringLiteral("font-size:9pt;font-family:Arial;color:#000000;"),
                QStringLiteral("<u><i><b><p align='left'>x</p></b></i></u>"));
    // A family name with special characters is written as a quoted CSS string, with ', < and > as
    // a backslash and six hex digits. Six is the most that CSS reads for one escape, so the letter
    // i after \00003c cannot be drawn into the number. Arial in the rows above stays without
    // quotes.
    QTest::newRow("hostile family as a CSS string")
        << QStringLiteral("x") << QRectF(0, 0, 10, 10) << 0x1 << Font(QStringLiteral("'><img src=x>"), 12)
        << QColor(Qt::red) << 0
        << Cell(10, 10, QString(),
                QStringLiteral("font-size:12pt;font-family:\"\\000027\\00003e\\00003cimg src=x\\00003e\";"
                               "color:#ff0000;"),
                QStringLiteral("<p align='left'>x</p>"));
    // One line break becomes a br inside the paragraph. An empty line ends the paragraph, and the
    // next one repeats the alignment, because the attribute holds for a single p.
    QTest::newRow("two lines and a paragraph")
        << QStringLiteral("a\nb\n\nc") << QRectF(0, 0, 10, 10) << 0x4 << Font(QStringLiteral("Arial"), 12)
        << QColor(Qt::red) << 0
        << Cell(10, 10, QString(), arial12,
                QStringLiteral("<p align='center'>a<br>\nb</p>\n<p align='center'>c</p>"));
}

void tst_GVHtmlCell::exactFragment()
{
    QFETCH(QString, text);
    QFETCH(QRectF, rect);
    QFETCH(int, flags);
    QFETCH(QFont, font);
    QFETCH(QColor, color);
    QFETCH(int, turn);
    QFETCH(QString, expected);
    // The comparison is exact down to blanks and quotes, so any change to the output, even one
    // that a browser would not notice, has to be made here as well.
    QCOMPARE(TextToHtmlCell(text, rect, flags, font, color, turn), expected);
}

// marked must be the full text of a fragment, as the test finds it by equality. An empty marked
// means that no piece of the text may carry a mark. In the subscript row the 2 is its own fragment
// because its format differs from the H and the O beside it.
void tst_GVHtmlCell::inlineTagsBecomeMarkup_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("marked"); // the fragment that carries the mark
    QTest::addColumn<QString>("mark");
    QTest::newRow("subscript") << QStringLiteral("H<sub>2</sub>O") << QStringLiteral("H2O") << QStringLiteral("2")
                               << QStringLiteral("sub");
    QTest::newRow("superscript ends at its tag") << QStringLiteral("x<sup>2</sup>y") << QStringLiteral("x2y")
                                                 << QStringLiteral("2") << QStringLiteral("sup");
    QTest::newRow("bold") << QStringLiteral("a<b>B</b>c") << QStringLiteral("aBc") << QStringLiteral("B")
                          << QStringLiteral("b");
    QTest::newRow("italic") << QStringLiteral("a<i>I</i>c") << QStringLiteral("aIc") << QStringLiteral("I")
                            << QStringLiteral("i");
    QTest::newRow("underline") << QStringLiteral("a<u>U</u>c") << QStringLiteral("aUc") << QStringLiteral("U")
                               << QStringLiteral("u");
    QTest::newRow("strike-out") << QStringLiteral("a<s>S</s>c") << QStringLiteral("aSc") << QStringLiteral("S")
                                << QStringLiteral("s");
    // The inline tags are known in lower case only, so these reach the reader as visible
    // characters.
    QTest::newRow("upper case stays as typed") << QStringLiteral("a<SUB>2</SUB>c")
                                               << QStringLiteral("a<SUB>2</SUB>c") << QString() << QString();
    QTest::newRow("other tags and ampersands stay as typed")
        << QStringLiteral("1 < 2 & <img src=x>") << QStringLiteral("1 < 2 & <img src=x>") << QString() << QString();
}

void tst_GVHtmlCell::inlineTagsBecomeMarkup()
{
    QFETCH(QString, text);
    QFETCH(QString, plain);
    QFETCH(QString, marked);
    QFETCH(QString, mark);
    QTextDocument doc;
    doc.setHtml(TextToHtmlCell(text, QRectF(0, 0, 300, 40), 0x81, Font(QStringLiteral("Arial"), 12), Qt::blue, 0));
    // The reader puts paragraphs around the table, whose line breaks are trimmed off before the
    // texts are compared.
    QString shown = doc.toPlainText().trimmed();
    // The cell writes blanks as no-break spaces; they are turned back here so that the rows can
    // hold the text as typed.
    shown.replace(QChar(0x00A0), QLatin1Char(' '));
    QCOMPARE(shown, plain);
    // Escaped text comes out of toHtml as '&lt;img', so a raw '<img' could come from nothing but a
    // real image element.
    QVERIFY(doc.toHtml().count(QStringLiteral("<img")) == 0);
    for (const auto& f : Fragments(doc)) {
        // All six marks are checked on every fragment, not just on the marked one. This catches a
        // mark that runs on into the text behind its closing tag as well as one of the wrong kind.
        const bool isMarked = !marked.isEmpty() && f.first == marked;
        const QTextCharFormat& c = f.second;
        QCOMPARE(c.foreground().color(), QColor(Qt::blue));
        QCOMPARE(c.verticalAlignment() == QTextCharFormat::AlignSubScript, isMarked && mark == QLatin1String("sub"));
        QCOMPARE(c.verticalAlignment() == QTextCharFormat::AlignSuperScript, isMarked && mark == QLatin1String("sup"));
        QCOMPARE(c.fontWeight() > QFont::Normal, isMarked && mark == QLatin1String("b"));
        QCOMPARE(c.fontItalic(), isMarked && mark == QLatin1String("i"));
        QCOMPARE(c.fontUnderline(), isMarked && mark == QLatin1String("u"));
        QCOMPARE(c.fontStrikeOut(), isMarked && mark == QLatin1String("s"));
    }
}

// The rows ask a second, independent HTML reader through XPath, which sees elements and attributes
// where QTextDocument gives formats.
void tst_GVHtmlCell::readByXmllint_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("xpath");
    QTest::addColumn<QString>("expected");
    QTest::newRow("subscript element") << QStringLiteral("H<sub>2</sub>O") << 0x81 << QStringLiteral("string(//sub)")
                                       << QStringLiteral("2");
    // The two paths are joined because a reader may put a tbody between table and row. Either way
    // there must be exactly one cell.
    QTest::newRow("one cell") << QStringLiteral("x") << 0x84 << QStringLiteral("count(//table/tr/td|//table/tbody/tr/td)")
                              << QStringLiteral("1");
    QTest::newRow("cell alignment") << QStringLiteral("x") << 0x84 << QStringLiteral("string(//td/@valign)")
                                    << QStringLiteral("middle");
    QTest::newRow("paragraph alignment") << QStringLiteral("x") << 0x84 << QStringLiteral("string(//p/@align)")
                                         << QStringLiteral("center");
    // The test passes a box of 200.7 by 50.2, so the cut numbers are also what the reader finds in
    // the attributes.
    QTest::newRow("size") << QStringLiteral("x") << 0x84 << QStringLiteral("concat(//table/@width,'x',//table/@height)")
                          << QStringLiteral("200x50");
    // The tags in this text must be counted as no elements at all, since they were escaped into
    // characters.
    QTest::newRow("literal tags are text") << QStringLiteral("<img src=x><script>") << 0x1
                                           << QStringLiteral("count(//img|//script)") << QStringLiteral("0");
}

void tst_GVHtmlCell::readByXmllint()
{
    GV_REQUIRE_PROGRAMS("the cell's HTML read by xmllint", "xmllint");
    QFETCH(QString, text);
    QFETCH(int, flags);
    QFETCH(QString, xpath);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("cell.html"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // The charset has to be named because the cell is written as UTF-8, and a no-break space takes
    // two bytes there that another encoding would show as two characters.
    out.write("<html><head><meta charset='utf-8'></head><body>");
    out.write(TextToHtmlCell(text, QRectF(0, 0, 200.7, 50.2), flags, Font(QStringLiteral("Arial"), 12), Qt::red, 0).toUtf8());
    out.write("</body></html>");
    // Closing writes out what is still buffered. Without it xmllint could read a file cut short.
    out.close();
    QCOMPARE(Run(QStringLiteral("xmllint"), { QStringLiteral("--html"), QStringLiteral("--xpath"), xpath, file }), expected);
}

// The names hold characters with a meaning in one of the layers around them: a quote ends the
// attribute or the CSS string, a semicolon ends the declaration and would let a second colour
// follow, a backslash starts a CSS escape, and '&amp;' would be read as a single ampersand.
void tst_GVHtmlCell::hostileFamilyStaysText_data()
{
    QTest::addColumn<QString>("family");
    QTest::newRow("ends the attribute") << QStringLiteral("'><img src=x>");
    QTest::newRow("double quote") << QStringLiteral("a\"><img src=x>");
    QTest::newRow("ends the declaration") << QStringLiteral("Arial;color:#00ff00");
    QTest::newRow("backslash and ampersand") << QStringLiteral("a\\z&amp;c");
}

void tst_GVHtmlCell::hostileFamilyStaysText()
{
    QFETCH(QString, family);
    const QString html = TextToHtmlCell(QStringLiteral("x"), QRectF(0, 0, 50, 20), 0x1, Font(family, 12), Qt::red, 0);
    QTextDocument doc;
    doc.setHtml(html);
    QCOMPARE(doc.toPlainText().trimmed(), QStringLiteral("x"));
    const auto fragments = Fragments(doc);
    // A name that broke out of the style would leave more text or an object in the document, so a
    // single fragment with the text x is expected.
    QCOMPARE(fragments.size(), 1);
    QVERIFY(!fragments[0].second.isImageFormat());
    // The colour is the one given, not one the name smuggled in.
    QCOMPARE(fragments[0].second.foreground().color(), QColor(Qt::red));
    // The family read back equals the one given, character by character, so the escapes are undone
    // by the reader and the name is neither cut nor cleaned.
    QCOMPARE(fragments[0].second.fontFamily(), family);
    // The program is asked for after the QTextDocument checks, so those have already run when it
    // is not there.
    GV_REQUIRE_PROGRAMS("the cell's HTML read by xmllint", "xmllint");
    QTemporaryDir dir;
    QFile out(dir.filePath(QStringLiteral("cell.html")));
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("<html><head><meta charset='utf-8'></head><body>" + html.toUtf8() + "</body></html>");
    out.close();
    QCOMPARE(Run(QStringLiteral("xmllint"), { QStringLiteral("--html"), QStringLiteral("--xpath"),
                                              QStringLiteral("count(//img)"), out.fileName() }),
             QStringLiteral("0"));
    // The span has one attribute, its style. A name that ended the attribute early would leave
    // further ones behind it.
    QCOMPARE(Run(QStringLiteral("xmllint"), { QStringLiteral("--html"), QStringLiteral("--xpath"),
                                              QStringLiteral("count(//span/@*)"), out.fileName() }),
             QStringLiteral("1"));
    QCOMPARE(Run(QStringLiteral("xmllint"), { QStringLiteral("--html"), QStringLiteral("--xpath"),
                                              QStringLiteral("string(//span)"), out.fileName() }),
             QStringLiteral("x"));
}

// All four parts are whole numbers from 0 to 255, the alpha too: 127 is about half. This differs
// from the CSS form, where alpha runs from 0 to 1.
void tst_GVHtmlCell::rgbaRoundTrip_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("text");
    QTest::newRow("opaque red") << QColor(255, 0, 0, 255) << QStringLiteral("rgba(255,0,0,255)");
    QTest::newRow("one to four") << QColor(1, 2, 3, 4) << QStringLiteral("rgba(1,2,3,4)");
    QTest::newRow("transparent black") << QColor(0, 0, 0, 0) << QStringLiteral("rgba(0,0,0,0)");
    QTest::newRow("white") << QColor(Qt::white) << QStringLiteral("rgba(255,255,255,255)");
    QTest::newRow("half grey") << QColor(128, 128, 128, 127) << QStringLiteral("rgba(128,128,128,127)");
    // The expected text is made from the same colour after toRgb, so the row demands that an HSV
    // colour is written by its red, green and blue parts and not by hue, saturation and value.
    QTest::newRow("from hsv") << QColor::fromHsv(200, 100, 50) << ColorToRgbaString(QColor::fromHsv(200, 100, 50).toRgb());
}

void tst_GVHtmlCell::rgbaRoundTrip()
{
    QFETCH(QColor, color);
    QFETCH(QString, text);
    QCOMPARE(ColorToRgbaString(color), text);
    const QColor back = RgbaStringToColor(text);
    QVERIFY(back.isValid());
    // rgba() is compared in place of the colours themselves, because QColor's == also looks at the
    // colour model, and the HSV row comes back as RGB.
    QCOMPARE(back.rgba(), color.rgba());
}

// The reader is lenient: except for the empty text, the rows all give a valid colour. Parts that
// are lacking or are no number count as 0.
void tst_GVHtmlCell::rgbaText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QRgb>("rgba");
    QTest::newRow("empty is invalid") << QString() << false << QRgb(0);
    // The lacking fourth part is the alpha, so it becomes 0 and the colour is fully transparent,
    // not opaque as one might expect of three parts.
    QTest::newRow("three parts: transparent") << QStringLiteral("rgba(10,20,30)") << true << qRgba(10, 20, 30, 0);
    QTest::newRow("no number reads 0") << QStringLiteral("rgba(x,20,y,255)") << true << qRgba(0, 20, 0, 255);
    QTest::newRow("blanks around numbers") << QStringLiteral("rgba( 1, 2 ,3 , 4 )") << true << qRgba(1, 2, 3, 4);
    // Reading stops at the first closing bracket; the second colour with its nines must not be
    // mixed in.
    QTest::newRow("text after the bracket ignored") << QStringLiteral("rgba(1,2,3,4) rgba(9,9,9,9)") << true
                                                    << qRgba(1, 2, 3, 4);
    QTest::newRow("nothing inside") << QStringLiteral("rgba()") << true << qRgba(0, 0, 0, 0);
}

void tst_GVHtmlCell::rgbaText()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QRgb, rgba);
    const QColor c = RgbaStringToColor(text);
    QCOMPARE(c.isValid(), valid);
    // For the empty text there is no colour to compare, and the 0 in its row merely fills the
    // column.
    if (valid)
        QCOMPARE(c.rgba(), rgba);
}

QTEST_MAIN(tst_GVHtmlCell)
#include "tst_gvhtmlcell.moc"
