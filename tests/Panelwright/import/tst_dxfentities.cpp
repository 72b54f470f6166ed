/*
 * Feeds small hand-written drawings to the DXF reader and checks the entity list it builds: which
 * names become entities, which field each group code fills, and what stays at its default. Each
 * test writes its entities as code and value pairs separated by "|", lets Drawing turn them into
 * DXF text and read them, then picks entities by position with At<T>(). Much of the checking
 * concerns irregular input, such as repeated codes, counts that do not fit the data, pairs that
 * come too early and names the reader does not know. The expected values record what the reader
 * does with these, so a change in its pair handling shows up here first.
 */
#include "Panelwright/import/gvpdxfentities.h"
#include "Panelwright/import/gvpdxffile.h"
#include "Panelwright/import/gvpdxfgroupreader.h"
#include "Panelwright/import/gvpdxfhatchentity.h"
#include "Panelwright/import/gvpdxftextentities.h"

#include "dxftestutil.h"

#include <QtTest/QtTest>

// Qt Test runs the slots by name: a slot ending in _data fills the table for the slot without that
// ending, which then runs once per row.
class TestDxfEntities : public QObject
{
    Q_OBJECT

private slots:
    void kinds_data();
    void kinds();
    void commonFields_data();
    void commonFields();
    void lineWeightPair();
    void geometry();
    void lwPolyline_data();
    void lwPolyline();
    void splineAndLeader();
    void hugeCounts_data();
    void hugeCounts();
    void texts();
    void mtextChunks();
    void insertAndAttrib();
    void dimension();
    void hatchPaths();
    void hatchEdgeRouting();
    void hatchCounts();
    void unknownEntities();
    void endBlkEndsEntities();
};

namespace {

// A drawing read in one step. The entities stay reachable through file, so the object has to
// outlive the pointers that At() hands out.
struct Drawing
{
    CGVPDXFFile file;
    int result = 0;

    explicit Drawing(const QByteArray& compactEntities, const QByteArray& header = QByteArray())
    {
        // The header section is written before the entities because it names the version and code
        // page by which the texts are decoded. Tests that do not depend on these leave it out.
        QByteArray data;
        if (!header.isEmpty())
            data = DxfLines("0|SECTION|2|HEADER|" + header + "|0|ENDSEC");
        result = ReadDxf(file, data + DxfEntities(compactEntities));
    }

    // Walks i steps along the list, starting from 0. An index past the end and an entity of
    // another class both give null, so a fetched pointer also proves the class of the entity at
    // that place.
    template <class T>
    T* At(int i) const
    {
        CGVPDXFBasicEntity* e = file.m_pEntities;
        while (e && i-- > 0)
            e = e->m_pNext;
        return dynamic_cast<T*>(e);
    }
};

// Checks w as well, which must stay 0. A failing QCOMPARE returns from this helper alone: the test
// is marked as failed, but the calling function goes on with its next line.
void ComparePoint(const CGVPDXFPoint& p, double x, double y, double z = 0.0)
{
    QCOMPARE(p.x, x);
    QCOMPARE(p.y, y);
    QCOMPARE(p.z, z);
    QCOMPARE(p.w, 0.0);
}

} // namespace

void TestDxfEntities::kinds_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("kind");

    // The position in this array is the expected m_kind, from LINE at 0 to HATCH at 22. The order
    // therefore has to follow the kind constants, and the loop bound has to follow the number of
    // names.
    const char* names[] = { "LINE", "POINT", "XLINE", "CIRCLE", "ELLIPSE", "ARC", "TRACE", "SOLID",
                            "TEXT", "MTEXT", "SHAPE", "INSERT", "ATTDEF", "ATTRIB", "POLYLINE",
                            "VERTEX", "SEQEND", "3DFACE", "DIMENSION", "LWPOLYLINE", "SPLINE",
                            "LEADER", "HATCH" };
    for (int i = 0; i < 23; ++i)
        QTest::newRow(names[i]) << QByteArray(names[i]) << i;
}

void TestDxfEntities::kinds()
{
    QFETCH(QByteArray, name);
    QFETCH(int, kind);

    // Three entities go in: the name, its lower-case form and a LINE. The LINE at the end shows
    // that reading goes on after a name that was passed over.
    Drawing d("0|" + name + "|8|L|0|" + name.toLower() + "|0|LINE");
    QCOMPARE(d.result, 1);
    // Names compare case-sensitively: the lower-case one is passed over.
    QCOMPARE(EntityCount(d.file.m_pEntities), 2);
    QCOMPARE(d.file.m_pEntities->m_kind, kind);
    QCOMPARE(d.file.m_pEntities->m_pNext->m_kind, int(DXF_LINE));
}

