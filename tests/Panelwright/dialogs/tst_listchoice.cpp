/*
 * Drives the option list dialog with synthetic keys and clicks and checks what comes back out of
 * it. One test goes through TView::ChangeImage() on a button shape built by Editor, the other uses
 * the dialog object directly and imports a file. Both queue an answer in m_driver before the call
 * that opens a modal dialog, because the answer runs while that call is still blocked. What
 * happened inside is judged afterwards, from the dialog's or the shape's values.
 */
#include "dialogdriver.h"

#include "Panelwright/dialogs/chmilistchoicedlg.h"
#include "Panelwright/editor/diagramscene.h"
#include "Panelwright/editor/tview.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvbuttonshape.h"
#include "kernel/view/gvdrawview.h"

#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtTest/QtTest>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>

// The option list dialog as the page editor's change-image command opens it
// for a shape without an editor of its own: a button with numbered styles.
// The styles listed with the current one, a style picked by keys or a
// double click, options typed or imported, and what the shape keeps.
class tst_ListChoice : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Shared by both tests. QtTest calls init(), and so next(), before each data row too, not just
    // once per function.
    DialogDriver m_driver;

    // A page holding one marked button, built anew for each data row. The scene is declared before
    // the view because the view is constructed on its address and must be destroyed first.
    struct Editor
    {
        DiagramScene scene;
        TView view{&scene};
        CGVButtonShape *button = nullptr;

        // The check style starts at 5, which is no row of the two- or three-style lists used here,
        // so a style number left alone can be told from one written by the dialog.
        Editor(const QString &styles, const QString &state)
        {
            CGVDrawShape *shape = PVDraw()->MakeNewObject(100, 28, view.GetPage(), view.GetModel());
            button = dynamic_cast<CGVButtonShape *>(shape);
            shape->NbcSetLogicRect(GVPRect(10, 10, 110, 50));
            shape->SetKeyId1(QStringLiteral("Button1"));
            view.GetPage()->InsertObject(shape, 0xFFFF);
            // Stored with CR LF on purpose: accepted options come back joined by a bare LF, so the
            // line ends also show whether the list was rewritten.
            shape->SetChoiceList(QStringLiteral("Off\r\nOn"));
            shape->SetStateString(styles);
            shape->SetStateType(state);
            button->SetCheckStyle(5);
            CGVDrawView *kernel = view.GetDrawView();
            kernel->UnmarkAll();
            // ChangeImage() takes no shape as argument; the mark singles out the button.
            kernel->MarkObj(shape, kernel->GetPageViewPvNum(0));
            // Building the page may count as a change. Clearing the flag last leaves IsModified()
            // to report only what the dialog did.
            view.GetModel()->SetModifiedFlag(0);
        }
    };

    static QListWidget *styles(QDialog &d) { return DialogDriver::child<QListWidget>(d, "listOpt"); }
    static QTextEdit *options(QDialog &d) { return DialogDriver::child<QTextEdit>(d, "textChoice"); }

    static QStringList rows(QDialog &d)
    {
        QStringList out;
        for (int i = 0; i < styles(d)->count(); ++i)
            out << styles(d)->item(i)->text();
        return out;
    }

    // Keys and clicks need a window on screen. False means it was not exposed in time, and the
    // answers then reject.
    static bool shown(QDialog &d)
    {
        d.show();
        return QTest::qWaitForWindowExposed(&d);
    }

    // One string per text block. An empty editor still has one block, so it gives a list with one
    // empty string, not an empty list.
    static QStringList lines(QTextEdit *edit)
    {
        QStringList out;
        for (QTextBlock b = edit->document()->begin(); b.isValid(); b = b.next())
            out << b.text();
        return out;
    }

private slots:
    // A failure in here makes QtTest skip the test functions.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_driver.start(m_dir);
        GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
        GVInit();
    }
    void cleanupTestCase() { DialogDriver::stop(); }
    void init() { m_driver.next(); }

    void styleChosen_data();
    void styleChosen();
    void importedLines_data();
    void importedLines();
};

// A style list is parted by "@", and the part of an element from "$" on is not shown. savedStyle
// is the zero-based row, not the number behind "$": "Raised$2" is saved as 1.
void tst_ListChoice::styleChosen_data()
{
    QTest::addColumn<QString>("styleList");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("shownRows");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("savedState");
    QTest::addColumn<int>("savedStyle");
    const QString three = QStringLiteral("Flat$1@Raised$2@Sunken$3");
    const QStringList threeRows{"Flat", "Raised", "Sunken"};
    QTest::newRow("Raised current, OK") << three << "Raised" << threeRows << 1 << "ok" << "Raised" << 1;
    QTest::newRow("one row down, OK") << three << "Raised" << threeRows << 1 << "down" << "Sunken" << 2;
    QTest::newRow("a double click accepts its row") << three << "Raised" << threeRows << 1 << "double click"
                                                    << "Flat" << 0;
    // The state is matched by name, which fits rows 1 and 2 here; row 2 is expected.
    QTest::newRow("of two Raised the later is current")
        << "Flat@Raised$a@Raised$b" << "Raised" << QStringList{"Flat", "Raised", "Raised"} << 2 << "ok" << "Raised"
        << 2;
    // Nothing current: the shape keeps its state and its style number.
    QTest::newRow("no style current keeps the shape's") << "Flat@Raised" << "Custom" << QStringList{"Flat", "Raised"}
                                                        << -1 << "ok" << "Custom" << 5;
    QTest::newRow("Cancel keeps everything") << three << "Raised" << threeRows << 1 << "cancel" << "Raised" << 5;
}

