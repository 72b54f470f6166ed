/*
 * Checks how a shape stores, inherits, scales and announces its attributes. A test double decides
 * which property set the shape creates. Attribute calls on the shape end up in that set, and a
 * read looks first at the shape's own items, then at a bound style sheet and its parents, and last
 * at the pool's default. Two recorders, one for hints and one for user calls, let the tests count
 * exactly what a change sends out. They are raw pointers to locals, so a test detaches them from
 * the shape before it ends.
 */
#include "kernel/geometry/yplfraction.h"
#include "kernel/items/baseproperties.h"
#include "kernel/items/gvitempool.h"
#include "kernel/items/gvpxitemset.h"
#include "kernel/items/gvstylesheet.h"
#include "kernel/items/xnameditems.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvhint.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/shape/gvbroadcastitemchange.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shape/gvpobjplusdata.h"
#include "kernel/shape/gvpobjusercall.h"

#include "tests/kernel/shape/sublistgroup.h"

#include <QtTest/QtTest>

#include <functional>
#include <memory>

using namespace yplx::properties;

namespace {

// Test double: a shape whose class creates the given property set.
class AttrShape : public CGVDrawShape
{
public:
    // Gets the shape that will own the attributes and returns a newly allocated property set for
    // it.
    typedef std::function<BaseProperties*(CGVDrawShape&)> Maker;
    // The default maker gives the basic attribute set, so tests that don't care about the class
    // can write AttrShape shape with no argument.
    explicit AttrShape(Maker maker = [](CGVDrawShape& s) { return new AttributeProperties(s); })
        : m_maker(std::move(maker))
    {
        // Tests rely on this 100 by 50 rectangle: changesBroadcast expects it as the first
        // repainted area, and nonPersistentAttributes as the starting position.
        NbcSetSnapRect(GVPRect(10, 20, 110, 70));
    }
    // The maker runs when the base class asks for the set, not in this constructor. A call made
    // while the base was still being constructed would not reach this override, so m_maker is
    // ready whenever it is used.
    BaseProperties* CreateObjectSpecificProperties() override { return m_maker(*this); }

private:
    Maker m_maker;
};

// Test double: a group with the group property set.
class GroupShape : public SubListGroup<CGVDrawShape>
{
public:
    BaseProperties* CreateObjectSpecificProperties() override { return new GroupProperties(*this); }
    // Goes straight to the group's list, without a broadcast through the group. Callers pass
    // shapes made with new and do not delete them afterwards.
    void Add(CGVDrawShape* shape) { m_list.NbcInsertObject(shape); }
};

// Keeps the kind and the rectangle of a hint at the same index of two lists, so a test can check
// how many hints came, in which order and for which area.
class HintCounter : public CGVListener
{
public:
    void Notify(CGVBroadcaster&, const CGVBaseHint& hint) override
    {
        // The type test makes the cast to CGVHint below valid; hints of other types are not
        // recorded.
        if (hint.IsA(&CGVHint::CreateType)) {
            kinds << hint.GetKind();
            rects << static_cast<const CGVHint&>(hint).m_rcRect;
        }
    }
    QList<int> kinds;
    QList<GVPRect> rects;
};

// Records the user calls of a shape together with the rectangle that was passed as the old one.
// Kinds are kept as int so that QCOMPARE can print and compare whole lists.
class UserCalls : public GVPObjUserCall
{
public:
    void Changed(const CGVDrawShape&, GVPUserCallType kind, const GVPRect& old) override
    {
        kinds << int(kind);
        rects << old;
    }
    QList<int> kinds;
    QList<GVPRect> rects;
};

// The cast is unchecked, so the item must really be an enum item. The tests use it only for 1000,
// the line style, and 1018, the fill style.
quint16 enumOf(const GVPPoolItem& item)
{
    return static_cast<const GVPEnumItemInterface&>(item).GetEnumValue();
}

// A model with a style sheet pool attached. The order of the members matters: sheets is built on
// the model's item pool, so it is declared after model and destroyed before it.
struct SheetModel
{
    SheetModel()
    {
        sheets.reset(new CGVStyleSheetBasePool(*model.GetItemPool()));
        model.SetStyleSheetPool(sheets.get());
    }
    // Runs before the members are destroyed, so the model never points to a pool that is already
    // gone.
    ~SheetModel() { model.SetStyleSheetPool(nullptr); }
    // Creates a sheet and, unless the parent name is empty, sets its parent by name. The sheet
    // belongs to the pool, and the reference is dead once the sheet is erased there.
    CGVStyleSheet& make(const QString& name, const QString& parent = QString())
    {
        auto& sheet = static_cast<CGVStyleSheet&>(sheets->Make(name, QStringLiteral("g"), 0xFFFF));
        if (!parent.isEmpty())
            sheet.SetParent(parent);
        return sheet;
    }
    CGVDataModel model;
    std::unique_ptr<CGVStyleSheetBasePool> sheets;
};

} // namespace

