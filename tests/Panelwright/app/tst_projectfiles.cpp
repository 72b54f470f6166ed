// The commands on a whole project, driven through their dialogs in the
// designer's main window: find and replace in the page files and project
// scripts, the change of screen resolution (shown by the runtime program
// afterwards), resource import and the options.
#include "projectfixture.h"

#include "Panelwright/dialogs/cgvprojsetdlg.h"
#include "Panelwright/dialogs/chmifindinfilesdlg.h"
#include "Panelwright/dialogs/chmiprojectscreensetdlg.h"
#include "Panelwright/dialogs/chmireplaceinfilesdlg.h"
#include "Panelwright/panels/diatreewidget.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/history/issuesdock.h"
#include "Vantor/history/issuesmodel.h"
#include "kernel/items/conditionobj.h"
#include "kernel/geometry/yplfraction.h"
#include "tests/peerrequired.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

namespace {

// A file that cannot be opened gives an empty array, the same result as an empty file, so a
// comparison of two results says nothing about whether the file exists.
QByteArray Bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lines of the issues list as "category|text|detail".
QStringList IssueLines()
{
    // Rows are read in model order, so a position in the returned list is also the row in the
    // model; findHitOpensItsPage clicks by that number.
    QStringList out;
    IssuesModel *m = IssuesModel::instance();
    for (int r = 0; r < m->rowCount(); ++r) {
        const Issue i = m->data(m->index(r, 0), Qt::UserRole).value<Issue>();
        // Text and detail go in through one two-argument call, which fills both places in a single
        // pass. A "%3" inside a found text therefore stays as it is instead of being taken for the
        // place of the detail.
        out << QStringLiteral("%1|%2|%3").arg(i.category).arg(i.text, i.detail);
    }
    return out;
}

// A plain shape: the page file decoder reads its record whole.
CGVDrawShape *Plain(CGVPage *page, const QString &key, const QString &caption, const QString &value,
                    const QString &script)
{
    // The rectangle at the end is the same for each shape made here, and rescale() computes its
    // expected coordinates from exactly these numbers; change both together. The shape is handed
    // to the page and not deleted by the tests.
    auto *s = new CGVDrawShape;
    s->SetKeyId1(key);
    s->SetObjectCaption(caption);
    s->m_strValueCondition = value;
    s->m_strLDownScript = script;
    s->NbcSetLogicRect(GVPRect(100, 100, 200, 175));
    page->NbcInsertObject(s);
    return s;
}

// A filled rectangle, for the runtime's picture.
CGVDrawShape *Box(CGVPage *page, const GVPRect &r, quint32 fill)
{
    // Line and fill get the same colour, so a pixel on the border of the rectangle looks like one
    // inside it when the runtime's picture is sampled.
    CGVDrawShape *s = PVDraw()->MakeNewObject(100, 3, page, nullptr);
    s->NbcSetLogicRect(r);
    s->SetBkColor(GVPColor(fill));
    s->SetLineColor(GVPColor(fill));
    s->SetBrushType(1);
    page->NbcInsertObject(s);
    return s;
}

CGVPage *NewPage(CGVDataModel &model, const QString &name)
{
    // The size of 800 x 600 is the old screen size that the rescale tests set on the project, so
    // page and screen grow by the same fractions. The returned pointer is used only while the
    // model is in scope.
    CGVPage *page = model.AllocPage(0);
    page->SetSize(GVPSize(800, 600));
    page->SetName(name);
    model.InsertPage(page);
    return page;
}

// Runs the page-file decoder of the document-model tests.
QJsonObject Decode(const QString &path)
{
    // Returns the decoded page file as a JSON object. A failure or a run of more than 60 seconds
    // gives an object with the key "error", present even if the decoder printed nothing, so
    // callers test for the key and not for its text.
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral(GV_SOURCE_DIR "/tests/kernel/model/fixtures/pvg_decode.py"), QStringLiteral("model"), path});
    if (!py.waitForFinished(60000) || py.exitCode() != 0)
        return QJsonObject{{QStringLiteral("error"), QString::fromUtf8(py.readAllStandardError())}};
    return QJsonDocument::fromJson(py.readAllStandardOutput()).object();
}

// The places of the decoded files where Python's re finds the pattern (any
// case), and the decoded files as a replace must leave them: the texts
// replaced with re.sub and a matching key replaced whole. Prints JSON
// {"places": n, "files": {name: model}} for the files with a place.
const char *kExpect = R"(
import json, re, subprocess, sys
pattern, replacement, folder = sys.argv[1], sys.argv[2], sys.argv[3]
rx = re.compile(pattern, re.I)
repl = re.sub(r'\\(\d+)', r'\\g<\1>', replacement)
names = sys.argv[4:]
out = {'places': 0, 'files': {}}
for name in names:
    model = json.loads(subprocess.check_output(['/usr/bin/python3', DECODER, 'model', folder + '/' + name]))
    places = 0
    def sub(text):
        global places
        if text and rx.search(text):
            places += 1
            return rx.sub(repl, text)
        return text
    for page in model['pages']:
        page['scripts'] = [sub(t) for t in page['scripts']]
        for c in page['conditions']:
            c[1], c[3], c[4] = sub(c[1]), sub(c[3]), sub(c[4])
        for shape in page['shapes']:
            record = shape[2]
            if record['key1'] and rx.search(record['key1']):
                places += 1
                record['key1'] = replacement
            record['caption'] = sub(record['caption'])
            record['condition'] = sub(record['condition'])
            record['scripts'] = [sub(t) for t in record['scripts']]
    if places:
        out['places'] += places
        out['files'][name] = model
json.dump(out, sys.stdout, sort_keys=True)
)";

