/*
 * Tests style sheets and the pool that holds them: making, finding, renaming, linking, removing,
 * replacing and copying, plus the item sets they carry. Sheets name their parent and follow sheets
 * by text, so a rename or removal has to reach the sheets that refer to the old name. HintLog
 * listens to a pool or to a single sheet and keeps the hint kinds in order of arrival: 1 for a
 * sheet made, 2 for one changed, 3 for one listed, 4 for one leaving and 5 for one being
 * destroyed.
 */
#include "itemtesthelpers.h"

#include "kernel/items/gvitempool.h"
#include "kernel/items/gvpxitemset.h"
#include "kernel/items/gvstylesheet.h"
#include "kernel/items/gvxitempool.h"
#include "kernel/items/xscalaritems.h"

#include <QtTest/QtTest>

namespace {

// The declaration order matters: members are built from top to bottom and destroyed in reverse, so
// the sheet pool goes before the chain whose item pool it uses.
struct Pools
{
    Pools()
        : items(chain.master)
        , sheets(new CGVStyleSheetBasePool(*items))
    {
    }
    StandardChain chain;
    CGVItemPool* items;
    std::unique_ptr<CGVStyleSheetBasePool> sheets;
};

// Records the kinds of style-sheet hints it hears.
class HintLog : public CGVListener
{
public:
    void Notify(CGVBroadcaster&, const CGVBaseHint& hint) override
    {
        // The extended hint passes this test as well, so a rename adds one entry to kinds and its
        // old name to oldNames.
        if (hint.IsA(&CGVStyleSheetHint::CreateType)) {
            kinds << hint.GetKind();
            if (hint.IsA(&CGVStyleSheetHintExtended::CreateType))
                oldNames << static_cast<const CGVStyleSheetHintExtended&>(hint).GetOldName();
        }
    }
    QList<int> kinds;
    QStringList oldNames;
};

const QString family = QStringLiteral("graphics");

} // namespace

class tst_GVStyleSheet : public QObject
{
    Q_OBJECT

private slots:
    void makeAndFind();
    void rename();
    void parentCyclesAreRefused_data();
    void parentCyclesAreRefused();
    void parentListening();
    void followNeedsASheet();
    void removeRelinksChildren();
    void addReplaces();
    void itemSetsInherit();
    void destructionTellsBoundListeners();
    void copyPool();
};

void tst_GVStyleSheet::makeAndFind()
{
    Pools p;
    HintLog log;
    log.StartListening(*p.sheets);
    CGVStyleSheetBase& a = p.sheets->Make(QStringLiteral("A"), family, 0xFFFF);
    QCOMPARE(a.GetFollow(), QStringLiteral("A"));
    QVERIFY(a.GetParent().isEmpty());
    // Making a name and family that already exist returns the sheet at hand and sends no second
    // hint, hence the single entry in kinds.
    QCOMPARE(&p.sheets->Make(QStringLiteral("A"), family, 0xFFFF), &a);
    QCOMPARE(log.kinds, QList<int>{1});
    QCOMPARE(p.sheets->Find(QStringLiteral("A"), family), &a);
    // Names are compared with regard to case, and the family must match too.
    QCOMPARE(p.sheets->Find(QStringLiteral("a"), family), nullptr);
    QCOMPARE(p.sheets->Find(QStringLiteral("A"), QStringLiteral("other")), nullptr);

    // The last argument is the position in the list: 0 puts B in front of A, which the walk below
    // relies on.
    CGVStyleSheetBase& b = p.sheets->Make(QStringLiteral("B"), family, 0xFFFF, 0);
    QCOMPARE(p.sheets->Sheets().first(), &b);
    p.sheets->SetSearchMask(family, 0xFFFF);
    QCOMPARE(p.sheets->Count(), quint16(2));
    // First() starts the walk and Next() continues from there, so the order of these calls
    // matters. Past the last sheet Next() returns null.
    QCOMPARE(p.sheets->First(), &b);
    QCOMPARE(p.sheets->Next(), &a);
    QCOMPARE(p.sheets->Next(), nullptr);
    QCOMPARE((*p.sheets)[1], &a);
}

