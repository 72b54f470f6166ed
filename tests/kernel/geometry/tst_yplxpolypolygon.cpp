/*
 * Checks a list of bezier polygons for copy-on-write sharing, editing, geometry, SVG path text and
 * its binary stream form. Most tests build a list from a short text with xpolypoly(), change it,
 * and compare it with expected text from pptext(), so point order and flags are checked along with
 * the coordinates. Where sharing matters, a second list is copied first and must keep its old
 * content after the change. The stream tests go down to single bytes, covering exact layouts,
 * oversized lists and input that ends too soon.
 */
#include "kernel/geometry/yplpolygon.h"
#include "kernel/geometry/yplpolypolygon.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "xpolytestutil.h"

#include <QtCore/QProcess>
#include <QtGui/QPainterPath>
#include <QtTest/QtTest>

// Lets GVPRect travel through a QVariant, which addColumn<GVPRect>() and QFETCH need in
// limitToRect().
Q_DECLARE_METATYPE(GVPRect)

namespace
{

// Members separated by "|".
YPLXPolyPolygon xpolypoly(const QString& rText)
{
    // Empty text gives an empty list, because empty parts are skipped. A part holding just blanks
    // is not skipped: xpoly() turns it into one point at (0, 0).
    YPLXPolyPolygon aList;
    const QStringList aMembers = rText.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const QString& rMember : aMembers)
        aList.Insert(xpoly(rMember));
    return aList;
}

// The flag is written out even when the input left it out, so "0 0, 10 0" comes back as "0 0 0, 10
// 0 0".
QString pptext(const YPLXPolyPolygon& rList)
{
    QStringList aMembers;
    for (quint16 i = 0; i < rList.Count(); ++i)
        aMembers << xtext(*rList.GetObject(i));
    return aMembers.join(QStringLiteral(" | "));
}

// One point stream record of n points (i, -i), all flag 0.
void writeMember(QDataStream& rOut, int n)
{
    // A record takes 2 + 9 * n bytes: the count, then the coordinates of the n points, then the n
    // flags. Coordinates and flags are separate runs, so they need two loops.
    rOut << quint16(n);
    // Since x equals the index, a reader can tell from the last kept point alone whether the right
    // points survived.
    for (int i = 0; i < n; ++i)
        rOut << qint32(i) << qint32(-i);
    for (int i = 0; i < n; ++i)
        rOut << quint8(0);
}

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills the table for its
// namesake, which then runs once per row.
class tst_YPLXPolyPolygon : public QObject
{
    Q_OBJECT

private slots:
    void copyOnWriteTwoLevels();
    void insertOrder_data();
    void insertOrder();
    void removeReplace();
    void clearShared();
    void memberLimit();
    void adders();
    void addEllipse_data();
    void addEllipse();
    void fromPolyPolygon();
    void boundRect();
    void equality();
    void transforms();
    void limitToRect_data();
    void limitToRect();
    void pathString_data();
    void pathString();
    void pathStringParsedBySvgElements_data();
    void pathStringParsedBySvgElements();
    void streamFixtures_data();
    void streamFixtures();
    void streamReadCaps_data();
    void streamReadCaps();
    void streamTruncated_data();
    void streamTruncated();
};

