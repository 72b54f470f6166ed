/*
 * Exercises a shape that stands in for another one at an offset, its anchor. Questions go to the
 * referenced shape and come back moved by the anchor; edits go the other way, with their points
 * moved back, while the shape's own moves change just the anchor. Most tests put a recording stub
 * behind it and read the log, and the others use real rectangles, pages and painted images. The
 * virtual shape listens to the referenced one's broadcaster, which is how it passes changes on and
 * how it learns that its target was deleted.
 */
#include "kernel/geometry/yplfraction.h"
#include "kernel/geometry/yplpolygon.h"
#include "kernel/geometry/yplpolypolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/gvpxitemset.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvpobjplusdata.h"
#include "kernel/shapes/gvrectshape.h"
#include "kernel/shapes/gvvirtshape.h"
#include "kernel/view/gvphdl.h"
#include "kernel/view/gvxpaintinforec.h"

#include "tests/kernel/painter/paintertesthelpers.h"
#include "tests/kernel/shape/shapetestkit.h"

#include <QtTest/QtTest>

#include <functional>
#include <memory>

namespace {

// A referenced shape that answers with fixed rectangles and records what
// reaches it.
class Stub : public CGVDrawShape
{
public:
    // Returns a reference to a public member, so a test can change the rectangle and see whether
    // the virtual shape asks again or kept a copy.
    const GVPRect& GetBoundRect() const override { return bound; }
    const GVPRect& GetSnapRect() const override { return snap; }
    const GVPRect& GetLogicRect() const override { return logic; }
    void TakeObjNameSingul(QString& s) const override { s = QStringLiteral("Thing"); }
    void TakeObjNamePlural(QString& s) const override { s = QStringLiteral("Things"); }
    // A number unlike that of a real shape here, so finding it on the virtual shape shows that the
    // answer was passed through.
    unsigned short GetObjIdentifier() const override { return 77; }
    CGVDrawShape* CheckHit(const GVPPoint& pt, quint16 tol, const GVSetOfByte*) const override
    {
        hits << pt;
        lastTolerance = tol;
        // The target is fixed at 0 to 20 in both directions, edges included. It ignores the
        // tolerance and the rectangles above, so a result depends only on the point that arrives.
        return pt.x >= 0 && pt.x <= 20 && pt.y >= 0 && pt.y <= 20 ? const_cast<Stub*>(this) : nullptr;
    }
    void TakeXorPoly(YPLXPolyPolygon& poly, int) const override { poly.AddLine(GVPPoint(1, 2), GVPPoint(3, 4)); }

    // The edits write a log line and change nothing, so the stub's rectangles stay the same during
    // a test. The Nbc forms and the notifying forms log different names, which shows which of the
    // two was called.
    void NbcMove(const GVPSize& s) override { log << QStringLiteral("NbcMove %1 %2").arg(s.cx).arg(s.cy); }
    void NbcResize(const GVPPoint& p, const YPLFraction&, const YPLFraction&) override { log << at("NbcResize", p); }
    // The angle follows the blank left by the helper, giving "NbcRotate 10 10 9000". The notifying
    // Rotate does not log its angle.
    void NbcRotate(const GVPPoint& p, long a, double, double) override { log << at("NbcRotate", p) + QString::number(a); }
    void NbcShear(const GVPPoint& p, long, double, int) override { log << at("NbcShear", p); }
    void NbcMirror(const GVPPoint& a, const GVPPoint& b) override { log << at("NbcMirror", a) + at("", b); }
    // Only the top left corner is logged, so the expected texts say nothing about the right and
    // bottom edges.
    void NbcSetSnapRect(const GVPRect& r) override { log << at("NbcSetSnapRect", GVPPoint(r.left, r.top)); }
    void NbcSetLogicRect(const GVPRect& r) override { log << at("NbcSetLogicRect", GVPPoint(r.left, r.top)); }
    void Resize(const GVPPoint& p, const YPLFraction&, const YPLFraction&) override { log << at("Resize", p); }
    void Rotate(const GVPPoint& p, long, double, double) override { log << at("Rotate", p); }
    void Shear(const GVPPoint& p, long, double, int) override { log << at("Shear", p); }
    void Mirror(const GVPPoint& a, const GVPPoint& b) override { log << at("Mirror", a) + at("", b); }
    void SetSnapRect(const GVPRect& r) override { log << at("SetSnapRect", GVPPoint(r.left, r.top)); }
    void SetLogicRect(const GVPRect& r) override { log << at("SetLogicRect", GVPPoint(r.left, r.top)); }
    void SetPoint(const GVPPoint& p, quint16 i) override { log << at("SetPoint", p) + QString::number(i); }
    // Change hints are logged as well, so an empty log means that the shape was neither edited nor
    // notified.
    void Notify(CGVBroadcaster&, const CGVBaseHint&) override { log << QStringLiteral("Notify"); }

