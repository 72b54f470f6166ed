/*
 * Writes one small project to a temporary folder, holding a variable, a history database, a media
 * folder and a page file, and then drives that page through scripts. The project and the main
 * window are built once and shared by the whole run, while the page is loaded afresh from its file
 * for each test and each data row. Scripts go in either through the page's engine directly, which
 * hands the result back, or through the page's RunCode, whose failures show up in the window's
 * event list. Effects are then read from the C++ shapes, hosted widgets, the shared chart buffer,
 * grabbed pixels or a separate sqlite3 process. Shapes added after loading need their hosts
 * rebuilt before a script can name them.
 */
#include "Vantor/app/graphpage.h"
#include "Vantor/app/hmiruntimehost.h"
#include "Vantor/app/mainwindow.h"
#include "Vantor/app/runtimeproviders.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/lindreltime.h"
#include "Vantor/core/workspaceobj.h"
#include "Vantor/drivers/stationports.h"
#include "Vantor/script/hmishapecomphost.h"
#include "Vantor/script/rptscriptengine.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/items/gvglobal.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvimageshape.h"
#include "kernel/shapes/gvlinkshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "shapes/chart/gvpchartdata.h"
#include "shapes/controls/gvmediashapes.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "shapes/hmi/gvhmishapes.h"
#include "shapes/hmi/gvimagebuttonshape.h"
#include "shapes/hmi/hmichartshape.h"
#include "shapes/hmi/hmitablewidgetshape.h"
#include "shapes/table/gvxnewtableshape.h"

#include <QtCharts/QAbstractBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QCryptographicHash>
#include <QHeaderView>
#include <QMessageBox>
#include <QMovie>
#include <QProcess>
#include <QTableWidget>
#include <QtTest/QtTest>

// Page scripts on a real page: a page file loaded into a runtime page of a
// main window with its history database, its keyed shapes reached through
// their hosts, effects read back from shapes, widgets, chart data and the
// page's pixels.
class tst_PageScript : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these first four slots by name: the TestCase pair once around the run, init
    // and cleanup around each test function and each row of its data table.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void hostsOfThePage();
    // A slot ending in _data is not a test of its own. Qt Test calls it to fill the table for the
    // slot of the same name without the ending.
    void slotFamilies_data();
    void slotFamilies();
    void coloursTravelAsRgb();
    void pixelsFollowScripts();
    void groupsOnThePage();
    void hostOfADeletedShape();
    void linkOnThePage();
    void listRunsSqlTwice();
    void historyStaysUnchanged_data();
    void historyStaysUnchanged();
    void listOperations_data();
    void listOperations();
    void simpleChartOnAList();
    void simpleChartOnABusinessChart();
    void anotherPageDropsTheBuffer();
    void tableShape_data();
    void tableShape();
    void tableRowsGoOnlyWhileSelected();
    void tableReversedEdgesChangeNothing();
    void tableScriptShowsInTheGrab();
    void picturesFromTheMediaFolder();
    void playersTakeOnlyMediaFiles();
    void brokenTimerScriptShowsOneBox();
    void runawayPageScriptEndsAtTheLimit();
    void growingPageScriptEndsAtTheMemoryLimit();
    void pageClosedWhileItsTimerScriptRuns();
    void pageClosedWhileAPressScriptRuns();

private:
    QString sqlite(const QString &sql) const;
    // Goes straight to the engine, so a script error comes back as an error value the test can
    // check. Globals set by one call are still there in the next one on the same page.
    QScriptValue run(const QString &code) { return m_page->Engine()->evaluate(code); }
    // Gives the page's own object, not a copy, so what a script did to the shape can be read from
    // it.
    CGVDrawShape *shape(const QString &key) const;
    void rebuildHosts();
    // Shown and painted once: hosted widgets are made by their first paint.
    void showPage()
    {
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page));
        m_page->grab();
    }
    // The fixed 32-bit format makes colour checks independent of the format the platform grabs in.
    QImage grab() { return m_page->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // Drops the alpha byte, so an opaque red of 0xFFFF0000 compares equal to the plain 0xFF0000
    // used for shape colours.
    static QRgb pixel(const QImage &image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }
    QStringList scriptEvents() const;

    // Declared first and so destroyed last: the folder and its files outlast the other members.
    QTemporaryDir m_dir;
    QString m_pageFile;
    QString m_db;
    MainWindow *m_window = nullptr;
    // Owned by the test and replaced for each one. A test that deletes the page itself must set
    // this to null, or cleanup deletes it a second time.
    GraphPage *m_page = nullptr;
    RuntimePageFolder m_folder;
    // Texts of the message boxes raised during the current test, collected by the hook that stands
    // in for the real boxes.
    QStringList m_boxes;
};

namespace
{
// Takes the edges as left, top, right, bottom and the colour as 0xRRGGBB. The caller must insert
// the returned shape into a page or group, which then holds it.
CGVRectShape *rect(const GVPRect &r, const QString &key, quint32 colour)
{
    auto *s = new CGVRectShape(r);
    s->SetKeyId1(key);
    s->SetBkColor(GVPColor(colour));
    return s;
}

// Milliseconds, as the stop message prints it. It has to stay well above the 200 ms after which
// two tests delete a page under a running script, or the limit would end the script first.
const int kTimeLimit = 1000;
// Megabytes. Both limits reach the page through the settings file, and the tests compare the
// engine's values with these constants.
const int kHeapLimit = 64;
}

