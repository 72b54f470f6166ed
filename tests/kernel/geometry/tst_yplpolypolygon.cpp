/*
 * Exercises a copy-on-write list of polygons through QtTest: building and editing it,
 * transforming, clipping, optimizing and flattening its members, and passing it through a
 * QDataStream. A typical check builds a list with makeList, applies an operation and turns the
 * result back into plain point lists with membersOf, so that it can be compared with literal
 * coordinates. Sharing is checked apart from content: operator== tells whether two lists still use
 * the same record, IsEqual whether their members match. Clipping and streaming take their cases
 * from the tables filled by the slots ending in _data.
 */
#include "kernel/geometry/yplpolypolygon.h"
#include "polytestutil.h"

#include <QPainterPath>
#include <QtTest/QtTest>

// QTest::addColumn and QFETCH pass values through QVariant, so a column type must be a known
// metatype. The macro specializes a Qt template and has to stand at global scope, outside the
// unnamed namespace below.
Q_DECLARE_METATYPE(PointList)
Q_DECLARE_METATYPE(FlagList)

namespace {

using PolyList = QVector<PointList>;

// Insert without a position appends, so the members keep the order of polys, and an empty point
// list still becomes a member of its own.
YPLPolyPolygon makeList(const PolyList& polys)
{
    YPLPolyPolygon list(16, 16);
    for (const PointList& pts : polys)
        list.Insert(makePoly(pts));
    return list;
}

// Reads through a const reference and GetObject, not through the writable operator[], so looking
// at a list does not separate it from the copies it shares a record with.
PolyList membersOf(const YPLPolyPolygon& list)
{
    PolyList polys;
    for (quint16 i = 0; i < list.Count(); ++i)
        polys << pointsOf(list.GetObject(i));
    return polys;
}

// The two shapes lie apart, x and y 0 to 10 against 20 to 30, so a result that mixes up members or
// joins their bounds wrongly shows in the coordinates.
const PointList triangle{{0, 0}, {10, 0}, {0, 10}};
const PointList square{{20, 20}, {30, 20}, {30, 30}, {20, 30}};

} // namespace

Q_DECLARE_METATYPE(PolyList)

class tst_YPLPolyPolygon : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs the slots in the order of declaration. A slot named with _data is not a test
    // itself: it fills the table for its namesake, which then runs once per row.
    void construction();
    void insertRemoveReplace();
    void insertionCap();
    void copyOnWrite();
    void unchangedListStaysShared();
    void transformsEveryMember();
    void clip_data();
    void clip();
    void boundRectAndRect();
    void equality();
    void optimize();
    void flattening();
    void genPath();
    void booleanOpsDoNothing();
    void streams_data();
    void streams();
    void damagedStreams_data();
    void damagedStreams();
    void overlongListStaysInStep();
};

void tst_YPLPolyPolygon::construction()
{
    // Constructing from an empty polygon gives a list without members, whereas inserting an empty
    // polygon, as insertRemoveReplace does, adds a member of size 0.
    QCOMPARE(YPLPolyPolygon(YPLPolygon()).Count(), quint16(0));
    const YPLPolyPolygon one(makePoly(triangle));
    QCOMPARE(membersOf(one), PolyList{triangle});
    QCOMPARE(YPLPolyPolygon(0, 0).Count(), quint16(0));

    const GVPPoint pts[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}};
    // The points are dealt out in sequence by these counts: the first member takes points 0 and 1,
    // the second takes none but still exists, the third takes points 2 to 4.
    const quint16 counts[] = {2, 0, 3};
    const YPLPolyPolygon cut(3, counts, pts);
    QCOMPARE(membersOf(cut), PolyList({{{0, 0}, {1, 1}}, {}, {{2, 2}, {3, 3}, {4, 4}}}));
    QVERIFY(!cut.GetObject(2).HasFlags());
    // A list built from arrays must still be able to grow, both from three members to four and,
    // below, from a count of zero.
    YPLPolyPolygon grows(cut);
    grows.Insert(makePoly(square));
    QCOMPARE(grows.Count(), quint16(4));
    YPLPolyPolygon none(0, counts, pts);
    none.Insert(makePoly(square));
    QCOMPARE(membersOf(none), PolyList{square});
}

