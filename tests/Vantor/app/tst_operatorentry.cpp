#include "../drivers/stationpeer.h"
#include "operatorpage.h"

#include "kernel/items/gvvisualproxy.h"
#include "kernel/shapes/gvtextshape.h"
#include "shapes/controls/gvinputboxshapes.h"
#include "shapes/hmi/gvpslidershape.h"
#include "shapes/hmi/hmigaugedialshape.h"
#include "shapes/hmi/hmigaugeminishape.h"

#include <QtNetwork/QTcpSocket>
#include <QtWidgets/QSpinBox>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <memory>

// What the operator types into the runtime's input shapes and its number
// dialog, against a pymodbus slave that logs every write it receives: an
// entry reaches the register once, when it ends, and only when the
// register's type and the tag's range hold it. Opening a page writes nothing
// and changes no tag.
class tst_OperatorEntry : public QObject, protected OperatorPage::WriteLogRig
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void openingTheInputPageKeepsTheDeviceValue();
    void typedEntriesAndTheirWrites_data();
    void typedEntriesAndTheirWrites();
    void numberDialogEntries_data();
    void numberDialogEntries();
    void sliderDrags_data();
    void sliderDrags();
    void sliderFollowsTheDevice();
    void dragShapesWriteOnce_data();
    void dragShapesWriteOnce();
    void dragShapesFollowTheDevice_data();
    void dragShapesFollowTheDevice();
    void scriptWrites_data();
    void scriptWrites();
    void logonChecksTheShownPage_data();
    void logonChecksTheShownPage();
    void refusedPageKeepsTheShownOne();

private:
    enum Ending { Return, Enter, KeypadOk, FocusLoss, PagePress, Choice, Step };

    bool buildProject(const QString &folder);
    static bool buildDragPage(const QString &folder);
    GraphPage *entryPage() { return OperatorPage::shownPage(QStringLiteral("entry")); }
    // The page of the gauges and the move path, shown.
    GraphPage *dragPage() { return OperatorPage::shownPage(QStringLiteral("drags")); }
    // Another master writes the holding registers from address ("hr"), or
    // the coil ("co", one word 0 or 1), once over its own connection to the
    // slave: "written" when the slave confirmed it, else what it saw.
    QString writeAsAnotherMaster(const QString &area, int address, const QVector<quint16> &words);
    // Puts the register and its tag back at the preset value.
    void resetRegister(const QString &name);
    // Logs on through the logon dialog as the operator types into it.
    bool logOn(const QString &name);
    // The pages the operator sees.
    static QStringList shownPages();
    CGVPKelvraBaseShape *shape(GraphPage *page, const QString &key);
    static QWidget *widgetOf(CGVPKelvraBaseShape *shape)
    {
        return shape && shape->GetCurControl() ? shape->GetCurControl()->GetWndPtr() : nullptr;
    }
    static CGVParamObj *tag(const QString &name) { return theApp()->Project()->FindParamByName(name); }

    // The other master's connection, kept for the whole test.
    QTcpSocket m_master;
    quint16 m_transaction = 0;
};

namespace {

using OperatorPage::Bound;
using OperatorPage::Digital;
using OperatorPage::Float;
using OperatorPage::Integer;

// The tags the entry page writes, each on its own register of the slave.
const Bound kBound[] = {
    {"S16", 40, "AO", 10, "Short16", Integer, -32768, 32767, 7},
    {"W16", 41, "AO", 11, "Word16", Integer, 0, 65535, 7},
    {"L32", 42, "AO", 12, "Long32", Integer, -2147483648.0, 2147483647.0, 7},
    {"F32", 43, "AO", 14, "Float", Float, -FLT_MAX, FLT_MAX, 0},
    {"B1", 44, "DO", 0, "Bit1", Digital, 0, 1, 0},
    // Its own range is narrower than its register's.
    {"Lim", 45, "AO", 16, "Word16", Integer, 0, 100, 7},
    {"Mark", 46, "AO", 99, "Word16", Integer, 0, 65535, 0},
    // Set by the number dialog.
    {"Num", 47, "AO", 17, "Word16", Integer, 0, 50, 7},
    {"Coil", 48, "DO", 1, "Bit1", Digital, 0, 1, 0},
    // Set by the slider, whose own range is 0 to 100.
    {"Slide", 49, "AO", 18, "Word16", Integer, 0, 50, 7},
    // Set by the number dialog, past the dialog's first two digits.
    {"Wide", 50, "AO", 19, "Word16", Integer, 0, 200, 7},
    {"Held", 51, "AO", 20, "Word16", Integer, 0, 200, 150},
    // Set by the dial gauge, the mini gauge and the move path of the drag
    // page; each tag's range is narrower than its shape's.
    {"Knob", 52, "AO", 21, "Word16", Integer, 0, 80, 30},
    {"Mini", 53, "AO", 22, "Short16", Integer, -50, 50, 20},
    {"Track", 54, "AO", 23, "Word16", Integer, 0, 90, 25},
};

const Bound *bound(const QString &name)
{
    return OperatorPage::find(kBound, name);
}

// The entry page: which shape writes which tag, and where it lies.
struct Input {
    const char *key;
    int kind;
    const char *tag;
    GVPRect rect;
};
enum { EditBoxId = 102, ComboBoxId = 103, SpinBoxId = 105 };
const Input kInputs[] = {
    {"EditS16", EditBoxId, "S16", GVPRect(100, 40, 300, 70)},
    {"EditW16", EditBoxId, "W16", GVPRect(100, 90, 300, 120)},
    {"EditL32", EditBoxId, "L32", GVPRect(100, 140, 300, 170)},
    {"EditF32", EditBoxId, "F32", GVPRect(100, 190, 300, 220)},
    {"EditB1", EditBoxId, "B1", GVPRect(100, 240, 300, 270)},
    {"EditLim", EditBoxId, "Lim", GVPRect(100, 290, 300, 320)},
    {"SpinW16", SpinBoxId, "W16", GVPRect(400, 40, 600, 70)},
    {"ComboW16", ComboBoxId, "W16", GVPRect(400, 90, 600, 120)},
};
const QPoint kEmpty(700, 500);

// The buttons whose action opens the number dialog for their tag; one
// shows its tag's value, the others only a caption.
struct NumberButton {
    const char *key;
    const char *tag;
    GVPRect rect;
    bool showsTag;
};
const NumberButton kNumberButtons[] = {
    {"NumberNum", "Num", GVPRect(100, 350, 300, 380), false},
    {"NumberCoil", "Coil", GVPRect(100, 450, 300, 480), false},
    {"NumberWide", "Wide", GVPRect(100, 400, 300, 430), false},
    {"NumberS16", "S16", GVPRect(400, 300, 600, 330), false},
    {"NumberHeld", "Held", GVPRect(400, 350, 600, 380), true},
    {"NumberF32", "F32", GVPRect(400, 450, 600, 480), false},
};

// The slider: its rule runs from 20 to 220 of its 240 units, 0 to 100.
const GVPRect kSlider(400, 150, 640, 230);
// A button whose script each row sets.
const GVPRect kScriptButton(400, 250, 600, 280);

const Input *input(const QString &key)
{
    for (const Input &i : kInputs)
        if (key == QLatin1String(i.key))
            return &i;
    return nullptr;
}

using OperatorPage::flag;
using OperatorPage::setProp;
using OperatorPage::text;

} // namespace

