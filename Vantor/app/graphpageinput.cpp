// Pointer input of the runtime page: presses, moves, releases and double
// clicks go to the shape under the pointer, its event texts and scripts, and
// on release its action list.
#include "Vantor/app/graphpageinput.h"

#include "Vantor/app/graphpage.h"
#include "Vantor/app/graphpagemanager.h"
#include "Vantor/app/hmidlg.h"
#include "Vantor/app/mainwindow.h"
#include <QPointer>
#include "Vantor/core/taggvstate.h"
#include "Vantor/core/userobj.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/geometry/gvprect.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdragmode.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/view/gvdrawview.h"
#include "shapes/hmi/gvpmovepathshape.h"
#include "shapes/hmi/gvpslidershape.h"
#include "shapes/hmi/hmigaugedialshape.h"
#include "shapes/hmi/hmigaugeminishape.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

namespace {

QString PropText(const CGVDrawShape *shape, int id)
{
    QString text;
    if (shape && shape->FindProperty(id))
        shape->GetPropStringValue(text, id);
    return text;
}

bool PropTrue(const CGVDrawShape *shape, int id)
{
    int value = 0;
    if (!shape || !shape->FindProperty(id))
        return false;
    shape->GetPropBoolValue(value, id);
    return value != 0;
}

// The logged-on user may operate the shape; without a main window nobody
// is logged on and every shape may be operated.
bool MayOperate(CGVDrawShape *shape)
{
    MainWindow *window = theApp();
    return !window || window->ShapeRight(shape);
}

// A click on a shape the logged-on user may not operate says why, on the
// panel and as an event of the shape.
void TellNoShapeRight(const CGVDrawShape *shape)
{
    MainWindow *window = theApp();
    const CUserObj *user = window ? window->CurrentUser() : nullptr;
    if (!user)
        return;
    const QString name = shape->GetKeyId1();
    const QString text = QStringLiteral("The user %1 has no right to operate %2")
                             .arg(user->m_strName, name.isEmpty() ? QStringLiteral("this shape") : name);
    window->AddNewEvent(name.isEmpty() ? user->m_strName : name, text, 1002);
    AfxMessageBox1(text);
}

CPoint EventPoint(const QMouseEvent *event)
{
    return CPoint(qRound(event->localPos().x()), qRound(event->localPos().y()));
}

// The Windows runtime picks through the members of groups; the Linux one
// takes a group where its rectangle is.
CGVDrawShape *PickAt(const CGVDrawView *view, const GVPPoint &pt)
{
    return GV_GLOBAL::IsWindowsForm() ? view->HitTestNoGroup(pt) : view->HitTest(pt);
}

} // namespace

quint16 ShapeMouseFlags(Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers held = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (held == Qt::ShiftModifier)
        return 0x1001;
    if (held == Qt::ControlModifier)
        return 0x2001;
    if (held == Qt::AltModifier)
        return 0x4001;
    return 0x0001;
}

// ---- the actions of a released shape ----

GraphPageActions::GraphPageActions(GraphPage &page)
    : m_page(page)
{
}

void GraphPageActions::OpenLink(const QString &link)
{
    OpenShapeLink(link);
}

void GraphPageActions::OpenPages(const QString &pages)
{
    if (MainWindow *window = theApp())
        window->openMultiPages(pages);
}

void GraphPageActions::StartProgram(const QString &program)
{
    StartShapeProgram(program);
}

void GraphPageActions::ShowDialogPage(const QString &page)
{
    m_page.ShowDlg(page);
}

bool GraphPageActions::MayQuit() const
{
    MainWindow *window = theApp();
    const CUserObj *user = window ? window->CurrentUser() : nullptr;
    return !user || user->m_nExit != 0;
}

void GraphPageActions::Quit()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::exit(0);
}

void GraphPageActions::ClosePages(const QString &pages)
{
    if (MainWindow *window = theApp())
        window->closePage(pages);
}

void GraphPageActions::EnterNumber(const QString &tag)
{
    CGVDrawView *view = m_page.GetView();
    m_page.EnterNumber(view ? view->GetCurrentShape() : nullptr, tag);
}

void GraphPageActions::EnterText(const QString &tag)
{
    CGVDrawView *view = m_page.GetView();
    m_page.EnterText(view ? view->GetCurrentShape() : nullptr, tag);
}

void GraphPageActions::WriteTag(const QString &tag, double value)
{
    // The operator's tag right is checked in the one place the main window keeps.
    if (MainWindow *window = theApp())
        window->WriteDataAsOperator(tag, value);
}

