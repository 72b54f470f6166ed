/*
 * Checks the attribute shape's stored record, its reaction to hints, the fill it gives its shadow,
 * and its cached rectangles. Probe replaces the two rectangle calculations with fixed, counted
 * ones, so a test can mark the rectangles dirty or send a hint and read from the counters whether
 * work was done again. User calls and hints going out are caught by recorders attached to the
 * shape, which have to be detached before they are destroyed. The shadow rules are tested by
 * passing one item set in and looking at which items arrive in another.
 */
#include "kernel/items/gvpxitemset.h"
#include "kernel/items/gvstylesheet.h"
#include "kernel/items/xnameditems.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvattrshape.h"

#include "tests/kernel/geometry/gvptestformat.h"
#include "tests/kernel/items/fixture.h"
#include "tests/kernel/shape/shapetestkit.h"

#include <memory>

namespace {

// An attribute shape with a fixed frame that counts its recalculations.
class Probe : public CGVAttrShape
{
public:
    void RecalcSnapRect() override
    {
        // Only the count shows whether GetSnapRect() worked from its cache, as the rectangle set
        // here is the same each time.
        ++snapRecalcs;
        m_rcSnap = GVPRect(0, 0, 100, 50);
    }
    void RecalcBoundRect() override
    {
        ++boundRecalcs;
        // Built on the snap rectangle, so a dirty snap rectangle is computed first. The shadow
        // then adds 2 to the right and bottom, giving (0, 0, 102, 52).
        m_rcBound = GetSnapRect();
        ImpAddShadowToBoundRect();
    }
    int snapRecalcs = 0;
    int boundRecalcs = 0;
};

} // namespace

// The attribute shape: its record, hints, shadow rules and rectangles.
class tst_GVAttrShape : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { CGVDrawShape::FreeGlobalDrawObjectItemPool(); }
    void identity();
    void record();
    void sheetHintMarksChanged();
    void otherHintsChangeNothing_data();
    void otherHintsChangeNothing();
    void shadowAttributes_data();
    void shadowAttributes();
    void boundRectGetsConstantShadow();
    void snapRectIsCached();
    void lineAndFill();
};

void tst_GVAttrShape::identity()
{
    CGVAttrShape s;
    QVERIFY(s.IsA(&CGVAttrShape::CreateType));
    QVERIFY(s.IsA(&CGVDrawShape::CreateType));
    QVERIFY(!CGVDrawShape().IsA(&CGVAttrShape::CreateType));
    QCOMPARE(s.GetBaseName(), QString("attriobj"));
    // The base shape has no frame of its own and reports a default rectangle, which is why the
    // rectangle tests use Probe.
    QCOMPARE(s.GetSnapRect(), GVPRect());
    int dx = 0, dy = 0;
    // The distance is returned through both references and is 2 each way, the same 2 that widens
    // the bound rectangle in the tests below.
    QCOMPARE(s.ImpGetShadowDist(dx, dy), 1);
    QCOMPARE(dx, 2);
    QCOMPARE(dy, 2);
    QCOMPARE(s.ImpGetLineEndAdd(), 2L);
    QCOMPARE(s.ImpLineEndHitTest(GVPPoint(0, 0), 0.0, 0), 0);
}

void tst_GVAttrShape::record()
{
    CGVAttrShape s;
    QCOMPARE(recordOf(s).toHex(), hexFixture("attr_plain").toHex());
    // The stored name is read and thrown away.
    CGVAttrShape read;
    // After reading a record that names a sheet the shape has none, and writing it again gives the
    // plain record, so the name does not survive a round trip.
    readRecord(read, hexFixture("attr_sheet"));
    QVERIFY(!read.GetStyleSheet());
    QCOMPARE(recordOf(read).toHex(), hexFixture("attr_plain").toHex());
}

