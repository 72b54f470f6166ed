/*
 * Checks the SVG that single cells and whole tables write, as exact text and through xmllint and
 * rsvg-convert. Fragment sets up the example cell, applies a data row's change and returns the
 * export; checkFragment then compares it with the text the row expects and the text it forbids.
 * The constants kHead to kClose, joined in order, are the full output of the unchanged cell, and
 * many rows derive their expectation by replacing a piece of them. Whole tables are written
 * through WrittenSvg or a page export. The form is global state that alters a table's output, so
 * it is set before and reset after each test.
 */
#include "kernel/items/gvglobal.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "shapes/table/gvpcell.h"
#include "shapes/table/gvtableshapes.h"
#include "shapes/table/gvxnewtableshape.h"
#include "shapes/table/gvxtablemodel.h"
#include "tests/peerrequired.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>

#include <functional>
#include <memory>

namespace {

using CellSetup = std::function<void(CGVPNewTableCell&)>;

// The cell of the worked example: 10, 20, 110, 50, solid fill
// (255, 196, 128), text abc, Arial 12, normal weight, black, centred.
void Example(CGVPNewTableCell& c)
{
    // The export grows this rectangle by one unit on each side to (9, 19, 111, 51), which gives
    // the width of 102 and the height of 32 in kRect.
    c.SetCurrentBoundRect(GVPRect(10, 20, 110, 50));
    c.m_nFillType = 1;
    // Red is in the high byte: FF, C4, 80 come out as rgb(255,196,128).
    c.m_crFill = GVPColor(0xFFC480);
    c.m_strText = QStringLiteral("abc");
    c.m_strFaceName = QStringLiteral("Arial");
    c.m_nPointSize = 12;
    // Below the bold limit of 700, so the example's text group carries no font-weight attribute.
    c.m_nWeight = 500;
    c.m_crFont = GVPColor(0);
    c.m_nHAlign = 1;
    c.m_nVAlign = 1;
}

// Each call builds a fresh cell, so no row sees another row's change. The change runs after
// Example and before the export, so a row sets just the members it is about; an empty function
// leaves the example as it is.
QString Fragment(const CellSetup& change)
{
    CGVPNewTableCell cell;
    Example(cell);
    if (change)
        change(cell);
    QString out;
    cell.ExportToSVG(out);
    return out;
}

// The fragment's group head, rectangle, text head, text and closings as the
// templates give them for the example cell.
const char* const kHead = "\n<g id=\"_poly\" fill=\"rgb(255,196,128)\" fill-opacity=\"1\" fill-rule=\"evenodd\" "
                          "stroke=\"rgb(0,0,0)\" stroke-opacity=\"1\" stroke-width=\"1\" stroke-linecap=\"butt\" "
                          "stroke-linejoin=\"miter\" stroke-miterlimit=\"10\">";
const char* const kRect = "\n<rect x=\"9\" y=\"19\" width=\"102\" height=\"32\"/>";
// Font, size and text colour sit on this group, while position and decoration sit on the text
// element. Rows about a font therefore edit this constant, and rows about alignment or underlining
// edit kText.
const char* const kTextHead = "\n<g fill=\"rgb(0,0,0)\" fill-opacity=\"1\" fill-rule=\"evenodd\" stroke=\"none\" "
                              "font-family=\"Arial\" font-size=\"12.00pt\" text-anchor=\"middle\" "
                              "xml:space=\"preserve\">";
// x is the middle of the grown rectangle, 9 + 102 / 2 = 60, and y is its top plus a quarter of its
// height, 19 + 32 / 4 = 27. The id is the cell's text followed by _text, so the same text lands
// both in an attribute and in element content.
const char* const kText = "\n<text id=\"abc_text\" x= \"60\" y= \"27\" >abc</text>";
// The first closing ends the text group, the second the cell's group. The trailing newline is part
// of the cell's output, and pageExportPassesThePeers relies on it to find the end of the last
// cell.
const char* const kClose = "\n</g>\n</g>\n";

QString Run(const QString& program, const QStringList& args, int* code = nullptr)
{
    QProcess p;
    // xmllint reports its findings on the error channel; merging the channels puts them into the
    // returned text, which the tests print on failure.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(30000))
        return QStringLiteral("timed out");
    if (code)
        *code = p.exitCode();
    return QString::fromUtf8(p.readAll());
}

// A standalone document around a fragment, for the validator.
QString Document(const QString& body)
{
    // The XML declaration must be the first characters of a document, and a fragment begins with a
    // newline and declares no namespace, so the root and the declaration have to come from here.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                          "width=\"200\" height=\"100\">")
        + body + QStringLiteral("</svg>\n");
}

// Writes the wrapped fragment to a temporary file and lets xmllint parse it. The result is true
// for exit code 0 alone; why receives the program's output once it has been run. The directory and
// its file go away when the function returns.
bool WellFormed(const QString& body, QString* why)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("cell.svg"));
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(Document(body).toUtf8());
    // The file has to be closed before the validator starts, or part of the text could still be in
    // the write buffer.
    f.close();
    // Starts at a failing value because Run leaves code untouched when the program does not
    // finish, so a time-out counts as not well formed.
    int code = -1;
    *why = Run(QStringLiteral("xmllint"), { QStringLiteral("--noout"), file }, &code);
    return code == 0;
}

