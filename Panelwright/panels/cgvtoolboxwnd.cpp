#include "Panelwright/panels/cgvtoolboxwnd.h"

#include <QtGui/QPixmap>

CGVToolBoxWnd::CGVToolBoxWnd(QWidget *parent)
    : QListWidget(parent)
{
}

void CGVToolBoxWnd::AddBlankSymbol()
{
    QPixmap blank(49, 49);
    blank.fill(Qt::white);
    addItem(new QListWidgetItem(QIcon(blank), tr("New Symbol")));
}
