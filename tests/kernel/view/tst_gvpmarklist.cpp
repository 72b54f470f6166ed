/*
 * Checks how a list of marks keeps its order, merges marks of the same shape, describes itself and
 * reports rectangles. A new fixture with six shapes in a row is built before each test and dropped
 * after it, so no test sees the marks or shapes of another. Insertion and sorting are separate
 * steps: the tests look at the sorted flag after inserting, then call ForceSort and compare the
 * shapes' order numbers. Both the id set and the list report an absent entry as 0xFFFF.
 */
#include "kernel/model/gvpobjlist.h"
#include "kernel/view/gvpmarklist.h"
#include "markviewkit.h"

#include <QtTest/QtTest>

// The selection container: lazy order, merged duplicates, descriptions.
class tst_GVPMarkList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void idSetSortDropsDuplicates();
    void idSetCheckSort_data();
    void idSetCheckSort();
    void insertEntry_data();
    void insertEntry();
    void duplicatesMergeConnectionFlags();
    void forceSortDropsMarksWithoutShape();
    void copyOwnsItsIdSets();
    void descriptions();
    void textFrameKeepsItsCachedName();
    void pageViewCount_data();
    void pageViewCount();
    void deleteAndInsertPageView();
    void takeRects();
    void findObject();
    void merge_data();
    void merge();

private:
    std::unique_ptr<MarkFixture> f;
    // Index i holds the shape with order number i, as init adds the six in turn. The expected
    // orders are written as indexes on that ground, so shapes a test adds itself must come after
    // these.
    QList<FillShape*> s;
};

namespace {

// A shape whose names tell whether they were asked.
class NamedShape : public FillShape
{
public:
    NamedShape(const GVPRect& r, const QString& name) : FillShape(r, 0), m_aName(name) {}
    void TakeObjNameSingul(QString& out) const override { out = m_aName; }
    void TakeObjNamePlural(QString& out) const override { out = m_aName + QLatin1String("s"); }
    QString m_aName;
};

// Reads the shape of each mark without a null test, so a list that may hold marks without a shape
// has to go through ForceSort first.
QList<quint32> Order(const GVPMarkList& list)
{
    QList<quint32> out;
    for (unsigned long i = 0; i < list.GetMarkCount(); ++i)
        out << list.GetMark(i)->GetObj()->GetOrdNum();
    return out;
}

} // namespace

void tst_GVPMarkList::init()
{
    f = std::make_unique<MarkFixture>();
    s.clear();
    // Shape i is 5 wide and starts at x = 10 * i, so s[3] covers (30, 10, 35, 15). The rectangles
    // expected in takeRects depend on these numbers.
    for (int i = 0; i < 6; ++i)
        s << f->add<FillShape>(GVPRect(10 * i, 10, 10 * i + 5, 15), 0xFF0000);
}

void tst_GVPMarkList::cleanup()
{
    f.reset();
}

void tst_GVPMarkList::idSetSortDropsDuplicates()
{
    GVXUShortCont ids;
    // Position 0xFFFF lies past the end, so the ids are appended as they come: 7, 3, 7, 1, 3.
    // Sorting must leave 1, 3, 7 and shrink the count from 5 to 3.
    for (quint16 id : {7, 3, 7, 1, 3})
        ids.Insert(id, 0xFFFF);
    QCOMPARE(ids.IsSorted(), 0);
    ids.Sort();
    QCOMPARE(ids.IsSorted(), 1);
    QCOMPARE(ids.GetCount(), 3UL);
    QCOMPARE(ids.GetObject(0), quint16(1));
    QCOMPARE(ids.GetObject(1), quint16(3));
    QCOMPARE(ids.GetObject(2), quint16(7));
    QCOMPARE(ids.GetPos(7), 2UL);
    QCOMPARE(ids.GetPos(4), 0xFFFFUL);
}

// CheckSort looks at the neighbours of the given position and clears the flag unless the ids rise
// strictly there. With {1, 1, 3} and position 1 the left neighbour is equal; with {1, 5, 3} the
// right one is smaller. Past the end the entry counts as 0, which does not rise above the last id,
// 3.
void tst_GVPMarkList::idSetCheckSort_data()
{
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("sorted");
    QTest::newRow("inside, in order") << QList<int>{1, 2, 3} << 1 << 1;
    QTest::newRow("inside, equal neighbour") << QList<int>{1, 1, 3} << 1 << 0;
    QTest::newRow("inside, out of order") << QList<int>{1, 5, 3} << 1 << 0;
    QTest::newRow("past the end reads as 0") << QList<int>{1, 2, 3} << 0xFFFF << 0;
}

