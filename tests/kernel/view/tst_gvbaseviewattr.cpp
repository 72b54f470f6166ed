/*
 * Drives a draw view through its attribute calls and checks what it does with layer items, hard
 * attributes, a style sheet and the set of disabled attributes. A fresh model is made before each
 * test and destroyed after it, and the views are locals of the test, so a view normally dies
 * before its model. The last test turns that order round on purpose. Item 1183 carries a layer's
 * id and item 1184 its name; the layer tests put them into a set, hand it to the view and read the
 * names back, or go the other way.
 */
#include "kernel/items/gvpxitemset.h"
#include "kernel/items/gvstylesheet.h"
#include "kernel/items/xnameditems.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/view/gvdrawview.h"
#include "viewtestkit.h"

#include <QtTest/QtTest>

namespace {

// A view whose create layer has a measure tool chosen.
class MeasureView : public CGVDrawView
{
public:
    using CGVDrawView::CGVDrawView;
    // Public, so that a test can switch the tool after the view is built and its layers are set.
    bool measuring = false;

protected:
    bool ImpIsMeasureTool() const override { return measuring; }
};

// Starts empty: an item counts as set only once a test puts it. The range 1000 to 1294 takes in
// both layer items, 1183 and 1184.
GVPXItemSet AttrSet(CGVDataModel& model)
{
    return GVPXItemSet(*model.GetItemPool(), quint16(1000), quint16(1294));
}

// The cast is unchecked and fits item 1184 alone; the id item 1183 is read as a CGVCntUInt16Item
// instead.
QString LayerName(const GVPXItemSet& set)
{
    return static_cast<const CGVXStringItem&>(set.Get(1184)).GetValue();
}

} // namespace

class tst_GVBaseViewAttr : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void setLayer_data();
    void setLayer();
    void getAttributes_data();
    void getAttributes();
    void styleSheetClearsWhatItSets();
    void disabledAttributes();
    void modelGoesFirst();

private:
    // Owned here, and emptied early by modelGoesFirst; the reset in cleanup then finds a null
    // pointer, which is harmless.
    std::unique_ptr<ViewModel> m_pModel;
};

void tst_GVBaseViewAttr::init()
{
    m_pModel.reset(new ViewModel);
}

// QtTest calls this after a failed test too, so no model is carried over into the next data row.
void tst_GVBaseViewAttr::cleanup()
{
    m_pModel.reset();
}

void tst_GVBaseViewAttr::setLayer_data()
{
    QTest::addColumn<int>("id");          // -1: no item 1183
    QTest::addColumn<QString>("name");    // null: no item 1184
    QTest::addColumn<bool>("measuring");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("measure");
    // Layers: "A" id 0, "B" id 1, "Controls" id 2; the view starts on "A", measuring on "M".
    QTest::newRow("id of a layer") << 1 << QString() << false << "B" << "M";
    // Id 77 matches no layer and there is no name to fall back on, so the view stays on "A".
    QTest::newRow("id of no layer, no name") << 77 << QString() << false << "A" << "M";
    QTest::newRow("id of no layer, a name") << 77 << "Controls" << false << "Controls" << "M";
    // The name wins over a valid id, and "Other" need not be one of the model's layers to be
    // taken.
    QTest::newRow("id and name: the name") << 1 << "Other" << false << "Other" << "M";
    QTest::newRow("name only") << -1 << "B" << false << "B" << "M";
    QTest::newRow("neither") << -1 << QString() << false << "A" << "M";
    // Id 2 is "Controls". While measuring it replaces "M", and the current layer "A" is left
    // alone.
    QTest::newRow("measuring: measure layer") << 2 << QString() << true << "A" << "Controls";
    QTest::newRow("measuring, name") << -1 << "Dim" << true << "A" << "Dim";
}

void tst_GVBaseViewAttr::setLayer()
{
    QFETCH(int, id);
    QFETCH(QString, name);
    QFETCH(bool, measuring);
    QFETCH(QString, current);
    QFETCH(QString, measure);
    MeasureView view(m_pModel->model.get());
    view.SetActiveLayer("A");
    view.SetMeasureLayer("M");
    view.measuring = measuring;
    GVPXItemSet set = AttrSet(*m_pModel->model);
    // Id 0 is a real layer, so only a negative id means that the item is left out.
    if (id >= 0)
        set.Put(CGVLayerIdItem(quint16(id)));
    if (!name.isNull())
        set.Put(CGVLayerNameItem(name));
    QVERIFY(view.SetAttributes(set, 0));
    QCOMPARE(view.GetActiveLayer(), current);
    QCOMPARE(view.GetMeasureLayer(), measure);
}

void tst_GVBaseViewAttr::getAttributes_data()
{
    QTest::addColumn<QString>("layer");
    QTest::addColumn<int>("id"); // -1: no item 1183
    QTest::newRow("existing layer") << "B" << 1;
    QTest::newRow("no such layer") << "Nowhere" << -1;
}

