/*
 * Imports SVG drawings, some from fixtures and some written by the test, and checks what is left
 * behind: shapes on the page, the library file, the error text and the folders on disk. Imports go
 * through a Doc, whose plugin aims at that Doc's own page, and Decode turns a written library into
 * JSON for comparison. The home, data and temporary folders have to be moved before the first
 * import, because init empties the data folder and cleanup lists the temporary one around every
 * test. The library factory is global state that init sets and cleanup clears, so a test may swap
 * or remove it in between.
 */
#include "Panelwright/panels/cgvtoolboxitem.h"
#include "Panelwright/panels/cgvtoolboxsvglibrary.h"
#include "kernel/io/svgplug.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvppropertycache.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvimageshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "tests/Panelwright/kernel/symbolfilekit.h"
#include "tests/peerrequired.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtTest/QtTest>

#include <memory>

// The designer's SVG import as symbol libraries: a drawing of several
// top-level shapes becomes a toolbox file of one symbol per shape in the
// user's own "Shapes/" folder, read back by an independent decoder and
// compared with what rsvg-convert draws; a drawing of one shape is placed on
// the page. HOME and XDG_DATA_HOME point into a folder of the test.
class tst_SvgSymbolLibrary : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void libraryOfThreeSymbols();
    void rectanglesWhereRsvgDrawsThem();
    void importedAgainReplacesTheFile();
    void shortFileNameUsedWhole();
    void oneShapeIsPlaced_data();
    void oneShapeIsPlaced();
    void designerRectangle_data();
    void designerRectangle();
    void flagEightPlacesNothingOfALibrary();
    void failuresReported_data();
    void failuresReported();
    void picturesStayInTheDrawingsFolder();
};

