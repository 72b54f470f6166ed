/*
 * Runs scripts against a live GraphPage and checks what they leave behind in the shapes, the
 * painted pixels, the script globals and the window's event list. Tests reach the page either with
 * script text, through RunCode or the eval helper, or by calling the page's handle methods
 * straight from C++. Both ways name a shape by a number, which comes from FindShapeWithKey1, Clone
 * or CreateShape, so a large part of the tests is about how long such a number stays valid. Every
 * test starts from a new window and page made in init, and cleanup deletes both.
 */
#include "Vantor/app/graphpage.h"
#include "Vantor/app/mainwindow.h"
#include "Vantor/core/taggvstate.h"
#include "Vantor/script/rptscriptengine.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvuserproperties.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "kernel/view/gvdrawview.h"
#include "projectfixture.h"

#include <QtCore/QRandomGenerator>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QMessageBox>

using namespace Fixture;

// The page as the script object "form": scripts run, shapes named by
// handles, user properties, shape menus and the shape hosts.
class tst_GraphPageScript : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void demoScriptMovesRecoloursAndCreates();
    void oneLineScriptRuns();
    void declaredFunctionsRunAsTheyAre();
    void everyScriptRuns();
    void syntaxErrorIsLogged();
    void hiddenPageRunsNothingWhenAsked();
    void neutralValues_data();
    void neutralValues();
    void randomAndStaleHandles();
    void groupAskedForAGroup();
    void cloneInsertRemove();
    void userProperties_data();
    void userProperties();
    void colourComesBackSwapped();
    void menuStateList_data();
    void menuStateList();
    void onlyPageOpeningRunsFromAMenu();
    void shapeHosts();

