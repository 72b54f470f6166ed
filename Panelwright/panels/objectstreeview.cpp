#include "Panelwright/panels/objectstreeview.h"

#include "kernel/model/gvpobjlist.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvgroupshape.h"

ObjectsTreeView::ObjectsTreeView(QWidget *parent)
    : QTreeWidget(parent)
{
    setColumnCount(2);
    setHeaderLabels({tr("object"), tr("type")});
    setAlternatingRowColors(true);
}

void ObjectsTreeView::SetShapes(const QList<CGVDrawShape *> &shapes)
{
    m_shapes = shapes;
}

void ObjectsTreeView::ClearItems()
{
    model()->removeRows(0, model()->rowCount());
}

QTreeWidgetItem *ObjectsTreeView::MakeItem(CGVDrawShape *shape)
{
    auto *item = new QTreeWidgetItem;
    item->setText(0, shape->GetEditText());
    item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void *>(shape)));
    const QString key = shape->GetKeyId1();
    item->setText(1, key.isEmpty() ? QStringLiteral("None") : key);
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
    for (CGVDrawShape *shape : qAsConst(m_shapes)) {
        if (shape)
            addTopLevelItem(MakeItem(shape));
    }
}
