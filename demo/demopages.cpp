// The demo's two pages, built from the kernel's shapes.
#include "demo/demoproject.h"

#include "kernel/items/gvpropids.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "kernel/shapes/gvtextshape.h"

#include <QtCore/QDir>
#include <QtCore/QStringList>

namespace {

enum { RectId = 3, PolylineId = 9, TextFrameId = 17 };

// A shape of the factory's kind on the page, framed by rect.
CGVTextShape *addShape(CGVPage *page, int kind, const GVPRect &rect, const QString &key, const QString &text,
                       quint32 fill, quint32 line = 0x000000)
{
    auto *shape = static_cast<CGVTextShape *>(PVDraw()->MakeNewObject(100, quint16(kind), page, nullptr));
    shape->NbcSetLogicRect(rect);
    shape->NbcSetText(text);
    shape->SetBkColor(GVPColor(fill));
    shape->SetLineColor(GVPColor(line));
    if (!key.isEmpty())
        shape->SetKeyId1(key);
    page->InsertObject(shape);
    return shape;
}

bool setText(CGVDrawShape *shape, int id, const QString &text)
{
    shape->PutPropStringValue(id, text);
    QString back;
    return shape->GetPropStringValue(back, id) && back == text;
}

// "lower,upper$C_C,0,RRGGBB" items: the fill follows the value's band.
QString colourBands(const QList<QPair<QPair<double, double>, QString>> &bands)
{
    QStringList items;
    for (const auto &band : bands)
        items.append(QStringLiteral("%1,%2$C_C,0,%3").arg(band.first.first).arg(band.first.second).arg(band.second));
    return items.join(QLatin1Char('@'));
}

// Shows the value as the shape's caption: one band per whole number.
QString numberBands(int from, int to)
{
    QStringList items;
    for (int i = from; i <= to; ++i)
        items.append(QStringLiteral("%1,%2$W_T,0,%3").arg(i - 0.5).arg(i + 0.49).arg(i));
    return items.join(QLatin1Char('@'));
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

bool writeMainPage(const QString &path)
{
    CGVDataModel model;
    CGVPage *page = newPage(model, QStringLiteral("Main"));
    bool ok = true;

    addShape(page, TextFrameId, GVPRect(40, 30, 760, 80), QStringLiteral("Title"),
             QStringLiteral("Vantor demo: tank area"), 0x1F3864, 0x1F3864)->SetFontColor(GVPColor(0xFFFFFF));

    // The tank's fill follows the cyclic counter: green, yellow, red.
    CGVTextShape *tank = addShape(page, RectId, GVPRect(60, 120, 260, 420), QStringLiteral("Tank"),
                                  QStringLiteral("Tank"), 0x00B050);
    tank->SetMaxValue(25);
    ok &= setText(tank, P_ID_VALUE_CONDITION, QStringLiteral("Cycle"));
    tank->SetValueChangeScript(colourBands({ { { 0, 9.99 }, QStringLiteral("00B050") },
                                             { { 10, 19.99 }, QStringLiteral("FFC000") },
                                             { { 20, 25 }, QStringLiteral("FF0000") } }));

    // The counter's value as a number.
    CGVTextShape *value = addShape(page, TextFrameId, GVPRect(300, 120, 460, 170), QStringLiteral("CycleText"),
                                   QStringLiteral("0"), 0xFFFFFF);
    value->SetMaxValue(25);
    ok &= setText(value, P_ID_VALUE_CONDITION, QStringLiteral("Cycle"));
    value->SetValueChangeScript(numberBands(0, 25));

    // Shown only while the counter is high.
    CGVTextShape *warning = addShape(page, RectId, GVPRect(300, 200, 460, 250), QStringLiteral("HighLamp"),
                                     QStringLiteral("HIGH"), 0xFF0000);
    ok &= setText(warning, P_ID_VISIBLE_CONDITION, QStringLiteral("Cycle<20"));

    // Blinks while the counter is high.
    CGVTextShape *blink = addShape(page, RectId, GVPRect(300, 280, 460, 330), QStringLiteral("BlinkLamp"),
                                   QStringLiteral("Alarm"), 0xFFFF00);
    ok &= setText(blink, P_ID_BLINK_CONDITION, QStringLiteral("Cycle>=20"));

    // Turns with the counter: 36 degrees per step of 10.
    CGVTextShape *rotor = addShape(page, RectId, GVPRect(560, 140, 680, 180), QStringLiteral("Rotor"),
                                   QString(), 0x0070C0);
    rotor->SetMaxValue(25);
    ok &= setText(rotor, P_SHAPE_ROTATE_CONDITION, QStringLiteral("Cycle"));
    rotor->PutPropIntValue(P_SHAPE_ROTATE_ANGLE_START, 0);
    rotor->PutPropIntValue(P_SHAPE_ROTATE_ANGLE_END, 9000);

    // The pump lamp follows the tag the write button sets.
    CGVTextShape *pump = addShape(page, RectId, GVPRect(540, 260, 700, 310), QStringLiteral("PumpLamp"),
                                  QStringLiteral("Pump"), 0x808080);
    pump->SetMaxValue(1);
    ok &= setText(pump, P_ID_VALUE_CONDITION, QStringLiteral("Pump"));
    pump->SetValueChangeScript(colourBands({ { { 0, 0.5 }, QStringLiteral("808080") },
                                             { { 0.51, 1 }, QStringLiteral("00B050") } }));

    // The simulated level, as a number.
    CGVTextShape *level = addShape(page, TextFrameId, GVPRect(300, 360, 460, 410), QStringLiteral("LevelText"),
                                   QStringLiteral("0"), 0xDDEBF7);
    level->SetMaxValue(100);
    ok &= setText(level, P_ID_VALUE_CONDITION, QStringLiteral("Level"));
    level->SetValueChangeScript(numberBands(0, 100));

    // Seconds since start, from the project's timer assignment.
    CGVTextShape *ticks = addShape(page, TextFrameId, GVPRect(540, 340, 700, 390), QStringLiteral("Ticks"),
                                   QStringLiteral("0"), 0xF2F2F2);
    ticks->SetMaxValue(100000);
    ok &= setText(ticks, P_ID_VALUE_CONDITION, QStringLiteral("ticks%60"));
    ticks->SetValueChangeScript(numberBands(0, 59));

    // The pipe from the tank to the pump: green while the pump runs.
    auto *pipe = static_cast<CGVPathShape *>(PVDraw()->MakeNewObject(100, PolylineId, page, nullptr));
    GVPPoint route[] = { GVPPoint(160, 420), GVPPoint(160, 450), GVPPoint(730, 450), GVPPoint(730, 285), GVPPoint(700, 285) };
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

    // Buttons: the second page, and a write to the pump tag.
    CGVTextShape *next = addShape(page, RectId, GVPRect(60, 480, 260, 540), QStringLiteral("ButtonPage2"),
                                  QStringLiteral("Page 2"), 0xD9D9D9);
    ok &= setText(next, P_SHAPE_ONUP_EXP, QStringLiteral("12,page2.pvg"));
    CGVTextShape *write = addShape(page, RectId, GVPRect(300, 480, 500, 540), QStringLiteral("ButtonPump"),
                                   QStringLiteral("Pump on"), 0xD9D9D9);
    ok &= setText(write, P_SHAPE_ONUP_EXP, QStringLiteral("19,Pump@1"));
    CGVTextShape *stop = addShape(page, RectId, GVPRect(540, 480, 740, 540), QStringLiteral("ButtonPumpOff"),
                                  QStringLiteral("Pump off"), 0xD9D9D9);
    ok &= setText(stop, P_SHAPE_ONUP_EXP, QStringLiteral("19,Pump@0"));

    return ok && model.SaveDocument(path);
}

bool writeSecondPage(const QString &path)
{
    CGVDataModel model;
    CGVPage *page = newPage(model, QStringLiteral("Page2"));
    bool ok = true;
    addShape(page, TextFrameId, GVPRect(40, 30, 760, 80), QStringLiteral("Title"),
             QStringLiteral("Vantor demo: second page"), 0x375623, 0x375623)->SetFontColor(GVPColor(0xFFFFFF));
    CGVTextShape *value = addShape(page, TextFrameId, GVPRect(60, 140, 260, 190), QStringLiteral("CycleText"),
                                   QStringLiteral("0"), 0xFFFFFF);
    value->SetMaxValue(25);
    ok &= setText(value, P_ID_VALUE_CONDITION, QStringLiteral("Cycle"));
    value->SetValueChangeScript(numberBands(0, 25));
    CGVTextShape *back = addShape(page, RectId, GVPRect(60, 480, 260, 540), QStringLiteral("ButtonBack"),
                                  QStringLiteral("Back"), 0xD9D9D9);
    ok &= setText(back, P_SHAPE_ONUP_EXP, QStringLiteral("12,main.pvg"));
    return ok && model.SaveDocument(path);
}

} // namespace

bool WriteDemoPages(const QString &folder)
{
    const QString dir = QDir(folder).absoluteFilePath(QStringLiteral("pagefiles"));
    if (!QDir().mkpath(dir))
        return false;
    return writeMainPage(dir + QStringLiteral("/main.pvg")) && writeSecondPage(dir + QStringLiteral("/page2.pvg"));
}
