#include "kernel/geometry/xpolyflatten.h"
#include "kernel/geometry/yplpolygon.h"
#include "kernel/geometry/yplxpolygon.h"
#include "xpolytestutil.h"

#include <QtCore/QRandomGenerator>
#include <QtGui/QPainterPath>
#include <QtTest/QtTest>

#include <cmath>

namespace
{

// The flattening only asks whether a painter is given; it never calls one.
const GVBasePainter* somePainter()
{
    static int nToken = 0;
    return reinterpret_cast<const GVBasePainter*>(&nToken);
}

} // namespace

class tst_XPolyFlatten : public QObject
{
    Q_OBJECT

private slots:
    void toSimple_data();
    void toSimple();
    void toSimpleCapsAtLimit_data();
    void toSimpleCapsAtLimit();
    void stepCount_data();
    void stepCount();
    void toBezier();
    void toBezierStaysInTarget();
    void straight_data();
    void straight();
    void split();
    void bounds_data();
    void bounds();
    void boundsAgainstQtCurveBounds();
    void subdivideAdaptive();
};

void tst_XPolyFlatten::toSimple_data()
{
    QTest::addColumn<QString>("points");
    QTest::addColumn<bool>("painter");
    QTest::addColumn<int>("rough");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    const QString arch = QStringLiteral("0 0 0, 0 100 2, 100 100 2, 100 0 0");
    QTest::newRow("empty") << "" << false << 0 << 0 << "" << "";
    QTest::newRow("one point") << "7 8" << false << 0 << 1 << "7 8" << "7 8";
    QTest::newRow("two plain points") << "0 0, 5 6" << false << 0 << 2 << "0 0" << "5 6";
    QTest::newRow("one curve, no painter: 10 pieces") << arch << false << 0 << 11 << "0 0" << "100 0";
    QTest::newRow("one curve, painter: extent 200 / 25 + 4") << arch << true << 0 << 13 << "0 0" << "100 0";
    QTest::newRow("one curve, rough 10: 200 / 10 + 4") << arch << false << 10 << 25 << "0 0" << "100 0";
    QTest::newRow("line, curve, line") << "-10 0, 0 0 0, 0 100 2, 100 100 2, 100 0 0, 110 0" << false
                                       << 0 << 13 << "-10 0" << "110 0";
    QTest::newRow("dangling control points are plain steps") << "0 0, 5 5 2, 9 9" << false << 0 << 3
                                                             << "0 0" << "9 9";
    QTest::newRow("two curves share their joint") << "0 0, 0 10 2, 10 10 2, 10 0 1, 10 -10 2, 20 -10 2, 20 0"
                                                  << false << 0 << 21 << "0 0" << "20 0";
}

void tst_XPolyFlatten::toSimple()
{
    QFETCH(QString, points);
    QFETCH(bool, painter);
    QFETCH(int, rough);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);

    const YPLPolygon aFlat = XToSimple(xpoly(points), painter ? somePainter() : nullptr, quint16(rough));
    QCOMPARE(int(aFlat.GetSize()), count);
    QVERIFY(!aFlat.HasFlags());
    if (!count)
        return;
    QCOMPARE(ptext(aFlat).section(QStringLiteral(", "), 0, 0), first);
    QCOMPARE(ptext(aFlat).section(QStringLiteral(", "), -1), last);
}

void tst_XPolyFlatten::toSimpleCapsAtLimit_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("one huge curve") << 0;
    QTest::newRow("65535 plain points") << 1;
    QTest::newRow("many curves") << 2;
}

void tst_XPolyFlatten::toSimpleCapsAtLimit()
{
    QFETCH(int, kind);

    YPLXPolygon aPoly(16, 16);
    if (kind == 0)
    {
        aPoly = xpoly("0 0, 0 1000000 2, 1000000 1000000 2, 1000000 0");
    }
    else if (kind == 1)
    {
        aPoly.SetPointCount(65535);
        for (quint16 i = 0; i < 65535; ++i)
            aPoly[i] = GVPPoint(i, 1);
    }
    else
    {
        // 8000 curves of 10 pieces: 80001 points would be needed.
        aPoly[0] = GVPPoint(0, 0);
        for (int i = 0; i < 8000; ++i)
        {
            const quint16 k = quint16(aPoly.GetPointCount());
            aPoly[k] = GVPPoint(i, 5);
            aPoly.SetFlags(k, XPOLY_CONTROL);
            aPoly[quint16(k + 1)] = GVPPoint(i + 1, 5);
            aPoly.SetFlags(quint16(k + 1), XPOLY_CONTROL);
            aPoly[quint16(k + 2)] = GVPPoint(i + 1, 0);
        }
    }

    const YPLPolygon aFlat = kind == 0 ? XToSimple(aPoly, somePainter(), 1) : XToSimple(aPoly);
    QCOMPARE(int(aFlat.GetSize()), 65520);
    if (kind == 0)
        QCOMPARE(ptext(aFlat).section(QStringLiteral(", "), -1), QStringLiteral("1000000 0"));
    if (kind == 1)
        QCOMPARE(aFlat.GetPoint(65519).x, 65519);
    if (kind == 2)
    {
        // Every point was written: no gap of (0, 0) at the end.
        QVERIFY(aFlat.GetPoint(65519).x > 6000);
    }
}