void GraphPageActions::AcceptDialog()
{
    CHMIDlg *dlg = m_page.OwnerDlg();
    if (dlg && dlg->isVisible())
        dlg->accept();
}

// ---- pointer handlers ----

bool GraphPage::RunPointerScript(const QString &text, const CGVDrawShape *shape)
{
    // A script may close the page or load another file into it.
    QPointer<GraphPage> self(this);
    const bool tracked = IsLiveShape(shape);
    RunCode(text, true);
    return self && (!tracked || IsLiveShape(shape));
}

void GraphPage::mousePressEvent(QMouseEvent *event)
{
    const CPoint pt = EventPoint(event);
    const unsigned flags = ShapeMouseFlags(event->modifiers());
    if (!m_pView || m_pView->IsDesignMode()) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    GraphPageManager::getInstance()->HideAllFocus(m_strFileName);
    if (m_pEditShape) {
        OnTextEditFinish();
        m_pEditShape = nullptr;
    }

    CGVDrawShape *shape = PickAt(m_pView, GVPPoint(pt.x, pt.y));
    if (shape && GV_GLOBAL::IsWindowsForm())
        shape->SetParentWnd(this);
    m_pPressedShape = shape;
    m_pView->SetCurrentShape(shape);
    m_pRefusedPress = nullptr;
    if (shape && !MayOperate(shape) && event->button() == Qt::LeftButton)
        m_pRefusedPress = shape;
    if (!shape || !MayOperate(shape))
        return;

    if (GVDragModeProvider::DragModeOn()) {
        if (shape->HitHideButton(GVPPoint(pt.x, pt.y))) {
            shape->SetVisible(0);
            UpdateCanvas();
            return;
        }
        m_nDragState = 1;
        m_dragTimer.start(500);
    }

    if (event->button() == Qt::LeftButton) {
        const QString down = PropText(shape, P_SHAPE_ONDOWN_EXP);
        if (!down.isEmpty())
            DoAllExpresses(shape, down);
        if (!shape->m_strLDownScript.isEmpty())
            if (!RunPointerScript(shape->m_strLDownScript, shape))
                return;
    }

    // Only the left button presses a shape: another button neither starts a
    // press nor lets a pressed move write a value.
    if (event->button() != Qt::LeftButton)
        return;

    // An input-control shape takes its input through its live widget.
    if (StartInputEdit(shape, GVPPoint(pt.x, pt.y)))
        return;

    // A shape that names a move path hands its presses to that path.
    CGVDrawShape *receiver = shape;
    const QString pathKey = PropText(shape, P_ID_LINK_MOVE_PATH_SHAPE);
    if (!pathKey.isEmpty() && GetCurPage()) {
        CGVDrawShape *found = GetCurPage()->FindShapeWithKey1(pathKey);
        if (found && found->IsA(&CGVPMovePathShape::CreateType)) {
            static_cast<CGVPMovePathShape *>(found)->m_pLinkShape = shape;
            receiver = found;
        }
    }
    receiver->OnLButtonDown(flags, pt);
    m_pPressedShape = receiver;
    m_bPressSent = true;
}

void GraphPage::mouseMoveEvent(QMouseEvent *event)
{
    const CPoint pt = EventPoint(event);
    const GVPPoint gpt(pt.x, pt.y);
    const unsigned flags = ShapeMouseFlags(event->modifiers());
    if (!m_pView || m_pView->IsDesignMode()) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    event->accept();

    CGVDrawShape *candidate = nullptr;
    if (m_pPressedShape && m_pPressedShape->CheckHit(gpt, 8))
        candidate = m_pPressedShape;
    else
        candidate = PickAt(m_pView, gpt);

    CGVDrawShape *current = m_pView->GetCurrentShape();
    if (candidate) {
        if (candidate != m_pHoverShape) {
            candidate->m_bHighlight = 1;
            candidate->UpdateControl();
            if (m_pHoverShape) {
                m_pHoverShape->m_bHighlight = 0;
                m_pHoverShape->UpdateControl();
            }
            m_pHoverShape = candidate;
        }
        if (candidate != current) {
            if (current) {
                if (!current->m_strLeaveScript.isEmpty()
                    && !RunPointerScript(current->m_strLeaveScript, current))
                    return;
                current->OnMouseLeave(flags, pt);
            }
            m_pView->SetCurrentShape(candidate);
            const QString enter = PropText(candidate, P_SHAPE_ONWHILE_EXP);
            if (!enter.isEmpty())
                DoAllExpresses(candidate, enter);
            if (!candidate->m_strEnterScript.isEmpty()
                && !RunPointerScript(candidate->m_strEnterScript, candidate))
                return;
        }
    } else {
        if (m_pHoverShape) {
            m_pHoverShape->m_bHighlight = 0;
            m_pHoverShape->UpdateControl();
            m_pHoverShape = nullptr;
        }
        // The current shape stays, so a later release still acts on it.
        if (current) {
            if (!current->m_strLeaveScript.isEmpty()
                && !RunPointerScript(current->m_strLeaveScript, current))
                return;
            current->OnMouseLeave(flags, pt);
        }
    }

    if (m_pPressedShape && m_bPressSent)
        m_pPressedShape->OnMouseMove(flags, pt);

    if (m_nDragState == 1)
        m_nDragState = 2;
    if (m_nDragState == 2 && m_pPressedShape) {
        m_pPressedShape->MoveCenterTo(pt.x, pt.y);
        const GVPPoint cell = GetBestGridCenter(gpt);
        m_rcDragCell = QRect(cell.x - m_nGridX / 2, cell.y - m_nGridY / 2, m_nGridX, m_nGridY);
        UpdateCanvas();
    }
}

