/*
 * Runs one page of the toolbox. A press makes the symbol under the pointer current, and the menu
 * commands later look that symbol up again instead of being handed it, so the current item is the
 * state they share. The property, state and port dialogs go through ToolBoxHost and do nothing
 * without a host. Dragging packs the symbol into bytes by way of the shared gfxCache table, which
 * is emptied before and after.
 */
#include "Panelwright/panels/cgvtoolboxwnd.h"

#include "Panelwright/panels/cgvtoolboxitem.h"
#include "Panelwright/panels/toolboxhost.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/items/gvppropertycache.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvgroupshape.h"

#include <QtCore/QDataStream>
#include <QtCore/QMimeData>
#include <QtGui/QDrag>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPixmap>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>

#include <algorithm>

CGVToolBoxWnd::CGVToolBoxWnd(QWidget *parent)
    : QListWidget(parent)
{
    m_pCopy = new QAction(tr("Copy"), this);
    m_pPaste = new QAction(tr("Paste"), this);
    m_pDelete = new QAction(tr("Delete"), this);
    m_pDeleteAll = new QAction(tr("Delete all"), this);
    m_pNewElement = new QAction(tr("New Element"), this);
    m_pPropEditor = new QAction(tr("Properties Editor..."), this);
    m_pStates = new QAction(tr("State Designer..."), this);
    m_pPort = new QAction(tr("Port..."), this);
    m_pLoadImage = new QAction(tr("Load image..."), this);
    m_pProperties = new QAction(tr("Properties..."), this);
    // The commands run after the menu that offered them has closed and
    // finished its click, so a dialog they open never outlives the menu's
    // own handling.
    connect(m_pNewElement, &QAction::triggered, this, &CGVToolBoxWnd::NewItem, Qt::QueuedConnection);
    connect(m_pPaste, &QAction::triggered, this, &CGVToolBoxWnd::Paste, Qt::QueuedConnection);
    connect(m_pDelete, &QAction::triggered, this, &CGVToolBoxWnd::Delete, Qt::QueuedConnection);
    connect(m_pDeleteAll, &QAction::triggered, this, &CGVToolBoxWnd::DeleteAll, Qt::QueuedConnection);
    connect(m_pPort, &QAction::triggered, this, &CGVToolBoxWnd::NewPort, Qt::QueuedConnection);
    connect(m_pCopy, &QAction::triggered, this, &CGVToolBoxWnd::Copy, Qt::QueuedConnection);
    connect(m_pLoadImage, &QAction::triggered, this, &CGVToolBoxWnd::XLoadIcon, Qt::QueuedConnection);
    connect(m_pStates, &QAction::triggered, this, &CGVToolBoxWnd::DoStates, Qt::QueuedConnection);
    connect(m_pPropEditor, &QAction::triggered, this, &CGVToolBoxWnd::PropEditor, Qt::QueuedConnection);
    connect(m_pProperties, &QAction::triggered, this, &CGVToolBoxWnd::PropSet, Qt::QueuedConnection);
    setDragEnabled(true);
    setAcceptDrops(true);
}

void CGVToolBoxWnd::ConfigurePage(int spacing)
{
    setViewMode(QListView::IconMode);
    setResizeMode(QListView::Adjust);
    setTextElideMode(Qt::ElideRight);
    setIconSize(QSize(50, 50));
    setSpacing(spacing);
    // Set after setViewMode, because switching the view mode turns drag and drop on or off by
    // itself.
    setDragDropMode(QAbstractItemView::InternalMove);
    setStyleSheet(QStringLiteral("QListView {background-color: mediumaquamarine;}"));
    setItemDelegate(new CVideoScreenShotDelegate(this));
}

CGVToolBoxItem *CGVToolBoxWnd::MakeBlankSymbol() const
{
    // The symbol belongs to the caller until addItem hands it to a list.
    auto *symbol = new CGVToolBoxItem(CGVToolBoxItem::BlankIcon(), tr("New Symbol"));
    symbol->setSizeHint(QSize(100, 90));
    return symbol;
}

