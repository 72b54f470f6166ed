/*
 * Drives a CGVDataModel through its undo and redo calls with actions that write to a shared
 * journal, then checks titles, order, hints and freed instances. BegUndo and EndUndo collect
 * actions into one group, while Undo and Redo move entries between two stacks that both have the
 * latest entry at index 0. A static instance count is reset before a test and compared with zero
 * after it, so ownership is checked along with behaviour. The last tests cover a page's object
 * list: replacing and reordering shapes, and the hints this sends.
 */
#include "kernel/items/gvundoaction.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvhint.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"

#include <QtTest/QtTest>

namespace {

// Journals undo ("-tag") and redo ("+tag") and counts live instances.
class JournalAction : public CGVUndoAction
{
public:
    JournalAction(QStringList* journal, const QString& tag)
        : m_pJournal(journal)
        , m_strTag(tag)
    {
        ++s_nAlive;
    }
    // The count falls only when an action is really deleted, so one that is merely dropped from a
    // stack still shows up as alive.
    ~JournalAction() override { --s_nAlive; }
    void Undo() override { *m_pJournal << QLatin1Char('-') + m_strTag; }
    void Redo() override { *m_pJournal << QLatin1Char('+') + m_strTag; }
    QString GetComment() const override { return m_strTag; }

    static int s_nAlive;

private:
    // Not owned; the list must outlive the actions that write to it, which holds because it is a
    // member of the test object.
    QStringList* m_pJournal;
    QString m_strTag;
};

int JournalAction::s_nAlive = 0;

// Counts the kind-7 hints without a shape (selection refresh) and records
// every object hint.
class ModelListener : public CGVListener
{
public:
    void Notify(CGVBroadcaster&, const CGVBaseHint& hint) override
    {
        // Must come before the static_cast below, since a listener can be handed other kinds of
        // CGVBaseHint.
        if (!hint.IsA(&CGVHint::CreateType))
            return;
        const auto& h = static_cast<const CGVHint&>(hint);
        // A kind-7 hint that does carry a shape goes to the list instead, so the counter holds
        // only the shapeless ones.
        if (h.m_nKind == 7 && !h.m_pShape)
            ++nSelMarks;
        else
            hints << qMakePair(h.m_nKind, h.m_pShape);
    }
    int nSelMarks = 0;
    QList<QPair<int, const CGVDrawShape*>> hints;
};

class Target : public CGVRepeatTarget
{
};

} // namespace

class tst_GVDataModelUndo : public QObject
{
    Q_OBJECT

private:
    QStringList journal;
    // The caller must give the action to a model or delete it, or cleanup() finds a non-zero
    // count.
    JournalAction* action(const QString& tag) { return new JournalAction(&journal, tag); }

    // Lists titles from index 0 upwards, so the newest comes first: adding "two" and then "c"
    // gives { "c", "two" }.
    static QStringList undoTitles(const CGVDataModel& m)
    {
        QStringList out;
        for (unsigned long i = 0; i < m.GetUndoActionCount(); ++i)
            out << m.GetUndoAction(i)->GetComment();
        return out;
    }

private slots:
    void init()
    {
        journal.clear();
        // Starts from zero again so that an action leaked by one test does not also fail the tests
        // after it.
        JournalAction::s_nAlive = 0;
    }
    // QtTest calls this after the test function has returned and its local models are destroyed,
    // so a remainder means that an action was not freed.
    void cleanup() { QCOMPARE(JournalAction::s_nAlive, 0); }

