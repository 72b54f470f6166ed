#include "../drivers/stationpeer.h"
#include "operatorpage.h"

#include "shapes/hmi/gvpslidershape.h"
#include "shapes/hmi/hmigaugedialshape.h"
#include "shapes/hmi/hmigaugeminishape.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>

// The slider, the dial and the mini gauge dragged to and past the ends of
// their scales on a runtime page, against a pymodbus slave that logs every
// write: a drag past an end writes that end, and a gauge's pointer dragged
// on through the gap below its scale never gives the other end. A drag
// that ends between two whole numbers of a whole register shows and
// writes the nearer one; on a float register it keeps its fraction.
class tst_DragPastEnds : public QObject, protected OperatorPage::WriteLogRig
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void drags_data();
    void drags();
    void dragsBetweenWholeNumbers_data();
    void dragsBetweenWholeNumbers();

private:
    bool buildProject(const QString &folder);
    GraphPage *dragPage() { return OperatorPage::shownPage(QStringLiteral("drags")); }
    // What the mini gauge of the key turns about: the centre of its bound
    // rectangle, which takes in its line.
    GVPPoint miniCentre(const QString &key = QStringLiteral("Mini"));
    // Puts the register and its tag back at 50.
    void resetRegister(const QString &name);
    // The drag page shown for a case, the key's register back at 50, the
    // writes so far and the messages forgotten; null where there is no page
    // or the register did not come back (the case has failed then).
    GraphPage *startCase(const QString &key);
    // Presses the shape of the key at its value, 50, and moves the pointer
    // through the points, the button held.
    void pressAndMove(GraphPage *page, const QString &key, const QList<QPoint> &moves);
    static CGVParamObj *tag(const QString &name) { return theApp()->Project()->FindParamByName(name); }

};

namespace {

// The tags the page writes, 0 to 100 on holding registers of the slave
// (the move path's to 99.9), whole but for the float's, and the marker's.
struct Bound {
    const char *name;
    int id;
    int address;
    const char *type = "Word16";
    double max = 100;
};
const Bound kBound[] = {
    {"Slide", 60, 30},
    {"Knob", 61, 31},
    {"Mini", 63, 32},
    {"Track", 64, 33, "Word16", 99.9},
    {"Fine", 65, 34, "Float"},
    {"Mark", 62, 99},
};
const int kPreset = 50;

bool isFloat(const Bound &b)
{
    return std::strcmp(b.type, "Float") == 0;
}

// The slave's line for a write of value to the tag's register: a float in
// two registers, the low word first.
QString logged(const Bound &b, double value)
{
    if (!isFloat(b))
        return QStringLiteral("hr %1 %2").arg(b.address).arg(value);
    const float f = float(value);
    quint32 bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return QStringLiteral("hr %1 %2 %3").arg(b.address).arg(bits & 0xFFFF).arg(bits >> 16);
}

const Bound &bound(const QString &name)
{
    for (const Bound &b : kBound)
        if (name == QLatin1String(b.name))
            return b;
    return kBound[std::size(kBound) - 1];
}

// The slider, 0 to 100 along its rule from 20 to 220 of its 240 units; the
// dial, 0 to 100 over 270 degrees from its lower left.
const GVPRect kSlider(400, 150, 640, 230);
const GVPRect kDial(40, 40, 240, 240);
// The mini gauge, 0 to 100 over a whole turn from straight below its
// centre, clockwise; its gap is the line straight down.
const GVPRect kMini(400, 300, 600, 500);
// The float's mini gauge, as the other.
const GVPRect kFineMini(40, 260, 240, 460);
// The move path, 0 to 100 along 300 units, and its cart.
const GVPPoint kTrackFrom(40, 540);
const GVPPoint kTrackTo(340, 540);

// The point of the slider's rule x units from its left edge.
QPoint onRule(double x)
{
    return QPoint(int(std::lround(kSlider.left + x)), kSlider.top + 50);
}

// The point 80 units from the dial's centre, turned `turn` degrees
// clockwise from the scale's start; past 270 lies the gap, and past 360
// the scale again.
QPoint onDial(double turn)
{
    const double a = (turn - 135) * M_PI / 180;
    const GVPPoint c = kDial.Center();
    return QPoint(int(std::lround(c.x + 80 * std::sin(a))), int(std::lround(c.y - 80 * std::cos(a))));
}

// The point 80 units below the mini gauge's centre c turned `turn` degrees
// clockwise; past 360 the turn goes on round its scale again.
QPoint onMini(double turn, const GVPPoint &c)
{
    const double a = turn * M_PI / 180;
    return QPoint(int(std::lround(c.x - 80 * std::sin(a))), int(std::lround(c.y + 80 * std::cos(a))));
}

// The point of the move path x units from its start.
QPoint onTrack(int x)
{
    return QPoint(kTrackFrom.x + x, kTrackFrom.y);
}

} // namespace