void CGVToolBoxWnd::AddBlankSymbol()
{
    addItem(MakeBlankSymbol());
}

CGVToolBoxItem *CGVToolBoxWnd::CurrentSymbol() const
{
    return dynamic_cast<CGVToolBoxItem *>(currentItem());
}

void CGVToolBoxWnd::NewItem()
{
    CGVToolBoxItem *symbol = MakeBlankSymbol();
    addItem(symbol);
    // Scrolling and selecting need an item that is already in the list, so it is added first.
    scrollToItem(symbol);
    setCurrentItem(symbol);
}

// ---- drag ----

QByteArray CGVToolBoxWnd::DragPayload(CGVToolBoxItem *symbol)
{
    QByteArray bytes;
    if (!symbol)
        return bytes;
    CGVGroupShape *group = symbol->GetGroupShape();
    // The table is shared, so it is emptied and filled with this symbol's properties alone. The
    // records refer to it, which is why it is written before them.
    gfxCache.ClearAll();
    group->BuildIndexForProp();
    QDataStream s(&bytes, QIODevice::WriteOnly);
    gfxCache.Serialize(s, 1);
    const qint32 count = qint32(group->GetCompCount());
    // Unlike the file record, this one carries no icon. The count tells the reader which form
    // follows: nothing for 0, a member with its type id and inventor for 1, the group's record for
    // more.
    s << symbol->m_nType << symbol->m_strCaption << symbol->m_strDescription << symbol->m_nSplit << count;
    if (count == 1) {
        CGVDrawShape *member = group->GetObj(0);
        s << qint32(member->GetObjIdentifier()) << qint32(member->GetObjInventor());
        member->WriteData(s);
    } else if (count > 1) {
        group->WriteData(s);
    }
    gfxCache.ClearAll();
    if (s.status() != QDataStream::Ok)
        bytes.clear();
    return bytes;
}

QMimeData *CGVToolBoxWnd::MakeDragData(CGVToolBoxItem *symbol) const
{
    auto *data = new QMimeData;
    data->setData(QLatin1String(DragMimeType()), DragPayload(symbol));
    return data;
}

void CGVToolBoxWnd::startDrag(Qt::DropActions)
{
    CGVToolBoxItem *symbol = CurrentSymbol();
    if (!symbol)
        return;
    // The page as the drag's parent is also its source, which dragEnterEvent and dragMoveEvent
    // test for.
    auto *drag = new QDrag(this);
    drag->setMimeData(MakeDragData(symbol));
    const QPixmap picture = symbol->Icon().pixmap(50, 50);
    drag->setPixmap(picture);
    drag->setHotSpot(QPoint(picture.width() / 2, picture.height() / 2));
    // The result is ignored: the symbol stays on the page even when the target reports a move.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

// Only the page's own drags are taken, and dropping changes nothing.
void CGVToolBoxWnd::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->source() == this) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void CGVToolBoxWnd::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->source() == this) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void CGVToolBoxWnd::dragLeaveEvent(QDragLeaveEvent *event)
{
    event->accept();
}

// The base class is not called, so InternalMove does not rearrange the symbols on a drop.
void CGVToolBoxWnd::dropEvent(QDropEvent *)
{
}

void CGVToolBoxWnd::resizeEvent(QResizeEvent *)
{
    // Items are compared by their shown text, so a shortened caption sorts by its shortened form.
    // This reorders the list itself, not just the view.
    sortItems(Qt::DescendingOrder);
    viewport()->update();
}

// ---- menu ----

CGVDrawShape *CGVToolBoxWnd::StateShape(CGVToolBoxItem *symbol)
{
    if (!symbol)
        return nullptr;
    CGVGroupShape *group = symbol->GetGroupShape();
    // A single plain shape fails the cast, so the outer group answers for it, as it does for an
    // empty symbol or one of several shapes.
    if (group->GetCompCount() == 1)
        if (auto *inner = dynamic_cast<CGVGroupShape *>(group->GetObj(0)))
            return inner;
    return group;
}

