#include "Panelwright/panels/drawer.h"

#include <QtWidgets/QMainWindow>

Drawer::Drawer(const QIcon &pageIcon, const QIcon &closeIcon, QMainWindow *owner, int)
    : QToolBox(nullptr)
    , m_pageIcon(pageIcon)
    , m_closeIcon(closeIcon)
    , m_pOwner(owner)
{
}
