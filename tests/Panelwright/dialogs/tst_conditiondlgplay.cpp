// A button's left-button-up list made in the condition dialog, on a copy of
// the demo, saved by the designer and played by the runtime program.
#include "tests/Panelwright/app/projectfixture.h"

#include "Panelwright/dialogs/cgvhmisetdlg.h"
#include "Panelwright/dialogs/chmiconditionsetdlg.h"
#include "Panelwright/dialogs/chminewactiondlg.h"
#include "Panelwright/dialogs/chmitagexpressdlg.h"
#include "Panelwright/dialogs/chmiwindowsdlg.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/geometry/gvpagefolder.h"
#include "kernel/items/gvpropids.h"
#include "tests/peerrequired.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QTableWidget>

#include <memory>

namespace {

// The text comes back by value so that it can stand directly in a QCOMPARE. It starts empty, so a
// call that writes nothing reads as an empty string.
QString PropString(const CGVDrawShape *shape, int id)
{
    QString text;
    shape->GetPropStringValue(text, id);
    return text;
}

// Used twice: to draw the button in the designer and to aim the click in the runtime, which
// therefore has to show the page unscaled.
const QRect kButton(500, 480, 140, 40);
// On the second page: green shown only while Pump is 1, red hidden then.
const QRect kPumpOn(600, 305, 80, 25);
const QRect kPumpOff(690, 305, 80, 25);

} // namespace

// One long test in three stages. The designer window draws two marks on one page and a button on
// another and saves both. The saved pages are read back with the runtime's form set. The runtime
// program then opens the same project copy, gets a click on the button and is judged by pixels of
// its screenshot. The later stages need the files saved by the first.
class tst_ConditionDlgPlay : public QObject, public PageWindowFixture
{
    Q_OBJECT

    QList<std::function<int(QDialog &)>> m_answers;

    // Closes the open pages each time but opens the project only if none is open yet. True means
    // the page was opened and is the active one.
    bool openPage(const QString &project, const QString &pageName)
    {
        closeAll();
        if (!w().IsProjectOpen()) {
            // The path is set for this one call and cleared straight after, so no later file
            // question can pick it up.
            m_fx.chosenFile = project + QStringLiteral("/demo.dcp");
            w().OpenProj();
            m_fx.chosenFile.clear();
            if (!w().IsProjectOpen())
                return false;
        }
        if (!w().OpenPageFile(project + QStringLiteral("/pagefiles/") + pageName))
            return false;
        // subWindowList() lists in creation order by default, so the last entry is the window just
        // opened.
        w().MdiArea()->setActiveSubWindow(w().MdiArea()->subWindowList().last());
        return activePage();
    }

    // Line and fill share one colour, so the mark is uniform where its pixel is sampled. The name
    // goes into the key id, by which the shape is found again after loading.
    CGVDrawShape *rect(const QRect &r, QRgb fill, const QString &name)
    {
        CGVDrawShape *shape = newShape(3, logical(r), fill);
        shape->SetLineColor(GVPColor(fill));
        shape->SetBoundRectDirty();
        shape->SetKeyId1(name);
        page()->InsertObject(shape, 0xFFFF);
        return shape;
    }

