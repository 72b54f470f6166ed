/*
 * Reports lines through the static MainWindow::AddIssue(), reads them back from the shared issue
 * model and from the filtered list in the dock, then clicks them and looks at which page windows,
 * marked shapes and dialogs result. One main window and one project serve the whole run:
 * initTestCase() writes two pages into the project, and the click tests open them by name. As the
 * window and the model outlive a test, init() puts the dock back to an empty, unfiltered state
 * before each one. Page results are read through activeTitle() and markedKeys(), dialogs through
 * the fixture's list of shown ones.
 */
#include "projectfixture.h"

#include "Panelwright/panels/cgvtoolboxwnd.h"
#include "Panelwright/panels/drawer.h"
#include "Vantor/history/filteredit.h"
#include "Vantor/history/issue.h"
#include "Vantor/history/issuefiltermodel.h"
#include "Vantor/history/issuesdock.h"
#include "Vantor/history/issuesmodel.h"

#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtWidgets/QListView>

// The designer's output dock in the running main window: the lines
// reported, what a click or a double click on a line opens, the clear and
// filter controls; the find and replace helpers, the help command and the
// toolbox page members.
class tst_IssuesDock : public QObject, public PageWindowFixture
{
    Q_OBJECT
public slots:
    // Called by name through QDesktopServices, so it has to stay a slot called openUrl that takes
    // a QUrl. It records the address where the desktop would otherwise open it.
    void openUrl(const QUrl &url) { m_urls << url; }

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void addIssueRules_data();
    void addIssueRules();
    void equalIssuesCounted();
    void dockControls();
    void clickOpens_data();
    void clickOpens();
    void clickOnMissingPageUsesCurrentView();
    void doubleClickOpens_data();
    void doubleClickOpens();
    void findAndReplace_data();
    void findAndReplace();
    void helpOpensShippedIndex();
    void drawerPages();
    // Has to stay the last test: Qt Test runs the slots in the order of declaration, and this one
    // closes the project whose pages the tests above open.
    void noProjectOpensNoPage();

private:
    // The issues before filtering. What the dock shows is list()->model(), whose row count can be
    // smaller and whose row numbers can differ.
    IssuesModel *model() const { return IssuesModel::instance(); }
    QListView *list() { return w().Issues()->listView(); }
    // Adds no slash after m_folder, so the folder must end with one; initTestCase() checks that.
    QString pageFile(const QString &name) const { return m_folder + QStringLiteral("pagefiles/") + name; }
    void writePage(const QString &name, const QList<QPair<QString, QRect>> &shapes);
    void clickRow(int row, bool twice);
    QString activeTitle();
    QStringList markedKeys();

    QString m_folder;
    QList<QUrl> m_urls;
};

namespace
{
// Fill of the shapes written by writePage(). clickOpens() looks for it in the middle of the
// grabbed view, so it must differ clearly from the page's background.
const QRgb kFill = qRgb(200, 30, 40);
}

// Builds a page in a document of its own and saves it under the project's page folder, without any
// editor window. A failed save returns from this helper alone, yet Qt Test counts it as a failure
// of initTestCase() and then runs none of the tests.
void tst_IssuesDock::writePage(const QString &name, const QList<QPair<QString, QRect>> &shapes)
{
    CGVDataModel doc;
    doc.SetDesignMode(1);
    CGVPage *page = doc.AllocPage(0);
    page->SetSize(GVPSize(1600, 1200));
    doc.InsertPage(page);
    for (const auto &s : shapes) {
        CGVDrawShape *shape = PVDraw()->MakeNewObject(100, 40, page, &doc);
        shape->DoInit();
        shape->NbcSetLogicRect(logical(s.second));
        shape->SetModel(&doc);
        shape->SetBkColor(GVPColor(kFill));
        shape->SetBrushType(1);
        // The key is what a shape line's status is matched against and what markedKeys() gives
        // back, so keys must be unique within a page.
        shape->SetKeyId1(s.first);
        page->NbcInsertObject(shape);
    }
    QVERIFY(doc.SaveDocument(pageFile(name)));
}

