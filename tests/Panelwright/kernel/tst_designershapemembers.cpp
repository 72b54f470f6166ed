/*
 * Exercises shape members whose behaviour depends on the global form, calling them on bare shapes
 * or on shapes placed in a page. initTestCase picks the designer form before GVInit, and tests
 * that switch to the runtime form rely on cleanup to put the designer form back for the next one.
 * The Page fixture ties model, page, view and EditorDouble together; a shape finds that editor
 * through SetParentWnd, and from it both the view that holds the marks and the sink for repaint
 * requests. doInitBeforeDefaultStyle instead draws a shape by mouse, with a factory of its own in
 * place of the shared one.
 */
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/items/fany.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpxitemset.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/items/xnameditems.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shapes/gvrectshape.h"
#include "kernel/view/gvdrawview.h"
#include "kernel/view/gvpageview.h"
#include "kernel/view/gvpmarkview.h"
#include "kernel/view/gvxpaintinforec.h"
#include "shapes/controls/gvvaluetextshape.h"
#include "tests/kernel/view/designereditor.h"

#include <QtTest/QtTest>

#include <memory>

// What the designer adds to every shape: default size, start values that
// the default style overrides, name tags, the layout's start values, the
// pseudo-properties of position and size, the marked-shape query, the
// repaint margin and a flash of one period.
class tst_DesignerShapeMembers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void defaultSize();
    void doInitBeforeDefaultStyle();
    void pseudoProperties_data();
    void pseudoProperties();
    void pseudoPropertiesNeverStored();
    void resetLayoutState();
    void nameTags_data();
    void nameTags();
    void isSelected();
    void repaintThroughScene();
    void flashTimer();
    void values();
};

namespace {

// A rectangle whose start values are a red line attribute and a line width
// of 7.
class StartValueRect : public CGVRectShape
{
public:
    void DoInit() override
    {
        ++inits;
        GVPXItemSet set(GetObjectItemPool(), quint16(1000), quint16(1294));
        set.Put(XLineColorItem(QString(), GVPColor(0xFF0000)));
        SetItemSet(set);
        SetLineWidth(7);
    }
    int inits = 0;
};

// Makes StartValueRect for the rectangle tool.
class StartValueFactory : public CGVVisualProxy
{
public:
    CGVDrawShape* MakeNewObject(unsigned int inventor, unsigned short id, CGVPage* page, CGVDataModel* model) override
    {
        // Only id 3 is replaced; other ids still get the stock shapes. A given page takes
        // precedence, and the model is used just when there is no page.
        if (id != 3)
            return CGVVisualProxy::MakeNewObject(inventor, id, page, model);
        auto* shape = new StartValueRect;
        shape->SetObjType(id);
        if (page)
            shape->SetPage(page);
        else if (model)
            shape->SetModel(model);
        made = shape;
        return shape;
    }
    StartValueRect* made = nullptr;
};

// The page editor as the shapes reach it through their host widget.
class EditorDouble : public QWidget, public GVDesignerEditor
{
public:
    CGVBaseView* EditorKernelView() const override { return view; }
    bool InvalidateScene(const GVPRect* rect) override
    {
        // A null rectangle is logged as a null QRect, so a request without bounds stays distinct
        // from one with them. QRect built from two corner points counts both corners in: left 100
        // and right 200 give a width of 101, so expected values must be built from corners too.
        invalidated << (rect ? QRect(QPoint(rect->left, rect->top), QPoint(rect->right, rect->bottom)) : QRect());
        return true;
    }
    CGVBaseView* view = nullptr;
    QList<QRect> invalidated;
};

struct Page
{
    Page()
    {
        model.SetDesignMode(1);
        page = model.AllocPage(0);
        page->SetSize(GVPSize(400, 300));
        page->SetBackColor(GVPColor(0xFFFFFF));
        model.InsertPage(page);
        view = std::make_unique<CGVDrawView>(&model, &editor);
        view->ShowPage(page, GVPPoint(0, 0));
        editor.view = view.get();
    }
    // Members die in reverse order, the view before the model, and shapes may still call the host
    // while the model goes; clearing the pointer first keeps them from reaching a dead view.
    ~Page() { editor.view = nullptr; }
    CGVDrawShape* add(const GVPRect& r)
    {
        CGVDrawShape* shape = PVDraw()->MakeNewObject(100, 3, page, &model);
        shape->NbcSetLogicRect(r);
        shape->SetModel(&model);
        page->InsertObject(shape, 0xFFFF);
        return shape;
    }
    // The editor outlives the model: shapes that go with the model still
    // ask their host to drop their timers.
    EditorDouble editor;
    CGVDataModel model;
    CGVPage* page = nullptr;
    std::unique_ptr<CGVDrawView> view;
};

} // namespace

