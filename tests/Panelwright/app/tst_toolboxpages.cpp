/*
 * Builds real main windows over a throwaway folder tree and checks the toolbox pages they show and
 * the files they leave behind. The init step points the program, config and data folders into that
 * tree and installs hooks that record message boxes and reject dialogs, so a window must not be
 * built before it. A window reads the toolbox while it is constructed and writes the user's index
 * and changed pages when it is destroyed. For that reason windows often live in an inner block,
 * with the disk checks after it and sometimes a second window that reads the result back.
 */
#include "Panelwright/app/mainwindow.h"
#include "Panelwright/app/shapelib/shapelibrary.h"
#include "Panelwright/panels/cgvtoolboxitem.h"
#include "Panelwright/panels/cgvtoolboxwnd.h"
#include "Panelwright/panels/drawer.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/items/fany.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/shapes/gvgroupshape.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "shapes/hmi/gvhmishapes.h"
#include "tests/Panelwright/kernel/symbolfilekit.h"

#include <QtCore/QDirIterator>
#include <QtCore/QJsonArray>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QDialog>

#include <memory>
#include <vector>

// The designer's toolbox at start-up: the pages its index names, read from
// the shipped toolbox the build writes or from the user's own copies, which
// stand for shipped files of the same name. The program's folder, the
// config and data folders lie in a folder of the test.
class tst_ToolBoxPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls init and cleanup around every test function, and around every row of one with
    // data, so no case sees files left by another.
    void init();
    void cleanup();
    void withoutIndexOnePage();
    void shippedToolboxAtStartUp();
    void shippedWidgetStartValues_data();
    void shippedWidgetStartValues();
    void userIndexAndCopies();
    void openDrawerPagesSkipsBlanks();
    void unreadableFileIsKept();
    void pagesComeBack();
    void backgroundsWithoutIndex_data();
    void backgroundsWithoutIndex();

private:
    // Valid only between init and cleanup, while m_root holds a folder. The path has no trailing
    // slash.
    QString program() const { return m_root->path() + QStringLiteral("/program"); }
    // Callers append a file name directly, so this path is expected to end in a separator, unlike
    // program().
    QString user() const { return CGVToolBoxWnd::UserFolder(); }
    QStringList titles(MainWindow &window) const;
    CGVToolBoxWnd *page(MainWindow &window, int i) const;
    // Owns the folder tree of the running case; resetting it deletes the tree from disk.
    std::unique_ptr<QTemporaryDir> m_root;
    // Texts of the message boxes raised since init, in order, filled by the hook. Tests check it
    // to tell a silent start from one that reported something.
    QStringList m_messages;
};

namespace {

// A snapshot for comparing a folder before and after: one line for each entry with its relative
// path, size and modification time. The shipped index, 61 bytes long, gives "Shapes/index.dat 61"
// and its time in milliseconds. Because of the time, even a file rewritten with the same bytes
// makes two snapshots differ.
QStringList Tree(const QString &folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out << QDir(folder).relativeFilePath(path) + QLatin1Char(' ')
                + QString::number(QFileInfo(path).size()) + QLatin1Char(' ')
                + QString::number(QFileInfo(path).lastModified().toMSecsSinceEpoch());
    }
    // QDirIterator promises no order, so without sorting two snapshots of an unchanged folder
    // could differ.
    out.sort();
    return out;
}

// Creates the parent folders first, since the user's folder does not exist at the start of a case.
// QVERIFY returns from this helper alone: a failure is recorded, but the calling test runs on.
void WriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY(WriteBytes(path, bytes));
}

} // namespace

void tst_ToolBoxPages::initTestCase()
{
    // Qt derives application-specific settings and data paths from these names, so they are set
    // before any such path is asked for.
    QCoreApplication::setOrganizationName(QStringLiteral("OrvaneDraw"));
    QCoreApplication::setApplicationName(QStringLiteral("OrvaneDraw"));
    // The designer form, the kernel and both shape families are set up once for the whole run,
    // before a toolbox file is written or read.
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    GVInit();
    GVHmiRegisterShapes();
    GVControlsRegisterShapes();
}