bool tst_DragPastEnds::buildProject(const QString &folder)
{
    CWorkSpaceObj project;
    if (!OperatorPage::openDemo(project, folder, m_port))
        return false;
    const QString file = folder + QStringLiteral("/demo.dcp");
    for (const Bound &b : kBound)
        project.AddParam(OperatorPage::boundTag(b.name, b.id, isFloat(b) ? 3 : 2, QStringLiteral("Analog"), 0,
                                                b.address == 99 ? 65535 : b.max, "AO", b.address, b.type));
    if (!project.SaveDocument(file))
        return false;

    CGVDataModel model;
    CGVPage *page = OperatorPage::newPage(model, QStringLiteral("Drags"));
    auto *slider = new CGVPSliderShape;
    slider->NbcSetSnapRect(kSlider);
    OperatorPage::insertBound(page, slider, QStringLiteral("Slide"), 0, 100);
    auto *dial = new CHMIGaugeDialShape;
    dial->NbcSetLogicRect(kDial);
    OperatorPage::insertBound(page, dial, QStringLiteral("Knob"), 0, 100);
    for (const auto &mini : {std::make_pair("Mini", kMini), std::make_pair("Fine", kFineMini)}) {
        auto *gauge = new CHMIGaugeMiniShape;
        gauge->NbcSetLogicRect(mini.second);
        OperatorPage::insertBound(page, gauge, QLatin1String(mini.first), 0, 100);
    }
    OperatorPage::insertTrack(page, kTrackFrom, kTrackTo);
    return model.SaveDocument(folder + QStringLiteral("/pagefiles/drags.pvg"));
}

void tst_DragPastEnds::initTestCase()
{
    m_runtime = std::make_unique<DemoRuntime>(&m_messages);
    m_markId = bound(QStringLiteral("Mark")).id;
    m_port = StationPeer::freePort();
    QVERIFY(m_port > 0);
    QStringList presets;
    for (const Bound &b : kBound) {
        if (isFloat(b)) {
            // 50.0 as a float, the low word first.
            presets << QStringLiteral("--hr=%1=0").arg(b.address) << QStringLiteral("--hr=%1=16968").arg(b.address + 1);
        } else {
            presets << QStringLiteral("--hr=%1=%2").arg(b.address).arg(b.address == 99 ? 0 : kPreset);
        }
    }
    QVERIFY2(m_slave.start(m_port, presets), "the pymodbus write-log slave did not start");

    const QString project = m_dir.filePath(QStringLiteral("project"));
    QVERIFY(buildProject(project));
    m_engine = new LindrelTime(project);
    QVERIFY(m_engine->Load(0));
    QVERIFY(m_engine->Start());
    // Every bound tag has been read once.
    for (const Bound &b : kBound)
        QTRY_VERIFY_WITH_TIMEOUT(RealTimeDB::GetData(QString::number(b.id)).isValid(), 10000);
    QVERIFY(m_slave.writes().isEmpty());
}