    // Goes through key events. The old text is deleted first, so an empty new text leaves the
    // field empty.
    static void type(QWidget &d, const char *name, const QString &text)
    {
        auto *edit = d.findChild<QLineEdit *>(QLatin1String(name));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

public:
    tst_ConditionDlgPlay()
        : PageWindowFixture(true)
    {
    }

private slots:
    void initTestCase()
    {
        QVERIFY(startWindow());
        // As the program's entry does: the screen chooser lists its pages.
        GVPageFolderProvider::Register(m_w.get());
    }
    void cleanupTestCase()
    {
        // The provider was given the window's pointer, so it is taken back before endWindow().
        closeAll();
        GVPageFolderProvider::Register(nullptr);
        endWindow();
    }
    void buttonListPlays();
};

void tst_ConditionDlgPlay::buttonListPlays()
{
    const QString project = m_fx.copyDemo();
    QVERIFY(!project.isEmpty());

    // The second page gets two marks of the pump's state.
    QVERIFY(openPage(project, QStringLiteral("page2.pvg")));
    CGVDrawShape *on = rect(kPumpOn, 0x00C000, QStringLiteral("PumpOn"));
    CGVDrawShape *off = rect(kPumpOff, 0xE00000, QStringLiteral("PumpOff"));
    // A visibility expression hides its shape while it is 1.
    QVERIFY(on->PutPropStringValue(P_ID_VISIBLE_CONDITION, QStringLiteral("1-Pump")));
    // With Pump at 1, "1-Pump" gives 0 and the green mark stays, while "Pump" gives 1 and the red
    // one goes. At 0 it is the other way round.
    QVERIFY(off->PutPropStringValue(P_ID_VISIBLE_CONDITION, QStringLiteral("Pump")));
    view()->Redraw();
    // The page must be saved now, because the next openPage() closes it. The cleared modified flag
    // shows that the save took place.
    QTest::keyClick(&w(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!model()->IsModified());

    // On the first page a button, its list made through the HMI settings'
    // condition dialog.
    QVERIFY(openPage(project, QStringLiteral("main.pvg")));
    CGVDrawShape *button = rect(kButton, 0x2040D0, QStringLiteral("GoTrends"));
    view()->Redraw();
    kernel()->UnmarkAllObj(nullptr);
    click(button, false);
    QCOMPARE(int(kernel()->GetMarkedObjCount()), 1);

    QStringList shown;
    QStringList listed;
    QString conditionsTitle;
    m_answers.clear();
    // The screen chooser lists the project's pages; page2.pvg is chosen.
    m_answers << [&](QDialog &d) {
        auto *list = d.findChild<QListWidget *>(QStringLiteral("listWin"));
        for (int i = 0; list && i < list->count(); ++i)
            listed << list->item(i)->text();
        const QList<QListWidgetItem *> found =
            list ? list->findItems(QStringLiteral("page2.pvg"), Qt::MatchExactly) : QList<QListWidgetItem *>();
        // Anything but one exact match rejects the chooser, so a missing page ends in a failed
        // comparison instead of a click on a null item.
        if (found.size() != 1)
            return int(QDialog::Rejected);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
        return ok(d);
    };
    // Answers dialogs nested in one another: while the HMI settings branch is still running, its
    // button clicks bring the tag, action and screen dialogs back through this same handler. A
    // dialog of another class is rejected, but its name stays in shown, so the order check reveals
    // it.
    m_fx.other = [&](QDialog &d) -> int {
        shown << QLatin1String(d.metaObject()->className());
        if (auto *hmi = qobject_cast<CGVHMISetDlg *>(&d)) {
            // What the behaviour dialog's "Left mouse button up" does.
            CHMIConditionSetDlg conditions(hmi);
            // The members are set first; UpdateData() brings them into the widgets, and Save()
            // below takes the edited list back into m_sConditions.
            conditions.m_sTitle = QStringLiteral("Left Button Up Conditions");
            conditions.m_sConditions = hmi->m_sLeftUp;
            conditions.UpdateData();
            // Shown without waiting: a wait would run the page menu's
            // deferred deletion under the command still being given.
            conditions.show();
            conditionsTitle = conditions.windowTitle();
            QTest::mouseClick(conditions.findChild<QPushButton *>(QStringLiteral("btnNew")), Qt::LeftButton);
            QTest::mouseClick(conditions.findChild<QPushButton *>(QStringLiteral("btnAction")), Qt::LeftButton);
            if (ok(conditions) != QDialog::Accepted)
                return int(QDialog::Rejected);
            conditions.Save();
            hmi->m_sLeftUp = conditions.m_sConditions;
            return ok(d);
        }
        if (qobject_cast<CHMITagExpressDlg *>(&d)) {
            type(d, "tagFirst", QStringLiteral("Pump"));
            type(d, "tagEdit", QStringLiteral("1"));
            return ok(d);
        }
        if (qobject_cast<CHMINewActionDlg *>(&d))
            return chooseAction(d, QStringLiteral("12Open Screen"));
        // The answer is taken off the list, so a second screen chooser would be rejected.
        if (qobject_cast<CHMIWindowsDlg *>(&d) && !m_answers.isEmpty())
            return m_answers.takeFirst()(d);
        return int(QDialog::Rejected);
    };
    QVERIFY(give(QStringLiteral("HMI settings...")));
    QCOMPARE(shown, (QStringList{"CGVHMISetDlg", "CHMITagExpressDlg", "CHMINewActionDlg", "CHMIWindowsDlg"}));
    QCOMPARE(conditionsTitle, QStringLiteral("Left Button Up Conditions"));
    QVERIFY2(listed.contains(QStringLiteral("main.pvg")) && listed.contains(QStringLiteral("page2.pvg")),
             qPrintable(listed.join(QLatin1Char(' '))));
    // "Pump,1" comes from the tag dialog, "12Open Screen" from the action chooser and "page2.pvg"
    // from the screen chooser; "#" parts the condition from its action.
    const QString list = QStringLiteral("Pump,1#12Open Screen,page2.pvg");
    QCOMPARE(PropString(button, P_SHAPE_ONUP_EXP), list);
    QVERIFY2(m_fx.messages.isEmpty(), qPrintable(m_fx.messages.join(';')));
    kernel()->UnmarkAllObj(nullptr);
    QTest::keyClick(&w(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!model()->IsModified());

    // The runtime's page reader finds the list and the expressions as saved.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    {
        const auto find = [](CGVDataModel &m, const QString &name) -> CGVDrawShape * {
            CGVPage *p = m.GetPage(0);
            for (unsigned long i = 0; p && i < p->count(); ++i)
                if (p->GetObj(i)->GetKeyId1() == name)
                    return p->GetObj(i);
            return nullptr;
        };
        // The models live in this inner block, so they are gone before the form goes back to the
        // designer's.
        CGVDataModel first, second;
        QVERIFY2(first.OpenDocument(project + QStringLiteral("/pagefiles/main.pvg")), qPrintable(first.LoadError()));
        QVERIFY2(second.OpenDocument(project + QStringLiteral("/pagefiles/page2.pvg")), qPrintable(second.LoadError()));
        CGVDrawShape *read = find(first, QStringLiteral("GoTrends"));
        QVERIFY(read);
        QCOMPARE(PropString(read, P_SHAPE_ONUP_EXP), list);
        QVERIFY(find(second, QStringLiteral("PumpOn")));
        QCOMPARE(PropString(find(second, QStringLiteral("PumpOn")), P_ID_VISIBLE_CONDITION), QStringLiteral("1-Pump"));
    }
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);

    GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool", "import");
    // The operator clicks the button; a second later the second page shows,
    // with Pump at 1.
    const QString shot = m_fx.dir.filePath(QStringLiteral("shot"));
    QProcessEnvironment click;
    // The rectangle's centre in whole pixels: x is (500 + 639) / 2 = 569 and y is (480 + 519) / 2
    // = 499, giving "569 499".
    click.insert(QStringLiteral("VANTOR_SESSION_CLICK"),
                 QStringLiteral("%1 %2").arg(kButton.center().x()).arg(kButton.center().y()));
    QProcess process;
    m_fx.startRuntime(process, QStringLiteral(VANTOR_EXE),
                      {project, QStringLiteral("shot"), QString(), QStringLiteral("operator"), shot,
                       QStringLiteral("1")},
                      click);
    QString output;
    const QImage image = ProjectFixture::sessionShot(process, shot, output);
    QVERIFY2(!image.isNull(), qPrintable(output));
    if (qEnvironmentVariableIsSet("GV_KEEP_SHOT"))
        image.save(QString::fromLocal8Bit(qgetenv("GV_KEEP_SHOT")));
    // The second page's title bar is green where the first page's is blue.
    const QRgb title = image.pixel(30, 15);
    QVERIFY2(similar(title, 0x375623, 30), qPrintable(QString::number(title, 16)));
    const QRgb pumpOn = image.pixel(kPumpOn.center());
    const QRgb pumpOff = image.pixel(kPumpOff.center());
    QVERIFY2(similar(pumpOn, 0x00C000, 30), qPrintable(QString::number(pumpOn, 16)));
    // The tolerance is wider than for the green mark because this check is negated: even a colour
    // fairly near the red must fail.
    QVERIFY2(!similar(pumpOff, 0xE00000, 60), qPrintable(QString::number(pumpOff, 16)));
}

QTEST_MAIN(tst_ConditionDlgPlay)
#include "tst_conditiondlgplay.moc"
