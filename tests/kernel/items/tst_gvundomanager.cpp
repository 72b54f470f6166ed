/*
 * Runs an undo manager through adding, undoing, redoing, trimming, nesting and linking, and checks
 * both the order of calls and the lifetime of the actions. Test actions write tagged entries to
 * one journal held by the test object, and a static counter tracks how many of them exist. Both
 * are reset before a test, and the counter has to be zero again after it. Links are checked from
 * both sides: they keep an action from being trimmed, and they are told when it goes.
 */
#include "kernel/items/gvundomanager.h"

#include <QtTest/QtTest>

#include <memory>

namespace {

// Appends its tag to a shared journal on undo ("-tag") and redo ("+tag");
// counts live instances so that leaks and double deletes show.
class JournalAction : public CGVBaseUndoAction
{
public:
    JournalAction(QStringList* journal, const QString& tag, int id = 0, bool repeatable = true)
        : m_pJournal(journal)
        , m_strTag(tag)
        , m_nId(id)
        , m_bRepeatable(repeatable)
    {
        ++s_nAlive;
    }
    ~JournalAction() override { --s_nAlive; }

    void Undo() override { *m_pJournal << QLatin1Char('-') + m_strTag; }
    void Redo() override { *m_pJournal << QLatin1Char('+') + m_strTag; }
    void Repeat(CGVRepeatTarget&) override { *m_pJournal << QLatin1Char('*') + m_strTag; }
    int CanRepeat(CGVRepeatTarget&) const override { return m_bRepeatable; }
    QString GetComment() const override { return m_strTag; }
    int GetId() const override { return m_nId; }

    static int s_nAlive;

private:
    QStringList* m_pJournal;
    QString m_strTag;
    int m_nId;
    bool m_bRepeatable;
};

int JournalAction::s_nAlive = 0;

class Target : public CGVRepeatTarget
{
};

} // namespace

class tst_GVUndoManager : public QObject
{
    Q_OBJECT

private:
    QStringList journal;

    // Hands a new action over to the manager, which deletes it from then on, even when it refuses
    // to store it.
    void add(CGVUndoManager& m, const QString& tag, int id = 0)
    {
        m.AddUndoAction(new JournalAction(&journal, tag, id), 0);
    }

    // Adds "a", "b" and "c"; with linkOldest, a link to "a" made before "b".
    std::unique_ptr<GVPLinkUndoAction> addThree(CGVUndoManager& m, bool linkOldest)
    {
        add(m, "a");
        // A link binds to the manager's newest action when it is constructed, so this has to
        // happen while "a" is still the last one. The caller holds the link, because destroying it
        // would release "a" again.
        std::unique_ptr<GVPLinkUndoAction> link;
        if (linkOldest)
            link.reset(new GVPLinkUndoAction(&m));
        add(m, "b");
        add(m, "c");
        return link;
    }

private slots:
    void init()
    {
        journal.clear();
        JournalAction::s_nAlive = 0;
    }
    // Runs after the test function has returned and its local managers are gone. A count above
    // zero means a leak, one below zero a double delete.
    void cleanup() { QCOMPARE(JournalAction::s_nAlive, 0); }

    void baseActionDefaults()
    {
        CGVBaseUndoAction a;
        Target t;
        QVERIFY(a.IsA(&CGVBaseUndoAction::CreateType));
        QVERIFY(!a.IsA(&GVPListUndoAction::CreateType));
        QCOMPARE(a.IsLinked(), 0);
        QCOMPARE(a.CanRepeat(t), 1);
        QCOMPARE(a.Merge(&a), 0);
        QVERIFY(a.GetComment().isEmpty());
        QVERIFY(a.GetRepeatComment(t).isEmpty());
        QCOMPARE(a.GetId(), 0);
        QVERIFY(t.IsA(&CGVRepeatTarget::CreateType));
    }

    void addAfterUndoDeletesRedoable()
    {
        CGVUndoManager m(20);
        add(m, "a");
        add(m, "b");
        add(m, "c");
        QCOMPARE(m.Undo(1), 1);
        QCOMPARE(m.Undo(1), 1);
        QCOMPARE(m.GetRedoActionCount(), 2);
        // At this point "a" is done and "b" and "c" can be redone. Adding "d" deletes those two,
        // which leaves "a" and "d": two live actions, both undoable.
        add(m, "d");
        QCOMPARE(JournalAction::s_nAlive, 2);
        QCOMPARE(m.GetUndoActionCount(), 2);
        QCOMPARE(m.GetRedoActionCount(), 0);
        // Index 0 is the latest step and higher indexes go back in time.
        QCOMPARE(m.GetUndoActionComment(0), QStringLiteral("d"));
        QCOMPARE(m.GetUndoActionComment(1), QStringLiteral("a"));
    }