CGVDrawShape *CGVToolBoxWnd::PortShape(CGVToolBoxItem *symbol)
{
    if (!symbol)
        return nullptr;
    CGVGroupShape *group = symbol->GetGroupShape();
    return group->GetCompCount() == 1 ? group->GetObj(0) : group;
}

void CGVToolBoxWnd::AddStateMenu(QMenu *menu, CGVToolBoxItem *symbol)
{
    // The symbol must not be null here. An empty one gets no Status entry.
    if (symbol->GetGroupShape()->GetCompCount() < 1)
        return;
    CGVDrawShape *shape = StateShape(symbol);
    const QString current = shape->GetStateType();
    QList<tagGVP_STATE> states;
    if (!shape->GetStateString().isEmpty())
        shape->GetStateListEx(&states);
    auto *status = new QAction(QStringLiteral("Status"), menu);
    auto *sub = new QMenu(menu);
    for (const tagGVP_STATE &state : qAsConst(states)) {
        // The condition doubles as the entry's text, by which slot_show_groupname finds the state
        // again.
        QAction *entry = sub->addAction(state.strCondition);
        if (state.strCondition == current) {
            entry->setCheckable(true);
            entry->setChecked(true);
        }
    }
    connect(sub, &QMenu::triggered, this, &CGVToolBoxWnd::slot_show_groupname);
    status->setMenu(sub);
    menu->addAction(status);
    menu->addSeparator();
}

void CGVToolBoxWnd::mousePressEvent(QMouseEvent *event)
{
    auto *symbol = dynamic_cast<CGVToolBoxItem *>(itemAt(event->pos()));
    if (event->button() == Qt::RightButton) {
        // Commands that need a symbol are greyed out on empty space; Copy, Paste, New Element and
        // Delete all are left as they are.
        for (QAction *action : { m_pStates, m_pProperties, m_pPort, m_pLoadImage, m_pPropEditor, m_pDelete })
            action->setEnabled(symbol != nullptr);
        // A right press on empty space clears the current item, so a command does not act on a
        // symbol pressed earlier.
        setCurrentItem(symbol);
        // Deleting the old menu leaves the command actions alone, as the page owns them; the
        // Status entries go with it.
        if (m_pMenu)
            m_pMenu->deleteLater();
        m_pMenu = new QMenu(this);
        if (symbol)
            AddStateMenu(m_pMenu, symbol);
        m_pMenu->addAction(m_pNewElement);
        m_pMenu->addSeparator();
        m_pMenu->addAction(m_pCopy);
        m_pMenu->addAction(m_pPaste);
        m_pMenu->addAction(m_pDelete);
        m_pMenu->addAction(m_pDeleteAll);
        m_pMenu->addSeparator();
        m_pMenu->addSeparator();
        m_pMenu->addAction(m_pStates);
        m_pMenu->addAction(m_pProperties);
        m_pMenu->addAction(m_pPort);
        m_pMenu->addAction(m_pLoadImage);
        m_pMenu->addSeparator();
        m_pMenu->addAction(m_pPropEditor);
        // popup returns at once, unlike exec, so the base class still handles this press while the
        // menu is open.
        m_pMenu->popup(event->globalPos());
    } else if (symbol) {
        setCurrentItem(symbol);
    }
    QListWidget::mousePressEvent(event);
}

void CGVToolBoxWnd::slot_show_groupname(QAction *action)
{
    CGVToolBoxItem *symbol = CurrentSymbol();
    if (!symbol || !action || symbol->GetGroupShape()->GetCompCount() < 1)
        return;
    // The same choice of shape as in AddStateMenu, so the entry's text is looked up in the list it
    // came from.
    CGVDrawShape *shape = StateShape(symbol);
    if (shape->GetStateString().isEmpty())
        return;
    QList<tagGVP_STATE> states;
    shape->GetStateListEx(&states);
    for (const tagGVP_STATE &state : qAsConst(states)) {
        if (state.strCondition != action->text())
            continue;
        shape->SetStateType(state.strCondition);
        symbol->setIcon(QIcon(shape->image(50, 50)));
        update();
        return;
    }
}

