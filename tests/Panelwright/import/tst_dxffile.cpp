/*
 * Feeds small drawings, written out as strings, to CGVPDXFFile and checks the result, the error
 * message, the records and the extents. The strings hold group codes and values with bars between
 * them; DxfLines makes lines of them, and Blocks, Header and DxfEntities wrap them into sections
 * that are joined in file order. ReadDxf runs the read, after which the tests walk the linked
 * lists hanging from the file object. readerStopsOnCodeZero differs: it calls the section readers
 * one after another on a single group reader.
 */
#include "Panelwright/import/gvpdxfentities.h"
#include "Panelwright/import/gvpdxffile.h"
#include "Panelwright/import/gvpdxfgroupreader.h"
#include "Panelwright/import/gvpdxftextentities.h"

#include "dxftestutil.h"

#include <QtTest/QtTest>

// The class holds no state and each test builds its own CGVPDXFFile, so the slots can run alone or
// in any order.
class TestDxfFile : public QObject
{
    Q_OBJECT

private slots:
    void workedFile_data();
    void workedFile();
    void failedReads_data();
    void failedReads();
    void unusedHugeValuesPassedOver();
    void sectionsPassedOver();
    void headerExtents_data();
    void headerExtents();
    void computedExtents_data();
    void computedExtents();
    void blocks();
    void readerStopsOnCodeZero();
    void selfInsertingBlocks_data();
    void selfInsertingBlocks();
    void readAgain();
    void skippedKinds();
};

namespace {

// Makes a section without an EOF pair, so something that ends the drawing, such as DxfEntities,
// has to follow. The argument must not end in a bar, because one is added here.
QByteArray Blocks(const QByteArray& compact)
{
    return DxfLines("0|SECTION|2|BLOCKS|" + compact + "|0|ENDSEC");
}

QByteArray Header(const QByteArray& compact)
{
    return DxfLines("0|SECTION|2|HEADER|" + compact + "|0|ENDSEC");
}

// Expects six numbers, the lower corner before the upper. A failing QCOMPARE leaves only this
// helper: the test is marked as failed, but its caller runs on.
void CompareBox(const CGVPDXFBox& box, const QVector<double>& expected)
{
    QCOMPARE(box.m_min.x, expected[0]);
    QCOMPARE(box.m_min.y, expected[1]);
    QCOMPARE(box.m_min.z, expected[2]);
    QCOMPARE(box.m_max.x, expected[3]);
    QCOMPARE(box.m_max.y, expected[4]);
    QCOMPARE(box.m_max.z, expected[5]);
}

} // namespace

void TestDxfFile::workedFile_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("result");

    const QByteArray body = "0|SECTION|2|ENTITIES|0|LINE|10|1|20|2|11|3|21|4|0|ENDSEC";
    // The same line entity is read in every row, so only the ending of the drawing decides the
    // result: 1 when the EOF pair was reached, 0 when it was not.
    QTest::newRow("without EOF") << DxfLines(body) << 0;
    QTest::newRow("with EOF") << DxfLines(body + "|0|EOF") << 1;
    QTest::newRow("CRLF with EOF") << DxfLines(body + "|0|EOF").replace("\n", "\r\n") << 1;
    // Cuts the last line feed, so the final value is ended by the end of the data.
    QTest::newRow("EOF without line end") << DxfLines(body + "|0|EOF").chopped(1) << 1;
}

void TestDxfFile::workedFile()
{
    QFETCH(QByteArray, data);
    QFETCH(int, result);

    CGVPDXFFile file;
    QCOMPARE(ReadDxf(file, data), result);
    // What was read before a failure is kept.
    QCOMPARE(EntityCount(file.m_pEntities), 1);
    // The cast gives null for any other kind of record, so it is checked before the coordinates
    // are read.
    auto* line = dynamic_cast<CGVPDXFLineEntity*>(file.m_pEntities);
    QVERIFY(line);
    QCOMPARE(line->m_start.x, 1.0);
    QCOMPARE(line->m_start.y, 2.0);
    QCOMPARE(line->m_end.x, 3.0);
    QCOMPARE(line->m_end.y, 4.0);
    // Extents are computed only after a good read.
    QCOMPARE(file.m_extents.m_empty, result == 0);
}

