/*
 * Checks that each widget class keeps its identity: the factory id, type token, base name and
 * ancestry, and what a saved page holds of it. The table kWidgets drives the factory and
 * round-trip tests, one run per row, so a new widget class is covered by adding a row. makeOn
 * builds a named shape with a real extent for the round trip. The remaining tests look at the
 * factory table, the byte layout of single records, the names a page hands out and one custom
 * property. The widget rows are registered once in initTestCase, before any shape is made by id.
 */
#include "kernel/items/gvshapefactorytable.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvattrshape.h"
#include "kernel/shapes/gvtextshape.h"
#include "shapes/hmi/gvhmishapes.h"
#include "shapes/hmi/gvcheckshape.h"
#include "shapes/hmi/gvflownodeshape.h"
#include "shapes/hmi/gvflowtextitemshape.h"
#include "shapes/hmi/gvimagebuttonshape.h"
#include "shapes/hmi/gvpmovepathshape.h"
#include "shapes/hmi/gvpscalerefshape.h"
#include "shapes/hmi/gvpslidershape.h"
#include "shapes/hmi/gvrealtimechartshape.h"
#include "shapes/hmi/gvsplineshape.h"
#include "shapes/hmi/gvwaterhighshape.h"
#include "shapes/hmi/gvwaterlineshape.h"
#include "shapes/hmi/gvwaterroundshape.h"
#include "shapes/hmi/gvwndcontrolshape.h"
#include "shapes/hmi/hmialarmwidgetshape.h"
#include "shapes/hmi/hmianimatetextshape.h"
#include "shapes/hmi/hmiareachartshape.h"
#include "shapes/hmi/hmichartshape.h"
#include "shapes/hmi/hmicolorprogressshape.h"
#include "shapes/hmi/hmicustompieshape.h"
#include "shapes/hmi/hmicustomringshape.h"
#include "shapes/hmi/hmieventwidgetshape.h"
#include "shapes/hmi/hmiframeshape.h"
#include "shapes/hmi/hmigaugearcshape.h"
#include "shapes/hmi/hmigaugecarshape.h"
#include "shapes/hmi/hmigaugeclockshape.h"
#include "shapes/hmi/hmigaugedialshape.h"
#include "shapes/hmi/hmigaugeminishape.h"
#include "shapes/hmi/hmigaugepanelshape.h"
#include "shapes/hmi/hmigaugerailwayshape.h"
#include "shapes/hmi/hmigaugesimpleshape.h"
#include "shapes/hmi/hmihorizchartshape.h"
#include "shapes/hmi/hmihorzbarchartshape.h"
#include "shapes/hmi/hmihorzpercentchartshape.h"
#include "shapes/hmi/hmiimageledshape.h"
#include "shapes/hmi/hmiimagelistshape.h"
#include "shapes/hmi/hmilcdshape.h"
#include "shapes/hmi/hmilightbuttonshape.h"
#include "shapes/hmi/hmilinechartshape.h"
#include "shapes/hmi/hminavbuttonshape.h"
#include "shapes/hmi/hmipiechartshape.h"
#include "shapes/hmi/hmiprogressringshape.h"
#include "shapes/hmi/hmiprogresstipshape.h"
#include "shapes/hmi/hmirichtextshape.h"
#include "shapes/hmi/hmirotaterefshape.h"
#include "shapes/hmi/hmirulerprogressshape.h"
#include "shapes/hmi/hmisplinechartshape.h"
#include "shapes/hmi/hmitablewidgetshape.h"
#include "shapes/hmi/hmithermometershape.h"
#include "shapes/hmi/hmivertbarchartshape.h"
#include "shapes/hmi/hmivertpercentchartshape.h"
#include "shapes/hmi/hmiwaterprogressshape.h"

#include <QtCore/QDataStream>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