private:
    CGVRectShape *addRect(const GVPRect &r, const QString &key = QString());
    // Tied to index 0, so it stays on the first page even while the view shows another one.
    CGVPage *page() { return m_page->GetCurrentModel()->GetPage(0); }
    // Evaluates straight on the page's engine and hands back the value. Globals set by an earlier
    // RunCode are read this way.
    QScriptValue eval(const QString &code) { return m_page->Engine()->evaluate(code); }
    QImage grab() { return m_page->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // An RGB32 pixel reads as 0xFFRRGGBB. The mask drops the top byte, so pure red compares as
    // 0xFF0000 and not as 0xFFFF0000.
    static QRgb pixel(const QImage &image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

    MainWindow *m_window = nullptr;
    GraphPage *m_page = nullptr;
    // Texts of the message boxes raised during one test, caught by the hook set in init.
    QStringList m_messages;
};

void tst_GraphPageScript::init()
{
    m_messages.clear();
    // Each box is answered with Yes at once, so a test never waits on a modal dialog.
    GVSetMessageBoxHook([this](const QString &text, int) {
        m_messages << text;
        return int(QMessageBox::Yes);
    });
    // The window and its tag come before the page, and cleanup deletes in the opposite order. The
    // page is not handed the window, yet its script errors arrive in m_window->Events().
    m_window = new MainWindow;
    addTag(m_window->Project(), QStringLiteral("Flow"), Double, 0);
    m_window->Project()->FindParamByName(QStringLiteral("Flow"))->m_dInitValue = 4.5;
    m_page = new GraphPage;
    m_page->resize(400, 300);
    m_page->SwitchPage(0);
}

void tst_GraphPageScript::cleanup()
{
    delete m_page;
    delete m_window;
    // The hook holds this object's pointer, so it must not outlive the test. It goes last, so that
    // boxes raised while the page and window are torn down are still caught.
    GVSetMessageBoxHook({});
}

// Puts a rectangle on the first page and returns the raw pointer for direct checks. The page owns
// the shape from then on, so a test that wants to delete it must first take it out with
// RemoveShape. With an empty key the shape's key is left as it was constructed.
CGVRectShape *tst_GraphPageScript::addRect(const GVPRect &r, const QString &key)
{
    auto *shape = new CGVRectShape(r);
    if (!key.isEmpty())
        shape->SetKeyId1(key);
    page()->InsertObject(shape);
    return shape;
}

void tst_GraphPageScript::demoScriptMovesRecoloursAndCreates()
{
    CGVRectShape *a = addRect(GVPRect(20, 20, 80, 80), QStringLiteral("A"));
    a->SetBkColor(GVPColor(0xFF0000));
    CGVRectShape *b = addRect(GVPRect(120, 20, 180, 80), QStringLiteral("B"));
    b->SetBkColor(GVPColor(0x0000FF));
    // RunCode is called with true below, and with that flag a hidden page runs nothing, so the
    // page has to be shown first.
    m_page->show();
    QImage before = grab();
    QCOMPARE(pixel(before, 50, 50), 0xFF0000u);
    QCOMPARE(pixel(before, 150, 50), 0x0000FFu);

    m_page->RunCode(QStringLiteral(
        "var a = form.FindShapeWithKey1('A');\n"
        "form.MoveShape(a, 0, 150);\n"
        "var b = form.FindShapeWithKey1('B');\n"
        "form.ShapeColor(b, 1712, 0x00FF00);\n"
        "var c = form.CreateShape(3, 250, 20, 60, 60);\n"
        "form.ShapeColor(c, 1712, 0xFFFF00);\n"
        "form.UpdateCanvas();"), true);
    QVERIFY(m_window->Events().isEmpty());
    QImage after = grab();
    // A has left its old place, so bare white page shows there. The 60 by 60 shape created at
    // (250, 20) reaches to (310, 80), which makes (280, 50) its centre.
    QCOMPARE(pixel(after, 50, 50), 0xFFFFFFu);
    QCOMPARE(pixel(after, 50, 200), 0xFF0000u);
    QCOMPARE(pixel(after, 150, 50), 0x00FF00u);
    QCOMPARE(pixel(after, 280, 50), 0xFFFF00u);
    // Two rectangles from the test and one from CreateShape, which places its shape on the page at
    // once. Clone, by contrast, leaves its shape off the page.
    QCOMPARE(int(page()->count()), 3);
}

void tst_GraphPageScript::oneLineScriptRuns()
{
    CGVRectShape *a = addRect(GVPRect(20, 20, 80, 80), QStringLiteral("A"));
    // With false the script runs although the page was never shown. The text declares no function,
    // so it is run as the body of a main function.
    m_page->RunCode(QStringLiteral("form.SetCurrentValue(form.FindShapeWithKey1('A'), 5)"), false);
    QCOMPARE(a->GetCurrentValue(), 5.0);
    // Wrapped texts call main once.
    m_page->RunCode(QStringLiteral("if (typeof runs == 'undefined') runs = 0; runs = runs + 1;"), false);
    // The script adds one on each pass, and runs is set without var, so it is a global that eval
    // can read. A second pass would make it 2.
    QCOMPARE(eval(QStringLiteral("runs")).toInt32(), 1);
}

void tst_GraphPageScript::declaredFunctionsRunAsTheyAre()
{
    // A text that declares a function is evaluated as it stands. Here f is only defined and
    // nothing calls it, so declared is never set; the next text calls g itself and leaves 2.
    m_page->RunCode(QStringLiteral("function f() { declared = 1; }"), false);
    // typeof is used because reading an undeclared name directly would throw a ReferenceError.
    QVERIFY(!eval(QStringLiteral("typeof declared == 'undefined' ? 0 : 1")).toInt32());
    m_page->RunCode(QStringLiteral("function g() { declared = 2; } g();"), false);
    QCOMPARE(eval(QStringLiteral("declared")).toInt32(), 2);
}

void tst_GraphPageScript::everyScriptRuns()
{
    m_page->RunCode(QStringLiteral("function f(interval) { seen = interval; } f(3);"), false);
    QCOMPARE(eval(QStringLiteral("seen")).toInt32(), 3);
    // ECMAScript 3 kept boolean as a reserved word, yet as a parameter name it must not stop the
    // text from being run. h(1, true) leaves both = 1 + 1 = 2.
    m_page->RunCode(QStringLiteral("function h(a, boolean) { both = a + 1; } h(1, true);"), false);
    QCOMPARE(eval(QStringLiteral("both")).toInt32(), 2);
}

void tst_GraphPageScript::syntaxErrorIsLogged()
{
    m_page->RunCode(QStringLiteral("x = (;"), false);
    // One failed text makes exactly one entry, and the failure does not come out of RunCode as an
    // exception.
    QCOMPARE(m_window->Events().size(), 1);
    const tagEventData &event = m_window->Events().first();
    QCOMPARE(event.code, 1002);
    QCOMPARE(event.name, QStringLiteral("Run Script"));
    // Only the fixed start is compared, which leaves the rest of the message free to vary.
    QVERIFY(event.text.startsWith(QStringLiteral("script syntax evaluate error: ")));
}

void tst_GraphPageScript::hiddenPageRunsNothingWhenAsked()
{
    // init never shows the page, so it is hidden here. The second argument of RunCode decides:
    // true skips the script on a hidden page, false runs it anyway.
    QVERIFY(!m_page->isVisible());
    m_page->RunCode(QStringLiteral("hidden = 1"), true);
    QVERIFY(eval(QStringLiteral("typeof hidden")).toString() == QLatin1String("undefined"));
    m_page->RunCode(QStringLiteral("hidden = 1"), false);
    QCOMPARE(eval(QStringLiteral("hidden")).toInt32(), 1);
}

// Each row calls one method on a handle h that names no shape and gives the answer as text. Sizes
// come back as 1, positions and numbers as 0, colours as white, texts as empty, and the calls that
// add or make something report false or 0.
void tst_GraphPageScript::neutralValues_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("result");
    QTest::newRow("XWidth") << "form.XWidth(h)" << "1";
    QTest::newRow("XHeight") << "form.XHeight(h)" << "1";
    QTest::newRow("XPos") << "form.XPos(h)" << "0";
    QTest::newRow("YPos") << "form.YPos(h)" << "0";
    // A script number turns into decimal text, so white is compared as 16777215.
    QTest::newRow("ColorProp") << "form.ColorProp(h, 10001)" << QString::number(0xFFFFFF);
    QTest::newRow("IntProp") << "form.IntProp(h, 10001)" << "0";
    QTest::newRow("BoolProp") << "form.BoolProp(h, 10001)" << "false";
    QTest::newRow("StringProp") << "form.StringProp(h, 10001)" << "";
    QTest::newRow("GetCurrentValue") << "form.GetCurrentValue(h)" << "0";
    QTest::newRow("GetCurrentText") << "form.GetCurrentText(h)" << "";
    QTest::newRow("Clone") << "form.Clone(h)" << "0";
    QTest::newRow("AddIntUserProperty") << "form.AddIntUserProperty(h, 10001, 1)" << "false";
    QTest::newRow("FindShapeWithKeyInComp1") << "form.FindShapeWithKeyInComp1(h, 'A')" << "0";
}