void tst_PageScript::initTestCase()
{
    QVERIFY(m_dir.isValid());
    GVInit();
    GVHmiRegisterShapes();
    GVControlsRegisterShapes();
    VantorRegisterHmiHost();
    GVPageFolderProvider::Register(&m_folder);
    // Answers Ok at once in place of a modal box, which would block the run. The lambda holds this
    // object, so cleanupTestCase has to take the hook out again.
    GVSetMessageBoxHook([this](const QString &text, int) {
        m_boxes << text;
        return int(QMessageBox::Ok);
    });
    {
        // The inner block matters: QSettings writes pending changes when it is destroyed, so the
        // limits are in the file before the main window is created.
        QSettings settings(MainWindow::SettingsFile(), QSettings::IniFormat);
        settings.setValue(MainWindow::ScriptTimeLimitKey(), kTimeLimit);
        settings.setValue(MainWindow::ScriptHeapLimitKey(), kHeapLimit);
    }

    // The project: one global variable named like a shape's key.
    StationPorts::SetForTest(0, 0);
    {
        CWorkSpaceObj project;
        project.m_bFullScreen = false;
        auto *speed = new CGVParamObj;
        // Same name as the key of a shape on the page, so that hostsOfThePage can see which of the
        // two a script gets.
        speed->m_strName = speed->m_strTagName = QStringLiteral("Speed");
        speed->m_nID = 1;
        speed->m_strIDText = QStringLiteral("1");
        speed->m_nKind = CGVParamObj::KindGlobal;
        speed->m_Value.nKind = 4;
        project.AddParam(speed);
        QVERIFY(project.SaveDocument(m_dir.filePath(QStringLiteral("p.dcp"))));
    }
    QFile main(m_dir.filePath(QStringLiteral("main.dat")));
    QVERIFY(main.open(QIODevice::WriteOnly));
    // Names the project file for LoadMainData, relative to the project folder.
    main.write("p.dcp\n");
    // The QFile lives until the end of the function, so without this close the line could still
    // sit in its buffer when the window reads the file.
    main.close();
    // Set before the window is created and loads its data, as main.dat carries no folder of its
    // own.
    LindrelTime::m_sProjectPath = m_dir.path();
    m_window = new MainWindow;
    QVERIFY(m_window->LoadMainData());
    QVERIFY(m_window->InitApp());
    m_db = m_dir.filePath(QStringLiteral("p.db"));
    // Must come before the first sqlite call: the sqlite3 program creates a missing database by
    // itself, which would hide that InitApp had made none.
    QVERIFY2(QFile::exists(m_db), qPrintable(m_db));
    // Six rows with ids 1 to 6 and texts a to f. The list tests rely on ids 5 and 6 giving e and
    // f, and the history test on the count of 6.
    sqlite(QStringLiteral("CREATE TABLE Readings(id INTEGER, v TEXT);"
                          "INSERT INTO Readings VALUES(1,'a'),(2,'b'),(3,'c'),(4,'d'),(5,'e'),(6,'f');"));

    // The media folder: one picture inside, one beside it.
    QDir(m_dir.path()).mkpath(QStringLiteral("resfiles"));
    QImage blue(40, 40, QImage::Format_RGB32);
    blue.fill(QColor(0, 0, 255));
    QVERIFY(blue.save(m_dir.filePath(QStringLiteral("resfiles/blue.png"))));
    QImage green(40, 40, QImage::Format_RGB32);
    green.fill(QColor(0, 255, 0));
    // Lies one level above the media folder, so a script reaches it only by a name such as
    // ../secret.png. Green appears there to be told apart from the blue picture inside.
    QVERIFY(green.save(m_dir.filePath(QStringLiteral("secret.png"))));

    // The page file.
    QDir(m_dir.path()).mkpath(QStringLiteral("pagefiles"));
    // The model is used only to write the page file. Each test reads the shapes back from that
    // file, so none of the pointers below is of use later.
    CGVDataModel model;
    CGVPage *page = model.AllocPage(0);
    page->SetSize(GVPSize(600, 400));
    model.InsertPage(page);
    // Edges 10, 10, 110, 60 make a shape 100 wide and 50 high. The expected numbers in
    // slotFamilies_data are worked out from this rectangle, so changing it changes them.
    CGVRectShape *lamp = rect(GVPRect(10, 10, 110, 60), QStringLiteral("Lamp"), 0xFF0000);
    lamp->SetObjectCaption(QStringLiteral("Cap"));
    page->InsertObject(lamp);
    page->InsertObject(rect(GVPRect(120, 10, 170, 60), QStringLiteral("Twin"), 0x00FF00));
    // Second shape with the key Twin, beside the first and in the same colour, to show that a
    // script reaches the first one alone.
    page->InsertObject(rect(GVPRect(180, 10, 230, 60), QStringLiteral("Twin"), 0x00FF00));
    page->InsertObject(rect(GVPRect(240, 10, 290, 60), QStringLiteral("Speed"), 0xFFFF00));
    // The key equals the name of a global object that scripts have already, to test which one
    // wins.
    page->InsertObject(rect(GVPRect(300, 10, 350, 60), QStringLiteral("app"), 0xFF00FF));
    // Two levels of groups: Outer holds InnerA and Inner, and Inner holds Deep. The members are
    // given in page coordinates, and they read back the same way, Deep's left edge being 70.
    auto *outer = new CGVGroupShape;
    outer->SetKeyId1(QStringLiteral("Outer"));
    outer->GetSubList()->InsertObject(rect(GVPRect(10, 100, 60, 150), QStringLiteral("InnerA"), 0x0000FF));
    auto *inner = new CGVGroupShape;
    inner->SetKeyId1(QStringLiteral("Inner"));
    inner->GetSubList()->InsertObject(rect(GVPRect(70, 100, 120, 150), QStringLiteral("Deep"), 0x00FFFF));
    outer->GetSubList()->InsertObject(inner);
    page->InsertObject(outer);
    auto *list = new CHMITableWidgetShape;
    list->PositionShape(GVPRect(10, 200, 300, 380));
    list->SetKeyId1(QStringLiteral("List"));
    page->InsertObject(list);
    auto *chart = new CHMIChartShape;
    chart->PositionShape(GVPRect(320, 200, 590, 380));
    chart->SetKeyId1(QStringLiteral("Chart"));
    page->InsertObject(chart);
    auto *picture = new CGVImageShape;
    picture->PositionShape(GVPRect(400, 10, 440, 50));
    picture->SetKeyId1(QStringLiteral("Pic"));
    page->InsertObject(picture);
    auto *button = new CGVImageButtonShape;
    button->PositionShape(GVPRect(460, 10, 520, 60));
    button->SetKeyId1(QStringLiteral("Btn"));
    page->InsertObject(button);
    m_pageFile = m_dir.filePath(QStringLiteral("pagefiles/Main.pvg"));
    QVERIFY(model.SaveDocument(m_pageFile));
}

// The window goes first, while the folder provider and the hook are still in place. Both refer to
// this test object, so they are unregistered before it is destroyed.
void tst_PageScript::cleanupTestCase()
{
    delete m_window;
    GVPageFolderProvider::Register(nullptr);
    GVSetMessageBoxHook({});
}

// Loading from the file undoes whatever an earlier test did to its shapes. The page is not shown
// here, so a test that needs pixels or a hosted widget has to show it first.
void tst_PageScript::init()
{
    m_boxes.clear();
    m_page = new GraphPage;
    m_page->resize(600, 400);
    QVERIFY(m_page->loadFile(m_pageFile));
    QVERIFY(m_page->SwitchPage(0));
}

void tst_PageScript::cleanup()
{
    // Null after the tests that close the page themselves, and deleting null does nothing.
    delete m_page;
    m_page = nullptr;
    // Lets the event loop handle what the deleted page left queued before the next page is made.
    QTest::qWait(10);
}

// Asks the database file through the separate sqlite3 program, which must be on the path, so the
// answer does not depend on the page's own connection. The arguments go as a list without a shell,
// so the SQL needs no extra quoting.
QString tst_PageScript::sqlite(const QString &sql) const
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {m_db, sql});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Two steps: the key gives a handle, as scripts use it, and the handle gives the pointer. With a
// key used twice, the first shape is the one expected, as with the hosts.
CGVDrawShape *tst_PageScript::shape(const QString &key) const
{
    return m_page->HandleShape(m_page->FindShapeWithKey1(key));
}

// Call this after inserting a shape into the loaded page. The new hosts must also be added to the
// engine, since a script finds a host by its name there.
void tst_PageScript::rebuildHosts()
{
    m_page->ClearShapeHosts();
    m_page->DoGenShapeHosts();
    for (CHMIShapeCompHost *host : m_page->ShapeHosts())
        m_page->Engine()->addObject(host);
}

// Keeps the texts of script events in the order the window lists them. The window lives through
// the whole run, so callers look at the last text or at the growth in number rather than at the
// total.
QStringList tst_PageScript::scriptEvents() const
{
    QStringList texts;
    for (const tagEventData &event : m_window->Events())
        if (event.name == QLatin1String("Run Script"))
            texts << event.text;
    return texts;
}

// Thirteen shapes give twelve hosts, as the second Twin gets none. The order of the names is the
// order in which shapes were inserted, with a group followed at once by its members.
void tst_PageScript::hostsOfThePage()
{
    QStringList names;
    for (CHMIShapeCompHost *host : m_page->ShapeHosts())
        names << host->HostName();
    // Depth first, one host per key, the first shape keeps it.
    QCOMPARE(names, QStringList({"Lamp", "Twin", "Speed", "app", "Outer", "InnerA", "Inner", "Deep", "List",
                                 "Chart", "Pic", "Btn"}));
    // The first Twin starts at 120 and the second at 180, so 120 tells which one the host holds.
    QCOMPARE(run(QStringLiteral("Twin.getLeft()")).toInt32(), 120);
    QCOMPARE(run(QStringLiteral("Deep.getLeft()")).toInt32(), 70);
    // The variable's host hides the shape's; the shape "app" replaces app.
    QCOMPARE(run(QStringLiteral("typeof Speed.getValue + typeof Speed.getWidth")).toString(),
             QStringLiteral("functionundefined"));
    // The shape runs from 300 to 350, so a width of 50 can only come from the shape and not from
    // the former global object.
    QCOMPARE(run(QStringLiteral("app.getWidth()")).toInt32(), 50);
    QVERIFY(run(QStringLiteral("form.FindShapeWithKey1('Lamp')")).toNumber() > 0);
    // A host's handle is the page's handle for its shape.
    QCOMPARE(run(QStringLiteral("Outer.FindShapeWithKey1InAllDepth('InnerA') == "
                                "form.FindShapeWithKeyInComp1(form.FindShapeWithKey1('Outer'), 'InnerA')"))
                 .toBool(),
             true);
}