void tst_XPolyFlatten::stepCount_data()
{
    QTest::addColumn<QString>("points");
    QTest::addColumn<bool>("painter");
    QTest::addColumn<int>("rough");
    QTest::addColumn<qint64>("steps");

    QTest::newRow("no painter, automatic") << "0 0, 0 100 2, 100 100 2, 100 0" << false << 0 << qint64(10);
    QTest::newRow("painter: inner control leg") << "0 0, 0 0 2, 300 0 2, 300 0" << true << 0 << qint64(16);
    QTest::newRow("painter: doubled outer leg") << "0 0, 0 -50 2, 0 -50 2, 0 0" << true << 0 << qint64(8);
    QTest::newRow("rough step 1") << "0 0, 10 0 2, 20 0 2, 30 0" << false << 1 << qint64(24);
    QTest::newRow("painter: extent beyond 32 bits is capped")
        << "-2147483648 0, 2147483647 0 2, 2147483647 0 2, 2147483647 0" << true << 0
        << qint64(2147483647 / 25 + 4);
}

void tst_XPolyFlatten::stepCount()
{
    QFETCH(QString, points);
    QFETCH(bool, painter);
    QFETCH(int, rough);
    QFETCH(qint64, steps);

    QCOMPARE(XToBezierStepCount(xpoly(points), 0, painter ? somePainter() : nullptr, quint16(rough)),
             steps);
}

void tst_XPolyFlatten::toBezier()
{
    YPLPolygon aTarget(3);
    XToBezier(xpoly("0 0, 0 100 2, 100 100 2, 100 0"), 0, aTarget, 0, 2);
    QCOMPARE(ptext(aTarget), QStringLiteral("0 0, 50 75, 100 0"));

    YPLPolygon aOne(4);
    XToBezier(xpoly("1 1, 0 100 2, 100 100 2, 9 9"), 0, aOne, 1, 1);
    QCOMPARE(ptext(aOne), QStringLiteral("0 0, 1 1, 9 9, 0 0"));

    YPLPolygon aFar(3);
    XToBezier(xpoly("1 1, 0 100 2, 100 100 2, 9 9"), 0, aFar, 65521, 1);
    QCOMPARE(ptext(aFar), QStringLiteral("0 0, 0 0, 0 0"));
}

void tst_XPolyFlatten::toBezierStaysInTarget()
{
    // A piece count larger than the target is cut to the room there.
    YPLPolygon aSmall(4);
    XToBezier(xpoly("0 0, 0 100 2, 100 100 2, 100 0"), 0, aSmall, 1, 50);
    QCOMPARE(int(aSmall.GetSize()), 4);
    QCOMPARE(aSmall.GetPoint(1).x, 0);
    QCOMPARE(aSmall.GetPoint(3).x, 100);
}

void tst_XPolyFlatten::straight_data()
{
    QTest::addColumn<QString>("points");
    QTest::addColumn<bool>("straight");

    QTest::newRow("controls on the chord") << "0 0, 3 0, 6 0, 9 0" << true;
    QTest::newRow("control under one unit off") << "0 0, 30 0, 60 0, 99 1" << true;
    QTest::newRow("control two units off") << "0 0, 3 2, 6 0, 9 0" << false;
    QTest::newRow("control beyond the start") << "0 0, -3 0, 6 0, 9 0" << false;
    QTest::newRow("zero chord") << "5 5, 6 6, 7 7, 5 5" << false;
    QTest::newRow("upward, control above the end") << "0 100, 0 50, 0 -20, 0 0" << false;
    QTest::newRow("upward, controls between") << "0 100, 0 50, 0 20, 0 0" << true;
    QTest::newRow("full range on the chord")
        << "-2147483648 -2147483648, 0 0, 1 1, 2147483647 2147483647" << true;
    QTest::newRow("full range, one unit off the chord")
        << "-2147483648 -2147483648, 0 0, 1 0, 2147483647 2147483647" << false;
}

