/*
 * Drives CHMIShapeCompHost from scripts and checks the effect on the C++ shapes behind it. Two
 * tests only read the static meta-object and need no engine. The others build shapes, list them in
 * m_handles.live, bind a host to one shape with SetShape, add the host to a new engine and then
 * call it by the name given to SetShape. The fixture keeps the engine and the handle table from
 * one test to the next, and the chart buffer is static in the host class, so each test has to set
 * up the state it relies on.
 */
#include "Vantor/script/hmishapecomphost.h"
#include "Vantor/script/rptscriptengine.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvlinkshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "shapes/chart/gvpchartdata.h"
#include "shapehandles.h"

#include <QMetaMethod>
#include <QMetaProperty>
#include <QtTest/QtTest>

#include <memory>

// The shape host on its own: its script face in meta-object order, hosts
// that outlive their shapes, groups, links and the chart buffer.
class tst_ShapeCompHost : public QObject
{
    Q_OBJECT

private slots:
    void metaObjectOrder();
    void propertyOrder();
    void hostOutlivesItsShape_data();
    void hostOutlivesItsShape();
    void groupMembersMoveNeverCopy();
    void groupNeverHoldsItself();
    void removedMembersStayWithThePage();
    void portRecordsBelongToTheEngine();
    void chartBufferIndices_data();
    void chartBufferIndices();
    void hostConstructionDropsTheBuffer();

private:
    // Needs an engine: a test resets m_engine before its first call here. A script error comes
    // back as the returned value, so a caller that ignores the result does not notice it.
    QScriptValue run(const QString &code) { return m_engine->evaluate(code); }
    // Replaced at the start of each test or data row that runs scripts, so names such as G and
    // script variables do not carry over from the one before.
    std::unique_ptr<RptScriptEngine> m_engine;
    // Outlives the shapes of a single test. A test that uses it therefore assigns live anew before
    // it binds a host, and clears loose where it counts removed shapes.
    TestShapeHandles m_handles;
};

namespace
{
// The members in the order scripts and tools see them.
const char *const kSlots[] = {
    "left", "right", "width", "height", "position", "type", "Move", "RotateAround", "Position", "MoveTo",
    "MoveCenterTo", "ScaleShape", "ScaleFromCenter", "RotateShape", "RotateFromCenter", "GetRotateAngle",
    "UpdateControl", "ShowMsg", "IsVisible", "SetVisible", "GetCaption", "SetCaption", "GetKeyId1", "SetKeyId1",
    "GetKeyId2", "SetKeyId2", "GetKeyId3", "SetKeyId3", "GetLineWidth", "SetLineWidth", "GetLineColor",
    "SetLineColor", "GetNullPen", "SetNullPen", "GetPenStyle", "SetPenStyle", "GetFaceName", "SetFaceName",
    "GetPointSize", "SetPointSize", "GetFontHeight", "SetFontHeight", "GetFontColor", "SetFontColor",
    "GetFontWeight", "SetFontWeight", "GetItalic", "SetItalic", "GetUnderline", "SetUnderline", "GetBkColor",
    "SetBkColor", "GetTransparent", "SetTransparent", "GetBrushType", "SetBrushType", "GetPatternColor",
    "SetPatternColor", "GetShadow", "SetShadow", "GetCurrentValue", "SetCurrentValue", "GetMinValue",
    "SetMinValue", "GetMaxValue", "SetMaxValue", "AddboolUserProperty", "AddStringUserProperty",
    "AddIntUserProperty", "AddFloatUserProperty", "AddDoubleUserProperty", "AddColorUserProperty",
    "PutPropboolValue", "PutPropStringValue", "PutPropIntValue", "PutPropFloatValue", "PutPropDoubleValue",
    "PutPropColorValue", "GetPropboolValue", "GetPropStringValue", "GetPropIntValue", "GetPropFloatValue",
    "GetPropDoubleValue", "GetPropColorValue",
    // 84: kinds of shape
    "TableMergeRange", "TableInit", "TableGetRowCount", "TableGetColCount", "TableInsertRowCol",
    "TableDeleteRowCol", "TableChangeCellBackColor", "TableChangeCellPatternColor", "TableChangeCellFillType",
    "TableChangeCellFontSize", "TableChangeCellFontColor", "TableChangeCellFontFaceName",
    "TableChangeCellFontBold", "TableChangeCellFontItalic", "TableGetCellText", "TableSetCellText",
    "TableGetChoiceText", "TableSetChoiceText", "TableSetCellImage", "TableSetTextHorzAlign",
    "TableSetTextVertAlign", "TableSetCellEditing", "FromNode", "ToNode", "FromPort", "ToPort", "GetCompCount",
    "AddShape", "RemoveShape", "RemoveShape2", "RemoveAllShapes", "GetShapeIndex", "GetShapeAt",
    "FindShapeWithKey1InAllDepth", "RunSql", "ListDeleteAllItems", "ListDeleteItem", "ListGetItemCount",
    "ListGetItemText", "ListSetItemText", "ListAddRow", "ListInsertItem", "ListGetCurSel", "ListInsertColumn",
    "ListDeleteColumn", "DefineData", "SetData", "SetMainTitle", "SetSubTitle", "SetColText", "SetRowText",
    "SetXAxisTitle", "SetYAxisTitle", "SetYRange", "SetColColor", "UpdateSimpleChart", "SetReportType",
    "SetNormalImage", "SetClickImage", "Play", "Stop", "Paused", "JumpToFrame", "SetFileName", "NextFrame",
    "CurrentFrame"};

// Fifteen getter and setter pairs, in the same order as the fifteen names in kProperties; the
// property backColor goes with getBkColor and setBkColor.
const char *const kMethods[] = {"getName", "setName", "getCaption", "setCaption", "getWidth", "setWidth",
                                "getHeight", "setHeight", "getTop", "setTop", "getLeft", "setLeft",
                                "getAngle", "setAngle", "getVisible", "setVisible", "getFontColor",
                                "setFontColor", "getBkColor", "setBkColor", "getPatColor", "setPatColor",
                                "getLineColor", "setLineColor", "getLineWidth", "setLineWidth", "getLineType",
                                "setLineType", "getFillType", "setFillType"};

const char *const kProperties[] = {"name", "caption", "width", "height", "top", "left", "angle", "visible",
                                   "fontColor", "backColor", "patColor", "lineColor", "lineWidth", "lineType",
                                   "fillType"};
}

