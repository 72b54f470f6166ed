/*
 * Checks the undo actions for shapes, from deleting, grouping and replacing to changes of
 * geometry, attributes, text and names. A typical test builds a page of three instance-counted
 * shapes in a model, makes an action, changes a shape, hands the action to the model and steps
 * back and forth with Undo() and Redo(). Actions that restore an old state are made before the
 * change, because they record it at construction. Delete, new and replace actions own a shape
 * while it is off the page, and clearing the undo buffer has to free it exactly once; the instance
 * counter proves that.
 */
#include "kernel/items/baseproperties.h"
#include "kernel/items/gvpxitemset.h"
#include "kernel/items/gvundoobjlist.h"
#include "kernel/items/xnameditems.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvhint.h"
#include "kernel/model/gvpage.h"
#include "kernel/painter/gvxtextparaobject.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shape/gvpobjgeodata.h"

#include "kernel/shapes/gvgroupshape.h"
#include "tests/kernel/shape/sublistgroup.h"

#include <QtTest/QtTest>

using namespace yplx::properties;

namespace {

// A shape with attribute items that counts its instances, so that leaks and
// double deletes show.
class CountedShape : public CGVDrawShape
{
public:
    explicit CountedShape(const GVPRect& rect = GVPRect(10, 20, 110, 70))
    {
        NbcSetSnapRect(rect);
        ++s_nAlive;
    }
    ~CountedShape() override { --s_nAlive; }
    BaseProperties* CreateObjectSpecificProperties() override { return new AttributeProperties(*this); }
    static int s_nAlive;
};

int CountedShape::s_nAlive = 0;

// A text shape: keeps the text object it is given.
class TextShape : public CountedShape
{
public:
    // The shape owns its text, including one handed in by an undo action.
    ~TextShape() override { delete m_pText; }
    GVXTextParaObject* GetGVXTextParaObject() const override { return m_pText; }
    // Null is allowed and leaves the shape without text. The old text dies here, so pointers to it
    // fetched earlier become invalid, and the new one must be a different object.
    void NbcSetGVXTextParaObject(GVXTextParaObject* text) override
    {
        delete m_pText;
        m_pText = text;
    }
    GVXTextParaObject* m_pText = nullptr;
};

// A group whose members follow it into a model.
class GroupShape : public SubListGroup<CountedShape>
{
public:
    void SetModel(CGVDataModel* model) override
    {
        CGVDrawShape::SetModel(model);
        for (unsigned long i = 0; i < m_list.count(); ++i)
            m_list.GetObj(i)->SetModel(model);
    }
};

// Logs its tag whenever its geometry is put back.
QStringList* g_pGeoLog = nullptr;

class TaggedShape : public CountedShape
{
public:
    TaggedShape(const QString& tag, const GVPRect& rect)
        : CountedShape(rect)
        , m_strTag(tag)
    {
    }
    // Logging is off while g_pGeoLog is null. The base call still does the real restore, so
    // results can be checked along with the order.
    void RestGeoData(const GVPObjGeoData& geo) override
    {
        if (g_pGeoLog)
            *g_pGeoLog << m_strTag;
        CGVDrawShape::RestGeoData(geo);
    }
    QString m_strTag;
};

// A shape whose attributes decide its snap rectangle.
class SizedByItemsShape : public CountedShape
{
public:
    // Applying attributes overwrites the snap rectangle with a fixed one, so an undo action that
    // sets items has to put the rectangle back afterwards.
    void SetItemSet(const GVPXItemSet& set) override
    {
        CGVDrawShape::SetItemSet(set);
        NbcSetSnapRect(GVPRect(0, 0, 999, 999));
    }
};

// Records the kind-18 hints (show the page of a shape).
class ShowPageListener : public CGVListener
{
public:
    void Notify(CGVBroadcaster&, const CGVBaseHint& hint) override
    {
        // The type test comes first, as the cast below is valid just for a CGVHint.
        if (hint.IsA(&CGVHint::CreateType) && hint.GetKind() == 18)
            shown << static_cast<const CGVHint&>(hint).m_pShape;
    }
    QList<const CGVDrawShape*> shown;
};

class Target : public CGVRepeatTarget
{
};

int lineWidthOf(const CGVDrawShape& s)
{
    // 1002 is the id under which the line width item is stored; another id would make this cast
    // invalid.
    return static_cast<const XLineWidthItem&>(s.GetItem(1002)).GetValue();
}

// Names the text by the value of its first paragraph: textWith(4) gives "4", a shape without text
// "none".
QString textOf(const CGVDrawShape& s)
{
    const GVXTextParaObject* t = s.GetGVXTextParaObject();
    return t ? QString::number(t->ParaValue(0)) : QStringLiteral("none");
}

GVXTextParaObject* textWith(quint16 value)
{
    auto* t = new GVXTextParaObject(1);
    t->ParaValue(0) = value;
    return t;
}

} // namespace

