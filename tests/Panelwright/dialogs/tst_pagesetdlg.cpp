/*
 * Triggers "Page Set..." in a real main window on the start page of a copied demo project, and
 * judges the outcome by the page, its view and the saved record. The dialogs open inside that
 * trigger, so each test queues its answers first: answerPageSet adds the one that works the page
 * settings, and that answer queues more for the dialogs it opens itself. The hook installed by
 * init takes answers from the front of the queue. Findings made inside an answer go to m_problems,
 * and cleanup requires both that list and the queue to be empty.
 */
#include "tests/Panelwright/app/projectfixture.h"

#include "Panelwright/dialogs/cgvpagesetdlg.h"
#include "Panelwright/dialogs/chmiconditionsetdlg.h"
#include "Panelwright/dialogs/chmiimageselectdlg.h"
#include "Panelwright/forms/ui_cgvpagesetdlg.h"
#include "Panelwright/editor/diagramscene.h"
#include "Panelwright/panels/chmicodeeditor.h"
#include "Panelwright/panels/chmiscripteditordlg.h"
#include "Panelwright/panels/colors/colorbutton.h"
#include "kernel/geometry/gvpagefolder.h"

#include <QtTest/QtTest>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>
#include <QtWidgets/QTextEdit>

#include <memory>

// The page settings as the user reaches them: "Page Set..." on a page of a
// copy of the demo project, the dialog and the dialogs it opens driven with
// mouse and keys through the runner; judged by the page and its view after.
class tst_PageSetDlg : public QObject
{
    Q_OBJECT

    ProjectFixture m_fx;
    // Made in initTestCase and shared by the tests, each of which gets a freshly opened page in
    // it. It is destroyed in cleanupTestCase, after the folder provider that points to it has been
    // unregistered.
    std::unique_ptr<MainWindow> m_w;
    // Root of the project copy, without a trailing slash; paths inside it are appended with a
    // leading one.
    QString m_project;
    // The answers for the dialogs to come, in order.
    QList<std::function<int(QDialog &)>> m_answers;
    // What went wrong inside an answer.
    QStringList m_problems;

    MainWindow &w() { return *m_w; }
    // Null while no page window is active. page() and kernel() use the result unchecked, so they
    // may only be called with a page open, which init verifies through openPage.
    TView *view() { return w().activeMdiChild() ? w().activeMdiChild()->GetView() : nullptr; }
    CGVPage *page() { return view()->GetPage(); }
    CGVDrawView *kernel() { return view()->GetDrawView(); }

