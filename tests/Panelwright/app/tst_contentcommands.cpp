#include "projectfixture.h"

#include "Panelwright/app/mdichild.h"
#include "Panelwright/dialogs/cgvhmisetdlg.h"
#include "Panelwright/dialogs/chmiimagechoosedlg.h"
#include "Panelwright/dialogs/chmiimageselectdlg.h"
#include "Panelwright/dialogs/chmilistchoicedlg.h"
#include "Panelwright/dialogs/chmimovepathsetdlg.h"
#include "Panelwright/dialogs/chmirealtimedlg.h"
#include "Panelwright/editor/tview.h"
#include "kernel/geometry/gvpagefolder.h"
#include "kernel/geometry/gvpcolor.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvundoaction.h"
#include "kernel/items/gvundoobj.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvimageshape.h"
#include "kernel/view/gvdrawview.h"
#include "shapes/hmi/gvimagebuttonshape.h"
#include "shapes/hmi/gvpmovepathshape.h"
#include "shapes/hmi/gvrealtimechartshape.h"
#include "shapes/hmi/hmirotaterefshape.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

#include <memory>

// The change-text and content-editor commands as a user gives them: shapes
// marked with the mouse, the command from its menu or a double click on the
// shape, the dialog answered; judged by what the shapes hold afterwards.
class tst_ContentCommands : public QObject
{
    Q_OBJECT

    ProjectFixture m_fx;
    std::unique_ptr<MainWindow> m_w;
    QString m_project;

    MainWindow &w() { return *m_w; }
    TView *view()
    {
        if (MdiChild *child = w().activeMdiChild())
            return child->GetView();
        return qobject_cast<MdiChild *>(w().MdiArea()->subWindowList().last())->GetView();
    }
    CGVDrawView *kernel() { return view()->GetDrawView(); }
    CGVPage *page() { return view()->GetPage(); }
    CGVDataModel *model() { return view()->GetModel(); }
    QWidget *port() { return view()->viewport(); }
    QPoint at(int x, int y) { return view()->mapFromScene(QPointF(x, y)); }

    bool activePage()
    {
        w().activateWindow();
        if (!QTest::qWaitForWindowActive(&w()))
            return false;
        if (!w().MdiArea()->activeSubWindow() && !w().MdiArea()->subWindowList().isEmpty())
            w().MdiArea()->setActiveSubWindow(w().MdiArea()->subWindowList().last());
        if (!w().activeMdiChild())
            return false;
        w().activeMdiChild()->showMaximized();
        view()->SetScale(1);
        view()->centerOn(QPointF(350, 250));
        QCoreApplication::processEvents();
        return true;
    }

