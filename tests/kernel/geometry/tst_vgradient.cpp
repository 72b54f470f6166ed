/*
 * Checks a gradient that owns a list of colour stops ordered by position. The tests cover how
 * stops are clamped, inserted, replaced, filtered and removed, what equality ignores, how copies
 * stay independent and how the points are transformed. Most list checks go through stops(), which
 * writes positions and names in list order, so that one string shows both content and order. A new
 * gradient already has two stops, so tests that need a known list start from empty().
 */
#include "kernel/geometry/vgradient.h"

#include <QtGui/QTransform>
#include <QtTest/QtTest>

#include <limits>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Positions, with names where they are set, in list order.
QString stops(const VGradient& g)
{
    // A named stop prints as position:name and an unnamed one as its position alone, so names tell
    // apart stops that share a position.
    QStringList out;
    for (const VColorStop* s : g.colorStops())
        out << (s->name.isEmpty() ? QString::number(s->position) : QString::number(s->position) + QLatin1Char(':') + s->name);
    return out.join(QLatin1Char(' '));
}

VGradient empty()
{
    VGradient g;
    g.clearStops();
    return g;
}

} // namespace

class tst_VGradient : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void clampingAdd_data();
    void clampingAdd();
    void equalPositionsKeepTheirOrder();
    void addStopsPlacesAsAddStop();
    void setStop();
    void filterStops();
    void removeStop();
    void equality_data();
    void equality();
    void copiesAreDeep();
    void transformPoints();
};

void tst_VGradient::defaults()
{
    const VGradient g;
    QCOMPARE(g.type(), VGradient::linear);
    QCOMPARE(g.repeatMethod(), 3u);
    QVERIFY(g.origin().isNull() && g.vector().isNull());
    QVERIFY(g.focalPoint() == FPoint(0, 50));
    QCOMPARE(g.colorStops().size(), 2);
    const VColorStop* a = g.colorStops().at(0);
    const VColorStop* b = g.colorStops().at(1);
    QCOMPARE(a->color, QColor(255, 0, 0));
    QCOMPARE(b->color, QColor(255, 255, 0));
    QCOMPARE(a->position, 0.0);
    QCOMPARE(b->position, 1.0);
    for (const VColorStop* s : { a, b }) {
        QCOMPARE(s->midPoint, 0.5);
        QCOMPARE(s->opacity, 1.0);
        QCOMPARE(s->shade, 100);
        QVERIFY(s->name.isEmpty());
    }
    // The two differ in type, yet compare equal; type is not part of equality.
    QVERIFY(VGradient() == VGradient(VGradient::radial));
}

void tst_VGradient::clampingAdd_data()
{
    QTest::addColumn<double>("position");
    QTest::addColumn<double>("midPoint");
    QTest::addColumn<double>("storedPosition");
    QTest::addColumn<double>("storedMid");
    QTest::newRow("over 1") << 1.7 << 2.0 << 1.0 << 1.0;
    QTest::newRow("below 0") << -0.2 << -1.0 << 0.0 << 0.0;
    // NaN is stored as 0 for both position and midpoint, so the ordered list never receives a NaN
    // through this form of addStop.
    QTest::newRow("NaN") << kNaN << kNaN << 0.0 << 0.0;
    QTest::newRow("inside") << 0.25 << 0.75 << 0.25 << 0.75;
}

void tst_VGradient::clampingAdd()
{
    QFETCH(double, position);
    QFETCH(double, midPoint);
    QFETCH(double, storedPosition);
    QFETCH(double, storedMid);
    VGradient g = empty();
    g.addStop(Qt::blue, position, midPoint, 2.5, QStringLiteral("k"), 40);
    QCOMPARE(g.colorStops().size(), 1);
    const VColorStop* s = g.colorStops().first();
    QCOMPARE(s->position, storedPosition);
    QCOMPARE(s->midPoint, storedMid);
    // Opacity and shade are stored as given; 2.5 is not cut to 1 as the position and midpoint are.
    QCOMPARE(s->opacity, 2.5);
    QCOMPARE(s->shade, 40);
    // The stop form stores what it is given.
    g.addStop(VColorStop(position, midPoint, Qt::red, -1, QString(), 100));
    QCOMPARE(g.colorStops().size(), 2);
}

void tst_VGradient::equalPositionsKeepTheirOrder()
{
    VGradient g = empty();
    g.addStop(Qt::red, 0.5, 0.5, 1, QStringLiteral("a"));
    g.addStop(Qt::red, 0.2, 0.5, 1);
    g.addStop(Qt::red, 0.5, 0.5, 1, QStringLiteral("b"));
    g.addStop(Qt::red, 0.7, 0.5, 1);
    g.addStop(Qt::red, 0.5, 0.5, 1, QStringLiteral("c"));
    // A new stop goes behind those already at its position, so a, b and c keep their order of
    // arrival although other stops were added in between.
    QCOMPARE(stops(g), QStringLiteral("0.2 0.5:a 0.5:b 0.5:c 0.7"));
    QCOMPARE(VGradient::compareItems(g.colorStops().at(1), g.colorStops().at(2)), 0);
    QCOMPARE(VGradient::compareItems(g.colorStops().at(0), g.colorStops().at(1)), -1);
    QCOMPARE(VGradient::compareItems(g.colorStops().at(4), g.colorStops().at(1)), 1);
    // NaN is neither equal to nor less than anything, so comparing it gives 1 whichever side it is
    // on. An order built on such answers would be inconsistent.
    VColorStop nan(kNaN, 0.5, Qt::red, 1, QString(), 100);
    QCOMPARE(VGradient::compareItems(&nan, g.colorStops().at(0)), 1);
    QCOMPARE(VGradient::compareItems(g.colorStops().at(0), &nan), 1);
}