// Each row runs on a freshly loaded page, so every script starts from Lamp at 10, 10 with size 100
// by 50. Results are compared as text, with several values joined by commas.
void tst_PageScript::slotFamilies_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("result");
    const auto box = QStringLiteral("[Lamp.getLeft(), Lamp.getTop(), Lamp.getWidth(), Lamp.getHeight()].join()");
    // The bracket form picks the slot by its signature, because plain Lamp.left is a property, as
    // the rows that assign to it show.
    QTest::newRow("left, right, width, height slots")
        << "[Lamp['left()'](), Lamp['right()'](), Lamp['width()'](), Lamp['height()']()].join()" << "10,110,100,50";
    QTest::newRow("position takes a size") << "Lamp.position(5, 6, 20, 30); " + box << "5,6,20,30";
    // The capital letter makes it another slot: four edges instead of corner and size. Edges 1, 2,
    // 31, 42 give a width of 31 - 1 = 30 and a height of 42 - 2 = 40.
    QTest::newRow("Position takes edges") << "Lamp.Position(1, 2, 31, 42); " + box << "1,2,30,40";
    QTest::newRow("Move") << "Lamp.Move(5, -3); " + box << "15,7,100,50";
    QTest::newRow("Move by nothing") << "Lamp.Move(0, 0); " + box << "10,10,100,50";
    QTest::newRow("MoveTo") << "Lamp.MoveTo(200, 100); " + box << "200,100,100,50";
    // Half the size is 50 by 25, so a centre at 100, 100 puts the corner at 50, 75.
    QTest::newRow("MoveCenterTo") << "Lamp.MoveCenterTo(100, 100); " + box << "50,75,100,50";
    // The centre 60, 35 stays put while the size doubles to 200 by 100, so the corner lands at 60
    // - 100 = -40 and 35 - 50 = -15. Negative positions are allowed.
    QTest::newRow("ScaleFromCenter") << "Lamp.ScaleFromCenter(2, 2); " + box << "-40,-15,200,100";
    // The fixed point is the shape's own top left corner, so the corner stays and only the width
    // doubles.
    QTest::newRow("ScaleShape about a point") << "Lamp.ScaleShape(2, 1, 10, 10); " + box << "10,10,200,50";
    QTest::newRow("RotateFromCenter") << "Lamp.RotateFromCenter(9000); Lamp.GetRotateAngle()" << "9000";
    // Assigning to angle turns the shape by the value instead of to it, so 9000 twice reads back
    // as 18000.
    QTest::newRow("angle adds up") << "Lamp.angle = 9000; Lamp.angle = 9000; Lamp.angle" << "18000";
    // The opposite edge stays: with the bottom at 60, a top of 20 leaves a height of 40. In the
    // next row the right edge stays at 110, so a left of 30 leaves 80.
    QTest::newRow("top stretches") << "Lamp.top = 20; " + box << "10,20,100,40";
    QTest::newRow("left stretches") << "Lamp.left = 30; " + box << "30,10,80,50";
    QTest::newRow("width moves the right edge") << "Lamp.width = 30; Lamp['right()']()" << "40";
    QTest::newRow("height moves the bottom") << "Lamp.height = 10; " + box << "10,10,100,10";
    // GetCaption still gives the text stored in the page file while the caption property gives the
    // one just set: the two read different values, and the row pins that down.
    QTest::newRow("caption quirk") << "Lamp.SetCaption('shown'); Lamp.GetCaption() + '|' + Lamp.caption"
                                   << "Cap|shown";
    QTest::newRow("keys 2 and 3") << "Lamp.SetKeyId2('k2'); Lamp.SetKeyId3('k3'); Lamp.GetKeyId2() + Lamp.GetKeyId3()"
                                  << "k2k3";
    // The script name Lamp keeps working after the key changes, since the host stays registered
    // under it, while the host's name property follows the new key.
    QTest::newRow("new key, same host") << "Lamp.SetKeyId1('Other'); Lamp.GetKeyId1() + Lamp.name + typeof Lamp"
                                        << "OtherOtherobject";
    QTest::newRow("visibility") << "Lamp.SetVisible(false); Lamp.IsVisible() + ',' + Lamp.visible" << "false,0";
    // The property is a number, and a value other than 0 or 1 such as 7 counts as visible.
    QTest::newRow("visible property") << "Lamp.visible = 0; Lamp.visible = 7; Lamp.IsVisible()" << "true";
    // 4294967301 is 2 to the power 32 plus 5, so the low 32 bits leave 5.
    QTest::newRow("line width cut to 32 bits") << "Lamp.SetLineWidth(4294967301); Lamp.GetLineWidth()" << "5";
    QTest::newRow("booleans")
        << "Lamp.SetItalic(true); Lamp.SetUnderline(true); Lamp.SetShadow(true); Lamp.SetNullPen(true); "
           "Lamp.SetTransparent(false); [Lamp.GetItalic(), Lamp.GetUnderline(), Lamp.GetShadow(), Lamp.GetNullPen(), "
           "Lamp.GetTransparent()].join()"
        << "true,true,true,true,false";
    // Also shows that properties and slots share their values: lineType reads back the pen style
    // 2, fillType the brush type 3, and GetLineWidth the 4 assigned to lineWidth.
    QTest::newRow("integers")
        << "Lamp.SetPenStyle(2); Lamp.SetPointSize(14); Lamp.SetFontHeight(20); Lamp.SetFontWeight(700); "
           "Lamp.SetBrushType(3); Lamp.lineWidth = 4; [Lamp.GetPenStyle(), Lamp.GetPointSize(), Lamp.GetFontHeight(), "
           "Lamp.GetFontWeight(), Lamp.GetBrushType(), Lamp.lineType, Lamp.fillType, Lamp.GetLineWidth()].join()"
        << "2,14,20,700,3,2,3,4";
    QTest::newRow("face name") << "Lamp.SetFaceName('Mono'); Lamp.GetFaceName()" << "Mono";
    // The range is set before the value, and 20 is cut to the maximum of 10.
    QTest::newRow("value kept in range")
        << "Lamp.SetMinValue(0); Lamp.SetMaxValue(10); Lamp.SetCurrentValue(20); "
           "[Lamp.GetCurrentValue(), Lamp.GetMinValue(), Lamp.GetMaxValue()].join()"
        << "10,0,10";
    // A second add under an id already taken returns false and leaves the first value, 7, in
    // place.
    QTest::newRow("int user property once")
        << "[Lamp.AddIntUserProperty(10050, 7, 'n'), Lamp.AddIntUserProperty(10050, 9, 'n'), "
           "Lamp.GetPropIntValue(10050)].join()"
        << "true,false,7";
    QTest::newRow("bool user property") << "Lamp.AddboolUserProperty(10051, true, 'b'); Lamp.GetPropboolValue(10051)"
                                        << "true";
    // Put returns true, which the plus sign joins to the text read back, hence truexyz.
    QTest::newRow("string user property")
        << "Lamp.AddStringUserProperty(10052, 'abc', 's'); Lamp.PutPropStringValue(10052, 'xyz') + "
           "Lamp.GetPropStringValue(10052)"
        << "truexyz";
    QTest::newRow("float user property") << "Lamp.AddFloatUserProperty(10053, 1.5, 'f'); Lamp.GetPropFloatValue(10053)"
                                         << "1.5";
    // 2.25 and 4.75 are exact in binary, so comparing them as text meets no rounding. The same
    // goes for 1.5 in the row above.
    QTest::newRow("double user property")
        << "Lamp.AddDoubleUserProperty(10054, 2.25, 'd'); Lamp.PutPropDoubleValue(10054, 4.75); "
           "Lamp.GetPropDoubleValue(10054)"
        << "4.75";
    QTest::newRow("put int by id") << "Lamp.PutPropIntValue(1701, 6); Lamp.GetLineWidth()" << "6";
    // Reading an id the shape does not have is no script error: each getter gives the zero value
    // of its type. The empty string shows as nothing between two commas.
    QTest::newRow("absent ids give zeros")
        << "[Lamp.GetPropIntValue(19999), Lamp.GetPropStringValue(19999), Lamp.GetPropboolValue(19999), "
           "Lamp.GetPropDoubleValue(19999), Lamp.GetPropFloatValue(19999)].join()"
        << "0,,false,0,0";
    // Calls meant for groups, links, tables, lists or players exist on a plain shape's host too
    // and answer 0 or an empty text. The comma at the end is that last empty text.
    QTest::newRow("kind operations on a plain shape")
        << "[Lamp.GetCompCount(), Lamp.FromNode(), Lamp.TableGetRowCount(), Lamp.ListGetItemCount(), "
           "Lamp.CurrentFrame(), Lamp.GetShapeAt(0), Lamp.TableGetCellText(0, 0)].join()"
        << "0,0,0,0,0,0,";
}