// Compares names and their order, so inserting, renaming or moving a slot in the host class fails
// here until kSlots or kMethods follows.
void tst_ShapeCompHost::metaObjectOrder()
{
    const QMetaObject &meta = CHMIShapeCompHost::staticMetaObject;
    QStringList slotNames, methodNames;
    // Starting at methodOffset leaves out what the host inherits, such as deleteLater of QObject.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod m = meta.method(i);
        // Only public slots and invokable methods are expected. A signal or a slot that is not
        // public ends the test with its signature. The moc tool lists a function with default
        // arguments once for each way to call it, so adding a default argument adds an entry.
        if (m.methodType() == QMetaMethod::Slot && m.access() == QMetaMethod::Public)
            slotNames << QString::fromLatin1(m.name());
        else if (m.methodType() == QMetaMethod::Method)
            methodNames << QString::fromLatin1(m.name());
        else
            QFAIL(qPrintable(QStringLiteral("unexpected member ") + QString::fromLatin1(m.methodSignature())));
    }
    QStringList wantedSlots, wantedMethods;
    for (const char *name : kSlots)
        wantedSlots << QString::fromLatin1(name);
    for (const char *name : kMethods)
        wantedMethods << QString::fromLatin1(name);
    // The counts go first, so that a missing or extra member shows as a number before the long
    // lists are compared.
    QCOMPARE(slotNames.size(), 150);
    QCOMPARE(methodNames.size(), 30);
    QCOMPARE(slotNames, wantedSlots);
    QCOMPARE(methodNames, wantedMethods);
    // Slots come before the invokable methods.
    QCOMPARE(meta.method(meta.methodOffset() + 150).methodType(), QMetaMethod::Method);
}

void tst_ShapeCompHost::propertyOrder()
{
    const QMetaObject &meta = CHMIShapeCompHost::staticMetaObject;
    QStringList names;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty p = meta.property(i);
        // Each property needs both a reader and a writer; a read-only one fails even if its name
        // and place are right.
        QVERIFY(p.isReadable() && p.isWritable());
        names << QString::fromLatin1(p.name());
    }
    QStringList wanted;
    for (const char *name : kProperties)
        wanted << QString::fromLatin1(name);
    QCOMPARE(names, wanted);
}

