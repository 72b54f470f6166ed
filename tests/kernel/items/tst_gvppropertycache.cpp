#include "kernel/items/gvppropertycache.h"
#include "kernel/items/gvuserproperties.h"

#include "fixture.h"

#include "testvalues.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtTest/QtTest>

#include <cmath>

class tst_GVPPropertyCache : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void interningSharesEqualValues();
    void interningAnswersAsALinearSearch();
    void interningManyValues();
    void tableIndexesRecordsOnce();
    void lookupsOutOfRange();
    void findExist();
    void tableWrite_data();
    void tableWrite();
    void tableWriteReportsUnstorableValues();
    void tableReadResolvesOnce();
    void corruptTables_data();
    void corruptTables();
    void orphansAreDroppedBetweenDocuments();
    void extCacheRoundTrip();
};

// Interns like a shape does: the shared item with one reference of our own.
static GVPPoolItem* keep(int id, const FANY& value)
{
    CGVUserProperties probe(static_cast<unsigned short>(id), value);
    GVPPoolItem* shared = gfxExtCache.FindOrAdd(&probe);
    shared->AddRef();
    return shared;
}

static void releaseAll(QList<GVPPoolItem*>& items)
{
    for (GVPPoolItem* i : items)
        i->Release();
    items.clear();
}

void tst_GVPPropertyCache::init()
{
    gfxCache.ClearAndClean();
    gfxExtCache.m_bDirty = 1;
    gfxExtCache.ClearAll();
    QCOMPARE(gfxExtCache.GetCount(), 0);
}

void tst_GVPPropertyCache::interningSharesEqualValues()
{
    CGVUserProperties a(1701, intV(3)), b(1701, intV(3)), c(1702, intV(3)), d(1701, intV(3));
    b.m_strName = QStringLiteral("named");
    int ia = -1, ib = -1, ic = -1, id = -1;
    GVPPoolItem* sa = gfxExtCache.FindOrAddNew(&a, ia);
    GVPPoolItem* sb = gfxExtCache.FindOrAddNew(&b, ib);
    GVPPoolItem* sc = gfxExtCache.FindOrAddNew(&c, ic);
    GVPPoolItem* sd = gfxExtCache.FindOrAddNew(&d, id);
    QVERIFY(sa != &a); // a clone is cached, the caller keeps its own item
    QCOMPARE(sa, sd);
    QVERIFY(sa != sb); // a named item is not shared with an unnamed one
    QVERIFY(sa != sc);
    QCOMPARE(ia, 0);
    QCOMPARE(ib, 1);
    QCOMPARE(ic, 2);
    QCOMPARE(id, 0);
    QCOMPARE(sa->GetRefCount(), size_t(1)); // the cache's own reference
    QCOMPARE(a.GetRefCount(), size_t(1));
    QVERIFY(sa->m_strName.isNull());
    QCOMPARE(sb->m_strName, QStringLiteral("named"));
    QCOMPARE(gfxExtCache.FindPropertyNew(2), sc);
    QCOMPARE(gfxExtCache.m_bDirty, 1u);
}

// The first cached item equal to the probe, in list order, as the cache
// answered before it indexed its items by value.
static int linearFind(GVPPoolItem* probe)
{
    for (int i = 0, n = gfxExtCache.GetCount(); i < n; ++i)
        if (gfxExtCache.FindPropertyNew(i)->IsEqual(probe))
            return i;
    return -1;
}