// Works out, independently of the designer, what a replace has to leave behind. A place is one
// text with a match, however many matches it holds. Keys differ from the other texts: with "tank"
// to "Vessel" the key "TankShape" becomes "Vessel", while the caption "Tank caption" becomes
// "Vessel caption". The script rewrites "\1" as "\g<1>", Python's explicit form of a group
// reference.
QJsonObject Expect(const QString &pattern, const QString &replacement, const QString &folder, const QStringList &names)
{
    QString script = QString::fromUtf8(kExpect);
    // The script uses the name DECODER without defining it, because the macro with the source path
    // is not expanded inside a raw string literal. The assignment has to stand before the rest of
    // the script.
    script.prepend(QStringLiteral("DECODER = '%1'\n").arg(QStringLiteral(GV_SOURCE_DIR "/tests/kernel/model/fixtures/pvg_decode.py")));
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"),
             QStringList{QStringLiteral("-c"), script, pattern, replacement, folder} + names);
    if (!py.waitForFinished(60000) || py.exitCode() != 0)
        return QJsonObject{{QStringLiteral("error"), QString::fromUtf8(py.readAllStandardError())}};
    return QJsonDocument::fromJson(py.readAllStandardOutput()).object();
}

} // namespace

// The tests share one main window and one project, made in initTestCase() and filled afresh by
// init() before each test. A test puts a function into m_fx.other, which receives the dialog,
// works its widgets and returns the result code, and then triggers the menu command. What the
// command did is read from the issues list, the page files, the project object and the lists
// m_fx.shown and m_fx.messages.
class tst_ProjectFiles : public QObject, public PageWindowFixture
{
    Q_OBJECT

    QString m_project;
    // Ends with a slash, so file names are appended directly.
    QString m_pages;
    static const QStringList kFiles;

    // Answers the find or replace dialog as a user types into it.
    static int answerSearch(QDialog &d, const QString &pattern, const QString &replacement, bool caseSensitive)
    {
        // Serves both dialogs. The old text is selected first because the dialog offers the last
        // run's pattern again, and typing without a selection would add to it.
        auto *find = d.findChild<QLineEdit *>(QStringLiteral("editFind"));
        find->setFocus();
        find->selectAll();
        QTest::keyClicks(find, pattern);
        // Only a dialog with this field gets the replacement typed in; for the find dialog the
        // argument is ignored.
        if (auto *with = d.findChild<QLineEdit *>(QStringLiteral("editReplace"))) {
            with->setFocus();
            with->selectAll();
            QTest::keyClicks(with, replacement);
        }
        // The box is clicked only when it is off, since a click on a checked box would clear it.
        // The click goes near the left edge, onto the indicator, because a check box wider than
        // its label does not react to a click at its centre.
        auto *all = d.findChild<QCheckBox *>(QStringLiteral("checkAll"));
        if (!all->isChecked())
            QTest::mouseClick(all, Qt::LeftButton, Qt::NoModifier, QPoint(4, all->height() / 2));
        auto *cased = d.findChild<QCheckBox *>(QStringLiteral("checkCase"));
        if (cased->isChecked() != caseSensitive)
            QTest::mouseClick(cased, Qt::LeftButton, Qt::NoModifier, QPoint(4, cased->height() / 2));
        // The click is handled before mouseClick returns, so result() already holds the code the
        // dialog finished with.
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btnFind")), Qt::LeftButton);
        return d.result();
    }

