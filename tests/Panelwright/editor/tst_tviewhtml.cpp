/*
 * Drives the HTML export and the one-page browser preview of TView and checks what they leave on
 * disk. Hooks set in initTestCase stand in for dialogs, message boxes and the desktop and record
 * what reaches them; init empties those records before each test row. A test builds pages with
 * addPages, stores the dialog's answer in m_dialog, calls the view and then compares the records
 * and the files. The colours and ShapeRect serve both the building of pages and the pixel checks,
 * so the two sides stay in step. Outside programs (xmllint, Python, a browser) read the results a
 * second time.
 */
#include "Panelwright/dialogs/chmiexporthtmldlg.h"
#include "Panelwright/editor/diagramscene.h"
#include "Panelwright/editor/tview.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "kernel/view/gvdrawview.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "shapes/hmi/gvhmishapes.h"
#include "testeditorhost.h"
#include "tests/peerrequired.h"

#include <QtCore/QDirIterator>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QDesktopServices>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>

namespace {

// The export uses this one name twice, for the index file "ORVVisio1.html" and for the folder
// beside it that holds everything else. Several tests spell the name out as a literal, so a change
// here has to be made there too.
const char *const kSite = "ORVVisio1";
// Bare file names, looked up both in the program's ExportHtml folder and in the exported site.
// Their order does not matter, because expectedFiles sorts the finished list.
const QStringList kTemplates = {
    QStringLiteral("ZOZure_left.png"), QStringLiteral("ZOZure_center.png"), QStringLiteral("ZOZure_right.png"),
    QStringLiteral("Home.png"),        QStringLiteral("Previous.png"),      QStringLiteral("Previous_gray.png"),
    QStringLiteral("Next.png"),        QStringLiteral("Next_gray.png"),     QStringLiteral("blank.gif")};

// Both colours have no alpha bits, while QImage::pixel returns them set for an opaque picture.
// Pixels are therefore masked with 0xFFFFFF before they are compared with these.
const QRgb kBack = 0x2060A0;
const QRgb kShape = 0xE02020;

// Records what the program hands to the desktop to open.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    // Kept in call order with repeats, so a test can tell one opening from two of the same file.
    QList<QUrl> m_opened;
public slots:
    // The desktop services call this by its name as a string, so it has to stay a slot taking one
    // QUrl.
    void open(const QUrl &url) { m_opened << url; }
};

// A file that cannot be opened gives an empty array, just as an empty file does. Where that
// difference matters the caller has to check for it, as site() does with its isEmpty test.
QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces whatever the file held, since WriteOnly alone truncates. A short write counts as
// failure, not only a failed open.
bool WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Every file below the folder, relative, sorted.
QStringList FilesBelow(const QString &folder)
{
    QStringList files;
    // The filter lists files only, so an empty folder leaves no trace in the result. Links are
    // files here as well when they point to one.
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    // QDirIterator promises no order; without the sort, comparing with expectedFiles would depend
    // on the file system.
    files.sort();
    return files;
}

// Page numbers in file names start at 1, while page indexes in the model start at 0. PageFile(2,
// "_hdr.html") gives "ORVVisio1_Page-2_hdr.html", the header of the model's page 1.
QString PageFile(int n, const char *suffix)
{
    return QStringLiteral("%1_Page-%2%3").arg(QLatin1String(kSite)).arg(n).arg(QLatin1String(suffix));
}

// The rectangle of page i: 40 x 30 at (20 + 30 i, 15 + 10 i).
QRect ShapeRect(int i)
{
    // Takes the zero-based page index. For i = 1 the rectangle starts at (50, 25) and its last
    // pixel is (89, 54), since QRect::right() is left + width - 1. Shifting it per page makes a
    // picture of the wrong page fail the pixel checks.
    return QRect(20 + 30 * i, 15 + 10 * i, 40, 30);
}

} // namespace

// The page file as a static HTML site: files, their text, links and
// pictures, a headless browser's view of it, write failures, and the web
// preview of one page.
class tst_TViewHtml : public QObject
{
    Q_OBJECT
    std::function<int(QDialog &)> m_dialog;
    // Class names of the dialogs that were run, in order, including those that were rejected.
    QStringList m_shown;
    // Texts of the message boxes in order; an empty list proves that the program said nothing.
    QStringList m_messages;
    // A member of the test object, so it lives as long as the URL handler registered in
    // initTestCase.
    UrlRecorder m_urls;