    void closePages()
    {
        // Each page's changed mark is cleared first, so that a page edited by a test counts as
        // unmodified when its window is asked to close.
        for (QMdiSubWindow *window : w().MdiArea()->subWindowList()) {
            if (auto *child = qobject_cast<MdiChild *>(window))
                child->GetView()->GetModel()->SetChanged(0);
        }
        w().MdiArea()->closeAllSubWindows();
        // Delivers the pending deleteLater events of all objects now, so that closed windows are
        // gone before the next page opens and do not wait for an event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The demo's start page alone in its window, active and unchanged.
    bool openPage()
    {
        closePages();
        if (!w().OpenPageFile(m_project + QStringLiteral("/pagefiles/main.pvg")))
            return false;
        // subWindowList is in creation order by default, so the last entry is the window just
        // opened.
        w().MdiArea()->setActiveSubWindow(w().MdiArea()->subWindowList().last());
        // view() is tested first because it is null when no page window became active.
        return view() && !view()->GetModel()->IsModified();
    }

    // Answers have to be queued before this call: the dialog is opened and worked inside the
    // trigger, and the tests read the page right after it returns.
    void pageSet() { ProjectFixture::action(w(), QStringLiteral("Page Set..."))->trigger(); }

    // The page settings of the page, shown: the answer the test gives.
    void answerPageSet(std::function<int(CGVPageSetDlg &, Ui_CGVPageSetDlg &)> answer)
    {
        // The answer is captured by value, so the queued entry stays valid after this function
        // returns. What the answer itself holds by reference are the test's locals, which live
        // until pageSet() is through.
        m_answers << [this, answer](QDialog &d) {
            auto *dlg = qobject_cast<CGVPageSetDlg *>(&d);
            // An unexpected dialog is noted by class name and rejected, so the run goes on and
            // cleanup reports it.
            if (!dlg) {
                m_problems << QStringLiteral("opened %1").arg(QLatin1String(d.metaObject()->className()));
                return int(QDialog::Rejected);
            }
            dlg->show();
            if (!QTest::qWaitForWindowExposed(dlg))
                m_problems << QStringLiteral("page settings not shown");
            return answer(*dlg, *dlg->Form());
        };
    }

    // Aims at the middle of the indicator and not of the widget: a box can be wider than its
    // label, and a click beyond the label does not toggle it.
    static void clickBox(QCheckBox *box)
    {
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect r = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        QTest::mouseClick(box, Qt::LeftButton, {}, r.center());
    }

    static void retype(QLineEdit *edit, const QString &text)
    {
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        // Deleting is a step of its own because keyClicks sends nothing for an empty text; without
        // it the old content would stay in the rows that type nothing.
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    static void retype(QSpinBox *spin, int value)
    {
        // The focus is set directly, so no click can land on the arrows and step the value.
        spin->setFocus();
        spin->selectAll();
        QTest::keyClick(spin, Qt::Key_Delete);
        QTest::keyClicks(spin, QString::number(value));
    }

    // OK or Cancel pressed; the dialog's answer (Rejected while a refused
    // OK keeps it open).
    static int press(CGVPageSetDlg &d, QPushButton *button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        return d.isVisible() ? int(QDialog::Rejected) : d.result();
    }

    // The page as stored: its record written into a file of its own.
    QByteArray pageBytes()
    {
        // A side file is used, overwritten on each call, so that main.pvg stays as copied:
        // openPage loads it again for every test. An empty array stands for a failed save or read.
        const QString path = m_fx.dir.filePath(QStringLiteral("record.pvg"));
        if (!view()->GetModel()->SaveDocument(path))
            return QByteArray();
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The colour chosen through the button's "Select..." entry.
    void chooseColour(ColorButton *button, const QColor &colour)
    {
        // Put in front of the queue because the colour dialog opens at once, in the trigger below,
        // and must be answered before anything already waiting.
        m_answers.prepend([colour](QDialog &d) {
            auto *colours = qobject_cast<QColorDialog *>(&d);
            if (!colours)
                return int(QDialog::Rejected);
            colours->setCurrentColor(colour);
            return int(QDialog::Accepted);
        });
        // The menu is not popped up; the entry is found by its text and triggered directly. If
        // there were no such entry, the answer would stay queued and cleanup would fail.
        for (QAction *a : button->menu()->actions()) {
            if (a->text() == QLatin1String("Select..."))
                a->trigger();
        }
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void switches_data();
    void switches();
    void valuesApplied();
    void conditionButtons_data();
    void conditionButtons();
    void untickedConditionEmptied_data();
    void untickedConditionEmptied();
    void scriptButtons_data();
    void scriptButtons();
    void imageChooser_data();
    void imageChooser();
    void refusedPeriod_data();
    void refusedPeriod();
    void cancelChangesNothing();
};

void tst_PageSetDlg::initTestCase()
{
    QVERIFY(m_fx.dir.isValid());
    m_fx.setUp();
    m_w = std::make_unique<MainWindow>();
    // As the designer's entry does.
    GVPageFolderProvider::Register(m_w.get());
    // Back to the normal state first, so that the fixed size applies whatever state the window was
    // constructed with.
    w().setWindowState(Qt::WindowNoState);
    w().resize(1400, 900);
    w().show();
    w().activateWindow();
    // Key input and the focus check in refusedPeriod depend on the application owning the active
    // window, so the run stops here without it.
    QVERIFY(QTest::qWaitForWindowActive(&w()));
    m_project = m_fx.copyDemo();
    QVERIFY(!m_project.isEmpty());
    // OpenProj takes no path, so the fixture supplies this one. It is cleared right after the call
    // and cannot serve a later request for a file.
    m_fx.chosenFile = m_project + QStringLiteral("/demo.dcp");
    w().OpenProj();
    m_fx.chosenFile.clear();
    QVERIFY(w().IsProjectOpen());
    // The media path ends in a slash; the picture's name is appended to it directly below.
    QCOMPARE(w().GetMediaPath(), m_project + QStringLiteral("/resfiles/"));
    // A picture of the project, made here.
    QImage picture(40, 30, QImage::Format_RGB32);
    // imageChooser looks for exactly this colour, 0x20A040, on the drawn page. PNG is lossless, so
    // the value survives saving and loading.
    picture.fill(QColor(0x20, 0xA0, 0x40));
    QVERIFY(picture.save(w().GetMediaPath() + QStringLiteral("green.png")));
}

void tst_PageSetDlg::cleanupTestCase()
{
    // The pages go while the window still exists, and the provider is unregistered before the
    // window is destroyed, so that no registered pointer outlives it.
    closePages();
    GVPageFolderProvider::Register(nullptr);
    m_w.reset();
}

void tst_PageSetDlg::init()
{
    m_fx.reset();
    m_answers.clear();
    m_problems.clear();
    // Answers the dialogs that the fixture passes on. takeFirst removes the entry before it is
    // called, so a running answer can append or prepend others for the dialogs it opens.
    m_fx.other = [this](QDialog &d) {
        // With nothing queued the dialog is noted and rejected, so that an unexpected one neither
        // blocks the run nor goes unreported.
        if (m_answers.isEmpty()) {
            m_problems << QStringLiteral("unexpected %1").arg(QLatin1String(d.metaObject()->className()));
            return int(QDialog::Rejected);
        }
        return m_answers.takeFirst()(d);
    };
    // Opened last, so a dialog passed to the hook while the page loads would already be recorded.
    QVERIFY(openPage());
}

void tst_PageSetDlg::cleanup()
{
    QVERIFY2(m_problems.isEmpty(), qPrintable(m_problems.join(QStringLiteral("; "))));
    // An answer left over means that a dialog the test counted on never opened.
    QVERIFY(m_answers.isEmpty());
}

namespace {
// Where each switch box lands: a view or page value.
struct Switch
{
    // The object name of the check box in the form, which also appears in the row names and
    // failure texts.
    const char *box;
    // True for the switches that the general snap switch follows: grid, border, angle and centre
    // lines.
    bool snapCounts;
    // get and set go straight to the view or page, past the dialog, so the test can prepare and
    // judge each value independently of it.
    std::function<int(CGVDrawView *, CGVPage *)> get;
    std::function<void(CGVDrawView *, CGVPage *, int)> set;
};

const QList<Switch> &allSwitches()
{
    // Built once and constant, so its elements keep their addresses. switches() relies on that
    // when it picks out its target by comparing pointers.
    static const QList<Switch> list = {
        {"showGrid", false, [](CGVDrawView *v, CGVPage *) { return v->IsGridVisible(); },
         [](CGVDrawView *v, CGVPage *, int on) { v->SetGridVisible(on); }},
        {"gridSnap", true, [](CGVDrawView *v, CGVPage *) { return v->IsGridSnap(); },
         [](CGVDrawView *v, CGVPage *, int on) { v->SetGridSnap(on); }},
        {"BorderSnap", true, [](CGVDrawView *v, CGVPage *) { return v->IsBordSnap(); },
         [](CGVDrawView *v, CGVPage *, int on) { v->SetBordSnap(on); }},
        {"AngleSnap", true, [](CGVDrawView *v, CGVPage *) { return v->IsAngleSnapEnabled(); },
         [](CGVDrawView *v, CGVPage *, int on) { v->SetAngleSnapEnabled(on); }},
        {"Ortho", false, [](CGVDrawView *v, CGVPage *) { return v->IsOrtho(); },
         [](CGVDrawView *v, CGVPage *, int on) { v->SetOrtho(on); }},
        {"BigOrtho", false, [](CGVDrawView *v, CGVPage *) { return v->IsBigOrtho(); },
         [](CGVDrawView *v, CGVPage *, int on) { v->SetBigOrtho(on); }},
        {"checkHelpLine", false, [](CGVDrawView *v, CGVPage *) { return v->IsHlplSnap(); },
         [](CGVDrawView *v, CGVPage *, int on) { v->SetHlplSnap(on); }},
        {"checkSpot", false, [](CGVDrawView *v, CGVPage *) { return v->IsOPntSnap(); },
         [](CGVDrawView *v, CGVPage *, int on) { v->SetOPntSnap(on); }},
        {"checkCenterSnap", true, [](CGVDrawView *v, CGVPage *) { return v->IsSnapCentreLines(); },
         [](CGVDrawView *v, CGVPage *, int on) { v->SetSnapCentreLines(on); }},
        {"checkAutoClose", false, [](CGVDrawView *, CGVPage *p) { return int(p->m_bCloseOnOtherOpen); },
         [](CGVDrawView *, CGVPage *p, int on) { p->m_bCloseOnOtherOpen = on; }},
        {"closeFocus", false, [](CGVDrawView *, CGVPage *p) { return int(p->m_bCloseOnFocusLoss); },
         [](CGVDrawView *, CGVPage *p, int on) { p->m_bCloseOnFocusLoss = on; }},
    };
    return list;
}
} // namespace

void tst_PageSetDlg::switches_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<bool>("startOn");
    QTest::addColumn<bool>("othersOn");
    // Four rows for each of the 11 switches, 44 in all. A row is named after the state the click
    // should reach, so "on" goes with startOn false.
    for (int i = 0; i < allSwitches().size(); ++i) {
        const char *box = allSwitches().at(i).box;
        QTest::addRow("%s on, others off", box) << i << false << false;
        QTest::addRow("%s off, others off", box) << i << true << false;
        QTest::addRow("%s on, others on", box) << i << false << true;
        QTest::addRow("%s off, others on", box) << i << true << true;
    }
}

// One click on a switch box, then OK: that switch flips and no other; the
// general snap switch follows grid, boundary, angle and centre snap.
void tst_PageSetDlg::switches()
{
    QFETCH(int, which);
    QFETCH(bool, startOn);
    QFETCH(bool, othersOn);
    const Switch &target = allSwitches().at(which);
    for (const Switch &s : allSwitches())
        s.set(kernel(), page(), &s == &target ? startOn : othersOn);
    // The opposite of what it should come out as.
    const bool anySnap = othersOn || (!startOn && target.snapCounts);
    // With the others on, at least three of the four snap switches are on after the click, so
    // snapping must be on. With the others off it depends on the target: gridSnap clicked on gives
    // true, showGrid clicked on gives false.
    kernel()->SetSnapEnabled(!anySnap);
    answerPageSet([&](CGVPageSetDlg &d, Ui_CGVPageSetDlg &ui) {
        auto *box = d.findChild<QCheckBox *>(QLatin1String(target.box));
        // Checks that the box was seeded from the view or page before the click changes it. The
        // finding is stored, since the lambda has to return a dialog result.
        if (box->isChecked() != startOn)
            m_problems << QStringLiteral("box shown %1").arg(box->isChecked());
        clickBox(box);
        return press(d, ui.btnOK);
    });
    pageSet();
    QCOMPARE(m_fx.shown, QStringList{QStringLiteral("CGVPageSetDlg")});
    for (const Switch &s : allSwitches()) {
        // Only the target may differ from its starting value. The others are compared too, so a
        // box wired to the wrong setting is caught.
        const bool expected = &s == &target ? !startOn : othersOn;
        QVERIFY2(bool(s.get(kernel(), page())) == expected, s.box);
    }
    QCOMPARE(bool(kernel()->IsSnapEnabled()), anySnap);
    QVERIFY(view()->GetModel()->IsModified());
}

// Size, position, colours, title, periods and placement typed and picked,
// then OK: the page, its scene and the view take them, and the page shows
// its new colour.
void tst_PageSetDlg::valuesApplied()
{
    // Written to the page directly, so that the dialog has a known title to be seeded with.
    page()->m_strTitle = QStringLiteral("Old");
    answerPageSet([&](CGVPageSetDlg &d, Ui_CGVPageSetDlg &ui) {
        // Only the title was set by the test; size and periods are those of the loaded page, whose
        // timers run at 1000 and 2000.
        if (ui.spinW->value() != page()->GetWdt() || ui.spinH->value() != page()->GetHgt()
            || ui.editTitle->text() != QLatin1String("Old") || ui.time1Edit->text() != QLatin1String("1000")
            || ui.time2Edit->text() != QLatin1String("2000"))
            m_problems << QStringLiteral("not seeded from the page");
        if (ui.editTitle->font().pointSize() != 13 || ui.editImage->font().pointSize() != 13)
            m_problems << QStringLiteral("title font");
        retype(ui.spinW, 640);
        retype(ui.spinH, 360);
        retype(ui.spinX, 25);
        retype(ui.spinY, 4999);
        retype(ui.editTitle, QStringLiteral("Boiler room"));
        retype(ui.time1Edit, QStringLiteral("250"));
        // Blanks around the number have to be accepted: " 3000 " is expected as 3000 in the page.
        retype(ui.time2Edit, QStringLiteral(" 3000 "));
        ui.comboType->setFocus();
        // End selects the last entry of the list, which the page is expected to store as image
        // mode 3.
        QTest::keyClick(ui.comboType, Qt::Key_End);
        chooseColour(ui.btnCanvasColor, QColor(0x33, 0x66, 0x99));
        chooseColour(ui.btnGridColor, QColor(0x11, 0x22, 0x33));
        return press(d, ui.btnOK);
    });
    pageSet();
    QCOMPARE(page()->GetWdt(), 640);
    QCOMPARE(page()->GetHgt(), 360);
    // The scene has to follow the page: its rectangle starts at 0,0 and takes the new width and
    // height.
    QCOMPARE(w().activeMdiChild()->GetScene()->sceneRect(), QRectF(0, 0, 640, 360));
    QCOMPARE(page()->m_ptWindowPos.x, 25);
    QCOMPARE(page()->m_ptWindowPos.y, 4999);
    QCOMPARE(page()->m_strTitle, QStringLiteral("Boiler room"));
    QCOMPARE(page()->m_nTimer1Period, 250);
    QCOMPARE(page()->m_nTimer2Period, 3000);
    QCOMPARE(page()->m_nImageMode, 3);
    // The mask drops the top byte, so only red, green and blue are compared.
    QCOMPARE(quint32(page()->GetBackgroundColor()) & 0xFFFFFFu, 0x336699u);
    QCOMPARE(quint32(kernel()->GetGridColor()) & 0xFFFFFFu, 0x112233u);
    QVERIFY(view()->GetModel()->IsModified());
    // Brings the whole 640 by 360 page into the viewport, so that the point sampled at 15,320 is
    // on screen. The comparison is retried because painting may still be pending.
    view()->FitInView();
    // The page's left margin, free of shapes.
    QTRY_COMPARE(view()->viewport()->grab().toImage().pixelColor(view()->mapFromScene(QPointF(15, 320))).rgb()
                     & 0xFFFFFFu,
                 0x336699u);
}

void tst_PageSetDlg::conditionButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("after");
    const char *rows[][3] = {{"btnInit", "checkInit", "Open Page Conditions"},
                             {"btnTimer1", "checkTimer1", "Timer1 Conditions"},
                             {"btnTimer2", "checkTimer2", "Timer2 Conditions"},
                             {"btnClose", "checkClose", "Close Page Conditions"}};
    // Three rows per button: an empty list filled, a filled one emptied, and a filled one kept on
    // Cancel. In the cancelled rows "given" stays empty because it is never used.
    for (const auto &r : rows) {
        QTest::addRow("%s new list", r[0]) << r[0] << r[1] << r[2] << "" << true << "Level,Level+1" << "Level,Level+1";
        QTest::addRow("%s emptied", r[0]) << r[0] << r[1] << r[2] << "Pump,1" << true << "" << "";
        QTest::addRow("%s cancelled", r[0]) << r[0] << r[1] << r[2] << "Pump,1" << false << "" << "Pump,1";
    }
}

// A condition button opens the condition dialog on the page's list; its
// result lands in the page at OK and its box shows whether one is left.
void tst_PageSetDlg::conditionButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, box);
    QFETCH(QString, title);
    QFETCH(QString, before);
    QFETCH(bool, accept);
    QFETCH(QString, given);
    QFETCH(QString, after);
    // The pointers stand in the same order as the button names in the next statement; index links
    // the two, so a change to one order needs the same change in the other.
    QString *lists[] = {&page()->m_strOpenCondition, &page()->m_strTimer1Condition, &page()->m_strTimer2Condition,
                        &page()->m_strCloseCondition};
    const int index = QStringList{"btnInit", "btnTimer1", "btnTimer2", "btnClose"}.indexOf(button);
    // The three lists not under test get a value of their own, so a result written to the wrong
    // list would show in the final loop.
    for (QString *l : lists)
        *l = QStringLiteral("Other,2");
    *lists[index] = before;
    answerPageSet([&](CGVPageSetDlg &d, Ui_CGVPageSetDlg &ui) {
        auto *check = d.findChild<QCheckBox *>(box);
        // On opening, the box has to be ticked exactly when the page has conditions in this list.
        if (check->isChecked() != !before.isEmpty())
            m_problems << QStringLiteral("box before");
        // Queued from inside the running answer, just before the click that needs it. It may hold
        // everything by reference, because it runs within that click, while the enclosing answer
        // is still active.
        m_answers << [&](QDialog &c) {
            auto *conditions = qobject_cast<CHMIConditionSetDlg *>(&c);
            if (!conditions || c.windowTitle() != title || conditions->m_sConditions != before) {
                m_problems << QStringLiteral("condition dialog %1 %2").arg(c.windowTitle(), c.metaObject()->className());
                return int(QDialog::Rejected);
            }
            if (!accept)
                return int(QDialog::Rejected);
            // The result is put straight into the member; the widgets of the condition dialog play
            // no part here.
            conditions->m_sConditions = given;
            return int(QDialog::Accepted);
        };
        QTest::mouseClick(d.findChild<QPushButton *>(button), Qt::LeftButton);
        // The box has to follow the new list as soon as the condition dialog closes, before OK of
        // the page settings.
        if (check->isChecked() != !after.isEmpty())
            m_problems << QStringLiteral("box after");
        return press(d, ui.btnOK);
    });
    pageSet();
    QCOMPARE(m_fx.shown, (QStringList{QStringLiteral("CGVPageSetDlg"), QStringLiteral("CHMIConditionSetDlg")}));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(*lists[i], i == index ? after : QStringLiteral("Other,2"));
}