void tst_GraphPageScript::neutralValues()
{
    QFETCH(QString, call);
    QFETCH(QString, result);
    // A real shape is on the page, so an answer taken from it by mistake would show: its width is
    // 60, not 1.
    addRect(GVPRect(20, 20, 80, 80), QStringLiteral("A"));
    // Zero is what the lookups return when they find nothing. The test asks for no handle
    // beforehand, so the other two numbers were never handed out either.
    for (const char *handle : {"0", "424242", "-1"}) {
        // The value of a script is that of its last statement, so the declaration of h in front
        // does not disturb the result.
        const QScriptValue v = eval(QStringLiteral("var h = %1; %2").arg(QLatin1String(handle), call));
        // An exception in the script comes back as an error object. It is checked first, so that a
        // failure prints the engine's message and not just a text mismatch.
        QVERIFY2(!v.isError(), qPrintable(v.toString()));
        QCOMPARE(v.toString(), result);
    }
}

void tst_GraphPageScript::randomAndStaleHandles()
{
    CGVRectShape *a = addRect(GVPRect(20, 20, 80, 80), QStringLiteral("A"));
    const qlonglong handle = m_page->FindShapeWithKey1(QStringLiteral("A"));
    QVERIFY(handle != 0);
    QCOMPARE(m_page->HandleShape(handle), a);
    // Asking again for the same shape gives the same number, so scripts may compare handles to
    // compare shapes.
    QCOMPARE(m_page->FindShapeWithKey1(QStringLiteral("A")), handle);

    // Numbers never handed out name nothing.
    QRandomGenerator random(37);
    // The fixed seed gives the same 2000 numbers on every run, so a failure can be repeated.
    for (int i = 0; i < 2000; ++i) {
        const qlonglong h = qlonglong(random.generate64());
        // Should the generator hit the one real handle, the calls below would rightly change A and
        // spoil the check after the loop.
        if (h == handle)
            continue;
        // None of these calls may touch a shape or crash. A single MoveShape reaching A would
        // shift its left edge from 20, which is checked after the loop.
        m_page->MoveShape(h, 5, 5);
        m_page->SetCurrentValue(h, 1);
        m_page->ShapeColor(h, 1712, 0x123456);
        m_page->RemoveShape(h);
        m_page->InsertObj(h);
        QCOMPARE(m_page->XWidth(h), 1L);
    }
    QCOMPARE(a->GetSnapRect().left, 20);

    // A shape deleted behind the script's back: its handle names nothing.
    page()->RemoveShape(a);
    // page()->RemoveShape has given up the shape, so the test deletes it. The handle number is
    // still around and must now resolve to null, not to the freed shape.
    delete a;
    QVERIFY(!m_page->HandleShape(handle));
    QCOMPARE(m_page->XPos(handle), 0L);
    m_page->MoveShape(handle, 1, 1);
    m_page->SetCurrentText(handle, QStringLiteral("x"));
    QCOMPARE(m_page->ColorProp(handle, 10001), 0xFFFFFFL);

    // A page switch starts the table afresh.
    CGVRectShape *b = addRect(GVPRect(20, 20, 80, 80), QStringLiteral("B"));
    const qlonglong hb = m_page->FindShapeWithKey1(QStringLiteral("B"));
    QVERIFY(m_page->HandleShape(hb));
    // The second page is only there to switch away to and back from.
    auto *other = new CGVPage(m_page->GetCurrentModel(), 0);
    m_page->GetCurrentModel()->InsertPage(other);
    m_page->SwitchPage(1);
    m_page->SwitchPage(0);
    QVERIFY(!m_page->HandleShape(hb));
    // The same shape gets a new number after the switch, so a script that kept hb cannot go on
    // using it.
    QVERIFY(m_page->FindShapeWithKey1(QStringLiteral("B")) != hb);
    Q_UNUSED(b);
}