namespace {

QString Fixture(const QString& name)
{
    // The macro has to expand to a string literal, because it is joined to "/fixtures/" at compile
    // time.
    return QStringLiteral(GV_TEST_DATA_DIR "/fixtures/") + name;
}

// Everything below a folder, as relative names.
QStringList Tree(const QString& folder)
{
    QStringList out;
    // Hidden entries are listed too, so a dot file left by an import shows up in the comparison. A
    // folder that does not exist gives an empty list.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(folder).relativeFilePath(it.next());
    // QDirIterator promises no order, so the names are sorted to make two listings comparable. A
    // folder sorts before its own contents, as "svg" before "svg/inside.png".
    out.sort();
    return out;
}

QJsonObject Decode(const QString& path)
{
    // Setting GV_KEEP_TRS to a file path keeps a copy of a decoded library for inspection.
    // QFile::copy does not overwrite, so when several libraries are decoded in one run the first
    // copy stays.
    if (qEnvironmentVariableIsSet("GV_KEEP_TRS"))
        QFile::copy(path, QString::fromLocal8Bit(qgetenv("GV_KEEP_TRS")));
    return DecodeJson(Fixture(QStringLiteral("toolboxfile.py")), path);
}

// A page of 400 x 300 of a designer model and an import aimed at it.
struct Doc : SymbolDoc
{
    Doc()
        : SymbolDoc(400, 300)
    {
        // Without a target page of its own the import would have nothing that a test could count;
        // the page comes from SymbolDoc, which is constructed first.
        plugin.targetPage = page;
    }
    SVGImportPlugin plugin;
};

// The pixels of one colour in a picture, as a frame of the kernel (right
// and bottom one past the last pixel, as a frame's edges lie).
QRect PixelFrame(const QImage& image, QRgb colour)
{
    // The start values lie outside any picture, so the first matching pixel sets all four edges. A
    // right edge still at -1 at the end means that no pixel matched.
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Nearly opaque pixels count, and alpha is masked out of the comparison, so callers
            // may write a colour as 0xFF0000 without an alpha byte. Blended edge pixels have
            // another colour and are left out.
            if (qAlpha(p) < 250 || (p & 0xFFFFFF) != (colour & 0xFFFFFF))
                continue;
            left = qMin(left, x);
            top = qMin(top, y);
            // One past the pixel: a bar covering columns 10 to 109 gives left 10 and right 110,
            // the same numbers a frame of width 100 has.
            right = qMax(right, x + 1);
            bottom = qMax(bottom, y + 1);
        }
    // QRect takes its second point as inclusive, so width() of this result would be one too large.
    // It is meant only for comparison with rectangles built the same way, as FrameOf does; a null
    // QRect stands for a colour that was not found.
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

QRect FrameOf(const QJsonArray& a)
{
    // The array holds left, top, right and bottom, not a width and height.
    return QRect(QPoint(a[0].toInt(), a[1].toInt()), QPoint(a[2].toInt(), a[3].toInt()));
}

// Draws on white, so that uncovered areas are opaque and cannot be mistaken for one of the
// searched colours. A program that does not start, takes over a minute or exits with an error
// gives a null image, which the caller has to test for.
QImage Rsvg(const QString& svg, const QString& png)
{
    QProcess rsvg;
    rsvg.start(QStringLiteral("rsvg-convert"), { QStringLiteral("-b"), QStringLiteral("white"), QStringLiteral("-o"), png, svg });
    if (!rsvg.waitForFinished(60000) || rsvg.exitCode() != 0)
        return QImage();
    return QImage(png).convertToFormat(QImage::Format_ARGB32);
}

// What the library held when it was written: per symbol, per member, the
// picture of each picture shape.
QList<QList<QImage>> g_pictures;

// Stands in for the registered library kind and copies the pictures out of the live symbols just
// before the base class writes them. The test can then look at the images themselves without
// decoding them from the file.
class KeepingLibrary : public CGVToolBoxSvgLibrary
{
public:
    bool write(const QString& path, const QString& name, QString& error) override
    {
        // The list is global and outlives the library object, so it is emptied here and describes
        // the latest write only.
        g_pictures.clear();
        for (CGVToolBoxItem* item : Items()) {
            QList<QImage> pictures;
            // Members of other kinds are skipped, but the symbol still adds its list, even an
            // empty one. The outer index therefore stays the index of the symbol.
            for (unsigned long i = 0; i < item->GetGroupShape()->GetCompCount(); ++i)
                if (auto* picture = dynamic_cast<CGVImageShape*>(item->GetGroupShape()->GetObj(i)))
                    pictures << picture->GetGraphic();
            g_pictures << pictures;
        }
        return CGVToolBoxSvgLibrary::write(path, name, error);
    }
};

// Has the signature setSymbolLibraryFactory takes. Every call makes a new object and keeps no
// pointer to it.
SVGSymbolLibrary* MakeKeeping()
{
    return new KeepingLibrary;
}

// The root of all redirected folders; initTestCase fills it, and the tests build their paths below
// it.
QString g_home;

} // namespace

