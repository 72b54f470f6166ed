/*
 * Checks what the edit view reports as possible for a given marking, and what its delete, insert,
 * replace, page-carrying and layer commands do to the page lists and the undo stack. A test puts
 * shapes on the fixture's page, usually marks them through the view, runs a command and then looks
 * at list contents, marks and undo counts. Many tests also compare PageBytes taken before the
 * command with the bytes after Undo, so a restored page has to match byte for byte.
 */
#include "editviewkit.h"
#include "kernel/items/fany.h"
#include "kernel/items/gvpxitemset.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/model/gvlayer.h"
#include "kernel/model/gvlayeradmin.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvrectshape.h"

#include <QtTest/QtTest>

// The edit view's possibilities, its end of an undo group, deleting,
// inserting, carrying shapes to another page and the layer commands.
class tst_CGVEditView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void possibilities_data();
    void possibilities();
    void possibilitiesFollowMarkChanges();
    void deleteMarkedOverTwoLists();
    void deleteMarkedObjTitleAndUndo();
    void insertObjectOptions_data();
    void insertObjectOptions();
    void insertOnLockedLayerIsRefused();
    void replaceObject();
    void connectorRepairedAtOutermostEndUndoOnly();
    void connectorInsideSelectionKeepsItsEnds();
    void changeShapesPropActionIsOneClosedStep();
    void forceToAnotherPageIsUndoable();
    void insertNewLayer();
    void moveLayer();
    void unknownLayerNameChangesNothing();
    void deleteLayerEverywhere();

private:
    std::unique_ptr<MarkFixture> f;
};

void tst_CGVEditView::init()
{
    // Qt Test calls init() before each test function and before each data row, so marks, undo
    // steps and locked layers of one row cannot reach the next.
    f = std::make_unique<MarkFixture>();
}

void tst_CGVEditView::cleanup()
{
    f.reset();
}

// The scene numbers are cases of the switch in possibilities() and the query strings are keys of
// its map, so a new row needs both to exist there. Scene 0 has no case and falls to default, which
// leaves nothing marked.
void tst_CGVEditView::possibilities_data()
{
    QTest::addColumn<int>("scene");
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("expected");
    QTest::newRow("nothing marked: delete") << 0 << "delete" << false;
    QTest::newRow("connector attached at one end cannot move") << 1 << "move" << false;
    QTest::newRow("free connector can move") << 2 << "move" << true;
    // Scene 3 marks a rectangle together with a FillShape. There is one answer for the whole
    // marking, so the FillShape alone is enough to rule out free rotation, while rotation by 90
    // stays possible.
    QTest::newRow("rotation-free beside one that is not: free rotate") << 3 << "rotateFree" << false;
    QTest::newRow("rotation-free beside one that is not: rotate by 90") << 3 << "rotate90" << true;
    QTest::newRow("second one move-protected: rotate by 90") << 4 << "rotate90" << false;
    QTest::newRow("second one move-protected: mirror by 90") << 4 << "mirror90" << false;
    QTest::newRow("second one move-protected: free mirror") << 4 << "mirrorFree" << false;
    QTest::newRow("move-protected shape: protected") << 5 << "moveProtected" << true;
    QTest::newRow("move-protected shape: rotate by 90") << 5 << "rotate90" << false;
    QTest::newRow("move-protected shape: crook without contortion") << 5 << "crookNoContortion" << false;
    // Scenes 6 and 7 add no shapes, so the list is a, b, c at positions 0, 1, 2. c at 2 can go no
    // higher and a at 0 no lower.
    QTest::newRow("last shape of the list: to top") << 6 << "toTop" << false;
    QTest::newRow("last shape of the list: to bottom") << 6 << "toBtm" << true;
    QTest::newRow("first shape of the list: to bottom") << 7 << "toBtm" << false;
    QTest::newRow("first shape of the list: to top") << 7 << "toTop" << true;
    // With positions 0 and 2 marked, c is on top already but a still has the unmarked b above it,
    // so there is something to move. Scene 12 marks positions 0 and 1, which already fill the
    // bottom.
    QTest::newRow("first and last marked: to top") << 11 << "toTop" << true;
    QTest::newRow("two lowest marked: to bottom") << 12 << "toBtm" << false;
    QTest::newRow("two gradient shapes: gradient") << 8 << "gradient" << false;
    QTest::newRow("one gradient shape: gradient") << 9 << "gradient" << true;
    // Scene 15 gives a FillShape the same fill style item as the rectangles of scenes 8 and 9. The
    // answer is still no, so the kind of shape counts and not just its item.
    QTest::newRow("shape without gradients: gradient") << 15 << "gradient" << false;
    QTest::newRow("two shapes: transparence") << 8 << "transparence" << false;
    QTest::newRow("read-only view: delete") << 10 << "delete" << false;
    QTest::newRow("read-only view: group") << 10 << "ungroup" << false;
    QTest::newRow("read-only view: enter group") << 10 << "enterGroup" << true;
    QTest::newRow("group: ungroup") << 13 << "ungroup" << true;
    QTest::newRow("group: enter") << 13 << "enterGroup" << true;
    QTest::newRow("two shapes: group") << 8 << "group" << true;
    QTest::newRow("rectangle: corner radius") << 14 << "edgeRadius" << true;
    QTest::newRow("plain shape: corner radius") << 6 << "edgeRadius" << false;
}