// Sharing has two levels: lists share their members, and members share their point arrays. A write
// through one list may split only what it touches.
void tst_YPLXPolyPolygon::copyOnWriteTwoLevels()
{
    YPLXPolyPolygon aOrig = xpolypoly("0 0, 10 0 | 5 5, 6 6, 7 7");
    YPLXPolyPolygon aCopy(aOrig);
    // The write access has to split the list as well as member 0, or the move would show up in
    // aOrig.
    aCopy[0].Move(1, 1);
    QCOMPARE(pptext(aOrig), QStringLiteral("0 0 0, 10 0 0 | 5 5 0, 6 6 0, 7 7 0"));
    QCOMPARE(pptext(aCopy), QStringLiteral("1 1 0, 11 1 0 | 5 5 0, 6 6 0, 7 7 0"));
    // The untouched member still shares its points.
    QCOMPARE(aCopy.GetObject(1)->GetConstPointAry(), aOrig.GetObject(1)->GetConstPointAry());
    // The points of the moved member must now be separate, while member 1 above still uses the
    // same array in both lists.
    QVERIFY(aCopy.GetObject(0)->GetConstPointAry() != aOrig.GetObject(0)->GetConstPointAry());

    YPLXPolyPolygon aAssigned;
    aAssigned = aOrig;
    // The reference makes the next line a self-assignment, which must leave the content and the
    // sharing with aOrig intact.
    const YPLXPolyPolygon& rSame = aAssigned;
    aAssigned = rSame;
    aAssigned.Move(0, 0); // changes nothing, not even the sharing
    // Compares addresses, not values: equal pointers show that both lists still hold the same
    // member object.
    QCOMPARE(aAssigned.GetObject(0), aOrig.GetObject(0));
    aAssigned.Translate(GVPPoint(0, 1));
    QCOMPARE(pptext(aOrig), QStringLiteral("0 0 0, 10 0 0 | 5 5 0, 6 6 0, 7 7 0"));
    QCOMPARE(pptext(aAssigned), QStringLiteral("0 1 0, 10 1 0 | 5 6 0, 6 7 0, 7 8 0"));
}

void tst_YPLXPolyPolygon::insertOrder_data()
{
    QTest::addColumn<int>("pos");
    QTest::addColumn<QString>("expected");

    // Inserting a list at pos keeps its own order, so its members land at pos, pos + 1 and pos +
    // 2. Inserting each one at the same pos would turn 1, 2, 3 into 3, 2, 1.
    QTest::newRow("at 0 keeps their order in front") << 0 << "1 1 0 | 2 2 0 | 3 3 0 | 8 8 0 | 9 9 0";
    QTest::newRow("at 1") << 1 << "8 8 0 | 1 1 0 | 2 2 0 | 3 3 0 | 9 9 0";
    QTest::newRow("at 0xFFFF appends in order") << 0xFFFF << "8 8 0 | 9 9 0 | 1 1 0 | 2 2 0 | 3 3 0";
    // The target has two members, so 40 lies past the end and acts like 0xFFFF.
    QTest::newRow("beyond the count appends") << 40 << "8 8 0 | 9 9 0 | 1 1 0 | 2 2 0 | 3 3 0";
}

void tst_YPLXPolyPolygon::insertOrder()
{
    QFETCH(int, pos);
    QFETCH(QString, expected);

    YPLXPolyPolygon aList = xpolypoly("8 8 | 9 9");
    aList.Insert(xpolypoly("1 1 | 2 2 | 3 3"), quint16(pos));
    QCOMPARE(pptext(aList), expected);

    YPLXPolyPolygon aSelf = xpolypoly("1 1 | 2 2");
    // Source and target are the same list here, so it grows while it is being read. The two
    // members must be added once, giving 2 + 2 = 4, and not be picked up again as they arrive.
    aSelf.Insert(aSelf, quint16(pos == 1 ? 1 : 0));
    QCOMPARE(int(aSelf.Count()), 4);
}

void tst_YPLXPolyPolygon::removeReplace()
{
    YPLXPolyPolygon aList = xpolypoly("1 1 | 2 2 | 3 3");
    // Shares its data with aList, so it shows whether Remove() and Replace() split before they
    // write.
    const YPLXPolyPolygon aKeep(aList);
    // Remove() hands back the member taken out, and the later ones close the gap: "3 3" moves from
    // index 2 to 1.
    const YPLXPolygon aRemoved = aList.Remove(1);
    QCOMPARE(xtext(aRemoved), QStringLiteral("2 2 0"));
    QCOMPARE(pptext(aList), QStringLiteral("1 1 0 | 3 3 0"));
    const YPLXPolygon aReplaced = aList.Replace(xpoly("7 7, 8 8"), 0);
    QCOMPARE(xtext(aReplaced), QStringLiteral("1 1 0"));
    QCOMPARE(pptext(aList), QStringLiteral("7 7 0, 8 8 0 | 3 3 0"));
    QCOMPARE(pptext(aKeep), QStringLiteral("1 1 0 | 2 2 0 | 3 3 0"));
    // Two members are left, so index 2 is just past the end and yields null.
    QCOMPARE(aList.GetObject(2), nullptr);
}