    static int pressOk(QDialog &d)
    {
        // Goes through the real button rather than accept(), so that whatever the dialog ties to
        // its OK button runs as it does for a user.
        QTest::mouseClick(d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        return d.result();
    }

    // Three page files, "B.pvg" with two pages, the project's scripts,
    // tags and conditions.
    void writeProject()
    {
        // Clears files that an earlier test left here, such as "Bad.pvg" or "Main.pvg"; they would
        // otherwise add hits and pages to the counts. A QVERIFY that fails in this helper returns
        // from the helper only, but since init() calls it, Qt Test then does not run the test
        // itself.
        for (const QString &name : QDir(m_pages).entryList({QStringLiteral("*")}, QDir::Files))
            QFile::remove(m_pages + name);
        {
            CGVDataModel model;
            CGVPage *page = NewPage(model, QStringLiteral("A"));
            page->m_strOpenScript = QStringLiteral("Tank.Level = 0");
            // The word "tank" stands here in two spellings, in the expression and in the action,
            // and is missing from the result, so a search that ignores case has texts to hit and
            // one to leave alone.
            auto *c = new CConditionObj;
            c->m_strExpression = QStringLiteral("Tank.Level > 90");
            c->m_strResult = QStringLiteral("High");
            c->m_strAction = QStringLiteral("tank.Pump = 0");
            page->AddCondition(c);
            Plain(page, QStringLiteral("TankShape"), QStringLiteral("Tank caption"), QStringLiteral("Tank.Level"),
                  QStringLiteral("x = 1"));
            Plain(page, QStringLiteral("Other"), QStringLiteral("Other"), QString(), QString());
            QVERIFY(model.SaveDocument(m_pages + QStringLiteral("A.pvg")));
        }
        {
            // The digit in "Tank2.Run = 1" is for the back-reference row: "(tank)(\d?)" with
            // "\1_\2x" makes it "Tank_2x.Run = 1", while "TANK low" has no digit after the word
            // and becomes "TANK_x low".
            CGVDataModel model;
            Plain(NewPage(model, QStringLiteral("B1")), QStringLiteral("Valve"), QString(), QStringLiteral("Flow"),
                  QStringLiteral("Tank2.Run = 1"));
            Plain(NewPage(model, QStringLiteral("B2")), QStringLiteral("Deep"), QStringLiteral("TANK low"), QString(),
                  QString());
            QVERIFY(model.SaveDocument(m_pages + QStringLiteral("B.pvg")));
        }
        {
            // No text in this file contains "tank", which makes it the file that has to keep its
            // bytes. Its key and caption "Motor" serve the tests that open a hit and that replace
            // beside an unreadable file.
            CGVDataModel model;
            Plain(NewPage(model, QStringLiteral("C")), QStringLiteral("Motor"), QStringLiteral("Motor"),
                  QStringLiteral("Speed"), QStringLiteral("Speed = 1"));
            QVERIFY(model.SaveDocument(m_pages + QStringLiteral("C.pvg")));
        }
        // These texts are set in the open project object, not in a file. A replace changes them in
        // memory, so they have to be set again for each test.
        CWorkSpaceObj *project = w().Project();
        project->m_strStartScript = QStringLiteral("Tank.Level = 1");
        project->m_strTimerScript = QString();
        // "TankLevel" has to be added first: replaceAsPythonFinds() looks at the tag with index 0.
        // Both names of a tag start out equal, so that a replace of only one of them shows.
        for (const char *name : {"TankLevel", "Speed"}) {
            auto *tag = new CGVParamObj;
            tag->m_strName = tag->m_strTagName = QLatin1String(name);
            project->AddParam(tag);
        }
        // Expression and result both contain "tank", yet findListsEveryHit() expects a single line
        // for this condition, and that line shows the result.
        auto *condition = new CConditionObj;
        condition->m_strExpression = QStringLiteral("TankLevel > 2");
        condition->m_strResult = QStringLiteral("TankLevel,1");
        project->AddCondition(condition);
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void pageFilesInVisitingOrder();
    void findListsEveryHit();
    void findHitOpensItsPage();
    void replaceAsPythonFinds_data();
    void replaceAsPythonFinds();
    void replaceReportsUnreadableFile();
    void replaceStopsWhileAWindowStaysOpen();
    void commandsNeedAProject();
    void rescale_data();
    void rescale();
    void rescaledProjectShownByRuntime();
    void importCopiesIntoResources();
    void importIntoUnwritableFolder();
    void options_data();
    void options();
};

// The files whose bytes and contents the tests compare. It has to agree with the names that
// writeProject() saves; files that single tests add are not in it.
const QStringList tst_ProjectFiles::kFiles{QStringLiteral("A.pvg"), QStringLiteral("B.pvg"), QStringLiteral("C.pvg")};

void tst_ProjectFiles::initTestCase()
{
    QVERIFY(m_fx.dir.isValid());
    // The fixture is set up and given the size before newProject() is called, which runs through
    // the main window and needs both. If no project file comes out, the messages shown meanwhile
    // are printed as the reason.
    m_fx.setUp();
    m_fx.newWidth = 800;
    m_fx.newHeight = 600;
    showWindow(1400, 900);
    QVERIFY(QTest::qWaitForWindowExposed(&w()));
    const QString dcp = m_fx.newProject(w(), QStringLiteral("Plant"));
    QVERIFY2(QFileInfo::exists(dcp), qPrintable(m_fx.messages.join(';')));
    // Later code appends "pagefiles/" and "resfiles/" straight to this path, so it has to end with
    // a slash.
    m_project = w().ProjectFolder();
    m_pages = m_project + QStringLiteral("pagefiles/");
}

void tst_ProjectFiles::cleanupTestCase()
{
    // Page windows are closed while the main window that holds them still exists; only then is the
    // main window given up.
    closeAll();
    m_w.reset();
}

void tst_ProjectFiles::init()
{
    // The order matters. Recorded dialogs and messages are reset first because tests compare their
    // exact number, and open pages are closed before their files are removed and written anew.
    m_fx.reset();
    closeAll();
    MainWindow::ClearIssues();
    // writeProject() adds to the project's tags and conditions without looking at what is there.
    // Without these two calls they would pile up from test to test, and tag 0 could be one that an
    // earlier replace had renamed.
    w().Project()->ClearAllParam();
    w().Project()->ClearAllCondition();
    writeProject();
}

// Smallest first, equal sizes in descending name order, any case of the
// suffix, no folders or links.
void tst_ProjectFiles::pageFilesInVisitingOrder()
{
    QTemporaryDir dir;
    auto write = [&](const QString &name, int size) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'x'));
    };
    // The sizes are chosen to separate the rules: "b.pvg" and "a.pvg" are equal at 10 bytes and
    // only the name decides, while "notes.txt" with 1 byte would come first of all if the suffix
    // were not looked at.
    write(QStringLiteral("b.pvg"), 10);
    write(QStringLiteral("a.pvg"), 10);
    write(QStringLiteral("big.PVG"), 30);
    write(QStringLiteral("small.pvg"), 5);
    write(QStringLiteral(".hidden.pvg"), 20);
    write(QStringLiteral("notes.txt"), 1);
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.pvg")));
    // The link points to a file that is listed itself; following it would visit "a.pvg" twice.
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("a.pvg")), dir.filePath(QStringLiteral("link.pvg"))));
    QStringList names;
    for (const QString &path : MainWindow::ProjectPageFiles(dir.path()))
        names << QFileInfo(path).fileName();
    // By size this is 5, 10, 10, 20, 30. The hidden file counts as a page file like the others.
    QCOMPARE(names, (QStringList{"small.pvg", "b.pvg", "a.pvg", ".hidden.pvg", "big.PVG"}));
}

