/*
 * Checks a linked list of untyped pointers, its iterators and a typed pointer wrapper with Qt
 * Test. The list keeps a current node and index that lookups, insertions and removals move, so
 * most tests compare at() and current() as well as the contents. IntList stores its own copy of
 * each appended int and counts deletions in counts.nDeleted, which tells a removal that frees the
 * item from a take that hands it over. Tests build their own lists and share no state, but within
 * a test the calls build on the position left by earlier ones.
 */
#include "gvtabletesthelpers.h"

#include <QtTest/QtTest>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

// Leaves the last appended item current, which several tests rely on. Empty input leaves the list
// as it was.
void fill(IntList& rList, const QList<int>& rValues)
{
    // The loop variable's address can be passed because IntList copies the int; a list that kept
    // the pointer would be left with dangling ones.
    for (int v : rValues)
        rList.append(&v);
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the rows for the
// test of the same name, and that test runs once per row.
class tst_GVTableList : public QObject
{
    Q_OBJECT

private slots:
    void positioning();
    void insertAt_data();
    void insertAt();
    void inSort();
    void removeKeepsACurrentNode_data();
    void removeKeepsACurrentNode();
    void removeByItem();
    void takesDoNotDelete();
    void nodeOperations();
    void replaceAt();
    void searches_data();
    void searches();
    void equalityAndCopies();
    void toVector();
    void sort_data();
    void sort();
    void editsMatchAModel();
    void iteratorFollowsRemovals();
    void iteratorWalks();
    void iteratorsDetachWithTheList();
    void clearDeletesItems();
    void ptrListNeverFreesItems();
};

void tst_GVTableList::positioning()
{
    IntList list;
    // On an empty list, moving in any direction gives null and the index stays -1.
    QVERIFY(!list.first());
    QVERIFY(!list.last());
    QVERIFY(!list.next());
    QCOMPARE(list.at(), -1);
    fill(list, {10, 20, 30});
    // Appending makes the new node current, so three appends end at index 2.
    QCOMPARE(list.at(), 2);
    QCOMPARE(IntList::value(list.first()), 10);
    QCOMPARE(list.at(), 0);
    QCOMPARE(IntList::value(list.next()), 20);
    QCOMPARE(IntList::value(list.next()), 30);
    // Stepping off the end does not stay on the last node: the list then has no current node and
    // reports -1.
    QVERIFY(!list.next());
    QCOMPARE(list.at(), -1);
    // Without a current node nothing moves.
    QVERIFY(!list.prev());
    QCOMPARE(IntList::value(list.last()), 30);
    QCOMPARE(list.at(), 2);
    QCOMPARE(IntList::value(list.prev()), 20);
    QCOMPARE(list.at(), 1);
    // This step goes from index 1 to 0; the next one leaves the front and clears the position just
    // as walking off the end does.
    list.prev();
    QVERIFY(!list.prev());
    QCOMPARE(list.at(), -1);
}

void tst_GVTableList::insertAt_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<int>("current");
    QTest::newRow("front") << 0 << true << QList<int>{9, 1, 2, 3} << 0;
    // Index 2 in [1, 2, 3] names the node holding 3, and the new item goes in front of it.
    QTest::newRow("middle") << 2 << true << QList<int>{1, 2, 9, 3} << 2;
    QTest::newRow("at the count appends") << 3 << true << QList<int>{1, 2, 3, 9} << 3;
    // The fill leaves index 2 current. A refused insertion must not disturb that, hence 2 and not
    // -1.
    QTest::newRow("beyond the count fails, current kept") << 4 << false << QList<int>{1, 2, 3} << 2;
}

void tst_GVTableList::insertAt()
{
    QFETCH(int, index);
    QFETCH(bool, result);
    QFETCH(QList<int>, values);
    QFETCH(int, current);
    IntList list;
    fill(list, {1, 2, 3});
    int nine = 9;
    QCOMPARE(list.InsertAt(quint32(index), &nine), result);
    QCOMPARE(list.values(), values);
    QCOMPARE(int(list.GetCount()), values.size());
    QCOMPARE(list.at(), current);
    // After a refused insertion the current item is still the old 3, so the value is compared only
    // on success.
    if (result)
        QCOMPARE(IntList::value(list.current()), 9);
}