void TestDxfEntities::commonFields_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("takesAttributes");

    QTest::newRow("LINE") << QByteArray("LINE") << true;
    QTest::newRow("SOLID") << QByteArray("SOLID") << true;
    QTest::newRow("INSERT") << QByteArray("INSERT") << true;
    QTest::newRow("ATTRIB") << QByteArray("ATTRIB") << true;
    QTest::newRow("SHAPE") << QByteArray("SHAPE") << true;
    QTest::newRow("LWPOLYLINE") << QByteArray("LWPOLYLINE") << true;
    QTest::newRow("HATCH") << QByteArray("HATCH") << true;
    QTest::newRow("CIRCLE") << QByteArray("CIRCLE") << true;
    QTest::newRow("ARC") << QByteArray("ARC") << true;
    QTest::newRow("POINT") << QByteArray("POINT") << true;
    QTest::newRow("XLINE") << QByteArray("XLINE") << true;
    QTest::newRow("ELLIPSE") << QByteArray("ELLIPSE") << true;
    QTest::newRow("TEXT") << QByteArray("TEXT") << true;
    QTest::newRow("MTEXT") << QByteArray("MTEXT") << true;
    QTest::newRow("DIMENSION") << QByteArray("DIMENSION") << true;
}

void TestDxfEntities::commonFields()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, takesAttributes);

    // Every value differs from the default checked further down, so a pair that was not read
    // cannot pass unnoticed.
    Drawing d("0|" + name + "|8|Walls|6|DASHED|39|2.5|62|1|67|1|210|0|220|0|230|-1");
    QCOMPARE(d.result, 1);
    const CGVPDXFBasicEntity* e = d.file.m_pEntities;
    QVERIFY(e);
    QCOMPARE(e->m_layer, takesAttributes ? QByteArray("Walls") : QByteArray("0"));
    QCOMPARE(e->m_lineType, takesAttributes ? QByteArray("DASHED") : QByteArray("BYLAYER"));
    QCOMPARE(e->m_thickness, takesAttributes ? 2.5 : 1.0);
    QCOMPARE(e->m_color, takesAttributes ? 1 : 256);
    QCOMPARE(e->m_paperSpace, 1);
    ComparePoint(e->m_extrusion, 0, 0, -1);

    // Without any pairs the defaults remain: layer "0", line type BYLAYER, thickness 1.0, colour
    // 256 (by layer), model space and an extrusion along positive z.
    Drawing bare("0|" + name);
    e = bare.file.m_pEntities;
    QCOMPARE(e->m_layer, QByteArray("0"));
    QCOMPARE(e->m_lineType, QByteArray("BYLAYER"));
    QCOMPARE(e->m_thickness, 1.0);
    QCOMPARE(e->m_color, 256);
    QCOMPARE(e->m_paperSpace, 0);
    ComparePoint(e->m_extrusion, 0, 0, 1);
}

void TestDxfEntities::lineWeightPair()
{
    // 370 has no slot: every kind that takes it reads 0.0, a circle too.
    Drawing d("0|LINE|39|3|370|25|0|CIRCLE|370|50|0|LWPOLYLINE|370|-1");
    QCOMPARE(d.result, 1);
    // The LINE had thickness 3 from its 39 before the 370 came, so the later pair replaces the
    // earlier one. On the circle and the polyline 0.0 replaces the default 1.0; the values 25, 50
    // and -1 make no difference.
    QCOMPARE(d.At<CGVPDXFLineEntity>(0)->m_thickness, 0.0);
    QCOMPARE(d.At<CGVPDXFCircleEntity>(1)->m_thickness, 0.0);
    QCOMPARE(d.At<CGVPDXFLWPolyLineEntity>(2)->m_thickness, 0.0);
}

