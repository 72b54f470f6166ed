/*
 * Builds a window with a Close menu and a half-scale view of a scene filled with the page items
 * the editor host supplies. The constructor does all the work, and the window is not refilled
 * later. Qt's parent links delete the widgets and the scene; only the form object is deleted by
 * hand.
 */
#include "Panelwright/editor/chmipagelayoutdlg.h"

#include "Panelwright/editor/chmilayoutview.h"
#include "Panelwright/editor/drawscene.h"
#include "Panelwright/editor/editorhost.h"
#include "Panelwright/editor/layoutitems.h"

#include <QtWidgets/QAction>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

namespace Ui {
// The window's form holds no widgets of its own.
class CHMIPageLayoutDlg
{
};
} // namespace Ui

CHMIPageLayoutDlg::CHMIPageLayoutDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::CHMIPageLayoutDlg)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CHMIPageLayoutDlg"));
    resize(1143, 837);
    setSizeGripEnabled(true);
    setWindowTitle(tr("Dialog"));

    menuBar = new QMenuBar(this);
    menuBar->setGeometry(QRect(0, 0, 400, 24));
    QMenu *file = menuBar->addMenu(tr("&File"));
    closeAction = file->addAction(tr("&Close"));
    closeAction->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_N));
    connect(closeAction, &QAction::triggered, this, &CHMIPageLayoutDlg::fileNew);
    // The shortcut works wherever the focus is in the window.
    addAction(closeAction);

    scene = new DrawScene(this);
    scene->setSceneRect(-500, -500, 3000, 2500);
    view = new CHMILayoutView(scene, this);

    auto *layout = new QHBoxLayout(this);
    // The layout places the menu bar above the view at the window's width, so the geometry set
    // earlier does not last.
    layout->setMenuBar(menuBar);
    layout->addWidget(view);
    layout->setContentsMargins(0, 0, 0, 0);
    setWindowTitle(tr("Page Layout"));

    QList<GraphicsRectItem *> items;
    // Without a host the list stays empty and the window opens with no pages.
    if (EditorHost *host = EditorHost::Get())
        host->CollectPageItems(items);
    // The scene takes ownership of each item added and deletes it with itself.
    for (GraphicsRectItem *item : qAsConst(items))
        scene->addItem(item);
    view->setScale(view->currentScale * 0.5);
    QMetaObject::connectSlotsByName(this);
}

CHMIPageLayoutDlg::~CHMIPageLayoutDlg()
{
    delete ui;
}

// The Close action's slot: ends the dialog with the accepted result.
void CHMIPageLayoutDlg::fileNew()
{
    accept();
}

// The event arrives accepted, so the window still closes; QDialog's own handler, which would call
// reject, is not run.
void CHMIPageLayoutDlg::closeEvent(QCloseEvent *)
{
}
