// The glue-point edit view: queries and commands on marked glue points,
// driven on a draw view in glue-point edit mode.
#include "editviewkit.h"

#include "kernel/geometry/yplfraction.h"
#include "kernel/shapes/gvportshape.h"
#include "kernel/shapes/gvrectshape.h"

#include <QtTest/QtTest>

// One glue point as a data row describes it. ported() writes the fields unchanged into a
// CGVPortShape, so a row can start from any combination of mask, alignment and unit without
// running a view command first.
struct PortSpec
{
    quint16 id;
    // With alignment 0 this is the offset from the shape's centre: hundredths of a percent of the
    // shape's size while noPercent is false, plain units while it is true. On a 100 x 80 shape
    // (2500, -3000) as percent and (25, -24) as units name the same place.
    GVPPoint pos;
    quint16 escDir;
    // Two independent settings in one word: the low byte is horizontal (1 left, 2 right), the high
    // byte vertical (1 top, 2 bottom). 0x0201 is therefore left and bottom.
    quint16 align;
    bool noPercent;
};
Q_DECLARE_METATYPE(QVector<PortSpec>)
using GlueCmd = std::function<void(CGVDrawView&)>;
// Rows have to wrap their lambda in GlueCmd(...): a data table checks the type of each streamed
// value against its column, and a bare lambda has a type of its own that would not match.
Q_DECLARE_METATYPE(GlueCmd)

class tst_CGVGlueEditView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void escapeDirections_data();
    void escapeDirections();
    void percentQuery_data();
    void percentQuery();
    void percentRoundTripKeepsPlace();
    void alignment_data();
    void alignment();
    void setAlignmentKeepsPlace();
    void transforms_data();
    void transforms();
    void moveWithCopyMarksTheCopies();
    void deleteMarkedGluePoints();
    void deleteWithoutMarksChangesNothing();
    void unknownIdsAreSkipped();
    void undoIsExact_data();
    void undoIsExact();

private:
    CGVRectShape* ported(const GVPRect& r, const QVector<PortSpec>& ports);
    void markGlue(CGVDrawShape* shape, const QList<int>& ids);
    static CGVPortShape* port(CGVDrawShape* shape, quint16 id);
    std::unique_ptr<MarkFixture> f;
};

void tst_CGVGlueEditView::init()
{
    // QTestLib calls init() before each data row as well as before each plain test, so marks, glue
    // points and undo actions of one row cannot reach the next.
    f = std::make_unique<MarkFixture>();
    f->view->SetEditMode(GVPEDITMODE_GLUEPOINTEDIT);
}

void tst_CGVGlueEditView::cleanup()
{
    // Runs after a failed check too, because QCOMPARE and QVERIFY merely return from the test
    // function. The view and its model are therefore gone before the next init().
    f.reset();
}

CGVRectShape* tst_CGVGlueEditView::ported(const GVPRect& r, const QVector<PortSpec>& ports)
{
    // The tests never delete this shape; they hand it to the page and keep the pointer only for
    // lookups. It must not be used after cleanup().
    auto* shape = new CGVRectShape;
    shape->NbcSetSnapRect(r);
    f->page->InsertObject(shape);
    // The points go straight into the shape's list, not through the view, so no glue command is
    // involved in the setup. With empty ports the loop does not run and no list is asked for,
    // which is why port() has to cope with a null list.
    for (const PortSpec& s : ports) {
        CGVPortShape p;
        p.m_nPortId = s.id;
        p.m_ptPortPos = s.pos;
        p.m_nEscDir = s.escDir;
        p.m_nAlign = s.align;
        p.m_bNoPercent = s.noPercent ? 1 : 0;
        shape->ForceGluePointList()->Insert(p);
    }
    return shape;
}

void tst_CGVGlueEditView::markGlue(CGVDrawShape* shape, const QList<int>& ids)
{
    // The guard lets a test call this for a shape that is marked already. With an empty id list
    // the shape still gets marked but none of its glue points, and that is the state behind the
    // "none marked" rows.
    if (!f->view->IsObjMarked(shape))
        f->view->MarkObj(shape, f->pv);
    // A failing QVERIFY leaves this helper only, not the calling test: the test is recorded as
    // failed, yet its remaining lines still run.
    for (int id : ids)
        QVERIFY(f->view->MarkGluePoint(shape, quint16(id), f->pv));
}