// ---- commands ----

void CGVToolBoxWnd::XLoadIcon()
{
    CGVToolBoxItem *symbol = CurrentSymbol();
    if (!symbol)
        return;
    const QString name =
        GVChooseOpenFile(this, tr("Open"), QStringLiteral("D:"), tr("Images(*.png *.jpg *.bmp *.ico)"));
    if (!name.isEmpty())
        symbol->setIcon(QIcon(name));
}

bool CGVToolBoxWnd::AskDelete(const QString &text)
{
    QMessageBox box(QMessageBox::Warning, tr("Orvane"), text, QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::Yes);
    return RunHMIDialog(box) == QMessageBox::Yes;
}

void CGVToolBoxWnd::Delete()
{
    const bool yes = AskDelete(
        tr("Do you really need to delete all primitives? Deleted primitives cannot be recovered!"));
    if (!yes)
        return;
    // Looked up only after the answer, so no pointer is held across the dialog.
    if (CGVToolBoxItem *symbol = CurrentSymbol()) {
        // Deleting the item also takes it out of the list and frees its group.
        delete symbol;
        // The list may have made a neighbour current; clearing it keeps a repeated Delete from
        // removing that one too.
        setCurrentItem(nullptr);
    }
}

void CGVToolBoxWnd::DeleteAll()
{
    const bool yes = AskDelete(tr("Do you really need to delete all primitives from the toolbox? Deleted "
                                  "primitives cannot be recovered!"));
    if (!yes)
        return;
    // Runs from the end so the remaining indexes stay valid. takeItem gives up ownership, hence
    // the delete.
    for (int i = count() - 1; i >= 0; --i)
        delete takeItem(i);
    setCurrentItem(nullptr);
}

void CGVToolBoxWnd::PropSet()
{
    CGVToolBoxItem *symbol = CurrentSymbol();
    ToolBoxHost *host = ToolBoxHost::Get();
    if (!symbol || !host)
        return;
    // The dialog edits copies, so a refusal leaves the symbol untouched.
    QString title = symbol->m_strCaption;
    QString description = symbol->m_strDescription;
    int type = symbol->m_nType;
    bool split = symbol->m_nSplit != 0;
    if (!host->EditToolBoxSymbol(this, title, description, type, split))
        return;
    // SetCaption is used instead of the bare field so that the text in the list follows.
    symbol->SetCaption(title);
    symbol->m_strDescription = description;
    symbol->m_nType = type;
    symbol->m_nSplit = split ? 1 : 0;
}

void CGVToolBoxWnd::DoStates()
{
    CGVToolBoxItem *symbol = CurrentSymbol();
    ToolBoxHost *host = ToolBoxHost::Get();
    if (!symbol || !host)
        return;
    CGVGroupShape *group = symbol->GetGroupShape();
    // With two or more members StateShape picks this same outer group, so the states edited here
    // are the ones the Status menu offers.
    if (group->GetCompCount() < 2)
        return;
    QString states = group->GetStateString();
    if (!host->EditToolBoxStates(this, group, states))
        return;
    group->SetStateString(states);
    // Without states the group keeps the state it is in.
    if (!states.isEmpty())
        group->SelectFirstState();
}

void CGVToolBoxWnd::PropEditor()
{
    CGVToolBoxItem *symbol = CurrentSymbol();
    if (ToolBoxHost *host = ToolBoxHost::Get(); symbol && host)
        host->EditToolBoxProperties(this, symbol->GetGroupShape());
}

// ---- ports ----

