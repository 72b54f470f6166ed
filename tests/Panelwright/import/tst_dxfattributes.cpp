// Colours, line types and lineweights of drawing entities resolved into the
// properties of the shapes made from them.
#include "Panelwright/import/gvpdxfbasicentity.h"
#include "Panelwright/import/gvpdxfconverter.h"
#include "Panelwright/import/gvpdxffile.h"
#include "kernel/geometry/gvprect.h"
#include "kernel/shapes/gvrectshape.h"

#include "dxftestutil.h"

#include <QtTest/QtTest>

#include <memory>

// Feeds single hand-made entities to the resolving and applying methods of CGVPDXFConverter and
// compares the numbers that come back or land in a shape. No drawing is converted: Drawing reads a
// small set of tables and hands its file to the converter, and the layer and line type lookups
// work from that. The resolving tests check a colour index or pen style alone, the applying tests
// check that such answers reach a CGVRectShape. A converter carries state from call to call, so
// each data row that needs one builds it anew.
class TestDxfAttributes : public QObject
{
    Q_OBJECT

private slots:
    void colorTable_data();
    void colorTable();
    void colorIndex_data();
    void colorIndex();
    void lineTypes_data();
    void lineTypes();
    void lineWeights_data();
    void lineWeights();
    void lineAttributes();
    void filledSolidsAndFollowers();
    void textAttributes_data();
    void textAttributes();
};

namespace {

// Layers "Walls" (colour 3, HIDDEN), "Off" (-5), "Bare" (no colour) and
// line types with two, two and four elements.
const QByteArray Tables = "0|SECTION|2|TABLES|"
                          "0|TABLE|2|LTYPE|"
                          "0|LTYPE|2|LONGDASH|73|2|40|0.75|49|0.5|49|-0.25|"
                          "0|LTYPE|2|SPARSE|73|2|40|0.5|49|0.1|49|-0.4|"
                          "0|LTYPE|2|FANCY|73|4|40|1.0|49|0.5|49|-0.1|49|0.2|49|-0.2|"
                          "0|LTYPE|2|SINGLE|73|1|40|1.0|49|1.0|"
                          "0|ENDTAB|"
                          "0|TABLE|2|LAYER|"
                          "0|LAYER|2|Walls|62|3|6|HIDDEN|"
                          "0|LAYER|2|Off|62|-5|6|CONTINUOUS|"
                          "0|LAYER|2|Bare|6|DASHED2|"
                          "0|ENDTAB|"
                          "0|ENDSEC|0|EOF";

// Reads Tables and sets m_pFile by hand, since Convert is not called here. The converter points at
// the file beside it in the same object, so a Drawing has to stay where it was made: the pointer
// in a copy would still lead to the first one's file.
struct Drawing
{
    Drawing() { ReadDxf(file, DxfLines(Tables)); converter.m_pFile = &file; }
    CGVPDXFFile file;
    CGVPDXFConverter converter;
};

// The defaults leave colour (256) and line type to the layer, so a test spells out only what it is
// about. A colour of 0 means by block instead. The thickness of 1.0 comes out as line width 1.
std::unique_ptr<CGVPDXFBasicEntity> Entity(const QByteArray& layer, qint32 color = 256,
                                           const QByteArray& lineType = "BYLAYER", double thickness = 1.0)
{
    auto e = std::make_unique<CGVPDXFBasicEntity>(DXF_LINE);
    e->m_layer = layer;
    e->m_color = color;
    e->m_lineType = lineType;
    e->m_thickness = thickness;
    return e;
}

} // namespace

void TestDxfAttributes::colorTable_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<uint>("rgb");

    // Colours are 0xRRGGBB. From 10 on, an odd index is its even neighbour moved halfway towards
    // that colour's brightest channel: 20 is FF3F00, and with (0x3F + 0xFF) / 2 = 0x9F and 0xFF /
    // 2 = 0x7F, 21 is FF9F7F.
    const struct
    {
        int index;
        uint rgb;
    } rows[] = { { 0, 0x000000 },   { 1, 0xFF0000 },   { 7, 0xFFFFFF },   { 8, 0x7F7F7F },   { 9, 0xBFBFBF },
                 { 10, 0xFF0000 },  { 11, 0xFF7F7F },  { 12, 0xA50000 },  { 13, 0xA55252 },  { 14, 0x7F0000 },
                 { 19, 0x261313 },  { 20, 0xFF3F00 },  { 21, 0xFF9F7F },  { 60, 0xBFFF00 },  { 249, 0x261317 },
                 { 250, 0x545454 }, { 254, 0xDCDCDC }, { 255, 0xFFFFFF } };
    for (const auto& row : rows)
        QTest::newRow(qPrintable(QString::number(row.index))) << row.index << row.rgb;
}

void TestDxfAttributes::colorTable()
{
    QFETCH(int, index);
    QFETCH(uint, rgb);
    QCOMPARE(CGVPDXFConverter::ColorIndexToRgb(quint8(index)), quint32(rgb));
}

