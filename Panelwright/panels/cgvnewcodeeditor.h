#pragma once

#include <QtWidgets/QWidget>

// An empty widget that stands beside the code editor.
class CGVNewCodeEditor : public QWidget
{
    Q_OBJECT

public:
    explicit CGVNewCodeEditor(QWidget *parent = nullptr) : QWidget(parent) {}
};