// Project scripts, tag names and conditions first, then the page files'
// hits with their file as text; the options come back on the next run.
void tst_ProjectFiles::findListsEveryHit()
{
    // The same answer function is asked about whichever dialog comes up; a dialog of another kind
    // is rejected, so it cannot be taken for the expected one.
    m_fx.other = [](QDialog &d) -> int {
        if (qobject_cast<CHMIFindInFilesDlg *>(&d))
            return answerSearch(d, QStringLiteral("tank"), QString(), false);
        return int(QDialog::Rejected);
    };
    // The bytes before the search are kept to show further down that finding writes nothing to the
    // page files.
    const QMap<QString, QByteArray> before{{"A", Bytes(m_pages + "A.pvg")}, {"B", Bytes(m_pages + "B.pvg")}};
    ProjectFixture::action(w(), QStringLiteral("Find in files..."))->trigger();
    QCOMPARE(m_fx.shown, QStringList{QStringLiteral("CHMIFindInFilesDlg")});
    const QStringList lines = IssueLines();
    // Nine is the sum of the minimums checked below: three lines from the project itself, four
    // from "A.pvg" and two from "B.pvg".
    QVERIFY2(lines.size() >= 9, qPrintable(lines.join('\n')));
    // The project's own texts first: start script, tag, condition.
    QCOMPARE(lines.mid(0, 3), (QStringList{"1|Start Script|Tank.Level = 1", "2|Tag Name|TankLevel",
                                           "3|Condition|TankLevel,1"}));
    // Then the pages; every hit names its page file.
    for (const QString &line : lines.mid(3))
        QVERIFY2(line.startsWith("4|") || line.startsWith("5|") || line.startsWith("6|"), qPrintable(line));
    const QStringList pageLines = lines.mid(3);
    QVERIFY(pageLines.filter("|A.pvg|").size() >= 4);
    QVERIFY(pageLines.filter("|B.pvg|").size() >= 2);
    QVERIFY(pageLines.filter("|C.pvg|").isEmpty());
    // The capital "TANK low" of the second page of B is found too.
    QVERIFY2(!pageLines.filter("TANK low").isEmpty(), qPrintable(pageLines.join('\n')));
    // Compared byte for byte: even a rewrite with the same meaning would count as a change here.
    QCOMPARE(Bytes(m_pages + "A.pvg"), before.value("A"));
    QCOMPARE(Bytes(m_pages + "B.pvg"), before.value("B"));
    QVERIFY(w().Issues()->isVisible());

    // Case sensitive now: only "TANK" in capitals, and only in B.
    m_fx.other = [](QDialog &d) -> int {
        if (auto *dlg = qobject_cast<CHMIFindInFilesDlg *>(&d)) {
            // The last run's pattern and scope are offered again.
            if (dlg->findChild<QLineEdit *>(QStringLiteral("editFind"))->text() != QLatin1String("tank"))
                return int(QDialog::Rejected);
            // The last argument now asks for case sensitivity, so "Tank" and "tank" must no longer
            // match.
            return answerSearch(d, QStringLiteral("TANK"), QString(), true);
        }
        return int(QDialog::Rejected);
    };
    ProjectFixture::action(w(), QStringLiteral("Find in files..."))->trigger();
    const QStringList cased = IssueLines();
    QVERIFY2(!cased.isEmpty(), "the dialog did not show the last pattern");
    // Also shows that the list was emptied between the runs: a line left over from the first one
    // would name "A.pvg" or the project's texts and fail here.
    for (const QString &line : cased)
        QVERIFY2(line.contains("|B.pvg|") && line.contains("TANK"), qPrintable(line));
    QVERIFY(!w().IgnoreCase());
    // The choice stays with the main window, which later tests share, so it is put back.
    w().SetIgnoreCase(true);
}

// A click on a shape's hit opens its page file with the shape marked.
void tst_ProjectFiles::findHitOpensItsPage()
{
    m_fx.other = [](QDialog &d) -> int {
        // The pattern is a regular expression, and the anchors limit the hits to texts that are
        // "Motor" as a whole.
        if (qobject_cast<CHMIFindInFilesDlg *>(&d))
            return answerSearch(d, QStringLiteral("^Motor$"), QString(), false);
        return int(QDialog::Rejected);
    };
    ProjectFixture::action(w(), QStringLiteral("Find in files..."))->trigger();
    const QStringList lines = IssueLines();
    // Category 4 with the page file as its text is the line to click. Its index in the string list
    // serves as the row in the view.
    const int row = lines.indexOf(QRegularExpression(QStringLiteral("^4\\|C\\.pvg\\|.*")));
    QVERIFY2(row >= 0, qPrintable(lines.join('\n')));
    QListView *list = w().Issues()->listView();
    const QModelIndex index = list->model()->index(row, 0);
    // A row outside the visible part has a rectangle outside the viewport, and the click would
    // miss it. The click itself goes to the viewport, since that is the widget that receives a
    // view's mouse events.
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(index).center());
    // The page may open after the click has returned, so both this check and the one for the
    // marked shape keep events running until they hold or time out.
    QTRY_VERIFY(w().activeMdiChild());
    QCOMPARE(w().activeMdiChild()->m_strPageName, QStringLiteral("C"));
    QTRY_COMPARE(int(kernel()->GetMarkedObjCount()), 1);
    QCOMPARE(kernel()->GetMarkedObjByIndex(0)->GetKeyId1(), QStringLiteral("Motor"));
}

void tst_ProjectFiles::replaceAsPythonFinds_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<int>("changed"); // page files with a place
    QTest::addColumn<QString>("tag"); // the project's first tag after it
    QTest::newRow("a word") << "tank" << "Vessel" << 2 << "VesselLevel";
    // The second group may be empty: in "TankLevel" the letter after "Tank" is no digit, so
    // "\1_\2x" gives "Tank_x" and the rest, "Level", stays. The first group keeps the spelling of
    // the text, not that of the pattern.
    QTest::newRow("back-references") << "(tank)(\\d?)" << "\\1_\\2x" << 2 << "Tank_xLevel";
    QTest::newRow("no match anywhere") << "Compressor" << "Fan" << 0 << "TankLevel";
}