void TestDxfAttributes::colorIndex_data()
{
    QTest::addColumn<QByteArray>("layer");
    QTest::addColumn<int>("color");
    QTest::addColumn<int>("blockColor");
    QTest::addColumn<int>("resolved");

    QTest::newRow("own colour") << QByteArray("Walls") << 5 << 7 << 5;
    QTest::newRow("by layer") << QByteArray("Walls") << 256 << 7 << 3;
    // A negative layer colour does not resolve to its absolute value: -5 gives 1, the same as a
    // layer that has no colour at all.
    QTest::newRow("by layer, switched off") << QByteArray("Off") << 256 << 7 << 1;
    QTest::newRow("by layer, no colour") << QByteArray("Bare") << 256 << 7 << 1;
    QTest::newRow("by layer, unknown layer") << QByteArray("Nowhere") << 256 << 7 << 7;
    QTest::newRow("layer names are case-sensitive") << QByteArray("WALLS") << 256 << 7 << 7;
    QTest::newRow("by block outside a block") << QByteArray("Walls") << 0 << 7 << 7;
    QTest::newRow("by block inside a block") << QByteArray("Walls") << 0 << 42 << 42;
}

void TestDxfAttributes::colorIndex()
{
    QFETCH(QByteArray, layer);
    QFETCH(int, color);
    QFETCH(int, blockColor);
    QFETCH(int, resolved);
    Drawing d;
    // Set directly in place of expanding an insert; 7 is what the rows outside a block use.
    d.converter.m_blockColor = blockColor;
    QCOMPARE(d.converter.ResolveColorIndex(*Entity(layer, color)), resolved);
}

void TestDxfAttributes::lineTypes_data()
{
    QTest::addColumn<QByteArray>("layer");
    QTest::addColumn<QByteArray>("lineType");
    QTest::addColumn<int>("style");

    // The styles agree with Qt::PenStyle: 0 none, 1 solid, 2 dash, 3 dot, 4 dash-dot, 5
    // dash-dot-dot. Names are matched without regard to case or outer blanks, unlike layer names.
    // No layer "X" exists, so its rows show that an entity's own line type needs no layer.
    QTest::newRow("lower case") << QByteArray("X") << QByteArray("dashed") << 2;
    QTest::newRow("blanks around") << QByteArray("X") << QByteArray(" DASHED ") << 2;
    QTest::newRow("named") << QByteArray("X") << QByteArray("DASHED2") << 2;
    QTest::newRow("by layer, named there") << QByteArray("Bare") << QByteArray("BYLAYER") << 2;
    QTest::newRow("by layer, hidden") << QByteArray("Walls") << QByteArray("BYLAYER") << 2;
    // A missing layer gives no line at all, while a missing line type, as in the last row, gives a
    // solid one.
    QTest::newRow("by layer on an unknown layer") << QByteArray("Nowhere") << QByteArray("BYLAYER") << 0;
    QTest::newRow("by block outside a block") << QByteArray("Walls") << QByteArray("BYBLOCK") << 0;
    QTest::newRow("centre is dash-dot") << QByteArray("X") << QByteArray("center") << 4;
    QTest::newRow("divide") << QByteArray("X") << QByteArray("DIVIDEX2") << 5;
    QTest::newRow("dot") << QByteArray("X") << QByteArray("ACAD_ISO07W100") << 3;
    // Names that are not known by themselves are judged by their elements in the LTYPE table.
    // LONGDASH draws 0.5 and skips 0.25, which makes it a dash; SPARSE draws 0.1 and skips 0.4,
    // which makes it a dot.
    QTest::newRow("two elements, long first") << QByteArray("X") << QByteArray("LONGDASH") << 2;
    QTest::newRow("two elements, short first") << QByteArray("X") << QByteArray("SPARSE") << 3;
    QTest::newRow("four elements") << QByteArray("X") << QByteArray("FANCY") << 4;
    QTest::newRow("one element") << QByteArray("X") << QByteArray("SINGLE") << 1;
    QTest::newRow("not defined") << QByteArray("X") << QByteArray("NOSUCH") << 1;
}

void TestDxfAttributes::lineTypes()
{
    QFETCH(QByteArray, layer);
    QFETCH(QByteArray, lineType);
    QFETCH(int, style);
    Drawing d;
    QCOMPARE(d.converter.ResolvePenStyle(*Entity(layer, 256, lineType)), style);
}

void TestDxfAttributes::lineWeights_data()
{
    QTest::addColumn<double>("thickness");
    QTest::addColumn<int>("width");

    // Weights move to fixed steps, and not simply to the nearest: 27 is closer to 25 but gives 30.
    // Zero and negative values give 1, and 211 is the top. As 1e300 fits no integer, the value has
    // to be bounded before it is converted.
    const struct
    {
        double thickness;
        int width;
    } rows[] = { { 0, 1 },   { 2, 1 },    { 3, 5 },    { 25, 25 },  { 26, 25 },      { 27, 30 },  { 53, 53 },
                 { 211, 211 }, { 500, 211 }, { -1, 1 }, { -2, 1 },  { -3, 1 },       { 1.0, 1 }, { 25.9, 25 },
                 { -7, 1 },  { 1e300, 211 } };
    for (const auto& row : rows)
        QTest::newRow(qPrintable(QString::number(row.thickness))) << row.thickness << row.width;
}

