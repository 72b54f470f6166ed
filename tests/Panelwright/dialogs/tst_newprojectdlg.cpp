/*
 * Works the new-project dialog with keys and clicks and compares the outcome in three places: the
 * dialog's public members, the folder tree on disk and the settings store as a separate python
 * process reads it. Each test builds its dialog on the stack, shows and activates it, then sends
 * input. m_driver holds the answers queued for nested dialogs and the messages seen; init() calls
 * next() on it before each test and data row. refused() and cancelAndClose() expect a store
 * without the three keys, although createsProject() writes them earlier, so no stored value may
 * carry over between tests.
 */
#include "dialogdriver.h"

#include "Panelwright/dialogs/cgvnewprojectdlg.h"
#include "Panelwright/panels/colors/colorbutton.h"
#include "tests/modebinds.h"
#include "tests/peerrequired.h"

#include <QtCore/QProcess>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTextEdit>

#include <optional>

#include <unistd.h>

// The new-project dialog driven as a user: the folders it leaves, the
// refusals and what it keeps for the next time.
class tst_NewProjectDlg : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    DialogDriver m_driver;

    // Chooses the entry from the open list, as a click there does: the
    // entries between are not passed through.
    static bool pick(QWidget &d, const QString &text)
    {
        auto *box = DialogDriver::child<QComboBox>(d, "comboBox");
        // findText() gives -1 for an unknown entry. Leaving here keeps the popup closed and lets
        // the caller's QVERIFY fail at once.
        const int row = box->findText(text);
        if (row < 0)
            return false;
        box->showPopup();
        QAbstractItemView *view = box->view();
        // The popup is a window of its own, and its rows can be hit only once it is on screen.
        if (!QTest::qWaitForWindowExposed(view->window()))
            return false;
        // The row number found in the box is used in the list's model as well, and visualRect()
        // answers in viewport coordinates, which is why the events below go to the viewport and
        // not to the view.
        const QRect r = view->visualRect(view->model()->index(row, 0));
        // The pointer reaches the row before the press, so the list sees a hover first, as it does
        // with a real mouse.
        QTest::mouseMove(view->viewport(), r.center());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
        // The box itself is asked in the end: a click that missed the row leaves another text and
        // gives false.
        return box->currentText() == text;
    }

    static QSpinBox *spin(QWidget &d, const char *name) { return DialogDriver::child<QSpinBox>(d, name); }

    // Typed keys and focus checks need an active window, not just a visible one; firstRun() reads
    // QApplication::focusWidget() directly after this.
    static bool show(QDialog &d)
    {
        d.show();
        QApplication::setActiveWindow(&d);
        return QTest::qWaitForWindowActive(&d);
    }

    // The folder tree under the path, relative, sorted.
    static QStringList tree(const QString &path)
    {
        QStringList found;
        // Hidden entries are not part of AllEntries, so a dot file would not show up in the list.
        QDirIterator it(path, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << QDir(path).relativeFilePath(it.next());
        // QDirIterator promises no order; sorting lets two listings be compared as plain lists.
        found.sort();
        return found;
    }

    // The designer's user settings as another program reads them.
    static QString readSettings()
    {
        // Another process sees just what has reached the file, so a value still held in this
        // program's memory does not count as stored.
        QProcess p;
        // The raw parser leaves "%" in values alone, and optionxform = str keeps the case of the
        // keys, which configparser would otherwise lower. A missing file, section or key is no
        // error and prints "-", so "-|-|-" means that none of the three values is stored.
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"), QStringLiteral(R"(
import configparser, sys
c = configparser.RawConfigParser()
c.optionxform = str
c.read(sys.argv[1], encoding='utf-8')
g = c['General'] if c.has_section('General') else {}
print('|'.join(g.get(k, '-') for k in ('newproj', 'newdefsize', 'defbackcolor')))
)"),
                 DesignerSettings::UserStorePath()});
        // Also false when python could not be started. The text returned then fails the caller's
        // comparison and shows up in its report.
        if (!p.waitForFinished(30000))
            return QStringLiteral("python did not end");
        // A python traceback is appended to the result, so it appears in the failed comparison
        // instead of getting lost.
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed() + QString::fromUtf8(p.readAllStandardError());
    }

    // Picks the colour through the button's "Select..." entry and the colour dialog.
    void pickColour(QDialog &d, const QColor &colour)
    {
        // Queued before the entry is triggered, because the colour dialog is opened and answered
        // within trigger(). If some other dialog comes up it is rejected, the colour stays as it
        // was and the caller's colour check fails.
        m_driver.answers << [colour](QDialog &dialog) {
            auto *chooser = qobject_cast<QColorDialog *>(&dialog);
            if (!chooser)
                return int(QDialog::Rejected);
            chooser->setCurrentColor(colour);
            return int(QDialog::Accepted);
        };
        auto *button = DialogDriver::child<ColorButton>(d, "btnCanvasColor");
        // The entry is found by its visible text. Without a match nothing opens, and the answer
        // queued above stays unused.
        for (QAction *a : button->menu()->actions()) {
            if (a->text() == QLatin1String("Select..."))
                a->trigger();
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_driver.start(m_dir);
    }
    // QtTest calls init() before every test function and before every row of a data-driven one, so
    // each row of refused() starts with its own next().
    void init() { m_driver.next(); }
    void cleanupTestCase() { DialogDriver::stop(); }

    void firstRun();
    void presetsAndSwap();
    void createsProject();
    void trailingSlash();
    void refused_data();
    void refused();
    void folderChooser();
    void cancelAndClose();
};

