/*
 * Runs the runtime's page handling against real files and widgets. Each test gets a temporary
 * project folder and a fresh main window, and cleanup releases the page manager's single instance
 * so that no page list carries over. Some tests put bare pages straight into the manager's list,
 * others save small page files and have the window open them by name. What happened is read back
 * from the manager's list, the open list, the back stack, the visibility of the widgets and the
 * messages caught by a hook.
 */
#include "Vantor/app/graphpage.h"
#include "Vantor/app/graphpagemanager.h"
#include "Vantor/app/mainwindow.h"
#include "Vantor/core/hmiopenlist.h"
#include "Vantor/core/lindreltime.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/shapes/gvtextshape.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include "Vantor/core/userobj.h"
#include "Vantor/core/workspaceobj.h"
#include "projectfixture.h"

#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

using namespace Fixture;

// The page manager's list and the main window's page opening, switching,
// history and closing, on page files in a project folder of the test.
class tst_GraphPageManager : public QObject
{
    Q_OBJECT
private:
    MainWindow *m_window = nullptr;
    QTemporaryDir *m_dir = nullptr;
    // Texts of the message boxes raised since init(). The hook installed there appends to it, so
    // an empty list means nothing was reported to the operator.
    QStringList m_messages;
    // Asks for the instance on each call instead of keeping a pointer, since cleanup() releases it
    // and a kept pointer would dangle in the next test.
    GraphPageManager *manager() { return GraphPageManager::getInstance(); }

