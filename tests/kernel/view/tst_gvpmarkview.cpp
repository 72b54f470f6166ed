/*
 * Checks what a click finds, which shapes may be marked and how the view settings of the mark
 * layer are stored. Each test puts its own shapes on a new fixture's page, then asks the view with
 * a point, a tolerance and option bits that widen or narrow the search. The out parameters matter
 * as much as the result, as a miss has to reset them. The last two tests work on bytes: they write
 * or build a record, read it into a second view on the same model and compare the settings.
 */
#include "kernel/model/gvmasterpagedescriptor.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/shapes/gvgroupshape.h"
#include "markviewkit.h"

#include <QtCore/QFile>
#include <QtTest/QtTest>

// Picking, markability and the mark layer's view record.
class tst_GVPMarkView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pickObj_data();
    void pickObj();
    void pickRootOfGroupMember();
    void pickMasterPage();
    void pickLayers_data();
    void pickLayers();
    void controlsMarkableOnlyInDesignMode();
    void negativeToleranceIsLogical();
    void pickMarkedObj_data();
    void pickMarkedObj();
    void pickSomething_data();
    void pickSomething();
    void pickHandle();
    void designModeFlag();
    void recordMatchesFixture();
    void recordReadsEditModeFromFieldEight();

private:
    std::unique_ptr<MarkFixture> f;
};

namespace {

// Returns the bytes that CGVDrawView adds to the record. The whole record and the part of the base
// class are written separately, and as many bytes as the base part has are cut from the front.
// This holds as long as the base part is written first.
QByteArray MarkRecord(const CGVDrawView& view)
{
    QByteArray all, below;
    QDataStream a(&all, QIODevice::WriteOnly);
    view.WriteRecords(a);
    QDataStream b(&below, QIODevice::WriteOnly);
    // The qualified name bypasses the override; a plain call would write the whole record again
    // and leave nothing after the cut.
    view.CGVSnapView::WriteRecords(b);
    return all.mid(below.size());
}

} // namespace

void tst_GVPMarkView::init()
{
    f = std::make_unique<MarkFixture>();
}

void tst_GVPMarkView::cleanup()
{
    f.reset();
}

void tst_GVPMarkView::pickObj_data()
{
    QTest::addColumn<GVPPoint>("point");
    QTest::addColumn<qulonglong>("options");
    QTest::addColumn<int>("expected"); // 0 lower, 1 upper, -1 nothing
    // The lower shape covers 10 to 80 and the upper 50 to 120 in both directions, so (60, 60) lies
    // in both and the search order decides. Option 0x0100 turns that order round.
    QTest::newRow("overlap, top-most first") << GVPPoint(60, 60) << 0ull << 1;
    QTest::newRow("overlap, backward") << GVPPoint(60, 60) << 0x0100ull << 0;
    QTest::newRow("only the lower") << GVPPoint(15, 15) << 0ull << 0;
    // x = 8 is 2 left of the edge at 10, inside the tolerance of 3.
    QTest::newRow("within the tolerance") << GVPPoint(8, 15) << 0ull << 0;
    QTest::newRow("empty space") << GVPPoint(300, 250) << 0ull << -1;
    QTest::newRow("macro test never returns") << GVPPoint(60, 60) << 0x0010ull << -1;
    // Neither shape carries text, so both text options reject a point that would otherwise hit
    // twice.
    QTest::newRow("text edit test wants text") << GVPPoint(60, 60) << 0x0020ull << -1;
    QTest::newRow("with text wants text") << GVPPoint(60, 60) << 0x0040ull << -1;
}