void tst_ShapeCompHost::hostOutlivesItsShape_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("result");
    // left is both a slot and a property, so plain h.left reads the property. The full signature
    // in brackets picks the slot.
    QTest::newRow("left slot") << "h['left()']()" << "0";
    QTest::newRow("width property") << "h.width" << "0";
    // Without a shape, visible answers 1 while the other numbers here answer 0. It is a number,
    // since a bool would print as true.
    QTest::newRow("visible property") << "h.visible" << "1";
    QTest::newRow("name") << "h.name" << "";
    QTest::newRow("value") << "h.GetCurrentValue()" << "0";
    QTest::newRow("user property") << "h.AddIntUserProperty(10001, 1, 'x')" << "false";
    QTest::newRow("put by id") << "h.PutPropIntValue(1701, 5)" << "false";
    QTest::newRow("group count") << "h.GetCompCount()" << "0";
    QTest::newRow("port") << "h.FromPort()" << "0";
    // evaluate returns the value of the last statement, so the row checks getTop() after the three
    // changes: top was set to 3 and still reads 0.
    QTest::newRow("setters change nothing") << "h.Move(5, 5); h.top = 3; h.SetCaption('x'); h.getTop()" << "0";
}

// Each row makes its call after the shape has been freed. The call must give a plain default value
// and must not raise a script error.
void tst_ShapeCompHost::hostOutlivesItsShape()
{
    QFETCH(QString, call);
    QFETCH(QString, result);
    m_engine.reset(new RptScriptEngine);
    auto *shape = new CGVRectShape(GVPRect(10, 10, 60, 60));
    shape->SetKeyId1(QStringLiteral("A"));
    m_handles.live = {shape};
    CHMIShapeCompHost host;
    host.SetShape(&m_handles, shape, QStringLiteral("h"));
    m_engine->addObject(&host);
    // 60 - 10 = 50 shows that the host did reach the live shape, so the defaults read later come
    // from its removal and not from a failed binding.
    QCOMPARE(run(QStringLiteral("h.width")).toInt32(), 50);
    // Gone from the page and freed: the host never follows the old pointer.
    m_handles.live.clear();
    delete shape;
    const QScriptValue v = run(call);
    QVERIFY2(!v.isError(), qPrintable(v.toString()));
    QCOMPARE(v.toString(), result);
}

// Adding a shape that already sits in one group to another takes it out of the first, so the same
// object is never in two groups.
void tst_ShapeCompHost::groupMembersMoveNeverCopy()
{
    m_engine.reset(new RptScriptEngine);
    CGVGroupShape first, second;
    auto *member = new CGVRectShape(GVPRect(0, 0, 10, 10));
    first.AddShape(member);
    m_handles.live = {&first, &second, member};
    CHMIShapeCompHost a, b;
    a.SetShape(&m_handles, &first, QStringLiteral("First"));
    b.SetShape(&m_handles, &second, QStringLiteral("Second"));
    m_engine->addObject(&a);
    m_engine->addObject(&b);
    // The handle goes into the script as decimal text and comes back as a script number, which is
    // a double; the comparison below therefore converts the handle to double as well.
    const qlonglong handle = m_handles.ShapeHandle(member);
    QCOMPARE(run(QStringLiteral("Second.AddShape(%1)").arg(handle)).toInt32(), 0);
    QCOMPARE(first.GetCompCount(), 0ul);
    QCOMPARE(second.GetCompCount(), 1ul);
    QCOMPARE(second.GetObj(0), member);
    QCOMPARE(run(QStringLiteral("Second.GetShapeAt(0)")).toNumber(), double(handle));
    // The group holds one member, so index 5 is out of range and yields 0 instead of a handle.
    QCOMPARE(run(QStringLiteral("Second.GetShapeAt(5)")).toInt32(), 0);
    QCOMPARE(run(QStringLiteral("Second.GetShapeIndex(%1)").arg(handle)).toInt32(), 0);
    // Taken out before the delete, because second lives until the end of the function and would
    // otherwise still hold a pointer to freed memory.
    second.RemoveShape(member);
    delete member;
}

