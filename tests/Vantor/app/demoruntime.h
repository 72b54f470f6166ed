#pragma once

#include "demo/demoproject.h"
#include "Vantor/app/graphpage.h"
#include "Vantor/app/graphpagemanager.h"
#include "Vantor/app/hmiruntimehost.h"
#include "Vantor/app/mainwindow.h"
#include "Vantor/app/runtimeproviders.h"
#include "Vantor/core/lindreltime.h"
#include "Vantor/core/userobj.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/geometry/gvpagefolder.h"
#include "kernel/items/gvglobal.h"
#include "kernel/shape/gvdragmode.h"
#include "parser/hmitagsourcei.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "shapes/hmi/gvhmishapes.h"
#include "shapes/table/gvtableshapes.h"

#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

// The runtime in the test's process on a copy of the demo, as its program
// plays it: the shapes and providers registered, the operator logged on
// through the logon dialog and the pages reached by their buttons.
class DemoRuntime
{
public:
    // The pages in the order of the navigation bar.
    enum Page { Overview, Trends, Alarms, Input, Charts };

    DemoRuntime()
    {
        GVInit();
        GVHmiRegisterShapes();
        GVControlsRegisterShapes();
        GVTableRegisterShapes();
        VantorRegisterHmiHost();
        GVPageFolderProvider::Register(&m_pageFolder);
        GVDragModeProvider::Register(&m_dragMode);
        GVValueTextProvider::Register(&m_valueText);
        HMITagSourceI::setInstance(&m_tagSource);
        GVSetMessageBoxHook([](const QString &, int) { return int(QMessageBox::Yes); });
        LindrelTimeHost::setFactory([]() -> LindrelTimeHost * { return MainWindow::instance(); });
    }
    ~DemoRuntime()
    {
        delete theApp();
        LindrelTimeHost::setFactory(nullptr);
        GVSetMessageBoxHook({});
        GVPageFolderProvider::Register(nullptr);
        GVDragModeProvider::Register(nullptr);
        GVValueTextProvider::Register(nullptr);
        HMITagSourceI::setInstance(nullptr);
    }

    // A copy of the demo's project under folder; empty when it failed.
    static QString CopyDemo(const QString &folder)
    {
        const QString from = QStringLiteral(GV_SOURCE_DIR "/demo/");
        QDir().mkpath(folder + QStringLiteral("/pagefiles"));
        for (const QString &file : QStringList{"main.dat", "demo.dcp"} + DemoPageFiles())
            if (!QFile::copy(from + file, folder + QLatin1Char('/') + file))
                return QString();
        return folder;
    }

    // Types the demo operator's name and password into the logon dialog.
    static bool LogOn()
    {
        QTimer::singleShot(0, [] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("comboName"));
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("editPass"));
            combo->lineEdit()->selectAll();
            QTest::keyClicks(combo->lineEdit(), QStringLiteral("operator"));
            QTest::keyClicks(edit, QStringLiteral("operator"));
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
        });
        return theApp()->UserLogon() && theApp()->CurrentUser()
            && theApp()->CurrentUser()->m_strName == QLatin1String("operator");
    }

    static GraphPage *PageOf(Page page)
    {
        static const char *const ids[] = {"main", "page2", "alarms", "input", "charts"};
        return GraphPageManager::getInstance()->getGraphPageById(QLatin1String(ids[page]));
    }

    // A tap on the shown page's button of that page; the page it opens.
    static GraphPage *Open(GraphPage *shown, Page page)
    {
        const QPoint button(92 + 154 * int(page), 562);
        QTest::mousePress(shown, Qt::LeftButton, {}, button);
        QTest::mouseRelease(shown, Qt::LeftButton, {}, button);
        return PageOf(page);
    }

private:
    RuntimePageFolder m_pageFolder;
    RuntimeDragMode m_dragMode;
    RuntimeValueText m_valueText;
    ProjectTagSource m_tagSource;
};
