/*
 * Tests the stream form, geometry and drawing of ports and port lists. Written bytes are compared
 * with stored fixtures, handed as hex to a Python script that decodes them, and read back; damaged
 * variants of the same fixtures must fail to load. Hit tests, directions, rotation and mirroring
 * run on small hand-made lists. The drawing tests paint into small images and check single pixels
 * and colour counts. They depend on the marker settings in the global gfxData, which singleMarker
 * changes and restores.
 */
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvportshape.h"
#include "kernel/shapes/gvrectshape.h"

#include "tests/kernel/items/fixture.h"
#include "tests/kernel/painter/paintertesthelpers.h"
#include "tests/kernel/shape/shapetestkit.h"

#include <QtCore/QDataStream>
#include <QtCore/QProcess>
#include <QtTest/QtTest>

#include <memory>

namespace {

// The fields the independent decoder reads, by name.
QMap<QString, QString> decode(const char* mode, const QByteArray& bytes)
{
    // Passes the bytes as a hex argument and collects the script's name=value lines in a map. A
    // name missing from the output reads as an empty string from value(), so the comparison in the
    // test fails and shows it.
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), { QStringLiteral(GV_TEST_DATA_DIR "/fixtures/portrecord.py"),
                                                   QString::fromLatin1(mode), QString::fromLatin1(bytes.toHex()) });
    // A helper that returns a value cannot use QVERIFY, whose failure path is a plain return, so a
    // hanging or unstartable script aborts the whole program.
    if (!p.waitForFinished(10000))
        qFatal("decoder did not finish");
    QMap<QString, QString> fields;
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const int eq = line.indexOf(QLatin1Char('='));
        fields.insert(line.left(eq), line.mid(eq + 1));
    }
    return fields;
}

template <typename T>
QByteArray bytesOf(const T& value)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << value;
    return bytes;
}

// Sets the fields the tests vary and leaves the rest at the constructor's defaults, such as the
// port type, which the list record later shows as 1.
CGVPortShape makePort(int x, int y, quint16 esc, quint16 id, quint16 align = 0, bool noPercent = false,
                      const QString& name = QString())
{
    CGVPortShape p;
    p.m_ptPortPos = GVPPoint(x, y);
    p.m_nEscDir = esc;
    p.m_nPortId = id;
    p.m_nAlign = align;
    p.m_bNoPercent = noPercent;
    p.m_sPortName = name;
    return p;
}

// The two ports of the list fixtures.
CGVPortShapeList twoPorts()
{
    CGVPortShapeList list;
    list.Insert(makePort(-5000, 0, 1, 1));
    // Aligned right and not in percent, so the 5000 are logical units from the right edge. That
    // lies far outside a small rectangle, and GetAbsolutePos pulls it back to the edge: in (10,
    // 20, 110, 70) the result is x = 110.
    list.Insert(makePort(5000, 0, 2, 2, 0x0002, true, QStringLiteral("Out")));
    return list;
}

// Wraps one object record as a whole list for GVPObjList::Load: the count 1, then 100 and the
// type, the same pair MakeNewObject takes, then the record. The record goes in by writeRawData
// because streaming a QByteArray would put a length in front.
QByteArray listOf(const QByteArray& record, quint16 type)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << qint32(1) << qint32(100) << qint32(type);
    out.writeRawData(record.constData(), record.size());
    return bytes;
}

// Counts the pixels of one colour.
int count(const QImage& image, quint32 rgb)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += Rgb(image, x, y) == rgb ? 1 : 0;
    return n;
}

} // namespace

// Ports and port lists: the stream forms against fixtures and an independent
// decoder, damaged records, hit tests, directions, transforms and markers.
class tst_GVPortShapeList : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { CGVDrawShape::FreeGlobalDrawObjectItemPool(); }
    void portRecordMatchesFixture();
    void noPercentFlagReadsAnyNonZero_data();
    void noPercentFlagReadsAnyNonZero();
    void listRecordMatchesFixtureAndDecoder();
    void listInShapeRecord();
    void damagedListFailsCleanly_data();
    void damagedListFailsCleanly();
    void damagedPortsFailThePageLoad();
    void zeroWidthSnapRectangle();
    void rotateAndMirrorRemap_data();
    void rotateAndMirrorRemap();
    void hitTest_data();
    void hitTest();
    void newDirection_data();
    void newDirection();
    void markerDefaults();
    void drawAllMarkers();
    void drawAllWithoutMarkersKeepsTicks();
    void singleMarker_data();
    void singleMarker();
};

