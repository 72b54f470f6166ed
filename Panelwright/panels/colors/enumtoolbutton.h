#pragma once

#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

class QAction;
class QIcon;

// Tool button choosing one value of an enumeration from its drop-down; the
// chosen entry is the button's default action and shows on its face.
class EnumToolButton : public QToolButton
{
    Q_OBJECT
public:
    explicit EnumToolButton(QWidget *parent = nullptr);

    void addEntry(int value, const QString &text, const QIcon &icon);
    // Chooses the entry carrying the value, without a signal; a value no
    // entry carries leaves the choice as it was.
    void setValue(int value);
    // The chosen entry's value; -1 while the button has no entries.
    int value() const;
    void clearEntries();

    QMenu *entryMenu() { return &m_menu; }

public slots:
    void buttonToggle();
    void menuTrigger(QAction *action);

signals:
    void valueChanged(int value);

private:
    QMenu m_menu;
};
