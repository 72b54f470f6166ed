#include "Panelwright/editor/diagramscene.h"
#include "Panelwright/editor/tview.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvundoobj.h"
#include "kernel/items/gvsetofbyte.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shape/gvdrawshapeset.h"
#include "kernel/shape/gvphithelper.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvpsubgraphshape.h"
#include "kernel/view/gvdrawview.h"
#include "kernel/view/gvpageview.h"
#include "shapes/hmi/gvhmishapes.h"
#include "testeditorhost.h"

#include <QtTest/QtTest>
#include <QtWidgets/QTextEdit>

#include <cmath>
#include <functional>
#include <memory>

Q_DECLARE_METATYPE(GVPRect)

// The page editor view's page switching, fit commands and view queries, and
// the designer's groups as the page shows them: their caption, their hit
// test with layers and the page's hit index around grouping.
class tst_TViewPageSwitch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void setCurrentPage_data();
    void setCurrentPage();
    void samePageCostsNothing();
    void rebuildsWidgetsOfTheShownPage();
    void fitSelection_data();
    void fitSelection();
    void visibleRects();
    void handleSceneSize_data();
    void handleSceneSize();
    void grabPageImage_data();
    void grabPageImage();
    void groupCaption_data();
    void groupCaption();
    void subGraphCaption();
    void groupRectFromMembersSnap();
    void groupHitHonoursLayers();
    void membersCarryTheirGroup();
    void groupBoundPoints_data();
    void groupBoundPoints();
    void hitIndexHoldsNoGroupedShape();
};

namespace {

const QColor kWhite(255, 255, 255);

CGVDrawShape *AddRect(CGVPage *page, CGVDataModel *model, const GVPRect &r, quint32 colour)
{
    CGVDrawShape *shape = PVDraw()->MakeNewObject(100, 40, page, model);
    shape->NbcSetLogicRect(r);
    shape->SetModel(model);
    shape->SetBkColor(GVPColor(colour));
    shape->SetLineColor(GVPColor(colour));
    shape->SetBrushType(1);
    page->InsertObject(shape, 0xFFFF);
    return shape;
}

// A page window of 800 x 600 on a white page of 1000 x 800 named "Page0",
// its clock gauge taken away.
struct Editor
{
    explicit Editor(int pages = 1)
    {
        host.m_current = view.get();
        view->resize(800, 600);
        model = view->GetModel();
        CGVPage *first = model->GetPage(0);
        delete first->RemoveObject(0);
        first->SetSize(GVPSize(1000, 800));
        first->SetBackColor(GVPColor(0xFFFFFF));
        for (int i = 1; i < pages; ++i) {
            auto *page = new CGVPage(model, 0);
            page->SetSize(GVPSize(600 + 100 * i, 400 + 100 * i));
            page->SetBackColor(GVPColor(0xFFFFFF));
            page->SetName(QStringLiteral("Page%1").arg(i));
            model->InsertPage(page, 0xFFFF);
        }
        scene->SetSize(GVPSize(1000, 800));
        view->UpdateSceneRect();
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        QTRY_VERIFY(view->GetScale() < 1);
    }
    CGVPage *page(int i) const { return model->GetPage(quint16(i)); }
    QImage grab() const { return view->viewport()->grab().toImage(); }
    QPoint toViewport(double x, double y) const { return view->mapFromScene(QPointF(x, y)); }
    QPointF centre() const { return view->mapToScene(view->viewport()->rect().center()); }
    void click(double x, double y, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, toViewport(x, y));
        QCoreApplication::processEvents();
    }
    void show(double scale, QPointF at)
    {
        view->SetScale(scale);
        view->centerOn(at);
        QCoreApplication::processEvents();
    }

    TestEditorHost host;
    std::unique_ptr<DiagramScene> scene = std::make_unique<DiagramScene>();
    std::unique_ptr<TView> view = std::make_unique<TView>(scene.get());
    CGVDataModel *model = nullptr;
};

bool IsDark(const QColor &c)
{
    return c.red() < 110 && c.green() < 110 && c.blue() < 110;
}

