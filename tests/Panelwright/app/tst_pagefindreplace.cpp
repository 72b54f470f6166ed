/*
 * Runs page find and replace on pages built in memory and on pages read back from a saved file,
 * then compares the rows left in the issues list and the texts left on the page. A fixture page
 * holding a known text of each kind is built, saved and reopened, so the expected rows can be
 * written out as literals. The searches reach their matching rules through one current host
 * object, and their results come back only through the single shared issues list. Both are
 * process-wide state, so the list and the host's ignore-case flag are reset before each test, and
 * a test that swaps the host or the program form has to put it back.
 */
#include "Panelwright/app/designersearchhost.h"
#include "Panelwright/app/mainwindow.h"
#include "Vantor/history/issuesmodel.h"
#include "kernel/items/conditionobj.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvgroupshape.h"

#include <QtCore/QDir>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>

// Page find and replace: the matching against Python's re, the walk over a
// page's texts with the lines it leaves in the issues list, the walk over a
// document's pages, and a project folder rewritten and read by the runtime.
class tst_PageFindReplace : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test calls this before each data row as well as before each test, so rows of one table do
    // not see each other's issues.
    void init();
    void matchesPythonRe_data();
    void matchesPythonRe();
    void pageFind_data();
    void pageFind();
    void pageReplace_data();
    void pageReplace();
    void duplicateKeysMadeUnique();
    void pagesInOrderWithoutMasters_data();
    void pagesInOrderWithoutMasters();
    void projectFolderReplacedAndRead();
    // Slots run in the order declared. This one comes last, so the environment variables it sets
    // and the host it swaps touch no other test.
    void mainWindowIsTheHost();
};