bool tst_OperatorEntry::buildProject(const QString &folder)
{
    // The demo, its device on the port the slave of this test serves.
    CWorkSpaceObj project;
    if (!OperatorPage::openDemo(project, folder, m_port))
        return false;
    const QString file = folder + QStringLiteral("/demo.dcp");
    for (const Bound &b : kBound)
        project.AddParam(OperatorPage::boundTag(b));
    // Users allowed only two pages each; the first may open the start page.
    for (const auto &restricted : {std::pair<const char *, const char *>{"Viewer", "main.pvg&page2.pvg"},
                                   std::pair<const char *, const char *>{"Watcher", "page2.pvg&alarms.pvg"}}) {
        auto *user = new CUserObj;
        user->m_strName = QLatin1String(restricted.first);
        user->SetPassword(user->m_strName.toLower());
        user->m_nRestrictPages = 1;
        user->m_strAllowPages = QLatin1String(restricted.second);
        project.AddUser(user);
    }
    if (!project.SaveDocument(file))
        return false;

    CGVDataModel model;
    CGVPage *page = OperatorPage::newPage(model, QStringLiteral("Entry"));
    for (const Input &i : kInputs) {
        CGVDrawShape *shape = PVDraw()->MakeNewObject(100, quint16(i.kind), page, nullptr);
        shape->NbcSetLogicRect(i.rect);
        shape->SetKeyId1(QLatin1String(i.key));
        shape->SetKeyId3(QLatin1String(i.tag));
        // The face follows the tag.
        setProp(shape, P_ID_VALUE_CONDITION, text(QLatin1String(i.tag)));
        page->InsertObject(shape);
        if (i.kind == SpinBoxId) {
            shape->SetMinValue(0);
            shape->SetMaxValue(100);
        }
        if (i.kind == ComboBoxId) {
            setProp(shape, P_ID_EXT_CHOICELIST, text(QStringLiteral("40|65535|70000|-5|12.7|nan")));
            setProp(shape, ID_PROP_COMBOTYPE, flag(true));
        }
        // The limit box opens the digit keyboard.
        if (QLatin1String(i.key) == QLatin1String("EditLim"))
            setProp(shape, P_ID_FLAT, flag(true));
    }
    for (const NumberButton &n : kNumberButtons) {
        auto *button = static_cast<CGVTextShape *>(PVDraw()->MakeNewObject(100, 3, page, nullptr));
        button->NbcSetLogicRect(n.rect);
        button->SetKeyId1(QLatin1String(n.key));
        button->SetEditText(QStringLiteral("Set"));
        button->PutPropStringValue(P_SHAPE_ONUP_EXP, QStringLiteral("17,") + QLatin1String(n.tag));
        if (n.showsTag) {
            setProp(button, P_ID_VALUE_CONDITION, text(QLatin1String(n.tag)));
            button->SetMinValue(0);
            button->SetMaxValue(1000);
        }
        page->InsertObject(button);
    }
    auto *slider = new CGVPSliderShape;
    slider->NbcSetSnapRect(kSlider);
    slider->SetMinValue(0);
    slider->SetMaxValue(100);
    slider->SetKeyId1(QStringLiteral("Slider"));
    slider->SetKeyId3(QStringLiteral("Slide"));
    page->InsertObject(slider);
    auto *button = static_cast<CGVTextShape *>(PVDraw()->MakeNewObject(100, 3, page, nullptr));
    button->NbcSetLogicRect(kScriptButton);
    button->SetKeyId1(QStringLiteral("ScriptButton"));
    page->InsertObject(button);
    return model.SaveDocument(folder + QStringLiteral("/pagefiles/entry.pvg")) && buildDragPage(folder);
}

namespace {

// The drag page: a dial gauge 0 to 100, a mini gauge -100 to 100 and a move
// path 0 to 100 whose cart moves 4 units per unit of value. Each shows and
// sets the tag of its key 3; their pointers and the cart are blue.
const GVPRect kDial(40, 40, 240, 240);
const GVPRect kMini(300, 40, 500, 240);
const GVPPoint kTrackFrom(100, 400);
const GVPPoint kTrackTo(500, 400);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kGreen = qRgb(0, 255, 0);

QPoint qpoint(const GVPPoint &p)
{
    return QPoint(p.x, p.y);
}

// The point at r of the radius from the centre of a round gauge where its
// pointer stands for value: turned clockwise from straight down, 45 degrees
// to the scale's start and 270 over the range.
QPoint onPointer(const CGVDrawShape *gauge, double value, double r)
{
    const GVPRect snap = gauge->GetSnapRect();
    const double radius = std::min(snap.right - snap.left, snap.bottom - snap.top) / 2;
    const double turn = (45 + (value - gauge->GetMinValue()) * 270 / (gauge->GetMaxValue() - gauge->GetMinValue()))
                        * M_PI / 180;
    const GVPPoint c = snap.Center();
    return QPoint(int(std::lround(c.x - r * radius * std::sin(turn))), int(std::lround(c.y + r * radius * std::cos(turn))));
}

} // namespace

bool tst_OperatorEntry::buildDragPage(const QString &folder)
{
    CGVDataModel model;
    CGVPage *page = OperatorPage::newPage(model, QStringLiteral("Drags"));
    auto *dial = new CHMIGaugeDialShape;
    dial->NbcSetLogicRect(kDial);
    dial->SetPatternColor(GVPColor(0x0000FF));
    OperatorPage::insertBound(page, dial, QStringLiteral("Knob"), 0, 100);
    auto *mini = new CHMIGaugeMiniShape;
    mini->NbcSetLogicRect(kMini);
    mini->SetPatternColor(GVPColor(0x0000FF));
    mini->SetLineColor(GVPColor(0x00FF00));
    OperatorPage::insertBound(page, mini, QStringLiteral("Mini"), -100, 100);
    OperatorPage::insertTrack(page, kTrackFrom, kTrackTo)->SetBkColor(GVPColor(0x0000FF));
    return model.SaveDocument(folder + QStringLiteral("/pagefiles/drags.pvg"));
}

void tst_OperatorEntry::initTestCase()
{
    m_runtime = std::make_unique<DemoRuntime>(&m_messages);
    m_markId = bound(QStringLiteral("Mark"))->id;

    m_port = StationPeer::freePort();
    QVERIFY(m_port > 0);
    // The demo's level, pump and setpoint.
    QStringList presets{QStringLiteral("--hr=0=42"), QStringLiteral("--hr=1=1"), QStringLiteral("--hr=2=75")};
    QVERIFY(m_slave.start(m_port, presets + OperatorPage::presets(kBound)));

    const QString project = m_dir.filePath(QStringLiteral("project"));
    QVERIFY(buildProject(project));
    m_engine = new LindrelTime(project);
    QVERIFY(m_engine->Load(0));
    QVERIFY(m_engine->Start());
    // Every bound tag has been read once.
    QTRY_COMPARE_WITH_TIMEOUT(tag(QStringLiteral("Setpoint"))->m_dCurrentValue, 75.0, 10000);
    for (const Bound &b : kBound)
        QTRY_COMPARE_WITH_TIMEOUT(RealTimeDB::GetData(QString::number(b.id)).isValid(), true, 10000);
    QVERIFY(m_slave.writes().isEmpty());
}

void tst_OperatorEntry::cleanupTestCase()
{
    tearDown();
}

bool tst_OperatorEntry::logOn(const QString &name)
{
    DemoRuntime::AnswerLogon(name, name.toLower());
    return theApp()->OnLogon();
}