void tst_XPolyFlatten::straight()
{
    QFETCH(QString, points);
    QFETCH(bool, straight);
    QCOMPARE(bool(IsBezierStraight(xpoly(points))), straight);
}

void tst_XPolyFlatten::split()
{
    const YPLXPolygon aBez = xpoly("0 0, 0 100 2, 100 100 2, 100 0");
    YPLXPolygon aHalf = xpoly("-1 -1, -1 -1, -1 -1, -1 -1");
    SplitBezier(aBez, aHalf, 1);
    QCOMPARE(xtext(aHalf), QStringLiteral("0 0 0, 0 50 0, 25 75 0, 50 75 0"));
    SplitBezier(aBez, aHalf, 0);
    // The start of the second half is the caller's.
    QCOMPARE(xtext(aHalf), QStringLiteral("0 0 0, 75 75 0, 100 50 0, 100 0 0"));
}

void tst_XPolyFlatten::bounds_data()
{
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("rect");

    QTest::newRow("empty") << "" << "0 0 -32767 -32767";
    QTest::newRow("plain points") << "5 -3, -2 8, 4 4" << "-2 -3 5 8";
    QTest::newRow("arch: the curve, not its controls") << "0 0, 0 100 2, 100 100 2, 100 0" << "0 0 100 75";
    QTest::newRow("curve inside the corners adds nothing") << "0 0, 10 10 2, 20 10 2, 30 0, 30 30, 0 30"
                                                           << "0 0 30 30";
    QTest::newRow("dangling control point counts") << "0 0, 50 -50 2, 10 10" << "0 -50 50 10";
    QTest::newRow("one point") << "4 9" << "4 9 4 9";
}

void tst_XPolyFlatten::bounds()
{
    QFETCH(QString, points);
    QFETCH(QString, rect);
    QCOMPARE(rtext(XCalcPoly(xpoly(points))), rect);
    QCOMPARE(rtext(xpoly(points).GetBoundRect()), rect);
}

void tst_XPolyFlatten::boundsAgainstQtCurveBounds()
{
    // Qt's path bounds follow the curve's true extremes; ours subdivide to a
    // limited depth with integer halves, so they may miss them by a few units
    // either way (at most 3.2 in 3000 random curves), never by more.
    QRandomGenerator aRandom(20261217);
    for (int nCase = 0; nCase < 500; ++nCase)
    {
        YPLXPolygon aPoly(16, 16);
        QString aText;
        for (int k = 0; k < 4; ++k)
        {
            const int x = aRandom.bounded(-1000, 1000), y = aRandom.bounded(-1000, 1000);
            aPoly[quint16(k)] = GVPPoint(x, y);
            aText += QStringLiteral("(%1 %2)").arg(x).arg(y);
        }
        aPoly.SetFlags(1, XPOLY_CONTROL);
        aPoly.SetFlags(2, XPOLY_CONTROL);
        QPainterPath aPath;
        aPoly.GenPath(aPath);
        const QRectF aQt = aPath.boundingRect();
        const GVPRect r = aPoly.GetBoundRect();
        const double aDiff[4] = {r.left - aQt.left(), aQt.right() - r.right, r.top - aQt.top(),
                                 aQt.bottom() - r.bottom};
        for (double d : aDiff)
            QVERIFY2(d >= -3.0 && d <= 4.0,
                     qPrintable(aText + QStringLiteral(" ours %1, Qt %2 %3 %4 %5")
                                            .arg(rtext(r)).arg(aQt.left()).arg(aQt.top())
                                            .arg(aQt.right()).arg(aQt.bottom())));
    }
}

void tst_XPolyFlatten::subdivideAdaptive()
{
    auto flagged = [](const QString& rText) {
        const YPLXPolygon aX = xpoly(rText);
        return YPLPolygon(aX.GetPointCount(), aX.GetConstPointAry(), aX.DoGetFlagAry());
    };
    QCOMPARE(ptext(ImplSubdivideBezier2(flagged("0 0, 3 0 2, 6 0 2, 9 0"))), QStringLiteral("0 0, 9 0"));

    const YPLPolygon aFlat = ImplSubdivideBezier2(flagged("0 0, 0 100 2, 100 100 2, 100 0"));
    QVERIFY(aFlat.GetSize() > 8);
    QVERIFY(!aFlat.HasFlags());
    QCOMPARE(aFlat.GetPoint(aFlat.GetSize() - 1).x, 100);
}

QTEST_MAIN(tst_XPolyFlatten)
#include "tst_xpolyflatten.moc"
