/*
 * Paints and hit-tests small pages of coloured shapes, then compares pixels, return values and
 * per-shape paint counters with what the object list should produce. Before each test function or
 * data row, init builds a new model with two layers and one page; the test inserts its shapes
 * there, bottom first, and cleanup drops the model again. Which shapes get painted is steered
 * through the paint info record, by its layer set and its check rectangle. List order matters
 * throughout, because it decides which shape covers another and which index a hit refers to.
 */
#include "kernel/items/gvsetofbyte.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvlayer.h"
#include "kernel/model/gvlayeradmin.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/view/gvxpaintinforec.h"
#include "modeltestkit.h"

#include <QtTest/QtTest>

// Needed so that QtTest can carry a GVPRect in a data column and QFETCH can read it back.
Q_DECLARE_METATYPE(GVPRect)

class tst_GVPObjListPaint : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void controlsPaintedLast_data();
    void controlsPaintedLast();
    void checkRectangle_data();
    void checkRectangle();
    void groupPaintedOnHiddenLayer();
    void failedPaintStopsEveryPass();
    void hitTest_data();
    void hitTest();
    void fillColorIsNone();

private:
    // Builds a paint info whose layer set holds exactly the given ids.
    GVXPaintInfoRec onlyLayers(std::initializer_list<int> ids) const;

    std::unique_ptr<CGVDataModel> m_pModel;
    // Plain pointer that is never deleted here; each init points it at the page of the new model.
    CGVPage* m_pPage = nullptr;
    int m_nControls = -1;
};

namespace {

// The alpha byte is zero in these values, so they match only pixels delivered without alpha. White
// is what an unpainted spot is expected to show.
const QRgb kRed = 0xFF0000;
const QRgb kBlue = 0x0000FF;
const QRgb kGreen = 0x00FF00;
const QRgb kWhite = 0xFFFFFF;

// A group that paints its members, as groups do.
class PaintingGroup : public CGVGroupShape
{
public:
    int Paint(FXPainter& painter, const GVXPaintInfoRec& info) const override
    {
        // The counter is mutable because Paint is const. It records that the list called the group
        // at all, separately from what its members did.
        ++m_nPaints;
        return GetSubList()->Paint(painter, info);
    }
    mutable int m_nPaints = 0;
};

} // namespace

void tst_GVPObjListPaint::init()
{
    m_pModel = std::make_unique<CGVDataModel>();
    m_pModel->GetLayerAdmin().NewLayer("Layout"); // id 0
    // The id is taken from the layer itself, so the tests don't depend on its number.
    m_nControls = m_pModel->GetLayerAdmin().NewLayer("Controls")->GetID();
    m_pPage = m_pModel->AllocPage(0);
    m_pModel->InsertPage(m_pPage);
}

void tst_GVPObjListPaint::cleanup()
{
    m_pModel.reset();
}

GVXPaintInfoRec tst_GVPObjListPaint::onlyLayers(std::initializer_list<int> ids) const
{
    GVXPaintInfoRec info;
    // Cleared first, so no layer preset by the constructor survives. Each id is then one bit: id 7
    // sets 0x80 in byte 0, id 8 would set 0x01 in byte 1.
    std::memset(info.aPaintLayer.aData, 0, sizeof info.aPaintLayer.aData);
    for (int id : ids)
        info.aPaintLayer.aData[id / 8] |= quint8(1u << (id % 8));
    return info;
}

// A control at the bottom of the list overlaps a plain shape above it.
void tst_GVPObjListPaint::controlsPaintedLast_data()
{
    QTest::addColumn<bool>("layoutVisible");
    QTest::addColumn<QRgb>("overlap");
    QTest::addColumn<QRgb>("plainOnly");
    QTest::newRow("both layers: the control comes last") << true << kRed << kBlue;
    QTest::newRow("only the control layer: one pass") << false << kRed << kWhite;
}