CGVPortShape* tst_CGVGlueEditView::port(CGVDrawShape* shape, quint16 id)
{
    CGVPortShapeList* list = shape->GetGluePointList();
    // FindGluePoint turns an id into a list index and answers 0xFFFF when the id is absent; a
    // missing list is folded into the same value. Ids stay valid when entries are deleted, indexes
    // may not, so the tests look a point up again after each command instead of keeping its
    // pointer.
    const quint16 at = list ? list->FindGluePoint(id) : 0xFFFF;
    return at == 0xFFFF ? nullptr : list->GetObject(at);
}

// ---- queries ----

void tst_CGVGlueEditView::escapeDirections_data()
{
    QTest::addColumn<QVector<PortSpec>>("ports");
    QTest::addColumn<int>("asked");
    // Three answers: 0 when no marked point has an asked bit, 1 when each marked point has one, 2
    // when the marked points differ.
    QTest::addColumn<int>("answer");
    const GVPPoint c(0, 0);
    QTest::newRow("none marked") << QVector<PortSpec>{} << 1 << 0;
    QTest::newRow("one with the bit") << QVector<PortSpec>{ { 1, c, 0x5, 0, false } } << 4 << 1;
    QTest::newRow("one without") << QVector<PortSpec>{ { 1, c, 0x2, 0, false } } << 4 << 0;
    // Asked for 6, that is 0x4 and 0x2 together; the point has 0x2 only and still counts. One
    // common bit is enough, the whole mask need not match.
    QTest::newRow("some of the asked bits count") << QVector<PortSpec>{ { 1, c, 0x2, 0, false } } << 6 << 1;
    QTest::newRow("with and without") << QVector<PortSpec>{ { 1, c, 0x4, 0, false }, { 2, c, 0x1, 0, false } } << 4
                                      << 2;
    QTest::newRow("both with") << QVector<PortSpec>{ { 1, c, 0x4, 0, false }, { 2, c, 0xC, 0, false } } << 4 << 1;
}

void tst_CGVGlueEditView::escapeDirections()
{
    QFETCH(QVector<PortSpec>, ports);
    QFETCH(int, asked);
    QFETCH(int, answer);
    auto* s = ported(GVPRect(100, 100, 200, 180), ports);
    QList<int> ids;
    for (const PortSpec& p : ports)
        ids << p.id;
    markGlue(s, ids);
    // The shape is marked in each row, so an answer of 0 in the first row comes from the lack of
    // marked points and not from an unmarked shape.
    QCOMPARE(f->view->IsMarkedGluePointsEscDir(quint16(asked)), answer);
}

void tst_CGVGlueEditView::percentQuery_data()
{
    QTest::addColumn<QVector<PortSpec>>("ports");
    QTest::addColumn<int>("answer");
    const GVPPoint c(0, 0);
    // Without any marked point the answer is 1, the same as for percent points, whereas the escape
    // direction query answers 0 in that state. Callers cannot tell "nothing marked" from "all
    // percent" by this value.
    QTest::newRow("none marked") << QVector<PortSpec>{} << 1;
    QTest::newRow("percent") << QVector<PortSpec>{ { 1, c, 0, 0, false } } << 1;
    QTest::newRow("absolute") << QVector<PortSpec>{ { 1, c, 0, 0, true } } << 0;
    QTest::newRow("mixed") << QVector<PortSpec>{ { 1, c, 0, 0, true }, { 2, c, 0, 0, false } } << 2;
}

void tst_CGVGlueEditView::percentQuery()
{
    QFETCH(QVector<PortSpec>, ports);
    QFETCH(int, answer);
    auto* s = ported(GVPRect(100, 100, 200, 180), ports);
    QList<int> ids;
    for (const PortSpec& p : ports)
        ids << p.id;
    markGlue(s, ids);
    QCOMPARE(f->view->IsMarkedGluePointsPercent(), answer);
}

