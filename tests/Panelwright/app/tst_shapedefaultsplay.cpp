#include "projectfixture.h"

#include "Panelwright/app/mdichild.h"
#include "Panelwright/editor/tview.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "tests/peerrequired.h"

#include <QtTest/QtTest>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>

#include <memory>

// A shape that takes the default stored for its type in an earlier run of
// the designer, saved into a project's page: the runtime's page reader reads
// the attributes back and the Vantor program shows the shape in them.
class tst_ShapeDefaultsPlay : public QObject
{
    Q_OBJECT

    ProjectFixture m_fx;

private slots:
    void initTestCase()
    {
        QVERIFY(m_fx.dir.isValid());
        m_fx.setUp();
    }
    void defaultShapePlaysInRuntime();
};

void tst_ShapeDefaultsPlay::defaultShapePlaysInRuntime()
{
    const GVPRect placed(300, 100, 500, 300);
    QString dcp;
    {
        MainWindow w;
        dcp = m_fx.newProject(w, QStringLiteral("Defaults"));
        QVERIFY(w.IsProjectOpen());
        // The look the engineer gave one rectangle becomes the default.
        std::unique_ptr<CGVDrawShape> sample(PVDraw()->MakeNewObject(100, 3, nullptr, nullptr));
        sample->SetLineColor(GVPColor(0xAA2222));
        sample->SetLineWidth(6);
        sample->SetBkColor(GVPColor(0x22AA44));
        sample->SetBrushType(1);
        sample->SetShadow(0);
        w.AddShapeDefault(sample.get());
        w.SaveProj();
    }
    const QString pagePath = QFileInfo(dcp).absolutePath() + QStringLiteral("/pagefiles/Main.pvg");
    {
        // The next run reads the default from "appset.dat".
        MainWindow w;
        QCOMPARE(w.ShapeDefaults().size(), 1);
        m_fx.chosenFile = dcp;
        w.OpenProj();
        QVERIFY(w.IsProjectOpen());
        QVERIFY(w.OpenPageFile(pagePath));
        w.setWindowState(Qt::WindowNoState);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *child = qobject_cast<MdiChild *>(w.MdiArea()->subWindowList().last());
        w.MdiArea()->setActiveSubWindow(child);
        QCOMPARE(w.activeMdiChild(), child);
        TView *view = child->GetView();
        CGVPage *page = view->GetPage();
        // As the page editor makes a new shape: the factory, then the default.
        CGVDrawShape *shape = PVDraw()->MakeNewObject(100, 3, page, view->GetModel());
        w.ApplyShapeDefault(shape);
        shape->NbcSetLogicRect(placed);
        page->InsertObject(shape, 0xFFFF);
        QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!view->GetModel()->IsModified());
        QVERIFY(m_fx.messages.isEmpty());
    }

    // The runtime's reader finds the shape with its stored look.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    {
        CGVDataModel back;
        QVERIFY2(back.OpenDocument(pagePath), qPrintable(back.LoadError()));
        CGVPage *page = back.GetPage(0);
        CGVDrawShape *found = nullptr;
        for (unsigned long i = 0; i < page->count(); ++i) {
            if (page->GetObj(i)->GetSnapRect() == placed)
                found = page->GetObj(i);
        }
        QVERIFY(found);
        QCOMPARE(int(found->GetObjIdentifier()), 3);
        QCOMPARE(quint32(found->GetLineColor()), 0xAA2222u);
        QCOMPARE(found->GetLineWidth(), 6);
        QCOMPARE(quint32(found->GetBkColor()), 0x22AA44u);
        QCOMPARE(found->GetBrushType(), 1);
    }
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);

    GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool", "import");
    const QString shot = m_fx.dir.filePath(QStringLiteral("shot"));
    QProcess process;
    m_fx.startRuntime(process, QStringLiteral(VANTOR_EXE),
                      {QFileInfo(dcp).absolutePath(), QStringLiteral("shot"), QString(), QStringLiteral("operator"), shot,
                       QStringLiteral("1")});
    QString output;
    const QImage image = ProjectFixture::sessionShot(process, shot, output);
    QVERIFY2(!image.isNull(), qPrintable(output));
    const auto rgb = [&image](int x, int y) { return image.pixel(x, y) & 0xFFFFFF; };
    // The fill inside, the 6-pixel line on the edges, the page around it.
    QCOMPARE(rgb(400, 200), 0x22AA44u);
    QCOMPARE(rgb(350, 250), 0x22AA44u);
    for (const QPoint &edge : {QPoint(300, 200), QPoint(500, 200), QPoint(400, 100), QPoint(400, 300)})
        QCOMPARE(rgb(edge.x(), edge.y()), 0xAA2222u);
    for (const QPoint &outside : {QPoint(285, 200), QPoint(515, 200), QPoint(400, 85), QPoint(400, 315)})
        QCOMPARE(rgb(outside.x(), outside.y()), 0xFFF0C0u);
}

QTEST_MAIN(tst_ShapeDefaultsPlay)
#include "tst_shapedefaultsplay.moc"
