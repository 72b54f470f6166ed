/*
 * Tests a container of untyped pointers kept in a chain of blocks, together with the link and link
 * list types. Container checks take three routes: text scripts run by Run and compared as strings
 * of letters, random edits mirrored in a std::vector, and direct checks of how entries spread over
 * the blocks. After edits checkChain reads the block pointers and counts themselves, so a damaged
 * chain shows even where the visible content is right. Container items are bare addresses or
 * integers cast to pointers, so nothing here may dereference one.
 */
#include "kernel/geometry/yplcontainer.h"

#include "kernel/geometry/yplblock.h"

#include <QtTest/QtTest>

#include <vector>

namespace {

// Only the addresses count and the bytes are never read. Item('D') is aItems + 3, and Letter gets
// 'D' back by subtracting the start of the array.
char aItems[26];

// Takes the capitals A to Z; another character would index outside the 26 entries.
void* Item(QChar c)
{
    return &aItems[c.toLatin1() - 'A'];
}

QChar Letter(const void* p)
{
    // Entries added by SetSize hold null. The dot keeps them countable in a content string, so Z10
    // on an empty list reads as ten dots.
    if (!p)
        return QLatin1Char('.');
    return QLatin1Char(char('A' + (static_cast<const char*>(p) - aItems)));
}

QString Content(const YPLContainer& rList)
{
    QString aText;
    for (unsigned long i = 0; i < rList.Count(); ++i)
        aText += Letter(rList.GetObject(i));
    return aText;
}

QString Current(const YPLContainer& rList)
{
    // Keeps two states apart: an empty list gives an empty string, a current entry holding null
    // gives a dot.
    return rList.Count() ? QString(Letter(rList.GetCurObject())) : QString();
}

// Runs a small script against the container; returns what the item-returning
// commands gave back ("_" for null).
QString Run(YPLContainer& rList, const QString& rScript)
{
    QString aReturns;
    const auto put = [&aReturns](void* p) { aReturns += p ? Letter(p) : QLatin1Char('_'); };
    for (const QString& rCmd : rScript.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QChar c = rCmd[0];
        const QString aArg = rCmd.mid(1);
        // The order of these tests decides what a command means, because the same letters serve as
        // items and as commands. Whatever contains @ and does not start with = is an insertion, so
        // F@4 puts item F at position 4 while a bare F calls First, and C@9 inserts C while a bare
        // C clears. Moving the single-letter commands up would swallow those items.
        if (c == QLatin1Char('+')) {
            rList.Insert(Item(aArg[0]));
        } else if (rCmd.contains(QLatin1Char('@')) && c != QLatin1Char('=')) {
            rList.Insert(Item(c), rCmd.section(QLatin1Char('@'), 1).toULong());
        } else if (rCmd.contains(QLatin1Char('<'))) {
            rList.Insert(Item(c), Item(rCmd[2]));
        } else if (c == QLatin1Char('-')) {
            put(aArg.isEmpty() ? rList.Remove() : rList.Remove(aArg.toULong()));
        } else if (c == QLatin1Char('=')) {
            if (aArg.contains(QLatin1Char('@')))
                put(rList.Replace(Item(aArg[0]), aArg.section(QLatin1Char('@'), 1).toULong()));
            else
                put(rList.Replace(Item(aArg[0])));
        } else if (c == QLatin1Char('F')) {
            put(rList.First());
        } else if (c == QLatin1Char('L')) {
            put(rList.Last());
        } else if (c == QLatin1Char('N')) {
            put(rList.Next());
        } else if (c == QLatin1Char('P')) {
            put(rList.Prev());
        } else if (c == QLatin1Char('S')) {
            put(rList.Seek(aArg.toULong()));
        } else if (c == QLatin1Char('Z')) {
            rList.SetSize(aArg.toULong());
        } else if (c == QLatin1Char('C')) {
            rList.Clear();
        }
    }
    return aReturns;
}

// Builds "A@9999;B@9999;..." for the first n letters. A position past the end appends, whereas a
// bare + inserts before the current item: +A;+B;+C would give BCA, since A stays current
// throughout. Item limits n to 26.
QString Appends(int n)
{
    QStringList aCmds;
    for (int i = 0; i < n; ++i)
        aCmds << QStringLiteral("%1@9999").arg(QChar('A' + i));
    return aCmds.join(QLatin1Char(';'));
}

} // namespace