void tst_IssuesDock::initTestCase()
{
    m_fx.setUp();
    showWindow(1100, 800);
    // The project comes before the pages, because m_folder and with it pageFile() depend on it.
    const QString dcp = m_fx.newProject(w(), QStringLiteral("Dock"));
    QVERIFY2(QFileInfo::exists(dcp), qPrintable(dcp));
    m_folder = w().ProjectFolder();
    QVERIFY(m_folder.endsWith(QLatin1Char('/')));
    // The places fix numbers used further down: Pump1 has its middle at (1200 + 50, 900 + 30) =
    // (1250, 930), Valve at (100 + 40, 100 + 40) = (140, 140). They lie far apart, so a view
    // centred on one is plainly not centred on the other.
    writePage(QStringLiteral("Main.pvg"), {{QStringLiteral("Pump1"), QRect(1200, 900, 100, 60)},
                                           {QStringLiteral("Valve"), QRect(100, 100, 80, 80)}});
    writePage(QStringLiteral("Second.pvg"), {{QStringLiteral("Far"), QRect(700, 500, 50, 50)}});
    // From here on file addresses go to openUrl() of this object, so no browser starts during the
    // run. The handler refers to this object and is therefore taken off again in
    // cleanupTestCase().
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openUrl");
}

void tst_IssuesDock::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // Qt Test calls this function even after initTestCase() failed, so there may be no window to
    // close pages in.
    if (m_w)
        closeAll();
    m_w.reset();
}

void tst_IssuesDock::init()
{
    m_fx.reset();
    closeAll();
    // The model is a single shared instance: rows left by the test before would shift the row
    // numbers and counts that the next one expects.
    MainWindow::ClearIssues();
    w().Issues()->show();
    // Filter text and check box belong to the shared dock. If dockControls() stops half-way they
    // stay as they were, and later tests would find their lines hidden.
    w().Issues()->filterEdit()->clear();
    w().Issues()->showWarningsBox()->setChecked(true);
    // Lets the dock be shown and laid out before a test works out where to click.
    QCoreApplication::processEvents();
}

// Clicks the way a user does, with mouse events on the list's viewport. The row counts in the
// filtered list, not in IssuesModel; the two agree while no filter is set. A row that does not
// exist fails the test but returns from this helper only, so the caller's next lines still run.
void tst_IssuesDock::clickRow(int row, bool twice)
{
    const QModelIndex index = list()->model()->index(row, 0);
    QVERIFY(index.isValid());
    // Scrolling comes first because visualRect() is in viewport coordinates: for a row out of
    // sight its centre would lie outside the viewport and the click would miss.
    list()->scrollTo(index);
    const QPoint at = list()->visualRect(index).center();
    // A user's double click starts with a click.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    if (twice)
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
}

// Gives an empty string while no page window is active, so QTRY_COMPARE can keep asking while a
// page is still being opened.
QString tst_IssuesDock::activeTitle()
{
    MdiChild *child = w().activeMdiChild();
    return child ? child->PageTitle() : QString();
}

// The keys come in the order marked() gives the shapes. An empty list means either no active page
// or nothing marked, so callers check the window as well.
QStringList tst_IssuesDock::markedKeys()
{
    QStringList keys;
    if (!w().activeMdiChild())
        return keys;
    for (CGVDrawShape *s : marked())
        keys << s->GetKeyId1();
    return keys;
}

// Types 0, 1, 2 give severities 2, 1, 0, others nothing; the line is made
// of text, detail and a status when there is one; the four parts kept.
void tst_IssuesDock::addIssueRules_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("severity"); // -1: nothing listed
    QTest::addColumn<QString>("line");
    QTest::newRow("type 0") << "Page1" << "Text1" << 0 << "" << 2 << "Page1-Text1";
    QTest::newRow("type 1") << "Page1" << "Text1" << 1 << "x" << 1 << "Page1-Text1-x";
    // The hyphen between text and detail stays even when the detail is empty, while the one before
    // the status needs a status: "Release" + "-" + "" gives "Release-", and with "OK" in the next
    // row "Release--OK".
    QTest::newRow("type 2") << "Release" << "" << 2 << "" << 0 << "Release-";
    QTest::newRow("empty detail, status") << "Release" << "" << 0 << "OK" << 2 << "Release--OK";
    QTest::newRow("type 3") << "Page1" << "Text1" << 3 << "" << -1 << "";
    QTest::newRow("type -1") << "Page1" << "Text1" << -1 << "" << -1 << "";
}

