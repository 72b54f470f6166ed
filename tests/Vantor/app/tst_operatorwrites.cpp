/*
 * Builds a demo project and a page of shapes on disk, starts a slave and the runtime on them, and
 * then plays an operator with synthetic mouse and key events. Most cases go the same way:
 * startCase puts registers back and hands out the page, a gesture or dialog acts on a shape, and
 * the slave's write log, the messages, the event list and the tag's value are compared with what
 * is expected. The cases share one page, one slave and one engine, so whatever a case changes on a
 * shape or in the logon is put back for the next one. The table kBound ties tag names, registers,
 * ranges and presets together for setup, resets and checks alike.
 */
#include "../drivers/stationpeer.h"
#include "operatorpage.h"

#include "kernel/items/gvvisualproxy.h"
#include "kernel/shapes/gvtextshape.h"
#include "shapes/hmi/gvcheckshape.h"

#include <memory>

// What a shape's event texts, a switch, the number dialog and the logon do
// on the runtime's page, against a pymodbus slave that logs every write it
// receives: each change of a tag is one write of the exact value, checked
// as the operator's own entries are, and each refusal is told.
class tst_OperatorWrites : public QObject, protected OperatorPage::WriteLogRig
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order they are declared, with initTestCase first and
    // cleanupTestCase last. A slot ending in _data is not a test but fills the table for the slot
    // of the same name.
    void initTestCase();
    void cleanupTestCase();
    void eventTexts_data();
    void eventTexts();
    void hoverWithoutRightLeavesTheDeviceValue();
    void valueDisplayShowsZero();
    void longValueStaysInItsFrame();
    void quickClicksOnASwitch_data();
    void quickClicksOnASwitch();
    void clicksQueuedTogetherOnASwitch();
    void writesToAnUnknownTagAreTold_data();
    void writesToAnUnknownTagAreTold();
    void numberDialogShowsZeroWithoutSign_data();
    void numberDialogShowsZeroWithoutSign();
    void disabledLogonIsTold();
    // Last: it stops the slave.
    void lostWriteWhileTyping();

private:
    // Both enums travel through the data table as int columns. SwitchClick is the same tap as
    // Click, but it lands on the switch, which then also carries the event text of the row.
    enum Gesture { Click, DoubleClick, Hover, SwitchClick };
    enum User { Nobody, Op, Guest };

    bool buildProject(const QString &folder);
    GraphPage *page() { return OperatorPage::shownPage(QStringLiteral("writes")); }
    // The page shown for a case, the registers set back to their presets,
    // the writes so far and the messages forgotten; null where there is no
    // page or a register did not come back (the case has failed then).
    GraphPage *startCase(const QStringList &registers = {});
    // Goes through page() without a check, so call it only once the page is known to be shown. The
    // key is the one buildProject gave the shape.
    CGVDrawShape *shape(const QString &key) { return page()->GetCurPage()->FindShapeWithKey1(key); }
    void resetRegister(const QString &name);
    // The operator presses the button that opens the number dialog, types
    // into it and presses Enter; false when no dialog opened.
    bool enterNumber(const QString &key, const QString &typed);
    // Texts of the events with code 1002 told under the given name, counted from index from. Take
    // from as the size of the event list just before the action, so that earlier cases do not show
    // up.
    QStringList eventsSince(int from, const QString &name) const;
    static CGVParamObj *tag(const QString &name) { return theApp()->Project()->FindParamByName(name); }
    // Page coordinates of a shape's middle. The tests send mouse events to the page widget at this
    // point, which relies on logic coordinates and widget pixels being the same.
    static QPoint centre(const CGVDrawShape *s)
    {
        const GVPPoint c = s->GetSnapRect().Center();
        return QPoint(c.x, c.y);
    }
    // While it exists, the slave holds its next reply.
    QString holdFile() const { return m_dir.filePath(QStringLiteral("hold")); }
    // Replaces the message box by one that notes its text and answers Yes at once, so that no box
    // waits for a click. It fills m_messages, the list that DemoRuntime is given as well.
    void installHook()
    {
        GVSetMessageBoxHook([this](const QString &text, int) {
            m_messages << text;
            return int(QMessageBox::Yes);
        });
    }

    // Neither user is added to the project. The tests hand their addresses straight to
    // SetCurrentUser, so a logged-on pointer must be cleared before this object goes.
    CUserObj m_op;
    CUserObj m_guest;
};