// With nothing stored the dialog falls back on its defaults, and it must open with the cursor in
// the name field.
void tst_NewProjectDlg::firstRun()
{
    CGVNewProjectDlg d;
    QVERIFY(show(d));
    QCOMPARE(d.windowTitle(), QStringLiteral("New Project"));
    QCOMPARE(DialogDriver::child<QLineEdit>(d, "projName")->text(), QStringLiteral("New Project"));
    QCOMPARE(DialogDriver::child<QLineEdit>(d, "txtPath")->text(), CGVNewProjectDlg::DefaultFolder());
    QVERIFY(CGVNewProjectDlg::DefaultFolder().endsWith(QLatin1Char('/')));
    // virtualSize() covers all screens of the virtual desktop: two of 1920 x 1080 side by side
    // give 3840 x 1080. qMax() holds the expected values at 100 or more, the lower limit the width
    // field's refusal names.
    const QSize desktop = QGuiApplication::primaryScreen()->virtualSize();
    QCOMPARE(spin(d, "spinNewW")->value(), qMax(100, desktop.width()));
    QCOMPARE(spin(d, "spinNewH")->value(), qMax(100, desktop.height()));
    // Expected whatever the desktop measures: a size that equals a preset, such as 1920 x 1080,
    // still starts as "Custom".
    QCOMPARE(DialogDriver::child<QComboBox>(d, "comboBox")->currentText(), QStringLiteral("Custom"));
    // 224 is 0xE0, so this is the "#e0e0ff" that refused() expects in the store.
    QCOMPARE(DialogDriver::child<ColorButton>(d, "btnCanvasColor")->color(), QColor(224, 224, 255));
    QCOMPARE(QApplication::focusWidget(), DialogDriver::child<QWidget>(d, "projName"));
    // Stays 0 until a valid OK, which sets it to 1; a refusal, Cancel and closing leave it at 0.
    QCOMPARE(d.m_nResult, 0);
}

void tst_NewProjectDlg::presetsAndSwap()
{
    CGVNewProjectDlg d;
    QVERIFY(show(d));
    QVERIFY(pick(d, QStringLiteral("1024 x 600")));
    QCOMPARE(spin(d, "spinNewW")->value(), 1024);
    QCOMPARE(spin(d, "spinNewH")->value(), 600);
    QVERIFY(pick(d, QStringLiteral("1920 x 1080")));
    QCOMPARE(spin(d, "spinNewW")->value(), 1920);
    // Back to a known preset, so that the step to "Custom" starts from 1024 and 600.
    QVERIFY(pick(d, QStringLiteral("1024 x 600")));
    // "Custom" has no size of its own and must leave both numbers as the last preset set them.
    QVERIFY(pick(d, QStringLiteral("Custom")));
    QCOMPARE(spin(d, "spinNewW")->value(), 1024);
    QCOMPARE(spin(d, "spinNewH")->value(), 600);
    // The button swaps the two fields: 1024 by 600 becomes 600 by 1024.
    DialogDriver::click(d, "btnChange");
    QCOMPARE(spin(d, "spinNewW")->value(), 600);
    QCOMPARE(spin(d, "spinNewH")->value(), 1024);
}