void tst_ToolBoxPages::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    // Qt looks these variables up when asked for a standard path, so setting them here keeps the
    // user's folder inside this case's tree and away from the account running the test.
    qputenv("XDG_CONFIG_HOME", (m_root->path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", (m_root->path() + QStringLiteral("/data")).toUtf8());
    QVERIFY(QDir().mkpath(program()));
    CGVToolBoxWnd::SetAppDirForTest(program());
    m_messages.clear();
    // Every box gets the same answer at once, so no test waits for a user; the text is kept for
    // the checks.
    GVSetMessageBoxHook([this](const QString &text, int) {
        m_messages << text;
        return 0x00000400;
    });
    SetHMIDialogHook([](QDialog &) { return int(QDialog::Rejected); });
}

// Runs after a failed test too. The message hook captures this object and the toolbox holds a path
// into the tree, so both are taken back before the tree is deleted.
void tst_ToolBoxPages::cleanup()
{
    CGVToolBoxWnd::SetAppDirForTest(QString());
    GVSetMessageBoxHook(nullptr);
    SetHMIDialogHook(nullptr);
    m_root.reset();
}

QStringList tst_ToolBoxPages::titles(MainWindow &window) const
{
    QStringList out;
    auto *drawer = window.findChild<Drawer *>();
    // With no Drawer in the window the loop never starts and the list stays empty, so a comparison
    // of titles fails instead of crashing.
    for (int i = 0; drawer && i < drawer->count(); ++i)
        out << drawer->itemText(i);
    return out;
}

// Gives null when the window has no Drawer or the widget at that index is of another class. The
// page stays owned by the window and must not be used after it.
CGVToolBoxWnd *tst_ToolBoxPages::page(MainWindow &window, int i) const
{
    auto *drawer = window.findChild<Drawer *>();
    return drawer ? qobject_cast<CGVToolBoxWnd *>(drawer->widget(i)) : nullptr;
}

void tst_ToolBoxPages::withoutIndexOnePage()
{
    // Nothing was written to either folder, so no index exists and the window falls back to a
    // single page, which starts with one symbol.
    MainWindow window;
    QCOMPARE(titles(window), QStringList { QStringLiteral("Backgrounds") });
    QCOMPARE(page(window, 0)->count(), 1);
}

// The generator's toolbox, read at start-up: its pages in the index's
// order, the widgets first and the drawn symbols last; the designer going
// writes nothing into the program's folder and makes no user copy.
void tst_ToolBoxPages::shippedToolboxAtStartUp()
{
    QString why;
    QVERIFY2(WriteShippedShapes(program() + QStringLiteral("/Shapes"), why), qPrintable(why));
    QFile index(program() + QStringLiteral("/Shapes/index.dat"));
    QVERIFY(index.open(QIODevice::ReadOnly));
    QCOMPARE(index.readAll(), QByteArray("HMI Control.trs\nHMI Input.trs\nHMI Charts.trs\nHMI Symbols.trs\n"));
    const QString file = program() + QStringLiteral("/Shapes/HMI Symbols.trs");
    // The file is also decoded by a separate script, so its content is checked without relying on
    // the designer's own reader.
    const QJsonObject decoded =
        DecodeJson(QStringLiteral(GV_SOURCE_DIR "/tests/Panelwright/panels/fixtures/toolboxfile.py"), file);
    QVERIFY2(!decoded.contains(QStringLiteral("error")), qPrintable(decoded.value("error").toString()));
    const QJsonArray symbols = decoded.value(QStringLiteral("symbols")).toArray();
    QCOMPARE(symbols.size(), 7);
    // The value text is stored by its type id alone, without shapes.
    QCOMPARE(symbols.at(6).toObject().value(QStringLiteral("type")).toInt(), 27);
    QCOMPARE(symbols.at(6).toObject().value(QStringLiteral("caption")).toString(), QStringLiteral("Value text"));
    // Taken after the shipped files are written and before the window starts, so any later
    // difference comes from the designer.
    const QStringList before = Tree(program());
    {
        MainWindow window;
        QCOMPARE(titles(window), QStringList({ QStringLiteral("HMI Control"), QStringLiteral("HMI Input"),
                                               QStringLiteral("HMI Charts"), QStringLiteral("HMI Symbols") }));
        // Ties the helper's list to the literal titles above; other tests use the helper as their
        // expected order.
        QCOMPARE(titles(window), ShippedPageTitles());
        CGVToolBoxWnd *shapes = page(window, 3);
        QCOMPARE(shapes->count(), 7);
        QCOMPARE(shapes->item(0)->text(), QStringLiteral("Tank"));
        // A long caption is shown cut: eight letters followed by two dots.
        QCOMPARE(shapes->item(4)->text(), QStringLiteral("Horizont.."));
        auto *tank = dynamic_cast<CGVToolBoxItem *>(shapes->item(0));
        QVERIFY(tank);
        QCOMPARE(tank->GetGroupShape()->GetCompCount(), 2UL);
        auto *value = dynamic_cast<CGVToolBoxItem *>(shapes->item(6));
        QVERIFY(value);
        QCOMPARE(value->m_nType, 27);
        QCOMPARE(value->GetGroupShape()->GetCompCount(), 0UL);
        QCOMPARE(shapes->FilePath(), file);
        // Each widget symbol holds its one widget, named from its class.
        for (int p = 0; p < 3; ++p) {
            // Pages 0 to 2 hold widgets; page 3, the drawn symbols, was checked above. The caption
            // rule means that a class with base name "Gauge" would give "Gauge1".
            CGVToolBoxWnd *widgets = page(window, p);
            QVERIFY(widgets->count() > 10);
            for (int i = 0; i < widgets->count(); ++i) {
                auto *symbol = dynamic_cast<CGVToolBoxItem *>(widgets->item(i));
                QVERIFY(symbol);
                QCOMPARE(symbol->GetGroupShape()->GetCompCount(), 1UL);
                const CGVDrawShape *widget = symbol->GetGroupShape()->GetObj(0);
                QCOMPARE(widget->GetObjectCaption(), widget->GetBaseName() + QLatin1Char('1'));
                QVERIFY(!symbol->Icon().isNull());
            }
        }
    }
    // The window is gone by now, so these checks cover its exit as well. An unchanged shipped
    // toolbox leaves not even an index in the user's folder.
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));
    QCOMPARE(Tree(program()), before);
    QVERIFY(!QFileInfo::exists(user()));
}