void tst_PageScript::slotFamilies()
{
    QFETCH(QString, script);
    QFETCH(QString, result);
    const QScriptValue v = run(script);
    // Checked before the value, so a failing row prints the script's own error message.
    QVERIFY2(!v.isError(), qPrintable(v.toString()));
    QCOMPARE(v.toString(), result);
}

void tst_PageScript::coloursTravelAsRgb()
{
    CGVDrawShape *lamp = shape(QStringLiteral("Lamp"));
    QCOMPARE(run(QStringLiteral("Lamp.type()")).toInt32(), int(lamp->GetObjIdentifier()));
    // Red goes into the high byte: 0x12, 0x34, 0x56 are stored as 0x123456.
    run(QStringLiteral("Lamp.backColor = QColor(0x12, 0x34, 0x56)"));
    QCOMPARE(quint32(lamp->GetBkColor()), 0x123456u);
    run(QStringLiteral("Lamp.SetFontColor(QColor(1, 2, 3)); Lamp.patColor = QColor(4, 5, 6)"));
    QCOMPARE(quint32(lamp->GetFontColor()), 0x010203u);
    QCOMPARE(quint32(lamp->GetPatternColor()), 0x040506u);
    // An invalid colour is stored as black.
    run(QStringLiteral("Lamp.SetLineColor(QColor(256, 0, 0))"));
    QCOMPARE(quint32(lamp->GetLineColor()), 0u);
    const QColor back = qvariant_cast<QColor>(run(QStringLiteral("Lamp.GetBkColor()")).toVariant());
    QCOMPARE(back, QColor(0x12, 0x34, 0x56));
    // The stored colour holds no transparency here, so it comes back to the script fully opaque.
    QCOMPARE(back.alpha(), 255);
    // An absent id gives black, the colour counterpart of the zeros in slotFamilies_data.
    QCOMPARE(qvariant_cast<QColor>(run(QStringLiteral("Lamp.GetPropColorValue(19999)")).toVariant()), QColor(Qt::black));
    // This call takes the colour as a plain number, while the put below takes a QColor. Both read
    // back as a QColor.
    run(QStringLiteral("Lamp.AddColorUserProperty(10060, 0x112233, 'c')"));
    QCOMPARE(qvariant_cast<QColor>(run(QStringLiteral("Lamp.GetPropColorValue(10060)")).toVariant()),
             QColor(0x11, 0x22, 0x33));
    QCOMPARE(run(QStringLiteral("Lamp.PutPropColorValue(10060, QColor(7, 8, 9))")).toBool(), true);
    QCOMPARE(qvariant_cast<QColor>(run(QStringLiteral("Lamp.GetPropColorValue(10060)")).toVariant()),
             QColor(7, 8, 9));
}

void tst_PageScript::pixelsFollowScripts()
{
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    QImage before = grab();
    // The sample points lie 10 or 5 pixels inside the shapes' left edges, clear of their outlines:
    // 20, 20 in Lamp and 125, 20 in the first Twin.
    QCOMPARE(pixel(before, 20, 20), 0xFF0000u);
    QCOMPARE(pixel(before, 125, 20), 0x00FF00u);
    m_page->RunCode(QStringLiteral("Lamp.backColor = QColor(0, 0, 255);\n"
                                   "Twin.SetVisible(false);\n"
                                   "Deep.MoveTo(400, 100);\n"
                                   "form.UpdateCanvas();"),
                    true);
    // The list belongs to the window shared by all tests, so an event left there by an earlier
    // test would fail this line as well.
    QVERIFY(scriptEvents().isEmpty());
    QImage after = grab();
    QCOMPARE(pixel(after, 20, 20), 0x0000FFu);
    // White is the bare page where the hidden Twin was.
    QCOMPARE(pixel(after, 125, 20), 0xFFFFFFu);
    // The second shape of the key was never the host's.
    QCOMPARE(pixel(after, 185, 20), 0x00FF00u);
    // Deep's old place, from 70 to 120 across, is empty, and its new place starting at 400 has its
    // colour: a member of a nested group moves on its own.
    QCOMPARE(pixel(after, 75, 105), 0xFFFFFFu);
    QCOMPARE(pixel(after, 405, 105), 0x00FFFFu);
}

void tst_PageScript::groupsOnThePage()
{
    CGVPage *page = m_page->GetCurPage();
    // The page's own list counts a group as one entry, without its members. The checks below are
    // relative to this number.
    const int top = int(page->count());
    auto *outer = static_cast<CGVGroupShape *>(shape(QStringLiteral("Outer")));
    // Fetched while the shape is still on the page, to compare it with the group's member after
    // the move.
    CGVDrawShape *appShape = shape(QStringLiteral("app"));
    QCOMPARE(run(QStringLiteral("Outer.GetCompCount()")).toInt32(), 2);
    QCOMPARE(run(QStringLiteral("form.XPos(Outer.FindShapeWithKey1InAllDepth('Deep'))")).toInt32(), 70);
    QCOMPARE(run(QStringLiteral("Outer.FindShapeWithKey1InAllDepth('Outer') == form.FindShapeWithKey1('Outer')"))
                 .toBool(),
             true);
    QCOMPARE(run(QStringLiteral("Outer.FindShapeWithKey1InAllDepth('Nothing')")).toInt32(), 0);
    // Moved from the page into the group: in one list only.
    QCOMPARE(run(QStringLiteral("var hApp = form.FindShapeWithKey1('app'); Outer.AddShape(hApp)")).toInt32(), 0);
    QCOMPARE(int(page->count()), top - 1);
    QCOMPARE(outer->GetCompCount(), 3ul);
    QCOMPARE(outer->GetObj(2), appShape);
    // Members are numbered from 0, and a new one goes to the end, behind InnerA and Inner. The
    // script variable hApp was set by an earlier call and still holds its handle.
    QCOMPARE(run(QStringLiteral("Outer.GetShapeIndex(hApp)")).toInt32(), 2);
    // Out of the group again, the shape stays with the page and its host works.
    run(QStringLiteral("Outer.RemoveShape(hApp)"));
    QCOMPARE(outer->GetCompCount(), 2ul);
    QCOMPARE(run(QStringLiteral("app.getWidth()")).toInt32(), 50);
    // Back in from the loose shapes, then taken by index; a bad index changes nothing.
    run(QStringLiteral("Outer.AddShape(form.FindShapeWithKey1('Lamp')); Outer.RemoveShape2(9)"));
    // Two members plus Lamp make three, so the index 9 removed nothing.
    QCOMPARE(outer->GetCompCount(), 3ul);
    QCOMPARE(run(QStringLiteral("Outer.RemoveShape2(2)")).toBool(), true);
    QCOMPARE(outer->GetCompCount(), 2ul);
    // A group never goes into itself or into a member of its own.
    run(QStringLiteral("Inner.AddShape(form.FindShapeWithKey1('Outer')); Outer.AddShape(form.FindShapeWithKey1('Outer'))"));
    QCOMPARE(outer->GetCompCount(), 2ul);
    // Two fewer than at the start: app and Lamp left the page's list on entering the group, and
    // taking them out of the group did not put them back.
    QCOMPARE(int(page->count()), top - 2);
    run(QStringLiteral("Outer.RemoveAllShapes()"));
    QCOMPARE(outer->GetCompCount(), 0ul);
    // Members taken out are not freed: their hosts still answer.
    QCOMPARE(run(QStringLiteral("Deep.getLeft()")).toInt32(), 70);
}