class tst_GVUndoObj : public QObject
{
    Q_OBJECT

private:
    CGVDataModel* model = nullptr;
    CGVPage* page = nullptr;
    // Borrowed pointers in page order; the page frees the shapes. After dropPage() they are stale
    // until makePage() refills the list.
    QList<CGVDrawShape*> shapes;

    // A page with three counted shapes "a", "b", "c".
    void makePage()
    {
        model = new CGVDataModel;
        page = new CGVPage(model);
        shapes.clear();
        for (int i = 0; i < 3; ++i) {
            // Gives the rectangles (0,0,5,5), (10,0,15,5) and (20,0,25,5), so shape i has order
            // number i and its own place.
            auto* s = new CountedShape(GVPRect(10 * i, 0, 10 * i + 5, 5));
            page->InsertObject(s);
            shapes << s;
        }
    }
    void dropPage()
    {
        // The page goes before the model it was built on. Nulling both makes a second call
        // harmless, which deleteShape() needs because cleanup() calls this again.
        delete page;
        delete model;
        page = nullptr;
        model = nullptr;
    }

private slots:
    void init() { CountedShape::s_nAlive = 0; }
    void cleanup()
    {
        // Shapes on the page are still alive until here, so the count is taken after the page and
        // the model with its undo actions are gone.
        dropPage();
        QCOMPARE(CountedShape::s_nAlive, 0);
    }

