/*
 * Compares the pieces that YPLLineConverterImpl cuts from an outline with results worked out by
 * hand. Convert drives the converter as an iterator, ImplGetFirst and then ImplGetNext until null,
 * and copies each piece into a list of QPoint, so the order of pieces and of points both count.
 * Width 0 gives two-point strokes here, larger widths give outlines of four or five points.
 */
#include "kernel/geometry/ypllineconverter.h"

#include "polytestutil.h"

#include <QtTest/QtTest>

namespace {

using Pieces = QList<QList<QPoint>>;


YPLLineInfo Dash(qint64 nWidth, quint16 nDashes, qint64 nDashLen, quint16 nDots, qint64 nDotLen,
                 qint64 nDist)
{
    YPLLineInfo aInfo(YPLLINE_DASH, nWidth);
    aInfo.SetDashCount(nDashes);
    aInfo.SetDashLen(nDashLen);
    aInfo.SetDotCount(nDots);
    aInfo.SetDotLen(nDotLen);
    aInfo.SetDistance(nDist);
    return aInfo;
}

Pieces Convert(const YPLPolygon& rPoly, const YPLLineInfo& rInfo, const GVPPoint* pRef = nullptr)
{
    Pieces aPieces;
    YPLLineConverterImpl aConv(rPoly, rInfo, pRef);
    for (const YPLPolygon* p = aConv.ImplGetFirst(); p; p = aConv.ImplGetNext()) {
        QList<QPoint> aPts;
        for (quint16 i = 0; i < p->GetSize(); ++i)
            aPts << QPoint(p->GetPoint(i).x, p->GetPoint(i).y);
        aPieces << aPts;
        // Stops a pattern that yields pieces without end, so it shows as a failed comparison and
        // not as a hang.
        if (aPieces.size() > 1000)
            break;
    }
    return aPieces;
}

} // namespace

Q_DECLARE_METATYPE(YPLPolygon)
Q_DECLARE_METATYPE(YPLLineInfo)

class tst_YPLLineConverter : public QObject
{
    Q_OBJECT

private slots:
    void pieces_data();
    void pieces();
    void alignedPattern();
    void degeneratePatternsEnd_data();
    void degeneratePatternsEnd();
};

void tst_YPLLineConverter::pieces_data()
{
    QTest::addColumn<YPLPolygon>("poly");
    QTest::addColumn<YPLLineInfo>("info");
    QTest::addColumn<Pieces>("expected");

    Pieces aDashes;
    // A step of 15 is a dash of 10 and a gap of 5. The loop makes the dashes starting at 100, 85,
    // 70, 55, 40 and 25; the one from 10 just reaches 0.
    for (int x = 100; x > 10; x -= 15)
        aDashes << QList<QPoint>{{x, 0}, {x - 10, 0}};
    aDashes << QList<QPoint>{{10, 0}, {0, 0}};
    QTest::newRow("thin dash walks from the end") << makePoly({{0, 0}, {100, 0}}) << Dash(0, 1, 10, 0, 0, 5)
                                                  << aDashes;
    QTest::newRow("wide solid gets square caps")
        << makePoly({{0, 0}, {100, 0}}) << YPLLineInfo(YPLLINE_SOLID, 10)
        << Pieces{{{105, 5}, {-5, 5}, {-5, -5}, {105, -5}}};
    // The last side comes first and owns the joint, with the outer corner at (105, -5). The first
    // side then stops flat at x = 100 and has a cap at its free end alone.
    QTest::newRow("right angle is mitred")
        << makePoly({{0, 0}, {100, 0}, {100, 100}}) << YPLLineInfo(YPLLINE_SOLID, 10)
        << Pieces{{{95, 105}, {95, 0}, {100, -5}, {105, -5}, {105, 105}},
                  {{100, 5}, {-5, 5}, {-5, -5}, {100, -5}}};
    QTest::newRow("repeated points are ignored")
        << makePoly({{0, 0}, {0, 0}, {100, 0}, {100, 0}}) << YPLLineInfo(YPLLINE_SOLID, 10)
        << Pieces{{{105, 5}, {-5, 5}, {-5, -5}, {105, -5}}};
    QTest::newRow("one point gives nothing") << makePoly({{3, 3}}) << YPLLineInfo(YPLLINE_SOLID, 10) << Pieces{};
    // Half of 3 is 1 in whole numbers, so the outline reaches 1 to either side.
    QTest::newRow("width 3 is two pixels wide")
        << makePoly({{0, 0}, {10, 0}}) << YPLLineInfo(YPLLINE_SOLID, 3)
        << Pieces{{{11, 1}, {-1, 1}, {-1, -1}, {11, -1}}};
    // Half the width, 2, is added at both ends, so the walk starts at 32 and the third dash, from
    // 2, is cut short at -2.
    QTest::newRow("wide dashes are square quads")
        << makePoly({{0, 0}, {30, 0}}) << Dash(4, 1, 10, 0, 0, 5)
        << Pieces{{{32, 2}, {22, 2}, {22, -2}, {32, -2}}, {{17, 2}, {7, 2}, {7, -2}, {17, -2}},
                  {{2, 2}, {-2, 2}, {-2, -2}, {2, -2}}};
}

