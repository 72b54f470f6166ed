/*
 * Drives a real MainWindow through key presses, menu actions and direct calls, then checks window
 * titles, model flags and the bytes of saved files. Two hooks installed once in initTestCase()
 * stand in for the user: one records message texts and returns a preset button, the other answers
 * file choosers and the page settings dialog. Tests steer both hooks by setting members before the
 * command that opens the dialog. init() puts those members back before a test or data row runs.
 * The temporary folder and the page numbering carry over from one test to the next, so order and
 * file names matter.
 */
#include "Panelwright/app/mainwindow.h"
#include "Panelwright/app/mdichild.h"
#include "Panelwright/dialogs/cgvpagesetdlg.h"
#include "Panelwright/editor/diagramscene.h"
#include "Panelwright/editor/tview.h"
#include "Panelwright/forms/ui_cgvpagesetdlg.h"
#include "Panelwright/panels/colors/colorbutton.h"
#include "Panelwright/panels/diatreewidget.h"
#include "Vantor/history/issuesdock.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/view/gvdrawview.h"
#include "kernel/shapes/gvtextshape.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "shapes/hmi/gvhmishapes.h"

#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QLabel>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStatusBar>

// The designer's main window as a user drives it: keys and menu commands on
// the real window; file choosers, dialogs and message boxes answered
// through the one dialog runner and the message-box hook.
class tst_DesignerWindow : public QObject
{
    Q_OBJECT

private:
    // One folder for the whole run, removed with the test object. Tests leave their files behind,
    // so a new test needs names of its own; a leftover "Tank.pvg", for example, would break
    // baseNameDropsOnlyLastPvg().
    QTemporaryDir m_dir;
    // Texts in the order the boxes came up; the size doubles as the count of questions and errors
    // since init() or the last clear().
    QStringList m_messages;
    int m_answer = QMessageBox::Yes;
    QString m_chosenFile; // empty: the chooser is cancelled
    // Plays the user inside the page settings dialog and returns the dialog's result code. While
    // it is empty the dialog is rejected.
    std::function<int(CGVPageSetDlg &)> m_pageSet;

    // A page file made by the kernel alone: one page with two rectangles.
    QString makePage(const QString &name, quint32 background = 0xFFFFFF)
    {
        const QString path = m_dir.filePath(name);
        CGVDataModel model;
        auto *page = new CGVPage(&model, 0);
        page->SetSize(GVPSize(800, 480));
        // The page has this name whatever the file is called, so a window that shows "Boiler.pvg"
        // took its title from the file and not from the page.
        page->SetName(QStringLiteral("Main"));
        page->SetBackColor(GVPColor(background));
        model.InsertPage(page);
        const QList<QPair<GVPRect, quint32>> shapes = {{GVPRect(100, 100, 300, 200), 0xFF0000},
                                                       {GVPRect(400, 250, 700, 400), 0x0000FF}};
        for (const auto &s : shapes) {
            // The cast is unchecked: these two arguments must go on producing a CGVTextShape, or
            // the calls below act on the wrong type.
            auto *shape = static_cast<CGVTextShape *>(PVDraw()->MakeNewObject(100, 3, page, nullptr));
            shape->NbcSetLogicRect(s.first);
            shape->SetBkColor(GVPColor(s.second));
            page->InsertObject(shape);
        }
        if (!model.SaveDocument(path))
            return QString();
        return path;
    }

    // A file that can't be opened gives an empty array, the same as an empty file, so equality
    // alone does not prove that a file was written.
    static QByteArray bytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Titles come back raw, with Qt's "[*]" placeholder still in them, and in creation order, the
    // default of subWindowList(). Comparisons against a fixed list depend on that order.
    static QStringList titles(MainWindow &w)
    {
        QStringList list;
        for (QMdiSubWindow *s : w.MdiArea()->subWindowList())
            list << s->windowTitle();
        return list;
    }