void tst_GVPortShapeList::portRecordMatchesFixture()
{
    CGVPortShape p = makePort(2500, -5000, 1 | 4, 3, 0x0101, true, QStringLiteral("In"));
    p.m_nPortType = 7;
    p.m_nPortUser1 = -2;
    p.m_nPortUser2 = 5;
    // Set on the written port alone; the port read back must still hold 0.
    p.m_bReallyAbsolute = 1;
    QCOMPARE(bytesOf(p).toHex(), hexFixture("port_plain").toHex());

    // Reading leaves the transient bit as the target had it.
    CGVPortShape back;
    QDataStream in(hexFixture("port_plain"));
    in >> back;
    QCOMPARE(in.status(), QDataStream::Ok);
    // The reader must take exactly the whole record, since in a list the next port begins right
    // behind it.
    QVERIFY(in.atEnd());
    QCOMPARE(back.m_nPortType, 7);
    QCOMPARE(back.m_sPortName, QString("In"));
    QCOMPARE(back.m_nPortUser1, -2);
    QCOMPARE(back.m_nPortUser2, 5);
    QCOMPARE(back.m_ptPortPos, GVPPoint(2500, -5000));
    QCOMPARE(int(back.m_nEscDir), 5);
    QCOMPARE(int(back.m_nPortId), 3);
    QCOMPARE(int(back.m_nAlign), 0x0101);
    QCOMPARE(int(back.m_bNoPercent), 1);
    QCOMPARE(int(back.m_bReallyAbsolute), 0);
}

void tst_GVPortShapeList::noPercentFlagReadsAnyNonZero_data()
{
    QTest::addColumn<int>("flag");
    QTest::addColumn<int>("set");
    // A set flag is 1 in memory and -1 in the stream. The reader takes other non-zero values too
    // and stores 1 for them.
    QTest::newRow("-1 as written") << -1 << 1;
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("5") << 5 << 1;
    QTest::newRow("1") << 1 << 1;
}

void tst_GVPortShapeList::noPercentFlagReadsAnyNonZero()
{
    QFETCH(int, flag);
    QFETCH(int, set);
    QByteArray bytes = hexFixture("port_plain");
    // Opening a byte array with WriteOnly does not empty it, so after the seek just the last four
    // bytes, the flag, are overwritten.
    QDataStream patch(&bytes, QIODevice::WriteOnly);
    patch.device()->seek(bytes.size() - 4);
    patch << qint32(flag);
    CGVPortShape back;
    QDataStream in(bytes);
    in >> back;
    QCOMPARE(int(back.m_bNoPercent), set);
}

void tst_GVPortShapeList::listRecordMatchesFixtureAndDecoder()
{
    CGVPortShapeList list = twoPorts();
    for (quint16 i = 0; i < list.GetCount(); ++i)
        list.GetObject(i)->m_bReallyAbsolute = 1;
    const QByteArray bytes = bytesOf(list);
    QCOMPARE(bytes.toHex(), hexFixture("port_list").toHex());

    const auto fields = decode("decode-list", bytes);
    QCOMPARE(fields.value("count"), QString("2"));
    QCOMPARE(fields.value("0.x"), QString("-5000"));
    QCOMPARE(fields.value("0.esc"), QString("1"));
    QCOMPARE(fields.value("0.nopercent"), QString("0"));
    QCOMPARE(fields.value("1.name"), QString("Out"));
    QCOMPARE(fields.value("1.align"), QString("2"));
    QCOMPARE(fields.value("1.nopercent"), QString("-1"));
    QCOMPARE(fields.value("0.type"), QString("1"));
    QCOMPARE(fields.value("rest"), QString("0"));

    CGVPortShapeList back;
    // This port with id 9 must be gone after reading, which replaces the list's content.
    back.Insert(makePort(1, 1, 0, 9));
    QDataStream in(bytes);
    in >> back;
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(int(back.GetCount()), 2);
    QCOMPARE(back.GetObject(1)->m_sPortName, QString("Out"));
    QCOMPARE(int(back.GetObject(0)->m_bReallyAbsolute), 0);
    QCOMPARE(int(back.GetObject(1)->m_bReallyAbsolute), 0);
    QCOMPARE(int(back.GetObject(1)->m_bNoPercent), 1);
    QCOMPARE(bytesOf(back).toHex(), bytes.toHex());
}