void tst_DragPastEnds::cleanupTestCase()
{
    tearDown();
}

GVPPoint tst_DragPastEnds::miniCentre(const QString &key)
{
    GraphPage *page = dragPage();
    CGVDrawShape *mini = page ? page->GetCurPage()->FindShapeWithKey1(key) : nullptr;
    return mini ? mini->GetBoundRect().Center() : kMini.Center();
}

void tst_DragPastEnds::pressAndMove(GraphPage *page, const QString &key, const QList<QPoint> &moves)
{
    const QPoint taken = key == QLatin1String("Slide")   ? onRule(120)
                         : key == QLatin1String("Knob")  ? onDial(135)
                         : key == QLatin1String("Track") ? onTrack(150)
                                                         : onMini(180, miniCentre(key));
    QTest::mousePress(page, Qt::LeftButton, Qt::NoModifier, taken);
    for (const QPoint &at : moves) {
        QMouseEvent event(QEvent::MouseMove, at, page->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(page, &event);
    }
}

void tst_DragPastEnds::resetRegister(const QString &name)
{
    const Bound &b = bound(name);
    CGVParamObj *t = tag(name);
    if (t->m_dCurrentValue != kPreset) {
        RealTimeDB::SetData(QString::number(b.id), QVariant(double(kPreset)));
        QCOMPARE(writesSinceLast(), QStringList{logged(b, kPreset)});
    }
    // Readings taken before the reset have come in once the tag holds it.
    QVERIFY2(QTest::qWaitFor([&] { return t->m_dCurrentValue == kPreset; }, 10000),
             qPrintable(QStringLiteral("%1 holds %2, not %3").arg(name).arg(t->m_dCurrentValue).arg(kPreset)));
}

GraphPage *tst_DragPastEnds::startCase(const QString &key)
{
    return WriteLogRig::startCase(dragPage(), {key}, [this](const QString &name) { resetRegister(name); });
}

void tst_DragPastEnds::drags_data()
{
    // The pointer is taken at the shape's value, 50, moved through the
    // points and let go at the last one.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QList<QPoint>>("moves");
    QTest::addColumn<int>("written");
    auto slider = [](std::initializer_list<double> xs) {
        QList<QPoint> points;
        for (double x : xs)
            points << onRule(x);
        return points;
    };
    auto dial = [](std::initializer_list<double> turns) {
        QList<QPoint> points;
        for (double turn : turns)
            points << onDial(turn);
        return points;
    };
    const GVPPoint centre = miniCentre();
    auto mini = [&centre](std::initializer_list<double> turns) {
        QList<QPoint> points;
        for (double turn : turns)
            points << onMini(turn, centre);
        return points;
    };
    QTest::newRow("slider within the rule") << "Slide" << slider({80, 160}) << 70;
    // The last move inside the rule stood for 94.
    QTest::newRow("slider past its maximum") << "Slide" << slider({208, 260}) << 100;
    QTest::newRow("slider far past its maximum, off the page's shape") << "Slide" << slider({208, 300, 380}) << 100;
    QTest::newRow("slider past its minimum") << "Slide" << slider({32, 5}) << 0;
    QTest::newRow("slider far past its minimum") << "Slide" << slider({32, -40}) << 0;
    QTest::newRow("slider past its maximum and back") << "Slide" << slider({300, 150}) << 65;
    // 2.7 degrees to a unit of the dial's value.
    QTest::newRow("dial within its scale") << "Knob" << dial({162, 189}) << 70;
    QTest::newRow("dial past its maximum into the gap") << "Knob" << dial({243, 290}) << 100;
    QTest::newRow("dial past its minimum into the gap") << "Knob" << dial({81, 27, -20}) << 0;
    // From about 90 down through the gap and up the other side to where 7
    // stands.
    QTest::newRow("dial through the gap from its maximum")
        << "Knob" << dial({243, 265, 290, 315, 340, 365, 379}) << 100;
    QTest::newRow("dial through the gap from its minimum")
        << "Knob" << dial({81, 27, 0, -20, -45, -70, -95}) << 0;
    QTest::newRow("dial through the gap and on round its scale")
        << "Knob" << dial({243, 290, 340, 380, 440, 500, 560, 620}) << 100;
    QTest::newRow("dial into the gap past its maximum and back") << "Knob" << dial({243, 290, 250}) << 93;
    QTest::newRow("dial through the gap and back the same way") << "Knob" << dial({243, 300, 370, 300, 216}) << 80;
    // 3.6 degrees to a unit of the mini gauge's value, on the quarters
    // where the points fall exactly; it is taken straight above, at 50.
    QTest::newRow("mini within its scale") << "Mini" << mini({216, 270}) << 75;
    QTest::newRow("mini past its maximum into the gap") << "Mini" << mini({270, 340, 370}) << 100;
    QTest::newRow("mini past its minimum into the gap") << "Mini" << mini({90, 20, -10}) << 0;
    QTest::newRow("mini through the gap from its maximum") << "Mini" << mini({270, 330, 360, 390, 450}) << 100;
    QTest::newRow("mini through the gap from its minimum") << "Mini" << mini({90, 30, 0, -30, -90}) << 0;
    QTest::newRow("mini through the gap and on round its scale")
        << "Mini" << mini({270, 360, 450, 540, 630, 720, 810}) << 100;
    QTest::newRow("mini into the gap past its maximum and back") << "Mini" << mini({270, 340, 380, 340, 270}) << 75;
    QTest::newRow("mini into the gap past its minimum and back") << "Mini" << mini({90, -20, 10, 90}) << 25;
}

void tst_DragPastEnds::drags()
{
    QFETCH(QString, key);
    QFETCH(QList<QPoint>, moves);
    QFETCH(int, written);

    GraphPage *page = startCase(key);
    if (!page)
        return;
    CGVDrawShape *shape = page->GetCurPage()->FindShapeWithKey1(key);
    QVERIFY(shape);
    // A paint lays the shape out at its tag's value.
    page->UpdateParamData(page->GetCurPage());
    page->grab();
    QCOMPARE(shape->GetCurrentValue(), double(kPreset));

    pressAndMove(page, key, moves);
    QTest::mouseRelease(page, Qt::LeftButton, Qt::NoModifier, moves.last());

    const Bound &b = bound(key);
    QCOMPARE(writesSinceLast(), QStringList{QStringLiteral("hr %1 %2").arg(b.address).arg(written)});
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(QLatin1Char('\n'))));
    QCOMPARE(tag(key)->m_dCurrentValue, double(written));
    QCOMPARE(shape->GetCurrentValue(), double(written));
}