void tst_CGVGlueEditView::percentRoundTripKeepsPlace()
{
    // 25 % right of and 30 % above the centre of a 100 x 80 rectangle.
    auto* s = ported(GVPRect(100, 100, 200, 180), { { 1, GVPPoint(2500, -3000), 0, 0, false } });
    markGlue(s, { 1 });
    const GVPPoint place = port(s, 1)->GetAbsolutePos(s);
    // The centre is (150, 140). 25 % of the width 100 is 25 and 30 % of the height 80 is 24, which
    // gives (175, 116).
    QCOMPARE(place, GVPPoint(175, 116));
    f->vm.model->ClearUndoBuffer();

    // Changing the unit must rewrite the stored offset as well as the flag. Were only the flag
    // changed, 2500 would be read as units and the point would land far outside the shape.
    f->view->SetMarkedGluePointsPercent(0);
    QCOMPARE(f->view->IsMarkedGluePointsPercent(), 0);
    QCOMPARE(port(s, 1)->GetAbsolutePos(s), place);
    QCOMPARE(port(s, 1)->m_ptPortPos, GVPPoint(25, -24));
    QCOMPARE(LastUndoTitle(*f->vm.model), QStringLiteral("Set percent"));

    // The way back loses nothing with these numbers: 25 of 100 and -24 of 80 are whole hundredths
    // of a percent, so the place can be compared exactly.
    f->view->SetMarkedGluePointsPercent(1);
    QCOMPARE(f->view->IsMarkedGluePointsPercent(), 1);
    QCOMPARE(port(s, 1)->GetAbsolutePos(s), place);
}

void tst_CGVGlueEditView::alignment_data()
{
    QTest::addColumn<QVector<PortSpec>>("ports");
    QTest::addColumn<int>("vertical");
    // Selects the half of the alignment word that is asked for: 0 the low byte, 1 the high byte.
    // The answer keeps to that half too.
    QTest::addColumn<int>("answer");
    const GVPPoint c(0, 0);
    QTest::newRow("none marked") << QVector<PortSpec>{} << 0 << 0;
    // The high bytes differ (0x02 and 0x01) but are masked out of a horizontal question, so the
    // two points agree on 0x0001.
    QTest::newRow("left and left") << QVector<PortSpec>{ { 1, c, 0, 0x0201, false }, { 2, c, 0, 0x0101, false } } << 0
                                   << 0x0001;
    // Points that disagree give a marker value of their own instead of one of the two settings:
    // 0x0010 for the horizontal half, 0x1000 for the vertical half further down.
    QTest::newRow("left and right") << QVector<PortSpec>{ { 1, c, 0, 0x0001, false }, { 2, c, 0, 0x0002, false } } << 0
                                    << 0x0010;
    QTest::newRow("top and top") << QVector<PortSpec>{ { 1, c, 0, 0x0101, false }, { 2, c, 0, 0x0102, false } } << 1
                                 << 0x0100;
    QTest::newRow("top and bottom") << QVector<PortSpec>{ { 1, c, 0, 0x0100, false }, { 2, c, 0, 0x0200, false } } << 1
                                    << 0x1000;
}

void tst_CGVGlueEditView::alignment()
{
    QFETCH(QVector<PortSpec>, ports);
    QFETCH(int, vertical);
    QFETCH(int, answer);
    auto* s = ported(GVPRect(100, 100, 200, 180), ports);
    QList<int> ids;
    for (const PortSpec& p : ports)
        ids << p.id;
    markGlue(s, ids);
    QCOMPARE(int(f->view->GetMarkedGluePointsAlign(vertical)), answer);
}