void tst_IssuesDock::addIssueRules()
{
    QFETCH(QString, text);
    QFETCH(QString, detail);
    QFETCH(int, type);
    QFETCH(QString, status);
    QFETCH(int, severity);
    QFETCH(QString, line);
    MainWindow::AddIssue(text, detail, type, 8, status);
    // Rows with severity -1 end here, so their "line" column is never compared.
    if (severity < 0) {
        QCOMPARE(model()->rowCount(), 0);
        return;
    }
    QCOMPARE(model()->rowCount(), 1);
    // The whole issue travels through Qt::UserRole as a variant. Were the role to hold another
    // type, value() would give a default Issue and the compares below would fail.
    const Issue issue = model()->index(0, 0).data(Qt::UserRole).value<Issue>();
    QCOMPARE(int(issue.severity), severity);
    QCOMPARE(issue.description, line);
    QCOMPARE(issue.category, 8);
    QCOMPARE(issue.text, text);
    QCOMPARE(issue.detail, detail);
    QCOMPARE(issue.status, status);
    QVERIFY(!issue.callback);
    QCOMPARE(issue.context, nullptr);
    QCOMPARE(issue.occurrences, 1);
    // The dock shows the line.
    QCOMPARE(list()->model()->rowCount(), 1);
    QCOMPARE(list()->model()->index(0, 0).data().toString(), line);
}

// A repeated report counts on its row; another severity or line is a row
// of its own. The page search's hits land there through the same member.
void tst_IssuesDock::equalIssuesCounted()
{
    // Four reports make three rows. The first two are equal and share row 0 with a count of 2;
    // type 2 changes the severity to 0 and makes row 1; the status "Error!" changes the line and
    // makes row 2.
    MainWindow::AddIssue(QStringLiteral("Step"), QStringLiteral("copy"), 0, 8, QStringLiteral("OK"));
    MainWindow::AddIssue(QStringLiteral("Step"), QStringLiteral("copy"), 0, 8, QStringLiteral("OK"));
    MainWindow::AddIssue(QStringLiteral("Step"), QStringLiteral("copy"), 2, 8, QStringLiteral("OK"));
    MainWindow::AddIssue(QStringLiteral("Step"), QStringLiteral("copy"), 0, 8, QStringLiteral("Error!"));
    QCOMPARE(model()->rowCount(), 3);
    QCOMPARE(model()->index(0, 0).data(Qt::UserRole).value<Issue>().occurrences, 2);
    QCOMPARE(model()->index(1, 0).data(Qt::UserRole).value<Issue>().occurrences, 1);
    QCOMPARE(int(model()->index(1, 0).data(Qt::UserRole).value<Issue>().severity), 0);

    MainWindow::ClearIssues();
    // This document is separate from the main window, so the click below has to open the page
    // itself, from the name in the hit's text.
    CGVDataModel doc;
    QVERIFY(doc.OpenDocument(pageFile(QStringLiteral("Main.pvg"))));
    QList<int> scope{1, 0, 0, 0, 0, 0, 0, 0, 0};
    // The pattern is in lower case and the key is "Pump1", so the hit also shows that case is
    // ignored here. Valve does not match, which leaves one row.
    doc.GetPage(0)->FindText(QStringLiteral("pump"), scope, QStringLiteral("Main.pvg"));
    QCOMPARE(model()->rowCount(), 1);
    const Issue hit = model()->index(0, 0).data(Qt::UserRole).value<Issue>();
    QCOMPARE(hit.description, QStringLiteral("Main.pvg-Pump1-Pump1"));
    QCOMPARE(hit.category, 4);
    QCOMPARE(int(hit.severity), 2);
    // The hit's line leads to the shape found.
    clickRow(0, false);
    QTRY_COMPARE(activeTitle(), QStringLiteral("Main.pvg"));
    QCOMPARE(markedKeys(), QStringList{"Pump1"});
}