    static QString at(const char* what, const GVPPoint& p)
    {
        // The text ends in a blank. Two points in a row therefore read "Mirror 0 0  20 20 ", with
        // two blanks in the middle, and the expected strings must keep them.
        return QStringLiteral("%1 %2 %3 ").arg(QLatin1String(what)).arg(p.x).arg(p.y);
    }

    // The three rectangles lie one unit inside each other, so a call that returns the wrong one of
    // them is noticed.
    GVPRect bound = GVPRect(10, 20, 30, 40);
    GVPRect snap = GVPRect(11, 21, 29, 39);
    GVPRect logic = GVPRect(12, 22, 28, 38);
    // Mutable because the hit test is const but still has to note what it was asked.
    mutable QList<GVPPoint> hits;
    mutable quint16 lastTolerance = 0;
    QStringList log;
};

QString rectText(const GVPRect& r)
{
    // Prints the stored edges as they are, so the marker values of an empty rectangle stay visible
    // in a comparison.
    return QStringLiteral("%1,%2,%3,%4").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom);
}

using Edit = std::function<void(CGVDrawShape&)>;

const YPLFraction kHalf(1, 2);
const YPLFraction kOne(1, 1);

} // namespace

// Makes the function type usable as a QTest data column, so each row can carry its own edit. It
// has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Edit)

// The virtual shape: answers moved by the anchor, edits handed on with
// their points moved back, its own moves, painting at the offset, and what
// happens when the referenced shape goes first.
class tst_GVVirtShape : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { CGVDrawShape::FreeGlobalDrawObjectItemPool(); }
    void typeAndIdentity();
    void rectanglesMovedByTheAnchor();
    void snapAndLogicShareOneRectangle();
    void emptyBoundRectangleShiftsOnlyLeftAndTop();
    void handleAndHitOfARealShape();
    void hitTestsTheReferencedShapeMovedBack();
    void xorPolyMoved();
    void editsForwarded_data();
    void editsForwarded();
    void noOpEditsDoNothing_data();
    void noOpEditsDoNothing();
    void moveChangesOnlyTheAnchor();
    void cloneStartsAtTheOrigin();
    void names();
    void attributeChangeReachesEveryVirtualShape();
    void referencedChangeIsAnnounced();
    void paintsAtTheOffset();
    void referencedShapeDeletedFirst();
    void referencedShapeDeletedWithItsPage();
    void notStoredWithThePage();
    void polyPolygonPlusPoint();
};

void tst_GVVirtShape::typeAndIdentity()
{
    Stub ref;
    // Set before the virtual shape is built, because that shape has its own copy of the flag,
    // checked further down.
    ref.m_bClosed = 1;
    // Declared after the stub and so destroyed before it, which means it can still leave the
    // stub's broadcaster in good order. The tests with local shapes all keep this sequence.
    CGVVirtShape v(ref);
    QVERIFY(v.IsA(&CGVVirtShape::CreateType));
    QVERIFY(v.IsA(&CGVDrawShape::CreateType));
    QVERIFY(!ref.IsA(&CGVVirtShape::CreateType));
    QCOMPARE(v.GetReferencedObj(), &ref);
    QCOMPARE(v.ReferencedObj(), &ref);
    QCOMPARE(v.GetAnchorPos(), GVPPoint(0, 0));
    QCOMPARE(int(v.GetObjIdentifier()), 77);
    QCOMPARE(v.GetObjInventor(), 100u);
    QCOMPARE(v.GetBaseName(), QStringLiteral("obj_virtual"));
    QCOMPARE(int(v.m_bClosed), 1);
    // Registered with the referenced shape's broadcaster.
    QVERIFY(ref.m_pPlusData && ref.m_pPlusData->pBroadcast);
    // The rest of the behaviour hangs on this registration: without it the virtual shape would not
    // hear of changes or of the referenced shape's end.
    QVERIFY(v.IsListening(*ref.m_pPlusData->pBroadcast));
}

