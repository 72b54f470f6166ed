/*
 * Checks that resizing shapes through the view can be undone and redone without loss. One test
 * drives a single size action by hand; the others mark shapes on a page, resize them through the
 * view and compare the page's saved bytes before and after each step. They also look inside the
 * undo step to see which kind of action was recorded for each shape: a plain rectangle or the full
 * geometry.
 */
#include "kernel/geometry/yplfraction.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvundoobj.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/shapes/gvarccircshape.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "kernel/shapes/gvtextshape.h"
#include "tests/kernel/designerform.h"
#include "viewhost.h"
#include "viewtestkit.h"

#include <QtCore/QDataStream>
#include <QtTest/QtTest>

#include <functional>
#include <memory>

namespace {

using Build = std::function<QList<CGVDrawShape*>(CGVPage*)>;

// Serialises the page so that two states can be compared in full, including geometry that a snap
// rectangle does not show.
QByteArray pageBytes(CGVPage* page)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    page->Save(s);
    return bytes;
}

// Hands the shape back so that a row can insert it and list it for marking in one expression.
CGVDrawShape* put(CGVPage* page, CGVDrawShape* shape)
{
    page->InsertObject(shape);
    return shape;
}

// Gives an empty list for null or for an action that is not a group, so a comparison then fails
// instead of crashing.
QStringList commentsOf(const CGVUndoAction* action)
{
    QStringList out;
    if (const auto* group = dynamic_cast<const CGVUndoGroup*>(action))
        for (unsigned long i = 0; i < group->GetActionCount(); ++i)
            out << group->GetAction(i)->GetComment();
    return out;
}

} // namespace

// Makes the builder usable as a data column, so each row can create its shapes on the page the
// test has just made.
Q_DECLARE_METATYPE(Build)

// The designer's "Resize Shapes": one undo step of size actions, record
// bytes as before after the undo and as after after the redo.
class tst_GVUndoSizeObj : public QObject
{
    Q_OBJECT

private slots:
    // These run once round the whole class, so every test and row here works under the designer
    // form.
    void initTestCase() { EnterDesignerForm(); }
    void cleanupTestCase() { LeaveDesignerForm(); }
    void sizeActionAlone();
    void resizeMarkedIsOneStep_data();
    void resizeMarkedIsOneStep();
    void turnedGroupUndoesExactly();
};

void tst_GVUndoSizeObj::sizeActionAlone()
{
    CGVRectShape shape(3, GVPRect(10, 20, 110, 70));
    // The action takes the old rectangle on construction, so it must be created before the shape
    // is changed.
    CGVUndoSizeObj action(shape);
    QCOMPARE(action.GetComment(), QString("Undo Size"));
    QCOMPARE(action.m_rcBefore, GVPRect(10, 20, 110, 70));
    // The new rectangle stays empty until Undo.
    QCOMPARE(action.m_rcAfter, GVPRect(0, 0, GVP_RECT_EMPTY, GVP_RECT_EMPTY));
    shape.NbcSetSnapRect(GVPRect(10, 20, 210, 120));
    // Undo first records the shape's current rectangle, here (10, 20, 210, 120), and then restores
    // the old one; Redo depends on that record.
    action.Undo();
    QCOMPARE(shape.GetSnapRect(), GVPRect(10, 20, 110, 70));
    QCOMPARE(action.m_rcAfter, GVPRect(10, 20, 210, 120));
    action.Redo();
    QCOMPARE(shape.GetSnapRect(), GVPRect(10, 20, 210, 120));
    QCOMPARE(action.m_rcBefore, GVPRect(10, 20, 110, 70));
}

