// The main window's arrange, size, spacing and display commands: each runs
// the page view command of the same name on the active page window; without
// one it does nothing.
#include "Panelwright/app/mainwindow.h"

#include "Panelwright/app/mdichild.h"
#include "Panelwright/editor/tview.h"

#include <QtWidgets/QAction>

// Hands the work to the open page by giving ForwardToView a pointer to the TView method to run, so
// the plain slots neither touch shapes nor look up the page. createActions connects such slots to
// its actions. Two of them also look after a check mark: LockPage clears it when no page window is
// active, and SnapEnable calls FollowSnapCheck to set it from the view. A new plain command needs
// a slot of this shape and an AddCommand call in createActions.
void MainWindow::SelectAll()
{
    ForwardToView(&TView::SelectAll);
}

void MainWindow::UnMarkAll()
{
    ForwardToView(&TView::UnMarkAll);
}

void MainWindow::Group()
{
    ForwardToView(&TView::Group);
}

void MainWindow::UnGroup()
{
    ForwardToView(&TView::UnGroup);
}

void MainWindow::EnterGroup()
{
    ForwardToView(&TView::EnterGroup);
}

void MainWindow::LeaveGroup()
{
    ForwardToView(&TView::LeaveGroup);
}

void MainWindow::LeaveAll()
{
    ForwardToView(&TView::LeaveAll);
}

void MainWindow::Combine()
{
    ForwardToView(&TView::Combine);
}

void MainWindow::ConnectShape()
{
    ForwardToView(&TView::ConnectShape);
}

void MainWindow::Merge()
{
    ForwardToView(&TView::Merge);
}

void MainWindow::Substract()
{
    ForwardToView(&TView::Substract);
}

void MainWindow::Intersect()
{
    ForwardToView(&TView::Intersect);
}

void MainWindow::Dismantle()
{
    ForwardToView(&TView::Dismantle);
}

void MainWindow::Dismantle2()
{
    ForwardToView(&TView::Dismantle2);
}

void MainWindow::BreakShape()
{
    ForwardToView(&TView::BreakShape);
}

void MainWindow::PutToTop()
{
    ForwardToView(&TView::PutToTop);
}

void MainWindow::MoreFront()
{
    ForwardToView(&TView::MoreFront);
}

void MainWindow::MoreBack()
{
    ForwardToView(&TView::MoreBack);
}

void MainWindow::PutToBottom()
{
    ForwardToView(&TView::PutToBottom);
}

void MainWindow::ReverseOrder()
{
    ForwardToView(&TView::ReverseOrder);
}

void MainWindow::ReverseOrder1()
{
    ForwardToView(&TView::ReverseOrder1);
}

void MainWindow::Rotate90()
{
    ForwardToView(&TView::Rotate90);
}

void MainWindow::UnRotate90()
{
    ForwardToView(&TView::UnRotate90);
}

void MainWindow::MirrorHoriz()
{
    ForwardToView(&TView::MirrorHoriz);
}

void MainWindow::MirrorVert()
{
    ForwardToView(&TView::MirrorVert);
}

void MainWindow::AlignLeft()
{
    ForwardToView(&TView::AlignLeft);
}

void MainWindow::AlignCenter()
{
    ForwardToView(&TView::AlignCenter);
}

void MainWindow::AlignRight()
{
    ForwardToView(&TView::AlignRight);
}

void MainWindow::AlignTop()
{
    ForwardToView(&TView::AlignTop);
}

void MainWindow::AlignMiddle()
{
    ForwardToView(&TView::AlignMiddle);
}

void MainWindow::AlignBottom()
{
    ForwardToView(&TView::AlignBottom);
}

void MainWindow::ChangeToPath()
{
    ForwardToView(&TView::ChangeToPath);
}

void MainWindow::ChangePolyObj()
{
    ForwardToView(&TView::ChangePolyObj);
}

void MainWindow::ConvertToCon()
{
    ForwardToView(&TView::ConvertToCon);
}

void MainWindow::SameWidth()
{
    ForwardToView(&TView::SameWidth);
}

void MainWindow::SameHeight()
{
    ForwardToView(&TView::SameHeight);
}

void MainWindow::SameSize()
{
    ForwardToView(&TView::SameSize);
}

void MainWindow::WidthHeight()
{
    ForwardToView(&TView::WidthHeight);
}

void MainWindow::SpaceVert()
{
    ForwardToView(&TView::SpaceVert);
}

void MainWindow::SpaceHorz()
{
    ForwardToView(&TView::SpaceHorz);
}

void MainWindow::LinkVert()
{
    ForwardToView(&TView::LinkVert);
}

void MainWindow::LinkHorz()
{
    ForwardToView(&TView::LinkHorz);
}

void MainWindow::Distribute()
{
    ForwardToView(&TView::Distribute);
}

void MainWindow::ShowGrid()
{
    ForwardToView(&TView::ShowGrid);
}

void MainWindow::ShowHelplines()
{
    ForwardToView(&TView::ShowHelplines);
}

// The check mark follows the page lock; without a page window it stays off.
void MainWindow::LockPage()
{
    ForwardToView(&TView::LockPage);
    // Qt flips a checkable action before it emits triggered, so the click has already ticked it
    // although no view took the lock. setChecked emits toggled but not triggered, so taking the
    // tick back does not run LockPage again.
    if (!activeMdiChild())
        FindAction(QStringLiteral("Lock page"))->setChecked(false);
}

void MainWindow::ShowVisible()
{
    ForwardToView(&TView::ShowVisible);
}

void MainWindow::HelpLine()
{
    ForwardToView(&TView::HelpLine);
}

void MainWindow::SnapEnable()
{
    // The view runs first and the mark is read back from it afterwards, so the mark shows the
    // view's setting and not just the click.
    ForwardToView(&TView::SnapEnable);
    FollowSnapCheck();
}

// Works the mark out afresh from the active view and keeps no state of its own, so it can be
// called repeatedly.
void MainWindow::FollowSnapCheck()
{
    QAction *action = FindAction(QStringLiteral("Close all snapping..."));
    if (!action)
        return;
    // Without a page window there is nothing closed.
    MdiChild *child = activeMdiChild();
    // The mark is the inverse of the view's setting: with snapping on, IsSnapEnabled() is true and
    // the action is unticked. Testing child first keeps GetView from being called on null, and
    // setChecked does not emit triggered, so SnapEnable is not entered again.
    action->setChecked(child && !child->GetView()->IsSnapEnabled());
}

// ---- automatic layouts ----

void MainWindow::GraphLayout()
{
    ForwardToView(&TView::GraphLayout);
}

void MainWindow::TableLayout()
{
    ForwardToView(&TView::TableLayout);
}