    // retitleAt is the nesting level at which SetUndoComment is called; 0 means it is not called.
    void nestedGroupKeepsOuterTitle_data()
    {
        QTest::addColumn<int>("retitleAt");
        QTest::addColumn<QString>("title");
        QTest::newRow("no retitle") << 0 << "A";
        QTest::newRow("retitled at level 1") << 1 << "C";
        QTest::newRow("retitle at level 2 ignored") << 2 << "A";
    }
    void nestedGroupKeepsOuterTitle()
    {
        QFETCH(int, retitleAt);
        QFETCH(QString, title);
        CGVDataModel m;
        m.BegUndo(QStringLiteral("A"));
        if (retitleAt == 1)
            m.SetUndoComment(QStringLiteral("C"));
        // The title, description and repeat function given at level 2 are discarded: the posted
        // group keeps the outer title and GVP_REPEAT_NONE.
        m.BegUndo(QStringLiteral("B"), QStringLiteral("desc"), GVP_REPEAT_MOVE);
        QCOMPARE(m.GetUndoLevel(), quint16(2));
        if (retitleAt == 2)
            m.SetUndoComment(QStringLiteral("C"));
        m.AddUndo(action("x"));
        m.EndUndo();
        // Closing the inner level posts nothing; the group reaches the stack when the level falls
        // back to 0.
        QCOMPARE(m.GetUndoActionCount(), 0ul);
        m.EndUndo();
        QCOMPARE(m.GetUndoLevel(), quint16(0));
        QCOMPARE(undoTitles(m), QStringList{ title });
        // GetUndoAction returns the base type; the cast holds because the single entry here was
        // posted by EndUndo.
        auto* group = static_cast<CGVUndoGroup*>(m.GetUndoAction(0));
        QCOMPARE(group->GetActionCount(), 1ul);
        QCOMPARE(group->GetRepeatFunction(), GVP_REPEAT_NONE);
    }

    void emptyGroupPostsNothing()
    {
        CGVDataModel m;
        ModelListener l;
        l.StartListening(m);
        m.AddUndo(action("a"));
        // Puts "a" on the redo stack, so the check below can tell whether closing an empty group
        // clears redo. It must not, unlike posting a real action.
        m.Undo();
        // Undo has sent hints of its own, so the counter restarts to measure EndUndo alone.
        l.nSelMarks = 0;
        m.BegUndo(QStringLiteral("nothing"));
        m.EndUndo();
        QCOMPARE(l.nSelMarks, 1);
        QCOMPARE(m.GetUndoActionCount(), 0ul);
        QCOMPARE(m.GetRedoActionCount(), 1ul);
        m.EndUndo(); // unbalanced: only the hint
        QCOMPARE(l.nSelMarks, 2);
    }

    void givenGroupOpensOrIsDropped()
    {
        CGVDataModel m;
        m.BegUndo(new CGVUndoGroup(m, QStringLiteral("mine")));
        // A group is already open, so this one only raises the level. Both EndUndo calls are still
        // needed before "mine" is posted.
        m.BegUndo(new CGVUndoGroup(m, QStringLiteral("dropped")));
        m.AddUndo(action("x"));
        m.EndUndo();
        m.EndUndo();
        QCOMPARE(undoTitles(m), QStringList{ "mine" });
    }

    void stackKeepsTheSixteenNewest()
    {
        CGVDataModel m;
        // One more than the default limit of 16: adding "17" pushes out and deletes "1", which
        // leaves "17" at index 0 and "2" at index 15.
        for (int i = 1; i <= 17; ++i)
            m.AddUndo(action(QString::number(i)));
        QCOMPARE(m.GetUndoActionCount(), 16ul);
        QCOMPARE(JournalAction::s_nAlive, 16);
        QCOMPARE(m.GetUndoAction(0)->GetComment(), QStringLiteral("17"));
        QCOMPARE(m.GetUndoAction(15)->GetComment(), QStringLiteral("2"));
    }

    void newActionDropsRedo()
    {
        CGVDataModel m;
        m.AddUndo(action("a"));
        m.Undo();
        QCOMPARE(m.GetRedoActionCount(), 1ul);
        m.AddUndo(action("b"));
        QCOMPARE(m.GetRedoActionCount(), 0ul);
        // One instance left means that "a" was deleted when it fell off the redo stack, not just
        // unlinked.
        QCOMPARE(JournalAction::s_nAlive, 1);
    }