void tst_GVPMarkView::pickObj()
{
    QFETCH(GVPPoint, point);
    QFETCH(qulonglong, options);
    QFETCH(int, expected);
    FillShape* shapes[] = {f->add<FillShape>(GVPRect(10, 10, 80, 80), 0xFF0000),
                           f->add<FillShape>(GVPRect(50, 50, 120, 120), 0x0000FF)};
    // A pointer that is not null and is never followed: a miss has to overwrite it with null. The
    // 7 in markNum serves the same end and must become 0xFFFF on hits and misses alike.
    CGVDrawShape* hit = reinterpret_cast<CGVDrawShape*>(1);
    CGVPageView* pv = nullptr;
    quint32 markNum = 7;
    const bool found = f->view->PickObj(point, 3, hit, pv, options, nullptr, &markNum, nullptr);
    QCOMPARE(found, expected >= 0);
    QCOMPARE(hit, expected >= 0 ? static_cast<CGVDrawShape*>(shapes[expected]) : nullptr);
    QCOMPARE(pv, expected >= 0 ? f->pv : nullptr);
    QCOMPARE(markNum, 0xFFFFu);
}

void tst_GVPMarkView::pickRootOfGroupMember()
{
    auto* group = new CGVGroupShape;
    auto* member = new FillShape(GVPRect(100, 100, 140, 140), 0x00FF00);
    auto* other = new FillShape(GVPRect(200, 100, 240, 140), 0x00FF00);
    group->GetSubList()->InsertObject(member);
    group->GetSubList()->InsertObject(other);
    f->page->InsertObject(group);

    CGVDrawShape* hit = nullptr;
    CGVDrawShape* root = nullptr;
    CGVPageView* pv = nullptr;
    // Without options the pick stops at the group. With 0x0001 it goes down to the member under
    // the point, while root still names the outermost shape, so a caller can get both from one
    // call.
    QVERIFY(f->view->PickObj(GVPPoint(120, 120), 2, hit, pv, 0, &root));
    QCOMPARE(hit, static_cast<CGVDrawShape*>(group));
    QCOMPARE(root, static_cast<CGVDrawShape*>(group));
    QVERIFY(f->view->PickObj(GVPPoint(120, 120), 2, hit, pv, 0x0001, &root));
    QCOMPARE(hit, static_cast<CGVDrawShape*>(member));
    QCOMPARE(root, static_cast<CGVDrawShape*>(group));
    // Between the members the group's rectangle is hit but no member.
    QVERIFY(!f->view->PickObj(GVPPoint(170, 120), 2, hit, pv, 0, &root));
}

void tst_GVPMarkView::pickMasterPage()
{
    CGVPage* master = f->vm.addPage(400, 300, 0xFFFFFF, true);
    auto* onMaster = new FillShape(GVPRect(300, 200, 350, 250), 0x808000);
    master->InsertObject(onMaster);
    // The page shows the master with index 0, and the shape is placed on that master, not on the
    // page itself.
    f->page->InsertMasterPage(CGVMasterPageDescriptor(0));

    CGVDrawShape* hit = nullptr;
    CGVPageView* pv = nullptr;
    // Starts at a value that is not expected, so the 2 after the hit must have been written by the
    // pick.
    quint16 pass = 9;
    // Without 0x0002 the search stays with the page's own shapes, and there are none here.
    QVERIFY(!f->view->PickObj(GVPPoint(320, 220), 2, hit, pv, 0, nullptr, nullptr, &pass));
    QVERIFY(f->view->PickObj(GVPPoint(320, 220), 2, hit, pv, 0x0002, nullptr, nullptr, &pass));
    QCOMPARE(hit, static_cast<CGVDrawShape*>(onMaster));
    QCOMPARE(pass, quint16(2));

    // Hidden on master pages, or its layer not shown by the descriptor.
    onMaster->m_bPlaceholder = 1;
    QVERIFY(!f->view->PickObj(GVPPoint(320, 220), 2, hit, pv, 0x0002));
    // Reset first, so that the next miss can have the layer set as its only cause.
    onMaster->m_bPlaceholder = 0;
    CGVMasterPageDescriptor desc(0);
    desc.SetVisibleLayers(LayerSet({1}));
    f->page->SetMasterPageDescriptor(desc, 0);
    QVERIFY(!f->view->PickObj(GVPPoint(320, 220), 2, hit, pv, 0x0002));
}