QStringList tst_OperatorEntry::shownPages()
{
    QStringList shown;
    for (GraphPage *page : GraphPageManager::getInstance()->getGraphPageList())
        if (page && page->isVisible())
            shown << page->getGraphPageId();
    shown.sort();
    return shown;
}

QPoint centre(const CGVDrawShape *shape)
{
    const GVPPoint c = shape->GetSnapRect().Center();
    return QPoint(c.x, c.y);
}

CGVPKelvraBaseShape *tst_OperatorEntry::shape(GraphPage *page, const QString &key)
{
    return dynamic_cast<CGVPKelvraBaseShape *>(page->GetCurPage()->FindShapeWithKey1(key));
}

QString tst_OperatorEntry::writeAsAnotherMaster(const QString &area, int address, const QVector<quint16> &words)
{
    if (m_master.state() != QAbstractSocket::ConnectedState) {
        m_master.abort();
        m_master.connectToHost(QStringLiteral("127.0.0.1"), quint16(m_port));
        if (!QTest::qWaitFor([&] { return m_master.state() == QAbstractSocket::ConnectedState; }, 60000))
            return QStringLiteral("no connection to port %1 within 60 s: %2").arg(m_port).arg(m_master.errorString());
    }
    // Function 5 sets one coil, function 16 writes the registers; unit 1.
    QByteArray pdu;
    auto put16 = [&pdu](int v) {
        pdu.append(char((v >> 8) & 0xff));
        pdu.append(char(v & 0xff));
    };
    const bool coil = area == QLatin1String("co");
    if (coil) {
        pdu.append(char(0x05));
        put16(address);
        put16(words.value(0) != 0 ? 0xff00 : 0x0000);
    } else {
        pdu.append(char(0x10));
        put16(address);
        put16(words.size());
        pdu.append(char(words.size() * 2));
        for (quint16 w : words)
            put16(w);
    }
    const QByteArray echo = pdu.left(5);
    const quint16 id = ++m_transaction;
    QByteArray request;
    request.append(char(id >> 8)).append(char(id & 0xff)).append(2, '\0');
    request.append(char(((pdu.size() + 1) >> 8) & 0xff)).append(char((pdu.size() + 1) & 0xff)).append(char(1));
    request += pdu;
    m_master.readAll();
    if (m_master.write(request) != request.size())
        return QStringLiteral("the request could not be sent: %1").arg(m_master.errorString());
    // The one reply: its length is in bytes 4 and 5 of the header.
    QByteArray reply;
    auto complete = [&] {
        reply += m_master.readAll();
        return reply.size() >= 6 && reply.size() >= 6 + ((quint8(reply[4]) << 8) | quint8(reply[5]));
    };
    if (!QTest::qWaitFor(complete, 60000))
        return QStringLiteral("no whole reply within 60 s, got \"%1\" (%2)")
            .arg(QString::fromLatin1(reply.toHex(' ')), m_master.errorString());
    const QByteArray expected = request.left(4) + QByteArray("\0\6\1", 3) + echo;
    if (reply != expected)
        return QStringLiteral("the slave answered \"%1\", not \"%2\"")
            .arg(QString::fromLatin1(reply.toHex(' ')), QString::fromLatin1(expected.toHex(' ')));
    return QStringLiteral("written");
}

void tst_OperatorEntry::resetRegister(const QString &name)
{
    const Bound *b = bound(name);
    CGVParamObj *t = tag(name);
    // Set on the slave by another master, not through the runtime's write
    // path, which is what the rows test.
    QVector<quint16> words;
    QString area = QStringLiteral("hr");
    const QLatin1String type(b->type);
    if (type == QLatin1String("Bit1")) {
        area = QStringLiteral("co");
        words << quint16(b->preset != 0 ? 1 : 0);
    } else if (type == QLatin1String("Long32") || type == QLatin1String("Float")) {
        // Lowest word first, as the runtime's driver lays them out.
        quint32 bits = quint32(qint32(b->preset));
        if (type == QLatin1String("Float")) {
            const float f = float(b->preset);
            std::memcpy(&bits, &f, sizeof bits);
        }
        words << quint16(bits & 0xffff) << quint16(bits >> 16);
    } else {
        words << quint16(b->preset);
    }
    const QString said = writeAsAnotherMaster(area, b->address, words);
    QVERIFY2(said == QLatin1String("written"), qPrintable(said));
    // The runtime's marker goes out after every reading it took before the
    // reset: the readings after it, and their updates still posted, bring
    // the preset.
    QStringList logged;
    for (quint16 w : words)
        logged << QString::number(w);
    const QString reset = QStringLiteral("%1 %2 %3").arg(area).arg(b->address).arg(logged.join(QLatin1Char(' ')));
    const QStringList writes = writesSinceLast();
    QVERIFY2(!writes.isEmpty() && writes.last() == reset,
             qPrintable(QStringLiteral("the slave logged \"%1\" for the reset \"%2\"").arg(writes.join(QStringLiteral(", ")), reset)));
    QCoreApplication::sendPostedEvents();
    QTRY_VERIFY2_WITH_TIMEOUT(t->m_dCurrentValue == double(b->preset),
                              qPrintable(QStringLiteral("tag %1 shows %2 one minute after its register was reset to %3")
                                             .arg(name).arg(t->m_dCurrentValue).arg(b->preset)),
                              60000);
}

void tst_OperatorEntry::openingTheInputPageKeepsTheDeviceValue()
{
    // The device holds 75; the setpoint box's initial value is 60.
    GraphPage *main = GraphPageManager::getInstance()->getGraphPageById(QStringLiteral("main"));
    QVERIFY(main);
    QTRY_VERIFY(main->isVisible());
    QCOMPARE(tag(QStringLiteral("Setpoint"))->m_dInitValue, 60.0);
    QCOMPARE(tag(QStringLiteral("Setpoint"))->m_dCurrentValue, 75.0);
    QCOMPARE(writesSinceLast(), QStringList());

    // The operator opens the Input page by its button.
    GraphPage *page = DemoRuntime::Open(main, DemoRuntime::Input);
    QVERIFY(page && page->isVisible());
    QCOMPARE(tag(QStringLiteral("Setpoint"))->m_dCurrentValue, 75.0);
    CGVPKelvraBaseShape *box = shape(page, QStringLiteral("SetpointEdit"));
    QVERIFY(box);
    QCOMPARE(box->GetEditText().toDouble(), 75.0);
    // The box opens at 75; leaving it untouched writes nothing.
    QApplication::setActiveWindow(page);
    DemoRuntime::Tap(page, centre(box));
    auto *line = qobject_cast<QLineEdit *>(widgetOf(box));
    QVERIFY(line);
    QCOMPARE(line->text().toDouble(), 75.0);
    DemoRuntime::Tap(page, QPoint(600, 400));
    QVERIFY(!box->GetCurControl());
    QCOMPARE(writesSinceLast(), QStringList());
    QCOMPARE(tag(QStringLiteral("Setpoint"))->m_dCurrentValue, 75.0);
    QCOMPARE(RealTimeDB::GetData(RealTimeDB::getIdByTagName(QStringLiteral("Setpoint"))).toDouble(), 75.0);
    QVERIFY(m_messages.isEmpty());
}

