#include "projectfixture.h"

#include "Panelwright/app/mdichild.h"
#include "Panelwright/dialogs/chmipagedupdlg.h"
#include "Panelwright/editor/tview.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvdrawview.h"
#include "tests/peerrequired.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>

#include <memory>

namespace {

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

CGVDrawShape *AddShape(CGVPage *page, CGVDataModel *model, quint16 type, const GVPRect &rect, quint32 fill)
{
    CGVDrawShape *shape = PVDraw()->MakeNewObject(100, type, page, model);
    shape->NbcSetLogicRect(rect);
    shape->SetModel(model);
    shape->SetBkColor(GVPColor(fill));
    shape->SetBrushType(1);
    page->InsertObject(shape, 0xFFFF);
    return shape;
}

// A page file of the named pages of 800 x 480, each with a rectangle and an
// ellipse, written by the kernel's writer.
bool WritePageFile(const QString &path, const QStringList &names)
{
    CGVDataModel model;
    for (int i = 0; i < names.size(); ++i) {
        auto *page = new CGVPage(&model, 0);
        page->SetSize(GVPSize(800, 480));
        page->SetName(names.at(i));
        model.InsertPage(page, 0xFFFF);
        AddShape(page, &model, 40, GVPRect(100, 100, 300, 200), 0xC02020 + 0x20 * quint32(i));
        AddShape(page, &model, 4, GVPRect(400, 100, 600, 300), 0x2020C0);
    }
    return model.SaveDocument(path);
}

// Where two byte strings first differ, for a failure message.
QString FirstDifference(const QByteArray &a, const QByteArray &b)
{
    int at = 0;
    while (at < a.size() && at < b.size() && a.at(at) == b.at(at))
        ++at;
    return QStringLiteral("sizes %1 and %2, first difference at %3: %4 / %5")
        .arg(a.size())
        .arg(b.size())
        .arg(at)
        .arg(QString::fromLatin1(a.mid(qMax(0, at - 8), 24).toHex()), QString::fromLatin1(b.mid(qMax(0, at - 8), 24).toHex()));
}

QRgb Rgb(const GVPColor &c)
{
    return quint32(c) & 0xFFFFFF;
}

} // namespace

// Page windows over page files as the designer's user works with them:
// files opened and saved unchanged, unreadable files refused without harm,
// pages added, duplicated, deleted and switched through the selector, and
// what is saved played by the runtime.
class tst_PageFiles : public QObject
{
    Q_OBJECT
    ProjectFixture m_fx;
    std::unique_ptr<MainWindow> m_w;
    QString m_project;
    QString m_folder;

    MainWindow &w() { return *m_w; }
    TView *view() { return w().activeMdiChild() ? w().activeMdiChild()->GetView() : nullptr; }
    QStringList selector()
    {
        QStringList names;
        for (int i = 0; i < w().PageBox()->count(); ++i)
            names << w().PageBox()->itemText(i);
        return names;
    }
    // The page window of the file, active.
    bool openWindow(const QString &path)
    {
        if (!w().OpenPageFile(path))
            return false;
        w().activateWindow();
        if (!QTest::qWaitForWindowActive(&w()))
            return false;
        return view() && view()->PageFilePath() == path;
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
    bool command(const char *text)
    {
        QAction *action = w().Command(QLatin1String(text));
        if (!action || !action->isEnabled())
            return false;
        action->trigger();
        return true;
    }

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void pageFileSavedUnchanged();
    void unreadablePageFile_data();
    void unreadablePageFile();
    void pagesThroughTheSelector();
    void commandsWithoutWindow();
    void duplicatedPagePlaysInRuntime();
};

void tst_PageFiles::initTestCase()
{
    QVERIFY(m_fx.dir.isValid());
    m_fx.setUp();
    m_w = std::make_unique<MainWindow>();
    w().setWindowState(Qt::WindowNoState);
    w().resize(1600, 1000);
    w().show();
    w().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w()));
    const QString dcp = m_fx.newProject(w(), QStringLiteral("Pages"));
    QVERIFY(w().IsProjectOpen());
    m_project = QFileInfo(dcp).absolutePath();
    m_folder = m_project + QStringLiteral("/pagefiles/");
    QCOMPARE(w().GetPvgPath(), m_folder);
}