QList<CGVToolBoxWnd::PortSpec> CGVToolBoxWnd::PortsFor(const GVPRect &snap, const ToolBoxPortRequest &request)
{
    QList<PortSpec> out;
    const bool empty = snap.right == GVP_RECT_EMPTY || snap.bottom == GVP_RECT_EMPTY;
    const int l = snap.left, t = snap.top, r = snap.right, b = snap.bottom;
    struct Side
    {
        int count;
        bool out;
        int code;
    };
    const Side sides[] = { { request.nLeft, request.bLeftOut, 1 },
                           { request.nRight, request.bRightOut, 2 },
                           { request.nTop, request.bTopOut, 4 },
                           { request.nBottom, request.bBottomOut, 8 } };
    for (const Side &side : sides) {
        const int n = side.count;
        if (n <= 0)
            continue;
        PortSpec spec;
        spec.type = side.out ? request.nOutType : request.nInType;
        spec.direction = side.out ? 1 : 2;
        spec.side = side.code;
        const bool vertical = side.code == 1 || side.code == 2;
        // Ports of an empty rectangle all sit at its corner.
        if (empty) {
            spec.pos = QPoint(l, t);
            for (int i = 0; i < n; ++i)
                out.append(spec);
            continue;
        }
        // A single port sits in the middle of its edge. For a rectangle from (10, 20) to (110, 80)
        // that is (10, 50) left, (110, 50) right, (60, 20) top and (60, 80) bottom.
        if (n == 1) {
            switch (side.code) {
            case 1: spec.pos = QPoint(std::min(l, r), t + (b - t) / 2); break;
            case 2: spec.pos = QPoint(std::max(l, r), t + (b - t) / 2); break;
            case 4: spec.pos = QPoint(std::min(l, r) + (r - l) / 2, std::min(t, b)); break;
            default: spec.pos = QPoint(std::min(l, r) + (r - l) / 2, std::max(t, b)); break;
            }
            out.append(spec);
            continue;
        }
        const int length = vertical ? b - t : r - l;
        // At least two ports are left here, so n - 1 is not zero. On the same rectangle, three
        // even ports on the left step 60 / 2 = 30 and sit at (12, 20), (12, 50) and (12, 80); four
        // on top step 100 / 3 = 33, and the last lands at x = 109. A fixed spacing is not held to
        // the edge's length.
        const int step = request.bEvenSpacing ? length / (n - 1) : request.nSpacing;
        for (int i = 0; i < n; ++i) {
            // Several ports sit 2 units inside the edge, unlike a single one.
            switch (side.code) {
            case 1: spec.pos = QPoint(l + 2, t + i * step); break;
            case 2: spec.pos = QPoint(r - 2, t + i * step); break;
            case 4: spec.pos = QPoint(l + i * step, t + 2); break;
            default: spec.pos = QPoint(l + i * step, b - 2); break;
            }
            out.append(spec);
        }
    }
    return out;
}

void CGVToolBoxWnd::NewPort()
{
    CGVToolBoxItem *symbol = CurrentSymbol();
    ToolBoxHost *host = ToolBoxHost::Get();
    if (!symbol || !host)
        return;
    CGVDrawShape *shape = PortShape(symbol);
    ToolBoxPortRequest request;
    if (!host->AskToolBoxPorts(this, request))
        return;
    // Old ports go first, so the removal does not take the new ones; with all counts zero this
    // only clears the shape.
    if (request.bRemoveAll)
        shape->RemoveAllPorts();
    // PortsFor runs once, before the first port is added, so new ports cannot shift the rectangle
    // the rest are placed by.
    for (const PortSpec &spec : PortsFor(shape->GetSnapRect(), request))
        shape->AddNewPort(GVPPoint(spec.pos.x(), spec.pos.y()), spec.type, spec.direction, spec.side);
}

// ---- delegate ----

void CVideoScreenShotDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                    const QModelIndex &) const
{
    // The base would fit the editor to the text part of the item alone.
    editor->setGeometry(option.rect);
}
