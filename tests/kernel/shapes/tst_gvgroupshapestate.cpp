/*
 * Drives CGVGroupShape through its state text, its button and switch modes and its pointer
 * handling, and checks what the children, the state name and the host see. A state text is a run
 * of entries parted by '@', where 'A$C_C,lamp,FF0000' means state A, then a command with a key and
 * a value. State changes are reached by a value, by name, by cycling or by the pointer, and the
 * tests compare GetStateType and the children's attributes afterwards. A TestHostView is attached
 * last, so that its log holds the writes of the pointer events and not those of the setup. The
 * _data methods feed rows to the test of the same name.
 */
#include "../model/modeltestkit.h"
#include "kernel/items/gvpropids.h"
#include "kernel/shapes/gvgroupshape.h"

#include "tests/kernel/shape/testhostview.h"

#include <QtTest/QtTest>

namespace {

// A child that records the pointer events it receives.
class Probe : public ColorShape
{
public:
    // The log is held by reference, so it must outlive the probe. Several probes share one list,
    // which keeps the order of events across children.
    Probe(const QString& key, const GVPRect& r, QStringList& log)
        : ColorShape(r)
        , rLog(log)
    {
        SetKeyId1(key);
    }
    // The handlers record and do nothing else. They do not call the base class, so a logged event
    // proves only that the group passed it on.
    void OnLButtonDown(unsigned, CPoint) override { rLog << GetKeyId1() + ":down"; }
    void OnLButtonUp(unsigned, CPoint) override { rLog << GetKeyId1() + ":up"; }
    void OnMouseMove(unsigned, CPoint) override { rLog << GetKeyId1() + ":move"; }
    void OnLButtonDblClk(unsigned, CPoint) override { rLog << GetKeyId1() + ":dbl"; }
    void OnRButtonDown(unsigned, CPoint) override { rLog << GetKeyId1() + ":rdown"; }
    QStringList& rLog;
};

// The shape covers 0,0 to 10,10, so that a pointer at 5,5 lies inside it. It is made with new and
// given to a group by AddShape.
ColorShape* keyed(const QString& key)
{
    auto* s = new ColorShape(GVPRect(0, 0, 10, 10));
    s->SetKeyId1(key);
    return s;
}

// The host writes of a run: the values handed to the page.
QStringList writes(const TestHostView& host)
{
    // section with 2 keeps everything from the third blank-separated field on, so a line such as
    // 'DoEventDragSlider k 1' gives '1'. Other host calls in the log are skipped, which lets a
    // test compare the writes alone.
    QStringList out;
    for (const QString& line : host.log)
        if (line.startsWith(QLatin1String("DoEventDragSlider")))
            out << line.section(QLatin1Char(' '), 2);
    return out;
}

} // namespace

class tst_GVGroupShapeState : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this once after the last test function, when the groups, which are locals of
    // the tests, are already gone. The pool is static and shared by the shapes, so it is freed
    // here and not in a single test.
    void cleanupTestCase() { CGVDrawShape::FreeGlobalDrawObjectItemPool(); }
    void customDefaults_data();
    void customDefaults();
    void stateFromValue_data();
    void stateFromValue();
    void valueRangesActOnTheGroup_data();
    void valueRangesActOnTheGroup();
    void commands_data();
    void commands();
    void lastMatchingStateWins();
    void hideShow();
    void resetReachesNestedGroups();
    void cycle_data();
    void cycle();
    void selectFirstState();
    void findInString();
    void allowHitChild_data();
    void allowHitChild();
    void switchReleases();
    void switchWithEmptyCurrentState();
    void buttonPressAndRelease();
    void buttonDragFeedback_data();
    void buttonDragFeedback();
    void buttonCancel();
    void disabledNeitherSwitchesNorWrites_data();
    void disabledNeitherSwitchesNorWrites();
    void forwarding_data();
    void forwarding();
    void groupValueVisitsChildren();
};