namespace {

// One flag for each kind of text, 0 to 8, all off. A search given this list has to find nothing,
// which pageFind checks.
const QList<int> kNone{0, 0, 0, 0, 0, 0, 0, 0, 0};

// Switches on a single kind: Scope(2) gives 0,0,1,0,0,0,0,0,0. The kind is used as an index
// without a check, so it must lie between 0 and 8.
QList<int> Scope(int kind)
{
    QList<int> s = kNone;
    s[kind] = 1;
    return s;
}

// One row of the issues list, reduced to the fields the tests compare. The names differ from those
// of Issue: source is filled from Issue's text, text from its detail and detail from its status.
struct Line
{
    // The row's category. In the expected tables a find gives 4, 5 or 6 depending on where the
    // text sits, and a replacement gives 7 wherever it was made.
    int kind;
    // The source is the file name handed to the search, the text is what stood there before any
    // replacement, and the detail names the shape. The detail is empty for page scripts and
    // conditions.
    QString source, text, detail;
};

QList<Line> Lines()
{
    QList<Line> out;
    IssuesModel* m = IssuesModel::instance();
    for (int r = 0; r < m->rowCount(); ++r) {
        const Issue i = m->data(m->index(r, 0), Qt::UserRole).value<Issue>();
        // The braces fill Line by position, so this order must follow the order of its members.
        // Three of the four are strings, and a swap would still compile.
        out.append({i.category, i.text, i.detail, i.status});
    }
    return out;
}

// Keeps the source in the output, unlike Short, for a failure message that must show which file a
// row came from.
QString Show(const QList<Line>& lines)
{
    QStringList out;
    for (const Line& l : lines)
        out << QStringLiteral("%1|%2|%3|%4").arg(l.kind).arg(l.source, l.text, l.detail);
    return out.join(QLatin1Char('\n'));
}

// Lines as "kind|text|detail", the source checked on the way.
QStringList Short(const QString& source)
{
    QStringList out;
    for (const Line& l : Lines()) {
        // A wrong source adds an entry of its own ahead of the row. The list then no longer equals
        // the expected one, and the caller's comparison fails with the odd name in view.
        if (l.source != source)
            out << QStringLiteral("wrong source %1").arg(l.source);
        out << QStringLiteral("%1|%2|%3").arg(l.kind).arg(l.text, l.detail);
    }
    return out;
}

// Makes a rectangle with its key set but puts it nowhere: the caller has to insert it into the
// page or add it to a group. The key is in place before that insertion.
CGVDrawShape* Rect(CGVPage* page, const QString& key)
{
    CGVDrawShape* s = PVDraw()->MakeNewObject(100, 40, page, nullptr);
    s->DoInit();
    s->SetKeyId1(key);
    return s;
}

// The fixture page: page scripts, two conditions, a plain shape with every
// text kind, and a shape inside a group inside a group.
void Fill(CGVPage* page)
{
    page->m_strOpenScript = QStringLiteral("Tank.Level = 0");
    // Holds no "tank", so a walk that listed every script instead of the matching ones would show
    // an extra row.
    page->m_strTimer1Script = QStringLiteral("x = 1");
    // Lower case here and in the nested shape's m_strLDownScript. Those two are the only scripts a
    // case-sensitive search for "tank" may report.
    page->m_strTimer2Script = QStringLiteral("tank.Run = 1");
    page->m_strCloseScript = QString();
    auto* c = new CConditionObj;
    c->m_strExpression = QStringLiteral("Tank.Level > 90");
    c->m_strResult = QStringLiteral("TankHigh");
    c->m_strAction = QStringLiteral("Tank.Pump = 0");
    page->AddCondition(c);

    // Inserted first, so it becomes object 0 of the page. Texts reads it by that index.
    CGVDrawShape* a = Rect(page, QStringLiteral("Tank1"));
    a->SetObjectCaption(QStringLiteral("Tank caption"));
    a->PutPropStringValue(P_ID_STATE_STRING, QStringLiteral("Tank state"));
    a->SetKeyId3(QStringLiteral("Tank.Input"));
    a->m_strValueCondition = QStringLiteral("Tank.Level*2");
    a->PutPropStringValue(P_ID_VISIBLE_CONDITION, QStringLiteral("Tank.Vis"));
    a->PutPropStringValue(P_ID_DISABLE_CONDITION, QStringLiteral("Tank.Dis"));
    a->PutPropStringValue(P_ID_BLINK_CONDITION, QStringLiteral("Tank.Blink"));
    a->PutPropStringValue(P_SHAPE_ROTATE_CONDITION, QStringLiteral("Tank.Rot"));
    a->m_strLDownScript = QStringLiteral("Tank.E1 = 1");
    a->m_strLUpScript = QStringLiteral("Tank.E2 = 1");
    a->m_strDataChangeScript = QStringLiteral("Tank.E7 = 1");
    // Only the matched part of such a text may change: replacing "tank" by "Pump" has to give
    // "12,Pump", with the number and comma kept.
    a->PutPropStringValue(P_SHAPE_ONUP_EXP, QStringLiteral("12,Tank"));
    page->NbcInsertObject(a);

    // The cast is unchecked and relies on identifier 1 producing a group shape.
    auto* outer = static_cast<CGVGroupShape*>(PVDraw()->MakeNewObject(100, 1, page, nullptr));
    outer->SetKeyId1(QStringLiteral("Outer"));
    auto* inner = static_cast<CGVGroupShape*>(PVDraw()->MakeNewObject(100, 1, page, nullptr));
    inner->SetKeyId1(QStringLiteral("Inner"));
    CGVDrawShape* b = Rect(page, QStringLiteral("TankDeep"));
    b->m_strLUpScript = QStringLiteral("Tank.Deep = 1");
    b->m_strLDownScript = QStringLiteral("tank.Down = 1");
    b->PutPropStringValue(P_SHAPE_DATA_EXP, QStringLiteral("Tank.Data"));
    // The nesting is outer, inner, b, with b first in inner and inner first in outer. Deep follows
    // exactly these positions, so a shape added ahead of either would make it return the wrong
    // one.
    inner->AddShape(b);
    outer->AddShape(inner);
    // A sibling whose key lacks the searched word. It must never appear among the expected rows.
    outer->AddShape(Rect(page, QStringLiteral("Other")));
    // Becomes object 1 of the page, the index Deep starts from.
    page->NbcInsertObject(outer);
}

// A document in design mode with the given number of empty 800 x 600 pages. Zero pages gives a
// bare document to load a file into.
struct Doc
{
    explicit Doc(int pages = 1)
    {
        model.SetDesignMode(1);
        for (int i = 0; i < pages; ++i) {
            CGVPage* page = model.AllocPage(0);
            page->SetSize(GVPSize(800, 600));
            model.InsertPage(page);
        }
    }
    // Takes an int for the tests' loops and narrows it to the model's 16-bit index, so the caller
    // must pass the index of an existing page.
    CGVPage* page(int i = 0) const { return model.GetPage(quint16(i)); }
    CGVDataModel model;
};

// A fixture page saved and opened again, so the search runs on what a page
// file holds.
std::unique_ptr<Doc> FixtureFromFile(const QString& path)
{
    {
        // The inner block destroys this document before the file is opened, so the one returned
        // can owe its content only to the file.
        Doc made;
        Fill(made.page());
        if (!made.model.SaveDocument(path))
            return nullptr;
    }
    // Starts with no page of its own, so page 0 is the one loaded. A failed save or load returns
    // null, which callers must check before using the result.
    auto doc = std::make_unique<Doc>(0);
    if (!doc->model.OpenDocument(path))
        return nullptr;
    return doc;
}

} // namespace

// Lives for the whole run, because the search code keeps using it as the current host between
// tests. Its ignore-case flag is therefore shared state too.
static DesignerSearchHost g_host;

void tst_PageFindReplace::initTestCase()
{
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    GVInit();
    // Set once for all tests. Only mainWindowIsTheHost changes the current host, and it sets this
    // one again at its end.
    GVTextSearchHost::SetCurrent(&g_host);
}