void tst_ToolBoxPages::shippedWidgetStartValues_data()
{
    // The type is matched against the widget's object identifier, the id names the property read
    // from it, and the value is the expected text. Numbers are given as text too, so a style
    // number of 0 is "0".
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("value");
    const QString styles = QStringLiteral("Style1@Style2@Style3@Style4@Style5@Style6@CheckBox1@CheckBox2");
    const QString three = QStringLiteral("First\r\nSecond\r\nThird");
    const QString items = QStringLiteral("List item0\r\nList item1\r\nList item2\r\nList item3");
    // Start values of the widget classes, and the first style chosen.
    QTest::newRow("switch: its styles") << 100 << int(P_ID_STATE_STRING) << styles;
    QTest::newRow("switch: the first style") << 100 << int(P_ID_STATE_VALUE) << QStringLiteral("Style1");
    QTest::newRow("switch: its style number") << 100 << int(P_ID_CHECKBOX_STYLE) << QStringLiteral("0");
    QTest::newRow("ruler bar: the first style") << 128 << int(P_ID_STATE_VALUE) << QStringLiteral("Style1");
    QTest::newRow("ruler bar: its style number") << 128 << int(P_ID_CHECKBOX_STYLE) << QStringLiteral("0");
    QTest::newRow("slider: its styles") << 185 << int(P_ID_STATE_STRING) << QStringLiteral("Style0@Style1@Style2");
    QTest::newRow("slider: its style number") << 185 << int(P_ID_CHECKBOX_STYLE) << QStringLiteral("0");
    QTest::newRow("light button: the first style") << 140 << int(P_ID_STATE_VALUE) << QStringLiteral("Style1");
    QTest::newRow("nav bar: its items") << 178 << int(P_ID_EXT_CHOICELIST)
                                        << QStringLiteral("First Item\r\nSecond Item\r\nLast Item");
    QTest::newRow("image LED: its states") << 122 << int(P_ID_STATE_STRING) << QStringLiteral("101@102");
    QTest::newRow("combo box: its items") << 103 << int(P_ID_EXT_CHOICELIST) << items;
    QTest::newRow("list: its items") << 104 << int(P_ID_EXT_CHOICELIST) << items;
    QTest::newRow("edit box: corner radius") << 102 << int(P_ID_ECKENRADIUS) << QStringLiteral("1");
    QTest::newRow("report: its columns") << 198 << int(P_ID_EXT_CHOICELIST) << three;
    QTest::newRow("table: its columns") << 181 << int(P_ID_EXT_CHOICELIST) << three;
    QTest::newRow("trend: no lines") << 173 << int(P_ID_EXT_CHOICELIST) << QString();
    QTest::newRow("round tank: corner radius") << 126 << int(P_ID_ECKENRADIUS) << QStringLiteral("2");
}