namespace {

using OperatorPage::Bound;
using OperatorPage::Digital;
using OperatorPage::Float;
using OperatorPage::Integer;

// The second column is the id, which as a string is the key into RealTimeDB; the fourth is the
// address seen in the slave's log, and the last three are range and preset. Storing 7 into Expr
// therefore logs "hr 30 7", and switching Sw on logs "co 2 1". F32 fills two registers, 35 and 36,
// so a new row must keep clear of both.
const Bound kBound[] = {
    {"Expr", 60, "AO", 30, "Word16", Integer, 0, 100, 0},
    // Written only with right 1.
    {"Zone", 61, "AO", 31, "Word16", Integer, 0, 100, 77},
    {"Zero", 62, "AO", 32, "Word16", Integer, 0, 100, 0},
    {"Sw", 63, "DO", 2, "Bit1", Digital, 0, 1, 0},
    {"S16", 64, "AO", 33, "Short16", Integer, -100, 100, 7},
    {"Box", 65, "AO", 34, "Word16", Integer, 0, 1000, 0},
    {"F32", 67, "AO", 35, "Float", Float, -1000, 1000, 0},
    {"Mark", 66, "AO", 99, "Word16", Integer, 0, 65535, 0},
};

// The callers use the result without a check, so the name has to be one of kBound. This is why the
// rows about the unknown tag Gone check Expr's value instead.
const Bound *bound(const QString &name)
{
    return OperatorPage::find(kBound, name);
}

// Kinds of shape handed to MakeNewObject when the page is built. Both the plain text shapes and
// the buttons are of the first kind.
enum { TextFrameId = 3, ValueTextId = 27, SwitchId = 100, EditBoxId = 102 };

using OperatorPage::flag;
using OperatorPage::setProp;
using OperatorPage::text;

// The text a display or a button shows.
QString shownText(const CGVDrawShape *shape)
{
    return shape->GetObjectCaption();
}

// A mouse event as the window system hands it to the page.
void send(QWidget *w, QEvent::Type type, const QPoint &p, Qt::MouseButtons held = Qt::NoButton)
{
    // Qt reports no button as the cause of a move. The held argument is the state after the event,
    // so a press passes the left button and a release passes none.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, p, w->mapToGlobal(p), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// What the window system sends for two quick clicks.
void sendDoubleClick(QWidget *w, const QPoint &at)
{
    // Qt delivers the second press of a double click as MouseButtonDblClick instead of
    // MouseButtonPress. A shape that listened to presses only would miss every second quick click.
    send(w, QEvent::MouseButtonPress, at, Qt::LeftButton);
    send(w, QEvent::MouseButtonRelease, at);
    send(w, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    send(w, QEvent::MouseButtonRelease, at);
}

// These rectangles place the shapes and also serve as pixel areas in the grabbed pictures.
// kZeroShow and kZeroRef must stay equal in size, here 160 by 40, because their pictures are
// compared pixel by pixel.
const GVPRect kTexts(40, 40, 200, 80);
const GVPRect kExprShow(240, 40, 400, 80);
const GVPRect kZeroShow(240, 100, 400, 140);
const GVPRect kZeroRef(240, 160, 400, 200);
const GVPRect kSwitch(40, 100, 160, 150);
const GVPRect kLongShow(560, 100, 600, 130);
// A point that no shape covers; tapping it takes the operator out of an edit box.
const QPoint kEmpty(700, 500);

// The names used in the data table. Their order must match the ids in eventTextId, where "while"
// at index 2 gives P_SHAPE_ONWHILE_EXP, and a sixth name would need the loop bound there raised
// too.
const char *const kEventTexts[] = {"down", "up", "while", "dclick", "data"};
int eventTextId(const QString &which)
{
    const int ids[] = {P_SHAPE_ONDOWN_EXP, P_SHAPE_ONUP_EXP, P_SHAPE_ONWHILE_EXP, P_SHAPE_DCLICK_EXP, P_SHAPE_DATA_EXP};
    for (int i = 0; i < 5; ++i)
        if (which == QLatin1String(kEventTexts[i]))
            return ids[i];
    // An unknown name gives -1, which is no property id.
    return -1;
}

} // namespace

bool tst_OperatorWrites::buildProject(const QString &folder)
{
    // The project and the page model live only in this function. The engine sees them through the
    // files saved here, so both saves must succeed before it loads the folder.
    CWorkSpaceObj project;
    if (!OperatorPage::openDemo(project, folder, m_port))
        return false;
    const QString file = folder + QStringLiteral("/demo.dcp");
    project.m_bFullScreen = false;
    for (const Bound &b : kBound) {
        CGVParamObj *t = OperatorPage::boundTag(b);
        // Only Zone asks for a right. It is matched by the 1 in m_op's list of rights, while
        // m_guest has none.
        if (QLatin1String(b.name) == QLatin1String("Zone"))
            t->m_nSafetyZone = 1;
        project.AddParam(t);
    }
    // A user whose logon is switched off.
    auto *locked = new CUserObj;
    // The logon case enters this user's correct password, so the switched-off logon is the only
    // reason left for a refusal.
    locked->m_strName = QStringLiteral("Locked");
    locked->SetPassword(QStringLiteral("locked"));
    locked->m_nLogon = 0;
    project.AddUser(locked);
    if (!project.SaveDocument(file))
        return false;

    CGVDataModel model;
    CGVPage *page = OperatorPage::newPage(model, QStringLiteral("Writes"));
    // Makes a shape, places it, gives it the key by which shape() finds it and inserts it into the
    // page. The returned pointer is used to set the rest after the insertion.
    auto add = [page](int kind, const GVPRect &r, const char *key) {
        CGVDrawShape *s = PVDraw()->MakeNewObject(100, quint16(kind), page, nullptr);
        s->NbcSetLogicRect(r);
        s->SetKeyId1(QLatin1String(key));
        page->InsertObject(s);
        return s;
    };
    static_cast<CGVTextShape *>(add(TextFrameId, kTexts, "Texts"))->NbcSetText(QStringLiteral("Go"));
    for (const auto &display : {std::make_pair("ExprShow", kExprShow), std::make_pair("ZeroShow", kZeroShow)}) {
        CGVDrawShape *s = add(ValueTextId, display.second, display.first);
        // The first four letters of the key name the tag that is shown: "ExprShow" gives Expr and
        // "ZeroShow" gives Zero. A display added to this loop needs a tag name of four letters.
        setProp(s, P_ID_VALUE_CONDITION, text(QLatin1String(display.first).left(4)));
        s->SetMinValue(0);
        s->SetMaxValue(100);
    }
    // A display far too narrow for its number.
    CGVDrawShape *narrow = add(ValueTextId, kLongShow, "LongShow");
    // The condition is a constant, so the text does not depend on any register. It lies far above
    // the maximum of 100 set below and is still expected in full as 123456789.00.
    setProp(narrow, P_ID_VALUE_CONDITION, text(QStringLiteral("123456789")));
    narrow->SetMinValue(0);
    narrow->SetMaxValue(100);
    // What a display showing 0 looks like.
    static_cast<CGVTextShape *>(add(ValueTextId, kZeroRef, "ZeroRef"))->NbcSetText(QStringLiteral("0.00"));
    CGVDrawShape *sw = add(SwitchId, kSwitch, "Switch");
    // The third key names the tag that the switch writes, while the condition below makes it show
    // the same tag. Without the condition the picture would have no tag to follow.
    sw->SetKeyId3(QStringLiteral("Sw"));
    sw->SetMinValue(0);
    sw->SetMaxValue(1);
    setProp(sw, P_ID_VALUE_CONDITION, text(QStringLiteral("Sw")));
    static_cast<CGVCheckShape *>(sw)->SetCheckStyle(2);
    // The action goes into each button's on-up text, so it runs when the button is released. Gone
    // is missing from kBound on purpose: two of these buttons aim at a tag that the project does
    // not have.
    const struct {
        const char *key;
        const char *action;
        GVPRect rect;
    } buttons[] = {
        {"NumberZone", "17,Zone", GVPRect(40, 220, 200, 260)},
        {"NumberS16", "17,S16", GVPRect(40, 280, 200, 320)},
        {"NumberF32", "17,F32", GVPRect(40, 460, 200, 500)},
        {"NumberGone", "17,Gone", GVPRect(40, 340, 200, 380)},
        {"WriteGone", "19,Gone@5", GVPRect(40, 400, 200, 440)},
    };
    for (const auto &b : buttons) {
        auto *button = static_cast<CGVTextShape *>(add(TextFrameId, b.rect, b.key));
        button->NbcSetText(QStringLiteral("Set"));
        button->PutPropStringValue(P_SHAPE_ONUP_EXP, QLatin1String(b.action));
    }
    // This box gets the key of the tag but no condition, as there is no tag Gone whose value it
    // could show.
    add(EditBoxId, GVPRect(240, 340, 400, 370), "EditGone")->SetKeyId3(QStringLiteral("Gone"));
    CGVDrawShape *box = add(EditBoxId, GVPRect(240, 400, 400, 430), "EditBox");
    box->SetKeyId3(QStringLiteral("Box"));
    setProp(box, P_ID_VALUE_CONDITION, text(QStringLiteral("Box")));
    // The file name has to stay "writes", since page() asks for the shown page by that name.
    return model.SaveDocument(folder + QStringLiteral("/pagefiles/writes.pvg"));
}

void tst_OperatorWrites::initTestCase()
{
    m_runtime = std::make_unique<DemoRuntime>(&m_messages);
    // The rig needs the id of Mark before the first call to startCase or writesSinceLast.
    m_markId = bound(QStringLiteral("Mark"))->id;
    m_op.m_strName = QStringLiteral("Op");
    m_op.m_lstRights = {1};
    m_guest.m_strName = QStringLiteral("Guest");

    // The port comes first because both the slave and the project's device settings are given it.
    m_port = StationPeer::freePort();
    QVERIFY(m_port > 0);
    QStringList presets{QStringLiteral("--hr=0=42"), QStringLiteral("--hr=1=1"), QStringLiteral("--hr=2=75"),
                        QStringLiteral("--hold=") + holdFile()};
    // The slave starts out with the presets of kBound, so the first readings already agree with
    // what resetRegister compares against.
    QVERIFY(m_slave.start(m_port, presets + OperatorPage::presets(kBound)));

    const QString project = m_dir.filePath(QStringLiteral("project"));
    QVERIFY(buildProject(project));
    m_engine = new LindrelTime(project);
    QVERIFY(m_engine->Load(0));
    QVERIFY(m_engine->Start());
    // Waits until every tag has been read once. A case that started earlier could take a tag's
    // initial value for the device's.
    for (const Bound &b : kBound)
        QTRY_COMPARE_WITH_TIMEOUT(RealTimeDB::GetData(QString::number(b.id)).isValid(), true, 10000);
    // Most presets are 0, which a tag may hold before any reading. The 77 in Zone can only have
    // come from the slave.
    QTRY_COMPARE_WITH_TIMEOUT(tag(QStringLiteral("Zone"))->m_dCurrentValue, 77.0, 10000);
    QVERIFY(page());
    // Loading, starting and the first readings must not write anything to the device.
    QVERIFY(m_slave.writes().isEmpty());
}

void tst_OperatorWrites::cleanupTestCase()
{
    // Drops the pointer to m_op or m_guest that a failed case may have left behind, before the
    // runtime is torn down.
    theApp()->SetCurrentUser(nullptr);
    tearDown();
}

GraphPage *tst_OperatorWrites::startCase(const QStringList &registers)
{
    return WriteLogRig::startCase(page(), registers, [this](const QString &name) { resetRegister(name); });
}

void tst_OperatorWrites::resetRegister(const QString &name)
{
    // Puts the preset back only where the tag or the database differs from it. After a case that
    // wrote 55 to Zone, 77 is written again; if both already hold 77, nothing is sent.
    const Bound *b = bound(name);
    CGVParamObj *t = tag(name);
    const QString id = QString::number(b->id);
    if (t->m_dCurrentValue != b->preset || RealTimeDB::GetData(id).toDouble() != b->preset) {
        RealTimeDB::SetData(id, QVariant(double(b->preset)));
        // Takes the write of the reset out of the log, or the case would find it among its own
        // writes.
        writesSinceLast();
    }
    // On a timeout this macro leaves only this function, not the test. The test learns of it
    // through the null that startCase returns.
    QTRY_COMPARE_WITH_TIMEOUT(t->m_dCurrentValue, double(b->preset), 5000);
}

bool tst_OperatorWrites::enterNumber(const QString &key, const QString &typed)
{
    return OperatorPage::enterNumber(page(), centre(shape(key)), typed);
}

QStringList tst_OperatorWrites::eventsSince(int from, const QString &name) const
{
    QStringList told;
    // Reads by index from the given start, which relies on new events being appended to the end of
    // the list.
    const QList<tagEventData> &all = theApp()->Events();
    for (int i = from; i < all.size(); ++i)
        if (all.at(i).name == name && all.at(i).code == 1002)
            told << all.at(i).text;
    return told;
}

void tst_OperatorWrites::eventTexts_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("gesture");
    QTest::addColumn<int>("user");
    QTest::addColumn<QString>("shapeRight");
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<QStringList>("writes");
    QTest::addColumn<QString>("told");
    QTest::addColumn<QString>("toldAs");
    QTest::addColumn<QString>("tagName");
    QTest::addColumn<double>("value");
    const QStringList none;
    // The arguments follow the order of the columns. In toldAs stands the name the event is filed
    // under: the tag for a refused value, but the shape's key "Texts" for a missing right on the
    // shape.
    auto row = [](const char *name, const char *which, const char *rows, int gesture, int user,
                  const char *shapeRight, bool disabled, const QStringList &writes, const char *told,
                  const char *toldAs, const char *tagName, double value) {
        QTest::newRow(name) << QString::fromLatin1(which) << QString::fromLatin1(rows) << gesture << user
                            << QString::fromLatin1(shapeRight) << disabled << writes << QString::fromUtf8(told)
                            << QString::fromLatin1(toldAs) << QString::fromLatin1(tagName) << value;
    };
    // Each text of the shape writes its register once.
    row("release", "up", "Expr,7", Click, Nobody, "", false, {"hr 30 7"}, "", "", "Expr", 7);
    row("press", "down", "Expr,8", Click, Nobody, "", false, {"hr 30 8"}, "", "", "Expr", 8);
    row("double click", "dclick", "Expr,9", DoubleClick, Nobody, "", false, {"hr 30 9"}, "", "", "Expr", 9);
    row("hover", "while", "Expr,5", Hover, Nobody, "", false, {"hr 30 5"}, "", "", "Expr", 5);
    // The part after the comma is calculated before it is written: 2*3+1 arrives at the slave as
    // 7.
    row("an expression", "up", "Expr,2*3+1", Click, Nobody, "", false, {"hr 30 7"}, "", "", "Expr", 7);
    // A # separates two assignments, which are written in their order. Nobody is logged on here
    // and Zone is still written, so its safety zone holds back a logged-on user without the right,
    // not the absence of a user.
    row("two rows", "up", "Expr,4#Zone,60", Click, Nobody, "", false, {"hr 30 4", "hr 31 60"}, "", "", "Expr", 4);
    // The click first writes the coil, and the change of the switch's data then runs the text, so
    // the order of the two writes matters.
    row("the switch's data change", "data", "Expr,3", SwitchClick, Nobody, "", false, {"co 2 1", "hr 30 3"}, "", "",
        "Expr", 3);
    // Expr was reset to 0, and setting 0 again is neither written nor told.
    row("the value it holds writes nothing", "up", "Expr,0", Click, Nobody, "", false, none, "", "", "Expr", 0);
    // The tag's range and register decide, and a refusal is told.
    row("past the tag's range", "up", "Expr,150", Click, Nobody, "", false, none,
        "150 was not stored into Expr: outside the range of the tag, 0 to 100", "Expr", "Expr", 0);
    // 2.5 lies inside the range 0 to 100, so only the check for a whole number can refuse it.
    row("a fraction into a whole register", "up", "Expr,2.5", Click, Nobody, "", false, none,
        "2.5 was not stored into Expr: not a whole number", "Expr", "Expr", 0);
    row("a tag the project does not have", "up", "Gone,5", Click, Nobody, "", false, none,
        "5 was not stored into Gone: the project has no tag of that name", "Gone", "Expr", 0);
    // A disabled shape sets nothing.
    row("disabled", "up", "Expr,7", Click, Nobody, "", true, none, "", "", "Expr", 0);
    // The user's rights: the tag's safety zone and the shape's right.
    row("without the tag's right", "up", "Zone,55", Click, Guest, "", false, none,
        "55 was not stored into Zone: the user Guest has no right to write it", "Zone", "Zone", 77);
    row("with the tag's right", "up", "Zone,55", Click, Op, "", false, {"hr 31 55"}, "", "", "Zone", 55);
    // Hovering without the shape's right is refused silently, unlike a click, because the pointer
    // merely passes over the shape.
    row("hover without the shape's right", "while", "Zone,55", Hover, Guest, "1", false, none, "", "", "Zone", 77);
    row("click without the shape's right", "up", "Zone,55", Click, Guest, "1", false, none,
        "The user Guest has no right to operate Texts", "Texts", "Zone", 77);
    // A tap is a press and a release, yet exactly one message is expected for the two together.
    row("press without the shape's right", "down", "Zone,55", Click, Guest, "1", false, none,
        "The user Guest has no right to operate Texts", "Texts", "Zone", 77);
    row("with the shape's and the tag's right", "up", "Zone,55", Click, Op, "1", false, {"hr 31 55"}, "", "", "Zone",
        55);
}

void tst_OperatorWrites::eventTexts()
{
    QFETCH(QString, which);
    QFETCH(QString, rows);
    QFETCH(int, gesture);
    QFETCH(int, user);
    QFETCH(QString, shapeRight);
    QFETCH(bool, disabled);
    QFETCH(QStringList, writes);
    QFETCH(QString, told);
    QFETCH(QString, toldAs);
    QFETCH(QString, tagName);
    QFETCH(double, value);

    // The registers are reset with nobody logged on, so that the rights of a user left from
    // another case have no say in it.
    theApp()->SetCurrentUser(nullptr);
    GraphPage *p = startCase({QStringLiteral("Expr"), QStringLiteral("Zone"), QStringLiteral("Sw")});
    if (!p)
        return;
    CGVDrawShape *texts = shape(QStringLiteral("Texts"));
    CGVDrawShape *sw = shape(QStringLiteral("Switch"));
    QVERIFY(texts && sw);
    // The page is shared by all rows. A text left on either shape would run along with the one
    // under test and add a write.
    for (const char *w : kEventTexts) {
        setProp(texts, eventTextId(QLatin1String(w)), text(QString()));
        setProp(sw, eventTextId(QLatin1String(w)), text(QString()));
    }
    CGVDrawShape *target = gesture == SwitchClick ? sw : texts;
    setProp(target, eventTextId(which), text(rows));
    // Property 2301 carries the right that the shape itself asks for; an empty text asks for none.
    setProp(texts, 2301, text(shapeRight));
    setProp(texts, P_ID_DISABLED, flag(disabled));
    // The pointer rests on another shape.
    send(p, QEvent::MouseMove, centre(shape(QStringLiteral("ZeroRef"))));
    // The user comes in only now, after the reset and the first move of the pointer, so that the
    // gesture alone runs under that user's rights.
    if (user != Nobody)
        theApp()->SetCurrentUser(user == Op ? &m_op : &m_guest);
    // From here on only what the gesture causes is counted.
    m_messages.clear();
    const int events = theApp()->Events().size();

    const QPoint at = centre(target);
    switch (gesture) {
    case Hover:
        send(p, QEvent::MouseMove, at);
        break;
    case DoubleClick:
        sendDoubleClick(p, at);
        break;
    default:
        DemoRuntime::Tap(p, at);
        break;
    }
    // Everything is put back before the first comparison, since a failing QCOMPARE returns at once
    // and would leave the shape and the user changed for the next row.
    setProp(target, eventTextId(which), text(QString()));
    setProp(texts, P_ID_DISABLED, flag(false));
    setProp(texts, 2301, text(QString()));
    theApp()->SetCurrentUser(nullptr);

    // The lists are compared whole, so a doubled, missing or swapped write fails as surely as a
    // wrong value.
    QCOMPARE(writesSinceLast(), writes);
    QCOMPARE(m_messages, told.isEmpty() ? QStringList() : QStringList{told});
    QCOMPARE(eventsSince(events, toldAs), told.isEmpty() ? QStringList() : QStringList{told});
    // The tag and the display show what the device holds.
    CGVParamObj *t = tag(tagName);
    QCOMPARE(t->m_dCurrentValue, value);
    QCOMPARE(RealTimeDB::GetData(QString::number(bound(tagName)->id)).toDouble(), value);
    // Refreshes the displays now instead of waiting for the next redraw tick.
    p->UpdateParamData(p->GetCurPage());
    const double expr = tag(QStringLiteral("Expr"))->m_dCurrentValue;
    // This display follows Expr in every row, also in those that test Zone. For 7 it has to read
    // "7.00".
    QCOMPARE(shownText(shape(QStringLiteral("ExprShow"))), QString::asprintf("%.2f", expr));
    // The next readings of the device hold it.
    QTest::qWait(300);
    QCOMPARE(t->m_dCurrentValue, value);
}

void tst_OperatorWrites::hoverWithoutRightLeavesTheDeviceValue()
{
    // The device holds 77 in the zone register; a user without the shape's
    // right hovers over a shape whose hover text sets 55.
    GraphPage *p = startCase({QStringLiteral("Zone")});
    // startCase has already failed the case when it returns null, so leaving is enough.
    if (!p)
        return;
    CGVDrawShape *texts = shape(QStringLiteral("Texts"));
    setProp(texts, P_SHAPE_ONWHILE_EXP, text(QStringLiteral("Zone,55")));
    setProp(texts, 2301, text(QStringLiteral("1")));
    send(p, QEvent::MouseMove, centre(shape(QStringLiteral("ZeroRef"))));
    theApp()->SetCurrentUser(&m_guest);
    m_messages.clear();
    send(p, QEvent::MouseMove, centre(texts));
    send(p, QEvent::MouseMove, centre(shape(QStringLiteral("ZeroRef"))));
    setProp(texts, P_SHAPE_ONWHILE_EXP, text(QString()));
    setProp(texts, 2301, text(QString()));
    QCOMPARE(tag(QStringLiteral("Zone"))->m_dCurrentValue, 77.0);

    // The user with the right types 55 into the number dialog: it is written.
    theApp()->SetCurrentUser(&m_op);
    // Setting a value that the tag already holds writes nothing. Had the hover quietly turned the
    // tag to 55, this entry would count as no change and its write would be missing below.
    QVERIFY(enterNumber(QStringLiteral("NumberZone"), QStringLiteral("55")));
    theApp()->SetCurrentUser(nullptr);
    QCOMPARE(m_messages, QStringList());
    // The log is read once for both halves of the case, so this single entry also shows that the
    // hover sent nothing.
    QCOMPARE(writesSinceLast(), QStringList{QStringLiteral("hr 31 55")});
    QCOMPARE(tag(QStringLiteral("Zone"))->m_dCurrentValue, 55.0);
    QCOMPARE(shownText(shape(QStringLiteral("NumberZone"))), QStringLiteral("55.00"));
}

void tst_OperatorWrites::valueDisplayShowsZero()
{
    GraphPage *p = page();
    QVERIFY(p);
    QCOMPARE(tag(QStringLiteral("Zero"))->m_dCurrentValue, 0.0);
    CGVDrawShape *display = shape(QStringLiteral("ZeroShow"));
    QVERIFY(display);
    // The redraw ticks have run over the shown page.
    QTRY_COMPARE(shownText(display), QStringLiteral("0.00"));
    // It looks as a display showing 0 does.
    const QImage shown = p->grab().toImage();
    const QRect a(kZeroShow.left, kZeroShow.top, kZeroShow.right - kZeroShow.left, kZeroShow.bottom - kZeroShow.top);
    // The same area moved down by 60, from the top of kZeroShow at 100 to that of kZeroRef at 160.
    const QRect b = a.translated(kZeroRef.left - kZeroShow.left, kZeroRef.top - kZeroShow.top);
    QCOMPARE(shown.copy(a), shown.copy(b));
}

void tst_OperatorWrites::longValueStaysInItsFrame()
{
    GraphPage *p = page();
    QVERIFY(p);
    CGVDrawShape *display = shape(QStringLiteral("LongShow"));
    QVERIFY(display);
    QTRY_COMPARE(shownText(display), QStringLiteral("123456789.00"));
    // Beside the frame the page shows nothing but its own ground.
    const QImage shown = p->grab().toImage();
    // A point clear of all shapes gives the colour of the ground.
    const QRgb ground = shown.pixel(700, 300);
    // The left strip runs from x 440 to 557 and the right one from 603 to 702. Both stay a few
    // pixels off the frame, which spans 560 to 600, so that its border is not counted.
    for (const QRect &beside : {QRect(440, kLongShow.top, kLongShow.left - 442, kLongShow.bottom - kLongShow.top),
                                QRect(kLongShow.right + 3, kLongShow.top, 100, kLongShow.bottom - kLongShow.top)}) {
        int differing = 0;
        for (int y = beside.top(); y <= beside.bottom(); ++y)
            for (int x = beside.left(); x <= beside.right(); ++x)
                differing += shown.pixel(x, y) != ground ? 1 : 0;
        QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 pixels differ from the ground beside the frame")
                                                .arg(differing)));
    }
    // Inside it the number is drawn.
    const QRect inside(kLongShow.left + 2, kLongShow.top + 2, kLongShow.right - kLongShow.left - 4,
                       kLongShow.bottom - kLongShow.top - 4);
    QVERIFY(shown.copy(inside) != QImage(inside.size(), shown.format()));
}

