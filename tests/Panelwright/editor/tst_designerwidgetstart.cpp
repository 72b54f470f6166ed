/*
 * Creates widget shapes while the kernel form is GV_FORM_DESIGNER and compares their properties,
 * values, texts and saved bytes with literal expectations. The start-value test makes two shapes
 * of one id, a baseline straight from the factory and one drawn on the page, so a data row needs
 * to name just the differences. Value and text tests go through the public setters and use a
 * sentinel where an unchanged value must have no effect. The kernel form is global state:
 * initTestCase sets it before anything is registered, and the tests that switch to a runtime form
 * switch it back for the tests that follow.
 */
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/items/gvpropids.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvdrawview.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "shapes/controls/gvinputboxshapes.h"
#include "shapes/controls/gvreportshape.h"
#include "shapes/controls/gvhostedwidgetshape.h"
#include "shapes/controls/gvpkelvrabaseshape.h"
#include "shapes/hmi/gvcheckshape.h"
#include "shapes/hmi/gvrealtimechartshape.h"
#include "shapes/hmi/gvwndcontrolshape.h"
#include "shapes/hmi/hmialarmwidgetshape.h"
#include "shapes/hmi/hmieventwidgetshape.h"
#include "shapes/hmi/hmitablewidgetshape.h"
#include "shapes/hmi/gvhmishapes.h"
#include "shapes/hmi/gvimagebuttonshape.h"
#include "shapes/hmi/gvpmovepathshape.h"
#include "shapes/hmi/gvwaterlineshape.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "shapes/hmi/hmiframeshape.h"
#include "shapes/hmi/hmiimageledshape.h"
#include "tests/kernel/view/designerpagekit.h"

#include <QtTest/QtTest>

#include <memory>

// What the designer's build of the widget shapes gives a shape the engineer
// draws: the start values of each class (made as the page editor makes
// them: factory, DoInit, then the page's default style), its default size
// and name stem, what a style choice writes, and the designer's value
// setters.
class tst_DesignerWidgetStart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test runs a slot once for each row that the slot of the same name with _data adds, so the
    // two must agree on column names and types.
    void startValues_data();
    void startValues();
    void namesFromStems();
    void styleChoice_data();
    void styleChoice();
    void checkValue_data();
    void checkValue();
    void checkRelease();
    void pictureState_data();
    void pictureState();
    void designRect();
    void plainWidgetValues_data();
    void plainWidgetValues();
    void inputAndHostedValues_data();
    void inputAndHostedValues();
    void waterLineNeverRuns();
    void movePathValue();
    void controlTextWithoutControl();
    void frameEditsItsTitle();
    void waterLevelKeepsItsId();
};