// The widget a shipped symbol holds starts as a freshly drawn one of its
// class, read back from the toolbox file.
void tst_ToolBoxPages::shippedWidgetStartValues()
{
    QFETCH(int, type);
    QFETCH(int, id);
    QFETCH(QString, value);
    QString why;
    QVERIFY2(WriteShippedShapes(program() + QStringLiteral("/Shapes"), why), qPrintable(why));
    // Points into a symbol owned by one of the pages, so the pages are kept in a vector that lives
    // until the end of the test.
    const CGVDrawShape *widget = nullptr;
    std::vector<std::unique_ptr<CGVToolBoxWnd>> pages;
    for (const QString &title : ShippedPageTitles()) {
        pages.push_back(std::make_unique<CGVToolBoxWnd>());
        pages.back()->LoadFile(program() + QStringLiteral("/Shapes/") + title + QStringLiteral(".trs"));
        for (int i = 0; i < pages.back()->count(); ++i) {
            auto *symbol = dynamic_cast<CGVToolBoxItem *>(pages.back()->item(i));
            CGVGroupShape *group = symbol->GetGroupShape();
            // Counting first keeps GetObj(0) off empty groups such as the value text, and passes
            // over drawn symbols of several parts such as the tank. The search does not stop at a
            // match, so the last one found would count.
            if (group->GetCompCount() == 1 && group->GetObj(0)->GetObjIdentifier() == type)
                widget = group->GetObj(0);
        }
    }
    QVERIFY(widget);
    FANY stored;
    QVERIFY(widget->GetPropValue(stored, id));
    // Kind 1 is compared as text and any other kind as a decimal number, which lets one string
    // column serve both.
    QCOMPARE(stored.nKind == 1 ? stored.strVal : QString::number(stored.nVal), value);
}