    void titles_data()
    {
        // The numbers select the branch in titles(); 9 to 12 turn into string kinds 0 to 3, and
        // kind 3 has no title.
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("title");
        QTest::newRow("attribute") << 0 << "Undo Attribute";
        QTest::newRow("move") << 1 << "Undo Move";
        QTest::newRow("geometry") << 2 << "Undo Geo";
        QTest::newRow("position") << 3 << "Undo Position";
        QTest::newRow("delete") << 4 << "Undo Delete";
        QTest::newRow("new") << 5 << "Undo New";
        QTest::newRow("copy") << 6 << "Undo Copy";
        QTest::newRow("order number") << 7 << "Undo Object Order Number";
        QTest::newRow("set text") << 8 << "Undo Object Set Text";
        QTest::newRow("name") << 9 << "Change Name";
        QTest::newRow("title") << 10 << "Change Title";
        QTest::newRow("description") << 11 << "Change Description";
        QTest::newRow("other string kind") << 12 << "";
        QTest::newRow("remove") << 13 << "";
        QTest::newRow("insert") << 14 << "";
        QTest::newRow("layer") << 15 << "";
        QTest::newRow("replace") << 16 << "";
        QTest::newRow("group") << 17 << "Move Shapes";
    }
    void titles()
    {
        QFETCH(int, which);
        QFETCH(QString, title);
        makePage();
        CGVDrawShape& s = *shapes[0];
        // Lives on the stack and is declared before the action, so it outlives the action; nothing
        // may delete it.
        CountedShape other;
        std::unique_ptr<CGVUndoAction> a;
        switch (which) {
        case 0: a.reset(new CGVUndoAttrObj(s)); break;
        case 1: a.reset(new CGVUndoMoveObj(s)); break;
        case 2: a.reset(new CGVUndoGeoObj(s)); break;
        case 3: a.reset(new CGVUndoPosObj(s)); break;
        case 4: a.reset(new CGVUndoDelObj(s)); break;
        case 5: a.reset(new CGVUndoNewObj(s)); break;
        case 6: a.reset(new CGVUndoCopyObj(s)); break;
        case 7: a.reset(new CGVUndoObjOrdNum(s, 0, 1)); break;
        case 8: a.reset(new CGVUndoObjSetText(s)); break;
        case 9:
        case 10:
        case 11:
        case 12:
            a.reset(new CGVUndoObjStrAttr(s, CGVUndoObjStrAttr::ObjStrAttrType(which - 9), "x", "y"));
            break;
        case 13: a.reset(new CGVUndoRemoveObj(s)); break;
        case 14: a.reset(new CGVUndoInsertObj(s)); break;
        case 15: a.reset(new CGVUndoObjectLayerChange(s, 0, 1)); break;
        case 16: {
            auto* r = new CGVUndoReplaceObj(s, other);
            // the action owns nothing here: keep both shapes
            r->SetOldOwner(0);
            a.reset(r);
            break;
        }
        default: {
            auto* g = new CGVUndoGroup(*model, QStringLiteral("Move Shapes"));
            g->SetRepeatFunction(GVP_REPEAT_DELETE);
            a.reset(g);
            break;
        }
        }
        QCOMPARE(a->GetComment(), title);
        QVERIFY(a->IsA(&CGVUndoAction::CreateType));
        QVERIFY(a->IsA(&CGVBaseUndoAction::CreateType));
        // Type() gives the same value for each of these classes, so it cannot tell a move from a
        // delete.
        QVERIFY(a->Type() == &CGVUndoAction::CreateType);
        // any target that is not a draw view
        Target t;
        // The repeat text is the generic "Undo", whatever the title. Repeat() is called although
        // CanRepeat() gives 0, and has to accept such a target without acting on it.
        QCOMPARE(a->GetRepeatComment(t), QStringLiteral("Undo"));
        QCOMPARE(a->CanRepeat(t), 0);
        a->Repeat(t);
    }

