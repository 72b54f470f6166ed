/*
 * Drives a document model through changes to its pages, master pages and shapes, and compares both
 * the resulting state and the hints it sends. A HintLog listening at the model records the hint
 * kinds in order, which pins down what is announced and when. Page numbers are brought up to date
 * lazily: a change may mark them dirty, and asking a page for its number renumbers them, so the
 * order of the checks matters. Inserted pages belong to the model and inserted shapes to their
 * page, which is why the tests allocate them without deleting them. Progress reports, loaded
 * models, connector rerouting and name lookup are checked as well.
 */
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvlayer.h"
#include "kernel/model/gvlayeradmin.h"
#include "kernel/model/gvpage.h"
#include "modeltestkit.h"

#include <QtTest/QtTest>

Q_DECLARE_METATYPE(QList<qulonglong>)

class tst_GVDataModel : public QObject
{
    Q_OBJECT

private slots:
    void newModel();
    void insertPageNumbering_data();
    void insertPageNumbering();
    void removeAndMovePages();
    void masterPageReferencesFollow();
    void pageNames();
    void clearOrder();
    void destructorOrder();
    void doProgress_data();
    void doProgress();
    void loadModelKeepsItsModel();
    void allocModel();
    void textDefaultsHint();
    void lockReroutesConnectors();
    void findShapes();
    void countsAndPersistence();
};

namespace {

// The page is allocated and named but not inserted, so it is the caller's until it is handed to
// the model.
CGVPage* namedPage(CGVDataModel& model, const QString& name, int master = 0)
{
    CGVPage* page = model.AllocPage(master);
    page->m_strName = name;
    return page;
}

// GetPageNum renumbers when the numbers are dirty, so this call can clear the dirty flag even
// though the model is const here.
QList<int> pageNums(const CGVDataModel& model)
{
    QList<int> nums;
    for (quint16 i = 0; i < model.GetPageCount(); ++i)
        nums << model.GetPage(i)->GetPageNum();
    return nums;
}

} // namespace

void tst_GVDataModel::newModel()
{
    CGVDataModel model;
    QCOMPARE(model.GetLayerAdmin().GetLayerCount(), quint16(0));
    QCOMPARE(model.GetPageCount(), quint16(0));
    QCOMPARE(model.GetMasterPageCount(), quint16(0));
    QCOMPARE(model.GetUIUnitStr(), QString("mm"));
    QCOMPARE(model.GetUIUnitDecimalMark(), 2);
    QCOMPARE(int(model.GetScaleUnit()), 0);
    QCOMPARE(model.GetMaxUndoActionCount(), 16ul);
    QCOMPARE(model.IsChanged(), 0);
    QCOMPARE(model.IsReadOnly(), 0);
    QCOMPARE(model.GetUnit(), 0);
    int a = 5, b = 6;
    // The call answers 1 and leaves the values alone, so 5 + 6 is still 11.
    QCOMPARE(model.GVConvertValue(1, a, b), 1);
    QCOMPARE(a + b, 11);
    // The comparison answers 0 even for a model against itself, so it cannot serve as a test for
    // identity.
    QCOMPARE(model == model, 0);
    QCOMPARE(model.GetPrintPosition().bottom, 1059);
}

// Pages already there, insert position; the page number it gets and whether
// numbering turns dirty.
void tst_GVDataModel::insertPageNumbering_data()
{
    QTest::addColumn<int>("existing");
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("num");
    QTest::addColumn<bool>("dirty");

    // 0xFFFF stands for the end of the list, whatever its length. Appending leaves the numbers of
    // the earlier pages right, so nothing turns dirty.
    QTest::newRow("append with 0xFFFF") << 3 << 0xFFFF << 3 << false;
    QTest::newRow("append at count") << 3 << 3 << 3 << false;
    // The three pages behind the new one keep their old numbers until somebody asks, hence dirty.
    QTest::newRow("in front") << 3 << 0 << 0 << true;
    QTest::newRow("in the middle") << 3 << 1 << 1 << true;
    QTest::newRow("into an empty model") << 0 << 0 << 0 << false;
}