void TestDxfFile::failedReads_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("said");

    QTest::newRow("empty") << QByteArray() << "The drawing ends after line 0, before its EOF pair.";
    QTest::newRow("not DXF") << QByteArray("<svg xmlns='http://www.w3.org/2000/svg'/>\n")
                             << "Line 1 of the drawing is not a group code.";
    // The length is given because the data ends in a zero byte, at which a plain C string would
    // stop: 18 characters, CR, LF and two more bytes make 22.
    QTest::newRow("binary DXF") << QByteArray("AutoCAD Binary DXF\r\n\x1a\x00", 22)
                                << "Line 1 of the drawing is not a group code.";
    QTest::newRow("SECTION then comment") << DxfLines("999|made here|0|SECTION|999|note|2|ENTITIES|0|ENDSEC|0|EOF")
                                          << "Line 5 of the drawing should name a section.";
    QTest::newRow("SECTION then 5") << DxfLines("0|SECTION|5|1A|0|ENDSEC|0|EOF")
                                    << "Line 3 of the drawing should name a section.";
    QTest::newRow("SECTION at end") << DxfLines("0|SECTION") << "The drawing ends after line 2, before its EOF pair.";
    QTest::newRow("bad value") << DxfEntities("0|LINE|10|1,5") << "Line 8 of the drawing is not a number.";
    QTest::newRow("code out of range") << DxfEntities("0|LINE|1080|x")
                                       << "Line 7 of the drawing holds the group code 1080, which no drawing uses.";
    // Keywords are matched by case: "eof" is passed over as an ordinary pair, and the data ends
    // after its eight lines.
    QTest::newRow("eof lower case") << DxfLines("0|SECTION|2|ENTITIES|0|ENDSEC|0|eof")
                                    << "The drawing ends after line 8, before its EOF pair.";
    // Numbers the drawing's records use keep their bound.
    QTest::newRow("coordinate beyond 1e20") << DxfEntities("0|LINE|10|1|20|2e21")
                                             << "Line 10 of the drawing holds 2e21, beyond 1e+20, the largest size a drawing may use.";
    QTest::newRow("radius beyond 1e20") << DxfEntities("0|CIRCLE|40|1e300")
                                         << "Line 8 of the drawing holds 1e300, beyond 1e+20, the largest size a drawing may use.";
    // 4294967301 is 2^32 + 5. Cut to 32 bits it would be a believable count of 5, so it has to be
    // refused and not wrapped.
    QTest::newRow("count beyond 32 bits") << DxfEntities("0|LWPOLYLINE|90|4294967301")
                                           << "Line 8 of the drawing holds 4294967301, beyond the whole numbers of 32 bits a drawing may use.";
    QTest::newRow("viewport height beyond 1e20")
        << DxfLines("0|SECTION|2|TABLES|0|TABLE|2|VPORT|0|VPORT|2|*ACTIVE|40|5e99|0|ENDTAB|0|ENDSEC|0|EOF")
        << "Line 14 of the drawing holds 5e99, beyond 1e+20, the largest size a drawing may use.";
}

// The whole message is compared, so a change of wording in the reader has to be made in the rows
// too.
void TestDxfFile::failedReads()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, said);

    CGVPDXFFile file;
    QCOMPARE(ReadDxf(file, data), 0);
    QVERIFY(file.m_extents.m_empty);
    QCOMPARE(file.m_error, said);
}

// Numbers past the bound where nothing of the import reads them, header
// variables or an entity's extended data, are passed over.
void TestDxfFile::unusedHugeValuesPassedOver()
{
    // The values pass their bounds in different ways: -1e400 does not fit a double at all, while
    // 99999999999 and 4294967296 do not fit 32 bits. The circle after the extended data shows that
    // reading goes on in step.
    CGVPDXFFile file;
    const QByteArray data = DxfLines("0|SECTION|2|HEADER|9|$PSVPSCALE|40|8.44e+162|9|$EXTMIN|10|0|20|0|30|0|"
                                     "9|$EXTMAX|10|10|20|10|30|0|9|$USERR1|40|-1e400|9|$USERI1|70|99999999999|0|ENDSEC|"
                                     "0|SECTION|2|ENTITIES|0|LINE|10|1|20|2|11|3|21|4|1001|APP|1040|1e300|"
                                     "1071|4294967296|0|CIRCLE|"
                                     "10|5|20|5|40|2|0|ENDSEC|0|EOF");
    QCOMPARE(ReadDxf(file, data), 1);
    QVERIFY2(file.m_error.isEmpty(), qPrintable(file.m_error));
    QCOMPARE(EntityCount(file.m_pEntities), 2);
    // This is the header's box. The entities alone would give (1, 2) to (7, 7), so the huge
    // variables around $EXTMIN and $EXTMAX have not made the reader drop them.
    CompareBox(file.m_extents, { 0, 0, 0, 10, 10, 0 });
    QCOMPARE(static_cast<CGVPDXFLineEntity*>(file.m_pEntities)->m_end.y, 4.0);
    QCOMPARE(static_cast<CGVPDXFCircleEntity*>(file.m_pEntities->m_pNext)->m_radius, 2.0);
}