void tst_OperatorEntry::typedEntriesAndTheirWrites_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("ending");
    QTest::addColumn<QStringList>("writes");
    QTest::addColumn<bool>("refused");
    const QStringList none;
    auto row = [](const char *name, const char *key, const QString &typed, int ending, const QStringList &writes,
                  bool refused) { QTest::newRow(name) << QString::fromLatin1(key) << typed << ending << writes << refused; };

    // Signed 16 bits, written as its two's complement.
    row("Short16 in range", "EditS16", "-300", Return, {"hr 10 65236"}, false);
    row("Short16 lower bound", "EditS16", "-32768", Return, {"hr 10 32768"}, false);
    row("Short16 upper bound by Enter", "EditS16", "32767", Enter, {"hr 10 32767"}, false);
    row("Short16 one below", "EditS16", "-32769", Return, none, true);
    row("Short16 one above", "EditS16", "32768", Return, none, true);
    // Unsigned 16 bits.
    row("Word16 lower bound", "EditW16", "0", Return, {"hr 11 0"}, false);
    row("Word16 upper bound by focus loss", "EditW16", "65535", FocusLoss, {"hr 11 65535"}, false);
    row("Word16 one above", "EditW16", "65536", Return, none, true);
    row("Word16 70000 by a press elsewhere", "EditW16", "70000", PagePress, none, true);
    row("negative into Word16", "EditW16", "-5", Return, none, true);
    row("Word16 one below by focus loss", "EditW16", "-1", FocusLoss, none, true);
    row("fraction into Word16", "EditW16", "12.7", Return, none, true);
    row("1e300 into Word16", "EditW16", "1e300", Return, none, true);
    row("300 digits into Word16", "EditW16", QString(300, QLatin1Char('9')), Return, none, true);
    row("nan into Word16", "EditW16", "nan", Return, none, true);
    row("empty into Word16", "EditW16", "", Return, none, true);
    row("the tag's own value writes nothing", "EditW16", "7", Return, none, false);
    // 32 bits, lowest word first.
    row("Long32 lower bound", "EditL32", "-2147483648", Return, {"hr 12 0 32768"}, false);
    row("Long32 upper bound", "EditL32", "2147483647", Return, {"hr 12 65535 32767"}, false);
    row("Long32 one below", "EditL32", "-2147483649", Return, none, true);
    row("Long32 one above", "EditL32", "2147483648", Return, none, true);
    row("fraction into Long32", "EditL32", "0.5", Return, none, true);
    row("Float", "EditF32", "1.5", Return, {"hr 14 0 16320"}, false);
    row("negative Float", "EditF32", "-2", Return, {"hr 14 0 49152"}, false);
    row("past the Float range", "EditF32", "1e39", Return, none, true);
    row("1e300 into Float", "EditF32", "1e300", Return, none, true);
    row("nan into Float", "EditF32", "nan", Return, none, true);
    // A coil.
    row("Bit on", "EditB1", "1", Return, {"co 0 1"}, false);
    row("2 into a Bit", "EditB1", "2", Return, none, true);
    row("fraction into a Bit", "EditB1", "0.5", Return, none, true);
    // The tag's own range, typed on the digit keyboard and ended by its OK.
    row("the tag's maximum by the keyboard's OK", "EditLim", "100", KeypadOk, {"hr 16 100"}, false);
    row("past the tag's maximum by the keyboard's OK", "EditLim", "101", KeypadOk, none, true);
    row("the tag's minimum by the keyboard's OK", "EditLim", "0", KeypadOk, {"hr 16 0"}, false);
    row("below the tag's minimum", "EditLim", "-1", Return, none, true);
    // A spin box of 0 to 100 on the 16-bit register.
    row("spin box upper bound", "SpinW16", "100", Return, {"hr 11 100"}, false);
    row("spin box refuses 200, never 20", "SpinW16", "200", Return, none, true);
    row("spin box one above by focus loss", "SpinW16", "101", FocusLoss, none, true);
    row("spin box one below", "SpinW16", "-1", Return, none, true);
    row("fraction into the spin box", "SpinW16", "1.5", Return, none, true);
    row("spin box step", "SpinW16", "", Step, {"hr 11 8"}, false);
    row("spin box by a press elsewhere", "SpinW16", "55", PagePress, {"hr 11 55"}, false);
    // A combo box whose items are the values.
    row("combo choice", "ComboW16", "40", Choice, {"hr 11 40"}, false);
    row("combo upper bound", "ComboW16", "65535", Choice, {"hr 11 65535"}, false);
    row("combo 70000", "ComboW16", "70000", Choice, none, true);
    row("combo negative", "ComboW16", "-5", Choice, none, true);
    row("combo fraction", "ComboW16", "12.7", Choice, none, true);
    row("combo nan", "ComboW16", "nan", Choice, none, true);
}

void tst_OperatorEntry::typedEntriesAndTheirWrites()
{
    QFETCH(QString, key);
    QFETCH(QString, typed);
    QFETCH(int, ending);
    QFETCH(QStringList, writes);
    QFETCH(bool, refused);

    GraphPage *page = entryPage();
    QVERIFY(page);
    // Another focusable widget on the screen, for the focus to go to.
    auto *elsewhere = page->findChild<QLineEdit *>(QStringLiteral("elsewhere"));
    if (!elsewhere) {
        elsewhere = new QLineEdit(page);
        elsewhere->setObjectName(QStringLiteral("elsewhere"));
        elsewhere->setGeometry(400, 400, 150, 30);
        elsewhere->show();
    }

    // The register starts at its preset value.
    const Input *in = input(key);
    QVERIFY(in);
    const Bound *b = bound(QLatin1String(in->tag));
    CGVParamObj *t = tag(QLatin1String(b->name));
    resetRegister(t->m_strName);
    if (QTest::currentTestFailed())
        return;
    m_messages.clear();

    CGVPKelvraBaseShape *s = shape(page, key);
    QVERIFY(s);
    DemoRuntime::Tap(page, centre(s));
    QWidget *w = widgetOf(s);
    QVERIFY(w);
    if (!w->hasFocus()) {
        QApplication::setActiveWindow(page);
        w->setFocus(Qt::MouseFocusReason);
    }
    QVERIFY(w->hasFocus());
    auto *line = qobject_cast<QLineEdit *>(w);
    auto *spin = qobject_cast<QSpinBox *>(w);
    auto *combo = qobject_cast<QComboBox *>(w);

    switch (ending) {
    case Choice:
        // The combo box finds the item by its first character; the choice
        // is the entry. Refused, the box goes blank again.
        QTest::keyClicks(combo, typed.left(1));
        QCOMPARE(combo->currentText(), refused ? QString() : typed);
        break;
    case Step:
        QTest::keyClick(spin, Qt::Key_Up);
        break;
    case KeypadOk: {
        InputMethodNumber *keys = InputMethodNumber::instance();
        QTRY_VERIFY(keys->isVisible());
        line->selectAll();
        for (QChar c : typed) {
            auto *key = keys->findChild<QPushButton *>(QStringLiteral("btn") + c);
            QVERIFY2(key, qPrintable(typed));
            QTest::mouseClick(key, Qt::LeftButton);
        }
        QCOMPARE(line->text(), typed);
        // Typing is no entry: nothing has been written yet.
        QCOMPARE(writesSinceLast(), QStringList());
        QTest::mouseClick(keys->findChild<QPushButton *>(QStringLiteral("btnEnter")), Qt::LeftButton);
        break;
    }
    default:
        if (spin)
            spin->selectAll();
        else
            line->selectAll();
        QTest::keyClick(w, Qt::Key_Delete);
        QTest::keyClicks(w, typed);
        // What was typed stands as typed, in range or not.
        QCOMPARE(spin ? spin->cleanText() : line->text(), typed);
        QCOMPARE(writesSinceLast(), QStringList());
        if (ending == Return || ending == Enter)
            QTest::keyClick(w, ending == Return ? Qt::Key_Return : Qt::Key_Enter);
        else if (ending == FocusLoss)
            elsewhere->setFocus(Qt::MouseFocusReason);
        else
            DemoRuntime::Tap(page, kEmpty);
        break;
    }

    if (refused) {
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages.first().contains(QLatin1String(b->name)), qPrintable(m_messages.first()));
        // The box, where it is still open, shows the tag's value again.
        if (QWidget *open = widgetOf(s)) {
            QString shown;
            s->GetCurControl()->GetCurrentText(shown);
            if (combo)
                QCOMPARE(combo->currentIndex(), -1);
            else
                QCOMPARE(shown.toDouble(), double(b->preset));
            Q_UNUSED(open);
        }
    } else {
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(QLatin1Char('\n'))));
    }
    // Ending the edit by a press elsewhere writes nothing more.
    DemoRuntime::Tap(page, kEmpty);
    QVERIFY(!s->GetCurControl());
    QCOMPARE(writesSinceLast(), writes);
    QCOMPARE(m_messages.size(), refused ? 1 : 0);
    // The tag holds what was written, or its value as before.
    if (refused)
        QCOMPARE(t->m_dCurrentValue, double(b->preset));
    QVERIFY(!InputMethodNumber::instance()->isVisible());
}