void tst_GVUndoSizeObj::resizeMarkedIsOneStep_data()
{
    QTest::addColumn<Build>("build");
    QTest::addColumn<QStringList>("actions");
    // The lambda is wrapped in Build because QTest checks a value's type against its column, and a
    // bare lambda has a type of its own.
    QTest::newRow("three frames") << Build([](CGVPage* page) {
        auto* text = new CGVTextShape(16u);
        text->NbcSetSnapRect(GVPRect(200, 30, 260, 60));
        text->NbcSetText(QStringLiteral("Tank"));
        // A braced list is evaluated left to right, so the shapes are inserted in the order
        // listed, which is also the order of the expected actions.
        return QList<CGVDrawShape*>{ put(page, new CGVRectShape(3, GVPRect(20, 20, 80, 60))),
                                     put(page, new CGVRectShape(40, GVPRect(100, 120, 180, 200))), put(page, text) };
    }) << QStringList({ "Undo Size", "Undo Size", "Undo Size" });
    // Where the snap rectangle alone cannot bring a shape back, its whole
    // geometry is kept instead.
    QTest::newRow("turned, path, arc and frame") << Build([](CGVPage* page) {
        auto* turned = new CGVRectShape(3, GVPRect(20, 20, 80, 60));
        turned->RotateFromCenter(3000);
        YPLXPolygon outline(16, 16);
        outline.Insert(0, GVPPoint(100, 100), XPOLY_NORMAL);
        outline.Insert(1, GVPPoint(133, 117), XPOLY_NORMAL);
        outline.Insert(2, GVPPoint(151, 190), XPOLY_NORMAL);
        auto* path = new CGVPathShape(9, outline);
        auto* arc = new CGVArcCircShape(6, GVPRect(200, 150, 260, 210));
        // The plain frame beside three other shapes shows that the choice of action is made for
        // each shape and not for the whole selection.
        return QList<CGVDrawShape*>{ put(page, turned), put(page, path), put(page, arc),
                                     put(page, new CGVRectShape(3, GVPRect(300, 20, 340, 60))) };
    }) << QStringList({ "Undo Geo", "Undo Geo", "Undo Geo", "Undo Size" });
}

void tst_GVUndoSizeObj::resizeMarkedIsOneStep()
{
    QFETCH(Build, build);
    QFETCH(QStringList, actions);
    ViewModel vm;
    CGVPage* page = vm.addPage(400, 300);
    ViewHost host(400, 300);
    // Declared after the model and the host, so the view is destroyed before both.
    CGVDrawView view(vm.model.get(), &host);
    CGVPageView* pv = view.ShowPage(page, GVPPoint(0, 0));
    const QList<CGVDrawShape*> shapes = build(page);
    for (CGVDrawShape* s : shapes)
        view.MarkObj(s, pv);
    const QByteArray before = pageBytes(page);
    // Taken as a baseline, so the test does not depend on whether building or marking left steps
    // of its own.
    const unsigned long steps = vm.model->GetUndoActionCount();
    view.ResizeMarkedObj(GVPPoint(10, 10), YPLFraction(3, 2), YPLFraction(5, 4));
    QCOMPARE(vm.model->GetUndoActionCount(), steps + 1);
    const CGVUndoAction* step = vm.model->GetUndoAction(0);
    QCOMPARE(step->GetComment(), QString("Resize Shapes"));
    QCOMPARE(commentsOf(step), actions);
    const QByteArray after = pageBytes(page);
    // Rules out a resize that did nothing, for which the undo and redo comparisons would pass
    // without proving anything.
    QVERIFY(after != before);
    vm.model->Undo();
    QCOMPARE(pageBytes(page).toHex(), before.toHex());
    vm.model->Redo();
    QCOMPARE(pageBytes(page).toHex(), after.toHex());
}

void tst_GVUndoSizeObj::turnedGroupUndoesExactly()
{
    // The group's geometry step keeps every member's: a turn and a resize
    // come back exactly.
    ViewModel vm;
    CGVPage* page = vm.addPage(400, 300);
    ViewHost host(400, 300);
    CGVDrawView view(vm.model.get(), &host);
    CGVPageView* pv = view.ShowPage(page, GVPPoint(0, 0));
    auto* group = new CGVGroupShape;
    page->InsertObject(group);
    group->AddShape(new CGVRectShape(3, GVPRect(20, 20, 80, 60)));
    group->AddShape(new CGVRectShape(3, GVPRect(90, 40, 150, 110)));
    view.MarkObj(group, pv);
    const QByteArray before = pageBytes(page);
    view.RotateMarkedObj(GVPPoint(80, 60), 3000);
    // A distance of 10 times 2/3 is 6.67, which whole coordinates cannot hold, so scaling back by
    // the inverse would not be exact; the stored geometry has to be restored.
    view.ResizeMarkedObj(GVPPoint(10, 10), YPLFraction(7, 5), YPLFraction(2, 3));
    // One entry although the group has two members: the action for the group covers them.
    QCOMPARE(commentsOf(vm.model->GetUndoAction(0)), QStringList({ "Undo Geo" }));
    // Two calls, since the turn and the resize are separate steps; the resize comes off first.
    vm.model->Undo();
    vm.model->Undo();
    QCOMPARE(pageBytes(page).toHex(), before.toHex());
}

QTEST_MAIN(tst_GVUndoSizeObj)
#include "tst_gvundosizeobj.moc"