class tst_GVShapeItems : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after the last test. Shapes without a model use the global pool, so it
    // may be freed only when none of them is left.
    void cleanupTestCase() { CGVDrawShape::FreeGlobalDrawObjectItemPool(); }
    void plainShapeAnswersDefaults();
    void globalPool();
    void attributesThroughTheFacade();
    void changesBroadcast();
    void lockedModelSendsNothing();
    void listenersOwnTheBroadcaster();
    void classDefaults_data();
    void classDefaults();
    void itemOutsideRangesStillReacts();
    void customShapeKeepsItsTexts();
    void styleSheetBinding();
    void burnIn();
    void destroyedSheetRelinks();
    void groupForwards();
    void groupStyleSheet();
    void scaleItemSet();
    void scaleOnModelChange();
    void nonPersistentAttributes();
    void copyTakesTheAttributes();
    void arrowHeadsGoThroughUniqueness();
    void setOrMergeOneItem();
};

// A bare CGVDrawShape has an item set that covers no ids at all, so every read is answered by the
// pool default.
void tst_GVShapeItems::plainShapeAnswersDefaults()
{
    CGVDrawShape shape;
    QCOMPARE(shape.GetItemSet().TotalCount(), quint16(0));
    QCOMPARE(enumOf(shape.GetItem(1000)), quint16(1));
    QCOMPARE(quint32(static_cast<const XFillColorItem&>(shape.GetItem(1019)).GetValue()), 0x00B8FFu);
    // With no id covered, the item has nowhere to go: line style 2 is dropped and the next read
    // still gives 1.
    shape.SetItem(XLineStyleItem(YPLXLineStyle(2)));
    QCOMPARE(enumOf(shape.GetItem(1000)), quint16(1));
    // The new set belongs to the caller. TotalCount is the number of ids its ranges cover, not the
    // number of items put into it.
    std::unique_ptr<GVPXItemSet> set(shape.CreateNewItemSet(shape.GetObjectItemPool()));
    QCOMPARE(set->TotalCount(), quint16(295));
}

void tst_GVShapeItems::globalPool()
{
    CGVDrawShape a, b;
    QCOMPARE(&a.GetObjectItemPool(), &b.GetObjectItemPool());
    QCOMPARE(&a.GetObjectItemPool(), &CGVDrawShape::GetGlobalDrawObjectItemPool());
    QVERIFY(a.GetObjectItemPool().GetFrozenIdRanges());
    CGVDataModel model;
    a.SetModel(&model);
    QCOMPARE(&a.GetObjectItemPool(), model.GetItemPool());
    // The model is declared after the shapes and so is destroyed first; the shape must let go of
    // it before that.
    a.SetModel(nullptr);
}

void tst_GVShapeItems::attributesThroughTheFacade()
{
    CGVDataModel model;
    AttrShape shape;
    shape.SetModel(&model);
    shape.SetItem(XLineStyleItem(YPLXLineStyle(2)));
    shape.SetItem(XLineColorItem(QString(), 0x123456));
    shape.SetItem(XFillStyleItem(YPLXFillStyle(0)));
    shape.SetItem(XLineWidthItem(35L));
    QCOMPARE(enumOf(shape.GetItem(1000)), quint16(2));
    QCOMPARE(quint32(static_cast<const XLineColorItem&>(shape.GetItem(1003)).GetValue()), 0x123456u);
    QCOMPARE(enumOf(shape.GetItem(1018)), quint16(0));
    QCOMPARE(static_cast<const XLineWidthItem&>(shape.GetItem(1002)).GetValue(), 35);
    // For a single shape the merged value is simply its own value.
    QCOMPARE(enumOf(shape.GetMergedItem(1000)), quint16(2));
    // Text attributes fall back to the text pool's defaults.
    AttrShape text([](CGVDrawShape& s) { return new TextProperties(s); });
    QVERIFY(text.GetItem(100).IsA(&CGVXVoidItem::CreateType));

    shape.ClearItem(1000);
    QCOMPARE(enumOf(shape.GetItem(1000)), quint16(1));
    // Id 0 stands for all items: the colour, fill and width that were still set go too, and the
    // count drops to 0.
    shape.ClearItem(0);
    QCOMPARE(shape.GetItemSet().Count(), quint16(0));

    // The set covers a different range than the shape's own set; the items that both cover are
    // taken over.
    GVPXItemSet set(*model.GetItemPool(), 1000, 1100);
    set.Put(XFillStyleItem(YPLXFillStyle(3)));
    set.Put(XFillHatchItem(nullptr, YPLXHatch(0xFF, YPLXHatchStyle(1), 10, 450)));
    shape.SetItemSet(set);
    QCOMPARE(enumOf(shape.GetItem(1018)), quint16(3));
    QCOMPARE(static_cast<const XFillHatchItem&>(shape.GetItem(1021)).GetValue().nAngle, 450L);
    shape.SetModel(nullptr);
}

