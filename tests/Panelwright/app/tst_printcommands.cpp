/*
 * Triggers the main window's print, preview, PDF, design-mode and test commands and checks what
 * they leave: objects in the page, the names of dialogs shown, or a file on disk. The tests share
 * one fixture, set up once, whose records are emptied before each test so that positions in them
 * count from that test's own commands. Each test builds its own main window, and those that need a
 * page go through showActive first, because the commands act on the active page window.
 */
#include "projectfixture.h"

#include "Panelwright/app/mainwindow.h"
#include "Panelwright/app/mdichild.h"
#include "Panelwright/editor/tview.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvlinkshape.h"
#include "kernel/view/gvdrawview.h"

#include <QtCore/QProcess>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrintPreviewDialog>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QtTest>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>

// The main window's print, preview, PDF, design-mode and test commands
// reach the active page window's view; they are enabled, not pending.
class tst_PrintCommands : public QObject
{
    Q_OBJECT
    ProjectFixture m_fx;

    // Gives false when the window doesn't become active in time or holds no page window, so
    // callers stop before using a null child.
    static bool showActive(MainWindow &w)
    {
        // A maximized or full-screen state would override the size set next.
        w.setWindowState(Qt::WindowNoState);
        w.resize(1900, 1100);
        w.show();
        w.activateWindow();
        // Shortcuts sent by printCommands fire only in an active window.
        if (!QTest::qWaitForWindowActive(&w))
            return false;
        // The area can hold subwindows with none active; the list is in creation order, so the
        // newest is taken.
        if (!w.MdiArea()->activeSubWindow() && !w.MdiArea()->subWindowList().isEmpty())
            w.MdiArea()->setActiveSubWindow(w.MdiArea()->subWindowList().last());
        return w.MdiArea()->activeSubWindow() != nullptr;
    }

private slots:
    void initTestCase();
    void init();
    void enabled();
    void designModeFollowsThePage();
    void testCommands();
    void printCommands();
};

void tst_PrintCommands::initTestCase()
{
    QVERIFY(m_fx.dir.isValid());
    m_fx.setUp();
    // Set once for all tests, as init leaves it alone: a dialog handed to it ends as cancelled.
    m_fx.other = [](QDialog &) { return int(QDialog::Rejected); };
}

void tst_PrintCommands::init()
{
    m_fx.messages.clear();
    m_fx.shown.clear();
    m_fx.chosenFile.clear();
}

void tst_PrintCommands::enabled()
{
    MainWindow w;
    for (const char *text : {"Print(&P)...", "Print Preview(&v)...", "Export to PDF...", "Design Mode", "&Test1",
                             "&Test2"}) {
        QAction *action = w.Command(QLatin1String(text));
        QVERIFY2(action && action->isEnabled(), text);
        QVERIFY2(!w.PendingCommands().contains(action), text);
    }
}

// The action's check follows the active page's mode; without a page window
// a click changes nothing.
void tst_PrintCommands::designModeFollowsThePage()
{
    MainWindow w;
    QVERIFY(showActive(w));
    TView *view = w.activeMdiChild()->GetView();
    QAction *design = w.Command(QStringLiteral("Design Mode"));
    // The test relies on the page starting in design mode; the first trigger then leaves it and
    // the second returns.
    QVERIFY(design->isCheckable() && design->isChecked());
    design->trigger();
    QVERIFY(!view->GetModel()->IsDesignMode());
    QVERIFY(!design->isChecked());
    design->trigger();
    QVERIFY(view->GetModel()->IsDesignMode());
    QVERIFY(design->isChecked());
    view->GetModel()->SetChanged(0);
    w.MdiArea()->closeAllSubWindows();
    // Deferred deletes wait for an event loop, which isn't running here, so they are delivered by
    // hand; view must not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w.activeMdiChild());
    design->trigger();
    // Triggering flips a checkable action by itself, so still being checked means the command put
    // it back.
    QVERIFY(design->isChecked());
}

// Test2 adds two rectangles, a picture and a connector; Test1 joins the
// two marked rectangles once more.
void tst_PrintCommands::testCommands()
{
    MainWindow w;
    QVERIFY(showActive(w));
    TView *view = w.activeMdiChild()->GetView();
    CGVPage *page = view->GetPage();
    // Serves as count and as index: with 2 objects before, Test2 fills indexes 2 to 5, the
    // rectangles at 2 and 3 and the connector last.
    const int before = int(page->count());
    w.Command(QStringLiteral("&Test2"))->trigger();
    QCOMPARE(int(page->count()), before + 4);
    auto *link = dynamic_cast<CGVLinkShape *>(page->GetObj(page->count() - 1));
    QVERIFY(link);
    QCOMPARE(link->GetLinkStyle(), 3);
    CGVDrawView *kernel = view->GetDrawView();
    kernel->MarkObj(page->GetObj(before), kernel->GetPageViewPvNum(0));
    kernel->MarkObj(page->GetObj(before + 1), kernel->GetPageViewPvNum(0));
    w.Command(QStringLiteral("&Test1"))->trigger();
    QCOMPARE(int(page->count()), before + 5);
    link = dynamic_cast<CGVLinkShape *>(page->GetObj(page->count() - 1));
    QVERIFY(link);
    QCOMPARE(link->GetLinkStyle(), 2);
    QCOMPARE(link->FromNode(), page->GetObj(before));
    QCOMPARE(link->ToNode(), page->GetObj(before + 1));
    view->GetModel()->SetChanged(0);
}

// Ctrl+P opens the print dialog, the preview command its dialog, and
// Ctrl+D writes the page into the chosen PDF file, on one sheet.
void tst_PrintCommands::printCommands()
{
    MainWindow w;
    QVERIFY(showActive(w));
    QTest::keySequence(&w, QKeySequence(QKeySequence::Print));
    // Compares the whole list, so a second dialog would fail too.
    QCOMPARE(m_fx.shown, QStringList{QStringLiteral("QPrintDialog")});
    w.Command(QStringLiteral("Print Preview(&v)..."))->trigger();
    // value() gives an empty string when no second dialog came, failing the comparison instead of
    // reading out of range.
    QCOMPARE(m_fx.shown.value(1), QStringLiteral("QPrintPreviewDialog"));
    // Must be set before the shortcut, since the file dialog is answered with it.
    m_fx.chosenFile = m_fx.dir.filePath(QStringLiteral("page.pdf"));
    QTest::keySequence(&w, QKeySequence(Qt::CTRL + Qt::Key_D));
    QCOMPARE(m_fx.shown.value(2), QStringLiteral("QFileDialog"));
    QVERIFY(QFile::exists(m_fx.chosenFile));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {m_fx.chosenFile});
    // Also false when pdfinfo can't be started, so the test fails without that program.
    QVERIFY(info.waitForFinished(60000));
    QCOMPARE(info.exitCode(), 0);
    // The page on one sheet.
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                              .match(QString::fromLatin1(info.readAllStandardOutput()));
    QVERIFY(pages.hasMatch());
    QCOMPARE(pages.captured(1).toInt(), 1);
    QVERIFY(m_fx.messages.isEmpty());
    w.activeMdiChild()->GetView()->GetModel()->SetChanged(0);
}

QTEST_MAIN(tst_PrintCommands)
#include "tst_printcommands.moc"