    // Ownership flags through delete, undo and redo, and who frees the shape
    // at the end.
    void deleteShape_data()
    {
        QTest::addColumn<int>("undos");
        QTest::addColumn<int>("redos");
        QTest::addColumn<int>("owner");
        QTest::addColumn<int>("countOnPage");
        // Owner 1 goes with two shapes on the page, as the action then holds the third; owner 0
        // goes with three.
        QTest::newRow("deleted") << 0 << 0 << 1 << 2;
        QTest::newRow("undone") << 1 << 0 << 0 << 3;
        QTest::newRow("undone twice") << 2 << 0 << 0 << 3;
        QTest::newRow("redone") << 1 << 1 << 1 << 2;
        QTest::newRow("redone, undone") << 2 << 1 << 0 << 3;
    }
    void deleteShape()
    {
        QFETCH(int, undos);
        QFETCH(int, redos);
        QFETCH(int, owner);
        QFETCH(int, countOnPage);
        makePage();
        CGVDrawShape* b = shapes[1];
        // Made while the shape is still on the page, as the action needs its list and order number
        // to put it back. The ownership flag makes the action free the shape if the step is
        // dropped while the shape is deleted.
        auto* del = new CGVUndoDelObj(*b);
        del->SetOwner(1);
        model->BegUndo(QStringLiteral("Delete"));
        model->AddUndo(del);
        page->RemoveObject(b->GetOrdNum());
        model->EndUndo();
        QCOMPARE(model->GetUndoAction(0)->GetComment(), QStringLiteral("Delete"));
        // The first undo goes through the model, a second one straight to the action. For 2 undos
        // and 1 redo that is undo, redo, undo: the direct call comes after the redo and does put
        // the shape back, giving owner 0 and three shapes. For 2 and 0 the shape is already
        // inserted, so the second call changes nothing.
        for (int i = 0; i < qMax(undos, redos); ++i) {
            if (i < undos) {
                if (i == 0)
                    model->Undo();
                else
                    del->Undo(); // the step is guarded: nothing happens
            }
            if (i < redos)
                model->Redo();
        }
        QCOMPARE(del->IsOwner(), owner);
        QCOMPARE(int(page->count()), countOnPage);
        if (!owner) {
            QCOMPARE(page->GetObj(1), b);
            QCOMPARE(b->GetObjList(), static_cast<GVPObjList*>(page));
            QCOMPARE(b->GetPage(), page);
            QCOMPARE(int(b->IsInserted()), 1);
            QCOMPARE(b->m_bInHitTree, 1);
        } else {
            QCOMPARE(int(b->IsInserted()), 0);
        }
        model->ClearUndoBuffer();
        // Either the action frees the deleted shape, leaving two, or it owns nothing and the three
        // on the page stay.
        QCOMPARE(CountedShape::s_nAlive, countOnPage);
        dropPage();
    }

    void newAndCopy_data()
    {
        QTest::addColumn<bool>("copy");
        QTest::newRow("new") << false;
        QTest::newRow("copy") << true;
    }
    void newAndCopy()
    {
        QFETCH(bool, copy);
        makePage();
        auto* s = new CountedShape;
        page->InsertObject(s, 1);
        // A copy action behaves like a new action, so both rows share one path. The shape is
        // already on the page, so the action starts without ownership and gets it on undo.
        CGVUndoNewObj* a = copy ? new CGVUndoCopyObj(*s) : new CGVUndoNewObj(*s);
        QCOMPARE(a->IsOwner(), 0);
        model->AddUndo(a);
        model->Undo();
        QCOMPARE(a->IsOwner(), 1);
        QCOMPARE(page->count(), 3ul);
        QCOMPARE(int(s->IsInserted()), 0);
        model->Redo();
        QCOMPARE(a->IsOwner(), 0);
        QCOMPARE(page->GetObj(1), s);
        model->Undo();
        model->ClearUndoBuffer(); // frees the shape whose creation is undone
        QCOMPARE(CountedShape::s_nAlive, 3);
    }

    // Grouping moves a shape from the page into the group: remove and insert
    // actions own nothing; the shape always lives in one of the lists.
    void moveBetweenLists()
    {
        makePage();
        auto* group = new GroupShape;
        page->InsertObject(group);
        group->NbcSetAnchorPos(GVPPoint(0, 0));
        // (7, 9) is the value the shape must take over when the last undo returns it to this
        // group.
        group->m_ptAnchor = GVPPoint(7, 9);
        CGVDrawShape* a = shapes[0];
        model->BegUndo(QStringLiteral("Make Group"));
        // Each action records the list the shape is in when it is made, so the removal is created
        // before RemoveObject() and the insertion after InsertObject(). Undo runs them backwards:
        // out of the group, then back to place 0 on the page.
        auto* rem = new CGVUndoRemoveObj(*a);
        model->AddUndo(rem);
        page->RemoveObject(a->GetOrdNum());
        group->m_list.InsertObject(a);
        auto* ins = new CGVUndoInsertObj(*a);
        model->AddUndo(ins);
        model->EndUndo();

        model->Undo();
        QCOMPARE(a->GetObjList(), static_cast<GVPObjList*>(page));
        QCOMPARE(page->GetObj(0), a);
        QCOMPARE(group->m_list.count(), 0ul);
        model->Redo();
        QCOMPARE(a->GetObjList(), &group->m_list);
        QCOMPARE(rem->IsOwner(), 0);
        QCOMPARE(ins->IsOwner(), 0);

        // Undoing a removal from the group puts the group's anchor back on it.
        auto* out = new CGVUndoRemoveObj(*a);
        group->m_list.RemoveObject(0);
        page->InsertObject(a);
        model->AddUndo(out);
        model->Undo(); // the shape is still inserted (on the page): nothing
        QCOMPARE(a->GetObjList(), static_cast<GVPObjList*>(page));
        // With the shape in no list, the direct Undo() passes the guard and puts it into the
        // group, where it was when the action was made.
        page->RemoveObject(a->GetOrdNum());
        out->Undo();
        QCOMPARE(a->GetObjList(), &group->m_list);
        QCOMPARE(a->GetAnchorPos(), GVPPoint(7, 9));
    }

