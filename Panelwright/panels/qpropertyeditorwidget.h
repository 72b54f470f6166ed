#pragma once

#include <QtWidgets/QTreeView>

#include <functional>

class CGVDrawShape;
class FANY;
class QPropertyModel;

// The property editor of the selected shape: a two-column tree (name,
// value) over the property model, a click on a value opening its editor.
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
    QPropertyModel *PropertyModel() const { return m_pModel; }

    // Where edits go: the value and its id, and the opening (true) and
    // closing (false) of one value editor.
    void SetWriter(const std::function<void(const FANY &, int)> &writer,
                   const std::function<void(bool)> &session);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QPropertyModel *m_pModel = nullptr;
    CGVDrawShape *m_pShape = nullptr;
};