// Moves every folder an import could write to before the kernel is started with GVInit. The two
// comparisons at the end of the path setup stop the run if the redirection did not take hold, so
// that no test works in the real user's folders.
void tst_SvgSymbolLibrary::initTestCase()
{
    // Static, so the folder lasts until the program ends and not just until this function returns.
    // It is created before TMPDIR changes and so lies outside the temporary folder that cleanup
    // expects to be empty.
    static QTemporaryDir home;
    QVERIFY(home.isValid());
    g_home = home.path();
    qputenv("HOME", g_home.toUtf8());
    qputenv("XDG_DATA_HOME", (g_home + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (g_home + QStringLiteral("/config")).toUtf8());
    qputenv("TMPDIR", (g_home + QStringLiteral("/tmp")).toUtf8());
    // Setting TMPDIR does not create the folder, and the QTemporaryDir objects of the tests need
    // it to exist.
    QDir().mkpath(g_home + QStringLiteral("/tmp"));
    // Qt appends the organization and the application name to the data folder, which is why
    // "OrvaneDraw" appears twice in the expected library path.
    QCoreApplication::setOrganizationName(QStringLiteral("OrvaneDraw"));
    QCoreApplication::setApplicationName(QStringLiteral("OrvaneDraw"));
    QCOMPARE(QDir::tempPath(), g_home + QStringLiteral("/tmp"));
    QCOMPARE(CGVToolBoxSvgLibrary().folder(), g_home + QStringLiteral("/data/OrvaneDraw/OrvaneDraw/Shapes/"));
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    GVInit();
}

// Registers the library kind anew, because cleanup removed it after the previous test, and deletes
// the data folder. This also clears the plain file that the "blocked" case leaves there, which
// would otherwise make later imports fail.
void tst_SvgSymbolLibrary::init()
{
    CGVToolBoxSvgLibrary::Register();
    QDir(g_home + QStringLiteral("/data")).removeRecursively();
}

// Runs after the test function has returned, when its local Doc and QTemporaryDir are already
// destroyed. What is still listed or cached now was therefore left by an import, not by the test's
// own objects.
void tst_SvgSymbolLibrary::cleanup()
{
    // Nothing of an import is left in the temporary folder, and the table is empty.
    QCOMPARE(Tree(QDir::tempPath()), QStringList());
    QCOMPARE(gfxCache.GetCount(), 0);
    SVGPlug::setSymbolLibraryFactory(nullptr);
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
}

void tst_SvgSymbolLibrary::cleanupTestCase()
{
    // Checked once after all tests: no import has made a library folder beside the program instead
    // of in the user's data folder.
    QVERIFY(!QFileInfo::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/Shapes")));
}

void tst_SvgSymbolLibrary::libraryOfThreeSymbols()
{
    // The listing and the working directory are taken before the import, as both must be unchanged
    // afterwards.
    const QStringList besideProgram = Tree(QCoreApplication::applicationDirPath());
    const QString cwd = QDir::currentPath();
    Doc doc;
    QVERIFY2(doc.plugin.loadFileAsSymbols(Fixture(QStringLiteral("pumps.svg")), 0),
             qPrintable(doc.plugin.libraryError));
    QCOMPARE(QDir::currentPath(), cwd);
    // The shapes have moved into the library, so the page stays empty.
    QCOMPARE(doc.page->count(), 0u);
    const QString library = CGVToolBoxSvgLibrary().folder() + QStringLiteral("pumps.trs");
    QCOMPARE(doc.plugin.libraryPath, library);
    QVERIFY(doc.plugin.libraryError.isEmpty());
    // The whole tree is compared, folders included, so a stray second file or a library in a wrong
    // subfolder fails as well.
    QCOMPARE(Tree(g_home + QStringLiteral("/data")),
             (QStringList { QStringLiteral("OrvaneDraw"), QStringLiteral("OrvaneDraw/OrvaneDraw"),
                            QStringLiteral("OrvaneDraw/OrvaneDraw/Shapes"),
                            QStringLiteral("OrvaneDraw/OrvaneDraw/Shapes/pumps.trs") }));
    QCOMPARE(Tree(QCoreApplication::applicationDirPath()), besideProgram);

    const QJsonObject decoded = Decode(library);
    // A file the decoder cannot read comes back as an object with an "error" entry; its text
    // becomes the failure message.
    QVERIFY2(!decoded.contains(QStringLiteral("error")), qPrintable(decoded.value(QStringLiteral("error")).toString()));
    QCOMPARE(decoded.value(QStringLiteral("texts")).toArray(),
             (QJsonArray { QStringLiteral("pumps"), QStringLiteral("None"), QStringLiteral("Orvane"),
                           QStringLiteral("Orvane Software"), QStringLiteral("Description") }));
    const QJsonArray symbols = decoded.value(QStringLiteral("symbols")).toArray();
    QCOMPARE(symbols.size(), 3);
    // Direct members per symbol, in the order of the file. The outer two hold one shape each and
    // the middle one holds four.
    const int members[] = { 1, 4, 1 };
    for (int i = 0; i < 3; ++i) {
        const QJsonObject s = symbols[i].toObject();
        QCOMPARE(s.value(QStringLiteral("caption")).toString(), QStringLiteral("New Symbol"));
        QCOMPARE(s.value(QStringLiteral("type")).toInt(), 1000);
        QCOMPARE(s.value(QStringLiteral("split")).toInt(), 0);
        const QJsonObject group = s.value(QStringLiteral("group")).toObject();
        QCOMPARE(group.value(QStringLiteral("identifier")).toInt(), 1);
        // The group's symbol holds its four members directly.
        QCOMPARE(group.value(QStringLiteral("members")).toArray().size(), members[i]);
        // The icon is the symbol's own picture at 50 x 50.
        const QJsonArray icon = s.value(QStringLiteral("icon")).toArray();
        QCOMPARE(icon.size(), 1);
        QCOMPARE(icon[0].toObject().value(QStringLiteral("size")).toArray(), (QJsonArray { 50, 50 }));
    }
    const QJsonArray pump = symbols[1].toObject().value(QStringLiteral("group")).toObject()
                                .value(QStringLiteral("members")).toArray();
    QList<int> kinds;
    for (const QJsonValue& m : pump)
        kinds << m.toObject().value(QStringLiteral("identifier")).toInt();
    // Identifier 3 is the kind that rectanglesWhereRsvgDrawsThem compares with drawn rectangles;
    // the member with 4 is of another kind. The order of the members has to survive the import.
    QCOMPARE(kinds, (QList<int> { 3, 3, 4, 3 }));
    QVERIFY(decoded.value(QStringLiteral("props")).toInt() > 0);
}

void tst_SvgSymbolLibrary::rectanglesWhereRsvgDrawsThem()
{
    GV_REQUIRE_PROGRAMS("the symbols placed where rsvg draws them", "rsvg-convert");
    QTemporaryDir dir;
    const QImage drawn = Rsvg(Fixture(QStringLiteral("pumps.svg")), dir.filePath(QStringLiteral("pumps.png")));
    QVERIFY(!drawn.isNull());
    Doc doc;
    QVERIFY(doc.plugin.importAsSymbols(Fixture(QStringLiteral("pumps.svg")), 0));
    const QJsonObject decoded = Decode(doc.plugin.libraryPath);
    QVERIFY(!decoded.contains(QStringLiteral("error")));
    // Collects the rectangles of all symbols in file order: one from the first symbol, three from
    // the second, whose member of identifier 4 is skipped, and one from the third, five in all.
    QList<QPair<QRgb, QRect>> frames;
    for (const QJsonValue& s : decoded.value(QStringLiteral("symbols")).toArray())
        for (const QJsonValue& m : s.toObject().value(QStringLiteral("group")).toObject()
                                        .value(QStringLiteral("members")).toArray())
            if (m.toObject().value(QStringLiteral("identifier")).toInt() == 3)
                frames << qMakePair(QRgb(0), FrameOf(m.toObject().value(QStringLiteral("frame")).toArray()));
    // One colour per rectangle in the same order as the frames, so the index alone pairs them.
    // Reordering the shapes of the fixture means reordering this list.
    const QRgb colours[] = { 0xFF0000, 0x00FF00, 0x0000FF, 0x00FFFF, 0xFF00FF };
    QCOMPARE(frames.size(), 5);
    for (int i = 0; i < 5; ++i) {
        const QRect pixels = PixelFrame(drawn, colours[i]);
        QVERIFY2(!pixels.isNull(), qPrintable(QString::number(colours[i], 16)));
        // Exact equality is required, with no tolerance: the frames in the library are in the
        // drawing's own coordinates and not relative to their symbol.
        QCOMPARE(frames[i].second, pixels);
    }
}

void tst_SvgSymbolLibrary::importedAgainReplacesTheFile()
{
    QTemporaryDir dir;
    const QString svg = dir.filePath(QStringLiteral("pumps.svg"));
    QVERIFY(QFile::copy(Fixture(QStringLiteral("pumps.svg")), svg));
    Doc doc;
    QVERIFY(doc.plugin.importAsSymbols(svg, 0));
    QFile library(doc.plugin.libraryPath);
    QVERIFY(library.open(QIODevice::ReadWrite));
    const QByteArray first = library.readAll();
    // Cuts the file to ten bytes, so a second import that left it alone or appended to it could
    // not give the first content again. It is closed before the import writes to the same path.
    library.resize(10);
    library.close();
    QVERIFY(doc.plugin.importAsSymbols(svg, 0));
    QVERIFY(library.open(QIODevice::ReadOnly));
    QCOMPARE(library.readAll(), first);
    // Replacing must not leave a backup or a second, renamed library beside the file.
    QCOMPARE(Tree(CGVToolBoxSvgLibrary().folder()), QStringList { QStringLiteral("pumps.trs") });
}

// Fewer than four characters: the whole name is the library's name.
void tst_SvgSymbolLibrary::shortFileNameUsedWhole()
{
    QTemporaryDir dir;
    // The name has no extension to cut off. "pumps.svg" loses its last four characters and becomes
    // "pumps", while "ab" is too short for that and gives "ab.trs".
    const QString svg = dir.filePath(QStringLiteral("ab"));
    QVERIFY(QFile::copy(Fixture(QStringLiteral("pumps.svg")), svg));
    Doc doc;
    QVERIFY(doc.plugin.importAsSymbols(svg, 0));
    QCOMPARE(QFileInfo(doc.plugin.libraryPath).fileName(), QStringLiteral("ab.trs"));
    QCOMPARE(Decode(doc.plugin.libraryPath).value(QStringLiteral("texts")).toArray().first().toString(),
             QStringLiteral("ab"));
}

void tst_SvgSymbolLibrary::oneShapeIsPlaced_data()
{
    QTest::addColumn<QString>("file");
    // The expected number of group members; 0 says that the placed shape is no group at all.
    QTest::addColumn<int>("members");
    QTest::newRow("a group of ten") << QStringLiteral("onegroup.svg") << 10;
    QTest::newRow("one rectangle") << QStringLiteral("onerect.svg") << 0;
}

void tst_SvgSymbolLibrary::oneShapeIsPlaced()
{
    QFETCH(QString, file);
    QFETCH(int, members);
    Doc doc;
    QVERIFY(doc.plugin.importAsSymbols(Fixture(file), 0));
    QVERIFY(doc.plugin.libraryPath.isEmpty());
    // Placing a single shape must not even create the library folder.
    QVERIFY(!QFileInfo::exists(CGVToolBoxSvgLibrary().folder()));
    QCOMPARE(doc.page->count(), 1u);
    auto* group = dynamic_cast<CGVGroupShape*>(doc.page->GetObj(0));
    // Checks both directions: ten members need a group, and a lone rectangle must not be wrapped
    // in one.
    QCOMPARE(group != nullptr, members > 0);
    if (group)
        QCOMPARE(int(group->GetCompCount()), members);
}

void tst_SvgSymbolLibrary::designerRectangle_data()
{
    QTest::addColumn<QString>("rect");
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<int>("radius");
    QTest::newRow("at its own place") << QStringLiteral("x='10' y='20' width='100' height='50'")
                                      << QRect(QPoint(10, 20), QPoint(110, 70)) << 0;
    QTest::newRow("larger of rx and ry") << QStringLiteral("x='10' y='20' width='100' height='50' rx='5' ry='8'")
                                         << QRect(QPoint(10, 20), QPoint(110, 70)) << 8;
    QTest::newRow("rx alone") << QStringLiteral("x='10' y='20' width='100' height='50' rx='6'")
                              << QRect(QPoint(10, 20), QPoint(110, 70)) << 6;
    // The edges are rounded, not the size: the right edge is 10.7 + 100.6 = 111.3, so 111, whereas
    // a rounded left of 11 plus a rounded width of 101 would give 112. The bottom is 20.2 + 50.9 =
    // 71.1, so 71.
    QTest::newRow("values rounded") << QStringLiteral("x='10.7' y='20.2' width='100.6' height='50.9'")
                                    << QRect(QPoint(11, 20), QPoint(111, 71)) << 0;
}

void tst_SvgSymbolLibrary::designerRectangle()
{
    QFETCH(QString, rect);
    QFETCH(QRect, frame);
    QFETCH(int, radius);
    QTemporaryDir dir;
    const QString svg = dir.filePath(QStringLiteral("r.svg"));
    QFile out(svg);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='300' height='200'><rect %1 fill='#0000ff'/></svg>")
                  .arg(rect).toUtf8());
    // Closing flushes the text to disk before the import opens the file by name.
    out.close();
    // Both ways into the import must place a single rectangle identically, each on a fresh page.
    for (bool symbols : { false, true }) {
        Doc doc;
        // The border is not zero, so an import that shifted shapes by it would miss the expected
        // frames, which start at the drawing's own 10, 20.
        doc.page->SetBorder(30, 40, 0, 0);
        QVERIFY(symbols ? doc.plugin.importAsSymbols(svg, 0) : doc.plugin.import(svg, 0));
        QCOMPARE(doc.page->count(), 1u);
        auto* shape = dynamic_cast<CGVRectShape*>(doc.page->GetObj(0));
        QVERIFY(shape);
        const GVPRect r = shape->GetSnapRect();
        QCOMPARE(QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)), frame);
        QCOMPARE(int(shape->GetEckenradius()), radius);
    }
}

