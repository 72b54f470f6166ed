/*
 * Checks that an edit can be run again on whatever is marked now, at three levels: an undo group
 * that carries a function code, single undo actions, and the model's own Repeat for its last step.
 * Every test builds a Fixture with a model, one page and a draw view, adds shapes and marks them,
 * then asks CanRepeat before it calls Repeat. Results are read from the page: its shape count, its
 * order or its serialized bytes. The table tests pass Step functions that work on the Fixture of
 * the running row. Shapes have to be on the page before they can be marked, and marks have to be
 * set before a repeat has something to work on.
 */
#include "editviewkit.h"
#include "kernel/items/gvpxitemset.h"
#include "kernel/items/gvundoaction.h"
#include "kernel/items/gvundolayer.h"
#include "kernel/items/gvundoobj.h"
#include "kernel/items/gvundoobjlist.h"
#include "kernel/items/gvundopage.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "kernel/view/gvdrawview.h"
#include "viewtestkit.h"

#include <QtTest/QtTest>

#include <functional>
#include <memory>

// Repeating the last edit on the marks of a draw view.
class tst_GVRepeat : public QObject
{
    Q_OBJECT

public:
    // Public, together with Step, because the meta-type declaration below the class names them
    // from outside.
    struct Fixture
    {
        Fixture()
        {
            vm.model->SetDesignMode(1);
            page = vm.addPage(400, 300);
            view = std::make_unique<CGVDrawView>(vm.model.get());
            pv = view->ShowPage(page, GVPPoint(0, 0));
        }
        CGVRectShape* rect(const GVPRect& r)
        {
            // The page holds the shape from here on; the returned pointer is for marking and
            // comparing.
            auto* s = new CGVRectShape(3, r);
            page->InsertObject(s);
            return s;
        }
        CGVPathShape* path(unsigned kind, std::initializer_list<std::initializer_list<GVPPoint>> polys)
        {
            YPLXPolyPolygon outline;
            // One outline for each inner list. Closed outlines must repeat their first point, as
            // the callers do.
            for (const auto& pts : polys) {
                YPLXPolygon poly;
                quint16 i = 0;
                for (const GVPPoint& p : pts)
                    poly.Insert(i++, p, XPOLY_NORMAL);
                outline.Insert(poly);
            }
            auto* s = new CGVPathShape(kind, outline);
            page->InsertObject(s);
            return s;
        }
        void mark(std::initializer_list<CGVDrawShape*> shapes)
        {
            // Adds to the marks already set, so a test that wants other shapes has to unmark the
            // old ones first.
            for (CGVDrawShape* s : shapes)
                view->MarkObj(s, pv);
        }
        // Lists the shapes from bottom to top, the order the stacking commands change.
        QList<CGVDrawShape*> order() const
        {
            QList<CGVDrawShape*> list;
            for (unsigned long i = 0; i < page->count(); ++i)
                list << page->GetObj(i);
            return list;
        }
        // Declared before the view, so it is destroyed after it: the view works on a model that is
        // still alive to its end.
        ViewModel vm;
        CGVPage* page = nullptr;
        std::unique_ptr<CGVDrawView> view;
        CGVPageView* pv = nullptr;
    };
    using Step = std::function<void(Fixture&)>;

private slots:
    void repeatFunction_data();
    void repeatFunction();
    void otherFunctionsNeverRepeat_data();
    void otherFunctionsNeverRepeat();
    void deleteRepeatsOnNewMarks();
    void actionRepeats();
    void titlesOnDrawView_data();
    void titlesOnDrawView();
};

// Step is nested in the class, so this can't come before the class is complete, and it must come
// before addColumn and QFETCH use the type.
Q_DECLARE_METATYPE(tst_GVRepeat::Step)

