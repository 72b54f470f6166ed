#pragma once

#include "Panelwright/panels/hmisplitbutton.h"

// Split button offering the six pen styles, from "None" to "Dash-Dot-Dot".
class CHMIPenButton : public CHMISplitButton
{
    Q_OBJECT
public:
    explicit CHMIPenButton(QWidget *parent = nullptr);

public slots:
    void setPenStyle(Qt::PenStyle style);
    void onAction(QAction *action) override;

signals:
    void activated(Qt::PenStyle style);

protected:
    virtual void createActions();
};