namespace {

// Entries are separated by CR LF here, while the state lists use '@'. The tests compare whole
// strings, so the separator is part of the expectation.
const QString kThree = QStringLiteral("First\r\nSecond\r\nThird");
const QString kCombo = QStringLiteral("List item0\r\nList item1\r\nList item2\r\nList item3");

// A designer page in a page editor, shapes drawn on it with the mouse.
struct Maker : DesignerDrawing
{
    Maker()
        : DesignerDrawing(800, 600)
    {
    }
    // QRect takes x, y, width and height, so the default cell ends at 220 by 190; the GVPRect
    // values elsewhere are left, top, right and bottom. The tests never delete the returned shape.
    CGVDrawShape* draw(int id, QRect cell = QRect(100, 100, 120, 90)) { return DesignerDrawing::draw(id, cell); }
    // Calls only the factory and inserts nothing. The caller has to hold the result, as
    // startValues does, or insert it into the page, as namesFromStems does.
    CGVDrawShape* make(int id) { return PVDraw()->MakeNewObject(100, quint16(id), page, &model); }
};

// The start values the tests look at, by name.
QVariantMap Values(const CGVDrawShape& s)
{
    // Both shapes in startValues are read through this one function, so a key added here is
    // compared for every row at once, even in rows that don't mention it.
    QVariantMap v;
    QString text;
    int n = 0;
    v[QStringLiteral("choice")] = s.GetChoiceList();
    v[QStringLiteral("states")] = s.GetStateString();
    v[QStringLiteral("state")] = s.GetStateType();
    // The getter's result says whether the shape has the property; -1 then stands for "not there"
    // and can't be mistaken for a radius of 0.
    v[QStringLiteral("radius")] = s.GetPropIntValue(n, P_ID_ECKENRADIUS) ? n : -1;
    n = 0;
    v[QStringLiteral("port")] = s.GetPropIntValue(n, P_ID_PORTTYPE) ? n : -1;
    // A dash marks a missing property, which keeps it apart from a list that is present but empty.
    v[QStringLiteral("list2")] = s.GetPropStringValue(text, 1099) ? text : QStringLiteral("-");
    v[QStringLiteral("width")] = s.GetLineWidth();
    // The mask keeps the low 24 bits, so a flag or alpha in the top byte doesn't matter, and the
    // cast gives the same unsigned type as the literals in the rows.
    v[QStringLiteral("line")] = uint(s.GetLineColor()) & 0xFFFFFF;
    v[QStringLiteral("bk")] = uint(s.GetBkColor()) & 0xFFFFFF;
    v[QStringLiteral("font")] = uint(s.GetFontColor()) & 0xFFFFFF;
    v[QStringLiteral("brush")] = s.GetBrushType();
    return v;
}

QVariantMap Rect()
{
    // Not a geometric rectangle but the expected start style of a filled shape: fill, brush, line
    // and a corner radius of 15.
    return { { QStringLiteral("bk"), 0x9DC4E6u }, { QStringLiteral("brush"), 1 }, { QStringLiteral("line"), 0x2F75B5u },
             { QStringLiteral("width"), 2 },     { QStringLiteral("radius"), 15 } };
}

QVariantMap Path()
{
    // Rect without the radius. Removing the key doesn't skip the check: startValues then expects
    // the radius of the untouched factory shape.
    QVariantMap v = Rect();
    v.remove(QStringLiteral("radius"));
    return v;
}

QVariantMap States(const QString& list, const QString& first)
{
    // The selected entry is passed separately, because lists start with different names, such as
    // Style0, Style1 or 101.
    return { { QStringLiteral("states"), list }, { QStringLiteral("state"), first } };
}

QVariantMap Choice(const QString& list)
{
    return { { QStringLiteral("choice"), list } };
}

QVariantMap Input()
{
    // There is no brush key, so the brush type is expected to stay as the factory made it.
    return { { QStringLiteral("radius"), 1 },
             { QStringLiteral("width"), 1 },
             { QStringLiteral("line"), 0x4F4F4Fu },
             { QStringLiteral("bk"), 0xFFFFFFu } };
}

// The hosted-control members of both groups, whatever class holds them.
template <class F>
bool WithHosted(CGVDrawShape* s, F f)
{
    // The comma expression discards what f gives back, so f may return void. As f is a generic
    // lambda compiled for every class in this list, each of them must have the member that f
    // calls. The first cast that succeeds ends the search.
    if (auto* p = dynamic_cast<CGVPKelvraBaseShape*>(s))
        return f(p), true;
    if (auto* p = dynamic_cast<CGVHostedWidgetShape*>(s))
        return f(p), true;
    if (auto* p = dynamic_cast<CGVWndControlShape*>(s))
        return f(p), true;
    if (auto* p = dynamic_cast<CGVRealTimeChartShape*>(s))
        return f(p), true;
    if (auto* p = dynamic_cast<CHMITableWidgetShape*>(s))
        return f(p), true;
    if (auto* p = dynamic_cast<CHMIAlarmWidgetShape*>(s))
        return f(p), true;
    if (auto* p = dynamic_cast<CHMIEventWidgetShape*>(s))
        return f(p), true;
    // No class matched and f was not called. The helpers below ignore this result.
    return false;
}

QString CurrentText(CGVDrawShape* s)
{
    // This marker survives when no cast matches, so a shape of another class fails the comparison
    // with a readable text instead of an empty one.
    QString text = QStringLiteral("<no control shape>");
    WithHosted(s, [&](auto* p) { text = p->GetCurrentText(); });
    return text;
}

void SetCurrentText(CGVDrawShape* s, const QString& text)
{
    // Does nothing for a shape outside the list in WithHosted; the CurrentText comparison that
    // follows in the test is what shows it.
    WithHosted(s, [&](auto* p) { p->SetCurrentText(text); });
}

void SetControlText(CGVDrawShape* s, const QString& text)
{
    // Addresses the open control rather than the text kept in the shape; controlTextWithoutControl
    // relies on that difference.
    WithHosted(s, [&](auto* p) { p->SetControlText(text); });
}

} // namespace

void tst_DesignerWidgetStart::initTestCase()
{
    // The form comes first so that GVInit and both registrations already run as the designer.
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    GVInit();
    GVHmiRegisterShapes();
    GVControlsRegisterShapes();
}

void tst_DesignerWidgetStart::cleanupTestCase()
{
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
}

