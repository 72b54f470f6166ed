#include "projectfixture.h"

#include "Panelwright/app/mdichild.h"
#include "Panelwright/editor/tview.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/view/gvdrawview.h"
#include "tests/peerrequired.h"

#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>

// The view commands of the main window on a project's page as the engineer
// uses them: a group marked with the mouse, "Zoom to selection object" and
// "Zoom to the whole screen..." from their actions, the page selector
// switching pages; what the designer saved is then read back by the
// runtime's reader and shown by the Vantor program.
class tst_ViewCommandsPlay : public QObject
{
    Q_OBJECT

    ProjectFixture m_fx;

private slots:
    void initTestCase()
    {
        QVERIFY(m_fx.dir.isValid());
        m_fx.setUp();
    }
    void viewCommandsThenPlay();
};

namespace {

CGVDrawShape *addRect(TView *view, CGVPage *page, const GVPRect &r, quint32 colour)
{
    CGVDrawShape *shape = PVDraw()->MakeNewObject(100, 40, page, view->GetModel());
    shape->NbcSetLogicRect(r);
    shape->SetModel(view->GetModel());
    shape->SetBkColor(GVPColor(colour));
    shape->SetLineColor(GVPColor(colour));
    shape->SetLineWidth(0);
    shape->SetBrushType(1);
    shape->SetShadow(0);
    page->InsertObject(shape, 0xFFFF);
    return shape;
}

QColor at(TView *view, double x, double y)
{
    const QImage image = view->viewport()->grab().toImage();
    return image.pixelColor(view->mapFromScene(QPointF(x, y)));
}

} // namespace