// Visibility counts in either search, but a lock matters just for the markable test 0x0008: a
// shape on a locked layer can still be found, though not marked.
void tst_GVPMarkView::pickLayers_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<qulonglong>("options");
    QTest::addColumn<bool>("hit");
    QTest::newRow("hidden") << QStringLiteral("hidden") << 0ull << false;
    QTest::newRow("hidden, markable test") << QStringLiteral("hidden") << 0x0008ull << false;
    QTest::newRow("locked") << QStringLiteral("locked") << 0ull << true;
    QTest::newRow("locked, markable test") << QStringLiteral("locked") << 0x0008ull << false;
    QTest::newRow("plain, markable test") << QStringLiteral("plain") << 0x0008ull << true;
}

void tst_GVPMarkView::pickLayers()
{
    QFETCH(QString, state);
    QFETCH(qulonglong, options);
    QFETCH(bool, hit);
    // Layer number 1 is the layer named B, which the calls below hide or lock. The state "plain"
    // takes neither branch.
    auto* shape = f->add<FillShape>(GVPRect(10, 10, 80, 80), 0xFF0000, quint8(1));
    if (state == QLatin1String("hidden"))
        f->pv->SetLayerVisible(QStringLiteral("B"), 0);
    else if (state == QLatin1String("locked"))
        f->pv->SetLayerLocked(QStringLiteral("B"), 1);
    CGVDrawShape* found = nullptr;
    CGVPageView* pv = nullptr;
    QCOMPARE(f->view->PickObj(GVPPoint(40, 40), 2, found, pv, options), hit);
    QCOMPARE(found, hit ? static_cast<CGVDrawShape*>(shape) : nullptr);
}

// Leaving design mode takes controls out of marking but leaves other shapes in. The control can
// still be picked without 0x0008, so an ordinary click reaches it.
void tst_GVPMarkView::controlsMarkableOnlyInDesignMode()
{
    auto* control = f->add<ControlDouble>(GVPRect(10, 10, 80, 80), 0xFF0000);
    auto* plain = f->add<FillShape>(GVPRect(100, 10, 180, 80), 0xFF0000);
    QCOMPARE(f->view->IsObjMarkable(control, f->pv), 1);
    f->vm.model->SetDesignMode(0);
    QCOMPARE(f->view->IsObjMarkable(control, f->pv), 0);
    QCOMPARE(f->view->IsObjMarkable(plain, f->pv), 1);
    // Two shapes are on the page and the control no longer counts.
    QCOMPARE(f->view->GetMarkableObjCount(), 1u);
    CGVDrawShape* found = nullptr;
    CGVPageView* pv = nullptr;
    QVERIFY(!f->view->PickObj(GVPPoint(40, 40), 2, found, pv, 0x0008));
    QVERIFY(f->view->PickObj(GVPPoint(40, 40), 2, found, pv, 0));
    plain->m_bNotMarkable = 1;
    // The shape's own flag is enough to refuse it, even when no page view is given.
    QCOMPARE(f->view->IsObjMarkable(plain, nullptr), 0);
    QCOMPARE(f->view->HasMarkableObj(), 0);
}

void tst_GVPMarkView::negativeToleranceIsLogical()
{
    auto* shape = f->add<FillShape>(GVPRect(100, 100, 150, 150), 0xFF0000);
    CGVDrawShape* found = nullptr;
    CGVPageView* pv = nullptr;
    // The negative sign makes the tolerance 3 logical units instead of pixels. The left edge is at
    // 100, so 97 is just close enough and 96 is one unit too far.
    QVERIFY(f->view->PickObj(GVPPoint(97, 120), -3, found, pv));
    QCOMPARE(found, static_cast<CGVDrawShape*>(shape));
    QVERIFY(!f->view->PickObj(GVPPoint(96, 120), -3, found, pv));
    QVERIFY(!found);
}