    // Commands act on the active page window: the window is shown and active.
    static bool showActive(MainWindow &w)
    {
        w.show();
        w.activateWindow();
        // Waits for the window system, up to Qt's default timeout. Shortcuts sent to an inactive
        // window would not fire, hence the bool that callers wrap in QVERIFY; a QVERIFY in here
        // would leave just this helper.
        if (!QTest::qWaitForWindowActive(&w))
            return false;
        // The user clicks into the page window.
        if (!w.MdiArea()->activeSubWindow() && !w.MdiArea()->subWindowList().isEmpty())
            w.MdiArea()->setActiveSubWindow(w.MdiArea()->subWindowList().last());
        if (!w.MdiArea()->activeSubWindow())
            qWarning() << "no active page window" << w.MdiArea()->subWindowList().size()
                       << w.MdiArea()->subWindowList().last()->isVisible() << QApplication::activeWindow();
        return w.MdiArea()->activeSubWindow() != nullptr;
    }

    // The Window menu's "Close file".
    static QAction *closeFileAction(MainWindow &w)
    {
        // Searches all descendants and compares the exact text. A changed label or an added "&"
        // mnemonic makes the result null.
        for (QAction *action : w.findChildren<QAction *>()) {
            if (action->text() == QStringLiteral("Close file"))
                return action;
        }
        return nullptr;
    }

    void openFile(MainWindow &w, const QString &path)
    {
        // Must be set before the key press: keyClick() delivers the event at once, and the chooser
        // is answered while it is still running. The path stays set afterwards, so a later chooser
        // gets the same answer unless the test changes it.
        m_chosenFile = path;
        QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
    }

private slots:
    // Qt Test runs these slots in declaration order and treats initTestCase(), init() and the
    // _data names specially. startState() has to stay the first test, since it expects the number
    // 1 from a counter that later windows move on.
    void initTestCase();
    void init();
    void startState();
    void ctrlNNumbersOn();
    void openModifySave();
    void baseNameDropsOnlyLastPvg();
    void saveAsThenReopen();
    void closePrompt_data();
    void closePrompt();
    void closingMainWindowClosesPages_data();
    void closingMainWindowClosesPages();
    void pageSettings();
    void pageSettingsCancelChangesNothing();
    void failedSaveKeepsOldFile();
    void unreadableFileOpensNoWindow();
    void statusBarPosition();
};

void tst_DesignerWindow::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // On Unix, QSettings looks for its files under this variable. It is set before the first
    // MainWindow exists, so a run neither reads nor changes the settings of the person running it.
    qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toUtf8());
    QCoreApplication::setOrganizationName(QStringLiteral("OrvaneDraw"));
    QCoreApplication::setApplicationName(QStringLiteral("OrvaneDraw"));
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    GVInit();
    GVHmiRegisterShapes();
    GVControlsRegisterShapes();
    // No box appears on screen. The second argument is ignored, so a test must set m_answer to a
    // button that makes sense for the question it expects.
    GVSetMessageBoxHook([this](const QString &text, int) {
        m_messages << text;
        return m_answer;
    });
    // The type of the dialog decides who answers it. A dialog of another type is rejected, so an
    // unexpected one ends as a cancel instead of blocking the run.
    SetHMIDialogHook([this](QDialog &dialog) {
        if (auto *files = qobject_cast<QFileDialog *>(&dialog)) {
            if (m_chosenFile.isEmpty())
                return int(QDialog::Rejected);
            files->selectFile(m_chosenFile);
            return int(QDialog::Accepted);
        }
        // Calling an empty std::function throws, hence the test before the call.
        if (auto *pageSet = qobject_cast<CGVPageSetDlg *>(&dialog))
            return m_pageSet ? m_pageSet(*pageSet) : int(QDialog::Rejected);
        return int(QDialog::Rejected);
    });
}

// Runs before each test and each data row, so an answer or a lambda left by one cannot reply to a
// dialog in the next.
void tst_DesignerWindow::init()
{
    m_messages.clear();
    m_answer = QMessageBox::Yes;
    m_chosenFile.clear();
    m_pageSet = nullptr;
}