void tst_ListChoice::styleChosen()
{
    QFETCH(QString, styleList);
    QFETCH(QString, state);
    QFETCH(QStringList, shownRows);
    QFETCH(int, current);
    QFETCH(QString, action);
    QFETCH(QString, savedState);
    QFETCH(int, savedStyle);
    Editor editor(styleList, state);
    QVERIFY(editor.button);
    bool asked = false;
    m_driver.answers << [&](QDialog &d) {
        // Leaving with asked still false makes the QVERIFY after ChangeImage() fail, so a wrong
        // dialog cannot pass unnoticed.
        if (!qobject_cast<CHMIListChoiceDlg *>(&d) || !shown(d))
            return int(QDialog::Rejected);
        asked = true;
        // QCOMPARE returns without a value on failure, which a lambda returning int cannot do. The
        // inner void lambda takes that return, and the dialog is still driven to its end.
        [&] {
            QCOMPARE(d.windowTitle(), QStringLiteral("Options"));
            QCOMPARE(rows(d), shownRows);
            QCOMPARE(styles(d)->currentRow(), current);
            QCOMPARE(lines(options(d)), (QStringList{"Off", "On"}));
        }();
        // Done before each action, Cancel included, so the cancel row also shows that typed
        // options are dropped. Return and "Auto" at the end turn Off, On into Off, On, Auto.
        options(d)->setFocus();
        options(d)->moveCursor(QTextCursor::End);
        QTest::keyClick(options(d), Qt::Key_Return);
        QTest::keyClicks(options(d), QStringLiteral("Auto"));
        QListWidget *list = styles(d);
        if (action == QLatin1String("down")) {
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Down);
        } else if (action == QLatin1String("double click")) {
            // visualItemRect() is in viewport coordinates, so the mouse events go to the viewport,
            // not the list.
            const QPoint at = list->visualItemRect(list->item(0)).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
            // No button is pressed on this path: the double click itself has to close the dialog.
            // If it is still open, the rejection makes the comparisons below fail.
            return d.isVisible() ? int(QDialog::Rejected) : d.result();
        }
        auto *box = d.findChild<QDialogButtonBox *>();
        const auto which = action == QLatin1String("cancel") ? QDialogButtonBox::Cancel : QDialogButtonBox::Ok;
        QTest::mouseClick(box->button(which), Qt::LeftButton);
        return d.result();
    };
    editor.view.ChangeImage();
    QVERIFY(asked);
    QCOMPARE(m_driver.shown, QStringList{QStringLiteral("CHMIListChoiceDlg")});
    QCOMPARE(editor.button->GetStateType(), savedState);
    QCOMPARE(editor.button->GetCheckStyle(), savedStyle);
    const bool kept = action == QLatin1String("cancel");
    QCOMPARE(editor.button->GetChoiceList(), kept ? QStringLiteral("Off\r\nOn") : QStringLiteral("Off\nOn\nAuto"));
    // Also true where the style stays the same, since the added "Auto" changes the options.
    QCOMPARE(editor.view.GetModel()->IsModified(), !kept);
}

void tst_ListChoice::importedLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("imported");
    // The literal is split after \x9c because "b" and "e" are hex digits and would be read into
    // the escape.
    QTest::newRow("UTF-8 lines, the empty one skipped")
        << QByteArray("a\n\nb\n\xc3\x9c" "berdruck\n") << QStringList{"a", "b", QString::fromUtf8("Überdruck")};
    QTest::newRow("CR LF ends, a line of blanks kept")
        << QByteArray("a\r\n   \r\n\r\nb") << QStringList{"a", "   ", "b"};
    // Nothing is left to import, and the expected single empty string is the one block of an empty
    // editor.
    QTest::newRow("only empty lines") << QByteArray("\n\n\r\n") << QStringList{""};
}

// Import replaces the options by the file's lines, read as UTF-8.
void tst_ListChoice::importedLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, imported);
    const QString path = m_dir.filePath(QStringLiteral("choices.dat"));
    {
        // The inner scope closes the file, and so flushes it, before the dialog reads it. Truncate
        // clears what the previous data row wrote under the same name.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    CHMIListChoiceDlg dialog;
    // Existing text lets the comparison tell replacing from appending.
    dialog.m_strOptions = QStringLiteral("old");
    dialog.m_strStyles = QStringLiteral("Flat@Raised");
    dialog.m_strStyleName = QStringLiteral("Flat");
    dialog.UpdateData();
    QVERIFY(shown(dialog));
    m_driver.answers << [&](QDialog &d) {
        auto *files = qobject_cast<QFileDialog *>(&d);
        // A rejected file dialog would leave "old" in the editor, which the comparison below
        // reports.
        if (!files || files->windowTitle() != QLatin1String("Open Text Or data"))
            return int(QDialog::Rejected);
        files->selectFile(path);
        return int(QDialog::Accepted);
    };
    DialogDriver::click(dialog, "btnImport");
    QCOMPARE(lines(options(dialog)), imported);
    QTest::mouseClick(dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    dialog.Save();
    QCOMPARE(dialog.m_strOptions, imported.join(QLatin1Char('\n')));
    QCOMPARE(dialog.m_strStyleName, QStringLiteral("Flat"));
    QCOMPARE(dialog.m_nStyleRow, 0);
}

// The class with Q_OBJECT is defined in this .cpp file, so its moc output is included after it.
QTEST_MAIN(tst_ListChoice)
#include "tst_listchoice.moc"