class tst_YPLContainer : public QObject
{
    Q_OBJECT

private slots:
    void construction_data();
    void construction();
    void script_data();
    void script();
    void appendPastFullBlock();
    void insertIntoFullBlockMiddle();
    void arrayConstructor();
    void setSizeAcrossBlocks();
    void getPos();
    void copyAndCompare();
    void shrinkingBlockGivesMemoryBack();
    void randomEditsMatchAModel_data();
    void randomEditsMatchAModel();
    void lookupsBetweenEditsMatchAModel_data();
    void lookupsBetweenEditsMatchAModel();
    void links();

private:
    void checkChain(const YPLContainer& rList);
    std::vector<unsigned short> blockCounts(const YPLContainer& rList);
};

// Walks the chain forwards and checks each back pointer against the block just left, then that the
// walk ended on pLastBlock, that the block counts add up to Count(), and that the current block is
// really part of the chain. A failing check returns from this helper and not from the test that
// called it, so that test carries on.
void tst_YPLContainer::checkChain(const YPLContainer& rList)
{
    quint64 nSum = 0;
    bool bCurFound = rList.pCurBlock == nullptr;
    const YPLBlock* pPrev = nullptr;
    for (const YPLBlock* p = rList.pFirstBlock; p; p = p->pNext) {
        QCOMPARE(p->pPrev, pPrev);
        QVERIFY(p->nCount <= p->nSize);
        // A list without entries may still hold a block with a count of zero, as an emptied
        // container reuses its block. Once there are entries, an empty block in the chain is an
        // error.
        if (rList.Count())
            QVERIFY(p->nCount > 0);
        nSum += p->nCount;
        bCurFound = bCurFound || p == rList.pCurBlock;
        pPrev = p;
    }
    QCOMPARE(rList.pLastBlock, pPrev);
    QCOMPARE(nSum, quint64(rList.Count()));
    QVERIFY(bCurFound);
    // nCurIndex counts from the start of the current block, not of the list, so its limit is that
    // block's own count.
    if (rList.Count())
        QVERIFY(rList.nCurIndex < rList.pCurBlock->nCount);
}

std::vector<unsigned short> tst_YPLContainer::blockCounts(const YPLContainer& rList)
{
    std::vector<unsigned short> aCounts;
    for (const YPLBlock* p = rList.pFirstBlock; p; p = p->pNext)
        aCounts.push_back(p->nCount);
    return aCounts;
}

// Each row gives the requested block, initial and step sizes, then the three the constructor must
// settle on. With step 16 a block of 100 becomes 88, which is 6 * 16 - 8; with step 8 a block of
// 50 becomes 44, which is 6 * 8 - 4. The initial size is held to the adjusted block, so a request
// for 60 also ends at 44.
void tst_YPLContainer::construction_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("init");
    QTest::addColumn<int>("grow");
    QTest::addColumn<int>("expBlock");
    QTest::addColumn<int>("expInit");
    QTest::addColumn<int>("expGrow");
    QTest::newRow("tiny block becomes 4") << 2 << 1 << 1 << 4 << 2 << 2;
    QTest::newRow("block cut below a multiple of the step") << 100 << 10 << 16 << 88 << 16 << 16;
    QTest::newRow("initial size cut by the step") << 16368 << 100 << 16 << 16368 << 88 << 16;
    QTest::newRow("step at least the block") << 10 << 3 << 20 << 10 << 10 << 10;
    QTest::newRow("initial size capped by the block") << 50 << 60 << 8 << 44 << 44 << 8;
    QTest::newRow("huge block capped") << 20000 << 16 << 16 << 16368 << 16 << 16;
}