void tst_DesignerWidgetStart::startValues_data()
{
    // The set column holds only what drawing changes compared with the factory shape. An empty
    // entry is not needed for values that stay.
    QTest::addColumn<int>("id");
    QTest::addColumn<QVariantMap>("set");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("stem");

    const QSize d(80, 80);
    const QSize chart(300, 250);
    // Converts the stem to the column's QString type; the << operators must follow the order of
    // the addColumn calls above.
    auto row = [&](const char* name, int id, QVariantMap set, QSize size, const char* stem) {
        QTest::newRow(name) << id << set << size << QString::fromLatin1(stem);
    };
    // Values of b win over those of a. The first map is taken by value, so valueText stays
    // unchanged when the time text and the moving text replace its state list.
    auto with = [](QVariantMap a, const QVariantMap& b) {
        for (auto it = b.begin(); it != b.end(); ++it)
            a[it.key()] = it.value();
        return a;
    };
    // First family.
    row("check", 100, States(QStringLiteral("Style1@Style2@Style3@Style4@Style5@Style6@CheckBox1@CheckBox2"), QStringLiteral("Style1")), d, "checkbox");
    // Shares fill and brush with Rect but has its own line colour and a width of 3; the radius is
    // left to the baseline.
    row("image button", 121,
        { { QStringLiteral("bk"), 0x9DC4E6u }, { QStringLiteral("brush"), 1 }, { QStringLiteral("line"), 0xADB7BCu }, { QStringLiteral("width"), 3 } },
        d, "imagebtn");
    // The two states are picture names: pictureState shows that a value of 1 selects 102 and other
    // values select 101.
    row("image lamp", 122, States(QStringLiteral("101@102"), QStringLiteral("101")), d, "imageled");
    row("move path", 123, { { QStringLiteral("line"), 0xFF0000u }, { QStringLiteral("width"), 5 } }, d, "movepath");
    row("water line", 124, { { QStringLiteral("line"), 0xFFB7BCu }, { QStringLiteral("width"), 5 } }, d, "waterline");
    row("water level", 125, Path(), d, "waterhigh");
    // Only the radius is expected to change; line, fill and brush must equal those of the factory
    // shape.
    row("round tank", 126, { { QStringLiteral("radius"), 2 } }, d, "RoundWater");
    row("progress ring", 127, Rect(), d, "progressring");
    row("ruler progress", 128, States(QStringLiteral("Style1@Style2@Style3@Style4"), QStringLiteral("Style1")), d, "rulerprogress");
    row("thermometer", 129, Rect(), d, "thermometer");
    row("spline", 141, Path(), d, "spline");
    // Input controls and hosted widgets.
    row("input base", 101, Input(), d, "kelvraobj");
    row("edit box", 102, Input(), d, "editbox");
    row("combo box", 103,
        { { QStringLiteral("choice"), kCombo }, { QStringLiteral("width"), 1 }, { QStringLiteral("line"), 0x4F4F4Fu }, { QStringLiteral("bk"), 0xFFFFFFu } },
        d, "combobox");
    // Same values as the combo box, but with a default size of 100 by 100 instead of 80 by 80.
    row("list box", 104,
        { { QStringLiteral("choice"), kCombo }, { QStringLiteral("width"), 1 }, { QStringLiteral("line"), 0x4F4F4Fu }, { QStringLiteral("bk"), 0xFFFFFFu } },
        QSize(100, 100), "listwidget");
    row("spin box", 105, Input(), d, "spinbox");
    row("time edit", 106, Input(), d, "timeedit");
    row("date edit", 107, Input(), d, "dateedit");
    row("date-time edit", 108, Input(), d, "datetimeedit");
    row("window control", 120, Rect(), d, "wndcontrol");
    row("trend chart", 173, Choice(QString()), d, "realtimecontrol");
    row("table", 181, Choice(kThree), QSize(250, 250), "hmitable");
    row("alarm list", 182, Rect(), d, "alarm");
    row("event list", 197, Rect(), d, "event");
    row("report", 198, Choice(kThree), d, "report");
    row("animated picture", 199, Rect(), d, "hmigif");
    row("media player", 200, Rect(), d, "hmimedia");
    // The value texts: their own look, the style list of their menu.
    const QVariantMap valueText = { { QStringLiteral("states"), QStringLiteral("Style1@Style2@Style3@Style4@Style5") },
                                    { QStringLiteral("state"), QStringLiteral("Style1") },
                                    { QStringLiteral("bk"), 0x000000u },
                                    { QStringLiteral("font"), 0xFFFF00u },
                                    { QStringLiteral("radius"), 2 } };
    row("value text", 27, valueText, QSize(120, 35), "valuetext");
    // The time text offers one style per clock format, the moving text two.
    row("time text", 201, with(valueText, { { QStringLiteral("states"), QStringLiteral("Style1@Style2@Style3@Style4") } }),
        QSize(120, 35), "timetext");
    row("moving text", 202, with(valueText, { { QStringLiteral("states"), QStringLiteral("Style1@Style2") } }),
        QSize(120, 35), "movetext");
    // Second family.
    row("animated text", 183, Choice(kThree), d, "animatetext");
    row("resizing reference", 184, Choice(kThree), d, "scaleref");
    row("rotation reference", 186, Choice(kThree), d, "rotateref");
    row("rich text", 196, with(Choice(kThree), { { QStringLiteral("radius"), 2 } }), d, "richtext");
    row("slider", 185, with(States(QStringLiteral("Style0@Style1@Style2"), QStringLiteral("Style0")), Choice(kThree)), d, "slider");
    // The navigation bar shares its stem, in this exact spelling, with the simple gauge, the
    // railway gauge and the clock. The comparison is literal, so a respelled stem would fail.
    row("navigation bar", 178,
        with(States(QStringLiteral("Style0@Style1@Style2@Style3@Style4@Style5@Style6@Style7@Style8@Style9"), QStringLiteral("Style0")),
             Choice(QStringLiteral("First Item\r\nSecond Item\r\nLast Item"))),
        d, "simpplegauge");
    row("light button", 140, States(QStringLiteral("Style1@Style2@Style3"), QStringLiteral("Style1")), d, "lightbutton");
    row("flow node", 160, with(Choice(kCombo), { { QStringLiteral("port"), 1 } }), d, "flownode");
    // Unlike the flow node, whose list uses CR LF, both lists of the flow text are separated by
    // '@'. The second one is read from property 1099.
    row("flow text", 161,
        with(Choice(QStringLiteral("First Item@Second Item@Last Item")),
             { { QStringLiteral("port"), 1 }, { QStringLiteral("list2"), QStringLiteral("1 start@2 Second@3 Third") } }),
        d, "flowtext");
    row("frame", 139, Rect(), d, "frame");
    row("lcd", 180, Rect(), d, "lcd");
    row("image list", 179, Rect(), d, "imagelist");
    row("water progress", 176, Rect(), d, "waterprogress");
    row("colour progress", 177, Rect(), d, "colorprogress");
    row("progress tip", 130, Rect(), d, "progesstip");
    row("mini gauge", 131, Rect(), d, "minigauge");
    row("car gauge", 132, Rect(), d, "cargauge");
    row("gauge panel", 133, Rect(), d, "gaugepanel");
    row("simple gauge", 134, Rect(), d, "simpplegauge");
    row("arc gauge", 135, Rect(), d, "arcgauge");
    row("dial gauge", 136, Rect(), d, "dialgauge");
    row("railway gauge", 175, Rect(), d, "simpplegauge");
    row("clock", 174, Rect(), d, "simpplegauge");
    row("custom pie", 137, Rect(), d, "custompie");
    row("custom ring", 138, Rect(), d, "customring");
    // From here on the charts start with the Rect style and at 300 by 250.
    row("stacked bar chart", 171, Rect(), chart, "hmichart");
    row("pie chart", 194, Rect(), chart, "piechart");
    row("area chart", 195, Rect(), chart, "areachart");
    row("line chart", 192, Rect(), chart, "linechart");
    row("spline chart", 193, Rect(), chart, "splinechart");
    row("horizontal stacked bars", 187, Rect(), chart, "horizchart");
    row("vertical bars", 188, Rect(), chart, "vertbar");
    row("horizontal bars", 189, Rect(), chart, "horizbar");
    row("vertical percent", 190, Rect(), chart, "vertpercent");
    row("horizontal percent", 191, Rect(), chart, "horizpercent");
}

