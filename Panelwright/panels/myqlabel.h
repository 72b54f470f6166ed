#pragma once

#include <QtWidgets/QLabel>

// The colour picker's magnified preview: an ordinary label that draws a fixed
// reticle over its content, marking the pixel being picked.
class MyQLabel : public QLabel
{
    Q_OBJECT
public:
    explicit MyQLabel(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