void tst_YPLContainer::construction()
{
    QFETCH(int, block);
    QFETCH(int, init);
    QFETCH(int, grow);
    const YPLContainer aList(static_cast<unsigned short>(block), static_cast<unsigned short>(init),
                             static_cast<unsigned short>(grow));
    QFETCH(int, expBlock);
    QFETCH(int, expInit);
    QFETCH(int, expGrow);
    QCOMPARE(int(aList.nBlockSize), expBlock);
    QCOMPARE(int(aList.nInitSize), expInit);
    QCOMPARE(int(aList.nReSize), expGrow);
    QCOMPARE(aList.Count(), 0UL);
    QCOMPARE(aList.GetCurPos(), 0xFFFFUL);
}

// In these scripts position 9 lies past the end and so appends. The returns column collects, in
// command order, what First, Last, Next, Prev, Seek, Remove and Replace gave back; insertions add
// nothing to it.
void tst_YPLContainer::script_data()
{
    QTest::addColumn<QString>("commands");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("returns");
    // Container (4, 4, 2): blocks split at four entries.
    QTest::newRow("insert before current keeps it current")
            << "+A;B@9;C@9;F;+X" << "XABC" << "A" << "A";
    // F returns A, +X goes in ahead of A without becoming current, and - then removes and returns
    // A, hence "AA". B moves up into the freed place and becomes current.
    QTest::newRow("removing current makes the next current")
            << "+A;B@9;C@9;F;+X;-" << "XBC" << "B" << "AA";
    QTest::newRow("removing the last makes the previous current")
            << "A@9;B@9;C@9;L;-" << "AB" << "B" << "CC";
    QTest::newRow("first insert becomes current") << "C@9;A@0;B@1" << "ABC" << "C" << "";
    QTest::newRow("emptied container reuses its block") << "+A;-;+B" << "B" << "B" << "A";
    QTest::newRow("0xFFFF appends") << "A@65535;B@65535" << "AB" << "A" << "";
    QTest::newRow("insert before an item") << "A@9;B@9;X<B" << "AXB" << "A" << "";
    QTest::newRow("insert before an absent item") << "A@9;X<Q" << "A" << "A" << "";
    QTest::newRow("split, new block before, current moves with it")
            << "A@9;B@9;C@9;D@9;S3;X@1" << "AXBCD" << "D" << "D";
    QTest::newRow("split, new block after, current stays")
            << "A@9;B@9;C@9;D@9;S1;X@3" << "ABCXD" << "B" << "B";
    QTest::newRow("split, new block after, current moves")
            << "A@9;B@9;C@9;D@9;S3;X@3" << "ABCXD" << "D" << "D";
    QTest::newRow("split at the current position")
            << "A@9;B@9;C@9;D@9;S2;+X" << "ABXCD" << "C" << "C";
    QTest::newRow("split at the front") << "A@9;B@9;C@9;D@9;S0;X@0" << "XABCD" << "A" << "A";
    QTest::newRow("insert at a block end stays in that block")
            << "A@9;B@9;C@9;D@9;E@9;S4;X@4;Y@4" << "ABCDYXE" << "E" << "E";
    // L returns B, N finds nothing after it, F returns A, P finds nothing before it: "B_A_". The
    // failed steps leave the current item where it was.
    QTest::newRow("next and prev stop at the ends")
            << "A@9;B@9;L;N;F;P" << "AB" << "A" << "B_A_";
    QTest::newRow("walk across blocks") << Appends(7) + ";F;N;N;N;N;P" << "ABCDEFG" << "D" << "ABCDED";
    QTest::newRow("seek out of range") << "A@9;S5" << "A" << "A" << "_";
    QTest::newRow("remove out of range") << "A@9;-5" << "A" << "A" << "_";
    QTest::newRow("remove from empty") << "-" << "" << "" << "_";
    QTest::newRow("remove the only entry of the last block")
            << Appends(5) + ";S4;-" << "ABCD" << "D" << "EE";
    // Appending A to E fills one block and leaves E alone in the next. S4 returns E, F@4 inserts
    // the item F ahead of it, the second S4 returns F and - removes it, giving "EFF". E follows
    // the removed entry, so it becomes current.
    QTest::newRow("remove the only entry of a middle block")
            << Appends(5) + ";S4;F@4;S4;-" << "ABCDE" << "E" << "EFF";
    QTest::newRow("remove before current") << Appends(6) + ";S5;-0" << "BCDEF" << "F" << "FA";
    QTest::newRow("replace current") << "A@9;B@9;=X" << "XB" << "X" << "A";
    QTest::newRow("replace at a position") << "A@9;B@9;=X@1" << "AX" << "A" << "B";
    QTest::newRow("replace out of range") << "A@9;=X@5" << "A" << "A" << "_";
    QTest::newRow("clear then insert") << "A@9;B@9;C;+B" << "B" << "B" << "";
    QTest::newRow("set size on empty") << "Z10" << ".........." << "." << "";
    QTest::newRow("shrink drops the current") << "Z10;L;Z3" << "..." << "." << "_";
    QTest::newRow("grow after items") << "A@9;Z6" << "A....." << "A" << "";
    QTest::newRow("shrink keeps a current that survives")
            << Appends(6) + ";S1;Z2" << "AB" << "B" << "B";
    QTest::newRow("shrink moves the current to the last")
            << Appends(6) + ";S4;Z2" << "AB" << "B" << "E";
    QTest::newRow("set size zero clears") << "A@9;Z0;+C" << "C" << "C" << "";
}