void tst_GVStyleSheet::rename()
{
    Pools p;
    CGVStyleSheetBase& a = p.sheets->Make(QStringLiteral("A"), family, 0xFFFF);
    CGVStyleSheetBase& child = p.sheets->Make(QStringLiteral("C"), family, 0xFFFF);
    CGVStyleSheetBase& other = p.sheets->Make(QStringLiteral("D"), family, 0xFFFF);
    QCOMPARE(child.SetParent(QStringLiteral("A")), 1);
    HintLog log;
    log.StartListening(*p.sheets);

    // Setting the name a sheet already has succeeds but sends no hint.
    QCOMPARE(a.SetName(QStringLiteral("A")), 1);
    QVERIFY(log.kinds.isEmpty());
    // An empty name and one taken by another sheet are refused, and the sheet remains "A" for the
    // rename that follows.
    QCOMPARE(a.SetName(QString()), 0);
    QCOMPARE(a.SetName(QStringLiteral("D")), 0);
    // The sheet followed itself and its child names it as parent, so both texts must change along
    // with the name. All this is announced by a single hint.
    QCOMPARE(a.SetName(QStringLiteral("B")), 1);
    QCOMPARE(a.GetName(), QStringLiteral("B"));
    QCOMPARE(a.GetFollow(), QStringLiteral("B"));
    QCOMPARE(child.GetParent(), QStringLiteral("B"));
    QCOMPARE(other.GetParent(), QString());
    QCOMPARE(log.kinds, QList<int>{2});
    QCOMPARE(log.oldNames, QStringList{QStringLiteral("A")});
}

void tst_GVStyleSheet::parentCyclesAreRefused_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<int>("result");
    // Chain C -> B -> A.
    QTest::newRow("A under C closes a cycle") << "A" << "C" << 0;
    QTest::newRow("A under B closes a cycle") << "A" << "B" << 0;
    QTest::newRow("itself") << "B" << "B" << 0;
    QTest::newRow("unknown name") << "B" << "X" << 0;
    // An empty name takes the parent away, so it needs no sheet to match.
    QTest::newRow("empty name always") << "B" << "" << 1;
    QTest::newRow("unchanged") << "C" << "B" << 1;
    QTest::newRow("a sibling") << "C" << "D" << 1;
    QTest::newRow("A under D") << "A" << "D" << 1;
}

void tst_GVStyleSheet::parentCyclesAreRefused()
{
    QFETCH(QString, sheet);
    QFETCH(QString, parent);
    QFETCH(int, result);
    Pools p;
    for (const char* name : {"A", "B", "C", "D"})
        p.sheets->Make(QLatin1String(name), family, 0xFFFF);
    // All four sheets exist before any linking, since SetParent() refuses a name it cannot find.
    QCOMPARE(p.sheets->Find(QStringLiteral("B"), family)->SetParent(QStringLiteral("A")), 1);
    QCOMPARE(p.sheets->Find(QStringLiteral("C"), family)->SetParent(QStringLiteral("B")), 1);

    HintLog log;
    log.StartListening(*p.sheets);
    CGVStyleSheetBase* s = p.sheets->Find(sheet, family);
    QString before = s->GetParent();
    QCOMPARE(s->SetParent(parent), result);
    QCOMPARE(s->GetParent(), result ? parent : before);
    // Success alone does not call for a hint: C under B returns 1 but changes nothing, so the log
    // must stay empty. B with an empty name loses its parent A and sends one.
    QCOMPARE(log.kinds, result && parent != before ? QList<int>{2} : QList<int>{});

    // Whatever was set, every chain ends.
    for (CGVStyleSheetBase* start : p.sheets->Sheets()) {
        // With four sheets a chain that ends takes at most four steps, so reaching ten means it
        // runs in a circle.
        int steps = 0;
        for (CGVStyleSheetBase* x = start; x && steps < 10; ++steps)
            x = x->GetParent().isEmpty() ? nullptr : p.sheets->Find(x->GetParent(), family);
        QVERIFY(steps < 10);
    }
}

