#pragma once

// Steps run inside a drop-down menu's own event loop.

#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QMenu>

#include <functional>

// Runs the step once the menu is up (a button's menu runs its own loop), and
// closes the menu afterwards when the step left it open.
inline void whenShown(QMenu *menu, const std::function<void()> &step)
{
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, menu, step]() {
        if (!menu->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        QTest::qWait(50);
        step();
        if (menu->isVisible())
            menu->hide();
    });
    timer->start();
}