// Clearing a shared list must not empty the other holder, and a cleared list must still accept new
// members.
void tst_YPLXPolyPolygon::clearShared()
{
    YPLXPolyPolygon aList = xpolypoly("1 1 | 2 2");
    YPLXPolyPolygon aOther(aList);
    aOther.Clear();
    QCOMPARE(int(aOther.Count()), 0);
    QCOMPARE(pptext(aList), QStringLiteral("1 1 0 | 2 2 0"));
    aList.Clear();
    QCOMPARE(int(aList.Count()), 0);
    aList.AddLine(GVPPoint(1, 2), GVPPoint(3, 4));
    QCOMPARE(pptext(aList), QStringLiteral("1 2 0, 3 4 0"));
}

void tst_YPLXPolyPolygon::memberLimit()
{
    // The member count is 16-bit in the page file: it never passes 65535.
    YPLXPolyPolygon aList;
    const YPLXPolygon aPoint = xpoly("1 1");
    for (int i = 0; i < 65535; ++i)
        aList.Insert(aPoint);
    QCOMPARE(int(aList.Count()), 65535);
    // At the limit both calls are ignored without an error. A 65536th member would wrap the 16-bit
    // count to 0.
    aList.Insert(aPoint);
    aList.AddLine(GVPPoint(0, 0), GVPPoint(1, 1));
    QCOMPARE(int(aList.Count()), 65535);
    const QByteArray aBytes = streamed(aList);
    QCOMPARE(aBytes.left(2).toHex(), QByteArray("ffff"));
    // Each one-point member takes 11 bytes: 2 for its point count, 8 for x and y, 1 for the flag.
    // The leading 2 bytes are the member count.
    QCOMPARE(aBytes.size(), 2 + 65535 * 11);
}

void tst_YPLXPolyPolygon::adders()
{
    GVPPoint aTri[3] = {GVPPoint(0, 0), GVPPoint(10, 0), GVPPoint(10, 10)};
    GVPPoint aClosed[3] = {GVPPoint(0, 0), GVPPoint(10, 0), GVPPoint(0, 0)};
    unsigned char aFlags[3] = {0, 2, 0};
    YPLXPolyPolygon aList;
    aList.AddPolygon(aTri, 3);
    // AddPolygon() repeats the first point without looking at the last, so these three points
    // become four, with (0, 0) twice at the end.
    aList.AddPolygon(aClosed, 3); // closed even when the ends meet
    // No points still gives a member, holding the single point (0, 0).
    aList.AddPolygon(aTri, 0);
    aList.AddSimple(aTri, aFlags, 3, 1);
    // Unlike AddPolygon(), AddSimple() adds the closing point just when the ends differ: aTri
    // grows to four points, aClosed stays at three. The flag 2 on the middle point is kept in
    // both.
    aList.AddSimple(aClosed, aFlags, 3, 1);
    QCOMPARE(pptext(aList), QStringLiteral("0 0 0, 10 0 0, 10 10 0, 0 0 0 | "
                                           "0 0 0, 10 0 0, 0 0 0, 0 0 0 | "
                                           "0 0 0 | "
                                           "0 0 0, 10 0 2, 10 10 0, 0 0 0 | "
                                           "0 0 0, 10 0 2, 0 0 0"));
}

