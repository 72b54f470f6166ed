/*
 * Drives a page view in the designer with mouse events and checks the marks it keeps together with
 * what it reports to the shell. init() builds a new Fixture for each test and data row: four known
 * shapes, an editor that receives the events and a host that records the calls. perform() turns a
 * short script into clicks and drags, and marks() reads the result back as names. Which bands
 * should touch a shape is decided by an external shapely script. The form and gfxData are global
 * state outside the Fixture, so a test that changes them puts them back itself.
 */
#include "designermarkhost.h"
#include "kernel/geometry/gvpcolor.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvhint.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvportshape.h"
#include "kernel/view/gvpageview.h"
#include "kernel/view/gvphelpline.h"
#include "tests/kernel/geometry/shapelyoracle.h"
#include "tests/kernel/view/designerpagekit.h"

#include <QtTest/QtTest>

#include <cmath>
#include <memory>

// Marking in the designer as the user drives it: clicks with and without
// Shift, rubber bands with and without Control, the shell told of every
// change, rotate handles, guide-line selection, ports near the pointer and
// the quarter turns.
class tst_GVPMarkViewDesign : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void gestures_data();
    void gestures();
    void controlBandAgainstShapely();
    void pickersFollowFirstMark_data();
    void pickersFollowFirstMark();
    void rotateHandles_data();
    void rotateHandles();
    void rotateHandlesRefused();
    void guideLineSelection();
    void guideLinesReadUnselected();
    void findObjAtPoint();
    void portsNearPointer();
    void portsOfTheTargetFirst();
    void quarterTurns();
    void unmarkAll();
    void commandsMarkAllTheirShapes();
    void goneViewClearsShellShape();
    void listHintsRefillObjectsTree_data();
    void listHintsRefillObjectsTree();

private:
    // Places shapes at fixed spots so that scripts can address them by coordinates: (100, 90) lies
    // in A and (240, 100) in B, while (520, 40) is empty paper.
    struct Fixture : DesignerPageFixture<DesignerMarkHost>
    {
        Fixture()
        {
            a = rect(GVPRect(60, 60, 140, 120));
            b = rect(GVPRect(200, 60, 280, 140));
            c = rect(GVPRect(340, 200, 420, 260));
            // Angles are in hundredths of a degree and come with their sine and cosine: 3000 is 30
            // degrees, or pi / 6.
            c->Rotate(GVPPoint(340, 200), 3000, std::sin(M_PI / 6), std::cos(M_PI / 6));
            // Kind 8 is a closed path whose last point repeats the first, so a triangle takes four
            // points.
            d = path(8, { GVPPoint(100, 220), GVPPoint(200, 300), GVPPoint(60, 330), GVPPoint(100, 220) });
            names = { { a, "A" }, { b, "B" }, { c, "C" }, { d, "D" } };
        }
        // Makes a path of the given kind and gives it its outline before it goes onto the page.
        // The cast is not checked, so id has to be a kind for which MakeNewObject() returns a
        // CGVPathShape.
        CGVDrawShape* path(quint16 id, std::initializer_list<GVPPoint> points)
        {
            auto* shape = dynamic_cast<CGVPathShape*>(PVDraw()->MakeNewObject(100, id, page, nullptr));
            YPLXPolygon xp(quint16(points.size()));
            quint16 n = 0;
            for (const GVPPoint& p : points)
                xp.Insert(n++, p, XPOLY_NORMAL);
            YPLXPolyPolygon outline;
            outline.Insert(xp);
            shape->NbcSetPathPoly(outline);
            page->InsertObject(shape);
            return shape;
        }
        // Follows the order of the view's mark list, which need not be the order of the clicks. A
        // shape that a test added itself has no entry in names and shows up as an empty string.
        QStringList marks() const
        {
            QStringList out;
            for (quint32 i = 0; i < view->GetMarkedObjCount(); ++i)
                out << names.value(view->GetMarkedObjByIndex(i));
            return out;
        }
        // "click x y", "shift x y", "band x1 y1 x2 y2", "ctrlband ..." and
        // "shiftband ...", separated by ";".
        void perform(const QString& script)
        {
            for (const QString& step : script.split(';', Qt::SkipEmptyParts)) {
                // simplified() removes the blank left after each ";", so the verb is the first
                // word. A click needs two numbers after it and a band four, since they are read by
                // index.
                const QStringList w = step.simplified().split(' ');
                QList<int> n;
                for (int i = 1; i < w.size(); ++i)
                    n << w[i].toInt();
                const QString verb = w[0];
                Qt::KeyboardModifiers mods = Qt::NoModifier;
                if (verb.startsWith("shift"))
                    mods = Qt::ShiftModifier;
                else if (verb.startsWith("ctrl"))
                    mods = Qt::ControlModifier;
                // A band needs real movement between press and release, so the pointer stops
                // halfway: "band 30 30 300 160" passes through (165, 95). Each event carries the
                // modifiers, as if the key were held throughout.
                if (verb.endsWith("band")) {
                    QTest::mousePress(&editor, Qt::LeftButton, mods, QPoint(n[0], n[1]));
                    editor.moveTo(QPoint((n[0] + n[2]) / 2, (n[1] + n[3]) / 2), mods);
                    editor.moveTo(QPoint(n[2], n[3]), mods);
                    QTest::mouseRelease(&editor, Qt::LeftButton, mods, QPoint(n[2], n[3]));
                } else {
                    QTest::mouseClick(&editor, Qt::LeftButton, mods, QPoint(n[0], n[1]));
                }
            }
        }
        // Pointers to shapes that sit on the page; they do not own them.
        CGVDrawShape *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
        QHash<CGVDrawShape*, QString> names;
    };
    std::unique_ptr<Fixture> f;
};

