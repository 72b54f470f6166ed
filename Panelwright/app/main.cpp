#include "Panelwright/app/mainwindow.h"
#include "Vantor/core/workspacetagsource.h"
#include "kernel/items/gvglobal.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "shapes/hmi/gvhmishapes.h"

#include <QtCore/QSocketNotifier>
#include <QtCore/QTextCodec>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_termPipe[2] = {-1, -1};

void onTerminate(int)
{
    const char byte = 1;
    ssize_t written = ::write(g_termPipe[1], &byte, 1);
    (void)written;
}

// SIGTERM closes the designer as its window's close button would: an open
// dialog is cancelled first, and a page window may still ask to save.
void watchTerminate(QObject *owner)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_termPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(g_termPipe[0], QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, owner, [] {
        char byte;
        ssize_t got = ::read(g_termPipe[0], &byte, 1);
        (void)got;
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            dialog->reject();
            return;
        }
        if (MainWindow *window = theApp())
            window->close();
    });
    struct sigaction action = {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
}

CWorkSpaceObj *designerProject()
{
    MainWindow *window = theApp();
    return window ? window->Project() : nullptr;
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("OrvaneDraw"));
    QCoreApplication::setApplicationName(QStringLiteral("OrvaneDraw"));
    QGuiApplication::setDesktopFileName(QStringLiteral("orvanedraw.desktop"));
    watchTerminate(&app);

    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    GVInit();
    GVHmiRegisterShapes();
    GVControlsRegisterShapes();
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    QFont font = QApplication::font();
    font.setFamily(QStringLiteral("Arial"));
    font.setPointSize(10);
    QApplication::setFont(font);

    int code = 0;
    {
        MainWindow window;
        WorkspaceTagSource tagSource(&designerProject);
        GVPageFolderProvider::Register(&window);
        GVDragModeProvider::Register(&window);
        HMITagSourceI::setInstance(&tagSource);
        GVDesignerHost::Register(&window);

        QCoreApplication::processEvents();
        window.show();
        window.setFocus(Qt::OtherFocusReason);
        // The splash waits 4 s without events: the window shows only afterwards.
        gfxData.ShowSplash(true);
        QCoreApplication::processEvents();
        code = app.exec();

        GVPageFolderProvider::Register(nullptr);
        GVDragModeProvider::Register(nullptr);
        HMITagSourceI::setInstance(nullptr);
        GVDesignerHost::Register(nullptr);
    }
    return code;
}