// Runs first: the process's first page window is document1.
void tst_DesignerWindow::startState()
{
    MainWindow w;
    QCOMPARE(theApp(), &w);
    QCOMPARE(w.windowTitle(), QStringLiteral("Orvane Panelwright"));
    // The window has not been shown yet: the maximized state comes from construction alone.
    QVERIFY(w.windowState() & Qt::WindowMaximized);
    QCOMPARE(titles(w), QStringList{QStringLiteral("document1.pvg[*]")});
    MdiChild *child = qobject_cast<MdiChild *>(w.MdiArea()->subWindowList().first());
    QCOMPARE(child->m_strPageName, QStringLiteral("document1"));
    // The default page size. pageSettings() and pageSettingsCancelChangesNothing() also start from
    // this 2000.
    QCOMPARE(child->GetScene()->sceneRect(), QRectF(0, 0, 2000, 2000));
    // isHidden() and not !isVisible(): with the main window itself not shown, isVisible() would be
    // false for every child and prove nothing.
    QVERIFY(w.Issues()->isHidden());
    auto *dock = w.findChild<QDockWidget *>(QStringLiteral("ProjectManagement"));
    QVERIFY(dock);
    QCOMPARE(dock->windowTitle(), QStringLiteral("Project Management"));
    QCOMPARE(w.dockWidgetArea(dock), Qt::LeftDockWidgetArea);
    QCOMPARE(w.ProjectTree()->topLevelItem(0)->text(0), QStringLiteral("Panelwright--"));
    QCOMPARE(w.PositionLabel()->text(), QStringLiteral("X: 0 Y: 0"));
    QVERIFY(!w.UndoAction()->isEnabled());
    QVERIFY(!w.RedoAction()->isEnabled());
    QVERIFY(!w.IsProjectOpen());
    QCOMPARE(w.GetPvgPath(), QStringLiteral("pagefiles/"));
    QCOMPARE(w.GetMediaPath(), QStringLiteral("resfiles/"));
    // In milliseconds: 180000 is three minutes.
    QCOMPARE(w.findChild<QTimer *>(QStringLiteral("autosave"))->interval(), 180000);
}

void tst_DesignerWindow::ctrlNNumbersOn()
{
    MainWindow w;
    QVERIFY(showActive(w));
    // Earlier tests have used up numbers, so the start is read from the title. Without a match
    // captured(1) is empty, toInt() gives 0 and the check below fails.
    const int first = QRegularExpression(QStringLiteral("document(\\d+)")).match(titles(w).first()).captured(1).toInt();
    QVERIFY(first > 0);
    QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
    // If first is 2, the titles run document2, document3, document4, and the window made after
    // closing them all is document5.
    QCOMPARE(titles(w), (QStringList{QStringLiteral("document%1.pvg[*]").arg(first),
                                    QStringLiteral("document%1.pvg[*]").arg(first + 1),
                                    QStringLiteral("document%1.pvg[*]").arg(first + 2)}));
    // Numbers are never reused after a window closes.
    w.MdiArea()->closeAllSubWindows();
    // Closed windows may be waiting in deleteLater(). Sending these events by hand destroys them
    // now, so they are gone from the list before it is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(titles(w), QStringList{QStringLiteral("document%1.pvg[*]").arg(first + 3)});
}

void tst_DesignerWindow::openModifySave()
{
    const QString path = makePage(QStringLiteral("Main.pvg"));
    QVERIFY(!path.isEmpty());
    MainWindow w;
    QVERIFY(showActive(w));
    openFile(w, path);
    MdiChild *child = w.activeMdiChild();
    QVERIFY(child);
    QCOMPARE(child->PageTitle(), QStringLiteral("Main.pvg"));
    QCOMPARE(child->m_strPageName, QStringLiteral("Main"));
    QVERIFY(child->m_bHasFile);
    QCOMPARE(child->GetScene()->sceneRect(), QRectF(0, 0, 800, 480));
    CGVDataModel *model = child->GetView()->GetModel();
    QCOMPARE(child->GetView()->GetPage()->count(), 2UL);
    QVERIFY(!model->IsModified());
    // canonicalFilePath() resolves symbolic links, which a temporary folder may contain, so the
    // plain path could differ from CurrentFile().
    QCOMPARE(w.CurrentFile(), QFileInfo(path).canonicalFilePath());

    // Modified through the page settings: a new title.
    m_pageSet = [](CGVPageSetDlg &dlg) {
        dlg.Form()->editTitle->setText(QStringLiteral("Pumps"));
        // Clicking the real button runs the dialog's own OK handling, and result() then reports
        // what that handling decided.
        QTest::mouseClick(dlg.Form()->btnOK, Qt::LeftButton);
        return dlg.result();
    };
    QVERIFY(w.findChild<QAction *>() != nullptr);
    w.PageSet();
    QVERIFY(model->IsModified());
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!model->IsModified());
    QVERIFY(m_messages.isEmpty());
    // Writing the same model to a second file and comparing bytes shows that Ctrl+S stored the
    // current state, and that two saves of one state come out identical.
    const QString again = m_dir.filePath(QStringLiteral("again.pvg"));
    QVERIFY(model->SaveDocument(again));
    QCOMPARE(bytes(path), bytes(again));
    // A fresh model shares nothing with the window, so the title and the two shapes must come from
    // the disk.
    CGVDataModel reread;
    QVERIFY(reread.OpenDocument(path));
    QCOMPARE(reread.GetPage(0)->m_strTitle, QStringLiteral("Pumps"));
    QCOMPARE(reread.GetPage(0)->count(), 2UL);
}

