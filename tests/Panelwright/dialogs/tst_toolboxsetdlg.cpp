#include "tests/Panelwright/app/pagewindow.h"

#include "Panelwright/dialogs/chmitoolboxfiledlg.h"
#include "Panelwright/dialogs/chmitoolboxsetdlg.h"
#include "Panelwright/panels/cgvtoolboxitem.h"
#include "Panelwright/panels/cgvtoolboxwnd.h"
#include "Panelwright/panels/drawer.h"
#include "tests/filebytes.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>

// The toolbox's two dialogs: "ToolBox Setting" typed into as a user does,
// and, in the designer, opened from a toolbox page's menu and the file
// chooser from the toolbox's own menu, over a program folder and a user
// data folder of the test.
class tst_ToolBoxSetDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void typed_data();
    void typed();
    void settingFromTheToolboxPage();
    void chooserOpensPagesInTheDesigner();

private:
    // The toolbox's tab in front and its current page sized to be used.
    static CGVToolBoxWnd *showToolBox(MainWindow &w)
    {
        QWidget *up = w.ToolBox();
        while (up && !qobject_cast<QTabWidget *>(up))
            up = up->parentWidget();
        if (auto *tabs = qobject_cast<QTabWidget *>(up))
            tabs->setCurrentIndex(tabs->indexOf(w.ToolBox()));
        CGVToolBoxWnd *page = w.ToolBox()->CurrentPage();
        page->resize(280, 500);
        QCoreApplication::processEvents();
        return page;
    }
    // The entry of that text clicked in the popup menu open now.
    static bool choose(const QString &text)
    {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return false;
        for (QAction *action : menu->actions()) {
            if (action->text() == text && action->isEnabled()) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return true;
            }
        }
        menu->close();
        return false;
    }
    static void writeToolBox(const QString &path, const QString &symbol)
    {
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        CGVToolBoxWnd page;
        page.addItem(new CGVToolBoxItem(CGVToolBoxItem::BlankIcon(), symbol));
        QVERIFY(page.SaveToFile(path));
    }

    ProjectFixture m_fx;
};

void tst_ToolBoxSetDlg::initTestCase()
{
    QVERIFY(m_fx.dir.isValid());
    m_fx.setUp();
    CGVToolBoxWnd::SetAppDirForTest(m_fx.dir.filePath(QStringLiteral("program")));
}

void tst_ToolBoxSetDlg::cleanupTestCase()
{
    CGVToolBoxWnd::SetAppDirForTest(QString());
    SetHMIDialogHook(nullptr);
    GVSetMessageBoxHook(nullptr);
}

void tst_ToolBoxSetDlg::init()
{
    m_fx.reset();
}

void tst_ToolBoxSetDlg::typed_data()
{
    QTest::addColumn<int>("given");
    QTest::addColumn<QString>("keys"); // into the type box, if any
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("type");     // m_nType after the run
    QTest::newRow("0") << 1000 << "0" << true << 0;
    QTest::newRow("99999") << 1000 << "99999" << true << 99999;
    QTest::newRow("100000: the last digit refused") << 1000 << "100000" << true << 10000;
    QTest::newRow("-5: the sign refused") << 1000 << "-5" << true << 5;
    QTest::newRow("a code beyond the box kept") << 250000 << "" << true << 250000;
    QTest::newRow("a code below the box kept") << -7 << "" << true << -7;
    QTest::newRow("cancelled") << 1000 << "42" << false << 1000;
}

// Title, description and split flag typed and ticked; the type code as
// the box takes the keys; the fields in 13 points and the title focused.
void tst_ToolBoxSetDlg::typed()
{
    QFETCH(int, given);
    QFETCH(QString, keys);
    QFETCH(bool, ok);
    QFETCH(int, type);
    CHMIToolBoxSetDlg dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("ToolBox Setting"));
    dialog.m_sTitle = QStringLiteral("Valve");
    dialog.m_sDesc = QStringLiteral("old");
    dialog.m_nType = given;
    dialog.m_bSplit = false;
    dialog.UpdateData();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto *title = dialog.findChild<QLineEdit *>(QStringLiteral("editTitle"));
    auto *desc = dialog.findChild<QLineEdit *>(QStringLiteral("editDesc"));
    auto *spin = dialog.findChild<QSpinBox *>(QStringLiteral("spinType"));
    auto *split = dialog.findChild<QCheckBox *>(QStringLiteral("checkSplit"));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(title));
    for (QWidget *field : std::initializer_list<QWidget *>{title, desc, spin})
        QCOMPARE(field->font().pointSize(), 13);
    QCOMPARE(title->text(), QStringLiteral("Valve"));
    QCOMPARE(spin->value(), given);
    QTest::keyClick(title, Qt::Key_End);
    QTest::keyClicks(title, QStringLiteral(" 2"));
    QTest::keyClick(title, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(desc));
    desc->selectAll();
    QTest::keyClicks(desc, QStringLiteral("Feed valve"));
    if (!keys.isEmpty()) {
        spin->setFocus();
        spin->selectAll();
        QTest::keyClicks(spin, keys);
        QTest::keyClick(spin, Qt::Key_Tab);
    }
    QTest::mouseClick(split, Qt::LeftButton, {}, QPoint(6, split->height() / 2));
    auto *buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QTest::mouseClick(buttons->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel), Qt::LeftButton);
    QCOMPARE(dialog.result(), ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
    if (ok)
        dialog.Save();
    QCOMPARE(dialog.m_sTitle, ok ? QStringLiteral("Valve 2") : QStringLiteral("Valve"));
    QCOMPARE(dialog.m_sDesc, ok ? QStringLiteral("Feed valve") : QStringLiteral("old"));
    QCOMPARE(dialog.m_nType, type);
    QCOMPARE(dialog.m_bSplit, ok);
}