    // Pages of 320 x 200 (the second 300 x 180) in the background colour,
    // each with one filled rectangle.
    static void addPages(TView &view, int count)
    {
        CGVDataModel *model = view.GetModel();
        // The view lets go of its page before the pages are deleted below, otherwise it would go
        // on showing a destroyed one.
        view.GetDrawView()->HideAllPages();
        // RemovePage hands the page back to the caller, which has to delete it. Index 0 is right
        // on every pass, because the later pages move up.
        while (model->GetPageCount())
            delete model->RemovePage(0);
        for (int i = 0; i < count; ++i) {
            auto *page = new CGVPage(model, 0);
            // The second page differs in size so that a picture made with another page's size is
            // noticed.
            page->SetSize(i == 1 ? GVPSize(300, 180) : GVPSize(320, 200));
            page->SetName(QStringLiteral("Page%1").arg(i));
            page->SetBackColor(GVPColor(kBack));
            // The index 0xFFFF puts the page behind the earlier ones. The checks count on that
            // order: page i of the model becomes file number i + 1.
            model->InsertPage(page, 0xFFFF);
            const QRect r = ShapeRect(i);
            // GVPRect takes edges, not a width and a height, so the 1 that QRect leaves out is
            // added back. For i = 0 the edges are 20, 15, 60 and 45, which is 40 x 30.
            auto *shape = new CGVRectShape(GVPRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1));
            shape->SetModel(model);
            // Fill and outline get the same colour, so the border pixels count as shape too and no
            // third colour enters the picture.
            shape->SetBkColor(GVPColor(kShape));
            shape->SetLineColor(GVPColor(kShape));
            shape->SetBrushType(1);
            page->InsertObject(shape, 0xFFFF);
        }
        view.SetCurrentPage(0);
    }

    // Answers the export dialog with the folder.
    void answerFolder(const QString &folder)
    {
        // The folder is captured by value because the function runs later, inside the export, when
        // the argument of this method may be gone. A dialog of another class is rejected instead
        // of being answered blindly.
        m_dialog = [folder](QDialog &dialog) {
            auto *export_ = qobject_cast<CHMIExportHtmlDlg *>(&dialog);
            if (!export_)
                return int(QDialog::Rejected);
            export_->editPath->setText(folder);
            return int(QDialog::Accepted);
        };
    }

    // The files the site of that many pages has, relative to the export
    // folder.
    static QStringList expectedFiles(int pages)
    {
        // The list has 3 fixed files, the 9 template pictures and 4 files per page: 16 names for
        // one page and 24 for three. Both this list and FilesBelow are sorted, so a missing file
        // and a surplus one both show up as a difference.
        const QString site = QLatin1String(kSite) + QLatin1Char('/');
        QStringList files{QLatin1String(kSite) + QStringLiteral(".html"), site + QStringLiteral("fixpng.js"),
                          site + QStringLiteral("jquery.min.js")};
        for (const QString &name : kTemplates)
            files << site + name;
        for (int n = 1; n <= pages; ++n)
            for (const char *suffix : {".png", ".html", "_hdr.html", "-pic.html"})
                files << site + PageFile(n, suffix);
        files.sort();
        return files;
    }

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void site_data();
    void site();
    void browserRendersSite();
    void scriptLibraryMissing();
    void writeFailures_data();
    void writeFailures();
    void cancelledDialog();
    void webPreview();
};

void tst_TViewHtml::initTestCase()
{
    // The form is a process-wide setting. site() changes it for a moment and has to put this value
    // back for the tests that follow.
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    GVInit();
    GVHmiRegisterShapes();
    GVControlsRegisterShapes();
    // Stands in for the user. A dialog that no test has prepared for is still recorded, but is
    // answered with Rejected.
    SetHMIDialogHook([this](QDialog &dialog) {
        m_shown << QLatin1String(dialog.metaObject()->className());
        return m_dialog ? m_dialog(dialog) : int(QDialog::Rejected);
    });
    GVSetMessageBoxHook([this](const QString &text, int) {
        m_messages << text;
        return int(QMessageBox::Yes);
    });
    // From here on QDesktopServices hands file URLs to the recorder, so no real browser or viewer
    // starts during the run.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_urls, "open");
    // The template pictures are shipped beside the program.
    for (const QString &name : kTemplates)
        QVERIFY2(QFileInfo::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/ExportHtml/") + name),
                 qPrintable(name));
}

// QtTest calls this before every test function and again before every data row, so no row sees the
// records or the dialog answer of the one before.
void tst_TViewHtml::init()
{
    m_dialog = nullptr;
    m_shown.clear();
    m_messages.clear();
    m_urls.m_opened.clear();
    // This setting belongs to the class and not to one view. scriptLibraryMissing points it at a
    // path that does not exist, and without this line the tests after it would keep that path.
    TView::SetHtmlScriptLibrary(QStringLiteral("/usr/share/javascript/jquery/jquery.min.js"));
}