void tst_GVTableList::inSort()
{
    IntList list;
    // The list stays sorted after every step: [5], [1, 5], [1, 4, 5], [1, 1, 4, 5], then 9 goes
    // last and 2 lands between 1 and 4.
    for (int v : {5, 1, 4, 1, 9, 2})
        list.InSort(&v);
    QCOMPARE(list.values(), (QList<int>{1, 1, 2, 4, 5, 9}));

    // The default comparison calls no item smaller: every item goes in front.
    int a = 1, b = 2, c = 3;
    // RefList hands back the very pointers it was given, so the order can be checked by address:
    // a, then b a, then c b a.
    RefList refs;
    refs.InSort(&a);
    refs.InSort(&b);
    refs.InSort(&c);
    QCOMPARE(refs.first(), static_cast<void*>(&c));
    QCOMPARE(refs.next(), static_cast<void*>(&b));
    QCOMPARE(refs.next(), static_cast<void*>(&a));
}

void tst_GVTableList::removeKeepsACurrentNode_data()
{
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<int>>("after");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("currentValue");
    QTest::newRow("last node: its predecessor, index - 1") << QList<int>{1, 2, 3} << 2 << QList<int>{1, 2} << 1 << 2;
    QTest::newRow("first node: the next one, index 0") << QList<int>{1, 2, 3} << 0 << QList<int>{2, 3} << 0 << 2;
    QTest::newRow("middle node: the next one, same index") << QList<int>{1, 2, 3} << 1 << QList<int>{1, 3} << 1 << 3;
    // IntList::value() gives -1 for a null item, so the last column means that nothing is current.
    QTest::newRow("only node: empty, index -1") << QList<int>{7} << 0 << QList<int>{} << -1 << -1;
}

void tst_GVTableList::removeKeepsACurrentNode()
{
    QFETCH(QList<int>, values);
    QFETCH(int, index);
    QFETCH(QList<int>, after);
    QFETCH(int, current);
    QFETCH(int, currentValue);
    IntList list;
    fill(list, values);
    // The fill left the last node current, yet the expected position follows from the removed
    // index: taking index 0 out of [1, 2, 3] ends at index 0, not at the old node 3.
    QVERIFY(list.RemoveAt(quint32(index)));
    QCOMPARE(list.values(), after);
    QCOMPARE(list.at(), current);
    QCOMPARE(IntList::value(list.current()), currentValue);
    QCOMPARE(list.counts.nDeleted, 1);
    // The new count is one past the last valid index. The call must fail without deleting
    // anything.
    QVERIFY(!list.RemoveAt(quint32(after.size())));
    QCOMPARE(list.counts.nDeleted, 1);
}

void tst_GVTableList::removeByItem()
{
    IntList list;
    fill(list, {1, 2, 3, 2});
    int two = 2, eight = 8;
    // By value: the first match.
    QVERIFY(list.remove(&two));
    QCOMPARE(list.values(), (QList<int>{1, 3, 2}));
    QVERIFY(!list.remove(&eight));
    QCOMPARE(list.counts.nDeleted, 1);
    // Null removes the current item; with none current there is nothing to remove.
    list.first();
    QVERIFY(list.remove());
    QCOMPARE(list.values(), (QList<int>{3, 2}));
    // Going to the last node and one step further is how the test reaches a state with no current
    // node while items remain.
    list.last();
    list.next();
    QVERIFY(!list.remove());
    // By pointer: an equal value elsewhere is not enough.
    QVERIFY(!list.RemoveRef(&two));
    list.last();
    QVERIFY(list.RemoveRef(list.current()));
    QCOMPARE(list.values(), (QList<int>{3}));
    // Three removals succeeded: by value, by current position and by pointer. The failed ones add
    // nothing.
    QCOMPARE(list.counts.nDeleted, 3);
}

// A taken item belongs to the caller. The unique_ptr frees it, and each reset() also frees the
// item taken before.
void tst_GVTableList::takesDoNotDelete()
{
    IntList list;
    fill(list, {1, 2, 3, 4, 5});
    std::unique_ptr<int> p;
    p.reset(static_cast<int*>(list.TakeFirst()));
    QCOMPARE(*p, 1);
    p.reset(static_cast<int*>(list.TakeLast()));
    QCOMPARE(*p, 5);
    // [1, 2, 3, 4, 5] has become [2, 3, 4]. Taking the last node makes its predecessor current,
    // here index 2.
    QCOMPARE(list.at(), 2);
    p.reset(static_cast<int*>(list.TakeAt(1)));
    QCOMPARE(*p, 3);
    // Only [2, 4] is left, so index 2 equals the count and is refused with null.
    QVERIFY(!list.TakeAt(2));
    list.first();
    p.reset(static_cast<int*>(list.take()));
    QCOMPARE(*p, 2);
    QCOMPARE(list.values(), (QList<int>{4}));
    // The take left 4 current as the sole node; one step on there is no current node, and take()
    // gives null.
    list.next();
    QVERIFY(!list.take());
    QCOMPARE(list.counts.nDeleted, 0);
    p.reset(static_cast<int*>(list.TakeFirst()));
    QVERIFY(!list.TakeFirst());
    QVERIFY(!list.TakeLast());
    QCOMPARE(list.at(), -1);
}