// A valid OK leaves F/N with its three sub-folders and keeps folder, size
// and colour, which the next dialog shows.
void tst_NewProjectDlg::createsProject()
{
    // The parent has to exist beforehand; the dialog makes the project's folder but refuses a
    // missing parent.
    const QString parent = m_dir.filePath(QStringLiteral("work"));
    QVERIFY(QDir().mkpath(parent));
    {
        // The block destroys this dialog before the second one is built, so what the second one
        // shows can come only from what was kept.
        CGVNewProjectDlg d;
        QVERIFY(show(d));
        DialogDriver::type(d, "projName", QStringLiteral("Boiler"));
        DialogDriver::type(d, "txtPath", parent);
        QTest::keyClicks(DialogDriver::child<QTextEdit>(d, "editDesc"), QStringLiteral("Hall 2"));
        QVERIFY(pick(d, QStringLiteral("1024 x 600")));
        pickColour(d, QColor(0x12, 0x34, 0x56));
        QCOMPARE(DialogDriver::ok(d, "btnOK"), int(QDialog::Accepted));
        QVERIFY2(m_driver.messages.isEmpty(), qPrintable(m_driver.messages.join('\n')));
        QCOMPARE(d.m_nResult, 1);
        QCOMPARE(d.m_sName, QStringLiteral("Boiler"));
        // m_sPath is the folder of the project itself, the parent with the name added, while the
        // store below keeps the parent alone.
        QCOMPARE(d.m_sPath, parent + QStringLiteral("/Boiler"));
        QCOMPARE(d.m_sDesc, QStringLiteral("Hall 2"));
        QCOMPARE(d.m_nWidth, 1024);
        QCOMPARE(d.m_nHeight, 600);
        QCOMPARE(d.m_crBack, QColor(0x12, 0x34, 0x56));
    }
    QCOMPARE(tree(parent), (QStringList{"Boiler", "Boiler/pagefiles", "Boiler/resfiles", "Boiler/srcfiles"}));
    // Size and colour in their stored text form: 1024 by 600 as "@Size(1024 600)", and 0x12, 0x34,
    // 0x56 as "#123456".
    QCOMPARE(readSettings(), parent + QStringLiteral("|@Size(1024 600)|#123456"));

    // Built within the same test, before the next init(), so the values just stored are still
    // there.
    CGVNewProjectDlg again;
    QVERIFY(show(again));
    QCOMPARE(DialogDriver::child<QLineEdit>(again, "txtPath")->text(), parent);
    QCOMPARE(spin(again, "spinNewW")->value(), 1024);
    QCOMPARE(spin(again, "spinNewH")->value(), 600);
    QCOMPARE(DialogDriver::child<ColorButton>(again, "btnCanvasColor")->color(), QColor(0x12, 0x34, 0x56));
}

// The folder as typed, then "/" and the name: a final "/" stays doubled.
void tst_NewProjectDlg::trailingSlash()
{
    const QString parent = m_dir.filePath(QStringLiteral("slash"));
    QVERIFY(QDir().mkpath(parent));
    CGVNewProjectDlg d;
    QVERIFY(show(d));
    DialogDriver::type(d, "txtPath", parent + QLatin1Char('/'));
    DialogDriver::type(d, "projName", QStringLiteral("Mixer"));
    QCOMPARE(DialogDriver::ok(d, "btnOK"), int(QDialog::Accepted));
    // The file system reads "//" as one separator, so the folder still lands directly under the
    // parent, as the tree shows. Only the string in m_sPath keeps both.
    QCOMPARE(d.m_sPath, parent + QStringLiteral("//Mixer"));
    QCOMPARE(tree(parent), (QStringList{"Mixer", "Mixer/pagefiles", "Mixer/resfiles", "Mixer/srcfiles"}));
    // The first of the three fields is the folder, stored with its final "/" as typed.
    QCOMPARE(readSettings().section(QLatin1Char('|'), 0, 0), parent + QLatin1Char('/'));
}