// Bands of rows holding dark pixels within the area.
int DarkBands(const QImage &image, const QRect &area, QRect *extent = nullptr)
{
    int bands = 0;
    bool inBand = false;
    QRect found;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        bool dark = false;
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.rect().contains(x, y) && IsDark(image.pixelColor(x, y))) {
                dark = true;
                found |= QRect(x, y, 1, 1);
            }
        }
        if (dark && !inBand)
            ++bands;
        inBand = dark;
    }
    if (extent)
        *extent = found;
    return bands;
}

QList<CGVDrawShape *> IndexedShapes(CGVPage *page)
{
    CGVDrawShapeSet set;
    page->GetHitHelper()->OutRectItems(&set, GVPRect(-100000, -100000, 100000, 100000));
    QList<CGVDrawShape *> shapes;
    for (long i = 0; i < set.GetCount(); ++i)
        shapes << set.GetAt(i);
    return shapes;
}

// Every shape of the page's own list is indexed, no other shape is, and
// only indexed shapes carry the in-index mark.
void VerifyIndexIsPageList(CGVPage *page, CGVGroupShape *group)
{
    const QList<CGVDrawShape *> indexed = IndexedShapes(page);
    QCOMPARE(indexed.size(), int(page->count()));
    for (unsigned long i = 0; i < page->count(); ++i) {
        QVERIFY(indexed.contains(page->GetObj(i)));
        QVERIFY(page->GetObj(i)->m_bInHitTree);
        QVERIFY(!page->GetObj(i)->GetParentGroup());
    }
    if (!group)
        return;
    for (unsigned long i = 0; i < group->GetCompCount(); ++i) {
        CGVDrawShape *member = group->GetObj(i);
        QVERIFY(!indexed.contains(member));
        QVERIFY(!member->m_bInHitTree);
        QCOMPARE(member->GetParentGroup(), group);
    }
}

} // namespace

void tst_TViewPageSwitch::initTestCase()
{
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    GVInit();
    GVHmiRegisterShapes();
}

void tst_TViewPageSwitch::setCurrentPage_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("shown");
    QTest::newRow("first") << 0 << 0;
    QTest::newRow("second") << 1 << 1;
    QTest::newRow("last") << 2 << 2;
    QTest::newRow("0xFFFF is the first") << 0xFFFF << 0;
    QTest::newRow("past the end is the last") << 7 << 2;
    QTest::newRow("only the low 16 bits count") << 0x10001 << 1;
}

// The page asked for shows, centred on a quarter of its size, and is the
// document's one current page.
void tst_TViewPageSwitch::setCurrentPage()
{
    QFETCH(int, number);
    QFETCH(int, shown);
    Editor editor(3);
    // A red mark at each page's (100, 100) tells the pages apart on screen.
    for (int i = 0; i < 3; ++i)
        AddRect(editor.page(i), editor.model, GVPRect(100, 100, 100 + 40 * (i + 1), 140), 0xFF0000);
    editor.view->SetScale(1);
    QVERIFY(editor.view->SetCurrentPage(shown == 0 ? 1 : 0));
    QVERIFY(editor.view->SetCurrentPage(number));
    QCOMPARE(editor.view->GetPage(), editor.page(shown));
    QCOMPARE(editor.model->GetCurrPageIndex(), shown);
    QCoreApplication::processEvents();
    CGVPage *page = editor.page(shown);
    const QPointF centre = editor.centre();
    QVERIFY2(qAbs(centre.x() - (page->GetWdt() / 2) * 0.5) <= 2 && qAbs(centre.y() - (page->GetHgt() / 2) * 0.5) <= 2,
             qPrintable(QStringLiteral("%1 %2").arg(centre.x()).arg(centre.y())));
    // The shown page's mark has its own width.
    const QImage image = editor.grab();
    const int width = 40 * (shown + 1);
    QCOMPARE(image.pixelColor(editor.toViewport(100 + width - 5, 120)), QColor(255, 0, 0));
    QCOMPARE(image.pixelColor(editor.toViewport(100 + width + 5, 120)), kWhite);
    QVERIFY(editor.view->sceneRect().contains(QRectF(0, 0, page->GetWdt(), page->GetHgt())));
}