void tst_GVShapeItems::changesBroadcast()
{
    AttrShape shape;
    HintCounter listener;
    UserCalls calls;
    shape.AddListener(listener);
    shape.m_pUserCall = &calls;

    // Sends two hints and one user call. The first hint carries the rectangle from before the
    // change.
    shape.SetItemAndBroadcast(XLineStyleItem(YPLXLineStyle(2)));
    // The old area and the new one repaint, with the object-changed hint.
    QCOMPARE(listener.kinds, (QList<int>{7, 7}));
    QCOMPARE(listener.rects.first(), GVPRect(10, 20, 110, 70));
    QCOMPARE(calls.kinds, QList<int>{GVP_USERCALL_CHGATTR});
    QCOMPARE(enumOf(shape.GetItem(1000)), quint16(2));

    shape.ClearItemAndBroadcast(1000);
    QCOMPARE(listener.kinds.size(), 4);
    QCOMPARE(calls.kinds.size(), 2);

    GVPXItemSet set(shape.GetObjectItemPool(), 1000, 1100);
    set.Put(XFillStyleItem(YPLXFillStyle(0)));
    shape.SetItemSetAndBroadcast(set);
    QCOMPARE(listener.kinds.size(), 6);
    shape.SetMergedItemSetAndBroadcast(set, 1);
    QCOMPARE(listener.kinds.size(), 7); // one object-changed hint
    // One user call for each of the four changes so far: set, clear, set of items and merged set.
    QCOMPARE(calls.kinds.size(), 4);
    // The recorder is destroyed before the shape, so the pointer is cleared first.
    shape.m_pUserCall = nullptr;
    shape.RemoveListener(listener);
}

void tst_GVShapeItems::lockedModelSendsNothing()
{
    CGVDataModel model;
    AttrShape shape;
    shape.SetModel(&model);
    HintCounter listener;
    shape.AddListener(listener);
    // While the lock is set, neither a direct broadcast nor a change of an item may produce a
    // hint.
    model.setLock(1);
    shape.BroadcastObjectChange();
    shape.SetItemAndBroadcast(XLineStyleItem(YPLXLineStyle(0)));
    QVERIFY(listener.kinds.isEmpty());
    model.setLock(0);
    // Exactly one hint follows, the one from this call: changes made under the lock are not sent
    // later.
    shape.BroadcastObjectChange();
    QCOMPARE(listener.kinds, QList<int>{7});
    shape.RemoveListener(listener);
    shape.SetModel(nullptr);
}

// The broadcaster exists only while someone is registered: the first listener creates it and the
// last removal deletes it. The plus data that holds it stays.
void tst_GVShapeItems::listenersOwnTheBroadcaster()
{
    CGVDrawShape shape;
    HintCounter a;
    QCOMPARE(shape.AddListener(a), 1);
    QVERIFY(shape.m_pPlusData && shape.m_pPlusData->pBroadcast);
    // A second registration counts on its own, so it takes two removals before the broadcaster
    // goes.
    QCOMPARE(shape.AddListener(a), 1); // registered twice
    shape.RemoveListener(a);
    QVERIFY(shape.m_pPlusData->pBroadcast);
    shape.RemoveListener(a);
    QVERIFY(!shape.m_pPlusData->pBroadcast);
    // Registering again after the deletion must build a new, working broadcaster.
    shape.AddListener(a);
    QVERIFY(shape.m_pPlusData->pBroadcast);
    shape.BroadcastObjectChange();
    QCOMPARE(a.kinds, QList<int>{7});
    shape.RemoveListener(a);
}

