/*
 * Checks the table of property descriptions that the current visual proxy appends to a list, and
 * the rule that one proxy at a time is current. The table tests each build a new list and look at
 * positions, ids, names and type words. The proxy is state shared by the whole process, and Qt
 * Test runs the slots in declaration order, so the test that destroys and replaces it comes last.
 */
#include "kernel/items/gvvisualproxy.h"

#include <QtCore/QSet>
#include <QtTest/QtTest>

class tst_GVPropDescription : public QObject
{
    Q_OBJECT

private slots:
    void rows_data();
    void rows();
    void uniqueIdsAndNames();
    void appendsBehindExistingRows();
    void oneFactoryPerProcess();
};

// Starts from an empty list on each call, so an index into the result is the row's position in the
// table.
static QList<GVP_PROP_DESC> table()
{
    QList<GVP_PROP_DESC> list;
    PVDraw()->DoInitDefaultPropDescription(list);
    return list;
}

// Spelling, tabs and spacing are part of the expected text: tidying a misspelt row here makes the
// comparison fail. The order is a position from 0, not an id rank, as id 1805 at position 50
// shows.
void tst_GVPropDescription::rows_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<uint>("id");
    QTest::addColumn<QString>("text");
    QTest::newRow("first") << 0 << 1000u << "P_ID_NAME: Shape Name : CString";
    QTest::newRow("pins after keys") << 7 << 1118u << "P_ID_PIN_HORZ: Pin shape with horizontal showing : BOOL";
    QTest::newRow("port side with tabs") << 30 << 1203u
        << "P_ID_PORTSIDE: Port connect side, PortCenter = 1,\tPortTop,\tPortRight,\tPortBottom,\tPortLeft: INT";
    QTest::newRow("svg export between 1318 and 1319") << 50 << 1805u << "P_ID_WITH_SVG_EXPORT: Support SVG output : BOOL";
    QTest::newRow("misspelt ontain") << 52 << 1320u << "P_ID_SUBGRAPH_CONSIDER_CHILD: Subgraph ontain children : BOOL";
    QTest::newRow("misspelt lable2, no space") << 69 << 1613u << "GV_UML_LABEL2: Default UML lable2: CString";
    QTest::newRow("misspelt Guage") << 94 << 1532u << "P_ID_GAUGE_STEP_VALUE: Guage shape step values : Double";
    QTest::newRow("misspelt BURSHTYPE") << 120 << 1715u
        << "P_ID_BURSHTYPE: Fill brush type, 0 -- Null.1 -- fill color. 2 -- fill pattern color. 3-41 -- hatch pattern. 42 - 61 gradient. 62- 91 bitmap: INT";
    QTest::newRow("misspelt TOOPTIP") << 144 << 1903u << "P_ID_TOOPTIP: Tooptip : CString";
    QTest::newRow("blink type says BOOL") << 153 << 1548u
        << "P_ID_BLINK_TYPE: Blinking type, 0 -- slow, 1 - middle, 2 - quick : BOOL";
    QTest::newRow("backgroud") << 181 << 1937u
        << "P_ID_GAUGE_DRAW_TYPE: Gauge's backgroud drawing type, 0 -- ellipse, 1 -- rect, 2 -- none drawing: INT";
    QTest::newRow("last") << 199 << 1950u
        << "ID_IMAGE_RESIZE_TYPE: Image resize type, 0 -- no resize, 1 - resize freely, 2 resize ratio: INT";
}

void tst_GVPropDescription::rows()
{
    QFETCH(int, order);
    QFETCH(uint, id);
    QFETCH(QString, text);
    const QList<GVP_PROP_DESC> list = table();
    // Must come before at(order), since a failed QCOMPARE leaves the test before a short list is
    // indexed.
    QCOMPARE(list.size(), 200);
    QCOMPARE(list.at(order).nId, id);
    QCOMPARE(list.at(order).strText, text);
}

// The name is the text before the first colon and the type the text after the last, so "P_ID_NAME:
// Shape Name : CString" gives P_ID_NAME and CString.
void tst_GVPropDescription::uniqueIdsAndNames()
{
    QSet<quint32> ids;
    QSet<QString> names;
    const QStringList types = { "BOOL", "CString", "INT", "Double", "Color" };
    for (const GVP_PROP_DESC& d : table()) {
        ids.insert(d.nId);
        names.insert(d.strText.section(QLatin1Char(':'), 0, 0));
        QVERIFY2(types.contains(d.strText.section(QLatin1Char(':'), -1).trimmed()), qPrintable(d.strText));
    }
    QCOMPARE(ids.size(), 200);
    QCOMPARE(names.size(), 200);
    for (quint32 missing : { 1107u, 1111u, 1536u, 1922u, 1923u, 1938u, 1939u })
        QVERIFY(!ids.contains(missing));
}

// One row of its own plus two runs of 200 gives 401, and the second run starts at 1 + 200 = 201.
void tst_GVPropDescription::appendsBehindExistingRows()
{
    QList<GVP_PROP_DESC> list;
    list.append(GVP_PROP_DESC{ 7, QStringLiteral("mine") });
    PVDraw()->DoInitDefaultPropDescription(list);
    PVDraw()->DoInitDefaultPropDescription(list);
    QCOMPARE(list.size(), 401);
    QCOMPARE(list.first().strText, QStringLiteral("mine"));
    QCOMPARE(list.at(1).nId, 1000u);
    QCOMPARE(list.at(201).nId, 1000u);
}

void tst_GVPropDescription::oneFactoryPerProcess()
{
    CGVVisualProxy* first = PVDraw();
    QCOMPARE(PVDraw(), first);
    QCOMPARE(CGVVisualProxy::m_pVisProxy, first);
    {
        CGVVisualProxy second; // the current factory stays
        QCOMPARE(PVDraw(), first);
    }
    CGVVisualProxy::DestroyInstance();
    QVERIFY(!CGVVisualProxy::m_pVisProxy);
    // With the slot empty, the newly built proxy becomes current, unlike the second one above,
    // which found it taken.
    auto* replacement = new CGVVisualProxy;
    QCOMPARE(PVDraw(), replacement);
}

QTEST_MAIN(tst_GVPropDescription)
#include "tst_gvpropdescription.moc"