void tst_OperatorWrites::quickClicksOnASwitch_data()
{
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QStringList>("writes");
    QTest::newRow("one") << 1 << QStringList{"co 2 1"};
    QTest::newRow("two quick ones") << 2 << QStringList{"co 2 1", "co 2 0"};
    QTest::newRow("three") << 3 << QStringList{"co 2 1", "co 2 0", "co 2 1"};
    QTest::newRow("four") << 4 << QStringList{"co 2 1", "co 2 0", "co 2 1", "co 2 0"};
}

void tst_OperatorWrites::quickClicksOnASwitch()
{
    QFETCH(int, clicks);
    QFETCH(QStringList, writes);
    GraphPage *p = startCase({QStringLiteral("Sw")});
    if (!p)
        return;
    CGVDrawShape *sw = shape(QStringLiteral("Switch"));
    QVERIFY(sw);
    // Brings the switch up to date with the reset register first, or the picture for off might
    // still show the last state.
    p->UpdateParamData(p->GetCurPage());
    const QRect r(kSwitch.left, kSwitch.top, kSwitch.right - kSwitch.left, kSwitch.bottom - kSwitch.top);
    const QImage off = p->grab(r).toImage();

    // Clicks quicker than the double-click time: every second press comes
    // as a double click. Each click's write reaches the slave before the
    // next click, as it does at an operator's pace.
    const QPoint at = centre(sw);
    for (int i = 0; i < clicks; ++i) {
        // The clicks with odd index arrive as double clicks: for four clicks the events are press,
        // double click, press, double click.
        send(p, i % 2 ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress, at, Qt::LeftButton);
        send(p, QEvent::MouseButtonRelease, at);
        // Click i has to bring the log to at least i + 1 entries beyond those already seen, so for
        // the third click more than m_seen + 2 are awaited.
        QTRY_VERIFY2_WITH_TIMEOUT(m_slave.writes().size() > m_seen + i, qPrintable(m_slave.writes().join(", ")),
                                  10000);
    }
    const QStringList got = writesSinceLast();
    QVERIFY2(got == writes, qPrintable(got.join(QLatin1String(", "))));
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(QLatin1Char('\n'))));
    // The switch starts at 0 and each click turns it over, so an odd number of clicks leaves it
    // on.
    const double on = clicks % 2;
    QCOMPARE(tag(QStringLiteral("Sw"))->m_dCurrentValue, on);
    // The switch shows the state the last click left.
    p->UpdateParamData(p->GetCurPage());
    const QImage shown = p->grab(r).toImage();
    // The picture must equal the one for off exactly when the switch is off: after two clicks the
    // two match, after one or three they must differ.
    QCOMPARE(shown == off, on == 0);
    QTest::qWait(300);
    QCOMPARE(tag(QStringLiteral("Sw"))->m_dCurrentValue, on);
}