void tst_YPLPolyPolygon::insertRemoveReplace()
{
    YPLPolyPolygon list = makeList({triangle, square});
    list.Insert(makePoly({{5, 5}}), 0);
    QCOMPARE(membersOf(list), PolyList({{{5, 5}}, triangle, square}));
    list.Insert(makePoly({{6, 6}}), YPL_POLYPOLY_APPEND);
    // A position past the end acts like an append: 500 in a list of four members puts the polygon
    // at index 4.
    list.Insert(makePoly({{7, 7}}), 500);
    QCOMPARE(membersOf(list).mid(3), PolyList({{{6, 6}}, {{7, 7}}}));
    list.Insert(YPLPolygon(), 1);
    QCOMPARE(list.Count(), quint16(6));
    QCOMPARE(list.GetObject(1).GetSize(), quint16(0));
    // Removing index 1 before index 0 matters: the empty member goes first, then {5, 5}. In the
    // opposite order the second call would take the triangle, or whichever member had moved up.
    list.Remove(1);
    list.Remove(0);
    QCOMPARE(membersOf(list), PolyList({triangle, square, {{6, 6}}, {{7, 7}}}));
    list.Replace(makePoly({{8, 8}}), 2);
    QCOMPARE(membersOf(list), PolyList({triangle, square, {{8, 8}}, {{7, 7}}}));
    list.Clear();
    QCOMPARE(list.Count(), quint16(0));
    // Clear must leave a list that can be filled again.
    list.Insert(makePoly(square));
    QCOMPARE(membersOf(list), PolyList{square});
}

void tst_YPLPolyPolygon::insertionCap()
{
    YPLPolyPolygon list(16, 16);
    const YPLPolygon member = makePoly({{1, 1}});
    for (int i = 0; i < YPL_POLYPOLY_MAXCOUNT; ++i)
        list.Insert(member);
    QCOMPARE(list.Count(), YPL_POLYPOLY_MAXCOUNT);
    // At the cap an insertion is dropped, even one at the front: the count stays and the first
    // point is still (1, 1), not (2, 2).
    list.Insert(makePoly({{2, 2}}), 0);
    QCOMPARE(list.Count(), YPL_POLYPOLY_MAXCOUNT);
    QCOMPARE(list.GetObject(0).GetPoint(0), GVPPoint(1, 1));
    // Members share the point record of the polygon they copy.
    QVERIFY(list.GetObject(16000) == member);
}

void tst_YPLPolyPolygon::copyOnWrite()
{
    YPLPolyPolygon a = makeList({triangle, square});
    YPLPolyPolygon b(a);
    QVERIFY(a == b);
    // The writable operator[] has to detach twice, first the list from a, then the member from the
    // polygon it shares with a. Missing either step would change a as well.
    b[1][0] = GVPPoint(99, 99);
    QVERIFY(!(a == b));
    QCOMPARE(membersOf(a), PolyList({triangle, square}));
    QCOMPARE(b.GetObject(1).GetPoint(0), GVPPoint(99, 99));
    // The untouched member still shares its points.
    QVERIFY(a.GetObject(0) == b.GetObject(0));

    YPLPolyPolygon c(a);
    // Clearing a copy gives up only its own hold on the record; a keeps both members.
    c.Clear();
    QCOMPARE(c.Count(), quint16(0));
    QCOMPARE(a.Count(), quint16(2));
    c = a;
    // Self-assignment must not release the record before taking it again, or c would lose the
    // members it shares with a.
    c = c;
    QVERIFY(c == a);
}

void tst_YPLPolyPolygon::unchangedListStaysShared()
{
    const YPLPolyPolygon a = makeList({triangle});
    YPLPolyPolygon b(a);
    // Angles count 900 to a quarter turn, as transformsEveryMember shows, so 7200 is two full
    // turns. Like a move by zero it changes nothing and must not detach b, which == would reveal.
    b.Rotate(GVPPoint(3, 3), quint16(7200));
    b.Move(0, 0);
    QVERIFY(a == b);
    YPLPolyPolygon empty;
    empty.Clip(GVPRect(0, 0, 5, 5));
    QCOMPARE(empty.Count(), quint16(0));
}