void tst_GraphPageScript::groupAskedForAGroup()
{
    auto *group = new CGVGroupShape;
    auto *inner = new CGVRectShape(GVPRect(10, 10, 20, 20));
    inner->SetKeyId1(QStringLiteral("Inner"));
    // The inner rectangle goes into the group's own list and not onto the page, so it is looked up
    // through the group's handle.
    group->GetSubList()->InsertObject(inner);
    group->SetKeyId1(QStringLiteral("G"));
    page()->InsertObject(group);
    addRect(GVPRect(50, 50, 60, 60), QStringLiteral("Plain"));
    const qlonglong g = m_page->FindShapeWithKey1(QStringLiteral("G"));
    const qlonglong found = m_page->FindShapeWithKeyInComp1(g, QStringLiteral("Inner"));
    QCOMPARE(m_page->HandleShape(found), inner);
    QCOMPARE(m_page->XPos(found), 10L);
    const qlonglong plain = m_page->FindShapeWithKey1(QStringLiteral("Plain"));
    // A plain rectangle has no member list. The call must see that it is not a group and answer 0.
    QCOMPARE(m_page->FindShapeWithKeyInComp1(plain, QStringLiteral("Inner")), 0LL);
}

void tst_GraphPageScript::cloneInsertRemove()
{
    CGVRectShape *a = addRect(GVPRect(20, 20, 80, 80), QStringLiteral("A"));
    const qlonglong ha = m_page->FindShapeWithKey1(QStringLiteral("A"));
    // Clone makes a shape that is known by its handle but lies on no page, so the count stays 1
    // until InsertObj places it. The copy keeps the size: 80 - 20 = 60.
    const qlonglong copy = m_page->Clone(ha);
    QVERIFY(copy != 0 && copy != ha);
    QCOMPARE(int(page()->count()), 1);
    QCOMPARE(m_page->XWidth(copy), 60L);
    m_page->InsertObj(copy);
    QCOMPARE(int(page()->count()), 2);
    // Inserting a placed shape again would give it two owners: refused.
    m_page->InsertObj(copy);
    m_page->InsertObj(ha);
    QCOMPARE(int(page()->count()), 2);
    // Taking a shape off the page does not delete it. The handle still leads to the same object,
    // and InsertObj can put it back.
    m_page->RemoveShape(ha);
    QCOMPARE(int(page()->count()), 1);
    QCOMPARE(m_page->HandleShape(ha), a);
    m_page->InsertObj(ha);
    QCOMPARE(int(page()->count()), 2);
    // Clones never inserted go with the page.
    m_page->Clone(ha);
    // The test ends with two shapes held only through their handles, this one and the clone made
    // just before.
    m_page->RemoveShape(copy);
}

