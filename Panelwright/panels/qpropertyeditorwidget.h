#pragma once

#include <QtWidgets/QTreeView>

// The property editor of the selected shape; its rows come with the
// property model.
class QPropertyEditorWidget : public QTreeView
{
    Q_OBJECT
public:
    explicit QPropertyEditorWidget(QWidget *parent = nullptr);
};