void tst_PageFiles::init()
{
    m_fx.messages.clear();
    m_fx.shown.clear();
    m_fx.answer = QMessageBox::Yes;
    m_fx.chosenFile.clear();
    m_fx.other = [](QDialog &) { return int(QDialog::Rejected); };
    closeAll();
}

void tst_PageFiles::cleanupTestCase()
{
    closeAll();
    m_w.reset();
}

// A page file written by the kernel opens in a window and is saved byte
// for byte as it was read.
void tst_PageFiles::pageFileSavedUnchanged()
{
    const QString path = m_folder + QStringLiteral("Tank.pvg");
    QVERIFY(WritePageFile(path, {QStringLiteral("Tank"), QStringLiteral("Valves")}));
    const QByteArray written = FileBytes(path);
    QVERIFY(openWindow(path));
    QCOMPARE(w().activeMdiChild()->PageTitle(), QStringLiteral("Tank.pvg"));
    QCOMPARE(selector(), (QStringList{QStringLiteral("Tank"), QStringLiteral("Valves")}));
    QCOMPARE(w().PageBox()->currentText(), QStringLiteral("Tank"));
    QVERIFY(!view()->GetModel()->IsModified());
    QTest::keyClick(&w(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(m_fx.messages.isEmpty());
    const QByteArray saved = FileBytes(path);
    QVERIFY2(saved == written, qPrintable(FirstDifference(saved, written)));
}

void tst_PageFiles::unreadablePageFile_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("truncated") << QStringLiteral("cut");
    QTest::newRow("unknown shape type") << QStringLiteral("type");
}

// A page file that cannot be read is named in a message with the reason,
// opens no window and is never written; the window that was active keeps
// its own file.
void tst_PageFiles::unreadablePageFile()
{
    QFETCH(QString, damage);
    const QString good = m_folder + QStringLiteral("Good.pvg");
    QVERIFY(WritePageFile(good, {QStringLiteral("Good")}));
    QByteArray bytes = FileBytes(good);
    if (damage == QLatin1String("cut")) {
        bytes.truncate(bytes.size() / 2);
    } else {
        // The rectangle's record: count 2, inventor 100, identifier 40.
        const int at = bytes.indexOf(QByteArray::fromHex("000000020000006400000028"));
        QVERIFY(at > 0);
        bytes[at + 11] = char(250);
    }
    const QString bad = m_folder + QStringLiteral("Broken.pvg");
    QVERIFY(WriteBytes(bad, bytes));
    QVERIFY(openWindow(good));
    const int windows = w().MdiArea()->subWindowList().size();

    // From the project tree's road and from the open command.
    QVERIFY(!w().OpenPageFile(bad));
    m_fx.chosenFile = bad;
    QTest::keyClick(&w(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(m_fx.messages.size(), 2);
    for (const QString &message : m_fx.messages) {
        QVERIFY2(message.contains(QStringLiteral("Broken.pvg")), qPrintable(message));
        QVERIFY2(message.contains(damage == QLatin1String("type") ? QStringLiteral("250") : QStringLiteral(": ")),
                 qPrintable(message));
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int shown = 0;
    for (QMdiSubWindow *window : w().MdiArea()->subWindowList())
        shown += window->isVisible() ? 1 : 0;
    QCOMPARE(shown, windows);
    w().MdiArea()->setActiveSubWindow(w().MdiArea()->subWindowList().first());
    QVERIFY(view());
    QCOMPARE(view()->PageFilePath(), good);
    // Saving and saving all write the good file only.
    view()->GetModel()->SetChanged(1);
    QTest::keyClick(&w(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(command("Save all"));
    QCOMPARE(FileBytes(bad), bytes);
    QCOMPARE(m_fx.messages.size(), 2);
}

// Pages added, duplicated, deleted and switched as the user does it: the
// commands from their actions, the pages picked in the selector with keys,
// the copy chosen in its dialog; the saved file holds the result.
void tst_PageFiles::pagesThroughTheSelector()
{
    const QString path = m_folder + QStringLiteral("Pumps.pvg");
    QVERIFY(WritePageFile(path, {QStringLiteral("Pumps"), QStringLiteral("Motors")}));
    QVERIFY(openWindow(path));
    QComboBox *box = w().PageBox();
    QCOMPARE(selector(), (QStringList{QStringLiteral("Pumps"), QStringLiteral("Motors")}));

    // The second page from the selector.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(view()->GetPage()->GetName(), QStringLiteral("Motors"));
    // The view shows the second page's rectangle.
    const auto shownAt = [this](const QPointF &point) {
        view()->Redraw();
        const QImage shot = view()->viewport()->grab().toImage();
        return shot.pixel(view()->mapFromScene(point)) & 0xFFFFFF;
    };
    QCOMPARE(shownAt(QPointF(200, 150)), 0xC02040u);

    // A new page, shown and last in the selector, holding one ellipse.
    QVERIFY(command("Add a new page"));
    QCOMPARE(selector(), (QStringList{QStringLiteral("Pumps"), QStringLiteral("Motors"), QStringLiteral("Page2")}));
    QCOMPARE(box->currentIndex(), 2);
    CGVPage *added = view()->GetPage();
    QCOMPARE(added->GetName(), QStringLiteral("Page2"));
    QCOMPARE(int(added->count()), 1);
    QCOMPARE(int(added->GetObj(0)->GetObjIdentifier()), 4);
    // Where the old page had its rectangle the new one is bare.
    QVERIFY(shownAt(QPointF(250, 150)) != 0xC02040u);

    // The copy's dialog opens on the shown page; the user steps up twice
    // to the second page and presses OK.
    int openedOn = -1;
    m_fx.other = [&openedOn](QDialog &dialog) {
        auto *dup = qobject_cast<CHMIPageDupDlg *>(&dialog);
        if (!dup)
            return int(QDialog::Rejected);
        openedOn = dup->listOpt->currentRow();
        QTest::keyClick(dup->listOpt, Qt::Key_Up);
        QTest::mouseClick(dup->btnOk, Qt::LeftButton);
        return dialog.result();
    };
    QVERIFY(command("Clone page..."));
    QCOMPARE(m_fx.shown, QStringList{QStringLiteral("CHMIPageDupDlg")});
    QCOMPARE(openedOn, 2);
    QCOMPARE(selector().size(), 4);
    QCOMPARE(box->currentIndex(), 3);
    CGVPage *copy = view()->GetPage();
    QCOMPARE(copy, view()->GetModel()->GetPage(3));
    QCOMPARE(int(copy->count()), 2);
    QCOMPARE(Rgb(copy->GetObj(0)->GetBkColor()), 0xC02040u);

    // The first page picked and deleted after the question.
    QTest::keyClick(box, Qt::Key_Home);
    QCOMPARE(view()->GetPage()->GetName(), QStringLiteral("Pumps"));
    QVERIFY(command("Delete Page"));
    QCOMPARE(m_fx.messages,
             QStringList{QStringLiteral("Do you really want to delete this page? The deleted page cannot be recovered!")});
    QCOMPARE(selector().size(), 3);
    QCOMPARE(box->currentIndex(), 2);
    QCOMPARE(view()->GetPage(), copy);
    // A declined question keeps the page.
    m_fx.answer = QMessageBox::No;
    QVERIFY(command("Delete Page"));
    QCOMPARE(selector().size(), 3);
    QVERIFY(view()->GetModel()->IsModified());

    QTest::keyClick(&w(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!view()->GetModel()->IsModified());
    CGVDataModel back;
    QVERIFY2(back.OpenDocument(path), qPrintable(back.LoadError()));
    QStringList names;
    back.GetAllPages(names);
    QCOMPARE(names.mid(0, 2), (QStringList{QStringLiteral("Motors"), QStringLiteral("Page2")}));
    QCOMPARE(int(back.GetPage(1)->count()), 1);
    const GVPRect r = back.GetPage(1)->GetObj(0)->GetSnapRect();
    QCOMPARE(QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)), QRect(QPoint(50, 50), QPoint(200, 300)));
    QCOMPARE(Rgb(back.GetPage(2)->GetObj(0)->GetBkColor()), 0xC02040u);
}

// Without a page window the page commands are off and change nothing.
void tst_PageFiles::commandsWithoutWindow()
{
    QVERIFY(!w().activeMdiChild());
    for (const char *text : {"Add a new page", "Delete Page", "Clone page..."})
        QVERIFY2(!w().Command(QLatin1String(text))->isEnabled(), text);
    w().AddNewPage();
    w().DupPage();
    w().DelPage();
    w().OpenPage();
    QVERIFY(m_fx.shown.isEmpty());
    QVERIFY(m_fx.messages.isEmpty());
    QVERIFY(w().MdiArea()->subWindowList().isEmpty());
}

// The start page's rectangle links to a page file; the designer opens it
// from the rectangle's link, its page is duplicated, recoloured and the
// original deleted; the runtime, clicking the rectangle, shows the copy.
void tst_PageFiles::duplicatedPagePlaysInRuntime()
{
    const QString mixer = m_folder + QStringLiteral("Mixer.pvg");
    QVERIFY(WritePageFile(mixer, {QStringLiteral("Mixer")}));
    const QString main = m_folder + QStringLiteral("Main.pvg");
    QVERIFY(QFileInfo::exists(main));
    QVERIFY(openWindow(main));
    TView *start = view();
    CGVDrawShape *link = AddShape(start->GetPage(), start->GetModel(), 40, GVPRect(100, 100, 300, 200), 0x3060C0);
    link->PutPropStringValue(P_SHAPE_ONUP_EXP, QStringLiteral("12,Mixer.pvg"));
    QTest::keyClick(&w(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(m_fx.messages.isEmpty());

    // The link opens the page file in a window of its own, from the page
    // view's menu on the rectangle.
    start->Redraw();
    QWidget *viewport = start->viewport();
    const QPoint at = start->mapFromScene(QPointF(200, 150));
    QTest::mousePress(viewport, Qt::RightButton, {}, at);
    QTest::mouseRelease(viewport, Qt::RightButton, {}, at);
    QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QCOMPARE(int(start->GetDrawView()->GetMarkedObjCount()), 1);
    QAction *open = w().Command(QStringLiteral("Open the link screen"));
    QVERIFY(menu->actions().contains(open));
    QVERIFY(open->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(open).center());
    QTRY_VERIFY(!menu->isVisible());
    w().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w()));
    QVERIFY(view() && view() != start);
    QCOMPARE(view()->PageFilePath(), QDir::cleanPath(mixer));

    m_fx.other = [](QDialog &dialog) {
        auto *dup = qobject_cast<CHMIPageDupDlg *>(&dialog);
        if (!dup)
            return int(QDialog::Rejected);
        QTest::mouseClick(dup->btnOk, Qt::LeftButton);
        return dialog.result();
    };
    QVERIFY(command("Clone page..."));
    CGVPage *copy = view()->GetPage();
    QCOMPARE(copy, view()->GetModel()->GetPage(1));
    copy->GetObj(0)->SetBkColor(GVPColor(0x20B040));
    QTest::keyClick(w().PageBox(), Qt::Key_Home);
    QCOMPARE(view()->GetPage(), view()->GetModel()->GetPage(0));
    QVERIFY(command("Delete Page"));
    QCOMPARE(view()->GetModel()->GetPageCount(), quint16(1));
    QTest::keyClick(&w(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY2(m_fx.messages.size() == 1, qPrintable(m_fx.messages.join(QLatin1Char('\n'))));

    GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool", "import");
    const QString shot = m_fx.dir.filePath(QStringLiteral("shot"));
    QProcess process;
    QProcessEnvironment click;
    click.insert(QStringLiteral("VANTOR_SESSION_CLICK"), QStringLiteral("200 150"));
    m_fx.startRuntime(process, QStringLiteral(VANTOR_EXE),
                      {m_project, QStringLiteral("shot"),
                       QString(), QStringLiteral("operator"), shot, QStringLiteral("1")},
                      click);
    QString output;
    const QImage image = ProjectFixture::sessionShot(process, shot, output);
    QVERIFY2(!image.isNull(), qPrintable(output));
    if (qEnvironmentVariableIsSet("GV_KEEP_SHOT"))
        image.save(QString::fromLocal8Bit(qgetenv("GV_KEEP_SHOT")));
    const auto rgb = [&image](int x, int y) { return image.pixel(x, y) & 0xFFFFFF; };
    // The copy's recoloured rectangle and its ellipse, where the page has them.
    QCOMPARE(rgb(200, 150), 0x20B040u);
    QCOMPARE(rgb(500, 200), 0x2020C0u);
}

QTEST_MAIN(tst_PageFiles)
#include "tst_pagefiles.moc"