void tst_PageFindReplace::init()
{
    // The list is a single instance. Without this, Lines would also return the rows of the test
    // before.
    IssuesModel::instance()->clear();
    // Tests switch the flag and leave it as it was last set; pageFind's case-kept row, for one,
    // ends with it off. The replace tests count on it being on.
    g_host.SetIgnoreCase(true);
}

void tst_PageFindReplace::matchesPythonRe_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << "Tank" << "Pump" << "Tank12 and tank3";
    QTest::newRow("backref") << "(T)ank" << "\\1x" << "Tank";
    // Swaps the two groups at each match and keeps what lies between: "Level.Tank + Run.Pump".
    QTest::newRow("two groups") << "(\\w+)\\.(\\w+)" << "\\2.\\1" << "Tank.Level + Pump.Run";
    // Eleven groups, so \10 is "j" and \11 is "k", and the result is "x[jk]x". Reading a single
    // digit after the backslash would give "a0" and "a1" instead.
    QTest::newRow("tenth group") << "(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)" << "[\\10\\11]" << "xabcdefghijkx";
    QTest::newRow("anchors") << "^Tank$" << "P" << "Tank";
    QTest::newRow("anchors miss") << "^Tank$" << "P" << "Tank1";
    QTest::newRow("class") << "[0-9]+" << "#" << "T12 P3 Q";
    // Shows both passes in one text: with case kept only "Valve" changes, giving "pump1 Dev2
    // PUMP"; with case folded the result is "Dev1 Dev2 Dev".
    QTest::newRow("alternation") << "Pump|Valve" << "Dev" << "pump1 Valve2 PUMP";
    QTest::newRow("no match") << "Motor" << "M" << "Tank";
    // A run of blanks is one match, so the result is "_a_b_" with the leading and trailing runs
    // replaced as well.
    QTest::newRow("white space") << "\\s+" << "_" << "  a b  ";
    // The lazy match stops at the first k, so "Tank" and "Trunk" are replaced separately and give
    // "XX". A greedy one would give a single "X".
    QTest::newRow("lazy") << "T.*?k" << "X" << "TankTrunk";
    // Case folding has to reach beyond ASCII: folded, both words become "oel", otherwise only the
    // first.
    QTest::newRow("non-ascii") << "Ö" << "oe" << "Öl öl";
    QTest::newRow("empty text") << "Tank" << "P" << "";
}

// Matching and replacing agree with Python's re, case folded and not.
void tst_PageFindReplace::matchesPythonRe()
{
    QFETCH(QString, pattern);
    QFETCH(QString, replacement);
    QFETCH(QString, text);
    // Prints an array of two results, case kept first and folded second, so the index ic below
    // picks the right one. An empty text counts as no match whatever the pattern, and Matches is
    // held to that rule.
    const char* script = R"(
import json, re, sys
a = json.loads(sys.stdin.read())
out = []
for ic in (False, True):
    f = re.IGNORECASE if ic else 0
    r = re.compile(a["p"], f)
    out.append({"match": bool(a["t"]) and r.search(a["t"]) is not None, "sub": r.sub(a["r"], a["t"])})
print(json.dumps(out))
)";
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script)});
    QVERIFY(py.waitForStarted(30000));
    py.write(QJsonDocument(QJsonObject{{"p", pattern}, {"r", replacement}, {"t", text}}).toJson());
    // The script reads its input to the end before it does anything. Without closing the channel
    // it would wait for more, and waitForFinished would run into its timeout.
    py.closeWriteChannel();
    QVERIFY(py.waitForFinished(60000));
    const QJsonArray want = QJsonDocument::fromJson(py.readAllStandardOutput()).array();
    // If Python fails, its output does not parse and the array is empty. The check stops here with
    // Python's own error text instead of comparing against missing values.
    QVERIFY2(want.size() == 2, py.readAllStandardError().constData());
    for (int ic = 0; ic < 2; ++ic) {
        const QJsonObject w = want.at(ic).toObject();
        QCOMPARE(GVTextSearchHost::Matches(text, pattern, ic), w.value("match").toBool());
        QCOMPARE(GVTextSearchHost::Replace(text, pattern, replacement, ic), w.value("sub").toString());
        // The same answers are asked of the host object, which takes the case rule from its flag
        // instead of an argument.
        g_host.SetIgnoreCase(ic);
        QCOMPARE(g_host.FindText(text, pattern), w.value("match").toBool());
        QCOMPARE(g_host.ReplaceText(text, pattern, replacement), w.value("sub").toString());
    }
    // An invalid expression finds nothing and changes nothing.
    QVERIFY(!GVTextSearchHost::Matches(text + "x", QStringLiteral("(unclosed"), true));
    // Python's re raises an error for this pattern, so there is no result to compare with and the
    // rule is stated here directly: the text comes back as it was.
    QCOMPARE(GVTextSearchHost::Replace(text, QStringLiteral("(unclosed"), replacement, true), text);
}