// Needed so that a maker can be a test data column. The macro has to stand outside any namespace,
// and the rows wrap their lambdas in Maker so that the streamed type matches the column's.
typedef AttrShape::Maker Maker;
Q_DECLARE_METATYPE(Maker)

void tst_GVShapeItems::classDefaults_data()
{
    QTest::addColumn<Maker>("maker");
    // The number of items the class itself puts into a fresh set; total further down is the number
    // of ids the set covers.
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("lineStyle");
    QTest::addColumn<int>("fillStyle");
    QTest::addColumn<int>("total");
    // The ranges are 1000-1078, 1097-1125 and 1214, which is 79 + 29 + 1 = 109 ids. No item is
    // set, so both styles are the pool default 1.
    QTest::newRow("attribute") << Maker([](CGVDrawShape& s) { return new AttributeProperties(s); }) << 0 << 1 << 1
                               << 109;
    QTest::newRow("text") << Maker([](CGVDrawShape& s) { return new TextProperties(s); }) << 0 << 1 << 1 << 111;
    // The two stored items are line style 0 and fill style 0, which override the default 1.
    QTest::newRow("graphic: no line, no fill") << Maker([](CGVDrawShape& s) { return new GraphicProperties(s); })
                                               << 2 << 0 << 0 << 125;
    QTest::newRow("measure: arrows and a solid line")
        << Maker([](CGVDrawShape& s) { return new MeasureProperties(s); }) << 5 << 1 << 1 << 135;
    // A count of 0 shows that the line style 1 read here is the pool default and not an item of
    // the caption.
    QTest::newRow("caption keeps no line style") << Maker([](CGVDrawShape& s) { return new CaptionProperties(s); })
                                                 << 0 << 1 << 1 << 126;
    QTest::newRow("circle") << Maker([](CGVDrawShape& s) { return new CircleProperties(s); }) << 0 << 1 << 1 << 118;
    QTest::newRow("connector") << Maker([](CGVDrawShape& s) { return new ConnectorProperties(s); }) << 0 << 1 << 1
                               << 130;
    QTest::newRow("custom shape") << Maker([](CGVDrawShape& s) { return new CustomShapeProperties(s); }) << 0 << 1
                                  << 1 << 180;
    // The page's set covers no ids, yet the reads still give the defaults.
    QTest::newRow("page") << Maker([](CGVDrawShape& s) { return new PageProperties(s); }) << 0 << 1 << 1 << 0;
}

void tst_GVShapeItems::classDefaults()
{
    QFETCH(Maker, maker);
    QFETCH(int, count);
    QFETCH(int, lineStyle);
    QFETCH(int, fillStyle);
    QFETCH(int, total);
    AttrShape shape(maker);
    const GVPXItemSet& set = shape.GetItemSet();
    QCOMPARE(int(set.Count()), count);
    QCOMPARE(int(set.TotalCount()), total);
    QCOMPARE(int(enumOf(shape.GetItem(1000))), lineStyle);
    QCOMPARE(int(enumOf(shape.GetItem(1018))), fillStyle);
    // Only the measure row has five items; its arrow heads are checked in more detail.
    if (count == 5) {
        const auto& start = static_cast<const XLineStartItem&>(shape.GetItem(1004));
        QCOMPARE(start.GetValue().GetPointCount(), quint16(4));
        QCOMPARE(static_cast<const XLineEndWidthItem&>(shape.GetItem(1007)).GetValue(), 20);
    }
}

// The set refuses an item whose id it does not cover, so the count stays 0, but the shape's bound
// rectangle is still marked as out of date.
void tst_GVShapeItems::itemOutsideRangesStillReacts()
{
    AttrShape shape;
    shape.GetItemSet();
    shape.SetChanged();
    shape.SetItem(GVXCircKindItem(2)); // 1172 is outside 1000-1078, 1097-1125, 1214
    QCOMPARE(shape.GetItemSet().Count(), quint16(0));
    QVERIFY(shape.m_bBoundRectDirty);
}

void tst_GVShapeItems::customShapeKeepsItsTexts()
{
    AttrShape shape([](CGVDrawShape& s) { return new CustomShapeProperties(s); });
    shape.SetItem(GVXCustomShapeEngineItem(QStringLiteral("engine")));
    shape.SetItem(XLineStyleItem(YPLXLineStyle(2)));
    // Clearing everything removes the line style but spares the engine text, so one of two items
    // is left.
    shape.ClearItem(0);
    QCOMPARE(shape.GetItemSet().Count(), quint16(1));
    QCOMPARE(static_cast<const YPXStringItem&>(shape.GetItem(1295)).GetValue(), QStringLiteral("engine"));
    // Even naming the id does not remove the engine text.
    shape.ClearItem(1295);
    QCOMPARE(shape.GetItemSet().Count(), quint16(1));
}