void tst_YPLPolyPolygon::transformsEveryMember()
{
    // The calls build on each other, so a wrong step shows in the comparisons that follow it. The
    // second member runs (0, -10), rotated to (-10, 0), moved to (0, 10), translated to (-10, 10)
    // and scaled to (-20, 30).
    YPLPolyPolygon list = makeList({{{10, 0}}, {{0, -10}}});
    list.Rotate(GVPPoint(0, 0), quint16(900));
    QCOMPARE(membersOf(list), PolyList({{{0, -10}}, {{-10, 0}}}));
    list.Move(10, 10);
    QCOMPARE(membersOf(list), PolyList({{{10, 0}}, {{0, 10}}}));
    list.Translate(GVPPoint(-10, 0));
    list.Scale(2, 3);
    QCOMPARE(membersOf(list), PolyList({{{0, 0}}, {{-20, 30}}}));
    // SlantX shifts x by 0.5 times the distance from row 0: -20 + 0.5 * 30 = -5. SlantY with a
    // sine of 0.0 and a cosine of 1.0 leaves the points where they are.
    list.SlantX(0, 0.5, 1.0);
    list.SlantY(0, 0.0, 1.0);
    QCOMPARE(membersOf(list), PolyList({{{0, 0}}, {{-5, 30}}}));
    // The reference rectangle includes its far edges, so it is 20 wide and 30 high. Point (-5, 30)
    // lies 5/20 across and 30/30 down, which in the 40 by 60 target gives (10, 60).
    list.Distort(GVPRect(-10, 0, 9, 29), makePoly({{0, 0}, {40, 0}, {40, 60}, {0, 60}}));
    QCOMPARE(membersOf(list), PolyList({{{20, 0}}, {{10, 60}}}));
}

void tst_YPLPolyPolygon::clip_data()
{
    QTest::addColumn<PolyList>("members");
    QTest::addColumn<PolyList>("expected");
    QTest::newRow("members outside leave an empty list")
        << PolyList{{{20, 20}, {30, 20}, {30, 30}}, {{-20, -20}, {-10, -20}, {-10, -10}}} << PolyList{};
    // Of the first member only the edge from (8, 0) to (2, 0) touches the clip area. Two points
    // enclose nothing, so the member goes, while the triangle, wholly inside, comes through
    // unchanged.
    QTest::newRow("member reduced to two points is removed")
        << PolyList{{{0, -5}, {10, -5}, {8, 0}, {2, 0}}, triangle}
        << PolyList{triangle};
    // The clipped outline may start at another corner than the input, and the comparison depends
    // on order, so the expected points follow the order in which clipping emits them.
    QTest::newRow("members are clipped as polygons")
        << PolyList{{{-5, -5}, {15, -5}, {15, 15}, {-5, 15}}} << PolyList{{{10, 10}, {0, 10}, {0, 0}, {10, 0}}};
}

void tst_YPLPolyPolygon::clip()
{
    QFETCH(PolyList, members);
    QFETCH(PolyList, expected);
    YPLPolyPolygon list = makeList(members);
    list.Clip(GVPRect(0, 0, 10, 10));
    QCOMPARE(membersOf(list), expected);
}

void tst_YPLPolyPolygon::boundRectAndRect()
{
    // With no points at all the bounds are the empty rectangle, not one around (0, 0). An empty
    // member among others is passed over, so the next check gives 0 to 30.
    const GVPRect empty = makeList({{}, {}}).GetBoundRect();
    QCOMPARE(empty, GVPRect(0, 0, GVP_RECT_EMPTY, GVP_RECT_EMPTY));
    QCOMPARE(makeList({triangle, {}, square}).GetBoundRect(), GVPRect(0, 0, 30, 30));
    QVERIFY(makeList({square}).IsRect());
    // Two identical rectangles are still two members, and only a list of a single rectangular
    // member counts as a rectangle.
    QVERIFY(!makeList({square, square}).IsRect());
    QVERIFY(!makeList({triangle}).IsRect());
}

void tst_YPLPolyPolygon::equality()
{
    const YPLPolyPolygon a = makeList({triangle, square});
    const YPLPolyPolygon b = makeList({triangle, square});
    QVERIFY(a.IsEqual(b));
    // Equal content in separately built lists is not enough for ==, which compares the shared
    // record; IsEqual compares the members.
    QVERIFY(!(a == b));
    QVERIFY(!a.IsEqual(makeList({square, square})));
    QVERIFY(!a.IsEqual(makeList({triangle})));
}

