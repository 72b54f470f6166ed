// Pointer input of the runtime page. These bodies only hand the events to
// the widget base until the shape actions are wired here.
#include "Vantor/app/graphpage.h"

#include <QtGui/QMouseEvent>

void GraphPage::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
}

void GraphPage::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
}

void GraphPage::mouseDoubleClickEvent(QMouseEvent *event)
{
    QWidget::mouseDoubleClickEvent(event);
}

void GraphPage::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
}

void GraphPage::ShowMsg(const QString &)
{
}

double GraphPage::MsgNumber(const QString &)
{
    return 0;
}

void GraphPage::ShowDlg(const QString &)
{
}