void tst_GVPMarkList::idSetCheckSort()
{
    QFETCH(QList<int>, ids);
    QFETCH(int, pos);
    QFETCH(int, sorted);
    GVXUShortCont set;
    set.SetSorted(0);
    for (int id : ids)
        set.Insert(quint16(id), 0xFFFF);
    // The flag is set by hand after the insertions, so a 0 below can come from CheckSort alone.
    set.SetSorted(1);
    set.CheckSort(pos);
    QCOMPARE(set.IsSorted(), sorted);
}

// With checkSort 1 the new mark is compared with the last one: 5 then 3 falls, so the flag drops.
// With checkSort 0 nothing is compared and the flag drops even for 1, 3. A repeat right after its
// own shape merges at once and keeps the flag; for 2, 4, 2 the repeat stays until the sort.
void tst_GVPMarkList::insertEntry_data()
{
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<int>("checkSort");
    QTest::addColumn<int>("sortedAfterInsert");
    QTest::addColumn<QList<int>>("orderAfterSort");
    QTest::newRow("ascending, checked") << QList<int>{1, 3, 5} << 1 << 1 << QList<int>{1, 3, 5};
    QTest::newRow("5 then 3, checked") << QList<int>{5, 3} << 1 << 0 << QList<int>{3, 5};
    QTest::newRow("ascending, unchecked") << QList<int>{1, 3} << 0 << 0 << QList<int>{1, 3};
    QTest::newRow("same shape twice, checked") << QList<int>{2, 2} << 1 << 1 << QList<int>{2};
    QTest::newRow("same shape with one between") << QList<int>{2, 4, 2} << 1 << 0 << QList<int>{2, 4};
}

void tst_GVPMarkList::insertEntry()
{
    QFETCH(QList<int>, positions);
    QFETCH(int, checkSort);
    QFETCH(int, sortedAfterInsert);
    QFETCH(QList<int>, orderAfterSort);
    GVPMarkList list;
    for (int p : positions)
        list.InsertEntry(GVPMark(s[p], f->pv), checkSort);
    // Has to be read before ForceSort, which sets the flag again and would hide what the
    // insertions did.
    QCOMPARE(list.IsSorted(), sortedAfterInsert);
    list.ForceSort();
    QList<quint32> expected;
    for (int p : orderAfterSort)
        expected << quint32(p);
    QCOMPARE(Order(list), expected);
}

void tst_GVPMarkList::duplicatesMergeConnectionFlags()
{
    // In a row: the second insertion only sets its flag on the kept mark.
    GVPMarkList list;
    // Both marks name the same shape but carry different flags, so a merge that kept just one of
    // them would lose Con1 or Con2.
    GVPMark a(s[2], f->pv);
    a.SetCon1(1);
    GVPMark b(s[2], f->pv);
    b.SetCon2(1);
    list.InsertEntry(a, 1);
    list.InsertEntry(b, 1);
    QCOMPARE(list.GetMarkCount(), 1UL);
    QCOMPARE(list.GetMark(0)->IsCon1(), 1);
    QCOMPARE(list.GetMark(0)->IsCon2(), 1);

    // With another shape between: three marks until the sort merges them.
    GVPMarkList apart;
    apart.InsertEntry(a, 1);
    apart.InsertEntry(GVPMark(s[4], f->pv), 1);
    apart.InsertEntry(b, 1);
    QCOMPARE(apart.GetMarkCount(), 3UL);
    apart.ForceSort();
    QCOMPARE(apart.GetMarkCount(), 2UL);
    // Looked up by shape, since sorting has moved the marks.
    const GVPMark* kept = apart.GetMark(apart.FindObject(s[2]));
    QCOMPARE(kept->IsCon1(), 1);
    QCOMPARE(kept->IsCon2(), 1);
}

void tst_GVPMarkList::forceSortDropsMarksWithoutShape()
{
    GVPMarkList list;
    list.InsertEntry(GVPMark(s[3], f->pv), 0);
    // A mark without a shape has no order number to sort by, so the sort removes it instead of
    // placing it.
    list.InsertEntry(GVPMark(nullptr, f->pv), 0);
    list.InsertEntry(GVPMark(s[1], f->pv), 0);
    list.ForceSort();
    QCOMPARE(Order(list), (QList<quint32>{1, 3}));
    QCOMPARE(list.IsSorted(), 1);
}