void tst_TViewHtml::cleanupTestCase()
{
    // The handler and both hooks refer to this test object, so they are taken out before it is
    // destroyed.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    SetHMIDialogHook({});
    GVSetMessageBoxHook({});
}

// One page has neither a previous nor a next page. Three pages cover the first, a middle and the
// last one, which are the cases in which the header links differ.
void tst_TViewHtml::site_data()
{
    QTest::addColumn<int>("pages");
    QTest::newRow("one page") << 1;
    QTest::newRow("three pages") << 3;
}

// The site's files, valid HTML, the header links per page, the pictures by
// pixels, no network address anywhere, the page file still read by the
// runtime, and a second export replacing every file.
void tst_TViewHtml::site()
{
    QFETCH(int, pages);
    GV_REQUIRE_PROGRAMS("the site read by xmllint", "xmllint");
    GV_REQUIRE_PEER(QFileInfo::exists(TView::HtmlScriptLibrary()), TView::HtmlScriptLibrary() + QStringLiteral(" (libjs-jquery)"),
                    "the site's script library");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The export folder does not exist yet; a backslash stands for a slash.
    const QString folder = dir.filePath(QStringLiteral("out/site"));
    // The order of these three matters: they are destroyed in reverse, so the view goes before its
    // scene and the scene before the host. The other tests follow the same order.
    TestEditorHost host;
    DiagramScene scene;
    TView view(&scene);
    addPages(view, pages);
    const QString pageFile = dir.filePath(QStringLiteral("pages.pvg"));
    // Saved before the export, so that the bytes read back next can show at the end that exporting
    // left the page file alone.
    QVERIFY(view.GetModel()->SaveDocument(pageFile));
    const QByteArray pageBytes = FileBytes(pageFile);
    // The dialog gets the path with a backslash while all checks use the slash form, so an export
    // that took the text literally would leave the expected folder empty.
    answerFolder(dir.filePath(QStringLiteral("out\\site")));
    view.exportPageHtml();
    QCOMPARE(m_shown, QStringList{QStringLiteral("CHMIExportHtmlDlg")});
    QCOMPARE(m_messages, QStringList{QStringLiteral("Finished!")});
    const QString index = folder + QLatin1Char('/') + QLatin1String(kSite) + QStringLiteral(".html");
    // Exactly one opening, and of the index file, not of a page inside the site folder.
    QCOMPARE(m_urls.m_opened, QList<QUrl>{QUrl::fromLocalFile(index)});
    QCOMPARE(FilesBelow(folder), expectedFiles(pages));
    const QString site = folder + QLatin1Char('/') + QLatin1String(kSite) + QLatin1Char('/');

    // Template pictures and the script library are copied as they are.
    for (const QString &name : kTemplates)
        QCOMPARE(FileBytes(site + name),
                 FileBytes(QCoreApplication::applicationDirPath() + QStringLiteral("/ExportHtml/") + name));
    QCOMPARE(FileBytes(site + QStringLiteral("jquery.min.js")), FileBytes(TView::HtmlScriptLibrary()));

    // Text files: ASCII with line feeds only, no network address; every
    // HTML file passes xmllint's HTML parser without a message.
    const QRegularExpression address(QStringLiteral("(https?|ftp|wss?)://|//[A-Za-z0-9-]+\\.[A-Za-z]"),
                                     QRegularExpression::CaseInsensitiveOption);
    // The index plus three HTML files per page, so 4 files for one page and 10 for three. The same
    // list goes to xmllint below.
    QStringList html{index};
    for (int n = 1; n <= pages; ++n)
        for (const char *suffix : {".html", "_hdr.html", "-pic.html"})
            html << site + PageFile(n, suffix);
    for (const QString &path : html + QStringList{site + QStringLiteral("fixpng.js")}) {
        const QByteArray bytes = FileBytes(path);
        QVERIFY2(!bytes.isEmpty(), qPrintable(path));
        QVERIFY2(!bytes.contains('\r'), qPrintable(path));
        for (char c : bytes)
            QVERIFY2(uchar(c) < 0x80, qPrintable(path));
        // The pattern also matches two slashes followed by a host-like name, because a browser
        // completes such a link with the scheme of the current page.
        QVERIFY2(!QString::fromLatin1(bytes).contains(address), qPrintable(path));
    }
    // The library is copied byte for byte, so it is held to the rule about addresses but not to
    // the ASCII and line feed rules of the generated files.
    QVERIFY(!QString::fromLatin1(FileBytes(site + QStringLiteral("jquery.min.js"))).contains(address));
    const QByteArray picturePage = FileBytes(site + PageFile(1, "-pic.html"));
    QVERIFY(picturePage.contains("src=\"jquery.min.js\""));
    QVERIFY(picturePage.contains("document.getElementById("));
    // In jQuery, $() may take a string as a selector or as markup. The page is therefore expected
    // to look up its element by plain id and not to pass the part after the hash sign to $().
    QVERIFY(!picturePage.contains("$(window.location.hash") && !picturePage.contains("$(location.hash"));
    QVERIFY(FileBytes(site + PageFile(1, "_hdr.html")).contains("CHARSET=WINDOWS-1251"));
    QVERIFY(FileBytes(index).contains("ORVVisio1/ORVVisio1_Page-1.html"));
    QVERIFY(FileBytes(site + QStringLiteral("fixpng.js")).startsWith("function fixPNG(element)\n"));
    QProcess xmllint;
    // xmllint reports on its error channel. Merging the channels lets the single readAll below see
    // those messages too.
    xmllint.setProcessChannelMode(QProcess::MergedChannels);
    xmllint.start(QStringLiteral("xmllint"), QStringList{QStringLiteral("--html"), QStringLiteral("--noout")} + html);
    // The limit is in milliseconds. The call also returns false when the program could not be
    // started, so that case ends here.
    QVERIFY(xmllint.waitForFinished(60000));
    // Compared before the exit code, so that a failing run prints what xmllint said and not just a
    // number.
    QCOMPARE(QString::fromLocal8Bit(xmllint.readAll()), QString());
    QCOMPARE(xmllint.exitCode(), 0);

    // The header pages' links as Python's HTML parser reads them: per page
    // the link titles with their targets, and the gray buttons shown.
    const QString reader = QStringLiteral(R"(
import json, sys
from html.parser import HTMLParser
class P(HTMLParser):
    def __init__(self):
        super().__init__(); self.links = []; self.gray = []; self.href = None
    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == 'a':
            self.links.append('%s>%s@%s' % (a.get('title'), a.get('href'), a.get('target')))
        if tag == 'img' and a.get('src', '').endswith('_gray.png'):
            self.gray.append(a['src'])
out = {}
for path in sys.argv[1:]:
    p = P(); p.feed(open(path, encoding='latin-1').read()); out[path] = [p.links, p.gray]
print(json.dumps(out))
)");
    QStringList headers;
    for (int n = 1; n <= pages; ++n)
        headers << site + PageFile(n, "_hdr.html");
    QProcess python;
    // With -c the script text itself is no argument, so sys.argv[1:] in the reader holds exactly
    // the header paths.
    python.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), reader} + headers);
    QVERIFY(python.waitForFinished(60000));
    QCOMPARE(python.exitCode(), 0);
    // The object is keyed by the paths as they were passed in. Each value is a pair of arrays: the
    // links at 0 and the gray pictures at 1.
    const QJsonObject read = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    const QString home = QStringLiteral("Home>ORVVisio1_Page-1.html@_top");
    // At either end of the page row the missing link is replaced by a gray picture: page 1 has no
    // Prev, the last page no Next, and the only page of a one-page site has neither. Page 2 of
    // three has all three links and nothing gray. The lists compare in order, so Home, Prev and
    // Next also have to stand in that sequence.
    const QHash<int, QPair<QStringList, QStringList>> expected =
        pages == 1 ? QHash<int, QPair<QStringList, QStringList>>{
                         {1, {{home}, {QStringLiteral("Previous_gray.png"), QStringLiteral("Next_gray.png")}}}}
                   : QHash<int, QPair<QStringList, QStringList>>{
                         {1, {{home, QStringLiteral("Next>ORVVisio1_Page-2.html@_top")},
                              {QStringLiteral("Previous_gray.png")}}},
                         {2,
                          {{home, QStringLiteral("Prev>ORVVisio1_Page-1.html@_top"),
                            QStringLiteral("Next>ORVVisio1_Page-3.html@_top")},
                           {}}},
                         {3, {{home, QStringLiteral("Prev>ORVVisio1_Page-2.html@_top")},
                              {QStringLiteral("Next_gray.png")}}}};
    for (int n = 1; n <= pages; ++n) {
        // A header that the reader did not report gives an empty array here. Both lists then stay
        // empty and the comparison of the links fails, since every page is expected to have at
        // least Home.
        const QJsonArray got = read.value(site + PageFile(n, "_hdr.html")).toArray();
        QStringList links, gray;
        for (const QJsonValue &v : got.at(0).toArray())
            links << v.toString();
        for (const QJsonValue &v : got.at(1).toArray())
            gray << v.toString();
        QCOMPARE(links, expected.value(n).first);
        QCOMPARE(gray, expected.value(n).second);
    }

    // Each picture: the page's size, its rectangle, the background elsewhere.
    for (int n = 1; n <= pages; ++n) {
        const QImage image(site + PageFile(n, ".png"));
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), n == 2 ? QSize(300, 180) : QSize(320, 200));
        // File numbers start at 1 and ShapeRect at 0. For n = 2 this is the rectangle from (50,
        // 25) to (89, 54), with (69, 39) as its centre.
        const QRect r = ShapeRect(n - 1);
        QCOMPARE(image.pixel(r.center()) & 0xFFFFFF, kShape);
        // Samples lie 3 pixels inside the corners and 5 pixels outside the edges, so a pixel of
        // play at the outline does not fail the test while a shifted or resized rectangle does.
        QCOMPARE(image.pixel(r.left() + 3, r.top() + 3) & 0xFFFFFF, kShape);
        QCOMPARE(image.pixel(r.right() - 3, r.bottom() - 3) & 0xFFFFFF, kShape);
        for (const QPoint &p : {QPoint(0, 0), QPoint(image.width() - 1, image.height() - 1),
                                QPoint(r.right() + 5, r.center().y()), QPoint(r.center().x(), r.bottom() + 5)})
            QCOMPARE(image.pixel(p) & 0xFFFFFF, kBack);
    }

    // Exporting again replaces every file, whatever it held.
    QHash<QString, QByteArray> first;
    // Every file is remembered and then spoiled with a short text, so a file that the second
    // export skipped or merely appended to cannot match afterwards.
    for (const QString &file : FilesBelow(folder)) {
        first.insert(file, FileBytes(folder + QLatin1Char('/') + file));
        QVERIFY(WriteBytes(folder + QLatin1Char('/') + file, QByteArray("stale\r\n")));
    }
    m_messages.clear();
    m_urls.m_opened.clear();
    // m_dialog still holds the answer given above, so the second export goes to the same folder.
    view.exportPageHtml();
    QCOMPARE(m_messages, QStringList{QStringLiteral("Finished!")});
    QCOMPARE(m_urls.m_opened.size(), 1);
    QCOMPARE(FilesBelow(folder), expectedFiles(pages));
    // Byte equality also requires the export to be repeatable: nothing in the output may depend on
    // the time or on the run.
    for (auto it = first.cbegin(); it != first.cend(); ++it)
        QVERIFY2(FileBytes(folder + QLatin1Char('/') + it.key()) == it.value(), qPrintable(it.key()));

    // The page file the site was made of is untouched and the runtime's
    // reader still takes it.
    QCOMPARE(FileBytes(pageFile), pageBytes);
    // The reader is tried under the runtime's form. All results are collected into locals first,
    // since a failing check returns from the function at once and would leave this form set for
    // the following tests.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    {
        CGVDataModel back;
        const bool opened = back.OpenDocument(pageFile);
        const QString error = back.LoadError();
        const int count = back.GetPageCount();
        // Without a page the count becomes -1, which can never equal the expected 1, and page 0 is
        // not touched.
        const int shapes = count ? int(back.GetPage(0)->count()) : -1;
        const GVPColor colour = count ? back.GetPage(0)->GetBackgroundColor() : GVPColor();
        // Put back before the first check that could leave the function.
        GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
        QVERIFY2(opened, qPrintable(error));
        QCOMPARE(count, pages);
        QCOMPARE(shapes, 1);
        QCOMPARE(colour, GVPColor(kBack));
    }
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
}

