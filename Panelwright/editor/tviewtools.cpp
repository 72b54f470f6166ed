// The page editor's drawing tools: arming a shape type for the next
// gesture, the handle modes of the marked shapes, port editing and hand
// scrolling, the look a new shape starts with, the end of an in-place edit
// and the pointer over the page.
#include "Panelwright/editor/tview.h"

#include "Panelwright/editor/diagramscene.h"
#include "Panelwright/editor/editorhost.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpshapedefaultstyle.h"
#include "kernel/items/gvundoobj.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvtextshape.h"
#include "kernel/view/gvdrawview.h"
#include "kernel/view/gvpageview.h"
#include "shapes/controls/gvpkelvrabaseshape.h"
#include "shapes/controls/gvcontrolbase.h"
#include "shapes/table/gvpsdrtablegeoaction.h"
#include "shapes/table/gvxnewtableshape.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QPixmap>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTextEdit>

namespace {

// Every tool arms its shape type with the designer's inventor.
const quint32 kInventor = 100;

// The hot spot is the middle of the picture, in whole pixels: a picture 25 pixels wide gets its
// hot spot at x 12.
QCursor CentredCursor(const char *name)
{
    const QPixmap pixmap{QString::fromLatin1(name)};
    return QCursor(pixmap, pixmap.width() / 2, pixmap.height() / 2);
}

// QColor::rgb() puts the alpha in the top byte, so it is masked off: opaque red 0xFFFF0000 becomes
// 0xFF0000, the form in which the style's colours are handed to GVPColor.
quint32 Rgb(const QColor &c)
{
    return c.rgb() & 0xFFFFFF;
}

} // namespace

// QPixmap needs a running GUI application, so this cannot be called from a static initialiser. The
// pictures come from the resources.
void TView::MakeCursors()
{
    m_rotateCursor = CentredCursor(":/images/sc_rotate.png");
    m_anchorCursor = CentredCursor(":/images/anchor.png");
    m_lineCursor = CentredCursor(":/images/lc_line_diagonal.png");
    m_portCursor = CentredCursor(":/images/application-x-voz-element.png");
    m_tableRowCursor = CentredCursor(":/images/tablerow.png");
    m_tableColumnCursor = CentredCursor(":/images/tablecol.png");
}

// ---- arming ----

void TView::SetTool(int typeId)
{
    // The one place that records an armed type: m_toolId holds it narrowed to 16 bits,
    // m_createType in full. Both are set without a draw view too.
    m_toolId = quint16(typeId);
    CGVDrawView *view = GetDrawView();
    if (view) {
        view->SetEditMode(GVPEDITMODE_CREATE);
        // Each change of the edit mode in this file is followed by CheckEdgeMode; keep the pair
        // together when adding a mode.
        view->CheckEdgeMode();
    }
    m_createType = typeId;
    if (view)
        view->SetCurrentObj(quint16(typeId), kInventor);
}

// Arms a type from any previous state. The marks are dropped and the drag mode goes back to
// moving, so a rotate or crook mode chosen earlier does not carry over into the new shape. SetTool
// comes last and records the type.
void TView::ArmTool(int typeId)
{
    CGVDrawView *view = GetDrawView();
    if (view) {
        view->SetCurrentObj(quint16(typeId), kInventor);
        view->SetEditMode(GVPEDITMODE_CREATE);
        view->CheckEdgeMode();
        view->UnmarkAllObj(nullptr);
        view->SetDragMode(GVPDRAG_MOVE);
    }
    SetTool(typeId);
}

// Ends in ArmTool, so the Draw methods below behave alike whichever of the two they call; only the
// type number differs.
void TView::setShapeCreateType(int typeId)
{
    ArmTool(typeId);
}

void TView::DrawSelect()
{
    // Type 0 stands for no shape: UpdatePointer and the Escape key in eventFilter both compare the
    // current identifier with 0 to learn whether a tool is armed.
    if (CGVDrawView *view = GetDrawView()) {
        view->SetCurrentObj(0, kInventor);
        view->SetEditMode(GVPEDITMODE_EDIT);
        view->CheckEdgeMode();
        view->UnmarkAllObj(nullptr);
        view->SetDragMode(GVPDRAG_MOVE);
    }
    SetTool(0);
    if (CGVDrawView *view = GetDrawView())
        view->SetInsPointMode(0);
}