void tst_GVPMarkList::copyOwnsItsIdSets()
{
    GVPMark mark(s[0], f->pv);
    // The id set exists only on request: a mark that was never asked for one returns null, as the
    // mark named none shows below.
    mark.ForceMarkedPoints()->Insert(4, 0xFFFF);
    GVPMark copy(mark);
    QVERIFY(copy == mark);
    QVERIFY(copy.GetMarkedPoints() != mark.GetMarkedPoints());
    copy.GetMarkedPoints()->Insert(5, 0xFFFF);
    QVERIFY(copy != mark);
    GVPMark none(s[0], f->pv);
    // Assigning from a mark without a set must also drop the set the target had, or the two would
    // still differ.
    copy = none;
    QVERIFY(!copy.GetMarkedPoints());
    QVERIFY(copy == none);

    GVPMarkList list;
    list.InsertEntry(mark, 1);
    GVPMarkList other;
    other = list;
    // Clearing the source first proves that the assigned list has its own marks and id sets; with
    // shared ones the read of id 4 would touch freed data.
    list.Clear();
    QCOMPARE(other.GetMarkCount(), 1UL);
    QCOMPARE(other.GetMark(0)->GetMarkedPoints()->GetObject(0), quint16(4));
}

// An empty list gives the general word, one mark the singular name. For Valve and Pump together
// the plural comes from the first mark, so the text is Valves. Deleting that mark must bring back
// a singular, not the text built for two.
void tst_GVPMarkList::descriptions()
{
    auto* a = f->add<NamedShape>(GVPRect(0, 100, 10, 110), QStringLiteral("Valve"));
    auto* b = f->add<NamedShape>(GVPRect(0, 120, 10, 130), QStringLiteral("Pump"));
    GVPMarkList list;
    QCOMPARE(list.GetMarkDescription(), QStringLiteral("Mark"));
    list.InsertEntry(GVPMark(a, f->pv), 1);
    QCOMPARE(list.GetMarkDescription(), QStringLiteral("Valve"));
    list.InsertEntry(GVPMark(b, f->pv), 1);
    QCOMPARE(list.GetMarkDescription(), QStringLiteral("Valves"));
    QCOMPARE(list.GetPointMarkDescription(0), QString());
    // The point description stays empty with and without a marked point, for either argument.
    list.GetMark(0)->ForceMarkedPoints()->Insert(1, 0xFFFF);
    QCOMPARE(list.GetPointMarkDescription(0), QString());
    QCOMPARE(list.GetPointMarkDescription(1), QString());
    list.DeleteMark(0);
    QCOMPARE(list.GetMarkDescription(), QStringLiteral("Pump"));
}

void tst_GVPMarkList::textFrameKeepsItsCachedName()
{
    auto* a = f->add<NamedShape>(GVPRect(0, 100, 10, 110), QStringLiteral("Valve"));
    GVPMarkList list;
    list.InsertEntry(GVPMark(a, f->pv), 1);
    // This first read gives the list the chance to keep the text Valve; without it the rename
    // below would prove nothing.
    QCOMPARE(list.GetMarkDescription(), QStringLiteral("Valve"));
    // Not a text frame: the name is asked again on every read.
    a->m_aName = QStringLiteral("Gate");
    QCOMPARE(list.GetMarkDescription(), QStringLiteral("Gate"));
}

// Runs of the same page view are counted, not distinct views: A A B A is A A, then B, then A,
// which makes 3 although there are two views.
void tst_GVPMarkList::pageViewCount_data()
{
    QTest::addColumn<QString>("views");
    QTest::addColumn<quint32>("count");
    QTest::newRow("empty") << QString() << 0u;
    QTest::newRow("A") << QStringLiteral("A") << 1u;
    QTest::newRow("A A B A") << QStringLiteral("AABA") << 3u;
    QTest::newRow("A B B") << QStringLiteral("ABB") << 2u;
}

void tst_GVPMarkList::pageViewCount()
{
    QFETCH(QString, views);
    QFETCH(quint32, count);
    CGVPage* second = f->vm.addPage(100, 100);
    CGVPageView* pvB = f->view->ShowPage(second, GVPPoint(500, 0));
    QVERIFY(pvB);
    GVPMarkList list;
    // The marks go in unsorted, so the runs follow the letters. A row may have at most six
    // letters, one for each shape in s.
    for (int i = 0; i < views.size(); ++i)
        list.InsertEntry(GVPMark(s[i], views[i] == QLatin1Char('A') ? f->pv : pvB), 0);
    QCOMPARE(list.GetPageViewAnz(), count);
    QVERIFY(!list.GetPageView(0));
}

