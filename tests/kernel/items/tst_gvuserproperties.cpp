/*
 * Checks a pool item that pairs a numeric id with an FANY value and two strings: how it is copied,
 * compared, exchanged by value, written to a stream and freed by its reference count. No slot
 * leaves anything behind for another, so they can run in any order. Qt Test runs record_data()
 * before record() because the names match, and calls record() once per row. CountedItem serves the
 * last test, which has to see a destructor run.
 */
#include "kernel/items/gvuserproperties.h"

#include "fixture.h"

#include "testvalues.h"

#include <QtCore/QDataStream>
#include <QtTest/QtTest>

// Lets FANY travel through QVariant, which addColumn<FANY>() and QFETCH need in the record test.
Q_DECLARE_METATYPE(FANY)

class tst_GVUserProperties : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void typeTokens();
    void valueExchangeChecksTheId();
    void equality();
    void record_data();
    void record();
    void recordWithUnstorableValue();
    void releaseDeletes();
};

void tst_GVUserProperties::construction()
{
    const CGVUserProperties empty;
    QCOMPARE(empty.GetPropId(), quint16(0));
    // A fresh CGVUserProperties already counts one reference, while the CGVXVoidItem copy further
    // down starts at 0.
    QCOMPARE(empty.GetRefCount(), size_t(1));
    // The two strings start out differently: the first is null, the second empty but not null.
    // isEmpty() is true for both, so only isNull() tells them apart.
    QVERIFY(empty.m_strName.isNull());
    QVERIFY(!empty.m_strName2.isNull());
    QVERIFY(empty.m_strName2.isEmpty());

    CGVUserProperties p(1701, intV(3));
    p.m_strName = QStringLiteral("width");
    // Moves the count of p off its starting value, so the 1 found in the copy and the clone shows
    // that the count is not copied along.
    p.AddRef();
    const CGVUserProperties copy(p);
    QCOMPARE(copy.GetRefCount(), size_t(1));
    QCOMPARE(copy.m_strName, QStringLiteral("width"));
    QCOMPARE(copy.Value().nVal, 3);
    std::unique_ptr<GVPPoolItem> clone(p.Clone());
    QCOMPARE(clone->GetRefCount(), size_t(1));
    QVERIFY(clone->IsEqual(&p));

    // The base copy takes neither the names nor the count.
    CGVXVoidItem v(5);
    v.m_strName = QStringLiteral("n");
    v.AddRef();
    const CGVXVoidItem vc(v);
    QCOMPARE(vc.GetPropId(), quint16(5));
    QVERIFY(vc.m_strName.isNull());
    QCOMPARE(vc.GetRefCount(), size_t(0));
}

void tst_GVUserProperties::typeTokens()
{
    const CGVUserProperties p;
    const CGVXVoidItem v(1);
    // The address of a class's CreateType function is its type token. An item accepts its own
    // token and that of its base, but not a sibling's.
    QVERIFY(p.IsA(&CGVUserProperties::CreateType));
    QVERIFY(p.IsA(&GVPPoolItem::CreateType));
    QVERIFY(!p.IsA(&CGVXVoidItem::CreateType));
    QVERIFY(v.IsA(&GVPPoolItem::CreateType));
    QVERIFY(!v.IsA(&CGVUserProperties::CreateType));
    QVERIFY(p.Type() != v.Type());
    std::unique_ptr<GVPPoolItem> made(CGVUserProperties::CreateType());
    QVERIFY(made && made->IsA(&CGVUserProperties::CreateType));
    // This token serves for identity only: the function returns null, so its result has to be
    // checked before use.
    QVERIFY(CGVXVoidItem::CreateType() == nullptr);
    QString text;
    QCOMPARE(v.GetPresentation(GVPXItemPresentation(0), GVPMapUnit(0), GVPMapUnit(0), text, nullptr), 2);
}

void tst_GVUserProperties::valueExchangeChecksTheId()
{
    CGVUserProperties p(1701, intV(3));
    FANY out;
    // A refused read leaves kind 0 in out, and a refused write below keeps the old value 3.
    QVERIFY(!p.GetValue(out, 1702));
    QCOMPARE(out.nKind, 0);
    QVERIFY(p.GetValue(out, 1701));
    QCOMPARE(out.nVal, 3);
    QVERIFY(!p.PutValue(1702, intV(9)));
    QCOMPARE(p.Value().nVal, 3);
    QVERIFY(p.PutValue(1701, intV(9)));
    QCOMPARE(p.Value().nVal, 9);
    // The second argument is not held against the id: 0 is passed for an item with id 1701 and the
    // value still comes back.
    QVERIFY(p.QueryValue(out, 0));
    QCOMPARE(out.nVal, 9);

    QList<int> ids;
    p.TakeItemValue(ids);
    QCOMPARE(ids, QList<int>{ 1701 });
}