void tst_GVVirtShape::rectanglesMovedByTheAnchor()
{
    Stub ref;
    CGVVirtShape v(ref, GVPPoint(100, 50));
    // The left edge is 10 + 100 and the top 20 + 50, and the right and bottom edges move by the
    // same amounts, so the size stays the same.
    QCOMPARE(rectText(v.GetBoundRect()), QStringLiteral("110,70,130,90"));
    QCOMPARE(rectText(v.GetSnapRect()), QStringLiteral("111,71,129,89"));
    QCOMPARE(rectText(v.GetLogicRect()), QStringLiteral("112,72,128,88"));
    // Computed anew on every call.
    ref.bound = GVPRect(0, 0, 5, 5);
    QCOMPARE(rectText(v.GetBoundRect()), QStringLiteral("100,50,105,55"));
}

void tst_GVVirtShape::snapAndLogicShareOneRectangle()
{
    Stub ref;
    CGVVirtShape v(ref, GVPPoint(1, 1));
    const GVPRect& snap = v.GetSnapRect();
    // The stub's snap rectangle begins at 11, so the anchor of 1 makes 12. Its logic rectangle
    // begins at 12, which makes the 13 seen below through the same reference. A caller who needs
    // both rectangles must copy the first.
    QCOMPARE(snap.left, 12);
    const GVPRect& logic = v.GetLogicRect();
    QCOMPARE(&snap, &logic);
    QCOMPARE(snap.left, 13); // overwritten by the second call
}

void tst_GVVirtShape::emptyBoundRectangleShiftsOnlyLeftAndTop()
{
    Stub ref;
    ref.bound = GVPRect(3, 4, GVP_RECT_EMPTY, GVP_RECT_EMPTY);
    CGVVirtShape v(ref, GVPPoint(100, 50));
    // The marker -32767 on the right and bottom means empty and must stay untouched. Adding the
    // anchor would give -32667 and -32717, which look like ordinary edges.
    QCOMPARE(rectText(v.GetBoundRect()), QStringLiteral("103,54,-32767,-32767"));
}

void tst_GVVirtShape::handleAndHitOfARealShape()
{
    CGVRectShape ref(GVPRect(10, 10, 50, 40));
    CGVVirtShape v(ref, GVPPoint(100, 50));
    QCOMPARE(v.GetHdlCount(), ref.GetHdlCount());
    // GetHdl makes a new handle for the caller to delete. The virtual shape can therefore move the
    // one it receives without disturbing the original's.
    std::unique_ptr<GVPHdl> own(ref.GetHdl(0));
    std::unique_ptr<GVPHdl> moved(v.GetHdl(0));
    QVERIFY(own && moved);
    QCOMPARE(own->GetPos(), GVPPoint(10, 10));
    QCOMPARE(moved->GetPos(), GVPPoint(110, 60));
    // The answer must be the virtual shape and not the one it refers to, or a click would select
    // the original somewhere else on the page.
    QCOMPARE(v.CheckHit(GVPPoint(110, 60), 0), static_cast<CGVDrawShape*>(&v));
    QVERIFY(!v.CheckHit(GVPPoint(10, 10), 0));
    // An index out of range gives null from the referenced shape, and there is then no handle to
    // move.
    QVERIFY(!v.GetHdl(999));
    QCOMPARE(v.GetPoint(0), GVPPoint(ref.GetPoint(0).x + 100, ref.GetPoint(0).y + 50));
    QCOMPARE(v.GetSnapPoint(0), GVPPoint(ref.GetSnapPoint(0).x + 100, ref.GetSnapPoint(0).y + 50));
}