void tst_DesignerWindow::baseNameDropsOnlyLastPvg()
{
    // The inner dot is the point of the name: cutting at the first dot would give "Tank", cutting
    // off just the last ".pvg" gives "Tank.v2".
    const QString path = makePage(QStringLiteral("Tank.v2.pvg"));
    MainWindow w;
    QVERIFY(showActive(w));
    openFile(w, path);
    MdiChild *child = w.activeMdiChild();
    QVERIFY(child);
    QCOMPARE(child->PageTitle(), QStringLiteral("Tank.v2.pvg"));
    QCOMPARE(child->m_strPageName, QStringLiteral("Tank.v2"));
    // Saving goes back to the same file, never to "Tank.pvg".
    m_pageSet = [](CGVPageSetDlg &dlg) {
        QTest::mouseClick(dlg.Form()->btnOK, Qt::LeftButton);
        return dlg.result();
    };
    w.PageSet();
    w.Save();
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("Tank.pvg"))));
    QVERIFY(!child->GetView()->GetModel()->IsModified());
}

void tst_DesignerWindow::saveAsThenReopen()
{
    const QString path = makePage(QStringLiteral("Boiler.pvg"));
    // Taken before the window opens the file, as the reference for showing that Save As leaves the
    // original alone.
    const QString before = QString::fromLatin1(bytes(path).toHex());
    MainWindow w;
    QVERIFY(showActive(w));
    openFile(w, path);
    MdiChild *child = w.activeMdiChild();
    m_pageSet = [](CGVPageSetDlg &dlg) {
        dlg.Form()->editTitle->setText(QStringLiteral("Hot"));
        QTest::mouseClick(dlg.Form()->btnOK, Qt::LeftButton);
        return dlg.result();
    };
    w.PageSet();
    const QString copy = m_dir.filePath(QStringLiteral("BoilerCopy.pvg"));
    m_chosenFile = copy;
    w.saveAs();
    QVERIFY(QFileInfo::exists(copy));
    QCOMPARE(QString::fromLatin1(bytes(path).toHex()), before);
    // From here the two differ: CurrentFile() names the copy, while the child still belongs to
    // Boiler.pvg.
    QCOMPARE(w.CurrentFile(), QFileInfo(copy).canonicalFilePath());
    // The window keeps its own file: Save writes the old file again.
    QCOMPARE(child->PageTitle(), QStringLiteral("Boiler.pvg"));
    w.Save();
    // Both files now hold the model with the title "Hot": the copy from Save As, the original from
    // the Save just above.
    QCOMPARE(bytes(path), bytes(copy));

    // Reopening that base name activates the open window and loads nothing.
    w.newFile();
    QVERIFY(w.activeMdiChild() != child);
    const int windows = w.MdiArea()->subWindowList().size();
    openFile(w, path);
    QCOMPARE(w.MdiArea()->subWindowList().size(), windows);
    QCOMPARE(w.activeMdiChild(), child);
    // The copy opens in a window of its own.
    openFile(w, copy);
    QCOMPARE(w.MdiArea()->subWindowList().size(), windows + 1);
    QCOMPARE(w.activeMdiChild()->PageTitle(), QStringLiteral("BoilerCopy.pvg"));
    // The title was changed in memory before Save As, so finding it here shows the copy got the
    // edited page.
    QCOMPARE(w.activeMdiChild()->GetView()->GetPage()->m_strTitle, QStringLiteral("Hot"));
}