// The designer's dock: its names and texts; "clear" empties the list, the
// text field filters it, "Show Warnings" hides the warnings.
void tst_IssuesDock::dockControls()
{
    IssuesDock *dock = w().Issues();
    QCOMPARE(dock->objectName(), QStringLiteral("Output"));
    QCOMPARE(dock->windowTitle(), QStringLiteral("Output"));
    QCOMPARE(dock->filterEdit()->placeholderText(), QStringLiteral("Text"));
    QCOMPARE(dock->showWarningsBox()->text(), QStringLiteral("Show Warnings"));
    QCOMPARE(dock->clearButton()->text(), QStringLiteral("clear"));
    QCOMPARE(list()->font().family(), QStringLiteral("Arial"));
    QCOMPARE(list()->font().pointSize(), 11);
    QCOMPARE(w().dockWidgetArea(dock), Qt::BottomDockWidgetArea);

    // Types 0, 1 and 2 in turn, so that exactly one line, Beta, is a warning with severity 1.
    MainWindow::AddIssue(QStringLiteral("Alpha"), QStringLiteral("one"), 0, 8, QString());
    MainWindow::AddIssue(QStringLiteral("Beta"), QStringLiteral("two"), 1, 8, QString());
    MainWindow::AddIssue(QStringLiteral("alphabet"), QStringLiteral("three"), 2, 8, QString());
    QCOMPARE(list()->model()->rowCount(), 3);

    // "ALPHA" keeps "Alpha-one" and "alphabet-three" and drops "Beta-two": the filter ignores case
    // and is content with part of a word.
    QTest::keyClicks(dock->filterEdit(), QStringLiteral("ALPHA"));
    QCOMPARE(list()->model()->rowCount(), 2);
    dock->filterEdit()->clear();
    QCOMPARE(list()->model()->rowCount(), 3);

    QCheckBox *warnings = dock->showWarningsBox();
    // Aims at the box at the left edge. The widget can be wider than its box and label, and a
    // click in the middle might then fall outside the part that reacts.
    QTest::mouseClick(warnings, Qt::LeftButton, Qt::NoModifier, QPoint(4, warnings->height() / 2));
    QVERIFY(!warnings->isChecked());
    QCOMPARE(list()->model()->rowCount(), 2);
    QTest::mouseClick(warnings, Qt::LeftButton, Qt::NoModifier, QPoint(4, warnings->height() / 2));
    QCOMPARE(list()->model()->rowCount(), 3);

    // The button empties the shared model itself, not just the view, hence the check of both
    // counts.
    QTest::mouseClick(dock->clearButton(), Qt::LeftButton);
    QCOMPARE(model()->rowCount(), 0);
    QCOMPARE(list()->model()->rowCount(), 0);
}

// One click on a line of each category: the page it names opens, a shape
// line marks and centres its shape; the others open nothing.
void tst_IssuesDock::clickOpens_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("window"); // active page window after, "" none
    QTest::addColumn<QStringList>("marked");
    QTest::addColumn<QPoint>("centre"); // scene point in the middle, or (-1, -1)
    // A negative x tells clickOpens() to skip the checks on the view's position and picture.
    const QPoint none(-1, -1);
    QTest::newRow("1 script") << 1 << "Start Script" << "Pump1 = 1" << "" << "" << QStringList() << none;
    QTest::newRow("2 tag") << 2 << "Tag Name" << "Pump1" << "" << "" << QStringList() << none;
    QTest::newRow("3 condition") << 3 << "Condition" << "High" << "" << "" << QStringList() << none;
    QTest::newRow("4 shape") << 4 << "Main.pvg" << "Pump1" << "Pump1" << "Main.pvg" << QStringList{"Pump1"}
                             << QPoint(1250, 930);
    // Far begins at (700, 500) and measures 50 x 50, which puts its middle at (725, 525).
    QTest::newRow("4 shape, other page") << 4 << "Second.pvg" << "Far" << "Far" << "Second.pvg"
                                         << QStringList{"Far"} << QPoint(725, 525);
    // No shape has the key "Nobody": the page still opens, but nothing is marked.
    QTest::newRow("4 unknown shape") << 4 << "Main.pvg" << "x" << "Nobody" << "Main.pvg" << QStringList() << none;
    QTest::newRow("5 page field") << 5 << "Second.pvg" << "x = 1" << "" << "Second.pvg" << QStringList() << none;
    QTest::newRow("6 page condition") << 6 << "Main.pvg" << "Tank > 1" << "" << "Main.pvg" << QStringList()
                                      << none;
    QTest::newRow("7 replaced") << 7 << "Main.pvg" << "Pump1" << "Pump1" << "" << QStringList() << none;
    QTest::newRow("8 release") << 8 << "Main.pvg" << "" << "OK" << "" << QStringList() << none;
}