// Asking for the page shown changes nothing: the in-place editor stays
// open and the view where the user scrolled it.
void tst_TViewPageSwitch::samePageCostsNothing()
{
    Editor editor(2);
    QVERIFY(editor.view->SetCurrentPage(1));
    CGVDrawShape *text = PVDraw()->MakeNewObject(100, 16, editor.page(1), editor.model);
    text->NbcSetLogicRect(GVPRect(100, 100, 300, 160));
    text->SetModel(editor.model);
    editor.page(1)->InsertObject(text, 0xFFFF);
    editor.view->SetScale(1);
    // A double click opens the in-place editor.
    QTest::mouseDClick(editor.view->viewport(), Qt::LeftButton, Qt::NoModifier, editor.toViewport(200, 130));
    QTRY_VERIFY(editor.view->EditShape() && editor.view->EditShape()->m_pEditBox);
    editor.view->centerOn(QPointF(500, 400));
    const QPointF before = editor.centre();
    QVERIFY(editor.view->SetCurrentPage(1));
    QVERIFY(editor.view->EditShape() && editor.view->EditShape()->m_pEditBox);
    QCOMPARE(editor.centre(), before);
    // Another page commits and closes the editor.
    QVERIFY(editor.view->SetCurrentPage(0));
    QVERIFY(!text->m_pEditBox);
}

// Switching to a page opens the text box of a generic window control and
// leaves a real-time chart without one.
void tst_TViewPageSwitch::rebuildsWidgetsOfTheShownPage()
{
    Editor editor(2);
    CGVPage *page = editor.page(1);
    CGVDrawShape *control = PVDraw()->MakeNewObject(100, 120, page, editor.model);
    QVERIFY(control);
    control->NbcSetLogicRect(GVPRect(50, 50, 250, 150));
    control->SetModel(editor.model);
    // A hosted widget's own setter leaves its text to its value.
    control->CGVDrawShape::SetEditText(QStringLiteral("Valve open"));
    page->InsertObject(control, 0xFFFF);
    CGVDrawShape *chart = PVDraw()->MakeNewObject(100, 173, page, editor.model);
    QVERIFY(chart);
    chart->NbcSetLogicRect(GVPRect(300, 50, 500, 250));
    chart->SetModel(editor.model);
    page->InsertObject(chart, 0xFFFF);
    QVERIFY(!control->m_pEditBox);
    QVERIFY(editor.view->SetCurrentPage(1));
    QVERIFY(control->m_pEditBox);
    QCOMPARE(control->m_pEditBox->parentWidget(), editor.view.get());
    QCOMPARE(control->m_pEditBox->toPlainText(), QStringLiteral("Valve open"));
    QVERIFY(!chart->m_pEditBox);
    control->m_pEditBox->releaseKeyboard();
}

void tst_TViewPageSwitch::fitSelection_data()
{
    QTest::addColumn<GVPRect>("snap");
    QTest::newRow("wide") << GVPRect(100, 50, 300, 150);
    QTest::newRow("tall") << GVPRect(600, 100, 660, 700);
    QTest::newRow("small") << GVPRect(400, 400, 420, 410);
    QTest::newRow("16-unit icon") << GVPRect(400, 400, 416, 416);
    QTest::newRow("one unit") << GVPRect(500, 500, 501, 501);
}