void tst_GVPObjListPaint::controlsPaintedLast()
{
    QFETCH(bool, layoutVisible);
    QFETCH(QRgb, overlap);
    QFETCH(QRgb, plainOnly);

    // The two rectangles share 30 to 49 on both axes, so (40, 40) tests the overlap, (70, 70) only
    // the plain shape and (15, 15) only the control.
    auto* control = new ColorShape(GVPRect(10, 10, 49, 49), kRed, quint8(m_nControls));
    auto* plain = new ColorShape(GVPRect(30, 30, 79, 79), kBlue, 0);
    m_pPage->InsertObject(control);
    m_pPage->InsertObject(plain);

    Canvas canvas;
    const GVXPaintInfoRec info = layoutVisible ? onlyLayers({ 0, m_nControls }) : onlyLayers({ m_nControls });
    QCOMPARE(m_pPage->Paint(canvas.painter, info), 1);
    QCOMPARE(canvas.at(40, 40), overlap);
    QCOMPARE(canvas.at(70, 70), plainOnly);
    QCOMPARE(canvas.at(15, 15), kRed);
    QCOMPARE(canvas.at(90, 90), kWhite);
    // One paint, even when both layers are shown and the list runs a second pass for controls.
    QCOMPARE(control->m_nPaints, 1);
    if (layoutVisible)
        QCOMPARE(plain->m_nPaintPos, 1);
}

void tst_GVPObjListPaint::checkRectangle_data()
{
    QTest::addColumn<GVPRect>("check");
    QTest::addColumn<int>("leftPaints");
    QTest::addColumn<int>("rightPaints");
    // An empty check rectangle means no restriction, not that nothing is painted.
    QTest::newRow("empty: everything") << GVPRect() << 1 << 1;
    QTest::newRow("left half") << GVPRect(0, 0, 30, 99) << 1 << 0;
    QTest::newRow("outside all shapes") << GVPRect(200, 200, 300, 300) << 0 << 0;
}

void tst_GVPObjListPaint::checkRectangle()
{
    QFETCH(GVPRect, check);
    QFETCH(int, leftPaints);
    QFETCH(int, rightPaints);

    auto* left = new ColorShape(GVPRect(5, 5, 25, 25), kRed);
    auto* right = new ColorShape(GVPRect(60, 60, 90, 90), kGreen);
    m_pPage->InsertObject(left);
    m_pPage->InsertObject(right);
    Canvas canvas;
    GVXPaintInfoRec info;
    info.aCheckRect = check;
    // Skipping shapes is not a failure: the result stays 1 even when both are outside the
    // rectangle.
    QCOMPARE(m_pPage->Paint(canvas.painter, info), 1);
    QCOMPARE(left->m_nPaints, leftPaints);
    QCOMPARE(right->m_nPaints, rightPaints);
    QCOMPARE(canvas.at(70, 70), rightPaints ? kGreen : kWhite);
    QCOMPARE(canvas.at(10, 10), leftPaints ? kRed : kWhite);
}

void tst_GVPObjListPaint::groupPaintedOnHiddenLayer()
{
    auto* group = new PaintingGroup;
    // The group sits on layer 7 while only layer 0 is painted below. Its own layer must not stop
    // the call, or the member on layer 0 would vanish with it.
    group->NbcSetLayer(7);
    auto* shown = new ColorShape(GVPRect(10, 10, 30, 30), kGreen, 0);
    auto* hidden = new ColorShape(GVPRect(60, 60, 80, 80), kRed, 7);
    group->GetSubList()->InsertObject(shown);
    group->GetSubList()->InsertObject(hidden);
    m_pPage->InsertObject(group);
    // The members joined the group before it joined the page, so inserting the group has to pass
    // the model down to them.
    QCOMPARE(shown->GetModel(), m_pModel.get());

    Canvas canvas;
    QCOMPARE(m_pPage->Paint(canvas.painter, onlyLayers({ 0 })), 1);
    QCOMPARE(group->m_nPaints, 1);
    QCOMPARE(canvas.at(20, 20), kGreen);
    // Members are filtered by their own layers.
    QCOMPARE(canvas.at(70, 70), kWhite);
    QCOMPARE(hidden->m_nPaints, 0);
}