void tst_DesignerWidgetStart::startValues()
{
    QFETCH(int, id);
    QFETCH(QVariantMap, set);
    QFETCH(QSize, size);
    QFETCH(QString, stem);
    Maker m;
    // The baseline never enters the page, so it is owned here. Being declared after m, it is
    // destroyed before the page and the model it was made with.
    std::unique_ptr<CGVDrawShape> fresh(m.make(id));
    QVERIFY(fresh);
    CGVDrawShape* drawn = m.draw(id);
    QVERIFY(drawn);
    QCOMPARE(int(drawn->GetObjIdentifier()), id);
    // What DoInit sets, and nothing else: no override reaches its base.
    QVariantMap expected = Values(*fresh);
    // Overlays the row on the baseline. For the round tank this replaces the radius with 2 and
    // leaves the other ten keys as the factory shape has them.
    for (auto it = set.begin(); it != set.end(); ++it) {
        // Without this check, a misspelt key would be added by the assignment below; here the
        // failure names it.
        QVERIFY2(expected.contains(it.key()), qPrintable(it.key()));
        expected[it.key()] = it.value();
    }
    const QVariantMap got = Values(*drawn);
    // Walks all the keys and not just those of the row, so a start value that changes unexpectedly
    // fails too.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QVERIFY2(got.value(it.key()) == it.value(),
                 qPrintable(QStringLiteral("%1: %2, expected %3")
                                .arg(it.key(), got.value(it.key()).toString(), it.value().toString())));
    QCOMPARE(QSize(drawn->DefaultSize().cx, drawn->DefaultSize().cy), size);
    QCOMPARE(drawn->GetBaseName(), stem);
}