void tst_GVTableList::nodeOperations()
{
    IntList list;
    fill(list, {1, 2, 3, 4});
    list.last();
    GVTableNode* pLast = list.CurrentNode();
    // Moves the node itself to the front and makes it current. The node pointer stays valid, as
    // the comparison with pLast shows.
    list.RelinkNode(pLast);
    QCOMPARE(list.values(), (QList<int>{4, 1, 2, 3}));
    QCOMPARE(list.at(), 0);
    QCOMPARE(list.CurrentNode(), pLast);
    // Relinking the first node changes nothing.
    list.RelinkNode(pLast);
    QCOMPARE(list.values(), (QList<int>{4, 1, 2, 3}));

    // From the end of [4, 1, 2, 3] one step back reaches the node holding 2.
    list.last();
    list.prev();
    GVTableNode* pTwo = list.CurrentNode();
    // The result is the node after the erased one, which is not the new current node: here 3 is
    // returned while 4 becomes current.
    GVTableNode* pAfter = list.erase(pTwo);
    QCOMPARE(IntList::value(pAfter->GetData()), 3);
    QCOMPARE(list.values(), (QList<int>{4, 1, 3}));
    // After a node goes, the first node is current.
    QCOMPARE(list.at(), 0);
    QCOMPARE(IntList::value(list.current()), 4);
    QCOMPARE(list.counts.nDeleted, 1);

    // Erasing the last node returns null because nothing follows it; a null result therefore does
    // not mean failure.
    QVERIFY(!list.erase(pAfter));
    QCOMPARE(list.values(), (QList<int>{4, 1}));
    std::unique_ptr<int> p(static_cast<int*>(list.TakeNode(list.CurrentNode())));
    QCOMPARE(*p, 4);
    QCOMPARE(list.at(), 0);
    QCOMPARE(IntList::value(list.current()), 1);
    QVERIFY(list.RemoveNode(list.CurrentNode()));
    QCOMPARE(list.at(), -1);
    QVERIFY(!list.RemoveNode(nullptr));
    // Counts 2 and 3 from erase() and 1 from RemoveNode(). The 4 went out through TakeNode() and
    // is freed by the unique_ptr.
    QCOMPARE(list.counts.nDeleted, 3);
}

void tst_GVTableList::replaceAt()
{
    IntList list;
    fill(list, {1, 2, 3});
    int nine = 9;
    QVERIFY(list.ReplaceAt(1, &nine));
    QCOMPARE(list.values(), (QList<int>{1, 9, 3}));
    QCOMPARE(list.counts.nDeleted, 1);
    // The replaced index becomes current, although the fill had left index 2.
    QCOMPARE(list.at(), 1);
    // The stored pointer itself: nothing happens.
    QVERIFY(list.ReplaceAt(1, list.current()));
    QCOMPARE(list.counts.nDeleted, 1);
    // InsertAt accepts an index equal to the count as an append, but here there is no item to
    // replace, so it fails.
    QVERIFY(!list.ReplaceAt(3, &nine));
    QCOMPARE(list.values(), (QList<int>{1, 9, 3}));
}

void tst_GVTableList::searches_data()
{
    QTest::addColumn<int>("probe");
    QTest::addColumn<int>("startAt");
    QTest::addColumn<int>("fromStart");
    QTest::addColumn<int>("found");
    // Values [5, 7, 5, 8]; start at the node of index startAt when fromStart is 0.
    QTest::newRow("from the start") << 5 << 3 << 1 << 0;
    QTest::newRow("from the current node") << 5 << 1 << 0 << 2;
    QTest::newRow("current node matches itself") << 7 << 1 << 0 << 1;
    // From index 2 only 5 and 8 are examined, so the 7 at index 1 is not found.
    QTest::newRow("past the last match") << 7 << 2 << 0 << -1;
    QTest::newRow("missing") << 6 << 0 << 1 << -1;
}