// Each LINE has its own x, which tells where a wrongly read one came from: 9 from the section
// named "Entities", whose case does not match, and 8 from OBJECTS. Only the one with 1 may arrive.
void TestDxfFile::sectionsPassedOver()
{
    CGVPDXFFile file;
    const QByteArray data = DxfLines("999|comment|0|SECTION|2|CLASSES|0|CLASS|1|ACDBDICTIONARYWDFLT|0|ENDSEC|"
                                     "0|SECTION|2|Entities|0|LINE|10|9|0|ENDSEC|"
                                     "0|SECTION|2|OBJECTS|0|DICTIONARY|5|C|3|ACAD_GROUP|0|LINE|10|8|0|ENDSEC|"
                                     "0|SECTION|2|THUMBNAILIMAGE|90|3|310|ABCDEF|0|ENDSEC")
                             + DxfEntities("0|LINE|10|1");
    QCOMPARE(ReadDxf(file, data), 1);
    QCOMPARE(EntityCount(file.m_pEntities), 1);
    QCOMPARE(static_cast<CGVPDXFLineEntity*>(file.m_pEntities)->m_start.x, 1.0);
}

void TestDxfFile::headerExtents_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QByteArray>("entities");
    QTest::addColumn<QVector<double>>("box");

    // The entities' own box is (0, -2, 0)-(22, 5, 0).
    const QByteArray lineAndCircle = "0|LINE|10|0|20|0|11|10|21|5|0|CIRCLE|10|20|20|0|40|2";
    // The circle at (20, 0) with radius 2 reaches from x 18 to 22 and y -2 to 2; the line from (0,
    // 0) to (10, 5) adds the left and upper sides.
    const QVector<double> entitiesBox({ 0, -2, 0, 22, 5, 0 });
    const QByteArray unset = "9|$EXTMIN|10|1e20|20|1e20|30|1e20|9|$EXTMAX|10|-1e20|20|-1e20|30|-1e20";
    // The header's box is taken as given, though it is larger than the entities'. The $LIMMIN
    // after it uses the same codes 10 and 20 and must not change it.
    QTest::newRow("given")
        << QByteArray("9|$ACADVER|1|AC1015|9|$EXTMIN|10|-5|20|-6|30|0|9|$EXTMAX|10|100|20|50|30|2|9|$LIMMIN|10|0|20|0")
        << lineAndCircle << QVector<double>({ -5, -6, 0, 100, 50, 2 });
    // $INSBASE leaves 7 under code 30, and the extents that follow have no code 30. Their z must
    // be 0 and not the 7 read earlier.
    QTest::newRow("2D, stale slots zeroed")
        << QByteArray("9|$INSBASE|10|7|20|7|30|7|9|$EXTMIN|10|1|20|2|9|$EXTMAX|10|3|20|4|0|ENDSEC")
        << lineAndCircle << QVector<double>({ 1, 2, 0, 3, 4, 0 });
    QTest::newRow("none") << QByteArray("9|$ACADVER|1|AC1009") << lineAndCircle << entitiesBox;
    // Extents that say nothing of the drawing leave it to the entities.
    QTest::newRow("unset 1e20 pair") << unset << lineAndCircle << entitiesBox;
    // A line without coordinates lies at the origin and still counts as an entity, so the box has
    // no size but is not the fallback of the next row.
    QTest::newRow("unset 1e20 pair, a line of no length") << unset << QByteArray("0|LINE|8|0")
                                                  << QVector<double>({ 0, 0, 0, 0, 0, 0 });
    // With neither usable extents nor an entity to measure, the box becomes -1 to 1 on each axis.
    QTest::newRow("unset 1e20 pair, nothing that counts") << unset << QByteArray("0|SEQEND")
                                                          << QVector<double>({ -1, -1, -1, 1, 1, 1 });
    QTest::newRow("unset 1e10 pair")
        << QByteArray("9|$EXTMIN|10|1e10|20|1e10|30|0|9|$EXTMAX|10|-1e10|20|-1e10|30|0") << lineAndCircle
        << entitiesBox;
    // Unlike the 1e20 pair, these corners are kept when no entity counts, with the lower and upper
    // values put in order.
    QTest::newRow("unset 1e10 pair, nothing that counts")
        << QByteArray("9|$EXTMIN|10|1e10|20|1e10|30|0|9|$EXTMAX|10|-1e10|20|-1e10|30|0") << QByteArray("0|SEQEND")
        << QVector<double>({ -1e10, -1e10, 0, 1e10, 1e10, 0 });
    // One inverted axis is enough to set the header's box aside, even though y is in order.
    QTest::newRow("inverted in x only")
        << QByteArray("9|$EXTMIN|10|50|20|-6|30|0|9|$EXTMAX|10|-50|20|50|30|0") << lineAndCircle << entitiesBox;
    QTest::newRow("inverted beyond 1e20")
        << QByteArray("9|$EXTMIN|10|1e300|20|1e300|30|1e300|9|$EXTMAX|10|-1e300|20|-1e300|30|-1e300")
        << lineAndCircle << entitiesBox;
    QTest::newRow("both at the origin")
        << QByteArray("9|$EXTMIN|10|0|20|0|30|0|9|$EXTMAX|10|0|20|0|30|0") << lineAndCircle << entitiesBox;
    // The box is 40 wide, but y is 3 at both corners; a header box without height is not used
    // while there are entities.
    QTest::newRow("a line, no height")
        << QByteArray("9|$EXTMIN|10|0|20|3|30|0|9|$EXTMAX|10|40|20|3|30|0") << lineAndCircle << entitiesBox;
    QTest::newRow("only EXTMAX") << QByteArray("9|$EXTMAX|10|3|20|4|30|5") << lineAndCircle << entitiesBox;
    // A single point gives a box without size, which is accepted when it comes from the entities.
    QTest::newRow("both at the origin, one point")
        << QByteArray("9|$EXTMIN|10|0|20|0|30|0|9|$EXTMAX|10|0|20|0|30|0") << QByteArray("0|POINT|10|5|20|6")
        << QVector<double>({ 5, 6, 0, 5, 6, 0 });
    // With nothing to measure, the header's zeros stay, and not the -1 to 1 box of the unset pair.
    QTest::newRow("both at the origin, nothing that counts")
        << QByteArray("9|$EXTMIN|10|0|20|0|30|0|9|$EXTMAX|10|0|20|0|30|0") << QByteArray("0|SEQEND")
        << QVector<double>({ 0, 0, 0, 0, 0, 0 });
}

