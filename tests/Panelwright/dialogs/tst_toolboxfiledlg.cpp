#include "Panelwright/dialogs/chmitoolboxfiledlg.h"
#include "Panelwright/panels/cgvtoolboxwnd.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "tests/filebytes.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtTest/QtTest>

// The toolbox file chooser as a user drives it: the shipped and the user's
// toolbox files listed once each, chosen with the mouse, joined by ",".
class tst_ToolBoxFileDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void choose_data();
    void choose();

private:
    QTemporaryDir m_root;
};

void tst_ToolBoxFileDlg::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("OrvaneDraw"));
    QCoreApplication::setApplicationName(QStringLiteral("OrvaneDraw"));
    qputenv("XDG_DATA_HOME", (m_root.path() + QStringLiteral("/data")).toUtf8());
    CGVToolBoxWnd::SetAppDirForTest(m_root.path() + QStringLiteral("/program"));
    QVERIFY(QDir().mkpath(CGVToolBoxWnd::ShippedFolder()));
    QVERIFY(QDir().mkpath(CGVToolBoxWnd::UserFolder()));
    for (const char *name : { "HMI Control.trs", "Pipes.trs", "notes.txt" })
        QVERIFY(WriteBytes(CGVToolBoxWnd::ShippedFolder() + QLatin1String(name), "x"));
    for (const char *name : { "Pipes.trs", "Mine.trs" })
        QVERIFY(WriteBytes(CGVToolBoxWnd::UserFolder() + QLatin1String(name), "x"));
}

void tst_ToolBoxFileDlg::cleanupTestCase()
{
    CGVToolBoxWnd::SetAppDirForTest(QString());
    SetHMIDialogHook(nullptr);
}

void tst_ToolBoxFileDlg::choose_data()
{
    QTest::addColumn<QList<int>>("rows");   // clicked with Ctrl after the first
    QTest::addColumn<bool>("accept");       // OK, or Cancel
    QTest::addColumn<bool>("doubleClick");  // the last row double-clicked
    QTest::addColumn<QString>("files");
    QTest::newRow("two with ctrl") << QList<int> { 0, 2 } << true << false << "HMI Control.trs,Pipes.trs";
    QTest::newRow("one") << QList<int> { 1 } << true << false << "Mine.trs";
    QTest::newRow("double click") << QList<int> { 2 } << true << true << "Pipes.trs";
    QTest::newRow("cancelled") << QList<int> { 0 } << false << false << "before";
}

void tst_ToolBoxFileDlg::choose()
{
    QFETCH(QList<int>, rows);
    QFETCH(bool, accept);
    QFETCH(bool, doubleClick);
    QFETCH(QString, files);
    CHMIToolBoxFileDlg dialog;
    dialog.m_strFiles = QStringLiteral("before");
    dialog.UpdateData();
    QStringList listed;
    SetHMIDialogHook([&](QDialog &d) {
        auto *list = d.findChild<QListWidget *>(QStringLiteral("listFile"));
        for (int i = 0; i < list->count(); ++i)
            listed << list->item(i)->text();
        for (int i = 0; i < rows.size(); ++i) {
            const QRect at = list->visualItemRect(list->item(rows.at(i)));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, i ? Qt::ControlModifier : Qt::NoModifier, at.center());
        }
        if (doubleClick) {
            const QRect at = list->visualItemRect(list->item(rows.last()));
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at.center());
            return d.result();
        }
        auto *buttons = d.findChild<QDialogButtonBox *>();
        QTest::mouseClick(buttons->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel), Qt::LeftButton);
        return d.result();
    });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const int result = RunHMIDialog(dialog);
    QCOMPARE(listed, QStringList({ QStringLiteral("HMI Control.trs"), QStringLiteral("Mine.trs"),
                                   QStringLiteral("Pipes.trs") }));
    QCOMPARE(result, accept ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(dialog.m_strFiles, files);
}

QTEST_MAIN(tst_ToolBoxFileDlg)
#include "tst_toolboxfiledlg.moc"
