#include "Vantor/app/hmiruntimehost.h"
#include "Vantor/app/mainwindow.h"
#include "Vantor/app/reporthistoryhost.h"
#include "Vantor/app/runtimeproviders.h"
#include "Vantor/core/lindreltime.h"
#include "Vantor/core/memorymessageservice.h"
#include "Vantor/core/stationallowlist.h"
#include "Vantor/core/timertask.h"
#include "Vantor/drivers/stationports.h"
#include "Vantor/drivers/tcpserver.h"
#include "Vantor/history/custommessagehandler.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/geometry/gvterminatewatch.h"
#include "kernel/items/gvglobal.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "shapes/hmi/gvhmishapes.h"
#include "shapes/table/gvtableshapes.h"

#include <QtCore/QDir>
#include <QtCore/QSettings>
#include <QtCore/QTextStream>
#include <QtNetwork/QHostAddress>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include <cstdio>

namespace {
// Unattended runs answer every message box with the given button and
// report the message on the standard error.
void answerMessagesFromEnvironment()
{
    const QByteArray answer = qgetenv("VANTOR_MESSAGE_ANSWER").toLower();
    if (answer.isEmpty())
        return;
    const int button = answer == "no" ? QMessageBox::No : QMessageBox::Yes;
    GVSetMessageBoxHook([button](const QString &text, int) {
        std::fprintf(stderr, "Message: %s\n", text.toUtf8().constData());
        std::fflush(stderr);
        return button;
    });
}

LindrelTimeHost *mainWindowHost()
{
    return MainWindow::instance();
}
}

int main(int argc, char *argv[])
{
    qInstallMessageHandler(customMessageHandler);
    QApplication app(argc, argv);
    GVWatchTerminate(&app, [] {
        if (MainWindow *window = theApp())
            window->close();
        else
            QCoreApplication::exit(0);
    });
    answerMessagesFromEnvironment();

    QString projectDir = QCoreApplication::applicationDirPath() + QStringLiteral("/RunApp");
    if (argc == 2)
        projectDir = QString::fromUtf8(argv[1]);
    QDir().mkpath(projectDir);

    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    GVInit();
    GVHmiRegisterShapes();
    GVControlsRegisterShapes();
    GVTableRegisterShapes();
    VantorRegisterHmiHost();
    RuntimePageFolder pageFolder;
    RuntimeDragMode dragMode;
    RuntimeValueText valueText;
    ProjectTagSource tagSource;
    GVPageFolderProvider::Register(&pageFolder);
    GVDragModeProvider::Register(&dragMode);
    GVValueTextProvider::Register(&valueText);
    ReportHistoryHost reportHistory([] { return g_pMainWnd ? g_pMainWnd->Database() : nullptr; },
                                    []() -> QWidget * { return g_pMainWnd; },
                                    [] { return g_pMainWnd ? g_pMainWnd->Now() : QDateTime::currentDateTime(); });
    GVReportHistory::Register(&reportHistory);
    HMITagSourceI::setInstance(&tagSource);
    LindrelTimeHost::setFactory(&mainWindowHost);

    auto *engine = new LindrelTime(projectDir);
    // A project that cannot be loaded (it said what) ends the run with an
    // error code; a cancelled logon is the operator's choice.
    const bool loaded = engine->Load(0);
    if (!loaded || !theApp() || !theApp()->UserLogon() || !engine->Start()) {
        // Nothing may keep polling a device once the process decides to end.
        delete engine;
        return loaded ? 0 : 1;
    }
    g_pLindrelTime = engine;
    QCoreApplication::processEvents();

    // Idle where the main window already holds the port; elsewhere it takes
    // the listed stations' project downloads.
    auto *stationServer = new TcpServer(engine);
    {
        QSettings settings(MainWindow::SettingsFile(), QSettings::IniFormat);
        stationServer->SetAllowList(StationAllowList::FromSettings(settings));
    }
    stationServer->listen(QHostAddress::Any, quint16(StationPorts::Station()));

    auto *timerTask = new TimerTask;
    auto *service = new MemoryMessageService;
    service->start();

    const int code = app.exec();

    delete timerTask;
    // The service thread waits for requests without end: wake it and join it.
    service->stop();
    delete service;
    delete stationServer;
    delete engine;
    GVPageFolderProvider::Register(nullptr);
    GVDragModeProvider::Register(nullptr);
    GVValueTextProvider::Register(nullptr);
    GVReportHistory::Register(nullptr);
    HMITagSourceI::setInstance(nullptr);
    return code;
}