void tst_GraphPageScript::userProperties_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("result");
    // The lower limit for user property ids lies between this row and the next: 10000 is refused
    // and 10001 accepted.
    QTest::newRow("id 10000 is refused") << "form.AddIntUserProperty(h, 10000, 1)" << "false";
    QTest::newRow("id 10001 once") << "form.AddIntUserProperty(h, 10001, 1)" << "true";
    // An id can be added once only. The second call is refused although it brings a different
    // value, and its false is the script's result.
    QTest::newRow("id 10001 twice") << "form.AddIntUserProperty(h, 10001, 1); form.AddIntUserProperty(h, 10001, 2)" << "false";
    QTest::newRow("int read back") << "form.AddIntUserProperty(h, 10002, -12); form.IntProp(h, 10002)" << "-12";
    QTest::newRow("int set and read") << "form.AddIntUserProperty(h, 10002, 1); form.ShapeInt(h, 10002, 99); form.IntProp(h, 10002)" << "99";
    QTest::newRow("bool") << "form.AddBoolUserProperty(h, 10003, true); form.BoolProp(h, 10003)" << "true";
    QTest::newRow("string") << "form.AddStringUserProperty(h, 10004, 'abc'); form.ShapeString(h, 10004, 'xyz'); form.StringProp(h, 10004)" << "xyz";
    // 1.5 is exact in binary, so it prints unchanged after passing through a float. The same holds
    // for the double 4.75 below.
    QTest::newRow("float") << "form.AddFloatUserProperty(h, 10005, 1.5); form.FloatProp(h, 10005)" << "1.5";
    QTest::newRow("double") << "form.AddDoubleUserProperty(h, 10006, 2.25); form.ShapeDouble(h, 10006, 4.75); form.DoubleProp(h, 10006)" << "4.75";
}

void tst_GraphPageScript::userProperties()
{
    QFETCH(QString, script);
    QFETCH(QString, result);
    addRect(GVPRect(20, 20, 80, 80), QStringLiteral("A"));
    const QScriptValue v = eval("var h = form.FindShapeWithKey1('A'); " + script);
    QVERIFY2(!v.isError(), qPrintable(v.toString()));
    QCOMPARE(v.toString(), result);
}

void tst_GraphPageScript::colourComesBackSwapped()
{
    addRect(GVPRect(20, 20, 80, 80), QStringLiteral("A"));
    const qlonglong h = m_page->FindShapeWithKey1(QStringLiteral("A"));
    QVERIFY(m_page->AddColorUserProperty(h, 10010, 0));
    m_page->ShapeColor(h, 10010, 0x112233);
    // Reading swaps the red and blue bytes: 0x11 and 0x33 change places and 0x22 stays in the
    // middle. Painting does not swap, as demoScriptMovesRecoloursAndCreates sees yellow 0xFFFF00
    // as it was set.
    QCOMPARE(m_page->ColorProp(h, 10010), 0x332211L);
    QCOMPARE(m_page->ColorProp(0, 10010), 0xFFFFFFL);
}

