/*
 * Compares the shape factory's predicates with a second set of tables kept in this test, so a
 * change on one side alone fails. Answers and Expected each pack eight results for an id into a
 * string in the same order, and the position of a differing character tells which predicate
 * disagrees. The factory's answers depend on the current form, which is global state, so each
 * query follows a SetForm call.
 */
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvshapefactorytable.h"
#include "kernel/items/gvvisualproxy.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "shapes/hmi/gvhmishapes.h"
#include "shapes/table/gvtableshapes.h"

#include <QtTest/QtTest>

#include <initializer_list>

namespace {

// The type id tables, written out as the designer knows them.
bool In(int id, std::initializer_list<int> singles, std::initializer_list<std::pair<int, int>> ranges = {})
{
    for (int s : singles)
        if (id == s)
            return true;
    // Both ends belong to the range.
    for (const auto& r : ranges)
        if (id >= r.first && id <= r.second)
            return true;
    return false;
}

bool Edge(int id) { return In(id, { 20, 29, 30, 31 }); }
bool Text(int id) { return In(id, { 16, 17 }); }
bool Line(int id) { return id == 2; }
bool PolyLine(int id) { return In(id, { 9, 123, 124, 141 }); }
bool Polygon(int id) { return In(id, { 8, 125 }); }
// Polylines and polygons all count as polys; the range adds 10 to 13, which neither of those
// tables holds.
bool Poly(int id) { return PolyLine(id) || Polygon(id) || In(id, {}, { { 10, 13 } }); }
bool ClosedPoly(int id) { return Polygon(id) || id == 11 || id == 13; }
bool Cache(int id, bool designer)
{
    // Has to come before the lookup, because 174 lies within the range 171 to 202 and would be
    // found there.
    if (designer && id == 174)
        return false;
    return In(id, { 1, 18, 19, 22, 23, 27, 28, 160, 161 },
              { { 10, 13 }, { 100, 108 }, { 120, 122 }, { 126, 133 }, { 135, 140 }, { 171, 202 } });
}

// One letter per predicate, in the factory's order: edge, text, cache, poly,
// line, polyline, polygon, closed poly.
QString Answers(CGVVisualProxy* f, quint16 id)
{
    const int r[] = { f->IsEdgeTool(id),   f->IsTextTool(id),     f->IsCacheShape(id),  f->IsPolyType(id),
                      f->IsLineType(id),   f->IsPolyLineType(id), f->IsPolygonType(id), f->IsClosedPolyType(id) };
    QString s;
    // A result other than 0 or 1 becomes a question mark, which Expected never writes, so it fails
    // the comparison instead of passing as true.
    for (int v : r)
        s += v == 1 ? QLatin1Char('1') : v == 0 ? QLatin1Char('0') : QLatin1Char('?');
    return s;
}

QString Expected(int id, bool designer)
{
    // The order must match the array in Answers. Id 11 gives 00110001: cached, poly and closed
    // poly. Id 174 gives 00000000 for the designer and 00100000 for the runtimes.
    const bool r[] = { Edge(id), Text(id), Cache(id, designer), Poly(id),
                       Line(id), PolyLine(id), Polygon(id), ClosedPoly(id) };
    QString s;
    for (bool v : r)
        s += v ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

} // namespace

// The shape factory's answers about type ids in the designer's form and in
// the runtime's: the same but for the clock gauge (174), which the designer
// does not cache; the closed poly types close the creation outline.
class tst_GVVisualProxyDesign : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs after every row, even one that a failed QCOMPARE left early in the designer's form, so
    // the next row does not inherit that form.
    void cleanup() { GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME); }
    void everyKnownTypeId_data();
    void everyKnownTypeId();
    void formsDifferOnlyInTheClockGauge();
};

void tst_GVVisualProxyDesign::initTestCase()
{
    GVHmiRegisterShapes();
    GVControlsRegisterShapes();
    GVTableRegisterShapes();
}

void tst_GVVisualProxyDesign::everyKnownTypeId_data()
{
    QTest::addColumn<int>("id");
    // Every id the factory builds, and every id a predicate names.
    QSet<int> ids;
    int count = 0;
    const GVShapeFactoryRow* rows = GVShapeFactoryRows(count);
    for (int i = 0; i < count; ++i)
        ids << rows[i].nIdentifier;
    // The tables name no id above 202, so 210 reaches past them. The runtime answers are used
    // because 174 has a 1 only there.
    for (int id = 0; id <= 210; ++id)
        if (Expected(id, false).contains(QLatin1Char('1')))
            ids << id;
    // Neighbours of the closed kinds that are open.
    ids << 9 << 10 << 12 << 14;
    // The set drops ids found twice but has no fixed order; sorting keeps the rows in the same
    // order on every run.
    QList<int> sorted = ids.values();
    std::sort(sorted.begin(), sorted.end());
    QVERIFY(sorted.contains(172) && sorted.contains(174) && sorted.contains(28));
    for (int id : sorted)
        QTest::newRow(qPrintable(QStringLiteral("id %1").arg(id))) << id;
}

void tst_GVVisualProxyDesign::everyKnownTypeId()
{
    QFETCH(int, id);
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    QCOMPARE(Answers(PVDraw(), quint16(id)), Expected(id, true));
    GV_GLOBAL::SetForm(GV_FORM_WINDOWS_RUNTIME);
    QCOMPARE(Answers(PVDraw(), quint16(id)), Expected(id, false));
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    QCOMPARE(Answers(PVDraw(), quint16(id)), Expected(id, false));
}

void tst_GVVisualProxyDesign::formsDifferOnlyInTheClockGauge()
{
    // One pointer serves both forms, so the answers have to follow the form at the time of the
    // call, not at the time of PVDraw().
    CGVVisualProxy* f = PVDraw();
    QList<int> differ;
    // Covers every quint16 value. The counter is an int because a quint16 would wrap to 0 after
    // 0xFFFF and the loop would not end.
    for (int id = 0; id <= 0xFFFF; ++id) {
        GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
        const QString designer = Answers(f, quint16(id));
        GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
        if (Answers(f, quint16(id)) != designer)
            differ << id;
    }
    QCOMPARE(differ, QList<int>{ 174 });
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    // The ids on both sides of 174 stay cached in the designer, so the gap is exactly one id wide.
    QCOMPARE(f->IsCacheShape(173), 1);
    QCOMPARE(f->IsCacheShape(174), 0);
    QCOMPARE(f->IsCacheShape(175), 1);
    for (int id : { 8, 11, 13, 125 })
        QCOMPARE(f->IsClosedPolyType(quint16(id)), 1);
    // 9 is a polyline and 10 and 12 are polys, yet none of them is closed; 14 is in none of the
    // tables.
    for (int id : { 9, 10, 12, 14 })
        QCOMPARE(f->IsClosedPolyType(quint16(id)), 0);
}

QTEST_MAIN(tst_GVVisualProxyDesign)
#include "tst_gvvisualproxydesign.moc"