// Many stops at once land where adding them one by one puts them: after
// the stops already at their position, in their own order, clamped.
void tst_VGradient::addStopsPlacesAsAddStop()
{
    // Deliberately unsorted, with a position above 1, a NaN position, a NaN midpoint and two stops
    // that tie with one already in the list.
    const QVector<VColorStop> batch = {
        VColorStop(0.5, 0.5, Qt::red, 1, QStringLiteral("b"), 100),
        VColorStop(2.0, 0.5, Qt::red, 1, QStringLiteral("high"), 100),
        VColorStop(0.2, kNaN, Qt::red, 1, QString(), 100),
        VColorStop(kNaN, 0.5, Qt::red, 1, QStringLiteral("nan"), 100),
        VColorStop(0.5, 0.5, Qt::red, 1, QStringLiteral("c"), 100),
    };
    VGradient one = empty();
    one.addStop(Qt::red, 0.5, 0.5, 1, QStringLiteral("a"));
    // Copied before the loop adds to the first gradient, so both start from the single stop a.
    VGradient all = one;
    for (const VColorStop& s : batch)
        one.addStop(s.color, s.position, s.midPoint, s.opacity, s.name, s.shade);
    all.addStops(batch);
    QCOMPARE(stops(all), stops(one));
    QCOMPARE(stops(all), QStringLiteral("0:nan 0.2 0.5:a 0.5:b 0.5:c 1:high"));
    // Index 1 is the stop at 0.2, whose NaN midpoint must have been stored as 0.
    QCOMPARE(all.colorStops().at(1)->midPoint, 0.0);
}

void tst_VGradient::setStop()
{
    VGradient g = empty();
    g.addStop(Qt::red, 0.5, 0.5, 1, QStringLiteral("a"));
    g.addStop(Qt::red, 0.5, 0.5, 1, QStringLiteral("b"));
    g.setStop(Qt::green, 0.5, 0.5, 1, QStringLiteral("new"));
    // Only the first at 0.5 goes; the new one stands after the others there.
    QCOMPARE(stops(g), QStringLiteral("0.5:b 0.5:new"));
    g.addStop(Qt::red, 1, 0.5, 1, QStringLiteral("one"));
    // The stop to replace is looked up with the position as given. Nothing stands at 1.5, so the
    // stop at 1 stays, and the new one is clamped to 1 and placed behind it.
    g.setStop(Qt::green, 1.5, 0.5, 1, QStringLiteral("more"));
    QCOMPARE(stops(g), QStringLiteral("0.5:b 0.5:new 1:one 1:more"));
}

void tst_VGradient::filterStops()
{
    VGradient g = empty();
    g.addStop(Qt::red, 0, 0.5, 1, QStringLiteral("z1"));
    g.addStop(Qt::red, 0, 0.5, 1, QStringLiteral("z2"));
    g.addStop(Qt::red, 0.3, 0.5, 1);
    g.addStop(Qt::red, 1, 0.5, 1, QStringLiteral("o1"));
    g.addStop(Qt::red, 1, 0.5, 1, QStringLiteral("o2"));
    // Of several stops at 0 the last survives, and of several at 1 the first, which are the ones
    // next to the inner part of the gradient. A second run must change nothing.
    g.filterStops();
    QCOMPARE(stops(g), QStringLiteral("0:z2 0.3 1:o1"));
    g.filterStops();
    QCOMPARE(stops(g), QStringLiteral("0:z2 0.3 1:o1"));
}

void tst_VGradient::removeStop()
{
    VGradient g;
    VGradient other;
    // A stop of another gradient, even an equal one, is not this gradient's.
    g.removeStop(*other.colorStops().first());
    QCOMPARE(g.colorStops().size(), 2);
    QCOMPARE(other.colorStops().size(), 2);
    // Passes a reference to an element of the very list being changed; the stop at 0 goes and the
    // one at 1 remains.
    g.removeStop(*g.colorStops().first());
    QCOMPARE(stops(g), QStringLiteral("1"));
    // The plain number is an index into the list, not a position.
    g.removeStop(0);
    QVERIFY(g.colorStops().isEmpty());
}

