/*
 * Sorts key events before the line edit sees them: Escape may clear the text, navigation keys go
 * to the view, the rest is handled as usual.
 */
#include "Vantor/history/hmifilteredit.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractItemView>

CHMIFilterEdit::CHMIFilterEdit(QWidget *parent) : QLineEdit(parent)
{
    setClearButtonEnabled(true);
}

void CHMIFilterEdit::setNavigationView(QAbstractItemView *view)
{
    m_pNavigationView = view;
}

QAbstractItemView *CHMIFilterEdit::navigationView() const
{
    return m_pNavigationView;
}

// Handles releases as well as presses, so the view gets both halves of a keystroke.
bool CHMIFilterEdit::event(QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QLineEdit::event(event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Escape) {
        // With an empty field Escape is left to the base class.
        if (event->type() == QEvent::KeyPress && m_bClearOnEscape && !text().isEmpty()) {
            clear();
            return true;
        }
        return QLineEdit::event(event);
    }
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_pNavigationView) {
            // Delivered at once; the key counts as handled even if the view ignores it.
            QCoreApplication::sendEvent(m_pNavigationView, event);
            return true;
        }
        break;
    default:
        break;
    }
    return QLineEdit::event(event);
}