void tst_GVPMarkViewDesign::init()
{
    // QtTest calls init() before each test function and each data row, and cleanup() after it, so
    // marks, undo steps and recorded calls do not carry over from one row to the next.
    f = std::make_unique<Fixture>();
}

void tst_GVPMarkViewDesign::cleanup()
{
    f.reset();
}

void tst_GVPMarkViewDesign::gestures_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("marks");
    QTest::newRow("click") << "click 100 90" << QStringList{ "A" };
    QTest::newRow("click replaces") << "click 100 90; click 240 100" << QStringList{ "B" };
    QTest::newRow("shift-click adds") << "click 100 90; shift 240 100" << QStringList{ "A", "B" };
    QTest::newRow("shift-click removes") << "click 100 90; shift 240 100; shift 240 100" << QStringList{ "A" };
    QTest::newRow("shift-click the only mark") << "click 100 90; shift 100 90" << QStringList{};
    QTest::newRow("empty paper") << "click 100 90; shift 240 100; click 520 40" << QStringList{};
    QTest::newRow("band inside") << "band 30 30 300 160" << QStringList{ "A", "B" };
    // The band ends at x = 240, in the middle of B, which spans 200 to 280. Without Control a
    // shape has to lie inside the band, so A alone is marked; with Control in the next row a
    // partial overlap is enough.
    QTest::newRow("band over half") << "band 30 30 240 160" << QStringList{ "A" };
    QTest::newRow("control band over half") << "ctrlband 30 30 240 160" << QStringList{ "A", "B" };
    QTest::newRow("band over nothing") << "click 100 90; band 450 20 580 50" << QStringList{};
    // B is marked first, yet A leads the expected list, so A is also the shape the shell is shown
    // as the first mark.
    QTest::newRow("shift band adds") << "click 240 100; shiftband 30 30 150 130" << QStringList{ "A", "B" };
}

void tst_GVPMarkViewDesign::gestures()
{
    QFETCH(QString, script);
    QFETCH(QStringList, marks);
    f->perform(script);
    QCOMPARE(f->marks(), marks);
    // The shell heard of the last change: the first mark, and the count.
    CGVDrawShape* first = marks.isEmpty() ? nullptr : f->view->GetMarkedObjByIndex(0);
    QCOMPARE(f->host.current, first);
    QCOMPARE(f->host.editCount, marks.size());
    // One script can cause several updates; the last one recorded has to carry the final count.
    QCOMPARE(f->host.calls.filter("UpdateEditActions").last(), QStringLiteral("UpdateEditActions %1").arg(marks.size()));
    if (first) {
        QCOMPARE(f->host.penWidth, first->GetLineWidth());
        QCOMPARE(f->host.colours[GVDesignerHost::LineColor], UToCr(first->GetLineColor()));
    }
}