void tst_GVVirtShape::hitTestsTheReferencedShapeMovedBack()
{
    Stub ref;
    CGVVirtShape v(ref, GVPPoint(100, 50));
    QCOMPARE(v.CheckHit(GVPPoint(110, 60), 3), static_cast<CGVDrawShape*>(&v));
    // The point 110,60 less the anchor 100,50 gives 10,10, while the tolerance is passed on
    // unchanged.
    QCOMPARE(ref.hits.last(), GVPPoint(10, 10));
    QCOMPARE(int(ref.lastTolerance), 3);
    // Moved back, this point becomes -90,-40, outside the stub's target, although the original
    // itself would be hit there.
    QVERIFY(!v.CheckHit(GVPPoint(10, 10), 3));
}

void tst_GVVirtShape::xorPolyMoved()
{
    Stub ref;
    CGVVirtShape v(ref, GVPPoint(100, 50));
    YPLXPolyPolygon poly;
    v.TakeXorPoly(poly, 0);
    QCOMPARE(int(poly.Count()), 1);
    // Both points of the stub's line move by the anchor: 1,2 becomes 101,52 and 3,4 becomes
    // 103,54.
    QCOMPARE((*poly.GetObject(0))[0], GVPPoint(101, 52));
    QCOMPARE((*poly.GetObject(0))[1], GVPPoint(103, 54));
}

void tst_GVVirtShape::editsForwarded_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("reached");
    // The expected log entry of the stub comes second. The third column is the kind of user call,
    // with -1 for the data-only forms that must stay silent.
    QTest::addColumn<int>("userCall");
    const auto row = [](const char* name, Edit e, const char* reached, int userCall) {
        // The parameter type has already turned the lambda into an Edit. Streaming a bare lambda
        // would give the column a different type and the row would be rejected.
        QTest::newRow(name) << e << QString::fromLatin1(reached) << userCall;
    };
    // With the anchor at 100,50 the reference point 110,60 reaches the stub as 10,10. The factors
    // are not logged.
    row("NbcResize", [](CGVDrawShape& v) { v.NbcResize(GVPPoint(110, 60), kHalf, kHalf); }, "NbcResize 10 10 ", -1);
    row("NbcRotate", [](CGVDrawShape& v) { v.NbcRotate(GVPPoint(110, 60), 9000, 1, 0); }, "NbcRotate 10 10 9000", -1);
    row("NbcShear", [](CGVDrawShape& v) { v.NbcShear(GVPPoint(110, 60), 100, 0.1, 0); }, "NbcShear 10 10 ", -1);
    // Both points of the mirror axis must be moved back; moving only one would tilt the axis.
    row("NbcMirror", [](CGVDrawShape& v) { v.NbcMirror(GVPPoint(100, 50), GVPPoint(120, 70)); },
        "NbcMirror 0 0  20 20 ", -1);
    row("NbcSetSnapRect", [](CGVDrawShape& v) { v.NbcSetSnapRect(GVPRect(105, 55, 200, 200)); },
        "NbcSetSnapRect 5 5 ", -1);
    row("NbcSetLogicRect", [](CGVDrawShape& v) { v.NbcSetLogicRect(GVPRect(105, 55, 200, 200)); },
        "NbcSetLogicRect 5 5 ", -1);
    // The data-only point edit reaches the notifying form.
    row("NbcSetPoint", [](CGVDrawShape& v) { v.NbcSetPoint(GVPPoint(101, 52), 3); }, "SetPoint 1 2 3", -1);
    // One factor is 1 and the other is not, which is still a real change and must be handed on.
    row("Resize", [](CGVDrawShape& v) { v.Resize(GVPPoint(110, 60), kHalf, kOne); }, "Resize 10 10 ", 1);
    row("Rotate", [](CGVDrawShape& v) { v.Rotate(GVPPoint(110, 60), 4500, 0.7, 0.7); }, "Rotate 10 10 ", 1);
    row("Shear", [](CGVDrawShape& v) { v.Shear(GVPPoint(110, 60), 100, 0.1, 1); }, "Shear 10 10 ", 1);
    row("Mirror", [](CGVDrawShape& v) { v.Mirror(GVPPoint(100, 50), GVPPoint(120, 70)); }, "Mirror 0 0  20 20 ", 1);
    row("SetSnapRect", [](CGVDrawShape& v) { v.SetSnapRect(GVPRect(105, 55, 200, 200)); }, "SetSnapRect 5 5 ", 1);
    row("SetLogicRect", [](CGVDrawShape& v) { v.SetLogicRect(GVPRect(105, 55, 200, 200)); }, "SetLogicRect 5 5 ", 1);
}

