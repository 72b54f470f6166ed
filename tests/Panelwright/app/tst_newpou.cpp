/*
 * Types a text into the main window's name dialog, clicks OK and compares the stored name, the
 * visibility and the result with the row's expectation. The typing happens inside the hook, which
 * runs while createDialog() has the dialog open, so the hook is installed before that call and
 * removed after it because it refers to local variables.
 */
#include "Panelwright/app/mainwindow.h"
#include "Panelwright/panels/newdialog.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/items/gvglobal.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "shapes/hmi/gvhmishapes.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

// The main window's "New POU" dialog: created at start, its OK button taking
// the name and closing the dialog, answered through the dialog runner.
class tst_NewPou : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void okTakesTheName_data();
    void okTakesTheName();

private:
    QTemporaryDir m_dir;
};

void tst_NewPou::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Set before the main window exists, so that settings kept under XDG_CONFIG_HOME land in the
    // temporary directory instead of the user's own.
    qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toUtf8());
    QCoreApplication::setOrganizationName(QStringLiteral("OrvaneDraw"));
    QCoreApplication::setApplicationName(QStringLiteral("OrvaneDraw"));
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    GVInit();
    GVHmiRegisterShapes();
    GVControlsRegisterShapes();
    // A message box that goes through this hook is answered No at once, since nobody is there to
    // click.
    GVSetMessageBoxHook([](const QString &, int) { return int(QMessageBox::No); });
}

void tst_NewPou::okTakesTheName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("closed");
    QTest::newRow("a name closes") << "Motor1" << true;
    QTest::newRow("blank keeps it open") << "   " << false;
    QTest::newRow("empty keeps it open") << "" << false;
}

void tst_NewPou::okTakesTheName()
{
    QFETCH(QString, typed);
    QFETCH(bool, closed);

    MainWindow w;
    NewDialog *dialog = w.NewPouDialog();
    QVERIFY(dialog);
    QVERIFY(!dialog->parent());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("New POU"));

    bool visibleAfterOk = false;
    SetHMIDialogHook([&](QDialog &d) {
        auto *name = d.findChild<QLineEdit *>();
        // Whatever was typed before, the dialog starts empty.
        if (!name || !name->text().isEmpty())
            return int(QDialog::Rejected);
        QTest::keyClicks(name, typed);
        QTest::mouseClick(static_cast<NewDialog &>(d).okButton, Qt::LeftButton);
        visibleAfterOk = d.isVisible();
        // A refused OK leaves the dialog open; Cancel ends it, so that its result is Rejected and
        // the row can finish.
        if (d.isVisible()) {
            for (QPushButton *button : d.findChildren<QPushButton *>())
                if (button->text() == QLatin1String("&Cancel"))
                    QTest::mouseClick(button, Qt::LeftButton);
        }
        return d.result();
    });
    dialog->createDialog();
    SetHMIDialogHook(nullptr);

    // The name is taken over as typed even when OK is refused: three spaces stay three spaces.
    QCOMPARE(dialog->pouName, typed);
    QCOMPARE(!visibleAfterOk, closed);
    QCOMPARE(dialog->result() == QDialog::Accepted, closed);
    QVERIFY(!dialog->isVisible());
}

QTEST_MAIN(tst_NewPou)
#include "tst_newpou.moc"