void tst_GVPMarkViewDesign::controlBandAgainstShapely()
{
    // The rotated rectangle C and the triangle D: bands beside each corner of
    // their outlines' bounds, overlapping it by 8 or missing it by 8.
    struct Case
    {
        QString id;
        CGVDrawShape* shape;
        QJsonArray outline;
        GVPRect band;
    };
    QList<Case> cases;
    for (CGVDrawShape* shape : { f->c, f->d }) {
        YPLXPolyPolygon poly;
        // Takes the corners from the outline the shape gives out now, so that the rotation of C is
        // included.
        shape->TakeXorPoly(poly, 0);
        QJsonArray outline;
        // Starts inside out, so the first point sets all four edges and later ones can only widen
        // them.
        GVPRect env(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
        for (quint16 k = 0; k < poly[0].GetPointCount(); ++k) {
            const GVPPoint p = poly[0][k];
            outline.append(QJsonArray{ p.x, p.y });
            env = GVPRect(std::min<int>(env.left, p.x), std::min<int>(env.top, p.y), std::max<int>(env.right, p.x),
                          std::max<int>(env.bottom, p.y));
        }
        QVERIFY(outline.size() >= 3);
        // With 8 the band reaches 8 units into the bounds, with -8 it stops 8 units short of them.
        // D's bounds are 60,220 to 200,330, so its first band is 20,180 to 68,228 in one round and
        // 20,180 to 52,212 in the other.
        for (int inside : { 8, -8 }) {
            // Band corners pointing at the envelope's four corners, from outside.
            const GVPRect bands[4] = {
                GVPRect(env.left - 40, env.top - 40, env.left + inside, env.top + inside),
                GVPRect(env.right - inside, env.top - 40, env.right + 40, env.top + inside),
                GVPRect(env.left - 40, env.bottom - inside, env.left + inside, env.bottom + 40),
                GVPRect(env.right - inside, env.bottom - inside, env.right + 40, env.bottom + 40),
            };
            for (int k = 0; k < 4; ++k)
                cases.append({ QStringLiteral("%1 corner %2 by %3").arg(f->names[shape]).arg(k).arg(inside), shape,
                               outline, bands[k] });
        }
    }
    // All 16 cases (two shapes, two offsets, four corners) go to the oracle in one run; the
    // answers come back keyed by id, so the ids have to be unique.
    QJsonArray json;
    for (const Case& c : qAsConst(cases))
        json.append(QJsonObject{ { "id", c.id }, { "outline", c.outline },
                                 { "band", QJsonArray{ c.band.left, c.band.top, c.band.right, c.band.bottom } } });
    QJsonObject answers;
    runShapelyOracle(QStringLiteral(GV_TEST_DATA_DIR "/markband_oracle.py"), json, &answers);
    int outlineMissed = 0;
    for (const Case& c : qAsConst(cases)) {
        // Each case starts without marks, so a mark found afterwards comes from its own band.
        f->view->UnmarkAllObj();
        // Dragged from the band's outer corner, on empty paper.
        const bool fromLeft = c.band.left < c.shape->GetSnapRect().left;
        const bool fromTop = c.band.top < c.shape->GetSnapRect().top;
        // A press on a shape would act on that shape instead of opening a band, so the outer
        // corner is chosen by comparing the band with the snap rectangle. D's second band, 192,180
        // to 240,228, starts above the shape but not left of it, so the drag runs from (240, 180)
        // to (192, 228).
        const QPoint start(fromLeft ? c.band.left : c.band.right, fromTop ? c.band.top : c.band.bottom);
        const QPoint end(fromLeft ? c.band.right : c.band.left, fromTop ? c.band.bottom : c.band.top);
        f->perform(QStringLiteral("ctrlband %1 %2 %3 %4").arg(start.x()).arg(start.y()).arg(end.x()).arg(end.y()));
        const QJsonObject answer = answers[c.id].toObject();
        // The band marks what its bounds touch.
        QVERIFY2(f->view->IsObjMarked(c.shape) == answer["bounds"].toBool(), qPrintable(c.id));
        // Counts the bands that touch the bounds but not the outline. Without at least one of them
        // the test could not tell marking by bounds from marking by outline. D's band 20,180 to
        // 68,228 is such a case: at y = 228 the triangle's left edge is still near x = 97.
        if (answer["bounds"].toBool() && !answer["outline"].toBool())
            ++outlineMissed;
    }
    // The rotated rectangle's corners leave room beside the outline.
    QVERIFY(outlineMissed > 0);
}

void tst_GVPMarkViewDesign::pickersFollowFirstMark_data()
{
    QTest::addColumn<bool>("nullPen");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("arrow");
    // For one arrow type t the expected number is 3t - 2 at the start only, 3t - 1 at the end only
    // and 3t at both ends; type 2 gives 4, 5 and 6. No arrow at all is 0.
    QTest::newRow("plain") << false << 0 << 0 << 3 << 0;
    QTest::newRow("null pen shows 0") << true << 0 << 0 << 0 << 0;
    QTest::newRow("start 1") << false << 1 << 0 << 3 << 1;
    QTest::newRow("end 1") << false << 0 << 1 << 3 << 2;
    QTest::newRow("both 1") << false << 1 << 1 << 3 << 3;
    QTest::newRow("start 2") << false << 2 << 0 << 3 << 4;
    QTest::newRow("end 2") << false << 0 << 2 << 3 << 5;
    QTest::newRow("both 2") << false << 2 << 2 << 3 << 6;
    QTest::newRow("start 3") << false << 3 << 0 << 3 << 7;
    QTest::newRow("end 3") << false << 0 << 3 << 3 << 8;
    QTest::newRow("both 3") << false << 3 << 3 << 3 << 9;
    // Two different types have no number of their own and are shown as 0, the same as no arrows.
    QTest::newRow("start 1 end 2: other pair") << false << 1 << 2 << 3 << 0;
}

void tst_GVPMarkViewDesign::pickersFollowFirstMark()
{
    QFETCH(bool, nullPen);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, width);
    QFETCH(int, arrow);
    CGVDrawShape* a = f->a;
    a->SetLineWidth(3);
    a->SetNullPen(nullPen ? 1 : 0);
    a->SetStartArrowType(start);
    a->SetEndArrowType(end);
    a->SetPenStyle(3);
    // The four colours differ from each other and each has three different bytes, so mixed-up
    // pickers or swapped red and blue would be noticed.
    a->SetFontColor(GVPColor(0x112233));
    a->SetBkColor(GVPColor(0x445566));
    a->SetLineColor(GVPColor(0x778899));
    a->SetPatternColor(GVPColor(0xAABBCC));
    // Read after the null pen is set, so the later comparison holds whatever width the shape
    // reports in that state.
    const int before = a->GetLineWidth();
    // With A and B both marked, the values have to come from A, the first mark, and B has to keep
    // its own line colour.
    f->perform("click 100 90; shift 240 100");
    QCOMPARE(f->host.penWidth, width);
    QCOMPARE(f->host.arrowStyle, arrow);
    QCOMPARE(f->host.penStyle, 3);
    QCOMPARE(f->host.colours[GVDesignerHost::FontColor], QColor(0x11, 0x22, 0x33));
    QCOMPARE(f->host.colours[GVDesignerHost::FillColor], QColor(0x44, 0x55, 0x66));
    QCOMPARE(f->host.colours[GVDesignerHost::LineColor], QColor(0x77, 0x88, 0x99));
    QCOMPARE(f->host.colours[GVDesignerHost::PatternColor], QColor(0xAA, 0xBB, 0xCC));
    // Shown only: nothing flows back to the shapes.
    QCOMPARE(a->GetLineWidth(), before);
    QVERIFY(UToCr(f->b->GetLineColor()) != QColor(0x77, 0x88, 0x99));
}

