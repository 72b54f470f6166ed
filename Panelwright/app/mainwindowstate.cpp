// The main window's commands forwarded to the page view of the active page
// window, and the state that flows back: enabled commands, the selected
// shape in the side panels and toolbars, the drawing palette, the mini map
// and the per-type defaults of new shapes.
#include "Panelwright/app/mainwindow.h"

#include "Panelwright/app/mdichild.h"
#include "Panelwright/app/minimap.h"
#include "Panelwright/editor/tview.h"
#include "Panelwright/panels/colors/colorbutton.h"
#include "Panelwright/panels/objectstreeview.h"
#include "Panelwright/panels/qarrowstylecombox.h"
#include "Panelwright/panels/qpencombobox.h"
#include "Panelwright/panels/qpenstylecombox.h"
#include "Panelwright/panels/qpropertyeditorwidget.h"
#include "kernel/geometry/gvpcolor.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/view/gvdrawview.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvdesignerhost.h"

#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAction>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QTabWidget>

// ---- forwarding: each command reaches the active page window's view ----

void MainWindow::PageSet()
{
    if (MdiChild *child = activeMdiChild())
        child->PageSet();
    FollowSnapCheck();
}

void MainWindow::ClosePage()
{
    if (MdiChild *child = activeMdiChild())
        child->saveAndClose();
}

void MainWindow::ZoomIn()
{
    if (MdiChild *child = activeMdiChild())
        child->GetView()->ZoomIn();
}

void MainWindow::ZoomOut()
{
    if (MdiChild *child = activeMdiChild())
        child->GetView()->ZoomOut();
}

void MainWindow::FitAll()
{
    if (MdiChild *child = activeMdiChild())
        child->GetView()->FitAll();
}

void MainWindow::Undo()
{
    if (MdiChild *child = activeMdiChild())
        child->GetView()->Undo();
}

void MainWindow::Redo()
{
    if (MdiChild *child = activeMdiChild())
        child->GetView()->Redo();
}

void MainWindow::ShowDBName()
{
    // The switch flips with or without a page; pages opened later show it.
    CGVDrawShape::SetShowNames(!CGVDrawShape::IsShowNames());
    if (MdiChild *child = activeMdiChild())
        child->GetView()->Redraw();
}

// Path, point and table-cell commands; Undo and Redo follow the step they
// recorded.

void MainWindow::ForwardToView(void (TView::*command)())
{
    if (MdiChild *child = activeMdiChild()) {
        (child->GetView()->*command)();
        child->GetView()->UpdateUndoActions();
    }
}

void MainWindow::CloseShape()
{
    ForwardToView(&TView::CloseShape);
}

void MainWindow::EditPoint()
{
    ForwardToView(&TView::EditPoint);
}

void MainWindow::BezierInsertPoint()
{
    ForwardToView(&TView::BezierInsertPoint);
}

void MainWindow::BezierDelPoint()
{
    ForwardToView(&TView::BezierDelPoint);
}

void MainWindow::BezierRipPoint()
{
    ForwardToView(&TView::BezierRipPoint);
}

void MainWindow::BezierConvert()
{
    ForwardToView(&TView::BezierConvert);
}

void MainWindow::BezierAngular()
{
    ForwardToView(&TView::BezierAngular);
}

void MainWindow::BezierAsym()
{
    ForwardToView(&TView::BezierAsym);
}

void MainWindow::BezierSym()
{
    ForwardToView(&TView::BezierSym);
}

void MainWindow::BezierClose()
{
    ForwardToView(&TView::BezierClose);
}

void MainWindow::TableMerge()
{
    ForwardToView(&TView::TableMerge);
}

void MainWindow::TableSplit()
{
    ForwardToView(&TView::TableSplit);
}

void MainWindow::TableInsert()
{
    ForwardToView(&TView::TableInsert);
}

void MainWindow::TableInsertCol()
{
    ForwardToView(&TView::TableInsertCol);
}

void MainWindow::TableDeleteRow()
{
    ForwardToView(&TView::TableDeleteRow);
}

void MainWindow::TableDeleteCol()
{
    ForwardToView(&TView::TableDeleteCol);
}

void MainWindow::pagesChanged(const QString &name)
{
    if (MdiChild *child = activeMdiChild())
        child->GetView()->SwitchPageByName(name);
}

// ---- command states ----