// Fit selection zooms to the one marked shape: the shape then fills the
// view in one direction up to a thin margin, centred.
void tst_TViewPageSwitch::fitSelection()
{
    QFETCH(GVPRect, snap);
    Editor editor;
    CGVPage *page = editor.page(0);
    CGVDrawShape *shape = AddRect(page, editor.model, snap, 0xFF0000);
    // A hairline outline: what shows is the rectangle itself.
    shape->SetLineWidth(0);
    CGVDrawShape *other = AddRect(page, editor.model, GVPRect(800, 700, 900, 780), 0x0000FF);
    editor.view->FitAll();
    QCoreApplication::processEvents();
    // Nothing marked: nothing happens.
    const double fitted = editor.view->GetScale();
    editor.view->FitSel();
    QCOMPARE(editor.view->GetScale(), fitted);
    // Two marked: nothing either.
    editor.click((snap.left + snap.right) / 2.0, (snap.top + snap.bottom) / 2.0);
    editor.click(850, 740, Qt::ShiftModifier);
    QCOMPARE(editor.view->GetDrawView()->GetMarkedObjCount(), 2u);
    editor.view->FitSel();
    QCOMPARE(editor.view->GetScale(), fitted);
    // One marked: a click on the empty page first clears the marks.
    editor.click(700, 300);
    QCOMPARE(editor.view->GetDrawView()->GetMarkedObjCount(), 0u);
    editor.click((snap.left + snap.right) / 2.0, (snap.top + snap.bottom) / 2.0);
    QCOMPARE(editor.view->GetDrawView()->GetCurrentSelectComp(), shape);
    editor.view->FitSel();
    QCoreApplication::processEvents();
    // The shape paints its right and bottom edges too.
    const double w = snap.right - snap.left + 1;
    const double h = snap.bottom - snap.top + 1;
    const QSize vp = editor.view->viewport()->size();
    // Fitted to the viewport, within the zoom box's range.
    const double expected = qBound(0.015625, 0.95 * qMin(vp.height() / h, vp.width() / w), 256.0);
    QVERIFY2(qAbs(editor.view->GetScale() - expected) < 1e-6,
             qPrintable(QStringLiteral("%1 %2").arg(editor.view->GetScale()).arg(expected)));
    // What shows: the shape in the middle, red across the view along the
    // tighter direction up to the margin, the other shape out of sight.
    const double s = editor.view->GetScale();
    // The marks' handles would stand on the edges.
    editor.view->GetDrawView()->UnmarkAllObj();
    editor.view->Redraw();
    QCoreApplication::processEvents();
    const QImage image = editor.grab();
    const QPoint mid = editor.view->viewport()->rect().center();
    const QPoint shapeMid = editor.toViewport((snap.left + snap.right) / 2.0, (snap.top + snap.bottom) / 2.0);
    QVERIFY2(qAbs(shapeMid.x() - mid.x()) <= s + 3 && qAbs(shapeMid.y() - mid.y()) <= s + 3,
             qPrintable(QStringLiteral("%1 %2").arg(shapeMid.x()).arg(shapeMid.y())));
    QCOMPARE(image.pixelColor(mid), QColor(255, 0, 0));
    int row = 0;
    for (int x = 0; x < image.width(); ++x)
        row += image.pixelColor(x, mid.y()) == QColor(255, 0, 0);
    int column = 0;
    for (int y = 0; y < image.height(); ++y)
        column += image.pixelColor(mid.x(), y) == QColor(255, 0, 0);
    QVERIFY2(qAbs(row - w * s) <= s + 3, qPrintable(QString::number(row)));
    QVERIFY2(qAbs(column - h * s) <= s + 3, qPrintable(QString::number(column)));
    // Whole: the shape ends inside the viewport on every side.
    const QRect shown(editor.toViewport(snap.left, snap.top), editor.toViewport(snap.right + 1, snap.bottom + 1));
    QVERIFY2(editor.view->viewport()->rect().contains(shown),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
    QVERIFY(image.pixelColor(0, mid.y()) != QColor(255, 0, 0));
    QVERIFY(image.pixelColor(image.width() - 1, mid.y()) != QColor(255, 0, 0));
    QVERIFY(image.pixelColor(mid.x(), 0) != QColor(255, 0, 0));
    QVERIFY(image.pixelColor(mid.x(), image.height() - 1) != QColor(255, 0, 0));
    // The other shape shows only where it lies in the visible area.
    bool blue = false;
    for (int y = 0; y < image.height() && !blue; y += 4)
        for (int x = 0; x < image.width() && !blue; x += 4)
            blue = image.pixelColor(x, y) == QColor(0, 0, 255);
    if (!editor.view->GetVisibleSceneRect().intersects(QRectF(800, 700, 100, 80)))
        QVERIFY(!blue);
    Q_UNUSED(other);
}

void tst_TViewPageSwitch::visibleRects()
{
    Editor editor;
    editor.show(2, QPointF(400, 300));
    const QRectF scene = editor.view->GetVisibleSceneRect();
    const QSize vp = editor.view->viewport()->size();
    QCOMPARE(scene.width(), vp.width() / 2.0);
    QCOMPARE(scene.height(), vp.height() / 2.0);
    QCOMPARE(scene.topLeft(), editor.view->mapToScene(QPoint(0, 0)));
    const GVPRect logic = editor.view->GetVisibleLogicRect();
    const auto up = [](double v) { return long(std::floor(v + 0.5)); };
    QCOMPARE(logic, GVPRect(up(scene.x()), up(scene.y()), up(scene.right()) - 1, up(scene.bottom()) - 1));
}

void tst_TViewPageSwitch::handleSceneSize_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("length");
    QTest::newRow("10 pixels are 4 units") << 2.5 << 8;
    QTest::newRow("10 pixels are 10 units") << 1.0 << 10;
    QTest::newRow("10 pixels are 25 units") << 0.4 << 25;
}