namespace {

// The value the shape shows while it is dragged: the slider's tip, the
// gauges' pointer and text, the place of the move path's cart.
double heldValue(CGVDrawShape *shape)
{
    if (shape->IsA(&CGVPSliderShape::CreateType))
        return static_cast<CGVPSliderShape *>(shape)->m_dDragValue;
    if (shape->IsA(&CHMIGaugeDialShape::CreateType))
        return static_cast<CHMIGaugeDialShape *>(shape)->dragValue;
    if (shape->IsA(&CHMIGaugeMiniShape::CreateType))
        return static_cast<CHMIGaugeMiniShape *>(shape)->dragValue;
    return static_cast<CGVPMovePathShape *>(shape)->m_dDragValue;
}

} // namespace

void tst_DragPastEnds::dragsBetweenWholeNumbers_data()
{
    // The pointer is taken at the shape's value, 50, moved to the point and
    // let go there.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<double>("written");
    const GVPPoint mini = miniCentre();
    const GVPPoint fine = miniCentre(QStringLiteral("Fine"));
    // The mini gauge's own scale gives one decimal: these end at 74.8,
    // 74.2, 30.7 and 99.7.
    QTest::newRow("mini nearer the whole number above") << "Mini" << onMini(269.28, mini) << 75.0;
    QTest::newRow("mini nearer the whole number below") << "Mini" << onMini(267.48, mini) << 74.0;
    QTest::newRow("mini below its start, nearer above") << "Mini" << onMini(110.16, mini) << 31.0;
    QTest::newRow("mini just short of its maximum") << "Mini" << onMini(358.92, mini) << 100.0;
    // The move path gives any place along it, 3 units to a unit of value:
    // 37.33, 37.67 and 99.67; its tag's range ends at 99.9, which holds 99
    // and not 100.
    QTest::newRow("move path nearer the whole number below") << "Track" << onTrack(112) << 37.0;
    QTest::newRow("move path nearer the whole number above") << "Track" << onTrack(113) << 38.0;
    QTest::newRow("move path nearer a whole number past its tag's range")
        << "Track" << onTrack(299) << 99.0;
    // The slider and the dial show no decimals of their own: 74.5 and
    // about 74.6.
    QTest::newRow("slider halfway between two") << "Slide" << onRule(169) << 75.0;
    QTest::newRow("dial between two") << "Knob" << onDial(201.42) << 75.0;
    // A float register takes the fraction.
    QTest::newRow("mini on a float register") << "Fine" << onMini(269.28, fine) << 74.8;
    QTest::newRow("mini below its start on a float register") << "Fine" << onMini(110.16, fine) << 30.7;
}

