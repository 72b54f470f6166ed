/*
 * Checks how CGVDataModel copies, moves and merges pages, and how the undo actions for pages,
 * master page references and layers reverse and repeat a step. The helpers fill a model with named
 * pages and boil its state down to short strings or number lists, which are compared after the
 * operation, after Undo and after Redo. The first tests go through the model's own undo list,
 * while the later ones build single actions by hand and change the model themselves. An action may
 * own a page or layer while that is out of the model, so the order of change, undo, redo and
 * delete matters.
 */
#include "kernel/items/gvundolayer.h"
#include "kernel/items/gvundopage.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvlayer.h"
#include "kernel/model/gvlayeradmin.h"
#include "kernel/model/gvpage.h"
#include "kernel/view/gvdrawview.h"

#include <QtTest/QtTest>

namespace {

// Appends the page and then adds its references in the given order. The numbers need not exist in
// the model: descriptorActions uses 3 and 4 without any master page.
CGVPage* addPage(CGVDataModel& m, const QString& name, QList<int> masters = {})
{
    CGVPage* p = m.AllocPage(0);
    p->SetName(name);
    m.InsertPage(p);
    for (int n : masters)
        p->InsertMasterPage(quint16(n));
    return p;
}

// Master pages sit in a list of their own, so their numbers start at 0 independently of the
// ordinary pages.
CGVPage* addMaster(CGVDataModel& m, const QString& name)
{
    CGVPage* p = m.AllocPage(1);
    p->SetName(name);
    m.InsertMasterPage(p);
    return p;
}

// An unnamed page leaves an empty place, so "P0,P1," means three pages. No page and one unnamed
// page both give an empty string, and the count has to tell them apart.
QString names(const CGVDataModel& m)
{
    QStringList out;
    for (quint16 i = 0; i < m.GetPageCount(); ++i)
        out << m.GetPage(i)->GetName();
    return out.join(',');
}

QString masterNames(const CGVDataModel& m)
{
    QStringList out;
    for (quint16 i = 0; i < m.GetMasterPageCount(); ++i)
        out << m.GetMasterPage(i)->GetName();
    return out.join(',');
}

// Keeps the descriptor order and duplicates, so a page may give 1, 0, 1.
QList<int> refs(const CGVPage* p)
{
    QList<int> out;
    for (quint16 i = 0; i < p->GetMasterPageCount(); ++i)
        out << p->GetMasterPageNum(i);
    return out;
}

// A repeat target that is not a draw view, for checking the title an action gives in that case.
class Target : public CGVRepeatTarget
{
};

} // namespace

class tst_GVPageCopy : public QObject
{
    Q_OBJECT

private slots:
    void copyPagesAppendsClone()
    {
        CGVDataModel m;
        addPage(m, "P0");
        addPage(m, "P1");
        // The arguments are first page, last page, target position, undo and move. Position 5 lies
        // past the two pages, so the clone is appended.
        m.CopyPages(0, 0, 5, 1, 0);
        QCOMPARE(m.GetPageCount(), quint16(3));
        // The trailing comma stands for the clone, which has no name.
        QCOMPARE(names(m), QStringLiteral("P0,P1,"));
        QVERIFY(m.GetPage(2) != m.GetPage(0));
        QCOMPARE(m.GetUndoActionCount(), 1ul);
        // The copy is recorded as one group, however many pages it covers, so the cast is valid
        // here and a single Undo takes the whole copy back.
        auto* group = static_cast<CGVUndoGroup*>(m.GetUndoAction(0));
        QCOMPARE(group->GetComment(), QStringLiteral("Copy Pages"));
        QCOMPARE(group->GetActionCount(), 1ul);
        QCOMPARE(group->GetAction(0)->GetComment(), QStringLiteral("Undo Copy page"));
        Target t;
        QCOMPARE(group->GetAction(0)->GetRepeatComment(t), QStringLiteral("Undo"));
        // Repeat titles are a draw view's.
        CGVDrawView view(&m);
        QCOMPARE(group->GetAction(0)->GetRepeatComment(view), QStringLiteral("Redo Copy page"));
        m.Undo();
        QCOMPARE(m.GetPageCount(), quint16(2));
        m.Redo();
        QCOMPARE(m.GetPageCount(), quint16(3));
    }

    void copyPagesMovesBackwards()
    {
        CGVDataModel m;
        addPage(m, "P0");
        addPage(m, "P1");
        addPage(m, "P2");
        // The range runs from 2 down to 0 and the pages land in that order, which reverses the
        // model. With undo switched off nothing may be recorded.
        m.CopyPages(2, 0, 0, 0, 1);
        QCOMPARE(names(m), QStringLiteral("P2,P1,P0"));
        QCOMPARE(m.GetUndoActionCount(), 0ul);
    }