void tst_GVPortShapeList::listInShapeRecord()
{
    std::unique_ptr<CGVDrawShape> shape(PVDraw()->MakeNewObject(100, 3, nullptr, nullptr));
    auto* rect = static_cast<CGVRectShape*>(shape.get());
    rect->NbcSetLogicRect(GVPRect(10, 20, 110, 70));
    *rect->ForceGluePointList() = twoPorts();
    const QByteArray record = recordOf(*rect);
    QCOMPARE(record.toHex(), hexFixture("rect_ports").toHex());

    const auto fields = decode("decode-shape", record);
    QCOMPARE(fields.value("hasports"), QString("1"));
    QCOMPARE(fields.value("count"), QString("2"));
    QCOMPARE(fields.value("1.x"), QString("5000"));

    std::unique_ptr<CGVDrawShape> back(PVDraw()->MakeNewObject(100, 3, nullptr, nullptr));
    readRecord(*back, record);
    QVERIFY(back->GetGluePointList());
    QCOMPARE(int(back->GetGluePointList()->GetCount()), 2);
    // The port on the right edge, 50 right of the centre (60, 45).
    QCOMPARE(back->GetGluePointList()->GetObject(1)->GetAbsolutePos(back.get()), GVPPoint(110, 45));
}

void tst_GVPortShapeList::damagedListFailsCleanly_data()
{
    const QByteArray good = hexFixture("port_list");
    QTest::addColumn<QByteArray>("bytes");
    // The count is the first two bytes, high byte first. 0xFFFF announces 65535 ports while two
    // follow.
    QByteArray huge = good;
    huge[0] = char(0xFF);
    huge[1] = char(0xFF);
    QTest::newRow("count beyond the bytes left") << huge;
    QByteArray three = good;
    three[1] = 3;
    QTest::newRow("one record too many") << three;
    // The last four bytes are the flag of the second port, so the cut goes one byte further into
    // the field before it.
    QTest::newRow("cut in the last record") << good.left(good.size() - 5);
    QTest::newRow("count only") << good.left(2);
}

void tst_GVPortShapeList::damagedListFailsCleanly()
{
    QFETCH(QByteArray, bytes);
    CGVPortShapeList list = twoPorts();
    QDataStream in(bytes);
    in >> list;
    QVERIFY(in.status() != QDataStream::Ok);
    // The old ports may stay or a part may have been read, but the list must not have grown beyond
    // the two.
    QVERIFY(list.GetCount() <= 2);
}

void tst_GVPortShapeList::damagedPortsFailThePageLoad()
{
    QByteArray record = hexFixture("rect_ports");
    // Searches for the count 0002 together with the bytes after it, because 0002 alone could turn
    // up earlier in the record. If nothing is found indexOf gives -1, and the test ends before
    // that is used as an index.
    const int countAt = hexFixture("rect_ports").indexOf(QByteArray::fromHex("000200000001ffffffff"));
    QVERIFY(countAt > 0);
    {
        // The untouched record must load first; the later failure then comes from the one changed
        // byte.
        GVPObjList list(nullptr, nullptr);
        QDataStream in(listOf(record, 3));
        QVERIFY(list.Load(in, nullptr));
        QCOMPARE(int(list.count()), 1);
    }
    // Raises the high byte of the count: 0x7F02 is 32514 ports, with two in the record.
    record[countAt] = char(0x7F);
    GVPObjList list(nullptr, nullptr);
    QDataStream in(listOf(record, 3));
    QVERIFY(!list.Load(in, nullptr));
    QVERIFY(!list.LoadError().isEmpty());
    QCOMPARE(int(list.count()), 0);
}