void tst_CGVEditView::possibilities()
{
    QFETCH(int, scene);
    QFETCH(QString, query);
    QFETCH(bool, expected);
    CGVEditView& v = *f->view;
    // These three are present in every scene, and the insertion order fixes their list positions
    // at 0, 1 and 2. a and b overlap between 40 and 60 on both axes; c lies apart.
    auto* a = f->add<FillShape>(GVPRect(10, 10, 60, 60), 0xFF0000);
    auto* b = f->add<FillShape>(GVPRect(40, 40, 90, 90), 0x00FF00);
    auto* c = f->add<FillShape>(GVPRect(200, 10, 260, 60), 0x0000FF);
    const auto gradient = [](CGVDrawShape* s) { s->SetItem(XFillStyleItem(YPLXFillStyle(2))); };
    switch (scene) {
    case 1: v.MarkObj(f->add<ConnectorDouble>(GVPRect(60, 30, 200, 32), a, nullptr), f->pv); break;
    case 2: v.MarkObj(f->add<ConnectorDouble>(GVPRect(60, 30, 200, 32), nullptr, nullptr), f->pv); break;
    case 3:
    case 4: {
        auto* rect = f->add<CGVRectShape>();
        rect->NbcSetSnapRect(GVPRect(100, 100, 150, 150));
        v.MarkObj(rect, f->pv);
        v.MarkObj(a, f->pv);
        // Set after the marking and without a call to MarkListHasChanged(), so the later query has
        // to pick up the flag by itself.
        if (scene == 4)
            a->SetMoveProtect(1);
        break;
    }
    case 5: a->SetMoveProtect(1); v.MarkObj(a, f->pv); break;
    case 6: v.MarkObj(c, f->pv); break;
    case 7: v.MarkObj(a, f->pv); break;
    case 8:
    case 9: {
        auto* r1 = f->add<CGVRectShape>();
        r1->NbcSetSnapRect(GVPRect(100, 100, 150, 150));
        auto* r2 = f->add<CGVRectShape>();
        r2->NbcSetSnapRect(GVPRect(160, 100, 210, 150));
        gradient(r1);
        gradient(r2);
        v.MarkObj(r1, f->pv);
        if (scene == 8)
            v.MarkObj(r2, f->pv);
        break;
    }
    case 15: gradient(a); v.MarkObj(a, f->pv); break;
    case 10:
    case 13: {
        auto* group = new CGVGroupShape;
        group->GetSubList()->InsertObject(new FillShape(GVPRect(300, 200, 350, 250), 0));
        f->page->InsertObject(group);
        v.MarkObj(group, f->pv);
        if (scene == 10)
            f->vm.model->SetReadOnly(1);
        // Switching the model to read-only does not touch the marks, so the view is told by hand
        // that its state has to be taken anew. Scene 13 shares the call, which leaves its answers
        // as they were.
        v.MarkListHasChanged();
        break;
    }
    case 11: v.MarkObj(a, f->pv); v.MarkObj(c, f->pv); break;
    case 12: v.MarkObj(a, f->pv); v.MarkObj(b, f->pv); break;
    case 14: {
        auto* rect = f->add<CGVRectShape>();
        rect->NbcSetSnapRect(GVPRect(100, 100, 150, 150));
        v.MarkObj(rect, f->pv);
        break;
    }
    default: break;
    }
    // The lambdas fix the arguments: "rotate90" is IsRotateAllowed(1) and "rotateFree" is
    // IsRotateAllowed(0). Just the entry named by the row is called.
    const QMap<QString, std::function<bool()>> queries{
        { "delete", [&] { return v.IsDeleteMarkedObjPossible(); } },
        { "move", [&] { return v.IsMoveAllowed(); } },
        { "rotateFree", [&] { return v.IsRotateAllowed(0); } },
        { "rotate90", [&] { return v.IsRotateAllowed(1); } },
        { "mirrorFree", [&] { return v.IsMirrorAllowed(0, 0); } },
        { "mirror90", [&] { return v.IsMirrorAllowed(0, 1); } },
        { "moveProtected", [&] { return v.IsMoveProtected(); } },
        { "crookNoContortion", [&] { return v.IsCrookAllowed(1); } },
        { "toTop", [&] { return v.IsToTopPossible(); } },
        { "toBtm", [&] { return v.IsToBtmPossible(); } },
        { "gradient", [&] { return v.IsGradientAllowed(); } },
        { "transparence", [&] { return v.IsTransparenceAllowed(); } },
        { "ungroup", [&] { return v.IsUnGroupPossible(); } },
        { "enterGroup", [&] { return v.IsGroupEnterPossible(); } },
        { "group", [&] { return v.IsGroupPossible(); } },
        { "edgeRadius", [&] { return v.IsEdgeRadiusAllowed(); } },
    };
    // Without this check a misspelled query would yield a default-constructed std::function from
    // the const map, and calling that throws instead of naming the bad row.
    QVERIFY(queries.contains(query));
    QCOMPARE(queries[query](), expected);
}

