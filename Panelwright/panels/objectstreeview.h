#pragma once

#include <QtCore/QList>
#include <QtWidgets/QTreeWidget>

class CGVDrawShape;

// The objects tree: one row per shape of the current page, groups with
// their members below them.
class ObjectsTreeView : public QTreeWidget
{
    Q_OBJECT
public:
    explicit ObjectsTreeView(QWidget *parent = nullptr);

    // The tree is refilled only by UpdateTree.
    void SetShapes(const QList<CGVDrawShape *> &shapes);
    const QList<CGVDrawShape *> &Shapes() const { return m_shapes; }
    void UpdateTree();
    void ClearItems();

private:
    QTreeWidgetItem *MakeItem(CGVDrawShape *shape);

    QList<CGVDrawShape *> m_shapes;
};