void TestDxfEntities::geometry()
{
    // The index given to At() below is the position in this string. The entities are chosen to
    // leave out some pairs, so that defaults are checked along with values that were read.
    Drawing d("0|LINE|10|1|20|2|30|3|11|4|21|5|31|6|10|7|"
              "0|POINT|10|-1|20|-2|"
              "0|XLINE|10|1|20|1|11|0.6|21|0.8|"
              "0|CIRCLE|10|20|20|0|40|2|"
              "0|CIRCLE|10|1|"
              "0|ARC|10|1|20|2|40|3|50|30|"
              "0|ELLIPSE|10|5|20|5|11|2|21|0|"
              "0|TRACE|10|0|20|0|11|1|21|0|12|1|22|1|13|0|23|1|"
              "0|3DFACE|10|1|11|2|12|3|13|4|33|9|70|5|"
              "0|POLYLINE|66|1|70|1|40|0.5|41|0.25|10|0|20|0|"
              "0|VERTEX|10|3|20|4|40|2|"
              "0|SEQEND|"
              "0|SHAPE|10|8|20|9|"
              "0|ATTDEF|10|1|20|2|11|3|21|4|1|default|2|TAG");
    QCOMPARE(d.result, 1);
    // VERTEX and SEQEND count as entities of their own: they follow their POLYLINE in the same
    // flat list.
    QCOMPARE(EntityCount(d.file.m_pEntities), 14);

    auto* line = d.At<CGVPDXFLineEntity>(0);
    // The second 10 sets x to 7 and leaves y and z from the earlier pairs, since each pair writes
    // its one coordinate as it arrives.
    ComparePoint(line->m_start, 7, 2, 3);
    ComparePoint(line->m_end, 4, 5, 6);
    ComparePoint(d.At<CGVPDXFPointEntity>(1)->m_location, -1, -2);
    auto* xline = d.At<CGVPDXF_XLineEntity>(2);
    ComparePoint(xline->m_base, 1, 1);
    ComparePoint(xline->m_direction, 0.6, 0.8);
    auto* circle = d.At<CGVPDXFCircleEntity>(3);
    ComparePoint(circle->m_center, 20, 0);
    QCOMPARE(circle->m_radius, 2.0);
    // This circle gave no 40, so the radius is the default 1.0.
    QCOMPARE(d.At<CGVPDXFCircleEntity>(4)->m_radius, 1.0);
    auto* arc = d.At<CGVPDXFArcEntity>(5);
    QCOMPARE(arc->m_kind, int(DXF_ARC));
    QCOMPARE(arc->m_radius, 3.0);
    QCOMPARE(arc->m_startAngle, 30.0);
    // The ARC has no 51, and an end angle that is not given reads as 360.
    QCOMPARE(arc->m_endAngle, 360.0);
    auto* ellipse = d.At<CGVPDXFEllipseEntity>(6);
    ComparePoint(ellipse->m_center, 5, 5);
    ComparePoint(ellipse->m_majorAxis, 2, 0);
    auto* trace = d.At<CGVPDXFTraceEntity>(7);
    // The last digit of the code picks the corner: 12 and 22 fill index 2, 13 and 23 fill index 3.
    ComparePoint(trace->m_corners[2], 1, 1);
    ComparePoint(trace->m_corners[3], 0, 1);
    auto* face = d.At<CGVPDXF3DFaceEntity>(8);
    // The corner gave x by 13 and z by 33 but no 23, so y stays 0.
    ComparePoint(face->m_corners[3], 4, 0, 9);
    QCOMPARE(face->m_invisibleEdges, 5);
    auto* poly = d.At<CGVPDXFPolyLineEntity>(9);
    QCOMPARE(poly->m_flags, 1);
    QCOMPARE(poly->m_startWidth, 0.5);
    QCOMPARE(poly->m_endWidth, 0.25);
    auto* vertex = d.At<CGVPDXFVertexEntity>(10);
    ComparePoint(vertex->m_location, 3, 4);
    QCOMPARE(vertex->m_startWidth, 2.0);
    // The VERTEX has no 41. Its end width stays at -1, which keeps "not given" apart from a real
    // width of 0; the polyline's own 0.25 is not copied in.
    QCOMPARE(vertex->m_endWidth, -1.0);
    QCOMPARE(d.At<CGVPDXFBasicEntity>(11)->m_kind, int(DXF_SEQEND));
    ComparePoint(d.At<CGVPDXFShapeEntity>(12)->m_insert, 8, 9);
    auto* attdef = d.At<CGVPDXFAttDefEntity>(13);
    ComparePoint(attdef->m_insert, 1, 2);
    ComparePoint(attdef->m_second, 3, 4);
}

void TestDxfEntities::lwPolyline_data()
{
    // count is the number as written after 90, while vertices lists what is really stored, four
    // numbers each. The two may differ: a count of 2 followed by one point stores one vertex.
    QTest::addColumn<QByteArray>("pairs");
    QTest::addColumn<int>("count");
    // x, y, z, bulge of every stored vertex
    QTest::addColumn<QVector<double>>("vertices");

    QTest::newRow("three") << QByteArray("90|3|70|1|10|0|20|0|42|0.5|10|1|20|0|10|1|20|1")
                           << 3 << QVector<double>({ 0, 0, 0, 0.5, 1, 0, 0, 0, 1, 1, 0, 0 });
    // Once the counted places are used up, a further 10 writes into the last one. The fourth point
    // (7, 8) replaces (1, 1) at index 2, and its bulge goes there too.
    QTest::newRow("fourth overwrites third")
        << QByteArray("90|3|10|0|20|0|10|1|20|0|10|1|20|1|10|7|20|8|42|0.25")
        << 3 << QVector<double>({ 0, 0, 0, 0, 1, 0, 0, 0, 7, 8, 0, 0.25 });
    // The elevation in 38 is not copied into the vertices, whose z stays 0.
    QTest::newRow("elevation after count") << QByteArray("90|2|38|5|10|1|20|2|10|3|20|4")
                                           << 2 << QVector<double>({ 1, 2, 0, 0, 3, 4, 0, 0 });
    // A vertex begins with its 10. The 42 and 20 that come before it belong to no vertex and are
    // dropped, so the bulge 0.9 does not turn up on the first one.
    QTest::newRow("bulge before first vertex") << QByteArray("90|2|42|0.9|20|5|10|1|20|2")
                                               << 2 << QVector<double>({ 1, 2, 0, 0 });
    QTest::newRow("z of a vertex") << QByteArray("90|1|10|1|20|2|30|3")
                                   << 1 << QVector<double>({ 1, 2, 3, 0 });
    // A count of 0 or below stores no vertices, and the points that follow are passed over. The
    // number itself is still kept as it was read, negative or not.
    QTest::newRow("count 0") << QByteArray("90|0|10|1|20|2") << 0 << QVector<double>();
    QTest::newRow("negative count") << QByteArray("90|-4|10|1|20|2") << -4 << QVector<double>();
    // The lowest int is written as -2147483647 - 1 because the literal 2147483648 does not fit an
    // int, so negating it would not give an int expression.
    QTest::newRow("lowest count") << QByteArray("90|-2147483648|10|1|20|2") << int(-2147483647 - 1) << QVector<double>();
    // Points have no place to go until 90 has been read, so (1, 2) is lost.
    QTest::newRow("vertices before count") << QByteArray("10|1|20|2|90|1|10|3|20|4")
                                           << 1 << QVector<double>({ 3, 4, 0, 0 });
    // A second 90 drops the stored vertices and begins again at the first place. The LEADER
    // further down behaves differently.
    QTest::newRow("second count starts over")
        << QByteArray("90|2|10|1|20|1|10|2|20|2|90|1|10|9|20|9")
        << 1 << QVector<double>({ 9, 9, 0, 0 });
    // This row goes beyond MaxCount, so the reading fails and the vertices column is not compared.
    QTest::newRow("claims far more than given") << QByteArray("90|2147483647|10|1|20|2")
                                                << 2147483647 << QVector<double>({ 1, 2, 0, 0 });
}