// Asks one view the same question three times while the marking changes in between. An answer kept
// from an earlier call would fail the second or third check.
void tst_CGVEditView::possibilitiesFollowMarkChanges()
{
    auto* a = f->add<FillShape>(GVPRect(10, 10, 60, 60), 0xFF0000);
    QVERIFY(!f->view->IsDeleteMarkedObjPossible());
    f->view->MarkObj(a, f->pv);
    QVERIFY(f->view->IsDeleteMarkedObjPossible());
    f->view->UnmarkAllObj();
    QVERIFY(!f->view->IsDeleteMarkedObjPossible());
}

// The page holds a, b, c and the group; m0 and m1 sit in the group's own list. The marks alternate
// between the two lists and name c before a, so the deletion must cope with mixed lists and
// unsorted entries.
void tst_CGVEditView::deleteMarkedOverTwoLists()
{
    auto* a = f->add<FillShape>(GVPRect(10, 10, 60, 60), 0xFF0000);
    auto* b = f->add<FillShape>(GVPRect(70, 10, 120, 60), 0x00FF00);
    auto* c = f->add<FillShape>(GVPRect(130, 10, 180, 60), 0x0000FF);
    auto* group = new CGVGroupShape;
    auto* m0 = new FillShape(GVPRect(200, 100, 240, 140), 0x111111);
    auto* m1 = new FillShape(GVPRect(250, 100, 290, 140), 0x222222);
    group->GetSubList()->InsertObject(m0);
    group->GetSubList()->InsertObject(m1);
    f->page->InsertObject(group);
    const QByteArray before = PageBytes(f->page);
    GVPMarkList list;
    list.InsertEntry(GVPMark(c, f->pv));
    list.InsertEntry(GVPMark(m0, f->pv));
    list.InsertEntry(GVPMark(a, f->pv));
    list.InsertEntry(GVPMark(m1, f->pv));
    // Opened on the model but closed through the view's EndUndo(). The four removals fall into
    // this one group, hence the undo count of 1 below.
    f->vm.model->BegUndo(QStringLiteral("outer"));
    f->view->DeleteMarked(list);
    f->view->EndUndo();
    QCOMPARE(f->page->count(), 2UL);
    QCOMPARE(f->page->GetObj(0), static_cast<CGVDrawShape*>(b));
    QCOMPARE(group->GetSubList()->count(), 0UL);
    QCOMPARE(f->vm.model->GetUndoActionCount(), 1UL);
    f->vm.model->Undo();
    QCOMPARE(PageBytes(f->page), before);
    // Equal bytes do not prove equal objects. The pointer checks show that Undo puts the original
    // c and m1 back at their old positions rather than copies.
    QCOMPARE(f->page->GetObj(2), static_cast<CGVDrawShape*>(c));
    QCOMPARE(group->GetSubList()->GetObj(1), static_cast<CGVDrawShape*>(m1));
}