void tst_DesignerWindow::closePrompt_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("chooseFile");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Save, a file chosen") << int(QMessageBox::Save) << true << true << true;
    QTest::newRow("Save, chooser cancelled") << int(QMessageBox::Save) << false << false << false;
    // A file is on offer but must not be written: after Discard the chooser's answer may not
    // matter. The Cancel row checks the same and also keeps the window open.
    QTest::newRow("Discard") << int(QMessageBox::Discard) << true << true << false;
    QTest::newRow("Cancel") << int(QMessageBox::Cancel) << true << false << false;
}

void tst_DesignerWindow::closePrompt()
{
    QFETCH(int, answer);
    QFETCH(bool, chooseFile);
    QFETCH(bool, closed);
    QFETCH(bool, saved);
    MainWindow w;
    QVERIFY(showActive(w));
    MdiChild *child = w.activeMdiChild();
    QVERIFY(child);
    // Read now, because the window may be destroyed by the time the message is compared.
    const QString name = child->m_strPageName;
    // Unchanged: closes without a question.
    {
        MdiChild *plain = w.createMdiChild();
        plain->newFile();
        QVERIFY(plain->close());
        QVERIFY(m_messages.isEmpty());
    }
    // Marks the model as modified without a real edit, which is enough to bring up the question.
    child->GetView()->GetModel()->SetChanged(1);
    // The row's tag gives each row its own file, such as "prompt-Discard.pvg". Removing it first
    // means that a file found later was written by this row.
    const QString target = m_dir.filePath(QStringLiteral("prompt-%1.pvg").arg(QTest::currentDataTag()).replace(' ', '_'));
    QFile::remove(target);
    m_answer = answer;
    m_chosenFile = chooseFile ? target : QString();
    // Turns null when the window is destroyed. After a close the raw child pointer dangles, which
    // is why the last check runs only if the window was meant to stay.
    QPointer<MdiChild> watched(child);
    // The extra window above may have taken the activation, and "Close file" works on the active
    // one.
    w.MdiArea()->setActiveSubWindow(child);
    closeFileAction(w)->trigger();
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages.first(), QStringLiteral("'%1' has been modified.\nDo you want to save your changes?").arg(name));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(watched.isNull(), closed);
    QCOMPARE(QFileInfo::exists(target), saved);
    if (!closed)
        QVERIFY(child->GetView()->GetModel()->IsModified());
}

void tst_DesignerWindow::closingMainWindowClosesPages_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Discard") << int(QMessageBox::Discard) << true;
    QTest::newRow("Cancel") << int(QMessageBox::Cancel) << false;
}