void tst_YPLContainer::script()
{
    QFETCH(QString, commands);
    QFETCH(QString, content);
    QFETCH(QString, current);
    QFETCH(QString, returns);
    YPLContainer aList(4, 4, 2);
    QCOMPARE(Run(aList, commands), returns);
    QCOMPARE(Content(aList), content);
    QCOMPARE(Current(aList), current);
    checkChain(aList);
    if (aList.Count()) {
        // The list position and the current item must agree: looking up the reported position has
        // to give the current item. An empty list has no such position and reports 0xFFFF.
        QCOMPARE(aList.GetObject(aList.GetCurPos()), aList.GetCurObject());
    } else {
        QCOMPARE(aList.GetCurPos(), 0xFFFFUL);
        QVERIFY(!aList.GetCurObject());
    }
}

void tst_YPLContainer::appendPastFullBlock()
{
    // Entry i is stored as the value i + 1, so none is null and each value tells where it was
    // appended. The 16369th append finds the block of 16368 full and opens a new one with the
    // initial capacity of 16; the full block isn't split.
    YPLContainer aList(16368, 16, 16);
    for (unsigned long i = 0; i < 16369; ++i)
        aList.Insert(reinterpret_cast<void*>(i + 1), YPL_NO_POSITION);
    QCOMPARE(aList.Count(), 16369UL);
    QCOMPARE(blockCounts(aList), (std::vector<unsigned short>{16368, 1}));
    QCOMPARE(int(aList.pLastBlock->nSize), 16);
    QCOMPARE(aList.GetObject(16368), reinterpret_cast<void*>(16369));
    QCOMPARE(aList.GetCurObject(), reinterpret_cast<void*>(1));
    checkChain(aList);
}

void tst_YPLContainer::insertIntoFullBlockMiddle()
{
    YPLContainer aList(16368, 16, 16);
    for (unsigned long i = 0; i < 16368; ++i)
        aList.Insert(reinterpret_cast<void*>(i + 1), YPL_NO_POSITION);
    aList.Seek(8000);
    // The full block splits into halves of 8184 and position 5 falls in the first, which grows to
    // 8185. The current entry, 8000, lies in that half too, so it must follow the shift to
    // position 8001 and still hold the value 8001.
    aList.Insert(nullptr, 5UL);
    QCOMPARE(blockCounts(aList), (std::vector<unsigned short>{8185, 8184}));
    QCOMPARE(aList.GetObject(4), reinterpret_cast<void*>(5));
    QCOMPARE(aList.GetObject(5), nullptr);
    QCOMPARE(aList.GetObject(6), reinterpret_cast<void*>(6));
    QCOMPARE(aList.GetObject(16368), reinterpret_cast<void*>(16368));
    // The current item is still the one that was sought.
    QCOMPARE(aList.GetCurObject(), reinterpret_cast<void*>(8001));
    QCOMPARE(aList.GetCurPos(), 8001UL);
    checkChain(aList);
}

