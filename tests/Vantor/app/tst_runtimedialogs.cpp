/*
 * Drives the runtime's dialogs the way a caller and a user do and checks what they hand back.
 * initTestCase fills a temporary folder with page files and registers m_folder, from which a new
 * CHMIPvgDlg takes its path. The chooser and time cases set the dialog's public fields first, then
 * call UpdateData or Update to bring them into the widgets, act on those widgets with simulated
 * input and read the result. Save carries the widgets' state back into the fields. The functions
 * ending in _data supply the rows that the test of the same name fetches.
 */
#include "Vantor/app/hmiaboutdlg.h"
#include "Vantor/app/hmipvgdlg.h"
#include "Vantor/app/settimedlg.h"
#include "Vantor/app/testdialog.h"
#include "kernel/geometry/gvpagefolder.h"
#include "kernel/items/fany.h"
#include "kernel/items/gvppropertycache.h"

#include <QtTest/QtTest>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

// Answers with whatever path the test has set, so the provider can exist before the folder's final
// path is known.
class TestPageFolder : public GVPageFolderProvider
{
public:
    QString path;
    QString GetPvgPath() const override { return path; }
};

class tst_RuntimeDialogs : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Registered by pointer, so it has to stay alive until cleanupTestCase registers nullptr in
    // its place.
    TestPageFolder m_folder;

    static QStringList Texts(QListWidget *list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    // Gives the centre of the item in viewport coordinates, which is why the clicks go to
    // list->viewport() and not to the list. The match is on the whole text; a text that is not
    // listed gives the point (0,0).
    static QPoint At(QListWidget *list, const QString &text)
    {
        const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
        return found.isEmpty() ? QPoint() : list->visualItemRect(found.first()).center();
    }

private slots:
    void initTestCase()
    {
        // The names mix upper and lower case, also in the extension, and notes.txt is there to be
        // left out of the chooser.
        for (const char *name : {"main.pvg", "Alarm.pvg", "trend.PVG", "boiler.pvg", "notes.txt"}) {
            QFile f(m_dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // A folder whose name ends like a page file: no expected list contains it, so a match on
        // the name alone is not enough.
        QVERIFY(QDir(m_dir.path()).mkdir("sub.pvg"));
        // The slash at the end belongs to the path, as chooserLists compares the dialog's
        // m_strPath with this exact string.
        m_folder.path = m_dir.path() + "/";
        GVPageFolderProvider::Register(&m_folder);
    }
    void cleanupTestCase() { GVPageFolderProvider::Register(nullptr); }

    void xFindInNames_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("found");
        // The blanks and capitals are in the list entry, not in the text looked for: " MAIN.pvg "
        // still counts as "main.pvg".
        QTest::newRow("case and blanks ignored") << QStringList({" MAIN.pvg "}) << "main.pvg" << true;
        QTest::newRow("other name") << QStringList({"main.pvg"}) << "main2.pvg" << false;
        QTest::newRow("empty list") << QStringList() << "main.pvg" << false;
    }
    void xFindInNames()
    {
        QFETCH(QStringList, list);
        QFETCH(QString, text);
        QFETCH(bool, found);
        QCOMPARE(xFindIn(list, text), found);
    }

    void chooserLists_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("close");
        QTest::addColumn<QStringList>("open");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("page files sorted without case")
            << QString() << false << QStringList() << QStringList({"Alarm.pvg", "boiler.pvg", "main.pvg", "trend.PVG"});
        // Of the four page files, " MAIN.PVG" takes out main.pvg and "alarm.pvg  " takes out
        // Alarm.pvg, which leaves two.
        QTest::newRow("open pages left out, case and blanks ignored")
            << QString() << false << QStringList({" MAIN.PVG", "alarm.pvg  "})
            << QStringList({"boiler.pvg", "trend.PVG"});
        // The order here is not alphabetical, so sorting the open pages would fail this row. The
        // folder's other files do not appear.
        QTest::newRow("close mode lists the open pages in order")
            << QString() << true << QStringList({"trend.PVG", "main.pvg"}) << QStringList({"trend.PVG", "main.pvg"});
        QTest::newRow("missing folder gives nothing") << "/nonexistent/pagefiles/" << false << QStringList()
                                                      << QStringList();
    }
    void chooserLists()
    {
        QFETCH(QString, folder);
        QFETCH(bool, close);
        QFETCH(QStringList, open);
        QFETCH(QStringList, listed);
        CHMIPvgDlg dlg;
        // Checked before the row's folder replaces it: the constructor has already asked the
        // registered provider.
        QCOMPARE(dlg.m_strPath, m_folder.path);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Dialog"));
        // Rows with a null folder keep the provider's path.
        if (!folder.isEmpty())
            dlg.m_strPath = folder;
        dlg.m_bClose = close;
        dlg.m_lstOpenPages = open;
        // The list is built from m_strPath, m_bClose and m_lstOpenPages, so all three have to be
        // set by now. This call also changes the title from "Dialog" to "Windows".
        dlg.UpdateData();
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Windows"));
        QListWidget *list = dlg.findChild<QListWidget *>("listWin");
        QCOMPARE(Texts(list), listed);
        for (int i = 0; i < list->count(); ++i)
            QVERIFY(!list->item(i)->icon().isNull());
        // With nothing to select, OK still accepts the dialog, and Save leaves an empty result.
        if (listed.isEmpty()) {
            dlg.show();
            QTest::mouseClick(dlg.findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
            dlg.Save();
            QCOMPARE(dlg.m_strResult, QString());
        }
    }

    void doubleClickReturnsWholeSelection()
    {
        CHMIPvgDlg dlg;
        dlg.UpdateData();
        dlg.show();
        // The click positions come from the items' rectangles, so the list has to be laid out and
        // on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QListWidget *list = dlg.findChild<QListWidget *>("listWin");
        // Each click toggles: select three, drop one again.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, At(list, "trend.PVG"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, At(list, "Alarm.pvg"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, At(list, "boiler.pvg"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, At(list, "boiler.pvg"));
        // trend.PVG and Alarm.pvg remain; boiler.pvg was clicked twice and is off again.
        QCOMPARE(list->selectedItems().size(), 2);
        // A user's double click: a click that selects, then the double-click event.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, At(list, "main.pvg"));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, At(list, "main.pvg"));
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // The double click alone closes the dialog, and the result below is read without a call to
        // Save.
        QVERIFY(!dlg.isVisible());
        const QStringList chosen = dlg.m_strResult.split('|');
        QCOMPARE(chosen.size(), 3);
        // Compared as sets, so the order in which the names are joined with '|' is left open. The
        // size check before it would catch a name given twice, which a set would hide.
        QCOMPARE(QSet<QString>(chosen.begin(), chosen.end()), QSet<QString>({"trend.PVG", "Alarm.pvg", "main.pvg"}));
    }

    void setTimeRoundTrip()
    {
        CSetTimeDlg dlg;
        QCOMPARE(dlg.objectName(), QStringLiteral("CSetTimeDlg"));
        dlg.m_timeStart = QDateTime(QDate(2024, 3, 7), QTime(8, 0));
        dlg.m_timeEnd = QDateTime(QDate(2024, 3, 8), QTime(8, 0));
        dlg.m_nQueryTime = 3;
        // Brings the three fields into the widgets; the spin box shows 3 only after this.
        dlg.Update();
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        auto *spin = dlg.findChild<QSpinBox *>("spinTime");
        QCOMPARE(spin->value(), 3);
        QCOMPARE(spin->maximum(), 9999);
        spin->setFocus();
        // With the old value selected, typing replaces it. Otherwise the digits would be added to
        // the 3 and the value would not be 15.
        spin->selectAll();
        QTest::keyClicks(spin, "15");
        QTest::mouseClick(dlg.findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok), Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // Reads the widgets back into the fields: the typed 15 arrives in m_nQueryTime, while the
        // two times nobody touched must come back unchanged.
        dlg.Save();
        QCOMPARE(dlg.m_nQueryTime, 15);
        QCOMPARE(dlg.m_timeStart, QDateTime(QDate(2024, 3, 7), QTime(8, 0)));
        QCOMPARE(dlg.m_timeEnd, QDateTime(QDate(2024, 3, 8), QTime(8, 0)));
    }

    void cacheValueText_data()
    {
        // The kind goes into nKind, which decides which field of the value is turned into text.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("true") << 0 << "TRUE";
        QTest::newRow("string") << 1 << "label";
        QTest::newRow("integer") << 2 << "-42";
        // The value is 3.75, so "4" shows rounding; cutting off the decimals would give "3". In
        // the next row 1234.6 becomes "1235" for the same reason.
        QTest::newRow("float without decimals") << 3 << "4";
        QTest::newRow("double without decimals") << 4 << "1235";
        // Red is in the high byte of 0xFF8000: FF is 255, 80 is 128 and 00 is 0.
        QTest::newRow("colour channels") << 5 << "RGB(255,128,0)";
        QTest::newRow("double word") << 6 << "7";
        QTest::newRow("other kinds empty") << 8 << "";
    }
    void cacheValueText()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        // Every row fills all the fields with different values, so reading the wrong field for a
        // kind gives a text that does not match.
        FANY value;
        value.nKind = kind;
        value.bVal = 1;
        value.strVal = "label";
        value.nVal = -42;
        value.fVal = 3.75f;
        value.dVal = 1234.6;
        value.crVal = 0xFF8000;
        value.dwVal = 7;
        QCOMPARE(CTestDialog::ValueText(value), text);
    }

    void cacheViewerCountsTheTable()
    {
        CTestDialog dlg;
        dlg.UpdateData();
        CGVPPropertyCache *cache = CGVPPropertyCache::m_psPropertyCache;
        // The cache may not exist in this process. The dialog must then show the title "0" and an
        // empty list.
        const int count = cache ? cache->GetCount() : 0;
        QCOMPARE(dlg.windowTitle(), QString::number(count));
        QCOMPARE(dlg.findChild<QListWidget *>("listBox")->count(), count);
    }

    void aboutCloses()
    {
        CHMIAboutDlg dlg;
        QCOMPARE(dlg.windowTitle(), QStringLiteral("About Brevix"));
        QVERIFY(!dlg.findChild<QLabel *>("labelPicture")->pixmap(Qt::ReturnByValue).isNull());
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        auto *button = dlg.findChild<QPushButton *>("pushButton");
        QCOMPARE(button->text(), QStringLiteral("关闭"));
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!dlg.isVisible());
        // The close button accepts the dialog; hiding it with the result Rejected would fail here.
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(tst_RuntimeDialogs)
#include "tst_runtimedialogs.moc"
