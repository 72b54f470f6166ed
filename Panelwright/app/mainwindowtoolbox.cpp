// The symbol toolbox's pages read from toolbox files.
#include "Panelwright/app/mainwindow.h"

#include "Panelwright/panels/cgvtoolboxwnd.h"
#include "Panelwright/panels/drawer.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <QtWidgets/QSizePolicy>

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
        // A missing file gives an empty page that keeps the name, so what
        // the user puts on it is written there.
        page->LoadFile(CGVToolBoxWnd::ResolveFile(name));
        ++next;
    }
}

void MainWindow::readToolboxIndex(QStringList &names)
{
    QFile index(CGVToolBoxWnd::ResolveFile(QStringLiteral("index.dat")));
    if (!index.open(QIODevice::ReadOnly))
        return;
    const QString first = QStringLiteral("HMI Control.trs");
    names << first;
    while (!index.atEnd()) {
        const QString line = QString::fromLatin1(index.readLine()).trimmed();
        if (line != first)
            names << line;
    }
}

void MainWindow::setupToolbox()
{
    // Without a toolbox index the toolbox holds one page with a blank symbol.
    auto *firstPage = new CGVToolBoxWnd;
    firstPage->ConfigurePage(5);
    firstPage->m_pOwner = this;
    firstPage->AddBlankSymbol();
    firstPage->MarkUnchanged();
    m_pDrawer = new Drawer(QIcon(QStringLiteral(":/images/impress.png")), QIcon(QStringLiteral(":/images/impress.png")),
                           this);
    m_pDrawer->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Ignored);
    m_pDrawer->setMinimumWidth(firstPage->sizeHint().width());

    QStringList names;
    readToolboxIndex(names);
    m_lstToolboxIndex.clear();
    for (const QString &name : qAsConst(names))
        if (!name.isEmpty())
            m_lstToolboxIndex << name;
    if (names.isEmpty()) {
        m_pDrawer->addItem(firstPage, tr("Backgrounds"));
        m_lstToolBoxPages.append(firstPage);
        return;
    }
    // The first page is not part of a toolbox built from the index.
    delete firstPage;
    OpenDrawerPages(m_lstToolboxIndex.join(QLatin1Char(',')));
}

void MainWindow::writeToolboxIndex()
{
    QStringList titles;
    GetDrawerPageNames(titles);
    QStringList names;
    QSet<QString> taken;
    for (int i = 0; i < titles.size(); ++i) {
        const QString name = titles.at(i) + QStringLiteral(".trs");
        names << name;
        // A page without a file (a new page, the one page without an index)
        // is written under its title when it changed, so it comes back.
        auto *page = qobject_cast<CGVToolBoxWnd *>(m_pDrawer->widget(i));
        const QString own = CGVToolBoxWnd::UserFolder() + name;
        if (page && page->FilePath().isEmpty() && !taken.contains(name)
            && !QFileInfo::exists(CGVToolBoxWnd::ResolveFile(name)) && !name.contains(QLatin1Char('/')))
            page->AdoptFile(own);
        taken.insert(name);
    }
    // An index that names the pages read is left alone, so a user who
    // changed nothing keeps following the shipped index.
    if (names == m_lstToolboxIndex)
        return;
    QByteArray bytes;
    for (const QString &name : qAsConst(names))
        bytes += name.toLatin1() + '\n';
    const QString path = CGVToolBoxWnd::UserFolder() + QStringLiteral("index.dat");
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
        file.commit();
}