namespace {

// One expected result per widget class. The values are written out by hand and not read from the
// classes, so a changed id or base name in a class shows up as a failed row.
struct WidgetRow
{
    // Saved pages are checked to bring this id back, so a changed number would affect how existing
    // pages load. It is cast to quint16 for MakeNewObject.
    int id;
    // Serves two purposes: its address identifies the class for Type() and IsA(), and calling it
    // builds a shape, as factory() does with w.token().
    GVPShapeType token;
    // Used as the row name in test output.
    const char* name;
    // The stem from which a page forms names such as rulerprogress1. It is not unique: ids 134 and
    // 174, among others, share one. The spelling must match the class letter for letter.
    const char* baseName;
    // Either the rectangle or the path shape. This decides how the widget gets its extent, as
    // makeOn shows.
    GVPShapeType baseToken;
};

// Every widget class with its factory id, base name and kernel base.
const WidgetRow kWidgets[] = {
    { 100, &CGVCheckShape::CreateType, "CGVCheckShape", "checkbox", &CGVRectShape::CreateType },
    { 120, &CGVWndControlShape::CreateType, "CGVWndControlShape", "wndcontrol", &CGVRectShape::CreateType },
    { 121, &CGVImageButtonShape::CreateType, "CGVImageButtonShape", "imagebtn", &CGVRectShape::CreateType },
    { 122, &CHMIImageLedShape::CreateType, "CHMIImageLedShape", "imageled", &CGVRectShape::CreateType },
    { 123, &CGVPMovePathShape::CreateType, "CGVPMovePathShape", "movepath", &CGVPathShape::CreateType },
    { 124, &CGVWaterLineShape::CreateType, "CGVWaterLineShape", "waterline", &CGVPathShape::CreateType },
    { 125, &CGVWaterHighShape::CreateType, "CGVWaterHighShape", "waterhigh", &CGVPathShape::CreateType },
    { 126, &CGVWaterRoundShape::CreateType, "CGVWaterRoundShape", "RoundWater", &CGVRectShape::CreateType },
    { 127, &CHMIProgressRingShape::CreateType, "CHMIProgressRingShape", "progressring", &CGVRectShape::CreateType },
    { 128, &CHMIRulerProgressShape::CreateType, "CHMIRulerProgressShape", "rulerprogress", &CGVRectShape::CreateType },
    { 129, &CHMIThermometerShape::CreateType, "CHMIThermometerShape", "thermometer", &CGVRectShape::CreateType },
    { 130, &CHMIProgressTipShape::CreateType, "CHMIProgressTipShape", "progesstip", &CGVRectShape::CreateType },
    { 131, &CHMIGaugeMiniShape::CreateType, "CHMIGaugeMiniShape", "minigauge", &CGVRectShape::CreateType },
    { 132, &CHMIGaugeCarShape::CreateType, "CHMIGaugeCarShape", "cargauge", &CGVRectShape::CreateType },
    { 133, &CHMIGaugePanelShape::CreateType, "CHMIGaugePanelShape", "gaugepanel", &CGVRectShape::CreateType },
    { 134, &CHMIGaugeSimpleShape::CreateType, "CHMIGaugeSimpleShape", "simpplegauge", &CGVRectShape::CreateType },
    { 135, &CHMIGaugeArcShape::CreateType, "CHMIGaugeArcShape", "arcgauge", &CGVRectShape::CreateType },
    { 136, &CHMIGaugeDialShape::CreateType, "CHMIGaugeDialShape", "dialgauge", &CGVRectShape::CreateType },
    { 137, &CHMICustomPieShape::CreateType, "CHMICustomPieShape", "custompie", &CGVRectShape::CreateType },
    { 138, &CHMICustomRingShape::CreateType, "CHMICustomRingShape", "customring", &CGVRectShape::CreateType },
    { 139, &CHMIFrameShape::CreateType, "CHMIFrameShape", "frame", &CGVRectShape::CreateType },
    { 140, &CHMILightButtonShape::CreateType, "CHMILightButtonShape", "lightbutton", &CGVRectShape::CreateType },
    { 141, &CGVSplineShape::CreateType, "CGVSplineShape", "spline", &CGVPathShape::CreateType },
    { 160, &CGVFlowNodeShape::CreateType, "CGVFlowNodeShape", "flownode", &CGVRectShape::CreateType },
    { 161, &CGVFlowTextItemShape::CreateType, "CGVFlowTextItemShape", "flowtext", &CGVRectShape::CreateType },
    { 171, &CHMIChartShape::CreateType, "CHMIChartShape", "hmichart", &CGVRectShape::CreateType },
    { 173, &CGVRealTimeChartShape::CreateType, "CGVRealTimeChartShape", "realtimecontrol", &CGVRectShape::CreateType },
    { 174, &CHMIGaugeClockShape::CreateType, "CHMIGaugeClockShape", "simpplegauge", &CGVRectShape::CreateType },
    { 175, &CHMIGaugeRailwayShape::CreateType, "CHMIGaugeRailwayShape", "simpplegauge", &CGVRectShape::CreateType },
    { 176, &CHMIWaterProgressShape::CreateType, "CHMIWaterProgressShape", "simpplegauge", &CGVRectShape::CreateType },
    { 177, &CHMIColorProgressShape::CreateType, "CHMIColorProgressShape", "simpplegauge", &CGVRectShape::CreateType },
    { 178, &CHMINavButtonShape::CreateType, "CHMINavButtonShape", "simpplegauge", &CGVRectShape::CreateType },
    { 179, &CHMIImageListShape::CreateType, "CHMIImageListShape", "simpplegauge", &CGVRectShape::CreateType },
    { 180, &CHMILCDShape::CreateType, "CHMILCDShape", "simpplegauge", &CGVRectShape::CreateType },
    { 181, &CHMITableWidgetShape::CreateType, "CHMITableWidgetShape", "realtimecontrol", &CGVRectShape::CreateType },
    { 182, &CHMIAlarmWidgetShape::CreateType, "CHMIAlarmWidgetShape", "realtimecontrol", &CGVRectShape::CreateType },
    { 183, &CHMIAnimateTextShape::CreateType, "CHMIAnimateTextShape", "simpplegauge", &CGVRectShape::CreateType },
    { 184, &CGVPScaleRefShape::CreateType, "CGVPScaleRefShape", "simpplegauge", &CGVRectShape::CreateType },
    { 185, &CGVPSliderShape::CreateType, "CGVPSliderShape", "simpplegauge", &CGVRectShape::CreateType },
    { 186, &CHMIRotateRefShape::CreateType, "CHMIRotateRefShape", "simpplegauge", &CGVRectShape::CreateType },
    { 187, &CHMIHorizChartShape::CreateType, "CHMIHorizChartShape", "hmichart", &CGVRectShape::CreateType },
    { 188, &CHMIVertBarChartShape::CreateType, "CHMIVertBarChartShape", "hmichart", &CGVRectShape::CreateType },
    { 189, &CHMIHorzBarChartShape::CreateType, "CHMIHorzBarChartShape", "hmichart", &CGVRectShape::CreateType },
    { 190, &CHMIVertPercentChartShape::CreateType, "CHMIVertPercentChartShape", "hmichart", &CGVRectShape::CreateType },
    { 191, &CHMIHorzPercentChartShape::CreateType, "CHMIHorzPercentChartShape", "hmichart", &CGVRectShape::CreateType },
    { 192, &CHMILineChartShape::CreateType, "CHMILineChartShape", "hmichart", &CGVRectShape::CreateType },
    { 193, &CHMISplineChartShape::CreateType, "CHMISplineChartShape", "hmichart", &CGVRectShape::CreateType },
    { 194, &CHMIPieChartShape::CreateType, "CHMIPieChartShape", "hmichart", &CGVRectShape::CreateType },
    { 195, &CHMIAreaChartShape::CreateType, "CHMIAreaChartShape", "hmichart", &CGVRectShape::CreateType },
    { 196, &CHMIRichTextShape::CreateType, "CHMIRichTextShape", "simpplegauge", &CGVRectShape::CreateType },
    { 197, &CHMIEventWidgetShape::CreateType, "CHMIEventWidgetShape", "realtimecontrol", &CGVRectShape::CreateType },
};

// Makes a widget with an extent and a key of its own but does not insert it. The caller passes it
// to InsertObject, after which the page holds it. An id without a factory row gives null.
CGVDrawShape* makeOn(CGVPage* page, int id)
{
    CGVDrawShape* shape = PVDraw()->MakeNewObject(100, quint16(id), page, nullptr);
    if (!shape)
        return nullptr;
    // A path takes its extent from points, not from a logic rectangle. The three points span 10 to
    // 110 and 20 to 70, the same box the other widgets get below.
    if (shape->IsA(&CGVPathShape::CreateType)) {
        GVPPoint points[] = { GVPPoint(10, 20), GVPPoint(110, 20), GVPPoint(110, 70) };
        YPLXPolyPolygon outlines;
        outlines.Insert(YPLXPolygon(points, nullptr, 3, 0));
        static_cast<CGVPathShape*>(shape)->NbcSetPathPoly(outlines);
    } else {
        shape->NbcSetLogicRect(GVPRect(10, 20, 110, 70));
    }
    // The id is part of the key, so widget 134 is called w134 and the round trip can tell whose
    // key came back.
    shape->SetKeyId1(QStringLiteral("w%1").arg(id));
    return shape;
}

} // namespace