void tst_GVDataModel::insertPageNumbering()
{
    QFETCH(int, existing);
    QFETCH(int, pos);
    QFETCH(int, num);
    QFETCH(bool, dirty);

    CGVDataModel model;
    for (int i = 0; i < existing; ++i)
        model.InsertPage(model.AllocPage(0));
    // The setup has already marked the model as changed. The flag is reset, and the listener joins
    // only now, so that the checks see the one insert under test.
    model.SetChanged(0);
    QStringList log;
    HintLog listener(&log);
    listener.StartListening(model);
    CGVPage* page = model.AllocPage(0);
    model.InsertPage(page, quint16(pos));
    QCOMPARE(log, QStringList{ "6" });
    QCOMPARE(listener.m_aHints.at(0).m_pPage, page);
    QCOMPARE(model.IsChanged(), 1);
    QCOMPARE(page->IsInserted(), 1);
    QCOMPARE(page->GetModel(), &model);
    // Must be read before GetPageNum, which renumbers and clears the flag.
    QCOMPARE(bool(model.IsPageNumsDirty(0)), dirty);
    QCOMPARE(int(page->GetPageNum()), num);
    // Asking any page renumbers them all.
    QCOMPARE(pageNums(model), (QList<int>() << [&] {
                 QList<int> l;
                 for (int i = 0; i <= existing; ++i)
                     l << i;
                 return l;
             }()));
    QCOMPARE(model.IsPageNumsDirty(0), 0);
}

void tst_GVDataModel::removeAndMovePages()
{
    CGVDataModel model;
    CGVPage* p0 = namedPage(model, "a");
    CGVPage* p1 = namedPage(model, "b");
    CGVPage* p2 = namedPage(model, "c");
    model.InsertPage(p0);
    model.InsertPage(p1);
    model.InsertPage(p2);
    QStringList log;
    HintLog listener(&log);
    listener.StartListening(model);
    // Index 9 is out of range: removing answers null, moving does nothing, and neither sends a
    // hint.
    QCOMPARE(model.RemovePage(9), nullptr);
    model.MovePage(9, 0);
    QVERIFY(log.isEmpty());

    model.MovePage(2, 0);
    QStringList names;
    model.GetAllPages(names);
    QCOMPARE(names, (QStringList{ "c", "a", "b" }));
    QCOMPARE(pageNums(model), (QList<int>{ 0, 1, 2 }));
    // RemovePage hands the page back to the caller, so the unique_ptr has to free it. DeletePage
    // further down leaves nothing to free.
    std::unique_ptr<CGVPage> removed(model.RemovePage(0));
    QCOMPARE(removed.get(), p2);
    QCOMPARE(p2->IsInserted(), 0);
    // A page that is not inserted answers 0, and asking it must not renumber the model, whose
    // dirty flag is checked next.
    QCOMPARE(p2->GetPageNum(), quint16(0));
    QVERIFY(model.IsPageNumsDirty(0));
    // b had number 2 while c stood in front. This question renumbers, and b becomes 1.
    QCOMPARE(int(p1->GetPageNum()), 1);
    model.DeletePage(0);
    QCOMPARE(model.GetPage(0), p1);
    QCOMPARE(log, (QStringList{ "6", "6", "6" }));
}

void tst_GVDataModel::masterPageReferencesFollow()
{
    CGVDataModel model;
    for (int i = 0; i < 4; ++i)
        model.InsertMasterPage(namedPage(model, QStringLiteral("M%1").arg(i), 1));
    CGVPage* page = model.AllocPage(0);
    model.InsertPage(page);
    // The page refers to master pages by number, so each insert, removal or move among them has to
    // adjust these references.
    for (quint16 n : { 0, 1, 2, 3 })
        page->InsertMasterPage(n);
    auto refs = [page] {
        QList<int> l;
        for (quint16 i = 0; i < page->GetMasterPageCount(); ++i)
            l << page->GetMasterPageDescriptor(i).m_nPgNum;
        return l;
    };
    QStringList log;
    HintLog listener(&log);
    listener.StartListening(model);

    // The new master page takes position 1. References to 1, 2 and 3 become 2, 3 and 4, while 0
    // lies before it and stays.
    model.InsertMasterPage(model.AllocPage(1), 1);
    QCOMPARE(refs(), (QList<int>{ 0, 2, 3, 4 }));
    QVERIFY(model.IsPageNumsDirty(1));
    model.InsertMasterPage(model.AllocPage(1)); // appended: nothing moves
    QCOMPARE(refs(), (QList<int>{ 0, 2, 3, 4 }));
    // The reference to 2 goes with its master page, and 3 and 4 move down by one, which gives 0,
    // 2, 3.
    model.DeleteMasterPage(2);
    QCOMPARE(refs(), (QList<int>{ 0, 2, 3 }));
    // M0 moves from 0 to 3 and the master pages between slide down by one, so the references 0, 2,
    // 3 become 3, 1, 2.
    model.MoveMasterPage(0, 3);
    QCOMPARE(refs(), (QList<int>{ 3, 1, 2 }));
    QCOMPARE(model.GetMasterPage(3)->m_strName, QString("M0"));
    QCOMPARE(int(model.GetMasterPage(3)->GetPageNum()), 3);
    // Removing the page's reference to the deleted master page repaints
    // the page (kind 5) before the model's own hint.
    QCOMPARE(log, (QStringList{ "6", "6", "5", "6", "6" }));
}