void tst_DesignerWidgetStart::namesFromStems()
{
    Maker m;
    // Two ids appear twice so that the second shape meets a name with its own stem already on the
    // page.
    for (int id : { 194, 194, 184, 184, 198 }) {
        CGVDrawShape* s = m.make(id);
        s->NbcSetLogicRect(GVPRect(0, 0, 50, 50));
        // The name is asked for before the insertion, and each shape is inserted before the next
        // one asks. Otherwise the second of a pair would find no name to avoid.
        s->SetKeyId1(m.page->GetUniqueName(s));
        m.page->InsertObject(s, 0xFFFF);
    }
    QStringList keys;
    // The checks below use fixed positions, so they depend on the page keeping the shapes in the
    // order of insertion: 0 and 1 are pie charts, 2 and 3 resizing references, 4 the report.
    for (unsigned long i = 0; i < m.page->count(); ++i)
        keys << m.page->GetObj(i)->GetKeyId1();
    QVERIFY2(keys[0].startsWith(QLatin1String("piechart")) && keys[1].startsWith(QLatin1String("piechart")), qPrintable(keys.join(',')));
    QVERIFY(keys[0] != keys[1]);
    QVERIFY2(keys[2].startsWith(QLatin1String("scaleref")) && keys[3].startsWith(QLatin1String("scaleref")), qPrintable(keys.join(',')));
    QVERIFY(keys[2] != keys[3]);
    QVERIFY2(keys[4].startsWith(QLatin1String("report")), qPrintable(keys[4]));
    // The runtime keeps its own stems.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    // These are the same objects that were made in the designer, so the stem follows the form at
    // the time of the call and not the form at creation.
    const QString runtimeRef = m.page->GetObj(2)->GetBaseName();
    const QString runtimeReport = m.page->GetObj(4)->GetBaseName();
    // Restored before the comparisons: a failing QCOMPARE returns from the test at once and would
    // leave the runtime form to the tests after it.
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    QCOMPARE(runtimeRef, QStringLiteral("simpplegauge"));
    QCOMPARE(runtimeReport, QStringLiteral("realtimecontrol"));
}

void tst_DesignerWidgetStart::styleChoice_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("index");
    // The expected style property after the choice, or -1 when the choice must leave the property
    // as it was.
    QTest::addColumn<int>("style");
    QTest::newRow("check sixth") << 100 << 5 << 5;
    QTest::newRow("check third") << 100 << 2 << 2;
    QTest::newRow("ruler second") << 128 << 1 << 1;
    QTest::newRow("slider third") << 185 << 2 << 2;
    QTest::newRow("light button third") << 140 << 2 << 2;
    QTest::newRow("navigation bar last") << 178 << 9 << 9;
    QTest::newRow("value text fourth") << 27 << 3 << 3;
    QTest::newRow("time text second") << 201 << 1 << 1;
    // Index 4 lies past the two entries of the moving text's list, so the name sent along is
    // "Other", and the index is still expected to be stored as it is.
    QTest::newRow("moving text fifth") << 202 << 4 << 4;
    // Shapes without a style choice take none.
    QTest::newRow("thermometer") << 129 << 1 << -1;
}

void tst_DesignerWidgetStart::styleChoice()
{
    QFETCH(int, id);
    QFETCH(int, index);
    QFETCH(int, style);
    Maker m;
    CGVDrawShape* s = m.draw(id);
    QVERIFY(s);
    int before = -1;
    // Remembers both presence and value, because a shape that ignores the choice must neither gain
    // the property nor change it.
    const bool had = s->GetPropIntValue(before, P_ID_CHECKBOX_STYLE);
    const QStringList names = s->GetStateString().split('@');
    // QStringList::value returns the fallback for an index past the end, where operator[] would
    // not be allowed.
    const QString name = names.value(index, QStringLiteral("Other"));
    // The designer stores the entry's name first, then lets the shape apply it.
    s->SetStateType(name);
    s->ApplyStyleChoice(index, name);
    // Holds for the thermometer as well: the state name is kept even though no style is written.
    QCOMPARE(s->GetStateType(), name);
    int now = -1;
    const bool has = s->GetPropIntValue(now, P_ID_CHECKBOX_STYLE);
    // A negative style stands for a shape without a style choice, so the state before the call is
    // the expectation.
    if (style < 0) {
        QCOMPARE(has, had);
        QCOMPARE(now, before);
    } else {
        QVERIFY(has);
        QCOMPARE(now, style);
    }
}

void tst_DesignerWidgetStart::checkValue_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("checked");
    // Together the rows fix the rule: from 0 up to below 1 the shape is unchecked, 2 checks it,
    // and a negative value or NaN leaves the state alone.
    QTest::newRow("0.7 unchecked stays") << 0 << 0.7 << 0;
    QTest::newRow("2 checks") << 0 << 2.0 << 1;
    QTest::newRow("-3 keeps checked") << 1 << -3.0 << 1;
    QTest::newRow("-3 keeps unchecked") << 0 << -3.0 << 0;
    QTest::newRow("0 unchecks") << 1 << 0.0 << 0;
    QTest::newRow("0.9 unchecks") << 1 << 0.9 << 0;
    // NaN is unequal to every number, itself included, so it can't be caught by a test for an
    // unchanged value and needs a row of its own.
    QTest::newRow("NaN keeps") << 1 << std::nan("") << 1;
}