// Two clicks queued while the line is still busy with a reply the slave
// holds: each click's write goes out with its own value, on and then off.
void tst_OperatorWrites::clicksQueuedTogetherOnASwitch()
{
    GraphPage *p = startCase({QStringLiteral("Sw")});
    if (!p)
        return;
    CGVDrawShape *sw = shape(QStringLiteral("Switch"));
    QVERIFY(sw);
    p->UpdateParamData(p->GetCurPage());

    const QString held = holdFile() + QStringLiteral(".held");
    // The slave signals through this file that it is holding a reply. One left from before would
    // end the wait below too early.
    QFile::remove(held);
    struct Hold {
        QString file;
        // Also runs when a check below fails and returns, so that the slave is not left holding
        // replies in the cases that follow.
        ~Hold() { QFile::remove(file); } // the slave answers again
    } hold{holdFile()};
    {
        QFile file(hold.file);
        // The inner block closes the file before the wait, as an open file cannot be removed on
        // every platform.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QTRY_VERIFY2_WITH_TIMEOUT(QFile::exists(held), "the slave held no request within 30 s", 30000);
    // The port thread waits for the held reply while both clicks queue.
    sendDoubleClick(p, centre(sw));
    // Lets the slave answer before the writes are read; with the reply still held, the queued ones
    // could not go out. The destructor then finds nothing left to remove.
    QVERIFY(QFile::remove(hold.file));

    const QStringList got = writesSinceLast();
    // If the queued writes took the tag's latest value instead of their own, the log would show 0
    // twice or a single write.
    QVERIFY2(got == (QStringList{"co 2 1", "co 2 0"}), qPrintable(got.join(QLatin1String(", "))));
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(QLatin1Char('\n'))));
    QCOMPARE(tag(QStringLiteral("Sw"))->m_dCurrentValue, 0.0);
}

