#include "Panelwright/panels/qpropertyeditorwidget.h"

QPropertyEditorWidget::QPropertyEditorWidget(QWidget *parent)
    : QTreeView(parent)
{
}

void QPropertyEditorWidget::SetShape(CGVDrawShape *shape)
{
    if (shape == m_pShape)
        return;
    m_pShape = shape;
}

void QPropertyEditorWidget::ClearShape()
{
    m_pShape = nullptr;
}