void tst_DesignerWidgetStart::checkValue()
{
    QFETCH(int, start);
    QFETCH(double, value);
    QFETCH(int, checked);
    CGVCheckShape check;
    // Differs from the value in every row, so the first call below is a real change. With a stored
    // 0, the row "0 unchecks" would meet the rule for equal values instead.
    check.m_dCurrentValue = 42;
    check.m_bChecked = start;
    const QString caption = check.m_strCaption;
    const QString text = check.GetEditText();
    check.SetCurrentValue(value);
    QCOMPARE(check.m_bChecked, checked);
    // No value text in the designer.
    QCOMPARE(check.m_strCaption, caption);
    QCOMPARE(check.GetEditText(), text);
    // An equal value changes nothing, even when the state was changed since.
    check.m_bChecked = 7;
    // 7 is neither of the normal states, so any write to the flag during this call would show.
    check.SetCurrentValue(check.m_dCurrentValue);
    QCOMPARE(check.m_bChecked, 7);
}

void tst_DesignerWidgetStart::checkRelease()
{
    Maker m;
    // The downcast relies on id 100 being made as a CGVCheckShape.
    auto* check = static_cast<CGVCheckShape*>(m.draw(100, QRect(100, 100, 100, 60)));
    QVERIFY(check);
    // The mouse points are derived from the snap rectangle, as the drawn shape's final position
    // decides what counts as inside: 5 units in from the corner, or 30 beyond the opposite one.
    const GVPRect r = check->GetSnapRect();
    const int before = check->m_bChecked;
    // Pressed, then released outside: the flags clear, nothing toggles.
    check->OnLButtonDown(0, CPoint(r.left + 5, r.top + 5));
    QCOMPARE(check->m_press.mousePressed, 1);
    check->OnLButtonUp(0, CPoint(r.right + 30, r.bottom + 30));
    QCOMPARE(check->m_press.mousePressed, 0);
    QCOMPARE(check->m_press.mouseInside, 0);
    QCOMPARE(check->m_bPtInside, 0);
    QCOMPARE(check->m_bChecked, before);
    // Released inside: toggles, twice back.
    check->OnLButtonDown(0, CPoint(r.left + 5, r.top + 5));
    check->OnLButtonUp(0, CPoint(r.left + 5, r.top + 5));
    // Works because the flag is 0 or 1 at this point: 1 - 0 gives 1 and 1 - 1 gives 0.
    QCOMPARE(check->m_bChecked, 1 - before);
    // No press comes before this release, and it toggles all the same.
    check->OnLButtonUp(0, CPoint(r.left + 6, r.top + 6));
    QCOMPARE(check->m_bChecked, before);
}

void tst_DesignerWidgetStart::pictureState_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("state");
    // Only exactly 1 selects the second picture. 1.0000001 and 2 stay with 101, unlike the check
    // shape, which 2 checks.
    for (double v : { 0.0, 0.5, 2.0, -1.0, 1.0000001 })
        QTest::newRow(qPrintable(QString::number(v))) << v << QStringLiteral("101");
    QTest::newRow("1") << 1.0 << QStringLiteral("102");
}

void tst_DesignerWidgetStart::pictureState()
{
    QFETCH(double, value);
    QFETCH(QString, state);
    // Both shapes stand alone on the stack, with no page or model, so the choice of state must not
    // depend on either.
    CHMIImageLedShape lamp;
    CGVImageButtonShape button;
    const QString text = lamp.GetEditText();
    lamp.SetCurrentValue(value);
    button.SetCurrentValue(value);
    QCOMPARE(lamp.GetStateType(), state);
    QCOMPARE(button.GetStateType(), state);
    // The designer's lamp sets no value text.
    QCOMPARE(lamp.GetEditText(), text);
}

void tst_DesignerWidgetStart::designRect()
{
    CGVImageButtonShape button;
    button.NbcSetLogicRect(GVPRect(10, 20, 110, 80));
    QCOMPARE(button.GetDesignRect(), button.GetSnapRect());
    CHMIImageLedShape lamp;
    lamp.NbcSetLogicRect(GVPRect(5, 5, 50, 70));
    QCOMPARE(lamp.GetDesignRect(), lamp.GetSnapRect());
    // With its normal picture the natural size of the picture.
    QImage picture(37, 23, QImage::Format_RGB32);
    // The lamp borrows the address of a local image.
    lamp.m_pictures.m_pFirst = &picture;
    // The top left corner stays and the picture gives the extent: 5 + 37 = 42 and 5 + 23 = 28.
    QCOMPARE(lamp.GetDesignRect(), GVPRect(5, 5, 42, 28));
    // The picture was declared after the lamp and is destroyed first, so the pointer is cleared
    // before the lamp's destructor runs.
    lamp.m_pictures.m_pFirst = nullptr;
}

void tst_DesignerWidgetStart::plainWidgetValues_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("shown");
    // Every widget class whose value setters are the shape base's.
    for (int id : { 125, 126, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 160, 161, 171,
                    175, 176, 177, 178, 180, 183, 187, 188, 189, 190, 191, 192, 193, 194, 195, 196 }) {
        const QString name = QString::number(id);
        // Each id gets three rows against the range 0 to 100 set in the test: 42.5 passes through,
        // 150 is held at 100 and -7 at 0.
        QTest::newRow(qPrintable(name + " inside")) << id << 42.5 << 42.5;
        QTest::newRow(qPrintable(name + " above")) << id << 150.0 << 100.0;
        QTest::newRow(qPrintable(name + " below")) << id << -7.0 << 0.0;
    }
}