void tst_TViewPageSwitch::handleSceneSize()
{
    QFETCH(double, scale);
    QFETCH(int, length);
    Editor editor;
    editor.show(scale, QPointF(500, 400));
    QCOMPARE(editor.view->GetHandleSceneSize(), length);
}

void tst_TViewPageSwitch::grabPageImage_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPointF>("at");
    QTest::newRow("fitted") << 0.0 << QPointF();
    QTest::newRow("1:1") << 1.0 << QPointF(500, 400);
    QTest::newRow("zoomed into a corner") << 8.0 << QPointF(50, 50);
    QTest::newRow("far out") << 0.05 << QPointF(500, 400);
}

// The page picture is the page at its own size with every shape, also
// those out of sight.
void tst_TViewPageSwitch::grabPageImage()
{
    QFETCH(double, scale);
    QFETCH(QPointF, at);
    Editor editor;
    CGVPage *page = editor.page(0);
    AddRect(page, editor.model, GVPRect(20, 20, 120, 80), 0xFF0000);
    AddRect(page, editor.model, GVPRect(850, 650, 950, 750), 0x0000FF);
    if (scale > 0)
        editor.show(scale, at);
    const double before = editor.view->GetScale();
    std::unique_ptr<QImage> image(editor.view->GrabPageImage());
    QVERIFY(image);
    QCOMPARE(image->size(), QSize(1000, 800));
    QCOMPARE(image->pixelColor(70, 50), QColor(255, 0, 0));
    QCOMPARE(image->pixelColor(900, 700), QColor(0, 0, 255));
    QCOMPARE(image->pixelColor(500, 400), kWhite);
    // The view is left as it was.
    QCOMPARE(editor.view->GetScale(), before);
}

void tst_TViewPageSwitch::groupCaption_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    QTest::newRow("none") << QString() << 0;
    QTest::newRow("one line") << QStringLiteral("Pump") << 1;
    QTest::newRow("two lines") << QStringLiteral("Pump\nStation") << 2;
}

// A group shows its text as a caption below it, centred, one band of
// glyphs per line.
void tst_TViewPageSwitch::groupCaption()
{
    QFETCH(QString, text);
    QFETCH(int, lines);
    Editor editor;
    CGVPage *page = editor.page(0);
    CGVDrawView *view = editor.view->GetDrawView();
    AddRect(page, editor.model, GVPRect(200, 200, 300, 260), 0xFF0000);
    AddRect(page, editor.model, GVPRect(320, 200, 400, 260), 0xFF0000);
    view->MarkObj(page->GetObj(0), view->GetPageViewPvNum(0));
    view->MarkObj(page->GetObj(1), view->GetPageViewPvNum(0));
    view->GroupMarked(nullptr);
    QCOMPARE(page->count(), 1ul);
    auto *group = dynamic_cast<CGVGroupShape *>(page->GetObj(0));
    QVERIFY(group);
    group->SetFontColor(GVPColor(0x000000));
    group->SetText(text);
    view->UnmarkAllObj();
    editor.show(1, QPointF(300, 300));
    editor.view->Redraw();
    QCoreApplication::processEvents();
    const QImage image = editor.grab();
    // Nothing dark above the group's bottom edge, the caption below it.
    const QPoint topLeft = editor.toViewport(150, 120);
    const QPoint bottom = editor.toViewport(450, 260);
    QCOMPARE(DarkBands(image, QRect(topLeft, bottom)), 0);
    QRect extent;
    const QPoint below = editor.toViewport(150, 262);
    const QPoint end = editor.toViewport(450, 420);
    QCOMPARE(DarkBands(image, QRect(below, end), &extent), lines);
    if (lines) {
        // Centred under the group's middle, starting just under its frame
        // grown by 15.
        const QPoint middle = editor.toViewport(300, 275);
        QVERIFY2(qAbs(extent.center().x() - middle.x()) <= 6, qPrintable(QString::number(extent.center().x())));
        QVERIFY2(extent.top() >= middle.y() && extent.top() <= middle.y() + 30, qPrintable(QString::number(extent.top())));
    }
    // The members carry the group and stay out of the page's index.
    VerifyIndexIsPageList(page, group);
}

