/*
 * Checks ports on their own, without drawing. CGVPortShapeList::Insert is tested for the id it
 * keeps or gives out and for the order by id, CGVPortShape for turning a stored position into an
 * absolute one and back against a shape's snap rectangle. The stream test reads a list with a
 * doubled id and expects the same outcome as a doubled Insert.
 */
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvportshape.h"

#include <QtCore/QDataStream>
#include <QtTest/QtTest>

// Ports: id-keeping insertion, positions relative to the snap rectangle and
// the stream form of a list.
class tst_GVPortShape : public QObject
{
    Q_OBJECT

private slots:
    void insertKeepsOrAssignsIds_data();
    void insertKeepsOrAssignsIds();
    void relativePositions_data();
    void relativePositions();
    void streamRenumbersDuplicates();
};

void tst_GVPortShape::insertKeepsOrAssignsIds_data()
{
    QTest::addColumn<QList<int>>("inserted");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("zero ids count up") << (QList<int>() << 0 << 0 << 0) << (QList<int>() << 1 << 2 << 3);
    QTest::newRow("a kept id") << (QList<int>() << 5) << (QList<int>() << 5);
    QTest::newRow("larger ids append") << (QList<int>() << 2 << 9) << (QList<int>() << 2 << 9);
    QTest::newRow("gap is filled in order") << (QList<int>() << 1 << 9 << 4) << (QList<int>() << 1 << 4 << 9);
    // The new id is the last one plus 1, 9 + 1 = 10, although 2 is free.
    QTest::newRow("taken id moves behind the last") << (QList<int>() << 1 << 9 << 1) << (QList<int>() << 1 << 9 << 10);
    QTest::newRow("dense ids leave no gap") << (QList<int>() << 1 << 2 << 1) << (QList<int>() << 1 << 2 << 3);
}

void tst_GVPortShape::insertKeepsOrAssignsIds()
{
    QFETCH(QList<int>, inserted);
    QFETCH(QList<int>, ids);
    CGVPortShapeList list;
    for (int id : inserted) {
        CGVPortShape port;
        port.m_nPortId = quint16(id);
        list.Insert(port);
    }
    QList<int> got;
    for (quint16 i = 0; i < list.GetCount(); ++i)
        got << list.GetObject(i)->m_nPortId;
    QCOMPARE(got, ids);
}

void tst_GVPortShape::relativePositions_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<int>("noPercent");
    QTest::addColumn<QPoint>("stored");
    QTest::addColumn<QPoint>("absolute");
    // Snap rectangle (0, 0, 200, 100): centre (100, 50).
    QTest::newRow("centre, percent") << 0 << 0 << QPoint(5000, -5000) << QPoint(200, 0);
    // The low byte of the alignment picks the x origin and the high byte the y origin, here the
    // corner (0, 0). Percent values are ten-thousandths: 2500 of 200 is 50, and 5000 of 100 is 50.
    QTest::newRow("top left, percent") << 0x0101 << 0 << QPoint(2500, 5000) << QPoint(50, 50);
    QTest::newRow("bottom right, logical") << 0x0202 << 1 << QPoint(-20, -10) << QPoint(180, 90);
    // The sum 100 + 500 = 600 is cut to the right edge at 200.
    QTest::newRow("clamped to the rectangle") << 0 << 1 << QPoint(500, 0) << QPoint(200, 50);
}

void tst_GVPortShape::relativePositions()
{
    QFETCH(int, align);
    QFETCH(int, noPercent);
    QFETCH(QPoint, stored);
    QFETCH(QPoint, absolute);
    CGVDrawShape shape;
    shape.NbcSetSnapRect(GVPRect(0, 0, 200, 100));
    CGVPortShape port;
    port.m_nAlign = quint16(align);
    port.m_bNoPercent = noPercent;
    port.m_ptPortPos = GVPPoint(stored.x(), stored.y());
    const GVPPoint p = port.GetAbsolutePos(&shape);
    QCOMPARE(QPoint(p.x, p.y), absolute);
    // The clamped row cannot make the round trip: the absolute x 200 leads back to an offset of
    // 100 from the centre, not to the stored 500.
    if (QTest::currentDataTag() != QByteArray("clamped to the rectangle")) {
        port.SetAbsolutePos(p, &shape);
        QCOMPARE(QPoint(port.m_ptPortPos.x, port.m_ptPortPos.y), stored);
    }
}

void tst_GVPortShape::streamRenumbersDuplicates()
{
    CGVPortShapeList list;
    CGVPortShape port;
    port.m_nPortId = 3;
    list.Insert(port);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << list;
    }
    // Repeat the one record: the reader gives the copy a free id.
    QByteArray twice = QByteArray::fromHex("0002") + bytes.mid(2) + bytes.mid(2);
    CGVPortShapeList back;
    // Fills the target with ids 3 and 4 beforehand; a count of 2 after reading shows that the
    // reader replaces the old ports and does not add to them.
    back.Insert(port);
    back.Insert(port);
    QDataStream in(twice);
    in >> back;
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(int(back.GetCount()), 2);
    QCOMPARE(int(back.GetObject(0)->m_nPortId), 3);
    QCOMPARE(int(back.GetObject(1)->m_nPortId), 4);
}

QTEST_MAIN(tst_GVPortShape)
#include "tst_gvportshape.moc"