void tst_DesignerShapeMembers::initTestCase()
{
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    GVInit();
}

void tst_DesignerShapeMembers::cleanup()
{
    // Both settings are program-wide and outlive a test, so they are reset here even when a failed
    // check has left the test early.
    CGVDrawShape::SetShowNames(false);
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
}

void tst_DesignerShapeMembers::defaultSize()
{
    CGVRectShape rect;
    QVERIFY(rect.DefaultSize() == GVPSize(80, 80));
    CGVValueTextShape value;
    QVERIFY(value.DefaultSize() == GVPSize(120, 35));
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    QVERIFY(value.DefaultSize() == GVPSize(80, 80));
}

void tst_DesignerShapeMembers::doInitBeforeDefaultStyle()
{
    // Emptying the slot first lets the new factory install itself from its constructor, which the
    // PVDraw check confirms.
    CGVVisualProxy::ChangeVisualProxy(nullptr);
    auto* factory = new StartValueFactory;
    QCOMPARE(PVDraw(), factory);
    {
        DesignerHostDouble host;
        CGVDataModel model;
        model.SetDesignMode(1);
        CGVPage* page = model.AllocPage(0);
        page->SetSize(GVPSize(400, 300));
        model.InsertPage(page);
        DesignerEditor editor;
        CGVDrawView view(&model, &editor);
        editor.view = &view;
        view.ShowPage(page, GVPPoint(0, 0));
        // The document's default style: a blue line.
        GVPXItemSet style(*model.GetItemPool(), quint16(1000), quint16(1294));
        style.Put(XLineColorItem(QString(), GVPColor(0x0000FF)));
        view.SetDefaultAttr(style, 0);
        view.SetEditMode(GVPEDITMODE_CREATE);
        view.SetCurrentObj(3, 100);
        // A real drag runs the whole creation path: the factory makes the shape, DoInit supplies
        // start values and the default attributes follow.
        QTest::mousePress(&editor, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
        editor.moveTo(QPoint(100, 80));
        editor.moveTo(QPoint(150, 120));
        QTest::mouseRelease(&editor, Qt::LeftButton, Qt::NoModifier, QPoint(150, 120));
        QCOMPARE(page->count(), 1UL);
        auto* shape = static_cast<StartValueRect*>(page->GetObj(0));
        QCOMPARE(shape, factory->made);
        QCOMPARE(shape->inits, 1);
        // The style wins where both set a value; the rest of the start values stay.
        const auto& colour = static_cast<const XLineColorItem&>(shape->GetMergedItem(1003));
        QCOMPARE(quint32(colour.GetValue()) & 0xFFFFFF, 0x0000FFu);
        QCOMPARE(shape->GetLineWidth(), 7);
        editor.view = nullptr;
    }
    CGVVisualProxy::ChangeVisualProxy(nullptr);
    QVERIFY(PVDraw() != nullptr);
}

void tst_DesignerShapeMembers::pseudoProperties_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("value");
    QTest::newRow("990 X") << 990 << 30;
    QTest::newRow("991 Y") << 991 << 40;
    QTest::newRow("992 width") << 992 << 120;
    QTest::newRow("993 height") << 993 << 60;
}

void tst_DesignerShapeMembers::pseudoProperties()
{
    QFETCH(int, id);
    QFETCH(int, value);
    CGVRectShape shape;
    // Width and height are differences of the edges: 150 - 30 = 120 and 100 - 40 = 60, while 990
    // and 991 give the left and top edges unchanged.
    shape.NbcSetLogicRect(GVPRect(30, 40, 150, 100));
    FANY v;
    QCOMPARE(shape.GetPropValue(v, id), 1);
    QCOMPARE(v.nKind, 2);
    QCOMPARE(v.nVal, value);
    // The runtime knows no such property.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    FANY r;
    QCOMPARE(shape.GetPropValue(r, id), 0);
}

// Compares the serialised bytes from before and after reading 990 to 993, so a property that a
// read had added to the shape's stored data would show up as a difference.
void tst_DesignerShapeMembers::pseudoPropertiesNeverStored()
{
    CGVRectShape shape;
    shape.NbcSetLogicRect(GVPRect(30, 40, 150, 100));
    QByteArray before;
    {
        QDataStream s(&before, QIODevice::WriteOnly);
        shape.WriteData(s);
    }
    FANY v;
    for (int id = 990; id <= 993; ++id)
        QVERIFY(shape.GetPropValue(v, id));
    QByteArray after;
    {
        QDataStream s(&after, QIODevice::WriteOnly);
        shape.WriteData(s);
    }
    QCOMPARE(after, before);
}