void MainWindow::updateMenus()
{
    MdiChild *child = activeMdiChild();
    SetGroupEnabled(m_lstWindowActs, child != nullptr);
    m_pWindowListSep->setVisible(child != nullptr);
    FollowSnapCheck();
    if (child) {
        child->GetView()->UpdatePageCombo();
        child->GetView()->UpdateUndoActions();
        // Back from another window the marks still stand: so do their commands.
        CGVDrawView *kernel = child->GetView()->GetDrawView();
        if (kernel && kernel->GetMarkedObjCount() > 0)
            child->GetView()->UpdateEditActions(int(kernel->GetMarkedObjCount()));
        // The property editor writes into this window's marks: it shows
        // them, not those of the window left.
        CGVDrawShape *first = kernel && kernel->GetMarkedObjCount() > 0 ? kernel->GetMarkedObjByIndex(0) : nullptr;
        if (first != m_pCurrentShape)
            SetCurrentShape(first);
    } else {
        // No page, no selection.
        SetGroupEnabled(m_lstSelectionActs, false);
    }
}

void MainWindow::UpdateEditActions(int markCount)
{
    // The page view enables those that fit the selection, last.
    SetGroupEnabled(m_lstSelectionActs, false);
    EnableClipboardCommands(markCount);
    EnableDupCommands(markCount);
    if (MdiChild *child = activeMdiChild())
        child->GetView()->UpdateEditActions(markCount);
}

// ---- the selection in the side panels and the format toolbar ----

void MainWindow::SetCurrentShape(CGVDrawShape *shape)
{
    m_pCurrentShape = shape;
    // The property editor follows only while its tab shows.
    if (!m_pSideTabs || !m_pSideTabs->isVisible() || m_pSideTabs->currentIndex() != 3)
        return;
    if (shape)
        m_pPropertyEditor->SetShape(shape);
    else
        m_pPropertyEditor->ClearShape();
}

void MainWindow::ForgetPageShapes(const CGVDataModel *model)
{
    // Hidden panels too: a window deleted after the shell was hidden
    // unmarks nothing they would hear.
    if (m_pCurrentShape && m_pCurrentShape->GetModel() == model)
        m_pCurrentShape = nullptr;
    CGVDrawShape *shown = m_pPropertyEditor->Shape();
    if (shown && shown->GetModel() == model)
        m_pPropertyEditor->ClearShape();
    // The objects tree lists no shape of a page that goes, and nothing
    // once the last page window is gone.
    // The tree's entries are only compared, never followed: one may name a
    // shape already deleted.
    bool listed = false;
    const QList<CGVDrawShape *> &shapes = m_pObjectsTree->Shapes();
    const QSet<const CGVDrawShape *> entries(shapes.cbegin(), shapes.cend());
    for (quint16 p = 0; model && !entries.isEmpty() && p < model->GetPageCount() && !listed; ++p) {
        const CGVPage *page = model->GetPage(p);
        for (unsigned long i = 0; page && i < page->count() && !listed; ++i)
            listed = entries.contains(page->GetObj(i));
    }
    int others = 0;
    for (QMdiSubWindow *window : m_pMdiArea->subWindowList()) {
        auto *child = qobject_cast<MdiChild *>(window);
        others += child && child->GetView() && child->GetView()->GetModel() != model ? 1 : 0;
    }
    if (listed || others == 0) {
        m_pObjectsTree->SetShapes({});
        m_pObjectsTree->ClearItems();
    }
}

void MainWindow::TabWidgetWhichTabIsDown(int)
{
    const int index = m_pSideTabs->currentIndex();
    if (index == 3) {
        SetCurrentShape(m_pCurrentShape);
    } else if (index == 2) {
        MdiChild *child = currentMdiChild();
        TView *view = child ? child->GetView() : nullptr;
        if (CGVPage *page = view ? view->GetPage() : nullptr)
            FillObjectsTree(page);
    }
}

void MainWindow::FillObjectsTree(CGVPage *page)
{
    if (!page || !m_pSideTabs || !m_pSideTabs->isVisible() || m_pSideTabs->currentIndex() != 2)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QList<CGVDrawShape *> shapes;
    for (unsigned long i = 0; i < page->count(); ++i)
        shapes.append(page->GetObj(i));
    m_pObjectsTree->SetShapes(shapes);
    m_pObjectsTree->UpdateTree();
    QGuiApplication::restoreOverrideCursor();
}

void MainWindow::SetPenWidth(int width)
{
    if (m_pPenWidthBox)
        m_pPenWidthBox->SetPenWidth(width);
}

void MainWindow::SetColorNoSignal(PickerColor which, const QColor &colour)
{
    ColorButton *button = nullptr;
    switch (which) {
    case FontColor:
        button = m_pTextColorButton;
        break;
    case FillColor:
        button = m_pFillColorButton;
        break;
    case LineColor:
        button = m_pLineColorButton;
        break;
    case PatternColor:
        button = m_pPatternColorButton;
        break;
    }
    if (button)
        button->SetColorNoSignal(colour);
}

void MainWindow::SetPenStyle(int style)
{
    if (m_pPenStyleBox)
        m_pPenStyleBox->SetPenStyle(style);
}