// "Properties..." of a symbol in the designer's toolbox opens the dialog
// with the symbol's values; OK stores what was typed and the symbol shows
// its new title.
void tst_ToolBoxSetDlg::settingFromTheToolboxPage()
{
    PageWindow pw(m_fx);
    CGVToolBoxWnd *page = showToolBox(pw.w);
    page->AddBlankSymbol();
    const int row = page->count() - 1;
    auto *symbol = dynamic_cast<CGVToolBoxItem *>(page->item(row));
    QVERIFY(symbol);
    symbol->m_nType = 0;
    QString seen;
    m_fx.other = [&](QDialog &d) {
        if (!qobject_cast<CHMIToolBoxSetDlg *>(&d))
            return int(QDialog::Rejected);
        d.show();
        auto *title = d.findChild<QLineEdit *>(QStringLiteral("editTitle"));
        auto *spin = d.findChild<QSpinBox *>(QStringLiteral("spinType"));
        seen = title->text() + QLatin1Char('|') + QString::number(spin->value());
        title->selectAll();
        QTest::keyClicks(title, QStringLiteral("Pump"));
        spin->selectAll();
        QTest::keyClicks(spin, QStringLiteral("99999"));
        QTest::keyClick(spin, Qt::Key_Tab);
        d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        return d.result();
    };
    const QPoint at = page->visualItemRect(page->item(row)).center();
    QTest::mousePress(page->viewport(), Qt::RightButton, {}, at);
    QTest::mouseRelease(page->viewport(), Qt::RightButton, {}, at);
    QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
    QVERIFY(choose(QStringLiteral("Properties...")));
    QTRY_COMPARE(m_fx.shown, QStringList{QStringLiteral("CHMIToolBoxSetDlg")});
    QCOMPARE(seen, QStringLiteral("New Symbol|0"));
    QCOMPARE(symbol->m_strCaption, QStringLiteral("Pump"));
    QCOMPARE(symbol->text(), QStringLiteral("Pump"));
    QCOMPARE(symbol->m_nType, 99999);
}

// "Page list..." of the toolbox: the shipped pumps.trs is not offered while
// a page " Pumps " is open, Pumps2.trs and the user's own.trs are; the
// selected file opens as a new page holding its symbols, the ticked one
// does not open.
void tst_ToolBoxSetDlg::chooserOpensPagesInTheDesigner()
{
    const QString shipped = CGVToolBoxWnd::ShippedFolder();
    writeToolBox(shipped + QStringLiteral("pumps.trs"), QStringLiteral("P1"));
    writeToolBox(shipped + QStringLiteral("Pumps2.trs"), QStringLiteral("P2"));
    QVERIFY(WriteBytes(shipped + QStringLiteral("a.txt"), "x"));
    writeToolBox(CGVToolBoxWnd::UserFolder() + QStringLiteral("own.trs"), QStringLiteral("Mine"));

    PageWindow pw(m_fx);
    showToolBox(pw.w);
    Drawer *drawer = pw.w.ToolBox();
    drawer->setItemText(0, QStringLiteral(" Pumps "));
    const int before = drawer->count();
    QStringList offered;
    m_fx.other = [&](QDialog &d) {
        if (!qobject_cast<CHMIToolBoxFileDlg *>(&d))
            return int(QDialog::Rejected);
        d.show();
        auto *list = d.findChild<QListWidget *>(QStringLiteral("listShapes"));
        for (int i = 0; i < list->count(); ++i)
            offered << list->item(i)->text();
        if (list->count() != 2)
            return int(QDialog::Rejected);
        // own.trs ticked with the keyboard, Pumps2.trs clicked.
        list->setFocus();
        list->setCurrentItem(list->item(0), QItemSelectionModel::NoUpdate);
        QTest::keyClick(list, Qt::Key_Space);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        return d.result();
    };
    // The toolbox's menu runs modally; the timer answers it.
    bool chosen = false;
    QTimer::singleShot(50, [&] { chosen = choose(QStringLiteral("Page list...")); });
    QTest::mousePress(drawer, Qt::RightButton, {}, QPoint(drawer->width() / 2, 5));
    QTRY_VERIFY(chosen);
    QTRY_COMPARE(drawer->count(), before + 1);
    QCOMPARE(m_fx.shown, QStringList{QStringLiteral("CHMIToolBoxFileDlg")});
    QCOMPARE(offered, (QStringList{"own.trs", "Pumps2.trs"}));
    QCOMPARE(drawer->itemText(before), QStringLiteral("Pumps2"));
    auto *opened = qobject_cast<CGVToolBoxWnd *>(drawer->widget(before));
    QVERIFY(opened);
    QCOMPARE(opened->count(), 1);
    QCOMPARE(opened->item(0)->text(), QStringLiteral("P2"));
    QVERIFY(QApplication::overrideCursor() == nullptr);

    // Cancelled, or accepted with nothing selected: no page.
    for (int answer : {int(QDialog::Rejected), int(QDialog::Accepted)}) {
        m_fx.other = [answer](QDialog &) { return answer; };
        chosen = false;
        QTimer::singleShot(50, [&] { chosen = choose(QStringLiteral("Page list...")); });
        QTest::mousePress(drawer, Qt::RightButton, {}, QPoint(drawer->width() / 2, 5));
        QTRY_VERIFY(chosen);
        QCOMPARE(drawer->count(), before + 1);
    }
}

QTEST_MAIN(tst_ToolBoxSetDlg)
#include "tst_toolboxsetdlg.moc"