void tst_GVDataModel::pageNames()
{
    CGVDataModel model;
    QCOMPARE(model.GetUniquePageName(), QString("Page0"));
    model.InsertPage(namedPage(model, "Page2"));
    model.InsertPage(namedPage(model, "Page3"));
    // Page0 and Page1 are free as well, yet the answer lies past the two names in use.
    QCOMPARE(model.GetUniquePageName(), QString("Page4"));
    model.InsertMasterPage(namedPage(model, "Back", 1));
    model.InsertMasterPage(namedPage(model, "Page3", 1));
    int master = -1;
    QCOMPARE(model.GetPageByName("Back", master), 0);
    QCOMPARE(master, 1);
    // Both lists hold a Page3 at index 1, so just the second result, set back from 1 to 0, shows
    // that the ordinary page was found first.
    QCOMPARE(model.GetPageByName("Page3", master), 1);
    QCOMPARE(master, 0);
    QCOMPARE(model.GetPageByName("none", master), -1);
    // This lookup covers ordinary pages alone, so Back is not found, and it distinguishes upper
    // and lower case.
    QCOMPARE(model.GetPageIndexByName("Back"), -1);
    QCOMPARE(model.GetPageIndexByName("page3"), -1);
    QCOMPARE(model.GetCurrPageIndex(), -1);
    // The current page is found by this flag on the page itself. Without a flagged page the answer
    // is -1.
    model.GetPage(1)->m_bCurrentPage = 1;
    QCOMPARE(model.GetCurrPageIndex(), 1);
}

void tst_GVDataModel::clearOrder()
{
    CGVDataModel model;
    model.InsertPage(namedPage(model, "p0"));
    model.InsertPage(namedPage(model, "p1"));
    model.InsertMasterPage(namedPage(model, "m0", 1));
    model.GetLayerAdmin().NewLayer("a");
    model.GetLayerAdmin().NewLayerSet("s");
    QStringList log;
    HintLog listener(&log);
    listener.StartListening(model);
    QStringList pages;
    // Reads the name through the hint, so a page must still be alive when its removal is
    // announced.
    listener.m_pOnNotify = [&pages](HintLog& l, CGVBroadcaster&) {
        pages << l.m_aHints.last().m_pPage->m_strName;
    };
    model.SetChanged(0);
    model.Clear();
    // Pages from the last, then master pages; layers go without hints.
    QCOMPARE(log, (QStringList{ "6", "6", "6" }));
    QCOMPARE(pages, (QStringList{ "p1", "p0", "m0" }));
    // Clear leaves the model marked as in destruction and drops layers and layer sets.
    // ClearModel(0) below sets no such mark and keeps the layer set.
    QCOMPARE(model.IsInDestruction(), 1);
    QCOMPARE(model.IsChanged(), 1);
    QCOMPARE(model.GetLayerAdmin().GetLayerCount(), quint16(0));
    QCOMPARE(model.GetLayerAdmin().GetLayerSetCount(), quint16(0));

    CGVDataModel kept;
    kept.GetLayerAdmin().NewLayerSet("s");
    kept.GetLayerAdmin().NewLayer("a");
    kept.ClearModel(0);
    QCOMPARE(kept.IsInDestruction(), 0);
    QCOMPARE(kept.GetLayerAdmin().GetLayerCount(), quint16(0));
    QCOMPARE(kept.GetLayerAdmin().GetLayerSetCount(), quint16(1));
}