void tst_YPLPolyPolygon::optimize()
{
    // The reference size of the edge reduction is the whole list's.
    YPLPolyPolygon list = makeList({{{0, 0}, {0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}},
                                    {{100, 100}, {100, 100}, {200, 100}}});
    list.Optimize(YPL_POLY_OPTIMIZE_EDGES | YPL_POLY_OPTIMIZE_CLOSE);
    // The doubled start point and (5, 0), which lies on the straight edge from (0, 0) to (10, 0),
    // disappear; the closing point stays.
    QCOMPARE(membersOf(list).at(0), PointList({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}));
    YPLPolyPolygon same = makeList({triangle});
    const YPLPolyPolygon before(same);
    // Without any flag there is nothing to do, so the list must go on sharing its record with
    // before.
    same.Optimize(0);
    QVERIFY(same == before);
}

void tst_YPLPolyPolygon::flattening()
{
    YPLPolyPolygon list(16, 16);
    // The four points of the flagged member lie on one straight line, so adaptive subdivision
    // needs just the two ends, while GetSimple yields 11 points for the same member.
    list.Insert(makePoly({{0, 0}, {3, 0}, {6, 0}, {9, 0}}, {0, 2, 2, 0}));
    list.Insert(YPLPolygon());
    list.Insert(makePoly(triangle));
    // The result starts with more members than the source, so any of the four squares left over
    // would show in the comparison.
    YPLPolyPolygon result = makeList({square, square, square, square});
    list.AdaptiveSubdivide(result);
    QCOMPARE(membersOf(result), PolyList({{{0, 0}, {9, 0}}, {}, triangle}));
    list.GetSimple(result);
    QCOMPARE(result.Count(), quint16(3));
    QCOMPARE(result.GetObject(0).GetSize(), quint16(11));
    // The result may be the list itself.
    list.AdaptiveSubdivide(list);
    QCOMPARE(membersOf(list), PolyList({{{0, 0}, {9, 0}}, {}, triangle}));
}

void tst_YPLPolyPolygon::genPath()
{
    QPainterPath path;
    makeList({triangle, square}).GenPath(path);
    // Three elements for the triangle and four for the square: no extra closing lines. Element 3
    // therefore begins the second outline, at the square's x of 20.
    QCOMPARE(path.elementCount(), 7);
    QCOMPARE(path.elementAt(3).type, QPainterPath::MoveToElement);
    QCOMPARE(path.elementAt(3).x, 20.0);
}

void tst_YPLPolyPolygon::booleanOpsDoNothing()
{
    const YPLPolyPolygon a = makeList({triangle});
    const YPLPolyPolygon b = makeList({square});
    YPLPolyPolygon result = makeList({{{1, 1}, {2, 2}}});
    // This copy shares result's record, so the == below would fail if one of the four calls so
    // much as detached it.
    const YPLPolyPolygon before(result);
    a.GetUnion(b, result);
    a.GetIntersection(b, result);
    a.GetDifference(b, result);
    a.GetXOR(b, result);
    QVERIFY(result == before);
    YPLPolyPolygon empty;
    a.GetUnion(b, empty);
    QCOMPARE(empty.Count(), quint16(0));
}

void tst_YPLPolyPolygon::streams_data()
{
    QTest::addColumn<PolyList>("members");
    QTest::addColumn<FlagList>("firstFlags");
    QTest::addColumn<bool>("flagged");
    QTest::addColumn<QByteArray>("bytes");
    // An empty list is just its 16-bit zero count, the same in both formats.
    QTest::newRow("empty plain") << PolyList{} << FlagList{} << false << fromHex("0000");
    QTest::newRow("empty flagged") << PolyList{} << FlagList{} << true << fromHex("0000");
    QTest::newRow("two members plain")
        << PolyList{{{1, 2}}, {}} << FlagList{} << false << fromHex("0002 0001 01 0001 0001 0002 0000");
    // 70000 is 0x11170 and does not fit 16 bits, so both coordinates of the point are written in
    // 32 bits, -1 as ffffffff.
    QTest::newRow("long point plain")
        << PolyList{{{70000, -1}}} << FlagList{} << false << fromHex("0001 0001 00 0001 00011170 ffffffff");
    QTest::newRow("two members flagged")
        << PolyList{{{1, 2}, {3, 4}}, {{5, 6}}} << FlagList{1, 2} << true
        << fromHex("0002 0002 01 0002 0001 0002 0003 0004 00000001 01 02 0001 01 0001 0005 0006 00000000");
}