void tst_PageFindReplace::pageFind_data()
{
    // The rows are listed in the order the walk must produce them, since the lists are compared
    // entry by entry: page scripts, then conditions, then shapes.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<QStringList>("lines");
    // A match in a nested shape is reported under the key of the outermost group. TankDeep sits in
    // Inner, yet the detail says Outer.
    QTest::newRow("0 key, nested group key") << 0 << true
                                              << QStringList{"4|Tank1|Tank1", "4|TankDeep|Outer"};
    QTest::newRow("1 caption then state") << 1 << true
                                          << QStringList{"4|Tank caption|Tank1", "4|Tank state|Tank1"};
    QTest::newRow("2 scripts, case folded")
        << 2 << true
        << QStringList{"5|Tank.Level = 0|", "5|tank.Run = 1|", "6|Tank.Level > 90|", "6|TankHigh|",
                       "6|Tank.Pump = 0|", "4|Tank.E1 = 1|Tank1", "4|Tank.E2 = 1|Tank1", "5|12,Tank|Tank1",
                       "4|Tank.E7 = 1|Tank1", "4|tank.Down = 1|Outer", "4|Tank.Deep = 1|Outer",
                       "5|Tank.Data|Outer"};
    // Of the twelve texts found with case folded, only the two in lower case remain.
    QTest::newRow("2 scripts, case kept")
        << 2 << false << QStringList{"5|tank.Run = 1|", "4|tank.Down = 1|Outer"};
    QTest::newRow("3 input") << 3 << true << QStringList{"4|Tank.Input|Tank1"};
    QTest::newRow("4 animation") << 4 << true << QStringList{"4|Tank.Level*2|Tank1"};
    QTest::newRow("5 visibility") << 5 << true << QStringList{"4|Tank.Vis|Tank1"};
    QTest::newRow("6 disable") << 6 << true << QStringList{"4|Tank.Dis|Tank1"};
    QTest::newRow("7 blink") << 7 << true << QStringList{"4|Tank.Blink|Tank1"};
    QTest::newRow("8 rotation") << 8 << true << QStringList{"4|Tank.Rot|Tank1"};
}

// Each kind on the fixture page read from its file: the lines in the
// issues list with kind, source, text and detail; nothing changes.
void tst_PageFindReplace::pageFind()
{
    QFETCH(int, kind);
    QFETCH(bool, ignoreCase);
    QFETCH(QStringList, lines);
    QTemporaryDir dir;
    const QString path = dir.filePath("Main.pvg");
    auto doc = FixtureFromFile(path);
    QVERIFY(doc);
    g_host.SetIgnoreCase(ignoreCase);
    doc->page()->FindText(QStringLiteral("tank"), Scope(kind), QStringLiteral("Main.pvg"));
    QCOMPARE(Short(QStringLiteral("Main.pvg")), lines);
    // The displayed form joins source, text and detail with dashes and drops the last dash when
    // there is no detail: "Main.pvg-Tank1-Tank1" for a key, "Main.pvg-Tank.Level = 0" for a page
    // script.
    const QString shown = IssuesModel::instance()->data(IssuesModel::instance()->index(0, 0)).toString();
    QCOMPARE(shown, QStringLiteral("Main.pvg-%1").arg(lines.first().section('|', 1, 1)) +
                        (lines.first().section('|', 2).isEmpty() ? QString()
                                                                 : "-" + lines.first().section('|', 2)));
    // Written under a second name, so the file first read stays as it was for the comparison.
    QVERIFY(doc->model.SaveDocument(dir.filePath("again.pvg")));
    // Nothing was changed: the file written again holds the same bytes.
    QFile a(path), b(dir.filePath("again.pvg"));
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    QCOMPARE(b.readAll(), a.readAll());
    // An empty pattern or scope finds nothing.
    IssuesModel::instance()->clear();
    doc->page()->FindText(QString(), Scope(kind), QStringLiteral("Main.pvg"));
    doc->page()->FindText(QStringLiteral("tank"), kNone, QStringLiteral("Main.pvg"));
    // A scope shorter than nine flags counts as empty. Kind 0 is switched on here, so a walk that
    // looked at the first flag alone would report Tank1 and TankDeep.
    doc->page()->FindText(QStringLiteral("tank"), QList<int>{1}, QStringLiteral("Main.pvg"));
    QCOMPARE(IssuesModel::instance()->rowCount(), 0);
}