// The user's index and copies win; "HMI Control" comes first and once;
// blank lines and names with folders are passed over.
void tst_ToolBoxPages::userIndexAndCopies()
{
    QString why;
    QVERIFY2(WriteShippedShapes(program() + QStringLiteral("/Shapes"), why), qPrintable(why));
    // Of the five lines, the second is trimmed and moved to the front, the blank one and the one
    // with a folder are dropped, and "Missing.trs" stays although no such file exists. That leaves
    // HMI Control, Extra and Missing.
    WriteFile(user() + QStringLiteral("index.dat"),
              "Extra.trs\n  HMI Control.trs  \n\n../Shapes/Extra.trs\nMissing.trs\n");
    {
        CGVToolBoxWnd mine;
        mine.addItem(new CGVToolBoxItem(CGVToolBoxItem::BlankIcon(), QStringLiteral("Mine")));
        QVERIFY(mine.SaveToFile(user() + QStringLiteral("HMI Control.trs")));
        CGVToolBoxWnd extra;
        QVERIFY(extra.SaveToFile(user() + QStringLiteral("Extra.trs")));
    }
    MainWindow window;
    QCOMPARE(titles(window), QStringList({ QStringLiteral("HMI Control"), QStringLiteral("Extra"),
                                           QStringLiteral("Missing") }));
    // The shipped page has more than ten symbols, so a single one named "Mine" shows that the
    // user's copy was read.
    QCOMPARE(page(window, 0)->count(), 1);
    QCOMPARE(page(window, 0)->item(0)->text(), QStringLiteral("Mine"));
    QCOMPARE(page(window, 1)->count(), 0);
    // A missing file gives an empty page that keeps its name.
    QCOMPARE(page(window, 2)->count(), 0);
    // Reading and saving use different places: the page looks to the program's folder but would be
    // saved to the user's, so shipped files are not overwritten.
    QCOMPARE(page(window, 2)->FilePath(), program() + QStringLiteral("/Shapes/Missing.trs"));
    QCOMPARE(page(window, 2)->SaveTarget(), user() + QStringLiteral("Missing.trs"));
}

void tst_ToolBoxPages::openDrawerPagesSkipsBlanks()
{
    MainWindow window;
    // The list is split at commas; the entry holding a space and the empty one after the last
    // comma give no page. The new pages go behind the one already there.
    window.OpenDrawerPages(QStringLiteral("First.trs, ,Second.trs,"));
    QCOMPARE(titles(window), QStringList({ QStringLiteral("Backgrounds"), QStringLiteral("First"),
                                           QStringLiteral("Second") }));
    QCOMPARE(page(window, 2)->spacing(), 15);
}

// A shipped file that is there but cannot be read says so, and the
// designer going writes no empty copy into the user's folder, which would
// hide the shipped symbols from then on.
void tst_ToolBoxPages::unreadableFileIsKept()
{
    QString why;
    QVERIFY2(WriteShippedShapes(program() + QStringLiteral("/Shapes"), why), qPrintable(why));
    const QString file = program() + QStringLiteral("/Shapes/HMI Control.trs");
    const QString aside = file + QStringLiteral(".aside");
    // What the intact file holds, noted before it is moved, for comparison with the last start.
    int shippedCount = 0;
    QString shippedFirst;
    {
        CGVToolBoxWnd shipped;
        shipped.LoadFile(file);
        shippedCount = shipped.count();
        QVERIFY(shippedCount > 0);
        shippedFirst = shipped.item(0)->text();
    }
    QVERIFY(QFile::rename(file, aside));
    // A folder by the name cannot be opened as a file.
    QVERIFY(QDir().mkdir(file));
    {
        MainWindow window;
        QCOMPARE(titles(window), ShippedPageTitles());
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages.first().contains(file), qPrintable(m_messages.first()));
        // The page is changed on purpose: a changed page is normally saved at exit, so this shows
        // that a failed read blocks the save even then.
        page(window, 0)->NewItem();
    }
    QVERIFY(!QFileInfo::exists(user() + QStringLiteral("HMI Control.trs")));
    QVERIFY(QDir().rmdir(file));
    QVERIFY(QFile::rename(aside, file));
    // Drops the one expected message, so the final check judges the second start alone.
    m_messages.clear();
    MainWindow again;
    QCOMPARE(page(again, 0)->count(), shippedCount);
    QCOMPARE(page(again, 0)->item(0)->text(), shippedFirst);
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));
}