void tst_GVPortShapeList::zeroWidthSnapRectangle()
{
    CGVDrawShape shape;
    shape.NbcSetSnapRect(GVPRect(50, 0, 50, 100));
    CGVPortShape port;
    // In percent, x becomes (53 - 50) * 10000 / 1 = 30000 and y becomes (75 - 50) * 10000 / 100 =
    // 2500.
    port.SetAbsolutePos(GVPPoint(53, 75), &shape);
    // Divisor 1 for the zero width; the height converts as usual.
    QCOMPARE(port.m_ptPortPos, GVPPoint(30000, 2500));
    QCOMPARE(port.GetAbsolutePos(&shape), GVPPoint(50, 75));
    port.m_bNoPercent = 1;
    port.SetAbsolutePos(GVPPoint(53, 75), &shape);
    QCOMPARE(port.m_ptPortPos, GVPPoint(3, 25));
}

void tst_GVPortShapeList::rotateAndMirrorRemap_data()
{
    QTest::addColumn<int>("mirror");
    QTest::addColumn<int>("esc");
    QTest::addColumn<int>("align");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("newEsc");
    QTest::addColumn<int>("newAlign");
    QTest::addColumn<QPoint>("newPos");
    // Turns by 90 degrees about (0, 0); mirrors at the vertical line x = 0.
    QTest::newRow("left and top turn to bottom and left") << 0 << (1 | 4) << 0 << QPoint(0, 0) << (8 | 1) << 0
                                                         << QPoint(0, 0);
    // Directions are bits: 1 left, 2 right, 4 top, 8 bottom. The turn is counterclockwise on a
    // screen whose y points down, so right goes to top and (10, 0) to (0, -10). The alignment
    // 0x0002, right, follows to 0x0100, top.
    QTest::newRow("right alignment turns to top") << 0 << 2 << 0x0002 << QPoint(10, 0) << 4 << 0x0100
                                                  << QPoint(0, -10);
    QTest::newRow("all four stay four") << 0 << 15 << 0x0101 << QPoint(0, 0) << 15 << 0x0201 << QPoint(0, 0);
    QTest::newRow("mirror left to right") << 1 << 1 << 0 << QPoint(5, 3) << 2 << 0 << QPoint(-5, 3);
    QTest::newRow("mirror top left to top right") << 1 << (1 | 4) << 0x0101 << QPoint(-5, 3) << (2 | 4) << 0x0102
                                                  << QPoint(5, 3);
}

void tst_GVPortShapeList::rotateAndMirrorRemap()
{
    QFETCH(int, mirror);
    QFETCH(int, esc);
    QFETCH(int, align);
    QFETCH(QPoint, pos);
    QFETCH(int, newEsc);
    QFETCH(int, newAlign);
    QFETCH(QPoint, newPos);
    CGVPortShapeList list;
    list.Insert(makePort(pos.x(), pos.y(), quint16(esc), 1, quint16(align)));
    // The position numbers are turned or mirrored as they stand, with no shape to convert
    // percentages. Rotate takes the angle in hundredths of a degree along with its sine 1.0 and
    // cosine 0.0, which must fit the angle.
    if (mirror)
        list.Mirror(GVPPoint(0, 0), GVPPoint(0, 10), nullptr);
    else
        list.Rotate(GVPPoint(0, 0), 9000, 1.0, 0.0, nullptr);
    const CGVPortShape* p = list.GetObject(0);
    QCOMPARE(int(p->m_nEscDir), newEsc);
    QCOMPARE(int(p->m_nAlign), newAlign);
    QCOMPARE(QPoint(p->m_ptPortPos.x, p->m_ptPortPos.y), newPos);
}