void tst_PageFindReplace::pageReplace_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("after"); // texts of the kind afterwards
    // A matching key is replaced whole: "Tank1" becomes "Pump", not "Pump1". TankDeep matches too,
    // but "Pump" is taken by then, so it gets a generated key. The detail carries the new key,
    // preceded by the outer group's key for a nested shape.
    QTest::newRow("0 whole key") << 0 << QStringList{"7|Tank1|Pump", "7|TankDeep|Outer: rect4"}
                                 << QStringList{"Pump", "rect4"};
    // Replacing is narrower than finding here: the state text is reported by a find of kind 1 but
    // left alone by a replacement.
    QTest::newRow("1 caption only") << 1 << QStringList{"7|Tank caption|Tank1"}
                                    << QStringList{"Pump caption", "Tank state"};
    // For a shape the expressions come before the scripts, unlike in the find, where "12,Tank" is
    // listed after the first two scripts. Both cases of "tank" match, so "tank.Run" also becomes
    // "Pump.Run".
    QTest::newRow("2 scripts")
        << 2
        << QStringList{"7|Tank.Level = 0|", "7|tank.Run = 1|", "7|Tank.Level > 90|", "7|TankHigh|",
                       "7|Tank.Pump = 0|", "7|12,Tank|Tank1", "7|Tank.E1 = 1|Tank1", "7|Tank.E2 = 1|Tank1",
                       "7|Tank.E7 = 1|Tank1", "7|Tank.Data|Outer", "7|tank.Down = 1|Outer",
                       "7|Tank.Deep = 1|Outer"}
        << QStringList{"Pump.Level = 0", "Pump.Run = 1", "Pump.Level > 90", "PumpHigh", "Pump.Pump = 0",
                       "12,Pump", "Pump.E1 = 1", "Pump.E2 = 1", "Pump.E7 = 1", "Pump.Data", "Pump.Down = 1",
                       "Pump.Deep = 1"};
    // Unlike a key of kind 0, only the matched part changes, so ".Input" survives.
    QTest::newRow("3 input keeps the rest") << 3 << QStringList{"7|Tank.Input|Tank1"}
                                            << QStringList{"Pump.Input"};
    QTest::newRow("4 animation") << 4 << QStringList{"7|Tank.Level*2|Tank1"} << QStringList{"Pump.Level*2"};
    QTest::newRow("5 visibility") << 5 << QStringList{"7|Tank.Vis|Tank1"} << QStringList{"Pump.Vis"};
    QTest::newRow("6 disable") << 6 << QStringList{"7|Tank.Dis|Tank1"} << QStringList{"Pump.Dis"};
    QTest::newRow("7 blink") << 7 << QStringList{"7|Tank.Blink|Tank1"} << QStringList{"Pump.Blink"};
    QTest::newRow("8 rotation") << 8 << QStringList{"7|Tank.Rot|Tank1"} << QStringList{"Pump.Rot"};
}

namespace {
// Walks page object 1, its first member and that one's first member, as Fill nested them. Nothing
// is checked on the way, so it works only on the fixture page, and saving and loading must keep
// the order of shapes.
CGVDrawShape* Deep(CGVPage* page)
{
    auto* outer = page->GetObj(1);
    return outer->GetSubList()->GetObj(0)->GetSubList()->GetObj(0);
}

QString Prop(CGVDrawShape* s, int id)
{
    QString v;
    s->GetPropStringValue(v, id);
    return v;
}

// Reads the texts of one kind straight from the page, in the order of the "after" column of
// pageReplace_data. It works on the edited page and on the one read back, so both can be held to
// the same list.
QStringList Texts(CGVPage* page, int kind)
{
    CGVDrawShape* a = page->GetObj(0);
    CGVDrawShape* b = Deep(page);
    // Needs at least one condition on the page, whatever kind is asked for.
    CConditionObj* c = page->GetConditions().first();
    switch (kind) {
    case 0: return {a->GetKeyId1(), b->GetKeyId1()};
    case 1: return {a->GetObjectCaption(), Prop(a, P_ID_STATE_STRING)};
    case 2:
        // Follows the order in which a replacement visits the texts, so this list lines up entry
        // by entry with the expected rows.
        return {page->m_strOpenScript,  page->m_strTimer2Script, c->m_strExpression,      c->m_strResult,
                c->m_strAction,         Prop(a, P_SHAPE_ONUP_EXP), a->m_strLDownScript,   a->m_strLUpScript,
                a->m_strDataChangeScript, Prop(b, P_SHAPE_DATA_EXP), b->m_strLDownScript, b->m_strLUpScript};
    case 3: return {a->GetKeyId3()};
    case 4: return {a->m_strValueCondition};
    case 5: return {Prop(a, P_ID_VISIBLE_CONDITION)};
    case 6: return {Prop(a, P_ID_DISABLE_CONDITION)};
    case 7: return {Prop(a, P_ID_BLINK_CONDITION)};
    // Stands for kind 8, the last one.
    default: return {Prop(a, P_SHAPE_ROTATE_CONDITION)};
    }
}
} // namespace