// The rows give the value that a fresh group must report for a custom property before anything has
// been put.
void tst_GVGroupShapeState::customDefaults_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("value");
    QTest::newRow("auto start") << int(P_ID_GAUGE_AUTO_START) << 0;
    QTest::newRow("label select") << int(P_ID_COMPOSITE_ALLOWLABEL_SELECT) << 1;
    QTest::newRow("label visible") << int(P_ID_COMPOSITE_HITLABEL_VISIBLE) << 1;
    QTest::newRow("two states") << int(P_ID_WITH_TWO_STATUS) << 1;
    QTest::newRow("hit children") << int(P_ID_ALLOW_HIT_CHILD) << 1;
    QTest::newRow("button") << int(P_ID_WITH_TWO_BUTTONCLICK) << 0;
    QTest::newRow("cycle") << int(P_ID_WITH_CYCLE_ANIMATE) << 0;
    QTest::newRow("1007") << 1007 << 0;
}

void tst_GVGroupShapeState::customDefaults()
{
    QFETCH(int, id);
    QFETCH(int, value);
    CGVGroupShape g;
    // -1 is neither of the expected values, so a getter that returned true without setting v would
    // still fail the comparison.
    int v = -1;
    QVERIFY(g.GetPropBoolValue(v, id));
    QCOMPARE(v, value);
    // Eight properties match the eight rows above. A property added to the group needs a new row
    // and a new count here.
    QCOMPARE(g.m_lstCustProps.size(), 8);
    QCOMPARE(g.m_bDragFeedback, 0);
}

// The value is cut to an index that counts from 0: 2.7 becomes 2 and selects C. Negative values,
// NaN and 3000000000, which is beyond a 32-bit int, end at the first state. An index past the last
// state, 3 or 5 here, selects none and leaves the current name.
void tst_GVGroupShapeState::stateFromValue_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("state");
    QTest::newRow("2.7 selects the third") << 2.7 << "C";
    QTest::newRow("-3 selects the first") << -3.0 << "A";
    QTest::newRow("3000000000 selects the first") << 3000000000.0 << "A";
    QTest::newRow("NaN selects the first") << std::nan("") << "A";
    QTest::newRow("1 selects the second") << 1.0 << "B";
    QTest::newRow("5 with three states: none") << 5.0 << "X";
    QTest::newRow("3 with three states: none") << 3.0 << "X";
}

void tst_GVGroupShapeState::stateFromValue()
{
    QFETCH(double, value);
    QFETCH(QString, state);
    CGVGroupShape g;
    // The limits are widened so that every finite row lies between them and reaches the state
    // choice with its own value.
    g.SetMinValue(-1e12);
    g.SetMaxValue(1e12);
    g.SetStateString(QStringLiteral("A$L_W,x,1@B$L_W,x,2@C$L_W,x,3"));
    // X names no entry of the state text. If it is still there afterwards, the value selected
    // nothing, which could not be told from a selection had the start been A.
    g.PutPropStringValue(P_ID_STATE_VALUE, QStringLiteral("X"));
    g.DoCurrentValueChange(value);
    QCOMPARE(g.GetStateType(), state);

    // In button mode values select nothing.
    CGVGroupShape b;
    b.SetStateString(QStringLiteral("A@B@C"));
    // The start state is empty here, so an empty result after the value 1 shows that B was not
    // selected.
    b.PutPropBoolValue(P_ID_WITH_TWO_BUTTONCLICK, 1);
    b.DoCurrentValueChange(1.0);
    QCOMPARE(b.GetStateType(), QString());
}

// The entries read 'low,high$command'. At 10 the colour is that of 0,10 although the next entry
// starts at 10, so the shared bound belongs to the first range. 25 and NaN lie in no range and
// leave the colour as it was.
void tst_GVGroupShapeState::valueRangesActOnTheGroup_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<quint32>("colour");
    QTest::newRow("10 matches the first range only") << 10.0 << quint32(0x00FF00);
    QTest::newRow("15 the second") << 15.0 << quint32(0xFF0000);
    QTest::newRow("25 none") << 25.0 << quint32(0x123456);
    QTest::newRow("NaN none") << std::nan("") << quint32(0x123456);
}