// A menu text is split at ';' into items and each item at '@' into caption and value. An item
// counts only with exactly one '@': "A@b@c" has two and is dropped, while "D@" is kept with an
// empty value.
void tst_GraphPageScript::menuStateList_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("two items") << "Open@12,a.pvg;Close@16,a.pvg" << QStringList{"Open=12,a.pvg", "Close=16,a.pvg"};
    QTest::newRow("empty items skipped") << ";;Open@12,a.pvg;" << QStringList{"Open=12,a.pvg"};
    QTest::newRow("no separator dropped") << "Open;Close@x" << QStringList{"Close=x"};
    QTest::newRow("two separators dropped") << "A@b@c;D@" << QStringList{"D="};
    QTest::newRow("empty") << "" << QStringList{};
}

void tst_GraphPageScript::menuStateList()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, items);
    // The list starts with an old entry to prove that it is emptied first. The row with the empty
    // menu would fail if the entry stayed.
    QList<tagGV_STATE> list{tagGV_STATE{QStringLiteral("stale"), QString()}};
    GraphPage::GetMenuStateList(list, menu);
    QStringList got;
    for (const tagGV_STATE &item : list)
        got << item.strName + QLatin1Char('=') + item.strValue;
    QCOMPARE(got, items);
}

void tst_GraphPageScript::onlyPageOpeningRunsFromAMenu()
{
    CGVRectShape *a = addRect(GVPRect(20, 20, 80, 80), QStringLiteral("A"));
    FANY menu;
    menu.nKind = 1;
    menu.strVal = QStringLiteral("Open@12,nosuchpage.pvg;Close@16,nosuchpage.pvg");
    a->AddNewPropertyPtr(new CGVUserProperties(2199, menu));
    m_page->GetView()->SetCurrentShape(a);
    // The caption is matched without regard to case or surrounding blanks, so "  open " finds
    // Open. The result is the text after '@'.
    QCOMPARE(m_page->GetMenuAction(QStringLiteral("  open ")), QStringLiteral("12,nosuchpage.pvg"));
    QVERIFY(m_page->GetMenuAction(QStringLiteral("Missing")).isEmpty());
    // The slot takes the caption from the action. Close is in the menu as well, but its value
    // begins with 16 and triggers nothing, while the 12 of Open starts the page opening.
    QAction close(QStringLiteral("Close"));
    m_page->slot_show_groupname(&close);
    QVERIFY(m_messages.isEmpty());
    QAction open(QStringLiteral("Open"));
    m_page->slot_show_groupname(&open);
    // The missing page is reported by the page opening.
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(m_messages.first().contains(QStringLiteral("nosuchpage.pvg")));
}

void tst_GraphPageScript::shapeHosts()
{
    CGVRectShape *first = addRect(GVPRect(0, 0, 10, 10), QStringLiteral("Twin"));
    CGVRectShape *second = addRect(GVPRect(20, 0, 30, 10), QStringLiteral("Twin"));
    // The text before ';' names the tag, so this shape is bound to Flow. The key Twin is used
    // twice on purpose: the value must reach this shape and not its namesake.
    first->SetKeyId3(QStringLiteral("Flow;extra"));
    second->SetKeyId3(QStringLiteral("ID3"));
    CGVRectShape *third = addRect(GVPRect(40, 0, 50, 10), QStringLiteral("Other"));
    third->SetKeyId3(QStringLiteral("NoSuchTag"));
    // The bound shape shows the tag's live value; the tag keeps it.
    m_window->Project()->FindParamByName(QStringLiteral("Flow"))->m_dCurrentValue = 2.5;
    // Old hosts are cleared first, so the count below covers just this pass: two hosts for three
    // shapes.
    m_page->ClearShapeHosts();
    m_page->DoGenShapeHosts();
    QCOMPARE(m_page->ShapeHosts().size(), 2);
    QCOMPARE(first->GetCurrentValue(), 2.5);
    QCOMPARE(second->GetCurrentValue(), 0.0);
    QCOMPARE(third->GetCurrentValue(), 0.0);
    QCOMPARE(m_window->Project()->FindParamByName(QStringLiteral("Flow"))->m_dCurrentValue, 2.5);
}

QTEST_MAIN(tst_GraphPageScript)
#include "tst_graphpagescript.moc"