void tst_PageSetDlg::untickedConditionEmptied_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("tickAgain");
    for (const char *box : {"checkInit", "checkTimer1", "checkTimer2", "checkClose"}) {
        QTest::addRow("%s unticked", box) << box << false;
        QTest::addRow("%s unticked and ticked again", box) << box << true;
    }
}

// Unticking a condition box empties its list at OK; ticking it again
// brings nothing back.
void tst_PageSetDlg::untickedConditionEmptied()
{
    QFETCH(QString, box);
    QFETCH(bool, tickAgain);
    QString *lists[] = {&page()->m_strOpenCondition, &page()->m_strTimer1Condition, &page()->m_strTimer2Condition,
                        &page()->m_strCloseCondition};
    // All four lists start filled, so each box starts ticked and one click unticks it.
    for (QString *l : lists)
        *l = QStringLiteral("Pump,1");
    const int index = QStringList{"checkInit", "checkTimer1", "checkTimer2", "checkClose"}.indexOf(box);
    answerPageSet([&](CGVPageSetDlg &d, Ui_CGVPageSetDlg &ui) {
        auto *check = d.findChild<QCheckBox *>(box);
        clickBox(check);
        // The second click leaves the box ticked over an empty list, and the expected result is
        // the same empty string. No further answer is queued, so a dialog opened by ticking would
        // be reported by the hook.
        if (tickAgain)
            clickBox(check);
        return press(d, ui.btnOK);
    });
    pageSet();
    for (int i = 0; i < 4; ++i)
        QCOMPARE(*lists[i], i == index ? QString() : QStringLiteral("Pump,1"));
}

