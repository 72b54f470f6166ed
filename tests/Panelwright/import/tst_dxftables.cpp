/*
 * Builds small DXF files from code and value pairs joined by bars, reads them and checks which
 * table records arrive and with which values. Tables wraps table text in a TABLES section, and
 * LType supplies a line type table with a chosen count and number of elements. Most tests pass the
 * result through ReadDxf into a CGVPDXFFile, where 1 means the read succeeded and 0 that it broke
 * off, and then look records up by name. The last test drives CGVPDXFTables with a group reader
 * directly, to see on which pair it stops.
 */
#include "Panelwright/import/gvpdxffile.h"
#include "Panelwright/import/gvpdxfgroupreader.h"
#include "Panelwright/import/gvpdxftables.h"

#include "dxftestutil.h"

#include <QtTest/QtTest>

class TestDxfTables : public QObject
{
    Q_OBJECT

private slots:
    void lineTypeElements_data();
    void lineTypeElements();
    void lineTypeBreaksRead_data();
    void lineTypeBreaksRead();
    void layers();
    void layerNames_data();
    void layerNames();
    void viewports();
    void otherTablesPassedOver();
    void stopsOnSectionEnd();
};

namespace {

// The bars around the argument are added here, so the text passed in must neither begin nor end
// with one.
QByteArray Tables(const QByteArray& compact)
{
    return DxfLines("0|SECTION|2|TABLES|" + compact + "|0|ENDSEC|0|EOF");
}

// A count of INT_MIN leaves the 73 pair out altogether. Extra pairs go in before the count and
// must end with a bar. The elements are numbered 1.5, 2.5 and so on, so a stored value shows which
// pair it came from.
QByteArray LType(int count, int elements, const QByteArray& extra = QByteArray())
{
    QByteArray s = "0|TABLE|2|LTYPE|0|LTYPE|2|DASHED|" + extra;
    if (count != INT_MIN)
        s += "73|" + QByteArray::number(count) + "|";
    s += "40|0.75";
    for (int i = 0; i < elements; ++i)
        s += "|49|" + QByteArray::number(i + 1) + ".5";
    return s + "|0|ENDTAB";
}

} // namespace

void TestDxfTables::lineTypeElements_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("stored");

    QTest::newRow("two of two") << LType(2, 2) << 2 << 2;
    QTest::newRow("three pairs for two") << LType(2, 3) << 2 << 2;
    // The count is kept as the file states it, even if fewer elements follow. Code that walks the
    // pattern cannot take it as the number of elements read.
    QTest::newRow("fewer pairs") << LType(4, 1) << 4 << 1;
    // Both the count and the elements are cut to the size of the fixed array, MaxElements.
    QTest::newRow("40 kept as 32") << LType(40, 40) << 32 << 32;
    // Without a count there is no room for elements, so the three pairs are dropped without
    // failing the read.
    QTest::newRow("no count") << LType(INT_MIN, 3) << 0 << 0;
    // The 9.5 arrives while the count is still zero and is dropped. The element after the count
    // then takes slot 0 with 1.5.
    QTest::newRow("element before count") << LType(1, 1, "49|9.5|") << 1 << 1;
    QTest::newRow("count -1 without elements") << LType(-1, 0) << -1 << 0;
}

void TestDxfTables::lineTypeElements()
{
    QFETCH(QByteArray, table);
    QFETCH(int, count);
    QFETCH(int, stored);

    CGVPDXFFile file;
    QCOMPARE(ReadDxf(file, Tables(table)), 1);
    CGVPDXFLTypeRecord* lt = file.m_tables.FindLType("DASHED");
    QVERIFY(lt);
    QCOMPARE(lt->m_name, QByteArray("DASHED"));
    QCOMPARE(lt->m_elementCount, count);
    QCOMPARE(lt->m_patternLength, 0.75);
    // The whole array is compared, so slots past the stored elements must be zero and not left
    // uninitialised.
    for (int i = 0; i < CGVPDXFLTypeRecord::MaxElements; ++i)
        QCOMPARE(lt->m_elements[i], i < stored ? i + 1.5 : 0.0);
}

void TestDxfTables::lineTypeBreaksRead_data()
{
    QTest::addColumn<QByteArray>("table");

    // The extra pair puts one 73 in front of the regular one, and the second count breaks off the
    // read.
    QTest::newRow("two counts") << LType(2, 2, "73|2|");
    // A count of -1 passes as long as no element follows; the first 49 pair after it ends the
    // read.
    QTest::newRow("element after count -1") << LType(-1, 1);
}