int Count(const QString& text, const QString& part)
{
    return text.count(part);
}

// What the table writes into an open file, read back; result is its
// ExportToSVG's answer, -1 when the file could not be opened.
QString WrittenSvg(GVXNewTableShape& table, int& result)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("t.svg")));
    // Set before the first early return, so a caller that compares the result with 1 also fails
    // when the file could not be opened.
    result = -1;
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    result = table.ExportToSVG(&file);
    // Closing flushes the written text and is needed before the same QFile can be opened again for
    // reading.
    file.close();
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

} // namespace

// QTest keeps row values in QVariant, so the function type needs a metatype before addColumn and
// QFETCH can use it. The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(CellSetup)

// The designer's SVG of a table: one group per cell with its fill, a black
// one-unit stroke, the grown rectangle and its text group, then the table's
// own text group; texts and attributes escaped for XML.
class tst_GVXTableSvg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // QtTest calls init and cleanup around each data row as well as around each plain test. A test
    // may therefore switch the form itself, as runtimeWritesTheShapeFragment does, without
    // restoring it.
    void init() { GV_GLOBAL::SetForm(GV_FORM_DESIGNER); }
    void cleanup() { GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME); }
    void workedExample();
    void fragments_data();
    void fragments();
    void markupInTextsIsEscaped_data();
    void markupInTextsIsEscaped();
    void pageExportPassesThePeers();
    void cellsWhateverTheHitCell();
    void tableWithoutRowsWritesItsTextGroupOnly();
    void runtimeWritesTheShapeFragment();
    void closedFileFails();

private:
    // The fragment of the row's cell holds what is expected, not what is
    // absent, keeps its group's id and closing, and passes the validator.
    void checkFragment();
};

void tst_GVXTableSvg::initTestCase()
{
    GVTableRegisterShapes();
    GV_REQUIRE_PROGRAMS("the table's SVG read by xmllint and rsvg", "xmllint", "rsvg-convert");
}

void tst_GVXTableSvg::workedExample()
{
    // A null change becomes an empty std::function, which Fragment skips. Comparing the whole
    // string, not a part, also fixes the order of the pieces and the line breaks between them.
    const QString out = Fragment(nullptr);
    QCOMPARE(out, QString::fromLatin1(kHead) + kRect + kTextHead + kText + kClose);
    QString why;
    QVERIFY2(WellFormed(out, &why), qPrintable(why));
}