void tst_ViewCommandsPlay::viewCommandsThenPlay()
{
    QString dcp;
    QString pagePath;
    {
        MainWindow w;
        dcp = m_fx.newProject(w, QStringLiteral("Views"));
        QVERIFY(w.IsProjectOpen());
        pagePath = QFileInfo(dcp).absolutePath() + QStringLiteral("/pagefiles/Main.pvg");
        QVERIFY(w.OpenPageFile(pagePath));
        w.setWindowState(Qt::WindowNoState);
        w.resize(1400, 1000);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *child = qobject_cast<MdiChild *>(w.MdiArea()->subWindowList().last());
        w.MdiArea()->setActiveSubWindow(child);
        child->showMaximized();
        QCOMPARE(w.activeMdiChild(), child);
        TView *view = child->GetView();
        CGVDataModel *model = view->GetModel();
        CGVPage *main = view->GetPage();
        QVERIFY(main);
        const QString mainName = main->GetName();

        // A second page with a blue mark.
        auto *tanks = new CGVPage(model, 0);
        tanks->SetSize(main->GetSize());
        tanks->SetBackColor(main->GetBackgroundColor());
        tanks->SetName(QStringLiteral("Tanks"));
        model->InsertPage(tanks, 0xFFFF);
        addRect(view, tanks, GVPRect(400, 200, 600, 300), 0x0000FF);
        view->UpdatePageCombo();
        QCOMPARE(w.PageBox()->count(), 2);

        // Two halves of one bar, marked with the mouse and grouped.
        CGVDrawShape *left = addRect(view, main, GVPRect(300, 100, 400, 160), 0xFF0000);
        CGVDrawShape *right = addRect(view, main, GVPRect(400, 100, 500, 160), 0x00FF00);
        view->SetScale(1);
        view->centerOn(QPointF(400, 240));
        QCoreApplication::processEvents();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->mapFromScene(QPointF(350, 130)));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, view->mapFromScene(QPointF(450, 130)));
        CGVDrawView *kernelView = view->GetDrawView();
        QCOMPARE(kernelView->GetMarkedObjCount(), 2u);
        kernelView->GroupMarked(nullptr);
        auto *group = dynamic_cast<CGVGroupShape *>(kernelView->GetCurrentSelectComp());
        QVERIFY(group);
        group->SetText(QStringLiteral("Feed pumps"));
        QCOMPARE(left->GetParentGroup(), group);
        QCOMPARE(right->GetParentGroup(), group);

        // Zoom to selection: the bar fills the view's width, red on the
        // left, green on the right.
        QAction *fitSel = ProjectFixture::action(w, QStringLiteral("Zoom to selection object"));
        QVERIFY(fitSel && fitSel->isEnabled());
        fitSel->trigger();
        QCoreApplication::processEvents();
        const double zoomed = view->GetScale();
        // The bar, edges included, fitted to the viewport.
        const QSize vp = view->viewport()->size();
        QVERIFY2(qAbs(zoomed - 0.95 * qMin(vp.width() / 201.0, vp.height() / 61.0)) < 1e-6,
                 qPrintable(QString::number(zoomed)));
        QVERIFY(view->viewport()->rect().contains(QRect(view->mapFromScene(QPointF(300, 100)),
                                                        view->mapFromScene(QPointF(501, 161)))));
        kernelView->UnmarkAllObj();
        view->Redraw();
        QCoreApplication::processEvents();
        const QImage shown = view->viewport()->grab().toImage();
        const int row = shown.height() / 2;
        QCOMPARE(shown.pixelColor(shown.width() / 8, row), QColor(255, 0, 0));
        QCOMPARE(shown.pixelColor(shown.width() * 7 / 8, row), QColor(0, 255, 0));

        // Zoom to the whole screen: the page's four corners in the view.
        QAction *fitAll = ProjectFixture::action(w, QStringLiteral("Zoom to the whole screen..."));
        QVERIFY(fitAll && fitAll->isEnabled());
        fitAll->trigger();
        QCoreApplication::processEvents();
        QVERIFY(view->GetScale() < zoomed);
        const QRect viewport = view->viewport()->rect();
        for (const QPointF &corner : {QPointF(0, 0), QPointF(main->GetWdt(), main->GetHgt())})
            QVERIFY(viewport.contains(view->mapFromScene(corner)));

        // The page selector, worked from the keyboard, shows the other page,
        // then the first again.
        QComboBox *pages = w.PageBox();
        QCOMPARE(pages->currentText(), mainName);
        pages->setFocus();
        QTest::keyClick(pages, Qt::Key_Down);
        QCOMPARE(pages->currentText(), QStringLiteral("Tanks"));
        QCOMPARE(view->GetPage(), tanks);
        QCOMPARE(model->GetCurrPageIndex(), 1);
        view->Redraw();
        QCoreApplication::processEvents();
        QCOMPARE(at(view, 500, 250), QColor(0, 0, 255));
        QTest::keyClick(pages, Qt::Key_Up);
        QCOMPARE(pages->currentText(), mainName);
        QCOMPARE(view->GetPage(), main);
        QCOMPARE(model->GetCurrPageIndex(), 0);
        view->Redraw();
        QCoreApplication::processEvents();
        QCOMPARE(at(view, 350, 130), QColor(255, 0, 0));
        QCOMPARE(at(view, 500, 250), UToCr(main->GetBackgroundColor()));

        QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!model->IsModified());
        QVERIFY2(m_fx.messages.isEmpty(), qPrintable(m_fx.messages.join(QLatin1Char('\n'))));
    }

    // The runtime's reader finds the group with its two members and text,
    // and the second page.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    {
        CGVDataModel back;
        QVERIFY2(back.OpenDocument(pagePath), qPrintable(back.LoadError()));
        QCOMPARE(int(back.GetPageCount()), 2);
        QCOMPARE(back.GetPage(1)->GetName(), QStringLiteral("Tanks"));
        CGVPage *page = back.GetPage(0);
        CGVGroupShape *group = nullptr;
        for (unsigned long i = 0; i < page->count(); ++i) {
            if (auto *g = dynamic_cast<CGVGroupShape *>(page->GetObj(i)))
                group = g;
        }
        QVERIFY(group);
        QCOMPARE(group->GetCompCount(), 2ul);
        QCOMPARE(group->GetSnapRect(), GVPRect(300, 100, 500, 160));
        QCOMPARE(group->GetObjectCaption(), QStringLiteral("Feed pumps"));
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
    // The grouped bar where the designer put it, the page around it; the
    // caption is the designer's look only.
    QCOMPARE(rgb(350, 130), 0xFF0000u);
    QCOMPARE(rgb(450, 130), 0x00FF00u);
    QCOMPARE(rgb(350, 90), 0xFFF0C0u);
    QCOMPARE(rgb(520, 130), 0xFFF0C0u);
    QCOMPARE(rgb(400, 175), 0xFFF0C0u);
}

QTEST_MAIN(tst_ViewCommandsPlay)
#include "tst_viewcommandsplay.moc"
