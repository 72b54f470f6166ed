/*
 * Checks whether a point hits a rectangular shape or its hide button, and whether the shape
 * reports being selected. For the hit test, each row gives a snap rectangle, a layer, an optional
 * layer set, a point and a tolerance. A hit needs the point inside the widened rectangle and, if a
 * set is passed, the shape's layer in it.
 */
#include "kernel/items/gvsetofbyte.h"
#include "kernel/shape/gvdrawshape.h"

#include <QtCore/QPoint>
#include <QtTest/QtTest>

// Needed so that GVPRect can be a test data column. Points travel as QPoint, which Qt already
// knows, and are converted in the tests.
Q_DECLARE_METATYPE(GVPRect)

namespace
{

// "all", or one layer id.
GVSetOfByte layers(const QString& members)
{
    // The set has to start with its bits clear, because the single-layer branch only adds one.
    GVSetOfByte set;
    if (members == QLatin1String("all")) {
        memset(set.aData, 0xFF, sizeof set.aData);
    } else {
        const int id = members.toInt();
        // Eight layers share a byte, lowest bit first: layer 9 is bit 1 of byte 1, and layer 255
        // is bit 7 of byte 31.
        set.aData[id / 8] |= quint8(1u << (id % 8));
    }
    return set;
}

} // namespace

class tst_GVDrawShapeHit : public QObject
{
    Q_OBJECT

private slots:
    void checkHit_data();
    void checkHit();
    void hideButton_data();
    void hideButton();
    void isSelected();
};

void tst_GVDrawShapeHit::checkHit_data()
{
    QTest::addColumn<GVPRect>("snap");
    QTest::addColumn<int>("layer");
    QTest::addColumn<QString>("layerSet"); // empty: no set
    QTest::addColumn<QPoint>("pt");
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<bool>("hit");

    const GVPRect r(10, 20, 30, 60);
    QTest::newRow("inside, no layer set") << r << 0 << QString() << QPoint(15, 25) << 0 << true;
    QTest::newRow("on the border") << r << 0 << QString() << QPoint(30, 60) << 0 << true;
    QTest::newRow("outside") << r << 0 << QString() << QPoint(31, 60) << 0 << false;
    // (34, 64) is exactly 4 past the right and bottom edges, so the tolerance is inclusive. The
    // next row is 5 past the right edge and misses.
    QTest::newRow("within the tolerance") << r << 0 << QString() << QPoint(34, 64) << 4 << true;
    QTest::newRow("beyond the tolerance") << r << 0 << QString() << QPoint(35, 40) << 4 << false;
    QTest::newRow("within the tolerance to the left") << r << 0 << QString() << QPoint(6, 16) << 4 << true;
    QTest::newRow("layer in the set") << r << 9 << QStringLiteral("9") << QPoint(15, 25) << 0 << true;
    QTest::newRow("layer 8 is bit 0 of byte 1") << r << 8 << QStringLiteral("8") << QPoint(15, 25) << 0 << true;
    QTest::newRow("layer not in the set") << r << 9 << QStringLiteral("8") << QPoint(15, 25) << 0 << false;
    QTest::newRow("layer 255 in the set") << r << 255 << QStringLiteral("255") << QPoint(15, 25) << 0 << true;
    // A set has no bit for layer 256, so even a full one rejects the shape. Without a set the
    // layer is not looked at, as the next row shows.
    QTest::newRow("layer above 255 with a set") << r << 256 << QStringLiteral("all") << QPoint(15, 25) << 0 << false;
    QTest::newRow("layer above 255 without a set") << r << 256 << QString() << QPoint(15, 25) << 0 << true;
    QTest::newRow("empty bound rectangle") << GVPRect() << 0 << QString() << QPoint(0, 0) << 0 << false;
    // Widened, the empty marker would make a rectangle reaching -32767.
    QTest::newRow("empty bound rectangle with tolerance") << GVPRect() << 0 << QString() << QPoint(-100, -100) << 8 << false;
}

void tst_GVDrawShapeHit::checkHit()
{
    QFETCH(GVPRect, snap);
    QFETCH(int, layer);
    QFETCH(QString, layerSet);
    QFETCH(QPoint, pt);
    QFETCH(int, tolerance);
    QFETCH(bool, hit);

    CGVDrawShape s;
    s.NbcSetSnapRect(snap);
    s.m_nLayer = quint16(layer);
    const GVSetOfByte set = layers(layerSet);
    // A null pointer switches the layer check off, which is not the same as passing a set without
    // members. The set must outlive both hit tests below.
    const GVSetOfByte* pSet = layerSet.isEmpty() ? nullptr : &set;
    CGVDrawShape* found = s.CheckHit(GVPPoint(pt.x(), pt.y()), quint16(tolerance), pSet);
    // A hit returns the shape itself and a miss returns null.
    QCOMPARE(found, hit ? &s : nullptr);
    // The text-edit hit answers as the shape's own hit test.
    QCOMPARE(s.CheckTextEditHit(GVPPoint(pt.x(), pt.y()), quint16(tolerance), pSet), found);
}

void tst_GVDrawShapeHit::hideButton_data()
{
    QTest::addColumn<QPoint>("pt");
    QTest::addColumn<bool>("hit");
    // Snap rectangle (100, 50, 200, 150): the button spans (180, 40) to (200, 60).
    QTest::newRow("top-right corner") << QPoint(200, 50) << true;
    QTest::newRow("button's top-left") << QPoint(180, 40) << true;
    QTest::newRow("button's bottom-right") << QPoint(200, 60) << true;
    QTest::newRow("right of the shape") << QPoint(201, 50) << false;
    QTest::newRow("left of the button") << QPoint(179, 50) << false;
    QTest::newRow("below the button") << QPoint(190, 61) << false;
}

void tst_GVDrawShapeHit::hideButton()
{
    QFETCH(QPoint, pt);
    QFETCH(bool, hit);
    CGVDrawShape s;
    s.NbcSetSnapRect(GVPRect(100, 50, 200, 150));
    QCOMPARE(s.HitHideButton(GVPPoint(pt.x(), pt.y())), hit);
}

void tst_GVDrawShapeHit::isSelected()
{
    CGVDrawShape s;
    // A new shape starts unselected; IsSelected then follows the flag.
    QVERIFY(!s.IsSelected());
    s.m_bSelected = 1;
    QVERIFY(s.IsSelected());
}

QTEST_GUILESS_MAIN(tst_GVDrawShapeHit)
#include "tst_gvdrawshapehit.moc"