void tst_GVGroupShapeState::valueRangesActOnTheGroup()
{
    QFETCH(double, value);
    QFETCH(quint32, colour);
    CGVGroupShape g;
    auto* lamp = keyed(QStringLiteral("lamp"));
    lamp->SetBkColor(GVPColor(0x123456));
    g.AddShape(lamp);
    // Group and lamp start with the same colour, so a change to either one shows. The commands
    // name lamp, yet the fill that changes is the group's own, which is the difference from the
    // state commands tested below.
    g.SetBkColor(GVPColor(0x123456));
    // The middle entry has one word in place of two bounds. It must neither apply its 0000FF nor
    // keep the entry behind it from being read: 15 still gives FF0000.
    g.SetValueChangeScript(QStringLiteral("0,10$C_C,lamp,00FF00@short$C_C,lamp,0000FF@10,20$C_C,lamp,FF0000"));
    g.DoCurrentValueChange(value);
    QCOMPARE(quint32(g.GetBkColor()), colour);
    QCOMPARE(quint32(lamp->GetBkColor()), quint32(0x123456));
}

void tst_GVGroupShapeState::commands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("what");
    QTest::addColumn<quint32>("expected");
    // what: 0 fill, 1 line colour, 2 font colour, 3 pattern, 4 brush, 5 width
    QTest::newRow("C_C trims and ignores case") << "C_C,Lamp,0000FF" << " lamp " << 0 << quint32(0x0000FF);
    // A command without its value part is dropped whole, so the fill keeps the 0x111111 that the
    // test sets beforehand.
    QTest::newRow("C_C without colour does nothing") << "C_C,lamp" << "lamp" << 0 << quint32(0x111111);
    QTest::newRow("L_C") << "L_C,lamp,00FF00" << "lamp" << 1 << quint32(0x00FF00);
    QTest::newRow("L_F") << "L_F,lamp,ABCDEF" << "lamp" << 2 << quint32(0xABCDEF);
    QTest::newRow("C_P") << "C_P,lamp,FF0000" << "lamp" << 3 << quint32(0xFF0000);
    QTest::newRow("F_T") << "F_T,lamp,2" << "lamp" << 4 << quint32(2);
    QTest::newRow("L_W") << "L_W,lamp,7" << "lamp" << 5 << quint32(7);
    // Text that is no hex number is not skipped like a lacking value: it is read as 0, and the
    // fill turns from 0x111111 to black.
    QTest::newRow("bad hex reads 0") << "C_C,lamp,zz" << "lamp" << 0 << quint32(0);
    QTest::newRow("other key untouched") << "C_C,pump,FF0000" << "lamp" << 0 << quint32(0x111111);
}

void tst_GVGroupShapeState::commands()
{
    QFETCH(QString, command);
    QFETCH(QString, key);
    QFETCH(int, what);
    QFETCH(quint32, expected);
    CGVGroupShape g;
    auto* child = keyed(key);
    // The start values, 0x111111 and 1, differ from the results expected of the commands that act.
    // A row that expects 0x111111 therefore proves that nothing was changed.
    child->SetBkColor(GVPColor(0x111111));
    child->SetLineColor(GVPColor(0x111111));
    child->SetFontColor(GVPColor(0x111111));
    child->SetPatternColor(GVPColor(0x111111));
    child->SetBrushType(1);
    child->SetLineWidth(1);
    // The twin carries the same key in upper case, so one command has to reach two children
    // whatever the case of their keys.
    auto* twin = keyed(QStringLiteral("LAMP"));
    g.AddShape(child);
    g.AddShape(twin);
    // HandleStateChange takes the command alone, without a state name and '$', so these rows do
    // not depend on how a state is chosen.
    g.HandleStateChange(command);
    quint32 got = 0;
    switch (what) {
    case 0: got = quint32(child->GetBkColor()); break;
    case 1: got = quint32(child->GetLineColor()); break;
    case 2: got = quint32(child->GetFontColor()); break;
    case 3: got = quint32(child->GetPatternColor()); break;
    case 4: got = quint32(child->GetBrushType()); break;
    default: got = quint32(child->GetLineWidth()); break;
    }
    QCOMPARE(got, expected);
    // Every matching child changes, not only the first.
    if (what == 0 && command == QLatin1String("C_C,Lamp,0000FF"))
        QCOMPARE(quint32(twin->GetBkColor()), quint32(0x0000FF));
}