void tst_GVPMarkViewDesign::rotateHandles_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("unit");
    // N: 10 editor pixels in page units; the handles keep their screen size.
    QTest::newRow("zoom 1") << 1.0 << 10;
    // 10 pixels at zoom 0.5 cover 10 / 0.5 = 20 page units.
    QTest::newRow("zoom 1/2") << 0.5 << 20;
    QTest::newRow("zoom 2: half the units") << 2.0 << 5;
}

void tst_GVPMarkViewDesign::rotateHandles()
{
    QFETCH(double, zoom);
    QFETCH(int, unit);
    f->perform("click 100 90");
    // The zoom changes only after the click, so the same coordinates mark A in every row.
    f->host.zoom = zoom;
    const QImage shot = f->editor.shot(); // the designer lays its rotate handles out as it paints them
    // A spans (60, 60)-(140, 120); the handles are squares of N + N/4 on the
    // middles of its edges moved out by 2N.
    const int out = 2 * unit, half = (unit + unit / 4) / 2;
    // With N = 10, out is 20 and half is (10 + 2) / 2 = 6 in integers, so the left handle is
    // centred on (40, 90). With N = 5 they are 10 and 3.
    const QList<QPoint> centres = { { 60 - out, 90 }, { 100, 60 - out }, { 140 + out, 90 }, { 100, 120 + out } };
    // Handles are numbered from 1 in the order of centres: left, top, right, bottom. For each, the
    // middle and a point just inside its upper right corner hit; a point 2 units beyond half its
    // width misses and sets handle to -1.
    for (int i = 0; i < 4; ++i) {
        int handle = 0;
        QVERIFY(f->view->HitTestDuplicateArrow(GVPPoint(centres[i].x(), centres[i].y()), handle));
        QCOMPARE(handle, i + 1);
        QVERIFY(f->view->HitTestDuplicateArrow(GVPPoint(centres[i].x() + half - 1, centres[i].y() - half + 1), handle));
        QCOMPARE(handle, i + 1);
        QVERIFY(!f->view->HitTestDuplicateArrow(GVPPoint(centres[i].x() + half + 2, centres[i].y()), handle));
        QCOMPARE(handle, -1);
        QCOMPARE(f->view->GetRotateHandleRect(i + 1).Center(), GVPPoint(centres[i].x(), centres[i].y()));
        // Drawn where they are hit (the test editor paints page units 1:1).
        if (zoom == 1.0)
            QCOMPARE(ViewHost::at(shot, centres[i].x(), centres[i].y()), QRgb(0xBED6E4));
    }
    int handle = 0;
    // The middle of A belongs to no handle, nor does the spot diagonally off its corner between
    // the left and top handles.
    QVERIFY(!f->view->HitTestDuplicateArrow(GVPPoint(100, 90), handle));
    QCOMPARE(handle, -1);
    QVERIFY(!f->view->HitTestDuplicateArrow(GVPPoint(60 - out, 60 - out), handle));
}