// Each refusal names its cause, keeps the dialog open and makes nothing;
// the folder, size and colour are kept when a folder was given, except
// when a number field is refused.
void tst_NewProjectDlg::refused_data()
{
    QTest::addColumn<QString>("folder"); // under the temporary folder; "" none
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("width"); // typed into the width field, "" untouched
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("stored");
    const QString exists = QStringLiteral("This project name already exists, please enter a new project name or "
                                          "select a different folder!");
    const QString badName = QStringLiteral("Please enter a correct project name!");
    // With no folder given nothing is stored, not even size and colour.
    QTest::newRow("empty folder") << "" << "P" << "" << "Please select a correct folder path!" << false;
    QTest::newRow("empty name") << "base" << "" << "" << badName << true;
    QTest::newRow("slash") << "base" << "a/b" << "" << badName << true;
    QTest::newRow("backslash") << "base" << "a\\b" << "" << badName << true;
    // ".." and "." hold no separator, yet as folder names they would lead to the parent or to base
    // itself, so they are refused like a bad name.
    QTest::newRow("dots") << "base" << ".." << "" << badName << true;
    QTest::newRow("one dot") << "base" << "." << "" << badName << true;
    // "Old" is a folder and counts as an existing project. "Taken" further down is a plain file
    // and gives the message that the folder could not be made.
    QTest::newRow("existing name") << "base" << "Old" << "" << exists << true;
    // refused() puts the path of the row's temporary folder in place of %1.
    QTest::newRow("missing parent") << "base/gone" << "P" << "" << "The folder %1/base/gone does not exist!" << true;
    QTest::newRow("parent is a file") << "base/file.txt" << "P" << ""
                                      << "The folder %1/base/file.txt does not exist!" << true;
    QTest::newRow("file in the way") << "base" << "Taken" << "" << "The folder %1/base/Taken could not be made!"
                                     << true;
    QTest::newRow("read-only parent") << "ro" << "P" << "" << "The folder %1/ro/P could not be made!" << true;
    // 50 lies below the limit of 100. Although the folder is valid, this row expects nothing in
    // the store.
    QTest::newRow("width too small") << "base" << "P" << "50" << "Width must be a whole number from 100 to 99999!"
                                     << false;
}