// Widgets without setters of their own take the shape base's designer
// setters: the value held within the range, no text, nothing reported.
void tst_DesignerWidgetStart::plainWidgetValues()
{
    QFETCH(int, id);
    QFETCH(double, value);
    QFETCH(double, shown);
    Maker m;
    CGVDrawShape* s = m.draw(id);
    QVERIFY(s);
    // The range has to be set before the value, as the setter holds the value within it.
    s->SetMinValue(0);
    s->SetMaxValue(100);
    const QString text = s->GetEditText();
    s->SetCurrentValue(value);
    QCOMPARE(s->GetCurrentValue(), shown);
    QCOMPARE(s->GetEditText(), text);
    // Picks a number that differs from the one now stored, so that the setter sees a change: 60
    // after 42.5, and 42.5 after 100 or 0.
    s->SetSimpleValue(value == 42.5 ? 60.0 : 42.5);
    QCOMPARE(s->GetCurrentValue(), value == 42.5 ? 60.0 : 42.5);
    // The stored value again: nothing changes.
    s->m_dCurrentValue = 7;
    // The field was written directly, past the setters, so this call brings a value equal to the
    // stored one.
    s->SetSimpleValue(7);
    QCOMPARE(s->GetCurrentValue(), 7.0);
    QCOMPARE(s->GetEditText(), text);
}

void tst_DesignerWidgetStart::inputAndHostedValues_data()
{
    QTest::addColumn<int>("id");
    // Every id here needs a class that WithHosted knows; otherwise CurrentText returns its marker
    // and the row fails.
    for (int id : { 101, 102, 103, 104, 105, 106, 107, 108, 120, 173, 181, 182, 197, 198, 199, 200 })
        QTest::newRow(qPrintable(QString::number(id))) << id;
}

// The value setters keep the value and its text, ignore an unchanged value
// and report nothing.
void tst_DesignerWidgetStart::inputAndHostedValues()
{
    QFETCH(int, id);
    Maker m;
    CGVDrawShape* s = m.draw(id);
    QVERIFY(s);
    s->SetMinValue(0);
    s->SetMaxValue(10);
    const QString editText = s->GetEditText();
    s->SetCurrentValue(2.5);
    QCOMPARE(s->GetCurrentValue(), 2.5);
    // The shape's edit text and the hosted control's text are separate: the value reaches only the
    // second.
    QCOMPARE(s->GetEditText(), editText);
    QCOMPARE(CurrentText(s), QStringLiteral("2.5"));
    // An unchanged value changes nothing.
    SetCurrentText(s, QStringLiteral("kept"));
    // A setter that rewrote the text for an equal value would bring back "2.5" in place of the
    // sentinel.
    s->SetCurrentValue(2.5);
    QCOMPARE(CurrentText(s), QStringLiteral("kept"));
    s->SetSimpleValue(1e-7);
    QCOMPARE(s->GetCurrentValue(), 1e-7);
    // Fixes the number format for small values: exponent notation with a two-digit exponent, not
    // 0.0000001.
    QCOMPARE(CurrentText(s), QStringLiteral("1e-07"));
    QCOMPARE(s->GetEditText(), editText);
}

void tst_DesignerWidgetStart::waterLineNeverRuns()
{
    Maker m;
    auto* line = static_cast<CGVWaterLineShape*>(m.draw(124));
    QVERIFY(line);
    line->SetMinValue(0);
    line->SetMaxValue(10);
    // A value above the minimum, which must be stored without starting the flow.
    line->SetCurrentValue(3);
    int running = 0;
    line->GetPropBoolValue(running, P_ID_GAUGE_AUTO_START);
    QCOMPARE(running, 0);
    // The id is still -1 after the value was set, so no flash timer was recorded.
    QCOMPARE(line->m_nFlashTimerId, -1);
    QCOMPARE(line->GetCurrentValue(), 3.0);
}