void tst_GVPPropertyCache::interningAnswersAsALinearSearch()
{
    // Values that hash or compare in awkward ways: signed zeros, NaN, null
    // and empty strings, strings apart only in case, equal payloads of
    // different kinds and ids, and an item of another class whose equality
    // looks at the id only.
    FANY nullText(QString{}), emptyText(QString(QLatin1String(""))), upper(QStringLiteral("Pump")),
        lower(QStringLiteral("pump"));
    FANY nan = doubleV(std::nan("")), fzero, fnegzero, dword;
    fzero.nKind = fnegzero.nKind = 3;
    fzero.fVal = 0.0f;
    fnegzero.fVal = -0.0f;
    dword.nKind = 6;
    dword.dwVal = 3;
    const QList<FANY> values = { intV(3), colorV(3), dword, doubleV(0.0), doubleV(-0.0), nan, fzero, fnegzero,
                                 nullText, emptyText, upper, lower, FANY(1), FANY(0) };
    QList<GVPPoolItem*> held;
    int step = 0;
    for (int round = 0; round < 3; ++round) {
        for (int id : { 1701, 1702 }) {
            for (const FANY& v : values) {
                CGVUserProperties probe(static_cast<unsigned short>(id), v);
                const int expected = linearFind(&probe);
                int index = -2;
                GVPPoolItem* got = gfxExtCache.FindOrAddNew(&probe, index);
                QCOMPARE(index, expected >= 0 ? expected : gfxExtCache.GetCount() - 1);
                QCOMPARE(got, gfxExtCache.FindPropertyNew(index));
                // Keep every other item, so the sweep below moves indexes.
                if (++step % 2) {
                    got->AddRef();
                    held << got;
                }
            }
        }
        if (round == 0) {
            // Equal to every later property of its id, whatever the value.
            CGVXVoidItem other(1702);
            int index = -1;
            gfxExtCache.FindOrAddNew(&other, index);
            GVPPoolItem* kept = gfxExtCache.FindPropertyNew(index);
            // Its clone starts uncounted, where a property's holds the cache's reference.
            kept->AddRef();
            kept->AddRef();
            held << kept;
        }
        // Between documents the items only the cache holds go.
        gfxCache.ClearAll();
        QCOMPARE(gfxExtCache.GetCount(), QSet<GVPPoolItem*>(held.begin(), held.end()).size());
    }
    releaseAll(held);
}

// Thousands of values, kept and dropped in turns, across sweeps that move
// the indexes: every answer is the one a linear search gives.
void tst_GVPPropertyCache::interningManyValues()
{
    QList<GVPPoolItem*> held;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 3000; ++i) {
            const FANY value = i % 3 == 0 ? intV(i) : i % 3 == 1 ? colorV(quint32(i) * 0x010203u) : FANY(QString::number(i % 1000));
            CGVUserProperties probe(static_cast<unsigned short>(1701 + i % 2), value);
            const int expected = linearFind(&probe);
            int index = -2;
            GVPPoolItem* got = gfxExtCache.FindOrAddNew(&probe, index);
            QCOMPARE(index, expected >= 0 ? expected : gfxExtCache.GetCount() - 1);
            QCOMPARE(got, gfxExtCache.FindPropertyNew(index));
            QVERIFY(got->IsEqual(&probe));
            if ((i + round) % 4 == 0 && !held.contains(got)) {
                got->AddRef();
                held << got;
            }
        }
        gfxCache.ClearAll();
        QCOMPARE(gfxExtCache.GetCount(), held.size());
    }
    releaseAll(held);
}

void tst_GVPPropertyCache::tableIndexesRecordsOnce()
{
    // Many shapes, few values: each item is written once, at its first place.
    QList<GVPPoolItem*> held;
    for (int i = 0; i < 300; ++i)
        held << keep(1701, intV(i % 7));
    for (int round = 0; round < 2; ++round) {
        gfxCache.ClearAll();
        for (int i = 0; i < held.size(); ++i)
            QCOMPARE(gfxCache.FindAndAdd(held[i]), long(i < 7 ? i : i % 7));
        QCOMPARE(gfxCache.GetCount(), 7);
    }
    // Records put in by hand are found too.
    gfxCache.ClearAll();
    gfxCache.m_aRecords.AddTail(held[3]);
    QCOMPARE(gfxCache.FindAndAdd(held[3]), 0L);
    QCOMPARE(gfxCache.FindAndAdd(held[5]), 1L);
    gfxCache.ClearAll();
    releaseAll(held);
}