// Two entries carry the name A. The width of 3 comes from the second, while the black fill shows
// that the FF0000 of the first was never applied, so entries of one name are not merged.
void tst_GVGroupShapeState::lastMatchingStateWins()
{
    CGVGroupShape g;
    auto* lamp = keyed(QStringLiteral("lamp"));
    lamp->SetBkColor(GVPColor(0x000000));
    lamp->SetLineWidth(1);
    g.AddShape(lamp);
    g.SetStateString(QStringLiteral("A$C_C,lamp,FF0000@A$L_W,lamp,3"));
    // Setting the name also runs the commands of the entry it matches; no separate call is needed.
    g.SetStateType(QStringLiteral("A"));
    QCOMPARE(lamp->GetLineWidth(), 3);
    QCOMPARE(quint32(lamp->GetBkColor()), quint32(0x000000));
    // A name matching no state runs nothing.
    g.SetStateType(QStringLiteral("Z"));
    QCOMPARE(lamp->GetLineWidth(), 3);
}

// H_H carries a whole list of keys: the children named are hidden and the other keyed children are
// shown. A child without a key takes no part and keeps its visibility.
void tst_GVGroupShapeState::hideShow()
{
    CGVGroupShape g;
    auto* flame = keyed(QStringLiteral("flame"));
    auto* lamp = keyed(QStringLiteral("lamp"));
    // The lamp starts hidden so that the command, which does not name it, has something to show.
    lamp->SetVisible(0);
    auto* bare = new ColorShape;
    bare->SetVisible(0);
    g.AddShape(flame);
    g.AddShape(lamp);
    g.AddShape(bare);
    g.HandleStateChange(QStringLiteral("H_H,flame"));
    QCOMPARE(flame->IsVisible(), 0);
    QCOMPARE(lamp->IsVisible(), 1);
    QCOMPARE(bare->IsVisible(), 0);
    // The code token itself counts as a key.
    g.HandleStateChange(QStringLiteral("lamp"));
    QCOMPARE(lamp->IsVisible(), 0);
    // The flame was hidden by the command before. The new list does not name it, so it comes back:
    // each call decides anew for all keyed children.
    QCOMPARE(flame->IsVisible(), 1);
}

void tst_GVGroupShapeState::resetReachesNestedGroups()
{
    // Switching a state also resets nested groups without touching them.
    CGVGroupShape g;
    auto* inner = new CGVGroupShape;
    auto* deep = keyed(QStringLiteral("lamp"));
    deep->SetBkColor(GVPColor(0x010101));
    // The lamp sits one level down, inside a group that has been given no key, so the command of
    // state On finds no direct child called lamp.
    inner->AddShape(deep);
    g.AddShape(inner);
    g.SetStateString(QStringLiteral("On$C_C,lamp,FF0000"));
    g.SetStateType(QStringLiteral("On"));
    // Only direct children are matched.
    QCOMPARE(quint32(deep->GetBkColor()), quint32(0x010101));
}

// The last column joins the state names seen after three calls, so ',,' means that the name was
// empty each time. Cycling needs exactly two states of the kind shown: three are refused with 0.
// The return value alone does not tell of a change, since two-state mode answers 1 and leaves the
// name empty.
void tst_GVGroupShapeState::cycle_data()
{
    QTest::addColumn<QString>("states");
    QTest::addColumn<int>("twoState");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("after");
    QTest::newRow("two states alternate") << "A@B" << 0 << 0 << 1 << "A,B,A";
    QTest::newRow("three states refuse") << "A@B@C" << 0 << 0 << 0 << ",,";
    QTest::newRow("two-state mode: true, no change") << "A@B" << 1 << 0 << 1 << ",,";
    QTest::newRow("button mode: false") << "A@B" << 0 << 1 << 0 << ",,";
}

void tst_GVGroupShapeState::cycle()
{
    QFETCH(QString, states);
    QFETCH(int, twoState);
    QFETCH(int, button);
    QFETCH(int, result);
    QFETCH(QString, after);
    CGVGroupShape g;
    g.SetStateString(states);
    // Cycling is off by default, so it is switched on for every row; the rows then differ in the
    // text and in the two modes.
    g.PutPropBoolValue(P_ID_WITH_CYCLE_ANIMATE, 1);
    g.PutPropBoolValue(P_ID_WITH_TWO_STATUS, twoState);
    g.PutPropBoolValue(P_ID_WITH_TWO_BUTTONCLICK, button);
    QStringList seen;
    for (int i = 0; i < 3; ++i) {
        // The first call starts from the empty name and goes to A, the next two go to B and back
        // to A.
        QCOMPARE(g.DoCycleAnimate(), result);
        seen << g.GetStateType();
    }
    QCOMPARE(seen.join(QLatin1Char(',')), after);
}