// Identity, factory rows, page records and names of the widget classes.
class tst_HmiWidgetIdentity : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void factory_data();
    void factory();
    void unknownIdsGiveNothing_data();
    void unknownIdsGiveNothing();
    void registeringTwiceChangesNothing();
    void pageRoundTrip_data();
    void pageRoundTrip();
    void flowTextRecordAppendsItsHeights();
    void otherWidgetsAppendNothing();
    void uniqueNamesCountOwnIdentifierOnly();
    void uniqueNameSkipsTakenNames();
    void rulerProgressStyleIsACustomProperty();
};

void tst_HmiWidgetIdentity::initTestCase()
{
    GVHmiRegisterShapes();
}

void tst_HmiWidgetIdentity::factory_data()
{
    QTest::addColumn<int>("row");
    // The column carries the index and not the row itself, which avoids declaring WidgetRow as a
    // meta-type. The test slot looks the row up again in kWidgets.
    for (int i = 0; i < int(std::size(kWidgets)); ++i)
        QTest::newRow(kWidgets[i].name) << i;
}

void tst_HmiWidgetIdentity::factory()
{
    QFETCH(int, row);
    const WidgetRow& w = kWidgets[row];
    // Each class is also compared with the next row, and the modulo pairs the last row with the
    // first. When adding a row, don't place a class directly before one of its own ancestors, or
    // the negative IsA check further down fails.
    const WidgetRow& sibling = kWidgets[(row + 1) % int(std::size(kWidgets))];
    // No page is passed, so nothing else takes the shape over and the scoped pointer frees it.
    QScopedPointer<CGVDrawShape> shape(PVDraw()->MakeNewObject(100, quint16(w.id), nullptr, nullptr));
    QVERIFY(shape);
    // Type() must be the exact class, whereas IsA() also accepts the ancestors: the kernel base
    // from the table, then text, attribute and drawing shape, which all widgets have in common.
    QVERIFY(shape->Type() == w.token);
    QCOMPARE(int(shape->GetObjIdentifier()), w.id);
    QCOMPARE(shape->GetBaseName(), QString::fromLatin1(w.baseName));
    QVERIFY(shape->IsA(w.token));
    QVERIFY(shape->IsA(w.baseToken));
    QVERIFY(shape->IsA(&CGVTextShape::CreateType));
    QVERIFY(shape->IsA(&CGVAttrShape::CreateType));
    QVERIFY(shape->IsA(&CGVDrawShape::CreateType));
    QVERIFY(!shape->IsA(sibling.token));
    // A shape built directly carries its id too.
    QScopedPointer<CGVDrawShape> direct(w.token());
    QCOMPARE(int(direct->GetObjIdentifier()), w.id);
}