void tst_GVDataModel::destructorOrder()
{
    QStringList log;
    HintLog listener(&log);
    {
        CGVDataModel model;
        model.InsertPage(model.AllocPage(0));
        model.InsertMasterPage(model.AllocPage(1));
        auto* shape = new ColorShape;
        model.GetPage(0)->InsertObject(shape);
        // Registered last, so building up the pages and the shape is not in the log.
        listener.StartListening(model);
    }
    // Dying (10), the page's list emptied (19, 11), its removal (6), the
    // master page's removal (6), then the broadcaster's own end.
    QCOMPARE(log, (QStringList{ "10", "6", "19", "11", "6", "id1" }));
    // The listener outlives the model and must not be left referring to it.
    QCOMPARE(int(listener.GetBroadcasterCount()), 0);
}

// Offset, maximum, the calls; the percentages reported.
void tst_GVDataModel::doProgress_data()
{
    QTest::addColumn<qulonglong>("offset");
    QTest::addColumn<qulonglong>("maximum");
    QTest::addColumn<QList<qulonglong>>("calls");
    QTest::addColumn<QList<int>>("reported");

    // 0xFFFFFFFF is the end mark and the one call that reports 100.
    QTest::newRow("start and end") << 0ull << 100ull << QList<qulonglong>{ 0, 0xFFFFFFFFull } << QList<int>{ 0, 100 };
    // With a maximum of 0 there is nothing to divide by, so no percentage is reported.
    QTest::newRow("no maximum") << 0ull << 0ull << QList<qulonglong>{ 10, 20 } << QList<int>{};
    // 50 of 200 is 25 percent. 40 would be 20, a step back, and is left out, and 100 gives 50.
    QTest::newRow("steps up only") << 0ull << 200ull << QList<qulonglong>{ 50, 40, 100 } << QList<int>{ 25, 50 };
    QTest::newRow("same position twice") << 0ull << 200ull << QList<qulonglong>{ 50, 50 } << QList<int>{ 25 };
    // 150 of 100 would be 150 percent. An ordinary position stops at 99, which keeps 100 for the
    // end mark.
    QTest::newRow("capped at 99") << 0ull << 100ull << QList<qulonglong>{ 150 } << QList<int>{ 99 };
    // 5 lies below the offset of 10 and counts as 0 percent, which the first report raises to 1.
    // The call with 0 itself in the first row does report 0.
    QTest::newRow("first zero counts as 1") << 10ull << 100ull << QList<qulonglong>{ 5 } << QList<int>{ 1 };
    QTest::newRow("offset subtracted") << 100ull << 100ull << QList<qulonglong>{ 150 } << QList<int>{ 50 };
    // Half of the maximum must give 50, although 0x2000000 times 100 exceeds the range of a signed
    // 32-bit integer.
    QTest::newRow("large values divide first")
        << 0ull << 0x4000000ull << QList<qulonglong>{ 0x2000000 } << QList<int>{ 50 };
    // After the end mark the position is already at the top, so the following 100 is no step up
    // and stays silent.
    QTest::newRow("end sets the position")
        << 0ull << 100ull << QList<qulonglong>{ 0xFFFFFFFFull, 100 } << QList<int>{ 100 };
}

void tst_GVDataModel::doProgress()
{
    QFETCH(qulonglong, offset);
    QFETCH(qulonglong, maximum);
    QFETCH(QList<qulonglong>, calls);
    QFETCH(QList<int>, reported);

    CGVDataModel model;
    model.DoProgress(50); // without a handler nothing happens
    QList<int> heard;
    // A lambda without captures converts to a plain function pointer, so the list has to travel as
    // the instance argument.
    model.SetProgressHandler(&heard, [](void* instance, quint16* percent) {
        static_cast<QList<int>*>(instance)->append(*percent);
    });
    model.SetProgressRange(offset, maximum);
    for (qulonglong n : calls)
        model.DoProgress((unsigned long)n);
    QCOMPARE(heard, reported);
}

void tst_GVDataModel::loadModelKeepsItsModel()
{
    CGVDataModel model;
    CGVDataModel* first = model.LoadModel("a.pvg");
    QVERIFY(first);
    QCOMPARE(first->IsDesignMode(), 1);
    // The same path returns the model that is kept, not a second one.
    QCOMPARE(model.LoadModel("a.pvg"), first);
    HintLog watch;
    watch.StartListening(*first);
    CGVDataModel* second = model.LoadModel("b.pvg");
    QVERIFY(second);
    // The first one died when another path was asked for.
    QVERIFY(watch.log().contains("10"));
    // second must not be used after this call, which frees it. The next check asks just for a
    // non-null model, as a new one could land at the same address.
    model.DisposeLoadedModels();
    QVERIFY(model.LoadModel("b.pvg") != nullptr);
    // The destructor frees the kept model; the leak check sees the rest.
}