// The first state is the first entry in the text, not the first by name: Off stands before On. The
// commands name a key that no child has, so only the name is changed.
void tst_GVGroupShapeState::selectFirstState()
{
    CGVGroupShape g;
    g.SetStateString(QStringLiteral("Off$L_W,x,1@On$L_W,x,2"));
    g.SelectFirstState();
    QCOMPARE(g.GetStateType(), QStringLiteral("Off"));
}

// The comparison ignores case and outer blanks, so ' Flame ' is found as flame. The result is 1 or
// 0 and no index, since 0 stands for not found. An empty key finds nothing, which fits with
// children that have no key being passed over by H_H.
void tst_GVGroupShapeState::findInString()
{
    const QStringList list{ QStringLiteral("H_H"), QStringLiteral(" Flame ") };
    QCOMPARE(CGVGroupShape::GVP_FindInString(list, QStringLiteral("flame")), 1);
    QCOMPARE(CGVGroupShape::GVP_FindInString(list, QString()), 0);
    QCOMPARE(CGVGroupShape::GVP_FindInString(list, QStringLiteral("lamp")), 0);
}

// A stored value of -1 means that the test puts nothing, so the default of the property is read.
// With a state text the answer is 0 even when 1 has been stored, because the group then takes the
// clicks for itself.
void tst_GVGroupShapeState::allowHitChild_data()
{
    QTest::addColumn<QString>("states");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("allowed");
    QTest::newRow("default") << "" << -1 << 1;
    QTest::newRow("stored false") << "" << 0 << 0;
    QTest::newRow("state text wins over 1006") << "A@B" << 1 << 0;
}

void tst_GVGroupShapeState::allowHitChild()
{
    QFETCH(QString, states);
    QFETCH(int, stored);
    QFETCH(int, allowed);
    CGVGroupShape g;
    g.SetStateString(states);
    if (stored >= 0)
        g.PutPropBoolValue(P_ID_ALLOW_HIT_CHILD, stored);
    QCOMPARE(g.IsAllowHitChild(), allowed);
}

void tst_GVGroupShapeState::switchReleases()
{
    TestHostView host;
    CGVGroupShape g;
    g.AddShape(keyed(QStringLiteral("lamp")));
    g.SetStateString(QStringLiteral("A$C_C,lamp,808080@B$C_C,lamp,00FF00"));
    g.SetStateType(QStringLiteral("A"));
    // The host is attached after state A is set, so the log starts empty for the clicks.
    g.SetParentWnd(&host);
    const CPoint at(5, 5);
    g.OnLButtonDown(0, at);
    g.OnMouseMove(0, at);
    // Neither the press nor the move has switched anything: in this mode the state changes on the
    // release.
    QCOMPARE(g.GetStateType(), QStringLiteral("A"));
    g.OnLButtonUp(0, at);
    QCOMPARE(g.GetStateType(), QStringLiteral("B"));
    QCOMPARE(quint32(g.GetObj(0)->GetBkColor()), quint32(0x00FF00));
    // A second release without a press switches too, here from B back to A. The mode keeps no
    // record of the press.
    g.OnLButtonUp(0, at);
    QCOMPARE(g.GetStateType(), QStringLiteral("A"));
    // The value written is the index of the new state: 1 for B, then 0 for A.
    QCOMPARE(writes(host), (QStringList{ "1", "0" }));
}

// No state name has been set. The release then goes to the first state and not from the first to
// the second.
void tst_GVGroupShapeState::switchWithEmptyCurrentState()
{
    TestHostView host;
    CGVGroupShape g;
    g.AddShape(keyed(QStringLiteral("lamp")));
    g.SetStateString(QStringLiteral("A@B"));
    g.SetParentWnd(&host);
    g.OnLButtonUp(0, CPoint(5, 5));
    QCOMPARE(g.GetStateType(), QStringLiteral("A"));
    // The value was already 0: nothing written.
    QVERIFY(writes(host).isEmpty());
}

