/*
 * Follows one project from the designer to the screen: a menu action opens the new-project dialog,
 * a hook fills it in, the project is saved, and the runtime is started on the folder so that
 * pixels of its picture can be checked. The hook is entered twice, one call inside the other:
 * while fillIn() works the first dialog, the colour entry opens a second one that the same hook
 * answers. The designer's window is gone before the runtime starts, so the two share nothing but
 * the saved folder.
 */
#include "tests/Panelwright/app/projectfixture.h"

#include "Panelwright/panels/colors/colorbutton.h"
#include "tests/peerrequired.h"

#include <QtTest/QtTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

// A project made through the new-project dialog in the designer, saved, and
// shown by the runtime program.
class tst_NewProjectDlgPlay : public QObject
{
    Q_OBJECT

    ProjectFixture m_fx;

    template <class T = QWidget>
    static T *child(QWidget &w, const char *name)
    {
        T *c = w.findChild<T *>(QLatin1String(name));
        if (!c)
            qWarning("no child %s", name);
        return c;
    }
    static void type(QWidget &w, const char *name, const QString &text)
    {
        auto *edit = child<QLineEdit>(w, name);
        edit->setFocus();
        edit->selectAll();
        // Empties the field first, so the default text cannot mix with what is typed.
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // The entry clicked in the open list.
    static bool pick(QWidget &d, const QString &text)
    {
        auto *box = child<QComboBox>(d, "comboBox");
        const int row = box->findText(text);
        box->showPopup();
        QAbstractItemView *view = box->view();
        if (row < 0 || !QTest::qWaitForWindowExposed(view->window()))
            return false;
        const QRect r = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
        return box->currentText() == text;
    }

    // The dialog filled in as a user does; the colour through the colour
    // dialog of the button's "Select..." entry.
    int fillIn(QDialog &d, const QString &parent)
    {
        // Key events need the active window, and the hook is handed the dialog without any such
        // step done.
        QApplication::setActiveWindow(&d);
        if (!QTest::qWaitForWindowActive(&d))
            return QDialog::Rejected;
        type(d, "txtPath", parent);
        type(d, "projName", QStringLiteral("Tank"));
        if (!pick(d, QStringLiteral("1024 x 600")))
            return QDialog::Rejected;
        auto *colour = child<ColorButton>(d, "btnCanvasColor");
        // White first, since the wanted colour is also the dialog's default. Without this the
        // check below would pass even if the "Select..." entry did nothing.
        colour->setColor(Qt::white);
        for (QAction *a : colour->menu()->actions()) {
            // Opens the colour dialog, which re-enters the hook and comes back with #e0e0ff set.
            if (a->text() == QLatin1String("Select..."))
                a->trigger();
        }
        if (colour->color() != QColor(0xE0, 0xE0, 0xFF))
            return QDialog::Rejected;
        QTest::mouseClick(child<QPushButton>(d, "btnOK"), Qt::LeftButton);
        // An accepted OK closes the dialog, so one that is still visible was refused. Otherwise
        // the dialog's own result is handed on as the hook's answer.
        return d.isVisible() ? int(QDialog::Rejected) : d.result();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_fx.dir.isValid());
        m_fx.setUp();
    }
    void cleanupTestCase()
    {
        // The hook holds references to locals of runtimeShowsNewProject(), so it must not stay set
        // after the test.
        SetHMIDialogHook({});
        GVSetMessageBoxHook({});
    }
    void runtimeShowsNewProject();
};

void tst_NewProjectDlgPlay::runtimeShowsNewProject()
{
    GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool", "import");
    const QString parent = m_fx.dir.filePath(QStringLiteral("projects"));
    QVERIFY(QDir().mkpath(parent));
    QStringList shown;
    SetHMIDialogHook([&](QDialog &dialog) {
        // Noted before the dialog is worked, which puts the outer one first in the list. A dialog
        // nobody expected is rejected at the end of the hook and still shows up here.
        shown << QLatin1String(dialog.metaObject()->className());
        if (qobject_cast<CGVNewProjectDlg *>(&dialog))
            return fillIn(dialog, parent);
        if (auto *colours = qobject_cast<QColorDialog *>(&dialog)) {
            colours->setCurrentColor(QColor(QStringLiteral("#e0e0ff")));
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    });
    const QString folder = parent + QStringLiteral("/Tank");
    {
        // The block destroys the window, and the project with it goes out of use here, before the
        // runtime opens the folder.
        MainWindow w;
        w.show();
        ProjectFixture::action(w, QStringLiteral("New project..."))->trigger();
        QCOMPARE(shown, (QStringList{"CGVNewProjectDlg", "QColorDialog"}));
        QVERIFY2(m_fx.messages.isEmpty(), qPrintable(m_fx.messages.join('\n')));
        for (const char *sub : {"/pagefiles", "/resfiles", "/srcfiles"})
            QVERIFY(QFileInfo(folder + QLatin1String(sub)).isDir());
        // The size comes from the "1024 x 600" preset picked in the dialog, carried over into the
        // open project.
        QCOMPARE(w.Project()->m_nPageWidth, 1024);
        QCOMPARE(w.Project()->m_nPageHeight, 600);
        ProjectFixture::action(w, QStringLiteral("Save project"))->trigger();
    }
    // Saving names the file after the project, inside the project's own folder.
    QVERIFY(QFile::exists(folder + QStringLiteral("/Tank.dcp")));

    QString output;
    const QImage shot = m_fx.operatorShot(QStringLiteral(VANTOR_EXE), folder, output);
    QVERIFY2(!shot.isNull(), qPrintable(output));
    // Drops the alpha byte: 0xFFE0E0FF becomes 0xE0E0FF, which can be compared with the plain
    // colour.
    const auto rgb = [&shot](int x, int y) { return shot.pixel(x, y) & 0xFFFFFF; };
    // The 1024 x 600 page in its colour on the 1024 x 768 screen, below it
    // something else.
    for (const QPoint &in : {QPoint(600, 100), QPoint(1023, 599), QPoint(0, 599), QPoint(1023, 0)})
        QCOMPARE(rgb(in.x(), in.y()), 0xE0E0FFu);
    // The page covers x from 0 to 1023 and y from 0 to 599. Row 599 is its last, checked above,
    // and row 600 the first below it, so a page one pixel too high or too low fails.
    for (const QPoint &out : {QPoint(0, 600), QPoint(1023, 600), QPoint(600, 620), QPoint(100, 767)})
        QVERIFY2(rgb(out.x(), out.y()) != 0xE0E0FFu, qPrintable(QString::number(rgb(out.x(), out.y()), 16)));
}

QTEST_MAIN(tst_NewProjectDlgPlay)
#include "tst_newprojectdlgplay.moc"