    void moveUndoRestoresOrder()
    {
        CGVDataModel m;
        addPage(m, "P0");
        addPage(m, "P1");
        addPage(m, "P2");
        // Position 3 is counted before the pages leave their places and lies behind P2, so P0 and
        // P1 end up after it with their order kept.
        m.CopyPages(0, 1, 3, 1, 1);
        QCOMPARE(names(m), QStringLiteral("P2,P0,P1"));
        m.Undo();
        QCOMPARE(names(m), QStringLiteral("P0,P1,P2"));
        m.Redo();
        QCOMPARE(names(m), QStringLiteral("P2,P0,P1"));
    }

    void copyPagesWithoutPages()
    {
        CGVDataModel m;
        // A range in an empty model is no error, and it must not leave an empty undo group behind.
        m.CopyPages(0, 3, 0, 1, 0);
        QCOMPARE(m.GetPageCount(), quint16(0));
        QCOMPARE(m.GetUndoActionCount(), 0ul);
    }

    void mergeTakesNeededMasters()
    {
        CGVDataModel src;
        addMaster(src, "SM0");
        addMaster(src, "SM1");
        // Both pages use master page 1 and none uses 0, so SM1 is the only one that has to come
        // along, and only once.
        addPage(src, "S0", { 1 });
        addPage(src, "S1", { 1 });
        CGVDataModel dst;
        addMaster(dst, "DM0");
        addMaster(dst, "DM1");
        addPage(dst, "D0", { 0 });
        // The arguments after the range are target position, take master pages, take all of them,
        // undo, and keep the source. Here the source gives its pages away.
        dst.Merge(src, 0, 1, 5, 1, 0, 1, 0);
        QCOMPARE(names(dst), QStringLiteral("D0,S0,S1"));
        QCOMPARE(masterNames(dst), QStringLiteral("DM0,DM1,SM1"));
        // SM1 was number 1 in the source and lands behind DM0 and DM1 as number 2, so the
        // references are rewritten from 1 to 2.
        QCOMPARE(refs(dst.GetPage(1)), QList<int>{ 2 });
        QCOMPARE(refs(dst.GetPage(2)), QList<int>{ 2 });
        QCOMPARE(refs(dst.GetPage(0)), QList<int>{ 0 });
        QCOMPARE(src.GetPageCount(), quint16(0));
        // A master page that no merged page needs stays in the source.
        QCOMPARE(masterNames(src), QStringLiteral("SM0"));
        QCOMPARE(dst.GetPage(1)->GetModel(), &dst);

        // Undo takes the pages and the master page out again and restores
        // the references; redo brings them back.
        dst.Undo();
        QCOMPARE(names(dst), QStringLiteral("D0"));
        QCOMPARE(masterNames(dst), QStringLiteral("DM0,DM1"));
        dst.Redo();
        QCOMPARE(names(dst), QStringLiteral("D0,S0,S1"));
        QCOMPARE(masterNames(dst), QStringLiteral("DM0,DM1,SM1"));
        QCOMPARE(refs(dst.GetPage(1)), QList<int>{ 2 });
    }

