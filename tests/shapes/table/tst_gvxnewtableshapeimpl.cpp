/*
 * Checks the object that holds a table's model and layouter, mostly through shapes that own one
 * and twice through one created alone. The shape's init() fills the model and lays it out; the
 * tests then read sizes from the model and positions from the layouter, which have to agree.
 * Dragging an edge changes the model's sizes, and copying must give the target its own rows,
 * columns and cells, laid out in its own rectangle. The table template is tested apart from this,
 * by its numbered values, its copies and its stored record.
 */
#include "kernel/items/fany.h"
#include "shapes/table/gvxnewtableshape.h"
#include "shapes/table/gvxnewtableshapeimpl.h"
#include "shapes/table/gvxtablelayouter.h"
#include "shapes/table/gvxtablemodel.h"
#include "shapes/table/gvxtabletemplate.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QSet>
#include <QtTest/QtTest>

// The implementation object that pairs a table's model and layouter, and
// the table template.
class tst_GVXNewTableShapeImpl : public QObject
{
    Q_OBJECT

private slots:
    void initLaysOutIntoAHundred();
    void dragEdge_data();
    void dragEdge();
    void assignmentSharesNothing();
    void createWithModelKeepsTheRectangle();
    void withoutModelNothingHappens();
    void templateValues_data();
    void templateValues();
    void templateCopiesAndRecord();
};

void tst_GVXNewTableShapeImpl::initLaysOutIntoAHundred()
{
    GVXNewTableShape shape;
    shape.init(2, 2);
    GVXNewTableShapeImpl* impl = shape.getImpl();
    QCOMPARE(shape.GetTableRect(), GVPRect(0, 0, 99, 99));
    GVXTableModel* m = impl->getModel();
    // The exact split is fixed here because the drag test starts from it: 50 and 51 for the
    // columns, 50 and 50 for the rows.
    QCOMPARE(m->getColumn(0)->m_nWidth, 50);
    QCOMPARE(m->getColumn(1)->m_nWidth, 51);
    QCOMPARE(m->getRow(0)->m_nHeight, 50);
    QCOMPARE(m->getRow(1)->m_nHeight, 50);
    QCOMPARE(impl->getLayouter()->getColumnWidth(1), 51);
    QCOMPARE(impl->getGVPCell(GVPCellPos(1, 1)), m->getGVPCell(1, 1));
    // With two columns, 2 is the first position outside and gives null.
    QVERIFY(!impl->getGVPCell(GVPCellPos(2, 1)));
    QCOMPARE(impl->getOwner(), &shape);
}

void tst_GVXNewTableShapeImpl::dragEdge_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("edge");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    // Edge 1 lies between the first and the second line. What one gains the other loses: 50 and 50
    // become 60 and 40, still 100 together.
    QTest::newRow("row edge down 10") << true << 1 << 10 << 60 << 40;
    // The second row would shrink to -10 but stops at 0, while the first still takes the full 60,
    // so the table grows to 110.
    QTest::newRow("row edge down 60") << true << 1 << 60 << 110 << 0;
    QTest::newRow("row edge up 20") << true << 1 << -20 << 30 << 70;
    // The last edge has no line after it, so the last row grows alone and the table with it.
    QTest::newRow("bottom edge") << true << 2 << 10 << 50 << 60;
    QTest::newRow("column edge") << false << 1 << 5 << 55 << 46;
    // Edge 0 is the outer left or top side, which cannot be dragged; edge 3 does not exist in a
    // table of two.
    QTest::newRow("edge 0 does nothing") << false << 0 << 10 << 50 << 51;
    QTest::newRow("edge past the end does nothing") << true << 3 << 10 << 50 << 50;
}