    void closeAll()
    {
        for (QMdiSubWindow *window : w().MdiArea()->subWindowList()) {
            if (auto *child = qobject_cast<MdiChild *>(window))
                child->GetView()->GetModel()->SetChanged(0);
        }
        w().MdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    bool freshPage()
    {
        closeAll();
        w().newFile();
        if (!activePage())
            return false;
        while (page()->count())
            delete page()->RemoveObject(0);
        model()->ClearUndoBuffer();
        return true;
    }

    CGVDrawShape *place(CGVDrawShape *shape, const QRect &r, const QString &name)
    {
        shape->NbcSetLogicRect(GVPRect(r.left(), r.top(), r.right(), r.bottom()));
        shape->SetModel(model());
        shape->SetKeyId1(name);
        page()->InsertObject(shape, 0xFFFF);
        return shape;
    }

    CGVDrawShape *rect(const QRect &r, const QString &name)
    {
        CGVDrawShape *shape = PVDraw()->MakeNewObject(100, 40, page(), model());
        shape->SetBkColor(GVPColor(0x3060C0));
        shape->SetBrushType(1);
        shape->SetBoundRectDirty();
        return place(shape, r, name);
    }

    QPoint centre(CGVDrawShape *shape)
    {
        const GVPRect &r = shape->GetSnapRect();
        return at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }

    QPoint m_lastClick;

    void click(CGVDrawShape *shape, bool add) { clickAt(centre(shape), add); }
    void clickAt(const QPoint &p, bool add)
    {
        m_lastClick = p;
        QTest::mouseClick(port(), Qt::LeftButton, add ? Qt::ShiftModifier : Qt::NoModifier, p);
        QCoreApplication::processEvents();
    }

    QMenu *menuHolding(QAction *action)
    {
        for (QMenu *menu : w().Menus()) {
            if (menu->actions().contains(action))
                return menu;
        }
        return nullptr;
    }

    // From the menu bar with the mouse, or else from the page view's
    // context menu opened by a right click on the last shape clicked.
    bool give(const QString &text)
    {
        QAction *action = w().Command(text);
        if (!action)
            return false;
        QMenu *menu = menuHolding(action);
        if (!menu) {
            QTest::mousePress(port(), Qt::RightButton, Qt::NoModifier, m_lastClick);
            QTest::mouseRelease(port(), Qt::RightButton, Qt::NoModifier, m_lastClick);
            QMenu *context = nullptr;
            if (!QTest::qWaitFor([&] {
                    context = view()->findChild<QMenu *>(QStringLiteral("pageContextMenu"));
                    return context && context->isVisible();
                }, 5000))
                return false;
            if (!context->actions().contains(action) || !action->isEnabled()) {
                context->close();
                return false;
            }
            QTest::mouseClick(context, Qt::LeftButton, Qt::NoModifier, context->actionGeometry(action).center());
            if (context->isVisible())
                context->close();
            QCoreApplication::processEvents();
            return true;
        }
        if (!action->isEnabled())
            return false;
        QMenuBar *bar = w().menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(menu->menuAction()).center());
        if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000))
            return false;
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
        if (menu->isVisible())
            menu->close();
        w().activateWindow();
        return QTest::qWaitForWindowActive(&w());
    }

    QByteArray pageBytes()
    {
        QByteArray bytes;
        QDataStream s(&bytes, QIODevice::WriteOnly);
        page()->WriteData(s);
        return bytes;
    }

    static int press(QDialog &dialog, QDialogButtonBox::StandardButton which)
    {
        dialog.findChild<QDialogButtonBox *>()->button(which)->click();
        return dialog.result();
    }

    QString undoTitle()
    {
        CGVUndoAction *action = model()->GetUndoAction(0);
        return action ? action->GetComment() : QString();
    }

    // The class of the last dialog the runner was given.
    QString m_opened;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void changeText_data();
    void changeText();
    void changeTextCancelled();
    void pictureResizedUndone();
    void doubleClickOpensEditor_data();
    void doubleClickOpensEditor();
    void movePathLinks();
    void savedPageReadByRuntime();
};

void tst_ContentCommands::initTestCase()
{
    QVERIFY(m_fx.dir.isValid());
    m_fx.setUp();
    m_w = std::make_unique<MainWindow>();
    GVPageFolderProvider::Register(m_w.get());
    w().setWindowState(Qt::WindowNoState);
    w().resize(1600, 1000);
    w().show();
    w().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w()));
    m_fx.newProject(w(), QStringLiteral("Content"));
    QVERIFY(w().IsProjectOpen());
    m_project = m_fx.dir.filePath(QStringLiteral("Content"));
    QDir().mkpath(w().GetMediaPath());
    QImage small(40, 30, QImage::Format_RGB32);
    small.fill(Qt::red);
    QVERIFY(small.save(w().GetMediaPath() + QStringLiteral("small.png")));
    QImage big(200, 150, QImage::Format_RGB32);
    big.fill(Qt::green);
    QVERIFY(big.save(w().GetMediaPath() + QStringLiteral("big.png")));
}

void tst_ContentCommands::cleanupTestCase()
{
    closeAll();
    GVPageFolderProvider::Register(nullptr);
    m_w.reset();
}

void tst_ContentCommands::init()
{
    m_fx.messages.clear();
    m_opened.clear();
    m_fx.other = [this](QDialog &d) {
        m_opened = QString::fromLatin1(d.metaObject()->className());
        return int(QDialog::Rejected);
    };
    QVERIFY(freshPage());
}