void tst_YPLXPolyPolygon::addEllipse_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("rx");
    QTest::addColumn<int>("ry");

    QTest::newRow("inscribed in (0, 0, 100, 50)") << 0 << 0 << 100 << 50 << 50 << 25;
    // The radii count both edges: (99 - 0 + 1) / 2 = 50 and (49 - 0 + 1) / 2 = 25. Halving the
    // plain differences would give 49 and 24.
    QTest::newRow("odd extents") << 0 << 0 << 99 << 49 << 50 << 25;
    // The sign is kept, so a reversed rectangle leads to negative radii.
    QTest::newRow("reversed rectangle") << 100 << 50 << 0 << 0 << -50 << -25;
    // An empty right edge counts as zero width, so rx is 0, while ry is still (50 + 1) / 2 = 25
    // rounded down.
    QTest::newRow("empty right edge: corners") << 0 << 0 << GVP_RECT_EMPTY << 50 << 0 << 25;
}

void tst_YPLXPolyPolygon::addEllipse()
{
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, right);
    QFETCH(int, bottom);
    QFETCH(int, rx);
    QFETCH(int, ry);

    const GVPRect aRect(left, top, right, bottom);
    YPLXPolyPolygon aList;
    aList.AddEllipse(aRect);
    QCOMPARE(int(aList.Count()), 1);
    // The expected outline comes from the rounded rectangle constructor, so this pins down which
    // radii AddEllipse() uses, not the curve points themselves.
    QCOMPARE(xtext(*aList.GetObject(0)), xtext(YPLXPolygon(aRect, long(rx), long(ry))));
}

void tst_YPLXPolyPolygon::fromPolyPolygon()
{
    YPLPolyPolygon aPlain(16, 16);
    YPLPolygon aFirst(GVPRect(0, 0, 4, 4));
    // The flag has to survive the conversion: it shows up as the 1 behind "4 4" in the expected
    // text.
    aFirst.SetFlags(2, YPL_POLY_SMOOTH);
    aPlain.Insert(aFirst);
    // A polygon given just a size has its points at (0, 0), and they are taken over as a two-point
    // member.
    aPlain.Insert(YPLPolygon(2));
    const YPLXPolyPolygon aList(aPlain);
    QCOMPARE(pptext(aList), QStringLiteral("0 0 0, 4 0 0, 4 4 1, 0 4 0, 0 0 0 | 0 0 0, 0 0 0"));
}

void tst_YPLXPolyPolygon::boundRect()
{
    // An empty list has no extent and gives the empty rectangle, whose right and bottom are
    // -32767.
    QCOMPARE(rtext(YPLXPolyPolygon().GetBoundRect()), QStringLiteral("0 0 -32767 -32767"));
    // The bounds follow the curve, not its control points. With controls at y = 100 and ends at y
    // = 0 the curve peaks halfway at (3/8 + 3/8) * 100 = 75. The second member supplies the left
    // edge, -6.
    QCOMPARE(rtext(xpolypoly("0 0, 0 100 2, 100 100 2, 100 0 | -5 20, -6 30").GetBoundRect()),
             QStringLiteral("-6 0 100 75"));
}

void tst_YPLXPolyPolygon::equality()
{
    QVERIFY(xpolypoly("1 1, 2 2 | 3 3") == xpolypoly("1 1, 2 2 | 3 3"));
    QVERIFY(xpolypoly("1 1, 2 2 | 3 3") != xpolypoly("1 1, 2 2 | 3 4"));
    // Same coordinates, but one flag differs, and that alone makes the lists unequal.
    QVERIFY(xpolypoly("1 1, 2 2 | 3 3") != xpolypoly("1 1, 2 2 2 | 3 3"));
    // The shorter list matches the start of the longer one, so the member counts have to be
    // compared too.
    QVERIFY(xpolypoly("1 1 | 3 3") != xpolypoly("1 1 | 3 3 | 3 3"));
    const YPLXPolyPolygon aList = xpolypoly("1 1");
    QVERIFY(aList == YPLXPolyPolygon(aList));
}