void tst_GVTableList::searches()
{
    QFETCH(int, probe);
    QFETCH(int, startAt);
    QFETCH(int, fromStart);
    QFETCH(int, found);
    IntList list;
    fill(list, {5, 7, 5, 8});
    list.first();
    for (int i = 0; i < startAt; ++i)
        list.next();
    QCOMPARE(list.find(&probe, fromStart), found);
    // A successful search makes the match current; a failed one leaves no current node and index
    // -1.
    QCOMPARE(list.at(), found);
    if (found >= 0) {
        void* pItem = list.current();
        QCOMPARE(IntList::value(pItem), probe);
        // Moves back to the front so that the pointer search has to find the item anew. For the
        // second 5 it must pass the equal value at index 0 and stop at 2.
        list.first();
        QCOMPARE(list.FindRef(pItem), found);
    }
    // By pointer the probe itself is never in the list.
    QCOMPARE(list.FindRef(&probe), -1);
    QCOMPARE(list.at(), -1);
    QVERIFY(!list.current());
    // Counting covers the whole list whatever the position: 5 occurs twice, 7 once, 6 not at all.
    // The test for 7 covers the row where find() fails although 7 is stored.
    QCOMPARE(int(list.Contains(&probe)), probe == 5 ? 2 : (found >= 0 || probe == 7 ? 1 : 0));
    QCOMPARE(int(list.ContainsRef(&probe)), 0);
}

void tst_GVTableList::equalityAndCopies()
{
    IntList a, b;
    fill(a, {1, 2, 3});
    fill(b, {1, 2, 3});
    // The two lists hold separate copies, so this equality comes from the values and not from the
    // pointers.
    QVERIFY(a == b);
    int four = 4;
    b.append(&four);
    QVERIFY(!(a == b));
    // Brings b to [2, 3, 4], the same length as a, so the inequality now has to come from the
    // items and not from the count.
    b.RemoveAt(0);
    QVERIFY(!(a == b));

    IntList copy(a);
    QCOMPARE(copy.values(), a.values());
    QVERIFY(copy == a);
    copy.first();
    a.first();
    // The copy owns items of its own; shared pointers would be freed twice when both lists go.
    QVERIFY(copy.current() != a.current());

    // Assignment frees the three old items and starts at the first node.
    QCOMPARE(b.counts.nDeleted, 1);
    b = a;
    QCOMPARE(b.values(), (QList<int>{1, 2, 3}));
    QCOMPARE(b.at(), 0);
    QCOMPARE(b.counts.nDeleted, 4);
    // Self-assignment must not clear the list before reading from it: contents and deletion count
    // stay as they are.
    b = b;
    QCOMPARE(b.values(), (QList<int>{1, 2, 3}));
    QCOMPARE(b.counts.nDeleted, 4);
}

void tst_GVTableList::toVector()
{
    IntList list;
    fill(list, {3, 1, 2});
    // The vector starts larger than the list, with an item in its last slot. The conversion must
    // shrink it from 7 slots to 3 and free that item, which is the one deletion counted below.
    IntVector v(7);
    int x = 5;
    v.insert(6, &x);
    QVERIFY(list.ToVector(&v));
    QCOMPARE(v.values(), (QList<int>{3, 1, 2}));
    QCOMPARE(v.counts.nDeleted, 1);
    // The vector copies through its own hook.
    QVERIFY(v.at(0) != list.first());

    IntList empty;
    // An empty list is a valid source: the call succeeds and leaves the vector with no slots.
    QVERIFY(empty.ToVector(&v));
    QCOMPARE(int(v.size()), 0);
}

void tst_GVTableList::sort_data()
{
    QTest::addColumn<QList<int>>("values");
    QTest::newRow("empty") << QList<int>{};
    QTest::newRow("one") << QList<int>{4};
    QTest::newRow("two reversed") << QList<int>{2, 1};
    QTest::newRow("three, one child at the end") << QList<int>{3, 1, 2};
    QTest::newRow("duplicates") << QList<int>{5, 1, 5, 3, 1, 5, 0};
    QTest::newRow("sorted") << QList<int>{1, 2, 3, 4, 5, 6};
    QTest::newRow("reversed") << QList<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    // The fixed seed gives the same rows on every run. Lengths run from 2 to 61 and values from 0
    // to 19, so duplicates are common.
    std::mt19937 rng(99);
    for (int round = 0; round < 8; ++round) {
        QList<int> v;
        const int n = 2 + int(rng() % 60);
        for (int i = 0; i < n; ++i)
            v << int(rng() % 20);
        QTest::newRow(qPrintable(QStringLiteral("random %1").arg(round))) << v;
    }
}