void TView::DrawLine() { ArmTool(2); }
void TView::DrawRoundRect() { setShapeCreateType(3); }
void TView::DrawEllipse() { ArmTool(4); }
void TView::DrawSection() { ArmTool(5); }
void TView::DrawArc() { ArmTool(6); }
void TView::DrawPie() { ArmTool(7); }
void TView::DrawFillPoly() { ArmTool(8); }
void TView::DrawPolyline() { setShapeCreateType(9); }
void TView::DrawPathLine() { ArmTool(10); }
void TView::DrawFillPath() { ArmTool(11); }
void TView::DrawFreeLine() { ArmTool(12); }
void TView::DrawCloseFreeLine() { ArmTool(13); }
void TView::DrawSpline() { ArmTool(14); }
void TView::DrawFillSpline() { ArmTool(15); }
// EndInPlaceEdit and handleGeometryChange compare a shape's identifier with this same number
// before they treat it as a text frame.
void TView::DoDrawText() { ArmTool(16); }
void TView::DrawGraphics() { setShapeCreateType(18); }
void TView::DrawLink() { setShapeCreateType(20); }
void TView::DrawCaption() { ArmTool(21); }
void TView::DrawMeasure() { ArmTool(25); }
void TView::DrawButton() { setShapeCreateType(28); }
void TView::DrawBezierLink() { setShapeCreateType(29); }
void TView::DrawCornerLink() { setShapeCreateType(30); }
void TView::DrawSimpleLink() { setShapeCreateType(31); }
void TView::DrawRect() { setShapeCreateType(40); }
void TView::DrawMovePath() { setShapeCreateType(123); }
void TView::DrawWaterLine() { setShapeCreateType(124); }
void TView::DrawWaterHigh() { setShapeCreateType(125); }
void TView::DrawTable() { setShapeCreateType(172); }
void TView::DrawEvent() { setShapeCreateType(197); }
void TView::DrawReport() { setShapeCreateType(198); }

// ---- handle modes ----

void TView::SetDragModeIfChanged(int mode)
{
    // A mode that is already set is not set again, so choosing the same tool twice leaves the
    // view's drag mode untouched.
    CGVDrawView *view = GetDrawView();
    if (view && int(view->GetDragMode()) != mode)
        view->SetDragMode(GVPDragMode(mode));
}

// Of the handle modes that only change dragging, this one alone also switches to edit mode first,
// so it leaves port editing or an armed shape type behind.
void TView::DoRotate()
{
    if (CGVDrawView *view = GetDrawView()) {
        view->SetEditMode(GVPEDITMODE_EDIT);
        view->CheckEdgeMode();
    }
    m_toolId = 1004;
    SetDragModeIfChanged(GVPDRAG_ROTATE);
}

void TView::DoMirror()
{
    m_toolId = 1005;
    SetDragModeIfChanged(GVPDRAG_MIRROR);
}

void TView::DoShear()
{
    // Marked shapes that refuse shearing or distortion are turned into path objects before the
    // mode changes. With nothing marked there is nothing to convert, and the mode is set all the
    // same.
    CGVDrawView *view = GetDrawView();
    if (view && view->GetMarkedObjCount() && (!view->IsShearAllowed() || !view->IsDistortAllowed(0)))
        view->ConvertMarkedToPathObj(0);
    m_toolId = 1008;
    SetDragModeIfChanged(GVPDRAG_SHEAR);
}

// DoCrook, DoSlant and DoStretch share the drag mode GVPDRAG_CROOK; the bend mode and the tool
// number tell them apart.
void TView::DoCrook()
{
    CGVDrawView *view = GetDrawView();
    if (!view)
        return;
    // The question is put with the view's own no-contortion setting, so whether shapes are
    // converted depends on that setting as well as on the marks.
    if (view->GetMarkedObjCount() && !view->IsCrookAllowed(view->IsCrookNoContortion()))
        view->ConvertMarkedToPathObj(0);
    m_toolId = 1009;
    if (int(view->GetDragMode()) != GVPDRAG_CROOK) {
        view->SetDragMode(GVPDRAG_CROOK);
        view->SetBendMode(GVPCROOK_ROTATE);
    }
}