void tst_GVUserProperties::equality()
{
    // b differs from a only in its id, and c only in the name set next, so each refusal has a
    // single cause.
    CGVUserProperties a(1701, intV(3)), b(1702, intV(3)), c(1701, intV(3));
    c.m_strName = QStringLiteral("other name");
    QVERIFY(!a.IsEqual(&b));   // ids differ
    QVERIFY(!a.IsEqual(&c));   // names differ: each keeps its own
    QVERIFY(!c.IsEqual(&a));
    CGVUserProperties d(1701, intV(3)), e(1701, intV(3));
    d.m_strName = e.m_strName = QStringLiteral("Speed");
    e.m_strName2 = QStringLiteral("of the belt");
    QVERIFY(!d.IsEqual(&e));   // descriptions differ
    // Empty but not null is what d has held since construction, so this brings the two
    // descriptions back in step.
    e.m_strName2 = QLatin1String("");
    QVERIFY(d.IsEqual(&e));    // value, id, name and description equal
    QVERIFY(e.IsEqual(&d));
    QVERIFY(!a.IsEqual(nullptr));
    // The cast selects the base comparison, which sees 3 on both sides and ignores the ids 1701
    // and 1702. Without it the stricter comparison of the next line applies.
    QVERIFY(static_cast<const GVPPoolItem&>(a) == b); // values only
    QVERIFY(!(a == b));
    CGVXVoidItem v(1701);
    QVERIFY(!a.IsEqual(&v));

    // Null and empty strings are equal values, but stay two items.
    CGVUserProperties nullText(1904, FANY(QString())), emptyText(1904, FANY(QStringLiteral("")));
    QVERIFY(nullText.Value() == emptyText.Value());
    QVERIFY(!nullText.IsEqual(&emptyText));
    CGVUserProperties nullToo(1904, FANY(QString()));
    QVERIFY(nullText.IsEqual(&nullToo));
}

void tst_GVUserProperties::record_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<FANY>("value");
    QTest::addColumn<QByteArray>("bytes");
    FANY d;
    d.nKind = 4;
    d.dVal = 2.5;
    QTest::newRow("null name, empty second name") << 1701 << QString() << intV(3) << hexFixture("prop_linewidth3");
    QTest::newRow("named custom property") << 2600 << QStringLiteral("Speed") << d << hexFixture("prop_named_custom");
}

void tst_GVUserProperties::record()
{
    QFETCH(int, id);
    QFETCH(QString, name);
    QFETCH(FANY, value);
    QFETCH(QByteArray, bytes);
    CGVUserProperties p(static_cast<unsigned short>(id), value);
    p.m_strName = name;
    QByteArray written;
    QDataStream out(&written, QIODevice::WriteOnly);
    // One method works in both directions: 1 as second argument writes the record, 0 reads it.
    QVERIFY(p.Serialize(out, 1));
    QCOMPARE(written.toHex(), bytes.toHex());

    CGVUserProperties r;
    // Starts from null, so the later check proves that reading itself sets an empty, non-null
    // string.
    r.m_strName2 = QString();
    QDataStream in(bytes);
    QVERIFY(r.Serialize(in, 0));
    QCOMPARE(int(r.GetPropId()), id);
    QCOMPARE(r.m_strName.isNull(), name.isNull());
    QCOMPARE(r.m_strName, name);
    QVERIFY(!r.m_strName2.isNull());
    QVERIFY(r.Value() == value);
}

void tst_GVUserProperties::recordWithUnstorableValue()
{
    FANY grad;
    grad.nKind = 10;
    CGVUserProperties p(1720, grad);
    QByteArray written;
    QDataStream out(&written, QIODevice::WriteOnly);
    QVERIFY(!p.Serialize(out, 1));
    // Both strings cost only their 4-byte length field, one being null and the other empty. With
    // the id and the kind that makes 16 bytes, and no value follows the kind.
    QCOMPARE(written.size(), 4 + 4 + 4 + 4); // layout kept: id, name, kind, second name
}

// Counts destructions without touching freed memory.
class CountedItem : public CGVXVoidItem
{
public:
    explicit CountedItem(int* deaths) : CGVXVoidItem(1), m_pDeaths(deaths) {}
    ~CountedItem() override { ++*m_pDeaths; }
    int* m_pDeaths;
};

void tst_GVUserProperties::releaseDeletes()
{
    int deaths = 0;
    // Must live on the heap, because the last Release() deletes the item.
    auto* item = new CountedItem(&deaths);
    item->AddRef();
    item->AddRef();
    // The count starts at 0 and two AddRef() calls make it 2, so the first Release() returns 1.
    // The second returns 0 and destroys the item, after which only deaths may be read.
    QCOMPARE(item->Release(), size_t(1));
    QCOMPARE(deaths, 0);
    QCOMPARE(item->Release(), size_t(0));
    QCOMPARE(deaths, 1);
}

QTEST_MAIN(tst_GVUserProperties)
#include "tst_gvuserproperties.moc"
