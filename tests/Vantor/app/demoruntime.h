#pragma once

#include "demo/demoproject.h"
#include "Vantor/app/graphpage.h"
#include "Vantor/app/graphpagemanager.h"
#include "Vantor/app/hmiruntimehost.h"
#include "Vantor/app/inputmethodalphabet.h"
#include "Vantor/app/inputmethodnumber.h"
#include "Vantor/app/mainwindow.h"
#include "Vantor/app/runtimeproviders.h"
#include "Vantor/core/lindreltime.h"
#include "Vantor/core/userobj.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/geometry/gvpagefolder.h"
#include "kernel/items/gvglobal.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdragmode.h"
#include "parser/hmitagsourcei.h"
#include "shapes/controls/gvcontrolbase.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "shapes/controls/gvpkelvrabaseshape.h"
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
// through the logon dialog and the pages reached by their buttons. Every
// message box is answered Yes; its text is kept in messages when given.
class DemoRuntime
{
public:
    // The pages in the order of the navigation bar.
    enum Page { Overview, Trends, Alarms, Input, Charts };

    explicit DemoRuntime(QStringList *messages = nullptr)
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
        GVSetMessageBoxHook([messages](const QString &text, int) {
            if (messages)
                *messages << text;
            return int(QMessageBox::Yes);
        });
        LindrelTimeHost::setFactory([]() -> LindrelTimeHost * { return MainWindow::instance(); });
    }
    ~DemoRuntime()
    {
        InputMethodNumber::deleteInstance();
        InputMethodAlphabet::deleteInstance();
        delete theApp();
        LindrelTimeHost::setFactory(nullptr);
        GVSetMessageBoxHook({});
        GVPageFolderProvider::Register(nullptr);
        GVDragModeProvider::Register(nullptr);
        GVValueTextProvider::Register(nullptr);
        HMITagSourceI::setInstance(nullptr);
    }

    // A copy of the demo's project (or the one in from) under folder; empty
    // when it failed.
    static QString CopyDemo(const QString &folder, const QString &from = QStringLiteral(GV_SOURCE_DIR "/demo/"))
    {
        QDir().mkpath(folder + QStringLiteral("/pagefiles"));
        for (const QString &file : QStringList{"main.dat", "demo.dcp"} + DemoPageFiles())
            if (!QFile::copy(from + file, folder + QLatin1Char('/') + file))
                return QString();
        return folder;
    }

    // The logon dialog the runtime shows next answered as the operator
    // types into it: the name, the password, OK. A dialog that OK leaves up
    // (the logon refused) is cancelled.
    static void AnswerLogon(const QString &name, const QString &password)
    {
        QTimer::singleShot(0, [name, password] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("comboName"));
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("editPass"));
            combo->lineEdit()->selectAll();
            QTest::keyClicks(combo->lineEdit(), name);
            QTest::keyClicks(edit, password);
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
            if (dialog->isVisible())
                dialog->reject();
        });
    }

    // The demo operator logged on through the logon dialog.
    static bool LogOn()
    {
        AnswerLogon(QStringLiteral("operator"), QStringLiteral("operator"));
        return theApp()->UserLogon() && theApp()->CurrentUser()
            && theApp()->CurrentUser()->m_strName == QLatin1String("operator");
    }

    // The engine loaded, the operator logged on and the engine started; the
    // overview once it shows, null when a step failed.
    static GraphPage *Play(LindrelTime &engine)
    {
        const char *failed = !engine.Load(0) ? "load" : !LogOn() ? "log on" : !engine.Start() ? "start" : nullptr;
        GraphPage *main = failed ? nullptr : PageOf(Overview);
        if (main && QTest::qWaitFor([main] { return main->isVisible(); }, 5000))
            return main;
        qWarning("The demo did not %s", failed ? failed : "show its overview");
        return nullptr;
    }

    static QString PageId(Page page)
    {
        static const char *const ids[] = {"main", "page2", "alarms", "input", "charts"};
        return QLatin1String(ids[page]);
    }
    static GraphPage *PageOf(Page page) { return GraphPageManager::getInstance()->getGraphPageById(PageId(page)); }

    // A finger's press and release at p.
    static void Tap(QWidget *page, const QPoint &p)
    {
        QTest::mousePress(page, Qt::LeftButton, {}, p);
        QTest::mouseRelease(page, Qt::LeftButton, {}, p);
    }

    // A tap on the shown page's button of that page; the page it opens.
    static GraphPage *Open(GraphPage *shown, Page page)
    {
        Tap(shown, QPoint(92 + 154 * int(page), 562));
        return PageOf(page);
    }

    // The operator taps the page's edit box of the key, the page the active
    // window, and types text over what it holds; its line, null when the box
    // or its editor is not there.
    static QLineEdit *TypeOver(GraphPage *page, const QString &key, const QString &text)
    {
        QApplication::setActiveWindow(page);
        auto *box = dynamic_cast<CGVPKelvraBaseShape *>(page->GetCurPage()->FindShapeWithKey1(key));
        if (!box)
            return nullptr;
        const GVPPoint c = box->GetSnapRect().Center();
        Tap(page, QPoint(c.x, c.y));
        auto *line = box->GetCurControl() ? qobject_cast<QLineEdit *>(box->GetCurControl()->GetWndPtr()) : nullptr;
        if (!line)
            return nullptr;
        line->setFocus(Qt::MouseFocusReason);
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Delete);
        QTest::keyClicks(line, text);
        return line;
    }

    // The operator taps the shown input page's setpoint box, types text over
    // what it holds and ends it with Return; false when the box or its
    // editor is not there.
    static bool EnterSetpoint(GraphPage *input, const QString &text)
    {
        QLineEdit *line = TypeOver(input, QStringLiteral("SetpointEdit"), text);
        if (!line)
            return false;
        QTest::keyClick(line, Qt::Key_Return);
        return true;
    }

private:
    RuntimePageFolder m_pageFolder;
    RuntimeDragMode m_dragMode;
    RuntimeValueText m_valueText;
    ProjectTagSource m_tagSource;
};