void tst_GVXNewTableShapeImpl::dragEdge()
{
    QFETCH(bool, horizontal);
    QFETCH(int, edge);
    QFETCH(int, offset);
    GVXNewTableShape shape;
    shape.init(2, 2);
    shape.getImpl()->DragEdge(horizontal, edge, offset);
    GVXTableModel* m = shape.getTable();
    if (horizontal) {
        // QTEST compares with the named column of the current data row, which is why "first" and
        // "second" are not fetched above.
        QTEST(m->getRow(0)->m_nHeight, "first");
        QTEST(m->getRow(1)->m_nHeight, "second");
    } else {
        QTEST(m->getColumn(0)->m_nWidth, "first");
        QTEST(m->getColumn(1)->m_nWidth, "second");
    }
}

void tst_GVXNewTableShapeImpl::assignmentSharesNothing()
{
    GVXNewTableShape a, b;
    a.init(3, 2);
    // The last two numbers are spans, not end positions as in MergeRange() of the shape: 2 and 1
    // cover columns 0 and 1 of row 0.
    a.getTable()->merge(0, 0, 2, 1);
    a.SetCellText(2, 1, QStringLiteral("z"));
    // The target differs in size and rectangle, so its old grid must be replaced while its
    // rectangle survives.
    b.init(1, 4);
    b.SetTableRect(GVPRect(10, 10, 200, 100));
    *b.getImpl() = *a.getImpl();
    GVXTableModel* ma = a.getTable();
    GVXTableModel* mb = b.getTable();
    QVERIFY(ma != mb);
    QCOMPARE(mb->getColumnCount(), 3);
    QCOMPARE(mb->getRowCount(), 2);
    QCOMPARE(b.GetCellText(2, 1), QStringLiteral("z"));
    QCOMPARE(mb->getGVPCell(0, 0)->getColumnSpan(), 2);
    // Collects the addresses of all rows, cells and columns of a; finding one of them in b would
    // mean that the two tables share it. Plain const void pointers let the three types go into one
    // set.
    QSet<const void*> mine;
    for (int r = 0; r < 2; ++r) {
        mine << ma->getRow(r);
        for (int c = 0; c < 3; ++c)
            mine << ma->getGVPCell(c, r);
    }
    for (int c = 0; c < 3; ++c)
        mine << ma->getColumn(c);
    for (int r = 0; r < 2; ++r) {
        QVERIFY(!mine.contains(mb->getRow(r)));
        for (int c = 0; c < 3; ++c)
            QVERIFY(!mine.contains(mb->getGVPCell(c, r)));
    }
    for (int c = 0; c < 3; ++c)
        QVERIFY(!mine.contains(mb->getColumn(c)));
    // The copy is laid out in its own shape's rectangle, which stays.
    QCOMPARE(b.GetTableRect(), GVPRect(10, 10, 200, 100));
    // Cell positions include the rectangle's left side, 10, while column starts are counted from
    // the table's own edge.
    QCOMPARE(mb->getGVPCell(2, 1)->GetCurrentBoundRect().left, 10 + b.getGVXTableLayouter()->getColumnStart(2));
    // Each side now changes on its own and is freed once.
    a.init(1, 1);
    // Still readable after a has rebuilt its grid, so b's text did not depend on a's cells.
    QCOMPARE(b.GetCellText(2, 1), QStringLiteral("z"));
}

void tst_GVXNewTableShapeImpl::createWithModelKeepsTheRectangle()
{
    GVXNewTableShape a, b;
    a.init(2, 3);
    a.SetCellText(1, 2, QStringLiteral("q"));
    b.SetTableRect(GVPRect(0, 0, 300, 300));
    // Declared after the shapes and therefore destroyed before them, so the shape given to it
    // outlives it.
    GVXNewTableShapeImpl impl;
    impl.CreateWithModel(&b, a.getTable());
    QCOMPARE(impl.getRowCount(), 3);
    QCOMPARE(impl.getGVPCell(GVPCellPos(1, 2))->m_strText, QStringLiteral("q"));
    QVERIFY(impl.getModel() != a.getTable());
    QCOMPARE(b.GetTableRect(), GVPRect(0, 0, 300, 300));
}