// A host may outlive its shape. After the deletion, calls through it must neither fail nor touch
// freed memory.
void tst_PageScript::hostOfADeletedShape()
{
    CGVPage *page = m_page->GetCurPage();
    CGVDrawShape *twin = shape(QStringLiteral("Twin"));
    // Taken out of the page before the delete, otherwise the page would keep a pointer to a freed
    // shape.
    page->RemoveShape(twin);
    delete twin;
    const QScriptValue v = run(QStringLiteral("Twin.Move(5, 5); Twin.top = 1; Twin.SetVisible(false); "
                                              "[Twin.getLeft(), Twin['width()'](), Twin.visible, Twin.GetKeyId1()].join()"));
    QVERIFY2(!v.isError(), qPrintable(v.toString()));
    // The writes have no effect and the reads give defaults: 0 for left and width, 1 for visible
    // although the script had just set it to false, and an empty key.
    QCOMPARE(v.toString(), QStringLiteral("0,0,1,"));
}

void tst_PageScript::linkOnThePage()
{
    CGVDrawShape *lamp = shape(QStringLiteral("Lamp"));
    CGVDrawShape *twin = shape(QStringLiteral("Twin"));
    auto *link = new CGVLinkShape;
    link->SetKeyId1(QStringLiteral("Wire"));
    m_page->GetCurPage()->InsertObject(link);
    // End 1 is what scripts read as FromNode. End 0, connected further down, is ToNode.
    link->ConnectToNode(1, lamp);
    rebuildHosts();
    QCOMPARE(run(QStringLiteral("Wire.FromNode() == form.FindShapeWithKey1('Lamp')")).toBool(), true);
    // An end that is not connected answers 0, for the node as well as for the port.
    QCOMPARE(run(QStringLiteral("Wire.ToNode()")).toInt32(), 0);
    QCOMPARE(run(QStringLiteral("Wire.ToPort()")).toInt32(), 0);
    link->ConnectToNode(0, twin);
    QCOMPARE(run(QStringLiteral("Wire.ToNode() == form.FindShapeWithKey1('Twin')")).toBool(), true);
    // Each call hands the script a new point object with numeric x and y. A thousand rounds with
    // both ends connected check that this holds on repeated calls too.
    QCOMPARE(run(QStringLiteral("var n = 0; for (var i = 0; i < 1000; ++i) "
                                "if (typeof Wire.FromPort().x == 'number' && typeof Wire.ToPort().y == 'number') ++n; n"))
                 .toInt32(),
             1000);
    QCOMPARE(run(QStringLiteral("Wire.GetShapeAt(0)")).toInt32(), 0);
}

void tst_PageScript::listRunsSqlTwice()
{
    // Needed before Table() is asked for, since the table widget does not exist until the page has
    // been painted.
    showPage();
    auto *list = static_cast<CHMITableWidgetShape *>(shape(QStringLiteral("List")));
    QTableWidget *table = list->Table();
    QVERIFY(table);
    m_page->RunCode(QStringLiteral("List.RunSql('SELECT id, v FROM Readings ORDER BY id')"), false);
    QCOMPARE(table->rowCount(), 6);
    QCOMPARE(table->columnCount(), 2);
    m_page->RunCode(QStringLiteral("List.RunSql('SELECT v FROM Readings WHERE id >= 5 ORDER BY id')"), false);
    // The second result from row 0, nothing left of the first.
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->columnCount(), 1);
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("v"));
    // Row 2 existed after the first query and is gone after the second, so its text is empty: e,
    // f, nothing, and a count of 2.
    QCOMPARE(run(QStringLiteral("[List.ListGetItemText(0, 0), List.ListGetItemText(1, 0), List.ListGetItemText(2, 0), "
                                "List.ListGetItemCount()].join()"))
                 .toString(),
             QStringLiteral("e,f,,2"));
    // The same query run outside the page confirms what the list shows.
    QCOMPARE(sqlite(QStringLiteral("SELECT group_concat(v, ',') FROM (SELECT v FROM Readings WHERE id >= 5 ORDER BY id)")),
             QStringLiteral("e,f"));
}

void tst_PageScript::historyStaysUnchanged_data()
{
    QTest::addColumn<QString>("statement");
    QTest::newRow("drop") << "DROP TABLE Readings";
    QTest::newRow("delete") << "DELETE FROM Readings";
    QTest::newRow("insert") << "INSERT INTO Readings VALUES(9, 'z')";
    // The first statement is a harmless SELECT, so the second one must not slip through behind it.
    QTest::newRow("two statements") << "SELECT 1; DELETE FROM Readings";
    QTest::newRow("attach") << "ATTACH DATABASE 'other.db' AS o";
}

void tst_PageScript::historyStaysUnchanged()
{
    QFETCH(QString, statement);
    // The dump holds the tables and all their rows as text, so one comparison covers changes of
    // structure and of content.
    const QString before = sqlite(QStringLiteral(".dump"));
    // The statement sits in double quotes inside the script because some rows carry single quotes
    // of their own, such as 'z'.
    m_page->RunCode(QStringLiteral("List.RunSql(\"%1\")").arg(statement), false);
    QCOMPARE(sqlite(QStringLiteral(".dump")), before);
    // Two empty dumps would match as well, so the count proves that the table is really there with
    // its six rows.
    QCOMPARE(sqlite(QStringLiteral("SELECT count(*) FROM Readings")), QStringLiteral("6"));
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("other.db"))));
}

// Each row starts from a table of 3 rows and 2 columns holding row * 10 + column, which
// listOperations fills in. Cells are addressed row first, so row 2, column 1 shows 21.00.
void tst_PageScript::listOperations_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("result");
    QTest::newRow("cells with two decimals") << "[List.ListGetItemText(2, 1), List.ListGetItemText(0, 0)].join()"
                                             << "21.00,0.00";
    // Adding returns the new number of rows, 4, and writes the text to the first cell. The second
    // cell stays empty.
    QTest::newRow("add a row") << "[List.ListAddRow('new'), List.ListGetItemText(3, 0), List.ListGetItemText(3, 1)].join()"
                               << "4,new,";
    // The former row 0 moves down to row 1 with its 0.00, and the count becomes 4.
    QTest::newRow("insert at 0") << "[List.ListInsertItem(0, 'first'), List.ListGetItemText(0, 0), "
                                    "List.ListGetItemText(1, 0), List.ListGetItemCount()].join()"
                                 << "1,first,0.00,4";
    // With three rows, position 9 is refused: the call returns 0 and the count stays 3.
    QTest::newRow("insert past the end") << "[List.ListInsertItem(9, 'x'), List.ListGetItemCount()].join()" << "0,3";
    QTest::newRow("delete all cells keeps the rows")
        << "List.ListDeleteAllItems(); [List.ListGetItemCount(), List.ListGetItemText(0, 0)].join()" << "3,";
    QTest::newRow("set text of an empty cell")
        << "List.ListDeleteAllItems(); List.ListSetItemText(1, 1, 'x'); List.ListGetItemText(1, 1)" << "x";
    QTest::newRow("set text of a cell") << "List.ListSetItemText(1, 0, 'y'); List.ListGetItemText(1, 0)" << "y";
    QTest::newRow("outside the table nothing happens")
        << "List.ListSetItemText(9, 0, 'x'); List.ListSetItemText(0, -1, 'x'); List.ListDeleteItem(9); "
           "List.ListDeleteItem(-1); [List.ListGetItemText(9, 0), List.ListGetItemText(-1, 0), "
           "List.ListGetItemCount()].join()"
        << ",,3";
    // The rows below move up, so row 0 now shows the old row 1, which is 1 * 10 + 0 = 10.00.
    QTest::newRow("delete a row") << "List.ListDeleteItem(0); [List.ListGetItemCount(), List.ListGetItemText(0, 0)].join()"
                                  << "2,10.00";
    QTest::newRow("no current row") << "List.ListGetCurSel()" << "-1";
    // The column calls leave the cells alone: column 1 still shows 1.00, and the test checks after
    // each row that there are two columns.
    QTest::newRow("columns stay") << "List.ListInsertColumn(0, 'x'); List.ListDeleteColumn(0); List.ListGetItemText(0, 1)"
                                  << "1.00";
}

