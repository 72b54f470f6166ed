#pragma once

#include <QtCore/QEvent>

// A request to the runtime engine, by type number only: 1002 restarts it.
class SysRuntimeEvent : public QEvent
{
public:
    explicit SysRuntimeEvent(int type) : QEvent(QEvent::Type(type)) {}
};