void tst_DesignerWidgetStart::movePathValue()
{
    Maker m;
    // A track from (100, 100) to (300, 100) and a cart named on it.
    auto* path = static_cast<CGVPMovePathShape*>(m.make(123));
    YPLXPolygon track(2);
    track.Insert(0, GVPPoint(100, 100), XPOLY_NORMAL);
    track.Insert(1, GVPPoint(300, 100), XPOLY_NORMAL);
    YPLXPolyPolygon outline;
    outline.Insert(track);
    path->NbcSetPathPoly(outline);
    // The shape is inserted by hand here, so it is also given its model by hand; the design mode
    // switched below belongs to that model.
    path->SetModel(&m.model);
    m.page->InsertObject(path, 0xFFFF);
    CGVDrawShape* cart = m.make(40);
    cart->NbcSetLogicRect(GVPRect(0, 0, 20, 20));
    // The track refers to the cart by this key, so it must match the string given to
    // SetLinkPathShape.
    cart->SetKeyId1(QStringLiteral("cart"));
    cart->SetModel(&m.model);
    m.page->InsertObject(cart, 0xFFFF);
    path->SetLinkPathShape(QStringLiteral("cart"));
    path->SetMinValue(0);
    path->SetMaxValue(100);
    const QString text = path->GetEditText();
    // Reads the rectangle afresh at each call. The cart starts at 0 to 20 in both directions,
    // hence the centre (10, 10).
    auto centre = [cart] {
        const GVPRect r = cart->GetSnapRect();
        return GVPPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    };
    // In design mode the track ignores values.
    path->SetCurrentValue(50);
    // The value is dropped altogether, not stored for later: it stays 0 and the cart doesn't move.
    QCOMPARE(path->GetCurrentValue(), 0.0);
    QCOMPARE(centre(), GVPPoint(10, 10));
    m.model.SetDesignMode(0);
    path->SetCurrentValue(50);
    QCOMPARE(path->GetCurrentValue(), 50.0);
    // 50 in a range of 0 to 100 is half of the 200 units of track: 100 + 100 = 200.
    QCOMPARE(centre(), GVPPoint(200, 100));
    // Held within the range; the cart stops at the end of the track.
    path->SetCurrentValue(150);
    QCOMPARE(path->GetCurrentValue(), 100.0);
    QCOMPARE(centre(), GVPPoint(300, 100));
    QCOMPARE(path->GetEditText(), text);
    // The stored value again: the designer leaves the cart where it is.
    cart->MoveCenterTo(10, 10);
    path->SetCurrentValue(100);
    QCOMPARE(centre(), GVPPoint(10, 10));
    m.model.SetDesignMode(1);
}

void tst_DesignerWidgetStart::controlTextWithoutControl()
{
    Maker m;
    for (int id : { 102, 103, 104, 120, 173, 181, 182, 197, 198, 199, 200 }) {
        // The last digit of the id picks a column 60 apart: 102 starts at x = 170 and 199 at x =
        // 590, within the 800 wide page. Ids with the same last digit, such as 102 and 182, share
        // a cell.
        CGVDrawShape* s = m.draw(id, QRect(50 + (id % 10) * 60, 50, 50, 40));
        QVERIFY2(s, qPrintable(QString::number(id)));
        s->SetCurrentValue(4);
        // The serialised form serves as a snapshot of everything the shape saves, which covers
        // more than the getters do.
        QByteArray before;
        {
            QDataStream out(&before, QIODevice::WriteOnly);
            s->WriteData(out);
        }
        // The premise of the test for input controls: drawing the shape and setting its value has
        // not opened one.
        if (auto* input = dynamic_cast<CGVPKelvraBaseShape*>(s))
            QVERIFY(!input->GetCurControl());
        SetControlText(s, QStringLiteral("changed"));
        // The text still comes from the value 4 set above, so "changed" went nowhere.
        QCOMPARE(CurrentText(s), QStringLiteral("4"));
        QByteArray after;
        {
            QDataStream out(&after, QIODevice::WriteOnly);
            s->WriteData(out);
        }
        QCOMPARE(after, before);
    }
}

void tst_DesignerWidgetStart::frameEditsItsTitle()
{
    CHMIFrameShape frame;
    frame.NbcSetLogicRect(GVPRect(40, 60, 240, 200));
    frame.m_nTitleHeight = 30;
    // The edit area is the title strip: full width, from the top at 60 down to 60 + 30 = 90, and
    // not the whole frame.
    QCOMPARE(frame.GetEditTextRect(), GVPRect(40, 60, 240, 90));
}

void tst_DesignerWidgetStart::waterLevelKeepsItsId()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("level.pvg"));
    {
        Maker m;
        CGVDrawShape* level = m.draw(125);
        QVERIFY(level);
        QCOMPARE(int(level->GetObjIdentifier()), 125);
        // A second path shape with the neighbouring id, so that a mix-up of the two ids on reading
        // would show.
        QVERIFY(m.draw(124, QRect(300, 300, 100, 60)));
        QVERIFY(m.model.SaveDocument(file));
    }
    // The page is read back under each form, since the form in force decides how ids become shapes
    // again. The drawing objects are already gone, so the file is the only source.
    for (GVKernelForm form : { GV_FORM_DESIGNER, GV_FORM_LINUX_RUNTIME }) {
        GV_GLOBAL::SetForm(form);
        // A new model for every pass, created after the form is set and destroyed before the next
        // form takes over.
        CGVDataModel back;
        QVERIFY2(back.OpenDocument(file), qPrintable(back.LoadError()));
        QCOMPARE(back.GetPage(0)->count(), 2u);
        QCOMPARE(int(back.GetPage(0)->GetObj(0)->GetObjIdentifier()), 125);
        QCOMPARE(int(back.GetPage(0)->GetObj(1)->GetObjIdentifier()), 124);
    }
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
}

// Supplies main with the Qt application object. The moc include after it is needed because the
// Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(tst_DesignerWidgetStart)
#include "tst_designerwidgetstart.moc"