void tst_HmiWidgetIdentity::unknownIdsGiveNothing_data()
{
    QTest::addColumn<int>("id");
    // These are gaps between the ids in kWidgets: 142 to 159, 162 to 169 and 172. A new widget
    // that takes one of them has to leave this list as well.
    for (int id = 142; id <= 159; ++id)
        QTest::newRow(qPrintable(QString::number(id))) << id;
    for (int id = 162; id <= 169; ++id)
        QTest::newRow(qPrintable(QString::number(id))) << id;
    QTest::newRow("172") << 172;
}

void tst_HmiWidgetIdentity::unknownIdsGiveNothing()
{
    QFETCH(int, id);
    // An unknown id must give null and not some default shape, since callers such as makeOn test
    // for null.
    QVERIFY(!PVDraw()->MakeNewObject(100, quint16(id), nullptr, nullptr));
}

void tst_HmiWidgetIdentity::registeringTwiceChangesNothing()
{
    // initTestCase has already registered the widgets, so this count includes them and the call
    // below is a repeat.
    int before = 0;
    GVShapeFactoryRows(before);
    GVHmiRegisterShapes();
    int after = 0;
    // The row pointer is fetched after the repeated registration, so it does not depend on the
    // table having stayed in place.
    const GVShapeFactoryRow* rows = GVShapeFactoryRows(after);
    QCOMPARE(after, before);
    // Strictly rising ids prove two things at once: the table is sorted, and no id occurs twice.
    // Equal neighbours would fail just like swapped ones.
    for (int i = 1; i < after; ++i)
        QVERIFY(rows[i - 1].nIdentifier < rows[i].nIdentifier);
    // The kernel's own rows stay.
    QScopedPointer<CGVDrawShape> rect(PVDraw()->MakeNewObject(100, 3, nullptr, nullptr));
    QVERIFY(rect && rect->Type() == &CGVRectShape::CreateType);
}