void TestDxfFile::headerExtents()
{
    QFETCH(QByteArray, header);
    QFETCH(QByteArray, entities);
    QFETCH(QVector<double>, box);

    CGVPDXFFile file;
    QCOMPARE(ReadDxf(file, Header(header) + DxfEntities(entities)), 1);
    // Every row must end with a filled box, the fallback ones included.
    QVERIFY(!file.m_extents.m_empty);
    CompareBox(file.m_extents, box);
}

void TestDxfFile::computedExtents_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<QVector<double>>("box");

    // The base point (1, 1) is subtracted when the block is placed, so its line from (1, 1) to (2,
    // 3) counts as (0, 0) to (1, 2).
    const QByteArray blockB = Blocks("0|BLOCK|2|B|70|0|10|1|20|1|30|0|3|B|0|LINE|10|1|20|1|11|2|21|3|0|ENDBLK");
    QTest::newRow("line and circle") << DxfEntities("0|LINE|10|0|20|0|11|10|21|5|0|CIRCLE|10|20|20|0|40|2")
                                     << false << QVector<double>({ 0, -2, 0, 22, 5, 0 });
    // The far end is (2 - 1) * 2 + 100 = 102 in x and (3 - 1) * 2 = 4 in y.
    QTest::newRow("insert scaled") << blockB + DxfEntities("0|INSERT|2|B|10|100|20|0|41|2|42|2")
                                   << false << QVector<double>({ 100, 0, 0, 102, 4, 0 });
    // The expected box is that of the row above: the rotation has no part in measuring an insert.
    QTest::newRow("insert rotated") << blockB + DxfEntities("0|INSERT|2|B|10|100|20|0|41|2|42|2|50|90")
                                    << false << QVector<double>({ 100, 0, 0, 102, 4, 0 });
    // Block names are matched by case, so "b" finds nothing. Such an insert adds nothing to the
    // box, not even its own point at x 100.
    QTest::newRow("insert of missing block") << blockB + DxfEntities("0|INSERT|2|b|10|100|0|POINT|10|1|20|1")
                                             << false << QVector<double>({ 1, 1, 0, 1, 1, 0 });
    // A dimension is measured by its block, placed at the origin; its own point (50, 50) does not
    // count.
    QTest::newRow("dimension block") << blockB + DxfEntities("0|DIMENSION|2|B|10|50|20|50")
                                     << false << QVector<double>({ 0, 0, 0, 1, 2, 0 });
    // The box stays empty although the read succeeds. The corners 0 and 1 are what an empty box
    // holds, so m_empty has to be asked before they are used.
    QTest::newRow("nothing that counts") << DxfEntities("0|POLYLINE|10|5|20|5|0|SEQEND|0|HATCH|91|1|92|2|93|1|10|4|20|4|0|LEADER|76|1|10|3|20|3")
                                         << true << QVector<double>({ 0, 0, 0, 1, 1, 1 });
    QTest::newRow("arc by its circle") << DxfEntities("0|ARC|10|0|20|0|40|1|50|0|51|10")
                                       << false << QVector<double>({ -1, -1, 0, 1, 1, 0 });
    // Measured from the centre (1, 1) to the end of the major axis at (1 - 3, 1 + 2) = (-2, 3),
    // not around the whole curve.
    QTest::newRow("ellipse") << DxfEntities("0|ELLIPSE|10|1|20|1|11|-3|21|2")
                             << false << QVector<double>({ -2, 1, 0, 1, 3, 0 });
    // A second point that is not given stays at the origin and counts, which stretches the box
    // from there to (5, 6).
    QTest::newRow("text without second point") << DxfEntities("0|TEXT|10|5|20|6|1|T")
                                                << false << QVector<double>({ 0, 0, 0, 5, 6, 0 });
    // The upper z is 4, from the code 30 of the lwpolyline; the 5 given with the spline's control
    // point does not reach the box.
    QTest::newRow("lwpolyline and spline") << DxfEntities("0|LWPOLYLINE|90|2|10|-1|20|2|30|4|10|3|20|3|"
                                                          "0|SPLINE|73|1|10|9|20|-9|30|5")
                                           << false << QVector<double>({ -1, -9, 0, 9, 3, 4 });
    QTest::newRow("solid and vertex") << DxfEntities("0|SOLID|10|1|20|1|11|2|21|1|12|1|22|2|13|2|23|2|0|VERTEX|10|-4|20|0")
                                      << false << QVector<double>({ -4, 0, 0, 2, 2, 0 });
}

