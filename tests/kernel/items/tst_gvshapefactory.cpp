/*
 * Pins down which shape the factory returned by PVDraw() builds for a type id, and how it
 * classifies ids. The id tests walk the whole 16-bit range, so an id that gains or loses a class
 * or category shows up as a failure. The factory is shared by all test functions, which matters
 * for the last two: they replace it, and the tests before them expect the standard one.
 */
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvtextshape.h"

#include <QtCore/QDataStream>

#include <QtTest/QtTest>

#include <memory>

namespace {

// A replacement factory, as a program that adds its own shapes installs it.
class OwnFactory : public CGVVisualProxy
{
public:
    // The overrides replace the standard answers instead of adding to them: with this factory, 9
    // is no longer a polyline.
    int IsTextTool(unsigned short id) override { return id == 500; }
    int IsPolyLineType(unsigned short id) override { return id == 501; }
};

// Range ends are included, so { 100, 108 } adds nine ids. Overlaps do no harm, as the set keeps
// one of each.
QSet<int> ids(std::initializer_list<int> singles, std::initializer_list<std::pair<int, int>> ranges = {})
{
    QSet<int> out;
    for (int i : singles)
        out << i;
    for (const auto& r : ranges)
        for (int i = r.first; i <= r.second; ++i)
            out << i;
    return out;
}

} // namespace

// The shape factory: one table of type ids, and the type id classes.
class tst_GVShapeFactory : public QObject
{
    Q_OBJECT

private slots:
    void buildsTheBaseShape_data();
    void buildsTheBaseShape();
    void idsWithoutAClassBuildNothing();
    void textFrameStartsAsLabel();
    void readTextFrameKeepsItsText_data();
    void readTextFrameKeepsItsText();
    void attachesToPageElseModel();
    void classifiesTypeIds_data();
    void classifiesTypeIds();
    void polyTypeAsksThroughTheVirtualTests();
    void changeVisualProxy();
};

void tst_GVShapeFactory::buildsTheBaseShape_data()
{
    QTest::addColumn<unsigned>("inventor");
    QTest::newRow("inventor 100") << 100u;
    // The row still expects a shape whose inventor reads 100, so the argument neither blocks the
    // build nor ends up in the shape.
    QTest::newRow("inventor 0 is not looked at") << 0u;
}

void tst_GVShapeFactory::buildsTheBaseShape()
{
    QFETCH(unsigned, inventor);
    std::unique_ptr<CGVDrawShape> s(PVDraw()->MakeNewObject(inventor, 0, nullptr, nullptr));
    QVERIFY(s);
    QVERIFY(s->IsA(&CGVDrawShape::CreateType));
    QCOMPARE(int(s->GetObjIdentifier()), 0);
    QCOMPARE(s->GetObjInventor(), 100u);
    QVERIFY(!s->GetPage());
    QVERIFY(!s->GetModel());
}

// Starts at 1 because id 0 builds the base shape. An id that is given a class must also be added
// to the skip lists, or this test fails on it.
void tst_GVShapeFactory::idsWithoutAClassBuildNothing()
{
    // Only classes that exist have rows; every other number builds nothing.
    for (int id = 1; id <= 0xFFFF; ++id) {
        // 16: the text frame; 3, 17, 40: rectangles; 19, 26: placeholders.
        if (id == 16 || id == 3 || id == 17 || id == 40 || id == 19 || id == 26)
            continue;
        // 24: the page thumbnail.
        if (id == 24)
            continue;
        // 4-7: circles; 25: the dimension line.
        if ((id >= 4 && id <= 7) || id == 25)
            continue;
        // 1: the group; 170: the sub-graph.
        if (id == 1 || id == 170)
            continue;
        // 2, 8-15, 22, 23: paths.
        if (id == 2 || (id >= 8 && id <= 15) || id == 22 || id == 23)
            continue;
        // 18: the picture; 21: the caption; 28: the push button.
        if (id == 18 || id == 21 || id == 28)
            continue;
        // 20, 29, 30, 31: the connector in its four link styles.
        if (id == 20 || (id >= 29 && id <= 31))
            continue;
        QVERIFY2(!PVDraw()->MakeNewObject(100, quint16(id), nullptr, nullptr), qPrintable(QString::number(id)));
    }
}