void tst_OperatorEntry::numberDialogEntries_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("mayWrite");
    QTest::addColumn<QStringList>("writes");
    QTest::addColumn<QString>("refusal");
    const QStringList none;
    auto row = [](const char *name, const char *key, const char *typed, bool mayWrite, const QStringList &writes,
                  const char *refusal) {
        QTest::newRow(name) << QString::fromLatin1(key) << QString::fromLatin1(typed) << mayWrite << writes
                            << QString::fromLatin1(refusal);
    };
    // The tag's own range is 0 to 50, on a 16-bit register.
    row("in range", "NumberNum", "42", true, {"hr 17 42"}, "");
    row("the tag's maximum", "NumberNum", "50", true, {"hr 17 50"}, "");
    row("past the tag's maximum", "NumberNum", "75", true, none,
        "\"75\" was not stored into Num: outside the range of the tag, 0 to 50");
    row("the tag's own value writes nothing", "NumberNum", "7", true, none, "");
    row("no write right", "NumberNum", "42", false, none,
        "\"42\" was not stored into Num: the user Op has no right to write it");
    // A fraction is no whole number: nothing of it reaches the register.
    row("a fraction into a whole register", "NumberNum", "12.5", true, none,
        "\"12.5\" was not stored into Num: not a whole number");
    row("a decimal comma", "NumberNum", "12,5", true, none, "\"12,5\" was not stored into Num: not a number");
    // A float register takes the fraction as typed.
    row("a fraction into a float register", "NumberF32", "12.5", true, {"hr 14 0 16712"}, "");
    row("a negative fraction into a float register", "NumberF32", "-1.5", true, {"hr 14 0 49088"}, "");
    // A coil takes 0 and 1 only.
    row("coil on", "NumberCoil", "1", true, {"co 1 1"}, "");
    row("2 into a coil", "NumberCoil", "2", true, none,
        "\"2\" was not stored into Coil: outside the range of the tag, 0 to 1");
    // The dialog takes what is typed as typed; the tag's range decides.
    row("150 into a range of 0 to 200", "NumberWide", "150", true, {"hr 19 150"}, "");
    row("negative into a signed tag", "NumberS16", "-5", true, {"hr 10 65531"}, "");
    row("150 past the tag's maximum", "NumberNum", "150", true, none,
        "\"150\" was not stored into Num: outside the range of the tag, 0 to 50");
    // Nothing typed: the dialog gives back the 150 it opened on.
    row("OK unchanged on 150 writes nothing", "NumberHeld", "", true, none, "");
}

void tst_OperatorEntry::numberDialogEntries()
{
    QFETCH(QString, key);
    QFETCH(QString, typed);
    QFETCH(bool, mayWrite);
    QFETCH(QStringList, writes);
    QFETCH(QString, refusal);

    GraphPage *page = entryPage();
    QVERIFY(page);
    CGVDrawShape *button = page->GetCurPage()->FindShapeWithKey1(key);
    QVERIFY(button);
    QString tagName;
    for (const NumberButton &n : kNumberButtons)
        if (key == QLatin1String(n.key))
            tagName = QLatin1String(n.tag);
    const Bound *b = bound(tagName);
    CGVParamObj *t = tag(tagName);
    resetRegister(tagName);
    if (QTest::currentTestFailed())
        return;
    m_messages.clear();
    const int events = theApp()->Events().size();
    const QString before = button->GetEditText();
    // With nothing typed the dialog holds the tag's value.
    const double entered = typed.isEmpty() ? double(b->preset) : typed.toDouble();

    // An operator whose rights do not hold the tag's safety zone.
    CUserObj user;
    user.m_strName = QStringLiteral("Op");
    user.m_lstRights = {1};
    if (!mayWrite) {
        t->m_nSafetyZone = 5;
        theApp()->SetCurrentUser(&user);
    }
    // The click opens the modal dialog; the operator types into it and
    // presses Enter.
    QString shown;
    const bool opened = OperatorPage::enterNumber(page, centre(button), typed, &shown);
    t->m_nSafetyZone = -1;
    theApp()->SetCurrentUser(nullptr);
    QVERIFY(opened);
    QVERIFY(!QApplication::activeModalWidget());

    // The dialog opens at the tag's value, whatever the button's caption.
    QCOMPARE(shown, QString::number(b->preset));
    if (refusal.isEmpty())
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(QLatin1Char('\n'))));
    else
        QCOMPARE(m_messages, QStringList{refusal});
    // A refusal is an event of the tag, too.
    QStringList told;
    for (int i = events; i < theApp()->Events().size(); ++i)
        if (theApp()->Events().at(i).name == tagName)
            told << theApp()->Events().at(i).text;
    QCOMPARE(told, refusal.isEmpty() ? QStringList() : QStringList{refusal});
    QCOMPARE(writesSinceLast(), writes);
    // The tag and the button hold the number where the tag took it, and
    // what they held where it did not.
    const bool taken = mayWrite && refusal.isEmpty();
    QCOMPARE(t->m_dCurrentValue, taken ? entered : double(b->preset));
    QCOMPARE(RealTimeDB::GetData(QString::number(b->id)).toDouble(), t->m_dCurrentValue);
    QCOMPARE(button->GetEditText(), taken && !typed.isEmpty() ? QString::asprintf("%.2f", entered) : before);
    // The next readings of the device hold it.
    QTest::qWait(300);
    QCOMPARE(t->m_dCurrentValue, taken ? entered : double(b->preset));
}

