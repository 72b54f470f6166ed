#pragma once

#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtCore/QString>

class QLineEdit;
class QMouseEvent;
class QObject;
class QPlainTextEdit;
class QTextEdit;
class QWidget;

// The widget a touch keyboard types into, shared by the letter and the digit
// keyboard. The pointers are guarded: a destroyed target counts as none.
struct ImpInputTarget
{
    enum Kind { Served, Kept, Unserved };

    // Takes the widget as target by its class; a non-editable combo box
    // keeps the previous target (Kept), anything unknown clears it.
    Kind Classify(QWidget *widget);
    void Clear();
    void InsertValue(const QString &value);
    void DeleteValue();
    // The widget behind editKind, or null when it has gone.
    QWidget *Current() const;

    QPointer<QWidget> keyTarget;
    QPointer<QLineEdit> lineTarget;
    QPointer<QTextEdit> textTarget;
    QPointer<QPlainTextEdit> plainTarget;
    QString editKind;
};

// Moving a frameless panel by hand. Only a press the panel itself received
// starts a drag, so a release a key ignored does not move the panel.
struct ImpPanelDrag
{
    void Press(QMouseEvent *event);
    void Move(QWidget *panel, QMouseEvent *event);
    void Release(QWidget *panel, QMouseEvent *event);

    QPoint pressPoint;
    bool dragging = false;
};

// The four colours (top, bottom, border, text) of a keyboard style name;
// false for a name not in the table.
bool ImpKeyboardColours(const QString &style, QString colours[4]);

// True when the key carries the role property (letter, digit, other key).
bool ImpHasKeyRole(const QObject *key, const char *role);

// The style sheet of the keyboard panel named panelName; fontRule (possibly
// empty) goes ahead of the text colour in the key and label rule.
QString ImpKeyboardStyleSheet(const QString &panelName, const QString &topColor, const QString &bottomColor,
                              const QString &borderColor, const QString &textColor, const QString &fontRule);
