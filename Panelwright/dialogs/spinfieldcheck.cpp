#include "Panelwright/dialogs/spinfieldcheck.h"

#include "kernel/geometry/gvmessagebox.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>

namespace {
bool usable(const QSpinBox *box, const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok && v >= box->minimum() && v <= box->maximum();
}
} // namespace

SpinFieldCheck::SpinFieldCheck(QObject *parent)
    : QObject(parent)
{
}

void SpinFieldCheck::Watch(QSpinBox *box, const QString &field)
{
    m_fields.append({box, field});
    box->installEventFilter(this);
}

bool SpinFieldCheck::Check()
{
    for (const Field &f : qAsConst(m_fields)) {
        const auto it = m_refused.constFind(f.box);
        if (it == m_refused.constEnd())
            continue;
        const QString text = *it;
        AfxMessageBox(tr("%1 must be a whole number from %2 to %3!")
                          .arg(f.name)
                          .arg(f.box->minimum())
                          .arg(f.box->maximum()));
        f.box->setFocus();
        if (auto *edit = f.box->findChild<QLineEdit *>())
            edit->setText(text);
        return false;
    }
    return true;
}

bool SpinFieldCheck::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = static_cast<QSpinBox *>(watched);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) {
            m_refused.remove(box);
            break;
        }
    }
        Q_FALLTHROUGH();
    case QEvent::FocusOut: {
        // Before the box puts its old value back.
        const QString text = box->text();
        if (usable(box, text))
            m_refused.remove(box);
        else
            m_refused.insert(box, text);
        break;
    }
    case QEvent::FocusIn:
    case QEvent::Wheel:
    case QEvent::MouseButtonPress:
        m_refused.remove(box);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
