/*
 * Calls BegInsObjPoint in situations where it has to answer 0 and compares the view, the page
 * bytes and the undo count with their state before the call. A data row carries a Setup that fills
 * a fresh DragFixture, the byIndex flag handed to the call and the count a RefusingPoly should
 * show afterwards. The shared test body runs the setup first and takes its baseline second, so
 * that what the setup did is not mistaken for a trace of the insert.
 */
#include "dragviewkit.h"

#include <QtTest/QtTest>

#include <functional>

namespace {

// A polygon shape that refuses every new point, as a shape at its point
// limit does.
class RefusingPoly : public PolyShape
{
public:
    using PolyShape::PolyShape;
    int NbcInsPoint(const GVPPoint&, int, int, int&) override
    {
        ++m_nAsked;
        return 0xFFFF;
    }
    int NbcInsPoint(quint16, const GVPPoint&, int, int, int) override
    {
        ++m_nAsked;
        return 0xFFFF;
    }
    // Both overloads add to this one counter, so it proves that a single attempt was made, not by
    // which overload.
    int m_nAsked = 0;
};

using Setup = std::function<void(DragFixture&)>;

} // namespace

// A data column can hold a std::function once the meta-type system knows the type, so this has to
// precede addColumn and QFETCH.
Q_DECLARE_METATYPE(Setup)

// Inserting a path point under the pointer when it cannot be done: no drag
// starts and nothing is left behind, neither in the page nor on the undo stack.
class tst_GVDragViewInsert : public QObject
{
    Q_OBJECT

private slots:
    void init() { f = std::make_unique<DragFixture>(); }
    void cleanup() { f.reset(); }
    void refusedInsertLeavesNoTrace_data();
    void refusedInsertLeavesNoTrace();

private:
    std::unique_ptr<DragFixture> f;
};

void tst_GVDragViewInsert::refusedInsertLeavesNoTrace_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<bool>("byIndex");
    // Rows without a RefusingPoly expect 0 because the search in the test finds no counter to
    // read.
    QTest::addColumn<int>("asked");
    QTest::newRow("nothing marked") << Setup([](DragFixture& x) {
        x.polyline({ GVPPoint(10, 10), GVPPoint(110, 10) });
    }) << false << 0;
    QTest::newRow("two marked") << Setup([](DragFixture& x) {
        x.view->MarkObj(x.polyline({ GVPPoint(10, 10), GVPPoint(110, 10) }), x.pv);
        x.view->MarkObj(x.polyline({ GVPPoint(10, 50), GVPPoint(110, 50) }), x.pv);
    }) << false << 0;
    QTest::newRow("no polygon shape") << Setup([](DragFixture& x) {
        x.view->MarkObj(x.rect(GVPRect(10, 10, 110, 60)), x.pv);
    }) << false << 0;
    QTest::newRow("shape refuses, by position") << Setup([](DragFixture& x) {
        x.view->MarkObj(x.add<RefusingPoly>(GVPRect(10, 10, 110, 60), 3), x.pv);
    }) << false << 1;
    QTest::newRow("shape refuses, by index") << Setup([](DragFixture& x) {
        x.view->MarkObj(x.add<RefusingPoly>(GVPRect(10, 10, 110, 60), 3), x.pv);
    }) << true << 1;
}

void tst_GVDragViewInsert::refusedInsertLeavesNoTrace()
{
    QFETCH(Setup, setup);
    QFETCH(bool, byIndex);
    QFETCH(int, asked);
    setup(*f);
    // Cleared after the setup, so the count of 0 checked below speaks for the insert alone.
    f->vm.model->ClearUndoBuffer();
    const QByteArray before = PageBytes(f->page);
    // A marked shape may already show handles, hence a comparison with this count and not with 0.
    const quint32 handles = f->view->GetHdlList().GetHdlCount();

    QCOMPARE(f->view->BegInsObjPoint(byIndex, 1, GVPPoint(60, 10), 0, nullptr, 0), 0);

    RefusingPoly* refusing = nullptr;
    for (unsigned long i = 0; i < f->page->count() && !refusing; ++i)
        refusing = dynamic_cast<RefusingPoly*>(f->page->GetObj(i));
    QCOMPARE(refusing ? refusing->m_nAsked : 0, asked);
    QVERIFY(!f->view->GetDragMethod());
    QVERIFY(!f->view->IsInsObjPoint());
    QVERIFY(!f->view->IsAction());
    QCOMPARE(f->view->GetHdlList().GetHdlCount(), handles);
    QCOMPARE(f->vm.model->GetUndoActionCount(), 0ul);
    QCOMPARE(PageBytes(f->page), before);
    // Ending an insert that never began does nothing either.
    QCOMPARE(f->view->EndInsObjPoint(0), 0);
    QCOMPARE(f->vm.model->GetUndoActionCount(), 0ul);
}

QTEST_MAIN(tst_GVDragViewInsert)
#include "tst_gvdragviewinsert.moc"