void tst_YPLXPolyPolygon::transforms()
{
    const YPLXPolyPolygon aOrig = xpolypoly("10 0, 0 20 2 | -5 -7");
    YPLXPolyPolygon aList(aOrig);
    // Angles are in tenths of a degree, so 3600 is a full turn. It must change nothing and leave
    // the members shared, as the pointer comparison shows.
    aList.Rotate(GVPPoint(0, 0), quint16(3600));
    QCOMPARE(aList.GetObject(0), aOrig.GetObject(0));
    // A quarter turn maps (x, y) to (y, -x), so (10, 0) becomes (0, -10), which is
    // counterclockwise with y pointing down.
    aList.Rotate(GVPPoint(0, 0), quint16(900));
    QCOMPARE(pptext(aList), QStringLiteral("0 -10 0, 20 0 2 | -7 5 0"));
    aList = aOrig;
    // For the last point, -5 * 0.5 = -2.5 ends up as -2.
    aList.Scale(0.5, 2);
    QCOMPARE(pptext(aList), QStringLiteral("5 0 0, 0 40 2 | -2 -14 0"));
    aList = aOrig;
    // Shifts x by half of y: (0, 20) moves to x = 10, and (-5, -7) to -8.5, stored as -8. The
    // SlantY() call with 0.0 must leave this as it is.
    aList.SlantX(0, 0.5, 1.0);
    aList.SlantY(0, 0.0, 1.0);
    QCOMPARE(pptext(aList), QStringLiteral("10 0 0, 10 20 2 | -8 -7 0"));
    aList = aOrig;
    // The target corners swap left and right, so x becomes 10 - x and y stays. The rectangle
    // counts as 10 wide, both edges included, and points outside it are mapped by the same rule:
    // -5 goes to 15.
    aList.Distort(GVPRect(0, 0, 9, 9), xpoly("10 0, 0 0, 0 10, 10 10"));
    QCOMPARE(pptext(aList), QStringLiteral("0 0 0, 10 20 2 | 15 -7 0"));
    aList = xpolypoly("5 5, 0 3 | 9 9, 1 1");
    aList.Rotate20();
    QCOMPARE(pptext(aList), QStringLiteral("0 3 0, 5 5 0 | 1 1 0, 9 9 0"));
    QCOMPARE(pptext(aOrig), QStringLiteral("10 0 0, 0 20 2 | -5 -7 0"));
}

void tst_YPLXPolyPolygon::limitToRect_data()
{
    QTest::addColumn<QString>("outline");
    QTest::addColumn<GVPRect>("rect");
    QTest::addColumn<QString>("expected");

    // The outline spans (10, 10) to (20, 30). Moving it by (-10, -10) gives (0, 0) to (10, 20),
    // and the factors 100 / 10 = 10 and 100 / 20 = 5 then stretch it to (100, 100).
    QTest::newRow("fills a rectangle at the origin") << "10 10, 20 30" << GVPRect(0, 0, 100, 100)
                                                     << "0 0 0, 100 100 0";
    // The corners already agree, so nothing moves. The factors 20 / 10 = 2 and 20 / 20 = 1 apply
    // about the origin, which takes x from 10 and 20 to 20 and 40, beyond the right edge of 30.
    QTest::newRow("scales about the origin, not the corner") << "10 10, 20 30" << GVPRect(10, 10, 30, 30)
                                                             << "20 10 0, 40 30 0";
    // The bounds have no width or height to derive a factor from, so just the move by (43, 53)
    // remains.
    QTest::newRow("a single point only moves") << "7 7 | 7 7" << GVPRect(50, 60, 100, 100)
                                               << "50 60 0 | 50 60 0";
}

void tst_YPLXPolyPolygon::limitToRect()
{
    QFETCH(QString, outline);
    QFETCH(GVPRect, rect);
    QFETCH(QString, expected);

    YPLXPolyPolygon aList = xpolypoly(outline);
    aList.LimitToRect(rect);
    QCOMPARE(pptext(aList), expected);
}