void tst_DesignerWindow::closingMainWindowClosesPages()
{
    QFETCH(int, answer);
    QFETCH(bool, closes);
    MainWindow w;
    QVERIFY(showActive(w));
    w.newFile();
    w.newFile();
    // Only the middle one of the three windows is modified, so exactly one question is expected
    // below.
    w.MdiArea()->subWindowList().at(1)->findChild<TView *>()->GetModel()->SetChanged(1);
    m_answer = answer;
    QCOMPARE(w.close(), closes);
    QCOMPARE(m_messages.size(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (closes) {
        QVERIFY(w.MdiArea()->subWindowList().isEmpty());
    } else {
        QVERIFY(w.isVisible());
        // Pages without changes may already have closed before the Cancel, so the test asks for
        // some remaining window and not for all three.
        QVERIFY(!w.MdiArea()->subWindowList().isEmpty());
    }
}

void tst_DesignerWindow::pageSettings()
{
    MainWindow w;
    QVERIFY(showActive(w));
    MdiChild *child = w.activeMdiChild();
    TView *view = child->GetView();
    CGVPage *page = view->GetPage();
    // A condition text makes the dialog open with the second timer ticked; unticking it must then
    // empty the text.
    page->m_strTimer2Condition = QStringLiteral("old");
    m_pageSet = [](CGVPageSetDlg &dlg) {
        Ui_CGVPageSetDlg *ui = dlg.Form();
        // What the dialog was given.
        if (ui->spinW->value() != 2000 || ui->showGrid->isChecked() || !ui->checkTimer2->isChecked())
            return int(QDialog::Rejected);
        ui->spinW->setValue(800);
        ui->spinH->setValue(480);
        ui->btnCanvasColor->setColor(QColor(0x33, 0x66, 0x99));
        ui->btnGridColor->setColor(QColor(0x11, 0x22, 0x33));
        ui->gridSnap->click();
        ui->checkTimer2->click(); // unchecked: its condition goes
        ui->time1Edit->setText(QStringLiteral("250"));
        ui->editTitle->setText(QStringLiteral("Overview"));
        // The script editor is a dialog of its own; its result lands here.
        dlg.m_strOpenScript = QStringLiteral("app.log('open');");
        ui->btnOK->click();
        return dlg.result();
    };
    w.PageSet();
    QCOMPARE(page->GetWdt(), 800);
    QCOMPARE(page->GetHgt(), 480);
    QCOMPARE(child->GetScene()->sceneRect(), QRectF(0, 0, 800, 480));
    // Red is the high byte: 0x33, 0x66, 0x99 become 0x336699.
    QCOMPARE(quint32(page->GetBackgroundColor()), 0x336699u);
    QCOMPARE(quint32(view->GetDrawView()->GetGridColor()), 0x112233u);
    QVERIFY(view->GetDrawView()->IsGridSnap());
    // Turning on grid snap must bring the master switch on as well; the second pass below checks
    // the opposite case.
    QVERIFY(view->GetDrawView()->IsSnapEnabled());
    QCOMPARE(page->m_strTimer2Condition, QString());
    QCOMPARE(page->m_nTimer1Period, 250);
    QCOMPARE(page->m_strTitle, QStringLiteral("Overview"));
    QCOMPARE(page->m_strOpenScript, QStringLiteral("app.log('open');"));
    QVERIFY(view->GetModel()->IsModified());
    // The page shows its new colour.
    view->FitInView();
    // Retries until the repaint has happened. (400, 240) is the middle of the 800 by 480 page,
    // which has no shapes, and the grid is not shown, so the pixel is plain background. The mask
    // drops the alpha byte: 0xFF336699 becomes 0x336699.
    QTRY_COMPARE(view->viewport()->grab().toImage().pixelColor(view->mapFromScene(QPointF(400, 240))).rgb() & 0xFFFFFF,
                 0x336699u);

    // Grid, boundary, angle and centre snap off, vertex and guide-line snap on:
    // the master switch goes off.
    m_pageSet = [](CGVPageSetDlg &dlg) {
        Ui_CGVPageSetDlg *ui = dlg.Form();
        for (QCheckBox *box : {ui->gridSnap, ui->BorderSnap, ui->AngleSnap, ui->checkCenterSnap}) {
            // click() also emits clicked(), which setChecked() would not. Since it toggles, the
            // present state is tested first, and the boxes end up right whatever they started as.
            if (box->isChecked())
                box->click();
        }
        for (QCheckBox *box : {ui->checkSpot, ui->checkHelpLine}) {
            if (!box->isChecked())
                box->click();
        }
        QTest::mouseClick(ui->btnOK, Qt::LeftButton);
        return dlg.result();
    };
    w.PageSet();
    QVERIFY(view->GetDrawView()->IsOPntSnap());
    QVERIFY(view->GetDrawView()->IsHlplSnap());
    QVERIFY(!view->GetDrawView()->IsGridSnap());
    QVERIFY(!view->GetDrawView()->IsSnapEnabled());
    // The size was not touched in this second pass, so OK has to hand back the 800 set earlier.
    QCOMPARE(page->GetWdt(), 800);
}

void tst_DesignerWindow::pageSettingsCancelChangesNothing()
{
    MainWindow w;
    QVERIFY(showActive(w));
    MdiChild *child = w.activeMdiChild();
    CGVPage *page = child->GetView()->GetPage();
    m_pageSet = [](CGVPageSetDlg &dlg) {
        dlg.Form()->spinW->setValue(300);
        // One edit sits in a widget and one in a plain member of the dialog; Cancel must keep both
        // from the page.
        dlg.m_strOpenScript = QStringLiteral("x");
        QTest::mouseClick(dlg.Form()->btnCancel, Qt::LeftButton);
        return dlg.result();
    };
    w.PageSet();
    QCOMPARE(page->GetWdt(), 2000);
    QCOMPARE(page->m_strOpenScript, QString());
    QVERIFY(!child->GetView()->GetModel()->IsModified());
}

void tst_DesignerWindow::failedSaveKeepsOldFile()
{
    const QString path = makePage(QStringLiteral("Keep.pvg"));
    const QByteArray before = bytes(path);
    MainWindow w;
    QVERIFY(showActive(w));
    openFile(w, path);
    MdiChild *child = w.activeMdiChild();
    CGVDataModel *model = child->GetView()->GetModel();
    model->SetChanged(1);
    // Save As into a folder that does not exist: reported with path and reason.
    const QString missing = m_dir.filePath(QStringLiteral("no-such-folder/Keep.pvg"));
    m_chosenFile = missing;
    w.saveAs();
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.first().contains(QDir::toNativeSeparators(missing)), qPrintable(m_messages.first()));
    QVERIFY(!model->SaveError().isEmpty());
    QVERIFY(m_messages.first().endsWith(model->SaveError()));
    QVERIFY(model->IsModified());
    // This flag is what Qt turns into the star at "[*]", so the user still sees the page as
    // unsaved.
    QVERIFY(child->isWindowModified());
    QCOMPARE(bytes(path), before);

    // An untitled window whose file cannot be written stays open and modified.
    m_messages.clear();
    w.newFile();
    MdiChild *untitled = w.activeMdiChild();
    const QString title = untitled->windowTitle();
    untitled->GetView()->GetModel()->SetChanged(1);
    m_chosenFile = missing;
    QVERIFY(!untitled->save());
    // A failed save must not take over the chosen name "Keep.pvg".
    QCOMPARE(untitled->windowTitle(), title);
    QVERIFY(title.endsWith(QStringLiteral("[*]")));
    m_answer = QMessageBox::Save;
    // Answering Save runs into the same failing write, and the close has to be refused or the
    // changes would be lost. Discard then closes the window without writing.
    QVERIFY(!untitled->close());
    QVERIFY(untitled->GetView()->GetModel()->IsModified());
    m_answer = QMessageBox::Discard;
    QVERIFY(untitled->close());
}

void tst_DesignerWindow::unreadableFileOpensNoWindow()
{
    const QString path = m_dir.filePath(QStringLiteral("Broken.pvg"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The file exists and can be read, so the failure has to come from its contents and not from
    // opening it.
    f.write(QByteArray(64, 'x'));
    f.close();
    MainWindow w;
    QVERIFY(showActive(w));
    const int windows = w.MdiArea()->subWindowList().size();
    openFile(w, path);
    // Clears away a window that was created for the file and then dropped, so the count below sees
    // just the lasting ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(w.MdiArea()->subWindowList().size(), windows);
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.first().contains(path), qPrintable(m_messages.first()));
}

void tst_DesignerWindow::statusBarPosition()
{
    MainWindow w;
    QVERIFY(showActive(w));
    TView *view = w.activeMdiChild()->GetView();
    const QPoint at(120, 90);
    QTest::mouseMove(view->viewport(), at);
    const QPointF scene = view->mapToScene(at);
    // The scene position as it is, not rounded.
    QTRY_COMPARE(w.PositionLabel()->text(), QStringLiteral("X: %1 Y: %2")
                                                .arg(scene.x(), 0, 'g', 6)
                                                .arg(scene.y(), 0, 'g', 6));
    w.ShowPosition(1234567.0, 0.5);
    // With six digits, 'g' switches to an exponent once the number needs seven before the point:
    // 1234567 becomes 1.23457e+06, while 0.5 stays as it is.
    QCOMPARE(w.PositionLabel()->text(), QStringLiteral("X: 1.23457e+06 Y: 0.5"));
}

// Creates the QApplication that the windows need and runs the slots. The .moc include has to
// follow because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_DesignerWindow)
#include "tst_designerwindow.moc"