void tst_OperatorEntry::sliderDrags_data()
{
    QTest::addColumn<QList<int>>("moves");
    QTest::addColumn<QStringList>("writes");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<double>("value");
    // Each unit of the rule is half a unit of the slider's range; the tag
    // takes 0 to 50, whole, on a 16-bit register, and starts at 7.
    QTest::newRow("to the tag's maximum") << QList<int>{120} << QStringList{"hr 18 50"} << QString() << 50.0;
    // 10.5 shows as 11 in the tip, and 11 is written.
    QTest::newRow("between two whole numbers") << QList<int>{41} << QStringList{"hr 18 11"} << QString() << 11.0;
    QTest::newRow("on one whole number twice") << QList<int>{61, 62} << QStringList{"hr 18 21"} << QString() << 21.0;
    // A long drag is one write, of where it was let go.
    QTest::newRow("nine steps, one write") << QList<int>{30, 40, 50, 60, 70, 80, 90, 100, 110}
                                           << QStringList{"hr 18 45"} << QString() << 45.0;
    QTest::newRow("past the tag's maximum") << QList<int>{170} << QStringList()
                                            << QStringLiteral("75 was not stored into Slide: outside the range of "
                                                              "the tag, 0 to 50")
                                            << 7.0;
    QTest::newRow("past the maximum and back") << QList<int>{170, 80} << QStringList{"hr 18 30"} << QString()
                                               << 30.0;
    QTest::newRow("away and back to the tag's value") << QList<int>{100, 34} << QStringList() << QString() << 7.0;
    // The first touch takes the knob where the tag's value is: no write.
    QTest::newRow("a touch without a move") << QList<int>{} << QStringList() << QString() << 7.0;
}