// Pages the user opens or makes, and what is put on them, are there again
// at the next start; the index keeps the toolbox's order.
void tst_ToolBoxPages::pagesComeBack()
{
    QString why;
    QVERIFY2(WriteShippedShapes(program() + QStringLiteral("/Shapes"), why), qPrintable(why));
    {
        CGVToolBoxWnd extra;
        extra.addItem(new CGVToolBoxItem(CGVToolBoxItem::BlankIcon(), QStringLiteral("Valve")));
        QVERIFY(extra.SaveToFile(program() + QStringLiteral("/Shapes/Extra.trs")));
    }
    // Extra.trs lies in the program's folder but not in its index, so the first window does not
    // show it until it is opened by name.
    const QStringList shipped = Tree(program());
    const QStringList shippedTitles = ShippedPageTitles();
    // With four shipped pages, n is 4: Extra lands at index 4 and New Page at index 5.
    const int n = shippedTitles.size();
    const QStringList expected = shippedTitles + QStringList({ QStringLiteral("Extra"), QStringLiteral("New Page") });
    QByteArray index;
    for (const QString &title : expected)
        index += title.toLatin1() + ".trs\n";
    int firstCount = 0;
    {
        MainWindow window;
        QCOMPARE(titles(window), shippedTitles);
        firstCount = page(window, 0)->count();
        window.OpenDrawerPages(QStringLiteral("Extra.trs"));
        window.NewDrawerPage();
        CGVToolBoxWnd *made = page(window, n + 1);
        made->NewItem();
        QCOMPARE(titles(window), expected);
    }
    // Opening and making pages changes the list, so the whole order is written to the user's
    // index, shipped pages included.
    QCOMPARE(FileBytes(user() + QStringLiteral("index.dat")), index);
    QCOMPARE(Tree(program()), shipped);
    // Neither the shipped pages nor the untouched opened one were copied.
    for (const QString &title : shippedTitles)
        QVERIFY(!QFileInfo::exists(user() + title + QStringLiteral(".trs")));
    QVERIFY(!QFileInfo::exists(user() + QStringLiteral("Extra.trs")));
    MainWindow again;
    QCOMPARE(titles(again), expected);
    QCOMPARE(page(again, 0)->count(), firstCount);
    QCOMPARE(page(again, n)->count(), 1);
    QCOMPARE(page(again, n)->item(0)->text(), QStringLiteral("Valve"));
    // One symbol the new page began with and one from NewItem, both read back from the user's
    // folder, the only place this page was saved.
    QCOMPARE(page(again, n + 1)->count(), 2);
    QCOMPARE(page(again, n + 1)->FilePath(), user() + QStringLiteral("New Page.trs"));
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));
}

// Without an index the one page "Backgrounds" is named in the index at
// exit; the next start shows "HMI Control" and "Backgrounds" from the
// toolbox folder, the symbols put on "Backgrounds" included.
void tst_ToolBoxPages::backgroundsWithoutIndex_data()
{
    QTest::addColumn<bool>("change");
    QTest::newRow("untouched") << false;
    QTest::newRow("symbol added") << true;
}

void tst_ToolBoxPages::backgroundsWithoutIndex()
{
    QFETCH(bool, change);
    {
        MainWindow window;
        QCOMPARE(titles(window), QStringList { QStringLiteral("Backgrounds") });
        if (change)
            page(window, 0)->NewItem();
    }
    // The index is written whether or not a symbol was added, but the page's own file only when
    // the page changed.
    QCOMPARE(FileBytes(user() + QStringLiteral("index.dat")), QByteArray("Backgrounds.trs\n"));
    QCOMPARE(QFileInfo::exists(user() + QStringLiteral("Backgrounds.trs")), change);
    {
        MainWindow again;
        // HMI Control appears although the index does not name it: once an index exists, that page
        // is put first.
        QCOMPARE(titles(again), QStringList({ QStringLiteral("HMI Control"), QStringLiteral("Backgrounds") }));
        // Changed, the page returns with its starting symbol and the added one, 2 in all.
        // Untouched, it has no file to load and comes back empty, without the starting symbol.
        QCOMPARE(page(again, 1)->count(), change ? 2 : 0);
    }
    // HMI Control has no file here either, yet nothing is reported: a missing file is passed over
    // silently, while one that is present but unreadable raises a message.
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));
}

// Supplies main with the application object that widgets need, then runs the private slots. The
// moc file is included below because the Q_OBJECT class is defined in this source file and not in
// a header.
QTEST_MAIN(tst_ToolBoxPages)
#include "tst_toolboxpages.moc"
