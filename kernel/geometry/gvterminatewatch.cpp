/*
 * Turns SIGTERM into an event-loop callback: the handler writes a byte to one end of a socket
 * pair, and a notifier on the other end reads it and acts.
 */
#include "kernel/geometry/gvterminatewatch.h"

#include <QtCore/QSocketNotifier>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
int g_termPipe[2] = { -1, -1 };

void onTerminate(int)
{
    // A signal handler may call only async-signal-safe functions; write is one, most Qt calls are
    // not.
    const char byte = 1;
    ssize_t written = ::write(g_termPipe[1], &byte, 1);
    (void)written;
}
} // namespace

void GVWatchTerminate(QObject* owner, std::function<void()> close)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_termPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_termPipe[0], QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, owner, [close] {
        char byte;
        ssize_t got = ::read(g_termPipe[0], &byte, 1);
        (void)got;
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            dialog->reject();
            return;
        }
        close();
    });
    // Installed last, so the handler finds the socket pair open.
    struct sigaction action = {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
}
