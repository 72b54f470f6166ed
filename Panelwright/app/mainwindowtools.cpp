// The drawing tools and handle modes of the main window: each command arms
// the tool on the active page window's view; without one it does nothing.
// The page editor calls back to check the palette, to apply a type's
// stored default and to enable its context-menu commands.
#include "Panelwright/app/mainwindow.h"

#include "Panelwright/app/mdichild.h"
#include "Panelwright/editor/tview.h"

#include <QtWidgets/QAction>

namespace {
// The page view of the active page window, or null.
TView *ActiveView(const MainWindow *w)
{
    // activeMdiChild() is null while no page window is active, and that null is passed on, so
    // callers need a single test. Each command asks again instead of keeping the pointer, since
    // the active window can change or close between two commands.
    MdiChild *child = w->activeMdiChild();
    return child ? child->GetView() : nullptr;
}
} // namespace

// The commands from here to DoMove share one shape: look up the view, call its method of the same
// name, and end silently without a view. They store nothing about the chosen tool in the main
// window, so a new tool needs a pair of methods, one here and one in the view.
void MainWindow::DrawSelect()
{
    if (TView *view = ActiveView(this))
        view->DrawSelect();
}

void MainWindow::DrawLine()
{
    if (TView *view = ActiveView(this))
        view->DrawLine();
}

void MainWindow::DrawRoundRect()
{
    if (TView *view = ActiveView(this))
        view->DrawRoundRect();
}

void MainWindow::DrawEllipse()
{
    if (TView *view = ActiveView(this))
        view->DrawEllipse();
}

void MainWindow::DrawSection()
{
    if (TView *view = ActiveView(this))
        view->DrawSection();
}

void MainWindow::DrawArc()
{
    if (TView *view = ActiveView(this))
        view->DrawArc();
}

void MainWindow::DrawPie()
{
    if (TView *view = ActiveView(this))
        view->DrawPie();
}

void MainWindow::DrawFillPoly()
{
    if (TView *view = ActiveView(this))
        view->DrawFillPoly();
}

void MainWindow::DrawPolyline()
{
    if (TView *view = ActiveView(this))
        view->DrawPolyline();
}

void MainWindow::DrawPathLine()
{
    if (TView *view = ActiveView(this))
        view->DrawPathLine();
}

void MainWindow::DrawFillPath()
{
    if (TView *view = ActiveView(this))
        view->DrawFillPath();
}

void MainWindow::DrawFreeLine()
{
    if (TView *view = ActiveView(this))
        view->DrawFreeLine();
}

void MainWindow::DrawCloseFreeLine()
{
    if (TView *view = ActiveView(this))
        view->DrawCloseFreeLine();
}

void MainWindow::DrawSpline()
{
    if (TView *view = ActiveView(this))
        view->DrawSpline();
}

void MainWindow::DrawFillSpline()
{
    if (TView *view = ActiveView(this))
        view->DrawFillSpline();
}

void MainWindow::DoDrawText()
{
    if (TView *view = ActiveView(this))
        view->DoDrawText();
}

void MainWindow::DrawGraphics()
{
    if (TView *view = ActiveView(this))
        view->DrawGraphics();
}

void MainWindow::DrawLink()
{
    if (TView *view = ActiveView(this))
        view->DrawLink();
}

void MainWindow::DrawCaption()
{
    if (TView *view = ActiveView(this))
        view->DrawCaption();
}

void MainWindow::DrawMeasure()
{
    if (TView *view = ActiveView(this))
        view->DrawMeasure();
}

void MainWindow::DrawButton()
{
    if (TView *view = ActiveView(this))
        view->DrawButton();
}

void MainWindow::DrawBezierLink()
{
    if (TView *view = ActiveView(this))
        view->DrawBezierLink();
}

void MainWindow::DrawCornerLink()
{
    if (TView *view = ActiveView(this))
        view->DrawCornerLink();
}

void MainWindow::DrawSimpleLink()
{
    if (TView *view = ActiveView(this))
        view->DrawSimpleLink();
}

void MainWindow::DrawRect()
{
    if (TView *view = ActiveView(this))
        view->DrawRect();
}

void MainWindow::DrawMovePath()
{
    if (TView *view = ActiveView(this))
        view->DrawMovePath();
}

void MainWindow::DrawWaterLine()
{
    if (TView *view = ActiveView(this))
        view->DrawWaterLine();
}

void MainWindow::DrawWaterHigh()
{
    if (TView *view = ActiveView(this))
        view->DrawWaterHigh();
}

void MainWindow::DrawTable()
{
    if (TView *view = ActiveView(this))
        view->DrawTable();
}

void MainWindow::DrawEvent()
{
    if (TView *view = ActiveView(this))
        view->DrawEvent();
}

void MainWindow::DrawReport()
{
    if (TView *view = ActiveView(this))
        view->DrawReport();
}

void MainWindow::DoRotate()
{
    if (TView *view = ActiveView(this))
        view->DoRotate();
}

void MainWindow::DoMirror()
{
    if (TView *view = ActiveView(this))
        view->DoMirror();
}

void MainWindow::DoShear()
{
    if (TView *view = ActiveView(this))
        view->DoShear();
}

void MainWindow::DoCrook()
{
    if (TView *view = ActiveView(this))
        view->DoCrook();
}

void MainWindow::DoSlant()
{
    if (TView *view = ActiveView(this))
        view->DoSlant();
}

void MainWindow::DoStretch()
{
    if (TView *view = ActiveView(this))
        view->DoStretch();
}

void MainWindow::DoMove()
{
    if (TView *view = ActiveView(this))
        view->DoMove();
}

// A checkable QAction flips its own mark before it emits triggered, so the mark may already be on
// when this runs. With a view, the mark is left to the view; without one, the else branch takes it
// back. setChecked emits toggled but not triggered, so a handler on triggered is not started
// again.
void MainWindow::DoGlueEdit()
{
    if (TView *view = ActiveView(this))
        view->DoGlueEdit();
    else if (QAction *action = FindAction(QStringLiteral("Port Edit")))
        // The view sets the check mark; without one nothing was switched on.
        action->setChecked(false);
}

// Same rollback as in DoGlueEdit. The lookup text does not resemble the method's name, so a change
// to the action's text has to be repeated here, or the mark would stay on when there is no page.
void MainWindow::CloneObj()
{
    if (TView *view = ActiveView(this))
        view->CloneObj();
    else if (QAction *action = FindAction(QStringLiteral("Move canvas")))
        // The view sets the check mark; without one nothing was switched on.
        action->setChecked(false);
}

// Switches a command found by its action text. A text that finds no action is skipped without an
// error.
void MainWindow::EnableCommand(const QString &text, bool on)
{
    // An action in m_setPending stays disabled whatever the caller asks: on = true gives true &&
    // !true = false. ConnectThemeCommands takes its actions out of that set before it enables
    // them; an action left in the set would be greyed again here.
    if (QAction *action = FindAction(text))
        action->setEnabled(on && !m_setPending.contains(action));
    // Both delete actions go together.
    if (m_pDeleteItemAct && text == QLatin1String("Delete"))
        m_pDeleteItemAct->setEnabled(on);
}

// Works on the window found for the given view, which need not be the active one. qobject_cast
// gives null for a view that is not a TView, and the dialog is skipped when no window is found.
void MainWindow::OpenPageSettings(QGraphicsView *view)
{
    if (MdiChild *child = FindMdiChild(qobject_cast<TView *>(view)))
        child->PageSet();
    // Must follow PageSet, which writes accepted snap switches into the view before it returns. It
    // also runs after a cancel.
    FollowSnapCheck();
}