void tst_GVPMarkViewDesign::rotateHandlesRefused()
{
    // Two marks: no rotate handles.
    f->perform("click 100 90");
    f->editor.shot();
    f->perform("shift 240 100");
    int handle = 0;
    QVERIFY(!f->view->HitTestDuplicateArrow(GVPPoint(30, 90), handle));
    QCOMPARE(handle, -1);
    // A line has none either.
    CGVDrawShape* line = f->path(2, { GVPPoint(450, 320), GVPPoint(560, 380) });
    // A and B are still marked. Removing them leaves the line as the only mark, which the count
    // below confirms, so a refusal cannot be put down to several marks.
    f->view->UnmarkAllObj();
    f->view->MarkObj(line, f->pv);
    f->editor.shot();
    QCOMPARE(f->view->GetMarkedObjCount(), 1u);
    for (const QPoint& p : { QPoint(420, 350), QPoint(505, 290), QPoint(590, 350), QPoint(505, 410) }) {
        QVERIFY(!f->view->HitTestDuplicateArrow(GVPPoint(p.x(), p.y()), handle));
        QCOMPARE(handle, -1);
    }
}

void tst_GVPMarkViewDesign::guideLineSelection()
{
    f->view->SetHlplVisible(1);
    f->pv->InsertHelpLine(GVPHelpLine(GVPPoint(0, 180), GVPHELPLINE_HORIZONTAL));
    f->pv->InsertHelpLine(GVPHelpLine(GVPPoint(500, 0), GVPHELPLINE_VERTICAL));
    // Equal to the first line in place and direction, but it keeps an entry and a selection state
    // of its own at index 2.
    f->pv->InsertHelpLine(GVPHelpLine(GVPPoint(0, 180), GVPHELPLINE_HORIZONTAL)); // drawn once
    QImage shot = f->editor.shot();
    QCOMPARE(ViewHost::at(shot, 550, 180), QRgb(0x008000));
    QCOMPARE(ViewHost::at(shot, 500, 30), QRgb(0x008000));

    QTest::mouseClick(&f->editor, Qt::LeftButton, Qt::NoModifier, QPoint(500, 30));
    // A reference to the page view's own list, so the checks after the second click read the
    // current state and not a copy.
    const GVPHelpLineList& lines = f->pv->GetHelpLines();
    QCOMPARE(lines[0].IsSelected(), 0);
    QCOMPARE(lines[1].IsSelected(), 1);
    QCOMPARE(lines[2].IsSelected(), 0);
    shot = f->editor.shot();
    // The selected line is drawn in 0x800000, the plain ones stay in 0x008000.
    QCOMPARE(ViewHost::at(shot, 500, 30), QRgb(0x800000));
    QCOMPARE(ViewHost::at(shot, 550, 180), QRgb(0x008000));

    // Picking the other line moves the selection, to the later of the two
    // equal lines; the earlier one already drew that line in the plain colour.
    QTest::mouseClick(&f->editor, Qt::LeftButton, Qt::NoModifier, QPoint(560, 180));
    QCOMPARE(lines[0].IsSelected(), 0);
    QCOMPARE(lines[1].IsSelected(), 0);
    QCOMPARE(lines[2].IsSelected(), 1);
    shot = f->editor.shot();
    QCOMPARE(ViewHost::at(shot, 550, 180), QRgb(0x008000));
    QCOMPARE(ViewHost::at(shot, 500, 30), QRgb(0x008000));
    quint16 index = 0;
    CGVPageView* pageView = nullptr;
    // No line runs near (300, 30). The pick fails and also clears the selection left by the last
    // click.
    QVERIFY(!f->view->PickHelpLine(GVPPoint(300, 30), 2, index, pageView));
    for (quint16 i = 0; i < lines.GetCount(); ++i)
        QCOMPARE(lines[i].IsSelected(), 0);
}