void tst_PageScript::listOperations()
{
    showPage();
    QFETCH(QString, script);
    QFETCH(QString, result);
    // DefineData and SetData fill a buffer, and UpdateSimpleChart then writes it to the table.
    run(QStringLiteral("List.DefineData(3, 2); for (var r = 0; r < 3; ++r) for (var c = 0; c < 2; ++c) "
                       "List.SetData(r, c, r * 10 + c); List.UpdateSimpleChart();"));
    const QScriptValue v = run(script);
    QVERIFY2(!v.isError(), qPrintable(v.toString()));
    QCOMPARE(v.toString(), result);
    auto *list = static_cast<CHMITableWidgetShape *>(shape(QStringLiteral("List")));
    QCOMPARE(list->Table()->columnCount(), 2);
}

void tst_PageScript::simpleChartOnAList()
{
    showPage();
    auto *list = static_cast<CHMITableWidgetShape *>(shape(QStringLiteral("List")));
    QTableWidget *table = list->Table();
    // Updating twice must give the same table as updating once, so nothing may be appended. Values
    // that were defined but not set show as 0.00.
    run(QStringLiteral("List.DefineData(2, 3); List.SetColText(1, ''); List.UpdateSimpleChart(); "
                       "List.UpdateSimpleChart();"));
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->columnCount(), 3);
    QCOMPARE(table->item(1, 2)->text(), QStringLiteral("0.00"));
    // A header that was never set reads Column0, while one set to an empty text falls back to
    // Column 1, with a space.
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("Column0"));
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("Column 1"));
    QVERIFY(table->styleSheet().startsWith(QStringLiteral("QTableWidget{background-color:rgb(")));
    // No rows: headers and empty cells, no styles, the row count as it was.
    table->setStyleSheet(QString());
    run(QStringLiteral("List.DefineData(0, 2); List.UpdateSimpleChart();"));
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->columnCount(), 2);
    QVERIFY(!table->item(0, 0));
    QVERIFY(table->styleSheet().isEmpty());
}

void tst_PageScript::simpleChartOnABusinessChart()
{
    auto *chart = static_cast<CHMIChartShape *>(shape(QStringLiteral("Chart")));
    run(QStringLiteral("Chart.DefineData(2, 3); Chart.SetColText(0, 'North'); Chart.SetRowText(1, 'May');"
                       "Chart.SetData(1, 2, 5); Chart.SetData(0, 0, 7); Chart.SetYRange(0, 50);"
                       "Chart.SetColColor(1, QColor(0, 0, 255)); Chart.UpdateSimpleChart();"));
    // Called on the class, without a host: there is one buffer for all hosts, so it can be read
    // here after a script filled it through Chart.
    CGVPChartData *data = CHMIShapeCompHost::ChartData();
    QVERIFY(data);
    // Values are stored row by row: row 1, column 2 with three columns is 1 * 3 + 2 = 5.
    QCOMPARE(data->m_values.at(5), 5.0);
    QCOMPARE(quint32(data->GetColColor(1)), 0x0000FFu);
    QtCharts::QChart *qchart = chart->getChart().data();
    QVERIFY(qchart);
    QtCharts::QAbstractBarSeries *series = nullptr;
    // Stops at the first bar series. The cast gives null for another kind of series, so the
    // pointer ends up null if there is none.
    for (QtCharts::QAbstractSeries *s : qchart->series())
        if ((series = qobject_cast<QtCharts::QAbstractBarSeries *>(s)))
            break;
    QVERIFY(series);
    // Columns become bar sets and rows become the values within them. So SetData(1, 2, 5) is read
    // back as value 1 of set 2.
    QCOMPARE(series->barSets().size(), 3);
    QCOMPARE(series->barSets().at(0)->label(), QStringLiteral("North"));
    QCOMPARE(series->barSets().at(0)->at(0), 7.0);
    QCOMPARE(series->barSets().at(2)->at(1), 5.0);
    QCOMPARE(series->barSets().at(1)->color(), QColor(0, 0, 255));
}

void tst_PageScript::anotherPageDropsTheBuffer()
{
    // Lamp is a plain rectangle, yet defining data through its host creates the shared buffer.
    run(QStringLiteral("Lamp.DefineData(1, 1)"));
    QVERIFY(CHMIShapeCompHost::ChartData());
    GraphPage other;
    QVERIFY(other.loadFile(m_pageFile));
    QVERIFY(other.SwitchPage(0));
    QVERIFY(!CHMIShapeCompHost::ChartData());
    // Setting a value without a buffer does nothing. In particular it does not bring the buffer
    // back.
    run(QStringLiteral("Lamp.SetData(0, 0, 3)"));
    QVERIFY(!CHMIShapeCompHost::ChartData());
}

// The grid starts with 3 columns and 4 rows. Table calls take the column before the row, the other
// way round from the list calls, so 2, 3 is the last cell.
void tst_PageScript::tableShape_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("result");
    QTest::newRow("counts") << "[Grid.TableGetColCount(), Grid.TableGetRowCount()].join()" << "3,4";
    QTest::newRow("init") << "Grid.TableInit(5, 2); [Grid.TableGetColCount(), Grid.TableGetRowCount()].join()" << "5,2";
    QTest::newRow("cell text") << "Grid.TableSetCellText(2, 3, 'x'); Grid.TableGetCellText(2, 3)" << "x";
    QTest::newRow("choice text") << "Grid.TableSetChoiceText(0, 1, 'a;b'); Grid.TableGetChoiceText(0, 1)" << "a;b";
    // Column 3 is one past the last and row -1 is before the first. Writing there is ignored, and
    // reading gives an empty text.
    QTest::newRow("outside the table")
        << "Grid.TableSetCellText(3, 0, 'x'); Grid.TableSetCellText(0, -1, 'x'); Grid.TableGetCellText(3, 0)" << "";
    // The arguments are column, row, count and a flag that is true for rows: 4 + 2 = 6 rows. With
    // false, the next row adds a column instead.
    QTest::newRow("insert rows") << "Grid.TableInsertRowCol(0, 1, 2, true); Grid.TableGetRowCount()" << "6";
    QTest::newRow("insert columns") << "Grid.TableInsertRowCol(1, 0, 1, false); Grid.TableGetColCount()" << "4";
    QTest::newRow("no delete without a selection") << "Grid.TableDeleteRowCol(0, 0, 0, 0, true); Grid.TableGetRowCount()"
                                                   << "4";
    // Zero is refused like a negative count: TableInit(2, 0) leaves the size and the text in place
    // too.
    QTest::newRow("init refuses negative counts")
        << "Grid.TableSetCellText(0, 0, 'kept'); Grid.TableInit(-1, 3); Grid.TableInit(2, 0);"
           "[Grid.TableGetColCount(), Grid.TableGetRowCount(), Grid.TableGetCellText(0, 0)].join()"
        << "3,4,kept";
    // The text put in row 0 is found in row 1 afterwards, which shows that the new row went in
    // above it.
    QTest::newRow("insert at a negative row inserts at the top")
        << "Grid.TableSetCellText(0, 0, 'top'); Grid.TableInsertRowCol(0, -5, 1, true);"
           "[Grid.TableGetRowCount(), Grid.TableGetCellText(0, 1)].join()"
        << "5,top";
    QTest::newRow("negative count inserts nothing")
        << "Grid.TableInsertRowCol(0, 1, -3, true); Grid.TableInsertRowCol(-2, 0, -1, false);"
           "[Grid.TableGetColCount(), Grid.TableGetRowCount()].join()"
        << "3,4";
    // The text in the last old column keeps its place at column 2, so the two new ones came after
    // it, making 3 + 2 = 5.
    QTest::newRow("columns past the end append")
        << "Grid.TableSetCellText(2, 0, 'last'); Grid.TableInsertRowCol(30000, 0, 2, false);"
           "[Grid.TableGetColCount(), Grid.TableGetCellText(2, 0)].join()"
        << "5,last";
}