void tst_IssuesDock::clickOpens()
{
    QFETCH(int, category);
    QFETCH(QString, text);
    QFETCH(QString, detail);
    QFETCH(QString, status);
    QFETCH(QString, window);
    QFETCH(QStringList, marked);
    QFETCH(QPoint, centre);
    // Puts the tested line in row 1, so a click that always acted on the first row would be
    // noticed.
    MainWindow::AddIssue(QStringLiteral("Before"), QStringLiteral("x"), 0, 8, QString());
    MainWindow::AddIssue(text, detail, 0, category, status);
    clickRow(1, false);
    // For these lines neither a page window nor a dialog may appear.
    if (window.isEmpty()) {
        QVERIFY(w().MdiArea()->subWindowList().isEmpty());
        QVERIFY(m_fx.shown.isEmpty());
        return;
    }
    QTRY_COMPARE(activeTitle(), window);
    QCOMPARE(w().MdiArea()->subWindowList().size(), 1);
    QCOMPARE(markedKeys(), marked);
    QVERIFY2(m_fx.shown.isEmpty(), qPrintable(m_fx.shown.join(',')));
    if (centre.x() < 0)
        return;
    QCoreApplication::processEvents();
    const QPointF middle = view()->mapToScene(port()->rect().center());
    // Allows two screen pixels, turned into scene units by the view's scale, plus one unit for
    // rounding. At scale 1 that is 3 units, at scale 0.5 it is 2 / 0.5 + 1 = 5.
    const double slack = 2.0 / view()->transform().m11() + 1;
    QVERIFY2(qAbs(middle.x() - centre.x()) <= slack && qAbs(middle.y() - centre.y()) <= slack,
             qPrintable(QStringLiteral("%1,%2").arg(middle.x()).arg(middle.y())));
    // The shape is what the middle of the view shows.
    const QImage shot = port()->grab().toImage();
    QVERIFY(similar(shot.pixel(shot.rect().center()), kFill, 24));
}

// A shape line whose page file is gone opens nothing, but the shape is
// looked up on the page shown and centred there.
void tst_IssuesDock::clickOnMissingPageUsesCurrentView()
{
    QVERIFY(w().OpenPageFile(pageFile(QStringLiteral("Main.pvg"))));
    QVERIFY(activeWindow());
    // Starts the view at Pump1, far from Valve, so that a view centred on Valve afterwards can
    // only come from the click.
    showAround(QPointF(1250, 930));
    MainWindow::AddIssue(QStringLiteral("Gone.pvg"), QStringLiteral("Valve"), 0, 4, QStringLiteral("Valve"));
    clickRow(0, false);
    QCOMPARE(w().MdiArea()->subWindowList().size(), 1);
    QCOMPARE(activeTitle(), QStringLiteral("Main.pvg"));
    QCOMPARE(markedKeys(), QStringList{"Valve"});
    const QPointF middle = view()->mapToScene(port()->rect().center());
    QVERIFY2(qAbs(middle.x() - 140) <= 3 && qAbs(middle.y() - 140) <= 3,
             qPrintable(QStringLiteral("%1,%2").arg(middle.x()).arg(middle.y())));
}

// A double click opens the dialog of what the line names; the release and
// replace lines open nothing.
void tst_IssuesDock::doubleClickOpens_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("1 script") << 1 << "Start Script" << "" << "" << "CGVProjectSetDlg";
    QTest::newRow("2 tag") << 2 << "Tag Name" << "" << "" << "CGVVarManagerDlg";
    QTest::newRow("3 condition") << 3 << "Condition" << "" << "" << "CGVProjectSetDlg";
    // The test gives all rows the detail "d", so the shape marked for this one must have been
    // found by its status, "Pump1".
    QTest::newRow("4 shape") << 4 << "Main.pvg" << "Pump1" << "Main.pvg" << "CGVHMISetDlg";
    QTest::newRow("5 page field") << 5 << "Second.pvg" << "" << "Second.pvg" << "CGVPageSetDlg";
    QTest::newRow("6 page condition") << 6 << "Main.pvg" << "" << "Main.pvg" << "CHMIConditionManagerDlg";
    QTest::newRow("7 replaced") << 7 << "Main.pvg" << "Pump1" << "" << "";
    QTest::newRow("8 release") << 8 << "Main.pvg" << "OK" << "" << "";
}