// The text tool's frame starts with the text "Label".
void tst_GVShapeFactory::textFrameStartsAsLabel()
{
    std::unique_ptr<CGVDrawShape> s(PVDraw()->MakeNewObject(100, 16, nullptr, nullptr));
    // QVERIFY leaves the function on failure, so the casts below are reached only with a text
    // shape.
    QVERIFY(s && s->IsA(&CGVTextShape::CreateType));
    QCOMPARE(int(s->GetObjIdentifier()), 16);
    QCOMPARE(static_cast<CGVTextShape*>(s.get())->m_strCaption, QStringLiteral("Label"));
    QVERIFY(static_cast<CGVTextShape*>(s.get())->HasEditText());
    // The other text tool keeps its empty frame.
    std::unique_ptr<CGVDrawShape> r(PVDraw()->MakeNewObject(100, 17, nullptr, nullptr));
    QVERIFY(r);
    QVERIFY(!static_cast<CGVTextShape*>(r.get())->HasEditText());
}

// A frame read from a page or copied keeps the text it had, an emptied one
// included: "Label" is only where a new frame starts.
void tst_GVShapeFactory::readTextFrameKeepsItsText_data()
{
    QTest::addColumn<QString>("text");
    // The telling case: if loading or cloning went back to the starting text, this row would read
    // "Label". A null and an empty QString compare equal, so either passes.
    QTest::newRow("emptied") << QString();
    QTest::newRow("own text") << QStringLiteral("Tank 1");
}

void tst_GVShapeFactory::readTextFrameKeepsItsText()
{
    QFETCH(QString, text);
    GVPObjList list(nullptr, nullptr);
    auto* frame = static_cast<CGVTextShape*>(PVDraw()->MakeNewObject(100, 16, nullptr, nullptr));
    frame->NbcSetLogicRect(GVPRect(10, 10, 110, 40));
    // Replaces the "Label" that MakeNewObject put in, before the list is saved.
    frame->NbcSetText(text);
    list.NbcInsertObject(frame);
    QByteArray bytes;
    {
        // The inner block ends the writing stream before the bytes are read back.
        QDataStream out(&bytes, QIODevice::WriteOnly);
        list.Save(out);
    }
    GVPObjList back(nullptr, nullptr);
    QDataStream in(bytes);
    QVERIFY2(back.Load(in, nullptr), qPrintable(back.LoadError()));
    // Gives null if the loaded object is of another class, which the next check reports.
    auto* read = dynamic_cast<CGVTextShape*>(back.GetObj(0));
    QVERIFY(read);
    QCOMPARE(read->m_strCaption, text);
    std::unique_ptr<CGVDrawShape> copy(read->Clone());
    QVERIFY(copy);
    QCOMPARE(static_cast<CGVTextShape*>(copy.get())->m_strCaption, text);
}

void tst_GVShapeFactory::attachesToPageElseModel()
{
    // The models and the page are declared before the shapes, so they are destroyed after the
    // shapes that point to them.
    CGVDataModel pageModel, other;
    CGVPage page(&pageModel);
    std::unique_ptr<CGVDrawShape> a(PVDraw()->MakeNewObject(100, 0, &page, &other));
    QCOMPARE(a->GetPage(), &page);
    // The page's own model wins over the one passed in; other is used only when there is no page,
    // as for b.
    QCOMPARE(a->GetModel(), &pageModel);
    std::unique_ptr<CGVDrawShape> b(PVDraw()->MakeNewObject(100, 0, nullptr, &other));
    QVERIFY(!b->GetPage());
    QCOMPARE(b->GetModel(), &other);
    // Being made for a page does not insert the shape into it.
    QCOMPARE(int(a->m_bInserted), 0);
}

