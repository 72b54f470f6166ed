// A button given its left-button-up action in "HMI Setting" of the running
// designer, on a project made there, clicked in the runtime program.
#include "projectfixture.h"

#include "Panelwright/dialogs/cgvhmisetdlg.h"
#include "Panelwright/dialogs/chmiconditionsetdlg.h"
#include "Panelwright/dialogs/chmianimatesetdlg.h"
#include "Panelwright/dialogs/chminewactiondlg.h"
#include "Panelwright/dialogs/chmiwindowsdlg.h"
#include "kernel/geometry/gvpagefolder.h"
#include "kernel/items/gvpropids.h"
#include "tests/peerrequired.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>

namespace {

// Sizes are in pixels and serve twice: rect() converts them with logical(), while play() and the
// colour checks use them unconverted on the runtime's screen. The three rectangles depend on each
// other: kField spans x 100 to 699 and y 100 to 399, so it covers the button's centre at 489,324.
const QRect kButton(420, 300, 140, 50);
// The second page: a green field where the first page shows its colour.
const QRect kField(100, 100, 600, 300);
// Has no alpha byte, while QImage::pixel() gives opaque pixels 0xFF there, so colours are compared
// through similar() with a tolerance and not with ==.
const QRgb kGreen = 0x00A040;
// A field bound to the seconds.
const QRect kCounter(250, 360, 120, 40);

// The getter's own result is dropped; if it writes nothing, the caller compares against an empty
// string.
QString PropString(const CGVDrawShape *shape, int id)
{
    QString text;
    shape->GetPropStringValue(text, id);
    return text;
}

} // namespace

// initTestCase must have made the project first, since m_project is the root of every page path
// and the runtime's first argument.
class tst_HMISetPlay : public QObject, public PageWindowFixture
{
    Q_OBJECT

    QString m_project;

    // Draws on whichever page is active, so the wanted page has to be opened or made first. The
    // name becomes the key by which the shape is found again after the page is reloaded.
    CGVDrawShape *rect(const QRect &r, QRgb fill, const QString &name)
    {
        CGVDrawShape *shape = newShape(3, logical(r), fill);
        // The outline takes the fill's colour, so a sampled pixel near the edge reads the same as
        // one inside.
        shape->SetLineColor(GVPColor(fill));
        shape->SetBoundRectDirty();
        shape->SetKeyId1(name);
        page()->InsertObject(shape, 0xFFFF);
        return shape;
    }

    bool openPage(const QString &name)
    {
        closeAll();
        if (!w().OpenPageFile(m_project + QStringLiteral("/pagefiles/") + name))
            return false;
        // subWindowList() defaults to creation order, so the last entry is the window just opened.
        w().MdiArea()->setActiveSubWindow(w().MdiArea()->subWindowList().last());
        return activePage();
    }

    // The runtime on the project; the shots at the seconds after the logon
    // (and after the click, when one is given).
    QList<QImage> play(const QStringList &seconds, const QPoint &clickAt, QString &output)
    {
        const QString shot = m_fx.dir.filePath(QStringLiteral("shot"));
        QProcessEnvironment extras;
        // A null point means no click. QPoint(0, 0) is null too, so a click on the very corner
        // cannot be asked for.
        if (!clickAt.isNull())
            extras.insert(QStringLiteral("VANTOR_SESSION_CLICK"),
                          QStringLiteral("%1 %2").arg(clickAt.x()).arg(clickAt.y()));
        QProcess process;
        m_fx.startRuntime(process, QStringLiteral(VANTOR_EXE),
                          QStringList{m_project, QStringLiteral("shot"), QString(), QStringLiteral("operator"), shot}
                              + seconds,
                          extras);
        QList<QImage> images;
        // A null first shot gives an empty list, so callers test the size before using first().
        const QImage first = ProjectFixture::sessionShot(process, shot, output);
        if (first.isNull())
            return images;
        // The shots are files named from the prefix and the second, such as shot-1.png for "1". An
        // unreadable file still adds a null image, which callers must test for separately.
        for (const QString &at : seconds)
            images << QImage(shot + QLatin1Char('-') + at + QStringLiteral(".png"));
        return images;
    }

public:
    tst_HMISetPlay()
        : PageWindowFixture(true)
    {
    }

private slots:
    void initTestCase()
    {
        QVERIFY(startWindow());
        // As the program's entry does: the screen chooser lists its pages.
        GVPageFolderProvider::Register(m_w.get());
        const QString dcp = m_fx.newProject(w(), QStringLiteral("Behave"));
        QVERIFY2(QFileInfo::exists(dcp), qPrintable(dcp));
        m_project = QFileInfo(dcp).absolutePath();
    }
    void cleanupTestCase()
    {
        closeAll();
        // The provider was given the window's bare pointer, so it is cleared before endWindow().
        GVPageFolderProvider::Register(nullptr);
        endWindow();
    }
    void buttonOpensSecondPage();
};