    // A page as the runtime's pages are: hidden when another opens, with the
    // "Cycle" tag's value as the caption of "CycleText" and a back button.
    void copyPage(const QString &name)
    {
        CGVDataModel model;
        CGVPage *page = model.AllocPage(0);
        page->SetSize(GVPSize(800, 600));
        // The stored name is the same whatever the file is called. Tests find these pages as
        // "Main" or "Alarm", so the id comes from the file name and not from here.
        page->SetName(QStringLiteral("Page2"));
        page->m_bCloseOnOtherOpen = 1;
        model.InsertPage(page);
        // Makes a text shape of the given kind and puts it on the page. The cast is unchecked, so
        // only kinds that MakeNewObject() builds as text shapes may be passed.
        auto add = [&](int kind, const GVPRect &rect, const QString &key) {
            auto *shape = static_cast<CGVTextShape *>(PVDraw()->MakeNewObject(100, quint16(kind), page, nullptr));
            shape->NbcSetLogicRect(rect);
            shape->SetKeyId1(key);
            page->InsertObject(shape);
            return shape;
        };
        CGVTextShape *value = add(17, GVPRect(60, 140, 260, 190), QStringLiteral("CycleText"));
        value->NbcSetText(QStringLiteral("0"));
        value->SetMaxValue(25);
        value->PutPropStringValue(P_ID_VALUE_CONDITION, QStringLiteral("Cycle"));
        QStringList bands;
        // One band per whole number, joined by '@' below. For i = 12 the entry is
        // "11.5,12.49$W_T,0,12", so a value of 12 falls in that band and gets the caption "12".
        for (int i = 0; i <= 25; ++i)
            bands.append(QStringLiteral("%1,%2$W_T,0,%3").arg(i - 0.5).arg(i + 0.49).arg(i));
        value->SetValueChangeScript(bands.join(QLatin1Char('@')));
        CGVTextShape *back = add(3, GVPRect(60, 480, 260, 540), QStringLiteral("ButtonBack"));
        back->NbcSetText(QStringLiteral("Back"));
        back->PutPropStringValue(P_SHAPE_ONUP_EXP, QStringLiteral("12,main.pvg"));
        // Needs the "pagefiles" folder that init() makes. A failing QVERIFY in a helper marks the
        // test as failed but returns only from the helper, so the caller runs on.
        QVERIFY(model.SaveDocument(m_dir->filePath(QStringLiteral("pagefiles/") + name)));
    }
    // A page that stays open when another opens, filled with its colour and
    // with one button opening `target`.
    void navigationPage(const QString &name, quint32 colour, const QString &target)
    {
        CGVDataModel model;
        CGVPage *page = model.AllocPage(0);
        page->SetSize(GVPSize(400, 300));
        // Unlike copyPage(), the close-on-other-open flag is left alone here. That lets two such
        // pages be visible at once, so that only their stacking decides which one is seen.
        page->SetName(name);
        model.InsertPage(page);
        auto *back = static_cast<CGVTextShape *>(PVDraw()->MakeNewObject(100, 3, page, nullptr));
        // The button covers the whole page, so a press anywhere hits it and the colour of any
        // point within it tells which page is in front.
        back->NbcSetLogicRect(GVPRect(0, 0, 400, 300));
        back->SetBkColor(GVPColor(colour));
        back->PutPropStringValue(P_SHAPE_ONUP_EXP, QStringLiteral("12,") + target);
        page->InsertObject(back);
        QVERIFY(model.SaveDocument(m_dir->filePath(QStringLiteral("pagefiles/") + name + QStringLiteral(".pvg"))));
    }
    // The page the operator sees at a point of the main window.
    GraphPage *pageInFront(const QPoint &p)
    {
        // childAt() gives the innermost child at the point, which may lie inside a page, so the
        // search climbs the parents until it meets a page. It ends in null if there is none.
        for (QWidget *w = m_window->childAt(p); w; w = w->parentWidget())
            if (auto *page = qobject_cast<GraphPage *>(w))
                return page;
        return nullptr;
    }
    static void press(GraphPage *page, const QPoint &p)
    {
        // Both halves are needed, because the buttons carry their action in the P_SHAPE_ONUP_EXP
        // property. The point is in the page's own coordinates.
        QTest::mousePress(page, Qt::LeftButton, {}, p);
        QTest::mouseRelease(page, Qt::LeftButton, {}, p);
    }
    void writeFile(const QString &name, const QByteArray &data)
    {
        // The name is relative to the project folder, so page files need the "pagefiles/" prefix.
        // QFile closes when it goes out of scope, so the content is on disk when the helper
        // returns.
        QFile file(m_dir->filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(data);
    }
    // Lists a page without any file behind it: id "A" gets the file name "A.pvg", which
    // HideAllFocus() is later given.
    GraphPage *listedPage(const QString &id, bool visible, bool closeOnOther = false)
    {
        auto *page = new GraphPage;
        page->setGraphPageId(id);
        page->setFileName(id + QStringLiteral(".pvg"));
        // Selects a page first, because the next line dereferences GetCurPage() to set the flag.
        page->SwitchPage(0);
        page->GetCurPage()->m_bCloseOnOtherOpen = closeOnOther ? 1 : 0;
        page->setVisible(visible);
        manager()->addGraphPage(page);
        return page;
    }

private slots:
    // Qt Test calls this before each test function and, where there is a data table, before each
    // of its rows.
    void init()
    {
        m_dir = new QTemporaryDir;
        QDir(m_dir->path()).mkpath(QStringLiteral("pagefiles"));
        writeFile(QStringLiteral("main.dat"), "demo.dcp\n");
        // Static state shared by the whole process. It is set before the window works out its
        // paths in GetAppPath(), and cleanup() clears it again.
        LindrelTime::m_sProjectPath = m_dir->path();
        m_window = new MainWindow;
        m_window->GetAppPath();
        m_messages.clear();
        // Answers Yes without showing anything. A real modal box would wait for a click and stall
        // the run.
        GVSetMessageBoxHook([this](const QString &text, int) {
            m_messages.append(text);
            return int(QMessageBox::Yes);
        });
    }
    void cleanup()
    {
        // The hook captures this object, so it must not stay installed. The pages are then
        // unloaded while the window and the manager's instance still exist, the instance is
        // released, and the window goes last.
        GVSetMessageBoxHook(GVMessageBoxHook());
        m_window->unLoadGraphPages();
        GraphPageManager::releaseInstance();
        delete m_window;
        m_window = nullptr;
        LindrelTime::m_sProjectPath.clear();
        // Deleting the QTemporaryDir also removes the folder with the page files the test wrote.
        delete m_dir;
        m_dir = nullptr;
    }

    void idsAreCaseSensitive()
    {
        GraphPage *main = listedPage(QStringLiteral("Main"), true);
        QCOMPARE(manager()->getGraphPageById(QStringLiteral("Main")), main);
        QVERIFY(!manager()->getGraphPageById(QStringLiteral("main")));
        QCOMPARE(manager()->getIndexByGraphPage(main), 0);
        // A page that is not listed has index -1, and null is treated as such a page.
        QCOMPARE(manager()->getIndexByGraphPage(nullptr), -1);
    }

    void addedTwiceListedTwice()
    {
        GraphPage *a = listedPage(QStringLiteral("A"), true);
        GraphPage *b = listedPage(QStringLiteral("B"), true);
        manager()->addGraphPage(a);
        QCOMPARE(manager()->getGraphPageList(), (QList<GraphPage *>{ a, b, a }));
        // Removal takes out one entry, the first match: { a, b, a } becomes { b, a }, not { b }.
        manager()->removeGraphPage(a);
        QCOMPARE(manager()->getGraphPageList(), (QList<GraphPage *>{ b, a }));
        // Removing a page that was never added must leave the list as it is.
        GraphPage stray;
        manager()->removeGraphPage(&stray);
        QCOMPARE(manager()->getGraphPageList().size(), 2);
        manager()->removeGraphPage(a);
    }

    void updateSkipsHiddenPages()
    {
        // The tag is added before InitParser() runs, so that the name "level" is there when the
        // shapes' expressions are evaluated.
        addTag(m_window->Project(), QStringLiteral("level"), Double, 4)->m_dInitValue = 4;
        m_window->InitParser();
        GraphPage *shown = listedPage(QStringLiteral("Shown"), true);
        GraphPage *hidden = listedPage(QStringLiteral("Hidden"), false);
        for (GraphPage *page : { shown, hidden }) {
            auto *shape = new CGVDrawShape;
            // Both shapes get the same expression, so the visibility of their pages is the only
            // difference between them.
            shape->PutPropStringValue(1544, QStringLiteral("level"));
            page->GetCurPage()->InsertObject(shape);
        }
        manager()->UpdateAllPages();
        QCOMPARE(shown->GetCurPage()->GetObj(0)->GetCurrentValue(), 4.0);
        // 0 is what a shape holds when no update has reached it, against 4 on the visible page.
        QCOMPARE(hidden->GetCurPage()->GetObj(0)->GetCurrentValue(), 0.0);
    }

    void hideAllFocusSparesTheGivenPage()
    {
        GraphPage *a = listedPage(QStringLiteral("A"), true);
        GraphPage *b = listedPage(QStringLiteral("B"), true);
        a->GetCurPage()->m_bCloseOnFocusLoss = 1;
        b->GetCurPage()->m_bCloseOnFocusLoss = 1;
        // The argument is a file name, not an id. Both pages carry the focus-loss flag and are
        // visible, so only the name spares the first.
        manager()->HideAllFocus(QStringLiteral("A.pvg"));
        QVERIFY(a->isVisible());
        QVERIFY(!b->isVisible());
    }

    void hideAllNeeds_data()
    {
        QTest::addColumn<bool>("resident");
        QTest::newRow("pages kept in memory") << true;
        QTest::newRow("pages not kept") << false;
    }
    void hideAllNeeds()
    {
        QFETCH(bool, resident);
        // Decides what closing means: a kept page is hidden and stays listed, any other is deleted
        // and leaves the list.
        m_window->Project()->m_bKeepPages = resident;
        GraphPage *closing = listedPage(QStringLiteral("Closing"), true, true);
        // QPointer turns null when the page is deleted, so the test can tell deletion from hiding
        // without touching freed memory.
        QPointer<GraphPage> guard(closing);
        // Listed without the close-on-other-open flag, so it must stay visible in both rows.
        GraphPage *kept = listedPage(QStringLiteral("Kept"), true);
        manager()->HideAllNeeds();
        QVERIFY(kept->isVisible());
        if (resident) {
            QVERIFY(guard);
            QVERIFY(!closing->isVisible());
            QCOMPARE(manager()->getGraphPageList().size(), 2);
        } else {
            // The page has to be gone by the time HideAllNeeds() returns, as no event loop is run
            // here for a deferred deletion.
            QVERIFY(!guard);
            QCOMPARE(manager()->getGraphPageList(), (QList<GraphPage *>{ kept }));
        }
    }

    void openMultiPagesSkipsOtherFiles()
    {
        copyPage(QStringLiteral("Main.pvg"));
        // The upper-case extension must be accepted too, and is cut off to give the id "Alarm".
        copyPage(QStringLiteral("Alarm.PVG"));
        writeFile(QStringLiteral("pagefiles/readme.txt"), "text");
        // Names are separated by '|'. The text file does exist, so it is passed over for its
        // extension and not for being missing, and that without a message.
        m_window->openMultiPages(QStringLiteral("Main.pvg|Alarm.PVG|readme.txt"));
        QVERIFY(manager()->getGraphPageById(QStringLiteral("Main")));
        QVERIFY(manager()->getGraphPageById(QStringLiteral("Alarm")));
        QCOMPARE(manager()->getGraphPageList().size(), 2);
        QCOMPARE(int(m_window->OpenList()->Count()), 2);
        QVERIFY(m_messages.isEmpty());
        GraphPage *main = manager()->getGraphPageById(QStringLiteral("Main"));
        // The size is the one saved in the page file, placed at the window's origin.
        QCOMPARE(main->geometry(), QRect(0, 0, 800, 600));
        QCOMPARE(main->getFileName(), QStringLiteral("Main.pvg"));
        QVERIFY(main->TimerRunning(1));
        // Opening a page from its file does not make it current. Opening one that is already
        // listed does, as the next step shows.
        QVERIFY(!m_window->CurrentGraphPage());

        // Opening again only shows it, makes it current and adds no history.
        main->hide();
        m_window->openGraphPage(QStringLiteral("Main.pvg"));
        QVERIFY(main->isVisible());
        QCOMPARE(m_window->CurrentGraphPage(), main);
        QCOMPARE(int(m_window->OpenList()->Count()), 2);
        QCOMPARE(manager()->getGraphPageList().size(), 2);
    }

    // Pages that stay open when another opens: the page the operator goes
    // to by a button, a switch or back comes in front of the one he leaves.
    void pageThatBecomesCurrentIsInFront()
    {
        // Each page's button opens the other page, so the test can go back and forth by pressing
        // the same spot.
        navigationPage(QStringLiteral("Main"), 0x2E75B6, QStringLiteral("Trends.pvg"));
        navigationPage(QStringLiteral("Trends"), 0x375623, QStringLiteral("Main.pvg"));
        // Window and pages have the same size, so the spot (200, 150) is the middle of each of
        // them and serves as both window and page coordinates.
        m_window->resize(400, 300);
        m_window->show();
        m_window->openMultiPages(QStringLiteral("Main.pvg"));
        GraphPage *main = manager()->getGraphPageById(QStringLiteral("Main"));
        QVERIFY(main);
        const QPoint spot(200, 150);
        QCOMPARE(pageInFront(spot), main);
        press(main, spot);
        GraphPage *trends = manager()->getGraphPageById(QStringLiteral("Trends"));
        QVERIFY(trends);
        // Main has not been hidden, so Trends can be seen only because it was raised above it.
        QVERIFY(main->isVisible());
        QCOMPARE(pageInFront(spot), trends);
        // Checks what is painted as well, since the order of the widgets alone would not show a
        // page that failed to draw.
        QCOMPARE(m_window->grab().toImage().pixelColor(spot), QColor(0x375623));

        // Back to the open overview by its button.
        press(trends, spot);
        QCOMPARE(m_window->CurrentGraphPage(), main);
        QCOMPARE(pageInFront(spot), main);
        QCOMPARE(m_window->grab().toImage().pixelColor(spot), QColor(0x2E75B6));

        // Given as an id, without extension. The switch puts the page being left on the back
        // stack, which is where returnGraphPage() finds Main again.
        m_window->switchGraphPage(QStringLiteral("Trends"));
        QCOMPARE(m_window->CurrentGraphPage(), trends);
        QCOMPARE(pageInFront(spot), trends);
        m_window->returnGraphPage();
        QCOMPARE(m_window->CurrentGraphPage(), main);
        QCOMPARE(pageInFront(spot), main);
        QCOMPARE(m_window->grab().toImage().pixelColor(spot), QColor(0x2E75B6));
    }

    void missingAndUnreadablePages_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("says");
        QTest::newRow("missing") << QStringLiteral("Nope.pvg") << QByteArray()
                                 << QStringLiteral("Nope.pvg does not exist, please check and try again!");
        QTest::newRow("unreadable") << QStringLiteral("Broken.pvg") << QByteArray("garbage, not a page")
                                    << QStringLiteral("Broken.pvg cannot be read: the page file is damaged");
        QTest::newRow("empty file") << QStringLiteral("Empty.pvg") << QByteArray("")
                                    << QStringLiteral("Empty.pvg cannot be read: the page file is damaged");
    }
    void missingAndUnreadablePages()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, says);
        // Tests for null and not for empty: QByteArray() means that no file is written, while
        // QByteArray("") is empty but not null and gives a file of zero bytes.
        if (!content.isNull())
            writeFile(QStringLiteral("pagefiles/") + name, content);
        // Counted before the call, so that events logged earlier do not matter.
        const int events = m_window->Events().size();
        m_window->openGraphPage(name);
        QCOMPARE(m_messages.size(), 1);
        // Only the start and the end of the text are fixed; what stands between them is not
        // compared.
        QVERIFY(m_messages.first().startsWith(QStringLiteral("The main screen:")));
        QVERIFY2(m_messages.first().endsWith(says), qPrintable(m_messages.first()));
        QVERIFY(manager()->getGraphPageList().isEmpty());
        QCOMPARE(int(m_window->OpenList()->Count()), 0);
        // An unreadable file is logged as one event besides its message, a missing one brings the
        // message alone.
        QCOMPARE(m_window->Events().size(), events + (content.isNull() ? 0 : 1));
        // A failed load must not leave a half-made page behind as a child of the window.
        QCOMPARE(m_window->findChildren<GraphPage *>().size(), 0);
    }

    void switchAndReturn()
    {
        copyPage(QStringLiteral("Main.pvg"));
        m_window->openGraphPage(QStringLiteral("Main.pvg"));
        GraphPage *main = manager()->getGraphPageById(QStringLiteral("Main"));
        // Right after start-up there is no current page: null goes on the stack.
        m_window->switchGraphPage(QStringLiteral("Main"));
        QCOMPARE(m_window->BackPages(), (QVector<GraphPage *>{ nullptr }));
        QCOMPARE(m_window->CurrentGraphPage(), main);
        // Taking null off the stack hides the page being left but keeps it as the current one, as
        // there is no other to take its place.
        m_window->returnGraphPage();
        QVERIFY(!main->isVisible());
        QCOMPARE(m_window->CurrentGraphPage(), main);
        QVERIFY(m_window->BackPages().isEmpty());

        // Switching to a page not open opens it.
        copyPage(QStringLiteral("Other.pvg"));
        m_window->switchGraphPage(QStringLiteral("Other.pvg"));
        QVERIFY(manager()->getGraphPageById(QStringLiteral("Other")));
    }

    void closePageByPath_data()
    {
        QTest::addColumn<bool>("resident");
        QTest::newRow("resident hides") << true;
        QTest::newRow("not resident deletes") << false;
    }
    void closePageByPath()
    {
        QFETCH(bool, resident);
        m_window->Project()->m_bKeepPages = resident;
        copyPage(QStringLiteral("Main.pvg"));
        m_window->openGraphPage(QStringLiteral("Main.pvg"));
        // Needed because openGraphPage() alone leaves no current page. Without this step the check
        // below that closing clears the current page would prove nothing.
        m_window->switchGraphPage(QStringLiteral("Main"));
        QPointer<GraphPage> main = manager()->getGraphPageById(QStringLiteral("Main"));
        // The path includes the folder, while the page's own file name is just "Main.pvg"; closing
        // must match the two.
        m_window->closePage(QStringLiteral("pagefiles/Main.pvg"));
        if (resident) {
            QVERIFY(main);
            QVERIFY(!main->isVisible());
        } else {
            // Deleting the page must also clear the window's current page and the manager's entry,
            // or both would point to freed memory.
            QVERIFY(!main);
            QVERIFY(!m_window->CurrentGraphPage());
            QVERIFY(manager()->getGraphPageList().isEmpty());
        }
    }

    void redrawTickUpdatesVisiblePages()
    {
        copyPage(QStringLiteral("Main.pvg"));
        // The same name that copyPage() stores as the value condition of "CycleText".
        addTag(m_window->Project(), QStringLiteral("Cycle"), Double, 12)->m_dInitValue = 12;
        m_window->InitParser();
        m_window->openGraphPage(QStringLiteral("Main.pvg"));
        GraphPage *main = manager()->getGraphPageById(QStringLiteral("Main"));
        CGVDrawShape *value = main->GetCurPage()->FindShapeWithKey1(QStringLiteral("CycleText"));
        QVERIFY(value);
        // Calls the tick directly instead of waiting for a timer, so the result does not depend on
        // timing.
        m_window->redrawTimeout();
        QCOMPARE(value->GetCurrentValue(), 12.0);
        // The caption was saved as "0", so "12" shows that the condition and the bands survived
        // saving and loading.
        QCOMPARE(value->GetObjectCaption(), QStringLiteral("12"));
    }

    // Pages preloaded hidden from a list; opening one later shows the same
    // widget, and the list never becomes the project path.
    void loadGraphPagesPreloadsHidden()
    {
        copyPage(QStringLiteral("Main.pvg"));
        copyPage(QStringLiteral("Alarm.pvg"));
        // Static, so it outlives the window and is cleared at the end of the test. The known value
        // shows whether loading the list overwrites it.
        MainWindow::projpath_ = QStringLiteral("project/");
        // The missing name is passed over without a message, whereas openGraphPage() reports one.
        m_window->loadGraphPages(QStringLiteral("Main.pvg|Missing.pvg|Alarm.pvg"));
        QCOMPARE(MainWindow::projpath_, QStringLiteral("project/"));
        QCOMPARE(manager()->getGraphPageList().size(), 2);
        GraphPage *main = manager()->getGraphPageById(QStringLiteral("Main"));
        QVERIFY(main);
        QVERIFY(!main->isVisible());
        QCOMPARE(main->geometry(), QRect(0, 0, 800, 600));
        QVERIFY(m_window->isGraphPageOpen(QStringLiteral("Alarm.pvg")));
        QVERIFY(!m_window->isGraphPageOpen(QStringLiteral("Missing.pvg")));
        // A preloaded page already counts for isGraphPageOpen() but is not yet in the open list.
        QCOMPARE(int(m_window->OpenList()->Count()), 0);
        QVERIFY(m_messages.isEmpty());

        m_window->openGraphPage(QStringLiteral("Main.pvg"));
        // One call is enough to make it current here, because the page was already listed.
        QCOMPARE(m_window->CurrentGraphPage(), main);
        QVERIFY(main->isVisible());
        QCOMPARE(manager()->getGraphPageList().size(), 2);
        MainWindow::projpath_.clear();
    }

    void createDocumentRefusesAnOpenFile()
    {
        copyPage(QStringLiteral("Main.pvg"));
        m_window->openGraphPage(QStringLiteral("Main.pvg"));
        QCOMPARE(int(m_window->OpenList()->Count()), 1);
        // A refused page is deleted by createDocument(), so the caller must not use or delete it
        // afterwards; the QPointer makes that visible.
        QPointer<GraphPage> second = new GraphPage(QRectF(), m_window);
        QVERIFY(!m_window->createDocument(second, QStringLiteral("Main.pvg")));
        QCOMPARE(m_messages, QStringList{ QStringLiteral("File is opened!") });
        QVERIFY(second.isNull());
        QVERIFY(!m_window->CurrentGraphPage());
        QCOMPARE(manager()->getGraphPageList().size(), 1);

        auto *other = new GraphPage(QRectF(), m_window);
        other->setFileName(QStringLiteral("Other.pvg"));
        // An accepted page is listed and becomes current at once, unlike one opened through
        // openGraphPage().
        QVERIFY(m_window->createDocument(other, QStringLiteral("Other.pvg")));
        QCOMPARE(m_window->CurrentGraphPage(), other);
        QCOMPARE(manager()->getGraphPageList().size(), 2);
        QCOMPARE(int(m_window->OpenList()->Count()), 2);

        // Works on the current page and uses only the base name of the path, so the file need not
        // exist.
        m_window->updateGraphPageViewInfo(QStringLiteral("/elsewhere/pagefiles/Renamed.pvg"));
        QCOMPARE(other->getGraphPageId(), QStringLiteral("Renamed"));
    }

    // Only "page.element" on the current page counts; the page keeps no
    // elements yet, so no command finds one or changes the page.
    void elementCommandsChangeNothing_data()
    {
        QTest::addColumn<QString>("ref");
        QTest::newRow("two parts") << QStringLiteral("Main.Pump1");
        QTest::newRow("three parts") << QStringLiteral("Main.Pump1.Motor");
        QTest::newRow("one part") << QStringLiteral("Pump1");
        QTest::newRow("other page") << QStringLiteral("Alarm.Pump1");
    }
    void elementCommandsChangeNothing()
    {
        QFETCH(QString, ref);
        // Without a current page nothing is looked up at all.
        QVERIFY(!m_window->FindElement(ref));
        // Without a current page the command must simply return.
        m_window->hideControlElement(ref);
        copyPage(QStringLiteral("Main.pvg"));
        m_window->openGraphPage(QStringLiteral("Main.pvg"));
        m_window->switchGraphPage(QStringLiteral("Main"));
        GraphPage *main = m_window->CurrentGraphPage();
        QVERIFY(main);
        const QRect geometry = main->geometry();
        // Taken after opening, as the state that the commands below must leave alone.
        const int shapes = int(main->GetCurPage()->count());
        // If the move fell through to the page itself, the comparison of its geometry below would
        // catch it.
        m_window->moveControlElement(ref, 10, 20);
        m_window->hideControlElement(ref);
        m_window->showControlElement(ref);
        m_window->disableElement(ref);
        m_window->enableElement(ref);
        m_window->startBlinkElement(ref);
        m_window->stopBlinkElement(ref);
        QVERIFY(!m_window->FindElement(ref));
        QCOMPARE(main->geometry(), geometry);
        QVERIFY(main->isVisible());
        QCOMPARE(int(main->GetCurPage()->count()), shapes);
        QCOMPARE(m_window->CurrentGraphPage(), main);
    }

    // A user allowed only another page logs on from the shown page's own
    // menu: that page gives way to the user's page, and goes only once its
    // menu has returned.
    void logonFromThePagesMenuReplacesIt()
    {
        // Makes the page that gives way be deleted and not just hidden, so that the moment of its
        // deletion can be checked.
        m_window->Project()->m_bKeepPages = false;
        CUserObj *viewer = addUser(m_window->Project(), QStringLiteral("Viewer"), QStringLiteral("viewer"));
        viewer->m_nRestrictPages = 1;
        viewer->m_strAllowPages = QStringLiteral("Other.pvg");
        copyPage(QStringLiteral("Main.pvg"));
        copyPage(QStringLiteral("Other.pvg"));
        m_window->openGraphPage(QStringLiteral("Main.pvg"));
        QPointer<GraphPage> main = manager()->getGraphPageById(QStringLiteral("Main"));
        QVERIFY(main && main->isVisible());

        // Queued before the right click, because that click does not return until the menu closes.
        // The timer fires inside the menu's own event loop.
        QTimer::singleShot(0, this, [] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QAction *logon = nullptr;
            for (QAction *action : menu->actions())
                if (action->text() == QStringLiteral("登录..."))
                    logon = action;
            QVERIFY(logon);
            // Nested for the same reason: the click on the menu entry blocks in the logon dialog,
            // and this runs inside the dialog's loop.
            QTimer::singleShot(0, [] {
                auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("comboName"));
                // Selects whatever name is already in the field, so that typing replaces it.
                combo->lineEdit()->selectAll();
                QTest::keyClicks(combo->lineEdit(), QStringLiteral("Viewer"));
                QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("editPass")), QStringLiteral("viewer"));
                QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
            });
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(logon).center());
        });
        // Returns only when the menu and the logon dialog have both closed, so the checks below
        // see the finished logon.
        QTest::mouseClick(main, Qt::RightButton, {}, QPoint(400, 300));
        QCOMPARE(m_window->CurrentUser(), viewer);
        GraphPage *other = manager()->getGraphPageById(QStringLiteral("Other"));
        QVERIFY(other && other->isVisible());
        // The page is already off the manager's list while its widget still exists, hidden.
        QVERIFY(!manager()->getGraphPageById(QStringLiteral("Main")));
        QVERIFY(main && !main->isVisible());
        // Lets the event loop run until the deletion takes place. Deleting the page any earlier
        // would destroy a widget whose menu handling is still on the call stack.
        QTRY_VERIFY(!main);
        QVERIFY(m_messages.isEmpty());
    }
};

QTEST_MAIN(tst_GraphPageManager)
#include "tst_graphpagemanager.moc"