void TestDxfTables::lineTypeBreaksRead()
{
    QFETCH(QByteArray, table);

    CGVPDXFFile file;
    QCOMPARE(ReadDxf(file, Tables(table) + DxfEntities("0|LINE|10|1")), 0);
    // The read stopped there: nothing after it arrived.
    QVERIFY(!file.m_pEntities);
}

void TestDxfTables::layers()
{
    CGVPDXFFile file;
    // The table head announces 3 entries but five follow and all are read, so the 70 value is not
    // a limit.
    QCOMPARE(ReadDxf(file, Tables("0|TABLE|2|LAYER|70|3|"
                                  "0|LAYER|2|Walls|62|-5|6|DASHED|70|0|"
                                  "0|LAYER|2|WALLS|62|3|"
                                  "0|LAYER|2|Walls|62|7|"
                                  "0|LAYER|2|Walls |62|1|62|2|"
                                  "0|LAYER|2|Pipes|0|ENDTAB")),
             1);
    CGVPDXFLayerRecord* walls = file.m_tables.FindLayer("Walls");
    QVERIFY(walls);
    // Of the two layers named Walls, the lookup returns the first, with -5 and not 7. The sign of
    // the colour is kept.
    QCOMPARE(walls->m_color, -5);
    QCOMPARE(walls->m_lineType, QByteArray("DASHED"));
    QCOMPARE(file.m_tables.FindLayer("WALLS")->m_color, 3);
    // Trailing spaces belong to the name, and of two colour pairs in one record the later one
    // wins.
    QCOMPARE(file.m_tables.FindLayer("Walls ")->m_color, 2);
    // A layer without a colour pair keeps -1, so that value can also mean that no colour was
    // given.
    QCOMPARE(file.m_tables.FindLayer("Pipes")->m_color, -1);
    QCOMPARE(file.m_tables.FindLayer("Pipes")->m_lineType, QByteArray());
    QVERIFY(!file.m_tables.FindLayer("walls"));
    QVERIFY(!file.m_tables.FindLayer("Wall"));
    QVERIFY(!file.m_tables.FindLType("Walls"));

    // The list keeps file order, the same-named layer included.
    QStringList names;
    for (CGVPDXFLayerRecord* l = file.m_tables.m_pLayers; l; l = l->m_pNext)
        names << QString::fromLatin1(l->m_name);
    QCOMPARE(names, QStringList({ "Walls", "WALLS", "Walls", "Walls ", "Pipes" }));

    file.m_tables.Clear();
    QVERIFY(!file.m_tables.m_pLayers);
    QVERIFY(!file.m_tables.FindLayer("Walls"));
}

void TestDxfTables::layerNames_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QByteArray>("nameInFile");
    QTest::addColumn<QByteArray>("lookup");

    // The name is longer than the 256 characters a record keeps.
    const QByteArray longName = QByteArray(300, 'L');
    QTest::newRow("300 characters cut to 256") << QByteArray() << longName << longName.left(256);
    QTest::newRow("R12 code page") << QByteArray("9|$ACADVER|1|AC1009|9|$DWGCODEPAGE|3|ANSI_1252")
                                   << QByteArray("Pumpen\xDC") << QByteArray("Pumpen\xDC");
    // From this format version on, names are read as UTF-8 even though the header still names a
    // code page. The two bytes C3 9C become the single Latin-1 byte DC.
    QTest::newRow("R2010 UTF-8") << QByteArray("9|$ACADVER|1|AC1024|9|$DWGCODEPAGE|3|ANSI_1252")
                                 << QByteArray("Pumpen\xC3\x9C") << QByteArray("Pumpen\xDC");
    // The three bytes form one character that Latin-1 lacks, so a single question mark takes its
    // place. Different names can become equal this way.
    QTest::newRow("R2010 outside Latin-1") << QByteArray("9|$ACADVER|1|AC1024")
                                           << QByteArray("\xE6\xB3\xB5") << QByteArray("?");
}