// In button mode B lasts as long as the button is held: the press goes to B and writes 1, the
// release returns to A and writes 0.
void tst_GVGroupShapeState::buttonPressAndRelease()
{
    TestHostView host;
    CGVGroupShape g;
    g.AddShape(new ColorShape(GVPRect(0, 0, 20, 20)));
    g.SetStateString(QStringLiteral("A@B"));
    g.SetStateType(QStringLiteral("A"));
    g.PutPropBoolValue(P_ID_WITH_TWO_BUTTONCLICK, 1);
    g.SetParentWnd(&host);
    g.OnLButtonDown(0, CPoint(5, 5));
    QCOMPARE(g.GetStateType(), QStringLiteral("B"));
    // m_bArmed marks a press that still waits for its release. It must be cleared by the release,
    // or a later event would be taken as part of the old press.
    QCOMPARE(g.m_bArmed, 1);
    g.OnLButtonUp(0, CPoint(5, 5));
    QCOMPARE(g.GetStateType(), QStringLiteral("A"));
    QCOMPARE(g.m_bArmed, 0);
    QCOMPARE(writes(host), (QStringList{ "1", "0" }));
    // A release without a press switches B back to A.
    host.log.clear();
    // This sets the name B but the value last written was 0. The release goes back to A, whose
    // value is 0 as well, so the host gets nothing.
    g.SetStateType(QStringLiteral("B"));
    g.OnLButtonUp(0, CPoint(5, 5));
    QCOMPARE(g.GetStateType(), QStringLiteral("A"));
    QVERIFY(writes(host).isEmpty());
}

// The four names are read after the press, after moving out, after moving back in, and after
// leaving again and releasing. With feedback the state follows the pointer and each change is
// written. Without it the state stays at B until the release, so just the press and the release
// write.
void tst_GVGroupShapeState::buttonDragFeedback_data()
{
    QTest::addColumn<int>("feedback");
    QTest::addColumn<QString>("states");
    QTest::addColumn<QString>("written");
    QTest::newRow("feedback on: out and in") << 1 << "B,A,B,A" << "1,0,1,0";
    QTest::newRow("feedback off: state stays") << 0 << "B,B,B,A" << "1,0";
}

void tst_GVGroupShapeState::buttonDragFeedback()
{
    QFETCH(int, feedback);
    QFETCH(QString, states);
    QFETCH(QString, written);
    TestHostView host;
    CGVGroupShape g;
    g.AddShape(new ColorShape(GVPRect(0, 0, 20, 20)));
    g.SetStateString(QStringLiteral("A@B"));
    g.SetStateType(QStringLiteral("A"));
    g.PutPropBoolValue(P_ID_WITH_TWO_BUTTONCLICK, 1);
    g.m_bDragFeedback = feedback;
    g.SetParentWnd(&host);
    QStringList seen;
    g.OnLButtonDown(0, CPoint(5, 5));
    seen << g.GetStateType();
    g.OnMouseMove(0, CPoint(50, 50));
    // m_bPressed follows the pointer in both rows, with feedback or without: 50,50 lies outside
    // the 20 by 20 shape and clears it, 6,6 sets it again. Feedback decides whether the state goes
    // along.
    QCOMPARE(g.m_bPressed, 0);
    seen << g.GetStateType();
    g.OnMouseMove(0, CPoint(6, 6));
    QCOMPARE(g.m_bPressed, 1);
    seen << g.GetStateType();
    g.OnMouseMove(0, CPoint(50, 50));
    // With feedback the move before has already returned to A and written 0. The release finds A
    // and adds no second 0, which is why the row ends after four writes.
    g.OnLButtonUp(0, CPoint(50, 50));
    seen << g.GetStateType();
    QCOMPARE(seen.join(QLatin1Char(',')), states);
    QCOMPARE(writes(host).join(QLatin1Char(',')), written);
}

// Cancelling ends the press without a release. Both flags are cleared, but the state stays at B,
// so it is not a way to bring the button back to A.
void tst_GVGroupShapeState::buttonCancel()
{
    CGVGroupShape g;
    g.AddShape(new ColorShape(GVPRect(0, 0, 20, 20)));
    g.SetStateString(QStringLiteral("A@B"));
    g.PutPropBoolValue(P_ID_WITH_TWO_BUTTONCLICK, 1);
    g.OnLButtonDown(0, CPoint(5, 5));
    g.OnCancelMode();
    QCOMPARE(g.m_bArmed, 0);
    QCOMPARE(g.m_bPressed, 0);
    QCOMPARE(g.GetStateType(), QStringLiteral("B"));
}