void tst_GVShapeItems::styleSheetBinding()
{
    SheetModel m;
    CGVStyleSheet& sheet = m.make(QStringLiteral("Blue"));
    sheet.GetItemSet().Put(XLineStyleItem(YPLXLineStyle(2)));
    sheet.GetItemSet().Put(XFillStyleItem(YPLXFillStyle(3)));

    AttrShape removing;
    removing.SetModel(&m.model);
    removing.SetItem(XLineStyleItem(YPLXLineStyle(0)));
    removing.SetItem(XLineWidthItem(9L));
    HintCounter listener;
    removing.AddListener(listener);
    // With 0 the shape drops its own items that the sheet also sets. Its line style 0 gives way to
    // the sheet's 2, while its width 9 stays because the sheet sets no width.
    removing.SetStyleSheet(&sheet, 0);
    QCOMPARE(listener.kinds, QList<int>{7});
    QCOMPARE(removing.GetStyleSheet(), &sheet);
    QCOMPARE(enumOf(removing.GetItem(1000)), quint16(2)); // the sheet's value shows
    QCOMPARE(enumOf(removing.GetItem(1018)), quint16(3));
    QCOMPARE(static_cast<const XLineWidthItem&>(removing.GetItem(1002)).GetValue(), 9);

    AttrShape keeping;
    keeping.SetModel(&m.model);
    keeping.SetItem(XLineStyleItem(YPLXLineStyle(0)));
    // With 1 the shape keeps its own items, and the sheet only fills the gaps, here the fill
    // style.
    keeping.NbcSetStyleSheet(&sheet, 1);
    QCOMPARE(enumOf(keeping.GetItem(1000)), quint16(0)); // its own item wins
    QCOMPARE(enumOf(keeping.GetItem(1018)), quint16(3));

    // A change of the sheet reaches bound shapes as an object change.
    listener.kinds.clear();
    sheet.Broadcast(CGVStyleSheetHint(&sheet, 2));
    QCOMPARE(listener.kinds, QList<int>{7});
    removing.RemoveListener(listener);

    // Without the sheet nothing sets the fill style any more, so the default 1 is back.
    removing.NbcSetStyleSheet(nullptr, 0);
    QCOMPARE(enumOf(removing.GetItem(1018)), quint16(1));
    keeping.NbcSetStyleSheet(nullptr, 0);
    removing.SetModel(nullptr);
    keeping.SetModel(nullptr);
}

void tst_GVShapeItems::burnIn()
{
    SheetModel m;
    CGVStyleSheet& base = m.make(QStringLiteral("Base"));
    base.GetItemSet().Put(XFillStyleItem(YPLXFillStyle(2)));
    CGVStyleSheet& sheet = m.make(QStringLiteral("Blue"), QStringLiteral("Base"));
    // Chains the item sets themselves, so a read can go from the shape to Blue and on to Base.
    sheet.GetItemSet().SetParent(&base.GetItemSet());
    sheet.GetItemSet().Put(XLineStyleItem(YPLXLineStyle(2)));

    AttrShape shape;
    shape.SetModel(&m.model);
    shape.SetItem(XLineColorItem(QString(), 0xABCDEF));
    shape.NbcSetStyleSheet(&sheet, 1);
    // Set after the binding, so it hides the sheet's line style 2.
    shape.SetItem(XLineStyleItem(YPLXLineStyle(0)));
    // Copies the visible values into the shape and then unbinds the sheet: line style 0 from the
    // shape itself, fill style 2 from Base two steps up, and the colour unchanged.
    shape.BurnInStyleSheetAttributes();
    QCOMPARE(shape.GetStyleSheet(), nullptr);
    QCOMPARE(shape.GetItemSet().GetParent(), nullptr);
    QCOMPARE(enumOf(shape.GetItem(1000)), quint16(0));
    QCOMPARE(enumOf(shape.GetItem(1018)), quint16(2));
    QCOMPARE(quint32(static_cast<const XLineColorItem&>(shape.GetItem(1003)).GetValue()), 0xABCDEFu);
    // Undoes the chain by hand, so Blue's set does not point to Base's in whatever order the pool
    // destroys the sheets.
    sheet.GetItemSet().SetParent(nullptr);
    shape.SetModel(nullptr);
}