// Headless chromium, network blocked, opens the index of a three-page site:
// every request is a file of the site and none fails, no script error, and
// the screenshot shows the header band on top and the first page's picture
// (background and rectangle) below it.
void tst_TViewHtml::browserRendersSite()
{
    GV_REQUIRE_PROGRAMS("the site rendered by a browser", "chromium");
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    GV_REQUIRE_PEER(QFileInfo::exists(TView::HtmlScriptLibrary()), TView::HtmlScriptLibrary() + QStringLiteral(" (libjs-jquery)"),
                    "the site rendered by a browser");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TestEditorHost host;
    DiagramScene scene;
    TView view(&scene);
    addPages(view, 3);
    // Here the export folder already exists, unlike in site(), where the export has to create it.
    answerFolder(dir.path());
    view.exportPageHtml();
    QCOMPARE(m_messages, QStringList{QStringLiteral("Finished!")});
    const QString index = dir.filePath(QStringLiteral("ORVVisio1.html"));
    const QString shot = dir.filePath(QStringLiteral("shot.png"));
    QProcess render;
    // Error output of the script goes straight to the test's own, so standard output carries
    // nothing but the JSON read below.
    render.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    render.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(GV_TEST_DATA_DIR "/render_site.py"), chromium, index, shot,
                  dir.filePath(QStringLiteral("profile"))});
    QVERIFY(render.waitForFinished(180000));
    QCOMPARE(render.exitCode(), 0);
    const QJsonObject log = QJsonDocument::fromJson(render.readAllStandardOutput()).object();
    // Output that is not a JSON object parses to an empty one. Its "failed" and "errors" would
    // then read as empty arrays and pass, so this check has to come first.
    QVERIFY(!log.isEmpty());
    const QJsonArray failed = log.value(QStringLiteral("failed")).toArray();
    const QJsonArray errors = log.value(QStringLiteral("errors")).toArray();
    QVERIFY2(failed.isEmpty(), QJsonDocument(failed).toJson().constData());
    QVERIFY2(errors.isEmpty(), QJsonDocument(errors).toJson().constData());
    QStringList requested;
    // Reduced to bare names for the list below; fileName also drops a query or fragment. The full
    // addresses are checked separately against the folder.
    for (const QJsonValue &v : log.value(QStringLiteral("requests")).toArray())
        requested << QUrl(v.toString()).fileName();
    const QString siteUrl = QUrl::fromLocalFile(dir.path()).toString();
    for (const QJsonValue &v : log.value(QStringLiteral("requests")).toArray())
        QVERIFY2(v.toString().startsWith(siteUrl), qPrintable(v.toString()));
    // What the first page needs: its own frames, picture and script, and the buttons of a page
    // that has a successor but no predecessor, hence Next.png together with Previous_gray.png.
    for (const QString &name : {QStringLiteral("ORVVisio1_Page-1.html"), QStringLiteral("ORVVisio1_Page-1_hdr.html"),
                                QStringLiteral("ORVVisio1_Page-1-pic.html"), QStringLiteral("ORVVisio1_Page-1.png"),
                                QStringLiteral("jquery.min.js"), QStringLiteral("ZOZure_left.png"),
                                QStringLiteral("Home.png"), QStringLiteral("Next.png"),
                                QStringLiteral("Previous_gray.png")})
        QVERIFY2(requested.contains(name), qPrintable(name));

    const QImage image = QImage(shot).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!image.isNull());
    // GV_KEEP_SHOT names a file to keep the browser's picture in.
    if (qEnvironmentVariableIsSet("GV_KEEP_SHOT"))
        image.save(QString::fromLocal8Bit(qgetenv("GV_KEEP_SHOT")));
    // The fixed positions below rest on this size: 995 lies near the right edge and 500 is the
    // middle.
    QCOMPARE(image.size(), QSize(1000, 800));
    // The band: blue from the template pictures, darker at the top, across
    // the whole width.
    for (int x : {5, 500, 995}) {
        // Two rows of the band are sampled, one near its top and one further down. The tests are
        // comparisons with a margin of 40 and not exact colours, so they do not depend on how the
        // browser scales the template pictures.
        const QColor top(image.pixel(x, 5));
        const QColor bottom(image.pixel(x, 60));
        QVERIFY2(top.blue() > top.red() + 40 && bottom.blue() > bottom.red() + 40, qPrintable(QString::number(x)));
        QVERIFY(bottom.blue() > top.blue());
    }
    // The picture below the band, one to one: as many background and
    // rectangle pixels as the first page's picture, at the same offsets.
    struct Count
    {
        // The boxes start as null rectangles. Uniting a null QRect with a pixel gives that pixel,
        // so each box grows from the first hit to the smallest rectangle around all hits.
        int back = 0, shape = 0;
        QRect backBox, shapeBox;
    };
    // Rows above top are left out, which keeps the band out of the count for the screenshot. Only
    // exact colours count, so a picture that was scaled or smoothed would lose pixels at the edges
    // of its rectangle and give other totals.
    auto count = [](const QImage &picture, int top) {
        Count c;
        for (int y = top; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb p = picture.pixel(x, y) & 0xFFFFFF;
                if (p == kBack) {
                    ++c.back;
                    c.backBox |= QRect(x, y, 1, 1);
                } else if (p == kShape) {
                    ++c.shape;
                    c.shapeBox |= QRect(x, y, 1, 1);
                }
            }
        return c;
    };
    const Count page = count(QImage(dir.filePath(QStringLiteral("ORVVisio1/ORVVisio1_Page-1.png"))), 0);
    const Count shown = count(image, 110);
    // At least the 1200 pixels of the 40 x 30 rectangle; without this the equality below could
    // hold with zero on both sides.
    QVERIFY(page.shape >= 40 * 30);
    QCOMPARE(shown.shape, page.shape);
    QCOMPARE(shown.back, page.back);
    QCOMPARE(shown.backBox.size(), QSize(320, 200));
    QCOMPARE(shown.shapeBox.size(), page.shapeBox.size());
    // Comparing offsets within the picture makes the check independent of where the browser placed
    // it in the window.
    QCOMPARE(shown.shapeBox.topLeft() - shown.backBox.topLeft(), page.shapeBox.topLeft());
    // The picture is centred across the frame.
    QVERIFY(qAbs(shown.backBox.center().x() - 500) <= 3);
}