void tst_YPLContainer::arrayConstructor()
{
    // The entries are spread over full blocks first: 40000 = 16368 + 16368 + 7264. The last block
    // is allocated at exactly its count, and the entries start out null.
    const YPLContainer aList(40000UL);
    QCOMPARE(aList.Count(), 40000UL);
    QCOMPARE(blockCounts(aList), (std::vector<unsigned short>{16368, 16368, 7264}));
    QCOMPARE(int(aList.pLastBlock->nSize), 7264);
    QCOMPARE(aList.GetCurPos(), 0UL);
    QCOMPARE(aList.GetObject(39999), nullptr);
    checkChain(aList);
}

void tst_YPLContainer::setSizeAcrossBlocks()
{
    YPLContainer aList(8, 8, 4);
    aList.SetSize(20);
    QCOMPARE(blockCounts(aList), (std::vector<unsigned short>{8, 8, 4}));
    // Puts the current entry at position 19, which the next SetSize cuts off. It must then fall
    // back to the last survivor, position 9.
    aList.Last();
    aList.SetSize(10);
    QCOMPARE(blockCounts(aList), (std::vector<unsigned short>{8, 2}));
    QCOMPARE(aList.GetCurPos(), 9UL);
    // Growing tops up the partly filled last block before adding another: 8 + 2 becomes 8 + 8, and
    // the remaining 7 go into a new block.
    aList.SetSize(23);
    QCOMPARE(blockCounts(aList), (std::vector<unsigned short>{8, 8, 7}));
    checkChain(aList);
}

void tst_YPLContainer::getPos()
{
    YPLContainer aList(4, 4, 2);
    // Appending gives ABCDE, A@2 makes it ABACDE, E@9 makes it ABACDEE, and -0 drops the first A.
    // That leaves A at one position and E at two, 4 and 5.
    Run(aList, Appends(5) + QStringLiteral(";A@2;E@9;S0;-0"));
    // Blocks of different counts: [B, A, C] [D, E, E] or similar.
    QCOMPARE(Content(aList), QStringLiteral("BACDEE"));
    QVERIFY(blockCounts(aList).size() > 1);
    QVERIFY(aList.Find(Item('D')));
    QVERIFY(!aList.Find(Item('Z')));
    QCOMPARE(aList.GetPos(Item('E')), 4UL);
    QCOMPARE(aList.GetPos(Item('Z')), 0xFFFFUL);
    // The second argument is where the search starts, that entry included, and the third chooses
    // forwards or backwards. From 5 backwards E is found at 5 itself and A at 1. A start at 6 is
    // outside the six entries and gives 0xFFFF, although B is in the list.
    QCOMPARE(aList.GetPos(Item('E'), 5, true), 5UL);
    QCOMPARE(aList.GetPos(Item('E'), 5, false), 5UL);
    QCOMPARE(aList.GetPos(Item('A'), 5, false), 1UL);
    QCOMPARE(aList.GetPos(Item('B'), 4, false), 0UL);
    QCOMPARE(aList.GetPos(Item('B'), 1, true), 0xFFFFUL);
    QCOMPARE(aList.GetPos(Item('B'), 6, false), 0xFFFFUL);
    const QString aBefore = Current(aList);
    aList.Find(Item('E'));
    QCOMPARE(Current(aList), aBefore);
    // The pointer leads to the container's own slot, so writing through it changes the list: D at
    // position 3 turns into Z.
    void** pEntry = aList.GetObjectPtr(3);
    QVERIFY(pEntry);
    *pEntry = Item('Z');
    QCOMPARE(Content(aList), QStringLiteral("BACZEE"));
    QVERIFY(!aList.GetObjectPtr(6));
}