void tst_OperatorEntry::sliderDrags()
{
    QFETCH(QList<int>, moves);
    QFETCH(QStringList, writes);
    QFETCH(QString, refusal);
    QFETCH(double, value);

    GraphPage *page = entryPage();
    QVERIFY(page);
    CGVParamObj *t = tag(QStringLiteral("Slide"));
    const QString id = QString::number(bound(QStringLiteral("Slide"))->id);
    QTRY_COMPARE(t->m_dCurrentValue, RealTimeDB::GetData(id).toDouble());
    resetRegister(t->m_strName);
    if (QTest::currentTestFailed())
        return;
    m_messages.clear();
    auto *slider = static_cast<CGVPSliderShape *>(page->GetCurPage()->FindShapeWithKey1(QStringLiteral("Slider")));
    QVERIFY(slider);
    // The knob is laid out by a paint, at the tag's value.
    page->UpdateParamData(page->GetCurPage());
    page->grab();
    QCOMPARE(slider->m_dKnobX, 34.0);
    // The operator takes the knob, drags it and lets it go.
    const QPoint knob(kSlider.left + 34, kSlider.top + 50);
    QTest::mousePress(page, Qt::LeftButton, Qt::NoModifier, knob);
    QPoint at = knob;
    for (int x : moves) {
        at = QPoint(kSlider.left + x, kSlider.top + 50);
        QMouseEvent event(QEvent::MouseMove, at, page->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(page, &event);
    }
    // Nothing reaches the register while the knob is held.
    QCOMPARE(writesSinceLast(), QStringList());
    QTest::mouseRelease(page, Qt::LeftButton, Qt::NoModifier, at);

    QCOMPARE(m_messages, refusal.isEmpty() ? QStringList() : QStringList{refusal});
    QCOMPARE(writesSinceLast(), writes);
    QCOMPARE(t->m_dCurrentValue, value);
    QCOMPARE(RealTimeDB::GetData(id).toDouble(), value);
    // The knob shows the tag's value, the refused one never.
    page->grab();
    QCOMPARE(slider->m_dKnobX, 20 + 2 * value);
    // The next readings of the device hold it.
    QTest::qWait(300);
    QCOMPARE(t->m_dCurrentValue, value);
}

void tst_OperatorEntry::sliderFollowsTheDevice()
{
    GraphPage *page = entryPage();
    QVERIFY(page);
    CGVParamObj *t = tag(QStringLiteral("Slide"));
    resetRegister(t->m_strName);
    if (QTest::currentTestFailed())
        return;
    auto *slider = static_cast<CGVPSliderShape *>(page->GetCurPage()->FindShapeWithKey1(QStringLiteral("Slider")));
    QVERIFY(slider);
    // Another master sets the register to 40.
    const QString said = writeAsAnotherMaster(QStringLiteral("hr"), 18, {40});
    QVERIFY2(said == QLatin1String("written"), qPrintable(said));
    QTRY_COMPARE_WITH_TIMEOUT(t->m_dCurrentValue, 40.0, 10000);
    QCOMPARE(writesSinceLast(), QStringList{"hr 18 40"});
    // The redraw tick moves the knob to 40: 100 units along the rule.
    QTRY_COMPARE_WITH_TIMEOUT(slider->GetCurrentValue(), 40.0, 5000);
    const QImage shown = page->grab().toImage();
    QCOMPARE(slider->m_dKnobX, 100.0);
    QCOMPARE(QColor(shown.pixel(kSlider.left + 100, kSlider.top + 44)), slider->m_crSliderTop);
    QVERIFY(QColor(shown.pixel(kSlider.left + 34, kSlider.top + 44)) != slider->m_crSliderTop);
    // The operator's next drag starts there.
    const QPoint knob(kSlider.left + 100, kSlider.top + 50);
    QTest::mousePress(page, Qt::LeftButton, Qt::NoModifier, knob);
    const QPoint to(kSlider.left + 90, kSlider.top + 50);
    QMouseEvent move(QEvent::MouseMove, to, page->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(page, &move);
    QTest::mouseRelease(page, Qt::LeftButton, Qt::NoModifier, to);
    QCOMPARE(writesSinceLast(), QStringList{"hr 18 35"});
    QCOMPARE(t->m_dCurrentValue, 35.0);
}

namespace {

// Where the shape of the drag page shows value on the screen, and in what
// colour: the dial's blue pointer tip, the mini gauge's pointer line (in the
// border's green at the middle of the scale), the centre of the cart.
QPoint shownAt(const CGVDrawShape *shape, double value, QRgb *colour)
{
    *colour = kBlue;
    if (shape->IsA(&CHMIGaugeDialShape::CreateType))
        return onPointer(shape, value, 0.47);
    if (shape->IsA(&CHMIGaugeMiniShape::CreateType)) {
        if (value == (shape->GetMinValue() + shape->GetMaxValue()) / 2)
            *colour = kGreen;
        return onPointer(shape, value, 0.4);
    }
    const double along = (value - shape->GetMinValue()) / (shape->GetMaxValue() - shape->GetMinValue());
    return QPoint(int(std::lround(kTrackFrom.x + along * (kTrackTo.x - kTrackFrom.x))), kTrackFrom.y);
}

// Where the drag's offsets count from: the point the gauge turns around
// (the mini gauge's bound rectangle's centre), the path's first point.
QPoint dragOrigin(const CGVDrawShape *shape)
{
    if (shape->IsA(&CHMIGaugeDialShape::CreateType))
        return qpoint(shape->GetSnapRect().Center());
    if (shape->IsA(&CHMIGaugeMiniShape::CreateType))
        return qpoint(shape->GetBoundRect().Center());
    return qpoint(kTrackFrom);
}

} // namespace

void tst_OperatorEntry::dragShapesWriteOnce_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QList<QPoint>>("moves");
    QTest::addColumn<double>("held");
    QTest::addColumn<QStringList>("writes");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<double>("value");
    QTest::addColumn<QPoint>("aside");
    const QStringList none;
    auto row = [](const char *name, const char *key, const QList<QPoint> &moves, double held,
                  const QStringList &writes, const QString &refusal, double value, QPoint aside = QPoint()) {
        QTest::newRow(name) << QString::fromLatin1(key) << moves << held << writes << refusal << value << aside;
    };
    // The dial: 0 to 100 over 270 degrees from lower left, no decimals; its
    // tag takes 0 to 80 and starts at 30.
    row("dial straight up", "Knob", {{0, -80}}, 50, {"hr 21 50"}, QString(), 50);
    row("dial to the left: 16.67 shows as 17", "Knob", {{-80, 0}}, 17, {"hr 21 17"}, QString(), 17);
    row("dial, five moves, one write", "Knob", {{-80, 0}, {-60, -60}, {0, -80}, {60, -60}, {-40, -40}}, 33,
        {"hr 21 33"}, QString(), 33);
    row("dial past the tag's maximum", "Knob", {{80, 0}}, 83, none,
        QStringLiteral("83 was not stored into Knob: outside the range of the tag, 0 to 80"), 30);
    row("dial away and back to the tag's value", "Knob", {{0, -80}, {-49, -35}}, 30, none, QString(), 30);
    row("dial touched without a move", "Knob", {}, 30, none, QString(), 30);
    // The mini gauge: -100 to 100 around the whole circle from straight
    // down, one decimal; its tag takes -50 to 50, whole, and starts at 20.
    row("mini to the right", "Mini", {{80, 0}}, 50, {"hr 22 50"}, QString(), 50);
    row("mini, four moves, one write", "Mini", {{80, 0}, {0, -80}, {-80, 0}, {-60, -60}}, -25, {"hr 22 65511"},
        QString(), -25);
    row("mini past the tag's maximum", "Mini", {{60, 60}}, 75, none,
        QStringLiteral("75 was not stored into Mini: outside the range of the tag, -50 to 50"), 20);
    // 19.96 shows as 20.0.
    row("mini away and back to the tag's value", "Mini", {{-80, 0}, {50, -69}}, 20, none, QString(), 20);
    // The move path: 0 to 100 over 400 units; its tag takes 0 to 90 and
    // starts at 25, where the cart is taken.
    row("cart to the middle", "Track", {{150, 0}, {200, 0}}, 50, {"hr 23 50"}, QString(), 50);
    row("cart, five moves, one write", "Track", {{120, 0}, {160, 0}, {240, 0}, {320, 5}, {280, -5}}, 70,
        {"hr 23 70"}, QString(), 70);
    row("cart past the tag's maximum", "Track", {{300, 0}, {400, 0}}, 100, none,
        QStringLiteral("100 was not stored into Track: outside the range of the tag, 0 to 90"), 25);
    row("cart away and back to the tag's value", "Track", {{200, 0}, {100, 0}}, 25, none, QString(), 25);
    row("cart touched without a move", "Track", {}, 25, none, QString(), 25);
    // Taken beside its centre, where the path's value differs: a touch is
    // the cart's, not a click on the path.
    row("cart touched aside without a move", "Track", {}, 25, none, QString(), 25, QPoint(7, 5));
}

void tst_OperatorEntry::dragShapesWriteOnce()
{
    QFETCH(QString, key);
    QFETCH(QList<QPoint>, moves);
    QFETCH(double, held);
    QFETCH(QStringList, writes);
    QFETCH(QString, refusal);
    QFETCH(double, value);
    QFETCH(QPoint, aside);

    GraphPage *page = dragPage();
    QVERIFY(page);
    CGVParamObj *t = tag(key);
    const Bound *b = bound(key);
    resetRegister(key);
    if (QTest::currentTestFailed())
        return;
    m_messages.clear();
    CGVDrawShape *shape = page->GetCurPage()->FindShapeWithKey1(key);
    QVERIFY(shape);
    // The shape shows its tag's value.
    page->UpdateParamData(page->GetCurPage());
    QCOMPARE(shape->GetCurrentValue(), double(b->preset));
    QRgb colour = 0;
    QImage shown = page->grab().toImage();
    QPoint at = shownAt(shape, b->preset, &colour);
    QCOMPARE(shown.pixel(at) | 0xFF000000u, colour);

    // The operator takes the pointer or the cart, drags it and lets it go.
    const QPoint origin = dragOrigin(shape);
    const QPoint taken = (key == QLatin1String("Track") ? at : origin + QPoint(0, -60)) + aside;
    QTest::mousePress(page, Qt::LeftButton, Qt::NoModifier, taken);
    QPoint to = taken;
    for (const QPoint &offset : moves) {
        to = origin + offset;
        QMouseEvent event(QEvent::MouseMove, to, page->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(page, &event);
    }
    // Held, the shape shows where it was dragged, and nothing reaches the
    // register, whatever the device reads meanwhile.
    QCOMPARE(writesSinceLast(), QStringList());
    shown = page->grab().toImage();
    at = shownAt(shape, held, &colour);
    QCOMPARE(shown.pixel(at) | 0xFF000000u, colour);
    if (held != b->preset) {
        at = shownAt(shape, b->preset, &colour);
        QVERIFY(shown.pixel(at) != colour);
    }
    QTest::mouseRelease(page, Qt::LeftButton, Qt::NoModifier, to);

    // One write of the value shown, or none.
    QCOMPARE(m_messages, refusal.isEmpty() ? QStringList() : QStringList{refusal});
    QCOMPARE(writesSinceLast(), writes);
    QCOMPARE(t->m_dCurrentValue, value);
    QCOMPARE(RealTimeDB::GetData(QString::number(b->id)).toDouble(), value);
    // Let go, it shows the tag's value, the refused one never.
    QCOMPARE(shape->GetCurrentValue(), value);
    shown = page->grab().toImage();
    at = shownAt(shape, value, &colour);
    QCOMPARE(shown.pixel(at) | 0xFF000000u, colour);
    if (held != value) {
        at = shownAt(shape, held, &colour);
        QVERIFY(shown.pixel(at) != colour);
    }
    // The next readings of the device hold it.
    QTest::qWait(300);
    QCOMPARE(t->m_dCurrentValue, value);
}

void tst_OperatorEntry::dragShapesFollowTheDevice_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("value");
    QTest::newRow("dial") << QStringLiteral("Knob") << 60;
    QTest::newRow("mini gauge") << QStringLiteral("Mini") << 40;
    QTest::newRow("move path") << QStringLiteral("Track") << 80;
}

void tst_OperatorEntry::dragShapesFollowTheDevice()
{
    QFETCH(QString, key);
    QFETCH(int, value);
    GraphPage *page = dragPage();
    QVERIFY(page);
    CGVParamObj *t = tag(key);
    const Bound *b = bound(key);
    resetRegister(key);
    if (QTest::currentTestFailed())
        return;
    CGVDrawShape *shape = page->GetCurPage()->FindShapeWithKey1(key);
    QVERIFY(shape);
    const QString said = writeAsAnotherMaster(QStringLiteral("hr"), b->address, {quint16(value)});
    QVERIFY2(said == QLatin1String("written"), qPrintable(said));
    QTRY_COMPARE_WITH_TIMEOUT(t->m_dCurrentValue, double(value), 10000);
    QCOMPARE(writesSinceLast(), QStringList{QStringLiteral("hr %1 %2").arg(b->address).arg(value)});
    // The redraw tick moves the pointer or the cart there.
    QTRY_COMPARE_WITH_TIMEOUT(shape->GetCurrentValue(), double(value), 5000);
    const QImage shown = page->grab().toImage();
    QRgb colour = 0;
    QPoint at = shownAt(shape, value, &colour);
    QCOMPARE(shown.pixel(at) | 0xFF000000u, colour);
    at = shownAt(shape, b->preset, &colour);
    QVERIFY(shown.pixel(at) != colour);
}

void tst_OperatorEntry::scriptWrites_data()
{
    QTest::addColumn<QString>("tagName");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("writes");
    QTest::addColumn<double>("value");
    auto row = [](const char *name, const char *tagName, const char *script, const QStringList &writes, double value) {
        QTest::newRow(name) << QString::fromLatin1(tagName) << QString::fromLatin1(script) << writes << value;
    };
    const QStringList none;
    // 32 bits, lowest word first: every digit of a whole number arrives.
    row("Long32 of seven digits", "L32", "SetRealValue('L32', 1234567);", {"hr 12 54919 18"}, 1234567);
    row("Long32 lower bound", "L32", "SetSysValue('L32', -2147483648);", {"hr 12 0 32768"}, -2147483648.0);
    row("past Long32", "L32", "SetRealValue('L32', 2147483648);", none, 7);
    row("Word16 upper bound", "W16", "SetSysValue('W16', 65535);", {"hr 11 65535"}, 65535);
    row("negative into Word16", "W16", "SetRealValue('W16', -5);", none, 7);
    row("fraction into Word16", "W16", "SetRealValue('W16', 12.7);", none, 7);
    row("past Word16", "W16", "SetRealValue('W16', 70000);", none, 7);
    row("a step up", "W16", "AddAIValue('W16', 3);", {"hr 11 10"}, 10);
    row("a step below zero", "W16", "SubAIValue('W16', 8);", none, 7);
    row("Short16 negative", "S16", "SetRealValue('S16', -300);", {"hr 10 65236"}, -300);
    row("Float", "F32", "SetRealValue('F32', 1.5);", {"hr 14 0 16320"}, 1.5);
    row("coil toggled", "B1", "StateChange('B1');", {"co 0 1"}, 1);
    // The page's own write call.
    row("the page's write of seven digits", "L32", "@app.WriteVar('L32', 1234567);", {"hr 12 54919 18"}, 1234567);
    row("the page's write of a fraction", "W16", "@app.WriteVar('W16', 12.7);", none, 7);
}

void tst_OperatorEntry::scriptWrites()
{
    QFETCH(QString, tagName);
    QFETCH(QString, script);
    QFETCH(QStringList, writes);
    QFETCH(double, value);

    GraphPage *page = entryPage();
    QVERIFY(page);
    CGVParamObj *t = tag(tagName);
    const QString id = QString::number(bound(tagName)->id);
    QTRY_COMPARE(t->m_dCurrentValue, RealTimeDB::GetData(id).toDouble());
    resetRegister(tagName);
    if (QTest::currentTestFailed())
        return;
    m_messages.clear();
    const int events = theApp()->Events().size();
    CGVDrawShape *button = page->GetCurPage()->FindShapeWithKey1(QStringLiteral("ScriptButton"));
    QVERIFY(button);
    // The button runs the call in the application's script, or, marked
    // with @, in its page's.
    button->m_strLUpScript = script.startsWith(QLatin1Char('@')) ? script.mid(1)
                                                                   : QStringLiteral("app.RunCode(\"%1\");").arg(script);
    // The operator presses the button; its script writes the tag.
    DemoRuntime::Tap(page, centre(button));

    QCOMPARE(writesSinceLast(), writes);
    QTRY_COMPARE(t->m_dCurrentValue, value);
    QCOMPARE(RealTimeDB::GetData(id).toDouble(), value);
    // A number the register cannot hold is told as an event, never shown
    // as a box in the middle of the script.
    QStringList told;
    const QList<tagEventData> all = theApp()->Events();
    for (int i = events; i < all.size(); ++i)
        if (all.at(i).text.contains(QLatin1String("not written")))
            told << all.at(i).text;
    QCOMPARE(told.size(), writes.isEmpty() ? 1 : 0);
    if (!told.isEmpty())
        QVERIFY2(told.first().contains(QStringLiteral("tag %1:").arg(tagName)), qPrintable(told.first()));
    QVERIFY(m_messages.isEmpty());
    QTest::qWait(300);
    QCOMPARE(t->m_dCurrentValue, value);
}

void tst_OperatorEntry::logonChecksTheShownPage_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("shown");
    // The start page where the user may open it, else their first page.
    QTest::newRow("the start page") << "Viewer" << "main";
    QTest::newRow("the first allowed page") << "Watcher" << "page2";
}