    void handlerTakesPostedActions()
    {
        CGVDataModel m;
        QList<CGVUndoAction*> taken;
        // The lambda captures nothing and reaches the list through inst, the first argument given
        // at registration. The handler becomes the owner of each action it receives.
        m.SetNotifyUndoActionHdl(&taken, [](void* inst, CGVUndoAction* a) {
            static_cast<QList<CGVUndoAction*>*>(inst)->append(a);
        });
        m.AddUndo(action("single"));
        m.BegUndo(QStringLiteral("group"));
        m.AddUndo(action("in group"));
        m.EndUndo();
        QCOMPARE(m.GetUndoActionCount(), 0ul);
        // Two calls, not three: "in group" arrives inside its group and is not reported by itself.
        QCOMPARE(taken.size(), 2);
        QCOMPARE(taken.at(1)->GetComment(), QStringLiteral("group"));
        // These actions never reached the model's stack, so the test has to free them for
        // cleanup() to find zero.
        qDeleteAll(taken);
        // A null handler sends later actions to the model's own stack again.
        m.SetNotifyUndoActionHdl(nullptr, nullptr);
        m.AddUndo(action("back on the stack"));
        QCOMPARE(m.GetUndoActionCount(), 1ul);
    }

    void setMaxUndoActionCount_data()
    {
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("kept");
        // A limit of 0 acts as 1, so the newest action stays.
        QTest::newRow("0 keeps one") << 0 << 1;
        QTest::newRow("5 of 8") << 5 << 5;
        QTest::newRow("20 of 8") << 20 << 8;
    }
    void setMaxUndoActionCount()
    {
        QFETCH(int, max);
        QFETCH(int, kept);
        CGVDataModel m;
        for (int i = 1; i <= 8; ++i)
            m.AddUndo(action(QString::number(i)));
        m.SetMaxUndoActionCount(max);
        QCOMPARE(int(m.GetUndoActionCount()), kept);
        QCOMPARE(m.GetUndoAction(0)->GetComment(), QStringLiteral("8"));
        // The oldest survivor: with 5 kept of 8, index 4 holds "4", which is 9 - 5. Trimming
        // therefore removes entries from the old end.
        QCOMPARE(m.GetUndoAction(kept - 1)->GetComment(), QString::number(9 - kept));
    }

    void undoRedoMoveBetweenStacks()
    {
        CGVDataModel m;
        ModelListener l;
        l.StartListening(m);
        m.BegUndo(QStringLiteral("two"));
        m.AddUndo(action("a"));
        m.AddUndo(action("b"));
        m.EndUndo();
        m.AddUndo(action("c"));
        l.nSelMarks = 0;
        QCOMPARE(m.Undo(), 0);
        QCOMPARE(m.Undo(), 0);
        QCOMPARE(m.Undo(), 0); // empty: only the hint
        // The group undoes its members in reverse, "b" before "a", as later actions may build on
        // earlier ones.
        QCOMPARE(journal, (QStringList{ "-c", "-b", "-a" }));
        // each model step sends one hint, the group one more of its own
        QCOMPARE(l.nSelMarks, 4);
        QCOMPARE(m.GetRedoAction(0)->GetComment(), QStringLiteral("two"));
        m.Redo();
        m.Redo();
        // Only "two" and "c" were undone, so this third call meets an empty redo stack and adds
        // nothing to the journal.
        m.Redo();
        // Skips the three undo entries; on redo the group replays its members in the order they
        // were added.
        QCOMPARE(journal.mid(3), (QStringList{ "+a", "+b", "+c" }));
        QCOMPARE(undoTitles(m), (QStringList{ "c", "two" }));
        QCOMPARE(m.GetRedoActionCount(), 0ul);
    }

    void repeatAsksTheTopAction()
    {
        CGVDataModel m;
        Target t;
        QCOMPARE(m.Repeat(t), 0);
        m.AddUndo(action("a"));
        // drawing actions repeat only on a draw view
        QCOMPARE(m.Repeat(t), 0);
        // JournalAction does not override GetRepeatComment, so this is the base class text and not
        // the tag.
        QCOMPARE(m.GetUndoAction(0)->GetRepeatComment(t), QStringLiteral("Undo"));
    }