void tst_GVStyleSheet::parentListening()
{
    Pools p;
    auto& a = static_cast<CGVStyleSheet&>(p.sheets->Make(QStringLiteral("A"), family, 0xFFFF));
    auto& b = static_cast<CGVStyleSheet&>(p.sheets->Make(QStringLiteral("B"), family, 0xFFFF));
    auto& c = static_cast<CGVStyleSheet&>(p.sheets->Make(QStringLiteral("C"), family, 0xFFFF));
    QCOMPARE(c.SetParent(QStringLiteral("A")), 1);
    // A sheet listens to its parent. Moving C from A to B must therefore end the first connection
    // as well as start the second.
    QVERIFY(a.HasListeners());
    QCOMPARE(c.SetParent(QStringLiteral("B")), 1);
    QVERIFY(!a.HasListeners());
    QVERIFY(b.HasListeners());
    // Refused because C already stands under B, and the refused attempt must not leave B listening
    // to C.
    QCOMPARE(b.SetParent(QStringLiteral("C")), 0);
    QVERIFY(!c.HasListeners());
}

void tst_GVStyleSheet::followNeedsASheet()
{
    Pools p;
    CGVStyleSheetBase& a = p.sheets->Make(QStringLiteral("A"), family, 0xFFFF);
    p.sheets->Make(QStringLiteral("B"), family, 0xFFFF);
    // An unknown name is refused and the sheet goes on following itself.
    QCOMPARE(a.SetFollow(QStringLiteral("X")), 0);
    QCOMPARE(a.GetFollow(), QStringLiteral("A"));
    QCOMPARE(a.SetFollow(QStringLiteral("B")), 1);
    QCOMPARE(a.GetFollow(), QStringLiteral("B"));
}

void tst_GVStyleSheet::removeRelinksChildren()
{
    Pools p;
    for (const char* name : {"A", "B", "C"})
        p.sheets->Make(QLatin1String(name), family, 0xFFFF);
    CGVStyleSheetBase* b = p.sheets->Find(QStringLiteral("B"), family);
    CGVStyleSheetBase* c = p.sheets->Find(QStringLiteral("C"), family);
    b->SetParent(QStringLiteral("A"));
    c->SetParent(QStringLiteral("B"));
    HintLog log;
    log.StartListening(*p.sheets);
    // Remove() hands the sheet back instead of deleting it, so the caller has to free it. Declared
    // after p, this pointer does so while the pools still exist.
    std::unique_ptr<CGVStyleSheetBase> removed(p.sheets->Remove(b));
    QCOMPARE(removed.get(), b);
    // C does not lose its parent altogether but moves up to the removed sheet's own parent: C
    // under B under A becomes C under A.
    QCOMPARE(c->GetParent(), QStringLiteral("A"));
    QVERIFY(log.kinds.contains(4));
    QCOMPARE(p.sheets->Find(QStringLiteral("B"), family), nullptr);
}

void tst_GVStyleSheet::addReplaces()
{
    Pools p;
    Pools q;
    CGVStyleSheetBase& mine = p.sheets->Make(QStringLiteral("A"), family, 0xFFFF);
    mine.GetItemSet().Put(XLineStyleItem(YPLXLineStyle(0)));
    CGVStyleSheetBase& theirs = q.sheets->Make(QStringLiteral("A"), family, 0xFFFF);
    theirs.GetItemSet().Put(XLineStyleItem(YPLXLineStyle(2)));
    HintLog log;
    log.StartListening(*p.sheets);
    // Add() lists a copy: theirs stays in q, while the returned sheet belongs to p. mine has the
    // same name and family and is pushed out, so it should not be used from here on.
    CGVStyleSheetBase& added = p.sheets->Add(theirs);
    QCOMPARE(p.sheets->Sheets().size(), 1);
    QCOMPARE(&added.GetPool(), p.sheets.get());
    // The old sheet leaves (4), then the copy is listed (3).
    QCOMPARE(log.kinds, (QList<int>{4, 3}));
    // Style 2 came with the copy; the replaced sheet had 0.
    QCOMPARE(static_cast<const XLineStyleItem&>(added.GetItemSet().Get(1000)).GetEnumValue(), quint16(2));
}