void tst_GVXTableSvg::fragments_data()
{
    // Both data functions must declare these three columns with these names and types, because
    // checkFragment fetches them by name. An empty absent string means that nothing is forbidden.
    QTest::addColumn<CellSetup>("change");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("absent");
    const QString head = QString::fromLatin1(kHead);
    // Replaces each occurrence of from, so the piece passed in has to be unique within the
    // constant. A piece that does not occur leaves the constant unchanged, and the row would then
    // test the example's output.
    auto textHead = [](const QString& from, const QString& to) {
        return QString::fromLatin1(kTextHead).replace(from, to);
    };
    auto text = [](const QString& from, const QString& to) { return QString::fromLatin1(kText).replace(from, to); };

    // Without a fill, the opacity and rule attributes disappear too, not just the colour; the
    // stroke attributes stay.
    QTest::newRow("fill type 0: no fill")
        << CellSetup([](CGVPNewTableCell& c) { c.m_nFillType = 0; })
        << QString(head).replace(QStringLiteral(" fill=\"rgb(255,196,128)\" fill-opacity=\"1\" fill-rule=\"evenodd\""),
                                 QStringLiteral(" fill=\"none\""))
        << "rgb(255,196,128)";
    // 41 is the upper end of the range that uses the pattern colour. The next two rows cover its
    // lower end, 2, and the first value beyond it, 42, where the background colour returns.
    QTest::newRow("fill types 2 to 41 take the pattern colour")
        << CellSetup([](CGVPNewTableCell& c) {
               c.m_nFillType = 41;
               c.m_crPattern = GVPColor(0x010203);
           })
        << QString(head).replace(QStringLiteral("rgb(255,196,128)"), QStringLiteral("rgb(1,2,3)")) << "rgb(255,196,128)";
    QTest::newRow("fill type 2")
        << CellSetup([](CGVPNewTableCell& c) {
               c.m_nFillType = 2;
               c.m_crPattern = GVPColor(0x0A0B0C);
           })
        << "fill=\"rgb(10,11,12)\"" << "rgb(255,196,128)";
    QTest::newRow("fill type 42 takes the background")
        << CellSetup([](CGVPNewTableCell& c) {
               c.m_nFillType = 42;
               c.m_crPattern = GVPColor(0x010203);
           })
        << head << "rgb(1,2,3)";
    // The closings follow the text head directly: the group is written even for an empty text, and
    // only its element is left out.
    QTest::newRow("empty text: a text group without element")
        << CellSetup([](CGVPNewTableCell& c) { c.m_strText.clear(); })
        << QString::fromLatin1(kRect) + kTextHead + kClose << "<text";
    QTest::newRow("underline") << CellSetup([](CGVPNewTableCell& c) { c.m_bUnderline = 1; })
                               << text(" >abc", " text-decoration=\"underline\" >abc") << QString();
    QTest::newRow("strike-out alone")
        << CellSetup([](CGVPNewTableCell& c) { c.m_bStrikeOut = 1; })
        << text(" >abc", " text-decoration=\"line-through\" >abc") << QString();
    // The two decorations share one attribute separated by a comma; a second text-decoration
    // attribute on the same element would make the document malformed.
    QTest::newRow("underline and strike-out: one list")
        << CellSetup([](CGVPNewTableCell& c) { c.m_bUnderline = c.m_bStrikeOut = 1; })
        << text(" >abc", " text-decoration=\"underline,line-through\" >abc") << QString();
    QTest::newRow("weight 700 is bold")
        << CellSetup([](CGVPNewTableCell& c) { c.m_nWeight = 700; })
        << textHead("\"12.00pt\" ", "\"12.00pt\" font-weight=\"bold\" ") << QString();
    // Together with the row above this fixes the limit: 700 is bold, 699 is not.
    QTest::newRow("weight 699 is not") << CellSetup([](CGVPNewTableCell& c) { c.m_nWeight = 699; })
                                       << QString::fromLatin1(kTextHead) << "bold";
    QTest::newRow("italic") << CellSetup([](CGVPNewTableCell& c) { c.m_bItalic = 1; })
                            << textHead("\"12.00pt\" ", "\"12.00pt\" font-style=\"Italic\" ") << QString();
    QTest::newRow("bold and italic")
        << CellSetup([](CGVPNewTableCell& c) {
               c.m_nWeight = 900;
               c.m_bItalic = 1;
           })
        << textHead("\"12.00pt\" ", "\"12.00pt\" font-weight=\"bold\" font-style=\"Italic\" ") << QString();
    QTest::newRow("Wingdings 2 loses its space")
        << CellSetup([](CGVPNewTableCell& c) { c.m_strFaceName = QStringLiteral("Wingdings 2"); })
        << textHead("\"Arial\"", "\"Wingdings2\"") << QString();
    QTest::newRow("Wingdings 3 loses its space")
        << CellSetup([](CGVPNewTableCell& c) { c.m_strFaceName = QStringLiteral("Wingdings 3"); })
        << textHead("\"Arial\"", "\"Wingdings3\"") << QString();
    // The two font names are matched exactly, including case, so this spelling is written with its
    // space.
    QTest::newRow("wingdings 2 in other case stays")
        << CellSetup([](CGVPNewTableCell& c) { c.m_strFaceName = QStringLiteral("wingdings 2"); })
        << textHead("\"Arial\"", "\"wingdings 2\"") << "wingdings2";
    QTest::newRow("other faces keep their spaces")
        << CellSetup([](CGVPNewTableCell& c) { c.m_strFaceName = QStringLiteral("DejaVu Sans"); })
        << textHead("\"Arial\"", "\"DejaVu Sans\"") << QString();
    QTest::newRow("size in points with two decimals")
        << CellSetup([](CGVPNewTableCell& c) { c.m_nPointSize = 9; }) << textHead("12.00pt", "9.00pt") << QString();
    QTest::newRow("font colour fills the text group")
        << CellSetup([](CGVPNewTableCell& c) { c.m_crFont = GVPColor(0x112233); })
        << textHead("rgb(0,0,0)", "rgb(17,34,51)") << QString();
    // With left alignment x is the left edge of the grown rectangle, 10 - 1 = 9, instead of its
    // middle at 60.
    QTest::newRow("left alignment keeps the left edge")
        << CellSetup([](CGVPNewTableCell& c) { c.m_nHAlign = 0; }) << text("\"60\"", "\"9\"") << QString();
    QTest::newRow("right alignment keeps the left edge too")
        << CellSetup([](CGVPNewTableCell& c) { c.m_nHAlign = 2; }) << text("\"60\"", "\"9\"") << QString();
    // Vertical alignment does not move the text: this row and the next expect the unchanged kText
    // with y at 27, the value the centred example has.
    QTest::newRow("top: y at a quarter of the grown height")
        << CellSetup([](CGVPNewTableCell& c) { c.m_nVAlign = 0; }) << QString::fromLatin1(kText) << QString();
    QTest::newRow("bottom: the same y")
        << CellSetup([](CGVPNewTableCell& c) { c.m_nVAlign = 2; }) << QString::fromLatin1(kText) << QString();
    QTest::newRow("taller cell")
        << CellSetup([](CGVPNewTableCell& c) { c.SetCurrentBoundRect(GVPRect(0, 0, 40, 99)); })
        // Grown to (-1, -1, 41, 100): height 102, y = -1 + 25, x = -1 + 21.
        << "\n<rect x=\"-1\" y=\"-1\" width=\"42\" height=\"101\"/>" << QString();
    QTest::newRow("taller cell's text")
        << CellSetup([](CGVPNewTableCell& c) { c.SetCurrentBoundRect(GVPRect(0, 0, 40, 99)); })
        << "x= \"20\" y= \"24\" " << QString();
    // These are the example's corners swapped, so the output has to be the example's rectangle
    // again, with positive width and height.
    QTest::newRow("edges in either order are normalised")
        << CellSetup([](CGVPNewTableCell& c) { c.SetCurrentBoundRect(GVPRect(110, 50, 10, 20)); })
        << QString::fromLatin1(kRect) << QString();
}