    void undoAndRedoOneStepWhateverTheCount()
    {
        CGVUndoManager m(20);
        add(m, "a", 7);
        add(m, "b", 8);
        QCOMPARE(m.GetUndoActionComment(0), QStringLiteral("b"));
        QCOMPARE(m.GetUndoActionId(0), 8);
        // Asking for five steps undoes one and returns 1; with nothing left to undo the result is
        // 0.
        QCOMPARE(m.Undo(5), 1);
        QCOMPARE(journal, QStringList{ "-b" });
        QCOMPARE(m.GetUndoActionComment(0), QStringLiteral("a"));
        QCOMPARE(m.GetRedoActionComment(0), QStringLiteral("b"));
        QCOMPARE(m.GetRedoActionId(0), 8);
        QCOMPARE(m.Undo(1), 1);
        QCOMPARE(m.Undo(1), 0);
        QCOMPARE(m.Redo(9), 1);
        QCOMPARE(m.Redo(1), 1);
        QCOMPARE(m.Redo(1), 0);
        QCOMPARE(journal, (QStringList{ "-b", "-a", "+a", "+b" }));
    }

    void trimmingKeepsLinkedOldest_data()
    {
        QTest::addColumn<bool>("linkOldest");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("unlinked oldest goes") << false << QStringList{ "d", "c", "b" };
        QTest::newRow("linked oldest stays") << true << QStringList{ "d", "c", "b", "a" };
    }
    void trimmingKeepsLinkedOldest()
    {
        QFETCH(bool, linkOldest);
        QFETCH(QStringList, left);
        // "a", "b" and "c" fill the manager exactly, so "d" is the one that forces trimming. A
        // linked "a" cannot go, and the manager then holds four actions despite its maximum of
        // three.
        CGVUndoManager m(3);
        const std::unique_ptr<GVPLinkUndoAction> link = addThree(m, linkOldest);
        add(m, "d");
        QStringList comments;
        for (int i = 0; i < m.GetUndoActionCount(); ++i)
            comments << m.GetUndoActionComment(i);
        QCOMPARE(comments, left);
        QCOMPARE(JournalAction::s_nAlive, left.size());
    }

    void setMaxUndoActionCount_data()
    {
        QTest::addColumn<bool>("linkOldest");
        QTest::addColumn<int>("undos");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("position");
        // Count covers undoable and redoable actions together, position just the undoable ones.
        // With "a" linked and nothing to redo, three actions remain although the maximum is 1.
        QTest::newRow("linked oldest, nothing to redo: nothing goes") << true << 0 << 3 << 3;
        QTest::newRow("one redoable and the oldest go") << false << 1 << 1 << 1;
        QTest::newRow("redoable goes, linked oldest stays") << true << 1 << 2 << 2;
    }
    void setMaxUndoActionCount()
    {
        QFETCH(bool, linkOldest);
        QFETCH(int, undos);
        QFETCH(int, count);
        QFETCH(int, position);
        CGVUndoManager m(20);
        const std::unique_ptr<GVPLinkUndoAction> link = addThree(m, linkOldest);
        for (int i = 0; i < undos; ++i)
            m.Undo(1);
        m.SetMaxUndoActionCount(1);
        QCOMPARE(m.GetMaxUndoActionCount(), 1);
        QCOMPARE(m.GetUndoActionCount() + m.GetRedoActionCount(), count);
        QCOMPARE(m.GetUndoActionCount(), position);
    }

    void zeroMaximumRefusesEverything()
    {
        CGVUndoManager m(0);
        add(m, "a");
        QCOMPARE(JournalAction::s_nAlive, 0);
        // A list is refused as well, and the matching LeaveListAction() has to cope with that. "b"
        // must end up deleted too, which cleanup() checks.
        m.EnterListAction("list", "again", 3);
        add(m, "b");
        m.LeaveListAction();
        QCOMPARE(m.GetUndoActionCount(), 0);
        QCOMPARE(m.Undo(1), 0);
    }

    void emptyListActionLeavesNoTrace()
    {
        CGVUndoManager m(20);
        add(m, "a");
        m.EnterListAction("list", "again", 3);
        m.LeaveListAction();
        QCOMPARE(m.GetUndoActionCount(), 1);
        QCOMPARE(m.GetUndoActionComment(0), QStringLiteral("a"));
    }

    void listActionIsOneStep()
    {
        CGVUndoManager m(20);
        Target t;
        add(m, "a");
        m.EnterListAction("list", "again", 3);
        add(m, "b");
        // The inner list becomes one child of the outer one, so the top level ends up with two
        // steps: "a" and "list".
        m.EnterListAction("inner", "inner again", 4);
        add(m, "c");
        m.LeaveListAction();
        m.LeaveListAction();
        QCOMPARE(m.GetUndoActionCount(), 2);
        QCOMPARE(m.GetUndoActionComment(0), QStringLiteral("list"));
        QCOMPARE(m.GetUndoActionId(0), 3);
        QCOMPARE(m.GetRepeatActionComment(t, 0), QStringLiteral("again"));
        // Undo runs the children backwards and descends into the inner list, hence "-c" before
        // "-b"; redo and repeat run them forwards.
        QCOMPARE(m.Undo(1), 1);
        QCOMPARE(journal, (QStringList{ "-c", "-b" }));
        QCOMPARE(m.Redo(1), 1);
        QCOMPARE(journal, (QStringList{ "-c", "-b", "+b", "+c" }));
        QCOMPARE(m.Repeat(t, 0, 0), 1);
        QCOMPARE(journal.mid(4), (QStringList{ "*b", "*c" }));
    }