void tst_PageSetDlg::scriptButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    // Outer blanks are dropped: "  a = 1;  " is expected as "a = 1;", and three blanks alone count
    // as an empty script.
    for (const char *b : {"btnInitScript", "btnTimer1Script", "btnTimer2Script", "btnCloseScript"}) {
        QTest::addRow("%s written", b) << b << "" << true << "  a = 1;  " << "a = 1;";
        QTest::addRow("%s replaced", b) << b << "old = 1;" << true << "b = 2;" << "b = 2;";
        QTest::addRow("%s emptied", b) << b << "old = 1;" << true << "   " << "";
        QTest::addRow("%s cancelled", b) << b << "old = 1;" << false << "b = 2;" << "old = 1;";
    }
}

// A script button opens the script editor on the page's script; a page
// that has a script shows its button in bold Arial 12.
void tst_PageSetDlg::scriptButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, before);
    QFETCH(bool, accept);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    // In the same order as the button names in the next statement, since index is used for both.
    QString *scripts[] = {&page()->m_strOpenScript, &page()->m_strTimer1Script, &page()->m_strTimer2Script,
                          &page()->m_strCloseScript};
    const int index = QStringList{"btnInitScript", "btnTimer1Script", "btnTimer2Script", "btnCloseScript"}.indexOf(button);
    // Clearing all four first leaves the tested script as the only one that can mark a button.
    for (QString *s : scripts)
        s->clear();
    *scripts[index] = before;
    answerPageSet([&](CGVPageSetDlg &d, Ui_CGVPageSetDlg &ui) {
        auto *pushButton = d.findChild<QPushButton *>(button);
        const QFont font = pushButton->font();
        // 75 is the weight of QFont::Bold on the scale from 0 to 99. All three properties must
        // match for the button to count as marked.
        const bool marked = font.family() == QLatin1String("Arial") && font.pointSize() == 12 && font.weight() == 75;
        if (marked != !before.isEmpty())
            m_problems << QStringLiteral("button font %1").arg(font.toString());
        // The other three pages' scripts are empty, so none of their buttons may be bold.
        for (QPushButton *other : {ui.btnInitScript, ui.btnTimer1Script, ui.btnTimer2Script, ui.btnCloseScript}) {
            if (other != pushButton && other->font().bold())
                m_problems << QStringLiteral("%1 bold").arg(other->objectName());
        }
        m_answers << [&](QDialog &c) {
            auto *editor = qobject_cast<CHMIScriptEditorDlg *>(&c);
            // The editor has to open with the page's present script. Anything else is noted and
            // rejected.
            if (!editor || editor->Editor()->toPlainText() != before) {
                m_problems << QStringLiteral("script editor");
                return int(QDialog::Rejected);
            }
            QTextEdit *edit = editor->Editor();
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, typed);
            // The text has been typed in the cancelled row as well, so that row shows that an edit
            // made before Cancel is dropped.
            return accept ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
        QTest::mouseClick(pushButton, Qt::LeftButton);
        return press(d, ui.btnOK);
    });
    pageSet();
    QCOMPARE(m_fx.shown, (QStringList{QStringLiteral("CGVPageSetDlg"), QStringLiteral("CHMIScriptEditorDlg")}));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(*scripts[i], i == index ? after : QString());
}