void tst_DesignerShapeMembers::resetLayoutState()
{
    CGVRectShape shape;
    // Filling the array with a value that is not among the expected ones proves that the reset
    // writes all ten entries; zeros would hide entries it skipped.
    for (qint32& v : shape.m_aLayoutState)
        v = 1001;
    shape.m_nEditStartRotation = 4500;
    shape.ResetLayoutState();
    const qint32 expected[10] = { 0, 0, 0, 0, 0, 0, 1, -1, -1, -1 };
    for (int i = 0; i < 10; ++i)
        QCOMPARE(shape.m_aLayoutState[i], expected[i]);
    QCOMPARE(shape.m_nEditStartRotation, 0);
}

void tst_DesignerShapeMembers::nameTags_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QVector<int>>("rows"); // baselines of red text below the top
    QTest::newRow("off") << false << "Tank7" << "level*2" << 0 << QVector<int>{};
    QTest::newRow("key and expression") << true << "Tank7" << "level*2" << 1 << QVector<int>{ 15, 30 };
    QTest::newRow("expression alone at 15") << true << "" << "level*2" << 1 << QVector<int>{ 15 };
    // The answer reports that the switch is on, not that text was drawn, hence 1 with no rows.
    QTest::newRow("nothing to name") << true << "" << "" << 1 << QVector<int>{};
}

void tst_DesignerShapeMembers::nameTags()
{
    QFETCH(bool, on);
    QFETCH(QString, key);
    QFETCH(QString, expression);
    QFETCH(int, answer);
    QFETCH(QVector<int>, rows);
    Page p;
    CGVDrawShape* shape = p.add(GVPRect(100, 100, 300, 250));
    shape->SetKeyId3(key);
    shape->m_strValueCondition = expression;
    CGVDrawShape::SetShowNames(on);
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    int result = -1;
    {
        CDC dc(&image);
        GVBasePainter painter;
        painter.SetDC(&dc);
        FXPainter fx(&painter);
        result = shape->PaintNameTags(fx, GVXPaintInfoRec());
    }
    QCOMPARE(result, answer);
    // Thresholds rather than an exact colour tolerate the blended edges of the glyphs. Columns 105
    // to 199 stay inside the shape, clear of its left edge at 100.
    auto redIn = [&](int top, int bottom) {
        int n = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = 105; x < 200; ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 150 && c.green() < 120 && c.blue() < 120)
                    ++n;
            }
        return n;
    };
    // A line of text sits above its baseline: rows 115 and 130.
    for (int baseline : { 15, 30 }) {
        // The band covers the nine rows up to the baseline: 107 to 115 for 15, and 122 to 130 for
        // 30. The bands do not overlap, so each line of text is judged on its own.
        const int red = redIn(100 + baseline - 8, 100 + baseline);
        if (rows.contains(baseline))
            QVERIFY2(red > 5, qPrintable(QString::number(baseline)));
        else
            QCOMPARE(red, 0);
    }
    // The shape list's screen pass names shapes only while the switch is on;
    // a print shows the page as the runtime does, never with names.
    auto redOfPass = [&](bool print) {
        QImage page(400, 300, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            CDC dc(&page);
            GVBasePainter painter;
            painter.SetDC(&dc);
            if (print) {
                p.view->DoPrint(&painter, GVPRect(0, 0, 400, 300), 0);
            } else {
                FXPainter fx(&painter);
                p.page->Paint(fx, GVXPaintInfoRec(), nullptr, 0);
            }
        }
        int red = 0;
        // Rows 105 to 115 hold the first line of text, which is the key or, without a key, the
        // expression, so this one band is enough to detect names.
        for (int y = 105; y <= 115; ++y)
            for (int x = 105; x < 200; ++x)
                if (page.pixelColor(x, y).red() > 150 && page.pixelColor(x, y).green() < 120)
                    ++red;
        return red;
    };
    // With the switch on, names are expected unless both texts are empty: the row with just an
    // expression still counts as named.
    QCOMPARE(redOfPass(false) > 5, on && !(key.isEmpty() && expression.isEmpty()));
    QCOMPARE(redOfPass(true), 0);
}