void tst_PageScript::tableShape()
{
    QFETCH(QString, script);
    QFETCH(QString, result);
    auto *grid = new GVXNewTableShape;
    grid->PositionShape(GVPRect(10, 300, 100, 390));
    grid->SetKeyId1(QStringLiteral("Grid"));
    grid->init(3, 4);
    m_page->GetCurPage()->InsertObject(grid);
    rebuildHosts();
    const QScriptValue v = run(script);
    QVERIFY2(!v.isError(), qPrintable(v.toString()));
    QCOMPARE(v.toString(), result);
}

void tst_PageScript::tableRowsGoOnlyWhileSelected()
{
    auto *grid = new GVXNewTableShape;
    grid->SetKeyId1(QStringLiteral("Grid"));
    grid->init(3, 4);
    m_page->GetCurPage()->InsertObject(grid);
    rebuildHosts();
    // The bold range runs to 5, 5 in a table of 3 by 4. It is cut to the cells that exist, so the
    // last cell 2, 3 still turns bold.
    run(QStringLiteral("Grid.TableChangeCellBackColor(0, 0, 1, 1, QColor(1, 2, 3));"
                       "Grid.TableChangeCellFontBold(1, 1, 5, 5, true); Grid.TableMergeRange(0, 0, 1, 1);"
                       "Grid.TableSetCellEditing(2, 3, 2, 3, false); Grid.TableChangeCellFontFaceName(0, 0, 0, 0, 'Mono')"));
    QCOMPARE(quint32(grid->GetCell(1, 1)->m_crFill), 0x010203u);
    // Untouched cells keep the new table's banding.
    QCOMPARE(quint32(grid->GetCell(2, 2)->m_crFill), 0xD0D8E8u);
    QCOMPARE(grid->GetCell(2, 3)->m_nWeight, 700);
    QCOMPARE(grid->GetCell(2, 3)->m_nEditMode, 0);
    // The first cell of a merged range carries the span, and the others are marked as merged.
    QCOMPARE(grid->GetCell(0, 0)->m_nColSpan, 2);
    QCOMPARE(grid->GetCell(1, 1)->m_bMerged, 1);
    QCOMPARE(grid->GetCell(0, 0)->m_strFaceName, QStringLiteral("Mono"));
    // A selection has to exist for a deletion to work, but it need not be the row named: cell 0, 0
    // is selected and the call names row 2. The rows go from 4 to 3.
    grid->SelectRange(0, 0, 0, 0);
    run(QStringLiteral("Grid.TableDeleteRowCol(0, 2, 0, 2, true)"));
    QCOMPARE(grid->GetRows(), 3);
    // The view's unmarking drops the selection: nothing more goes.
    grid->ResetAllSelection();
    run(QStringLiteral("Grid.TableDeleteRowCol(1, 0, 1, 0, false)"));
    QCOMPARE(grid->GetColumns(), 3);
    // A deletion ends the selection; the table's last column always stays.
    for (int i = 0; i < 3; ++i) {
        // Selected anew in each round because the deletion before it ended the selection. The
        // columns go from 3 to 2 to 1, and the third round changes nothing.
        grid->SelectRange(0, 0, 0, 0);
        run(QStringLiteral("Grid.TableDeleteRowCol(0, 0, 0, 0, false)"));
    }
    QCOMPARE(grid->GetColumns(), 1);
}

// Edges given right to left or bottom to top hold no cell.
void tst_PageScript::tableReversedEdgesChangeNothing()
{
    auto *grid = new GVXNewTableShape;
    grid->SetKeyId1(QStringLiteral("Grid"));
    grid->init(3, 3);
    m_page->GetCurPage()->InsertObject(grid);
    rebuildHosts();
    // Covers edges reversed in both directions and in one alone: 0, 2 to 2, 0 runs upwards only,
    // and 1, 0 to 0, 2 runs leftwards only. Each of them must have no effect.
    const QScriptValue v = run(QStringLiteral("Grid.TableChangeCellBackColor(2, 1, 0, 0, QColor(1, 2, 3));"
                                              "Grid.TableChangeCellFontBold(0, 2, 2, 0, true);"
                                              "Grid.TableMergeRange(2, 2, 1, 1); Grid.TableMergeRange(1, 0, 0, 2);"));
    QVERIFY2(!v.isError(), qPrintable(v.toString()));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const GVPCell *cell = grid->GetCell(c, r);
            QVERIFY(quint32(cell->m_crFill) != 0x010203u);
            QVERIFY(cell->m_nWeight != 700);
            QCOMPARE(cell->m_bMerged, 0);
            QCOMPARE(cell->m_nColSpan, 1);
            QCOMPARE(cell->m_nRowSpan, 1);
        }
    // The same calls in order do their work.
    run(QStringLiteral("Grid.TableChangeCellBackColor(0, 0, 2, 1, QColor(1, 2, 3)); Grid.TableMergeRange(1, 1, 2, 2);"));
    // Cell 2, 1 is the far corner of the filled range, so the end edges belong to it.
    QCOMPARE(quint32(grid->GetCell(2, 1)->m_crFill), 0x010203u);
    QCOMPARE(grid->GetCell(1, 1)->m_nColSpan, 2);
}

// A page script formats a table; the page shows it.
void tst_PageScript::tableScriptShowsInTheGrab()
{
    auto *grid = new GVXNewTableShape;
    // Placed where no other shape lies: the top row of shapes ends at 60, the groups end at 120
    // across and the list begins at 200 down.
    grid->Create(GVPRect(130, 70, 310, 190), 3, 3, QString());
    grid->SetKeyId1(QStringLiteral("Grid"));
    m_page->GetCurPage()->InsertObject(grid);
    grid->updateTableObject();
    rebuildHosts();
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    // Red pixels in a grab: the page's own, and one cell more after the script.
    auto red = [](const QImage &image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += pixel(image, x, y) == 0xFF0000u;
        return n;
    };
    // Lamp is red as well, so the pixels are counted before the script and the difference is what
    // matters.
    const int before = red(grab());
    m_page->RunCode(QStringLiteral("Grid.TableChangeCellBackColor(1, 1, 1, 1, QColor(255, 0, 0));"
                                   "Grid.TableSetCellText(0, 0, 'on'); Grid.TableMergeRange(0, 2, 2, 2);"
                                   "form.UpdateCanvas();"),
                    true);
    QCOMPARE(quint32(grid->GetCell(1, 1)->m_crFill), 0xFF0000u);
    QCOMPARE(grid->GetCellText(0, 0), QStringLiteral("on"));
    QCOMPARE(grid->GetCell(0, 2)->getColumnSpan(), 3);
    // One cell's fill, less its borders: most of its area.
    const GVPRect cell = grid->GetCell(1, 1)->GetCurrentBoundRect();
    // Takes 4 pixels off each dimension for borders and asks for half of the rest, which leaves
    // room for drawing differences. A cell of 60 by 40 would need more than 56 * 36 / 2 = 1008 new
    // red pixels.
    QVERIFY(red(grab()) - before > (cell.right - cell.left - 4) * (cell.bottom - cell.top - 4) / 2);
}