void tst_OperatorWrites::writesToAnUnknownTagAreTold_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("told");
    // Typed text is quoted in the message as entered, while the button's value of 5 below is a
    // number and stands without quotes.
    QTest::newRow("typed into a box") << "EditGone" << "\"55\" was not stored into Gone: the project has no tag of that name";
    QTest::newRow("the number dialog") << "NumberGone"
                                       << "\"55\" was not stored into Gone: the project has no tag of that name";
    QTest::newRow("a write button") << "WriteGone" << "5 was not stored into Gone: the project has no tag of that name";
}

void tst_OperatorWrites::writesToAnUnknownTagAreTold()
{
    QFETCH(QString, key);
    QFETCH(QString, told);
    GraphPage *p = startCase();
    if (!p)
        return;
    const int events = theApp()->Events().size();
    // The beginning of the key picks the way of entry, so a new row needs a key starting with Edit
    // or Number, or it is treated as a plain button.
    if (key.startsWith(QLatin1String("Edit"))) {
        QLineEdit *line = DemoRuntime::TypeOver(p, key, QStringLiteral("55"));
        QVERIFY(line);
        QTest::keyClick(line, Qt::Key_Return);
        // Leaving the box after Return must not store the text a second time; the comparison below
        // allows one message only.
        DemoRuntime::Tap(p, kEmpty);
    } else if (key.startsWith(QLatin1String("Number"))) {
        QVERIFY(enterNumber(key, QStringLiteral("55")));
    } else {
        DemoRuntime::Tap(p, centre(shape(key)));
    }
    QCOMPARE(m_messages, QStringList{told});
    QCOMPARE(eventsSince(events, QStringLiteral("Gone")), QStringList{told});
    QCOMPARE(writesSinceLast(), QStringList());
}

