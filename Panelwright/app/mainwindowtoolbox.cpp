// The symbol toolbox's pages read from toolbox files.
#include "Panelwright/app/mainwindow.h"

#include "Panelwright/panels/cgvtoolboxwnd.h"
#include "Panelwright/panels/drawer.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>

namespace {

CGVToolBoxWnd *MakeFilePage(QMainWindow *owner)
{
    auto *page = new CGVToolBoxWnd;
    page->ConfigurePage(15);
    page->m_pOwner = owner;
    return page;
}

} // namespace

void MainWindow::OpenDrawerPages(const QString &names)
{
    int next = m_pDrawer->count();
    const QStringList parts = names.split(QLatin1Char(','));
    for (const QString &part : parts) {
        const QString name = part.trimmed();
        // Names of files in the toolbox folders only.
        if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
            || name == QLatin1String("..") || name == QLatin1String("."))
            continue;
        CGVToolBoxWnd *page = MakeFilePage(this);
        m_lstToolBoxPages.append(page);
        m_pDrawer->addItem(page, QIcon(), QFileInfo(name).baseName());
        m_pDrawer->setItemIcon(next, QIcon(QStringLiteral(":/images/impress.png")));
        const QString path = CGVToolBoxWnd::ResolveFile(name);
        if (QFileInfo::exists(path))
            page->LoadFile(path);
        ++next;
    }
}

void MainWindow::LoadToolboxIndex()
{
    QFile index(CGVToolBoxWnd::ResolveFile(QStringLiteral("index.dat")));
    if (!index.open(QIODevice::ReadOnly))
        return;
    const QString first = QStringLiteral("HMI Control.trs");
    QStringList names { first };
    while (!index.atEnd()) {
        const QString line = QString::fromLatin1(index.readLine()).trimmed();
        if (line != first)
            names << line;
    }
    // The blank first page gives way to the index's pages.
    if (!m_lstToolBoxPages.isEmpty() && m_pDrawer->count() == 1) {
        CGVToolBoxWnd *blank = m_lstToolBoxPages.takeFirst();
        m_pDrawer->removeItem(0);
        delete blank;
    }
    OpenDrawerPages(names.join(QLatin1Char(',')));
}