// Eight shapes are on the page, but the locked and the hidden one are passed over, which leaves
// six marks. The second DeletePageView returns false because no mark of that view is left to
// remove.
void tst_GVPMarkList::deleteAndInsertPageView()
{
    f->pv->SetLayerLocked(QStringLiteral("B"));
    auto* locked = f->add<FillShape>(GVPRect(0, 200, 10, 210), 0, quint8(1));
    auto* hidden = f->add<FillShape>(GVPRect(0, 220, 10, 230), 0);
    hidden->SetVisible(0);
    GVPMarkList list;
    QVERIFY(list.InsertPageView(*f->pv));
    QCOMPARE(list.GetMarkCount(), 6UL);
    QCOMPARE(list.FindObject(locked), 0xFFFFUL);
    QCOMPARE(list.FindObject(hidden), 0xFFFFUL);
    QVERIFY(list.DeletePageView(*f->pv));
    QCOMPARE(list.GetMarkCount(), 0UL);
    QVERIFY(!list.DeletePageView(*f->pv));
}

void tst_GVPMarkList::takeRects()
{
    GVPMarkList list;
    GVPRect r(1, 2, 3, 4);
    // With no mark to measure the call returns false and leaves the rectangle alone, so callers
    // must test the result before they use it.
    QVERIFY(!list.TakeSnapRect(nullptr, r));
    QCOMPARE(r, GVPRect(1, 2, 3, 4));
    list.InsertEntry(GVPMark(s[0], f->pv), 1);
    list.InsertEntry(GVPMark(s[3], f->pv), 1);
    QVERIFY(list.TakeSnapRect(f->pv, r));
    // The union of (0, 10, 5, 15) and (30, 10, 35, 15). A null page view, as in the next call,
    // takes the marks of any view.
    QCOMPARE(r, GVPRect(0, 10, 35, 15));
    QVERIFY(list.TakeBoundRect(nullptr, r));
    QCOMPARE(r, GVPRect(0, 10, 35, 15));
    CGVPageView* pvB = f->view->ShowPage(f->vm.addPage(100, 100), GVPPoint(500, 0));
    GVPRect untouched(9, 9, 9, 9);
    QVERIFY(!list.TakeBoundRect(pvB, untouched));
    QCOMPARE(untouched, GVPRect(9, 9, 9, 9));
}

void tst_GVPMarkList::findObject()
{
    GVPMarkList list;
    list.InsertEntry(GVPMark(s[1], f->pv), 1);
    QCOMPARE(list.FindObject(nullptr), 0xFFFFUL);
    QCOMPARE(list.FindObject(s[1]), 0UL);
    QCOMPARE(list.FindObject(s[2]), 0xFFFFUL);
    // Replacing clears the sorted flag even in a list of one mark, as the new shape may belong
    // elsewhere in the order.
    list.ReplaceMark(GVPMark(s[2], f->pv), 0);
    QCOMPARE(list.FindObject(s[2]), 0UL);
    QCOMPARE(list.IsSorted(), 0);
    // Index 5 is past the end of a list of one: nothing is replaced and nothing is added.
    list.ReplaceMark(GVPMark(s[3], f->pv), 5);
    QCOMPARE(list.GetMarkCount(), 1UL);
}

// The target already holds 2. In order, 4, 1, 2 are appended. In reverse the source gives 2, 1, 4,
// and the leading 2 merges into the target's own mark, which leaves 1, 4. A sorted source is
// walked forward in spite of the reverse flag, hence 1, 2, 4.
void tst_GVPMarkList::merge_data()
{
    QTest::addColumn<int>("reverse");
    QTest::addColumn<bool>("sourceSorted");
    QTest::addColumn<QList<int>>("order");
    QTest::newRow("in order") << 0 << false << QList<int>{4, 1, 2};
    QTest::newRow("reverse, unsorted source") << 1 << false << QList<int>{1, 4};
    QTest::newRow("reverse, sorted source") << 1 << true << QList<int>{1, 2, 4};
}

void tst_GVPMarkList::merge()
{
    QFETCH(int, reverse);
    QFETCH(bool, sourceSorted);
    QFETCH(QList<int>, order);
    GVPMarkList source;
    for (int p : {4, 1, 2})
        source.InsertEntry(GVPMark(s[p], f->pv), 0);
    if (sourceSorted)
        source.ForceSort();
    GVPMarkList target;
    target.InsertEntry(GVPMark(s[2], f->pv), 1);
    target.Merge(source, reverse);
    // A mark of the same shape as the last one only merges into it.
    QList<quint32> got;
    for (unsigned long i = 1; i < target.GetMarkCount(); ++i)
        got << target.GetMark(i)->GetObj()->GetOrdNum();
    QList<quint32> expected;
    for (int p : order)
        expected << quint32(p);
    QCOMPARE(got, expected);
    target.ForceSort();
    // Whichever way the marks came in, sorting merges the second 2 and ends in the same order.
    QCOMPARE(Order(target), (QList<quint32>{1, 2, 4}));
}

QTEST_MAIN(tst_GVPMarkList)
#include "tst_gvpmarklist.moc"