void tst_HmiWidgetIdentity::pageRoundTrip_data()
{
    // Uses the same rows as factory(), so each registered widget in the table is also saved and
    // loaded.
    factory_data();
}

void tst_HmiWidgetIdentity::pageRoundTrip()
{
    QFETCH(int, row);
    const WidgetRow& w = kWidgets[row];
    // The directory and both files are removed when the test ends, whether it passes or fails.
    QTemporaryDir dir;
    const QString first = dir.filePath("first.pvg");
    const QString second = dir.filePath("second.pvg");
    {
        // The inner scope destroys the first model before the file is read, so nothing checked
        // below can come from shapes still in memory.
        CGVDataModel model;
        CGVPage* page = model.AllocPage(0);
        // AllocPage makes the page and InsertPage puts it into the model. Both steps come before
        // the save, which goes through the model.
        model.InsertPage(page);
        CGVDrawShape* shape = makeOn(page, w.id);
        QVERIFY(shape);
        // The downcast holds for each row, because factory() checks that every widget is a
        // CGVTextShape.
        static_cast<CGVTextShape*>(shape)->NbcSetText(QStringLiteral("Tank 1"));
        shape->SetBkColor(GVPColor(0x336699));
        page->InsertObject(shape);
        QVERIFY(model.SaveDocument(first));
    }
    CGVDataModel back;
    // On failure the message is the loader's own error text, which says more than a bare false.
    QVERIFY2(back.OpenDocument(first), qPrintable(back.LoadError()));
    CGVPage* page = back.GetPage(0);
    QCOMPARE(int(page->count()), 1);
    CGVDrawShape* shape = page->GetObj(0);
    // The loader has to build the right class from the stored id. A rectangle with the right id
    // but the wrong class would fail here.
    QVERIFY(shape->Type() == w.token);
    QCOMPARE(int(shape->GetObjIdentifier()), w.id);
    QCOMPARE(shape->GetKeyId1(), QStringLiteral("w%1").arg(w.id));
    QCOMPARE(quint32(shape->GetBkColor()), quint32(0x336699));
    // Saves the loaded page again and compares whole files. This also covers values without a
    // check of their own above, such as the text: anything read differently from how it was
    // written changes the second file. Hex makes a mismatch readable in the output.
    QVERIFY(back.SaveDocument(second));
    QFile a(first), b(second);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    QCOMPARE(b.readAll().toHex(), a.readAll().toHex());
}