void tst_YPLContainer::copyAndCompare()
{
    YPLContainer aList(4, 4, 2);
    // Makes G, at position 6 in the second or a later block, the current entry, so that a copy has
    // to carry over a current position outside the first block.
    Run(aList, Appends(9) + QStringLiteral(";S6"));
    YPLContainer aCopy(aList);
    QVERIFY(aCopy == aList);
    QCOMPARE(aCopy.GetCurObject(), aList.GetCurObject());
    QCOMPARE(blockCounts(aCopy), blockCounts(aList));
    checkChain(aCopy);

    // Same items in a different block layout are equal too.
    YPLContainer aOther(16, 16, 16);
    Run(aOther, Appends(9));
    QVERIFY(aOther == aList);
    // Both lists keep nine entries and now differ in the last one, so equality can't be settled by
    // the count or by the first entries.
    aOther.Replace(nullptr, 8UL);
    QVERIFY(!(aOther == aList));

    aOther = aList;
    QVERIFY(aOther == aList);
    // Assignment took over the current position too, so this removes G. The source must keep its
    // nine items, which it would not if the two lists shared blocks.
    aOther.Remove();
    QCOMPARE(Content(aList), QStringLiteral("ABCDEFGHI"));
    QCOMPARE(Content(aOther), QStringLiteral("ABCDEFHI"));
    checkChain(aOther);
}

void tst_YPLContainer::shrinkingBlockGivesMemoryBack()
{
    YPLContainer aList(64, 64, 8);
    // Starts with a capacity of 1, so five growth steps give 1 + 5 * 8 = 41, just enough for the
    // 41 entries. At 30 entries the capacity still holds; at 29 it drops by one step to 33, which
    // leaves four free places.
    aList.SetSize(1);
    for (int i = 0; i < 40; ++i)
        aList.Insert(nullptr, YPL_NO_POSITION);
    QCOMPARE(int(aList.pFirstBlock->nSize), 41); // grown in steps of 8 from 1
    // Shrinks only when the count falls to capacity - step - 4.
    while (aList.Count() > 30)
        aList.Remove(0UL);
    QCOMPARE(int(aList.pFirstBlock->nSize), 41);
    aList.Remove(0UL);
    QCOMPARE(aList.Count(), 29UL);
    QCOMPARE(int(aList.pFirstBlock->nSize), 33);
}

void tst_YPLContainer::randomEditsMatchAModel_data()
{
    QTest::addColumn<int>("blockSize");
    QTest::addColumn<int>("grow");
    QTest::newRow("blocks of 4") << 4 << 2;
    QTest::newRow("blocks of 12, step 4") << 12 << 4;
    QTest::newRow("blocks of 100, step 16") << 100 << 16;
}

// Inserts and removals anywhere keep the order of a plain vector, and the
// current item stays current unless it is the one removed.
void tst_YPLContainer::randomEditsMatchAModel()
{
    QFETCH(int, blockSize);
    QFETCH(int, grow);
    YPLContainer aList(static_cast<unsigned short>(blockSize), 4, static_cast<unsigned short>(grow));
    std::vector<void*> aModel;
    // The fixed seed makes every run repeat the same edits, so a failure can be reproduced. Item
    // values start at 1 and are never reused: a null current item therefore means an empty list,
    // and comparing pointers identifies one entry.
    QRandomGenerator aRandom(7);
    quintptr nNext = 1;
    for (int nStep = 0; nStep < 3000; ++nStep) {
        void* pCur = aList.GetCurObject();
        const int nWhat = aRandom.bounded(10);
        if (nWhat < 6 || aModel.empty()) {
            void* p = reinterpret_cast<void*>(nNext++);
            // The range runs to one past the end of the model, so some positions are invalid for a
            // vector. The container appends there, and qMin makes the model do the same.
            const unsigned long nPos = aRandom.bounded(quint32(aModel.size() + 2));
            aList.Insert(p, nPos);
            aModel.insert(aModel.begin() + qMin<size_t>(nPos, aModel.size()), p);
            // The list was empty, so the inserted item becomes the current one.
            if (!pCur)
                pCur = p;
        } else if (nWhat < 9) {
            const unsigned long nPos = aRandom.bounded(quint32(aModel.size()));
            QCOMPARE(aList.Remove(nPos), aModel[nPos]);
            // Removing the current item hands that role to a neighbour, which this model doesn't
            // track. Null skips the check for this step, and the next step reads the new current
            // item from the list.
            if (aModel[nPos] == pCur)
                pCur = nullptr;
            aModel.erase(aModel.begin() + nPos);
        } else {
            const unsigned long nPos = aRandom.bounded(quint32(aModel.size()));
            QCOMPARE(aList.Seek(nPos), aModel[nPos]);
            pCur = aModel[nPos];
        }
        QCOMPARE(aList.Count(), static_cast<unsigned long>(aModel.size()));
        if (pCur)
            QCOMPARE(aList.GetCurObject(), pCur);
        checkChain(aList);
    }
    for (size_t i = 0; i < aModel.size(); ++i)
        QCOMPARE(aList.GetObject(i), aModel[i]);
}