void tst_GVShapeItems::destroyedSheetRelinks()
{
    SheetModel m;
    CGVStyleSheet& fallback = m.make(QStringLiteral("Default"));
    fallback.GetItemSet().Put(XFillStyleItem(YPLXFillStyle(4)));
    m.model.SetDefaultStyleSheet(&fallback);
    CGVStyleSheet& parent = m.make(QStringLiteral("Parent"));
    parent.GetItemSet().Put(XFillStyleItem(YPLXFillStyle(2)));
    CGVStyleSheet& child = m.make(QStringLiteral("Child"), QStringLiteral("Parent"));
    CGVStyleSheet& lone = m.make(QStringLiteral("Lone"));

    AttrShape a, b;
    a.SetModel(&m.model);
    b.SetModel(&m.model);
    a.NbcSetStyleSheet(&child, 0);
    b.NbcSetStyleSheet(&lone, 0);
    // The shape moves to the parent of the erased sheet and takes its fill style 2. The child
    // reference must not be used from here on.
    m.sheets->Erase(&child);
    QCOMPARE(a.GetStyleSheet(), &parent);
    QCOMPARE(enumOf(a.GetItem(1018)), quint16(2));
    // Lone has no parent, so the shape bound to it falls back to the model's default sheet.
    m.sheets->Erase(&lone);
    QCOMPARE(b.GetStyleSheet(), &fallback);
    QCOMPARE(enumOf(b.GetItem(1018)), quint16(4));
    a.NbcSetStyleSheet(nullptr, 0);
    b.NbcSetStyleSheet(nullptr, 0);
    // The sheets are destroyed before the model, so the model must not keep a pointer to one.
    m.model.SetDefaultStyleSheet(nullptr);
    a.SetModel(nullptr);
    b.SetModel(nullptr);
}

void tst_GVShapeItems::groupForwards()
{
    GroupShape group;
    auto* first = new AttrShape;
    auto* second = new AttrShape;
    // A rectangle of its own tells the second member's user call apart from the first's.
    second->NbcSetSnapRect(GVPRect(200, 200, 300, 260));
    group.Add(first);
    group.Add(second);
    UserCalls calls;
    // The recorder hangs on the group, yet the calls it receives carry the rectangles of the
    // members, one call for each.
    group.m_pUserCall = &calls;

    group.SetItemAndBroadcast(XLineStyleItem(YPLXLineStyle(2)));
    QCOMPARE(group.GetItemSet().Count(), quint16(0)); // the group keeps nothing
    QCOMPARE(calls.kinds, (QList<int>{GVP_USERCALL_CHGATTR, GVP_USERCALL_CHGATTR}));
    QCOMPARE(calls.rects.last(), GVPRect(200, 200, 300, 260));

    group.SetMergedItem(XLineStyleItem(YPLXLineStyle(2)));
    QCOMPARE(enumOf(first->GetItem(1000)), quint16(2));
    QCOMPARE(enumOf(second->GetItem(1000)), quint16(2));
    second->SetItem(XFillStyleItem(YPLXFillStyle(3)));
    const GVPXItemSet& merged = group.GetMergedItemSet();
    // The group's merged set covers no ids, whatever its members hold.
    QCOMPARE(merged.TotalCount(), quint16(0));
    // Clearing is passed on as well: the member loses its item and shows the default 1 again.
    group.ClearMergedItem(1000);
    QCOMPARE(enumOf(first->GetItem(1000)), quint16(1));

    GVPXItemSet set(group.GetObjectItemPool(), 1000, 1100);
    set.Put(XFillStyleItem(YPLXFillStyle(0)));
    group.SetMergedItemSet(set, 0);
    QCOMPARE(enumOf(first->GetItem(1018)), quint16(0));

    GroupShape empty;
    UserCalls none;
    empty.m_pUserCall = &none;
    // The record collects one rectangle per member, so an empty group gives none, and a change to
    // it makes no user call.
    GVBroadcastItemChange record(empty);
    QCOMPARE(record.GetRectCount(), 0);
    empty.SetItemAndBroadcast(XLineStyleItem(YPLXLineStyle(2)));
    QVERIFY(none.kinds.isEmpty());
    empty.m_pUserCall = nullptr;
    group.m_pUserCall = nullptr;
}

