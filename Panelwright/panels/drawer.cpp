#include "Panelwright/panels/drawer.h"

#include "Panelwright/panels/cgvtoolboxwnd.h"
#include "Panelwright/panels/toolboxhost.h"

#include <QtCore/QMetaObject>
#include <QtGui/QCursor>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

Drawer::Drawer(const QIcon &currentIcon, const QIcon &otherIcon, QWidget *parent, Qt::WindowFlags flags)
    : QToolBox(parent, flags)
    , m_currentIcon(currentIcon)
    , m_otherIcon(otherIcon)
{
    m_pNewPage = new QAction(tr("New Page"), this);
    m_pOpenPages = new QAction(tr("Page list..."), this);
    m_pRead = new QAction(tr("Open TRS file..."), this);
    m_pSave = new QAction(tr("Save"), this);
    m_pSaveAs = new QAction(tr("Save as..."), this);
    m_pClose = new QAction(tr("Close"), this);
    connect(m_pOpenPages, &QAction::triggered, this, &Drawer::OpenPages);
    connect(m_pNewPage, &QAction::triggered, this, &Drawer::NewPage);
    connect(m_pRead, &QAction::triggered, this, &Drawer::Read);
    connect(m_pSave, &QAction::triggered, this, &Drawer::Save);
    connect(m_pSaveAs, &QAction::triggered, this, &Drawer::SaveAs);
    connect(m_pClose, &QAction::triggered, this, &Drawer::ClosePage);
    connect(this, &QToolBox::currentChanged, this, &Drawer::slt_currentIndexActive);
    // The toolbox's own rules in a block of their own: as a bare list of
    // declarations with a closing brace after them the sheet does not parse.
    setStyleSheet(QStringLiteral("QToolBox{background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1,             "
                                 "stop: 0 #ffffff, stop: 0.4 #DDDDDD,             "
                                 "stop: 0.5 #D8D8D8, stop: 1.0 #ffffff);             "
                                 "color:black;             "
                                 "min-height:30px;}                         "
                                 "QToolBoxButton{min-height:30px;}"));
}

CGVToolBoxWnd *Drawer::CurrentPage() const
{
    return qobject_cast<CGVToolBoxWnd *>(currentWidget());
}

void Drawer::NewPage()
{
    if (ToolBoxHost *host = ToolBoxHost::Get())
        host->NewDrawerPage();
}

void Drawer::OpenPages()
{
    ToolBoxHost *host = ToolBoxHost::Get();
    if (!host)
        return;
    const QString names = host->ChooseToolBoxFiles(this);
    if (names.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    host->OpenDrawerPages(names);
    QApplication::restoreOverrideCursor();
}

void Drawer::ClosePage()
{
    if (ToolBoxHost *host = ToolBoxHost::Get())
        host->CloseDrawerPage();
}

// The page's file commands are its own slots of these names.
void Drawer::SaveAs()
{
    if (CGVToolBoxWnd *page = CurrentPage())
        QMetaObject::invokeMethod(page, "SaveAs", Qt::DirectConnection);
}

void Drawer::Save()
{
    if (CGVToolBoxWnd *page = CurrentPage())
        QMetaObject::invokeMethod(page, "Save", Qt::DirectConnection);
}

void Drawer::Read()
{
    if (CGVToolBoxWnd *page = CurrentPage())
        QMetaObject::invokeMethod(page, "OpenFile", Qt::DirectConnection);
}

void Drawer::slt_elemClick(int item)
{
    emit sig_click(indexOf(qobject_cast<QWidget *>(sender())), item);
}

void Drawer::slt_currentIndexActive(int index)
{
    if (m_nLastIndex >= 0 && m_nLastIndex < count())
        setItemIcon(m_nLastIndex, m_otherIcon);
    if (index >= 0)
        setItemIcon(index, m_currentIcon);
    m_nLastIndex = index;
}

void Drawer::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        QMenu menu(this);
        menu.addAction(m_pNewPage);
        menu.addSeparator();
        menu.addAction(m_pOpenPages);
        menu.addAction(m_pRead);
        menu.addSeparator();
        menu.addAction(m_pSave);
        menu.addAction(m_pSaveAs);
        menu.addSeparator();
        menu.addAction(m_pClose);
        menu.exec(event->globalPos());
    }
    QToolBox::mousePressEvent(event);
}
