#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtGui/QIcon>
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

    // The shape an entry was made for. Entries outlive their shapes: the
    // pointer is only compared, never followed, until a page holds it.
    static CGVDrawShape *ShapeOf(const QTreeWidgetItem *item);
    // The picture of the shape's kind.
    static QString IconName(const CGVDrawShape *shape);

signals:
    // The current entry's shape, clicked or double-clicked; the receiver
    // checks that its page still holds it.
    void ShapeClicked(CGVDrawShape *shape);
    void ShapeDoubleClicked(CGVDrawShape *shape);

public slots:
    void slotItemChanged(QTreeWidgetItem *item, int column);
    void slotItemDoubleChanged(QTreeWidgetItem *item, int column);

protected:
    void contextMenuEvent(QContextMenuEvent *e) override;

private:
    QTreeWidgetItem *MakeItem(CGVDrawShape *shape);

    QList<CGVDrawShape *> m_shapes;
    // Each kind's picture is read once.
    QHash<QString, QIcon> m_icons;
};
