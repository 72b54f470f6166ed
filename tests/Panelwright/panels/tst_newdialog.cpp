/*
 * Fills in the "New POU" dialog by code and checks its lists, its folder chooser and the name it
 * keeps between openings. A hook set with SetHMIDialogHook receives each dialog that would open,
 * acts on it as a user would and returns its result, so no test waits for input. The browse rows
 * script one answer per click and state the list, the selection and pouPath that should result.
 * The hooks capture locals of the running test, so cleanup() removes the hook after each one.
 */
#include "Panelwright/panels/newdialog.h"
#include "kernel/geometry/gvdialogrunner.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

// The "New POU" dialog as a user fills it: the folder chooser answered
// through the dialog runner, the working directory never touched.
class tst_NewDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void lists();
    void browse_data();
    void browse();
    void createDialogClearsTheName();

private:
    // Matches the caption exactly, ampersand included, and gives null when no button has it.
    static QPushButton *button(NewDialog &d, const QString &text)
    {
        for (QPushButton *b : d.findChildren<QPushButton *>())
            if (b->text() == text)
                return b;
        return nullptr;
    }
    static QStringList items(const QComboBox *box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
    // The type, language and path lists in layout order.
    static QList<QComboBox *> combos(NewDialog &d) { return d.findChildren<QComboBox *>(); }

    // The directory and its contents are removed when the test object is destroyed.
    QTemporaryDir m_dir;
    QString m_start;
};

void tst_NewDialog::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("a")));
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("b")));
    // Recorded before any test runs, so that browse() can tell whether a folder choice moved the
    // working directory.
    m_start = QDir::currentPath();
}

void tst_NewDialog::cleanup()
{
    SetHMIDialogHook(nullptr);
}

void tst_NewDialog::lists()
{
    NewDialog d;
    QCOMPARE(d.windowTitle(), QStringLiteral("New POU"));
    QCOMPARE(d.maximumHeight(), 150);
    const QList<QComboBox *> lists = combos(d);
    // The number is checked first because the next lines index the list.
    QCOMPARE(lists.size(), 3);
    QCOMPARE(items(lists[0]), (QStringList{"Program", "Function Block", "Fuction"}));
    QCOMPARE(items(lists[1]), (QStringList{"ST", "FBD"}));
    QCOMPARE(items(lists[2]), QStringList{QDir::currentPath()});
    for (QComboBox *box : lists)
        QVERIFY(!box->isEditable());
    // The path list already shows the working directory, yet pouPath stays empty until a folder is
    // chosen.
    QVERIFY(d.pouName.isEmpty());
    QVERIFY(d.pouPath.isEmpty());
    QVERIFY(button(d, QStringLiteral("&OK")) == d.okButton);
}

void tst_NewDialog::browse_data()
{
    // answers holds one entry per Browse click: a folder name, empty for cancel, or "." for the
    // working directory. listed names the folders added after the working directory, and an empty
    // selected means the working directory is shown.
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("pouPath");

    QTest::newRow("chosen") << QStringList{"a"} << QStringList{"a"} << "a" << "a";
    QTest::newRow("cancelled") << QStringList{""} << QStringList{} << "" << "";
    QTest::newRow("chosen twice") << QStringList{"a", "a"} << QStringList{"a"} << "a" << "a";
    // Going back to a selects its existing entry; the list does not grow and keeps its order.
    QTest::newRow("two folders then back") << QStringList{"a", "b", "a"} << QStringList{"a", "b"} << "a" << "a";
    // Cancelling keeps the list and the selection from the earlier choice but empties pouPath.
    QTest::newRow("chosen then cancelled") << QStringList{"b", ""} << QStringList{"b"} << "b" << "";
    // The folder is already in the list, so nothing is added, yet pouPath is set.
    QTest::newRow("the working directory again") << QStringList{"."} << QStringList{} << "" << ".";
}

void tst_NewDialog::browse()
{
    QFETCH(QStringList, answers);
    QFETCH(QStringList, listed);
    QFETCH(QString, selected);
    QFETCH(QString, pouPath);

    const QDir dir(m_dir.path());
    auto full = [&](const QString &name) {
        if (name.isEmpty())
            return QString();
        return name == QLatin1String(".") ? QDir::currentPath() : dir.filePath(name);
    };
    int asked = 0;
    QString title;
    QString startDir;
    SetHMIDialogHook([&](QDialog &dialog) {
        auto *files = qobject_cast<QFileDialog *>(&dialog);
        // A dialog of another kind is turned away without using up an answer, so asked counts
        // folder choosers alone.
        if (!files)
            return int(QDialog::Rejected);
        title = files->windowTitle();
        startDir = files->directory().absolutePath();
        // QStringList::value() gives an empty string past the end, so an unexpected extra chooser
        // is cancelled; the count compared later reveals it.
        const QString answer = full(answers.value(asked++));
        if (answer.isEmpty())
            return int(QDialog::Rejected);
        // The selection has to be in place before Accepted is returned, as the caller reads the
        // folder from the chooser afterwards.
        files->selectFile(answer);
        return int(QDialog::Accepted);
    });

    NewDialog d;
    QPushButton *browseButton = button(d, QStringLiteral("&Browse..."));
    QVERIFY(browseButton);
    for (int i = 0; i < answers.size(); ++i) {
        QTest::mouseClick(browseButton, Qt::LeftButton);
        // The working directory stays where the program started.
        QCOMPARE(QDir::currentPath(), m_start);
    }
    QCOMPARE(asked, answers.size());
    QCOMPARE(title, QStringLiteral("Choose the path"));
    QCOMPARE(startDir, m_start);

    QComboBox *paths = combos(d)[2];
    QStringList expected{m_start};
    for (const QString &name : listed)
        expected << full(name);
    QCOMPARE(items(paths), expected);
    QCOMPARE(paths->currentText(), selected.isEmpty() ? m_start : full(selected));
    QCOMPARE(d.pouPath, full(pouPath));
}

void tst_NewDialog::createDialogClearsTheName()
{
    NewDialog d;
    QStringList seen;
    SetHMIDialogHook([&](QDialog &dialog) {
        auto *name = dialog.findChild<QLineEdit *>();
        seen << name->text();
        // seen has already grown, so the first opening types Pump1 and the second Pump2.
        QTest::keyClicks(name, QStringLiteral("Pump%1").arg(seen.size()));
        static_cast<NewDialog &>(dialog).Save();
        // Cancel comes after Save(), and the checks below show that the saved name survives it.
        QTest::mouseClick(button(static_cast<NewDialog &>(dialog), QStringLiteral("&Cancel")), Qt::LeftButton);
        return int(QDialog::Rejected);
    });
    d.createDialog();
    QCOMPARE(d.pouName, QStringLiteral("Pump1"));
    QVERIFY(!d.isVisible());
    d.createDialog();
    QCOMPARE(d.pouName, QStringLiteral("Pump2"));
    // The second opening starts empty although the first left Pump1 in the field.
    QCOMPARE(seen, (QStringList{"", ""}));
    d.clearName();
    QVERIFY(d.findChild<QLineEdit *>()->text().isEmpty());
}

QTEST_MAIN(tst_NewDialog)
#include "tst_newdialog.moc"