void tst_HmiWidgetIdentity::flowTextRecordAppendsItsHeights()
{
    CGVFlowTextItemShape flow;
    flow.NbcSetLogicRect(GVPRect(0, 0, 200, 120));
    // Two different values, so that swapped heights would be noticed.
    flow.m_nTitleHeight = 55;
    flow.m_nItemHeight = 25;
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        flow.WriteData(out);
    }
    // 55 is 0x37 and 25 is 0x19. The record ends with the title height, then the item height, each
    // as four bytes with the highest first, which is QDataStream's default order.
    QCOMPARE(bytes.right(8).toHex(), QByteArray("0000003700000019"));

    // An independent reader of the tail: big-endian int32 pairs.
    QProcess py;
    // The whole record goes in as a hex argument, and the script unpacks its last eight bytes.
    // This confirms the layout without using QDataStream on both ends. The test needs python3 at
    // this path; if it can't start, waitForFinished returns false.
    py.start(QStringLiteral("/usr/bin/python3"),
             { QStringLiteral("-c"),
               QStringLiteral("import struct,sys; print(*struct.unpack('>ii', bytes.fromhex(sys.argv[1])[-8:]))"),
               QString::fromLatin1(bytes.toHex()) });
    QVERIFY(py.waitForFinished(10000));
    QCOMPARE(QString::fromLatin1(py.readAllStandardOutput()).trimmed(), QStringLiteral("55 25"));

    // The same frame as a node writes the rectangle record alone, 8 bytes less.
    CGVFlowNodeShape node;
    node.NbcSetLogicRect(GVPRect(0, 0, 200, 120));
    QByteArray nodeBytes;
    {
        QDataStream out(&nodeBytes, QIODevice::WriteOnly);
        node.WriteData(out);
    }
    // Two int32 values make the 8 bytes. Comparing sizes shows that the heights are the whole
    // addition and that no length or marker is written with them.
    QCOMPARE(bytes.size(), nodeBytes.size() + 8);

    CGVFlowTextItemShape back;
    // Reads into a new shape. Status Ok shows that ReadData did not run past the end, and atEnd
    // that it left nothing behind; a record of the wrong length would upset whatever follows it in
    // a stream.
    QDataStream in(bytes);
    back.ReadData(in);
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    QCOMPARE(back.m_nTitleHeight, 55);
    QCOMPARE(back.m_nItemHeight, 25);
}