void TView::DoSlant()
{
    CGVDrawView *view = GetDrawView();
    if (!view)
        return;
    if (view->GetMarkedObjCount() && !view->IsCrookAllowed(view->IsCrookNoContortion()))
        view->ConvertMarkedToPathObj(0);
    m_toolId = 1010;
    if (int(view->GetDragMode()) != GVPDRAG_CROOK) {
        view->SetDragMode(GVPDRAG_CROOK);
        view->SetBendMode(GVPCROOK_SLANT);
    }
}

void TView::DoStretch()
{
    CGVDrawView *view = GetDrawView();
    if (!view)
        return;
    if (view->GetMarkedObjCount() && !view->IsCrookAllowed(view->IsCrookNoContortion()))
        view->ConvertMarkedToPathObj(0);
    m_toolId = 1011;
    if (int(view->GetDragMode()) != GVPDRAG_CROOK) {
        view->SetDragMode(GVPDRAG_CROOK);
        view->SetBendMode(GVPCROOK_STRETCH);
    }
}

void TView::DoMove()
{
    m_toolId = 1012;
    SetDragModeIfChanged(GVPDRAG_MOVE);
}

// Toggles port editing. Leaving it returns to the edit mode the view had before, not to a fixed
// one, and the tool number changes between 1013 and 1003 accordingly.
void TView::DoGlueEdit()
{
    CGVDrawView *view = GetDrawView();
    if (!view)
        return;
    bool on = false;
    if (view->GetEditMode() == GVPEDITMODE_GLUEPOINTEDIT) {
        view->SetEditMode(view->GetPreviousEditMode());
        m_toolId = 1003;
    } else {
        view->SetEditMode(GVPEDITMODE_GLUEPOINTEDIT);
        m_toolId = 1013;
        on = true;
    }
    view->CheckEdgeMode();
    if (EditorHost *host = EditorHost::Get()) {
        // The action is found by its text, so renaming it breaks the link. setChecked emits
        // toggled but not triggered, so a slot on triggered does not run a second time.
        if (QAction *action = host->FindAction(QStringLiteral("Port Edit")))
            action->setChecked(on);
    }
    Redraw();
}

// Toggles hand scrolling of the canvas. The current drag mode of the QGraphicsView tells which way
// to go: equal to m_savedDragMode means scrolling is off, so that member must hold the normal mode
// before the first call.
void TView::CloneObj()
{
    bool on = false;
    if (int(dragMode()) == m_savedDragMode) {
        setDragMode(QGraphicsView::ScrollHandDrag);
        // An interactive view offers a mouse press to the scene's items first; switching that off
        // lets a drag that starts on a shape scroll as well.
        setInteractive(false);
        on = true;
    } else {
        setDragMode(QGraphicsView::DragMode(m_savedDragMode));
        setInteractive(true);
    }
    if (EditorHost *host = EditorHost::Get()) {
        if (QAction *action = host->FindAction(QStringLiteral("Move canvas")))
            action->setChecked(on);
    }
}

void TView::SnapEnable()
{
    CGVDrawView *view = GetDrawView();
    if (!view)
        return;
    // SnapMove runs after the switch, so it sees the new setting.
    view->SetSnapEnabled(!view->IsSnapEnabled());
    view->SnapMove();
    if (EditorHost *host = EditorHost::Get()) {
        // The action reads the other way round: it is checked while snapping is off. The state is
        // asked for again after the toggle.
        if (QAction *action = host->FindAction(QStringLiteral("Close all snapping...")))
            action->setChecked(!view->IsSnapEnabled());
    }
}

bool TView::IsSnapEnabled() const
{
    CGVDrawView *view = GetDrawView();
    return view && view->IsSnapEnabled();
}

// ---- a new shape's look ----