// Replace changes exactly the places Python's re finds in the decoded page
// files; the files without a place keep their bytes; every file still
// loads in the runtime.
void tst_ProjectFiles::replaceAsPythonFinds()
{
    QFETCH(QString, pattern);
    QFETCH(QString, replacement);
    QFETCH(int, changed);
    QFETCH(QString, tag);
    QMap<QString, QByteArray> before;
    for (const QString &name : kFiles)
        before.insert(name, Bytes(m_pages + name));
    // Has to run before the command, because the script decodes the files as they are on disk at
    // this moment.
    const QJsonObject expected = Expect(pattern, replacement, m_pages, kFiles);
    QVERIFY2(!expected.contains("error"), qPrintable(expected.value("error").toString()));
    // Checks the test data themselves: if the project texts and the row disagree about the number
    // of files, it shows here and not as a fault of the replace.
    QCOMPARE(expected.value("files").toObject().size(), changed);
    m_fx.other = [&](QDialog &d) -> int {
        if (qobject_cast<CHMIReplaceInFilesDlg *>(&d))
            return answerSearch(d, pattern, replacement, false);
        return int(QDialog::Rejected);
    };
    ProjectFixture::action(w(), QStringLiteral("Replace in files..."))->trigger();
    QCOMPARE(m_fx.shown, QStringList{QStringLiteral("CHMIReplaceInFilesDlg")});
    int pageReplacements = 0;
    for (const QString &line : IssueLines()) {
        // A replace run reports in category 7 only. Lines with ".pvg|" belong to page files; the
        // remaining ones are the project's own texts, which the Python script does not count.
        QVERIFY2(line.startsWith("7|"), qPrintable(line));
        if (line.contains(".pvg|"))
            ++pageReplacements;
    }
    QCOMPARE(pageReplacements, expected.value("places").toInt());
    // The project's own texts: a renamed tag has both its names changed.
    QCOMPARE(w().Project()->Params().at(0)->m_strName, tag);
    QCOMPARE(w().Project()->Params().at(0)->m_strTagName, tag);
    // A tag whose two names both change is still reported by one line. The second tag, "Speed",
    // matches none of the patterns.
    QCOMPARE(IssueLines().filter(QStringLiteral("7|Tag Name|")).size(), changed ? 1 : 0);
    const QJsonObject files = expected.value("files").toObject();
    for (const QString &name : kFiles) {
        // No entry means that the script found no place in this file, so it must not even be saved
        // again.
        if (!files.contains(name)) {
            QVERIFY2(Bytes(m_pages + name) == before.value(name), qPrintable(name));
            continue;
        }
        const QJsonObject after = Decode(m_pages + name);
        QVERIFY2(!after.contains("error"), qPrintable(after.value("error").toString()));
        // Compares the decoded contents, not the bytes; the order of keys in the JSON objects
        // plays no part.
        QVERIFY2(after == files.value(name).toObject(),
                 qPrintable(name + QLatin1Char('\n') + QJsonDocument(after).toJson(QJsonDocument::Compact)));
    }
    // The form is a setting of the whole process. It is switched so that the files are opened as
    // the runtime program opens them.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    for (const QString &name : kFiles) {
        CGVDataModel read;
        const bool opened = read.OpenDocument(m_pages + name);
        // Switched back before the check, because a failing QVERIFY2 leaves the function at once
        // and would hand the runtime form on to the tests that follow. For the next file it is set
        // again below.
        GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
        QVERIFY2(opened, qPrintable(name + read.LoadError()));
        GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    }
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
}