void tst_ContentCommands::changeText_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("one shape, renamed") << 1;
    QTest::newRow("three shapes keep their names") << 3;
}

// The first marked shape's settings are shown and, changed, copied to every
// marked shape; a minimum of 10 is shown with five decimals, the blink
// colour as eight hexadecimal digits.
void tst_ContentCommands::changeText()
{
    QFETCH(int, count);
    QList<CGVDrawShape *> shapes;
    for (int i = 0; i < count; ++i)
        shapes << rect(QRect(80 + i * 160, 120, 100, 60), QStringLiteral("Shape%1").arg(i));
    shapes.first()->SetMinValue(10);
    shapes.first()->SetMaxValue(250.5);
    shapes.first()->PutPropColorValue(P_ID_BLINK_COLOR, GVPColor(0x00FF8000));
    shapes.first()->PutPropIntValue(2183, 1800);
    shapes.first()->m_strLDownScript = QStringLiteral("a=1");
    for (int i = 0; i < count; ++i)
        click(shapes.at(i), i > 0);
    QCOMPARE(int(kernel()->GetMarkedObjCount()), count);

    QString shownMin, shownMax, shownColour, shown2183;
    m_fx.other = [&](QDialog &d) -> int {
        auto *dlg = qobject_cast<CGVHMISetDlg *>(&d);
        if (!dlg)
            return int(QDialog::Rejected);
        auto *min = d.findChild<QLineEdit *>(QStringLiteral("editMin"));
        shownMin = min->text();
        shownMax = d.findChild<QLineEdit *>(QStringLiteral("editMax"))->text();
        shownColour = dlg->m_sBlinkColor;
        shown2183 = dlg->m_s2183;
        auto *label = d.findChild<QLineEdit *>(QStringLiteral("editLabel"));
        label->selectAll();
        QTest::keyClicks(label, QStringLiteral("Pump"));
        auto *name = d.findChild<QLineEdit *>(QStringLiteral("editName"));
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Renamed"));
        min->selectAll();
        QTest::keyClicks(min, QStringLiteral("5"));
        return press(d, QDialogButtonBox::Ok);
    };
    const QString undoBefore = undoTitle();
    QVERIFY(give(QStringLiteral("HMI settings...")));
    QCOMPARE(shownMin, QStringLiteral("10.00000"));
    QCOMPARE(shownMax, QStringLiteral("250.50000"));
    QCOMPARE(shownColour, QStringLiteral("ffff8000"));
    QCOMPARE(shown2183, QStringLiteral("1800"));
    for (int i = 0; i < count; ++i) {
        CGVDrawShape *shape = shapes.at(i);
        QCOMPARE(shape->GetObjectCaption(), QStringLiteral("Pump"));
        QCOMPARE(shape->GetMinValue(), 5.0);
        QCOMPARE(shape->GetMaxValue(), 250.5);
        GVPColor blink;
        shape->GetPropColorValue(blink, P_ID_BLINK_COLOR);
        QCOMPARE(quint32(blink), quint32(0x00FF8000));
        int v = 0;
        shape->GetPropIntValue(v, 2183);
        QCOMPARE(v, 1800);
        QCOMPARE(shape->m_strLDownScript, QStringLiteral("a=1"));
        QCOMPARE(shape->GetKeyId1(), count == 1 ? QStringLiteral("Renamed") : QStringLiteral("Shape%1").arg(i));
    }
    // No undo step.
    QCOMPARE(undoTitle(), undoBefore);
    QVERIFY(model()->IsModified());
}

void tst_ContentCommands::changeTextCancelled()
{
    CGVDrawShape *shape = rect(QRect(100, 100, 100, 60), QStringLiteral("Keep"));
    click(shape, false);
    const QByteArray before = pageBytes();
    m_fx.other = [](QDialog &d) -> int {
        auto *label = d.findChild<QLineEdit *>(QStringLiteral("editLabel"));
        if (label)
            QTest::keyClicks(label, QStringLiteral("lost"));
        return press(d, QDialogButtonBox::Cancel);
    };
    QVERIFY(give(QStringLiteral("HMI settings...")));
    QCOMPARE(pageBytes(), before);
    // Without marks the command is not offered.
    kernel()->UnmarkAllObj(nullptr);
    QCoreApplication::processEvents();
    m_opened.clear();
    view()->ChangeText();
    QVERIFY(m_opened.isEmpty());
}