void TView::SetNewShapeAttributes(CGVDrawShape *shape)
{
    if (!shape)
        return;
    // Three layers in fixed order: the shape's own initial values, the host's default for the
    // shape, then the page's default style. The later one wins where they overlap, so moving a
    // step changes the look. Without a page the first two stand.
    shape->DoInit();
    if (EditorHost *host = EditorHost::Get())
        host->ApplyShapeDefault(shape);
    CGVPage *page = GetPage();
    if (!page)
        return;
    const CGVPShapeDefaultStyle style(page->GetDefaultStyle());
    shape->SetFontColor(GVPColor(Rgb(style.m_crFont)));
    shape->SetFaceName(style.m_strFaceName);
    shape->SetPointSize(style.m_nPointSize);
    shape->SetWeight(style.m_nWeight);
    shape->SetItalic(style.m_nItalic);
    shape->SetPenStyle(style.m_nPenStyle);
    // Open shapes take their own line width and colour from the style and are the only ones to get
    // arrows. Brush and shadow below are set for both kinds.
    if (shape->m_bClosed) {
        shape->SetLineWidth(style.m_nLineWidth);
        shape->SetLineColor(GVPColor(Rgb(style.m_crLine)));
    } else {
        shape->SetLineWidth(style.m_nOpenLineWidth);
        shape->SetLineColor(GVPColor(Rgb(style.m_crOpenLine)));
        shape->SetStartArrowType(style.m_nStartArrow);
        shape->SetEndArrowType(style.m_nEndArrow);
    }
    shape->SetBrushType(style.m_nBrushType);
    shape->SetBkColor(GVPColor(Rgb(style.m_crBk)));
    shape->SetPatternColor(GVPColor(Rgb(style.m_crPattern)));
    shape->SetShadow(style.m_nShadow);
    shape->SetShadowColor(GVPColor(Rgb(style.m_crShadow)));
}

// ---- the end of in-place editing ----

namespace {
// A table's editor shows the text of its edit cell, else of its current one.
GVPCell *EditedCell(GVXNewTableShape *table)
{
    GVPCell *cell = table->GetEditCell();
    return cell ? cell : table->GetCurrentCell();
}
} // namespace

// False as long as no edit box is open. It only compares and writes nothing back.
bool TView::IsInPlaceTextChanged() const
{
    CGVDrawShape *shape = m_editShape;
    if (!shape || !shape->m_pEditBox)
        return false;
    const QString text = shape->m_pEditBox->toPlainText();
    if (auto *table = dynamic_cast<GVXNewTableShape *>(shape)) {
        const GVPCell *cell = EditedCell(table);
        // A cell counts as unchanged only if the typed text equals both its text and its
        // expression, since EndInPlaceEdit writes the typed text to both.
        return cell && (text != cell->m_strText || text != cell->m_strExpression);
    }
    return text != shape->GetEditText();
}

// Closes the edit: compares, stores under one undo step, fits a text frame, then lets the shape
// finish. Calling it with no edit box open does nothing.
void TView::EndInPlaceEdit()
{
    CGVDrawShape *shape = m_editShape;
    CGVDataModel *model = GetModel();
    CGVDrawView *view = GetDrawView();
    if (!shape || !shape->m_pEditBox)
        return;
    const QString text = shape->m_pEditBox->toPlainText();
    auto *table = dynamic_cast<GVXNewTableShape *>(shape);
    // The table's cell takes the change, text and expression in one step,
    // an emptied text included.
    GVPCell *cell = table ? EditedCell(table) : nullptr;
    // A table with neither an edit cell nor a current one yields no change here, and that is what
    // keeps the null cell from being used below.
    const bool changed = IsInPlaceTextChanged();
    // The undo step is opened on the model and closed on the view, so both are needed. If either
    // is missing the typed text is not stored, yet the edit still ends.
    if (changed && model && view) {
        if (table) {
            model->BegUndo(QStringLiteral("Delete Table Column"));
            // Built from the table before the cell is written; after the two assignments the old
            // text would be gone.
            model->AddUndo(new CGVPSdrTableGeoAction(*table));
            cell->m_strText = text;
            cell->m_strExpression = text;
            table->UpdateControl();
        } else {
            // The label and the frame it may grow to go back together.
            auto *label = new CGVLabelAction(shape, shape->GetEditText(), text);
            // The comment is read before the label is handed to AddUndo, after which it is not
            // touched here again.
            model->BegUndo(label->GetComment());
            model->AddUndo(label);
            // The size is recorded before the text is set and the frame fitted, so it is the
            // frame's size before it grows.
            model->AddUndo(new CGVUndoSizeObj(*shape));
            shape->SetEditText(text);
            if (auto *frame = dynamic_cast<CGVTextShape *>(shape)) {
                if (frame->GetObjIdentifier() == 16)
                    frame->FitFrameToEditText();
            }
        }
        view->EndUndo();
    } else if (auto *frame = dynamic_cast<CGVTextShape *>(shape)) {
        // A frame is fitted even when the text is unchanged, without an undo entry.
        if (frame->GetObjIdentifier() == 16)
            frame->FitFrameToEditText();
    }
    // Runs on every path past the first check, after text and frame are final.
    shape->WhenEndEdit(this);
    Redraw();
    UpdateUndoActions();
}