// The first pass needs a real hit on the ring, and its inside is no hit. 0x0800 adds a pass that
// accepts the bounding rectangle, which holds (130, 130) but not (300, 250). 0x1000 adds one that
// takes the nearest mark at any distance.
void tst_GVPMarkView::pickMarkedObj_data()
{
    QTest::addColumn<GVPPoint>("point");
    QTest::addColumn<qulonglong>("options");
    QTest::addColumn<bool>("hit");
    QTest::newRow("on the outline") << GVPPoint(100, 130) << 0ull << true;
    QTest::newRow("inside, first pass only") << GVPPoint(130, 130) << 0ull << false;
    QTest::newRow("inside, bound rect pass") << GVPPoint(130, 130) << 0x0800ull << true;
    QTest::newRow("far off, bound rect pass") << GVPPoint(300, 250) << 0x0800ull << false;
    QTest::newRow("far off, nearest pass") << GVPPoint(300, 250) << 0x1000ull << true;
}

void tst_GVPMarkView::pickMarkedObj()
{
    QFETCH(GVPPoint, point);
    QFETCH(qulonglong, options);
    QFETCH(bool, hit);
    auto* ring = f->add<RingShape>(GVPRect(100, 100, 160, 160), 0xFF0000);
    // This filled shape lies over the ring but is not marked. It must never be returned, although
    // an ordinary pick at these points would find it first.
    f->add<FillShape>(GVPRect(100, 100, 160, 160), 0xFF0000);
    f->view->MarkObj(ring, f->pv);
    CGVDrawShape* found = nullptr;
    CGVPageView* pv = nullptr;
    // On a hit this becomes the index in the mark list, here 0 for the single mark; on a miss it
    // is 0xFFFF.
    quint32 num = 3;
    QCOMPARE(f->view->PickMarkedObj(point, found, pv, &num, options), hit);
    QCOMPARE(found, hit ? static_cast<CGVDrawShape*>(ring) : nullptr);
    QCOMPARE(num, hit ? 0u : 0xFFFFu);
}

// 0 is nothing and 1 the body of a shape. A handle gives its kind plus 2: the right centre is kind
// 5 and returns 7, the bottom right is kind 8 and returns 10. The points may be off by up to the
// tolerance of 3, so (101, 99) still counts as the corner (100, 100).
void tst_GVPMarkView::pickSomething_data()
{
    QTest::addColumn<GVPPoint>("point");
    QTest::addColumn<int>("code");
    QTest::newRow("top left") << GVPPoint(101, 99) << 3;
    QTest::newRow("top centre") << GVPPoint(125, 100) << 4;
    QTest::newRow("right centre") << GVPPoint(150, 127) << 7;
    QTest::newRow("bottom right") << GVPPoint(150, 150) << 10;
    QTest::newRow("body") << GVPPoint(120, 135) << 1;
    QTest::newRow("empty space") << GVPPoint(300, 20) << 0;
}

void tst_GVPMarkView::pickSomething()
{
    QFETCH(GVPPoint, point);
    QFETCH(int, code);
    // The shape is not marked, so its eight handle places are tested on the bare shape.
    f->add<FillShape>(GVPRect(100, 100, 150, 150), 0xFF0000);
    QCOMPARE(f->view->PickSomething(point, 3), code);
}

void tst_GVPMarkView::pickHandle()
{
    auto* shape = f->add<FillShape>(GVPRect(100, 100, 150, 150), 0xFF0000);
    f->view->MarkObj(shape, f->pv);
    // The shape has to be marked first, as the handle list is built from the marks.
    GVPHdl* hdl = f->view->PickHandle(GVPPoint(150, 150));
    QVERIFY(hdl);
    QCOMPARE(int(hdl->GetKind()), int(GVP_HDL_LWRGT));
    QVERIFY(!f->view->PickHandle(GVPPoint(125, 125)));
}

void tst_GVPMarkView::designModeFlag()
{
    // The flag lives in the model and the view just passes it on. A view without a model answers
    // true, and setting the flag there changes nothing.
    QVERIFY(f->view->IsDesignMode());
    f->view->SetDesignMode(0);
    QCOMPARE(f->vm.model->IsDesignMode(), 0);
    QVERIFY(!f->view->IsDesignMode());
    CGVDrawView lonely(nullptr);
    QVERIFY(lonely.IsDesignMode());
    lonely.SetDesignMode(0);
    QVERIFY(lonely.IsDesignMode());
}

