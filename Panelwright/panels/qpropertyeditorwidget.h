#pragma once

#include <QtWidgets/QTreeView>

class CGVDrawShape;

// The property editor of the selected shape; its rows come with the
// property model.
class QPropertyEditorWidget : public QTreeView
{
    Q_OBJECT
public:
    explicit QPropertyEditorWidget(QWidget *parent = nullptr);

    // The shape whose properties the editor shows; setting the shape already
    // shown does nothing.
    void SetShape(CGVDrawShape *shape);
    void ClearShape();
    CGVDrawShape *Shape() const { return m_pShape; }

private:
    CGVDrawShape *m_pShape = nullptr;
};