// The sub-graph starts in its own colours and names itself below the node.
void tst_TViewPageSwitch::subGraphCaption()
{
    Editor editor;
    CGVPage *page = editor.page(0);
    auto *sub = new CGVPSubGraphShape;
    static_cast<CGVDrawShape *>(sub)->DoInit();
    QCOMPARE(quint32(sub->GetBkColor()) & 0xFFFFFF, 0xEEEEF4u);
    QCOMPARE(quint32(sub->GetLineColor()) & 0xFFFFFF, 0xADB7BCu);
    QCOMPARE(sub->GetLineWidth(), 3);
    sub->NbcSetSnapRect(GVPRect(200, 200, 400, 260));
    sub->SetModel(editor.model);
    sub->SetFontColor(GVPColor(0x000000));
    sub->SetText(QStringLiteral("Filling"));
    page->InsertObject(sub, 0xFFFF);
    editor.show(1, QPointF(300, 300));
    editor.view->Redraw();
    QCoreApplication::processEvents();
    const QImage image = editor.grab();
    QCOMPARE(DarkBands(image, QRect(editor.toViewport(150, 262), editor.toViewport(450, 420))), 1);
}

// In the designer a group's bound rectangle is its members' snap
// rectangle, and RecalcGroupRect stores it, re-indexed.
void tst_TViewPageSwitch::groupRectFromMembersSnap()
{
    Editor editor;
    CGVPage *page = editor.page(0);
    CGVDrawView *view = editor.view->GetDrawView();
    CGVDrawShape *a = AddRect(page, editor.model, GVPRect(100, 100, 200, 150), 0xFF0000);
    CGVDrawShape *b = AddRect(page, editor.model, GVPRect(300, 120, 350, 400), 0xFF0000);
    a->SetLineWidth(20);
    b->SetLineWidth(20);
    view->MarkObj(a, view->GetPageViewPvNum(0));
    view->MarkObj(b, view->GetPageViewPvNum(0));
    view->GroupMarked(nullptr);
    auto *group = dynamic_cast<CGVGroupShape *>(page->GetObj(0));
    QVERIFY(group);
    const GVPRect members(100, 100, 350, 400);
    QCOMPARE(group->GetBoundRect(), members);
    QCOMPARE(group->GetSnapRect(), members);
    // Moved behind the group's back, the member changes the group's
    // rectangle once it is recalculated; the index finds the group there.
    b->NbcMove(GVPSize(200, 0));
    group->RecalcGroupRect();
    QCOMPARE(group->GetSnapRect(), GVPRect(100, 100, 550, 400));
    CGVDrawShapeSet set;
    page->GetHitHelper()->PointItems(&set, GVPPoint(520, 300), 0);
    QCOMPARE(set.GetCount(), 1L);
    QCOMPARE(set.GetAt(0), static_cast<CGVDrawShape *>(group));
    VerifyIndexIsPageList(page, group);
    // Its handles and bound points stand on that rectangle.
    QList<GVPPoint> corners;
    group->GetBoundPts(corners);
    QCOMPARE(corners, (QList<GVPPoint>{GVPPoint(100, 100), GVPPoint(550, 100), GVPPoint(550, 400), GVPPoint(100, 400)}));
}