void tst_CGVEditView::deleteMarkedObjTitleAndUndo()
{
    auto* a = f->add<FillShape>(GVPRect(10, 10, 60, 60), 0xFF0000);
    f->add<FillShape>(GVPRect(70, 10, 120, 60), 0x00FF00);
    const QByteArray before = PageBytes(f->page);
    f->view->DeleteMarkedObj(); // nothing marked
    QCOMPARE(f->vm.model->GetUndoActionCount(), 0UL);
    f->view->MarkObj(a, f->pv);
    f->view->DeleteMarkedObj();
    QCOMPARE(LastUndoTitle(*f->vm.model), QStringLiteral("Delete Marked Obj"));
    QCOMPARE(f->view->GetMarkedObjCount(), 0u);
    QCOMPARE(f->page->count(), 1UL);
    const QByteArray after = PageBytes(f->page);
    f->vm.model->Undo();
    QCOMPARE(PageBytes(f->page), before);
    f->vm.model->Redo();
    QCOMPARE(PageBytes(f->page), after);
}

// markCount is the total after the insert, with one shape marked beforehand. Plain insertion
// replaces that mark (1), option 1 leaves it as the sole mark (1), and option 2 adds the new shape
// to it (2).
void tst_CGVEditView::insertObjectOptions_data()
{
    QTest::addColumn<uint>("options");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<int>("markCount");
    QTest::addColumn<bool>("defaultAttr");
    QTest::addColumn<int>("layer");
    QTest::newRow("plain: marked alone") << 0u << true << 1 << false << 0;
    QTest::newRow("1: not marked") << 1u << false << 1 << false << 0;
    QTest::newRow("2: added to the marks") << 2u << true << 2 << false << 0;
    QTest::newRow("4: view defaults") << 4u << true << 1 << true << 0;
    QTest::newRow("8: current layer") << 8u << true << 1 << false << 1;
    QTest::newRow("16: no notification") << 16u << true << 1 << false << 0;
}

void tst_CGVEditView::insertObjectOptions()
{
    QFETCH(uint, options);
    QFETCH(bool, marked);
    QFETCH(int, markCount);
    QFETCH(bool, defaultAttr);
    QFETCH(int, layer);
    auto* old = f->add<FillShape>(GVPRect(10, 10, 60, 60), 0xFF0000);
    f->view->MarkObj(old, f->pv);
    GVPXItemSet defaults(*f->vm.model->GetItemPool(), quint16(1000), quint16(1294));
    defaults.Put(XLineWidthItem(37));
    // SetAttributes() reaches the view defaults when nothing is marked; with old marked, the width
    // would go to old instead. So the mark is taken off for this call and put back for the mark
    // count.
    f->view->UnmarkAllObj();
    f->view->SetAttributes(defaults, 0); // nothing marked: the view defaults
    f->view->MarkObj(old, f->pv);
    f->view->SetActiveLayer(QStringLiteral("B"));
    // Drops whatever the preparation recorded, so that the count of 1 below stands for the
    // insertion alone.
    f->vm.model->ClearUndoBuffer();
    auto* shape = new CGVRectShape;
    shape->NbcSetSnapRect(GVPRect(100, 100, 150, 150));
    QCOMPARE(f->view->InsertObject(shape, f->pv, options), 1);
    QCOMPARE(f->page->GetObj(1), static_cast<CGVDrawShape*>(shape));
    QVERIFY(!shape->GetKeyId1().isEmpty());
    QCOMPARE(f->view->IsObjMarked(shape), marked);
    QCOMPARE(int(f->view->GetMarkedObjCount()), markCount);
    // The width 37 was put into the view defaults above, so finding it on the new shape tells
    // whether those defaults were applied.
    QCOMPARE(static_cast<const CGVCntInt32Item&>(shape->GetItem(1002)).GetValue() == 37, defaultAttr);
    QCOMPARE(int(shape->GetLayer()), layer);
    QCOMPARE(f->vm.model->GetUndoActionCount(), 1UL);
    f->vm.model->Undo();
    QCOMPARE(f->page->count(), 1UL);
}