void tst_GVVirtShape::editsForwarded()
{
    QFETCH(Edit, edit);
    QFETCH(QString, reached);
    QFETCH(int, userCall);
    Stub ref;
    CGVVirtShape v(ref, GVPPoint(100, 50));
    RecordingUserCall calls;
    v.m_pUserCall = &calls;
    edit(v);
    // The recorder is declared after the shape and goes first, so the shape must drop its pointer
    // before the scope ends.
    v.m_pUserCall = nullptr;
    // The whole log is compared, so an edit handed on twice or accompanied by another call fails
    // as well.
    QCOMPARE(ref.log, QStringList { reached });
    QCOMPARE(v.GetAnchorPos(), GVPPoint(100, 50));
    if (userCall < 0) {
        QVERIFY(calls.calls.isEmpty());
    } else {
        QCOMPARE(calls.kinds(), QList<int> { userCall });
        // The user call receives the old bounds in the virtual shape's own position, 10 + 100 and
        // 20 + 50, and not those of the referenced shape.
        QCOMPARE(rectText(calls.calls.first().rcOld), QStringLiteral("110,70,130,90"));
    }
}

void tst_GVVirtShape::noOpEditsDoNothing_data()
{
    QTest::addColumn<Edit>("edit");
    // The factor 3/3 must count as 1 even though its terms are not 1. The explicit Edit gives the
    // column its declared type.
    QTest::newRow("resize 3/3 and 1/1") << Edit([](CGVDrawShape& v) {
        v.Resize(GVPPoint(1, 1), YPLFraction(3, 3), YPLFraction(1, 1));
    });
    QTest::newRow("rotate by 0") << Edit([](CGVDrawShape& v) { v.Rotate(GVPPoint(1, 1), 0, 0, 1); });
    QTest::newRow("shear by 0") << Edit([](CGVDrawShape& v) { v.Shear(GVPPoint(1, 1), 0, 0, 0); });
    QTest::newRow("move by 0, 0") << Edit([](CGVDrawShape& v) { v.Move(GVPSize(0, 0)); });
}

void tst_GVVirtShape::noOpEditsDoNothing()
{
    QFETCH(Edit, edit);
    Stub ref;
    CGVVirtShape v(ref, GVPPoint(100, 50));
    RecordingUserCall calls;
    v.m_pUserCall = &calls;
    HintRecorder hints;
    v.AddListener(hints);
    // After this call the stub, the user call and the listener must all have heard nothing; an
    // early return that still sent a repaint would be caught.
    edit(v);
    v.m_pUserCall = nullptr;
    QVERIFY(ref.log.isEmpty());
    QVERIFY(calls.calls.isEmpty());
    QVERIFY(hints.kinds.isEmpty());
    QCOMPARE(v.GetAnchorPos(), GVPPoint(100, 50));
    v.RemoveListener(hints);
}

void tst_GVVirtShape::moveChangesOnlyTheAnchor()
{
    Stub ref;
    CGVVirtShape v(ref, GVPPoint(100, 50));
    v.NbcMove(GVPSize(5, 7));
    // The anchor is now 100 + 5, 50 + 7, and the Move below starts from there.
    QCOMPARE(v.GetAnchorPos(), GVPPoint(105, 57));
    RecordingUserCall calls;
    v.m_pUserCall = &calls;
    HintRecorder hints;
    v.AddListener(hints);
    v.Move(GVPSize(-5, 3));
    v.m_pUserCall = nullptr;
    QCOMPARE(v.GetAnchorPos(), GVPPoint(100, 60));
    QVERIFY(ref.log.isEmpty()); // neither moved nor notified
    QCOMPARE(calls.kinds(), QList<int> { 0 });
    // The old bounds must be taken before the anchor changes: 10 + 105 = 115 and 20 + 57 = 77.
    // After the move they would already read 110 and 80.
    QCOMPARE(rectText(calls.calls.first().rcOld), QStringLiteral("115,77,135,97"));
    // One move sends two hints, both with the repaint flag set. The extra parentheses keep the
    // comma in the list from splitting the macro's arguments.
    QCOMPARE(hints.repaint, (QList<int> { 1, 1 }));
    QCOMPARE(rectText(v.GetBoundRect()), QStringLiteral("110,80,130,100"));
    // The base's notifying anchor change goes through the data-only one.
    v.SetAnchorPos(GVPPoint(0, 0));
    QCOMPARE(rectText(v.GetBoundRect()), QStringLiteral("10,20,30,40"));
    QVERIFY(ref.log.isEmpty());
    v.RemoveListener(hints);
}