void tst_GVPortShapeList::hitTest_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("fromFirst");
    QTest::addColumn<int>("next");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("index");
    // Ports 1 and 2 both at (100, 50), port 3 at (200, 50) (percent on the
    // snap rectangle (0, 0, 200, 100)).
    QTest::newRow("first of two from the first") << QPoint(100, 50) << 1 << 0 << 0 << 0;
    // Both ports sit here; the search from the last one meets index 1 first. The point is 3 off in
    // x and y, which still counts; 4 off, two rows down, does not.
    QTest::newRow("last of two from the last") << QPoint(103, 47) << 0 << 0 << 0 << 1;
    QTest::newRow("edge of the square counts") << QPoint(197, 53) << 1 << 0 << 0 << 2;
    QTest::newRow("outside the square") << QPoint(104, 50) << 1 << 0 << 0 << -1;
    QTest::newRow("next after id 1") << QPoint(100, 50) << 1 << 1 << 1 << 1;
    QTest::newRow("next after id 2 finds none") << QPoint(100, 50) << 1 << 1 << 2 << -1;
    // The search goes on behind the port with the given id. An id not in the list is never passed,
    // so nothing is found.
    QTest::newRow("next with an unknown id") << QPoint(100, 50) << 1 << 1 << 77 << -1;
    QTest::newRow("next downwards after id 2") << QPoint(100, 50) << 0 << 1 << 2 << 0;
}

void tst_GVPortShapeList::hitTest()
{
    QFETCH(QPoint, point);
    QFETCH(int, fromFirst);
    QFETCH(int, next);
    QFETCH(int, id);
    QFETCH(int, index);
    CGVDrawShape shape;
    shape.NbcSetSnapRect(GVPRect(0, 0, 200, 100));
    CGVPortShapeList list;
    list.Insert(makePort(0, 0, 0, 1));
    list.Insert(makePort(0, 0, 0, 2));
    list.Insert(makePort(5000, 0, 0, 3));
    QCOMPARE(list.HitTest(GVPPoint(point.x(), point.y()), &shape, fromFirst, next, quint16(id)), index);
}

void tst_GVPortShapeList::newDirection_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("side");
    // Centre of the snap rectangle (0, 0, 200, 100) is (100, 50).
    QTest::newRow("near the centre") << QPoint(107, 57) << 5;
    QTest::newRow("left of the centre") << QPoint(70, 50) << 4;
    QTest::newRow("above") << QPoint(100, 20) << 1;
    QTest::newRow("right") << QPoint(130, 50) << 2;
    QTest::newRow("below") << QPoint(100, 80) << 3;
    // On the diagonals both distances are 20. The results show that left, above and right exclude
    // their limits and the diagonals fall to below. The sides are numbered 1 above, 2 right, 3
    // below, 4 left, and 5 stands for near the centre.
    QTest::newRow("exactly 45") << QPoint(80, 30) << 3;
    QTest::newRow("exactly 135") << QPoint(120, 30) << 3;
    QTest::newRow("exactly 225") << QPoint(120, 70) << 3;
    QTest::newRow("exactly 315") << QPoint(80, 70) << 3;
}

void tst_GVPortShapeList::newDirection()
{
    QFETCH(QPoint, point);
    QFETCH(int, side);
    CGVDrawShape shape;
    shape.NbcSetSnapRect(GVPRect(0, 0, 200, 100));
    CGVPortShape port;
    QCOMPARE(port.GetNewDirection(GVPPoint(point.x(), point.y()), &shape), side);
}

void tst_GVPortShapeList::markerDefaults()
{
    // The test drawAllMarkers below depends on the style 6 default, so singleMarker has to put it
    // back.
    QCOMPARE(int(gfxData.m_nPortMarkWidth), 25);
    QCOMPARE(int(gfxData.m_nPortMarkHeight), 25);
    QCOMPARE(int(gfxData.m_nPortMarkStyle), 6);
}

void tst_GVPortShapeList::drawAllMarkers()
{
    // Style 6 (the default): a white cross of width 3 with a blue one over it.
    CGVDrawShape shape;
    shape.NbcSetSnapRect(GVPRect(0, 0, 40, 40));
    CGVPortShapeList list;
    list.Insert(makePort(0, 0, 0, 1));
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::black);
    PaintOnDevice(image, [&](GVBasePainter& painter) { list.DrawAll(painter, &shape); });
    QCOMPARE(Rgb(image, 20, 20), nBlue);
    // The cross is diagonal: its arms pass (22, 22) and (18, 22), while (20, 26), straight below
    // the centre, stays black.
    QCOMPARE(Rgb(image, 22, 22), nBlue);
    QCOMPARE(Rgb(image, 18, 22), nBlue);
    QVERIFY(count(image, 0xFFFFFF) > 10);
    QCOMPARE(Rgb(image, 30, 30), 0u);
    QCOMPARE(Rgb(image, 20, 26), 0u);
}