    void listActionsAreNeverTrimmed()
    {
        CGVUndoManager m(2);
        m.EnterListAction("list", QString(), 0);
        for (int i = 0; i < 5; ++i)
            add(m, QString::number(i));
        // While a list is open the count refers to its children. Five stay although the maximum is
        // 2, since cutting children would leave a step that is half undoable; after leaving, the
        // list counts as one step.
        QCOMPARE(m.GetUndoActionCount(), 5);
        m.LeaveListAction();
        QCOMPARE(m.GetUndoActionCount(), 1);
    }

    void repeatFollowsCanRepeat()
    {
        CGVUndoManager m(20);
        Target t;
        QCOMPARE(m.Repeat(t, 0, 0), 0);
        m.AddUndoAction(new JournalAction(&journal, "a", 0, true), 0);
        m.AddUndoAction(new JournalAction(&journal, "b", 0, false), 0);
        QCOMPARE(m.GetRepeatActionCount(), 2);
        // Index 0 is "b", which refuses; index 1 is "a", which agrees; index 2 is past the oldest
        // action and gives 0.
        QCOMPARE(m.CanRepeat(t, 0), 0);
        QCOMPARE(m.CanRepeat(t, 1), 1);
        QCOMPARE(m.CanRepeat(t, 2), 0);
        // The result 1 does not mean that the action ran: "b" refuses to be repeated, and the
        // journal stays empty.
        QCOMPARE(m.Repeat(t, 0, 0), 1);
        QVERIFY(journal.isEmpty());
    }

    void linkWithoutActionLinksNothing()
    {
        CGVUndoManager m(20);
        // With no action to bind to, the link answers with empty strings and zeros, and Undo() and
        // Redo() do nothing. A base action would give 1 for CanRepeat().
        GVPLinkUndoAction link(&m);
        Target t;
        QVERIFY(link.GetComment().isEmpty());
        QVERIFY(link.GetRepeatComment(t).isEmpty());
        QCOMPARE(link.GetId(), 0);
        QCOMPARE(link.CanRepeat(t), 0);
        link.Undo();
        link.Redo();
        QVERIFY(journal.isEmpty());
    }

    void linkForwardsToItsManager()
    {
        CGVUndoManager m(20);
        CGVUndoManager outer(20);
        Target t;
        add(m, "a", 5);
        auto* link = new GVPLinkUndoAction(&m);
        QCOMPARE(m.GetUndoActionComment(0), QStringLiteral("a"));
        QCOMPARE(link->GetComment(), QStringLiteral("a"));
        QCOMPARE(link->GetId(), 5);
        QCOMPARE(link->GetAction()->IsLinked(), 1);
        QVERIFY(link->IsA(&GVPLinkUndoAction::CreateType));
        outer.AddUndoAction(link, 0);
        outer.Undo(1);
        outer.Redo(1);
        link->Repeat(t);
        QCOMPARE(journal, (QStringList{ "-a", "+a", "*a" }));
        // Fetched before Clear() deletes the link. The action itself belongs to m and survives,
        // with its link mark taken off.
        CGVBaseUndoAction* target = link->GetAction();
        outer.Clear();
        QCOMPARE(target->IsLinked(), 0);
    }

    // The link must learn when its action goes, however it goes.
    void linkedActionGoneLeavesNoDanglingLink_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("redo end cut by a new action") << 0;
        QTest::newRow("cleared") << 1;
        QTest::newRow("redo cleared") << 2;
        QTest::newRow("manager destroyed") << 3;
    }
    void linkedActionGoneLeavesNoDanglingLink()
    {
        QFETCH(int, how);
        auto* m = new CGVUndoManager(20);
        add(*m, "a");
        GVPLinkUndoAction link(m);
        QVERIFY(link.GetAction());
        // Puts "a" on the redo side; cases 0 and 2 remove redoable actions and would not touch it
        // otherwise.
        m->Undo(1);
        switch (how) {
        case 0: add(*m, "b"); break;
        case 1: m->Clear(); break;
        case 2: m->ClearRedo(); break;
        default: delete m; m = nullptr; break;
        }
        QVERIFY(!link.GetAction());
        QVERIFY(link.GetComment().isEmpty());
        QCOMPARE(link.GetId(), 0);
        Target t;
        QCOMPARE(link.CanRepeat(t), 0);
        journal.clear();
        link.Undo();
        link.Redo();
        link.Repeat(t);
        QVERIFY(journal.isEmpty());
        delete m;
    }

    void twoLinksOnOneAction()
    {
        CGVUndoManager m(20);
        add(m, "a");
        auto* first = new GVPLinkUndoAction(&m);
        GVPLinkUndoAction second(&m);
        QCOMPARE(first->GetAction(), second.GetAction());
        // Deleting one link must not cancel the other's registration: Clear() still has to reset
        // the second.
        delete first;
        m.Clear();
        QVERIFY(!second.GetAction());
    }
};

QTEST_APPLESS_MAIN(tst_GVUndoManager)
#include "tst_gvundomanager.moc"