void tst_YPLXPolyPolygon::pathString_data()
{
    QTest::addColumn<QString>("outline");
    QTest::addColumn<int>("open");
    QTest::addColumn<QString>("expected");

    QTest::newRow("open triangle") << "0 0, 10 0, 10 10" << 1 << "M 0 0 L 10 0 10 10";
    QTest::newRow("closed triangle") << "0 0, 10 0, 10 10" << 0 << "M 0 0 L 10 0 10 10 Z";
    // Flag 2 marks a control point. Two controls and the end point after them make up one C
    // segment.
    QTest::newRow("one curve") << "0 0, 5 0 2, 10 5 2, 10 10" << 1 << "M 0 0 C 5 0 10 5 10 10";
    QTest::newRow("two closed members") << "0 0, 10 0 | 5 5, 6 6" << 0 << "M 0 0 L 10 0 Z M 5 5 L 6 6 Z";
    QTest::newRow("one-point member left out") << "3 3 | 0 0, -1 -2" << 1 << "M 0 0 L -1 -2";
    // A curve needs three points from the first control on. Just two are left here, so both are
    // written as line points despite the flag.
    QTest::newRow("control at second-to-last is a line point") << "0 0, 5 0 2, 10 5" << 1
                                                               << "M 0 0 L 5 0 10 5";
    QTest::newRow("curve, line, curve") << "0 0, 1 1 2, 2 2 2, 3 3, 4 4, 5 5 2, 6 6 2, 7 7" << 1
                                        << "M 0 0 C 1 1 2 2 3 3 L 4 4 C 5 5 6 6 7 7";
    // A command letter is written when the segment kind changes, so the second curve follows
    // without a new C. The flag 1 on the joining point makes no difference.
    QTest::newRow("two curves in a row share one C") << "0 0, 1 1 2, 2 2 2, 3 3 1, 4 4 2, 5 5 2, 6 6" << 1
                                                     << "M 0 0 C 1 1 2 2 3 3 4 4 5 5 6 6";
    QTest::newRow("empty") << "" << 0 << "";
}

void tst_YPLXPolyPolygon::pathString()
{
    QFETCH(QString, outline);
    QFETCH(int, open);
    QFETCH(QString, expected);
    QCOMPARE(xpolypoly(outline).GetPathString(open), expected);
}

void tst_YPLXPolyPolygon::pathStringParsedBySvgElements_data()
{
    QTest::addColumn<QString>("outline");
    QTest::addColumn<int>("open");

    QTest::newRow("closed triangle") << "0 0, 10 0, 10 10" << 0;
    QTest::newRow("negative coordinates") << "-10 -20, 30 -40, -50 60" << 1;
    QTest::newRow("curves and lines")
        << "0 0, 5 0 2, 10 5 2, 10 10 1, 10 15 2, 5 20 2, 0 20, -5 20, -10 10" << 1;
    QTest::newRow("several members, closed") << "0 0, 10 0 | 5 5, 6 6, 7 -7 | 1 1, 2 2 2, 3 3 2, 4 4" << 0;
    // The extremes of a 32-bit integer must come out in full digits, without rounding or an
    // exponent.
    QTest::newRow("large coordinates") << "2147483647 -2147483648, -2147483648 2147483647" << 1;
    // "ellipse" and "roundrect" are not outlines but keywords that the test turns into constructed
    // polygons.
    QTest::newRow("full ellipse") << "ellipse" << 0;
    QTest::newRow("rounded rectangle") << "roundrect" << 0;
}

