// Truncated, mutated and spliced DXF files through the whole reader and the
// converter: every read ends with 0 or 1, the records it leaves keep their
// invariants, and a conversion ends with its shapes or with none.
// GV_FUZZ_ITERATIONS sets the number of mutated files (a long run under the
// sanitizers uses a large one).
#include "Panelwright/import/gvpdxfconverter.h"
#include "Panelwright/import/gvpdxfentities.h"
#include "Panelwright/import/gvpdxffile.h"
#include "Panelwright/import/gvpdxfgroupreader.h"
#include "Panelwright/import/gvpdxfhatchentity.h"
#include "Panelwright/import/gvpdxftextentities.h"
#include "kernel/shape/gvdrawshape.h"

#include "dxftestutil.h"

#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtTest/QtTest>

// QtTest runs initTestCase first and then the other slots in order of declaration. If initTestCase
// fails, none of the others run, so they may take the seeds for granted.
class TestDxfFuzz : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void hostileFiles_data();
    void hostileFiles();
    void truncations();
    void mutations();

private:
    // Filled once by initTestCase and only read afterwards. The order matters: truncations cuts
    // m_seeds[0] at every line, so the smallest file has to stay first.
    QVector<QByteArray> m_seeds;
};

namespace {

// Each entry replaces a whole line in mutations, so it can land on a code line or on a value line.
// Many sit at an edge: 1079 is the last group code taken and 1080 the first refused, 4294967297 is
// 2^32 + 1 and would wrap to 1 in 32 bits, and 1e400 overflows a double.
const char* const Garbage[] = {
    "", " ", "\t", "-", ".", "+1", "0", "-1", "1", "2", "9", "10", "62", "70", "72", "73", "90", "91",
    "92", "93", "76", "999", "1079", "1080", "65536", "2147483647", "-2147483648", "4294967297",
    "1e20", "1e400", "-1e400", "1e-400", "nan", "-nan", "-inf", "1,5", "1.2.3", "0x10",
    "SECTION", "ENDSEC", "EOF", "BLOCK", "ENDBLK", "INSERT", "HATCH", "LWPOLYLINE", "SPLINE",
    "LEADER", "MTEXT", "LTYPE", "LAYER", "TABLE", "ENTITIES", "BLOCKS", "HEADER", "TABLES",
    "$EXTMIN", "$EXTMAX", "$ACADVER", "AC1024", "$DWGCODEPAGE", "ANSI_936", "\xC3", "\xE6\xB3",
    "\xFF\xFE", "\r", "\0",
};

// Everything the records promise their readers, whatever the file held.
bool EntitiesSound(const CGVPDXFBasicEntity* e, int& count)
{
    // ReadSound passes one counter for the file's own list and for the list of each block, so the
    // limit holds for the whole file. It also ends the walk should m_pNext ever form a ring.
    for (; e; e = e->m_pNext) {
        if (++count > 10000000 || e->m_kind < 0 || e->m_kind > DXF_HATCH)
            return false;
        if (e->m_layer.size() > CGVPDXFGroupReader::MaxByteText || e->m_lineType.size() > CGVPDXFGroupReader::MaxByteText)
            return false;
        // The casts below trust m_kind, so a kind may only be set on an object of the class that
        // its case names.
        switch (e->m_kind) {
        case DXF_LWPOLYLINE: {
            auto* p = static_cast<const CGVPDXFLWPolyLineEntity*>(e);
            // The count is the file's claim and may be negative, which qMax turns into a limit of
            // 0. Fewer vertices than claimed are sound: a count of 3 with 1 vertex passes, a count
            // of -5 with 1 vertex does not.
            if (p->m_vertices.size() > qMax(0, p->m_vertexCount))
                return false;
            break;
        }
        case DXF_SPLINE: {
            auto* s = static_cast<const CGVPDXFSplineEntity*>(e);
            if (s->m_controlPoints.size() > qMax(0, s->m_controlCount))
                return false;
            break;
        }
        case DXF_LEADER: {
            auto* l = static_cast<const CGVPDXFLeaderEntity*>(e);
            if (l->m_vertices.size() > qMax(0, l->m_vertexCount))
                return false;
            break;
        }
        case DXF_HATCH: {
            auto* h = static_cast<const CGVPDXFHatchEntity*>(e);
            if (h->m_paths.size() > qMax(0, h->m_pathCount))
                return false;
            for (const CGVPDXFBoundaryPath* p : h->m_paths) {
                if (p->m_vertices.size() > qMax(0, p->m_vertexCount))
                    return false;
                for (const CGVPDXFEdgeType* edge : p->m_edges)
                    if (edge->m_type < 1 || edge->m_type > 4)
                        return false;
            }
            break;
        }
        case DXF_INSERT:
            if (static_cast<const CGVPDXFInsertEntity*>(e)->m_blockName.size() > CGVPDXFGroupReader::MaxByteText)
                return false;
            break;
        case DXF_TEXT:
        case DXF_MTEXT:
            if (static_cast<const CGVPDXFTextEntity*>(e)->m_textBytes.size() > CGVPDXFGroupReader::MaxByteText)
                return false;
            break;
        default:
            break;
        }
    }
    return true;
}

// Tells whether the invariants held, not whether the file was good: a refused file (r = 0) can be
// sound too. The result is stored before the first check that can return, so the caller has it
// even when the answer is false.
bool ReadSound(const QByteArray& data, int* result = nullptr)
{
    CGVPDXFFile file;
    const int r = ReadDxf(file, data);
    if (result)
        *result = r;
    if (r != 0 && r != 1)
        return false;
    int count = 0;
    if (!EntitiesSound(file.m_pEntities, count))
        return false;
    for (const CGVPDXFBlock* b = file.m_blocks.m_pBlocks; b; b = b->m_pNext)
        if (b->m_name.size() > CGVPDXFGroupReader::MaxByteText || !EntitiesSound(b->m_pEntities, count))
            return false;
    for (const CGVPDXFLTypeRecord* lt = file.m_tables.m_pLTypes; lt; lt = lt->m_pNext)
        if (lt->m_elementCount > CGVPDXFLTypeRecord::MaxElements)
            return false;
    // Extents of a failed read are measured here, so every file goes through.
    CGVPDXFBox box;
    file.ComputeExtents(file.m_pEntities, box);
    // And converted: a failed conversion leaves no shape behind.
    if (file.m_extents.m_empty)
        file.m_extents = box;
    CGVPDXFConverter converter;
    const int converted = converter.Convert(&file, 2.0);
    // Convert may return 1 with up to MaxShapes shapes, or 0 with none. The verdict is taken
    // before qDeleteAll because it reads the list, and the shapes have to be freed here.
    const bool sound = (converted == 1 || (converted == 0 && converter.m_shapes.isEmpty()))
                       && converter.m_shapes.size() <= CGVPDXFConverter::MaxShapes;
    qDeleteAll(converter.m_shapes);
    return sound;
}

QList<QByteArray> Lines(const QByteArray& data)
{
    // Splitting and joining at '\n' undo each other, so untouched lines give back the same bytes,
    // with any '\r' still at the end of its line. The list has at least one element, even for
    // empty data.
    return data.split('\n');
}

int Iterations()
{
    // The first name that holds a number above 0 wins. Unset, unreadable, zero or negative values
    // fall through to the next: 0 in the first and 50 in the second give 50.
    for (const char* name : { "GV_FUZZ_ITERATIONS", "GV_FUZZ_ROUNDS" }) {
        bool ok = false;
        const int n = qEnvironmentVariableIntValue(name, &ok);
        if (ok && n > 0)
            return n;
    }
    return 1500;
}

} // namespace