void tst_TViewPageSwitch::groupHitHonoursLayers()
{
    auto *group = new CGVGroupShape;
    std::unique_ptr<CGVGroupShape> owner(group);
    group->NbcSetSnapRect(GVPRect(100, 100, 200, 200));
    group->NbcSetLayer(3);
    GVSetOfByte visible;
    for (int i = 0; i < 32; ++i)
        visible.aData[i] = 0xFF;
    GVSetOfByte hidden = visible;
    hidden.aData[0] &= quint8(~(1u << 3));
    QCOMPARE(group->CheckHit2(GVPPoint(150, 150), 0, nullptr), static_cast<CGVDrawShape *>(group));
    QCOMPARE(group->CheckHit2(GVPPoint(150, 150), 0, &visible), static_cast<CGVDrawShape *>(group));
    QCOMPARE(group->CheckHit2(GVPPoint(150, 150), 0, &hidden), nullptr);
    // The tolerance grows the rectangle on every side.
    QCOMPARE(group->CheckHit2(GVPPoint(204, 96), 4, nullptr), static_cast<CGVDrawShape *>(group));
    QCOMPARE(group->CheckHit2(GVPPoint(205, 150), 4, nullptr), nullptr);
}

// A shape added to a group carries it, also one level down; put back on
// the page it is the page's own shape again.
void tst_TViewPageSwitch::membersCarryTheirGroup()
{
    Editor editor;
    CGVPage *page = editor.page(0);
    auto *outer = new CGVGroupShape;
    auto *inner = new CGVGroupShape;
    auto *a = PVDraw()->MakeNewObject(100, 40, nullptr, editor.model);
    auto *b = PVDraw()->MakeNewObject(100, 40, nullptr, editor.model);
    a->NbcSetLogicRect(GVPRect(10, 10, 50, 50));
    b->NbcSetLogicRect(GVPRect(60, 10, 90, 50));
    inner->AddShape(b);
    outer->AddShape(a);
    outer->AddShape(inner);
    QCOMPARE(a->GetParentGroup(), outer);
    QCOMPARE(inner->GetParentGroup(), outer);
    QCOMPARE(b->GetParentGroup(), inner);
    page->InsertObject(outer, 0xFFFF);
    QVERIFY(!outer->GetParentGroup());
    VerifyIndexIsPageList(page, outer);
    // Moving the group moves its members without indexing them.
    outer->Move(GVPSize(100, 0));
    VerifyIndexIsPageList(page, outer);
    QVERIFY(!b->m_bInHitTree);
    // Out of the group onto the page.
    CGVDrawShape *taken = outer->RemoveObject(0);
    QCOMPARE(taken, a);
    page->InsertObject(a, 0xFFFF);
    QVERIFY(!a->GetParentGroup());
    VerifyIndexIsPageList(page, outer);
}

void tst_TViewPageSwitch::groupBoundPoints_data()
{
    QTest::addColumn<long>("rotation");
    QTest::addColumn<long>("shear");
    QTest::newRow("plain") << 0L << 0L;
    QTest::newRow("quarter turn") << 9000L << 0L;
    QTest::newRow("sheared by 45 degrees") << 0L << 4500L;
    QTest::newRow("sheared, then turned") << 9000L << 4500L;
}

// The bound points are the snap rectangle's corners from the top-left
// clockwise, sheared along x by the rows below the top, then turned about
// the top-left corner against the clock in screen terms.
void tst_TViewPageSwitch::groupBoundPoints()
{
    QFETCH(long, rotation);
    QFETCH(long, shear);
    CGVDataModel model;
    auto *group = new CGVGroupShape;
    std::unique_ptr<CGVGroupShape> owner(group);
    auto *member = PVDraw()->MakeNewObject(100, 40, nullptr, &model);
    member->NbcSetLogicRect(GVPRect(100, 100, 200, 150));
    group->AddShape(member);
    if (shear)
        group->NbcShear(GVPPoint(100, 100), shear, std::tan(shear / 100.0 * M_PI / 180.0), 0);
    if (rotation)
        group->NbcRotate(GVPPoint(100, 100), rotation, std::sin(rotation / 100.0 * M_PI / 180.0),
                         std::cos(rotation / 100.0 * M_PI / 180.0));
    const GVPRect r = group->GetSnapRect();
    const long h = r.bottom - r.top;
    QList<GVPPoint> expected{GVPPoint(r.left, r.top), GVPPoint(r.right, r.top), GVPPoint(r.right, r.bottom),
                             GVPPoint(r.left, r.bottom)};
    if (shear) {
        expected[2].x -= h;
        expected[3].x -= h;
    }
    if (rotation) {
        // A quarter turn: (dx, dy) from the top-left goes to (dy, -dx).
        for (GVPPoint &p : expected)
            p = GVPPoint(r.left + (p.y - r.top), r.top - (p.x - r.left));
    }
    QList<GVPPoint> corners;
    group->GetBoundPts(corners);
    QCOMPARE(corners, expected);
}