void tst_CGVGlueEditView::setAlignmentKeepsPlace()
{
    auto* s = ported(GVPRect(100, 100, 200, 180), { { 1, GVPPoint(1000, 2000), 0, 0x0000, false } });
    markGlue(s, { 1 });
    const GVPPoint place = port(s, 1)->GetAbsolutePos(s);
    // The argument carries both halves, but a horizontal command may take only the low one: from
    // 0x0202 just 0x0002 arrives. The alignment also changes what the stored offset is measured
    // from, so the offset has to be converted for the point to stay at its place.
    f->view->SetMarkedGluePointsAlign(0, 0x0202);
    QCOMPARE(port(s, 1)->m_nAlign, quint16(0x0002));
    QCOMPARE(port(s, 1)->GetAbsolutePos(s), place);
    // Now the high byte is taken and the 0x0002 set before has to survive, which gives 0x0102.
    f->view->SetMarkedGluePointsAlign(1, 0x0102);
    QCOMPARE(port(s, 1)->m_nAlign, quint16(0x0102));
    QCOMPARE(port(s, 1)->GetAbsolutePos(s), place);
    QCOMPARE(LastUndoTitle(*f->vm.model), QStringLiteral("Glue Align"));
}

// ---- transforms ----

void tst_CGVGlueEditView::transforms_data()
{
    QTest::addColumn<GlueCmd>("command");
    QTest::addColumn<QString>("title");
    QTest::addColumn<GVPPoint>("expected");
    // The port sits at (120, 110) on the rectangle (100, 100, 300, 250).
    QTest::newRow("move") << GlueCmd([](CGVDrawView& v) { v.MoveMarkedGluePoints(GVPSize(30, 40)); }) << "Move Glue"
                          << GVPPoint(150, 150);
    // Distances from the reference point are scaled: (20, 10) from (100, 100) becomes 20 * 5/2 =
    // 50 and 10 * 3 = 30, hence (150, 130).
    QTest::newRow("resize") << GlueCmd([](CGVDrawView& v) {
        v.ResizeMarkedGluePoints(GVPPoint(100, 100), YPLFraction(5, 2), YPLFraction(3, 1));
    }) << "Resize Glue" << GVPPoint(150, 130);
    // A zero denominator has to leave the coordinates as they are. The command still runs to its
    // end and records its undo title.
    QTest::newRow("resize by 1/0") << GlueCmd([](CGVDrawView& v) {
        v.ResizeMarkedGluePoints(GVPPoint(100, 100), YPLFraction(1, 0), YPLFraction(1, 0));
    }) << "Resize Glue" << GVPPoint(120, 110);
    // Angles are in hundredths of a degree. With y pointing down, a quarter turn takes the offset
    // (-30, -40) from (150, 150) to (-40, 30), hence (110, 180).
    QTest::newRow("rotate 9000") << GlueCmd([](CGVDrawView& v) {
        v.RotateMarkedGluePoints(GVPPoint(150, 150), 9000);
    }) << "Rotate Glue" << GVPPoint(110, 180);
}

void tst_CGVGlueEditView::transforms()
{
    QFETCH(GlueCmd, command);
    QFETCH(QString, title);
    QFETCH(GVPPoint, expected);
    auto* s = ported(GVPRect(100, 100, 300, 250), {});
    // Absolute, so that the stored form keeps every unit.
    CGVPortShape p;
    p.m_nPortId = 3;
    // As percent the port would not be exact: it lies 65 above the centre of a shape 150 high,
    // which is 43.33... % and no whole hundredth.
    p.m_bNoPercent = 1;
    s->ForceGluePointList()->Insert(p);
    port(s, 3)->SetAbsolutePos(GVPPoint(120, 110), s);
    markGlue(s, { 3 });
    f->vm.model->ClearUndoBuffer();
    command(*f->view);
    QCOMPARE(port(s, 3)->GetAbsolutePos(s), expected);
    QCOMPARE(LastUndoTitle(*f->vm.model), title);
    // No copy was asked for, so the command has to change the one point in place and not add
    // another.
    QCOMPARE(s->GetGluePointList()->GetCount(), quint16(1));
}

