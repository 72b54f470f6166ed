/*
 * Draws paths in a live page window with simulated mouse input and checks the shape twice: in the
 * designer's page, and after saving it and loading it into a second data model in runtime form. A
 * data row gives the tool number, the clicked points and the expected outline as text, so one
 * string comparison covers coordinates, point flags and the number of outlines. The path kind is
 * compared as well, because finishing a drawing can change it. The form set through GV_GLOBAL is
 * shared by the whole process, so it is switched for the load and then put back.
 */
#include "pagewindow.h"
#include "projectfixture.h"

#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/gvglobal.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvpathshape.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

// Paths drawn with the mouse in a real page window: the point of the
// finishing double click is kept once, a bezier path's straight end is bent
// into a curve, and the runtime's reader takes the saved outline as drawn.
class tst_PathCreation : public QObject
{
    Q_OBJECT

    ProjectFixture m_fx;

private slots:
    void initTestCase();
    void drawn_data();
    void drawn();
};

namespace {

// Outlines are joined by a bar and points by a space. A flag follows the coordinates when it is
// not XPOLY_NORMAL, so 225,200,2 is a flagged point at 225,200.
QString text(const YPLXPolyPolygon& polys)
{
    QStringList outlines;
    for (quint16 o = 0; o < polys.Count(); ++o) {
        const YPLXPolygon& poly = *polys.GetObject(o);
        QStringList pts;
        for (quint16 i = 0; i < poly.GetPointCount(); ++i) {
            QString p = QStringLiteral("%1,%2").arg(poly[i].x).arg(poly[i].y);
            if (poly.GetFlags(i) != XPOLY_NORMAL)
                p += QStringLiteral(",%1").arg(int(poly.GetFlags(i)));
            pts << p;
        }
        outlines << pts.join(QLatin1Char(' '));
    }
    return outlines.join(QLatin1Char('|'));
}

} // namespace

void tst_PathCreation::initTestCase()
{
    QVERIFY(m_fx.dir.isValid());
    m_fx.setUp();
    m_fx.other = [](QDialog&) { return int(QDialog::Rejected); };
}

void tst_PathCreation::drawn_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QString>("want");
    QTest::addColumn<int>("wantKind");
    // Pressed at the first point and dragged to the second; each further
    // point but the last is a click, the last a double click.
    QTest::newRow("polyline, the double-clicked point once") << 9 << "200,200 360,300 420,220 300,380"
                                                             << "200,200 360,300 420,220 300,380" << 9;
    QTest::newRow("polygon, the double-clicked point once") << 8 << "200,200 360,300 420,220"
                                                            << "200,200 360,300 420,220 200,200" << 8;
    // A single segment gets its controls a quarter in from either end: it is 100 long, so they
    // stand at 225 and 275.
    QTest::newRow("bezier path, one point after the anchor") << 10 << "200,200 300,200"
                                                             << "200,200 225,200,2 275,200,2 300,200" << 10;
    // The middle click does not stay in the outline. The first control lies two thirds of the way
    // from the first point to it (200 + 66, fraction dropped), the second two thirds of the way
    // from it to the last point (200 + 40).
    QTest::newRow("bezier path, two points after the anchor") << 10 << "200,200 300,200 300,260"
                                                              << "200,200 266,200,2 300,240,2 300,260" << 10;
    // Four points stay where they were clicked, without flags, and the kind comes out as 9
    // although the tool was 10.
    QTest::newRow("bezier path, a full segment stays straight") << 10 << "200,200 300,200 300,260 200,300"
                                                                << "200,200 300,200 300,260 200,300" << 9;
}

void tst_PathCreation::drawn()
{
    QFETCH(int, tool);
    QFETCH(QString, clicks);
    QFETCH(QString, want);
    QFETCH(int, wantKind);
    QList<QPoint> points;
    for (const QString& p : clicks.split(QLatin1Char(' '))) {
        const QStringList v = p.split(QLatin1Char(','));
        points << QPoint(v[0].toInt(), v[1].toInt());
    }
    PageWindow pw(m_fx);
    pw.view->setShapeCreateType(tool);
    pw.view->Redraw();
    QCoreApplication::processEvents();
    pw.drag(points[0], points[1]);
    // The last point is just moved to here, as its presses belong to the double click below. With
    // two points the loop does not run.
    for (int i = 2; i < points.size(); ++i) {
        pw.moveTo(points[i].x(), points[i].y());
        if (i + 1 < points.size())
            pw.click(points[i].x(), points[i].y());
    }
    pw.doubleClick(points.last().x(), points.last().y());
    // This polls with the event loop running, so a creation that ends in a later event still
    // counts.
    QTRY_VERIFY(!pw.kernel->IsCreateObj());
    QCOMPARE(int(pw.page->count()), 1);
    auto* path = dynamic_cast<CGVPathShape*>(pw.page->GetObj(0));
    QVERIFY(path);
    QCOMPARE(text(path->GetPathPoly()), want);
    QCOMPARE(int(path->m_nPathKind), wantKind);
    QCOMPARE(pw.undoTitle().isEmpty(), false);

    // Saved by the designer, read by the runtime as drawn.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("drawn.pvg"));
    QVERIFY(pw.model->SaveDocument(file));
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    QString back;
    int backKind = 0;
    {
        CGVDataModel runtime;
        QVERIFY2(runtime.OpenDocument(file), qPrintable(runtime.LoadError()));
        auto* read = dynamic_cast<CGVPathShape*>(runtime.GetPage(0)->GetObj(0));
        QVERIFY(read);
        // Copied out as plain values, since the runtime model and its shapes are gone after this
        // block.
        back = text(read->GetPathPoly());
        backKind = int(read->m_nPathKind);
    }
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    QCOMPARE(back, want);
    QCOMPARE(backKind, wantKind);
    QVERIFY(m_fx.messages.isEmpty());
}

QTEST_MAIN(tst_PathCreation)
#include "tst_pathcreation.moc"