// Without the script library nothing is written and the message names it.
void tst_TViewHtml::scriptLibraryMissing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folder "none" is never made, so this path cannot exist by chance.
    const QString missing = dir.filePath(QStringLiteral("none/jquery.min.js"));
    TView::SetHtmlScriptLibrary(missing);
    TestEditorHost host;
    DiagramScene scene;
    TView view(&scene);
    addPages(view, 2);
    // Not created here, so the check below that it does not exist shows that the export stopped
    // before making even a folder.
    const QString folder = dir.filePath(QStringLiteral("out"));
    answerFolder(folder);
    view.exportPageHtml();
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.at(0).contains(missing), qPrintable(m_messages.at(0)));
    QVERIFY(!QFileInfo::exists(folder));
    QVERIFY(m_urls.m_opened.isEmpty());
}

void tst_TViewHtml::writeFailures_data()
{
    QTest::addColumn<QString>("blocked");   // made a folder (or a file for the site) before the export
    QTest::addColumn<QString>("named");     // the path the message names
    QTest::addColumn<QStringList>("written"); // files still written
    // A plain file stands where the site folder belongs, so nothing inside can be created. The
    // expected name ends in a slash: the message has to name a path below that folder.
    QTest::newRow("site folder is a file") << QStringLiteral("ORVVisio1") << QStringLiteral("ORVVisio1/")
                                           << QStringList{};
    // The blocked file is the index, and a picture of the second page has to appear all the same.
    QTest::newRow("index") << QStringLiteral("ORVVisio1.html") << QStringLiteral("ORVVisio1.html")
                           << QStringList{QStringLiteral("ORVVisio1/ORVVisio1_Page-2.png")};
    // The pages around the failing picture are checked too: the HTML file of the same page and the
    // last file of page 3.
    QTest::newRow("second picture") << QStringLiteral("ORVVisio1/ORVVisio1_Page-2.png")
                                    << QStringLiteral("ORVVisio1/ORVVisio1_Page-2.png")
                                    << QStringList{QStringLiteral("ORVVisio1.html"),
                                                   QStringLiteral("ORVVisio1/ORVVisio1_Page-2.html"),
                                                   QStringLiteral("ORVVisio1/ORVVisio1_Page-3-pic.html")};
    QTest::newRow("header page") << QStringLiteral("ORVVisio1/ORVVisio1_Page-3_hdr.html")
                                 << QStringLiteral("ORVVisio1/ORVVisio1_Page-3_hdr.html")
                                 << QStringList{QStringLiteral("ORVVisio1/ORVVisio1_Page-3-pic.html")};
    QTest::newRow("template picture") << QStringLiteral("ORVVisio1/Home.png") << QStringLiteral("ORVVisio1/Home.png")
                                      << QStringList{QStringLiteral("ORVVisio1/ORVVisio1_Page-1.png")};
}