// A page file that does not read is named in the issues list; the others
// are replaced all the same.
void tst_ProjectFiles::replaceReportsUnreadableFile()
{
    {
        // The inner block closes the file, so its contents are on disk before the command reads
        // the folder.
        QFile bad(m_pages + QStringLiteral("Bad.pvg"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("not a page file");
    }
    m_fx.other = [](QDialog &d) -> int {
        if (qobject_cast<CHMIReplaceInFilesDlg *>(&d))
            return answerSearch(d, QStringLiteral("Motor"), QStringLiteral("Drive"), false);
        return int(QDialog::Rejected);
    };
    ProjectFixture::action(w(), QStringLiteral("Replace in files..."))->trigger();
    const QStringList lines = IssueLines();
    const QStringList bad = lines.filter(QStringLiteral("Bad.pvg"));
    QCOMPARE(bad.size(), 1);
    // For an unreadable file the line carries the full path as its text and the reason as its
    // detail, unlike the find hits, which carry the bare file name.
    QVERIFY2(bad.first().startsWith("7|" + QFileInfo(m_pages + "Bad.pvg").absoluteFilePath() + "|cannot be read"),
             qPrintable(bad.first()));
    // The file that could not be read must also not be written.
    QCOMPARE(Bytes(m_pages + "Bad.pvg"), QByteArray("not a page file"));
    QVERIFY(!lines.filter(QStringLiteral("|C.pvg|")).isEmpty());
    CGVDataModel back;
    QVERIFY(back.OpenDocument(m_pages + "C.pvg"));
    // Read back from disk: the caption "Motor" of the only shape in "C.pvg" has become "Drive".
    QCOMPARE(back.GetPage(0)->GetObj(0)->GetObjectCaption(), QStringLiteral("Drive"));
}

// A page window whose save question is cancelled stays open: nothing is
// replaced, not even in the other files.
void tst_ProjectFiles::replaceStopsWhileAWindowStaysOpen()
{
    QVERIFY(w().OpenPageFile(m_pages + QStringLiteral("C.pvg")));
    // activeWindow() and model() refer to the active page window, so the new one is made active
    // before it is marked as changed.
    w().MdiArea()->setActiveSubWindow(w().MdiArea()->subWindowList().last());
    QVERIFY(activeWindow());
    // The mark is what brings up the save question, although nothing on the page was edited; the
    // answer Cancel below then keeps the window open.
    model()->SetChanged(1);
    m_fx.answer = QMessageBox::Cancel;
    QMap<QString, QByteArray> before;
    for (const QString &name : kFiles)
        before.insert(name, Bytes(m_pages + name));
    ProjectFixture::action(w(), QStringLiteral("Replace in files..."))->trigger();
    // The command gives up before its dialog appears, so no pattern is ever asked for.
    QVERIFY(m_fx.shown.filter(QStringLiteral("CHMIReplaceInFilesDlg")).isEmpty());
    for (const QString &name : kFiles)
        QVERIFY2(Bytes(m_pages + name) == before.value(name), qPrintable(name));
    QVERIFY(!w().MdiArea()->subWindowList().isEmpty());
    // The changed mark is dropped before the windows are closed, so that closing does not raise
    // the save question again.
    m_fx.answer = QMessageBox::Yes;
    forgetChanges();
    closeAll();
}

// Without a project the project-wide commands are off.
void tst_ProjectFiles::commandsNeedAProject()
{
    for (const char *text : {"Find in files...", "Replace in files...", "Resolution adjustment...",
                             "Importing external files..."})
        QVERIFY2(w().Command(QLatin1String(text))->isEnabled(), text);
    QVERIFY(w().Command(QStringLiteral("Option..."))->isEnabled());
    // A second main window in the same process, with no project opened in it. It shows that the
    // commands follow the project of their own window, while "Option..." stays available in both.
    MainWindow other;
    for (const char *text : {"Find in files...", "Replace in files...", "Resolution adjustment...",
                             "Importing external files..."})
        QVERIFY2(!other.Command(QLatin1String(text))->isEnabled(), text);
    QVERIFY(other.Command(QStringLiteral("Option..."))->isEnabled());
}

void tst_ProjectFiles::rescale_data()
{
    QTest::addColumn<int>("newWidth");
    QTest::addColumn<int>("newHeight");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("scaled");
    // Both directions grow by 32/25 here. The next row changes the width alone, so that a mix-up
    // of the two fractions would show.
    QTest::newRow("800 x 600 to 1024 x 768") << 1024 << 768 << true << int(QMessageBox::Yes) << true;
    QTest::newRow("half the width") << 400 << 600 << true << int(QMessageBox::Yes) << true;
    QTest::newRow("answered no") << 1024 << 768 << true << int(QMessageBox::No) << false;
    QTest::newRow("dialog cancelled") << 1024 << 768 << false << int(QMessageBox::Yes) << false;
    QTest::newRow("the same size asks nothing") << 800 << 600 << true << int(QMessageBox::Yes) << false;
}

// Every page of every file scaled by the exact fractions, the project's
// screen size stored once all are written; otherwise nothing changes.
void tst_ProjectFiles::rescale()
{
    QFETCH(int, newWidth);
    QFETCH(int, newHeight);
    QFETCH(bool, accept);
    QFETCH(int, answer);
    QFETCH(bool, scaled);
    // Set anew for each row, since a row that scales leaves its new size in the shared project and
    // the next row would start from there.
    w().Project()->m_nRunWidth = 800;
    w().Project()->m_nRunHeight = 600;
    QMap<QString, QByteArray> before;
    for (const QString &name : kFiles)
        before.insert(name, Bytes(m_pages + name));
    m_fx.answer = answer;
    m_fx.other = [&](QDialog &d) -> int {
        if (!qobject_cast<CHMIProjectScreenSetDlg *>(&d))
            return int(QDialog::Rejected);
        auto *w = d.findChild<QSpinBox *>(QStringLiteral("spinNewW"));
        auto *h = d.findChild<QSpinBox *>(QStringLiteral("spinNewH"));
        // The values are typed in before a cancel as well, so the cancelled row shows that numbers
        // already entered are dropped.
        for (const auto &box : {std::make_pair(w, newWidth), std::make_pair(h, newHeight)}) {
            box.first->setFocus();
            box.first->selectAll();
            QTest::keyClicks(box.first, QString::number(box.second));
        }
        if (!accept) {
            QTest::mouseClick(d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
            return d.result();
        }
        return pressOk(d);
    };
    ProjectFixture::action(w(), QStringLiteral("Resolution adjustment..."))->trigger();
    QCOMPARE(m_fx.shown, QStringList{QStringLiteral("CHMIProjectScreenSetDlg")});
    // The question comes only after OK and only for a size that differs from 800 x 600. The row
    // "answered no" therefore counts one message although nothing is scaled.
    const bool asked = accept && (newWidth != 800 || newHeight != 600);
    QCOMPARE(m_fx.messages.size(), asked ? 1 : 0);
    if (!scaled) {
        for (const QString &name : kFiles)
            QVERIFY2(Bytes(m_pages + name) == before.value(name), qPrintable(name));
        QCOMPARE(w().Project()->m_nRunWidth, 800);
        QCOMPARE(w().Project()->m_nRunHeight, 600);
        return;
    }
    QCOMPARE(w().Project()->m_nRunWidth, newWidth);
    QCOMPARE(w().Project()->m_nRunHeight, newHeight);
    const YPLFraction fx(newWidth, 800), fy(newHeight, 600);
    // Expected coordinates are rounded from the exact fraction. For 1024 x 768 the shape's 100,
    // 100, 200, 175 become 128, 128, 256, 224; for half the width they become 50, 100, 100, 175.
    auto sx = [&](int v) { return qRound(v * double(fx)); };
    auto sy = [&](int v) { return qRound(v * double(fy)); };
    int pages = 0;
    for (const QString &name : kFiles) {
        CGVDataModel back;
        QVERIFY(back.OpenDocument(m_pages + name));
        for (quint16 p = 0; p < back.GetPageCount(); ++p, ++pages) {
            CGVPage *page = back.GetPage(p);
            QCOMPARE(page->GetSize().cx, sx(800));
            QCOMPARE(page->GetSize().cy, sy(600));
            // Object 0 of each page is a shape from Plain() with the same rectangle, so one
            // expectation fits them all.
            const GVPRect r = page->GetObj(0)->GetLogicRect();
            QVERIFY2(r == GVPRect(sx(100), sy(100), sx(200), sy(175)),
                     qPrintable(QStringLiteral("%1: %2 %3 %4 %5").arg(name).arg(r.left).arg(r.top).arg(r.right).arg(r.bottom)));
        }
    }
    // One page in "A.pvg", two in "B.pvg" and one in "C.pvg". The count makes sure that the second
    // page of B was reached.
    QCOMPARE(pages, 4);
}

// The runtime program on the rescaled project shows a rectangle at its
// scaled place, none at its old one.
void tst_ProjectFiles::rescaledProjectShownByRuntime()
{
    {
        // This page is added to the three standard files and rescaled with them. The white
        // background keeps it clearly apart from the colour of the box.
        CGVDataModel model;
        CGVPage *page = NewPage(model, QStringLiteral("Main"));
        page->SetBackColor(GVPColor(0xFFFFFF));
        Box(page, GVPRect(400, 300, 500, 375), 0x2060C0);
        QVERIFY(model.SaveDocument(m_pages + QStringLiteral("Main.pvg")));
    }
    w().Project()->m_nRunWidth = 800;
    w().Project()->m_nRunHeight = 600;
    w().Project()->m_bFullScreen = false;
    m_fx.other = [](QDialog &d) -> int {
        if (!qobject_cast<CHMIProjectScreenSetDlg *>(&d))
            return int(QDialog::Rejected);
        // Sets the values directly; typing into these fields is covered by rescale().
        d.findChild<QSpinBox *>(QStringLiteral("spinNewW"))->setValue(1024);
        d.findChild<QSpinBox *>(QStringLiteral("spinNewH"))->setValue(768);
        return pressOk(d);
    };
    ProjectFixture::action(w(), QStringLiteral("Resolution adjustment..."))->trigger();
    QCOMPARE(w().Project()->m_nRunWidth, 1024);
    // The new screen size is so far only in the open project object. It has to be saved because
    // the runtime program is started on the project folder; the block below reads the file back to
    // prove it.
    ProjectFixture::action(w(), QStringLiteral("Save project"))->trigger();
    {
        CWorkSpaceObj saved;
        QVERIFY(saved.OpenDocument(m_project + QStringLiteral("Plant.dcp")));
        QCOMPARE(saved.m_nRunWidth, 1024);
        QCOMPARE(saved.m_nRunHeight, 768);
    }
    // The checks above need no outside programs and therefore come first; from here on the picture
    // of a running program is needed.
    GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool", "import");
    QString output;
    const QImage image = m_fx.operatorShot(QStringLiteral(VANTOR_EXE), m_project, output);
    QVERIFY2(!image.isNull(), qPrintable(output));
    // 400..500 x 300..375 scaled by 32/25: 512..640 x 384..480.
    for (const QPoint &p : {QPoint(520, 392), QPoint(576, 432), QPoint(632, 472)})
        QVERIFY2(similar(image.pixel(p), 0x2060C0, 30), qPrintable(QString::number(image.pixel(p), 16)));
    // This is the centre of the old rectangle, and with x = 450 it lies left of the new one, which
    // starts at 512.
    QVERIFY2(!similar(image.pixel(450, 337), 0x2060C0, 60), qPrintable(QString::number(image.pixel(450, 337), 16)));
}

// Picked files land in "resfiles/" and the tree's resource branch; a file
// of that name already there stays as it was.
void tst_ProjectFiles::importCopiesIntoResources()
{
    const QString source = m_fx.dir.filePath(QStringLiteral("pump.png"));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(source));
    // The file may be left from an earlier run of the command, and an existing one is not
    // overwritten, so the first import needs the name to be free.
    QFile::remove(m_project + QStringLiteral("resfiles/pump.png"));
    m_fx.chosenFile = source;
    ProjectFixture::action(w(), QStringLiteral("Importing external files..."))->trigger();
    // The choice is cleared at once so that it does not answer a later file dialog.
    m_fx.chosenFile.clear();
    QCOMPARE(Bytes(m_project + QStringLiteral("resfiles/pump.png")), Bytes(source));
    QTreeWidgetItem *resources = w().ProjectTree()->ResourceItem();
    QStringList listed;
    for (int i = 0; i < resources->childCount(); ++i)
        listed << resources->child(i)->text(0);
    QVERIFY2(listed.contains(QStringLiteral("pump.png")), qPrintable(listed.join(' ')));

    // The same name with other contents: red and blue give different bytes, so the comparison
    // below can tell whether the copy was replaced.
    picture.fill(Qt::blue);
    QVERIFY(picture.save(source));
    m_fx.chosenFile = source;
    ProjectFixture::action(w(), QStringLiteral("Importing external files..."))->trigger();
    m_fx.chosenFile.clear();
    QVERIFY(Bytes(m_project + QStringLiteral("resfiles/pump.png")) != Bytes(source));
    // Keeping the existing file happens silently; neither import brings up a message.
    QVERIFY(m_fx.messages.isEmpty());
}

// A resource folder that cannot take the file: the user is told.
void tst_ProjectFiles::importIntoUnwritableFolder()
{
    const QString folder = m_project + QStringLiteral("resfiles");
    // A plain file takes the place of the folder, so nothing can be created below that path.
    // Unlike removed write permission, this also stops a test run by the root user.
    QVERIFY(QDir(folder).removeRecursively());
    {
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    const QString source = m_fx.dir.filePath(QStringLiteral("valve.txt"));
    {
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("valve");
    }
    m_fx.chosenFile = source;
    ProjectFixture::action(w(), QStringLiteral("Importing external files..."))->trigger();
    m_fx.chosenFile.clear();
    QCOMPARE(m_fx.messages.size(), 1);
    QVERIFY2(m_fx.messages.first().contains(QStringLiteral("valve.txt")), qPrintable(m_fx.messages.first()));
    // The blocking file is removed and the folder made again, because the project is shared with
    // the tests that follow.
    QVERIFY(QFile::remove(folder));
    QVERIFY(QDir().mkpath(folder));
}

void tst_ProjectFiles::options_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("dxf");
    QTest::addColumn<bool>("link");
    // The numbers differ from the starting values 6, 10 and 10 that options() sets, so a field
    // that is not handed over shows.
    QTest::newRow("every field") << true << 7 << 9 << 14 << 16 << 2.5 << false;
    QTest::newRow("zero sizes, linking on") << true << 1 << 2 << 0 << 0 << 3.25 << true;
    // In row order this one starts from the 1 minute and the scale 3.25 left by the row before, so
    // typed values that slipped through a cancel would be noticed.
    QTest::newRow("cancelled") << false << 7 << 9 << 14 << 16 << 2.5 << false;
}

// The dialog shows the kernel's and the main window's values and gives
// them back on OK only.
void tst_ProjectFiles::options()
{
    QFETCH(bool, ok);
    QFETCH(int, minutes);
    QFETCH(int, style);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(double, dxf);
    QFETCH(bool, link);
    // These settings are global to the process and get known values first. The auto-save minutes
    // and the scale belong to the main window and are read instead, since earlier rows may have
    // changed them.
    gfxData.m_nPortMarkStyle = 6;
    gfxData.m_nPortMarkWidth = 10;
    gfxData.m_nPortMarkHeight = 10;
    gfxData.m_nAutoLink = 1;
    const int minutesBefore = w().AutoSaveMinutes();
    const double dxfBefore = w().DxfScale();
    QStringList shownValues;
    m_fx.other = [&](QDialog &d) -> int {
        if (!qobject_cast<CGVProjSetDlg *>(&d))
            return int(QDialog::Rejected);
        auto *minutesBox = d.findChild<QSpinBox *>(QStringLiteral("autoTime"));
        auto *styleBox = d.findChild<QSpinBox *>(QStringLiteral("spinType"));
        auto *widthBox = d.findChild<QSpinBox *>(QStringLiteral("spinBoxW"));
        auto *heightBox = d.findChild<QSpinBox *>(QStringLiteral("spinBoxH"));
        auto *dxfBox = d.findChild<QDoubleSpinBox *>(QStringLiteral("spinDXF"));
        auto *linkBox = d.findChild<QCheckBox *>(QStringLiteral("checkAutoLink"));
        // Taken before anything is typed, so the list holds what the dialog showed on opening. The
        // check after the command compares it for cancelled rows too.
        shownValues << QString::number(minutesBox->value()) << QString::number(styleBox->value())
                    << QString::number(widthBox->value()) << QString::number(heightBox->value())
                    << QString::number(dxfBox->value()) << QString::number(linkBox->isChecked());
        // Whole-number and decimal boxes share the base class QAbstractSpinBox, which has the
        // focus and selection calls, so one loop can type into all five.
        const std::pair<QAbstractSpinBox *, QString> typed[] = {
            {minutesBox, QString::number(minutes)}, {styleBox, QString::number(style)},
            {widthBox, QString::number(width)},     {heightBox, QString::number(height)},
            {dxfBox, QString::number(dxf)}};
        for (const auto &box : typed) {
            box.first->setFocus();
            box.first->selectAll();
            QTest::keyClicks(box.first, box.second);
        }
        if (linkBox->isChecked() != link)
            QTest::mouseClick(linkBox, Qt::LeftButton, Qt::NoModifier, QPoint(4, linkBox->height() / 2));
        if (!ok) {
            QTest::mouseClick(d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
            return d.result();
        }
        return pressOk(d);
    };
    ProjectFixture::action(w(), QStringLiteral("Option..."))->trigger();
    QCOMPARE(shownValues, (QStringList{QString::number(minutesBefore), "6", "10", "10", QString::number(dxfBefore), "1"}));
    if (!ok) {
        QCOMPARE(w().AutoSaveMinutes(), minutesBefore);
        QCOMPARE(w().DxfScale(), dxfBefore);
        // The unsigned literal is needed because QCOMPARE wants both sides to have the same type;
        // further down a cast to int does the same.
        QCOMPARE(gfxData.m_nPortMarkStyle, 6u);
        QCOMPARE(gfxData.m_nAutoLink, 1);
        return;
    }
    QCOMPARE(w().AutoSaveMinutes(), minutes);
    QCOMPARE(w().DxfScale(), dxf);
    QCOMPARE(int(gfxData.m_nPortMarkStyle), style);
    QCOMPARE(int(gfxData.m_nPortMarkWidth), width);
    QCOMPARE(int(gfxData.m_nPortMarkHeight), height);
    QCOMPARE(gfxData.m_nAutoLink, link ? 1 : 0);
    // Puts the global settings back for whatever runs afterwards. A failed check above skips this,
    // which is why the function also sets them at its start.
    gfxData.m_nPortMarkStyle = 6;
    gfxData.m_nPortMarkWidth = 10;
    gfxData.m_nPortMarkHeight = 10;
    gfxData.m_nAutoLink = 1;
}

// Supplies main() with a QApplication. The generated moc file is included after the class because
// a class with Q_OBJECT that is declared in a .cpp file needs its moc code in the same source.
QTEST_MAIN(tst_ProjectFiles)
#include "tst_projectfiles.moc"
