/*
 * Drives two File menu entries of a real main window and checks the files they leave on disk. A
 * URL handler installed for the whole run catches the file addresses that would otherwise go to
 * the desktop, while the fixture's dialog callback fills in and accepts the export dialog. The
 * test adds a rectangle to the active page, exports it, previews it, then closes the page windows
 * and expects both entries to turn off. The recorded lists are emptied between steps, so each
 * check sees one command's results.
 */
#include "projectfixture.h"

#include "Panelwright/app/mainwindow.h"
#include "Panelwright/app/mdichild.h"
#include "Panelwright/dialogs/chmiexporthtmldlg.h"
#include "Panelwright/editor/tview.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvrectshape.h"
#include "tests/peerrequired.h"

#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

namespace {

// Records what the designer hands to the desktop to open.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> m_opened;
public slots:
    void open(const QUrl &url) { m_opened << url; }
};

} // namespace

// The File menu's HTML export and web preview on the real main window: both
// follow the page windows, run on the active page and open their result.
class tst_HtmlExportCommand : public QObject
{
    Q_OBJECT
    ProjectFixture m_fx;
    UrlRecorder m_urls;

    // Matches the visible text exactly, including the mnemonic's ampersand and trailing dots, so a
    // renamed entry gives null and the caller has to check for it.
    static QAction *fileEntry(MainWindow &w, const QString &text)
    {
        for (QAction *menu : w.menuBar()->actions()) {
            if (menu->text() != QLatin1String("&File") || !menu->menu())
                continue;
            for (QAction *action : menu->menu()->actions()) {
                if (action->text() == text)
                    return action;
            }
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        m_fx.setUp();
        // Qt calls the handler by its name, so open must remain a slot taking a QUrl. The
        // registration is global to the process and is undone in cleanupTestCase.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_urls, "open");
    }
    void cleanupTestCase()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        SetHMIDialogHook({});
        GVSetMessageBoxHook({});
    }
    void exportAndPreviewFromMenu();
};

void tst_HtmlExportCommand::exportAndPreviewFromMenu()
{
    GV_REQUIRE_PEER(QFileInfo::exists(TView::HtmlScriptLibrary()), TView::HtmlScriptLibrary() + QStringLiteral(" (libjs-jquery)"),
                    "the exported site and its preview");
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // A shown window may have page windows with none active, and the commands need an active one.
    if (!w.MdiArea()->activeSubWindow() && !w.MdiArea()->subWindowList().isEmpty())
        w.MdiArea()->setActiveSubWindow(w.MdiArea()->subWindowList().last());
    QVERIFY(w.activeMdiChild());
    QAction *html = fileEntry(w, QStringLiteral("Export as Html..."));
    QAction *web = fileEntry(w, QStringLiteral("View the screen in Web"));
    QVERIFY(html && web);
    QVERIFY(html->isEnabled() && web->isEnabled());
    QVERIFY(!w.PendingCommands().contains(html) && !w.PendingCommands().contains(web));

    TView *view = w.activeMdiChild()->GetView();
    CGVPage *page = view->GetPage();
    QVERIFY(page);
    auto *rect = new CGVRectShape(GVPRect(10, 10, 60, 40));
    rect->SetModel(view->GetModel());
    page->InsertObject(rect, 0xFFFF);
    const QString folder = m_fx.dir.filePath(QStringLiteral("html"));
    // Any dialog other than the export one is rejected. The folder is captured by value, so the
    // callback doesn't depend on the local variable.
    m_fx.other = [folder](QDialog &dialog) {
        auto *exportDialog = qobject_cast<CHMIExportHtmlDlg *>(&dialog);
        if (!exportDialog)
            return int(QDialog::Rejected);
        exportDialog->editPath->setText(folder);
        return int(QDialog::Accepted);
    };
    m_fx.shown.clear();
    m_fx.messages.clear();
    html->trigger();
    QCOMPARE(m_fx.shown, QStringList{QStringLiteral("CHMIExportHtmlDlg")});
    QCOMPARE(m_fx.messages, QStringList{QStringLiteral("Finished!")});
    const QString index = folder + QStringLiteral("/ORVVisio1.html");
    QCOMPARE(m_urls.m_opened, QList<QUrl>{QUrl::fromLocalFile(index)});
    // A missing or unreadable picture loads as a null image of size 0 by 0, so the size check
    // catches that too.
    const QImage picture(folder + QStringLiteral("/ORVVisio1/ORVVisio1_Page-1.png"));
    QCOMPARE(picture.size(), QSize(page->GetWdt(), page->GetHgt()));

    // The export left one URL here; kept, it would make the count 2 and put the exported index at
    // position 0.
    m_urls.m_opened.clear();
    web->trigger();
    QCOMPARE(m_urls.m_opened.size(), 1);
    QVERIFY(m_urls.m_opened.at(0).toLocalFile().endsWith(QLatin1String("/orvpreview.html")));
    QFile preview(m_urls.m_opened.at(0).toLocalFile());
    QVERIFY(preview.open(QIODevice::ReadOnly));
    QVERIFY(preview.readAll().contains("<svg"));

    // Without a page window both go off.
    view->GetModel()->SetChanged(0);
    w.MdiArea()->closeAllSubWindows();
    // Deletions queued with deleteLater are carried out now, without waiting for the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY(!html->isEnabled());
    QVERIFY(!web->isEnabled());
    m_fx.other = nullptr;
}

QTEST_MAIN(tst_HtmlExportCommand)
#include "tst_htmlexportcommand.moc"