namespace {

bool holdsPress(const CGVDrawShape *shape)
{
    if (shape->IsA(&CGVPSliderShape::CreateType))
        return static_cast<const CGVPSliderShape *>(shape)->m_bPressed;
    if (shape->IsA(&CHMIGaugeDialShape::CreateType))
        return static_cast<const CHMIGaugeDialShape *>(shape)->m_press.mousePressed != 0;
    if (shape->IsA(&CHMIGaugeMiniShape::CreateType))
        return static_cast<const CHMIGaugeMiniShape *>(shape)->m_press.mousePressed != 0;
    // A press on the linked shape that never moved it is that shape's click,
    // not one on the path.
    if (shape->IsA(&CGVPMovePathShape::CreateType))
        return static_cast<const CGVPMovePathShape *>(shape)->m_bDragging == 1
            && static_cast<const CGVPMovePathShape *>(shape)->m_bMoved;
    return false;
}

// A symbol acting as a push button that the press holds down: its release
// writes the 0 of the let-go state.
bool heldButton(const CGVDrawShape *shape)
{
    if (!shape->IsA(&CGVGroupShape::CreateType) || !static_cast<const CGVGroupShape *>(shape)->m_bArmed)
        return false;
    int button = 0;
    shape->GetPropBoolValue(button, P_ID_WITH_TWO_BUTTONCLICK);
    return button != 0;
}

} // namespace

void GraphPage::EndHeldDrags(CGVDrawShape *pressed, unsigned flags, const CPoint &pt)
{
    // The release went to the shape under the pointer, which may be another
    // one, or a symbol that passes it only to the members under the pointer.
    if (!pressed || !IsLiveShape(pressed))
        return;
    QList<CGVDrawShape *> held;
    std::function<void(CGVDrawShape *)> collect = [&](CGVDrawShape *shape) {
        if ((IsDraggedToAValue(shape) && holdsPress(shape)) || heldButton(shape))
            held << shape;
        if (shape->IsA(&CGVGroupShape::CreateType))
            static_cast<CGVGroupShape *>(shape)->DoGroupValue(collect);
    };
    collect(pressed);
    for (CGVDrawShape *shape : held)
        if (IsLiveShape(shape))
            shape->OnLButtonUp(flags, pt);
}