void TView::EndInPlaceEditToSave()
{
    if (!m_editShape || !m_editShape->m_pEditBox)
        return;
    // Asked before the edit ends, because closing the box may take its focus away. If the focus
    // was elsewhere, it stays there.
    const bool typing = m_editShape->m_pEditBox->hasFocus();
    EndInPlaceEdit();
    // As after Escape: the keys typed next are the page's.
    if (typing)
        setFocus(Qt::OtherFocusReason);
}

// eventFilter sees the box losing focus only if this ran for the current box. Repeating it is
// harmless: Qt keeps one entry per filter object.
void TView::WatchEditBox()
{
    if (m_editShape && m_editShape->m_pEditBox)
        m_editShape->m_pEditBox->installEventFilter(this);
}

void TView::EndEditing(int flags, CPoint point)
{
    // The two kinds of editing are independent: a text box on m_editShape, an input control on
    // m_widgetShape. Both are closed if both are open.
    if (m_editShape)
        EndInPlaceEdit();
    if (m_widgetShape)
        EndWidgetEdit(flags, point);
}

void TView::EndWidgetEdit(int, CPoint)
{
    // A dynamic_cast of a null pointer gives null, so a missing shape and one of another type both
    // end at the check below.
    auto *input = dynamic_cast<CGVPKelvraBaseShape *>(m_widgetShape);
    CGVControlBase *control = input ? input->GetCurControl() : nullptr;
    if (!control)
        return;
    // Without a window there is no typed text to fetch; the edit is just closed.
    if (!control->GetWndPtr()) {
        input->DoEndEdit(this);
        m_widgetShape = nullptr;
        return;
    }
    QString text;
    control->GetCurrentText(text);
    // Only a real difference is written back, so opening and leaving an input does not mark the
    // model as changed. The text is fetched before DoEndEdit closes the edit.
    if (text != input->GetCurrentText()) {
        input->SetCurrentText(text);
        if (CGVDataModel *model = GetModel())
            model->SetChanged(1);
    }
    input->DoEndEdit(this);
    m_widgetShape = nullptr;
}

void TView::handleGeometryChange()
{
    CGVDrawShape *shape = m_editShape;
    if (!shape || !shape->m_pEditBox)
        return;
    // Only text frames, identifier 16, pass 1; other shapes with an open box pass 0.
    const bool frame = dynamic_cast<CGVTextShape *>(shape) && shape->GetObjIdentifier() == 16;
    shape->UpdateEditGeometry(frame ? 1 : 0);
    shape->UpdateControl();
}

// ---- the pointer ----

void TView::UpdatePointer(const CPoint &point, const MouseEvent *event)
{
    CGVDrawView *view = GetDrawView();
    if (!view)
        return;
    // A call without an event counts as no button and no modifier keys.
    const bool left = event && (event->nCode & 1);
    const quint16 modifiers = event ? quint16(event->nCode & 0x7000) : 0;
    const GVPPoint p(point.x, point.y);
    if (!view->PickHandle(p)) {
        view->SetPointer(0);
    } else {
        bool placeholder = false;
        // The hit test is skipped during a running drag or action, except while a point is being
        // inserted, so it does not run on every move of a drag.
        const bool insertDrag = view->IsInsObjPoint() || view->IsInsGluePoint();
        if ((!view->GetDragMethod() || insertDrag) && !view->IsAction()) {
            CGVDrawViewEvent record;
            view->PickAnything(p, record);
            if (record.eHit == GVPHIT_TEXTEDITOBJ && record.pObj) {
                const quint16 id = record.pObj->GetObjIdentifier();
                // Hovering over the text of a placeholder shows the plain pointer instead of the
                // preferred one; identifiers 16 and 17 are exempt.
                placeholder = id != 16 && id != 17 && record.pObj->m_bPlaceholder;
            }
        }
        if (placeholder)
            view->SetPointer(0);
        else
            view->SetPointer(view->GetPreferedPointer(p, nullptr, modifiers, left));
    }
    // Comes last so that an armed tool's cursor replaces whatever was chosen above. The mode alone
    // is not enough, since SetTool sets create mode for type 0 too.
    if (view->GetEditMode() == GVPEDITMODE_CREATE && view->GetCurrentObjIdentifier() != 0)
        viewport()->setCursor(m_lineCursor);
}

