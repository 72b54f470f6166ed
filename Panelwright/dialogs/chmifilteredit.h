#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QLineEdit>

// Filter field of the tag lists: Escape clears a typed filter before it can
// close the dialog, and the list keys can be passed on to the list itself.
class CHMIFilterEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit CHMIFilterEdit(QWidget *parent = nullptr);

    // Up, Down, PageUp, PageDown, Return and Enter go to this widget instead
    // of the field; nullptr keeps them in the field. Not owned.
    void SetKeyTarget(QWidget *target) { m_keyTarget = target; }
    QWidget *KeyTarget() const { return m_keyTarget; }

    void SetClearOnEscape(bool on) { m_clearOnEscape = on; }
    bool ClearOnEscape() const { return m_clearOnEscape; }

protected:
    bool event(QEvent *event) override;

private:
    QPointer<QWidget> m_keyTarget;
    bool m_clearOnEscape = true;
};