void tst_OperatorEntry::logonChecksTheShownPage()
{
    QFETCH(QString, user);
    QFETCH(QString, shown);
    theApp()->SetCurrentUser(nullptr);
    QCOMPARE(tag(QStringLiteral("Setpoint"))->m_dCurrentValue, 75.0);
    writesSinceLast();
    m_messages.clear();
    // The input page is what the operator sees.
    for (GraphPage *page : GraphPageManager::getInstance()->getGraphPageList())
        page->hide();
    theApp()->openMultiPages(QStringLiteral("input.pvg"));
    QCOMPARE(shownPages(), QStringList{QStringLiteral("input")});

    // A user allowed two other pages logs on: the input page goes.
    QVERIFY(logOn(user));
    QCOMPARE(theApp()->CurrentUser()->m_strName, user);
    QCOMPARE(shownPages(), QStringList{shown});
    QVERIFY(m_messages.isEmpty());
    GraphPage *front = GraphPageManager::getInstance()->getGraphPageById(shown);
    QVERIFY(front);
    // Where the setpoint box was, typing reaches no register.
    QApplication::setActiveWindow(front);
    DemoRuntime::Tap(front, QPoint(400, 117));
    QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : front, QStringLiteral("55"));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : front, Qt::Key_Return);
    DemoRuntime::Tap(front, QPoint(700, 500));
    QCOMPARE(writesSinceLast(), QStringList());
    QCOMPARE(tag(QStringLiteral("Setpoint"))->m_dCurrentValue, 75.0);
    theApp()->SetCurrentUser(nullptr);
}

void tst_OperatorEntry::refusedPageKeepsTheShownOne()
{
    theApp()->SetCurrentUser(nullptr);
    for (GraphPage *page : GraphPageManager::getInstance()->getGraphPageList())
        page->hide();
    theApp()->openMultiPages(QStringLiteral("main.pvg"));
    GraphPage *main = GraphPageManager::getInstance()->getGraphPageById(QStringLiteral("main"));
    QVERIFY(main && main->isVisible());
    QVERIFY(logOn(QStringLiteral("Viewer")));
    QCOMPARE(shownPages(), QStringList{QStringLiteral("main")});
    m_messages.clear();
    // The navigation bar along the bottom.
    const QRect bar(0, 530, 800, 60);
    const QImage before = main->grab(bar).toImage();

    // The Input button names a page the user may not open.
    DemoRuntime::Open(main, DemoRuntime::Input);
    QCOMPARE(m_messages, QStringList{QStringLiteral("You do not have the right to open this page.")});
    QCOMPARE(shownPages(), QStringList{QStringLiteral("main")});
    QCOMPARE(main->grab(bar).toImage(), before);
    // The Trends button still opens its page.
    DemoRuntime::Open(main, DemoRuntime::Trends);
    QCOMPARE(shownPages(), QStringList{QStringLiteral("page2")});
    theApp()->SetCurrentUser(nullptr);
}

QTEST_MAIN(tst_OperatorEntry)
#include "tst_operatorentry.moc"