    void clearAndDestroyFreeEverything()
    {
        {
            CGVDataModel m;
            m.AddUndo(action("a"));
            m.AddUndo(action("b"));
            // Leaves one action on each stack, so ClearUndoBuffer has to empty both.
            m.Undo();
            m.ClearUndoBuffer();
            QCOMPARE(JournalAction::s_nAlive, 0);
            QCOMPARE(m.GetUndoActionCount(), 0ul);
            QCOMPARE(m.GetRedoActionCount(), 0ul);
            m.AddUndo(action("c"));
            m.Undo();
            m.AddUndo(action("d"));
            // Left open on purpose: the model's destructor must free "e" in the unfinished group
            // as well as "d" on the stack.
            m.BegUndo(QStringLiteral("open"));
            m.AddUndo(action("e"));
        }
        QCOMPARE(JournalAction::s_nAlive, 0);
    }

    // Lists: replacing and reordering.
    void replaceObjectSwapsAndTells()
    {
        CGVDataModel m;
        CGVPage page(&m);
        auto* a = new CGVDrawShape;
        auto* b = new CGVDrawShape;
        page.InsertObject(a);
        page.InsertObject(b);
        ModelListener l;
        l.StartListening(m);
        auto* c = new CGVDrawShape;
        // An index past the end and a null replacement both return null, send no hint and leave
        // the list alone; c stays with the caller and is used again below.
        QCOMPARE(page.ReplaceObject(c, 5), nullptr);
        QCOMPARE(page.ReplaceObject(nullptr, 0), nullptr);
        // Hands the old shape back to the caller, who then owns it, hence the delete at the end.
        QCOMPARE(page.ReplaceObject(c, 0), a);
        QCOMPARE(page.GetObj(0), c);
        QCOMPARE(c->GetOrdNum(), 0u);
        QCOMPARE(c->GetPage(), &page);
        QCOMPARE(c->m_bInHitTree, 1);
        QCOMPARE(int(c->IsInserted()), 1);
        QCOMPARE(int(a->IsInserted()), 0);
        QCOMPARE(a->GetObjList(), nullptr);
        QCOMPARE(a->m_bInHitTree, 0);
        QCOMPARE(l.hints.size(), 2);
        // The removal is told first, with the old shape, and the insertion second, with the new
        // one.
        QCOMPARE(l.hints[0], qMakePair(9, static_cast<const CGVDrawShape*>(a)));
        QCOMPARE(l.hints[1], qMakePair(8, static_cast<const CGVDrawShape*>(c)));
        delete a;
    }

    void setObjectOrdNum_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("order");
        QTest::addColumn<int>("hints");
        // Taking "a" out of "abc" leaves "bc", and putting it back at index 2 gives "bca"; the
        // target index counts after the removal.
        QTest::newRow("to the top") << 0 << 2 << "bca" << 2;
        QTest::newRow("to the bottom") << 2 << 0 << "cab" << 2;
        QTest::newRow("same place") << 1 << 1 << "abc" << 0;
        // With three shapes the last valid index is 2, so 3 is refused without a hint or a changed
        // flag.
        QTest::newRow("out of range") << 1 << 3 << "abc" << 0;
    }
    void setObjectOrdNum()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, order);
        QFETCH(int, hints);
        CGVDataModel m;
        CGVPage page(&m);
        const QString names = QStringLiteral("abc");
        QHash<CGVDrawShape*, QChar> nameOf;
        for (QChar n : names) {
            auto* s = new CGVDrawShape;
            nameOf[s] = n;
            page.InsertObject(s);
        }
        ModelListener l;
        l.StartListening(m);
        // The inserts above are set-up; clearing the flag makes the final check depend on
        // SetObjectOrdNum alone.
        m.SetChanged(0);
        page.SetObjectOrdNum(from, to);
        QString now;
        for (unsigned long i = 0; i < page.count(); ++i) {
            now += nameOf[page.GetObj(i)];
            // Order numbers must match list positions for all the shapes, not just the moved one.
            QCOMPARE(page.GetObj(i)->GetOrdNum(), quint32(i));
        }
        QCOMPARE(now, order);
        QCOMPARE(l.hints.size(), hints);
        QCOMPARE(m.IsChanged(), hints ? 1 : 0);
    }
};

// The .moc include below is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_GVDataModelUndo)
#include "tst_gvdatamodelundo.moc"