void tst_GVPPropertyCache::lookupsOutOfRange()
{
    QList<GVPPoolItem*> held = { keep(1701, intV(3)) };
    QVERIFY(gfxExtCache.FindPropertyNew(0));
    QVERIFY(!gfxExtCache.FindPropertyNew(1));
    QVERIFY(!gfxExtCache.FindPropertyNew(-1));
    gfxCache.FindAndAdd(held.first());
    QVERIFY(gfxCache.FindProperty(0));
    QVERIFY(!gfxCache.FindProperty(1));
    QVERIFY(!gfxCache.FindProperty(-1));
    QVERIFY(!gfxCache.ResolveIndex(-1));
    QVERIFY(!gfxCache.ResolveIndex(5));
    gfxCache.ClearAll();
    releaseAll(held);
}

void tst_GVPPropertyCache::findExist()
{
    QList<GVPPoolItem*> held = { keep(2500, intV(1)) };
    QCOMPARE(gfxExtCache.FindExist(2500, 2), 0); // same kind
    QCOMPARE(gfxExtCache.FindExist(2500, 1), 1); // taken by another kind
    QCOMPARE(gfxExtCache.FindExist(2501, 1), 0);
    releaseAll(held);
}

void tst_GVPPropertyCache::tableWrite_data()
{
    QTest::addColumn<bool>("withProperties");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("two shapes share one record") << true << hexFixture("table_two");
    QTest::newRow("no properties") << false << hexFixture("table_empty");
}

void tst_GVPPropertyCache::tableWrite()
{
    QFETCH(bool, withProperties);
    QFETCH(QByteArray, bytes);
    QList<GVPPoolItem*> shapeA, shapeB;
    if (withProperties) {
        shapeA = { keep(1701, intV(3)), keep(1309, FANY(0)) };
        shapeB = { keep(1701, intV(3)) };
        QCOMPARE(shapeA.first(), shapeB.first());
    }
    for (int round = 0; round < 2; ++round) { // twice in a row gives the same table
        gfxCache.ClearAll();
        QList<long> indexesA, indexesB;
        for (GVPPoolItem* i : shapeA)
            indexesA << gfxCache.FindAndAdd(i);
        for (GVPPoolItem* i : shapeB)
            indexesB << gfxCache.FindAndAdd(i);
        if (withProperties) {
            QCOMPARE(indexesA, (QList<long>{ 0, 1 }));
            QCOMPARE(indexesB, QList<long>{ 0 });
        }
        QByteArray written;
        QDataStream out(&written, QIODevice::WriteOnly);
        QVERIFY(gfxCache.Serialize(out, 1));
        gfxCache.ClearAll();
        QCOMPARE(written.toHex(), bytes.toHex());
    }
    QCOMPARE(gfxExtCache.GetCount(), withProperties ? 2 : 0); // still held by the shapes
    releaseAll(shapeA);
    releaseAll(shapeB);
}

void tst_GVPPropertyCache::tableWriteReportsUnstorableValues()
{
    FANY poly;
    poly.nKind = 7;
    QList<GVPPoolItem*> held = { keep(1801, poly) };
    gfxCache.FindAndAdd(held.first());
    QByteArray written;
    QDataStream out(&written, QIODevice::WriteOnly);
    QTest::ignoreMessage(QtWarningMsg, "property table: the value of property 1801 (kind 7) cannot be stored");
    QVERIFY(!gfxCache.Serialize(out, 1));
    QCOMPARE(written.size(), 4 + 16);
    gfxCache.ClearAll();
    releaseAll(held);
}