// A picture given a larger file takes the file's size; one undo restores
// the old size and the file name stays.
void tst_ContentCommands::pictureResizedUndone()
{
    auto *picture = new CGVImageShape();
    place(picture, QRect(100, 100, 40, 30), QStringLiteral("Pic"));
    picture->SetFileName(QStringLiteral("small.png"));
    picture->SetLogicRect(picture->GetTrueImageRect());
    model()->ClearUndoBuffer();
    view()->Redraw();
    const GVPRect oldRect = picture->GetLogicRect();
    const QByteArray before = pageBytes();

    QStringList listed;
    m_fx.other = [&](QDialog &d) -> int {
        auto *dlg = qobject_cast<CHMIImageSelectDlg *>(&d);
        if (!dlg)
            return int(QDialog::Rejected);
        m_opened = d.windowTitle();
        auto *list = d.findChild<QListWidget *>(QStringLiteral("listWin"));
        for (int i = 0; i < list->count(); ++i)
            listed << list->item(i)->text();
        const QList<QListWidgetItem *> big = list->findItems(QStringLiteral("big.png"), Qt::MatchExactly);
        if (big.isEmpty())
            return int(QDialog::Rejected);
        list->clearSelection();
        big.first()->setSelected(true);
        return press(d, QDialogButtonBox::Ok);
    };
    click(picture, false);
    // The page view does not offer the command on a picture yet.
    view()->ChangeImage();
    view()->UpdateUndoActions();
    QTRY_COMPARE(m_opened, QStringLiteral("Image File"));
    QVERIFY2(listed.contains(QStringLiteral("small.png")), qPrintable(listed.join(',')));
    QCOMPARE(picture->GetFileName(), QStringLiteral("big.png"));
    QCOMPARE(picture->GetLogicRect().right - picture->GetLogicRect().left, 200);
    QCOMPARE(picture->GetLogicRect().bottom - picture->GetLogicRect().top, 150);
    QCOMPARE(undoTitle(), QStringLiteral("Undo Geo"));
    const QByteArray after = pageBytes();

    QVERIFY(w().UndoAction()->isEnabled());
    w().UndoAction()->trigger();
    QVERIFY(picture->GetLogicRect() == oldRect);
    QCOMPARE(picture->GetFileName(), QStringLiteral("big.png"));
    QVERIFY(pageBytes() != before);
    w().RedoAction()->trigger();
    QCOMPARE(pageBytes(), after);
}

void tst_ContentCommands::doubleClickOpensEditor_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("rotation reference") << "rotate" << "CHMIMovePathSetDlg";
    QTest::newRow("real-time chart") << "chart" << "CHMIRealTimeDlg";
}

// A double click on the shape opens the editor of its kind; a cancelled
// editor changes nothing.
void tst_ContentCommands::doubleClickOpensEditor()
{
    QFETCH(QString, kind);
    QFETCH(QString, dialog);
    CGVDrawShape *shape = nullptr;
    if (kind == QLatin1String("button"))
        shape = new CGVImageButtonShape();
    else if (kind == QLatin1String("rotate"))
        shape = new CHMIRotateRefShape();
    else
        shape = new CGVRealTimeChartShape();
    place(shape, QRect(150, 150, 160, 120), QStringLiteral("Target"));
    view()->Redraw();
    const QByteArray before = pageBytes();
    QTest::mouseDClick(port(), Qt::LeftButton, Qt::NoModifier, centre(shape));
    QTRY_COMPARE(m_opened, dialog);
    QCOMPARE(pageBytes(), before);
}