void tst_GVXNewTableShapeImpl::withoutModelNothingHappens()
{
    GVXNewTableShapeImpl impl;
    QCOMPARE(impl.getRowCount(), 0);
    QCOMPARE(impl.getColumnCount(), 0);
    QVERIFY(!impl.getGVPCell(GVPCellPos(0, 0)));
    GVPRect rect(0, 0, 10, 10);
    impl.LayoutTable(rect, true, true);
    QCOMPARE(rect, GVPRect(0, 0, 10, 10));
    // The remaining calls give nothing to compare; the test passes if they return without a model
    // to work on.
    impl.DragEdge(true, 1, 5);
    impl.UpdateGVPCells(rect);
    impl.dispose();
}

void tst_GVXNewTableShapeImpl::templateValues_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("known");
    QTest::addColumn<int>("kind");
    // Both ends of the two ranges are tried, together with the ids just outside: 7000 to 7005 are
    // flags of kind 0, 7006 to 7014 colours of kind 5.
    QTest::newRow("first flag") << 7000 << true << 0;
    QTest::newRow("last flag") << 7005 << true << 0;
    QTest::newRow("first colour") << 7006 << true << 5;
    QTest::newRow("last colour") << 7014 << true << 5;
    QTest::newRow("past the colours") << 7015 << false << -1;
    QTest::newRow("before the flags") << 6999 << false << -1;
}

void tst_GVXNewTableShapeImpl::templateValues()
{
    QFETCH(int, id);
    QFETCH(bool, known);
    QFETCH(int, kind);
    GVXTableTemplate t(42);
    FANY v;
    // A kind that no value has. If it is still -1 afterwards, a refused id has left the variable
    // alone.
    v.nKind = -1;
    QCOMPARE(t.GetValue(v, id), known);
    QCOMPARE(v.nKind, kind);
    if (kind == 0)
        QCOMPARE(v.bVal, 1);
    if (kind == 5)
        QCOMPARE(quint32(v.crVal), 0xFFFFFFu);
    FANY put;
    // The kind has to match the id. For unknown ids it does not matter, since they are refused
    // anyway.
    put.nKind = kind == 5 ? 5 : 0;
    put.crVal = 0x336699;
    put.bVal = 0;
    QCOMPARE(t.PutValue(id, put), known);
    if (!known)
        return;
    // Colours are kept, so they come back.
    FANY back;
    QVERIFY(t.GetValue(back, id));
    if (kind == 5)
        QCOMPARE(quint32(back.crVal), 0x336699u);
    else
        QCOMPARE(back.bVal, 0);
}

void tst_GVXNewTableShapeImpl::templateCopiesAndRecord()
{
    GVXTableTemplate t;
    QVERIFY(!t.IsEqual(nullptr));
    t.m_aFlags[3] = 0;
    t.m_aColors[8] = 0x010203;
    // The copy is a new object that belongs to the caller, hence the unique_ptr.
    std::unique_ptr<GVXTableTemplate> copy(t.Copy());
    QVERIFY(t.IsEqual(copy.get()));
    copy->m_aColors[8] = 0x040506;
    QVERIFY(!t.IsEqual(copy.get()));
    // The argument is the source: the changed copy takes over the values of t and is equal to it
    // again.
    copy->DoBackUp(&t);
    QVERIFY(*copy == t);

    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        t.Serialize(out, 1);
    }
    // Six flags of four bytes, highest byte first as QDataStream writes by default. The fourth
    // group is 0 because flag 3 was cleared above.
    QCOMPARE(bytes.toHex(), QByteArray("000000010000000100000001000000000000000100000001"));
    GVXTableTemplate read;
    // A new template has this flag at 1 already, so it is cleared first to show that reading
    // really sets it.
    read.m_aFlags[0] = 0;
    QDataStream in(bytes);
    read.Serialize(in, 0);
    QCOMPARE(read.m_aFlags[0], 1);
    QCOMPARE(read.m_aFlags[3], 0);
    // The colours are not part of the record.
    QCOMPARE(quint32(read.m_aColors[8]), 0xFFFFFFu);
}

QTEST_MAIN(tst_GVXNewTableShapeImpl)
#include "tst_gvxnewtableshapeimpl.moc"