void TestDxfEntities::lwPolyline()
{
    QFETCH(QByteArray, pairs);
    QFETCH(int, count);
    QFETCH(QVector<double>, vertices);

    // A count that is too high stops the reading with result 0, but the polyline is already in the
    // list and can be fetched. Negative counts are not above the limit and take the normal path.
    const bool tooMany = count > CGVPDXFGroupReader::MaxCount;
    Drawing d("0|LWPOLYLINE|" + pairs);
    QCOMPARE(d.result, tooMany ? 0 : 1);
    auto* p = d.At<CGVPDXFLWPolyLineEntity>(0);
    QVERIFY(p);
    if (tooMany)
        return;
    QCOMPARE(p->m_vertexCount, count);
    // Compares with the stored vertices and not with m_vertexCount, which holds the claimed
    // number.
    QCOMPARE(p->m_vertices.size() * 4, vertices.size());
    for (int i = 0; i < p->m_vertices.size(); ++i) {
        QCOMPARE(p->m_vertices[i].x, vertices[4 * i]);
        QCOMPARE(p->m_vertices[i].y, vertices[4 * i + 1]);
        QCOMPARE(p->m_vertices[i].z, vertices[4 * i + 2]);
        QCOMPARE(p->m_vertices[i].bulge, vertices[4 * i + 3]);
    }
}

void TestDxfEntities::splineAndLeader()
{
    // The spline counts four control points by 73 and gives five. The first leader counts three
    // vertices and gives four, the second sends its count twice.
    Drawing d("0|SPLINE|70|8|71|3|72|8|73|4|74|0|40|0|40|1|"
              "10|0|20|0|30|5|10|1|20|2|10|3|20|2|10|4|20|0|10|9|20|9|31|7|"
              "0|LEADER|76|3|43|1.5|10|0|20|0|10|5|20|5|10|6|20|5|10|7|20|7|"
              "0|LEADER|76|1|10|1|20|1|76|2|10|2|20|2");
    QCOMPARE(d.result, 1);
    auto* s = d.At<CGVPDXFSplineEntity>(0);
    QCOMPARE(s->m_flags, 8);
    QCOMPARE(s->m_degree, 3);
    QCOMPARE(s->m_controlCount, 4);
    QCOMPARE(s->m_controlPoints.size(), 4);
    ComparePoint(s->m_controlPoints[1], 1, 2);
    // More points than counted overwrite the last; z is not kept.
    ComparePoint(s->m_controlPoints[0], 0, 0);
    ComparePoint(s->m_controlPoints[3], 9, 9);

    auto* l = d.At<CGVPDXFLeaderEntity>(1);
    QCOMPARE(l->m_vertexCount, 3);
    QCOMPARE(l->m_value43, 1.5);
    QCOMPARE(l->m_vertices.size(), 3);
    ComparePoint(l->m_vertices[1], 5, 5);
    // Here the leader differs from the spline above, where a surplus point takes the last place.
    ComparePoint(l->m_vertices[2], 6, 5); // the fourth is passed over

    // A second count makes a fresh array, but the index goes on.
    auto* again = d.At<CGVPDXFLeaderEntity>(2);
    QCOMPARE(again->m_vertexCount, 2);
    QCOMPARE(again->m_vertices.size(), 2);
    // After the count 1, point (1, 1) took index 0. The count 2 brings two new zero points, and
    // (2, 2) goes to index 1, so index 0 stays at the origin.
    ComparePoint(again->m_vertices[0], 0, 0);
    ComparePoint(again->m_vertices[1], 2, 2);
}