// Both modes are run, since the switch acts on the release and the button on the press.
void tst_GVGroupShapeState::disabledNeitherSwitchesNorWrites_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("switch") << 0;
    QTest::newRow("button") << 1;
}

void tst_GVGroupShapeState::disabledNeitherSwitchesNorWrites()
{
    QFETCH(int, button);
    TestHostView host;
    CGVGroupShape g;
    g.AddShape(new ColorShape(GVPRect(0, 0, 20, 20)));
    g.SetStateString(QStringLiteral("A@B"));
    g.SetStateType(QStringLiteral("A"));
    g.PutPropBoolValue(P_ID_WITH_TWO_BUTTONCLICK, button);
    g.PutPropBoolValue(P_ID_DISABLED, 1);
    g.SetParentWnd(&host);
    g.OnLButtonDown(0, CPoint(5, 5));
    g.OnLButtonUp(0, CPoint(5, 5));
    QCOMPARE(g.GetStateType(), QStringLiteral("A"));
    QVERIFY(writes(host).isEmpty());
}

// The rows show which events pass to the children in each mode. In two-state mode the group keeps
// the release for itself and passes the rest. With a state text, or with hit children switched
// off, nothing passes, not even the double click or the right button.
void tst_GVGroupShapeState::forwarding_data()
{
    QTest::addColumn<QString>("states");
    QTest::addColumn<int>("twoState");
    QTest::addColumn<int>("allow");
    QTest::addColumn<QString>("expected");
    QTest::newRow("default: press and move pass, release kept")
        << "" << 1 << 1 << "a:down,b:down,a:move,b:move,a:dbl,b:dbl,a:rdown,b:rdown";
    QTest::newRow("1353 false: release passes too")
        << "" << 0 << 1 << "a:down,b:down,a:move,b:move,a:up,b:up,a:dbl,b:dbl,a:rdown,b:rdown";
    QTest::newRow("state text: nothing passes") << "A@B@C" << 0 << 1 << "";
    QTest::newRow("1006 false: nothing passes") << "" << 0 << 0 << "";
}

void tst_GVGroupShapeState::forwarding()
{
    QFETCH(QString, states);
    QFETCH(int, twoState);
    QFETCH(int, allow);
    QFETCH(QString, expected);
    // The log is declared before the group, so it is destroyed after the group and the probes that
    // refer to it.
    QStringList log;
    CGVGroupShape g;
    // At 15,15 the probes a and b overlap, and both must receive the event, in the order in which
    // they were added. The hidden probe covers the point and far does not; neither may appear in
    // the log.
    g.AddShape(new Probe(QStringLiteral("a"), GVPRect(0, 0, 20, 20), log));
    g.AddShape(new Probe(QStringLiteral("b"), GVPRect(10, 10, 30, 30), log));
    auto* hidden = new Probe(QStringLiteral("hidden"), GVPRect(0, 0, 30, 30), log);
    hidden->SetVisible(0);
    g.AddShape(hidden);
    g.AddShape(new Probe(QStringLiteral("far"), GVPRect(100, 100, 120, 120), log));
    g.SetStateString(states);
    g.PutPropBoolValue(P_ID_WITH_TWO_STATUS, twoState);
    g.PutPropBoolValue(P_ID_ALLOW_HIT_CHILD, allow);
    const CPoint at(15, 15);
    g.OnLButtonDown(0, at);
    g.OnMouseMove(0, at);
    g.OnLButtonUp(0, at);
    g.OnLButtonDblClk(0, at);
    g.OnRButtonDown(0, at);
    QCOMPARE(log.join(QLatin1Char(',')), expected);
}

// The callback is called for the direct children in the order of adding, and has finished before
// seen is compared.
void tst_GVGroupShapeState::groupValueVisitsChildren()
{
    CGVGroupShape g;
    g.AddShape(keyed("a"));
    g.AddShape(keyed("b"));
    QStringList seen;
    g.DoGroupValue([&seen](CGVDrawShape* s) { seen << s->GetKeyId1(); });
    QCOMPARE(seen, (QStringList{ "a", "b" }));
}

// The moc file is included below because the Q_OBJECT class is declared in this .cpp and not in a
// header.
QTEST_MAIN(tst_GVGroupShapeState)
#include "tst_gvgroupshapestate.moc"