void tst_GVRepeat::repeatFunction_data()
{
    QTest::addColumn<int>("code");
    // setup runs before the group is repeated and leaves the marks the command needs; check looks
    // at the page right after the repeat and before the undo.
    QTest::addColumn<Step>("setup");
    QTest::addColumn<Step>("check");

    using F = Fixture;
    // None of the three overlap, and their left edges 10, 60 and 110 let orderIs recognise them
    // later.
    const auto threeRects = [](F& x) {
        x.rect(GVPRect(10, 10, 50, 50));
        x.rect(GVPRect(60, 10, 100, 50));
        x.rect(GVPRect(110, 10, 150, 50));
    };
    const auto polygons = [](F& x) {
        CGVPathShape* p = x.path(8, {{GVPPoint(10, 10), GVPPoint(50, 10), GVPPoint(50, 50), GVPPoint(10, 10)}});
        CGVPathShape* q = x.path(8, {{GVPPoint(60, 10), GVPPoint(90, 10), GVPPoint(90, 40), GVPPoint(60, 10)}});
        x.mark({p, q});
    };
    // Captured by value: the steps run after this function has returned, when its local helpers no
    // longer exist.
    QTest::newRow("13 delete") << 13 << Step([=](F& x) {
        threeRects(x);
        x.mark({x.page->GetObj(1)});
    }) << Step([](F& x) { QCOMPARE(x.page->count(), 2ul); });
    QTest::newRow("14 combine") << 14 << Step(polygons) << Step([](F& x) { QCOMPARE(x.page->count(), 1ul); });
    QTest::newRow("15 combine into one polygon")
        << 15 << Step(polygons) << Step([](F& x) { QCOMPARE(x.page->count(), 1ul); });
    // One shape with two outlines, which falls apart into two shapes.
    QTest::newRow("16 dismantle") << 16 << Step([](F& x) {
        x.mark({x.path(11, {{GVPPoint(10, 10), GVPPoint(50, 10), GVPPoint(50, 50), GVPPoint(10, 10)},
                            {GVPPoint(60, 10), GVPPoint(90, 10), GVPPoint(90, 40), GVPPoint(60, 10)}})});
    }) << Step([](F& x) { QCOMPARE(x.page->count(), 2ul); });
    // An open path of three points has two segments and so gives two lines.
    QTest::newRow("17 dismantle into lines") << 17 << Step([](F& x) {
        x.mark({x.path(9, {{GVPPoint(10, 10), GVPPoint(50, 10), GVPPoint(50, 50)}})});
    }) << Step([](F& x) { QCOMPARE(x.page->count(), 2ul); });
    QTest::newRow("18 convert to polygon") << 18 << Step([](F& x) { x.mark({x.rect(GVPRect(10, 10, 50, 50))}); })
                                           << Step([](F& x) {
                                                  QCOMPARE(x.page->count(), 1ul);
                                                  QVERIFY(x.page->GetObj(0)->IsA(CGVPathShape::CreateType));
                                              });
    QTest::newRow("19 convert to path") << 19 << Step([](F& x) { x.mark({x.rect(GVPRect(10, 10, 50, 50))}); })
                                        << Step([](F& x) {
                                               QCOMPARE(x.page->count(), 1ul);
                                               QVERIFY(x.page->GetObj(0)->IsA(CGVPathShape::CreateType));
                                           });
    QTest::newRow("20 group") << 20 << Step([=](F& x) {
        threeRects(x);
        // The marked shapes are the lowest and the highest. The group takes their place on top, at
        // index 1, above the rectangle that was between them.
        x.mark({x.page->GetObj(0), x.page->GetObj(2)});
    }) << Step([](F& x) {
        QCOMPARE(x.page->count(), 2ul);
        QVERIFY(x.page->GetObj(1)->IsA(CGVGroupShape::CreateType));
    });
    QTest::newRow("21 ungroup") << 21 << Step([=](F& x) {
        threeRects(x);
        x.mark({x.page->GetObj(0), x.page->GetObj(1)});
        x.view->GroupMarked(nullptr);
        x.view->UnmarkAllObj();
        // The group is looked up by its type, so the setup doesn't depend on where grouping puts
        // it.
        for (unsigned long i = 0; i < x.page->count(); ++i)
            if (x.page->GetObj(i)->IsA(CGVGroupShape::CreateType))
                x.mark({x.page->GetObj(i)});
        QCOMPARE(x.page->count(), 2ul);
    }) << Step([](F& x) { QCOMPARE(x.page->count(), 3ul); });
    const auto orderWith = [=](std::initializer_list<int> list) {
        // An initializer list doesn't keep its values alive beyond the call, so they are copied
        // into a list that the returned step can own.
        const QList<int> marked(list);
        return Step([=](F& x) {
            threeRects(x);
            for (int i : marked)
                x.mark({x.page->GetObj(quint32(i))});
        });
    };
    const auto orderIs = [](std::initializer_list<int> list) {
        const QList<int> was(list);
        return Step([=](F& x) {
            // Shapes are told apart by their left edge: 10, 60, 110.
            QList<int> lefts;
            // Maps the left edges to the numbers 0, 1 and 2: (110 - 10) / 50 = 2. The expected
            // list then names the original shapes from bottom to top.
            for (CGVDrawShape* s : x.order())
                lefts << (s->GetSnapRect().left - 10) / 50;
            QCOMPARE(lefts, was);
        });
    };
    QTest::newRow("22 put to top") << 22 << orderWith({0}) << orderIs({1, 2, 0});
    QTest::newRow("23 put to bottom") << 23 << orderWith({2}) << orderIs({2, 0, 1});
    // One step passes the shapes that overlap; these overlap none.
    QTest::newRow("24 one step up") << 24 << orderWith({0}) << orderIs({1, 2, 0});
    QTest::newRow("25 one step down") << 25 << orderWith({2}) << orderIs({2, 0, 1});
    // Just the marked shapes change places: 0 and 2 swap, and the unmarked 1 stays in the middle.
    QTest::newRow("26 reverse order") << 26 << orderWith({0, 2}) << orderIs({2, 1, 0});
}