void TestDxfFuzz::initTestCase()
{
    for (const char* name : { "fixture_r12.dxf", "fixture_r2000.dxf", "fixture_r2010.dxf" }) {
        QFile f(QStringLiteral(GV_TEST_DATA_DIR "/") + name);
        QVERIFY(f.open(QIODevice::ReadOnly));
        m_seeds << f.readAll();
        QVERIFY(ReadSound(m_seeds.last()));
    }
    // A hand-made seed that starts close to the hard cases: block S inserts itself, a dimension
    // uses the same block, and the counts claim more than follows, such as 90|3 with a single
    // vertex.
    m_seeds << DxfLines("0|SECTION|2|BLOCKS|0|BLOCK|2|S|0|INSERT|2|S|0|HATCH|91|2|92|1|93|1|72|3|10|1|72|4|40|1|"
                        "92|2|93|2|10|1|20|1|0|ENDBLK|0|ENDSEC|0|SECTION|2|ENTITIES|0|INSERT|2|S|0|DIMENSION|2|S|"
                        "0|LWPOLYLINE|90|3|10|1|20|1|0|SPLINE|73|2|10|1|0|LEADER|76|2|10|3|20|3|0|ENDSEC|0|EOF");
}

void TestDxfFuzz::hostileFiles_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("result");

    // Block i inserts block i + 1 and block 0, so the nesting is 10,000 deep and leads back to its
    // start at every level. The last block names B10000, which is not defined.
    QByteArray chain;
    for (int i = 0; i < 10000; ++i)
        chain += "0|BLOCK|2|B" + QByteArray::number(i) + "|0|INSERT|2|B" + QByteArray::number(i + 1)
                 + "|0|INSERT|2|B0|0|ENDBLK|";
    QTest::newRow("10,000 nested, each also inserting the first")
        << DxfLines("0|SECTION|2|BLOCKS|" + chain + "0|ENDSEC|0|SECTION|2|ENTITIES|0|INSERT|2|B0|0|ENDSEC|0|EOF") << 1;

    // Following the inserts without a check for cycles would give 2,000 copies at the first level
    // and 4,000,000 at the second.
    QByteArray wide = "0|SECTION|2|BLOCKS|0|BLOCK|2|W|";
    for (int i = 0; i < 2000; ++i)
        wide += "0|INSERT|2|W|";
    QTest::newRow("a block inserting itself 2,000 times")
        << DxfLines(wide + "0|ENDBLK|0|ENDSEC|0|SECTION|2|ENTITIES|0|INSERT|2|W|0|ENDSEC|0|EOF") << 1;

    QTest::newRow("2^31 vertices claimed") << DxfEntities("0|LWPOLYLINE|90|2147483647|10|1|20|2") << 0;
    // 4294967299 is 2^32 + 3. Wrapped to 32 bits it would pass as a plausible count of 3, so the
    // read has to end with 0.
    QTest::newRow("count that wraps") << DxfEntities("0|LWPOLYLINE|90|4294967299|10|1|20|2") << 0;
    QTest::newRow("hatch paths claimed") << DxfEntities("0|HATCH|91|2147483647") << 0;
    QTest::newRow("many 92 pairs") << DxfEntities("0|HATCH|91|3|" + QByteArray("92|2|").repeated(5000) + "93|1") << 1;
    QTest::newRow("leader index far past its count")
        << DxfEntities("0|LEADER|76|3|" + QByteArray("10|1|20|1|").repeated(3000) + "76|10000000|10|5") << 1;
    QTest::newRow("long text line") << DxfEntities("0|MTEXT|1|" + QByteArray(3000000, 'x')) << 1;
    QTest::newRow("only line ends") << QByteArray(100000, '\n') << 0;
    QTest::newRow("no line ends") << QByteArray(1000000, '0') << 0;
    QTest::newRow("NUL bytes") << QByteArray(5000, '\0') << 0;
    // The size is given because the bytes hold NULs, at which a plain C string would end. The
    // literal is in two parts because the hex escape would otherwise take the following 0 as one
    // more digit.
    QTest::newRow("UTF-16") << QByteArray("\xFF\xFE" "0\0\n\0", 6) << 0;
    QTest::newRow("sections without end") << DxfLines(QByteArray("0|SECTION|2|ENTITIES|").repeated(2000) + "0|EOF") << 1;
    QTest::newRow("EOF inside a block") << DxfLines("0|SECTION|2|BLOCKS|0|BLOCK|2|A|0|LINE|0|EOF") << 1;
}