void tst_CGVGlueEditView::moveWithCopyMarksTheCopies()
{
    // The differing escape directions serve as labels: a copy keeps the mask of its source, so 0x4
    // and 0x8 tell later which original it came from. The originals stand at (200, 175) and (250,
    // 200).
    auto* s = ported(GVPRect(100, 100, 300, 250), { { 1, GVPPoint(0, 0), 0x4, 0, true },
                                                    { 2, GVPPoint(50, 25), 0x8, 0, true } });
    markGlue(s, { 1, 2 });
    const GVPPoint p1 = port(s, 1)->GetAbsolutePos(s);
    const GVPPoint p2 = port(s, 2)->GetAbsolutePos(s);
    f->vm.model->ClearUndoBuffer();

    f->view->MoveMarkedGluePoints(GVPSize(10, 20), 1);

    QCOMPARE(s->GetGluePointList()->GetCount(), quint16(4));
    QCOMPARE(port(s, 1)->GetAbsolutePos(s), p1);
    QCOMPARE(port(s, 2)->GetAbsolutePos(s), p2);
    // The marks have to pass from the originals to the copies, so that a following command acts on
    // the new points.
    QVERIFY(!f->view->IsGluePointMarked(s, 1));
    QVERIFY(!f->view->IsGluePointMarked(s, 2));
    int moved = 0;
    for (quint16 i = 0; i < s->GetGluePointList()->GetCount(); ++i) {
        CGVPortShape* q = s->GetGluePointList()->GetObject(i);
        // The copies get ids the test does not know in advance; whatever is neither 1 nor 2 must
        // be one of them.
        if (q->m_nPortId == 1 || q->m_nPortId == 2)
            continue;
        QVERIFY(f->view->IsGluePointMarked(s, q->m_nPortId));
        const GVPPoint from = q->m_nEscDir == 0x4 ? p1 : p2;
        QCOMPARE(q->GetAbsolutePos(s), GVPPoint(from.x + 10, from.y + 20));
        ++moved;
    }
    QCOMPARE(moved, 2);
    QCOMPARE(LastUndoTitle(*f->vm.model), QStringLiteral("Move Glue With Copy"));
    // Two points copied and moved still make a single undo action.
    QCOMPARE(f->vm.model->GetUndoActionCount(), 1UL);
}

// ---- deleting ----

void tst_CGVGlueEditView::deleteMarkedGluePoints()
{
    auto* s = ported(GVPRect(100, 100, 300, 250), { { 1, GVPPoint(0, 0), 0, 0, false },
                                                    { 2, GVPPoint(100, 100), 0, 0, false },
                                                    { 3, GVPPoint(200, 200), 0, 0, false } });
    markGlue(s, { 1, 3 });
    QVERIFY(f->view->IsDeleteMarkedGluePointsPossible());
    f->vm.model->ClearUndoBuffer();
    // Changed flag and undo buffer are cleared after the setup, so that IsChanged() and the title
    // below can only come from the deletion.
    f->vm.model->SetChanged(0);
    const QByteArray before = PageBytes(f->page);

    f->view->DeleteMarkedGluePoints();

    QCOMPARE(s->GetGluePointList()->GetCount(), quint16(1));
    QVERIFY(port(s, 2));
    QVERIFY(!f->view->HasMarkedGluePoints());
    QVERIFY(f->vm.model->IsChanged());
    QCOMPARE(LastUndoTitle(*f->vm.model), QStringLiteral("Delete glue"));
    f->vm.model->Undo();
    // Comparing the page's bytes covers more than the count: ids, offsets and order of the
    // restored points have to match as well.
    QCOMPARE(PageBytes(f->page), before);
    QCOMPARE(s->GetGluePointList()->GetCount(), quint16(3));
}

void tst_CGVGlueEditView::deleteWithoutMarksChangesNothing()
{
    ported(GVPRect(100, 100, 300, 250), { { 1, GVPPoint(0, 0), 0, 0, false } });
    f->vm.model->ClearUndoBuffer();
    f->vm.model->SetChanged(0);
    // The shape is not even marked here. The command must return without opening an undo action or
    // setting the changed flag.
    QVERIFY(!f->view->IsDeleteMarkedGluePointsPossible());
    f->view->DeleteMarkedGluePoints();
    QCOMPARE(f->vm.model->GetUndoActionCount(), 0UL);
    QVERIFY(!f->vm.model->IsChanged());
}