    void replaceShape_data()
    {
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("oldOwner");
        QTest::addColumn<int>("newOwner");
        // The action owns the shape that is off the page: the old one after replacing, the new one
        // after undo.
        QTest::newRow("replaced") << 0 << 1 << 0;
        QTest::newRow("undone") << 1 << 0 << 1;
        QTest::newRow("redone") << 2 << 1 << 0;
    }
    void replaceShape()
    {
        QFETCH(int, steps);
        QFETCH(int, oldOwner);
        QFETCH(int, newOwner);
        makePage();
        CGVDrawShape* old = shapes[1];
        old->SetItem(XLineWidthItem(35L));
        auto* now = new CountedShape;
        now->SetModel(model);
        auto* r = new CGVUndoReplaceObj(*old, *now);
        // Ownership of the old shape starts at construction, before ReplaceObject() takes it off
        // the page.
        QCOMPARE(r->IsOldOwner(), 1);
        // the taken shape's items leave the document's pool
        QCOMPARE(old->GetItemSet().GetPool(), &CGVDrawShape::GetGlobalDrawObjectItemPool());
        page->ReplaceObject(now, 1);
        model->AddUndo(r);
        if (steps >= 1)
            model->Undo();
        if (steps >= 2)
            model->Redo();
        QCOMPARE(r->IsOldOwner(), oldOwner);
        QCOMPARE(r->IsNewOwner(), newOwner);
        CGVDrawShape* inList = oldOwner ? now : old;
        CGVDrawShape* outside = oldOwner ? old : now;
        QCOMPARE(page->GetObj(1), inList);
        QCOMPARE(int(inList->IsInserted()), 1);
        QCOMPARE(int(outside->IsInserted()), 0);
        QCOMPARE(inList->GetItemSet().GetPool(), model->GetItemPool());
        QCOMPARE(lineWidthOf(*old), 35);
        // the step that was just taken is guarded by the flags: doing it
        // again changes nothing
        if (oldOwner)
            r->Redo();
        else
            r->Undo();
        QCOMPARE(page->GetObj(1), inList);
        // Of four shapes the buffer frees the one outside the page, which leaves three.
        model->ClearUndoBuffer();
        QCOMPARE(CountedShape::s_nAlive, 3);
    }

    void orderNumber()
    {
        makePage();
        CGVDrawShape* a = shapes[0];
        // The action is told both positions, 0 and 2; the order a, b, c becomes b, c, a and back.
        auto* act = new CGVUndoObjOrdNum(*a, 0, 2);
        page->SetObjectOrdNum(0, 2);
        model->AddUndo(act);
        model->Undo();
        QCOMPARE(page->GetObj(0), a);
        model->Redo();
        QCOMPARE(page->GetObj(2), a);
        // without a list Redo does nothing at all
        ShowPageListener l;
        l.StartListening(*model);
        // Belongs to no list, so there is no position to change; Undo() has to cope with that as
        // well as Redo().
        CountedShape loose;
        CGVUndoObjOrdNum lonely(loose, 0, 1);
        lonely.Redo();
        lonely.Undo();
        QVERIFY(l.shown.isEmpty());
    }