// Inner already sits in outer. Adding outer to it would close a ring, and adding inner to itself
// would close a shorter one; a walk down through the members would then have no end. Both calls
// must leave the counts as they were.
void tst_ShapeCompHost::groupNeverHoldsItself()
{
    m_engine.reset(new RptScriptEngine);
    CGVGroupShape outer;
    auto *inner = new CGVGroupShape;
    outer.AddShape(inner);
    m_handles.live = {&outer, inner};
    CHMIShapeCompHost host;
    host.SetShape(&m_handles, inner, QStringLiteral("Inner"));
    m_engine->addObject(&host);
    run(QStringLiteral("Inner.AddShape(%1)").arg(m_handles.ShapeHandle(&outer)));
    run(QStringLiteral("Inner.AddShape(%1)").arg(m_handles.ShapeHandle(inner)));
    QCOMPARE(inner->GetCompCount(), 0ul);
    QCOMPARE(outer.GetCompCount(), 1ul);
}

// Shapes taken out by a script are handed to the handle table's loose list and are not freed by
// the group. The test deletes them itself at the end.
void tst_ShapeCompHost::removedMembersStayWithThePage()
{
    m_engine.reset(new RptScriptEngine);
    CGVGroupShape group;
    auto *a = new CGVRectShape(GVPRect(0, 0, 10, 10));
    auto *b = new CGVRectShape(GVPRect(0, 0, 10, 10));
    auto *c = new CGVRectShape(GVPRect(0, 0, 10, 10));
    group.AddShape(a);
    group.AddShape(b);
    group.AddShape(c);
    m_handles.live = {&group};
    m_handles.loose.clear();
    CHMIShapeCompHost host;
    host.SetShape(&m_handles, &group, QStringLiteral("G"));
    m_engine->addObject(&host);
    // The group has indices 0 to 2. Index 7 removes nothing and still answers true, so the answer
    // alone does not tell whether a shape went.
    QCOMPARE(run(QStringLiteral("G.RemoveShape2(7)")).toBool(), true);
    QCOMPARE(group.GetCompCount(), 3ul);
    // Indices count from 0, so 1 takes out b, the second shape added.
    QCOMPARE(run(QStringLiteral("G.RemoveShape2(1)")).toBool(), true);
    QCOMPARE(m_handles.loose, QList<CGVDrawShape *>{b});
    run(QStringLiteral("G.RemoveAllShapes()"));
    QCOMPARE(group.GetCompCount(), 0ul);
    // b from the call before plus a and c from this one make three; RemoveAllShapes adds to the
    // list and does not replace it.
    QCOMPARE(m_handles.loose.size(), 3);
    qDeleteAll(m_handles.loose);
    // m_handles lives on after this test, so the pointers just deleted must not stay in its list.
    m_handles.loose.clear();
}

void tst_ShapeCompHost::portRecordsBelongToTheEngine()
{
    m_engine.reset(new RptScriptEngine);
    CGVRectShape a(GVPRect(0, 0, 100, 100));
    CGVRectShape b(GVPRect(300, 0, 400, 100));
    CGVLinkShape link;
    // Only the end numbered 1 is connected, the one FromNode and FromPort read. The other end
    // stays open although b is in the live list, so ToNode and ToPort answer 0.
    link.ConnectToNode(1, &a);
    m_handles.live = {&a, &b, &link};
    CHMIShapeCompHost host;
    host.SetShape(&m_handles, &link, QStringLiteral("Wire"));
    m_engine->addObject(&host);
    QCOMPARE(run(QStringLiteral("Wire.FromNode()")).toNumber(), double(m_handles.ShapeHandle(&a)));
    QCOMPARE(run(QStringLiteral("Wire.ToNode()")).toInt32(), 0);
    QCOMPARE(run(QStringLiteral("Wire.ToPort()")).toInt32(), 0);
    // A connected end gives an object with a numeric x, where an open end gives the number 0; a
    // script can tell the two apart by type.
    const QScriptValue port = run(QStringLiteral("Wire.FromPort()"));
    QVERIFY(port.isObject());
    QVERIFY(port.property(QStringLiteral("x")).isNumber());
    // A thousand records, each a value of the engine: nothing to free by hand.
    const QScriptValue n = run(QStringLiteral("var n = 0; for (var i = 0; i < 1000; ++i) "
                                              "if (typeof Wire.FromPort().x == 'number') ++n; n"));
    QCOMPARE(n.toInt32(), 1000);
    link.DisconnectFromNode(1);
}