int TView::OnReleaseHook(const MouseEvent &event, const CPoint &point)
{
    CGVDrawView *view = GetDrawView();
    // The guide line drag is ended before the pointer is chosen, so the choice reflects the state
    // after the release.
    if (view && view->IsDragHelpLine())
        view->EndDragHelpLine();
    UpdatePointer(point, &event);
    return 0;
}

int TView::OnGlueRelease(const MouseEvent &event, const CPoint &point)
{
    CGVDrawView *view = GetDrawView();
    int result = 0;
    // The result is 1 only if a running action was ended here; unmarking below does not affect it.
    if (view && view->IsAction()) {
        view->EndAction();
        result = 1;
    }
    OnReleaseHook(event, point);
    // A click, not a drag: nothing under it unmarks everything.
    if (view && qAbs(point.x - m_mouseDownPos.x) < 22 && qAbs(point.y - m_mouseDownPos.y) < 22
        && !(event.nCode & (MouseEvent::SHIFT | MouseEvent::MOD2))) {
        // Both distances must stay below 22: from (100, 100), a release at (121, 100) is a click,
        // one at (122, 100) is not. With SHIFT or MOD2 held the marks are kept.
        CGVDrawViewEvent record;
        if (view->PickAnything(event, 1, record) == GVPHIT_NONE)
            view->UnmarkAllObj(nullptr);
    }
    return result;
}

// ---- the floating symbol ----

void TView::SetFloatingSymbol(CGVGroupShape *symbol)
{
    // The view owns the symbol: a replaced one is deleted, so it must come from new and the caller
    // must not delete it. Passing the same pointer again keeps it; null discards it.
    if (m_floatingSymbol && m_floatingSymbol != symbol)
        delete m_floatingSymbol;
    m_floatingSymbol = symbol;
    m_gesture = symbol ? 6 : 0;
}

// ---- keys the view watches on itself ----

bool TView::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::FocusOut && m_editShape && watched == m_editShape->m_pEditBox) {
        // Looked at once the focus has settled: the box hides and takes the
        // focus back while it grows, and its own menu leaves it open; any
        // other menu ends the edit before its command runs.
        // A menu opening leaves the focus where it is, so the box "has" it.
        QPointer<QTextEdit> box = m_editShape->m_pEditBox;
        const bool popup = static_cast<QFocusEvent *>(e)->reason() == Qt::PopupFocusReason;
        // The timer is bound to this view, so Qt drops the call if the view is destroyed first;
        // the QPointer covers a box deleted meanwhile.
        QTimer::singleShot(0, this, [this, box, popup]() {
            // By now the edit may be over or another box open, and then this late call must not
            // end the wrong edit.
            if (!box || !m_editShape || m_editShape->m_pEditBox != box || (box->hasFocus() && !popup))
                return;
            // The box's own menu is a window of its own below the box.
            for (QWidget *w = QApplication::activePopupWidget(); w; w = w->parentWidget())
                if (w == box)
                    return;
            EndInPlaceEdit();
        });
    }
    if (watched == this && e->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(e);
        // Such a key goes straight to keyPressEvent and stops here, so nothing further handles it
        // twice.
        if (TakesKeyFirst(key)) {
            keyPressEvent(key);
            return true;
        }
        CGVDrawView *view = GetDrawView();
        // Escape disarms the tool and resets the tool button, but the event still goes on to the
        // base class.
        if (key->key() == Qt::Key_Escape && view && view->GetCurrentObjIdentifier() != 0) {
            DrawSelect();
            if (EditorHost *host = EditorHost::Get())
                host->CheckToolButton(1);
        }
    }
    return MapView::eventFilter(watched, e);
}
