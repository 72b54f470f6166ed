#include "Panelwright/panels/qpropertyeditorwidget.h"

QPropertyEditorWidget::QPropertyEditorWidget(QWidget *parent)
    : QTreeView(parent)
{
}