void tst_GVPMarkViewDesign::guideLinesReadUnselected()
{
    GVPHelpLineList lines;
    lines.Insert(GVPHelpLine(GVPPoint(3, 4), GVPHELPLINE_POINT));
    // The line that is written is selected, and so is the entry already in the list that is read
    // into. One unselected line has to remain: reading replaces the content, and the selection
    // comes from neither side.
    lines[0].SetSelected(1);
    QByteArray bytes;
    {
        // The inner block ends the writing stream before the bytes are read back.
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << lines;
    }
    GVPHelpLineList back;
    back.Insert(GVPHelpLine(GVPPoint(3, 4), GVPHELPLINE_POINT));
    back[0].SetSelected(1);
    QDataStream in(bytes);
    in >> back;
    QCOMPARE(back.GetCount(), quint16(1));
    QCOMPARE(back[0].IsSelected(), 0);
    QCOMPARE(back[0].GetPos(), GVPPoint(3, 4));
}

void tst_GVPMarkViewDesign::findObjAtPoint()
{
    QCOMPARE(f->view->FindObjAtPoint(GVPPoint(100, 90), 25), f->a);
    QCOMPARE(f->view->FindObjAtPoint(GVPPoint(240, 100), 25), f->b);
    QCOMPARE(f->view->FindObjAtPoint(GVPPoint(520, 40), 25), static_cast<CGVDrawShape*>(nullptr));
    // Overlapping shapes: the lowest one answers.
    CGVDrawShape* over = f->rect(GVPRect(80, 70, 180, 130));
    QCOMPARE(f->view->FindObjAtPoint(GVPPoint(100, 90), 25), f->a);
    // (170, 125) is right of A, which ends at x = 140, and left of B, which starts at 200, so only
    // the new shape can answer.
    QCOMPARE(f->view->FindObjAtPoint(GVPPoint(170, 125), 25), over);
}

void tst_GVPMarkViewDesign::portsNearPointer()
{
    // Gives A a port of its own at the middle of its right edge.
    CGVPortShapeList* ports = f->a->ForceGluePointList();
    CGVPortShape port;
    port.SetAbsolutePos(GVPPoint(140, 90), f->a);
    ports->Insert(port);
    // The position is worked out for a given shape, so the test reads it back from the list and
    // measures from there.
    const GVPPoint at = ports->GetObject(0)->GetAbsolutePos(f->a);
    GVPPoint found;
    // 12 across and 5 down is a distance of 13. The pick still finds the port and returns the
    // port's position, not the pointer's.
    QVERIFY(f->view->PickPortAt(GVPPoint(at.x + 12, at.y + 5), found));
    QCOMPARE(found, at);
    QVERIFY(f->view->HitTestPortAt(GVPPoint(at.x + 12, at.y + 5)));
    QVERIFY(!f->view->HitTestPortAt(GVPPoint(520, 40)));
    // Without "Autoconnect line" nothing snaps, whatever lies there.
    gfxData.m_nAutoLink = 0;
    // A marker value: a refused pick has to leave found untouched.
    found = GVPPoint(-1, -1);
    QVERIFY(!f->view->PickPortAt(at, found));
    QCOMPARE(found, GVPPoint(-1, -1));
    QVERIFY(!f->view->HitTestPortAt(at));
    // gfxData outlives the Fixture, so the setting has to be put back for the tests that follow.
    gfxData.m_nAutoLink = 1;
}

