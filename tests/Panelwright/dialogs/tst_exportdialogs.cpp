/*
 * Drives the HTML export's folder dialog through four rows: folder browsed or typed, then OK or
 * Cancel. Each row queues an answer for the file dialog, fills the path field one way or the
 * other, then presses the ending button and checks the result code and the folder handed back. The
 * temporary directory and the driver are shared by the rows, and init() moves the driver on before
 * each one.
 */
#include "dialogdriver.h"

#include "Panelwright/dialogs/chmiexporthtmldlg.h"

#include <QtTest/QtTest>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

// The HTML export's folder dialog as a user ends it: a folder browsed for
// or typed, then OK or Cancel; judged by the answer and the folder the
// export is handed.
class tst_ExportDialogs : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    DialogDriver m_driver;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_driver.start(m_dir);
    }
    void init() { m_driver.next(); }
    void cleanupTestCase() { DialogDriver::stop(); }
    void htmlFolder_data();
    void htmlFolder();
};

void tst_ExportDialogs::htmlFolder_data()
{
    QTest::addColumn<QString>("how");    // "browse" or "type"
    QTest::addColumn<QString>("button"); // the button that ends the dialog
    QTest::addColumn<int>("result");

    // The int casts matter: a streamed value must have exactly the type its column was added with.
    QTest::newRow("browsed, OK") << "browse" << "btnOK" << int(QDialog::Accepted);
    QTest::newRow("browsed, Cancel") << "browse" << "btnCancel" << int(QDialog::Rejected);
    QTest::newRow("typed, OK") << "type" << "btnOK" << int(QDialog::Accepted);
    QTest::newRow("typed, Cancel") << "type" << "btnCancel" << int(QDialog::Rejected);
}

void tst_ExportDialogs::htmlFolder()
{
    QFETCH(QString, how);
    QFETCH(QString, button);
    QFETCH(int, result);

    const QString site = m_dir.filePath(QStringLiteral("site"));
    QVERIFY(QDir().mkpath(site));
    QString title;
    // Queued before the click, since title is compared straight after it. When the folder is
    // typed, the answer stays unused.
    m_driver.answers << [&](QDialog &d) {
        title = d.windowTitle();
        auto *files = qobject_cast<QFileDialog *>(&d);
        if (!files)
            return int(QDialog::Rejected);
        files->setDirectory(site);
        files->selectFile(site);
        return int(QDialog::Accepted);
    };
    CHMIExportHtmlDlg dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    if (how == QLatin1String("browse")) {
        QTest::mouseClick(dlg.btnSelectPath, Qt::LeftButton);
        QCOMPARE(title, QStringLiteral("Select the save project path"));
    } else {
        DialogDriver::type(dlg, "editPath", site);
        QVERIFY(m_driver.shown.isEmpty());
    }
    // Both sides are cleaned so that a trailing or doubled separator does not count as a
    // difference.
    QCOMPARE(QDir::cleanPath(dlg.editPath->text()), QDir::cleanPath(site));
    QTest::mouseClick(button == QLatin1String("btnOK") ? dlg.btnOK : dlg.btnCancel, Qt::LeftButton);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), result);
    QVERIFY(m_driver.messages.isEmpty());
    // Checked on the Cancel rows too: GetFolder gives the path even then, so a caller has to go by
    // the result.
    QCOMPARE(QDir::cleanPath(dlg.GetFolder()), QDir::cleanPath(site));
}

QTEST_MAIN(tst_ExportDialogs)
#include "tst_exportdialogs.moc"