void TestDxfFuzz::hostileFiles()
{
    QFETCH(QByteArray, data);
    QFETCH(int, result);

    int r = -1;
    QVERIFY(ReadSound(data, &r));
    QCOMPARE(r, result);
}

void TestDxfFuzz::truncations()
{
    // Cut at every line of the smallest fixture, and at odd bytes of all.
    const QByteArray& small = m_seeds[0];
    // Each cut keeps its line end. ReadSound lets only 0 and 1 through, so the sum counts the good
    // reads. It comes to 1 only if the fixture's last line end directly follows its EOF value.
    int cut = 0;
    int good = 0;
    while ((cut = small.indexOf('\n', cut + 1)) >= 0) {
        int r = -1;
        QVERIFY2(ReadSound(small.left(cut + 1), &r), qPrintable(QString::number(cut)));
        good += r;
    }
    // Only the whole file reads as good.
    QCOMPARE(good, 1);
    QRandomGenerator rng(20261218);
    for (const QByteArray& seed : m_seeds)
        for (int i = 0; i < 100; ++i)
            QVERIFY(ReadSound(seed.left(rng.bounded(seed.size()))));
}

void TestDxfFuzz::mutations()
{
    // The constant seed makes runs repeatable, and the number of iterations does not change the
    // sequence: iteration 700 is the same file in a short run and in a long one.
    QRandomGenerator rng(100);
    const int garbageCount = int(sizeof(Garbage) / sizeof(Garbage[0]));
    const int n = Iterations();
    for (int i = 0; i < n; ++i) {
        QList<QByteArray> lines = Lines(m_seeds[rng.bounded(m_seeds.size())]);
        const int edits = 1 + rng.bounded(8);
        // Removing lines or cutting at 0 can empty the list, and then there is no index left to
        // draw.
        for (int k = 0; k < edits && !lines.isEmpty(); ++k) {
            const int at = rng.bounded(lines.size());
            switch (rng.bounded(6)) {
            case 0:
                lines[at] = QByteArray(Garbage[rng.bounded(garbageCount)]);
                break;
            // Removing or adding a single line shifts the pairs behind it, so values are read as
            // codes and codes as values.
            case 1:
                lines.removeAt(at);
                break;
            case 2:
                lines.insert(at, lines[rng.bounded(lines.size())]);
                break;
            case 3: {
                // Splice in a run of another seed.
                const QList<QByteArray> other = Lines(m_seeds[rng.bounded(m_seeds.size())]);
                const int from = rng.bounded(other.size());
                const int len = qMin(other.size() - from, 1 + rng.bounded(200));
                for (int j = 0; j < len; ++j)
                    lines.insert(at + j, other[from + j]);
                break;
            }
            case 4:
                // An empty line has no byte to change. The new byte can be '\n', which makes two
                // lines of one after the join.
                if (!lines[at].isEmpty())
                    lines[at][rng.bounded(lines[at].size())] = char(rng.bounded(256));
                break;
            default:
                lines = lines.mid(0, at);
                break;
            }
        }
        QByteArray data = lines.join('\n');
        QVERIFY2(ReadSound(data), qPrintable(QString("iteration %1").arg(i)));
    }
}

QTEST_MAIN(TestDxfFuzz)
#include "tst_dxffuzz.moc"