void tst_GVPortShapeList::drawAllWithoutMarkersKeepsTicks()
{
    CGVDrawShape shape;
    shape.NbcSetSnapRect(GVPRect(0, 0, 40, 40));
    shape.PutPropIntValue(P_ID_PORTTYPE, -1);
    CGVPortShapeList list;
    // (20, 20) from the top-left corner in logical units, and the same
    // point as a percent port at the centre, which gets no ticks.
    list.Insert(makePort(20, 20, 0, 1, 0x0101, true));
    list.Insert(makePort(0, 0, 0, 2, 0x0000, false));
    const QImage image = DrawOnDevice([&](GVBasePainter& painter) { list.DrawAll(painter, &shape); });
    // Only the left and top ticks of the non-percent port at (20, 20).
    const quint32 grey = 0x4F4F4F;
    // The alignment is top left, so the ticks sit 3 pixels to the left and above; the point itself
    // and the other two sides stay white.
    QCOMPARE(Rgb(image, 17, 20), grey);
    QCOMPARE(Rgb(image, 20, 17), grey);
    QCOMPARE(Rgb(image, 20, 20), 0xFFFFFFu);
    QCOMPARE(Rgb(image, 23, 20), 0xFFFFFFu);
    QCOMPARE(Rgb(image, 20, 23), 0xFFFFFFu);
    // Fewer than 40 of the 1600 pixels may be painted, so no marker slipped in.
    QVERIFY(count(image, 0xFFFFFF) > 40 * 40 - 40);
}

void tst_GVPortShapeList::singleMarker_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("bluePixels");
    QTest::addColumn<int>("whitePixels");
    // Pixels 16 to 24 in both directions are 9 * 9 = 81.
    QTest::newRow("0: blue square") << 0 << 81 << 0;
    QTest::newRow("4: nothing") << 4 << 0 << 0;
    QTest::newRow("6: white cross under a blue one") << 6 << 9 << 1;
}

void tst_GVPortShapeList::singleMarker()
{
    QFETCH(int, style);
    QFETCH(int, bluePixels);
    QFETCH(int, whitePixels);
    const quint32 saved = gfxData.m_nPortMarkStyle;
    gfxData.m_nPortMarkStyle = quint32(style);
    CGVDrawShape shape;
    shape.NbcSetSnapRect(GVPRect(0, 0, 40, 40));
    const CGVPortShape port = makePort(0, 0, 0, 1);
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::black);
    PaintOnDevice(image, [&](GVBasePainter& painter) { port.Draw(painter, &shape); });
    // The style is global state, and a failed QCOMPARE returns at once, so it is put back before
    // the first check.
    gfxData.m_nPortMarkStyle = saved;
    if (style == 0) {
        // The 8 x 8 square about (20, 20), filled; the outline follows the
        // painter's pen width, which the marker leaves alone.
        QVERIFY(count(image, nBlue) >= bluePixels);
        // Allows up to two pixels of outline on each side: 9 + 2 + 2 = 13.
        QVERIFY(count(image, nBlue) <= 13 * 13);
        for (int y = 16; y <= 24; ++y)
            for (int x = 16; x <= 24; ++x)
                QCOMPARE(Rgb(image, x, y), nBlue);
        QCOMPARE(Rgb(image, 28, 20), 0u);
        QCOMPARE(Rgb(image, 20, 28), 0u);
    } else if (style == 4) {
        QCOMPARE(count(image, 0), 40 * 40);
    } else {
        QCOMPARE(Rgb(image, 20, 20), nBlue);
        QCOMPARE(Rgb(image, 22, 22), nBlue);
        QCOMPARE(Rgb(image, 18, 22), nBlue);
        QVERIFY(count(image, nBlue) >= bluePixels);
        QVERIFY(count(image, 0xFFFFFF) >= whitePixels);
    }
}

QTEST_MAIN(tst_GVPortShapeList)
#include "tst_gvportshapelist.moc"