void tst_GVPMarkViewDesign::portsOfTheTargetFirst()
{
    // E's right side middle (500, 320) and F's left side middle (520, 320).
    CGVDrawShape* e = f->rect(GVPRect(460, 300, 500, 340));
    CGVDrawShape* fsh = f->rect(GVPRect(520, 300, 560, 340));
    // 12 away from E's port at x = 500 and 8 away from F's at x = 520, so plain distance favours
    // F.
    const GVPPoint between(512, 320);
    GVPPoint found;
    // No target: the nearest port of any shape.
    f->editor.moveTo(QPoint(590, 380));
    QCOMPARE(f->view->GetConnectTarget(), static_cast<CGVDrawShape*>(nullptr));
    QVERIFY(f->view->PickPortAt(between, found));
    QCOMPARE(found, GVPPoint(520, 320));
    // The pointer rested on E: its port wins although F's is nearer.
    f->editor.moveTo(QPoint(480, 320));
    QCOMPARE(f->view->GetConnectTarget(), e);
    QVERIFY(f->view->PickPortAt(between, found));
    QCOMPARE(found, GVPPoint(500, 320));
    // The pick also records on the target shape that a port was found and where.
    QCOMPARE(e->m_bPortFound, 1);
    QCOMPARE(e->m_ptFoundPort, GVPPoint(500, 320));
    // Beyond the reach of E's ports the general search answers; the pick
    // cleared E's flag first, the hit test leaves it.
    const GVPPoint farRight(565, 320);
    // (565, 320) is 65 away from E's right port but only 5 from F's right port at (560, 320).
    QVERIFY(f->view->PickPortAt(farRight, found));
    QCOMPARE(found, GVPPoint(560, 320));
    QCOMPARE(e->m_bPortFound, 0);
    e->m_bPortFound = 1;
    QVERIFY(f->view->HitTestPortAt(farRight));
    QCOMPARE(e->m_bPortFound, 1);
    // A target that left the page is no target.
    for (unsigned long i = 0; i < f->page->count(); ++i)
        if (f->page->GetObj(i) == e) {
            // RemoveObject() hands the shape back and the caller deletes it. The loop has to stop
            // here, as the count has changed and e no longer points to a live shape.
            delete f->page->RemoveObject(i);
            break;
        }
    QCOMPARE(f->view->GetConnectTarget(), static_cast<CGVDrawShape*>(nullptr));
    QVERIFY(f->view->PickPortAt(between, found));
    QCOMPARE(found, GVPPoint(520, 320));
    Q_UNUSED(fsh);
}

void tst_GVPMarkViewDesign::quarterTurns()
{
    f->perform("click 100 90");
    const GVPRect before = f->a->GetSnapRect();
    // Setting up the page may already have recorded steps, so only the increase is checked.
    const unsigned long steps = f->vm.model->GetUndoActionCount();
    f->view->RotateMarked90();
    QCOMPARE(f->vm.model->GetUndoActionCount(), steps + 1);
    // 80 x 60 about its centre: the turned outline is 60 x 80 about the same centre.
    YPLXPolyPolygon poly;
    // The drawn outline is measured, since it shows the turned corners themselves.
    f->a->TakeXorPoly(poly, 0);
    int l = INT_MAX, t = INT_MAX, r = INT_MIN, b = INT_MIN;
    for (quint16 k = 0; k < poly[0].GetPointCount(); ++k) {
        l = std::min(l, int(poly[0][k].x));
        r = std::max(r, int(poly[0][k].x));
        t = std::min(t, int(poly[0][k].y));
        b = std::max(b, int(poly[0][k].y));
    }
    // A's centre is (100, 90). After the turn half the width is 30 and half the height 40, which
    // gives 70 to 130 across and 50 to 130 down; each side may be 1 off through rounding.
    QVERIFY2(std::abs(l - 70) <= 1 && std::abs(r - 130) <= 1 && std::abs(t - 50) <= 1 && std::abs(b - 130) <= 1,
             qPrintable(QStringLiteral("%1 %2 %3 %4").arg(l).arg(t).arg(r).arg(b)));
    // Leaves open which angle the turn stores; what counts is that it is not 0 here and exactly 0
    // after the turn back.
    QCOMPARE(f->a->GetRotateAngle() != 0, true);
    f->view->RotateMarkedMinus90();
    QCOMPARE(f->vm.model->GetUndoActionCount(), steps + 2);
    QCOMPARE(f->a->GetRotateAngle(), 0L);
    // Four turns one way come back, up to rounding; one undo step takes
    // back one turn.
    QList<long> angles;
    for (int i = 0; i < 4; ++i) {
        f->view->RotateMarked90();
        angles << f->a->GetRotateAngle();
    }
    // A full turn is 36000, so the stored angle may have gone back to 0 or have added up to a
    // multiple of it.
    QCOMPARE(angles.last() % 36000, 0L);
    const GVPRect after = f->a->GetSnapRect();
    QVERIFY(std::abs(after.left - before.left) <= 2 && std::abs(after.top - before.top) <= 2);
    f->vm.model->Undo();
    // angles[2] was noted after the third of the four turns, the state before the one just undone.
    QCOMPARE(f->a->GetRotateAngle(), angles[2]);
    // Nothing marked: nothing turns and no step is recorded.
    f->view->UnmarkAllObj();
    const unsigned long none = f->vm.model->GetUndoActionCount();
    f->view->RotateMarked90();
    QCOMPARE(f->vm.model->GetUndoActionCount(), none);
}