// Each kind replaced on the fixture page read from its file: one kind-7
// line per replacement holding the old text, the texts rewritten, no undo
// step, and the page written and read back by the runtime as rewritten.
void tst_PageFindReplace::pageReplace()
{
    QFETCH(int, kind);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, after);
    QTemporaryDir dir;
    const QString path = dir.filePath("Main.pvg");
    auto doc = FixtureFromFile(path);
    QVERIFY(doc);
    // Taken after loading, so only steps added by the replacement could change the count.
    const unsigned long undo = doc->model.GetUndoActionCount();
    doc->page()->ReplaceText(QStringLiteral("tank"), QStringLiteral("Pump"), Scope(kind),
                             QStringLiteral("Main.pvg"));
    QCOMPARE(Short(QStringLiteral("Main.pvg")), lines);
    QCOMPARE(Texts(doc->page(), kind), after);
    QCOMPARE(doc->model.GetUndoActionCount(), undo);
    QVERIFY(doc->model.SaveDocument(path));

    // The form is process-wide. It is switched just for the load, so the file is read as the
    // runtime would read it.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    {
        CGVDataModel back;
        const bool read = back.OpenDocument(path);
        // Put back before the check, because a failing QVERIFY2 returns from the function at once
        // and the following tests would run in the runtime's form.
        GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
        QVERIFY2(read, qPrintable(back.LoadError()));
        QCOMPARE(Texts(back.GetPage(0), kind), after);
    }
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
}

// Kind 0 gives the replacement as key; a key another shape carries already
// gives way to a unique name, and the line names the key given.
void tst_PageFindReplace::duplicateKeysMadeUnique()
{
    Doc doc;
    CGVPage* page = doc.page();
    page->NbcInsertObject(Rect(page, QStringLiteral("Tank1")));
    page->NbcInsertObject(Rect(page, QStringLiteral("Tank2")));
    page->NbcInsertObject(Rect(page, QStringLiteral("Tank3")));
    // Inserted last, so the walk reaches the three matching shapes before it. A name checked only
    // against shapes already visited would hand out "Pump" a second time.
    CGVDrawShape* taken = Rect(page, QStringLiteral("Pump"));
    page->NbcInsertObject(taken);
    page->ReplaceText(QStringLiteral("^Tank"), QStringLiteral("Pump"), Scope(0), QStringLiteral("P.pvg"));
    QStringList keys;
    for (unsigned long i = 0; i < page->count(); ++i)
        keys << page->GetObj(i)->GetKeyId1();
    QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
    // The shape that already owned the key keeps it; those being renamed have to give way.
    QCOMPARE(keys.last(), QStringLiteral("Pump"));
    const QList<Line> lines = Lines();
    QCOMPARE(lines.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(lines.at(i).kind, 7);
        QCOMPARE(lines.at(i).text, QStringLiteral("Tank%1").arg(i + 1));
        // The row pairs the old key as text with the key really given as detail, which is how a
        // user learns of a generated name.
        QCOMPARE(lines.at(i).detail, keys.at(i));
        QVERIFY2(keys.at(i) != QStringLiteral("Pump"), qPrintable(keys.join(',')));
    }

    // Two replacements that read alike are one line that counts both; both
    // texts are replaced.
    IssuesModel::instance()->clear();
    CGVDrawShape* twice = page->GetObj(0);
    twice->m_strLDownScript = QStringLiteral("Tank.Run = 1");
    twice->m_strDblClickScript = QStringLiteral("Tank.Run = 1");
    page->ReplaceText(QStringLiteral("Tank"), QStringLiteral("Pump"), Scope(2), QStringLiteral("P.pvg"));
    // Both scripts give the same source, text and detail, so they share one row. The detail is the
    // key this shape received in the replacement above.
    QCOMPARE(Short(QStringLiteral("P.pvg")), (QStringList{"7|Tank.Run = 1|" + twice->GetKeyId1()}));
    // The count shows that the second replacement was reported and merged, not skipped.
    QCOMPARE(IssuesModel::instance()->data(IssuesModel::instance()->index(0, 0), Qt::UserRole)
                 .value<Issue>()
                 .occurrences,
             2);
    QCOMPARE(twice->m_strLDownScript, QStringLiteral("Pump.Run = 1"));
    QCOMPARE(twice->m_strDblClickScript, QStringLiteral("Pump.Run = 1"));

    // Without a clash the first shape takes the replacement itself.
    Doc two;
    two.page()->NbcInsertObject(Rect(two.page(), QStringLiteral("Tank1")));
    two.page()->NbcInsertObject(Rect(two.page(), QStringLiteral("Tank2")));
    two.page()->ReplaceText(QStringLiteral("Tank"), QStringLiteral("Pump"), Scope(0), QStringLiteral("Q.pvg"));
    QCOMPARE(two.page()->GetObj(0)->GetKeyId1(), QStringLiteral("Pump"));
    // Only the first shape can take "Pump"; the second must end with some other key that is not
    // empty.
    QVERIFY(two.page()->GetObj(1)->GetKeyId1() != QStringLiteral("Pump"));
    QVERIFY(!two.page()->GetObj(1)->GetKeyId1().isEmpty());
}