void tst_IssuesDock::doubleClickOpens()
{
    QFETCH(int, category);
    QFETCH(QString, text);
    QFETCH(QString, status);
    QFETCH(QString, window);
    QFETCH(QString, dialog);
    MainWindow::AddIssue(text, QStringLiteral("d"), 0, category, status);
    // The first click may already open the page; the double click after it must use that same
    // window, which is why one window is expected below.
    clickRow(0, true);
    if (dialog.isEmpty())
        QVERIFY2(m_fx.shown.isEmpty(), qPrintable(m_fx.shown.join(',')));
    else
        QTRY_COMPARE(m_fx.shown, QStringList{dialog});
    if (window.isEmpty()) {
        QVERIFY(w().MdiArea()->subWindowList().isEmpty());
        return;
    }
    QCOMPARE(w().MdiArea()->subWindowList().size(), 1);
    QCOMPARE(qobject_cast<MdiChild *>(w().MdiArea()->subWindowList().first())->PageTitle(), window);
    if (category == 4)
        QCOMPARE(markedKeys(), QStringList{status});
}

// Patterns are regular expressions, case-insensitive while the flag is on;
// empty text or pattern finds nothing and replaces nothing.
void tst_IssuesDock::findAndReplace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("replaced"); // with "R"; null: null string
    QTest::newRow("abc in ABC, ignoring case") << "xABCy" << "abc" << true << true << "xRy";
    QTest::newRow("abc in ABC, minding case") << "xABCy" << "abc" << false << false << "xABCy";
    // Every match is replaced, not just the first: "Tank12" and "Tank3" both become "R".
    QTest::newRow("expression") << "Tank12 Tank3" << "Tank\\d+" << false << true << "R R";
    QTest::newRow("anchored") << "a.Tank" << "^Tank" << true << false << "a.Tank";
    QTest::newRow("dot is any") << "TaXk" << "Ta.k" << true << true << "R";
    // An invalid expression counts as not found and gives the text back unchanged; the two rows
    // below give a null string instead.
    QTest::newRow("invalid expression") << "a(b" << "(" << true << false << "a(b";
    QTest::newRow("empty pattern") << "abc" << "" << true << false << QString();
    QTest::newRow("empty text") << "" << "a" << true << false << QString();
}

void tst_IssuesDock::findAndReplace()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(bool, ignoreCase);
    QFETCH(bool, found);
    QFETCH(QString, replaced);
    // The flag belongs to the shared window, so the earlier value is put back at the end.
    const bool was = w().IgnoreCase();
    w().SetIgnoreCase(ignoreCase);
    QCOMPARE(w().FindText(text, pattern), found);
    // ReplaceText() has two overloads. A modifiable string picks the one that also changes its
    // argument; the cast to a const reference further down picks the one that just returns the
    // result.
    QString inPlace = text;
    const QString result = w().ReplaceText(inPlace, pattern, QStringLiteral("R"));
    // Compared on its own because QString treats a null and an empty string as equal, so the next
    // compare could not tell them apart.
    QCOMPARE(result.isNull(), replaced.isNull());
    QCOMPARE(result, replaced);
    // A null result leaves the argument alone: with the text "abc" and an empty pattern the result
    // is null and inPlace is still "abc".
    QCOMPARE(inPlace, replaced.isNull() ? text : replaced);
    QCOMPARE(w().ReplaceText(static_cast<const QString &>(text), pattern, QStringLiteral("R")), replaced);
    w().SetIgnoreCase(was);
}

// "Online Help" opens the shipped index beside the program.
void tst_IssuesDock::helpOpensShippedIndex()
{
    m_urls.clear();
    QAction *help = ProjectFixture::action(w(), QStringLiteral("Online Help"));
    QVERIFY(help);
    QVERIFY(help->isEnabled());
    help->trigger();
    QCOMPARE(m_urls.size(), 1);
    QCOMPARE(m_urls.first().toLocalFile(), QCoreApplication::applicationDirPath() + QStringLiteral("/Doc/index.htm"));
}