void tst_YPLLineConverter::pieces()
{
    QFETCH(YPLPolygon, poly);
    QFETCH(YPLLineInfo, info);
    QFETCH(Pieces, expected);
    QCOMPARE(Convert(poly, info), expected);
}

void tst_YPLLineConverter::alignedPattern()
{
    const GVPPoint aRef(3, 0);
    // With a reference point the pattern is fixed to x = 3 and runs towards larger x, not back
    // from the end of the line.
    const Pieces aPieces = Convert(makePoly({{0, 0}, {100, 0}}), Dash(0, 1, 10, 0, 0, 5), &aRef);
    QVERIFY(aPieces.size() >= 2);
    QCOMPARE(aPieces[0], (QList<QPoint>{{3, 0}, {13, 0}}));
    QCOMPARE(aPieces[1], (QList<QPoint>{{18, 0}, {28, 0}}));
    // Dots only: aligned lines use the dots as dashes.
    const Pieces aDots = Convert(makePoly({{0, 20}, {0, 0}}), Dash(0, 0, 0, 2, 4, 4), &aRef);
    QCOMPARE(aDots.first(), (QList<QPoint>{{0, 0}, {0, 4}}));
    QCOMPARE(aDots[1], (QList<QPoint>{{0, 8}, {0, 12}}));

    // A closed wide outline has no caps: its first piece joins the last side.
    const Pieces aClosed = Convert(makePoly({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}),
                                   YPLLineInfo(YPLLINE_SOLID, 10));
    // Here each side meets a neighbour at its start and gets the five-point form; in the open
    // right angle the first side had a cap there and four points.
    QCOMPARE(aClosed.size(), 4);
    for (const QList<QPoint>& rPiece : aClosed)
        QCOMPARE(rPiece.size(), 5);
}

void tst_YPLLineConverter::degeneratePatternsEnd_data()
{
    QTest::addColumn<YPLLineInfo>("info");
    QTest::newRow("no elements") << Dash(0, 0, 10, 0, 10, 5);
    QTest::newRow("zero dash length") << Dash(0, 1, 0, 0, 0, 5);
    QTest::newRow("zero dot length wide") << Dash(6, 0, 0, 2, 0, 5);
}

void tst_YPLLineConverter::degeneratePatternsEnd()
{
    QFETCH(YPLLineInfo, info);
    // Drawn as the solid line instead of looping for ever.
    const Pieces aPieces = Convert(makePoly({{0, 0}, {50, 0}}), info);
    QCOMPARE(aPieces.size(), 1);
}

QTEST_MAIN(tst_YPLLineConverter)
#include "tst_ypllineconverter.moc"