void tst_GVShapeItems::groupStyleSheet()
{
    SheetModel m;
    CGVStyleSheet& a = m.make(QStringLiteral("A"));
    GroupShape group;
    QCOMPARE(group.GetStyleSheet(), nullptr);
    auto* s1 = new AttrShape;
    auto* s2 = new AttrShape;
    auto* s3 = new AttrShape;
    for (CGVDrawShape* s : {static_cast<CGVDrawShape*>(s1), static_cast<CGVDrawShape*>(s2),
                            static_cast<CGVDrawShape*>(s3)}) {
        s->SetModel(&m.model);
        group.Add(s);
    }
    s2->NbcSetStyleSheet(&a, 0);
    s3->NbcSetStyleSheet(&a, 0);
    // A member without a sheet is skipped as long as no sheet has been found. After one has been
    // found, a member that differs, even by having none, makes the answer null.
    QCOMPARE(group.GetStyleSheet(), &a); // (none, A, A)
    s3->NbcSetStyleSheet(nullptr, 0);
    QCOMPARE(group.GetStyleSheet(), nullptr); // (none, A, none)
    // Binding and burning in on the group are passed on to the members; the first member shows
    // both.
    group.SetStyleSheet(&a, 1);
    QCOMPARE(s1->GetStyleSheet(), &a);
    group.BurnInStyleSheetAttributes();
    QCOMPARE(s1->GetStyleSheet(), nullptr);
    for (CGVDrawShape* s : {static_cast<CGVDrawShape*>(s1), static_cast<CGVDrawShape*>(s2),
                            static_cast<CGVDrawShape*>(s3)})
        s->NbcSetStyleSheet(nullptr, 0);
}

void tst_GVShapeItems::scaleItemSet()
{
    CGVDataModel model;
    GVPXItemSet set(*model.GetItemPool(), 1000, 1125);
    set.Put(XLineWidthItem(100L));
    set.Put(GVXEckenradiusItem(41));
    set.Put(XLineDashItem(nullptr, YPLXDash(YPLXDashStyle(0), 1, 30, 1, 30, 30)));
    set.Put(XLineStyleItem(YPLXLineStyle(2)));
    // Only measures are scaled, and halves round up: 100 becomes 50, 41 becomes 21 and a dot
    // length of 30 becomes 15. The line style is no measure and stays 2.
    ScaleItemSet(set, YPLFraction(1, 2));
    QCOMPARE(static_cast<const CGVCntInt32Item&>(set.Get(1002)).GetValue(), 50);
    QCOMPARE(static_cast<const CGVCntInt32Item&>(set.Get(1097)).GetValue(), 21);
    QCOMPARE(static_cast<const XLineDashItem&>(set.Get(1001)).GetValue().nDotLen, 15ul);
    QCOMPARE(enumOf(set.Get(1000)), quint16(2));
    // The scaled items keep their classes, so they scale again.
    QVERIFY(set.Get(1002).IsA(&XLineWidthItem::CreateType));
    // A fraction with denominator 0 has no value; scaling by it must leave the set as it is.
    YPLFraction invalid(1, 0);
    ScaleItemSet(set, invalid);
    QCOMPARE(static_cast<const CGVCntInt32Item&>(set.Get(1002)).GetValue(), 50);
}

void tst_GVShapeItems::scaleOnModelChange()
{
    CGVDataModel twips, hundredths;
    twips.SetScaleUnit(GVPMapUnit(9));
    hundredths.SetScaleUnit(GVPMapUnit(0));
    AttrShape shape;
    shape.SetModel(&twips);
    shape.SetItem(XLineWidthItem(720L));
    // The width was set in the units of the first model, so changing models converts it and moves
    // the items into the new model's pool.
    shape.SetModel(&hundredths);
    // 720 twips = 1/2 inch = 1270 hundredths of a millimetre.
    QCOMPARE(static_cast<const XLineWidthItem&>(shape.GetItem(1002)).GetValue(), 1270);
    QCOMPARE(shape.GetItemSet().GetPool(), hundredths.GetItemPool());
    shape.SetModel(nullptr);
}