void tst_GVDataModel::allocModel()
{
    CGVDataModel model;
    model.SetScaleUnit(GVPMapUnit(9), YPLFraction(1, 4));
    // The new model takes over scale unit and fraction, and it belongs to the caller.
    std::unique_ptr<CGVDataModel> other(model.AllocModel());
    QCOMPARE(int(other->GetScaleUnit()), 9);
    QVERIFY(other->GetScaleFraction() == YPLFraction(1, 4));
    QCOMPARE(other->IsDesignMode(), 1);
}

void tst_GVDataModel::textDefaultsHint()
{
    CGVDataModel model;
    HintLog log;
    log.StartListening(model);
    // Setting 0 on a new model changes nothing and sends no hint, while the nonzero values below
    // send one each.
    model.SetDefaultTabulator(0);
    model.SetDefaultFontHeight(0);
    QVERIFY(log.log().isEmpty());
    model.SetDefaultTabulator(1250);
    model.SetDefaultFontHeight(400);
    model.SetRefDevice(nullptr);
    model.UpdateSelMarks();
    QCOMPARE(log.log(), (QStringList{ "13", "14", "12", "7" }));
    const CGVHint& marks = log.m_aHints.last();
    QVERIFY(!marks.m_pPage && !marks.m_pShape && !marks.m_pObjList);
}

void tst_GVDataModel::lockReroutesConnectors()
{
    CGVDataModel model;
    model.InsertPage(model.AllocPage(0));
    auto* edge = new EdgeShape;
    model.GetPage(0)->InsertObject(edge);
    model.setLock(1);
    // A scale change under the lock must not reroute the edge at once. Releasing the lock makes up
    // for it with a single Reformat.
    model.SetScaleUnit(GVPMapUnit(2));
    QCOMPARE(edge->m_nReformats, 0);
    model.setLock(0);
    QCOMPARE(edge->m_nReformats, 1);
    // The lock is already off, so there is no release and no second Reformat.
    model.setLock(0);
    QCOMPARE(edge->m_nReformats, 1);
}

void tst_GVDataModel::findShapes()
{
    CGVDataModel model;
    model.InsertMasterPage(model.AllocPage(1));
    model.InsertPage(model.AllocPage(0));
    auto* onMaster = new ColorShape;
    onMaster->SetName("pump");
    model.GetMasterPage(0)->InsertObject(onMaster);
    QCOMPARE(model.FindShapeByName("pump"), onMaster);
    auto* onPage = new ColorShape;
    onPage->SetName("pump");
    model.GetPage(0)->InsertObject(onPage);
    QCOMPARE(model.FindShapeByName("pump"), onPage); // pages come first
    QCOMPARE(model.FindShapeByName("Pump"), nullptr);
    auto* ole = new ColorShape;
    ole->SetObjType(19);
    model.GetPage(0)->InsertObject(ole);
    // No shape has this name, so the lookup falls back to the shape of type 19. A name that does
    // match, as in the next check, goes before this fallback.
    QCOMPARE(model.GetObj("anything"), ole);
    QCOMPARE(model.GetObj("pump"), onPage);
}

void tst_GVDataModel::countsAndPersistence()
{
    CGVDataModel model;
    model.InsertPage(model.AllocPage(0));
    model.InsertMasterPage(model.AllocPage(1));
    model.GetPage(0)->InsertObject(new ColorShape);
    auto* gone = new ColorShape;
    gone->m_bNotPersistent = 1;
    model.GetPage(0)->InsertObject(gone);
    model.GetMasterPage(0)->InsertObject(new ColorShape);
    // Shapes on pages and on master pages are counted, two and one here, but not the pages
    // themselves.
    QCOMPARE(model.ImpCountAllSteamComponents(), 3ul);
    // Takes out just the shape marked as not persistent, which leaves one on the page and one on
    // the master page.
    model.RemoveNotPersistentObjects(0);
    QCOMPARE(model.ImpCountAllSteamComponents(), 2ul);
}

QTEST_MAIN(tst_GVDataModel)
#include "tst_gvdatamodel.moc"
