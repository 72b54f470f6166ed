/*
 * Shows one shape's properties as a tree, with the model supplying the rows and the delegate the
 * editors. Edits leave through the writer given to SetWriter.
 */
#include "Panelwright/panels/qpropertyeditorwidget.h"

#include "Panelwright/panels/qpropertymodel.h"
#include "Panelwright/panels/qvariantdelegate.h"

#include <QtGui/QMouseEvent>

QPropertyEditorWidget::QPropertyEditorWidget(QWidget *parent)
    : QTreeView(parent)
    , m_pModel(new QPropertyModel(this))
{
    setModel(m_pModel);
    setItemDelegate(new QVariantDelegate(this));
    setAlternatingRowColors(true);
    setIndentation(12);
}

void QPropertyEditorWidget::SetWriter(const std::function<void(const FANY &, int)> &writer,
                                      const std::function<void(bool)> &session)
{
    m_pModel->SetWriter(writer, session);
}

void QPropertyEditorWidget::SetShape(CGVDrawShape *shape)
{
    // Setting the same shape again keeps the rows and their expansion; ClearShape first forces a
    // rebuild.
    if (shape == m_pShape)
        return;
    m_pModel->Clear();
    // Stays null until the new rows are in place.
    m_pShape = nullptr;
    if (!shape)
        return;
    m_pModel->AddShape(shape);
    expandToDepth(0);
    m_pShape = shape;
}

void QPropertyEditorWidget::ClearShape()
{
    m_pShape = nullptr;
    m_pModel->Clear();
}

void QPropertyEditorWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const QModelIndex index = indexAt(event->pos());
        // One left click on the value column opens its editor.
        if (index.isValid() && index.column() == 1)
            edit(index);
    }
    QTreeView::mousePressEvent(event);
}