// Option 8 sends the shape to the active layer B, which is locked in the page view that receives
// it. A refusal shows as return value 0, an unchanged page and no undo step.
void tst_CGVEditView::insertOnLockedLayerIsRefused()
{
    f->view->SetActiveLayer(QStringLiteral("B"));
    f->pv->SetLayerLocked(QStringLiteral("B"), 1);
    auto* shape = new FillShape(GVPRect(100, 100, 150, 150), 0x00FF00);
    QCOMPARE(f->view->InsertObject(shape, f->pv, 8), 0);
    QCOMPARE(f->page->count(), 0UL);
    QCOMPARE(f->vm.model->GetUndoActionCount(), 0UL);
}

// The new shape takes the list position of the old one, 0 here, and not the end of the list. With
// 1 as last argument it is marked afterwards.
void tst_CGVEditView::replaceObject()
{
    auto* a = f->add<FillShape>(GVPRect(10, 10, 60, 60), 0xFF0000);
    f->add<FillShape>(GVPRect(70, 10, 120, 60), 0x00FF00);
    const QByteArray before = PageBytes(f->page);
    auto* b = new FillShape(GVPRect(15, 15, 30, 30), 0x0000FF);
    f->view->ReplaceObject(a, f->pv, b, 1);
    QCOMPARE(f->page->GetObj(0), static_cast<CGVDrawShape*>(b));
    QVERIFY(f->view->IsObjMarked(b));
    f->vm.model->Undo();
    QCOMPARE(PageBytes(f->page), before);
}

// Both ends report that they no longer meet, but just end 1 is to be let go: its shape n2 is
// unmarked, whereas n1 moves along with the connector. The repair belongs to closing the outermost
// undo group, so two groups are opened to tell the levels apart.
void tst_CGVEditView::connectorRepairedAtOutermostEndUndoOnly()
{
    auto* n1 = f->add<FillShape>(GVPRect(10, 10, 60, 60), 0xFF0000);
    auto* n2 = f->add<FillShape>(GVPRect(200, 10, 250, 60), 0x00FF00);
    auto* e = f->add<ConnectorDouble>(GVPRect(60, 30, 200, 32), n1, n2);
    f->view->MarkObj(n1, f->pv);
    f->view->MarkObj(e, f->pv);
    e->m_bMeets[1] = 0; // end 1 lost its glue point on n2, which is not marked
    e->m_bMeets[0] = 0; // end 0's shape n1 is marked too: kept
    f->vm.model->BegUndo(QStringLiteral("outer"));
    f->vm.model->BegUndo(QStringLiteral("inner"));
    f->view->MoveMarkedObj(GVPSize(5, 0));
    f->view->EndUndo(); // inner: level 2
    // The move and the inner EndUndo() have both finished here, yet the connector is untouched
    // because the outer group is still open.
    QCOMPARE(e->m_nDisconnects[1], 0);
    f->view->EndUndo(); // outermost
    QCOMPARE(e->m_nDisconnects[1], 1);
    QCOMPARE(e->m_nDisconnects[0], 0);
    QCOMPARE(e->GetConnectedNode(0), static_cast<CGVDrawShape*>(n1));
    QCOMPARE(e->m_nTrackDirty, 1); // a marked edge of a marked node
    QCOMPARE(f->vm.model->GetUndoLevel(), quint16(0));
    Q_UNUSED(n2);
}

// First all three shapes are marked, so neither end is released although both report no contact.
// Then the connector alone is marked with both ends in contact, and again nothing is released.
void tst_CGVEditView::connectorInsideSelectionKeepsItsEnds()
{
    auto* n1 = f->add<FillShape>(GVPRect(10, 10, 60, 60), 0xFF0000);
    auto* n2 = f->add<FillShape>(GVPRect(200, 10, 250, 60), 0x00FF00);
    auto* e = f->add<ConnectorDouble>(GVPRect(60, 30, 200, 32), n1, n2);
    e->m_bMeets[0] = e->m_bMeets[1] = 0;
    f->view->MarkAllObj();
    f->view->MoveMarkedObj(GVPSize(0, 7));
    QCOMPARE(e->m_nDisconnects[0] + e->m_nDisconnects[1], 0);
    // Deleting the node leaves a still-met connector attached.
    f->view->UnmarkAllObj();
    e->m_bMeets[0] = e->m_bMeets[1] = 1;
    f->view->MarkObj(e, f->pv);
    f->view->MoveMarkedObj(GVPSize(0, 7));
    QCOMPARE(e->m_nDisconnects[0] + e->m_nDisconnects[1], 0);
}

