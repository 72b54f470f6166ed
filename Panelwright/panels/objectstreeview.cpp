/*
 * Shows a list of shapes as a two-column tree and reports clicks as shape pointers. SetShapes only
 * stores the list; UpdateTree then throws the old entries away and builds new ones, with MakeItem
 * calling itself for group members. Each entry carries its shape's address in Qt::UserRole, and
 * ShapeOf turns it back into a pointer when an entry is clicked.
 */
#include "Panelwright/panels/objectstreeview.h"

#include "Panelwright/panels/cshapedelegate.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvlinkshape.h"
#include "kernel/shapes/gvpathshape.h"

#include <QtGui/QContextMenuEvent>

ObjectsTreeView::ObjectsTreeView(QWidget *parent)
    : QTreeWidget(parent)
{
    setColumnCount(2);
    setHeaderLabels({tr("object"), tr("type")});
    setItemDelegate(new CShapeDelegate(this));
    setAlternatingRowColors(true);
    connect(this, &QTreeWidget::itemClicked, this, &ObjectsTreeView::slotItemChanged);
    connect(this, &QTreeWidget::itemDoubleClicked, this, &ObjectsTreeView::slotItemDoubleChanged);
}

void ObjectsTreeView::SetShapes(const QList<CGVDrawShape *> &shapes)
{
    if (!m_shapes.isSharedWith(shapes))
        m_shapes = shapes;
}

void ObjectsTreeView::ClearItems()
{
    // Deletes the entries with their children but leaves m_shapes alone, so UpdateTree can clear
    // first and fill afterwards.
    model()->removeRows(0, model()->rowCount());
}

CGVDrawShape *ObjectsTreeView::ShapeOf(const QTreeWidgetItem *item)
{
    // An entry without the data reads as 0 and gives null, which the slots ignore.
    return item ? reinterpret_cast<CGVDrawShape *>(item->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

QString ObjectsTreeView::IconName(const CGVDrawShape *shape)
{
    const char *name = "lch_insertpushbutton";
    switch (shape->GetObjIdentifier()) {
    case 1: name = "layer-object"; break;
    case 2: case 9: case 10: name = "shape_pline"; break;
    case 3: name = "shape_rect"; break;
    case 4: name = "shape_ellipse"; break;
    case 5: name = "lc_circlepie"; break;
    case 6: name = "lc_circlearc"; break;
    case 7: name = "lc_circlecut"; break;
    case 8: name = "shape_polygon"; break;
    case 11: case 13: case 15: case 22: name = "shape_patj"; break;
    case 12: case 14: name = "lc_bezier_unfilled"; break;
    case 16: case 17: name = "lc_text"; break;
    case 18: name = "lc_graphicfilterposter"; break;
    case 20: name = "lc_connectorline"; break;
    // Reached by identifiers not listed above; a shape that is neither a path nor a link keeps the
    // push button picture.
    default:
        if (shape->IsA(&CGVPathShape::CreateType))
            name = "shape_patj";
        else if (shape->IsA(&CGVLinkShape::CreateType))
            name = "lc_connectorcurve";
        break;
    }
    // Identifier 3 gives ":/images/shape_rect.png".
    return QStringLiteral(":/images/%1.png").arg(QLatin1String(name));
}

QTreeWidgetItem *ObjectsTreeView::MakeItem(CGVDrawShape *shape)
{
    auto *item = new QTreeWidgetItem;
    item->setText(0, shape->GetEditText());
    item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(shape)));
    const QString icon = IconName(shape);
    auto cached = m_icons.find(icon);
    if (cached == m_icons.end())
        cached = m_icons.insert(icon, QIcon(icon));
    item->setIcon(0, cached.value());
    const QString key = shape->GetKeyId1();
    item->setText(1, key.isEmpty() ? QStringLiteral("None") : key);
    // Groups inside groups are followed to any depth; a null list or a null member adds no child.
    if (auto *group = dynamic_cast<CGVGroupShape *>(shape)) {
        GVPObjList *members = group->GetSubList();
        for (unsigned long i = 0; members && i < members->count(); ++i) {
            if (CGVDrawShape *member = members->GetObj(i))
                item->addChild(MakeItem(member));
        }
    }
    return item;
}

void ObjectsTreeView::UpdateTree()
{
    ClearItems();
    QList<QTreeWidgetItem *> items;
    items.reserve(m_shapes.size());
    // Null shapes get no row, so a row number need not equal the position in m_shapes.
    for (CGVDrawShape *shape : qAsConst(m_shapes)) {
        if (shape)
            items.append(MakeItem(shape));
    }
    // Added in one call, so the view takes in the finished set instead of one row at a time.
    addTopLevelItems(items);
}

void ObjectsTreeView::slotItemChanged(QTreeWidgetItem *, int)
{
    // Works from the current entry, not the one passed in; with none current nothing is sent.
    if (CGVDrawShape *shape = ShapeOf(currentItem()))
        emit ShapeClicked(shape);
}

void ObjectsTreeView::slotItemDoubleChanged(QTreeWidgetItem *, int)
{
    if (CGVDrawShape *shape = ShapeOf(currentItem()))
        emit ShapeDoubleClicked(shape);
}

// Accepting the event keeps it from being passed on to the parent widget.
void ObjectsTreeView::contextMenuEvent(QContextMenuEvent *e)
{
    // The objects tree has no context menu.
    e->accept();
}
