// The demo's pages, built from the kernel's and the widgets' shapes: an
// overview of a tank area, trends with the history report, the alarm and
// event lists, setpoint input and a few business charts.
#include "demo/demoproject.h"

#include "kernel/items/gvpropids.h"
#include "kernel/items/gvuserproperties.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "kernel/shapes/gvtextshape.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "shapes/controls/gvinputboxshapes.h"
#include "shapes/controls/gvreportshape.h"
#include "shapes/hmi/gvcheckshape.h"
#include "shapes/hmi/gvhmishapes.h"
#include "shapes/table/gvtableshapes.h"
#include "shapes/table/gvxnewtableshape.h"

#include <QtCore/QDir>
#include <QtCore/QStringList>

namespace {

enum ShapeId {
    RectId = 3,
    PolylineId = 9,
    TextFrameId = 17,
    ValueTextId = 27,
    SwitchId = 100,
    EditBoxId = 102,
    ComboBoxId = 103,
    SpinBoxId = 105,
    WaterRoundId = 126,
    RulerId = 128,
    ThermometerId = 129,
    GaugeSimpleId = 134,
    GaugeArcId = 135,
    LightButtonId = 140,
    TrendId = 173,
    ClockId = 174,
    AlarmListId = 182,
    VertBarChartId = 188,
    LineChartId = 192,
    PieChartId = 194,
    EventListId = 197,
    ReportId = 198,
};

// The pages and their navigation buttons, in the order the bar shows them.
struct PageEntry {
    const char *file;
    const char *name;
    const char *label;
};
const PageEntry kPages[] = {
    { "main.pvg", "Main", "Overview" },
    { "page2.pvg", "Trends", "Trends" },
    { "alarms.pvg", "Alarms", "Alarms" },
    { "input.pvg", "Input", "Input" },
    { "charts.pvg", "Charts", "Charts" },
};

// Puts a property, adding it where the class declares none.
void setProp(CGVDrawShape *shape, int id, const FANY &value)
{
    if (!shape->PutPropValue(id, value))
        shape->AddNewPropertyPtr(new CGVUserProperties(quint16(id), value));
}

bool setText(CGVDrawShape *shape, int id, const QString &text)
{
    FANY v;
    v.nKind = 1;
    v.strVal = text;
    setProp(shape, id, v);
    QString back;
    return shape->GetPropStringValue(back, id) && back == text;
}

CGVDrawShape *make(CGVPage *page, int kind, const GVPRect &rect, const QString &key)
{
    CGVDrawShape *shape = PVDraw()->MakeNewObject(100, quint16(kind), page, nullptr);
    shape->NbcSetLogicRect(rect);
    if (!key.isEmpty())
        shape->SetKeyId1(key);
    page->InsertObject(shape);
    return shape;
}

// A shape of the factory's kind on the page, framed by rect.
CGVTextShape *addShape(CGVPage *page, int kind, const GVPRect &rect, const QString &key, const QString &text,
                       quint32 fill, quint32 line = 0x000000)
{
    auto *shape = static_cast<CGVTextShape *>(make(page, kind, rect, key));
    shape->NbcSetText(text);
    shape->SetBkColor(GVPColor(fill));
    shape->SetLineColor(GVPColor(line));
    return shape;
}

// A widget showing the tag's value between min and max.
CGVDrawShape *addWidget(CGVPage *page, int kind, const GVPRect &rect, const QString &key, const QString &tag,
                        double min, double max, bool *ok)
{
    CGVDrawShape *shape = make(page, kind, rect, key);
    shape->SetMinValue(min);
    shape->SetMaxValue(max);
    *ok &= setText(shape, P_ID_VALUE_CONDITION, tag);
    return shape;
}

// A widget that also writes the tag. Opening its page starts the tag at its
// initial value.
CGVDrawShape *addWriter(CGVPage *page, int kind, const GVPRect &rect, const QString &key, const QString &tag,
                        double min, double max, bool *ok)
{
    CGVDrawShape *shape = addWidget(page, kind, rect, key, tag, min, max, ok);
    shape->SetKeyId3(tag);
    return shape;
}

// A number on black, in white so it reads at a glance.
CGVDrawShape *addValueText(CGVPage *page, const GVPRect &rect, const QString &key, const QString &tag, bool *ok)
{
    CGVDrawShape *text = addWidget(page, ValueTextId, rect, key, tag, 0, 100, ok);
    text->SetBkColor(GVPColor(0x000000));
    text->SetFontColor(GVPColor(0xFFFFFF));
    return text;
}

CGVTextShape *addLabel(CGVPage *page, const GVPRect &rect, const QString &text)
{
    CGVTextShape *label = addShape(page, TextFrameId, rect, QString(), text, 0xF2F2F2, 0xF2F2F2);
    label->SetFontColor(GVPColor(0x1F3864));
    return label;
}

CGVPage *newPage(CGVDataModel &model, const QString &name)
{
    CGVPage *page = model.AllocPage(0);
    page->SetSize(GVPSize(800, 600));
    page->SetBorder(20, 20, 20, 20);
    page->SetName(name);
    // Opening another page hides this one; back brings it again.
    page->m_bCloseOnOtherOpen = 1;
    model.InsertPage(page);
    return page;
}

// The title bar every page starts with, in the page's own colour.
void addTitle(CGVPage *page, const QString &text, quint32 colour)
{
    addShape(page, TextFrameId, GVPRect(20, 10, 780, 60), QStringLiteral("Title"), text, colour, colour)
        ->SetFontColor(GVPColor(0xFFFFFF));
}

// One button per page along the bottom; the current page's is dark.
bool addNavigation(CGVPage *page, int current)
{
    bool ok = true;
    for (int i = 0; i < int(std::size(kPages)); ++i) {
        const GVPRect rect(20 + i * 154, 540, 164 + i * 154, 585);
        CGVTextShape *button = addShape(page, RectId, rect, QStringLiteral("Nav%1").arg(kPages[i].label),
                                        QString::fromLatin1(kPages[i].label), i == current ? 0x1F3864 : 0xD9D9D9);
        if (i == current)
            button->SetFontColor(GVPColor(0xFFFFFF));
        else
            ok &= setText(button, P_SHAPE_ONUP_EXP, QStringLiteral("12,%1").arg(QLatin1String(kPages[i].file)));
    }
    return ok;
}

bool writeOverview(CGVDataModel &model)
{
    CGVPage *page = newPage(model, QStringLiteral("Main"));
    bool ok = true;
    addTitle(page, QStringLiteral("Vantor demo: tank area"), 0x1F3864);

    // The tank and its level.
    addLabel(page, GVPRect(30, 75, 230, 100), QStringLiteral("Tank level"));
    // Light water and black figures: the level reads over water and air.
    CGVDrawShape *tank = addWidget(page, WaterRoundId, GVPRect(40, 110, 220, 290), QStringLiteral("Tank"),
                                   QStringLiteral("Level"), 0, 100, &ok);
    tank->SetBkColor(GVPColor(0x9DC3E6));
    tank->SetFontColor(GVPColor(0x000000));
    addValueText(page, GVPRect(60, 300, 200, 335), QStringLiteral("LevelText"), QStringLiteral("Level"), &ok);

    // The setpoint as a ruler bar; the Input page sets it. Its figures take
    // the line colour.
    addLabel(page, GVPRect(30, 350, 230, 375), QStringLiteral("Setpoint"));
    addWidget(page, RulerId, GVPRect(40, 385, 220, 430), QStringLiteral("SetpointBar"), QStringLiteral("Setpoint"), 0,
              100, &ok)->SetLineColor(GVPColor(0x1F3864));

    // Pump: a switch that writes, a lamp that shows it, and the pipe from
    // the tank that turns green while the pump runs.
    addLabel(page, GVPRect(260, 75, 420, 100), QStringLiteral("Pump"));
    CGVDrawShape *pumpSwitch = addWriter(page, SwitchId, GVPRect(270, 110, 390, 160), QStringLiteral("PumpSwitch"),
                                         QStringLiteral("Pump"), 0, 1, &ok);
    static_cast<CGVCheckShape *>(pumpSwitch)->SetCheckStyle(2);
    pumpSwitch->SetBkColor(GVPColor(0x00B050));
    // The lamp: grey while off, green while on.
    addWidget(page, LightButtonId, GVPRect(306, 175, 354, 223), QStringLiteral("PumpLamp"), QStringLiteral("Pump"), 0, 1,
              &ok)->SetBkColor(GVPColor(0x808080));

    auto *pipe = static_cast<CGVPathShape *>(PVDraw()->MakeNewObject(100, PolylineId, page, nullptr));
    GVPPoint route[] = { GVPPoint(220, 200), GVPPoint(250, 200), GVPPoint(250, 260), GVPPoint(330, 260),
                         GVPPoint(330, 223) };
    YPLXPolyPolygon outlines;
    outlines.Insert(YPLXPolygon(route, nullptr, 5, 0));
    pipe->NbcSetPathPoly(outlines);
    pipe->SetLineWidth(6);
    pipe->SetLineColor(GVPColor(0x808080));
    pipe->SetKeyId1(QStringLiteral("Pipe"));
    pipe->SetMaxValue(1);
    ok &= setText(pipe, P_ID_VALUE_CONDITION, QStringLiteral("Pump"));
    pipe->SetValueChangeScript(QStringLiteral("0,0.5$L_C,0,808080@0.51,1$L_C,0,00B050"));
    page->InsertObject(pipe);

    // Temperature: a thermometer and its number.
    // The bulb lies 80 right of the tube's left edge with a radius of 40.
    addLabel(page, GVPRect(260, 290, 440, 315), QStringLiteral("Temperature"));
    addWidget(page, ThermometerId, GVPRect(260, 320, 380, 510), QStringLiteral("Thermometer"),
              QStringLiteral("Temperature"), 0, 100, &ok);
    addValueText(page, GVPRect(385, 330, 455, 360), QStringLiteral("TemperatureText"), QStringLiteral("Temperature"),
                 &ok);

    // Two gauges and the clock.
    addLabel(page, GVPRect(460, 75, 610, 100), QStringLiteral("Level gauge"));
    // The number sits on the hub: white on a dark hub.
    CGVDrawShape *gauge = addWidget(page, GaugeSimpleId, GVPRect(460, 105, 610, 255), QStringLiteral("LevelGauge"),
                                    QStringLiteral("Level"), 0, 100, &ok);
    gauge->SetLineColor(GVPColor(0x1F3864));
    gauge->SetFontColor(GVPColor(0xFFFFFF));
    addLabel(page, GVPRect(620, 75, 770, 100), QStringLiteral("Temperature gauge"));
    addWidget(page, GaugeArcId, GVPRect(620, 105, 770, 255), QStringLiteral("TemperatureGauge"),
              QStringLiteral("Temperature"), 0, 100, &ok);
    addLabel(page, GVPRect(540, 280, 700, 305), QStringLiteral("Panel time"));
    // The panel's clock, as the toolbox places it: it runs without a value.
    make(page, ClockId, GVPRect(540, 310, 700, 470), QStringLiteral("Clock"));

    // Shown only while the level is high.
    CGVTextShape *warning = addShape(page, RectId, GVPRect(460, 485, 770, 525), QStringLiteral("HighLamp"),
                                     QStringLiteral("Level high"), 0xFF0000);
    warning->SetFontColor(GVPColor(0xFFFFFF));
    ok &= setText(warning, P_ID_VISIBLE_CONDITION, QStringLiteral("highAlarm<1"));

    // Both tags with their units in a table; the cells follow the tags.
    auto *table = static_cast<GVXNewTableShape *>(PVDraw()->MakeNewObject(100, 172, page, nullptr));
    table->Create(GVPRect(30, 445, 250, 530), 2, 3, QString());
    table->SetKeyId1(QStringLiteral("TankTable"));
    page->InsertObject(table);
    table->updateTableObject();
    table->ChangeCellBackColor(0, 0, 1, 0, GVPColor(0x1F3864));
    table->ChangeCellFontColor(0, 0, 1, 0, GVPColor(0xFFFFFF));
    table->ChangeCellFontSize(0, 0, 1, 2, 10);
    const char *const rows[][2] = { { "Tag", "Value" }, { "Level", "Level@%" }, { "Temperature", "Temperature@\u00b0C" } };
    for (int r = 0; r < 3; ++r) {
        table->SetCellText(0, r, QString::fromUtf8(rows[r][0]));
        table->SetCellText(1, r, QString::fromUtf8(rows[r][1]));
    }
    for (int r = 1; r < 3; ++r) {
        auto *cell = const_cast<GVPCell *>(table->GetCell(1, r));
        cell->m_bExpression = 1;
        cell->m_strExpression = cell->m_strText;
    }

    ok &= addNavigation(page, 0);
    return ok;
}

bool writeTrends(CGVDataModel &model)
{
    CGVPage *page = newPage(model, QStringLiteral("Trends"));
    bool ok = true;
    addTitle(page, QStringLiteral("Vantor demo: trends"), 0x375623);
    addLabel(page, GVPRect(30, 70, 400, 95), QStringLiteral("Level (blue) and temperature (red), live"));
    CGVDrawShape *trend = make(page, TrendId, GVPRect(30, 100, 770, 300), QStringLiteral("Trend"));
    ok &= setText(trend, P_ID_EXT_CHOICELIST, QStringLiteral("2e75b6$Level@c00000$Temperature"));

    auto *report = static_cast<CHMIReportShape *>(make(page, ReportId, GVPRect(30, 340, 770, 525),
                                                       QStringLiteral("History")));
    report->reportType = CHMIReportShape::Minute;
    // The minute report shows a row for every step of its minutes.
    addLabel(page, GVPRect(30, 310, 400, 335), QStringLiteral("History, every %1 minutes").arg(report->minuteStep));
    ok &= setText(report, P_ID_EXT_CHOICELIST, QStringLiteral("Level,Level,##.#\r\nTemperature,Temperature,##.#"));
    ok &= addNavigation(page, 1);
    return ok;
}

bool writeAlarms(CGVDataModel &model)
{
    CGVPage *page = newPage(model, QStringLiteral("Alarms"));
    addTitle(page, QStringLiteral("Vantor demo: alarms and events"), 0xC00000);
    addLabel(page, GVPRect(30, 70, 400, 95), QStringLiteral("Alarms: select a row and confirm it"));
    make(page, AlarmListId, GVPRect(30, 100, 770, 320), QStringLiteral("AlarmList"));
    addLabel(page, GVPRect(30, 330, 400, 355), QStringLiteral("Events"));
    make(page, EventListId, GVPRect(30, 360, 770, 525), QStringLiteral("EventList"));
    return addNavigation(page, 2);
}

bool writeInput(CGVDataModel &model)
{
    CGVPage *page = newPage(model, QStringLiteral("Input"));
    bool ok = true;
    addTitle(page, QStringLiteral("Vantor demo: setpoints"), 0x7030A0);

    addLabel(page, GVPRect(40, 100, 300, 130), QStringLiteral("Level setpoint (edit box)"));
    // Both boxes open the number keyboard.
    FANY digits;
    digits.nKind = 0;
    digits.bVal = 1;
    CGVDrawShape *edit = addWriter(page, EditBoxId, GVPRect(320, 100, 480, 135), QStringLiteral("SetpointEdit"),
                                   QStringLiteral("Setpoint"), 0, 100, &ok);
    setProp(edit, P_ID_FLAT, digits);
    edit->SetFontColor(GVPColor(0x1F3864));
    addLabel(page, GVPRect(40, 170, 300, 200), QStringLiteral("High alarm limit (spin box)"));
    CGVDrawShape *spin = addWriter(page, SpinBoxId, GVPRect(320, 170, 480, 205), QStringLiteral("LimitSpin"),
                                   QStringLiteral("LevelHigh"), 0, 100, &ok);
    setProp(spin, P_ID_FLAT, digits);
    spin->SetFontColor(GVPColor(0x1F3864));
    addLabel(page, GVPRect(40, 240, 300, 270), QStringLiteral("Temperature alarm (combo box)"));
    CGVDrawShape *choice = addWriter(page, ComboBoxId, GVPRect(320, 240, 480, 275), QStringLiteral("LimitCombo"),
                                     QStringLiteral("TemperatureHigh"), 0, 100, &ok);
    // One choice per line.
    choice->SetFontColor(GVPColor(0x1F3864));
    ok &= setText(choice, P_ID_EXT_CHOICELIST, QStringLiteral("55\r\n60\r\n65\r\n70"));
    // The chosen text is the value written, not its index.
    FANY textMode;
    textMode.nKind = 0;
    textMode.bVal = 1;
    setProp(choice, ID_PROP_COMBOTYPE, textMode);

    addLabel(page, GVPRect(40, 330, 300, 360), QStringLiteral("Setpoint now"));
    addValueText(page, GVPRect(320, 330, 480, 365), QStringLiteral("SetpointText"), QStringLiteral("Setpoint"), &ok);
    addLabel(page, GVPRect(40, 390, 300, 420), QStringLiteral("Level now"));
    addValueText(page, GVPRect(320, 390, 480, 425), QStringLiteral("LevelText"), QStringLiteral("Level"), &ok);
    addWidget(page, RulerId, GVPRect(520, 100, 760, 150), QStringLiteral("SetpointBar"), QStringLiteral("Setpoint"), 0,
              100, &ok)->SetLineColor(GVPColor(0x1F3864));
    ok &= addNavigation(page, 3);
    return ok;
}

// The charts take no tags: each second the page fills their value tables
// from the tank's tags. The line chart keeps the last twelve seconds.
const char kChartScript[] =
    "var level = app.GetDTag(\"Level\");\n"
    "var temperature = app.GetDTag(\"Temperature\");\n"
    "BarChart.DefineData(2, 2);\n"
    "BarChart.SetMainTitle(\"Now and high limit\");\n"
    "BarChart.SetRowText(0, \"Level %\");\n"
    "BarChart.SetRowText(1, \"Temp. \u00b0C\");\n"
    "BarChart.SetColText(0, \"Now\");\n"
    "BarChart.SetColText(1, \"High limit\");\n"
    "BarChart.SetColColor(0, QColor(46, 117, 182));\n"
    "BarChart.SetColColor(1, QColor(192, 0, 0));\n"
    "BarChart.SetData(0, 0, level);\n"
    "BarChart.SetData(1, 0, temperature);\n"
    "BarChart.SetData(0, 1, app.GetDTag(\"LevelHigh\"));\n"
    "BarChart.SetData(1, 1, app.GetDTag(\"TemperatureHigh\"));\n"
    "BarChart.SetXAxisTitle(\"Tag\");\n"
    "BarChart.SetYAxisTitle(\"Value\");\n"
    "BarChart.SetYRange(0, 100);\n"
    "BarChart.UpdateSimpleChart();\n"
    "if (!this.demoSamples)\n"
    "  demoSamples = [];\n"
    "var now = new Date();\n"
    "var pad = function (n) { return (n < 10 ? \"0\" : \"\") + n; };\n"
    "demoSamples.push([pad(now.getHours()) + \":\" + pad(now.getMinutes()) + \":\" + pad(now.getSeconds()), level, "
    "temperature]);\n"
    "if (demoSamples.length > 12)\n"
    "  demoSamples.shift();\n"
    "LineChart.DefineData(demoSamples.length, 2);\n"
    "LineChart.SetMainTitle(\"Last seconds\");\n"
    "LineChart.SetColText(0, \"Level %\");\n"
    "LineChart.SetColText(1, \"Temperature \u00b0C\");\n"
    "LineChart.SetColColor(0, QColor(46, 117, 182));\n"
    "LineChart.SetColColor(1, QColor(192, 0, 0));\n"
    "for (var i = 0; i < demoSamples.length; ++i) {\n"
    "  LineChart.SetRowText(i, demoSamples[i][0]);\n"
    "  LineChart.SetData(i, 0, demoSamples[i][1]);\n"
    "  LineChart.SetData(i, 1, demoSamples[i][2]);\n"
    "}\n"
    "LineChart.SetXAxisTitle(\"Time\");\n"
    "LineChart.SetYAxisTitle(\"Value\");\n"
    "LineChart.SetYRange(0, 100);\n"
    "LineChart.UpdateSimpleChart();\n"
    "var filled = Math.max(0, Math.min(100, level));\n"
    "PieChart.DefineData(2, 1);\n"
    "PieChart.SetMainTitle(\"Tank filling\");\n"
    "PieChart.SetRowText(0, \"Water\");\n"
    "PieChart.SetRowText(1, \"Free\");\n"
    "PieChart.SetColText(0, \"Tank\");\n"
    "PieChart.SetData(0, 0, filled);\n"
    "PieChart.SetData(1, 0, 100 - filled);\n"
    "PieChart.UpdateSimpleChart();\n";

bool writeCharts(CGVDataModel &model)
{
    CGVPage *page = newPage(model, QStringLiteral("Charts"));
    addTitle(page, QStringLiteral("Vantor demo: charts"), 0xBF8F00);
    // The chart titles take the shadow colour.
    make(page, VertBarChartId, GVPRect(30, 80, 390, 300), QStringLiteral("BarChart"))->SetShadowColor(GVPColor(0x1F3864));
    make(page, LineChartId, GVPRect(410, 80, 770, 300), QStringLiteral("LineChart"))->SetShadowColor(GVPColor(0x1F3864));
    make(page, PieChartId, GVPRect(220, 310, 580, 525), QStringLiteral("PieChart"))->SetShadowColor(GVPColor(0x1F3864));
    page->m_strOpenScript = QString::fromUtf8(kChartScript);
    page->m_strTimer1Script = page->m_strOpenScript;
    page->m_nTimer1Period = 1000;
    return addNavigation(page, 4);
}

bool writePage(const QString &dir, const char *file, bool (*build)(CGVDataModel &))
{
    CGVDataModel model;
    return build(model) && model.SaveDocument(dir + QLatin1Char('/') + QLatin1String(file));
}

} // namespace

QStringList DemoPageFiles()
{
    QStringList files;
    for (const PageEntry &page : kPages)
        files.append(QStringLiteral("pagefiles/") + QLatin1String(page.file));
    return files;
}

bool WriteDemoPages(const QString &folder)
{
    const QString dir = QDir(folder).absoluteFilePath(QStringLiteral("pagefiles"));
    if (!QDir().mkpath(dir))
        return false;
    GVHmiRegisterShapes();
    GVControlsRegisterShapes();
    GVTableRegisterShapes();
    return writePage(dir, "main.pvg", writeOverview) && writePage(dir, "page2.pvg", writeTrends)
        && writePage(dir, "alarms.pvg", writeAlarms) && writePage(dir, "input.pvg", writeInput)
        && writePage(dir, "charts.pvg", writeCharts);
}