// The shapes are passed as a list and nothing is marked. The number 1002 makes the text land in
// GetKeyId1() here, while insertObjectOptions() passes the same number to GetItem(); the two uses
// must not be confused.
void tst_CGVEditView::changeShapesPropActionIsOneClosedStep()
{
    auto* a = f->add<FillShape>(GVPRect(10, 10, 60, 60), 0xFF0000);
    auto* b = f->add<FillShape>(GVPRect(70, 10, 120, 60), 0x00FF00);
    const QByteArray before = PageBytes(f->page);
    FANY value(QStringLiteral("pump"));
    f->view->ChangeShapesPropAction({ a, b }, value, 1002);
    QCOMPARE(f->vm.model->GetUndoLevel(), quint16(0));
    QCOMPARE(f->vm.model->GetUndoActionCount(), 1UL);
    QCOMPARE(a->GetKeyId1(), QStringLiteral("pump"));
    f->vm.model->Undo();
    QCOMPARE(PageBytes(f->page), before);
}

// Moving and carrying are separate undo steps, so two Undo calls lead back to the start and two
// Redo calls lead forward again.
void tst_CGVEditView::forceToAnotherPageIsUndoable()
{
    CGVPage* second = f->vm.addPage(400, 300);
    CGVPageView* pv2 = f->view->ShowPage(second, GVPPoint(0, 400));
    auto* a = f->add<FillShape>(GVPRect(10, 10, 60, 60), 0xFF0000);
    auto* b = f->add<FillShape>(GVPRect(100, 10, 160, 60), 0x00FF00);
    f->view->MarkObj(a, f->pv);
    const QByteArray page1 = PageBytes(f->page);
    const QByteArray page2 = PageBytes(second);
    // A drag moves the shape below the first page, onto the second.
    f->view->MoveMarkedObj(GVPSize(0, 420));
    const unsigned long steps = f->vm.model->GetUndoActionCount();
    f->view->ForceMarkedObjToAnotherPage();
    QCOMPARE(f->page->count(), 1UL);
    QCOMPARE(second->count(), 1UL);
    // After the move, a lies at y 430 to 480 in the view. The second page is shown at y 400, so in
    // that page's own coordinates it lies at 30 to 80, and x stays as it was.
    QCOMPARE(a->GetSnapRect(), GVPRect(10, 30, 60, 80));
    QCOMPARE(f->view->GetMarkList().GetMark(0)->GetPageView(), pv2);
    QCOMPARE(f->vm.model->GetUndoActionCount(), steps + 1);
    const QByteArray moved1 = PageBytes(f->page);
    const QByteArray moved2 = PageBytes(second);
    f->vm.model->Undo(); // the carry
    f->vm.model->Undo(); // the move
    QCOMPARE(PageBytes(f->page), page1);
    QCOMPARE(PageBytes(second), page2);
    QCOMPARE(f->page->GetObj(0), static_cast<CGVDrawShape*>(a));
    f->vm.model->Redo();
    f->vm.model->Redo();
    QCOMPARE(PageBytes(f->page), moved1);
    QCOMPARE(PageBytes(second), moved2);
    // Nothing leaves its page: nothing recorded.
    f->view->UnmarkAllObj();
    // b still lies on the first page, so the command has nothing to carry and must not leave an
    // empty step.
    f->view->MarkObj(b, f->pv);
    const unsigned long n = f->vm.model->GetUndoActionCount();
    f->view->ForceMarkedObjToAnotherPage();
    QCOMPARE(f->vm.model->GetUndoActionCount(), n);
}

// Position 0xFFFF is past the end and appends: with n layers before, the new one is found at
// position n. A position inside the range, 1 here, is taken as given.
void tst_CGVEditView::insertNewLayer()
{
    CGVLayerAdmin& admin = f->vm.model->GetLayerAdmin();
    const quint16 n = admin.GetLayerCount();
    CGVLayer* layer = f->view->InsertNewLayer(QStringLiteral("Z"), 0xFFFF);
    QVERIFY(layer);
    QCOMPARE(admin.GetLayerPos(layer), n);
    QCOMPARE(admin.GetLayerCount(), quint16(n + 1));
    f->vm.model->Undo();
    QCOMPARE(admin.GetLayerCount(), n);
    QVERIFY(!admin.GetLayer(QStringLiteral("Z")));
    f->view->InsertNewLayer(QStringLiteral("Y"), 1);
    // The cast selects the lookup by position; a QString selects the one by name.
    QCOMPARE(admin.GetLayer(quint16(1))->GetName(), QStringLiteral("Y"));
}