void tst_GVPPropertyCache::tableReadResolvesOnce()
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << qint32(3);
        for (int i = 0; i < 3; ++i) {
            CGVUserProperties p(static_cast<unsigned short>(1701 + i), intV(10 + i));
            p.Serialize(out, 1);
        }
    }
    QDataStream in(bytes);
    QVERIFY(gfxCache.Serialize(in, 0));
    QCOMPARE(gfxCache.GetCount(), 3);
    QCOMPARE(gfxCache.m_lstIndexMap, (QList<int>{ -1, -1, -1 }));

    // A shape whose index list is 2, 2.
    GVPPoolItem* first = gfxCache.ResolveIndex(2);
    GVPPoolItem* second = gfxCache.ResolveIndex(2);
    QVERIFY(first);
    QCOMPARE(first, second);
    QVERIFY(first != gfxCache.FindProperty(2)); // the shape holds an interned clone
    QCOMPARE(gfxExtCache.GetCount(), 1);
    QCOMPARE(gfxCache.m_lstIndexMap, (QList<int>{ -1, -1, 0 }));
    QCOMPARE(first->GetPropId(), quint16(1703));
    first->AddRef();

    gfxCache.ClearAndClean();
    QCOMPARE(gfxCache.GetCount(), 0);
    QVERIFY(gfxCache.m_lstIndexMap.isEmpty());
    QCOMPARE(gfxExtCache.GetCount(), 1);
    first->Release();
}

void tst_GVPPropertyCache::corruptTables_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("records");
    QByteArray huge = QByteArray::fromHex("7fffffff") + hexFixture("prop_linewidth3");
    QTest::newRow("count far beyond the data") << huge << false << 0;
    QTest::newRow("negative count reads as empty") << QByteArray::fromHex("ffffff00") << true << 0;
    QTest::newRow("zero count") << hexFixture("table_empty") << true << 0;
    QByteArray cut = hexFixture("table_two");
    cut.chop(5);
    QTest::newRow("second record cut short") << cut << false << 0;
    QTest::newRow("no count at all") << QByteArray::fromHex("0000") << false << 0;
    QByteArray oddString = QByteArray::fromHex("00000001" "000006a5" "00000003" "41");
    QTest::newRow("odd string length") << oddString << false << 0;
    QTest::newRow("intact") << hexFixture("table_two") << true << 2;
}

void tst_GVPPropertyCache::corruptTables()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ok);
    QFETCH(int, records);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream in(&buffer);
    QElapsedTimer t;
    t.start();
    QCOMPARE(gfxCache.Serialize(in, 0), ok);
    QVERIFY(t.elapsed() < 1000);
    QCOMPARE(gfxCache.GetCount(), records);
    QCOMPARE(gfxCache.m_lstIndexMap.size(), records);
    gfxCache.ClearAndClean();
}

void tst_GVPPropertyCache::orphansAreDroppedBetweenDocuments()
{
    // A runtime that opens and closes pages for days: items that only the
    // cache still holds go when the next document is read or written.
    QList<GVPPoolItem*> kept = { keep(1701, intV(3)) };
    for (int page = 0; page < 50; ++page) {
        QList<GVPPoolItem*> closing = { keep(1702, intV(page)), keep(1701, intV(3)) };
        releaseAll(closing);
        gfxCache.ClearAll();
        QCOMPARE(gfxExtCache.GetCount(), 1);
    }
    QCOMPARE(gfxExtCache.FindPropertyNew(0), kept.first());
    QCOMPARE(kept.first()->GetRefCount(), size_t(2));
    releaseAll(kept);
    gfxCache.ClearAndClean();
    QCOMPARE(gfxExtCache.GetCount(), 0);
}

void tst_GVPPropertyCache::extCacheRoundTrip()
{
    QList<GVPPoolItem*> held = { keep(1701, intV(3)), keep(1309, FANY(0)) };
    QByteArray written;
    QDataStream out(&written, QIODevice::WriteOnly);
    QVERIFY(gfxExtCache.Serialize(out, 1));
    QCOMPARE(written.toHex(), hexFixture("table_two").toHex());
    releaseAll(held);

    CGVPPropertyExtCache other;
    QDataStream in(written);
    QVERIFY(other.Serialize(in, 0));
    QCOMPARE(other.GetCount(), 2);
    QCOMPARE(other.FindPropertyNew(1)->GetPropId(), quint16(1309));
    CGVPPropertyExtCache::m_psPropertyCache = &gfxExtCache;
}

QTEST_MAIN(tst_GVPPropertyCache)
#include "tst_gvppropertycache.moc"