void tst_GVVirtShape::cloneStartsAtTheOrigin()
{
    Stub ref;
    CGVVirtShape v(ref, GVPPoint(100, 50));
    std::unique_ptr<CGVDrawShape> copy(v.Clone());
    QVERIFY(copy && copy->IsA(&CGVVirtShape::CreateType));
    auto* c = static_cast<CGVVirtShape*>(copy.get());
    QCOMPARE(c->GetReferencedObj(), &ref);
    // A clone refers to the same shape but does not take the position. Code that wants the copy in
    // the same place has to assign afterwards, as below.
    QCOMPARE(c->GetAnchorPos(), GVPPoint(0, 0));
    // Assignment copies the anchor.
    *c = v;
    QCOMPARE(c->GetAnchorPos(), GVPPoint(100, 50));
}

void tst_GVVirtShape::names()
{
    Stub ref;
    CGVVirtShape v(ref);
    QString s;
    v.TakeObjNameSingul(s);
    // The brackets enclose the referenced shape's name, and the virtual shape's own name follows
    // them in quotes once it has one.
    QCOMPARE(s, QStringLiteral("[Thing]"));
    v.SetName(QStringLiteral("A"));
    v.TakeObjNameSingul(s);
    QCOMPARE(s, QStringLiteral("[Thing] 'A'"));
    v.TakeObjNamePlural(s);
    QCOMPARE(s, QStringLiteral("[Things]"));
}

void tst_GVVirtShape::attributeChangeReachesEveryVirtualShape()
{
    CGVRectShape ref(GVPRect(0, 0, 20, 20));
    CGVVirtShape first(ref, GVPPoint(100, 0));
    CGVVirtShape second(ref, GVPPoint(0, 100));
    HintRecorder heardFirst, heardSecond;
    first.AddListener(heardFirst);
    second.AddListener(heardSecond);
    // The change is made through the first virtual shape but lands in the referenced one. That
    // shape then tells both of its listeners, which is how the second hears of it.
    first.SetItemAndBroadcast(XLineWidthItem(9));
    QCOMPARE(int(static_cast<const XLineWidthItem&>(ref.GetItemSet().Get(1002, 1)).GetValue()), 9);
    // The same address, not just equal content: the virtual shape has no item set of its own that
    // could drift away.
    QCOMPARE(&first.GetItemSet(), &ref.GetItemSet());
    QVERIFY(!heardFirst.kinds.isEmpty());
    QVERIFY(!heardSecond.kinds.isEmpty());
    first.RemoveListener(heardFirst);
    second.RemoveListener(heardSecond);
}

void tst_GVVirtShape::referencedChangeIsAnnounced()
{
    CGVRectShape ref(GVPRect(0, 0, 20, 20));
    CGVVirtShape v(ref, GVPPoint(100, 0));
    HintRecorder heard;
    v.AddListener(heard);
    // Works out the expected text from the referenced shape's present bounds on each call, so it
    // holds before and after the move.
    const auto moved = [&] {
        const GVPRect r = ref.GetBoundRect();
        return rectText(GVPRect(r.left + 100, r.top, r.right + 100, r.bottom));
    };
    QCOMPARE(rectText(v.GetBoundRect()), moved());
    ref.Move(GVPSize(5, 5));
    QVERIFY(!heard.kinds.isEmpty());
    QCOMPARE(rectText(v.GetBoundRect()), moved());
    v.RemoveListener(heard);
}

