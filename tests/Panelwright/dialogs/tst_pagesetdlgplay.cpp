/*
 * Types into the live page dialog inside a designer window, then judges the saved result twice: by
 * loading the page file into a fresh data model and by sampling pixels of a screenshot. Modal
 * dialogs are answered through the fixture's handler, which hands each one to the next function in
 * a queue. The designer part must finish first, because the global form is switched to the runtime
 * for the reading and switched back afterwards.
 */
#include "tests/Panelwright/app/projectfixture.h"

#include "Panelwright/dialogs/cgvpagesetdlg.h"
#include "Panelwright/forms/ui_cgvpagesetdlg.h"
#include "Panelwright/panels/colors/colorbutton.h"
#include "kernel/geometry/gvpagefolder.h"
#include "tests/peerrequired.h"

#include <QtTest/QtTest>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>

#include <memory>

// A page of a copy of the demo project given a new size, colour, title and
// period through "Page Set..." and saved; the runtime's page reader reads
// the same values and the runtime program shows the page in that colour.
class tst_PageSetDlgPlay : public QObject
{
    Q_OBJECT

    ProjectFixture m_fx;

    // Uses key events instead of setters, so the field reacts as it does to a user. The old text
    // must be selected first, or Delete would remove at most one character and the new text would
    // join the old. A spin box is no QLineEdit, hence the second cast.
    static void retype(QWidget *field, const QString &text)
    {
        field->setFocus();
        if (auto *edit = qobject_cast<QLineEdit *>(field))
            edit->selectAll();
        else if (auto *spin = qobject_cast<QAbstractSpinBox *>(field))
            spin->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_fx.dir.isValid());
        m_fx.setUp();
    }

    void savedPageReadByRuntime();
};

void tst_PageSetDlgPlay::savedPageReadByRuntime()
{
    const QString project = m_fx.copyDemo();
    QVERIFY(!project.isEmpty());
    const QString pagePath = project + QStringLiteral("/pagefiles/main.pvg");
    QStringList problems;
    {
        MainWindow w;
        GVPageFolderProvider::Register(&w);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        m_fx.chosenFile = project + QStringLiteral("/demo.dcp");
        w.OpenProj();
        m_fx.chosenFile.clear();
        QVERIFY(w.IsProjectOpen());
        QVERIFY(w.OpenPageFile(pagePath));
        w.MdiArea()->setActiveSubWindow(w.MdiArea()->subWindowList().last());
        QVERIFY(w.activeMdiChild());
        QList<std::function<int(QDialog &)>> answers;
        // Failures are collected in a list because QVERIFY returns without a value and this
        // function must return an int. takeFirst removes an answer before running it, so a running
        // answer can queue one for a dialog nested inside its own.
        m_fx.other = [&](QDialog &d) {
            if (answers.isEmpty()) {
                problems << QStringLiteral("unexpected %1").arg(QLatin1String(d.metaObject()->className()));
                return int(QDialog::Rejected);
            }
            return answers.takeFirst()(d);
        };
        answers << [&](QDialog &d) {
            auto *dlg = qobject_cast<CGVPageSetDlg *>(&d);
            if (!dlg)
                return int(QDialog::Rejected);
            dlg->show();
            if (!QTest::qWaitForWindowExposed(dlg))
                problems << QStringLiteral("not shown");
            Ui_CGVPageSetDlg &ui = *dlg->Form();
            retype(ui.spinW, QStringLiteral("900"));
            retype(ui.spinH, QStringLiteral("560"));
            retype(ui.editTitle, QStringLiteral("Tank area"));
            retype(ui.time1Edit, QStringLiteral("500"));
            // Queued before the menu action is triggered, since the colour dialog opens during
            // that call and takes the front entry.
            answers.prepend([](QDialog &c) {
                auto *colours = qobject_cast<QColorDialog *>(&c);
                if (!colours)
                    return int(QDialog::Rejected);
                colours->setCurrentColor(QColor(0xE0, 0xC0, 0xA0));
                return int(QDialog::Accepted);
            });
            for (QAction *a : ui.btnCanvasColor->menu()->actions()) {
                if (a->text() == QLatin1String("Select..."))
                    a->trigger();
            }
            QTest::mouseClick(ui.btnOK, Qt::LeftButton);
            return dlg->result();
        };
        ProjectFixture::action(w, QStringLiteral("Page Set..."))->trigger();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
        // Had the colour dialog never opened, its answer would still be waiting here.
        QVERIFY(answers.isEmpty());
        ProjectFixture::action(w, QStringLiteral("&Save"))->trigger();
        QVERIFY(!w.activeMdiChild()->GetView()->GetModel()->IsModified());
        QVERIFY2(m_fx.messages.isEmpty(), qPrintable(m_fx.messages.join(';')));
        for (QMdiSubWindow *window : w.MdiArea()->subWindowList())
            qobject_cast<MdiChild *>(window)->GetView()->GetModel()->SetChanged(0);
        w.MdiArea()->closeAllSubWindows();
        // Deletions requested with deleteLater wait for an event loop; this runs them while the
        // main window still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GVPageFolderProvider::Register(nullptr);
    }

    // The runtime's reading of the page file.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    {
        CGVDataModel back;
        QVERIFY2(back.OpenDocument(pagePath), qPrintable(back.LoadError()));
        CGVPage *read = back.GetPage(0);
        QCOMPARE(read->GetWdt(), 900);
        QCOMPARE(read->GetHgt(), 560);
        // The mask drops the top byte, so 0xFFE0C0A0 would also compare equal to 0xE0C0A0.
        QCOMPARE(quint32(read->GetBackgroundColor()) & 0xFFFFFFu, 0xE0C0A0u);
        QCOMPARE(read->m_strTitle, QStringLiteral("Tank area"));
        QCOMPARE(read->m_nTimer1Period, 500);
        // The second period was not retyped, so a change here would mean the edit reached the
        // wrong timer.
        QCOMPARE(read->m_nTimer2Period, 2000);
    }
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);

    GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool", "import");
    QString output;
    const QImage image = m_fx.operatorShot(QStringLiteral(VANTOR_EXE), project, output);
    QVERIFY2(!image.isNull(), qPrintable(output));
    // The page's margins, free of shapes, in the new colour up to its new
    // right and bottom edges, and not beyond them.
    const QRgb colour = qRgb(0xE0, 0xC0, 0xA0);
    // Image coordinates serve directly as page coordinates: 895 and 555 lie five pixels inside the
    // 900 x 560 page.
    for (const QPoint &p : {QPoint(10, 250), QPoint(10, 500), QPoint(895, 300), QPoint(850, 555)})
        QVERIFY2(PageWindowFixture::similar(image.pixel(p), colour, 6),
                 qPrintable(QStringLiteral("%1,%2: %3").arg(p.x()).arg(p.y()).arg(image.pixel(p), 0, 16)));
    // 905 and 565 lie five pixels outside; the wider tolerance of 30 demands a clearly different
    // colour, not just a slight deviation.
    for (const QPoint &p : {QPoint(905, 300), QPoint(850, 565)})
        QVERIFY2(!PageWindowFixture::similar(image.pixel(p), colour, 30),
                 qPrintable(QStringLiteral("%1,%2: %3").arg(p.x()).arg(p.y()).arg(image.pixel(p), 0, 16)));
}

QTEST_MAIN(tst_PageSetDlgPlay)
#include "tst_pagesetdlgplay.moc"