void TestDxfFile::computedExtents()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, empty);
    QFETCH(QVector<double>, box);

    CGVPDXFFile file;
    QCOMPARE(ReadDxf(file, data), 1);
    QCOMPARE(file.m_extents.m_empty, empty);
    CompareBox(file.m_extents, box);
}

void TestDxfFile::blocks()
{
    CGVPDXFFile file;
    const QByteArray data = Blocks("0|BLOCK|8|0|2|Pump|70|2|10|1|20|2|30|3|3|Pump|1||"
                                   "0|ATTDEF|10|0|20|0|1|x|2|TAG|0|CIRCLE|40|4|0|ENDBLK|8|0|"
                                   "0|BLOCK|2|Empty|0|ENDBLK|"
                                   "0|BLOCK|2|Pump|0|LINE|0|ENDBLK")
                            + DxfEntities("0|INSERT|2|Pump");
    QCOMPARE(ReadDxf(file, data), 1);
    QStringList names;
    for (CGVPDXFBlock* b = file.m_blocks.m_pBlocks; b; b = b->m_pNext)
        names << QString::fromLatin1(b->m_name);
    // Blocks keep the order of the file, and a repeated name is kept as a second block.
    QCOMPARE(names, QStringList({ "Pump", "Empty", "Pump" }));
    CGVPDXFBlock* pump = file.m_blocks.FindBlock("Pump");
    // Of two blocks with one name the first is found. The second holds a single line, so the count
    // of 2 below would show a mix-up.
    QCOMPARE(pump, file.m_blocks.m_pBlocks);
    QCOMPARE(pump->m_base.x, 1.0);
    QCOMPARE(pump->m_base.y, 2.0);
    QCOMPARE(pump->m_base.z, 3.0);
    QCOMPARE(EntityCount(pump->m_pEntities), 2);
    QCOMPARE(pump->m_pEntities->m_pNext->m_kind, int(DXF_CIRCLE));
    QVERIFY(!file.m_blocks.FindBlock("Empty")->m_pEntities);
    QVERIFY(!file.m_blocks.FindBlock("pump"));
    QCOMPARE(EntityCount(file.m_pEntities), 1);
}