// Grouping, moving, rotating and shearing the group, ungrouping, undo and
// redo: the page's hit index holds the page's own shapes and never a member
// of a group.
void tst_TViewPageSwitch::hitIndexHoldsNoGroupedShape()
{
    Editor editor;
    CGVPage *page = editor.page(0);
    CGVDrawView *view = editor.view->GetDrawView();
    CGVDrawShape *a = AddRect(page, editor.model, GVPRect(100, 100, 200, 150), 0xFF0000);
    CGVDrawShape *b = AddRect(page, editor.model, GVPRect(300, 100, 400, 150), 0x00FF00);
    AddRect(page, editor.model, GVPRect(500, 500, 600, 550), 0x0000FF);
    VerifyIndexIsPageList(page, nullptr);
    // Marked with the mouse, grouped by the kernel's command.
    editor.click(150, 125);
    editor.click(350, 125, Qt::ShiftModifier);
    QCOMPARE(view->GetMarkedObjCount(), 2u);
    view->GroupMarked(nullptr);
    auto *group = dynamic_cast<CGVGroupShape *>(a->GetObjList()->m_pOwnerObj);
    QVERIFY(group);
    QCOMPARE(page->count(), 2ul);
    VerifyIndexIsPageList(page, group);
    // Each transform is one undo step, as the editor's commands make them.
    const auto step = [&](const std::function<void()> &change) {
        editor.model->BegUndo(QStringLiteral("Undo Geo"));
        editor.model->AddUndo(new CGVUndoGeoObj(*group));
        change();
        editor.model->EndUndo();
        VerifyIndexIsPageList(page, group);
    };
    step([&] { group->Move(GVPSize(10, 20)); });
    step([&] { group->Rotate(GVPPoint(200, 200), 9000, 1.0, 0.0); });
    step([&] { group->Shear(GVPPoint(200, 200), 1000, 0.176, 0); });
    editor.view->Redraw();
    QCoreApplication::processEvents();
    VerifyIndexIsPageList(page, group);
    // A hit on the group's new place finds the group only.
    CGVDrawShapeSet set;
    const GVPRect r = group->GetSnapRect();
    page->GetHitHelper()->PointItems(&set, GVPPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2), 2);
    QVERIFY(set.GetCount() > 0);
    for (long i = 0; i < set.GetCount(); ++i)
        QVERIFY(!set.GetAt(i)->GetParentGroup());
    // Undo the transforms, then the grouping.
    for (int i = 0; i < 3; ++i) {
        editor.model->Undo();
        VerifyIndexIsPageList(page, group);
    }
    QCOMPARE(a->GetSnapRect(), GVPRect(100, 100, 200, 150));
    editor.model->Undo();
    QCOMPARE(page->count(), 3ul);
    VerifyIndexIsPageList(page, nullptr);
    // Redo the grouping, then ungroup and undo that.
    editor.model->Redo();
    QCOMPARE(page->count(), 2ul);
    group = dynamic_cast<CGVGroupShape *>(a->GetObjList()->m_pOwnerObj);
    QVERIFY(group);
    VerifyIndexIsPageList(page, group);
    view->UnmarkAllObj();
    view->MarkObj(group, view->GetPageViewPvNum(0));
    view->UnGroupMarked();
    QCOMPARE(page->count(), 3ul);
    VerifyIndexIsPageList(page, nullptr);
    editor.model->Undo();
    QCOMPARE(page->count(), 2ul);
    group = dynamic_cast<CGVGroupShape *>(b->GetObjList()->m_pOwnerObj);
    QVERIFY(group);
    VerifyIndexIsPageList(page, group);
    editor.model->Redo();
    VerifyIndexIsPageList(page, nullptr);
}

QTEST_MAIN(tst_TViewPageSwitch)
#include "tst_tviewpageswitch.moc"