void tst_ShapeCompHost::chartBufferIndices_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("result");
    // Values lie row by row: row 1, column 2 of a table with 3 columns is 1 * 3 + 2 = 5, the sixth
    // entry counted from 0.
    QTest::newRow("value of row 1 column 2 is the sixth")
        << "G.DefineData(2, 3); G.SetData(1, 2, 5);" << "0,0,0,0,0,5";
    QTest::newRow("row outside the table") << "G.DefineData(2, 3); G.SetData(2, 0, 5);" << "0,0,0,0,0,0";
    // Column 3 has to be checked on its own. By the formula alone 0 * 3 + 3 = 3 lies inside the
    // six values and would overwrite row 1, column 0.
    QTest::newRow("column outside the table") << "G.DefineData(2, 3); G.SetData(0, 3, 5);" << "0,0,0,0,0,0";
    QTest::newRow("negative index") << "G.DefineData(2, 3); G.SetData(-1, 0, 5);" << "0,0,0,0,0,0";
    QTest::newRow("negative counts give an empty table") << "G.DefineData(-2, 3); G.SetData(0, 0, 5);" << "";
    // A second DefineData starts again from zeros: the 7 is gone and the new size of two values
    // applies.
    QTest::newRow("redefined") << "G.DefineData(1, 1); G.SetData(0, 0, 7); G.DefineData(1, 2);" << "0,0";
}

void tst_ShapeCompHost::chartBufferIndices()
{
    QFETCH(QString, script);
    QFETCH(QString, result);
    m_engine.reset(new RptScriptEngine);
    CGVRectShape shape(GVPRect(0, 0, 10, 10));
    m_handles.live = {&shape};
    CHMIShapeCompHost host;
    host.SetShape(&m_handles, &shape, QStringLiteral("G"));
    m_engine->addObject(&host);
    // The added calls use a column, a row and a colour index outside the table; they must leave
    // the values alone. They are joined to the row's text directly, so each script in the data has
    // to end with a semicolon.
    run(script + QStringLiteral("G.SetColText(9, 'x'); G.SetRowText(-1, 'y'); G.SetColColor(40, QColor(1,2,3));"));
    // Read through the class and not through the host, as the buffer is static and shared by all
    // hosts.
    CGVPChartData *data = CHMIShapeCompHost::ChartData();
    QVERIFY(data);
    QStringList values;
    for (double v : data->m_values)
        values << QString::number(v);
    // The joined text checks the number of values and their contents in one comparison.
    QCOMPARE(values.join(QLatin1Char(',')), result);
}

// Creating a host clears the shared chart buffer, even when another host filled it. A host made
// between DefineData and the later chart calls therefore loses the data.
void tst_ShapeCompHost::hostConstructionDropsTheBuffer()
{
    m_engine.reset(new RptScriptEngine);
    CGVRectShape shape(GVPRect(0, 0, 10, 10));
    m_handles.live = {&shape};
    CHMIShapeCompHost host;
    host.SetShape(&m_handles, &shape, QStringLiteral("G"));
    m_engine->addObject(&host);
    // DefineData has to come first, since it creates the buffer that the titles are stored in.
    run(QStringLiteral("G.DefineData(2, 2); G.SetMainTitle('T'); G.SetSubTitle('S');"));
    QCOMPARE(CHMIShapeCompHost::ChartData()->m_strTitle, QStringLiteral("T"));
    QCOMPARE(CHMIShapeCompHost::ChartData()->m_strSubTitle, QStringLiteral("S"));
    CHMIShapeCompHost another;
    QVERIFY(!CHMIShapeCompHost::ChartData());
    // Without a buffer the chart slots do nothing.
    run(QStringLiteral("G.SetData(0, 0, 1); G.SetMainTitle('x'); G.UpdateSimpleChart();"));
    // The calls must not bring a new buffer into being either; only DefineData is expected to do
    // that.
    QVERIFY(!CHMIShapeCompHost::ChartData());
}

QTEST_MAIN(tst_ShapeCompHost)
#include "tst_shapecomphost.moc"