void MainWindow::SetArrowStyle(int style)
{
    if (m_pArrowStyleBox)
        m_pArrowStyleBox->SetArrowStyle(style);
}

// ---- the drawing palette ----

void MainWindow::buttonGroupClicked(int id)
{
    for (QAbstractButton *button : m_pToolGroup->buttons()) {
        if (m_pToolGroup->id(button) != id)
            button->setChecked(false);
    }
}

void MainWindow::CheckToolButton(int id)
{
    buttonGroupClicked(id);
    if (QAbstractButton *button = m_pToolGroup->button(id))
        button->setChecked(true);
}

// ---- the mini map ----

void MainWindow::scheduleMapImageUpdate()
{
    m_pMapTimer->start(200);
}

void MainWindow::redrawTimeout()
{
    if (!m_pMiniMapDock || !m_pMiniMapDock->isVisible())
        return;
    m_pMiniMapDock->Map()->RequestRedraw();
    m_pMiniMapDock->Map()->update();
}

// ---- per-type defaults of new shapes ----

void MainWindow::AddShapeDefault(CGVDrawShape *shape)
{
    if (!shape)
        return;
    const qint32 type = shape->GetObjIdentifier();
    QList<ShapeTypeDefault> kept;
    for (const ShapeTypeDefault &entry : qAsConst(m_lstShapeDefaults)) {
        if (entry.m_nType != type)
            kept.append(entry);
    }
    m_lstShapeDefaults = kept;
    ShapeTypeDefault e;
    e.m_nType = type;
    e.m_nMultiLine = shape->IsMultiLine();
    e.m_nTextVert = shape->GetTextVertAlignment();
    e.m_nTextHorz = shape->GetTextHorzAlignment();
    e.m_strFaceName = shape->GetFaceName();
    e.m_nPointSize = shape->GetPointSize();
    e.m_nWeight = shape->GetWeight();
    e.m_nItalic = shape->GetItalic();
    e.m_nUnderline = shape->GetUnderline();
    e.m_crFont = quint32(shape->GetFontColor());
    e.m_nPenStyle = shape->GetPenStyle();
    e.m_nLineWidth = shape->GetLineWidth();
    e.m_crLine = quint32(shape->GetLineColor());
    e.m_nStartArrow = shape->GetStartArrowType();
    e.m_nEndArrow = shape->GetEndArrowType();
    e.m_nBrushType = shape->GetBrushType();
    e.m_crBack = quint32(shape->GetBkColor());
    e.m_crPattern = quint32(shape->GetPatternColor());
    e.m_nShadow = shape->GetShadow();
    e.m_nShadowBrushType = quint32(shape->GetShadowBrushType());
    e.m_crShadow = quint32(shape->GetShadowColor());
    e.m_crShadowPattern = quint32(shape->GetShadowPatternColor());
    e.m_nShadowOffsetX = shape->GetShadowOffsetX();
    e.m_nShadowOffsetY = shape->GetShadowOffsetY();
    m_lstShapeDefaults.append(e);
}

void MainWindow::ApplyShapeDefault(CGVDrawShape *shape)
{
    if (!shape)
        return;
    const qint32 type = shape->GetObjIdentifier();
    for (const ShapeTypeDefault &e : qAsConst(m_lstShapeDefaults)) {
        if (e.m_nType != type)
            continue;
        shape->SetMultiLine(e.m_nMultiLine);
        shape->SetFontColor(GVPColor(e.m_crFont));
        shape->SetTextVertAlignment(e.m_nTextVert);
        shape->SetTextHorzAlignment(e.m_nTextHorz);
        shape->SetFaceName(e.m_strFaceName);
        shape->SetPointSize(e.m_nPointSize);
        shape->SetWeight(e.m_nWeight);
        shape->SetItalic(e.m_nItalic);
        shape->SetUnderline(e.m_nUnderline);
        shape->SetPenStyle(e.m_nPenStyle);
        shape->SetLineWidth(e.m_nLineWidth);
        shape->SetLineColor(GVPColor(e.m_crLine));
        shape->SetStartArrowType(e.m_nStartArrow);
        shape->SetEndArrowType(e.m_nEndArrow);
        shape->SetBrushType(e.m_nBrushType);
        shape->SetBkColor(GVPColor(e.m_crBack));
        shape->SetPatternColor(GVPColor(e.m_crPattern));
        shape->SetShadow(e.m_nShadow);
        shape->SetShadowBrushType(e.m_nShadowBrushType);
        shape->SetShadowPatternColor(GVPColor(e.m_crShadowPattern));
        shape->SetShadowColor(GVPColor(e.m_crShadow));
        shape->SetShadowOffsetX(e.m_nShadowOffsetX);
        shape->SetShadowOffsetY(e.m_nShadowOffsetY);
        return;
    }
}