void tst_CGVGlueEditView::unknownIdsAreSkipped()
{
    auto* s = ported(GVPRect(100, 100, 300, 250), { { 1, GVPPoint(0, 0), 0x1, 0, false },
                                                    { 2, GVPPoint(100, 100), 0x1, 0, false } });
    markGlue(s, { 1, 2 });
    // Removes the point behind the view's back, so the view still holds a mark for id 2 that no
    // longer resolves. Delete() takes an index, hence the lookup.
    s->GetGluePointList()->Delete(s->GetGluePointList()->FindGluePoint(2));
    // A last argument of 1 adds the bits to the mask, 0x1 | 0x8 = 0x9; 0 takes them away, so
    // clearing 0x1 below leaves 0x8.
    f->view->SetMarkedGluePointsEscDir(0x8, 1);
    QCOMPARE(port(s, 1)->m_nEscDir, quint16(0x9));
    QCOMPARE(s->GetGluePointList()->GetCount(), quint16(1));
    f->view->SetMarkedGluePointsEscDir(0x1, 0);
    QCOMPARE(port(s, 1)->m_nEscDir, quint16(0x8));
    QCOMPARE(LastUndoTitle(*f->vm.model), QStringLiteral("Set Esc Dir"));
}

// ---- undo exactness ----

void tst_CGVGlueEditView::undoIsExact_data()
{
    QTest::addColumn<GlueCmd>("command");
    QTest::addColumn<QString>("title");
    QTest::newRow("escape") << GlueCmd([](CGVDrawView& v) { v.SetMarkedGluePointsEscDir(0x2, 1); }) << "Set Esc Dir";
    QTest::newRow("percent") << GlueCmd([](CGVDrawView& v) { v.SetMarkedGluePointsPercent(0); }) << "Set percent";
    QTest::newRow("align") << GlueCmd([](CGVDrawView& v) { v.SetMarkedGluePointsAlign(1, 0x0200); }) << "Glue Align";
    QTest::newRow("delete") << GlueCmd([](CGVDrawView& v) { v.DeleteMarkedGluePoints(); }) << "Delete glue";
    QTest::newRow("move") << GlueCmd([](CGVDrawView& v) { v.MoveMarkedGluePoints(GVPSize(5, 6)); }) << "Move Glue";
    QTest::newRow("resize with copy") << GlueCmd([](CGVDrawView& v) {
        v.ResizeMarkedGluePoints(GVPPoint(100, 100), YPLFraction(1, 2), YPLFraction(2, 3), 1);
    }) << "Resize Glue With Copy";
    QTest::newRow("rotate with copy") << GlueCmd([](CGVDrawView& v) {
        v.RotateMarkedGluePoints(GVPPoint(200, 170), 4500, 1);
    }) << "Rotate Glue With Copy";
}

void tst_CGVGlueEditView::undoIsExact()
{
    QFETCH(GlueCmd, command);
    QFETCH(QString, title);
    // Mixes a percent point with an absolute, aligned one, and adds a second shape, so that each
    // command has to save and restore several forms of data across two lists.
    auto* s = ported(GVPRect(100, 100, 300, 250), { { 1, GVPPoint(-2000, 1000), 0x4, 0x0000, false },
                                                    { 2, GVPPoint(30, 40), 0x1, 0x0101, true } });
    auto* t = ported(GVPRect(10, 10, 60, 60), { { 7, GVPPoint(0, 0), 0, 0, false } });
    markGlue(s, { 1, 2 });
    markGlue(t, { 7 });
    f->vm.model->ClearUndoBuffer();

    const QByteArray before = PageBytes(f->page);
    command(*f->view);
    const QByteArray after = PageBytes(f->page);
    // Guards the undo check: a command that did nothing would trivially match the bytes from
    // before.
    QVERIFY(after != before);
    // Level 0 means that each undo bracket the command opened is closed again; a count of 1 means
    // that both shapes share one step.
    QCOMPARE(f->vm.model->GetUndoLevel(), quint16(0));
    QCOMPARE(f->vm.model->GetUndoActionCount(), 1UL);
    QCOMPARE(LastUndoTitle(*f->vm.model), title);
    f->vm.model->Undo();
    QCOMPARE(PageBytes(f->page), before);
    f->vm.model->Redo();
    QCOMPARE(PageBytes(f->page), after);
}

QTEST_MAIN(tst_CGVGlueEditView)
#include "tst_gvglueeditview.moc"