void tst_YPLContainer::lookupsBetweenEditsMatchAModel_data()
{
    QTest::addColumn<int>("blockSize");
    QTest::addColumn<int>("grow");
    QTest::newRow("blocks of 4") << 4 << 2;
    QTest::newRow("blocks of 16, step 4") << 16 << 4;
}

// Lookups by position, in rising order, backwards and at random, give the
// model's items whatever edit came between them: none answers from a block
// the edit moved, split, freed or copied.
void tst_YPLContainer::lookupsBetweenEditsMatchAModel()
{
    QFETCH(int, blockSize);
    QFETCH(int, grow);
    YPLContainer aList(static_cast<unsigned short>(blockSize), 4, static_cast<unsigned short>(grow));
    std::vector<void*> aModel;
    QRandomGenerator aRandom(11);
    quintptr nNext = 1;
    int nContiguous = 0;
    // Compares a list with the model forwards, backwards and one position past the end, where null
    // is expected. The checks return from the lambda alone, so a mismatch does not stop the loop
    // that called it.
    const auto walk = [&](const YPLContainer& rList, const char* pWhat) {
        for (size_t i = 0; i < aModel.size(); ++i)
            QVERIFY2(rList.GetObject(i) == aModel[i], pWhat);
        // The decrement sits in the condition because the index is unsigned: the body sees size -
        // 1 down to 0, and an empty model skips it.
        for (size_t i = aModel.size(); i-- > 0;)
            QVERIFY2(rList.GetObject(i) == aModel[i], pWhat);
        QVERIFY2(!rList.GetObject(aModel.size()), pWhat);
        // The one-array view: the model's items while they fit one block.
        if (void* const* pItems = rList.GetContiguous()) {
            for (size_t i = 0; i < aModel.size(); ++i)
                QVERIFY2(pItems[i] == aModel[i], pWhat);
            ++nContiguous;
        }
    };
    for (int nStep = 0; nStep < 1500; ++nStep) {
        // A lookup part way along leaves a hint behind for the edit to spoil.
        if (!aModel.empty()) {
            const unsigned long nAt = aRandom.bounded(quint32(aModel.size()));
            QCOMPARE(aList.GetObject(nAt), aModel[nAt]);
        }
        const int nWhat = aRandom.bounded(20);
        if (nWhat < 10 || aModel.empty()) {
            void* p = reinterpret_cast<void*>(nNext++);
            const unsigned long nPos = aRandom.bounded(quint32(aModel.size() + 2));
            aList.Insert(p, nPos);
            aModel.insert(aModel.begin() + qMin<size_t>(nPos, aModel.size()), p);
        } else if (nWhat < 15) {
            const unsigned long nPos = aRandom.bounded(quint32(aModel.size()));
            QCOMPARE(aList.Remove(nPos), aModel[nPos]);
            aModel.erase(aModel.begin() + nPos);
        } else if (nWhat < 16) {
            void* p = reinterpret_cast<void*>(nNext++);
            const unsigned long nPos = aRandom.bounded(quint32(aModel.size()));
            QCOMPARE(aList.Replace(p, nPos), aModel[nPos]);
            aModel[nPos] = p;
        } else if (nWhat < 17) {
            // The new size ranges from 0 to five more than now, so this step covers emptying,
            // shrinking and growing. Null entries may appear in the list from here on, and the
            // model fills with null to match.
            const unsigned long nSize = aRandom.bounded(quint32(aModel.size() + 6));
            aList.SetSize(nSize);
            aModel.resize(nSize, nullptr);
        } else if (nWhat < 18) {
            const YPLContainer aCopy(aList);
            walk(aCopy, "copy");
            YPLContainer aAssigned(4, 4, 2);
            // Gives the target an item and a lookup of its own first, so the assignment has to
            // discard both the old content and whatever the lookup left behind.
            aAssigned.Insert(reinterpret_cast<void*>(nNext++));
            aAssigned.GetObject(0);
            aAssigned = aList;
            walk(aAssigned, "assigned");
        } else if (nWhat < 19 && aModel.size() > 60) {
            aList.Clear();
            aModel.clear();
        } else {
            // Also reached with 18 when the list is too short to clear. The model isn't empty
            // here, so size / 2 is a valid position, and the insertion without a position lands
            // right before the entry just sought.
            aList.Seek(aModel.size() / 2);
            void* p = reinterpret_cast<void*>(nNext++);
            aList.Insert(p);
            aModel.insert(aModel.begin() + aModel.size() / 2, p);
        }
        QCOMPARE(aList.Count(), static_cast<unsigned long>(aModel.size()));
        if (nStep % 7 == 0)
            walk(aList, "list");
    }
    walk(aList, "list");
    // GetContiguous may return null, and walk then skips its array check. This makes sure that the
    // check ran at least once.
    QVERIFY(nContiguous > 0);
}