void tst_GVPMarkView::recordMatchesFixture()
{
    QFile fixture(QStringLiteral(GV_TEST_DATA_DIR "/fixtures/markrecord.hex"));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    const QByteArray expected = QByteArray::fromHex(fixture.readAll().trimmed());

    CGVDrawView& v = *f->view;
    // Mirror mode has to be set before the reference points: in rotate mode, for one, SetRef2
    // leaves the second point as it was.
    v.SetDragMode(GVPDRAG_MIRROR);
    v.SetRef1(GVPPoint(10, -20));
    v.SetRef2(GVPPoint(300, 400));
    v.SetFrameHandles(1);
    v.SetPlusHandlesAlwaysVisible(0);
    v.SetEditMode(GVPEDITMODE_GLUEPOINTEDIT);
    v.SetMarkHdlWhenTextEdit(1);
    v.SetLastCrookCenter(GVPPoint(7, 8));
    // Compared as hex text, so a failure shows which bytes differ.
    QCOMPARE(MarkRecord(v).toHex(), expected.toHex());

    QByteArray all;
    QDataStream out(&all, QIODevice::WriteOnly);
    v.WriteRecords(out);
    CGVDrawView other(f->vm.model.get());
    QDataStream in(all);
    QVERIFY(other.ReadRecord(in));
    QCOMPARE(in.status(), QDataStream::Ok);
    // Catches a reader that takes fewer bytes than were written, which the stream status alone
    // would not show.
    QVERIFY(in.atEnd());
    QCOMPARE(MarkRecord(other).toHex(), expected.toHex());
    // The plain numbers pin the stored values: changing the order of either enum would change the
    // meaning of records already written.
    QCOMPARE(int(other.GetEditMode()), 2);
    QCOMPARE(int(other.GetDragMode()), 3);
    QCOMPARE(other.GetRef1(), GVPPoint(10, -20));
    QCOMPARE(other.GetRef2(), GVPPoint(300, 400));
    QCOMPARE(other.IsFrameHandles(), 1);
    QCOMPARE(other.IsPlusHandlesAlwaysVisible(), 0);
    QCOMPARE(other.IsMarkHdlWhenTextEdit(), 1);
    QCOMPARE(other.GetLastCrookCenter(), GVPPoint(7, 8));
}

void tst_GVPMarkView::recordReadsEditModeFromFieldEight()
{
    QByteArray below;
    QDataStream b(&below, QIODevice::WriteOnly);
    f->view->CGVSnapView::WriteRecords(b);
    QByteArray bytes = below;
    // Appending puts the mark fields behind the base part, in the order in which ReadRecord takes
    // them. The stream stores no types, so each integer must have the exact width used here; one
    // wrong width would shift every later field.
    QDataStream s(&bytes, QIODevice::Append);
    // Field 1 says create, field 7 says glue points; field 8 decides.
    s << qint32(0) << qint16(2) << GVPPoint(1, 2) << GVPPoint(3, 4) << qint32(1) << qint32(-1) << qint32(1)
      << qint16(1) << qint32(2) << GVPPoint(5, 6);
    CGVDrawView other(f->vm.model.get());
    QDataStream in(bytes);
    QVERIFY(other.ReadRecord(in));
    QCOMPARE(int(other.GetEditMode()), 1);
    QCOMPARE(int(other.GetDragMode()), 2);
    QCOMPARE(other.IsFrameHandles(), 1);
    // Flags need not be stored as 0 or 1: the -1 comes back as 1 and the 2 as 0, as when the
    // lowest bit counts.
    QCOMPARE(other.IsPlusHandlesAlwaysVisible(), 1);
    QCOMPARE(other.IsMarkHdlWhenTextEdit(), 0);
}

QTEST_MAIN(tst_GVPMarkView)
#include "tst_gvpmarkview.moc"