void tst_PageSetDlg::imageChooser_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("after");
    // The cancelled row selects green.png too, so a selection without OK must not count. The empty
    // name in the second row matches no entry, which leaves nothing selected.
    QTest::newRow("cancelled") << int(QDialog::Rejected) << "green.png" << "old.png";
    QTest::newRow("nothing picked") << int(QDialog::Accepted) << "" << "old.png";
    QTest::newRow("picture picked") << int(QDialog::Accepted) << "green.png" << "green.png";
}

// "..." opens the picture dialog on the project's resource folder; the
// page takes a picked picture and keeps its own otherwise.
void tst_PageSetDlg::imageChooser()
{
    QFETCH(int, answer);
    QFETCH(QString, picked);
    QFETCH(QString, after);
    page()->SetFileName(QStringLiteral("old.png"));
    // With this mode the last check expects the picture to cover the page, margin included.
    page()->m_nImageMode = 2;
    answerPageSet([&](CGVPageSetDlg &d, Ui_CGVPageSetDlg &ui) {
        m_answers << [&](QDialog &c) {
            auto *images = qobject_cast<CHMIImageSelectDlg *>(&c);
            // The dialog has to be handed the title, the project's folder, the page's present
            // picture and the list of patterns; the comparison of the patterns includes their
            // order.
            if (!images || images->m_strTitle != QLatin1String("Image File") || c.windowTitle() != QLatin1String("Image File")
                || images->m_strFolder != w().GetMediaPath() || images->m_strValue != QLatin1String("old.png")
                || images->m_listFilters != QStringList{"*.png", "*.jpg", "*.bmp", "*.gif", "*.jpeg"}) {
                m_problems << QStringLiteral("picture dialog %1 %2 %3 %4")
                                  .arg(c.windowTitle(), images ? images->m_strFolder : QString(),
                                       images ? images->m_strValue : QString(),
                                       images ? images->m_listFilters.join(QLatin1Char(' ')) : QString());
                return int(QDialog::Rejected);
            }
            auto *list = c.findChild<QListWidget *>(QStringLiteral("listWin"));
            // Drops any selection the dialog made for the present picture, so that "nothing
            // picked" really goes to OK with none.
            list->clearSelection();
            for (int i = 0; i < list->count(); ++i) {
                if (list->item(i)->text() == picked)
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(i)).center());
            }
            if (answer != QDialog::Accepted)
                return int(QDialog::Rejected);
            // The dialog's own OK button is pressed and its result passed on, so the dialog
            // decides for itself whether it accepts.
            QTest::mouseClick(c.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
            return c.result();
        };
        QTest::mouseClick(ui.btnSelect, Qt::LeftButton);
        // The name has to appear in the page settings as soon as the picture dialog closes; the
        // page gets it only at OK.
        if (ui.editImage->text() != after)
            m_problems << QStringLiteral("shown %1").arg(ui.editImage->text());
        return press(d, ui.btnOK);
    });
    pageSet();
    QCOMPARE(m_fx.shown, (QStringList{QStringLiteral("CGVPageSetDlg"), QStringLiteral("CHMIImageSelectDlg")}));
    QCOMPARE(page()->GetFileName(), after);
    if (after == QLatin1String("green.png")) {
        // Stretched over the whole page, the picture is what the page shows
        // in its left margin.
        view()->FitInView();
        const QPoint at = view()->mapFromScene(QPointF(10, 250));
        QTRY_COMPARE(view()->viewport()->grab().toImage().pixelColor(at).rgb() & 0xFFFFFFu, 0x20A040u);
    }
}