void TestDxfEntities::hugeCounts_data()
{
    QTest::addColumn<QByteArray>("pairs");
    QTest::addColumn<int>("result");

    // 10000000 is still accepted, and 10000001 in the SPLINE row is the first number refused. The
    // rows with the lowest int succeed, because a negative count is read as nothing to store.
    QTest::newRow("LWPOLYLINE at bound") << QByteArray("0|LWPOLYLINE|90|10000000|10|1|20|1") << 1;
    QTest::newRow("LWPOLYLINE 2^31-1") << QByteArray("0|LWPOLYLINE|90|2147483647|10|1|20|1") << 0;
    QTest::newRow("SPLINE 73") << QByteArray("0|SPLINE|73|10000001|10|1") << 0;
    QTest::newRow("SPLINE lowest 73") << QByteArray("0|SPLINE|73|-2147483648|10|1|20|1") << 1;
    QTest::newRow("LEADER lowest 76") << QByteArray("0|LEADER|76|-2147483648|10|1|20|1") << 1;
    QTest::newRow("HATCH lowest 93") << QByteArray("0|HATCH|91|1|92|2|93|-2147483648|10|1|20|1") << 1;
    QTest::newRow("LEADER 76") << QByteArray("0|LEADER|76|2000000000|10|1") << 0;
    QTest::newRow("HATCH 91") << QByteArray("0|HATCH|91|2147483647|92|2|93|1") << 0;
    QTest::newRow("HATCH 93") << QByteArray("0|HATCH|91|1|92|2|93|2147483647|10|1|20|1") << 0;
    // In a path made of edges the 93 is not held to the limit, and neither are the knot and
    // control point counts 95 and 96 of a spline edge in the next row. The same 93 in a polyline
    // path, as in the row before, ends the reading.
    QTest::newRow("hatch edges 93 ignored") << QByteArray("0|HATCH|91|1|92|1|93|2147483647|72|1") << 1;
    QTest::newRow("spline edge counts") << QByteArray("0|HATCH|91|1|92|1|93|1|72|4|94|3|95|2147483647|96|2147483647") << 1;
}

void TestDxfEntities::hugeCounts()
{
    QFETCH(QByteArray, pairs);
    QFETCH(int, result);

    // A claimed count reserves nothing: this runs in a few kilobytes.
    Drawing d(pairs + "|0|LINE");
    QCOMPARE(d.result, result);
    // The LINE appended to every row shows whether reading went on. On success it is the second
    // entity; after a refused count the list ends with the entity that carried it.
    QCOMPARE(EntityCount(d.file.m_pEntities), result ? 2 : 1);
}

void TestDxfEntities::texts()
{
    // In a TEXT, codes 1 and 3 write the same field and the last one wins. "second" from the 3
    // replaces "first", and in the next entity "last" replaces both values before it. MTEXT joins
    // its pieces instead.
    Drawing d("0|TEXT|10|1|20|2|11|3|21|4|40|2.5|1|first|3|second|50|30|41|0.8|71|2|72|1|73|3|"
              "0|TEXT|1|one;two|3|x|1|last|"
              "0|TEXT");
    QCOMPARE(d.result, 1);
    auto* t = d.At<CGVPDXFTextEntity>(0);
    QCOMPARE(t->m_kind, int(DXF_TEXT));
    ComparePoint(t->m_insert, 1, 2);
    ComparePoint(t->m_second, 3, 4);
    QCOMPARE(t->m_height, 2.5);
    QCOMPARE(t->m_textBytes, QByteArray("second"));
    QCOMPARE(t->m_rotation, 30.0);
    QCOMPARE(t->m_widthFactor, 0.8);
    QCOMPARE(t->m_generation, 2);
    QCOMPARE(t->m_horzJustify, 1);
    QCOMPARE(t->m_vertJustify, 3);
    QCOMPARE(d.At<CGVPDXFTextEntity>(1)->m_textBytes, QByteArray("last"));
    QCOMPARE(d.At<CGVPDXFTextEntity>(1)->m_text, QString("last"));
    auto* bare = d.At<CGVPDXFTextEntity>(2);
    // An empty TEXT keeps height and width factor 1.0, so it never scales to nothing by default.
    QCOMPARE(bare->m_height, 1.0);
    QCOMPARE(bare->m_widthFactor, 1.0);
    QCOMPARE(bare->m_textBytes, QByteArray());
}

