/*
 * Drives RunHMIDialog and the GVChoose functions without a user, through a hook that receives the
 * dialog and returns its result code. Each test installs its own hook, lets it inspect or fill the
 * dialog, and then compares what the caller got back. Several hooks write into locals captured by
 * reference, so those values are meaningful once the call has returned. The hook is shared state
 * that outlasts a test function, which is why cleanup() clears it.
 */
#include "kernel/geometry/gvdialogrunner.h"

#include <QtTest/QtTest>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QFileDialog>

// The one dialog runner of both programs: a hook answers in place of the
// modal loop, also for the colour, file and folder choosers.
class tst_GVDialogRunner : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function and each data row, also after a failed check, so
    // a hook holding references to dead locals does not reach the next run.
    void cleanup() { SetHMIDialogHook(nullptr); }
    void hookAnswersShownDialog();
    void choosers_data();
    void choosers();
    void colourChooser_data();
    void colourChooser();
    void activeWindowComesBack();
};

void tst_GVDialogRunner::hookAnswersShownDialog()
{
    QDialog dialog;
    bool shownInHook = false;
    // 42 is neither QDialog::Rejected (0) nor QDialog::Accepted (1), so the comparison proves that
    // the hook's own value comes through unchanged.
    SetHMIDialogHook([&shownInHook](QDialog &d) {
        shownInHook = d.isVisible();
        return 42;
    });
    QCOMPARE(RunHMIDialog(dialog), 42);
    QVERIFY(shownInHook);
    QVERIFY(!dialog.isVisible());
}

void tst_GVDialogRunner::choosers_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("chosen"); // relative to the temporary folder; empty cancels
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("acceptMode");
    QTest::newRow("open a file") << "open" << "page.pvg" << "page.pvg" << int(QFileDialog::AcceptOpen);
    QTest::newRow("open cancelled") << "open" << "" << "" << int(QFileDialog::AcceptOpen);
    QTest::newRow("save under a new name") << "save" << "new.pvg" << "new.pvg" << int(QFileDialog::AcceptSave);
    QTest::newRow("save cancelled") << "save" << "" << "" << int(QFileDialog::AcceptSave);
    QTest::newRow("a folder") << "folder" << "sub" << "sub" << int(QFileDialog::AcceptOpen);
}

void tst_GVDialogRunner::choosers()
{
    QFETCH(QString, kind);
    QFETCH(QString, chosen);
    QFETCH(QString, expected);
    QFETCH(int, acceptMode);
    QTemporaryDir dir;
    QFile page(dir.filePath("page.pvg"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.close();
    // The rows "open a file" and "a folder" need page.pvg and sub on disk; new.pvg stays absent
    // for the save row.
    QVERIFY(QDir(dir.path()).mkdir("sub"));
    QString caption;
    QString filter;
    // Matches neither AcceptOpen (0) nor AcceptSave (1), so the mode check fails if the hook never
    // saw a file dialog.
    int mode = -1;
    SetHMIDialogHook([&](QDialog &d) {
        auto *files = qobject_cast<QFileDialog *>(&d);
        if (!files)
            return int(QDialog::Rejected);
        caption = files->windowTitle();
        filter = files->nameFilters().join(';');
        mode = files->acceptMode();
        if (chosen.isEmpty())
            return int(QDialog::Rejected);
        files->selectFile(dir.filePath(chosen));
        return int(QDialog::Accepted);
    });
    QString answer;
    if (kind == "open")
        answer = GVChooseOpenFile(nullptr, "Open File", dir.path(), "HMI Screen(*.pvg)");
    else if (kind == "save")
        answer = GVChooseSaveFile(nullptr, "Save File", dir.path(), "HMI Screen(*.pvg)");
    else
        answer = GVChooseFolder(nullptr, "Folder", dir.path());
    // The cancelled rows need the separate branch: filePath("") would give the temporary folder
    // itself, not an empty string.
    QCOMPARE(answer, expected.isEmpty() ? QString() : dir.filePath(expected));
    QCOMPARE(mode, acceptMode);
    QVERIFY(!caption.isEmpty());
    if (kind != "folder")
        QCOMPARE(filter, QStringLiteral("HMI Screen(*.pvg)"));
}

void tst_GVDialogRunner::colourChooser_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("chosen") << true << QColor(0x12, 0x34, 0x56);
    QTest::newRow("cancelled") << false << QColor();
}

void tst_GVDialogRunner::colourChooser()
{
    QFETCH(bool, accept);
    QFETCH(QColor, expected);
    QColor offered;
    SetHMIDialogHook([&](QDialog &d) {
        auto *colours = qobject_cast<QColorDialog *>(&d);
        if (!colours)
            return int(QDialog::Rejected);
        offered = colours->currentColor();
        // Set even when the row cancels, so that row shows a rejected dialog yielding an invalid
        // QColor and not the colour picked in it.
        colours->setCurrentColor(QColor(0x12, 0x34, 0x56));
        return int(accept ? QDialog::Accepted : QDialog::Rejected);
    });
    QCOMPARE(GVChooseColor(Qt::red, nullptr, "Colour"), expected);
    QCOMPARE(offered, QColor(Qt::red));
}

void tst_GVDialogRunner::activeWindowComesBack()
{
    QWidget window;
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    SetHMIDialogHook([](QDialog &) { return int(QDialog::Accepted); });
    QDialog dialog;
    RunHMIDialog(dialog);
    // Window activation arrives through the event loop, so the check polls instead of comparing
    // once.
    QTRY_COMPARE(QApplication::activeWindow(), &window);
}

QTEST_MAIN(tst_GVDialogRunner)
#include "tst_gvdialogrunner.moc"