void tst_GVTableList::sort()
{
    QFETCH(QList<int>, values);
    IntList list;
    fill(list, values);
    list.first();
    GVTableNode* pFirst = list.CurrentNode();
    GVTableListIterator it(list);
    it.ToLast();
    // The comma expression moves to the last node before reading it. An empty list has no node, so
    // pLast stays null and the check on it is skipped.
    GVTableNode* pLast = list.GetCount() ? (list.last(), list.CurrentNode()) : nullptr;
    list.first();
    list.sort();
    QList<int> expected = values;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(list.values(), expected);
    // Nodes stay in place: the current node and iterators keep theirs.
    QCOMPARE(list.CurrentNode(), pFirst);
    QCOMPARE(list.at(), values.isEmpty() ? -1 : 0);
    if (pLast)
        QCOMPARE(it.current(), pLast->GetData());
    // Items only change places, so none may be freed.
    QCOMPARE(list.counts.nDeleted, 0);
}

void tst_GVTableList::editsMatchAModel()
{
    // Random edits and lookups walk to their index from the current node, the
    // first or the last node; a plain vector checks every step.
    std::mt19937 rng(4711);
    IntList list;
    std::vector<int> model;
    int nNext = 0;
    for (int step = 0; step < 3000; ++step) {
        const quint32 n = quint32(model.size());
        const int op = int(rng() % 6);
        // Ranges from 0 to n inclusive, so that an insertion can also append. The other operations
        // need i < n; a step that draws i == n for them changes nothing.
        const quint32 i = n ? quint32(rng() % (n + 1)) : 0;
        // Below three items the step inserts whatever was drawn, which keeps the list from running
        // empty.
        if (op <= 1 || n < 3) {
            // Values come from a counter and never repeat, so in the lookup branch below the
            // expected index is i itself.
            int v = nNext++;
            QVERIFY(list.InsertAt(i, &v));
            model.insert(model.begin() + i, v);
        } else if (op == 2 && i < n) {
            QVERIFY(list.RemoveAt(i));
            model.erase(model.begin() + i);
        } else if (op == 3 && i < n) {
            std::unique_ptr<int> p(static_cast<int*>(list.TakeAt(i)));
            QCOMPARE(*p, model[i]);
            model.erase(model.begin() + i);
        } else if (op == 4 && i < n) {
            int v = nNext++;
            QVERIFY(list.ReplaceAt(i, &v));
            model[i] = v;
        } else if (i < n) {
            int probe = model[i];
            QCOMPARE(list.find(&probe), int(std::find(model.begin(), model.end(), probe) - model.begin()));
        }
        QCOMPARE(list.GetCount(), quint32(model.size()));
        if (step % 50 == 0) {
            QList<int> expected(model.begin(), model.end());
            QCOMPARE(list.values(), expected);
        }
    }
}

void tst_GVTableList::iteratorFollowsRemovals()
{
    IntList list;
    fill(list, {1, 2, 3, 4});
    // A new iterator starts at the first node, independent of the list's own current node.
    GVTableListIterator onTwo(list);
    ++onTwo;
    GVTableListIterator onFour(list);
    onFour.ToLast();
    GVTableListIterator onOne(list);
    QCOMPARE(IntList::value(onTwo.current()), 2);

    // A removed node hands its iterators to the list's new current node.
    QVERIFY(list.RemoveAt(1));
    QCOMPARE(IntList::value(onTwo.current()), 3);
    // The list is [1, 3, 4], so this removes the last node. Its predecessor becomes current, and
    // onFour moves back to 3.
    QVERIFY(list.RemoveAt(2));
    QCOMPARE(IntList::value(onFour.current()), 3);
    QCOMPARE(IntList::value(onOne.current()), 1);
    std::unique_ptr<int> p(static_cast<int*>(list.TakeFirst()));
    QCOMPARE(IntList::value(onOne.current()), 3);

    // Clearing takes the iterators' nodes away but not their list: GetList() still names it,
    // unlike after the list's destruction.
    list.clear();
    QVERIFY(!onTwo.current());
    QVERIFY(!onFour.current());
    QVERIFY(!onOne.ToFirst());
    QCOMPARE(onOne.GetList(), static_cast<const GVTableList*>(&list));
}