void TestDxfEntities::mtextChunks()
{
    const QByteArray a(250, 'a');
    const QByteArray b(40, 'b');
    Drawing d("0|MTEXT|10|5|20|6|11|0|21|1|40|3|3|" + a + "|1|" + b + "|71|7");
    QCOMPARE(d.result, 1);
    auto* m = d.At<CGVPDXFMTextEntity>(0);
    QCOMPARE(m->m_kind, int(DXF_MTEXT));
    // The 250 characters from code 3 and the 40 from code 1 are joined in m_text. m_textBytes is
    // overwritten by each piece and ends up with the last one alone.
    QCOMPARE(m->m_text.size(), 290);
    QCOMPARE(m->m_text, QString::fromLatin1(a + b));
    QCOMPARE(m->m_textBytes, b);
    ComparePoint(m->m_second, 0, 1);
    // MTEXT puts its 71 into the same field that TEXT uses for its generation flags.
    QCOMPARE(m->m_generation, 7);

    // Characters outside ASCII keep themselves in the common text, chunk
    // boundaries included; the byte form stays Latin-1 with "?".
    const QString ue = QString::fromUtf8("\xC3\x9C");
    const QString pump = QString::fromUtf8("\xE6\xB3\xB5");
    // The literal is split before "ber" because a hex escape takes every hex digit that follows,
    // and b and e are hex digits. The version AC1024 makes the reader take the bytes as UTF-8.
    Drawing utf8("0|MTEXT|3|\xC3\x9C" "ber|1|\xE6\xB3\xB5 \xC3\x9C", "9|$ACADVER|1|AC1024");
    auto* u = utf8.At<CGVPDXFMTextEntity>(0);
    QCOMPARE(u->m_text, ue + "ber" + pump + " " + ue);
    // The first piece is gone from the byte form. In the second, the Chinese character has no
    // Latin-1 code and becomes "?", while the U with diaeresis becomes the single byte DC.
    QCOMPARE(u->m_textBytes, QByteArray("? \xDC"));

    // With the older version the bytes are decoded by the code page from the header: DC is the
    // same letter in ANSI_1252, and the byte form comes back unchanged.
    Drawing r12("0|MTEXT|1|\xDC" "ber", "9|$ACADVER|1|AC1009|9|$DWGCODEPAGE|3|ANSI_1252");
    QCOMPARE(r12.At<CGVPDXFMTextEntity>(0)->m_text, ue + "ber");
    QCOMPARE(r12.At<CGVPDXFMTextEntity>(0)->m_textBytes, QByteArray("\xDC" "ber"));
}

void TestDxfEntities::insertAndAttrib()
{
    // The ATTRIB that belongs to the first INSERT follows it as a separate entity, and SEQEND
    // closes the group. The second INSERT gives only a block name, so that its defaults can be
    // checked.
    Drawing d("0|INSERT|66|1|2|Pump|10|100|20|50|41|2|42|3|43|4|50|90|70|5|71|6|44|10|45|10|"
              "0|ATTRIB|10|1|20|2|11|3|21|4|40|2.5|1|P-101|2|TAG|50|15|41|0.9|70|1|71|2|72|3|74|2|"
              "0|SEQEND|0|INSERT|2|Valve");
    QCOMPARE(d.result, 1);
    auto* ins = d.At<CGVPDXFInsertEntity>(0);
    QCOMPARE(ins->m_blockName, QByteArray("Pump"));
    ComparePoint(ins->m_insert, 100, 50);
    QCOMPARE(ins->m_scaleX, 2.0);
    QCOMPARE(ins->m_scaleY, 3.0);
    QCOMPARE(ins->m_scaleZ, 4.0);
    QCOMPARE(ins->m_rotation, 90.0);
    auto* att = d.At<CGVPDXFAttribEntity>(1);
    ComparePoint(att->m_insert, 1, 2);
    ComparePoint(att->m_second, 3, 4);
    QCOMPARE(att->m_height, 2.5);
    QCOMPARE(att->m_valueBytes, QByteArray("P-101"));
    QCOMPARE(att->m_text, QString("P-101"));
    QCOMPARE(att->m_rotation, 15.0);
    QCOMPARE(att->m_widthFactor, 0.9);
    QCOMPARE(att->m_flags, 1);
    QCOMPARE(att->m_generation, 2);
    QCOMPARE(att->m_horzJustify, 3);
    // The vertical alignment of an ATTRIB comes from 74, where a TEXT has it in 73.
    QCOMPARE(att->m_vertJustify, 2);
    QCOMPARE(d.At<CGVPDXFBasicEntity>(2)->m_kind, int(DXF_SEQEND));
    auto* plain = d.At<CGVPDXFInsertEntity>(3);
    // An INSERT without scale pairs has factor 1 on each axis.
    QCOMPARE(plain->m_scaleX, 1.0);
    QCOMPARE(plain->m_scaleY, 1.0);
    QCOMPARE(plain->m_scaleZ, 1.0);
    QCOMPARE(plain->m_rotation, 0.0);
}