// Shared by fragments and markupInTextsIsEscaped. QFETCH reads from the row that is running, so
// this works in any test whose data function declares the three columns. A failed check returns
// from this function but not from its caller, so callers should do nothing after the call that
// depends on its success.
void tst_GVXTableSvg::checkFragment()
{
    QFETCH(CellSetup, change);
    QFETCH(QString, expected);
    QFETCH(QString, absent);
    const QString out = Fragment(change);
    QVERIFY2(out.contains(expected), qPrintable(out));
    if (!absent.isEmpty())
        QVERIFY2(!out.contains(absent), qPrintable(out));
    // Every cell group keeps the same id.
    QVERIFY(out.startsWith(QStringLiteral("\n<g id=\"_poly\"")));
    QVERIFY(out.endsWith(QString::fromLatin1(kClose)));
    QString why;
    QVERIFY2(WellFormed(out, &why), qPrintable(why + out));
}

void tst_GVXTableSvg::fragments()
{
    checkFragment();
}

void tst_GVXTableSvg::markupInTextsIsEscaped_data()
{
    QTest::addColumn<CellSetup>("change");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("absent");
    // The text appears twice in the output, and the forbidden a&b would show up if either place
    // were left unescaped.
    QTest::newRow("ampersand in the text and its id")
        << CellSetup([](CGVPNewTableCell& c) { c.m_strText = QStringLiteral("a&b"); })
        << "\n<text id=\"a&amp;b_text\" x= \"60\" y= \"27\" >a&amp;b</text>" << "a&b";
    QTest::newRow("less-than")
        << CellSetup([](CGVPNewTableCell& c) { c.m_strText = QStringLiteral("x<y"); })
        << "id=\"x&lt;y_text\" x= \"60\" y= \"27\" >x&lt;y</text>" << "x<y";
    // Quotes are escaped in the id, where one would end the attribute, but stay as they are in the
    // element's content.
    QTest::newRow("quotes close no attribute")
        << CellSetup([](CGVPNewTableCell& c) { c.m_strText = QStringLiteral("say \"hi\""); })
        << "id=\"say &quot;hi&quot;_text\" x= \"60\" y= \"27\" >say \"hi\"</text>" << "id=\"say \"";
    QTest::newRow("a script stays text")
        << CellSetup([](CGVPNewTableCell& c) { c.m_strText = QStringLiteral("<script>alert(1)</script>"); })
        << ">&lt;script&gt;alert(1)&lt;/script&gt;</text>" << "<script";
    // The face name is written into an attribute. Its quote must become &quot;, or the rest of the
    // name would be read as a further attribute called onload.
    QTest::newRow("face name")
        << CellSetup([](CGVPNewTableCell& c) { c.m_strFaceName = QStringLiteral("A&B\" onload=\"x"); })
        << "font-family=\"A&amp;B&quot; onload=&quot;x\" " << "onload=\"";
    // U+0001 is not allowed in XML 1.0, not even as a character reference, so the text comes out
    // as ab rather than with an escape.
    QTest::newRow("characters XML cannot carry are dropped")
        << CellSetup([](CGVPNewTableCell& c) { c.m_strText = QStringLiteral("a") + QChar(1) + QStringLiteral("b"); })
        << ">ab</text>" << QString(QChar(1));
    // Apostrophe, degree sign, line break and Chinese characters are written directly; the
    // forbidden &# rules out numeric references for them.
    QTest::newRow("other characters stay as they are")
        << CellSetup([](CGVPNewTableCell& c) { c.m_strText = QStringLiteral("it's 5°C\n\u6e29\u5ea6"); })
        << QStringLiteral(">it's 5°C\n\u6e29\u5ea6</text>") << "&#";
}