void tst_GVTableList::iteratorWalks()
{
    IntList list;
    fill(list, {1, 2, 3, 4, 5});
    GVTableListIterator it(list);
    // The call operator returns the current item and then steps on, so 1 comes back while the
    // iterator already stands on 2.
    QCOMPARE(IntList::value(it()), 1);
    QCOMPARE(IntList::value(it.current()), 2);
    QCOMPARE(IntList::value(++it), 3);
    QCOMPARE(IntList::value(--it), 2);
    QCOMPARE(IntList::value(it += 0), 2);
    QCOMPARE(IntList::value(it += 2), 4);
    QCOMPARE(IntList::value(it -= 3), 1);
    // One step before the first node leaves the iterator without a node, and incrementing does not
    // bring it back. It takes ToFirst() or ToLast() to return to the list.
    QVERIFY(!(it -= 1));
    QVERIFY(!it.current());
    QVERIFY(!++it);
    QCOMPARE(IntList::value(it.ToLast()), 5);
    QVERIFY(!(it += 1));
    QVERIFY(!it());

    // Copies and assignments register with their list.
    it.ToFirst();
    GVTableListIterator copy(it);
    GVTableListIterator other(list);
    other.ToLast();
    IntList second;
    fill(second, {8});
    GVTableListIterator elsewhere(second);
    // Assignment moves the iterator from one list to the other. Clearing second must then reach
    // it, or it would keep a node that is gone.
    other = elsewhere;
    QCOMPARE(IntList::value(other.current()), 8);
    second.clear();
    QVERIFY(!other.current());
    // Both iterators stood on the first node; the copy has to be told of the removal as well as
    // the original.
    QVERIFY(list.RemoveAt(0));
    QCOMPARE(IntList::value(copy.current()), 2);
    QCOMPARE(IntList::value(it.current()), 2);
}

void tst_GVTableList::iteratorsDetachWithTheList()
{
    std::unique_ptr<IntList> pList(new IntList);
    fill(*pList, {1, 2});
    GVTableListIterator a(*pList);
    GVTableListIterator b(*pList);
    ++b;
    {
        // One that goes before the list unregisters.
        GVTableListIterator brief(*pList);
    }
    // The iterators outlive their list here. Its destruction has to reset their list pointer, and
    // the calls below must then give null instead of touching freed nodes.
    pList.reset();
    QVERIFY(!a.GetList());
    QVERIFY(!b.GetList());
    QVERIFY(!a.current());
    QVERIFY(!a.ToFirst());
    QVERIFY(!b.ToLast());
    QVERIFY(!a());
    QVERIFY(!++b);
    QVERIFY(!(b += 3));
    // Copying a detached iterator has to work without a list to register with.
    GVTableListIterator c(a);
    QVERIFY(!c.GetList());
}

void tst_GVTableList::clearDeletesItems()
{
    IntList list;
    fill(list, {1, 2, 3});
    list.clear();
    QCOMPARE(list.counts.nDeleted, 3);
    QCOMPARE(int(list.GetCount()), 0);
    QCOMPARE(list.at(), -1);
    QVERIFY(!list.first());
    // A cleared list can be filled again, so its links and count must be back in the empty state.
    fill(list, {4});
    QCOMPARE(list.values(), (QList<int>{4}));
}

void tst_GVTableList::ptrListNeverFreesItems()
{
    // Stack items: a free would be caught by the sanitizer.
    int a = 1, b = 2, c = 3;
    {
        GVTablePtrList<int> list;
        list.append(&a);
        list.append(&b);
        // The order is now c, a, b, so removing a below makes its successor b current.
        list.PrePend(&c);
        QCOMPARE(list.count(), 3u);
        QCOMPARE(list.first(), &c);
        QCOMPARE(list.next(), &a);
        QVERIFY(list.remove(&a));
        QCOMPARE(list.current(), &b);
        QCOMPARE(list.TakeLast(), &b);
        // Only c was left; replacing it with b leaves b at index 0 and c no longer in the list.
        QVERIFY(list.ReplaceAt(0, &b));
        QCOMPARE(list.FindRef(&b), 0);
        QCOMPARE(list.ContainsRef(&c), 0u);
        list.append(&c);
        // The copy shares the same pointers, so its last item is &c itself and clearing the
        // original does not affect it.
        GVTablePtrList<int> copy(list);
        QCOMPARE(copy.count(), 2u);
        QCOMPARE(copy.last(), &c);
        list.clear();
        QVERIFY(list.isEmpty());
    }
    // Both lists are destroyed by now, and the integers must still be intact.
    QCOMPARE(a + b + c, 6);
}

// Supplies main() for this test executable. The moc output is included after it because the
// Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_GVTableList)
#include "tst_gvtablelist.moc"