// A file that cannot be written: the other files are still written, the
// message names the first that failed, no "Finished!" and nothing opened.
void tst_TViewHtml::writeFailures()
{
    QFETCH(QString, blocked);
    QFETCH(QString, named);
    QFETCH(QStringList, written);
    GV_REQUIRE_PEER(QFileInfo::exists(TView::HtmlScriptLibrary()), TView::HtmlScriptLibrary() + QStringLiteral(" (libjs-jquery)"),
                    "the site's script library");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A folder under the file's name makes opening it for writing fail for any user, whereas
    // permission bits would not stop root. mkpath also creates the site folder above it, so the
    // export meets a site folder that is already there.
    if (blocked == QLatin1String("ORVVisio1"))
        QVERIFY(WriteBytes(dir.filePath(blocked), "x"));
    else
        QVERIFY(QDir().mkpath(dir.filePath(blocked)));
    TestEditorHost host;
    DiagramScene scene;
    TView view(&scene);
    addPages(view, 3);
    answerFolder(dir.path());
    view.exportPageHtml();
    QCOMPARE(m_messages.size(), 1);
    // The full path is expected and not just the file name, so the user can find the file.
    QVERIFY2(m_messages.at(0).contains(dir.filePath(named)), qPrintable(m_messages.at(0)));
    QVERIFY(!m_messages.contains(QStringLiteral("Finished!")));
    QVERIFY(m_urls.m_opened.isEmpty());
    // The check is for a plain file; mere existence would not do, since the blocked names exist as
    // folders.
    for (const QString &file : written)
        QVERIFY2(QFileInfo(dir.filePath(file)).isFile(), qPrintable(file));
}