// Pins the contract between the section readers. Each is entered with its first group already read
// and returns with the closing code 0 pair still current, so the caller has to call ReadGroup
// before it goes on.
void TestDxfFile::readerStopsOnCodeZero()
{
    QBuffer buffer;
    buffer.setData(DxfLines("9|$EXTMIN|10|1|20|2|30|3|9|$EXTMAX|10|4|20|5|30|6|0|ENDSEC|"
                            "0|BLOCK|2|A|0|LINE|0|ENDBLK|0|ENDSEC|0|LINE|0|ENDSEC|0|EOF"));
    buffer.open(QIODevice::ReadOnly);
    CGVPDXFGroupReader reader(&buffer, 0, 60);
    CGVPDXFFile file;
    reader.ReadGroup();
    file.ReadHeader(reader);
    QCOMPARE(reader.GetString(0), QString("ENDSEC"));
    CompareBox(file.m_extents, { 1, 2, 3, 4, 5, 6 });
    reader.ReadGroup();
    file.m_blocks.Read(reader);
    QCOMPARE(reader.GetString(0), QString("ENDSEC"));
    QVERIFY(file.m_blocks.FindBlock("A"));
    reader.ReadGroup();
    CGVPDXFFile::ReadEntityList(file.m_pEntities, reader);
    QCOMPARE(int(reader.GetCode()), 0);
    QCOMPARE(reader.GetString(0), QString("ENDSEC"));
    QCOMPARE(EntityCount(file.m_pEntities), 1);
    // A second run appends behind what is there.
    CGVPDXFFile::ReadEntityList(file.m_pEntities, reader);
    // The reader still stands on ENDSEC, so the second run ends at once and the record already in
    // the list is kept.
    QCOMPARE(EntityCount(file.m_pEntities), 1);
    QVERIFY(reader.IsValid());
}

void TestDxfFile::selfInsertingBlocks_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QVector<double>>("box");

    // Placed at (10, 10), the line reaches (11, 11). If the block were followed into itself once,
    // the insert at (5, 5) would carry the box to 16.
    QTest::newRow("inserts itself")
        << Blocks("0|BLOCK|2|S|0|LINE|11|1|21|1|0|INSERT|2|S|10|5|20|5|0|ENDBLK")
               + DxfEntities("0|INSERT|2|S|10|10|20|10")
        << QVector<double>({ 10, 10, 0, 11, 11, 0 });
    // The point is at 1 + 2 = 3 in x. The insert of A inside B leads back to a block already being
    // measured and adds nothing.
    QTest::newRow("through another")
        << Blocks("0|BLOCK|2|A|0|INSERT|2|B|10|1|0|ENDBLK|0|BLOCK|2|B|0|POINT|10|2|20|2|0|INSERT|2|A|0|ENDBLK")
               + DxfEntities("0|INSERT|2|A")
        << QVector<double>({ 3, 2, 0, 3, 2, 0 });

    // A chain far deeper than anything is measured: blocks past the depth
    // add nothing, the first ones do.
    QByteArray chain;
    // Each block inserts the next one twice, so following every insert would double the work at
    // each level; the test would then not finish in any useful time.
    const int depth = 10000;
    for (int i = 0; i < depth; ++i)
        chain += "0|BLOCK|2|N" + QByteArray::number(i) + "|0|POINT|10|" + QByteArray::number(i)
                 + "|0|INSERT|2|N" + QByteArray::number(i + 1) + "|0|INSERT|2|N"
                 + QByteArray::number(i + 1) + "|0|ENDBLK|";
    // Removes the bar after the last ENDBLK, since Blocks adds its own.
    chain.chop(1);
    // Block number i has its point at x = i and all inserts are at 0, so the upper x tells the
    // last block measured: MaxBlockDepth blocks, counted from 0.
    QTest::newRow("10,000 deep, two inserts each") << Blocks(chain) + DxfEntities("0|INSERT|2|N0")
                                                   << QVector<double>({ 0, 0, 0, CGVPDXFFile::MaxBlockDepth - 1, 0, 0 });
}