// A group repeats its command when the view's possibilities allow it, as
// one new undo step that undoes exactly; with nothing marked it refuses.
void tst_GVRepeat::repeatFunction()
{
    QFETCH(int, code);
    QFETCH(Step, setup);
    QFETCH(Step, check);
    Fixture x;
    setup(x);
    // The group is never handed to the model. It merely carries the title and the function code,
    // and what Repeat does is recorded by the model as a step of its own.
    CGVUndoGroup group(*x.vm.model, QStringLiteral("Some Command"));
    group.SetRepeatFunction(gvpRepeatFunc(code));
    QVERIFY(group.CanRepeat(*x.view));
    QCOMPARE(group.GetRepeatComment(*x.view), QStringLiteral("Some Command"));
    const QByteArray before = PageBytes(x.page);
    // Taken after the setup, which may have left steps of its own, as the grouping in the ungroup
    // row can.
    const unsigned long steps = x.vm.model->GetUndoActionCount();
    group.Repeat(*x.view);
    check(x);
    QCOMPARE(x.vm.model->GetUndoActionCount(), steps + 1);
    x.vm.model->Undo();
    QCOMPARE(PageBytes(x.page), before);

    // The same group that was ready to repeat a moment ago must refuse now, so the answer depends
    // on the current marks and isn't remembered.
    x.view->UnmarkAllObj();
    QVERIFY(!group.CanRepeat(*x.view));
    const QByteArray idle = PageBytes(x.page);
    // Goes through the model this time, which would repeat its own last step and not the local
    // group. Without marks the page must stay as it is.
    x.vm.model->Repeat(*x.view);
    QCOMPARE(PageBytes(x.page), idle);
}

void tst_GVRepeat::otherFunctionsNeverRepeat_data()
{
    QTest::addColumn<int>("code");
    // 12 and 27 lie directly outside the range 13 to 26 that the other table covers.
    for (int code : {0, 1, 2, 5, 12, 27})
        QTest::newRow(qPrintable(QString::number(code))) << code;
}

void tst_GVRepeat::otherFunctionsNeverRepeat()
{
    QFETCH(int, code);
    Fixture x;
    // A shape is marked so that a refusal can only come from the code.
    x.mark({x.rect(GVPRect(10, 10, 50, 50))});
    CGVUndoGroup group(*x.vm.model);
    group.SetRepeatFunction(gvpRepeatFunc(code));
    QVERIFY(!group.CanRepeat(*x.view));
    const QByteArray before = PageBytes(x.page);
    // Called in spite of the refusal: Repeat must do nothing by itself and not rely on the caller
    // having asked first.
    group.Repeat(*x.view);
    QCOMPARE(PageBytes(x.page), before);
}

void tst_GVRepeat::deleteRepeatsOnNewMarks()
{
    Fixture x;
    CGVRectShape* a = x.rect(GVPRect(10, 10, 50, 50));
    CGVRectShape* b = x.rect(GVPRect(60, 10, 100, 50));
    x.mark({a});
    x.view->DeleteMarked();
    QCOMPARE(x.page->count(), 1ul);
    QCOMPARE(LastUndoTitle(*x.vm.model), QStringLiteral("Delete Marked Obj"));
    // Nothing marked: nothing to repeat on.
    QCOMPARE(x.vm.model->Repeat(*x.view), 0);
    x.mark({b});
    QCOMPARE(x.vm.model->Repeat(*x.view), 1);
    QCOMPARE(x.page->count(), 0ul);
    // Takes back the repeated deletion alone: b returns, while a stays deleted by the first step.
    x.vm.model->Undo();
    QCOMPARE(x.page->count(), 1ul);
    QCOMPARE(x.page->GetObj(0), b);
}