void tst_GVStyleSheet::itemSetsInherit()
{
    Pools p;
    CGVStyleSheetBase& sheet = p.sheets->Make(QStringLiteral("A"), family, 0xFFFF);
    GVPXItemSet& set = sheet.GetItemSet();
    QCOMPARE(&sheet.GetItemSet(), &set);
    QCOMPARE(set.TotalCount(), quint16(295 + 2));
    set.Put(XFillStyleItem(YPLXFillStyle(3)));
    GVPXItemSet shape(*p.items, 1000, 1100);
    shape.SetParent(&set);
    // The shape's own set has no fill style, so the lookup goes on to its parent and finds the
    // sheet's value.
    QCOMPARE(static_cast<const XFillStyleItem&>(shape.Get(1018)).GetEnumValue(), quint16(3));

    CGVStyleSheetBase& target = p.sheets->Make(QStringLiteral("T"), family, 0xFFFF);
    target.GetItemSet().Put(XLineStyleItem(YPLXLineStyle(0)));
    // The first sheet is the source. The target takes over its fill style and also loses the line
    // style of its own, which falls back to the default.
    p.sheets->Replace(sheet, target);
    QCOMPARE(target.GetItemSet().GetItemState(1000, 0), quint16(GV_ITEM_DEFAULT));
    QCOMPARE(static_cast<const XFillStyleItem&>(target.GetItemSet().Get(1018)).GetEnumValue(), quint16(3));
    shape.SetParent(nullptr);
}

void tst_GVStyleSheet::destructionTellsBoundListeners()
{
    Pools p;
    auto& sheet = static_cast<CGVStyleSheet&>(p.sheets->Make(QStringLiteral("A"), family, 0xFFFF));
    HintLog bound;
    bound.StartListening(sheet);
    // The log is bound to the sheet and not to the pool, so it hears just the sheet's own end. The
    // reference is dead after this call.
    p.sheets->Erase(&sheet);
    QCOMPARE(bound.kinds, QList<int>{5});
    QCOMPARE(p.sheets->Sheets().size(), 0);
}

void tst_GVStyleSheet::copyPool()
{
    Pools p;
    p.sheets->Make(QStringLiteral("A"), family, 0xFFFF).GetItemSet().Put(XLineStyleItem(YPLXLineStyle(2)));
    p.sheets->Make(QStringLiteral("B"), family, 0xFFFF).SetParent(QStringLiteral("A"));
    CGVStyleSheetBasePool copy(*p.sheets);
    QCOMPARE(copy.Sheets().size(), 2);
    // The copy has sheets of its own. Because B names its parent by text, the link holds in the
    // new pool without pointing back into the old one.
    CGVStyleSheetBase* b = copy.Find(QStringLiteral("B"), family);
    QVERIFY(b && b != p.sheets->Find(QStringLiteral("B"), family));
    QCOMPARE(b->GetParent(), QStringLiteral("A"));
    QCOMPARE(static_cast<const XLineStyleItem&>(copy.Find(QStringLiteral("A"), family)->GetItemSet().Get(1000))
                 .GetEnumValue(),
             quint16(2));
    // An assignment that emptied its target first would have nothing left to copy from.
    copy = copy; // self-assignment changes nothing
    QCOMPARE(copy.Sheets().size(), 2);
}

QTEST_MAIN(tst_GVStyleSheet)
#include "tst_gvstylesheet.moc"