void tst_YPLXPolyPolygon::pathStringParsedBySvgElements()
{
    QFETCH(QString, outline);
    QFETCH(int, open);

    YPLXPolyPolygon aList;
    if (outline == QLatin1String("ellipse"))
        aList.Insert(YPLXPolygon(GVPPoint(-300, 200), 250, 120, 0, 3600, 0));
    else if (outline == QLatin1String("roundrect"))
        aList.Insert(YPLXPolygon(GVPRect(-10, -20, 300, 90), 40, 30));
    else
        aList = xpolypoly(outline);

    // What an independent parser should find: per member the segment kinds
    // that the painter path takes from the flags, and every point in order.
    QStringList aExpected;
    // Rows need at least two points per member: GetPathString() leaves a one-point member out, but
    // this loop would still expect a line for it.
    for (quint16 m = 0; m < aList.Count(); ++m)
    {
        const YPLXPolygon& rPoly = *aList.GetObject(m);
        QPainterPath aPath;
        rPoly.GenPath(aPath);
        QString aKinds;
        for (int e = 0; e < aPath.elementCount(); ++e)
        {
            // QPainterPath stores a curve as one CurveToElement followed by two data elements.
            // Skipping those in the default case gives one C per curve.
            switch (aPath.elementAt(e).type)
            {
            case QPainterPath::MoveToElement: aKinds += QLatin1Char('M'); break;
            case QPainterPath::LineToElement: aKinds += QLatin1Char('L'); break;
            case QPainterPath::CurveToElement: aKinds += QLatin1Char('C'); break;
            default: break;
            }
        }
        if (!open)
            aKinds += QLatin1Char('Z');
        QStringList aPoints;
        for (quint16 i = 0; i < rPoly.GetPointCount(); ++i)
            aPoints << QString::number(rPoly[i].x) << QString::number(rPoly[i].y);
        // A closed triangle gives "MLLZ 0 0 10 0 10 10": the kinds first, then the coordinates of
        // the points, control points included.
        aExpected << aKinds + QLatin1Char(' ') + aPoints.join(QLatin1Char(' '));
    }

    QProcess aPython;
    aPython.start(QStringLiteral("/usr/bin/python3"),
                  {QStringLiteral(GV_TEST_DATA_DIR "/svgpathpoints.py")});
    QVERIFY2(aPython.waitForStarted(10000), "/usr/bin/python3 did not start");
    aPython.write(aList.GetPathString(open).toLatin1());
    // Ends the script's standard input, so a script that reads to the end can finish.
    aPython.closeWriteChannel();
    QVERIFY(aPython.waitForFinished(30000));
    QCOMPARE(aPython.exitCode(), 0);
    const QString aOut = QString::fromLatin1(aPython.readAllStandardOutput()).trimmed();
    // The script prints one line per member; trimmed() drops the final line break, which would
    // otherwise add an empty entry.
    QCOMPARE(aOut.split(QLatin1Char('\n')), aExpected);
}

void tst_YPLXPolyPolygon::streamFixtures_data()
{
    QTest::addColumn<QString>("outline");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("empty list") << "" << hex("0000");
    // The layout is the member count, then per member its point count, the x and y pairs as
    // big-endian 32-bit values, and one byte per flag.
    QTest::newRow("one two-point member")
        << "0 0, 10 0" << hex("0001, 0002, 00000000 00000000, 0000000A 00000000, 00 00");
    QTest::newRow("a curve and a point")
        << "0 0, 5 0 2, 10 5 2, 10 10 1 | -1 -1"
        << hex("0002, 0004, 00000000 00000000, 00000005 00000000, 0000000A 00000005,"
               "0000000A 0000000A, 00 02 02 01, 0001, FFFFFFFF FFFFFFFF, 00");
}

void tst_YPLXPolyPolygon::streamFixtures()
{
    QFETCH(QString, outline);
    QFETCH(QByteArray, bytes);

    const YPLXPolyPolygon aList = xpolypoly(outline);
    QCOMPARE(streamed(aList).toHex(), bytes.toHex());

    // Reading must replace these three members rather than add to them, and aShared must not see
    // the change.
    YPLXPolyPolygon aRead = xpolypoly("4 4 | 5 5 | 6 6");
    const YPLXPolyPolygon aShared(aRead);
    QDataStream aIn(bytes);
    aIn >> aRead;
    QCOMPARE(aIn.status(), QDataStream::Ok);
    // The list must use up exactly its own bytes, since other data may follow it in a stream.
    QVERIFY(aIn.atEnd());
    QVERIFY(aRead == aList);
    QCOMPARE(pptext(aShared), QStringLiteral("4 4 0 | 5 5 0 | 6 6 0"));
}