void tst_GVShapeItems::nonPersistentAttributes()
{
    CGVDataModel model;
    AttrShape shape;
    shape.SetModel(&model);
    GVPXItemSet set(*model.GetItemPool(), 1180, 1228);
    // Sets the left edge to 0 and keeps the size: 10 to 110 becomes 0 to 100, and top and bottom
    // stay.
    set.Put(CGVXInt32Item(1190, 0));
    shape.NbcApplyNotPersistAttr(set);
    QCOMPARE(shape.GetSnapRect(), GVPRect(0, 20, 100, 70));

    shape.SetMoveProtect(1);
    GVPXItemSet protect(*model.GetItemPool(), 1180, 1228);
    protect.Put(CGVXBoolItem(1180, 1));
    shape.NbcApplyNotPersistAttr(protect);
    QVERIFY(!shape.m_bMoveProtect);
    QVERIFY(!shape.m_bResizeProtect);

    shape.SetMoveProtect(1);
    GVPXItemSet layer(*model.GetItemPool(), 1180, 1228);
    layer.Put(CGVLayerIdItem(3));
    // Attached only now, so that it records nothing but the next call.
    UserCalls calls;
    shape.m_pUserCall = &calls;
    // Unlike NbcApplyNotPersistAttr, this variant also tells the user call, once and as a resize.
    shape.ApplyNotPersistAttr(layer);
    QCOMPARE(int(shape.GetLayer()), 3);
    QVERIFY(shape.m_bResizeProtect); // a move-protected shape is made resize-protected
    QCOMPARE(calls.kinds, QList<int>{GVP_USERCALL_RESIZE});
    shape.m_pUserCall = nullptr;
    shape.SetModel(nullptr);
}

void tst_GVShapeItems::copyTakesTheAttributes()
{
    SheetModel m;
    CGVStyleSheet& sheet = m.make(QStringLiteral("S"));
    sheet.GetItemSet().Put(XFillStyleItem(YPLXFillStyle(3)));
    AttrShape source;
    source.SetModel(&m.model);
    source.SetItem(XLineStyleItem(YPLXLineStyle(2)));
    source.NbcSetStyleSheet(&sheet, 1);
    AttrShape copy;
    // Takes over the items as well as the binding to the sheet, so fill style 3 still comes from
    // the sheet.
    copy = source;
    QCOMPARE(enumOf(copy.GetItem(1000)), quint16(2));
    QCOMPARE(copy.GetStyleSheet(), &sheet);
    QCOMPARE(enumOf(copy.GetItem(1018)), quint16(3));
    // The copy has an item set of its own; changing it must not reach the source.
    copy.SetItem(XLineStyleItem(YPLXLineStyle(0)));
    QCOMPARE(enumOf(source.GetItem(1000)), quint16(2));
    source.NbcSetStyleSheet(nullptr, 0);
    copy.NbcSetStyleSheet(nullptr, 0);
    source.SetModel(nullptr);
    copy.SetModel(nullptr);
}

void tst_GVShapeItems::arrowHeadsGoThroughUniqueness()
{
    CGVDataModel model;
    AttrShape shape;
    shape.SetModel(&model);
    YPLXPolygon open(16, 16);
    open.Insert(0, GVPPoint(0, 0), XPOLY_NORMAL);
    open.Insert(1, GVPPoint(10, 20), XPOLY_NORMAL);
    open.Insert(2, GVPPoint(-10, 20), XPOLY_NORMAL);
    // Before the item is stored it is checked against the model, which completes the open outline:
    // three points go in, four come out, and the name is kept.
    shape.SetItem(XLineEndItem(QStringLiteral("Arrow"), open));
    // Refers to an item in the shape's set, so it is read before the model is taken away.
    const auto& stored = static_cast<const XLineEndItem&>(shape.GetItem(1005));
    QCOMPARE(stored.GetValue().GetPointCount(), quint16(4));
    QCOMPARE(stored.GetName(), QStringLiteral("Arrow"));
    shape.SetModel(nullptr);
}

void tst_GVShapeItems::setOrMergeOneItem()
{
    CGVDataModel model;
    GVPXItemSet set(*model.GetItemPool(), 1000, 1100);
    // With 0 the item is simply put, replacing what was there.
    CGVDrawShape::lcl_SetItem(set, 0, XFillStyleItem(YPLXFillStyle(2)));
    QCOMPARE(enumOf(set.Get(1018)), quint16(2));
    // With 1 the item is merged: fill style 3 meets the 2 already set, and since they differ the
    // state becomes "don't care".
    CGVDrawShape::lcl_SetItem(set, 1, XFillStyleItem(YPLXFillStyle(3)));
    QCOMPARE(set.GetItemState(1018, 0), quint16(GV_ITEM_DONTCARE));
    // Nothing is set for this id yet, so there is no conflict and merging takes the value.
    CGVDrawShape::lcl_SetItem(set, 1, XLineStyleItem(YPLXLineStyle(0)));
    QCOMPARE(enumOf(set.Get(1000)), quint16(0));
}

// Supplies main, which runs the private slots as tests. The moc file is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_GVShapeItems)
#include "tst_gvshapeitems.moc"