void tst_OperatorWrites::numberDialogShowsZeroWithoutSign_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("writes");
    QTest::addColumn<double>("value");
    // S16 is preset to 7, so the zero is a real change and is written. In the row below, -0.001 as
    // a 32-bit float is the hex value BA83126F, which goes out low word first: 126F is 4719 and
    // BA83 is 47747.
    QTest::newRow("minus zero into a whole register") << "NumberS16" << "-0" << QStringList{"hr 33 0"} << 0.0;
    // Written as typed; only the caption rounds it.
    QTest::newRow("a small negative into a float register")
        << "NumberF32" << "-0.001" << QStringList{"hr 35 4719 47747"} << double(-0.001f);
}

void tst_OperatorWrites::numberDialogShowsZeroWithoutSign()
{
    QFETCH(QString, key);
    QFETCH(QString, typed);
    QFETCH(QStringList, writes);
    QFETCH(double, value);
    // Drops the six letters of "Number", so "NumberF32" gives the tag F32.
    const QString tagName = key.mid(6);
    GraphPage *p = startCase({tagName});
    if (!p)
        return;
    QVERIFY(enterNumber(key, typed));
    QCOMPARE(m_messages, QStringList());
    QCOMPARE(writesSinceLast(), writes);
    // Rounding -0.001 to two places would normally print "-0.00"; the caption has to come without
    // the sign.
    QCOMPARE(shownText(shape(key)), QStringLiteral("0.00"));
    // Compared as float because the register pair holds no more than that precision.
    QCOMPARE(float(tag(tagName)->m_dCurrentValue), float(value));
}

