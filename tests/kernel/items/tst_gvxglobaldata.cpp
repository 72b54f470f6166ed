/*
 * Checks the start state of GVXGlobalData and the order kept by its OLE object cache. The first
 * slot also hands the record heap objects through its raw pointers, and the second drives a
 * separate cache through repeated inserts and removals.
 */
#include "kernel/items/gvxglobaldata.h"

#include <QtTest/QtTest>

class tst_GVXGlobalData : public QObject
{
    Q_OBJECT

private slots:
    void initialValues();
    void oleCacheKeepsMostRecentFirst();
};

void tst_GVXGlobalData::initialValues()
{
    GVXGlobalData d;
    QVERIFY(!d.m_pDefaults);
    QVERIFY(!d.m_pResStrings);
    QCOMPARE(d.m_nResStringCount, size_t(0));
    QCOMPARE(d.m_aOLEObjCache.GetSize(), 0UL);
    QCOMPARE(d.m_aUserMakeObjHdl.Count(), 0UL);
    d.m_pDefaults = new CGVEngineDefaults; // freed with the record
    QCOMPARE(d.m_pDefaults->m_nValue, -1);
    QCOMPARE(quint32(d.m_pDefaults->m_eMapUnit), 9u);
    QVERIFY(d.m_pDefaults->m_strText.isEmpty());
    d.m_pResStrings = new QString[2];
    QVERIFY(!ImpGetUserMakeObjHdl());
    QVERIFY(!ImpGetUserMakeObjUserDataHdl());
}

void tst_GVXGlobalData::oleCacheKeepsMostRecentFirst()
{
    // Only pointers are kept; the cache never looks at the shapes.
    auto* a = reinterpret_cast<CGVOleShape*>(quintptr(0x10));
    auto* b = reinterpret_cast<CGVOleShape*>(quintptr(0x20));
    auto* c = reinterpret_cast<CGVOleShape*>(quintptr(0x30));
    OLEObjCache cache;
    // A limit below the number of inserts, so that the cache has a reason to shed entries.
    cache.SetSize(1);
    cache.InsertObj(a);
    cache.InsertObj(b);
    cache.InsertObj(c);
    // Inserting a known pointer moves it to the front instead of adding a second entry: a, b, c, a
    // leaves a, c, b.
    cache.InsertObj(a);
    QCOMPARE(cache.m_aObjects.Count(), 3UL); // nothing unloads, so nothing leaves
    QCOMPARE(cache.m_aObjects.GetObject(0), static_cast<void*>(a));
    QCOMPARE(cache.m_aObjects.GetObject(1), static_cast<void*>(c));
    QCOMPARE(cache.m_aObjects.GetObject(2), static_cast<void*>(b));
    cache.RemoveObj(c);
    // Removing a pointer that is already gone has no effect: the count stays 2.
    cache.RemoveObj(c);
    QCOMPARE(cache.m_aObjects.Count(), 2UL);
    QVERIFY(!cache.UnloadObj(a));
}

QTEST_MAIN(tst_GVXGlobalData)
#include "tst_gvxglobaldata.moc"