void TestDxfTables::layerNames()
{
    QFETCH(QByteArray, header);
    QFETCH(QByteArray, nameInFile);
    QFETCH(QByteArray, lookup);

    QByteArray data;
    if (!header.isEmpty())
        data = DxfLines("0|SECTION|2|HEADER|" + header + "|0|ENDSEC");
    data += Tables("0|TABLE|2|LAYER|0|LAYER|2|" + nameInFile + "|62|4|0|ENDTAB");
    CGVPDXFFile file;
    QCOMPARE(ReadDxf(file, data), 1);
    QVERIFY(file.m_tables.m_pLayers);
    QCOMPARE(file.m_tables.m_pLayers->m_name, lookup);
    QVERIFY(file.m_tables.FindLayer(lookup));
    // Lookup takes the stored form of a name. The raw bytes from the file, or the uncut 300
    // characters, must not match once reading has changed the name.
    QVERIFY(lookup == nameInFile || !file.m_tables.FindLayer(nameInFile));
}

void TestDxfTables::viewports()
{
    CGVPDXFFile file;
    // The centre comes from codes 12 and 22, the direction from 16, 26 and 36, and the target from
    // 17, 27 and 37. The 10 pair near the end must not overwrite the centre.
    QCOMPARE(ReadDxf(file, Tables("0|TABLE|2|VPORT|0|VPORT|2|*ACTIVE|12|5|22|6|"
                                  "16|0|26|-1|36|1|17|1|27|2|37|3|40|50|41|1.5|10|99|0|"
                                  "VPORT|2|Other|0|ENDTAB")),
             1);
    CGVPDXFVPortRecord* vp = file.m_tables.FindVPort("*ACTIVE");
    QVERIFY(vp);
    QCOMPARE(vp->m_center.x, 5.0);
    QCOMPARE(vp->m_center.y, 6.0);
    QCOMPARE(vp->m_direction.y, -1.0);
    QCOMPARE(vp->m_direction.z, 1.0);
    QCOMPARE(vp->m_target.x, 1.0);
    QCOMPARE(vp->m_target.y, 2.0);
    QCOMPARE(vp->m_target.z, 3.0);
    QCOMPARE(vp->m_height, 50.0);
    QCOMPARE(vp->m_aspect, 1.5);
    CGVPDXFVPortRecord* other = file.m_tables.FindVPort("Other");
    QVERIFY(other);
    // A viewport without direction pairs looks along +z, and its height stays 0, so code that
    // divides by the height has to check for that.
    QCOMPARE(other->m_direction.x, 0.0);
    QCOMPARE(other->m_direction.z, 1.0);
    QCOMPARE(other->m_height, 0.0);
}

void TestDxfTables::otherTablesPassedOver()
{
    CGVPDXFFile file;
    // The skipped tables reuse codes such as 2, 10 and 40 that have a meaning in other records.
    // The layer table comes last to show that reading picks up again at the right pair.
    QCOMPARE(ReadDxf(file, Tables("0|TABLE|2|UCS|0|UCS|2|U1|10|1|0|ENDTAB|"
                                  "0|TABLE|2|VIEW|0|VIEW|2|V1|40|3|0|ENDTAB|"
                                  "0|TABLE|2|STYLE|0|STYLE|2|Standard|3|txt|0|ENDTAB|"
                                  "0|TABLE|2|BLOCK_RECORD|0|BLOCK_RECORD|2|*Model_Space|0|ENDTAB|"
                                  "0|TABLE|2|LAYER|0|LAYER|2|After|0|ENDTAB")),
             1);
    QVERIFY(file.m_tables.FindLayer("After"));
    QVERIFY(!file.m_tables.m_pLayers->m_pNext);
    QVERIFY(!file.m_tables.m_pLTypes);
    QVERIFY(!file.m_tables.m_pVPorts);
}

void TestDxfTables::stopsOnSectionEnd()
{
    // Called directly, the reader is left on the pair that ended the table.
    QBuffer buffer;
    // The table has no ENDTAB, so the end of the section has to close it.
    buffer.setData(DxfLines("0|TABLE|2|LAYER|0|LAYER|2|A|0|ENDSEC|0|EOF"));
    buffer.open(QIODevice::ReadOnly);
    CGVPDXFGroupReader reader(&buffer, 0, 60);
    // Read works from the pair that is already current, so the first one must be loaded before the
    // call.
    reader.ReadGroup();
    CGVPDXFTables tables;
    tables.Read(reader);
    // The closing pair stays current, so the caller can still see that the section ended. Reading
    // past it would leave the caller on EOF.
    QCOMPARE(int(reader.GetCode()), 0);
    QCOMPARE(reader.GetString(0), QString("ENDSEC"));
    QVERIFY(reader.IsValid());
    // The layer was still open when the section ended, and it must be in the list all the same.
    QVERIFY(tables.FindLayer("A"));
}

QTEST_GUILESS_MAIN(TestDxfTables)
#include "tst_dxftables.moc"