void tst_OperatorWrites::disabledLogonIsTold()
{
    theApp()->SetCurrentUser(nullptr);
    m_messages.clear();
    const int events = theApp()->Events().size();
    // The answer is arranged before the logon is called, since UserLogon returns only when its
    // dialog is done.
    DemoRuntime::AnswerLogon(QStringLiteral("Locked"), QStringLiteral("locked"));
    QVERIFY(!theApp()->UserLogon());
    QVERIFY(!theApp()->CurrentUser());
    const QString told = QStringLiteral("The user Locked may not log on: the logon is switched off");
    QCOMPARE(m_messages, QStringList{told});
    // The refusal is filed under the user's name, not under a tag or a shape.
    QCOMPARE(eventsSince(events, QStringLiteral("Locked")), QStringList{told});
}

void tst_OperatorWrites::lostWriteWhileTyping()
{
    GraphPage *p = startCase({QStringLiteral("S16")});
    if (!p)
        return;
    m_slave.stop();
    const QString device = QStringLiteral("MODBUSTCP_1");
    // Waits until the runtime has noticed the loss and told it once, so that the entry below meets
    // a device already known to be silent.
    QTRY_COMPARE_WITH_TIMEOUT(
        DemoDevice::eventCount(device, QStringLiteral("Device MODBUSTCP_1 does not answer"), 1002), 1, 20000);
    // Forgets what the loss of the device itself may have told.
    m_messages.clear();
    CGVDrawShape *button = shape(QStringLiteral("NumberS16"));
    // Taken before the entry, to compare with once the lost value has been given up.
    const QString caption = shownText(button);

    // The operator sets 55 by the number dialog, which the device never
    // gets, and goes on to type into a box; the message of the lost write
    // comes while they type. The real message box this time.
    QVERIFY(enterNumber(QStringLiteral("NumberS16"), QStringLiteral("55")));
    // An empty hook brings the real box back. It is removed only after the number dialog is done,
    // so that the box can come up over the typing.
    GVSetMessageBoxHook({});
    QLineEdit *line = DemoRuntime::TypeOver(p, QStringLiteral("EditBox"), QStringLiteral("1"));
    QVERIFY(line);
    QString told;
    QTimer typing;
    typing.setInterval(20);
    // The timer goes on firing inside the message box's own event loop, so it can reach the box
    // while that blocks the code that opened it. It looks through all widgets because nothing here
    // holds a pointer to the box.
    connect(&typing, &QTimer::timeout, this, [&] {
        for (QWidget *w : QApplication::allWidgets()) {
            auto *message = qobject_cast<QMessageBox *>(w);
            // Once told is filled, later ticks and other boxes are passed over, so the keys are
            // typed a single time.
            if (!message || !message->isVisible() || !told.isEmpty())
                continue;
            told = message->text();
            // Keys go where the keyboard's focus is.
            QWidget *focus = QApplication::focusWidget();
            QTest::keyClicks(focus ? focus : message, QStringLiteral("23"));
            // The box has to be closed here, as its event loop would otherwise keep the test from
            // going on.
            if (QAbstractButton *yes = message->button(QMessageBox::Yes))
                yes->click();
            else
                message->close();
        }
    });
    typing.start();
    QTRY_VERIFY_WITH_TIMEOUT(!told.isEmpty(), 20000);
    typing.stop();
    installHook();
    QCOMPARE(told, QStringLiteral("value 55 not written to tag S16: the device did not take it"));
    // The 1 typed before the box and the 23 typed while it was open must all be in the line. Had
    // the box taken the keyboard, the line would still read "1".
    QCOMPARE(line->text(), QStringLiteral("123"));
    QVERIFY(line->hasFocus());
    // The tag and the button show what the device holds again.
    QTRY_COMPARE(tag(QStringLiteral("S16"))->m_dCurrentValue, 7.0);
    QCOMPARE(shownText(button), caption);
    QTest::keyClick(line, Qt::Key_Escape);
    DemoRuntime::Tap(p, kEmpty);
}

// The macro supplies main and runs the slots. The moc file is included below it because a class
// with Q_OBJECT that is declared in a .cpp file needs its generated code in the same unit.
QTEST_MAIN(tst_OperatorWrites)
#include "tst_operatorwrites.moc"
