#include "Panelwright/dialogs/chmifilteredit.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>

CHMIFilterEdit::CHMIFilterEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setClearButtonEnabled(true);
}

bool CHMIFilterEdit::event(QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return QLineEdit::event(event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (type == QEvent::KeyPress && key == Qt::Key_Escape && m_clearOnEscape && !text().isEmpty()) {
        clear();
        return true;
    }
    if (m_keyTarget) {
        switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            QCoreApplication::sendEvent(m_keyTarget, event);
            return true;
        default:
            break;
        }
    }
    return QLineEdit::event(event);
}