void tst_YPLPolyPolygon::streams()
{
    QFETCH(PolyList, members);
    QFETCH(FlagList, firstFlags);
    QFETCH(bool, flagged);
    QFETCH(QByteArray, bytes);
    YPLPolyPolygon list(16, 16);
    for (int i = 0; i < members.size(); ++i)
        list.Insert(makePoly(members[i], i == 0 ? firstFlags : FlagList{}));

    QByteArray written;
    {
        // The inner block ends the writing stream before its buffer is compared.
        QDataStream out(&written, QIODevice::WriteOnly);
        if (flagged)
            list.Write(out);
        else
            out << list;
    }
    QCOMPARE(toHex(written), toHex(bytes));

    YPLPolyPolygon read = makeList({square});
    // Reading starts from the literal bytes, not from what was just written, so matching mistakes
    // in writer and reader cannot cancel out. The target already holds a square, which reading has
    // to replace.
    QDataStream in(bytes);
    if (flagged)
        read.Read(in);
    else
        in >> read;
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    QCOMPARE(membersOf(read), members);
    // membersOf carries points only, so the row with flags also compares the lists themselves.
    if (flagged && !firstFlags.isEmpty())
        QVERIFY(read.IsEqual(list));
    read.Insert(makePoly(triangle));
    QCOMPARE(read.Count(), quint16(members.size() + 1));
}

void tst_YPLPolyPolygon::damagedStreams_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("flagged");
    QTest::addColumn<int>("count");
    // The expected count includes the member that failed. Here three are announced and the first
    // cannot be read: it stays as the one member and the other two are not attempted. With no
    // bytes at all there is not even a count, hence 0.
    QTest::newRow("count only") << fromHex("0003") << false << 1;
    QTest::newRow("truncated in the second member") << fromHex("0003 0001 01 0001 0001 0002 0002 01") << false << 2;
    QTest::newRow("largest counts without data") << fromHex("ffff ffff") << false << 1;
    QTest::newRow("flagged member without its flags") << fromHex("0002 0001 01 0001 0001 0002 00000001") << true << 1;
    QTest::newRow("nothing at all") << QByteArray() << false << 0;
}

void tst_YPLPolyPolygon::damagedStreams()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, flagged);
    QFETCH(int, count);
    YPLPolyPolygon list = makeList({square, square, square, square});
    QDataStream in(bytes);
    if (flagged)
        list.Read(in);
    else
        in >> list;
    QVERIFY(in.status() != QDataStream::Ok);
    // Reading stops at the first damaged member.
    QCOMPARE(int(list.Count()), count);
    // A list left by a failed read must still be usable.
    list.Insert(makePoly(triangle));
    QCOMPARE(int(list.Count()), count + 1);
}

void tst_YPLPolyPolygon::overlongListStaysInStep()
{
    // A count beyond what a list holds: the extra members are read and
    // dropped, and the next value in the stream is still found.
    const int members = YPL_POLYPOLY_MAXCOUNT + 3;
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // The point of member i is (i, 0), so the x of the last member kept tells which ones were
        // dropped: MAXCOUNT - 1 means the first ones stay and the three at the end go.
        out << quint16(members);
        for (int i = 0; i < members; ++i)
            out << makePoly({{i, 0}});
        out << quint32(0xC0FFEE);
    }
    YPLPolyPolygon list;
    QDataStream in(bytes);
    in >> list;
    // Starts at 0, so a marker that could not be read fails the comparison.
    quint32 marker = 0;
    in >> marker;
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(marker, quint32(0xC0FFEE));
    QCOMPARE(list.Count(), YPL_POLYPOLY_MAXCOUNT);
    QCOMPARE(list.GetObject(YPL_POLYPOLY_MAXCOUNT - 1).GetPoint(0).x, YPL_POLYPOLY_MAXCOUNT - 1);
}

// The Q_OBJECT class is defined in a source file, so the moc output has to be included here, after
// the class definition.
QTEST_MAIN(tst_YPLPolyPolygon)
#include "tst_yplpolypolygon.moc"