void TestDxfEntities::dimension()
{
    Drawing d("0|DIMENSION|2|*D1|70|33|10|1|20|2|13|3|23|4|14|5|24|6|15|7|25|8|16|9|26|10|"
              "50|90|1|<> mm|62|1|8|Dims");
    QCOMPARE(d.result, 1);
    auto* dim = d.At<CGVPDXFDimensionEntity>(0);
    // 33 is 32 + 1: the 32 is a flag added to the type, and what is kept is the type 1. The value
    // 6 in the second drawing has no such flag and stays 6.
    QCOMPARE(dim->m_dimType, 1);
    QCOMPARE(dim->m_blockName, QByteArray("*D1"));
    ComparePoint(dim->m_defPoint, 1, 2);
    ComparePoint(dim->m_point13, 3, 4);
    ComparePoint(dim->m_point14, 5, 6);
    ComparePoint(dim->m_point15, 7, 8);
    ComparePoint(dim->m_point16, 9, 10);
    QCOMPARE(dim->m_rotation, 90.0);
    // The "<>" that stands for the measured value is kept as written; it is not filled in while
    // reading.
    QCOMPARE(dim->m_dimText, QString("<> mm"));
    // Colour and layer come after the dimension's own pairs here, so the common fields do not
    // depend on their place in the entity.
    QCOMPARE(dim->m_color, 1);
    QCOMPARE(dim->m_layer, QByteArray("Dims"));

    // The dimension text keeps its characters too.
    Drawing utf8("0|DIMENSION|70|6|1|\xE6\xB3\xB5", "9|$ACADVER|1|AC1027");
    QCOMPARE(utf8.At<CGVPDXFDimensionEntity>(0)->m_dimType, 6);
    QCOMPARE(utf8.At<CGVPDXFDimensionEntity>(0)->m_dimText, QString::fromUtf8("\xE6\xB3\xB5"));
}

void TestDxfEntities::hatchPaths()
{
    // The first path has 92 = 7, which includes the polyline bit 2; the second has 92 = 1 and is
    // made of edges. The pairs after 75 belong to the hatch again.
    Drawing d("0|HATCH|8|Fill|10|0|20|0|30|0|210|0|220|0|230|1|2|SOLID|70|1|71|0|91|2|"
              "92|7|72|0|73|1|93|4|10|0|20|0|10|10|20|0|10|10|20|10|10|0|20|10|97|0|"
              "92|1|93|2|72|1|10|0|20|0|11|5|21|0|72|2|10|5|20|5|40|5|50|0|51|90|73|1|97|0|"
              "75|0|76|1|98|1|10|50|20|60|62|3");
    QCOMPARE(d.result, 1);
    auto* h = d.At<CGVPDXFHatchEntity>(0);
    QVERIFY(h);
    QCOMPARE(h->m_layer, QByteArray("Fill"));
    // The 62 comes last, after both paths and the seed point, and still reaches the hatch.
    QCOMPARE(h->m_color, 3);
    QCOMPARE(h->m_solidFill, 1);
    QCOMPARE(h->m_pathCount, 2);
    QCOMPARE(h->m_paths.size(), 2);

    CGVPDXFBoundaryPath* poly = h->m_paths[0];
    QVERIFY(poly->m_isPolyline);
    QCOMPARE(poly->m_flags, 7);
    QCOMPARE(poly->m_vertexCount, 4);
    QCOMPARE(poly->m_vertices.size(), 4);
    ComparePoint(poly->m_vertices[2], 10, 10);
    // In a polyline path 72 tells whether bulges follow and is not an edge type, so its 0 must not
    // create an edge.
    QVERIFY(poly->m_edges.isEmpty());

    CGVPDXFBoundaryPath* edges = h->m_paths[1];
    QVERIFY(!edges->m_isPolyline);
    QCOMPARE(edges->m_flags, 1);
    QCOMPARE(edges->m_edges.size(), 2);
    auto* line = dynamic_cast<CGVPDXFEdgeTypeLine*>(edges->m_edges[0]);
    QVERIFY(line);
    QCOMPARE(line->m_type, 1);
    ComparePoint(line->m_end, 5, 0);
    // In an edge path each 72 opens a new edge of the given type, and the pairs after it go to
    // that edge. Both edges use 10 and 20, once as a start point and once as a centre.
    auto* arc = dynamic_cast<CGVPDXFEdgeTypeCircularArc*>(edges->m_edges[1]);
    QVERIFY(arc);
    ComparePoint(arc->m_center, 5, 5);
    QCOMPARE(arc->m_radius, 5.0);
    QCOMPARE(arc->m_endAngle, 90.0);
    QCOMPARE(arc->m_counterClockwise, 1);
    // The seed point after 98 reached no path.
    ComparePoint(line->m_start, 0, 0);
}