    void geometryActions_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("move") << 0;
        QTest::newRow("geometry") << 1;
        QTest::newRow("position") << 2;
        QTest::newRow("layer") << 3;
    }
    void geometryActions()
    {
        QFETCH(int, which);
        makePage();
        CGVDrawShape* s = shapes[1];
        ShowPageListener l;
        l.StartListening(*model);
        const GVPRect before = s->GetSnapRect();
        const GVPRect after(40, 40, 60, 70);
        CGVUndoAction* a = nullptr;
        switch (which) {
        case 0: {
            // The move action gets the same offset as the shape: (10,0,15,5) becomes (13,4,18,9),
            // and undo brings it back.
            auto* m = new CGVUndoMoveObj(*s, GVPSize(3, 4));
            s->Move(GVPSize(3, 4));
            a = m;
            break;
        }
        case 1:
            // The snapshot is taken before both changes and covers the layer too, which undo has
            // to bring back to 0.
            a = new CGVUndoGeoObj(*s);
            s->SetSnapRect(after);
            s->SetLayer(5);
            break;
        case 2: {
            auto* p = new CGVUndoPosObj(*s);
            // The position action works from these two rectangles, which the caller fills in.
            p->m_rcOld = before;
            p->m_rcNew = after;
            s->SetSnapRect(after);
            a = p;
            break;
        }
        default:
            a = new CGVUndoObjectLayerChange(*s, 0, 5);
            s->SetLayer(5);
            break;
        }
        const GVPRect changed = s->GetSnapRect();
        const quint16 layer = s->GetLayer();
        model->AddUndo(a);
        model->Undo();
        QCOMPARE(s->GetSnapRect(), before);
        QCOMPARE(s->GetLayer(), quint16(0));
        QCOMPARE(l.shown.size() >= 1, true);
        QCOMPARE(l.shown.first(), static_cast<const CGVDrawShape*>(s));
        model->Redo();
        QCOMPARE(s->GetSnapRect(), changed);
        QCOMPARE(s->GetLayer(), layer);
        model->Undo();
        QCOMPARE(s->GetSnapRect(), before);
    }

    // A group's geometry and attributes are kept per child; the group itself
    // is not recorded.
    void groupRecordsItsChildren()
    {
        makePage();
        auto* group = new CGVGroupShape;
        auto* c1 = new TaggedShape(QStringLiteral("c1"), GVPRect(0, 0, 10, 10));
        auto* c2 = new TaggedShape(QStringLiteral("c2"), GVPRect(20, 0, 30, 10));
        group->AddShape(c1);
        group->AddShape(c2);
        page->InsertObject(group);
        c1->SetItem(XLineWidthItem(11L));
        c2->SetItem(XLineWidthItem(22L));
        model->BegUndo(QStringLiteral("Edit Group"));
        // Both actions are given just the group, before the children change, and record each
        // child's geometry and attributes.
        model->AddUndo(new CGVUndoGeoObj(*group));
        model->AddUndo(new CGVUndoAttrObj(*group));
        model->EndUndo();
        c1->SetSnapRect(GVPRect(5, 5, 15, 15));
        c2->SetSnapRect(GVPRect(25, 5, 35, 15));
        c1->SetItem(XLineWidthItem(99L));
        c2->SetItem(XLineWidthItem(98L));
        QStringList log;
        g_pGeoLog = &log;
        model->Undo();
        model->Redo();
        // Reset before the first QCOMPARE, which returns from the function on failure and would
        // leave the global pointing at a dead local list.
        g_pGeoLog = nullptr;
        // Undo visits the children backwards, redo forwards. The attribute action adds no entry of
        // its own.
        QCOMPARE(log, (QStringList{ "c2", "c1", "c1", "c2" }));
        model->Undo();
        QCOMPARE(c1->GetSnapRect(), GVPRect(0, 0, 10, 10));
        QCOMPARE(c2->GetSnapRect(), GVPRect(20, 0, 30, 10));
        QCOMPARE(lineWidthOf(*c1), 11);
        QCOMPARE(lineWidthOf(*c2), 22);
        model->Redo();
        QCOMPARE(c1->GetSnapRect(), GVPRect(5, 5, 15, 15));
        QCOMPARE(lineWidthOf(*c2), 98);
    }

    // Only a group is recorded member by member; another shape with a list
    // of members keeps its own snapshot.
    void listHolderIsNotAGroup()
    {
        makePage();
        auto* holder = new GroupShape;
        auto* c1 = new TaggedShape(QStringLiteral("c1"), GVPRect(0, 0, 10, 10));
        holder->m_list.InsertObject(c1);
        holder->NbcSetSnapRect(GVPRect(0, 0, 50, 50));
        page->InsertObject(holder);
        // Records the holder's own rectangle and nothing of c1. After undo the holder is back at
        // (0,0,50,50), while c1 keeps (1,1,11,11).
        auto* undo = new CGVUndoGeoObj(*holder);
        holder->NbcSetSnapRect(GVPRect(5, 5, 60, 60));
        c1->NbcSetSnapRect(GVPRect(1, 1, 11, 11));
        model->AddUndo(undo);
        model->Undo();
        QCOMPARE(holder->GetSnapRect(), GVPRect(0, 0, 50, 50));
        QCOMPARE(c1->GetSnapRect(), GVPRect(1, 1, 11, 11));
    }

    void attributes()
    {
        makePage();
        CGVDrawShape* s = shapes[0];
        s->SetItem(XLineWidthItem(35L));
        // The last argument 0 leaves the text out; attributesWithText() passes 1.
        auto* a = new CGVUndoAttrObj(*s, 0, 0);
        s->ClearItem(0);
        s->SetItem(XLineWidthItem(70L));
        s->SetItem(XLineColorItem(QString(), 0x123456));
        model->AddUndo(a);
        // a Redo before the first Undo has nothing to apply and changes nothing
        a->Redo();
        // The state to redo is taken during Undo(), so before the first one there is none and the
        // width stays 70.
        QCOMPARE(lineWidthOf(*s), 70);
        model->Undo();
        QCOMPARE(lineWidthOf(*s), 35);
        // Item 1003, the line colour, was not set when the action was made, so undo has to clear
        // it and not just write 1002 back.
        QCOMPARE(s->GetItemSet().GetItemState(1003, 0), quint16(GV_ITEM_DEFAULT));
        model->Redo();
        QCOMPARE(lineWidthOf(*s), 70);
        QCOMPARE(s->GetItemSet().GetItemState(1003, 0), quint16(GV_ITEM_SET));
        model->Undo();
        QCOMPARE(lineWidthOf(*s), 35);
    }

    void attributesPutTheSnapRectangleBack()
    {
        makePage();
        auto* s = new SizedByItemsShape;
        page->InsertObject(s);
        s->NbcSetSnapRect(GVPRect(1, 2, 3, 4));
        auto* a = new CGVUndoAttrObj(*s);
        model->AddUndo(a);
        // SetItemSet() of this class forces (0,0,999,999); the action has to restore (1,2,3,4)
        // after the items, in both directions.
        model->Undo();
        QCOMPARE(s->GetSnapRect(), GVPRect(1, 2, 3, 4));
        model->Redo();
        QCOMPARE(s->GetSnapRect(), GVPRect(1, 2, 3, 4));
    }

    void attributesWithText()
    {
        makePage();
        auto* s = new TextShape;
        page->InsertObject(s);
        s->SetGVXTextParaObject(textWith(1));
        auto* a = new CGVUndoAttrObj(*s, 0, 1);
        // Deletes the first text, so the action needs a copy of its own to bring back "1".
        s->SetGVXTextParaObject(textWith(2));
        model->AddUndo(a);
        model->Undo();
        QCOMPARE(textOf(*s), QStringLiteral("1"));
        model->Redo();
        QCOMPARE(textOf(*s), QStringLiteral("2"));
    }

    void setText()
    {
        makePage();
        auto* s = new TextShape;
        page->InsertObject(s);
        s->SetGVXTextParaObject(textWith(4));
        // The flag is part of the recorded state and must return with the text.
        s->m_bReserved = 1;
        auto* a = new CGVUndoObjSetText(*s);
        // The new state is no text at all. IsNewTextTaken() tells that apart from a new text not
        // yet recorded, which is why it is checked before and after the first undo.
        s->SetGVXTextParaObject(nullptr);
        s->m_bReserved = 0;
        QCOMPARE(a->IsNewTextTaken(), 0);
        model->AddUndo(a);
        model->Undo();
        QCOMPARE(a->IsNewTextTaken(), 1);
        QCOMPARE(textOf(*s), QStringLiteral("4"));
        QCOMPARE(int(s->m_bReserved), 1);
        model->Redo();
        QCOMPARE(textOf(*s), QStringLiteral("none"));
        model->Undo();
        QCOMPARE(textOf(*s), QStringLiteral("4"));
    }

    void renameThroughTheModel_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::newRow("name") << 0 << "Change Name";
        QTest::newRow("title") << 1 << "Change Title";
        QTest::newRow("description") << 2 << "Change Description";
    }
    void renameThroughTheModel()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        makePage();
        CGVDrawShape* s = shapes[0];
        auto set = [&](const QString& v) {
            if (kind == 0)
                s->SetName(v);
            else if (kind == 1)
                s->SetTitle(v);
            else
                s->SetDesc(v);
        };
        auto get = [&] { return kind == 0 ? s->GetName() : kind == 1 ? s->GetTitle() : s->GetDesc(); };
        set(QStringLiteral("Pump"));
        set(QStringLiteral("Pump"));
        // Setting the same value twice records one action; a value that does not change adds no
        // step.
        QCOMPARE(model->GetUndoActionCount(), 1ul);
        set(QStringLiteral("Valve"));
        QCOMPARE(model->GetUndoActionCount(), 2ul);
        QCOMPARE(model->GetUndoAction(0)->GetComment(), title);
        model->Undo();
        QCOMPARE(get(), QStringLiteral("Pump"));
        // Undo puts the old string back without recording a new action, otherwise the redo step
        // would be lost.
        QCOMPARE(model->GetUndoActionCount(), 1ul);
        QCOMPARE(model->GetRedoActionCount(), 1ul);
        model->Redo();
        QCOMPARE(get(), QStringLiteral("Valve"));
        QCOMPARE(model->GetUndoActionCount(), 2ul);
        QCOMPARE(model->GetRedoActionCount(), 0ul);

        // an unknown kind has no title and changes nothing
        CGVUndoObjStrAttr odd(*s, CGVUndoObjStrAttr::ObjStrAttrType(7), "a", "b");
        odd.Undo();
        odd.Redo();
        QCOMPARE(get(), QStringLiteral("Valve"));
    }

    void nameWithoutModelRecordsNothing()
    {
        CountedShape s;
        QVERIFY(s.GetName().isEmpty());
        // An empty name on a shape that has none must not allocate the extra data.
        s.SetName(QString());
        QVERIFY(!s.m_pPlusData);
        s.SetName(QStringLiteral("Tank"));
        QCOMPARE(s.GetName(), QStringLiteral("Tank"));
    }
};

QTEST_MAIN(tst_GVUndoObj)
#include "tst_gvundoobj.moc"