void tst_DesignerShapeMembers::isSelected()
{
    Page p;
    CGVDrawShape* a = p.add(GVPRect(10, 10, 50, 50));
    CGVDrawShape* b = p.add(GVPRect(60, 10, 100, 50));
    CGVDrawShape* c = p.add(GVPRect(110, 10, 150, 50));
    for (CGVDrawShape* s : { a, b, c })
        s->SetParentWnd(&p.editor);
    p.view->MarkObj(a, p.view->GetPageViewPvNum(0));
    p.view->MarkObj(b, p.view->GetPageViewPvNum(0));
    // Cleared after marking, so flags seen below were set by IsSelected itself.
    for (CGVDrawShape* s : { a, b, c })
        s->m_bSelected = 0;
    // Not marked: 0, and every marked shape passed is flagged.
    QCOMPARE(c->IsSelected(), 0);
    QCOMPARE(a->m_bSelected, 1);
    QCOMPARE(b->m_bSelected, 1);
    QCOMPARE(c->m_bSelected, 0);
    // Marked: walking from the last, only the shapes up to it are flagged.
    a->m_bSelected = b->m_bSelected = 0;
    // The marks were made in the order a, b, so the walk meets b first and stops there; asking a
    // then takes it past b to the end.
    QCOMPARE(b->IsSelected(), 1);
    QCOMPARE(b->m_bSelected, 1);
    QCOMPARE(a->m_bSelected, 0);
    QCOMPARE(a->IsSelected(), 1);
    // Without a host widget.
    CGVRectShape alone;
    QCOMPARE(alone.IsSelected(), 0);
}

void tst_DesignerShapeMembers::repaintThroughScene()
{
    Page p;
    CGVDrawShape* shape = p.add(GVPRect(100, 100, 200, 150));
    shape->SetParentWnd(&p.editor);
    const GVPRect bound = shape->GetBoundRect();
    // The request is widened by 20 on each of the four sides: a bound of 100 to 200 would be sent
    // as 80 to 220.
    shape->UpdateControl();
    QCOMPARE(p.editor.invalidated.size(), 1);
    QCOMPARE(p.editor.invalidated.first(),
             QRect(QPoint(bound.left - 20, bound.top - 20), QPoint(bound.right + 20, bound.bottom + 20)));
    shape->Invalidate(0);
    QCOMPARE(p.editor.invalidated.last(), QRect());
    // A plain widget host is not an editor: nothing happens.
    QWidget plain;
    shape->SetParentWnd(&plain);
    shape->UpdateControl();
    QCOMPARE(p.editor.invalidated.size(), 2);
}

void tst_DesignerShapeMembers::flashTimer()
{
    Page p;
    CGVDrawShape* shape = p.add(GVPRect(100, 100, 200, 150));
    shape->SetParentWnd(&p.editor);
    shape->m_nFlashTimerId = 42;
    // A foreign timer id must neither end the flash nor repaint; the matching one does both and
    // resets the id to -1, so the flash ends after one tick.
    shape->OnFlashTimer(41);
    QCOMPARE(shape->m_nFlashTimerId, 42);
    QVERIFY(p.editor.invalidated.isEmpty());
    shape->OnFlashTimer(42);
    QCOMPARE(shape->m_nFlashTimerId, -1);
    QCOMPARE(p.editor.invalidated.size(), 1);
    // The runtime's version does nothing.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    shape->m_nFlashTimerId = 42;
    shape->OnFlashTimer(42);
    QCOMPARE(shape->m_nFlashTimerId, 42);
}

namespace {
class ValueShape : public CGVRectShape
{
public:
    // Logs the value handed to the hook, which may lie outside the range that is stored.
    void DoCurrentValueChange(const double& value) override { changes << value; }
    QList<double> changes;
};
} // namespace

void tst_DesignerShapeMembers::values()
{
    ValueShape shape;
    shape.SetMinValue(0);
    shape.SetMaxValue(100);
    // The hook receives the raw 150 while the stored value is limited to the maximum, 100. That is
    // why setting 100 next counts as no change.
    shape.SetCurrentValue(150);
    QCOMPARE(shape.GetCurrentValue(), 100.0);
    QCOMPARE(shape.changes, QList<double>{ 150.0 });
    // The same value again changes nothing.
    shape.SetCurrentValue(100);
    QCOMPARE(shape.changes.size(), 1);
    shape.SetCurrentValue(-5);
    QCOMPARE(shape.GetCurrentValue(), 0.0);
    // Stores the value without calling the hook: the two entries are from 150 and -5.
    shape.SetSimpleValue(40);
    QCOMPARE(shape.GetCurrentValue(), 40.0);
    QCOMPARE(shape.changes.size(), 2);
    // The designer keeps no value text.
    QCOMPARE(shape.GetEditText(), QString());
}

QTEST_MAIN(tst_DesignerShapeMembers)
#include "tst_designershapemembers.moc"