void tst_PageSetDlg::refusedPeriod_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // The common end of the messages. With the zero row the full text is: "Timer 1 time" is out of
    // range: enter a whole number from 1 to 2147483647.
    const QString range = QStringLiteral(": enter a whole number from 1 to 2147483647.");
    for (const char *field : {"time1Edit", "time2Edit"}) {
        const QString label = QLatin1String(field) == QLatin1String("time1Edit") ? QStringLiteral("Timer 1 time")
                                                                               : QStringLiteral("Timer 2 time");
        QTest::addRow("%s letters", field) << field << "abc" << "\"" + label + "\" is not a whole number" + range;
        // A fraction is not rounded but counts as no whole number, whereas "-40" below is a whole
        // number and fails on its range.
        QTest::addRow("%s fraction", field) << field << "1.5" << "\"" + label + "\" is not a whole number" + range;
        QTest::addRow("%s empty", field) << field << "" << "\"" + label + "\" is empty" + range;
        QTest::addRow("%s zero", field) << field << "0" << "\"" + label + "\" is out of range" + range;
        QTest::addRow("%s negative", field) << field << "-40" << "\"" + label + "\" is out of range" + range;
        // One more than 2147483647, the largest 32-bit signed integer: it is reported as out of
        // range, not as something other than a number.
        QTest::addRow("%s too big", field) << field << "2147483648" << "\"" + label + "\" is out of range" + range;
    }
}