// Flag 8 places what an import gives: a library's shapes went with it.
void tst_SvgSymbolLibrary::flagEightPlacesNothingOfALibrary()
{
    Doc doc;
    QVERIFY(doc.plugin.importAsSymbols(Fixture(QStringLiteral("pumps.svg")), 8));
    QVERIFY(QFileInfo::exists(doc.plugin.libraryPath));
    QCOMPARE(doc.page->count(), 0u);
    // The same Doc is used again: with one shape there is no library, so flag 8 has something to
    // place and the page goes from 0 to 1.
    QVERIFY(doc.plugin.importAsSymbols(Fixture(QStringLiteral("onerect.svg")), 8));
    QCOMPARE(doc.page->count(), 1u);
}

void tst_SvgSymbolLibrary::failuresReported_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing file") << QStringLiteral("missing");
    QTest::newRow("not XML") << QStringLiteral("garbage");
    QTest::newRow("no shapes") << QStringLiteral("empty");
    QTest::newRow("folder cannot be made") << QStringLiteral("blocked");
    QTest::newRow("no library kind registered") << QStringLiteral("unregistered");
}

void tst_SvgSymbolLibrary::failuresReported()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QString svg = dir.filePath(QStringLiteral("drawing.svg"));
    // The "missing" case falls through both branches, so the path names a file that was not
    // created. The last two kinds get a good drawing and fail later, at the library.
    if (kind == QLatin1String("garbage") || kind == QLatin1String("empty")) {
        QFile out(svg);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(kind == QLatin1String("garbage") ? "<svg <rect" : "<svg xmlns='http://www.w3.org/2000/svg'/>");
    } else if (kind != QLatin1String("missing")) {
        QVERIFY(QFile::copy(Fixture(QStringLiteral("pumps.svg")), svg));
    }
    if (kind == QLatin1String("blocked")) {
        // A plain file stands where the user's data folder would be.
        QDir().mkpath(g_home + QStringLiteral("/data/OrvaneDraw"));
        // The library folder would have to lie below this path, and no folder can be made below a
        // plain file.
        QFile blocker(g_home + QStringLiteral("/data/OrvaneDraw/OrvaneDraw"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    if (kind == QLatin1String("unregistered"))
        SVGPlug::setSymbolLibraryFactory(nullptr);
    const QString cwd = QDir::currentPath();
    Doc doc;
    QVERIFY(!doc.plugin.importAsSymbols(svg, 0));
    QVERIFY(doc.plugin.failed);
    QCOMPARE(QDir::currentPath(), cwd);
    QCOMPARE(doc.page->count(), 0u);
    QVERIFY(doc.plugin.libraryPath.isEmpty());
    // A drawing without shapes only has to set the failed flag; a reason in words is not demanded
    // for it.
    if (kind != QLatin1String("empty"))
        QVERIFY2(!doc.plugin.libraryError.isEmpty(), "no reason given");
    if (kind == QLatin1String("blocked"))
        QVERIFY2(doc.plugin.libraryError.contains(QStringLiteral("pumps.trs"))
                     || doc.plugin.libraryError.contains(QStringLiteral("drawing.trs")),
                 qPrintable(doc.plugin.libraryError));
    QVERIFY(!QFileInfo::exists(CGVToolBoxSvgLibrary().folder()));
    // An empty name does nothing.
    QVERIFY(doc.plugin.importAsSymbols(QString(), 0));
}

// Pictures of a library come through the import's own reader: data
// inline, files inside the drawing's folder; a link out of it is refused.
void tst_SvgSymbolLibrary::picturesStayInTheDrawingsFolder()
{
    // Replaces the kind that init registered, and cleanup clears it again. The base class still
    // writes the file, so the import runs as usual.
    SVGPlug::setSymbolLibraryFactory(&MakeKeeping);
    QTemporaryDir dir;
    QImage picture(8, 6, QImage::Format_ARGB32);
    picture.fill(QColor(10, 200, 30));
    // This copy lies one level above the drawing's folder and really exists, so an empty result
    // for "../x.png" cannot come from a missing file.
    QVERIFY(picture.save(dir.filePath(QStringLiteral("x.png"))));
    QDir().mkpath(dir.filePath(QStringLiteral("svg")));
    QVERIFY(picture.save(dir.filePath(QStringLiteral("svg/inside.png"))));
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
    }
    const QString svg = dir.filePath(QStringLiteral("svg/pictures.svg"));
    QFile out(svg);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='100' height='100'>"
              "<image x='0' y='0' width='8' height='6' xlink:href='../x.png'/>"
              "<image x='10' y='0' width='8' height='6' xlink:href='/etc/passwd'/>"
              "<image x='20' y='0' width='8' height='6' xlink:href='inside.png'/>"
              "<image x='30' y='0' width='8' height='6' xlink:href='data:image/png;base64,"
              + png.toBase64() + "'/></svg>");
    out.close();
    const QString cwd = QDir::currentPath();
    Doc doc;
    QVERIFY2(doc.plugin.importAsSymbols(svg, 0), qPrintable(doc.plugin.libraryError));
    QCOMPARE(QDir::currentPath(), cwd);
    QCOMPARE(g_pictures.size(), 4);
    for (const QList<QImage>& p : qAsConst(g_pictures))
        QCOMPARE(p.size(), 1);
    // A picture outside the folder leaves its shape and its symbol in place with a null image, and
    // so the later indices do not shift.
    QVERIFY(g_pictures[0][0].isNull());
    QVERIFY(g_pictures[1][0].isNull());
    // QImage comparison depends on the format, and the reader may deliver another one than the
    // original, so the picture is converted first.
    QCOMPARE(g_pictures[2][0].convertToFormat(QImage::Format_ARGB32), picture);
    QCOMPARE(g_pictures[3][0].convertToFormat(QImage::Format_ARGB32), picture);
    // The import succeeds as a whole, and this flag is what tells the caller that something was
    // left out.
    QVERIFY(doc.plugin.hasUnsupported);
    // Lists the folder above the drawing as well, to show that reading inline data and files wrote
    // nothing next to them.
    QCOMPARE(Tree(dir.path()), (QStringList { QStringLiteral("svg"), QStringLiteral("svg/inside.png"),
                                              QStringLiteral("svg/pictures.svg"), QStringLiteral("x.png") }));
}

QTEST_MAIN(tst_SvgSymbolLibrary)
#include "tst_svgsymbollibrary.moc"
