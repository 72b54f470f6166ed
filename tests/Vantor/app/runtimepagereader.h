#pragma once

#include "Vantor/app/graphpage.h"
#include "Vantor/app/mainwindow.h"

#include <memory>

// A saved page file read back by the runtime's page reader and shown by its
// page widget at 800 x 600, as the runtime shows it: the runtime's main
// window (with the project whose tags the page binds, if any) and its
// expression parser first, then the page.
class RuntimePageReader
{
public:
    // False when the project or the page does not load, or the widget does
    // not switch to the file's first page.
    bool open(const QString &pageFile, const QString &project = QString())
    {
        if (!project.isEmpty() && !m_window.Project()->OpenDocument(project))
            return false;
        m_window.InitParser();
        m_page = std::make_unique<GraphPage>();
        m_page->resize(800, 600);
        return m_page->loadFile(pageFile) && m_page->SwitchPage(0);
    }
    MainWindow &window() { return m_window; }
    GraphPage &page() { return *m_page; }

private:
    MainWindow m_window;
    std::unique_ptr<GraphPage> m_page;
};