void tst_PageScript::picturesFromTheMediaFolder()
{
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    m_page->RunCode(QStringLiteral("Pic.SetNormalImage('blue.png'); form.UpdateCanvas();"), true);
    // The point 420, 30 is the middle of Pic, which covers 400 to 440 and 10 to 50.
    QCOMPARE(pixel(grab(), 420, 30), 0x0000FFu);
    // A name that leaves the media folder loads nothing.
    m_page->RunCode(QStringLiteral("Pic.SetClickImage('../secret.png'); form.UpdateCanvas();"), true);
    auto *picture = static_cast<CGVImageShape *>(shape(QStringLiteral("Pic")));
    // The refused name also clears the blue picture shown before, so the shape ends up with no
    // graphic at all.
    QVERIFY(picture->GetGraphic().isNull());
    QVERIFY(pixel(grab(), 420, 30) != 0x00FF00u);
    auto *button = static_cast<CGVImageButtonShape *>(shape(QStringLiteral("Btn")));
    m_page->RunCode(QStringLiteral("Btn.SetNormalImage('blue.png'); Btn.SetClickImage('../secret.png');"), true);
    QCOMPARE(button->m_pictures.m_strFirst, QStringLiteral("blue.png"));
    QVERIFY(button->m_pictures.m_pFirst && !button->m_pictures.m_pFirst->isNull());
    // For a button, the refused picture is an object without content, and the first picture stays
    // loaded.
    QVERIFY(button->m_pictures.m_pSecond && button->m_pictures.m_pSecond->isNull());
}

void tst_PageScript::playersTakeOnlyMediaFiles()
{
    auto *gif = new CHMIGifWidgetShape;
    gif->PositionShape(GVPRect(320, 100, 380, 160));
    gif->SetKeyId1(QStringLiteral("Anim"));
    // Given before the page is shown, so that the movie made by the first paint already has its
    // file.
    gif->PutPropStringValue(1100, QStringLiteral("blue.png"));
    auto *video = new CHMIMediaWidgetShape;
    video->PositionShape(GVPRect(400, 100, 460, 160));
    video->SetKeyId1(QStringLiteral("Video"));
    m_page->GetCurPage()->InsertObject(gif);
    m_page->GetCurPage()->InsertObject(video);
    rebuildHosts();
    showPage();
    QMovie *movie = gif->GetMovie();
    QVERIFY(movie);
    // Canonical paths are compared because the temporary folder may be reached through a symbolic
    // link.
    const QString inside = QFileInfo(m_dir.filePath(QStringLiteral("resfiles/blue.png"))).canonicalFilePath();
    QCOMPARE(QFileInfo(movie->fileName()).canonicalFilePath(), inside);
    // Names that leave the media folder or name nothing change nothing.
    run(QStringLiteral("Anim.SetFileName('../secret.png'); Anim.SetFileName('missing.gif'); Anim.SetFileName('')"));
    QCOMPARE(QFileInfo(movie->fileName()).canonicalFilePath(), inside);
    run(QStringLiteral("Anim.Stop(); Anim.SetFileName('blue.png'); Anim.JumpToFrame(0)"));
    // Neither a new file name nor a jump to a frame starts a stopped movie again.
    QCOMPARE(movie->state(), QMovie::NotRunning);
    QCOMPARE(run(QStringLiteral("Anim.CurrentFrame()")).toInt32(), 0);
    // A video has no frames to count; players ignore the other kind's calls.
    QCOMPARE(run(QStringLiteral("Video.CurrentFrame(); Video.NextFrame(); Video.Play(); Video.Stop(); "
                                "Video.CurrentFrame()")).toInt32(),
             0);
    QCOMPARE(run(QStringLiteral("Lamp.Play(); Lamp.SetFileName('blue.png'); Lamp.CurrentFrame()")).toInt32(), 0);
}

void tst_PageScript::brokenTimerScriptShowsOneBox()
{
    CGVPage *page = m_page->GetCurPage();
    // Does not parse, so it fails at each tick of the timer.
    page->m_strTimer1Script = QStringLiteral("var x = (;");
    page->m_nTimer1Period = 30;
    // Long enough that the second timer does not fire during the test.
    page->m_nTimer2Period = 100000;
    m_page->show();
    m_page->openGraphPage();
    const int before = scriptEvents().size();
    // Waits for three failures in the event list, so that the single box counted below means that
    // repeats are logged without another box.
    QTRY_VERIFY(scriptEvents().size() >= before + 3);
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY(m_boxes.first().startsWith(QStringLiteral("uncaught exception at line")));
    QVERIFY(scriptEvents().last().startsWith(QStringLiteral("script syntax evaluate error: ")));
}

void tst_PageScript::runawayPageScriptEndsAtTheLimit()
{
    QCOMPARE(m_page->Engine()->TimeLimit(), kTimeLimit);
    int ticks = 0;
    QTimer timer;
    // Counts ticks of the event loop. They can only come in while RunCode has not returned, so a
    // count above 0 proves that events are handled during a running script.
    connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(50);
    m_page->RunCode(QStringLiteral("while (true) {}"), false);
    QVERIFY(ticks > 0);
    QCOMPARE(scriptEvents().last(), QStringLiteral("script page script stopped at the time limit of %1 ms").arg(kTimeLimit));
    // The page and its engine must still be usable after a script was stopped: the next script has
    // to move the shape.
    m_page->RunCode(QStringLiteral("Lamp.MoveTo(1, 1)"), false);
    QCOMPARE(shape(QStringLiteral("Lamp"))->GetSnapRect().left, 1);
}

void tst_PageScript::growingPageScriptEndsAtTheMemoryLimit()
{
    QCOMPARE(m_page->Engine()->HeapLimit(), kHeapLimit);
    // The string doubles in each round, so some 26 rounds reach 2 to the power 26, over 67 million
    // characters. Reading a character makes the engine build the joined text even if it joins
    // strings lazily.
    m_page->RunCode(QStringLiteral("var s = 'x'; for (;;) { s = s + s; s.charAt(1); }"), false);
    QCOMPARE(scriptEvents().last(),
             QStringLiteral("script page script stopped at the memory limit of %1 MB").arg(kHeapLimit));
    // The variable s is global and survives the stopped script. It is released first, so that its
    // memory does not count against this script.
    m_page->RunCode(QStringLiteral("s = null; Lamp.MoveTo(2, 1)"), false);
    QCOMPARE(shape(QStringLiteral("Lamp"))->GetSnapRect().left, 2);
}

void tst_PageScript::pageClosedWhileItsTimerScriptRuns()
{
    CGVPage *page = m_page->GetCurPage();
    page->m_strTimer1Script = QStringLiteral("while (true) { Lamp.Move(1, 0); }");
    page->m_nTimer1Period = 20;
    page->m_nTimer2Period = 100000;
    m_page->show();
    m_page->openGraphPage();
    // Turns null when the page is deleted, so the test can watch for that without touching the
    // page.
    QPointer<GraphPage> watched(m_page);
    // Fires from the events handled while the script is still looping, so the page is deleted with
    // its own script on the call stack. At 200 ms this comes before the time limit.
    QTimer::singleShot(200, [this] {
        delete m_page;
        m_page = nullptr;
    });
    QTRY_VERIFY(!watched);
    // Gives the interrupted script and events still queued time to run out, so that a late use of
    // the deleted page would show here.
    QTest::qWait(50);
}

void tst_PageScript::pageClosedWhileAPressScriptRuns()
{
    // The press handler must not touch the page after a script that closed it.
    CGVDrawShape *lamp = shape(QStringLiteral("Lamp"));
    QVERIFY(lamp);
    lamp->m_strLDownScript = QStringLiteral("while (true) { Lamp.Move(1, 0); }");
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    const GVPRect r = lamp->GetSnapRect();
    // The middle of Lamp, at 60, 35. Page coordinates serve as widget pixels here, as in the pixel
    // tests.
    const QPoint at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    QPointer<GraphPage> watched(m_page);
    // Must be set up before the press is sent, because sendEvent does not return until the endless
    // script has ended.
    QTimer::singleShot(200, [this] {
        delete m_page;
        m_page = nullptr;
    });
    QMouseEvent press(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(watched.data(), &press);
    // No waiting is needed: the event is delivered directly, so the page is already gone when
    // sendEvent returns.
    QVERIFY(!watched);
}

// Creates the application object that widgets need and then runs the slots. The include below it
// brings in the meta-object code, needed because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(tst_PageScript)
#include "tst_pagescript.moc"