void tst_PageFindReplace::pagesInOrderWithoutMasters_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QStringList>("found");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("every page") << "Tank" << "Pump" << QStringList{"P0.Tank", "P1.Tank", "P2.Tank"}
                                << QStringList{"P0.Pump", "P1.Pump", "P2.Pump"};
    // The pattern covers the whole text and the group holds only its T, so page 1 is left with "T"
    // and the others are untouched.
    QTest::newRow("one page") << "P1\\.(T)ank" << "\\1" << QStringList{"P1.Tank"}
                              << QStringList{"P0.Tank", "T", "P2.Tank"};
    // The word occurs only on the master pages, so an empty result shows that they are not
    // searched at all.
    QTest::newRow("master only") << "Master" << "X" << QStringList{} << QStringList{"P0.Tank", "P1.Tank", "P2.Tank"};
    QTest::newRow("none") << "Valve" << "X" << QStringList{} << QStringList{"P0.Tank", "P1.Tank", "P2.Tank"};
}

// Three pages and two master pages: the pages are searched in order, the
// master pages never.
void tst_PageFindReplace::pagesInOrderWithoutMasters()
{
    QFETCH(QString, pattern);
    QFETCH(QString, replacement);
    QFETCH(QStringList, found);
    QFETCH(QStringList, after);
    // Each row starts from a fresh document whose masters carry the word in both a script and a
    // shape key. A search that strayed onto them would be seen in either.
    auto make = [] {
        auto doc = std::make_unique<Doc>(3);
        for (int m = 0; m < 2; ++m) {
            CGVPage* master = doc->model.AllocPage(1);
            master->m_strOpenScript = QStringLiteral("Master.Tank");
            master->NbcInsertObject(Rect(master, QStringLiteral("MasterTank")));
            doc->model.InsertMasterPage(master);
        }
        for (int i = 0; i < 3; ++i)
            doc->page(i)->m_strOpenScript = QStringLiteral("P%1.Tank").arg(i);
        return doc;
    };
    const QList<int> all{1, 1, 1, 1, 1, 1, 1, 1, 1};
    auto doc = make();
    // Makes sure the masters were really inserted; otherwise their absence from the results would
    // prove nothing.
    QCOMPARE(doc->model.GetMasterPageCount(), quint16(2));
    doc->model.FindInPages(pattern, all, QStringLiteral("D.pvg"));
    QStringList texts;
    for (const Line& l : Lines())
        texts << l.text;
    QCOMPARE(texts, found);

    // Drops the rows of the find, so that those below come from the replacement alone.
    IssuesModel::instance()->clear();
    doc->model.ReplaceInPages(pattern, replacement, all, QStringLiteral("D.pvg"));
    texts.clear();
    for (const Line& l : Lines()) {
        QCOMPARE(l.kind, 7);
        texts << l.text;
    }
    // Replacement rows hold the old text, so the same list serves for both find and replace.
    QCOMPARE(texts, found);
    QStringList scripts;
    for (int i = 0; i < 3; ++i)
        scripts << doc->page(i)->m_strOpenScript;
    QCOMPARE(scripts, after);
    // "Master.Tank" and "MasterTank" would both match the row that replaces "Tank", so finding
    // them unchanged shows the masters were passed over.
    for (quint16 m = 0; m < 2; ++m) {
        QCOMPARE(doc->model.GetMasterPage(m)->m_strOpenScript, QStringLiteral("Master.Tank"));
        QCOMPARE(doc->model.GetMasterPage(m)->GetObj(0)->GetKeyId1(), QStringLiteral("MasterTank"));
    }
}