void tst_HMISetPlay::buttonOpensSecondPage()
{
    // A second page, made with New and saved into the project's pages.
    closeAll();
    QVERIFY(ProjectFixture::action(w(), QStringLiteral("New(&N)")));
    ProjectFixture::action(w(), QStringLiteral("New(&N)"))->trigger();
    QVERIFY(activePage());
    rect(kField, kGreen, QStringLiteral("Field"));
    view()->Redraw();
    // Answers the file dialog that Save As opens; it is emptied again afterwards so that no later
    // dialog picks up this path.
    m_fx.chosenFile = m_project + QStringLiteral("/pagefiles/Second.pvg");
    ProjectFixture::action(w(), QStringLiteral("Save As&..."))->trigger();
    m_fx.chosenFile.clear();
    QVERIFY2(QFileInfo::exists(m_project + QStringLiteral("/pagefiles/Second.pvg")), qPrintable(m_fx.shown.join(' ')));

    // On the first page a button; "Left mouse button up" opens the second.
    QVERIFY(openPage(QStringLiteral("Main.pvg")));
    CGVDrawShape *button = rect(kButton, 0x2040D0, QStringLiteral("GoSecond"));
    view()->Redraw();
    // The settings go to the marked shapes, so the button must be the only one; the count after
    // the click confirms it.
    kernel()->UnmarkAllObj(nullptr);
    click(button, false);
    QCOMPARE(int(kernel()->GetMarkedObjCount()), 1);

    QStringList shown, listed;
    QString title;
    bool ticked = false;
    // Runs once for each dialog, nested: the click on btnLeftUp returns only after the dialogs it
    // opened have closed. The names therefore gather from the outermost inwards, and the tick is
    // read once the action has been chosen.
    m_fx.other = [&](QDialog &d) -> int {
        shown << QLatin1String(d.metaObject()->className());
        if (qobject_cast<CGVHMISetDlg *>(&d)) {
            QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btnLeftUp")), Qt::LeftButton);
            ticked = d.findChild<QCheckBox *>(QStringLiteral("checkLeftUp"))->isChecked();
            return ok(d);
        }
        if (qobject_cast<CHMIConditionSetDlg *>(&d)) {
            title = d.windowTitle();
            QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btnAction")), Qt::LeftButton);
            return ok(d);
        }
        if (qobject_cast<CHMINewActionDlg *>(&d))
            return chooseAction(d, QStringLiteral("12Open Screen"));
        if (qobject_cast<CHMIWindowsDlg *>(&d)) {
            auto *list = d.findChild<QListWidget *>(QStringLiteral("listWin"));
            for (int i = 0; list && i < list->count(); ++i)
                listed << list->item(i)->text();
            const QList<QListWidgetItem *> found =
                list ? list->findItems(QStringLiteral("Second.pvg"), Qt::MatchExactly) : QList<QListWidgetItem *>();
            // Without exactly one match the page choice is rejected, and the comparison of the
            // stored action further down fails.
            if (found.size() != 1)
                return int(QDialog::Rejected);
            // Item views take mouse events on their viewport, in whose coordinates
            // visualItemRect() answers.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
            return ok(d);
        }
        return int(QDialog::Rejected);
    };
    QVERIFY(give(QStringLiteral("HMI settings...")));
    // The handler holds references to locals, so it is removed as soon as the command is done.
    m_fx.other = {};
    QCOMPARE(shown, (QStringList{"CGVHMISetDlg", "CHMIConditionSetDlg", "CHMINewActionDlg", "CHMIWindowsDlg"}));
    QCOMPARE(title, QStringLiteral("Left Button Up Conditions"));
    QVERIFY2(listed.contains(QStringLiteral("Second.pvg")), qPrintable(listed.join(' ')));
    QVERIFY(ticked);
    // The stored text is the chosen action, a comma and the page's file name.
    QCOMPARE(PropString(button, P_SHAPE_ONUP_EXP), QStringLiteral("12Open Screen,Second.pvg"));
    QVERIFY2(m_fx.messages.isEmpty(), qPrintable(m_fx.messages.join(';')));

    // A white field given the system tag of the seconds through the value
    // page; saved with it.
    CGVDrawShape *counter = rect(kCounter, 0xFFFFFF, QStringLiteral("Seconds"));
    view()->Redraw();
    kernel()->UnmarkAllObj(nullptr);
    click(counter, false);
    shown.clear();
    m_fx.other = [&](QDialog &d) -> int {
        shown << QLatin1String(d.metaObject()->className());
        if (qobject_cast<CGVHMISetDlg *>(&d)) {
            QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btnValue")), Qt::LeftButton);
            ticked = d.findChild<QCheckBox *>(QStringLiteral("checkValue"))->isChecked();
            return ok(d);
        }
        if (qobject_cast<CHMIAnimateSetDlg *>(&d)) {
            auto *edit = d.findChild<QLineEdit *>(QStringLiteral("tagEdit"));
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("xsecond"));
            return ok(d);
        }
        return int(QDialog::Rejected);
    };
    // Still true from the button's round; without the reset the check below could pass with the
    // value box unticked.
    ticked = false;
    QVERIFY(give(QStringLiteral("HMI settings...")));
    m_fx.other = {};
    QCOMPARE(shown, (QStringList{"CGVHMISetDlg", "CHMIAnimateSetDlg"}));
    QVERIFY(ticked);
    QCOMPARE(PropString(counter, P_ID_VALUE_CONDITION), QStringLiteral("xsecond"));
    // Binding the counter must leave the button's action alone.
    QCOMPARE(PropString(button, P_SHAPE_ONUP_EXP), QStringLiteral("12Open Screen,Second.pvg"));

    kernel()->UnmarkAllObj(nullptr);
    QTest::keyClick(&w(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!model()->IsModified());
    ProjectFixture::action(w(), QStringLiteral("Save project"))->trigger();

    // The runtime's page reader finds both as saved.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    {
        CGVDataModel read;
        const bool opened = read.OpenDocument(m_project + QStringLiteral("/pagefiles/Main.pvg"));
        // Set back before the check, because a failing QVERIFY2 returns at once and would leave
        // the runtime form in force globally.
        GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
        QVERIFY2(opened, qPrintable(read.LoadError()));
        QMap<QString, CGVDrawShape *> byName;
        CGVPage *p = read.GetPage(0);
        // With no page the map stays empty, and the lookup of both names below reports it.
        for (unsigned long i = 0; p && i < p->count(); ++i)
            byName.insert(p->GetObj(i)->GetKeyId1(), p->GetObj(i));
        QVERIFY(byName.value(QStringLiteral("GoSecond")) && byName.value(QStringLiteral("Seconds")));
        QCOMPARE(PropString(byName.value(QStringLiteral("GoSecond")), P_SHAPE_ONUP_EXP),
                 QStringLiteral("12Open Screen,Second.pvg"));
        QCOMPARE(PropString(byName.value(QStringLiteral("Seconds")), P_ID_VALUE_CONDITION), QStringLiteral("xsecond"));
    }

    GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool", "import");
    // Before the click the first page; a second after it, the second page.
    QString output;
    const QList<QImage> before = play({QStringLiteral("1")}, QPoint(), output);
    QVERIFY2(before.size() == 1 && !before.first().isNull(), qPrintable(output));
    // The point 140,140 lies inside kField but outside the button and the counter, so only the
    // second page is green there.
    const QPoint inField(kField.left() + 40, kField.top() + 40);
    QVERIFY2(!similar(before.first().pixel(inField), kGreen, 40), qPrintable(QString::number(before.first().pixel(inField), 16)));
    QVERIFY(similar(before.first().pixel(kButton.center()), 0x2040D0, 30));
    // A new runtime process, started again on the first page, this time with the click.
    const QList<QImage> after = play({QStringLiteral("1")}, kButton.center(), output);
    QVERIFY2(after.size() == 1 && !after.first().isNull(), qPrintable(output));
    if (qEnvironmentVariableIsSet("GV_KEEP_SHOT"))
        after.first().save(QString::fromLocal8Bit(qgetenv("GV_KEEP_SHOT")));
    // The button's centre is among the points because green there shows that the first page's blue
    // button is gone.
    for (const QPoint &p : {inField, kButton.center(), kField.center()})
        QVERIFY2(similar(after.first().pixel(p), kGreen, 30), qPrintable(QString::number(after.first().pixel(p), 16)));
}

QTEST_MAIN(tst_HMISetPlay)
#include "tst_hmisetplay.moc"