void tst_GVVirtShape::paintsAtTheOffset()
{
    CGVRectShape ref(GVPRect(4, 4, 23, 13));
    ref.SetBkColor(GVPColor(nRed));
    ref.SetBrushType(1);
    // The pen is switched off, so the fill is the only red on the picture and the box measured
    // below is that of the fill.
    ref.SetNullPen(1);
    ref.DoPreProp();
    CGVVirtShape v(ref, GVPPoint(30, 20));

    const QImage own = DrawOnShapePainter([&](FXPainter& p) { ref.Paint(p, GVXPaintInfoRec()); }, 64, 48);
    GVPPoint offsetAfter;
    const QImage virt = DrawOnShapePainter(
        [&](FXPainter& p) {
            v.Paint(p, GVXPaintInfoRec());
            // Read inside the callback, directly after painting, while the painter is still in
            // use.
            offsetAfter = p.GetOffset();
        },
        64, 48);
    // The offset must be back at its old value, or whatever is painted next would be shifted as
    // well.
    QCOMPARE(offsetAfter, GVPPoint(0, 0));
    // Unites the pixels that are exactly red into one box. A blended edge pixel would not count.
    const auto redBox = [](const QImage& img) {
        QRect box;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (Rgb(img, x, y) == nRed)
                    box |= QRect(x, y, 1, 1);
        return box;
    };
    QCOMPARE(redBox(virt), redBox(own).translated(30, 20));
    // The same picture, moved by the anchor.
    int red = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            // A pixel is looked up 30 to the left and 20 up in the picture of the original. To the
            // left of or above the anchor there is no such pixel, so white is expected.
            const quint32 want = x >= 30 && y >= 20 ? Rgb(own, x - 30, y - 20) : 0xFFFFFF;
            QCOMPARE(Rgb(virt, x, y), want);
            red += want == nRed;
        }
    }
    // Two blank pictures would also match. The rectangle covers roughly 20 by 10 pixels, so more
    // than 100 red ones show that something was painted.
    QVERIFY(red > 100);
    QCOMPARE(Rgb(virt, 40, 28), nRed);
    // This point lies inside the original rectangle, and white here means that the virtual shape
    // does not also paint at the unshifted place.
    QCOMPARE(Rgb(virt, 10, 8), 0xFFFFFFu);
}

void tst_GVVirtShape::referencedShapeDeletedFirst()
{
    // Created on the heap so that the referenced shape can be deleted before the two that refer to
    // it, against the usual order of local variables.
    auto* ref = new CGVRectShape(GVPRect(0, 0, 20, 20));
    auto* v = new CGVVirtShape(*ref, GVPPoint(100, 50));
    // A second virtual shape makes sure that each listener is told of the deletion, not just the
    // first.
    auto* w = new CGVVirtShape(*ref);
    HintRecorder heard;
    v->AddListener(heard);
    delete ref;
    QVERIFY(!v->GetReferencedObj());
    QVERIFY(!w->GetReferencedObj());
    // Inert: nothing painted, never hit, nothing handed on.
    QVERIFY(!v->CheckHit(GVPPoint(110, 60), 5));
    QCOMPARE(int(v->GetHdlCount()), 0);
    QVERIFY(!v->GetHdl(0));
    // With no referenced shape the bounds are a default rectangle, without the anchor added to it.
    QCOMPARE(rectText(v->GetBoundRect()), rectText(GVPRect()));
    v->Resize(GVPPoint(0, 0), kHalf, kHalf);
    v->SetItem(XLineWidthItem(3));
    v->NbcSetPoint(GVPPoint(1, 1), 0);
    // There is nothing left to refer to, so Clone returns null and callers have to expect that.
    QVERIFY(!v->Clone());
    const QImage img = DrawOnShapePainter([&](FXPainter& p) { v->Paint(p, GVXPaintInfoRec()); }, 8, 8);
    QCOMPARE(Rgb(img, 4, 4), 0xFFFFFFu);
    // Its own moves still work.
    v->Move(GVPSize(1, 1));
    QCOMPARE(v->GetAnchorPos(), GVPPoint(101, 51));
    // The recorder must be taken off while the shape still exists.
    v->RemoveListener(heard);
    delete v;
    delete w;
}

