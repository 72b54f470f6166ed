/*
 * Answers the kernel's questions about folders, project state and display texts from the main
 * window. The window is looked up at each call, and fixed fallbacks serve while there is none.
 */
#include "Vantor/app/runtimeproviders.h"

#include "Vantor/app/mainwindow.h"
#include "Vantor/core/workspaceobj.h"

#include <atomic>

namespace {
// Shared by all RuntimeDragMode objects, which is why the static setter reaches each of them;
// being atomic, it needs no lock between threads.
std::atomic<bool> g_dragMode{false};
}

QString RuntimePageFolder::GetPvgPath() const
{
    MainWindow *window = theApp();
    return window ? window->GetPvgPath() : QStringLiteral("pagefiles/");
}

QString RuntimePageFolder::GetMediaPath() const
{
    MainWindow *window = theApp();
    return window ? window->GetMediaPath() : QStringLiteral("resfiles/");
}

bool RuntimePageFolder::IsProjectLoaded() const
{
    MainWindow *window = theApp();
    return window && !window->DataFileName().isEmpty();
}

bool RuntimeDragMode::IsDragMode() const
{
    return g_dragMode.load();
}

void RuntimeDragMode::SetDragMode(bool on)
{
    g_dragMode.store(on);
}

QString RuntimeValueText::GenValueFromExpression(const QString &text)
{
    MainWindow *window = theApp();
    return window ? window->DoGenValueFromExpression(text) : QStringLiteral("0");
}

ProjectTagSource::ProjectTagSource()
    : WorkspaceTagSource(&theProject)
{
}