void tst_GVAttrShape::sheetHintMarksChanged()
{
    CGVDataModel model;
    CGVStyleSheetBasePool sheets(*model.GetItemPool());
    {
        auto& sheet = static_cast<CGVStyleSheet&>(sheets.Make(QStringLiteral("Blue"), QStringLiteral("g"), 0xFFFF));
        Probe s;
        s.SetModel(&model);
        s.SetInserted(1);
        RecordingUserCall calls;
        s.m_pUserCall = &calls;
        HintRecorder hints;
        s.AddListener(hints);
        // Computes the bound rectangle up front, so that the count taken below starts from a clean
        // state and the old rectangle is known.
        s.GetBoundRect();
        s.StartListening(sheet);
        // Cleared just before the broadcast, so that the changed flag seen afterwards comes from
        // the hint and not from the setup.
        model.SetChanged(0);
        const int before = s.boundRecalcs;
        sheet.Broadcast(CGVSimpleHint(8));
        // The bound rectangle was marked dirty and computed again for the hint.
        QCOMPARE(s.boundRecalcs, before + 1);
        QCOMPARE(calls.kinds(), QList<int>() << 2);
        // The user call carries the rectangle from before the change, here the frame with its
        // shadow.
        QCOMPARE(calls.calls.first().rcOld, GVPRect(0, 0, 102, 52));
        QCOMPARE(hints.kinds, QList<int>() << 7);
        QCOMPARE(model.IsChanged(), 1);
        // The recorders are declared after the shape and are destroyed before it, so the shape
        // must let go of them here or it would keep pointers to dead objects.
        s.EndListening(sheet);
        s.RemoveListener(hints);
        s.m_pUserCall = nullptr;
    }
}

void tst_GVAttrShape::otherHintsChangeNothing_data()
{
    QTest::addColumn<int>("hint");
    QTest::newRow("simple hint 1, the sender goes") << 1;
    QTest::newRow("simple hint 7") << 7;
    // The sign selects the class: -8 is sent as CGVHint(8). The same number as a CGVSimpleHint
    // does trigger a change in sheetHintMarksChanged, so the class of the hint matters as well as
    // its number.
    QTest::newRow("model hint of kind 8") << -8;
}

void tst_GVAttrShape::otherHintsChangeNothing()
{
    QFETCH(int, hint);
    Probe s;
    RecordingUserCall calls;
    s.m_pUserCall = &calls;
    HintRecorder hints;
    s.AddListener(hints);
    s.GetBoundRect();
    const int before = s.boundRecalcs;
    CGVBroadcaster sender;
    if (hint > 0)
        s.Notify(sender, CGVSimpleHint(quint64(hint)));
    else
        s.Notify(sender, CGVHint(-hint));
    // The flag is checked before GetBoundRect() is called, since a recalculation there could hide
    // that it had been set.
    QVERIFY(!s.m_bBoundRectDirty);
    s.GetBoundRect();
    QCOMPARE(s.boundRecalcs, before);
    QVERIFY(calls.calls.isEmpty());
    QVERIFY(hints.kinds.isEmpty());
    s.RemoveListener(hints);
    s.m_pUserCall = nullptr;
}

void tst_GVAttrShape::shadowAttributes_data()
{
    // A putStyle of -1 means that no fill style item may arrive in the target set. Styles 2, 3 and
    // 4 are gradient, hatch and bitmap, 1 is solid and 0 is no fill.
    QTest::addColumn<bool>("shadow");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("background");
    QTest::addColumn<bool>("hatch");
    QTest::addColumn<int>("putStyle");
    QTest::newRow("no shadow") << false << 3 << 0 << false << -1;
    // The one case that keeps the hatch: its lines take the shadow colour and no plain fill colour
    // is set. With a background the shadow becomes a solid area instead.
    QTest::newRow("hatch without background") << true << 3 << 0 << true << -1;
    QTest::newRow("hatch with background") << true << 3 << 1 << false << 1;
    QTest::newRow("gradient") << true << 2 << 0 << false << 1;
    QTest::newRow("bitmap") << true << 4 << 0 << false << 1;
    QTest::newRow("solid keeps its style") << true << 1 << 0 << false << -1;
    QTest::newRow("no fill keeps its style") << true << 0 << 0 << false << -1;
}