// "Replace in Files" over a project folder: each page file opened into a
// document of its own, replaced, written back; the runtime's page reader
// loads every file, and no script or expression names the old tag.
void tst_PageFindReplace::projectFolderReplacedAndRead()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("pagefiles"));
    const QString folder = dir.filePath("pagefiles");
    for (const QString& name : {QStringLiteral("Main.pvg"), QStringLiteral("Second.pvg")}) {
        Doc made;
        Fill(made.page());
        QVERIFY(made.model.SaveDocument(folder + '/' + name));
    }
    const QList<int> all{1, 1, 1, 1, 1, 1, 1, 1, 1};
    // Bare file names, which serve as the source of each row and are joined to the folder again
    // for each open and save.
    const QStringList files = QDir(folder).entryList({"*.pvg"}, QDir::Files, QDir::Name);
    QCOMPARE(files.size(), 2);
    for (const QString& name : files) {
        Doc doc(0);
        QVERIFY(doc.model.OpenDocument(folder + '/' + name));
        // Scripts name tags by the whole word.
        doc.model.ReplaceInPages(QStringLiteral("\\bTank\\b"), QStringLiteral("Vessel"), all, name);
        // The word boundaries decide what changed: "Tank.Level" and "12,Tank" do, as a dot and a
        // comma end a word, while "TankHigh", "Tank1" and "TankDeep" stay as they are.
        QVERIFY(doc.model.SaveDocument(folder + '/' + name));
    }
    // The list is not cleared between files, so the rows of both are checked together.
    QVERIFY(Lines().size() > 10);
    for (const Line& l : Lines())
        QVERIFY2(l.kind == 7 && files.contains(l.source), qPrintable(Show({l})));

    // Ignores case as the replacement did, so a leftover "tank.Run" counts as the old tag too.
    const QRegularExpression old(QStringLiteral("\\bTank\\b"), QRegularExpression::CaseInsensitiveOption);
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    for (const QString& name : files) {
        CGVDataModel back;
        const bool read = back.OpenDocument(folder + '/' + name);
        QVERIFY2(read, qPrintable(back.LoadError()));
        CGVPage* page = back.GetPage(0);
        QStringList texts{page->m_strOpenScript, page->m_strTimer1Script, page->m_strTimer2Script,
                          page->m_strCloseScript};
        for (CConditionObj* c : page->GetConditions())
            texts << c->m_strExpression << c->m_strResult << c->m_strAction;
        QList<CGVDrawShape*> shapes;
        // Has to reach shapes inside groups as well: the "Vessel.Deep = 1" looked for below sits
        // two groups down.
        page->GetAllShapeList(shapes);
        for (CGVDrawShape* s : qAsConst(shapes)) {
            texts << s->m_strLDownScript << s->m_strLUpScript << s->m_strDblClickScript << s->m_strRUpScript
                  << s->m_strEnterScript << s->m_strLeaveScript << s->m_strDataChangeScript
                  << s->m_strValueCondition << s->GetKeyId3();
            // Covers more expressions than the fixture fills; the unset ones add texts that cannot
            // match.
            for (int id : {P_SHAPE_LEFT_MENU, P_SHAPE_RIGHT_MENU, P_SHAPE_ONDOWN_EXP, P_SHAPE_ONWHILE_EXP,
                           P_SHAPE_ONUP_EXP, P_SHAPE_DCLICK_EXP, P_SHAPE_ONRIGHTUP_EXP, P_SHAPE_DATA_EXP,
                           P_ID_VISIBLE_CONDITION, P_ID_DISABLE_CONDITION, P_ID_BLINK_CONDITION,
                           P_SHAPE_ROTATE_CONDITION})
                texts << Prop(s, id);
        }
        for (const QString& t : qAsConst(texts))
            QVERIFY2(!old.match(t).hasMatch(), qPrintable(name + ": " + t));
        // Without these three the loop above would also pass on a page that had lost its texts.
        // They stand for a condition, a nested script and a link expression.
        QVERIFY(texts.contains(QStringLiteral("Vessel.Pump = 0")));
        QVERIFY(texts.contains(QStringLiteral("Vessel.Deep = 1")));
        QVERIFY(texts.contains(QStringLiteral("12,Vessel")));
    }
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
}

// While the designer's main window lives the pages search through it, with
// its ignore-case flag; its lines land in the issues list.
void tst_PageFindReplace::mainWindowIsTheHost()
{
    QTemporaryDir home;
    // Set before the window is built, so its settings and data go to a temporary folder and the
    // user's own stay out of the test. That folder is declared outside the block and so outlives
    // the window.
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
    {
        MainWindow w;
        // Building the window is enough to make it the current host in place of g_host.
        QVERIFY(GVTextSearchHost::Current() != &g_host);
        QVERIFY(w.IgnoreCase());
        QVERIFY(w.FindText(QStringLiteral("Tank1"), QStringLiteral("tank")));
        // The text comes first and the pattern second, as in FindText. The group holds "T", which
        // gives "Tx".
        QCOMPARE(w.ReplaceText(QStringLiteral("Tank"), QStringLiteral("(T)ank"), QStringLiteral("\\1x")),
                 QStringLiteral("Tx"));
        w.SetIgnoreCase(false);
        QVERIFY(!w.FindText(QStringLiteral("Tank1"), QStringLiteral("tank")));
        Doc doc;
        doc.page()->NbcInsertObject(Rect(doc.page(), QStringLiteral("Tank1")));
        // Only this key is in lower case, so with the flag off it is the one row expected. That
        // shows the page asks the window for its case rule.
        doc.page()->NbcInsertObject(Rect(doc.page(), QStringLiteral("tank2")));
        IssuesModel::instance()->clear();
        doc.page()->FindText(QStringLiteral("tank"), Scope(0), QStringLiteral("W.pvg"));
        QCOMPARE(Short(QStringLiteral("W.pvg")), QStringList{"4|tank2|tank2"});
        w.AddIssue(QStringLiteral("W.pvg"), QStringLiteral("x"), 0, 6, QString());
        // The row is added after the one from the search, which is why it is read at index 1. With
        // no detail, its displayed text ends after the "x".
        QCOMPARE(IssuesModel::instance()->rowCount(), 2);
        QCOMPARE(IssuesModel::instance()->data(IssuesModel::instance()->index(1, 0)).toString(),
                 QStringLiteral("W.pvg-x"));
    }
    // Destroying the window leaves no host at all; the earlier one does not return by itself, so
    // g_host is set again below.
    QCOMPARE(GVTextSearchHost::Current(), nullptr);
    GVTextSearchHost::SetCurrent(&g_host);
}

QTEST_MAIN(tst_PageFindReplace)
#include "tst_pagefindreplace.moc"
