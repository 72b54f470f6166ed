#pragma once

#include <QtGui/QIcon>
#include <QtWidgets/QToolBox>

class QMainWindow;

// The symbol toolbox: one page per toolbox file.
class Drawer : public QToolBox
{
    Q_OBJECT
public:
    Drawer(const QIcon &pageIcon, const QIcon &closeIcon, QMainWindow *owner, int flags);

private:
    QIcon m_pageIcon;
    QIcon m_closeIcon;
    QMainWindow *m_pOwner = nullptr;
};