// A period that is no whole number of milliseconds from 1 up is refused
// at OK with a message naming it; the dialog stays and nothing is written
// until it is mended.
void tst_PageSetDlg::refusedPeriod()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    const QByteArray before = pageBytes();
    QVERIFY(!before.isEmpty());
    // Filled in by the answer and verified after pageSet(), because QVERIFY returns without a
    // value and so cannot be used in a lambda that returns int.
    bool stayed = false;
    bool focused = false;
    QByteArray whileOpen;
    answerPageSet([&](CGVPageSetDlg &d, Ui_CGVPageSetDlg &ui) {
        auto *edit = d.findChild<QLineEdit *>(field);
        retype(ui.editTitle, QStringLiteral("Changed"));
        retype(edit, typed);
        // Clicked directly and not through press, since the dialog is expected to stay and is
        // examined further.
        QTest::mouseClick(ui.btnOK, Qt::LeftButton);
        stayed = d.isVisible();
        focused = edit->hasFocus();
        // Saved while the dialog is still open: the title typed above must not be in this record.
        whileOpen = pageBytes();
        // Not even the dialog's own values took the other fields.
        if (d.m_strTitle == QLatin1String("Changed"))
            m_problems << QStringLiteral("title taken by a refused OK");
        // Mended, then OK takes it.
        retype(edit, QStringLiteral("750"));
        return press(d, ui.btnOK);
    });
    pageSet();
    // Exactly one message: the corrected 750 goes through without a second.
    QCOMPARE(m_fx.messages, QStringList{message});
    QVERIFY(stayed);
    QVERIFY(focused);
    QCOMPARE(whileOpen, before);
    QCOMPARE(field == QLatin1String("time1Edit") ? page()->m_nTimer1Period : page()->m_nTimer2Period, 750);
    // The title typed before the refusal was kept in its field and arrives with the OK that
    // succeeds.
    QCOMPARE(page()->m_strTitle, QStringLiteral("Changed"));
}