void TestDxfFile::selfInsertingBlocks()
{
    QFETCH(QByteArray, data);
    QFETCH(QVector<double>, box);

    CGVPDXFFile file;
    QCOMPARE(ReadDxf(file, data), 1);
    QVERIFY(!file.m_extents.m_empty);
    CompareBox(file.m_extents, box);
}

// A second read into the same object must drop the blocks, tables and entities of the first, not
// append to them.
void TestDxfFile::readAgain()
{
    CGVPDXFFile file;
    QCOMPARE(ReadDxf(file, Blocks("0|BLOCK|2|A|0|ENDBLK")
                               + DxfLines("0|SECTION|2|TABLES|0|TABLE|2|LAYER|0|LAYER|2|L|0|ENDTAB|0|ENDSEC")
                               + DxfEntities("0|LINE|11|4|21|4")),
             1);
    CompareBox(file.m_extents, { 0, 0, 0, 4, 4, 0 });
    QCOMPARE(ReadDxf(file, DxfEntities("0|POINT|10|9|20|9")), 1);
    QVERIFY(!file.m_blocks.m_pBlocks);
    QVERIFY(!file.m_tables.FindLayer("L"));
    QCOMPARE(EntityCount(file.m_pEntities), 1);
    // The box is not reset, so it is not computed again.
    CompareBox(file.m_extents, { 0, 0, 0, 4, 4, 0 });
}

// Entities of kinds the reader does not know are counted by kind where
// they stand, in model space only, their names bounded.
void TestDxfFile::skippedKinds()
{
    CGVPDXFFile file;
    QCOMPARE(ReadDxf(file, Blocks("0|BLOCK|2|B|0|WIPEOUT|10|1|0|LINE|0|ENDBLK")
                               + DxfEntities("0|LINE|0|MLINE|10|1|0|RAY|0|MLINE|0|VIEWPORT|67|1|10|5|0|CIRCLE|40|1")),
             1);
    // Only the LINE and the CIRCLE become records. The VIEWPORT carries 67 with 1, which puts it
    // in paper space, so it is missing from the counts below as well.
    QCOMPARE(EntityCount(file.m_pEntities), 2);
    QCOMPARE(file.m_skipped.m_counts, (QMap<QByteArray, qint64>{ { "MLINE", 2 }, { "RAY", 1 } }));
    QCOMPARE(file.m_skipped.m_others, 0);
    // A block keeps its own tally, so its WIPEOUT is not among the drawing's counts.
    QCOMPARE(file.m_blocks.FindBlock("B")->m_skipped.m_counts, (QMap<QByteArray, qint64>{ { "WIPEOUT", 1 } }));
    QCOMPARE(EntityCount(file.m_blocks.FindBlock("B")->m_pEntities), 1);

    // A file of a thousand made-up kinds keeps sixteen names.
    QByteArray many;
    // Each piece ends in a bar, which the LINE appended below needs in front of it.
    for (int i = 0; i < 1000; ++i)
        many += "0|KIND" + QByteArray::number(i) + "|10|" + QByteArray::number(i) + "|";
    CGVPDXFFile hostile;
    QCOMPARE(ReadDxf(hostile, DxfEntities(many + "0|LINE")), 1);
    QCOMPARE(hostile.m_skipped.m_counts.size(), CGVPDXFSkipped::MaxKinds);
    // Kinds beyond the limit are still counted, but in one sum without names, so the memory used
    // does not grow with the number of kinds.
    QCOMPARE(hostile.m_skipped.m_others, qint64(1000 - CGVPDXFSkipped::MaxKinds));
    QCOMPARE(EntityCount(hostile.m_pEntities), 1);
}

QTEST_GUILESS_MAIN(TestDxfFile)
#include "tst_dxffile.moc"