    // Every page merged with master pages refers afterwards to the master
    // pages it referred to in the source, however many come along; undo
    // and redo keep it so. The master pages are told apart by their widths.
    void mergeKeepsEveryMasterReference_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<bool>("allMasters");
        QTest::addColumn<bool>("sourceStays");
        QTest::addColumn<QString>("mastersAfter");
        QTest::addColumn<QString>("refsAfter");
        // Source pages: S0 -> {0}, S1 -> {2}, S2 -> {1, 2}, S3 -> {2}.
        QTest::newRow("three needed, taken") << 0 << 2 << false << false << "900,100,101,102" << "1|3|2,3";
        QTest::newRow("three needed, cloned") << 0 << 2 << false << true << "900,100,101,102" << "1|3|2,3";
        // Source master 1 is not needed and stays behind, so 0 becomes 1 and 2 also becomes 2.
        // Adding a fixed offset to the old numbers would give 3 for S1.
        QTest::newRow("two of three needed") << 0 << 1 << false << false << "900,100,102" << "1|2";
        // Counting down puts S1 in front of S0, so their references appear in the opposite order.
        QTest::newRow("two needed, counting down") << 1 << 0 << false << true << "900,100,102" << "2|1";
        QTest::newRow("one needed") << 3 << 3 << false << false << "900,102" << "1";
        // The page needs only source master 2, but all three are taken, so its reference becomes 3
        // instead of the 1 in the row above.
        QTest::newRow("all masters, one page") << 3 << 3 << true << true << "900,100,101,102" << "3";
    }
    void mergeKeepsEveryMasterReference()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(bool, allMasters);
        QFETCH(bool, sourceStays);
        QFETCH(QString, mastersAfter);
        QFETCH(QString, refsAfter);
        CGVDataModel src;
        // Widths of 100, 101 and 102 identify the master pages because clones lose their names.
        for (int i = 0; i < 3; ++i)
            addMaster(src, QStringLiteral("SM%1").arg(i))->SetSize(GVPSize(100 + i, 50));
        addPage(src, "S0", { 0 });
        addPage(src, "S1", { 2 });
        addPage(src, "S2", { 1, 2 });
        addPage(src, "S3", { 2 });
        CGVDataModel dst;
        addMaster(dst, "DM0")->SetSize(GVPSize(900, 50));
        addPage(dst, "D0", { 0 });
        const auto widths = [&dst] {
            QStringList out;
            for (quint16 i = 0; i < dst.GetMasterPageCount(); ++i)
                out << QString::number(dst.GetMasterPage(i)->GetWdt());
            return out.join(',');
        };
        // The inserted pages' references and what they point at.
        const auto merged = [&dst, first, last] {
            QStringList out;
            // The range may count down, so the number of pages comes from the distance: 1 to 0
            // gives two. They start at page 1, behind D0.
            for (int k = 0; k <= qAbs(first - last); ++k) {
                QStringList one;
                for (const int r : refs(dst.GetPage(quint16(1 + k))))
                    one << QString::number(r);
                out << one.join(',');
            }
            return out.join('|');
        };
        dst.Merge(src, quint16(first), quint16(last), 5, 1, allMasters, 1, sourceStays);
        QCOMPARE(widths(), mastersAfter);
        QCOMPARE(merged(), refsAfter);
        // New master pages are appended behind the existing one, so D0's reference must not move.
        QCOMPARE(refs(dst.GetPage(0)), QList<int>{ 0 });
        // Taken master pages leave the source; one width in the list is our own.
        QCOMPARE(src.GetMasterPageCount(), quint16(sourceStays ? 3 : 3 - mastersAfter.count(',')));

        dst.Undo();
        QCOMPARE(widths(), QStringLiteral("900"));
        QCOMPARE(dst.GetPageCount(), quint16(1));
        QCOMPARE(refs(dst.GetPage(0)), QList<int>{ 0 });
        // The redo has to bring back the rewritten references too, not just the pages and master
        // pages.
        dst.Redo();
        QCOMPARE(widths(), mastersAfter);
        QCOMPARE(merged(), refsAfter);
    }

    void mergeWithoutMastersDropsReferences()
    {
        CGVDataModel src;
        addMaster(src, "SM0");
        addMaster(src, "SM1");
        // Reference 2 points past the source's two master pages; the merge must cope with it and
        // leave it as it is in the source.
        addPage(src, "S0", { 0, 1, 2 });
        CGVDataModel dst;
        addMaster(dst, "DM0");
        dst.Merge(src, 0, 0, 0, 0, 0, 0, 1);
        // Clones keep no name.
        QCOMPARE(dst.GetPageCount(), quint16(1));
        // The target has one master page, so reference 0 stays and now means DM0, while 1 and 2
        // have nothing to point at and are dropped.
        QCOMPARE(refs(dst.GetPage(0)), QList<int>{ 0 });
        // The source stays whole.
        QCOMPARE(names(src), QStringLiteral("S0"));
        // The extra parentheses keep the commas in the braces from being read as separators
        // between macro arguments.
        QCOMPARE(refs(src.GetPage(0)), (QList<int>{ 0, 1, 2 }));
    }

    void mergeWithItselfCopies()
    {
        CGVDataModel m;
        addPage(m, "P0");
        addPage(m, "P1");
        // Source and target are the same model, so P1 is cloned to the front and the original
        // stays. The copy has no name, hence the leading comma.
        m.Merge(m, 1, 1, 0, 1, 1, 0, 1);
        QCOMPARE(names(m), QStringLiteral(",P0,P1"));
        QCOMPARE(m.GetPage(0)->GetModel(), &m);
    }

    // ---- the actions ----

    void newPageOwnershipFollowsUndo()
    {
        // Ends the action's life in three states: not undone, undone, and undone then redone. In
        // each of them exactly one side, model or action, may be left to free the page.
        for (int finalState = 0; finalState < 3; ++finalState) {
            CGVDataModel m;
            addPage(m, "P0");
            CGVPage* p = addPage(m, "P1");
            // Built after the page went into the model, since it describes a step already done;
            // the model still owns the page.
            auto* a = new CGVUndoNewPage(*p);
            QCOMPARE(a->OwnsPage(), 0);
            if (finalState >= 1) {
                a->Undo();
                QCOMPARE(a->OwnsPage(), 1);
                QCOMPARE(m.GetPageCount(), quint16(1));
                a->Undo(); // a second step does nothing
                QCOMPARE(m.GetPageCount(), quint16(1));
            }
            if (finalState == 2) {
                a->Redo();
                QCOMPARE(a->OwnsPage(), 0);
                QCOMPARE(m.GetPage(1), p);
            }
            delete a; // frees the page only while it is out of the model
        }
    }

    void setPageNumUndo()
    {
        CGVDataModel m;
        addPage(m, "P0");
        addPage(m, "P1");
        CGVPage* p = addPage(m, "P2");
        // The move is made first, and the action is then told the old position 2 and the new
        // position 0.
        m.MovePage(2, 0);
        CGVUndoSetPageNum a(*p, 2, 0);
        a.Undo();
        QCOMPARE(names(m), QStringLiteral("P0,P1,P2"));
        a.Redo();
        QCOMPARE(names(m), QStringLiteral("P2,P0,P1"));
        QCOMPARE(a.GetComment(), QStringLiteral("Set Page Number"));
    }

    void deletingMasterRecordsDescriptorsHighestFirst()
    {
        CGVDataModel m;
        addMaster(m, "M0");
        CGVPage* master = addMaster(m, "M1");
        CGVPage* page = addPage(m, "P", { 1, 0, 1 });
        // Has to be built before the master page is removed, because the removal drops the very
        // descriptors it must record.
        auto* del = new CGVUndoDelPage(*master);
        QVERIFY(del->GetDescriptorGroup());
        // The page refers to master page 1 at positions 0 and 2. Dropping position 2 first leaves
        // 0 valid, whereas dropping 0 first would shift the other to position 1.
        QCOMPARE(del->GetDescriptorGroup()->GetActionCount(), 2ul);
        QCOMPARE(del->OwnsPage(), 1);
        m.RemoveMasterPage(1);
        QCOMPARE(refs(page), QList<int>{ 0 });
        del->Undo();
        QCOMPARE(del->OwnsPage(), 0);
        QCOMPARE(masterNames(m), QStringLiteral("M0,M1"));
        // All three references must return to their old places, including the 0 between the two
        // restored ones.
        QCOMPARE(refs(page), (QList<int>{ 1, 0, 1 }));
        del->Redo();
        QCOMPARE(masterNames(m), QStringLiteral("M0"));
        QCOMPARE(refs(page), QList<int>{ 0 });
        QCOMPARE(del->GetComment(), QStringLiteral("Undo Delete Page"));
        delete del; // owns the master page again
    }

    void descriptorActions()
    {
        CGVDataModel m;
        // The actions below share this page and build on each other: the references go from 3, 4
        // to 4, then 4, 7, then 7, 4 and finally 9, 4.
        CGVPage* page = addPage(m, "P", { 3, 4 });
        // Created before the removal, while the descriptor it has to put back is still at position
        // 0.
        CGVUndoPageRemoveMasterPage rem(*page, 0);
        page->RemoveMasterPage(0);
        rem.Undo();
        QCOMPARE(refs(page), (QList<int>{ 3, 4 }));
        rem.Redo();
        QCOMPARE(refs(page), QList<int>{ 4 });

        page->InsertMasterPage(7, 1);
        // Created after the insertion, when position 1 holds the descriptor that the undo will
        // take out.
        CGVUndoPageInsertMasterPage ins(*page, 1);
        ins.Undo();
        QCOMPARE(refs(page), QList<int>{ 4 });
        ins.Redo();
        QCOMPARE(refs(page), (QList<int>{ 4, 7 }));

        CGVUndoPageMoveMasterPage mov(*page, 0);
        // The constructor takes only the old position, so the target is set separately, before the
        // first Undo.
        mov.m_nNewMasterDescriptorNum = 1;
        page->MoveMasterPage(0, 1);
        mov.Undo();
        QCOMPARE(refs(page), (QList<int>{ 4, 7 }));
        mov.Redo();
        QCOMPARE(refs(page), (QList<int>{ 7, 4 }));

        // Created before the number is changed, so that it can remember the 7.
        CGVUndoPageChangeMasterPage chg(*page, 0);
        page->SetMasterPageNum(9, 0);
        chg.Undo();
        QCOMPARE(refs(page), (QList<int>{ 7, 4 }));
        page->SetMasterPageNum(8, 0);
        chg.Undo(); // keeps 9, the value at the first undo, for the redo
        chg.Redo();
        QCOMPARE(refs(page), (QList<int>{ 9, 4 }));
        QCOMPARE(chg.GetComment(), QStringLiteral("Undo Change Master page"));
    }

    void layerActions()
    {
        CGVDataModel m;
        CGVLayerAdmin& admin = m.GetLayerAdmin();
        admin.NewLayer("A");
        CGVLayer* b = admin.NewLayer("B");
        admin.NewLayer("C");
        {
            // Describes layer B, which is already at position 1. The block has to end with B back
            // in place, because the next one works on the same layer.
            CGVUndoNewLayer a(1, admin, m);
            a.Undo();
            QCOMPARE(a.m_bItsMine, 1);
            QCOMPARE(admin.GetLayerCount(), quint16(2));
            a.Redo();
            QCOMPARE(admin.GetLayer(1), b);
            QCOMPARE(b->GetModel(), &m);
        }
        {
            auto* del = new CGVUndoDelLayer(1, admin, m);
            // The test removes the layer itself, so it also has to record by hand that the action
            // now owns it. Undo gives it back and clears the flag.
            del->m_bItsMine = 1;
            admin.RemoveLayer(1);
            del->Undo();
            QCOMPARE(admin.GetLayer(1), b);
            QCOMPARE(del->m_bItsMine, 0);
            del->Redo();
            QCOMPARE(admin.GetLayerCount(), quint16(2));
            delete del; // deletes B
        }
        {
            // A and C are left at this point. The action is told the old position 0 and the new
            // position 1, and the move itself follows.
            CGVUndoMoveLayer mv(0, admin, m, 1);
            admin.MoveLayer(quint16(0), quint16(1));
            QCOMPARE(admin.GetLayer(1)->GetName(), QStringLiteral("A"));
            mv.Undo();
            QCOMPARE(admin.GetLayer(0)->GetName(), QStringLiteral("A"));
            mv.Redo();
            QCOMPARE(admin.GetLayer(1)->GetName(), QStringLiteral("A"));
            QCOMPARE(mv.GetComment(), QStringLiteral("Undo Move Layer"));
        }
    }

    // The titles are read while the table is built, so the rows hold plain strings and nothing
    // refers to the local model once this method returns.
    void titles_data()
    {
        QTest::addColumn<QString>("got");
        QTest::addColumn<QString>("want");
        CGVDataModel m;
        CGVPage* p = addPage(m, "P");
        m.GetLayerAdmin().NewLayer("L");
        // GetRepeatComment gives its redo titles to a draw view, so a plain repeat target would
        // not do here.
        CGVDrawView t(&m);
        QTest::newRow("new page") << CGVUndoNewPage(*p).GetComment() << "Undo New Page";
        QTest::newRow("new page redo") << CGVUndoNewPage(*p).GetRepeatComment(t) << "Redo";
        QTest::newRow("new layer") << CGVUndoNewLayer(0, m.GetLayerAdmin(), m).GetComment() << "Undo New Layer";
        QTest::newRow("del layer") << CGVUndoDelLayer(0, m.GetLayerAdmin(), m).GetComment() << "Undo Delete Layer";
        QTest::newRow("ins master") << CGVUndoPageInsertMasterPage(*p, 0).GetComment() << "Undo Insert Master page";
        QTest::newRow("rem master") << CGVUndoPageRemoveMasterPage(*p, 0).GetComment() << "Undo Remove Master page";
        QTest::newRow("mov master") << CGVUndoPageMoveMasterPage(*p, 0).GetComment() << "Undo Move Master page";
        // The base action has no title of its own.
        QTest::newRow("base") << CGVUndoPage(*p).GetComment() << "";
    }
    void titles()
    {
        QFETCH(QString, got);
        QFETCH(QString, want);
        QCOMPARE(got, want);
    }
};

// Defines a main function, so this source is built as a test program apart from tst_gvpage.cpp,
// which has its own.
QTEST_MAIN(tst_GVPageCopy)
#include "tst_gvpagecopy.moc"