void TestDxfAttributes::lineWeights()
{
    QFETCH(double, thickness);
    QFETCH(int, width);
    Drawing d;
    CGVRectShape shape(GVPRect(0, 0, 10, 10));
    // The temporary entity lives until the end of the full expression, so the reference passed in
    // stays valid for the whole call.
    QVERIFY(d.converter.ApplyLineAttributes(*Entity("Walls", 256, "BYLAYER", thickness), &shape, 0));
    QCOMPARE(shape.GetLineWidth(), width);
}

void TestDxfAttributes::lineAttributes()
{
    Drawing d;
    CGVRectShape shape(GVPRect(0, 0, 10, 10));
    d.converter.ApplyLineAttributes(*Entity("Walls"), &shape, 0);
    QCOMPARE(quint32(shape.GetLineColor()), 0x00FF00u);
    QCOMPARE(shape.GetPenStyle(), 2);
    QCOMPARE(shape.GetLineWidth(), 1);
    QCOMPARE(shape.GetBrushType(), 0);

    // A drawing without layer "0": white and no outline on unknown layers.
    CGVRectShape other(GVPRect(0, 0, 10, 10));
    d.converter.ApplyLineAttributes(*Entity("Nowhere"), &other, 0);
    QCOMPARE(quint32(other.GetLineColor()), 0xFFFFFFu);
    QCOMPARE(other.GetPenStyle(), 0);
}

void TestDxfAttributes::filledSolidsAndFollowers()
{
    Drawing d;
    auto solid = Entity("Walls", 1);
    CGVRectShape filled(GVPRect(0, 0, 10, 10));
    d.converter.ApplyLineAttributes(*solid, &filled, 0);
    d.converter.ApplyFillAttributes(*solid, &filled);
    QCOMPARE(quint32(filled.GetLineColor()), 0xFF0000u);
    QCOMPARE(quint32(filled.GetBkColor()), 0xFF0000u);
    QCOMPARE(filled.GetBrushType(), 1);
    QVERIFY(!filled.GetTransparent());

    // What follows a solid is drawn as if it came first.
    CGVRectShape afterSolid(GVPRect(0, 0, 10, 10));
    // Uses the converter that has just filled a solid. The loop below holds its shape and one from
    // an unused converter to the same values, so a fill colour or brush left behind would show.
    d.converter.ApplyLineAttributes(*Entity("Walls", 5), &afterSolid, 0);
    CGVRectShape fresh(GVPRect(0, 0, 10, 10));
    Drawing clean;
    clean.converter.ApplyLineAttributes(*Entity("Walls", 5), &fresh, 0);
    for (CGVRectShape* s : { &afterSolid, &fresh }) {
        QCOMPARE(quint32(s->GetBkColor()), 0xFFFFFFu);
        QCOMPARE(s->GetBrushType(), 0);
        QVERIFY(s->GetTransparent());
        QCOMPARE(quint32(s->GetLineColor()), 0x0000FFu);
    }
}

void TestDxfAttributes::textAttributes_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<int>("initRotate");

    // The point size is the size plus one, with 9 where there is none. Rotation is in tenths of a
    // degree and changes sign, so 900 becomes -900. Just the low 16 bits count: 65536 + 450 is
    // read as 450.
    QTest::newRow("no size") << 0 << 0 << 9 << -1;
    QTest::newRow("size 12") << 12 << 0 << 13 << -1;
    QTest::newRow("quarter turn") << 10 << 900 << 11 << -900;
    QTest::newRow("turn taken as 16 bits") << 10 << 65536 + 450 << 11 << -450;
}

void TestDxfAttributes::textAttributes()
{
    QFETCH(int, size);
    QFETCH(int, rotation);
    QFETCH(int, pointSize);
    QFETCH(int, initRotate);
    Drawing d;
    CGVRectShape shape(GVPRect(0, 0, 10, 10));
    // A marker that the conversion would not produce: rows without rotation expect it back, which
    // proves that the property is left alone and not set to 0.
    shape.SetInitRotate(-1);
    QVERIFY(d.converter.ApplyTextAttributes(*Entity("Walls", 6), &shape, rotation, quint16(size), 2.5));
    QCOMPARE(quint32(shape.GetFontColor()), 0xFF00FFu);
    QVERIFY(shape.GetTransparent());
    QCOMPARE(shape.GetPointSize(), pointSize);
    // No row expects 0, so a read that leaves the variable untouched fails the comparison.
    int turn = 0;
    shape.GetPropIntValue(turn, 1318);
    QCOMPARE(turn, initRotate);
}

// The class is declared in a .cpp file, so its moc output has to be included below for the slots
// to be found and linked.
QTEST_MAIN(TestDxfAttributes)
#include "tst_dxfattributes.moc"