// The toolbox's "New Page" adds a current last page, "Close" takes the
// current one out while two are left; the names follow the toolbox.
void tst_IssuesDock::drawerPages()
{
    Drawer *drawer = w().ToolBox();
    QAction *newPage = nullptr;
    QAction *close = nullptr;
    // The actions are found by their visible text among the drawer's children, so a changed
    // caption makes the check below fail.
    for (QAction *a : drawer->findChildren<QAction *>()) {
        if (a->text() == QStringLiteral("New Page"))
            newPage = a;
        if (a->text() == QStringLiteral("Close"))
            close = a;
    }
    QVERIFY(newPage && close);
    QStringList before;
    w().GetDrawerPageNames(before);
    QCOMPARE(before.size(), drawer->count());
    QVERIFY(!before.isEmpty());
    // Kept apart from the drawer's own count, because the window's list of pages does not shrink
    // when a page is closed.
    const int pages = w().ToolBoxPages().size();

    newPage->trigger();
    QCOMPARE(drawer->count(), before.size() + 1);
    QCOMPARE(drawer->currentIndex(), drawer->count() - 1);
    QCOMPARE(drawer->itemText(drawer->count() - 1), QStringLiteral("New Page"));
    QVERIFY(!drawer->itemIcon(drawer->count() - 1).isNull());
    auto *added = qobject_cast<CGVToolBoxWnd *>(drawer->currentWidget());
    QVERIFY(added);
    QCOMPARE(w().ToolBoxPages().size(), pages + 1);
    QCOMPARE(w().ToolBoxPages().last(), added);
    QCOMPARE(added->viewMode(), QListView::IconMode);
    QCOMPARE(added->iconSize(), QSize(50, 50));
    QCOMPARE(added->spacing(), 15);

    // The entry put in beforehand shows that GetDrawerPageNames() appends to the list and does not
    // clear it.
    QStringList names{QStringLiteral("kept")};
    w().GetDrawerPageNames(names);
    QCOMPARE(names, QStringList{"kept"} + before + QStringList{"New Page"});

    // The page just added is still the current one, so this takes it out and the names return to
    // those before.
    close->trigger();
    QCOMPARE(drawer->count(), before.size());
    QStringList after;
    w().GetDrawerPageNames(after);
    QCOMPARE(after, before);
    // Taken out of the toolbox, still the window's page.
    QCOMPARE(w().ToolBoxPages().size(), pages + 1);
    QVERIFY(added->parent() == nullptr || drawer->indexOf(added) < 0);

    // Closes down to one page. The Close after the loop must then change nothing, which the name
    // taken before it confirms.
    while (drawer->count() > 1)
        close->trigger();
    const QString last = drawer->itemText(0);
    close->trigger();
    QCOMPARE(drawer->count(), 1);
    QCOMPARE(drawer->itemText(0), last);
}

// Once the project is closed a line's page name is not looked up in the
// working folder, though a file of that name is there.
void tst_IssuesDock::noProjectOpensNoPage()
{
    QTemporaryDir cwd;
    QVERIFY(QDir(cwd.path()).mkpath(QStringLiteral("pagefiles")));
    // Puts a page where the relative path "pagefiles/Main.pvg" would lead from the working folder.
    // Without this copy the test would pass even if that path were tried.
    QVERIFY(QFile::copy(pageFile(QStringLiteral("Main.pvg")), cwd.filePath(QStringLiteral("pagefiles/Main.pvg"))));
    const QString was = QDir::currentPath();
    QVERIFY(QDir::setCurrent(cwd.path()));
    QAction *closeProject = ProjectFixture::action(w(), QStringLiteral("Close the project"));
    QVERIFY(closeProject);
    closeProject->trigger();
    QVERIFY(!w().IsProjectOpen());
    closeAll();
    // Categories 4 and 5 both open the page they name while a project is open, as clickOpens()
    // shows, so an empty window list here is due to the closed project.
    MainWindow::AddIssue(QStringLiteral("Main.pvg"), QStringLiteral("Pump1"), 0, 4, QStringLiteral("Pump1"));
    MainWindow::AddIssue(QStringLiteral("Main.pvg"), QStringLiteral("x"), 0, 5, QString());
    clickRow(0, false);
    clickRow(1, false);
    // The working folder is put back before the final check, so a failure there does not leave the
    // process in a folder that QTemporaryDir is about to delete.
    QVERIFY(QDir::setCurrent(was));
    QVERIFY(w().MdiArea()->subWindowList().isEmpty());
}

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(tst_IssuesDock)
#include "tst_issuesdock.moc"
