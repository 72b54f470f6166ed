#include "Panelwright/panels/cgvtoolboxitem.h"
#include "Panelwright/panels/cgvtoolboxwnd.h"
#include "Panelwright/panels/toolboxhost.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvppropertycache.h"

#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

#include <memory>

// A toolbox page's context menu chosen with the mouse while the command it
// runs opens a modal dialog, which the user answers with a click: the menu
// that offered the command outlives its own click. (The menu was once
// deleted when it closed, and a dialog's event loop freed it while its
// release was still being handled; the address sanitizer or valgrind tell
// that use of freed memory, the test runs under either.)
class tst_ToolBoxMenuClick : public QObject
{
    Q_OBJECT

    // Answers "Properties..." with a real modal dialog: it runs its own
    // event loop until its Cancel button is clicked.
    struct DialogHost : ToolBoxHost
    {
        int opened = 0;
        bool EditToolBoxSymbol(QWidget *parent, QString &, QString &, int &, bool &) override
        {
            ++opened;
            QDialog dialog(parent);
            auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
            QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
            QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
            QTimer::singleShot(0, &dialog, [buttons] {
                QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
            });
            return dialog.exec() == QDialog::Accepted;
        }
        bool EditToolBoxStates(QWidget *, CGVDrawShape *, QString &) override { return false; }
        void EditToolBoxProperties(QWidget *, CGVDrawShape *) override {}
        bool AskToolBoxPorts(QWidget *, ToolBoxPortRequest &) override { return false; }
    };

    std::unique_ptr<QTemporaryDir> m_dir;
    DialogHost m_host;

    static QMenu *openedMenu()
    {
        QMenu *menu = nullptr;
        QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr; },
                        30000);
        return menu;
    }

    static QAction *entry(QMenu *menu, const QString &text)
    {
        for (QAction *action : menu->actions()) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // The page reads and writes its files only here.
        qputenv("XDG_DATA_HOME", m_dir->filePath(QStringLiteral("data")).toUtf8());
        QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("program"))));
        CGVToolBoxWnd::SetAppDirForTest(m_dir->filePath(QStringLiteral("program")));
        GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
        GVInit();
        ToolBoxHost::Register(&m_host);
    }
    void cleanupTestCase()
    {
        ToolBoxHost::Register(nullptr);
        CGVToolBoxWnd::SetAppDirForTest(QString());
        gfxCache.ClearAndClean();
    }

    // The user right-clicks a symbol, picks "Properties..." and cancels the
    // dialog it opens; then does it again. The dialog opens once per pick,
    // after the menu has closed, and the menu is still there to be used.
    void menuOutlivesTheDialogOfItsClick()
    {
        CGVToolBoxWnd page;
        page.AddBlankSymbol();
        page.resize(280, 400);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const QPoint onSymbol = page.visualItemRect(page.item(0)).center();

        for (int round = 1; round <= 2; ++round) {
            QTest::mousePress(page.viewport(), Qt::RightButton, {}, onSymbol);
            QTest::mouseRelease(page.viewport(), Qt::RightButton, {}, onSymbol);
            QMenu *menu = openedMenu();
            QVERIFY2(menu, "no context menu opened on the right click");
            QAction *properties = entry(menu, QStringLiteral("Properties..."));
            QVERIFY(properties && properties->isEnabled());
            QPointer<QMenu> guard(menu);
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(properties).center());
            QVERIFY2(QTest::qWaitFor([&] { return m_host.opened == round; }, 30000),
                     qPrintable(QStringLiteral("the dialog opened %1 times in round %2").arg(m_host.opened).arg(round)));
            // The menu closed and lives on until the next right press.
            QVERIFY(guard);
            QVERIFY(!guard->isVisible());
            QVERIFY(QApplication::activePopupWidget() == nullptr);
        }
        QCOMPARE(page.count(), 1);
        QCOMPARE(page.CurrentSymbol(), dynamic_cast<CGVToolBoxItem *>(page.item(0)));
    }
};

QTEST_MAIN(tst_ToolBoxMenuClick)
#include "tst_toolboxmenuclick.moc"