// Reads the active layer back as items. "B" gives name and id 1; "Nowhere" still gives its name,
// but no id can be found for it.
void tst_GVBaseViewAttr::getAttributes()
{
    QFETCH(QString, layer);
    QFETCH(int, id);
    CGVDrawView view(m_pModel->model.get());
    view.SetActiveLayer(layer);
    GVPXItemSet set = AttrSet(*m_pModel->model);
    QVERIFY(view.GetAttributes(set, 1));
    QCOMPARE(set.GetItemState(1184, 0), quint16(GV_ITEM_SET));
    QCOMPARE(LayerName(set), layer);
    if (id < 0) {
        // Compares with "not set" instead of one exact state, as an item can be unset in more than
        // one way.
        QVERIFY(set.GetItemState(1183, 0) != GV_ITEM_SET);
    } else {
        QCOMPARE(set.GetItemState(1183, 0), quint16(GV_ITEM_SET));
        QCOMPARE(static_cast<const CGVCntUInt16Item&>(set.Get(1183)).GetValue(), quint16(id));
    }
}

// The view gets hard items for name and id 2, while the sheet sets the id alone. Applying the
// sheet with 0 drops the hard 1183 and keeps the hard 1184, which the sheet says nothing about.
void tst_GVBaseViewAttr::styleSheetClearsWhatItSets()
{
    CGVStyleSheetBasePool pool(*m_pModel->model->GetItemPool());
    // Pool and sheet are declared before the view, so they are destroyed after it.
    CGVStyleSheet sheetObj("standard", pool, "shape", 0xFFFF);
    CGVStyleSheet* sheet = &sheetObj;
    m_pModel->model->SetDefaultStyleSheet(sheet);
    CGVDrawView view(m_pModel->model.get());
    bool ok = false;
    QCOMPARE(view.GetStyleSheet(ok), sheet);
    QVERIFY(ok);
    GVPXItemSet hard = AttrSet(*m_pModel->model);
    hard.Put(CGVLayerNameItem("kept"));
    hard.Put(CGVLayerIdItem(2));
    view.SetDefaultAttr(hard, 1);
    QCOMPARE(view.GetDefaultAttr()->GetItemState(1184, 0), quint16(GV_ITEM_SET));

    // The sheet's set must cover 1183 before an item of that id can be put into it.
    sheet->GetItemSet().MergeRange(1183, 1183);
    sheet->GetItemSet().Put(CGVLayerIdItem(1));
    // Keeping hard attributes leaves them.
    QVERIFY(view.SetStyleSheet(sheet, 1));
    QCOMPARE(view.GetDefaultAttr()->GetItemState(1183, 0), quint16(GV_ITEM_SET));
    QVERIFY(view.SetStyleSheet(sheet, 0));
    QVERIFY(view.GetDefaultAttr()->GetItemState(1183, 0) != GV_ITEM_SET);
    QCOMPARE(view.GetDefaultAttr()->GetItemState(1184, 0), quint16(GV_ITEM_SET));
    // The model outlives this local sheet and must not be left pointing at it.
    m_pModel->model->SetDefaultStyleSheet(nullptr);
}

void tst_GVBaseViewAttr::disabledAttributes()
{
    CGVDrawView view(m_pModel->model.get());
    QVERIFY(!view.GetDisabledAttr());
    view.SetDisabledAttr(nullptr);
    GVPXItemSet set = AttrSet(*m_pModel->model);
    set.Put(CGVLayerNameItem("x"));
    view.SetDisabledAttr(&set);
    QVERIFY(view.GetDisabledAttr());
    // A different address with the same name inside shows that the view keeps a copy, so the
    // caller's set may go away.
    QVERIFY(view.GetDisabledAttr() != &set);
    QCOMPARE(LayerName(*view.GetDisabledAttr()), QString("x"));
    view.SetDisabledAttr(nullptr);
    QVERIFY(!view.GetDisabledAttr());
}

void tst_GVBaseViewAttr::modelGoesFirst()
{
    CGVDrawView view(m_pModel->model.get());
    {
        // The inner block ends this set while the model and its pool still exist; only the view's
        // own copy is left when the model goes.
        GVPXItemSet set = AttrSet(*m_pModel->model);
        set.Put(CGVLayerNameItem("x"));
        view.SetDisabledAttr(&set);
    }
    QVERIFY(view.GetDefaultAttr());
    // Destroys the model under a living view. The getters below must then answer null, not hand
    // out sets from a dead pool.
    m_pModel.reset();
    // The view lets go of what lived on the model's pool.
    QVERIFY(!view.GetDefaultAttr());
    QVERIFY(!view.GetDisabledAttr());
    bool ok = false;
    QVERIFY(!view.GetStyleSheet(ok));
}

QTEST_MAIN(tst_GVBaseViewAttr)
#include "tst_gvbaseviewattr.moc"