void tst_TViewHtml::cancelledDialog()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TestEditorHost host;
    DiagramScene scene;
    TView view(&scene);
    addPages(view, 1);
    // The path is filled in before rejecting, so the export has to go by the dialog's result and
    // not by the text left in it. Capturing dir by reference works because the dialog runs within
    // this method, and init drops the function before the next test.
    m_dialog = [&dir](QDialog &dialog) {
        qobject_cast<CHMIExportHtmlDlg *>(&dialog)->editPath->setText(dir.path());
        return int(QDialog::Rejected);
    };
    view.exportPageHtml();
    QCOMPARE(m_shown, QStringList{QStringLiteral("CHMIExportHtmlDlg")});
    QVERIFY(FilesBelow(dir.path()).isEmpty());
    QVERIFY(m_messages.isEmpty() && m_urls.m_opened.isEmpty());
}

// The current page as SVG in "orvpreview.html" of a folder of the user's
// own, opened as a local file; twice overwrites it; an unwritable file is
// said. A file another user planted under that name in the shared
// temporary folder is neither read nor written, and the folder admits no
// one else.
void tst_TViewHtml::webPreview()
{
    GV_REQUIRE_PROGRAMS("the preview read by xmllint", "xmllint");
    const QString planted = QDir::tempPath() + QStringLiteral("/orvpreview.html");
    // A file that was there before the test is used as it is and left in place; only one written
    // here is removed again.
    const bool ownPlant = !QFileInfo::exists(planted);
    if (ownPlant)
        QVERIFY(WriteBytes(planted, QByteArray(100000, 'x')));
    const QByteArray plantedBytes = FileBytes(planted);
    TestEditorHost host;
    DiagramScene scene;
    TView view(&scene);
    addPages(view, 3);
    // Index 1 is the page of 300 x 180, which is what tells the current page from the others in
    // the viewBox check.
    view.SetCurrentPage(1);
    view.previewPageInBrowser();
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(m_urls.m_opened.size(), 1);
    // The test does not know the name of the private folder, so it takes the path from the URL
    // that was opened.
    const QString path = m_urls.m_opened.at(0).toLocalFile();
    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("orvpreview.html"));
    QVERIFY2(QFileInfo(path).absolutePath() != QFileInfo(planted).absolutePath(), qPrintable(path));
    const QFileInfo folder(QFileInfo(path).absolutePath());
    // isDir follows links, so a link to a folder would pass it; the second condition rules that
    // out.
    QVERIFY(folder.isDir() && !folder.isSymLink());
    // The owner of the home folder stands for the user who runs the test.
    QCOMPARE(folder.ownerId(), QFileInfo(QDir::homePath()).ownerId());
    // The mask keeps the group and other bits, all of which have to be clear: mode 0700 passes,
    // 0750 fails.
    QCOMPARE(folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                     | QFile::WriteOther | QFile::ExeOther),
             QFile::Permissions());
    QCOMPARE(FileBytes(planted), plantedBytes);
    if (ownPlant)
        QFile::remove(planted);

    const QByteArray svg = FileBytes(path);
    QVERIFY(svg.startsWith("<?xml"));
    QVERIFY(svg.contains("viewBox=\"0 0 300 180\""));
    QProcess xmllint;
    xmllint.setProcessChannelMode(QProcess::MergedChannels);
    // Read as XML, without the --html switch used for the site, because the content is SVG despite
    // the file's name.
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
    QVERIFY(xmllint.waitForFinished(60000));
    QCOMPARE(QString::fromLocal8Bit(xmllint.readAll()), QString());
    view.previewPageInBrowser();
    // The same page gives the same bytes, so the second call neither appended to the file nor left
    // part of the old one.
    QCOMPARE(FileBytes(path), svg);
    // The extra parentheses keep the macro from splitting the list at its comma.
    QCOMPARE(m_urls.m_opened, (QList<QUrl>{QUrl::fromLocalFile(path), QUrl::fromLocalFile(path)}));

    // A folder in the file's place: said, nothing opened.
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkpath(path));
    m_urls.m_opened.clear();
    view.previewPageInBrowser();
    // Cleared away before the checks, so that a failing one does not leave a folder there that
    // would block the next preview.
    QDir(path).removeRecursively();
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.at(0).contains(QDir::toNativeSeparators(path)), qPrintable(m_messages.at(0)));
    QVERIFY(m_urls.m_opened.isEmpty());
}

// The include after this line brings in the generated code for the Q_OBJECT classes, which are
// declared in this source file and not in a header.
QTEST_MAIN(tst_TViewHtml)
#include "tst_tviewhtml.moc"