namespace {

long AddTo(void* pInstance, void* pData)
{
    *static_cast<long*>(pInstance) += *static_cast<long*>(pData);
    return *static_cast<long*>(pInstance);
}

long Other(void*, void*)
{
    return -1;
}

} // namespace

void tst_YPLContainer::links()
{
    long nSum = 0, nSum2 = 0, nAdd = 5;
    // Two links are equal when both instance and function match. Changing either makes them
    // differ, unless no function is set.
    const YPLLink aLink(&nSum, &AddTo);
    QCOMPARE(aLink.Invoke(&nAdd), 5L);
    QCOMPARE(YPLLink().Invoke(&nAdd), 0L);
    QVERIFY(aLink == YPLLink(&nSum, &AddTo));
    QVERIFY(!(aLink == YPLLink(&nSum2, &AddTo)));
    QVERIFY(!(aLink == YPLLink(&nSum, &Other)));
    QVERIFY(YPLLink(&nSum, nullptr) == YPLLink(&nSum2, nullptr)); // unset links are equal

    GVXLinkList aList;
    aList.InsertLink(aLink);
    aList.InsertLink(YPLLink(&nSum, &AddTo));
    // Neither this unset link nor the duplicate before it is stored, so the count stays at 1.
    aList.InsertLink(YPLLink(&nSum, nullptr));
    QCOMPARE(aList.Count(), 1UL);
    aList.InsertLink(YPLLink(&nSum2, &AddTo), 0);
    QCOMPARE(aList.FindEntry(YPLLink(&nSum2, &AddTo)), 0UL);
    QCOMPARE(aList.FindEntry(aLink), 1UL);
    QCOMPARE(aList.FindEntry(YPLLink(&nSum, &Other)), 0xFFFFUL);
    aList.GetLink(0)->Invoke(&nAdd);
    QCOMPARE(nSum2, 5L);
    // Removal goes by equality, so a newly built link will do. The remaining link moves from
    // position 1 to 0.
    aList.RemoveLink(YPLLink(&nSum2, &AddTo));
    QCOMPARE(aList.Count(), 1UL);
    QCOMPARE(aList.FindEntry(aLink), 0UL);
    aList.Clear();
    QCOMPARE(aList.Count(), 0UL);
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// here for its meta-object code to be built.
QTEST_MAIN(tst_YPLContainer)
#include "tst_yplcontainer.moc"