void tst_GVXTableSvg::markupInTextsIsEscaped()
{
    checkFragment();
}

// Exports a page with a 4 by 3 table whose cells differ in fill, text and font, checks the text of
// the file, then renders it and compares pixels with the colours the cells were given.
void tst_GVXTableSvg::pageExportPassesThePeers()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("page.svg"));
    const QString png = dir.filePath(QStringLiteral("page.png"));
    CGVDataModel model;
    CGVPage* page = model.AllocPage(0);
    page->SetSize(GVPSize(500, 400));
    model.InsertPage(page);
    auto* table = new GVXNewTableShape;
    table->Create(GVPRect(40, 40, 444, 324), 4, 3, QStringLiteral("T"));
    table->updateTableObject();
    page->InsertObject(table);
    // Fill types 1 (background), 5 and 30 (pattern colour) and 60 (background).
    const int fills[] = { 1, 5, 30, 60 };
    const char* texts[] = { "a & b", "x < y", "\"quoted\"", "<b>bold</b>" };
    // The keys are pointers into the table's grid, so nothing between here and the pixel check may
    // rebuild the cells.
    QMap<GVPCell*, QRgb> colour;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            GVPCell* cell = table->cell(r, c);
            // Red depends on the column and green on the row, so no two cells share a background.
            // The cell in row 1, column 1 gets (100, 150, 120), with the pattern colour (230, 70,
            // 10).
            const QRgb background = qRgb(40 + 60 * c, 200 - 50 * r, 90 + 30 * c);
            const QRgb pattern = qRgb(250 - 20 * c, 30 + 40 * r, 10 * c);
            cell->m_nFillType = fills[c];
            // qRgb sets the alpha byte; the mask removes it and leaves the red, green and blue
            // bytes that GVPColor is given elsewhere in these tests.
            cell->m_crFill = GVPColor(background & 0xFFFFFF);
            cell->m_crPattern = GVPColor(pattern & 0xFFFFFF);
            // Repeats the rule the fragment rows establish: types 2 to 41 show the pattern colour,
            // others the background. Columns 1 and 2 thus expect their pattern colour, columns 0
            // and 3 their background.
            colour[cell] = fills[c] >= 2 && fills[c] <= 41 ? pattern : background;
            cell->m_strText = QString::fromLatin1(texts[(r + c) % 4]);
            cell->m_strFaceName = r == 1 ? QStringLiteral("DejaVu Serif") : QStringLiteral("DejaVu Sans");
            cell->m_nPointSize = 8 + r;
            cell->m_nWeight = c % 2 ? 700 : 400;
            cell->m_bItalic = r == 2;
            cell->m_bUnderline = c == 1;
            cell->m_bStrikeOut = c == 2;
            cell->m_nHAlign = c % 3;
            cell->m_nVAlign = r % 3;
            cell->m_crFont = GVPColor(0x202020);
        }
    }
    QVERIFY(page->ExportToSVG(file, GVPRect(0, 0, 500, 400)));
    QFile read(file);
    QVERIFY(read.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(read.readAll());
    read.close();
    // One group per cell, rows first, then the table's own text group; no outline.
    QCOMPARE(Count(svg, QStringLiteral("<g id=\"_poly\"")), 12);
    QVERIFY(svg.indexOf(QStringLiteral(">a &amp; b</text>")) < svg.indexOf(QStringLiteral(">x &lt; y</text>")));
    // 404 is the width of the table itself, 444 - 40, so a rectangle of that width would be an
    // outline around the whole table.
    QVERIFY(!svg.contains(QStringLiteral("width=\"404\"")));
    // The blank line arises where the last cell's closing newline meets the newline that opens the
    // table's text group. Cell groups begin with an id, so this pattern cannot match between two
    // cells.
    QVERIFY(svg.contains(QStringLiteral("\n</g>\n\n<g fill=")));
    QVERIFY(svg.endsWith(QStringLiteral("xml:space=\"preserve\">\n</g>\n</svg>")));

    int code = -1;
    const QString lint = Run(QStringLiteral("xmllint"), { QStringLiteral("--noout"), file }, &code);
    QVERIFY2(code == 0, qPrintable(lint));
    const QString render = Run(QStringLiteral("rsvg-convert"), { QStringLiteral("-o"), png, file }, &code);
    QVERIFY2(code == 0, qPrintable(render));
    const QImage image(png);
    QCOMPARE(image.size(), QSize(500, 400));
    for (auto it = colour.cbegin(); it != colour.cend(); ++it) {
        const GVPRect& r = it.key()->GetCurrentBoundRect();
        // Cell text sits at a quarter of the height whatever its alignment, so the centre shows
        // plain fill.
        const QPoint centre((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        QCOMPARE(QColor(image.pixel(centre)), QColor(it.value()));
    }
    // The black one-unit lines of the grown rectangles, between the first
    // two cells of row 0.
    const GVPRect& first = table->cell(0, 0)->GetCurrentBoundRect();
    int darkest = 255;
    // Takes the darkest of five pixels across the shared edge, because the drawn lines lie one
    // unit off the cell's bounds and may be smoothed. The neighbouring fills have grey values of
    // 127 and 95, both above the limit of 90, so only a dark line can pass.
    for (int x = first.right - 2; x <= first.right + 2; ++x)
        darkest = qMin(darkest, qGray(image.pixel(x, (first.top + first.bottom) / 2)));
    QVERIFY2(darkest < 90, qPrintable(QString::number(darkest)));
    // The page's background outside the table.
    const quint32 back = quint32(page->GetBackgroundColor());
    // The point (20, 20) lies outside the table, which starts at 40. The page colour is taken
    // apart byte by byte and given full alpha to match the opaque image.
    QCOMPARE(image.pixel(20, 20), qRgba(int((back >> 16) & 0xFF), int((back >> 8) & 0xFF), int(back & 0xFF), 0xFF));
}

void tst_GVXTableSvg::cellsWhateverTheHitCell()
{
    std::unique_ptr<GVXNewTableShape> table(new GVXNewTableShape);
    table->Create(GVPRect(0, 0, 300, 200), 3, 2, QString());
    table->updateTableObject();
    const GVPRect& r = table->cell(1, 1)->GetCurrentBoundRect();
    // Hits the middle of the cell in row 1, column 1 first; the export must still write all 3 x 2
    // = 6 cells, not just the one that was hit.
    QVERIFY(table->HitTestGrid(GVPPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2)));
    int result = 0;
    const QString svg = WrittenSvg(*table, result);
    QCOMPARE(result, 1);
    QCOMPARE(Count(svg, QStringLiteral("<g id=\"_poly\"")), 6);
}

void tst_GVXTableSvg::tableWithoutRowsWritesItsTextGroupOnly()
{
    GVXNewTableShape table;
    table.Create(GVPRect(0, 0, 300, 200), 3, 0, QString());
    table.SetEditText(QStringLiteral("Title"));
    // Makes sure the table really has no rows; otherwise the missing cell groups below would prove
    // nothing.
    QCOMPARE(table.GetRows(), 0);
    int result = 0;
    const QString svg = WrittenSvg(table, result);
    QCOMPARE(result, 1);
    QVERIFY2(svg.startsWith(QStringLiteral("\n<g fill=")), qPrintable(svg));
    QVERIFY(!svg.contains(QStringLiteral("_poly")));
    QVERIFY(!svg.contains(QStringLiteral("<rect")));
    QVERIFY(svg.contains(QStringLiteral(">Title</text>")));
    // The table's own text group ends without a newline, unlike a cell's output.
    QVERIFY(svg.endsWith(QStringLiteral("\n</g>")));
}

void tst_GVXTableSvg::runtimeWritesTheShapeFragment()
{
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    GVXNewTableShape table;
    table.Create(GVPRect(10, 20, 110, 70), 3, 3, QString());
    table.updateTableObject();
    int result = 0;
    const QString svg = WrittenSvg(table, result);
    QCOMPARE(result, 1);
    QVERIFY(!svg.contains(QStringLiteral("_poly")));
    // In this form the table's bounds are written without growth: 110 - 10 = 100 wide and 70 - 20
    // = 50 high.
    QVERIFY(svg.contains(QStringLiteral("\n<rect x=\"10\" y=\"20\" width=\"100\" height=\"50\"")));
}

void tst_GVXTableSvg::closedFileFails()
{
    GVXNewTableShape table;
    table.Create(GVPRect(10, 20, 110, 70), 3, 3, QString());
    // This file has no name and is never opened, so nothing can be written; both the table and a
    // single cell must answer 0, where a successful export answers 1.
    QFile file;
    QCOMPARE(table.ExportToSVG(&file), 0);
    CGVPNewTableCell cell;
    QCOMPARE(cell.ExportToSVG(&file), 0);
}

// The Q_OBJECT class is defined in this source, so its moc output has to be included after it or
// the program does not link.
QTEST_MAIN(tst_GVXTableSvg)
#include "tst_gvxtablesvg.moc"