void tst_GVPObjListPaint::failedPaintStopsEveryPass()
{
    // First in the list but due in the later control pass, so its count of 0 shows that a failure
    // in the first pass cancels the second too.
    auto* control = new ColorShape(GVPRect(0, 0, 20, 20), kRed, quint8(m_nControls));
    auto* failing = new ColorShape(GVPRect(30, 30, 50, 50), kBlue, 0);
    failing->m_bPaintResult = 0;
    auto* after = new ColorShape(GVPRect(60, 60, 80, 80), kGreen, 0);
    m_pPage->InsertObject(control);
    m_pPage->InsertObject(failing);
    m_pPage->InsertObject(after);

    Canvas canvas;
    QCOMPARE(m_pPage->Paint(canvas.painter, GVXPaintInfoRec()), 0);
    QCOMPARE(failing->m_nPaints, 1);
    QCOMPARE(after->m_nPaints, 0);
    QCOMPARE(control->m_nPaints, 0);
    // The failing shape still leaves its colour, since it draws before reporting 0.
    QCOMPARE(canvas.at(40, 40), kBlue);
    QCOMPARE(canvas.at(10, 10), kWhite);
    QCOMPARE(canvas.at(70, 70), kWhite);
}

// Two overlapping shapes; which one a click at (40, 40) finds.
void tst_GVPObjListPaint::hitTest_data()
{
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<int>("hiddenLayer");
    QTest::addColumn<QPoint>("at");
    // Index in the page's list, 0 for the lower shape and 1 for the upper; -1 stands for no hit.
    QTest::addColumn<int>("expected");

    QTest::newRow("upper") << false << -1 << QPoint(40, 40) << 1;
    QTest::newRow("lower with backwards") << true << -1 << QPoint(40, 40) << 0;
    QTest::newRow("upper's layer not in the set") << false << 3 << QPoint(40, 40) << 0;
    // Both shapes end at 50, and the tolerance of 3 passed to CheckHit just reaches 53, so the
    // upper one wins.
    QTest::newRow("tolerance reaches") << false << -1 << QPoint(53, 53) << 1;
    QTest::newRow("nothing there") << false << -1 << QPoint(95, 5) << -1;
}

void tst_GVPObjListPaint::hitTest()
{
    QFETCH(bool, backwards);
    QFETCH(int, hiddenLayer);
    QFETCH(QPoint, at);
    QFETCH(int, expected);

    auto* lower = new ColorShape(GVPRect(10, 10, 50, 50), kRed, 0);
    auto* upper = new ColorShape(GVPRect(30, 30, 50, 50), kBlue, 3);
    m_pPage->InsertObject(lower);
    m_pPage->InsertObject(upper);
    GVSetOfByte layers;
    // Starts from all layers and removes at most one: hiddenLayer 3 clears 0x08 in byte 0, while
    // -1 leaves the set full.
    std::memset(layers.aData, 0xFF, sizeof layers.aData);
    if (hiddenLayer >= 0)
        layers.aData[hiddenLayer / 8] &= quint8(~(1u << (hiddenLayer % 8)));
    CGVDrawShape* hit = m_pPage->CheckHit(GVPPoint(at.x(), at.y()), 3, &layers, backwards ? 1 : 0);
    QCOMPARE(hit, expected < 0 ? nullptr : m_pPage->GetObj((unsigned long)expected));
}

void tst_GVPObjListPaint::fillColorIsNone()
{
    m_pPage->InsertObject(new ColorShape(GVPRect(0, 0, 50, 50)));
    GVSetOfByte layers;
    std::memset(layers.aData, 0xFF, sizeof layers.aData);
    // A recognisable preset, so the last check can tell that the call left the colour untouched.
    GVPColor color(0x123456);
    // The list answers nothing; the page itself would fall back to its paper.
    QCOMPARE(static_cast<GVPObjList*>(m_pPage)->GetFillColor(GVPPoint(10, 10), layers, 0, color), 0);
    QCOMPARE(color, GVPColor(0x123456));
}

// The .moc include that follows is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_GVPObjListPaint)
#include "tst_gvpobjlistpaint.moc"