void tst_VGradient::equality_data()
{
    QTest::addColumn<bool>("equal");
    // Selects the branch of the switch in equality() that alters one gradient, so these numbers
    // must stay in step with its case labels.
    QTest::addColumn<int>("change");
    QTest::newRow("midpoint ignored") << true << 0;
    QTest::newRow("kind, spread and points ignored") << true << 1;
    QTest::newRow("opacity") << false << 2;
    QTest::newRow("name") << false << 3;
    QTest::newRow("shade") << false << 4;
    QTest::newRow("position") << false << 5;
    QTest::newRow("stop count") << false << 6;
    // Kept from the page's gradient table: a colour difference counts.
    QTest::newRow("colour") << false << 7;
    QTest::newRow("NaN opacity never matches") << false << 8;
}

void tst_VGradient::equality()
{
    QFETCH(bool, equal);
    QFETCH(int, change);
    VGradient a;
    VGradient b(VGradient::linear);
    // Writes straight into the stop owned by the gradient, bypassing the clamping and ordering of
    // addStop.
    VColorStop* s = const_cast<VColorStop*>(b.colorStops().first());
    switch (change) {
    case 0: s->midPoint = 0.1; break;
    case 1:
        // The assignment gives b copies of other stops, so s must not be used after it in this
        // branch.
        b = VGradient(VGradient::radial);
        b.setRepeatMethod(1);
        b.setOrigin(FPoint(5, 5));
        b.setFocalPoint(FPoint(1, 1));
        break;
    case 2: s->opacity = 0.5; break;
    case 3: s->name = QStringLiteral("x"); break;
    case 4: s->shade = 50; break;
    case 5: s->position = 0.01; break;
    case 6: b.addStop(Qt::red, 0.5, 0.5, 1); break;
    case 7: s->color = Qt::blue; break;
    case 8:
        // Both sides get NaN, so the stops hold the same content and still differ, because NaN is
        // not equal to itself.
        s->opacity = kNaN;
        const_cast<VColorStop*>(a.colorStops().first())->opacity = kNaN;
        break;
    }
    QCOMPARE(a == b, equal);
    QCOMPARE(a != b, !equal);
    QVERIFY(empty() == empty());
}

void tst_VGradient::copiesAreDeep()
{
    VGradient src = empty();
    src.setRepeatMethod(2);
    src.setVector(FPoint(3, 4));
    // The stop at 0.1 is added second but sorted in front, so afterwards index 0 is b and index 1
    // is g.
    src.addStop(VColorStop(0.8, 0.25, Qt::green, 0.5, QStringLiteral("g"), 70));
    src.addStop(VColorStop(0.1, 0.75, Qt::blue, 0.25, QStringLiteral("b"), 30));
    // A position set by hand out of order: copies sort it in.
    const_cast<VColorStop*>(src.colorStops().at(1))->position = 0.05;
    const_cast<VColorStop*>(src.colorStops().at(0))->position = 0.9;

    VGradient copy(src);
    QCOMPARE(stops(copy), QStringLiteral("0.05:g 0.9:b"));
    QCOMPARE(stops(src), QStringLiteral("0.9:b 0.05:g"));
    QCOMPARE(copy.repeatMethod(), 2u);
    QVERIFY(copy.vector() == FPoint(3, 4));
    const VColorStop* g = copy.colorStops().first();
    QCOMPARE(g->color, QColor(Qt::green));
    QCOMPARE(g->midPoint, 0.25);
    QCOMPARE(g->opacity, 0.5);
    QCOMPARE(g->shade, 70);
    // Equal content is not enough: the copy must hold its own stop objects, or changing or
    // destroying one gradient would affect the other.
    for (const VColorStop* s : copy.colorStops())
        QVERIFY(!src.colorStops().contains(const_cast<VColorStop*>(s)));

    VGradient assigned;
    assigned = src;
    // Shrinking the assigned gradient and clearing the copy must leave the source with both of its
    // stops.
    assigned.removeStop(0);
    copy.clearStops();
    QCOMPARE(src.colorStops().size(), 2);
    QCOMPARE(src.colorStops().at(1)->name, QStringLiteral("g"));

    // Assigning through this reference is a self-assignment. Finding the same pointer afterwards
    // shows that the stop was not freed and rebuilt, which could otherwise lose the list while it
    // was being copied.
    VGradient& self = assigned;
    const VColorStop* before = assigned.colorStops().first();
    assigned = self;
    QCOMPARE(assigned.colorStops().first(), before);
    QCOMPARE(assigned.colorStops().size(), 1);
}

void tst_VGradient::transformPoints()
{
    VGradient g;
    g.setOrigin(FPoint(1, 2));
    g.setVector(FPoint(3, 4));
    // Points map to x * 2 + 10 and y * 3 + 20, so (1, 2) becomes (12, 26). The perspective entry
    // 0.5 is ignored: applying it would divide that point by 1 + 0.5 * 1 = 1.5.
    QTransform m(2, 0, 0.5, 0, 3, 0, 10, 20, 1);
    g.transform(m);
    QVERIFY(g.origin() == FPoint(12, 26));
    QVERIFY(g.vector() == FPoint(16, 32));
    // The default focal point (0, 50) is moved too: 0 * 2 + 10 = 10 and 50 * 3 + 20 = 170.
    QVERIFY(g.focalPoint() == FPoint(10, 170));
    QCOMPARE(g.colorStops().size(), 2);
}

QTEST_MAIN(tst_VGradient)
#include "tst_vgradient.moc"
