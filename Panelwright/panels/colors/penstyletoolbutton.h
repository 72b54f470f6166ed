#pragma once

#include "Panelwright/panels/colors/enumtoolbutton.h"

// Chooses a Qt pen style, solid line at first.
class PenStyleToolButton : public EnumToolButton
{
    Q_OBJECT
public:
    explicit PenStyleToolButton(QWidget *parent = nullptr);

    void setPenStyle(Qt::PenStyle style) { setValue(int(style)); }
    Qt::PenStyle penStyle() const { return Qt::PenStyle(value()); }

public slots:
    void valueChange(int value);

signals:
    void styleChanged(Qt::PenStyle value);
};