void tst_HmiWidgetIdentity::otherWidgetsAppendNothing()
{
    // A widget's record is its kernel base's record, byte for byte.
    CHMIGaugeSimpleShape gauge;
    CGVRectShape rect;
    // Both addresses are cast to the drawing shape so that the braces hold one type.
    for (CGVDrawShape* s : { static_cast<CGVDrawShape*>(&gauge), static_cast<CGVDrawShape*>(&rect) }) {
        s->NbcSetLogicRect(GVPRect(5, 5, 60, 40));
        // Both shapes get type 134, and the rectangle takes over the gauge's text flags. With
        // these made equal, a difference in the bytes can come just from something the gauge class
        // adds.
        s->SetObjType(134);
    }
    rect.m_nTextFlags = gauge.m_nTextFlags;
    QByteArray a, b;
    {
        QDataStream out(&a, QIODevice::WriteOnly);
        gauge.WriteData(out);
        QDataStream out2(&b, QIODevice::WriteOnly);
        rect.WriteData(out2);
    }
    QCOMPARE(a.toHex(), b.toHex());
}

void tst_HmiWidgetIdentity::uniqueNamesCountOwnIdentifierOnly()
{
    CGVDataModel model;
    CGVPage* page = model.AllocPage(0);
    model.InsertPage(page);
    CGVDrawShape* clock = PVDraw()->MakeNewObject(100, 174, page, nullptr);
    // The name is asked for before the shape is inserted, so the page does not count the shape
    // itself.
    clock->SetKeyId1(page->GetUniqueName(clock));
    page->InsertObject(clock);
    CGVDrawShape* gauge = PVDraw()->MakeNewObject(100, 134, page, nullptr);
    // Ids 174 and 134 share the base name simpplegauge, yet both get number 1, since the page
    // looks at shapes with the same id. A name is therefore unique within one widget class, not
    // across the page.
    QCOMPARE(clock->GetKeyId1(), QStringLiteral("simpplegauge1"));
    QCOMPARE(page->GetUniqueName(gauge), QStringLiteral("simpplegauge1"));
    // The gauge was never inserted, so the page does not own it and the test has to free it.
    delete gauge;
}

void tst_HmiWidgetIdentity::uniqueNameSkipsTakenNames()
{
    CGVDataModel model;
    CGVPage* page = model.AllocPage(0);
    model.InsertPage(page);
    // Adds one shape the usual way: ask for a name, set it, then insert. The key has to be set
    // before the next call, or that call could not see the name as taken.
    auto add = [page] {
        CGVDrawShape* s = PVDraw()->MakeNewObject(100, 128, page, nullptr);
        s->SetKeyId1(page->GetUniqueName(s));
        page->InsertObject(s);
        return s;
    };
    CGVDrawShape* first = add();
    CGVDrawShape* second = add();
    QCOMPARE(first->GetKeyId1(), QStringLiteral("rulerprogress1"));
    QCOMPARE(second->GetKeyId1(), QStringLiteral("rulerprogress2"));
    // RemoveObject hands the shape back to the caller, which must delete it.
    delete page->RemoveObject(first->GetOrdNum());
    // One shape is left, named rulerprogress2. Count plus one gives 2, which is taken, so the next
    // number is 3. The freed number 1 is not used again.
    QCOMPARE(add()->GetKeyId1(), QStringLiteral("rulerprogress3"));
}

void tst_HmiWidgetIdentity::rulerProgressStyleIsACustomProperty()
{
    CHMIRulerProgressShape ruler;
    // Starts at -1 so that the expected 0 must have been written by the call and is not a
    // leftover.
    int style = -1;
    QVERIFY(ruler.GetPropIntValue(style, 1114));
    QCOMPARE(style, 0);
    // A class without the entry fails the read and keeps the caller's value.
    CHMIThermometerShape thermometer;
    style = -1;
    // Callers can preset a default and ignore the result: a failed read returns false and leaves
    // the variable as it was.
    QVERIFY(!thermometer.GetPropIntValue(style, 1114));
    QCOMPARE(style, -1);
}

// The factory tests also build chart widgets, whose constructors create Qt chart objects, so an
// application object must exist first; QTEST_MAIN provides it. The moc output is included because
// the test class is declared in this source file.
QTEST_MAIN(tst_HmiWidgetIdentity)
#include "tst_hmiwidgetidentity.moc"