// Linking a move path to Lamp1 names the path in Lamp1's 1933 and centres
// Lamp1 on the path's first point; the chart's lines are stored.
void tst_ContentCommands::movePathLinks()
{
    GVPPoint points[3] = {GVPPoint(300, 120), GVPPoint(500, 200), GVPPoint(600, 400)};
    auto *path = new CGVPMovePathShape(CGVPMovePathShape::kPathKind, points, 3, 0);
    path->SetModel(model());
    path->SetKeyId1(QStringLiteral("Track"));
    page()->InsertObject(path, 0xFFFF);
    CGVDrawShape *lamp = rect(QRect(60, 300, 40, 40), QStringLiteral("Lamp1"));
    view()->Redraw();
    QStringList offered;
    m_fx.other = [&](QDialog &d) -> int {
        if (!qobject_cast<CHMIMovePathSetDlg *>(&d))
            return int(QDialog::Rejected);
        auto *combo = d.findChild<QComboBox *>(QStringLiteral("comboShapes"));
        for (int i = 0; i < combo->count(); ++i)
            offered << combo->itemText(i);
        combo->setCurrentIndex(combo->findText(QStringLiteral("Lamp1")));
        return press(d, QDialogButtonBox::Ok);
    };
    clickAt(at(400, 160), false);
    QCOMPARE(int(kernel()->GetMarkedObjCount()), 1);
    QVERIFY(give(QStringLiteral("Graphic state...")));
    QVERIFY2(offered.contains(QStringLiteral("Lamp1")), qPrintable(offered.join(',')));
    QCOMPARE(path->GetLinkPathShape(), QStringLiteral("Lamp1"));
    QString link;
    lamp->GetPropStringValue(link, P_ID_LINK_MOVE_PATH_SHAPE);
    QCOMPARE(link, QStringLiteral("Track"));
    const GVPRect &r = lamp->GetLogicRect();
    QVERIFY2(qAbs((r.left + r.right) / 2 - 300) <= 1 && qAbs((r.top + r.bottom) / 2 - 120) <= 1,
             qPrintable(QStringLiteral("%1,%2").arg((r.left + r.right) / 2).arg((r.top + r.bottom) / 2)));
}

// A page changed with these commands, saved, read by the runtime's page
// reader and written back byte-identical.
void tst_ContentCommands::savedPageReadByRuntime()
{
    CGVDrawShape *a = rect(QRect(80, 120, 100, 60), QStringLiteral("A"));
    CGVDrawShape *b = rect(QRect(260, 120, 100, 60), QStringLiteral("B"));
    click(a, false);
    click(b, true);
    m_fx.other = [](QDialog &d) -> int {
        if (!qobject_cast<CGVHMISetDlg *>(&d))
            return int(QDialog::Rejected);
        auto *label = d.findChild<QLineEdit *>(QStringLiteral("editLabel"));
        label->selectAll();
        QTest::keyClicks(label, QStringLiteral("Valve"));
        return press(d, QDialogButtonBox::Ok);
    };
    QVERIFY(give(QStringLiteral("HMI settings...")));
    QCOMPARE(b->GetObjectCaption(), QStringLiteral("Valve"));
    const QString pagePath = m_fx.dir.filePath(QStringLiteral("content.pvg"));
    QVERIFY(model()->SaveDocument(pagePath));
    QFile saved(pagePath);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    saved.close();

    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    {
        CGVDataModel back;
        QVERIFY2(back.OpenDocument(pagePath), qPrintable(back.LoadError()));
        const QString again = m_fx.dir.filePath(QStringLiteral("again.pvg"));
        QVERIFY(back.SaveDocument(again));
        QFile written(again);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), bytes);
        CGVDrawShape *found = nullptr;
        CGVPage *read = back.GetPage(0);
        for (unsigned long i = 0; read && i < read->count(); ++i) {
            if (read->GetObj(i)->GetKeyId1() == QLatin1String("A"))
                found = read->GetObj(i);
        }
        QVERIFY(found);
        QCOMPARE(found->GetObjectCaption(), QStringLiteral("Valve"));
    }
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
}

QTEST_MAIN(tst_ContentCommands)
#include "tst_contentcommands.moc"