void tst_GVShapeFactory::classifiesTypeIds_data()
{
    QTest::addColumn<QString>("test");
    QTest::addColumn<QSet<int>>("members");
    QTest::newRow("IsTextTool") << "text" << ids({ 16, 17 });
    QTest::newRow("IsEdgeTool") << "edge" << ids({ 20, 29, 30, 31 });
    QTest::newRow("IsLineType") << "line" << ids({ 2 });
    // Classification does not depend on a class being there: 123 counts as a polyline although
    // MakeNewObject builds nothing for it.
    QTest::newRow("IsPolyLineType") << "polyline" << ids({ 9, 123, 124, 141 });
    QTest::newRow("IsPolygonType") << "polygon" << ids({ 8, 125 });
    // The union of the polyline and polygon rows plus 10 to 13. The line, id 2, is not part of it.
    QTest::newRow("IsPolyType") << "poly" << ids({ 8, 9, 10, 11, 12, 13, 123, 124, 125, 141 });
    // The ranges leave gaps on purpose of the check: 134, for example, must answer 0.
    QTest::newRow("IsCacheShape") << "cache"
                                  << ids({ 1, 10, 11, 12, 13, 18, 19, 22, 23, 27, 28, 160, 161 },
                                         { { 100, 108 }, { 120, 122 }, { 126, 133 }, { 135, 140 }, { 171, 202 } });
}

void tst_GVShapeFactory::classifiesTypeIds()
{
    QFETCH(QString, test);
    QFETCH(QSet<int>, members);
    CGVVisualProxy* f = PVDraw();
    // An int counter lets the loop end after 0xFFFF; a 16-bit one would wrap to 0 and never stop.
    for (int id = 0; id <= 0xFFFF; ++id) {
        const unsigned short u = quint16(id);
        // A key that matches no branch leaves -1, which equals neither 0 nor 1, so a mistyped row
        // fails at the first id.
        int r = -1;
        if (test == "text") r = f->IsTextTool(u);
        else if (test == "edge") r = f->IsEdgeTool(u);
        else if (test == "line") r = f->IsLineType(u);
        else if (test == "polyline") r = f->IsPolyLineType(u);
        else if (test == "polygon") r = f->IsPolygonType(u);
        else if (test == "poly") r = f->IsPolyType(u);
        else if (test == "cache") r = f->IsCacheShape(u);
        QVERIFY2(r == (members.contains(id) ? 1 : 0), qPrintable(QStringLiteral("id %1").arg(id)));
    }
}

void tst_GVShapeFactory::polyTypeAsksThroughTheVirtualTests()
{
    // The current factory has to go first: constructing a factory while another is installed
    // leaves the old one in place, as changeVisualProxy shows with its local object.
    QVERIFY(CGVVisualProxy::ChangeVisualProxy(nullptr));
    auto* own = new OwnFactory;
    // No call installs the new factory; constructing it was enough.
    QCOMPARE(PVDraw(), own);
    // IsPolyType is not overridden, yet it accepts 501 and rejects 9, so it must get its answer
    // from the overridden IsPolyLineType.
    QCOMPARE(PVDraw()->IsPolyType(501), 1);
    QCOMPARE(PVDraw()->IsPolyType(9), 0);
    QCOMPARE(PVDraw()->IsTextTool(500), 1);
    CGVVisualProxy::DestroyInstance();
}

void tst_GVShapeFactory::changeVisualProxy()
{
    CGVVisualProxy* current = PVDraw();
    CGVVisualProxy other;
    // Refused because a factory is already installed; passing null is what clears the place.
    QVERIFY(!CGVVisualProxy::ChangeVisualProxy(&other));
    QCOMPARE(PVDraw(), current);
    QVERIFY(CGVVisualProxy::ChangeVisualProxy(nullptr));
    QVERIFY(!CGVVisualProxy::m_pVisProxy);
    // With the pointer null, PVDraw() supplies a factory again. It must not be the local one,
    // whose address would dangle once this function returns.
    QVERIFY(PVDraw());
    QVERIFY(PVDraw() != &other);
}

QTEST_MAIN(tst_GVShapeFactory)
#include "tst_gvshapefactory.moc"