void GraphPage::mouseReleaseEvent(QMouseEvent *event)
{
    const CPoint pt = EventPoint(event);
    const unsigned flags = ShapeMouseFlags(event->modifiers());
    event->accept();
    CGVDrawShape *pressed = m_bPressSent ? m_pPressedShape : nullptr;

    if (m_nDragState == 2 && m_pPressedShape) {
        const GVPPoint cell = GetBestGridCenter(GVPPoint(pt.x, pt.y));
        m_pPressedShape->MoveCenterTo(cell.x, cell.y);
        m_rcDragCell = QRect();
        UpdateCanvas();
    }
    if (m_nDragState == 1 || m_nDragState == 2) {
        m_nDragState = 0;
        m_pPressedShape = nullptr;
    }
    m_dragTimer.stop();
    m_bPressSent = false;

    const bool design = !m_pView || m_pView->IsDesignMode();
    CGVDrawShape *shape = m_pView ? m_pView->GetCurrentShape() : nullptr;
    const bool mayOperate = shape && !design && MayOperate(shape);

    if (!design && event->button() == Qt::LeftButton) {
        if (mayOperate) {
            const QString up = PropText(shape, P_SHAPE_ONUP_EXP);
            if (!up.isEmpty())
                DoAllExpresses(shape, up);
            if (!shape->m_strLUpScript.isEmpty()
                && !RunPointerScript(shape->m_strLUpScript, shape))
                return;
            shape->OnLButtonUp(flags, pt);
            EndHeldDrags(pressed, flags, pt);
            // A drag the tag refused on the way is told once the button is up.
            ShowRefusal();
        } else {
            EndHeldDrags(pressed, flags, pt);
            ShowRefusal();
            if (shape && shape == m_pRefusedPress)
                TellNoShapeRight(shape);
        }
        m_pRefusedPress = nullptr;
    } else if (!design && event->button() == Qt::RightButton) {
        if (mayOperate) {
            const QString up = PropText(shape, P_SHAPE_ONRIGHTUP_EXP);
            if (!up.isEmpty())
                DoAllExpresses(shape, up);
            if (!shape->m_strRUpScript.isEmpty()
                && !RunPointerScript(shape->m_strRUpScript, shape))
                return;
        }
        const QString menuText = mayOperate ? PropText(shape, kShapeRightMenu) : QString();
        if (!menuText.isEmpty()) {
            QList<tagGV_STATE> items;
            GetMenuStateList(items, menuText);
            QMenu menu(this);
            for (const tagGV_STATE &item : items)
                menu.addAction(item.strName);
            connect(&menu, &QMenu::triggered, this, &GraphPage::slot_show_groupname);
            const GVPRect &r = shape->GetSnapRect();
            menu.exec(QPoint(r.left, r.bottom));
        } else {
            QMenu menu(this);
            menu.addAction(m_pOpenAction);
            menu.addAction(m_pCloseAction);
            menu.addAction(m_pLogonAction);
            menu.addAction(m_pExitAction);
            menu.addAction(m_pAboutAction);
            menu.exec(QCursor::pos());
            return;
        }
    }

    if (design) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    if (!mayOperate)
        return;
    if (PropTrue(shape, P_ID_DISABLED))
        return;
    GraphPageActions actions(*this);
    RunShapeActions(PropText(shape, P_SHAPE_ONUP_EXP), actions);
}

void GraphPage::mouseDoubleClickEvent(QMouseEvent *event)
{
    const CPoint pt = EventPoint(event);
    const GVPPoint gpt(pt.x, pt.y);
    const unsigned flags = ShapeMouseFlags(event->modifiers());
    if (!m_pView || m_pView->IsDesignMode()) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    // The second press of two quick clicks comes as the double click: it
    // presses the shape as any press does, so that each click acts (a
    // switch clicked twice toggles twice).
    if (event->button() == Qt::LeftButton) {
        QPointer<GraphPage> self(this);
        mousePressEvent(event);
        if (!self || !m_pView)
            return;
    }
    event->accept();

    CGVDrawShape *target = nullptr;
    // The Windows runtime lets a double click reach the member of a group.
    CGVDrawShape *current = m_pView->GetCurrentShape();
    CGVDrawShape *member = GV_GLOBAL::IsWindowsForm() && current ? current->GetHitShape(pt, 8) : nullptr;
    if (member) {
        target = member;
        m_pView->SetCurrentShape(target);
    } else if (m_pPressedShape && m_pPressedShape->CheckHit(gpt, 8)) {
        target = m_pPressedShape;
        m_pView->SetCurrentShape(target);
    } else {
        if (m_pPressedShape) {
            m_pPressedShape->OnMouseLeave(0, pt);
            m_pPressedShape = nullptr;
        }
        target = PickAt(m_pView, gpt);
        m_pPressedShape = target;
        m_pView->SetCurrentShape(target);
    }
    if (m_nDragState == 1 || m_nDragState == 2) {
        m_nDragState = 0;
        m_pPressedShape = nullptr;
    }
    m_dragTimer.stop();

    if (event->button() == Qt::LeftButton && target && MayOperate(target)) {
        const QString dbl = PropText(target, P_SHAPE_DCLICK_EXP);
        if (!dbl.isEmpty())
            DoAllExpresses(target, dbl);
        if (!target->m_strDblClickScript.isEmpty()
            && !RunPointerScript(target->m_strDblClickScript, target))
            return;
        target->OnLButtonDblClk(flags, pt);
    }
    m_pView->OnLButtonDblClk(flags, pt);
}

// ---- message boxes for page scripts ----

void GraphPage::ShowMsg(const QString &text)
{
    AfxMessageBox(text);
}

void GraphPage::MsgNumber(int number)
{
    AfxMessageBox1(QString::asprintf("%d", number));
}

void GraphPage::ShowDlg(const QString &page)
{
    delete m_pShownDlg.data();
    auto *dlg = new CHMIDlg(page, this);
    m_pShownDlg = dlg;
    dlg->setModal(true);
    dlg->show();
}