void tst_DragPastEnds::dragsBetweenWholeNumbers()
{
    QFETCH(QString, key);
    QFETCH(QPoint, to);
    QFETCH(double, written);

    GraphPage *page = startCase(key);
    if (!page)
        return;
    CGVDrawShape *shape = page->GetCurPage()->FindShapeWithKey1(key);
    QVERIFY(shape);
    CGVDrawShape *cart = page->GetCurPage()->FindShapeWithKey1(QStringLiteral("Cart"));
    QVERIFY(cart);
    page->UpdateParamData(page->GetCurPage());
    const QImage before = page->grab().toImage();
    QCOMPARE(shape->GetCurrentValue(), double(kPreset));

    pressAndMove(page, key, {to});
    // Held, the shape shows the value it will write; nothing is written yet.
    const double shown = heldValue(shape);
    // The page is drawn at its own units.
    const GVPRect bounds = shape->GetBoundRect();
    const QRect area(QPoint(bounds.left, bounds.top), QPoint(bounds.right, bounds.bottom));
    const QImage held = page->grab().toImage();
    const GVPRect cartHeld = cart->GetSnapRect();
    QCOMPARE(writesSinceLast(), QStringList());
    QTest::mouseRelease(page, Qt::LeftButton, Qt::NoModifier, to);

    // One write of it.
    const Bound &b = bound(key);
    QCOMPARE(writesSinceLast(), QStringList{logged(b, written)});
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(QLatin1Char('\n'))));
    QCOMPARE(shown, written);
    QCOMPARE(float(tag(key)->m_dCurrentValue), float(written));
    QCOMPARE(float(shape->GetCurrentValue()), float(written));
    // Let go, the shape looks as it did held: the cart stays where it was,
    // the gauge's pointer and text as they were.
    page->UpdateParamData(page->GetCurPage());
    const QImage released = page->grab().toImage();
    if (key == QLatin1String("Track")) {
        QCOMPARE(cart->GetSnapRect(), cartHeld);
    } else if (key != QLatin1String("Slide")) {
        QVERIFY(held.copy(area) != before.copy(area));
        QVERIFY(held.copy(area) == released.copy(area));
    }
}

QTEST_MAIN(tst_DragPastEnds)
#include "tst_dragpastends.moc"