void TestDxfEntities::hatchEdgeRouting()
{
    // The same codes change meaning with the edge: 11 and 21 are the major axis of the ellipse but
    // the end of the line, and 40 is a ratio for the ellipse but a knot for the spline.
    Drawing d("0|HATCH|91|1|92|0|93|4|"
              "72|3|10|1|20|2|11|3|21|0|40|0.5|50|0|51|180|73|0|"
              "72|1|10|4|20|4|11|6|21|7|"
              "72|4|94|3|73|0|74|0|95|8|96|4|40|0|40|0|40|1|42|1|10|99|20|99|11|98|21|98|"
              "72|9|"
              "75|1");
    QCOMPARE(d.result, 1);
    auto* h = d.At<CGVPDXFHatchEntity>(0);
    QCOMPARE(h->m_paths.size(), 1);
    CGVPDXFBoundaryPath* path = h->m_paths[0];
    QVERIFY(!path->m_isPolyline);
    // 72 = 9 makes no edge.
    QCOMPARE(path->m_edges.size(), 3);
    auto* ell = dynamic_cast<CGVPDXFEdgeTypeEllipticalArc*>(path->m_edges[0]);
    QVERIFY(ell);
    ComparePoint(ell->m_center, 1, 2);
    ComparePoint(ell->m_majorAxis, 3, 0);
    QCOMPARE(ell->m_ratio, 0.5);
    QCOMPARE(ell->m_endAngle, 180.0);
    auto* line = dynamic_cast<CGVPDXFEdgeTypeLine*>(path->m_edges[1]);
    QVERIFY(line);
    ComparePoint(line->m_start, 4, 4);
    ComparePoint(line->m_end, 6, 7);
    auto* spline = dynamic_cast<CGVPDXFEdgeTypeSpline*>(path->m_edges[2]);
    QVERIFY(spline);
    QCOMPARE(spline->m_degree, 3);
    // The knot and control point counts are kept, although only three knots and one point follow.
    QCOMPARE(spline->m_knotCount, 8);
    QCOMPARE(spline->m_controlCount, 4);
    // The spline's knots, weights and points changed nothing else.
    ComparePoint(line->m_end, 6, 7);
    // The spline's last pairs, 10 = 99 and 11 = 98, would show up here or in the line's end if
    // they were written into an earlier edge.
    ComparePoint(ell->m_majorAxis, 3, 0);
}

void TestDxfEntities::hatchCounts()
{
    // Three hatches: one that announces no paths, one whose path has a surplus vertex and is
    // followed by a second 92 beyond the count, and one with path pairs ahead of its first 92.
    Drawing d("0|HATCH|91|0|92|2|93|1|10|1|20|1|"
              "0|HATCH|91|1|92|2|93|3|10|1|20|1|10|2|20|2|10|3|20|3|10|4|20|4|92|2|93|1|10|9|20|9|"
              "0|HATCH|91|1|93|2|10|1|20|1|92|2|93|1|10|5|20|6");
    QCOMPARE(d.result, 1);
    // With 91 = 0 the 92 opens no path, and the vertex after it has nowhere to go.
    QCOMPARE(d.At<CGVPDXFHatchEntity>(0)->m_paths.size(), 0);
    // The 4th vertex is passed over; pairs after the last path are the hatch's.
    auto* h = d.At<CGVPDXFHatchEntity>(1);
    // 91 announced one path, so the second 92 opens none, and (9, 9) does not reach the finished
    // path.
    QCOMPARE(h->m_paths.size(), 1);
    QCOMPARE(h->m_paths[0]->m_vertices.size(), 3);
    ComparePoint(h->m_paths[0]->m_vertices[2], 3, 3);
    // Path pairs before the first 92 are the hatch's own.
    auto* early = d.At<CGVPDXFHatchEntity>(2);
    QCOMPARE(early->m_paths.size(), 1);
    // The early 93 = 2 and the point (1, 1) leave no trace in the path, which takes its own count
    // of 1 and the point (5, 6).
    QCOMPARE(early->m_paths[0]->m_vertices.size(), 1);
    ComparePoint(early->m_paths[0]->m_vertices[0], 5, 6);
}

void TestDxfEntities::unknownEntities()
{
    // The pairs of an entity that is passed over must be passed over with it. If the IMAGE's 10
    // went to the entity before it, the first LINE would read 5 instead of 1.
    Drawing d("0|LINE|10|1|0|3DSOLID|1|data|8|X|0|IMAGE|10|5|0|LINE|10|2|0|line|10|3");
    QCOMPARE(d.result, 1);
    QCOMPARE(EntityCount(d.file.m_pEntities), 2);
    QCOMPARE(d.At<CGVPDXFLineEntity>(0)->m_start.x, 1.0);
    QCOMPARE(d.At<CGVPDXFLineEntity>(1)->m_start.x, 2.0);
}

void TestDxfEntities::endBlkEndsEntities()
{
    // ENDBLK closes a block's entity list and has the same effect here: the LINE after it is not
    // read, and the result is still a success.
    Drawing d("0|LINE|10|1|0|ENDBLK|0|LINE|10|2");
    QCOMPARE(d.result, 1);
    QCOMPARE(EntityCount(d.file.m_pEntities), 1);
}

// Reading needs no window system, so the test runs with a plain core application.
QTEST_GUILESS_MAIN(TestDxfEntities)
#include "tst_dxfentities.moc"