// Everything edited, scripts and conditions through their dialogs, then
// Cancel: the page, its view and the page record are as before.
void tst_PageSetDlg::cancelChangesNothing()
{
    // These values are set before the record is taken, so "before" contains them and any change to
    // them by the dialog shows in the bytes.
    page()->m_strTimer1Condition = QStringLiteral("Pump,1");
    page()->m_strOpenScript = QStringLiteral("old();");
    kernel()->SetGridSnap(1);
    kernel()->SetSnapEnabled(1);
    const QByteArray before = pageBytes();
    const quint32 grid = quint32(kernel()->GetGridColor());
    const GVPSize size = w().activeMdiChild()->GetScene()->GetSize();
    answerPageSet([&](CGVPageSetDlg &d, Ui_CGVPageSetDlg &ui) {
        retype(ui.spinW, 300);
        retype(ui.editTitle, QStringLiteral("Lost"));
        retype(ui.time1Edit, QStringLiteral("5"));
        // Both clicks switch something off: grid snap was set above, and the Timer1 box is ticked
        // because of "Pump,1".
        clickBox(ui.gridSnap);
        clickBox(ui.checkTimer1);
        chooseColour(ui.btnCanvasColor, Qt::red);
        chooseColour(ui.btnGridColor, Qt::blue);
        // Both colour answers were used up within chooseColour, so this one is at the front when
        // the script button is clicked. The order of these steps gives the order of class names
        // expected below.
        m_answers << [](QDialog &c) {
            auto *editor = qobject_cast<CHMIScriptEditorDlg *>(&c);
            if (!editor)
                return int(QDialog::Rejected);
            editor->Editor()->setFocus();
            QTest::keyClicks(editor->Editor(), QStringLiteral("more();"));
            return int(QDialog::Accepted);
        };
        QTest::mouseClick(ui.btnInitScript, Qt::LeftButton);
        m_answers << [](QDialog &c) {
            auto *conditions = qobject_cast<CHMIConditionSetDlg *>(&c);
            if (!conditions)
                return int(QDialog::Rejected);
            conditions->m_sConditions = QStringLiteral("Level,1");
            return int(QDialog::Accepted);
        };
        // btnClose opens the conditions for closing the page; it does not close the dialog.
        QTest::mouseClick(ui.btnClose, Qt::LeftButton);
        return press(d, ui.btnCancel);
    });
    pageSet();
    QCOMPARE(m_fx.shown, (QStringList{"CGVPageSetDlg", "QColorDialog", "QColorDialog", "CHMIScriptEditorDlg",
                                      "CHMIConditionSetDlg"}));
    // Covers everything the record stores. The view's switches and grid colour, the scene size and
    // the changed mark are compared separately below.
    QCOMPARE(pageBytes(), before);
    QCOMPARE(page()->m_strOpenScript, QStringLiteral("old();"));
    QCOMPARE(page()->m_strTimer1Condition, QStringLiteral("Pump,1"));
    QCOMPARE(page()->m_strCloseCondition, QString());
    QVERIFY(kernel()->IsGridSnap());
    QVERIFY(kernel()->IsSnapEnabled());
    QCOMPARE(quint32(kernel()->GetGridColor()), grid);
    // The width is the side that was edited, so it is the one compared.
    QCOMPARE(w().activeMdiChild()->GetScene()->GetSize().cx, size.cx);
    QVERIFY(!view()->GetModel()->IsModified());
}

QTEST_MAIN(tst_PageSetDlg)
#include "tst_pagesetdlg.moc"