void tst_GVAttrShape::shadowAttributes()
{
    QFETCH(bool, shadow);
    QFETCH(int, style);
    QFETCH(int, background);
    QFETCH(bool, hatch);
    QFETCH(int, putStyle);
    CGVAttrShape s;
    s.SetShadow(shadow ? 1 : 0);
    s.SetShadowColor(GVPColor(0x123456));
    CGVItemPool& pool = CGVDrawShape::GetGlobalDrawObjectItemPool();
    // Both sets span the same id range, so each item put into the source can also be held by the
    // target.
    GVPXItemSet src(pool, 1000, 1294);
    GVPXItemSet dst(pool, 1000, 1294);
    src.Put(XFillStyleItem(YPLXFillStyle(style)));
    src.Put(XFillBackgroundItem(background));
    src.Put(XFillHatchItem(QStringLiteral("h"), YPLXHatch(GVPColor(0xFF0000), YPLXHatchStyle(1), 20, 450)));
    QCOMPARE(s.ImpSetShadowAttributes(src, dst), shadow ? 1 : 0);
    const GVPPoolItem* hatchItem = dst.GetItem(1021, 0);
    const GVPPoolItem* colour = dst.GetItem(1019, 0);
    const GVPPoolItem* styleItem = dst.GetItem(1018, 0);
    QCOMPARE(hatchItem != nullptr, hatch);
    if (hatch) {
        const auto& h = static_cast<const XFillHatchItem*>(hatchItem)->GetValue();
        QCOMPARE(h.aColor, GVPColor(0x123456));
        // Only the colour of the hatch is replaced; its distance of 20 comes through from the
        // source.
        QCOMPARE(h.nDistance, 20L);
        QVERIFY(!colour);
    } else if (shadow) {
        QVERIFY(colour);
        QCOMPARE(static_cast<const XFillColorItem*>(colour)->GetValue(), GVPColor(0x123456));
    }
    QCOMPARE(styleItem ? int(static_cast<const XFillStyleItem*>(styleItem)->GetValue()) : -1, putStyle);
}

void tst_GVAttrShape::boundRectGetsConstantShadow()
{
    Probe s;
    // The shadow-offset properties play no part.
    s.SetShadowOffsetX(30);
    s.SetShadowOffsetY(-30);
    s.SetRectsDirty(0);
    QCOMPARE(s.GetBoundRect(), GVPRect(0, 0, 102, 52));
    QCOMPARE(s.GetLastBoundRect(), GVPRect(0, 0, 102, 52));
}

void tst_GVAttrShape::snapRectIsCached()
{
    Probe s;
    s.SetRectsDirty(0);
    QCOMPARE(s.GetSnapRect(), GVPRect(0, 0, 100, 50));
    QCOMPARE(s.GetSnapRect(), GVPRect(0, 0, 100, 50));
    QCOMPARE(s.snapRecalcs, 1);
    s.SetRectsDirty(0);
    s.GetSnapRect();
    // One calculation serves both earlier calls, and marking the rectangles dirty causes exactly
    // one more.
    QCOMPARE(s.snapRecalcs, 2);
}

void tst_GVAttrShape::lineAndFill()
{
    CGVAttrShape s;
    s.SetItem(XFillStyleItem(YPLXFillStyle(1)));
    // The fill style stays set throughout, so the closed flag alone decides HasFill().
    s.m_bClosed = 0;
    QCOMPARE(s.HasFill(), 0);
    s.m_bClosed = 1;
    QCOMPARE(s.HasFill(), 1);
    s.SetItem(XLineWidthItem(7));
    s.SetItem(XLineStyleItem(YPLXLineStyle(1)));
    QCOMPARE(s.HasLine(), 1);
    QCOMPARE(s.ImpGetLineWdt(), 7L);
    s.SetItem(XLineStyleItem(YPLXLineStyle(0)));
    QCOMPARE(s.HasLine(), 0);
    // The width item still holds 7, but a line that is not drawn counts as 0 wide.
    QCOMPARE(s.ImpGetLineWdt(), 0L);
}

QTEST_MAIN(tst_GVAttrShape)
#include "tst_gvattrshape.moc"