void tst_GVPMarkViewDesign::unmarkAll()
{
    f->perform("click 100 90; shift 240 100");
    // The number of calls is kept as well, because the final values alone would not show that the
    // shell was told during this step.
    const int calls = f->host.currentCalls;
    f->view->UnmarkAll(f->pv);
    QVERIFY(f->marks().isEmpty());
    QCOMPARE(f->host.current, static_cast<CGVDrawShape*>(nullptr));
    QCOMPARE(f->host.editCount, 0);
    QVERIFY(f->host.currentCalls > calls);
    // With nothing marked the shell hears nothing.
    const int quiet = f->host.currentCalls;
    f->view->UnmarkAll(nullptr);
    QCOMPARE(f->host.currentCalls, quiet);
}

void tst_GVPMarkViewDesign::commandsMarkAllTheirShapes()
{
    // Only a click replaces the marks; a command marking its results one by
    // one (a paste, a conversion) keeps every one of them.
    f->view->MarkObj(f->a, f->pv);
    f->view->MarkObj(f->b, f->pv);
    QCOMPARE(f->marks(), (QStringList{ "A", "B" }));
    QCOMPARE(f->host.editCount, 2);
    // With 1 as third argument the call takes the shape out of the marks again and leaves the
    // others.
    f->view->MarkObj(f->a, f->pv, 1);
    QCOMPARE(f->marks(), QStringList{ "B" });
}

// The shell forgets the shape it was handed when the view goes, so no
// panel keeps a shape of a closed page.
void tst_GVPMarkViewDesign::goneViewClearsShellShape()
{
    f->view->MarkObj(f->a, f->pv);
    QCOMPARE(f->host.current, f->a);
    const int calls = f->host.currentCalls;
    // The editor has its own reference to the view, so it is cleared before the view is destroyed.
    f->editor.view = nullptr;
    f->view.reset();
    QCOMPARE(f->host.current, static_cast<CGVDrawShape*>(nullptr));
    // The shell is told exactly once, not once for each mark or clean-up step.
    QCOMPARE(f->host.currentCalls, calls + 1);
}

void tst_GVPMarkViewDesign::listHintsRefillObjectsTree_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("refills");
    // Kinds 8 and 9 change which shapes a list holds and so refill the tree; 7 and 5 leave the
    // list as it is and must not cause a refill.
    QTest::newRow("shape inserted") << 8 << true;
    QTest::newRow("shape removed") << 9 << true;
    QTest::newRow("shape changed") << 7 << false;
    QTest::newRow("page changed") << 5 << false;
}

// A shape going into or out of a list reaches the shell with the view's page.
void tst_GVPMarkViewDesign::listHintsRefillObjectsTree()
{
    QFETCH(int, kind);
    QFETCH(bool, refills);
    CGVHint hint(*f->a);
    // The hint is built from a shape and its kind then overwritten, so the rows differ in nothing
    // but the kind.
    hint.m_nKind = kind;
    // Calls recorded while the page was set up would spoil the count, so the record is emptied
    // first.
    f->host.calls.clear();
    f->vm.model->Broadcast(hint);
    QCOMPARE(f->host.calls.count(QStringLiteral("FillObjectsTree")), refills ? 1 : 0);
    if (refills)
        QCOMPARE(f->host.treePages, QList<CGVPage*>{ f->page });
    // In the runtime's form the shell is not asked.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    f->host.calls.clear();
    f->vm.model->Broadcast(hint);
    // Put back before the check, since a failing QVERIFY leaves the function at once and the next
    // test would run in the runtime's form.
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    QVERIFY(!f->host.calls.contains(QStringLiteral("FillObjectsTree")));
}

QTEST_MAIN(tst_GVPMarkViewDesign)
#include "tst_gvpmarkviewdesign.moc"