void tst_GVVirtShape::referencedShapeDeletedWithItsPage()
{
    // The page deletes its shapes in order: the original before its
    // virtual shape.
    CGVDataModel model;
    CGVPage* page = model.AllocPage(0);
    model.InsertPage(page);
    auto* ref = new CGVRectShape(GVPRect(0, 0, 20, 20));
    page->InsertObject(ref);
    auto* v = new CGVVirtShape(*ref, GVPPoint(50, 0));
    page->InsertObject(v);
    // The point is 10,10 for the original once 50 is taken off, so it hits the virtual shape,
    // while the original ends at 20 and is missed.
    QCOMPARE(page->CheckHit(GVPPoint(60, 10), 0), static_cast<CGVDrawShape*>(v));
    // RemoveObject takes the shape off the page and gives it to the caller, who deletes it here.
    // The virtual shape remains on the page without a target.
    delete page->RemoveObject(0);
    QVERIFY(!v->GetReferencedObj());
    QVERIFY(!page->CheckHit(GVPPoint(60, 10), 0));
}

void tst_GVVirtShape::notStoredWithThePage()
{
    CGVDataModel model;
    CGVPage* page = model.AllocPage(0);
    model.InsertPage(page);
    auto* ref = new CGVRectShape(GVPRect(0, 0, 20, 20));
    page->InsertObject(ref);
    page->InsertObject(new CGVVirtShape(*ref, GVPPoint(50, 0)));
    QVERIFY(!page->IsStoredObj(*page->GetObj(1)));
    QVERIFY(page->IsStoredObj(*ref));

    QByteArray withVirtual, plain;
    {
        QDataStream s(&withVirtual, QIODevice::WriteOnly);
        page->Save(s);
    }
    // A second page with just the rectangle gives the bytes to expect. Equality means that the
    // stored count leaves out the virtual shape too, since a count of two with one record would
    // break the load.
    CGVDataModel other;
    CGVPage* alone = other.AllocPage(0);
    other.InsertPage(alone);
    alone->InsertObject(new CGVRectShape(GVPRect(0, 0, 20, 20)));
    {
        QDataStream s(&plain, QIODevice::WriteOnly);
        alone->Save(s);
    }
    QCOMPARE(withVirtual.toHex(), plain.toHex());

    // Reading it back gives the original alone, and the record is whole.
    CGVDataModel back;
    CGVPage* read = back.AllocPage(0);
    back.InsertPage(read);
    QDataStream in(withVirtual);
    QVERIFY2(read->Load(in, read), qPrintable(read->LoadError()));
    QCOMPARE(int(read->count()), 1);
    // Nothing may be left in the stream, which would mean that the writer stored more than the
    // count announced.
    QVERIFY(in.atEnd());

    // Takes the virtual shape off the page and keeps the original, checked by its address.
    page->RemoveNotPersistentObjects(0);
    QCOMPARE(int(page->count()), 1);
    QCOMPARE(page->GetObj(0), static_cast<CGVDrawShape*>(ref));
}

void tst_GVVirtShape::polyPolygonPlusPoint()
{
    YPLPolygon tri(3);
    tri[0] = GVPPoint(0, 0);
    tri[1] = GVPPoint(10, 0);
    tri[2] = GVPPoint(0, 10);
    YPLPolyPolygon poly;
    poly.Insert(tri);
    poly.Insert(tri);
    // The copy may share its data with the original until one of them changes, so the shift below
    // has to separate them first.
    const YPLPolyPolygon before = poly;
    poly += GVPPoint(5, -5);
    // The point 10,0 moves by 5,-5 to 15,-5, and in the other polygon 0,10 moves to 5,5. Both
    // polygons were inserted from the same triangle, so each must be shifted exactly once.
    QCOMPARE(poly.GetObject(1).GetPoint(1), GVPPoint(15, -5));
    QCOMPARE(poly.GetObject(0).GetPoint(2), GVPPoint(5, 5));
    // The copy taken before shares nothing that changed.
    QCOMPARE(before.GetObject(0).GetPoint(1), GVPPoint(10, 0));
    QCOMPARE(tri.GetPoint(1), GVPPoint(10, 0));
}

QTEST_MAIN(tst_GVVirtShape)
#include "tst_gvvirtshape.moc"