void tst_NewProjectDlg::refused()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, width);
    QFETCH(QString, message);
    QFETCH(bool, stored);
    // Root, as CI runs, is bound by the read-only folder's mode while this lives.
    std::optional<ModeBinds> binds;
    // Set up for this one row. Being declared at function level, it lasts past the probe and the
    // click on OK.
    if (QTest::currentDataTag() == QLatin1String("read-only parent"))
        binds.emplace();
    // A fresh root for each row, so the entries made below never meet those of another row.
    QTemporaryDir root;
    const QString base = root.filePath(QStringLiteral("base"));
    QVERIFY(QDir().mkpath(base + QStringLiteral("/Old")));
    QFile file(base + QStringLiteral("/file.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QFile taken(base + QStringLiteral("/Taken"));
    QVERIFY(taken.open(QIODevice::WriteOnly));
    taken.close();
    const QString ro = root.filePath(QStringLiteral("ro"));
    QVERIFY(QDir().mkpath(ro));
    // Without the write bit the folder can be entered and listed but takes no new entry.
    QFile::setPermissions(ro, QFile::ReadOwner | QFile::ExeOwner);
    if (binds) {
        // If this file can be opened for writing, the mode does not bind the current user and the
        // row could prove nothing.
        QFile probe(ro + QStringLiteral("/probe"));
        GV_REQUIRE_PEER(!probe.open(QIODevice::WriteOnly), "a user a read-only folder binds (root without CAP_DAC_OVERRIDE)",
                        "a project refused by a read-only parent folder");
    }
    // Taken after all the set-up, so a difference later on can come only from the dialog.
    const QStringList before = tree(root.path());

    CGVNewProjectDlg d;
    QVERIFY(show(d));
    // An empty folder has to be typed as empty: filePath() of an empty name gives the root itself,
    // which exists and would be accepted.
    DialogDriver::type(d, "txtPath", folder.isEmpty() ? QString() : root.filePath(folder));
    DialogDriver::type(d, "projName", name);
    if (!width.isEmpty()) {
        auto *w = spin(d, "spinNewW");
        w->setFocus();
        // Selecting the text first makes the typed digits replace the default width instead of
        // adding to it.
        w->selectAll();
        QTest::keyClicks(w, width);
    }
    const int widthBefore = spin(d, "spinNewW")->value();
    DialogDriver::click(d, "btnOK");
    QVERIFY(d.isVisible());
    QCOMPARE(d.m_nResult, 0);
    // Exactly one message is expected. arg() warns about a text without %1, so it is used only
    // where the marker is present.
    QCOMPARE(m_driver.messages, QStringList{message.contains(QLatin1String("%1")) ? message.arg(root.path()) : message});
    QFile::setPermissions(ro, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(tree(root.path()), before);
    // A refused OK may still store. On a 1920 x 1080 desktop the "slash" row expects the path of
    // base, then "@Size(1920 1080)" and the default colour.
    if (stored)
        QCOMPARE(readSettings(),
                 root.filePath(folder) + QStringLiteral("|@Size(%1 %2)|#e0e0ff").arg(widthBefore).arg(spin(d, "spinNewH")->value()));
    else
        QCOMPARE(readSettings(), QStringLiteral("-|-|-"));
    if (!width.isEmpty()) {
        // The refused text is shown again in the field that has the focus.
        QCOMPARE(spin(d, "spinNewW")->text(), width);
        QVERIFY(spin(d, "spinNewW")->hasFocus());
    }
}

// The chooser's answer, backslashes turned, goes into the field; a
// cancelled chooser empties it.
void tst_NewProjectDlg::folderChooser()
{
    CGVNewProjectDlg d;
    QVERIFY(show(d));
    const QString chosen = m_dir.filePath(QStringLiteral("chosen"));
    QVERIFY(QDir().mkpath(chosen));
    QString started;
    // Capturing by reference works because the answer runs inside the click below, while these
    // locals are alive.
    m_driver.answers << [&](QDialog &dialog) {
        auto *files = qobject_cast<QFileDialog *>(&dialog);
        if (!files)
            return int(QDialog::Rejected);
        // Read before selectFile() can change it. absolutePath() has no final "/", whereas
        // DefaultFolder() ends in one.
        started = files->directory().absolutePath() + QLatin1Char('/');
        files->selectFile(chosen);
        return int(QDialog::Accepted);
    };
    DialogDriver::click(d, "btnDir");
    QCOMPARE(m_driver.shown, QStringList{"QFileDialog"});
    QCOMPARE(started, CGVNewProjectDlg::DefaultFolder());
    QCOMPARE(DialogDriver::child<QLineEdit>(d, "txtPath")->text(), chosen);
    // No answer is queued for this second chooser, and the test counts on it ending as cancelled.
    DialogDriver::click(d, "btnDir");
    QCOMPARE(DialogDriver::child<QLineEdit>(d, "txtPath")->text(), QString());
    // The emptied field is then refused like the "empty folder" row of refused().
    DialogDriver::click(d, "btnOK");
    QVERIFY(d.isVisible());
    QCOMPARE(m_driver.messages, QStringList{"Please select a correct folder path!"});
}

// Both ways out without OK, the button and the window's close, must end as Rejected, make no
// folder and store nothing.
void tst_NewProjectDlg::cancelAndClose()
{
    const QString parent = m_dir.filePath(QStringLiteral("cancel"));
    QVERIFY(QDir().mkpath(parent));
    {
        CGVNewProjectDlg d;
        QVERIFY(show(d));
        // A real folder is typed first, so that a dialog storing on Cancel would be noticed in the
        // last check.
        DialogDriver::type(d, "txtPath", parent);
        DialogDriver::click(d, "btnCancel");
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(d.m_nResult, 0);
    }
    {
        CGVNewProjectDlg d;
        QVERIFY(show(d));
        // close() returns true only if the dialog accepted the close event.
        QVERIFY(d.close());
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(d.m_nResult, 0);
    }
    QVERIFY(tree(parent).isEmpty());
    QCOMPARE(readSettings(), QStringLiteral("-|-|-"));
}

QTEST_MAIN(tst_NewProjectDlg)
#include "tst_newprojectdlg.moc"