void tst_GVRepeat::actionRepeats()
{
    Fixture x;
    CGVRectShape* a = x.rect(GVPRect(10, 10, 50, 50));
    CGVRectShape* b = x.rect(GVPRect(60, 10, 100, 50));

    // Made for a, but a repeat applies the distance to the marked shapes. That is why b goes from
    // (60, 10) to (65, 17) while a stays put.
    CGVUndoMoveObj moved(*a, GVPSize(5, 7));
    QVERIFY(!moved.CanRepeat(*x.view));
    x.mark({b});
    QVERIFY(moved.CanRepeat(*x.view));
    moved.Repeat(*x.view);
    QCOMPARE(b->GetSnapRect(), GVPRect(65, 17, 105, 57));
    QCOMPARE(a->GetSnapRect(), GVPRect(10, 10, 50, 50));

    CGVUndoAttrObj attr(*a);
    // A mark is present, but the action has no attributes to apply until SetRepeatAttr supplies
    // them.
    QVERIFY(!attr.CanRepeat(*x.view));
    GVPXItemSet set(*x.vm.model->GetItemPool(), quint16(1000), quint16(1294));
    set.Put(XLineStyleItem(YPLXLineStyle(2)));
    attr.SetRepeatAttr(set);
    QVERIFY(attr.CanRepeat(*x.view));
    attr.Repeat(*x.view);
    QCOMPARE(int(static_cast<const XLineStyleItem&>(b->GetItemSet().Get(1000)).GetValue()), 2);

    // A position action says it can repeat while there is a mark, yet repeating it leaves the page
    // unchanged.
    CGVUndoPosObj pos(*a);
    QVERIFY(pos.CanRepeat(*x.view));
    const QByteArray before = PageBytes(x.page);
    pos.Repeat(*x.view);
    QCOMPARE(PageBytes(x.page), before);

    CGVUndoDelObj del(*a);
    QVERIFY(del.CanRepeat(*x.view));
    // Again the marks decide: b is deleted although the action was made for a. With b gone nothing
    // is marked, so the same action refuses afterwards.
    del.Repeat(*x.view);
    QCOMPARE(x.page->count(), 1ul);
    QCOMPARE(x.page->GetObj(0), a);
    QVERIFY(!del.CanRepeat(*x.view));

    CGVUndoGeoObj geo(*a);
    // Marks a shape so that the refusal below comes from the kind of action and not from missing
    // marks.
    x.mark({a});
    QVERIFY(!geo.CanRepeat(*x.view));
}

void tst_GVRepeat::titlesOnDrawView_data()
{
    QTest::addColumn<QString>("drawView");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("expected");

    Fixture x;
    CGVRectShape* a = x.rect(GVPRect(10, 10, 50, 50));
    // A repeat target that is no draw view. Asked for it, the actions answer with the general
    // title Undo, the group with its own comment included.
    struct Other : CGVRepeatTarget
    {
    } other;
    const auto row = [&](const char* name, CGVUndoAction* action, const char* expected) {
        // Both titles are fetched here, while the fixture is alive. The rows keep plain strings,
        // so shapes, view and actions may go before the test itself runs.
        QTest::newRow(name) << action->GetRepeatComment(*x.view) << action->GetRepeatComment(other) << expected;
        delete action;
    };
    row("attribute", new CGVUndoAttrObj(*a), "Redo Attribute");
    row("move", new CGVUndoMoveObj(*a), "Redo Move");
    row("geometry", new CGVUndoGeoObj(*a), "Redo");
    row("position", new CGVUndoPosObj(*a), "Redo Position");
    row("delete", new CGVUndoDelObj(*a), "Redo Delete");
    row("new", new CGVUndoNewObj(*a), "Redo");
    row("copy", new CGVUndoCopyObj(*a), "Redo");
    row("order", new CGVUndoObjOrdNum(*a, 0, 0), "Redo");
    row("set text", new CGVUndoObjSetText(*a), "Redo Object Set Text");
    row("name", new CGVUndoObjStrAttr(*a, CGVUndoObjStrAttr::OBJ_NAME, "x", "y"), "Redo");
    // On a draw view a group gives its own comment, where the actions in the other rows give a
    // fixed title.
    row("group", new CGVUndoGroup(*x.vm.model, QStringLiteral("Make Group")), "Make Group");
    row("new layer", new CGVUndoNewLayer(0, x.vm.model->GetLayerAdmin(), *x.vm.model), "Redo");
    row("new page", new CGVUndoNewPage(*x.page), "Redo");
    row("copy page", new CGVUndoCopyPage(*x.page), "Redo Copy page");
    // The delete action owns its page, as after the command removed it.
    row("delete page", new CGVUndoDelPage(*x.vm.model->AllocPage(0)), "Redo Delete Page");
}

void tst_GVRepeat::titlesOnDrawView()
{
    QFETCH(QString, drawView);
    QFETCH(QString, other);
    QFETCH(QString, expected);
    QCOMPARE(drawView, expected);
    QCOMPARE(other, QStringLiteral("Undo"));
}

QTEST_MAIN(tst_GVRepeat)
#include "tst_gvrepeat.moc"