void tst_YPLXPolyPolygon::streamReadCaps_data()
{
    QTest::addColumn<QList<int>>("members");
    QTest::addColumn<QList<int>>("kept");

    // The cap is 65520 points for the whole list. After 65000 there is room for 520, so the second
    // member is cut to that and reading keeps no further members.
    QTest::newRow("65000 and 1000 keep 65000 and 520, a third is dropped")
        << QList<int>{65000, 1000, 7} << QList<int>{65000, 520};
    // No room is left, but the member that passes the cap is still appended, with 0 points. The
    // third is dropped.
    QTest::newRow("exactly 65520 first: the next is appended empty")
        << QList<int>{65520, 10, 3} << QList<int>{65520, 0};
    QTest::newRow("one member past the cap keeps 65520") << QList<int>{65530} << QList<int>{65520};
    // The sum is exactly 65520. Reaching the cap is allowed, so nothing is cut.
    QTest::newRow("under the cap keeps all") << QList<int>{30000, 30000, 5520} << QList<int>{30000, 30000, 5520};
}

void tst_YPLXPolyPolygon::streamReadCaps()
{
    QFETCH(QList<int>, members);
    QFETCH(QList<int>, kept);

    QByteArray aBytes;
    {
        QDataStream aOut(&aBytes, QIODevice::WriteOnly);
        aOut << quint16(members.size());
        for (int n : members)
            writeMember(aOut, n);
        // Marks the end of the list. It can be read back correctly only if the points that were
        // cut or dropped are still consumed from the stream.
        aOut << qint32(0x0BADF00D);
    }
    YPLXPolyPolygon aRead;
    QDataStream aIn(aBytes);
    aIn >> aRead;
    QCOMPARE(int(aRead.Count()), kept.size());
    for (int i = 0; i < kept.size(); ++i)
    {
        QCOMPARE(int(aRead.GetObject(quint16(i))->GetPointCount()), kept.at(i));
        // The x of the last kept point equals its index, for example 519 for 520 points. An empty
        // member has no last point, and 0 - 1 would wrap to 65535.
        if (kept.at(i))
            QCOMPARE(int((*aRead.GetObject(quint16(i)))[quint16(kept.at(i) - 1)].x), kept.at(i) - 1);
    }
    qint32 nMarker = 0;
    aIn >> nMarker;
    QCOMPARE(nMarker, qint32(0x0BADF00D));
    QCOMPARE(aIn.status(), QDataStream::Ok);
}

void tst_YPLXPolyPolygon::streamTruncated_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("members");

    const QByteArray full = hex("0002, 0004, 00000000 00000000, 00000005 00000000, 0000000A 00000005,"
                                "0000000A 0000000A, 00 02 02 01, 0001, FFFFFFFF FFFFFFFF, 00");
    // Half of the 16-bit count is not a count, so the list stays empty.
    QTest::newRow("cut in the member count") << full.left(1) << 0;
    QTest::newRow("cut after the member count") << full.left(2) << 2;
    // The 20 bytes hold both counts and two of the four points. The list still ends up with the
    // two members announced.
    QTest::newRow("cut in the first member's points") << full.left(20) << 2;
    QTest::newRow("cut in the last flag") << full.left(full.size() - 1) << 2;
    // Announces 65535 members but ends after the first one's point count. The members are created
    // all the same, and the point total must still respect the cap.
    QTest::newRow("huge member count") << hex("FFFF 0001") << 65535;
}

void tst_YPLXPolyPolygon::streamTruncated()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, members);

    YPLXPolyPolygon aRead;
    QDataStream aIn(bytes);
    aIn >> aRead;
    // Input that is too short has to leave the error on the stream, where the caller can see it.
    QCOMPARE(aIn.status(), QDataStream::ReadPastEnd);
    QCOMPARE(int(aRead.Count()), members);
    int nTotal = 0;
    for (quint16 i = 0; i < aRead.Count(); ++i)
        nTotal += aRead.GetObject(i)->GetPointCount();
    // The cap holds for damaged input too, whatever counts the bytes announce.
    QVERIFY(nTotal <= 65520);
}

// The test class is declared in a .cpp file, so its moc output has to be included below.
QTEST_MAIN(tst_YPLXPolyPolygon)
#include "tst_yplxpolypolygon.moc"