void tst_CGVEditView::moveLayer()
{
    CGVLayerAdmin& admin = f->vm.model->GetLayerAdmin();
    f->view->MoveLayer(QStringLiteral("A"), 2);
    QCOMPARE(admin.GetLayer(quint16(2))->GetName(), QStringLiteral("A"));
    f->vm.model->Undo();
    QCOMPARE(admin.GetLayer(quint16(0))->GetName(), QStringLiteral("A"));
}

void tst_CGVEditView::unknownLayerNameChangesNothing()
{
    CGVLayerAdmin& admin = f->vm.model->GetLayerAdmin();
    const quint16 n = admin.GetLayerCount();
    f->view->MoveLayer(QStringLiteral("nope"), 0);
    f->view->DeleteLayer(QStringLiteral("nope"));
    QCOMPARE(admin.GetLayerCount(), n);
    QCOMPARE(f->vm.model->GetUndoActionCount(), 0UL);
}

// Layer 1 is B, and the last argument of fill() and of the FillShape constructor places a shape on
// it. The pages and groups mix shapes of B and of layer 0, so the test shows what is removed, what
// stays and that one Undo brings back both pages and the layer.
void tst_CGVEditView::deleteLayerEverywhere()
{
    CGVPage* master = f->vm.addPage(400, 300, 0xFFFFFF, true);
    ViewModel::fill(master, GVPRect(0, 0, 10, 10), 0, 1);
    ViewModel::fill(master, GVPRect(0, 0, 10, 10), 0, 0);
    ViewModel::fill(f->page, GVPRect(10, 10, 60, 60), 0, 1);
    ViewModel::fill(f->page, GVPRect(70, 10, 90, 60), 0, 0);
    auto* whole = new CGVGroupShape; // every member on B: goes whole
    whole->GetSubList()->InsertObject(new FillShape(GVPRect(100, 100, 110, 110), 0, 1));
    whole->GetSubList()->InsertObject(new FillShape(GVPRect(120, 100, 130, 110), 0, 1));
    f->page->InsertObject(whole);
    auto* mixed = new CGVGroupShape; // one member on B: only it goes
    mixed->GetSubList()->InsertObject(new FillShape(GVPRect(200, 100, 210, 110), 0, 1));
    mixed->GetSubList()->InsertObject(new FillShape(GVPRect(220, 100, 230, 110), 0, 0));
    f->page->InsertObject(mixed);
    f->page->InsertObject(new CGVGroupShape); // empty: lies on every layer
    const QByteArray pageBefore = PageBytes(f->page);
    const QByteArray masterBefore = PageBytes(master);
    CGVLayerAdmin& admin = f->vm.model->GetLayerAdmin();
    const quint16 n = admin.GetLayerCount();

    f->view->DeleteLayer(QStringLiteral("B"));
    QCOMPARE(LastUndoTitle(*f->vm.model), QStringLiteral("Delete Layer"));
    QCOMPARE(admin.GetLayerCount(), quint16(n - 1));
    QCOMPARE(master->count(), 1UL);
    // Five objects were on the page. The fill on B, the group wholly on B and the empty group are
    // gone; the fill on layer 0 and the mixed group remain, the latter with one member.
    QCOMPARE(f->page->count(), 2UL);
    QCOMPARE(f->page->GetObj(1), static_cast<CGVDrawShape*>(mixed));
    QCOMPARE(mixed->GetSubList()->count(), 1UL);
    QCOMPARE(int(mixed->GetSubList()->GetObj(0)->GetLayer()), 0);

    f->vm.model->Undo();
    QCOMPARE(admin.GetLayerCount(), n);
    QCOMPARE(admin.GetLayer(quint16(1))->GetName(), QStringLiteral("B"));
    QCOMPARE(PageBytes(f->page), pageBefore);
    QCOMPARE(PageBytes(master), masterBefore);
}

QTEST_MAIN(tst_CGVEditView)
#include "tst_gveditview.moc"
